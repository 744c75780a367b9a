#pragma once
#include "forms/qoMasterForm.h"

class TDBMSup;

// The list of suppliers ("Master Supplier"), active or not. A supplier that a document, an
// opening balance or an outgoing giro names cannot be deleted.
class TFormqoAPMSup : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoAPMSup(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());

    TDBMSup* DBMSup;

    void GetSQL(QStringList& SQL) override;
};
