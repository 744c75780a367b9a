// Memorial journals on the real server: balance, numbering, saves through the entry window
// with their log rows, two workstations at once, void, delete and print.
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "foundation/qoDateText.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "ledger/qoGLTJurnal.h"
#include "ledger/qoGLTKurs.h"
#include "tests/ledger_journals/LedgerTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;
using namespace ledgertest;

namespace {

class JournalTest : public ::testing::Test {
protected:
    // The two users who save: the built-in accounts, which hold every right.
    static constexpr int kClerk = TDBMUser::DeveloperId;
    static constexpr int kOtherClerk = TDBMUser::ReservedId;

    void SetUp() override
    {
        exec("DELETE FROM qoGLTJurnal");
        exec("DELETE FROM qoGLTJurnalD");
        exec("DELETE FROM qoSYLogTrans");
        exec("DELETE FROM qoGLPosting");
        TDBTJurnalD::DefineFields(lines);
    }

    // A new journal on Tgl with the number left to the save.
    TTJurnal fresh(const QDateTime& tgl, const QString& note = QString())
    {
        TTJurnal j;
        j.BuktiTJurnal = QStringLiteral("<Auto Generate>");
        j.TglTJurnal = tgl;
        j.IdMCurrency = 1;
        j.Keterangan = note;
        return j;
    }

    // Saves a balanced two-line journal through the window in mode 1; the number it got.
    QString saveNew(const QDateTime& tgl, const QString& bukti = TDBTJurnal::AutoBukti)
    {
        TTJurnal j = fresh(tgl);
        j.BuktiTJurnal = bukti;
        EXPECT_TRUE(saveInWindow(f.global(), kClerk, j, 1,
                                 withLines({{0, 1, 11, 0, "100", "0", "debit"},
                                            {0, 1, 0, 12, "0", "100", "kredit"}})));
        return j.BuktiTJurnal;
    }

    QStringList logs(int id)
    {
        QStringList out;
        QSqlDatabase c = openConnection();
        QSqlQuery q(c);
        q.exec(QStringLiteral("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'GTJ' AND "
                              "IdTrans = %1 ORDER BY IdLogTrans").arg(id));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    void postMarch2019()
    {
        exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)");
    }

    GlobalFixture f;
    TDBTJurnal db{nullptr, &f.global()};
    TqoMemDataSet lines;
};

// ---- balance -----------------------------------------------------------------------------

// Each line counts as it will be stored (two decimals), so the check and the stored rows
// agree: third decimals that cancel out in an unrounded sum do not cancel once stored.
TEST_F(JournalTest, BalanceIsCheckedOnTheAmountsAsStored)
{
    struct Case {
        std::vector<const char*> debit, credit;
        bool balanced;
        const char* totalD;
    } cases[] = {
        {{"1000"}, {"999.99"}, false, "1000"},
        {{"600", "400"}, {"1000"}, true, "1000"},
        {{"100.005", "100.005"}, {"200.01"}, false, "200.02"},   // unrounded sums agree
        {{"0.333", "0.333", "0.334"}, {"1"}, false, "0.99"},      // unrounded sums agree
        {{"100.004"}, {"100"}, true, "100"},                      // stored as 100.00
        {{"-50", "150"}, {"100"}, true, "100"},
        {{}, {}, true, "0"},
    };
    for (const Case& c : cases) {
        TqoMemDataSet l;
        TDBTJurnalD::DefineFields(l);
        for (const char* d : c.debit)
            append(l, {0, 1, 11, 0, d, "0", "d"});
        for (const char* k : c.credit)
            append(l, {0, 1, 0, 12, "0", k, "k"});
        Currency d, k;
        TDBTJurnalD::SumDetail(l, d, k);
        QString message;
        EXPECT_EQ(TDBTJurnal::CheckBalance(d, k, message), c.balanced) << c.totalD;
        EXPECT_EQ(d, money(c.totalD));
        EXPECT_EQ(message, c.balanced ? QString()
                                      : QStringLiteral("Total Debit harus sama dengan Total Kredit."));
    }
}

// A journal that passes the check is balanced as stored, and its Total is the stored debit.
TEST_F(JournalTest, ABalancedJournalIsStoredBalanced)
{
    const std::vector<Line> typed = {{0, 1, 11, 0, "100.004", "0", "a"},
                                     {0, 1, 11, 0, "49.996", "0", "b"},
                                     {0, 1, 0, 12, "0", "150", "c"}};
    for (const Line& l : typed)
        append(lines, l);
    Currency d, k;
    TDBTJurnalD::SumDetail(lines, d, k);
    QString message;
    ASSERT_TRUE(TDBTJurnal::CheckBalance(d, k, message));
    TTJurnal j = fresh(at(2019, 3, 15, 10, 30), "memo");
    ASSERT_TRUE(saveInWindow(f.global(), kClerk, j, 1, withLines(typed)));
    const QString where = QStringLiteral(" FROM qoGLTJurnalD WHERE IdTJurnal = %1").arg(j.IdTJurnal);
    EXPECT_EQ(scalar("SELECT SUM(JmlD)" + where).toString(),
              scalar("SELECT SUM(JmlK)" + where).toString());
    EXPECT_EQ(scalar("SELECT SUM(JmlD)" + where).toString(), "150.0000");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Total FROM qoGLTJurnal WHERE IdTJurnal = %1")
                         .arg(j.IdTJurnal)).toString(),
              "150.0000");
    EXPECT_EQ(j.Total, money("150"));
}

