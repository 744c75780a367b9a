#pragma once
// What the benchmarks share: the private server of scripts/db (OMBRIT_DB_* in the
// environment), databases made from schema/, the system's context on such a database, the
// objects that must be gone before the application object is, and the interleaved comparison
// of one operation's ways: each repetition runs every side once, the first side moving on by
// one each time, and the minimum and median of each side are reported.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/qoDialogService.h"

class TqoDBMySQL;
class TqoGlobal;
struct TMUser;

namespace bench {

QString env(const char* name);
bool haveServer();

// A connection of its own to Database (empty: none chosen), outside the system's classes.
QSqlDatabase rawConnection(const QString& name, const QString& database = QString());
bool exec(QSqlDatabase& db, const QString& sql, QString& error);
// Drops Database, creates it and loads schema/ into it; the connection then uses it.
bool createDatabase(QSqlDatabase& db, const QString& database, QString& error);
// The number of rows of Table in Database, -1 when there is no such table.
qint64 rowCount(QSqlDatabase& db, const QString& database, const QString& table);

// Records a failure as the benchmark's error; every dialog answers No.
class QuietDialogs : public TqoDialogService {
public:
    QString last;
    int Message(Kind kind, const QString&, const QString& text, int) override;
    bool Input(const QString&, const QString&, QString&) override { return false; }
    QString SaveFileName(const TqoFileDialogOptions&) override { return {}; }
    QString OpenFileName(const TqoFileDialogOptions&) override { return {}; }
};
QuietDialogs& dialogs();

// The system's context connected to Database; its configuration lives in a temporary folder.
std::unique_ptr<TqoGlobal> connect(const QString& database, QString& error);

// Runs Done before the application object ends (windows, contexts, connections).
void atExit(std::function<void()> Done);
void runAtExit();

// The Developer account, which may open every window.
TMUser developer();

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MB, 0 when it cannot be read.
double statusMb(const char* key);

// The statement run bare and read row by row, every column; the row count or -1.
qint64 readBare(TqoDBMySQL* connection, const QString& text);

// The next side finds the server as the last one found it: the rows a side deleted or rolled
// back purged.
bool purged(TqoGlobal* Global);

// Every statement gives the first one's columns (count and names) and rows, value by value
// in the same order; numbers equal when they differ only in trailing zeros of the fraction.
// Otherwise the benchmark is failed with the first difference and false returned.
bool sameResult(benchmark::State& state, TqoDBMySQL* connection, const QStringList& statements);

// The C library's zone as the program had it before it set TZ: unset for the scope.
class UnsetTimeZone {
public:
    UnsetTimeZone();
    ~UnsetTimeZone();

private:
    QByteArray saved_;
    bool wasSet_;
};

constexpr int MinRounds = 7;

struct Side {
    std::string name;
    std::function<qint64()> run;  // the row count, -1 on failure
    // Untimed, after each run: puts back what the next side must find the same (a rolled-back
    // transaction, the server's purge of the rows a side deleted).
    std::function<bool()> after = {};
    // Sides of one book give as many rows as each other; books of other sizes may give more
    // (empty: every side reads the same rows).
    std::string book = {};
};

// Runs the sides interleaved (a warm-up round first), checks that all sides of a book give as
// many rows (rows_<book> when there are several books), and sets <side>_min_ms and
// <side>_med_ms; the iteration time is Measured's median. Ratios names pairs (numerator,
// denominator) reported as <a>/<b> on medians and minima. Fewer than seven rounds give
// medians of noise on a shared machine: seven is the least taken.
void compare(benchmark::State& state, const std::vector<Side>& sides, const std::string& measured,
             const std::vector<std::pair<std::string, std::string>>& ratios, int repetitions = MinRounds);

}  // namespace bench
