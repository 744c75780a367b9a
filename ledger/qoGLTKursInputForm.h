#pragma once
#include "forms/qoMasterInputSimpleForm.h"

class QLabel;
class TqoDateTimePicker;
class TqoFloatEdit;
class TDBTKurs;
struct TTKurs;

// The entry window of one rate: its day (only for a new rate), the rate and a note. A second
// rate for a currency and day, once confirmed, overwrites the first.
class TFormqoGLTKursInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoGLTKursInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTKurs* Record,
                        int Mode);

    TTKurs* Record;
    TDBTKurs* DBTKurs;
    QLabel* LabelNmMCurrency;
    QLabel* LabelNmMCurrencyDefault;
    TqoDateTimePicker* EditTglKurs;
    TqoFloatEdit* EditKurs;

    void ApplyColors() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
