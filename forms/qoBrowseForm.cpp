/*
 * Shows a query's rows in a grid dialog under a panel of filter rows, so that the user can pick
 * one record or copy several into a target data set. The field list drives it: grid columns,
 * filter choices and order choices are built from it, so it must be filled before the window is
 * shown. Typing marks the filter as changed and a timer reloads after a short pause, while
 * choosing a column or an order reloads at once. Each load builds the SQL from the fixed
 * conditions and the panel, then refills the grid. The Resetting flag keeps the code's own changes
 * to the editors from starting loads. Closing saves the layout, and the next showing reads it
 * back.
 */
#include "forms/qoBrowseForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "forms/qoListParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTable.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/ui/qoLayoutFile.h"

namespace {
constexpr int RowHeight = 26;
constexpr int FirstRowTop = 6;
constexpr int BottomStrip = 34;
}  // namespace

// ---- TGridExField, TGridExFieldList -------------------------------------------------------

TGridExField::TGridExField(QObject*, const QString& Caption, const QString& FilterFieldName,
                           const QString& FieldName, int DataType, int Width, bool Visible)
    : Caption(Caption), FilterFieldName(FilterFieldName), FieldName(FieldName), DataType(DataType),
      Width(Width), Visible(Visible)
{
}

void TGridExField::Clear()
{
    Caption.clear();
    FilterFieldName.clear();
    FieldName.clear();
    DataType = 0;
    Width = 0;
    Visible = true;
}

// Destroys the field objects, so a pointer got earlier from Find, Items or VisibleFields dangles
// after this.
void TGridExFieldList::Clear()
{
    while (!items_.empty())
        items_.pop_back();
}

void TGridExFieldList::Add(const QString& Caption, const QString& FilterFieldName, const QString& FieldName,
                           int DataType, int Width)
{
    AddEx(Caption, FilterFieldName, FieldName, DataType, Width, true);
}

void TGridExFieldList::AddEx(const QString& Caption, const QString& FilterFieldName,
                             const QString& FieldName, int DataType, int Width, bool Visible)
{
    items_.push_back(
        std::make_unique<TGridExField>(nullptr, Caption, FilterFieldName, FieldName, DataType, Width, Visible));
}

