// Receipts of payment on the real server: what one receipt settles and spends, the balances
// after it and after its void, refusals of over-allocation and of another customer's items
// and means, and two workstations spending one giro at the same moment.
#include <QProcess>
#include <gtest/gtest.h>

#include "cashbank/qoKBMRef.h"
#include "foundation/query/qoTransaction.h"
#include "receivables/qoARTBPiut.h"
#include "receivables/qoARTDPCust.h"
#include "receivables/qoARTRef.h"
#include "receivables/qoARTSACust.h"
#include "tests/receivables_settle/SettleData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

Currency C(qint64 Units)
{
    return Currency::fromUnits(Units);
}

class SettlementTest : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        MakeSettleBook();
        f.dialogs.clear();
    }

    Currency itemSaldo(const char* Jenis, int Id)
    {
        qoAR::TDBTRef refs(nullptr, &f.global(), true);
        bool ok = false;
        const Currency s = refs.GetSaldo(QString::fromLatin1(Jenis), Id, QString(), 0, &ok);
        EXPECT_TRUE(ok);
        return s;
    }
    Currency meansSaldo(const char* Jenis, int Id)
    {
        TDBMRef refs(nullptr, &f.global(), 1, true, true, false);
        return refs.GetSaldo(QString::fromLatin1(Jenis), Id, QString(), -1);
    }
    // Every balance the book's receipt touches: items INV-1, RJ-1, KP-1, SA-N; means G-1,
    // DPM-1, SA-DP; and the down payments' own lists.
    QStringList balances()
    {
        QStringList out;
        for (auto [j, id] : std::vector<std::pair<const char*, int>>{{"T", 1}, {"R", 1}, {"K", 1}, {"S", 2}})
            out << QString::fromLatin1(j) + u':' + itemSaldo(j, id).toSql();
        for (auto [j, id] : std::vector<std::pair<const char*, int>>{{"G", 1}, {"D", 1}, {"S", 1}})
            out << QString::fromLatin1(j) + u':' + meansSaldo(j, id).toSql();
        out << scalarText("SELECT Saldo FROM (" + TDBTDPCust::BuildListSql(false, true) + ") x WHERE IdTDPCust = 1");
        out << rowTexts("SELECT CONCAT(SaldoPiut, '/', SaldoDP) FROM (" + TDBTSACust::BuildDetailSql(false) +
                        ") x WHERE IdTSACust IN (1, 2) ORDER BY IdTSACust")
                   .join(u';');
        return out;
    }
};

// One receipt settles an invoice, a return (negative), a correction and an opening note with
// cash, bank, a giro, a down payment and an opening down payment; every balance drops by what
// it took. Voiding the receipt gives every balance back; the lines show what they name.
TEST_F(SettlementTest, AReceiptSettlesAndItsVoidRestoresEveryBalance)
{
    const QStringList before = balances();
    EXPECT_EQ(before, (QStringList{"T:1000", "R:-200", "K:100", "S:800", "G:1000", "D:500", "S:300", "500.0000",
                                   "0.0000/300.0000;800.0000/0.0000"}));
    QString message;
    const int id = SaveReceipt(f.global(), 1,
                               {{"T", 1, C(1000)}, {"R", 1, C(-200)}, {"K", 1, C(100)}, {"S", 2, C(800)}},
                               {{"K", 1, C(200)}, {"B", 1, C(100)}, {"G", 1, C(600)}, {"D", 1, C(500)}, {"S", 1, C(300)}},
                               message);
    ASSERT_GT(id, 0) << qPrintable(message);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BuktiTBPiut FROM qoARTBPiut WHERE IdTBPiut = %1").arg(id)),
              "BP/24/06/0001");
    EXPECT_EQ(balances(), (QStringList{"T:0", "R:0", "K:0", "S:0", "G:400", "D:0", "S:0", "0.0000",
                                       "0.0000/0.0000;0.0000/0.0000"}));
    // The grids' statements name each line's item and means.
    EXPECT_EQ(rowTexts(TDBTBPiutDI::BuildSelectSql() +
                       QStringLiteral(" WHERE TBPiutDI.IdTBPiut = %1 ORDER BY TBPiutDI.IdTBPiutDI").arg(id))
                  .join(';')
                  .count("INV-1|1000.0000"),
              1);
    EXPECT_EQ(rowTexts("SELECT KdMRef, NmMRef FROM (" + TDBTBPiutDB::BuildSelectSql() +
                       QStringLiteral(" WHERE TBPiutDB.IdTBPiut = %1) x ORDER BY KdMRef").arg(id)),
              (QStringList{"DPM-1|DPM-1", "G-1|Giro Satu", "KAS-1|Kas Besar", "REK-1|PT Kita", "SA-DP|SA-DP"}));
    // Used, the down payment and the opening rows are locked; a void receipt still locks
    // for edit and delete, not for void.
    TDBTDPCust dp(nullptr, &f.global());
    TDBTSACust sa(nullptr, &f.global());
    QString why;
    EXPECT_TRUE(dp.CheckInUse(1, "DPM-1", true, why));
    EXPECT_EQ(why, "Penerimaan DP customer No. DPM-1 sudah pernah digunakan pada transaksi detail pembayaran "
                   "piutang customer");
    EXPECT_TRUE(sa.CheckInUse(2, "SA-N", true, why));
    EXPECT_EQ(why, "Saldo awal piutang SA-N sudah pernah digunakan pada transaksi detail pembayaran piutang "
                   "customer BP/24/06/0001.");

    TDBTBPiut table(nullptr, &f.global());
    ASSERT_TRUE(RunInTransaction(f->Connection, [&] { return table.SetVoid(id, 1); }));
    EXPECT_EQ(balances(), before);
    EXPECT_TRUE(dp.CheckInUse(1, "DPM-1", true, why));
    EXPECT_FALSE(dp.CheckInUse(1, "DPM-1", false, why)) << qPrintable(why);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Lines of one item or means are added up before they are weighed; what is more than the
