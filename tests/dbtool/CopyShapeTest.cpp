// What a restore's loaded copy may hold: before its upgrade, the program's tables and nothing
// else; after it, exactly the tables this build's schema makes, column by column and key by key.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "dbtool/qoDbCopyShape.h"
#include "dbtool/qoDbSchema.h"
#include "dbtool/qoDbStop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CommandWords.h"
#include "tests/support/DbScript.h"
#include "tests/support/TableRows.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

QSqlDatabase admin()
{
    return openConnection(QStringLiteral("copy_shape_admin"), QString());
}

// This build's schema and the shapes it makes, from the user's cache as a restore reads them.
const TqoDbSchema& schema()
{
    static const TqoDbSchema s = ReadDbSchema(sourceDir() + QStringLiteral("/schema"));
    return s;
}
// The shapes made, or read from Cache, as a restore makes them; a stop fails the test in its words.
TqoShapes shapesMade(QSqlDatabase& Admin, const TqoDbSchema& Schema, const TqoShapeCache& Cache)
{
    return saying([&] { return SchemaShapes(Admin, Schema, Cache); });
}
const TqoShapes& program()
{
    static const TqoShapes k = [] {
        QSqlDatabase a = admin();
        return shapesMade(a, schema(), TqoShapeCache{saying([] { return ShapeCacheFile(schema().Hash); }), {}, {}});
    }();
    return k;
}
// How the tables of Db differ from the program's, after its upgrade.
QStringList differences(QSqlDatabase& Admin, const QString& Db)
{
    return saying([&] { return CompareCopy(Admin, Db, program()); });
}

// The statement of this build's schema that creates Table.
QString createOf(const QString& Table)
{
    for (const QString& s : SplitSqlScript(schema().Sql))
        if (s.startsWith(QStringLiteral("CREATE TABLE ") + Table + u' ', Qt::CaseInsensitive)) return s;
    return {};
}

QStringList earlierBuilds()
{
    return QDir(fixtureDir()).entryList({QStringLiteral("*.list")}, QDir::Files, QDir::Name);
}

// Loads the dump File into the database Db as the test account, as the restore's client does.
bool loadDump(const QString& File, const QString& Db)
{
    const DbParams p = dbParams();
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/load-XXXXXX.cnf"));
    if (!options.open()) return false;
    options.write(QStringLiteral("[client]\nuser=%1\npassword=%2\nsocket=%3\n").arg(p.user, p.password, p.socket).toUtf8());
    options.flush();
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.setStandardInputFile(File);
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--defaults-file=") + options.fileName(),
                                              QStringLiteral("--binary-mode"), Db});
    return client.waitForFinished(300000) && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
}

// A command making the shapes into the file Args[0] as a restore does, at the parent's word.
const bool kMakeShapes = RegisterChildRole(QStringLiteral("make-shapes"), [](const QStringList& Args) {
    if (!ReadyThenWait()) return 2;
    QSqlDatabase a = admin();
    try {
        return SchemaShapes(a, schema(), TqoShapeCache{Args.value(0), {}, {}}) == program() ? 0 : 1;
    } catch (...) {
        std::fprintf(stderr, "%s\n", commandWords(std::current_exception()).c_str());
        return 1;
    }
});

