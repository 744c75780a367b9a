#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "foundation/qoCurrency.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGLPosting.h"
#include "forms/qoBrowseForm.h"
#include "foundation/query/qoTable.h"
#include "foundation/query/qoSQLFormat.h"

class TqoGlobal;
class TqoMemDataSet;
class TFormqoBrowse;

// One kind of document whose rows count toward a means (a giro, a down payment): the lines
// (empty when the header itself names the means) and header tables, the column naming the
// means, what else selects the rows, the amount (empty: only whether a row exists), and the
// code of a caller editing such a document. Aliases are the table names without their module
// prefix.
struct TqoUseTerm {
    QString Lines;
    QString Header;
    QString Key;
    QString Where;
    QString Value;
    QString Caller;
};
// Incoming giros (received from customers, drawn on their bank) and outgoing giros (issued to
// suppliers from one of the company's bank accounts) are twins: one shape below, and this
// table of everything in which the two registers differ. The clearing, bounce and replacement
// documents serve both registers and tell them apart by MK only, so every statement that
// joins a giro to them names the register's MK.
struct TqoGiroSide {
    int MK = 0;                 // 1 incoming, 0 outgoing: the documents that name this register
    QString Label{};          // "Giro Masuk": the messages' "Giro Masuk No. ..."
    QString Table{};          // "qoKBMGiroM"
    QString Alias{};          // "MGiroM"
    QString IdField{};        // "IdMGiroM"
    QString KodeField{};      // "KdMGiroM"
    QString NamaField{};      // "NmMGiroM"
    QString DrawnOnField{};   // "IdMBank": the bank (incoming) or own bank account (outgoing)
    QString PartyField{};     // "IdMCust"
    QString SATable{};        // "qoKBTSAGiroM": the opening state
    QString SAAlias{};        // "TSAGiroM"
    QString SAIdField{};      // "IdTSAGiroM"
    QString SADateField{};    // "TglTSAGiroM"
    // The payments of receivables (incoming) or payables (outgoing) that spend the giro.
    QString PayLines{};       // "qoARTBPiutDB"
    QString PayHeader{};      // "qoARTBPiut"
    QString PayId{};          // "IdTBPiut"
    QString PayBukti{};       // "BuktiTBPiut"
    QString PayTail{};        // " sudah pernah digunakan pada transaksi detail pembayaran ..."
    QString PayCaller{};      // "RBP": the code of a caller editing such a payment
    // The bank (own account) and party: their joins after the giro, their code and name
    // columns, the name columns the pickers show under their captions, and the two values
    // the giro's description is made of.
    QString Joins{};
    QString Names{};
    QString DrawnOnNama{}, DrawnOnCaption{};  // "NmMBank", "Bank"
    QString PartyNama{}, PartyCaption{};      // "NmMCust", "Customer"
    QString KetParty{}, KetDrawnOn{};         // "MCust.NmMCust", "MBank.KdMBank"
    // The opening-state list: the columns and joins beyond the bank and party, and the rows
    // it keeps (a giro whose bank or party is missing or deleted drops out).
    QString SANames{};
    QString SAJoins{};
    QString SAWhere{};

    static const TqoGiroSide& Masuk();
    static const TqoGiroSide& Keluar();

    // The ordered in-use rules of a giro of this register ("%1" the giro's id; messages with
    // "%1" the giro number and "%2" the document found): with Opening the opening-state rule
    // first, asked once the opening is booked or being booked; with CountVoid a void document
    // counts as use, else only live ones.
    QList<TqoInUse> InUse(bool Opening, bool CountVoid) const;
    // The opening-state list statement (see TDBTSAGiroOf::BuildListSql).
    QString OpeningListSql(bool ExcludeVoid) const;

