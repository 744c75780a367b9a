#pragma once
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMRef.h"
#include "forms/qoMasterForm.h"
#include "foundation/qoGlobal.h"

// The list of one giro register with each giro's status and balance: every live giro, void
// ones marked. New opens the entry window on a fresh record; a void giro or one that
// documents use opens for viewing only; neither such a giro is voided or deleted.
template <class TForm, class R, class TDB>
class TFormqoKBMGiroListOf : public TFormqoMaster {
public:
    TDB* Table;

    void FormShow() override
    {
        AllowVoid = true;
        TFormqoMaster::FormShow();
    }
    void GetSQL(QStringList& SQL) override
    {
        Table->BuildListSql(false, true, -1, QString(), -1, DesignSQL);
        TFormqoMaster::GetSQL(SQL);
    }

protected:
    TFormqoKBMGiroListOf(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name,
                         TDB* Table_, int R::*IdMember, const QString& DrawnOnField, const QString& DrawnOnCaption,
                         const QString& PartyField, const QString& PartyCaption)
        : TFormqoMaster(Owner, Global, User, MenuId, Name), Table(Table_)
    {
        Table->setParent(this);
        setWindowTitle(QStringLiteral("Master ") + Table->Side.Label);
        ListOf<TForm>(Table, IdMember, Table->Side.Label + QStringLiteral(" No."), [this, IdMember](R& Record, int& Mode) {
            if (Mode == 2 && (Record.Void || Table->CheckInUse(Record.*IdMember, Record.*Table->KodeMember(), ViewReason)))
                Mode = 3;
            return true;
        });
        const QString money = QStringLiteral("#,##0");
        DataSource->SetColumns({{QStringLiteral("Void"), QStringLiteral("Void"), 2, 50},
                                {QStringLiteral("Status"), QStringLiteral("StatusGiro"), 1, 60},
                                {QStringLiteral("Kode"), Table->Side.KodeField, 1, 80},
                                {QStringLiteral("Nama"), Table->Side.NamaField, 1, 120},
                                {DrawnOnCaption, DrawnOnField, 1, 80},
                                {PartyCaption, PartyField, 1, 120},
                                {QStringLiteral("Nominal"), QStringLiteral("Nominal"), 7, 80, money},
                                {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 7, 80, money},
                                {QStringLiteral("Kurang Ganti"), QStringLiteral("KurangGanti"), 7, 80, money},
                                {QStringLiteral("Jatuh Tempo"), QStringLiteral("TglJT"), 9, 80, QStringLiteral("dd MMM yyyy")},
                                {QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 150},
                                {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 160}});
        DefaultFilterFieldIdx1 = 2;
        DefaultFilterFieldIdx2 = 5;
        // A void giro is no longer there to spend: the void takes the giro's lock row, as a
        // save spending it does.
        EffectLocks = [this](int Id, QStringList& Names) {
            Names << TDBMRef::LockNameOf(Table->Side.MK, QStringLiteral("G"), Id);
            return true;
        };
    }

    // The in-use messages name the giro by its number.
    bool CheckDelete(const TqoRef& Row, QString& Message) override { return Table->CheckInUse(Row.Id, Row.Kode, Message); }
    bool CheckVoid(const TqoRef& Row, QString& Message) override { return Table->CheckInUse(Row.Id, Row.Kode, Message); }
    bool VoidRow(int Id) override { return Table->SetVoid(Id, ActiveUser.IdMUser); }
};

class TFormqoKBMGiroMInput;
class TFormqoKBMGiroKInput;

// "Master Giro Masuk".
class TFormqoKBMGiroM : public TFormqoKBMGiroListOf<TFormqoKBMGiroMInput, TMGiroM, TDBMGiroM> {
    Q_OBJECT
public:
    TFormqoKBMGiroM(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());
};

// "Master Giro Keluar".
class TFormqoKBMGiroK : public TFormqoKBMGiroListOf<TFormqoKBMGiroKInput, TMGiroK, TDBMGiroK> {
    Q_OBJECT
public:
    TFormqoKBMGiroK(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());
};
