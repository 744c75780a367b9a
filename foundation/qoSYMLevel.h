#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/query/qoTable.h"

class TqoGlobal;
struct TMUser;

// One user level. OrderBy is the rank: 1 the strongest; a cleared record has the weakest
// rank the level window offers, 10.
struct TMLevel {
    int IdMLevel = 0;
    QString KdMLevel;
    QString NmMLevel;
    int OrderBy = 10;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMLevel(); }
};

class TDBMLevel : public TqoTableOf<TMLevel> {
    Q_OBJECT
public:
    TDBMLevel(QObject* Owner, TqoGlobal* Global);
    ~TDBMLevel() override;

    // The live levels (only the active ones when OnlyActive).
    static QString ListSQL(bool OnlyActive);

    // The first level "ADMIN" when the table has no row at all; true when nothing had to be
    // done or the insert succeeded.
    bool SeedAdminLevel();

    // The rank a user acts with: his level's OrderBy, or 10 when his level cannot be read
    // (the built-in accounts have none).
    int RankOf(const TMUser& User);

protected:
    QList<TqoColumn<TMLevel>> Columns() const override;
    // A live user holds the level.
    QList<TqoInUse> InUse() const override;
};
