#pragma once
// Typing lines into a document entry window's grid as a clerk does, cell by cell.
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

#include "forms/qoTransInputForm.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"

namespace ombrit::test {

using LineCells = std::initializer_list<std::pair<const char*, const char*>>;

// The grid column of a line field.
inline int LineColumn(TFormqoTransInput& w, const char* field)
{
    for (int c = 0; c < w.DataSource->Columns().size(); ++c)
        if (w.DataSource->Columns()[c].FieldName == QLatin1String(field))
            return c;
    ADD_FAILURE() << field;
    return 0;
}

// Types into the line being typed, as a clerk retypes a refused code in place.
inline void TypeCells(TFormqoTransInput& w, LineCells cells)
{
    for (const auto& [field, value] : cells)
        w.DataSource->setData(w.DataSource->index(w.ClientDataSet->CurrentRow(), LineColumn(w, field)),
                              QString::fromUtf8(value));
}

// Types one more line into the grid (or goes on with a half-typed one), each cell committed
// as the cell editor commits it.
inline void TypeLine(TFormqoTransInput& w, LineCells cells)
{
    TqoMemDataSet* ds = w.ClientDataSet;
    w.DBGrid->setFocus();  // entering an empty grid appends the first line
    if (ds->IsEmpty())
        ds->Append();
    else if (ds->state() == TqoMemDataSet::dsBrowse || !ds->IsHalfTyped()) {
        w.DBGrid->setCurrentIndex(w.DataSource->index(ds->RecordCount() - 1, 0));
        QTest::keyClick(w.DBGrid, Qt::Key_Down);  // Down on the last line appends one
    }
    TypeCells(w, cells);
}

}  // namespace ombrit::test
