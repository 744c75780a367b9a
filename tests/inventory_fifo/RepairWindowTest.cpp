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
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYRepairDataForm.h"
#include "tests/inventory_fifo/Book.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;
using namespace ombrit::test::book;

namespace {

TEST(RepairWindow, RunsTheCostRunOfTheFilteredItems)
{
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    clearRightsTables(g);
    seedAll(g);
    TMUser dev;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoGLPosting"));
    clear();
    const int a = item("A"), b = item("B");
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoINMBrg SET NmMBrg = 'PAKU' WHERE IdMBrg = %1").arg(a)));
    doc(Beli, at(1, 5), a, 4, "HPP = 25");
    const Saved sale = doc(Jual, at(1, 6), a, 3);
    doc(Beli, at(1, 5), b, 4, "HPP = 9");
    const Saved other = doc(Jual, at(1, 6), b, 3, "HPP = 1, HPPTotal = 1");

    RegisterInventoryModule();
    std::unique_ptr<TFormqoSYRepairData> w(CreateForm<TFormqoSYRepairData>(nullptr, &g, dev, 17));
    w->show();
    w->CheckBoxCloseForm->setChecked(false);
    EXPECT_TRUE(w->ButtonBrowseKdMBrg->isVisibleTo(w.get()));
    EXPECT_TRUE(w->ButtonBrowseNmMBrg->isVisibleTo(w.get()));
    ASSERT_TRUE(w->RunFIFO);

    w->CheckBoxHPFIFO->setChecked(true);
    w->EditNmMBrg->setText(QStringLiteral("PAKU"));
    w->EditTglHPPFIFO->setDate(QDate(2024, 1, 1));
    w->ActionRun->trigger();
    EXPECT_TRUE(fx.dialogs.errors().isEmpty()) << qPrintable(fx.dialogs.errors().join('\n'));
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Repair Data selesai."});
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM qoARTJualD WHERE IdTJualD = %1")
                             .arg(sale.IdD)),
              "25.0000 75.0000");
    // The other item is not in the filter and keeps its cost.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM qoARTJualD WHERE IdTJualD = %1")
                             .arg(other.IdD)),
              "1.0000 1.0000");
    EXPECT_EQ(w->ProgressBar->value(), 0);
    RepairServices() = TRepairServices();
}

}  // namespace
