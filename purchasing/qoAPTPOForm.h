#pragma once
#include "purchasing/qoAPTPO.h"
#include "shell/qoDocListForm.h"

// The list of purchase orders ("PO Out / PO Ke Supplier"), void ones included, with their
// realisation, sales order and quotation; the order form "SlipTPO" as its slip and the lists
// of the documents around the row. An order a later document names, a void one and one of a
// posted period open for viewing only.
class TFormqoAPTPO : public TFormqoDocList {
    Q_OBJECT
public:
    TFormqoAPTPO(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                 const QString& Name = QString());

    TDBTPO* DBTPO;

    void GetSQL(QStringList& SQL) override;
};
