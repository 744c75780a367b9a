// List and lookup loads of a filtered, ordered page from a table of 1,000,000 and 3,000,000
// units, each run three ways, interleaved:
//   old   the statement the window built before (Upper() on both sides of a text filter, a
//         condition for an empty text), loaded into the window's grid, with TZ unset as the
//         program ran then;
//   new   the window's own load (statement, grid, found label);
//   own   the window's statement run bare (every column read, nothing kept);
//   best  the statement a MariaDB developer would write for the same rows and columns, bare;
//         checked to give own's columns and rows in own's order before the timing.
// own/best compares two bare reads; new/own is what the window's grid adds.
// Needs the private server of scripts/db (OMBRIT_DB_* in the environment); the units are
// generated once into ombrit_bench_list_1m and _3m and reused.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

#include "bench/BenchSupport.h"
#include "forms/qoBrowseForm.h"
#include "forms/qoListParts.h"
#include "forms/qoMasterForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/data/qoDataGridModel.h"
#include "foundation/qoSYMUser.h"

namespace {

// Each size has its own database, 1 giving ombrit_bench_list_1m and 3 giving ombrit_bench_list_3m,
// so both can stay on the server and lists() can judge each by its own row count.
QString databaseOf(int millions)
{
    return QStringLiteral("ombrit_bench_list_%1m").arg(millions);
}

// Base query shared by the list window, the lookup and both former statements; best spells the
// same thing out by hand. A column added or moved here must change in Columns too, at the same
// place, or the check before the timing no longer holds.
const QString Design = QStringLiteral("SELECT IdMStn, KdMStn, NmMStn, Aktif, TglCreate\n  FROM qoINMStn\n WHERE Hapus = 0");

// A minimal list window over qoINMStn: it supplies a statement and four grid columns and leaves
// filtering and loading to TFormqoMaster. IdMStn is selected but gets no grid column.
class TFormBenchStn : public TFormqoMaster {
public:
    TFormBenchStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name)
        : TFormqoMaster(Owner, Global, User, MenuId, Name)
    {
        setWindowTitle(QStringLiteral("Satuan"));
        DesignSQL = Design;
        // The first text of each entry is its caption. The cases choose filter and order columns
        // by caption through findText, so a caption renamed here must be renamed in the BM_
        // functions as well.
        DataSource->SetColumns({{QStringLiteral("Kode"), QStringLiteral("KdMStn"), 1, 80},
                                {QStringLiteral("Nama"), QStringLiteral("NmMStn"), 1, 170},
                                {QStringLiteral("Aktif"), QStringLiteral("Aktif"), 2, 40},
                                {QStringLiteral("Tgl Create"), QStringLiteral("TglCreate"), 11, 90}});
    }
};

// Either global is null and error tells why, or the windows are ready; callers test global.
// Members are destroyed in reverse order, so both windows go before the user and the global object
// they were built with.
struct Lists {
    QString error;
    std::unique_ptr<TqoGlobal> global;
    TMUser developer;
    std::unique_ptr<TFormBenchStn> list;
    std::unique_ptr<TFormqoBrowse> browse;
};

// Codes S0000001 ..., one unit in ten inactive, one in fifty deleted.
bool generate(QSqlDatabase& db, int millions, QString& error)
{
    // seq_1_to_N is MariaDB's sequence table, so one statement makes all rows. Seven digits hold
    // even 3000000, which makes code order equal number order. Every deleted unit (a multiple of
    // 50) is also inactive (a multiple of 10). ANALYZE runs last so that the optimizer's
    // statistics describe the filled table.
    return bench::exec(db,
                       QStringLiteral("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif, Hapus, TglCreate) "
                                      "SELECT CONCAT('S', LPAD(seq, 7, '0')), CONCAT('Satuan ', seq), seq % 10 <> 0, "
                                      "seq % 50 = 0, '2024-01-01' + INTERVAL (seq % 700) DAY FROM seq_1_to_%1")
                           .arg(millions * 1000000),
                       error) &&
           bench::exec(db, QStringLiteral("ANALYZE TABLE qoINMStn"), error);
}

