#pragma once
#include <QString>

#include "forms/qoBrowseForm.h"
#include "forms/qoMasterForm.h"

// The units of measure as a table class states them; an item names its unit.
class TDBTestStn : public TqoTable {
    Q_OBJECT
public:
    TDBTestStn(QObject* Owner, TqoGlobal* Global);

protected:
    QList<TqoInUse> InUse() const override;
};

// A small module list and lookup over the units of measure, built the way the module windows
// build theirs, to exercise the bases.
class TFormTestStn : public TFormqoMaster {
    Q_OBJECT
public:
    TFormTestStn(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name);

    // Extra columns the list's SELECT adds (for example "0 AS CountPrint").
    static QString ListSQL(const QString& Extra = QString());

    bool ShowAllowNew = true, ShowAllowEdit = true, ShowAllowDelete = true;
    bool ShowAllowVoid = false, ShowAllowPrint = false, ShowAllowSaveToExcel = false;
    bool ShowAllowChangeCode = false;

    void FormShow() override;
    void PrintRecord(int Mode) override;
};

// The lookup as the units' table class sets it up.
void SetUpStnBrowse(TFormqoBrowse& Browse);
