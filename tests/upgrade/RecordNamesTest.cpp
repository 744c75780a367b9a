// A record of a stopped command is no name to trust: a line cut short, or a record edited to
// name a live database, an account of the program, a backup file or a file outside the
// server's tmp/, is named in words and left, whatever it says; only what the record's command
// made, carrying its mark, is cleaned. A kept copy whose record is lost or emptied is found by
// its mark; one whose drop the server's stop cut short is named with its whole backup. The
// server's folders get their modes without following a link, and the administrator's restore
// runs no test's hook.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <sys/stat.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/DbScript.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {

// A pid no process has: above the system's highest.
QString deadPid()
{
    QFile maxPid(QStringLiteral("/proc/sys/kernel/pid_max"));
    return maxPid.open(QIODevice::ReadOnly) ? QString::number(maxPid.readAll().trimmed().toLongLong() + 1) : QString();
}

// Path's file holds Text.
bool writeFile(const QString& Path, const QByteArray& Text)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Text) == Text.size();
}

// The restore started on S stopped by SIGKILL, its children too, once it said Line.
bool killedAt(PrivateServer& S, const QString& File, const QString& Line, QString* Output)
{
    const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), File}, S.env, S.server);
    if (lineOf(*restore, {Line}, Output) != 0) return false;
    const pid_t held = pid_t(restore->processId());
    ::kill(held, SIGSTOP);
    const QList<qint64> children = descendants(held);
    ::kill(held, SIGKILL);
    for (qint64 child : children) ::kill(pid_t(child), SIGKILL);
    restore->waitForFinished();
    return true;
}

// The records of S's stopped commands.
QStringList records(const PrivateServer& S)
{
    QStringList out;
    for (const QString& f : QDir(S.server + QStringLiteral("/records")).entryList({QStringLiteral("*.rec")}, QDir::Files))
        out << S.server + QStringLiteral("/records/") + f;
    return out;
}

// A kept copy of tiny, as a restore names it.
const QString keptOfTiny = QStringLiteral("tiny_lama_20260101000000");

// S started with the company tiny and, beside it, keptOfTiny carrying Mark, holding a table of
// the program's with one row (K1). Call under ASSERT_NO_FATAL_FAILURE.
void startWithKeptCopy(PrivateServer& S, const QString& Mark)
{
    ASSERT_EQ(S.db(QStringLiteral("start")), 0) << S.output.toStdString();
    ASSERT_EQ(S.db(QStringLiteral("create"), {QStringLiteral("tiny")}), 0) << S.output.toStdString();
    S.sql(QStringLiteral("CREATE DATABASE %1 COMMENT '%2'; CREATE TABLE %1.qoapmsup (KdMSup CHAR(8)); "
                         "INSERT INTO %1.qoapmsup VALUES ('K1')").arg(keptOfTiny, Mark));
}

}  // namespace