// ---- numbering ---------------------------------------------------------------------------

TEST_F(JournalTest, NumbersRunPerMonthOfTheJournalDate)
{
    EXPECT_EQ(saveNew(at(2019, 3, 15)), "JR/19/03/0001");
    EXPECT_EQ(saveNew(at(2019, 3, 31, 23, 59)), "JR/19/03/0002");
    EXPECT_EQ(saveNew(at(2019, 4, 1)), "JR/19/04/0001");
    EXPECT_EQ(saveNew(at(2020, 3, 1)), "JR/20/03/0001");
    // Typed numbers in another form take no part in the counter.
    EXPECT_EQ(saveNew(at(2019, 3, 2), "MANUAL-77"), "MANUAL-77");
    EXPECT_EQ(saveNew(at(2019, 3, 2), "JR/19/03/ABCD"), "JR/19/03/ABCD");
    EXPECT_EQ(saveNew(at(2019, 3, 3)), "JR/19/03/0003");
}

// A deleted highest number is drawn again; a voided one still counts.
TEST_F(JournalTest, DeletedNumbersAreDrawnAgainVoidedOnesAreNot)
{
    for (int i = 0; i < 7; ++i)
        saveNew(at(2019, 3, 10));
    TTJurnal j;
    ASSERT_TRUE(db.GetById(db.GetIdByKode("JR/19/03/0007"), j));
    QString message;
    ASSERT_TRUE(db.DeleteJurnal(j, 5, message));
    EXPECT_EQ(saveNew(at(2019, 3, 11)), "JR/19/03/0007");
    ASSERT_TRUE(db.GetById(db.GetIdByKode("JR/19/03/0007"), j));
    ASSERT_TRUE(db.VoidJurnal(j, 5, message));
    EXPECT_EQ(saveNew(at(2019, 3, 12)), "JR/19/03/0008");
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal WHERE BuktiTJurnal = 'JR/19/03/0007'"), 2);
}

