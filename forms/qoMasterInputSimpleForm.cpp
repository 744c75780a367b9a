/*
 * Builds the entry window of a master record, with its code, name, active flag and remark, and
 * carries its save, copy and cancel paths. The constructor lays out the editors in one of three
 * body shapes chosen by the deriving class. SetMode then opens or locks them for a new (1), edited
 * (2) or viewed (3) record. Saving copies the editors into the bound record and puts the record
 * back when the write fails. Save As runs the ordinary CheckAndSave with Mode switched to 1 for
 * its duration.
 */
#include "forms/qoMasterInputSimpleForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/qoBusyScope.h"
#include "forms/qoFormParts.h"
#include "forms/qoInputBoxForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/qoSYMUser.h"

TFormqoMasterInputSimple::TFormqoMasterInputSimple(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                                   int MenuId, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode, TDetailKind::Frame)
{
}

// A virtual call made from here would not reach a deriving class, so the shape of the body comes
// in as Kind.
TFormqoMasterInputSimple::TFormqoMasterInputSimple(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                                   int MenuId, int Mode, TDetailKind Kind)
    : TFormqoEntry(Owner, Global, User, MenuId, Mode)
{
    ActionSaveAs = qoNewAction(this, "ActionSaveAs", QStringLiteral("Save &As"), Qt::SHIFT | Qt::Key_F2,
                             QStringLiteral("Simpan Data"));
    connect(ActionSaveAs, &QAction::triggered, this, [this] { SaveAs(); });
    ButtonSaveAs = qoNewToolButton(PanelButton, "ButtonSaveAs", ActionSaveAs);
    ToolButtons = {ButtonSaveAs, ButtonSave, ButtonCancel};
    LayoutToolBar();

    EditKode = new TqoEdit(this);
    EditKode->setObjectName(QStringLiteral("EditKode"));
    EditKode->SetUpperCase(true);
    EditNama = new TqoEdit(this);
    EditNama->setObjectName(QStringLiteral("EditNama"));
    EditKeterangan = new TqoMemo(this);
    EditKeterangan->setObjectName(QStringLiteral("EditKeterangan"));
    EditKeterangan->SetMaxLength(255);
    CheckBoxAktif = new QCheckBox(QStringLiteral("Aktif"), this);
    CheckBoxAktif->setObjectName(QStringLiteral("CheckBoxAktif"));
    CheckBoxAktif->setChecked(true);
    // The casts give the list a single element type, since the editors are of different classes.
    for (QWidget* e : {static_cast<QWidget*>(EditKode), static_cast<QWidget*>(EditNama),
                       static_cast<QWidget*>(EditKeterangan), static_cast<QWidget*>(CheckBoxAktif)})
        WatchEditor(e);

    IdLayout = new QGridLayout;
    LabelKode = NewCaption(QStringLiteral("Kode :"), true, "LabelKode");
    LabelNama = NewCaption(QStringLiteral("Nama :"), true, "LabelNama");
    LabelKeterangan = NewCaption(QStringLiteral("Keterangan :"), false, "LabelKeterangan");
    IdLayout->addWidget(LabelKode, 0, 0);
    IdLayout->addWidget(EditKode, 0, 1);
    IdLayout->addWidget(CheckBoxAktif, 0, 2);
    IdLayout->addWidget(LabelNama, 1, 0);
    // Spans columns 1 and 2, so the name runs below both the code and the check box.
    IdLayout->addWidget(EditNama, 1, 1, 1, 2);
    ShapeId = qoNewGroup(this, "ShapeId", "LabelId", "ShapeLineId", QStringLiteral("Id"), LabelId,
                         ShapeLineId, IdLayout);
    BodyLayout->addWidget(ShapeId);

    DetailLayout = new QVBoxLayout;
    switch (Kind) {
    case TDetailKind::Frame: {
        auto* memo = new QGridLayout;
        memo->addWidget(LabelKeterangan, 0, 0, Qt::AlignTop);
        memo->addWidget(EditKeterangan, 0, 1);
        DetailLayout->addLayout(memo);
        ShapeDetail = qoNewGroup(this, "ShapeDetail", "LabelDetail", "ShapeLineDetail",
                                 QStringLiteral("Detail"), LabelDetail, ShapeLineDetail, DetailLayout);
        BodyLayout->addWidget(ShapeDetail, 1);
        break;
    }
    // This shape makes no group around the detail, which is why ApplyColors tests ShapeDetail
    // before painting it.
    case TDetailKind::Pages: {
        Pages = new QTabWidget(this);
        Pages->setObjectName(QStringLiteral("PageControl"));
        auto* tab = new QWidget(Pages);
        tab->setObjectName(QStringLiteral("TabDetail"));
        auto* memo = new QGridLayout(tab);
        memo->addWidget(LabelKeterangan, 0, 0, Qt::AlignTop);
        memo->addWidget(EditKeterangan, 0, 1);
        Pages->addTab(tab, QStringLiteral("Detail"));
        DetailLayout->addWidget(Pages);
        BodyLayout->addLayout(DetailLayout, 1);
        break;
    }
    case TDetailKind::Grid: {
        CreateLines();
        // Caps the remark at 48 pixels; the spare height goes to the grid's group, added with
        // stretch 1.
        EditKeterangan->setMaximumHeight(48);
        DetailLayout->addWidget(DBGrid, 1);
        ShapeDetail = qoNewGroup(this, "ShapeDetail", "LabelDetail", "ShapeLineDetail",
                                 QStringLiteral("Detail"), LabelDetail, ShapeLineDetail, DetailLayout);
        BodyLayout->addWidget(ShapeDetail, 1);
        auto* memo = new QGridLayout;
        memo->addWidget(LabelKeterangan, 0, 0, Qt::AlignTop);
        memo->addWidget(EditKeterangan, 0, 1);
        BodyLayout->addLayout(memo);
        break;
    }
    }
}

