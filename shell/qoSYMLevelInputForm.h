#pragma once
#include <QSet>
#include <array>

#include "forms/qoMasterInputMultiTabsForm.h"
#include "foundation/qoSYMLevel.h"

class QComboBox;
class QMenu;
class QTableWidget;

// The level entry window: code, name, rank, remark, active box and, on the page "Hak Akses",
// the rights grid (one row per shown menu item, one column per right).
//
// An acting user changes only levels of his own rank or weaker, never his own level, gives
// only ranks 1 to 10 not stronger than his own and ticks or unticks only the rights he holds
// himself; the built-in accounts act without these limits.
class TFormqoSYMLevelInput : public TFormqoMasterInputMultiTabs {
    Q_OBJECT
public:
    TFormqoSYMLevelInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMLevel* Level,
                         int Mode);

    static constexpr int MaxRows = 103;
    static constexpr int Columns = 10;

    TMLevel* Level;  // the list's
    TDBMLevel* DBLevel;

    // Column 0 holds each row's menu number, row 0 each column's right id; -1 where unfilled.
    std::array<std::array<int, MaxRows + 1>, Columns> RightApplies{};
    std::array<std::array<int, MaxRows + 1>, Columns> RightGranted{};
    std::array<int, MaxRows + 1> RowMenuGroup{};

    QComboBox* EditOrderBy;
    QWidget* TabHakAkses;
    QTableWidget* StringGrid;
    QMenu* PopupMenuGrid;
    QAction* ActionSelectAll;
    QAction* ActionClearAll;

    void SetMode(int mode) override;
    void ApplyColors() override;
    void LoadData() override;
    bool ValidateData() override;
    void UserChanged() override;
    void CopyToRecord() override;

    void LoadGrid(int IdMLevel);
    QString BuildGrantValues(int IdMLevel) const;
    // Flips the grant of a data cell (row from 1) when the right applies and the acting user
    // may change it.
    void StringGridSelectCell(int Column, int Row);
    void ActionSelectAllExecute();
    void ActionClearAllExecute();
    // The rank chosen in EditOrderBy; 0 when none is.
    int SelectedRank() const;

    // The rank the user acts with in the level windows: 0 (no limit) for the built-in
    // accounts, else his level's rank (10 when it cannot be read).
    static int ActingRank(TDBMLevel& DBLevel, const TMUser& User);
    // Whether User may edit (or delete) Target; warns and answers false when not.
    static bool MayChange(TqoGlobal* Global, TDBMLevel& DBLevel, const TMUser& User,
                          const TMLevel& Target, bool Deleting);

protected:
    // The level's grants, written as a whole with the level.
    bool SaveExtra() override;

private:
    int rows_ = 0;
    // The acting user's grants as menu number * 10 + right; all of them for built-in accounts.
    bool holdsAll_ = false;
    QSet<int> held_;
    // The grants the level held when the window read it.
    QSet<int> stored_;
    QStringList rowNames_;

    bool mayTick(int Column, int Row) const;
    void loadHeldRights();
    void paintCell(int Column, int Row);
    void setGrant(int Column, int Row, int Value);
    void enableRanks();
};
