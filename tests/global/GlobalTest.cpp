// The context object's dialogs, the company record, the settings table, the transaction log
// and the posting periods on the real server.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoGLPosting.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

using D = TqoDialogService;

// Encodes a 4 by 3 picture of a single colour in memory, without a file. The format name picks the
// encoder and so the leading bytes that BlobImageKind tests; two colours give two pictures of one
// format that can be told apart by their bytes.
QByteArray image(const char* format, Qt::GlobalColor color = Qt::red)
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

class GlobalTest : public ::testing::Test {
protected:
    // gtest builds a new test object for each test, so the recorded dialogs, the queued answers
    // and the prompt count start afresh. The database rows do not, which is why the tests delete
    // the rows they depend on. The arrow reaches the context object, the dot the fixture's own
    // recorders.
    GlobalFixture f;
};

// ---- dialogs -----------------------------------------------------------------------------

TEST_F(GlobalTest, MessageDialogsCarryTheirCaptionsAndConfirmAnswersNoForTheCloseBox)
{
    f->ShowError("Gagal");
    f->ShowWarning("Awas");
    f->ShowInfo("Selesai");
    // An assertion that ends the test, because the lines below index the list and would read past
    // its end if a box were missing.
    ASSERT_EQ(f.dialogs.shown.size(), 3);
    EXPECT_EQ(f.dialogs.shown[0].kind, D::Error);
    EXPECT_EQ(f.dialogs.shown[0].caption, "Error");
    EXPECT_EQ(f.dialogs.shown[1].caption, "Warning");
    EXPECT_EQ(f.dialogs.shown[2].caption, "Information");
    EXPECT_EQ(f.dialogs.shown[2].text, "Selesai");

    // The answer is what the recording dialog service hands back, the result is what Confirm makes
    // of it. Cancel turns into No only when the box had no Cancel button: with Yes and No a Cancel
    // gives No, with all three it stays Cancel.
    const struct {
        int buttons;
        int answer;
        int result;
    } cases[] = {
        {D::Yes | D::No, D::Yes, D::Yes},
        {D::Yes | D::No, D::No, D::No},
        {D::Yes | D::No, D::Cancel, D::No},  // closed with the close box
        {D::Yes | D::No | D::Cancel, D::Cancel, D::Cancel},
        {D::Yes | D::No | D::Cancel, D::No, D::No},
    };
    for (const auto& c : cases) {
        // Clearing first keeps shown[0] the box of this case. The answer has to be queued before
        // Confirm is called, since Confirm returns only once it has one.
        f.dialogs.clear();
        f.dialogs.answers.push_back(c.answer);
        EXPECT_EQ(f->Confirm("Simpan data ini ke database ?", c.buttons), c.result);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].caption, "Confirm");
        EXPECT_EQ(f.dialogs.shown[0].kind, D::Confirmation);
        EXPECT_EQ(f.dialogs.shown[0].buttons, c.buttons);
    }
}

