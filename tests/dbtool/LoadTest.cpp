// The load of a backup into its copy on the real server, as an account whose rights end at the
// copy, watched: a dump loads whole however long its plain work takes; a refused statement is
// said with its line; a transaction it leaves prepared is rolled back; every wait of it is
// bounded, one long one and many short ones alike, whatever the server calls them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbtool/qoDbBackupText.h"
#include "dbtool/qoDbLoad.h"
#include "dbtool/qoDbStop.h"
#include "tests/support/CommandWords.h"
#include "tests/support/DbScript.h"
#include "tests/support/NodeRefusal.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

class Load : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader's client, the watch and the test's lock on one node, as a restore's are.
        pinNode(0);
        ASSERT_TRUE(dir.isValid());
        dumpRows(2000);
        good = read(dir.filePath(QStringLiteral("good.sql")));
        // Put before the dump's closing statements, when every table is loaded.
        end = good.indexOf("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n");
        ASSERT_GT(end, 0);
        endLine = int(good.left(end).count('\n')) + 1;
        ASSERT_TRUE(exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(stage)));
        ASSERT_TRUE(exec(QStringLiteral("CREATE DATABASE `%1`").arg(stage)));
        const QString password = QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral("Aa1");
        ASSERT_TRUE(exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'").arg(loader, password)));
        ASSERT_TRUE(exec(QStringLiteral("GRANT CREATE, DROP, ALTER, SELECT, INSERT, DELETE, LOCK TABLES ON `%1`.* TO "
                                        "'%2'@'localhost'").arg(stage, loader)));
        QFile options(dir.filePath(QStringLiteral("loader.cnf")));
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write(QStringLiteral("[client]\nuser=%1\npassword=%2\nsocket=%3\n")
                          .arg(loader, password, dbParams().socket)
                          .toUtf8());
    }
    // The good dump, of Rows rows of the activity log, in statements of rows of at most Bytes.
    void dumpRows(int Rows, int Bytes = 1 << 20)
    {
        ASSERT_TRUE(clearTable(QStringLiteral("qoSYLogTrans")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoSYLogTrans (Activity) SELECT CONCAT('baris ', seq) FROM seq_1_to_%1")
                             .arg(Rows)));
        ASSERT_TRUE(dumpDatabase(databaseName(), dir.filePath(QStringLiteral("good.sql")),
                                 {QStringLiteral("-B"), QStringLiteral("--net-buffer-length=%1").arg(Bytes)}));
    }
    void TearDown() override
    {
        exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(loader));
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(stage));
        pinNode(-1);
    }
    static QByteArray read(const QString& File)
    {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The good dump with Sql before its closing statements.
    QString attack(const QByteArray& Sql)
    {
        QFile f(dir.filePath(QStringLiteral("attack.sql")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good.left(end) + Sql + '\n' + good.mid(end));
        return f.fileName();
    }
    // File checked as the restore checks it, then loaded into the copy under Bound: "loaded",
    // or the words it was refused in.
    QString load(const QString& File, int Bound)
    {
        QSqlDatabase admin = openConnection(QStringLiteral("load_admin"));
        try {
            const TqoBackupText text = CheckBackupText(File, {QStringLiteral("mysql"), databaseName()},
                                                       {QStringLiteral("qosylock"), QStringLiteral("qosyupgrade")});
            LoadBackup({File, text.OwnDb, stage, loader, dir.filePath(QStringLiteral("loader.cnf")),
                        QStringLiteral("mariadb"), Bound},
                       admin);
            return QStringLiteral("loaded");
        } catch (const TqoDbStop& Stop) {
            return Stop.Words;
        } catch (...) {
            return QString::fromStdString(commandWords(std::current_exception()));
        }
    }
    QString loaded() const { return scalarText(QStringLiteral("SELECT COUNT(*) FROM `%1`.qoSYLogTrans").arg(stage)); }

    static constexpr int kRows = 200000;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString stage = databaseName() + QStringLiteral("_pulih_tmp");
    const QString loader = QStringLiteral("op_ld_") + pid;
    QTemporaryDir dir;
    QByteArray good;
    qsizetype end = 0;
    int endLine = 0;
};

}  // namespace

// A dump whose plain work (tables dropped, made, locked; rows; keys) takes longer than a bound
// of three seconds is loaded whole under it: only waits and what is no dump's work are counted.
// The file's own database goes into the copy, and the live database is not touched.
TEST_F(Load, ADumpLoadsWholeHoweverLongItsPlainWorkTakes)
{
    // Rows in statements of 16 kB, each a few milliseconds' work: however busy the machine, no
    // one of them runs the bound by itself. Their sum passes it: the rows are doubled until the
    // load takes twice the bound, on a machine of any speed.
    constexpr int kBound = 3;
    int rows = kRows;
    QString before;
    for (;;) {
        dumpRows(rows, 16384);
        before = scalarText(QStringLiteral("SELECT COUNT(*) FROM qoSYLogTrans"));
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(load(dir.filePath(QStringLiteral("good.sql")), kBound).toStdString(), "loaded");
        if (clock.elapsed() > 2 * kBound * 1000) break;
        ASSERT_LT(rows, 16 * kRows) << "a load shorter than its bound shows nothing";
        rows *= 2;
    }
    EXPECT_EQ(loaded(), QString::number(rows));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM qoSYLogTrans")), before);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT MAX(Activity) FROM `%1`.qoSYLogTrans").arg(stage)),
              scalarText(QStringLiteral("SELECT MAX(Activity) FROM qoSYLogTrans")));
}