// balance, on the item's own side, refuses the whole receipt; so do another customer's items
// and means. Nothing of a refused receipt is left.
TEST_F(SettlementTest, OverAllocationAndAnotherCustomersLinesAreRefused)
{
    struct Case {
        const char* why;
        int cust;
        std::vector<TLine> items, means;
        const char* message;
    } cases[] = {
        {"two lines of one invoice above its balance", 1, {{"T", 1, C(600)}, {"T", 1, C(500)}},
         {{"K", 1, C(1100)}}, "Saldo piutang INV-1 saat ini 1.000, jumlah bayar 1.100 melebihi saldo."},
        {"more of a return's credit than it has", 1, {{"T", 1, C(700)}, {"R", 1, C(-300)}},
         {{"K", 1, C(400)}}, "Saldo piutang RJ-1 saat ini -200, jumlah bayar -300 melebihi saldo."},
        {"a negative payment of an invoice", 1, {{"T", 1, C(-10)}}, {{"K", 1, C(-10)}},
         "Saldo piutang INV-1 saat ini 1.000, jumlah bayar -10 melebihi saldo."},
        {"two lines of one giro above its balance", 1, {{"T", 1, C(1000)}},
         {{"G", 1, C(700)}, {"G", 1, C(400)}}, nullptr},
        {"a down payment above its balance", 1, {{"T", 1, C(600)}}, {{"D", 1, C(600)}}, nullptr},
        {"another customer's invoice", 2, {{"T", 1, C(100)}}, {{"K", 1, C(100)}},
         "Nota yang dibayar tidak ada atau bukan milik customer ini."},
        {"another customer's giro", 2, {{"T", 2, C(100)}}, {{"G", 1, C(100)}},
         "Kas / Bank / Giro / DP yang dipakai tidak ada atau bukan milik customer ini."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QString message;
        EXPECT_EQ(SaveReceipt(f.global(), c.cust, c.items, c.means, message), 0);
        if (c.message)
            EXPECT_EQ(message, QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(message.startsWith("Saldo ") && message.endsWith(" melebihi saldo.")) << qPrintable(message);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTBPiut").toInt() + scalar("SELECT COUNT(*) FROM qoARTBPiutDI").toInt() +
                      scalar("SELECT COUNT(*) FROM qoARTBPiutDB").toInt(),
                  0);
    }
    // Exactly the balance passes.
    QString message;
    EXPECT_GT(SaveReceipt(f.global(), 1, {{"T", 1, C(600)}, {"T", 1, C(400)}}, {{"G", 1, C(1000)}}, message), 0)
        << qPrintable(message);
}

// A read of the paid item that fails is no missing item: the receipt is refused with the
// server's words alone, and nothing of it is left.
TEST_F(SettlementTest, AFailedReadOfThePaidItemIsNotCalledMissing)
{
    ASSERT_TRUE(exec("RENAME TABLE qoARMCust TO qoARMCustLama"));
    QString message;
    const int id = SaveReceipt(f.global(), 1, {{"T", 1, C(100)}}, {{"K", 1, C(100)}}, message);
    exec("RENAME TABLE qoARMCustLama TO qoARMCust");
    EXPECT_EQ(id, 0);
    EXPECT_EQ(message, QString());
    ASSERT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_TRUE(f.dialogs.errors().first().contains("qoARMCust", Qt::CaseInsensitive))
        << qPrintable(f.dialogs.errors().first());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTBPiut").toInt(), 0);
}

// A paid-off item is no longer offered; an overpaid one is, at its negative balance, so that
// the overpayment can be taken back; a return is offered while its credit lasts.
TEST_F(SettlementTest, AnItemIsOfferedWhileItHasABalance)
{
    exec("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut) VALUES (50, 'X-50')");
    exec("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (50, 'T', 1, 1200), (50, 'R', 1, -150), "
         "(50, 'S', 2, 800)");
    qoAR::TDBTRef refs(nullptr, &f.global(), true);
    EXPECT_EQ(rowTexts("SELECT CONCAT(JenisTRef, IdTRef, ':', Saldo, ':', IsAvailable) FROM (" +
                       refs.BuildRefSqlOfCustomer(1, QString(), 0) + ") x ORDER BY JenisTRef, IdTRef"),
              (QStringList{"K1:100.0000:1", "R1:-50.0000:1", "S2:0.0000:0", "T1:-200.0000:1"}));
}

// The down payment's own statements: the number series of a month, a refund at a rate, a
// replacement of an outgoing giro counting for nothing.
TEST_F(SettlementTest, DownPaymentNumbersAndWhatIsLeftOfIt)
{
    exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK) VALUES (1, 'T-1', 0)");
    exec("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'D', 1, 100, 2), "
         "(1, 'D', 1, 100, 0)");
    exec("INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, MK) VALUES (1, 'GG-1', 0)");
    exec("INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'D', 1, 100, 1)");
    EXPECT_EQ(scalarText("SELECT Saldo FROM (" + TDBTDPCust::BuildListSql(true, true) + ") x WHERE IdTDPCust = 1"),
              "450.0000");
    TDBTDPCust dp(nullptr, &f.global());
    QString why;
    EXPECT_TRUE(dp.CheckInUse(1, "DPM-1", false, why));
    EXPECT_EQ(why, "Penerimaan DP customer No. DPM-1 sudah pernah digunakan pada transaksi detail penerimaan / "
                   "pembayaran kas bank T-1.");

    exec("INSERT INTO qoARTDPCust (BuktiTDPCust, Hapus) VALUES ('DPM/24/03/0001', 0), ('DPM/24/03/0002', 0), "
         "('DPM/24/03/0003', 1)");
    QString number;
    ASSERT_TRUE(RunInTransaction(f->Connection, [&] {
        QString message;
        number = dp.NextBukti(QDateTime(QDate(2024, 3, 9), QTime()), message);
        return !number.isEmpty();
    }));
    EXPECT_EQ(number, "DPM/24/03/0003");
}

