/*
 * Fills, checks and reads back the entry window of one ledger account. The constructor adds an
 * account type lookup to the editors of the simple master form and binds the table to the record.
 * LoadData copies the record into the editors, ValidateData judges what was typed, and
 * CopyToRecord writes the editors back. Record is held by pointer and written through, so it must
 * stay alive as long as the window uses it.
 */
#include "ledger/qoGLMPrkInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMJenisPrkInputForm.h"
#include "foundation/qoSYMUser.h"

TFormqoGLMPrkInput::TFormqoGLMPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                       TMPrk* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record),
      DBMPrk(new TDBMPrk(this, Global)),
      DBMJenisPrk(new TDBMJenisPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoGLMPrkInput"));
    setWindowTitle(QStringLiteral("Master Akun"));
    JenisPrk = new TqoLookupField(this, Global, DBMJenisPrk, QStringLiteral("MJenisPrk"));
    JenisPrk->Subject = QStringLiteral("Kode Jenis Akun");
    JenisPrk->Browse = [this] {
        TFormqoBrowse* browse = DBMJenisPrk->Browse();
        browse->FilterText.clear();
        return browse;
    };
    OfferAddMaster<TFormqoGLMJenisPrkInput, TMJenisPrk>(JenisPrk, JenisPrkMenuId);
    // These four point at the lookup field's own widgets, so a change made through them changes
    // JenisPrk itself.
    EditKdMJenisPrk = JenisPrk->Edit;
    LabelNmMJenisPrk = JenisPrk->LabelNama;
    ButtonBrowseMJenisPrk = JenisPrk->ButtonBrowse;
    ButtonAddMJenisPrk = JenisPrk->ButtonAdd;
    IdLayout->addWidget(NewCaption(QStringLiteral("Jenis Akun :"), true), 2, 0);
    IdLayout->addWidget(JenisPrk, 2, 1, 1, 2);
    WatchEditor(EditKdMJenisPrk);
    BindTable(DBMPrk, Record);
    AllowSaveAs = true;
}

void TFormqoGLMPrkInput::LoadData()
{
    EditKode->setText(Record->KdMPrk);
    EditNama->setText(Record->NmMPrk);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    JenisPrk->SetId(Record->IdMJenisPrk);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

bool TFormqoGLMPrkInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    // Carries just the typed code and name into the check; the type travels beside it as code
    // text, not as an id.
    TMPrk typed;
    typed.KdMPrk = EditKode->text();
    typed.NmMPrk = EditNama->text();
    QString message, field;
    TMJenisPrk jenis;
    const bool ok = DBMPrk->CheckRecord(typed, Mode, EditKdMJenisPrk->text(), jenis, message, field);
    // A type given but refused is the type field's to tell: its look-up knows a failed
    // statement from a code that is not there.
    if (!ok && (field != QLatin1String("KdMJenisPrk") || EditKdMJenisPrk->text().trimmed().isEmpty())) {
        // Reached for a bad code or name, or a blank type. A non-blank type that was refused skips
        // this branch and is judged by Recheck below.
        Global->ShowWarning(message);
        (field == QLatin1String("KdMPrk") ? EditKode : field == QLatin1String("NmMPrk") ? EditNama : EditKdMJenisPrk)
            ->setFocus();
        return false;
    }
    // Also runs when CheckRecord accepted everything, so the type is looked at once more before
    // CopyToRecord takes its id from the field.
    return JenisPrk->Recheck();
}

void TFormqoGLMPrkInput::CopyToRecord()
{
    TMPrk& r = *Record;
    r.KdMPrk = EditKode->text();
    r.NmMPrk = EditNama->text();
    r.IdMJenisPrk = JenisPrk->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.Aktif = CheckBoxAktif->isChecked();
}
