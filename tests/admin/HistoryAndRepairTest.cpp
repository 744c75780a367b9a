// The transaction history and the data repair windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

#include "forms/qoListParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoLease.h"
#include "shell/qoSYHistoryTransForm.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYRepairDataForm.h"
#include "tests/admin/AdminSupport.h"

using namespace ombrit::test;

namespace {

// Checks two administration windows against the database. The history test logs an entry for each
// transaction code and expects the list to show the right document number and user. The repair
// tests put a recording cost run behind RepairServices and compare the arguments it receives with
// the items, dates and posting state on the window. That factory and the recorder's static fields
// outlive a single test, so SetUp and TearDown of the repair fixture reset them.
TEST_F(AdminTest, HistoryNamesUserAndDocumentForEveryCode)
{
    struct Code {
        const char* code;
        const char* table;  // nullptr: no document table
        const char* key;
        const char* number;
    };
    // Codes without a table have no document to look up, so their rows must still appear, with an
    // empty number.
    const QList<Code> codes = {
        {"ISA", nullptr, nullptr, nullptr},
        {"IPB", "qoINTLPB", "IdTLPB", "BuktiTLPB"},
        {"ISJ", "qoINTSJ", "IdTSJ", "BuktiTSJ"},
        {"IPY", "qoINTPenyesuaian", "IdTPenyesuaian", "BuktiTPenyesuaian"},
        {"PSA", nullptr, nullptr, nullptr},
        {"PPO", "qoAPTPO", "IdTPO", "BuktiTPO"},
        {"PBL", "qoAPTBeli", "IdTBeli", "BuktiTBeli"},
        {"PRB", "qoAPTRBeli", "IdTRBeli", "BuktiTRBeli"},
        {"PDP", "qoAPTDPSup", "IdTDPSup", "BuktiTDPSup"},
        {"PBH", "qoAPTBHut", "IdTBHut", "BuktiTBHut"},
        {"PKH", "qoAPTKorHut", "IdTKorHut", "BuktiTKorHut"},
        {"RSA", nullptr, nullptr, nullptr},
        {"RTW", "qoARTPenawaran", "IdTPenawaran", "BuktiTPenawaran"},
        {"RSO", "qoARTSO", "IdTSO", "BuktiTSO"},
        {"RJL", "qoARTJual", "IdTJual", "BuktiTJual"},
        {"RRJ", "qoARTRJual", "IdTRJual", "BuktiTRJual"},
        {"RDP", "qoARTDPCust", "IdTDPCust", "BuktiTDPCust"},
        {"RBP", "qoARTBPiut", "IdTBPiut", "BuktiTBPiut"},
        {"RKP", "qoARTKorPiut", "IdTKorPiut", "BuktiTKorPiut"},
        {"KTR", "qoKBTTransfer", "IdTTransfer", "BuktiTTransfer"},
        {"KCG", "qoKBTCairGiro", "IdTCairGiro", "BuktiTCairGiro"},
        {"KTG", "qoKBTTolakGiro", "IdTTolakGiro", "BuktiTTolakGiro"},
        {"KGG", "qoKBTGantiGiro", "IdTGantiGiro", "BuktiTGantiGiro"},
        {"GTJ", "qoGLTJurnal", "IdTJurnal", "BuktiTJurnal"},
        {"GPO", nullptr, nullptr, nullptr},
    };
    const int budi = addUser(g, QStringLiteral("budi"), QStringLiteral("x12"), 1);
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoSYLogTrans"));
    QStringList expected;
    for (const Code& c : codes) {
        // The documents all use key 77, so only the transaction code leads to the right table.
        // With the code inside the number, a lookup in the wrong table shows: an ISJ row must read
        // "NO/ISJ", never "NO/IPB".
        const QString number = QStringLiteral("NO/") + QLatin1String(c.code);
        if (c.table)
            ASSERT_TRUE(g.Query->ExecSQL(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (77, %4)")
                                             .arg(QLatin1String(c.table), QLatin1String(c.key),
                                                  QLatin1String(c.number), SqlStr(number))));
        ASSERT_TRUE(g.LogTrans->InsertLog(QLatin1String(c.code), 77, budi, QStringLiteral("Create")));
        // For example, IPB expects "NO/IPB|budi" and ISA, which has no table, expects "|budi".
        expected << (c.table ? number : QString()) + QStringLiteral("|budi");
    }
    // An entry of the developer stays in the list but names no user, and GPO has no number, so
    // only the separator is left.
    ASSERT_TRUE(g.LogTrans->InsertLog(QStringLiteral("GPO"), 3, TDBMUser::DeveloperId, QStringLiteral("Posting")));
    expected << QStringLiteral("|");

    std::unique_ptr<TFormqoSYHistoryTrans> w(CreateForm<TFormqoSYHistoryTrans>(nullptr, &g, dev, 12, QString()));
    w->show();
    // Exact document numbers in the first filter row; nothing to add, change or delete.
    EXPECT_EQ(w->FilterRow1->ComboBoxField->currentText(), QStringLiteral("No. Bukti"));
    EXPECT_EQ(w->FilterRow1->ComboBoxOperator->currentText(), QStringLiteral("="));
    EXPECT_EQ(w->ComboBoxOrderField->currentText(), QStringLiteral("Tanggal"));
    for (QAction* a : {w->ActionNew, w->ActionEdit, w->ActionDelete, w->ActionShow})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // The exact operator must find this one number among the documents that share the key.
    w->FilterRow1->EditTextKey->setText(QStringLiteral("NO/KGG"));
    w->RefreshLocate(QStringLiteral("IdLogTrans"), 0);
    EXPECT_EQ(gridColumn(*w->DataSource, QStringLiteral("BuktiTrans")), QStringList{"NO/KGG"});

    // An empty text under this operator lets every row through, including those without a number,
    // which the full comparison needs.
    w->FilterRow1->ComboBoxOperator->setCurrentText(QStringLiteral("Mengandung"));
    w->FilterRow1->EditTextKey->clear();
    // The 25 codes and the developer's entry make 26 rows, so a limit of 100 cuts nothing off.
    w->EditMaxRecords->setText(QStringLiteral("100"));
    w->RefreshLocate(QStringLiteral("IdLogTrans"), 0);
    QStringList shown;
    const TqoDataGridModel& m = *w->DataSource;
    for (int r = 0; r < m.rowCount(); ++r) {
        // Each code must have a readable description; an unknown one would show here as an empty
        // text.
        EXPECT_FALSE(m.Value(r, QStringLiteral("JenisTransStr")).toString().isEmpty());
        shown << m.Value(r, QStringLiteral("BuktiTrans")).toString() + u'|' +
                     m.Value(r, QStringLiteral("KdMUser")).toString();
    }
    // The entries are logged in quick succession, so their dates give no dependable order. Both
    // lists are sorted before they are compared.
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);
}

