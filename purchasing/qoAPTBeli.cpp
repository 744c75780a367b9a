/*
 * Reads, lists and posts purchase invoices, and builds the SQL for what is still owed on an
 * invoice and what may still be returned of its lines. The queries are put together from the
 * fragments in the unnamed namespace, which fix the aliases TBeli, TBeliD, TRBeli and MSup, so a
 * query using a fragment must declare the same aliases. Single invoices are read through the list
 * SQL, so a record and the list agree on which invoices are live. IdTLPB decides how an invoice
 * touches the stock, both on posting and on taking it back.
 */
#include "purchasing/qoAPTBeli.h"

#include "forms/qoBrowseForm.h"
#include "forms/qoTakenLines.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"
#include "sales/qoARStockCard.h"

namespace {

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

const QString kAlias = QStringLiteral("TBeli");
// Stands in for the date of a receipt or order the invoice does not have, so the joined date
// columns are not NULL.
const QString kNoDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");

// What live payments paid of the purchase IdSql: a subquery of the row, so a picker page sums
// only its rows.
QString paidOf(const QString& IdSql)
{
    // The sum over no rows is NULL, hence the outer Coalesce: an unpaid purchase gives 0 and its
    // Saldo stays a number. IdTRef alone does not identify a purchase; JenisTRef 'T' must match
    // too.
    return QStringLiteral(
               "Coalesce((SELECT sum(d.Jml) FROM qoAPTBHutDI d INNER JOIN qoAPTBHut m ON (d.IdTBHut = "
               "m.IdTBHut) WHERE d.JenisTRef = 'T' AND d.IdTRef = ") +
           IdSql + QStringLiteral(" AND m.Hapus = 0 AND m.Void = 0), 0)");
}

// Starts with a comma because it continues a select list; it needs kSupplierJoin in the same
// query.
const QString kSupplierNames =
    QStringLiteral(", Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as NmMSup\n");
const QString kSupplierJoin = QStringLiteral("LEFT OUTER JOIN qoAPMSup MSup ON (TBeli.IdMSup = MSup.IdMSup)\n");

// What live purchase returns took back of each purchase line, the calling return left out.
QString returnedSelect(const QString& Code, int IdCalling, const QString& Extra)
{
    // Returns that name no purchase carry IdTBeli 0 and would otherwise be summed too.
    QString where = QStringLiteral("m.Hapus = 0 AND m.Void = 0 AND m.IdTBeli <> 0");
    // IdCalling is a return's id only when the code is PRB. For another document the same number
    // could belong to an unrelated return, whose quantity would then be missed.
    if (Code == QStringLiteral("PRB"))
        where += QStringLiteral(" AND m.IdTRBeli <> ") + SqlInt(IdCalling);
    return QStringLiteral("SELECT m.IdTBeli, d.IdTBeliD, d.IdMBrg, sum(d.Qty) as Qty\n"
                          "FROM qoAPTRBeliD d INNER JOIN qoAPTRBeli m ON (d.IdTRBeli = m.IdTRBeli)\nWHERE ") +
           where + Extra + QStringLiteral("\nGROUP BY m.IdTBeli, d.IdTBeliD, d.IdMBrg");
}

// A line without returns finds no TRBeli row, so the Coalesce is needed to keep its full quantity.
// With 10 bought and 4 returned this gives 6.
const QString kOpen = QStringLiteral("TBeliD.Qty - Coalesce(TRBeli.Qty, 0)");
// Begins with the alias so that it can follow a temporary table's name or the closing bracket of a
// subquery. The three columns are the ones returnedSelect groups by, so a line meets at most one
// row and is not doubled.
const QString kReturnedJoin = QStringLiteral(
    " TRBeli ON (TBeliD.IdTBeliD = TRBeli.IdTBeliD AND TBeliD.IdTBeli = TRBeli.IdTBeli AND TBeliD.IdMBrg = "
    "TRBeli.IdMBrg)\n");

}  // namespace

const QString TDBTBeli::JenisTrans = QStringLiteral("PBL");

// ---- header ------------------------------------------------------------------------------

TDBTBeli::TDBTBeli(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoAPTBeli", .Alias = "TBeli", .IdField = "IdTBeli",
                     .KodeField = "BuktiTBeli", .Noun = "Pembelian", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"BL/", "TglTBeli", "Pembelian %1 sudah diposting."}, &TTBeli::IdTBeli,
                    &TTBeli::BuktiTBeli)
{
}

