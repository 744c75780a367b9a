#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "payables/qoAPTSASup.h"

class QGroupBox;
class QRadioButton;
class TDBMCurrency;
class TDBTKurs;
class TqoDateTimePicker;
class TqoFloatEdit;
class TqoOpeningDates;

// The entry window of one opening row of a supplier: an old advance ("Uang Muka") or an old
// note ("Hutang") with its number, dates (a due date for notes only), amount, the supplier's
// currency and its rate (typed only for a foreign currency) and remark.
class TFormqoAPTSASupInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoAPTSASupInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSASup* Record, int Mode);

    TTSASup* Record;
    TDBTSASup* DBTSASup;
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    QLabel* LabelNmMSup;
    QGroupBox* RadioGroupIsDP;
    QRadioButton* RadioButtonDP;
    QRadioButton* RadioButtonHutang;
    TqoDateTimePicker* EditTglNota;
    TqoFloatEdit* EditJml;
    QLabel* LabelMCurrency;
    TqoFloatEdit* EditKurs;
    QLabel* LabelKursDefault;
    TqoDateTimePicker* EditTglJT;
    TqoOpeningDates* Dates;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

protected:
    void CopyToRecord() override;

private:
    // The due date belongs to a note: read-only for an advance and in view mode.
    void EnableTglJT();
    bool defaultCurrency_ = true;
};
