#pragma once
#include "forms/qoMasterForm.h"

class TDBMCust;

// The list of customers ("Master Customer"), active or not. A customer that a document, an
// opening balance or an incoming giro names cannot be deleted; the list saves to Excel
// ("qoARLMCust.fr3"), it does not print.
class TFormqoARMCust : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoARMCust(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                   const QString& Name = QString());

    TDBMCust* DBMCust;

    void GetSQL(QStringList& SQL) override;
    // Mode 2, the Save to Excel action: the list as shown, logged "SaveToFile" once written.
    void PrintRecord(int Mode) override;
};
