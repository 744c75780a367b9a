// The posting and cancel-posting windows, driven as an accountant does: prepare, reset, post
// and cancel, the lock date of every workstation before and after, the backup, the refusals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoLease.h"
#include "foundation/query/qoQuery.h"
#include "posting/qoGLRunPosting.h"
#include "tests/ledger_journals/LedgerTestSupport.h"
#include "ledger/qoGLMPrkInputForm.h"
#include "shell/qoSYModuleServices.h"
#include "tests/posting_windows/PostingWindowSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// The term of the posting lease in the tests of a holder that is gone: short beside the default,
// and still far above a renewal's delay on a busy machine (it is renewed every third of it).
const int kShortTerm = 10;

// A second workstation's window, opened before the first workstation works on the periods:
// "posting" opens the posting window on period 1 in January 2024, "cancel" the cancel-posting
// window on the last posted period. At the line "press" it presses Posting (or Batal
// Posting) and prints one line: the warnings and errors it was shown, and the period it shows
// after, "<warnings>|<errors>|<period>".
const bool kSecondWindow = RegisterChildRole(QStringLiteral("second-window"), [](const QStringList& Args) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect())
        return 100;
    const bool cancel = Args.value(0) == QLatin1String("cancel");
    std::unique_ptr<TFormqoGLPostingFrame> win;
    if (cancel) {
        win = openWindow<TFormqoGLBatalPosting>(*w.global, developer(), 902);
    } else {
        auto p = openWindow<TFormqoGLPosting>(*w.global, developer(), 901);
        p->EditBulan->setCurrentIndex(0);
        p->EditTahun->SetValue(2024);
        win = std::move(p);
    }
    win->CheckBoxBackup->setChecked(false);
    if (!ReadyThenWait())
        return 101;
    std::string line;
    if (!std::getline(std::cin, line) || line != "press")
        return 102;
    if (cancel) {
        static_cast<TFormqoGLBatalPosting*>(win.get())->ActionBatalPosting->trigger();
    } else {
        dialogs.answers = {TqoDialogService::No};
        static_cast<TFormqoGLPosting*>(win.get())->ActionPosting->trigger();
    }
    const QString period = cancel ? static_cast<TFormqoGLBatalPosting*>(win.get())->LabelPeriode->text()
                                  : static_cast<TFormqoGLPosting*>(win.get())->LabelPeriode->text();
    std::printf("%s|%s|%s\n", qPrintable(dialogs.texts(TqoDialogService::Warning).join(" / ")),
                qPrintable(dialogs.errors().join(" / ")), qPrintable(period));
    std::fflush(stdout);
    return 0;
});

// A workstation whose posting run holds January 2024, as far as others can see: the lease (of
// the short term) and the settings' rows locked shared in its open transaction. It prints
// "taken ME" and then waits, as on a long statement, until it is killed or its input ends.
const bool kRunning = RegisterChildRole(QStringLiteral("running-posting"), [](const QStringList&) {
    TqoLease::SetTerm(kShortTerm);
    Workstation w;
    if (!w.connect() || !ReadyThenWait())
        return 100;
    TqoLease lease(w.global->Connection, TDBPosting::RunLockName(), QStringLiteral("KASIR"));
    lease.Note = QStringLiteral("2024-01-31");
    if (lease.Take() != TqoLease::Taken || !w.global->Connection->StartTransaction())
        return 101;
    QSqlQuery q(w.global->Connection->Handle());
    if (!q.exec("SELECT Item FROM qoSYSettingInfo WHERE Item LIKE 'IdMPrk%' LOCK IN SHARE MODE"))
        return 102;
    std::printf("taken %s\n", qPrintable(lease.Me()));
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
});

class PostingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(other.connect());
        seed();
    }

    // The company with journals of January, February and March 2024.
    static void seed()
    {
        seedCompany();
        insertJournal(1, QDateTime(QDate(2024, 1, 10), QTime(9, 0)), {{Kas, Penjualan, C("250000")}});
        insertJournal(2, QDateTime(QDate(2024, 2, 12), QTime(9, 0)), {{Biaya, Kas, C("40000")}});
        insertJournal(3, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), {{Bank, Kas, C("10000")}});
    }

    std::unique_ptr<TFormqoGLPosting> posting(const TMUser& User = developer())
    {
        auto w = openWindow<TFormqoGLPosting>(f.global(), User, 901);
        w->CheckBoxBackup->setChecked(false);
        return w;
    }

    // Period 1 in January 2024, chosen in the window, then the action.
    void firstPeriod(TFormqoGLPosting& W, QAction* Action)
    {
        W.EditBulan->setCurrentIndex(0);
        W.EditTahun->SetValue(2024);
        runAction(f, Action);
    }

    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }

    // A journal of Day saved through its entry window on the other workstation.
    bool saveJournal(const QDate& Day)
    {
        TTJurnal j;
        j.BuktiTJurnal = TDBTJurnal::AutoBukti;
        j.TglTJurnal = QDateTime(Day, QTime(10, 0));
        j.IdMCurrency = 1;
        return ledgertest::saveInWindow(*other.global, TDBMUser::DeveloperId, j, 1,
                                        ledgertest::withLines({{0, 1, Kas, 0, "5", "0", "d"},
                                                               {0, 1, 0, Penjualan, "0", "5", "k"}}));
    }

    // The writes of the posting lease's row so far.
    static qlonglong leaseWrites()
    {
        return scalar("SELECT Dipakai FROM qoSYLock WHERE NamaLock = 'posting'").toLongLong();
    }

    GlobalFixture f;
    // Another workstation reads the lock date (its messages go to f's dialogs).
    Workstation other;
};