    // The status of the giros: every column of the giro, then JmlPakai, JmlGanti, Saldo,
    // KurangGanti, IsCair, IsTolak, StatusGiro, the bank and party code and name,
    // KeteranganMGiro and the ledger account. Only live, non-void documents count, dated up
    // to AsOf (null: any date), without the caller's document (CallerCode as the documents
    // know it, "RBP", "KTR", ...; CallerId its id). Giros: empty for every giro, else the
    // condition on the giro id that restricts the query and each of its terms ("= 5").
    // Without WithStatus only the live giros' own columns.
    // Kept: a posted month ending by AsOf (see StatusClosing) whose kept states stand for the
    // documents up to its end, so only the later ones are read; none: every document.
    QString StatusSql(bool ExcludeVoid, bool WithStatus, const QDateTime& AsOf, const QString& Giros,
                      const QString& CallerCode, int CallerId, const TClosing& Kept = {}) const;
    // The kept month the status as of AsOf (null: any date) starts from: the last one ending
    // by then, but one ending before the caller's document when that is dated inside it, so
    // the caller's own rows stay among the documents read and can be left out.
    TClosing StatusClosing(TqoDBMySQL* Connection, const QDateTime& AsOf, const QString& CallerCode, int CallerId) const;
    // The join of Kept's states (alias GiroTutup) on <Alias>.<IdField>; empty for none.
    QString KeptJoin(const TClosing& Kept) const;
    // The joins the two amounts are computed from (the opening state and one grouped term per
    // kind of document, on <Alias>.<IdField>), with the same arguments, and the two amounts:
    // whatever else reads a giro's use (its position and card) takes them from here. Without
    // WithState only what JmlPakai needs (no clearing, bounce or replacement).
    QString UseJoins(const QDateTime& AsOf, const QString& Giros, const QString& CallerCode, int CallerId,
                     bool WithState = true, const TClosing& Kept = {}) const;
    // With Kept the amounts and states add those of KeptJoin.
    QString JmlPakaiSql(bool Kept = false) const;
    // The terms of JmlPakai beyond the opening state, and JmlPakai of the one giro of the
    // row as correlated sums (over the opening-state join of UseJoins alone).
    QList<TqoUseTerm> PakaiTerms() const;
    QString JmlPakaiSumSql(const QString& CallerCode, int CallerId) const;
    QString JmlGantiSql(bool Kept = false) const;
    // Cleared by a clearing or the opening state; bounced likewise (over UseJoins).
    QString ClearedSql(bool Kept = false) const;
    QString BouncedSql(bool Kept = false) const;
    // The bank account (IdMRek) the giro of row Giro (this register's alias of it) was cleared
    // into (incoming) or out of (outgoing), which its bounce reverses: an incoming giro's live
    // clearing, else its opening state marked cleared (NULL when neither); an outgoing giro is
    // cleared out of its own account only.
    QString ClearedIntoSql(const QString& Giro) const;
    // The position of the giros as of the day AsOf: per giro key the amounts used (JmlPakai),
    // cleared (JmlCair), bounced (JmlTolak) and replaced (JmlGanti), IsCair and IsTolak, from
    // the opening state and the live, non-void documents; every amount in the default
    // currency. Giros as in StatusSql ("= 5" one giro, empty all live giros).
    // Read from the states kept at the end of the posted month Kept and the documents after
    // it; Kept none (or ending after AsOf): from every document.
    QString PosisiSql(const QString& Giros, const QDate& AsOf, const TClosing& Kept = {}) const;
    // The card from From to To, both days included: an opening line per live giro (its
    // position of the day before, from Kept as the position reads it) and a line per
    // movement with the four amounts, the document and a description; not ordered.
    QString KartuSql(const QString& Giros, const QDate& From, const QDate& To, const TClosing& Kept = {}) const;
    // The giros' states at a posted month's end, both registers in one table (by MK): per
    // giro with documents up to the month's last day, what the documents used (JmlPakai)
    // and replaced (JmlGanti) and how many clearings and bounces name it, and the two amounts
    // as the status counts them (JmlPakaiStatus: a cash/bank document's total without its
    // rate; JmlGantiStatus: the replacements' TotalGanti); the opening state is read from its
    // own table every time. The posting run writes them for the month
    // Periode ending on End, from the month before's, and takes them out with the period.
    // A month keeps only the giros still open at its end and those its documents moved: a
    // giro's state at a month's end is its latest row up to that month, which every reader of
    // Kept takes, so what a month writes follows the open giros, not the history.
    static QString ClosingName() { return QStringLiteral("Status Giro"); }
    static QString ClosingTable() { return QStringLiteral("qoKBGiroTutup"); }
    bool WriteClosing(TqoQuery& Query, int Periode, const QDate& End) const;
    // The kept month a position as of AsOf starts from (none: Periode 0, also when it cannot
    // be read, its error shown: the position then reads every document).
    static TClosing LastClosing(TqoDBMySQL* Connection, const QDate& AsOf);
    // The picker of the giros: FromText over the status of the live, non-void giros (made
    // again before each load, from the kept month of that moment) and the columns; with a
    // target the picked id and number go to its "IdMGiro" and "KdMGiro".
    void SetupBrowse(TFormqoBrowse& Browse, TqoDBMySQL* Connection, const QString& CallerCode, int CallerId) const;
};