// Records of a stopped restore, each written as a command's record is but cut short, edited or
// emptied: status and the program's start (use) leave every live database, account and file
// as they were, and name the record. The same record with the copy's line whole is cleaned:
// the records are read.
TEST(RecordNames, ARecordNamingWhatItsCommandDidNotMakeIsLeftAlone)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString backup = s.startWithBackup(200);
    ASSERT_FALSE(backup.isEmpty()) << s.output.toStdString();
    ASSERT_EQ(s.db(QStringLiteral("create"), {QStringLiteral("tiny")}), 0) << s.output.toStdString();
    s.sql(QStringLiteral("INSERT INTO tiny.qoAPMSup (KdMSup) VALUES ('T1')"));
    // Companies named as a restore's copy and a kept copy of tiny, and the program's account.
    for (const QString& db : {QStringLiteral("tiny_pulih_tmp"), QStringLiteral("tiny_lama_20260101000000")})
        s.sql(QStringLiteral("CREATE DATABASE %1; CREATE TABLE %1.qoapmsup (KdMSup CHAR(8)); INSERT INTO %1.qoapmsup VALUES ('L1')")
                  .arg(db));
    s.sql(QStringLiteral("CREATE USER kasir@localhost IDENTIFIED BY 'Rahasia-123'; GRANT SELECT ON ombrit.* TO kasir@localhost"));
    const QString pid = deadPid();
    ASSERT_FALSE(pid.isEmpty());
    const QString stem = QStringLiteral("restore-%1-0123456789abcdef").arg(pid);
    const QString record = s.server + QStringLiteral("/records/") + stem + QStringLiteral(".rec");
    // A copy the record's restore made, carrying its mark.
    s.sql(QStringLiteral("CREATE DATABASE ombrit_pulih_tmp COMMENT '%1 in %2'").arg(stem, QSysInfo::machineHostName() + u':' + s.server));
    const QString hidden = s.folder + QStringLiteral("/.BackUpDB_tiny_abc123.part");
    ASSERT_TRUE(writeFile(hidden, "-- MariaDB dump\n"));
    const QString envFile = s.server + QStringLiteral("/env");

    // Everything live, as it is.
    const auto state = [&] {
        QStringList out;
        for (const QString& db : {QStringLiteral("ombrit"), QStringLiteral("tiny"), QStringLiteral("tiny_pulih_tmp"),
                                  QStringLiteral("tiny_lama_20260101000000"), QStringLiteral("ombrit_pulih_tmp")})
            out << db + u' ' + s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'").arg(db));
        out << s.sql(QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans")) << s.sql(QStringLiteral("SELECT * FROM tiny.qoAPMSup"));
        out << s.sql(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(User, '@', Host) ORDER BY 1) FROM mysql.global_priv "
                                    "WHERE User IN ('kasir', 'root')"));
        for (const QString& f : {backup, hidden, envFile}) out << f + u' ' + QString::number(QFileInfo(f).size());
        return out;
    };
    const QStringList was = state();
    ASSERT_TRUE(was.contains(QStringLiteral("ombrit_pulih_tmp 0"))) << was.join(u'\n').toStdString();

    const QByteArray head = "command\trestore\npid\t" + pid.toLatin1() + "\ndatabase\t";
    const auto name = [](const QString& Text) { return QUrl::toPercentEncoding(Text); };
    struct Case {
        const char* why;
        QByteArray text;
        QString words;
    };
    const QString leftAlone = QStringLiteral("db: the record %1 names %2 as %3: it is left alone");
    const Case cases[] = {
        {"a line cut where a scratch copy's name became a live database's", head + "ombrit\n+scratch\tombrit",
         QStringLiteral("db: the record %1 ends in a line cut short").arg(record)},
        {"the copy's own line cut short", head + "ombrit\n+stage\tombrit_pulih_tmp",
         QStringLiteral("db: the record %1 ends in a line cut short").arg(record)},
        {"edited to name a live database as the restore's copy", head + "tiny\n+stage\ttiny\n",
         leftAlone.arg(record, QStringLiteral("tiny"), QStringLiteral("a restore's copy"))},
        {"edited to name a live database as its scratch copy", head + "ombrit\n+scratch\tombrit\n",
         leftAlone.arg(record, QStringLiteral("ombrit"), QStringLiteral("the database a restore reads the program's schemas in"))},
        {"edited to name a live database as its kept copy", head + "tiny\n+kept\ttiny\n",
         leftAlone.arg(record, QStringLiteral("tiny"), QStringLiteral("what tiny held before a restore"))},
        {"a company named as the copy, without the restore's mark", head + "tiny\n+stage\ttiny_pulih_tmp\n",
         leftAlone.arg(record, QStringLiteral("tiny_pulih_tmp"), QStringLiteral("a restore's copy, which carries no mark of that command's"))},
        {"a company named as the kept copy, without the restore's mark", head + "tiny\n+kept\ttiny_lama_20260101000000\n",
         leftAlone.arg(record, QStringLiteral("tiny_lama_20260101000000"),
                       QStringLiteral("what tiny held before a restore, and it carries no mark of that restore's"))},
        {"an account of the program", head + "ombrit\n+account\tkasir\n",
         leftAlone.arg(record, QStringLiteral("kasir"), QStringLiteral("a restore's loader account"))},
        {"the server's administrator", head + "ombrit\n+account\troot\n",
         leftAlone.arg(record, QStringLiteral("root"), QStringLiteral("a restore's loader account"))},
        {"a backup file as a backup being written", head + "ombrit\n+part\t" + name(backup) + '\n',
         leftAlone.arg(record, backup, QStringLiteral("a backup being written"))},
        {"a backup file as a file of the restore", head + "ombrit\n+file\t" + name(backup) + '\n',
         leftAlone.arg(record, backup, QStringLiteral("a restore's file"))},
        {"a hidden backup of another database", head + "ombrit\n+part\t" + name(hidden) + '\n',
         leftAlone.arg(record, hidden, QStringLiteral("a backup being written"))},
        {"a file out of tmp/ by ..", head + "ombrit\n+file\t" + name(s.server + QStringLiteral("/tmp/../env")) + '\n',
         leftAlone.arg(record, s.server + QStringLiteral("/tmp/../env"), QStringLiteral("a restore's file"))},
        {"the header edited to a folder's name", head + "../tiny\n+stage\t..%2Ftiny_pulih_tmp\n",
         QStringLiteral("db: the record %1 does not say whole which command wrote it").arg(record)},
        {"a second database line", head + "ombrit\ndatabase\ttiny\n+stage\ttiny_pulih_tmp\n",
         QStringLiteral("db: the record %1 does not say whole which command wrote it").arg(record)},
        {"emptied", QByteArray(), QStringLiteral("db: the record %1 is empty").arg(record)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const QString& command : {QStringLiteral("status"), QStringLiteral("use")}) {
            SCOPED_TRACE(command.toStdString());
            ASSERT_TRUE(writeFile(record, c.text));
            EXPECT_EQ(s.db(command, command == QLatin1String("use") ? QStringList{QStringLiteral("true")} : QStringList{}), 0)
                << s.output.toStdString();
            EXPECT_TRUE(s.output.contains(c.words)) << s.output.toStdString();
            EXPECT_FALSE(s.output.contains(QStringLiteral("dropped"))) << s.output.toStdString();
            EXPECT_FALSE(s.output.contains(QStringLiteral("removed"))) << s.output.toStdString();
            EXPECT_EQ(state(), was);
        }
        // Nor is what it names as a kept copy one that drop-copy takes.
        if (c.text.contains("+kept\t")) {
            ASSERT_TRUE(writeFile(record, c.text));
            const QString named = QString::fromUtf8(c.text.mid(c.text.indexOf("+kept\t") + 6)).trimmed();
            EXPECT_EQ(s.db(QStringLiteral("drop-copy"), {named}), 2) << s.output.toStdString();
            EXPECT_EQ(state(), was);
        }
        QFile::remove(record);
    }

    // The copy's line whole: the copy carrying the restore's mark is dropped, nothing else.
    ASSERT_TRUE(writeFile(record, head + "ombrit\n+stage\tombrit_pulih_tmp\n"));
    ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(QStringLiteral("db: dropped ombrit_pulih_tmp, what a restore of ombrit that was stopped had loaded")))
        << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'ombrit_pulih_tmp'")),
              QStringLiteral("0"));
    EXPECT_EQ(records(s), QStringList{});
    EXPECT_EQ(state(), was) << "a database without tables counts none";
}

