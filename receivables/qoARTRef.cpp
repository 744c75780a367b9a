#include "receivables/qoARTRef.h"

#include <functional>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoReturnRefusal.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoMemDataSet.h"

namespace qoAR {

namespace {

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

const QList<TRefBranch> kCustomerBranches = {
    {"S", "Saldo Awal", "qoARTSACust", "TSACust", "IdTSACust", "BuktiTSACust", "TglNota", "TSACust.Jml",
     "TSACust.Jml", "TSACust.Jml - %1", false, "", "TSACust.Hapus = 0 AND TSACust.IsDP = 0", "TSACust.TglJT", "''",
     "", "TSACust.IdMSales", "0"},
    {"T", "Penjualan", "qoARTJual", "TJual", "IdTJual", "BuktiTJual", "TglTJual", "TJual.Netto",
     "TJual.Netto - TJual.PPNV", "TJual.Netto - %1", true, "", "TJual.Hapus = 0 AND TJual.Void = 0", "", "''", "",
     "TJual.IdMSales", "TJual.IdMSalesManager"},
    {"R", "Retur", "qoARTRJual", "TRJual", "IdTRJual", "BuktiTRJual", "TglTRJual", "-1 * TRJual.Netto",
     "-1 * (TRJual.Netto - TRJual.PPNV)", "-1 * (TRJual.Netto - %1)", true, "-1 * ",
     "TRJual.Hapus = 0 AND TRJual.Void = 0", "", "Coalesce(CONCAT('Retur dari ', TJual.BuktiTJual), '')",
     "LEFT OUTER JOIN qoARTJual TJual ON (TRJual.IdTJual = TJual.IdTJual)\n", "TRJual.IdMSales",
     "TRJual.IdMSalesManager", "TRJual.Netto"},
    // Per correction, the numbers of the documents its lines correct.
    {"K", "CN/DN", "qoARTKorPiut", "TKorPiut", "IdTKorPiut", "BuktiTKorPiut", "TglTKorPiut", "TKorPiut.TotalKoreksi",
     "TKorPiut.TotalKoreksi", "TKorPiut.TotalKoreksi - %1", false, "",
     "TKorPiut.Hapus = 0 AND TKorPiut.Void = 0", "TKorPiut.TglTKorPiut",
     "Coalesce(CONCAT('CN/DN Nota ', TKorPiutD.BuktiTRef), '')",
     "LEFT OUTER JOIN (SELECT d.IdTKorPiut, cast(GROUP_CONCAT(DISTINCT (CASE d.JenisTRef "
     "WHEN 'T' THEN TJual.BuktiTJual WHEN 'R' THEN TRJual.BuktiTRJual WHEN 'S' THEN "
     "TSACust.BuktiTSACust ELSE '' END) SEPARATOR ', ') as char(255)) as BuktiTRef\n"
     "  FROM qoARTKorPiutD d\n"
     "  LEFT OUTER JOIN qoARTJual TJual ON (d.JenisTRef = 'T' AND d.IdTRef = TJual.IdTJual)\n"
     "  LEFT OUTER JOIN qoARTRJual TRJual ON (d.JenisTRef = 'R' AND d.IdTRef = TRJual.IdTRJual)\n"
     "  LEFT OUTER JOIN qoARTSACust TSACust ON (d.JenisTRef = 'S' AND d.IdTRef = "
     "TSACust.IdTSACust)\n"
     "  GROUP BY d.IdTKorPiut) TKorPiutD ON (TKorPiut.IdTKorPiut = TKorPiutD.IdTKorPiut)\n",
     "0", "0"},
};

const QString kNoDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");

// The day an item came into the books (an opening note's entry, not its old note's date),
// unqualified: the as-of bound and the month a kept month-end counts it in, as the balances do.
QString entered(const TRefBranch& b)
{
    return QStringLiteral("Tgl") + L(b.Alias);
}

// Column (a party key) among the parties Condition holds for.
QString partiesOf(const TRefSide& Side, const QString& Column, const QString& Condition)
{
    return QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)").arg(Column, Side.IdParty(), Side.PartyTable, Condition);
}

// The live settlement lines of branch B's items, narrowed as its items are.
QString receiptsWhere(const TRefSide& Side, const TRefBranch& b, const QDate& AsOf, const QString& Code,
                      int IdTBPiut, const QString& ItemKey, const QString& ItemBukti, const QString& Customer,
                      const TRefFilter& Filter = {}, const QDate& EnteredSince = {})
{
    const QString jenis = L(b.Jenis), id = L(b.Id);
    QString receipts = QStringLiteral("m.Hapus = 0 AND m.Void = 0 ");
    if (AsOf.isValid())
        receipts += QStringLiteral("AND (") + SqlUpToDay(QStringLiteral("m.") + Side.TglPaid, AsOf) +
                    QStringLiteral(") ");
    receipts += QStringLiteral("AND d.JenisTRef = ") + SqlStr(jenis);
    if (Code == Side.Code)
        receipts += QStringLiteral(" AND m.") + Side.IdPaid + QStringLiteral(" <> ") + SqlInt(IdTBPiut);
    if (!ItemKey.isEmpty())
        receipts += QStringLiteral(" AND d.IdTRef = ") + ItemKey;
    else {
        QStringList of;
        if (!ItemBukti.isEmpty())
            of << L(b.Bukti) + QStringLiteral(" = ") + ItemBukti;
        if (!Customer.isEmpty())
            of << Side.IdParty() + QStringLiteral(" = ") + Customer;
        if (Filter.From.isValid())
            of << L(b.Tgl) + QStringLiteral(" >= ") + SqlDate(Filter.From);
        if (Filter.To.isValid())
            of << SqlUpToDay(L(b.Tgl), Filter.To);
        if (EnteredSince.isValid())
            of << entered(b) + QStringLiteral(" >= ") + SqlDate(EnteredSince);
        if (!Filter.Party.isEmpty())
            of << partiesOf(Side, Side.IdParty(), Filter.Party);
        if (!of.isEmpty())
            receipts += QStringLiteral(" AND d.IdTRef IN (SELECT ") + id + QStringLiteral(" FROM ") + L(b.Table) +
                        QStringLiteral(" WHERE ") + of.join(QStringLiteral(" AND ")) + u')';
    }
    return receipts;
}

}  // namespace

