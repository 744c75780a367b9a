/*
 * Builds the SQL of settlement documents, which pay items (the DI lines) with means (the DB
 * lines), and checks them against current balances. The free functions take a TqoSettleSide that
 * supplies table names, labels and joins; the table classes at the end bind them to Receipt().
 * CheckSettlementOf reads the document's lines from the database, so they must be written before
 * it is called. It then locks and weighs the items first and the means after them.
 * CheckGirosKeptOf covers the way back, when a document is to be voided or deleted.
 */
#include "receivables/qoARTBPiut.h"

#include <map>

#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMRef.h"
#include "forms/qoEntryForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARTRef.h"

const QString TDBTBPiut::JenisTrans = QStringLiteral("RBP");

// ---- the side ----------------------------------------------------------------------------

const TqoSettleSide& TqoSettleSide::Receipt()
{
    // Built at the first call and kept until the program ends, so callers may hold references to
    // it. KindLabels is just the WHEN part of a CASE that SettleDetailSql completes. GiroText
    // keeps a %1 for the alias of the means line, and GiroJoin relies on the giro alias MGiroM
    // that meansJoins brings in.
    static const TqoSettleSide side{
        .Module = QStringLiteral("AR"),
        .Object = QStringLiteral("BPiut"),
        .Code = QStringLiteral("RBP"),
        .MeansSide = 1,
        .Refs = &qoAR::TRefSide::Customer(),
        .KindLabels = QStringLiteral("WHEN 'T' THEN 'Penjualan' WHEN 'R' THEN 'Retur Jual' WHEN 'S' THEN 'Saldo Awal' "
                                     "WHEN 'K' THEN 'CN/DN'"),
        .GiroText = QStringLiteral("Concat('Giro Bank ', MBankGiro.KdMBank, ' ', %1.Keterangan)"),
        .GiroJoin = QStringLiteral("LEFT OUTER JOIN qoKBMBank MBankGiro ON (MGiroM.IdMBank = MBankGiro.IdMBank)\n"),
        .Owner = QStringLiteral("customer"),
        .Balance = QStringLiteral("piutang")};
    return side;
}

