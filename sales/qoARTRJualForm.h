#pragma once
#include "sales/qoARTRJual.h"
#include "shell/qoDocListForm.h"

// The list of sales returns ("Retur Penjualan"), void ones included: new, edit, view, void
// and delete with their stock hooks (a return a receipt or a correction names, or one in a
// posted period, opens for viewing and is refused), the slip "SlipTRJual" (print, preview,
// Excel), and the lists of its goods receipt and invoice.
class TFormqoARTRJual : public TFormqoDocList {
    Q_OBJECT
public:
    TFormqoARTRJual(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                    const QString& Name = QString());

    TDBTRJual* DBTRJual;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;
};
