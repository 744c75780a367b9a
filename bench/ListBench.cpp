// List and lookup loads of a filtered, ordered page from a 1,000,000-row table, each next to
// the same statement run bare on the same connection (read row by row, every column), as a
// ratio. Needs a server: OMBRIT_DB_SOCKET or OMBRIT_DB_HOST/PORT, OMBRIT_DB_USER/PASSWORD.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "forms/qoBrowseForm.h"
#include "forms/qoListParts.h"
#include "forms/qoMasterForm.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/ui/qoDialogService.h"

namespace {

constexpr int TableRows = 1000000;
const QString Database = QStringLiteral("ombrit_bench_list");

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool haveServer()
{
    return !env("OMBRIT_DB_SOCKET").isEmpty() || !env("OMBRIT_DB_HOST").isEmpty();
}

// Answers every dialog silently, so a failure shows up as a skipped benchmark, not a box.
class QuietDialogs : public TqoDialogService {
public:
    QString lastError;
    int Message(Kind kind, const QString&, const QString& text, int) override
    {
        if (kind == Error)
            lastError = text;
        return No;
    }
    bool Input(const QString&, const QString&, QString&) override { return false; }
    QString SaveFileName(const TqoFileDialogOptions&) override { return {}; }
    QString OpenFileName(const TqoFileDialogOptions&) override { return {}; }
};

QSqlDatabase rawConnection(const QString& database)
{
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("bench_raw"))
                          ? QSqlDatabase::database(QStringLiteral("bench_raw"), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_raw"));
    db.setHostName(env("OMBRIT_DB_HOST").isEmpty() ? QStringLiteral("localhost") : env("OMBRIT_DB_HOST"));
    db.setPort(env("OMBRIT_DB_PORT").toInt());
    db.setUserName(env("OMBRIT_DB_USER"));
    db.setPassword(env("OMBRIT_DB_PASSWORD"));
    db.setDatabaseName(database);
    if (!env("OMBRIT_DB_SOCKET").isEmpty())
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + env("OMBRIT_DB_SOCKET"));
    return db;
}

// The bench database from schema/, with TableRows units of measure (made once, then reused).
bool prepareDatabase(QString& error)
{
    {
        QSqlDatabase db = rawConnection(QString());
        if (!db.open()) {
            error = db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Database + QStringLiteral(".qoINMStn"));
        if (q.next() && q.value(0).toInt() == TableRows)
            return true;
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + Database);
        q.exec(QStringLiteral("CREATE DATABASE ") + Database + QStringLiteral(" CHARACTER SET utf8mb4"));
        db.close();
    }
    QSqlDatabase db = rawConnection(Database);
    if (!db.open()) {
        error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    const QDir schema(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../schema")));
    for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(schema.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + file.fileName();
            return false;
        }
        for (const QString& statement : QString::fromUtf8(file.readAll()).split(QStringLiteral(";\n"))) {
            QString text;
            for (const QString& line : statement.split(u'\n'))
                if (!line.trimmed().startsWith(QStringLiteral("--")))
                    text += line + u'\n';
            if (!text.trimmed().isEmpty() && !q.exec(text)) {
                error = name + QStringLiteral(": ") + q.lastError().text();
                return false;
            }
        }
    }
    // Codes S0000001 ..., one unit in ten inactive, one in fifty deleted.
    if (!q.exec(QStringLiteral(
            "INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif, Hapus, TglCreate) "
            "SELECT CONCAT('S', LPAD(seq, 7, '0')), CONCAT('Satuan ', seq), seq % 10 <> 0, seq % 50 = 0, "
            "'2024-01-01' + INTERVAL (seq % 700) DAY FROM seq_1_to_%1").arg(TableRows))) {
        error = q.lastError().text();
        return false;
    }
    q.exec(QStringLiteral("ANALYZE TABLE qoINMStn"));
    return true;
}

class TFormBenchStn : public TFormqoMaster {
public:
    TFormBenchStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
        : TFormqoMaster(Owner, Global, User, MenuId, Name)
    {
        setWindowTitle(QStringLiteral("Satuan"));
        DesignSQL = QStringLiteral("SELECT IdMStn, KdMStn, NmMStn, Aktif, TglCreate\n  FROM qoINMStn\n WHERE Hapus = 0");
        DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMStn"), 1, 80},
                                {QStringLiteral("Nama"), QStringLiteral("NmMStn"), 1, 170},
                                {QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                                {QStringLiteral("Tgl Create"), QStringLiteral("TglCreate"), 11, 90}});
    }
};

struct Bench {
    QTemporaryDir dir;
    QuietDialogs dialogs;
    std::unique_ptr<TqoGlobal> global;
    TMUser developer;
    std::unique_ptr<TFormBenchStn> list;
    std::unique_ptr<TFormqoBrowse> browse;
    QString error;

