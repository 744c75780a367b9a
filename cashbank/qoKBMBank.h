#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One bank (qoKBMBank): what the company's bank accounts and the incoming giros name.
struct TMBank {
    int IdMBank = 0;
    QString KdMBank;
    QString NmMBank;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMBank(); }
};

// The bank master. A bank stays while a live bank account or a live incoming giro (void or
// not) names it.
class TDBMBank : public TqoTableOf<TMBank> {
    Q_OBJECT
public:
    TDBMBank(QObject* Owner, TqoGlobal* Global);

    // The live banks; OnlyActive adds the Aktif line. No ORDER BY.
    static void BuildListSql(bool OnlyActive, QString& SQL);
    QString SelectSql() const override;

    // The picker of the active banks, made on first use and kept with this object.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMBank>> Columns() const override;
    QList<TqoInUse> InUse() const override;

private:
    TqoMasterLookup FBrowse;
};
