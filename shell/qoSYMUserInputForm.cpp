#include "shell/qoSYMUserInputForm.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoFormParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoPassword.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMUser.h"

TFormqoSYMUserInput::TFormqoSYMUserInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                         TMUser* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode), Record(Record)
{
    setWindowTitle(QStringLiteral("Master User"));
    DBLevel = new TDBMLevel(this, Global);
    BindTable(DBUser, Record);

    // User names keep their letter case.
    EditKode->SetUpperCase(false);
    if (QLayoutItem* item = IdLayout->itemAtPosition(0, 0))
        if (auto* caption = qobject_cast<QLabel*>(item->widget()))
            caption->setText(QStringLiteral("User Name : *"));

    EditKdMLevel = new TqoEdit(this);
    EditKdMLevel->setObjectName(QStringLiteral("EditKdMLevel"));
    EditKdMLevel->SetUpperCase(true);
    WatchEditor(EditKdMLevel);
    ActionBrowseMLevel = qoNewAction(this, "ActionBrowseMLevel", QStringLiteral("..."), QKeySequence());
    connect(ActionBrowseMLevel, &QAction::triggered, this, [this] { BrowseLevel(); });
    ButtonBrowseMLevel = new QToolButton(this);
    ButtonBrowseMLevel->setObjectName(QStringLiteral("ButtonBrowseMLevel"));
    ButtonBrowseMLevel->setDefaultAction(ActionBrowseMLevel);
    ButtonBrowseMLevel->setFocusPolicy(Qt::NoFocus);
    auto* level = new QHBoxLayout;
    level->addWidget(EditKdMLevel);
    level->addWidget(ButtonBrowseMLevel);
    level->addStretch();
    IdLayout->addWidget(NewCaption(QStringLiteral("Level :"), true), 2, 0);
    IdLayout->addLayout(level, 2, 1, 1, 2);
    connect(EditKdMLevel, &QLineEdit::editingFinished, this, [this] { EditKdMLevelExit(); });
    resize(560, 360);
}

void TFormqoSYMUserInput::FormShow()
{
    AllowSaveAs = true;
    UserChanged();
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoSYMUserInput::UserChanged()
{
    // The acting user's level decides what he may give, also after Alt+U.
    OwnLevel.Clear();
    DBLevel->GetById(ActiveUser->IdMLevel, OwnLevel);
}

void TFormqoSYMUserInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    SetEditorReadOnly(EditKdMLevel, mode == 3);
    ActionBrowseMLevel->setEnabled(mode != 3);
}

void TFormqoSYMUserInput::LoadData()
{
    TFormqoMasterInputSimple::LoadData();
    EditKode->setText(Record->KdMUser);
    EditNama->setText(Record->NmMUser);
    ShowLevel(Level, Record->IdMLevel);
    EditKeterangan->setPlainText(Record->Keterangan);
    CheckBoxAktif->setChecked(Record->Aktif);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
}

void TFormqoSYMUserInput::ShowLevel(TMLevel& Level, int Id)
{
    if (Id != -1) {
        Level.Clear();
        if (!DBLevel->GetById(Id, Level))
            Level.Clear();
    }
    EditKdMLevel->setText(Level.KdMLevel);
}

bool TFormqoSYMUserInput::CheckLevel(const QString& Kode, TMLevel& Level)
{
    const auto refuse = [this](const QString& text) {
        Global->ShowWarning(text);
        EditKdMLevel->setFocus();
        return false;
    };
    if (Kode.trimmed().isEmpty()) {
        Level.Clear();
        return true;
    }
    Level.Clear();
    if (!DBLevel->GetByKode(Kode, Level))
        return refuse(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Level User ") + Kode));
    if (!Level.Aktif)
        return refuse(QStringLiteral("%1 tidak aktif.").arg(QStringLiteral("Level User ") + Kode));
    if (OwnRank() == 0 || Level.OrderBy >= OwnRank())
        return true;
    return refuse(QStringLiteral("Hak akses level user ") + Kode +
                  QStringLiteral(" lebih tinggi dari hak akses level anda."));
}

void TFormqoSYMUserInput::EditKdMLevelExit()
{
    if (EditKdMLevel->ReadOnly() || EditKdMLevel->text() == Level.KdMLevel)
        return;
    if (CheckLevel(EditKdMLevel->text(), Level))
        ShowLevel(Level, -1);
}

TFormqoBrowse* TFormqoSYMUserInput::LevelBrowse()
{
    if (LevelBrowse_)
        return LevelBrowse_;
    LevelBrowse_ = new TFormqoBrowse(this, Global);
    TFormqoBrowse& b = *LevelBrowse_;
    b.FromText = QStringLiteral("( ") + TDBMLevel::ListSQL(true) + QStringLiteral(" ) MLevel");
    b.Fields.Clear();
    b.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMLevel"), QStringLiteral("IdMLevel"), 3, 0, false);
    b.Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMLevel"), QStringLiteral("KdMLevel"), 1, 80);
    b.Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMLevel"), QStringLiteral("NmMLevel"), 1, 170);
    b.Fields.Add(QStringLiteral("Urutan"), QStringLiteral("OrderBy"), QStringLiteral("OrderBy"), 3, 80);
    b.Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200);
    b.IdFieldName = QStringLiteral("IdMLevel");
    b.KodeFieldName = QStringLiteral("KdMLevel");
    b.NamaFieldName = QStringLiteral("NmMLevel");
    b.DefaultFilterFieldIdx = 1;
    b.DefaultOrderFieldIdx = 3;
    return LevelBrowse_;
}

void TFormqoSYMUserInput::BrowseLevel()
{
    TFormqoBrowse* browse = LevelBrowse();
    browse->Where2Text = OwnRank() != 0 ? QStringLiteral("OrderBy >= ") + SqlInt(OwnRank()) : QString();
    browse->exec();
    if (!browse->Selected || EditKdMLevel->ReadOnly() || !EditKdMLevel->isEnabled())
        return;
    if (CheckLevel(browse->SelectedKode, Level)) {
        ShowLevel(Level, -1);
        EditKdMLevel->setFocus();
    }
}

void TFormqoSYMUserInput::BrowseField()
{
    TFormqoMasterInputSimple::BrowseField();
    if (EditKdMLevel->hasFocus())
        BrowseLevel();
}

bool TFormqoSYMUserInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    const auto refuse = [this](const QString& text, QWidget* editor) {
        Global->ShowWarning(text);
        editor->setFocus();
        return false;
    };
    const QString name = EditKode->text();
    if (name.trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Username")), EditKode);
    if (name.length() < 3)
        return refuse(QStringLiteral("Panjang %1 harus lebih dari %2 karakter.")
                          .arg(QStringLiteral("Username"), QStringLiteral("2")),
                      EditKode);
    if (Mode == 1 && DBUser->KodeExists(name))
        return refuse(ExistsText(QStringLiteral("Username ") + name), EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Nama User")), EditNama);
    if (EditKdMLevel->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Level User")), EditKdMLevel);
    return CheckLevel(EditKdMLevel->text(), Level);
}

void TFormqoSYMUserInput::CopyToRecord()
{
    Record->KdMUser = EditKode->text();
    Record->NmMUser = EditNama->text();
    Record->IdMLevel = Level.IdMLevel;
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->Aktif = CheckBoxAktif->isChecked();
    if (Mode == 1)
        Record->Pwd = PasswordHash(Record->KdMUser);
}