QString DueDateSql(const QString& A, const QString& Tgl)
{
    return QStringLiteral("(CASE WHEN %1.CaraBayar IN (1, 2) THEN Date_Add(%1.%2, Interval "
                          "%1.CaraBayarTempo Day) ELSE %1.%2 END)")
        .arg(A, Tgl);
}

namespace {
// One CASE over a side's kinds on the line aliased Line, each kind's expression (Of) under its
// suffixed alias.
QString itemCase(const TRefSide& Side, const QString& Line, const QString& Suffix,
                 const std::function<QString(const TRefBranch&)>& Of, const QString& Else)
{
    QString s = QStringLiteral("(CASE %1.JenisTRef").arg(Line);
    for (const TRefBranch& b : Side.Branches) {
        const QString a = L(b.Alias);
        s += QStringLiteral(" WHEN '%1' THEN ").arg(L(b.Jenis)) + Of(b).replace(a + u'.', a + Suffix + u'.');
    }
    return s + QStringLiteral(" ELSE %1 END)").arg(Else);
}
}  // namespace

QHash<QString, QString> TRefSide::KindWords() const
{
    QHash<QString, QString> words;
    for (const TRefBranch& b : Branches)
        words.insert(QLatin1String(b.Jenis), QLatin1String(b.Label));
    return words;
}

QString TRefSide::ItemColumns(const QString& Line, const QString& Suffix) const
{
    return itemCase(*this, Line, Suffix, [](const TRefBranch& b) { return L(b.Alias) + u'.' + L(b.Bukti); },
                    QStringLiteral("''")) +
           QStringLiteral(" as BuktiTRef, ") +
           itemCase(*this, Line, Suffix, [](const TRefBranch& b) { return L(b.Stored ? b.Stored : b.Nominal); },
                    QStringLiteral("0")) +
           QStringLiteral(" as NominalTRef, ") +
           itemCase(*this, Line, Suffix,
                    [](const TRefBranch& b) { return *b.TglJT ? L(b.TglJT) : DueDateSql(L(b.Alias), L(b.Tgl)); },
                    QStringLiteral("0")) +
           QStringLiteral(" as TglJT");
}

QString TRefSide::ItemRate(const QString& Line, const QString& Suffix) const
{
    return itemCase(*this, Line, Suffix, [](const TRefBranch& b) { return L(b.Alias) + QStringLiteral(".Kurs"); },
                    QStringLiteral("0"));
}

QString TRefSide::ItemJoins(const QString& Line, const QString& Suffix) const
{
    QString s;
    for (const TRefBranch& b : Branches)
        s += QStringLiteral("LEFT OUTER JOIN %1 %2 ON (%3.JenisTRef = '%4' AND %3.IdTRef = %2.%5)\n")
                 .arg(L(b.Table), L(b.Alias) + Suffix, Line, L(b.Jenis), L(b.Id));
    return s;
}

const TRefSide& TRefSide::Customer()
{
    static const TRefSide side{.Branches = kCustomerBranches,
                               .Party = QStringLiteral("Cust"),
                               .PartyTable = QStringLiteral("qoARMCust"),
                               .Lines = QStringLiteral("qoARTBPiutDI"),
                               .Header = QStringLiteral("qoARTBPiut"),
                               .PaidAlias = QStringLiteral("TBPiut"),
                               .TglPaid = QStringLiteral("TglTBPiut"),
                               .IdPaid = QStringLiteral("IdTBPiut"),
                               .Code = QStringLiteral("RBP"),
                               .Extended = true,
                               .KursColumn = false,
                               .PartyCaption = QStringLiteral("Customer"),
                               .ClosingTable = QStringLiteral("qoARTRefTutup"),
                               .ClosingName = QStringLiteral("Nota Piutang Terbuka")};
    return side;
}

