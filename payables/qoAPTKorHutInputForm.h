#pragma once
#include "payables/qoAPTKorHut.h"
#include "receivables/qoARSettleInput.h"

class TDBMCurrency;
class TDBMSup;
class TDBTKurs;
class TqoFloatEdit;

// The entry window of a payable correction ("CN/DN Hutang"): one supplier, its rate against
// the default currency, and lines that each correct one of its open items (purchase, return,
// opening payable) against a ledger account. "Kredit" raises the payable, "Debit" lowers it.
class TFormqoAPTKorHutInput : public TFormqoCorrectionInput {
    Q_OBJECT
public:
    TFormqoAPTKorHutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTKorHut* Record, int Mode);

    TTKorHut* Record;
    TDBTKorHut* DBTKorHut;
    TDBTKorHutD* DBTKorHutD;
    TDBMSup* DBMSup;
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    QLabel* LabelKdMCurrency;
    TqoFloatEdit* EditKurs;
    QLabel* LabelKdMCurrencyDefault;
    QLabel* LabelKdMCurrencyDefaultNetto;
    QLabel* LabelTotalDefault;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void ShowTotals() override;

protected:
    int DocumentId() const override { return Record->IdTKorHut; }
    int CorrectionAccount() const override;
    bool CheckLines(QString& Message) override { return DBTKorHut->CheckLines(*Record, Message); }
    void CopyToRecord() override;

private:
    // The supplier's currency code and whether it is the default currency (the rate is 1).
    void showCurrency(int IdMSup);
    int idMCurrency_ = 0;
    bool defaultCurrency_ = true;
};