TEST_F(GlobalTest, ShowErrorWithALostConnectionReconnectsInsteadOfTheBox)
{
    // The phrase about the lost server stands on the second line of a longer driver message, so
    // ShowError has to look for it inside the text and not compare the whole. One prompt is
    // counted, no box is recorded, and the connection is open again afterwards.
    f->ShowError("QMYSQL: Unable to execute query\nMySQL server has gone away");
    EXPECT_EQ(f.prompts, 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f->Connection->Connected());
    f->ShowError("mysql server has gone away");  // other letter case: an ordinary error
    EXPECT_EQ(f.prompts, 1);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// ---- company record ----------------------------------------------------------------------

TEST_F(GlobalTest, CompanyRecordRoundTripWithLogoRules)
{
    // The scalar reads below have no WHERE clause, so the row inserted here has to be the only one
    // in the table.
    exec("DELETE FROM qoSYGlobalInfo");
    TDBGlobalInfo table(nullptr, f->Connection);
    TGlobalInfo info;
    info.IdGlobalInfo = 1;
    // The quote, the backslash and the line break below each need escaping in an SQL literal;
    // reading them back unchanged shows that writing and reading agree.
    info.NmComp = "PT Maju O'Jaya";
    info.AlamatComp = "Jl. Merdeka \\ 10";
    info.ProfileKirim = "Gudang\r\nBaris dua";
    info.LogoFileName = "D:\\Pictures\\logo.bmp";
    info.LastVersion = "1.0.0.1";
    info.IdMUserCreate = -1;
    info.TglCreate = QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0));
    ASSERT_TRUE(table.InsertRow(info));
    // The path is stored with forward slashes and turned back into backslashes by GetById, so the
    // column and the record differ on purpose.
    EXPECT_EQ(scalar("SELECT LogoFileName FROM qoSYGlobalInfo").toString(), "D:/Pictures/logo.bmp");
    // An empty Logo is stored as the four characters "null", not as an SQL NULL. A reader of the
    // column has to treat that text as no picture.
    EXPECT_EQ(scalar("SELECT Logo FROM qoSYGlobalInfo").toByteArray(), QByteArray("null"));

    TGlobalInfo back;
    // A leftover value in the target shows that GetById clears Logo when there is none, so a
    // record can be reused for another read.
    back.Logo = "stale";
    ASSERT_TRUE(table.GetById(1, back));
    EXPECT_EQ(back.NmComp, info.NmComp);
    EXPECT_EQ(back.AlamatComp, info.AlamatComp);
    EXPECT_EQ(back.ProfileKirim, info.ProfileKirim);
    EXPECT_EQ(back.LogoFileName, "D:\\Pictures\\logo.bmp");
    EXPECT_EQ(back.IdMUserCreate, -1);
    EXPECT_EQ(back.TglCreate, info.TglCreate);
    EXPECT_TRUE(back.Logo.isEmpty());  // "null" and no such file: no logo

    // A bitmap is read from the row.
    info.Logo = image("BMP");
    ASSERT_TRUE(table.UpdateRow(info));
    ASSERT_TRUE(table.GetById(1, back));
    EXPECT_EQ(back.Logo, info.Logo);
    EXPECT_FALSE(back.LogoImage().isNull());

    // Any other picture is stored but read from the file the row names, while it exists.
    QTemporaryDir dir;
    const QString file = dir.filePath("logo.png");
    // Blue on disk and green in the row: the bytes that come back tell which of the two sources
    // GetById used.
    const QByteArray onDisk = image("PNG", Qt::blue);
    {
        // The inner block destroys the QFile and thereby flushes and closes it, so the whole
        // picture is on disk before GetById opens the same path.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(onDisk);
    }
    info.Logo = image("PNG", Qt::green);
    info.LogoFileName = file;
    ASSERT_TRUE(table.UpdateRow(info));
    // The green picture did reach the row, so the blue one read next comes from the choice made in
    // GetById and not from a write that was skipped.
    EXPECT_EQ(scalar("SELECT Logo FROM qoSYGlobalInfo").toByteArray(), info.Logo);
    ASSERT_TRUE(table.GetById(1, back));
    EXPECT_EQ(back.Logo, onDisk);
    // With the file gone the logo is empty even though the row still holds the green PNG: there is
    // no fallback to the stored bytes for a picture that is not a bitmap.
    QFile::remove(file);
    ASSERT_TRUE(table.GetById(1, back));
    EXPECT_TRUE(back.Logo.isEmpty());

    ASSERT_TRUE(table.SetLastVersion(1, "1.0.0.2"));
    EXPECT_TRUE(table.Exists(1));
    EXPECT_FALSE(table.Exists(2));
    // A read that finds no row returns false and leaves the caller's record as it was, so the
    // preset name must survive.
    TGlobalInfo untouched;
    untouched.NmComp = "tetap";
    EXPECT_FALSE(table.GetById(2, untouched));
    EXPECT_EQ(untouched.NmComp, "tetap");
    ASSERT_TRUE(table.GetById(1, back));
    EXPECT_EQ(back.LastVersion, "1.0.0.2");
    // Not finding row 2 is an ordinary result for Exists and GetById, not an error, so no box may
    // have appeared.
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(BlobImageKind, TellsPicturesByTheirFirstBytes)
{
    // Data with zero bytes is given with an explicit length, because a QByteArray built from a
    // plain C string ends at the first zero. "BM12" has the right first letters but only four
    // bytes, so it is kind 0, while the five-byte "BM" sample is kind 1.
    const struct {
        QByteArray data;
        int kind;
    } cases[] = {
        {QByteArray("BM\x36\x00\x00", 5), 1},
        {QByteArray("\xFF\xD8\xFF\xE0\x00", 5), 2},
        {QByteArray("GIF89a"), 3},
        {QByteArray("\x89PNG\r\n"), 4},
        {QByteArray("II*\x00\x08", 5), 5},
        {QByteArray("null"), 0},
        {QByteArray("BM12"), 0},  // shorter than 5 bytes
        {QByteArray("MM\x00*\x00", 5), 0},
    };
    // The data may hold unprintable bytes, so a failing case names itself in hex.
    for (const auto& c : cases)
        EXPECT_EQ(TDBGlobalInfo::BlobImageKind(c.data), c.kind) << c.data.toHex().constData();
}

