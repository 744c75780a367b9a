#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"

class TqoGlobal;

// One purchase order header ("PO"), as the goods receipt reads it.
struct TTPO {
    int IdTPO = 0;
    QString BuktiTPO;
    QDateTime TglTPO = QDate::currentDate().startOfDay();
    int IdMSup = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    QString Keterangan;

    void Clear() { *this = TTPO(); }
};

// The purchase orders. Reads go through the list, which computes IsTerealisasi (no line left
// open) with the calling goods receipt ("IPB" and its id) left out, so a caller's condition may
// name it; void orders are found (the caller refuses them).
class TDBTPO : public TqoDocTableOf<TTPO> {
    Q_OBJECT
public:
    TDBTPO(QObject* Owner, TqoGlobal* Global);

    // The live orders with IsTerealisasi, KdMSup and NmMSup.
    static QString ListSql(const QString& JenisTransCall, int ExcludedId);
    bool GetById(int IdTPO, TTPO& Record) override;
    bool GetByBukti(const QString& Bukti, const QString& JenisTransCall, TTPO& Record,
                    const QString& Condition, int ExcludedId);

    // The picker of the live, non-void orders with IsTerealisasi (for Where2Text); the calling
    // document SetBrowseSql names does not count towards it.
    void SetupBrowse(TFormqoBrowse& Browse) const override;
    void SetBrowseSql(const QString& JenisTransCall, int ExcludedId);

protected:
    QList<TqoColumn<TTPO>> Columns() const override;

private:
    bool readWhere(const QString& Where, const QString& JenisTransCall, int ExcludedId,
                   const QString& Condition, TTPO& Record);
    QString browseCode_;
    int browseExcluded_ = 0;
};

// The purchase order lines.
class TDBTPOD {
public:
    // The lines with QtySaldo: ordered less what live goods receipts and live purchases made
    // without a receipt hold of each line (the calling receipt "IPB" left out), never below 0;
    // item and unit columns. The caller appends the WHERE on TPOD.IdTPO.
    static QString BuildSaldoSql(const QString& JenisTransCall, int ExcludedId);
};
