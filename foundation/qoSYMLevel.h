#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/query/qoQuery.h"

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

class TDBMLevel : public TqoQuery {
    Q_OBJECT
public:
    TDBMLevel(QObject* Owner, TqoGlobal* Global);
    ~TDBMLevel() override;

    TqoGlobal* Global;

    // Both dates are the server's time at the insert. NewId receives the new level's id.
    bool InsertRow(const TMLevel& Level);
    bool InsertRow(const TMLevel& Level, int& NewId);
    // Creator and creation time stay as stored; TglUpdate is the server's time.
    bool UpdateRow(const TMLevel& Level);
    bool SetHapus(int Id, int IdMUser);

    // The live levels (only the active ones when OnlyActive).
    static QString ListSQL(bool OnlyActive);
    // A live level into Level; false (Level untouched) when none or the query failed.
    bool GetById(int Id, TMLevel& Level);
    bool GetByKode(const QString& Kode, TMLevel& Level);
    // A live level holds the code.
    bool KodeExists(const QString& Kode);
    // The id of the live level with the code; 0 when none or on failure.
    int GetIdByKode(const QString& Kode);
    // Whether a live user holds the level (Message tells why). Also true when the check
    // could not run: a level is deleted only when it is known to be unused.
    bool CheckInUse(int Id, const QString& Name, QString& Message);

    // The first level "ADMIN" when the table has no row at all; true when nothing had to be
    // done or the insert succeeded.
    bool SeedAdminLevel();

    void ReadRecord(const TqoQuery& Dataset, TMLevel& Level) const;

    // The rank a user acts with: his level's OrderBy, or 10 when his level cannot be read
    // (the built-in accounts have none).
    int RankOf(const TMUser& User);

private:
    bool getWhere(const QString& Condition, TMLevel& Level);
    static QString kodeCondition(const QString& Kode);
};
