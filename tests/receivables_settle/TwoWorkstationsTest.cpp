// Two workstations changing at the same moment what the other weighs, on two nodes of a
// cluster too: a giro cleared while the receipt that spends it is saved again leaving part of
// it unused or is voided, and a down payment voided from its list while a receipt spends it.
// Each takes the lock row the other takes, so never both get through, and the loser is told
// why.
#include <QProcess>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBTCairGiroInputForm.h"
#include "forms/qoLookupField.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARTBPiutForm.h"
#include "receivables/qoARTDPCustForm.h"
#include "tests/receivables_settle/SettleData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// One clerk in a child process: the developer on a workstation of its own, its messages
// scripted.
struct Clerk {
    ScriptedDialogs dialogs;
    Workstation w;
    TMUser user;

    bool connect() { return w.connect() && TDBMUser(nullptr, w.global.get()).GetById(TDBMUser::DeveloperId, user); }
    // Saves (Try, again after a conflict, as the box asks); prints what the clerk was told
    // but the question answered and a conflict saved again after. Exit 0 when it saved, 1
    // when refused.
    int save(const std::function<bool()>& Try)
    {
        const bool saved = SaveAgain(w.global->Connection)(Try);
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            if (m.kind != TqoDialogService::Confirmation && m.text != TqoDBMySQL::ConflictText())
                std::printf("%s\n", qPrintable(m.text));
        return saved ? 0 : 1;
    }
    // A receipt saved by the engine, its refusal printed.
    int saveReceipt(const std::function<bool(QString& Message)>& Try)
    {
        QString message;
        const int code = save([&] { return Try(message); });
        if (!message.isEmpty())
            std::printf("%s\n", qPrintable(message));
        return code;
    }
};

// A clerk clearing G-1 into REK-1 through the clearing window.
int clearGiro()
{
    Clerk c;
    if (!c.connect())
        return 100;
    TTCairGiro r;
    r.MK = 1;
    std::unique_ptr<TFormqoKBTCairGiroInput> window(
        CreateForm<TFormqoKBTCairGiroInput>(nullptr, c.w.global.get(), &c.user, 813, &r, 1));
    window->show();
    window->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 20), QTime(0, 0)));
    if (!window->MRek->Take(QStringLiteral("REK-1")))
        return 101;
    if (!window->ClientDataSet->Append() || !window->TakeGiro(QStringLiteral("G-1")) || !window->ClientDataSet->Post())
        return 102;
    if (!ReadyThenWait())
        return 100;
    return c.save([&] {
        window->ActionSave->trigger();
        return !window->isVisible();
    });
}

// A clerk saving receipt Id again with 600 of INV-1 paid by 600 of G-1 (it took 1,000).
int lowerReceipt(int Id)
{
    Clerk c;
    if (!c.connect() || !ReadyThenWait())
        return 100;
    return c.saveReceipt([&](QString& Message) {
        return ResaveReceipt(*c.w.global, Id, {{"T", 1, Currency::fromUnits(600)}}, {{"G", 1, Currency::fromUnits(600)}},
                             Message);
    });
}

// A clerk voiding Bukti, the first row of list TList (menu Menu, number column Field).
template <class TList>
int voidFromList(int Menu, const QString& Field, const QString& Bukti)
{
    Clerk c;
    if (!c.connect())
        return 100;
    std::unique_ptr<TList> list(CreateForm<TList>(nullptr, c.w.global.get(), c.user, Menu, QString()));
    showActive(list.get());
    if (list->CurrentField(Field).AsString() != Bukti)
        return 101;
    if (!ReadyThenWait())
        return 100;
    return c.save([&] {
        c.dialogs.answers = {TqoDialogService::Yes};
        const qsizetype before = c.dialogs.shown.size();
        list->VoidRecord();
        // Voided: the question alone was asked.
        return c.dialogs.shown.size() == before + 1 && c.dialogs.shown.last().kind == TqoDialogService::Confirmation;
    });
}