// The counter is the whole numeric tail: after a typed JR/24/08/9999 the month has no
// number left, and every further draw is refused with the reason instead of repeating
// JR/24/08/10000; the other months draw on.
TEST_F(JournalTest, NumbersStopAtTheirWidthInsteadOfRepeating)
{
    EXPECT_EQ(saveNew(at(2024, 8, 1), "JR/24/08/0998"), "JR/24/08/0998");
    EXPECT_EQ(saveNew(at(2024, 8, 2)), "JR/24/08/0999");
    EXPECT_EQ(saveNew(at(2024, 8, 3)), "JR/24/08/1000");
    EXPECT_EQ(saveNew(at(2024, 8, 4), "JR/24/08/9999"), "JR/24/08/9999");
    for (int i = 0; i < 3; ++i) {
        f.dialogs.clear();
        TTJurnal j = fresh(at(2024, 8, 20));
        EXPECT_FALSE(saveInWindow(f.global(), kClerk, j, 1,
                                  withLines({{0, 1, 11, 0, "100", "0", "debit"},
                                             {0, 1, 0, 12, "0", "100", "kredit"}})));
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
                  QStringList{"Nomor otomatis JR/24/08/ sudah habis (terakhir JR/24/08/9999), "
                              "data tidak bisa disimpan."});
        EXPECT_EQ(j.IdTJurnal, 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal WHERE BuktiTJurnal LIKE 'JR/24/08/%'"), 4);
    EXPECT_FALSE(f->Connection->InTransaction());
    EXPECT_EQ(saveNew(at(2024, 9, 1)), "JR/24/09/0001");
}

// Totals beyond the range of money are refused before anything is written, never wrapped
// (two lines of 500 trillion once stored a total of -844 trillion).
TEST_F(JournalTest, TotalsBeyondTheRangeOfMoneyAreRefused)
{
    const std::vector<Line> typed = {{0, 1, 11, 0, "500000000000000", "0", "debit 1"},
                                     {0, 1, 11, 0, "500000000000000", "0", "debit 2"},
                                     {0, 1, 0, 12, "0", "500000000000000", "kredit 1"},
                                     {0, 1, 0, 12, "0", "500000000000000", "kredit 2"}};
    for (const Line& l : typed)
        append(lines, l);
    Currency d, k;
    EXPECT_FALSE(TDBTJurnalD::SumDetail(lines, d, k));
    TTJurnal j = fresh(at(2019, 3, 15));
    EXPECT_FALSE(saveInWindow(f.global(), kClerk, j, 1, withLines(typed)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD"), 0);
    EXPECT_FALSE(f->Connection->InTransaction());
}

// Drawing belongs to the saving transaction: outside one nothing is drawn.
TEST_F(JournalTest, NextBuktiOutsideATransactionDrawsNothing)
{
    QString message;
    EXPECT_EQ(db.NextBukti(at(2019, 3, 1), message), QString());
    EXPECT_EQ(message, QString());
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

TEST_F(JournalTest, NumberChecksOfTheEntryWindow)
{
    saveNew(at(2019, 3, 10));
    QString message;
    EXPECT_FALSE(db.CheckBukti("  ", 1, message));
    EXPECT_EQ(message, "Field No. Bukti harus diisi.");
    EXPECT_FALSE(db.CheckBukti("JR/19/03/0001", 1, message));
    EXPECT_EQ(message, "No. Bukti JR/19/03/0001 sudah pernah ada, data tidak bisa disimpan.");
    EXPECT_TRUE(db.CheckBukti("JR/19/03/0001", 2, message));
    EXPECT_TRUE(db.CheckBukti(TDBTJurnal::AutoBukti, 1, message));
}

// ---- saves -------------------------------------------------------------------------------

TEST_F(JournalTest, NewJournalStoresHeaderLinesAndOneLogRow)
{
    TTJurnal j = fresh(at(2019, 3, 15, 9, 45), "memo");
    ASSERT_TRUE(saveInWindow(f.global(), kClerk, j, 1,
                             withLines({{0, 1, 11, 0, "250.5", "0", "debit"},
                                        {0, 1, 0, 12, "0", "250.5", "kredit 'x'"}})));
    ASSERT_GT(j.IdTJurnal, 0);
    EXPECT_EQ(j.BuktiTJurnal, "JR/19/03/0001");
    EXPECT_EQ(j.IdMUserCreate, kClerk);
    EXPECT_EQ(j.IdMUserUpdate, kClerk);
    EXPECT_TRUE(j.TglCreate.isValid());

    TTJurnal stored;
    ASSERT_TRUE(db.GetById(j.IdTJurnal, stored));
    EXPECT_EQ(stored.BuktiTJurnal, "JR/19/03/0001");
    EXPECT_EQ(stored.TglTJurnal, at(2019, 3, 15, 9, 45));
    EXPECT_EQ(stored.Total, money("250.5"));
    EXPECT_EQ(stored.Kurs, Currency(1));
    EXPECT_EQ(stored.Keterangan, "memo");
    EXPECT_EQ(stored.CountEdit, 0);
    EXPECT_EQ(stored.IdMUserCreate, kClerk);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qoGLTJurnalD WHERE IdTJurnal = %1 AND "
                                   "((IdMPrkD = 11 AND JmlD = 250.5 AND JmlK = 0) OR "
                                   "(IdMPrkK = 12 AND JmlK = 250.5 AND Keterangan = 'kredit ''x'''))")
                        .arg(j.IdTJurnal)),
              2);
    EXPECT_EQ(logs(j.IdTJurnal), QStringList{"Create"});
}

TEST_F(JournalTest, JournalWithoutLinesSavesWithTotalZero)
{
    TTJurnal j = fresh(at(2019, 3, 15));
    ASSERT_TRUE(saveInWindow(f.global(), kClerk, j, 1));
    EXPECT_EQ(j.Total, Currency());
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD"), 0);
    EXPECT_EQ(logs(j.IdTJurnal), QStringList{"Create"});
}

// A line on an account that a cash box or customers name as their own is asked about, each
// such account named with its holders (the first three, deleted ones left out): No keeps the
// window and stores nothing, Yes saves. Lines on other accounts ask nothing.
TEST_F(JournalTest, ALineOnASubledgersOwnAccountIsAskedAboutFirst)
{
    const auto clean = [] {
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk IN (11, 12, 13)");
        exec("DELETE FROM qoKBMKas WHERE IdMKas = 1");
        exec("DELETE FROM qoARMCust WHERE IdMCust BETWEEN 1 AND 5");
    };
    clean();
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) VALUES "
         "(0, 11, '1-110', 'Kas', 1, 1), (0, 12, '1-150', 'Piutang Usaha', 1, 1), (0, 13, '6-100', 'Biaya', 5, 1)");
    exec("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, IdMPrk, Aktif) VALUES (1, 'KT', 'Kas Toko', 11, 1)");
    exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkPiut, IdMPrkDP, Aktif, Hapus) VALUES "
         "(1, 'C1', 'Toko Maju', 12, 0, 1, 0), (2, 'C2', 'Abadi', 12, 0, 1, 0), (3, 'C3', 'Sinar', 12, 0, 1, 0), "
         "(4, 'C4', 'Zeta', 12, 0, 1, 0), (5, 'C5', 'Lama', 12, 0, 1, 1)");
    const QString asked =
        "Akun 1-110 Kas adalah akun kas Kas Toko; saldo laporan kas tidak ikut berubah.\n"
        "Akun 1-150 Piutang Usaha adalah akun piutang customer Abadi, Sinar, Toko Maju dan 1 lainnya; saldo laporan "
        "piutang tidak ikut berubah. Lanjutkan?";
    const std::vector<Line> control = {
        {0, 1, 11, 0, "100", "0", "kas"}, {0, 1, 13, 0, "50", "0", "biaya"}, {0, 1, 0, 12, "0", "150", "piutang"}};
    for (const int answer : {int(TqoDialogService::No), int(TqoDialogService::Yes)}) {
        f.dialogs.clear();
        f.dialogs.answers.push_back(answer);
        TTJurnal j = fresh(at(2019, 3, 15));
        EXPECT_EQ(saveInWindow(f.global(), kClerk, j, 1, withLines(control)), answer == TqoDialogService::Yes);
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation), QStringList{asked});
        EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), answer == TqoDialogService::Yes ? 1 : 0);
    }
    f.dialogs.clear();
    TTJurnal other = fresh(at(2019, 3, 16));
    EXPECT_TRUE(saveInWindow(f.global(), kClerk, other, 1,
                             withLines({{0, 1, 13, 0, "100", "0", "biaya"}, {0, 1, 0, 14, "0", "100", "lain"}})));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation), QStringList());
    clean();
}

