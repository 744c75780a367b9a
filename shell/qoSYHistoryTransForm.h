#pragma once
#include "forms/qoMasterForm.h"

// The transaction history: the rows of the transaction log with the user and the document
// they name; it only lists, filters and orders.
class TFormqoSYHistoryTrans : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoSYHistoryTrans(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                          const QString& Name = QString());

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
};