TEST_F(PostingWindowTest, PreparedResetAndPostingMoveThePeriodAndTheLockDate)
{
    auto w = posting();
    // No period yet: period 1 at the month of the first documents, month and year to choose.
    EXPECT_EQ(w->LabelPeriode->text(), "1");
    EXPECT_FALSE(w->EditBulan->isHidden());
    EXPECT_TRUE(w->LabelBulan->isHidden());
    EXPECT_EQ(w->EditBulan->currentIndex(), 0);
    EXPECT_EQ(w->EditTahun->Value(), 2024);
    EXPECT_TRUE(w->ActionPrepared->isEnabled());
    EXPECT_FALSE(w->ActionReset->isEnabled());

    firstPeriod(*w, w->ActionPrepared);
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|1|0"});
    EXPECT_EQ(w->LabelPeriode->text(), "1 - Prepared");
    EXPECT_TRUE(w->EditBulan->isHidden());
    EXPECT_EQ(w->LabelBulan->text(), "Januari");
    EXPECT_EQ(w->LabelTahun->text(), "2024");
    EXPECT_FALSE(ledgerOf(1).isEmpty());
    // Prepared keeps the month open: documents of January may still change.
    EXPECT_EQ(other.global->FirstOpenDate(), QDate(2000, 1, 1));

    w->ActionReset->trigger();
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|0|0"});
    EXPECT_TRUE(ledgerOf(1).isEmpty());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 1"), "0");
    EXPECT_EQ(w->LabelPeriode->text(), "1");
    EXPECT_FALSE(w->EditBulan->isHidden());
    EXPECT_EQ(w->EditBulan->currentIndex(), 0);

    runAction(f, w->ActionPrepared);
    w->EditKeterangan->setPlainText("tutup buku Januari");
    runAction(f, w->ActionPosting);
    // Posted keeps Prepared; the window goes on to February.
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|1|1"});
    EXPECT_EQ(scalarText("SELECT Keterangan FROM qoGLPosting WHERE Periode = 1"), "tutup buku Januari");
    EXPECT_EQ(w->LabelPeriode->text(), "2");
    EXPECT_EQ(w->LabelBulan->text(), "Februari");
    EXPECT_FALSE(w->ActionReset->isEnabled());
    EXPECT_TRUE(w->EditHistory->toPlainText().startsWith("Periode 1 - "));
    EXPECT_TRUE(w->EditHistory->toPlainText().contains("oleh Developer"));
    EXPECT_EQ(rowTexts("SELECT JenisTrans, IdTrans, IdMUser, Activity FROM qoSYLogTrans"),
              QStringList{"GPO|1|-1|Posting"});
    // Every module's lock date moved, on every workstation.
    EXPECT_EQ(other.global->FirstOpenDate(), QDate(2024, 2, 1));
    EXPECT_TRUE(other.global->IsBeforeLockDate(QDate(2024, 1, 31)));
    EXPECT_FALSE(other.global->IsBeforeLockDate(QDate(2024, 2, 1)));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(PostingWindowTest, CancelTakesBackAPreparedNextPeriodFirstAndMovesTheLockDateBack)
{
    auto w = posting();
    firstPeriod(*w, w->ActionPosting);
    f.dialogs.clear();
    runAction(f, w->ActionPosting);   // February
    // A run that went through says so: the window alone changes too little to be noticed.
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), QStringList{"Posting periode 2 (Februari 2024) selesai."});
    runAction(f, w->ActionPrepared);  // March, prepared
    ASSERT_EQ(periodRows(), (QStringList{"1|2024-01-01|0|1", "2|2024-02-01|0|1", "3|2024-03-01|1|0"}));
    ASSERT_FALSE(ledgerOf(3).isEmpty());
    const QStringList january = ledgerOf(1);
    ASSERT_EQ(other.global->FirstOpenDate(), QDate(2024, 3, 1));

    auto c = openWindow<TFormqoGLBatalPosting>(f.global(), developer(), 902);
    c->CheckBoxBackup->setChecked(false);
    EXPECT_EQ(c->LabelPeriode->text(), "2");
    EXPECT_EQ(c->LabelBulan->text(), "Februari");
    EXPECT_EQ(c->LabelTahun->text(), "2024");
    c->EditKeterangan->setPlainText("tidak disimpan");
    f.dialogs.clear();
    c->ActionBatalPosting->trigger();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information),
              QStringList{"Batal Posting periode 2 (Februari 2024) selesai."});
    // March's prepared run and row went first; February is open again.
    EXPECT_EQ(periodRows(), (QStringList{"1|2024-01-01|0|1", "2|2024-02-01|0|0"}));
    for (int p : {2, 3}) {
        EXPECT_TRUE(ledgerOf(p).isEmpty()) << p;
        EXPECT_EQ(scalarText(QString("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = %1").arg(p)), "0");
    }
    EXPECT_EQ(ledgerOf(1), january);
    EXPECT_EQ(other.global->FirstOpenDate(), QDate(2024, 2, 1));
    EXPECT_EQ(scalarText("SELECT Keterangan FROM qoGLPosting WHERE Periode = 2"), "");
    EXPECT_EQ(c->LabelPeriode->text(), "1");

    c->ActionBatalPosting->trigger();
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|0|0"});
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
    EXPECT_EQ(other.global->FirstOpenDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(c->LabelPeriode->text().isEmpty());
    EXPECT_FALSE(c->ActionBatalPosting->isEnabled());
    // Its button shows it: a click on it would do nothing.
    ASSERT_NE(c->findChild<QPushButton*>("ButtonBatalPosting"), nullptr);
    EXPECT_FALSE(c->findChild<QPushButton*>("ButtonBatalPosting")->isEnabled());
    EXPECT_EQ(rowTexts("SELECT IdTrans, Activity FROM qoSYLogTrans WHERE JenisTrans = 'GPO' ORDER BY IdLogTrans"),
              (QStringList{"1|Posting", "2|Posting", "2|Batal Posting", "1|Batal Posting"}));

    // The posting window offers period 1 again, at the month of the first documents, to choose.
    auto again = posting();
    EXPECT_EQ(again->LabelPeriode->text(), "1");
    EXPECT_FALSE(again->EditBulan->isHidden());
    EXPECT_EQ(again->EditBulan->currentIndex(), 0);
    EXPECT_EQ(again->EditTahun->Value(), 2024);
}

