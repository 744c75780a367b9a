/*
 * Reads and writes the posting periods and decides which dates may still be written. FirstOpenDate
 * combines two sources, the lease row of a posting run and the highest posted period, and
 * StillOpen turns the resulting date into a yes or a message. FirstOpenDate also leaves the run's
 * state in Running_, RunHolder_ and RunSince_, which RunningText reads afterwards. The statements
 * of one object share its current result set, so fields are read before Close and before the next
 * statement is opened.
 */
#include "foundation/qoGLPosting.h"

#include "foundation/qoDateText.h"
#include "foundation/qoFunction.h"
#include "foundation/query/qoLease.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kTable = QStringLiteral("qoGLPosting");

// Needs the table under the alias Posting. The text is a bare OR, so a caller that adds an AND
// must put it in parentheses first.
QString postedFilter(bool IncludePrepared)
{
    return IncludePrepared ? QStringLiteral("Posting.Posted = 1 OR Posting.Prepared = 1")
                           : QStringLiteral("Posting.Posted = 1");
}

// The user named in a history line: the developer account, nobody, or the user's code.
QString userColumn(const QString& idColumn, const QString& alias, const QString& name)
{
    return QStringLiteral("IF(") + idColumn + QStringLiteral(" = -1, 'Developer', IF(") + idColumn +
           QStringLiteral(" = 0, '', IFNULL(") + alias + QStringLiteral(".KdMUser, ''))) as ") +
           name;
}

}  // namespace


bool TDBPosting::InsertRow(const TPosting& P)
{
    // The values must stand in the same order as the column names passed to InsertInto below.
    const QStringList values{SqlInt(P.Periode),        SqlDateTime(P.Tgl),
                             SqlInt(P.IdMUserPrepared), SqlDateTime(P.TglPrepared),
                             SqlBool(P.Prepared),       SqlInt(P.IdMUserPosted),
                             SqlDateTime(P.TglPosted),  SqlBool(P.Posted),
                             SqlStr(P.Keterangan)};
    return InsertInto(kTable,
                      QStringLiteral("Periode, Tgl, IdMUserPrepared, TglPrepared, Prepared, "
                                     "IdMUserPosted, TglPosted, Posted, Keterangan"),
                      values.join(QStringLiteral(" ,")));
}

bool TDBPosting::UpdateRow(const TPosting& P)
{
    const QStringList set{QStringLiteral("Tgl = ") + SqlDateTime(P.Tgl),
                          QStringLiteral("IdMUserPrepared = ") + SqlInt(P.IdMUserPrepared),
                          QStringLiteral("TglPrepared = ") + SqlDateTime(P.TglPrepared),
                          QStringLiteral("Prepared = ") + SqlBool(P.Prepared),
                          QStringLiteral("IdMUserPosted = ") + SqlInt(P.IdMUserPosted),
                          QStringLiteral("TglPosted = ") + SqlDateTime(P.TglPosted),
                          QStringLiteral("Posted = ") + SqlBool(P.Posted),
                          QStringLiteral("Keterangan = ") + SqlStr(P.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(" ,")),
                     QStringLiteral("Periode = ") + SqlInt(P.Periode));
}

// With periods 1 to 7 posted, deleting from 5 leaves 4 as the highest, so NextPostingPeriode
// answers 5 again.
bool TDBPosting::DeleteFromPeriode(int Periode)
{
    return DeleteFrom(kTable, QStringLiteral("Periode >= ") + SqlInt(Periode));
}

bool TDBPosting::PeriodeExists(int Periode)
{
    return RecordExists(kTable, QStringLiteral("Periode = ") + SqlInt(Periode));
}

// Needs an open result set standing on a row with all columns of qoGLPosting; it neither moves nor
// closes it, which stays with the caller.
void TDBPosting::ReadRecord(TPosting& P)
{
    P.Periode = FieldByName(QStringLiteral("Periode")).AsInteger();
    P.Tgl = FieldByName(QStringLiteral("Tgl")).AsDateTime();
    P.IdMUserPrepared = FieldByName(QStringLiteral("IdMUserPrepared")).AsInteger();
    P.TglPrepared = FieldByName(QStringLiteral("TglPrepared")).AsDateTime();
    P.Prepared = FieldByName(QStringLiteral("Prepared")).AsInteger() == 1;
    P.IdMUserPosted = FieldByName(QStringLiteral("IdMUserPosted")).AsInteger();
    P.TglPosted = FieldByName(QStringLiteral("TglPosted")).AsDateTime();
    P.Posted = FieldByName(QStringLiteral("Posted")).AsInteger() == 1;
    P.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
}

