#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ombrit::test {

// A test binary can play a second workstation in a process of its own: a role registered
// under a name runs instead of the tests when the binary is started with --ombrit-child=NAME,
// on the database of the test that started it. Register with a namespace-scope
//     const bool registered = RegisterChildRole("name", [](const QStringList& Args) { ... });
// A role answers the process's exit code; it writes "ready" on its own line once it can
// start, then waits for a "go" line on its input (StartTogether sends it).
using TChildRole = std::function<int(const QStringList& Args)>;
bool RegisterChildRole(const QString& Name, TChildRole Role);

// In the test main: runs the role the command line names; false when it names none.
bool RunChildRole(int argc, char** argv, int& ExitCode);

// For a role: "ready", then blocks until the parent says "go" (false when the input closed).
bool ReadyThenWait();

// For a role: Word on a line of its own, then blocks until the parent answers with a line;
// the line, empty when the input closed.
QString SayThenWait(const char* Word);

// Starts this binary as the child Name with Args, one process per entry of ArgsEach, waits
// until every child is ready and then lets them all go at once. Empty when a child could
// not start or never got ready (the output of each is in its process). On a cluster the
// children connect first to one node after the other, so two of them are on two nodes.
std::vector<std::unique_ptr<QProcess>> StartTogether(const QString& Name,
                                                     const std::vector<QStringList>& ArgsEach);

// The child's next line of output, trimmed; empty when none came within Millis.
QString NextLine(QProcess& Child, int Millis = 10 * 60 * 1000);

// Waits for every child, Millis each; what went wrong (a child that did not end, crashed or
// ended with another code than 0, with the end of its error output), empty when nothing did.
QString FinishedFaults(std::vector<std::unique_ptr<QProcess>>& Children, int Millis);

// Children watched together, for a test that waits on one of them while the others run on:
// every wait reads the output of all (none is held up by a full pipe), and a child that ends
// with a fault, or ends without the line waited for, fails the wait at once with its error
// output instead of leaving the test waiting on another. Those still running at the end are
// killed.
class TChildren {
public:
    explicit TChildren(std::vector<std::unique_ptr<QProcess>> Children);
    ~TChildren();
    TChildren(const TChildren&) = delete;
    TChildren& operator=(const TChildren&) = delete;

    size_t size() const { return Children_.size(); }
    QProcess& operator[](size_t I) { return *Children_[I]; }

    // Waits, Millis at most, until child I wrote the line Text. Empty when it did, else what
    // went wrong.
    QString WaitForLine(size_t I, const QByteArray& Text, int Millis);
    // Waits, Millis in all, until every child ended. Empty when all ended with code 0, else
    // the first fault (a crash, another code, the time running out).
    QString Finish(int Millis);
    // Runs Program with Args to its end, Millis at most, while the children are watched as
    // above. Empty when it ended with code 0, else what went wrong.
    QString Run(const QString& Program, const QStringList& Args, int Millis);
    // What child I wrote on its output so far, all of it.
    QString Output(size_t I) const { return QString::fromLocal8Bit(Out_[I]); }

private:
    // Reads what came; false when Millis passed with nothing new. Other too wakes it.
    bool await(int Millis, QProcess* Other = nullptr);
    // The first child's fault, empty when none.
    QString anyFault() const;
    QString fault(size_t I) const;

    std::vector<std::unique_ptr<QProcess>> Children_;
    std::vector<QByteArray> Out_, Err_;
    // How far each child's output was searched for a line waited for.
    std::vector<qsizetype> Seen_;
};

}  // namespace ombrit::test
