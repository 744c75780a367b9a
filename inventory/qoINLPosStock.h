#pragma once
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The place where a stored stock position would be kept. Stock is never stored: every figure
// is computed from the documents, so the hook keeps nothing and answers true. Documents that
// move stock still call it, chaining its answer into their own success.
class TDBLPosStock : public TqoQuery {
    Q_OBJECT
public:
    TDBLPosStock(QObject* Owner, TqoGlobal* Global);

    bool UpdateRow(int IdMBrg, const QString& JenisTrans, int Qty);
    // UpdateRow for each row of Sql (columns IdMBrg and Qty: a document's net quantity per
    // item), in turn while each succeeds. False when Sql could not be read.
    bool UpdateRows(const QString& Sql, const QString& JenisTrans);
};