// Builds the windows of one size on first use and hands out the same ones afterwards. A failed
// setup is kept too, so later benchmarks of that size report the same error instead of trying
// again.
Lists& lists(int millions)
{
    static std::map<int, std::unique_ptr<Lists>> made;
    auto& slot = made[millions];
    if (slot)
        return *slot;
    // The lookup above has already inserted the empty slot, so the size is 1 only while the first
    // size is being built, and the cleanup is registered once. Clearing the map there keeps the
    // widgets from living on until static destruction, after main has returned.
    if (made.size() == 1)
        bench::atExit([] { made.clear(); });
    slot = std::make_unique<Lists>();
    Lists& l = *slot;
    if (!bench::haveServer()) {
        l.error = "no database server: start one with scripts/db start DIR and load DIR/env";
        return l;
    }
    const QString database = databaseOf(millions);
    {
        QSqlDatabase db = bench::rawConnection(QStringLiteral("bench_list_setup"));
        if (!db.open()) {
            l.error = "cannot connect";
            return l;
        }
        // Any other count, such as that of a partly filled table, leads to a new database and a
        // full generation.
        if (bench::rowCount(db, database, QStringLiteral("qoINMStn")) != millions * 1000000) {
            std::fprintf(stderr, "generating %d000000 units into %s ...\n", millions, qPrintable(database));
            if (!bench::createDatabase(db, database, l.error) || !generate(db, millions, l.error))
                return l;
        }
        db.close();
    }
    // Qt wants no QSqlDatabase copy of a connection left when it is removed; the block above ends
    // the life of db first.
    QSqlDatabase::removeDatabase(QStringLiteral("bench_list_setup"));
    l.global = bench::connect(database, l.error);
    if (!l.global)
        return l;
    l.developer.IdMUser = TDBMUser::DeveloperId;
    l.developer.KdMUser = QStringLiteral("dev");
    l.developer.IsDeveloper = true;
    // CreateForm returns a plain pointer and no owner is passed, so the unique_ptr is what deletes
    // the window. The user record must be filled before this call, which receives it.
    l.list.reset(CreateForm<TFormBenchStn>(nullptr, l.global.get(), l.developer, 101, QString()));
    l.list->show();
    l.browse = std::make_unique<TFormqoBrowse>(nullptr, l.global.get(), nullptr, false);
    // The lookup selects from a derived table, so its base query is put in brackets and given an
    // alias. runLookup reuses this text for the former statement.
    l.browse->FromText = QStringLiteral("( ") + Design + QStringLiteral(" ) MStn");
    l.browse->Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMStn"), QStringLiteral("IdMStn"), 3, 0, false);
    l.browse->Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMStn"), QStringLiteral("KdMStn"), 1, 80);
    l.browse->Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMStn"), QStringLiteral("NmMStn"), 1, 170);
    l.browse->KodeFieldName = QStringLiteral("KdMStn");
    l.browse->NamaFieldName = QStringLiteral("NmMStn");
    l.browse->show();
    return l;
}

// One filter row set as a user leaves it: column, operator and text (or True/False).
void setRow(TqoFilterRow* row, const QString& column, const QString& op, const QString& value)
{
    // With the signals blocked, no connected handler reacts to a half-set row. It also means that
    // nothing follows the column change by itself, hence the explicit BuildEditor below.
    const QSignalBlocker a(row->ComboBoxField), b(row->ComboBoxOperator), c(row->EditTextKey), d(row->ComboBoxKey);
    row->ComboBoxField->setCurrentIndex(row->ComboBoxField->findText(column));
    row->BuildEditor();
    row->ComboBoxOperator->setCurrentText(op);
    // Kind is read after BuildEditor has run for the new column; it decides whether the value goes
    // into the True/False box or the text box.
    if (row->Kind == TqoFilterKind::YesNo)
        row->ComboBoxKey->setCurrentText(value);
    else
        row->EditTextKey->setText(value);
}

// The former window's statement, loaded into a grid as the window loads it.
qint64 loadFormer(TqoGlobal* global, const QString& text, const QList<TqoDataGridColumn>& columns)
{
    // Held to the end of the function, so it covers both the query and the filling of the grid,
    // and only this one of the interleaved ways.
    const bench::UnsetTimeZone formerZone;
    TqoGridQuery query(nullptr, global->Connection);
    TqoDataGridModel grid;
    grid.SetColumns(columns);
    // -1 keeps a failed statement apart from an empty result, which gives 0.
    if (!query.OpenSQL(text))
        return -1;
    query.FillGrid(grid);
    query.Close();
    return grid.rowCount();
}

