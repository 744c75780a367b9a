#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoTable.h"

class TqoGlobal;

// The in-use rules of a cash account (Jenis 'K') or a bank account (Jenis 'B'), in the order
// they are asked: the opening balance once posted, then every live document (void or not)
// that spends or receives through the account. "%1" of the messages is the cash account's
// name or the bank account's number.
QList<TqoInUse> AccountInUse(char Jenis);

// The balance of every live cash ('K') or bank ('B') account (IdMKas / IdMRek, Jml) as of the
// day AsOf (whatever the time of day of its documents), from the opening balance and every
// live, non-void document that moved money into or out of it (a giro's bounce taking back its
// clearing); Id -1 for every account, else that account only (pushed into each source).
// Read from the closing figures kept at Kept's month end and the documents after it, bounded
// by literal dates the server reads as index ranges; Kept none (or ending after AsOf): from
// every document.
QString AccountPosisiSql(char Jenis, int Id, const QDate& AsOf, const TClosing& Kept = {});
// The closing figures of both kinds' accounts (qoKBSaldoAkhir: Periode, Jenis, IdMRef, Jml),
// as the posting run keeps them under AccountClosingName().
QString AccountClosingName();
QString AccountClosingTable();
// The month a reader of the accounts as of AsOf starts from: the last kept month ending on
// AsOf or before; none when no month is kept or it could not be read (its error shown).
TClosing AccountLastClosing(TqoDBMySQL* Connection, const QDate& AsOf);
// Writes the figures of the posted month Periode ending on End: the balance of every account
// of either kind with documents, from an earlier kept month plus the documents up to End.
// False when a statement failed.
bool AccountWriteClosing(TqoQuery& Query, int Periode, const QDate& End);
// The ledger card from From to To, both days included: an opening row per live account (the
// balance of the day before) and a row per movement, signed (into the account positive) and
// described; not ordered.
QString AccountKartuSql(char Jenis, int Id, const QDate& From, const QDate& To, const TClosing& Kept = {});

// The cash flow of cash accounts (Kind "K"), bank accounts ("B") or both (empty) from From to
// To: an opening row per live account (its balance of the day before), then every movement,
// JenisMRef and IdMRef naming the account, Jml signed in the default currency. Id -1 for every
// account, else that account of the given kind. False (and no text) for another kind.
// Kept: the month the openings start from (see AccountPosisiSql).
bool CashFlowSql(const QString& Kind, int Id, const QDate& From, const QDate& To, QString& SQL, const TClosing& Kept = {});

// What a cash/bank document's line (TTransferD of TTransfer) names, and its description: In or
// Out (by the document's MK) followed by the name or number of the line's means and the line's
// note; OtherIn/OtherOut followed by the note for a kind without a table. Lines of a receipt
// are means of the supplier side, lines of a payment of the customer side.
QString TransferLineJoins();
QString TransferLineText(const QString& In, const QString& Out, const QString& OtherIn, const QString& OtherOut);

// What cash and bank accounts share: reads through the list of live accounts, the picker of
// the active ones, the in-use rules of their means kind, and the save that makes a new
// account's opening balance (TOpening) in the same transaction.
template <class R, class TOpening>
class TDBKBAccountOf : public TqoTableOf<R> {
public:
    // How a twin differs: its means kind, its list query (OnlyActive: of the active
    // accounts) and the picker's columns between name and note.
    struct TShape {
        char Jenis;
        void (*BuildListSql)(bool OnlyActive, QString& SQL);
        QList<TqoLookupColumn> BrowseColumns;
    };

    TDBKBAccountOf(QObject* Owner, TqoGlobal* Global_, TqoTableInfo Info, TShape Shape,
                   int R::*IdMember, QString R::*KodeMember, QString R::*NamaMember)
        : TqoTableOf<R>(Owner, Global_, std::move(Info), IdMember, KodeMember, NamaMember),
          Shape_(std::move(Shape)),
          Openings_(new TOpening(this, Global_))
    {
    }

    QString SelectSql() const override { return listSql(false); }

    void BuildPosisiSql(int Id, const QDate& AsOf, QString& SQL) const
    {
        SQL = AccountPosisiSql(Shape_.Jenis, Id, AsOf, AccountLastClosing(this->Connection, AsOf));
    }
    void BuildKartuSql(int Id, const QDate& From, const QDate& To, QString& SQL) const
    {
        SQL = AccountKartuSql(Shape_.Jenis, Id, From, To, AccountLastClosing(this->Connection, From.addDays(-1)));
    }

    // The picker of active accounts, made and set up on first use.
    TFormqoBrowse* Browse() { return Browse_.Get(*this, listSql(true), Shape_.BrowseColumns); }

protected:
    QList<TqoInUse> InUse() const override { return AccountInUse(Shape_.Jenis); }
    bool WriteRow(R& Record, int Mode, QString& Message) override
    {
        return TqoTableOf<R>::WriteRow(Record, Mode, Message) &&
               (Mode != 1 || Openings_->InsertFor(Record.*this->IdMember(), Record));
    }

private:
    QString listSql(bool OnlyActive) const
    {
        QString s;
        Shape_.BuildListSql(OnlyActive, s);
        return s;
    }

    TShape Shape_;
    TOpening* Openings_;
    TqoMasterLookup Browse_;
};
