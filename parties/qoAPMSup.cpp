/*
 * Keeps the supplier master and supplies the statements for supplier balances. The table part
 * covers the columns, the list, the browse window and the check for use. The balance part holds no
 * logic of its own: each method passes side(), the supplier's set of names and rules, to party
 * functions kept elsewhere. A change in side() therefore reaches position, card, recap and closing
 * together.
 */
#include "parties/qoAPMSup.h"

#include "foundation/qoGlobal.h"
#include "foundation/query/qoPartyText.h"
#include "parties/qoPartyBalance.h"

namespace {

// Each entry gives a table, the column with its document number and the words for the user. InUse
// hands the list to PartyInUse together with qoAPTSASup, so a new table that refers to suppliers
// has to be added here to be counted.
const QList<TqoPartyUsage> kUsages = {
    {"qoINTLPB", "BuktiTLPB", "transaksi penerimaan barang"},
    {"qoINTSJ", "BuktiTSJ", "transaksi surat jalan"},
    {"qoAPTPO", "BuktiTPO", "transaksi PO Out"},
    {"qoAPTBeli", "BuktiTBeli", "transaksi pembelian"},
    {"qoAPTRBeli", "BuktiTRBeli", "transaksi retur pembelian"},
    {"qoAPTDPSup", "BuktiTDPSup", "transaksi pembayaran DP supplier"},
    {"qoAPTBHut", "BuktiTBHut", "transaksi pembayaran hutang supplier"},
    {"qoAPTKorHut", "BuktiTKorHut", "transaksi CN/DN hutang supplier"},
    {"qoKBMGiroK", "KdMGiroK", "master giro keluar"},
};

// A supplier gives a down payment back by an incoming cash or bank document; an outgoing
// giro replacement may spend it, as the down payment's own balance counts.
const TqoBalanceSide& side()
{
    // Built at the first call and then shared, which is why a reference can be returned. The short
    // pieces recur in table names, as "AP" and "RBeli" do in qoAPTRBeli, so they are not free
    // wording. DPText carries its own single quotes while the other texts are bare; a new wording
    // must keep them.
    static const TqoBalanceSide s{.Mod = "AP", .Party = "Sup", .Credit = "Hut", .Word = "Hutang", .Sale = "Beli",
                                  .Return = "RBeli", .Kor = "KorHut", .Pay = "BHut", .RefundMK = 1, .GantiMK = 0,
                                  .Def = true, .DPText = "'Pembayaran DP kepada '",
                                  .SaleText = "Pembelian dari ", .ReturnText = "Retur pembelian kepada ",
                                  .ReturnRefText = " dari Nota Pembelian No. ", .KorText = "CN/DN hutang dari ",
                                  .SaleDoc = "Nota Pembelian No. ", .Closing = "Saldo Supplier"};
    return s;
}

}  // namespace

TDBMSup::TDBMSup(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoAPMSup", .Alias = "MSup", .IdField = "IdMSup", .KodeField = "KdMSup",
                  .NamaField = "NmMSup", .Noun = "supplier", .KodeCaption = "Kode Supplier"},
                 &TMSup::IdMSup, &TMSup::KdMSup, &TMSup::NmMSup)
{
}

void TDBMSup::BuildListSql(bool ActiveOnly, bool Joined, QString& SQL)
{
    SQL = PartyListSql(QStringLiteral("qoAPMSup"), QStringLiteral("MSup"), QStringLiteral("Hut"),
                       QStringLiteral("Hutang"), false, ActiveOnly, Joined);
}

QString TDBMSup::SelectSql() const
{
    // Inactive suppliers are included, unlike in Browse. The joins are needed for the code and
    // name of the default currency, which Columns expects but which belong to the currency's own
    // row.
    QString list;
    BuildListSql(false, true, list);
    return list;
}

TFormqoBrowse* TDBMSup::Browse()
{
    QString list;
    // Only active suppliers are offered for picking. The joined form is required, as columns such
    // as KdMPrkHut and KdMPrkDP are codes of other tables; the supplier itself holds just the ids.
    BuildListSql(true, true, list);
    return FBrowse.Get(*this, list,
                       {{QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 90},
                        {QStringLiteral("Cara Bayar"), QStringLiteral("CaraBayarStr"), 1, 120},
                        {QStringLiteral("Mata Uang"), QStringLiteral("KdMCurrencyDefault"), 1, 80},
                        {QStringLiteral("Akun Hutang"), QStringLiteral("KdMPrkHut"), 1, 120},
                        {QStringLiteral("Akun Uang Muka"), QStringLiteral("KdMPrkDP"), 1, 120}});
}

