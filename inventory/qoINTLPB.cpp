/*
 * Builds the queries for goods receipts and their lines, opens and closes receipts, and posts
 * their quantities to stock. What is still open on a receipt line is worked out as its quantity
 * less what live purchases and sales returns have drawn from it. For that, a condition is made per
 * kind of drawing document, the drawn quantities are summed into temporary tables, and the list
 * text joins those tables by fixed names. The tables therefore have to be built on the connection
 * before the text is run. BuildOpenSql is the exception, as it carries the sums inside its own
 * text.
 */
#include "inventory/qoINTLPB.h"

#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTempTable.h"
#include "inventory/qoINLKartuStock.h"
#include "inventory/qoINLPosStock.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoINTLPB");
const QString kLineTable = QStringLiteral("qoINTLPBD");
// The key of the temporary tables, the same three columns tempJoin compares; each select that
// fills one has to return them.
const QString kIndex = QStringLiteral("IdTLPBD, IdTLPB, IdMBrg");
const QString kPurchase = QStringLiteral("PBL");
const QString kSalesReturn = QStringLiteral("RRJ");
// Stands in for a date that an outer join did not find, so that the column is never NULL.
const QString kNoDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");

// The documents drawn from receipts: purchases and sales returns, each a header m and its
// lines d.
struct TDrawn {
    QString Header, Lines, Key, Bukti, Tgl, Code;
};
// Code is compared with the caller's transaction code in drawnCondition, which is how a document
// finds its own kind.
const TDrawn kBeli{"qoAPTBeli", "qoAPTBeliD", "IdTBeli", "BuktiTBeli", "TglTBeli", kPurchase};
const TDrawn kRJual{"qoARTRJual", "qoARTRJualD", "IdTRJual", "BuktiTRJual", "TglTRJual",
                    kSalesReturn};

// "AND m.<Key> <> id" for the calling document of the drawn kind, and the documents dated up
// to the day when the figures stop at a date; each on its own line.
QString drawnCondition(const TDrawn& D, const QString& JenisTransCall, int ExcludedId,
                       bool AllDates, const QDate& AsOf)
{
    // A purchase with id 12 that calls with "PBL" gets "AND m.IdTBeli <> 12" for the purchases and
    // nothing for the returns. Its own quantity then counts as still open while it is being
    // edited, and does not block itself.
    QString c;
    if (JenisTransCall == D.Code)
        c += QStringLiteral("AND m.") + D.Key + QStringLiteral(" <> ") + SqlInt(ExcludedId) + u'\n';
    // The limit applies to the drawing documents, not to the receipts; an invalid date means up to
    // today.
    if (!AllDates)
        c += QStringLiteral("AND ") + SqlUpToDay(QStringLiteral("m.") + D.Tgl, AsOf.isValid() ? AsOf : QDate::currentDate()) +
             u'\n';
    return c;
}

// Every condition made by drawnCondition starts with AND, so it has to follow this WHERE directly.
const QString kLive = QStringLiteral("WHERE m.Hapus = 0 AND m.Void = 0 AND m.IdTLPB <> 0\n");

// Per receipt line: the drawn quantity and the numbers of the documents holding it.
TqoTempTable headerTemp(const TDrawn& D, const QString& Condition)
{
    // mid(4) cuts "qoAP" or "qoAR" off the header's name: "qoAPTBeli" gives tempTLPB_TBeli.
    // BuildListSql and BuildDetailSql write these names out in full, so a change here has to be
    // made there too.
    return {QStringLiteral("tempTLPB_") + D.Header.mid(4), kIndex,
            QStringLiteral("SELECT m.IdTLPB, d.IdTLPBD, GROUP_CONCAT(DISTINCT m.") + D.Bukti +
                QStringLiteral(" ORDER BY m.") + D.Bukti + QStringLiteral(" SEPARATOR ', ') as ") +
                D.Bukti +
                QStringLiteral(", Coalesce(d.IdMBrg, 0) as IdMBrg, sum(Coalesce(d.Qty, 0)) as Qty\n"
                               "FROM ") +
                D.Header + QStringLiteral(" m LEFT OUTER JOIN ") + D.Lines +
                QStringLiteral(" d ON (m.") + D.Key + QStringLiteral(" = d.") + D.Key +
                QStringLiteral(")\n") + kLive + Condition +
                QStringLiteral("GROUP BY m.IdTLPB, d.IdTLPBD, Coalesce(d.IdMBrg, 0)")};
}

