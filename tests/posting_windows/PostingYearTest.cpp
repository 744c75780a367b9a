// A fixture year posted month by month through the posting window, each month's trial
// balance against one computed here from the documents; and a month posted while another
// workstation keeps saving in it and in the next.
#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

#include "forms/qoExtEdits.h"
#include "foundation/qoGLPosting.h"
#include "tests/ledger_journals/LedgerTestSupport.h"
#include "tests/posting_windows/PostingWindowSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SaveAgain.h"

using namespace ombrit::test;

namespace {

struct TDoc {
    int id;
    QDateTime tgl;
    int debit, credit;
    Currency jml;
    bool live = true;
};

// The year's journals: sales and costs that differ every month, a transfer between balance
// sheet accounts, one from before the first period, a void one, a deleted one, one of the
// next year.
QList<TDoc> yearDocuments()
{
    QList<TDoc> docs;
    docs << TDoc{1, QDateTime(QDate(2023, 12, 28), QTime(8, 0)), Kas, Penjualan, C("12345.67")};
    for (int m = 1; m <= 12; ++m) {
        const QDate first(2024, m, 1);
        docs << TDoc{m * 10 + 1, QDateTime(first.addDays(2), QTime(9, 0)), Kas, Penjualan,
                     Currency::fromString(QString::number((m * 73 % 17 + 3) * 10000) + QStringLiteral(".55"))};
        docs << TDoc{m * 10 + 2, QDateTime(first.addMonths(1).addDays(-1), QTime(23, 30)), Biaya, Kas,
                     Currency::fromString(QString::number((m * 41 % 13 + 2) * 7000) + QStringLiteral(".35"))};
        docs << TDoc{m * 10 + 3, QDateTime(first.addDays(14), QTime(0, 0)), Bank, Kas, C("50000")};
    }
    docs << TDoc{201, QDateTime(QDate(2024, 5, 6), QTime(0, 0)), Biaya, Kas, C("999"), false};
    docs << TDoc{202, QDateTime(QDate(2024, 6, 6), QTime(0, 0)), Biaya, Kas, C("888"), false};
    docs << TDoc{203, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), Biaya, Kas, C("777")};
    return docs;
}

// The trial balance after each month as bookkeeping rules give it, from the documents and
// the opening balances alone: each month's income and expense go to current earnings, which
// the next month moves to retained earnings; December moves retained earnings to capital.
class TTrialBalance {
public:
    TTrialBalance()
    {
        // Opening balances on their normal side: Kas debit, Modal credit.
        add(Kas, C("1000000"));
        add(Modal, -C("1000000"));
    }

    void month(int Periode, const QDate& First, const QList<TDoc>& Docs)
    {
        const QDate last = First.addMonths(1).addDays(-1);
        Currency result;
        for (const TDoc& d : Docs) {
            const QDate day = d.tgl.date();
            if (!d.live || day > last || (Periode > 1 && day < First))
                continue;
            add(d.debit, d.jml);
            add(d.credit, -d.jml);
            for (int a : {d.debit, d.credit})
                if (tipeOf(a) == 4 || tipeOf(a) == 5)
                    result += a == d.debit ? d.jml : -d.jml;
        }
        const Currency earlier = bal_[LabaBerjalan];
        add(LabaBerjalan, -earlier);
        add(LabaDitahan, earlier);
        for (auto& [account, amount] : bal_)
            if (tipeOf(account) == 4 || tipeOf(account) == 5)
                amount = Currency();
        add(LabaBerjalan, result);
        if (First.month() == 12) {
            const Currency retained = bal_[LabaDitahan];
            add(LabaDitahan, -retained);
            add(Modal, retained);
        }
    }

    QMap<int, Currency> balances() const
    {
        QMap<int, Currency> out;
        for (const auto& [account, amount] : bal_)
            if (amount != Currency())
                out.insert(account, amount);
        return out;
    }

private:
    void add(int Account, Currency Amount) { bal_[Account] += Amount; }
    std::map<int, Currency> bal_;
};

QString text(const QMap<int, Currency>& Balances)
{
    QStringList out;
    for (auto it = Balances.begin(); it != Balances.end(); ++it)
        out << QString::number(it.key()) + u'=' + it.value().toSql();
    return out.join(QStringLiteral(", "));
}

class PostingYearTest : public ::testing::Test {
protected:
    void SetUp() override { seedCompany(); }

    std::unique_ptr<TFormqoGLPosting> window()
    {
        auto w = openWindow<TFormqoGLPosting>(f.global(), developer(), 901);
        w->CheckBoxBackup->setChecked(false);
        return w;
    }

