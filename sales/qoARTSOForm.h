#pragma once
#include "sales/qoARDocListForm.h"
#include "sales/qoARTSO.h"

// The list of sales orders ("PO In / PO Dari Customer"), void ones included, with their
// realisation and quotation; the order form as its slip and the lists of the documents
// around the row.
class TFormqoARTSO : public TFormqoARDocList {
    Q_OBJECT
public:
    TFormqoARTSO(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                 const QString& Name = QString());

    TDBTSO* DBTSO;

    void GetSQL(QStringList& SQL) override;
    // Edit of an order a later document names: a user with the re-edit right is asked (the
    // in-use message and " Dilanjutkan ?") and edits on Yes, in the window's restricted
    // re-edit; anyone else views it. Void and posted orders open for viewing (the base).
    bool PrepareOpen(TTSO& Record, int& Mode);
};
