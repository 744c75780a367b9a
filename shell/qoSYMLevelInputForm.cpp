/*
 * Edits one access level together with its grid of rights, one row for each menu and one column
 * for each right. LoadGrid fills two parallel tables, RightApplies for the rights a menu knows and
 * RightGranted for those the level has; clicks and the two menu actions change only the second,
 * and paintCell shows both. ValidateData holds rank and ticks against what the acting user has
 * himself. CopyToRecord then carries the plain fields into the record, and SaveExtra stores the
 * ticks.
 */
#include "shell/qoSYMLevelInputForm.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>

#include "forms/qoFormParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoSYTLevelManager.h"

namespace {

// Packs a menu and a right into one number for the sets held_ and stored_: menu 12 with right 3
// gives 123. This is unique only while rights stay from 0 to 9, since right 13 of menu 11 would
// give 123 as well.
int key(int menu, int right)
{
    return menu * 10 + right;
}

// Menu groups that share a case share a tint; a group not named here gets the ordinary field
// colour.
QColor groupColor(int group, qint32 fieldColor)
{
    switch (group) {
    case 0: case 20: return QColor(255, 232, 234);
    case 1: case 30: return QColor(255, 255, 206);
    case 2: case 80: return QColor(217, 255, 217);
    case 10: case 90: return QColor(223, 239, 255);
    default: return qoWindowsColor(fieldColor);
    }
}

}  // namespace

TFormqoSYMLevelInput::TFormqoSYMLevelInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TMLevel* Level, int Mode)
    : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode), Level(Level)
{
    setWindowTitle(QStringLiteral("Level Manager"));
    DBLevel = new TDBMLevel(this, Global);
    BindTable(DBLevel, Level);

    EditOrderBy = new QComboBox(this);
    EditOrderBy->setObjectName(QStringLiteral("EditOrderBy"));
    // The ranks stand in order from 1, so a rank is found at index rank - 1. LoadData and
    // enableRanks both count on this.
    for (int i = 1; i <= 10; ++i)
        EditOrderBy->addItem(QString::number(i), i);
    WatchEditor(EditOrderBy);
    if (auto* grid = qobject_cast<QGridLayout*>(TabDetail->layout())) {
        grid->addWidget(NewCaption(QStringLiteral("Urutan :")), 1, 0);
        grid->addWidget(EditOrderBy, 1, 1, Qt::AlignLeft);
    }

    TabHakAkses = new QWidget(PageControl);
    TabHakAkses->setObjectName(QStringLiteral("TabHakAkses"));
    StringGrid = new QTableWidget(TabHakAkses);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    // Cells are not typed into; a tick changes through setGrant, which keeps the table and the
    // screen in step.
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    auto* page = new QVBoxLayout(TabHakAkses);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(StringGrid);
    PageControl->addTab(TabHakAkses, QStringLiteral("Hak Akses"));
    // Qt counts grid rows from 0 without the header, while the tables count menus from 1 and keep
    // row 0 for the right numbers. A click on the first line thus becomes row 1. The two arguments
    // also change places.
    connect(StringGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGridSelectCell(column, row + 1); });

    ActionSelectAll = qoNewAction(this, "ActionSelectAll", QStringLiteral("Select All"), Qt::CTRL | Qt::Key_A);
    ActionClearAll = qoNewAction(this, "ActionClearAll", QStringLiteral("Clear All"), QKeySequence());
    connect(ActionSelectAll, &QAction::triggered, this, [this] { ActionSelectAllExecute(); });
    connect(ActionClearAll, &QAction::triggered, this, [this] { ActionClearAllExecute(); });
    PopupMenuGrid = new QMenu(StringGrid);
    PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
    PopupMenuGrid->addActions({ActionSelectAll, ActionClearAll});
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuGrid->popup(StringGrid->viewport()->mapToGlobal(p)); });
    resize(760, 560);
    AllowSaveAs = true;
}