class CopyShape : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const QString& db : made) exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
    }
    // An empty database of this test's own, in Collation.
    QString database(const QString& Collation = QStringLiteral("utf8mb4_uca1400_ai_ci"))
    {
        const QString db = databaseName() + QStringLiteral("_shape") + QString::number(made.size());
        made << db;
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE %2").arg(db, Collation));
        return db;
    }
    // A copy holding this build's Tables as its schema makes them, then Sql run on it.
    QString copyOf(const QStringList& Tables, const QString& Sql)
    {
        const QString db = database();
        QSqlDatabase c = openConnection(QStringLiteral("copy_") + db, db);
        // A table whose foreign key names one the copy lacks is made all the same.
        exec(QStringLiteral("SET SESSION foreign_key_checks = 0"), c);
        for (const QString& t : Tables) {
            const QString create = createOf(t);
            EXPECT_FALSE(create.isEmpty()) << t.toStdString();
            exec(create, c);
        }
        QString error;
        EXPECT_TRUE(execSqlScript(c, Sql, &error)) << error.toStdString();
        return db;
    }
    // Before the upgrade.
    QStringList judged(const QString& Db)
    {
        QSqlDatabase a = admin();
        return saying([&] { return JudgeCopy(a, Db, schema(), program()); });
    }
    // After it: the differences of the tables Db has (a test's copy holds a few).
    QStringList compared(const QString& Db)
    {
        QSqlDatabase a = admin();
        QStringList out;
        for (const QString& part : differences(a, Db))
            if (!part.endsWith(QLatin1String(" is not there"))) out << part;
        return out;
    }
    // An earlier build's database made as that build made it, with rows.
    QString earlierDatabase(const QString& List)
    {
        const QString db = database(buildScripts(List).collation);
        QSqlDatabase c = openConnection(QStringLiteral("earlier_") + db, db);
        QString error;
        EXPECT_TRUE(execSqlScript(c, fixtureSql(List), &error)) << error.toStdString();
        EXPECT_FALSE(fillTables(c).isEmpty());
        return db;
    }
    QStringList made;
};

}  // namespace

