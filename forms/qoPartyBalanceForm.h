#pragma once
#include <QDate>

#include "forms/qoReportForm.h"

class QCheckBox;
class QRadioButton;

// A business partner's side of the balance reports: the partner's table and columns, the
// credit's word, and what the side offers beyond the other.
struct TqoPartyReportSide {
    QString Mod;          // "AR", "AP": the windows' and templates' names
    QString Party;        // "Customer", "Supplier"
    QString Table, Alias, Id, Kode, Nama;  // "qoARMCust", "MCust", "IdMCust", "KdMCust", "NmMCust"
    QString Credit, Word;  // "Piut", "Piutang"
    QStringList Movements;  // the summary's credit movement columns: "JmlJual", "JmlRJual", ...
    bool CurrencyGroup = false;  // the "Mata Uang" filter group offered
    bool FindByBukti = false;    // the card's "Keterangan :" also finds the document number
};

// The three balance reports of a partner side (position, ledger card, summary): the partner
// filter group and the currency filter group, the order by code or name, the columns of the
// partner, his currency, the base currency and the rate of his currency as of the end date.
// A side's window gives its statements.
class TFormqoPartyBalance : public TFormqoReport {
    Q_OBJECT
public:
    enum Kind { Posisi, Kartu, Rekap };

    TFormqoPartyBalance(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, const TqoPartyReportSide& Side,
                        Kind Report);

    // "Tampilkan": "Semua", "DP" and the credit (card and summary).
    QGroupBox* RadioGroupFilter = nullptr;
    QList<QRadioButton*> RadioButtons;
    // "Tampilkan Saldo <> 0 saja" (position and summary).
    QCheckBox* CheckBoxShowAdaSaldoSaja = nullptr;
    // "Keterangan :" (card).
    TqoEdit* EditKeterangan = nullptr;

    bool WithDP() const;
    bool WithCredit() const;

    void FormShow() override;
    void BeforeShow() override;
    void GetMasterSQL(QStringList& Sql) override;

    // The SELECT over a balance statement as TableAll: Columns (its own, starting with
    // "SELECT"), the partner and currency columns, the joins, the filters, Keep (a line of
    // its own, or empty) and the order (by currency first when ByCurrency).
    QString Wrap(const QString& Columns, const QString& Statement, const QString& Keep, bool ByCurrency) const;

    // The rate of a currency as of a day: the newest live rate dated on or before it, as a
    // join of that currency's column as TKurs (TglTKurs, Kurs); no row when there is none.
    static QString RateJoinSql(const QString& IdMCurrencyColumn, const QDate& Tgl);

protected:
    const TqoPartyReportSide& Side;
    const Kind Report;

    virtual int DefaultCurrencyId() const = 0;
    virtual QString DefaultCurrencyCode() const = 0;
    // The side's statements.
    virtual QString PosisiStatement(const QDate& Tgl) const = 0;
    virtual QString KartuStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const = 0;
    virtual QString RekapStatement(bool DP, bool Credit, const QDate& From, const QDate& To) const = 0;
    // A rate missing for a currency other than the base one would value it 1:1: the user is
    // told which currency and date before the report shows.
    void WarnMissingRates();
    QString TemplateName() const;
};