QList<TqoColumn<TTBeli>> TDBTBeli::Columns() const
{
    using R = TTBeli;
    // Stored columns only: JmlBayar, Saldo and the joined names are computed by the list SQL and
    // have no member in TTBeli.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTBeli"), &R::BuktiTBeli),
                               Day(QStringLiteral("TglTBeli"), &R::TglTBeli),
                               Col(QStringLiteral("IdTLPB"), &R::IdTLPB),
                               Col(QStringLiteral("IdTPO"), &R::IdTPO),
                               Col(QStringLiteral("IdMSup"), &R::IdMSup),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo)} +
           AmountColumns() + DocTailColumns();
}

QList<TqoInUse> TDBTBeli::InUse() const
{
    const QString used = QStringLiteral("Pembelian barang %1 sudah pernah digunakan pada transaksi ");
    // The payment and correction lines that settle it (open item "T").
    const auto throughLines = [&](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                                  const char* What) {
        // The %1 in the condition is compared with IdTRef, so it takes the purchase's id, while
        // the %1 in the message belongs to the text. Without the 'T' test, a line settling another
        // kind of item with the same id would lock this purchase.
        return LineReferrer(L(Lines), L(Header), L(Id), L(Bukti), QStringLiteral("d.IdTRef = %1 and d.JenisTRef = 'T'"),
                            used + L(What) + QStringLiteral(" %2."));
    };
    return {Referrer(QStringLiteral("qoINTSJ"), QStringLiteral("BuktiTSJ"), used + QStringLiteral("surat jalan %2.")),
            Referrer(QStringLiteral("qoAPTRBeli"), QStringLiteral("BuktiTRBeli"),
                     used + QStringLiteral("retur pembelian %2.")),
            throughLines("qoAPTBHutDI", "qoAPTBHut", "IdTBHut", "BuktiTBHut", "detail pembayaran hutang supplier"),
            throughLines("qoAPTKorHutD", "qoAPTKorHut", "IdTKorHut", "BuktiTKorHut", "detail CN/DN hutang supplier")};
}

// ---- stock hooks -------------------------------------------------------------------------

TARStockCard TDBTBeli::stockCard(const TTBeli& R) const
{
    // Posting and unposting share this card, Sign included, so the direction comes from the
    // function called and not from the card.
    return {.JenisTrans = JenisTrans, .LineTable = QStringLiteral("qoAPTBeliD"), .HeaderKey = QStringLiteral("IdTBeli"),
            .LineKey = QStringLiteral("IdTBeliD"), .Id = R.IdTBeli, .IdTransRef = R.IdTLPB, .Bukti = R.BuktiTBeli,
            .Tgl = R.TglTBeli, .TglUpdate = R.TglUpdate, .DiscP = R.DiscP, .PPNP = R.PPNP, .Sign = 1};
}

// A goods receipt has brought the goods in already.
bool TDBTBeli::PostStock(const TTBeli& R)
{
    return PostARStock(*this, Global, stockCard(R), R.IdTLPB != 0);
}

bool TDBTBeli::UnpostStock(const TTBeli& R)
{
    // The flag must come out as it did at posting, so R has to carry the stored IdTLPB. If a
    // receipt were filled in between, the quantities brought in by the invoice would not be taken
    // out again.
    return UnpostARStock(*this, Global, stockCard(R), R.IdTLPB != 0);
}

// ---- the list, the detail, the reads, the picker -------------------------------------------

