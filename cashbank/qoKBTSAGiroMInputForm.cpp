/*
 * Adds to the shared opening-state window the bank account into which a cleared incoming giro
 * went. The account can be entered, is required and is stored only under Cair; the other statuses
 * save 0.
 */
#include "cashbank/qoKBTSAGiroMInputForm.h"

#include <QPushButton>

#include "cashbank/qoKBMRek.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"

TFormqoKBTSAGiroMInput::TFormqoKBTSAGiroMInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                               TTSAGiroM* Record_, int Mode)
    : TFormqoKBTSAGiroInputOf(Owner, Global, User, MenuId, Record_, Mode, TqoGiroSide::Masuk()),
      DBMRek(new TDBMRek(this, Global))
{
    RekCair = new TqoLookupField(this, Global, DBMRek, QStringLiteral("MRekCair"));
    RekCair->Subject = QStringLiteral("No. Rekening");
    RekCair->Browse = [this] { return DBMRek->Browse(); };
    RekCair->ButtonBrowse->setToolTip(QStringLiteral("Browse"));
    EditKdMRekCair = RekCair->Edit;
    LabelNmMRekCair = RekCair->LabelNama;
    WatchEditor(EditKdMRekCair);
    AddStatusRow(QStringLiteral("Cair ke Rek :"), RekCair);
}

void TFormqoKBTSAGiroMInput::LoadData()
{
    RekCair->SetId(Record->IdMRekCair);
    TFormqoKBTSAGiroInputOf::LoadData();
}

void TFormqoKBTSAGiroMInput::ApplyStatusRules()
{
    TFormqoKBTSAGiroInputOf::ApplyStatusRules();
    const bool open = Mode != 3 && Status() == Cair;
    SetEditorReadOnly(EditKdMRekCair, !open);
    RekCair->ButtonBrowse->setEnabled(open);
}

bool TFormqoKBTSAGiroMInput::ValidateStatus()
{
    // Under Baru and Tolak the account is not stored, so a stale one must not hold up the save.
    if (Status() != Cair)
        return true;
    if (EditKdMRekCair->text().trimmed().isEmpty())
        return Refuse(RequiredText(QStringLiteral("No. Rekening")), EditKdMRekCair);
    return RekCair->Recheck();
}

void TFormqoKBTSAGiroMInput::CopyToRecord()
{
    TFormqoKBTSAGiroInputOf::CopyToRecord();
    // An account picked before the status changed stays in the field, so it is filtered here:
    // account 12 under Cair saves 12, under Tolak 0.
    Record->IdMRekCair = Status() == Cair ? RekCair->Id() : 0;
}
