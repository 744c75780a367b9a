/*
 * Stores sales returns and builds the statements that list them. The header class maps the record
 * to its table, tells which settlements block a return and posts or unposts its stock through one
 * shared stock card description. Its reads by id and its picker both go through the joined list
 * statement, so computed columns such as the open balance are the same in each. The line class
 * supplies the select, the data set fields and the column and value lists for writing, which must
 * agree with one another by name and order.
 */
#include "sales/qoARTRJual.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"
#include "sales/qoARStockCard.h"

namespace {

// Latin-1 is enough here, as the names and texts passed in are plain ASCII.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Must equal the alias written out in the FROM clauses and in kPaid, or the joined statement would
// refer to an unknown table.
const QString kAlias = QStringLiteral("TRJual");

// The number and date of a source document (Alias), '' and 1 January 2000 when none.
QString sourceColumns(const char* Alias, const char* Doc)
{
    // For ("TJual", "TJual") this gives ", Coalesce(TJual.BuktiTJual, '') as BuktiTJual" and the
    // same for TglTJual with the fallback date. The leading commas let the text follow a select
    // list directly, and Coalesce keeps NULL out of the result when the left join finds no
    // document.
    const QString a = L(Alias), d = L(Doc);
    return QStringLiteral(", Coalesce(") + a + QStringLiteral(".Bukti") + d +
           QStringLiteral(", '') as Bukti") + d + QStringLiteral(", Coalesce(") + a +
           QStringLiteral(".Tgl") + d +
           QStringLiteral(", STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as Tgl") + d + u'\n';
}

// What the live receipts settled of the return of the outer row: they carry a return as a
// negative amount, so the figure is positive.
const QString kPaid = QStringLiteral(
    "Coalesce((SELECT -1 * Sum(d.Jml) FROM qoARTBPiutDI d INNER JOIN qoARTBPiut m ON "
    "(d.IdTBPiut = m.IdTBPiut) WHERE d.JenisTRef = 'R' AND d.IdTRef = TRJual.IdTRJual AND "
    "m.Hapus = 0 AND m.Void = 0), 0)");

}  // namespace

// Goes into each stock card description built by stockCard, so posting and unposting identify the
// document by the same code.
const QString TDBTRJual::JenisTrans = QStringLiteral("RRJ");

// ---- header ------------------------------------------------------------------------------

TDBTRJual::TDBTRJual(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoARTRJual", .Alias = "TRJual", .IdField = "IdTRJual",
                     .KodeField = "BuktiTRJual", .Noun = "retur penjualan",
                     .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"RJ/", "TglTRJual", "Retur penjualan %1 sudah diposting.",
                     TqoNumbering::Monthly},
                    &TTRJual::IdTRJual, &TTRJual::BuktiTRJual)
{
}

QList<TqoColumn<TTRJual>> TDBTRJual::Columns() const
{
    using R = TTRJual;
    // Each column name is tied to its record field by a member pointer. The key IdTRJual is not
    // among those written out here, as the constructor binds it separately. The amounts and the
    // closing columns come from the helpers at the end.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTRJual"), &R::BuktiTRJual),
                               Day(QStringLiteral("TglTRJual"), &R::TglTRJual),
                               Col(QStringLiteral("IdTLPB"), &R::IdTLPB),
                               Col(QStringLiteral("IdTJual"), &R::IdTJual),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales),
                               Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager),
                               Col(QStringLiteral("IdMCust"), &R::IdMCust),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo),
                               Col(QStringLiteral("CaraBayarKeterangan"),
                                   &R::CaraBayarKeterangan)} +
           AmountColumns() + DocTailColumns();
}

QList<TqoInUse> TDBTRJual::InUse() const
{
    const QString used = QStringLiteral("Retur penjualan %1 sudah pernah digunakan pada transaksi ");
    // The receipt and correction lines that settle it (open item "R").
    const auto throughLines = [&](const char* Lines, const char* Header, const char* Id, const char* Bukti,
                                  const char* What) {
        // In the condition %1 stands for the return's id, in the message for its number, with %2
        // for the document that uses it. The test on JenisTRef is needed because IdTRef alone does
        // not tell the kind of document: an item of another kind with the same id would otherwise
        // block this return.
        return LineReferrer(L(Lines), L(Header), L(Id), L(Bukti),
                            QStringLiteral("d.IdTRef = %1 and d.JenisTRef = 'R'"), used + L(What) + QStringLiteral(" %2."));
    };
    return {throughLines("qoARTBPiutDI", "qoARTBPiut", "IdTBPiut", "BuktiTBPiut",
                         "detail pembayaran piutang customer"),
            throughLines("qoARTKorPiutD", "qoARTKorPiut", "IdTKorPiut", "BuktiTKorPiut",
                         "detail CN/DN piutang customer")};
}

