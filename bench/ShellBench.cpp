// Start-up time on the private server (OMBRIT_DB_* from scripts/db): the bare connection
// against the program start up to the log-in window (splash, main window, connect with the
// version check and the seeds on an existing database), and the connect that seeds a fresh
// database. Run: scripts/db start DIR; set -a; . DIR/env; build/ombrit_bench
//     --benchmark_filter=Start
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "shell/MainForm.h"
#include "shell/qoSYLoginForm.h"
#include "shell/qoSplashForm.h"
#include "shell/qoStartup.h"

namespace {

const QString BenchDatabase = QStringLiteral("ombrit_bench_start");

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool haveServer(benchmark::State& state)
{
    if (env("OMBRIT_DB_SOCKET").isEmpty()) {
        state.SkipWithError("OMBRIT_DB_SOCKET is not set (start a server with scripts/db)");
        return false;
    }
    return true;
}

// Drops and loads the benchmark's database from schema/.
bool loadSchema()
{
    QSqlDatabase db = bench::rawConnection(QStringLiteral("bench_admin"));
    QString error;
    return (db.isOpen() || db.open()) && bench::createDatabase(db, BenchDatabase, error);
}

TqoGlobal* newGlobal(const QTemporaryDir& dir, QObject* owner)
{
    auto* s = new TqoSetting(dir.filePath(QStringLiteral("ombrit")), nullptr, dir.path());
    s->Database = {QStringLiteral("localhost"), env("OMBRIT_DB_USER"), env("OMBRIT_DB_PASSWORD"),
                   0, BenchDatabase};
    auto* g = new TqoGlobal(s, owner);
    g->Connection->SetUnixSocket(env("OMBRIT_DB_SOCKET"));
    return g;
}

// Splash, main window and its silent connect, up to the log-in window's creation.
bool startToLogIn(const QTemporaryDir& dir)
{
    TFormqoSplash splash;
    splash.Title = QStringLiteral("Ombrit");
    splash.show();
    splash.repaint();
    TFormMain main;
    main.GlobalFactory = [&](QObject* owner) { return newGlobal(dir, owner); };
    if (!main.Connect(true))
        return false;
    auto login = TFormqoSYLogIn::Create(&main, main.Global, main.LoggedUser.get());
    return login != nullptr;
}

void BM_StartBareConnection(benchmark::State& state)
{
    if (!haveServer(state) || !loadSchema()) {
        state.SkipWithError("no database");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        std::unique_ptr<TqoGlobal> g(newGlobal(dir, nullptr));
        TqoDatabaseSetting d = g->Setting->Database;
        if (!g->Connection->Connect(d.DatabaseName, d.HostName, d.UserName, d.Password, d.Port, true))
            state.SkipWithError("connect failed");
    }
}
BENCHMARK(BM_StartBareConnection)->Unit(benchmark::kMillisecond);

void BM_StartToLogInWindow(benchmark::State& state)
{
    if (!haveServer(state) || !loadSchema()) {
        state.SkipWithError("no database");
        return;
    }
    QTemporaryDir dir;
    if (!startToLogIn(dir))  // seeds the database once
        state.SkipWithError("start failed");
    for (auto _ : state)
        if (!startToLogIn(dir))
            state.SkipWithError("start failed");
}
BENCHMARK(BM_StartToLogInWindow)->Unit(benchmark::kMillisecond);

void BM_StartSeedingFreshDatabase(benchmark::State& state)
{
    if (!haveServer(state)) {
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        if (!loadSchema())
            state.SkipWithError("no database");
        state.ResumeTiming();
        if (!startToLogIn(dir))
            state.SkipWithError("start failed");
    }
}
BENCHMARK(BM_StartSeedingFreshDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
