/*
 * Assembles the SELECT statements behind the sales analyses as text; nothing here runs them. Each
 * builder wraps an inner statement as a derived table, then adds filter lines through WhereLines
 * and an ORDER BY, and joins the pieces with newlines. Filtering outside the derived table lets
 * conditions name the columns computed inside it. The summaries reach the item table's statements
 * through member pointers in a TRekapSide, so one builder serves sales and purchases. The only
 * lasting state is the two constant side records, each built on first use.
 */
#include "sales/qoARLSales.h"

#include <QStringList>

#include "cashbank/qoKBTTransfer.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"

namespace qoARL {

// Turns filters into ready SQL lines. Blank filters are dropped first and the prefix is chosen
// afterwards, so the first surviving condition gets WHERE whichever editor it came from. With a
// blank first filter, a filled second one and one Extra, the result is "WHERE second", then "  AND
// extra". With no conditions the list is empty, and appending it to a statement leaves no blank
// line behind.
QStringList WhereLines(const QList<TLike>& Likes, const QStringList& Extra)
{
    QStringList conditions;
    for (const auto& [column, text] : Likes)
        if (const QString line = SqlLikeLine(column + QStringLiteral(" like "), text); !line.isEmpty())
            conditions << line;
    // Extra is taken as it stands, without the blank test used above, so callers must pass only
    // complete conditions; an empty string here would leave a bare WHERE or AND in the statement.
    conditions << Extra;
    QStringList out;
    // The prefix depends on what has already been written, not on the position in Likes, which is
    // what keeps exactly one WHERE.
    for (const QString& c : conditions)
        out << (out.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("  AND ")) + c;
    return out;
}

namespace {

QString day(const QDate& D)
{
    return SqlDate(D);
}

}  // namespace

// ---- Cost of sales ----------------------------------------------------------------------

QString HPPSettingGroup(THPPGroup Group)
{
    switch (Group) {
    case THPPGroup::KategoriBrg: return QStringLiteral("MKategoriBrg");
    case THPPGroup::Merk: return QStringLiteral("MMerk");
    case THPPGroup::Brg: return QStringLiteral("MBrg");
    case THPPGroup::Tgl: break;
    }
    // Tgl leaves the switch and ends here, so a value outside the enum also yields the day's key
    // rather than an empty name.
    return QStringLiteral("Tgl");
}

// Wraps the item table's cost statement for the period so that Laba, the Show conditions and the
// filters can use its result columns by name. The inner statement must go on delivering every
// column named here, among them Total, TotalHPPwoPPN, HPPwoPPN, HrgBersih, BuktiTrans and the sort
// columns.
QString BuildHPPPenjualanSql(const TDBMBrg& Brg, const THPPPenjualanFilter& F)
{
    // Laba: the line's amount less its cost; none while the line has no FIFO piece.
    QStringList sql{QStringLiteral("SELECT * "), QStringLiteral("     , Total - TotalHPPwoPPN as Laba "),
                    QStringLiteral("FROM ( ") + Brg.BuildHPPJualSql(F.From, F.To) + QStringLiteral(") TJual")};
    QStringList extra;
    // A line without a cost piece carries '-' in BuktiTrans, so the first two cases split the
    // lines on that mark. The third compares with <=, so a line sold exactly at cost, say 500
    // against 500, is listed along with those below it.
    switch (F.Show) {
    case THPPShow::SudahAdaHPP: extra << QStringLiteral("BuktiTrans <> '-'"); break;
    case THPPShow::BelumAdaHPP: extra << QStringLiteral("BuktiTrans = '-'"); break;
    case THPPShow::HargaJualDiBawahHPP: extra << QStringLiteral("HrgBersih <= HPPwoPPN"); break;
    case THPPShow::Semua: break;
    }
    sql << WhereLines(F.Likes, extra);
    // The group column leads the sort so that rows of one group come out next to each other; the
    // chosen order only applies within a group.
    QString group;
    switch (F.Group) {
    case THPPGroup::Tgl: group = QStringLiteral("TglTJual"); break;
    case THPPGroup::KategoriBrg: group = QStringLiteral("KdMKategoriBrg"); break;
    case THPPGroup::Merk: group = QStringLiteral("KdMMerk"); break;
    case THPPGroup::Brg: group = QStringLiteral("KdMBrg"); break;
    }
    // Each order ends with the invoice's day, number and line id, which makes the sequence of
    // lines repeatable when the leading columns tie. Each text starts with a comma because it is
    // appended to the group column. Grouping by item and ordering by item code names KdMBrg twice,
    // which does not change the result.
    QString order;
    switch (F.Order) {
    case THPPOrder::Tgl: order = QStringLiteral(", TglTJual, BuktiTJual, IdTJualD"); break;
    case THPPOrder::KodeBrg: order = QStringLiteral(", KdMBrg, NmMBrg, TglTJual, BuktiTJual, IdTJualD"); break;
    case THPPOrder::Sales: order = QStringLiteral(", KdMSales, TglTJual, BuktiTJual, IdTJualD"); break;
    }
    sql << QStringLiteral("ORDER BY ") + group + order;
    return sql.join(u'\n');
}

// ---- Sales summaries ----------------------------------------------------------------------

QStringList RekapGroupItems(TRekapBy By)
{
    // The position of a caption in this list is the Group index that rekapGroup looks up, so the
    // captions and its tables must keep the same order and length.
    if (By == TRekapBy::Brg)
        return {QStringLiteral("Tanggal Transaksi"), QStringLiteral("Kategori Barang"), QStringLiteral("Merk"),
                QStringLiteral("Barang")};
    return {QStringLiteral("Tanggal Transaksi"), QStringLiteral("Barang")};
}

namespace {

// The group's key: its setting name and its column.
struct TRekapGroup {
    // The key handed out by RekapSettingGroup.
    const char* Setting;
    // The result column that the statement sorts by for this group.
    const char* Column;
};

// Maps a window's group index to its setting key and sort column. The index is clamped to the
// table of that window, because the two lists differ in length: index 3 means the item in the item
// window, while in a partner window it is cut to 1, which is the item there too. An index of -1
// becomes 0, the day.
TRekapGroup rekapGroup(TRekapBy By, int Group)
{
    static const TRekapGroup byBrg[] = {
        {"Tgl", "TglTrans"}, {"MKategoriBrg", "KdMKategoriBrg"}, {"MMerk", "KdMMerk"}, {"MBrg", "KdMBrg"}};
    static const TRekapGroup byParty[] = {{"Tgl", "TglTrans"}, {"MBrg", "KdMBrg"}};
    if (By == TRekapBy::Brg)
        return byBrg[qBound(0, Group, 3)];
    return byParty[qBound(0, Group, 1)];
}

}  // namespace

QString RekapSettingGroup(TRekapBy By, int Group)
{
    return QLatin1String(rekapGroup(By, Group).Setting);
}

const TRekapSide& JualRekapSide()
{
    // Static, so the returned reference stays valid for as long as windows hold on to it. The
    // values are positional and must follow the field order of TRekapSide. Two partner ids are
    // listed because the sales lines can be summed by salesman or by customer; the two empty texts
    // mean that no currency columns are added.
    static const TRekapSide side{"qoARLRekapJual",
                                 "TJual",
                                 &TDBMBrg::BuildJualTransSql,
                                 &TDBMBrg::BuildJualTransKeysSql,
                                 &TDBMBrg::NameJualTransSql,
                                 {QStringLiteral("IdMSales"), QStringLiteral("IdMCust")},
                                 {},
                                 {}};
    return side;
}

const TRekapSide& BeliRekapSide()
{
    // Purchases have a single partner id. The last two texts belong together: the first shows the
    // currency columns beside the supplier, the second supplies Kurs from the summed rows. Lines
    // of one group at rates 15000 and 15500 therefore show 15500, the highest.
    static const TRekapSide side{"qoAPLRekapBeli",
                                 "TBeli",
                                 &TDBMBrg::BuildBeliTransSql,
                                 &TDBMBrg::BuildBeliTransKeysSql,
                                 &TDBMBrg::NameBeliTransSql,
                                 {QStringLiteral("IdMSup")},
                                 QStringLiteral("     , IdMCurrency, KdMCurrency, NmMCurrency, Kurs"),
                                 QStringLiteral(", max(Kurs) as Kurs")};
    return side;
}

// Builds one of two statements. The detail wraps the side's full lines and sorts them. The summary
// works from the inside out: narrow lines holding mostly ids, sums over them, names joined to the
// sums by Side.Names, then filters and sorting. By must suit the side: a partner whose id is
// missing from Side.PartyIds would be grouped by a column that the side does not list.
QString BuildRekapJualSql(const TDBMBrg& Brg, const TRekapJualFilter& F, const TRekapSide& Side)
{
    // The lookup clamps the index, so the sort column always exists in the window's own table.
    const TRekapGroup g = rekapGroup(F.By, F.Group);
    const QString party = F.By == TRekapBy::Cust    ? QStringLiteral("MCust")
                          : F.By == TRekapBy::Sales ? QStringLiteral("MSales")
                          : F.By == TRekapBy::Sup   ? QStringLiteral("MSup")
                                                    : QString();
    // The same alias names the derived table in both the detail and the summary statement; MySQL
    // rejects a derived table without one.
    const QString alias = QLatin1String(Side.Alias);
    // The per-item window values the lines in base currency; the partner ones as stored.
    const bool baseCurrency = F.By == TRekapBy::Brg;
    // The party windows list each partner first, then the group.
    const QString head = party.isEmpty() ? QLatin1String(g.Column)
                                         : QStringLiteral("Kd") + party + QStringLiteral(", ") + QLatin1String(g.Column);
    QStringList sql;
    // The member pointer is called on Brg, so the same code reads sales or purchase lines. The
    // star is set for the kinds IPB and ISJ, and IdTransD closes the sort so that lines of one
    // document keep a fixed order.
    if (F.Detail) {
        sql << QStringLiteral("SELECT * ")
            << QStringLiteral("     , IF(JenisTrans = 'IPB' OR JenisTrans = 'ISJ', '*', '') as Jenis ")
            << QStringLiteral("FROM ( ") + (Brg.*Side.Lines)(F.IncludeOpen, baseCurrency, F.From, F.To) +
                   QStringLiteral(") ") + alias
            << WhereLines(F.Likes)
            << QStringLiteral("ORDER BY ") + head +
                   (F.OrderByKode ? QStringLiteral(", KdMBrg, NmMBrg, TglTrans, BuktiTrans, IdTransD")
                                  : QStringLiteral(", TglTrans, BuktiTrans, IdTransD"));
        return sql.join(u'\n');
    }
    // The lines are summed by their ids and each sum named afterwards: an item fixes its
    // category and brand, so the item (with the day, the party) is the whole key.
    const bool byDay = F.Group == 0;
    // Carries its own trailing comma, so it can be put in front of the other GROUP BY keys or
    // vanish without leaving a stray comma.
    const QString partyId = party.isEmpty() ? QString() : QStringLiteral("Id") + party + QStringLiteral(", ");
    // Lists every partner id of the side, with a constant 0 for those not grouped by, so the
    // naming statement finds the same columns in each window. The customer window on the sales
    // side gives "0 as IdMSales, IdMCust"; the item window gives 0 for both. Selecting an
    // ungrouped id as it is would split or blur the sums.
    QStringList ids;
    for (const QString& id : Side.PartyIds)
        ids << (id == QStringLiteral("Id") + party ? id : QStringLiteral("0 as ") + id);
    // Without the day as group, one row covers the whole period and min(TglTrans) gives its
    // earliest day. TotalHrgStn weighs price by quantity: 2 at 100 and 3 at 200 give 800 for a
    // TotalQty of 5. The line statement is appended after arg has run, so a percent sign inside it
    // cannot be taken for a placeholder. For a customer by day the key is IdMCust, TglTrans,
    // IdMBrg.
    const QString sums =
        QStringLiteral("SELECT %1 as TglTrans, %2, IdMBrg \n"
                       "     , sum(Qty) as TotalQty, sum(Qty * HrgStn) as TotalHrgStn, sum(Total) as TotalwoPPN, "
                       "sum(TotalwPPN) as TotalwPPN%3 \n  FROM (")
            .arg(byDay ? QStringLiteral("TglTrans") : QStringLiteral("min(TglTrans)"), ids.join(QStringLiteral(", ")),
                 party.isEmpty() ? QString() : Side.PartySums) +
        (Brg.*Side.Keys)(F.IncludeOpen, baseCurrency, F.From, F.To) + QStringLiteral(") TLines \n GROUP BY ") + partyId +
        (byDay ? QStringLiteral("TglTrans, ") : QString()) + QStringLiteral("IdMBrg");
    // The columns are listed by hand, since the item window shows category and brand where the
    // others show the partner and, on the purchase side, his currency.
    sql << QStringLiteral("SELECT TglTrans");
    if (party.isEmpty())
        sql << QStringLiteral("     , IdMKategoriBrg, KdMKategoriBrg, NmMKategoriBrg")
            << QStringLiteral("     , IdMMerk, KdMMerk, NmMMerk");
    else {
        sql << QStringLiteral("     , Id%1, Kd%1, Nm%1").arg(party);
        if (!Side.PartyColumns.isEmpty())
            sql << Side.PartyColumns;
    }
    // The filters act on finished sums, so they keep or drop whole rows and never change a total.
    // They have to stand out here because the codes and names exist only after Side.Names has
    // joined them.
    sql << QStringLiteral("     , 0 as Id, IdMBrg, KdMBrg, NmMBrg, KdMStn, NmMStn")
        << QStringLiteral("     , TotalQty, TotalHrgStn, TotalwoPPN, TotalwPPN")
        << QStringLiteral("FROM ( ") + Side.Names(sums) + QStringLiteral(") ") + alias << WhereLines(F.Likes)
        << QStringLiteral("ORDER BY ") + head + QStringLiteral(", KdMBrg, NmMBrg");
    return sql.join(u'\n');
}

// ---- Salesman turnover ----------------------------------------------------------------------

QString BuildOmzetSalesSql(const QString& RefUnion, const TOmzetSalesFilter& F)
{
    // The rate of the item's currency as of the end day: the newest live one, 1 when none.
    const QString rate = QStringLiteral("(SELECT TKurs.%1 FROM qoGLTKurs TKurs WHERE TKurs.IdMCurrency = TableAll.IdMCurrency "
                                        "AND TKurs.Hapus = 0 AND TKurs.TglTKurs < ") +
                         day(F.To.addDays(1)) + QStringLiteral(" ORDER BY TKurs.TglTKurs DESC LIMIT 1)");
    // The rate text is one template filled twice, once for the rate's day and once for its value.
    // Its bound is the day after To, exclusive, so a rate entered at any hour of the last day
    // still counts: To on 31 January means before 1 February. Without a rate the row shows
    // 2000-1-1 and 1. The outer joins keep notes that have no salesman or manager, with empty
    // codes and names.
    QStringList sql{
        QStringLiteral("SELECT TableAll.* "),
        QStringLiteral("     , Coalesce(MSales.KdMSales, '') as KdMSales, Coalesce(MSales.NmMSales, '') as NmMSales "),
        QStringLiteral("     , Coalesce(MSalesManager.KdMSales, '') as KdMSalesManager, "
                       "Coalesce(MSalesManager.NmMSales, '') as NmMSalesManager "),
        QStringLiteral("     , MCurrency.KdMCurrency, MCurrency.NmMCurrency "),
        QStringLiteral("     , Coalesce(") + rate.arg(QStringLiteral("TglTKurs")) +
            QStringLiteral(", STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglKurs "),
        QStringLiteral("     , Coalesce(") + rate.arg(QStringLiteral("Kurs")) + QStringLiteral(", 1) as NilaiKurs "),
        QStringLiteral("     , ") + SqlInt(F.IdMCurrencyDefault) + QStringLiteral(" as IdMCurrencyDefault, ") +
            SqlStr(F.KdMCurrencyDefault) + QStringLiteral(" as KdMCurrencyDefault "),
        QStringLiteral("FROM ( ") + RefUnion + QStringLiteral(") TableAll"),
        QStringLiteral("  LEFT OUTER JOIN qoARMSales MSales ON (TableAll.IdMSales = MSales.IdMSales) "),
        QStringLiteral("  LEFT OUTER JOIN qoARMSales MSalesManager ON (TableAll.IdMSalesManager = MSalesManager.IdMSales) "),
        QStringLiteral("  LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TableAll.IdMCurrency = MCurrency.IdMCurrency) ")};
    // Coalesce lets a note without salesman or manager pass, as its joined Hapus is NULL, while a
    // note whose salesman or manager is marked deleted drops out. A plain Hapus = 0 would lose the
    // former as well.
    QStringList extra{QStringLiteral("Coalesce(MSalesManager.Hapus, 0) = 0"), QStringLiteral("Coalesce(MSales.Hapus, 0) = 0"),
                      SqlDayRange(QStringLiteral("TableAll.TglTRef"), F.From, F.To)};
    // Opening notes (S) count as sales together with invoices (T). Semua adds no condition, so
    // RefUnion alone then decides which kinds appear.
    if (F.Show == TOmzetShow::Penjualan)
        extra << QStringLiteral("(TableAll.JenisTRef = 'S' OR TableAll.JenisTRef = 'T')");
    else if (F.Show == TOmzetShow::ReturPenjualan)
        extra << QStringLiteral("(TableAll.JenisTRef = 'R')");
    // The expressions are repeated in full because a WHERE clause cannot use the aliases of its
    // own SELECT list.
    sql << WhereLines({{QStringLiteral("Coalesce(MSalesManager.KdMSales, '')"), F.KdMSalesManager},
                       {QStringLiteral("Coalesce(MSalesManager.NmMSales, '')"), F.NmMSalesManager},
                       {QStringLiteral("Coalesce(MSales.KdMSales, '')"), F.KdMSales},
                       {QStringLiteral("Coalesce(MSales.NmMSales, '')"), F.NmMSales}},
                      extra);
    QString order;
    // Only the part after the salesman or manager code; each text starts with a comma for that
    // reason.
    switch (F.Order) {
    case TOmzetOrder::Tgl: order = QStringLiteral(", TglTRef, BuktiTRef"); break;
    case TOmzetOrder::TglJT: order = QStringLiteral(", TglJT, TglTRef, BuktiTRef"); break;
    case TOmzetOrder::Bukti: order = QStringLiteral(", BuktiTRef, TglTRef"); break;
    case TOmzetOrder::KodeCust: order = QStringLiteral(", KdMCust, TglTRef, BuktiTRef"); break;
    }
    // With ByManager the rows are sorted by manager only, so the notes of his salesmen are mixed
    // in the chosen order rather than kept together per salesman.
    sql << QStringLiteral("ORDER BY ") +
               (F.ByManager ? QStringLiteral("Coalesce(MSalesManager.KdMSales, '')") : QStringLiteral("Coalesce(MSales.KdMSales, '')")) +
               order;
    return sql.join(u'\n');
}

// ---- Salesman commission --------------------------------------------------------------------

namespace {

// "CASE TBPiutD.JenisTRef WHEN 'T' THEN t WHEN 'R' THEN r WHEN 'S' THEN s WHEN 'K' THEN k ELSE
// other END".
QString byKind(const QString& T, const QString& R, const QString& S, const QString& K, const QString& Other)
{
    // Gives one output column whose source table depends on the settled document. ELSE also covers
    // a receipt without lines, where the outer join leaves JenisTRef NULL. All five texts are
    // filled in one arg call, so none is searched for placeholders again.
    return QStringLiteral("CASE TBPiutD.JenisTRef WHEN 'T' THEN %1 WHEN 'R' THEN %2 WHEN 'S' THEN %3 WHEN 'K' THEN %4 "
                          "ELSE %5 END")
        .arg(T, R, S, K, Other);
}

// Puts the kind into the join condition itself. IdTRef points to a different table for each kind,
// so id 7 may be both an invoice and a return; without this test a receipt line for return 7 would
// also pick up invoice 7.
QString onKind(const char* Kind, const QString& Condition)
{
    return QStringLiteral("(TBPiutD.JenisTRef = '") + QLatin1String(Kind) + QStringLiteral("' AND ") + Condition +
           u')';
}

// The live, non-void receipts of the period: their receipt lines and, for the cost, the
// invoices those lines settle.
QString livePeriod(const QString& Alias, const TKomisiSalesFilter& F)
{
    // Used for the receipts listed and for the invoices whose cost is fetched, so the two always
    // cover the same receipts. Changing the condition for one alone would leave invoice lines
    // without cost or fetch cost for nothing.
    return SqlDayRange(Alias + QStringLiteral(".TglTBPiut"), F.From, F.To) + QStringLiteral(" AND ") + Alias +
           QStringLiteral(".Hapus = 0 AND ") + Alias + QStringLiteral(".Void = 0");
}

QList<TLike> salesLikes(const TKomisiSalesFilter& F)
{
    // The columns are unqualified, so these filters fit only outside a derived table that delivers
    // all four names; both callers wrap their statement that way.
    return {{QStringLiteral("KdMSalesManager"), F.KdMSalesManager},
            {QStringLiteral("NmMSalesManager"), F.NmMSalesManager},
            {QStringLiteral("KdMSales"), F.KdMSales},
            {QStringLiteral("NmMSales"), F.NmMSales}};
}

}  // namespace

// Starts from the period's receipts, goes to their lines and from there to the one document each
// line settles, picked by kind. An invoice is further joined to its lines and their cost, so a
// receipt line settling an invoice of three lines gives three rows, while one settling a return
// gives one.
QString BuildKomisiSql(const TKomisiSalesFilter& F)
{
    // The line's amount after the invoice discount: a SubTotal of 1000 with DiscP 10 gives 900.
    const QString woHPP = QStringLiteral("TJualD.SubTotal * (100 - TJual.DiscP) / 100");
    // Continues the amount above: 900 less a cost of 600 is a profit of 300. The outer brackets
    // matter, because the text is later multiplied by the share paid.
    const QString laba = QStringLiteral("(") + woHPP + QStringLiteral(" - TJualDF.TotalwPPN)");
    // Limits the cost lookup to invoices settled in the period. It uses its own aliases, d and m,
    // as it is placed inside another statement.
    const QString invoices = QStringLiteral("(SELECT d.IdTRef FROM qoARTBPiutDI d JOIN qoARTBPiut m ON (d.IdTBPiut = m.IdTBPiut) "
                                            "WHERE d.JenisTRef = 'T' AND ") +
                             livePeriod(QStringLiteral("m"), F) + u')';
    // The salesman, his manager and the customer of each kind of settled document.
    const auto party = [](const char* Kind, const char* Doc) {
        // The document's name becomes the suffix of the three aliases: TRJual gives MSalesTRJual,
        // MSalesManagerTRJual and MCustTRJual, which the CASE columns refer to. The manager is
        // found through the salesman, so that join must come second, and the document itself must
        // be joined before this block.
        const QString d = QLatin1String(Doc);
        return QStringLiteral("  LEFT OUTER JOIN qoARMSales MSales%1 ON %2 \n"
                              "  LEFT OUTER JOIN qoARMSales MSalesManager%1 ON %3 \n"
                              "  LEFT OUTER JOIN qoARMCust MCust%1 ON %4 ")
            .arg(d, onKind(Kind, d + QStringLiteral(".IdMSales = MSales") + d + QStringLiteral(".IdMSales")),
                 onKind(Kind, QStringLiteral("MSales") + d + QStringLiteral(".IdMSalesManager = MSalesManager") + d +
                                  QStringLiteral(".IdMSales")),
                 onKind(Kind, d + QStringLiteral(".IdMCust = MCust") + d + QStringLiteral(".IdMCust")));
    };
    // JmlNota and JmlBayar repeat on each line of an invoice, so adding them up over rows counts a
    // payment several times: 500 paid on a three-line invoice appears three times.
    // SubTotalLabaSesuaiBayar is each line's own share: a profit of 300 with 500 paid of a Netto
    // of 1000 gives 150. Rows that settle no invoice get 0 for the line amounts. Joins must stay
    // in this order, since each ON clause refers to tables joined before it.
    QStringList sql{
        QStringLiteral("SELECT * FROM ("),
        QString(),
        QStringLiteral("SELECT TBPiut.IdTBPiut, TBPiut.TglTBPiut, TBPiut.BuktiTBPiut, TBPiutD.IdTBPiutDI, TBPiutD.JenisTRef "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("'Penjualan'"), QStringLiteral("'Retur'"), QStringLiteral("'Saldo Awal'"),
                   QStringLiteral("'Koreksi'"), QStringLiteral("''")) +
            QStringLiteral(" as JenisTrans "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("TJual.BuktiTJual"), QStringLiteral("TRJual.BuktiTRJual"),
                   QStringLiteral("TSACust.BuktiTSACust"), QStringLiteral("TKorPiut.BuktiTKorPiut"), QStringLiteral("''")) +
            QStringLiteral(" as BuktiTrans "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("TJual.TglTJual"), QStringLiteral("TRJual.TglTRJual"), QStringLiteral("TSACust.TglTSACust"),
                   QStringLiteral("TKorPiut.TglTKorPiut"), QStringLiteral("TBPiut.TglTBPiut")) +
            QStringLiteral(" as TglTrans "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("MSalesTJual.KdMSales"), QStringLiteral("MSalesTRJual.KdMSales"),
                   QStringLiteral("Coalesce(MSalesTSACust.KdMSales, '')"), QStringLiteral("''"), QStringLiteral("''")) +
            QStringLiteral(" as KdMSales "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("MSalesTJual.NmMSales"), QStringLiteral("MSalesTRJual.NmMSales"),
                   QStringLiteral("Coalesce(MSalesTSACust.NmMSales, '')"), QStringLiteral("''"), QStringLiteral("''")) +
            QStringLiteral(" as NmMSales "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("Coalesce(MSalesManagerTJual.KdMSales, '')"),
                   QStringLiteral("Coalesce(MSalesManagerTRJual.KdMSales, '')"),
                   QStringLiteral("Coalesce(MSalesManagerTSACust.KdMSales, '')"), QStringLiteral("''"), QStringLiteral("''")) +
            QStringLiteral(" as KdMSalesManager "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("Coalesce(MSalesManagerTJual.NmMSales, '')"),
                   QStringLiteral("Coalesce(MSalesManagerTRJual.NmMSales, '')"),
                   QStringLiteral("Coalesce(MSalesManagerTSACust.NmMSales, '')"), QStringLiteral("''"), QStringLiteral("''")) +
            QStringLiteral(" as NmMSalesManager "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("MCustTJual.NmMCust"), QStringLiteral("MCustTRJual.NmMCust"),
                   QStringLiteral("Coalesce(MCustTSACust.NmMCust, '')"), QStringLiteral("''"), QStringLiteral("''")) +
            QStringLiteral(" as Penerima "),
        QStringLiteral("     , ") +
            byKind(QStringLiteral("TJual.Netto"), QStringLiteral("TRJual.Netto"), QStringLiteral("TSACust.Jml"),
                   QStringLiteral("TKorPiut.TotalKoreksi"), QStringLiteral("0")) +
            QStringLiteral(" as JmlNota "),
        QStringLiteral("     , TBPiutD.Jml as JmlBayar "),
        QStringLiteral("     , Coalesce(TJualD.IdTJualD, 0) as IdTJualD, Coalesce(MBrgTJual.NmMBrg, '') as NmMBrg, "
                       "Coalesce(TJualD.Qty, 0) as Qty "),
        QStringLiteral("     , IF(TJualD.IdTJualD IS NULL, 0, TJualD.SubTotal * (100 - TJual.DiscP) / 100 * (100 + TJual.PPNP) / 100) "
                       "as SubTotalwHPP "),
        QStringLiteral("     , IF(TJualD.IdTJualD IS NULL, 0, ") + woHPP + QStringLiteral(") as SubTotalwoHPP "),
        QStringLiteral("     , IF(TJualD.IdTJualD IS NULL, 0, TJualDF.TotalwPPN) as SubTotalHPP "),
        QStringLiteral("     , IF(TJualD.IdTJualD IS NULL, 0, ") + laba + QStringLiteral(") as SubTotalLaba "),
        QStringLiteral("     , IF(TJualD.IdTJualD IS NULL, 0, ") + laba +
            QStringLiteral(" * (TBPiutD.Jml / TJual.Netto)) as SubTotalLabaSesuaiBayar "),
        QStringLiteral("FROM qoARTBPiut TBPiut "),
        QStringLiteral("  LEFT OUTER JOIN qoARTBPiutDI TBPiutD ON (TBPiut.IdTBPiut = TBPiutD.IdTBPiut) "),
        QStringLiteral("  LEFT OUTER JOIN qoARTJual TJual ON ") + onKind("T", QStringLiteral("TBPiutD.IdTRef = TJual.IdTJual")) +
            u' ',
        QStringLiteral("  LEFT OUTER JOIN qoARTJualD TJualD ON ") + onKind("T", QStringLiteral("TJual.IdTJual = TJualD.IdTJual")) +
            u' ',
        party("T", "TJual"),
        QStringLiteral("  LEFT OUTER JOIN qoINMBrg MBrgTJual ON ") + onKind("T", QStringLiteral("TJualD.IdMBrg = MBrgTJual.IdMBrg")) +
            u' ',
        QStringLiteral("  LEFT OUTER JOIN ") + TDBMBrg::BuildJualPiecesSql(invoices, true) + QStringLiteral(" TJualDF ON ") +
            onKind("T", QStringLiteral("TJualD.IdTJualD = TJualDF.IdTJualD")) + u' ',
        QStringLiteral("  LEFT OUTER JOIN qoARTRJual TRJual ON ") +
            onKind("R", QStringLiteral("TBPiutD.IdTRef = TRJual.IdTRJual")) + u' ',
        party("R", "TRJual"),
        QStringLiteral("  LEFT OUTER JOIN qoARTSACust TSACust ON ") +
            onKind("S", QStringLiteral("TBPiutD.IdTRef = TSACust.IdTSACust")) + u' ',
        party("S", "TSACust"),
        QStringLiteral("  LEFT OUTER JOIN qoARTKorPiut TKorPiut ON ") +
            onKind("K", QStringLiteral("TBPiutD.IdTRef = TKorPiut.IdTKorPiut")) + u' ',
        QStringLiteral("  LEFT OUTER JOIN qoARMCust MCustTKorPiut ON ") +
            onKind("K", QStringLiteral("TKorPiut.IdMCust = MCustTKorPiut.IdMCust")) + u' ',
        QStringLiteral("WHERE ") + livePeriod(QStringLiteral("TBPiut"), F) + u' ',
        QStringLiteral(") TableAll ")};
    sql << WhereLines(salesLikes(F));
    // Every order ends with the receipt line and then the invoice line, so the rows of one payment
    // on one invoice stay together.
    switch (F.Order) {
    case TKomisiOrder::TglBayar: sql << QStringLiteral("ORDER BY TglTBPiut, BuktiTBPiut, IdTBPiutDI, IdTJualD"); break;
    case TKomisiOrder::TglTrans:
        sql << QStringLiteral("ORDER BY TglTrans, TglTBPiut, BuktiTBPiut, IdTBPiutDI, IdTJualD");
        break;
    case TKomisiOrder::Bukti: sql << QStringLiteral("ORDER BY BuktiTrans, TglTBPiut, IdTBPiutDI, IdTJualD"); break;
    case TKomisiOrder::KodeSales:
        sql << QStringLiteral("ORDER BY KdMSales, TglTBPiut, BuktiTBPiut, IdTBPiutDI, IdTJualD");
        break;
    case TKomisiOrder::KodeCust:
        // Sorted by the customer's name, as the inner statement delivers no customer code.
        sql << QStringLiteral("ORDER BY Penerima, TglTBPiut, BuktiTBPiut, IdTBPiutDI, IdTJualD");
        break;
    }
    return sql.join(u'\n');
}

QString BuildKasKeluarSalesSql(const TDBTTransfer& Payments, const TKomisiSalesFilter& F)
{
    QString detail;
    // The payment table writes its detail statement into the string passed in, which then becomes
    // the derived table below.
    Payments.BuildDetailSql(detail);
    // A void payment paid nobody: it is left out like a deleted one.
    QStringList sql{QStringLiteral("SELECT * FROM (") + detail + QStringLiteral(") TableAll ")};
    // The detail statement must deliver TglTTransfer, IdMSales and Void besides the salesman and
    // manager columns. An IdMSales of 0 marks a line booked to no salesman, which is left out even
    // when all filters are blank.
    sql << WhereLines(salesLikes(F), {SqlDayRange(QStringLiteral("TglTTransfer"), F.From, F.To),
                                      QStringLiteral("IdMSales <> 0"), QStringLiteral("Void = 0")});
    return sql.join(u'\n');
}

}  // namespace qoARL
