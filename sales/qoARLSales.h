#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <utility>

class TDBMBrg;
class TDBTTransfer;

// The statements of the sales analyses: the cost of sales per invoice line, the sales
// summaries by item, customer and salesman, the salesmen's turnover from the open items and
// the profit collected by each salesman's receipts with the payouts booked to him. Text only;
// the report windows and the benchmarks run them.
namespace qoARL {

// A report filter: the column and the editor's text. A blank text adds no condition, so a
// row whose column is NULL (an invoice without salesman, a cost item without category) stays.
using TLike = std::pair<QString, QString>;

// The filter lines of Likes and then of the ready conditions Extra, each as "WHERE ..." for
// the first line and "  AND ..." for the others; nothing when every one is blank.
QStringList WhereLines(const QList<TLike>& Likes, const QStringList& Extra = {});

// ---- Cost of sales --------------------------------------------------------------------
enum class THPPShow { Semua, SudahAdaHPP, BelumAdaHPP, HargaJualDiBawahHPP };
enum class THPPGroup { Tgl, KategoriBrg, Merk, Brg };
enum class THPPOrder { Tgl, KodeBrg, Sales };

struct THPPPenjualanFilter {
    QDate From, To;
    QList<TLike> Likes;  // category, brand, item, invoice, manager, salesman
    THPPShow Show = THPPShow::Semua;
    THPPGroup Group = THPPGroup::Tgl;
    THPPOrder Order = THPPOrder::Tgl;
};
// Every live invoice line of the period beside the cost of its FIFO pieces.
QString BuildHPPPenjualanSql(const TDBMBrg& Brg, const THPPPenjualanFilter& F);
// "Tgl", "MKategoriBrg", "MMerk" or "MBrg".
QString HPPSettingGroup(THPPGroup Group);

// ---- Sales summaries ------------------------------------------------------------------
enum class TRekapBy { Brg, Cust, Sales, Sup };

// The side a summary reads: its line statements (full, narrow, and naming narrow sums), the
// partner ids its narrow lines carry, the columns a partner's summary shows after its own and
// how they are taken from a group, and the prefix of its templates. Sales and purchases each
// have one.
struct TRekapSide {
    const char* Report;  // "qoARLRekapJual": the templates' prefix
    const char* Alias;   // the lines' alias in the statement
    QString (TDBMBrg::*Lines)(bool, bool, const QDate&, const QDate&) const;
    QString (TDBMBrg::*Keys)(bool, bool, const QDate&, const QDate&) const;
    QString (*Names)(const QString&);
    QStringList PartyIds;
    QString PartyColumns;  // "" or "     , IdMCurrency, ..." after the partner's columns
    QString PartySums;     // "" or ", max(Kurs) as Kurs": the group's value of those columns
};
const TRekapSide& JualRekapSide();
// The purchase side: purchases and purchase returns, with the goods received or sent back not
// yet invoiced or credited; per supplier with his currency and a document's rate.
const TRekapSide& BeliRekapSide();

struct TRekapJualFilter {
    TRekapBy By = TRekapBy::Brg;
    bool Detail = false;      // "Detail per Transaksi"; else "Ringkasan per Barang"
    int Group = 0;            // index into the window's group items
    bool OrderByKode = false; // detail only: "Kode Barang" rather than "Tanggal Transaksi"
    bool IncludeOpen = true;  // delivered or taken back, not yet invoiced or credited
    QDate From, To;
    QList<TLike> Likes;
};
// The item, customer or salesman summary: one row per line (detail) or per item and group.
QString BuildRekapJualSql(const TDBMBrg& Brg, const TRekapJualFilter& F, const TRekapSide& Side = JualRekapSide());
// The group items of each window, and their setting key ("Tgl", "MKategoriBrg", "MMerk",
// "MBrg").
QStringList RekapGroupItems(TRekapBy By);
QString RekapSettingGroup(TRekapBy By, int Group);

// ---- Salesman turnover ----------------------------------------------------------------
enum class TOmzetShow { Semua, Penjualan, ReturPenjualan };
enum class TOmzetOrder { Tgl, TglJT, Bukti, KodeCust };

struct TOmzetSalesFilter {
    QDate From, To;
    QString KdMSalesManager{}, NmMSalesManager{}, KdMSales{}, NmMSales{};
    TOmzetShow Show = TOmzetShow::Semua;
    bool ByManager = false;
    TOmzetOrder Order = TOmzetOrder::Tgl;
    int IdMCurrencyDefault = 0;
    QString KdMCurrencyDefault{};
};
// RefUnion: the open-item union of opening notes, invoices and returns (no corrections).
QString BuildOmzetSalesSql(const QString& RefUnion, const TOmzetSalesFilter& F);

// ---- Salesman commission --------------------------------------------------------------
enum class TKomisiOrder { TglBayar, TglTrans, Bukti, KodeSales, KodeCust };

struct TKomisiSalesFilter {
    QDate From, To;
    QString KdMSalesManager{}, NmMSalesManager{}, KdMSales{}, NmMSales{};
    TKomisiOrder Order = TKomisiOrder::TglBayar;
};
// One row per live receipt line of the period and, for one that settles an invoice, per line
// of that invoice with its profit and the share of it this payment collected.
QString BuildKomisiSql(const TKomisiSalesFilter& F);
// The lines of the live, non-void payments of the period booked to a salesman. Payments is
// the cash/bank table of payments (MK 0).
QString BuildKasKeluarSalesSql(const TDBTTransfer& Payments, const TKomisiSalesFilter& F);

}  // namespace qoARL
