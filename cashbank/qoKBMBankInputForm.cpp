/*
 * Moves one bank between its record and the entry fields: LoadData fills the fields, ValidateData
 * checks them and CopyToRecord writes them back. The record comes from the caller and must not be
 * null, since it is read and written through the pointer.
 */
#include "cashbank/qoKBMBankInputForm.h"

#include <QCheckBox>
#include <QLabel>

#include "cashbank/qoKBMBank.h"
#include "forms/qoStdCtrls.h"

TFormqoKBMBankInput::TFormqoKBMBankInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId, TMBank* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMBank(new TDBMBank(this, Global))
{
    setWindowTitle(QStringLiteral("Master Bank"));
    BindTable(DBMBank, Record);
    AllowSaveAs = true;
}

void TFormqoKBMBankInput::LoadData()
{
    EditKode->setText(Record->KdMBank);
    EditNama->setText(Record->NmMBank);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

// The base check runs first; when it fails, the code and name are not checked and the result is
// false.
bool TFormqoKBMBankInput::ValidateData()
{
    return TFormqoMasterInputSimple::ValidateData() &&
           CheckKodeNama(QStringLiteral("Kode Bank"), QStringLiteral("Nama Bank"));
}

void TFormqoKBMBankInput::CopyToRecord()
{
    // The code alone loses its outer blanks; name and note are stored as typed.
    Record->KdMBank = EditKode->text().trimmed();
    Record->NmMBank = EditNama->text();
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->Aktif = CheckBoxAktif->isChecked();
}
