#pragma once
#include "forms/qoReportForm.h"

class QRadioButton;
class TDBMBank;
class TDBMKas;
class TDBMRef;
class TDBMRek;

// "Laporan Cash Flow": the movements of the cash accounts, the bank accounts or both over a
// period, an opening row per account first, as debit and credit.
class TFormqoKBLCashFlow : public TFormqoReport {
    Q_OBJECT
public:
    enum { Kas, Bank, Semua };

    TFormqoKBLCashFlow(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMKas* DBMKas;
    TDBMBank* DBMBank;
    TDBMRek* DBMRek;
    TDBMRef* DBMRef;

    QGroupBox* RadioGroupFilter;
    // "Kas", "Bank", "Semua".
    QList<QRadioButton*> RadioButtons;

    int Filter() const;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
    // The group captions and which editors take a filter, by the choice.
    void RadioGroupFilterClick();
};
