#pragma once
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "forms/qoBrowseForm.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTable.h"

// How a document's number carries its date, and so how long one counter runs.
enum class TqoNumbering {
    Monthly,       // prefix + "yy/MM/": a counter per month (JR/24/03/0001)
    RomanMonthly,  // prefix + "yy/" + the Roman month + "/" (SJ/24/III/0001)
    Yearly,        // prefix + "yyyy-": a counter per calendar year (2024-0001)
    // "yyyy" + prefix + the Roman month + "/", one counter through the year
    // (2024/QAV-INV/III/0042 after 41 numbers in January and February)
    YearlyRomanMonth,
    // the counter first, then prefix + the Roman month + "/yy": a counter per month
    // (0007/PO-QAV/IV/21)
    CounterFirstRomanMonth,
};

// One shown column of a document picker: caption, field, width and field type code
// (TqoFieldType: 1 text, 3 integer, 7 currency, 9 date).
struct TqoPickerColumn {
    const char* Caption;
    const char* Field;
    int Width;
    int DataType;
};

// What a document header table adds to its table description: how its numbers start, which
// column dates it and how a posted document is named.
struct TqoDocInfo {
    QString NumberPrefix;  // "JR/": the number is prefix + the date's part + a four-digit counter
    QString DateField;     // "TglTJurnal"
    QString PostedText;    // "Transaksi Jurnal Umum No. %1 sudah diposting." (%1: the number)
    TqoNumbering Numbering = TqoNumbering::Monthly;
};

// The shape of every document header table (journal, stock adjustment, goods receipt ...):
// the print count, void and other stamped flag changes, the number drawn in the saving
// transaction, the posted check and the lazily made picker, from one description.
//
//     class TDBTLPB : public TqoDocTableOf<TTLPB> {
//         Q_OBJECT
//     public:
//         TDBTLPB(QObject* Owner, TqoGlobal* Global)
//             : TqoDocTableOf(Owner, Global, {.Table = "qoINTLPB", ...},
//                             {"LPB/", "TglTLPB", "Penerimaan barang %1 sudah diposting."},
//                             &TTLPB::IdTLPB, &TTLPB::BuktiTLPB) {}
//         void SetupBrowse(TFormqoBrowse& Browse) const override;
//     protected:
//         QList<TqoColumn<TTLPB>> Columns() const override;
//     };
//
// The picker is a window, so the base lives with the window bases; the table classes built
// on it stay free of widgets otherwise.
template <class R>
class TqoDocTableOf : public TqoTableOf<R> {
public:
    TqoDocTableOf(QObject* Owner, TqoGlobal* Global_, TqoTableInfo Info, TqoDocInfo Doc_,
                  int R::*IdMember, QString R::*BuktiMember)
        : TqoTableOf<R>(Owner, Global_, std::move(Info), IdMember, BuktiMember),
          Doc(std::move(Doc_))
    {
    }
    ~TqoDocTableOf() override { delete FBrowse; }

    const TqoDocInfo Doc;

    // "CountPrint = CountPrint + (" n ")" on the document.
    bool IncCountPrint(int Id, int Increment)
    {
        return this->UpdateSet(this->Info.Table,
                               QStringLiteral("CountPrint = CountPrint + (") + SqlInt(Increment) +
                                   u')',
                               this->KeyWhere(Id));
    }
    // SetVoid (Void = 1 with the user and the server's time) is the table base's.

    // The prefix of the date's numbers: NumberPrefix and the date as Numbering says (what
    // follows the counter when the counter comes first).
    virtual QString BuktiPrefix(const QDate& Tgl) const { return prefixOf(Doc.NumberPrefix, Tgl); }
    // One above the highest counter of the prefix's series among live documents (void ones
    // count). Inside the saving transaction only: it locks the table until the transaction
    // ends. Empty when nothing could be drawn; with Message when the counter is past 9999.
    QString NextBukti(const QDateTime& Tgl, QString& Message)
    {
        return NextNumber(this->Info.KodeField, Doc.NumberPrefix, Tgl, Message);
    }

