/*
 * Maintains which level holds which right on which menu item, and builds the SQL that reads it.
 * SyncGrants either prunes the stored grants or, when there are none, fills the lowest level.
 * SaveGrants replaces one level's set as a whole. Readers such as TDBMUser::HasRight wrap
 * GrantedSQL in a query of their own, so its column names are relied on outside this class.
 */
#include "foundation/qoSYTLevelManager.h"

#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMMenu.h"

namespace {
// The order is fixed by the value groups: SaveGrants receives them and syncGrants builds them as
// level, item, right.
const QString kColumns = QStringLiteral("IdMLevel, IdMMenuItem, IdMHakAkses");
}

TDBTLevelManager::TDBTLevelManager(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

bool TDBTLevelManager::DeleteGrants(int IdMLevel)
{
    return DeleteFrom(QStringLiteral("qoSYTLevelManager"),
                      QStringLiteral("IdMLevel = ") + SqlInt(IdMLevel));
}

bool TDBTLevelManager::SaveGrants(int IdMLevel, const QString& Values)
{
    // The old grants go first. If the insert below then fails they are already gone, which is why
    // the caller's transaction has to be rolled back on false.
    if (!DeleteGrants(IdMLevel))
        return false;
    // Blank text means a level without grants. The delete has done the work, and an INSERT without
    // values would not be valid SQL.
    if (Values.trimmed().isEmpty())
        return true;
    return InsertInto(QStringLiteral("qoSYTLevelManager"), kColumns, Values);
}

bool TDBTLevelManager::DeleteStaleGrants()
{
    // The outer join leaves IdMMenu null for a grant whose item and right match no row of
    // qoSYMMenu together. An item that still exists but lost this right is therefore stale as
    // well.
    if (!OpenSQL(QStringLiteral(
            "SELECT IdTLevelManager   FROM qoSYTLevelManager lvlmng LEFT OUTER JOIN qoSYMMenu "
            "menu ON (lvlmng.IdMMenuItem = menu.IdMMenuItem and lvlmng.IdMHakAkses = "
            "menu.IdMHakAkses)  WHERE menu.IdMMenu is Null")))
        return false;
    QStringList ids;
    for (; !Eof(); Next())
        ids << SqlInt(FieldByName(QStringLiteral("IdTLevelManager")).AsInteger());
    Close();
    // An empty list would give "in ()", which is not valid SQL on common databases.
    if (ids.isEmpty())
        return true;
    return DeleteFrom(QStringLiteral("qoSYTLevelManager"),
                      QStringLiteral("IdTLevelManager in (") + ids.join(QStringLiteral(", ")) +
                          QStringLiteral(")"));
}

bool TDBTLevelManager::syncGrants()
{
    if (!OpenSQL(QStringLiteral("SELECT IdTLevelManager FROM qoSYTLevelManager")))
        return false;
    const bool any = !Eof();
    Close();
    // Existing grants are only pruned, never added to, so a right that was taken from a level does
    // not come back here.
    if (any)
        return DeleteStaleGrants();

    if (!OpenSQL(QStringLiteral("SELECT IdMLevel FROM qoSYMLevel ORDER BY IdMLevel")))
        return false;
    if (Eof()) {
        Close();
        return true;
    }
    const QString level = SqlInt(FieldByName(QStringLiteral("IdMLevel")).AsInteger());
    Close();

    if (!OpenSQL(QStringLiteral("SELECT * FROM (") + TDBMMenu::AppliedRightsSQL() +
                 QStringLiteral(") MMenu ORDER BY IdMMenu")))
        return false;
    // Each pair becomes one group without its outer parentheses. For level 1, item 10 and rights 1
    // and 2 the joined text is "1, 10, 1), (1, 10, 2", so a single INSERT stores them all.
    QStringList groups;
    for (; !Eof(); Next())
        groups << level + QStringLiteral(", ") +
                      SqlInt(FieldByName(QStringLiteral("IdMMenu")).AsInteger()) +
                      QStringLiteral(", ") +
                      SqlInt(FieldByName(QStringLiteral("IdMHakAkses")).AsInteger());
    Close();
    if (groups.isEmpty())
        return true;
    return InsertInto(QStringLiteral("qoSYTLevelManager"), kColumns,
                      groups.join(QStringLiteral("), (")));
}

bool TDBTLevelManager::SyncGrants()
{
    return RunRightsSeed(Connection, [this] { return syncGrants(); });
}

QString TDBTLevelManager::GrantedSQL()
{
    // A hidden or unknown item fails the join and comes out null, and the where clause then drops
    // it; an unknown right goes the same way. IdMMenuItem is renamed to IdMMenu, the name HasRight
    // filters on.
    return QStringLiteral("select lvlmng.IdMLevel, lvlmng.IdMMenuItem as IdMMenu, "
                          "lvlmng.IdMHakAkses   from qosytlevelmanager lvlmng        left outer "
                          "join qosymmenuitem menuitem on (lvlmng.IdMMenuItem = "
                          "menuitem.IdMMenuItem and menuitem.IsShow = ") +
           SqlBool(true) +
           QStringLiteral(") "
                          "       left outer join qosymhakakses hakakses on (lvlmng.IdMHakAkses "
                          "= hakakses.IdMHakAkses) "
                          " where menuitem.IdMMenuItem is not null "
                          "   and hakakses.IdMHakAkses is not null ");
}

QString TDBTLevelManager::LevelMatrixSQL()
{
    QStringList lines;
    // The select list ends without a comma, so the text of MatrixRightColumns has to bring its
    // own. Those columns and MatrixRightJoins belong together, and the joins are given the alias
    // lvlmng used here. The group by folds a level's several rights on an item into one row.
    lines << QStringLiteral("select lvlmng.IdMLevel, menuitem.IdMMenuItem as IdMMenu, "
                            "menuitem.KdMMenuItem as KdMMenu, menuitem.NmMMenuItem as NmMMenu, "
                            "menuitem.MenuGroup, menuitem.OrderBy ");
    lines << TDBMMenu::MatrixRightColumns();
    lines << QStringLiteral("  from qosytlevelmanager lvlmng ");
    lines << QStringLiteral("       left outer join qosymmenuitem menuitem on (lvlmng.IdMMenuItem "
                            "= menuitem.IdMMenuItem and menuitem.IsShow = ") +
                 SqlBool(true) + QStringLiteral(") ");
    lines << TDBMMenu::MatrixRightJoins(QStringLiteral("lvlmng"));
    lines << QStringLiteral("  where menuitem.IdMMenuItem is not null ");
    lines << QStringLiteral("  group by lvlmng.IdMLevel, menuitem.IdMMenuItem, "
                            "menuitem.KdMMenuItem, menuitem.NmMMenuItem, menuitem.MenuGroup, "
                            "menuitem.OrderBy ");
    return lines.join(QStringLiteral("\r\n"));
}