// The match ignores case and the first hit wins, hidden fields included. A visible field captioned
// "id" would therefore resolve to an earlier hidden "Id", so captions must differ by more than
// case.
int TGridExFieldList::IndexOf(const QString& Caption) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Caption.compare(Caption, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TGridExField* TGridExFieldList::Find(const QString& Caption) const
{
    const int i = IndexOf(Caption);
    return i < 0 ? nullptr : Items(i);
}

// The list holds borrowed pointers in field order. Positions in it skip hidden fields, so they
// differ from Fields indexes as soon as a hidden field comes first.
QList<TGridExField*> TGridExFieldList::VisibleFields() const
{
    QList<TGridExField*> out;
    for (const auto& f : items_)
        if (f->Visible)
            out.append(f.get());
    return out;
}

// ---- TFormqoBrowse ----------------------------------------------------------------------

TFormqoBrowse::TFormqoBrowse(QWidget* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet,
                             bool SaveSQLToFile)
    : QDialog(Owner), Global(Global), TargetDataSet(TargetDataSet), SaveSQLToFile(SaveSQLToFile)
{
    // The name has to be set before LayoutSection is first called, because it is part of the key
    // under which the layout is stored.
    setObjectName(qoFilter::UniqueWindowName(QStringLiteral("FormqoBrowse"), this));
    setWindowTitle(QStringLiteral("Browse"));
    resize(640, 420);

    PanelSearch = new QWidget(this);
    PanelSearch->setObjectName(QStringLiteral("PanelSearch"));
    PanelSearch->setAutoFillBackground(true);
    DBGrid = new TqoDataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DataSource = new TqoDataGridModel(this);
    DBGrid->SetDataModel(DataSource);
    PanelStatus = new QWidget(this);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    PanelStatus->setAutoFillBackground(true);
    LabelFound = new QLabel(PanelStatus);
    LabelFound->setObjectName(QStringLiteral("LabelFound"));
    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(LabelFound);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelSearch);
    layout->addWidget(DBGrid, 1);
    layout->addWidget(PanelStatus);

    const auto action = [this](const char* name, const QString& text, const QList<QKeySequence>& keys) {
        return qoFilter::NewAction(this, name, text, keys);
    };
    // Esc refreshes the list here and does not close the window; closing has Alt+F4 and Alt+C.
    ActionRefresh = action("ActionRefresh", QStringLiteral("&Refresh"),
                           {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_R)});
    ActionClose = action("ActionClose", QStringLiteral("&Close"),
                         {QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_C)});
    ActionSelectAll = action("ActionSelectAll", QStringLiteral("Select &All"),
                             {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::ALT | Qt::Key_A)});
    ActionGoToGrid = action("ActionGoToGrid", QString(), {QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    ActionOnEnter = action("ActionOnEnter", QString(), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ActionAddFilter = action("ActionAddFilter", QStringLiteral("Add &Filter"), {});
    ActionDeleteFilter = action("ActionDeleteFilter", QStringLiteral("&Delete Filter"), {});
    ActionDebug = action("ActionDebug", QStringLiteral("Debug"), {QKeySequence(Qt::ALT | Qt::Key_F7)});
    connect(ActionRefresh, &QAction::triggered, this, &TFormqoBrowse::Refresh);
    connect(ActionClose, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    connect(ActionSelectAll, &QAction::triggered, this, &TFormqoBrowse::SelectAll);
    connect(ActionGoToGrid, &QAction::triggered, this, [this] { DBGrid->setFocus(); });
    connect(ActionOnEnter, &QAction::triggered, this, &TFormqoBrowse::SelectRecord);
    connect(ActionAddFilter, &QAction::triggered, this, &TFormqoBrowse::AddFilter);
    connect(ActionDeleteFilter, &QAction::triggered, this, &TFormqoBrowse::DeleteFilter);
    connect(ActionDebug, &QAction::triggered, this, [this] {
        qoFilter::ShowDebug(QStringLiteral("Debug"), windowTitle(), FilterSQL(true));
    });

    PopupMenu = new QMenu(DBGrid);
    PopupMenu->addAction(ActionRefresh);
    PopupMenu->addAction(ActionSelectAll);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping and not the grid itself.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBGrid->viewport()->mapToGlobal(p)); });
    // A double click calls SelectRecord directly and so bypasses the action; the enabled check
    // keeps a click from selecting while FormClose has the actions switched off.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (ActionOnEnter->isEnabled())
            SelectRecord();
    });
    connect(DBGrid, &TqoDataGrid::TitleClicked, this, &TFormqoBrowse::TitleClick);
    // The grid and the filter editors share eventFilter, which moves the focus between them with
    // the arrow keys.
    DBGrid->installEventFilter(this);

    ButtonAddFilter = new QPushButton(QStringLiteral("+"), PanelSearch);
    ButtonAddFilter->setObjectName(QStringLiteral("ButtonAddFilter"));
    ButtonDeleteFilter = new QPushButton(QStringLiteral("-"), PanelSearch);
    ButtonDeleteFilter->setObjectName(QStringLiteral("ButtonDeleteFilter"));
    ButtonAddFilter->setGeometry(482, FirstRowTop, 24, 22);
    ButtonDeleteFilter->setGeometry(508, FirstRowTop, 24, 22);
    connect(ButtonAddFilter, &QPushButton::clicked, ActionAddFilter, &QAction::trigger);
    connect(ButtonDeleteFilter, &QPushButton::clicked, ActionDeleteFilter, &QAction::trigger);

    ComboBoxOrderField = new QComboBox(PanelSearch);
    ComboBoxOrderField->setObjectName(QStringLiteral("ComboBoxOrderField"));
    ComboBoxOrderMode = new QComboBox(PanelSearch);
    ComboBoxOrderMode->setObjectName(QStringLiteral("ComboBoxOrderMode"));
    ComboBoxOrderMode->addItems({QStringLiteral("Asc"), QStringLiteral("Desc")});
    CheckBoxDoOrder = new QCheckBox(QStringLiteral("Order"), PanelSearch);
    CheckBoxDoOrder->setObjectName(QStringLiteral("CheckBoxDoOrder"));
    EditMaxRecords = new QLineEdit(PanelSearch);
    EditMaxRecords->setObjectName(QStringLiteral("EditMaxRecords"));
    qoFilter::RefuseLetters(EditMaxRecords);
    // The names the list windows give the same three captions.
    for (const auto& [name, caption] : {std::pair{"LabelFilter", "Filter"}, std::pair{"LabelOrderBy", "Order By"},
                                        std::pair{"LabelMaxRecord", "Max records"}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), PanelSearch);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
    }
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code that
    // sets the order boxes must call the load itself, as TitleClick does.
    connect(ComboBoxOrderField, &QComboBox::activated, this, [this] {
        if (!Resetting)
            LoadWithFilters();
    });
    connect(ComboBoxOrderMode, &QComboBox::activated, this, [this] {
        if (!Resetting)
            LoadWithFilters();
    });
    connect(CheckBoxDoOrder, &QCheckBox::toggled, this, [this] {
        enableOrderBoxes();
        if (!Resetting)
            LoadWithFilters();
    });
    // A valid limit goes through the same delay as the filter text. An empty or unfinished number
    // is ignored here and dealt with when editing ends.
    connect(EditMaxRecords, &QLineEdit::textChanged, this, [this](const QString& text) {
        int n = 0;
        if (qoFilter::IsWholeNumber(text, &n) && n >= 0)
            typed();
    });
    // Leaving the box with an invalid text, for example empty, puts 50 back and loads at once. A
    // valid number needs nothing here, since the text change has already queued its load.
    connect(EditMaxRecords, &QLineEdit::editingFinished, this, [this] {
        int n = 0;
        if (Resetting || (qoFilter::IsWholeNumber(EditMaxRecords->text(), &n) && n >= 0))
            return;
        // Without the guard the new text would also count as typing and queue a second load.
        Resetting = true;
        EditMaxRecords->setText(QStringLiteral("50"));
        Resetting = false;
        LoadWithFilters();
    });

    // The first row is made here and DeleteFilter keeps it, so FilterRows.first() is valid in
    // FormShow and eventFilter. layoutPanel comes after it because the height depends on the row
    // count and the order controls must exist.
    FilterRows.append(newRow(0));
    layoutPanel();

    Timer = new QTimer(this);
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TFormqoBrowse::TimerTimer);
    Timer->start();

    Query = new TqoGridQuery(this, Global->Connection);
    // Runs after the labels are created, since it collects them from the search panel.
    applyColors();

    // The window keeps its design position; only its state and size come from the file.
    const TqoWindowLayout saved = TqoLayoutFile().ReadLayout(LayoutSection());
    // A saved maximized state wins over a saved size, and the size is used only when both width
    // and height are stored; otherwise the window keeps 640 by 420.
    if (saved.Maximized)
        setWindowState(Qt::WindowMaximized);
    else if (saved.Width && saved.Height)
        resize(*saved.Width, *saved.Height);
}