// A restore killed as it wrote out what the database held leaves its kept copy; with the
// record of it emptied, or removed, the copy is still found by its mark: status offers it, and
// keep-copy and drop-copy take it.
TEST(RecordNames, AKeptCopyWhoseRecordIsLostIsFoundByItsMark)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString backup = s.startWithBackup(200);
    ASSERT_FALSE(backup.isEmpty()) << s.output.toStdString();
    for (const QString command : {QStringLiteral("keep-copy"), QStringLiteral("drop-copy")}) {
        SCOPED_TRACE(command.toStdString());
        s.sql(QStringLiteral("INSERT INTO ombrit.qoAPMSup (KdMSup) VALUES ('%1')").arg(command.left(4)));
        QString output;
        ASSERT_TRUE(killedAt(s, backup, QStringLiteral("db: writing what ombrit held before"), &output)) << output.toStdString();
        const QString kept = s.sql(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE "
                                                  "'ombrit\\_lama\\_%'"));
        ASSERT_FALSE(kept.isEmpty());
        ASSERT_EQ(records(s).size(), 1);
        if (command == QLatin1String("keep-copy"))
            ASSERT_TRUE(writeFile(records(s).first(), QByteArray()));
        else
            ASSERT_TRUE(QFile::remove(records(s).first()));
        ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
        EXPECT_TRUE(s.output.contains(QStringLiteral("no record names %1, and its mark says a restore of ombrit kept it").arg(kept)))
            << s.output.toStdString();
        EXPECT_TRUE(s.output.contains(QStringLiteral(" %1 %2 %3\n").arg(command, s.server, kept))) << s.output.toStdString();
        ASSERT_EQ(s.db(command, {kept}), 0) << s.output.toStdString();
        EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(kept)),
                  QStringLiteral("0"));
        if (command == QLatin1String("keep-copy")) {
            EXPECT_TRUE(s.output.contains(QStringLiteral("what ombrit held before is kept as the backup ")))
                << s.output.toStdString();
            for (const QString& r : records(s)) QFile::remove(r);
        }
        EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM ombrit.qoSYLogTrans")), QStringLiteral("200"));
    }
}

