#pragma once
#include <QDateTime>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One row of qoARMSales. The manager's code and name come from the joined reads only.
struct TMSales {
    int IdMSales = 0;
    QString KdMSales;
    QString NmMSales;
    QString Alamat;
    QString Kel;
    QString Kec;
    QString Kota;
    QString KodePos;
    QString Phone1;
    QString Phone2;
    QString Email;
    int IdMSalesManager = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;
    QString KdMSalesManager;
    QString NmMSalesManager;

    void Clear() { *this = TMSales(); }
};

// The salesmen. A salesman's manager is another salesman (0: none; he may be his own).
// Reads go through the joined list, so inactive salesmen are found too and callers that
// refuse them test Aktif; the picker offers the active ones.
class TDBMSales : public TqoTableOf<TMSales> {
    Q_OBJECT
public:
    TDBMSales(QObject* Owner, TqoGlobal* Global);

    // The live rows; ActiveOnly adds the Aktif line, Joined the manager's code and name
    // (a deleted manager still named).
    static void BuildListSql(bool ActiveOnly, bool Joined, QString& SQL);
    QString SelectSql() const override;

    // The picker of the active salesmen, for documents and for a salesman's manager.
    TFormqoBrowse* Browse();

protected:
    QList<TqoColumn<TMSales>> Columns() const override;
    // Item categories, delivery notes, goods receipts, other salesmen, opening balances,
    // quotations, sales orders, invoices, sales returns, cash and bank; void documents count.
    QList<TqoInUse> InUse() const override;

private:
    TqoMasterLookup FBrowse;
};
