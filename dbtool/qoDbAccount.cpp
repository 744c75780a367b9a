#include "dbtool/qoDbAccount.h"

#include <QSqlDatabase>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

#include "dbtool/qoDbNames.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "dbtool/qoDbUpgrade.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

int AccountCommand(const TqoDbSetup& Setup, const QString& Db, const QString& User)
{
    CheckProgramDatabase(Db);
    CheckProgramAccountName(Setup, User);
    QSqlDatabase admin = AdminConnection(Setup);
    const QStringList hosts{QStringLiteral("localhost"), QStringLiteral("127.0.0.1")};
    // An account with a right on the whole server is an administrator's, whatever its name, on
    // any host: the accounts made here would take its logins from this machine (the server
    // picks the most specific host).
    const QString grantee = u'\'' + User + QStringLiteral("'@");
    if (DbValue(admin, QStringLiteral("SELECT COUNT(*) FROM information_schema.USER_PRIVILEGES WHERE "
                                      "LEFT(GRANTEE, CHAR_LENGTH(%1)) = %1 AND PRIVILEGE_TYPE <> 'USAGE'")
                           .arg(SqlStr(grantee))) != QLatin1String("0"))
        throw TqoDbStop{QStringLiteral("%1 is no account of the program: it has rights on the whole server, which "
                                       "scripts/db account leaves alone").arg(User),
                        2};
    std::string line;
    std::getline(std::cin, line);
    QString pw = QString::fromStdString(line);
    if (pw.isEmpty() && DbValue(admin, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = %1")
                                           .arg(SqlStr(User))) == QLatin1String("0"))
        throw TqoDbStop{QStringLiteral("account %1 is new and needs a password").arg(User), 2};
    for (const QString& host : hosts) {
        const QString who = SqlStr(User) + u'@' + SqlStr(host);
        if (!pw.isEmpty()) {
            DbExec(admin, QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(who, SqlStr(pw)));
            DbExec(admin, QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(who, SqlStr(pw)));
        }
        DbExec(admin, QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(who));
        DbExec(admin, QStringLiteral("GRANT %1 ON %2.* TO %3").arg(ProgramRights(), SqlGrantDb(Db), who));
    }
    pw.fill(u' ');
    return 0;
}