TDBTRef::TDBTRef(QObject* Owner, TqoGlobal* Global_, bool IncludeKoreksi_)
    : TDBTRef(Owner, Global_, IncludeKoreksi_, TRefSide::Customer())
{
}

TDBTRef::TDBTRef(QObject* Owner, TqoGlobal* Global_, bool IncludeKoreksi_, const TRefSide& Side_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_), IncludeKoreksi(IncludeKoreksi_), Side(Side_)
{
}

TDBTRef::~TDBTRef()
{
    delete FBrowse;
    delete FBrowseDetail;
}

namespace {
// The live settlements of branch B's items grouped per item (JmlBayar signed as the kind
// takes them, TglBayar the last one's date), joined on Key under the side's paid alias.
QString paidJoin(const TRefSide& Side, const TRefBranch& b, const QString& Where, const QString& Key)
{
    return QStringLiteral("LEFT OUTER JOIN (SELECT d.IdTRef, ") + L(b.PaidSign) +
           QStringLiteral("sum(d.Jml) as JmlBayar, max(m.%1) as TglBayar\n"
                          "  FROM %2 d LEFT OUTER JOIN %3 m ON (d.%4 = m.%4)\n  WHERE ")
               .arg(Side.TglPaid, Side.Lines, Side.Header, Side.IdPaid) +
           Where + QStringLiteral("\n  GROUP BY d.IdTRef) %1 ON (").arg(Side.PaidAlias) + Key +
           QStringLiteral(" = %1.IdTRef)\n").arg(Side.PaidAlias);
}

// Branch B's live settlement lines dated from Since (whole days; invalid: any) and before
// Before (invalid: any).
QString settledBetween(const TRefSide& Side, const TRefBranch& b, const QDate& Since, const QDate& Before)
{
    QString s = QStringLiteral("m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = ") + SqlStr(L(b.Jenis));
    if (Since.isValid())
        s += QStringLiteral(" AND m.") + Side.TglPaid + QStringLiteral(" >= ") + SqlDate(Since);
    if (Before.isValid())
        s += QStringLiteral(" AND m.") + Side.TglPaid + QStringLiteral(" < ") + SqlDate(Before);
    return s;
}

// What the kept rows K of a kind hold for: the item's date in From .. To, due before
// DueBefore, of the parties Party holds for.
QString keptWhere(const TRefSide& Side, const TRefFilter& Filter)
{
    QString s;
    if (Filter.From.isValid())
        s += QStringLiteral(" AND K.TglTRef >= ") + SqlDate(Filter.From);
    if (Filter.To.isValid())
        s += QStringLiteral(" AND ") + SqlUpToDay(QStringLiteral("K.TglTRef"), Filter.To);
    if (Filter.DueBefore.isValid())
        s += QStringLiteral(" AND K.TglJT < ") + SqlDate(Filter.DueBefore);
    if (!Filter.Party.isEmpty())
        s += QStringLiteral(" AND ") + partiesOf(Side, QStringLiteral("K.") + Side.IdParty(), Filter.Party);
    return s;
}

// The kept rows K of branch B's kind in the month Kept, with the item's row under its alias.
QString keptFrom(const TRefSide& Side, const TRefBranch& b)
{
    return Side.ClosingTable + QStringLiteral(" K JOIN ") + L(b.Table) + u' ' + L(b.Alias) + QStringLiteral(" ON (") +
           L(b.Alias) + u'.' + L(b.Id) + QStringLiteral(" = K.IdTRef)");
}

QString keptOf(const TRefBranch& b, const TClosing& Kept)
{
    return QStringLiteral("K.Periode = ") + SqlInt(Kept.Periode) + QStringLiteral(" AND K.JenisTRef = ") +
           SqlStr(L(b.Jenis));
}

// What is paid of a kept item: its sum up to the month's end and the later settlements'.
const QString kKeptPaid = QStringLiteral("(K.JmlBayar + Coalesce(%1.JmlBayar, 0))");
const QString kKeptPaidDate = QStringLiteral("Coalesce(%1.TglBayar, K.TglBayar)");
}  // namespace

