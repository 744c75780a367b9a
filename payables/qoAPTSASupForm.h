#pragma once
#include "forms/qoMasterForm.h"
#include "forms/qoPartyOpeningForm.h"
#include "parties/qoAPMSup.h"
#include "payables/qoAPTSASup.h"

// The suppliers' opening balances ("Saldo Awal Uang Muka / Hutang Supplier"): one row per
// active supplier with its opening advances and notes; Edit and Show open the rows of the
// supplier.
class TFormqoAPTSASup : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoAPTSASup(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBMSup* DBMSup;

    void GetSQL(QStringList& SQL) override;
    void OpenRecord(int Mode) override;
};

// The opening rows of one supplier (see TFormqoOpeningDetailOf).
class TFormqoAPTSASupDetail : public TFormqoOpeningDetailOf<TTSASup> {
    Q_OBJECT
public:
    TFormqoAPTSASupDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const TMSup& Sup,
                          const QString& Name = QString());

    TMSup Sup;
    TDBTSASup* DBTSASup;
    QLabel* LabelNmMSup;
};
