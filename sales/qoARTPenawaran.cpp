/*
 * Builds the SQL behind the sales quotation: its lists, its line reports, its picker, and the
 * columns that its header and lines are stored with. The constants and helpers at the top are SQL
 * fragments tied to fixed aliases, TPenawaran for the header and TPenawaranD for a line, and the
 * builder methods join them into whole statements. The two line reports also show what orders and
 * delivery notes took of each line; that comes from temporary tables, filled through the table
 * object's connection just before the SQL text is handed out. Deleted quotations are left out of
 * the header lists and line reports, while void ones are dropped only for the picker.
 */
#include "sales/qoARTPenawaran.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARDocText.h"

namespace {

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Must stay above the constants below: within one source file they are initialised from top to
// bottom, and the join builders read this alias while that happens. Moved lower, it would be read
// before it is constructed.
const QString kAlias = QStringLiteral("TPenawaran");
const QString kMasterJoins = SalesMasterJoinsSql(kAlias);
const QString kMasterNames = SalesMasterNamesSql();
const QString kCurrencyJoin = CurrencyJoinSql(kAlias);
const QString kCurrencyNames = CurrencyNamesSql();
// Item joins hang on the line alias, not the header alias, so this fragment fits only a statement
// that has TPenawaranD in its FROM.
const QString kItemJoins = ItemJoinsSql(QStringLiteral("TPenawaranD"));
const QString kItemNames = ItemNamesSql();

// Starts with a comma because it is appended to a select list that already has a column. The
// status is a stored number turned into text here: 1 gives 'Diterima', and a number outside 0 to 3
// gives an empty text.
QString computedTexts()
{
    const QString a = QStringLiteral("TPenawaran");
    return QStringLiteral(", CONCAT(TPenawaran.MasaBerlaku, ' hari') as MasaBerlakuStr\n, ") +
           CaraBayarStrSql(a) + QStringLiteral(" as CaraBayarStr\n, ") +
           GaransiStrSql(a, QStringLiteral("TPenawaran.GaransiValue"), true) +
           QStringLiteral(" as GaransiStr\n"
                          ", (CASE TPenawaran.StatusPenawaran WHEN 0 THEN 'Baru' WHEN 1 THEN "
                          "'Diterima' WHEN 2 THEN 'Ditolak' WHEN 3 THEN 'Pending' ELSE '' END) "
                          "as StatusPenawaranStr\n");
}

// Per quotation line, the quantity the live documents of one kind (sales orders, or delivery
// notes made without an order) took of it; a document without lines gives one row of item 0.
TqoTempTable takenTemp(const char* Name, const char* Header, const char* Lines,
                       const char* Id, const char* Bukti, const char* Extra)
{
    // The result holds one row per quotation, quotation line and item, which keeps the later join
    // from multiplying report rows. If two live orders took 3 and 4 of the same line and item, the
    // row carries Qty 7 and the lower of the two document numbers. Deleted and void documents are
    // skipped, so voiding an order frees its quantity at the next build. Documents not drawn from
    // a quotation carry IdTPenawaran 0 and are skipped too.
    return {L(Name), QStringLiteral("IdTPenawaranD, IdTPenawaran, IdMBrg"),
            QStringLiteral("SELECT m.IdTPenawaran, Coalesce(d.IdTPenawaranD, 0) as "
                           "IdTPenawaranD, Min(m.") +
                L(Bukti) + QStringLiteral(") as ") + L(Bukti) +
                QStringLiteral(", Coalesce(d.IdMBrg, 0) as IdMBrg, Coalesce(Sum(d.Qty), 0) as "
                               "Qty\nFROM ") +
                L(Header) + QStringLiteral(" m LEFT OUTER JOIN ") + L(Lines) +
                QStringLiteral(" d ON (m.") + L(Id) + QStringLiteral(" = d.") + L(Id) +
                QStringLiteral(")\nWHERE m.Hapus = 0 AND m.Void = 0 AND m.IdTPenawaran <> 0") +
                L(Extra) +
                QStringLiteral("\nGROUP BY m.IdTPenawaran, Coalesce(d.IdTPenawaranD, 0), "
                               "Coalesce(d.IdMBrg, 0)")};
}

// Has to succeed before a statement containing kTakenJoins is run, and on the same connection,
// since temporary tables are visible only to the connection that made them. Delivery notes count
// only when they have no order: if an order takes 10 and a note then delivers those 10 from the
// order, the line shows 10 under orders and 0 under notes, not 20 in all.
bool buildTaken(TqoGlobal* Global)
{
    TqoQuery q(nullptr, Global->Connection);
    return BuildTempTables(
        q, {takenTemp("tempTPenawaran_TSO", "qoARTSO", "qoARTSOD", "IdTSO", "BuktiTSO", ""),
            takenTemp("tempTPenawaran_TSJ", "qoINTSJ", "qoINTSJD", "IdTSJ", "BuktiTSJ",
                      " AND m.IdTSO = 0")});
}

// All three keys must match, item included. A document line that points to this quotation line but
// holds a different item is therefore not counted as taken from it. These are outer joins, so a
// line nobody has drawn from still appears.
const QString kTakenJoins = QStringLiteral(
    "LEFT OUTER JOIN tempTPenawaran_TSO TSO ON (TPenawaranD.IdTPenawaranD = TSO.IdTPenawaranD "
    "AND TPenawaranD.IdTPenawaran = TSO.IdTPenawaran AND TPenawaranD.IdMBrg = TSO.IdMBrg)\n"
    "LEFT OUTER JOIN tempTPenawaran_TSJ TSJ ON (TPenawaranD.IdTPenawaranD = TSJ.IdTPenawaranD "
    "AND TPenawaranD.IdTPenawaran = TSJ.IdTPenawaran AND TPenawaranD.IdMBrg = TSJ.IdMBrg)\n");

// Needs the TSO and TSJ aliases of kTakenJoins in the same statement. A line without a match would
// give NULL, which is turned into 0 so that callers can calculate with it.
const QString kTakenQty =
    QStringLiteral(", Coalesce(TSO.Qty, 0) as QtySO, Coalesce(TSJ.Qty, 0) as QtySJ\n");

// The numbers of the live documents of one kind drawn from the quotation, each once, in
// order, at most 500 characters.
QString linkedNumbers(const char* Header, const char* Bukti, const char* Extra)
{
    // A subquery tied to the outer TPenawaran row, not a join, so a quotation with three orders
    // stays one row in the list. GROUP_CONCAT gives NULL when nothing matches, and the outer
    // Coalesce makes that an empty text. The result column takes the name of the number column
    // passed in.
    return QStringLiteral(", Coalesce((SELECT cast(GROUP_CONCAT(DISTINCT m.") + L(Bukti) +
           QStringLiteral(" ORDER BY m.") + L(Bukti) +
           QStringLiteral(" SEPARATOR ', ') as char(500))\n  FROM ") + L(Header) +
           QStringLiteral(" m WHERE m.IdTPenawaran = TPenawaran.IdTPenawaran AND m.Hapus = 0 "
                          "AND m.Void = 0 AND m.IdTPenawaran <> 0") +
           L(Extra) + QStringLiteral("), '') as ") + L(Bukti) + u'\n';
}

}  // namespace

