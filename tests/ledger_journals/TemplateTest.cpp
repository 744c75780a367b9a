// Journal templates: header and lines saved together on the real server.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMTemplate.h"
#include "tests/ledger_journals/LedgerTestSupport.h"

using namespace ombrit::test;
using namespace ledgertest;

namespace {

// Runs the journal template classes against the test database: value rows built as text, inserts,
// edits, a delete and a save the server refuses. The fixture empties both tables and defines the
// fields of an in-memory line set before each test. A test fills that set, mostly through add(),
// and save() hands it with a header to SaveRow, whose callback writes the lines. The results are
// then read back with GetById, code lookups or plain SQL counts.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests count rows of whole tables, so a row left by an earlier test would make those
        // counts wrong.
        exec("DELETE FROM qoGLMTemplate");
        exec("DELETE FROM qoGLMTemplateD");
        TDBMTemplateD::DefineFields(lines);
    }

    // IsNew 1 marks a line still to be inserted and 0 one that is already stored. The id given for
    // a new line is only a placeholder and does not reach its value row.
    void add(TqoMemDataSet& l, int idD, int isNew, int prkD, int prkK, const QString& note)
    {
        ASSERT_TRUE(l.Append());
        l.FieldByName("IdMTemplateD").SetAsInteger(idD);
        l.FieldByName("IsNew").SetAsInteger(isNew);
        l.FieldByName("IdMPrkD").SetAsInteger(prkD);
        l.FieldByName("IdMPrkK").SetAsInteger(prkK);
        l.FieldByName("Keterangan").SetAsString(note);
        ASSERT_TRUE(l.Post());
    }

    TMTemplate header(const QString& code)
    {
        TMTemplate t;
        t.KdMTemplate = code;
        t.NmMTemplate = code + " name";
        return t;
    }

    // Header and lines saved as the template window saves them; an edit checked against
    // the header as the window read it (the record itself when not given).
    bool save(TMTemplate& t, const TqoMemDataSet& l, int mode, int user)
    {
        // Copied before SaveRow runs, because SaveRow writes into t, such as the id of a new
        // header.
        const TMTemplate read = t;
        QString message;
        // The callback holds t by reference and reads its id only when called, so the lines of a
        // new template get the id its header has just received.
        return db.SaveRow(t, mode, read, user, message,
                          [&] { return lines_.ReplaceLines(t.IdMTemplate, l, mode); });
    }

    // Declared first because db and lines_ take the address of its global object while they are
    // constructed.
    GlobalFixture f;
    TDBMTemplate db{nullptr, &f.global()};
    TDBMTemplateD lines_{nullptr, &f.global()};
    TqoMemDataSet lines;
};

TEST_F(TemplateTest, ValueRowsOfNewAndKeptLines)
{
    add(lines, 1, 1, 11, 0, "Kas");
    add(lines, 7, 0, 0, 12, "Bank 'BCA'");
    add(lines, 3, 1, 0, 13, "Modal");
    QStringList fresh, kept;
    TDBMTemplateD::BuildValues(true, 9, fresh, lines);
    TDBMTemplateD::BuildValues(false, 9, kept, lines);
    // The rows are joined by "), (" and the outermost brackets are left to the statement. New rows
    // start with template id 9 and omit placeholders 1 and 3; the kept row starts with its own id
    // 7. Each quote in the note is doubled.
    EXPECT_EQ(fresh.join(QString()), "9, 11, 0, 'Kas'), (9, 0, 13, 'Modal'");
    EXPECT_EQ(kept.join(QString()), "7, 9, 0, 12, 'Bank ''BCA'''");
}

TEST_F(TemplateTest, NewTemplateWithoutLinesStoresOnlyTheHeader)
{
    TMTemplate t = header("TPL1");
    ASSERT_TRUE(save(t, lines, 1, 5));
    ASSERT_GT(t.IdMTemplate, 0);
    EXPECT_EQ(db.GetIdByKode("TPL1"), t.IdMTemplate);
    TMTemplate stored;
    ASSERT_TRUE(db.GetById(t.IdMTemplate, stored));
    EXPECT_EQ(stored.NmMTemplate, "TPL1 name");
    EXPECT_EQ(stored.IdMUserCreate, 5);
    EXPECT_TRUE(stored.Aktif);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMTemplateD"), 0);
}

