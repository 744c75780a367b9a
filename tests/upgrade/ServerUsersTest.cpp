// Commands and the program's run on one server folder, at once: the server one of them
// started is stopped by the last of them to end and by no other, and no second server is
// ever started beside it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kWaitMs = 10 * 60 * 1000;

QTemporaryDir* g_base = nullptr;

QString serverDir()
{
    return g_base->filePath(QStringLiteral("db"));
}

QString backupDir()
{
    return g_base->filePath(QStringLiteral("BackUp"));
}

// A program that uses the database until the test writes a line into this pipe.
QString programPipe()
{
    return g_base->filePath(QStringLiteral("program.fifo"));
}

// The mariadbd processes of the folder's data, whoever started them.
QList<qint64> serversOf(const QString& Folder)
{
    const QByteArray datadir = QByteArrayLiteral("--datadir=") + QDir(Folder).filePath(QStringLiteral("data")).toLocal8Bit();
    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (number && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(datadir)) pids << pid;
    }
    return pids;
}

// scripts/db COMMAND on the folder, started with both channels in one.
std::unique_ptr<QProcess> startDb(const QString& Command, const QStringList& Args)
{
    auto script = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A busy machine starts a server slowly.
    env.insert(QStringLiteral("OMBRIT_DB_START_WAIT"), QStringLiteral("600"));
    env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), backupDir());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    script->setProcessEnvironment(env);
    script->setProcessChannelMode(QProcess::MergedChannels);
    script->start(sourceDir() + QStringLiteral("/scripts/db"), QStringList{Command, serverDir()} + Args);
    return script;
}

// Waits for Script to end: its exit code, -1 when it did not end or was killed; Output gets
// all it wrote.
int finish(QProcess& Script, QString* Output)
{
    const bool ended = Script.waitForFinished(kWaitMs);
    *Output += QString::fromLocal8Bit(Script.readAll());
    return ended && Script.exitStatus() == QProcess::NormalExit ? Script.exitCode() : -1;
}

int runDb(const QString& Command, const QStringList& Args, QString* Output)
{
    Output->clear();
    const std::unique_ptr<QProcess> script = startDb(Command, Args);
    return finish(*script, Output);
}

// Waits until Script wrote a line that begins with Text; the line, empty when it ended or the
// time ran out first. Output gets what was read.
QString waitForLine(QProcess& Script, const QString& Text, QString* Output)
{
    for (;;) {
        while (Script.canReadLine()) {
            const QString line = QString::fromLocal8Bit(Script.readLine());
            *Output += line;
            if (line.startsWith(Text)) return line.trimmed();
        }
        if (!Script.waitForReadyRead(kWaitMs)) return {};
    }
}

// Lets the program reading the pipe go, once it reads it (Wait) or when it does already;
// false when none does.
bool endProgram(bool Wait)
{
    const int fd = ::open(QFile::encodeName(programPipe()).constData(), O_WRONLY | (Wait ? 0 : O_NONBLOCK));
    if (fd < 0) return false;
    const bool written = ::write(fd, "\n", 1) == 1;
    ::close(fd);
    return written;
}

// Until Pid is gone or only its exit status is left (a child of another parent: its end is
// seen only by asking).
bool waitUntilGone(qint64 Pid)
{
    for (int i = 0; i < kWaitMs / 10; ++i) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid));
        if (!stat.open(QIODevice::ReadOnly)) return true;
        const QByteArray line = stat.readAll();
        // pid (name) STATE ...: the name may hold spaces and parentheses.
        if (line.mid(line.lastIndexOf(')') + 2, 1) == "Z") return true;
        QThread::msleep(10);
    }
    return false;
}

// The file a backup wrote: the line that names it, among the others.
QString writtenFile(const QString& Output)
{
    for (const QString& line : Output.split(u'\n'))
        if (line.startsWith(backupDir() + u'/')) return line.trimmed();
    return {};
}

class ServerUsers : public ::testing::Test {
protected:
    // A server folder with the program's database and a backup of it, stopped.
    static void SetUpTestSuite()
    {
        g_base = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/db-XXXXXX"));
        ASSERT_TRUE(g_base->isValid());
        ASSERT_EQ(::mkfifo(QFile::encodeName(programPipe()).constData(), 0600), 0);
        QString output;
        ASSERT_EQ(runDb(QStringLiteral("start"), {}, &output), 0) << output.toStdString();
        ASSERT_EQ(runDb(QStringLiteral("create"), {QStringLiteral("ombrit")}, &output), 0) << output.toStdString();
        // A company's row: the program's bookkeeping alone is no data to restore.
        ASSERT_EQ(runDb(QStringLiteral("use"),
                        {QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("set -a; . \"$0/env\"; mariadb --no-defaults --socket=\"$OMBRIT_DB_SOCKET\" "
                                        "-e \"INSERT INTO ombrit.qoSYLogTrans (JenisTrans, IdTrans, Activity) "
                                        "VALUES ('RJL', 1, 'Create')\""),
                         serverDir()},
                        &output),
                  0)
            << output.toStdString();
        ASSERT_EQ(runDb(QStringLiteral("backup"), {QStringLiteral("ombrit")}, &output), 0) << output.toStdString();
        backupFile = writtenFile(output);
        ASSERT_EQ(runDb(QStringLiteral("stop"), {}, &output), 0) << output.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete g_base;
        g_base = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(g_base && g_base->isValid());
        ASSERT_TRUE(serversOf(serverDir()).isEmpty());
    }
    // What a failed case left: its program let go, its servers ended by their own pids.
    void TearDown() override
    {
        endProgram(false);
        QString output;
        runDb(QStringLiteral("stop"), {}, &output);
        for (const qint64 pid : serversOf(serverDir())) {
            ::kill(pid_t(pid), SIGKILL);
            waitUntilGone(pid);
        }
    }
    static QString backupFile;
};
QString ServerUsers::backupFile;

}  // namespace