TFormqoBrowse::~TFormqoBrowse() = default;

// Wraps List as a derived table, so a list L with alias A gives "( L ) A", and L must deliver each
// column named below. It has to run before the window is shown, because FormShow builds the
// columns and filter rows from Fields.
void TFormqoBrowse::SetupMaster(const TqoTable& Table, const QString& List,
                                const QList<TqoLookupColumn>& More, int OrderIdx)
{
    const TqoTableInfo& info = Table.Info;
    FromText = QStringLiteral("( ") + List + QStringLiteral(" ) ") + info.Alias;
    Fields.Clear();
    // The Id is hidden: it travels in the grid for the selection but is offered neither as a
    // filter nor as an order.
    Fields.AddEx(QStringLiteral("Id"), info.IdField, info.IdField, 3, 0, false);
    Fields.Add(QStringLiteral("Kode"), info.KodeField, info.KodeField, 1, 80);
    Fields.Add(QStringLiteral("Nama"), info.NamaField, info.NamaField, 1, 170);
    for (const TqoLookupColumn& c : More)
        Fields.Add(c.Caption, c.Field, c.Field, c.DataType, c.Width);
    Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"),
               QStringLiteral("Keterangan"), 1, 200);
    IdFieldName = info.IdField;
    KodeFieldName = info.KodeField;
    NamaFieldName = info.NamaField;
    // Both defaults count visible fields, so the hidden Id is skipped: 0 is Kode, 1 is Nama, and
    // the extra columns start at 2.
    DefaultFilterFieldIdx = 1;
    DefaultOrderFieldIdx = OrderIdx;
}

