#pragma once
#include "deliveries/qoINLDocReportForm.h"

class TDBMCust;
class TDBMSales;
class TDBMSup;
class TDBTJual;
class TDBTLPB;
class TDBTPO;
class TDBTSJ;

// "Laporan Penerimaan Barang Harian": the goods receipts of a period with their lines,
// filtered by parties and linked documents, kind and realisation, grouped by date, supplier
// or customer.
class TFormqoINLTLPBHrn : public TFormqoINLDocReport {
    Q_OBJECT
public:
    TFormqoINLTLPBHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTLPB* DBTLPB;
    TDBMSup* DBMSup;
    TDBTPO* DBTPO;
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBTJual* DBTJual;
    TDBTSJ* DBTSJ;
    TqoEdit *EditKodeTPO, *EditKodeTBeli, *EditKodeMSales, *EditNamaMSales, *EditKodeMCust,
        *EditNamaMCust, *EditKodeTJual, *EditKodeTRJual, *EditKodeTSJ;
    QPushButton *ButtonBrowseKodeTPO, *ButtonBrowseKodeTBeli, *ButtonBrowseKodeMSales,
        *ButtonBrowseNamaMSales, *ButtonBrowseKodeMCust, *ButtonBrowseNamaMCust,
        *ButtonBrowseKodeTJual, *ButtonBrowseKodeTRJual, *ButtonBrowseKodeTSJ;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

private:
    // The party filters both datasets share.
    void PartyFilters(QStringList& Sql) const;
    QString Order() const;
};