// Mode 1 is a new level, 2 an edit and 3 a view. The code can be typed only for a new level, while
// name, remark and active flag are open in modes 1 and 2.
void TFormqoSYMLevelInput::SetMode(int mode)
{
    TFormqoMasterInputMultiTabs::SetMode(mode);
    SetEditorReadOnly(EditKode, mode != 1);
    SetEditorReadOnly(EditNama, mode == 3);
    SetEditorReadOnly(EditKeterangan, mode == 3);
    CheckBoxAktif->setEnabled(mode != 3);
    (mode == 1 ? static_cast<QWidget*>(EditKode) : EditNama)->setFocus();
    // What is only viewed is not ticked: a copy takes the grants as they were read.
    ActionSelectAll->setEnabled(mode != 3);
    ActionClearAll->setEnabled(mode != 3);
    enableRanks();
}

void TFormqoSYMLevelInput::ApplyColors()
{
    TFormqoMasterInputMultiTabs::ApplyColors();
    const TqoColorSetting& c = Global->Setting->Color;
    QPalette p = StringGrid->palette();
    p.setColor(QPalette::Base, qoWindowsColor(c.FieldColor));
    p.setColor(QPalette::Button, qoWindowsColor(c.FormLightColor));
    StringGrid->setPalette(p);
}

void TFormqoSYMLevelInput::LoadData()
{
    TFormqoMasterInputMultiTabs::LoadData();
    EditKode->setText(Level->KdMLevel);
    EditNama->setText(Level->NmMLevel);
    // A stored rank of 4 selects index 3. A rank outside 1 to 10 selects nothing, and ValidateData
    // then asks for one before saving.
    EditOrderBy->setCurrentIndex(Level->OrderBy >= 1 && Level->OrderBy <= 10 ? Level->OrderBy - 1 : -1);
    EditKeterangan->setPlainText(Level->Keterangan);
    CheckBoxAktif->setChecked(Level->Aktif);
    LabelUser->setText(CreatedUpdatedText(Level->IdMUserCreate, Level->IdMUserUpdate, Level->TglCreate,
                                          Level->TglUpdate));
    LoadGrid(Level->IdMLevel);
}

// Another acting user holds other rights, so the cells are repainted and the ranks enabled anew.
// The ticks made so far stay, and ValidateData judges them by the new user's rights.
void TFormqoSYMLevelInput::UserChanged()
{
    loadHeldRights();
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c < Columns; ++c)
            paintCell(c, r);
    enableRanks();
}

// A smaller number is a higher rank. Built-in accounts get 0, which stands above the ranks 1 to 10
// and is read by the callers as no limit.
int TFormqoSYMLevelInput::ActingRank(TDBMLevel& DBLevel, const TMUser& User)
{
    if (User.IsDeveloper || User.IsReserved)
        return 0;
    return DBLevel.RankOf(User);
}

// Warns by itself when it refuses, so callers need only stop. For a user of rank 3, a level of
// rank 2 is refused, while levels of rank 3 or 5 pass unless one is his own.
bool TFormqoSYMLevelInput::MayChange(TqoGlobal* Global, TDBMLevel& DBLevel, const TMUser& User,
                                     const TMLevel& Target, bool Deleting)
{
    const int rank = ActingRank(DBLevel, User);
    if (rank == 0)
        return true;
    // The test below lets an equal rank through, so the user's own level has to be refused by its
    // id.
    if (Target.IdMLevel == User.IdMLevel) {
        Global->ShowWarning(QStringLiteral("Level ") + Target.KdMLevel +
                            QStringLiteral(" adalah level anda sendiri, tidak dapat ") +
                            (Deleting ? QStringLiteral("dihapus.") : QStringLiteral("diubah.")));
        return false;
    }
    if (Target.OrderBy < rank) {
        Global->ShowWarning(QStringLiteral("Hak akses level ") + Target.KdMLevel +
                            QStringLiteral(" lebih tinggi dari hak akses level anda."));
        return false;
    }
    return true;
}

void TFormqoSYMLevelInput::enableRanks()
{
    const int rank = ActingRank(*DBLevel, *ActiveUser);
    auto* model = qobject_cast<QStandardItemModel*>(EditOrderBy->model());
    // For an acting rank of 4 the choices 1 to 3 are disabled and 4 to 10 stay open. LoadData can
    // still select a disabled rank from code, which is why ValidateData tests the rank again.
    for (int i = 0; i < EditOrderBy->count(); ++i)
        if (QStandardItem* item = model ? model->item(i) : nullptr)
            item->setEnabled(rank == 0 || i + 1 >= rank);
}

