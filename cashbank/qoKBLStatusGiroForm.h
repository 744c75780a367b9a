#pragma once
#include "forms/qoReportForm.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class TDBMCust;
class TDBMGiroK;
class TDBMGiroM;
class TDBMSup;
struct TqoGiroSide;

// "Laporan Status Giro": the incoming or outgoing giros with their present state (used,
// cleared, bounced, replaced), filtered by number, party, due date and state.
class TFormqoKBLStatusGiro : public TFormqoReport {
    Q_OBJECT
public:
    enum { Semua, BelumJatuhTempo, BelumCair, SudahCair, GiroTolakan };

    TFormqoKBLStatusGiro(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId);

    TDBMGiroM* DBMGiroM;
    TDBMGiroK* DBMGiroK;
    TDBMCust* DBMCust;
    TDBMSup* DBMSup;
    QGroupBox* RadioGroupFilter;
    QRadioButton* RadioGiroMasuk;
    QRadioButton* RadioGiroKeluar;
    QComboBox* ComboBoxStatusGiro;

    // 0 "Giro Masuk", 1 "Giro Keluar".
    int Filter() const;
    void SetFilter(int Item);

    void FormShow() override;
    void GetMasterSQL(QStringList& Sql) override;
    void GetSettingSQL(QStringList& Sql) override;
    void BeforeShow() override;

private:
    const TqoGiroSide& side() const;
    // The captions, group and order items of the register chosen.
    void filterClicked();
};
