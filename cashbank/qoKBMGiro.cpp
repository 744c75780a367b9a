/*
 * Builds the SQL that tells how much of a giro is used, cleared, bounced or replaced, for the
 * incoming and the outgoing register alike. A TqoGiroSide record holds the table, field and
 * caption names of a register, and its methods splice them into common text. The same documents
 * are read in three ways: as a status, as a position on a day and as a card of movements.
 * Month-end rows written by WriteClosing shorten these reads, as a reader takes the latest kept
 * row and adds later documents. A new kind of use must therefore enter PakaiTerms, JmlPakaiSql and
 * giroBlocks together.
 */
#include "cashbank/qoKBMGiro.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "cashbank/qoKBAccount.h"
#include "foundation/query/qoSQLDay.h"
#include "foundation/query/qoSQLFormat.h"

#include <functional>

// The record is built at the first call and lives until the program ends, so references and
// pointers to it may be kept.
const TqoGiroSide& TqoGiroSide::Masuk()
{
    // MBank, MCust and MRekCair are join aliases that Names, SANames, SAWhere, KetParty and
    // KetDrawnOn repeat as plain text. Renaming one means changing them all, or the queries name
    // an unknown table.
    static const TqoGiroSide side{
        .MK = 1,
        .Label = QStringLiteral("Giro Masuk"),
        .Table = QStringLiteral("qoKBMGiroM"),
        .Alias = QStringLiteral("MGiroM"),
        .IdField = QStringLiteral("IdMGiroM"),
        .KodeField = QStringLiteral("KdMGiroM"),
        .NamaField = QStringLiteral("NmMGiroM"),
        .DrawnOnField = QStringLiteral("IdMBank"),
        .PartyField = QStringLiteral("IdMCust"),
        .SATable = QStringLiteral("qoKBTSAGiroM"),
        .SAAlias = QStringLiteral("TSAGiroM"),
        .SAIdField = QStringLiteral("IdTSAGiroM"),
        .SADateField = QStringLiteral("TglTSAGiroM"),
        .PayLines = QStringLiteral("qoARTBPiutDB"),
        .PayHeader = QStringLiteral("qoARTBPiut"),
        .PayId = QStringLiteral("IdTBPiut"),
        .PayBukti = QStringLiteral("BuktiTBPiut"),
        .PayTail = QStringLiteral(" sudah pernah digunakan pada transaksi detail pembayaran piutang customer "),
        .PayCaller = QStringLiteral("RBP"),
        .Joins = QStringLiteral("LEFT OUTER JOIN qoKBMBank MBank ON (MGiroM.IdMBank = MBank.IdMBank)\n"
                                "LEFT OUTER JOIN qoARMCust MCust ON (MGiroM.IdMCust = MCust.IdMCust)"),
        .Names = QStringLiteral("MBank.KdMBank, MBank.NmMBank\n"
                                ", MCust.KdMCust, MCust.NmMCust"),
        .DrawnOnNama = QStringLiteral("NmMBank"),
        .DrawnOnCaption = QStringLiteral("Bank"),
        .PartyNama = QStringLiteral("NmMCust"),
        .PartyCaption = QStringLiteral("Customer"),
        .KetParty = QStringLiteral("MCust.NmMCust"),
        .KetDrawnOn = QStringLiteral("MBank.KdMBank"),
        .SANames = QStringLiteral("\n, MRekCair.KdMRek as KdMRekCair, MRekCair.NmMRek as NmMRekCair"),
        .SAJoins = QStringLiteral("\nLEFT OUTER JOIN qoKBMRek MRekCair ON (TSAGiroM.IdMRekCair = MRekCair.IdMRek)"),
        .SAWhere = QStringLiteral("MBank.Hapus = 0 AND MCust.Hapus = 0"),
    };
    return side;
}

const TqoGiroSide& TqoGiroSide::Keluar()
{
    // SANames and SAJoins are left out and so stay empty, which adds nothing to the opening list.
    // An outgoing giro is drawn on an account of its own (IdMRek), so no separate clearing account
    // is joined.
    static const TqoGiroSide side{
        .MK = 0,
        .Label = QStringLiteral("Giro Keluar"),
        .Table = QStringLiteral("qoKBMGiroK"),
        .Alias = QStringLiteral("MGiroK"),
        .IdField = QStringLiteral("IdMGiroK"),
        .KodeField = QStringLiteral("KdMGiroK"),
        .NamaField = QStringLiteral("NmMGiroK"),
        .DrawnOnField = QStringLiteral("IdMRek"),
        .PartyField = QStringLiteral("IdMSup"),
        .SATable = QStringLiteral("qoKBTSAGiroK"),
        .SAAlias = QStringLiteral("TSAGiroK"),
        .SAIdField = QStringLiteral("IdTSAGiroK"),
        .SADateField = QStringLiteral("TglTSAGiroK"),
        .PayLines = QStringLiteral("qoAPTBHutDB"),
        .PayHeader = QStringLiteral("qoAPTBHut"),
        .PayId = QStringLiteral("IdTBHut"),
        .PayBukti = QStringLiteral("BuktiTBHut"),
        .PayTail = QStringLiteral(" sudah pernah digunakan pada transaksi detail pembayaran hutang supplier "),
        .PayCaller = QStringLiteral("PBH"),
        .Joins = QStringLiteral("LEFT OUTER JOIN qoKBMRek MRek ON (MGiroK.IdMRek = MRek.IdMRek)\n"
                                "LEFT OUTER JOIN qoAPMSup MSup ON (MGiroK.IdMSup = MSup.IdMSup)"),
        .Names = QStringLiteral("MRek.KdMRek, MRek.NmMRek\n"
                                ", MSup.KdMSup, MSup.NmMSup"),
        .DrawnOnNama = QStringLiteral("NmMRek"),
        .DrawnOnCaption = QStringLiteral("Rek"),
        .PartyNama = QStringLiteral("NmMSup"),
        .PartyCaption = QStringLiteral("Supplier"),
        .KetParty = QStringLiteral("MSup.NmMSup"),
        .KetDrawnOn = QStringLiteral("MRek.KdMRek"),
        .SAWhere = QStringLiteral("MRek.Hapus = 0 AND MSup.Hapus = 0"),
    };
    return side;
}