// ---- settings table ----------------------------------------------------------------------

TEST_F(GlobalTest, SettingsKeepOneRowPerItem)
{
    TDBSettingInfo& s = *f->SettingInfo;
    // An item without a row reads as 0 here, while the reminder setting below has a default of its
    // own.
    EXPECT_EQ(s.GetIdMPrkModal(), 0);
    // The second call has to replace the first: 12 and then 15 leave a single row holding 15. A
    // plain insert would leave two rows for the item.
    s.SetIdMPrkModal(12);
    s.SetIdMPrkModal(15);
    EXPECT_EQ(s.GetIdMPrkModal(), 15);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYSettingInfo WHERE Item = 'IdMPrkModal'").toInt(), 1);
    EXPECT_EQ(s.GetReminderSisaWaktuDefault(), 7);  // absent
    // A stored 0 counts as not set and reads as 7, just like a missing row, so 0 cannot be used as
    // a real value of this setting. The 3 stored next is returned as it is.
    s.SetReminderSisaWaktuDefault(0);
    EXPECT_EQ(s.GetReminderSisaWaktuDefault(), 7);
    s.SetReminderSisaWaktuDefault(3);
    EXPECT_EQ(s.GetReminderSisaWaktuDefault(), 3);
    // The quotes in the item name must be escaped both when writing and when looking up, or the
    // value would not be found again.
    s.SetValue("Item 'aneh'", 4);
    EXPECT_EQ(s.GetValue("Item 'aneh'"), 4);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// ---- transaction log ---------------------------------------------------------------------

TEST_F(GlobalTest, LogRowIsWrittenInTheCallersTransactionWithTheServersClock)
{
    exec("DELETE FROM qoSYLogTrans");
    TqoDBMySQL& c = *f->Connection;
    // AddLog neither begins nor commits a transaction here. The caller does, so the log row stands
    // or falls with the change it describes.
    ASSERT_TRUE(c.StartTransaction());
    ASSERT_TRUE(f->LogTrans->AddLog("RJL", 7, 3, "Create"));
    // The time is the SQL call Now(), evaluated by the server, so a wrong clock on the workstation
    // cannot enter the log. The comparison is exact, spaces included.
    EXPECT_EQ(f->LogTrans->SQL(),
              "INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, IdMUser, Tgl, Activity) VALUES "
              "('RJL' ,7 ,3 , Now()  ,'Create') ");
    // The scalar helper reads over a connection other than the caller's, which is why it cannot
    // see the row before the commit.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);  // not yet committed
    ASSERT_TRUE(c.Rollback());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoSYLogTrans").toInt(), 0);

    ASSERT_TRUE(c.StartTransaction());
    ASSERT_TRUE(f->LogTrans->AddLog("RJL", 7, 3, "Edit"));
    ASSERT_TRUE(c.Commit());
    EXPECT_EQ(scalar("SELECT Activity FROM qoSYLogTrans").toString(), "Edit");
    const QDateTime now = f->Query->ServerNow();
    // Both times come from the server. The absolute value accepts a gap of up to 120 seconds in
    // either direction, so a slow run does not fail.
    EXPECT_LE(std::abs(scalar("SELECT Tgl FROM qoSYLogTrans").toDateTime().secsTo(now)), 120);

    // A change of number names both numbers; an activity longer than the column is refused,
    // so the caller rolls back.
    EXPECT_TRUE(f->LogTrans->AddLog("KTR", 7, 3, "Ganti Kode BK/25/03/0001 -> BK/25/03/0002"));
    // The refusal is a warning and a false result, not a text cut to fit, so the caller learns
    // that nothing was logged.
    EXPECT_FALSE(f->LogTrans->AddLog("RJL", 7, 3, QString(256, 'x')));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Isian Activity terlalu panjang, data tidak bisa disimpan."});
}

TEST_F(GlobalTest, HistoryShowsLabelsNumbersAndUsers)
{
    exec("DELETE FROM qoSYLogTrans");
    // The document numbers live in the documents' own tables, so rows 5 and 9 must exist for the
    // joins to find a number. The entries for "IMB", "GPO" and "ISJ" get no such row and must come
    // out with an empty number.
    exec("INSERT INTO qoINTLPB (IdTLPB, BuktiTLPB) VALUES (5, 'LPB/0005')");
    exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal) VALUES (9, 'JM/0009')");
    exec("INSERT INTO qoSYMUser (IdMUser, KdMUser, NmMUser) VALUES (21, 'ANI', 'Ani Wijaya')");
    TLogTrans& log = *f->LogTrans;
    ASSERT_TRUE(log.AddLog("IPB", 5, 21, "Create"));
    ASSERT_TRUE(log.AddLog("GTJ", 9, -1, "Print"));
    ASSERT_TRUE(log.AddLog("IMB", 0, 21, "SaveToFile"));
    ASSERT_TRUE(log.AddLog("GPO", 4, 21, "Batal Posting"));
    ASSERT_TRUE(log.AddLog("ISJ", 77, 21, "Delete"));  // its document row is gone

    const QString sql = TLogTrans::GetHistorySQL();
    EXPECT_TRUE(sql.startsWith("SELECT LogTrans.* \r\n, MUser.KdMUser, MUser.NmMUser \r\n"));
    EXPECT_TRUE(sql.endsWith("\r\n"));
    EXPECT_FALSE(sql.contains("WHERE"));
    EXPECT_TRUE(sql.contains("LEFT OUTER JOIN qoINTLPB TLPB ON (LogTrans.JenisTrans = 'IPB' AND "
                             "LogTrans.IdTrans = TLPB.IdTLPB) "));
    // The joins are outer ones so that an entry stays in the history when its user or document is
    // missing. The count is 1 for the users plus 21 for the documents, and changes when a document
    // kind is added.
    EXPECT_EQ(sql.count("LEFT OUTER JOIN"), 22);  // users and the 21 document tables

    TqoQuery& q = *f->Query;
    // The history SQL is wrapped as a subquery so that it can be sorted from outside. Ordering by
    // the log id puts the rows in the order of the AddLog calls, which the indexes below rely on.
    ASSERT_TRUE(q.OpenSQL("SELECT * FROM (" + sql + ") H ORDER BY IdLogTrans"));
    struct Row {
        QString label, number, user;
        // Kept apart from the text, because an empty string alone could not tell a missing user
        // from a blank code.
        bool userNull;
    };
    QList<Row> rows;
    for (; !q.Eof(); q.Next())
        rows.append({q.FieldByName("JenisTransStr").AsString(),
                     q.FieldByName("BuktiTrans").AsString(), q.FieldByName("KdMUser").AsString(),
                     q.FieldByName("KdMUser").IsNull()});
    // The query belongs to the context object and is shared. It is closed before the assertions,
    // so one that ends the test cannot leave it open.
    q.Close();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].label, "Penerimaan Barang");
    EXPECT_EQ(rows[0].number, "LPB/0005");
    EXPECT_EQ(rows[0].user, "ANI");
    EXPECT_EQ(rows[1].label, "Jurnal Memo");
    EXPECT_EQ(rows[1].number, "JM/0009");
    EXPECT_TRUE(rows[1].userNull);  // the built-in developer account has no user row
    // A code without a label of its own is shown as the code itself.
    EXPECT_EQ(rows[2].label, "IMB");
    EXPECT_EQ(rows[2].number, "");
    EXPECT_EQ(rows[3].label, "Posting");
    EXPECT_EQ(rows[3].number, "");
    // The label depends on the code alone and the number on the join, so a deleted document keeps
    // its label and loses only its number.
    EXPECT_EQ(rows[4].label, "Surat Jalan");
    EXPECT_EQ(rows[4].number, "");
}

