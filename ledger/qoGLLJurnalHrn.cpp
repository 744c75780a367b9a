#include "ledger/qoGLLJurnalHrn.h"

#include <QStringList>
#include <tuple>

#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kTable = QStringLiteral("qoGLLJurnalHrn");

// The kept figures of Jenis ('P' by period and chart type, 'T' by date) of the month Kept.
QString keptWhere(const TClosing& Kept, char Jenis)
{
    return QStringLiteral("Kept.Periode = ") + SqlInt(Kept.Periode) + QStringLiteral(" AND Kept.Jenis = '") +
           QLatin1Char(Jenis) + u'\'';
}

// The periods up to Last (Last itself when Inclusive) that come after the kept month, when
// one is used, as a condition on Column; whether it is used is answered in Used, and an empty
// text means no period. One period is named as one: the sums then read the (Periode, IdMPrk)
// index in its order, where a range of one period took a temporary table and a sort.
// The one period after the kept month up to Last (Last itself when Inclusive); 0 when they are
// none or more.
int onePeriod(int Last, bool Inclusive, const TClosing& Kept)
{
    const int last = Inclusive ? Last : Last - 1;
    return Kept.Exists() && Kept.Periode < Last && Kept.Periode + 1 == last ? last : 0;
}
QString afterKept(const QString& Column, int Last, bool Inclusive, const TClosing& Kept, bool& Used)
{
    Used = Kept.Exists() && Kept.Periode < Last;
    const int last = Inclusive ? Last : Last - 1;
    if (Used && Kept.Periode >= last)
        return QString();
    if (const int one = onePeriod(Last, Inclusive, Kept))
        return Column + QStringLiteral(" = ") + SqlInt(one);
    const QString upTo = Column + QStringLiteral(" <= ") + SqlInt(last);
    return Used ? Column + QStringLiteral(" > ") + SqlInt(Kept.Periode) + QStringLiteral(" AND ") + upTo : upTo;
}
QString afterKept(int Last, bool Inclusive, const TClosing& Kept, bool& Used)
{
    return afterKept(QStringLiteral("LJurnal.Periode"), Last, Inclusive, Kept, Used);
}
// The chart snapshots of the periods after the kept month up to Last.
QString keptCharts(int Last, const TClosing& Kept)
{
    bool used = false;
    return afterKept(QStringLiteral("MPrk.Periode"), Last, true, Kept, used);
}
// The kept figures by period as one more branch of period sums: the Columns of the period
// sums (Periode being the last period of the figure), then the account type.
QString keptSums(const TClosing& Kept, const QString& Extra = QString())
{
    return QStringLiteral("SELECT Kept.PeriodeAkhir as Periode, Kept.IdMPrk, Kept.Jml") + Extra +
           QStringLiteral(", Kept.IdMJenisPrk\nFROM ") + TDBLJurnalHrn::ClosingTable() +
           QStringLiteral(" Kept\nWHERE ") + keptWhere(Kept, 'P') + u'\n';
}

// The account, account-type and currency columns of a ledger row; Kode and Nama are the
// expressions of the account's code and name.
QString accountColumns(const QString& Kode = QStringLiteral("MPrk.KdMPrk"),
                       const QString& Nama = QStringLiteral("MPrk.NmMPrk"))
{
    return QStringLiteral(", ") + Kode + QStringLiteral(" as KdMPrk, ") + Nama +
           QStringLiteral(" as NmMPrk, MPrk.IdMJenisPrk\n"
                          ", MJenisPrk.KdMJenisPrk, MJenisPrk.NmMJenisPrk, MJenisPrk.TipePrk\n"
                          ", MCurrency.KdMCurrency, MCurrency.NmMCurrency\n");
}