// Gives the checks that decide whether a giro is still referred to. Each one is a query with %1
// for the giro's id, and a returned row means the giro is in use. Opening adds the check on the
// opening row, and CountVoid lets void documents count as well.
QList<TqoInUse> TqoGiroSide::InUse(bool Opening, bool CountVoid) const
{
    // The referring document's header: live, and not void unless void ones count.
    const auto live = [CountVoid](const QString& Header) {
        return Header + QStringLiteral(".Hapus = 0") +
               (CountVoid ? QString() : QStringLiteral(" AND ") + Header + QStringLiteral(".Void = 0"));
    };
    // A giro is the header means in its own direction and a line in the other. For the incoming
    // register (MK 1) the header check looks at MK = 1 and the transfer line check at MK = 0.
    const QString mk = SqlInt(MK);
    const QString otherMk = SqlInt(1 - MK);
    const QString no = Label + QStringLiteral(" No. %1");
    // A line (d) of a document whose header (m) names the giro.
    const auto lines = [&](const QString& Lines, const QString& Header, const QString& Id, const QString& Bukti,
                           const QString& Where) {
        // The text is joined with + and not with arg(), because %1 in Where has to survive until
        // the giro's id is put in. The header conditions in the WHERE also drop lines that have no
        // header, in spite of the outer join.
        return QStringLiteral("SELECT m.") + Bukti + QStringLiteral(" FROM ") + Lines +
               QStringLiteral(" d LEFT OUTER JOIN ") + Header + QStringLiteral(" m ON (d.") + Id +
               QStringLiteral(" = m.") + Id + QStringLiteral(") WHERE ") + live(QStringLiteral("m")) +
               QStringLiteral(" AND ") + Where + QStringLiteral(" LIMIT 1");
    };
    QList<TqoInUse> rules;
    // An opening row counts as posted once part of it has been used or replaced; one with both
    // amounts 0 does not block.
    if (Opening)
        rules << TqoInUse{QStringLiteral("SELECT ") + SAIdField + QStringLiteral(" FROM ") + SATable +
                              QStringLiteral(" WHERE ") + IdField +
                              QStringLiteral(" = %1 AND ((JmlPakai <> 0) OR (JmlGanti <> 0)) LIMIT 1"),
                          QStringLiteral("Saldo awal Giro No. %1 sudah diposting."), true};
    rules << TqoInUse{lines(PayLines, PayHeader, PayId, PayBukti,
                            QStringLiteral("d.IdMRef = %1 AND d.JenisMRef = 'G'")),
                      no + PayTail + QStringLiteral("%2.")}
          // The header means of a receipt (incoming) or payment (outgoing).
          << TqoInUse{QStringLiteral("SELECT m.BuktiTTransfer FROM qoKBTTransfer m WHERE ") + live(QStringLiteral("m")) +
                          QStringLiteral(" AND m.MK = ") + mk +
                          QStringLiteral(" AND m.IdMRef = %1 AND m.JenisMRef = 'G' LIMIT 1"),
                      no + QStringLiteral(" sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank %2.")}
          // The lines of the other direction pass the giro on.
          << TqoInUse{lines(QStringLiteral("qoKBTTransferD"), QStringLiteral("qoKBTTransfer"),
                            QStringLiteral("IdTTransfer"), QStringLiteral("BuktiTTransfer"),
                            QStringLiteral("m.MK = ") + otherMk + QStringLiteral(" AND d.IdMRef = %1 AND d.JenisMRef = 'G'")),
                      no + QStringLiteral(" sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank %2.")}
          << TqoInUse{lines(QStringLiteral("qoKBTCairGiroD"), QStringLiteral("qoKBTCairGiro"),
                            QStringLiteral("IdTCairGiro"), QStringLiteral("BuktiTCairGiro"),
                            QStringLiteral("m.MK = ") + mk + QStringLiteral(" AND d.IdMGiro = %1")),
                      no + QStringLiteral(" sudah pernah dicairkan pada transaksi pencairan giro %2.")}
          << TqoInUse{lines(QStringLiteral("qoKBTTolakGiroD"), QStringLiteral("qoKBTTolakGiro"),
                            QStringLiteral("IdTTolakGiro"), QStringLiteral("BuktiTTolakGiro"),
                            QStringLiteral("m.MK = ") + mk + QStringLiteral(" AND d.IdMGiro = %1")),
                      no + QStringLiteral(" sudah pernah ditolak pada transaksi tolak giro %2.")}
          << TqoInUse{QStringLiteral("SELECT m.BuktiTGantiGiro FROM qoKBTGantiGiro m WHERE ") + live(QStringLiteral("m")) +
                          QStringLiteral(" AND m.MK = ") + mk + QStringLiteral(" AND m.IdMGiro = %1 LIMIT 1"),
                      no + QStringLiteral(" sudah pernah diganti pada transaksi penggantian giro %2.")}
          << TqoInUse{lines(QStringLiteral("qoKBTGantiGiroD"), QStringLiteral("qoKBTGantiGiro"),
                            QStringLiteral("IdTGantiGiro"), QStringLiteral("BuktiTGantiGiro"),
                            QStringLiteral("m.MK = ") + mk + QStringLiteral(" AND d.IdMRef = %1 AND d.JenisMRef = 'G'")),
                      no + QStringLiteral(" sudah pernah digunakan pada transaksi detail penggantian giro %2.")};
    return rules;
}

// Lists the opening rows with the status worked out from the row's own columns alone, without
// later documents. The text ends inside the WHERE clause, so conditions can be appended.
QString TqoGiroSide::OpeningListSql(bool ExcludeVoid) const
{
    const QString sa = SAAlias, g = Alias;
    // A bounce is tested before a clearing, so a row with both flags reads "Tolak". With a nominal
    // of 1000 and 400 used, SaldoGiro is 600, but 0 once cleared or bounced. A bounced giro of
    // 1000 with 300 replaced has KurangGanti 700. SAWhere tests columns of outer-joined tables, so
    // an opening row whose bank, account or party is missing drops out.
    QString sql =
        QStringLiteral("SELECT ") + sa + QStringLiteral(".*\r\n") +
        QStringLiteral(", IF(%1.IsTolak = 1, 'Tolak', IF(%1.IsCair = 1, 'Cair', '')) as StatusGiro\r\n").arg(sa) +
        QStringLiteral(", IF((%1.IsCair = 0) AND (%1.IsTolak = 0), %2.Nominal - %1.JmlPakai, 0) as SaldoGiro\r\n")
            .arg(sa, g) +
        QStringLiteral(", IF((%1.IsTolak = 1), %2.Nominal - %1.JmlGanti, 0) as KurangGanti\r\n").arg(sa, g) +
        QStringLiteral(", %1.%2, %1.%3, %1.%4, %1.%5, %1.Nominal\r\n")
            .arg(g, KodeField, NamaField, DrawnOnField, PartyField) +
        QStringLiteral(", ") + QString(Names + SANames).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
        QStringLiteral("FROM ") + SATable + u' ' + sa + QStringLiteral("\r\n") +
        QStringLiteral("LEFT OUTER JOIN %1 %2 ON (%3.%4 = %2.%4)\r\n").arg(Table, g, sa, IdField) +
        QString(Joins + SAJoins).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
        QStringLiteral("WHERE ") + g + QStringLiteral(".Hapus = 0 AND ") + SAWhere;
    if (ExcludeVoid)
        sql += QStringLiteral(" AND ") + g + QStringLiteral(".Void = 0");
    return sql;
}

namespace {

// Cuts the first four characters: "qoKBTTransfer" gives "TTransfer" and "qoARTBPiutDB" gives
// "TBPiutDB". The result serves both as the alias and as the stem of column names such as
// IdTTransfer and TglTTransfer, so a table used in a term must follow this naming.
QString unprefixed(const QString& Table) { return Table.mid(4); }

}  // namespace

namespace {

// A term's live, non-void rows: FROM and WHERE (see UseTermJoin).
QString termRows(const TqoUseTerm& t, const QDateTime& AsOf, const QString& CallerCode, int CallerId,
                 const QDate& After)
{
    const QString h = unprefixed(t.Header);
    // The rows counted are lines, or the headers themselves when the term has no line table; the
    // alias follows suit.
    const QString a = t.Lines.isEmpty() ? h : unprefixed(t.Lines);
    QString from = t.Header + u' ' + h;
    if (!t.Lines.isEmpty())
        from = t.Lines + u' ' + a + QStringLiteral(" LEFT OUTER JOIN ") + from +
               QStringLiteral(" ON (%1.Id%2 = %2.Id%2)").arg(a, h);
    // The header must be live and not void. As this stands in the WHERE, lines without a header
    // fall out too.
    QString where = h + QStringLiteral(".Hapus = 0 AND ") + h + QStringLiteral(".Void = 0 AND ") + t.Where;
    // The lower bound excludes its day and the upper one includes it: with After 31 January and
    // AsOf 10 February, the rows of 1 to 10 February remain. An invalid date sets no bound.
    if (After.isValid())
        where += QStringLiteral(" AND ") + SqlAfterDay(h + QStringLiteral(".Tgl") + h, After);
    if (AsOf.isValid())
        where += QStringLiteral(" AND ") + SqlUpToDay(h + QStringLiteral(".Tgl") + h, AsOf.date());
    // Leaves out the document being edited, so that its own saved amounts do not reduce what it
    // may still use. An empty code matches none of the terms, and then all documents count.
    if (CallerCode == t.Caller)
        where += QStringLiteral(" AND ") + h + QStringLiteral(".Id") + h + QStringLiteral(" <> ") + SqlInt(CallerId);
    return QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") + where;
}

// Gives the qualified giro column, such as TTransferD.IdMRef, or TTransfer.IdMRef for a term
// without lines.
QString termKey(const TqoUseTerm& t)
{
    return (t.Lines.isEmpty() ? unprefixed(t.Header) : unprefixed(t.Lines)) + u'.' + t.Key;
}

}  // namespace

// Joins a term as a subquery with one row per giro. The grouping matters: ungrouped lines would
// multiply the outer row and with it the other sums. The subquery bears the alias of the lines or
// header table, and callers read its sum as, for example, TTransferD.Jml.
QString UseTermJoin(const TqoUseTerm& t, const QString& On, const QDateTime& AsOf, const QString& Restrict,
                    const QString& CallerCode, int CallerId, const QDate& After)
{
    const QString key = termKey(t);
    const QString a = key.section(u'.', 0, 0);
    QString rows = termRows(t, AsOf, CallerCode, CallerId, After);
    // Restrict is an operator with its value, such as "= 5". Put inside the subquery, it keeps the
    // grouping from running over the other giros.
    if (!Restrict.isEmpty())
        rows += QStringLiteral(" AND ") + key + u' ' + Restrict;
    // A term without Value selects the key alone; the caller then asks whether a row was joined.
    // The arg() call applies to the last piece only, so the term's own text is not searched for
    // place markers.
    return QStringLiteral("  LEFT OUTER JOIN (SELECT ") + key +
           (t.Value.isEmpty() ? QString() : QStringLiteral(", ") + t.Value + QStringLiteral(" as Jml")) + rows +
           QStringLiteral(" GROUP BY ") + key + QStringLiteral(") ") + a + QStringLiteral(" ON (%1 = %2.%3)").arg(On, a, t.Key);
}

