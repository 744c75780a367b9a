#include "dbtool/qoDbAccount.h"

#include <QSqlDatabase>
#include <QSqlError>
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

// An account as it was before the command: how it logs in and its grants, to be put back (in
// the server's order: a default role after the grant of its role).
struct TBefore {
    QString Who;
    bool Existed = false;
    QString Create;
    QStringList Grants;
};

// Whether A and B hold the same: the server lists the grants of an account in an order of its
// own, which a grant taken and given again changes.
bool sameAccount(const TBefore& A, const TBefore& B)
{
    QStringList a = A.Grants, b = B.Grants;
    a.sort();
    b.sort();
    return A.Existed == B.Existed && A.Create == B.Create && a == b;
}

// Read by statements that fail when the server cannot answer: an account that could not be read
// is never taken for one that is not there.
TBefore readBefore(QSqlDatabase& Admin, const QString& User, const QString& Host)
{
    TBefore b;
    b.Who = SqlStr(User) + u'@' + SqlStr(Host);
    b.Existed = DbValue(Admin, QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE CAST(User AS BINARY) = "
                                              "CAST(%1 AS BINARY) AND Host = %2").arg(SqlStr(User), SqlStr(Host))) !=
                QLatin1String("0");
    if (!b.Existed) return b;
    b.Create = DbValue(Admin, QStringLiteral("SHOW CREATE USER %1").arg(b.Who));
    b.Grants = DbColumn(Admin, QStringLiteral("SHOW GRANTS FOR %1").arg(b.Who));
    return b;
}

// The grants of an account but its line on the whole server, which holds no right of an account
// of the program (those are refused) and names its login: granted again with it, a password
// hash is refused by the server's password validation.
QStringList rightsLines(const TBefore& Account)
{
    QStringList out;
    for (const QString& g : Account.Grants)
        if (!g.startsWith(QLatin1String("GRANT USAGE ON *.* TO "))) out << g;
    return out;
}

// What an account holds, said: each grant without the account's name, a role's as the role.
QString rightsSaid(const TBefore& Account)
{
    static const QString defaultRole = QStringLiteral("SET DEFAULT ROLE ");
    QStringList out;
    for (QString g : rightsLines(Account)) {
        if (g.startsWith(defaultRole)) {
            g = g.mid(defaultRole.size());
            out << QStringLiteral("the default role ") + VisibleText(g.left(g.lastIndexOf(QStringLiteral(" FOR "))));
            continue;
        }
        g.remove(0, QStringLiteral("GRANT ").size());
        g = g.left(g.lastIndexOf(QStringLiteral(" TO ")));
        out << (g.contains(QStringLiteral(" ON ")) ? QString() : QStringLiteral("the role ")) + VisibleText(g);
    }
    return out.isEmpty() ? QStringLiteral("no rights") : out.join(QStringLiteral("; "));
}

// With a password-validation plugin active and strict_password_validation on, the server refuses
// to set a login by its hash: a password changed could not be put back as it was.
bool loginsPutBackRefused(QSqlDatabase& Admin)
{
    return DbValue(Admin, QStringLiteral("SELECT @@strict_password_validation AND EXISTS (SELECT 1 FROM "
                                         "information_schema.PLUGINS WHERE PLUGIN_TYPE = 'PASSWORD VALIDATION' AND "
                                         "PLUGIN_STATUS = 'ACTIVE')")) == QLatin1String("1");
}

// The accounts User has at hosts no client comes from (a host with blanks is no computer's name
// or address), made only to have the server judge a password.
const QString kCheckHost = QStringLiteral("scripts db account check ");

// The password validation's reasons for refusing the session's last statement, "; " before each.
QString validationWords(QSqlDatabase& Admin)
{
    QString words;
    QSqlQuery w(Admin);
    if (w.exec(QStringLiteral("SHOW WARNINGS")))
        while (w.next())
            if (w.value(0).toString() == QLatin1String("Warning") && w.value(1).toInt() == 1819)
                words += QStringLiteral("; ") + w.value(2).toString();
    return VisibleText(words);
}

