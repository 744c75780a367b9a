// account on a server whose password validation is strict (a validation plugin installed, as
// strict_password_validation is on by default): a password the validation refuses changes
// nothing, for an account that reads the database, one new at a host, and one new everywhere;
// a password it takes sets the program's rights. A password refused at one host after the other
// took it (the reuse check is per host) leaves that login, which cannot be put back by its
// hash, and every grant as it was, and the words say what each host's account holds.
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "tests/support/DbScript.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// A private server of its own: the validation plugins would refuse the other tests' passwords.
class AccountValidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.base.isValid());
        ASSERT_EQ(s.db(QStringLiteral("start")), 0) << s.output.toStdString();
        ASSERT_EQ(s.db(QStringLiteral("create"), {QStringLiteral("tiny")}), 0) << s.output.toStdString();
        ASSERT_EQ(s.db(QStringLiteral("create"), {QStringLiteral("lain")}), 0) << s.output.toStdString();
        s.sql(QStringLiteral("INSTALL SONAME 'simple_password_check'"));
        ASSERT_EQ(s.sql(QStringLiteral("SELECT PLUGIN_STATUS FROM information_schema.PLUGINS WHERE PLUGIN_NAME = "
                                       "'simple_password_check'")),
                  QStringLiteral("ACTIVE"));
        ASSERT_EQ(s.sql(QStringLiteral("SELECT @@strict_password_validation")), QStringLiteral("1"));
    }
    void TearDown() override { s.db(QStringLiteral("stop")); }

    // scripts/db account tiny User with Password typed: its exit code; output gets its words.
    int account(const QString& User, const QString& Password, QString* Output)
    {
        const auto script = startDb(QStringLiteral("account"), {QStringLiteral("tiny"), User}, s.env, s.server);
        script->write((Password + u'\n').toUtf8());
        script->closeWriteChannel();
        Output->clear();
        return finished(*script, Output);
    }
    // Every account named User, at every host: its login and its grants.
    QString accountOf(const QString& User) const
    {
        QString all;
        for (const QString& host :
             s.sql(QStringLiteral("SELECT Host FROM mysql.global_priv WHERE User = '%1' ORDER BY Host").arg(User))
                 .split(u'\n', Qt::SkipEmptyParts))
            all += s.sql(QStringLiteral("SELECT Priv FROM mysql.global_priv WHERE User = '%1' AND Host = '%2'").arg(User, host)) +
                   u'\n' + s.sql(QStringLiteral("SHOW CREATE USER '%1'@'%2'").arg(User, host)) + u'\n' +
                   s.sql(QStringLiteral("SHOW GRANTS FOR '%1'@'%2'").arg(User, host)) + u'\n';
        return all;
    }
    QString checkAccounts() const
    {
        return s.sql(QStringLiteral("SELECT CONCAT(User, '@', Host) FROM mysql.global_priv WHERE Host LIKE '%check%'"));
    }

    PrivateServer s;
};

TEST_F(AccountValidation, AWeakPasswordChangesNothingAndAStrongOneSetsTheAccount)
{
    struct Case {
        const char* why;
        QString user;
        QStringList setup;
    };
    const QString had = QStringLiteral(" IDENTIFIED BY 'Lama#Sandi01'");
    const Case cases[] = {
        {"an account that reads tiny at both hosts", QStringLiteral("baca"),
         {QStringLiteral("GRANT SELECT ON tiny.* TO 'baca'@'localhost'") + had,
          QStringLiteral("GRANT SELECT ON tiny.* TO 'baca'@'127.0.0.1'") + had}},
        {"one at a single host, with a table's right and rights on another database", QStringLiteral("satu"),
         {QStringLiteral("GRANT SELECT ON tiny.qoAPMSup TO 'satu'@'localhost'") + had,
          QStringLiteral("GRANT SELECT, INSERT ON lain.* TO 'satu'@'localhost'")}},
        {"a new account", QStringLiteral("baru"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const QString& statement : c.setup) s.sql(statement);
        const QString before = accountOf(c.user);
        ASSERT_EQ(before.isEmpty(), c.setup.isEmpty()) << before.toStdString();
        QString output;
        EXPECT_EQ(account(c.user, QStringLiteral("lemah"), &output), 2) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("db: the server's password validation refuses the new password of %1: ")
                                        .arg(c.user)))
            << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("simple_password_check"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("nothing was changed"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("lemah"))) << "the password is not said";
        EXPECT_EQ(accountOf(c.user), before);
        EXPECT_EQ(checkAccounts(), QString());
    }

    // A password the validation takes: the program's rights, and the login by it.
    QString output;
    ASSERT_EQ(account(QStringLiteral("baca"), QStringLiteral("Kuat#Sandi2026"), &output), 0) << output.toStdString();
    EXPECT_EQ(checkAccounts(), QString());
    for (const char* host : {"localhost", "127.0.0.1"})
        EXPECT_TRUE(s.sql(QStringLiteral("SHOW GRANTS FOR 'baca'@'%1'").arg(QLatin1String(host)))
                        .contains(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES "
                                                 "ON `tiny`.* TO `baca`@`%1`").arg(QLatin1String(host))))
            << host;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("baca"));
        c.setHostName(QStringLiteral("127.0.0.1"));
        c.setPort(s.setting(QStringLiteral("OMBRIT_DB_PORT")).toInt());
        c.setUserName(QStringLiteral("baca"));
        c.setPassword(QStringLiteral("Kuat#Sandi2026"));
        c.setDatabaseName(QStringLiteral("tiny"));
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO qoAPMSup (KdMSup) VALUES ('K1')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("baca"));
}