// The same rows as UseTermJoin, but as a subquery tied to the outer row, which needs no join.
// There are no date bounds, and a giro without documents gives 0. The term must have a Value,
// since there is nothing else to select.
QString UseTermSum(const TqoUseTerm& t, const QString& On, const QString& CallerCode, int CallerId)
{
    return QStringLiteral("Coalesce((SELECT ") + t.Value + termRows(t, QDateTime(), CallerCode, CallerId, QDate()) +
           QStringLiteral(" AND ") + termKey(t) + QStringLiteral(" = ") + On + QStringLiteral("), 0)");
}

// Joins what has been used of an advance: by payments, by transfer lines and by giro replacements.
// The three aliases it creates are the ones AdvanceSaldoSql reads, so the two belong in the same
// query and must be given the same PayLines.
QString AdvanceUseJoins(const QString& PayLines, const QString& PayHeader, const QString& PayCaller, int TransferMK,
                        int GantiMK, const QString& Jenis, const QString& On)
{
    const QString j = SqlStr(Jenis), pay = unprefixed(PayLines);
    // Divides a line's amount by its rate, so 150000 at a rate of 15000 counts as 10. A rate of 0
    // counts as 0 instead of giving NULL. The payment lines are summed without this division.
    const QString perKurs = QStringLiteral("sum(IF(%1.Kurs = 0, 0, %1.Jml / %1.Kurs))");
    const QList<TqoUseTerm> terms{
        {PayLines, PayHeader, "IdMRef", pay + ".JenisMRef = " + j, "sum(" + pay + ".Jml)", PayCaller},
        {"qoKBTTransferD", "qoKBTTransfer", "IdMRef",
         "TTransfer.MK = " + SqlInt(TransferMK) + " AND TTransferD.JenisMRef = " + j, perKurs.arg("TTransferD"), "KTR"},
        {"qoKBTGantiGiroD", "qoKBTGantiGiro", "IdMRef",
         "TGantiGiro.MK = " + SqlInt(GantiMK) + " AND TGantiGiroD.JenisMRef = " + j, perKurs.arg("TGantiGiroD"), "KGG"}};
    QString s;
    for (const TqoUseTerm& t : terms)
        s += UseTermJoin(t, On, QDateTime(), QString(), QString(), 0) + u'\n';
    return s;
}

// An advance of 100 with 30 paid, 20 transferred and no replacement leaves 50.0000. Coalesce is
// needed because a term without rows joins as NULL, which would turn the whole balance into NULL.
// The cast cuts the quotients of the rate division to four decimals.
QString AdvanceSaldoSql(const QString& Amount, const QString& PayLines)
{
    return QStringLiteral("CAST(%1 - Coalesce(%2.Jml, 0) - Coalesce(TTransferD.Jml, 0) - "
                          "Coalesce(TGantiGiroD.Jml, 0) AS DECIMAL(19,4))")
        .arg(Amount, unprefixed(PayLines));
}

// The four ways in which a giro's amount is used up. Their aliases differ from one another, so all
// can be joined in one query, and JmlPakaiSql names them one by one. Payment lines are multiplied
// by the header's rate, while the other amounts are summed as they stand.
QList<TqoUseTerm> TqoGiroSide::PakaiTerms() const
{
    const QString mk = SqlInt(MK), other = SqlInt(1 - MK);
    const QString pay = unprefixed(PayLines), payHeader = unprefixed(PayHeader);
    return {
        {PayLines, PayHeader, "IdMRef", pay + ".JenisMRef = 'G'",
         "sum(" + pay + ".Jml * " + payHeader + ".Kurs)", PayCaller},
        // A receipt (incoming) or payment (outgoing) made with the giro as its means.
        {{}, "qoKBTTransfer", "IdMRef", "TTransfer.MK = " + mk + " AND TTransfer.JenisMRef = 'G'",
         "sum(TTransfer.Total)", "KTR"},
        // The other direction's lines pass the giro on.
        {"qoKBTTransferD", "qoKBTTransfer", "IdMRef", "TTransfer.MK = " + other + " AND TTransferD.JenisMRef = 'G'",
         "sum(TTransferD.Jml)", "KTR"},
        // The giro replaces another.
        {"qoKBTGantiGiroD", "qoKBTGantiGiro", "IdMRef", "TGantiGiro.MK = " + mk + " AND TGantiGiroD.JenisMRef = 'G'",
         "sum(TGantiGiroD.Jml)", "KGG"},
    };
}

// The used amount by subqueries instead of joins. The outer query must still supply the giro under
// Alias and its opening row under SAAlias, and no kept month takes part, so the whole history is
// summed.
QString TqoGiroSide::JmlPakaiSumSql(const QString& CallerCode, int CallerId) const
{
    QString sql = QStringLiteral("Coalesce(%1.JmlPakai, 0)").arg(SAAlias);
    for (const TqoUseTerm& t : PakaiTerms())
        sql += QStringLiteral(" + ") + UseTermSum(t, Alias + u'.' + IdField, CallerCode, CallerId);
    return sql;
}

namespace {

// What a giro's JmlPakai does not need: clearings, bounces and the giro's own replacement.
QList<TqoUseTerm> stateTerms(int MK)
{
    // Clearings and bounces have no Value because the presence of a row is enough. The replacement
    // term is keyed on the header, so its alias TGantiGiro does not clash with TGantiGiroD, where
    // the giro is the replacing one.
    const QString mk = SqlInt(MK);
    return {
        {"qoKBTCairGiroD", "qoKBTCairGiro", "IdMGiro", "TCairGiro.MK = " + mk, {}, "KCG"},
        {"qoKBTTolakGiroD", "qoKBTTolakGiro", "IdMGiro", "TTolakGiro.MK = " + mk, {}, "KTG"},
        // The giro was replaced.
        {{}, "qoKBTGantiGiro", "IdMGiro", "TGantiGiro.MK = " + mk, "sum(TGantiGiro.TotalGanti)", "KGG"},
    };
}

// The register's kept states as of the end of the month Periode (Giros, e.g. "= 5", for those
// giros only): each giro's latest row up to that month. A month keeps only the giros open at
// its end and those its documents moved, so a giro's latest row is its state from then on;
// the rows an earlier build kept every month are states of their month all the same.
QString latestKept(int MK, int Periode, const QString& Giros)
{
    // The inner select finds the latest month per giro, and the join back fetches the whole row of
    // that month. With rows for months 3 and 5 and Periode 4, the row of month 3 is taken.
    return QStringLiteral("(SELECT K.* FROM (SELECT IdMGiro, MAX(Periode) as Periode FROM %1 WHERE MK = %2 AND "
                          "Periode <= %3%4 GROUP BY MK, IdMGiro) L JOIN %1 K ON (K.Periode = L.Periode AND K.MK = %2 AND "
                          "K.IdMGiro = L.IdMGiro))")
        .arg(TqoGiroSide::ClosingTable(), SqlInt(MK), SqlInt(Periode),
             Giros.isEmpty() ? QString() : QStringLiteral(" AND IdMGiro ") + Giros);
}

}  // namespace

// Returns nothing without a closing. The alias GiroTutup then does not exist, so the expressions
// that can read it must be built with Kept false.
QString TqoGiroSide::KeptJoin(const TClosing& Kept) const
{
    if (!Kept.Exists())
        return QString();
    return QStringLiteral("  LEFT OUTER JOIN %1 GiroTutup ON (GiroTutup.IdMGiro = %2.%3)")
        .arg(latestKept(MK, Kept.Periode, QString()), Alias, IdField);
}

// Supplies the aliases that JmlPakaiSql, JmlGantiSql, ClearedSql and BouncedSql read. The last two
// and the replaced amount need WithState, since their terms are joined only then.
QString TqoGiroSide::UseJoins(const QDateTime& AsOf, const QString& Giros, const QString& CallerCode, int CallerId,
                              bool WithState, const TClosing& Kept) const
{
    const QList<TqoUseTerm> terms = PakaiTerms();
    QString sql = QStringLiteral("  LEFT OUTER JOIN %1 %2 ON (%3.%4 = %2.%4)").arg(SATable, SAAlias, Alias, IdField);
    if (Kept.Exists())
        sql += u'\n' + KeptJoin(Kept);
    // Kept.End becomes the lower date bound of every term, so a document counted in the kept row
    // is not summed a second time.
    for (const TqoUseTerm& t : WithState ? terms + stateTerms(MK) : terms)
        sql += u'\n' + UseTermJoin(t, Alias + u'.' + IdField, AsOf, Giros, CallerCode, CallerId, Kept.End);
    return sql;
}

