#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "ledger/qoGLMJenisPrk.h"
#include "ledger/qoGLMPrk.h"

class QLabel;
class QPushButton;
class TqoLookupField;

// The entry window of one ledger account, with its account type picked by code, lookup or
// a new type. It writes the saved values, and a new account's id, back into its record.
class TFormqoGLMPrkInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    // The menu number of the account types, whose add right the type field's add asks.
    static constexpr int JenisPrkMenuId = 905;

    TFormqoGLMPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMPrk* Record,
                       int Mode);

    TMPrk* Record;
    TDBMPrk* DBMPrk;
    TDBMJenisPrk* DBMJenisPrk;
    TqoLookupField* JenisPrk;  // the account's type
    TqoEdit* EditKdMJenisPrk;
    QLabel* LabelNmMJenisPrk;
    QPushButton* ButtonBrowseMJenisPrk;
    QPushButton* ButtonAddMJenisPrk;

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
