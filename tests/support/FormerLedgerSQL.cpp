// The ledger report statements as they stood before the reports summed per period and pushed
// their filters down: the reference that the faster statements must match row for row, and the
// "before" side of the ledger benchmarks. Kept verbatim; nothing in the program uses them.
#include "tests/support/FormerLedgerSQL.h"

#include <QStringList>

#include "foundation/qoDateText.h"
#include "foundation/query/qoSQLFormat.h"

namespace ombrit::former {

namespace {


// The account, account-type and currency columns that every report row carries.
QString accountColumns()
{
    // The text begins with a comma, so it has to follow a first select item, and it uses the
    // aliases that accountJoins sets up in the same statement.
    return QStringLiteral(", MPrk.KdMPrk, MPrk.NmMPrk, MPrk.IdMJenisPrk\n"
                          ", MJenisPrk.KdMJenisPrk, MJenisPrk.NmMJenisPrk, MJenisPrk.TipePrk\n"
                          ", MCurrency.KdMCurrency, MCurrency.NmMCurrency\n");
}

// Every row takes its account from the chart snapshot of its own period.
QString accountJoins(const QString& Alias)
{
    // The joins are outer: a ledger row with no account in its period's snapshot stays, with nulls
    // in the account columns, until a caller's condition on TipePrk drops it. Alias has to offer
    // IdMPrk, Periode and IdMCurrency.
    return QStringLiteral("LEFT OUTER JOIN qoGLMPrk MPrk ON (") + Alias +
           QStringLiteral(".IdMPrk = MPrk.IdMPrk AND ") + Alias +
           QStringLiteral(".Periode = MPrk.Periode)\n"
                          "LEFT OUTER JOIN qoGLMJenisPrk MJenisPrk ON "
                          "(MPrk.IdMJenisPrk = MJenisPrk.IdMJenisPrk)\n"
                          "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (") +
           Alias + QStringLiteral(".IdMCurrency = MCurrency.IdMCurrency)\n");
}

// Close rows last within their period (TTB, then TTH), the debit/credit side and its amounts;
// a zero amount takes the normal side of its account type.
QString lineColumns(const QString& Alias)
{
    // Debits are positive and credits negative in Jml. So -250 gives DK 'K', JmlD 0 and JmlK 250,
    // while 0 on an account of type 4 gives 'K' with both amounts 0. A zero amount without a known
    // type gets an empty DK. The type comes from MJenisPrk, so accountJoins must be in the
    // statement.
    const QString jml = Alias + QStringLiteral(".Jml");
    return QStringLiteral(", IF(") + Alias + QStringLiteral(".JenisTrans = ") + SqlStr("TTH") +
           QStringLiteral(", 2, IF(") + Alias + QStringLiteral(".JenisTrans = ") + SqlStr("TTB") +
           QStringLiteral(", 1, 0)) as OrderTrans\n, IF(") + jml +
           QStringLiteral(" > 0, 'D', IF(") + jml +
           QStringLiteral(" < 0, 'K', IF(MJenisPrk.TipePrk IN (1, 5), 'D', "
                          "IF(MJenisPrk.TipePrk IN (2, 3, 4), 'K', '')))) as DK\n, IF(") +
           jml + QStringLiteral(" > 0, ") + jml + QStringLiteral(", 0) as JmlD\n, IF(") + jml +
           QStringLiteral(" < 0, -1 * ") + jml + QStringLiteral(", 0) as JmlK\n");
}

// From 00:00 of From up to, not including, the day after To.
QString dayRange(const QString& Column, const QDate& From, const QDate& To)
{
    // The open upper end takes in the last day whatever the time: with From and To both 5 March, a
    // row of 5 March 23:59 is in and one of 6 March 00:00 is out.
    return Column + QStringLiteral(" >= ") + SqlDate(From) + QStringLiteral(" AND ") + Column +
           QStringLiteral(" < ") + SqlDate(To.addDays(1));
}

// Leaves out the closing rows. The alias LJurnal is fixed in the text, so the condition fits only
// where the ledger table goes by that name.
QString notClose()
{
    return QStringLiteral("LJurnal.JenisTrans NOT IN (") + SqlStr("TTB") + QStringLiteral(", ") +
           SqlStr("TTH") + u')';
}

// Compares in cents, so a leftover of 0.004 from summing counts as zero while 0.01 does not. A
// null amount fails the condition too.
QString nonZero(const QString& Expression)
{
    return QStringLiteral("ROUND(") + Expression + QStringLiteral(", 2) <> 0");
}

// An empty Note gives the pattern '%%', which matches every row; COALESCE makes that hold for rows
// whose note and document number are null. The outer parentheses keep the OR together when further
// conditions are added with AND.
QString likeNote(const QString& Note)
{
    const QString pattern = SqlStr(u'%' + Note.trimmed() + u'%');
    return QStringLiteral("(COALESCE(TableAll.Keterangan, '') LIKE ") + pattern +
           QStringLiteral(" OR COALESCE(TableAll.BuktiTrans, '') LIKE ") + pattern + u')';
}

// Starts with AND, so it can only be appended to a WHERE that already holds a condition.
QString memoOnly()
{
    return QStringLiteral(" AND (TableAll.JenisTrans = ") + SqlStr("GTJ") + u')';
}

// As a derived table the statement's computed columns, such as JmlLR1 or DK, can be named in a
// WHERE, which the same select could not do. Text must not give two columns the same name, or the
// server refuses the derived table.
QString wrap(const QString& Text)
{
    return QStringLiteral("SELECT * FROM (\n") + Text + QStringLiteral(") TableAll\n");
}

// The eight identifying columns of a grouped report over the row set Alias.
QString groupedAccount(const QString& Alias, const QString& Periode)
{
    // Periode is a whole select expression, not just a column name: the yearly report passes one
    // that ends in "as Periode". The other seven columns are read from Alias, so the inner select
    // has to carry them through.
    QStringList cols;
    for (const char* c : {"IdMPrk", "KdMPrk", "NmMPrk", "IdMJenisPrk", "KdMJenisPrk",
                           "NmMJenisPrk", "TipePrk"})
        cols << Alias + u'.' + QLatin1String(c);
    return QStringLiteral("SELECT ") + Periode + QStringLiteral(", ") +
           cols.join(QStringLiteral(", ")) + u'\n';
}

// The code, name and period are selected without being grouped, so the server must run without
// ONLY_FULL_GROUP_BY and takes them from some row of the group. Because the type is grouped, an
// account that changed its type between two period snapshots comes out as one row per type.
QString groupBy(const QString& Alias)
{
    return QStringLiteral("GROUP BY ") + Alias + QStringLiteral(".IdMPrk, ") + Alias +
           QStringLiteral(".IdMJenisPrk, ") + Alias + QStringLiteral(".TipePrk\n");
}

// Profit and loss of two spans, Jml1 and Jml2 given as conditions on the ledger row.
QString labaRugi(const QString& Extra, const QString& Cond1, const QString& Cond2,
                 const QString& Restriction, const QString& Periode)
{
    // A ledger row brings its amount to a span whose condition it meets and 0 to the other. For
    // period 12 against 11, a row of period 12 fills Jml1, one of 11 fills Jml2, and one of 10
    // gives 0 in both. A non-empty Extra also brings in the join to Posting, so conditions that
    // name Posting need it.
    const QString inner =
        QStringLiteral("SELECT LJurnal.*\n") + accountColumns() + Extra + QStringLiteral(", IF(") +
        Cond1 + QStringLiteral(", LJurnal.Jml, 0) as Jml1\n, IF(") + Cond2 +
        QStringLiteral(", LJurnal.Jml, 0) as Jml2\nFROM qoGLLJurnalHrn LJurnal\n") +
        accountJoins(QStringLiteral("LJurnal")) +
        (Extra.isEmpty() ? QString()
                         : QStringLiteral("LEFT OUTER JOIN qoGLPosting Posting ON "
                                          "(LJurnal.Periode = Posting.Periode)\n")) +
        QStringLiteral("WHERE ") + Restriction + QStringLiteral(" AND ") + notClose() +
        QStringLiteral(" AND MJenisPrk.TipePrk IN (4, 5)\n");
    // Income is held as credits, below zero, so its sign is turned for display: sales of -1000
    // give JmlLR1 1000, and a cost of 300 stays 300. Jml1 and Jml2 keep the ledger's sign.
    return groupedAccount(QStringLiteral("LLabaRugi"), Periode) +
           QStringLiteral(", IF(LLabaRugi.TipePrk = 4, 0, 1) as OrderGroup\n"
                          ", IF(LLabaRugi.TipePrk = 4, 'Pendapatan', 'Biaya') as StrGroup\n"
                          ", sum(LLabaRugi.Jml1) as Jml1\n"
                          ", sum(LLabaRugi.Jml2) as Jml2\n"
                          ", IF(LLabaRugi.TipePrk = 4, -1 * sum(LLabaRugi.Jml1), "
                          "sum(LLabaRugi.Jml1)) as JmlLR1\n"
                          ", IF(LLabaRugi.TipePrk = 4, -1 * sum(LLabaRugi.Jml2), "
                          "sum(LLabaRugi.Jml2)) as JmlLR2\n"
                          "FROM (\n") +
           inner + QStringLiteral(") LLabaRugi\n") + groupBy(QStringLiteral("LLabaRugi"));
}

// An account stays when either span has an amount, so one that moved only in the earlier span is
// still listed. OrderGroup puts income, 0, before costs, 1.
QString labaRugiReport(const QString& Text)
{
    return wrap(Text) + QStringLiteral("WHERE (") + nonZero(QStringLiteral("TableAll.JmlLR1")) +
           QStringLiteral(" OR ") + nonZero(QStringLiteral("TableAll.JmlLR2")) +
           QStringLiteral(")\nORDER BY TableAll.OrderGroup, TableAll.KdMJenisPrk, "
                          "TableAll.KdMPrk");
}

}  // namespace

// One row per ledger row of the days, closing rows included and in no set order;
// JurnalHarianReportSQL filters and sorts them.
QString JurnalHarianSQL(const QDate& From, const QDate& To)
{
    return QStringLiteral("SELECT LJurnal.*\n") + accountColumns() +
           lineColumns(QStringLiteral("LJurnal")) +
           QStringLiteral("FROM qoGLLJurnalHrn LJurnal\n") +
           accountJoins(QStringLiteral("LJurnal")) + QStringLiteral("WHERE ") +
           dayRange(QStringLiteral("LJurnal.TglTrans"), From, To) + u'\n';
}

// Joins two sets of rows: one opening balance per account, then the movements of the days. The
// account columns are added after the union, so both kinds get them in the same way.
QString BukuBesarSQL(const QDate& From, const QDate& To)
{
    const QString from = SqlDate(From);
    const QString note =
        QStringLiteral("Saldo Awal per ") + DateText(From, QStringLiteral("d MMM yyyy"));
    // Sums what came before From: 500 and -200 in February give an opening of 300 for 1 March. An
    // account without earlier rows gets no opening row. The fixed values fill the places of the
    // movement's columns, which UNION ALL pairs by position, so both lists must keep the same
    // thirteen in the same order.
    const QString opening =
        QStringLiteral("SELECT LJurnal.Periode, LJurnal.IdMPrk, '' as JenisTrans, 0 as IdTrans, "
                       "0 as IdTransD, '' as BuktiTrans\n, CAST(") +
        from + QStringLiteral(" AS DATE) as TglTrans, CAST(") + from +
        QStringLiteral(" AS DATE) as TglCreate, 0 as OrderBy\n"
                       ", SUM(LJurnal.Jml) as Jml, 0 as IdMCurrency, 0 as Kurs, ") +
        SqlStr(note) +
        QStringLiteral(" as Keterangan\nFROM qoGLLJurnalHrn LJurnal\nWHERE LJurnal.TglTrans < ") +
        from + QStringLiteral("\nGROUP BY LJurnal.IdMPrk\n");
    // Begins at From, exactly where the opening sum stops, so no ledger row is counted twice or
    // lost between the two.
    const QString movement =
        QStringLiteral("SELECT LJurnal.Periode, LJurnal.IdMPrk, LJurnal.JenisTrans, "
                       "LJurnal.IdTrans, LJurnal.IdTransD, LJurnal.BuktiTrans\n"
                       ", LJurnal.TglTrans, LJurnal.TglCreate, LJurnal.OrderBy\n"
                       ", LJurnal.Jml, LJurnal.IdMCurrency, LJurnal.Kurs, LJurnal.Keterangan\n"
                       "FROM qoGLLJurnalHrn LJurnal\nWHERE ") +
        dayRange(QStringLiteral("LJurnal.TglTrans"), From, To) + u'\n';
    return QStringLiteral("SELECT LBukuBesar.*\n") + accountColumns() +
           lineColumns(QStringLiteral("LBukuBesar")) + QStringLiteral("FROM (\n") + opening +
           QStringLiteral(" UNION ALL \n") + movement + QStringLiteral(") LBukuBesar\n") +
           accountJoins(QStringLiteral("LBukuBesar"));
}

// Balances are running totals: for period 8, a row of period 3 counts in both Jml1 and Jml2, a row
// of period 8 in Jml1 alone. Closing rows stay in here, unlike in the profit and loss.
QString NeracaSQL(int Periode)
{
    const QString p = SqlInt(Periode);
    const QString inner =
        QStringLiteral("SELECT LJurnal.*\n") + accountColumns() +
        QStringLiteral(", IF(LJurnal.Periode <= ") + p +
        QStringLiteral(", LJurnal.Jml, 0) as Jml1\n, IF(LJurnal.Periode <= ") +
        SqlInt(Periode - 1) +
        QStringLiteral(", LJurnal.Jml, 0) as Jml2\nFROM qoGLLJurnalHrn LJurnal\n") +
        accountJoins(QStringLiteral("LJurnal")) + QStringLiteral("WHERE LJurnal.Periode <= ") + p +
        QStringLiteral(" AND MJenisPrk.TipePrk IN (1, 2, 3)\n");
    // Types 2 and 3 are credit balances, so their sign is turned: a debt of -700 shows as 700. The
    // balances are JmlNeraca1 and JmlNeraca2; the plain Jml1 and Jml2 are not summed and hold the
    // amounts of some row of the group.
    return groupedAccount(QStringLiteral("LNeraca"), QStringLiteral("LNeraca.Periode")) +
           QStringLiteral(", IF(LNeraca.TipePrk = 1, 0, 1) as OrderGroup1\n"
                          ", IF(LNeraca.TipePrk = 1, 'Aktiva', 'Pasiva') as StrGroup1\n"
                          ", IF(LNeraca.TipePrk = 1, 0, IF(LNeraca.TipePrk = 2, 1, 2)) "
                          "as OrderGroup2\n"
                          ", IF(LNeraca.TipePrk = 1, 'Aktiva', IF(LNeraca.TipePrk = 2, 'Hutang', "
                          "'Modal')) as StrGroup2\n"
                          ", LNeraca.Jml1, LNeraca.Jml2\n"
                          ", IF(LNeraca.TipePrk = 1, sum(LNeraca.Jml1), -1 * sum(LNeraca.Jml1)) "
                          "as JmlNeraca1\n"
                          ", IF(LNeraca.TipePrk = 1, sum(LNeraca.Jml2), -1 * sum(LNeraca.Jml2)) "
                          "as JmlNeraca2\n"
                          "FROM (\n") +
           inner + QStringLiteral(") LNeraca\n") + groupBy(QStringLiteral("LNeraca"));
}

// Sets a period against the one numbered just before it. Older periods pass the restriction as
// well, but add 0 to both amounts.
QString LabaRugiSQL(int Periode)
{
    return labaRugi(QString(), QStringLiteral("LJurnal.Periode = ") + SqlInt(Periode),
                    QStringLiteral("LJurnal.Periode = ") + SqlInt(Periode - 1),
                    QStringLiteral("LJurnal.Periode <= ") + SqlInt(Periode),
                    QStringLiteral("LLabaRugi.Periode"));
}

// The year comes from the Posting row of the ledger row's period, not from the entry's own date.
// TglPosting has to be passed as Extra because the outer select takes its Periode from it. A
// period without a Posting row has a null date and falls out of the restriction.
QString LabaRugiTahunanSQL(int Year)
{
    return labaRugi(QStringLiteral(", Posting.Tgl as TglPosting\n"),
                    QStringLiteral("Year(Posting.Tgl) = ") + SqlInt(Year),
                    QStringLiteral("Year(Posting.Tgl) = ") + SqlInt(Year - 1),
                    QStringLiteral("Year(Posting.Tgl) <= ") + SqlInt(Year),
                    QStringLiteral("Year(LLabaRugi.TglPosting) as Periode"));
}

// Two sets of ledger rows, chosen by account type, share one select list and are summed together
// per account.
QString TrialBalanceSQL(int Periode)
{
    const QString p = SqlInt(Periode);
    // With period 5, a row of 100 in period 4 and rows of 50 and -30 in period 5 add up to
    // SaldoAwal 100, MutasiDebit 50, MutasiKredit -30 and SaldoAkhir 120. MutasiKredit keeps its
    // minus sign here; the outer select turns it.
    const QString select =
        QStringLiteral("SELECT LJurnal.*\n") + accountColumns() +
        QStringLiteral(", IF(LJurnal.Periode < ") + p +
        QStringLiteral(", LJurnal.Jml, 0) as SaldoAwal\n, IF(LJurnal.Periode = ") + p +
        QStringLiteral(", IF(LJurnal.Jml >= 0, LJurnal.Jml, 0), 0) as MutasiDebit\n"
                       ", IF(LJurnal.Periode = ") +
        p +
        QStringLiteral(", IF(LJurnal.Jml < 0, LJurnal.Jml, 0), 0) as MutasiKredit\n"
                       ", IF(LJurnal.Periode <= ") +
        p + QStringLiteral(", LJurnal.Jml, 0) as SaldoAkhir\nFROM qoGLLJurnalHrn LJurnal\n") +
        accountJoins(QStringLiteral("LJurnal"));
    // Closing rows of earlier periods count towards the opening balance, while those of the period
    // itself are left out, so the period is shown as it stood before its close.
    const QString balanceSheet =
        select + QStringLiteral("WHERE MJenisPrk.TipePrk IN (1, 2, 3) AND (LJurnal.Periode < ") +
        p + QStringLiteral(" OR (LJurnal.Periode = ") + p + QStringLiteral(" AND ") + notClose() +
        QStringLiteral("))\n");
    // Takes the rows of the period alone, so income and cost accounts open at 0 and their
    // SaldoAkhir equals the period's movement. The types differ from those above, so UNION ALL
    // brings no row in twice.
    const QString profitLoss = select +
                               QStringLiteral("WHERE MJenisPrk.TipePrk IN (4, 5) AND "
                                              "LJurnal.Periode = ") +
                               p + QStringLiteral(" AND ") + notClose() + u'\n';
    // Debit or credit by the sign of the balance in cents.
    const auto split = [](const QString& Column) {
        // Rounding decides the side, but the amount itself is passed on unrounded. A SaldoAwal sum
        // of -120 gives SaldoAwalDebit 0 and SaldoAwalKredit 120; a sum of -0.004 rounds to 0 and
        // so lands on the debit side.
        const QString sum = QStringLiteral("sum(LNeraca.") + Column + u')';
        return QStringLiteral(", IF(ROUND(") + sum + QStringLiteral(", 2) >= 0, ") + sum +
               QStringLiteral(", 0) as ") + Column + QStringLiteral("Debit\n, IF(ROUND(") + sum +
               QStringLiteral(", 2) < 0, -1 * ") + sum + QStringLiteral(", 0) as ") + Column +
               QStringLiteral("Kredit\n");
    };
    // The account columns of groupedAccount without its leading period, as a row here sums over
    // several periods.
    QStringList cols;
    for (const char* c : {"IdMPrk", "KdMPrk", "NmMPrk", "IdMJenisPrk", "KdMJenisPrk",
                          "NmMJenisPrk", "TipePrk"})
        cols << QStringLiteral("LNeraca.") + QLatin1String(c);
    // Types 2 and 3 share the group 'Pasiva' at the first level and part into 'Hutang' and 'Modal'
    // at the second. The numbers do nothing but sort: 2 is missing from OrderGroup1, and the ELSE
    // values are not reached, since both halves keep types 1 to 5.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral("\n, CASE LNeraca.TipePrk WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 1 "
                          "WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END as OrderGroup1\n"
                          ", CASE LNeraca.TipePrk WHEN 1 THEN 'Aktiva' WHEN 2 THEN 'Pasiva' "
                          "WHEN 3 THEN 'Pasiva' WHEN 4 THEN 'Pendapatan' WHEN 5 THEN 'Biaya' "
                          "ELSE '' END as StrGroup1\n"
                          ", CASE LNeraca.TipePrk WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 2 "
                          "WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 9 END as OrderGroup2\n"
                          ", CASE LNeraca.TipePrk WHEN 1 THEN 'Aktiva' WHEN 2 THEN 'Hutang' "
                          "WHEN 3 THEN 'Modal' WHEN 4 THEN 'Pendapatan' WHEN 5 THEN 'Biaya' "
                          "ELSE '' END as StrGroup2\n") +
           split(QStringLiteral("SaldoAwal")) +
           QStringLiteral(", sum(LNeraca.MutasiDebit) as MutasiDebit\n"
                          ", -1 * sum(LNeraca.MutasiKredit) as MutasiKredit\n") +
           split(QStringLiteral("SaldoAkhir")) + QStringLiteral("FROM (\n") + balanceSheet +
           QStringLiteral("UNION ALL\n") + profitLoss + QStringLiteral(") LNeraca\n") +
           groupBy(QStringLiteral("LNeraca"));
}

