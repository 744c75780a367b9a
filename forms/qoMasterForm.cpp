/*
 * Runs a list window over one SQL statement. The statement is wrapped as a derived table, given
 * its conditions, order and row limit from the filter panel, loaded into the grid by load, and the
 * acting user's rights then decide which actions are enabled. The grid and the list query have
 * separate cursors, so a value of the current row is read only after the query has been put on the
 * grid's row. Voiding and deleting check the row, ask the user, check again under locks inside a
 * transaction, and then reload the list. Slips and list exports copy their queries into memory
 * data sets before the report or workbook is made.
 */
#include "forms/qoMasterForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "forms/qoListPage.h"
#include "forms/qoListParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoExcelOutput.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "foundation/qoReportWords.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/qoSlipExcel.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include <QFile>
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoDataGrid.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportXlsxExport.h"
#include "platform/ui/qoDialogService.h"
#include "platform/ui/qoLayoutFile.h"

TFormqoMaster::TFormqoMaster(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                             const QString& Name)
    : TFormqo(Owner), User(User), Global(Global), MenuId(MenuId)
{
    // A blank name leaves the object name empty, which initialize takes as the sign to use the
    // class name. That cannot be settled here: while a base constructor runs, metaObject still
    // answers for this class and not for the module's own.
    if (!Name.trimmed().isEmpty())
        setObjectName(Name.trimmed());
    SlipExcel = new TqoSlipExcel(this, Dialogs());
    SlipExcel->Output.CompanyName = Global->Setting->Company.Name;

    // ---- toolbar
    PanelButton = new QWidget(this);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    PanelButton->setAutoFillBackground(true);
    PanelButton->setFixedHeight(56);
    auto* buttons = new QHBoxLayout(PanelButton);
    buttons->setContentsMargins(4, 8, 8, 8);
    buttons->setSpacing(4);
    buttons->addStretch(1);

    const auto action = [this](const char* name, const QString& text, const QString& hint,
                               const QList<QKeySequence>& keys) {
        QAction* a = qoFilter::NewAction(this, name, text, keys);
        a->setToolTip(hint.isEmpty() ? text : hint);
        return a;
    };
    // A toolbar button is only a face of its action: the click triggers the action, so shortcut,
    // menu and button share one handler. Without focus of its own it leaves the keyboard where it
    // was, in the grid or in a filter editor.
    const auto button = [this, buttons](const char* name, QAction* a) {
        auto* b = new QPushButton(a->text(), PanelButton);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(a->toolTip());
        b->setFixedSize(86, 40);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Only the enabled state is carried over from the action. Its visibility is not, which is
        // why applyAllowFlags hides the action and the button separately.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        buttons->addWidget(b);
        return b;
    };
    ActionNew = action("ActionNew", QStringLiteral("&New"), QStringLiteral("Tambah Data"), {QKeySequence(Qt::Key_F3)});
    ActionEdit = action("ActionEdit", QStringLiteral("&Edit"), QStringLiteral("Edit Data"),
                        {QKeySequence(Qt::SHIFT | Qt::Key_F2)});
    ActionShow = action("ActionShow", QStringLiteral("&Show"), QString(), {});
    ActionVoid = action("ActionVoid", QStringLiteral("&Void"), QStringLiteral("Void Data"), {});
    ActionDelete = action("ActionDelete", QStringLiteral("&Delete"), QStringLiteral("Hapus Data"),
                          {QKeySequence(Qt::SHIFT | Qt::Key_F4)});
    ActionPrint = action("ActionPrint", QStringLiteral("&Print"), QStringLiteral("Cetak Data"), {});
    ActionSaveToExcel = action("ActionSaveToExcel", QStringLiteral("&Save"), QStringLiteral("Simpan ke Excel"), {});
    ActionChangeCode = action("ActionChangeCode", QStringLiteral("Change Code"), QString(), {});
    ActionClose = action("ActionClose", QStringLiteral("&Close"), QStringLiteral("Keluar"),
                         {QKeySequence(Qt::ALT | Qt::Key_F4)});
    ActionRefresh = action("ActionRefresh", QString(), QString(), {QKeySequence(Qt::Key_Escape)});
    ActionOnEnter = action("ActionOnEnter", QString(), QString(),
                           {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ActionChangeUser = action("ActionChangeUser", QString(), QString(), {QKeySequence(Qt::ALT | Qt::Key_U)});
    ActionGoToGrid = action("ActionGoToGrid", QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    ActionMoveFirst = action("ActionMoveFirst", QString(), QStringLiteral("First Data"), {QKeySequence(Qt::Key_F9)});
    ActionMovePrev = action("ActionMovePrev", QString(), QStringLiteral("Prev Data"), {QKeySequence(Qt::Key_F10)});
    ActionMoveNext = action("ActionMoveNext", QString(), QStringLiteral("Next Data"), {QKeySequence(Qt::Key_F11)});
    ActionMoveLast = action("ActionMoveLast", QString(), QStringLiteral("Last Data"), {QKeySequence(Qt::Key_F12)});
    ActionDebug = action("ActionDebug", QStringLiteral("Debug"), QString(), {QKeySequence(Qt::ALT | Qt::Key_F7)});
    ActionDesignReport = action("ActionDesignReport", QStringLiteral("Design Report"), QString(),
                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7)});
    ButtonNew = button("ButtonNew", ActionNew);
    ButtonEdit = button("ButtonEdit", ActionEdit);
    ButtonVoid = button("ButtonVoid", ActionVoid);
    ButtonDelete = button("ButtonDelete", ActionDelete);
    ButtonPrint = button("ButtonPrint", ActionPrint);
    ButtonSaveToExcel = button("ButtonSaveToExcel", ActionSaveToExcel);
    ButtonExit = button("ButtonExit", ActionClose);

    connect(ActionNew, &QAction::triggered, this, [this] { NewRecord(); });
    connect(ActionEdit, &QAction::triggered, this, [this] { OpenRecord(2); });
    connect(ActionShow, &QAction::triggered, this, [this] { OpenRecord(3); });
    connect(ActionVoid, &QAction::triggered, this, [this] { VoidRecord(); });
    connect(ActionDelete, &QAction::triggered, this, [this] { DeleteRecord(); });
    connect(ActionPrint, &QAction::triggered, this, [this] { PrintClick(false); });
    connect(ActionSaveToExcel, &QAction::triggered, this, [this] { PrintClick(true); });
    connect(ActionChangeCode, &QAction::triggered, this, &TFormqoMaster::ChangeCodeClick);
    connect(ActionClose, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    connect(ActionRefresh, &QAction::triggered, this, &TFormqoMaster::Refresh);
    // Enter and a double click both arrive here. They edit the row where editing is offered and
    // permitted at the moment, and otherwise only show it, so a printed or void row opens for
    // reading when the rules refuse the edit.
    connect(ActionOnEnter, &QAction::triggered, this, [this] {
        if (ActionEdit->isVisible() && ActionEdit->isEnabled())
            ActionEdit->trigger();
        else
            ActionShow->trigger();
    });
    connect(ActionChangeUser, &QAction::triggered, this, &TFormqoMaster::ChangeUser);
    connect(ActionGoToGrid, &QAction::triggered, this, [this] { DBGrid->setFocus(); });
    // The four moves pass whatever row number results and leave the range check to moveTo: Prev on
    // row 0 asks for -1 and Next on the last of 50 rows asks for row 50, and both do nothing. On
    // an empty list, Last asks for -1 as well.
    connect(ActionMoveFirst, &QAction::triggered, this, [this] { moveTo(0); });
    connect(ActionMovePrev, &QAction::triggered, this, [this] { moveTo(CurrentRow() - 1); });
    connect(ActionMoveNext, &QAction::triggered, this, [this] { moveTo(CurrentRow() + 1); });
    connect(ActionMoveLast, &QAction::triggered, this, [this] { moveTo(DataSource->rowCount() - 1); });
    connect(ActionDebug, &QAction::triggered, this, [this] {
        DebugMode = !DebugMode;
        DebugChanged();
    });
    connect(ActionDesignReport, &QAction::triggered, this, [this] {
        // The designer edits templates: only the developer account may open it.
        if (!ActiveUser.IsDeveloper)
            return;
        ReportDesigner designer(frxReportSlip, this);
        designer.exec();
    });

    // ---- grid
    DBGrid = new TqoDataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DataSource = new TqoDataGridModel(this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    DBGrid->SetDataModel(DataSource);
    // What is allowed depends on the row (printed, void), so each change of row asks the rules
    // again. While load fills the grid the signal is ignored, because load sets the actions itself
    // once at the end. During a reset it is ignored as long as no query is open.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!loading_ && (!Resetting || Query->Active()))
            EnableActions();
    });
    connect(DBGrid, &QAbstractItemView::doubleClicked, ActionOnEnter, &QAction::trigger);
    connect(DBGrid, &TqoDataGrid::TitleClicked, this, &TFormqoMaster::TitleClick);
    PopupMenu = new QMenu(DBGrid);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addActions({ActionShow, ActionNew, ActionEdit, ActionDelete, ActionChangeCode});
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBGrid->viewport()->mapToGlobal(p)); });

    // ---- filter panel
    PanelSearch = new QWidget(this);
    PanelSearch->setObjectName(QStringLiteral("PanelSearch"));
    PanelSearch->setAutoFillBackground(true);
    PanelSearch->setFixedHeight(84);
    FilterRow1 = new TqoFilterRow(PanelSearch, QStringLiteral("1"), true, 4);
    FilterRow2 = new TqoFilterRow(PanelSearch, QStringLiteral("2"), true, 30);
    // A typed value waits for the timer, so that a word of five letters does not cost five
    // queries. A chosen operator, True/False key or column is a finished choice and reloads at
    // once. Both handlers return at once during a reset, when the code itself changes these
    // controls.
    for (TqoFilterRow* row : {FilterRow1, FilterRow2}) {
        connect(row, &TqoFilterRow::ValueTyped, this, &TFormqoMaster::typed);
        connect(row, &TqoFilterRow::OperatorChosen, this, &TFormqoMaster::loadNow);
        connect(row, &TqoFilterRow::KeyChosen, this, &TFormqoMaster::loadNow);
        connect(row, &TqoFilterRow::ColumnChosen, this, &TFormqoMaster::loadNow);
    }
    ComboBoxAndOr = new QComboBox(PanelSearch);
    ComboBoxAndOr->setObjectName(QStringLiteral("ComboBoxAndOr"));
    ComboBoxAndOr->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    ComboBoxAndOr->setGeometry(482, 17, 64, 22);
    // Switching between AND and OR goes the way of typed text, so the reload follows after the
    // timer's short wait and not immediately.
    connect(ComboBoxAndOr, &QComboBox::currentIndexChanged, this, &TFormqoMaster::typed);
    const auto label = [this](const char* name, const QString& text, int x, int w) {
        auto* l = new QLabel(text, PanelSearch);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setGeometry(x, 58, w, 22);
        return l;
    };
    LabelFilter = label("LabelFilter", QStringLiteral("Filter"), 8, 60);
    LabelOrderBy = label("LabelOrderBy", QStringLiteral("Order By"), 150, 70);
    LabelMaxRecord = label("LabelMaxRecord", QStringLiteral("Max records"), 430, 80);
    ComboBoxOrderField = new QComboBox(PanelSearch);
    ComboBoxOrderField->setObjectName(QStringLiteral("ComboBoxOrderField"));
    ComboBoxOrderField->setGeometry(224, 58, 130, 22);
    ComboBoxOrderMode = new QComboBox(PanelSearch);
    ComboBoxOrderMode->setObjectName(QStringLiteral("ComboBoxOrderMode"));
    ComboBoxOrderMode->addItems({QStringLiteral("Asc"), QStringLiteral("Desc")});
    ComboBoxOrderMode->setGeometry(358, 58, 64, 22);
    EditMaxRecords = new QLineEdit(PanelSearch);
    EditMaxRecords->setObjectName(QStringLiteral("EditMaxRecords"));
    qoFilter::RefuseLetters(EditMaxRecords);
    EditMaxRecords->setGeometry(514, 58, 50, 22);
    connect(ComboBoxOrderField, &QComboBox::activated, this, &TFormqoMaster::loadNow);
    connect(ComboBoxOrderMode, &QComboBox::activated, this, &TFormqoMaster::loadNow);
    // A negative number is left alone and the list stays as it is. Other text reloads, even while
    // it is being typed: emptying the box loads 50 rows, since RowLimit answers 50 for what is no
    // whole number, and typing 200 then loads with limits 2, 20 and 200.
    connect(EditMaxRecords, &QLineEdit::textChanged, this, [this](const QString& text) {
        int n = 0;
        if (qoFilter::IsWholeNumber(text, &n) && n < 0)
            return;
        loadNow();
    });
    // On leaving the box its text is replaced by the limit really used, so an empty box shows
    // "50". Changing the text fires textChanged above, so this reloads the list too.
    connect(EditMaxRecords, &QLineEdit::editingFinished, this, [this] {
        const QString whole = QString::number(qoFilter::RowLimit(EditMaxRecords->text()));
        if (whole != EditMaxRecords->text())
            EditMaxRecords->setText(whole);
    });

    // ---- status line
    PanelStatus = new QWidget(this);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    PanelStatus->setAutoFillBackground(true);
    LabelFound = new QLabel(PanelStatus);
    LabelFound->setObjectName(QStringLiteral("LabelFound"));
    LabelChangeUser = new QLabel(PanelStatus);
    LabelChangeUser->setObjectName(QStringLiteral("LabelChangeUser"));
    LabelChangeUser->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelChangeUser->setStyleSheet(QStringLiteral("color: red"));
    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(LabelFound, 1);
    status->addWidget(LabelChangeUser);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelButton);
    layout->addWidget(DBGrid, 1);
    layout->addWidget(PanelSearch);
    layout->addWidget(PanelStatus);

    // The timer runs from here on without a stop; TimerTimer counts its ticks only while a typed
    // change is waiting. The interval of 100 ms and the three ticks there together make the delay.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TFormqoMaster::TimerTimer);
    Timer->start();

    // The list has a query to itself, because its open result is read again for the current row's
    // values at any moment. Printing uses the other four, so a slip can be opened and closed
    // without disturbing the list.
    Query = new TqoGridQuery(this, Global->Connection);
    QueryMaster = new TqoGridQuery(this, Global->Connection);
    QueryDetail = new TqoGridQuery(this, Global->Connection);
    QueryGlobalInfo = new TqoGridQuery(this, Global->Connection);
    QuerySettingInfo = new TqoGridQuery(this, Global->Connection);
    frxReportSlip.setEnvironment(SystemReportEnvironment());

    DBUser = new TDBMUser(this, Global);
    // User stays the account the window was opened for, while ActiveUser is the one whose rights
    // are asked and whose id goes into the log. They start out as the same account and part when
    // ChangeUser switches.
    ActiveUser = User;
    DBUser->GetById(User.IdMUser, ActiveUser);
}

