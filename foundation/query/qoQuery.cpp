/*
 * Runs SQL text on one connection, converts column values, and draws running numbers under named
 * locks. The statements here pass through execute, which drops the previous result, records the
 * text and error state, and reports failures; run then discards the statement, while OpenSQL keeps
 * it open for First, Next and the field readers. The draw methods need the caller's transaction
 * and keep one order: lock the series, read the largest counter, write the counter row. Each step
 * starts only if the one before succeeded.
 */
#include "foundation/query/qoQuery.h"

#include <QDebug>
#include <QMetaType>

#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QDateTime DayZero(QDate(1899, 12, 30), QTime(0, 0));

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// A condition of spaces counts as none, which for UpdateSet and DeleteFrom means the whole table.
bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The server never hands out an id twice on its own: on a cluster node a duplicate of one
// (1062 on the primary key) means another node's row with that id reached this node between
// the id being handed out and the row being written. That is the conflict a certification
// failure (1213) tells of, and is handled as one: the save runs again. A duplicate of any
// other key is the user's, with its own message.
bool handedOutIdTaken(const TqoDBMySQL* Connection, const QSqlError& Error)
{
    return Connection->Cluster() && Error.nativeErrorCode().trimmed() == QLatin1String("1062") &&
           Error.databaseText().contains(QLatin1String("for key 'PRIMARY'"));
}

}  // namespace

// ---- TqoField ----------------------------------------------------------------------------

QString TqoField::AsString() const
{
    if (Value_.isNull())
        return QString();
    // QVariant's own text for a date and time has a "T" and milliseconds; this gives the plain
    // "2024-06-01 08:30:00".
    if (Value_.typeId() == QMetaType::QDateTime)
        return Value_.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return Value_.toString();
}

qint64 TqoField::AsLargeInt() const
{
    if (Value_.isNull())
        return 0;
    bool ok = false;
    const qint64 n = Value_.toLongLong(&ok);
    if (ok)
        return n;
    // Text with decimals fails the integer conversion and is rounded instead: "12.7" gives 13.
    // Text that is no number gives 0.
    const double d = Value_.toDouble(&ok);
    return ok ? qRound64(d) : 0;
}

int TqoField::AsInteger() const
{
    // Meant for values within the range of int; larger ones need AsLargeInt.
    return int(AsLargeInt());
}

double TqoField::AsFloat() const
{
    return Value_.isNull() ? 0.0 : Value_.toDouble();
}

