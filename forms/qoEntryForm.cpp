#include "forms/qoEntryForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/qoBusyScope.h"
#include "forms/qoExtEdits.h"
#include "forms/qoFormParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoTabOrder.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoColumnCaptions.h"
#include "foundation/query/qoReadStep.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/data/qoNewLineReads.h"
#include "platform/ui/qoTypedDate.h"
#include "platform/ui/qoFormPaint.h"
#include "platform/ui/qoTextLimit.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoFunction.h"

const QString TFormqoEntry::LostConnectionText =
    QStringLiteral("Koneksi ke database terputus, data tidak bisa disimpan. Silakan simpan lagi.");

const QString& TFormqoEntry::ChangedElsewhereText = TqoTable::ChangedElsewhereText;

namespace {

bool isZeroTime(const QDateTime& t)
{
    return !t.isValid() || t == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// "dd mmm yyyy [hh:nn]": the brackets are literal.
QString stampTime(const QDateTime& t)
{
    return DateText(t.date(), QStringLiteral("dd MMM yyyy")) + QStringLiteral(" [") +
           t.time().toString(QStringLiteral("hh:mm")) + QStringLiteral("]");
}


}  // namespace

TFormqoEntry::TFormqoEntry(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode)
    : TFormqo(Owner), User(User), Global(Global), ActiveUser(new TMUser), MenuId(MenuId),
      Mode(Mode), OpenedMode_(Mode)
{
    DBUser = new TDBMUser(this, Global);

    PanelButton = new QWidget(this);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    PanelStatus = new QWidget(this);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    LabelUser = new QLabel(PanelStatus);
    LabelUser->setObjectName(QStringLiteral("LabelUser"));
    LabelChangeUser = new QLabel(PanelStatus);
    LabelChangeUser->setObjectName(QStringLiteral("LabelChangeUser"));
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    LabelViewOnly = new QLabel(this);
    LabelViewOnly->setObjectName(QStringLiteral("LabelViewOnly"));
    QFont bold = LabelViewOnly->font();
    bold.setBold(true);
    LabelViewOnly->setFont(bold);
    LabelViewOnly->hide();
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    ActionSave = qoNewAction(this, "ActionSave", QStringLiteral("&Save"), Qt::Key_F2, QStringLiteral("Simpan Data"));
    ActionCancel = qoNewAction(this, "ActionCancel", QStringLiteral("&Cancel"), Qt::Key_F5, QStringLiteral("Batal"));
    ActionExit = qoNewAction(this, "ActionExit", QStringLiteral("E&xit"), Qt::ALT | Qt::Key_F4, QStringLiteral("Keluar"));
    ActionChangeUser = qoNewAction(this, "ActionChangeUser", QString(), Qt::ALT | Qt::Key_U);
    ActionBrowse = qoNewAction(this, "ActionBrowse", QString(), Qt::Key_F4, QStringLiteral("Browse"));
    ActionAddMaster = qoNewAction(this, "ActionAddMaster", QString(), Qt::SHIFT | Qt::Key_F3, QStringLiteral("Add Master"));
    connect(ActionSave, &QAction::triggered, this, [this] { Save(); });
    connect(ActionCancel, &QAction::triggered, this, [this] { Cancel(); });
    connect(ActionExit, &QAction::triggered, this, [this] { Cancel(); });
    connect(ActionChangeUser, &QAction::triggered, this, [this] { ChangeUser(); });
    connect(ActionBrowse, &QAction::triggered, this, [this] { BrowseField(); });
    connect(ActionAddMaster, &QAction::triggered, this, [this] { AddMaster(); });

    ButtonSave = qoNewToolButton(PanelButton, "ButtonSave", ActionSave);
    ButtonCancel = qoNewToolButton(PanelButton, "ButtonCancel", ActionCancel);
    ToolButtons = {ButtonSave, ButtonCancel};

    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(LabelUser);
    status->addStretch();
    status->addWidget(LabelChangeUser);

    BodyLayout = new QVBoxLayout;
    BodyLayout->setContentsMargins(8, 8, 8, 4);
    auto* count = new QHBoxLayout;
    count->setContentsMargins(8, 0, 0, 0);
    count->addWidget(LabelViewOnly);
    count->addStretch();
    count->addWidget(LabelCount);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelButton);
    layout->addLayout(BodyLayout, 1);
    layout->addLayout(count);
    layout->addWidget(ShapeLineBottom);
    layout->addWidget(PanelStatus);
    LayoutToolBar();
}