// Adds the opening amount, the four terms and, with Kept, the amount of the kept month: opening
// 100, kept 200 and later payments of 50 give 350. Missing rows come as NULL, hence a Coalesce
// around each part. Kept must match what UseJoins was given.
QString TqoGiroSide::JmlPakaiSql(bool Kept) const
{
    return QStringLiteral("Coalesce(%1.JmlPakai, 0) + Coalesce(TTransfer.Jml, 0) + Coalesce(TTransferD.Jml, 0) + "
                          "Coalesce(%2.Jml, 0) + Coalesce(TGantiGiroD.Jml, 0)")
               .arg(SAAlias, unprefixed(PayLines)) +
           (Kept ? QStringLiteral(" + Coalesce(GiroTutup.JmlPakaiStatus, 0)") : QString());
}

// The key column is NULL when no clearing was joined, which Coalesce turns into -1. The result is
// a bare chain of ORs, so put brackets around it before combining it with AND.
QString TqoGiroSide::ClearedSql(bool Kept) const
{
    return QStringLiteral("(%1.IsCair = 1) OR (Coalesce(TCairGiroD.IdMGiro, -1) <> -1)").arg(SAAlias) +
           (Kept ? QStringLiteral(" OR (Coalesce(GiroTutup.NCair, 0) > 0)") : QString());
}

// Works like ClearedSql, with the bounce documents and the NTolak count; it too needs brackets
// when combined with AND.
QString TqoGiroSide::BouncedSql(bool Kept) const
{
    return QStringLiteral("(%1.IsTolak = 1) OR (Coalesce(TTolakGiroD.IdMGiro, -1) <> -1)").arg(SAAlias) +
           (Kept ? QStringLiteral(" OR (Coalesce(GiroTutup.NTolak, 0) > 0)") : QString());
}

// Tells into which account a giro was cleared, as an expression on the alias given in Giro. An
// outgoing giro clears on the account it is drawn on, so its own column is enough.
QString TqoGiroSide::ClearedIntoSql(const QString& Giro) const
{
    if (MK == 0)
        return Giro + QStringLiteral(".IdMRek");
    const QString id = Giro + u'.' + IdField;
    // For an incoming giro the latest live clearing wins, by date and then by the higher id.
    // Failing that, the opening row's account is taken if that row is cleared and not bounced.
    // With neither the result is NULL.
    return QStringLiteral("COALESCE((SELECT CG.IdMRek FROM qoKBTCairGiroD CGD "
                          "JOIN qoKBTCairGiro CG ON (CG.IdTCairGiro = CGD.IdTCairGiro) "
                          "WHERE CGD.IdMGiro = %1 AND CG.MK = 1 AND CG.Hapus = 0 AND CG.Void = 0 "
                          "ORDER BY CG.TglTCairGiro DESC, CG.IdTCairGiro DESC LIMIT 1), "
                          "(SELECT SAG.IdMRekCair FROM %2 SAG WHERE SAG.%3 = %1 AND SAG.IsCair = 1 AND SAG.IsTolak = 0 "
                          "LIMIT 1))")
        .arg(id, SATable, IdField);
}

// Sums the opening's replaced amount, the later TotalGanti and, with Kept, the kept month's share.
// It reads the alias TGantiGiro, which UseJoins adds with WithState.
QString TqoGiroSide::JmlGantiSql(bool Kept) const
{
    return QStringLiteral("Coalesce(%1.JmlGanti, 0) + Coalesce(TGantiGiro.Jml, 0)").arg(SAAlias) +
           (Kept ? QStringLiteral(" + Coalesce(GiroTutup.JmlGantiStatus, 0)") : QString());
}

// Chooses the kept month a status may start from. Kept sums cannot be split by document, so the
// caller's own document must be dated after that month to be left out by its id.
TClosing TqoGiroSide::StatusClosing(TqoDBMySQL* Connection, const QDateTime& AsOf, const QString& CallerCode,
                                    int CallerId) const
{
    // Without a date a day at the far end of the calendar is used, which puts no limit on the
    // closing looked for.
    TClosing kept = LastClosing(Connection, AsOf.isValid() ? AsOf.date() : QDate(9999, 12, 31));
    if (!kept.Exists() || CallerCode.isEmpty())
        return kept;
    // The first term with the caller's code is enough: a code such as KTR stands in several terms,
    // but they share the header table. An unknown code leaves the closing as it is.
    for (const TqoUseTerm& t : PakaiTerms() + stateTerms(MK)) {
        if (t.Caller != CallerCode)
            continue;
        const QString h = unprefixed(t.Header);
        TqoQuery q(nullptr, Connection);
        // When the document's date cannot be read, no closing is used, and the status is then
        // summed from the whole history.
        if (!q.OpenSQL(QStringLiteral("SELECT Tgl%1 as Tgl FROM %2 WHERE Id%1 = %3").arg(h, t.Header, SqlInt(CallerId))))
            return TClosing();
        // A document not found, such as one not yet saved, gives an invalid date and keeps the
        // closing. With a closing to 31 May and a document of 12 May, the closing is looked up
        // again as of 11 May.
        const QDate date = q.Eof() ? QDate() : q.FieldByName(QStringLiteral("Tgl")).AsDate();
        q.Close();
        // A document inside the kept month: start before it, so its rows are read and left out.
        if (date.isValid() && date <= kept.End)
            kept = LastClosing(Connection, date.addDays(-1));
        return kept;
    }
    return kept;
}

// Builds the giro rows, with WithStatus also the amounts, flags and descriptions worked out from
// opening row, kept month and documents. The text has no ORDER BY and ends inside the WHERE
// clause. Giros, when given, limits both the outer rows and the joined sums.
QString TqoGiroSide::StatusSql(bool ExcludeVoid, bool WithStatus, const QDateTime& AsOf, const QString& Giros,
                               const QString& CallerCode, int CallerId, const TClosing& Kept) const
{
    const QString g = Alias, sa = SAAlias;
    // A kept month ending after AsOf holds documents the status must not count.
    const TClosing kept = Kept.Exists() && (!AsOf.isValid() || Kept.End <= AsOf.date()) ? Kept : TClosing();
    // The same flag goes to the expressions and, through kept, to the joins; if they differed, the
    // query would name GiroTutup without joining it, or miss its amounts.
    const bool k = kept.Exists();
    QString sql = QStringLiteral("SELECT ") + g + QStringLiteral(".* \n");
    if (WithStatus) {
        // A giro bounced in its opening row counts as cleared as well, so IsCair and IsTolak can
        // both be 1.
        const QString cleared = QStringLiteral("(%1.IsTolak = 1) OR ").arg(sa) + ClearedSql(k);
        const QString bounced = BouncedSql(k);
        const QString pakai = JmlPakaiSql(k), ganti = JmlGantiSql(k);
        // A nominal of 1000 with 400 used gives Saldo 600; bounced with 300 replaced it gives
        // KurangGanti 700; a void giro has 0 for both. StatusGiro tests the bounce first, because
        // a giro may carry both flags. The date pattern passes through arg() unharmed, since that
        // replaces only a percent sign followed by a number.
        const QString lines[] = {
            pakai + QStringLiteral(" as JmlPakai"),
            ganti + QStringLiteral(" as JmlGanti"),
            QStringLiteral("IF(%1.Void = 1, 0, %1.Nominal - (%2)) as Saldo").arg(g, pakai),
            QStringLiteral("IF(%1.Void = 1, 0, IF(%2, %1.Nominal - (%3), 0)) as KurangGanti").arg(g, bounced, ganti),
            QStringLiteral("IF(%1, 1, 0) as IsCair").arg(cleared),
            QStringLiteral("IF(%1, 1, 0) as IsTolak").arg(bounced),
            QStringLiteral("IF(%1, 'Tolak', IF(%2, 'Cair', '')) as StatusGiro").arg(bounced, cleared),
            QString(Names).replace(u'\n', QString()),
            QStringLiteral("Cast(Concat(%1, ', ', %2, ' JT. ', DATE_FORMAT(%3.TglJT, '%d %M %Y')) as char(500)) "
                           "as KeteranganMGiro")
                .arg(KetParty, KetDrawnOn, g),
            QStringLiteral("MPrk.KdMPrk, MPrk.NmMPrk, CONCAT(MPrk.KdMPrk, ' - ', MPrk.NmMPrk) as KdNmMPrk"),
        };
        for (const QString& l : lines)
            sql += QStringLiteral("     , ") + l + QStringLiteral(" \n");
    }
    sql += QStringLiteral("  FROM ") + Table + u' ' + g + QStringLiteral(" \n");
    // The account's Periode = 0 stands in the join condition and not in the WHERE, so a giro
    // without an account row keeps its place in the list.
    if (WithStatus)
        sql += QString(Joins).replace(u'\n', QStringLiteral("\n  ")).prepend(QStringLiteral("  ")) +
               QStringLiteral("\n  LEFT OUTER JOIN qoGLMPrk MPrk ON (%1.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n").arg(g) +
               UseJoins(AsOf, Giros, CallerCode, CallerId, true, kept) + u'\n';
    sql += QStringLiteral(" WHERE ") + g + QStringLiteral(".Hapus = 0");
    if (ExcludeVoid)
        sql += QStringLiteral("\n   AND ") + g + QStringLiteral(".Void = 0");
    if (!Giros.isEmpty())
        sql += QStringLiteral("\n   AND ") + g + u'.' + IdField + u' ' + Giros;
    return sql;
}