// A table of the program's name that its upgrade and its windows would take, each altered as
// a crafted file alters it: refused (before the upgrade where the upgrade could not run right,
// else after it), each part naming the table and the column or key, and the program's own
// shape beside it.
TEST_F(CopyShape, ATableUnlikeTheProgramsIsRefusedNamingWhatDiffers)
{
    const QStringList supplier{QStringLiteral("qoAPMSup")};
    struct Case {
        const char* why;
        QStringList tables;
        const char* sql;
        QStringList said;
    };
    const QList<Case> cases = {
        {"a supplier without a name: the program's supplier queries fail", supplier,
         "ALTER TABLE qoAPMSup DROP COLUMN NmMSup",
         {"the table qoapmsup lacks the column nmmsup", "the table qoapmsup lacks the key idx_qoapmsup_nm on (nmmsup)"}},
        {"the record of the steps without its key: every later upgrade runs its steps again",
         {QStringLiteral("qoSYUpgrade")}, "ALTER TABLE qoSYUpgrade DROP PRIMARY KEY",
         {"the table qosyupgrade lacks the key primary unique on (langkah)"}},
        {"the unique key of live codes on other columns: codes repeat", supplier,
         "ALTER TABLE qoAPMSup DROP KEY UX_qoAPMSup_KdLive, ADD UNIQUE KEY UX_qoAPMSup_KdLive (IdMSup, KdLive)",
         {"the key ux_qoapmsup_kdlive of qoapmsup: unique on (idmsup, kdlive), where the program has unique on (kdlive)"}},
        {"the unique key on a code's first character: codes that differ later are refused", supplier,
         "ALTER TABLE qoAPMSup DROP KEY UX_qoAPMSup_KdLive, ADD UNIQUE KEY UX_qoAPMSup_KdLive (KdLive(1))",
         {"the key ux_qoapmsup_kdlive of qoapmsup: unique on (kdlive(1)), where the program has unique on (kdlive)"}},
        {"a name in another character set: a name of another alphabet is lost", supplier,
         "ALTER TABLE qoAPMSup MODIFY NmMSup VARCHAR(255) CHARACTER SET latin1 NOT NULL DEFAULT ''",
         {"the column qoapmsup.nmmsup: character set latin1, collation latin1_swedish_ci, where the program has "
          "character set utf8mb4, collation utf8mb4_uca1400_ai_ci"}},
        {"a key lacking: the supplier list reads every row", supplier, "ALTER TABLE qoAPMSup DROP KEY idx_qoAPMSup_Hapus",
         {"the table qoapmsup lacks the key idx_qoapmsup_hapus on (hapus, aktif)"}},
        {"a key of the file's own: an upgrade step that makes one of that name keeps it", supplier,
         "ALTER TABLE qoAPMSup ADD KEY idx_qoAPMSup_Kota (Kota)", {"the key idx_qoapmsup_kota of qoapmsup: on (kota)"}},
        {"a default of the file's: every new supplier of the program gets it", supplier,
         "ALTER TABLE qoAPMSup ALTER Kota SET DEFAULT 'Jakarta'",
         {"the column qoapmsup.kota: DEFAULT 'Jakarta', where the program has DEFAULT ''"}},
        {"NULL allowed: the program reads no NULL there", supplier,
         "ALTER TABLE qoAPMSup MODIFY Kota VARCHAR(100) NULL DEFAULT ''",
         {"the column qoapmsup.kota: NULL, where the program has NOT NULL"}},
        {"the live code of deleted suppliers too: a deleted one's code is never free", supplier,
         "ALTER TABLE qoAPMSup MODIFY KdLive VARCHAR(100) AS (IF(Aktif = 1, KdMSup, NULL)) PERSISTENT",
         {"the column qoapmsup.kdlive: generated as if(`Aktif` = 1,`KdMSup`,NULL), where the program has generated as "
          "if(`Hapus` = 0,`KdMSup`,NULL)"}},
        {"a narrower column: the program's longer codes are cut or refused", supplier,
         "ALTER TABLE qoAPMSup MODIFY Kota VARCHAR(50) NOT NULL DEFAULT ''",
         {"the column qoapmsup.kota: varchar(50), where the program has varchar(100)"}},
        {"a column moved: a statement that names no columns fills the wrong ones", supplier,
         "ALTER TABLE qoAPMSup MODIFY Kota VARCHAR(100) NOT NULL DEFAULT '' AFTER IdMSup",
         {"the column qoapmsup.kota: place 2 of the columns, where the program has 7"}},
        {"another default collation: a column a later step adds takes it", supplier,
         "ALTER TABLE qoAPMSup DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci",
         {"the table qoapmsup: collation utf8mb4_general_ci, where the program has utf8mb4_uca1400_ai_ci"}},
        {"the foreign key of the lock's use lacking: a run and a save on two nodes miss each other",
         {QStringLiteral("qoSYLock"), QStringLiteral("qoSYLockPakai")},
         "ALTER TABLE qoSYLockPakai DROP FOREIGN KEY FK_qoSYLockPakai_Lock",
         {"the table qosylockpakai lacks the foreign key of qosylockpakai.namalock to qosylock.namalock (on delete "
          "cascade, on update restrict)"}},
        {"a key of a name that moves the terminal: said with its bytes shown as '?'", supplier,
         "ALTER TABLE qoAPMSup ADD KEY `k\x1b[2J` (Kota)", {"the key k??2j of qoapmsup: on (kota)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString copy = copyOf(c.tables, QString::fromUtf8(c.sql));
        QStringList said = judged(copy) + compared(copy);
        said.removeDuplicates();
        EXPECT_EQ(said.join(u'\n').toStdString(), c.said.join(u'\n').toStdString());
    }
}

// The refusals of what no database of the program holds, said as before: names and columns no
// schema has, another engine, partitions, check constraints, foreign keys of the file's own,
// a key of repeats named as a unique one, and what no table is.
TEST_F(CopyShape, WhatNoDatabaseOfTheProgramHoldsIsSaidAsBefore)
{
    const QStringList tables{QStringLiteral("qoAPMSup"), QStringLiteral("qoARMCust"), QStringLiteral("qoSYUpgrade"),
                             QStringLiteral("qoSYLock")};
    struct Case {
        const char* why;
        const char* sql;
        const char* said;
    };
    const QList<Case> cases = {
        {"a table of a name no schema has, with bytes shown as '?'", "CREATE TABLE `qo x\xc3\xa9` (a INT)",
         "the table qo?x??"},
        {"a column of a name no schema has", "ALTER TABLE qoAPMSup ADD COLUMN `Kd\nMSup` INT NOT NULL DEFAULT 0",
         "the column qoapmsup.kd?msup"},
        {"MyISAM rolls nothing back", "ALTER TABLE qoAPMSup ENGINE=MyISAM", "the table qoapmsup of the engine myisam"},
        {"partitioned: a later step's record cannot be saved",
         "ALTER TABLE qoSYUpgrade PARTITION BY RANGE (Langkah) (PARTITION p0 VALUES LESS THAN (100))",
         "the partitioned table qosyupgrade"},
        {"a check constraint", "ALTER TABLE qoAPMSup ADD CONSTRAINT c_kota CHECK (Kota <> 'Jakarta')",
         "the check constraint qoapmsup.c_kota"},
        {"a foreign key of the file's own",
         "ALTER TABLE qoARMCust ADD CONSTRAINT fk_habis FOREIGN KEY (Kota) REFERENCES qoSYLock (NamaLock) ON DELETE CASCADE",
         "the foreign key of qoarmcust.kota to qosylock.namalock (on delete cascade, on update restrict)"},
        {"a key of repeats named as a unique one",
         "ALTER TABLE qoAPMSup DROP KEY UX_qoAPMSup_KdLive, ADD KEY UX_qoAPMSup_KdLive (KdLive)",
         "the key ux_qoapmsup_kdlive of qoapmsup, which the program has unique"},
        // Without a cache: a cluster's node refuses a sequence that keeps one.
        {"a sequence", "CREATE SEQUENCE qoapmsup_urut NOCACHE", "the sequence qoapmsup_urut"},
        {"a system-versioned table", "CREATE TABLE qoapmsup_versi (a INT) WITH SYSTEM VERSIONING",
         "the system-versioned table qoapmsup_versi"},
        {"a view", "CREATE VIEW qo_lihat AS SELECT 1", "the view qo_lihat"},
        {"a trigger", "CREATE TRIGGER qo_picu BEFORE INSERT ON qoAPMSup FOR EACH ROW SET NEW.Kota = 'x'",
         "the trigger qo_picu"},
        {"a procedure", "CREATE PROCEDURE qo_prosedur() SELECT 1", "the procedure qo_prosedur"},
        {"a function", "CREATE FUNCTION qo_fungsi() RETURNS INT RETURN 1", "the function qo_fungsi"},
        {"an event", "CREATE EVENT qo_acara ON SCHEDULE EVERY 1 DAY DO SELECT 1", "the event qo_acara"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList said = judged(copyOf(tables, QString::fromUtf8(c.sql)));
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.join(u'\n').toStdString();
    }
}

// Every real backup still restores: a database of each earlier build (made as that build made
// it, with rows) holds nothing to refuse before its upgrade; one of the first build, of the
// first in the server's collation and of the last, dumped as the program's Back Up does and
// loaded as a restore loads it, equals this build's tables once upgraded.
TEST_F(CopyShape, ABackupOfEveryEarlierBuildIsTaken)
{
    const QStringList builds = earlierBuilds();
    ASSERT_FALSE(builds.isEmpty());
    QStringList upgraded{builds.first(), builds.last()};
    for (const QString& b : builds)
        if (buildScripts(b).collation != buildScripts(builds.first()).collation) {
            upgraded << b;
            break;
        }
    QTemporaryDir dir;
    for (const QString& build : builds) {
        SCOPED_TRACE(build.toStdString());
        const QString db = earlierDatabase(build);
        EXPECT_EQ(judged(db).join(u'\n').toStdString(), "");
        if (!upgraded.contains(build)) continue;
        const QString file = dir.filePath(build + QStringLiteral(".sql"));
        ASSERT_TRUE(dumpDatabase(db, file, {}));
        const QString copy = database();
        ASSERT_TRUE(loadDump(file, copy));
        EXPECT_EQ(judged(copy).join(u'\n').toStdString(), "");
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("upgrade"), {copy}, &output), 0) << output.toStdString();
        QSqlDatabase a = admin();
        EXPECT_EQ(differences(a, copy).join(u'\n').toStdString(), "");
    }
}

// The crafted tables of a file of an earlier build: refused before its upgrade where the upgrade
// could not tell its steps, else after it; a column in another character set in a table of a
// build before the program's collation is converted by the collation step, its rows whole.
TEST_F(CopyShape, ACraftedTableOfAnEarlierBuildIsRefusedOrMadeTheProgramsByItsUpgrade)
{
    struct Case {
        const char* why;
        QString build;
        const char* sql;
        QStringList before, after;  // parts the judgement says
    };
    const QString first = earlierBuilds().value(0), last = earlierBuilds().value(earlierBuilds().size() - 1);
    const QList<Case> cases = {
        {"a supplier without a name: no step makes it", last, "ALTER TABLE qoAPMSup DROP COLUMN NmMSup",
         {}, {"the table qoapmsup lacks the column nmmsup"}},
        {"the unique key of live codes on other columns: a step keeps a key of its name", last,
         "ALTER TABLE qoAPMSup DROP KEY UX_qoAPMSup_KdLive, ADD UNIQUE KEY UX_qoAPMSup_KdLive (IdMSup, KdLive)",
         {}, {"the key ux_qoapmsup_kdlive of qoapmsup: unique on (idmsup, kdlive), where the program has unique on (kdlive)"}},
        {"the unique key on a code's first character", last,
         "ALTER TABLE qoAPMSup DROP KEY UX_qoAPMSup_KdLive, ADD UNIQUE KEY UX_qoAPMSup_KdLive (KdLive(1))",
         {}, {"the key ux_qoapmsup_kdlive of qoapmsup: unique on (kdlive(1)), where the program has unique on (kdlive)"}},
        {"the record of the steps without its key: not upgraded at all", last, "ALTER TABLE qoSYUpgrade DROP PRIMARY KEY",
         {"the table qosyupgrade lacks the key primary unique on (langkah)"}, {}},
        {"a name in another character set in a table of the program's collation: no step converts it", last,
         "ALTER TABLE qoAPMSup MODIFY NmMSup VARCHAR(255) CHARACTER SET latin1 NOT NULL DEFAULT ''",
         {}, {"the column qoapmsup.nmmsup: character set latin1, collation latin1_swedish_ci, where the program has "
              "character set utf8mb4, collation utf8mb4_uca1400_ai_ci"}},
        {"a name in another character set in a table of the first build: converted with the table", first,
         "ALTER TABLE qoAPMSup MODIFY NmMSup VARCHAR(255) CHARACTER SET latin1 NOT NULL DEFAULT ''", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString db = earlierDatabase(c.build);
        QSqlDatabase conn = openConnection(QStringLiteral("crafted_") + db, db);
        exec(QString::fromUtf8(c.sql), conn);
        const QString names = QStringLiteral("SELECT IdMSup, KdMSup, NmMSup FROM qoAPMSup ORDER BY IdMSup");
        // The names of the case that is taken: kept whole.
        const QStringList rows = c.after.isEmpty() && c.before.isEmpty() ? rowTexts(names, conn) : QStringList();
        EXPECT_EQ(judged(db), c.before);
        if (!c.before.isEmpty()) continue;
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("upgrade"), {db}, &output), 0) << output.toStdString();
        QSqlDatabase a = admin();
        const QStringList after = differences(a, db);
        for (const QString& part : c.after) EXPECT_TRUE(after.contains(part)) << after.join(u'\n').toStdString();
        if (c.after.isEmpty()) {
            EXPECT_EQ(after.join(u'\n').toStdString(), "");
            EXPECT_EQ(rowTexts(names, conn), rows);
        }
    }
}