// A missing period and a failed statement both answer false, and P then keeps what it held before.
bool TDBPosting::GetByPeriode(int Periode, TPosting& P)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLPosting WHERE Periode = ") + SqlInt(Periode)))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(P);
    Close();
    return found;
}

// With nothing posted, Max yields NULL, and a comparison with NULL matches no row; callers
// therefore see Eof, not an error. After a true answer the caller closes the result set.
bool TDBPosting::openLastPosted()
{
    return OpenSQL(QStringLiteral("SELECT * FROM qoGLPosting WHERE Periode = "
                                  "(SELECT Max(Periode) FROM qoGLPosting WHERE Posted = 1)"));
}

int TDBPosting::NextPostingPeriode()
{
    if (!openLastPosted())
        return 0;
    const int next = Eof() ? 1 : FieldByName(QStringLiteral("Periode")).AsInteger() + 1;
    Close();
    return next;
}

QDate TDBPosting::FirstOpenDate()
{
    // Cleared before the first statement, so a failed read cannot leave the holder of an earlier
    // run for RunningText.
    Running_ = false;
    RunHolder_.clear();
    RunSince_ = QDateTime();
    // On a cluster a writer's transaction also refers to the run's row by a row of its own: a
    // take of the lease writes the row anew, and the shared lock below holds on this node only,
    // so the writer's commit and a take it did not see conflict and only the first goes
    // through; the other runs again. On one server that shared lock alone makes a take wait
    // for the writer's commit.
    if (Connection->InTransaction() && Connection->Cluster() && !TqoLease::Refer(Connection, RunLockName()))
        return QDate();
    // The lease is read before the posted periods: a run that ends between the two reads still
    // counts through its lease, while in the other order both could miss its month. Expiry is
    // judged by the server's clock, and Coalesce turns a NULL holder or end into "not held".
    if (!OpenSQL(QStringLiteral("SELECT Catatan, Pemegang, Sejak, Coalesce(Pemegang <> '' AND BerlakuSampai > "
                                "Now(), 0) as Berlaku FROM qoSYLock WHERE NamaLock = ") +
                 SqlStr(RunLockName()) + QStringLiteral(" LOCK IN SHARE MODE")))
        return QDate();
    QDate held;
    if (!Eof() && FieldByName(QStringLiteral("Berlaku")).AsInteger() == 1) {
        held = QDate::fromString(FieldByName(QStringLiteral("Catatan")).AsString(),
                                 QStringLiteral("yyyy-MM-dd"));
        RunHolder_ = FieldByName(QStringLiteral("Pemegang")).AsString();
        RunSince_ = FieldByName(QStringLiteral("Sejak")).AsDateTime();
    }
    Close();
    if (!openLastPosted())
        return QDate();
    // Relies on Tgl being the first of its month, as GetCurrentPeriode proposes it: 1 March 2024
    // gives 1 April, but 15 March would give 15 April.
    QDate lock = Eof() ? QDate(2000, 1, 1)
                       : FieldByName(QStringLiteral("Tgl")).AsDate().addMonths(1);
    Close();
    // With February posted, lock is 1 March; a run noting 2024-03-31 moves it to 1 April and sets
    // Running_. Once March itself is posted both dates are equal, so Running_ stays false even
    // while the lease is still held.
    if (held.isValid() && held.addDays(1) > lock) {
        lock = held.addDays(1);
        Running_ = true;
    }
    if (Checked && Connection->InTransaction())
        Checked();
    return lock;
}

bool TDBPosting::StillOpen(const QDate& Date, const QString& Posted, QString& Message)
{
    Message.clear();
    const QDate lock = FirstOpenDate();
    if (!lock.isValid())
        return false;
    const bool running = Running_;
    bool held = false;
    if (!Date.isValid()) {
        const int next = NextPostingPeriode();
        if (next == 0)
            return false;
        // A next period of 1 means nothing is posted, so only a run can refuse an opening balance
        // here; from 2 on the refusal is the Posted text.
        held = running && next == 1;
        if (next == 1 && !running)
            return true;
    } else {
        // Example with a run on March 2024, lock 1 April: 1 April is open, 15 March is refused as
        // being posted now, and 10 February gets the Posted text. With a null Posted, 10 February
        // is refused because of the run as well, and without a run it is open.
        if (Date >= lock)
            return true;
        // A run holds one month; a date before it lies in a period already posted.
        held = running && (Posted.isNull() || Date >= lock.addMonths(-1));
        if (!held && Posted.isNull())
            return true;
    }
    Message = held ? RunningText(lock) : Posted;
    return false;
}

