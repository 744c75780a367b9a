/*
 * Stores delivery notes and their lines, moves stock for them, and works out on demand how much of
 * each line later documents have taken. The table kLaterDocs drives that calculation: its rows
 * give the temporary tables, the joins and the document-number columns their names. The list,
 * detail and saldo builders first make the temporary tables and then return a statement that reads
 * them, so building and opening belong together on one connection. BuildOpenSql puts the same
 * selects inline instead. Both ways share laterConditions, so a document being edited does not
 * count its own quantities against itself.
 */
#include "inventory/qoINTSJ.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "inventory/qoINLKartuStock.h"
#include "inventory/qoINLPosStock.h"
#include "platform/data/qoMemDataSet.h"

namespace {

// A kind of document drawn from a delivery note: its calling code, the alias its temporary
// tables and joins take, its header and line tables, key, number and date.
struct TLaterDoc {
    // Compared with the caller's Code in laterConditions; a Code that matches no row leaves no
    // document out.
    const char* Code;
    // Doubles as the join alias, and the statements below spell out TLPB.Qty, TJual.Qty and
    // TRBeli.Qty, so a change here must be made there too.
    const char* Alias;
    const char* Header;
    const char* Lines;
    const char* Id;
    const char* Bukti;
    const char* Tgl;
};

// A further row would bring its own temporary table, join and number column, but the quantity
// formulas in BuildListSql, BuildDetailSql and saldoQty and the rules in InUse name the three
// kinds by hand and need the same addition.
const TLaterDoc kLaterDocs[] = {
    {"IPB", "TLPB", "qoINTLPB", "qoINTLPBD", "IdTLPB", "BuktiTLPB", "TglTLPB"},
    {"RJL", "TJual", "qoARTJual", "qoARTJualD", "IdTJual", "BuktiTJual", "TglTJual"},
    {"PRB", "TRBeli", "qoAPTRBeli", "qoAPTRBeliD", "IdTRBeli", "BuktiTRBeli", "TglTRBeli"},
};

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The conditions a temporary table adds for Doc: the calling document left out of its own
// kind, and with a date, only documents dated on or before that day.
QString laterConditions(const TLaterDoc& Doc, const QString& Code, int IdCalling,
                        const QDate& AsOf)
{
    // With Code "RJL" and IdCalling 7, the TJual select gets "AND m.IdTJual <> 7" while the other
    // two kinds get nothing, so their documents still count in full.
    QString c;
    if (Code == L(Doc.Code))
        c += QStringLiteral("AND m.") + L(Doc.Id) + QStringLiteral(" <> ") + SqlInt(IdCalling) +
             u'\n';
    // An invalid date means no limit; asOfDay turns "all dates" into exactly that.
    if (AsOf.isValid())
        c += QStringLiteral("AND ") + SqlUpToDay(QStringLiteral("m.") + L(Doc.Tgl), AsOf) + u'\n';
    // Each fragment starts with AND, so the text can only follow a WHERE that already has a
    // condition.
    return c;
}

// The key of every temporary table: how the statements join them to the note lines.
const QString kTempKey = QStringLiteral("IdTSJD, IdTSJ, IdMBrg");

// <Prefix><alias> ("tempTSJ_TJual", "tempTSJD_Saldo_TJual"): per note line, the quantity
// the live documents of one kind took of it (of the note IdTSJ's lines only when given).
TqoTempTable laterTemp(const QString& Prefix, const TLaterDoc& Doc, const QString& Code,
                       int IdCalling, const QDate& AsOf, int IdTSJ = 0)
{
    // The grouping leaves at most one row per note, line and item. The joins depend on it: two
    // invoices of 2 and 3 pieces for one line must arrive as a single row of 5, or the line would
    // appear twice and its quantity be summed twice. Documents with IdTSJ 0 were not drawn from a
    // note and are skipped.
    return {Prefix + L(Doc.Alias), kTempKey,
            QStringLiteral("SELECT m.IdTSJ, d.IdTSJD, d.IdMBrg, sum(d.Qty) as Qty\nFROM ") +
                L(Doc.Lines) + QStringLiteral(" d LEFT OUTER JOIN ") + L(Doc.Header) +
                QStringLiteral(" m ON (d.") + L(Doc.Id) + QStringLiteral(" = m.") + L(Doc.Id) +
                QStringLiteral(")\nWHERE m.Hapus = 0 AND m.Void = 0 AND m.IdTSJ <> 0\n") +
                laterConditions(Doc, Code, IdCalling, AsOf) +
                (IdTSJ ? QStringLiteral("AND m.IdTSJ = ") + SqlInt(IdTSJ) + u'\n' : QString()) +
                QStringLiteral("GROUP BY m.IdTSJ, d.IdTSJD, d.IdMBrg")};
}

QList<TqoTempTable> laterTemps(const QString& Prefix, const QString& Code, int IdCalling,
                               const QDate& AsOf)
{
    // The same prefix must be handed to laterJoins afterwards, as the table names are put together
    // again there.
    QList<TqoTempTable> temps;
    for (const TLaterDoc& doc : kLaterDocs)
        temps << laterTemp(Prefix, doc, Code, IdCalling, AsOf);
    return temps;
}

// The numbers of the documents of one kind that took from the note's lines, each once, in
// order: the same whatever row of the note's group the server would read.
QString laterNumbers(const TLaterDoc& Doc, const QString& Code, int IdCalling,
                     const QDate& AsOf)
{
    // The subquery refers to TSJ of the surrounding statement, which must therefore use that
    // alias. The join to x demands that the document's line points at a line of this very note
    // with the same item; a document that names the note only in its header is not listed. Without
    // a match the column is an empty text, not NULL.
    const QString b = L(Doc.Bukti), id = L(Doc.Id);
    return QStringLiteral(", Coalesce((SELECT GROUP_CONCAT(DISTINCT m.") + b +
           QStringLiteral(" ORDER BY m.") + b + QStringLiteral(" SEPARATOR ', ')\n  FROM ") +
           L(Doc.Header) + QStringLiteral(" m INNER JOIN ") + L(Doc.Lines) +
           QStringLiteral(" d ON (m.") + id + QStringLiteral(" = d.") + id +
           QStringLiteral(")\n  INNER JOIN qoINTSJD x ON (d.IdTSJD = x.IdTSJD AND d.IdMBrg = "
                          "x.IdMBrg AND x.IdTSJ = m.IdTSJ)\n  WHERE m.IdTSJ = TSJ.IdTSJ AND "
                          "m.Hapus = 0 AND m.Void = 0\n") +
           laterConditions(Doc, Code, IdCalling, AsOf) + QStringLiteral("), '') as ") + b + u'\n';
}

// The joins of the three temporary tables of Prefix to the note lines TSJD of the notes TSJ;
// with IdTSJ, of the three selects of that note's lines in their place.
QString laterJoins(const QString& Prefix, const QString& Code = QString(), int IdCalling = 0, int IdTSJ = 0)
{
    QString s;
    for (const TLaterDoc& doc : kLaterDocs) {
        const QString a = L(doc.Alias);
        // A nonzero IdTSJ switches to the inline selects, and Prefix is then ignored; Code and
        // IdCalling matter only in that case, since a temporary table was already filtered when it
        // was built.
        const QString source = IdTSJ ? u'(' + laterTemp(QString(), doc, Code, IdCalling, QDate(), IdTSJ).Select + u')'
                                     : Prefix + a;
        // The outer join keeps note lines from which nothing was taken. Their Qty is NULL, hence
        // the Coalesce around it wherever it is used. All three keys have to agree, so a quantity
        // recorded under a different item does not reduce the line.
        s += QStringLiteral("LEFT OUTER JOIN ") + source + u' ' + a +
             QStringLiteral(" ON (TSJD.IdTSJD = ") + a + QStringLiteral(".IdTSJD AND TSJ.IdTSJ = ") +
             a + QStringLiteral(".IdTSJ AND TSJD.IdMBrg = ") + a + QStringLiteral(".IdMBrg)\n");
    }
    return s;
}

// The salesman, sales manager, customer and supplier of the notes TSJ.
const QString kMasterJoins = QStringLiteral(
    "LEFT OUTER JOIN qoARMSales MSales ON (TSJ.IdMSales = MSales.IdMSales)\n"
    "LEFT OUTER JOIN qoARMSales MSalesManager ON (TSJ.IdMSalesManager = MSalesManager.IdMSales)\n"
    "LEFT OUTER JOIN qoARMCust MCust ON (TSJ.IdMCust = MCust.IdMCust)\n"
    "LEFT OUTER JOIN qoAPMSup MSup ON (TSJ.IdMSup = MSup.IdMSup)\n");

// The sales table is joined twice, so the manager's columns are renamed to keep them apart from
// the salesman's.
const QString kMasterNames = QStringLiteral(
    ", Coalesce(MSales.KdMSales, '') as KdMSales, Coalesce(MSales.NmMSales, '') as NmMSales\n"
    ", Coalesce(MSalesManager.KdMSales, '') as KdMSalesManager"
    ", Coalesce(MSalesManager.NmMSales, '') as NmMSalesManager\n"
    ", Coalesce(MCust.KdMCust, '') as KdMCust, Coalesce(MCust.NmMCust, '') as NmMCust\n"
    ", Coalesce(MSup.KdMSup, '') as KdMSup, Coalesce(MSup.NmMSup, '') as NmMSup\n");

// The unit is reached through the item, so the item join has to come first.
const QString kItemJoins =
    QStringLiteral("LEFT OUTER JOIN qoINMBrg MBrg ON (TSJD.IdMBrg = MBrg.IdMBrg)\n"
                   "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n");

const QString kItemNames = QStringLiteral(
    ", MBrg.KdMBrg, MBrg.NmMBrg, MBrg.TipeBrg, MBrg.HasStock, MStn.KdMStn, MStn.NmMStn\n");

// "Coalesce(<Alias>.<Bukti>, STR_TO_DATE(...))"-style number and date of a source document.
QString sourceColumns(const char* Alias, const char* Doc)
{
    // A note without such a source document yields an empty number and 1 January 2000 rather than
    // NULL. For "TSO" the resulting columns are BuktiTSO and TglTSO.
    const QString a = L(Alias), d = L(Doc);
    return QStringLiteral(", Coalesce(") + a + QStringLiteral(".Bukti") + d +
           QStringLiteral(", '') as Bukti") + d + QStringLiteral(", Coalesce(") + a +
           QStringLiteral(".Tgl") + d +
           QStringLiteral(", STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as Tgl") + d + u'\n';
}

// Builds the tables on the connection; the error of a failed build has been shown.
bool build(TqoGlobal* Global, const QList<TqoTempTable>& Tables)
{
    // The tables belong to the connection, not to this query object, and so remain after it is
    // destroyed.
    TqoQuery q(nullptr, Global->Connection);
    return BuildTempTables(q, Tables);
}

QDate asOfDay(bool AllDates, const QDate& AsOf)
{
    // AllDates wins over a given AsOf. An invalid AsOf is replaced by today because
    // laterConditions would otherwise read it as no limit at all.
    return AllDates ? QDate() : (AsOf.isValid() ? AsOf : QDate::currentDate());
}

}  // namespace

