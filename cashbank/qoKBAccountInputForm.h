#pragma once
#include <QGridLayout>
#include <QLabel>

#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRek.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "forms/qoMasterInputSimpleForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "ledger/qoGLMPrk.h"
#include "shell/qoSYModuleServices.h"

class TDBMBank;

// What cash-account and bank-account entry windows share: code, name, note and "Aktif" of the
// base, the ledger account the account posts to, proposed from the account of the last one
// saved and written back as the proposal of the next one.
template <class R, class TDB>
class TFormqoKBAccountInputOf : public TFormqoMasterInputSimple {
public:
    static constexpr int MPrkMenuId = 906;

    // How a twin differs: its table's code and name captions in the messages, the subject of
    // an inactive ledger account, and its setting of the proposed account.
    struct TShape {
        QString KodeCaption, NamaCaption;
        QString InactiveAkun;
        int (TDBSettingInfo::*GetDefault)();
        bool (TDBSettingInfo::*SetDefault)(int);
    };

    R* Record;
    TDB* Table;
    TDBMPrk* DBMPrk;
    TqoLookupField* Akun;
    TqoEdit* EditKdMPrk;
    QLabel* LabelNmMPrk;

    void FormShow() override
    {
        AllowSaveAs = true;
        TFormqoMasterInputSimple::FormShow();
    }

protected:
    TFormqoKBAccountInputOf(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, R* Record_, int Mode,
                            TShape Shape)
        : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
          Record(Record_),
          Table(new TDB(this, Global)),
          DBMPrk(new TDBMPrk(this, Global)),
          Shape_(std::move(Shape))
    {
        Akun = new TqoLookupField(this, Global, DBMPrk, QStringLiteral("MPrk"));
        Akun->Subject = QStringLiteral("Kode Akun");
        Akun->InactiveSubject = Shape_.InactiveAkun;
        Akun->Browse = [this] { return DBMPrk->Browse(); };
        OfferRegisteredAddMaster(this, Akun, MPrkMenuId);
        Akun->ButtonBrowse->setToolTip(QStringLiteral("Browse"));
        Akun->ButtonAdd->setToolTip(QStringLiteral("Add Master"));
        EditKdMPrk = Akun->Edit;
        LabelNmMPrk = Akun->LabelNama;
        WatchEditor(EditKdMPrk);
        Details = new QGridLayout;
        DetailLayout->insertLayout(0, Details);
        BindTable(Table, Record);
    }

    QGridLayout* Details;

    // A row of the detail grid: its caption and its field.
    void AddDetail(const QString& Caption, QWidget* Field)
    {
        const int row = Details->rowCount();
        Details->addWidget(NewCaption(Caption, true), row, 0);
        Details->addWidget(Field, row, 1);
    }

    // The record's own columns into the editors; the account proposed for a new one.
    void LoadAccount(QString R::*Kode, QString R::*Nama)
    {
        if (Mode == 1)
            Record->IdMPrk = (Global->SettingInfo->*Shape_.GetDefault)();
        EditKode->setText(Record->*Kode);
        EditNama->setText(Record->*Nama);
        Akun->SetId(Record->IdMPrk);
        EditKeterangan->setPlainText(Record->Keterangan);
        CheckBoxAktif->setChecked(Record->Aktif);
        LabelUser->setText(
            CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate, Record->TglUpdate));
    }

    bool CheckKode() { return CheckKodeNama(Shape_.KodeCaption, Shape_.NamaCaption); }
    // The ledger account: required, and an active one.
    bool CheckAkun()
    {
        if (EditKdMPrk->text().trimmed().isEmpty())
            return Refuse(RequiredText(QStringLiteral("Kode Akun")), EditKdMPrk);
        return Akun->Recheck();
    }

    void CopyAccount(QString R::*Kode, QString R::*Nama)
    {
        Record->*Kode = EditKode->text().trimmed();
        Record->*Nama = EditNama->text();
        Record->IdMPrk = Akun->Id();
        Record->Keterangan = EditKeterangan->toPlainText();
        Record->Aktif = CheckBoxAktif->isChecked();
    }

    // The account saved is the one proposed next time.
    bool SaveExtra() override { return (Global->SettingInfo->*Shape_.SetDefault)(Record->IdMPrk); }

private:
    TShape Shape_;
};

// "Master Kas": one cash account.
class TFormqoKBMKasInput : public TFormqoKBAccountInputOf<TMKas, TDBMKas> {
    Q_OBJECT
public:
    TFormqoKBMKasInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMKas* Record, int Mode);

    void LoadData() override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};

// "Master Rekening Bank": one of the company's bank accounts, with its bank. Once documents
// use the account its bank stays as it is.
class TFormqoKBMRekInput : public TFormqoKBAccountInputOf<TMRek, TDBMRek> {
    Q_OBJECT
public:
    static constexpr int MBankMenuId = 802;

    TFormqoKBMRekInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMRek* Record, int Mode);

    TDBMBank* DBMBank;
    TqoLookupField* Bank;
    TqoEdit* EditKdMBank;
    QLabel* LabelNmMBank;
    // Documents (or a posted opening balance) use the account.
    bool InUse = false;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
};
