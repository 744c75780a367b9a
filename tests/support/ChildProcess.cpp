#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

#include "tests/support/TestDatabase.h"

namespace ombrit::test {

namespace {

std::map<QString, TChildRole>& roles()
{
    static std::map<QString, TChildRole> r;
    return r;
}

const QString kFlag = QStringLiteral("--ombrit-child=");
// A slow machine gets a long time; a child that never answers still ends the wait.
constexpr int kWaitMs = 10 * 60 * 1000;

}  // namespace

bool RegisterChildRole(const QString& Name, TChildRole Role)
{
    roles()[Name] = std::move(Role);
    return true;
}

bool RunChildRole(int argc, char** argv, int& ExitCode)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty() || !args.first().startsWith(kFlag))
        return false;
    const auto role = roles().find(args.first().mid(kFlag.size()));
    ExitCode = role == roles().end() ? 2 : role->second(args.mid(1));
    return true;
}

bool ReadyThenWait()
{
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line)) && line == "go";
}

std::vector<std::unique_ptr<QProcess>> StartTogether(const QString& Name,
                                                     const std::vector<QStringList>& ArgsEach)
{
    std::vector<std::unique_ptr<QProcess>> children;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMBRIT_TEST_DATABASE"), databaseName());
    programAccount();  // the children connect with it
    // On a cluster each child's first connection goes to the node after the one before.
    int node = int(::getpid());
    for (const QStringList& args : ArgsEach) {
        auto p = std::make_unique<QProcess>();
        env.insert(QStringLiteral("OMBRIT_TEST_NODE"), QString::number(node++ % std::max(1, clusterNodes())));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), QStringList{kFlag + Name} + args);
        if (!p->waitForStarted(kWaitMs))
            return {};
        children.push_back(std::move(p));
    }
    for (auto& p : children) {
        while (!p->canReadLine())
            if (!p->waitForReadyRead(kWaitMs))
                return {};
        if (p->readLine().trimmed() != "ready")
            return {};
    }
    for (auto& p : children)
        p->write("go\n");
    for (auto& p : children)
        if (!p->waitForBytesWritten(kWaitMs))
            return {};
    return children;
}

QString NextLine(QProcess& Child, int Millis)
{
    while (!Child.canReadLine())
        if (!Child.waitForReadyRead(Millis))
            return QString();
    return QString::fromLocal8Bit(Child.readLine()).trimmed();
}

QString FinishedFaults(std::vector<std::unique_ptr<QProcess>>& Children, int Millis)
{
    QString faults;
    for (auto& child : Children) {
        if (!child->waitForFinished(Millis))
            faults += QStringLiteral("a child did not end\n");
        else if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
            faults += QStringLiteral("a child ended with %1: %2\n")
                          .arg(child->exitCode())
                          .arg(QString::fromLocal8Bit(child->readAllStandardError().right(2000)));
    }
    return faults;
}

}  // namespace ombrit::test
