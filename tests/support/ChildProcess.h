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

}  // namespace ombrit::test