// Period 1 not yet run opens at the month of the first live documents when that is earlier
// than the current month, so that Posting pressed as offered takes them in under their own
// month without a question; else at the current month.
TEST_F(PostingWindowTest, TheFirstPeriodOpensAtTheMonthOfTheFirstDocuments)
{
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDateTime nextMonth(thisMonth.addMonths(1).addDays(4), QTime(9, 0));
    struct Case {
        const char* why;
        std::function<void()> documents;
        QDate opens;
    };
    const QList<Case> cases{
        {"the first documents in an earlier month", [] {}, QDate(2024, 1, 1)},
        {"no document", [] { exec("DELETE FROM qoGLTJurnal"); }, thisMonth},
        {"only void and deleted ones earlier",
         [&] {
             exec("UPDATE qoGLTJurnal SET Void = 1 WHERE IdTJurnal IN (1, 2)");
             exec("UPDATE qoGLTJurnal SET Hapus = 1 WHERE IdTJurnal = 3");
             insertJournal(4, QDateTime(today, QTime(9, 0)), {{Kas, Penjualan, C("5000")}});
         },
         thisMonth},
        {"documents dated only after the current month",
         [&] {
             exec("DELETE FROM qoGLTJurnal");
             insertJournal(4, nextMonth, {{Kas, Penjualan, C("5000")}});
         },
         thisMonth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        seed();
        c.documents();
        auto w = posting();
        EXPECT_EQ(w->LabelPeriode->text(), "1");
        EXPECT_EQ(w->EditBulan->currentIndex(), c.opens.month() - 1);
        EXPECT_EQ(w->EditTahun->Value(), c.opens.year());
    }

    // Posting as offered: January's documents in January, nothing asked but the FIFO question.
    seed();
    auto w = posting();
    f.dialogs.clear();
    runAction(f, w->ActionPosting);
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation), QStringList{"Repair Data HPP FIFO ?"});
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|0|1"});
    EXPECT_EQ(w->LabelBulan->text(), "Februari");
}

