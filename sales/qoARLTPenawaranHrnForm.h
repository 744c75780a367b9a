#pragma once
#include "sales/qoARLDocReportForm.h"

class TDBMBrg;
class TDBMKategoriBrg;
class TDBMMerk;
class TDBTPenawaran;

// "Laporan Penawaran Harga Harian": the quotations of a period with their lines, or their
// lines per item with what orders and delivery notes took of them (that view also saved as
// the "Rekapitulasi Penawaran Harga" sheet).
class TFormqoARLTPenawaranHrn : public TFormqoARLDocReport {
    Q_OBJECT
public:
    TFormqoARLTPenawaranHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBTPenawaran* DBTPenawaran;
    TDBMKategoriBrg* DBMKategoriBrg;
    TDBMMerk* DBMMerk;
    TDBMBrg* DBMBrg;
    TqoEdit *EditKodeTPenawaran, *EditKodeMKategoriBrg, *EditNamaMKategoriBrg, *EditKodeMMerk,
        *EditNamaMMerk, *EditKodeMBrg, *EditNamaMBrg;
    QPushButton *ButtonBrowseKodeTPenawaran, *ButtonBrowseKodeMKategoriBrg,
        *ButtonBrowseNamaMKategoriBrg, *ButtonBrowseKodeMMerk, *ButtonBrowseNamaMMerk,
        *ButtonBrowseKodeMBrg, *ButtonBrowseNamaMBrg;
    QComboBox* ComboBoxStatus;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
    void ExportToExcel() override;
    // Per document: the item filters read-only, the void choice on, three groups; per item:
    // the item filters open, only live quotations, six groups.
    void ComboBoxJenisChange();

private:
    bool PerItem() const;
    void StatusLine(QStringList& Sql) const;
    QString Order() const;
};
