#pragma once
#include "purchasing/qoAPTRBeli.h"
#include "shell/qoDocListForm.h"

// The list of purchase returns ("Retur Pembelian"), void ones included, with what payments
// settled: new, edit (a return a payment or correction names, or one in a posted period, opens
// for viewing), view, void and delete with their stock hooks, the slip "SlipTRBeli" (print,
// preview, Excel), and the lists of its delivery note and purchase.
class TFormqoAPTRBeli : public TFormqoDocList {
    Q_OBJECT
public:
    TFormqoAPTRBeli(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBTRBeli* DBTRBeli;

    void GetSQL(QStringList& SQL) override;
};
