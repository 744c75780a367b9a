/*
 * Edits one account type in a record passed in by pointer. FormShow fills the type combo, LoadData
 * copies the record into the editors, ValidateData checks what was typed, and CopyToRecord writes
 * the editors back into the same record. The combo's row stands for the type code, shifted by one.
 */
#include "ledger/qoGLMJenisPrkInputForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/qoConstant.h"
#include "foundation/qoGlobal.h"

TFormqoGLMJenisPrkInput::TFormqoGLMJenisPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                                 int MenuId, TMJenisPrk* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record),
      DBMJenisPrk(new TDBMJenisPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoGLMJenisPrkInput"));
    setWindowTitle(QStringLiteral("Master Jenis Akun"));
    EditTipePrk = new QComboBox(this);
    EditTipePrk->setObjectName(QStringLiteral("EditTipePrk"));
    IdLayout->addWidget(NewCaption(QStringLiteral("Tipe :")), 2, 0);
    IdLayout->addWidget(EditTipePrk, 2, 1);
    WatchEditor(EditTipePrk);
    BindTable(DBMJenisPrk, Record);
    AllowSaveAs = true;
}

void TFormqoGLMJenisPrkInput::FormShow()
{
    // Clearing first keeps the five labels from doubling when the window is shown again. Filling
    // comes before the base call because a combo without items cannot take the row LoadData
    // selects.
    EditTipePrk->clear();
    for (int code = 1; code <= 5; ++code)
        EditTipePrk->addItem(QString::fromUtf8(AccountGroupNames[size_t(code)]));
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoGLMJenisPrkInput::LoadData()
{
    EditKode->setText(Record->KdMJenisPrk);
    EditNama->setText(Record->NmMJenisPrk);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    // Codes start at 1 and combo rows at 0, so TipePrk 3 selects row 2 and CopyToRecord turns row
    // 2 back into 3.
    EditTipePrk->setCurrentIndex(Record->TipePrk - 1);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

void TFormqoGLMJenisPrkInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    SetEditorReadOnly(EditTipePrk, mode == 3);
}

bool TFormqoGLMJenisPrkInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    // The check runs on a scratch record holding just the code and name, so a refused entry leaves
    // Record as it was.
    TMJenisPrk typed;
    typed.KdMJenisPrk = EditKode->text();
    typed.NmMJenisPrk = EditNama->text();
    QString message, field;
    if (DBMJenisPrk->CheckRecord(typed, Mode, message, field))
        return true;
    // Focus goes to the name only if the check named NmMJenisPrk; any other field name leads to
    // the code.
    Global->ShowWarning(message);
    (field == QLatin1String("NmMJenisPrk") ? EditNama : EditKode)->setFocus();
    return false;
}

void TFormqoGLMJenisPrkInput::CopyToRecord()
{
    TMJenisPrk& r = *Record;
    r.KdMJenisPrk = EditKode->text();
    r.NmMJenisPrk = EditNama->text();
    r.TipePrk = EditTipePrk->currentIndex() + 1;
    r.Keterangan = EditKeterangan->toPlainText();
    r.Aktif = CheckBoxAktif->isChecked();
}
