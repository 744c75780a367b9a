#pragma once
#include "forms/qoTransInputForm.h"
#include "receivables/qoARTKorPiut.h"

class QLabel;
class TDBMCust;
class TqoLinesCustomer;
class TqoLookupField;
class TqoMemDataSetModel;
class TqoOpenItemLines;
class TqoPrkColumn;
namespace qoAR {
class TDBTRef;
}

// The entry window of a receivable correction ("CN/DN Piutang"): one customer and lines that
// each correct one of its open items (invoice, return, opening note) by a Debit or a Kredit
// amount against a ledger account; the total is the signed sum of the lines.
class TFormqoARTKorPiutInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoARTKorPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTKorPiut* Record, int Mode);

    TTKorPiut* Record;
    TDBTKorPiut* DBTKorPiut;
    TDBTKorPiutD* DBTKorPiutD;
    TDBMCust* DBMCust;
    qoAR::TDBTRef* DBTRef;  // without corrections: only S, T and R items are corrected
    TqoLinesCustomer* LinesCustomer;
    TqoLookupField* Customer;
    TqoMemDataSetModel* Lines;
    TqoOpenItemLines* ItemLines;
    TqoPrkColumn* Account;
    QLabel* LabelNmMPrk;
    Currency Total;
    bool Clearing = false;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;
    // The current line: a corrected item of this customer, an account, Debit and Kredit not
    // below 0 and a remark; Message says what is missing.
    bool CheckDetail(QString& Message);
    void ShowTotals();

protected:
    void CopyToRecord() override;
    bool ApplyEffects() override;

private:
    void amountWritten(const QString& Field);
};
