// Connect: version check, schema steps, company row and the start-up seeds.
#include <QDateTime>
#include <QTest>

#include "ledger/qoGLWindows.h"
#include "tests/mainwindow/MainWindowSupport.h"

using namespace ombrit::test;
using Order = TFormMain::TVersionOrder;

TEST(VersionCheck, ComparesFourPartsAsNumbers)
{
    struct Case {
        const char* database;
        const char* program;
        Order expected;
    };
    const Case cases[] = {
        {"1.0.3.9", "1.0.3.10", Order::DatabaseOlder},   // numbers, not texts
        {"1.0.3.10", "1.0.3.10", Order::Equal},
        {"1.0.3.12", "1.0.3.10", Order::DatabaseNewerFourth},
        {"1.1.0.0", "1.0.9.9", Order::DatabaseNewerLeading},
        {"2.0.0.0", "1.9.9.9", Order::DatabaseNewerLeading},
        {"1.0.4.0", "1.0.3.99", Order::DatabaseNewerLeading},
        {"", "1.0.0.1", Order::DatabaseOlder},           // empty: 0.0.0.0
        {"1.2", "1.0.0.1", Order::DatabaseOlder},        // fewer than four parts: 0.0.0.0
        {"9.x.0.0", "1.0.0.1", Order::DatabaseOlder},    // not a number: 0.0.0.0, not an end
        {"9.9.9.9.x", "1.0.0.1", Order::DatabaseNewerLeading},  // parts after the fourth ignored
        {" 1.0.0.1 ", "1.0.0.1", Order::Equal},
        {"0.0.0.0", "0.0.0.0", Order::Equal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormMain::CompareVersions(QString::fromLatin1(c.database),
                                             QString::fromLatin1(c.program)),
                  c.expected)
            << c.database << " vs " << c.program;
    EXPECT_EQ(TFormMain::VersionParts(QStringLiteral("1.0.3.12")), (QList<int>{1, 0, 3, 12}));
}

namespace {

// Row 1 of the company table holds Version (written past the version check).
void setStoredVersion(const QString& Version)
{
    // Uses a context of its own, so the version can be set while the main form under test is not
    // connected.
    GlobalFixture g;
    // A null string is stored as NULL and an empty one as ''. An assertion failing here ends only
    // this helper; the calling test goes on.
    ASSERT_TRUE(g->Query->ExecSQL(
        QStringLiteral("UPDATE qoSYGlobalInfo SET LastVersion = %1 WHERE IdGlobalInfo = 1")
            .arg(Version.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + Version + QLatin1Char('\''))));
}

// The database is reset and seeded once for the suite, while each test gets a fresh main form.
// Tests change the stored version and do not put it back, so each one sets the version it needs
// before connecting.
class ConnectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        resetDatabase();
        MainFixture seeded;
        // This first connect writes the company row that setStoredVersion updates. Without row 1
        // that UPDATE would succeed and change nothing.
        ASSERT_TRUE(seeded.main.Connect(true));
    }
    MainFixture fx;

    void prepare(const char* version)
    {
        setStoredVersion(QString::fromLatin1(version));
        fx.dialogs.clear();
    }
    QString lastVersion()
    {
        return scalarText(QStringLiteral("SELECT LastVersion FROM qoSYGlobalInfo WHERE IdGlobalInfo = 1"));
    }
};

}  // namespace