// Each refusal writes no period row, no ledger row and no log row, and says why.
TEST_F(PostingWindowTest, RefusalsWriteNothing)
{
    const QDate now = QDate::fromString(scalarText("SELECT DATE(Now())"), "yyyy-MM-dd");
    const QDate next = QDate(now.year(), now.month(), 1).addMonths(1);
    struct Case {
        const char* why;
        std::function<void(TFormqoGLPosting&)> act;
        const char* says;
    };
    const QList<Case> cases{
        {"an empty posting account",
         [](TFormqoGLPosting& w) {
             w.Accounts[3]->Take(QString());
             w.ActionReset->setEnabled(true);
             w.ActionPostingExecute(TFormqoGLPosting::TagReset);
         },
         "Setting akun untuk proses posting belum lengkap. Posting tidak dapat dijalankan."},
        {"a year before 2000",
         [&](TFormqoGLPosting& w) {
             w.EditTahun->SetValue(1999);
             runAction(f, w.ActionPosting);
         },
         "Tahun Posting harus lebih besar dari atau sama dengan 2000."},
        {"a first period after the current month",
         [&, next](TFormqoGLPosting& w) {
             w.EditBulan->setCurrentIndex(next.month() - 1);
             w.EditTahun->SetValue(next.year());
             runAction(f, w.ActionPrepared);
         },
         "belum berjalan"},
        {"another workstation's run holding the periods",
         [&](TFormqoGLPosting& w) {
             TqoLease held(other.global->Connection, TDBPosting::RunLockName());
             held.Note = QStringLiteral("2024-01-31");
             ASSERT_EQ(held.Take(), TqoLease::Taken);
             firstPeriod(w, w.ActionPosting);
         },
         "Periode sedang diposting oleh"},
        {"a user without the right on the menu",
         [&](TFormqoGLPosting& w) {
             w.User = clerkWithoutRights();
             firstPeriod(w, w.ActionPosting);
         },
         "User KASIR tidak mempunyai hak akses pada menu ini."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        seedCompany();
        f.dialogs.clear();
        auto w = posting();
        c.act(*w);
        EXPECT_TRUE(periodRows().isEmpty());
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");
        ASSERT_FALSE(warnings().isEmpty());
        EXPECT_TRUE(warnings().last().contains(QLatin1String(c.says))) << warnings().last().toStdString();
    }
    // The empty account was stored as it stood.
    seedCompany();
    auto w = posting();
    w->Accounts[3]->Take(QString());
    runAction(f, w->ActionPosting);
    EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMPrkSelisihKurs'"), "0");
}

TEST_F(PostingWindowTest, WindowsOfAUserWithoutTheRightCloseAtOnce)
{
    for (int menu : {901, 902}) {
        f.dialogs.clear();
        std::unique_ptr<QDialog> w(menu == 901 ? static_cast<QDialog*>(CreateForm<TFormqoGLPosting>(
                                                      nullptr, &f.global(), clerkWithoutRights(), menu))
                                                : CreateForm<TFormqoGLBatalPosting>(
                                                      nullptr, &f.global(), clerkWithoutRights(), menu));
        const int result = w->exec();
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(warnings(), QStringList{"User KASIR tidak mempunyai hak akses pada menu ini."}) << menu;
    }
}

TEST_F(PostingWindowTest, SettingAccountsAreTakenAsTypedAndSavedTogether)
{
    auto w = posting();
    EXPECT_EQ(w->Accounts[0]->Edit->text(), "3-100");
    EXPECT_EQ(w->findChild<QLabel*>("LabelKdMPrkModal")->text(), "Modal");
    ASSERT_NE(w->findChild<QPushButton*>("ButtonBrowseKdMPrkPPNPembelian"), nullptr);
    // An inactive account is refused and the field keeps its account; an income account
    // cannot take the period close.
    EXPECT_FALSE(w->Accounts[3]->Take("1-900"));
    EXPECT_EQ(warnings().last(), "Kode Akun 1-900 tidak aktif.");
    EXPECT_FALSE(w->Accounts[2]->Take("4-100"));
    EXPECT_TRUE(warnings().last().contains("akun penutupan harus akun neraca")) << warnings().last().toStdString();
    EXPECT_TRUE(w->Accounts[5]->Take("5-900"));
    ASSERT_TRUE(w->SaveSettingAccounts());
    EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMPrkPenjualan'"), QString::number(Selisih));
    EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMPrkSelisihKurs'"), QString::number(Selisih));
    // A stored account deleted since shows empty and is stored as 0.
    exec(QString("UPDATE qoGLMPrk SET Hapus = 1 WHERE Periode = 0 AND IdMPrk = %1").arg(Bank));
    exec(QString("UPDATE qoSYSettingInfo SET Value = %1 WHERE Item = 'IdMPrkKoreksiHutang'").arg(Bank));
    w->LoadSettingAccounts();
    EXPECT_TRUE(w->Accounts[12]->Edit->text().isEmpty());
    ASSERT_TRUE(w->SaveSettingAccounts());
    EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMPrkKoreksiHutang'"), "0");
}

// The run's rounding tolerance beside the accounts: shown as the run uses it (1 sen while
// not set), saved with them in their transaction, and a bound below 1 sen refused with
// nothing of the tab stored.
TEST_F(PostingWindowTest, TheRoundingToleranceIsShownAndSavedWithTheAccounts)
{
    exec("DELETE FROM qoSYSettingInfo WHERE Item = 'ToleransiPembulatanSen'");
    auto w = posting();
    TqoIntegerEdit* edit = w->findChild<TqoIntegerEdit*>("EditToleransiPembulatanSen");
    ASSERT_EQ(edit, w->EditToleransiPembulatanSen);
    EXPECT_EQ(edit->parentWidget()->objectName(), "GroupBoxUmum") << "beside the rounding account";
    EXPECT_EQ(edit->Value(), 1) << "the run's bound while the setting has no row";
    exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('ToleransiPembulatanSen', 50)");
    w->LoadSettingAccounts();
    EXPECT_EQ(edit->Value(), 50);

    const QString stored = "SELECT Value FROM qoSYSettingInfo WHERE Item = '%1'";
    ASSERT_TRUE(w->Accounts[5]->Take("5-900"));
    edit->SetValue(0);
    f.dialogs.clear();
    EXPECT_FALSE(w->SaveSettingAccounts());
    EXPECT_EQ(warnings(), QStringList{"Toleransi Pembulatan (sen) harus lebih besar dari atau sama dengan 1."});
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabSheetSetting);
    EXPECT_EQ(scalarText(stored.arg("ToleransiPembulatanSen")), "50");
    EXPECT_NE(scalarText(stored.arg("IdMPrkPenjualan")), QString::number(Selisih)) << "nothing of the tab stored";

    edit->SetValue(25);
    ASSERT_TRUE(w->SaveSettingAccounts());
    EXPECT_EQ(scalarText(stored.arg("ToleransiPembulatanSen")), "25");
    EXPECT_EQ(scalarText(stored.arg("IdMPrkPenjualan")), QString::number(Selisih));
    EXPECT_EQ(TRunPosting(nullptr, &f.global()).RoundingTolerance(), Currency::fromUnits(25) / 100);
}