// former continues after the bracketed base query and best after "Hapus = 0", so best must start
// with AND or ORDER BY. @N in both stands for the row limit. Unused texts are empty, not null,
// because order is dereferenced.
struct Case {
    const char *column1, *op1, *text1, *column2, *op2, *text2;
    const char* order;  // a column caption; empty: unordered (lookup only)
    const char *former, *best;
};

const char* const Columns = "IdMStn, KdMStn, NmMStn, Aktif, TglCreate";

// Sets the window's controls from the case, builds the former and best statements as text, takes
// own from the window, checks own against best and then times all four. The first argument is the
// size in millions, the second the row limit.
void runList(benchmark::State& state, const Case& c)
{
    Lists& l = lists(int(state.range(0)));
    if (!l.global) {
        state.SkipWithError(l.error.toStdString().c_str());
        return;
    }
    const int rows = int(state.range(1));
    TFormBenchStn* w = l.list.get();
    // The window is shared by all list benchmarks and keeps its last filter, so each case sets
    // both rows, even to an empty text.
    setRow(w->FilterRow1, QLatin1String(c.column1), QLatin1String(c.op1), QString::fromUtf8(c.text1));
    setRow(w->FilterRow2, QLatin1String(c.column2), QLatin1String(c.op2), QString::fromUtf8(c.text2));
    {
        const QSignalBlocker a(w->ComboBoxOrderField), b(w->EditMaxRecords);
        w->ComboBoxOrderField->setCurrentIndex(w->ComboBoxOrderField->findText(QLatin1String(c.order)));
        w->EditMaxRecords->setText(QString::number(rows));
    }
    const QString former = QStringLiteral("SELECT * FROM (") + Design + QStringLiteral("\n) MasterTable\n") +
                           QString::fromUtf8(c.former).replace(QStringLiteral("@N"), QString::number(rows));
    const QString best = QStringLiteral("SELECT ") + QLatin1String(Columns) +
                         QStringLiteral(" FROM qoINMStn WHERE Hapus = 0") + QString::fromUtf8(c.best).replace(QStringLiteral("@N"), QString::number(rows));
    TqoGlobal* g = l.global.get();
    const QList<TqoDataGridColumn> columns = w->DataSource->Columns();
    // Taken only now because the statement is built from the controls set above.
    const QString own = w->FilterSQL(true);
    if (!bench::sameResult(state, g->Connection, {own, best}))
        return;
    bench::compare(state,
                   {{"old", [g, former, columns] { return loadFormer(g, former, columns); }},
                    {"new",
                     [w] {
                         w->LoadWithFilters();
                         return qint64(w->DataSource->rowCount());
                     }},
                    {"own", [g, own] { return bench::readBare(g->Connection, own); }},
                    {"best", [g, best] { return bench::readBare(g->Connection, best); }}},
                   "own", {{"own", "best"}, {"new", "own"}, {"old", "new"}});
    // Drops the first four lines and folds the rest into one. In the former layout those are the
    // base query and its closing bracket, so the label would start at WHERE.
    state.SetLabel(w->Query->SQL().section(u'\n', 4).simplified().toStdString());
}

// Same course as runList, but for the lookup window, which has one filter row set here; column2,
// op2 and text2 are not read.
void runLookup(benchmark::State& state, const Case& c)
{
    Lists& l = lists(int(state.range(0)));
    if (!l.global) {
        state.SkipWithError(l.error.toStdString().c_str());
        return;
    }
    const int rows = int(state.range(1));
    TFormqoBrowse* b = l.browse.get();
    setRow(b->FilterRows.first(), QLatin1String(c.column1), QLatin1String(c.op1), QString::fromUtf8(c.text1));
    {
        const QSignalBlocker x(b->ComboBoxOrderField), y(b->EditMaxRecords), z(b->CheckBoxDoOrder);
        // An empty order text has the terminating zero as its first character, so the box is
        // unticked and the lookup runs unordered.
        b->CheckBoxDoOrder->setChecked(*c.order != 0);
        b->ComboBoxOrderField->setCurrentIndex(b->ComboBoxOrderField->findText(QLatin1String(c.order)));
        b->EditMaxRecords->setText(QString::number(rows));
    }
    const QString former = QStringLiteral("SELECT *\nFROM ") + b->FromText + u'\n' + QString::fromUtf8(c.former).replace(QStringLiteral("@N"), QString::number(rows));
    const QString best = QStringLiteral("SELECT ") + QLatin1String(Columns) +
                         QStringLiteral(" FROM qoINMStn WHERE Hapus = 0") + QString::fromUtf8(c.best).replace(QStringLiteral("@N"), QString::number(rows));
    TqoGlobal* g = l.global.get();
    const QList<TqoDataGridColumn> columns = b->DataSource->Columns();
    const QString own = b->FilterSQL(true);
    if (!bench::sameResult(state, g->Connection, {own, best}))
        return;
    bench::compare(state,
                   {{"old", [g, former, columns] { return loadFormer(g, former, columns); }},
                    {"new",
                     [b] {
                         b->LoadWithFilters();
                         return qint64(b->DataSource->rowCount());
                     }},
                    {"own", [g, own] { return bench::readBare(g->Connection, own); }},
                    {"best", [g, best] { return bench::readBare(g->Connection, best); }}},
                   "own", {{"own", "best"}, {"new", "own"}, {"old", "new"}});
    state.SetLabel(b->Query->SQL().section(u'\n', 4).simplified().toStdString());
}