// A stand-in for the stock module's cost run that records what it was asked.
struct TRecordingRun : TFIFOCostRun {
    // The window obtains the run from the factory and the test never holds the object, so what it
    // records and the result it returns are static.
    static inline QStringList calls;
    static inline bool result = true;
    // One call becomes one text: item list, start date, then the two flags as 0 or 1. All items
    // from 1 April 2024 with only the last flag set reads "|2024-04-01|0|1".
    bool Run(const QString& List, const QDate& Start, bool Adj, bool Beli) override
    {
        calls << QStringLiteral("%1|%2|%3|%4").arg(List, Start.toString(Qt::ISODate)).arg(Adj).arg(Beli);
        return result;
    }
    // The two methods return different texts so that the debug check can tell which statement was
    // shown.
    QStringList SQL() const override { return {QStringLiteral("SELECT run")}; }
    QStringList GetSQL() const override { return {QStringLiteral("SELECT update")}; }
};

class RepairData : public AdminTest {
protected:
    // The ids in insertion order: items[0] is ABC1 and items[1] is XAB2.
    QList<int> items;
    void SetUp() override
    {
        AdminTest::SetUp();
        // The recorder is static, so calls and a failing result left by an earlier test would
        // carry over.
        TRecordingRun::calls.clear();
        TRecordingRun::result = true;
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMBrg"));
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoGLPosting"));
        // For the code part AB only the first two rows qualify: AB3 is marked deleted, AB4 is
        // inactive, and ZZ5 has AB in its name but not in its code.
        for (const char* row : {"'ABC1', 'PAKU', 0, 1", "'XAB2', 'BAUT', 0, 1", "'AB3', 'MUR', 1, 1",
                                "'AB4', 'RING', 0, 0", "'ZZ5', 'PAKU AB', 0, 1"}) {
            int id = 0;
            ASSERT_TRUE(g.Query->InsertInto("qoINMBrg", "KdMBrg, NmMBrg, Hapus, Aktif", QLatin1String(row), id));
            items << id;
        }
    }
    void TearDown() override
    {
        // The services are shared by the whole program. A factory left behind would break the test
        // that expects no cost run.
        RepairServices() = TRepairServices();
        AdminTest::TearDown();
    }
    std::unique_ptr<TFormqoSYRepairData> window()
    {
        std::unique_ptr<TFormqoSYRepairData> w(CreateForm<TFormqoSYRepairData>(nullptr, &g, dev, 17));
        w->show();
        // The choice to close after a run is remembered between openings, so it is switched off
        // here; the case loops need one window to survive several runs.
        w->CheckBoxCloseForm->setChecked(false);
        return w;
    }
};