// Per receipt line: the drawn quantity only.
TqoTempTable saldoTemp(const TDrawn& D, const QString& Condition)
{
    // Named apart from the tables of headerTemp, so the list's and the lines' figures can exist
    // side by side. The WHERE tests columns of m, which drops lines without a header in spite of
    // the outer join.
    return {QStringLiteral("tempTLPBD_Saldo_") + D.Header.mid(4), kIndex,
            QStringLiteral("SELECT m.IdTLPB, d.IdTLPBD, d.IdMBrg, sum(d.Qty) as Qty\nFROM ") +
                D.Lines + QStringLiteral(" d LEFT OUTER JOIN ") + D.Header +
                QStringLiteral(" m ON (d.") + D.Key + QStringLiteral(" = m.") + D.Key +
                QStringLiteral(")\n") + kLive + Condition +
                QStringLiteral("GROUP BY m.IdTLPB, d.IdTLPBD, d.IdMBrg")};
}

// The numbers of every live document of the kind drawn from the receipt's lines, once each
// and in order: one text per receipt, whatever order the server groups the lines in.
QString drawnNumbers(const TDrawn& D, const QString& Condition)
{
    return QStringLiteral(", Coalesce((SELECT Cast(GROUP_CONCAT(DISTINCT m.") + D.Bukti +
           QStringLiteral(" ORDER BY m.") + D.Bukti +
           QStringLiteral(" SEPARATOR ', ') as char(500))\n  FROM ") + D.Header +
           QStringLiteral(" m JOIN ") + D.Lines + QStringLiteral(" d ON (m.") + D.Key +
           QStringLiteral(" = d.") + D.Key +
           QStringLiteral(")\n  JOIN qoINTLPBD x ON (d.IdTLPBD = x.IdTLPBD AND d.IdMBrg = "
                          "x.IdMBrg)\n  WHERE x.IdTLPB = TLPB.IdTLPB AND m.IdTLPB = TLPB.IdTLPB "
                          "AND m.Hapus = 0 AND m.Void = 0\n") +
           Condition + QStringLiteral("), '') as ") + D.Bukti + u'\n';
}

// The join of a temporary table to the receipt lines on its three key columns.
QString tempJoin(const QString& Table, const QString& Alias)
{
    // Needs the aliases TLPB and TLPBD earlier in the FROM. The temporary selects group by these
    // same three columns, so a receipt line meets at most one row per kind and the join does not
    // multiply lines, which would spoil the sums over them.
    return QStringLiteral("LEFT OUTER JOIN ") + Table + u' ' + Alias +
           QStringLiteral(" ON (TLPBD.IdTLPBD = ") + Alias + QStringLiteral(".IdTLPBD AND "
                                                                            "TLPB.IdTLPB = ") +
           Alias + QStringLiteral(".IdTLPB AND TLPBD.IdMBrg = ") + Alias +
           QStringLiteral(".IdMBrg)\n");
}

QString textOr(const QString& Column, const QString& As)
{
    // The leading comma means it can follow another column but not open a select list; the same
    // goes for dateOr.
    return QStringLiteral(", Coalesce(") + Column + QStringLiteral(", '') as ") + As + u'\n';
}

QString dateOr(const QString& Column, const QString& As)
{
    return QStringLiteral(", Coalesce(") + Column + QStringLiteral(", ") + kNoDate +
           QStringLiteral(") as ") + As + u'\n';
}

const QString kPartyJoins = QStringLiteral(
    "LEFT OUTER JOIN qoAPMSup MSup ON (TLPB.IdMSup = MSup.IdMSup)\n"
    "LEFT OUTER JOIN qoARMSales MSales ON (TLPB.IdMSales = MSales.IdMSales)\n"
    "LEFT OUTER JOIN qoARMCust MCust ON (TLPB.IdMCust = MCust.IdMCust)\n");