TFormqoMaster::~TFormqoMaster() = default;

// Has to run after the module's constructor, when the class name is the module's own. The first
// letter is cut off, so a class TFormSample gives FormSample. The name must be final before the
// layout is read, because LayoutSection is built from it and FormClose writes to the section of
// that same name.
void TFormqoMaster::initialize()
{
    // The window's name: the one given, else the design name of the module's class.
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(metaObject()->className()).mid(1));
    setObjectName(qoFilter::UniqueWindowName(objectName(), this));
    ApplyColors();
    const TqoWindowLayout saved = TqoLayoutFile().ReadLayout(LayoutSection());
    // A maximized window does not get its stored size, and a size is used only when both width and
    // height were stored.
    if (saved.Maximized) {
        setWindowState(Qt::WindowMaximized);
    } else if (saved.Width && saved.Height) {
        resize(*saved.Width, *saved.Height);
    }
}

// Reading and writing the layout both come through here, so the section stays the same as long as
// neither this window nor its parent is renamed. A window without a parent uses an empty parent
// name.
QString TFormqoMaster::LayoutSection() const
{
    return TqoLayoutFile::SectionName(parentWidget() ? parentWidget()->objectName() : QString(), objectName());
}

void TFormqoMaster::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoFilter::ApplyListColors(this, {PanelButton, PanelSearch, PanelStatus}, DBGrid,
                              {LabelFilter, LabelOrderBy, LabelMaxRecord}, c.FormLightColor, c.FormDarkColor,
                              c.FieldColor);
}

// ---- show, close ------------------------------------------------------------------------

