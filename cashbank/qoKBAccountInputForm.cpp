/*
 * Entry windows for one cash account and one bank account, on top of a shared template that
 * handles the code, name, note and ledger account. Each constructor passes down its captions and
 * its own pair of setting accessors, then adds its rows to the detail grid. LoadData fills the
 * editors from the record, ValidateData checks them, and CopyToRecord carries them back. The bank
 * account window adds a bank lookup to each of these steps.
 */
#include "cashbank/qoKBAccountInputForm.h"

#include <QCheckBox>
#include <QPushButton>

#include "cashbank/qoKBMBank.h"
#include "cashbank/qoKBMBankInputForm.h"
#include "forms/qoStdCtrls.h"
#include "shell/qoSYModuleServices.h"

// The Kas accessors keep the proposed ledger account of cash accounts apart from the one the bank
// account window reads and writes through its Rek accessors.
TFormqoKBMKasInput::TFormqoKBMKasInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                       TMKas* Record, int Mode)
    : TFormqoKBAccountInputOf(Owner, Global, User, MenuId, Record, Mode,
                              {QStringLiteral("Kode Kas"), QStringLiteral("Nama Kas"), QStringLiteral("Kode Akun"),
                               &TDBSettingInfo::GetIdMPrkKasDefault, &TDBSettingInfo::SetIdMPrkKasDefault})
{
    setObjectName(QStringLiteral("FormqoKBMKasInput"));
    setWindowTitle(QStringLiteral("Master Kas"));
    AddDetail(QStringLiteral("Kode Akun :"), Akun);
}

void TFormqoKBMKasInput::LoadData() { LoadAccount(&TMKas::KdMKas, &TMKas::NmMKas); }

bool TFormqoKBMKasInput::ValidateData()
{
    // The checks stop at the first failure, so the user is told of one problem at a time; the
    // ledger account is looked at last.
    return TFormqoMasterInputSimple::ValidateData() && CheckKode() && CheckAkun();
}

void TFormqoKBMKasInput::CopyToRecord() { CopyAccount(&TMKas::KdMKas, &TMKas::NmMKas); }

TFormqoKBMRekInput::TFormqoKBMRekInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                       TMRek* Record, int Mode)
    : TFormqoKBAccountInputOf(Owner, Global, User, MenuId, Record, Mode,
                              {QStringLiteral("No. Rekening"), QStringLiteral("Nama Rekening"), QStringLiteral("Kode akun"),
                               &TDBSettingInfo::GetIdMPrkRekDefault, &TDBSettingInfo::SetIdMPrkRekDefault}),
      DBMBank(new TDBMBank(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBMRekInput"));
    setWindowTitle(QStringLiteral("Master Rekening Bank"));
    Bank = new TqoLookupField(this, Global, DBMBank, QStringLiteral("MBank"));
    Bank->Subject = QStringLiteral("Kode Bank");
    Bank->Browse = [this] { return DBMBank->Browse(); };
    OfferAddMaster<TFormqoKBMBankInput, TMBank>(Bank, MBankMenuId);
    Bank->ButtonBrowse->setToolTip(QStringLiteral("Browse"));
    Bank->ButtonAdd->setToolTip(QStringLiteral("Add Master"));
    // These point at the lookup's own widgets, so the read-only state and the empty check below
    // act on the field the user types in.
    EditKdMBank = Bank->Edit;
    LabelNmMBank = Bank->LabelNama;
    WatchEditor(EditKdMBank);
    AddDetail(QStringLiteral("Bank :"), Bank);
    AddDetail(QStringLiteral("Kode Akun :"), Akun);
}

void TFormqoKBMRekInput::LoadData()
{
    LoadAccount(&TMRek::KdMRek, &TMRek::NmMRek);
    Bank->SetId(Record->IdMBank);
}

void TFormqoKBMRekInput::SetMode(int mode)
{
    // The bank of an account in use is fixed (a check that cannot run counts as use).
    QString message;
    InUse = mode != 1 && Table->CheckInUse(Record->IdMRek, Record->KdMRek, message);
    TFormqoKBAccountInputOf::SetMode(mode);
    // The editor and the browse button are locked on the same condition; with only one of them
    // locked, the bank could still be changed through the other. Mode 3 locks both by itself.
    SetEditorReadOnly(EditKdMBank, mode == 3 || InUse);
    Bank->ButtonBrowse->setEnabled(mode != 3 && !InUse);
}

bool TFormqoKBMRekInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData() || !CheckKode())
        return false;
    // A bank of spaces only counts as empty and is refused here with its own message, before
    // Recheck looks at the choice.
    if (EditKdMBank->text().trimmed().isEmpty())
        return Refuse(RequiredText(QStringLiteral("Bank")), EditKdMBank);
    return Bank->Recheck() && CheckAkun();
}

void TFormqoKBMRekInput::CopyToRecord()
{
    // The shared part trims the code but stores the name as typed.
    CopyAccount(&TMRek::KdMRek, &TMRek::NmMRek);
    Record->IdMBank = Bank->Id();
}
