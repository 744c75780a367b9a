#pragma once
#include <QString>

#include "forms/qoBrowseForm.h"
#include "forms/qoEntryForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"

// The lookup fields of the item masters' entry windows (categories, items, cost items): a
// field on Table's active rows, named by Stem, whose messages say Subject + code, watched
// for changes; the picker opens unfiltered.
template <class TTable>
TqoLookupField* NewMasterField(TFormqoEntry* Form, QWidget* Parent, TTable* Table,
                               const QString& Stem, const QString& Subject)
{
    auto* field = new TqoLookupField(Parent, Form->Global, Table, Stem);
    field->Subject = Subject;
    field->Browse = [Table] {
        TFormqoBrowse* browse = Table->Browse();
        browse->FilterText.clear();
        return browse;
    };
    Form->WatchEditor(field->Edit);
    return field;
}
