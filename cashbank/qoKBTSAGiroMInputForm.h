#pragma once
#include "cashbank/qoKBMGiro.h"
#include "forms/qoMasterInputSimpleForm.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TDBMRek;
class TqoFloatEdit;
class TqoLookupField;

// "Saldo Awal Giro Masuk": the state of an incoming giro when the company started with the
// system. Baru: partly used (Jumlah Terpakai); Cair: cleared into one of the company's bank
// accounts, wholly used; Tolak: bounced after clearing, wholly used, partly replaced (Jumlah
// Diganti). Only what the status asks for can be typed.
class TFormqoKBTSAGiroMInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    enum { Baru = 0, Cair = 1, Tolak = 2 };

    TFormqoKBTSAGiroMInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSAGiroM* Record, int Mode);

    TTSAGiroM* Record;
    TDBTSAGiroM* DBTSAGiroM;
    TDBMRek* DBMRek;
    QLabel* LabelNmMBank;
    QLabel* LabelNmMCust;
    QLabel* LabelNominal;
    QGroupBox* RadioGroupStatus;
    QRadioButton* RadioBaru;
    QRadioButton* RadioCair;
    QRadioButton* RadioTolak;
    TqoLookupField* RekCair;
    TqoEdit* EditKdMRekCair;
    QLabel* LabelNmMRekCair;
    TqoFloatEdit* EditJmlPakai;
    TqoFloatEdit* EditJmlGanti;

    int Status() const;
    void SetStatus(int Status);

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;

private:
    // A click on a status: its amounts, then what may be typed.
    void statusClicked(int Status);
    // What may be typed under the status shown.
    void applyStatusRules();
};
