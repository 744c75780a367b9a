/*
 * Runs copies of the current test binary as helper processes and waits on them without hanging. In
 * the child, a role is looked up by the name on the command line and talks to its parent in lines
 * over standard output and input. In the parent, StartTogether launches the children, collects a
 * "ready" from each and releases them. TChildren then takes them over and gathers their output in
 * buffers, one set per child, that its waits search; those waits return an empty string for
 * success and a description for a fault.
 */
#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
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
    // Created on first use, so roles registered by initialisers in other source files find the map
    // whatever order those run in.
    static std::map<QString, TChildRole> r;
    return r;
}

const QString kFlag = QStringLiteral("--ombrit-child=");
// A slow machine gets a long time; a child that never answers still ends the wait.
constexpr int kWaitMs = 10 * 60 * 1000;

}  // namespace

bool RegisterChildRole(const QString& Name, TChildRole Role)
{
    // A second registration under the same name replaces the first. The constant true lets the
    // call initialise a namespace-scope variable.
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
    // An unknown name gives exit code 2 and still answers true, so the caller does not take the
    // process for an ordinary test run. The role gets the arguments after the flag.
    ExitCode = role == roles().end() ? 2 : role->second(args.mid(1));
    return true;
}

QString SayThenWait(const char* Word)
{
    std::printf("%s\n", Word);
    // Output to a pipe is held back in a buffer; without the flush the parent would wait for a
    // word that never left this process, while this process waits for the parent.
    std::fflush(stdout);
    std::string line;
    return std::getline(std::cin, line) ? QString::fromStdString(line) : QString();
}

bool ReadyThenWait()
{
    return SayThenWait("ready") == QLatin1String("go");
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
        // Leaving early destroys the processes collected so far, and a QProcess kills its program
        // when it is destroyed.
        if (!p->waitForStarted(kWaitMs))
            return {};
        children.push_back(std::move(p));
    }
    for (auto& p : children) {
        // The buffer is checked before waiting, because waitForReadyRead reports only new data and
        // the line may have come already.
        while (!p->canReadLine())
            if (!p->waitForReadyRead(kWaitMs))
                return {};
        if (p->readLine().trimmed() != "ready")
            return {};
    }
    for (auto& p : children)
        p->write("go\n");
    // write() only queues the line; this wait pushes it into the pipe, as no event loop need be
    // running here.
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
        // A child that ended while the test waited on something else is not waited for again:
        // waitForFinished answers false for it.
        if (child->state() != QProcess::NotRunning && !child->waitForFinished(Millis))
            faults += QStringLiteral("a child did not end\n");
        else if (child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
            faults += QStringLiteral("a child ended with %1: %2\n")
                          .arg(child->exitCode())
                          .arg(QString::fromLocal8Bit(child->readAllStandardError().right(2000)));
    }
    return faults;
}

// The buffers are sized from the member and not from the parameter, which has been moved from by
// then. This relies on Children_ being declared first in the class.
TChildren::TChildren(std::vector<std::unique_ptr<QProcess>> Children)
    : Children_(std::move(Children)), Out_(Children_.size()), Err_(Children_.size()), Seen_(Children_.size(), 0)
{
}

TChildren::~TChildren()
{
    for (auto& c : Children_)
        if (c->state() != QProcess::NotRunning) {
            c->kill();
            // Waits for the killed process to be gone, so it does not run on into whatever follows
            // the test.
            c->waitForFinished(kWaitMs);
        }
}