// A database whose upgrade was stopped holds tables of two builds, and an upgraded one tables
// no build made fresh (a column's collation, a key's columns): taken before the upgrade after
// every step of the upgrade of the first build's database, and equal to this build's tables
// once it is upgraded whole.
TEST_F(CopyShape, ADatabaseStoppedAtEachStepOfItsUpgradeIsTaken)
{
    const QString db = earlierDatabase(earlierBuilds().value(0));
    const int steps = QDir(sourceDir() + QStringLiteral("/schema/upgrade")).entryList({QStringLiteral("*.sql")}).size();
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        QProcessEnvironment env;
        env.insert(QStringLiteral("OMBRIT_UPGRADE_STOP_AT"), QString::number(step));
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("upgrade"), {db}, &output, env), 3) << output.toStdString();
        EXPECT_EQ(judged(db).join(u'\n').toStdString(), "");
    }
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("upgrade"), {db}, &output), 0) << output.toStdString();
    EXPECT_EQ(judged(db).join(u'\n').toStdString(), "");
    QSqlDatabase a = admin();
    EXPECT_EQ(differences(a, db).join(u'\n').toStdString(), "");
}

// The shapes are made once per schema and server version, for every server of the user: a
// cache of these files and this server's version is read and no scratch database made; one of
// other files, or cut short, is made anew, in a scratch database of a name no company's can
// have, dropped after. The cache's folder is the user's alone.
TEST_F(CopyShape, TheShapesAreMadeOncePerSchemaAndServerVersion)
{
    QTemporaryDir dir;
    QStringList making, dropped;
    const TqoShapeCache cache{dir.filePath(QStringLiteral("table-shapes")),
                              [&](const QString& Db) { making << Db; }, [&](const QString& Db) { dropped << Db; }};
    QSqlDatabase a = admin();
    const auto scratchLeft = [&] {
        QStringList left;
        for (const QString& db : making)
            left << rowTexts(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(db));
        return left;
    };

    const TqoShapes made = shapesMade(a, schema(), cache);
    ASSERT_EQ(making.size(), 1);
    EXPECT_EQ(dropped, making);
    EXPECT_EQ(scratchLeft(), QStringList());
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(making.value(0)).hasMatch()) << making.value(0).toStdString();
    EXPECT_EQ(made.keys(), schema().Tables);
    EXPECT_EQ(made, program()) << "the user's cache holds what the schema makes";

    making.clear();
    dropped.clear();
    EXPECT_EQ(shapesMade(a, schema(), cache), made) << "read from the file";
    EXPECT_TRUE(making.isEmpty());

    struct Stale {
        const char* why;
        std::function<void(TqoDbSchema&, QByteArray&)> change;
    };
    for (const Stale& s : {Stale{"cut short", [](TqoDbSchema&, QByteArray& File) { File.chop(File.size() / 2); }},
                           Stale{"its last line lost", [](TqoDbSchema&, QByteArray& File) { File.chop(4); }},
                           Stale{"other schema files", [](TqoDbSchema& S, QByteArray&) { S.Hash += "x"; }}}) {
        SCOPED_TRACE(s.why);
        QFile f(cache.File);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        TqoDbSchema changed = schema();
        s.change(changed, text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        making.clear();
        dropped.clear();
        EXPECT_EQ(shapesMade(a, changed, cache), made);
        EXPECT_EQ(making.size(), 1);
        EXPECT_EQ(scratchLeft(), QStringList());
        making.clear();
        EXPECT_EQ(shapesMade(a, changed, cache), made);
        EXPECT_TRUE(making.isEmpty()) << "made anew, then read";
    }

    // In $XDG_CACHE_HOME/ombrit, a folder made for the user alone.
    const QByteArray was = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    const QString file = saying([] { return ShapeCacheFile(schema().Hash); });
    if (was.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", was);
    EXPECT_EQ(QFileInfo(file).absolutePath(), dir.filePath(QStringLiteral("cache/ombrit")));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions mode = QFileInfo(QFileInfo(file).absolutePath()).permissions();
    EXPECT_EQ(mode & others, QFile::Permissions());
    EXPECT_EQ(mode & QFile::ExeOwner, QFile::ExeOwner);
}

// Two restores making the shapes at once, in two processes: both go on, and the file either
// wrote is whole, read by the next one without making them again; no scratch database is left.
TEST_F(CopyShape, TwoCommandsMakingTheShapesAtOnceBothGoOn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("table-shapes"));
    auto children = StartTogether(QStringLiteral("make-shapes"), {{file}, {file}});
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(FinishedFaults(children, 10 * 60 * 1000).toStdString(), "");
    QStringList making;
    QSqlDatabase a = admin();
    EXPECT_EQ(shapesMade(a, schema(), TqoShapeCache{file, [&](const QString& Db) { making << Db; }, {}}), program());
    EXPECT_TRUE(making.isEmpty());
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'ombrit-shapes-%'")),
              QStringList());
}

// The scratch database's session is a clone of the administrator's, as in a restore: it opens
// where that one is, also on a cluster after the tests' next connection went to another node
// (it met a scratch database its node had not made yet).
TEST_F(CopyShape, ASessionClonedFromTheAdministratorsIsOnItsNode)
{
    QSqlDatabase a = admin();
    const QString node = scalarText(QStringLiteral("SELECT @@datadir"), a);
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        admin();
        const QString name = QStringLiteral("copy_shape_clone");
        {
            QSqlDatabase clone = QSqlDatabase::cloneDatabase(a, name);
            ASSERT_TRUE(clone.open()) << clone.lastError().text().toStdString();
            EXPECT_EQ(scalarText(QStringLiteral("SELECT @@datadir"), clone), node);
        }
        QSqlDatabase::removeDatabase(name);
    }
}
