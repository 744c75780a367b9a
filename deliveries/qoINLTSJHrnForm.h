#pragma once
#include "deliveries/qoINLDocReportForm.h"

class TDBMCust;
class TDBMSales;
class TDBMSup;
class TDBTJual;
class TDBTLPB;
class TDBTPenawaran;
class TDBTSJ;
class TDBTSO;

// "Laporan Surat Jalan Harian": the delivery notes of a period with their lines, filtered by
// the parties and documents around them, by kind and by realisation as of a chosen day.
class TFormqoINLTSJHrn : public TFormqoINLDocReport {
    Q_OBJECT
public:
    TFormqoINLTSJHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTSJ* DBTSJ;
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBTPenawaran* DBTPenawaran;
    TDBTSO* DBTSO;
    TDBTJual* DBTJual;
    TDBTLPB* DBTLPB;
    TDBMSup* DBMSup;
    TqoEdit *EditKodeMSup, *EditNamaMSup, *EditKodeTSJ, *EditKodeTPenawaran, *EditKodeTSO,
        *EditKodeTJual, *EditKodeTLPB, *EditKodeTBeli, *EditKodeTRBeli;
    QPushButton *ButtonBrowseKodeMSup, *ButtonBrowseNamaMSup, *ButtonBrowseKodeTSJ,
        *ButtonBrowseKodeTPenawaran, *ButtonBrowseKodeTSO, *ButtonBrowseKodeTJual,
        *ButtonBrowseKodeTLPB, *ButtonBrowseKodeTBeli, *ButtonBrowseKodeTRBeli;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

private:
    void PartyFilters(QStringList& Sql, bool WithSup) const;
    QString Order() const;
};
