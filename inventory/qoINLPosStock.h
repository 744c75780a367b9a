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
    // The hook of a document's lines as its stock hooks call it: "select IdMBrg, "
    // QtyExpression " as Qty from " Lines " where " Condition " group by IdMBrg", then
    // UpdateRow per item. False when the read failed.
    bool UpdateLines(const QString& Lines, const QString& Condition, const QString& JenisTrans,
                     const QString& QtyExpression);
};