TFormqoEntry::~TFormqoEntry()
{
    delete ActiveUser;
}

void TFormqoEntry::initialize()
{
    ApplyColors();
    DBUser->GetById(User->IdMUser, *ActiveUser);
}



void TFormqoEntry::LayoutToolBar()
{
    delete PanelButton->layout();
    auto* bar = new QHBoxLayout(PanelButton);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addStretch();
    for (QPushButton* b : ToolButtons) bar->addWidget(b);
}

void TFormqoEntry::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintForm(this, c.FormLightColor, {ShapeLineBottom}, c.FormDarkColor);
    qoPaintPanel(PanelButton, c.FormLightColor);
    qoPaintPanel(PanelStatus, c.FormLightColor);
}


void TFormqoEntry::SetMode(int mode)
{
    Viewing_ = mode == 3;
    ActionSave->setVisible(mode != 3);
    for (TqoLookupField* f : findChildren<TqoLookupField*>()) {
        SetEditorReadOnly(f->Edit, mode == 3);
        f->ButtonBrowse->setEnabled(mode != 3);
        f->ButtonAdd->setVisible(f->AddMaster && f->AddButtonShown && MayAddMaster(f->MasterMenuId));
    }
    // A master added from a record that is only shown would be taken into nothing.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->window() == this && b->objectName().startsWith(QLatin1String("ButtonAdd")))
            b->setEnabled(mode != 3);
    LabelViewOnly->setText(ViewOnlyReason.isEmpty() ? QString()
                                                    : ViewOnlyReason + QStringLiteral(" Data hanya dapat dilihat."));
    LabelViewOnly->setVisible(mode == 3 && !ViewOnlyReason.isEmpty());
}

void TFormqoEntry::BrowseField()
{
    for (TqoLookupField* f : findChildren<TqoLookupField*>())
        if (f->Focused()) {
            f->BrowseClick();
            return;
        }
}

void TFormqoEntry::AddMaster()
{
    if (Viewing_) return;
    for (TqoLookupField* f : findChildren<TqoLookupField*>())
        if (f->Focused() && f->AddMaster) return f->AddMaster();
}

namespace {

// F2 saves what the window shows: the editor holding the focus is left first, as Tab would
// leave it, so that what its leave does (a number taken, the totals that follow it, a code
// looked up) is done before the check. False when it refused, the focus kept there.
bool leaveFocusedEditor(QWidget* Window)
{
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor->window() != Window) return true;
    // A grid's cell is written by the check (ValidateData).
    for (const QWidget* w = editor; w && w != Window; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w)) return true;
    // A date typed is taken as the save's check takes every date, the focus kept.
    if (qobject_cast<QDateTimeEdit*>(editor)) return true;
    // A number that does not read would be refused only after the focus went: now, kept.
    if (auto* number = qobject_cast<TqoNumberEdit*>(editor); number && !number->CheckInput()) return false;
    const QPointer<QWidget> left(editor);
    editor->clearFocus();
    // A leave check that refused took the focus back to the editor. Its message left the
    // window inactive until the window manager gives it back, so the window's own focus
    // tells it: the application's would say the check passed, and the save told it again.
    if (left && Window->focusWidget() == left) return false;
    // Where the clerk was, should the check or the save refuse without placing the focus.
    if (left && !Window->focusWidget() && left->isVisible() && left->isEnabled())
        left->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace

bool TFormqoEntry::ValidateData()
{
    // A number still being typed is saved as typed, so it must read first.
    for (TqoNumberEdit* e : findChildren<TqoNumberEdit*>())
        if (!e->CheckInput()) return false;
    // So is a cell still being typed into: the focus leaving it writes it, or keeps it there
    // refused (the grid has said why).
    for (TqoEntryGrid* grid : findChildren<TqoEntryGrid*>())
        if (grid->window() == this && grid->viewport()->isAncestorOf(QApplication::focusWidget())) {
            const int refusals = grid->Refusals();
            grid->setFocus(Qt::OtherFocusReason);
            if (grid->Refusals() != refusals) return false;
        }
    // A date typed is read whole: the date typed, or refused with the editor's date kept.
    for (QDateTimeEdit* e : findChildren<QDateTimeEdit*>()) {
        const QString refused = e->isEnabled() && !e->isReadOnly() ? qoTakeTypedDate(e) : QString();
        if (refused.isEmpty()) continue;
        Global->ShowWarning(refused);
        e->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A connection lost while the window stood open comes back through the probe's
    // reconnect; the save then goes on, on the new connection.
    const bool ok =
        ReadAgainAfterReconnect(Global->Connection, [this] { return Global->Query->TestConnection(); });
    Global->Query->Close();
    Probed_ = Global->Connection->Reconnects();
    return ok;
}

QString TFormqoEntry::CreatedUpdatedText(int IdMUserCreate, int IdMUserUpdate,
                                         const QDateTime& TglCreate, const QDateTime& TglUpdate)
{
    const bool created = TglCreate == TglUpdate;
    TMUser who;
    DBUser->GetById(created ? IdMUserCreate : IdMUserUpdate, who);
    const QDateTime& time = created ? TglCreate : TglUpdate;
    const QString verb = created ? QStringLiteral("Created") : QStringLiteral("Updated");
    if (!who.KdMUser.trimmed().isEmpty()) {
        QString text = verb + QStringLiteral(" by ") + who.KdMUser;
        if (!isZeroTime(time)) text += QStringLiteral(" at ") + stampTime(time);
        return text;
    }
    return isZeroTime(time) ? QString() : verb + QStringLiteral(" at ") + stampTime(time);
}

void TFormqoEntry::FormShow()
{
    if (Caption_.isNull()) Caption_ = windowTitle();
    setWindowTitle(CompanyCaption(Global->Setting->Company.Name, Caption_));
    LabelUser->clear();
    LabelChangeUser->clear();
    LabelCount->clear();
    if (Binding_.Snapshot) Binding_.Snapshot();
    if (Binding_.Table) LimitToColumns(Binding_.Table->Info.Table, ColumnEditors());
    LoadData();
    SetMode(Mode);
    // Last, so that filling the editors does not count as a change.
    Modified = false;
    Closing = false;
    Busy = false;
}

bool TFormqoEntry::TrySave()
{
    if (Busy) return false;
    TqoBusyScope busy(Busy);
    return CheckAndSave();
}

namespace {

// Column as Window shows it: the caption of its editor (Editors: editor and column), else the
// title of a line grid's column of that name; empty when neither names it.
QString columnCaption(const QWidget& Window, const QList<std::pair<QWidget*, QString>>& Editors, const QString& Column)
{
    for (const auto& [editor, column] : Editors)
        if (column.compare(Column, Qt::CaseInsensitive) == 0) {
            const QString caption = qoFieldCaption(editor);
            if (!caption.isEmpty()) return caption;
        }
    for (const TqoMemDataSetModel* lines : Window.findChildren<TqoMemDataSetModel*>())
        for (const TqoGridColumn& c : lines->Columns())
            if (c.FieldName.compare(Column, Qt::CaseInsensitive) == 0 && !c.Caption.isEmpty()) return c.Caption;
    return QString();
}

}  // namespace

bool TFormqoEntry::CheckAndSave()
{
    // The server's refusal of a text too long names the field as this window shows it.
    const TqoColumnCaptions captions(
        [this](const QString& Column) { return columnCaption(*this, ColumnEditors(), Column); });
    const TqoOneWait oneWait(Global->Connection);
    Probed_ = Global->Connection->Reconnects();
    Global->Connection->ClearConflict();
    if (RightsHold() && leaveFocusedEditor(this) && ValidateData() && SaveData()) {
        // Its COMMIT lost its answer, and the mark read on the new connection says it took:
        // the clerk, who saw the reconnect, must not save it once more.
        if (Global->Connection->LostCommit() == TqoDBMySQL::TLostCommit::Taken)
            Global->ShowInfo(SavedAfterLostConnectionText(Binding_.Number ? *Binding_.Number : QString()));
        return true;
    }
    // A reconnect outside the save's transaction shows nothing: without this the user would
    // not know why. One that cut the transaction off, or its COMMIT, was told as the save
    // gave up.
    if (Global->Connection->Reconnects() != Probed_ && !Global->Connection->Conflict() &&
        Global->Connection->LostCommit() == TqoDBMySQL::TLostCommit::None)
        Global->ShowWarning(LostConnectionText);
    return false;
}

bool TFormqoEntry::MayWrite(int mode)
{
    if (mode == 1) return DBUser->CanAdd(*ActiveUser, MenuId);
    if (mode == 2) {
        // A read that failed is not asked again as the other right: one error, not two.
        const int errors = Global->Connection->Errors();
        return DBUser->CanEdit(*ActiveUser, MenuId) ||
               (Global->Connection->Errors() == errors && DBUser->CanReedit(*ActiveUser, MenuId));
    }
    return false;
}

bool TFormqoEntry::RightsHold()
{
    // A record shown for viewing because it may no longer change says why to a save, not that
    // the user lacks a right he may well have. Its copy (Copy As) is a new record: the reason
    // is not the copy's.
    if (Viewing_ && Mode != 1 && !ViewOnlyReason.isEmpty()) {
        Global->ShowWarning(LabelViewOnly->text());
        return false;
    }
    int errors = 0;
    const auto read = [&] {
        errors = Global->Connection->Errors();
        return MayWrite(Mode);
    };
    if (ReadAgainAfterReconnect(Global->Connection, read)) return true;
    // A read of the rights that failed has shown its error, or CheckAndSave tells of the
    // lost connection: no right was found missing.
    if (Global->Connection->Errors() != errors) return false;
    Global->ShowWarning(QStringLiteral("User %1 tidak mempunyai hak untuk menyimpan data ini.")
                            .arg(ActiveUser->KdMUser));
    return false;
}

void TFormqoEntry::Save()
{
    if (Busy) return;
    if (TrySave()) CloseWithoutQuestion();
}

void TFormqoEntry::CloseWithoutQuestion()
{
    Closing = true;
    TFormqo::reject();
}

bool TFormqoEntry::CanClose()
{
    if (!Modified || Closing) return true;
    const int answer = Global->Confirm(QStringLiteral("Simpan data ini ke database ?"),
                                       TqoDialogService::Yes | TqoDialogService::No |
                                           TqoDialogService::Cancel);
    if (answer == TqoDialogService::Yes) {
        // A save that fails keeps the window open with the input.
        if (!TrySave()) return false;
        Closing = true;
        return true;
    }
    if (answer == TqoDialogService::No) return CloseAnsweredNo();
    return false;
}

void TFormqoEntry::reject()
{
    if (!CanClose()) return;
    TFormqo::reject();
}

void TFormqoEntry::ChangeUser()
{
    const TMUser before = *ActiveUser;
    if (!Global->SwitchActingUser(this, *User, *ActiveUser)) return;
    const bool other = ActiveUser->IdMUser != User->IdMUser;
    const auto hasAnyRight = [this] { return DBUser->HasAnyRight(*ActiveUser, MenuId); };
    if (other && !ReadAgainAfterReconnect(Global->Connection, hasAnyRight)) {
        Global->ShowWarning(QStringLiteral("User %1 tidak mempunyai hak akses pada menu ini.")
                                .arg(ActiveUser->KdMUser));
        *ActiveUser = before;
        return;
    }
    LabelChangeUser->setText(other ? ActiveUser->KdMUser : QString());
    // The edit goes on only as far as the new user may take it; his input stays either way.
    int mode = OpenedMode_;
    if (mode != 3 && !ReadAgainAfterReconnect(Global->Connection, [&] { return MayWrite(mode); })) {
        Global->ShowWarning(QStringLiteral("User %1 tidak mempunyai hak untuk %2 data ini. "
                                           "Data hanya dapat dilihat.")
                                .arg(ActiveUser->KdMUser, mode == 1 ? QStringLiteral("menambah")
                                                                    : QStringLiteral("mengubah")));
        mode = 3;
    }
    SetMode(mode);
    UserChanged();
}

void TFormqoEntry::LimitToColumns(const QString& Table,
                                  const QList<std::pair<QWidget*, QString>>& Editors)
{
    qoLimitToColumns(Global->Connection, Table, Editors);
}

void TFormqoEntry::WatchEditor(QWidget* Editor)
{
    auto changed = [this] { Modified = true; };
    // A number editor rewrites its own text when it gains or loses the focus; only what
    // the user types counts as a change there.
    if (auto* n = qobject_cast<TqoNumberEdit*>(Editor))
        connect(n, &QLineEdit::textEdited, this, changed);
    else if (auto* e = qobject_cast<QLineEdit*>(Editor))
        connect(e, &QLineEdit::textChanged, this, changed);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(Editor))
        connect(m, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* d = qobject_cast<QDateTimeEdit*>(Editor))
        connect(d, &QDateTimeEdit::dateTimeChanged, this, changed);
    else if (auto* b = qobject_cast<QAbstractButton*>(Editor))
        connect(b, &QAbstractButton::toggled, this, changed);
    else if (auto* c = qobject_cast<QComboBox*>(Editor))
        connect(c, &QComboBox::currentIndexChanged, this, changed);
}

