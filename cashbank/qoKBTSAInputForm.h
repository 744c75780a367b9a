#pragma once
#include <QGridLayout>
#include <QLabel>

#include "cashbank/qoKBTSAKas.h"
#include "cashbank/qoKBTSARek.h"
#include "forms/qoExtEdits.h"
#include "forms/qoMasterInputSimpleForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

// The opening balance of one cash or bank account: the amount (any sign) and a note; the
// account's code and name are only shown. Once a period is posted the row is only shown,
// however the window was asked to open.
template <class R, class TDB>
class TFormqoKBTSAInputOf : public TFormqoMasterInputSimple {
public:
    R* Record;
    TDB* Table;
    TqoFloatEdit* EditJml;

    void FormShow() override
    {
        EditJml->SetReadOnlyColor(Global->Setting->Color.FieldReadOnlyColor);
        if (Mode == 2 && Table->CheckPosted(&ViewOnlyReason))
            Mode = 3;
        TFormqoMasterInputSimple::FormShow();
    }
    void SetMode(int mode) override
    {
        TFormqoMasterInputSimple::SetMode(mode);
        SetEditorReadOnly(EditKode, true);
        SetEditorReadOnly(EditNama, true);
        SetEditorReadOnly(EditJml, mode == 3);
        SetEditorReadOnly(EditKeterangan, mode == 3);
        EditJml->setFocus();
    }
    // Any amount, 0 and below too.
    bool ValidateData() override { return TFormqoMasterInputSimple::ValidateData(); }

protected:
    TFormqoKBTSAInputOf(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, R* Record_, int Mode,
                        QString R::*Kode_, QString R::*Nama_)
        : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
          Record(Record_),
          Table(new TDB(this, Global)),
          Kode(Kode_),
          Nama(Nama_)
    {
        EditJml = new TqoFloatEdit(this);
        EditJml->setObjectName(QStringLiteral("EditJml"));
        EditJml->SetCurrencyValue(Currency());
        EditJml->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(EditJml, &QLineEdit::textEdited, this, [this] { Modified = true; });
        SetCaption(LabelKode, QStringLiteral("Kode :"));
        SetCaption(LabelNama, QStringLiteral("Nama :"));
        CheckBoxAktif->hide();
        Details = new QGridLayout;
        // The amount keeps its width at the left; the room to its right stays empty.
        Details->setColumnStretch(2, 1);
        DetailLayout->insertLayout(0, Details);
        BindTable(Table, Record);
    }

    QGridLayout* Details;

    void AddDetail(const QString& Caption, QWidget* Field)
    {
        const int row = Details->rowCount();
        Details->addWidget(new QLabel(Caption, this), row, 0);
        Details->addWidget(Field, row, 1);
    }

    void LoadData() override
    {
        EditKode->setText(Record->*Kode);
        EditNama->setText(Record->*Nama);
        EditJml->SetCurrencyValue(Record->Jml);
        EditKeterangan->setPlainText(Record->Keterangan);
        LabelUser->setText(
            CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate, Record->TglUpdate));
    }
    // The amount (to the cent) and the note only; a text the edit cannot read as a number
    // leaves the amount it holds, the loaded one.
    void CopyToRecord() override
    {
        Record->Jml = RoundCurr(EditJml->CurrencyValue(), 2);
        Record->Keterangan = EditKeterangan->toPlainText();
    }

private:
    QString R::*Kode;
    QString R::*Nama;
};

// "Saldo Awal Kas".
class TFormqoKBTSAKasInput : public TFormqoKBTSAInputOf<TTSAKas, TDBTSAKas> {
    Q_OBJECT
public:
    TFormqoKBTSAKasInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSAKas* Record, int Mode);
};

// "Saldo Awal Rekening Bank": with the account's bank.
class TFormqoKBTSARekInput : public TFormqoKBTSAInputOf<TTSARek, TDBTSARek> {
    Q_OBJECT
public:
    TFormqoKBTSARekInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSARek* Record, int Mode);

    QLabel* LabelNmMBank;

protected:
    void LoadData() override;
};
