// Crafted backups that keep every name of the program's schema and still would harm the
// administrator once restored: each is refused in words, the database restored into and the
// rest of the server as they were.
#include <QScopeGuard>

#include "tests/upgrade/RestoreNames.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {
// A crafted addition to a good backup, why it harms, and what the refusal names.
struct Case {
    const char* why;
    QByteArray sql;
    QString said;
};
class RestoreAttack : public RestoreNames {
protected:
    // Each case refused as a copy holding what no database of the program has, saying what,
    // and the good backup restored over them.
    void expectEachRefused(const QList<Case>& Cases)
    {
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.why);
            const QString output =
                expectRefused(attackFile(c.sql), QStringLiteral("it holds what no database of the program has: "));
            EXPECT_TRUE(output.contains(c.said)) << output.toStdString();
        }
        expectRestoredAgain();
    }
};
}  // namespace

// The program's tables are InnoDB: its saves roll back whole and its rows outlive the server.
// A table of the schema, its name and columns as they should be, made of another engine would
// take the company's data from then on without either; a partitioned one refuses every row
// beyond its partitions, one with a check constraint every row the file wishes, and a key of
// repeats named as a unique one of the program keeps the upgrade from making it unique: each is
// refused, naming the table and what it is, and the good backup then restores over it.
TEST_F(RestoreAttack, ATableOfTheSchemaOfAnotherMakeIsRefused)
{
    const QList<Case> cases = {
        {"MyISAM rolls nothing back", "ALTER TABLE qoapmsup ENGINE=MyISAM;",
         QStringLiteral("the table qoapmsup of the engine myisam")},
        {"Aria rolls nothing back either", "ALTER TABLE qoarmcust ENGINE=Aria;",
         QStringLiteral("the table qoarmcust of the engine aria")},
        {"MEMORY loses its rows when the server stops", "ALTER TABLE qosytlevelmanager ENGINE=MEMORY;",
         QStringLiteral("the table qosytlevelmanager of the engine memory")},
        {"the engine spelled in a versioned comment", "/*!50000 ALTER TABLE qoapmsup ENGINE=MyISAM */;",
         QStringLiteral("the table qoapmsup of the engine myisam")},
        {"partitioned, InnoDB still: the record of a later upgrade step cannot be saved",
         "ALTER TABLE qosyupgrade PARTITION BY RANGE (Langkah) (PARTITION p0 VALUES LESS THAN (100));",
         QStringLiteral("the partitioned table qosyupgrade")},
        {"a check constraint, which no table of the program has: no supplier of the file's city is saved",
         "ALTER TABLE qoapmsup ADD CONSTRAINT c_kota CHECK (Kota <> 'Jakarta');",
         QStringLiteral("the check constraint qoapmsup.c_kota")},
        {"a key of repeats under the name of a unique one: the upgrade keeps it, and two live suppliers share a code",
         "ALTER TABLE qoapmsup DROP KEY UX_qoAPMSup_KdLive, ADD KEY UX_qoAPMSup_KdLive (KdLive);",
         QStringLiteral("the key ux_qoapmsup_kdlive of qoapmsup, which the program has unique")},
    };
    expectEachRefused(cases);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                        "AND ENGINE <> 'InnoDB'").arg(target)),
              QStringLiteral("0"));
}

// A foreign key the program's tables do not have, on columns the schema has: restored, it
// deletes or changes the company's rows when the program deletes or changes others (a lock the
// program lets go of took every customer whose city bore its name). Each is refused, naming the
// key and its rules, and the good backup then restores over it.
TEST_F(RestoreAttack, AForeignKeyOfTheFilesOwnIsRefused)
{
    const QList<Case> cases = {
        {"rows deleted with a lock of the program",
         "ALTER TABLE qoarmcust ADD CONSTRAINT fk_habis FOREIGN KEY (Kota) REFERENCES qoSYLock (NamaLock) ON DELETE CASCADE;",
         QStringLiteral("the foreign key of qoarmcust.kota to qosylock.namalock (on delete cascade, on update restrict)")},
        {"rows of one master deleted and changed with another's",
         "ALTER TABLE qoapmsup ADD CONSTRAINT fk_ubah FOREIGN KEY (IdMCurrencyDefault) REFERENCES qoarmcust (IdMCust) "
         "ON DELETE CASCADE ON UPDATE CASCADE;",
         QStringLiteral("the foreign key of qoapmsup.idmcurrencydefault to qoarmcust.idmcust (on delete cascade, on "
                        "update cascade)")},
        {"the schema's own key made to change its rows too",
         "ALTER TABLE qoSYLockPakai DROP FOREIGN KEY FK_qoSYLockPakai_Lock;\n/*!50000 ALTER TABLE qoSYLockPakai ADD "
         "CONSTRAINT FK_qoSYLockPakai_Lock FOREIGN KEY (NamaLock) REFERENCES qoSYLock (NamaLock) ON DELETE CASCADE "
         "ON UPDATE CASCADE */;",
         QStringLiteral("the foreign key of qosylockpakai.namalock to qosylock.namalock (on delete cascade, on update "
                        "cascade)")},
    };
    expectEachRefused(cases);
}