QString TDBPosting::PostedText(const QDate& LockDate)
{
    return QStringLiteral("Periode ") + DateText(LockDate.addDays(-1), QStringLiteral("MMMM yyyy")) +
           QStringLiteral(" sudah diposting.");
}

// Call it before another FirstOpenDate replaces the holder. Without a holder the sentence ends
// after "sedang diposting".
QString TDBPosting::RunningText(const QDate& LockDate) const
{
    return QStringLiteral("Periode ") +
           DateText(LockDate.addDays(-1), QStringLiteral("MMMM yyyy")) +
           QStringLiteral(" sedang diposting") +
           (RunHolder_.isEmpty() ? QString() : QStringLiteral(" oleh ") + TqoLease::Who(RunHolder_, RunSince_)) + u'.';
}

// On failure P keeps its old content, unlike GetCurrentPeriode, which clears it first.
bool TDBPosting::GetLastPosted(TPosting& P)
{
    if (!openLastPosted())
        return false;
    P.Clear();
    if (!Eof())
        ReadRecord(P);
    Close();
    return true;
}

// Only the highest matching period decides. With 3 posted and 4 prepared, IncludePrepared returns
// row 4 as stored; without it row 3 is found, and P gets period 4 and a date one month later, its
// other fields staying at their defaults.
bool TDBPosting::GetCurrentPeriode(TPosting& P, bool IncludePrepared)
{
    P.Clear();
    const QString filter = IncludePrepared ? QStringLiteral("Posted = 1 OR Prepared = 1")
                                           : QStringLiteral("Posted = 1");
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLPosting WHERE Periode = "
                                "(SELECT Max(Periode) FROM qoGLPosting WHERE ") +
                 filter + u')'))
        return false;
    if (Eof()) {
        P.Periode = 1;
        P.Tgl = FirstOfMonth();
    } else if (FieldByName(QStringLiteral("Posted")).AsInteger() == 1) {
        P.Periode = FieldByName(QStringLiteral("Periode")).AsInteger() + 1;
        P.Tgl = FieldByName(QStringLiteral("Tgl")).AsDateTime().addMonths(1);
    } else {
        ReadRecord(P);
    }
    Close();
    return true;
}

bool TDBPosting::GetHistory(QStringList& Lines, bool IncludePrepared)
{
    Lines.clear();
    // The outer joins keep a period whose user id is 0, -1 or no longer in the user table; an
    // inner join would drop its line.
    const QString text =
        QStringLiteral("SELECT Posting.*, ") +
        userColumn(QStringLiteral("Posting.IdMUserPosted"), QStringLiteral("UserPosted"),
                   QStringLiteral("KdMUserPosted")) +
        QStringLiteral(", ") +
        userColumn(QStringLiteral("Posting.IdMUserPrepared"), QStringLiteral("UserPrepared"),
                   QStringLiteral("KdMUserPrepared")) +
        QStringLiteral(" FROM qoGLPosting Posting "
                       "LEFT OUTER JOIN qoSYMUser UserPosted "
                       "ON (Posting.IdMUserPosted = UserPosted.IdMUser) "
                       "LEFT OUTER JOIN qoSYMUser UserPrepared "
                       "ON (Posting.IdMUserPrepared = UserPrepared.IdMUser) WHERE ") +
        postedFilter(IncludePrepared) +
        QStringLiteral(" ORDER BY Posting.Periode DESC LIMIT 0, 12");
    if (!OpenSQL(text))
        return false;
    const QString stamp = QStringLiteral("dd/MM/yyyy [HH:mm]");
    for (; !Eof(); Next()) {
        TPosting p;
        ReadRecord(p);
        QString line = QStringLiteral("Periode ") + QString::number(p.Periode) +
                       QStringLiteral(" - ") + DateText(p.Tgl.date(), QStringLiteral("MMM yyyy")) +
                       QStringLiteral("; ");
        if (p.Posted)
            line += QStringLiteral("oleh ") + FieldByName(QStringLiteral("KdMUserPosted")).AsString() +
                    QStringLiteral(" tanggal ") + p.TglPosted.toString(stamp);
        else
            line += QStringLiteral("oleh ") +
                    FieldByName(QStringLiteral("KdMUserPrepared")).AsString() +
                    QStringLiteral(" tanggal ") + p.TglPrepared.toString(stamp) +
                    QStringLiteral(" - Prepared");
        if (!p.Keterangan.trimmed().isEmpty())
            line += QStringLiteral("; ") + p.Keterangan;
        Lines << line;
    }
    Close();
    return !Lines.isEmpty();
}