// An item's own stock account (the posting books its stock there) and a giro's account are
// asked about as the category's is; an item on its category's account, a deleted item and a
// void giro are not named.
TEST_F(JournalTest, AnItemsOwnStockAccountAndAGirosAccountAreAskedAbout)
{
    const auto clean = [] {
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk IN (13, 21, 22, 23, 24)");
        exec("DELETE FROM qoINMKategoriBrg WHERE IdMKategoriBrg = 1");
        exec("DELETE FROM qoINMBrg WHERE IdMBrg BETWEEN 1 AND 3");
        exec("DELETE FROM qoKBMGiroM WHERE IdMGiroM IN (1, 2)");
        exec("DELETE FROM qoKBMGiroK WHERE IdMGiroK = 1");
    };
    clean();
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) VALUES "
         "(0, 13, '6-100', 'Biaya', 5, 1), (0, 21, '1-401', 'Persediaan Umum', 1, 1), "
         "(0, 22, '1-402', 'Persediaan Khusus', 1, 1), (0, 23, '1-160', 'Giro Masuk', 1, 1), "
         "(0, 24, '2-160', 'Giro Keluar', 2, 1)");
    exec("INSERT INTO qoINMKategoriBrg (IdMKategoriBrg, KdMKategoriBrg, NmMKategoriBrg, IdMPrkPersediaan, Aktif) "
         "VALUES (1, 'UM', 'Umum', 21, 1)");
    exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, IdMKategoriBrg, IdMPrkPersediaan, HasStock, Aktif, Hapus) "
         "VALUES (1, 'B1', 'Baut', 1, 21, 1, 1, 0), (2, 'B2', 'Mur', 1, 22, 1, 1, 0), (3, 'B3', 'Paku', 1, 22, 1, 1, 1)");
    exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMPrk, Void) VALUES (1, 'BG-01', 23, 0), (2, 'BG-02', 23, 1)");
    exec("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMPrk) VALUES (1, 'BK-01', 24)");
    const struct {
        const char* why;
        int account;
        QString asked;
    } cases[] = {
        {"an item's own account", 22,
         "Akun 1-402 Persediaan Khusus adalah akun persediaan barang Mur; saldo laporan stock tidak ikut berubah. "
         "Lanjutkan?"},
        {"the category's account, which an item shares", 21,
         "Akun 1-401 Persediaan Umum adalah akun persediaan kategori barang Umum; saldo laporan stock tidak ikut "
         "berubah. Lanjutkan?"},
        {"an incoming giro's account", 23,
         "Akun 1-160 Giro Masuk adalah akun giro masuk BG-01; saldo laporan giro tidak ikut berubah. Lanjutkan?"},
        {"an outgoing giro's account", 24,
         "Akun 2-160 Giro Keluar adalah akun giro keluar BK-01; saldo laporan giro tidak ikut berubah. Lanjutkan?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        f.dialogs.clear();
        f.dialogs.answers.push_back(TqoDialogService::No);
        TTJurnal j = fresh(at(2019, 3, 15));
        EXPECT_FALSE(saveInWindow(f.global(), kClerk, j, 1,
                                  withLines({{0, 1, 13, 0, "100", "0", "biaya"}, {0, 1, 0, c.account, "0", "100", "x"}})));
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation), QStringList{c.asked});
        EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 0);
    }
    clean();
}