// ---- two workstations ---------------------------------------------------------------------

const bool registered = RegisterChildRole(QStringLiteral("giro-spender"), [](const QStringList& Args) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect() || !ReadyThenWait())
        return 100;
    const int cust = Args.value(0).toInt();
    QString message;
    // Each pays its own invoice with 600 of the one giro of 1,000.
    const int id = SaveReceipt(*w.global, cust, {{"T", Args.value(1).toInt(), Currency::fromUnits(600)}},
                               {{"G", 1, Currency::fromUnits(600)}}, message);
    std::printf("%s\n", qPrintable(message));
    return id > 0 ? 0 : 1;
});

// Two workstations spending 600 each of one giro of 1,000 at the same moment: one saves, the
// other is refused with the balance the first left.
TEST_F(SettlementTest, TwoWorkstationsSpendingOneGiroOneIsRefused)
{
    // Both receipts are customer 1's: a second invoice of the same customer.
    exec("UPDATE qoARTJual SET IdMCust = 1 WHERE IdTJual = 2");
    auto children = StartTogether(QStringLiteral("giro-spender"), {{"1", "1"}, {"1", "2"}});
    ASSERT_EQ(children.size(), 2u);
    QStringList outputs;
    int saved = 0;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(5 * 60 * 1000));
        ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(child->readAllStandardOutput()).trimmed();
        if (child->exitCode() == 0)
            ++saved;
        else
            outputs << out;
        EXPECT_LE(child->exitCode(), 1) << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(outputs, QStringList{"Saldo G-1 saat ini 400, jumlah 600 melebihi saldo."});
    EXPECT_EQ(meansSaldo("G", 1), C(400));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTBPiut").toInt(), 1);
}