// Points a picker at the status query of this register. The caller's code and id are copied into
// the load handler, so a picker that goes on to serve another document must be set up again.
void TqoGiroSide::SetupBrowse(TFormqoBrowse& B, TqoDBMySQL* Connection, const QString& CallerCode, int CallerId) const
{
    // The kept month is looked up at each load: a month posted or taken back meanwhile.
    TFormqoBrowse* browse = &B;
    // The handler keeps this object and the picker by pointer, so both must still exist at each
    // load.
    B.BeforeLoad = [this, browse, Connection, CallerCode, CallerId] {
        browse->FromText = QStringLiteral("( ") +
                           StatusSql(true, true, QDateTime(), QString(), CallerCode, CallerId,
                                     StatusClosing(Connection, QDateTime(), CallerCode, CallerId)) +
                           QStringLiteral(" ) ") + Alias;
        return true;
    };
    // Run once at setup so that FromText is filled even before the first load.
    B.BeforeLoad();
    // A picker set up earlier already has its columns; adding them again would double them, so a
    // repeated call renews the query only.
    if (!B.Fields.IsEmpty())
        return;
    B.Fields.AddEx(QStringLiteral("Id"), IdField, IdField, 3, 0, false);
    B.Fields.Add(QStringLiteral("Status"), QStringLiteral("StatusGiro"), QStringLiteral("StatusGiro"), 1, 60);
    B.Fields.Add(QStringLiteral("Kode"), KodeField, KodeField, 1, 80);
    B.Fields.Add(QStringLiteral("Nama"), NamaField, NamaField, 1, 170);
    B.Fields.Add(DrawnOnCaption, DrawnOnNama, DrawnOnNama, 1, 120);
    B.Fields.Add(PartyCaption, PartyNama, PartyNama, 1, 120);
    B.Fields.Add(QStringLiteral("Nominal"), QStringLiteral("Nominal"), QStringLiteral("Nominal"), TqoFieldType::Currency, 100);
    B.Fields.Add(QStringLiteral("Saldo"), QStringLiteral("Saldo"), QStringLiteral("Saldo"), TqoFieldType::Currency, 100);
    B.Fields.Add(QStringLiteral("Kurang Ganti"), QStringLiteral("KurangGanti"), QStringLiteral("KurangGanti"),
                 TqoFieldType::Currency, 100);
    B.Fields.Add(QStringLiteral("Jatuh Tempo"), QStringLiteral("TglJT"), QStringLiteral("TglJT"), TqoFieldType::Date, 80);
    B.Fields.Add(QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), QStringLiteral("KdNmMPrk"), 1, 120);
    B.Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200);
    B.IdFieldName = IdField;
    B.KodeFieldName = KodeField;
    B.NamaFieldName = NamaField;
    // Both registers deliver their choice under the same target names, so a receiving data set
    // needs no separate fields for incoming and outgoing giros.
    B.TargetIdFieldName = QStringLiteral("IdMGiro");
    B.TargetKodeFieldName = QStringLiteral("KdMGiro");
    B.DefaultFilterFieldIdx = 1;  // "Kode" among the shown columns
    B.DefaultOrderFieldIdx = 1;
}

namespace {

// One block of a giro's position and card: the rows, the giro key column, the four amounts
// (empty: 0), the date, and for the card the document and the description.
struct TGiroBlock {
    // The table and its joins, without the word FROM.
    QString From;
    // The qualified column with the giro's id, on which restrict() also puts its condition.
    QString Key;
    // SQL expressions for the used, cleared, bounced and replaced amount of one row.
    QString Pakai{}, Cair{}, Tolak{}, Ganti{};
    // The amounts as the status counts them (see WriteClosing): PakaiStatus empty is Pakai,
    // GantiStatus empty is 0.
    QString PakaiStatus{}, GantiStatus{};
    // The block's own conditions; date bounds and the choice of giros are appended by the readers.
    QString Where{};
    // The column on which the readers set their date bounds.
    QString Date{};
    QString NonZero{};  // a card line only when this is not 0
    // Read by the card only; the line id is 0 for a block without lines.
    QString IdTrans{}, IdTransD{}, Bukti{}, TglUpdate{};
    QString Keterangan{};
};

// Keeps every block at the same number of columns, as the union needs, by writing 0 for an amount
// the block does not have.
QString amount(const QString& Value) { return Value.isEmpty() ? QStringLiteral("0") : Value; }

// It has to be UNION ALL: a plain UNION would merge equal rows, and two payments of 100 with the
// same giro would count as one.
const QString kGiroUnion = QStringLiteral("  UNION ALL \n");

}  // namespace

// What a reader takes of the blocks, and so what they join: the month-end states count the
// clearings and bounces (no giro joined); the position takes the giro's nominal for them; the
// card also a line per cash/bank receipt line taken in as the giro and the descriptions (the
// party, the replaced giro).
enum class TGiroRead { Kept, Position, Card };