// ---- posting periods ---------------------------------------------------------------------

class PostingTest : public GlobalTest {
protected:
    void SetUp() override { exec("DELETE FROM qoGLPosting"); }
    // Inserts one period. The prepared and posted times are fixed, so the history lines can be
    // compared as exact text, and a period that is not posted gets 0 as its posting user. A failed
    // insert ends only this helper, although the test is still marked as failed.
    void add(int periode, QDate month, bool prepared, bool posted, int user = 21,
             const QString& note = QString())
    {
        TPosting p;
        p.Periode = periode;
        p.Tgl = month.startOfDay();
        p.IdMUserPrepared = user;
        p.TglPrepared = QDateTime(QDate(2024, 6, 3), QTime(9, 15));
        p.Prepared = prepared;
        p.IdMUserPosted = posted ? user : 0;
        p.TglPosted = QDateTime(QDate(2024, 6, 4), QTime(17, 5));
        p.Posted = posted;
        p.Keterangan = note;
        ASSERT_TRUE(f->DBPosting->InsertRow(p));
    }
    TDBPosting& db() { return *f->DBPosting; }
};

TEST_F(PostingTest, EmptyTableLocksBefore2000)
{
    // With nothing posted the next period is 1 and the first open day is 1 January 2000, so the
    // lock check works before any posting has been made.
    EXPECT_EQ(f->NextPostingPeriode(), 1);
    EXPECT_EQ(f->FirstOpenDate(), QDate(2000, 1, 1));
    // The two calls share the time 23:59 and differ only in the date: the last minute of 1999 is
    // locked, while the whole of 1 January 2000 is open.
    EXPECT_TRUE(f->IsBeforeLockDate(QDateTime(QDate(1999, 12, 31), QTime(23, 59))));
    EXPECT_FALSE(f->IsBeforeLockDate(QDateTime(QDate(2000, 1, 1), QTime(23, 59))));
    TPosting p;
    // Without rows the current period is made up rather than read: number 1, dated the first day
    // of this month.
    ASSERT_TRUE(db().GetCurrentPeriode(p, true));
    EXPECT_EQ(p.Periode, 1);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(p.Tgl, QDate(today.year(), today.month(), 1).startOfDay());
    // Having nothing posted is a success with period 0, so callers must look at the number and not
    // only at the result. GetHistory below does return false when it has no lines.
    ASSERT_TRUE(db().GetLastPosted(p));
    EXPECT_EQ(p.Periode, 0);
    QStringList lines;
    EXPECT_FALSE(db().GetHistory(lines, true));
}

