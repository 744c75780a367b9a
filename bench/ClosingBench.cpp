// The reports that start from the month-end figures the posting run keeps, after 1, 3 and 5
// years of posted history with one open month of the same size (bench/PostingData: 1,000
// documents of every kind a month), the three books measured in the same rounds. Each report
// of a book runs beside the hand-written statement a MariaDB developer would write over the
// same kept figures and documents (the kept month looked up in a round trip of its own, as
// the program looks up its own, then named by its number and the documents after it by
// their dates), which must give the program's rows, columns and order before anything is
// timed. The goals: each report within 1.2x of its 1-year figure and within
// 1.5x of its hand statement. Cards and summaries: their opening is the position of the day
// before, measured against its hand statement as the positions are; the whole report is
// measured for its growth with the history.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/KeptHand.h"
#include "bench/PostingData.h"
#include "bench/StockData.h"
#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRek.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "payables/qoAPTRef.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARTRef.h"

namespace {

constexpr int Documents = 1000;
constexpr int Customer = 7, Supplier = 11;

// The histories measured: 1, 3 and 5 years, or those OMBRIT_BENCH_HISTORIES lists ("12,36").
std::vector<int> histories()
{
    std::vector<int> l;
    for (const QString& h : bench::env("OMBRIT_BENCH_HISTORIES").split(u',', Qt::SkipEmptyParts))
        l.push_back(h.toInt());
    return l.empty() ? std::vector<int>{12, 36, 60} : l;
}

// One book: its history posted, its open month.
struct Book {
    int History = 0;
    std::unique_ptr<TqoGlobal> Global;
    std::unique_ptr<TDBMBrg> Brg;
    QDate Since;  // the open month's first day (the day after the kept figures)
    QDate AsOf;   // its last day: the date of the positions
    QDate From;   // its 15th: the first day of the cards and summaries
    std::string Name(char Side) const { return Side + std::to_string(History); }
    TqoDBMySQL* Connection() const { return Global->Connection; }
};

std::vector<Book>* booksOf(benchmark::State& state)
{
    static std::vector<Book> books;
    if (books.empty()) {
        for (const int history : histories()) {
            Book b;
            b.History = history;
            if (!(b.Global = bench::postingData(state, Documents, history))) {
                books.clear();
                return nullptr;
            }
            b.Brg = std::make_unique<TDBMBrg>(nullptr, b.Global.get(), 0);
            b.Since = bench::postingFirstMonth().addMonths(history);
            b.AsOf = b.Since.addMonths(1).addDays(-1);
            b.From = b.Since.addDays(14);
            books.push_back(std::move(b));
        }
        bench::atExit([] { books.clear(); });
    }
    return &books;
}

QString day(const QDate& Day)
{
    return Day.toString(QStringLiteral("''yyyy-MM-dd''"));
}


// The kept month a hand statement starts from, found as the program finds its own: the last
// posted month whose mark Name carries and whose end is on or before AsOf, read in a round
// trip of its own before the statement (the statements then name it and the day after it as
// constants, as they name the report's dates). Shown: the period of the month of Month
// (invalid: none), read in the same round trip.
struct Mark {
    int Periode = 0;
    QDate End;
    int Shown = 0;
    QDate Since() const { return End.addDays(1); }
};

Mark markOf(Book& b, const QString& Name, const QDate& AsOf, const QDate& Month = {})
{
    QSqlQuery q(b.Connection()->Handle());
    const QString shown =
        Month.isValid() ? QStringLiteral(", (SELECT COALESCE(MAX(S.Periode), 0) FROM qoGLPosting S WHERE S.Tgl >= %1 AND S.Tgl < %2 "
                                         "AND (S.Posted = 1 OR S.Prepared = 1))")
                              .arg(day(Month), day(Month.addMonths(1)))
                        : QStringLiteral(", 0");
    Mark m;
    if (q.exec(QStringLiteral("SELECT P.Periode, Last_Day(P.Tgl)") + shown +
               QStringLiteral(" FROM qoGLTutup T JOIN qoGLPosting P ON (P.Periode = T.Periode) WHERE T.Nama = '%1' "
                              "AND P.Posted = 1 AND Last_Day(P.Tgl) <= %2 ORDER BY P.Periode DESC LIMIT 1")
                   .arg(Name, day(AsOf))) &&
        q.next()) {
        m.Periode = q.value(0).toInt();
        m.End = q.value(1).toDate();
        m.Shown = q.value(2).toInt();
    }
    return m;
}

// The open items of a side (the program's kinds: their columns, amounts and joins) by hand:
// per kind the items kept open at the kept month's end and the documents entered after it,
// each item's settlements summed once (those after the kept month for a kept item, every one
// for a later document), the report's filter on the kept row or the document, then the open
// ones. Ordered by due date, date, number, kind and id.
QString handOpenItems(const qoAR::TRefSide& Side, const qoAR::TRefFilter& F, const Mark& Kept)
{
    const auto L = [](const char* Text) { return QString::fromLatin1(Text); };
    const QString noDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");
    const QString since = day(Kept.Since());
    QStringList branches;
    for (const qoAR::TRefBranch& b : Side.Branches) {
        // An opening note is dated by its old note and in the books from the day it was entered.
        const QString a = L(b.Alias), id = a + u'.' + L(b.Id), tgl = a + u'.' + L(b.Tgl), entered = a + QStringLiteral(".Tgl") + a;
        const QString tglJT = *b.TglJT ? L(b.TglJT)
                                       : QStringLiteral("(CASE WHEN %1.CaraBayar IN (1, 2) THEN Date_Add(%2, Interval "
                                                        "%1.CaraBayarTempo Day) ELSE %2 END)")
                                             .arg(a, tgl);
        QString keptOnly, datedOnly;
        if (F.From.isValid()) {
            keptOnly += QStringLiteral(" AND K.TglTRef >= ") + day(F.From);
            datedOnly += QStringLiteral(" AND ") + tgl + QStringLiteral(" >= ") + day(F.From);
        }
        if (F.To.isValid()) {
            keptOnly += QStringLiteral(" AND K.TglTRef < ") + day(F.To.addDays(1));
            datedOnly += QStringLiteral(" AND ") + tgl + QStringLiteral(" < ") + day(F.To.addDays(1));
        }
        if (F.DueBefore.isValid()) {
            keptOnly += QStringLiteral(" AND K.TglJT < ") + day(F.DueBefore);
            datedOnly += QStringLiteral(" AND ") + tglJT + QStringLiteral(" < ") + day(F.DueBefore);
        }
        const QString items =
            QStringLiteral("SELECT K.IdTRef, K.JmlBayar as Paid, K.TglBayar as PaidDate, 1 as Kept FROM %1 K "
                           "WHERE K.Periode = %2 AND K.JenisTRef = '%3'")
                .arg(Side.ClosingTable)
                .arg(Kept.Periode)
                .arg(L(b.Jenis)) +
            keptOnly +
            QStringLiteral("\n UNION ALL SELECT %1, 0, NULL, 0 FROM %2 %3 WHERE %4 AND %5 >= %6")
                .arg(id, L(b.Table), a, L(b.Live), entered, since) +
            datedOnly;
        const QString sign = L(b.PaidSign);
        const QString paid = QStringLiteral("IF(I.Kept = 1, I.Paid + Coalesce(%1S.Later, 0), Coalesce(%1S.Every, 0))").arg(sign);
        const QString paidDate = QStringLiteral("IF(I.Kept = 1, Coalesce(S.LaterDate, I.PaidDate), S.EveryDate)");
        const QString saldo = u'(' + L(b.Saldo).arg(paid) + u')';
        QString columns = QStringLiteral("SELECT '%1' as JenisTRef, '%2' as LabelTRef, %3 as IdTRef, %4.%5 as BuktiTRef, %6 as TglTRef, "
                                         "%7 as TglJT, %8 as Keterangan, %4.IdMCurrency, %4.Kurs, %9 as Nominal, ")
                              .arg(L(b.Jenis), L(b.Label), id, a, L(b.Bukti), tgl, tglJT, L(b.Keterangan), L(b.Nominal));
        const QString available = QStringLiteral("IF(((%1) > 0 AND (%2) > 0) OR ((%1) < 0 AND (%2) < 0), 1, 0)").arg(L(b.Nominal), saldo);
        if (Side.Extended)
            columns += QStringLiteral("%1 as NominalExcPPN, %2 as Saldo, %3 as SaldoExcPPN, IF(%2 = 0, Coalesce(%4, %5), %5) as TglLunas, "
                                      "%6 as IsAvailable, %7 as IdMSales, %8 as IdMSalesManager, ")
                           .arg(L(b.NominalExc), saldo,
                                b.ExcByNetto ? saldo + QStringLiteral(" * ((%1.Netto - %1.PPNV) / %1.Netto)").arg(a) : saldo,
                                paidDate, noDate, available, L(b.Sales), L(b.Manager));
        else
            columns += QStringLiteral("%1 as Saldo, %2 as IsAvailable, ").arg(saldo, available);
        const QString party = Side.Party;
        columns += QStringLiteral("%1.IdM%2, Coalesce(M%2.KdM%2, '') as KdM%2, Coalesce(M%2.NmM%2, '') as NmM%2\n").arg(a, party);
        branches << columns +
                        QStringLiteral("FROM (%1) I\nJOIN %2 %3 ON (%4 = I.IdTRef)\n").arg(items, L(b.Table), a, id) +
                        // The kind's settlement lines dated after the kept month, and the earlier ones
                        // of the documents dated after it, summed per item.
                        QStringLiteral("LEFT OUTER JOIN (SELECT p.IdTRef, sum(IF(p.Later, p.Jml, 0)) as Later, sum(p.Jml) as Every, "
                                       "max(IF(p.Later, p.Tgl, NULL)) as LaterDate, max(p.Tgl) as EveryDate FROM (\n"
                                       "SELECT d.IdTRef, d.Jml, m.%1 as Tgl, 1 as Later FROM %4 m JOIN %3 d ON (d.%5 = m.%5) "
                                       "WHERE m.%1 >= %2 AND m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = '%6'\n"
                                       " UNION ALL SELECT d.IdTRef, d.Jml, m.%1, 0 FROM %7 %8 JOIN %3 d ON (d.JenisTRef = '%6' AND d.IdTRef = %9) "
                                       "JOIN %4 m ON (m.%5 = d.%5) WHERE ")
                            .arg(Side.TglPaid, since, Side.Lines, Side.Header, Side.IdPaid, L(b.Jenis), L(b.Table), a, id) +
                        QStringLiteral("%1 >= %2 AND m.%3 < %2 AND m.Hapus = 0 AND m.Void = 0\n) p GROUP BY p.IdTRef) S ON (S.IdTRef = I.IdTRef)\n")
                            .arg(entered, since, Side.TglPaid) +
                        QStringLiteral("LEFT OUTER JOIN %1 M%2 ON (%3.IdM%2 = M%2.IdM%2)\n").arg(Side.PartyTable, party, a) + L(b.Joins) +
                        QStringLiteral("WHERE %1 AND %2 <> 0\n").arg(L(b.Live), saldo);
    }
    return QStringLiteral("SELECT * FROM (\n") + branches.join(QStringLiteral("UNION ALL ")) +
           QStringLiteral(") TableAll ORDER BY TglJT, TglTRef, BuktiTRef, JenisTRef, IdTRef");
}

// The program's open items in the same order.
QString orderedItems(const QString& Union)
{
    return Union.isEmpty() ? Union
                           : QStringLiteral("SELECT * FROM (\n") + Union +
                                 QStringLiteral(") TableAll ORDER BY TglJT, TglTRef, BuktiTRef, JenisTRef, IdTRef");
}

// The trial balance (TB) or balance sheet of period P by hand: the kept figures by account
// and chart type of the kept month and the ledger summed per period and account after it,
// grouped per account and type, with the code and name of P's chart (or of the account's
// last period), the report's groups and its filter and order.
QString handLedgerReport(bool TB, int P, const Mark& Kept)
{
    const QString p = QString::number(P), kp = QString::number(Kept.Periode);
    const QString kept = QStringLiteral("SELECT k.PeriodeAkhir as Periode, k.IdMPrk, k.IdMJenisPrk, k.Jml, 0 as Debit, 0 as Kredit "
                                        "FROM qoGLLSaldoAkhir k WHERE k.Periode = %1 AND k.Jenis = 'P'\n UNION ALL ")
                             .arg(kp);
    // The month after the kept one is one period: its rows summed by account along the
    // (Periode, IdMPrk) index, joined to its own chart.
    const QString sums =
        kept +
        (Kept.Periode + 1 == P
             ? QStringLiteral("SELECT %1 as Periode, l.IdMPrk, m.IdMJenisPrk, l.Jml, %2 FROM (SELECT l.IdMPrk, SUM(l.Jml) as Jml")
                       .arg(p, TB ? QStringLiteral("l.Debit, l.Kredit") : QStringLiteral("0, 0")) +
                   (TB ? QStringLiteral(", SUM(IF(l.Jml >= 0, l.Jml, 0)) as Debit, SUM(IF(l.Jml < 0, l.Jml, 0)) as Kredit") : QString()) +
                   QStringLiteral(" FROM qoGLLJurnalHrn l WHERE l.Periode = %1").arg(p) +
                   (TB ? QStringLiteral(" AND l.JenisTrans NOT IN ('TTB', 'TTH')") : QString()) +
                   QStringLiteral(" GROUP BY l.IdMPrk) l JOIN qoGLMPrk m ON (m.Periode = %1 AND m.IdMPrk = l.IdMPrk)\n").arg(p)
             : QStringLiteral("SELECT l.Periode, l.IdMPrk, m.IdMJenisPrk, l.Jml, l.Debit, l.Kredit FROM (SELECT l.Periode, l.IdMPrk, "
                              "SUM(l.Jml) as Jml, SUM(IF(l.Periode = %2 AND l.Jml >= 0, l.Jml, 0)) as Debit, "
                              "SUM(IF(l.Periode = %2 AND l.Jml < 0, l.Jml, 0)) as Kredit FROM qoGLLJurnalHrn l "
                              "WHERE l.Periode > %1 AND l.Periode <= %2")
                       .arg(kp, p) +
                   (TB ? QStringLiteral(" AND (l.Periode < %1 OR l.JenisTrans NOT IN ('TTB', 'TTH'))").arg(p) : QString()) +
                   QStringLiteral(" GROUP BY l.Periode, l.IdMPrk) l JOIN qoGLMPrk m ON (m.Periode = l.Periode AND m.IdMPrk = l.IdMPrk)\n"));
    const QString acc =
        QStringLiteral("SELECT s.IdMPrk, s.IdMJenisPrk, J.TipePrk, MAX(s.Periode) as LastPeriode, ") +
        (TB ? QStringLiteral("SUM(IF(s.Periode < %1, s.Jml, 0)) as SaldoAwal, SUM(s.Debit) as MutasiDebit, SUM(s.Kredit) as MutasiKredit, "
                             "SUM(s.Jml) as SaldoAkhir ")
                  .arg(p)
            : QStringLiteral("SUM(s.Jml) as Jml1, SUM(IF(s.Periode <= %1, s.Jml, 0)) as Jml2 ").arg(P - 1)) +
        QStringLiteral("FROM (\n") + sums + QStringLiteral(") s JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = s.IdMJenisPrk) WHERE ") +
        (TB ? QStringLiteral("(J.TipePrk IN (1, 2, 3) OR (J.TipePrk IN (4, 5) AND s.Periode = %1))").arg(p)
            : QStringLiteral("J.TipePrk IN (1, 2, 3)")) +
        QStringLiteral(" GROUP BY s.IdMPrk, s.IdMJenisPrk, J.TipePrk\n");
    const auto split = [](const char* Column) {
        return QStringLiteral(", IF(ROUND(Acc.%1, 2) >= 0, Acc.%1, 0) as %1Debit, IF(ROUND(Acc.%1, 2) < 0, -1 * Acc.%1, 0) as %1Kredit")
            .arg(QLatin1String(Column));
    };
    const QString columns =
        TB ? QStringLiteral(", CASE Acc.TipePrk WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 1 WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END as OrderGroup1"
                            ", CASE Acc.TipePrk WHEN 1 THEN 'Aktiva' WHEN 2 THEN 'Pasiva' WHEN 3 THEN 'Pasiva' WHEN 4 THEN 'Pendapatan' "
                            "WHEN 5 THEN 'Biaya' ELSE '' END as StrGroup1"
                            ", CASE Acc.TipePrk WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END as OrderGroup2"
                            ", CASE Acc.TipePrk WHEN 1 THEN 'Aktiva' WHEN 2 THEN 'Hutang' WHEN 3 THEN 'Modal' WHEN 4 THEN 'Pendapatan' "
                            "WHEN 5 THEN 'Biaya' ELSE '' END as StrGroup2") +
                 split("SaldoAwal") + QStringLiteral(", Acc.MutasiDebit, -1 * Acc.MutasiKredit as MutasiKredit") + split("SaldoAkhir")
           : QStringLiteral(", IF(Acc.TipePrk = 1, 0, 1) as OrderGroup1, IF(Acc.TipePrk = 1, 'Aktiva', 'Pasiva') as StrGroup1"
                            ", IF(Acc.TipePrk = 1, 0, IF(Acc.TipePrk = 2, 1, 2)) as OrderGroup2"
                            ", IF(Acc.TipePrk = 1, 'Aktiva', IF(Acc.TipePrk = 2, 'Hutang', 'Modal')) as StrGroup2, Acc.Jml1, Acc.Jml2"
                            ", IF(Acc.TipePrk = 1, Acc.Jml1, -1 * Acc.Jml1) as JmlNeraca1, IF(Acc.TipePrk = 1, Acc.Jml2, -1 * Acc.Jml2) as JmlNeraca2");
    QStringList nonZero;
    for (const char* c : TB ? std::vector<const char*>{"SaldoAwalDebit", "SaldoAwalKredit", "MutasiDebit", "MutasiKredit", "SaldoAkhirDebit",
                                                       "SaldoAkhirKredit"}
                            : std::vector<const char*>{"JmlNeraca1", "JmlNeraca2"})
        nonZero << QStringLiteral("ROUND(TableAll.%1, 2) <> 0").arg(QLatin1String(c));
    return QStringLiteral("SELECT * FROM (SELECT ") + (TB ? QString() : p + QStringLiteral(" as Periode, ")) +
           QStringLiteral("Acc.IdMPrk, COALESCE(Shown.KdMPrk, Own.KdMPrk) as KdMPrk, COALESCE(Shown.NmMPrk, Own.NmMPrk) as NmMPrk, "
                          "Acc.IdMJenisPrk, J.KdMJenisPrk, J.NmMJenisPrk, Acc.TipePrk") +
           columns + QStringLiteral("\nFROM (\n") + acc +
           QStringLiteral(") Acc\nLEFT OUTER JOIN qoGLMPrk Shown ON (Shown.Periode = %1 AND Shown.IdMPrk = Acc.IdMPrk)\n"
                          "LEFT OUTER JOIN qoGLMPrk Own ON (Own.Periode = Acc.LastPeriode AND Own.IdMPrk = Acc.IdMPrk)\n"
                          "LEFT OUTER JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = Acc.IdMJenisPrk)\n) TableAll WHERE (")
               .arg(p) +
           nonZero.join(QStringLiteral(" OR ")) +
           QStringLiteral(") ORDER BY TableAll.OrderGroup1, TableAll.OrderGroup2, TableAll.KdMJenisPrk, TableAll.KdMPrk");
}

// The ledger book of every account from From to To by hand: per account its balance before
// From (the kept figures by date of the kept month and the rows dated after it) as one row,
// then the rows of the days, with the code and name of the chart of To's period (Kept.Shown)
// or of the row's own period, rows of zero left out.
QString handBook(const QDate& From, const QDate& To, const Mark& Kept)
{
    const QString from = day(From);
    const QString note = QStringLiteral("Saldo Awal per ") + DateText(From, QStringLiteral("d MMM yyyy"));
    const auto columns = [&](const char* A) {
        const QString a = QLatin1String(A);
        return QStringLiteral(", COALESCE(Shown.KdMPrk, MPrk.KdMPrk) as KdMPrk, COALESCE(Shown.NmMPrk, MPrk.NmMPrk) as NmMPrk, "
                              "MPrk.IdMJenisPrk, J.KdMJenisPrk, J.NmMJenisPrk, J.TipePrk, C.KdMCurrency, C.NmMCurrency"
                              ", IF(%1.JenisTrans = 'TTH', 2, IF(%1.JenisTrans = 'TTB', 1, 0)) as OrderTrans"
                              ", IF(%1.Jml > 0, 'D', IF(%1.Jml < 0, 'K', IF(J.TipePrk IN (1, 5), 'D', IF(J.TipePrk IN (2, 3, 4), 'K', '')))) as DK"
                              ", IF(%1.Jml > 0, %1.Jml, 0) as JmlD, IF(%1.Jml < 0, -1 * %1.Jml, 0) as JmlK\n")
                   .arg(a) +
               QStringLiteral("LEFT OUTER JOIN qoGLMPrk Shown ON (Shown.Periode = %1 AND Shown.IdMPrk = %2.IdMPrk)\n"
                              "LEFT OUTER JOIN qoGLMPrk MPrk ON (MPrk.IdMPrk = %2.IdMPrk AND MPrk.Periode = %2.Periode)\n"
                              "LEFT OUTER JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = MPrk.IdMJenisPrk)\n"
                              "LEFT OUTER JOIN qoGLMCurrency C ON (C.IdMCurrency = %2.IdMCurrency)\n")
                   .arg(Kept.Shown)
                   .arg(a);
    };
    // The FROM of the columns above follows the row source: written as SELECT ... FROM src a <joins>.
    const auto select = [&](const char* A, const QString& Source) {
        const QString c = columns(A);
        const int joins = c.indexOf(QStringLiteral("LEFT OUTER JOIN"));
        return QStringLiteral("SELECT %1.*").arg(QLatin1String(A)) + c.left(joins) + QStringLiteral("FROM ") + Source + u' ' +
               QLatin1String(A) + u'\n' + c.mid(joins);
    };
    const QString opening =
        QStringLiteral("(SELECT MIN(o.Periode) as Periode, o.IdMPrk, '' as JenisTrans, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, "
                       "CAST(%1 AS DATE) as TglTrans, CAST(%1 AS DATE) as TglCreate, 0 as OrderBy, SUM(o.Jml) as Jml, 0 as IdMCurrency, "
                       "0 as Kurs, '%2' as Keterangan FROM (\n"
                       "SELECT k.PeriodeAwal as Periode, k.IdMPrk, k.Jml FROM qoGLLSaldoAkhir k WHERE k.Periode = %3 AND k.Jenis = 'T'\n"
                       " UNION ALL SELECT l.Periode, l.IdMPrk, l.Jml FROM qoGLLJurnalHrn l WHERE l.TglTrans >= %4 AND l.TglTrans < %1\n"
                       ") o GROUP BY o.IdMPrk HAVING ROUND(SUM(o.Jml), 2) <> 0)")
            .arg(from, note)
            .arg(Kept.Periode)
            .arg(day(Kept.Since()));
    return select("LOpening", opening) + QStringLiteral("UNION ALL\n") + select("LJurnal", QStringLiteral("qoGLLJurnalHrn")) +
           QStringLiteral("WHERE LJurnal.TglTrans >= %1 AND LJurnal.TglTrans < %2 AND ROUND(LJurnal.Jml, 2) <> 0\n")
               .arg(from, day(To.addDays(1))) +
           QStringLiteral("ORDER BY KdMPrk, IdMPrk, Periode, OrderTrans, TglTrans, Time(TglCreate), IdTrans, JenisTrans, IdTransD, OrderBy");
}

// The program's way and the hand's way of a report on a book: the rows each read (-1 on
// failure), and the statements whose results must agree before timing (empty: none).
struct Ways {
    std::function<qint64(Book&)> Program;
    std::function<qint64(Book&)> Hand;
    std::function<QStringList(Book&)> Check;
};

// Every book's program and hand side in the same rounds; ratios of the program's growth
// (3 and 5 years against 1) and of the program against the hand at each size.
void measure(benchmark::State& state, const Ways& W, bool WithHand = true)
{
    std::vector<Book>* books = booksOf(state);
    if (!books)
        return;
    std::vector<bench::Side> sides;
    std::vector<std::pair<std::string, std::string>> ratios;
    for (Book& b : *books) {
        if (WithHand) {
            const QStringList check = W.Check(b);
            for (int i = 0; i + 1 < check.size(); i += 2)
                if (!bench::sameResult(state, b.Connection(), {check[i], check[i + 1]}))
                    return;
        }
        const std::string book = std::to_string(b.History);
        sides.push_back({b.Name('p'), [&W, &b] { return W.Program(b); }, {}, book});
        if (WithHand)
            sides.push_back({b.Name('h'), [&W, &b] { return W.Hand(b); }, {}, book});
    }
    const Book& first = books->front();
    for (const Book& b : *books)
        if (&b != &first)
            ratios.push_back({b.Name('p'), first.Name('p')});
    if (WithHand)
        for (const Book& b : *books)
            ratios.push_back({b.Name('p'), b.Name('h')});
    // More rounds than the least (OMBRIT_BENCH_ROUNDS) steady the medians on a loaded machine.
    bench::compare(state, sides, books->back().Name('p'), ratios, std::max(bench::MinRounds, bench::env("OMBRIT_BENCH_ROUNDS").toInt()));
    state.counters["documents"] = Documents;
}

// A statement of the program and of the hand, read bare.
Ways statements(const std::function<QString(Book&)>& Program, const std::function<QString(Book&)>& Hand)
{
    return {[Program](Book& b) { return bench::readBare(b.Connection(), Program(b)); },
            [Hand](Book& b) { return bench::readBare(b.Connection(), Hand(b)); },
            [Program, Hand](Book& b) { return QStringList{Program(b), Hand(b)}; }};
}

// With OMBRIT_BENCH_PRINT set, each book's program and hand statements on stderr (to read
// their plans).
void printStatements(benchmark::State& state, const Ways& W)
{
    std::vector<Book>* books = bench::env("OMBRIT_BENCH_PRINT").isEmpty() ? nullptr : booksOf(state);
    if (books)
        for (Book& b : *books) {
            const QStringList l = W.Check(b);
            for (int i = 0; i + 1 < l.size(); i += 2)
                std::fprintf(stderr, "-- program %d\n%s;\n-- hand %d\n%s;\n", b.History, qPrintable(l[i]), b.History, qPrintable(l[i + 1]));
        }
}

// The items of the one-item reads: spread over the ids, every one with documents each month.
std::vector<int> items()
{
    std::vector<int> l;
    for (int i = 0; i < 20; ++i)
        l.push_back(1 + i * 97);
    return l;
}

// The stock position by hand from the kept month it looks up.
QString handStock(Book& b, const QDate& AsOf, int Item = -1)
{
    const Mark m = markOf(b, TDBMBrg::StockClosingName(), AsOf);
    return bench::handStockPosition(AsOf, m.Periode, m.Since(), Item);
}

QString stockOf(Book& b, int Item, const QDate& AsOf)
{
    QString sql;
    return b.Brg->BuildPosStockSql(true, Item, AsOf, AsOf, QString(), 0, sql) ? sql : QString();
}

void BM_ClosingStockAll(benchmark::State& state)
{
    measure(state, statements([](Book& b) { return stockOf(b, -1, b.AsOf); },
                              [](Book& b) { return handStock(b, b.AsOf); }));
}

// One item at a time, the 20 items a round.
Ways eachItem(const std::function<qint64(Book&, int)>& Program, const std::function<QString(Book&, int)>& Check,
              const std::function<QString(Book&, int)>& Hand)
{
    const auto all = [](const std::function<qint64(Book&, int)>& One) {
        return [One](Book& b) {
            qint64 rows = 0;
            for (const int item : items()) {
                const qint64 n = One(b, item);
                if (n < 0)
                    return qint64(-1);
                rows += n;
            }
            return rows;
        };
    };
    return {all(Program), all([Hand](Book& b, int Item) { return bench::readBare(b.Connection(), Hand(b, Item)); }),
            [Check, Hand](Book& b) {
                QStringList l;
                for (const int item : items())
                    l << Check(b, item) << Hand(b, item);
                return l;
            }};
}

void BM_ClosingStockItem(benchmark::State& state)
{
    const auto program = [](Book& b, int Item) { return stockOf(b, Item, b.AsOf); };
    measure(state, eachItem([program](Book& b, int Item) { return bench::readBare(b.Connection(), program(b, Item)); },
                            program,
                            [](Book& b, int Item) { return handStock(b, b.AsOf, Item); }));
}

// GetStockQty: the stock of an item over every date, nothing left out.
void BM_ClosingStockQty(benchmark::State& state)
{
    const QDate far = TDBMBrg::FarDate();
    const auto columns = [](const QString& Sql) { return QStringLiteral("SELECT IdMBrg, Qty, Total FROM (") + Sql + QStringLiteral(") LPosStock"); };
    measure(state, eachItem(
                       [](Book& b, int Item) {
                           qint64 qty = 0;
                           return b.Brg->GetStockQty(Item, QString(), 0, qty) ? qint64(1) : qint64(-1);
                       },
                       [far, columns](Book& b, int Item) { return columns(stockOf(b, Item, far)); },
                       [far, columns](Book& b, int Item) { return columns(handStock(b, far, Item)); }));
}

// A position: the program's statement and the hand's as of a day, of one partner or of all
// (their card's or summary's opening), or of every cash or bank account.
struct Position {
    const char* Label;
    std::function<QString(Book&, const QDate&)> Program;
    std::function<QString(Book&, const QDate&)> Hand;
};

Position positionOf(int Which)
{
    const auto party = [](const char* Label, int Id, void (*Build)(TqoDBMySQL*, int, const QDate&, QString&),
                          QString (*Hand)(int, int, const QDate&, const QDate&), const QString& Name) {
        return Position{Label,
                        [Id, Build](Book& b, const QDate& Day) {
                            QString sql;
                            Build(b.Connection(), Id, Day, sql);
                            return sql;
                        },
                        [Id, Hand, Name](Book& b, const QDate& Day) {
                            const Mark m = markOf(b, Name, Day);
                            return Hand(Id, m.Periode, m.Since(), Day);
                        }};
    };
    // The accounts as their windows read them: the kept month looked up first.
    const auto account = [](const char* Label, char Jenis) {
        return Position{Label,
                        [Jenis](Book& b, const QDate& Day) {
                            QString sql;
                            if (Jenis == 'B')
                                TDBMRek(nullptr, b.Global.get()).BuildPosisiSql(-1, Day, sql);
                            else
                                TDBMKas(nullptr, b.Global.get()).BuildPosisiSql(-1, Day, sql);
                            return sql;
                        },
                        [Jenis](Book& b, const QDate& Day) {
                            const Mark m = markOf(b, QStringLiteral("Saldo Kas dan Bank"), Day);
                            return bench::handAccount(Jenis, m.Periode, m.Since(), Day);
                        }};
    };
    switch (Which) {
    case 0: return party("one customer", Customer, &TDBMCust::BuildPosisiSql, &bench::handCustomer, TDBMCust::ClosingName());
    case 1: return party("every customer", -1, &TDBMCust::BuildPosisiSql, &bench::handCustomer, TDBMCust::ClosingName());
    case 2: return party("one supplier", Supplier, &TDBMSup::BuildPosisiSql, &bench::handSupplier, TDBMSup::ClosingName());
    case 3: return party("every supplier", -1, &TDBMSup::BuildPosisiSql, &bench::handSupplier, TDBMSup::ClosingName());
    case 4: return account("cash accounts", 'K');
    default: return account("bank accounts", 'B');
    }
}

// The positions as of the open month's last day (Opening false) or as the cards and summaries
// of its second half open them, on the 14th.
void positions(benchmark::State& state, bool Opening)
{
    const Position p = positionOf(int(state.range(0)));
    state.SetLabel(std::string(p.Label) + (Opening ? " opening" : ""));
    const auto day = [Opening](const Book& b) { return Opening ? b.From.addDays(-1) : b.AsOf; };
    const Ways w = statements([p, day](Book& b) { return p.Program(b, day(b)); }, [p, day](Book& b) { return p.Hand(b, day(b)); });
    printStatements(state, w);
    measure(state, w);
}

void BM_ClosingPositions(benchmark::State& state)
{
    positions(state, false);
}

void BM_ClosingOpenings(benchmark::State& state)
{
    positions(state, true);
}

// The cards and summaries of the second half of the open month, whole: the growth with the
// history (their opening is the position of the 14th, read from the kept figures).
void BM_ClosingCards(benchmark::State& state)
{
    using Report = std::function<QString(Book&)>;
    const std::vector<std::pair<const char*, Report>> reports{
        {"customer card", [](Book& b) { QString s; TDBMCust::BuildKartuSql(b.Connection(), Customer, true, b.From, b.AsOf, true, s); return s; }},
        {"customer summary", [](Book& b) { QString s; TDBMCust::BuildRekapSql(b.Connection(), true, true, b.From, b.AsOf, s); return s; }},
        {"supplier card", [](Book& b) { QString s; TDBMSup::BuildKartuSql(b.Connection(), Supplier, true, true, b.From, b.AsOf, s); return s; }},
        {"supplier summary", [](Book& b) { QString s; TDBMSup::BuildRekapSql(b.Connection(), true, true, b.From, b.AsOf, s); return s; }},
        {"cash card", [](Book& b) { QString s; TDBMKas(nullptr, b.Global.get()).BuildKartuSql(-1, b.From, b.AsOf, s); return s; }},
        {"bank card", [](Book& b) { QString s; TDBMRek(nullptr, b.Global.get()).BuildKartuSql(-1, b.From, b.AsOf, s); return s; }}};
    const auto& [label, report] = reports.at(size_t(state.range(0)));
    state.SetLabel(label);
    // The books' open months hold a few rows more or fewer on the days read: a side counts as
    // one when it read its rows.
    measure(state, {[report](Book& b) { return bench::readBare(b.Connection(), report(b)) < 0 ? qint64(-1) : qint64(1); }, {}, {}},
            false);
}

// The ledger's reports of the last posted month (the open month has no ledger rows): the
// trial balance, the balance sheet, and the ledger book of its 15th (its opening, the balance
// of every account before that day, is most of it); the open-item reports of the open month.
// Each starts from the kept month it looks up itself, the program's and the hand's alike.
void BM_ClosingLedger(benchmark::State& state)
{
    using Report = std::function<QString(Book&)>;
    const auto posted = [](const Book& b) { return b.History; };
    const auto month = [](const Book& b) { return b.Since.addMonths(-1); };
    const auto mid = [](const Book& b) { return b.Since.addMonths(-1).addDays(14); };
    const auto refs = [](Book& b, bool Supplier, const qoAR::TRefFilter& Filter) {
        const std::unique_ptr<qoAR::TDBTRef> r =
            Supplier ? std::make_unique<qoAR::TDBTRef>(nullptr, b.Global.get(), true, qoAP::TDBTRef::Supplier())
                     : std::make_unique<qoAR::TDBTRef>(nullptr, b.Global.get(), true);
        TClosing kept;
        return r->LastKept(kept) ? orderedItems(r->BuildRefSqlOf(Filter, kept)) : QString();
    };
    const auto handRefs = [](Book& b, bool Supplier, const qoAR::TRefFilter& Filter) {
        const qoAR::TRefSide& side = Supplier ? qoAP::TDBTRef::Supplier() : qoAR::TRefSide::Customer();
        return handOpenItems(side, Filter, markOf(b, side.ClosingName, QDate(9999, 12, 31)));
    };
    // A report of a period from the kept month before it.
    const auto ledger = [](Book& b, int Periode, QString (*Report)(int, const TClosing&)) {
        TClosing kept;
        return TDBLJurnalHrn(nullptr, b.Global.get()).ClosingBefore(Periode, kept) ? Report(Periode, kept) : QString();
    };
    const auto handLedger = [month](Book& b, bool TB, int Periode) {
        return handLedgerReport(TB, Periode, markOf(b, TDBLJurnalHrn::ClosingName(), month(b).addDays(-1)));
    };
    const auto book = [](Book& b, const QDate& Day) {
        TClosing kept;
        return TDBLJurnalHrn(nullptr, b.Global.get()).ClosingBefore(Day, kept)
                   ? TDBLJurnalHrn::BukuBesarReportSQL(Day, Day, QString(), QString(), QString(), false, kept)
                   : QString();
    };
    const auto handBookOf = [](Book& b, const QDate& Day) {
        return handBook(Day, Day, markOf(b, TDBLJurnalHrn::ClosingName(), Day.addDays(-1), QDate(Day.year(), Day.month(), 1)));
    };
    const auto due = [](const Book& b) { return qoAR::TRefFilter{.DueBefore = b.AsOf.addDays(1), .Open = true}; };
    const auto ageing = [](const Book& b) { return qoAR::TRefFilter{.From = bench::postingFirstMonth(), .To = b.AsOf, .Open = true}; };
    const std::vector<std::tuple<const char*, Report, Report>> reports{
        {"trial balance", [posted, ledger](Book& b) { return ledger(b, posted(b), &TDBLJurnalHrn::TrialBalanceReportSQL); },
         [posted, handLedger](Book& b) { return handLedger(b, true, posted(b)); }},
        {"balance sheet", [posted, ledger](Book& b) { return ledger(b, posted(b), &TDBLJurnalHrn::NeracaReportSQL); },
         [posted, handLedger](Book& b) { return handLedger(b, false, posted(b)); }},
        {"ledger book of the 15th, every account", [mid, book](Book& b) { return book(b, mid(b)); },
         [mid, handBookOf](Book& b) { return handBookOf(b, mid(b)); }},
        {"receivable due list", [refs, due](Book& b) { return refs(b, false, due(b)); },
         [handRefs, due](Book& b) { return handRefs(b, false, due(b)); }},
        {"payable due list", [refs, due](Book& b) { return refs(b, true, due(b)); },
         [handRefs, due](Book& b) { return handRefs(b, true, due(b)); }},
        {"receivable ageing", [refs, ageing](Book& b) { return refs(b, false, ageing(b)); },
         [handRefs, ageing](Book& b) { return handRefs(b, false, ageing(b)); }},
        {"payable ageing", [refs, ageing](Book& b) { return refs(b, true, ageing(b)); },
         [handRefs, ageing](Book& b) { return handRefs(b, true, ageing(b)); }}};
    const auto& [label, report, hand] = reports.at(size_t(state.range(0)));
    state.SetLabel(label);
    const Ways w = statements(report, hand);
    printStatements(state, w);
    measure(state, w);
}

// The ledger book of one account in the last posted month as its window reads it (the
// filtered accounts read first, then the statement on their ids), against the statement
// that finds the accounts itself; both must give the same rows.
void BM_ClosingLedgerBookIds(benchmark::State& state)
{
    const QString code = QStringLiteral("P-26");
    const auto former = [code](Book& b) {
        const QDate from = b.Since.addMonths(-1);
        TClosing kept;
        return TDBLJurnalHrn(nullptr, b.Global.get()).ClosingBefore(from, kept)
                   ? TDBLJurnalHrn::BukuBesarReportSQL(from, from.addMonths(1).addDays(-1), code, QString(), QString(), false, kept)
                   : QString();
    };
    const auto window = [code](Book& b) {
        const QDate from = b.Since.addMonths(-1);
        TDBLJurnalHrn ledger(nullptr, b.Global.get());
        TClosing kept;
        QList<int> ids;
        return ledger.ClosingBefore(from, kept) && ledger.BookAccounts(code, QString(), ids)
                   ? TDBLJurnalHrn::BukuBesarReportSQL(from, from.addMonths(1).addDays(-1), code, QString(), QString(), false, kept, &ids)
                   : QString();
    };
    const auto read = [](Book& b, const QString& Sql) {
        return Sql.isEmpty() || bench::readBare(b.Connection(), Sql) < 0 ? qint64(-1) : qint64(1);
    };
    measure(state, {[window, read](Book& b) { return read(b, window(b)); }, [former, read](Book& b) { return read(b, former(b)); },
                    [window, former](Book& b) { return QStringList{window(b), former(b)}; }});
}

// The incoming giros' status list as its readers read it, from the kept states of the last
// posted month and the documents after it (its look-up included), against the same statement
// over every document: the whole list (the status window, the pickers) and the list as of the
// open month's last day (the cash projection). The list grows with the giros: each book's
// sides give its own rows.
void BM_ClosingGiros(benchmark::State& state)
{
    const TqoGiroSide& g = TqoGiroSide::Masuk();
    using Report = std::function<QString(Book&, const TClosing&)>;
    const std::vector<std::pair<const char*, Report>> reports{
        {"giro status, every giro",
         [&g](Book&, const TClosing& K) { return g.StatusSql(true, true, QDateTime(), QString(), QString(), -1, K); }},
        {"giro status as of the open month's end",
         [&g](Book& b, const TClosing& K) { return g.StatusSql(true, true, b.AsOf.startOfDay(), QString(), QString(), -1, K); }}};
    const auto& [label, report] = reports.at(size_t(state.range(0)));
    state.SetLabel(label);
    const Report r = report;
    measure(state, statements([r, &g](Book& b) { return r(b, g.StatusClosing(b.Connection(), QDateTime(), QString(), -1)); },
                              [r](Book& b) { return r(b, TClosing()); }));
}

// The giros' month-end states of one register (MK) for the open month by hand: the states
// the month before (Kept) kept and the open month's documents per giro, a giro moved now
// without a row then starting from its latest row before; kept when moved or still open
// (not cleared, or bounced, unless replaced whole).
QString handGiroStates(int MK, const Book& B)
{
    const QString mk = QString::number(MK), other = QString::number(1 - MK), kept = QString::number(B.History);
    const auto in = [&](const char* Column) { return bench::inOpen(QLatin1String(Column), B.Since, B.AsOf); };
    const QString live = QStringLiteral(" WHERE h.Hapus = 0 AND h.Void = 0 AND ");
    const auto lines = [](const char* Name) {
        return QStringLiteral("qoKBT%1D d JOIN qoKBT%1 h ON (h.IdT%1 = d.IdT%1)").arg(QLatin1String(Name));
    };
    // Per document: giro, used, cleared, bounced, replaced, used and replaced as the status
    // counts them, a document (1) or the month before's row (0).
    const QStringList docs{
        QStringLiteral("SELECT d.IdMRef, d.Jml * h.Kurs, 0, 0, 0, d.Jml * h.Kurs, 0, 1 FROM %1 d JOIN %2 h ON (h.%3 = d.%3)")
                .arg(MK ? "qoARTBPiutDB" : "qoAPTBHutDB", MK ? "qoARTBPiut" : "qoAPTBHut", MK ? "IdTBPiut" : "IdTBHut") +
            live + QStringLiteral("d.JenisMRef = 'G' AND ") + in(MK ? "h.TglTBPiut" : "h.TglTBHut"),
        QStringLiteral("SELECT h.IdMRef, h.Total * h.Kurs, 0, 0, 0, h.Total, 0, 1 FROM qoKBTTransfer h") + live +
            QStringLiteral("h.MK = ") + mk + QStringLiteral(" AND h.JenisMRef = 'G' AND ") + in("h.TglTTransfer"),
        QStringLiteral("SELECT d.IdMRef, d.Jml, 0, 0, 0, d.Jml, 0, 1 FROM ") + lines("Transfer") + live +
            QStringLiteral("h.MK = ") + other + QStringLiteral(" AND d.JenisMRef = 'G' AND ") + in("h.TglTTransfer"),
        QStringLiteral("SELECT d.IdMRef, d.Jml, 0, 0, 0, d.Jml, 0, 1 FROM ") + lines("GantiGiro") + live +
            QStringLiteral("h.MK = ") + mk + QStringLiteral(" AND d.JenisMRef = 'G' AND ") + in("h.TglTGantiGiro"),
        QStringLiteral("SELECT d.IdMGiro, 0, 1, 0, 0, 0, 0, 1 FROM ") + lines("CairGiro") + live + QStringLiteral("h.MK = ") +
            mk + QStringLiteral(" AND ") + in("h.TglTCairGiro"),
        QStringLiteral("SELECT d.IdMGiro, 0, 0, 1, 0, 0, 0, 1 FROM ") + lines("TolakGiro") + live + QStringLiteral("h.MK = ") +
            mk + QStringLiteral(" AND ") + in("h.TglTTolakGiro"),
        QStringLiteral("SELECT h.IdMGiro, 0, 0, 0, d.Jml, 0, 0, 1 FROM ") + lines("GantiGiro") + live +
            QStringLiteral("h.MK = ") + mk + QStringLiteral(" AND ") + in("h.TglTGantiGiro"),
        QStringLiteral("SELECT h.IdMGiro, 0, 0, 0, 0, 0, h.TotalGanti, 1 FROM qoKBTGantiGiro h") + live +
            QStringLiteral("h.MK = ") + mk + QStringLiteral(" AND ") + in("h.TglTGantiGiro")};
    const QString giro = MK ? QStringLiteral("qoKBMGiroM gi ON (gi.IdMGiroM = m.g)") : QStringLiteral("qoKBMGiroK gi ON (gi.IdMGiroK = m.g)");
    return QStringLiteral(
               "INSERT INTO qoKBGiroTutup (Periode, MK, IdMGiro, JmlPakai, NCair, NTolak, JmlGanti, JmlPakaiStatus, JmlGantiStatus)\n"
               "SELECT %1, %2, m.g, m.a + COALESCE(k.JmlPakai, 0), m.c + COALESCE(k.NCair, 0), m.t + COALESCE(k.NTolak, 0), "
               "m.r + COALESCE(k.JmlGanti, 0), m.s + COALESCE(k.JmlPakaiStatus, 0), m.x + COALESCE(k.JmlGantiStatus, 0)\n"
               "FROM (SELECT g, SUM(a) a, SUM(c) c, SUM(t) t, SUM(r) r, SUM(s) s, SUM(x) x, SUM(n) n, COUNT(*) - SUM(n) o FROM (\n"
               "SELECT IdMGiro g, JmlPakai a, NCair c, NTolak t, JmlGanti r, JmlPakaiStatus s, JmlGantiStatus x, 0 n "
               "FROM qoKBGiroTutup WHERE Periode = %3 AND MK = %2\n UNION ALL ")
               .arg(QString::number(B.History + 1), mk, kept) +
           docs.join(QStringLiteral("\n UNION ALL ")) +
           QStringLiteral(") u GROUP BY g) m\n"
                          "LEFT JOIN qoKBGiroTutup k ON (m.o = 0 AND k.MK = %1 AND k.IdMGiro = m.g AND k.Periode = "
                          "(SELECT MAX(Periode) FROM qoKBGiroTutup WHERE MK = %1 AND IdMGiro = m.g AND Periode <= %2))\n"
                          "LEFT JOIN %3\n"
                          "WHERE m.n > 0 OR NOT ((m.t + COALESCE(k.NTolak, 0) = 0 AND m.c + COALESCE(k.NCair, 0) > 0) OR "
                          "(m.t + COALESCE(k.NTolak, 0) > 0 AND m.r + COALESCE(k.JmlGanti, 0) >= COALESCE(gi.Nominal, 0)))")
               .arg(mk, kept, giro);
}

// The giros' month-end states of the open month written as the posting run writes them, both
// registers, after each history (OMBRIT_BENCH_HISTORIES=1,60: the month after 1 and after 60),
// against the hand statements writing the same rows (checked equal first); each write rolled
// back before the next side. The goal: the month after 60 within 1.1x of the month after 1;
// rows_<book>: the rows each month writes.
void BM_ClosingGiroStates(benchmark::State& state)
{
    std::vector<Book>* books = booksOf(state);
    if (!books)
        return;
    const auto program = [](Book& b) {
        TqoQuery q(nullptr, b.Connection());
        return TqoGiroSide::Masuk().WriteClosing(q, b.History + 1, b.AsOf) &&
               TqoGiroSide::Keluar().WriteClosing(q, b.History + 1, b.AsOf);
    };
    const auto hand = [](Book& b) {
        QSqlQuery q(b.Connection()->Handle());
        for (const int mk : {1, 0})
            if (!q.exec(handGiroStates(mk, b))) {
                bench::dialogs().last = q.lastError().text();
                return false;
            }
        return true;
    };
    // The rows a write leaves in its transaction, every column.
    const auto written = [](Book& b, const std::function<bool(Book&)>& Write, QStringList* Rows) {
        if (!b.Connection()->StartTransaction() || !Write(b))
            return qint64(-1);
        QSqlQuery q(b.Connection()->Handle());
        if (!q.exec(QStringLiteral("SELECT * FROM qoKBGiroTutup WHERE Periode = %1 ORDER BY MK, IdMGiro").arg(b.History + 1)))
            return qint64(-1);
        qint64 n = 0;
        for (; q.next(); ++n)
            if (Rows) {
                QStringList r;
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
                *Rows << r.join(u'|');
            }
        return n;
    };
    const auto undo = [](Book& b) { return b.Connection()->Rollback() && bench::purged(b.Global.get()); };
    std::vector<bench::Side> sides;
    std::vector<std::pair<std::string, std::string>> ratios;
    for (Book& b : *books) {
        QStringList mine, theirs;
        const qint64 n = written(b, program, &mine);
        if (!undo(b) || written(b, hand, &theirs) != n || !undo(b) || n < 0 || mine != theirs) {
            state.SkipWithError(("the hand statement writes other rows after " + std::to_string(b.History) + " months: " +
                                 bench::dialogs().last.toStdString())
                                    .c_str());
            return;
        }
        state.counters["rows_" + b.Name('p')] = double(n);
        const std::string book = std::to_string(b.History);
        sides.push_back(
            {b.Name('p'), [&b, written, program] { return written(b, program, nullptr); }, [&b, undo] { return undo(b); }, book});
        sides.push_back({b.Name('h'), [&b, written, hand] { return written(b, hand, nullptr); }, [&b, undo] { return undo(b); }, book});
        if (&b != &books->front())
            ratios.push_back({b.Name('p'), books->front().Name('p')});
    }
    for (const Book& b : *books)
        ratios.push_back({b.Name('p'), b.Name('h')});
    bench::compare(state, sides, books->back().Name('p'), ratios, std::max(bench::MinRounds, bench::env("OMBRIT_BENCH_ROUNDS").toInt()));
}

// Makes one book alone (the books can be made side by side by separate runs).
void BM_ClosingData(benchmark::State& state)
{
    for (auto _ : state)
        if (!bench::postingData(state, Documents, int(state.range(0))))
            return;
}

}  // namespace

BENCHMARK(BM_ClosingData)->ArgName("history")->Arg(12)->Arg(36)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);
#define CLOSING_BENCH(Name) BENCHMARK(Name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
CLOSING_BENCH(BM_ClosingStockAll);
CLOSING_BENCH(BM_ClosingStockItem);
CLOSING_BENCH(BM_ClosingStockQty);
CLOSING_BENCH(BM_ClosingPositions)->ArgName("report")->DenseRange(0, 5);
CLOSING_BENCH(BM_ClosingCards)->ArgName("report")->DenseRange(0, 5);
CLOSING_BENCH(BM_ClosingOpenings)->ArgName("report")->DenseRange(0, 5);
CLOSING_BENCH(BM_ClosingLedger)->ArgName("report")->DenseRange(0, 6);
CLOSING_BENCH(BM_ClosingLedgerBookIds);
CLOSING_BENCH(BM_ClosingGiros)->ArgName("report")->DenseRange(0, 1);
CLOSING_BENCH(BM_ClosingGiroStates);
