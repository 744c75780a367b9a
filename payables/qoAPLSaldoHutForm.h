#pragma once
#include "forms/qoPartyBalanceForm.h"

class TDBMCurrency;
class TDBMSup;

// The suppliers' side of the balance reports (position, ledger card, summary): every figure
// also in the default currency, at the transaction rates (the Def columns) and at the rate of
// the end date (NilaiKurs).
class TFormqoAPLSaldoHut : public TFormqoPartyBalance {
    Q_OBJECT
public:
    TFormqoAPLSaldoHut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, Kind Report);

    TDBMSup* DBMSup;
    TDBMCurrency* DBMCurrency;

protected:
    int DefaultCurrencyId() const override;
    QString DefaultCurrencyCode() const override;
    QString PosisiStatement(const QDate& Tgl) const override;
    QString KartuStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const override;
    QString RekapStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const override;
};

// "Laporan Saldo Hutang": per supplier the down payments and the payable as of the end date.
class TFormqoAPLPosHut : public TFormqoAPLSaldoHut {
    Q_OBJECT
public:
    TFormqoAPLPosHut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    // "Kurs yang digunakan": "Kurs Transaksi", "Kurs terbaru s/d <end date>". The data carry
    // both valuations; the choice names the one the clerk reads.
    QGroupBox* RadioGroupKurs = nullptr;
    QList<QRadioButton*> RadioButtonsKurs;

    void FormShow() override;
    void GetSettingSQL(QStringList& Sql) override;

private:
    void EndDateChanged();
};

// "Kartu Hutang": per supplier the opening balance of the period and each movement.
class TFormqoAPLKartuHut : public TFormqoAPLSaldoHut {
    Q_OBJECT
public:
    TFormqoAPLKartuHut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
        : TFormqoAPLSaldoHut(Owner, Global, User, MenuId, Kartu)
    {
    }
};

// "Rekapitulasi Hutang": per supplier the opening balances, the period's movements by kind and
// the closing balances; Save writes them in three groups of columns: the supplier's currency,
// the default currency at transaction rates, and at the rate of the end date.
class TFormqoAPLRekapHut : public TFormqoAPLSaldoHut {
    Q_OBJECT
public:
    TFormqoAPLRekapHut(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
        : TFormqoAPLSaldoHut(Owner, Global, User, MenuId, Rekap)
    {
    }

    void ExportToExcel() override;
};
