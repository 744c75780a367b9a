#include "ledger/qoGLMPrkInputForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoFormParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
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
    EditKdMJenisPrk = new TqoEdit(this);
    EditKdMJenisPrk->setObjectName(QStringLiteral("EditKdMJenisPrk"));
    EditKdMJenisPrk->SetUpperCase(true);
    EditKdMJenisPrk->installEventFilter(this);
    LabelNmMJenisPrk = new QLabel(this);
    LabelNmMJenisPrk->setObjectName(QStringLiteral("LabelNmMJenisPrk"));
    ActionBrowseMJenisPrk = qoNewAction(this, "ActionBrowseMJenisPrk", QStringLiteral("..."),
                                        QKeySequence(), QStringLiteral("Browse Jenis Akun"));
    ActionAddMJenisPrk = qoNewAction(this, "ActionAddMJenisPrk", QStringLiteral("+"), QKeySequence(),
                                     QStringLiteral("Tambah Jenis Akun"));
    connect(ActionBrowseMJenisPrk, &QAction::triggered, this, [this] { BrowseMJenisPrk(); });
    connect(ActionAddMJenisPrk, &QAction::triggered, this, [this] { AddMJenisPrk(); });
    ButtonBrowseMJenisPrk = qoNewToolButton(this, "ButtonBrowseMJenisPrk", ActionBrowseMJenisPrk);
    ButtonAddMJenisPrk = qoNewToolButton(this, "ButtonAddMJenisPrk", ActionAddMJenisPrk);
    for (QPushButton* b : {ButtonBrowseMJenisPrk, ButtonAddMJenisPrk}) {
        b->setFixedWidth(26);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(EditKdMJenisPrk);
    row->addWidget(ButtonBrowseMJenisPrk);
    row->addWidget(ButtonAddMJenisPrk);
    row->addWidget(LabelNmMJenisPrk, 1);
    IdLayout->addWidget(NewCaption(QStringLiteral("Jenis Akun :"), true), 2, 0);
    IdLayout->addLayout(row, 2, 1, 1, 2);
    WatchEditor(EditKdMJenisPrk);
    // Periode names the live row: the period copies share its id.
    TqoRecordBinding binding;
    binding.Table = QStringLiteral("qoGLMPrk");
    binding.KeyField = QStringLiteral("Periode = 0 AND IdMPrk");
    binding.Id = &Record->IdMPrk;
    binding.IdMUserCreate = &Record->IdMUserCreate;
    binding.TglCreate = &Record->TglCreate;
    binding.IdMUserUpdate = &Record->IdMUserUpdate;
    binding.TglUpdate = &Record->TglUpdate;
    BindRecord(binding);
}

void TFormqoGLMPrkInput::FormShow()
{
    AllowSaveAs = true;
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoGLMPrkInput::LoadData()
{
    EditKode->setText(Record->KdMPrk);
    EditNama->setText(Record->NmMPrk);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    if (!DBMJenisPrk->GetById(Record->IdMJenisPrk, MJenisPrk))
        MJenisPrk.Clear();
    showJenisPrk();
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

void TFormqoGLMPrkInput::SetMode(int mode)
{
    ActionAddMJenisPrk->setVisible(MayAddMaster(JenisPrkMenuId));
    TFormqoMasterInputSimple::SetMode(mode);
    SetEditorReadOnly(EditKdMJenisPrk, mode == 3);
    ActionBrowseMJenisPrk->setEnabled(mode != 3);
}

void TFormqoGLMPrkInput::showJenisPrk()
{
    EditKdMJenisPrk->setText(MJenisPrk.KdMJenisPrk);
    LabelNmMJenisPrk->setText(MJenisPrk.NmMJenisPrk);
}

bool TFormqoGLMPrkInput::CheckJenisPrk(const QString& Kode)
{
    QString message;
    if (DBMJenisPrk->CheckKode(Kode, MJenisPrk, message))
        return true;
    LabelNmMJenisPrk->clear();
    Global->ShowWarning(message);
    EditKdMJenisPrk->setFocus();
    return false;
}

bool TFormqoGLMPrkInput::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the type field by the keyboard or the mouse checks what was typed; focus lost
    // to another window (a message box) does not.
    if (watched == EditKdMJenisPrk && event->type() == QEvent::FocusOut && !checking_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !EditKdMJenisPrk->ReadOnly() && EditKdMJenisPrk->text() != MJenisPrk.KdMJenisPrk) {
            checking_ = true;
            if (CheckJenisPrk(EditKdMJenisPrk->text()))
                showJenisPrk();
            checking_ = false;
        }
    }
    return TFormqoMasterInputSimple::eventFilter(watched, event);
}

void TFormqoGLMPrkInput::BrowseMJenisPrk()
{
    TFormqoBrowse* browse = DBMJenisPrk->Browse();
    browse->FilterText.clear();
    browse->exec();
    if (EditKdMJenisPrk->ReadOnly() || !EditKdMJenisPrk->isEnabled() || !browse->Selected)
        return;
    if (CheckJenisPrk(browse->SelectedKode)) {
        showJenisPrk();
        EditKdMJenisPrk->setFocus();
    }
}

void TFormqoGLMPrkInput::AddMJenisPrk()
{
    AddMasterWindow<TFormqoGLMJenisPrkInput, TMJenisPrk>(JenisPrkMenuId);
}

void TFormqoGLMPrkInput::BrowseField()
{
    if (focusWidget() == EditKdMJenisPrk)
        BrowseMJenisPrk();
}

void TFormqoGLMPrkInput::AddMaster()
{
    if (focusWidget() == EditKdMJenisPrk)
        AddMJenisPrk();
}

bool TFormqoGLMPrkInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    TMPrk typed;
    typed.KdMPrk = EditKode->text();
    typed.NmMPrk = EditNama->text();
    QString message, field;
    if (DBMPrk->CheckRecord(typed, Mode, EditKdMJenisPrk->text(), MJenisPrk, message, field)) {
        showJenisPrk();
        return true;
    }
    if (field == QLatin1String("KdMJenisPrk"))
        LabelNmMJenisPrk->clear();
    Global->ShowWarning(message);
    if (field == QLatin1String("KdMPrk"))
        EditKode->setFocus();
    else if (field == QLatin1String("NmMPrk"))
        EditNama->setFocus();
    else
        EditKdMJenisPrk->setFocus();
    return false;
}

bool TFormqoGLMPrkInput::SaveData()
{
    TMPrk& r = *Record;
    r.KdMPrk = EditKode->text();
    r.NmMPrk = EditNama->text();
    r.IdMJenisPrk = MJenisPrk.IdMJenisPrk;
    r.Keterangan = EditKeterangan->toPlainText();
    r.Aktif = CheckBoxAktif->isChecked();
    StampRecord();
    const int keptId = r.IdMPrk;
    // A new account comes with its opening-balance row, in this same transaction.
    const auto write = [&] {
        return Mode == 1 ? DBMPrk->InsertRow(r) : RowUnchanged() && DBMPrk->UpdateRow(r);
    };
    if (RunInTransaction(Global->Connection, write))
        return true;
    r.IdMPrk = keptId;
    return false;
}