// The blocks of the documents as Read takes them.
static QList<TGiroBlock> giroBlocks(const TqoGiroSide& S, TGiroRead Read)
{
    // card adds the joins and texts for the descriptions, and nominal the giro itself for its
    // amount. Without them the aliases are not joined, so a reader that is not the card must not
    // select Keterangan.
    const QString g = S.Alias, mk = SqlInt(S.MK), other = SqlInt(1 - S.MK);
    const bool masuk = S.MK == 1, card = Read == TGiroRead::Card, nominal = Read != TGiroRead::Kept;
    const QString pay = S.PayLines.mid(4), payHeader = S.PayHeader.mid(4);
    // The giro of a document row with its party, for the cleared, bounced and replaced giro.
    const QString giro = QStringLiteral(" LEFT OUTER JOIN %1 %2 ON (%2.%3 = %4)");
    const QString party = masuk ? QStringLiteral(" LEFT OUTER JOIN qoARMCust MCust ON (MGiroM.IdMCust = MCust.IdMCust)")
                                : QStringLiteral(" LEFT OUTER JOIN qoAPMSup MSup ON (MGiroK.IdMSup = MSup.IdMSup)");
    const QString partyText = masuk ? QStringLiteral("' dari Customer ', MCust.NmMCust")
                                    : QStringLiteral("' ke Supplier ', MSup.NmMSup");
    const auto lines = [](const QString& Lines, const QString& Header) {
        const QString l = Lines.mid(4), h = Header.mid(4);
        return QStringLiteral("%1 %2 LEFT OUTER JOIN %3 %4 ON (%2.Id%4 = %4.Id%4)").arg(Lines, l, Header, h);
    };
    const auto live = [](const QString& H) { return H + QStringLiteral(".Hapus = 0 AND ") + H + QStringLiteral(".Void = 0"); };
    // Fills in the document columns from the naming rule: for the header TTransfer these are
    // IdTTransfer, BuktiTTransfer and TglTTransfer. Without a line alias the line id is 0. The
    // date set here is what all readers filter on.
    const auto doc = [](TGiroBlock b, const QString& H, const QString& L) {
        b.IdTrans = H + QStringLiteral(".Id") + H;
        b.IdTransD = L.isEmpty() ? QStringLiteral("0") : L + QStringLiteral(".Id") + L;
        b.Bukti = H + QStringLiteral(".Bukti") + H;
        b.TglUpdate = H + QStringLiteral(".TglUpdate");
        b.Date = H + QStringLiteral(".Tgl") + H;
        return b;
    };
    const QString ganti = QStringLiteral("CONCAT('Penggantian giro No. ', %1.%2, %3)").arg(g, S.KodeField, partyText);
    // For a payment the party is that of the payment header, not the one recorded on the giro.
    const QString partyJoin = masuk ? QStringLiteral(" LEFT OUTER JOIN qoARMCust MCust ON (TBPiut.IdMCust = MCust.IdMCust)")
                                    : QStringLiteral(" LEFT OUTER JOIN qoAPMSup MSup ON (TBHut.IdMSup = MSup.IdMSup)");
    QList<TGiroBlock> b;
    // The payments of receivables (payables) that spend the giro.
    b << doc({.From = lines(S.PayLines, S.PayHeader) + (card ? partyJoin : QString()),
              .Key = pay + QStringLiteral(".IdMRef"),
              .Pakai = pay + QStringLiteral(".Jml * ") + payHeader + QStringLiteral(".Kurs"),
              .Where = live(payHeader) + QStringLiteral(" AND ") + pay + QStringLiteral(".JenisMRef = 'G'"),
              .NonZero = pay + QStringLiteral(".Jml"),
              .Keterangan = masuk ? QStringLiteral("CONCAT('Pembayaran Piutang dari Customer ', MCust.NmMCust)")
                                  : QStringLiteral("CONCAT('Pembayaran Hutang ke Supplier ', MSup.NmMSup)")},
             payHeader, pay);
    // A receipt (incoming) or payment (outgoing) made with the giro as its means: the
    // position from its total, the card a line per document line (already in the default
    // currency), described by the line's means.
    const QString where = live(QStringLiteral("TTransfer")) + QStringLiteral(" AND TTransfer.MK = ") + mk +
                          QStringLiteral(" AND TTransfer.JenisMRef = 'G'");
    // Either form is added, never both, since they describe the same receipts and would count the
    // amount twice.
    if (card)
        b << doc({.From = lines(QStringLiteral("qoKBTTransferD"), QStringLiteral("qoKBTTransfer")) + TransferLineJoins(),
                  .Key = QStringLiteral("TTransfer.IdMRef"),
                  .Pakai = QStringLiteral("TTransferD.Jml"),
                  .Where = where,
                  .NonZero = QStringLiteral("TTransferD.Jml"),
                  .Keterangan = TransferLineText(QStringLiteral("Giro masuk dari "), QStringLiteral("Giro keluar ke "),
                                                 QStringLiteral("Giro Masuk "), QStringLiteral("Giro keluar "))},
                 QStringLiteral("TTransfer"), QStringLiteral("TTransferD"));
    else
        b << doc({.From = QStringLiteral("qoKBTTransfer TTransfer"),
                  .Key = QStringLiteral("TTransfer.IdMRef"),
                  .Pakai = QStringLiteral("TTransfer.Total * TTransfer.Kurs"),
                  .PakaiStatus = QStringLiteral("TTransfer.Total"),
                  .Where = where},
                 QStringLiteral("TTransfer"), QString());
    // The other direction's lines pass the giro on.
    b << doc({.From = lines(QStringLiteral("qoKBTTransferD"), QStringLiteral("qoKBTTransfer")),
              .Key = QStringLiteral("TTransferD.IdMRef"),
              .Pakai = QStringLiteral("TTransferD.Jml"),
              .Where = live(QStringLiteral("TTransfer")) + QStringLiteral(" AND TTransfer.MK = ") + other +
                       QStringLiteral(" AND TTransferD.JenisMRef = 'G'"),
              .NonZero = QStringLiteral("TTransferD.Jml"),
              .Keterangan = masuk ? QStringLiteral("CONCAT('Giro masuk ', TTransferD.Keterangan)")
                                  : QStringLiteral("CONCAT('Giro keluar ', TTransferD.Keterangan)")},
             QStringLiteral("TTransfer"), QStringLiteral("TTransferD"));
    const QString gantiLines = lines(QStringLiteral("qoKBTGantiGiroD"), QStringLiteral("qoKBTGantiGiro"));
    const QString liveGanti = live(QStringLiteral("TGantiGiro")) + QStringLiteral(" AND TGantiGiro.MK = ") + mk;
    // The replaced giro and its party, for a description only.
    const QString replaced = card ? giro.arg(S.Table, g, S.IdField, QStringLiteral("TGantiGiro.IdMGiro")) + party : QString();
    // The giro replaces another bounced one (named in the description).
    b << doc({.From = gantiLines + replaced,
              .Key = QStringLiteral("TGantiGiroD.IdMRef"),
              .Pakai = QStringLiteral("TGantiGiroD.Jml"),
              .Where = liveGanti + QStringLiteral(" AND TGantiGiroD.JenisMRef = 'G'"),
              .NonZero = QStringLiteral("TGantiGiroD.Jml"),
              .Keterangan = ganti},
             QStringLiteral("TGantiGiro"), QStringLiteral("TGantiGiroD"));
    // Cleared and bounced: the whole nominal (for the month-end states, once each).
    for (const auto& [name, text, cleared] :
         {std::tuple{QStringLiteral("CairGiro"), QStringLiteral("Pencairan giro No. "), true},
          std::tuple{QStringLiteral("TolakGiro"), QStringLiteral("Tolakan giro No. "), false}}) {
        // The loop builds the aliases from the name: "CairGiro" gives the header TCairGiro and the
        // lines TCairGiroD.
        const QString h = QStringLiteral("T") + name, l = h + u'D';
        // The month-end read takes a plain 1 per line instead of the nominal, so the closing
        // stores a count and the nominal is multiplied in when it is read.
        TGiroBlock c{.From = lines(QStringLiteral("qoKB") + l, QStringLiteral("qoKB") + h) +
                             (nominal ? giro.arg(S.Table, g, S.IdField, l + QStringLiteral(".IdMGiro")) : QString()) +
                             (card ? party : QString()),
                     .Key = l + QStringLiteral(".IdMGiro"),
                     .Where = live(h) + QStringLiteral(" AND ") + h + QStringLiteral(".MK = ") + mk,
                     .Keterangan = QStringLiteral("CONCAT('%1', %2.%3, %4)").arg(text, g, S.KodeField, partyText)};
        (cleared ? c.Cair : c.Tolak) = nominal ? g + QStringLiteral(".Nominal") : QStringLiteral("1");
        b << doc(c, h, l);
    }
    // The giro itself was replaced, a line per replacement line.
    b << doc({.From = gantiLines + replaced,
              .Key = QStringLiteral("TGantiGiro.IdMGiro"),
              .Ganti = QStringLiteral("TGantiGiroD.Jml"),
              .Where = liveGanti,
              .Keterangan = ganti},
             QStringLiteral("TGantiGiro"), QStringLiteral("TGantiGiroD"));
    return b;
}

// The opening state: one "Tolak" counts its giro as wholly used, cleared and bounced; one
// "Cair" as wholly used and cleared.
static TGiroBlock openingBlock(const TqoGiroSide& S)
{
    const QString g = S.Alias, sa = S.SAAlias;
    // With a nominal of 1000, an opening "Tolak" with 200 replaced gives used, cleared and bounced
    // 1000 each and replaced 200. An opening with neither flag gives its JmlPakai and 0 for the
    // rest.
    return {.From = QStringLiteral("%1 %2 LEFT OUTER JOIN %3 %4 ON (%2.%5 = %4.%5)").arg(S.SATable, sa, S.Table, g, S.IdField),
            .Key = sa + u'.' + S.IdField,
            .Pakai = QStringLiteral("IF(%1.IsTolak = 1, %2.Nominal, IF(%1.IsCair = 1, %2.Nominal, %1.JmlPakai))").arg(sa, g),
            .Cair = QStringLiteral("IF(%1.IsTolak = 1, %2.Nominal, IF(%1.IsCair = 1, %2.Nominal, 0))").arg(sa, g),
            .Tolak = QStringLiteral("IF(%1.IsTolak = 1, %2.Nominal, 0)").arg(sa, g),
            .Ganti = QStringLiteral("IF(%1.IsTolak = 1, %1.JmlGanti, 0)").arg(sa),
            .Where = g + QStringLiteral(".Hapus = 0"),
            .Date = sa + u'.' + S.SADateField,
            .IdTrans = sa + u'.' + S.SAIdField,
            .IdTransD = QStringLiteral("0"),
            .Bukti = QStringLiteral("'Saldo Awal Giro'"),
            .TglUpdate = sa + QStringLiteral(".TglUpdate"),
            .Keterangan = QStringLiteral("Concat('Saldo Awal Giro%1 ', %2.%3, IF(%4.IsTolak = 1, ' (Tolak)', "
                                         "IF(%4.IsCair = 1, ' (Cair)', '')))")
                              .arg(S.MK == 1 ? QStringLiteral("M") : QStringLiteral("K"), g, S.KodeField, sa)};
}