// Two backups started together on a stopped server: one server for both, stopped when the
// second ends; nothing of it is left to keep the next start from its data.
TEST_F(ServerUsers, TwoBackupsAtOnceLeaveNoServerBehind)
{
    const std::unique_ptr<QProcess> first = startDb(QStringLiteral("backup"), {QStringLiteral("ombrit")});
    const std::unique_ptr<QProcess> second = startDb(QStringLiteral("backup"), {QStringLiteral("ombrit")});
    QString firstOutput, secondOutput;
    ASSERT_EQ(finish(*first, &firstOutput), 0) << firstOutput.toStdString();
    ASSERT_EQ(finish(*second, &secondOutput), 0) << secondOutput.toStdString();
    EXPECT_NE(writtenFile(firstOutput), writtenFile(secondOutput));
    for (const QString& file : {writtenFile(firstOutput), writtenFile(secondOutput)})
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    EXPECT_EQ(serversOf(serverDir()), QList<qint64>());
    QString output;
    ASSERT_EQ(runDb(QStringLiteral("start"), {}, &output), 0) << output.toStdString();
    EXPECT_EQ(serversOf(serverDir()).size(), 1);
    EXPECT_EQ(runDb(QStringLiteral("stop"), {}, &output), 0) << output.toStdString();
}

// A restore and a backup at once on a stopped server: both done on one server, which the
// later of the two stops.
TEST_F(ServerUsers, RestoreBesideABackup)
{
    const std::unique_ptr<QProcess> restore =
        startDb(QStringLiteral("restore"), {QStringLiteral("ombrit"), backupFile});
    const std::unique_ptr<QProcess> backup = startDb(QStringLiteral("backup"), {QStringLiteral("ombrit")});
    QString restoreOutput, backupOutput;
    ASSERT_EQ(finish(*restore, &restoreOutput), 0) << restoreOutput.toStdString();
    ASSERT_EQ(finish(*backup, &backupOutput), 0) << backupOutput.toStdString();
    EXPECT_TRUE(QFile::exists(writtenFile(backupOutput))) << backupOutput.toStdString();

    EXPECT_EQ(serversOf(serverDir()), QList<qint64>());
    QString output;
    EXPECT_NE(runDb(QStringLiteral("status"), {}, &output), 0);
}

// The program started (as scripts/run starts it) while a backup runs on the server the backup
// started: the backup's end leaves the server to the program, whose end stops it.
TEST_F(ServerUsers, ProgramStartedDuringABackupKeepsTheServerUntilItEnds)
{
    const std::unique_ptr<QProcess> backup = startDb(QStringLiteral("backup"), {QStringLiteral("ombrit")});
    QString backupOutput, programOutput, output;
    ASSERT_FALSE(waitForLine(*backup, QStringLiteral("db: starting the server in "), &backupOutput).isEmpty())
        << backupOutput.toStdString();
    const std::unique_ptr<QProcess> program = startDb(
        QStringLiteral("use"), {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo up; read -r line")});
    ASSERT_FALSE(waitForLine(*program, QStringLiteral("up"), &programOutput).isEmpty()) << programOutput.toStdString();
    ASSERT_EQ(finish(*backup, &backupOutput), 0) << backupOutput.toStdString();

    EXPECT_EQ(runDb(QStringLiteral("status"), {}, &output), 0) << "the program's server stopped under it";
    EXPECT_EQ(serversOf(serverDir()).size(), 1);
    program->write("\n");
    program->closeWriteChannel();
    ASSERT_EQ(finish(*program, &programOutput), 0) << programOutput.toStdString();
    EXPECT_TRUE(programOutput.contains(QStringLiteral("is stopped again"))) << programOutput.toStdString();
    EXPECT_EQ(serversOf(serverDir()), QList<qint64>());
}

// A user killed outright: while the program it ran lives on, a command's end does not stop the
// server under it; once the program too is gone, the next command's end does.
TEST_F(ServerUsers, AKilledUserNeitherStopsTheServerUnderItsProgramNorKeepsItForEver)
{
    QString programOutput, output;
    const std::unique_ptr<QProcess> user = startDb(
        QStringLiteral("use"),
        {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo \"up $$\"; read -r line < \"$0\""), programPipe()});
    const QString up = waitForLine(*user, QStringLiteral("up "), &programOutput);
    ASSERT_FALSE(up.isEmpty()) << programOutput.toStdString();
    const qint64 program = up.mid(3).toLongLong();
    ASSERT_GT(program, 0) << up.toStdString();
    ::kill(pid_t(user->processId()), SIGKILL);
    ASSERT_TRUE(user->waitForFinished(kWaitMs));

    ASSERT_EQ(runDb(QStringLiteral("backup"), {QStringLiteral("ombrit")}, &output), 0) << output.toStdString();
    EXPECT_EQ(runDb(QStringLiteral("status"), {}, &output), 0) << "the server stopped under the running program";

    ASSERT_TRUE(endProgram(true));
    ASSERT_TRUE(waitUntilGone(program));
    ASSERT_EQ(runDb(QStringLiteral("backup"), {QStringLiteral("ombrit")}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("is stopped again"))) << output.toStdString();
    EXPECT_EQ(serversOf(serverDir()), QList<qint64>());
}
