/*
 * Composes the SQL that lists, reads and picks sales invoices and their lines, and moves stock for
 * them. BuildListSql is the centre of the header side: the picker, the single-record reads and the
 * list window take their statement from it, so its column names are relied on in several places.
 * The stock hooks turn a record into a TARStockCard and pass it to the shared posting functions,
 * where the delivery note id decides whether item positions move. The line class has a plain read,
 * one with the quantity still open for returns and one with the quantity still open for goods
 * receipts. Its field, column and value lists must stay in step.
 */
#include "sales/qoARTJual.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"
#include "sales/qoARStockCard.h"

namespace {

// For table and column names kept as plain char literals. The bytes are read as Latin-1, so a
// literal with other characters would come out garbled.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The alias the shared join and name fragments are told to use for the header table. The SQL
// written out below, paid() included, spells TJual itself, so the two must stay equal.
const QString kAlias = QStringLiteral("TJual");

// The number and date of a source document (Alias), '' and 1 January 2000 when none.
QString sourceColumns(const char* Alias, const char* Doc)
{
    // Starts with a comma because it continues a select list. With "TSJ", "TSJ" it gives ",
    // Coalesce(TSJ.BuktiTSJ, '') as BuktiTSJ, Coalesce(TSJ.TglTSJ, ...) as TglTSJ". The outer
    // joins leave NULL where an invoice has no such source, and the Coalesce turns that into a
    // value.
    const QString a = L(Alias), d = L(Doc);
    return QStringLiteral(", Coalesce(") + a + QStringLiteral(".Bukti") + d +
           QStringLiteral(", '') as Bukti") + d + QStringLiteral(", Coalesce(") + a +
           QStringLiteral(".Tgl") + d +
           QStringLiteral(", STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as Tgl") + d + u'\n';
}

}  // namespace

// Written into the stock card and used by the list window for its log and print count. The entry
// window holds the same code in its own constant kRJL; the two must stay equal.
const QString TDBTJual::JenisTrans = QStringLiteral("RJL");

// ---- header ------------------------------------------------------------------------------

TDBTJual::TDBTJual(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoARTJual", .Alias = "TJual", .IdField = "IdTJual",
                     .KodeField = "BuktiTJual", .Noun = "invoice", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"/QAV-INV/", "TglTJual", "Invoice %1 sudah diposting.",
                     TqoNumbering::YearlyRomanMonth},
                    &TTJual::IdTJual, &TTJual::BuktiTJual)
{
}

// Ties each column name to the record member that carries it; the amounts and the closing columns
// come from the two shared groups appended at the end. A new member of TTJual has no link to the
// table until it is added here or in one of those groups.
QList<TqoColumn<TTJual>> TDBTJual::Columns() const
{
    using R = TTJual;
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTJual"), &R::BuktiTJual),
                               Day(QStringLiteral("TglTJual"), &R::TglTJual),
                               Col(QStringLiteral("NoKuitansi"), &R::NoKuitansi),
                               Col(QStringLiteral("NoFakturPajak"), &R::NoFakturPajak),
                               Col(QStringLiteral("IdTSJ"), &R::IdTSJ),
                               Col(QStringLiteral("IdTSO"), &R::IdTSO),
                               Col(QStringLiteral("IdTPenawaran"), &R::IdTPenawaran),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales),
                               Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager),
                               Col(QStringLiteral("IdMCust"), &R::IdMCust),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo),
                               Col(QStringLiteral("CaraBayarKeterangan"),
                                   &R::CaraBayarKeterangan),
} +
           AmountColumns() + DocTailColumns();
}

QString TDBTJual::NextNoKuitansi(const QDateTime& Tgl, QString& Message)
{
    // Counts over its own column with its own mark, so receipt numbers run apart from the invoice
    // numbers with /QAV-INV/. An empty result means no number could be drawn; InsertHeader then
    // stops the save and shows Message if there is one.
    return NextNumber(QStringLiteral("NoKuitansi"), QStringLiteral("/QAV-KW/"), Tgl, Message);
}