QString TDBTRef::buildUnion(const QString& Jenis, const QDate& AsOf, const QString& Code,
                            int IdTBPiut, const QString& ItemKey, const QString& ItemBukti,
                            const QString& Customer, bool Narrow, const TRefFilter& Filter,
                            const TClosing& Kept) const
{
    const QString party = Side.Party, idParty = Side.IdParty();
    // Kept rows hold open items only: they serve a report of open items alone.
    const bool kept = Kept.Exists() && Filter.Open && !Side.ClosingTable.isEmpty();
    const QDate after = kept ? Kept.End.addDays(1) : QDate();
    QStringList branches;
    for (const TRefBranch& b : Side.Branches) {
        const QString jenis = L(b.Jenis), a = L(b.Alias), id = L(b.Id);
        if (!(Jenis.isEmpty() || Jenis == jenis))
            continue;
        if (jenis == QStringLiteral("K") && !IncludeKoreksi)
            continue;
        // The one item asked for, in the branch and in its settlements alike.
        QString item;
        if (!ItemKey.isEmpty())
            item = a + u'.' + id + QStringLiteral(" = ") + ItemKey;
        else if (!ItemBukti.isEmpty())
            item = a + u'.' + L(b.Bukti) + QStringLiteral(" = ") + ItemBukti;
        else if (!Customer.isEmpty())
            item = a + u'.' + idParty + QStringLiteral(" = ") + Customer;

        const QString tglJT = *b.TglJT ? L(b.TglJT) : DueDateSql(a, L(b.Tgl));
        const QString head = QStringLiteral("SELECT ") + SqlStr(jenis) + QStringLiteral(" as JenisTRef, ");
        const QString saldoOf = u'(' + L(b.Saldo) + u')';
        // The branch's columns and FROM, given what was paid of the item and when last.
        const auto select = [&](const QString& Paid, const QString& PaidDate, const QString& From) {
            const QString saldo = saldoOf.arg(Paid);
            // Offered while anything stands, overpaid too: a line of the overpayment takes it back.
            const QString available = QStringLiteral("IF(") + saldo + QStringLiteral(" = 0, 0, 1)");
            QString s;
            if (Narrow) {
                s = head + a + u'.' + L(b.Bukti) + QStringLiteral(" as BuktiTRef, ") + a + u'.' + L(b.Tgl) +
                    QStringLiteral(" as TglTRef, ") + tglJT + QStringLiteral(" as TglJT, ") + a +
                    QStringLiteral(".IdMCurrency, ") + L(b.Nominal) + QStringLiteral(" as Nominal, ") + saldo +
                    QStringLiteral(" as Saldo, ") + a + u'.' + idParty + QStringLiteral("\nFROM ") + From + u'\n';
                return s;
            }
            s = head + SqlStr(L(b.Label)) + QStringLiteral(" as LabelTRef, ") + a + u'.' + id +
                QStringLiteral(" as IdTRef, ") + a + u'.' + L(b.Bukti) + QStringLiteral(" as BuktiTRef, ") + a + u'.' +
                L(b.Tgl) + QStringLiteral(" as TglTRef, ") + tglJT + QStringLiteral(" as TglJT, ") + L(b.Keterangan) +
                QStringLiteral(" as Keterangan, ") + a + QStringLiteral(".IdMCurrency, ") + a +
                QStringLiteral(".Kurs, ") + L(b.Nominal) + QStringLiteral(" as Nominal, ");
            if (Side.Extended) {
                const QString saldoExc = b.ExcByNetto ? saldo + QStringLiteral(" * ((") + a +
                                                            QStringLiteral(".Netto - ") + a +
                                                            QStringLiteral(".PPNV) / ") + a + QStringLiteral(".Netto)")
                                                      : saldo;
                s += L(b.NominalExc) + QStringLiteral(" as NominalExcPPN, ") + saldo + QStringLiteral(" as Saldo, ") +
                     saldoExc + QStringLiteral(" as SaldoExcPPN, IF(") + saldo +
                     QStringLiteral(" = 0, Coalesce(%1, ").arg(PaidDate) + kNoDate +
                     QStringLiteral("), ") + kNoDate + QStringLiteral(") as TglLunas, ") +
                     available + QStringLiteral(" as IsAvailable, ") + L(b.Sales) +
                     QStringLiteral(" as IdMSales, ") + L(b.Manager) + QStringLiteral(" as IdMSalesManager, ");
            } else {
                s += saldo + QStringLiteral(" as Saldo, ") + available + QStringLiteral(" as IsAvailable, ");
            }
            return s +
                   QStringLiteral("%1.%2, Coalesce(M%3.KdM%3, '') as KdM%3, Coalesce(M%3.NmM%3, '') as NmM%3\nFROM ")
                       .arg(a, idParty, party) +
                   From +
                   QStringLiteral("\nLEFT OUTER JOIN %1 M%2 ON (%3.%4 = M%2.%4)\n")
                       .arg(Side.PartyTable, party, a, idParty) +
                   L(b.Joins);
        };
        // Filter's conditions on the branch's own columns.
        const auto narrowed = [&](const TRefFilter& F, const QString& Saldo) {
            QString s;
            const QString tgl = a + u'.' + L(b.Tgl);
            if (F.From.isValid())
                s += QStringLiteral(" AND ") + tgl + QStringLiteral(" >= ") + SqlDate(F.From);
            if (F.To.isValid())
                s += QStringLiteral(" AND ") + SqlUpToDay(tgl, F.To);
            if (F.DueBefore.isValid())
                s += QStringLiteral(" AND ") + tglJT + QStringLiteral(" < ") + SqlDate(F.DueBefore);
            if (F.Open)
                s += QStringLiteral(" AND ") + Saldo + QStringLiteral(" <> 0");
            if (!F.Party.isEmpty())
                s += QStringLiteral(" AND ") + partiesOf(Side, a + u'.' + idParty, F.Party);
            return s;
        };

        if (kept) {
            // The items open at the month's end, less what later settlements paid of them.
            const QString paid = kKeptPaid.arg(Side.PaidAlias);
            const QString only = keptWhere(Side, Filter);
            QString later = settledBetween(Side, b, after, QDate());
            if (!only.isEmpty())
                later += QStringLiteral(" AND d.IdTRef IN (SELECT K.IdTRef FROM ") + Side.ClosingTable +
                         QStringLiteral(" K WHERE ") + keptOf(b, Kept) + only + u')';
            branches << select(paid, kKeptPaidDate.arg(Side.PaidAlias), keptFrom(Side, b)) +
                            paidJoin(Side, b, later, a + u'.' + id) + QStringLiteral("WHERE ") + keptOf(b, Kept) +
                            QStringLiteral(" AND ") + L(b.Live) + only + QStringLiteral(" AND ") + saldoOf.arg(paid) +
                            QStringLiteral(" <> 0\n");
            // Then the items entered after it, as without kept rows (where a kind's date is its
            // entry, none when the report ends before).
            if (Filter.To.isValid() && Filter.To < after && L(b.Tgl) == entered(b))
                continue;
        }
        const QString receipts =
            receiptsWhere(Side, b, AsOf, Code, IdTBPiut, ItemKey, ItemBukti, Customer, Filter, after);
        const QString paid = QStringLiteral("Coalesce(%1.JmlBayar, 0)").arg(Side.PaidAlias);
        QString s = select(paid, Side.PaidAlias + QStringLiteral(".TglBayar"), L(b.Table) + u' ' + a) +
                    paidJoin(Side, b, receipts, a + u'.' + id) + QStringLiteral("WHERE ") + L(b.Live);
        // In the books from the day it was entered, whatever date it ages from.
        if (AsOf.isValid())
            s += QStringLiteral(" AND (") + SqlUpToDay(a + u'.' + entered(b), AsOf) + u')';
        if (after.isValid())
            s += QStringLiteral(" AND ") + a + u'.' + entered(b) + QStringLiteral(" >= ") + SqlDate(after);
        if (!item.isEmpty())
            s += QStringLiteral(" AND ") + item;
        branches << s + narrowed(Filter, saldoOf.arg(paid)) + u'\n';
    }
    return branches.join(QStringLiteral("UNION ALL "));
}