void TFormqoMaster::showEvent(QShowEvent* event)
{
    // FormShow starts the window afresh, which would throw away the user's filters if a second
    // show event arrived while the window is already showing. The flag holds it to one run until
    // hideEvent clears it, so a window that was hidden starts fresh when it is shown again.
    TFormqo::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TFormqoMaster::hideEvent(QHideEvent* event)
{
    TFormqo::hideEvent(event);
    shownOnce_ = false;
}

void TFormqoMaster::FormShow()
{
    // Undoes what FormClose did at an earlier closing. The two actions must be switched on here
    // because enableActions does not touch them, and with closing_ still set the next close would
    // not save the layout.
    closing_ = false;
    ActionRefresh->setEnabled(true);
    ActionOnEnter->setEnabled(true);
    BaseCaption = windowTitle();
    setWindowTitle(CompanyCaption(Global->Setting->Company.Name, BaseCaption));
    LabelFound->clear();
    LabelChangeUser->clear();
    applyAllowFlags();
    PanelButton->layout()->activate();

    // Setting the controls below fires the same signals as a user's change. With Resetting up,
    // typed and loadNow ignore them, and the whole opening costs one load. The order matters:
    // defaults first, then the stored order and row limit over them, then editors and presets,
    // then the load, and only after it may Resetting go down.
    Resetting = true;
    FilterChanged = false;
    TimerTicks = 0;
    EditMaxRecords->setText(QStringLiteral("50"));
    ComboBoxAndOr->setCurrentIndex(0);
    resetFilters();

    const TqoWindowLayout saved = TqoLayoutFile().ReadLayout(LayoutSection());
    qoFilter::ApplyColumnWidths(DBGrid, saved.ColWidths);
    // The stored index counts columns of the list as it was at the last closing. One that lies
    // outside the present columns is dropped, and the default order chosen by resetFilters stays.
    if (saved.OrderFieldIdx && *saved.OrderFieldIdx != -1 && *saved.OrderFieldIdx >= 0 &&
        *saved.OrderFieldIdx < ComboBoxOrderField->count())
        ComboBoxOrderField->setCurrentIndex(*saved.OrderFieldIdx);
    if (saved.OrderModeIdx && *saved.OrderModeIdx >= 0 && *saved.OrderModeIdx < ComboBoxOrderMode->count())
        ComboBoxOrderMode->setCurrentIndex(*saved.OrderModeIdx);
    EditMaxRecords->setText(QString::number(saved.MaxRecords));
    FilterChanged = false;
    TimerTicks = 0;

    // BuildEditor offers the operators of the chosen column and selects the default one, so it
    // must come before the presets; done afterwards it would overwrite a preset operator.
    FilterRow1->BuildEditor();
    FilterRow2->BuildEditor();
    applyPresets();
    LoadWithFilters();
    FilterChanged = false;
    TimerTicks = 0;
    Resetting = false;
    Printing = false;
}

// The filter boxes and the order box are filled in the order of the grid's columns, and TitleClick
// relies on it when it uses a column number as an index of the order box. A default order index
// outside the list falls back to the first column. Changing the filter rows fires their signals,
// so callers raise Resetting first.
void TFormqoMaster::resetFilters()
{
    QList<TqoFilterRow::Column> columns;
    for (const TqoDataGridColumn& c : DataSource->Columns())
        columns.append({c.Caption, c.FieldName, c.DataType});
    FilterRow1->SetColumns(columns, DefaultFilterFieldIdx1);
    FilterRow2->SetColumns(columns, DefaultFilterFieldIdx2);
    FilterRow1->ResetValues();
    FilterRow2->ResetValues();
    ComboBoxOrderField->clear();
    for (const TqoFilterRow::Column& c : columns)
        ComboBoxOrderField->addItem(c.Caption, c.FieldName);
    // The list drops down tall enough for all columns without scrolling. The lower bound of 1
    // covers a grid that has no columns yet.
    ComboBoxOrderField->setMaxVisibleItems(qMax(1, int(columns.size())));
    if (ComboBoxOrderField->count() > 0)
        ComboBoxOrderField->setCurrentIndex(
            DefaultOrderFieldIdx >= 0 && DefaultOrderFieldIdx < ComboBoxOrderField->count() ? DefaultOrderFieldIdx : 0);
    ComboBoxOrderMode->setCurrentIndex(0);
}

void TFormqoMaster::applyPresets()
{
    // Each preset counts only when it is filled, and a number preset of 0 counts as none;
    // ResetValues has put "0" there anyway. A field or operator that the boxes do not offer,
    // compared with its case, leaves the current choice. The text and number editors are filled
    // independently, whichever of them the column shows.
    const auto apply = [](TqoFilterRow* row, const QString& field, const QString& op, const QString& text,
                          int number) {
        if (!field.trimmed().isEmpty()) {
            const int i = row->ComboBoxField->findData(field, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                row->ComboBoxField->setCurrentIndex(i);  // the row keeps its editor and operators
        }
        if (!op.trimmed().isEmpty()) {
            const int i = row->ComboBoxOperator->findText(op, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                row->ComboBoxOperator->setCurrentIndex(i);
        }
        if (!text.trimmed().isEmpty())
            row->EditTextKey->setText(text);
        if (number != 0)
            row->EditNumKey->setText(QString::number(number));
    };
    apply(FilterRow1, PresetField1, PresetOperator1, PresetText1, PresetNumber1);
    apply(FilterRow2, PresetField2, PresetOperator2, PresetText2, PresetNumber2);
}

// The layout is saved before the base class ends the dialog, while the window still has the size
// and state the user gave it.
void TFormqoMaster::done(int result)
{
    FormClose();
    TFormqo::done(result);
}

void TFormqoMaster::FormClose()
{
    // The guard makes repeated calls harmless: the layout is written once for each showing, and
    // FormShow lowers the flag again.
    if (closing_)
        return;
    closing_ = true;
    // Esc and Enter would otherwise still be able to reload the list or open a row while the
    // window is closing and its query is about to be closed.
    ActionRefresh->setEnabled(false);
    ActionOnEnter->setEnabled(false);
    TqoLayoutFile file;
    const QString section = LayoutSection();
    file.WriteWindow(section, isMaximized(), width(), height());
    file.WriteColumnWidths(section, DBGrid->ColumnWidths());
    file.WriteOrder(section, ComboBoxOrderField->currentIndex(), ComboBoxOrderMode->currentIndex());
    file.WriteMaxRecords(section, EditMaxRecords->text());
    file.UpdateFile();
    Query->Close();
}

void TFormqoMaster::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter belong to the window's actions, never to the dialog's reject or default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shortcuts are matched before a key press is delivered, so these keys get here when their
        // action did not take them, for instance because FormClose has disabled it. Accepting the
        // event ends its way here, and the base class never sees it.
        event->accept();
        return;
    }
    TFormqo::keyPressEvent(event);
}

// ---- loading ----------------------------------------------------------------------------

void TFormqoMaster::GetSQL(QStringList& SQL)
{
    // Trailing empty lines are dropped because the text is about to be put in brackets: "a\nb\n\n"
    // becomes the two lines a and b. An empty DesignSQL leaves an empty list, which FilterSQL
    // takes as no statement.
    SQL = DesignSQL.split(u'\n');
    while (!SQL.isEmpty() && SQL.last().isEmpty())
        SQL.removeLast();
}

QString TFormqoMaster::FilterSQL(bool WithFilters)
{
    // For a statement S, conditions c1 and c2 joined by AND, order field F and limit 50, the
    // result is SELECT * FROM (S) MasterTable WHERE (c1) AND (c2) ORDER BY F Asc LIMIT 0, 50.
    // Because S is a derived table, the conditions and the order can name its computed and renamed
    // columns, which a WHERE inside S could not.
    SQL.clear();
    GetSQL(SQL);
    // A list whose statement could not be built (its error shown) opens nothing: wrapped
    // in filters and order it would only fail again, with a syntax error.
    if (SQL.join(u'\n').trimmed().isEmpty())
        return QString();
    // The line break before the closing bracket matters when the statement ends in a line comment,
    // which would otherwise swallow the bracket.
    const QString from = u'(' + SQL.join(u'\n') + QStringLiteral("\n) MasterTable");
    QString text = QStringLiteral("SELECT * FROM ") + from + u'\n';
    QString where;
    // A row that would hold for every row adds no condition; joined by OR it makes the other
    // row's condition void as well.
    const bool either = ComboBoxAndOr->currentText().compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0;
    // With OR, one row left at "contains" and an empty text lists everything, whatever the other
    // row says, so no WHERE is written at all. With AND the same empty row merely drops out and
    // the other row's condition stands alone.
    if (WithFilters && !(either && (FilterRow1->MatchesAll() || FilterRow2->MatchesAll()))) {
        // Learn must come before the two conditions, since IgnoresCase answers from what it has
        // learned. It is given the very FROM text of this statement, because the collations belong
        // to the columns of that derived table.
        FilterCase_.Learn(Global->Connection->Handle(), from, qoFilter::TextFields({FilterRow1, FilterRow2}));
        const QString c1 = FilterRow1->Condition(FilterRow1->FieldName(), FilterCase_.IgnoresCase(FilterRow1->FieldName()));
        const QString c2 = FilterRow2->Condition(FilterRow2->FieldName(), FilterCase_.IgnoresCase(FilterRow2->FieldName()));
        if (!c1.trimmed().isEmpty() && !c2.trimmed().isEmpty())
            where = u'(' + c1 + QStringLiteral(") ") + ComboBoxAndOr->currentText() + QStringLiteral(" (") + c2 + u')';
        else if (!c1.trimmed().isEmpty() || !c2.trimmed().isEmpty())
            where = u'(' + (c1.trimmed().isEmpty() ? c2 : c1) + QStringLiteral(") ");
        if (!where.isEmpty())
            text += QStringLiteral("WHERE ") + where + u'\n';
    }
    const QString mode = ComboBoxOrderMode->currentIndex() < 0 ? QStringLiteral("Asc") : ComboBoxOrderMode->currentText();
    if (ComboBoxOrderField->currentIndex() >= 0)
        text += QStringLiteral("ORDER BY ") + ComboBoxOrderField->currentData().toString() + u' ' + mode + u'\n';
    // A limit of 0 or less writes no LIMIT, so entering 0 lists every row that matches.
    const int n = qoFilter::RowLimit(EditMaxRecords->text());
    if (n > 0)
        text += QStringLiteral("LIMIT 0, ") + QString::number(n) + u'\n';
    // Document lists compute figures per row over years of documents: a filtered page picks
    // its keys first where that pays.
    if (DocumentPosted && ListTable && ComboBoxOrderField->currentIndex() >= 0) {
        // The page describes the same rows as the text built above: same source, conditions, order
        // and limit, plus the key column. An empty answer from KeysFirstSQL means the plain
        // statement is used, so whatever is added to one form of the query has to be added to the
        // other.
        TqoListPage page;
        page.From = from;
        page.Where = where;
        page.OrderField = ComboBoxOrderField->currentData().toString();
        page.Descending = mode.compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0;
        page.Key = ListTable->Info.IdField;
        page.Limit = n;
        const QString keysFirst = page.KeysFirstSQL(Global->Connection->Handle());
        if (!keysFirst.isEmpty())
            return keysFirst;
    }
    return text;
}

void TFormqoMaster::LoadWithFilters()
{
    load(true);
}

// Leaves out the WHERE only. Order and row limit still come from the panel.
void TFormqoMaster::LoadWithoutFilters()
{
    load(false);
}

void TFormqoMaster::load(bool withFilters)
{
    LabelFound->setText(QStringLiteral("Loading ..."));
    // The query below blocks the event loop, so without an immediate repaint the label would not
    // show its text until the loading was over.
    LabelFound->repaint();
    const QString text = FilterSQL(withFilters);
    // The box comes before the statement runs, so a statement that fails can be read too. While
    // debug mode is on, every load shows it.
    if (DebugMode)
        qoFilter::ShowDebug(QStringLiteral("Debug"), windowTitle(), text);
    // The grid is not repainted until it is completely filled. A statement that is empty or fails
    // closes the query, which makes FillGrid empty the grid and EnableActions switch the row
    // actions off, so rows of an earlier load never stay behind as if they were current.
    DBGrid->setUpdatesEnabled(false);
    // A list left empty by a lost connection would also switch its actions off.
    const bool open = !text.isEmpty() &&
                      ReadAgainAfterReconnect(Global->Connection, [&] { return Query->OpenSQL(text); });
    if (!open)
        Query->Close();
    // The actions are set once below, not on the way by the new current row as well (each
    // right asked is a query).
    loading_ = true;
    Query->FillGrid(*DataSource);
    // Filling the model leaves no meaningful current cell, so the first row is chosen.
    // RefreshLocate moves on from there when it finds its row.
    if (DataSource->rowCount() > 0)
        DBGrid->setCurrentIndex(DataSource->index(0, 0));
    loading_ = false;
    DBGrid->setUpdatesEnabled(true);
    if (open)
        LabelFound->setText(qoFilter::FoundText(Query->RecordCount()));
    EnableActions();
}

// Setting the count back to 0 at each change makes the delay run from the last keystroke and not
// from the first.
void TFormqoMaster::typed()
{
    if (Resetting)
        return;
    FilterChanged = true;
    TimerTicks = 0;
}

void TFormqoMaster::loadNow()
{
    if (!Resetting)
        LoadWithFilters();
}

void TFormqoMaster::TimerTimer()
{
    // Ticks come every 100 ms, and the first one falls somewhere within 100 ms of the last
    // keystroke, so the third, which loads, comes 200 to 300 ms after it.
    if (FilterChanged && !Resetting)
        ++TimerTicks;
    if (FilterChanged && TimerTicks >= 3) {
        // The flag is lowered before the load because the load can open a message or debug box,
        // whose own event loop keeps the timer ticking. With the flag still up the list would be
        // loaded again from inside that box.
        FilterChanged = false;
        TimerTicks = 0;
        if (!Resetting)
            LoadWithFilters();
    }
}

void TFormqoMaster::Refresh()
{
    // Works like FormShow but returns to the default columns and order, not to the stored ones,
    // and leaves the row limit and the AND/OR box as the user set them. Resetting keeps the
    // changes below from loading; the one load is the explicit call.
    Resetting = true;
    FilterChanged = false;
    TimerTicks = 0;
    resetFilters();
    FilterRow1->BuildEditor();
    FilterRow2->BuildEditor();
    applyPresets();
    LoadWithoutFilters();
    FilterChanged = false;
    TimerTicks = 0;
    Resetting = false;
}

void TFormqoMaster::RefreshLocate(const QString& FieldName, const QVariant& Value)
{
    // The list is loaded anew first, so the search runs over fresh rows. Query rows and grid rows
    // carry the same numbers, which is why r can be handed to moveTo. Values are compared as text,
    // so an integer 42 matches a field that reads "42". A row that the filter or the limit keeps
    // out is not found, and the first row stays current.
    LoadWithFilters();
    if (!FieldName.trimmed().isEmpty() && Query->Active() && Query->FieldExists(FieldName)) {
        for (int r = 0; r < Query->RecordCount(); ++r) {
            Query->Seek(r);
            if (Query->FieldByName(FieldName).AsString() == Value.toString()) {
                moveTo(r);
                break;
            }
        }
    }
    EnableActions();
}

void TFormqoMaster::TitleClick(int Column)
{
    // A click on the column already ordered by turns the direction round; a click on another
    // column changes the column and keeps the direction. Setting an index in code does not emit
    // activated, so the call at the end is the only load.
    if (Column < 0 || Column >= ComboBoxOrderField->count())
        return;
    if (ComboBoxOrderField->currentIndex() == Column)
        ComboBoxOrderMode->setCurrentIndex(ComboBoxOrderMode->currentIndex() == 0 ? 1 : 0);
    else
        ComboBoxOrderField->setCurrentIndex(Column);
    LoadWithFilters();
}

// ---- rows -------------------------------------------------------------------------------

int TFormqoMaster::CurrentRow() const
{
    // Without a current cell the first row counts as current, and an empty list gives -1. Callers
    // pass that on unchecked: Seek answers false for it and moveTo ignores it.
    const QModelIndex i = DBGrid->currentIndex();
    return i.isValid() ? i.row() : (DataSource->rowCount() > 0 ? 0 : -1);
}

TqoField TFormqoMaster::CurrentField(const QString& FieldName)
{
    // The query is moved to the grid's row before it is read, since the two cursors do not follow
    // each other. No row or an unknown column gives an empty field, so a list without a CountPrint
    // column can still be asked for it.
    if (!Query->Seek(CurrentRow()) || !Query->FieldExists(FieldName))
        return TqoField();
    return Query->FieldByName(FieldName);
}

QVariant TFormqoMaster::NextRowValue(const QString& FieldName)
{
    // Gives the value of the row that should be current after this one is deleted: the next one,
    // or the one before when it is last. Of 5 rows, row 1 gives row 2 and row 4 gives row 3. A
    // single row has no neighbour and gives an invalid value.
    const int count = DataSource->rowCount();
    const int row = CurrentRow();
    if (count < 2 || row < 0 || !Query->FieldExists(FieldName))
        return QVariant();
    if (!Query->Seek(row + 1 < count ? row + 1 : row - 1))
        return QVariant();
    return Query->FieldByName(FieldName).Value();
}

void TFormqoMaster::moveTo(int row)
{
    if (row < 0 || row >= DataSource->rowCount())
        return;
    // The column stays where it was, so moving by keys does not scroll the grid sideways. With no
    // current cell its number is -1, and the first column is taken.
    DBGrid->setCurrentIndex(DataSource->index(row, qMax(0, DBGrid->currentIndex().column())));
}

// ---- actions ----------------------------------------------------------------------------

void TFormqoMaster::applyAllowFlags()
{
    // These flags say what the module offers at all, and decide what is visible; enableActions
    // decides row by row what is enabled. Changing the code has no toolbar button, hence the null
    // pointer.
    const QList<std::tuple<bool, QAction*, QPushButton*>> flags = {
        {AllowNew, ActionNew, ButtonNew},       {AllowEdit, ActionEdit, ButtonEdit},
        {AllowVoid, ActionVoid, ButtonVoid},    {AllowDelete, ActionDelete, ButtonDelete},
        {AllowPrint, ActionPrint, ButtonPrint}, {AllowSaveToExcel, ActionSaveToExcel, ButtonSaveToExcel},
        {AllowChangeCode, ActionChangeCode, nullptr}};
    for (const auto& [allow, a, b] : flags) {
        a->setVisible(allow);
        if (b)
            b->setVisible(allow);
    }
}

void TFormqoMaster::EnableActions()
{
    // A right asked while the connection was lost reads as not granted: once the connection
    // is back, every rule is asked again.
    const int reconnects = Global->Connection->Reconnects();
    enableActions();
    // The count of reconnects is compared before and after, so the second pass runs only when the
    // connection was lost and restored during the first.
    if (Global->Connection->Reconnects() != reconnects)
        enableActions();
}

void TFormqoMaster::enableActions()
{
    const QList<QAction*> rowActions = {ActionNew, ActionShow, ActionEdit, ActionVoid,
                                        ActionDelete, ActionPrint, ActionSaveToExcel, ActionChangeCode};
    // With no open list even New is off. Refresh and Close are not in this group, so the user can
    // still try again or leave.
    if (!Query->Active()) {
        for (QAction* a : rowActions)
            a->setEnabled(false);
        return;
    }
    const bool rows = Query->RecordCount() > 0;
    // The print count and the void mark are read only where the module allows printing or voiding,
    // so other lists need not have those columns. Left at 0 and false, they restrict nothing.
    int printed = 0;
    bool isVoid = false;
    if (rows && AllowPrint)
        printed = CurrentField(QStringLiteral("CountPrint")).AsInteger();
    if (rows && AllowVoid)
        isVoid = CurrentField(QStringLiteral("Void")).AsInteger() == 1;
    // Each right is one query; a rule that is already false asks none.
    const auto can = [this](bool (TDBMUser::*right)(const TMUser&, int)) {
        return (DBUser->*right)(ActiveUser, MenuId);
    };
    // A row never printed may be printed with either right, a row printed before only with the
    // reprint right. With a count of 2 the first part is false without a query and only CanReprint
    // is asked.
    const auto printRule = [&] {
        return (printed == 0 && can(&TDBMUser::CanPrint)) || can(&TDBMUser::CanReprint);
    };
    ActionShow->setEnabled(rows);
    ActionNew->setEnabled(AllowNew && can(&TDBMUser::CanAdd));
    // Follows the pattern of printing: CanEdit is enough until the first print, after that
    // CanReedit is needed, and a void row cannot be edited whatever the rights are.
    ActionEdit->setEnabled(AllowEdit && rows && !isVoid &&
                           ((printed == 0 && can(&TDBMUser::CanEdit)) || can(&TDBMUser::CanReedit)));
    ActionVoid->setEnabled(AllowVoid && rows && !isVoid && can(&TDBMUser::CanVoid));
    // The void mark plays no part here, so a void row can still be deleted by someone with the
    // right.
    ActionDelete->setEnabled(AllowDelete && rows && can(&TDBMUser::CanDelete));
    ActionPrint->setEnabled(AllowPrint && rows && !isVoid && printRule());
    ActionSaveToExcel->setEnabled(AllowSaveToExcel && rows && !isVoid && printRule());
    ActionChangeCode->setEnabled(AllowChangeCode && rows && can(&TDBMUser::CanChangeCode));
    ActionClose->setEnabled(true);
}

void TFormqoMaster::ChangeUser()
{
    // SwitchActingUser writes its choice straight into ActiveUser, and the rights check below
    // reads it from there, so the former user is kept in order to be put back when the new one has
    // no right on this menu. The window's own user is not checked and can therefore always return.
    const TMUser before = ActiveUser;
    if (!Global->SwitchActingUser(this, User, ActiveUser))
        return;
    // Someone without any right on this menu does not act here, not even to look.
    const auto hasAnyRight = [this] { return DBUser->HasAnyRight(ActiveUser, MenuId); };
    // A lost connection would read as a user without rights. Asking again after a reconnect keeps
    // a permitted user from being turned away by it.
    if (ActiveUser.IdMUser != User.IdMUser && !ReadAgainAfterReconnect(Global->Connection, hasAnyRight)) {
        Global->ShowWarning(QStringLiteral("User %1 tidak mempunyai hak akses pada menu ini.")
                                .arg(ActiveUser.KdMUser));
        ActiveUser = before;
        return;
    }
    if (ActiveUser.IdMUser == User.IdMUser)
        LabelChangeUser->clear();
    else
        LabelChangeUser->setText(ActiveUser.KdMUser);
    EnableActions();
    UserChanged();
}

// ---- the rows of one table ----------------------------------------------------------------

bool TFormqoMaster::currentRow(TqoRef& Row)
{
    if (!ListTable)
        return false;
    // The list gives only the id; the row itself is read from the table now, since the list may be
    // older than another workstation's change. False covers a list without a table, no current
    // row, and a row that could not be found or read.
    const int id = CurrentField(ListTable->Info.IdField).AsInteger();
    return id != 0 && ListTable->FindRefById(id, Row) == TqoFind::Found;
}

QString TFormqoMaster::RecordLabel(const TqoRef& Row)
{
    // With the noun Barang and the code B01 the label is Barang 'B01'; without a noun it is the
    // bare B01.
    const QString kode = u'\'' + Row.Kode + u'\'';
    return RecordNoun.isEmpty() ? Row.Kode : RecordNoun + u' ' + kode;
}

QString TFormqoMaster::RowReadName(int Id)
{
    // The code is taken from the loaded list and costs no query, which works only when the id is
    // that of the current row. For another id, or a blank code, the window's title has to do.
    if (Id != 0 && ListTable && !ListTable->Info.KodeField.isEmpty() &&
        CurrentField(ListTable->Info.IdField).AsInteger() == Id) {
        const QString kode = CurrentField(ListTable->Info.KodeField).AsString().trimmed();
        if (!kode.isEmpty()) {
            TqoRef row;
            row.Id = Id;
            row.Kode = kode;
            return RecordLabel(row);
        }
    }
    return windowTitle();
}

bool TFormqoMaster::CheckDelete(const TqoRef& Row, QString& Message)
{
    // True means that the row may not be deleted, with the reason in Message. Documents are judged
    // by their posting alone; other rows by whether something still uses them. ListTable must be
    // set for those, which confirmRow makes sure of before it asks.
    if (DocumentPosted) return DocumentPosted(Row, Message);
    return ListTable->CheckInUse(Row.Id, Row.Nama, Message);
}

bool TFormqoMaster::CheckVoid(const TqoRef& Row, QString& Message)
{
    // True means refused, as in CheckDelete. Without a posting check nothing stands against the
    // void.
    return DocumentPosted && DocumentPosted(Row, Message);
}

bool TFormqoMaster::DeleteRow(int Id)
{
    // The acting user's id is recorded with a soft delete, not that of the account the window was
    // opened for.
    return ListTable->Info.SoftDelete ? ListTable->SetHapus(Id, ActiveUser.IdMUser) : ListTable->DeleteRow(Id);
}

bool TFormqoMaster::VoidRow(int Id)
{
    Q_UNUSED(Id);
    // Answers false so that a window which offers voiding without its own step changes nothing:
    // writeRow's condition fails there, and no log entry is made.
    return false;
}

namespace {

// A document refused while a posting run holds its period says so, not "sudah diposting".
void runningText(TqoGlobal* Global, const TqoRef& Row, QString& Message)
{
    if (!Global->DBPosting->Running())
        return;
    // Read again for the month: the run may have ended meanwhile.
    const QDate lock = Global->FirstOpenDate();
    if (lock.isValid() && Global->DBPosting->Running())
        Message = Row.Kode + QStringLiteral(": ") + Global->DBPosting->RunningText(lock);
}

// Documents, inside the void or delete: the posted check again, as a posting run may have
// started since the question; the lock date read inside the transaction keeps a run that
// starts now waiting until the end. False with Refused when the row may no longer change.
bool stillOpen(const std::function<bool(const TqoRef&, QString&)>& DocumentPosted, TqoGlobal* Global,
               const TqoRef& Row, QString& Refused)
{
    // The posted check answers true for a row that is closed, so its answer is turned round here:
    // true from this function means the write may go on.
    if (!DocumentPosted || !DocumentPosted(Row, Refused))
        return true;
    runningText(Global, Row, Refused);
    return false;
}

// Inside the void or delete, its check again: a document's posted check; other rows (masters)
// their whole check (Check), which must read data only and ask nothing. A month may have been
// posted or a run have started since the question; the checks that read the posting state
// lock the run's row shared, so a run that starts now waits until the end.
bool stillAllowed(const std::function<bool(const TqoRef&, QString&)>& DocumentPosted, TqoGlobal* Global,
                  const TqoRef& Row, const std::function<bool(const TqoRef&, QString&)>& Check, QString& Refused)
{
    // Check says true for refused, hence the negation. For a document only the posted check is
    // repeated, so anything else that a module's CheckVoid or CheckDelete tests is tested before
    // the question and not again here.
    return DocumentPosted ? stillOpen(DocumentPosted, Global, Row, Refused) : !Check(Row, Refused);
}

}  // namespace

bool TFormqoMaster::writeRow(const std::function<bool()>& Step, int Id, const QString& Activity)
{
    // The log entry is written only after the step succeeded, and inside the same transaction. If
    // the entry fails the whole step counts as failed, so a change is not kept without its log. An
    // empty LogJenisTrans means the module keeps no log.
    return RunInTransaction(Global->Connection, [&] {
        return Step() &&
               (LogJenisTrans.isEmpty() || Global->LogTrans->AddLog(LogJenisTrans, Id, ActiveUser.IdMUser, Activity));
    });
}

bool TFormqoMaster::lockEffects(int Id)
{
    if (!EffectLocks)
        return true;
    // The row first, as the entry window's save and the settlements that spend what the row
    // is hold it before the names: two of them never wait for each other crosswise.
    const TqoTableInfo& info = ListTable->Info;
    // Must run inside a transaction, as it does from writeRow: a row read with FOR UPDATE is held
    // only until the transaction ends. The result itself is of no use and is closed straight away,
    // which does not release the row.
    QStringList names;
    if (!ListTable->OpenSQL(QStringLiteral("SELECT ") + info.IdField + QStringLiteral(" FROM ") + info.Table +
                            QStringLiteral(" WHERE ") + info.IdField + QStringLiteral(" = ") + SqlInt(Id) +
                            QStringLiteral(" FOR UPDATE")))
        return false;
    ListTable->Close();
    if (!EffectLocks(Id, names))
        return false;
    // Sorting gives all callers one order. If one void needs B and A and another A and B, both ask
    // for A first, and the second waits there instead of each holding what the other wants.
    // Removing duplicates takes each name once. One name that cannot be locked fails the whole
    // write.
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names)
        if (!Global->Connection->LockName(name))
            return false;
    return true;
}

