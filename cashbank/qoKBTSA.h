#pragma once
#include <QDateTime>
#include <QString>

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTable.h"

// The opening balance of a cash or bank account: one row per account, made with it, never
// deleted, read only through a live account. Once a period is posted the balance has gone
// into the books and may no longer change.
template <class R>
class TDBKBTSAOf : public TqoTableOf<R> {
public:
    // How a twin names its columns: the account's key and the opening date; and its refusal
    // of a posted balance, "%1" standing for the account as Named holds it.
    struct TShape {
        QString AccountField;  // "IdMKas"
        int R::*Account;
        QString DateField;  // "TglTSAKas"
        QDateTime R::*Date;
        QString PostedText;
        QString R::*Named;
    };

    TDBKBTSAOf(QObject* Owner, TqoGlobal* Global_, TqoTableInfo Info, TShape Shape,
               int R::*IdMember)
        : TqoTableOf<R>(Owner, Global_, std::move(Info), IdMember), Shape_(std::move(Shape))
    {
    }

    // True once a period has been posted or while the first one is being posted (the run
    // books every opening balance); also when that cannot be read.
    // Why: the run's words while it posts the first period, else the posted period's; empty
    // when neither could be read.
    bool CheckPosted(QString* Why = nullptr)
    {
        QString message;
        const bool posted = !this->Global->DBPosting->StillOpen(QDate(), QString(), message);
        if (posted && Why) {
            const QDate lock = message.isEmpty() ? this->Global->FirstOpenDate() : QDate();
            *Why = lock.isValid() ? TDBPosting::PostedText(lock) : message;
        }
        return posted;
    }

    // The opening row of a new account, inside the account's saving transaction: amount 0,
    // dated the first day of this month, with the account's stamps.
    template <class A>
    bool InsertFor(int IdAccount, const A& Account)
    {
        R opening;
        opening.*Shape_.Account = IdAccount;
        CopyStamps(Account, opening);
        return this->InsertRow(opening);
    }

protected:
    // The row of a live account; false when there is none.
    bool getByAccount(int Id, R& Record)
    {
        return this->getWhere(Shape_.AccountField + QStringLiteral(" = ") + SqlInt(Id), Record);
    }
    // The account and the date are set when the row is made: an edit writes neither (the
    // posting run moves the date). The stamps close the list.
    QList<TqoColumn<R>> openingColumns() const
    {
        using T = TqoTableOf<R>;
        return QList<TqoColumn<R>>{T::Kept(T::Col(Shape_.AccountField, Shape_.Account)),
                                   T::Kept(T::Col(Shape_.DateField, Shape_.Date)),
                                   T::Col(QStringLiteral("Jml"), &R::Jml),
                                   T::Col(QStringLiteral("Keterangan"), &R::Keterangan)} +
               T::Stamps();
    }
    // An edit of a posted balance, or of one a running first period books, is refused.
    bool WriteRow(R& Record, int Mode, QString& Message) override
    {
        if (Mode != 1 && !this->Global->DBPosting->StillOpen(QDate(), Shape_.PostedText.arg(Record.*Shape_.Named), Message))
            return false;
        return TqoTableOf<R>::WriteRow(Record, Mode, Message);
    }

private:
    TShape Shape_;
};
