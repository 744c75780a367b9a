#pragma once
#include "sales/qoARLDocReportForm.h"

class TDBTJual;
class TDBTLPB;
class TDBTPenawaran;
class TDBTRJual;
class TDBTSJ;
class TDBTSO;

// "Laporan Penjualan Harian": the sales invoices, or the sales returns, of a period, each with
// its lines, grouped by date, salesman or customer.
class TFormqoARLTJualHrn : public TFormqoARLDocReport {
    Q_OBJECT
public:
    TFormqoARLTJualHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTJual* DBTJual;
    TDBTRJual* DBTRJual;
    TDBTPenawaran* DBTPenawaran;
    TDBTSO* DBTSO;
    TDBTSJ* DBTSJ;
    TDBTLPB* DBTLPB;
    TqoEdit *EditKodeTJual, *EditKodeTPenawaran, *EditKodeTSO, *EditKodeTSJ;
    QPushButton *ButtonBrowseKodeTJual, *ButtonBrowseKodeTPenawaran, *ButtonBrowseKodeTSO,
        *ButtonBrowseKodeTSJ;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
    // The document groups' captions follow the kind: invoices or returns.
    void ComboBoxJenisChange();

private:
    bool Returns() const;
    QString Order() const;
};