// ---- header ------------------------------------------------------------------------------

TDBTPenawaran::TDBTPenawaran(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoARTPenawaran", .Alias = "TPenawaran",
                     .IdField = "IdTPenawaran", .KodeField = "BuktiTPenawaran",
                     .Noun = "surat penawaran harga", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"", "TglTPenawaran", "Surat penawaran harga %1 sudah diposting.",
                     TqoNumbering::Yearly},
                    &TTPenawaran::IdTPenawaran, &TTPenawaran::BuktiTPenawaran)
{
}

QList<TqoColumn<TTPenawaran>> TDBTPenawaran::Columns() const
{
    using R = TTPenawaran;
    // The status is listed here as its stored number; the readable text exists only in the SELECT
    // statements.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTPenawaran"), &R::BuktiTPenawaran),
                               Day(QStringLiteral("TglTPenawaran"), &R::TglTPenawaran),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales),
                               Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager),
                               Col(QStringLiteral("IdMCust"), &R::IdMCust),
                               Col(QStringLiteral("Attn"), &R::Attn),
                               Col(QStringLiteral("NoPermintaanPenawaran"),
                                   &R::NoPermintaanPenawaran),
                               Col(QStringLiteral("MasaBerlaku"), &R::MasaBerlaku),
                               Col(QStringLiteral("CaraBayar"), &R::CaraBayar),
                               Col(QStringLiteral("CaraBayarDPP"), &R::CaraBayarDPP),
                               Col(QStringLiteral("CaraBayarTempo"), &R::CaraBayarTempo),
                               Col(QStringLiteral("CaraBayarKeterangan"),
                                   &R::CaraBayarKeterangan),
                               Col(QStringLiteral("TempatPenyerahan"), &R::TempatPenyerahan),
                               Col(QStringLiteral("GaransiValue"), &R::GaransiValue),
                               Col(QStringLiteral("GaransiJangkaWaktu"), &R::GaransiJangkaWaktu),
} +
           AmountColumns() +
           // The entry window sets the status while the quotation is open; the lost-update
           // check guards it like the rest.
           QList<TqoColumn<R>>{Col(QStringLiteral("StatusPenawaran"), &R::StatusPenawaran)} +
           DocTailColumns();
}