// The term's live, non-void rows grouped by the means, joined on On: dated up to AsOf (null:
// any date) and after the day After (null: from the first), without the caller's document,
// and (Restrict, e.g. "= 5") for one means only.
QString UseTermJoin(const TqoUseTerm& Term, const QString& On, const QDateTime& AsOf, const QString& Restrict,
                    const QString& CallerCode, int CallerId, const QDate& After = {});
// The same rows (any date) summed for the one means On names, as a correlated sum: 0 when none.
// One means' balance reads its few rows along the means' index, with no grouping of its own.
QString UseTermSum(const TqoUseTerm& Term, const QString& On, const QString& CallerCode, int CallerId);

// What uses up a partner's advance of kind Jenis (an opening advance "S", a down payment
// "D"), grouped by the advance and joined on On: the means lines PayLines of the side's
// payments PayHeader (code PayCaller), and the lines of cash and bank documents of direction
// TransferMK and of giro replacements of direction GantiMK, these two divided by their line's
// rate (nothing for a rate of 0). AdvanceSaldoSql: Amount less the three, in the advance's
// currency.
QString AdvanceUseJoins(const QString& PayLines, const QString& PayHeader, const QString& PayCaller, int TransferMK,
                        int GantiMK, const QString& Jenis, const QString& On);
QString AdvanceSaldoSql(const QString& Amount, const QString& PayLines);

// One incoming giro. The values after Keterangan are filled only by the giro status query.
struct TMGiroM {
    int IdMGiroM = 0;
    QString KdMGiroM;
    QString NmMGiroM;
    int IdMBank = 0;
    int IdMCust = 0;
    int IdMPrk = 0;
    Currency Nominal;
    QDateTime TglJT = FirstOfMonth();
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;
    QString KeteranganMGiro;
    Currency JmlPakai;
    Currency JmlGanti;
    Currency Saldo;
    Currency KurangGanti;
    bool IsCair = false;
    bool IsTolak = false;
    QString StatusGiro;

    void Clear() { *this = TMGiroM(); }
};

// One outgoing giro: drawn on the own bank account IdMRek, issued to the supplier IdMSup.
struct TMGiroK {
    int IdMGiroK = 0;
    QString KdMGiroK;
    QString NmMGiroK;
    int IdMRek = 0;
    int IdMSup = 0;
    int IdMPrk = 0;
    Currency Nominal;
    QDateTime TglJT = FirstOfMonth();
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    bool Void = false;
    bool Hapus = false;
    QString Keterangan;
    QString KeteranganMGiro;
    Currency JmlPakai;
    Currency JmlGanti;
    Currency Saldo;
    Currency KurangGanti;
    bool IsCair = false;
    bool IsTolak = false;
    QString StatusGiro;

    void Clear() { *this = TMGiroK(); }
};

// The opening state of an incoming giro, with the joined names of its list.
struct TTSAGiroM {
    int IdTSAGiroM = 0;
    int IdMGiroM = 0;
    QDateTime TglTSAGiroM = FirstOfMonth();
    bool IsCair = false;
    bool IsTolak = false;
    int IdMRekCair = 0;
    Currency JmlPakai;
    Currency JmlGanti;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    QString Keterangan;
    QString KdMGiroM;
    QString NmMGiroM;
    Currency Nominal;
    QString KdMBank;
    QString NmMBank;
    QString KdMCust;
    QString NmMCust;
    QString KdMRekCair;
    QString NmMRekCair;

    void Clear() { *this = TTSAGiroM(); }
};