QString TDBTRef::ClosingSql(int Periode, const QDate& End, const TClosing& From) const
{
    const QString idParty = Side.IdParty();
    const QDate since = From.Exists() ? From.End.addDays(1) : QDate(), before = End.addDays(1);
    QStringList parts;
    for (const TRefBranch& b : Side.Branches) {
        const QString a = L(b.Alias), id = L(b.Id), tgl = a + u'.' + L(b.Tgl), entry = a + u'.' + entered(b);
        const QString head = QStringLiteral("SELECT ") + SqlStr(L(b.Jenis)) + QStringLiteral(" as JenisTRef, ");
        const QString saldoOf = u'(' + L(b.Saldo) + u')';
        if (From.Exists()) {
            // The items open at the earlier month's end and what the months since paid of them.
            const QString paid = kKeptPaid.arg(Side.PaidAlias);
            parts << head + QStringLiteral("K.IdTRef, K.%1, K.IdMCurrency, K.TglTRef, K.TglJT, ").arg(idParty) + paid +
                         QStringLiteral(" as JmlBayar, ") + kKeptPaidDate.arg(Side.PaidAlias) +
                         QStringLiteral(" as TglBayar, ") + saldoOf.arg(paid) + QStringLiteral(" as Saldo\nFROM ") +
                         keptFrom(Side, b) + u'\n' +
                         paidJoin(Side, b, settledBetween(Side, b, since, before), a + u'.' + id) +
                         QStringLiteral("WHERE ") + keptOf(b, From) + QStringLiteral(" AND ") + L(b.Live) + u'\n';
        }
        // The items entered since, with every settlement up to End (one may be dated before
        // the item it pays).
        QString dated = entry + QStringLiteral(" < ") + SqlDate(before);
        if (since.isValid())
            dated += QStringLiteral(" AND ") + entry + QStringLiteral(" >= ") + SqlDate(since);
        QString settled = settledBetween(Side, b, QDate(), before);
        if (since.isValid())
            settled += QStringLiteral(" AND d.IdTRef IN (SELECT ") + id + QStringLiteral(" FROM ") + L(b.Table) + u' ' +
                       a + QStringLiteral(" WHERE ") + dated + u')';
        const QString paid = QStringLiteral("Coalesce(%1.JmlBayar, 0)").arg(Side.PaidAlias);
        parts << head + a + u'.' + id + QStringLiteral(" as IdTRef, ") + a + u'.' + idParty + QStringLiteral(", ") +
                     a + QStringLiteral(".IdMCurrency, ") + tgl + QStringLiteral(" as TglTRef, ") +
                     (*b.TglJT ? L(b.TglJT) : DueDateSql(a, L(b.Tgl))) + QStringLiteral(" as TglJT, ") + paid +
                     QStringLiteral(" as JmlBayar, %1.TglBayar, ").arg(Side.PaidAlias) + saldoOf.arg(paid) +
                     QStringLiteral(" as Saldo\nFROM ") + L(b.Table) + u' ' + a + u'\n' +
                     paidJoin(Side, b, settled, a + u'.' + id) + QStringLiteral("WHERE ") + L(b.Live) +
                     QStringLiteral(" AND ") + dated + u'\n';
    }
    const QString columns =
        QStringLiteral("JenisTRef, IdTRef, %1, IdMCurrency, TglTRef, TglJT, JmlBayar, TglBayar, Saldo").arg(idParty);
    return QStringLiteral("INSERT INTO ") + Side.ClosingTable + QStringLiteral(" (Periode, ") + columns +
           QStringLiteral(")\nSELECT ") + SqlInt(Periode) + QStringLiteral(", ") + columns +
           QStringLiteral(" FROM (\n") + parts.join(QStringLiteral("UNION ALL ")) +
           QStringLiteral(") Kept WHERE Saldo <> 0");
}

