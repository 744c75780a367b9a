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
    return QString::fromUtf8(Output).trimmed();
}

}  // namespace

Schema ReadSchema(const TqoDbSetup& Setup)
{
    QByteArray out;
    if (piece(Setup, QStringLiteral("_schema"), {}, &out) != 0) throw TqoDbStop{QStringLiteral("the schema could not be read")};
    Schema s;
    for (const QByteArray& line : out.split('\n')) {
        if (line.size() < 3) continue;
        const QString t = QString::fromUtf8(line.mid(2));
        if (line.startsWith("T\t")) s.Tables << t;
        else if (line.startsWith("U\t")) s.UpgradeTables << t;
        else if (line.startsWith("B\t")) s.Bookkeeping << t;
        else if (line.startsWith("C\t")) s.Columns << t;
    }
    return s;
}

QString CheckBackupText(const TqoDbSetup& Setup, const QString& File, const QString& Stage, const QStringList& Others)
{
    QByteArray out;
    const int rc = piece(Setup, QStringLiteral("_check"), {File, Stage, Others.join(u' ')}, &out);
    if (rc != 0) throw TqoDbStop{text(out)};
    return text(out);
}

void LoadBackup(const TqoDbSetup& Setup, const QString& File, const QString& OwnDb, const QString& Stage,
                const QString& Loader)
{
    QByteArray out;
    const int rc = piece(Setup, QStringLiteral("_load"), {File, OwnDb, Stage, Loader}, &out);
    if (rc == 3) throw TqoLoadGone{};
    if (rc != 0) throw TqoDbStop{text(out)};
}

QStringList JudgeCopy(const TqoDbSetup& Setup, const QString& Stage)
{
    QByteArray out;
    if (piece(Setup, QStringLiteral("_judge"), {Stage}, &out) != 0) throw TqoDbStop{QStringLiteral("the copy could not be judged")};
    QStringList parts;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) parts << QString::fromUtf8(line);
    return parts;
}

}  // namespace DbBridge