// Deletes the window if Get ever made one; deleting a null pointer does nothing.
TqoMasterLookup::~TqoMasterLookup()
{
    delete FBrowse.data();
}

TFormqoBrowse* TqoMasterLookup::Get(const TqoTable& Table, const QString& List,
                                    const QList<TqoLookupColumn>& More, int OrderIdx)
{
    // The null target puts the window in single-pick mode, where SelectRecord closes it with the
    // chosen values.
    return Get(Table.parent(), Table.Global, nullptr, [&](TFormqoBrowse& B) { B.SetupMaster(Table, List, More, OrderIdx); });
}

// Creates the window on the first call and hands out the same one afterwards. Setup and Target
// count only while no window exists, so later calls with other arguments do not change it. An
// Owner that is not a widget gives a window without a parent.
TFormqoBrowse* TqoMasterLookup::Get(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* Target,
                                    const std::function<void(TFormqoBrowse&)>& Setup)
{
    if (!FBrowse) {
        FBrowse = new TFormqoBrowse(qobject_cast<QWidget*>(Owner), Global, Target);
        Setup(*FBrowse);
    }
    return FBrowse;
}

// The key joins the parent's and the window's object names, so the same browse under two
// differently named parents can keep two layouts. Renaming either object loses touch with the
// stored one.
QString TFormqoBrowse::LayoutSection() const
{
    return TqoLayoutFile::SectionName(parentWidget() ? parentWidget()->objectName() : QString(), objectName());
}

void TFormqoBrowse::applyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoFilter::ApplyListColors(this, {PanelSearch, PanelStatus}, DBGrid, PanelSearch->findChildren<QLabel*>(),
                              c.FormLightColor, c.FormDarkColor, c.FieldColor);
}

// Builds the row at its place and wires it: typing, operator and key changes go through the delay,
// a new column loads at once. The index gives the widgets' name suffix (none for the first row)
// and the top, so row 1 sits at 6 + 26 = 32. The caller must append the row and call layoutPanel.
TqoFilterRow* TFormqoBrowse::newRow(int index)
{
    auto* row = new TqoFilterRow(PanelSearch, index == 0 ? QString() : QString::number(index), false,
                                 FirstRowTop + index * RowHeight);
    if (index > 0)
        for (QWidget* w : {static_cast<QWidget*>(row->ComboBoxField), static_cast<QWidget*>(row->ComboBoxOperator),
                           static_cast<QWidget*>(row->EditTextKey), static_cast<QWidget*>(row->EditNumKey),
                           static_cast<QWidget*>(row->DateTimePickerKey), static_cast<QWidget*>(row->ComboBoxKey)})
            w->setFont(QFont(QStringLiteral("Tahoma"), 10));
    connect(row, &TqoFilterRow::ValueTyped, this, &TFormqoBrowse::typed);
    connect(row, &TqoFilterRow::OperatorChosen, this, &TFormqoBrowse::typed);
    connect(row, &TqoFilterRow::KeyChosen, this, &TFormqoBrowse::typed);
    connect(row, &TqoFilterRow::ColumnChosen, this, [this] {
        if (!Resetting)
            LoadWithFilters();
    });
    watchEditors(row);
    row->SetVisible(true);
    return row;
}

void TFormqoBrowse::watchEditors(TqoFilterRow* row)
{
    for (QWidget* w : {static_cast<QWidget*>(row->EditTextKey), static_cast<QWidget*>(row->EditNumKey),
                       static_cast<QWidget*>(row->DateTimePickerKey), static_cast<QWidget*>(row->ComboBoxKey)})
        w->installEventFilter(this);
}

// Sizes the panel for the current number of rows and moves the order strip below them. One row
// gives a height of 6 + 26 + 34 = 66 with the strip at 38; two rows give 92 and 64. Call it after
// each change to FilterRows.
void TFormqoBrowse::layoutPanel()
{
    const int rows = int(FilterRows.size());
    const int height = FirstRowTop + rows * RowHeight + BottomStrip;
    PanelSearch->setFixedHeight(height);
    const int y = height - BottomStrip + 6;
    const auto place = [&](const char* name, int x, int w) {
        if (auto* label = PanelSearch->findChild<QLabel*>(QString::fromLatin1(name)))
            label->setGeometry(x, y, w, 22);
    };
    place("LabelFilter", 8, 60);
    place("LabelOrderBy", 150, 70);
    ComboBoxOrderField->setGeometry(224, y, 130, 22);
    ComboBoxOrderMode->setGeometry(358, y, 60, 22);
    CheckBoxDoOrder->setGeometry(422, y, 64, 22);
    place("LabelMaxRecord", 490, 80);
    EditMaxRecords->setGeometry(574, y, 50, 22);
}