QList<TqoColumn<TMSup>> TDBMSup::Columns() const
{
    using R = TMSup;
    // Each entry pairs a column with the member that holds it, so a new stored field of TMSup
    // needs its entry here as well.
    QList<TqoColumn<R>> c{Col("KdMSup", &R::KdMSup),       Col("NmMSup", &R::NmMSup),
                          Col("Alamat", &R::Alamat),       Col("Kel", &R::Kel),
                          Col("Kec", &R::Kec),             Col("Kota", &R::Kota),
                          Col("KodePos", &R::KodePos),     Col("Phone1", &R::Phone1),
                          Col("Phone2", &R::Phone2),       Col("Email", &R::Email),
                          Col("AlamatSurat", &R::AlamatSurat),
                          Col("AutoRefreshAlamatSurat", &R::AutoRefreshAlamatSurat),
                          Col("CP1", &R::CP1),             Col("CP1Phone", &R::CP1Phone),
                          Col("CP1Email", &R::CP1Email),   Col("CP2", &R::CP2),
                          Col("CP2Phone", &R::CP2Phone),   Col("CP2Email", &R::CP2Email),
                          Col("CaraBayar", &R::CaraBayar), Col("CaraBayarDPP", &R::CaraBayarDPP),
                          Col("CaraBayarTempo", &R::CaraBayarTempo),
                          Col("IdMCurrencyDefault", &R::IdMCurrencyDefault),
                          Col("IdMPrkHut", &R::IdMPrkHut), Col("IdMPrkDP", &R::IdMPrkDP)};
    c << Stamps();
    // The two Shown entries are for display: the supplier stores the currency as
    // IdMCurrencyDefault, and its code and name follow from that id.
    c << Col("Aktif", &R::Aktif) << Col("Keterangan", &R::Keterangan)
      << Shown(Col("KdMCurrencyDefault", &R::KdMCurrencyDefault))
      << Shown(Col("NmMCurrencyDefault", &R::NmMCurrencyDefault));
    return c;
}

QList<TqoInUse> TDBMSup::InUse() const
{
    return PartyInUse(QStringLiteral("Supplier"), QStringLiteral("IdMSup"), QStringLiteral("qoAPTSASup"), QStringLiteral("dp / hutang"),
                      kUsages);
}

// Nothing is checked here or in the card and recap methods: the id, the dates and the DP and Hut
// switches go on as they come, so their special values are settled by the party functions.
void TDBMSup::BuildPosisiSql(int IdMSup, const QDate& Tgl, QString& SQL)
{
    SQL = PartyPosisiSql(side(), IdMSup, Tgl);
}

void TDBMSup::BuildKartuSql(int IdMSup, bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    SQL = PartyKartuSql(side(), IdMSup, DP, Hut, TglAwal, TglAkhir);
}

void TDBMSup::BuildRekapSql(bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    SQL = PartyRekapSql(side(), DP, Hut, TglAwal, TglAkhir);
}

// Table, writing and name of the closing all draw on the same side(), so they cannot come to
// describe different balances.
QString TDBMSup::ClosingTable()
{
    return PartyClosingTable(side());
}

// Works through the caller's query instead of creating one, and returns the outcome unchanged, so
// the caller must look at it.
bool TDBMSup::WriteClosing(TqoQuery& Query, int Periode, const QDate& End)
{
    return PartyWriteClosing(side(), Query, Periode, End);
}

QString TDBMSup::ClosingName()
{
    return side().Closing;
}

// This and the next two overloads pass a given connection on to the party functions; the earlier
// ones leave it out. Since both kinds use the same side(), they follow the same supplier rules.
void TDBMSup::BuildPosisiSql(TqoDBMySQL* Connection, int IdMSup, const QDate& Tgl, QString& SQL)
{
    SQL = PartyPosisiSql(side(), Connection, IdMSup, Tgl);
}

void TDBMSup::BuildKartuSql(TqoDBMySQL* Connection, int IdMSup, bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    SQL = PartyKartuSql(side(), Connection, IdMSup, DP, Hut, TglAwal, TglAkhir);
}

void TDBMSup::BuildRekapSql(TqoDBMySQL* Connection, bool DP, bool Hut, const QDate& TglAwal, const QDate& TglAkhir, QString& SQL)
{
    SQL = PartyRekapSql(side(), Connection, DP, Hut, TglAwal, TglAkhir);
}