// A clerk paying Args[1] Args[2] with Args[3] Args[4], 10 a round in Args[5] rounds, each under
// a number typed by hand (Args[0] and the round): nothing but the item's and the means' own
// locks stands between two of them. A save refused by a conflict is saved again, as its message
// asks. Prints the receipts saved, then any refusal other than the balance's (Args[6]...).
const bool kPayer = RegisterChildRole(QStringLiteral("receipt-payer"), [](const QStringList& Args) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect() || !ReadyThenWait())
        return 100;
    const std::string item = Args.value(1).toStdString(), means = Args.value(3).toStdString();
    SaveAgain again(w.global->Connection);
    int saved = 0;
    QStringList other;
    for (int round = 0; round < Args.value(5).toInt(); ++round) {
        QString message;
        const QString bukti = QStringLiteral("%1-%2").arg(Args.value(0)).arg(round);
        if (again([&] {
                return SaveReceipt(*w.global, 1, {{item.c_str(), Args.value(2).toInt(), Currency::fromUnits(10)}},
                                   {{means.c_str(), Args.value(4).toInt(), Currency::fromUnits(10)}}, message,
                                   bukti) > 0;
            }))
            ++saved;
        else if (!message.startsWith(Args.value(6)))
            other << message;
    }
    // A conflict's box, told again and saved again, is the clerk's ordinary lot on a cluster.
    for (const ScriptedDialogs::Shown& m : dialogs.shown)
        if (m.text != TqoDBMySQL::ConflictText())
            other << m.text;
    std::printf("%d\n%s", saved, qPrintable(other.join(u'\n')));
    return 0;
});

// Two workstations paying one invoice, spending one giro or one down payment, 10 a round, at
// once, on two nodes of a cluster too: exactly what there is gets through, never more, and the
// loser is told the balance in the system's words.
TEST_F(SettlementTest, TwoWorkstationsNeverTakeMoreThanThereIs)
{
    const struct {
        const char* why;
        const char* item;
        const char* means;
        int meansId;
        int saves;
        const char* refusal;
    } cases[] = {
        {"one invoice paid in cash", "T", "K", 1, 100, "Saldo piutang INV-1 saat ini "},
        {"one giro of 1,000 spent", "T", "G", 1, 100, "Saldo G-1 saat ini "},
        {"one down payment of 500 spent", "T", "D", 1, 50, "Saldo DPM-1 saat ini "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MakeSettleBook();
        // The invoice outlasts the giro and the down payment.
        if (std::string(c.means) != "K")
            exec("UPDATE qoARTJual SET Netto = 5000 WHERE IdTJual = 1");
        const QString rounds = QString::number(c.saves * 3 / 5);
        auto children = StartTogether(QStringLiteral("receipt-payer"),
                                      {{"A", c.item, "1", c.means, QString::number(c.meansId), rounds, c.refusal},
                                       {"B", c.item, "1", c.means, QString::number(c.meansId), rounds, c.refusal}});
        ASSERT_EQ(children.size(), 2u);
        ASSERT_EQ(FinishedFaults(children, 10 * 60 * 1000), QString());
        int saved = 0;
        for (auto& child : children) {
            // Its count, and no other refusal.
            const QStringList out = QString::fromUtf8(child->readAllStandardOutput()).trimmed().split(u'\n');
            EXPECT_EQ(out.size(), 1) << qPrintable(out.join('|'));
            saved += out.first().toInt();
        }
        EXPECT_EQ(saved, c.saves);
        EXPECT_EQ(scalarText(QStringLiteral("SELECT sum(Jml) FROM qoARTBPiutDB WHERE JenisMRef = '%1' AND IdMRef = %2")
                                 .arg(QLatin1String(c.means))
                                 .arg(c.meansId)),
                  QString::number(10 * c.saves) + ".0000");
        if (std::string(c.means) == "K")
            EXPECT_EQ(itemSaldo("T", 1), Currency());
        else
            EXPECT_EQ(meansSaldo(c.means, c.meansId), Currency());
    }
}

}  // namespace