// Card rows are written and deleted under this code together with the note's id, so posting and
// unposting must both use it.
const QString TDBTSJ::JenisTrans = QStringLiteral("ISJ");

// ---- header ------------------------------------------------------------------------------

TDBTSJ::TDBTSJ(QObject* Owner, TqoGlobal* Global)
    : TqoDocTableOf(Owner, Global,
                    {.Table = "qoINTSJ", .Alias = "TSJ", .IdField = "IdTSJ",
                     .KodeField = "BuktiTSJ", .Noun = "surat jalan", .KodeCaption = "No. Bukti",
                     .HasAktif = false, .HasVoid = true},
                    {"SJ/", "TglTSJ", "Surat jalan %1 sudah diposting.", TqoNumbering::RomanMonthly}, &TTSJ::IdTSJ,
                    &TTSJ::BuktiTSJ)
{
}

QList<TqoColumn<TTSJ>> TDBTSJ::Columns() const
{
    using R = TTSJ;
    // StatusTSJ is wrapped in Kept because Tutup and Buka write it on their own; saving an edited
    // record must not undo a closing.
    return QList<TqoColumn<R>>{Col(QStringLiteral("BuktiTSJ"), &R::BuktiTSJ),
                               Col(QStringLiteral("TglTSJ"), &R::TglTSJ),
                               Col(QStringLiteral("JenisTSJ"), &R::JenisTSJ),
                               Kept(Col(QStringLiteral("StatusTSJ"), &R::StatusTSJ)),
                               Col(QStringLiteral("IdTSO"), &R::IdTSO),
                               Col(QStringLiteral("IdTPenawaran"), &R::IdTPenawaran),
                               Col(QStringLiteral("IdMSales"), &R::IdMSales),
                               Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager),
                               Col(QStringLiteral("IdMCust"), &R::IdMCust),
                               Col(QStringLiteral("IdTBeli"), &R::IdTBeli),
                               Col(QStringLiteral("IdMSup"), &R::IdMSup)} +
           DocTailColumns();
}