// The opening state of an outgoing giro: cleared out of its own account, so no account here.
struct TTSAGiroK {
    int IdTSAGiroK = 0;
    int IdMGiroK = 0;
    QDateTime TglTSAGiroK = FirstOfMonth();
    bool IsCair = false;
    bool IsTolak = false;
    Currency JmlPakai;
    Currency JmlGanti;
    int IdMUserCreate = 0;
    QDateTime TglCreate;
    int IdMUserUpdate = 0;
    QDateTime TglUpdate;
    QString Keterangan;
    QString KdMGiroK;
    QString NmMGiroK;
    Currency Nominal;
    QString KdMRek;
    QString NmMRek;
    QString KdMSup;
    QString NmMSup;

    void Clear() { *this = TTSAGiroK(); }
};

// The record members an opening-state table reads and writes, by register.
template <class SA>
struct TqoSAGiroMembers {
    int SA::*Id;
    int SA::*IdMGiro;
    QDateTime SA::*Tgl;
    QString SA::*KdMGiro;
    QString SA::*NmMGiro;
    QString SA::*KdDrawnOn;
    QString SA::*NmDrawnOn;
    QString SA::*KdParty;
    QString SA::*NmParty;
    int SA::*IdMRekCair = nullptr;  // incoming only
    QString SA::*KdMRekCair = nullptr;
    QString SA::*NmMRekCair = nullptr;
};

// The opening-state rows of one register: one per giro, written with it, never deleted
// (it lives and dies with its giro).
template <class SA>
class TDBTSAGiroOf : public TqoTableOf<SA> {
public:
    using Record = SA;

    TDBTSAGiroOf(QObject* Owner, TqoGlobal* Global, const TqoGiroSide& Side_,
                 TqoSAGiroMembers<SA> M_)
        : TqoTableOf<SA>(Owner, Global,
                         {.Table = Side_.SATable, .Alias = Side_.SAAlias, .IdField = Side_.SAIdField,
                          .Noun = QStringLiteral("saldo awal giro"), .SoftDelete = false,
                          .HasAktif = false},
                         M_.Id),
          Side(Side_), M(M_)
    {
    }

    const TqoGiroSide& Side;

    // The opening state of the giro (of a live giro whose bank and party are live).
    bool GetByIdMGiro(int IdMGiro, SA& Record)
    {
        return this->getWhere(Side.IdField + QStringLiteral(" = ") + SqlInt(IdMGiro), Record);
    }
    // The opening states with the giro's number, name and nominal, its status ("Tolak",
    // "Cair" or ''), SaldoGiro and KurangGanti of the opening state alone, and the names of
    // bank or own account, party and (incoming) the account cleared into. ExcludeVoid leaves
    // void giros out.
    void BuildListSql(bool ExcludeVoid, QString& SQL) const { SQL = Side.OpeningListSql(ExcludeVoid); }
    QString SelectSql() const override { return Side.OpeningListSql(false); }

