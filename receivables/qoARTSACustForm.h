#pragma once
#include "forms/qoMasterForm.h"
#include "forms/qoPartyOpeningForm.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARTSACust.h"

// The customers' opening balances ("Saldo Awal Uang Muka / Piutang Customer"): one row per
// active customer with its opening down payments and notes; Edit and Show open the rows of
// the customer.
class TFormqoARTSACust : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoARTSACust(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBMCust* DBMCust;

    void GetSQL(QStringList& SQL) override;
    void OpenRecord(int Mode) override;
};

// The opening rows of one customer (see TFormqoOpeningDetailOf), with the salesman of each.
class TFormqoARTSACustDetail : public TFormqoOpeningDetailOf<TTSACust> {
    Q_OBJECT
public:
    TFormqoARTSACustDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const TMCust& Cust,
                           const QString& Name = QString());

    TMCust Cust;
    TDBTSACust* DBTSACust;
    QLabel* LabelNmMCust;
};
