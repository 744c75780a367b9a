#pragma once
#include "forms/qoReportForm.h"

class QCheckBox;
class TDBMCust;
class TDBTBPiut;
class TDBTDPCust;
class TDBTKorPiut;

// "Laporan Pembayaran DP Customer / Piutang Harian": the customer down payments, receipts of
// payment or receivable corrections of a period, each with its lines (a receipt also with
// its means of payment), the live or the void ones; grouped by date or by customer.
class TFormqoARLTBPiutHrn : public TFormqoReport {
    Q_OBJECT
public:
    TFormqoARLTBPiutHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    enum TJenis { DPCust = 0, BPiut = 1, KorPiut = 2 };

    TDBMCust* DBMCust;
    TDBTDPCust* DBTDPCust;
    TDBTBPiut* DBTBPiut;
    TDBTKorPiut* DBTKorPiut;
    QComboBox* ComboBoxJenis;
    QCheckBox* CheckBoxShowVoid;

    TJenis Jenis() const;

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetDetail1SQL(QStringList& Sql) override;
    void GetDetail2SQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;
    // Group box 2 takes the kind's caption.
    void ComboBoxJenisChange();

private:
    // SELECT * over Statement as Alias with the void, customer, (Number: number) and period
    // lines and the order of the grouping.
    QString registerSql(const QString& Statement, const QString& Alias, bool Number) const;
};
