#pragma once
#include "sales/qoARLDocReportForm.h"

class TDBTJual;
class TDBTPenawaran;
class TDBTSO;

// "Laporan PO In Harian": the sales orders of a period with their lines and what was
// delivered and invoiced of them, or with the invoices drawn from them.
class TFormqoARLTSOHrn : public TFormqoARLDocReport {
    Q_OBJECT
public:
    TFormqoARLTSOHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTSO* DBTSO;
    TDBTJual* DBTJual;
    TDBTPenawaran* DBTPenawaran;
    TqoEdit *EditKodeMCust, *EditNamaMCust, *EditKodeTSO, *EditKodeTPenawaran;
    QPushButton *ButtonBrowseKodeMCust, *ButtonBrowseNamaMCust, *ButtonBrowseKodeTSO,
        *ButtonBrowseKodeTPenawaran;
    QComboBox *ComboBoxRealisasi, *ComboBoxTampilkan;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

private:
    bool Invoices() const;
    // The manager, salesman and customer filters; the period on the order date; the order.
    void PartyLines(QStringList& Sql) const;
    QString PeriodLine() const;
    QString Order() const;
};
