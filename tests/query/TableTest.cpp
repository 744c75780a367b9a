// The table base on a real table: one column list feeding insert, read and update; live rows
// of a scope; codes; in-use rules that fail closed; the save with its lost-update check and
// its code check, between two connections; the transaction guard.
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "foundation/query/qoTable.h"
#include "foundation/query/qoTransaction.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

// Periode 0 holds the live rows, other periods copies under the same ids; a code is unique
// among the live rows, as the schema makes it for the masters.
const char* kCreate =
    "CREATE TABLE tt (Periode INT NOT NULL DEFAULT 0, IdTT INT NOT NULL AUTO_INCREMENT, "
    "KdTT VARCHAR(20) NOT NULL DEFAULT '', NmTT VARCHAR(50) NOT NULL DEFAULT '', "
    "Jml DECIMAL(19,4) NOT NULL DEFAULT 0, Tgl DATETIME NULL, "
    "IdMUserCreate INT NOT NULL DEFAULT 0, TglCreate DATETIME NULL, "
    "IdMUserUpdate INT NOT NULL DEFAULT 0, TglUpdate DATETIME NULL, "
    "Aktif TINYINT(1) NOT NULL DEFAULT 0, Hapus TINYINT(1) NOT NULL DEFAULT 0, "
    "Keterangan VARCHAR(255) NOT NULL DEFAULT '', "
    "KdLive VARCHAR(20) AS (IF(Periode = 0 AND Hapus = 0, KdTT, NULL)) PERSISTENT, "
    "PRIMARY KEY (Periode, IdTT), KEY (IdTT), UNIQUE KEY UX_tt_KdLive (KdLive))";

struct TTT {
    int IdTT = 0;
    QString KdTT;
    QString NmTT;
    Currency Jml;
    QDateTime Tgl;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    QString Keterangan;
    int Uses = 0;  // joined: rows of tu naming it
};

class TDBTT : public TqoTableOf<TTT> {
public:
    explicit TDBTT(TqoDBMySQL* Connection)
        : TqoTableOf(nullptr, Connection,
                     {.Table = "tt", .Alias = "TT", .IdField = "IdTT", .KodeField = "KdTT",
                      .NamaField = "NmTT", .Scope = "Periode = 0", .Noun = "uji",
                      .KodeCaption = "Kode Uji"},
                     &TTT::IdTT, &TTT::KdTT)
    {
    }
    QString SelectSql() const override
    {
        return "SELECT TT.*, (SELECT COUNT(*) FROM tu WHERE tu.IdTT = TT.IdTT) AS Uses FROM tt TT";
    }
    // Runs inside the save's write, after the code check (another program's insert).
    std::function<void()> duringWrite;

protected:
    QList<TqoColumn<TTT>> Columns() const override
    {
        return QList<TqoColumn<TTT>>{Col("KdTT", &TTT::KdTT), Col("NmTT", &TTT::NmTT),
                                     Col("Jml", &TTT::Jml), Day("Tgl", &TTT::Tgl),
                                     Col("Aktif", &TTT::Aktif), Col("Keterangan", &TTT::Keterangan),
                                     Shown(Col("Uses", &TTT::Uses))} +
               Stamps();
    }
    QList<TqoInUse> InUse() const override
    {
        return {{"SELECT Bukti FROM tu WHERE IdTT = %1 AND Bukti = ''", "Uji %1 dipakai."},
                {"SELECT Bukti FROM tu WHERE IdTT = %1", "Uji %1 dipakai pada bukti %2."}};
    }
    bool WriteRow(TTT& Record, int Mode, QString& Message) override
    {
        if (duringWrite)
            std::exchange(duringWrite, nullptr)();
        return TqoTableOf::WriteRow(Record, Mode, Message);
    }
};

TTT record(const QString& kode, const QString& nama = "Nama")
{
    TTT r;
    r.KdTT = kode;
    r.NmTT = nama;
    r.Jml = Currency::fromString(u"1234.5678");
    r.Tgl = QDateTime(QDate(2024, 2, 29), QTime(15, 45));
    r.Keterangan = "it's";
    return r;
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec("DROP TABLE IF EXISTS tt");
        exec("DROP TABLE IF EXISTS tu");
        exec(kCreate);
        exec("CREATE TABLE tu (IdTT INT NOT NULL, Bukti VARCHAR(20) NOT NULL DEFAULT '')");
    }

    // A saved new row, as a window saves it.
    TTT saved(const QString& kode, int user = 7)
    {
        TTT r = record(kode);
        QString message;
        EXPECT_TRUE(t.SaveRow(r, 1, r, user, message)) << qPrintable(message);
        return r;
    }

    GlobalFixture f;
    TDBTT t{f->Connection};
};

