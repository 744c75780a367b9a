#pragma once
#include "shell/qoDocListForm.h"

// The lists of quotations and sales orders: void rows shown; New, Edit, Show, Void, Delete,
// Print, Preview and Save to Excel of the slip; the lists of the documents around the row.
// Void is refused by the table's in-use rules counting live users, Delete counting void ones
// too. Filters start on "No. Bukti" (column 2) and "Customer" (column 5), the order on
// "No. Bukti". The slip reads the document with the customer's addresses and the salesman's
// contacts; Print, Preview and Save to Excel count one print after the output succeeded.
class TFormqoARDocList : public TFormqoDocList {
    Q_OBJECT
public:
    TFormqoARDocList(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name);

protected:
    template <class TTable>
    void SalesDocument(TTable* Table, const QString& Noun, const QString& LogCode)
    {
        ItemDocument(Table, Noun, LogCode);
    }
};
