#pragma once
#include "forms/qoReportForm.h"

class QCheckBox;
class QRadioButton;
class TDBMRef;
class TDBMSales;
class TDBTTransfer;
struct TTransferRegisterFilter;

// "Laporan Kas / Bank / Giro Harian": the receipts ("Masuk") or payments ("Keluar") of a
// period, each with its lines, filtered by header means, number, line means and (payments)
// salesman; grouped by date or by header means.
class TFormqoKBLTTransferHrn : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoKBLTTransferHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    // Receipts (MK 1) and payments (MK 0); the pickers of header and line means by direction.
    TDBTTransfer *DBTTransferMasuk, *DBTTransferKeluar;
    TDBMRef *DBMRefMasuk, *DBMRefKeluar, *DBMRefDMasuk, *DBMRefDKeluar;
    TDBMSales* DBMSales;

    QGroupBox *RadioGroupFilter, *GroupBox3, *GroupBoxMSales;
    QRadioButton *RadioButtonMasuk, *RadioButtonKeluar;
    QCheckBox* CheckBoxShowVoid;
    TqoEdit *EditKode3, *EditNama3, *EditKodeMSales, *EditNamaMSales;
    QPushButton *ButtonBrowseKode3, *ButtonBrowseNama3, *ButtonBrowseKodeMSales, *ButtonBrowseNamaMSales;

    // 1 receipts, 0 payments.
    int MK() const;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
    void RadioGroupFilterClick();

private:
    TTransferRegisterFilter filter() const;
    TDBTTransfer* transfer() const;
};