void TFormqoMaster::NewRecord()
{
    if (!OpenEntry)
        return;
    // The entry window gets an id and a mode: 1 for a new row, 2 to edit, 3 to show. It answers
    // with the id of the row it saved, or 0 when there is none, and then the list is not reloaded.
    const int id = OpenEntry(0, 1);
    if (id != 0)
        RefreshLocate(ListTable->Info.IdField, id);
}

void TFormqoMaster::OpenRecord(int Mode)
{
    if (!OpenEntry)
        return;
    // The id is read before the entry window opens and used again to find the row afterwards. With
    // no current row it is 0, and nothing opens.
    const int id = CurrentField(ListTable->Info.IdField).AsInteger();
    if (id != 0 && OpenEntry(id, Mode) != 0)
        RefreshLocate(ListTable->Info.IdField, id);
}

bool TFormqoMaster::confirmRow(TqoRef& Row, bool Void)
{
    // Row is filled for the caller, who goes on using it after the question. The check comes
    // first, so the user is not asked about a row that cannot be changed. A refusal without a text
    // ends silently, and only an existing text may be replaced by the one about a running posting.
    if (!currentRow(Row))
        return false;
    QString message;
    if (Void ? CheckVoid(Row, message) : CheckDelete(Row, message)) {
        if (DocumentPosted && !message.isEmpty())
            runningText(Global, Row, message);
        if (!message.isEmpty())
            Global->ShowWarning(message);
        return false;
    }
    return Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan %2 ?")
                               .arg(RecordLabel(Row), Void ? QStringLiteral("dibatalkan") : QStringLiteral("dihapus"))) ==
           TqoDialogService::Yes;
}

