// Stock adjustments on the real server: numbers per month, the lines rewritten keeping the
// ids of loaded ones, the posted check, the line and detail statements, and two workstations
// saving at once.
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

#include "forms/qoBrowseForm.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoINTPenyesuaian.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;

int count(const QString& sql)
{
    return scalar(sql).toInt();
}

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// One line as the entry window leaves it in its data set.
struct Line {
    int IsNew = 1;
    int IdTPenyesuaianD = 0;
    int IdMBrg = 1;
    int Qty = 0;
    const char* HrgStn = "0";
    const char* SubTotal = "0";
    const char* Nilai = "0";
    QString Keterangan;
};

void append(TqoMemDataSet& L, const Line& l)
{
    ASSERT_TRUE(L.Append());
    L.FieldByName("IsNew").SetAsInteger(l.IsNew);
    L.FieldByName("IdTPenyesuaianD").SetAsInteger(l.IdTPenyesuaianD ? l.IdTPenyesuaianD
                                                                     : L.RecordCount());
    L.FieldByName("IdMPrk").SetAsInteger(11);
    L.FieldByName("IdMBrg").SetAsInteger(l.IdMBrg);
    L.FieldByName("Qty").SetAsInteger(l.Qty);
    L.FieldByName("HrgStn").SetAsCurrency(money(l.HrgStn).raw());
    L.FieldByName("SubTotal").SetAsCurrency(money(l.SubTotal).raw());
    L.FieldByName("Nilai").SetAsCurrency(money(l.Nilai).raw());
    L.FieldByName("Keterangan").SetAsString(l.Keterangan);
    ASSERT_TRUE(L.Post()) << qPrintable(L.LastError());
}

std::unique_ptr<TqoMemDataSet> lines(const std::vector<Line>& typed)
{
    auto L = std::make_unique<TqoMemDataSet>();
    TDBTPenyesuaianD::DefineFields(*L);
    for (const Line& l : typed)
        append(*L, l);
    return L;
}

// The save of the entry window, step by step as the document base runs it in one
// transaction: the number drawn when the record's is blank, the header, the lines, the log
// row and the stock hooks (reversed first on an edit). The record is left as it came when
// the save fails.
bool saveAdjustment(TqoGlobal& G, TTPenyesuaian& R, int Mode, const TqoMemDataSet& L,
                    QString& Message, int IdMUser = kClerk)
{
    TDBTPenyesuaian header(nullptr, &G);
    TDBTPenyesuaianD detail(nullptr, &G);
    const TTPenyesuaian before = R;
    TqoTransaction t(G.Connection);
    bool ok = t.Started();
    R.IdMUserUpdate = IdMUser;
    R.TglUpdate = header.ServerNow();
    if (ok && Mode == 1) {
        R.IdMUserCreate = IdMUser;
        R.TglCreate = R.TglUpdate;
        if (R.BuktiTPenyesuaian.isEmpty())
            R.BuktiTPenyesuaian = header.NextBukti(R.TglTPenyesuaian, Message);
        ok = !R.BuktiTPenyesuaian.isEmpty() && header.InsertRow(R) &&
             detail.InsertLines(R.IdTPenyesuaian, L);
    } else if (ok) {
        ++R.CountEdit;
        ok = header.UnpostStock(R) && header.UpdateRow(R) && detail.DeleteLines(R.IdTPenyesuaian) &&
             detail.InsertLines(R.IdTPenyesuaian, L);
    }
    ok = ok &&
         G.LogTrans->AddLog(TDBTPenyesuaian::JenisTrans, R.IdTPenyesuaian, IdMUser,
                            Mode == 1 ? QStringLiteral("Create") : QStringLiteral("Edit")) &&
         header.PostStock(R) && t.Commit();
    if (!ok)
        R = before;
    return ok;
}

class StockAdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoINTPenyesuaian", "qoINTPenyesuaianD", "qoSYLogTrans",
                              "qoGLPosting", "qoINMBrg", "qoINMStn"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // A new adjustment on Tgl with one stock-in line; its number ("" when refused).
    QString saveNew(const QDateTime& tgl, const QString& bukti = QString())
    {
        TTPenyesuaian r;
        r.TglTPenyesuaian = tgl;
        r.BuktiTPenyesuaian = bukti;
        QString message;
        saveAdjustment(f.global(), r, 1, *lines({{1, 0, 1, 5, "100", "500"}}), message);
        lastMessage = message;
        return r.BuktiTPenyesuaian;
    }

    int idOf(const QString& bukti) { return db.GetIdByKode(bukti); }

    GlobalFixture f;
    TDBTPenyesuaian db{nullptr, &f.global()};
    QString lastMessage;
};

// ---- numbers -----------------------------------------------------------------------------

