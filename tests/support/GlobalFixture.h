#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoLease.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ombrit::test {

// A TqoGlobal connected to the test database (through the server's socket, or host and port)
// as the program's own account (programAccount) unless given another (on the server listening on
// Socket when given, a private server of the test's own),
// with scripted dialogs installed and Alt+U asking the shell's log-in, as in the program. Its configuration files live in a temporary folder.
// The "Database Setting" dialog is never shown: each time the connection would show it,
// `prompts` counts one and the dialog is accepted as filled in, so a reconnect comes back
// silently with the same values.
class GlobalFixture {
public:
    explicit GlobalFixture(const QString& database = databaseName(),
                           const QString& user = QString(), const QString& password = QString(),
                           const QString& Socket = QString());
    ~GlobalFixture();

    TqoGlobal& global() { return *global_; }
    TqoGlobal* operator->() { return global_.get(); }

    ScriptedDialogs dialogs;
    int prompts = 0;
    QTemporaryDir configDir;

private:
    std::unique_ptr<TqoGlobal> global_;
};

// A workstation of its own for tests of two workstations at once: settings, context object
// and connection, made on the thread that uses them, without dialogs of its own (an error
// goes to whatever dialog service is installed).
struct Workstation {
    QTemporaryDir dir;
    std::unique_ptr<TqoGlobal> global;

    // Connects to the test database (on a cluster to Node, counted from 0, when given);
    // false when that failed.
    bool connect(int Node = -1);
};

// A short term for the leases of one test (in seconds), the former one again after it: the
// tests of a holder that is gone wait for a term to run out.
struct ShortLeaseTerm {
    explicit ShortLeaseTerm(int Seconds) : saved(TqoLease::Term()) { TqoLease::SetTerm(Seconds); }
    ~ShortLeaseTerm() { TqoLease::SetTerm(saved); }
    ShortLeaseTerm(const ShortLeaseTerm&) = delete;
    ShortLeaseTerm& operator=(const ShortLeaseTerm&) = delete;
    const int saved;
};

}  // namespace ombrit::test