bool TDBTSJ::Tutup(int IdTSJ, int IdMUser)
{
    // Closing touches neither stock nor lines. It takes the note out of lists built with OnlyOpen,
    // the picker's among them.
    return SetStamped(IdTSJ, IdMUser, QStringLiteral("StatusTSJ = 1"));
}

bool TDBTSJ::Buka(int IdTSJ, int IdMUser)
{
    // Puts the note back among those OnlyOpen lets through.
    return SetStamped(IdTSJ, IdMUser, QStringLiteral("StatusTSJ = 0"));
}

QList<TqoInUse> TDBTSJ::InUse() const
{
    // Only the kind of transaction is inserted here; %1 and %2 stay in the text as placeholders to
    // be filled later.
    auto rule = [&](const char* Bukti, const char* Table, const char* What) {
        return Referrer(L(Table), L(Bukti),
                        QStringLiteral("Surat jalan %1 sudah pernah digunakan pada transaksi ") +
                            L(What) + QStringLiteral(" %2."));
    };
    return {rule("BuktiTLPB", "qoINTLPB", "penerimaan barang"),
            rule("BuktiTJual", "qoARTJual", "invoice"),
            rule("BuktiTRBeli", "qoAPTRBeli", "retur pembelian")};
}

bool TDBTSJ::positions(int IdTSJ, const QString& QtyExpression)
{
    // Grouping gives one change per item: lines of 3 and 4 pieces of the same item become a single
    // -7 when posting and 7 when unposting. The caller chooses the sign, and its expression must
    // be an aggregate because of the GROUP BY.
    return TDBLPosStock(this, Global)
        .UpdateRows(QStringLiteral("select IdMBrg, ") + QtyExpression +
                        QStringLiteral(" as Qty from qoINTSJD where ") + idIs(IdTSJ) +
                        QStringLiteral(" group by IdMBrg"),
                    JenisTrans);
}

