// The suppliers' balance statements on the generated payables: the position of every supplier
// and one supplier's ledger card of a year, each next to a hand-written statement of the same
// rows (the due list: OpenItemBench.cpp).
#include <QDate>
#include <QStringList>
#include <utility>
#include <QString>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "parties/qoAPMSup.h"

namespace {

// In a foreign currency the amounts and the Def columns differ, so a rate taken from the wrong
// document can show up when the results are compared.
constexpr int kSupplier = 1010;  // a USD supplier

// The position as of the day before Until of every supplier, or of one (Where: "= id"), each
// table summed by supplier on its own; settlements at the rate of what they settle.
QString handPosisi(const QString& Until, const QString& Where)
{
    // The same condition is needed in three spellings: bare for the subselects on one table, with
    // m. where payment lines are joined to their header, and with s. for the supplier list itself.
    // An empty Where drops all three.
    const QString sup = Where.isEmpty() ? QString() : QStringLiteral(" AND IdMSup ") + Where;
    // Every subselect is grouped to one row per supplier before it is joined; joining the raw
    // tables would multiply purchases by payments. Suppliers without documents stay in with zeros
    // through LEFT JOIN and Coalesce. Opening debt 100, purchases 500, returns 50 and payments 300
    // give JmlHut 250. A payment of 100 on an invoice at rate 15000 lowers JmlHutDef by 1500000
    // whatever the payment's own rate; lines settling neither a purchase nor an opening note use
    // the payment's rate.
    return QStringLiteral(
               "SELECT s.IdMSup \n"
               "     , Coalesce(sa.DP, 0) + Coalesce(dp.Jml, 0) - Coalesce(db.Jml, 0) as JmlDP \n"
               "     , Coalesce(sa.DPDef, 0) + Coalesce(dp.Def, 0) - Coalesce(db.Def, 0) as JmlDPDef \n"
               "     , Coalesce(sa.Hut, 0) + Coalesce(b.Jml, 0) - Coalesce(r.Jml, 0) - Coalesce(p.Jml, 0) as JmlHut \n"
               "     , Coalesce(sa.HutDef, 0) + Coalesce(b.Def, 0) - Coalesce(r.Def, 0) - Coalesce(p.Def, 0) as JmlHutDef \n"
               "  FROM qoAPMSup s \n"
               "  LEFT JOIN (SELECT IdMSup, sum(IF(IsDP, Jml, 0)) DP, sum(IF(IsDP, Jml * Kurs, 0)) DPDef, sum(IF(IsDP, 0, Jml)) Hut, "
               "sum(IF(IsDP, 0, Jml * Kurs)) HutDef FROM qoAPTSASup WHERE Hapus = 0 AND TglTSASup < %1%2 GROUP BY IdMSup) sa "
               "ON (sa.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT IdMSup, sum(Total) Jml, sum(Total * Kurs) Def FROM qoAPTDPSup WHERE Hapus = 0 AND Void = 0 "
               "AND TglTDPSup < %1%2 GROUP BY IdMSup) dp ON (dp.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT m.IdMSup, sum(d.Jml) Jml, sum(d.Jml * Coalesce(IF(d.JenisMRef = 'S', a.Kurs, v.Kurs), m.Kurs)) Def "
               "FROM qoAPTBHutDB d JOIN qoAPTBHut m ON (m.IdTBHut = d.IdTBHut) "
               "LEFT JOIN qoAPTSASup a ON (d.JenisMRef = 'S' AND a.IdTSASup = d.IdMRef) "
               "LEFT JOIN qoAPTDPSup v ON (d.JenisMRef = 'D' AND v.IdTDPSup = d.IdMRef) "
               "WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisMRef IN ('S', 'D') AND m.TglTBHut < %1%3 GROUP BY m.IdMSup) db "
               "ON (db.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT IdMSup, sum(Netto) Jml, sum(Netto * Kurs) Def FROM qoAPTBeli WHERE Hapus = 0 AND Void = 0 "
               "AND TglTBeli < %1%2 GROUP BY IdMSup) b ON (b.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT IdMSup, sum(Netto) Jml, sum(Netto * Kurs) Def FROM qoAPTRBeli WHERE Hapus = 0 AND Void = 0 "
               "AND TglTRBeli < %1%2 GROUP BY IdMSup) r ON (r.IdMSup = s.IdMSup) \n"
               "  LEFT JOIN (SELECT m.IdMSup, sum(d.Jml) Jml, sum(d.Jml * Coalesce(IF(d.JenisTRef = 'T', t.Kurs, IF(d.JenisTRef = 'S', "
               "a.Kurs, NULL)), m.Kurs)) Def FROM qoAPTBHutDI d JOIN qoAPTBHut m ON (m.IdTBHut = d.IdTBHut) "
               "LEFT JOIN qoAPTBeli t ON (d.JenisTRef = 'T' AND t.IdTBeli = d.IdTRef) "
               "LEFT JOIN qoAPTSASup a ON (d.JenisTRef = 'S' AND a.IdTSASup = d.IdTRef) "
               "WHERE m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut < %1%3 GROUP BY m.IdMSup) p ON (p.IdMSup = s.IdMSup) \n"
               " WHERE s.Hapus = 0%4")
        .arg(Until, sup, Where.isEmpty() ? QString() : QStringLiteral(" AND m.IdMSup ") + Where,
             Where.isEmpty() ? QString() : QStringLiteral(" AND s.IdMSup ") + Where);
}

// One supplier's card of 2023 with the program's rows and columns, every kind of document
// written out: the opening row (the position of the day before, each kind summed along the
// supplier's index), then the opening notes, down payments and what gives them back or
// spends them, purchases, returns, corrections and the settled lines of payments, each
// described; Def at the document's rate, settlements at the rate of what they settle.
QString handKartu(int Id)
{
    // This is the part that follows a column name, and the marker takes the same column again:
    // TglTBeli followed by it reads as from 1 January 2023 up to, but not including, 1 January
    // 2024.
    const QString in = QStringLiteral(">= '2023-01-01' AND %1 < '2024-01-01'");
    // This ends exactly where the year's range begins, so a document of 31 December 2022 counts in
    // the opening row and one of 1 January 2023 is a row of its own, with no day counted twice or
    // lost.
    const QString before = QStringLiteral("< '2023-01-01'");
    // A down payment given back by an incoming transfer or spent by an outgoing giro
    // replacement, reached from the supplier's own notes (S) and down payments (D).
    const auto back = [&](const QString& Cols, const QString& When) {
        // Cols and When may contain @Doc, which is replaced last, after both have been pasted in.
        // They must not contain numbered markers, because the later arg calls fill the lowest
        // number still left in the text.
        QStringList l;
        // Two document types with two sources each make four SELECTs. The join on 1 = 0 matches
        // nothing and is there to supply the other alias with NULLs, so one column list that names
        // both a and p is valid in either branch. MK is 1 for Transfer and 0 for GantiGiro.
        for (const auto& [doc, mk] : {std::pair{QStringLiteral("Transfer"), 1}, std::pair{QStringLiteral("GantiGiro"), 0}})
            l << QStringLiteral("SELECT %1 FROM qoAPTSASup a JOIN qoKBT%2D d ON (d.JenisMRef = 'S' AND d.IdMRef = a.IdTSASup) "
                                "JOIN qoKBT%2 t ON (t.IdT%2 = d.IdT%2) LEFT JOIN qoAPTDPSup p ON (1 = 0) WHERE a.IdMSup = %3 "
                                "AND t.Hapus = 0 AND t.Void = 0 AND t.MK = %4 AND t.TglT%2 %5 UNION ALL SELECT %1 FROM "
                                "qoAPTDPSup p JOIN qoKBT%2D d ON (d.JenisMRef = 'D' AND d.IdMRef = p.IdTDPSup) JOIN qoKBT%2 t ON "
                                "(t.IdT%2 = d.IdT%2) LEFT JOIN qoAPTSASup a ON (1 = 0) WHERE p.IdMSup = %3 AND t.Hapus = 0 AND "
                                "t.Void = 0 AND t.MK = %4 AND t.TglT%2 %5")
                     .arg(Cols, doc)
                     .arg(Id)
                     .arg(mk)
                     .arg(When)
                     .replace("@Doc", doc);
        // The result has no brackets around it, so a caller either continues a UNION ALL with it
        // or wraps it as a derived table.
        return l.join(QStringLiteral(" UNION ALL "));
    };
    // The line's amount is divided by its rate: 1500000 at 15000 gives 100. A rate of 0 gives 0,
    // where MySQL's division would give NULL and drop the line from the sum.
    const QString backJml = QStringLiteral("IF(d.Kurs = 0, 0, d.Jml / d.Kurs)");
    // The rate is that of the opening note or down payment being used, with the document's own
    // rate when none is found. With a note at 14800 the 100 from above count as 1480000 in Def.
    const QString backRate = QStringLiteral("Coalesce(IF(d.JenisMRef = 'S', a.Kurs, p.Kurs), t.Kurs)");
    // What a payment's line settles (S, T, R, K) and its rate.
    const QString paidRate = QStringLiteral(
        "Coalesce(CASE d.JenisTRef WHEN 'S' THEN (SELECT Kurs FROM qoAPTSASup WHERE IdTSASup = d.IdTRef) WHEN 'T' THEN (SELECT "
        "Kurs FROM qoAPTBeli WHERE IdTBeli = d.IdTRef) WHEN 'R' THEN (SELECT Kurs FROM qoAPTRBeli WHERE IdTRBeli = d.IdTRef) "
        "WHEN 'K' THEN (SELECT Kurs FROM qoAPTKorHut WHERE IdTKorHut = d.IdTRef) END, m.Kurs)");
    // This is the counterpart for the lines in qoAPTBHutDB. Whatever is not S is looked up among
    // the down payments, so the statements using it limit JenisMRef to S and D. Like paidRate it
    // relies on the aliases d and m, and as a scalar subselect it cannot multiply rows.
    const QString usedRate = QStringLiteral(
        "Coalesce(IF(d.JenisMRef = 'S', (SELECT Kurs FROM qoAPTSASup WHERE IdTSASup = d.IdMRef), (SELECT Kurs FROM qoAPTDPSup "
        "WHERE IdTDPSup = d.IdMRef)), m.Kurs)");
    // The position of the day before: each kind's amount and Def summed in one pass.
    const auto sum = [](const QString& Jml, const QString& Def, const QString& From, const QString& Alias) {
        // An aggregate without GROUP BY returns one row even when nothing matches, and Coalesce
        // turns its NULL into 0. Both matter below: an empty kind would otherwise remove the
        // opening row or make the whole position NULL.
        return QStringLiteral("(SELECT Coalesce(sum(%1), 0) as J, Coalesce(sum(%2), 0) as D FROM %3) %4")
            .arg(Jml, Def, From, Alias);
    };
    // Opening notes are filtered with the first text, the other documents that carry the supplier
    // themselves with the second, which also leaves out voided ones.
    const QString sup = QStringLiteral("IdMSup = %1 AND Hapus = 0").arg(Id), live = sup + QStringLiteral(" AND Void = 0");
    const QString paid = QStringLiteral("qoAPTBHut m JOIN qoAPTBHutD%1 d ON (d.IdTBHut = m.IdTBHut) WHERE m.IdMSup = %2 AND "
                                        "m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut %3");
    // The aliases here must match those given to the sums below. Debt is opening notes plus
    // purchases less returns plus corrections less settlements: 100 + 500 - 50 + 20 - 300 = 270.
    // Down payments are opening ones plus new ones less those given back and those spent. All nine
    // sums have one row, so joining them without a condition gives one row.
    const QString position =
        QStringLiteral("SELECT sh.J + b.J - r.J + k.J - pi.J as Hut, sh.D + b.D - r.D + k.D - pi.D as HutDef, sd.J + dp.J - bk.J "
                       "- db.J as DP, sd.D + dp.D - bk.D - db.D as DPDef FROM ") +
        QStringList{sum("Jml", "Jml * Kurs", QStringLiteral("qoAPTSASup WHERE %1 AND IsDP = 0 AND TglTSASup %2").arg(sup, before), "sh"),
                    sum("Jml", "Jml * Kurs", QStringLiteral("qoAPTSASup WHERE %1 AND IsDP = 1 AND TglTSASup %2").arg(sup, before), "sd"),
                    sum("Netto", "Netto * Kurs", QStringLiteral("qoAPTBeli WHERE %1 AND TglTBeli %2").arg(live, before), "b"),
                    sum("Netto", "Netto * Kurs", QStringLiteral("qoAPTRBeli WHERE %1 AND TglTRBeli %2").arg(live, before), "r"),
                    sum("TotalKoreksi", "TotalKoreksi * Kurs",
                        QStringLiteral("qoAPTKorHut WHERE %1 AND TglTKorHut %2").arg(live, before), "k"),
                    sum("d.Jml", "d.Jml * " + paidRate, paid.arg("I").arg(Id).arg(before), "pi"),
                    sum("Total", "Total * Kurs", QStringLiteral("qoAPTDPSup WHERE %1 AND TglTDPSup %2").arg(live, before), "dp"),
                    sum("x.Jml", "x.Def",
                        "(" + back(QStringLiteral("%1 as Jml, (%1) * %2 as Def").arg(backJml, backRate), before) + ") x", "bk"),
                    sum("d.Jml", "d.Jml * " + usedRate,
                        paid.arg("B").arg(Id).arg(before) + QStringLiteral(" AND d.JenisMRef IN ('S', 'D')"), "db")}
            .join(QStringLiteral(" JOIN "));
    // The cast makes the literal a date; as plain text it would turn the date columns of the whole
    // union into text.
    const QString day = QStringLiteral("Cast('2023-01-01' as Date)");
    // As the first SELECT this one names the 13 columns, and the branches after it match by
    // position alone. Down payments lower what is owed, so a debt of 270 with 70 paid in advance
    // opens the card at 200. The id goes in with a second arg call, after the three texts.
    const QString opening =
        QStringLiteral("SELECT s.IdMSup, 0 as IdTrans, 0 as IdTransD, '' as BuktiTrans, %1 as TglTrans, %1 as TglUpdate, %1 as "
                       "TglNota, %1 as TglJT, o.Hut - o.DP as Jml, o.HutDef - o.DPDef as JmlDef, s.IdMCurrencyDefault as "
                       "IdMCurrency, 0 as Kurs, %2 as Keterangan FROM qoAPMSup s JOIN (%3) o WHERE s.IdMSup = %4 \n")
            .arg(day, SqlStr(QStringLiteral("Saldo Awal per ") + DateText(QDate(2023, 1, 1), QStringLiteral("d MMM yyyy"))),
                 position)
            .arg(Id);
    // The 13 columns follow the order of the opening row. The amount is positive because giving
    // back or spending a down payment raises the balance again. The supplier and the remark are
    // taken from a or p by JenisMRef, as the other alias holds NULLs.
    const QString backCols =
        QStringLiteral("IF(d.JenisMRef = 'S', a.IdMSup, p.IdMSup), t.IdT@Doc, d.IdT@DocD, t.BuktiT@Doc, t.TglT@Doc, t.TglUpdate, "
                       "t.TglT@Doc, t.TglT@Doc, %1, (%1) * %2, d.IdMCurrency, d.Kurs, IF(d.JenisMRef = 'S', Concat('Pemakaian Saldo "
                       "Awal DP No. ', a.BuktiTSASup, ' ', d.Keterangan), Concat('Pemakaian DP No. ', p.BuktiTDPSup, ' ', "
                       "d.Keterangan))")
            .arg(backJml, backRate);
    // The signs make the opening amount plus all rows equal the closing debt less down payments. A
    // down payment of 100 gives -100, a purchase +500, its settlement -500 and the 100 spent on it
    // +100, together 0. Named marks are used instead of numbered ones, as they recur many times
    // and are filled in stages below. Corrections and payments give one row per line, with the
    // line's id in IdTransD; purchases, returns and notes have 0 there.
    const QString rows = QStringLiteral(
        "UNION ALL SELECT a.IdMSup, a.IdTSASup, 0, a.BuktiTSASup, a.TglTSASup, a.TglUpdate, a.TglNota, IF(a.IsDP, a.TglNota, "
        "a.TglJT), IF(a.IsDP, -1, 1) * a.Jml, IF(a.IsDP, -1, 1) * a.Jml * a.Kurs, a.IdMCurrency, a.Kurs, Concat(IF(a.IsDP, "
        "'Saldo Awal DP No. ', 'Saldo Awal Hutang No. '), a.BuktiTSASup, ' ', s.KdMSup) FROM qoAPTSASup a JOIN qoAPMSup s ON "
        "(s.IdMSup = a.IdMSup) WHERE a.IdMSup = @Id AND a.Hapus = 0 AND a.TglTSASup @In(a.TglTSASup) \n"
        "UNION ALL SELECT IdMSup, IdTDPSup, 0, BuktiTDPSup, TglTDPSup, TglUpdate, TglTDPSup, TglTDPSup, -Total, -Total * Kurs, "
        "IdMCurrency, Kurs, 'Pembayaran DP kepada ' FROM qoAPTDPSup WHERE IdMSup = @Id AND Hapus = 0 AND Void = 0 AND TglTDPSup "
        "@In(TglTDPSup) \n"
        "UNION ALL @Back \n"
        "UNION ALL SELECT m.IdMSup, m.IdTBHut, d.IdTBHutDB, m.BuktiTBHut, m.TglTBHut, m.TglUpdate, m.TglTBHut, m.TglTBHut, "
        "d.Jml, d.Jml * @UsedRate, m.IdMCurrency, m.Kurs, IF(d.JenisMRef = 'S', Concat('Pemakaian Saldo Awal DP No. ', (SELECT "
        "BuktiTSASup FROM qoAPTSASup WHERE IdTSASup = d.IdMRef)), Concat('Pemakaian DP No. ', (SELECT BuktiTDPSup FROM "
        "qoAPTDPSup WHERE IdTDPSup = d.IdMRef))) FROM qoAPTBHut m JOIN qoAPTBHutDB d ON (d.IdTBHut = m.IdTBHut AND d.JenisMRef "
        "IN ('S', 'D')) WHERE m.IdMSup = @Id AND m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut @In(m.TglTBHut) \n"
        "UNION ALL SELECT b.IdMSup, b.IdTBeli, 0, b.BuktiTBeli, b.TglTBeli, b.TglUpdate, b.TglTBeli, IF(b.CaraBayar IN (1, 2), "
        "Date_Add(b.TglTBeli, Interval b.CaraBayarTempo Day), b.TglTBeli), b.Netto, b.Netto * b.Kurs, b.IdMCurrency, b.Kurs, "
        "Concat('Pembelian dari ', s.NmMSup) FROM qoAPTBeli b JOIN qoAPMSup s ON (s.IdMSup = b.IdMSup) WHERE b.IdMSup = @Id AND "
        "b.Hapus = 0 AND b.Void = 0 AND b.TglTBeli @In(b.TglTBeli) \n"
        "UNION ALL SELECT r.IdMSup, r.IdTRBeli, 0, r.BuktiTRBeli, r.TglTRBeli, r.TglUpdate, r.TglTRBeli, IF(r.CaraBayar IN (1, "
        "2), Date_Add(r.TglTRBeli, Interval r.CaraBayarTempo Day), r.TglTRBeli), -r.Netto, -r.Netto * r.Kurs, r.IdMCurrency, "
        "r.Kurs, Concat('Retur pembelian kepada ', s.NmMSup, Coalesce(Concat(' dari Nota Pembelian No. ', b.BuktiTBeli), '')) "
        "FROM qoAPTRBeli r JOIN qoAPMSup s ON (s.IdMSup = r.IdMSup) LEFT JOIN qoAPTBeli b ON (b.IdTBeli = r.IdTBeli) WHERE "
        "r.IdMSup = @Id AND r.Hapus = 0 AND r.Void = 0 AND r.TglTRBeli @In(r.TglTRBeli) \n"
        "UNION ALL SELECT k.IdMSup, k.IdTKorHut, d.IdTKorHutD, k.BuktiTKorHut, k.TglTKorHut, k.TglUpdate, k.TglTKorHut, "
        "k.TglTKorHut, d.Jml, d.Jml * k.Kurs, k.IdMCurrency, k.Kurs, CASE d.JenisTRef WHEN 'S' THEN Concat('CN/DN hutang dari "
        "Saldo Awal Hutang Nota No. ', (SELECT BuktiTSASup FROM qoAPTSASup WHERE IdTSASup = d.IdTRef), ' ', d.Keterangan) WHEN "
        "'T' THEN Concat('CN/DN hutang dari Nota Pembelian No. ', (SELECT BuktiTBeli FROM qoAPTBeli WHERE IdTBeli = d.IdTRef), "
        "' ', d.Keterangan) WHEN 'R' THEN Concat('CN/DN hutang dari Nota Retur No. ', (SELECT BuktiTRBeli FROM qoAPTRBeli WHERE "
        "IdTRBeli = d.IdTRef), ' ', d.Keterangan) ELSE d.Keterangan END FROM qoAPTKorHut k JOIN qoAPTKorHutD d ON (d.IdTKorHut "
        "= k.IdTKorHut) WHERE k.IdMSup = @Id AND k.Hapus = 0 AND k.Void = 0 AND k.TglTKorHut @In(k.TglTKorHut) \n"
        "UNION ALL SELECT m.IdMSup, m.IdTBHut, d.IdTBHutDI, m.BuktiTBHut, m.TglTBHut, m.TglUpdate, m.TglTBHut, m.TglTBHut, "
        "-d.Jml, -d.Jml * @PaidRate, m.IdMCurrency, m.Kurs, CASE d.JenisTRef WHEN 'S' THEN Concat('Pembayaran dari Saldo Awal "
        "Hutang Nota No. ', (SELECT BuktiTSASup FROM qoAPTSASup WHERE IdTSASup = d.IdTRef)) WHEN 'T' THEN Concat('Pembayaran "
        "dari Nota Pembelian No. ', (SELECT BuktiTBeli FROM qoAPTBeli WHERE IdTBeli = d.IdTRef)) WHEN 'R' THEN "
        "Concat('Pembayaran dari Nota Retur No. ', (SELECT BuktiTRBeli FROM qoAPTRBeli WHERE IdTRBeli = d.IdTRef)) WHEN 'K' "
        "THEN (SELECT Concat('Pembayaran dari Nota CN/DN No. ', k.BuktiTKorHut, ' untuk Nota ', (SELECT GROUP_CONCAT(DISTINCT "
        "n.No ORDER BY n.No) FROM (SELECT kd.IdTKorHut, CASE kd.JenisTRef WHEN 'S' THEN a.BuktiTSASup WHEN 'T' THEN "
        "b.BuktiTBeli WHEN 'R' THEN r.BuktiTRBeli ELSE '' END as No FROM qoAPTKorHutD kd LEFT JOIN qoAPTSASup a ON "
        "(kd.JenisTRef = 'S' AND a.IdTSASup = kd.IdTRef) LEFT JOIN qoAPTBeli b ON (kd.JenisTRef = 'T' AND b.IdTBeli = "
        "kd.IdTRef) LEFT JOIN qoAPTRBeli r ON (kd.JenisTRef = 'R' AND r.IdTRBeli = kd.IdTRef)) n WHERE n.IdTKorHut = "
        "k.IdTKorHut)) FROM qoAPTKorHut k WHERE k.IdTKorHut = d.IdTRef) ELSE '' END FROM qoAPTBHut m JOIN qoAPTBHutDI d ON "
        "(d.IdTBHut = m.IdTBHut) WHERE m.IdMSup = @Id AND m.Hapus = 0 AND m.Void = 0 AND m.TglTBHut @In(m.TglTBHut)");
    // The replacements work on a copy because rows is constant. The pasted texts bring in none of
    // the other marks, so after this step @In is the only one left. The column handed to in still
    // contains @Doc, which back() resolves for each document type.
    QString movements = QString(rows)
                            .replace("@Back", back(backCols, in.arg("t.TglT@Doc")))
                            .replace("@UsedRate", usedRate)
                            .replace("@PaidRate", paidRate)
                            .replace("@Id", QString::number(Id));
    // Each "@In(column)": the year on that column.
    for (int at = movements.indexOf("@In("); at >= 0; at = movements.indexOf("@In(")) {
        // The first closing bracket ends the mark, so the column inside must be a plain name
        // without a function call.
        const int close = movements.indexOf(u')', at);
        // The 4 is the length of the mark's opening. For @In(m.TglTBHut) at position 0 the bracket
        // is at 14, so 10 characters are taken as the column and 15 are replaced. The new text
        // contains no mark, so the loop comes to an end.
        movements.replace(at, close - at + 1, in.arg(movements.mid(at + 4, close - at - 4)));
    }
    // The movements begin with their own UNION ALL, and the opening ends in a line break, so the
    // two can simply be put together.
    return opening + movements;
}

void BM_APPosisiAllSuppliers(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    // The -1 stands against the empty Where of the hand-written statement: both cover all
    // suppliers. The builder hands its statement back through the last argument.
    TDBMSup::BuildPosisiSql(connection, -1, QDate(2023, 12, 31), engine);
    // The program is given the last day itself, the hand-written statement the day after, since it
    // compares with less than. The quotes belong to the argument because it is pasted into the SQL
    // as it is.
    const QString hand = handPosisi(QStringLiteral("'2024-01-01'"), QString());
    // There is one row per supplier, so sorting by IdMSup settles the order completely. The sort
    // belongs to the comparison and is left out of the timed statements.
    if (!bench::sameResult(state, connection,
                           {"SELECT * FROM (" + engine + ") e ORDER BY IdMSup", "SELECT * FROM (" + hand + ") h ORDER BY IdMSup"}))
        return;
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

void BM_APKartuOneSupplierYear(benchmark::State& state)
{
    auto& data = bench::receivableData();
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    QString engine;
    // The dates passed here must agree with those written inside handKartu, in its range, its
    // opening condition, its opening day and the opening row's text. Another year means changing
    // all of them.
    TDBMSup::BuildKartuSql(connection, kSupplier, true, true, QDate(2023, 1, 1), QDate(2023, 12, 31), engine);
    const QString hand = handKartu(kSupplier);
    // IdTrans alone does not settle the order: the ids come from different tables, so a purchase
    // and a payment may share a number, and documents without lines all have 0 in IdTransD. The
    // amount separates most of what is left.
    const QString order = QStringLiteral(") x ORDER BY IdTrans, IdTransD, Jml");
    if (!bench::sameResult(state, connection, {"SELECT * FROM (" + engine + order, "SELECT * FROM (" + hand + order}))
        return;
    // Both statements are timed unsorted and read through the same function, so the difference
    // between them comes from the statements and not from the way they are read.
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, hand); }}},
                   "engine", {{"engine", "hand"}});
}

}  // namespace

// One iteration is enough for the library, as the functions pass their state on to bench::compare
// and the reported time is the one set there by hand.
BENCHMARK(BM_APPosisiAllSuppliers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_APKartuOneSupplierYear)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