// PB/yy/mm/ and one above the month's highest live counter, whatever lies below it; the whole
// numeric tail is read, tails that are no number take no part.
TEST_F(StockAdjustmentTest, NumbersRunPerMonthFromTheHighestLiveCounter)
{
    struct Case {
        QDateTime tgl;
        const char* typed;     // a number typed instead of drawn, or nullptr
        const char* expected;  // the number the save ends with
        const char* why;
    } cases[] = {
        {at(2024, 3, 5), nullptr, "PB/24/03/0001", "the month's first"},
        {at(2024, 3, 6), "PB/24/03/0007", "PB/24/03/0007", "typed"},
        {at(2024, 3, 31), nullptr, "PB/24/03/0008", "above the highest, gaps stay"},
        {at(2024, 4, 1), nullptr, "PB/24/04/0001", "another month"},
        {at(2025, 3, 1), nullptr, "PB/25/03/0001", "the same month of another year"},
        {at(2024, 3, 7), "PB/24/03/ABCD", "PB/24/03/ABCD", "typed, no number"},
        {at(2024, 3, 8), nullptr, "PB/24/03/0009", "a tail that is no number takes no part"},
        {at(2024, 4, 2), "PB/24/04/00012", "PB/24/04/00012", "typed, five digits"},
        {at(2024, 4, 3), nullptr, "PB/24/04/0013", "the whole tail read, not four digits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveNew(c.tgl, c.typed ? QString::fromLatin1(c.typed) : QString()), c.expected)
            << c.why;
}

// A deleted highest number is drawn again; a voided one still counts.
TEST_F(StockAdjustmentTest, DeletedNumbersAreDrawnAgainVoidedOnesAreNot)
{
    for (int i = 0; i < 3; ++i)
        saveNew(at(2024, 3, 10));
    ASSERT_TRUE(db.SetHapus(idOf("PB/24/03/0003"), kClerk));
    EXPECT_EQ(saveNew(at(2024, 3, 11)), "PB/24/03/0003");
    ASSERT_TRUE(db.SetVoid(idOf("PB/24/03/0003"), kClerk));
    EXPECT_EQ(saveNew(at(2024, 3, 12)), "PB/24/03/0004");
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoINTPenyesuaian WHERE BuktiTPenyesuaian = 'PB/24/03/0003'"), 2);
}

// Past 9999 the month has no number left: the save is refused with the reason, nothing is
// written, and other months draw on.
TEST_F(StockAdjustmentTest, NumbersPastTheirWidthAreRefused)
{
    EXPECT_EQ(saveNew(at(2024, 8, 1), "PB/24/08/9998"), "PB/24/08/9998");
    EXPECT_EQ(saveNew(at(2024, 8, 2)), "PB/24/08/9999");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(saveNew(at(2024, 8, 3)), QString());
        EXPECT_EQ(lastMessage, "Nomor otomatis PB/24/08/ sudah habis (terakhir PB/24/08/9999), "
                               "data tidak bisa disimpan.");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoINTPenyesuaian"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoINTPenyesuaianD"), 2);
    EXPECT_FALSE(f->Connection->InTransaction());
    EXPECT_EQ(saveNew(at(2024, 9, 1)), "PB/24/09/0001");
}