// With Giros "= 5" the transfer lines get " AND TTransferD.IdMRef = 5"; empty Giros leaves all
// giros in.
static QString restrict(const TGiroBlock& B, const QString& Giros)
{
    return Giros.isEmpty() ? QString() : QStringLiteral(" AND ") + B.Key + u' ' + Giros;
}

// The order used, cleared, bounced, replaced is fixed: a union matches columns by position and
// takes the names from its first select.
static QString amounts(const TGiroBlock& B)
{
    return amount(B.Pakai) + QStringLiteral(" as JmlPakai, ") + amount(B.Cair) + QStringLiteral(" as JmlCair, ") +
           amount(B.Tolak) + QStringLiteral(" as JmlTolak, ") + amount(B.Ganti) + QStringLiteral(" as JmlGanti");
}

// The replacements of the giro as the status counts them: each document's TotalGanti once.
static TGiroBlock gantiStatusBlock(const TqoGiroSide& S)
{
    // Only GantiStatus is set, so the other amounts of this block are 0 and the replacement lines
    // of giroBlocks are not counted twice.
    return {.From = QStringLiteral("qoKBTGantiGiro TGantiGiro"),
            .Key = QStringLiteral("TGantiGiro.IdMGiro"),
            .GantiStatus = QStringLiteral("TGantiGiro.TotalGanti"),
            .Where = QStringLiteral("TGantiGiro.Hapus = 0 AND TGantiGiro.Void = 0 AND TGantiGiro.MK = ") + SqlInt(S.MK),
            .Date = QStringLiteral("TGantiGiro.TglTGantiGiro")};
}

// The document blocks (Blocks) dated after From's month (none: all) up to the day Until,
// each block's rows as Amounts gives them.
static QStringList laterBlocks(const TqoGiroSide& S, const QString& Giros, const TClosing& From, const QDate& Until,
                               const std::function<QString(const TGiroBlock&)>& Amounts,
                               const QList<TGiroBlock>& Blocks)
{
    // The day bounds meet the kept month without gap or overlap: rows up to From.End are in the
    // kept states, and the ones after it are read here.
    QStringList blocks;
    for (const TGiroBlock& b : Blocks)
        blocks << QStringLiteral("SELECT ") + b.Key + QStringLiteral(" as ") + S.IdField + QStringLiteral(", ") + Amounts(b) +
                      QStringLiteral(" FROM ") + b.From + QStringLiteral(" WHERE ") + b.Where +
                      (From.Exists() ? QStringLiteral(" AND ") + SqlAfterDay(b.Date, From.End) : QString()) +
                      QStringLiteral(" AND ") + SqlUpToDay(b.Date, Until) + restrict(b, Giros) + u'\n';
    return blocks;
}

// The kept states as of Kept's month's end of one register: Amounts over the columns of alias
// K and of the giro (the clearings and bounces count its nominal each).
static QString keptBlock(const TqoGiroSide& S, const QString& Giros, const TClosing& Kept, const QString& Amounts)
{
    // Amounts must list its columns in the order of the other blocks in the union. The giro is
    // joined so that the expressions can use its nominal.
    return QStringLiteral("SELECT K.IdMGiro as %1, %2 FROM %3 K LEFT OUTER JOIN %4 %5 ON (%5.%1 = K.IdMGiro)\n")
        .arg(S.IdField, Amounts, latestKept(S.MK, Kept.Periode, Giros), S.Table, S.Alias);
}

// Sums each giro's movements up to and including the day AsOf. The result has one row per giro
// with the four amounts and two flags.
QString TqoGiroSide::PosisiSql(const QString& Giros, const QDate& AsOf, const TClosing& Kept) const
{
    // A closing that ends after AsOf already holds later documents, so it is dropped and the
    // history is read from the start.
    const TClosing from = Kept.Exists() && Kept.End <= AsOf ? Kept : TClosing();
    const TGiroBlock opening = openingBlock(*this);
    // The first block gives each live giro a row of zeros, so one without movements still appears;
    // it also names the columns of the whole union.
    QStringList blocks{QStringLiteral("SELECT %1, 0 as JmlPakai, 0 as JmlCair, 0 as JmlTolak, 0 as JmlGanti FROM %2 "
                                      "WHERE Hapus = 0")
                           .arg(IdField, Table) +
                           (Giros.isEmpty() ? QString() : QStringLiteral(" AND ") + IdField + u' ' + Giros) + u'\n',
                       // The opening state is a giro's own row, not history: always read whole.
                       QStringLiteral("SELECT ") + opening.Key + QStringLiteral(" as ") + IdField + QStringLiteral(", ") +
                           amounts(opening) + QStringLiteral(" FROM ") + opening.From + QStringLiteral(" WHERE ") +
                           opening.Where + QStringLiteral(" AND ") + SqlUpToDay(opening.Date, AsOf) +
                           restrict(opening, Giros) + u'\n'};
    // The kept counts become amounts here: one clearing of a giro of 1000 gives 1000. The opening
    // row is not part of the kept states, so adding both counts nothing twice.
    if (from.Exists())
        blocks << keptBlock(*this, Giros, from,
                            QStringLiteral("K.JmlPakai, K.NCair * %1.Nominal, K.NTolak * %1.Nominal, K.JmlGanti").arg(Alias));
    blocks << laterBlocks(*this, Giros, from, AsOf, amounts, giroBlocks(*this, TGiroRead::Position));
    // The flags follow from the sums, so a giro is cleared or bounced when the matching amount is
    // not 0.
    return QStringLiteral("SELECT %1 \n     , sum(JmlPakai) as JmlPakai \n     , sum(JmlCair) as JmlCair \n"
                          "     , sum(JmlTolak) as JmlTolak \n     , sum(JmlGanti) as JmlGanti \n"
                          "     , IF(sum(JmlCair) = 0, 0, 1) as IsCair\n     , IF(sum(JmlTolak) = 0, 0, 1) as IsTolak \n"
                          "  FROM ( \n")
               .arg(IdField) +
           blocks.join(kGiroUnion) + QStringLiteral(") TablePos%1 \nGROUP BY %2 ").arg(Alias, IdField);
}