bool TDBTSJ::PostStock(const TTSJ& R)
{
    // The positions come first, and a failure there or in reading the lines returns before any
    // card row is written.
    if (!positions(R.IdTSJ, QStringLiteral("-1 * sum(Qty)")) ||
        !OpenSQL(QStringLiteral("select *, -1 * Qty as QtyTotal from qoINTSJD where ") +
                 idIs(R.IdTSJ)))
        return false;
    // A separate object does the inserts, since this one still holds the open result being walked
    // through.
    TDBLKartuStock card(this, Global);
    bool ok = true;
    // A failed insert ends the loop and makes the result false; positions and card rows written
    // before it are not undone here. A note without lines passes through and gives true.
    for (; ok && !Eof(); Next()) {
        TLKartuStock row;
        // QtyTotal is already negative, so a line of 5 pieces enters the card as -5. The money
        // arguments are left at their defaults: the note passes no amounts to the card.
        row.SetData(FieldByName(QStringLiteral("IdMBrg")).AsInteger(), JenisTrans, R.IdTSJ,
                    FieldByName(QStringLiteral("IdTSJD")).AsInteger(), 0, R.BuktiTSJ, R.TglTSJ,
                    R.TglUpdate, FieldByName(QStringLiteral("QtyTotal")).AsInteger(), Currency(),
                    Currency(), Currency(), Currency(), Currency(), Currency(), Currency(),
                    Currency(), Currency(), Currency(), Currency());
        ok = card.InsertRow(row);
    }
    // Reached after a failed insert as well, so the result does not stay open.
    Close();
    return ok;
}