void TFormqoMaster::VoidRecord()
{
    TqoRef row;
    if (!confirmRow(row, true))
        return;
    QString refused;
    const auto check = [this](const TqoRef& Row, QString& Message) { return CheckVoid(Row, Message); };
    // The order inside the transaction is essential: first the locks, then the check, then the
    // write. A check made before the locks could be out of date by the time they are granted. The
    // question may have stood open for minutes, which is why the check in confirmRow is not
    // enough.
    if (writeRow([&] { return lockEffects(row.Id) && stillAllowed(DocumentPosted, Global, row, check, refused) &&
                              VoidRow(row.Id); },
                 row.Id, QStringLiteral("Void")))
        RefreshLocate(ListTable->Info.IdField, row.Id);
    else if (!refused.isEmpty())
        Global->ShowWarning(refused);
}

void TFormqoMaster::DeleteRecord()
{
    TqoRef row;
    if (!confirmRow(row, false))
        return;
    // The neighbour has to be noted while the deleted row is still in the list. When it was the
    // only row, the id 0 is searched for instead; no row has it, so the first row of the reloaded
    // list stays current.
    const QVariant next = NextRowValue(ListTable->Info.IdField);
    // Filled by the check inside the transaction and shown only after it has ended, so that no
    // lock is held while a message waits for the user. It stays empty when a lock or the write
    // itself failed, and then no warning is given here.
    QString refused;
    const auto check = [this](const TqoRef& Row, QString& Message) { return CheckDelete(Row, Message); };
    if (writeRow([&] { return lockEffects(row.Id) && stillAllowed(DocumentPosted, Global, row, check, refused) &&
                              DeleteRow(row.Id); },
                 row.Id, QStringLiteral("Delete")))
        RefreshLocate(ListTable->Info.IdField, next.isValid() ? next : QVariant(0));
    else if (!refused.isEmpty())
        Global->ShowWarning(refused);
}

