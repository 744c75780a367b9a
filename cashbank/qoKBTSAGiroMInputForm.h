#pragma once
#include "cashbank/qoKBTSAGiroInputForm.h"

class QLabel;
class TDBMRek;
class TqoEdit;
class TqoLookupField;

// "Saldo Awal Giro Masuk": an incoming giro's opening state; a cleared one names the company's
// bank account it went into.
class TFormqoKBTSAGiroMInput : public TFormqoKBTSAGiroInputOf<TTSAGiroM, TDBTSAGiroM> {
    Q_OBJECT
public:
    TFormqoKBTSAGiroMInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSAGiroM* Record, int Mode);

    TDBMRek* DBMRek;
    TqoLookupField* RekCair;
    TqoEdit* EditKdMRekCair;
    QLabel* LabelNmMRekCair;

    void LoadData() override;

protected:
    void ApplyStatusRules() override;
    bool ValidateStatus() override;
    void CopyToRecord() override;
};
