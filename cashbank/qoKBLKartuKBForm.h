#pragma once
#include "forms/qoReportForm.h"

class QRadioButton;
class TDBMBank;
class TDBMCust;
class TDBMGiroK;
class TDBMGiroM;
class TDBMKas;
class TDBMRek;
class TDBMSup;
enum class TKartuKBKind;

// "Kartu Kas / Bank / Giro": the ledger card of cash accounts, bank accounts, incoming or
// outgoing giros over a period, per account its opening balance, its movements split into
// debit and credit, and its closing balance.
class TFormqoKBLKartuKB : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoKBLKartuKB(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMKas* DBMKas;
    TDBMBank* DBMBank;
    TDBMRek* DBMRek;
    TDBMGiroM* DBMGiroM;
    TDBMGiroK* DBMGiroK;
    TDBMCust* DBMCust;
    TDBMSup* DBMSup;

    QGroupBox* RadioGroupFilter;
    // "Kas", "Bank", "Giro Masuk", "Giro Keluar".
    QList<QRadioButton*> RadioButtons;
    TqoEdit* EditKeterangan;

    TKartuKBKind Kind() const;
    // The template of the chosen kind, without ".fr3".
    QString TemplateName() const;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void BeforeShow() override;
    // The group captions, the second group's state and the order items of the chosen kind.
    void RadioGroupFilterClick();

private:
    // The pickers of the two groups for the chosen kind (their buttons run whichever is set).
    void setPickers();
};