    // Whether documents already use the giro, so that its opening state may not change
    // (checks 2 to 8 of the giro); CountVoid: a void document counts as well.
    bool CheckInUse(int IdMGiro, const QString& NoGiro, bool CountVoid, QString& Message)
    {
        CountVoid_ = CountVoid;
        const bool used = TqoTable::CheckInUse(IdMGiro, NoGiro, Message);
        CountVoid_ = true;
        return used;
    }
    // True once a period has been posted; also when that cannot be read. Why: the posted
    // period's words, when read.
    bool CheckPosted(QString* Why = nullptr)
    {
        const bool posted = this->Global->NextPostingPeriode() != 1;
        if (posted && Why) {
            const QDate lock = this->Global->FirstOpenDate();
            if (lock.isValid()) *Why = TDBPosting::PostedText(lock);
        }
        return posted;
    }
    // Whether the opening state may no longer change: a period posted, or the giro used by
    // a document (void ones too); Message says why.
    bool Frozen(const SA& Record, QString& Message)
    {
        if (!this->Global->DBPosting->StillOpen(QDate(), QStringLiteral("Saldo awal Giro No. %1 sudah diposting.").arg(Record.*M.KdMGiro),
                                     Message))
            return true;
        return CheckInUse(Record.*M.IdMGiro, Record.*M.KdMGiro, true, Message);
    }
    const TqoSAGiroMembers<SA>& Members() const { return M; }

protected:
    QList<TqoColumn<SA>> Columns() const override
    {
        using T = TqoTableOf<SA>;
        QList<TqoColumn<SA>> c{T::Kept(T::Col(Side.IdField, M.IdMGiro)),
                               T::Col(Side.SADateField, M.Tgl),
                               T::Col(QStringLiteral("IsCair"), &SA::IsCair),
                               T::Col(QStringLiteral("IsTolak"), &SA::IsTolak)};
        if (M.IdMRekCair)
            c << T::Col(QStringLiteral("IdMRekCair"), M.IdMRekCair);
        c << T::Col(QStringLiteral("JmlPakai"), &SA::JmlPakai)
          << T::Col(QStringLiteral("JmlGanti"), &SA::JmlGanti) << T::Stamps()
          << T::Col(QStringLiteral("Keterangan"), &SA::Keterangan)
          << T::Shown(T::Col(Side.KodeField, M.KdMGiro)) << T::Shown(T::Col(Side.NamaField, M.NmMGiro))
          << T::Shown(T::Col(QStringLiteral("Nominal"), &SA::Nominal));
        // The joined names, in the order of the list statement's own names.
        QList<QString SA::*> shown{M.KdDrawnOn, M.NmDrawnOn, M.KdParty, M.NmParty};
        if (M.KdMRekCair)
            shown << M.KdMRekCair << M.NmMRekCair;
        for (int i = 0; i < shown.size(); ++i)
            c << T::Shown(T::Col(shownName(i), shown[i]));
        return c;
    }
    QList<TqoInUse> InUse() const override { return Side.InUse(false, CountVoid_); }
    // An edit is refused once the state is frozen: the window may have been opened before a
    // posting or before a document took the giro.
    bool WriteRow(SA& Record, int Mode, QString& Message) override
    {
        if (Mode != 1 && Frozen(Record, Message))
            return false;
        return TqoTableOf<SA>::WriteRow(Record, Mode, Message);
    }

private:
    TqoSAGiroMembers<SA> M;
    bool CountVoid_ = true;

    // The result names of the joined columns: KdMBank, NmMBank, KdMCust, NmMCust,
    // KdMRekCair, NmMRekCair (incoming), KdMRek, NmMRek, KdMSup, NmMSup (outgoing).
    QString shownName(int i) const
    {
        static const QStringList m{"KdMBank", "NmMBank", "KdMCust", "NmMCust", "KdMRekCair", "NmMRekCair"};
        static const QStringList k{"KdMRek", "NmMRek", "KdMSup", "NmMSup"};
        return (Side.MK == 1 ? m : k).at(i);
    }
};

// The record members a giro table reads and writes beyond the code and name, by register.
template <class R>
struct TqoGiroMembers {
    int R::*Id;
    QString R::*Kode;
    QString R::*Nama;
    int R::*DrawnOn;
    int R::*Party;
};

// The giros of one register. A new giro comes with its opening-state row (SAT, of this
// register) in the same transaction; an edit never writes Void back, SetVoid and SetHapus
// do; a Nominal of 0 or less is refused whatever window saves it.
template <class R, class SAT>
class TDBMGiroOf : public TqoTableOf<R> {
public:
    TDBMGiroOf(QObject* Owner, TqoGlobal* Global, const TqoGiroSide& Side_, TqoGiroMembers<R> M_,
               TqoMemDataSet* TargetDataSet_)
        : TqoTableOf<R>(Owner, Global,
                        {.Table = Side_.Table, .Alias = Side_.Alias, .IdField = Side_.IdField,
                         .KodeField = Side_.KodeField, .NamaField = Side_.NamaField,
                         .Noun = Side_.Label.toLower(), .KodeCaption = QStringLiteral("No. ") + Side_.Label,
                         .HasAktif = false, .HasVoid = true},
                        M_.Id, M_.Kode, M_.Nama),
          Side(Side_), TargetDataSet(TargetDataSet_), M(M_)
    {
    }

    const TqoGiroSide& Side;
    // The clearing and bounce windows' lines, into which the giro pickers append.
    TqoMemDataSet* const TargetDataSet;

    static QString NominalText() { return QStringLiteral("%1 harus lebih besar dari 0.").arg(QStringLiteral("Nominal")); }

