#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "ledger/qoGLTSAPrk.h"

class TqoFloatEdit;

// The entry window of one account's opening balance: its amount and note. The account's
// code and name are shown, never edited.
class TFormqoGLTSAPrkInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoGLTSAPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                         TTSAPrk* Record, int Mode);

    TTSAPrk* Record;
    TDBTSAPrk* DBTSAPrk;
    TqoFloatEdit* EditJml;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;

protected:
    // A save is refused with a warning once the balance was booked by the posting of period
    // 1, also when that happened while the window was open.
    void CopyToRecord() override;
};