bool TDBTSJ::UnpostStock(const TTSJ& R)
{
    // The quantity given back is summed from the lines as stored now, so this has to run before
    // they are changed: a line posted with 5 and then saved as 8 would return 8. The card rows are
    // deleted only when the positions were updated.
    return positions(R.IdTSJ, QStringLiteral("sum(Qty)")) &&
           TDBLKartuStock(this, Global).Delete(JenisTrans, R.IdTSJ);
}

// ---- the list, the detail, the picker ------------------------------------------------------

bool TDBTSJ::BuildListSql(bool ExcludeVoid, bool OnlyOpen, bool AllDates, const QDate& AsOf,
                          const QString& Code, int IdCalling, int IdTSJ, QString& SQL) const
{
    // Emptied first, so that a failed build cannot leave an earlier statement with the caller.
    SQL.clear();
    const QDate day = asOfDay(AllDates, AsOf);
    if (!build(Global, laterTemps(QStringLiteral("tempTSJ_"), Code, IdCalling, day)))
        return false;

    // The fragments start with AND because they are appended to the fixed condition TSJ.Hapus = 0.
    QString notes;
    if (ExcludeVoid)
        notes += QStringLiteral("   AND TSJ.Void = 0\n");
    if (OnlyOpen)
        notes += QStringLiteral("   AND TSJ.StatusTSJ = 0\n");
    // Only -1 means all notes; 0 would be taken as an id.
    if (IdTSJ != -1)
        notes += QStringLiteral("   AND TSJ.IdTSJ = ") + SqlInt(IdTSJ) + u'\n';

    // These use the same Code, IdCalling and day as the temporary tables, so the numbers shown and
    // the quantities behind IsTerealisasi speak of the same documents.
    QString numbers;
    for (const TLaterDoc& doc : kLaterDocs)
        numbers += laterNumbers(doc, Code, IdCalling, day);
    // Lines of 10 and 5 with 12 and 3 taken leave 0 + 2 = 2, so the note is not realised, although
    // the plain totals of 15 and 15 would cancel out. A note without lines sums to 0 and counts as
    // realised. The final GROUP BY folds the joined lines back into one row per note.
    SQL = QStringLiteral(
              "SELECT TSJ.*\n"
              ", IF(TSJ.JenisTSJ = 0, 'Penjualan', IF(TSJ.JenisTSJ = 1, 'Retur Beli', "
              "IF(TSJ.JenisTSJ = 2, 'Peminjaman', IF(TSJ.JenisTSJ = 3, 'Kirim Contoh', '')))) "
              "as JenisTSJStr\n"
              ", IF(TSJ.StatusTSJ = 1, 1, 0) as IsTutup\n"
              // Realised when no line is open: a line taken beyond its quantity does not
              // make up for another still open.
              ", IF(SUM(GREATEST(Coalesce(TSJD.Qty, 0) - Coalesce(TLPB.Qty, 0) - "
              "Coalesce(TJual.Qty, 0) - Coalesce(TRBeli.Qty, 0), 0)) = 0, 1, 0) as "
              "IsTerealisasi\n") +
          sourceColumns("TSO", "TSO") + sourceColumns("TPenawaran", "TPenawaran") + kMasterNames +
          sourceColumns("TBeli", "TBeli") + numbers +
          QStringLiteral("FROM qoINTSJ TSJ\n"
                         "LEFT OUTER JOIN qoINTSJD TSJD ON (TSJ.IdTSJ = TSJD.IdTSJ)\n") +
          laterJoins(QStringLiteral("tempTSJ_")) +
          QStringLiteral(
              "LEFT OUTER JOIN qoARTSO TSO ON (TSJ.IdTSO = TSO.IdTSO)\n"
              "LEFT OUTER JOIN qoARTPenawaran TPenawaran ON (TSJ.IdTPenawaran = "
              "TPenawaran.IdTPenawaran)\n") +
          kMasterJoins +
          QStringLiteral("LEFT OUTER JOIN qoAPTBeli TBeli ON (TSJ.IdTBeli = TBeli.IdTBeli)\n"
                         "WHERE TSJ.Hapus = 0\n") +
          notes + QStringLiteral(" GROUP BY TSJ.IdTSJ ");
    return true;
}