void TFormqoBrowse::AddFilter()
{
    if (FilterRows.size() >= MaxFilterRows)
        return;
    // The old value is restored instead of plain false, so that a call made during a wider reset
    // does not lift that guard early.
    const bool was = Resetting;
    Resetting = true;
    TqoFilterRow* row = newRow(int(FilterRows.size()));
    QList<TqoFilterRow::Column> columns;
    for (const TGridExField* f : Fields.VisibleFields())
        columns.append({f->Caption, f->FilterFieldName, f->DataType});
    row->SetColumns(columns, DefaultFilterFieldIdx);
    row->BuildEditor();
    row->ResetValues();
    FilterRows.append(row);
    layoutPanel();
    Resetting = was;
}

// Removes the last row and refuses to remove the only one, because other methods use
// FilterRows.first() without a check.
void TFormqoBrowse::DeleteFilter()
{
    if (FilterRows.size() < 2)
        return;
    delete FilterRows.takeLast();
    layoutPanel();
}

// Includes the hidden fields, so a grid column has the same index as its entry in Fields;
// TitleClick relies on that.
QList<TqoDataGridColumn> TFormqoBrowse::gridColumns() const
{
    QList<TqoDataGridColumn> columns;
    for (int i = 0; i < Fields.Count(); ++i) {
        const TGridExField* f = Fields.Items(i);
        TqoDataGridColumn c;
        c.Caption = f->Caption;
        c.FieldName = f->FieldName;
        c.DataType = f->DataType;
        c.Width = f->Width;
        c.Visible = f->Visible;
        columns.append(c);
    }
    return columns;
}

// Refills the column choices and clears the values of the rows that exist, without changing their
// number, the Order tick or the row limit. Callers set Resetting around it so that the refill
// starts no loads.
void TFormqoBrowse::resetRows()
{
    QList<TqoFilterRow::Column> columns;
    for (const TGridExField* f : Fields.VisibleFields())
        columns.append({f->Caption, f->FilterFieldName, f->DataType});
    for (TqoFilterRow* row : FilterRows) {
        row->SetColumns(columns, DefaultFilterFieldIdx);
        row->ResetValues();
        row->BuildEditor();
    }
    ComboBoxOrderField->clear();
    for (const TqoFilterRow::Column& c : columns)
        ComboBoxOrderField->addItem(c.Caption);
    ComboBoxOrderField->setMaxVisibleItems(qMax(1, int(columns.size())));
    // The default order index counts visible fields, as the box holds just those; one out of range
    // falls back to the first.
    if (ComboBoxOrderField->count() > 0)
        ComboBoxOrderField->setCurrentIndex(
            DefaultOrderFieldIdx >= 0 && DefaultOrderFieldIdx < ComboBoxOrderField->count() ? DefaultOrderFieldIdx : 0);
    ComboBoxOrderMode->setCurrentIndex(0);
}

// The flag makes FormShow run once per showing, so a further show event does not wipe what the
// user typed. hideEvent clears it, which lets a reused window start afresh.
void TFormqoBrowse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TFormqoBrowse::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    shownOnce_ = false;
}

