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

// The field adds its master through the window another module registered for MenuId (the
// chart of accounts 906, the salesmen 301), for a user with the add right there.
void OfferAddMasterOfMenu(TFormqoEntry* Form, TqoLookupField* Field, int MenuId);