// The server stopped while a restore dropped the copy of what the database held, after its
// whole backup was written: the next status names what is left as such, with that backup;
// keep-copy refuses it (what is left is no whole backup) and drop-copy drops it.
TEST(RecordNames, AKeptCopyLeftHalfDroppedIsNamedWithItsWholeBackup)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString backup = s.startWithBackup(200);
    ASSERT_FALSE(backup.isEmpty()) << s.output.toStdString();
    s.env.insert(QStringLiteral("OMBRIT_DB_LOCK_WAIT"), QStringLiteral("600"));
    const auto restore = startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), backup}, s.env, s.server);
    QString output;
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: writing what ombrit held before")}, &output), 0) << output.toStdString();
    const pid_t held = pid_t(restore->processId());
    ASSERT_EQ(::kill(held, SIGSTOP), 0);
    auto resume = qScopeGuard([&] { ::kill(held, SIGCONT); });
    const QString kept =
        s.sql(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'ombrit\\_lama\\_%'"));
    ASSERT_FALSE(kept.isEmpty());
    // A workstation's session in the copy holds its drop.
    QProcess session;
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                              QStringLiteral("--socket=") + s.setting(QStringLiteral("OMBRIT_DB_SOCKET")),
                                              QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("--unbuffered"), kept});
    ASSERT_TRUE(session.waitForStarted());
    session.write("BEGIN; SELECT CONCAT('held ', COUNT(*)) FROM qosylogtrans;\n");
    ASSERT_TRUE(NextLine(session).startsWith(QStringLiteral("held ")));
    resume.dismiss();
    ::kill(held, SIGCONT);
    ASSERT_EQ(lineOf(*restore, {QStringLiteral("db: dropping %1 waits").arg(kept)}, &output), 0) << output.toStdString();
    ASSERT_TRUE(s.kill());
    finished(*restore, &output);
    session.kill();
    session.waitForFinished();
    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
    // The server's own recovery of the stopped DROP decides what is left: the copy with its
    // mark, the copy without it (the drop had taken its options), or nothing. Each is right
    // as long as no company data goes and the backup of it is whole.
    const QString there =
        s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(kept));
    const QString comment =
        s.sql(QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(kept));
    const QString words = QStringLiteral("db: the database %1 is what is left of what ombrit held before a restore: the server stopped "
                                         "while it was dropped,\n  after the whole of it was written to the backup ").arg(kept);
    const qsizetype at = s.output.indexOf(words);
    if (there == QStringLiteral("0") || comment.isEmpty()) {
        EXPECT_LT(at, 0) << s.output.toStdString();
        if (there != QStringLiteral("0"))
            EXPECT_TRUE(s.output.contains(QStringLiteral("names %1 as ").arg(kept)) && s.output.contains(QStringLiteral("it is left alone")))
                << s.output.toStdString();
        QDir folder(s.folder);
        bool whole = false;
        for (const QString& f : folder.entryList({QStringLiteral("BackUpDB_ombrit_*.sql")}, QDir::Files)) {
            QFile file(folder.filePath(f));
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("-- Dump completed") && f != QFileInfo(backup).fileName())
                whole = true;
        }
        EXPECT_TRUE(whole) << "what ombrit held is in a whole backup";
        return;
    }
    ASSERT_GE(at, 0) << s.output.toStdString() << comment.toStdString();
    const QString whole = s.output.mid(at + words.size()).section(u';', 0, 0);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << whole.toStdString();
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("-- Dump completed")) << "a whole backup";
    EXPECT_TRUE(text.contains("INSERT INTO `qoSYLogTrans`") || text.contains("INSERT INTO `qosylogtrans`"));
    EXPECT_TRUE(s.output.contains(QStringLiteral(" drop-copy %1 %2\n").arg(s.server, kept))) << s.output.toStdString();
    EXPECT_EQ(s.db(QStringLiteral("keep-copy"), {kept}), 2) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains(whole)) << s.output.toStdString();
    ASSERT_EQ(s.db(QStringLiteral("drop-copy"), {kept}), 0) << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(kept)),
              QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(whole));
}

