#pragma once
#include "sales/qoARDocListForm.h"
#include "sales/qoARTPenawaran.h"

// The list of quotations ("Surat Penawaran"), void ones included, with the numbers of the
// orders, purchase orders and delivery notes drawn from each; the quotation letter as its
// slip and the lists of the documents drawn from the row.
class TFormqoARTPenawaran : public TFormqoARDocList {
    Q_OBJECT
public:
    TFormqoARTPenawaran(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                        const QString& Name = QString());

    TDBTPenawaran* DBTPenawaran;

    void GetSQL(QStringList& SQL) override;
    // Edit opens for viewing, unasked, a quotation any later document names (void ones
    // included): a used quotation is never edited again.
    bool PrepareOpen(TTPenawaran& Record, int& Mode);
};