// A tolerance the field refused (or one below 1 sen, a minus typed) is refused again at the
// run, on the Setting tab, with nothing of the tab stored: the run would otherwise take the
// last bound the field took. One above 100 sen is asked first.
TEST_F(PostingWindowTest, ARefusedOrUnusualToleranceIsRefusedOrAskedAtTheRun)
{
    exec("DELETE FROM qoSYSettingInfo WHERE Item = 'ToleransiPembulatanSen'");
    exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('ToleransiPembulatanSen', 50)");
    auto w = posting();
    showActive(w.get());
    TqoIntegerEdit* edit = w->EditToleransiPembulatanSen;
    const QString stored = "SELECT Value FROM qoSYSettingInfo WHERE Item = 'ToleransiPembulatanSen'";
    struct Case {
        const char* typed;
        TqoDialogService::Button answer;  // to the question, where one is asked
        const char* told;
        const char* asked;
        const char* kept;
    } cases[] = {
        {"abc", TqoDialogService::Yes, "Toleransi Pembulatan (sen): 'abc' bukan angka yang sah.", "", "50"},
        {"1,5", TqoDialogService::Yes, "Toleransi Pembulatan (sen): Nilai harus bilangan bulat.", "", "50"},
        {"", TqoDialogService::Yes, "Toleransi Pembulatan (sen): Angka harus diisi.", "", "50"},
        {"2147483648", TqoDialogService::Yes,
         "Toleransi Pembulatan (sen): Nilai melebihi batas: paling besar 2.147.483.647, paling kecil "
         "-2.147.483.648.",
         "", "50"},
        {"-5", TqoDialogService::Yes, "Toleransi Pembulatan (sen) harus lebih besar dari atau sama dengan 1.", "",
         "50"},
        {"2147483647", TqoDialogService::No, "",
         "Toleransi Pembulatan (sen) 2.147.483.647 lebih besar dari 100. Dilanjutkan ?", "50"},
        {"150", TqoDialogService::Yes, "", "Toleransi Pembulatan (sen) 150 lebih besar dari 100. Dilanjutkan ?",
         "150"},
        {"100", TqoDialogService::Yes, "", "", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->PageControl->setCurrentWidget(w->TabSheetPeriode);
        w->PageControl->setCurrentWidget(w->TabSheetSetting);
        w->Accounts[0]->Edit->setFocus();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "every key shows";
        f.dialogs.clear();
        f.dialogs.answers = {c.answer};
        const bool saved = w->SaveSettingAccounts();
        f.dialogs.answers.clear();
        EXPECT_EQ(saved, *c.told == 0 && QString::fromLatin1(c.kept) == QString::fromLatin1(c.typed));
        EXPECT_EQ(warnings(), *c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList());
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation),
                  *c.asked ? QStringList{QString::fromLatin1(c.asked)} : QStringList());
        EXPECT_EQ(scalarText(stored), c.kept);
        if (!saved) {
            EXPECT_EQ(w->PageControl->currentWidget(), w->TabSheetSetting);
            EXPECT_TRUE(edit->hasFocus());
        }
        edit->SetValue(50);
        exec("UPDATE qoSYSettingInfo SET Value = 50 WHERE Item = 'ToleransiPembulatanSen'");
    }
}

// Period 1 chosen later than the first documents would take them in under its month and lock
// them behind it: the window names the earliest document's month and offers it first.
TEST_F(PostingWindowTest, TheFirstPeriodIsOfferedTheMonthOfTheFirstDocuments)
{
    auto w = posting();
    const auto confirmations = [this] { return f.dialogs.texts(TqoDialogService::Confirmation); };
    const auto choose = [&](int Month) {
        w->EditBulan->setCurrentIndex(Month - 1);
        w->EditTahun->SetValue(2024);
    };
    const QString asked = "Ada dokumen sejak Januari 2024. Posting periode 1 untuk bulan Januari 2024 ?\n\n"
                          "No: tetap Maret 2024; dokumen sebelumnya ikut diposting di periode 1.";

    // The month of the first document: nothing to ask.
    choose(1);
    runAction(f, w->ActionPrepared);
    EXPECT_EQ(confirmations(), QStringList{"Repair Data HPP FIFO ?"});
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|1|0"});
    w->ActionReset->trigger();
    // A void or deleted document does not count.
    insertJournal(9, QDateTime(QDate(2023, 11, 3), QTime(8, 0)), {{Kas, Penjualan, C("5000")}}, true);
    insertJournal(10, QDateTime(QDate(2023, 12, 3), QTime(8, 0)), {{Kas, Penjualan, C("5000")}}, false, true);

    struct Case {
        int answer;
        QStringList rows;
        const char* why;
    } cases[] = {
        {TqoDialogService::Cancel, {"1|2024-01-01|0|0"}, "Cancel runs nothing"},
        {TqoDialogService::No, {"1|2024-03-01|1|0"}, "No keeps the month chosen"},
        {TqoDialogService::Yes, {"1|2024-01-01|1|0"}, "Yes takes the first document's month"},
    };
    for (const Case& c : cases) {
        f.dialogs.clear();
        choose(3);
        f.dialogs.answers = {c.answer, TqoDialogService::No};
        w->ActionPrepared->trigger();
        f.dialogs.answers.clear();
        EXPECT_EQ(confirmations().value(0), asked) << c.why;
        EXPECT_EQ(periodRows(), c.rows) << c.why;
        if (w->ActionReset->isEnabled())
            w->ActionReset->trigger();
    }
    // Yes shows the month it took, to be posted.
    EXPECT_EQ(w->EditBulan->currentIndex(), 0);
    EXPECT_EQ(w->EditTahun->Value(), 2024);
}