// Writes the register's states at the end of Periode: the earlier month's states plus the
// documents up to End. It only inserts, and rows of the same month already in the table are left
// as they are. The opening rows are not included, since the readers add them themselves.
bool TqoGiroSide::WriteClosing(TqoQuery& Query, int Periode, const QDate& End) const
{
    // From an earlier month's states, never from the month's own: a month posted again is
    // marked posted while its states are being written anew.
    TClosing before;
    if (!TDBPosting(nullptr, Query.Connection).LastClosing(ClosingName(), End.addDays(-1), before))
        return false;
    // A clearing or bounce counts once (its blocks read so); its amount is the giro's nominal
    // when read. NDok counts the documents, NTutup the earlier month's rows.
    const auto counts = [](const TGiroBlock& b) {
        // The column order must be that of the list below with NDok and NTutup last, because the
        // kept rows are joined to these by position. Where a block has no status amount of its
        // own, the used amount serves for both.
        return amount(b.Pakai) + QStringLiteral(" as JmlPakai, ") + amount(b.Cair) + QStringLiteral(" as NCair, ") +
               amount(b.Tolak) + QStringLiteral(" as NTolak, ") + amount(b.Ganti) + QStringLiteral(" as JmlGanti, ") +
               (b.PakaiStatus.isEmpty() ? amount(b.Pakai) : b.PakaiStatus) + QStringLiteral(" as JmlPakaiStatus, ") +
               amount(b.GantiStatus) + QStringLiteral(" as JmlGantiStatus, 1 as NDok, 0 as NTutup");
    };
    const QStringList columns{QStringLiteral("JmlPakai"), QStringLiteral("NCair"),          QStringLiteral("NTolak"),
                              QStringLiteral("JmlGanti"), QStringLiteral("JmlPakaiStatus"), QStringLiteral("JmlGantiStatus")};
    const QString table = ClosingTable(), mk = SqlInt(MK), b = SqlInt(before.Periode);
    // The earlier month's rows (the giros open at its end or moved in it), then the month's
    // documents, per giro.
    QStringList blocks;
    // Kept rows carry NDok 0 and NTutup 1, which later tells a giro merely carried over from one
    // that has moved.
    if (before.Exists())
        blocks << QStringLiteral("SELECT K.IdMGiro as %1, K.%2, 0 as NDok, 1 as NTutup FROM %3 K WHERE K.Periode = %4 AND "
                                 "K.MK = %5\n")
                      .arg(IdField, columns.join(QStringLiteral(", K.")), table, b, mk);
    blocks << laterBlocks(*this, QString(), before, End, counts,
                          giroBlocks(*this, TGiroRead::Kept) << gantiStatusBlock(*this));
    // A column of the giro's state at the month's end.
    const QString n = before.Exists() ? QStringLiteral("(S.%1 + Coalesce(L.%1, 0))") : QStringLiteral("S.%1");
    // sums adds up the union per giro, and state writes out the final value of each column,
    // including the older row when there is an earlier closing.
    QString sums, state;
    for (const QString& c : columns) {
        sums += QStringLiteral("sum(%1) as %1, ").arg(c);
        state += QStringLiteral(", ") + n.arg(c);
    }
    // A giro moved now whose earlier month kept no row of it (closed by then, or not yet
    // moved) starts from its latest row before.
    const QString latest = QStringLiteral("  LEFT OUTER JOIN %1 L ON (S.NTutup = 0 AND L.MK = %2 AND L.IdMGiro = S.%3 AND "
                                          "L.Periode = (SELECT MAX(P.Periode) FROM %1 P WHERE P.MK = %2 AND "
                                          "P.IdMGiro = S.%3 AND P.Periode <= %4))\n")
                               .arg(table, mk, IdField, b);
    // Kept: the giros moved this month, and those still open at its end: neither cleared
    // (and not bounced since) nor bounced and replaced whole.
    const QString open = QStringLiteral("NOT ((%1 = 0 AND %2 > 0) OR (%1 > 0 AND %3 >= Coalesce(%4.Nominal, 0)))")
                             .arg(n.arg(QStringLiteral("NTolak")), n.arg(QStringLiteral("NCair")),
                                  n.arg(QStringLiteral("JmlGanti")), Alias);
    // If a giro's last row shows 300 used, the previous month has none and a document of 50
    // follows, S has 50 and NTutup 0, L brings the 300, and 350 is written. With a row in the
    // previous month S already holds 350 and L is not joined. A giro cleared earlier and not moved
    // since gets no new row, as its last one remains valid.
    return Query.ExecSQL(QStringLiteral("INSERT INTO %1 (Periode, MK, IdMGiro, %2) \n"
                                        "SELECT %3, %4, S.%5%6 FROM (SELECT %5, %7sum(NDok) as NDok, sum(NTutup) as NTutup "
                                        "FROM ( \n")
                             .arg(table, columns.join(QStringLiteral(", ")), SqlInt(Periode), mk, IdField, state, sums) +
                         blocks.join(kGiroUnion) + QStringLiteral(") TableTutup GROUP BY %1) S\n").arg(IdField) +
                         (before.Exists() ? latest : QString()) +
                         QStringLiteral("  LEFT OUTER JOIN %1 %2 ON (%2.%3 = S.%3)\n WHERE S.NDok > 0 OR ")
                             .arg(Table, Alias, IdField) +
                         open);
}

// One closing name serves both registers, so the month found holds for incoming and outgoing giros
// alike.
TClosing TqoGiroSide::LastClosing(TqoDBMySQL* Connection, const QDate& AsOf)
{
    return TDBPosting::KeptBefore(Connection, ClosingName(), AsOf);
}

// Builds the card: a balance line as of the day before From, then one line per movement from From
// to To. The result is not sorted, so the caller has to order it.
QString TqoGiroSide::KartuSql(const QString& Giros, const QDate& From, const QDate& To, const TClosing& Kept) const
{
    const QString first = SqlDate(From);
    // The balance comes from PosisiSql: for a card from 1 March it is the position at the end of
    // February. PosisiSql itself drops Kept if that month ends later.
    QStringList blocks{
        QStringLiteral("  SELECT %1 \n       , 0 as IdTrans \n       , 0 as IdTransD \n       , '' as BuktiTrans \n"
                       "       , Cast(%2 as Date) as TglTrans \n       , Cast(%2 as Date) as TglUpdate \n"
                       "       , JmlPakai \n       , JmlCair \n       , JmlTolak \n       , JmlGanti \n"
                       "       , %3 as Keterangan \n    FROM (%4) SaldoAwal \n")
            .arg(IdField, first,
                 SqlStr(QStringLiteral("Saldo Awal per ") + DateText(From, QStringLiteral("d MMM yyyy"))),
                 PosisiSql(Giros, From.addDays(-1), Kept))};
    // The opening row is a line of its own when its date lies in the period; an earlier one is
    // already in the balance. Lines whose NonZero amount is 0 are left out, and blocks without
    // that column show all their lines.
    for (const TGiroBlock& b : QList<TGiroBlock>{openingBlock(*this)} + giroBlocks(*this, TGiroRead::Card))
        blocks << QStringLiteral("SELECT ") + b.Key + QStringLiteral(" as ") + IdField + QStringLiteral(", ") + b.IdTrans +
                      QStringLiteral(" as IdTrans, ") + b.IdTransD + QStringLiteral(" as IdTransD, ") + b.Bukti +
                      QStringLiteral(" as BuktiTrans, ") + b.Date + QStringLiteral(" as TglTrans, ") + b.TglUpdate +
                      QStringLiteral(" as TglUpdate, ") + amounts(b) + QStringLiteral(", ") + b.Keterangan +
                      QStringLiteral(" as Keterangan FROM ") + b.From + QStringLiteral(" WHERE ") + b.Where +
                      QStringLiteral(" AND ") + SqlDayRange(b.Date, From, To) +
                      (b.NonZero.isEmpty() ? QString() : QStringLiteral(" AND ") + b.NonZero + QStringLiteral(" <> 0")) +
                      restrict(b, Giros) + u'\n';
    return blocks.join(kGiroUnion);
}

// Ties the common opening code to the fields of this record by member pointers, so a field renamed
// in TTSAGiroM must be renamed here.
TDBTSAGiroM::TDBTSAGiroM(QObject* Owner, TqoGlobal* Global)
    : TDBTSAGiroOf(Owner, Global, TqoGiroSide::Masuk(),
                   {.Id = &TTSAGiroM::IdTSAGiroM, .IdMGiro = &TTSAGiroM::IdMGiroM,
                    .Tgl = &TTSAGiroM::TglTSAGiroM, .KdMGiro = &TTSAGiroM::KdMGiroM,
                    .NmMGiro = &TTSAGiroM::NmMGiroM, .KdDrawnOn = &TTSAGiroM::KdMBank,
                    .NmDrawnOn = &TTSAGiroM::NmMBank, .KdParty = &TTSAGiroM::KdMCust,
                    .NmParty = &TTSAGiroM::NmMCust, .IdMRekCair = &TTSAGiroM::IdMRekCair,
                    .KdMRekCair = &TTSAGiroM::KdMRekCair, .NmMRekCair = &TTSAGiroM::NmMRekCair})
{
}

// The clearing account members are not set, in line with the outgoing side, which selects no such
// columns.
TDBTSAGiroK::TDBTSAGiroK(QObject* Owner, TqoGlobal* Global)
    : TDBTSAGiroOf(Owner, Global, TqoGiroSide::Keluar(),
                   {.Id = &TTSAGiroK::IdTSAGiroK, .IdMGiro = &TTSAGiroK::IdMGiroK,
                    .Tgl = &TTSAGiroK::TglTSAGiroK, .KdMGiro = &TTSAGiroK::KdMGiroK,
                    .NmMGiro = &TTSAGiroK::NmMGiroK, .KdDrawnOn = &TTSAGiroK::KdMRek,
                    .NmDrawnOn = &TTSAGiroK::NmMRek, .KdParty = &TTSAGiroK::KdMSup,
                    .NmParty = &TTSAGiroK::NmMSup})
{
}

// The member pointers go by position: id, code, name, what the giro is drawn on, party. Two
// swapped members of the same type would still compile.
TDBMGiroM::TDBMGiroM(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet)
    : TDBMGiroOf(Owner, Global, TqoGiroSide::Masuk(),
                 {&TMGiroM::IdMGiroM, &TMGiroM::KdMGiroM, &TMGiroM::NmMGiroM, &TMGiroM::IdMBank,
                  &TMGiroM::IdMCust},
                 TargetDataSet)
{
}

// Same order as for the incoming giros, with the account in place of the bank and the supplier in
// place of the customer.
TDBMGiroK::TDBMGiroK(QObject* Owner, TqoGlobal* Global, TqoMemDataSet* TargetDataSet)
    : TDBMGiroOf(Owner, Global, TqoGiroSide::Keluar(),
                 {&TMGiroK::IdMGiroK, &TMGiroK::KdMGiroK, &TMGiroK::NmMGiroK, &TMGiroK::IdMRek,
                  &TMGiroK::IdMSup},
                 TargetDataSet)
{
}
