#pragma once
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QString>
#include <optional>

#include "foundation/qoCurrency.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// One row of qoGLTKurs with the codes and names of its two currencies (never stored).
struct TTKurs {
    int IdTKurs = 0;
    int IdMCurrency = 0;
    QDateTime TglTKurs = QDate::currentDate().startOfDay();
    int IdMCurrencyDefault = 0;
    Currency Kurs = 1;  // one unit of IdMCurrency in the base currency
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Hapus = false;
    QString Keterangan;
    QString KdMCurrency;
    QString NmMCurrency;
    QString KdMCurrencyDefault;
    QString NmMCurrencyDefault;

    void Clear() { *this = TTKurs(); }
};

// The dated exchange rates. A rate holds from its day until the next live rate of its
// currency; one live row per currency and day.
class TDBTKurs : public TqoTableOf<TTKurs> {
    Q_OBJECT
public:
    TDBTKurs(QObject* Owner, TqoGlobal* Global);

    // Live rates whose currency and base currency rows are live, with their codes and names.
    static void BuildListSql(QString& SQL);
    QString SelectSql() const override;
    // Every live currency with its newest live rate (1 January 2000 and 1 when none).
    static void CurrencyListSQL(QString& SQL);

    // A rate must be above 0 as it is stored (two decimals): "Kurs harus lebih besar dari 0."
    static bool CheckKurs(Currency Kurs, QString& Message);

    bool RateExists(int IdMCurrency, const QDateTime& Date);
    int GetIdByTgl(int IdMCurrency, const QDateTime& Date);

    // The newest live rate of the currency dated on or before the day of Date (the time
    // plays no part); 1 when there is none. Empty when the query failed (its error box has
    // been shown): the caller must not take a rate then.
    std::optional<Currency> RateAt(int IdMCurrency, const QDateTime& Date);
    // The same rate at the rate column's six decimals, for documents that store it whole.
    std::optional<double> RateValueAt(int IdMCurrency, const QDateTime& Date);

    // Per currency its newest live rate dated on or before the day AsOf (the rule of RateAt):
    // rows of IdMCurrency, TglTKurs and Kurs to join on IdMCurrency; a currency without such a
    // rate has no row (the caller decides what that means).
    static QString RateAtSql(const QDate& AsOf);
    // Whether every currency other than the base currency that Rows names (a statement with an
    // IdMCurrency column) has a live rate on or before the day AsOf. When one has none, false
    // with Message naming the currencies and the day, so that no amount is valued 1:1 unseen;
    // false with an empty Message when a query failed (its error has been shown).
    bool CheckRatesAt(const QString& Rows, const QDate& AsOf, QString& Message);

    // A rate can always be deleted.
    using TqoTable::CheckInUse;
    bool CheckInUse(int IdMCurrency, QString& Message, int Flag, const QDateTime& TglTKurs);

protected:
    QList<TqoColumn<TTKurs>> Columns() const override;
    // A rate CheckKurs refuses is refused with its warning. A new rate of a currency and day
    // that already has a live one overwrites it (the record takes its id); the table's lock
    // keeps a second workstation from adding the same day meanwhile.
    bool WriteRow(TTKurs& Record, int Mode, QString& Message) override;

private:
    // The newest live rate of the day or before, as RateAt reads it.
    bool openRateAt(int IdMCurrency, const QDateTime& Date);
};
