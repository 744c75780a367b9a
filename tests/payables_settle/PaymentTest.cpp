// Payments of payables on the real server: what one payment settles and spends and its void,
// the refusals of the save (balances, signs, another supplier's items and means, a void down
// payment), the rates a foreign-currency payment keeps on its lines, and two workstations
// paying one purchase at once.
#include <QProcess>
#include <gtest/gtest.h>

#include "cashbank/qoKBMRef.h"
#include "foundation/query/qoTransaction.h"
#include "payables/qoAPTBHut.h"
#include "payables/qoAPTDPSup.h"
#include "payables/qoAPTRef.h"
#include "tests/payables_settle/PayData.h"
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

class PaymentTest : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        MakePayBook();
        f.dialogs.clear();
    }

    QString itemSaldo(const char* Jenis, int Id)
    {
        return qoAP::TDBTRef(nullptr, &f.global(), true).GetSaldo(QString::fromLatin1(Jenis), Id, QString(), 0).toSql();
    }
    QString meansSaldo(const char* Jenis, int Id)
    {
        return TDBMRef(nullptr, &f.global(), 0, true, true, false)
            .GetSaldo(QString::fromLatin1(Jenis), Id, QString(), -1)
            .toSql();
    }
    QStringList balances()
    {
        return {itemSaldo("T", 1),   itemSaldo("R", 1),   itemSaldo("K", 1),
                itemSaldo("S", 2),   meansSaldo("D", 1),  meansSaldo("S", 1),
                scalarText("SELECT Saldo FROM (" + TDBTDPSup::BuildListSql(false, true) + ") x WHERE IdTDPSup = 1")};
    }
    int count(const char* Table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(Table)).toInt(); }
};

// One payment settles a purchase, a return (negative), a correction and an opening payable
// with cash, bank, a down payment and an opening down payment; voiding it gives every
// balance back. A used down payment is locked in the order of its users.
TEST_F(PaymentTest, APaymentSettlesAndItsVoidRestoresEveryBalance)
{
    const QStringList before = balances();
    EXPECT_EQ(before, (QStringList{"1000", "-300", "100", "800", "500", "300", "500.0000"}));
    QString message;
    const int id = SavePayment(f.global(), 1, 1, {{"T", 1, C(1000)}, {"R", 1, C(-300)}, {"K", 1, C(100)}, {"S", 2, C(800)}},
                               {{"K", 1, C(700)}, {"B", 1, C(100)}, {"D", 1, C(500)}, {"S", 1, C(300)}}, message);
    ASSERT_GT(id, 0) << qPrintable(message);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BuktiTBHut FROM qoAPTBHut WHERE IdTBHut = %1").arg(id)),
              "BH/24/06/0001");
    EXPECT_EQ(balances(), (QStringList{"0", "0", "0", "0", "0", "0", "0.0000"}));
    EXPECT_EQ(rowTexts("SELECT CONCAT(KdMRef, '|', NmMRef) FROM (" + TDBTBHutDB::BuildSelectSql() +
                       QStringLiteral(" WHERE TBHutDB.IdTBHut = %1) x ORDER BY KdMRef").arg(id)),
              (QStringList{"DPK-1|DPK-1", "KAS-1|Kas Besar", "REK-1|PT Kita", "SA-DP|SA-DP"}));
    EXPECT_EQ(rowTexts("SELECT CONCAT(JenisTRefStr, '|', BuktiTRef) FROM (" + TDBTBHut::BuildDetailSql() +
                       ") x ORDER BY IdTBHutDI"),
              (QStringList{"Pembelian|PB-1", "Retur Beli|RB-1", "CN/DN|KH-1", "Saldo Awal|SA-H"}));

    TDBTDPSup dp(nullptr, &f.global());
    QString why;
    EXPECT_TRUE(dp.CheckInUse(1, "DPK-1", true, why));
    EXPECT_EQ(why, "Pembayaran DP Supplier No. DPK-1 sudah pernah digunakan pada transaksi detail pembayaran hutang "
                   "supplier BH/24/06/0001.");
    TDBTBHut table(nullptr, &f.global());
    ASSERT_TRUE(RunInTransaction(f->Connection, [&] { return table.SetVoid(id, 1); }));
    EXPECT_EQ(balances(), before);
    EXPECT_TRUE(dp.CheckInUse(1, "DPK-1", true, why)) << "a void payment still locks for edit and delete";
    EXPECT_FALSE(dp.CheckInUse(1, "DPK-1", false, why)) << "not for void";

    // A void giro replacement using it locks it even against a void; a cash/bank receipt
    // comes first.
    exec("INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, MK, Void) VALUES (1, 'GG-1', 0, 1)");
    exec("INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'D', 1, 100, 1)");
    EXPECT_TRUE(dp.CheckInUse(1, "DPK-1", false, why));
    EXPECT_EQ(why, "Pembayaran DP Supplier No. DPK-1 sudah pernah digunakan pada transaksi penggantian giro GG-1.");
    exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK) VALUES (1, 'KT-1', 1)");
    exec("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, 'D', 1, 2000000, 10000)");
    EXPECT_TRUE(dp.CheckInUse(1, "DPK-1", false, why));
    EXPECT_EQ(why, "Pembayaran DP Supplier No. DPK-1 sudah pernah digunakan pada transaksi detail penerimaan / "
                   "pembayaran kas bank KT-1.");
    EXPECT_EQ(scalarText("SELECT Saldo FROM (" + TDBTDPSup::BuildListSql(false, true) + ") x WHERE IdTDPSup = 1"),
              "300.0000")
        << "the receipt at its line's rate counts 200, the void replacement nothing";
}