// A clerk paying INV-1 with 500 of DPM-1.
int spendDownPayment()
{
    Clerk c;
    if (!c.connect() || !ReadyThenWait())
        return 100;
    return c.saveReceipt([&](QString& Message) {
        return SaveReceipt(*c.w.global, 1, {{"T", 1, Currency::fromUnits(500)}}, {{"D", 1, Currency::fromUnits(500)}},
                           Message) > 0;
    });
}

// The two sides of each race: Args[0] names the side, Args[1] the receipt of the giro's.
const bool kGiroRace = RegisterChildRole(QStringLiteral("giro-race"), [](const QStringList& Args) {
    if (Args.value(0) == u"clear")
        return clearGiro();
    if (Args.value(0) == u"void")
        return voidFromList<TFormqoARTBPiut>(322, QStringLiteral("BuktiTBPiut"), QStringLiteral("BP/24/06/0001"));
    return lowerReceipt(Args.value(1).toInt());
});
const bool kDownPaymentRace = RegisterChildRole(QStringLiteral("down-payment-race"), [](const QStringList& Args) {
    return Args.value(0) == u"void"
               ? voidFromList<TFormqoARTDPCust>(321, QStringLiteral("BuktiTDPCust"), QStringLiteral("DPM-1"))
               : spendDownPayment();
});