// Each posting account can be added from its field, as in the other windows that name accounts.
TEST_F(PostingWindowTest, EachSettingAccountOffersTheChartsEntryWindow)
{
    RegisterAddMasterForm<TFormqoGLMPrkInput, TMPrk>(TFormqoGLPosting::MPrkMenuId);
    auto w = posting();
    w->PageControl->setCurrentWidget(w->TabSheetSetting);
    for (TqoLookupField* field : w->Accounts)
        EXPECT_TRUE(field->ButtonAdd->isVisibleTo(w.get())) << field->ButtonAdd->objectName().toStdString();
    int mode = 0;
    whenModalIs<TFormqoGLMPrkInput>([&mode](TFormqoGLMPrkInput* a) { mode = a->Mode; });
    w->findChild<QPushButton*>("ButtonAddKdMPrkPPNPembelian")->click();
    EXPECT_EQ(mode, 1);
    // Shift+F3 in a field opens it too.
    activeAgain(w.get());
    w->Accounts[0]->Edit->setFocus();
    mode = 0;
    whenModalIs<TFormqoGLMPrkInput>([&mode](TFormqoGLMPrkInput* a) { mode = a->Mode; });
    w->ActionAddMaster->trigger();
    EXPECT_EQ(mode, 1);
}

// The backup runs the dump tool to its end before anything is posted; a failed one stops the
// posting unless the user chooses to go on without one.
TEST_F(PostingWindowTest, BackupRunsToItsEndAndAFailureStopsThePosting)
{
    QTemporaryDir tools;
    const auto fakeDump = [&](const QByteArray& Script) {
        QFile f(tools.filePath("mariadb-dump"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + Script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QString target = tools.filePath("cadangan.sql");
    struct Case {
        const char* why;
        QByteArray script;
    };
    for (const Case& c : {Case{"the tool fails", "echo 'mariadb-dump: Got error: 1045' >&2\nexit 2\n"},
                          Case{"the tool writes nothing", "exit 0\n"},
                          // What a user without the right to read the tables gets.
                          Case{"the tool writes no table",
                               "for a in \"$@\"; do case $a in --result-file=*) echo '-- dump' > \"${a#*=}\";; "
                               "esac; done\nexit 0\n"}}) {
        SCOPED_TRACE(c.why);
        fakeDump(c.script);
        f->Setting->Path.XAMPP = tools.path();
        f.dialogs.clear();
        auto w = posting();
        w->CheckBoxBackup->setChecked(true);
        // Back up: Yes; the error box; the failure's question: No.
        f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Ok, TqoDialogService::No};
        f.dialogs.fileNames = {target};
        firstPeriod(*w, w->ActionPosting);
        EXPECT_EQ(f.dialogs.errors().size(), 1);
        EXPECT_TRUE(periodRows().isEmpty());
        EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation).last(),
                  "Back up database gagal. Lanjutkan proses tanpa back up ?");
    }
    // The user goes on without a backup.
    auto w = posting();
    w->CheckBoxBackup->setChecked(true);
    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Ok, TqoDialogService::Yes, TqoDialogService::No};
    f.dialogs.fileNames = {target};
    firstPeriod(*w, w->ActionPrepared);
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|1|0"});

    // The real tool: the whole database in a file only its owner reads; then "Repair Data HPP
    // FIFO ?" Yes runs the FIFO run before the posting.
    f->Setting->Path.XAMPP.clear();
    QFile::remove(target);
    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes};
    f.dialogs.fileNames = {target};
    w->ActionPosting->trigger();
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|1|1"});
    QFile dump(target);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    EXPECT_TRUE(text.contains("CREATE TABLE `qoGLPosting`") || text.contains("CREATE TABLE `qoglposting`"));
    EXPECT_EQ(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYSettingInfo WHERE Item = 'TglRunFIFO'"), "1");
    // Cancel on the backup question runs nothing.
    f.dialogs.answers = {TqoDialogService::Cancel};
    w->ActionPosting->trigger();
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|1|1"});
}