QList<TqoInUse> TDBTJual::InUse() const
{
    // The texts are joined with + and not with arg(), so %1 and %2 are still open places when the
    // base class receives them.
    const QString used = QStringLiteral("Invoice %1 sudah pernah digunakan pada transaksi ");
    // The receipt and correction lines that settle it (open item "T").
    const auto throughLines = [&](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                                  const char* What) {
        // The id in IdTRef is not enough to name an invoice: the line also says which kind of open
        // item it settles. Without JenisTRef = 'T' a line settling another kind with the same id
        // would make this invoice look used.
        return LineReferrer(L(Lines), L(Header), L(Id), L(Bukti),
                            QStringLiteral("d.IdTRef = %1 and d.JenisTRef = 'T'"), used + L(What) + QStringLiteral(" %2."));
    };
    // Goods receipts and returns hold the invoice id in their header, so a plain Referrer finds
    // them. Customer payments and corrections point at it from their lines and need the line table
    // joined to its header.
    return {Referrer(QStringLiteral("qoINTLPB"), QStringLiteral("BuktiTLPB"),
                     used + QStringLiteral("penerimaan barang %2.")),
            Referrer(QStringLiteral("qoARTRJual"), QStringLiteral("BuktiTRJual"),
                     used + QStringLiteral("retur penjualan %2.")),
            throughLines("qoARTBPiutDI", "qoARTBPiut", "IdTBPiut", "BuktiTBPiut",
                         "detail pembayaran piutang customer"),
            throughLines("qoARTKorPiutD", "qoARTKorPiut", "IdTKorPiut", "BuktiTKorPiut",
                         "detail CN/DN piutang customer")};
}

// ---- stock hooks -------------------------------------------------------------------------

TARStockCard TDBTJual::stockCard(const TTJual& R) const
{
    // One description serves posting and unposting. Sign stays -1 for both, since UnpostARStock
    // does the reversing itself. DiscP and PPNP go along as percentages because each card row
    // works out its own share of discount and tax from them.
    return {.JenisTrans = JenisTrans, .LineTable = QStringLiteral("qoARTJualD"), .HeaderKey = QStringLiteral("IdTJual"),
            .LineKey = QStringLiteral("IdTJualD"), .Id = R.IdTJual, .IdTransRef = R.IdTSJ, .Bukti = R.BuktiTJual,
            .Tgl = R.TglTJual, .TglUpdate = R.TglUpdate, .DiscP = R.DiscP, .PPNP = R.PPNP, .Sign = -1};
}

// A delivery note has moved the goods already.
bool TDBTJual::PostStock(const TTJual& R)
{
    // With IdTSJ 0 the item positions go down by the line quantities and the card rows are
    // written. With IdTSJ 57, say, the note has moved the goods, so the positions stay and just
    // the card rows are written.
    return PostARStock(*this, Global, stockCard(R), R.IdTSJ != 0);
}

bool TDBTJual::UnpostStock(const TTJual& R)
{
    // The record must carry the IdTSJ it was posted with. Given a note id that was linked later,
    // this would delete the card rows but leave the positions without the quantities that had been
    // taken out.
    return UnpostARStock(*this, Global, stockCard(R), R.IdTSJ != 0);
}

// ---- the list, the detail, the reads, the picker -------------------------------------------

namespace {

// One figure of the live receipts that settled the invoice of the outer row: evaluated only for
// the rows a list shows, so a first page does not sum every receipt ever made.
QString paid(const char* Figure)
{
    // Figure is pasted in as SQL and may use d (the payment line) and m (the payment header). The
    // outer statement must name the invoice table TJual. Sum, Max and Group_Concat give NULL when
    // no payment matches, which is why each use below is wrapped in Coalesce.
    return QStringLiteral("(SELECT ") + QLatin1String(Figure) +
           QStringLiteral(" FROM qoARTBPiutDI d INNER JOIN qoARTBPiut m ON (d.IdTBPiut = "
                          "m.IdTBPiut) WHERE d.JenisTRef = 'T' AND d.IdTRef = TJual.IdTJual AND "
                          "m.Hapus = 0 AND m.Void = 0)");
}

}  // namespace