// Whether the server's password validation takes Password for User, asked of an account of
// User's name at a host nobody logs in from, which has no rights and is dropped at once (and
// by the next account command of User, were this one stopped meanwhile): the account itself is not
// touched. The server's words when it refuses; empty when it takes it.
QString passwordRefused(QSqlDatabase& Admin, const QString& User, const QString& Password)
{
    const QString who = SqlStr(User) + u'@' + SqlStr(kCheckHost + RandomWord(8));
    QSqlQuery q(Admin);
    if (q.exec(QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(who, SqlStr(Password)))) {
        DbExec(Admin, QStringLiteral("DROP USER IF EXISTS %1").arg(who));
        return {};
    }
    const QString why = validationWords(Admin);
    if (q.lastError().nativeErrorCode() != QLatin1String("1819") && why.isEmpty())
        throw TqoDbStop{QStringLiteral("the new password of %1 could not be judged by the server: %2; nothing was changed")
                            .arg(User, VisibleText(q.lastError().databaseText()))};
    return VisibleText(q.lastError().databaseText()) + why;
}

// A login set by Statement; refused, the validation's reasons are said with the server's words.
void setLogin(QSqlDatabase& Admin, const QString& Statement)
{
    try {
        DbExec(Admin, Statement);
    } catch (TqoDbStop& e) {
        e.Words += validationWords(Admin);
        throw;
    }
}

void dropChecks(QSqlDatabase& Admin, const QString& User)
{
    for (const QString& host : DbColumn(Admin, QStringLiteral("SELECT Host FROM mysql.global_priv WHERE CAST(User AS BINARY) = "
                                                               "CAST(%1 AS BINARY) AND Host LIKE %2")
                                                    .arg(SqlStr(User), SqlStr(kCheckHost + u'%'))))
        DbExec(Admin, QStringLiteral("DROP USER IF EXISTS %1@%2").arg(SqlStr(User), SqlStr(host)));
}

// What the command did to one host's account, to be undone in the reverse order.
struct TDone {
    bool Created = false, Rights = false, Login = false;
};

// Back as it was, as far as the server takes it: made new, dropped; else its rights on the
// database set again as they were (those the command gave taken first) and its login put back.
// What could not be put back, in words; empty when all was.
QString putBack(QSqlDatabase& Admin, const TBefore& Before, const TDone& Done, const QString& User, const QString& Host,
                const QString& Db)
{
    QStringList failed;
    const auto attempt = [&](const QString& Statement) {
        try {
            DbExec(Admin, Statement);
        } catch (const TqoDbStop& e) {
            failed << e.Words;
        }
    };
    if (Done.Created) {
        attempt(QStringLiteral("DROP USER IF EXISTS %1").arg(Before.Who));
        return failed.join(QStringLiteral("; "));
    }
    if (Done.Login) attempt(QStringLiteral("ALTER USER") + Before.Create.mid(QStringLiteral("CREATE USER").size()));
    if (Done.Rights) {
        try {
            QStringList undo = ProgramRightsStatements(Admin, Db, TqoDbAccount{User, Host});
            undo.removeLast();
            for (const QString& s : undo) attempt(s);
        } catch (const TqoDbStop& e) {
            failed << e.Words;
        }
        for (const QString& g : rightsLines(Before)) attempt(g);
    }
    return failed.join(QStringLiteral("; "));
}

// What the account at one host holds after a put-back, compared with what it held before.
struct THeld {
    enum { AsItWas, Changed, Unread } State = AsItWas;
    QString Said;
};