void TFormqoBrowse::FormShow()
{
    closing_ = false;
    // FormClose disabled the actions, so a window that is shown again has to get them back here.
    for (QAction* a : actions())
        a->setEnabled(true);
    ActionSelectAll->setVisible(TargetDataSet != nullptr);
    LabelFound->clear();

    if (!Fields.IsEmpty()) {
        // Blank names fall back to the first field's name. After SetupMaster, which sets no
        // Key4FieldName, SelectedKey4 thus receives the Id. Key2FieldName gets no such default.
        for (QString* name : {&IdFieldName, &KodeFieldName, &NamaFieldName, &Key4FieldName, &TargetIdFieldName,
                              &TargetKodeFieldName})
            if (name->trimmed().isEmpty())
                *name = Fields.Items(0)->FieldName;
    }
    Selected = false;
    // Until a record is picked SelectedKode holds the starting filter text, so a caller must look
    // at Selected before taking it as a choice.
    SelectedKode = FilterText;
    SelectedNama.clear();
    SelectedKey2.clear();
    SelectedKey4.clear();

    Resetting = true;
    EditMaxRecords->setText(QStringLiteral("50"));
    CheckBoxDoOrder->setChecked(false);
    resetRows();
    TqoFilterRow* first = FilterRows.first();
    // The starting text goes into the first row only if its default column is a text column; for
    // other kinds the row's own editor just gets the focus.
    if (first->Kind == TqoFilterKind::Text) {
        first->EditTextKey->setText(FilterText);
        first->EditTextKey->setFocus();
    } else if (!Fields.IsEmpty()) {
        first->Editor()->setFocus();
    } else {
        DBGrid->setFocus();
    }
    Resetting = false;
    // Drops a change still pending from before, so the timer does not repeat the load made below.
    FilterChanged = false;
    TimerTicks = 0;

    DataSource->SetColumns(gridColumns());
    const TqoWindowLayout saved = TqoLayoutFile().ReadLayout(LayoutSection());
    CheckBoxDoOrder->setChecked(saved.DoOrder);
    LoadWithFilters();
    qoFilter::ApplyColumnWidths(DBGrid, saved.ColWidths);
    // This comes after Resetting is off, so a saved limit other than 50 counts as typing: the
    // first load takes at most 50 rows and the timer then loads again with the saved limit.
    EditMaxRecords->setText(QString::number(saved.MaxRecords));
    enableOrderBoxes();
}

void TFormqoBrowse::enableOrderBoxes()
{
    ComboBoxOrderField->setEnabled(CheckBoxDoOrder->isChecked());
    ComboBoxOrderMode->setEnabled(CheckBoxDoOrder->isChecked());
}

// Each change restarts the count, so a load waits until the typing pauses.
void TFormqoBrowse::typed()
{
    if (Resetting)
        return;
    FilterChanged = true;
    TimerTicks = 0;
}

// Ticks come every 100 ms and the third one after the last change loads, which is between 200 and
// 300 ms after the last keystroke.
void TFormqoBrowse::TimerTimer()
{
    if (!FilterChanged)
        return;
    if (++TimerTicks >= 3) {
        FilterChanged = false;
        TimerTicks = 0;
        if (!Resetting)
            LoadWithFilters();
    }
}

// Conditions use the filter field name and ORDER BY the plain field name. An unknown caption gives
// an empty string.
QString TFormqoBrowse::fieldOfCaption(const QString& caption, bool filterField) const
{
    const TGridExField* f = Fields.Find(caption);
    return f ? (filterField ? f->FilterFieldName : f->FieldName) : QString();
}

// Joins the fixed conditions, the filter rows, the order and the limit. With WhereText "a = 1" and
// two filled rows the tail reads "WHERE a = 1", then " AND ( (c1) AND  (c2))", then "LIMIT 0, 50".
// WhereText and Where2Text go in without brackets, so a text containing OR must bring its own.
QString TFormqoBrowse::FilterSQL(bool WithFilters)
{
    QStringList lines;
    lines << QStringLiteral("SELECT *") << QStringLiteral("FROM ") + FromText;
    // Tells whether a WHERE has been written, so that each later part knows if it opens the clause
    // or continues it with AND.
    bool fixed = false;
    if (!WhereText.trimmed().isEmpty()) {
        lines << QStringLiteral("WHERE ") + WhereText;
        fixed = true;
    }
    if (!Where2Text.trimmed().isEmpty()) {
        lines << (fixed ? QStringLiteral(" AND ") : QStringLiteral("WHERE ")) + Where2Text;
        fixed = true;
    }
    if (WithFilters) {
        // Learn gets the rows' text fields before the loop, which asks for each field whether its
        // comparison ignores case.
        FilterCase_.Learn(Global->Connection->Handle(), FromText, qoFilter::TextFields(FilterRows));
        QStringList conditions;
        for (TqoFilterRow* row : FilterRows) {
            const QString field = fieldOfCaption(row->ComboBoxField->currentText(), true);
            const QString c = row->Condition(field, FilterCase_.IgnoresCase(field));
            // A row without a condition adds nothing, so empty rows do not restrict the result.
            if (!c.isEmpty())
                conditions << QStringLiteral(" (") + c + u')';
        }
        const QString r = conditions.join(QStringLiteral(" AND "));
        if (!r.trimmed().isEmpty())
            lines << (fixed ? QStringLiteral(" AND (") : QStringLiteral("WHERE (")) + r + u')';
    }
    if (CheckBoxDoOrder->isChecked() && ComboBoxOrderField->currentIndex() >= 0) {
        const QString mode =
            ComboBoxOrderMode->currentIndex() < 0 ? QStringLiteral("Asc") : ComboBoxOrderMode->currentText();
        lines << QStringLiteral("ORDER BY ") + fieldOfCaption(ComboBoxOrderField->currentText(), false) + u' ' + mode;
    }
    const int n = qoFilter::RowLimit(EditMaxRecords->text());
    if (WithFilters) {
        if (n > 0)
            lines << QStringLiteral("LIMIT 0, ") + QString::number(n);
        return lines.join(u'\n') + u'\n';
    }
    // Without the row filters the whole statement is bracketed and the limit stands outside. The
    // fixed conditions and a ticked order still apply; a limit of zero or less leaves the LIMIT
    // out in both forms.
    const QString text = lines.join(u'\n') + u'\n';
    return n > 0 ? u'(' + text + QStringLiteral(") LIMIT 0, ") + QString::number(n) : text;
}

