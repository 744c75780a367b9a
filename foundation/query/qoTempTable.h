#pragma once
#include <QList>
#include <QString>

class TqoDBMySQL;
class TqoQuery;

// One temporary table of a list or open-quantity query: made anew over Select right before
// the statement that reads it, with its index declared inside the CREATE (a separate CREATE
// INDEX would end an open transaction by committing it).
struct TqoTempTable {
    QString Name{};          // "tempTLPB_TBeli"
    QString IndexColumns{};  // "IdTLPBD, IdTLPB, IdMBrg": index1
    QString Select{};        // the SELECT that fills it
    QString Engine{};        // "Aria": another storage engine than the server's default (empty)
};

// Builds Tables in order on Query's connection, each as
//   "DROP TEMPORARY TABLE IF EXISTS " Name
//   "CREATE TEMPORARY TABLE " Name " (INDEX index1 (" IndexColumns ")) [ENGINE=" Engine "] " Select
// and stops at the first statement that fails: false, with its error shown by the query
// layer, and the caller runs nothing over what was (or was not) built. Refused (false, with
// TempTablesInTransactionText shown as an error) while a transaction is open, so a build
// never touches a save's work.
bool BuildTempTables(TqoQuery& Query, const QList<TqoTempTable>& Tables);
// Whether Text names a temporary table BuildTempTables made on Connection: such a statement
// can be read on that connection only, never on a second one.
bool NamesTempTable(const TqoDBMySQL* Connection, const QString& Text);
// The CREATE statement BuildTempTables runs for Table (for a statement log).
QString TempTableCreateText(const TqoTempTable& Table);

extern const QString TempTablesInTransactionText;