// On one server a save's shared lock of the posting run's row orders it with a run's start:
// it writes no row referring to that row, as it must on a cluster, where the lock holds on its
// own node only.
TEST_F(JournalTest, ASaveRefersToThePostingRunsRowOnlyOnACluster)
{
    saveNew(at(2019, 3, 14));
    const auto referred = [] {
        return scalar(QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                     "DATABASE() AND TABLE_NAME = 'qoSYLockPakai'"))
            .toLongLong();
    };
    const auto deleted = [this] {
        QSqlQuery q(f->Connection->Handle());
        return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_delete'")) && q.next() ? q.value(1).toLongLong()
                                                                                                : -1;
    };
    const qint64 referredBefore = referred(), deletedBefore = deleted();
    ASSERT_GE(deletedBefore, 0);
    EXPECT_FALSE(saveNew(at(2019, 3, 15)).isEmpty());
    const bool cluster = clusterNodes() > 0;
    ASSERT_EQ(f->Connection->Cluster(), cluster);
    EXPECT_EQ(referred() > referredBefore, cluster);
    EXPECT_EQ(deleted() > deletedBefore, cluster);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 2);
}

// Lines that are all 0 (a refused amount leaves its cell at 0) balance but book nothing: the
// save is refused and nothing is written; as stored, 0.004 is 0 too.
TEST_F(JournalTest, AJournalOfZerosIsRefused)
{
    const std::vector<Line> typed = {{0, 1, 11, 0, "0", "0", "a"}, {0, 1, 0, 12, "0", "0.004", "b"}};
    TTJurnal j = fresh(at(2019, 3, 15));
    f.dialogs.clear();
    EXPECT_FALSE(saveInWindow(f.global(), kClerk, j, 1, withLines(typed)));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Nilai Detail Nota masih 0 semua, data tidak bisa disimpan."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 0);
}

// An edit replaces the lines: kept lines keep their ids, a removed one is gone, an added one
// gets a new id; CountEdit rises and the log gets "Edit".
TEST_F(JournalTest, EditReplacesLinesKeepingTheIdsOfLoadedOnes)
{
    TTJurnal j = fresh(at(2019, 3, 15));
    ASSERT_TRUE(saveInWindow(f.global(), kClerk, j, 1,
                             withLines({{0, 1, 11, 0, "100", "0", "a"},
                                        {0, 1, 13, 0, "50", "0", "b"},
                                        {0, 1, 0, 12, "0", "150", "c"}})));

    // Another user opens it: the window loads the lines; b goes, d comes, the note changes.
    int idA = 0, idB = 0, idC = 0;
    ASSERT_TRUE(saveInWindow(f.global(), kOtherClerk, j, 2, [&](TFormqoGLTJurnalInput& w) {
        TqoMemDataSet& loaded = *w.ClientDataSet;
        ASSERT_EQ(loaded.RecordCount(), 3);
        idA = loaded.Value(0, loaded.FieldIndex("IdTJurnalD")).toInt();
        idB = loaded.Value(1, loaded.FieldIndex("IdTJurnalD")).toInt();
        idC = loaded.Value(2, loaded.FieldIndex("IdTJurnalD")).toInt();
        EXPECT_EQ(loaded.Value(0, loaded.FieldIndex("IsNew")).toInt(), 0);
        ASSERT_TRUE(loaded.SetRecNo(2));
        ASSERT_TRUE(loaded.Delete());
        append(loaded, {3, 1, 14, 0, "50", "0", "d"});
        w.EditKeterangan->setPlainText("changed");
    }));
    EXPECT_EQ(j.CountEdit, 1);

    QSqlDatabase c = openConnection();
    QSqlQuery r(c);
    ASSERT_TRUE(r.exec(QStringLiteral("SELECT IdTJurnalD, Keterangan FROM qoGLTJurnalD WHERE "
                                      "IdTJurnal = %1 ORDER BY Keterangan").arg(j.IdTJurnal)));
    std::map<QString, int> ids;
    while (r.next())
        ids[r.value(1).toString()] = r.value(0).toInt();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids["a"], idA);
    EXPECT_EQ(ids["c"], idC);
    EXPECT_GT(ids["d"], idC);
    EXPECT_EQ(ids.count("b"), 0u);
    EXPECT_NE(ids["d"], idB);
    TTJurnal stored;
    ASSERT_TRUE(db.GetById(j.IdTJurnal, stored));
    EXPECT_EQ(stored.CountEdit, 1);
    EXPECT_EQ(stored.IdMUserUpdate, kOtherClerk);
    EXPECT_EQ(stored.IdMUserCreate, kClerk);
    EXPECT_EQ(stored.Keterangan, "changed");
    EXPECT_EQ(logs(j.IdTJurnal), (QStringList{"Create", "Edit"}));
}