    // Whether the stored document lies before the lock date; Message then reads PostedText
    // with the number, or "Periode <month year> sedang diposting." while a run holds its
    // period. Inside a transaction a run that starts waits for it. A document that cannot be read (failed query) or a lock date that
    // cannot be read counts as posted; a missing document does not.
    bool CheckPosted(int Id, const QString& Bukti, QString& Message)
    {
        const QString posted = Doc.PostedText.arg(Bukti);
        if (!this->OpenSQL(QStringLiteral("Select ") + Doc.DateField + QStringLiteral(" from ") +
                           this->Info.Table + QStringLiteral(" where (Hapus = 0) and (") +
                           this->KeyWhere(Id) + u')')) {
            Message = posted;
            return true;
        }
        const bool found = !this->Eof();
        const QDateTime tgl = this->FieldByName(Doc.DateField).AsDateTime();
        this->Close();
        if (!found || this->Global->DBPosting->StillOpen(tgl.date(), posted, Message))
            return false;
        if (Message.isEmpty())
            Message = posted;
        return true;
    }

    // Whether the document may no longer change: posted (PostedText), or named by a later
    // document of the InUse rules (built with Referrer). CountVoid: void later documents
    // count too (before an edit or delete), not before a void. A check that cannot run
    // refuses.
    bool CheckInUse(int Id, const QString& Bukti, bool CountVoid, QString& Message)
    {
        if (CheckPosted(Id, Bukti, Message))
            return true;
        countVoid_ = CountVoid;
        const bool used = TqoTable::CheckInUse(Id, Bukti, Message);
        countVoid_ = true;
        return used;
    }

    // The picker, made on the first call with this object's owner window and kept (with its
    // filter and layout) until this object goes.
    TFormqoBrowse* Browse()
    {
        if (!FBrowse) {
            FBrowse = new TFormqoBrowse(qobject_cast<QWidget*>(this->parent()), this->Global);
            SetupBrowse(*FBrowse);
        }
        return FBrowse;
    }
    // By default: the live, non-void documents of PickerSql with a hidden "Id", "No. Bukti"
    // (100), "Tanggal" (80) and "Keterangan" (200); filtered and ordered by number.
    virtual void SetupBrowse(TFormqoBrowse& B) const
    {
        const TqoTableInfo& i = this->Info;
        B.FromText = QStringLiteral("( ") + PickerSql() + QStringLiteral(" ) ") + i.Alias;
        B.Fields.Clear();
        B.Fields.AddEx(QStringLiteral("Id"), i.IdField, i.IdField, 3, 0, false);
        B.Fields.Add(QStringLiteral("No. Bukti"), i.KodeField, i.KodeField, 1, 100);
        B.Fields.Add(QStringLiteral("Tanggal"), Doc.DateField, Doc.DateField, 9, 80);
        B.Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"),
                     QStringLiteral("Keterangan"), 1, 200);
        B.IdFieldName = i.IdField;
        B.KodeFieldName = i.KodeField;
        B.DefaultFilterFieldIdx = 0;
        B.DefaultOrderFieldIdx = 0;
    }
    // For a picker whose statement counts what later documents took: the calling document
    // (its code, "ISJ", "RJL", and id) whose own quantities are left out from the next load.
    void SetBrowseSql(const QString& Code, int IdCalling)
    {
        browseCode_ = Code;
        browseId_ = IdCalling;
    }

    // The rows the default picker offers: the live, non-void documents.
    virtual QString PickerSql() const
    {
        const TqoTableInfo& i = this->Info;
        return QStringLiteral("SELECT ") + i.Alias + QStringLiteral(".*\nFROM ") + i.Table +
               u' ' + i.Alias + QStringLiteral("\nWHERE ") + i.Alias +
               QStringLiteral(".Hapus = 0\nAND ") + i.Alias + QStringLiteral(".Void = 0\n");
    }