THeld heldAfter(QSqlDatabase& Admin, const TBefore& Before, const QString& User, const QString& Host,
                const QString& Failed)
{
    TBefore now;
    try {
        now = readBefore(Admin, User, Host);
    } catch (const TqoDbStop& e) {
        return {THeld::Unread, QStringLiteral("%1: what it holds could not be read (%2)").arg(VisibleText(Before.Who), e.Words)};
    }
    const QString why = Failed.isEmpty() ? QString() : QStringLiteral(" (not put back: %1)").arg(VisibleText(Failed));
    if (sameAccount(now, Before)) return {THeld::AsItWas, QStringLiteral("%1 is as it was").arg(VisibleText(Before.Who))};
    if (!now.Existed) return {THeld::Changed, QStringLiteral("%1 is gone%2").arg(VisibleText(Before.Who), why)};
    const QString login = !Before.Existed           ? QStringLiteral("is new, with the new password")
                          : now.Create != Before.Create ? QStringLiteral("logs in by the new password, not its old one")
                                                        : QStringLiteral("logs in as it did");
    QStringList rightsNow = rightsLines(now), rightsBefore = rightsLines(Before);
    rightsNow.sort();
    rightsBefore.sort();
    const QString rights = rightsNow == rightsBefore ? QStringLiteral("its rights are as they were: ")
                                                     : QStringLiteral("its rights are now: ");
    return {THeld::Changed,
            QStringLiteral("%1 %2%3; %4%5").arg(VisibleText(Before.Who), login, why, rights, rightsSaid(now))};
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
    for (const QString& host : hosts) before << readBefore(admin, User, host);
    for (const TBefore& b : before)
        if (!b.Existed && pw.isEmpty())
            throw TqoDbStop{QStringLiteral("account %1 is new at %2 and needs a password; nothing was changed")
                                .arg(User, VisibleText(b.Who)),
                            2};
    // Before any change, a password the server's validation refuses changes nothing: judged as
    // the server judges it for this account's name. And the changes come in an order in which
    // a failure needs no login put back by its hash, which that validation would refuse: the
    // new accounts made (dropped again), the rights set (granted again as they were), then the
    // passwords of the accounts there were, the last changes. Only a password refused at one
    // host after it was taken at the other is left, and said.
    dropChecks(admin, User);
    if (!pw.isEmpty()) {
        const QString refused = passwordRefused(admin, User, pw);
        if (!refused.isEmpty()) {
            pw.fill(u' ');
            throw TqoDbStop{QStringLiteral("the server's password validation refuses the new password of %1: %2; nothing "
                                           "was changed\n  (choose a password it takes and run the command again)")
                                .arg(User, refused),
                            2};
        }
    }
    const bool loginsStay = loginsPutBackRefused(admin);
    QList<TDone> done(hosts.size());
    try {
        for (qsizetype i = 0; i < hosts.size(); ++i)
            if (!before[i].Existed) {
                setLogin(admin, QStringLiteral("CREATE USER %1 IDENTIFIED BY %2").arg(before[i].Who, SqlStr(pw)));
                done[i].Created = true;
            }
        // Its rights on this database alone are set; those on others stay.
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            done[i].Rights = true;
            for (const QString& s : ProgramRightsStatements(admin, Db, TqoDbAccount{User, hosts[i]})) DbExec(admin, s);
        }
        for (qsizetype i = 0; i < hosts.size(); ++i)
            if (before[i].Existed && !pw.isEmpty()) {
                setLogin(admin, QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(before[i].Who, SqlStr(pw)));
                done[i].Login = true;
            }
    } catch (const TqoDbStop& stop) {
        pw.fill(u' ');
        QStringList held;
        bool changed = false, unread = false;
        for (qsizetype i = hosts.size() - 1; i >= 0; --i) {
            const THeld now = heldAfter(admin, before[i], User, hosts[i], putBack(admin, before[i], done[i], User, hosts[i], Db));
            changed = changed || now.State == THeld::Changed;
            unread = unread || now.State == THeld::Unread;
            held.prepend(QStringLiteral("  ") + now.Said);
        }
        if (!changed && !unread)
            throw TqoDbStop{QStringLiteral("the account %1 could not be set: %2; it is as it was").arg(User, stop.Words)};
        throw TqoDbStop{QStringLiteral("the account %1 could not be set: %2; %3%4, and holds now:\n%5")
                            .arg(User, stop.Words,
                                 changed ? QStringLiteral("it could not all be put back")
                                         : QStringLiteral("whether it was put back could not be read"),
                                 changed && loginsStay ? QStringLiteral(" (the server's password validation refuses a login put back "
                                                             "by its hash)")
                                            : QString(),
                                 held.join(u'\n'))};
    }
    pw.fill(u' ');
    return 0;
}
