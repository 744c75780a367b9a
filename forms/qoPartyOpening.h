#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTable.h"

// The opening balances of a business partner's side (customers, suppliers): one row per old
// note (IsDP 0, an open item "S" the side's payments settle) or per old advance (IsDP 1, a
// means "S" that payments and cash or giro documents use up). The side names its tables and
// what the rows' remaining amounts subtract; the rest is the same for both.
struct TqoOpeningSide {
    QString Table;       // "qoARTSACust"
    QString Alias;       // "TSACust"
    QString Party;       // "qoARMCust"
    QString PartyAlias;  // "MCust"
    QString PartyKey;    // "MCust": IdMCust, KdMCust, NmMCust
    QString Credit;      // "Piut": the note columns JmlPiut and SaldoPiut
    QString Payment;     // "qoARTBPiut": the payment whose item lines "<Payment>DI" settle notes
    QString Noun;        // "customer", in "Saldo awal customer X sudah diposting."
    // The advance's remaining amount over the row's Jml, as DPJoins name their sums.
    QString DPSaldo;
    // The grouped joins of what uses an advance, on "<Alias>.Id<Alias>".
    QString DPJoins;
    // What the side shows beside the common columns (the customer's salesman).
    QString ExtraColumns{};
    QString ExtraJoins{};
};

// The statement of the earliest live document's date (one row, "Tgl"). Only the posting run,
// above every module, knows every document: its module installs it. Unset, no document
// counts.
using TqoFirstDocumentSql = std::function<QString(TqoGlobal&)>;
void SetFirstDocumentSql(TqoFirstDocumentSql Sql);
// The opening: the first day of the month the first period's run dates the opening rows to,
// as the posting window offers that period while none is posted (a prepared first period's
// month, else the current one), or of the month of an earlier document, which the run takes
// in. An old note or advance is dated on it or before, so that it stands in every month's
// lists as in its position. Invalid when it could not be read (the error has been shown).
QDate OpeningDay(TqoGlobal& Global);

// One row per live partner (ActiveOnly: active ones) with its default currency and the sums
// of its live notes (Jml<Credit>) and advances (JmlDP).
QString OpeningSummarySql(const TqoOpeningSide& Side, bool ActiveOnly);
// The live rows of live partners with Jml<Credit>, Saldo<Credit>, JmlDP, SaldoDP (each 0 on
// the other kind of row), the partner's code, name and Aktif and the row currency's code and
// name.
QString OpeningDetailSql(const TqoOpeningSide& Side, bool ActiveOnly);
// An in-use rule of an opening row: the number of the first document of Header whose Lines
// name it as kind "S" in Jenis<Ref>/Id<Ref> ("MRef" as a means, "TRef" as an item), Extra
// ANDed; CountVoid: void documents count too.
TqoInUse OpeningUse(const QString& Lines, const QString& Header, const QString& Ref, const QString& Extra,
                    const QString& Message, bool CountVoid);

// The table class of a side's opening rows; the side's class gives the side, its columns and
// its in-use rules.
template <class R>
class TqoOpeningTableOf : public TqoTableOf<R> {
public:
    template <class... A>
    TqoOpeningTableOf(const TqoOpeningSide& Side, A&&... Args) : TqoTableOf<R>(std::forward<A>(Args)...), Side(Side)
    {
    }

    const TqoOpeningSide Side;

    QString SelectSql() const override { return OpeningDetailSql(Side, false); }
    // A number held by a live row of a live partner (true also when it cannot be checked).
    bool BuktiExists(const QString& Bukti)
    {
        if (!this->OpenSQL(QStringLiteral("SELECT 1 FROM (") + OpeningDetailSql(Side, false) + QStringLiteral(") ") +
                           Side.Alias + QStringLiteral(" WHERE Bukti") + Side.Alias + QStringLiteral(" = ") +
                           SqlStr(Bukti) + QStringLiteral(" LIMIT 1")))
            return true;
        const bool found = !this->Eof();
        this->Close();
        return found;
    }
    // The partner's terms in days (CaraBayarTempo), which an old note's due date follows as a
    // document's does; 0 when it cannot be read.
    int TermDays(int PartyId)
    {
        if (!this->OpenSQL(QStringLiteral("SELECT CaraBayarTempo FROM %1 WHERE Id%2 = %3")
                               .arg(Side.Party, Side.PartyKey, SqlInt(PartyId))))
            return 0;
        const int days = this->Eof() ? 0 : this->FieldByName(QStringLiteral("CaraBayarTempo")).AsInteger();
        this->Close();
        return days;
    }
    // True (refuse) when the first period is posted or a later document uses the row;
    // CountVoid: void documents count too (edit and delete).
    using TqoTable::CheckInUse;
    bool CheckInUse(int Id, const QString& Bukti, bool CountVoid, QString& Message)
    {
        // A posting state that cannot be read counts as posted.
        if (!StillOpen(Bukti, Message))
            return true;
        countVoid_ = CountVoid;
        const bool used = this->TqoTable::CheckInUse(Id, Bukti, Message);
        countVoid_ = true;
        return used;
    }

    // Whether rows may still be written: no period posted, none running on the first one.
    // Inside a save, the first period's run waits for it.
    bool StillOpen(const QString& Bukti, QString& Message)
    {
        const QString posted = QStringLiteral("Saldo awal %1 %2 sudah diposting.").arg(Side.Noun, Bukti);
        if (this->Global->DBPosting->StillOpen(QDate(), posted, Message))
            return true;
        if (Message.isEmpty())
            Message = posted;
        return false;
    }

protected:
    QList<TqoInUse> InUse() const override { return OpeningUses(countVoid_); }
    // A new row or an edit, refused once the first period is posted or being posted (the
    // window may have been opened before).
    bool WriteRow(R& Record, int Mode, QString& Message) override
    {
        return StillOpen(Record.*this->KodeMember(), Message) && TqoTableOf<R>::WriteRow(Record, Mode, Message);
    }
    virtual QList<TqoInUse> OpeningUses(bool CountVoid) const = 0;

private:
    bool countVoid_ = true;
};