TEST_F(TableTest, OneColumnListFeedsInsertReadAndUpdate)
{
    TTT r = record("A1");
    r.IdMUserCreate = r.IdMUserUpdate = 3;
    r.TglCreate = r.TglUpdate = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
    ASSERT_TRUE(t.InsertRow(r));
    ASSERT_GT(r.IdTT, 0);
    EXPECT_EQ(t.SQL(), QString("INSERT INTO tt (KdTT, NmTT, Jml, Tgl, Aktif, Keterangan, "
                               "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) VALUES ('A1' "
                               ",'Nama' ,1234.57 ,'2024-02-29 00:00:00' ,1 ,'it''s' ,3 "
                               ",'2024-01-02 03:04:05' ,3 ,'2024-01-02 03:04:05') "));
    exec(QString("INSERT INTO tu (IdTT, Bukti) VALUES (%1, 'X'), (%1, 'Y')").arg(r.IdTT));
    // A copy of the row in another period shares the id and stays out of every read.
    exec(QString("INSERT INTO tt (Periode, IdTT, KdTT, NmTT) VALUES (1, %1, 'A0', 'Lama')").arg(r.IdTT));

    TTT back;
    ASSERT_TRUE(t.GetById(r.IdTT, back));
    EXPECT_EQ(back.KdTT, "A1");
    EXPECT_EQ(back.NmTT, "Nama");
    EXPECT_EQ(back.Jml, Currency::fromString(u"1234.57"));  // money is stored to the cent
    EXPECT_EQ(back.Tgl, QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(back.Keterangan, "it's");
    EXPECT_TRUE(back.Aktif);
    EXPECT_EQ(back.Uses, 2);
    EXPECT_EQ(back.TglCreate, r.TglCreate);

    // The update writes all but the creating pair and the joined column, on the live row only.
    back.NmTT = "Baru";
    back.IdMUserCreate = 99;
    back.IdMUserUpdate = 4;
    back.Aktif = false;
    ASSERT_TRUE(t.UpdateRow(back));
    TTT again;
    ASSERT_TRUE(t.GetByKode("a1", again));  // codes compare without case
    EXPECT_EQ(again.NmTT, "Baru");
    EXPECT_EQ(again.IdMUserCreate, 3);
    EXPECT_EQ(again.IdMUserUpdate, 4);
    EXPECT_FALSE(again.Aktif);
    EXPECT_EQ(scalar("SELECT NmTT FROM tt WHERE Periode = 1").toString(), "Lama");
}

TEST_F(TableTest, LookupsSeeOnlyLiveRowsOfTheScopeAndTellFailureFromNotFound)
{
    const TTT a = saved("A1");
    TTT b = record("B1");
    b.Aktif = false;
    ASSERT_TRUE(t.InsertRow(b));
    exec(QString("INSERT INTO tt (Periode, IdTT, KdTT) VALUES (1, %1, 'OLD')").arg(a.IdTT));

    TqoRef ref;
    EXPECT_EQ(t.FindRef("A1", ref), TqoFind::Found);
    EXPECT_EQ(ref.Id, a.IdTT);
    EXPECT_EQ(ref.Nama, "Nama");
    EXPECT_TRUE(ref.Aktif);
    EXPECT_EQ(t.FindRefById(b.IdTT, ref), TqoFind::Found);
    EXPECT_EQ(ref.Kode, "B1");
    EXPECT_FALSE(ref.Aktif);
    EXPECT_EQ(t.FindRef("OLD", ref), TqoFind::NotFound);  // a period copy's code
    EXPECT_EQ(t.GetIdByKode("B1"), b.IdTT);
    EXPECT_TRUE(t.KodeExists("A1"));
    EXPECT_FALSE(t.KodeExists("A1", a.IdTT));  // the row being edited itself

    ASSERT_TRUE(t.SetHapus(a.IdTT, 5));
    EXPECT_EQ(scalar("SELECT IdMUserUpdate FROM tt WHERE Periode = 0 AND Hapus = 1").toInt(), 5);
    EXPECT_EQ(scalar("SELECT Hapus FROM tt WHERE Periode = 1").toInt(), 0);
    TTT back;
    EXPECT_FALSE(t.GetById(a.IdTT, back));
    EXPECT_EQ(t.FindKode("A1"), TqoFind::NotFound);
    EXPECT_EQ(t.GetIdByKode("A1"), 0);
    EXPECT_EQ(saved("A1").KdTT, "A1");  // the deleted row's code is free again

    exec("RENAME TABLE tt TO tt_away");
    EXPECT_EQ(t.FindKode("B1"), TqoFind::Failed);
    EXPECT_TRUE(t.KodeExists("ZZ"));  // a check that cannot run refuses
    EXPECT_EQ(t.FindRef("B1", ref), TqoFind::Failed);
    EXPECT_EQ(t.GetIdByKode("B1"), 0);
    exec("RENAME TABLE tt_away TO tt");
}

TEST_F(TableTest, InUseRulesRunInOrderAndFailClosed)
{
    const TTT a = saved("A1");
    struct Case {
        const char* why;
        const char* setup;
        bool inUse;
        const char* message;
    } cases[] = {
        {"unused", nullptr, false, ""},
        {"the second rule names the row it found", "INSERT INTO tu VALUES (%1, 'JR-7')", true,
         "Uji Kas dipakai pada bukti JR-7."},
        {"the first rule comes first", "INSERT INTO tu VALUES (%1, '')", true, "Uji Kas dipakai."},
        {"a rule that cannot run refuses", "DROP TABLE tu", true,
         "Pemakaian uji Kas tidak dapat diperiksa, data tidak bisa dihapus."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString setup = QString::fromUtf8(c.setup);
        if (!setup.isEmpty())
            exec(setup.contains("%1") ? setup.arg(a.IdTT) : setup);
        QString message;
        EXPECT_EQ(t.CheckInUse(a.IdTT, "Kas", message), c.inUse);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

// Two workstations edit the same row: whatever the first changed, the second save is refused
// and nothing of the first is lost, even when both save in the same second as the same user.
TEST_F(TableTest, AnEditOfARowChangedMeanwhileIsRefused)
{
    GlobalFixture other;
    TDBTT t2{other->Connection};
    for (TqoDBMySQL* c : {f->Connection, other->Connection})
        QSqlQuery(c->Handle()).exec("SET TIMESTAMP = UNIX_TIMESTAMP('2024-05-06 07:08:09')");
    struct Case {
        const char* why;
        std::function<void(TTT&)> first;  // what the first workstation saves
        bool refused;
    } cases[] = {
        {"another name", [](TTT& r) { r.NmTT = "Lain"; }, true},
        {"only the amount, by a cent", [](TTT& r) { r.Jml += Currency::fromString(u"0.01"); }, true},
        // The same values again, in the same second, by the same user: nothing to lose.
        {"nothing", [](TTT&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        exec("DELETE FROM tt");
        TTT base = saved("A1");
        ASSERT_TRUE(t.GetById(base.IdTT, base));
        TTT mine = base, theirs = base;
        QString message;
        c.first(theirs);
        ASSERT_TRUE(t2.SaveRow(theirs, 2, base, 7, message)) << qPrintable(message);
        mine.Keterangan = "mine";
        EXPECT_EQ(t.SaveRow(mine, 2, base, 7, message), !c.refused);
        EXPECT_EQ(message, c.refused ? TqoTable::ChangedElsewhereText : QString());
        EXPECT_EQ(mine.Keterangan, "mine");
        TTT stored;
        ASSERT_TRUE(t.GetById(base.IdTT, stored));
        EXPECT_EQ(stored.NmTT, theirs.NmTT);
        EXPECT_EQ(stored.Jml, theirs.Jml);
        EXPECT_EQ(stored.Keterangan, c.refused ? "it's" : "mine");
        EXPECT_FALSE(f->Connection->InTransaction());
    }
    // A row deleted meanwhile is not saved back to life.
    TTT base = saved("B1");
    ASSERT_TRUE(t2.SetHapus(base.IdTT, 8));
    QString message;
    EXPECT_FALSE(t.SaveRow(base, 2, base, 7, message));
    EXPECT_EQ(message, TqoTable::ChangedElsewhereText);
    EXPECT_EQ(scalar("SELECT Hapus FROM tt WHERE KdTT = 'B1'").toInt(), 1);
}

TEST_F(TableTest, ASavedCodeIsRefusedInsideTheSaveAndByTheKey)
{
    saved("A1");
    GlobalFixture other;
    struct Case {
        const char* why;
        std::function<void()> meanwhile;  // between the window's check and its write
    } cases[] = {
        {"the code check under the lock", nullptr},
        {"the unique key, against a writer that took no lock",
         [] { exec("INSERT INTO tt (KdTT) VALUES ('B1')"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TTT r = record(c.meanwhile ? "B1" : "a1");
        t.duringWrite = c.meanwhile;
        QString message;
        EXPECT_FALSE(t.SaveRow(r, 1, r, 7, message));
        EXPECT_EQ(message, c.meanwhile ? "Kode Uji B1 sudah pernah ada, data tidak bisa disimpan."
                                       : "Kode Uji a1 sudah pernah ada, data tidak bisa disimpan.");
        EXPECT_EQ(r.IdTT, 0);
        EXPECT_TRUE(f.dialogs.errors().isEmpty() && other.dialogs.errors().isEmpty());
        EXPECT_FALSE(f->Connection->InTransaction());
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tt").toInt(), 2);
}

TEST_F(TableTest, AFailedStepRollsTheSaveBackAndTheGuardRollsBackUnlessCommitted)
{
    TTT r = record("A1");
    QString message;
    EXPECT_FALSE(t.SaveRow(r, 1, r, 7, message, [] { return false; }));
    EXPECT_EQ(r.IdTT, 0);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tt").toInt(), 0);
    EXPECT_FALSE(f->Connection->InTransaction());

    {
        TqoTransaction outer(f->Connection);
        ASSERT_TRUE(outer.Started());
        {
            // Joined: its commit leaves the work to the outer transaction.
            TqoTransaction inner(f->Connection);
            ASSERT_TRUE(t.InsertRow(r));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(f->Connection->InTransaction());
    }  // not committed: rolled back here
    EXPECT_FALSE(f->Connection->InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tt").toInt(), 0);
    EXPECT_TRUE(RunInTransaction(f->Connection, [&] { return t.InsertRow(r); }));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tt").toInt(), 1);
}

}  // namespace