// A bound on each statement of the load does not bound the load: many statements that each
// sleep or wait for a lock of the file's own a little less held the restore as long as the file
// wished, without a word. No dump sleeps or takes such a lock: once they have taken the bound in
// all, the load is ended and the file refused, saying so.
TEST_F(RestoreAttack, ManyShortWaitsOfTheFileAreBoundInAll)
{
    // Each wait a fifth of the bound, and the dump's own statements a few milliseconds' work:
    // however busy the machine, no statement reaches the bound by itself, and only the sum of
    // the waits (thirty seconds) can.
    QProcessEnvironment wait;
    wait.insert(QStringLiteral("OMBRIT_DB_LOAD_WAIT"), QStringLiteral("5"));
    const QList<Case> cases = {
        {"sleeps, each under the bound", QByteArray("DO SLEEP(1);\n").repeated(30)},
        {"sleeps inside the rows of a table",
         QByteArray("INSERT INTO `qosylogtrans` (`Activity`) VALUES (SLEEP(1));\n").repeated(30)},
        {"waits for a lock held elsewhere, in versioned comments",
         QByteArray("/*!50000 DO GET_LOCK('%LOCK%', 1) */;\n").repeated(30)},
    };
    // Held by this test's connection: the file's statements wait for it, each a little.
    const QByteArray lock = "pulih" + pid.toUtf8();
    const QSqlDatabase holder = connectionBesideCommands(QStringLiteral("pulih_kunci"), QString());
    ASSERT_EQ(scalarText(QStringLiteral("SELECT GET_LOCK('%1', 0)").arg(QString::fromUtf8(lock)), holder), QStringLiteral("1"));
    const auto release =
        qScopeGuard([&] { exec(QStringLiteral("DO RELEASE_LOCK('%1')").arg(QString::fromUtf8(lock)), holder); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        expectRefused(
            attackFile(QByteArray(c.sql).replace("%LOCK%", lock)),
            QStringLiteral("its statements slept or waited for locks of their own 5 s in all, which no dump does, "
                           "and were ended (OMBRIT_DB_LOAD_WAIT)"),
            wait);
    }
    expectRestoredAgain();
}

// A grant names its database exactly, each '_' written '\_', and the server takes that in at
// most 64 characters: the account of a longer name was left without its rights (its grant
// refused after the account was made), and a restore into it could not grant its loader the
// copy. Each command refuses such a name in words and makes nothing; the longest name that
// fits, for the database and for the copy a restore loads it into, works.
TEST_F(RestoreAttack, ADatabaseNameItsGrantCannotSpellIsRefusedInWords)
{
    const auto granted = [](const QString& Db) {
        const QString copy = Db.left(48) + QStringLiteral("_pulih_tmp");
        return std::max(Db.size() + Db.count(u'_'), copy.size() + copy.count(u'_'));
    };
    QString fits = QStringLiteral("t") + pid;
    while (granted(fits + QStringLiteral("_a")) <= 64) fits += QStringLiteral("_a");
    const QString tooLong = fits + QStringLiteral("_a");
    made << fits << tooLong;
    // Named as the accounts the other tests' checks of the server leave out.
    const QString user = QStringLiteral("op_") + pid + QStringLiteral("_p");
    const auto drop = qScopeGuard([&] {
        for (const char* host : {"localhost", "127.0.0.1"})
            exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, QString::fromLatin1(host)));
    });
    const QString why = QStringLiteral("the database name '%1' is too long: a grant names a database exactly").arg(tooLong);
    EXPECT_TRUE(createProgramAccount(tooLong, user, QStringLiteral("rahasia")).contains(why));
    struct Command {
        const char* what;
        QString command;
        QStringList args;
    };
    for (const Command& c : {Command{"the database made", "create", {tooLong}},
                             Command{"a restore into it", "restore", {tooLong, good}},
                             Command{"its upgrade, which grants the program's account", "upgrade", {tooLong}}}) {
        SCOPED_TRACE(c.what);
        QString output;
        EXPECT_EQ(runDb(c.command, c.args, &output, backupEnvironment()), 2) << output.toStdString();
        EXPECT_TRUE(output.contains(why)) << output.toStdString();
    }
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN "
                                        "('%1', '%2_pulih_tmp')").arg(tooLong, tooLong.left(48))),
              QStringLiteral("0"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE User = '%1'").arg(user)),
              QStringLiteral("0"));

    QString output;
    ASSERT_EQ(runDb(QStringLiteral("create"), {fits}, &output), 0) << output.toStdString();
    ASSERT_EQ(createProgramAccount(fits, user, QStringLiteral("rahasia")), QString());
    EXPECT_FALSE(rightsOf(user, fits).filter(QStringLiteral("SELECT")).isEmpty());
    EXPECT_EQ(rightsOf(user, fits), rightsOf(program.user, target));
    ASSERT_EQ(runDb(QStringLiteral("restore"), {fits, good}, &output, backupEnvironment()), 0) << output.toStdString();
    EXPECT_EQ(rowsNow(fits, before), rows);
}