// Writes this one column of this one quotation directly, without going through a full save of the
// record. The number is stored as passed, and the lists have texts for 0 to 3 only.
bool TDBTPenawaran::SetStatusPenawaran(int IdTPenawaran, int Status)
{
    return UpdateSet(Info.Table, QStringLiteral("StatusPenawaran = ") + SqlInt(Status),
                     KeyWhere(IdTPenawaran));
}

QList<TqoInUse> TDBTPenawaran::InUse() const
{
    // The pieces are joined with + and not with arg(), so %1 and %2 stay in the text as
    // placeholders to be filled in later. The four kinds here are more than the two that reduce a
    // line's quantities: a purchase order or an invoice also marks the quotation as used, yet adds
    // nothing to QtySO or QtySJ.
    const QString used = QStringLiteral(" %1 sudah pernah digunakan pada transaksi ");
    return {Referrer(QStringLiteral("qoINTSJ"), QStringLiteral("BuktiTSJ"),
                     QStringLiteral("Surat penawaran harga") + used +
                         QStringLiteral("Surat Jalan %2.")),
            Referrer(QStringLiteral("qoAPTPO"), QStringLiteral("BuktiTPO"),
                     QStringLiteral("Surat Penawaran Harga") + used +
                         QStringLiteral("PO Out %2.")),
            Referrer(QStringLiteral("qoARTSO"), QStringLiteral("BuktiTSO"),
                     QStringLiteral("Surat Penawaran Harga") + used +
                         QStringLiteral("PO In %2.")),
            Referrer(QStringLiteral("qoARTJual"), QStringLiteral("BuktiTJual"),
                     QStringLiteral("Surat Penawaran Harga") + used +
                         QStringLiteral("Invoice %2."))};
}

// ---- the list, the detail, the picker ------------------------------------------------------

QString TDBTPenawaran::BuildListSql(bool ExcludeVoid, bool Joined, int IdTPenawaran) const
{
    // IdTPenawaran -1 means every quotation; any other value, 0 included, becomes a filter on that
    // id.
    QString sql = QStringLiteral("SELECT TPenawaran.*\n");
    // The extra columns read from the joined tables, so this test and the one after FROM must
    // agree; adding the names without the joins would make the statement fail.
    if (Joined)
        sql += kMasterNames + kCurrencyNames + computedTexts();
    sql += QStringLiteral("FROM qoARTPenawaran TPenawaran\n");
    if (Joined)
        sql += kMasterJoins + kCurrencyJoin;
    // This condition is unconditional, which lets the optional ones below simply start with AND.
    sql += QStringLiteral("WHERE TPenawaran.Hapus = 0\n");
    if (ExcludeVoid)
        sql += QStringLiteral("  AND TPenawaran.Void = 0\n");
    if (IdTPenawaran != -1)
        sql += QStringLiteral("  AND TPenawaran.IdTPenawaran = ") + SqlInt(IdTPenawaran) + u'\n';
    return sql;
}

QString TDBTPenawaran::SelectSql() const
{
    // Void quotations stay in the list here, unlike in the picker.
    return BuildListSql(false, true, -1);
}

QString TDBTPenawaran::BuildLinkedListSql() const
{
    // The same rows as the ordinary list, plus one text column each with the numbers of the
    // orders, purchase orders and delivery notes drawn from the quotation. Notes made from an
    // order are left out, as in the taken quantities, because the order already stands for them.
    return QStringLiteral("SELECT TPenawaran.*\n") + kMasterNames + kCurrencyNames +
           computedTexts() + linkedNumbers("qoARTSO", "BuktiTSO", "") +
           linkedNumbers("qoAPTPO", "BuktiTPO", "") +
           linkedNumbers("qoINTSJ", "BuktiTSJ", " AND m.IdTSO = 0") +
           QStringLiteral("FROM qoARTPenawaran TPenawaran\n") + kMasterJoins + kCurrencyJoin +
           QStringLiteral("WHERE TPenawaran.Hapus = 0\n");
}