    // The giros with their status (see TqoGiroSide::StatusSql): AsOf null for any date,
    // IdMGiro -1 for every giro, CallerCode empty and CallerId -1 for no document left out.
    void BuildListSql(bool ExcludeVoid, bool WithStatus, const QDateTime& AsOf, int IdMGiro,
                      const QString& CallerCode, int CallerId, QString& SQL) const
    {
        // Only the whole list starts from the kept states: one giro's few rows are read along
        // its index, which the kept month's look-up would only slow down.
        SQL = Side.StatusSql(ExcludeVoid, WithStatus, AsOf, only(IdMGiro), CallerCode, CallerId,
                             WithStatus && IdMGiro == -1 ? Side.StatusClosing(this->Connection, AsOf, CallerCode, CallerId)
                                                         : TClosing());
    }
    void BuildListSql(bool ExcludeVoid, bool WithStatus, int IdMGiro, const QString& CallerCode, int CallerId,
                      QString& SQL) const
    {
        BuildListSql(ExcludeVoid, WithStatus, QDateTime(), IdMGiro, CallerCode, CallerId, SQL);
    }
    QString SelectSql() const override
    {
        return Side.StatusSql(false, true, QDateTime(), QString(), QString(), -1,
                              Side.StatusClosing(this->Connection, QDateTime(), QString(), -1));
    }

    // The position as of AsOf and the card from DateFrom to DateTo (see TqoGiroSide); IdMGiro
    // -1 for every giro.
    // Both start from the states kept at the last posted month's end before their date.
    void BuildPosisiSql(int IdMGiro, const QDate& AsOf, QString& SQL) const
    {
        SQL = Side.PosisiSql(only(IdMGiro), AsOf, TqoGiroSide::LastClosing(this->Connection, AsOf));
    }
    void BuildKartuSql(int IdMGiro, const QDate& DateFrom, const QDate& DateTo, QString& SQL) const
    {
        SQL = Side.KartuSql(only(IdMGiro), DateFrom, DateTo, TqoGiroSide::LastClosing(this->Connection, DateFrom.addDays(-1)));
    }

    // A live giro (void ones too) with its status; the caller's document left out, and
    // Condition (on the status columns) when not blank.
    bool GetById(int Id, R& Record) override { return GetByIdEx(Id, QString(), -1, QString(), Record); }
    bool GetByIdEx(int Id, const QString& CallerCode, int CallerId, const QString& Condition, R& Record)
    {
        return getStatus(only(Id), Side.IdField + QStringLiteral(" = ") + SqlInt(Id), CallerCode, CallerId,
                         Condition, Record);
    }
    bool GetByKode(const QString& Kode, R& Record) override { return GetByKode(Kode, QString(), -1, QString(), Record); }
    bool GetByKode(const QString& Kode, const QString& CallerCode, int CallerId, const QString& Condition, R& Record)
    {
        // The terms are restricted to the live giros of that number.
        const QString giros = QStringLiteral("IN (SELECT ") + Side.IdField + QStringLiteral(" FROM ") + Side.Table +
                              QStringLiteral(" WHERE Hapus = 0 AND ") + Side.KodeField + QStringLiteral(" = ") +
                              SqlStr(Kode) + u')';
        return getStatus(giros, Side.KodeField + QStringLiteral(" = ") + SqlStr(Kode), CallerCode, CallerId,
                         Condition, Record);
    }

