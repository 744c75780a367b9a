#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/query/qoQuery.h"

class TqoGlobal;
class TqoSetting;

// One user: the acting user every window receives. Pwd holds the password's hash string.
// IsDeveloper and IsReserved mark the two built-in accounts (ids -1 and -2), which live
// only in the configuration files.
struct TMUser {
    int IdMUser = 0;
    QString KdMUser;
    QString NmMUser;
    QString Pwd;
    int IdMLevel = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;
    bool IsDeveloper = false;
    bool IsReserved = false;

    void Clear() { *this = TMUser(); }
};

class TDBMUser : public TqoQuery {
    Q_OBJECT
public:
    TDBMUser(QObject* Owner, TqoGlobal* Global);

    TqoGlobal* Global;

    enum { DeveloperId = -1, ReservedId = -2 };

    // The seeded first user: settings FirstUser_UserName (settings file) and
    // FirstUser_Password (secrets file); by default "qelvo", and as every new user's
    // initial password, the user's own code.
    static QString FirstUserName(const TqoSetting& Setting);
    static QString FirstUserPassword(const TqoSetting& Setting);

    // All eleven columns from the record, the dates included. NewId receives the new id.
    bool InsertRow(const TMUser& User);
    bool InsertRow(const TMUser& User, int& NewId);
    // Every column but the password: an edit of the user never writes it back, so a password
    // changed meanwhile stays.
    bool UpdateRow(const TMUser& User);
    // The password hash alone; the update columns stay as they are.
    bool SetPwd(int Id, const QString& Pwd);
    bool SetHapus(int Id, int IdMUser);

    static QString ListSQL(bool OnlyActive, bool WithLevel);
    void ReadRecord(const TqoQuery& Dataset, TMUser& User) const;

    // A live user, or the built-in account of id -1 or -2; false (User untouched) else.
    bool GetById(int Id, TMUser& User);
    // A live user with the code (letter case counts), else the built-in account whose
    // configured name equals it; an empty configured name matches nothing.
    bool GetByKode(const QString& Kode, TMUser& User);
    // A live user or a built-in account holds the code.
    bool KodeExists(const QString& Kode);
    // The live user's id; -1 or -2 for a built-in name; 0 when none or on failure.
    int GetIdByKode(const QString& Kode);
    // Whether the user created or updated live data that keeps the user from being deleted
    // (Message tells where). Also true when one of the checks could not run.
    bool CheckInUse(int Id, const QString& Name, QString& Message);

    // The first user, when the user table has no row at all and a level exists. False when
    // a statement failed.
    bool SeedAdmin();

    // Right 1 to 9, or 0 for any of them. True for the built-in accounts; else true when
    // the user's level holds the grant on a shown menu item. One query, nothing cached; a
    // failed query answers false.
    bool HasRight(const TMUser& User, int MenuId, int Right);
    bool CanAdd(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 1); }
    bool CanEdit(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 2); }
    bool CanVoid(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 3); }
    bool CanDelete(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 4); }
    bool CanPrint(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 5); }
    bool CanReedit(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 6); }
    bool CanReprint(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 7); }
    bool CanRead(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 8); }
    bool CanChangeCode(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 9); }
    bool HasAnyRight(const TMUser& User, int MenuId) { return HasRight(User, MenuId, 0); }

private:
    bool getWhere(const QString& Condition, TMUser& User);
    // The built-in account whose configured name is Kode (empty names never match).
    int builtInId(const QString& Kode) const;
    void builtIn(int Id, TMUser& User) const;
    static QString kodeCondition(const QString& Kode);
};
