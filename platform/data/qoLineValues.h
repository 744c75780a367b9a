#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/data/qoMemDataSet.h"

// The value rows of a multi-row insert of document lines: for every line whose IsNew is 1
// (NewLines) or 0 (the loaded ones), the values Row gives, the rows joined by "), (".
// Reads the lines in place, so the user's position in the grid stays.
inline QString LineValueRows(const TqoMemDataSet& Lines, bool NewLines,
                             const std::function<QString(int Row)>& Values)
{
    const int isNew = Lines.FieldIndex(QStringLiteral("IsNew"));
    QStringList rows;
    for (int row = 0; row < Lines.RecordCount(); ++row)
        if ((Lines.Value(row, isNew).toLongLong() == 1) == NewLines)
            rows << Values(row);
    return rows.join(QStringLiteral("), ("));
}