    GlobalFixture f;
};

TEST_F(PostingYearTest, EveryMonthsTrialBalanceMatchesTheDocuments)
{
    const QList<TDoc> docs = yearDocuments();
    for (const TDoc& d : docs)
        insertJournal(d.id, d.tgl, {{d.debit, d.credit, d.jml}}, !d.live && d.id == 201, !d.live && d.id == 202);
    auto w = window();
    w->EditBulan->setCurrentIndex(0);
    w->EditTahun->SetValue(2024);
    TTrialBalance expected;
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        ASSERT_EQ(w->LabelPeriode->text(), QString::number(m));
        if (m == 1) {
            // December's document is asked about and goes into January, as chosen.
            f.dialogs.answers = {TqoDialogService::No, TqoDialogService::No};
            w->ActionPosting->trigger();
            f.dialogs.answers.clear();
        } else {
            runAction(f, w->ActionPosting);
        }
        ASSERT_EQ(scalarText(QString("SELECT Posted FROM qoGLPosting WHERE Periode = %1").arg(m)), "1")
            << f.dialogs.texts(TqoDialogService::Warning).join('\n').toStdString();
        expected.month(m, QDate(2024, m, 1), docs);
        EXPECT_EQ(text(ledgerBalances(m)), text(expected.balances()));
    }
    EXPECT_EQ(w->LabelBulan->text(), "Januari");
    EXPECT_EQ(w->LabelTahun->text(), "2025");
    EXPECT_EQ(f->FirstOpenDate(), QDate(2025, 1, 1));
}

// ---- a month posted while another workstation saves --------------------------------------

const QDate kMarch(2024, 3, 1);

// Saves journals through the journal window, dated in March and April by turns, until March
// is posted and a few more after; one line per attempt: "ok <tag> <date>" or
// "refused <tag> <date> <message>".
const bool kClerk = RegisterChildRole(QStringLiteral("posting-clerk"), [](const QStringList&) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect() || !ReadyThenWait())
        return 100;
    SaveAgain again(w.global->Connection);
    int after = -1;
    for (int i = 0; i < 5000 && after != 0; ++i) {
        const bool march = i % 2 == 0;
        const QDate day = (march ? kMarch : kMarch.addMonths(1)).addDays(i / 2 % 28);
        const QString tag = QStringLiteral("C%1").arg(i);
        dialogs.clear();
        const bool saved = again([&] {
            TTJurnal j;
            j.BuktiTJurnal = TDBTJurnal::AutoBukti;
            j.TglTJurnal = QDateTime(day, QTime(11, 0));
            j.IdMCurrency = 1;
            j.Keterangan = tag;
            return ledgertest::saveInWindow(*w.global, TDBMUser::DeveloperId, j, 1,
                                            ledgertest::withLines({{0, 1, Kas, 0, "7", "0", tag},
                                                                   {0, 1, 0, Penjualan, "0", "7", tag}}));
        });
        const QStringList warned = dialogs.texts(TqoDialogService::Warning);
        std::printf("%s %s %s %s\n", saved ? "ok" : "refused", qPrintable(tag),
                    qPrintable(day.toString(Qt::ISODate)), qPrintable(warned.isEmpty() ? QString() : warned.last()));
        std::fflush(stdout);
        if (after > 0)
            --after;
        else if (after < 0 && ombrit::test::scalarText("SELECT COUNT(*) FROM qoGLPosting WHERE Periode = 3 AND "
                                                       "Posted = 1") == "1")
            after = 6;
    }
    return after == 0 ? 0 : 1;
});