// Both forms end inside an open WHERE clause, so further AND conditions can be appended. ORDER BY
// or GROUP BY must not be added here, or such an addition would no longer parse.
bool TDBTJual::BuildListSql(bool ExcludeVoid, bool Joined, int IdTJual, QString& SQL) const
{
    SQL.clear();
    QString invoices;
    if (ExcludeVoid)
        invoices += QStringLiteral("  AND TJual.Void = 0\n");
    // Only -1 lifts the restriction. 0 is taken as an id like any other and does not mean all
    // invoices.
    if (IdTJual != -1)
        invoices += QStringLiteral("  AND TJual.IdTJual = ") + SqlInt(IdTJual) + u'\n';
    if (!Joined) {
        SQL = QStringLiteral("SELECT TJual.*\nFROM qoARTJual TJual\nWHERE TJual.Hapus = 0\n") +
              invoices;
        return true;
    }
    // The source documents are joined with outer joins so that an invoice without note, order or
    // quotation stays in the list. TglJT for an invoice of 1 March with CaraBayar 2 and 30 days is
    // 31 March; with CaraBayar 0 it is 1 March. With Netto 1,000 and payments of 400, JmlBayar is
    // 400 and Saldo 600; without payments they are 0 and 1,000, and TglBayar falls back to the
    // invoice date. The sum is written twice because a select list cannot refer to its own
    // aliases.
    SQL = QStringLiteral("SELECT TJual.*\n") + sourceColumns("TSJ", "TSJ") +
          sourceColumns("TSO", "TSO") + sourceColumns("TPenawaran", "TPenawaran") +
          QStringLiteral(", Coalesce(TPenawaran.NoPermintaanPenawaran, '') as "
                         "NoPermintaanPenawaran\n") +
          SalesMasterNamesSql() + CurrencyNamesSql() + QStringLiteral(", ") +
          CaraBayarStrSql(kAlias, QStringLiteral("Cash"), QStringLiteral(" days")) +
          QStringLiteral(
              " as CaraBayarStr\n"
              ", (CASE WHEN TJual.CaraBayar IN (1, 2) THEN Date_Add(TJual.TglTJual, Interval "
              "TJual.CaraBayarTempo Day) ELSE TJual.TglTJual END) as TglJT\n"
              ", Coalesce(") + paid("Sum(d.Jml)") + QStringLiteral(", 0) as JmlBayar\n"
              ", TJual.Netto - Coalesce(") + paid("Sum(d.Jml)") + QStringLiteral(", 0) as Saldo\n"
              ", Coalesce(") + paid("Group_Concat(m.BuktiTBPiut ORDER BY m.BuktiTBPiut)") +
          QStringLiteral(", '') as BuktiBayar\n"
              ", Coalesce(") + paid("Max(m.TglTBPiut)") + QStringLiteral(", TJual.TglTJual) as TglBayar\n"
              "FROM qoARTJual TJual\n"
              "LEFT OUTER JOIN qoINTSJ TSJ ON (TJual.IdTSJ = TSJ.IdTSJ)\n"
              "LEFT OUTER JOIN qoARTSO TSO ON (TJual.IdTSO = TSO.IdTSO)\n"
              "LEFT OUTER JOIN qoARTPenawaran TPenawaran ON (TJual.IdTPenawaran = "
              "TPenawaran.IdTPenawaran)\n") +
          SalesMasterJoinsSql(kAlias) + CurrencyJoinSql(kAlias) +
          QStringLiteral("WHERE TJual.Hapus = 0\n") +
          invoices;
    return true;
}

QString TDBTJual::BuildDetailSql()
{
    // The header is outer joined, yet the WHERE on TJual.Hapus also drops a line that has no
    // header, since NULL = 0 is not true. Lines of void invoices do come through, so Void is
    // selected for callers to filter on. The header join must stand before the master joins, which
    // refer to its alias.
    return QStringLiteral("SELECT TJualD.*, TJual.BuktiTJual, TJual.TglTJual, TJual.Void\n") +
           SalesMasterNamesSql() + ItemNamesSql() +
           QStringLiteral("FROM qoARTJualD TJualD\n"
                          "LEFT OUTER JOIN qoARTJual TJual ON (TJualD.IdTJual = TJual.IdTJual)\n") +
           SalesMasterJoinsSql(kAlias) + ItemJoinsSql(QStringLiteral("TJualD")) +
           QStringLiteral("WHERE TJual.Hapus = 0\n");
}

bool TDBTJual::getListed(const QString& Condition, int IdTJual, const QString& Extra,
                         TTJual& Record)
{
    // The single-record reads all end here. Void invoices are included, so they can still be
    // opened and unposted. The id goes into the list statement itself, which keeps the payment
    // subqueries to one invoice, while Condition and Extra go to ReadListed and may use the joined
    // columns.
    QString list;
    if (!BuildListSql(false, true, IdTJual, list))
        return false;
    return ReadListed(list, Condition, Extra, Record);
}

bool TDBTJual::GetById(int IdTJual, TTJual& Record)
{
    return GetByIdWhere(IdTJual, QString(), Record);
}

bool TDBTJual::GetByIdWhere(int IdTJual, const QString& Extra, TTJual& Record)
{
    return getListed(idIs(IdTJual), IdTJual, Extra, Record);
}