// Lines of one item or means are added up before they are weighed; more than the balance, the
// wrong sign, another supplier's items or means and a void down payment refuse the whole
// payment, and nothing of it is left.
TEST_F(PaymentTest, TheSaveRefusesWhatThereIsNot)
{
    exec("INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, IdMSup, Total, IdMCurrency, Kurs, Void) VALUES "
         "(2, 'DPK-V', 1, 900, 1, 1, 1)");
    struct Case {
        const char* why;
        int sup;
        std::vector<TPayLine> items, means;
        const char* message;
    } cases[] = {
        {"two lines of one purchase above its balance", 1, {{"T", 1, C(600)}, {"T", 1, C(500)}}, {{"K", 1, C(1100)}},
         "Saldo hutang PB-1 saat ini 1.000, jumlah bayar 1.100 melebihi saldo."},
        {"more of a return's credit than it has", 1, {{"T", 1, C(700)}, {"R", 1, C(-400)}}, {{"K", 1, C(300)}},
         "Saldo hutang RB-1 saat ini -300, jumlah bayar -400 melebihi saldo."},
        {"a negative payment of a purchase", 1, {{"T", 1, C(-10)}}, {{"K", 1, C(-10)}},
         "Saldo hutang PB-1 saat ini 1.000, jumlah bayar -10 melebihi saldo."},
        {"another supplier's purchase", 2, {{"T", 1, C(100)}}, {{"K", 1, C(100)}},
         "Nota yang dibayar tidak ada atau bukan milik supplier ini."},
        {"a down payment above its balance", 1, {{"T", 1, C(600)}}, {{"D", 1, C(600)}},
         "Saldo DPK-1 saat ini 500, jumlah 600 melebihi saldo."},
        {"a void down payment", 1, {{"T", 1, C(100)}}, {{"D", 2, C(100)}},
         "Kas / Bank / Giro / DP yang dipakai tidak ada atau bukan milik supplier ini."},
        {"another supplier's giro", 1, {{"T", 1, C(100)}}, {{"G", 1, C(100)}},
         "Kas / Bank / Giro / DP yang dipakai tidak ada atau bukan milik supplier ini."},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(SavePayment(f.global(), c.sup, 1, c.items, c.means, message), 0) << c.why;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.why;
        EXPECT_EQ(count("qoAPTBHut") + count("qoAPTBHutDI") + count("qoAPTBHutDB"), 0) << c.why;
    }
    QString message;
    EXPECT_GT(SavePayment(f.global(), 1, 1, {{"T", 1, C(600)}, {"T", 1, C(400)}}, {{"D", 1, C(500)}, {"K", 1, C(500)}},
                          message),
              0)
        << "exactly the balance passes: " << qPrintable(message);
}