// A link where a folder of the server's should be (its tmp/, files/, data/, or the folder
// itself) is refused in words, and the folder it points to, shared by everyone, keeps its mode.
TEST(RecordNames, AFoldersModeIsNeverSetThroughALink)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString shared = base.filePath(QStringLiteral("bersama"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const auto mode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(shared).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    };
    // The folder itself also as a path that names the link's target through it.
    const struct {
        QString where, spelt;
    } cases[] = {{QStringLiteral("tmp"), QString()},  {QStringLiteral("files"), QString()}, {QStringLiteral("data"), QString()},
                 {QString(), QString()},             {QString(), QStringLiteral("/.")},   {QString(), QStringLiteral("/./")},
                 {QString(), QStringLiteral("/x/..")}};
    int n = 0;
    for (const auto& [where, spelt] : cases) {
        SCOPED_TRACE(where.toStdString() + spelt.toStdString());
        const QString server = base.filePath(QStringLiteral("db-%1-").arg(++n) + (where.isEmpty() ? QStringLiteral("self") : where));
        const QString link = where.isEmpty() ? server : server + u'/' + where;
        ASSERT_TRUE(where.isEmpty() || QDir().mkpath(server));
        ASSERT_TRUE(QFile::link(shared, link));
        QString output;
        EXPECT_EQ(runDb(QStringLiteral("start"), {}, &output, {}, server + spelt), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("db: %1 is a link, where a folder of the server's should be: it is refused")
                                        .arg(link)))
            << output.toStdString();
        EXPECT_EQ(mode(), 01777u);
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
        QString stopped;
        runDb(QStringLiteral("stop"), {}, &stopped, {}, server + spelt);
    }
}

// The hook between a restore's check and its load is the tests' build's alone: the
// administrator's program runs no command it names; the tests' build does.
TEST(RecordNames, TheAdministratorsRestoreRunsNoHook)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString backup = s.startWithBackup(200);
    ASSERT_FALSE(backup.isEmpty()) << s.output.toStdString();
    const QString marker = s.base.filePath(QStringLiteral("dijalankan"));
    s.env.insert(QStringLiteral("OMBRIT_DBTOOL_AFTER_CHECK"), QStringLiteral("touch '%1'").arg(marker));
    ASSERT_EQ(s.db(QStringLiteral("restore"), {QStringLiteral("ombrit"), backup}), 0) << s.output.toStdString();
    EXPECT_FALSE(QFile::exists(marker));
    s.env.insert(QStringLiteral("OMBRIT_BUILD_DIR"), QCoreApplication::applicationDirPath() + QStringLiteral("/hooked"));
    ASSERT_EQ(s.db(QStringLiteral("restore"), {QStringLiteral("ombrit"), backup}), 0) << s.output.toStdString();
    EXPECT_TRUE(QFile::exists(marker));
}