bool TDBTJual::GetByBukti(const QString& Bukti, const QString& Extra, TTJual& Record)
{
    // The number names at most one live invoice: its id restricts what the list sums.
    const int id = GetIdByKode(Bukti);
    // A number no live invoice has gives id 0, and the read ends here before any list statement is
    // built.
    return id != 0 &&
           getListed(QStringLiteral("BuktiTJual = ") + SqlStr(Bukti), id, Extra, Record);
}

void TDBTJual::SetupBrowse(TFormqoBrowse& B) const
{
    // The statement is built anew at each load. Void invoices are left out, so one cannot be
    // picked as the source of another document. The lambda keeps this pointer, so the table object
    // must live as long as the browse window can load.
    RebuildBeforeLoad(B, [this](const QString&, int, QString& SQL) {
        return BuildListSql(true, true, -1, SQL);
    });
    // The field names must be columns of the joined list. BuktiTSJ, NmMCust, Saldo and
    // CaraBayarStr, for example, do not exist in the plain form of BuildListSql.
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTJual", 100, 1},
                      {"Tanggal", "TglTJual", 80, 9},
                      {"No. Kuitansi", "NoKuitansi", 100, 1},
                      {"No. Faktur Pajak", "NoFakturPajak", 100, 1},
                      {"Sales", "NmMSales", 120, 1},
                      {"Customer", "NmMCust", 120, 1},
                      {"No. SJ", "BuktiTSJ", 100, 1},
                      {"No. PO In", "BuktiTSO", 100, 1},
                      {"No. Penawaran", "BuktiTPenawaran", 100, 1},
                      {"No. Permintaan", "NoPermintaanPenawaran", 100, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Saldo", "Saldo", 80, 7},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTJualD::TDBTJualD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTJualD"),
                  QStringLiteral("IdTJualD"), QStringLiteral("IdTJual"))
{
}

QString TDBTJualD::BuildSelectSql()
{
    // IsNew 0 marks the rows as already stored, where a fresh TTJualD has 1. The text ends after
    // the joins, so a caller's addition has to begin with a space and its own WHERE.
    return QStringLiteral("SELECT TJualD.*, 0 as IsNew\n") + ItemNamesSql() +
           QStringLiteral("FROM qoARTJualD TJualD\n") + ItemJoinsSql(QStringLiteral("TJualD"));
}

bool TDBTJualD::BuildSaldoSql(const QString& Code, int IdCalling, QString& SQL)
{
    // Cleared first, so a failed build leaves the caller an empty statement and not an old one.
    SQL.clear();
    QString where = QStringLiteral("m.Hapus = 0 AND m.Void = 0 AND m.IdTJual <> 0");
    // A return being edited must not count against itself. For a line of 10 with 3 taken back by
    // another return and 4 by the calling one, the open quantity is 10 - 3 = 7; without this
    // condition it would be 3. With another Code every live return counts and IdCalling is
    // ignored.
    if (Code == QStringLiteral("RRJ"))
        where += QStringLiteral(" AND m.IdTRJual <> ") + SqlInt(IdCalling);
    // The returns are summed to one row per invoice, line and item before the join; joined
    // unsummed, two returns of a line would show that line twice. A temporary table is visible
    // only to the connection that made it, so the finished statement has to run on this same one.
    if (!BuildTempTables(
            *this, {{QStringLiteral("tempTJualD_TRJual"), QStringLiteral("IdTJualD, IdTJual, IdMBrg"),
                     QStringLiteral("SELECT m.IdTJual, d.IdTJualD, d.IdMBrg, sum(d.Qty) as Qty\n"
                                    "FROM qoARTRJualD d INNER JOIN qoARTRJual m ON (d.IdTRJual = "
                                    "m.IdTRJual)\nWHERE ") +
                         where + QStringLiteral("\nGROUP BY m.IdTJual, d.IdTJualD, d.IdMBrg")}}))
        return false;
    // A line without returns has no row in the temporary table, so Coalesce gives 0 and the full
    // quantity stays open. With Qty 5 and 6 returned the difference is -1 and the IF below makes
    // it 0.
    const QString open = QStringLiteral("TJualD.Qty - Coalesce(TRJual.Qty, 0)");
    SQL = QStringLiteral("SELECT TJualD.*, 0 as IsNew\n") + ItemNamesSql() + QStringLiteral(", IF(") +
          open + QStringLiteral(" >= 0, ") + open +
          QStringLiteral(", 0) as QtySaldo\n"
                         "FROM qoARTJualD TJualD\n"
                         "LEFT OUTER JOIN qoARTJual TJual ON (TJualD.IdTJual = TJual.IdTJual)\n") +
          ItemJoinsSql(QStringLiteral("TJualD")) +
          QStringLiteral("LEFT OUTER JOIN tempTJualD_TRJual TRJual ON (TJualD.IdTJualD = "
                         "TRJual.IdTJualD AND TJualD.IdTJual = TRJual.IdTJual AND TJualD.IdMBrg = "
                         "TRJual.IdMBrg)\n");
    return true;
}

