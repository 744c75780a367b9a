// Crafted backups that keep every name of the program's schema and still would harm the
// administrator once restored: each is refused in words, the database restored into and the
// rest of the server as they were.
#include "tests/upgrade/RestoreNames.h"
#include "tests/upgrade/UpgradeSupport.h"

using namespace ombrit::test;
using namespace ombrit::test::upgrade;

namespace {
class RestoreAttack : public RestoreNames {};
}  // namespace

// The program's tables are InnoDB: its saves roll back whole and its rows outlive the server.
// A table of the schema, its name and columns as they should be, made of another engine would
// take the company's data from then on without either: each is refused, naming the table and
// its engine, and the good backup then restores over it.
TEST_F(RestoreAttack, ATableOfTheSchemaOfAnotherEngineIsRefused)
{
    struct Case {
        const char* why;
        QByteArray sql;
        QString said;
    };
    const QList<Case> cases = {
        {"MyISAM rolls nothing back", "ALTER TABLE qoapmsup ENGINE=MyISAM;",
         QStringLiteral("the table qoapmsup of the engine myisam")},
        {"Aria rolls nothing back either", "ALTER TABLE qoarmcust ENGINE=Aria;",
         QStringLiteral("the table qoarmcust of the engine aria")},
        {"MEMORY loses its rows when the server stops", "ALTER TABLE qosytlevelmanager ENGINE=MEMORY;",
         QStringLiteral("the table qosytlevelmanager of the engine memory")},
        {"the engine spelled in a versioned comment", "/*!50000 ALTER TABLE qoapmsup ENGINE=MyISAM */;",
         QStringLiteral("the table qoapmsup of the engine myisam")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString output =
            expectRefused(attackFile(c.sql), QStringLiteral("it holds what no database of the program has: "));
        EXPECT_TRUE(output.contains(c.said)) << output.toStdString();
    }
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                        "AND ENGINE <> 'InnoDB'").arg(target)),
              QStringLiteral("0"));
    expectRestoredAgain();
}
