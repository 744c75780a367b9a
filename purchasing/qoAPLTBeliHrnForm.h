#pragma once
#include "forms/qoDocReportForm.h"

class TDBMCurrency;
class TDBMSup;
class TDBTBeli;
class TDBTLPB;
class TDBTPO;
class TDBTSJ;

// "Laporan Pembelian Harian": the purchase invoices (or the purchase returns) of a period with
// their lines, live or void ones, grouped by date or supplier.
class TFormqoAPLTBeliHrn : public TFormqoDocReport {
    Q_OBJECT
public:
    TFormqoAPLTBeliHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMSup* DBMSup;
    TDBTBeli* DBTBeli;
    TDBTPO* DBTPO;
    TDBTLPB* DBTLPB;
    TDBTSJ* DBTSJ;
    TDBMCurrency* DBMCurrency;
    TqoEdit *EditKodeRel1, *EditKodeRel2;
    QPushButton *ButtonBrowseKodeRel1, *ButtonBrowseKodeRel2;

    // The purchase returns, with the number of the purchase and delivery note each rests on,
    // the supplier's and currency's names, the terms and what payments left of it.
    static QString ReturnListSql();
    // Every line of the live returns with the header's number, date and Void, the supplier,
    // currency, item and unit.
    static QString ReturnDetailSql();

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
    void ComboBoxJenisChange();

private:
    bool returns() const;
    // The void choice, the supplier filters and the period: what documents and lines share.
    void sharedLines(QStringList& Sql) const;
    QString order() const;
};