void TFormqoBrowse::LoadWithFilters()
{
    load(true);
}

void TFormqoBrowse::LoadWithoutFilters()
{
    load(false);
}

void TFormqoBrowse::load(bool withFilters)
{
    LabelFound->setText(QStringLiteral("Loading ..."));
    // The query runs before control returns to the event loop, so the text has to be painted now
    // to be seen at all.
    LabelFound->repaint();
    // The hook can refuse the load; then no SQL is built or run and the message is cleared.
    if (BeforeLoad && !BeforeLoad()) {
        Query->Close();
        Query->FillGrid(*DataSource);
        LabelFound->clear();
        return;
    }
    const QString text = FilterSQL(withFilters);
    if (SaveSQLToFile) {
        // The name has no folder, so the file lands in the current directory and each load
        // overwrites it. If it cannot be opened, the load goes on without it.
        QFile file(LayoutSection() + QStringLiteral(".Txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            file.write(text.toUtf8());
    }
    const bool open = Query->OpenSQL(text);
    Query->FillGrid(*DataSource);
    if (open) {
        LabelFound->setText(qoFilter::FoundText(Query->RecordCount()));
        // Puts the cursor on the first row so that Enter can pick it straight away.
        if (DataSource->rowCount() > 0)
            DBGrid->setCurrentIndex(DataSource->index(0, 0));
    }
}

// Clears the filter rows, puts the order boxes back to their defaults and loads without row
// filters. Resetting stays on through the load, so none of these changes starts another one.
void TFormqoBrowse::Refresh()
{
    Resetting = true;
    FilterChanged = false;
    TimerTicks = 0;
    resetRows();
    LoadWithoutFilters();
    Resetting = false;
}

// A click on the current order column flips Asc and Desc; on another column it switches to that
// column and keeps the direction. Hidden fields are not in the order box and are ignored. The
// order reaches the SQL only while Order is ticked.
void TFormqoBrowse::TitleClick(int Column)
{
    if (Column < 0 || Column >= Fields.Count())
        return;
    const int index = ComboBoxOrderField->findText(Fields.Items(Column)->Caption);
    if (index < 0)
        return;
    if (ComboBoxOrderField->currentIndex() == index)
        ComboBoxOrderMode->setCurrentIndex(ComboBoxOrderMode->currentIndex() == 0 ? 1 : 0);
    else
        ComboBoxOrderField->setCurrentIndex(index);
    LoadWithFilters();
}

// With a target data set the row is added and the window stays open for more. Otherwise the values
// are stored and the window closes. An empty grid also closes as Accepted but leaves Selected
// false, so callers should test Selected and not the dialog result.
void TFormqoBrowse::SelectRecord()
{
    const int row = DBGrid->currentIndex().isValid() ? DBGrid->currentIndex().row() : 0;
    if (TargetDataSet) {
        if (row < DataSource->rowCount())
            appendToTarget(row);
        return;
    }
    if (DataSource->rowCount() > 0 && !Fields.IsEmpty() && DataSource->columnCount() > 0) {
        Selected = true;
        const auto& columns = DataSource->Columns();
        for (int c = 0; c < columns.size(); ++c) {
            const QString value = TqoField(DataSource->Value(row, c)).AsString();
            const QString& name = columns[c].FieldName;
            // Separate tests, not an else chain, because one column may fill several values when
            // the names fall back to the same field.
            if (name == KodeFieldName)
                SelectedKode = value;
            if (name == Key2FieldName)
                SelectedKey2 = value;
            if (name == NamaFieldName)
                SelectedNama = value;
            if (name == Key4FieldName)
                SelectedKey4 = value;
        }
    }
    done(QDialog::Accepted);
}

// Adds the row's code and id unless the target already holds that code, compared exactly and with
// case, so picking a row twice leaves one record.
void TFormqoBrowse::appendToTarget(int row)
{
    const QString code = TqoField(DataSource->Value(row, KodeFieldName)).AsString();
    const int kodeField = TargetDataSet->FieldIndex(TargetKodeFieldName);
    for (int r = 0; r < TargetDataSet->RecordCount(); ++r)
        if (TqoField(TargetDataSet->Value(r, kodeField)).AsString() == code)
            return;
    TargetDataSet->Append();
    TargetDataSet->FieldByName(TargetKodeFieldName).SetAsString(code);
    TargetDataSet->FieldByName(TargetIdFieldName).SetAsString(TqoField(DataSource->Value(row, IdFieldName)).AsString());
    TargetDataSet->Post();
}

// Adds each loaded row, which is at most the row limit and not the whole table. Codes already in
// the target are skipped by appendToTarget, so a second run adds nothing.
void TFormqoBrowse::SelectAll()
{
    if (!TargetDataSet)
        return;
    const QModelIndex current = DBGrid->currentIndex();
    DBGrid->setUpdatesEnabled(false);
    for (int r = 0; r < DataSource->rowCount(); ++r)
        appendToTarget(r);
    DBGrid->setCurrentIndex(current);
    DBGrid->setUpdatesEnabled(true);
}

// The actions and the dialog's own close and reject all end here, which makes it the one place to
// save the layout before the window hides.
void TFormqoBrowse::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TFormqoBrowse::FormClose()
{
    // Saves once per showing even if done is called again; FormShow clears the flag.
    if (closing_)
        return;
    closing_ = true;
    for (QAction* a : actions())
        a->setEnabled(false);
    TqoLayoutFile file;
    const QString section = LayoutSection();
    file.WriteWindow(section, isMaximized(), width(), height());
    file.WriteColumnWidths(section, DBGrid->ColumnWidths());
    file.WriteMaxRecords(section, EditMaxRecords->text());
    file.WriteDoOrder(section, CheckBoxDoOrder->isChecked());
    // The writes above are collected in the file object first, so this call must come after them.
    file.UpdateFile();
    Query->Close();
}

void TFormqoBrowse::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter belong to the window's actions, never to the dialog's reject or default button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormqoBrowse::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+A in a filter editor is Select All, not the editor's own select-all, whenever
    // Select All is offered: the editor lets the window's shortcut have it.
    if (event->type() == QEvent::ShortcutOverride && watched != DBGrid &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_A) &&
        ActionSelectAll->isVisible() && ActionSelectAll->isEnabled()) {
        // Ignoring the event and stopping it here keeps the editor from claiming the key, so Qt
        // passes it on to the shortcut. Without a target data set Select All is hidden and the
        // editor keeps its own Ctrl+A.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == DBGrid) {
            const bool firstRow = !DBGrid->currentIndex().isValid() || DBGrid->currentIndex().row() == 0;
            QLineEdit* text = FilterRows.first()->EditTextKey;
            // Going up from the first row, or from a grid without a current row, leads back to the
            // first filter row, but only while its text editor is the visible one.
            if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && firstRow && text->isVisible()) {
                text->setFocus();
                return true;
            }
        } else if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
            // Down and Page Down leave any watched editor for the grid, so the editor itself does
            // not get these keys for stepping through values.
            DBGrid->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The selection is delayed until the current event is done, because the mouse press that
        // gave the focus would otherwise place the cursor and drop it. With the editor as context,
        // the call is dropped if the row is deleted first.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}
