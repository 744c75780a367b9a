#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/query/qoTable.h"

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

class TDBMUser : public TqoTableOf<TMUser> {
    Q_OBJECT
public:
    TDBMUser(QObject* Owner, TqoGlobal* Global);

    enum { DeveloperId = -1, ReservedId = -2 };

    // The seeded first user: settings FirstUser_UserName (settings file) and
    // FirstUser_Password (secrets file); by default "qelvo", and as every new user's
    // initial password, the user's own code.
    static QString FirstUserName(const TqoSetting& Setting);
    static QString FirstUserPassword(const TqoSetting& Setting);

    // The password hash alone; the update columns stay as they are.
    bool SetPwd(int Id, const QString& Pwd);

    static QString ListSQL(bool OnlyActive, bool WithLevel);

    // A live user, or the built-in account of id -1 or -2; false (User untouched) else.
    bool GetById(int Id, TMUser& User) override;
    // A live user with the code (letter case counts), else the built-in account whose
    // configured name equals it; an empty configured name matches nothing.
    bool GetByKode(const QString& Kode, TMUser& User) override;
    // A live user or a built-in account holds the code.
    TqoFind FindKode(const QString& Kode, int ExceptId = 0) override;
    // The live user, or the built-in account (id -1 or -2) with the configured name.
    TqoFind FindRef(const QString& Kode, TqoRef& Ref) override;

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

protected:
    // The password is the hash the caller made; an edit of the user never writes it back,
    // so a password changed meanwhile stays.
    QList<TqoColumn<TMUser>> Columns() const override;
    // The tables whose live rows keep their creator or updater from being deleted.
    QList<TqoInUse> InUse() const override;
    // A new user is never stored without a password hash.
    bool WriteRow(TMUser& Record, int Mode, QString& Message) override;

private:
    // The built-in account whose configured name is Kode (empty names never match).
    int builtInId(const QString& Kode) const;
    void builtIn(int Id, TMUser& User) const;
};
