#include "dbtool/qoDbAccount.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <iostream>
#include <string>

#include "dbtool/qoDbNames.h"
#include "dbtool/qoDbRecords.h"
#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "dbtool/qoDbUpgrade.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoSQLName.h"

namespace {

// An account or a role (Host empty) whose rights an account has.
struct TGrantee {
    QString User, Host;
    QString Said() const { return Host.isEmpty() ? QStringLiteral("the role ") + User : User + u'@' + Host; }
    QString Where() const
    {
        return QStringLiteral("CAST(User AS BINARY) = CAST(%1 AS BINARY) AND Host = %2").arg(SqlStr(User), SqlStr(Host));
    }
};

// User at every host it has, then every role granted to them, default or not, and to those
// roles in turn, and PUBLIC, which every account has.
QList<TGrantee> rightsHolders(QSqlDatabase& Admin, const QString& User)
{
    QList<TGrantee> all;
    QSqlQuery q = DbExec(Admin, QStringLiteral("SELECT User, Host FROM mysql.global_priv WHERE CAST(User AS BINARY) = "
                                               "CAST(%1 AS BINARY) ORDER BY Host").arg(SqlStr(User)));
    while (q.next()) all << TGrantee{q.value(0).toString(), q.value(1).toString()};
    all << TGrantee{QStringLiteral("PUBLIC"), QString()};
    for (qsizetype i = 0; i < all.size(); ++i) {
        for (const QString& role : DbColumn(Admin, QStringLiteral("SELECT Role FROM mysql.roles_mapping WHERE %1 ORDER BY 1")
                                                       .arg(all[i].Where()))) {
            bool known = false;
            for (const TGrantee& g : all) known = known || (g.Host.isEmpty() && g.User == role);
            if (!known) all << TGrantee{role, QString()};
        }
    }
    return all;
}

// Why User is no account of the program (empty: it is one): a right on the whole server or on
// the server's own databases, of its own or by a role, a proxy, or a log-in by other than a
// password (that account command sets).
QString notProgram(QSqlDatabase& Admin, const QString& User)
{
    for (const TGrantee& g : rightsHolders(Admin, User)) {
        const QString by = g.User == User && !g.Host.isEmpty() ? QString() : QStringLiteral(" (through %1)").arg(g.Said());
        if (DbValue(Admin, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE %1 AND "
                                          "IFNULL(JSON_VALUE(Priv, '$.access'), 0) <> 0").arg(g.Where())) != QLatin1String("0"))
            return QStringLiteral("it has rights on the whole server") + by;
        const QString ownDb = DbValue(Admin, QStringLiteral(
            "SELECT n FROM (SELECT 'mysql' n UNION ALL SELECT 'sys' UNION ALL SELECT 'information_schema' "
            "UNION ALL SELECT 'performance_schema') s WHERE EXISTS (SELECT 1 FROM mysql.db WHERE %1 AND n LIKE LOWER(Db) "
            "ESCAPE '\\') OR EXISTS (SELECT 1 FROM mysql.tables_priv WHERE %1 AND LOWER(Db) = n) OR EXISTS (SELECT 1 FROM "
            "mysql.columns_priv WHERE %1 AND LOWER(Db) = n) OR EXISTS (SELECT 1 FROM mysql.procs_priv WHERE %1 AND "
            "LOWER(Db) = n) ORDER BY 1 LIMIT 1").arg(g.Where()));
        if (!ownDb.isEmpty()) return QStringLiteral("it has rights on %1, the server's own database").arg(ownDb) + by;
        if (g.Host.isEmpty()) continue;
        if (DbValue(Admin, QStringLiteral("SELECT COUNT(*) FROM mysql.proxies_priv WHERE %1").arg(g.Where())) !=
            QLatin1String("0"))
            return QStringLiteral("%1 may log in as another account (a proxy)").arg(VisibleText(g.Said()));
        const QString plugin = DbValue(Admin, QStringLiteral("SELECT IF(JSON_EXISTS(Priv, '$.auth_or'), 'several', "
                                                             "IFNULL(JSON_VALUE(Priv, '$.plugin'), 'mysql_native_password')) "
                                                             "FROM mysql.global_priv WHERE %1").arg(g.Where()));
        if (plugin != QLatin1String("mysql_native_password") && plugin != QLatin1String("ed25519"))
            return QStringLiteral("%1 logs in by %2, not by the password scripts/db account sets")
                .arg(VisibleText(g.Said()), plugin == QLatin1String("several") ? QStringLiteral("several ways")
                                                                              : VisibleText(plugin));
    }
    return {};
}

// A grant of User by a pattern that names Db and other databases too: changed, it would take
// or give rights on those.
QString sharedGrant(QSqlDatabase& Admin, const QString& User, const QString& Db)
{
    const QString db = ServerName(Admin, Db);
    return DbValue(Admin, QStringLiteral("SELECT CONCAT(User, '@', Host, ' on ', Db) FROM mysql.db WHERE "
                                         "CAST(User AS BINARY) = CAST(%1 AS BINARY) AND LOWER(%2) LIKE LOWER(Db) "
                                         "ESCAPE '\\' AND Db NOT IN (%2, %3) ORDER BY 1 LIMIT 1")
                              .arg(SqlStr(User), SqlStr(db), SqlStr(GrantDbPattern(db))));
}

