/*
 * Builds the SQL text that recomputes customer, supplier and cash or bank balances from the
 * documents themselves; the functions return strings and run nothing. Each statement starts from
 * the kept balances of period Kept and adds the signed movements dated from Since up to and
 * including AsOf, with the date test shared through inOpen. The customer and supplier statements
 * begin at the master table and left join one subquery per kind of document, already summed per
 * partner; the account statement stacks signed amounts with UNION ALL and sums them once. Kept has
 * to be the period that ends right before Since: a gap would lose documents and an overlap would
 * count them twice.
 */
#include "bench/KeptHand.h"

#include <QStringList>

namespace {

// Gives the date as an SQL literal with its quotes. Day must be valid, since Qt turns an invalid
// date into an empty string and the comparison built from it would have no right-hand side.
QString day(const QDate& Day)
{
    // In a Qt date format a doubled single quote stands for one literal quote, so 1 March 2024
    // becomes '2024-03-01' with the quotes included.
    return Day.toString(QStringLiteral("''yyyy-MM-dd''"));
}

}  // namespace

namespace bench {

// The condition that Column falls in the open range, without a leading AND. The callers here place
// it after an AND of their own, and may pass a column with its table alias.
QString inOpen(const QString& Column, const QDate& Since, const QDate& AsOf)
{
    // The upper bound is the day after AsOf, exclusive, so a time of day does not matter: with
    // Since 2024-03-01 and AsOf 2024-03-15 the test is >= '2024-03-01' AND < '2024-03-16', and a
    // document of 15 March 17:30 counts. If AsOf lies before Since, no row matches.
    return QStringLiteral("%1 >= %2 AND %1 < %3").arg(Column, day(Since), day(AsOf.addDays(1)));
}

// Every customer's (Id -1) or one customer's position by hand: the kept row of the month
// before Since joined to each kind summed by customer over the open month.
QString handCustomer(int Id, int Kept, const QDate& Since, const QDate& AsOf)
{
    // Any negative Id means all customers; 0 is still a filter. The %1 stays open here because the
    // column's name and alias differ between the subqueries.
    const QString one = Id < 0 ? QString() : QStringLiteral(" AND %1 = ") + QString::number(Id);
    // With Id 7, of("m.IdMCust") gives " AND m.IdMCust = 7". The empty template is returned as it
    // is, because arg() on a string without a placeholder logs a warning.
    const auto of = [&](const char* Column) { return one.isEmpty() ? one : one.arg(QLatin1String(Column)); };
    const auto in = [&](const char* Column) { return inOpen(QLatin1String(Column), Since, AsOf); };
    // A header kind's amount.
    const auto header = [&](const char* Table, const char* Amount, const char* Tgl, const char* Alias) {
        // Summing per customer inside the subquery leaves at most one row to join. Joining the raw
        // documents would multiply the rows of the other kinds: two invoices and three returns
        // would give six rows. Each arg() binds to its own literal before the +, so the %1 of the
        // last piece is the alias and not the table.
        return QStringLiteral("  LEFT JOIN (SELECT IdMCust, sum(%2) Jml FROM %1 WHERE Hapus = 0 AND Void = 0 AND ")
                   .arg(QLatin1String(Table), QLatin1String(Amount)) +
               in(Tgl) + of("IdMCust") + QStringLiteral(" GROUP BY IdMCust) %1 ON (%1.IdMCust = c.IdMCust) \n").arg(QLatin1String(Alias));
    };
    // Kept 100, invoices 50, returns 10, corrections 5 and payments 30 give a JmlPiut of 115. The
    // Coalesce calls matter because one kind without rows would otherwise turn the whole sum into
    // NULL. The rf subquery finds its customer through the line's 'S' or 'D' reference, so it is
    // not narrowed by Id; the last condition does that. A deleted customer stays in the result
    // while it has a kept row or a movement. The parentheses around the ORs must stay, since the
    // appended AND would otherwise bind to the last term alone.
    return QStringLiteral(
               "SELECT c.IdMCust \n"
               "     , Coalesce(k.JmlDP, 0) + Coalesce(sa.DP, 0) + Coalesce(dp.Jml, 0) - Coalesce(rf.Jml, 0) - Coalesce(db.Jml, 0) as JmlDP \n"
               "     , Coalesce(k.JmlPiut, 0) + Coalesce(sa.Piut, 0) + Coalesce(j.Jml, 0) - Coalesce(r.Jml, 0) + Coalesce(kp.Jml, 0) "
               "- Coalesce(b.Jml, 0) as JmlPiut \n"
               "  FROM qoARMCust c \n"
               "  LEFT JOIN qoARSaldoAkhirCust k ON (k.Periode = %1 AND k.IdMCust = c.IdMCust) \n")
                   .arg(Kept) +
               QStringLiteral("  LEFT JOIN (SELECT IdMCust, sum(IF(IsDP, Jml, 0)) DP, sum(IF(IsDP, 0, Jml)) Piut FROM qoARTSACust "
                              "WHERE Hapus = 0 AND ") + in("TglTSACust") + of("IdMCust") +
               QStringLiteral(" GROUP BY IdMCust) sa ON (sa.IdMCust = c.IdMCust) \n"
                              "  LEFT JOIN (SELECT IdMCust, sum(Total) Jml FROM qoARTDPCust WHERE Hapus = 0 AND Void = 0 AND ") +
               in("TglTDPCust") + of("IdMCust") +
               QStringLiteral(" GROUP BY IdMCust) dp ON (dp.IdMCust = c.IdMCust) \n"
                              "  LEFT JOIN (SELECT IF(d.JenisMRef = 'S', s.IdMCust, p.IdMCust) IdMCust, "
                              "sum(IF(d.Kurs = 0, 0, d.Jml / d.Kurs)) Jml FROM qoKBTTransferD d "
                              "JOIN qoKBTTransfer t ON (t.IdTTransfer = d.IdTTransfer) "
                              "LEFT JOIN qoARTSACust s ON (d.JenisMRef = 'S' AND s.IdTSACust = d.IdMRef) "
                              "LEFT JOIN qoARTDPCust p ON (d.JenisMRef = 'D' AND p.IdTDPCust = d.IdMRef) "
                              "WHERE t.Hapus = 0 AND t.Void = 0 AND t.MK = 0 AND d.JenisMRef IN ('S', 'D') AND ") +
               in("t.TglTTransfer") + QStringLiteral(" GROUP BY 1) rf ON (rf.IdMCust = c.IdMCust) \n"
                                                     "  LEFT JOIN (SELECT m.IdMCust, sum(d.Jml) Jml FROM qoARTBPiutDB d "
                                                     "JOIN qoARTBPiut m ON (m.IdTBPiut = d.IdTBPiut) WHERE m.Hapus = 0 AND m.Void = 0 "
                                                     "AND d.JenisMRef IN ('S', 'D') AND ") +
               in("m.TglTBPiut") + of("m.IdMCust") +
               QStringLiteral(" GROUP BY m.IdMCust) db ON (db.IdMCust = c.IdMCust) \n") +
               header("qoARTJual", "Netto", "TglTJual", "j") + header("qoARTRJual", "Netto", "TglTRJual", "r") +
               header("qoARTKorPiut", "TotalKoreksi", "TglTKorPiut", "kp") + header("qoARTBPiut", "TotalNota", "TglTBPiut", "b") +
               QStringLiteral(
                              " WHERE (c.Hapus = 0 OR k.IdMCust IS NOT NULL OR sa.IdMCust IS NOT NULL OR dp.IdMCust IS NOT NULL "
                              "OR rf.IdMCust IS NOT NULL OR db.IdMCust IS NOT NULL OR j.IdMCust IS NOT NULL OR r.IdMCust IS NOT NULL "
                              "OR kp.IdMCust IS NOT NULL OR b.IdMCust IS NOT NULL)") +
               of("c.IdMCust");
}

// The same for suppliers, with the default-currency columns: down payments given back by a
// cash document or spent by a giro replacement at the advance's rate, settled lines at the
// rate of what they settle.
QString handSupplier(int Id, int Kept, const QDate& Since, const QDate& AsOf)
{
    // Same convention as for customers: a negative Id leaves the filter out, and the column is
    // filled in for each subquery.
    const QString one = Id < 0 ? QString() : QStringLiteral(" AND %1 = ") + QString::number(Id);
    const auto of = [&](const char* Column) { return one.isEmpty() ? one : one.arg(QLatin1String(Column)); };
    const auto in = [&](const char* Column) { return inOpen(QLatin1String(Column), Since, AsOf); };
    // A down payment given back by a line of Doc (qoKBT<Doc>D under qoKBT<Doc>) of direction MK.
    const auto back = [&](const char* Doc, int MK, const char* Alias) {
        // Doc fills both table names, the id and the date column: "Transfer" gives qoKBTTransferD,
        // qoKBTTransfer, IdTTransfer and TglTTransfer. A line of 3000 with Kurs 1.5 counts 2000 in
        // Jml, and 4000 in Def if the advance it refers to has Kurs 2. A line rate of 0 counts as
        // nothing instead of dividing by zero. The supplier comes from the referenced row, so Id
        // is applied in the outer WHERE and not here.
        return QStringLiteral("  LEFT JOIN (SELECT IF(d.JenisMRef = 'S', a.IdMSup, v.IdMSup) IdMSup, "
                              "sum(IF(d.Kurs = 0, 0, d.Jml / d.Kurs)) Jml, "
                              "sum(IF(d.Kurs = 0, 0, d.Jml / d.Kurs) * Coalesce(IF(d.JenisMRef = 'S', a.Kurs, v.Kurs), t.Kurs)) Def "
                              "FROM qoKBT%1D d JOIN qoKBT%1 t ON (t.IdT%1 = d.IdT%1) "
                              "LEFT JOIN qoAPTSASup a ON (d.JenisMRef = 'S' AND a.IdTSASup = d.IdMRef) "
                              "LEFT JOIN qoAPTDPSup v ON (d.JenisMRef = 'D' AND v.IdTDPSup = d.IdMRef) "
                              "WHERE t.Hapus = 0 AND t.Void = 0 AND t.MK = %2 AND d.JenisMRef IN ('S', 'D') AND ")
                   .arg(QLatin1String(Doc))
                   .arg(MK) +
               inOpen(QStringLiteral("t.TglT") + QLatin1String(Doc), Since, AsOf) +
               QStringLiteral(" GROUP BY 1) %1 ON (%1.IdMSup = s.IdMSup) \n").arg(QLatin1String(Alias));
    };
    // Amount and Def of a header kind.
    const auto header = [&](const char* Table, const char* Amount, const char* Tgl, const char* Alias) {
        // Def multiplies each document by its own Kurs before summing. Multiplying the summed
        // amount afterwards would be wrong as soon as two documents have different rates.
        return QStringLiteral("  LEFT JOIN (SELECT IdMSup, sum(%2) Jml, sum(%2 * Kurs) Def FROM %1 WHERE Hapus = 0 AND Void = 0 AND ")
                   .arg(QLatin1String(Table), QLatin1String(Amount)) +
               in(Tgl) + of("IdMSup") + QStringLiteral(" GROUP BY IdMSup) %1 ON (%1.IdMSup = s.IdMSup) \n").arg(QLatin1String(Alias));
    };
    // These are the aliases of the joined subqueries below and must match them. An alias without
    // its join makes the statement fail, and a join left out of this list would hide a deleted
    // supplier whose sole movement is of that kind.
    const QString kinds[] = {"sa", "dp", "rf", "gg", "db", "bl", "rb", "kh", "p"};
    // The reasons to list a supplier, joined by OR further down: it is live, it has a kept row, or
    // one of the kinds has a row for it, even if the balance comes to zero.
    QStringList has{QStringLiteral("s.Hapus = 0"), QStringLiteral("k.IdMSup IS NOT NULL")};
    for (const QString& k : kinds)
        has << k + QStringLiteral(".IdMSup IS NOT NULL");
    // Each balance comes twice, as the plain amount and as the Def amount, and the two expressions
    // must keep the same terms and signs. Settlements (p) are summed from their lines because each
    // line takes the rate of the document it refers to, chosen by JenisTRef; with another letter,
    // or no rate found, the settlement's own m.Kurs applies. The kh inside p is a table alias
    // local to that subquery, separate from the joined kh outside.
    return QStringLiteral(
               "SELECT s.IdMSup \n"
               "     , Coalesce(k.JmlDP, 0) + Coalesce(sa.DP, 0) + Coalesce(dp.Jml, 0) - Coalesce(rf.Jml, 0) - Coalesce(gg.Jml, 0) "
               "- Coalesce(db.Jml, 0) as JmlDP \n"
               "     , Coalesce(k.JmlDPDef, 0) + Coalesce(sa.DPDef, 0) + Coalesce(dp.Def, 0) - Coalesce(rf.Def, 0) - Coalesce(gg.Def, 0) "
               "- Coalesce(db.Def, 0) as JmlDPDef \n"
               "     , Coalesce(k.JmlHut, 0) + Coalesce(sa.Hut, 0) + Coalesce(bl.Jml, 0) - Coalesce(rb.Jml, 0) + Coalesce(kh.Jml, 0) "
               "- Coalesce(p.Jml, 0) as JmlHut \n"
               "     , Coalesce(k.JmlHutDef, 0) + Coalesce(sa.HutDef, 0) + Coalesce(bl.Def, 0) - Coalesce(rb.Def, 0) + Coalesce(kh.Def, 0) "
               "- Coalesce(p.Def, 0) as JmlHutDef \n"
               "  FROM qoAPMSup s \n"
               "  LEFT JOIN qoAPSaldoAkhirSup k ON (k.Periode = %1 AND k.IdMSup = s.IdMSup) \n")
               .arg(Kept) +
           QStringLiteral("  LEFT JOIN (SELECT IdMSup, sum(IF(IsDP, Jml, 0)) DP, sum(IF(IsDP, Jml * Kurs, 0)) DPDef, "
                          "sum(IF(IsDP, 0, Jml)) Hut, sum(IF(IsDP, 0, Jml * Kurs)) HutDef FROM qoAPTSASup WHERE Hapus = 0 AND ") +
           in("TglTSASup") + of("IdMSup") + QStringLiteral(" GROUP BY IdMSup) sa ON (sa.IdMSup = s.IdMSup) \n") +
           header("qoAPTDPSup", "Total", "TglTDPSup", "dp") + back("Transfer", 1, "rf") + back("GantiGiro", 0, "gg") +
           QStringLiteral("  LEFT JOIN (SELECT m.IdMSup, sum(d.Jml) Jml, sum(d.Jml * Coalesce(IF(d.JenisMRef = 'S', a.Kurs, v.Kurs), m.Kurs)) Def "
                          "FROM qoAPTBHutDB d JOIN qoAPTBHut m ON (m.IdTBHut = d.IdTBHut) "
                          "LEFT JOIN qoAPTSASup a ON (d.JenisMRef = 'S' AND a.IdTSASup = d.IdMRef) "
                          "LEFT JOIN qoAPTDPSup v ON (d.JenisMRef = 'D' AND v.IdTDPSup = d.IdMRef) "
                          "WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisMRef IN ('S', 'D') AND ") +
           in("m.TglTBHut") + of("m.IdMSup") + QStringLiteral(" GROUP BY m.IdMSup) db ON (db.IdMSup = s.IdMSup) \n") +
           header("qoAPTBeli", "Netto", "TglTBeli", "bl") + header("qoAPTRBeli", "Netto", "TglTRBeli", "rb") +
           header("qoAPTKorHut", "TotalKoreksi", "TglTKorHut", "kh") +
           QStringLiteral("  LEFT JOIN (SELECT m.IdMSup, sum(d.Jml) Jml, sum(d.Jml * Coalesce(IF(d.JenisTRef = 'S', a.Kurs, "
                          "IF(d.JenisTRef = 'T', t.Kurs, IF(d.JenisTRef = 'R', r.Kurs, IF(d.JenisTRef = 'K', kh.Kurs, NULL)))), m.Kurs)) Def "
                          "FROM qoAPTBHutDI d JOIN qoAPTBHut m ON (m.IdTBHut = d.IdTBHut) "
                          "LEFT JOIN qoAPTSASup a ON (d.JenisTRef = 'S' AND a.IdTSASup = d.IdTRef) "
                          "LEFT JOIN qoAPTBeli t ON (d.JenisTRef = 'T' AND t.IdTBeli = d.IdTRef) "
                          "LEFT JOIN qoAPTRBeli r ON (d.JenisTRef = 'R' AND r.IdTRBeli = d.IdTRef) "
                          "LEFT JOIN qoAPTKorHut kh ON (d.JenisTRef = 'K' AND kh.IdTKorHut = d.IdTRef) "
                          "WHERE m.Hapus = 0 AND m.Void = 0 AND ") +
           in("m.TglTBHut") + of("m.IdMSup") + QStringLiteral(" GROUP BY m.IdMSup) p ON (p.IdMSup = s.IdMSup) \n WHERE (") +
           has.join(QStringLiteral(" OR ")) + u')' + of("s.IdMSup");
}

// Every cash ('K') or bank ('B') account's balance by hand: the kept balances of the month
// before Since, the live accounts at zero, and each kind of document summed by account over
// the open month (dated after the kept month's last day, up to AsOf).
QString handAccount(char Jenis, int Kept, const QDate& Since, const QDate& AsOf)
{
    // Jenis has to be 'K' or 'B': any other letter would pick the cash tables here while the
    // conditions on JenisMRef compare with that letter.
    const bool bank = Jenis == 'B';
    // The two names build the rest: for a bank k gives qoKBMRek, qoKBTSARek and TglTSARek, and for
    // cash qoKBMKas, qoKBTSAKas and TglTSAKas.
    const QString key = bank ? QStringLiteral("IdMRek") : QStringLiteral("IdMKas"), k = bank ? QStringLiteral("Rek") : QStringLiteral("Kas");
    const QString jenis = QStringLiteral("'") + QLatin1Char(Jenis) + u'\'';
    // Whole days: a document late on AsOf counts.
    const auto in = [&](const QString& Column) { return inOpen(Column, Since, AsOf); };
    // The means lines of a partner's document: Sign -1 money out.
    const auto means = [&](const char* Mod, const char* Header, const char* Lines, const char* Sign) {
        // The sign stands directly before sum(), so "-" yields -sum(...) and an empty string
        // leaves it positive. Lines are converted at the header's Kurs: a supplier payment line of
        // 100 at Kurs 2 takes 200 from the account.
        return QStringLiteral("SELECT d.IdMRef, %5sum(d.Jml * h.Kurs) FROM qo%1T%2%3 d JOIN qo%1T%2 h ON (h.IdT%2 = d.IdT%2) "
                              "WHERE h.Hapus = 0 AND h.Void = 0 AND d.JenisMRef = %4 AND ")
                   .arg(QLatin1String(Mod), QLatin1String(Header), QLatin1String(Lines), jenis, QLatin1String(Sign)) +
               in(QStringLiteral("h.TglT") + QLatin1String(Header)) + QStringLiteral(" GROUP BY d.IdMRef");
    };
    // The kept balances must stay first, because a UNION takes its column names from its first
    // SELECT and the outer query reads x.Id and x.Jml. The zero rows make a live account without
    // movements appear. A transfer enters twice with opposite signs: with MK = 1, Total 500 and
    // Kurs 1, the header's account gets +500 and a line of 500 takes 500 from its own account.
    QStringList parts{
        QStringLiteral("SELECT IdMRef as Id, Jml FROM qoKBSaldoAkhir WHERE Periode = %1 AND Jenis = %2 AND IdMRef <> -1").arg(Kept).arg(jenis),
        QStringLiteral("SELECT %1, 0 FROM qoKBM%2 WHERE Hapus = 0").arg(key, k),
        QStringLiteral("SELECT t.%1, sum(t.Jml) FROM qoKBTSA%2 t JOIN qoKBM%2 m ON (m.%1 = t.%1) WHERE m.Hapus = 0 AND ").arg(key, k) +
            in(QStringLiteral("t.TglTSA") + k) + QStringLiteral(" GROUP BY t.") + key,
        means("AP", "DPSup", "D", "-"),
        means("AR", "DPCust", "D", ""),
        means("AP", "BHut", "DB", "-"),
        means("AR", "BPiut", "DB", ""),
        QStringLiteral("SELECT IdMRef, sum(IF(MK = 1, 1, -1) * Total * Kurs) FROM qoKBTTransfer WHERE Hapus = 0 AND Void = 0 "
                       "AND JenisMRef = %1 AND ").arg(jenis) +
            in(QStringLiteral("TglTTransfer")) + QStringLiteral(" GROUP BY IdMRef"),
        QStringLiteral("SELECT d.IdMRef, sum(IF(h.MK = 1, -1, 1) * d.Jml) FROM qoKBTTransferD d JOIN qoKBTTransfer h "
                       "ON (h.IdTTransfer = d.IdTTransfer) WHERE h.Hapus = 0 AND h.Void = 0 AND d.JenisMRef = %1 AND ").arg(jenis) +
            in(QStringLiteral("h.TglTTransfer")) + QStringLiteral(" GROUP BY d.IdMRef"),
        QStringLiteral("SELECT d.IdMRef, sum(IF(h.MK = 1, 1, -1) * d.Jml) FROM qoKBTGantiGiroD d JOIN qoKBTGantiGiro h "
                       "ON (h.IdTGantiGiro = d.IdTGantiGiro) WHERE h.Hapus = 0 AND h.Void = 0 AND d.JenisMRef = %1 AND ").arg(jenis) +
            in(QStringLiteral("h.TglTGantiGiro")) + QStringLiteral(" GROUP BY d.IdMRef")};
    // These parts have no test on Jenis and yield bank ids, so in a cash query they would land on
    // cash accounts with the same numbers. The search for the last clearing is not limited to the
    // open range: a giro of 900 cleared into bank 3 in a kept month and bounced in the open one
    // has its +900 in the kept balance, and the -900 must reach bank 3 as well. LIMIT 1 keeps each
    // subquery to the single value that COALESCE needs.
    if (bank)
        parts << QStringLiteral("SELECT h.IdMRek, sum(IF(h.MK = 1, gm.Nominal, -gk.Nominal)) FROM qoKBTCairGiroD d "
                                "JOIN qoKBTCairGiro h ON (h.IdTCairGiro = d.IdTCairGiro) "
                                "LEFT JOIN qoKBMGiroM gm ON (h.MK = 1 AND gm.IdMGiroM = d.IdMGiro) "
                                "LEFT JOIN qoKBMGiroK gk ON (h.MK = 0 AND gk.IdMGiroK = d.IdMGiro) "
                                "WHERE h.Hapus = 0 AND h.Void = 0 AND ") +
                     in(QStringLiteral("h.TglTCairGiro")) + QStringLiteral(" GROUP BY h.IdMRek")
              // A bounce takes the clearing back out of the bank the giro was cleared into: an
              // incoming giro's last live clearing, else its opening state's.
              << QStringLiteral("SELECT IF(h.MK = 1, COALESCE((SELECT cg.IdMRek FROM qoKBTCairGiroD cd JOIN qoKBTCairGiro cg "
                                "ON (cg.IdTCairGiro = cd.IdTCairGiro) WHERE cd.IdMGiro = d.IdMGiro AND cg.MK = 1 AND cg.Hapus = 0 "
                                "AND cg.Void = 0 ORDER BY cg.TglTCairGiro DESC, cg.IdTCairGiro DESC LIMIT 1), (SELECT s.IdMRekCair "
                                "FROM qoKBTSAGiroM s WHERE s.IdMGiroM = d.IdMGiro AND s.IsCair = 1 AND s.IsTolak = 0 LIMIT 1)), "
                                "gk.IdMRek) as IdMRek, sum(IF(h.MK = 1, -gm.Nominal, gk.Nominal)) FROM qoKBTTolakGiroD d "
                                "JOIN qoKBTTolakGiro h ON (h.IdTTolakGiro = d.IdTTolakGiro) "
                                "LEFT JOIN qoKBMGiroM gm ON (h.MK = 1 AND gm.IdMGiroM = d.IdMGiro) "
                                "LEFT JOIN qoKBMGiroK gk ON (h.MK = 0 AND gk.IdMGiroK = d.IdMGiro) "
                                "WHERE h.Hapus = 0 AND h.Void = 0 AND ") +
                     in(QStringLiteral("h.TglTTolakGiro")) + QStringLiteral(" GROUP BY 1");
    // UNION ALL is needed because a plain UNION would merge two parts that happen to have the same
    // account and amount. An account with rows 1000, 0, -200 and 50 comes out once with 850, its
    // id in a column named IdMRek or IdMKas.
    return QStringLiteral("SELECT x.Id as %1, sum(x.Jml) as Jml FROM (\n").arg(key) +
           parts.join(QStringLiteral("\n UNION ALL ")) +
           QStringLiteral("\n) x GROUP BY x.Id");
}

}  // namespace bench
