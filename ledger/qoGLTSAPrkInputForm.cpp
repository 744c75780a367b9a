#include "ledger/qoGLTSAPrkInputForm.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"

TFormqoGLTSAPrkInput::TFormqoGLTSAPrkInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, TTSAPrk* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record),
      DBTSAPrk(new TDBTSAPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoGLTSAPrkInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Akun"));
    EditJml = new TqoFloatEdit(this);
    EditJml->setObjectName(QStringLiteral("EditJml"));
    // Shown as the list shows it, so the amount reads alike in both windows.
    EditJml->SetDisplayFormat(QStringLiteral("#,##0.##"));
    IdLayout->addWidget(new QLabel(QStringLiteral("Jumlah :"), this), 2, 0);
    IdLayout->addWidget(EditJml, 2, 1);
    // Only typing changes the amount: the editor's own switch between the formatted and the
    // plain number on entering and leaving it is no change.
    connect(EditJml, &QLineEdit::textEdited, this, [this] { Modified = true; });
    // No required marks: code and name are the account's, shown only.
    SetCaption(LabelKode, QStringLiteral("Kode :"));
    SetCaption(LabelNama, QStringLiteral("Nama :"));
    CheckBoxAktif->hide();
    BindTable(DBTSAPrk, Record);
}

void TFormqoGLTSAPrkInput::FormShow()
{
    EditJml->SetReadOnlyColor(Global->Setting->Color.FieldReadOnlyColor);
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoGLTSAPrkInput::LoadData()
{
    EditKode->setText(Record->KdMPrk);
    EditNama->setText(Record->NmMPrk);
    EditJml->SetCurrencyValue(Record->Jml);
    EditKeterangan->setPlainText(Record->Keterangan);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

void TFormqoGLTSAPrkInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    SetEditorReadOnly(EditKode, true);
    SetEditorReadOnly(EditNama, true);
    SetEditorReadOnly(EditJml, mode == 3);
    EditJml->setFocus();
}

void TFormqoGLTSAPrkInput::CopyToRecord()
{
    Record->Jml = EditJml->CurrencyValue();
    Record->Keterangan = EditKeterangan->toPlainText();
}