class TwoWorkstations : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        MakeSettleBook();
        for (const char* t : {"qoKBTSARek", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoGLPosting", "qoSYLogTrans",
                              "qoSYGlobalInfo"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        ASSERT_TRUE(exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')"));
        ASSERT_TRUE(exec("INSERT INTO qoKBTSARek (IdMRek, TglTSARek) VALUES (1, '2024-01-01')"));
        f.dialogs.clear();
    }

    // The children at once: the exit codes sorted and what each was told.
    void race(const QString& Role, const std::vector<QStringList>& Sides, QStringList& Codes, QStringList& Told)
    {
        auto children = StartTogether(Role, Sides);
        ASSERT_EQ(children.size(), Sides.size());
        for (auto& child : children) {
            ASSERT_TRUE(child->waitForFinished(10 * 60 * 1000));
            ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
            EXPECT_LE(child->exitCode(), 1) << child->readAllStandardError().right(2000).toStdString();
            Codes << QString::number(child->exitCode());
            const QString out = QString::fromUtf8(child->readAllStandardOutput()).trimmed();
            if (!out.isEmpty())
                Told << out;
        }
        Codes.sort();
    }
    Currency giroSaldo()
    {
        TDBMRef refs(nullptr, &f.global(), 1, true, true, false);
        return refs.GetSaldo(QStringLiteral("G"), 1, QString(), -1);
    }
};

// G-1 spent in full by one receipt: a clearing takes it while the receipt is saved again
// spending only 600 of it. Both would leave a cleared giro with 400 unused.
TEST_F(TwoWorkstations, AGiroIsNeverClearedWhileItsReceiptLeavesPartOfItUnused)
{
    QString message;
    const int receipt = SaveReceipt(f.global(), 1, {{"T", 1, Currency::fromUnits(1000)}},
                                    {{"G", 1, Currency::fromUnits(1000)}}, message);
    ASSERT_GT(receipt, 0) << qPrintable(message);
    QStringList codes, told;
    race(QStringLiteral("giro-race"), {{"clear"}, {"lower", QString::number(receipt)}}, codes, told);
    EXPECT_EQ(codes, (QStringList{"0", "1"})) << qPrintable(told.join(" / "));
    EXPECT_EQ(told, QStringList{"Giro No. G-1 sudah dipakai oleh transaksi lain."});
    const bool cleared = scalar("SELECT COUNT(*) FROM qoKBTCairGiroD WHERE IdMGiro = 1").toInt() == 1;
    EXPECT_EQ(giroSaldo(), cleared ? Currency() : Currency::fromUnits(400)) << "cleared " << cleared;
    EXPECT_EQ(scalarText("SELECT sum(Jml) FROM qoARTBPiutDB WHERE JenisMRef = 'G'"), cleared ? "1000.0000" : "600.0000");
}

// G-1 spent in full by one receipt: a clearing takes it while the receipt is voided from its
// list. Both would leave a cleared giro unspent.
TEST_F(TwoWorkstations, AGiroIsNeverClearedWhileItsReceiptIsVoided)
{
    QString message;
    ASSERT_GT(SaveReceipt(f.global(), 1, {{"T", 1, Currency::fromUnits(1000)}}, {{"G", 1, Currency::fromUnits(1000)}},
                          message),
              0)
        << qPrintable(message);
    QStringList codes, told;
    race(QStringLiteral("giro-race"), {{"clear"}, {"void"}}, codes, told);
    EXPECT_EQ(codes, (QStringList{"0", "1"})) << qPrintable(told.join(" / "));
    EXPECT_EQ(told, QStringList{"Giro No. G-1 sudah dipakai oleh transaksi lain."});
    const bool cleared = scalar("SELECT COUNT(*) FROM qoKBTCairGiroD WHERE IdMGiro = 1").toInt() == 1;
    EXPECT_EQ(scalar("SELECT Void FROM qoARTBPiut").toInt(), cleared ? 0 : 1);
    EXPECT_EQ(giroSaldo(), cleared ? Currency() : Currency::fromUnits(1000)) << "cleared " << cleared;
}

// The same one after the other: once the giro is cleared, its receipt is not voided.
TEST_F(TwoWorkstations, AReceiptWhoseGiroWasClearedIsNotVoided)
{
    QString message;
    ASSERT_GT(SaveReceipt(f.global(), 1, {{"T", 1, Currency::fromUnits(1000)}}, {{"G", 1, Currency::fromUnits(1000)}},
                          message),
              0)
        << qPrintable(message);
    QStringList codes, told;
    race(QStringLiteral("giro-race"), {{"clear"}}, codes, told);
    ASSERT_EQ(codes, QStringList{"0"}) << qPrintable(told.join(" / "));
    race(QStringLiteral("giro-race"), {{"void"}}, codes, told);
    EXPECT_EQ(codes, (QStringList{"0", "1"}));
    EXPECT_EQ(told, QStringList{"Giro No. G-1 sudah dipakai oleh transaksi lain."});
    EXPECT_EQ(scalar("SELECT Void FROM qoARTBPiut").toInt(), 0);
    EXPECT_EQ(giroSaldo(), Currency());
}

// DPM-1 of 500, unused: voided from its list while a receipt spends it. Both would leave a
// receipt paid with a void down payment.
TEST_F(TwoWorkstations, ADownPaymentVoidedFromItsListIsNeverSpentAtTheSameTime)
{
    exec("UPDATE qoARTJual SET Netto = 5000 WHERE IdTJual = 1");
    QStringList codes, told;
    race(QStringLiteral("down-payment-race"), {{"void"}, {"spend"}}, codes, told);
    EXPECT_EQ(codes, (QStringList{"0", "1"})) << qPrintable(told.join(" / "));
    const bool voided = scalar("SELECT Void FROM qoARTDPCust WHERE IdTDPCust = 1").toInt() == 1;
    const int receipts = scalar("SELECT COUNT(*) FROM qoARTBPiut").toInt();
    EXPECT_EQ(receipts, voided ? 0 : 1);
    if (voided) {
        EXPECT_EQ(told, QStringList{"Kas / Bank / Giro / DP yang dipakai tidak ada atau bukan milik customer ini."});
    } else {
        EXPECT_EQ(told, QStringList{"Penerimaan DP customer No. DPM-1 sudah pernah digunakan pada transaksi detail "
                                    "pembayaran piutang customer"});
    }
}

}  // namespace