Currency TqoField::AsCurrency() const
{
    if (Value_.isNull())
        return Currency();
    switch (Value_.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(Value_.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Currency::fromUnits(Value_.toLongLong());
    // DECIMAL columns land here, because the precision policy of NewStatement has the driver
    // deliver them as strings.
    default:
        return Currency::fromString(Value_.toString().trimmed());
    }
}

QDateTime TqoField::AsDateTime() const
{
    if (Value_.isNull())
        return DayZero;
    QDateTime dt;
    if (Value_.typeId() == QMetaType::QDate)
        dt = Value_.toDate().startOfDay();
    else if (isText(Value_))
        dt = QDateTime::fromString(Value_.toString().trimmed(), Qt::ISODate);
    else
        dt = Value_.toDateTime();
    // Text that is no valid date, such as "0000-00-00", ends as day zero just like NULL; only
    // IsNull tells the two apart.
    return dt.isValid() ? dt : DayZero;
}

bool TqoField::AsBoolean() const
{
    if (Value_.isNull())
        return false;
    if (isText(Value_)) {
        const QString s = Value_.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        // "2" and "-0.5" are true; "0.00", an empty text and words such as "yes" are false.
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    return Value_.toDouble() != 0.0;
}

QByteArray TqoField::AsBytes() const
{
    return Value_.isNull() ? QByteArray() : Value_.toByteArray();
}

// ---- TqoQuery ----------------------------------------------------------------------------

TqoQuery::TqoQuery(QObject* Owner, TqoDBMySQL* Connection_)
    : QObject(Owner), Connection(Connection_)
{
}

TqoQuery::~TqoQuery() = default;

QSqlQuery TqoQuery::NewStatement() const
{
    QSqlQuery q(Connection->Handle());
    // The policy takes effect with the next exec, so it has to be set before the statement runs.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

bool TqoQuery::HandleQueryError(const QSqlError& Error)
{
    return Connection->HandleError(Error);
}

bool TqoQuery::HandleQueryError(const QString& Message)
{
    return Connection->HandleErrorText(Message);
}

bool TqoQuery::execute(const QString& Text)
{
    Close();
    // Stored before the statement runs, so SQL() names a failed statement too.
    SQL_ = Text;
    DuplicateKey_ = false;
    Query_ = NewStatement();
    if (Query_.exec(SQL_))
        return true;
    // The error is copied first, because replacing Query_ loses it. The failed statement is then
    // released before the handler runs, which may bring up a dialog.
    const QSqlError error = Query_.lastError();
    Query_ = QSqlQuery();
    DuplicateKey_ = error.nativeErrorCode().trimmed() == QLatin1String("1062");
    // This test comes before the quiet one, so QuietDuplicateKey does not silence an id conflict
    // on a cluster. DuplicateKey_ stays true in that case as well.
    if (ServerKeys_ && handedOutIdTaken(Connection, error))
        HandleQueryError(QSqlError(error.driverText(), error.databaseText(), error.type(),
                                   QStringLiteral("1213")));
    else if (!(DuplicateKey_ && QuietDuplicateKey))
        HandleQueryError(error);
    return false;
}

bool TqoQuery::run(const QString& Text, int* NewId)
{
    // Asking for the new id is what marks an insert as using server-given ids. The mark is cleared
    // right after execute, so a later statement with explicit ids is not taken for one.
    ServerKeys_ = NewId != nullptr;
    const bool done = execute(Text);
    ServerKeys_ = false;
    if (!done)
        return false;
    // Has to be read before Query_ is replaced below. For an insert of several rows MySQL reports
    // the id of the first.
    if (NewId)
        *NewId = Query_.lastInsertId().toInt();
    Query_ = QSqlQuery();
    return true;
}

bool TqoQuery::InsertInto(const QString& Table, const QString& Columns, const QString& Values)
{
    return run(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + Columns +
               QStringLiteral(") VALUES (") + Values + QStringLiteral(") "));
}

bool TqoQuery::InsertInto(const QString& Table, const QString& Columns, const QString& Values,
                          int& NewId)
{
    // run writes the id only on success, so it is cleared here for the failure case.
    NewId = 0;
    return run(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + Columns +
                   QStringLiteral(") VALUES (") + Values + QStringLiteral(") "),
               &NewId);
}

QString TqoQuery::LineValueRows(const TqoMemDataSet& Lines, bool NewLines, const QString& IdColumn,
                               const std::function<QString(int Row)>& Values)
{
    const int isNew = Lines.FieldIndex(QStringLiteral("IsNew"));
    const int id = Lines.FieldIndex(IdColumn);
    QStringList rows;
    for (int row = 0; row < Lines.RecordCount(); ++row) {
        // Exactly 1 means new; other values put the line among the loaded ones, so a line falls
        // into one of the two statements and never into both.
        if ((Lines.Value(row, isNew).toLongLong() == 1) != NewLines)
            continue;
        rows << (NewLines ? Values(row)
                          : SqlInt(Lines.Value(row, id).toLongLong()) + QStringLiteral(", ") +
                                Values(row));
    }
    return rows.join(QStringLiteral("), ("));
}

bool TqoQuery::InsertLineRows(const QString& Table, const QString& IdColumn, const QString& Columns,
                              const TqoMemDataSet& Lines,
                              const std::function<QString(int Row)>& Values)
{
    const QString fresh = LineValueRows(Lines, true, IdColumn, Values);
    // The value is not used afterwards. Passing it selects the InsertInto that marks server-given
    // ids, so a clash of ids on a cluster is reported as a conflict. If the second insert fails,
    // the first has already been written, and the caller's transaction must be rolled back.
    int firstId = 0;
    if (!fresh.isEmpty() && !InsertInto(Table, Columns, fresh, firstId))
        return false;
    const QString kept = LineValueRows(Lines, false, IdColumn, Values);
    return kept.isEmpty() || InsertInto(Table, IdColumn + QStringLiteral(", ") + Columns, kept);
}

bool TqoQuery::UpdateSet(const QString& Table, const QString& SetList, const QString& Condition)
{
    QString text = QStringLiteral("UPDATE ") + Table + QStringLiteral(" SET ") + SetList;
    if (blank(Condition))
        text += u' ';
    else
        text += QStringLiteral(" WHERE ") + Condition + u' ';
    return run(text);
}

bool TqoQuery::DeleteFrom(const QString& Table, const QString& Condition)
{
    QString text = QStringLiteral("DELETE FROM ") + Table;
    if (blank(Condition))
        text += u' ';
    else
        text += QStringLiteral(" WHERE ") + Condition + u' ';
    return run(text);
}

bool TqoQuery::ExecSQL(const QString& Text)
{
    return run(Text);
}

bool TqoQuery::OpenSQL(const QString& Text)
{
    // The text ReadText returns is what runs, what SQL() shows and what ReadDone receives;
    // ReadDone is called only after success.
    const QString text = Connection->ReadText(Text);
    if (!execute(text))
        return false;
    Connection->ReadDone(text);
    Record_ = Query_.record();
    // Must be set before First, which treats an inactive query as having no row. Record_ is filled
    // even when the result is empty, so FieldExists still works.
    Active_ = true;
    First();
    return true;
}

bool TqoQuery::TestConnection()
{
    return OpenSQL(Connection->Unwaited(QStringLiteral("SELECT IdGlobalInfo FROM qosyglobalinfo")));
}

int TqoQuery::NextId(const QString& Table, const QString& Expression, const QString& Condition)
{
    QString text = QStringLiteral("SELECT Coalesce(Max(") + Expression +
                   QStringLiteral("), 0) as MaxId FROM ") + Table + u' ';
    if (!blank(Condition))
        text += QStringLiteral("WHERE ") + Condition;
    if (!OpenSQL(text))
        return 0;
    // The aggregate gives one row even for an empty table, with 0, so numbering starts at 1; a
    // maximum of 84 gives 85. The value must be read before Close clears the record.
    const int next = Eof() ? 1 : FieldByName(QStringLiteral("MaxId")).AsInteger() + 1;
    Close();
    return next;
}

bool TqoQuery::RecordExists(const QString& Table, const QString& Condition)
{
    QString text = QStringLiteral("SELECT * FROM ") + Table + u' ';
    if (!blank(Condition))
        text += QStringLiteral("WHERE ") + Condition;
    if (!OpenSQL(text))
        return false;
    // Taken before Close, which sets Eof_.
    const bool found = !Eof();
    Close();
    return found;
}

QDateTime TqoQuery::ServerNow()
{
    if (!OpenSQL(QStringLiteral("SELECT Now() AS Result")))
        return QDateTime::currentDateTime();
    const QDateTime now = FieldByName(QStringLiteral("Result")).AsDateTime();
    Close();
    return now;
}

bool TqoQuery::LockTable(const QString& Table)
{
    // The name is the bare table, without the "#" of SeriesLockName, so this is another lock row
    // than those of the table's number series.
    return Connection->LockName(Table);
}

namespace {

// ASCII digits only, as in the counter pattern of drawNumber; QChar::isDigit would also accept
// digits of other scripts.
bool asciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

}  // namespace

QString TqoQuery::SeriesLockName(const QString& Table, const QString& Head, const QString& Tail)
{
    qsizetype end = Head.size(), start = 0;
    while (end > 0 && asciiDigit(Head[end - 1]))
        --end;
    while (start < Tail.size() && asciiDigit(Tail[start]))
        ++start;
    return Table + u'#' + Head.left(end) + u'*' + Tail.mid(start);
}

bool TqoQuery::LockNumber(const QString& Table, const QString& Number)
{
    // A number of digits only, such as "0007", gives "T#*" both times, the very row DrawNumber
    // locks.
    return Connection->LockName(SeriesLockName(Table, Number, QString())) &&
           Connection->LockName(SeriesLockName(Table, QString(), Number));
}

bool TqoQuery::LockRow(const QString& Table, const QString& IdField, int Id, const QString& Name)
{
    // Only a failed statement returns false; a row that does not exist is not reported. Closing
    // the result does not end the row lock, which lasts as long as the transaction.
    if (!OpenSQL(QStringLiteral("SELECT ") + IdField + QStringLiteral(" FROM ") + Table + QStringLiteral(" WHERE ") +
                 IdField + QStringLiteral(" = ") + SqlInt(Id) + QStringLiteral(" FOR UPDATE")))
        return false;
    Close();
    return Connection->LockName(Name);
}

bool TqoQuery::countDrawn(const QString& Table, const QString& Prefix, qint64 Number)
{
    // Under the series' lock the row is this transaction's alone: the number is written into
    // it in one statement (a new row for a new table or prefix).
    const QString drawSql = SQL_;
    // Relies on a unique key that a repeated table and prefix hit. Nomor is overwritten with the
    // number found in the table, not counted up, while Tarikan starts at 1 and grows by one with
    // each further draw.
    const bool written = ExecSQL(
        QStringLiteral("INSERT INTO qosycounter (Tabel, Awalan, Nomor, Tarikan) VALUES (") +
        SqlStr(Table.toLower()) + QStringLiteral(", ") + SqlStr(Prefix) + QStringLiteral(", ") +
        SqlStr(QString::number(Number)) +
        QStringLiteral(", 1) ON DUPLICATE KEY UPDATE Nomor = VALUES(Nomor), Tarikan = Tarikan + 1"));
    // Restored on failure too, so SQL() keeps showing the statement that read the maximum.
    SQL_ = drawSql;
    return written;
}

int TqoQuery::DrawNumber(const QString& Table, const QString& Expression,
                         const QString& Condition)
{
    if (!Connection->LockName(SeriesLockName(Table, QString(), QString())))
        return 0;
    // Read only after the lock, or two workstations could see the same maximum. A result of 0
    // means the read failed; the counter row is then left alone and 0 is passed on.
    const int next = NextId(Table, Expression, Condition);
    return next > 0 && countDrawn(Table, QString(), next) ? next : 0;
}

namespace {

// Text matched as it stands in a LIKE with ESCAPE '!': a "%" or "_" in it (a category code) is
// no wildcard.
QString likeLiteral(QString Text)
{
    // "!" has to be doubled first: done last, it would also double the escapes just added and turn
    // "%" and "_" back into wildcards. "A_5%" becomes "A!_5!%".
    return Text.replace(u'!', QStringLiteral("!!"))
        .replace(u'%', QStringLiteral("!%"))
        .replace(u'_', QStringLiteral("!_"));
}

}  // namespace

QString TqoQuery::DrawPrefixedNumber(const QString& Table, const QString& Field,
                                     const QString& Prefix, int Width, const QString& Condition,
                                     QString& Message)
{
    // With prefix "PB/24/06/" of 9 characters the counter is read from character 10, so
    // "PB/24/06/0085" gives 85 and the next number at width 4 is "PB/24/06/0086". The server
    // measures the prefix, because QString counts UTF-16 units and not characters.
    return drawNumber(Table, {SeriesLockName(Table, Prefix, QString())}, Field, likeLiteral(Prefix) + u'%', Prefix,
                      QStringLiteral("Substring(") + Field + QStringLiteral(", Char_Length(") +
                          SqlStr(Prefix) + QStringLiteral(") + 1)"),
                      Width, Condition, Message,
                      [&Prefix](const QString& Counter) { return Prefix + Counter; });
}

QString TqoQuery::DrawSeriesNumber(const QString& Table, const QString& Field,
                                   const QString& Series, const QString& Prefix, int Width,
                                   const QString& Condition, QString& Message)
{
    // The maximum runs over the whole series while the result carries Prefix: after
    // "2024/QAV-INV/II/0012" the prefix "2024/QAV-INV/III/" gets 0013. Prefix must end in "/", or
    // the part after the last slash would not be digits alone and later draws would pass over the
    // number.
    return drawNumber(Table, {SeriesLockName(Table, Series, QString()), SeriesLockName(Table, Prefix, QString())},
                      Field, likeLiteral(Series) + u'%', Series,
                      QStringLiteral("Substring_Index(") + Field + QStringLiteral(", '/', -1)"),
                      Width, Condition, Message,
                      [&Prefix](const QString& Counter) { return Prefix + Counter; });
}

QString TqoQuery::DrawSuffixedNumber(const QString& Table, const QString& Field,
                                     const QString& Suffix, int Width, const QString& Condition,
                                     QString& Message)
{
    // Suffix "/PO/IV/21" has 9 characters, so of the 13 in "0007/PO/IV/21" the left 4 are the
    // counter, and the next number is "0008/PO/IV/21".
    return drawNumber(Table, {SeriesLockName(Table, QString(), Suffix)}, Field, u'%' + likeLiteral(Suffix), Suffix,
                      QStringLiteral("Left(") + Field + QStringLiteral(", Char_Length(") + Field +
                          QStringLiteral(") - Char_Length(") + SqlStr(Suffix) + QStringLiteral("))"),
                      Width, Condition, Message,
                      [&Suffix](const QString& Counter) { return Counter + Suffix; });
}

QString TqoQuery::drawNumber(const QString& Table, const QStringList& Locks, const QString& Field,
                             const QString& Pattern, const QString& Series, const QString& Counter, int Width,
                             const QString& Condition, QString& Message,
                             const std::function<QString(const QString&)>& Number)
{
    // Cleared at the start so that an empty result with an empty Message means a failed lock or
    // statement, and one with text means a used-up series.
    Message.clear();
    for (const QString& lock : Locks)
        if (!Connection->LockName(lock))
            return QString();
    // The cast compares counters as numbers; as text "9" would beat "0010". Decimal(65, 0) takes
    // tails too long for a 64-bit integer. The REGEXP leaves out empty tails and ones like
    // "0085A", which the cast would read as 85.
    QString text = QStringLiteral("SELECT Coalesce(Max(Cast(") + Counter +
                   QStringLiteral(" as Decimal(65, 0))), 0) as MaxNo FROM ") + Table +
                   QStringLiteral(" WHERE ") + Field + QStringLiteral(" LIKE ") +
                   SqlStr(Pattern) + QStringLiteral(" ESCAPE '!' AND ") + Counter +
                   QStringLiteral(" REGEXP '^[0-9]+$'");
    // The parentheses keep an OR inside Condition from reaching past the series filter.
    if (!blank(Condition))
        text += QStringLiteral(" AND (") + Condition + u')';
    if (!OpenSQL(text))
        return QString();
    const QString last = FieldByName(QStringLiteral("MaxNo")).AsString();
    Close();
    // Past the width the counter would no longer sort or read as the others do.
    const QString largest(Width, u'9');
    // Compared as text, since the maximum may not fit a qint64; digit strings of equal length sort
    // like numbers. At width 4, "9998" still allows 9999, while "9999" and "10000" end the series.
    if (last.size() > Width || (last.size() == Width && last >= largest)) {
        const QString series = Number(QString());
        Message = QStringLiteral("Nomor otomatis %1 sudah habis (terakhir %2), data tidak bisa "
                                 "disimpan.").arg(series, Number(largest));
        return QString();
    }
    // The check above bounds the maximum by Width digits, so a Width up to 18 keeps this within
    // qint64.
    const qint64 next = last.toLongLong() + 1;
    if (!countDrawn(Table, Series, next))
        return QString();
    // The counter is padded on its own and joined to the prefix or suffix afterwards, so a "%1" in
    // those is not taken for a marker.
    return Number(QStringLiteral("%1").arg(next, Width, 10, QLatin1Char('0')));
}

// ---- dataset ----------------------------------------------------------------------------

int TqoQuery::RecordCount() const
{
    if (!Active_)
        return 0;
    // Qt gives -1 when the driver cannot tell the size; that reads as 0, so loops should go by
    // Eof.
    const int n = Query_.size();
    return n < 0 ? 0 : n;
}

void TqoQuery::First()
{
    Eof_ = !(Active_ && Query_.first());
}

void TqoQuery::Next()
{
    if (!Active_ || Eof_)
        return;
    // Past the last row the query stays on it, as the table classes expect.
    if (!Query_.next()) {
        // The query is valid again on the last row, so fields still return its values while Eof is
        // true.
        Query_.last();
        Eof_ = true;
    }
}

bool TqoQuery::Eof() const
{
    return Eof_;
}

void TqoQuery::Close()
{
    // SQL_ and DuplicateKey_ are kept, so both can still be asked about after closing.
    Query_ = QSqlQuery();
    Record_ = QSqlRecord();
    Active_ = false;
    Eof_ = true;
}

bool TqoQuery::FieldExists(const QString& Name) const
{
    return Record_.indexOf(Name) >= 0;
}

TqoField TqoQuery::FieldByName(const QString& Name) const
{
    // The lookup ignores case and takes the first match when a join returns the same name twice.
    const int i = Record_.indexOf(Name);
    if (i < 0) {
        qWarning() << "TqoQuery: no field" << Name << "in" << SQL_.left(200);
        return TqoField();
    }
    return Field(i);
}

TqoField TqoQuery::Field(int Index) const
{
    // An empty result is active but has no valid row; its fields read as NULL here.
    if (!Active_ || !Query_.isValid())
        return TqoField();
    return TqoField(Query_.value(Index));
}