    Bench()
    {
        SetDialogs(&dialogs);
        if (!prepareDatabase(error))
            return;
        auto* setting = new TqoSetting(dir.filePath(QStringLiteral("ombrit")), nullptr, dir.path());
        setting->Database.HostName = env("OMBRIT_DB_HOST");
        setting->Database.Port = env("OMBRIT_DB_PORT").toInt();
        setting->Database.UserName = env("OMBRIT_DB_USER");
        setting->Database.Password = env("OMBRIT_DB_PASSWORD");
        setting->Database.DatabaseName = Database;
        global = std::make_unique<TqoGlobal>(setting, nullptr);
        global->Connection->SetUnixSocket(env("OMBRIT_DB_SOCKET"));
        TqoDatabaseSetting& d = setting->Database;
        if (!global->Connection->Connect(d.DatabaseName, d.HostName, d.UserName, d.Password, d.Port, true)) {
            error = QStringLiteral("cannot connect: ") + dialogs.lastError;
            return;
        }
        developer.IdMUser = -1;
        developer.KdMUser = QStringLiteral("dev");
        developer.IsDeveloper = true;

        // The list: units whose code holds "1", active only, ordered by code.
        list.reset(CreateForm<TFormBenchStn>(nullptr, global.get(), developer, 101, QString()));
        list->DefaultFilterFieldIdx1 = 0;
        list->DefaultFilterFieldIdx2 = 2;
        list->DefaultOrderFieldIdx = 0;
        list->PresetText1 = QStringLiteral("1");
        list->show();

        // The lookup: codes beginning with "S0", ordered by code.
        browse = std::make_unique<TFormqoBrowse>(nullptr, global.get(), nullptr, false);
        browse->FromText = QStringLiteral("( ") + list->DesignSQL + QStringLiteral(" ) MStn");
        browse->Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMStn"), QStringLiteral("IdMStn"), 3, 0, false);
        browse->Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMStn"), QStringLiteral("KdMStn"), 1, 80);
        browse->Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMStn"), QStringLiteral("NmMStn"), 1, 170);
        browse->KodeFieldName = QStringLiteral("KdMStn");
        browse->NamaFieldName = QStringLiteral("NmMStn");
        browse->FilterText = QStringLiteral("S0");
        browse->show();
        auto* row = browse->FilterRows.first();
        row->ComboBoxOperator->setCurrentText(QStringLiteral("Diawali dengan"));
        browse->CheckBoxDoOrder->setChecked(true);
    }
    ~Bench() { SetDialogs(nullptr); }
};

Bench& bench()
{
    static Bench b;
    return b;
}

// Runs the statement bare and reads every column of every row; the row count.
int bare(TqoDBMySQL* connection, const QString& text)
{
    QSqlQuery q(connection->Handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(text))
        return -1;
    int rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// Skips with a message when there is no server or the bench data could not be made.
bool ready(benchmark::State& state)
{
    if (!haveServer()) {
        state.SkipWithError("no database server: set OMBRIT_DB_SOCKET or OMBRIT_DB_HOST (scripts/db start)");
        return false;
    }
    if (!bench().error.isEmpty()) {
        state.SkipWithError(bench().error.toStdString().c_str());
        return false;
    }
    return true;
}

template <class Load>
void compare(benchmark::State& state, QLineEdit* limit, TqoGridQuery* query, TqoDataGridModel* model, Load load)
{
    Bench& b = bench();
    const QSignalBlocker quiet(limit);  // the limit is set here, not typed
    limit->setText(QString::number(state.range(0)));
    load();
    const QString text = query->SQL();
    if (model->rowCount() != state.range(0) || bare(b.global->Connection, text) != state.range(0)) {
        state.SkipWithError("the page does not hold the rows asked for");
        return;
    }
    double windowNs = 0, bareNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        load();
        windowNs += double(t.nsecsElapsed());
        t.start();
        bare(b.global->Connection, text);
        bareNs += double(t.nsecsElapsed());
    }
    state.counters["window_ms"] = benchmark::Counter(windowNs / 1e6 / double(state.iterations()));
    state.counters["bare_ms"] = benchmark::Counter(bareNs / 1e6 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(windowNs / bareNs);
}

void BM_ListLoad(benchmark::State& state)
{
    if (!ready(state))
        return;
    Bench& b = bench();
    compare(state, b.list->EditMaxRecords, b.list->Query, b.list->DataSource, [&b] { b.list->LoadWithFilters(); });
}

void BM_LookupLoad(benchmark::State& state)
{
    if (!ready(state))
        return;
    Bench& b = bench();
    compare(state, b.browse->EditMaxRecords, b.browse->Query, b.browse->DataSource,
            [&b] { b.browse->LoadWithFilters(); });
}

}  // namespace

BENCHMARK(BM_ListLoad)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LookupLoad)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