void TFormqoEntry::StampRecord()
{
    const QDateTime now = Global->Query->ServerNow();
    if (Mode == 1) {
        if (Binding_.IdMUserCreate) *Binding_.IdMUserCreate = ActiveUser->IdMUser;
        if (Binding_.TglCreate) *Binding_.TglCreate = now;
    }
    if (Binding_.IdMUserUpdate) *Binding_.IdMUserUpdate = ActiveUser->IdMUser;
    if (Binding_.TglUpdate) *Binding_.TglUpdate = now;
}

bool TFormqoEntry::RowUnchanged()
{
    if (!Binding_.RowUnchanged) return true;
    QString message;
    const bool same = Binding_.RowUnchanged(message);
    if (!message.isEmpty()) Global->ShowWarning(message);
    return same;
}

bool TFormqoEntry::WriteLog()
{
    return LogCode.isEmpty() ||
           Global->LogTrans->AddLog(LogCode, *Binding_.Id, ActiveUser->IdMUser, LogActivity());
}

QString TFormqoEntry::LogActivity() const
{
    return Mode == 1 ? QStringLiteral("Create") : QStringLiteral("Edit");
}

bool TFormqoEntry::MayAddMaster(int MasterMenuId)
{
    return DBUser->CanAdd(*ActiveUser, MasterMenuId);
}