bool TDBTRef::WriteClosing(int Periode, const QDate& End)
{
    TClosing from;
    return TDBPosting(nullptr, Connection).LastClosing(Side.ClosingName, End.addDays(-1), from) &&
           ExecSQL(ClosingSql(Periode, End, from));
}

bool TDBTRef::LastKept(TClosing& Kept)
{
    return TDBPosting(nullptr, Connection).LastClosing(Side.ClosingName, QDate(9999, 12, 31), Kept);
}

QString TDBTRef::BuildRefSqlAsOf(const QString& Jenis, int IdTRef, const QDate& AsOf,
                                 const QString& Code, int IdTBPiut) const
{
    return buildUnion(Jenis, AsOf, Code, IdTBPiut, Jenis.isEmpty() ? QString() : SqlInt(IdTRef),
                      QString());
}

QString TDBTRef::BuildOpenSqlAsOf(const QDate& AsOf) const
{
    return buildUnion(QString(), AsOf, QString(), -1, QString(), QString(), QString(), true);
}

QString TDBTRef::BuildRefSql(const QString& Jenis, int IdTRef, const QString& Code,
                             int IdTBPiut) const
{
    return BuildRefSqlAsOf(Jenis, IdTRef, QDate(), Code, IdTBPiut);
}

QString TDBTRef::BuildRefSqlOf(const TRefFilter& Filter, const TClosing& Kept) const
{
    return buildUnion(QString(), QDate(), QString(), -1, QString(), QString(), QString(), false, Filter, Kept);
}

QString TDBTRef::BuildRefSqlOfCustomer(int IdMCust, const QString& Code, int IdTBPiut) const
{
    return BuildRefSqlOfParty(IdMCust, Code, IdTBPiut);
}

QString TDBTRef::BuildRefSqlOfParty(int IdParty, const QString& Code, int IdDoc) const
{
    return buildUnion(QString(), QDate(), Code, IdDoc, QString(), QString(), SqlInt(IdParty));
}

namespace {
// The kind as a filter: one of the four letters, else all kinds.
QString kindOf(const QString& Jenis)
{
    static const QStringList kinds = {"S", "T", "R", "K"};
    return kinds.contains(Jenis) ? Jenis : QString();
}
}  // namespace