void TFormqoMaster::ChangeCode(const QString& NewCode)
{
    if (!ListTable)
        return;
    const TqoTableInfo& info = ListTable->Info;
    const int id = CurrentField(info.IdField).AsInteger();
    if (id == 0)
        return;
    // Only the row itself: where other rows share its id (the chart's period copies), they
    // keep the old code.
    const QString row = (info.Scope.isEmpty() ? QString() : info.Scope + QStringLiteral(" AND ")) +
                        info.IdField + QStringLiteral(" = ") + SqlInt(id);
    // Set inside the transaction and read after it, so the warning waits for the user with no lock
    // held. It also tells a code already in use apart from a look-up that failed.
    bool taken = false;
    // Under the table's lock, which a master's save takes, and the lock of the series the code
    // could be drawn in, another workstation's new code is either seen here or waits.
    const bool changed = RunInTransaction(Global->Connection, [&] {
        if (!ListTable->LockTable(info.Table) || !ListTable->LockNumber(info.Table, NewCode))
            return false;
        // Only NotFound leads to the write. Found ends without one and raises the warning below; a
        // failed look-up also ends without a write, but must not be reported as a code in use.
        const TqoFind found = ListTable->FindKode(NewCode, id);
        taken = found == TqoFind::Found;
        return found == TqoFind::NotFound &&
               ListTable->UpdateSet(info.Table, info.KodeField + QStringLiteral(" = ") + SqlStr(NewCode), row);
    });
    if (taken) {
        Global->ShowWarning(
            QStringLiteral("%1 sudah pernah ada, data tidak bisa disimpan.").arg(QStringLiteral("Kode ") + NewCode));
        return;
    }
    if (changed)
        RefreshLocate(info.IdField, id);
}