// The unit is reached through the item, so the order of the two joins matters.
const QString kItemJoins = QStringLiteral(
    "LEFT OUTER JOIN qoINMBrg MBrg ON (TLPBD.IdMBrg = MBrg.IdMBrg)\n"
    "LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn)\n");

QString partyNames()
{
    return textOr("MSup.KdMSup", "KdMSup") + textOr("MSup.NmMSup", "NmMSup") +
           textOr("MSales.KdMSales", "KdMSales") + textOr("MSales.NmMSales", "NmMSales") +
           textOr("MCust.KdMCust", "KdMCust") + textOr("MCust.NmMCust", "NmMCust");
}

}  // namespace

// Stock card rows are written and deleted under this code; with a changed value UnpostStock would
// no longer find the rows posted before.
const QString TDBTLPB::JenisTrans = QStringLiteral("IPB");

// ---- header ------------------------------------------------------------------------------

TDBTLPB::TDBTLPB(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = kTable, .Alias = "TLPB", .IdField = "IdTLPB",
                     .KodeField = "BuktiTLPB", .Noun = "penerimaan barang",
                     .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"LPB/", "TglTLPB", "Penerimaan barang %1 sudah diposting."},
                    &TTLPB::IdTLPB, &TTLPB::BuktiTLPB)
{
}

QList<TqoColumn<TTLPB>> TDBTLPB::Columns() const
{
    using R = TTLPB;
    QList<TqoColumn<R>> c{Col(QStringLiteral("BuktiTLPB"), &R::BuktiTLPB),
                          Col(QStringLiteral("TglTLPB"), &R::TglTLPB),
                          Col(QStringLiteral("JenisTLPB"), &R::JenisTLPB),
                          Kept(Col(QStringLiteral("StatusTLPB"), &R::StatusTLPB))};
    // The first pair spells out its type and the bare braces after it take that type over, so each
    // member listed here has to have the same type as IdTPO.
    for (auto [name, member] : {std::pair{"IdTPO", &R::IdTPO}, {"IdMSup", &R::IdMSup},
                                {"IdTJual", &R::IdTJual}, {"IdTSJ", &R::IdTSJ},
                                {"IdMSales", &R::IdMSales}, {"IdMSalesManager", &R::IdMSalesManager},
                                {"IdMCust", &R::IdMCust}})
        c << Col(QLatin1String(name), member);
    return c + Stamps() +
           QList<TqoColumn<R>>{Col(QStringLiteral("CountEdit"), &R::CountEdit),
                               Kept(Col(QStringLiteral("CountPrint"), &R::CountPrint)),
                               Shown(Col(QStringLiteral("Void"), &R::Void)),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan)};
}

QString TDBTLPB::SelectSql() const
{
    // Has no condition, so deleted and void receipts come with it; the list query behind GetById
    // leaves the deleted ones out.
    return QStringLiteral("SELECT TLPB.*\nFROM qoINTLPB TLPB\n");
}

bool TDBTLPB::Tutup(int IdTLPB, int IdMUser)
{
    // A closed receipt drops out of lists built with OpenOnly, the picker among them, until Buka
    // sets the status back to 0.
    return SetStamped(IdTLPB, IdMUser, QStringLiteral("StatusTLPB = 1"));
}

bool TDBTLPB::Buka(int IdTLPB, int IdMUser)
{
    return SetStamped(IdTLPB, IdMUser, QStringLiteral("StatusTLPB = 0"));
}