void TFormqoMasterInputSimple::ApplyColors()
{
    TFormqoEntry::ApplyColors();
    qoPaintGroup(Global->Setting->Color, ShapeId, ShapeLineId, LabelId);
    if (ShapeDetail) qoPaintGroup(Global->Setting->Color, ShapeDetail, ShapeLineDetail, LabelDetail);
}

// The code and name columns differ by table and are taken from its Info, while the remark column
// has a fixed name. A table must be bound before this is called.
QList<std::pair<QWidget*, QString>> TFormqoMasterInputSimple::ColumnEditors() const
{
    const TqoTableInfo& info = Binding().Table->Info;
    return {{EditKode, info.KodeField},
            {EditNama, info.NamaField},
            {EditKeterangan, QStringLiteral("Keterangan")}};
}

void TFormqoMasterInputSimple::SetMode(int mode)
{
    TFormqoEntry::SetMode(mode);
    // Copying needs a stored record to start from, so a new one (mode 1) never offers it, and the
    // acting user needs the right to add on this menu.
    const bool saveAs = AllowSaveAs && (mode == 2 || mode == 3) && DBUser->CanAdd(*ActiveUser, MenuId);
    ActionSaveAs->setText(saveAs && mode == 3 ? QStringLiteral("Copy As") : QStringLiteral("Save &As"));
    ActionSaveAs->setVisible(saveAs);
    // The editors of the base, as every module has them: the code only for a new record.
    SetEditorReadOnly(EditKode, mode != 1);
    SetEditorReadOnly(EditNama, mode == 3);
    SetEditorReadOnly(EditKeterangan, mode == 3);
    CheckBoxAktif->setEnabled(mode != 3);
    (mode == 1 ? static_cast<QWidget*>(EditKode) : EditNama)->setFocus();
    Mode = mode;
}

// Without a Save in the binding nothing is written and the result is still true. The step handed
// to Save runs SaveExtra first and writes the log only if that succeeded.
bool TFormqoMasterInputSimple::SaveData()
{
    const TqoRecordBinding& b = Binding();
    if (!b.Save) return true;
    TqoBusyScope saving(Saving);
    // Taken before CopyToRecord overwrites the record, so that a failed save can bring the earlier
    // values back.
    const auto restore = b.Keep();
    CopyToRecord();
    QString message;
    if (b.Save(Mode, ActiveUser->IdMUser, message, [this] { return SaveExtra() && WriteLog(); }))
        return true;
    // Compared before restore(), while the record still holds the values copied from the editors;
    // the result is needed afterwards to send the focus to the code.
    const bool codeTaken = b.Number && message == b.Table->ExistsText(*b.Number);
    restore();
    if (!message.isEmpty())
        Global->ShowWarning(message);
    if (codeTaken)
        EditKode->setFocus();
    return false;
}

// Stops at the first failure, warns and puts the focus on the editor at fault. Both texts are
// trimmed for the check, so one of blanks alone counts as empty.
bool TFormqoMasterInputSimple::ValidateKodeNama(const QString& KodeCaption, const QString& NamaCaption)
{
    auto refuse = [this](const QString& text, QWidget* editor) {
        Global->ShowWarning(text);
        editor->setFocus();
        return false;
    };
    const QString kode = EditKode->text().trimmed();
    if (kode.isEmpty())
        return refuse(RequiredText(KodeCaption), EditKode);
    // Looked up only in mode 1: an existing record's code is read-only and would find itself.
    // SaveAs sets Mode to 1 and so gets this check as well.
    if (Mode == 1 && Binding().Table->KodeExists(kode))
        return refuse(ExistsText(KodeCaption + u' ' + kode), EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return refuse(RequiredText(NamaCaption), EditNama);
    return true;
}

// Stores the window's contents as a new record under another code. Cancelling the code prompt
// changes nothing, because Mode and EditKode are touched only after it.
void TFormqoMasterInputSimple::SaveAs()
{
    if (Busy) return;
    TqoBusyScope busy(Busy);
    const int oldMode = Mode;
    const QString oldKode = EditKode->text();
    TFormqoInputBox box(this);
    box.SetColors(Global->Setting->Color.FormLightColor, Global->Setting->Color.FormDarkColor);
    box.EditResult->SetMaxLength(EditKode->MaxLength());
    QString kode;
    if (!box.Execute(QStringLiteral("Kode baru"), oldKode, kode)) return;
    // Sets the field directly instead of calling SetMode, so the locks, captions and focus of the
    // editors stay as they are while SaveData passes 1 to Save.
    Mode = 1;
    EditKode->setText(kode);
    const bool saved = CheckAndSave();
    // Put back whether or not the save succeeded; after a failure the old code returns too, and
    // the window again stands for the record it was opened on.
    Mode = oldMode;
    if (saved)
        CloseWithoutQuestion();
    else
        EditKode->setText(oldKode);
}

// While Busy is set, the user is asked first, and a Yes closes the window without CancelData; any
// other answer leaves it open. Otherwise CancelData runs before the close.
void TFormqoMasterInputSimple::Cancel()
{
    if (Busy) {
        if (Global->Confirm(QStringLiteral("Form sedang dalam proses menyimpan. Keluar ?")) ==
            TqoDialogService::Yes)
            CloseWithoutQuestion();
        return;
    }
    TqoBusyScope busy(Busy);
    CancelData();
    CloseWithoutQuestion();
}

// Drops the changes through CancelData as Cancel does, but only marks the window as Closing and
// returns true instead of closing it here.
bool TFormqoMasterInputSimple::CloseAnsweredNo()
{
    CancelData();
    Closing = true;
    return true;
}
