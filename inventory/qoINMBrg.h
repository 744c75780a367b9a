#pragma once
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/qoCurrency.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;
class TFormqoBrowse;
class TDBTSABrg;

// One row of qoINMBrg: a stocked item (HasStock) or a cost item, with its unit's code and
// name from the list statement.
struct TMBrg {
    int IdMBrg = 0;
    QString KdMBrg;
    QString NmMBrg;
    QString Barcode;
    int IdMStn = 0;
    int IdMJenisBrg = 0;
    int IdMKategoriBrg = 0;
    int IdMMerk = 0;
    QString TipeBrg;
    int MinStock = 0;
    int MaxStock = 1000;
    bool HasStock = true;
    bool HasSN = false;
    int IdMPrkPersediaan = 0;
    int IdMPrkHPP = 0;
    int IdMPrkBiaya = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;  // invalid: the platform's day 0
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Aktif = true;
    bool Hapus = false;
    QString Keterangan;
    QString KdMStn;
    QString NmMStn;

    void Clear() { *this = TMBrg(); }
};

// Items and cost items, one table. Mode 0 sees and writes every row and column; mode 1 the
// stocked items, writing 0 for the expense account; mode 2 the cost items, writing 0 (or
// empty) for the classification, the stock columns and the two stock accounts.
class TDBMBrg : public TqoTableOf<TMBrg> {
    Q_OBJECT
public:
    TDBMBrg(QObject* Owner, TqoGlobal* Global, int Mode);

    // The code a new item is saved under when its code is to be drawn from its category.
    static const QString AutoKode;  // "<AUTO GENERATE>"

    const int Mode;

    // Inside the saving transaction, under the table's lock: the category code, "-" and the
    // next five-digit number after the highest live code of that form. Empty when it could not
    // be drawn (the error has been shown), or with Message when the five digits are used up.
    QString NextKode(const QString& KdMKategoriBrg, QString& Message);
    // Codes are unique over stocked and cost items together, whatever the mode.
    TqoFind FindKode(const QString& Kode, int ExceptId = 0) override;
    // The first document (or posted opening stock) that holds the item; see the .cpp.
    bool CheckInUse(int Id, const QString& Nama, QString& Message) override;
    // The list statement of the mode's live rows (ActiveOnly: active ones only); Joined adds
    // the names of unit, type, category, brand and the three accounts.
    QString BuildListSql(bool ActiveOnly, bool Joined) const;
    QString SelectSql() const override;

    // The item picker over the mode's active rows.
    TFormqoBrowse* Browse();

    // Cost rows of one item (-1: every item) dated on AsOf's day or before: opening stock
    // (Urut 0, or 2 without a quantity), purchases (0) and adjustments (1), with the stock
    // card's amount columns and the line id that orders rows of one date.
    QString BuildLastHPPSql(int IdMBrg, const QDate& AsOf) const;
    // The item's last known cost on AsOf: the first row by Urut, then the newest date, then
    // the newest line; 0 when there is none. False when the query failed (the error was
    // shown): the caller must not take 0 for a cost then.
    bool GetLastHPP(int IdMBrg, const QDate& AsOf, Currency& HPP);
    // The highest cost of the item on a live invoice, 0 when it has none; false as above.
    bool GetInvoiceHPP(int IdMBrg, int IdTJual, Currency& HPP);

protected:
    QList<TqoColumn<TMBrg>> Columns() const override;
    QList<TqoInUse> InUse() const override;
    // A new item draws its code when asked to (AutoKode) and comes with its opening-stock
    // row, in the same transaction.
    bool WriteRow(TMBrg& Record, int Mode, QString& Message) override;

private:
    TqoMasterLookup Lookup;
    TDBTSABrg* DBTSABrg;
};