// A line the server refuses rolls the whole save back; the record keeps "<AUTO GENERATE>"
// so the next attempt draws anew.
TEST_F(JournalTest, FailedSaveLeavesNothingBehind)
{
    TTJurnal j = fresh(at(2019, 3, 15));
    EXPECT_FALSE(saveInWindow(f.global(), kClerk, j, 1,
                              withLines({{0, 1, 11, 0, "100", "0", "ok"},
                                         {0, 1, 0, 5000000000, "0", "100", "account id out of range"}})));
    EXPECT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_EQ(j.IdTJurnal, 0);
    EXPECT_EQ(j.BuktiTJurnal, TFormqoTransInput::AutoGenerateText);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoSYLogTrans"), 0);
    EXPECT_FALSE(f->Connection->InTransaction());
    EXPECT_EQ(saveNew(at(2019, 3, 15)), "JR/19/03/0001");
}

// Another workstation's write that came first (a deadlock, or a cluster's certification at
// COMMIT) fails the save with 1213. Here a trigger on the lines plays it, as many times as
// the (non-transactional) countdown says: once, the save runs again whole and draws its
// number anew; twice, nothing is written and the clerk is told to save again, his input kept.
TEST_F(JournalTest, ASaveThatMeetsAConflictRunsOnceMoreWholeThenTellsTheClerk)
{
    exec("CREATE TABLE IF NOT EXISTS tj_conflicts (n INT NOT NULL) ENGINE=MEMORY");
    exec("DROP TRIGGER IF EXISTS tj_conflict");
    exec("CREATE TRIGGER tj_conflict BEFORE INSERT ON qoGLTJurnalD FOR EACH ROW "
         "IF (SELECT n FROM tj_conflicts) > 0 THEN UPDATE tj_conflicts SET n = n - 1; "
         "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when "
         "trying to get lock; try restarting transaction'; END IF");
    struct Case {
        int conflicts;
        bool saved;
        const char* why;
    } cases[] = {
        {1, true, "the second run goes through, with its own number"},
        {2, false, "the second run meets one too: nothing written, the clerk is told"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec("DELETE FROM qoGLTJurnal");
        exec("DELETE FROM qoGLTJurnalD");
        exec("DELETE FROM qoSYLogTrans");
        // Through the program's connection: a cluster keeps a MEMORY table on its own node.
        ASSERT_TRUE(f->Query->ExecSQL("DELETE FROM tj_conflicts"));
        ASSERT_TRUE(f->Query->ExecSQL(QStringLiteral("INSERT INTO tj_conflicts VALUES (%1)").arg(c.conflicts)));
        f.dialogs.shown.clear();
        TTJurnal j = fresh(at(2019, 3, 15), "typed");
        EXPECT_EQ(saveInWindow(f.global(), kClerk, j, 1,
                               withLines({{0, 1, 11, 0, "100", "0", "debit"},
                                          {0, 1, 0, 12, "0", "100", "kredit"}})),
                  c.saved);
        ASSERT_TRUE(f->Query->OpenSQL("SELECT n FROM tj_conflicts"));
        EXPECT_EQ(f->Query->FieldByName("n").AsInteger(), 0);
        f->Query->Close();
        EXPECT_FALSE(f->Connection->InTransaction());
        if (c.saved) {
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
            EXPECT_EQ(j.BuktiTJurnal, "JR/19/03/0001");
            EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD WHERE IdTJurnal = " +
                            QString::number(j.IdTJurnal)),
                      2);
            EXPECT_EQ(logs(j.IdTJurnal), QStringList{"Create"});
            EXPECT_EQ(scalarText("SELECT Nomor FROM qoSYCounter WHERE Tabel = 'qogltjurnal' "
                                 "AND Awalan = 'JR/19/03/'"),
                      "1");
        } else {
            EXPECT_EQ(f.dialogs.errors(), QStringList{TqoDBMySQL::ConflictText()});
            EXPECT_EQ(j.IdTJurnal, 0);
            EXPECT_EQ(j.BuktiTJurnal, TFormqoTransInput::AutoGenerateText);
            EXPECT_EQ(j.Keterangan, "typed");
            EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM qoSYLogTrans"), 0);
        }
    }
    exec("DROP TRIGGER tj_conflict");
    // Saved again, as the message asks, the journal goes through.
    EXPECT_EQ(saveNew(at(2019, 3, 15)), "JR/19/03/0001");
}

// ---- two workstations --------------------------------------------------------------------

// A workstation of its own in a child process: saves journals of May 2019 through the entry
// window, each with two lines tagged with the workstation and the save, again when told to
// (SaveAgain); the exit code counts the saves that failed.
const bool kJournalWorkstation =
    RegisterChildRole(QStringLiteral("journal-workstation"), [](const QStringList& Args) {
        const QString ws = Args.value(0);
        const int saves = Args.value(1).toInt();
        ScriptedDialogs dialogs;
        Workstation w;
        if (!w.connect() || !ReadyThenWait())
            return 100;
        SaveAgain again(w.global->Connection);
        int failures = 0;
        for (int i = 0; i < saves; ++i) {
            const QString tag = QStringLiteral("W%1-%2").arg(ws).arg(i);
            const Line debit{0, 1, 11, 0, "10", "0", tag}, credit{0, 1, 0, 12, "0", "10", tag};
            if (!again([&] {
                    TTJurnal r;
                    r.BuktiTJurnal = TDBTJurnal::AutoBukti;
                    r.TglTJurnal = at(2019, 5, 1 + i % 28);
                    r.Keterangan = tag;
                    return saveInWindow(*w.global, TDBMUser::DeveloperId, r, 1,
                                        withLines({debit, credit}));
                }))
                ++failures;
        }
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            std::printf("%s\n", qPrintable(m.text));
        return failures;
    });