namespace {

QString party(const TqoSettleSide& S)
{
    return S.Refs->Party;
}

// The party's and currency's code and name, and their joins on the header.
QString names(const TqoSettleSide& S)
{
    // For party "Cust" the columns are KdMCust and NmMCust. Coalesce turns a party or currency the
    // outer joins did not find into empty text.
    return QStringLiteral("Coalesce(M%1.KdM%1, '') as KdM%1, Coalesce(M%1.NmM%1, '') as NmM%1, "
                          "Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency, Coalesce(MCurrency.NmMCurrency, '') as "
                          "NmMCurrency")
        .arg(party(S));
}
QString nameJoins(const TqoSettleSide& S)
{
    // Outer joins keep a document whose party or currency row is missing. The header table must
    // carry the alias S.Alias() in the surrounding select.
    return QStringLiteral("LEFT OUTER JOIN %1 M%2 ON (%3.IdM%2 = M%2.IdM%2)\n"
                          "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (%3.IdMCurrency = MCurrency.IdMCurrency)\n")
        .arg(S.Refs->PartyTable, party(S), S.Alias());
}

const TqoGiroSide& giro(const TqoSettleSide& S)
{
    // Side 1 takes the Masuk giros, any other value the Keluar ones.
    return S.MeansSide == 1 ? TqoGiroSide::Masuk() : TqoGiroSide::Keluar();
}

// The side's advances: "SA" the opening rows, "DP" the documents (qoARTSACust TSACust ...).
QString advance(const TqoSettleSide& S, const char* Kind)
{
    return QStringLiteral("T%1%2").arg(QLatin1String(Kind), party(S));
}

// The means of a line aliased A: code by kind, and the joins of every kind.
QString meansCode(const TqoSettleSide& S, const QString& A)
{
    const TqoGiroSide& g = giro(S);
    const QString sa = advance(S, "SA"), dp = advance(S, "DP");
    // Usable just in a select that also has meansJoins for the same A, whose aliases it names. An
    // unknown kind gives empty text, but a known kind whose row is missing gives NULL.
    return QStringLiteral("(CASE %1.JenisMRef WHEN 'K' THEN MKas.KdMKas WHEN 'B' THEN MRek.KdMRek WHEN 'G' THEN %2.%3 "
                          "WHEN 'S' THEN %4.Bukti%4 WHEN 'D' THEN %5.Bukti%5 ELSE '' END) as KdMRef")
        .arg(A, g.Alias, g.KodeField, sa, dp);
}
QString meansJoins(const TqoSettleSide& S, const QString& A)
{
    const TqoGiroSide& g = giro(S);
    const QString sa = advance(S, "SA"), dp = advance(S, "DP");
    // The kind is part of each join condition because the ids of these tables overlap: a line with
    // kind 'K' and IdMRef 5 must meet cash row 5 and not bank account 5 or giro 5. So the joins of
    // the other kinds stay NULL for that line.
    return QStringLiteral("LEFT OUTER JOIN qoKBMKas MKas ON (%1.JenisMRef = 'K' AND %1.IdMRef = MKas.IdMKas)\n"
                          "LEFT OUTER JOIN qoKBMRek MRek ON (%1.JenisMRef = 'B' AND %1.IdMRef = MRek.IdMRek)\n"
                          "LEFT OUTER JOIN %2 %3 ON (%1.JenisMRef = 'G' AND %1.IdMRef = %3.%4)\n"
                          "LEFT OUTER JOIN qo%5%6 %6 ON (%1.JenisMRef = 'S' AND %1.IdMRef = %6.Id%6)\n"
                          "LEFT OUTER JOIN qo%5%7 %7 ON (%1.JenisMRef = 'D' AND %1.IdMRef = %7.Id%7)\n")
        .arg(A, g.Table, g.Alias, g.IdField, S.Module, sa, dp);
}

QString L(const TqoSettleSide& S, const char* Suffix)
{
    return S.Alias() + QLatin1String(Suffix);
}

// Whether giro Id, read without document IdDoc (and with Whose, when given), is neither cleared
// nor bounced; when it is, Message tells that another document used it (Kode its number).
// False with an empty Message when the read failed (its error shown).
bool giroStillOpen(TDBMRef& Refs, const TqoSettleSide& S, int Id, int IdDoc, const QString& Whose,
                   const QString& Kode, QString& Message)
{
    TMRef open;
    const QString available = QStringLiteral("IsAvailable = 1");
    const TqoFind still = Refs.GetById(QStringLiteral("G"), Id, S.Code, IdDoc,
                                       Whose.isEmpty() ? available : Whose + QStringLiteral(" AND ") + available, open);
    // NotFound is read as "used elsewhere", which holds because both callers have already found
    // the giro under the same conditions without IsAvailable. A caller that skips that first read
    // would get this text for a giro that does not exist.
    if (still == TqoFind::NotFound)
        Message = TFormqoEntry::UsedElsewhereText(QStringLiteral("Giro No. ") + Kode);
    return still == TqoFind::Found;
}

}  // namespace

QString SettleListSql(const TqoSettleSide& S, bool LeaveOutVoid, bool Joined)
{
    const QString a = S.Alias();
    // The place markers differ between the branches: in the joined FROM %1 is the table and %2 the
    // alias, in the plain one %1 is the alias and %2 the table. The whole concatenation up to the
    // colon belongs to the joined branch.
    QString s = Joined ? QStringLiteral("SELECT %1.*, ").arg(a) + names(S) +
                             QStringLiteral("\nFROM %1 %2\n").arg(S.Table(), a) + nameJoins(S)
                       : QStringLiteral("SELECT %1.*\nFROM %2 %1\n").arg(a, S.Table());
    // Rows marked Hapus are left out whatever the arguments; void ones stay unless LeaveOutVoid is
    // set. The text ends inside its WHERE clause, so a caller can wrap it as a derived table, as
    // the slips and the picker do.
    s += QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
    if (LeaveOutVoid)
        s += QStringLiteral("AND %1.Void = 0\n").arg(a);
    return s;
}