bool TDBPosting::PeriodeListSQL(TPostingItems& Items, bool IncludePrepared)
{
    Items.clear();
    // The month names are spelt out in the statement, so the labels do not depend on the server's
    // language setting.
    const QString text =
        QStringLiteral("SELECT Posting.*, CONCAT(CASE MONTH(Posting.Tgl) "
                       "WHEN 1 THEN 'Januari' WHEN 2 THEN 'Februari' WHEN 3 THEN 'Maret' "
                       "WHEN 4 THEN 'April' WHEN 5 THEN 'Mei' WHEN 6 THEN 'Juni' "
                       "WHEN 7 THEN 'Juli' WHEN 8 THEN 'Agustus' WHEN 9 THEN 'September' "
                       "WHEN 10 THEN 'Oktober' WHEN 11 THEN 'November' WHEN 12 THEN 'Desember' "
                       "ELSE '' END, ' ', DATE_FORMAT(Posting.Tgl, '%Y')) as PeriodeStr "
                       "FROM qoGLPosting Posting WHERE ") +
        postedFilter(IncludePrepared) + QStringLiteral(" ORDER BY Posting.Periode DESC");
    if (!OpenSQL(text))
        return false;
    for (; !Eof(); Next())
        Items.append({FieldByName(QStringLiteral("PeriodeStr")).AsString(),
                      FieldByName(QStringLiteral("Periode")).AsInteger()});
    Close();
    return !Items.isEmpty();
}

bool TDBPosting::YearListSQL(TPostingItems& Items, bool IncludePrepared)
{
    // Emptied first, so a failed statement leaves no old years; the false answer alone does not
    // tell failure from an empty list.
    Items.clear();
    if (!OpenSQL(QStringLiteral("SELECT DISTINCT YEAR(Tgl) as YearStr FROM qoGLPosting Posting "
                                "WHERE ") +
                 postedFilter(IncludePrepared) + QStringLiteral(" ORDER BY YearStr DESC")))
        return false;
    for (; !Eof(); Next()) {
        const int year = FieldByName(QStringLiteral("YearStr")).AsInteger();
        Items.append({QString::number(year), year});
    }
    Close();
    return !Items.isEmpty();
}

TClosing TDBPosting::KeptBefore(TqoDBMySQL* Connection, const QString& Name, const QDate& AsOf)
{
    TClosing kept;  // left as none by a failed read
    // A temporary query of its own, gone at the end of the statement, so a result set the caller
    // has open is not disturbed.
    TDBPosting(nullptr, Connection).LastClosing(Name, AsOf, kept);
    return kept;
}

// A month counts only when it has ended by AsOf: 15 April 2024 reaches March at the latest, 30
// April can reach April. The join on the marks skips posted months without figures for Name, so
// the month found may lie further back than the last posted one.
bool TDBPosting::LastClosing(const QString& Name, const QDate& AsOf, TClosing& Closing)
{
    Closing = TClosing();
    if (!OpenSQL(QStringLiteral("SELECT P.Periode, Last_Day(P.Tgl) as Akhir FROM qoGLPosting P JOIN ") +
                 ClosingMarkTable() + QStringLiteral(" T ON (T.Periode = P.Periode AND T.Nama = ") +
                 SqlStr(Name) + QStringLiteral(") WHERE P.Posted = 1 AND Last_Day(P.Tgl) <= ") +
                 SqlDate(AsOf) + QStringLiteral(" ORDER BY P.Periode DESC LIMIT 1")))
        return false;
    if (!Eof()) {
        Closing.Periode = FieldByName(QStringLiteral("Periode")).AsInteger();
        Closing.End = FieldByName(QStringLiteral("Akhir")).AsDate();
    }
    Close();
    return true;
}