bool TDBTLPB::readWhere(const QString& ListSql, const QString& Condition, const QString& Extra,
                        TTLPB& Record)
{
    // The list text becomes a derived table under its old alias. Conditions can then use computed
    // columns such as IsTerealisasi, and can follow a text that already ends in GROUP BY.
    QString sql = QStringLiteral("SELECT * FROM (") + ListSql + QStringLiteral(") TLPB WHERE ") +
                  Condition;
    // A blank Extra is left out, as a dangling AND would break the statement. It is added without
    // brackets, so a condition with OR has to bring its own.
    if (!Extra.trimmed().isEmpty())
        sql += QStringLiteral("  AND ") + Extra;
    if (!OpenSQL(sql))
        return false;
    // When nothing matches, Record is left as it was. The caller gets false both for this and for
    // a failed query.
    const bool found = !Eof();
    if (found)
        ReadRecord(Record);
    Close();
    return found;
}

bool TDBTLPB::GetByIdEx(int IdTLPB, const QString& JenisTransCall, int ExcludedId,
                        const QString& Condition, TTLPB& Record)
{
    QString list;
    // The order of the && counts: BuildListSql fills the temporary tables that the text read by
    // readWhere depends on. Void and closed receipts are found too, as both of those filters are
    // off.
    return BuildListSql(false, false, true, IdTLPB, JenisTransCall, ExcludedId, true, QDate(),
                        list) &&
           readWhere(list, idIs(IdTLPB), Condition, Record);
}

bool TDBTLPB::GetById(int IdTLPB, TTLPB& Record)
{
    // An empty caller code matches neither kind, so no drawing document is left out and the -1 is
    // not used.
    return GetByIdEx(IdTLPB, QString(), -1, QString(), Record);
}

bool TDBTLPB::GetByBukti(const QString& Bukti, const QString& JenisTransCall, TTLPB& Record,
                         const QString& Condition, int ExcludedId)
{
    QString list;
    // With -1 the inner list covers all receipts that are not deleted, and the number is picked
    // from it outside.
    return BuildListSql(false, false, true, -1, JenisTransCall, ExcludedId, true, QDate(), list) &&
           readWhere(list, QStringLiteral("BuktiTLPB = ") + SqlStr(Bukti), Condition, Record);
}

QList<TqoInUse> TDBTLPB::InUse() const
{
    // With flag 0 a void document no longer holds the receipt; with any other value it still does.
    const QString live = inUseFlag_ == 0 ? QStringLiteral("m.Hapus = 0 and m.Void = 0")
                                         : QStringLiteral("m.Hapus = 0");
    return {{QStringLiteral("Select BuktiTBeli, IdTLPB from qoAPTBeli m where (") + live +
                 QStringLiteral(") and (m.IdTLPB = %1)"),
             QStringLiteral("Penerimaan barang %1 sudah pernah digunakan pada transaksi "
                            "pembelian %2.")},
            {QStringLiteral("Select BuktiTRJual, IdTLPB from qoARTRJual m where (") + live +
                 QStringLiteral(") and (m.IdTLPB = %1)"),
             QStringLiteral("Penerimaan Barang %1 sudah pernah digunakan pada transaksi retur "
                            "penjualan %2.")}};
}

bool TDBTLPB::CheckInUse(int IdTLPB, const QString& Bukti, int Flag, QString& Message)
{
    // A posted receipt counts as in use at once, with the message from that check, and the
    // documents are not searched.
    if (CheckPosted(IdTLPB, Bukti, Message))
        return true;
    // InUse takes no arguments, so the flag reaches it through the member. It is set back to 1
    // afterwards, so that a check made without a flag counts void documents again.
    inUseFlag_ = Flag;
    const bool used = TqoTable::CheckInUse(IdTLPB, Bukti, Message);
    inUseFlag_ = 1;
    return used;
}

