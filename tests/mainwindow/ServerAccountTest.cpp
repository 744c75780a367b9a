// The private server of the scripts lets no other OS user in, and the program's own account
// holds the rights the program uses: it starts the program (schema step included) and does
// nothing else.
#include <QSqlError>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/mainwindow/MainWindowSupport.h"

using namespace ombrit::test;

namespace {

// A TCP log-in to the test server without a socket; the driver's error code when refused.
QString tcpLogIn(const QString& user, const QString& password)
{
    const DbParams p = dbParams();
    const QString name = QStringLiteral("tcp_try");
    QString code;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(p.port);
        db.setUserName(user);
        db.setPassword(password);
        code = db.open() ? QStringLiteral("open") : db.lastError().nativeErrorCode();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return code;
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode;
}

}  // namespace

TEST(PrivateServer, NoAccountLogsInOverTcpWithoutAPassword)
{
    ASSERT_GT(dbParams().port, 0);
    // The server answers on its port: an account with its password gets in.
    ASSERT_EQ(tcpLogIn(dbParams().user, dbParams().password), QStringLiteral("open"));
    const passwd* me = ::getpwuid(::getuid());
    ASSERT_NE(me, nullptr);
    // 1045: wrong password; 1698: the socket-only administrator reached over TCP.
    for (const QString& user : {QStringLiteral("root"), QString(), QString::fromLocal8Bit(me->pw_name)}) {
        const QString code = tcpLogIn(user, QString());
        EXPECT_TRUE(code == QStringLiteral("1045") || code == QStringLiteral("1698"))
            << "user '" << user.toStdString() << "': " << code.toStdString();
    }
}

TEST(PrivateServer, FolderDataAndSocketAreTheOwnersAlone)
{
    const QString socket = dbParams().socket;
    ASSERT_FALSE(socket.isEmpty());
    const mode_t sock = modeOf(socket);
    EXPECT_TRUE(S_ISSOCK(sock));
    EXPECT_EQ(sock & 0077, 0u) << std::oct << (sock & 0777);
    for (const QString& folder : {serverFolder(), serverFolder() + QStringLiteral("/data")}) {
        const mode_t m = modeOf(folder);
        EXPECT_TRUE(S_ISDIR(m)) << folder.toStdString();
        EXPECT_EQ(m & 0777, 0700u) << folder.toStdString() << " " << std::oct << (m & 0777);
    }
}

TEST(PrivateServer, TheProgramsAccountStartsTheProgramAndCanDoNothingElse)
{
    // Named as the tests' accounts are (op_ and this process): the database commands' tests,
    // running beside, compare the server's other accounts before and after.
    const QString user = QStringLiteral("op_app_%1").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("rahasia 'x\" \\ 9");
    resetDatabase();
    QSqlDatabase admin = openConnection(QStringLiteral("acc_admin"), QString());
    QSqlQuery q(admin);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'127.0.0.1'").arg(user)));
    ASSERT_EQ(createProgramAccount(databaseName(), user, password), QString());
    {
        MainFixture fx(password, user);
        ASSERT_TRUE(fx.main.Connect(true)) << (fx.dialogs.errors().isEmpty() ? std::string()
                                                   : fx.dialogs.errors().first().toStdString());
        EXPECT_TRUE(fx.dialogs.errors().isEmpty());
        // On the program's own connection, as its account.
        const auto exec = [&](const QString& sql) {
            return TqoQuery(nullptr, fx.main.Global->Connection).ExecSQL(sql);
        };
        const auto value = [&](const QString& sql) {
            TqoQuery q(nullptr, fx.main.Global->Connection);
            return q.OpenSQL(sql) && !q.Eof() ? q.Field(0).AsString() : QStringLiteral("<none>");
        };
        EXPECT_EQ(value(QStringLiteral("SELECT CURRENT_USER()")), user + QStringLiteral("@localhost"));
        const QString refused[] = {
            "DROP TABLE qoINMBrg",
            // the schema is the administrator's upgrade's, the item table's included
            "ALTER TABLE qoINMBrg ADD Extra INT",
            "ALTER TABLE qoSYGlobalInfo ADD Extra INT",
            "CREATE TABLE Extra (Id INT)",
            "CREATE DATABASE ot_not_allowed",
            "SELECT Count(*) FROM mysql.global_priv",
            "CREATE USER 'other'@'localhost'",
            QStringLiteral("GRANT SELECT ON *.* TO '%1'@'localhost'").arg(user),
        };
        for (const QString& sql : refused)
            EXPECT_FALSE(exec(sql)) << sql.toStdString();
        ASSERT_TRUE(fx.main.Disconnect());
    }
    // The account was made once; a second run keeps the password and sets the same rights.
    ASSERT_EQ(createProgramAccount(databaseName(), user, QString()), QString());
    EXPECT_EQ(tcpLogIn(user, password), QStringLiteral("open"));
    ASSERT_TRUE(q.exec(QStringLiteral("DROP USER '%1'@'localhost', '%1'@'127.0.0.1'").arg(user)));
}