bool TDBTSJ::BuildDetailSql(bool AllDates, const QDate& AsOf, QString& SQL) const
{
    SQL.clear();
    // The empty Code and id 0 leave no document out. The table names are those BuildListSql uses,
    // so a list statement built earlier but not yet opened would read the tables made here.
    if (!build(Global, laterTemps(QStringLiteral("tempTSJ_"), QString(), 0,
                                  asOfDay(AllDates, AsOf))))
        return false;
    // The taken quantities are shown as they are, not limited to the line's own Qty. The text ends
    // inside its WHERE, so further conditions can be added with AND.
    SQL = QStringLiteral("SELECT TSJD.*, TSJ.BuktiTSJ, TSJ.TglTSJ, TSJ.Void\n"
                         ", Coalesce(TJual.Qty, 0) as QtyJual, Coalesce(TRBeli.Qty, 0) as "
                         "QtyRBeli, Coalesce(TLPB.Qty, 0) as QtyLPB\n") +
          kMasterNames +
          QStringLiteral(", MBrg.KdMBrg, MBrg.NmMBrg, MBrg.TipeBrg, MStn.KdMStn, MStn.NmMStn\n"
                         "FROM qoINTSJD TSJD\n"
                         "LEFT OUTER JOIN qoINTSJ TSJ ON (TSJD.IdTSJ = TSJ.IdTSJ)\n") +
          laterJoins(QStringLiteral("tempTSJ_")) + kMasterJoins + kItemJoins +
          QStringLiteral("WHERE TSJ.Hapus = 0\n");
    return true;
}

bool TDBTSJ::getWhereListed(const QString& Condition, const QString& Code, const QString& Extra,
                            int IdCalling, int IdTSJ, TTSJ& Record)
{
    QString list;
    // Void and closed notes are let in and no date limit applies, so a note can be read whatever
    // its state.
    if (!BuildListSql(false, false, true, QDate(), Code, IdCalling, IdTSJ, list))
        return false;
    return ReadListed(list, Condition, Extra, Record);
}

bool TDBTSJ::GetById(int IdTSJ, TTSJ& Record)
{
    // With no calling document, whatever was drawn from the note counts.
    return GetById(IdTSJ, Record, QString(), QString(), 0);
}

