#pragma once
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;

// The grants of the levels: pairs (menu item, right) taken from the applicable pairs.
class TDBTLevelManager : public TqoQuery {
    Q_OBJECT
public:
    TDBTLevelManager(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    bool DeleteGrants(int IdMLevel);
    // Replaces the level's grants. Values: "level, item, right) , (level, item, right" (the
    // text between the outer parentheses of VALUES). Runs inside the caller's transaction.
    bool SaveGrants(int IdMLevel, const QString& Values);
    // Start-up: with grants present, removes the stale ones; with none, grants every
    // applicable pair of shown items to the lowest level id. False when a statement failed.
    bool SyncGrants();
    // Deletes the grants whose pair is not applicable any more.
    bool DeleteStaleGrants();

    // The live grants: IdMLevel, IdMMenu, IdMHakAkses.
    static QString GrantedSQL();
    // Per level and shown item with a grant: IdMLevel, IdMMenu, KdMMenu, NmMMenu, MenuGroup,
    // OrderBy, CanAccess and one 0/1 column per right.
    static QString LevelMatrixSQL();

private:
    bool syncGrants();
};