// An edit replaces the lines: the kept ones keep their ids, a removed one is gone.
TEST_F(TemplateTest, EditKeepsTheIdsOfTheRemainingLines)
{
    add(lines, 1, 1, 11, 0, "a");
    add(lines, 2, 1, 0, 12, "b");
    add(lines, 3, 1, 0, 13, "c");
    TMTemplate t = header("TPL2");
    ASSERT_TRUE(save(t, lines, 1, 5));

    // The set saved above still has its placeholder ids, so the edit starts from the stored rows,
    // which carry the real ones.
    TqoMemDataSet loaded;
    TDBMTemplateD::DefineFields(loaded);
    QString sql;
    TDBMTemplateD::BuildDetailSql(sql);
    load(loaded, sql + QStringLiteral(" WHERE MTemplateD.IdMTemplate = %1 ORDER BY "
                                      "MTemplateD.IdMTemplateD").arg(t.IdMTemplate));
    ASSERT_EQ(loaded.RecordCount(), 3);
    const int idA = loaded.Value(0, loaded.FieldIndex("IdMTemplateD")).toInt();
    const int idC = loaded.Value(2, loaded.FieldIndex("IdMTemplateD")).toInt();
    // SetRecNo counts from 1 while Value counts rows from 0, so this is line b, between the rows 0
    // and 2 read above.
    ASSERT_TRUE(loaded.SetRecNo(2));
    ASSERT_TRUE(loaded.Delete());
    ASSERT_TRUE(save(t, loaded, 2, 6));

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qoGLMTemplateD WHERE IdMTemplate = %1")
                        .arg(t.IdMTemplate)),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT IdMTemplateD FROM qoGLMTemplateD WHERE Keterangan = 'a'")), idA);
    EXPECT_EQ(count(QStringLiteral("SELECT IdMTemplateD FROM qoGLMTemplateD WHERE Keterangan = 'c'")), idC);
    TMTemplate stored;
    ASSERT_TRUE(db.GetById(t.IdMTemplate, stored));
    EXPECT_EQ(stored.IdMUserUpdate, 6);
    EXPECT_EQ(stored.IdMUserCreate, 5);
}

// A deleted template keeps its lines, and its code can be used again.
TEST_F(TemplateTest, DeletedTemplateFreesItsCode)
{
    add(lines, 1, 1, 11, 0, "a");
    TMTemplate t = header("TPL3");
    ASSERT_TRUE(save(t, lines, 1, 5));
    EXPECT_TRUE(db.KodeExists("TPL3"));
    QString message;
    EXPECT_FALSE(db.CheckInUse(t.IdMTemplate, "TPL3", message));
    ASSERT_TRUE(db.SetHapus(t.IdMTemplate, 5));
    EXPECT_FALSE(db.KodeExists("TPL3"));
    TMTemplate gone;
    EXPECT_FALSE(db.GetById(t.IdMTemplate, gone));
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMTemplateD"), 1);
    TMTemplate again = header("TPL3");
    ASSERT_TRUE(save(again, lines, 1, 5));
    EXPECT_EQ(db.GetIdByKode("TPL3"), again.IdMTemplate);
}

// A line the server refuses rolls the header back too.
TEST_F(TemplateTest, FailedSaveRollsBackWhole)
{
    add(lines, 1, 1, 11, 0, "a");
    ASSERT_TRUE(lines.Append());
    lines.FieldByName("IdMTemplateD").SetAsInteger(2);
    lines.FieldByName("IsNew").SetAsInteger(1);
    // Set by hand because add() takes an int, which cannot hold 5000000000. The first line is
    // valid, so the refusal comes after the header and must undo it.
    lines.FieldByName("IdMPrkK").SetAsInteger(5000000000LL);
    ASSERT_TRUE(lines.Post());
    TMTemplate t = header("TPL4");
    EXPECT_FALSE(save(t, lines, 1, 5));
    // The id is back at 0, so the record in memory does not point to a header that was rolled
    // back.
    EXPECT_EQ(t.IdMTemplate, 0);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMTemplate"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMTemplateD"), 0);
}

}  // namespace