// While a run holds January, every workstation refuses saves dated in it, saying so, and
// reads January as locked; February saves. The lock date goes back once the run lets go.
TEST_F(PostingWindowTest, AHeldPeriodRefusesItsDocumentsOnEveryWorkstation)
{
    TqoLease held(f->Connection, TDBPosting::RunLockName());
    held.Note = QStringLiteral("2024-01-31");
    ASSERT_EQ(held.Take(), TqoLease::Taken);
    EXPECT_EQ(other.global->FirstOpenDate(), QDate(2024, 2, 1));
    const auto save = [&](const QDate& Day) { return saveJournal(Day); };
    EXPECT_FALSE(save(QDate(2024, 1, 20)));
    ASSERT_FALSE(f.dialogs.texts(TqoDialogService::Warning).isEmpty());
    // It names the holder and since when it holds, by the server's clock.
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning).last(),
              "Periode Januari 2024 sedang diposting oleh " + TqoLease::Who(held.Me(), {}) + " sejak " +
                  scalarText("SELECT DATE_FORMAT(Sejak, '%d/%m/%Y %H:%i') FROM qoSYLock WHERE NamaLock = 'posting'") +
                  ".");
    EXPECT_TRUE(save(QDate(2024, 2, 20)));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLTJurnal WHERE DATE(TglTJurnal) IN ('2024-01-20', '2024-02-20')"), "1");
    held.Release();
    EXPECT_EQ(other.global->FirstOpenDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(save(QDate(2024, 1, 20)));
}

// Two windows showing the same period; the first one's action goes through, the second's,
// pressed after, is refused: its period is no longer the one due. It shows the one due then,
// and the first one's rows stay as they were written.
TEST_F(PostingWindowTest, ASecondWindowShowingAPeriodDoneMeanwhileIsRefused)
{
    struct Case {
        const char* why;
        const char* role;
        std::function<void()> first;  // the first workstation's action
        const char* refused;
        const char* shows;  // the second window's period after
    };
    const QList<Case> cases{
        {"posting the same period", "posting",
         [&] {
             auto w = posting();
             firstPeriod(*w, w->ActionPosting);
         },
         "Periode 1 (Januari 2024) sudah diproses oleh pemakai lain. Periode yang tampil sudah diperbarui; periksa "
         "lalu ulangi.",
         "2"},
        {"cancelling the same period", "cancel",
         [&] {
             auto c = openWindow<TFormqoGLBatalPosting>(f.global(), developer(), 902);
             c->CheckBoxBackup->setChecked(false);
             c->ActionBatalPosting->trigger();
         },
         "Periode 2 (Februari 2024) sudah diproses oleh pemakai lain. Periode yang tampil sudah diperbarui; "
         "periksa lalu ulangi.",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        seedCompany();
        f.dialogs.clear();
        if (QLatin1String(c.role) == QLatin1String("cancel")) {
            auto w = posting();
            firstPeriod(*w, w->ActionPosting);
            runAction(f, w->ActionPosting);
        }
        auto second = StartTogether(QStringLiteral("second-window"), {{QLatin1String(c.role)}});
        ASSERT_EQ(second.size(), 1u);
        c.first();
        const QStringList periods = periodRows();
        const QStringList logs = rowTexts("SELECT IdTrans, Activity, Tgl FROM qoSYLogTrans ORDER BY IdLogTrans");
        const QStringList rows = rowTexts("SELECT Periode, TglPosted, TglPrepared FROM qoGLPosting ORDER BY Periode");
        const QStringList ledger = ledgerOf(1);

        second.front()->write("press\n");
        const QString said = NextLine(*second.front());
        EXPECT_EQ(FinishedFaults(second, 5 * 60 * 1000), QString());
        EXPECT_EQ(said, QString::fromUtf8(c.refused) + "||" + c.shows);
        EXPECT_EQ(periodRows(), periods);
        EXPECT_EQ(rowTexts("SELECT IdTrans, Activity, Tgl FROM qoSYLogTrans ORDER BY IdLogTrans"), logs);
        EXPECT_EQ(rowTexts("SELECT Periode, TglPosted, TglPrepared FROM qoGLPosting ORDER BY Periode"), rows);
        EXPECT_EQ(ledgerOf(1), ledger);
    }
}

// While another workstation's run holds the periods, Posting is refused at once, naming the
// holder and since when (it does not wait behind the run), and so is every save into the
// month. Its program killed, the lease runs out within its short term: saves and the posting
// go through.
TEST_F(PostingWindowTest, ARunHeldElsewhereIsRefusedAtOnceAndFreedWhenItsHolderIsGone)
{
    const ShortLeaseTerm shortTerm(kShortTerm);
    auto running = StartTogether(QStringLiteral("running-posting"), {{}});
    ASSERT_EQ(running.size(), 1u);
    const QString taken = NextLine(*running.front());
    ASSERT_TRUE(taken.startsWith("taken ")) << taken.toStdString();
    // The user and the workstation, as a clerk can find them: not the process.
    const QString holder = TqoLease::Who(taken.mid(6), {});
    EXPECT_EQ(holder, "user KASIR di komputer " + QSysInfo::machineHostName());
    const QString since =
        scalarText("SELECT DATE_FORMAT(Sejak, '%d/%m/%Y %H:%i') FROM qoSYLock WHERE NamaLock = 'posting'");

    auto w = posting();
    firstPeriod(*w, w->ActionPosting);
    EXPECT_EQ(warnings(), QStringList{"Periode sedang diposting oleh " + holder + " sejak " + since +
                                      ". Tunggu sampai proses itu selesai."});
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << f.dialogs.errors().join('\n').toStdString();
    EXPECT_TRUE(periodRows().isEmpty());

    const auto save = [&] { return saveJournal(QDate(2024, 1, 20)); };
    f.dialogs.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(warnings(), QStringList{"Periode Januari 2024 sedang diposting oleh " + holder + " sejak " + since + "."});

    // Renewed while its holder waits, it holds past its term.
    const qlonglong renewed = leaseWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return leaseWrites() >= renewed + 4; }, 20 * kShortTerm * 1000));
    f.dialogs.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(warnings().size(), 1);

    running.front()->kill();
    ASSERT_TRUE(running.front()->waitForFinished());
    EXPECT_TRUE(QTest::qWaitFor(save, 3 * kShortTerm * 1000));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLTJurnal WHERE DATE(TglTJurnal) = '2024-01-20'"), "1");
    f.dialogs.clear();
    firstPeriod(*w, w->ActionPosting);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|0|1"});
}