protected:
    // "<IdField> = " id. The base's own writes and reads of a document go through KeyWhere:
    // with the table's Scope first, so a class that serves one direction of a table (receipts,
    // not payments) never touches the other's rows.
    QString idIs(int Id) const { return this->Info.IdField + QStringLiteral(" = ") + SqlInt(Id); }
    // "IdMUserUpdate = " user ", TglUpdate = " the server's time ", " Assignment on the
    // document: the flag and status changes of the list windows.
    bool SetStamped(int Id, int IdMUser, const QString& Assignment)
    {
        return this->UpdateSet(this->Info.Table,
                               QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                                   QStringLiteral(", TglUpdate = ") +
                                   SqlDateTime(this->ServerNow()) + QStringLiteral(", ") +
                                   Assignment,
                               this->KeyWhere(Id));
    }
    // The first row of "SELECT * FROM (" List ") <Alias> WHERE " Condition (and Extra, on
    // the list's columns, where given) into Record: the reads of documents whose list
    // computes more than their table holds. False when there is none or it could not be read.
    bool ReadListed(const QString& List, const QString& Condition, const QString& Extra,
                    R& Record)
    {
        QString sql = QStringLiteral("SELECT * FROM (") + List + QStringLiteral(") ") +
                      this->Info.Alias + QStringLiteral(" WHERE ") + Condition;
        if (!Extra.trimmed().isEmpty())
            sql += QStringLiteral("  AND ") + Extra;
        if (!this->OpenSQL(sql))
            return false;
        const bool found = !this->Eof();
        if (found)
            this->ReadRecord(Record);
        this->Close();
        return found;
    }
    // The columns every document ends with: the stamps, CountEdit, CountPrint (the
    // printing's: never written back by an edit), Void (the list's) and Keterangan.
    QList<TqoColumn<R>> DocTailColumns() const
    {
        return this->Stamps() +
               QList<TqoColumn<R>>{this->Col(QStringLiteral("CountEdit"), &R::CountEdit),
                                   this->Kept(this->Col(QStringLiteral("CountPrint"),
                                                        &R::CountPrint)),
                                   this->Shown(this->Col(QStringLiteral("Void"), &R::Void)),
                                   this->Col(QStringLiteral("Keterangan"), &R::Keterangan)};
    }
    // The header amounts of an item document (Bruto ... Netto, which of each pair was typed),
    // its currency and rate.
    QList<TqoColumn<R>> AmountColumns() const
    {
        return {this->Col(QStringLiteral("Bruto"), &R::Bruto),
                this->Col(QStringLiteral("DiscP"), &R::DiscP),
                this->Col(QStringLiteral("DiscV"), &R::DiscV),
                this->Col(QStringLiteral("DPP"), &R::DPP),
                this->Col(QStringLiteral("PPNP"), &R::PPNP),
                this->Col(QStringLiteral("PPNV"), &R::PPNV),
                this->Col(QStringLiteral("Netto"), &R::Netto),
                this->Col(QStringLiteral("DiscDiketik"), &R::DiscDiketik),
                this->Col(QStringLiteral("PPNDiketik"), &R::PPNDiketik),
                this->Col(QStringLiteral("IdMCurrency"), &R::IdMCurrency),
                this->Rate(QStringLiteral("Kurs"), &R::Kurs)};
    }
    // NextBukti for another numbered column of the document (a receipt number) with its own
    // prefix and the document's Numbering.
    QString NextNumber(const QString& Field, const QString& Prefix, const QDateTime& Tgl,
                       QString& Message)
    {
        const QDate day = Tgl.date();
        const QString prefix = Field == this->Info.KodeField ? BuktiPrefix(day)
                                                             : prefixOf(Prefix, day);
        const QString none = QStringLiteral("Hapus = 0");
        if (Doc.Numbering == TqoNumbering::CounterFirstRomanMonth)
            return this->DrawSuffixedNumber(this->Info.Table, Field, prefix, 4, none, Message);
        if (Doc.Numbering == TqoNumbering::YearlyRomanMonth)
            return this->DrawSeriesNumber(this->Info.Table, Field,
                                          day.toString(QStringLiteral("yyyy")) + Prefix, prefix,
                                          4, none, Message);
        return this->DrawPrefixedNumber(this->Info.Table, Field, prefix, 4, none, Message);
    }
    // The referring documents m an in-use rule counts: "m.Hapus = 0", and "m.Void = 0" too
    // while CheckInUse runs for a void.
    QString LiveReferrer() const
    {
        return countVoid_ ? QStringLiteral("m.Hapus = 0")
                          : QStringLiteral("m.Hapus = 0 and m.Void = 0");
    }
    // One in-use rule: the live documents m of Table naming this one by its id field (and
    // Extra on m, where given), void ones only while CheckInUse counts them; the first number
    // Bukti in order is the message's %2.
    TqoInUse Referrer(const QString& Table, const QString& Bukti, const QString& Message,
                      const QString& Extra = QString()) const
    {
        QString where = LiveReferrer();
        if (!Extra.isEmpty())
            where += QStringLiteral(" and ") + Extra;
        return {QStringLiteral("Select m.") + Bukti + QStringLiteral(" from ") + Table +
                    QStringLiteral(" m where (") + where + QStringLiteral(") and (m.") +
                    this->Info.IdField + QStringLiteral(" = %1) order by m.") + Bukti,
                Message};
    }
    // One in-use rule through lines: the live documents m of Header whose lines d (Lines,
    // joined on Id) meet On, where %1 stands for this document's id; the first number Bukti in
    // order is the message's %2.
    TqoInUse LineReferrer(const QString& Lines, const QString& Header, const QString& Id, const QString& Bukti,
                          const QString& On, const QString& Message) const
    {
        return {QStringLiteral("Select m.%1 from %2 d inner join %3 m on (d.%4 = m.%4) where (%5) and (%6) order by m.%1")
                    .arg(Bukti, Lines, Header, Id, LiveReferrer(), On),
                Message};
    }
    // B's columns: the hidden "Id", then Columns; the id and number fields of the table; the
    // default filter and order on the visible column DefaultIdx.
    void SetPickerColumns(TFormqoBrowse& B, std::initializer_list<TqoPickerColumn> Columns,
                          int DefaultIdx) const
    {
        const TqoTableInfo& i = this->Info;
        B.Fields.Clear();
        B.Fields.AddEx(QStringLiteral("Id"), i.IdField, i.IdField, 3, 0, false);
        for (const TqoPickerColumn& c : Columns)
            B.Fields.Add(QString::fromLatin1(c.Caption), QString::fromLatin1(c.Field),
                         QString::fromLatin1(c.Field), c.DataType, c.Width);
        B.WhereText.clear();
        B.IdFieldName = i.IdField;
        B.KodeFieldName = i.KodeField;
        B.DefaultFilterFieldIdx = DefaultIdx;
        B.DefaultOrderFieldIdx = DefaultIdx;
    }
    // B reads List's statement for the calling document SetBrowseSql named, made again right
    // before each load: the temporary tables it reads are then the picker's own, whatever
    // another window built on the connection in between.
    void RebuildBeforeLoad(TFormqoBrowse& B,
                           std::function<bool(const QString& Code, int IdCalling, QString& SQL)>
                               List) const
    {
        B.BeforeLoad = [this, &B, List] {
            QString list;
            if (!List(browseCode_, browseId_, list))
                return false;
            B.FromText = QStringLiteral("( ") + list + QStringLiteral(" ) ") + this->Info.Alias;
            return true;
        };
    }
    // The picker once made, else null: SetBrowseSql of a document rebuilds its FROM text.
    TFormqoBrowse* ExistingBrowse() const { return FBrowse; }

private:
    QString prefixOf(const QString& Prefix, const QDate& Tgl) const
    {
        switch (Doc.Numbering) {
        case TqoNumbering::RomanMonthly:
            // The slash after the month keeps I apart from II and III.
            return Prefix + Tgl.toString(QStringLiteral("yy/")) + RomanMonth(Tgl.month()) + u'/';
        case TqoNumbering::Yearly:
            return Prefix + Tgl.toString(QStringLiteral("yyyy-"));
        case TqoNumbering::YearlyRomanMonth:
            return Tgl.toString(QStringLiteral("yyyy")) + Prefix + RomanMonth(Tgl.month()) + u'/';
        case TqoNumbering::CounterFirstRomanMonth:
            return Prefix + RomanMonth(Tgl.month()) + Tgl.toString(QStringLiteral("/yy"));
        case TqoNumbering::Monthly:
            break;
        }
        return Prefix + Tgl.toString(QStringLiteral("yy/MM/"));
    }
    QPointer<TFormqoBrowse> FBrowse;
    bool countVoid_ = true;
    QString browseCode_;
    int browseId_ = 0;
};