// An account as it was before the command: how it logs in and its grants, to be put back.
struct TBefore {
    QString Who;
    bool Existed = false;
    QString Create;
    QStringList Grants;
};

TBefore readBefore(QSqlDatabase& Admin, const QString& Who)
{
    TBefore b;
    b.Who = Who;
    b.Existed = QSqlQuery(Admin).exec(QStringLiteral("SHOW CREATE USER %1").arg(Who));
    if (!b.Existed) return b;
    b.Create = DbValue(Admin, QStringLiteral("SHOW CREATE USER %1").arg(Who));
    b.Grants = DbColumn(Admin, QStringLiteral("SHOW GRANTS FOR %1").arg(Who));
    return b;
}

// Back as it was: made new, dropped; else its log-in and grants set again, the rights on the
// database the command gave taken first.
void putBack(QSqlDatabase& Admin, const TBefore& Before, const QString& User, const QString& Host, const QString& Db)
{
    if (!Before.Existed) {
        DbExec(Admin, QStringLiteral("DROP USER IF EXISTS %1").arg(Before.Who));
        return;
    }
    DbExec(Admin, QStringLiteral("ALTER USER") + Before.Create.mid(QStringLiteral("CREATE USER").size()));
    QStringList undo = ProgramRightsStatements(Admin, Db, TqoDbAccount{User, Host});
    undo.removeLast();
    for (const QString& s : undo) DbExec(Admin, s);
    for (const QString& g : Before.Grants) DbExec(Admin, g);
}

}  // namespace

int AccountCommand(const TqoDbSetup& Setup, const QString& Db, const QString& User)
{
    CheckProgramDatabase(Db);
    CheckProgramAccountName(Setup, User);
    QSqlDatabase admin = AdminConnection(Setup);
    RefuseCopy(Setup, admin, Db);
    // Judged at every host it has before anything changes: the accounts made here would take
    // the logins of one at another host from this machine (the server picks the most specific).
    const QString why = notProgram(admin, User);
    if (!why.isEmpty())
        throw TqoDbStop{QStringLiteral("%1 is no account of the program: %2, which scripts/db account leaves alone; "
                                       "nothing was changed").arg(User, why),
                        2};
    // Its rights on other databases stay; a grant that names them and this one alike is not split.
    const QString shared = sharedGrant(admin, User, Db);
    if (!shared.isEmpty())
        throw TqoDbStop{QStringLiteral("%1 has rights by a pattern that names other databases too (%2): scripts/db account "
                                       "changes no grant of another database; nothing was changed\n"
                                       "  (grant it each database by its name and run the command again)")
                            .arg(User, VisibleText(shared)),
                        2};
    std::string line;
    std::getline(std::cin, line);
    QString pw = QString::fromStdString(line);
    if (pw.isEmpty() && DbValue(admin, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = %1")
                                           .arg(SqlStr(User))) == QLatin1String("0"))
        throw TqoDbStop{QStringLiteral("account %1 is new and needs a password").arg(User), 2};
    const QStringList hosts{QStringLiteral("localhost"), QStringLiteral("127.0.0.1")};
    QList<TBefore> before;
    for (const QString& host : hosts) before << readBefore(admin, SqlStr(User) + u'@' + SqlStr(host));
    for (const TBefore& b : before)
        if (!b.Existed && pw.isEmpty())
            throw TqoDbStop{QStringLiteral("account %1 is new at %2 and needs a password; nothing was changed")
                                .arg(User, VisibleText(b.Who)),
                            2};
    qsizetype at = 0;
    try {
        for (; at < hosts.size(); ++at) {
            const QString& who = before[at].Who;
            if (!before[at].Existed) DbExec(admin, QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(who, SqlStr(pw)));
            // Its rights on this database alone are set; those on others stay.
            for (const QString& s : ProgramRightsStatements(admin, Db, TqoDbAccount{User, hosts[at]})) DbExec(admin, s);
            if (!pw.isEmpty()) DbExec(admin, QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(who, SqlStr(pw)));
        }
    } catch (const TqoDbStop& stop) {
        pw.fill(u' ');
        QString left;
        for (qsizetype i = 0; i <= at && i < hosts.size(); ++i) {
            try {
                putBack(admin, before[i], User, hosts[i], Db);
            } catch (const TqoDbStop& e) {
                left += QStringLiteral("\n  %1@%2 could not be put back as it was: %3").arg(User, hosts[i], e.Words);
            }
        }
        throw TqoDbStop{QStringLiteral("the account %1 could not be set: %2; %3%4")
                            .arg(User, stop.Words, left.isEmpty() ? QStringLiteral("it is as it was") : QString(), left)};
    }
    pw.fill(u' ');
    return 0;
}