// The connections cut halfway through the run, as a server killed and restarted or the run's
// node lost: the run has rolled back, the user is told that nothing was posted, and the lease
// is released on the connection opened again, not left to run out.
TEST_F(PostingWindowTest, ARunCutOffByALostConnectionSaysItDidNotPostAndLetsGo)
{
    auto w = posting();
    bool cut = false;
    QObject::connect(w->ProgressBar, &QProgressBar::valueChanged, w.get(), [&](int Value) {
        if (Value == 3 && !cut) {
            cut = true;
            killProgramSessions();
        }
    });
    const int prompts = f.prompts;
    firstPeriod(*w, w->ActionPosting);
    ASSERT_TRUE(cut);
    EXPECT_GT(f.prompts, prompts);
    EXPECT_EQ(f.dialogs.errors(), QStringList{"Koneksi ke database terputus. Posting periode Januari 2024 "
                                              "dibatalkan, tidak ada yang berubah; jalankan lagi."});
    EXPECT_TRUE(periodRows().isEmpty());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoSYLogTrans"), "0");
    EXPECT_EQ(scalarText("SELECT concat(Pemegang, '|', Coalesce(BerlakuSampai, '-')) FROM qoSYLock "
                         "WHERE NamaLock = 'posting'"),
              "|-");

    // Run again, it posts.
    f.dialogs.clear();
    runAction(f, w->ActionPosting);
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << f.dialogs.errors().join('\n').toStdString();
    EXPECT_EQ(periodRows(), QStringList{"1|2024-01-01|0|1"});
}

// A run longer than its lease's term: the lease is renewed meanwhile and keeps the month
// held for every workstation, and the run posts. A lease that ran out meanwhile (its holder
// could not renew it in time) lets the run post nothing: others may have saved into the month.
TEST_F(PostingWindowTest, ARunPostsOnlyWhileItsLeaseHolds)
{
    const ShortLeaseTerm shortTerm(kShortTerm);
    struct Case {
        const char* why;
        bool runOut;
        QStringList errors;
        QStringList periods;
    };
    const QList<Case> cases{
        {"renewed past its term", false, {}, {"1|2024-01-01|0|1"}},
        {"run out meanwhile",
         true,
         {"Posting periode Januari 2024 dibatalkan, tidak ada yang berubah: kunci posting lepas karena tidak dapat "
          "diperbarui. Jalankan lagi."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        seedCompany();
        f.dialogs.clear();
        auto w = posting();
        bool during = false;
        QString held;
        QObject::connect(w->ProgressBar, &QProgressBar::valueChanged, w.get(), [&](int Value) {
            if (Value != 3 || during)
                return;
            during = true;
            if (c.runOut) {
                exec("UPDATE qoSYLock SET BerlakuSampai = Now() - INTERVAL 1 SECOND WHERE NamaLock = 'posting'");
                return;
            }
            // As a long statement of the run would: more than a term goes by.
            const qlonglong renewed = leaseWrites();
            if (!QTest::qWaitFor([&] { return leaseWrites() >= renewed + 4; }, 20 * kShortTerm * 1000))
                return;
            if (!saveJournal(QDate(2024, 1, 20)) && !warnings().isEmpty())
                held = warnings().last();
        });
        firstPeriod(*w, w->ActionPosting);
        ASSERT_TRUE(during);
        if (!c.runOut)
            EXPECT_TRUE(held.startsWith("Periode Januari 2024 sedang diposting oleh ")) << held.toStdString();
        EXPECT_EQ(f.dialogs.errors(), c.errors);
        EXPECT_EQ(periodRows(), c.periods);
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLTJurnal WHERE DATE(TglTJurnal) = '2024-01-20'"), "0");
        EXPECT_EQ(scalarText("SELECT concat(Pemegang, '|', Coalesce(BerlakuSampai, '-')) FROM qoSYLock "
                             "WHERE NamaLock = 'posting'"),
                  "|-");
    }
}

}  // namespace