void TFormqoMaster::ChangeCodeClick()
{
    if (!ActionChangeCode->isEnabled())
        return;
    const QString title = ChangeCodeColumn.trimmed().isEmpty() ? QStringLiteral("Kode") : ChangeCodeColumn;
    // The column is looked up by its caption, ignoring case, and the first match is used. If no
    // caption matches, nothing happens, so a list that shows its code under another title must set
    // ChangeCodeColumn.
    const auto& columns = DataSource->Columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].Caption.compare(title, Qt::CaseInsensitive) != 0)
            continue;
        const QString current = TqoField(DataSource->Value(CurrentRow(), c)).AsString();
        // The dialog starts with the present code, and cancelling puts that code back, so the test
        // below treats a cancel like an unchanged answer. Case counts in that test: going from b01
        // to B01 is a change.
        QString answer = current;
        if (!Dialogs().InputBox(windowTitle(), QStringLiteral("Masukkan kode baru"), answer))
            answer = current;
        if (!answer.trimmed().isEmpty() && answer != current)
            ChangeCode(answer);
        return;
    }
}

void TFormqoMaster::PrintClick(bool SaveToExcel)
{
    // Preview and file dialogs run their own event loops, in which the shortcut or button could
    // start a second print over the report and data sets still in use. The scope guard lowers the
    // flag on each way out.
    if (Printing)
        return;
    Printing = true;
    const auto done = qScopeGuard([this] { Printing = false; });
    if (SaveToExcel) {
        PrintRecord(2);
        return;
    }
    // Modes are 0 for the slip, 1 for its preview and 2 for Excel. Only a developer is asked about
    // the preview; for others the mode stays 0.
    int mode = 0;
    if (ActiveUser.IsDeveloper && Global->Confirm(QStringLiteral("Show Preview ?")) == TqoDialogService::Yes)
        mode = 1;
    PrintRecord(mode);
}

// ---- printing ---------------------------------------------------------------------------

namespace {

// The preview's PDF and Excel saves open in the configured Excel folder and propose a
// name made of the window's caption.
bool showPrepared(Report& report, QWidget* parent, const QString& folder, const QString& caption)
{
    // The same report object serves one slip after another, so pages of the former one are removed
    // before new ones are prepared.
    report.clearPages();
    if (!report.prepare()) {
        Dialogs().ShowError(report.errorString());
        return false;
    }
    ReportPreview preview(report, parent);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.showError = [](const QString& message) { Dialogs().ShowError(message); };
    preview.proposeFileName = [caption] { return ExportFileName(caption, QDateTime::currentDateTime()); };
    preview.askSaveFile = [folder](const QString& title, const QString& filter, const QString& suggestion) {
        TqoFileDialogOptions o;
        o.Title = title;
        o.Folder = folder;
        o.Filter = filter;
        o.FileName = suggestion;
        return Dialogs().SaveFileName(o);
    };
    preview.exec();
    // True only when something was printed or exported from the preview. Closing it without doing
    // either gives false, so a caller can tell whether a copy was really made.
    return preview.printed() || preview.exported();
}

}  // namespace

bool TFormqoMaster::PrintSlip()
{
    // This opens the preview as well; the printing is started from there by the user.
    return showPrepared(frxReportSlip, this, Global->Setting->Path.Excel, BaseCaption);
}

bool TFormqoMaster::PreviewSlip()
{
    return showPrepared(frxReportSlip, this, Global->Setting->Path.Excel, BaseCaption);
}

void TFormqoMaster::PrepareExcelFormats()
{
    // Dates keep their day-first formats: the xlsx writer stores the format code as it
    // stands, so swapping day and month would show 5 March as 03/05.
    static const QList<std::pair<QString, QString>> formats = {
        {QStringLiteral("#,##0.##;(#,##0.##);-"), QStringLiteral("#,##0.##;(#,##0.##)")},
        {QStringLiteral("#,##0;(#,##0);-"), QStringLiteral("#,##0;(#,##0)")}};
    // The third section of these formats shows zero as "-". Without it zero falls under the first
    // section: with "#,##0;(#,##0)" it shows as 0, and -1500 still as (1,500). Only a format that
    // equals an entry exactly is changed. The change stays in the report object until a template
    // is loaded again.
    for (ReportObject* o : frxReportSlip.textObjects())
        for (const auto& [from, to] : formats)
            if (o->displayFormat == from) {
                o->displayFormat = to;
                break;
            }
}

bool TFormqoMaster::ExportToExcel()
{
    TqoExcelOutput output;
    output.CompanyName = Global->Setting->Company.Name;
    output.ExcelFolder = Global->Setting->Path.Excel;
    output.ExcelFolderChosen = [this](const QString& folder) {
        Global->Setting->Path.Excel = folder;
        Global->Setting->SavePaths();
    };
    // The file name is asked before anything is touched, so a cancel leaves the report's formats
    // and pages as they were. A folder picked in the dialog goes into the settings and is saved at
    // once through the callback above.
    const QString proposed = ExportFileName(BaseCaption, QDateTime::currentDateTime());
    const QString chosen = output.AskFileName(Dialogs(), proposed);
    if (chosen.isEmpty())
        return false;
    PrepareExcelFormats();
    frxReportSlip.clearPages();
    if (!ReportXlsxExport::write(frxReportSlip, chosen))
        return false;
    output.Saved(chosen);
    Global->ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Save To Excel")));
    return true;
}

bool TFormqoMaster::OpenSlipQueries(const QString& Alias, const QString& ListSql, const QString& LinesSql, int Id,
                                    const QString& ExtraColumns, const QString& ExtraJoins)
{
    // All names follow from Alias. With Alias Jual and Id 12 the master reads TglJual, adds it as
    // text in TglJualStr and selects IdJual = 12; the lines are called JualD, selected by the same
    // IdJual = 12 and ordered by IdJualD. Both statements handed in must deliver columns of those
    // names.
    const QString lines = Alias + QLatin1Char('D');
    // ExtraColumns is joined directly in front of the user's code, so it must be empty or end with
    // a comma, and ExtraJoins must end with a space or line break before WHERE. The alias is put
    // into each fragment before they are joined, so a "%1" inside ListSql is not touched.
    const QString master =
        QStringLiteral("SELECT %1.*, DATE_FORMAT(%1.Tgl%1, \"%d %M %Y\") as Tgl%1Str\n     , ").arg(Alias) +
        ExtraColumns + SqlStr(ActiveUser.KdMUser) + QStringLiteral(" as KdMUser, ") + SqlStr(ActiveUser.NmMUser) +
        QStringLiteral(" as NmMUser\n  FROM (") + ListSql + QStringLiteral(") %1 \n").arg(Alias) + ExtraJoins +
        QStringLiteral("WHERE Id%1 = ").arg(Alias) + SqlInt(Id);
    const QString detail = QStringLiteral("SELECT * FROM (") + LinesSql +
                           QStringLiteral(") %1 \nWHERE Id%2 = ").arg(lines, Alias) + SqlInt(Id) +
                           QStringLiteral("\nORDER BY Id%1 ").arg(lines);
    // A slip needs its master row, so an empty master counts as failure, while a document without
    // lines is accepted. On failure both queries are closed, so that no half-opened slip is left
    // for a later print.
    if (OpenPrintQuery(QueryMaster, master, QStringLiteral("Master")) && !QueryMaster->Eof() &&
        OpenPrintQuery(QueryDetail, detail, QStringLiteral("Detail")))
        return true;
    QueryMaster->Close();
    QueryDetail->Close();
    return false;
}

bool TFormqoMaster::OpenPrintQuery(TqoGridQuery* Query, const QString& Text, const QString& Prompt)
{
    // Query is the parameter here and hides the list's own query of the same name, so nothing in
    // this method touches the list.
    if (DebugMode)
        qoFilter::ShowDebug(QStringLiteral("Print"), Prompt, Text);
    return Query->OpenSQL(Text);
}