TEST_F(RepairData, WithoutTheCostRunTheRunIsRefused)
{
    // The two refusals are separate: with nothing ticked the missing module is not mentioned, and
    // only the ticked repair leads to that warning.
    auto w = window();
    w->ActionRun->trigger();
    EXPECT_EQ(warnings(), QStringList{"Tidak ada perbaikan data yang dipilih"});
    fx.dialogs.clear();
    w->CheckBoxHPFIFO->setChecked(true);
    w->ActionRun->trigger();
    EXPECT_EQ(warnings(), QStringList{"Repair HPP FIFO belum tersedia: modul persediaan belum terpasang."});
    // isVisibleTo asks whether the button would show inside the window, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(w->ButtonBrowseKdMBrg->isVisibleTo(w.get()));
}

TEST_F(RepairData, ItemsDatesAndOutcome)
{
    // Each run gets a new object owned by the window's side; the static list collects the calls of
    // all of them.
    RepairServices().CreateRunFIFO = [](QWidget*, QLabel*, QProgressBar*, TqoGlobal*) {
        return std::make_unique<TRecordingRun>();
    };
    // March 2024 is posted: the first open day is 1 April 2024.
    ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)"));
    const QDate first = g.FirstOpenDate();
    ASSERT_EQ(first, QDate(2024, 4, 1));
    auto w = window();
    EXPECT_EQ(w->EditTglHPPFIFO->date(), first);
    w->CheckBoxHPFIFO->setChecked(true);
    // This tick arrives as the last flag, which is why the expected calls end in "|0|1".
    w->CheckBoxUpdateHPPTBeli->setChecked(true);

    struct Case {
        const char* name;
        QString kode, nama;
        QDate start;
        QString warning;
        QString call;  // empty: no run
    };
    const QString ab = SqlInt(items[0]) + u',' + SqlInt(items[1]);
    // An empty list tells the run to take every item. A filter that matches nothing must therefore
    // stop with a warning, as passing on its empty list would recalculate everything. Code and
    // name must both match: AB gives ABC1 and XAB2, and PAKU leaves ABC1. The dates 31 March and 1
    // April are the two sides of the posted period.
    const QList<Case> cases = {
        {"posted period", "", "", QDate(2024, 3, 31), "Periode Maret 2024 sudah diposting.", ""},
        {"every item", "", "", first, "", "|2024-04-01|0|1"},
        {"code part", "AB", "", first, "", ab + "|2024-04-01|0|1"},
        {"code and name", "AB", "PAKU", QDate(2024, 5, 2), "", SqlInt(items[0]) + "|2024-05-02|0|1"},
        {"matches nothing", "QQ", "", first, "Barang dengan kode / nama tersebut tidak ada.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx.dialogs.clear();
        TRecordingRun::calls.clear();
        w->EditKdMBrg->setText(c.kode);
        w->EditNmMBrg->setText(c.nama);
        w->EditTglHPPFIFO->setDate(c.start);
        w->ActionRun->trigger();
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        QStringList calls = TRecordingRun::calls;
        if (calls.size() == 1 && c.call.contains(u',')) {
            // The order of the ids is the server's.
            QStringList ids = calls.first().section(u'|', 0, 0).split(u',');
            ids.sort();
            calls[0] = ids.join(u',') + u'|' + calls.first().section(u'|', 1);
        }
        EXPECT_EQ(calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        // The success message belongs to a run that took place; a refused case must show none.
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information),
                  c.call.isEmpty() ? QStringList() : QStringList{"Repair Data selesai."});
    }

    // A failing run in debug mode shows both statements and no success.
    TRecordingRun::result = false;
    fx.dialogs.clear();
    // The last case left a code that matches nothing, which would stop the window before it
    // reached the cost run.
    w->EditKdMBrg->clear();
    w->EditNmMBrg->clear();
    w->ActionDebug->trigger();
    w->ActionRun->trigger();
    const QStringList info = fx.dialogs.texts(TqoDialogService::Information);
    // Exactly two messages means the two statements and nothing else, so the success text is
    // absent.
    ASSERT_EQ(info.size(), 2);
    EXPECT_TRUE(info[0].contains("SELECT run"));
    EXPECT_TRUE(info[1].contains("SELECT update"));

    // Closing after success, remembered for the next opening.
    TRecordingRun::result = true;
    w->CheckBoxCloseForm->setChecked(true);
    w->ActionRun->trigger();
    EXPECT_FALSE(w->isVisible());
    std::unique_ptr<TFormqoSYRepairData> next(CreateForm<TFormqoSYRepairData>(nullptr, &g, dev, 17));
    next->show();
    EXPECT_TRUE(next->CheckBoxCloseForm->isChecked());
    // The tick outlives the window, so it is taken back before the test ends.
    next->CheckBoxCloseForm->setChecked(false);
    next->close();
}

