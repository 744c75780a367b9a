#pragma once
#include "forms/qoMasterForm.h"
#include "foundation/qoGlobal.h"

// The opening balances of the cash or bank accounts and the opening states of the giros:
// every account or giro has its row from its creation, so the list offers no New and no
// Delete; Edit only until the first posting, and an edit asked for in a posted period (by
// whatever key) or of a row Frozen otherwise opens the row for viewing.
template <class TForm, class R, class TDB>
class TFormqoKBTSAListOf : public TFormqoMaster {
public:
    TDB* Table;

    void FormShow() override
    {
        AllowNew = false;
        AllowDelete = false;
        // A posting state that cannot be read counts as posted.
        AllowEdit = Global->NextPostingPeriode() == 1;
        TFormqoMaster::FormShow();
    }
    void GetSQL(QStringList& SQL) override
    {
        DesignSQL = ListSql();
        TFormqoMaster::GetSQL(SQL);
    }

protected:
    TFormqoKBTSAListOf(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name,
                       int R::*IdMember)
        : TFormqoMaster(Owner, Global, User, MenuId, Name), Table(new TDB(this, Global))
    {
        ListOf<TForm>(Table, IdMember, QString(), [this](R& Record, int& Mode) {
            // Shown (Edit is hidden once posted) or asked to edit: a posted opening says why.
            QString why;
            if ((Mode == 2 || Mode == 3) && Table->CheckPosted(&why))
                OpenForViewing(Mode, why);
            else if (Mode == 2 && Frozen(Record, ViewReason))
                Mode = 3;
            return true;
        });
        DefaultFilterFieldIdx1 = 1;
        DefaultFilterFieldIdx2 = 0;
        DefaultOrderFieldIdx = 0;
    }
    // The list's statement.
    virtual QString ListSql() const
    {
        QString sql;
        Table->BuildListSql(false, sql);
        return sql;
    }
    // Whether the row may no longer change for a reason of its own (fresh from the table),
    // with Reason.
    virtual bool Frozen(const R& Record, QString& Reason)
    {
        Q_UNUSED(Record);
        Q_UNUSED(Reason);
        return false;
    }
};

class TFormqoKBTSAKasInput;
class TFormqoKBTSARekInput;
struct TTSAKas;
struct TTSARek;
class TDBTSAKas;
class TDBTSARek;

// "Saldo Awal Kas".
class TFormqoKBTSAKas : public TFormqoKBTSAListOf<TFormqoKBTSAKasInput, TTSAKas, TDBTSAKas> {
    Q_OBJECT
public:
    TFormqoKBTSAKas(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());
};

// "Saldo Awal Rekening Bank": the accounts whose bank is live.
class TFormqoKBTSARek : public TFormqoKBTSAListOf<TFormqoKBTSARekInput, TTSARek, TDBTSARek> {
    Q_OBJECT
public:
    TFormqoKBTSARek(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, const QString& Name = QString());
};
