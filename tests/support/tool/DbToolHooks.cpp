// The tests' build of ombrit-db: the administrator's program with a hook between a restore's
// check and its load, the shell command OMBRIT_DBTOOL_AFTER_CHECK (what the file's name stands
// for changes there, or a node is killed).
#include <QString>

#include "dbtool/qoDbRestore.h"
#include "dbtool/qoDbServer.h"

void RestoreAfterCheck()
{
    if (const QString hook = qEnvironmentVariable("OMBRIT_DBTOOL_AFTER_CHECK"); !hook.isEmpty())
        RunTool(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), hook});
}
