#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "receivables/qoARTSACust.h"

class QGroupBox;
class QRadioButton;
class TDBMSales;
class TqoDateTimePicker;
class TqoFloatEdit;
class TqoLookupField;
class TqoOpeningDates;

// The entry window of one opening row of a customer: an old down payment ("Uang Muka") or an
// old note ("Piutang") with its number, dates, salesman (notes only), amount and remark.
class TFormqoARTSACustInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    TFormqoARTSACustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSACust* Record, int Mode);

    TTSACust* Record;
    TDBTSACust* DBTSACust;
    TDBMSales* DBMSales;
    QLabel* LabelNmMCust;
    QGroupBox* RadioGroupIsDP;
    QRadioButton* RadioButtonDP;
    QRadioButton* RadioButtonPiutang;
    TqoDateTimePicker* EditTglNota;
    TqoDateTimePicker* EditTglJT;
    TqoLookupField* Sales;
    TqoFloatEdit* EditJml;
    TqoOpeningDates* Dates;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

protected:
    void CopyToRecord() override;

private:
    // The salesman and due date belong to a note: read-only for a down payment.
    void kindChanged();
};
