#pragma once
#include "forms/qoReportForm.h"

class QCheckBox;
class QRadioButton;
class TDBMCurrency;
class TDBMCust;

// What the three balance reports of the customers share (position, ledger card, summary):
// the customer filter group and the currency filter group (hidden: its filter stays blank),
// the order by customer code or name, the columns of the customer, his currency, the base
// currency and the rate of his currency as of the end date, and the run's texts. A window
// gives its statement to Wrap and its choices in the constructor.
class TFormqoARLSaldoPiut : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoARLSaldoPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;
    // "Tampilkan": "Semua", "DP", "Piutang" (card and summary).
    QGroupBox* RadioGroupFilter = nullptr;
    QList<QRadioButton*> RadioButtons;
    // "Tampilkan Saldo <> 0 saja" (position and summary).
    QCheckBox* CheckBoxShowAdaSaldoSaja = nullptr;

    // The sides the "Tampilkan" choice asks for.
    bool WithDP() const;
    bool WithPiut() const;

    void FormShow() override;
    void BeforeShow() override;

    // The SELECT over a balance statement as TableAll: Columns (its own, starting with
    // "SELECT"), the customer and currency columns, the joins, the filters, Keep (a line of
    // its own, or empty) and the order (by currency first when ByCurrency).
    QString Wrap(const QString& Columns, const QString& Statement, const QString& Keep, bool ByCurrency) const;

    // The rate of a currency as of a day: the newest live rate dated on or before it, as a
    // join of that currency's column as TKurs (TglTKurs, Kurs); no row when there is none.
    static QString RateJoinSql(const QString& IdMCurrencyColumn, const QDate& Tgl);

protected:
    // The choices of a window: its template, whether only the end date counts, and which of
    // the option group and the balance box it has (the box checked at first or not).
    void Setup(const QString& Template, bool AsOfEndDate, bool Sides, bool SaldoBox, bool SaldoChecked);
    // A rate missing for a currency other than the base one would value it 1:1: the user is
    // told which currency and date before the report shows.
    void WarnMissingRates();

private:
    QString Template_;
    bool AsOfEndDate_ = false;
    bool SaldoChecked_ = false;
};