// Drawing belongs to the saving transaction: outside one nothing is drawn.
TEST_F(StockAdjustmentTest, NextBuktiOutsideATransactionDrawsNothing)
{
    QString message;
    EXPECT_EQ(db.NextBukti(at(2024, 3, 1), message), QString());
    EXPECT_EQ(message, QString());
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// ---- lines -------------------------------------------------------------------------------

// An edit with three loaded lines and one new one deletes the three rows, inserts the new
// line first (a new id) and then the three with their old ids.
TEST_F(StockAdjustmentTest, AnEditRewritesTheLinesKeepingTheIdsOfLoadedOnes)
{
    TTPenyesuaian r;
    r.TglTPenyesuaian = at(2024, 3, 15);
    QString message;
    ASSERT_TRUE(saveAdjustment(f.global(), r, 1,
                               *lines({{1, 0, 1, 5, "100", "500", "0", "a"},
                                       {1, 0, 2, -2, "50", "-100", "0", "b"},
                                       {1, 0, 3, 0, "0", "0", "250", "c"}}),
                               message));

    // The window loads the lines with the line statement, then adds one.
    QString select;
    TDBTPenyesuaianD::BuildSelectSql(select);
    TqoMemDataSet loaded;
    TDBTPenyesuaianD::DefineFields(loaded);
    {
        QSqlDatabase c = openConnection();
        QSqlQuery q(c);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(q.exec(select + QStringLiteral("WHERE TPenyesuaianD.IdTPenyesuaian = %1 "
                                                   "ORDER BY TPenyesuaianD.IdTPenyesuaianD")
                                        .arg(r.IdTPenyesuaian)))
            << qPrintable(select);
        ASSERT_TRUE(loaded.LoadFromQuery(q));
    }
    ASSERT_EQ(loaded.RecordCount(), 3);
    std::map<QString, int> before;
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(loaded.Value(row, loaded.FieldIndex("IsNew")).toInt(), 0);
        before[loaded.Value(row, loaded.FieldIndex("Keterangan")).toString()] =
            loaded.Value(row, loaded.FieldIndex("IdTPenyesuaianD")).toInt();
    }
    append(loaded, {1, 999, 4, 1, "10", "10", "0", "d"});
    ASSERT_TRUE(loaded.SetRecNo(2));
    r.Keterangan = "diubah";
    ASSERT_TRUE(saveAdjustment(f.global(), r, 2, loaded, message, TDBMUser::ReservedId));
    EXPECT_EQ(loaded.RecNo(), 2);  // the user's place in the grid stays

    QSqlDatabase c = openConnection();
    QSqlQuery q(c);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IdTPenyesuaianD, Keterangan, Qty, Nilai FROM "
                                      "qoINTPenyesuaianD WHERE IdTPenyesuaian = %1")
                           .arg(r.IdTPenyesuaian)));
    std::map<QString, int> after;
    while (q.next())
        after[q.value(1).toString()] = q.value(0).toInt();
    ASSERT_EQ(after.size(), 4u);
    for (const char* kept : {"a", "b", "c"})
        EXPECT_EQ(after[kept], before[kept]) << kept;
    EXPECT_GT(after["d"], before["c"]);  // a fresh id, not the 999 of the grid
    EXPECT_EQ(count(QStringLiteral("SELECT CountEdit FROM qoINTPenyesuaian WHERE IdTPenyesuaian = %1")
                        .arg(r.IdTPenyesuaian)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoSYLogTrans WHERE JenisTrans = 'IPY'"), 2);
    {
        // The loaded lines go last, in one statement with their ids.
        TDBTPenyesuaianD d(nullptr, &f.global());
        TqoTransaction undone(f->Connection);
        ASSERT_TRUE(d.DeleteLines(r.IdTPenyesuaian) && d.InsertLines(r.IdTPenyesuaian, loaded));
        EXPECT_TRUE(d.SQL().startsWith("INSERT INTO qoINTPenyesuaianD (IdTPenyesuaianD, "
                                       "IdTPenyesuaian, IdMPrk, IdMBrg, Qty, HrgStn, SubTotal, "
                                       "HPP, HPPTotal, Nilai, Keterangan) VALUES ("))
            << qPrintable(d.SQL());
        EXPECT_EQ(d.SQL().count("), ("), 2);
    }

    // Only loaded lines: the insert of new ones is skipped.
    ASSERT_TRUE(loaded.SetRecNo(4));
    ASSERT_TRUE(loaded.Delete());
    ASSERT_TRUE(saveAdjustment(f.global(), r, 2, loaded, message));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qoINTPenyesuaianD WHERE IdTPenyesuaian = %1")
                        .arg(r.IdTPenyesuaian)),
              3);
}

// The value of a line is its SubTotal, or Nilai on a value line (Qty 0). The detail
// statement shows void adjustments with their flag and leaves deleted ones out.
TEST_F(StockAdjustmentTest, DetailShowsTheValueOfEachLineOfLiveAdjustments)
{
    exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock) SELECT 'BRG-1', 'Barang', IdMStn, 1 FROM qoINMStn");
    const int brg = count("SELECT IdMBrg FROM qoINMBrg");
    const QString kept = saveNew(at(2024, 5, 1));
    TTPenyesuaian r;
    r.TglTPenyesuaian = at(2024, 5, 2);
    QString message;
    ASSERT_TRUE(saveAdjustment(f.global(), r, 1,
                               *lines({{1, 0, brg, 0, "0", "0", "250", "nilai"},
                                       {1, 0, brg, -3, "20", "-60", "0", "keluar"}}),
                               message));
    ASSERT_TRUE(db.SetVoid(r.IdTPenyesuaian, kClerk));
    ASSERT_TRUE(db.SetHapus(idOf(kept), kClerk));

    QString detail;
    TDBTPenyesuaian::BuildDetailSql(detail);
    QSqlDatabase c = openConnection();
    QSqlQuery q(c);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(detail + "ORDER BY TPenyesuaianD.Keterangan")) << qPrintable(detail);
    struct Row {
        QString keterangan, value, bukti, stn;
        int isVoid;
    };
    std::vector<Row> rows;
    while (q.next())
        rows.push_back({q.value("Keterangan").toString(), q.value("SubTotalShow").toString(),
                        q.value("BuktiTPenyesuaian").toString(), q.value("KdMStn").toString(),
                        q.value("Void").toInt()});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].keterangan, "keluar");
    EXPECT_EQ(rows[0].value, "-60.0000");
    EXPECT_EQ(rows[1].keterangan, "nilai");
    EXPECT_EQ(rows[1].value, "250.0000");
    EXPECT_EQ(rows[1].bukti, "PB/24/05/0002");
    EXPECT_EQ(rows[1].stn, "PCS");
    EXPECT_EQ(rows[1].isVoid, 1);

    // The picker lists live, non-void adjustments only: here none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + db.Browse()->FromText), 0);
}