// Every row takes its account from the chart snapshot of its own period.
QString accountJoins(const QString& Alias)
{
    return QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrk ON (") + Alias +
           QStringLiteral(".IdMPrk = MPrk.IdMPrk AND ") + Alias +
           QStringLiteral(".Periode = MPrk.Periode)\n"
                          "LEFT OUTER JOIN qoGLMJenisPrk MJenisPrk ON "
                          "(MPrk.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n"
                          "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (") +
           Alias + QStringLiteral(".IdMCurrency = MCurrency.IdMCurrency)\n");
}

// Close rows last within their period (TTB, then TTH), the debit/credit side and its amounts;
// a zero amount takes the normal side of its account type.
QString lineColumns(const QString& Alias)
{
    const QString jml = Alias + QStringLiteral(".Jml");
    return QStringLiteral(", IF(") + Alias + QStringLiteral(".JenisTrans = ") + SqlStr("TTH") +
           QStringLiteral(", 2, IF(") + Alias + QStringLiteral(".JenisTrans = ") + SqlStr("TTB") +
           QStringLiteral(", 1, 0)) as OrderTrans\n, IF(") + jml +
           QStringLiteral(" > 0, 'D', IF(") + jml +
           QStringLiteral(" < 0, 'K', IF(MJenisPrk.TipePrk IN (1, 5), 'D', "
                          "IF(MJenisPrk.TipePrk IN (2, 3, 4), 'K', '')))) as DK\n, IF(") +
           jml + QStringLiteral(" > 0, ") + jml + QStringLiteral(", 0) as JmlD\n, IF(") + jml +
           QStringLiteral(" < 0, -1 * ") + jml + QStringLiteral(", 0) as JmlK\n");
}

QString notClose()
{
    return QStringLiteral("LJurnal.JenisTrans NOT IN (") + SqlStr("TTB") + QStringLiteral(", ") +
           SqlStr("TTH") + u')';
}

QString nonZero(const QString& Expression)
{
    return QStringLiteral("ROUND(") + Expression + QStringLiteral(", 2) <> 0");
}

// A filter between "%" signs that matches every text (also the empty one) adds no condition.
bool matchesAll(const QString& Filter)
{
    for (const QChar c : Filter)
        if (c != u'%')
            return false;
    return true;
}

QString likeFilter(const QString& Expression, const QString& Filter)
{
    return QStringLiteral("COALESCE(") + Expression + QStringLiteral(", '') LIKE ") +
           SqlStr(u'%' + Filter + u'%');
}

// The note filter on a row's note and number.
QString likeNote(const QString& Keterangan, const QString& BuktiTrans, const QString& Note)
{
    return u'(' + likeFilter(Keterangan, Note) + QStringLiteral(" OR ") +
           likeFilter(BuktiTrans, Note) + u')';
}

QString wrap(const QString& Text)
{
    return QStringLiteral("SELECT * FROM (\n") + Text + QStringLiteral(") TableAll\n");
}

// The grouped reports sum the ledger per period and account first: one pass over the index
// that covers (Periode, IdMPrk, JenisTrans, Jml), no ledger text in between. Where restricts
// the ledger rows; Extra adds sums. Rows of the one period One are grouped by account alone:
// grouped by the period too, the server sorted them in a temporary table.
QString periodSums(const QString& Where, const QString& Extra = QString(), int One = 0)
{
    return QStringLiteral("SELECT ") + (One ? SqlInt(One) + QStringLiteral(" as Periode") : QStringLiteral("LJurnal.Periode")) +
           QStringLiteral(", LJurnal.IdMPrk, SUM(LJurnal.Jml) as Jml\n") + Extra +
           QStringLiteral("FROM qoGLLJurnalHrn LJurnal\nWHERE ") + Where + QStringLiteral("\nGROUP BY ") +
           (One ? QString() : QStringLiteral("LJurnal.Periode, ")) + QStringLiteral("LJurnal.IdMPrk\n");
}

// Then per account and account type of each period's own chart snapshot: the Columns over
// the period sums, Where on the type, and the account's latest period. Kept (keptSums) adds
// the kept figures, which carry their type already. Charts, a condition on MPrk.Periode,
// names the snapshots of the periods summed: the chart keeps one per posted period, and
// without it the join read them all.
QString accountSums(const QString& Sums, const QString& Columns, const QString& Where,
                    const QString& ExtraJoin = QString(), const QString& Kept = QString(),
                    const QString& Charts = QString())
{
    const QString chart = QStringLiteral("JOIN qoGLMPrk MPrk ON (Sums.IdMPrk = MPrk.IdMPrk AND "
                                         "Sums.Periode = MPrk.Periode") +
                          (Charts.isEmpty() ? QString() : QStringLiteral(" AND ") + Charts) +
                          QStringLiteral(")\n");
    if (!Kept.isEmpty())
        return QStringLiteral("SELECT Sums.IdMPrk, Sums.IdMJenisPrk, MJenisPrk.TipePrk"
                              ", MAX(Sums.Periode) as LastPeriode\n") +
               Columns + QStringLiteral("FROM (\nSELECT Sums.*, MPrk.IdMJenisPrk FROM (\n") + Sums +
               QStringLiteral(") Sums\n") + chart + QStringLiteral("UNION ALL\n") + Kept +
               QStringLiteral(") Sums\nJOIN qoGLMJenisPrk MJenisPrk ON "
                              "(Sums.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n") +
               ExtraJoin + QStringLiteral("WHERE ") + Where +
               QStringLiteral("\nGROUP BY Sums.IdMPrk, Sums.IdMJenisPrk, MJenisPrk.TipePrk\n");
    return QStringLiteral("SELECT Sums.IdMPrk, MPrk.IdMJenisPrk, MJenisPrk.TipePrk"
                          ", MAX(Sums.Periode) as LastPeriode\n") +
           Columns + QStringLiteral("FROM (\n") + Sums +
           QStringLiteral(") Sums\n") + chart +
           QStringLiteral("JOIN qoGLMJenisPrk MJenisPrk ON "
                          "(MPrk.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n") +
           ExtraJoin + QStringLiteral("WHERE ") + Where +
           QStringLiteral("\nGROUP BY Sums.IdMPrk, MPrk.IdMJenisPrk, MJenisPrk.TipePrk\n");
}

// The identifying columns of a grouped report over Acc. Code and name come from the chart of
// the period shown (ShownPeriode), so an account whose code changed shows its code of that
// period; an account missing there keeps the one of its latest period.
QString groupedAccount(const QString& Periode)
{
    return QStringLiteral("SELECT ") + (Periode.isEmpty() ? QString() : Periode + QStringLiteral(", ")) +
           QStringLiteral("Acc.IdMPrk, COALESCE(Shown.KdMPrk, Own.KdMPrk) as KdMPrk"
                          ", COALESCE(Shown.NmMPrk, Own.NmMPrk) as NmMPrk, Acc.IdMJenisPrk"
                          ", MJenisPrk.KdMJenisPrk, MJenisPrk.NmMJenisPrk, Acc.TipePrk\n");
}

QString groupedJoins(const QString& Acc, const QString& ShownPeriode)
{
    return QStringLiteral("FROM (\n") + Acc +
           QStringLiteral(") Acc\n"
                          "LEFT OUTER JOIN qoGLMPrk Shown ON (Shown.Periode = ") +
           ShownPeriode +
           QStringLiteral(" AND Shown.IdMPrk = Acc.IdMPrk)\n"
                          "LEFT OUTER JOIN qoGLMPrk Own ON (Own.Periode = Acc.LastPeriode AND "
                          "Own.IdMPrk = Acc.IdMPrk)\n"
                          "LEFT OUTER JOIN qoGLMJenisPrk MJenisPrk ON "
                          "(Acc.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n");
}

// The posting periods whose month lies in [From, Until): a subquery of Periode.
QString periodesIn(const QDate& From, const QDate& Until, const QString& Select)
{
    return QStringLiteral("(SELECT ") + Select +
           QStringLiteral(" FROM qoGLPosting Posting WHERE Posting.Tgl >= ") + SqlDate(From) +
           QStringLiteral(" AND Posting.Tgl < ") + SqlDate(Until) + u')';
}

// Profit and loss: Jml1 and Jml2 summed over the period sums of Where (on LJurnal, without
// the closes) by the conditions Cond1 and Cond2 on the period sums.
QString labaRugi(const QString& Periode, const QString& Where, const QString& Cond1,
                 const QString& Cond2, const QString& ExtraJoin, const QString& ShownPeriode)
{
    const QString acc = accountSums(
        periodSums(Where + QStringLiteral(" AND ") + notClose()),
        QStringLiteral(", SUM(IF(") + Cond1 + QStringLiteral(", Sums.Jml, 0)) as Jml1\n, SUM(IF(") +
            Cond2 + QStringLiteral(", Sums.Jml, 0)) as Jml2\n"),
        QStringLiteral("MJenisPrk.TipePrk IN (4, 5)"), ExtraJoin);
    return groupedAccount(Periode) +
           QStringLiteral(", IF(Acc.TipePrk = 4, 0, 1) as OrderGroup\n"
                          ", IF(Acc.TipePrk = 4, 'Pendapatan', 'Biaya') as StrGroup\n"
                          ", Acc.Jml1, Acc.Jml2\n"
                          ", IF(Acc.TipePrk = 4, -1 * Acc.Jml1, Acc.Jml1) as JmlLR1\n"
                          ", IF(Acc.TipePrk = 4, -1 * Acc.Jml2, Acc.Jml2) as JmlLR2\n") +
           groupedJoins(acc, ShownPeriode);
}

QString labaRugiReport(const QString& Text)
{
    return wrap(Text) + QStringLiteral("WHERE (") + nonZero(QStringLiteral("TableAll.JmlLR1")) +
           QStringLiteral(" OR ") + nonZero(QStringLiteral("TableAll.JmlLR2")) +
           QStringLiteral(")\nORDER BY TableAll.OrderGroup, TableAll.KdMJenisPrk, "
                          "TableAll.KdMPrk");
}

// The filters of the ledger book's window; a blank text filters nothing.
struct BookFilter {
    QString KdMPrk, NmMPrk, Note;
    bool MemoOnly = false;
    bool NonZero = false;
    bool Ordered = false;
    // The accounts of the code and name filters, read beforehand; none: read in the statement.
    const QList<int>* Accounts = nullptr;
};

// The code and name filters on any chart row; empty when neither filters.
QStringList chartFilters(const QString& KdMPrk, const QString& NmMPrk)
{
    QStringList inChart;
    for (const auto& [column, filter] : {std::pair{QStringLiteral("Prk.KdMPrk"), KdMPrk.trimmed()},
                                         std::pair{QStringLiteral("Prk.NmMPrk"), NmMPrk.trimmed()}})
        if (!matchesAll(filter))
            inChart << likeFilter(column, filter);
    return inChart;
}

// The accounts carrying a matching code and name in any chart, read through the (Periode,
// KdMPrk) index, which carries the id: no chart row is read.
QString chartAccounts(const QStringList& InChart)
{
    return QStringLiteral("SELECT DISTINCT Prk.IdMPrk FROM qoGLMPrk Prk FORCE INDEX (IX_qoGLMPrk_Kode) WHERE ") +
           InChart.join(QStringLiteral(" AND "));
}

// Account ids as constants of an IN list; no account matches no row.
QString idsIn(const QString& Column, const QList<int>& Ids)
{
    if (Ids.isEmpty())
        return QStringLiteral("0 = 1");
    QStringList ids;
    for (const int id : Ids)
        ids << QString::number(id);
    return Column + QStringLiteral(" IN (") + ids.join(u',') + u')';
}

// The ledger book: per account one opening row (every row dated before From), then the rows
// of the range, each branch with the window's filters. Code and name come from the chart of
// To's period, or from the live chart when that month has no posted or prepared period. With
// a kept month ending before From, the balance is its figures plus the rows dated after it.
QString bukuBesar(const QDate& From, const QDate& To, const BookFilter& F, const TClosing& Kept)
{
    const QString from = SqlDate(From);
    const QString note =
        QStringLiteral("Saldo Awal per ") + DateText(From, QStringLiteral("d MMM yyyy"));
    const QDate month(To.year(), To.month(), 1);
    // The period shown as a scalar subquery: read once, it is a constant of the chart's key,
    // where a derived table of it put every ledger row through a join buffer.
    const QString shown =
        QStringLiteral("LEFT OUTER JOIN qoGLMPrk Shown ON (Shown.Periode = (SELECT COALESCE(MAX(Posting.Periode), 0) "
                       "FROM qoGLPosting Posting WHERE Posting.Tgl >= ") +
        SqlDate(month) + QStringLiteral(" AND Posting.Tgl < ") + SqlDate(month.addMonths(1)) +
        QStringLiteral(" AND (Posting.Posted = 1 OR Posting.Prepared = 1)) AND Shown.IdMPrk = ");
    const QString kode = QStringLiteral("COALESCE(Shown.KdMPrk, MPrk.KdMPrk)");
    const QString nama = QStringLiteral("COALESCE(Shown.NmMPrk, MPrk.NmMPrk)");

    // A code or name filter first narrows the ledger to the accounts that carry a matching
    // code and name in any chart, read through the account's own index; each row is then
    // held to the code and name it shows.
    const QStringList inChart = chartFilters(F.KdMPrk, F.NmMPrk);
    QStringList asShown;  // the same filters on the code and name shown
    for (const auto& [expression, filter] : {std::pair{kode, F.KdMPrk.trimmed()}, std::pair{nama, F.NmMPrk.trimmed()}})
        if (!matchesAll(filter))
            asShown << likeFilter(expression, filter);
    const bool byAccount = !inChart.isEmpty();
    // Given ids bound the ledger's (IdMPrk, TglTrans) index to each account's date range; a
    // join on the accounts of the statement reaches every row of each account.
    const bool byIds = byAccount && F.Accounts;
    const QString inIds = byIds ? idsIn(QStringLiteral("LJurnal.IdMPrk"), *F.Accounts) + QStringLiteral(" AND ") : QString();
    QString ledger = QStringLiteral("qoGLLJurnalHrn LJurnal");
    QString accountWhere;
    if (byAccount) {
        if (!byIds)
            ledger = u'(' + chartAccounts(inChart) + QStringLiteral(") Accounts\nSTRAIGHT_JOIN qoGLLJurnalHrn LJurnal");
        accountWhere = QStringLiteral(" AND ") + asShown.join(QStringLiteral(" AND "));
    }
    const QString ledgerOn =
        byAccount && !byIds ? QStringLiteral(" ON (LJurnal.IdMPrk = Accounts.IdMPrk)") : QString();
    const QString noteFilter = F.Note.trimmed();
    const bool byNote = !matchesAll(noteFilter);

    QString text;
    if (!F.MemoOnly) {
        // The balance before From through the index of (IdMPrk, TglTrans, Periode, Jml).
        QString before = ledger + QStringLiteral(" FORCE INDEX (idx_qoGLLJurnalHrn_PrkTgl)") + ledgerOn +
                         QStringLiteral("\nWHERE ") + inIds + QStringLiteral("LJurnal.TglTrans < ") + from;
        if (Kept.Exists() && Kept.End < From) {
            // Only the rows after the kept month: every account's are one range of the
            // ledger's own date order, one account's a range of its index.
            QString kept = TDBLJurnalHrn::ClosingTable() + QStringLiteral(" Kept");
            if (byAccount && !byIds)
                kept = u'(' + chartAccounts(inChart) + QStringLiteral(") Accounts\nSTRAIGHT_JOIN ") + kept +
                       QStringLiteral(" ON (Kept.IdMPrk = Accounts.IdMPrk)");
            const QString keptIds = byIds ? idsIn(QStringLiteral("Kept.IdMPrk"), *F.Accounts) + QStringLiteral(" AND ") : QString();
            before = QStringLiteral("(\nSELECT Kept.PeriodeAwal as Periode, Kept.IdMPrk, Kept.Jml\nFROM ") + kept +
                     QStringLiteral("\nWHERE ") + keptIds + keptWhere(Kept, 'T') +
                     QStringLiteral("\nUNION ALL\nSELECT LJurnal.Periode, LJurnal.IdMPrk, LJurnal.Jml\nFROM ") + ledger +
                     (byAccount ? QStringLiteral(" FORCE INDEX (idx_qoGLLJurnalHrn_PrkTgl)") : QString()) + ledgerOn +
                     QStringLiteral("\nWHERE ") + inIds + SqlAfterDay(QStringLiteral("LJurnal.TglTrans"), Kept.End) +
                     QStringLiteral(" AND LJurnal.TglTrans < ") + from +
                     QStringLiteral("\n) LJurnal");
        }
        QString opening =
            QStringLiteral("SELECT MIN(LJurnal.Periode) as Periode, LJurnal.IdMPrk, "
                           "'' as JenisTrans, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans\n"
                           ", CAST(") +
            from + QStringLiteral(" AS DATE) as TglTrans, CAST(") + from +
            QStringLiteral(" AS DATE) as TglCreate, 0 as OrderBy\n"
                           ", SUM(LJurnal.Jml) as Jml, 0 as IdMCurrency, 0 as Kurs, ") +
            SqlStr(note) + QStringLiteral(" as Keterangan\nFROM ") + before +
            QStringLiteral("\nGROUP BY LJurnal.IdMPrk\n");
        QStringList having;
        if (F.NonZero)
            having << nonZero(QStringLiteral("SUM(LJurnal.Jml)"));
        if (byNote)
            having << likeNote(SqlStr(note), QStringLiteral("''"), noteFilter);
        if (!having.isEmpty())
            opening += QStringLiteral("HAVING ") + having.join(QStringLiteral(" AND ")) + u'\n';
        text = QStringLiteral("SELECT LOpening.*\n") + accountColumns(kode, nama) +
               lineColumns(QStringLiteral("LOpening")) + QStringLiteral("FROM (\n") + opening +
               QStringLiteral(") LOpening\n") + shown + QStringLiteral("LOpening.IdMPrk)\n") +
               accountJoins(QStringLiteral("LOpening"));
        if (byAccount)
            text += QStringLiteral("WHERE ") + accountWhere.mid(5) + u'\n';
        text += QStringLiteral("UNION ALL\n");
    }
    text += QStringLiteral("SELECT LJurnal.*\n") + accountColumns(kode, nama) +
            lineColumns(QStringLiteral("LJurnal")) + QStringLiteral("FROM ") + ledger + ledgerOn +
            u'\n' + shown + QStringLiteral("LJurnal.IdMPrk)\n") +
            accountJoins(QStringLiteral("LJurnal")) + QStringLiteral("WHERE ") + inIds +
            SqlDayRange(QStringLiteral("LJurnal.TglTrans"), From, To);
    if (F.NonZero)
        text += QStringLiteral(" AND ") + nonZero(QStringLiteral("LJurnal.Jml"));
    if (byNote)
        text += QStringLiteral(" AND ") +
                likeNote(QStringLiteral("LJurnal.Keterangan"), QStringLiteral("LJurnal.BuktiTrans"),
                         noteFilter);
    if (F.MemoOnly)
        text += QStringLiteral(" AND (LJurnal.JenisTrans = ") + SqlStr("GTJ") + u')';
    text += accountWhere + u'\n';
    if (!F.Ordered)
        return text;
    // Two accounts may show one code: the account id keeps each one's rows together. Without
    // the opening rows there is no union, and a bare TglCreate would name every joined table's.
    return text + QStringLiteral("ORDER BY KdMPrk, IdMPrk, Periode, OrderTrans, TglTrans, Time(") +
           (F.MemoOnly ? QStringLiteral("LJurnal.") : QString()) +
           QStringLiteral("TglCreate), IdTrans, JenisTrans, IdTransD, OrderBy");
}

}  // namespace