bool TDBTPenawaran::BuildDetailSql(QString& SQL) const
{
    // Cleared first, so a failed build of the temporary tables returns false with an empty
    // statement and not an old one.
    SQL.clear();
    if (!buildTaken(Global))
        return false;
    // The header is joined before kMasterJoins, since those joins refer to TPenawaran. Being an
    // inner join, it also drops lines without a header. Void quotations are kept, and the Void
    // column lets the reader tell them apart.
    SQL = QStringLiteral("SELECT TPenawaranD.*") + kTakenQty +
          QStringLiteral(", TPenawaran.BuktiTPenawaran, TPenawaran.TglTPenawaran, "
                         "TPenawaran.Attn, TPenawaran.Void\n") +
          kMasterNames + kItemNames +
          QStringLiteral("FROM qoARTPenawaranD TPenawaranD\n"
                         "INNER JOIN qoARTPenawaran TPenawaran ON (TPenawaranD.IdTPenawaran = "
                         "TPenawaran.IdTPenawaran)\n") +
          kTakenJoins + kMasterJoins + kItemJoins +
          QStringLiteral("WHERE TPenawaran.Hapus = 0\n");
    return true;
}

bool TDBTPenawaran::BuildLineListSql(QString& SQL) const
{
    // Follows the same contract as BuildDetailSql: empty text and false when the taken quantities
    // could not be built.
    SQL.clear();
    if (!buildTaken(Global))
        return false;
    // Columns are named one by one because header and line share some names: the header's remark
    // comes out as KeteranganMaster, leaving Keterangan to the line. The brand and category joins
    // at the end depend on MBrg, so they must come after kItemJoins.
    SQL = QStringLiteral(
              "SELECT TPenawaran.IdTPenawaran, TPenawaran.BuktiTPenawaran, "
              "TPenawaran.TglTPenawaran, TPenawaran.Attn\n"
              ", TPenawaran.IdMSales, TPenawaran.IdMSalesManager, TPenawaran.IdMCust, "
              "TPenawaran.IdMCurrency\n") +
          kMasterNames + kCurrencyNames +
          QStringLiteral(", TPenawaran.MasaBerlaku, CONCAT(TPenawaran.MasaBerlaku, ' hari') as "
                         "MasaBerlakuStr\n"
                         ", TPenawaran.CaraBayar, TPenawaran.GaransiJangkaWaktu, "
                         "TPenawaran.StatusPenawaran\n"
                         ", TPenawaran.Keterangan as KeteranganMaster, TPenawaran.Void\n, ") +
          CaraBayarStrSql(QStringLiteral("TPenawaran")) + QStringLiteral(" as CaraBayarStr\n, ") +
          GaransiStrSql(QStringLiteral("TPenawaran"), QStringLiteral("TPenawaran.GaransiValue"), true) +
          QStringLiteral(
              " as GaransiStr\n"
              ", (CASE TPenawaran.StatusPenawaran WHEN 0 THEN 'Baru' WHEN 1 THEN 'Diterima' "
              "WHEN 2 THEN 'Ditolak' WHEN 3 THEN 'Pending' ELSE '' END) as StatusPenawaranStr\n"
              ", TPenawaranD.IdTPenawaranD, TPenawaranD.Qty, TPenawaranD.HrgStn, "
              "TPenawaranD.DiscP, TPenawaranD.DiscV, TPenawaranD.SubTotal, "
              "TPenawaranD.DeliveryTime, TPenawaranD.Keterangan\n"
              ", MBrg.IdMBrg, MBrg.KdMBrg, MBrg.NmMBrg, MBrg.TipeBrg, MBrg.MinStock, "
              "MBrg.MaxStock, MBrg.HasStock\n"
              ", MStn.IdMStn, MStn.KdMStn, MStn.NmMStn\n"
              ", MMerk.IdMMerk, MMerk.KdMMerk, MMerk.NmMMerk\n"
              ", MKategoriBrg.IdMKategoriBrg, MKategoriBrg.KdMKategoriBrg, "
              "MKategoriBrg.NmMKategoriBrg\n") +
          kTakenQty +
          QStringLiteral("FROM qoARTPenawaranD TPenawaranD\n"
                         "INNER JOIN qoARTPenawaran TPenawaran ON (TPenawaranD.IdTPenawaran = "
                         "TPenawaran.IdTPenawaran)\n") +
          kTakenJoins + kMasterJoins + kCurrencyJoin + kItemJoins +
          QStringLiteral("LEFT OUTER JOIN qoINMMerk MMerk ON (MBrg.IdMMerk = MMerk.IdMMerk)\n"
                         "LEFT OUTER JOIN qoINMKategoriBrg MKategoriBrg ON (MBrg.IdMKategoriBrg "
                         "= MKategoriBrg.IdMKategoriBrg)\n"
                         "WHERE TPenawaran.Hapus = 0\n");
    return true;
}

