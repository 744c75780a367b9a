// The shell's data-repair window with the stock module registered: its item pickers are
// shown, and Run recosts the filtered item through the real cost run, the window's label
// and bar given back as they were.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINWindows.h"
#include "inventory/qoRunFIFO.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYRepairDataForm.h"
#include "tests/inventory_fifo/Book.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;
using namespace ombrit::test::book;

namespace {

// Two items with the same shape of purchase and sale, of which the window's filter names one: a
// changed cost on the first and an unchanged one on the second show that the filter reached the
// run.
TEST(RepairWindow, RunsTheCostRunOfTheFilteredItems)
{
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    clearRightsTables(g);
    seedAll(g);
    TMUser dev;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
    // A posted January would refuse the run below, which starts on 1 January.
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoGLPosting"));
    clear();
    const int a = item("A"), b = item("B");
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoINMBrg SET NmMBrg = 'PAKU' WHERE IdMBrg = %1").arg(a)));
    doc(Beli, at(1, 5), a, 4, "HPP = 25");
    const Saved sale = doc(Jual, at(1, 6), a, 3);
    doc(Beli, at(1, 5), b, 4, "HPP = 9");
    // The stored cost of 1 is a marker: recosting this sale from its purchase would give 9 and 27,
    // so 1 left in place means the run passed it by.
    const Saved other = doc(Jual, at(1, 6), b, 3, "HPP = 1, HPPTotal = 1");

    RegisterInventoryModule();
    std::unique_ptr<TFormqoSYRepairData> w(CreateForm<TFormqoSYRepairData>(nullptr, &g, dev, 17));
    w->show();
    // The progress bar is read after the run, so the window has to stay open.
    w->CheckBoxCloseForm->setChecked(false);
    // isVisibleTo asks whether the button would show along with the window, so the check doesn't
    // depend on what is really on screen.
    EXPECT_TRUE(w->ButtonBrowseKdMBrg->isVisibleTo(w.get()));
    EXPECT_TRUE(w->ButtonBrowseNmMBrg->isVisibleTo(w.get()));
    ASSERT_TRUE(w->RunFIFO);

    w->CheckBoxHPFIFO->setChecked(true);
    w->EditNmMBrg->setText(QStringLiteral("PAKU"));
    w->EditTglHPPFIFO->setDate(QDate(2024, 1, 1));
    // The checks below read the database as soon as trigger returns, so the run has to finish
    // inside it.
    w->ActionRun->trigger();
    EXPECT_TRUE(fx.dialogs.errors().isEmpty()) << qPrintable(fx.dialogs.errors().join('\n'));
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Repair Data selesai."});
    // Three sold out of the layer of 4 at 25: 3 x 25 = 75.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM qoARTJualD WHERE IdTJualD = %1")
                             .arg(sale.IdD)),
              "25.0000 75.0000");
    // The other item is not in the filter and keeps its cost.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM qoARTJualD WHERE IdTJualD = %1")
                             .arg(other.IdD)),
              "1.0000 1.0000");
    EXPECT_EQ(w->ProgressBar->value(), 0);
    // The registration outlives the window, so it is reset for the tests that follow in the same
    // process.
    RepairServices() = TRepairServices();
}

// A posted month's costs are in the ledger: a run starting inside it is refused and changes
// nothing; one starting on the first open day runs.
TEST(RepairWindow, RefusesARunStartingInsideAPostedMonth)
{
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    clear();
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoGLPosting"));
    const int a = item("A");
    doc(Beli, at(1, 5), a, 4, "HPP = 25");
    const Saved january = doc(Jual, at(1, 6), a, 1, "HPP = 1, HPPTotal = 1");
    const Saved february = doc(Jual, at(2, 6), a, 1, "HPP = 1, HPPTotal = 1");
    ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-01-01', 1)"));
    // Each sale is of one unit, so its total is also its unit cost: 1 is untouched, 25 recosted.
    const auto cost = [](const Saved& Sale) {
        return scalarText(QStringLiteral("SELECT HPPTotal FROM qoARTJualD WHERE IdTJualD = %1").arg(Sale.IdD));
    };
    // Both ends of the posted month, the last day being the nearest refused date to the open one.
    for (const QDate start : {QDate(2024, 1, 1), QDate(2024, 1, 31)}) {
        // Without this the second pass would also find the first one's warning.
        fx.dialogs.clear();
        EXPECT_FALSE(TRunFIFO(nullptr, &g).Run(QString(), false, false, start));
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
                  QStringList{QStringLiteral("Tanggal mulai Repair HPP FIFO %1 ada di periode yang sudah diposting. "
                                             "Repair HPP FIFO hanya dapat dimulai dari tanggal 01/02/2024.")
                                  .arg(start.toString(QStringLiteral("dd/MM/yyyy")))});
        EXPECT_EQ(cost(january), "1.0000");
        EXPECT_EQ(cost(february), "1.0000");
    }
    fx.dialogs.clear();
    EXPECT_TRUE(TRunFIFO(nullptr, &g).Run(QString(), false, false, QDate(2024, 2, 1)))
        << qPrintable(fx.dialogs.errors().join('\n'));
    EXPECT_EQ(cost(january), "1.0000");
    // The layer comes from before the start date: 4 bought in January less 1 sold leaves 3 at 25
    // for this sale.
    EXPECT_EQ(cost(february), "25.0000");
    // A posted row left behind would refuse later runs that start in January.
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoGLPosting"));
}

}  // namespace
