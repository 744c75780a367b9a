#pragma once
#include <QString>
#include <array>
#include <functional>

#include "foundation/query/qoQuery.h"

class TqoGlobal;

// Right ids 1 to 9 index both arrays; index 0 stands for "any right".
// The names are also the right columns of the matrix SQL texts.
inline constexpr std::array<const char*, 10> RightFieldNames = {
    "CanAccess", "CanAdd",      "CanEdit",    "CanVoid", "CanDelete",
    "CanPrint",  "CanReedit",   "CanReprint", "CanRead", "CanChangeCode"};
inline constexpr std::array<const char*, 10> RightCaptions = {
    "Access", "Add",    "Edit",    "Void", "Delete",
    "Print",  "Reedit", "Reprint", "Read", "Change Code"};

// One seeded menu item and the rights that apply to it (bit i for right i).
struct TMenuItemSeed {
    int IdMMenuItem;
    const char* KdMMenuItem;
    const char* NmMMenuItem;
    int MenuGroup;
    int OrderBy;
    bool IsShow;
    unsigned Rights;
};
// The 103 menu items in seed order.
const std::array<TMenuItemSeed, 103>& MenuItemSeeds();

// The start-up seeds of the rights tables (menus, first level, grants, first user) run one
// workstation at a time: each in its own transaction under one named lock, and a failed
// statement rolls its seed back whole, so no table is left empty or half written. A seed
// refused by another workstation's (a conflict, RunSave) runs once more whole, then tells the
// user. Step answers false when a statement failed. Inside a transaction already open, Step
// just runs (the caller commits). False when Step, the lock or the commit failed.
bool RunRightsSeed(TqoDBMySQL* Connection, const std::function<bool()>& Step);

// The rights (qosymhakakses), the menu items (qosymmenuitem) and the rights that apply to
// each item (qoSYMMenu). Only the program writes them, at start-up.
class TDBMMenu : public TqoQuery {
    Q_OBJECT
public:
    TDBMMenu(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    // All three tables; true when qoSYMMenu was rewritten.
    bool SeedMenus();
    // True when the table was rewritten (its row count was not the seeded one).
    bool SeedHakAkses();
    bool SeedMenuItems();

    // The pairs (IdMMenu = menu number, IdMHakAkses) of shown items whose right exists.
    static QString AppliedRightsSQL();
    // One row per shown item with an applicable pair: IdMMenu, KdMMenu, NmMMenu, MenuGroup,
    // OrderBy, CanAccess and one 0/1 column per right.
    static QString RightsMatrixSQL();

    // The right columns of a matrix: "if(sum(Coalesce(CanAdd, 0) + ...) = 0, 0, 1) as
    // CanAccess" and one "if(sum(...)) ... as Name" per right, each line as the matrix
    // texts write them (shared with the level matrix).
    static QStringList MatrixRightColumns();
    // "left outer join (select IdMHakAkses, 1 as Name ...) Name on (Alias.IdMHakAkses = ...)"
    // per right, for the table alias Alias.
    static QStringList MatrixRightJoins(const QString& Alias);

private:
    // Each answers false when a statement failed; Rewritten tells whether it wrote.
    bool seedHakAkses(bool& Rewritten);
    bool seedMenuItems(bool& Rewritten);
    bool seedMenu(bool Force, bool& Rewritten);
    // Deletes every row of Table and inserts the value groups in one statement.
    bool rewrite(const QString& Table, const QString& Columns, const QStringList& Groups,
                 bool& Rewritten);
    // The number of rows of Sql; -1 when it failed.
    int countRows(const QString& Sql);
};
