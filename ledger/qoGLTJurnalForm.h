#pragma once
#include "forms/qoMasterForm.h"
#include "ledger/qoGLTJurnal.h"

// The list of memorial journals ("Transaksi Jurnal Umum"), void ones included: new, edit,
// view, void, delete, and the journal's slip (print, preview, Excel).
class TFormqoGLTJurnal : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLTJurnal(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    // The record handed to the entry window, so the list sees a new journal's id.
    TTJurnal Record;
    TDBTJurnal* DBTJurnal;
    TDBTJurnalD* DBTJurnalD;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    void NewRecord() override;
    void OpenRecord(int Mode) override;
    void VoidRecord() override;
    void DeleteRecord() override;
    void PrintRecord(int Mode) override;
    bool PreviewSlip() override;

private:
    // The current row's journal into Record; false when it is gone.
    bool loadCurrent();
    // Refuses a journal in a posted period with its message.
    bool refusePosted();
    void showEntry(int Mode);
    bool Exporting = false;
};