TEST_F(PostingTest, PostedAndPreparedPeriods)
{
    // Three posted months in a row and a fourth that is only prepared, so each read below shows
    // whether it counts prepared periods.
    add(1, QDate(2023, 11, 1), true, true, -1);
    add(2, QDate(2023, 12, 1), true, true);
    add(3, QDate(2024, 1, 1), true, true, 21, "  tutup buku  ");
    add(4, QDate(2024, 2, 1), true, false, 21, "   ");
    // The user row may be left over from another test, so the insert turns into an update when the
    // key exists.
    exec("INSERT INTO qoSYMUser (IdMUser, KdMUser) VALUES (21, 'ANI') "
         "ON DUPLICATE KEY UPDATE KdMUser = 'ANI'");

    // Only posted periods move the lock: the last posted is 3, January 2024, so the next is 4 and
    // the first open day is 1 February. The prepared period 4 changes neither.
    EXPECT_EQ(f->NextPostingPeriode(), 4);
    EXPECT_EQ(f->FirstOpenDate(), QDate(2024, 2, 1));
    EXPECT_TRUE(f->IsBeforeLockDate(QDate(2024, 1, 31)));
    EXPECT_FALSE(f->IsBeforeLockDate(QDate(2024, 2, 1)));

    TPosting p;
    // With true the prepared row itself is returned. With false it is passed over and the period
    // is derived from the last posted one, which gives the same number 4 but with its fields
    // cleared.
    ASSERT_TRUE(db().GetCurrentPeriode(p, true));
    EXPECT_EQ(p.Periode, 4);
    EXPECT_TRUE(p.Prepared);
    EXPECT_FALSE(p.Posted);
    ASSERT_TRUE(db().GetCurrentPeriode(p, false));
    EXPECT_EQ(p.Periode, 4);
    EXPECT_FALSE(p.Prepared);  // the month after the last posted one, fields cleared
    EXPECT_EQ(p.Tgl, QDate(2024, 2, 1).startOfDay());
    ASSERT_TRUE(db().GetLastPosted(p));
    EXPECT_EQ(p.Periode, 3);
    EXPECT_EQ(p.Keterangan, "  tutup buku  ");

    TPostingItems items;
    // The flag decides whether prepared periods are listed: four entries with it, three without.
    // The newest comes first, so index 0 is February 2024 and index 3 is November 2023.
    ASSERT_TRUE(db().PeriodeListSQL(items, true));
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], qMakePair(QString("Februari 2024"), 4));
    EXPECT_EQ(items[3], qMakePair(QString("November 2023"), 1));
    ASSERT_TRUE(db().PeriodeListSQL(items, false));
    EXPECT_EQ(items.size(), 3);
    ASSERT_TRUE(db().YearListSQL(items, true));
    // Each year appears once: periods 3 and 4 share 2024, periods 1 and 2 share 2023.
    EXPECT_EQ(items, TPostingItems({{"2024", 2024}, {"2023", 2023}}));

    QStringList lines;
    ASSERT_TRUE(db().GetHistory(lines, true));
    ASSERT_EQ(lines.size(), 4);
    // A period that is only prepared shows who prepared it and when, plus the ending "Prepared"; a
    // posted one shows the posting user and time. A note of nothing but spaces is left out.
    EXPECT_EQ(lines[0], "Periode 4 - Feb 2024; oleh ANI tanggal 03/06/2024 [09:15] - Prepared");
    // The note follows "; " untrimmed, so its own two leading spaces make three after the
    // semicolon.
    EXPECT_EQ(lines[1], "Periode 3 - Jan 2024; oleh ANI tanggal 04/06/2024 [17:05];   tutup buku  ");
    // User -1 has no row to take a code from and is shown as Developer.
    EXPECT_EQ(lines[3], "Periode 1 - Nov 2023; oleh Developer tanggal 04/06/2024 [17:05]");

    // Cancelling period 3 deletes the prepared period 4; the cancelled row stays, unposted.
    ASSERT_TRUE(db().GetByPeriode(3, p));
    // Both flags are cleared, so the row counts as neither posted nor prepared and drops out of
    // the history while its number still exists.
    p.Posted = p.Prepared = false;
    ASSERT_TRUE(db().UpdateRow(p));
    ASSERT_TRUE(db().DeleteFromPeriode(4));
    EXPECT_FALSE(db().PeriodeExists(4));
    EXPECT_TRUE(db().PeriodeExists(3));
    // The last posted period is now 2, December 2023, so period 3 is next again and its month is
    // January 2024.
    EXPECT_EQ(f->NextPostingPeriode(), 3);
    ASSERT_TRUE(db().GetCurrentPeriode(p, true));
    EXPECT_EQ(p.Periode, 3);
    EXPECT_EQ(p.Tgl, QDate(2024, 1, 1).startOfDay());
    ASSERT_TRUE(db().GetHistory(lines, true));
    // Periods 2 and 1 remain: 4 was deleted and 3 is neither prepared nor posted.
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// When the lock date cannot be read, documents are refused rather than let through.
TEST_F(PostingTest, LockDateFailsClosed)
{
    add(1, QDate(2024, 1, 1), true, true);
    // Renaming the table makes each read fail on a working connection. The results are kept in
    // variables and checked only after the table is back, so a failed check cannot leave it
    // missing for later tests.
    exec("RENAME TABLE qoGLPosting TO qoGLPosting_away");
    const int next = f->NextPostingPeriode();
    const QDate lock = f->FirstOpenDate();
    const bool refused = f->IsBeforeLockDate(QDate(2030, 1, 1));
    exec("RENAME TABLE qoGLPosting_away TO qoGLPosting");
    // The failure value 0 differs from the 1 of an empty table, so the two cases can be told
    // apart. The date is invalid for the same reason.
    EXPECT_EQ(next, 0);
    EXPECT_FALSE(lock.isValid());
    EXPECT_TRUE(refused);
    EXPECT_EQ(f.dialogs.errors().size(), 3);
    // The same date is open once the table can be read, so the refusal came from the failure and
    // was not remembered.
    EXPECT_FALSE(f->IsBeforeLockDate(QDate(2030, 1, 1)));
}

}  // namespace