// A kept copy of tiny beside a company's database named as another kept copy of tiny, whose
// comment was copied from the kept copy's (a mark copied proves nothing): keep-copy and
// drop-copy refuse the company's database, and status offers it to neither, whether the kept
// copy's record names it whole, is emptied or lost.
TEST(RecordNames, ACopiedMarkTakesNoCompanysDatabase)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString pid = deadPid();
    ASSERT_FALSE(pid.isEmpty());
    const QString stem = QStringLiteral("restore-%1-0123456789abcdef").arg(pid);
    const QString mark = QStringLiteral("kept tiny by %1 in %2").arg(stem, QSysInfo::machineHostName() + u':' + s.server);
    ASSERT_NO_FATAL_FAILURE(startWithKeptCopy(s, mark));
    const QString& kept = keptOfTiny;
    const QString record = s.server + QStringLiteral("/records/") + stem + QStringLiteral(".rec");
    ASSERT_TRUE(QDir().mkpath(s.server + QStringLiteral("/records")));
    const QByteArray recordText = "command\trestore\npid\t" + pid.toLatin1() + "\ndatabase\ttiny\n+kept\t" + kept.toLatin1() + '\n';

    struct Case {
        const char* why;
        QString company;  // a company's database, holding a table of the program's with its rows
        QString comment;  // its comment
        QByteArray record;
    };
    const Case cases[] = {
        {"the kept copy's mark copied, its record naming the kept copy", QStringLiteral("tiny_lama_20260101000001"), mark,
         recordText},
        {"the kept copy's mark copied, its record emptied", QStringLiteral("tiny_lama_20260101000001"), mark, QByteArray()},
        {"the kept copy's mark copied, its record lost", QStringLiteral("tiny_lama_20260101000001"), mark, QByteArray("-")},
    };
    const auto state = [&](const QString& Company) {
        QStringList out;
        for (const QString& db : {kept, Company})
            out << db + u' ' + s.sql(QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE "
                                                    "CAST(SCHEMA_NAME AS BINARY) = '%1'").arg(db)) +
                       u' ' + s.sql(QStringLiteral("SELECT GROUP_CONCAT(KdMSup) FROM `%1`.qoapmsup").arg(db));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const QString& command : {QStringLiteral("status"), QStringLiteral("keep-copy"), QStringLiteral("drop-copy")}) {
            SCOPED_TRACE(command.toStdString());
            s.sql(QStringLiteral("CREATE DATABASE `%1` COMMENT '%2'; CREATE TABLE `%1`.qoapmsup (KdMSup CHAR(8)); "
                                 "INSERT INTO `%1`.qoapmsup VALUES ('C1'), ('C2')").arg(c.company, c.comment));
            if (c.record == "-")
                QFile::remove(record);
            else
                ASSERT_TRUE(writeFile(record, c.record));
            const QStringList was = state(c.company);
            ASSERT_TRUE(was.last().endsWith(QStringLiteral(" C1,C2"))) << was.join(u'\n').toStdString();
            const bool status = command == QLatin1String("status");
            EXPECT_EQ(s.db(command, status ? QStringList{} : QStringList{c.company}), status ? 0 : 2) << s.output.toStdString();
            EXPECT_FALSE(s.output.contains(QStringLiteral("no record names %1").arg(c.company))) << s.output.toStdString();
            EXPECT_FALSE(s.output.contains(QStringLiteral("%1 dropped").arg(c.company))) << s.output.toStdString();
            EXPECT_EQ(state(c.company), was);
            if (status && !c.comment.isEmpty())
                EXPECT_TRUE(s.output.contains(QStringLiteral("db: %1 carries the mark of a restore of tiny").arg(c.company)))
                    << s.output.toStdString();
            s.sql(QStringLiteral("DROP DATABASE `%1`").arg(c.company));
        }
    }
    // The kept copy itself, its record whole: dropped by drop-copy.
    ASSERT_TRUE(writeFile(record, recordText));
    ASSERT_EQ(s.db(QStringLiteral("drop-copy"), {kept}), 0) << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(kept)),
              QStringLiteral("0"));
}