QString JurnalHarianReportSQL(const QDate& From, const QDate& To,
                                             const QString& Note, bool NonZeroOnly,
                                             bool MemoOnly)
{
    // likeNote gives the WHERE its first condition even for an empty Note, so the optional ones
    // can simply follow with AND.
    QString text = wrap(JurnalHarianSQL(From, To)) + QStringLiteral("WHERE ") + likeNote(Note);
    // Compared exactly, not in cents as nonZero does: an amount of 0.004 stays in this report.
    if (NonZeroOnly)
        text += QStringLiteral(" AND (TableAll.Jml <> 0)");
    if (MemoOnly)
        text += memoOnly();
    // OrderTrans comes before the date, so closing rows end their period whatever day they bear.
    // Entries of one date follow the time of day at which they were created, without regard to the
    // day of creation.
    return text + QStringLiteral(
                      "\n ORDER BY Periode, OrderTrans, TableAll.TglTrans, "
                      "Time(TableAll.TglCreate), TableAll.IdTrans, TableAll.JenisTrans, OrderBy, "
                      "TableAll.IdTransD ");
}

QString BukuBesarReportSQL(const QDate& From, const QDate& To,
                                          const QString& KdMPrk, const QString& NmMPrk,
                                          const QString& Note, bool MemoOnly)
{
    // The filters work on the finished union, so they meet the opening rows too. An opening row
    // has the note "Saldo Awal per" and a date, so a search for other words drops it, and so does
    // an opening balance that rounds to zero. Empty account filters match everything.
    QString text = wrap(BukuBesarSQL(From, To)) +
                   QStringLiteral("WHERE COALESCE(TableAll.KdMPrk, '') LIKE ") +
                   SqlStr(u'%' + KdMPrk.trimmed() + u'%') +
                   QStringLiteral(" AND COALESCE(TableAll.NmMPrk, '') LIKE ") +
                   SqlStr(u'%' + NmMPrk.trimmed() + u'%') + QStringLiteral(" AND ") +
                   likeNote(Note) + QStringLiteral(" AND (") +
                   nonZero(QStringLiteral("TableAll.Jml")) + u')';
    // Opening rows have an empty JenisTrans, so this condition removes them and leaves movements
    // alone.
    if (MemoOnly)
        text += memoOnly();
    // Within one account and period the opening row comes ahead of the first day's entries, as it
    // bears From at 00:00 and IdTrans 0. IdTransD sorts before OrderBy here, the reverse of the
    // daily journal.
    return text + QStringLiteral(
                      "\n ORDER BY KdMPrk, Periode, OrderTrans, TableAll.TglTrans, "
                      "Time(TableAll.TglCreate), TableAll.IdTrans, TableAll.JenisTrans, "
                      "TableAll.IdTransD, OrderBy ");
}