// ---- stock hooks -------------------------------------------------------------------------

TARStockCard TDBTRJual::stockCard(const TTRJual& R) const
{
    // Sign 1 makes the return an increase of stock. IdTransRef carries the goods receipt and is 0
    // when there is none. Designated initializers have to keep the order in which TARStockCard
    // declares its members.
    return {.JenisTrans = JenisTrans, .LineTable = QStringLiteral("qoARTRJualD"), .HeaderKey = QStringLiteral("IdTRJual"),
            .LineKey = QStringLiteral("IdTRJualD"), .Id = R.IdTRJual, .IdTransRef = R.IdTLPB, .Bukti = R.BuktiTRJual,
            .Tgl = R.TglTRJual, .TglUpdate = R.TglUpdate, .DiscP = R.DiscP, .PPNP = R.PPNP, .Sign = 1};
}

// A goods receipt has taken the goods in already.
bool TDBTRJual::PostStock(const TTRJual& R)
{
    // With IdTLPB 15 the last argument is true and the goods are not taken in a second time; with
    // 0 it is false and the return itself brings them in.
    return PostARStock(*this, Global, stockCard(R), R.IdTLPB != 0);
}

bool TDBTRJual::UnpostStock(const TTRJual& R)
{
    // Passes the same card and flag as PostStock. R must therefore carry the IdTLPB it was posted
    // with, or the reversal would not match what was posted.
    return UnpostARStock(*this, Global, stockCard(R), R.IdTLPB != 0);
}

// ---- the list, the detail, the reads, the picker -------------------------------------------

QString TDBTRJual::BuildListSql(bool ExcludeVoid, bool Joined)
{
    // Starts with AND because both statements below end in their WHERE clause, to which it is
    // appended.
    const QString voidRows = ExcludeVoid ? QStringLiteral("  AND TRJual.Void = 0\n") : QString();
    // The plain form keeps the alias TRJual, so a condition written with it fits either form, but
    // it has none of the joined or computed columns.
    if (!Joined)
        return QStringLiteral("SELECT TRJual.*\r\nFROM qoARTRJual TRJual\r\nWHERE TRJual.Hapus = 0\r\n") +
               voidRows;
    // Left joins keep returns without a receipt or invoice. The quotation is reached through the
    // invoice, so without one its number is ''. TglJT adds the term for CaraBayar 1 and 2: 10
    // March with 30 days gives 9 April, while CaraBayar 0 leaves 10 March. With Netto 500 and a
    // receipt line of -200, JmlBayar is 200 and Saldo 300. kPaid is written out twice because a
    // select list cannot refer to its own alias JmlBayar.
    return QStringLiteral("SELECT TRJual.*\n") + sourceColumns("TLPB", "TLPB") +
           sourceColumns("TJual", "TJual") + sourceColumns("TPenawaran", "TPenawaran") +
           SalesMasterNamesSql() + CurrencyNamesSql() + QStringLiteral(", ") +
           CaraBayarStrSql(kAlias, QStringLiteral("Cash"), QStringLiteral(" days")) +
           QStringLiteral(
               " as CaraBayarStr\n"
               ", (CASE WHEN TRJual.CaraBayar IN (1, 2) THEN Date_Add(TRJual.TglTRJual, Interval "
               "TRJual.CaraBayarTempo Day) ELSE TRJual.TglTRJual END) as TglJT\n, ") +
           kPaid + QStringLiteral(" as JmlBayar\n, TRJual.Netto - ") + kPaid +
           QStringLiteral(" as Saldo\n"
                          "FROM qoARTRJual TRJual\n"
                          "LEFT OUTER JOIN qoINTLPB TLPB ON (TRJual.IdTLPB = TLPB.IdTLPB)\n"
                          "LEFT OUTER JOIN qoARTJual TJual ON (TRJual.IdTJual = TJual.IdTJual)\n"
                          "LEFT OUTER JOIN qoARTPenawaran TPenawaran ON (TJual.IdTPenawaran = "
                          "TPenawaran.IdTPenawaran)\n") +
           SalesMasterJoinsSql(kAlias) + CurrencyJoinSql(kAlias) +
           QStringLiteral("WHERE TRJual.Hapus = 0\n") + voidRows;
}