TEST_F(AccountValidation, APasswordRefusedAtTheSecondHostLeavesEveryGrantAndSaysWhatIsHeld)
{
    s.sql(QStringLiteral("INSTALL SONAME 'password_reuse_check'"));
    // The password used before at 127.0.0.1 only: the reuse check refuses it there alone.
    for (const QString& statement :
         {QStringLiteral("CREATE USER 'ulang'@'localhost' IDENTIFIED BY 'Lama#Sandi01'"),
          QStringLiteral("CREATE USER 'ulang'@'127.0.0.1' IDENTIFIED BY 'Dipakai#Sandi01'"),
          QStringLiteral("ALTER USER 'ulang'@'127.0.0.1' IDENTIFIED BY 'Lama#Sandi02'"),
          QStringLiteral("GRANT SELECT ON tiny.* TO 'ulang'@'localhost', 'ulang'@'127.0.0.1'")})
        s.sql(statement);
    const auto grantsAt = [&](const char* Host) {
        return s.sql(QStringLiteral("SHOW GRANTS FOR 'ulang'@'%1'").arg(QLatin1String(Host)))
            .remove(QRegularExpression(QStringLiteral(" IDENTIFIED BY PASSWORD '[^']*'")));
    };
    const QString localGrants = grantsAt("localhost"), ipGrants = grantsAt("127.0.0.1");
    const QString localLogin = s.sql(QStringLiteral("SHOW CREATE USER 'ulang'@'localhost'"));
    const QString ipLogin = s.sql(QStringLiteral("SHOW CREATE USER 'ulang'@'127.0.0.1'"));
    ASSERT_TRUE(localGrants.contains(QStringLiteral("GRANT SELECT ON `tiny`.*"))) << localGrants.toStdString();

    QString output;
    EXPECT_EQ(account(QStringLiteral("ulang"), QStringLiteral("Dipakai#Sandi01"), &output), 1) << output.toStdString();
    EXPECT_EQ(grantsAt("localhost"), localGrants);
    EXPECT_EQ(grantsAt("127.0.0.1"), ipGrants);
    EXPECT_EQ(s.sql(QStringLiteral("SHOW CREATE USER 'ulang'@'127.0.0.1'")), ipLogin);
    EXPECT_NE(s.sql(QStringLiteral("SHOW CREATE USER 'ulang'@'localhost'")), localLogin) << "its new password stays";
    EXPECT_TRUE(output.contains(QStringLiteral("db: the account ulang could not be set: "))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("the server's password validation refuses a login put back by its hash")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("  'ulang'@'localhost' logs in by the new password, not its old one (not put "
                                               "back: ")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("its rights are as they were: SELECT ON `tiny`.*\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("  'ulang'@'127.0.0.1' is as it was"))) << output.toStdString();
    EXPECT_EQ(checkAccounts(), QString());
}

// An account whose grants the server lists in an order of its own (tiny's grant before
// another database's: given again it comes after it; a table's, a role and its default role): refused at the first host, every grant is put back and
// the words say it is as it was, however the server orders them after; refused at the second,
// the words name each right as it is held, the role and the default role among them.
TEST_F(AccountValidation, WhatIsPutBackIsSaidAsItIsHeld)
{
    s.sql(QStringLiteral("INSTALL SONAME 'password_reuse_check'"));
    struct Case {
        const char* why;
        const char* refusedAt;
        const char* otherAt;
    };
    const Case cases[] = {
        {"refused at the first host: nothing is left changed", "localhost", "127.0.0.1"},
        {"refused at the second host: the first keeps its new login", "127.0.0.1", "localhost"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString user = QStringLiteral("urut%1").arg(++n), role = QStringLiteral("peran%1").arg(n);
        const QString at = QStringLiteral("'%1'@'%2'").arg(user, QLatin1String(c.refusedAt));
        const QString other = QStringLiteral("'%1'@'%2'").arg(user, QLatin1String(c.otherAt));
        for (const QString& statement :
             {QStringLiteral("CREATE ROLE %1").arg(role), QStringLiteral("GRANT SELECT ON lain.* TO %1").arg(role),
              QStringLiteral("CREATE USER %1 IDENTIFIED BY 'Dipakai#Sandi01'").arg(at),
              QStringLiteral("ALTER USER %1 IDENTIFIED BY 'Lama#Sandi02'").arg(at),
              QStringLiteral("CREATE USER %1 IDENTIFIED BY 'Lama#Sandi01'").arg(other)})
            s.sql(statement);
        for (const QString& who : {at, other})
            for (const QString& statement :
                 {QStringLiteral("GRANT SELECT ON tiny.* TO ") + who, QStringLiteral("GRANT SELECT, INSERT ON lain.* TO ") + who,
                  QStringLiteral("GRANT SELECT ON tiny.qoAPMSup TO ") + who,
                  QStringLiteral("GRANT %1 TO %2").arg(role, who), QStringLiteral("SET DEFAULT ROLE %1 FOR %2").arg(role, who)})
                s.sql(statement);
        const auto held = [&](const QString& Who) {
            QStringList grants = s.sql(QStringLiteral("SHOW GRANTS FOR %1").arg(Who)).split(u'\n');
            grants.sort();
            return s.sql(QStringLiteral("SHOW CREATE USER %1").arg(Who)) + u'\n' + grants.join(u'\n');
        };
        const QString heldAt = held(at), heldOther = held(other);
        ASSERT_TRUE(heldAt.contains(QStringLiteral("SET DEFAULT ROLE"))) << heldAt.toStdString();

        QString output;
        EXPECT_EQ(account(user, QStringLiteral("Dipakai#Sandi01"), &output), 1) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("FAULT ROLE"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("is gone"))) << output.toStdString();
        EXPECT_EQ(held(at), heldAt);
        if (n == 1) {
            EXPECT_EQ(held(other), heldOther);
            EXPECT_TRUE(output.contains(QStringLiteral("db: the account %1 could not be set: ").arg(user))) << output.toStdString();
            EXPECT_TRUE(output.trimmed().endsWith(QStringLiteral("; it is as it was"))) << output.toStdString();
            EXPECT_FALSE(output.contains(QStringLiteral("could not all be put back"))) << output.toStdString();
        } else {
            EXPECT_NE(held(other), heldOther) << "its new password stays";
            EXPECT_TRUE(output.contains(QStringLiteral("it could not all be put back"))) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("  %1 logs in by the new password, not its old one (not put back: ")
                                            .arg(other)))
                << output.toStdString();
            const QString rights = output.mid(output.indexOf(QStringLiteral("its rights are as they were: ")));
            for (const QString& right : {QStringLiteral("SELECT, INSERT ON `lain`.*"), QStringLiteral("SELECT ON `tiny`.*"),
                                         QStringLiteral("SELECT ON `tiny`.`qoapmsup`"),
                                         QStringLiteral("the role `%1`").arg(role),
                                         QStringLiteral("the default role `%1`").arg(role)})
                EXPECT_TRUE(rights.contains(right, Qt::CaseInsensitive)) << right.toStdString() << "\n" << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("  %1 is as it was").arg(at))) << output.toStdString();
        }
        EXPECT_EQ(checkAccounts(), QString());
    }
}

}  // namespace
