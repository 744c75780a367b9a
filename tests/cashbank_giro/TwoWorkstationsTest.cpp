// Two workstations clearing the same giros at the same moment: the giros' status is read
// again under each giro's lock row inside each save, so only one clearing takes them; the
// other is told the giro was used by another document.
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBTCairGiroInputForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "platform/data/qoMemDataSet.h"
#include "foundation/qoSYMUser.h"
#include "tests/cashbank_giro/GiroFixture.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;

namespace {

// A clerk in a child process: a new incoming clearing into 123-456 of the giros named by the
// arguments, saved through the window. Exit code 0 when it saved, 1 when it was refused; the
// warnings go to the output.
const bool kClearingWorkstation =
    RegisterChildRole(QStringLiteral("clearing-workstation"), [](const QStringList& Args) {
        ScriptedDialogs dialogs;
        Workstation ws;
        if (!ws.connect())
            return 100;
        TMUser user;
        TDBMUser(nullptr, ws.global.get()).GetById(TDBMUser::DeveloperId, user);
        // Both clerks have taken the giros before either saves.
        TTCairGiro r;
        r.MK = 1;
        std::unique_ptr<TFormqoKBTCairGiroInput> w(
            CreateForm<TFormqoKBTCairGiroInput>(nullptr, ws.global.get(), &user, 813, &r, 1));
        w->show();
        w->EditTgl->setDateTime(QDateTime(QDate(2024, 5, 7), QTime(0, 0)));
        if (!w->MRek->Take(QStringLiteral("123-456")))
            return 101;
        for (const QString& kode : Args)
            if (!w->ClientDataSet->Append() || !w->TakeGiro(kode) || !w->ClientDataSet->Post())
                return 102;
        if (!ReadyThenWait())
            return 100;
        SaveAgain again(ws.global->Connection);
        const bool saved = again([&] {
            w->ActionSave->trigger();
            return !w->isVisible();
        });
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            std::printf("%s\n", qPrintable(m.text));
        return saved ? 0 : 1;
    });

class TwoWorkstations : public GiroBook {};

TEST_F(TwoWorkstations, OnlyOneOfTwoClearingsAtOnceTakesTheSameGiro)
{
    clearRightsTables(g);
    seedAll(g);
    auto children = StartTogether(QStringLiteral("clearing-workstation"), {{"GM-1", "GM-2"}, {"GM-2"}});
    ASSERT_EQ(children.size(), 2u);
    QStringList codes, output;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        codes << QString::number(child->exitCode());
        output << QString::fromUtf8(child->readAllStandardOutput()).trimmed();
    }
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"0", "1"})) << qPrintable(output.join(" / "));
    EXPECT_TRUE(output.contains(QStringLiteral("Giro No. GM-2 sudah dipakai oleh transaksi lain."))) << qPrintable(output.join(" / "));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoKBTCairGiro").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoKBTCairGiroD WHERE IdMGiro = 2").toInt(), 1);
}

}  // namespace