QString TDBTRJual::BuildDetailSql()
{
    // The test on the header's Hapus also drops lines without a header, since NULL = 0 is not
    // true, so the left join acts as an inner one. Lines of void returns stay in, with Void
    // selected to tell them apart. A caller can append further conditions with AND.
    return QStringLiteral("SELECT TRJualD.*, TRJual.BuktiTRJual, TRJual.TglTRJual, TRJual.Void\n") +
           SalesMasterNamesSql() + ItemNamesSql() +
           QStringLiteral("FROM qoARTRJualD TRJualD\n"
                          "LEFT OUTER JOIN qoARTRJual TRJual ON (TRJualD.IdTRJual = TRJual.IdTRJual)\n") +
           SalesMasterJoinsSql(kAlias) + ItemJoinsSql(QStringLiteral("TRJualD")) +
           QStringLiteral("WHERE TRJual.Hapus = 0\n");
}

bool TDBTRJual::GetById(int IdTRJual, TTRJual& Record)
{
    return GetByIdWhere(IdTRJual, QString(), Record);
}

bool TDBTRJual::GetByIdWhere(int IdTRJual, const QString& Extra, TTRJual& Record)
{
    // Reads through the joined list with void rows, so a void return is found and a deleted one is
    // not. Extra narrows the search further; GetById passes it empty.
    return ReadListed(BuildListSql(false, true), idIs(IdTRJual), Extra, Record);
}

void TDBTRJual::SetupBrowse(TFormqoBrowse& B) const
{
    // Wrapping the list in a subquery makes computed columns such as Saldo and CaraBayarStr usable
    // in conditions, which a WHERE clause on the list itself would not allow. The alias TRJual
    // keeps the usual column prefix valid. Void returns are left out of the picker.
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TRJual");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTRJual", 100, 1},
                      {"Tanggal", "TglTRJual", 80, 9},
                      {"Sales", "NmMSales", 120, 1},
                      {"Customer", "NmMCust", 120, 1},
                      {"No. LPB", "BuktiTLPB", 100, 1},
                      {"No. Invoice", "BuktiTJual", 100, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Saldo", "Saldo", 80, 7},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTRJualD::TDBTRJualD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTRJualD"),
                  QStringLiteral("IdTRJualD"), QStringLiteral("IdTRJual"))
{
}

QString TDBTRJualD::BuildSelectSql()
{
    // The constant 0 marks lines read from the table as already stored. There is no WHERE clause,
    // so the caller has to restrict the statement to one return.
    return QStringLiteral("SELECT TRJualD.*, 0 as IsNew\n") + ItemNamesSql() +
           QStringLiteral("FROM qoARTRJualD TRJualD\n") + ItemJoinsSql(QStringLiteral("TRJualD"));
}

void TDBTRJualD::DefineFields(TqoMemDataSet& Lines)
{
    // IsNew exists in the select and the data set but is not a column to write, so LineColumns
    // leaves it out.
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("IdTRJualD"), TqoFieldKind::Integer, 0, true);
    // The field names here and below have to match the columns BuildSelectSql returns, and those
    // in LineColumns must be among them for a line to be written.
    for (const char* id : {"IdTRJual", "IdTLPBD", "IdTJualD", "IdMBrg", "Qty"})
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

QString TDBTRJualD::LineColumns() const
{
    // The order must be the order of the values LineValues returns. The line key and the link to
    // the header are missing on purpose: the constructor names them to TqoDocLines.
    return QStringLiteral("IdTLPBD, IdTJualD, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal, HPP, "
                          "HPPTotal");
}

QString TDBTRJualD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    // These four names repeat the start of LineColumns in the same order, and CostedLineValues
    // supplies the price, discount and cost values after them. A new integer column has to be
    // added in both places at the same position, or values would land in the wrong columns.
    return CostedLineValues(Lines, Row, {"IdTLPBD", "IdTJualD", "IdMBrg", "Qty"});
}
