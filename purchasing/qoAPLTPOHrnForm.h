#pragma once
#include "forms/qoDocReportForm.h"

class TDBMCurrency;
class TDBMSup;
class TDBTPO;
class TDBTPenawaran;
class TDBTSO;

// "Laporan PO Out Harian": the purchase orders of a period with their lines and what was
// received and bought without a receipt of each line; live or void ones, realised or not.
class TFormqoAPLTPOHrn : public TFormqoDocReport {
    Q_OBJECT
public:
    TFormqoAPLTPOHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMSup* DBMSup;
    TDBTPO* DBTPO;
    TDBTSO* DBTSO;
    TDBTPenawaran* DBTPenawaran;
    TDBMCurrency* DBMCurrency;
    TqoEdit *EditKodeTSO, *EditKodeTPenawaran;
    QPushButton *ButtonBrowseKodeTSO, *ButtonBrowseKodeTPenawaran;
    QComboBox* ComboBoxRealisasi;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

private:
    // The void choice, the supplier filters and the period: what orders and lines share.
    void SharedLines(QStringList& Sql) const;
    QString Order() const;
};