bool TChildren::await(int Millis, QProcess* Other)
{
    const auto drain = [this] {
        bool any = false;
        for (size_t i = 0; i < Children_.size(); ++i) {
            const QByteArray out = Children_[i]->readAllStandardOutput();
            const QByteArray err = Children_[i]->readAllStandardError();
            Out_[i] += out;
            // Only the last 65536 bytes of error output are kept. Standard output is never cut,
            // because the positions in Seen_ count from its start.
            Err_[i] = (Err_[i] + err).right(64 * 1024);
            any = any || !out.isEmpty() || !err.isEmpty();
        }
        return any;
    };
    // Whatever has come already is reported at once; the signals for it may have fired before the
    // loop below was connected.
    if (drain())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (auto& c : Children_) {
        QObject::connect(c.get(), &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(c.get(), &QProcess::readyReadStandardError, &loop, &QEventLoop::quit);
        QObject::connect(c.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    }
    if (Other)
        QObject::connect(Other, &QProcess::finished, &loop, &QEventLoop::quit);
    timeout.start(std::max(0, Millis));
    loop.exec();
    // The timer is still active when a signal ended the loop, so a child that ended without a word
    // also counts as news. The single | is needed: with || the drain would be skipped just when
    // output had woken the loop.
    return timeout.isActive() | drain();
}

QString TChildren::fault(size_t I) const
{
    const QProcess& c = *Children_[I];
    // A running child and one that ended with code 0 both count as no fault, so callers that need
    // to tell them apart check the state themselves.
    if (c.state() != QProcess::NotRunning)
        return QString();
    if (c.exitStatus() == QProcess::NormalExit && c.exitCode() == 0)
        return QString();
    return QStringLiteral("child %1 %2 %3; its output:\n%4\nits error output:\n%5")
        .arg(I + 1)
        .arg(c.exitStatus() == QProcess::NormalExit ? QStringLiteral("ended with") : QStringLiteral("crashed, signal"))
        .arg(c.exitCode())
        .arg(QString::fromLocal8Bit(Out_[I].right(3000)), QString::fromLocal8Bit(Err_[I].right(3000)));
}

QString TChildren::anyFault() const
{
    for (size_t i = 0; i < Children_.size(); ++i) {
        const QString f = fault(i);
        if (!f.isEmpty())
            return f;
    }
    return QString();
}

QString TChildren::Run(const QString& Program, const QStringList& Args, int Millis)
{
    // One deadline spans all rounds, since await() returns at each sign of life from any child.
    // Starting the program has its own limit.
    const QDeadlineTimer deadline(Millis);
    QProcess p;
    p.start(Program, Args);
    const QString what = Program + u' ' + Args.join(u' ');
    if (!p.waitForStarted(kWaitMs))
        return what + QStringLiteral(" did not start");
    while (p.state() != QProcess::NotRunning) {
        // A child's fault ends the run early, and leaving the function kills the program along
        // with p.
        const QString f = anyFault();
        if (!f.isEmpty())
            return what + QStringLiteral(": meanwhile ") + f;
        if (deadline.hasExpired()) {
            p.kill();
            p.waitForFinished(kWaitMs);
            return what + QStringLiteral(" did not end within %1 s").arg(Millis / 1000);
        }
        // The answer is not needed, as the loop checks state and deadline again. Passing p lets
        // its end wake the wait.
        await(int(deadline.remainingTime()), &p);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return what + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

QString TChildren::WaitForLine(size_t I, const QByteArray& Text, int Millis)
{
    const QDeadlineTimer deadline(Millis);
    for (;;) {
        // Only whole lines count, each looked at once.
        for (qsizetype eol; (eol = Out_[I].indexOf('\n', Seen_[I])) >= 0;) {
            const bool found = Out_[I].mid(Seen_[I], eol - Seen_[I]).trimmed() == Text;
            Seen_[I] = eol + 1;
            if (found)
                return QString();
        }
        // Checked after the search, so a line that arrived still counts even if its child has
        // failed since.
        if (const QString f = anyFault(); !f.isEmpty())
            return f;
        // A child that ended with code 0 is no fault to anyFault(), so a clean end without the
        // line has to be caught here.
        if (Children_[I]->state() == QProcess::NotRunning)
            return QStringLiteral("child %1 ended without the line \"%2\"; its output:\n%3")
                .arg(I + 1)
                .arg(QString::fromLatin1(Text), Output(I).right(3000));
        if (deadline.hasExpired() || !await(int(deadline.remainingTime())))
            return QStringLiteral("no line \"%1\" from child %2 within %3 s; its output:\n%4\nits error output:\n%5")
                .arg(QString::fromLatin1(Text))
                .arg(I + 1)
                .arg(Millis / 1000)
                .arg(Output(I).right(3000), QString::fromLocal8Bit(Err_[I].right(3000)));
    }
}

QString TChildren::Finish(int Millis)
{
    const QDeadlineTimer deadline(Millis);
    for (;;) {
        if (const QString f = anyFault(); !f.isEmpty())
            return f;
        bool running = false;
        for (auto& c : Children_)
            running = running || c->state() != QProcess::NotRunning;
        // Faults were ruled out above, so when nothing is running every child has ended with code
        // 0.
        if (!running) {
            // What a child wrote just before it ended may not have been read yet.
            for (size_t i = 0; i < Children_.size(); ++i)
                Out_[i] += Children_[i]->readAllStandardOutput();
            return QString();
        }
        // When time runs out, every child still running is named with the end of its output. They
        // are not stopped here; the destructor does that.
        if (deadline.hasExpired() || !await(int(deadline.remainingTime()))) {
            QString late;
            for (size_t i = 0; i < Children_.size(); ++i)
                if (Children_[i]->state() != QProcess::NotRunning)
                    late += QStringLiteral("child %1 did not end within %2 s; its output ends:\n%3\n")
                                .arg(i + 1)
                                .arg(Millis / 1000)
                                .arg(Output(i).right(2000));
            return late;
        }
    }
}

}  // namespace ombrit::test