QString TFormqoEntry::RequiredText(const QString& Caption)
{
    return QStringLiteral("Field %1 harus diisi.").arg(Caption);
}

QString TFormqoEntry::ExistsText(const QString& What)
{
    return QStringLiteral("%1 sudah pernah ada, data tidak bisa disimpan.").arg(What);
}

QString TFormqoEntry::SavedAfterLostConnectionText(const QString& Number)
{
    const QString number = Number.trimmed();
    return QStringLiteral("Koneksi ke database sempat terputus saat menyimpan, tetapi data %1sudah tersimpan; "
                          "tidak perlu disimpan lagi.")
        .arg(number.isEmpty() ? QString() : number + u' ');
}

QString TFormqoEntry::UsedElsewhereText(const QString& What)
{
    return QStringLiteral("%1 sudah dipakai oleh transaksi lain.").arg(What);
}

void TFormqoEntry::showEvent(QShowEvent* event)
{
    TFormqo::showEvent(event);
    if (event->spontaneous()) return;
    {
        // What the opening reads (the widths of the text columns, the lines, a default) and
        // what a new line reads first is no save: a read that cannot be done now says so once,
        // naming the window or the line, and the window goes on as far as it can.
        TqoDBMySQL* connection = Global->Connection;
        for (TqoMemDataSetModel* lines : findChildren<TqoMemDataSetModel*>())
            TqoNewLineReads::Attach(lines, [connection](const std::function<void()>& Write) {
                const TqoReadStep step(connection, QStringLiteral("baris baru"));
                Write();
            });
        const TqoReadStep step(connection, Caption_.isNull() ? windowTitle() : Caption_);
        FormShow();
        // A stored record not read whole (its lines, say) is only shown: a save would write
        // it without what could not be read.
        if (step.Told() && OpenedMode_ != 1 && !Viewing_) {
            OpenedMode_ = 3;  // another user's log-in (Alt+U) does not open it again
            ViewOnlyReason = QStringLiteral("Sebagian data ini tidak dapat dibaca sekarang.");
            SetMode(3);
        }
    }
    // Modules add their fields after the base's, and Tab must not jump past a field.
    qoOrderTabsByPosition(this);
}

void TFormqoEntry::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter neither close the window nor press a button.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        TFormqo::keyPressEvent(event);
    }
}