void TDBTPenawaran::SetupBrowse(TFormqoBrowse& B) const
{
    // The whole list is wrapped as a derived table under the alias TPenawaran, so computed and
    // joined columns such as StatusPenawaranStr or NmMCust can be used in conditions like stored
    // ones. Void quotations cannot be picked, but the status is not filtered: a 'Ditolak'
    // quotation is still offered.
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true, -1) +
                 QStringLiteral(" ) TPenawaran");
    // Filtered and ordered by "No. Bukti": the picker counts visible columns only.
    SetPickerColumns(B,
                     {{"Status", "StatusPenawaranStr", 80, 1},
                      {"No. Bukti", "BuktiTPenawaran", 100, 1},
                      {"Tanggal", "TglTPenawaran", 80, 9},
                      {"Sales", "NmMSales", 120, 1},
                      {"Customer", "NmMCust", 120, 1},
                      {"No. Permintaan", "NoPermintaanPenawaran", 100, 1},
                      {"Netto", "Netto", 80, 7},
                      {"Masa Berlaku", "MasaBerlakuStr", 80, 1},
                      {"Cara Bayar", "CaraBayarStr", 120, 1},
                      {"Tempat Penyerahan", "TempatPenyerahan", 120, 1},
                      {"Garansi", "GaransiStr", 100, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     1);
}

// ---- lines -------------------------------------------------------------------------------

TDBTPenawaranD::TDBTPenawaranD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoARTPenawaranD"),
                  QStringLiteral("IdTPenawaranD"), QStringLiteral("IdTPenawaran"))
{
}

QString TDBTPenawaranD::BuildSelectSql()
{
    // Rows read from the database carry IsNew 0. The text ends after the joins without a WHERE, so
    // as it stands it covers the lines of all quotations and needs a condition added to pick one.
    return QStringLiteral("SELECT TPenawaranD.*, 0 as IsNew\n") + kItemNames +
           QStringLiteral("FROM qoARTPenawaranD TPenawaranD\n") + kItemJoins;
}

void TDBTPenawaranD::DefineFields(TqoMemDataSet& Lines)
{
    // The field names must match the columns BuildSelectSql returns, including IsNew and the item
    // texts that come from the joins.
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("IdTPenawaranD"), TqoFieldKind::Integer, 0, true);
    // Quantities are whole numbers here, and LineValues writes them as integers too.
    for (const char* id : {"IdTPenawaran", "IdMBrg", "Qty"})
        Lines.AddField(L(id), TqoFieldKind::Integer);
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
        Lines.AddField(L(money), TqoFieldKind::Currency);
    Lines.AddField(QStringLiteral("DeliveryTime"), TqoFieldKind::String, 100);
    Lines.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    for (const char* text : {"KdMBrg", "KdMStn"})
        Lines.AddField(L(text), TqoFieldKind::String, 100);
    // These texts and the stock figures below come from the item joins and are for display;
    // LineColumns does not write them back.
    for (const char* text : {"NmMBrg", "TipeBrg", "NmMStn"})
        Lines.AddField(L(text), TqoFieldKind::String, 255);
    for (const char* number : {"MinStock", "MaxStock", "HasStock"})
        Lines.AddField(L(number), TqoFieldKind::Integer);
}

QString TDBTPenawaranD::LineColumns() const
{
    // Must list the same eight columns in the same order as LineValues, because the two are
    // matched by position only. The line's own id and the quotation's id are in neither list.
    return QStringLiteral("IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal, DeliveryTime, Keterangan");
}

QString TDBTPenawaranD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    // Collects one row's values as SQL text in the order of LineColumns. A line with item 12,
    // quantity 3 and price 1500.5 starts as 12, 3, 1500.50. A new stored column has to be added in
    // both methods at the same position, otherwise values land in the wrong columns or the
    // statement fails.
    QStringList v;
    for (const char* id : {"IdMBrg", "Qty"})
        v << IntAt(Lines, Row, L(id));
    // The amounts are written with two decimals.
    for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
        v << CurrAt(Lines, Row, L(money));
    // The two texts come last, as in LineColumns.
    v << StrAt(Lines, Row, QStringLiteral("DeliveryTime"))
      << StrAt(Lines, Row, QStringLiteral("Keterangan"));
    return v.join(QStringLiteral(", "));
}
