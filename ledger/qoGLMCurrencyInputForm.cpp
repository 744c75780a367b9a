/*
 * Moves one currency between its record and the entry window. LoadData fills the editors from
 * Record, ValidateData has the code and name checked, and CopyToRecord writes the editors back, so
 * typing alone does not change the record.
 */
#include "ledger/qoGLMCurrencyInputForm.h"

#include <QCheckBox>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "foundation/qoSYMUser.h"

TFormqoGLMCurrencyInput::TFormqoGLMCurrencyInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                                 int MenuId, TMCurrency* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    setWindowTitle(QStringLiteral("Master Mata Uang"));
    BindTable(DBMCurrency, Record);
    AllowSaveAs = true;
}

void TFormqoGLMCurrencyInput::LoadData()
{
    EditKode->setText(Record->KdMCurrency);
    EditNama->setText(Record->NmMCurrency);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

bool TFormqoGLMCurrencyInput::ValidateData()
{
    // The base checks come first; when they fail, the code and name are not looked at.
    return TFormqoMasterInputSimple::ValidateData() &&
           ValidateKodeNama(QStringLiteral("Kode Mata Uang"), QStringLiteral("Nama Mata Uang"));
}

void TFormqoGLMCurrencyInput::CopyToRecord()
{
    // The code loses its outer blanks, while the name is stored as typed. IsDefault has no editor
    // here, so an edit leaves the flag as it was.
    Record->KdMCurrency = EditKode->text().trimmed();
    Record->NmMCurrency = EditNama->text();
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->Aktif = CheckBoxAktif->isChecked();
    // A new row (also a copy made with Save As) is never the base currency.
    if (Mode == 1)
        Record->IsDefault = false;
}