// Built-in accounts hold every right and need no query. For others the set is emptied first, so if
// the query fails they hold nothing and can tick nothing.
void TFormqoSYMLevelInput::loadHeldRights()
{
    held_.clear();
    holdsAll_ = ActiveUser->IsDeveloper || ActiveUser->IsReserved;
    if (holdsAll_)
        return;
    TqoQuery q(nullptr, Global->Connection);
    if (!q.OpenSQL(QStringLiteral("SELECT IdMMenu, IdMHakAkses FROM (") + TDBTLevelManager::GrantedSQL() +
                   QStringLiteral(") TLvlMng WHERE IdMLevel = ") + SqlInt(ActiveUser->IdMLevel)))
        return;
    for (; !q.Eof(); q.Next())
        held_.insert(key(q.Field(0).AsInteger(), q.Field(1).AsInteger()));
}

// Both tables are indexed by column and then row. Column 0 holds the menu ids and row 0 the right
// numbers, so the grants themselves start at [1][1]. The menus are read first, then the level's
// grants are laid over them, and the grid is built last.
void TFormqoSYMLevelInput::LoadGrid(int IdMLevel)
{
    // The mark -1 is neither 0 nor 1, so a cell left unfilled counts neither as applying nor as
    // granted.
    for (auto* table : {&RightApplies, &RightGranted})
        for (auto& column : *table)
            column.fill(-1);
    RowMenuGroup.fill(-1);
    rows_ = 0;
    rowNames_.clear();
    stored_.clear();
    // Needed before the cells are painted below, because their text colour depends on what the
    // acting user holds.
    loadHeldRights();

    TqoQuery q(nullptr, Global->Connection);
    if (q.OpenSQL(QStringLiteral("SELECT * FROM (") + TDBMMenu::RightsMatrixSQL() +
                  QStringLiteral(") Menu ORDER BY MenuGroup, OrderBy"))) {
        // The tables have a fixed size, so reading stops at MaxRows even if the query has more
        // menus.
        for (int n = 1; !q.Eof() && n <= MaxRows; q.Next(), ++n) {
            rows_ = n;
            rowNames_ << q.FieldByName(QStringLiteral("NmMMenu")).AsString();
            RightApplies[0][n] = RightGranted[0][n] = q.FieldByName(QStringLiteral("IdMMenu")).AsInteger();
            for (int i = 1; i < Columns; ++i) {
                // Row 0 keeps the number of each right, which BuildGrantValues later writes into
                // the grants.
                RightApplies[i][0] = RightGranted[i][0] = i;
                RightApplies[i][n] = q.FieldByName(QLatin1String(RightFieldNames[size_t(i)])).AsInteger();
                // Not granted until the second query says otherwise.
                RightGranted[i][n] = 0;
            }
            RowMenuGroup[n] = q.FieldByName(QStringLiteral("MenuGroup")).AsInteger();
        }
    }
    if (q.OpenSQL(QStringLiteral("SELECT * FROM (") + TDBTLevelManager::LevelMatrixSQL() +
                  QStringLiteral(") Menu WHERE IdMLevel = ") + SqlInt(IdMLevel) +
                  QStringLiteral(" ORDER BY MenuGroup, OrderBy"))) {
        for (; !q.Eof(); q.Next()) {
            const int menu = q.FieldByName(QStringLiteral("IdMMenu")).AsInteger();
            for (int r = 1; r <= rows_; ++r) {
                // Rows are matched by menu id and not by position, so the two queries need not
                // return the same menus.
                if (RightGranted[0][r] != menu)
                    continue;
                for (int i = 1; i < Columns; ++i) {
                    RightGranted[i][r] = q.FieldByName(QLatin1String(RightFieldNames[size_t(i)])).AsInteger();
                    // stored_ remembers the grants as they were read and does not follow later
                    // clicks. ValidateData needs it to tell an old grant from one just ticked.
                    if (RightGranted[i][r] == 1 && RightApplies[i][r] == 1)
                        stored_.insert(key(menu, i));
                }
            }
        }
    }

    // clear also removes the header texts, so the titles are set again below.
    StringGrid->clear();
    StringGrid->setColumnCount(Columns);
    StringGrid->setRowCount(rows_);
    QStringList titles{QStringLiteral("Menu")};
    for (int i = 1; i < Columns; ++i)
        titles << QLatin1String(RightCaptions[size_t(i)]);
    StringGrid->setHorizontalHeaderLabels(titles);
    QFont bold = StringGrid->font();
    bold.setBold(true);
    StringGrid->horizontalHeader()->setFont(bold);
    for (int i = 1; i < Columns; ++i)
        StringGrid->setColumnWidth(i, 70);
    for (int r = 1; r <= rows_; ++r) {
        auto* name = new QTableWidgetItem(rowNames_.at(r - 1));
        name->setFont(bold);
        name->setBackground(groupColor(RowMenuGroup[r], Global->Setting->Color.FieldColor));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        StringGrid->setItem(r - 1, 0, name);
        for (int c = 1; c < Columns; ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            StringGrid->setItem(r - 1, c, cell);
            // paintCell finds the cell through the grid, so it can run only after setItem.
            paintCell(c, r);
        }
    }
    // Menu names of one group often share their first words: the column shows each whole
    // (the user may still narrow it).
    StringGrid->resizeColumnToContents(0);
}

