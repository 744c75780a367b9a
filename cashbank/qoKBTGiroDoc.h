#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMRef.h"
#include "forms/qoDocTable.h"
#include "foundation/query/qoDocLines.h"
#include "foundation/query/qoSQLFormat.h"

class TqoGlobal;
class TqoMemDataSet;

// The giro documents (clearing, bounce, replacement) share one shape: a header per direction
// (MK 1 incoming giros, MK 0 outgoing), a number of prefix + "/yy/MM/" + four digits, and lines
// that each name one giro of the header's register. What one kind names, and the next
// document of the giro's life, whose live lines naming one of this document's giros lock it.
struct TqoGiroDocKind {
    QString Table{};         // "qoKBTCairGiro"
    QString Alias{};         // "TCairGiro"
    QString IdField{};       // "IdTCairGiro"
    QString BuktiField{};    // "BuktiTCairGiro"
    QString DateField{};     // "TglTCairGiro"
    QString LineTable{};     // "qoKBTCairGiroD"
    QString LineAlias{};     // "TCairGiroD"
    QString LineIdField{};   // "IdTCairGiroD"
    QString JenisTrans{};    // "KCG": the log rows, and the code under which giro status leaves it out
    QString PrefixMasuk{};   // "CM"
    QString PrefixKeluar{};  // "CK"
    QString Noun{};          // "Pencairan giro": "<Noun> <number> sudah diposting."
    QString CaptionMasuk{};  // "Pencairan Giro Masuk": windows and questions
    QString CaptionKeluar{};
    // The next document (empty Table: none): its header and lines (empty NextLineTable: its
    // header names the one giro, IdMGiro), and the tail of the message "Giro Masuk No.
    // <giros>" + NextText + <its number> + ".".
    QString NextTable{};        // "qoKBTTolakGiro"
    QString NextLineTable{};    // "qoKBTTolakGiroD"
    QString NextIdField{};      // "IdTTolakGiro"
    QString NextBuktiField{};   // "BuktiTTolakGiro"
    QString NextText{};         // " sudah pernah ditolak pada transaksi tolak giro "
    // The rows (JenisMRef, IdMRef) of what the document %1 changes, all of its direction's
    // side: its giros; a replacement's the giro replaced and the means it spends. Their lock
    // rows (TDBMRef::LockNameOf) are taken by its save, void and delete.
    QString EffectsSql{};

    static const TqoGiroDocKind& Pencairan();
    static const TqoGiroDocKind& Penolakan();
    static const TqoGiroDocKind& Penggantian();

    QString Prefix(int MK) const { return MK == 1 ? PrefixMasuk : PrefixKeluar; }
    QString Caption(int MK) const { return MK == 1 ? CaptionMasuk : CaptionKeluar; }
};

// The giro register a document of direction MK names.
inline const TqoGiroSide& GiroSideOf(int MK)
{
    return MK == 1 ? TqoGiroSide::Masuk() : TqoGiroSide::Keluar();
}

// The header table of one kind of giro document in one direction: every statement keeps to
// that direction. A derived table states only its columns between the date and the currency
// (GiroDocColumns) and the joined names of its list (ListNames, ListJoins).
template <class R>
class TDBTGiroDocOf : public TqoDocTableOf<R> {
public:
    TDBTGiroDocOf(QObject* Owner, TqoGlobal* Global, const TqoGiroDocKind& Kind_, int MK_,
                  int R::*IdMember, QString R::*BuktiMember, QDateTime R::*TglMember)
        : TqoDocTableOf<R>(Owner, Global,
                           {.Table = Kind_.Table, .Alias = Kind_.Alias, .IdField = Kind_.IdField,
                            .KodeField = Kind_.BuktiField, .Scope = QStringLiteral("MK = ") + SqlInt(MK_),
                            .Noun = Kind_.Noun.toLower(), .KodeCaption = QStringLiteral("No. Bukti"),
                            .HasAktif = false, .HasVoid = true},
                           {QString(), Kind_.DateField, Kind_.Noun + QStringLiteral(" %1 sudah diposting.")},
                           IdMember, BuktiMember),
          Kind(Kind_), MK(MK_), Side(GiroSideOf(MK_)), Tgl_(TglMember)
    {
    }

    const TqoGiroDocKind& Kind;
    const int MK;
    const TqoGiroSide& Side;

    // "CM/24/05/": the prefix of the direction and the month of the date.
    QString BuktiPrefix(const QDate& Tgl) const override
    {
        return Kind.Prefix(MK) + QStringLiteral("/") + Tgl.toString(QStringLiteral("yy/MM/"));
    }
    // The lock rows of what the document Id changes (Kind.EffectsSql), added to Names.
    bool EffectLockNames(int Id, QStringList& Names)
    {
        return TDBMRef::LockNamesOfMeans(*this, MK, Kind.EffectsSql.arg(SqlInt(Id)), Names);
    }
    bool BuktiExists(const QString& Bukti) { return this->KodeExists(Bukti); }
    int GetIdByBukti(const QString& Bukti) { return this->GetIdByKode(Bukti); }

