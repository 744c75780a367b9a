#pragma once
#include "forms/qoTransInputForm.h"
#include "foundation/qoCurrency.h"
#include "ledger/qoGLTJurnal.h"

class QLabel;
class TDBMCurrency;
class TqoGLPrkLines;

// The entry window of a memorial journal ("Transaksi Jurnal Umum"): number, date, note and
// lines that each book one account on the debit or the credit side. Always in the base
// currency at rate 1; saved only when the debit and credit totals, as stored, are equal.
class TFormqoGLTJurnalInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoGLTJurnalInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                          TTJurnal* Record, int Mode);

    TTJurnal* Record;  // the list's record: a saved journal's values come back in it
    TDBTJurnal* DBTJurnal;
    TTJurnalD TJurnalD;  // the values of a new line
    TDBTJurnalD* DBTJurnalD;
    TDBMCurrency* DBMCurrency;
    TqoGLPrkLines* Lines;
    Currency TotalD, TotalK;
    // False while a total of the lines lies beyond the range of money.
    bool TotalsInRange = true;

    QLabel* LabelCaptionTotalKredit;
    QLabel* LabelTotalKredit;
    QLabel* LabelCaptionSelisih;
    QLabel* LabelSelisih;
    QLabel* LabelNmMPrk;

    void FormShow() override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    // The current line must name an account and carry a note; Message says what is missing.
    // The amount of the side without an account is set to 0 either way.
    bool CheckDetail(QString& Message);
    void SumDetail();
    void ShowTotals();

protected:
    void CopyToRecord() override;

private:
    void newLine(TqoMemDataSet& Lines);
    // True when no line books to a sub-ledger's own account, or the clerk goes on knowing it.
    bool confirmSubledgerAccounts();
};