void TFormqoEntry::CreateLines()
{
    Query = new TqoQuery(this, Global->Connection);
    ClientDataSet = new TqoMemDataSet(this);
    DataSource = new TqoMemDataSetModel(ClientDataSet, this);
    DBGrid = new TqoEntryGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetLinesModel(DataSource);
    // A line check the clerk answered No to refuses without a message: nothing more to say.
    connect(DBGrid, &TqoEntryGrid::Refused, this, [this](const QString& m) {
        if (!m.isEmpty()) Global->ShowWarning(m);
    });
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { Modified = true; });

    ActionExitNextGrid = qoNewAction(this, "ActionExitNextGrid", QString(), Qt::CTRL | Qt::Key_Tab);
    ActionExitPrevGrid = qoNewAction(this, "ActionExitPrevGrid", QString(), Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
    ActionDeleteDetail = qoNewAction(this, "ActionDeleteDetail", QStringLiteral("&Delete Detail"),
                                   Qt::CTRL | Qt::Key_Delete);
    connect(ActionExitNextGrid, &QAction::triggered, this, [this] {
        if (GridHasFocus()) focusNextChild();
    });
    connect(ActionExitPrevGrid, &QAction::triggered, this, [this] {
        if (GridHasFocus()) focusPreviousChild();
    });
    connect(ActionDeleteDetail, &QAction::triggered, this, [this] { DeleteDetail(); });
    PopupMenu = new QMenu(DBGrid);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addAction(ActionDeleteDetail);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBGrid->viewport()->mapToGlobal(p)); });
}

bool TFormqoEntry::GridHasFocus() const
{
    const QWidget* f = focusWidget();
    return DBGrid && f && (f == DBGrid || DBGrid->isAncestorOf(f));
}

void TFormqoEntry::DeleteDetail()
{
    if (GridHasFocus() && !ClientDataSet->IsEmpty()) DBGrid->DeleteCurrentLine();
}

bool TFormqoEntry::LoadLines(const QString& Sql)
{
    DBGrid->setUpdatesEnabled(false);
    QSqlQuery q(Global->Connection->Handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = q.exec(Sql);
    if (!ok)
        Query->HandleQueryError(q.lastError());
    else
        ok = ClientDataSet->LoadFromQuery(q);
    ClientDataSet->ResetModified();
    DBGrid->setUpdatesEnabled(true);
    return ok;
}

void TFormqoEntry::SetEditorReadOnly(QWidget* Editor, bool ReadOnly)
{
    const TqoColorSetting& c = Global->Setting->Color;
    const qint32 color = ReadOnly ? c.FieldReadOnlyColor : c.FieldColor;
    auto paint = [&](auto* e) {
        e->SetOriginalColor(c.FieldColor);
        e->SetReadOnlyColor(c.FieldReadOnlyColor);
        e->SetReadOnly(ReadOnly);
    };
    if (auto* e = qobject_cast<TqoEdit*>(Editor)) return paint(e);
    if (auto* e = qobject_cast<TqoNumberEdit*>(Editor)) return paint(e);
    if (auto* e = qobject_cast<TqoMemo*>(Editor)) return paint(e);
    if (auto* e = qobject_cast<TqoDateTimePicker*>(Editor)) return paint(e);
    Editor->setEnabled(!ReadOnly);
    QPalette p = Editor->palette();
    p.setColor(QPalette::All, QPalette::Base, qoWindowsColor(color));
    Editor->setPalette(p);
}

QLabel* TFormqoEntry::NewCaption(const QString& Text, bool Required, const char* Name)
{
    auto* caption = new QLabel(this);
    if (Name) caption->setObjectName(QLatin1String(Name));
    SetCaption(caption, Text, Required);
    return caption;
}

void TFormqoEntry::SetCaption(QLabel* Caption, const QString& Text, bool Required)
{
    Caption->setText(Required ? Text + QStringLiteral(" *") : Text);
}

void TFormqoEntry::PaintLinesGrid()
{
    const TqoColorSetting& c = Global->Setting->Color;
    QPalette p = DBGrid->palette();
    p.setColor(QPalette::Base, qoWindowsColor(c.FieldColor));
    DBGrid->setPalette(p);
    for (QWidget* header : {static_cast<QWidget*>(DBGrid->horizontalHeader()),
                            static_cast<QWidget*>(DBGrid->verticalHeader())}) {
        QPalette h = header->palette();
        h.setColor(QPalette::Button, qoWindowsColor(c.FormLightColor));
        h.setColor(QPalette::Window, qoWindowsColor(c.FormLightColor));
        header->setPalette(h);
    }
}

