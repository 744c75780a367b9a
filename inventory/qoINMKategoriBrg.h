#pragma once
#include <QDateTime>
#include <QString>

#include "inventory/qoINMStn.h"

// One row of qoINMKategoriBrg. Its sales manager and accounts are the defaults an item takes
// when the category is chosen; its code prefixes the automatic item codes.
struct TMKategoriBrg {
    int IdMKategoriBrg = 0;
    QString KdMKategoriBrg;
    QString NmMKategoriBrg;
    int IdMSalesManager = 0;
    int IdMPrkPersediaan = 0;
    int IdMPrkHPP = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;

    void Clear() { *this = TMKategoriBrg(); }
};

// The item categories. Reads and the picker join the sales manager (deleted or inactive, as
// named) and both accounts of the live chart.
class TDBMKategoriBrg : public TDBINMasterOf<TMKategoriBrg> {
    Q_OBJECT
public:
    TDBMKategoriBrg(QObject* Owner, TqoGlobal* Global);

    // Joined adds KdMSalesManager, NmMSalesManager and, for each account, its code, name and
    // "code - name" (NULL without an account).
    void BuildListSql(bool ActiveOnly, bool Joined, QString& SQL) const override;

protected:
    QList<TqoColumn<TMKategoriBrg>> Columns() const override;
    // "Sales Manager", "Akun Persediaan", "Akun HPP" (120 each).
    QList<TqoLookupColumn> BrowseColumns() const override;
};