QString NeracaReportSQL(int Periode)
{
    // An account that is zero in one of the two periods still shows when the other has a balance.
    return wrap(NeracaSQL(Periode)) + QStringLiteral("WHERE (") +
           nonZero(QStringLiteral("TableAll.JmlNeraca1")) + QStringLiteral(" OR ") +
           nonZero(QStringLiteral("TableAll.JmlNeraca2")) +
           QStringLiteral(")\nORDER BY TableAll.OrderGroup1, TableAll.OrderGroup2, "
                          "TableAll.KdMJenisPrk, TableAll.KdMPrk");
}

QString LabaRugiReportSQL(int Periode)
{
    return labaRugiReport(LabaRugiSQL(Periode));
}

QString LabaRugiTahunanReportSQL(int Year)
{
    // Works with the same wrapper as the period report because labaRugi gives both statements the
    // same column names.
    return labaRugiReport(LabaRugiTahunanSQL(Year));
}

QString TrialBalanceReportSQL(int Periode)
{
    // One amount out of the six is enough to list an account: 100 debited and 100 credited within
    // the period leave SaldoAkhir at 0, yet the row stays for its movements.
    QStringList any;
    for (const char* c : {"SaldoAwalDebit", "SaldoAwalKredit", "MutasiDebit", "MutasiKredit",
                          "SaldoAkhirDebit", "SaldoAkhirKredit"})
        any << nonZero(QStringLiteral("TableAll.") + QLatin1String(c));
    return wrap(TrialBalanceSQL(Periode)) + QStringLiteral("WHERE (") +
           any.join(QStringLiteral(" OR ")) +
           QStringLiteral(")\nORDER BY TableAll.OrderGroup1, TableAll.OrderGroup2, "
                          "TableAll.KdMJenisPrk, TableAll.KdMPrk");
}

}  // namespace ombrit::former