// Codes holding "1", active units only, by code.
void BM_ListContains(benchmark::State& s)
{
    // In code order the 50th match is S0000135, so a read along the codes can stop very early.
    runList(s, {"Kode", "Mengandung", "1", "Aktif", "=", "True", "Kode",
                "WHERE (Upper(KdMStn) LIKE Upper('%1%')) AND (Aktif = 1)\nORDER BY KdMStn Asc\nLIMIT 0, @N\n",
                " AND KdMStn LIKE '%1%' AND Aktif = 1 ORDER BY KdMStn LIMIT @N"});
}

// Codes beginning with "S09", by code: the code's index serves the filter now.
void BM_ListPrefix(benchmark::State& s)
{
    // S09 covers 100,000 codes, 98,000 of them live. The page runs from S0900001 (S0900000 is
    // deleted) to S0901020.
    runList(s, {"Kode", "Diawali dengan", "S09", "Nama", "Mengandung", "", "Kode",
                "WHERE (Upper(KdMStn) LIKE Upper('S09%')) AND (Upper(NmMStn) LIKE Upper('%%'))\n"
                "ORDER BY KdMStn Asc\nLIMIT 0, @N\n",
                " AND KdMStn LIKE 'S09%' ORDER BY KdMStn LIMIT @N"});
}

// Both filter texts empty, by code.
void BM_ListNoFilter(benchmark::State& s)
{
    runList(s, {"Kode", "Mengandung", "", "Nama", "Mengandung", "", "Kode",
                "WHERE (Upper(KdMStn) LIKE Upper('%%')) AND (Upper(NmMStn) LIKE Upper('%%'))\n"
                "ORDER BY KdMStn Asc\nLIMIT 0, @N\n",
                " ORDER BY KdMStn LIMIT @N"});
}

// Codes beginning with "S0", by code.
void BM_LookupPrefix(benchmark::State& s)
{
    // S0 matches 999,999 codes at either size: nearly the whole small table, but a third of the
    // large one.
    runLookup(s, {"Kode", "Diawali dengan", "S0", "", "", "", "Kode",
                  "WHERE ( (Upper(KdMStn) LIKE Upper('S0%')))\nORDER BY KdMStn Asc\nLIMIT 0, @N\n",
                  " AND KdMStn LIKE 'S0%' ORDER BY KdMStn LIMIT @N"});
}

// Names holding "123", unordered.
void BM_LookupContains(benchmark::State& s)
{
    // Without ORDER BY the server chooses which rows fill the limit, so own and best agree only
    // while it reads the table the same way for both.
    runLookup(s, {"Nama", "Mengandung", "123", "", "", "", "",
                  "WHERE ( (Upper(NmMStn) LIKE Upper('%123%')))\nLIMIT 0, @N\n",
                  " AND NmMStn LIKE '%123%' LIMIT @N"});
}

}  // namespace

// Iterations(1) and manual time fit bench::compare, which does the interleaved runs itself. The
// macro ends without a semicolon so that more Args can be chained, as for BM_LookupPrefix.
#define LIST_BENCHMARK(name, rows) \
    BENCHMARK(name)->Args({1, rows})->Args({3, rows})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
LIST_BENCHMARK(BM_ListContains, 50);
LIST_BENCHMARK(BM_ListPrefix, 1000);
LIST_BENCHMARK(BM_ListNoFilter, 50);
LIST_BENCHMARK(BM_LookupPrefix, 50)->Args({1, 1000})->Args({3, 1000});
LIST_BENCHMARK(BM_LookupContains, 50);