bool TDBTRef::readOne(const QString& Union, const QString& Extra, TTRef& Record)
{
    QString sql = QStringLiteral("SELECT * FROM (") + Union + QStringLiteral(") TRef");
    if (!Extra.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + Extra;
    if (!OpenSQL(sql))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(Record);
    Close();
    return found;
}

bool TDBTRef::GetByRef(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut,
                       const QString& Extra, TTRef& Record)
{
    return readOne(buildUnion(kindOf(Jenis), QDate(), Code, IdTBPiut, SqlInt(IdTRef), QString()),
                   Extra, Record);
}

bool TDBTRef::GetByBukti(const QString& Jenis, const QString& Bukti, const QString& Code,
                         int IdTBPiut, const QString& Extra, TTRef& Record)
{
    return readOne(buildUnion(kindOf(Jenis), QDate(), Code, IdTBPiut, QString(), SqlStr(Bukti)),
                   Extra, Record);
}

QString TDBTRef::saldoSql(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut) const
{
    // The balance alone, what was paid as a subquery of the one row: a clerk's line check
    // waits for it, and the list's grouped receipts would be materialised first.
    QString one;
    for (const TRefBranch& b : Side.Branches) {
        if (Jenis != L(b.Jenis) || (Jenis == QStringLiteral("K") && !IncludeKoreksi))
            continue;
        const QString a = L(b.Alias), key = SqlInt(IdTRef);
        const QString paid =
            QStringLiteral("Coalesce((SELECT ") + L(b.PaidSign) +
            QStringLiteral("sum(d.Jml) FROM %1 d LEFT OUTER JOIN %2 m ON (d.%3 = m.%3) WHERE ")
                .arg(Side.Lines, Side.Header, Side.IdPaid) +
            receiptsWhere(Side, b, QDate(), Code, IdTBPiut, key, QString(), QString()) + QStringLiteral("), 0)");
        one = QStringLiteral("SELECT ") + L(b.Saldo).arg(paid) +
                        QStringLiteral(" as Saldo FROM ") + L(b.Table) + u' ' + a +
                        QStringLiteral(" WHERE ") + L(b.Live) + QStringLiteral(" AND ") + a +
                        u'.' + L(b.Id) + QStringLiteral(" = ") + key;
    }
    return one.isEmpty() ? QStringLiteral("SELECT * FROM (") + BuildRefSql(Jenis, IdTRef, Code, IdTBPiut) +
                               QStringLiteral(") TRef ")
                         : one;
}

Currency TDBTRef::GetSaldo(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut,
                           bool* Ok)
{
    // A line is checked again as it is edited and a save reads it again under its locks:
    // each statement is built once.
    const auto key = std::make_tuple(Jenis, IdTRef, Code, IdTBPiut);
    auto it = SaldoSql_.find(key);
    if (it == SaldoSql_.end()) {
        if (SaldoSql_.size() >= 64)
            SaldoSql_.clear();
        it = SaldoSql_.emplace(key, saldoSql(Jenis, IdTRef, Code, IdTBPiut)).first;
    }
    const bool opened = OpenSQL(it->second);
    if (Ok)
        *Ok = opened;
    if (!opened)
        return Currency();
    const Currency saldo = Eof() ? Currency() : FieldByName(QStringLiteral("Saldo")).AsCurrency();
    Close();
    return saldo;
}

bool TDBTRef::LockOfCustomer(const QString& Jenis, int IdTRef, const QString& Code, int IdDoc, int IdMCust,
                             const QString& Missing, TTRef& Item, QString& Message)
{
    return LockOfParty(Jenis, IdTRef, Code, IdDoc, IdMCust, Missing, Item, Message);
}

bool TDBTRef::LockOfParty(const QString& Jenis, int IdTRef, const QString& Code, int IdDoc, int IdMCust,
                          const QString& Missing, TTRef& Item, QString& Message)
{
    Message.clear();
    const TRefBranch* branch = nullptr;
    for (const TRefBranch& b : Side.Branches)
        if (Jenis == L(b.Jenis) && (IncludeKoreksi || Jenis != QStringLiteral("K")))
            branch = &b;
    if (!branch) {
        Message = QStringLiteral("Jenis nota %1 tidak dikenal.").arg(Jenis);
        return false;
    }
    // Under the lock row the returns of it and an edit weighing what was paid take too.
    if (!LockRow(L(branch->Table), L(branch->Id), IdTRef, qoReturn::SourceLockName(L(branch->Table), IdTRef)))
        return false;
    const int errors = Connection->Errors();
    if (GetByRef(Jenis, IdTRef, Code, IdDoc, OfParty(IdMCust), Item))
        return true;
    // A read that failed (its error shown, or a conflict the save runs again for) found
    // nothing missing.
    if (Connection->Errors() == errors)
        Message = Missing;
    return false;
}

void TDBTRef::ReadRecord(TTRef& R)
{
    R.JenisTRef = FieldByName(QStringLiteral("JenisTRef")).AsString();
    R.LabelTRef = FieldByName(QStringLiteral("LabelTRef")).AsString();
    R.IdTRef = FieldByName(QStringLiteral("IdTRef")).AsInteger();
    R.BuktiTRef = FieldByName(QStringLiteral("BuktiTRef")).AsString();
    R.TglTRef = FieldByName(QStringLiteral("TglTRef")).AsDateTime();
    R.TglJT = FieldByName(QStringLiteral("TglJT")).AsDateTime();
    R.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
    R.IdMCurrency = FieldByName(QStringLiteral("IdMCurrency")).AsInteger();
    R.Kurs = FieldByName(QStringLiteral("Kurs")).AsFloat();
    R.Nominal = FieldByName(QStringLiteral("Nominal")).AsCurrency();
    R.Saldo = FieldByName(QStringLiteral("Saldo")).AsCurrency();
}

void TDBTRef::setupColumns(TFormqoBrowse& B) const
{
    B.Fields.Clear();
    B.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdTRef"), QStringLiteral("IdTRef"), 3, 0, false);
    B.Fields.AddEx(QStringLiteral("JenisTRef"), QStringLiteral("JenisTRef"), QStringLiteral("JenisTRef"), 1, 0,
                   false);
    struct Column {
        const char* Caption;
        const char* Field;
        int Width;
        int DataType;
    };
    static const Column columns[] = {
        {"Jenis", "LabelTRef", 80, 1},   {"No. Bukti", "BuktiTRef", 80, 1},
        {"Tgl", "TglTRef", 80, 9},       {nullptr, nullptr, 120, 1},
        {"Jatuh Tempo", "TglJT", 80, 9}, {"Keterangan", "Keterangan", 200, 1},
        {"Nominal", "Nominal", 80, 7},   {"Saldo", "Saldo", 80, 7}};
    for (const Column& c : columns) {
        const QString field = c.Field ? L(c.Field) : QStringLiteral("NmM") + Side.Party;
        B.Fields.Add(c.Caption ? L(c.Caption) : Side.PartyCaption, field, field, c.DataType, c.Width);
    }
    if (Side.KursColumn)
        B.Fields.Add(QStringLiteral("Kurs"), QStringLiteral("Kurs"), QStringLiteral("Kurs"), 7, 80);
    B.IdFieldName = QStringLiteral("IdTRef");
    B.KodeFieldName = QStringLiteral("BuktiTRef");
    B.DefaultFilterFieldIdx = 1;
    B.DefaultOrderFieldIdx = 1;
}

TFormqoBrowse* TDBTRef::Browse()
{
    if (!FBrowse) {
        FBrowse = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global);
        FBrowse->FromText = QStringLiteral("( ") + BuildRefSql(QString(), -1, QString(), 0) +
                            QStringLiteral(" ) TRef");
        setupColumns(*FBrowse);
        FBrowse->Key2FieldName = QStringLiteral("JenisTRef");
        FBrowse->Key4FieldName = QStringLiteral("Keterangan");
    }
    return FBrowse;
}

