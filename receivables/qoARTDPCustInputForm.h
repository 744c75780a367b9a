#pragma once
#include "forms/qoTransInputForm.h"
#include "receivables/qoARTDPCust.h"

class TDBMCust;
class TDBMRef;
class TqoLookupField;
class TqoMeansLines;
class TqoMemDataSetModel;

// The entry window of a customer down payment ("Penerimaan Pembayaran DP Customer"): the
// customer, the date, a remark and the cash or bank accounts that received the money; the
// total is the sum of the lines.
class TFormqoARTDPCustInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoARTDPCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTDPCust* Record, int Mode);

    TTDPCust* Record;
    TDBTDPCust* DBTDPCust;
    TDBTDPCustD* DBTDPCustD;
    TDBMCust* DBMCust;
    TDBMRef* DBMRef;
    TqoLookupField* Customer;
    TqoMemDataSetModel* Lines;
    TqoMeansLines* MeansLines;
    Currency Total;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;
    void ShowTotals();

protected:
    void CopyToRecord() override;
};