QString TDBTJualD::ReceiptOpenSql(int IdTJual, int IdTLPB)
{
    // A return drawn from a goods receipt (IdTLPBD not 0) is left out because that receipt has
    // already been subtracted. For a line of 10 with a receipt of 4, a return of 4 drawn from that
    // receipt and a direct return of 3, the result is 10 - 4 - 3 = 3. Counting the drawn return as
    // well would give -1, shown as 0.
    const QString open = QStringLiteral(
        "TJualD.Qty\n"
        "  - Coalesce((SELECT Sum(x.Qty) FROM qoINTLPBD x INNER JOIN qoINTLPB m ON (x.IdTLPB = m.IdTLPB)\n"
        "     WHERE x.IdTJualD = TJualD.IdTJualD AND m.IdTJual = TJualD.IdTJual AND m.Hapus = 0 AND m.Void = 0"
        " AND m.IdTLPB <> ") + SqlInt(IdTLPB) + QStringLiteral("), 0)\n"
        "  - Coalesce((SELECT Sum(x.Qty) FROM qoARTRJualD x INNER JOIN qoARTRJual m ON (x.IdTRJual = m.IdTRJual)\n"
        "     WHERE x.IdTJualD = TJualD.IdTJualD AND x.IdTLPBD = 0 AND m.Hapus = 0 AND m.Void = 0), 0)");
    // Unlike the two reads above, this one already has its WHERE, so a caller may add AND or ORDER
    // BY but not a second WHERE.
    return QStringLiteral("SELECT TJualD.*, 0 as IsNew\n") + ItemNamesSql() + QStringLiteral(", GREATEST(") + open +
           QStringLiteral(", 0) as QtySaldo\nFROM qoARTJualD TJualD\n") + ItemJoinsSql(QStringLiteral("TJualD")) +
           QStringLiteral("WHERE TJualD.IdTJual = ") + SqlInt(IdTJual) + u'\n';
}

// The names must match the columns the line reads deliver, and LineValues finds its values by
// them. IsNew and the item and unit texts live in the data set alone; LineColumns does not write
// them.
void TDBTJualD::DefineFields(TqoMemDataSet& Lines)
{
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("IdTJualD"), TqoFieldKind::Integer, 0, true);
    for (const char* id : {"IdTJual", "IdTSJD", "IdTSOD", "IdTPenawaranD", "IdMBrg", "Qty"})
        Lines.AddField(L(id), TqoFieldKind::Integer);
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal", "HPP", "HPPTotal"})
        Lines.AddField(L(money), TqoFieldKind::Currency);
    for (const char* text : {"KdMBrg", "KdMStn"})
        Lines.AddField(L(text), TqoFieldKind::String, 100);
    for (const char* text : {"NmMBrg", "TipeBrg", "NmMStn"})
        Lines.AddField(L(text), TqoFieldKind::String, 255);
    for (const char* number : {"MinStock", "MaxStock", "HasStock"})
        Lines.AddField(L(number), TqoFieldKind::Integer);
}

QString TDBTJualD::LineColumns() const
{
    // The order is a contract with LineValues: the five integer columns first, then the six
    // amounts. The line's own key and the invoice id are missing here because the constructor gave
    // their names to the base class.
    return QStringLiteral("IdTSJD, IdTSOD, IdTPenawaranD, IdMBrg, Qty, HrgStn, DiscP, DiscV, "
                          "SubTotal, HPP, HPPTotal");
}

QString TDBTJualD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    // Names just the integer columns, in the order LineColumns has them; the amounts from HrgStn
    // to HPPTotal are left to CostedLineValues. A new integer column has to be added at the same
    // place in both lists.
    return CostedLineValues(Lines, Row, {"IdTSJD", "IdTSOD", "IdTPenawaranD", "IdMBrg", "Qty"});
}