// The nodes of a cluster may keep their servers under one path on every machine, each with its
// own records: a kept copy that another node's restore made (its mark names that computer) is
// no copy of this node's whose record was lost. Neither status nor drop-copy takes it.
TEST(RecordNames, AKeptCopyOfAnotherComputersRestoreIsNotThisServers)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    const QString pid = deadPid();
    ASSERT_FALSE(pid.isEmpty());
    const QString mark = QStringLiteral("kept tiny by restore-%1-0123456789abcdef in node-lain-%2:%3")
                             .arg(pid, QSysInfo::machineHostName(), s.server);
    ASSERT_NO_FATAL_FAILURE(startWithKeptCopy(s, mark));
    const QString& kept = keptOfTiny;
    ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
    EXPECT_FALSE(s.output.contains(QStringLiteral("%1 carries the mark").arg(kept))) << s.output.toStdString();
    EXPECT_FALSE(s.output.contains(QStringLiteral("drop-copy"))) << s.output.toStdString();
    EXPECT_EQ(s.db(QStringLiteral("drop-copy"), {kept}), 2) << s.output.toStdString();
    EXPECT_EQ(s.db(QStringLiteral("keep-copy"), {kept}), 2) << s.output.toStdString();
    EXPECT_EQ(s.sql(QStringLiteral("SELECT GROUP_CONCAT(KdMSup) FROM %1.qoapmsup").arg(kept)), QStringLiteral("K1"));
}

// A backup stopped before its end leaves its hidden file in the folder it was written to: the
// backup folder, or the folder the command was given. The next status removes it in either;
// one named by a path with `..` in it is left.
TEST(RecordNames, ABackupStoppedInTheFolderItWasGivenIsCleaned)
{
    PrivateServer s;
    ASSERT_TRUE(s.base.isValid());
    const auto stopAtEnd = qScopeGuard([&] { s.db(QStringLiteral("stop")); });
    ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
    const QString pid = deadPid();
    ASSERT_FALSE(pid.isEmpty());
    const QString record = s.server + QStringLiteral("/records/backup-%1-0123456789abcdef.rec").arg(pid);
    const QString given = s.base.filePath(QStringLiteral("Arsip"));
    ASSERT_TRUE(QDir().mkpath(given) && QDir().mkpath(s.folder) && QDir().mkpath(s.server + QStringLiteral("/records")));
    struct Case {
        const char* why;
        QString file, named;
        bool removed;
    };
    const QString hidden = QStringLiteral("/.BackUpDB_tiny_abc123.part");
    const Case cases[] = {
        {"in the backup folder", s.folder + hidden, s.folder + hidden, true},
        {"in the folder the command was given", given + hidden, given + hidden, true},
        {"named by a path with ..", given + hidden, given + QStringLiteral("/../Arsip") + hidden, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(writeFile(c.file, "-- MariaDB dump\n"));
        ASSERT_TRUE(writeFile(record, "command\tbackup\npid\t" + pid.toLatin1() + "\ndatabase\ttiny\n+part\t" +
                                          QUrl::toPercentEncoding(c.named) + '\n'));
        ASSERT_EQ(s.db(QStringLiteral("status")), 0) << s.output.toStdString();
        EXPECT_EQ(QFile::exists(c.file), !c.removed) << s.output.toStdString();
        EXPECT_EQ(s.output.contains(QStringLiteral("db: removed %1, a backup that was stopped before its end").arg(c.named)),
                  c.removed)
            << s.output.toStdString();
        EXPECT_EQ(QFile::exists(record), !c.removed) << s.output.toStdString();
        QFile::remove(record);
        QFile::remove(c.file);
    }
}