QString SettleDetailSql(const TqoSettleSide& S)
{
    const QString a = S.Alias(), d = L(S, "DI");
    // One row per item line, with its document's number, date and Void flag. Void documents are
    // included, so a reader has to look at Void. Hapus is tested on the header, which drops the
    // lines of a deleted document.
    return QStringLiteral("SELECT %1.*, %2.Bukti%2, %2.Tgl%2, %2.Void, ").arg(d, a) + names(S) +
           QStringLiteral(", (CASE %1.JenisTRef %2 ELSE '' END) as JenisTRefStr, ").arg(d, S.KindLabels) +
           S.Refs->ItemColumns(d) +
           QStringLiteral("\nFROM %1DI %2\nJOIN %1 %3 ON (%2.%4 = %3.%4)\n").arg(S.Table(), d, a, S.Id()) +
           nameJoins(S) + S.Refs->ItemJoins(d) + QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
}

QString SettleDetailBayarSql(const TqoSettleSide& S)
{
    const QString a = S.Alias(), d = L(S, "DB"), sa = advance(S, "SA"), dp = advance(S, "DP");
    const QString longDate = QStringLiteral("DATE_FORMAT(%1, '%d %M %Y')");
    // The values go in through one arg() call, which does not scan inserted text again. So the %
    // signs of the date formats survive, and GiroText must have its own %1 filled beforehand. The
    // order of joins matters too: MBank needs MRek, and GiroJoin needs the giro alias, both from
    // meansJoins. Concat is NULL as soon as one part is NULL, so a missing joined row leaves
    // KeteranganMRef NULL.
    return QStringLiteral("SELECT %1.*, %2.Bukti%2, %2.Tgl%2, %2.Void, ").arg(d, a) + names(S) +
           QStringLiteral(", (CASE %1.JenisMRef WHEN 'K' THEN 'Kas' WHEN 'B' THEN 'Bank' WHEN 'G' THEN "
                          "'Giro' WHEN 'S' THEN 'DP' WHEN 'D' THEN 'DP' ELSE '' END) as JenisMRefStr, ")
               .arg(d) +
           meansCode(S, d) +
           QStringLiteral(", Cast((CASE %1.JenisMRef "
                          "WHEN 'K' THEN Concat(MKas.NmMKas, ' ', %1.Keterangan) "
                          "WHEN 'B' THEN Concat(MBank.NmMBank, ' a.n ', MRek.NmMRek, ' ', %1.Keterangan) "
                          "WHEN 'G' THEN %2 "
                          "WHEN 'S' THEN Concat('DP Tgl ', %3, ' ', %1.Keterangan) "
                          "WHEN 'D' THEN Concat('DP Tgl ', %4, ' ', %1.Keterangan) "
                          "ELSE '' END) as char(500)) as KeteranganMRef\n"
                          "FROM %5 %1\nJOIN %6 %7 ON (%1.%8 = %7.%8)\n")
               .arg(d, S.GiroText.arg(d), longDate.arg(sa + QStringLiteral(".Tgl") + sa),
                    longDate.arg(dp + QStringLiteral(".Tgl") + dp), S.Table() + QStringLiteral("DB"), S.Table(), a,
                    S.Id()) +
           nameJoins(S) + meansJoins(S, d) +
           QStringLiteral("LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank)\n") + S.GiroJoin +
           QStringLiteral("WHERE %1.Hapus = 0\n").arg(a);
}

QString SettleItemSelectSql(const TqoSettleSide& S)
{
    const QString d = L(S, "DI");
    // Has no WHERE, so the caller adds its own, as PrintSettleSlip does with the document's id.
    // IsNew is 0 for rows read from the database and fills the field of that name in
    // DefineSettleItemFields.
    return QStringLiteral("SELECT %1.*, 0 as IsNew, ").arg(d) + S.Refs->ItemColumns(d) +
           QStringLiteral("\nFROM %1DI %2\n").arg(S.Table(), d) + S.Refs->ItemJoins(d);
}