bool TFormqoMaster::PrintSlipReport(int Mode, const QString& ObjectName)
{
    // The caller must have opened the master and detail queries, and the settings query where the
    // slip uses it. ObjectName Jual stands for SlipJual.fr3, passed to load as a file of the
    // report folder and as a built-in resource.
    const QString name = QStringLiteral("Slip") + ObjectName + QStringLiteral(".fr3");
    frxReportSlip.load(Global->Setting->Path.Report + name, QStringLiteral(":/report/") + name);
    // The logos can be set only after load, which brings in the objects they belong to. A listed
    // name the template does not have is skipped.
    for (const QString& name : SlipLogoObjects)
        if (ReportObject* logo = frxReportSlip.FindObject(name))
            logo->picture = Global->GlobalInfo ? Global->GlobalInfo->LogoImage() : QImage();
    fillSlipDatasets();
    frxReportSlip.setDataset(QStringLiteral("frxDBDatasetMaster"), &frxDBDatasetMaster);
    frxReportSlip.setDataset(QStringLiteral("frxDBDatasetDetail"), &frxDBDatasetDetail);
    frxReportSlip.setDataset(QStringLiteral("frxDBDatasetGlobalInfo"), &frxDBDatasetGlobalInfo);
    if (QuerySettingInfo->Active())
        frxReportSlip.setDataset(QStringLiteral("frxDBDatasetSettingInfo"), &frxDBDatasetSettingInfo);
    const bool printed = Mode == 0 ? PrintSlip() : Mode == 2 ? ExportToExcel() : PreviewSlip();
    // The report works on the copies in the data sets, so the queries can be closed, but not
    // before printing has ended: whether the settings data set is bound was decided by its query
    // being open.
    for (TqoGridQuery* q : {QueryMaster, QueryDetail, QueryGlobalInfo, QuerySettingInfo})
        q->Close();
    return printed;
}

void TFormqoMaster::fillSlipDatasets()
{
    // A company query that a module has already opened is used as it is. Without an open settings
    // query its data set is emptied, or the next slip would still carry the rows of an earlier
    // one.
    if (!QueryGlobalInfo->Active())
        QueryGlobalInfo->OpenSQL(QStringLiteral("SELECT * FROM qoSYGlobalInfo where IdGlobalInfo = 1"));
    QueryGlobalInfo->FillDataset(frxDBDatasetGlobalInfo);
    QueryMaster->FillDataset(frxDBDatasetMaster);
    QueryDetail->FillDataset(frxDBDatasetDetail);
    if (QuerySettingInfo->Active())
        QuerySettingInfo->FillDataset(frxDBDatasetSettingInfo);
    else
        frxDBDatasetSettingInfo = ReportMemoryDataset();
}

bool TFormqoMaster::ExportSlipToExcel(const QString& TemplateName, const QString& FileName)
{
    return ExportSlipsToExcel({{TemplateName, FileName}});
}

bool TFormqoMaster::ExportSlipsToExcel(const QList<TSlipWorkbook>& Books)
{
    // Has to come while the queries are open, since it copies their rows. The row readers below
    // only refer to the data sets and live on this stack, so the pointers given to SlipExcel hold
    // for this call alone.
    fillSlipDatasets();
    const TqoReportRows company(frxDBDatasetGlobalInfo), settings(frxDBDatasetSettingInfo),
        master(frxDBDatasetMaster), detail(frxDBDatasetDetail);
    SlipExcel->Output.ExcelFolder = Global->Setting->Path.Excel;
    SlipExcel->Output.ExcelFolderChosen = [this](const QString& folder) {
        Global->Setting->Path.Excel = folder;
        Global->Setting->SavePaths();
    };
    SlipExcel->GlobalInfoData = &company;
    SlipExcel->SettingData = QuerySettingInfo->Active() ? &settings : nullptr;
    SlipExcel->MasterData = &master;
    SlipExcel->ShowWait = DebugMode;
    QStringList written;
    bool saved = true;
    for (const TSlipWorkbook& book : Books) {
        SlipExcel->TemplateFile = Global->Setting->Path.Template + book.TemplateName + QStringLiteral(".xlsx");
        SlipExcel->FileName = book.FileName;
        SlipExcel->DetailQuery = book.WithDetail ? &detail : nullptr;
        // Cleared for each workbook because the names are gathered in the local list: a third book
        // that fails must also take away the files of the first two. The loop stops at the first
        // failure.
        SlipExcel->Written.clear();
        saved = SlipExcel->Run(false);
        written += SlipExcel->Written;
        if (!saved)
            break;
    }
    // Half a slip is no slip: what was written before a failure goes again.
    if (!saved)
        for (const QString& file : std::as_const(written))
            QFile::remove(file);
    else
        Global->ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Save To Excel")));
    // The rows above live only here.
    SlipExcel->GlobalInfoData = SlipExcel->SettingData = SlipExcel->MasterData = SlipExcel->DetailQuery = nullptr;
    for (TqoGridQuery* q : {QueryMaster, QueryDetail, QueryGlobalInfo, QuerySettingInfo})
        q->Close();
    return saved;
}

QString TFormqoMaster::SlipFileName(const QString& Prefix, const QString& Bukti, const QDateTime& At)
{
    // The slash is turned into "-" before the filter below would drop it, otherwise 1/23 and 12/3
    // would both become 123. Prefix INV_ and number SJ/24/001 at 14:07 on 5 March 2024 give
    // INV_SJ-24-001_20240305_1407. Other characters, spaces among them, simply disappear, and no
    // extension is added.
    const QString proposed = Prefix + QString(Bukti).replace(u'/', u'-') + u'_' +
                             At.toString(QStringLiteral("yyyyMMdd_HHmm"));
    QString name;
    for (const QChar c : proposed)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' ||
            c == u'_' || c == u'-')
            name += c;
    return name;
}

bool TFormqoMaster::OpenSlipBankAccount(const QString& Item)
{
    // The setting's value is used as the id of an account. The outer joins keep the setting's row
    // when no account or bank belongs to it, and the slip then gets empty texts in place of nulls.
    // It must be called before the slip is made, since the slip methods bind the settings only
    // while this query is open.
    return OpenPrintQuery(QuerySettingInfo,
                          QStringLiteral("SELECT Coalesce(MRek.KdMRek, '') as KdMRek, Coalesce(MRek.NmMRek, '') as NmMRek\n"
                                         "     , Coalesce(MBank.KdMBank, '') as KdMBank, Coalesce(MBank.NmMBank, '') as NmMBank\n"
                                         "  FROM qoSYSettingInfo Setting\n"
                                         "  LEFT OUTER JOIN qoKBMRek MRek ON (Setting.Value = MRek.IdMRek)\n"
                                         "  LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)\n"
                                         " WHERE Setting.Item = ") + SqlStr(Item),
                          QStringLiteral("SettingInfo"));
}

bool TFormqoMaster::CountPrint(const QString& Table, const QString& IdField, int Id, const QString& JenisTrans)
{
    // The server adds to the count itself, so two workstations that print the same document at
    // once are both counted, which writing back a number read earlier would not do. Count and log
    // entry are made in one transaction.
    const bool ok = RunInTransaction(Global->Connection, [&] {
        return Global->Query->UpdateSet(Table, QStringLiteral("CountPrint = CountPrint + 1"),
                                        IdField + QStringLiteral(" = ") + SqlInt(Id)) &&
               Global->LogTrans->AddLog(JenisTrans, Id, ActiveUser.IdMUser, QStringLiteral("Print"));
    });
    if (!ok)
        return false;
    // The reload brings the new count into the list, and with it the stricter rules: after the
    // first print the row needs the reprint and re-edit rights.
    RefreshLocate(IdField, Id);
    return true;
}

bool TFormqoMaster::SaveListToExcel(const QString& TemplateName, const QString& JenisTrans)
{
    // Runs the statement of the last load again, so the export has the filter, order and row limit
    // of the list on the screen. It goes through QueryMaster to leave the list's own result in
    // place. A failed or empty result ends without a file.
    OpenPrintQuery(QueryMaster, Query->SQL(), QStringLiteral("Master"));
    if (!QueryMaster->Active() || QueryMaster->RecordCount() < 1) {
        QueryMaster->Close();
        return false;
    }
    const QString name = TemplateName + QStringLiteral(".fr3");
    frxReportSlip.load(Global->Setting->Path.Report + name, QStringLiteral(":/report/") + name);
    QueryGlobalInfo->OpenSQL(QStringLiteral("SELECT * FROM qoSYGlobalInfo where IdGlobalInfo = 1"));
    QueryGlobalInfo->FillDataset(frxDBDatasetGlobalInfo);
    QueryMaster->FillDataset(frxDBDatasetMaster);
    frxReportSlip.setDataset(QStringLiteral("frxDBDatasetMaster"), &frxDBDatasetMaster);
    frxReportSlip.setDataset(QStringLiteral("frxDBDatasetGlobalInfo"), &frxDBDatasetGlobalInfo);
    const bool saved = ExportToExcel();
    QueryMaster->Close();
    QueryGlobalInfo->Close();
    if (!saved)
        return false;
    // The entry carries the id 0 because it concerns the list and no single row. It is made only
    // after the file was written, and its own success is what the caller gets back.
    return RunInTransaction(Global->Connection, [&] {
        return Global->LogTrans->AddLog(JenisTrans, 0, ActiveUser.IdMUser, QStringLiteral("SaveToFile"));
    });
}