// Two workstations save through their journal windows at the same moment: no number is
// drawn twice and every line stays under the header it was saved with.
TEST_F(JournalTest, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    constexpr int kSaves = 200;
    auto children = StartTogether(QStringLiteral("journal-workstation"),
                                  {{"1", QString::number(kSaves)}, {"2", QString::number(kSaves)}});
    ASSERT_EQ(children.size(), 2u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString()
                                        << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnal"), 2 * kSaves);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT BuktiTJurnal) FROM qoGLTJurnal"), 2 * kSaves);
    EXPECT_EQ(ombrit::test::scalar("SELECT Max(BuktiTJurnal) FROM qoGLTJurnal").toString(),
              QStringLiteral("JR/19/05/%1").arg(2 * kSaves, 4, 10, QChar('0')));
    // Every line sits under the header it was saved with.
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD d JOIN qoGLTJurnal m "
                    "ON d.IdTJurnal = m.IdTJurnal AND d.Keterangan = m.Keterangan"),
              4 * kSaves);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTJurnalD"), 4 * kSaves);
    // Each save's reference to the posting run's row went with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoSYLockPakai"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoSYLogTrans l JOIN qoGLTJurnal m "
                    "ON l.IdTrans = m.IdTJurnal AND l.JenisTrans = 'GTJ' AND l.Activity = 'Create'"),
              2 * kSaves);
}

// ---- posted periods, void, delete, print -------------------------------------------------