QString TDBTRef::BrowseDetailFrom(int IdMCust, const QString& Code, int IdTBPiut) const
{
    // Each branch reads only this customer's items and their receipts.
    return QStringLiteral("( SELECT TRef.*, CONCAT(TRef.JenisTRef, ':', TRef.IdTRef) as KeyTRef FROM (") +
           BuildRefSqlOfParty(IdMCust, Code, IdTBPiut) + QStringLiteral(") TRef ) TRef");
}

QString TDBTRef::OpenOfCustomer(int IdMCust)
{
    return QStringLiteral("IsAvailable = ") + SqlInt(1) + QStringLiteral(" AND IdMCust = ") + SqlInt(IdMCust);
}

QString TDBTRef::OfParty(int IdParty) const
{
    return Side.IdParty() + QStringLiteral(" = ") + SqlInt(IdParty);
}

QString TDBTRef::OpenOf(int IdParty) const
{
    return QStringLiteral("IsAvailable = ") + SqlInt(1) + QStringLiteral(" AND ") + OfParty(IdParty);
}

QList<TPickedRef> TDBTRef::BrowseDetail(int IdMCust, const QString& Code, int IdTBPiut)
{
    if (!FBrowseDetail) {
        // The picked rows land here: the item's number and its kind and id as one key,
        // since numbers of different kinds may be alike.
        if (!FPicked) {
            FPicked = new TqoMemDataSet(this);
            FPicked->AddField(QStringLiteral("BuktiTRef"), TqoFieldKind::String, 255);
            FPicked->AddField(QStringLiteral("KeyTRef"), TqoFieldKind::String, 40);
        }
        FBrowseDetail = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global, FPicked);
        setupColumns(*FBrowseDetail);
        // The key is read off the list's own columns: it must be one of them, hidden.
        FBrowseDetail->Fields.AddEx(QStringLiteral("KeyTRef"), QStringLiteral("KeyTRef"), QStringLiteral("KeyTRef"), 1, 0,
                                    false);
        FBrowseDetail->IdFieldName = QStringLiteral("KeyTRef");
        FBrowseDetail->TargetIdFieldName = QStringLiteral("KeyTRef");
        FBrowseDetail->TargetKodeFieldName = QStringLiteral("BuktiTRef");
    }
    TFormqoBrowse& B = *FBrowseDetail;
    B.FromText = BrowseDetailFrom(IdMCust, Code, IdTBPiut);
    B.Where2Text = OpenOf(IdMCust);
    FPicked->EmptyDataSet();
    B.exec();
    QList<TPickedRef> picked;
    for (int r = 0; r < FPicked->RecordCount(); ++r) {
        const QString key = FPicked->Value(r, FPicked->FieldIndex(QStringLiteral("KeyTRef"))).toString();
        const int colon = key.indexOf(u':');
        picked.append({key.left(colon), key.mid(colon + 1).toInt(),
                       FPicked->Value(r, FPicked->FieldIndex(QStringLiteral("BuktiTRef"))).toString()});
    }
    FPicked->EmptyDataSet();
    return picked;
}

void TDBTRef::SetBrowseSql(const QString& Jenis, int IdTRef, const QString& Code, int IdTBPiut)
{
    Browse()->FromText = QStringLiteral("( ") + BuildRefSql(Jenis, IdTRef, Code, IdTBPiut) +
                         QStringLiteral(" ) TRef");
}

}  // namespace qoAR
