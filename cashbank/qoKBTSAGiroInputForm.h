#pragma once
#include <QLabel>

#include "cashbank/qoKBMGiro.h"
#include "forms/qoMasterInputSimpleForm.h"
#include "forms/qoStdCtrls.h"

class QFormLayout;
class QGroupBox;
class QRadioButton;
class TqoFloatEdit;

// The opening state of a giro when the company started with the system, the same for both
// registers: Baru, partly used (Jumlah Terpakai); Cair, cleared, wholly used; Tolak, bounced
// after clearing, wholly used, partly replaced (Jumlah Diganti). Only what the status asks
// for can be typed. The incoming register adds the account a cleared giro went into.
class TFormqoKBTSAGiroInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    enum { Baru = 0, Cair = 1, Tolak = 2 };

    const TqoGiroSide& Side;
    QLabel* LabelDrawnOn;  // "LabelNmMBank" / "LabelNmMRek"
    QLabel* LabelParty;    // "LabelNmMCust" / "LabelNmMSup"
    QLabel* LabelNominal;
    QGroupBox* RadioGroupStatus;
    QRadioButton* RadioBaru;
    QRadioButton* RadioCair;
    QRadioButton* RadioTolak;
    TqoFloatEdit* EditJmlPakai;
    TqoFloatEdit* EditJmlGanti;

    int Status() const;
    void SetStatus(int Status);

    void FormShow() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    TFormqoKBTSAGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                          const TqoGiroSide& Side);

    // A row of the details right after the status (the incoming giro's account).
    void AddStatusRow(const QString& Caption, QWidget* Field);
    // The giro's own texts and its state as the record holds them.
    void LoadGiro(const QString& Kode, const QString& Nama, const QString& DrawnOn, const QString& Party,
                  Currency Nominal, bool IsCair, bool IsTolak, Currency JmlPakai, Currency JmlGanti);
    // The status and the amounts typed into the record's flags and amounts: what the status
    // implies overrides what an editor still shows.
    void StoreState(bool& IsCair, bool& IsTolak, Currency& JmlPakai, Currency& JmlGanti) const;
    // What may be typed under the status shown; a register with more extends it.
    virtual void ApplyStatusRules();
    // The register's own checks, before the amounts'.
    virtual bool ValidateStatus() { return true; }
    // Inside the save, under the giro's lock row as a settlement takes it: the opening state
    // may not use more of the giro than documents left of it meanwhile; told ("Giro No. X
    // sudah dipakai oleh transaksi lain.") and false otherwise.
    bool SaveExtra() override;
    virtual int GiroId() const = 0;
    virtual QString GiroKode() const = 0;

private:
    QFormLayout* Details_;
    Currency Nominal_;
    // A click on a status: its amounts, then what may be typed.
    void statusClicked(int Status);
};

// The window of one register's record SA over its opening-state table TDB.
template <class SA, class TDB>
class TFormqoKBTSAGiroInputOf : public TFormqoKBTSAGiroInput {
public:
    SA* Record;
    TDB* Table;

    void LoadData() override
    {
        const SA& r = *Record;
        const TqoSAGiroMembers<SA>& m = Table->Members();
        LoadGiro(r.*m.KdMGiro, r.*m.NmMGiro, r.*m.NmDrawnOn, r.*m.NmParty, r.Nominal, r.IsCair, r.IsTolak,
                 r.JmlPakai, r.JmlGanti);
        EditKeterangan->setPlainText(r.Keterangan);
        LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
        ApplyStatusRules();
    }

protected:
    TFormqoKBTSAGiroInputOf(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, SA* Record_, int Mode,
                            const TqoGiroSide& Side)
        : TFormqoKBTSAGiroInput(Owner, Global, User, MenuId, Mode, Side), Record(Record_), Table(new TDB(this, Global))
    {
        BindTable(Table, Record);
    }
    int GiroId() const override { return Record->*Table->Members().IdMGiro; }
    QString GiroKode() const override { return Record->*Table->Members().KdMGiro; }
    void CopyToRecord() override
    {
        StoreState(Record->IsCair, Record->IsTolak, Record->JmlPakai, Record->JmlGanti);
        Record->Keterangan = EditKeterangan->toPlainText();
    }
};
