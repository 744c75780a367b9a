/*
 * Judges and builds names as text alone, without asking the server. The checks stack: the word
 * test, then the server's own names, then the length a grant allows; a refusal throws TqoDbStop
 * with 2. The record code in qoDbRecords.cpp builds the derived names again to recognise a
 * command's databases, so a changed suffix would make it leave copies named the old way.
 */
#include "dbtool/qoDbNames.h"

#include <QRegularExpression>

#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"
#include "foundation/query/qoSQLName.h"

namespace {

void checkWord(const QString& Name)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!word.match(Name).hasMatch()) throw TqoDbStop{QStringLiteral("bad database name '%1'").arg(VisibleText(Name)), 2};
}

}  // namespace

bool IsServerDatabase(const QString& Db)
{
    static const QStringList own{QStringLiteral("mysql"), QStringLiteral("sys"), QStringLiteral("information_schema"),
                                 QStringLiteral("performance_schema")};
    // The entries must stay lower case: Db is lowered before the lookup.
    return own.contains(Db.toLower());
}

void CheckDatabaseName(const QString& Db)
{
    checkWord(Db);
    if (IsServerDatabase(Db))
        throw TqoDbStop{QStringLiteral("%1 is the server's own database: no command of scripts/db acts on it").arg(Db), 2};
}

void CheckProgramDatabase(const QString& Db)
{
    CheckDatabaseName(Db);
    // The staging copy sets the limit: its suffix adds 10 characters, 12 once its two '_' are
    // escaped, so Db's own pattern may take 52. Fifty letters and one '_' make 52 and 64, which
    // fits; one letter more is refused.
    for (const QString& g : {GrantDbPattern(Db), GrantDbPattern(StageOf(Db))})
        if (g.size() > 64)
            throw TqoDbStop{QStringLiteral("the database name '%1' is too long: a grant names a database exactly, each '_' "
                                           "written as\n  '\\_', in at most 64 characters; so must the database a restore "
                                           "loads it into, '%2'")
                                .arg(Db, StageOf(Db)),
                            2};
}

QString StageOf(const QString& Db)
{
    // RefuseCopy passes an empty name to get the bare suffix, so this must stay Db followed by a
    // fixed ending.
    return Db + QStringLiteral("_pulih_tmp");
}

QString KeptOf(const QString& Db, const QString& Stamp)
{
    // The record of the restore names the database it holds, whatever its name: a long name is
    // cut to fit the server's 64 characters, and the kept copy is made only where no database is.
    const QString tail = QStringLiteral("_lama_") + Stamp;
    // With a stamp of 14 digits the tail takes 20 characters and leaves 44 for Db: a name of 50
    // loses its last 6.
    return Db.left(64 - int(tail.size())) + tail;
}

void CheckProgramAccountName(const TqoDbSetup& Setup, const QString& User)
{
    checkWord(User);
    const QString u = User.toLower();
    // AdminUser is compared in its exact case, the fixed names in any case.
    if (u == QLatin1String("root") || User == Setup.AdminUser || u == QLatin1String("ombrit_test") ||
        u.startsWith(QLatin1String("ombrit_pulih_")))
        throw TqoDbStop{QStringLiteral("%1 is no account of the program: the server's administrators, the tests' account "
                                       "and a restore's loader are not set by scripts/db account")
                            .arg(User),
                        2};
}
