#pragma once
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoPassword.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMLevel.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoSYTLevelManager.h"
#include "tests/support/GlobalFixture.h"

namespace ombrit::test {

// Empties the rights tables so each test starts as on a fresh database.
inline void clearRightsTables(TqoGlobal& g)
{
    for (const char* t : {"qosymhakakses", "qosymmenuitem", "qoSYMMenu", "qoSYMLevel",
                          "qoSYTLevelManager", "qoSYMUser"})
        ASSERT_TRUE(clearTable(QLatin1String(t)));
}

// The start-up seeds in their order; each reports whether it ran without a failed statement.
// A seed refused by a conflict with another workstation's ends the round there, leaving the
// connection's Conflict mark (SaveAgain seeds again).
inline void seedAll(TqoGlobal& g, bool* ok = nullptr)
{
    TDBMMenu menu(nullptr, &g);
    menu.SeedMenus();
    TDBMLevel level(nullptr, &g);
    TDBTLevelManager grants(nullptr, &g);
    TDBMUser user(nullptr, &g);
    const auto refused = [&] { return g.Connection->Conflict(); };
    const bool a = !refused() && level.SeedAdminLevel();
    const bool b = !refused() && grants.SyncGrants();
    const bool c = !refused() && user.SeedAdmin();
    if (ok)
        *ok = a && b && c && !refused();
}

// The first column of every row of Sql, as text.
inline QStringList column(TqoGlobal& g, const QString& Sql)
{
    QStringList out;
    TqoQuery q(nullptr, g.Connection);
    EXPECT_TRUE(q.OpenSQL(Sql)) << Sql.toStdString();
    for (; q.Active() && !q.Eof(); q.Next())
        out << q.Field(0).AsString();
    return out;
}

inline int countRows(TqoGlobal& g, const QString& Table)
{
    const QStringList n = column(g, QStringLiteral("SELECT COUNT(*) FROM ") + Table);
    return n.isEmpty() ? -1 : n.first().toInt();
}

// Every row of Sql as one "a|b|c" text, in the order given.
inline QStringList rows(TqoGlobal& g, const QString& Sql)
{
    QStringList out;
    TqoQuery q(nullptr, g.Connection);
    EXPECT_TRUE(q.OpenSQL(Sql)) << Sql.toStdString();
    for (; q.Active() && !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << q.Field(i).AsString();
        out << cells.join(u'|');
    }
    return out;
}

// A live user with a hashed password; returns its id.
inline int addUser(TqoGlobal& g, const QString& Kode, const QString& Password, int Level,
                   bool Aktif = true, int Creator = -1)
{
    TDBMUser db(nullptr, &g);
    TMUser u;
    u.KdMUser = Kode;
    u.NmMUser = QStringLiteral("Nama ") + Kode;
    u.Pwd = PasswordHash(Password);
    u.IdMLevel = Level;
    u.Aktif = Aktif;
    u.IdMUserCreate = Creator;
    u.IdMUserUpdate = Creator;
    EXPECT_TRUE(db.InsertRow(u));
    return u.IdMUser;
}

inline int addLevel(TqoGlobal& g, const QString& Kode, int OrderBy, bool Aktif = true)
{
    TDBMLevel db(nullptr, &g);
    TMLevel l;
    l.KdMLevel = Kode;
    l.NmMLevel = QStringLiteral("Level ") + Kode;
    l.OrderBy = OrderBy;
    l.Aktif = Aktif;
    EXPECT_TRUE(db.InsertRow(l));
    return l.IdMLevel;
}

inline void grant(TqoGlobal& g, int Level, int Menu, int Right)
{
    TqoQuery q(nullptr, g.Connection);
    ASSERT_TRUE(q.InsertInto(QStringLiteral("qoSYTLevelManager"),
                             QStringLiteral("IdMLevel, IdMMenuItem, IdMHakAkses"),
                             SqlInt(Level) + QStringLiteral(", ") + SqlInt(Menu) +
                                 QStringLiteral(", ") + SqlInt(Right)));
}

}  // namespace ombrit::test