// The bounds are tested first, which keeps the table reads after them within the filled part and
// rules out column 0 with the menu names. Then the menu must know the right, and the acting user
// must hold it himself.
bool TFormqoSYMLevelInput::mayTick(int Column, int Row) const
{
    return Row >= 1 && Row <= rows_ && Column >= 1 && Column < Columns && RightApplies[Column][Row] == 1 &&
           (holdsAll_ || held_.contains(key(RightApplies[0][Row], Column)));
}

void TFormqoSYMLevelInput::paintCell(int Column, int Row)
{
    QTableWidgetItem* cell = StringGrid->item(Row - 1, Column);
    if (!cell)
        return;
    const TqoColorSetting& c = Global->Setting->Color;
    const bool applies = RightApplies[Column][Row] == 1;
    // A granted right shows its mark even where the acting user may not change it; a right the
    // menu does not know stays blank on the form colour.
    cell->setText(applies && RightGranted[Column][Row] == 1 ? QStringLiteral("v") : QString());
    cell->setBackground(qoWindowsColor(applies ? c.FieldColor : c.FormLightColor));
    // Rights the acting user does not hold show grey: he cannot change them.
    cell->setForeground(applies && !mayTick(Column, Row) ? QColor(Qt::gray) : QColor(Qt::black));
}

// Does not ask whether the change is allowed: callers test mayTick and the mode first.
void TFormqoSYMLevelInput::setGrant(int Column, int Row, int Value)
{
    RightGranted[Column][Row] = Value;
    paintCell(Column, Row);
}

void TFormqoSYMLevelInput::StringGridSelectCell(int Column, int Row)
{
    if (Mode == 3 || !mayTick(Column, Row))
        return;
    setGrant(Column, Row, RightGranted[Column][Row] == 1 ? 0 : 1);
}

void TFormqoSYMLevelInput::ActionSelectAllExecute()
{
    if (Mode == 3)
        return;
    // Cells the acting user may not tick are passed over, so this gives no more than he could give
    // click by click.
    for (int c = 1; c < Columns; ++c)
        for (int r = 1; r <= rows_; ++r)
            if (mayTick(c, r))
                setGrant(c, r, 1);
}

void TFormqoSYMLevelInput::ActionClearAllExecute()
{
    if (Mode == 3)
        return;
    // Grants the acting user does not hold stay ticked. If a level has rights 1 and 2 on a menu
    // and he holds only 1, the level keeps 2.
    for (int c = 1; c < Columns; ++c)
        for (int r = 1; r <= rows_; ++r)
            if (mayTick(c, r))
                setGrant(c, r, 0);
}

int TFormqoSYMLevelInput::SelectedRank() const
{
    // No choice gives 0, which lies outside 1 to 10 and so fails in ValidateData.
    return EditOrderBy->currentIndex() >= 0 ? EditOrderBy->currentData().toInt() : 0;
}

