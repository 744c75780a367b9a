#pragma once
#include "forms/qoMasterForm.h"
#include "ledger/qoGLTJurnal.h"

// The list of memorial journals ("Transaksi Jurnal Umum"), void ones included: new, edit,
// view, void, delete, and the journal's slip (print, preview, Excel).
class TFormqoGLTJurnal : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLTJurnal(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBTJurnal* DBTJurnal;
    TDBTJurnalD* DBTJurnalD;

    void GetSQL(QStringList& SQL) override;
    bool VoidRow(int Id) override;
    void PrintRecord(int Mode) override;
};
