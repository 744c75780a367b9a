#pragma once
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The transaction log qoSYLogTrans: one row per document change, print, list export and
// posting run, and the SQL of the history list.
class TLogTrans : public TqoQuery {
    Q_OBJECT
public:
    TLogTrans(TqoGlobal* Global, TqoDBMySQL* Connection);

    TqoGlobal* Global;

    // One row stamped with the server's clock. Documents write it inside their saving
    // transaction, before Commit, and roll back when it returns false.
    bool AddLog(const QString& JenisTrans, int IdTrans, int IdMUser, const QString& Activity);
    bool InsertLog(const QString& JenisTrans, int IdTrans, int IdMUser, const QString& Activity);

    // Every log row with the user's code and name, the code's label (JenisTransStr) and the
    // document's number (BuktiTrans). No WHERE and no ORDER BY: the history window adds them.
    static QString GetHistorySQL();
};