TDBLJurnalHrn::TDBLJurnalHrn(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

bool TDBLJurnalHrn::InsertRow(int Periode, int IdMPrk, const QString& JenisTrans, int IdTrans,
                              int IdTransD, const QString& BuktiTrans, const QDateTime& TglTrans,
                              const QDateTime& TglCreate, int OrderBy, Currency Jml,
                              int IdMCurrency, Currency Kurs, const QString& Keterangan)
{
    const QStringList values{SqlInt(Periode),       SqlInt(IdMPrk),        SqlStr(JenisTrans),
                             SqlInt(IdTrans),       SqlInt(IdTransD),      SqlStr(BuktiTrans),
                             SqlDateTime(TglTrans), SqlDateTime(TglCreate), SqlInt(OrderBy),
                             SqlCurr(Jml),          SqlInt(IdMCurrency),   SqlCurr(Kurs),
                             SqlStr(Keterangan)};
    return InsertInto(kTable,
                      QStringLiteral("Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, "
                                     "TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, "
                                     "Keterangan"),
                      values.join(QStringLiteral(", ")));
}

bool TDBLJurnalHrn::ClearPeriode(int Periode)
{
    return DeleteFrom(kTable, QStringLiteral("Periode = ") + SqlInt(Periode));
}

bool TDBLJurnalHrn::WriteClosing(int Periode, const QDate& End)
{
    TClosing before;
    if (!ClosingBefore(QDate(End.year(), End.month(), 1), before))
        return false;
    const QString kept = QStringLiteral("UNION ALL\nSELECT Kept.PeriodeAwal, Kept.PeriodeAkhir, Kept.IdMPrk, "
                                        "Kept.IdMJenisPrk, Kept.Jml\nFROM ") +
                         ClosingTable() + QStringLiteral(" Kept\nWHERE ");
    // By period, grouped by the type of each period's own chart as the grouped reports do:
    // summed per period and account first, then joined to the chart (a row each).
    bool used = false;
    const QString periods = afterKept(Periode, true, before, used);
    QString typed = QStringLiteral("SELECT Sums.Periode as PeriodeAwal, Sums.Periode as PeriodeAkhir, "
                                   "Sums.IdMPrk, MPrk.IdMJenisPrk, Sums.Jml\nFROM (\n") +
                    periodSums(periods, QString(), onePeriod(Periode, true, before)) +
                    QStringLiteral(") Sums\nJOIN qoGLMPrk MPrk ON (Sums.IdMPrk = MPrk.IdMPrk AND "
                                   "Sums.Periode = MPrk.Periode AND ") +
                    keptCharts(Periode, before) + QStringLiteral(")\n");
    // By date, every row whatever its chart.
    QString dated = QStringLiteral("SELECT MIN(LJurnal.Periode) as PeriodeAwal, MAX(LJurnal.Periode) as PeriodeAkhir, "
                                   "LJurnal.IdMPrk, 0 as IdMJenisPrk, SUM(LJurnal.Jml) as Jml\nFROM qoGLLJurnalHrn LJurnal\nWHERE ") +
                    (used ? SqlAfterDay(QStringLiteral("LJurnal.TglTrans"), before.End) + QStringLiteral(" AND ")
                          : QString()) +
                    SqlUpToDay(QStringLiteral("LJurnal.TglTrans"), End) +
                    QStringLiteral("\nGROUP BY LJurnal.IdMPrk\n");
    if (used) {
        typed += kept + keptWhere(before, 'P') + u'\n';
        dated += kept + keptWhere(before, 'T') + u'\n';
    }
    const auto insert = [&](char Jenis, const QString& Rows) {
        return ExecSQL(QStringLiteral("INSERT INTO ") + ClosingTable() +
                       QStringLiteral(" (Periode, Jenis, IdMPrk, IdMJenisPrk, PeriodeAwal, PeriodeAkhir, Jml)\n"
                                      "SELECT ") +
                       SqlInt(Periode) + QStringLiteral(", '") + QLatin1Char(Jenis) +
                       QStringLiteral("', Sums.IdMPrk, Sums.IdMJenisPrk, MIN(Sums.PeriodeAwal), "
                                      "MAX(Sums.PeriodeAkhir), SUM(Sums.Jml)\nFROM (\n") +
                       Rows + QStringLiteral(") Sums\nGROUP BY Sums.IdMPrk, Sums.IdMJenisPrk"));
    };
    return insert('P', typed) && insert('T', dated);
}

bool TDBLJurnalHrn::ClosingBefore(int Periode, TClosing& Kept)
{
    Kept = TClosing();
    TPosting posting;
    // No such period (or its row unreadable, the error shown): every row is summed.
    if (!TDBPosting(nullptr, Global->Connection).GetByPeriode(Periode, posting))
        return true;
    const QDate day = posting.Tgl.date();
    if (!ClosingBefore(QDate(day.year(), day.month(), 1), Kept))
        return false;
    if (Kept.Periode >= Periode)
        Kept = TClosing();
    return true;
}

bool TDBLJurnalHrn::ClosingBefore(const QDate& From, TClosing& Kept)
{
    return TDBPosting(nullptr, Global->Connection).LastClosing(ClosingName(), From.addDays(-1), Kept);
}

QString TDBLJurnalHrn::JurnalHarianSQL(const QDate& From, const QDate& To)
{
    return QStringLiteral("SELECT LJurnal.*\n") + accountColumns() +
           lineColumns(QStringLiteral("LJurnal")) +
           QStringLiteral("FROM qoGLLJurnalHrn LJurnal\n") +
           accountJoins(QStringLiteral("LJurnal")) + QStringLiteral("WHERE ") +
           SqlDayRange(QStringLiteral("LJurnal.TglTrans"), From, To) + u'\n';
}

QString TDBLJurnalHrn::BukuBesarSQL(const QDate& From, const QDate& To, const TClosing& Kept)
{
    return bukuBesar(From, To, BookFilter(), Kept);
}

QString TDBLJurnalHrn::NeracaSQL(int Periode, const TClosing& Kept)
{
    const QString p = SqlInt(Periode);
    bool kept = false;
    const QString rows = afterKept(Periode, true, Kept, kept);
    const QString acc = accountSums(
        periodSums(rows, QString(), onePeriod(Periode, true, Kept)),
        QStringLiteral(", SUM(Sums.Jml) as Jml1\n, SUM(IF(Sums.Periode <= ") + SqlInt(Periode - 1) +
            QStringLiteral(", Sums.Jml, 0)) as Jml2\n"),
        QStringLiteral("MJenisPrk.TipePrk IN (1, 2, 3)"), QString(), kept ? keptSums(Kept) : QString(),
        keptCharts(Periode, Kept));
    return groupedAccount(p + QStringLiteral(" as Periode")) +
           QStringLiteral(", IF(Acc.TipePrk = 1, 0, 1) as OrderGroup1\n"
                          ", IF(Acc.TipePrk = 1, 'Aktiva', 'Pasiva') as StrGroup1\n"
                          ", IF(Acc.TipePrk = 1, 0, IF(Acc.TipePrk = 2, 1, 2)) as OrderGroup2\n"
                          ", IF(Acc.TipePrk = 1, 'Aktiva', IF(Acc.TipePrk = 2, 'Hutang', "
                          "'Modal')) as StrGroup2\n"
                          ", Acc.Jml1, Acc.Jml2\n"
                          ", IF(Acc.TipePrk = 1, Acc.Jml1, -1 * Acc.Jml1) as JmlNeraca1\n"
                          ", IF(Acc.TipePrk = 1, Acc.Jml2, -1 * Acc.Jml2) as JmlNeraca2\n") +
           groupedJoins(acc, p);
}

QString TDBLJurnalHrn::LabaRugiSQL(int Periode)
{
    const QString p = SqlInt(Periode), before = SqlInt(Periode - 1);
    return labaRugi(p + QStringLiteral(" as Periode"),
                    QStringLiteral("LJurnal.Periode >= ") + before +
                        QStringLiteral(" AND LJurnal.Periode <= ") + p,
                    QStringLiteral("Sums.Periode = ") + p, QStringLiteral("Sums.Periode = ") + before,
                    QString(), p);
}

QString TDBLJurnalHrn::LabaRugiTahunanSQL(int Year)
{
    const QDate start(Year - 1, 1, 1), year(Year, 1, 1), end(Year + 1, 1, 1);
    return labaRugi(SqlInt(Year) + QStringLiteral(" as Periode"),
                    QStringLiteral("LJurnal.Periode IN ") +
                        periodesIn(start, end, QStringLiteral("Posting.Periode")),
                    QStringLiteral("Year(Posting.Tgl) = ") + SqlInt(Year),
                    QStringLiteral("Year(Posting.Tgl) = ") + SqlInt(Year - 1),
                    QStringLiteral("JOIN qoGLPosting Posting ON (Sums.Periode = Posting.Periode)\n"),
                    periodesIn(year, end, QStringLiteral("MAX(Posting.Periode)")));
}

QString TDBLJurnalHrn::TrialBalanceSQL(int Periode, const TClosing& Kept)
{
    const QString p = SqlInt(Periode);
    bool kept = false;
    const QString earlier = afterKept(Periode, false, Kept, kept);
    const QString zeroSplit = QStringLiteral(", 0 as Debit, 0 as Kredit\n");
    // Earlier periods need only their sums and the current one its debit/credit split without
    // the closes: two plain ranges of the (Periode, IdMPrk, JenisTrans, Jml) index, each
    // grouped in index order, where one condition over both made the server sort them.
    // After a kept month just before P the earlier periods are none.
    const QString sums =
        (earlier.isEmpty() ? QString()
                           : periodSums(earlier, zeroSplit, onePeriod(Periode, false, Kept)) + QStringLiteral("UNION ALL\n")) +
        periodSums(QStringLiteral("LJurnal.Periode = ") + p + QStringLiteral(" AND ") + notClose(),
                   QStringLiteral(", SUM(IF(LJurnal.Jml >= 0, LJurnal.Jml, 0)) as Debit\n"
                                  ", SUM(IF(LJurnal.Jml < 0, LJurnal.Jml, 0)) as Kredit\n"),
                   Periode);
    const QString acc = accountSums(
        sums,
        QStringLiteral(", SUM(IF(Sums.Periode < ") + p +
            QStringLiteral(", Sums.Jml, 0)) as SaldoAwal\n, SUM(Sums.Debit) as MutasiDebit\n"
                           ", SUM(Sums.Kredit) as MutasiKredit\n, SUM(Sums.Jml) as SaldoAkhir\n"),
        QStringLiteral("(MJenisPrk.TipePrk IN (1, 2, 3) OR (MJenisPrk.TipePrk IN (4, 5) AND "
                       "Sums.Periode = ") +
            p + QStringLiteral("))"),
        QString(), kept ? keptSums(Kept, zeroSplit) : QString(),
        keptCharts(Periode, Kept));
    // Debit or credit by the sign of the balance in cents.
    const auto split = [](const QString& Column) {
        const QString sum = QStringLiteral("Acc.") + Column;
        return QStringLiteral(", IF(ROUND(") + sum + QStringLiteral(", 2) >= 0, ") + sum +
               QStringLiteral(", 0) as ") + Column + QStringLiteral("Debit\n, IF(ROUND(") + sum +
               QStringLiteral(", 2) < 0, -1 * ") + sum + QStringLiteral(", 0) as ") + Column +
               QStringLiteral("Kredit\n");
    };
    return groupedAccount(QString()) +
           QStringLiteral(", CASE Acc.TipePrk WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 1 "
                          "WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END as OrderGroup1\n"
                          ", CASE Acc.TipePrk WHEN 1 THEN 'Aktiva' WHEN 2 THEN 'Pasiva' "
                          "WHEN 3 THEN 'Pasiva' WHEN 4 THEN 'Pendapatan' WHEN 5 THEN 'Biaya' "
                          "ELSE '' END as StrGroup1\n"
                          ", CASE Acc.TipePrk WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 2 "
                          "WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END as OrderGroup2\n"
                          ", CASE Acc.TipePrk WHEN 1 THEN 'Aktiva' WHEN 2 THEN 'Hutang' "
                          "WHEN 3 THEN 'Modal' WHEN 4 THEN 'Pendapatan' WHEN 5 THEN 'Biaya' "
                          "ELSE '' END as StrGroup2\n") +
           split(QStringLiteral("SaldoAwal")) +
           QStringLiteral(", Acc.MutasiDebit\n, -1 * Acc.MutasiKredit as MutasiKredit\n") +
           split(QStringLiteral("SaldoAkhir")) + groupedJoins(acc, p);
}

QString TDBLJurnalHrn::JurnalHarianReportSQL(const QDate& From, const QDate& To,
                                             const QString& Note, bool NonZeroOnly,
                                             bool MemoOnly)
{
    QString text = JurnalHarianSQL(From, To);
    const QString note = Note.trimmed();
    if (!matchesAll(note))
        text += QStringLiteral("AND ") +
                likeNote(QStringLiteral("LJurnal.Keterangan"), QStringLiteral("LJurnal.BuktiTrans"), note) +
                u'\n';
    if (NonZeroOnly)
        text += QStringLiteral("AND (LJurnal.Jml <> 0)\n");
    if (MemoOnly)
        text += QStringLiteral("AND (LJurnal.JenisTrans = ") + SqlStr("GTJ") + QStringLiteral(")\n");
    return text + QStringLiteral(
                      "ORDER BY LJurnal.Periode, OrderTrans, LJurnal.TglTrans, "
                      "Time(LJurnal.TglCreate), LJurnal.IdTrans, LJurnal.JenisTrans, "
                      "LJurnal.OrderBy, LJurnal.IdTransD");
}

QString TDBLJurnalHrn::BukuBesarReportSQL(const QDate& From, const QDate& To,
                                          const QString& KdMPrk, const QString& NmMPrk,
                                          const QString& Note, bool MemoOnly, const TClosing& Kept,
                                          const QList<int>* Accounts)
{
    BookFilter filter;
    filter.KdMPrk = KdMPrk;
    filter.NmMPrk = NmMPrk;
    filter.Note = Note;
    filter.MemoOnly = MemoOnly;
    filter.NonZero = true;
    filter.Ordered = true;
    filter.Accounts = Accounts;
    return bukuBesar(From, To, filter, Kept);
}

bool TDBLJurnalHrn::BookAccounts(const QString& KdMPrk, const QString& NmMPrk, QList<int>& Ids)
{
    Ids.clear();
    const QStringList inChart = chartFilters(KdMPrk, NmMPrk);
    if (inChart.isEmpty())
        return true;
    if (!OpenSQL(chartAccounts(inChart)))
        return false;
    for (; !Eof(); Next())
        Ids << FieldByName(QStringLiteral("IdMPrk")).AsInteger();
    Close();
    return true;
}

QString TDBLJurnalHrn::NeracaReportSQL(int Periode, const TClosing& Kept)
{
    return wrap(NeracaSQL(Periode, Kept)) + QStringLiteral("WHERE (") +
           nonZero(QStringLiteral("TableAll.JmlNeraca1")) + QStringLiteral(" OR ") +
           nonZero(QStringLiteral("TableAll.JmlNeraca2")) +
           QStringLiteral(")\nORDER BY TableAll.OrderGroup1, TableAll.OrderGroup2, "
                          "TableAll.KdMJenisPrk, TableAll.KdMPrk");
}

QString TDBLJurnalHrn::LabaRugiReportSQL(int Periode)
{
    return labaRugiReport(LabaRugiSQL(Periode));
}

QString TDBLJurnalHrn::LabaRugiTahunanReportSQL(int Year)
{
    return labaRugiReport(LabaRugiTahunanSQL(Year));
}

QString TDBLJurnalHrn::TrialBalanceReportSQL(int Periode, const TClosing& Kept)
{
    QStringList any;
    for (const char* c : {"SaldoAwalDebit", "SaldoAwalKredit", "MutasiDebit", "MutasiKredit",
                          "SaldoAkhirDebit", "SaldoAkhirKredit"})
        any << nonZero(QStringLiteral("TableAll.") + QLatin1String(c));
    return wrap(TrialBalanceSQL(Periode, Kept)) + QStringLiteral("WHERE (") +
           any.join(QStringLiteral(" OR ")) +
           QStringLiteral(")\nORDER BY TableAll.OrderGroup1, TableAll.OrderGroup2, "
                          "TableAll.KdMJenisPrk, TableAll.KdMPrk");
}