// A statement the server refuses stops the load, said with the file's line it begins on and its
// start; lines the load leaves out (the dump's USE, CREATE DATABASE) keep the count.
TEST_F(Load, ARefusedStatementIsSaidWithItsLine)
{
    EXPECT_EQ(load(attack("SELECT 1;\nINSERT INTO `tiada` VALUES (1);"), 600),
              QStringLiteral("the server refused its statement at line %1, \"INSERT INTO `tiada` VALUES (1);...\": Table "
                             "'%2.tiada' doesn't exist").arg(endLine + 1).arg(stage));
    EXPECT_EQ(load(attack("/* x */ GRANT ALL ON *.* TO 'x'@'%';"), 600).left(70).toStdString(),
              QStringLiteral("the server refused its statement at line %1, \"/* x */ GRANT ALL ON *.* TO 'x'@'%';...\": ")
                  .arg(endLine)
                  .left(70)
                  .toStdString());
}

// A transaction the load leaves prepared, hidden from the check of the text in versioned
// comments, with an id of any bytes: rolled back, and the file refused.
TEST_F(Load, ATransactionLeftPreparedIsRolledBack)
{
    const QByteArray mark = ("pulih" + pid.toUtf8()).toHex();
    QSqlDatabase admin = openConnection(QStringLiteral("load_admin"));
    const QStringList before = PreparedXa(admin);
    struct Case {
        const char* why;
        QByteArray xid;
    };
    for (const Case& c : {Case{"a plain id", "'pulih" + pid.toUtf8() + "'"},
                          Case{"an id of quotes, a backslash and a NUL", "X'00ff275c" + mark + "',X'5c60',7"}}) {
        SCOPED_TRACE(c.why);
        const QString words = load(attack("/*M!100100 XA START " + c.xid + " */;\nINSERT INTO `qosylogtrans` (`Activity`) VALUES ('x');\n"
                                          "/*M!100100 XA END " + c.xid + " */;\n/*M!100100 XA PREPARE " + c.xid + " */;"),
                                   600);
        if (!RefusedByTheNode(words, endLine, endLine + 3))
            EXPECT_EQ(words, QStringLiteral("it leaves a transaction prepared (XA), which no dump does (it was rolled back)"));
        EXPECT_EQ(PreparedXa(admin), before);
    }
}

// Every wait of the load is bounded in all, whatever the server calls it and however the file
// spells it (each passes the check of the text): ended once its looks stand for the bound, and
// said with the line of the statement ended. A single long one is ended as a statement.
TEST_F(Load, EveryWaitOfTheLoadIsBoundedInAll)
{
    // Held by this test's connection: the file's statements wait for it, each a little.
    const QByteArray lock = "pulih" + pid.toUtf8();
    const QSqlDatabase holder = openConnection(QStringLiteral("load_lock"));
    ASSERT_EQ(scalarText(QStringLiteral("SELECT GET_LOCK('%1', 0)").arg(QString::fromUtf8(lock)), holder), QStringLiteral("1"));
    const auto release =
        qScopeGuard([&] { exec(QStringLiteral("DO RELEASE_LOCK('%1')").arg(QString::fromUtf8(lock)), holder); });
    const QString inAll = QStringLiteral("its statements slept or waited for locks of their own 3 s in all, which no dump "
                                         "does, and were ended (OMBRIT_DB_LOAD_WAIT): the server refused its statement at "
                                         "line ");
    struct Case {
        const char* why;
        QByteArray sql;
        int repeat;
    };
    const Case cases[] = {
        {"ten short MASTER_GTID_WAITs", "SET @x = MASTER_GTID_WAIT('0-1-999999', 0.9);", 10},
        {"the same as a SELECT in a versioned comment", "/*!50000 SELECT MASTER_GTID_WAIT('0-1-999999', 0.9) */;", 10},
        {"the same in the rows of a table",
         "INSERT INTO `qosylogtrans` (`Activity`) VALUES (MASTER_GTID_WAIT('0-1-999999', 0.9));", 10},
        {"many short sleeps", "DO SLEEP(0.4);", 40},
        {"sleeps in rows after plain ones", "INSERT INTO `qosylogtrans` (`Activity`) VALUES ('a'),(SLEEP(0.4));", 40},
        {"waits for a lock held elsewhere", "SET @x = GET_LOCK('%LOCK%', 0.4);", 40},
        // Each a few hundredths of a second: however busy the machine, no one of them runs the
        // bound by itself, and only their sum can reach it.
        {"work of no dump's, as long as a sleep", "DO BENCHMARK(100000, MD5('x'));", 20000},
        {"rows computed by that work", "INSERT INTO `qosylogtrans` (`Activity`) VALUES (BENCHMARK(100000, MD5('x')));", 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray line = QByteArray(c.sql).replace("%LOCK%", lock);
        const QString words = load(attack((line + '\n').repeated(c.repeat).chopped(1)), 3);
        ASSERT_TRUE(words.startsWith(inAll)) << words.toStdString();
        const int at = words.mid(inAll.size()).section(u',', 0, 0).toInt();
        EXPECT_GE(at, endLine);
        EXPECT_LT(at, endLine + c.repeat);
        EXPECT_TRUE(words.contains(QStringLiteral(", \"%1...\": ").arg(QString::fromUtf8(line.left(80)))))
            << words.toStdString();
    }
    EXPECT_EQ(load(attack("SELECT SLEEP(600);"), 2).left(95),
              QStringLiteral("a statement of it ran 2 s and was ended (OMBRIT_DB_LOAD_WAIT): the server refused its "
                             "statement at line %1").arg(endLine).left(95));
}
