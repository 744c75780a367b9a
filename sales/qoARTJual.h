#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "forms/qoDocTable.h"

class TqoGlobal;

// One sales invoice header ("RJL"), as the goods receipt reads it.
struct TTJual {
    int IdTJual = 0;
    QString BuktiTJual;
    QDateTime TglTJual = QDate::currentDate().startOfDay();
    int IdMSales = 0;
    int IdMSalesManager = 0;
    int IdMCust = 0;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    int CountEdit = 0;
    int CountPrint = 0;
    bool Void = false;
    QString Keterangan;

    void Clear() { *this = TTJual(); }
};

// The sales invoices. Void invoices are found by number (the caller refuses them); the picker
// offers the live, non-void ones.
class TDBTJual : public TqoDocTableOf<TTJual> {
    Q_OBJECT
public:
    TDBTJual(QObject* Owner, TqoGlobal* Global);

    bool GetByBukti(const QString& Bukti, const QString& Condition, TTJual& Record);

protected:
    QList<TqoColumn<TTJual>> Columns() const override;
};

// The invoice lines.
class TDBTJualD {
public:
    // The lines with IsNew 0 and item and unit columns; no WHERE clause.
    static QString BuildSelectSql();
};
