#pragma once
// Picking a row in a lookup window as a clerk does: the row found, then Enter.
#include <QString>

#include "forms/qoBrowseForm.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

// The next lookup window that opens picks the row whose Field holds Kode.
inline void PickNext(const QString& Field, const QString& Kode)
{
    whenModalIs<TFormqoBrowse>([Field, Kode](TFormqoBrowse* b) {
        for (int row = 0; row < b->DataSource->rowCount(); ++row)
            if (b->DataSource->Value(row, Field).toString() == Kode)
                b->DBGrid->setCurrentIndex(b->DataSource->index(row, 0));
        b->ActionOnEnter->trigger();
    });
}

}  // namespace ombrit::test