bool TDBTSJ::GetById(int IdTSJ, TTSJ& Record, const QString& Code, const QString& Extra,
                     int IdCalling)
{
    // The id is given twice: as a condition on the finished list, and as IdTSJ so that the list
    // itself is already narrowed to that note.
    return getWhereListed(idIs(IdTSJ), Code, Extra, IdCalling, IdTSJ, Record);
}

bool TDBTSJ::GetByBukti(const QString& Bukti, const QString& Code, TTSJ& Record,
                        const QString& Extra, int IdCalling)
{
    // The id is not known yet, so -1 leaves the list unnarrowed and the number alone picks the
    // note.
    return getWhereListed(QStringLiteral("BuktiTSJ = ") + SqlStr(Bukti), Code, Extra, IdCalling,
                          -1, Record);
}

void TDBTSJ::SetupBrowse(TFormqoBrowse& B) const
{
    // The lambda keeps this pointer, so the table object must live as long as the picker may still
    // load. The three true values ask for notes that are not void, still open, and with documents
    // of all dates counted.
    RebuildBeforeLoad(B, [this](const QString& Code, int IdCalling, QString& SQL) {
        return BuildListSql(true, true, true, QDate(), Code, IdCalling, -1, SQL);
    });
    // The second entry of each row names a column of the list statement and has to change along
    // with it.
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTSJ", 100, 1},
                      {"Tanggal", "TglTSJ", 80, 9},
                      {"Jenis", "JenisTSJStr", 80, 1},
                      {"Sales", "NmMSales", 120, 1},
                      {"Customer", "NmMCust", 120, 1},
                      {"No. PO In", "BuktiTSO", 100, 1},
                      {"No. Penawaran", "BuktiTPenawaran", 100, 1},
                      {"Supplier", "NmMSup", 120, 1},
                      {"No. Beli", "BuktiTBeli", 100, 1},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

// ---- lines -------------------------------------------------------------------------------

TDBTSJD::TDBTSJD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, QStringLiteral("qoINTSJD"), QStringLiteral("IdTSJD"),
                  QStringLiteral("IdTSJ"))
{
}

void TDBTSJD::BuildSelectSql(QString& SQL)
{
    // IsNew is 0 for lines read from the table, while a cleared TTSJD has 1. The note header is
    // not joined, so a condition added by the caller can use only TSJD, MBrg and MStn.
    SQL = QStringLiteral("SELECT TSJD.*, 0 as IsNew\n") + kItemNames +
          QStringLiteral("FROM qoINTSJD TSJD\n") + kItemJoins;
}

void TDBTSJD::DefineFields(TqoMemDataSet& Lines)
{
    // The names must match the columns of BuildSelectSql, and LineValues reads the data set by the
    // same names.
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("IdTSJD"), TqoFieldKind::Integer, 0, true);
    for (const char* id : {"IdTSJ", "IdTSOD", "IdTPenawaranD", "IdTBeliD", "IdMBrg", "Qty"})
        Lines.AddField(L(id), TqoFieldKind::Integer);
    for (const char* money : {"HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"})
        Lines.AddField(L(money), TqoFieldKind::Currency);
    Lines.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    // Saved with the line, unlike NmMBrg below, which comes from the item table at each read.
    Lines.AddField(QStringLiteral("NmMBrgShow"), TqoFieldKind::String, 255);
    // From here on the fields come from the item and unit joins; LineColumns does not list them,
    // so they are never written back.
    Lines.AddField(QStringLiteral("KdMBrg"), TqoFieldKind::String, 100);
    Lines.AddField(QStringLiteral("NmMBrg"), TqoFieldKind::String, 255);
    Lines.AddField(QStringLiteral("TipeBrg"), TqoFieldKind::String, 255);
    Lines.AddField(QStringLiteral("HasStock"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("KdMStn"), TqoFieldKind::String, 100);
    Lines.AddField(QStringLiteral("NmMStn"), TqoFieldKind::String, 255);
}