// A payment of a dollar purchase booked at 15,000 made at 16,000 with a giro: the lines keep
// both rates, and the giro is used at the payment's rate.
TEST_F(PaymentTest, AForeignCurrencyPaymentKeepsBothRatesOnItsLines)
{
    QString message;
    const int id = SavePayment(f.global(), 2, 16000, {{"T", 2, C(600)}}, {{"G", 1, C(600)}}, message);
    ASSERT_GT(id, 0) << qPrintable(message);
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT CONCAT(JenisTRef, IdTRef, '/', Jml, '/', Kurs, '/', KursTRef) FROM "
                                      "qoAPTBHutDI WHERE IdTBHut = %1")
                           .arg(id)),
              QStringList{"T2/600.0000/16000.000000/15000.000000"});
    EXPECT_EQ(itemSaldo("T", 2), "400");
    EXPECT_EQ(meansSaldo("G", 1), "5400000") << "600 at 16,000 of 15,000,000";
    // A later change of the purchase's rate leaves the saved line as it was paid.
    exec("UPDATE qoAPTBeli SET Kurs = 14000 WHERE IdTBeli = 2");
    EXPECT_EQ(scalarText(QStringLiteral("SELECT KursTRef FROM qoAPTBHutDI WHERE IdTBHut = %1").arg(id)),
              "15000.000000");
}

// ---- two workstations ---------------------------------------------------------------------

constexpr int kRounds = 200;

const bool registered = RegisterChildRole(QStringLiteral("purchase-payer"), [](const QStringList& Args) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect() || !ReadyThenWait())
        return 100;
    // Each round pays 10 of PB-1 in cash under a number typed by hand: nothing but the
    // purchase's own lock stands between the two workstations. On a cluster that lock makes
    // the later of two saves a conflict, which the clerk saves again.
    SaveAgain again(w.global->Connection);
    int saved = 0;
    for (int round = 0; round < kRounds; ++round) {
        QString message;
        const QString bukti = QStringLiteral("%1-%2").arg(Args.value(0)).arg(round);
        if (again([&] {
                return SavePayment(*w.global, 1, 1, {{"T", 1, Currency::fromUnits(10)}},
                                   {{"K", 1, Currency::fromUnits(10)}}, message, bukti) > 0;
            }))
            ++saved;
        else if (!message.startsWith(QStringLiteral("Saldo hutang PB-1 saat ini ")))
            std::printf("unexpected: %s\n", qPrintable(message));
    }
    std::printf("%d\n", saved);
    return 0;
});

// Two workstations paying one purchase of 1,000 in 200 rounds of 10 each at once: exactly
// 100 payments get through, and the purchase is never paid beyond its Netto.
TEST_F(PaymentTest, TwoWorkstationsNeverPayAPurchaseBeyondItsNetto)
{
    auto children = StartTogether(QStringLiteral("purchase-payer"), {{"A"}, {"B"}});
    ASSERT_EQ(children.size(), 2u);
    int saved = 0;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(10 * 60 * 1000));
        ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().right(2000).toStdString();
        const QStringList out = QString::fromUtf8(child->readAllStandardOutput()).trimmed().split(u'\n');
        EXPECT_EQ(out.size(), 1) << qPrintable(out.join('|'));
        saved += out.last().toInt();
    }
    EXPECT_EQ(saved, 100);
    EXPECT_EQ(scalarText("SELECT sum(d.Jml) FROM qoAPTBHutDI d JOIN qoAPTBHut m ON (d.IdTBHut = m.IdTBHut) "
                         "WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = 'T' AND d.IdTRef = 1"),
              "1000.0000");
    EXPECT_EQ(itemSaldo("T", 1), "0");
}

}  // namespace
