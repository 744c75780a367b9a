/*
 * Sets up connected context objects for tests: settings in a temporary folder, a TqoGlobal built
 * on them, then the socket and the prompt handler given to its connection before Connect is
 * called. The fixture's handler accepts each prompt, and a failed connection becomes a test
 * failure; the workstation's handler declines, and its caller gets the result as a bool.
 */
#include "tests/support/GlobalFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/config/qoSetting.h"
#include "foundation/query/qoDBMySQL.h"
#include "shell/qoSYLoginForm.h"

namespace ombrit::test {

GlobalFixture::GlobalFixture(const QString& database, const QString& user,
                             const QString& password, const QString& Socket)
{
    const DbParams p = Socket.isEmpty() ? dbParams() : DbParams{Socket, QStringLiteral("localhost")};
    auto* setting = new TqoSetting(configDir.filePath(QStringLiteral("ombrit")), nullptr,
                                   configDir.path());
    setting->Database.HostName = p.host;
    setting->Database.Port = p.port;
    // The windows work with the program's own rights: a right it lacks fails the test.
    const ProgramAccount own = user.isEmpty() ? programAccount(database) : ProgramAccount{user, password};
    setting->Database.UserName = own.user;
    setting->Database.Password = own.password;
    setting->Database.DatabaseName = database;
    global_ = std::make_unique<TqoGlobal>(setting, nullptr);

    // Alt+U in the windows asks the log-in as the program's shell installs it.
    InstallActingUserSwitch(*global_);
    TqoDBMySQL* c = global_->Connection;
    c->SetUnixSocket(p.socket);
    c->SetPrompt([this](TqoDBSettingValues&) {
        // A server that never comes back would keep the reconnect loop asking forever.
        if (++prompts > 50) {
            // The count runs over the fixture's whole life, not per outage, so the 51st prompt
            // ends the test program.
            std::fprintf(stderr, "GlobalFixture: the connection cannot be reopened\n");
            std::exit(3);
        }
        return true;
    });
    TqoDatabaseSetting& d = setting->Database;
    // ADD_FAILURE does not leave the constructor: the test body still runs, on a global without
    // its connection.
    if (!c->Connect(d.DatabaseName, d.HostName, d.UserName, d.Password, d.Port, true))
        ADD_FAILURE() << "GlobalFixture: cannot connect to " << qPrintable(database);
}

// Members go in reverse order of declaration, so global_ is destroyed while prompts, which its
// handler counts in, and configDir still exist.
GlobalFixture::~GlobalFixture() = default;

bool Workstation::connect(int Node)
{
    const DbParams p = dbParams(Node);
    auto* s = new TqoSetting(dir.filePath(QStringLiteral("ombrit")), nullptr, dir.path());
    global = std::make_unique<TqoGlobal>(s, nullptr);
    TqoDBMySQL* c = global->Connection;
    c->SetUnixSocket(p.socket);
    c->SetPrompt([](TqoDBSettingValues&) { return false; });
    const ProgramAccount own = programAccount();
    QString db = databaseName(), host = p.host, user = own.user, pwd = own.password;
    int port = p.port;
    return c->Connect(db, host, user, pwd, port, true);
}

}  // namespace ombrit::test