namespace {
// What is left of a note line TSJD with the later documents' joins on, never below 0.
QString saldoQty()
{
    // A line of 10 with 4 invoiced and 3 returned leaves 3; with 8 invoiced and 5 received the
    // difference is -3 and the result 0. The aliases are those laterJoins sets, so its joins must
    // be in the same statement.
    const QString open = QStringLiteral(
        "TSJD.Qty - Coalesce(TJual.Qty, 0) - Coalesce(TRBeli.Qty, 0) - Coalesce(TLPB.Qty, 0)");
    return QStringLiteral("IF(") + open + QStringLiteral(" >= 0, ") + open + QStringLiteral(", 0) as QtySaldo\n");
}
}  // namespace

bool TDBTSJD::BuildSaldoSql(const QString& Code, int IdCalling, QString& SQL)
{
    SQL.clear();
    // A prefix of its own keeps these tables apart from the list's, so building one does not
    // disturb the other. The invalid date means that documents of all dates count.
    if (!BuildTempTables(*this, laterTemps(QStringLiteral("tempTSJD_Saldo_"), Code, IdCalling,
                                           QDate())))
        return false;
    // The join to TSJ must stand before laterJoins, whose conditions refer to TSJ.IdTSJ.
    SQL = QStringLiteral("SELECT TSJD.*, 0 as IsNew\n") + kItemNames + QStringLiteral(", ") + saldoQty() +
          QStringLiteral("FROM qoINTSJD TSJD\n"
                         "LEFT OUTER JOIN qoINTSJ TSJ ON (TSJD.IdTSJ = TSJ.IdTSJ)\n") +
          kItemJoins + laterJoins(QStringLiteral("tempTSJD_Saldo_"));
    return true;
}

QString TDBTSJD::BuildOpenSql(int IdTSJ, const QString& Code, int IdCalling)
{
    // IdTSJ must not be 0, because laterJoins would then look for temporary tables instead of
    // writing the selects inline. The empty prefix has no effect here. Code and IdCalling leave
    // the document being saved out of the count.
    return QStringLiteral("SELECT TSJD.IdTSJD, MBrg.KdMBrg, ") + saldoQty() +
           QStringLiteral("FROM qoINTSJD TSJD\n"
                          "LEFT OUTER JOIN qoINTSJ TSJ ON (TSJD.IdTSJ = TSJ.IdTSJ)\n") +
           kItemJoins + laterJoins(QString(), Code, IdCalling, IdTSJ) + QStringLiteral("WHERE TSJD.IdTSJ = ") + SqlInt(IdTSJ);
}

QString TDBTSJD::LineColumns() const
{
    // The order here must be the order in which LineValues adds its values: five integers, three
    // prices, two texts. The line's own key and IdTSJ are in neither, as their names went to the
    // base class in the constructor.
    return QStringLiteral("IdTSOD, IdTPenawaranD, IdTBeliD, IdMBrg, Qty, HrgStnAcuan, "
                          "DiscPAcuan, DiscVAcuan, Keterangan, NmMBrgShow");
}

QString TDBTSJD::LineValues(const TqoMemDataSet& Lines, int Row) const
{
    // Ten values for the ten names of LineColumns; a column added to one must be added to the
    // other at the same place, or values land in the wrong columns.
    QStringList v;
    for (const char* id : {"IdTSOD", "IdTPenawaranD", "IdTBeliD", "IdMBrg", "Qty"})
        v << IntAt(Lines, Row, L(id));
    // The reference prices are written with two decimals.
    for (const char* money : {"HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"})
        v << CurrAt(Lines, Row, L(money));
    v << StrAt(Lines, Row, QStringLiteral("Keterangan"))
      << StrAt(Lines, Row, QStringLiteral("NmMBrgShow"));
    return v.join(QStringLiteral(", "));
}
