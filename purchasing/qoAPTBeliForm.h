#pragma once
#include "purchasing/qoAPTBeli.h"
#include "shell/qoDocListForm.h"

// The list of purchase invoices ("Nota Pembelian"), void ones included, with what payments
// left open: new, edit (a used invoice only with the re-edit right and a Yes), view, void and
// delete with their stock hooks, the slip "SlipTBeli" and the lists of the documents around
// it (order, goods receipt, delivery notes, returns).
class TFormqoAPTBeli : public TFormqoDocList {
    Q_OBJECT
public:
    TFormqoAPTBeli(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBTBeli* DBTBeli;

    void GetSQL(QStringList& SQL) override;
};
