#pragma once
#include <QGridLayout>
#include <QLabel>
#include <functional>

#include "cashbank/qoKBMGiro.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoMasterInputSimpleForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"

class TDBMBank;
class TDBMCust;
class TDBMPrk;
class TDBMRek;
class TDBMSup;

// How one register's entry window differs: its word ("Masuk"), what the giro is drawn on (a
// bank, or one of the company's bank accounts) and its party (customer or supplier), each
// with its caption, required text, message subject, stem, table, picker and add window, and
// its setting of the proposed ledger account.
struct TqoGiroWindowShape {
    QString Word;
    struct Lookup {
        QString Caption, Required, Subject, Stem;
        TqoTable* Table;
        std::function<TFormqoBrowse*()> Browse;
        int AddMenuId;
    } DrawnOn, Party;
    int (TDBSettingInfo::*GetDefault)();
    bool (TDBSettingInfo::*SetDefault)(int);
};

// The window parts both registers share, built by TFormqoKBMGiroInputOf.
class TFormqoKBMGiroInputBase : public TFormqoMasterInputSimple {
public:
    static constexpr int MPrkMenuId = 906;

    TqoLookupField* DrawnOn;
    TqoLookupField* Party;
    TqoLookupField* Akun;
    TqoFloatEdit* EditNominal;
    TqoDateTimePicker* EditTglJT;
    TDBMPrk* DBMPrk;
    // Documents use the giro: its bank (own account) and party stay as they are.
    bool InUse = false;

    void FormShow() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    TFormqoKBMGiroInputBase(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                            TqoGiroWindowShape Shape);
    TqoGiroWindowShape Shape;

    // SetMode keeps what the window opened with.
    int OpenedDrawnOn = 0, OpenedParty = 0;
    virtual int GiroSide() const = 0;
    virtual int GiroId() const = 0;

    // The register's own reads: whether documents use the giro, whether a live giro has
    // the number.
    virtual bool GiroInUse() = 0;
    virtual bool GiroKodeExists(const QString& Kode) = 0;
    // The giro saved gives the proposal of the next one. An edit first takes the giro's lock
    // row, as a settlement does: a giro spent meanwhile keeps its bank and party and at least
    // what is spent of it, else told ("Giro No. X sudah dipakai oleh transaksi lain.").
    bool SaveExtra() override;
    virtual int SavedIdMPrk() const = 0;
};

// "Master Giro Masuk" and "Master Giro Keluar": one giro of the register R (table TDB).
template <class R, class TDB>
class TFormqoKBMGiroInputOf : public TFormqoKBMGiroInputBase {
public:
    R* Record;
    TDB* Table;

    void LoadData() override
    {
        if (Mode == 1)
            Record->IdMPrk = (Global->SettingInfo->*Shape.GetDefault)();
        EditKode->setText(Record->*M.Kode);
        EditNama->setText(Record->*M.Nama);
        DrawnOn->SetId(Record->*M.DrawnOn);
        Party->SetId(Record->*M.Party);
        Akun->SetId(Record->IdMPrk);
        EditNominal->SetCurrencyValue(Record->Nominal);
        EditTglJT->setDateTime(Record->TglJT);
        EditKeterangan->setPlainText(Record->Keterangan);
        LabelUser->setText(
            CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate, Record->TglUpdate));
    }

protected:
    TFormqoKBMGiroInputOf(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, R* Record_, int Mode,
                          TDB* Table_, TqoGiroMembers<R> M_, TqoGiroWindowShape Shape_)
        : TFormqoKBMGiroInputBase(Owner, Global, User, MenuId, Mode, std::move(Shape_)),
          Record(Record_), Table(Table_), M(M_)
    {
        BindTable(Table, Record);
    }

    bool GiroInUse() override
    {
        QString message;
        return Table->CheckInUse(Record->*M.Id, Record->*M.Kode, message);
    }
    bool GiroKodeExists(const QString& Kode) override { return Table->KodeExists(Kode); }
    int SavedIdMPrk() const override { return Record->IdMPrk; }
    int GiroSide() const override { return Table->Side.MK; }
    int GiroId() const override { return Record->*M.Id; }

    void CopyToRecord() override
    {
        Record->*M.Kode = EditKode->text().trimmed();
        Record->*M.Nama = EditNama->text();
        Record->*M.DrawnOn = DrawnOn->Id();
        Record->*M.Party = Party->Id();
        Record->IdMPrk = Akun->Id();
        Record->Nominal = EditNominal->CurrencyValue();
        Record->TglJT = QDateTime(EditTglJT->date(), QTime(0, 0));
        Record->Keterangan = EditKeterangan->toPlainText();
    }

private:
    TqoGiroMembers<R> M;
};

class TFormqoKBMGiroMInput : public TFormqoKBMGiroInputOf<TMGiroM, TDBMGiroM> {
    Q_OBJECT
public:
    TFormqoKBMGiroMInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMGiroM* Record, int Mode);

    TDBMBank* DBMBank;
    TDBMCust* DBMCust;
};

class TFormqoKBMGiroKInput : public TFormqoKBMGiroInputOf<TMGiroK, TDBMGiroK> {
    Q_OBJECT
public:
    TFormqoKBMGiroKInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMGiroK* Record, int Mode);

    TDBMRek* DBMRek;
    TDBMSup* DBMSup;
};