    // Locked: posted (the document dated before the lock date), or one of its giros named by
    // a live next document of the same direction ("Giro Masuk No. <numbers> sudah pernah
    // ditolak pada transaksi tolak giro <number>."). CountVoid: void next documents count
    // too (before an edit or delete), not before a void. A check that cannot run locks.
    bool CheckInUse(int Id, const QString& Bukti, bool CountVoid, QString& Message)
    {
        if (this->CheckPosted(Id, Bukti, Message))
            return true;
        Message.clear();
        if (Kind.NextTable.isEmpty())
            return false;
        // The giro of the next document: on its lines, or on its header.
        const bool lines = !Kind.NextLineTable.isEmpty();
        const QString giro = lines ? QStringLiteral("d.IdMGiro") : QStringLiteral("m.IdMGiro");
        const QString from =
            lines ? Kind.NextLineTable + QStringLiteral(" d\nINNER JOIN ") + Kind.NextTable + QStringLiteral(" m ON (d.") +
                        Kind.NextIdField + QStringLiteral(" = m.") + Kind.NextIdField + u')'
                  : Kind.NextTable + QStringLiteral(" m");
        const QString sql =
            QStringLiteral("SELECT m.") + Kind.NextBuktiField + QStringLiteral(", cast(Group_Concat(") +
            Side.Alias + u'.' + Side.KodeField + QStringLiteral(" ORDER BY ") + Side.Alias + u'.' + Side.KodeField +
            QStringLiteral(") as Char(500)) as KdMGiro\nFROM ") + from + QStringLiteral("\nLEFT OUTER JOIN ") +
            Side.Table + u' ' + Side.Alias + QStringLiteral(" ON (") + giro + QStringLiteral(" = ") + Side.Alias + u'.' +
            Side.IdField + QStringLiteral(")\nWHERE m.MK = ") + SqlInt(MK) + QStringLiteral(" AND m.Hapus = 0") +
            (CountVoid ? QString() : QStringLiteral(" AND m.Void = 0")) + QStringLiteral("\nAND ") + giro +
            QStringLiteral(" IN (SELECT IdMGiro FROM ") + Kind.LineTable + QStringLiteral(" WHERE ") +
            Kind.IdField + QStringLiteral(" = ") + SqlInt(Id) + QStringLiteral(")\nGROUP BY m.") +
            Kind.NextBuktiField + QStringLiteral("\nORDER BY m.") + Kind.NextBuktiField;
        if (!this->OpenSQL(sql)) {
            Message = this->UncheckableText(Bukti);
            return true;
        }
        const bool used = !this->Eof();
        if (used)
            Message = Side.Label + QStringLiteral(" No. ") + this->FieldByName(QStringLiteral("KdMGiro")).AsString() +
                      Kind.NextText + this->Field(0).AsString() + u'.';
        this->Close();
        return used;
    }

    // The live documents of this direction (void ones too unless ExcludeVoid); Joined adds
    // ListNames after "<Alias>.*" and ListJoins. No ORDER BY.
    void BuildListSql(bool ExcludeVoid, bool Joined, QString& SQL) const
    {
        const QString a = Kind.Alias;
        SQL = QStringLiteral("SELECT ") + a + QStringLiteral(".*") + (Joined ? ListNames() : QString()) +
              QStringLiteral("\nFROM ") + Kind.Table + u' ' + a + u'\n' + (Joined ? ListJoins() : QString()) +
              QStringLiteral("WHERE ") + a + QStringLiteral(".Hapus = 0\nAND ") + a + QStringLiteral(".MK = ") +
              SqlInt(MK) + u'\n';
        if (ExcludeVoid)
            SQL += QStringLiteral("AND ") + a + QStringLiteral(".Void = 0\n");
    }
    QString SelectSql() const override
    {
        QString sql;
        BuildListSql(false, true, sql);
        return sql;
    }

protected:
    // ", X.Col as Name ..." after the header's columns, and the joins they need ("...\n").
    virtual QString ListNames() const { return QString(); }
    virtual QString ListJoins() const { return QString(); }
    // Number, date, MK (the object's, written by the insert), Own, the currency and its rate
    // (at the rate column's six decimals), and the document tail (stamps, counters, Void,
    // remark; CountPrint and Void never written back by an edit).
    QList<TqoColumn<R>> GiroDocColumns(const QList<TqoColumn<R>>& Own) const
    {
        const QString mk = SqlInt(MK);
        return QList<TqoColumn<R>>{this->Col(Kind.BuktiField, this->KodeMember()),
                                   this->Col(Kind.DateField, Tgl_),
                                   {QStringLiteral("MK"), [mk](const R&) { return mk; }, {}, true, false}} +
               Own +
               QList<TqoColumn<R>>{this->Col(QStringLiteral("IdMCurrency"), &R::IdMCurrency),
                                   this->Rate(QStringLiteral("Kurs"), &R::Kurs)} +
               this->DocTailColumns();
    }

private:
    QDateTime R::*Tgl_;
};

// The lines of one kind of giro document in one direction: each names one giro (IdMGiro of
// the direction's register) with a remark the windows write empty.
class TDBTGiroDocD : public TqoDocLines {
    Q_OBJECT
public:
    TDBTGiroDocD(QObject* Owner, TqoGlobal* Global, const TqoGiroDocKind& Kind, int MK);

    const TqoGiroDocKind& Kind;
    const int MK;

    // "SELECT <LineAlias>.*, 0 as IsNew" with the giro's KdMGiro, NmMGiro, Nominal and
    // KeteranganMGiro (party, bank or own account, " JT. " and the due date); no WHERE.
    void BuildSelectSql(QString& SQL) const;
    // The line data set's fields: IsNew, the table's columns, KdMGiro, NmMGiro, Nominal,
    // KeteranganMGiro.
    void DefineFields(TqoMemDataSet& Lines) const;

protected:
    QString LineColumns() const override;
    QString LineValues(const TqoMemDataSet& Lines, int Row) const override;
};
