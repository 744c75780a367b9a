#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "foundation/qoCurrency.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"

class TqoGlobal;
class TqoMemDataSet;

// One row of qoINTPenyesuaian, the header of a stock adjustment ("IPY").
struct TTPenyesuaian {
    int IdTPenyesuaian = 0;
    QString BuktiTPenyesuaian;
    QDateTime TglTPenyesuaian = QDate::currentDate().startOfDay();
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;

    // Ids, counters and flags 0, texts empty, TglTPenyesuaian today.
    void Clear() { *this = TTPenyesuaian(); }
};

// One line of qoINTPenyesuaianD: stock in (Qty > 0), stock out (Qty < 0) or a change of value
// only (Qty 0, Nilai). A cleared record gives the values of a new grid line.
struct TTPenyesuaianD {
    int IdTPenyesuaianD = 0;
    int IdTPenyesuaian = 0;
    int IdMPrk = 0;
    int IdMBrg = 0;
    int Qty = 0;
    Currency HrgStn;
    Currency SubTotal;
    Currency HPP;
    Currency HPPTotal;
    Currency Nilai;
    QString Keterangan;
    int IsNew = 1;

    void Clear() { *this = TTPenyesuaianD(); }
};

// The adjustment headers. The number is the document's code (KodeExists, GetIdByKode: among
// live adjustments, void ones included); an adjustment is saved by its entry window through
// the document base's steps: NextBukti, InsertRow or UpdateRow, the lines of
// TDBTPenyesuaianD, the log row "IPY", UnpostStock before and PostStock after a rewrite.
class TDBTPenyesuaian : public TqoDocTableOf<TTPenyesuaian> {
    Q_OBJECT
public:
    // Numbers PB/yy/mm/NNNN; posted: "Penyesuaian stock <number> sudah diposting.". The
    // picker offers the live, non-void adjustments.
    TDBTPenyesuaian(QObject* Owner, TqoGlobal* Global);

    static const QString JenisTrans;  // "IPY"

    // The stock hooks: the net quantity per item, then one card row per line (Post), or
    // minus the net quantity and the card's removal (Unpost). False when a read failed.
    bool PostStock(const TTPenyesuaian& Record);
    bool UnpostStock(const TTPenyesuaian& Record);

    // The live headers; VoidFilter leaves the void ones out.
    static void BuildListSql(bool VoidFilter, QString& SQL);
    // The live headers' lines with number, date and Void of their header, SubTotalShow and
    // the account's, item's and unit's codes and names.
    static void BuildDetailSql(QString& SQL);
    QString SelectSql() const override;

protected:
    // The print count is the printing's and Void the list's: an edit never writes them back.
    QList<TqoColumn<TTPenyesuaian>> Columns() const override;

private:
    // The position hook per item with the quantity QtyExpression sums.
    bool positions(int IdTPenyesuaian, const QString& QtyExpression);
};

// The adjustment lines, written from the entry window's line data set.
class TDBTPenyesuaianD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTPenyesuaianD(QObject* Owner, TqoGlobal* Global);

    // The value a line shows: SubTotal on a quantity line, Nilai on a value line.
    static const QString SubTotalShow;
    // The lines with SubTotalShow and the account's, item's and unit's codes and names;
    // no WHERE clause.
    static void BuildSelectSql(QString& SQL);
    // Declares the fields of the line data set: IsNew, the table's columns, KdMPrk, NmMPrk,
    // KdMBrg, NmMBrg, KdMStn, NmMStn, SubTotalShow.
    static void DefineFields(TqoMemDataSet& Lines);

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