bool TDBTLPB::PostStock(const TTLPB& R)
{
    // The position gets one sum per item, the card one row per line: lines of 5 and 3 of the same
    // item give +8 and two rows. Steps already done are not undone here when a later one fails, so
    // the caller needs a transaction around the call.
    if (!TDBLPosStock(this, Global).UpdateRows(
            QStringLiteral("select IdMBrg, sum(Qty) as Qty from qoINTLPBD where ") +
                idIs(R.IdTLPB) + QStringLiteral(" group by IdMBrg"),
            JenisTrans) ||
        !OpenSQL(QStringLiteral("select * from qointlpbd where ") + idIs(R.IdTLPB)))
        return false;
    TDBLKartuStock card(this, Global);
    bool ok = true;
    // Stops after the first row that fails, and the result set is still closed below.
    for (; ok && !Eof(); Next()) {
        TLKartuStock row;
        row.SetData(FieldByName(QStringLiteral("IdMBrg")).AsInteger(), JenisTrans, R.IdTLPB,
                    FieldByName(QStringLiteral("IdTLPBD")).AsInteger(), 0, R.BuktiTLPB,
                    R.TglTLPB, R.TglUpdate, FieldByName(QStringLiteral("Qty")).AsInteger(), {},
                    {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
        ok = card.InsertRow(row);
    }
    Close();
    return ok;
}

bool TDBTLPB::UnpostStock(const TTLPB& R)
{
    // The mirror of PostStock: what went in as +8 comes back as -8. The sum is taken from the
    // lines as they stand in the table, so this has to run before changed lines are stored;
    // otherwise the new quantities would be taken back instead of the posted ones.
    return TDBLPosStock(this, Global)
               .UpdateRows(QStringLiteral("select IdMBrg, -1 * sum(Qty) as Qty from qoINTLPBD "
                                          "where ") +
                               idIs(R.IdTLPB) + QStringLiteral(" group by IdMBrg"),
                           JenisTrans) &&
           TDBLKartuStock(this, Global).Delete(JenisTrans, R.IdTLPB);
}

// ---- queries -----------------------------------------------------------------------------

bool TDBTLPB::createTemp(const QString& BeliCondition, const QString& RJualCondition)
{
    // The table names do not vary with the conditions, so a list text should be run before the
    // tables are built again for another caller or date.
    return BuildTempTables(*this, {headerTemp(kBeli, BeliCondition),
                                   headerTemp(kRJual, RJualCondition)});
}

bool TDBTLPB::BuildListSql(bool ExcludeVoid, bool OpenOnly, bool Joined, int IdFilter,
                           const QString& JenisTransCall, int ExcludedId, bool AllDates,
                           const QDate& AsOf, QString& SQL)
{
    // Cleared first, so SQL is empty when the temporary tables cannot be built.
    SQL.clear();
    QString where = QStringLiteral(" WHERE TLPB.Hapus = 0\n");
    if (ExcludeVoid)
        where += QStringLiteral("   AND TLPB.Void = 0\n");
    if (OpenOnly)
        where += QStringLiteral("   AND TLPB.StatusTLPB = 0\n");
    if (IdFilter != -1)
        where += QStringLiteral("   AND TLPB.IdTLPB = ") + SqlInt(IdFilter) + u'\n';
    if (!Joined) {
        // The plain list needs no temporary tables and has one row per receipt without grouping;
        // the caller's code, the excluded id and the dates have no effect on it.
        SQL = QStringLiteral("SELECT TLPB.*\nFROM qoINTLPB TLPB\n") + where;
        return true;
    }
    // The same two conditions go into the temporary tables and into drawnNumbers, so the
    // quantities and the document numbers shown always speak of the same documents.
    const QString beliCondition =
        drawnCondition(kBeli, JenisTransCall, ExcludedId, AllDates, AsOf);
    const QString rjualCondition =
        drawnCondition(kRJual, JenisTransCall, ExcludedId, AllDates, AsOf);
    if (!createTemp(beliCondition, rjualCondition))
        return false;
    // Lines of 10 and 5 with 12 and 3 drawn give 0 + 2 = 2, so the receipt is not realised,
    // although the plain totals would cancel out at 15 - 15. A receipt without lines sums to 0 and
    // counts as realised, and so does kind 2 whatever was drawn. The SUM relies on the GROUP BY at
    // the end, which folds the joined lines back into one row per receipt.
    SQL = QStringLiteral(
              "SELECT TLPB.*\n"
              ", CASE TLPB.JenisTLPB WHEN 0 THEN 'Pembelian' WHEN 1 THEN 'Retur Jual' "
              "WHEN 2 THEN 'Pengembalian' ELSE '' END as JenisTLPBStr\n"
              ", IF(TLPB.StatusTLPB = 1, 1, 0) as IsTutup\n"
              // Realised when no line is open: a line taken beyond its quantity does not
              // make up for another still open.
              ", IF(TLPB.JenisTLPB = 2, 1, IF(SUM(GREATEST(Coalesce(TLPBD.Qty, 0) - "
              "Coalesce(TBeli.Qty, 0) - Coalesce(TRJual.Qty, 0), 0)) = 0, 1, 0)) as "
              "IsTerealisasi\n") +
          textOr("TPO.BuktiTPO", "BuktiTPO") + dateOr("TPO.TglTPO", "TglTPO") +
          textOr("MSup.KdMSup", "KdMSup") + textOr("MSup.NmMSup", "NmMSup") +
          textOr("TJual.BuktiTJual", "BuktiTJual") + dateOr("TJual.TglTJual", "TglTJual") +
          textOr("TSJ.BuktiTSJ", "BuktiTSJ") + dateOr("TSJ.TglTSJ", "TglTSJ") +
          textOr("MSales.KdMSales", "KdMSales") + textOr("MSales.NmMSales", "NmMSales") +
          textOr("MCust.KdMCust", "KdMCust") + textOr("MCust.NmMCust", "NmMCust") +
          drawnNumbers(kBeli, beliCondition) + drawnNumbers(kRJual, rjualCondition) +
          QStringLiteral("FROM qoINTLPB TLPB\n"
                         "LEFT OUTER JOIN qoINTLPBD TLPBD ON (TLPB.IdTLPB = TLPBD.IdTLPB)\n") +
          tempJoin("tempTLPB_TBeli", "TBeli") + tempJoin("tempTLPB_TRJual", "TRJual") +
          QStringLiteral("LEFT OUTER JOIN qoAPTPO TPO ON (TLPB.IdTPO = TPO.IdTPO)\n"
                         "LEFT OUTER JOIN qoARTJual TJual ON (TLPB.IdTJual = TJual.IdTJual)\n"
                         "LEFT OUTER JOIN qoINTSJ TSJ ON (TLPB.IdTSJ = TSJ.IdTSJ)\n") +
          kPartyJoins + where + QStringLiteral(" GROUP BY TLPB.IdTLPB ");
    return true;
}

bool TDBTLPB::BuildDetailSql(bool AllDates, const QDate& AsOf, QString& SQL)
{
    SQL.clear();
    // No document is excluded here; only the date can limit what counts as drawn.
    if (!createTemp(drawnCondition(kBeli, QString(), -1, AllDates, AsOf),
                    drawnCondition(kRJual, QString(), -1, AllDates, AsOf)))
        return false;
    // One row per receipt line, not grouped. Void receipts are included and can be told by the
    // Void column. The text ends inside its WHERE, so further conditions can be appended with AND.
    SQL = QStringLiteral("SELECT TLPBD.*, TLPB.BuktiTLPB, TLPB.TglTLPB, TLPB.Void\n"
                         ", Coalesce(TBeli.Qty, 0) as QtyBeli, Coalesce(TRJual.Qty, 0) as "
                         "QtyRJual\n") +
          partyNames() +
          QStringLiteral(", MBrg.KdMBrg, MBrg.NmMBrg, MStn.KdMStn, MStn.NmMStn\n"
                         "FROM qoINTLPBD TLPBD\n"
                         "LEFT OUTER JOIN qoINTLPB TLPB ON (TLPBD.IdTLPB = TLPB.IdTLPB)\n") +
          tempJoin("tempTLPB_TBeli", "TBeli") + tempJoin("tempTLPB_TRJual", "TRJual") +
          kPartyJoins + kItemJoins + QStringLiteral("WHERE TLPB.Hapus = 0\n");
    return true;
}

void TDBTLPB::SetupBrowse(TFormqoBrowse& B) const
{
    B.Fields.Clear();
    B.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdTLPB"), QStringLiteral("IdTLPB"), 3, 0,
                   false);
    // The fields have to be columns of the joined list, since the picker selects from it as a
    // subquery; JenisTLPBStr, for one, exists only there.
    const struct {
        const char *caption, *field;
        int width, type;
    } columns[] = {{"No. Bukti", "BuktiTLPB", 100, 1},   {"Tanggal", "TglTLPB", 80, 9},
                   {"Jenis", "JenisTLPBStr", 80, 1},     {"Supplier", "NmMSup", 120, 1},
                   {"No. PO Out", "BuktiTPO", 100, 1},   {"Customer", "NmMCust", 120, 1},
                   {"No. Jual", "BuktiTJual", 100, 1},   {"Keterangan", "Keterangan", 200, 1}};
    for (const auto& c : columns)
        B.Fields.Add(QLatin1String(c.caption), QLatin1String(c.field), QLatin1String(c.field),
                     c.type, c.width);
    B.WhereText.clear();
    B.IdFieldName = QStringLiteral("IdTLPB");
    B.KodeFieldName = QStringLiteral("BuktiTLPB");
    B.DefaultFilterFieldIdx = 0;
    B.DefaultOrderFieldIdx = 0;
    // The picker's figures are built on the shared connection right before each of its
    // loads; the picker lives no longer than this object.
    TDBTLPB* self = const_cast<TDBTLPB*>(this);
    TFormqoBrowse* picker = &B;
    // The caller's code and excluded id are read at each load, not now, so SetBrowseSql also works
    // on a picker that is already set up. The picker offers receipts that are neither void nor
    // closed. If the build fails, FromText keeps its former text.
    B.BeforeLoad = [self, picker] {
        QString list;
        if (!self->BuildListSql(true, true, true, -1, self->browseCode_, self->browseExcluded_,
                                true, QDate(), list))
            return false;
        picker->FromText = QStringLiteral("( ") + list + QStringLiteral(" ) TLPB");
        return true;
    };
}

void TDBTLPB::SetBrowseSql(const QString& JenisTransCall, int ExcludedId)
{
    browseCode_ = JenisTransCall;
    browseExcluded_ = ExcludedId;
}

// ---- lines -------------------------------------------------------------------------------

TDBTLPBD::TDBTLPBD(QObject* Owner, TqoGlobal* Global)
    : TqoDocLines(Owner, Global->Connection, kLineTable, QStringLiteral("IdTLPBD"),
                  QStringLiteral("IdTLPB"))
{
}

void TDBTLPBD::BuildSelectSql(QString& SQL)
{
    // The two constant zeros give the result the IsNew and QtySaldo columns that DefineFields
    // declares; the real open quantity comes from BuildSaldoSql.
    SQL = QStringLiteral("SELECT TLPBD.*, 0 as IsNew\n"
                         ", MBrg.KdMBrg, MBrg.NmMBrg, MStn.KdMStn, MStn.NmMStn, 0 as QtySaldo\n"
                         "FROM qoINTLPBD TLPBD\n") +
          kItemJoins;
}

bool TDBTLPBD::BuildSaldoSql(const QString& JenisTransCall, int ExcludedId, QString& SQL)
{
    SQL.clear();
    // All dates count, so the empty date passed along is not used.
    if (!BuildTempTables(
            *this, {saldoTemp(kBeli, drawnCondition(kBeli, JenisTransCall, ExcludedId, true, {})),
                    saldoTemp(kRJual,
                              drawnCondition(kRJual, JenisTransCall, ExcludedId, true, {}))}))
        return false;
    // 10 received, 6 purchased and 1 returned leave 3. With 12 purchased the IF below gives 0
    // instead of a negative figure.
    const QString open =
        QStringLiteral("TLPBD.Qty - Coalesce(TBeli.Qty, 0) - Coalesce(TRJual.Qty, 0)");
    SQL = QStringLiteral("SELECT TLPBD.*, 0 as IsNew\n"
                         ", MBrg.KdMBrg, MBrg.NmMBrg, MBrg.MinStock, MBrg.MaxStock, MBrg.HasStock"
                         ", MStn.KdMStn, MStn.NmMStn\n, IF(") +
          open + QStringLiteral(" >= 0, ") + open + QStringLiteral(", 0) as QtySaldo\n") +
          QStringLiteral("FROM qoINTLPBD TLPBD\n"
                         "LEFT OUTER JOIN qoINTLPB TLPB ON (TLPBD.IdTLPB = TLPB.IdTLPB)\n") +
          kItemJoins + tempJoin("tempTLPBD_Saldo_TBeli", "TBeli") +
          tempJoin("tempTLPBD_Saldo_TRJual", "TRJual");
    return true;
}

QString TDBTLPBD::BuildOpenSql(int IdTLPB, const QString& JenisTransCall, int ExcludedId)
{
    // Goes at the end of the condition, before the GROUP BY, so the sums cover this one receipt
    // and not the whole table.
    const QString mine = QStringLiteral("AND m.IdTLPB = ") + SqlInt(IdTLPB) + u'\n';
    const auto taken = [&](const TDrawn& D) {
        // Reuses the select of saldoTemp as a derived table and creates nothing on the connection,
        // so tables built for another query stay untouched.
        const TqoTempTable t = saldoTemp(D, drawnCondition(D, JenisTransCall, ExcludedId, true, {}) + mine);
        // The alias comes out as TBeli or TRJual, the names the open expression uses.
        return tempJoin(u'(' + t.Select + u')', D.Header.mid(4));
    };
    const QString open = QStringLiteral("TLPBD.Qty - Coalesce(TBeli.Qty, 0) - Coalesce(TRJual.Qty, 0)");
    // Lines drawn in full are returned too, with QtySaldo 0, and a line whose item is missing gets
    // an empty code.
    return QStringLiteral("SELECT TLPBD.IdTLPBD, Coalesce(MBrg.KdMBrg, '') as KdMBrg, IF(") + open +
           QStringLiteral(" >= 0, ") + open + QStringLiteral(", 0) as QtySaldo\n"
                                              "FROM qoINTLPBD TLPBD\n"
                                              "LEFT OUTER JOIN qoINTLPB TLPB ON (TLPBD.IdTLPB = TLPB.IdTLPB)\n") +
           kItemJoins + taken(kBeli) + taken(kRJual) + QStringLiteral("WHERE TLPBD.IdTLPB = ") + SqlInt(IdTLPB);
}

void TDBTLPBD::DefineFields(TqoMemDataSet& L)
{
    // The names follow the columns of BuildSelectSql and BuildSaldoSql; a column added to the
    // lines has to be added here as well.
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTLPBD"), TqoFieldKind::Integer, 0, true);
    for (const char* id : {"IdTLPB", "IdTPOD", "IdTJualD", "IdTSJD", "IdMBrg", "Qty"})
        L.AddField(QLatin1String(id), TqoFieldKind::Integer);
    for (const char* money : {"HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"})
        L.AddField(QLatin1String(money), TqoFieldKind::Currency);
    for (const char* name : {"KdMBrg", "KdMStn"})
        L.AddField(QLatin1String(name), TqoFieldKind::String, 100);
    for (const char* name : {"NmMBrg", "NmMStn"})
        L.AddField(QLatin1String(name), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("QtySaldo"), TqoFieldKind::Integer);
}

QString TDBTLPBD::LineColumns() const
{
    // LineValues returns its values in exactly this order. A column added or moved in one of the
    // two has to change in the other, or values land in the wrong columns. The line's own id and
    // the receipt's id are not listed; the constructor names them to the base class.
    return QStringLiteral("IdTPOD, IdTJualD, IdTSJD, IdMBrg, Qty, HrgStnAcuan, DiscPAcuan, "
                          "DiscVAcuan");
}

QString TDBTLPBD::LineValues(const TqoMemDataSet& L, int Row) const
{
    // Five integers first, then three money values, matching the eight names above.
    QStringList v;
    for (const char* integer : {"IdTPOD", "IdTJualD", "IdTSJD", "IdMBrg", "Qty"})
        v << IntAt(L, Row, QLatin1String(integer));
    for (const char* money : {"HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"})
        v << CurrAt(L, Row, QLatin1String(money));
    return v.join(QStringLiteral(", "));
}