// The first rule that fails warns, moves the focus where there is an editor to correct, and stops
// the save.
bool TFormqoSYMLevelInput::ValidateData()
{
    if (!TFormqoMasterInputMultiTabs::ValidateData())
        return false;
    // Returns false itself, so that a failed rule can warn and leave in one statement.
    const auto refuse = [this](const QString& text, QWidget* editor) {
        Global->ShowWarning(text);
        if (editor)
            editor->setFocus();
        return false;
    };
    if (EditKode->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Kode Level")), EditKode);
    // Only a new level is tested for a code in use; in an edit the code is read-only and would be
    // found as the level's own.
    if (Mode == 1 && DBLevel->KodeExists(EditKode->text()))
        return refuse(ExistsText(QStringLiteral("Kode Level ") + EditKode->text()), EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Nama Level")), EditNama);

    if (Mode == 2) {
        // The level as stored now, not as the list showed it.
        TMLevel stored;
        // Rank or level may have changed since the window opened, so the right to edit is tested
        // again on the row as it is now.
        if (!DBLevel->GetById(Level->IdMLevel, stored))
            return refuse(ChangedElsewhereText, nullptr);
        if (!MayChange(Global, *DBLevel, *ActiveUser, stored, false))
            return false;
    }
    const int rank = ActingRank(*DBLevel, *ActiveUser);
    const int chosen = SelectedRank();
    if (chosen < 1 || chosen > 10)
        return refuse(RequiredText(QStringLiteral("Urutan")), EditOrderBy);
    // With an acting rank of 3, choosing 2 is refused and 3 passes, so nobody can place a level
    // above his own. Rank 0 has no such limit.
    if (rank != 0 && chosen < rank)
        return refuse(QStringLiteral("Urutan ") + QString::number(chosen) +
                          QStringLiteral(" lebih tinggi dari urutan level anda."),
                      EditOrderBy);
    // A tick on a right the acting user does not hold is kept only where the level held it.
    if (!holdsAll_) {
        // If a level already had a right on a menu that its editor lacks, an edit may keep it. In
        // any other mode stored_ does not help, and the same tick is refused with the names of the
        // right and the menu.
        for (int c = 1; c < Columns; ++c)
            for (int r = 1; r <= rows_; ++r) {
                const int k = key(RightApplies[0][r], c);
                if (RightApplies[c][r] == 1 && RightGranted[c][r] == 1 && !held_.contains(k) &&
                    !(Mode == 2 && stored_.contains(k)))
                    return refuse(QStringLiteral("Hak akses ") + QLatin1String(RightCaptions[size_t(c)]) +
                                      QStringLiteral(" pada menu ") + rowNames_.at(r - 1) +
                                      QStringLiteral(" tidak anda miliki, tidak dapat diberikan."),
                                  StringGrid);
            }
    }
    return true;
}

// Only the plain fields go into the record. The ticks stay in RightGranted until SaveExtra reads
// them.
void TFormqoSYMLevelInput::CopyToRecord()
{
    Level->KdMLevel = EditKode->text();
    Level->NmMLevel = EditNama->text();
    Level->OrderBy = SelectedRank();
    Level->Keterangan = EditKeterangan->toPlainText();
    Level->Aktif = CheckBoxAktif->isChecked();
}

// Gives level, menu and right for each tick, without the outermost brackets. Level 7 with rights 1
// and 3 on menu 12 gives "7, 12, 1) , (7, 12, 3", so the text fits between one pair of brackets.
// With no ticks the result is empty.
QString TFormqoSYMLevelInput::BuildGrantValues(int IdMLevel) const
{
    QStringList triples;
    for (int c = 1; c < Columns; ++c)
        for (int r = 1; r <= rows_; ++r)
            if (RightApplies[c][r] == 1 && RightGranted[c][r] == 1)
                triples << SqlInt(IdMLevel) + QStringLiteral(", ") + SqlInt(RightApplies[0][r]) +
                               QStringLiteral(", ") + SqlInt(RightApplies[c][0]);
    return triples.join(QStringLiteral(") , ("));
}

bool TFormqoSYMLevelInput::SaveExtra()
{
    TDBTLevelManager grants(nullptr, Global);
    // The level id goes into each triple, so the record must have its final id by the time this
    // runs, for a new level too.
    return grants.SaveGrants(Level->IdMLevel, BuildGrantValues(Level->IdMLevel));
}