QString TDBTBeli::BuildListSql(bool ExcludeVoid, int IdTBeli, bool Joined)
{
    QString where = QStringLiteral("WHERE TBeli.Hapus = 0\n");
    if (ExcludeVoid)
        where += QStringLiteral("  AND TBeli.Void = 0\n");
    // Only -1 means all; 0 is still a condition and does not open the whole list.
    if (IdTBeli != -1)
        where += QStringLiteral("  AND TBeli.IdTBeli = ") + SqlInt(IdTBeli) + u'\n';
    if (!Joined)
        return QStringLiteral("SELECT TBeli.*\nFROM qoAPTBeli TBeli\n") + where;
    // Placed twice in the select list, because SQL does not let Saldo refer to the alias JmlBayar
    // beside it. A Netto of 1000 with 400 paid gives a Saldo of 600.
    const QString paid = paidOf(QStringLiteral("TBeli.IdTBeli"));
    return QStringLiteral("SELECT TBeli.*\n"
                          ", Coalesce(TLPB.BuktiTLPB, '') as BuktiTLPB, Coalesce(TLPB.TglTLPB, ") +
           kNoDate +
           QStringLiteral(") as TglTLPB\n"
                          ", Coalesce(TPO.BuktiTPO, '') as BuktiTPO, Coalesce(TPO.TglTPO, ") +
           kNoDate + QStringLiteral(") as TglTPO, Coalesce(TPO.NoRef, '') as NoRef\n") + kSupplierNames +
           CurrencyNamesSql() + QStringLiteral(", ") +
           CaraBayarStrSql(kAlias, QStringLiteral("Cash"), QStringLiteral(" days"), false) +
           QStringLiteral(" as CaraBayarStr\n, ") + paid + QStringLiteral(" as JmlBayar\n, TBeli.Netto - ") + paid +
           QStringLiteral(" as Saldo\n"
                          "FROM qoAPTBeli TBeli\n"
                          "LEFT OUTER JOIN qoINTLPB TLPB ON (TBeli.IdTLPB = TLPB.IdTLPB)\n"
                          "LEFT OUTER JOIN qoAPTPO TPO ON (TBeli.IdTPO = TPO.IdTPO)\n") +
           kSupplierJoin + CurrencyJoinSql(kAlias) + where;
}

QString TDBTBeli::BuildDetailSql()
{
    // The WHERE on TBeli.Hapus also drops lines whose header is missing, since NULL = 0 is not
    // true, despite the outer join. Ending in a WHERE is what lets callers append AND conditions.
    return QStringLiteral("SELECT TBeliD.*, TBeli.BuktiTBeli, TBeli.TglTBeli, TBeli.Void\n") + kSupplierNames +
           CurrencyNamesSql() + ItemNamesSql() +
           QStringLiteral("FROM qoAPTBeliD TBeliD\n"
                          "LEFT OUTER JOIN qoAPTBeli TBeli ON (TBeliD.IdTBeli = TBeli.IdTBeli)\n") +
           kSupplierJoin + CurrencyJoinSql(kAlias) + ItemJoinsSql(QStringLiteral("TBeliD")) +
           QStringLiteral("WHERE TBeli.Hapus = 0\n");
}

QString TDBTBeli::PaidSql(int IdTBeli)
{
    return TqoTakenLines::PaidSql({"qoAPTBHutDI", "qoAPTBHut", "IdTBHut"}, IdTBeli);
}

bool TDBTBeli::GetById(int IdTBeli, TTBeli& Record)
{
    return GetByIdWhere(IdTBeli, QString(), Record);
}

bool TDBTBeli::GetByIdWhere(int IdTBeli, const QString& Extra, TTBeli& Record)
{
    // Void invoices are kept in, so that they can still be opened; the id inside the list SQL
    // keeps the payment sums to one row.
    return ReadListed(BuildListSql(false, IdTBeli), idIs(IdTBeli), Extra, Record);
}

bool TDBTBeli::GetByBukti(const QString& Bukti, const QString& Extra, TTBeli& Record)
{
    // The number names at most one live purchase: its id restricts what the list sums.
    const int id = GetIdByKode(Bukti);
    // An unknown number gives id 0 and returns false before any list is read, leaving Record as it
    // was.
    return id != 0 && ReadListed(BuildListSql(false, id), QStringLiteral("BuktiTBeli = ") + SqlStr(Bukti), Extra, Record);
}

void TDBTBeli::SetupBrowse(TFormqoBrowse& B) const
{
    // Wrapping the list as a derived table named TBeli makes computed columns such as Saldo and
    // NmMSup usable like stored ones in the picker's columns and conditions.
    B.FromText = QStringLiteral("( ") + BuildListSql(true) + QStringLiteral(" ) TBeli");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTBeli", 100, 1},
                      {"Tanggal", "TglTBeli", 80, 9},
                      {"Supplier", "NmMSup", 120, 1},
                      {"No. LPB", "BuktiTLPB", 100, 1},
                      {"No. PO Out", "BuktiTPO", 100, 1},
                      {"Ref.", "NoRef", 100, 1},
                      {"Mata Uang", "KdMCurrency", 60, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Saldo", "Saldo", 80, 7},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTBeliD::TDBTBeliD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoAPTBeliD"), QStringLiteral("IdTBeliD"),
                  QStringLiteral("IdTBeli"))
{
}

