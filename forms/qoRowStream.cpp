/*
 * Runs one SQL statement on a connection of its own in a worker thread and hands over its rows
 * while the server is still sending them. The constructor starts the worker, which connects,
 * fetches row by row, turns the values into QVariants and queues them in batches; ReadInto moves
 * these into a data set on the caller's thread. Both sides meet in Shared, under one lock and one
 * condition variable. Start must have returned true before ReadInto is called: without a
 * connection the worker never sets the state ReadInto waits for. Stop ends the statement and joins
 * the thread.
 */
#include "forms/qoRowStream.h"

#include <mysql.h>

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/query/qoDBMySQL.h"
#include "platform/report/ReportMemoryDataset.h"
#include "platform/report/ReportValue.h"

namespace {

// Rows handed over at a time, and how many such batches may wait: what the client holds
// beyond the data set.
constexpr int BatchRows = 256;
// With 256 rows a batch, at most 1024 rows wait in the queue, beside the batch the worker is
// filling.
constexpr size_t BatchesAhead = 4;

// The type a whole read's record gives the column (the driver's own mapping).
QMetaType typeOf(const MYSQL_FIELD& f)
{
    const bool unsignedField = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY: return QMetaType(unsignedField ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT: return QMetaType(unsignedField ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24: return QMetaType(unsignedField ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR: return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG: return QMetaType(unsignedField ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE: return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    // TEXT and BLOB columns share their type codes; the binary flag decides between text and
    // bytes.
    case MYSQL_TYPE_JSON: return QMetaType((f.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
    default: return QMetaType(QMetaType::QString);  // TIME runs past a day: a text
    }
}

// The value the report data set keeps for the text the server sent, as the whole read gives
// it: numbers of the driver's text exact (high precision), whole numbers 64-bit.
QVariant valueOf(const MYSQL_FIELD& f, QMetaType type, const char* text, unsigned long length)
{
    if (!text) return QVariant();
    // Tested before the type, which is a 64-bit integer here: the server sends BIT as raw bytes,
    // highest first, not as digits. The bytes 0x01 0x02 give 258.
    if (f.type == MYSQL_TYPE_BIT) {
        quint64 bits = 0;
        for (unsigned long i = 0; i < length; ++i) bits = (bits << 8) | quint8(text[i]);
        return QVariant::fromValue(bits);
    }
    if (type.id() == QMetaType::QByteArray) return QByteArray(text, qsizetype(length));
    QString s = QString::fromUtf8(text, qsizetype(length));
    switch (type.id()) {
    // Kept apart from the other whole numbers, as the upper half of the unsigned 64-bit range does
    // not fit a qlonglong.
    case QMetaType::ULongLong: return s.toULongLong();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar: return qlonglong(s.toLongLong());
    case QMetaType::Double: return ReportValue::fromDecimalText(s);
    case QMetaType::QDate: return s.isEmpty() ? QDate() : QDate::fromString(s, Qt::ISODate);
    case QMetaType::QDateTime:
        if (s.isEmpty()) return QDateTime();
        // Each position counts the separators already put in: 20240131235959 becomes
        // 2024-01-31T23:59:59.
        if (s.size() == 14)  // yyyyMMddhhmmss
            s.insert(4, u'-').insert(7, u'-').insert(10, u'T').insert(13, u':').insert(16, u':');
        return QDateTime::fromString(s, Qt::ISODate);
    default: return s;
    }
}

// Qt's driver names its handle by the client library's struct: "MYSQL*" or, built against
// MariaDB's headers, "st_mysql*".
bool isClientHandle(const char* Name)
{
    return qstrcmp(Name, "MYSQL*") == 0 || qstrcmp(Name, "st_mysql*") == 0;
}

}  // namespace

struct TqoRowStream::Shared {
    struct Batch {
        // All rows end to end, column by column: with 3 columns, row 2 starts at index 6.
        std::vector<QVariant> values;
        int rows = 0;
    };
    std::mutex lock;
    std::condition_variable changed;
    // Used by the owner's side only, and joined in Stop: destroying a thread that is still
    // joinable would end the program.
    std::thread thread;
    bool opened = false, connected = false, fieldsKnown = false, finished = false, stop = false;
    unsigned long connectionId = 0;
    QStringList names;
    QList<QMetaType> types;
    std::deque<Batch> batches;
    size_t taken = 0;  // rows of the front batch already handed over
    QSqlError error;

    void opening(bool ok, unsigned long id)
    {
        std::lock_guard<std::mutex> l(lock);
        opened = true;
        connected = ok;
        connectionId = id;
        changed.notify_all();
    }
    // False once the reader stopped.
    bool hand(Batch& b)
    {
        std::unique_lock<std::mutex> l(lock);
        // The wait also ends on stop, or a worker facing a full queue would never return and Stop
        // would hang in join.
        changed.wait(l, [this] { return stop || batches.size() < BatchesAhead; });
        if (stop) return false;
        batches.push_back(std::move(b));
        // The move leaves the old row count standing; without a fresh batch the next count would
        // be 257 and never again equal BatchRows.
        b = Batch();
        changed.notify_all();
        return true;
    }
    void finish(const QSqlError& e = QSqlError())
    {
        std::lock_guard<std::mutex> l(lock);
        // An error that arrives after stop is the result of the reader's own KILL QUERY, so it is
        // not kept.
        if (e.isValid() && !stop) error = e;
        finished = true;
        // Set here too, so that a statement that failed before its columns were known still wakes
        // ReadInto.
        fieldsKnown = true;
        changed.notify_all();
    }
    bool stopped()
    {
        std::lock_guard<std::mutex> l(lock);
        return stop;
    }

    void run(QString database, QString host, QString user, QString password, int port, QString socket,
             const QString& text)
    {
        mysql_thread_init();
        {
            // The inner block destroys the connection before mysql_thread_end releases the client
            // library's data for this thread.
            TqoDBMySQL connection;
            connection.SetUnixSocket(socket);
            MYSQL* my = nullptr;
            if (connection.Connect(database, host, user, password, port, true)) {
                const QVariant handle = connection.Handle().driver()->handle();
                if (handle.isValid() && isClientHandle(handle.typeName()))
                    my = *static_cast<MYSQL* const*>(handle.constData());
            }
            password.fill(QChar(u'\0'));
            // Called on failure as well, since Start waits for opened whatever the outcome.
            opening(my != nullptr, my ? mysql_thread_id(my) : 0);
            if (my) read(my, text);
            connection.Disconnect();
        }
        mysql_thread_end();
    }

    // Take it before any further client call on this connection, which could replace the error
    // text and number.
    QSqlError failure(MYSQL* my, const char* what)
    {
        return QSqlError(QStringLiteral("QMYSQL: ") + QLatin1String(what), QString::fromUtf8(mysql_error(my)),
                         QSqlError::StatementError, QString::number(mysql_errno(my)));
    }

    void read(MYSQL* my, const QString& text)
    {
        // The reader may rest a while (its user in a dialog): the server waits for it.
        static const char patience[] = "SET SESSION net_write_timeout = 28800";
        const QByteArray statement = text.toUtf8();
        if (stopped()) return finish();
        if (mysql_real_query(my, patience, sizeof patience - 1) != 0 ||
            mysql_real_query(my, statement.constData(), statement.size()) != 0)
            return finish(failure(my, "Unable to execute query"));
        // Rows are fetched from the server as they are asked for, not stored whole in the client
        // first.
        MYSQL_RES* result = mysql_use_result(my);
        // No result but a field count means a failure; a field count of 0 means a statement that
        // returns no rows, which ends here without columns or error.
        if (!result) return finish(mysql_field_count(my) ? failure(my, "Unable to store result") : QSqlError());
        const unsigned int count = mysql_num_fields(result);
        const MYSQL_FIELD* fields = mysql_fetch_fields(result);
        std::vector<QMetaType> types(count);
        {
            std::lock_guard<std::mutex> l(lock);
            for (unsigned int i = 0; i < count; ++i) {
                types[i] = typeOf(fields[i]);
                names << QString::fromUtf8(fields[i].name);
                this->types << types[i];
            }
            fieldsKnown = true;
            changed.notify_all();
        }
        Batch batch;
        bool going = true;
        while (going) {
            const MYSQL_ROW row = mysql_fetch_row(result);
            if (!row) break;
            const unsigned long* lengths = mysql_fetch_lengths(result);
            for (unsigned int i = 0; i < count; ++i) batch.values.push_back(valueOf(fields[i], types[i], row[i], lengths[i]));
            if (++batch.rows == BatchRows) going = hand(batch);
        }
        // mysql_fetch_row gives null both at the end and on an error; only the error number tells
        // them apart.
        const QSqlError error = going && mysql_errno(my) ? failure(my, "Unable to fetch data") : QSqlError();
        // The last, partly filled batch: 600 rows go over as 256, 256 and 88. After an error it is
        // dropped.
        if (going && !error.isValid() && batch.rows > 0) going = hand(batch);
        // Stopped midway the server was told to stop (Stop): nothing more is waiting.
        mysql_free_result(result);
        // Comes after the result is freed: freeing reads off the rows still under way, and until
        // finished is set Stop can cut that short with its KILL QUERY.
        finish(error);
    }
};

TqoRowStream::TqoRowStream(TqoDBMySQL* Main, const QString& Text) : d(std::make_shared<Shared>()), main_(Main)
{
    std::shared_ptr<Shared> keep = d;
    // The connection's settings are copied here on the caller's thread, so the worker never
    // touches Main. Main must outlive the stream all the same, as Stop sends its KILL QUERY
    // through it.
    d->thread = std::thread([keep, Text, database = Main->DatabaseName(), host = Main->HostName(),
                             user = Main->User(), password = Main->Password(), port = Main->Port(),
                             socket = Main->UnixSocket()] {
        keep->run(database, host, user, password, port, socket, Text);
    });
}

TqoRowStream::~TqoRowStream()
{
    Stop();
}

// Blocks until the attempt to connect has ended. True says only that there is a connection; a
// failing statement shows in the first ReadInto.
bool TqoRowStream::Start()
{
    std::unique_lock<std::mutex> l(d->lock);
    d->changed.wait(l, [this] { return d->opened; });
    return d->connected;
}

// Can be called again: once the worker has ended, no KILL QUERY is sent and the thread is no
// longer joinable. Rows still queued are lost.
void TqoRowStream::Stop()
{
    unsigned long id = 0;
    {
        std::lock_guard<std::mutex> l(d->lock);
        d->stop = true;
        d->batches.clear();
        // Only noted under the lock and sent after it is released, so the worker can go on to
        // finish while the main connection waits for the server.
        if (d->connected && !d->finished) id = d->connectionId;
        d->changed.notify_all();
    }
    // The server's work for it ends now, not once it has sent every row.
    if (id != 0) QSqlQuery(main_->Handle()).exec(QStringLiteral("KILL QUERY ") + QString::number(id));
    if (d->thread.joinable()) d->thread.join();
}

// Appends up to Rows rows, blocking until they are there or the statement has ended; fewer rows
// are no failure. On false the data set may hold rows of earlier batches, which TqoReportReader
// clears.
bool TqoRowStream::ReadInto(ReportMemoryDataset& Dataset, int Rows)
{
    std::unique_lock<std::mutex> l(d->lock);
    d->changed.wait(l, [this] { return d->fieldsKnown; });
    if (d->error.isValid()) return false;
    if (!fields_) {
        Dataset.clear();
        for (int i = 0; i < d->names.size(); ++i) Dataset.addField(d->names[i], d->types[i]);
        fields_ = true;
    }
    const size_t count = size_t(d->names.size());
    for (int done = 0; done < Rows;) {
        d->changed.wait(l, [this] { return !d->batches.empty() || d->finished; });
        if (d->batches.empty()) break;
        Shared::Batch& b = d->batches.front();
        // With Rows 2000, seven whole batches give 1792 rows and the eighth gives 208; taken then
        // stays at 208 and the next call starts with the 48 left.
        const int n = std::min(Rows - done, b.rows - int(d->taken));
        const size_t from = d->taken;
        d->taken += size_t(n);
        const bool used = int(d->taken) == b.rows;
        Shared::Batch whole;
        if (used) {
            // Moved out before the pop, which would destroy the values still to be copied; the pop
            // frees a place for a waiting worker.
            whole = std::move(b);
            d->batches.pop_front();
            d->taken = 0;
            d->changed.notify_all();
        }
        // The values are the batch's own until it is used up: the worker never touches it again.
        const Shared::Batch& rows = used ? whole : d->batches.front();
        // Copying without the lock lets the worker queue more meanwhile. Its push_back leaves
        // references into a deque valid, but Stop clears the queue and so must not run during a
        // copy.
        l.unlock();
        for (size_t r = from; r < from + size_t(n); ++r) Dataset.appendRow(rows.values.data() + r * count, int(count));
        l.lock();
        done += n;
        read_ += n;
    }
    return !d->error.isValid();
}

// Can still be false after the last row was taken, until the worker marks its end; the next
// ReadInto then adds no rows.
bool TqoRowStream::Done() const
{
    std::lock_guard<std::mutex> l(d->lock);
    return d->finished && d->batches.empty();
}

qint64 TqoRowStream::RowsRead() const
{
    // Needs no lock, as the worker never touches this count.
    return read_;
}

// Returned by value, so the error outlives the stream, which TqoReportReader drops before it
// stores the error.
QSqlError TqoRowStream::Error() const
{
    std::lock_guard<std::mutex> l(d->lock);
    return d->error;
}
