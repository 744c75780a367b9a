#pragma once
#include "forms/qoMasterForm.h"
#include "receivables/qoARMCust.h"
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

// The opening rows of one customer, with what is left of each; New, Edit and Delete only
// until the first posting, Edit of a row a later document uses only for viewing.
class TFormqoARTSACustDetail : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoARTSACustDetail(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const TMCust& Cust,
                           const QString& Name = QString());

    TMCust Cust;
    TDBTSACust* DBTSACust;
    QLabel* LabelNmMCust;

    void GetSQL(QStringList& SQL) override;

protected:
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
};