QString TDBTBeliD::BuildSelectSql()
{
    // IsNew 0 marks rows that come from the table, against the default of 1 in a fresh TTBeliD.
    return QStringLiteral("SELECT TBeliD.*, 0 as IsNew\n") + ItemNamesSql() +
           QStringLiteral("FROM qoAPTBeliD TBeliD\n") + ItemJoinsSql(QStringLiteral("TBeliD"));
}

bool TDBTBeliD::BuildSaldoSql(const QString& Code, int IdCalling, QString& SQL)
{
    // Cleared first, so a failed temporary table leaves no older query for the caller to run.
    SQL.clear();
    // Sums the returns of all purchases, as the caller's WHERE is not known yet; BuildOpenSql
    // narrows the same sum to one purchase.
    if (!BuildTempTables(*this, {{QStringLiteral("tempTBeliD_TRBeli"), QStringLiteral("IdTBeliD, IdTBeli, IdMBrg"),
                                  returnedSelect(Code, IdCalling, QString())}}))
        return false;
    // The IF holds the result at 0: 10 bought and 12 returned gives 0, not -2.
    SQL = QStringLiteral("SELECT TBeliD.*, 0 as IsNew\n") + ItemNamesSql() + QStringLiteral(", IF(") + kOpen +
          QStringLiteral(" >= 0, ") + kOpen +
          QStringLiteral(", 0) as QtySaldo\n"
                         "FROM qoAPTBeliD TBeliD\n"
                         "LEFT OUTER JOIN qoAPTBeli TBeli ON (TBeliD.IdTBeli = TBeli.IdTBeli)\n") +
          ItemJoinsSql(QStringLiteral("TBeliD")) + QStringLiteral("LEFT OUTER JOIN tempTBeliD_TRBeli") + kReturnedJoin;
    return true;
}

QString TDBTBeliD::BuildOpenSql(int IdTBeli, const QString& Code, int IdCalling)
{
    const QString id = SqlInt(IdTBeli);
    // The purchase id is applied twice: inside the subquery to keep the sum small, and outside to
    // pick the lines.
    return QStringLiteral("SELECT TBeliD.IdTBeliD, Coalesce(MBrg.KdMBrg, '') as KdMBrg, IF(") + kOpen +
           QStringLiteral(" >= 0, ") + kOpen +
           QStringLiteral(", 0) as QtySaldo\n"
                          "FROM qoAPTBeliD TBeliD\n"
                          "LEFT OUTER JOIN qoINMBrg MBrg ON (TBeliD.IdMBrg = MBrg.IdMBrg)\n"
                          "LEFT OUTER JOIN (") +
           returnedSelect(Code, IdCalling, QStringLiteral(" AND m.IdTBeli = ") + id) + u')' + kReturnedJoin +
           QStringLiteral("WHERE TBeliD.IdTBeli = ") + id;
}

QString TDBTBeliD::TakenSql(int IdTBeli)
{
    // If a delivery note took 5 of a line and a return drawn from it took 3, the line counts as 5
    // taken, not 8.
    return TqoTakenLines::TakenSql(QStringLiteral("qoAPTBeliD"), QStringLiteral("IdTBeliD"), QStringLiteral("IdTBeli"),
                                   IdTBeli, {{"qoINTSJD", "qoINTSJ", "IdTSJ"}, {"qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli"}});
}

void TDBTBeliD::DefineFields(TqoMemDataSet& Lines)
{
    DefinePricedLineFields(Lines, QStringLiteral("IdTBeliD"), {"IdTBeli", "IdTLPBD", "IdTPOD", "IdMBrg", "Qty"});
    for (const char* money : {"HPP", "HPPTotal"})
        Lines.AddField(L(money), TqoFieldKind::Currency);
    Lines.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
}

QString TDBTBeliD::LineColumns() const
{
    // LineValues must give its values in exactly this order, since they are matched by position. A
    // new column has to be added to both, and to DefineFields.
    return QStringLiteral("IdTLPBD, IdTPOD, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal, HPP, HPPTotal, Keterangan");
}

QString TDBTBeliD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    QStringList v;
    // Qty goes with the ids because it is a whole number; the loops follow the column order, so
    // Qty must stay last here.
    for (const char* id : {"IdTLPBD", "IdTPOD", "IdMBrg", "Qty"})
        v << IntAt(Lines, Row, L(id));
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal", "HPP", "HPPTotal"})
        v << CurrAt(Lines, Row, L(money));
    v << StrAt(Lines, Row, QStringLiteral("Keterangan"));
    return v.join(QStringLiteral(", "));
}
