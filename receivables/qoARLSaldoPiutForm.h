#pragma once
#include "forms/qoPartyBalanceForm.h"

class TDBMCurrency;
class TDBMCust;

// The customers' side of the balance reports (position, ledger card, summary): the currency
// filter group hidden, so its filter stays blank.
class TFormqoARLSaldoPiut : public TFormqoPartyBalance {
    Q_OBJECT
public:
    TFormqoARLSaldoPiut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, Kind Report);

    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;

    bool WithPiut() const { return WithCredit(); }

protected:
    int DefaultCurrencyId() const override;
    QString DefaultCurrencyCode() const override;
    QString PosisiStatement(const QDate& Tgl) const override;
    QString KartuStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const override;
    QString RekapStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const override;
};