    // The single-row picker (no target) and the multi-row one (appending to TargetDataSet,
    // each giro once), over the live, non-void giros.
    TFormqoBrowse* Browse()
    {
        return Lookup_.Get(this->parent(), this->Global, nullptr, [this](TFormqoBrowse& B) { Side.SetupBrowse(B, this->Connection, QString(), -1); });
    }
    TFormqoBrowse* BrowseMulti()
    {
        return LookupMulti_.Get(this->parent(), this->Global, TargetDataSet, [this](TFormqoBrowse& B) { Side.SetupBrowse(B, this->Connection, QString(), -1); });
    }
    // The pickers' balances as if the caller's document did not exist.
    void SetBrowseSql(const QString& CallerCode, int CallerId) { Side.SetupBrowse(*Browse(), this->Connection, CallerCode, CallerId); }
    void SetBrowseMultiSql(const QString& CallerCode, int CallerId)
    {
        Side.SetupBrowse(*BrowseMulti(), this->Connection, CallerCode, CallerId);
    }

protected:
    QList<TqoColumn<R>> Columns() const override
    {
        using T = TqoTableOf<R>;
        return QList<TqoColumn<R>>{T::Col(Side.KodeField, M.Kode), T::Col(Side.NamaField, M.Nama),
                                   T::Col(Side.DrawnOnField, M.DrawnOn), T::Col(Side.PartyField, M.Party),
                                   T::Col(QStringLiteral("IdMPrk"), &R::IdMPrk),
                                   T::Col(QStringLiteral("Nominal"), &R::Nominal),
                                   T::Col(QStringLiteral("TglJT"), &R::TglJT)} +
               T::Stamps() +
               QList<TqoColumn<R>>{T::Shown(T::Col(QStringLiteral("Void"), &R::Void)),
                                   T::Col(QStringLiteral("Keterangan"), &R::Keterangan),
                                   T::Shown(T::Col(QStringLiteral("KeteranganMGiro"), &R::KeteranganMGiro)),
                                   T::Shown(T::Col(QStringLiteral("JmlPakai"), &R::JmlPakai)),
                                   T::Shown(T::Col(QStringLiteral("JmlGanti"), &R::JmlGanti)),
                                   T::Shown(T::Col(QStringLiteral("Saldo"), &R::Saldo)),
                                   T::Shown(T::Col(QStringLiteral("KurangGanti"), &R::KurangGanti)),
                                   T::Shown(T::Col(QStringLiteral("IsCair"), &R::IsCair)),
                                   T::Shown(T::Col(QStringLiteral("IsTolak"), &R::IsTolak)),
                                   T::Shown(T::Col(QStringLiteral("StatusGiro"), &R::StatusGiro))};
    }
    // The opening state counts once a month has been posted or while the first one is being
    // posted (or when that cannot be read).
    QList<TqoInUse> InUse() const override { return Side.InUse(true, true); }

    bool WriteRow(R& Record, int Mode, QString& Message) override
    {
        if (Record.Nominal <= Currency()) {
            Message = NominalText();
            return false;
        }
        if (!TqoTableOf<R>::WriteRow(Record, Mode, Message))
            return false;
        if (Mode != 1)
            return true;
        SAT opening(this, this->Global);
        typename SAT::Record sa;
        sa.*(SAT::GiroMember) = Record.*M.Id;
        CopyStamps(Record, sa);
        return opening.InsertRow(sa);
    }

private:
    TqoGiroMembers<R> M;
    TqoMasterLookup Lookup_, LookupMulti_;

    static QString only(int IdMGiro) { return IdMGiro == -1 ? QString() : QStringLiteral("= ") + SqlInt(IdMGiro); }
    bool getStatus(const QString& Giros, const QString& Key, const QString& CallerCode, int CallerId,
                   const QString& Condition, R& Record)
    {
        QString where = Key;
        if (!Condition.trimmed().isEmpty())
            where += QStringLiteral("  AND ") + Condition;
        if (!this->OpenSQL(QStringLiteral("SELECT * FROM (") +
                           Side.StatusSql(false, true, QDateTime(), Giros, CallerCode, CallerId) +
                           QStringLiteral(") ") + Side.Alias + QStringLiteral(" WHERE ") + where))
            return false;
        const bool found = !this->Eof();
        if (found)
            this->ReadRecord(Record);
        this->Close();
        return found;
    }
};

class TDBTSAGiroM : public TDBTSAGiroOf<TTSAGiroM> {
public:
    static constexpr int TTSAGiroM::*GiroMember = &TTSAGiroM::IdMGiroM;
    TDBTSAGiroM(QObject* Owner, TqoGlobal* Global);
};

class TDBTSAGiroK : public TDBTSAGiroOf<TTSAGiroK> {
public:
    static constexpr int TTSAGiroK::*GiroMember = &TTSAGiroK::IdMGiroK;
    TDBTSAGiroK(QObject* Owner, TqoGlobal* Global);
};

class TDBMGiroM : public TDBMGiroOf<TMGiroM, TDBTSAGiroM> {
public:
    TDBMGiroM(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet = nullptr);
};

class TDBMGiroK : public TDBMGiroOf<TMGiroK, TDBTSAGiroK> {
public:
    TDBMGiroK(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet = nullptr);
};