// The database newer than the program: the updater question, or the refusal without one.
TEST_F(ConnectTest, ProgramOlderThanDatabase)
{
    // The return value and the connection are checked apart because they can differ: with a newer
    // leading part and the updater question answered No, Connect returns false yet the connection
    // stays open. An answer of 0 means that none is queued.
    struct Case {
        const char* what;
        const char* database;
        const char* program;
        bool updater;
        int answer;
        bool result;
        bool connectedAfter;
        QStringList errors;
        bool asked;
    };
    const QString update = QStringLiteral("Please update EXE to newest version.");
    const Case cases[] = {
        {"fourth part, updater, No", "1.0.3.12", "1.0.3.10", true, TqoDialogService::No, true, true, {}, true},
        {"fourth part, no updater", "1.0.3.12", "1.0.3.10", false, 0, true, true, {}, false},
        {"leading part, updater, No", "1.1.0.0", "1.0.9.9", true, TqoDialogService::No, false, true, {}, true},
        {"leading part, no updater", "1.1.0.0", "1.0.9.9", false, 0, false, false, {update}, false},
        {"equal", "1.0.9.9", "1.0.9.9", true, 0, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new main form for each case, so neither an updater added earlier nor an open
        // connection carries over into the next.
        MainFixture f;
        f.main.ProgramVersion = QString::fromLatin1(c.program);
        setStoredVersion(QString::fromLatin1(c.database));
        if (c.updater)
            f.addUpdater();
        f.dialogs.clear();
        if (c.answer)
            f.dialogs.answers.push_back(c.answer);

        EXPECT_EQ(f.main.Connect(true), c.result);
        EXPECT_EQ(f.connected(), c.connectedAfter);
        EXPECT_EQ(f.dialogs.errors(), c.errors);
        const QStringList questions = f.dialogs.texts(TqoDialogService::Confirmation);
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_EQ(questions.first(), QStringLiteral("Versi program lebih kecil dari versi database. Update program sekarang ?"));
        if (f.connected())  // a newer database keeps its version
            EXPECT_EQ(scalarText(QStringLiteral("SELECT LastVersion FROM qoSYGlobalInfo")),
                      QString::fromLatin1(c.database));
        EXPECT_FALSE(QFile::exists(f.updaterMark()));
    }
}

TEST_F(ConnectTest, UpdateAcceptedDisconnectsAndStartsTheUpdater)
{
    prepare("9.0.0.0");
    fx.addUpdater();
    fx.dialogs.answers.push_back(TqoDialogService::Yes);
    EXPECT_FALSE(fx.main.Connect(true));
    EXPECT_EQ(fx.main.Global, nullptr);
    // The updater runs on its own after Connect has returned, so its mark file may appear later.
    // The wait polls for it for up to 60 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(fx.updaterMark()); }, 60000));
}

TEST_F(ConnectTest, OlderDatabaseGetsTheProgramVersion)
{
    for (const char* stored : {"1.2", "", "1.x.0.0", "0.9.9.9"}) {
        SCOPED_TRACE(stored);
        prepare(stored);
        ASSERT_TRUE(fx.main.Connect(true));
        EXPECT_EQ(lastVersion(), QStringLiteral("1.0.0.1"));
        EXPECT_TRUE(fx.dialogs.shown.isEmpty());
        // Each round has to start unconnected, since it is Connect that compares and writes the
        // version.
        ASSERT_TRUE(fx.main.Disconnect());
    }
}

// A database that has not been through every upgrade step is refused at connect with the
// administrator's command, whether it lacks the last step or predates the record of steps;
// its version stays, and once upgraded it connects and takes the program's version.
TEST_F(ConnectTest, DatabaseBehindTheUpgradeStepsNamesTheUpgradeCommand)
{
    // The count comes from the program, so a new schema step needs no change here. At least one is
    // required because the first case removes the last step's row.
    const int steps = TFormMain::SchemaSteps();
    ASSERT_GE(steps, 1);
    ASSERT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoSYUpgrade")), QString::number(steps))
        << "a database made from schema/ has been through every step";
    // The field done is the number of finished steps the message must name: one less than all when
    // the last row is missing, and 0 when the table itself is gone.
    struct Case {
        const char* what;
        const char* change;
        const char* undo;
        int done;
    };
    const Case cases[] = {
        {"the last step missing", "DELETE FROM qoSYUpgrade WHERE Langkah = %1",
         "INSERT INTO qoSYUpgrade (Langkah) VALUES (%1)", steps - 1},
        {"a build before the record of steps", "RENAME TABLE qoSYUpgrade TO qoSYUpgradeLama",
         "RENAME TABLE qoSYUpgradeLama TO qoSYUpgrade", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare("1.0.0.0");
        // The rename statements hold no %1; arg() then returns the text unchanged and merely logs
        // a warning.
        ASSERT_TRUE(exec(QString::fromLatin1(c.change).arg(steps)));
        EXPECT_FALSE(fx.main.Connect(true));
        EXPECT_FALSE(fx.connected());
        // Must stop the test when it fails, because first() on an empty list is not allowed.
        ASSERT_EQ(fx.dialogs.errors().size(), 1);
        const QString error = fx.dialogs.errors().first();
        EXPECT_TRUE(error.contains(QStringLiteral("scripts/db upgrade"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("(%1 dari %2 langkah skema)").arg(c.done).arg(steps)))
            << error.toStdString();
        EXPECT_EQ(lastVersion(), QStringLiteral("1.0.0.0"));

        ASSERT_TRUE(exec(QString::fromLatin1(c.undo).arg(steps)));
        fx.dialogs.clear();
        ASSERT_TRUE(fx.main.Connect(true));
        EXPECT_TRUE(fx.dialogs.errors().isEmpty());
        EXPECT_EQ(lastVersion(), QStringLiteral("1.0.0.1"));
        ASSERT_TRUE(fx.main.Disconnect());
    }
}

namespace {

// counts() reports in this order, so the expected lists in the tests depend on it. Adding or
// moving a table means changing those lists as well.
const char* const SeededTables[] = {"qosymhakakses", "qosymmenuitem", "qoSYMMenu",
                                    "qoSYMLevel",    "qoSYTLevelManager", "qoSYMUser",
                                    "qoGLMCurrency", "qoSYGlobalInfo"};

// The main form is built before SetUp runs but connects only in the test body, so its seeding
// meets the emptied tables.
class SeedTest : public ::testing::Test {
protected:
    // Every table the start-up writes is empty, as in a database just loaded from schema/;
    // the ledger has joined, as the program start joins it.
    void SetUp() override
    {
        RegisterLedgerModule();
        GlobalFixture g;
        for (const char* t : SeededTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
    }
    MainFixture fx;

    QStringList counts()
    {
        QStringList out;
        for (const char* t : SeededTables)
            out << scalarText(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(t));
        return out;
    }
};

}  // namespace

TEST_F(SeedTest, FreshDatabaseThenExistingOne)
{
    ASSERT_TRUE(fx.main.Connect(true));
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    // 304 grants: every applicable pair of a shown item goes to the first level.
    const QStringList seeded = {"9", "103", "309", "1", "304", "1", "1", "1"};
    // Read by position in SeededTables: 103 rows in qosymmenuitem, 309 in qoSYMMenu, and the 304
    // grants in qoSYTLevelManager, the fifth table.
    EXPECT_EQ(counts(), seeded);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT KdMUser FROM qoSYMUser")), QStringLiteral("qelvo"));
    EXPECT_EQ(scalarText(QStringLiteral(
                  "SELECT Concat(KdMCurrency, '|', NmMCurrency, '|', IsDefault) FROM qoGLMCurrency")),
              QStringLiteral("IDR|Rupiah|1"));
    // In MySQL, Concat gives NULL as soon as one part is NULL, so a column left unset would fail
    // this comparison too.
    EXPECT_EQ(scalarText(QStringLiteral(
                  "SELECT Concat(LastVersion, '|', IdMUserCreate, '|', IdMUserUpdate) "
                  "FROM qoSYGlobalInfo WHERE IdGlobalInfo = 1")),
              QStringLiteral("1.0.0.1|-1|-1"));
    const QDateTime created = QDateTime::fromString(
        scalarText(QStringLiteral("SELECT DATE_FORMAT(TglCreate, '%Y-%m-%dT%H:%i:%s') FROM qoSYGlobalInfo")),
        Qt::ISODate);
    // Compared with the server's clock and not the local one, so a difference between the two
    // machines does not count. Two minutes either way leave room for a slow start.
    EXPECT_LE(qAbs(created.secsTo(fx.main.Global->Query->ServerNow())), 120);
    EXPECT_EQ(fx.main.Global->GlobalInfo->LastVersion, QStringLiteral("1.0.0.1"));

    // Existing database: nothing changes, the company row keeps its creation.
    const QString before = scalarText(QStringLiteral("SELECT TglCreate FROM qoSYGlobalInfo"));
    // The second connect finds filled tables. Equal counts show that no seed was inserted twice,
    // and the same TglCreate shows that the company row was not written anew.
    ASSERT_TRUE(fx.main.Disconnect());
    ASSERT_TRUE(fx.main.Connect(true));
    EXPECT_EQ(counts(), seeded);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT TglCreate FROM qoSYGlobalInfo")), before);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
}

// The seeds form one transaction: the last one failing (here the currency table is gone)
// leaves no half-seeded database, and the connect goes on after the error box.
TEST_F(SeedTest, FailingSeedRollsTheWholeSeedingBack)
{
    {
        // The block closes this helper context before the main form connects.
        GlobalFixture g;
        ASSERT_TRUE(exec(QStringLiteral("RENAME TABLE qoGLMCurrency TO qoGLMCurrencyX")));
    }
    ASSERT_TRUE(fx.main.Connect(true));
    EXPECT_EQ(fx.dialogs.errors().size(), 1);
    // Adds up three tables that are seeded when all goes well; the sum is 0 only if every one of
    // them is empty. counts() cannot be used here because it would also query the renamed currency
    // table.
    const QString empty = QStringLiteral("SELECT (SELECT Count(*) FROM qosymmenuitem) + "
                                         "(SELECT Count(*) FROM qoSYMLevel) + (SELECT Count(*) FROM qoSYMUser)");
    EXPECT_EQ(scalarText(empty), QStringLiteral("0"));
    // With the table back, the next connect seeds everything from the start, which works only
    // because the rollback left nothing behind. The full counts at the end confirm it.
    ASSERT_TRUE(exec(QStringLiteral("RENAME TABLE qoGLMCurrencyX TO qoGLMCurrency")));
    ASSERT_TRUE(fx.main.Disconnect());
    ASSERT_TRUE(fx.main.Connect(true));
    EXPECT_EQ(counts(), (QStringList{"9", "103", "309", "1", "304", "1", "1", "1"}));
}