QString SettleMeansSelectSql(const TqoSettleSide& S)
{
    const QString d = L(S, "DB"), sa = advance(S, "SA"), dp = advance(S, "DP");
    const TqoGiroSide& g = giro(S);
    // KdMRef and NmMRef are looked up through the joins and not stored on the line. For the
    // advances, 'S' and 'D', both columns show the document number.
    return QStringLiteral("SELECT %1.*, 0 as IsNew, ").arg(d) + meansCode(S, d) +
           QStringLiteral(", (CASE %1.JenisMRef WHEN 'K' THEN MKas.NmMKas WHEN 'B' THEN MRek.NmMRek "
                          "WHEN 'G' THEN %2.%3 WHEN 'S' THEN %4.Bukti%4 WHEN 'D' THEN %5.Bukti%5 ELSE '' END) as NmMRef"
                          "\nFROM %6DB %1\n")
               .arg(d, g.Alias, g.NamaField, sa, dp, S.Table()) +
           meansJoins(S, d);
}

void DefineSettleItemFields(const TqoSettleSide& S, TqoMemDataSet& Lines)
{
    // The names must match the columns of SettleItemSelectSql. BuktiTRef and NominalTRef are for
    // display: TqoSettleLinesOf does not write them back.
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(L(S, "DI").prepend(QStringLiteral("Id")), TqoFieldKind::Integer, 0, true);
    Lines.AddField(S.Id(), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("JenisTRef"), TqoFieldKind::String, 1);
    Lines.AddField(QStringLiteral("IdTRef"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    Lines.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    Lines.AddField(QStringLiteral("BuktiTRef"), TqoFieldKind::String, 100);
    Lines.AddField(QStringLiteral("NominalTRef"), TqoFieldKind::Currency);
}

void DefineSettleMeansFields(const TqoSettleSide& S, TqoMemDataSet& Lines)
{
    // Counterpart of SettleMeansSelectSql, so a column renamed there must be renamed here. The
    // last two fields, KdMRef and NmMRef, are looked up and not saved with the line.
    Lines.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    Lines.AddField(L(S, "DB").prepend(QStringLiteral("Id")), TqoFieldKind::Integer, 0, true);
    Lines.AddField(S.Id(), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("JenisMRef"), TqoFieldKind::String, 1);
    Lines.AddField(QStringLiteral("IdMRef"), TqoFieldKind::Integer);
    Lines.AddField(QStringLiteral("Jml"), TqoFieldKind::Currency);
    Lines.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    Lines.AddField(QStringLiteral("KdMRef"), TqoFieldKind::String, 100);
    Lines.AddField(QStringLiteral("NmMRef"), TqoFieldKind::String, 358);
}

bool CheckSettlementOf(TqoQuery& Q, TqoGlobal* Global, const TqoSettleSide& S, int IdDoc, int IdParty,
                       double Rate, QString& Message)
{
    // Cleared first because false has two meanings: with a text in Message the settlement is
    // refused, with an empty one a read or lock failed. The totals of items and means are not
    // compared with each other here.
    Message.clear();
    struct TUse {
        QString Jenis;
        int Id;
        Currency Jml;
    };
    // The document's lines, those of one item or means added up, in key order.
    const auto sums = [&](const QString& Table, const QString& Kind, const QString& Ref, QList<TUse>& Uses) {
        // Adding up matters because lines are weighed against one balance: two lines of 60 and 50
        // on an item with 100 left would each pass, but their sum of 110 is refused. The order
        // gives the items a fixed locking sequence, so two saves that share items do not wait for
        // each other crosswise.
        if (!Q.OpenSQL(QStringLiteral("SELECT %1, %2, sum(Jml) as Jml FROM %3 WHERE %4 = %5 GROUP BY %1, %2 "
                                      "ORDER BY %1, %2")
                           .arg(Kind, Ref, Table, S.Id(), SqlInt(IdDoc))))
            return false;
        for (; !Q.Eof(); Q.Next())
            Uses.append({Q.Field(0).AsString(), Q.Field(1).AsInteger(), Q.Field(2).AsCurrency()});
        Q.Close();
        return true;
    };
    const auto amount = [](const Currency& C) {
        return TqoDataGridModel::FormatDisplay(C.toSql(), QStringLiteral("#,##0.##"));
    };

    // Both lists are read completely before the checks, because the lookups below run on the same
    // Q and would replace an open result.
    QList<TUse> items, means;
    if (!sums(S.Table() + QStringLiteral("DI"), QStringLiteral("JenisTRef"), QStringLiteral("IdTRef"), items) ||
        !sums(S.Table() + QStringLiteral("DB"), QStringLiteral("JenisMRef"), QStringLiteral("IdMRef"), means))
        return false;

    const qoAR::TRefSide& side = *S.Refs;
    qoAR::TDBTRef refs(&Q, Global, true, side);
    for (const TUse& u : items) {
        qoAR::TTRef item;
        // The item is read under its lock and without this document's own payment, so saving an
        // edited document again does not count its old amount against it. The text passed in is
        // the refusal for an item that is missing or belongs to another party.
        if (!refs.LockOfParty(u.Jenis, u.Id, S.Code, IdDoc, IdParty,
                              QStringLiteral("Nota yang dibayar tidak ada atau bukan milik %1 ini.").arg(S.Owner), item,
                              Message))
            return false;
        // Within the item's balance on its own side: a positive item is paid up to what is
        // left of it, a negative one (a return, a credit note) used up to its credit.
        const bool within = item.Saldo >= Currency() ? (u.Jml >= Currency() && u.Jml <= item.Saldo)
                                                     : (u.Jml <= Currency() && u.Jml >= item.Saldo);
        if (!within) {
            Message = QStringLiteral("Saldo %1 %2 saat ini %3, jumlah bayar %4 melebihi saldo.")
                          .arg(S.Balance, item.BuktiTRef, amount(item.Saldo), amount(u.Jml));
            return false;
        }
    }
    // The row a spent means lives in, locked while its balance is weighed.
    const TqoGiroSide& g = giro(S);
    // Lists the kinds that have a balance to use up. Cash 'K' and bank 'B' are absent, which makes
    // counted false below: they are neither locked nor weighed.
    const std::map<QString, std::pair<QString, QString>> rows{
        {"G", {g.Table, g.IdField}},
        {"S", {QStringLiteral("qo") + S.Module + advance(S, "SA"), QStringLiteral("Id") + advance(S, "SA")}},
        {"D", {QStringLiteral("qo") + S.Module + advance(S, "DP"), QStringLiteral("Id") + advance(S, "DP")}}};
    const QString partyColumn = side.IdParty();
    TDBMRef refsM(&Q, Global, S.MeansSide, true, true, false);
    // In the order of their lock rows' names, as the giro documents and voids take them.
    std::stable_sort(means.begin(), means.end(), [&refsM](const TUse& A, const TUse& B) {
        return refsM.LockNameOf(A.Jenis, A.Id) < refsM.LockNameOf(B.Jenis, B.Id);
    });
    for (const TUse& u : means) {
        const auto row = rows.find(u.Jenis);
        const bool counted = row != rows.end();
        // The lock has to come before GetById reads the balance; otherwise another save could
        // spend the same giro or advance between the read and the comparison.
        if (counted && !Q.LockRow(row->second.first, row->second.second, u.Id, refsM.LockNameOf(u.Jenis, u.Id)))
            return false;
        TMRef m;
        // A giro or advance must belong to the paying party, for example IdMCust = 12. Cash and
        // bank rows belong to nobody, and the lookup is asked for them with -1 in that column.
        const QString whose = partyColumn + (counted ? QStringLiteral(" = ") + SqlInt(IdParty) : QStringLiteral(" = -1"));
        const TqoFind found = refsM.GetById(u.Jenis, u.Id, S.Code, IdDoc, whose, m);
        if (found != TqoFind::Found) {
            // Failed leaves Message empty, so the caller can tell an error from a refusal.
            if (found == TqoFind::NotFound)
                Message = QStringLiteral("Kas / Bank / Giro / DP yang dipakai tidak ada atau bukan milik %1 ini.")
                              .arg(S.Owner);
            return false;
        }
        // A giro's balance is compared after conversion at the document's rate, rounded to 2
        // decimals: 10.25 at rate 15000 uses 153750.00 of it. At rate 1 the amount is taken as it
        // is, without the detour through double. Other means are compared unconverted.
        const Currency used = u.Jenis == u"G" && Rate != 1 ? RoundCurr(Currency::fromDouble(u.Jml.toDouble() * Rate), 2)
                                                           : u.Jml;
        if (counted && (used < Currency() || used > m.Saldo)) {
            Message = QStringLiteral("Saldo %1 saat ini %2, jumlah %3 melebihi saldo.")
                          .arg(m.KdMRef, amount(m.Saldo), amount(used));
            return false;
        }
        // A giro cleared or bounced stays used in full: this document may no longer leave a
        // part of it unused.
        if (u.Jenis == u"G" && used < m.Saldo && !giroStillOpen(refsM, S, u.Id, IdDoc, whose, m.KdMRef, Message))
            return false;
    }
    return true;
}

bool CheckGirosKeptOf(TqoQuery& Q, TqoGlobal* Global, const TqoSettleSide& S, int IdDoc, QString& Message)
{
    Message.clear();
    // A void document yields no rows and so passes at once. DISTINCT has a giro that stands on
    // several lines checked once.
    if (!Q.OpenSQL(QStringLiteral("SELECT DISTINCT d.IdMRef FROM %1DB d JOIN %1 h ON (h.%2 = d.%2) "
                                  "WHERE d.%2 = %3 AND d.JenisMRef = 'G' AND h.Void = 0 ORDER BY d.IdMRef")
                       .arg(S.Table(), S.Id(), SqlInt(IdDoc))))
        return false;
    // The ids are collected first because refsM works on the same Q.
    QList<int> giros;
    for (; !Q.Eof(); Q.Next())
        giros << Q.Field(0).AsInteger();
    Q.Close();
    TDBMRef refsM(&Q, Global, S.MeansSide, true, true, false);
    for (const int id : giros) {
        TMRef any;
        // Without this document the giro has its part back; still open, it may take it.
        const TqoFind found = refsM.GetById(QStringLiteral("G"), id, S.Code, IdDoc, QString(), any);
        if (found == TqoFind::Failed)
            return false;
        if (found == TqoFind::Found && !giroStillOpen(refsM, S, id, IdDoc, QString(), any.KdMRef, Message))
            return false;
    }
    return true;
}

TqoSettleLinesOf::TqoSettleLinesOf(QObject* Owner, TqoGlobal* Global, const TqoSettleSide& S, bool Means)
    : TqoDocLines(Owner, Global->Connection, S.Table() + (Means ? QStringLiteral("DB") : QStringLiteral("DI")),
                  QStringLiteral("Id") + S.Alias() + (Means ? QStringLiteral("DB") : QStringLiteral("DI")), S.Id()),
      kind_(Means ? QStringLiteral("JenisMRef") : QStringLiteral("JenisTRef")),
      ref_(Means ? QStringLiteral("IdMRef") : QStringLiteral("IdTRef"))
{
}

QString TqoSettleLinesOf::LineColumns() const
{
    // LineValues must give its values in this same order.
    return QStringLiteral("%1, %2, Jml, Keterangan").arg(kind_, ref_);
}

QString TqoSettleLinesOf::LineValues(const TqoMemDataSet& L, int Row) const
{
    // The kind and reference columns come from kind_ and ref_, so one pair of methods serves both
    // line tables: JenisTRef and IdTRef for items, JenisMRef and IdMRef for means.
    return StrAt(L, Row, kind_) + QStringLiteral(", ") + IntAt(L, Row, ref_) + QStringLiteral(", ") +
           CurrAt(L, Row, QStringLiteral("Jml")) + QStringLiteral(", ") + StrAt(L, Row, QStringLiteral("Keterangan"));
}

// ---- header ------------------------------------------------------------------------------

TDBTBPiut::TDBTBPiut(QObject* Owner, TqoGlobal* Global_)
    : TqoDocTableOf(Owner, Global_,
                    {.Table = "qoARTBPiut", .Alias = "TBPiut", .IdField = "IdTBPiut", .KodeField = "BuktiTBPiut",
                     .Noun = "pembayaran piutang", .KodeCaption = "No. Bukti", .HasAktif = false, .HasVoid = true},
                    {"BP/", "TglTBPiut", "Pembayaran piutang %1 sudah diposting."}, &TTBPiut::IdTBPiut,
                    &TTBPiut::BuktiTBPiut)
{
}

QList<TqoColumn<TTBPiut>> TDBTBPiut::Columns() const
{
    using R = TTBPiut;
    // Ties the table's columns to the record's members; the columns of DocTailColumns follow them.
    return QList<TqoColumn<R>>{Col("BuktiTBPiut", &R::BuktiTBPiut), Col("TglTBPiut", &R::TglTBPiut),
                               Col("IdMCust", &R::IdMCust),         Col("TotalNota", &R::TotalNota),
                               Col("TotalBayar", &R::TotalBayar),   Col("IdMCurrency", &R::IdMCurrency),
                               Rate("Kurs", &R::Kurs)} +
           DocTailColumns();
}

QString TDBTBPiut::BuildListSql(bool LeaveOutVoid, bool Joined)
{
    return SettleListSql(TqoSettleSide::Receipt(), LeaveOutVoid, Joined);
}

QString TDBTBPiut::BuildDetailSql()
{
    return SettleDetailSql(TqoSettleSide::Receipt());
}

QString TDBTBPiut::BuildDetailBayarSql()
{
    return SettleDetailBayarSql(TqoSettleSide::Receipt());
}

QString TDBTBPiut::SelectSql() const
{
    return BuildListSql(false, true);
}

bool TDBTBPiut::GetById(int Id, TTBPiut& Record)
{
    // Reads through the same select as the list, void documents included, so a void one can still
    // be opened while one marked Hapus is not found.
    return ReadListed(BuildListSql(false, true), idIs(Id), QString(), Record);
}

void TDBTBPiut::SetupBrowse(TFormqoBrowse& B) const
{
    // Unlike the list, the picker leaves void documents out. The derived table keeps the alias
    // TBPiut.
    B.FromText = QStringLiteral("( ") + BuildListSql(true, true) + QStringLiteral(" ) TBPiut");
    SetPickerColumns(B,
                     {{"No. Bukti", "BuktiTBPiut", 100, 1},
                      {"Tanggal", "TglTBPiut", 80, 9},
                      {"Customer", "NmMCust", 120, 1},
                      {"Total", "TotalBayar", 80, 7},
                      {"Keterangan", "Keterangan", 200, 1}},
                     0);
}

bool TDBTBPiut::CheckSettlement(const TTBPiut& R, QString& Message)
{
    // This table object is itself the query the check runs on, so a result still open on it is
    // lost. R must carry the id under which its lines are stored, and its Kurs is the rate for the
    // giros.
    return CheckSettlementOf(*this, Global, TqoSettleSide::Receipt(), R.IdTBPiut, R.IdMCust, R.Kurs, Message);
}

// ---- lines -------------------------------------------------------------------------------

TDBTBPiutDI::TDBTBPiutDI(QObject* Owner, TqoGlobal* Global)
    : TqoSettleLinesOf(Owner, Global, TqoSettleSide::Receipt(), false)
{
}

QString TDBTBPiutDI::BuildSelectSql()
{
    return SettleItemSelectSql(TqoSettleSide::Receipt());
}

void TDBTBPiutDI::DefineFields(TqoMemDataSet& L)
{
    // Must describe the columns that BuildSelectSql returns; both use the Receipt side for that
    // reason.
    DefineSettleItemFields(TqoSettleSide::Receipt(), L);
}

TDBTBPiutDB::TDBTBPiutDB(QObject* Owner, TqoGlobal* Global)
    : TqoSettleLinesOf(Owner, Global, TqoSettleSide::Receipt(), true)
{
}

QString TDBTBPiutDB::BuildSelectSql()
{
    // Returns the select without a condition; the reader of the lines has to limit it to one
    // document.
    return SettleMeansSelectSql(TqoSettleSide::Receipt());
}

void TDBTBPiutDB::DefineFields(TqoMemDataSet& L)
{
    DefineSettleMeansFields(TqoSettleSide::Receipt(), L);
}