// Every save of March is either in March's ledger or was refused with the reason; none is
// half posted or lost; April saves go through all along.
TEST_F(PostingYearTest, AMonthPostedWhileAClerkSavesInItAndTheNext)
{
    insertJournal(1, QDateTime(QDate(2024, 1, 10), QTime(9, 0)), {{Kas, Penjualan, C("1000")}});
    auto w = window();
    w->EditBulan->setCurrentIndex(0);
    w->EditTahun->SetValue(2024);
    runAction(f, w->ActionPosting);
    runAction(f, w->ActionPosting);
    ASSERT_EQ(w->LabelPeriode->text(), "3");
    // A March large enough that the run takes a while.
    constexpr int kMarchDocs = 10000;
    for (int from = 0; from < kMarchDocs; from += 500) {
        QStringList heads, lines;
        for (int i = from; i < from + 500; ++i) {
            const int id = 1000 + i;
            heads << QString("(%1, 'JB-%1', '2024-03-%2 08:00:00', '2024-03-%2 08:00:00', 1, 1, 'bulk')")
                         .arg(id)
                         .arg(1 + i % 28, 2, 10, QChar('0'));
            lines << QString("(%1, %2, %3, 10, 0, 0, 'd'), (%4, %2, 0, 0, %5, 10, 'k')")
                         .arg(id * 10 + 1)
                         .arg(id)
                         .arg(int(Kas))
                         .arg(id * 10 + 2)
                         .arg(int(Penjualan));
        }
        ASSERT_TRUE(exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate, IdMCurrency, "
                         "Kurs, Keterangan) VALUES " + heads.join(", ")));
        ASSERT_TRUE(exec("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, "
                         "Keterangan) VALUES " + lines.join(", ")));
    }

    auto children = StartTogether(QStringLiteral("posting-clerk"), {{}});
    ASSERT_EQ(children.size(), 1u);
    QProcess& clerk = *children.front();
    // The clerk has saved in March before the run starts.
    QByteArray seen;
    while (!seen.contains("ok C0 ") && clerk.waitForReadyRead(60000))
        seen += clerk.readAllStandardOutput();
    ASSERT_TRUE(seen.contains("ok C0 ")) << seen.toStdString();
    runAction(f, w->ActionPosting);
    ASSERT_EQ(scalarText("SELECT Posted FROM qoGLPosting WHERE Periode = 3"), "1")
        << (f.dialogs.texts(TqoDialogService::Warning) + f.dialogs.errors()).join('\n').toStdString();
    const QString faults = FinishedFaults(children, 5 * 60 * 1000);
    seen += children.front()->readAllStandardOutput();
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();

    int marchSaved = 0, marchRunning = 0, aprilSaved = 0;
    for (const QByteArray& raw : seen.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(u' ');
        const QString tag = parts.value(1);
        const bool march = parts.value(2).startsWith("2024-03");
        const QString stored =
            scalarText(QString("SELECT COUNT(*) FROM qoGLTJurnal WHERE Keterangan = '%1' AND Hapus = 0").arg(tag));
        const QString posted = scalarText(QString("SELECT COUNT(*) FROM qoGLLJurnalHrn l JOIN qoGLTJurnal m ON "
                                                  "m.IdTJurnal = l.IdTrans WHERE l.JenisTrans = 'GTJ' AND "
                                                  "m.Keterangan = '%1'")
                                              .arg(tag));
        SCOPED_TRACE(line.toStdString());
        if (parts.value(0) == "ok") {
            EXPECT_EQ(stored, "1");
            // A saved March journal is posted whole; April waits for its own period.
            EXPECT_EQ(posted, march ? "2" : "0");
            (march ? marchSaved : aprilSaved)++;
        } else {
            EXPECT_TRUE(march) << "an April save was refused";
            EXPECT_EQ(stored, "0");
            EXPECT_TRUE(line.contains("sedang diposting") || line.contains("sudah diposting"));
            if (line.contains("sedang diposting"))
                ++marchRunning;
        }
    }
    EXPECT_GT(marchSaved, 0);
    EXPECT_GT(aprilSaved, 6);
    // Some March saves met the run itself.
    EXPECT_GT(marchRunning, 0);
    // Every live March journal is in March's ledger, balanced; nothing else is.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLTJurnal m WHERE m.TglTJurnal >= '2024-03-01' AND m.TglTJurnal < "
                         "'2024-04-01' AND m.Hapus = 0 AND m.Void = 0 AND NOT EXISTS (SELECT 1 FROM qoGLLJurnalHrn l "
                         "WHERE l.Periode = 3 AND l.JenisTrans = 'GTJ' AND l.IdTrans = m.IdTJurnal)"),
              "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn l LEFT JOIN qoGLTJurnal m ON m.IdTJurnal = l.IdTrans "
                         "AND m.TglTJurnal >= '2024-03-01' AND m.TglTJurnal < '2024-04-01' WHERE l.Periode = 3 AND "
                         "l.JenisTrans = 'GTJ' AND m.IdTJurnal IS NULL"),
              "0");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn WHERE Periode = 3 AND JenisTrans = 'GTJ'"),
              QString::number(2 * (kMarchDocs + marchSaved)));
    EXPECT_EQ(scalarText("SELECT SUM(Jml) FROM qoGLLJurnalHrn WHERE Periode = 3 AND JenisTrans = 'GTJ'"), "0.0000");
}

}  // namespace
