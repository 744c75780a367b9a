/*
 * Hands a backup's check and load to a script and turns its exit code and stdout into a returned
 * name or an exception.
 */
#include "dbtool/qoDbBridge.h"

#include "dbtool/qoDbServer.h"
#include "dbtool/qoDbStop.h"

namespace DbBridge {

namespace {

// scripts/db's piece Piece on DIR with Args: its exit code, what it wrote on stdout.
int piece(const TqoDbSetup& Setup, const QString& Piece, const QStringList& Args, QByteArray* Output = nullptr)
{
    return RunTool(Setup.Source + QStringLiteral("/scripts/db"), QStringList{Piece, Setup.Dir} + Args, Output);
}

QString text(const QByteArray& Output)
{
    // Trimmed so that a line end after the script's words does not become part of the database
    // name.
    return QString::fromUtf8(Output).trimmed();
}

}  // namespace

QString CheckBackupText(const TqoDbSetup& Setup, const QString& File, const QString& Stage, const QStringList& Others)
{
    QByteArray out;
    // The other names travel as one argument, "a" and "b" as "a b".
    const int rc = piece(Setup, QStringLiteral("_check"), {File, Stage, Others.join(u' ')}, &out);
    if (rc != 0) throw TqoDbStop{text(out)};
    return text(out);
}

void LoadBackup(const TqoDbSetup& Setup, const QString& File, const QString& OwnDb, const QString& Stage,
                const QString& Loader)
{
    QByteArray out;
    const int rc = piece(Setup, QStringLiteral("_load"), {File, OwnDb, Stage, Loader}, &out);
    // Tested before the general refusal, which would take 3 as well and throw TqoDbStop.
    if (rc == 3) throw TqoLoadGone{};
    if (rc != 0) throw TqoDbStop{text(out)};
}

}  // namespace DbBridge
