// The private server's start on a port another program holds, and scripts/run's first start
// after the first user was chosen: both as an administrator types them.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/qoPassword.h"
#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// A loopback port another program holds: listening, or only bound, which a try to connect does
// not see and only the server's own bind meets.
struct HeldPort {
    explicit HeldPort(bool Listening)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0 || (Listening && ::listen(fd, 4) != 0))
            return;
        port = ntohs(a.sin_port);
    }
    ~HeldPort()
    {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
    quint16 port = 0;
};

QString portFile(const PrivateServer& S)
{
    QFile f(S.server + QStringLiteral("/port"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QStringLiteral("(none)");
}

// A port another program listens on is said before anything starts; one it only bound is met
// as the server binds it. Either way: one line, no server, and the folder keeps the port of its
// own last start (none when it never started), on which it starts again.
TEST(ServerStart, APortAnotherProgramHoldsStartsNothingInOneLineAndIsNotKept)
{
    for (const bool listening : {true, false}) {
        SCOPED_TRACE(listening ? "a program listens on the port" : "a program bound the port without listening");
        for (const bool startedBefore : {false, true}) {
            SCOPED_TRACE(startedBefore ? "a folder that started before" : "a new folder");
            PrivateServer s;
            ASSERT_TRUE(s.base.isValid());
            QString own = QStringLiteral("(none)");
            if (startedBefore) {
                ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
                own = portFile(s);
                ASSERT_EQ(s.db(QStringLiteral("stop")), 0) << s.output.toStdString();
            }
            const HeldPort held(listening);
            const quint16 port = held.port;
            ASSERT_NE(port, 0);

            EXPECT_EQ(s.db(QStringLiteral("start"), {QString::number(port)}), 1) << s.output.toStdString();
            EXPECT_EQ(s.output, QStringLiteral("db: port %1 is taken by another program: the server in %2 is not started "
                                               "(name another port, or none)\n")
                                    .arg(port)
                                    .arg(s.server));
            EXPECT_EQ(portFile(s), own);
            EXPECT_EQ(s.db(QStringLiteral("status")), 1) << "no server runs: " << s.output.toStdString();

            if (startedBefore) {
                ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
                EXPECT_EQ(portFile(s), own);
                EXPECT_EQ(s.db(QStringLiteral("stop")), 0) << s.output.toStdString();
            }
        }
    }
}

// scripts/run in a data folder of the test's own, with the test's build.
std::unique_ptr<QProcess> startRun(const QString& DataDir, const QStringList& Args, bool Display)
{
    auto run = std::make_unique<QProcess>();
    QProcessEnvironment env = dbEnvironment({});
    env.insert(QStringLiteral("OMBRIT_DATA_DIR"), DataDir);
    env.insert(QStringLiteral("OMBRIT_BUILD_DIR"), QCoreApplication::applicationDirPath());
    env.insert(QStringLiteral("OMBRIT_DB_START_WAIT"), QStringLiteral("600"));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "OMBRIT_CONFIG_DIR", "OMBRIT_BACKUP_DIR"})
        env.remove(QLatin1String(name));
    if (Display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run->setProcessEnvironment(env);
    run->setProcessChannelMode(QProcess::MergedChannels);
    run->start(sourceDir() + QStringLiteral("/scripts/run"), Args);
    return run;
}

// The program (or a configuration command) with Args, Input on its stdin: its exit code.
int program(const QStringList& Args, const QByteArray& Input, QString* Output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ombrit"), Args);
    p.write(Input);
    p.closeWriteChannel();
    return finished(p, Output);
}

// The first user chosen before the first start, in each of the two documented ways, is the one
// the program writes at that start; the program's account works with the connection scripts/run
// adds to the files written ahead, also once the server folder is made anew, and nothing of the
// server stays running after the program.
TEST(RunFirstStart, TheFirstUserChosenBeforeTheFirstStartIsTheOneWritten)
{
    const QByteArray secret = "Rahasia#Pertama2026";
    for (const bool byRun : {true, false}) {
        SCOPED_TRACE(byRun ? "scripts/run --set, --set-secret" : "ombrit --write-config, then --set, --set-secret");
        PrivateServer s;
        ASSERT_TRUE(s.base.isValid());
        const QString config = s.base.filePath(QStringLiteral("config"));
        QString output;
        if (byRun) {
            auto set = startRun(s.base.path(), {QStringLiteral("--set"), QStringLiteral("FirstUser_UserName=pemilik")}, false);
            set->closeWriteChannel();
            ASSERT_EQ(finished(*set, &output), 0) << output.toStdString();
            auto secretSet = startRun(s.base.path(), {QStringLiteral("--set-secret"), QStringLiteral("FirstUser_Password")}, false);
            secretSet->write(secret);
            secretSet->closeWriteChannel();
            output.clear();
            ASSERT_EQ(finished(*secretSet, &output), 0) << output.toStdString();
            EXPECT_FALSE(QFile::exists(s.server)) << "no server before the first start";
        } else {
            // The folder is made, its owner's alone.
            ASSERT_EQ(program({QStringLiteral("--write-config"), config}, {}, &output), 0) << output.toStdString();
            EXPECT_EQ(QFile::permissions(config) & 0x0FFF,
                      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
            ASSERT_EQ(program({QStringLiteral("--config-dir"), config, QStringLiteral("--set"),
                               QStringLiteral("FirstUser_UserName=pemilik")},
                              {}, &output),
                      0)
                << output.toStdString();
            ASSERT_EQ(program({QStringLiteral("--config-dir"), config, QStringLiteral("--set-secret"),
                               QStringLiteral("FirstUser_Password")},
                              secret, &output),
                      0)
                << output.toStdString();
        }

        // The first start: the program connects, writes the first user and waits at its log-in.
        // Then a start on a server folder made anew, whose account is new again.
        for (const bool anew : {false, true}) {
            SCOPED_TRACE(anew ? "a server folder made anew" : "the first start");
            if (anew) ASSERT_TRUE(QDir(s.server).removeRecursively());
            auto run = startRun(s.base.path(), {}, true);
            run->closeWriteChannel();
            QString written;
            const QDeadlineTimer bound(10 * 60 * 1000);
            while (written.isEmpty() && run->state() != QProcess::NotRunning && !bound.hasExpired()) {
                run->waitForReadyRead(200);
                if (QFile::exists(s.server + QStringLiteral("/env")))
                    written = s.sql(QStringLiteral("SELECT CONCAT(KdMUser, ' ', Pwd) FROM ombrit.qoSYMUser"));
            }
            output = QString::fromLocal8Bit(run->readAll());
            ASSERT_FALSE(written.isEmpty()) << "no first user written: " << output.toStdString();
            const QStringList user = written.split(u' ');
            ASSERT_EQ(user.size(), 2) << written.toStdString();
            EXPECT_EQ(user[0], QStringLiteral("pemilik"));
            EXPECT_TRUE(PasswordMatches(QString::fromUtf8(secret), user[1]));

            // Quit: the program ends, and with it the server scripts/run started.
            for (const qint64 pid : descendants(run->processId())) {
                QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "ombrit") ::kill(pid_t(pid), SIGTERM);
            }
            finished(*run, &output);
            EXPECT_EQ(s.db(QStringLiteral("status")), 1) << output.toStdString();
        }
    }
}

}  // namespace