// With March 2019 posted the lock date is 1 April 2019.
TEST_F(JournalTest, PostedCheckFollowsTheLockDate)
{
    saveNew(at(2019, 3, 31, 23, 59));
    saveNew(at(2019, 4, 1));
    postMarch2019();
    QString message;
    EXPECT_TRUE(db.CheckPosted(db.GetIdByKode("JR/19/03/0001"), "JR/19/03/0001", message));
    EXPECT_EQ(message, "Transaksi Jurnal Umum No. JR/19/03/0001 sudah diposting.");
    message.clear();
    EXPECT_FALSE(db.CheckPosted(db.GetIdByKode("JR/19/04/0001"), "JR/19/04/0001", message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(db.CheckPosted(999999, "X", message));  // no such journal

    EXPECT_FALSE(db.CheckTgl(at(2019, 3, 31, 23, 59), message));
    EXPECT_EQ(message, "Periode Maret 2019 sudah diposting.");
    EXPECT_TRUE(db.CheckTgl(at(2019, 4, 1), message));
}

// A refused date names its month as the users read it whatever locale the program finds
// itself in: here English, as a machine's own locale would give, on each path that refuses a
// date by its month.
TEST_F(JournalTest, ARefusedDateNamesItsMonthInIndonesianInAnyLocale)
{
    postMarch2019();
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
         "VALUES (90, 'XAU', 'Emas', 0, 1)");
    struct Locale {
        const QLocale before;
        Locale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Locale() { QLocale::setDefault(before); }
    } english;
    ASSERT_EQ(QLocale().monthName(3), "March") << "the locale the program would otherwise name months in";
    struct Case {
        const char* path;
        std::function<QString()> message;
        const char* says;
    } cases[] = {
        {"the journal's own date check",
         [&] {
             QString m;
             EXPECT_FALSE(db.CheckTgl(at(2019, 3, 31, 23, 59), m));
             return m;
         },
         "Periode Maret 2019 sudah diposting."},
        {"a document window's save",
         [&] {
             TTJurnal j = fresh(at(2019, 3, 12));
             f.dialogs.clear();
             EXPECT_FALSE(saveInWindow(f.global(), kClerk, j, 1,
                                       withLines({{0, 1, 11, 0, "100", "0", "debit"},
                                                  {0, 1, 0, 12, "0", "100", "kredit"}})));
             return f.dialogs.texts(TqoDialogService::Warning).join('\n');
         },
         "Periode Maret 2019 sudah diposting."},
        {"a period being posted", [&] { return TDBPosting(nullptr, f.global().Connection).RunningText(QDate(2024, 2, 1)); },
         "Periode Januari 2024 sedang diposting."},
        {"a day without a rate",
         [&] {
             QString m;
             EXPECT_FALSE(TDBTKurs(nullptr, &f.global())
                              .CheckRatesAt(QStringLiteral("SELECT 90 AS IdMCurrency"), QDate(2024, 8, 17), m));
             return m;
         },
         "Kurs XAU per tanggal 17 Agustus 2024 belum ada."},
        {"the date as the program writes it", [] { return DateText(QDate(2024, 12, 5), "dd MMM yyyy, MMMM"); },
         "05 Des 2024, Desember"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message(), QString::fromLatin1(c.says)) << c.path;
    exec("DELETE FROM qoGLMCurrency WHERE IdMCurrency = 90");
}

TEST_F(JournalTest, PostedJournalCanBeNeitherVoidedNorDeleted)
{
    saveNew(at(2019, 3, 20));
    postMarch2019();
    TTJurnal j;
    ASSERT_TRUE(db.GetById(db.GetIdByKode("JR/19/03/0001"), j));
    QString message;
    EXPECT_FALSE(db.VoidJurnal(j, 5, message));
    EXPECT_EQ(message, "Transaksi Jurnal Umum No. JR/19/03/0001 sudah diposting.");
    message.clear();
    EXPECT_FALSE(db.DeleteJurnal(j, 5, message));
    EXPECT_EQ(message, "Transaksi Jurnal Umum No. JR/19/03/0001 sudah diposting.");
    TTJurnal stored;
    ASSERT_TRUE(db.GetById(j.IdTJurnal, stored));
    EXPECT_FALSE(stored.Void);
    EXPECT_EQ(logs(j.IdTJurnal), QStringList{"Create"});
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A lock date that cannot be read refuses.
TEST_F(JournalTest, UnreadableLockDateRefusesVoid)
{
    saveNew(at(2019, 4, 20));
    TTJurnal j;
    ASSERT_TRUE(db.GetById(db.GetIdByKode("JR/19/04/0001"), j));
    exec("RENAME TABLE qoGLPosting TO qoGLPosting_away");
    QString message;
    const bool voided = db.VoidJurnal(j, 5, message);
    exec("RENAME TABLE qoGLPosting_away TO qoGLPosting");
    EXPECT_FALSE(voided);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Void FROM qoGLTJurnal WHERE IdTJurnal = %1")
                        .arg(j.IdTJurnal)),
              0);
}

// A void journal stays listed and can still be deleted; a deleted one is gone from GetById.
TEST_F(JournalTest, VoidThenDeleteWriteTheirFlagsAndLogRows)
{
    saveNew(at(2019, 4, 20));
    TTJurnal j;
    ASSERT_TRUE(db.GetById(db.GetIdByKode("JR/19/04/0001"), j));
    QString message;
    ASSERT_TRUE(db.VoidJurnal(j, 7, message));
    TTJurnal stored;
    ASSERT_TRUE(db.GetById(j.IdTJurnal, stored));
    EXPECT_TRUE(stored.Void);
    EXPECT_EQ(stored.IdMUserUpdate, 7);

    ASSERT_TRUE(db.DeleteJurnal(stored, 8, message));
    EXPECT_FALSE(db.GetById(j.IdTJurnal, stored));
    EXPECT_EQ(count(QStringLiteral("SELECT Hapus FROM qoGLTJurnal WHERE IdTJurnal = %1")
                        .arg(j.IdTJurnal)),
              1);
    // The lines stay with the deleted header.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qoGLTJurnalD WHERE IdTJurnal = %1")
                        .arg(j.IdTJurnal)),
              2);
    EXPECT_EQ(logs(j.IdTJurnal), (QStringList{"Create", "Void", "Delete"}));
    EXPECT_EQ(count("SELECT IdMUser FROM qoSYLogTrans WHERE Activity = 'Delete'"), 8);
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(JournalTest, PrintRaisesTheCounterAndLogsIt)
{
    saveNew(at(2019, 4, 20));
    const int id = db.GetIdByKode("JR/19/04/0001");
    ASSERT_TRUE(db.PrintedJurnal(id, 5));
    ASSERT_TRUE(db.PrintedJurnal(id, 5));
    TTJurnal stored;
    ASSERT_TRUE(db.GetById(id, stored));
    EXPECT_EQ(stored.CountPrint, 2);
    EXPECT_EQ(logs(id), (QStringList{"Create", "Print", "Print"}));
}

TEST_F(JournalTest, ListSqlShowsVoidJournalsWithTheirCurrency)
{
    QString sql;
    TDBTJurnal::BuildListSql(false, true, sql);
    EXPECT_EQ(sql,
              "SELECT TJurnal.*\n"
              ", Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency\n"
              ", Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n"
              "FROM qoGLTJurnal TJurnal\n"
              "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TJurnal.IdMCurrency = "
              "MCurrency.IdMCurrency)\n"
              "WHERE TJurnal.Hapus = 0\n");
    TDBTJurnal::BuildListSql(true, false, sql);
    EXPECT_EQ(sql, "SELECT TJurnal.*\nFROM qoGLTJurnal TJurnal\nWHERE TJurnal.Hapus = 0\n"
                   "AND TJurnal.Void = 0\n");
}

}  // namespace
