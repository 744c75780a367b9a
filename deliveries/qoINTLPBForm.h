#pragma once
#include "deliveries/qoINDocListForm.h"
#include "inventory/qoINTLPB.h"

// The list of goods receipts ("Penerimaan Barang"), void and closed ones included: new, edit,
// view, void, delete, close and re-open, the receipt's slip (print, preview, Excel) and the
// lists of its purchase order, purchases, invoice, sales returns and lending note.
class TFormqoINTLPB : public TFormqoINDocList {
    Q_OBJECT
public:
    TFormqoINTLPB(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                  const QString& Name = QString());

    TDBTLPB* DBTLPB;

    void GetSQL(QStringList& SQL) override;
    void PrintRecord(int Mode) override;

protected:
    // Lent goods coming back are closed with their lending note, never by hand.
    bool MayClose() override;
};
