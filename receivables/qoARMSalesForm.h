#pragma once
#include "forms/qoMasterForm.h"

class TDBMSales;

// The list of salesmen ("Master Sales") with their managers, active or not; a salesman that
// documents, categories or other salesmen name cannot be deleted. No print, no export.
class TFormqoARMSales : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoARMSales(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBMSales* DBMSales;

    void GetSQL(QStringList& SQL) override;
};