// ---- posted check ------------------------------------------------------------------------

// With March 2024 posted the lock date is 1 April 2024: an adjustment dated on it is open,
// one dated the day before is posted. A missing one is not posted; one that cannot be read is.
TEST_F(StockAdjustmentTest, PostedCheckFollowsTheLockDateAndFailsClosed)
{
    saveNew(at(2024, 3, 31));
    saveNew(at(2024, 4, 1));
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)");
    struct Case {
        const char* bukti;
        bool posted;
    } cases[] = {{"PB/24/03/0001", true}, {"PB/24/04/0001", false}};
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(db.CheckPosted(idOf(c.bukti), c.bukti, message), c.posted) << c.bukti;
        EXPECT_EQ(message, c.posted ? QStringLiteral("Penyesuaian stock %1 sudah diposting.").arg(c.bukti)
                                    : QString());
    }
    QString message;
    EXPECT_FALSE(db.CheckPosted(999999, "X", message));

    const int open = idOf("PB/24/04/0001");
    exec("RENAME TABLE qoINTPenyesuaian TO qoINTPenyesuaian_away");
    const bool unreadable = db.CheckPosted(open, "PB/24/04/0001", message);
    exec("RENAME TABLE qoINTPenyesuaian_away TO qoINTPenyesuaian");
    EXPECT_TRUE(unreadable);
    EXPECT_EQ(message, "Penyesuaian stock PB/24/04/0001 sudah diposting.");

    exec("RENAME TABLE qoGLPosting TO qoGLPosting_away");
    const bool noLockDate = db.CheckPosted(open, "PB/24/04/0001", message);
    exec("RENAME TABLE qoGLPosting_away TO qoGLPosting");
    EXPECT_TRUE(noLockDate);
}

// ---- two workstations --------------------------------------------------------------------

// A workstation of its own in a child process: saves adjustments of May 2024, each with two
// lines tagged with the workstation and the save, again when told to (SaveAgain); the exit
// code counts the failed saves.
const bool kAdjustmentWorkstation =
    RegisterChildRole(QStringLiteral("adjustment-workstation"), [](const QStringList& Args) {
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
            TTPenyesuaian r;
            r.TglTPenyesuaian = at(2024, 5, 1 + i % 28);
            r.Keterangan = tag;
            QString message;
            const auto typed = lines({{1, 0, 1, 1, "10", "10", "0", tag},
                                      {1, 0, 2, -1, "10", "-10", "0", tag}});
            if (!again([&] { return saveAdjustment(*w.global, r, 1, *typed, message); })) {
                ++failures;
                std::printf("failed %s (%d conflicts told so far): %s\n", qPrintable(tag), again.Told(), qPrintable(message));
            }
        }
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            std::printf("%s\n", qPrintable(m.text));
        return failures;
    });

// Two workstations save adjustments at the same moment: no number is drawn twice and every
// line stays under the header it was saved with.
TEST_F(StockAdjustmentTest, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    constexpr int kSaves = 100;
    auto children = StartTogether(QStringLiteral("adjustment-workstation"),
                                  {{"1", QString::number(kSaves)}, {"2", QString::number(kSaves)}});
    ASSERT_EQ(children.size(), 2u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString()
                                        << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoINTPenyesuaian"), 2 * kSaves);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT BuktiTPenyesuaian) FROM qoINTPenyesuaian"), 2 * kSaves);
    EXPECT_EQ(scalar("SELECT Max(BuktiTPenyesuaian) FROM qoINTPenyesuaian").toString(),
              QStringLiteral("PB/24/05/%1").arg(2 * kSaves, 4, 10, QChar('0')));
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoINTPenyesuaianD d JOIN qoINTPenyesuaian m "
                    "ON d.IdTPenyesuaian = m.IdTPenyesuaian AND d.Keterangan = m.Keterangan"),
              4 * kSaves);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoINTPenyesuaianD"), 4 * kSaves);
}

}  // namespace