// While another workstation posts April after a posted March, a start inside March is refused
// as posted (the run itself refuses it too) and one inside April as being posted: its costs
// are what the posting reads.
TEST_F(RepairData, AMonthBeingPostedElsewhereIsRefusedAsBeingPosted)
{
    RepairServices().CreateRunFIFO = [](QWidget*, QLabel*, QProgressBar*, TqoGlobal*) {
        return std::make_unique<TRecordingRun>();
    };
    ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)"));
    // Holding the posting's own lock stands for the other workstation. The note carries the last
    // day of the month being posted, here April.
    TqoLease run(g.Connection, TDBPosting::RunLockName());
    run.Note = QStringLiteral("2024-04-30");
    ASSERT_EQ(run.Take(), TqoLease::Taken);
    auto w = window();
    w->CheckBoxHPFIFO->setChecked(true);
    // The dates lie on the edges: the last posted day, the first and last day of the month being
    // posted, and the first day after it, where the run may start again.
    const struct {
        QDate start;
        QString warning;  // empty: the run starts
    } cases[] = {
        {QDate(2024, 3, 31), "Periode Maret 2024 sudah diposting."},
        {QDate(2024, 4, 1), "Periode April 2024 sedang diposting oleh " + TqoLease::Who(run.Me(), run.Since()) + "."},
        {QDate(2024, 4, 30), "Periode April 2024 sedang diposting oleh " + TqoLease::Who(run.Me(), run.Since()) + "."},
        {QDate(2024, 5, 1), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        fx.dialogs.clear();
        TRecordingRun::calls.clear();
        w->EditTglHPPFIFO->setDate(c.start);
        w->ActionRun->trigger();
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        EXPECT_EQ(TRecordingRun::calls.size(), c.warning.isEmpty() ? 1 : 0);
    }
}

}  // namespace
