#pragma once
#include "cashbank/qoKBTTransfer.h"
#include "forms/qoMasterForm.h"

// The list of the cash/bank/giro receipts (MK 1, menu 811) or payments (MK 0, menu 812) of
// one direction, void ones included: new, edit, view, void, delete, the slip (print, preview,
// Excel) and the change of number.
class TFormqoKBTTransfer : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoKBTTransfer(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK);

    const int MK;
    TDBTTransfer* DBTTransfer;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    // Both undo the document's posting hook first; a void one has nothing left to undo.
    bool VoidRow(int Id) override;
    bool DeleteRow(int Id) override;
    void PrintRecord(int Mode) override;
    // Refused for a posted or void document; the new number and its log row in one
    // transaction.
    void ChangeCode(const QString& NewCode) override;

    // The slip's "Terbilang": the amount in words, each word capitalised, and the currency's
    // name: "Seribu Lima Ratus Rupiah".
    static QString TerbilangText(Currency Total, const QString& NmMCurrency);
};
