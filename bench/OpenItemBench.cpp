// The open items the due and ageing reports list, on the generated receivables and payables:
// the program's union narrowed inside each kind, the same union narrowed afterwards (its
// former shape), and a statement written by hand for the same rows and columns.
#include <QDate>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/ReceivableData.h"
#include "foundation/qoGlobal.h"
#include "payables/qoAPTRef.h"

namespace {

// One kind of item written by hand: its table under alias i and what differs.
struct HandKind {
    // The letter is written out as JenisTRef and matched with the JenisTRef of the settlement
    // lines. handOpenItems also tests its first character to choose the amount column and the
    // IdMSales column, so a new kind has to be checked against those tests.
    const char* Jenis;
    const char* Label;
    const char* Table;
    // Id, Bukti and Tgl are bare column names: handOpenItems puts the alias in front where it is
    // needed and leaves it off inside the settlements' subselect.
    const char* Id;
    const char* Bukti;
    const char* Tgl;
    // Live and Due carry the alias i in their own text, so they are pasted in unchanged.
    const char* Live;
    const char* Due;      // the due date
    const char* Sign;     // "-" where the item lowers the balance (returns)
    const char* Remark;   // Keterangan
    const char* Joins;    // what Remark needs
    // False makes handOpenItems read Jml or TotalKoreksi and ignore Sign, so a kind that must be
    // negated needs this set.
    bool Terms;           // Netto/PPNV columns (invoices and returns)
};

// Mod, Party ("AR", "Cust"), the settlement's tables and the customer side's further columns.
struct HandSide {
    // These are pieces of table names: AR, Cust and BPiut give qoARMCust for the party, qoARTBPiut
    // for the settlements and qoARTBPiutDI for their lines.
    QString Mod, Party, Pay;
    bool Extended;
    QList<HandKind> Kinds;
};

// Every item of the side with a balance, kept by Where (on the item's date @Tgl and due date
// @JT); the settlements of only the items the dates keep (Dated, on @Tgl unaliased).
QString handOpenItems(const HandSide& s, const QString& Where, const QString& Dated)
{
    QStringList parts;
    for (const HandKind& k : s.Kinds) {
        const QString i = QStringLiteral("i.");
        const QString tgl = i + QLatin1String(k.Tgl);
        // A return with Netto 100 gets the nominal -100. If its settlement lines add up to -40,
        // the balance below is -100 - (-40) = -60, still negative and still open.
        const QString nominal = k.Terms ? QStringLiteral("%1i.Netto").arg(QLatin1String(k.Sign))
                                        : QStringLiteral("i.") + QLatin1String(k.Jenis[0] == 'S' ? "Jml" : "TotalKoreksi");
        // Settlement lines of a return carry negatives: what is left is the amount less the lines.
        const QString saldo = QStringLiteral("(%1 - Coalesce(pd.Jml, 0))").arg(nominal);
        // The values go in through one arg call, which fills the markers in a single pass, so a
        // percent sign inside a value is not taken for a marker. UNION ALL matches columns by
        // position, so the order must stay the same for all kinds.
        QString cols = QStringLiteral("SELECT '%1' as JenisTRef, '%2' as LabelTRef, i.%3 as IdTRef, i.%4 as BuktiTRef, "
                                      "%5 as TglTRef, %6 as TglJT, %7 as Keterangan, i.IdMCurrency, i.Kurs, %8 as Nominal, ")
                           .arg(QLatin1String(k.Jenis), QLatin1String(k.Label), QLatin1String(k.Id), QLatin1String(k.Bukti), tgl,
                                QLatin1String(k.Due), QLatin1String(k.Remark), nominal);
        // The WHERE at the end keeps only balances other than 0, so this comes out as 1 in every
        // returned row. The column is still needed for the comparison with the program's rows.
        const QString open = QStringLiteral("IF(%1 = 0, 0, 1)").arg(saldo);
        if (s.Extended) {
            const QString noDate = QStringLiteral("STR_TO_DATE('2000-1-1', '%Y-%m-%d')");
            // The balance without tax is scaled by the item's own ratio: Netto 111 with PPNV 11
            // and a balance of 55.5 gives 55.5 * 100 / 111 = 50. Kinds without those columns
            // repeat the plain amounts. A correction has 0 as its salesman, and opening items and
            // corrections have 0 as their sales manager.
            cols += QStringLiteral("%1 as NominalExcPPN, %2 as Saldo, %3 as SaldoExcPPN, IF(%2 = 0, Coalesce(pd.Tgl, %4), %4) as "
                                   "TglLunas, %5 as IsAvailable, %6 as IdMSales, %7 as IdMSalesManager, ")
                        .arg(k.Terms ? QStringLiteral("%1(i.Netto - i.PPNV)").arg(k.Sign) : nominal, saldo,
                             k.Terms ? saldo + QStringLiteral(" * ((i.Netto - i.PPNV) / i.Netto)") : saldo, noDate, open,
                             k.Jenis[0] == 'K' ? QStringLiteral("0") : QStringLiteral("i.IdMSales"),
                             k.Terms ? QStringLiteral("i.IdMSalesManager") : QStringLiteral("0"));
        } else {
            cols += QStringLiteral("%1 as Saldo, %2 as IsAvailable, ").arg(saldo, open);
        }
        // The party is joined with LEFT JOIN, so an item whose party row is not found stays in the
        // list, with empty code and name instead of NULL.
        cols += QStringLiteral("i.IdM%1, Coalesce(p.KdM%1, '') as KdM%1, Coalesce(p.NmM%1, '') as NmM%1 \n").arg(s.Party);
        const QString pay = QStringLiteral("qo%1T%2").arg(s.Mod, s.Pay);
        // The subselect reads the table without an alias, so the date goes in as the bare column.
        // The copy is needed because replace changes the string in place and Dated is used again
        // for the next kind.
        const QString dated = QString(Dated).replace(QStringLiteral("@Tgl"), QLatin1String(k.Tgl));
        // Settlements are summed per item before the join, so an item paid in three parts still
        // gives one row. Dated may not keep fewer items than Where: an item that passes Where but
        // is missing from the subselect would find no settlements and show its full amount as
        // balance. An empty Dated sums the settlements of all items of the kind.
        parts << cols +
                     QStringLiteral("FROM %1 i LEFT JOIN qo%2M%3 p ON (p.IdM%3 = i.IdM%3) %4\n")
                         .arg(QLatin1String(k.Table), s.Mod, s.Party, QLatin1String(k.Joins)) +
                     QStringLiteral("LEFT JOIN (SELECT d.IdTRef, sum(d.Jml) as Jml, max(m.TglT%1) as Tgl FROM %2DI d JOIN %2 m ON "
                                    "(m.IdT%1 = d.IdT%1) WHERE m.Hapus = 0 AND m.Void = 0 AND d.JenisTRef = '%3'%4 GROUP BY "
                                    "d.IdTRef) pd ON (pd.IdTRef = i.%5) \n")
                         .arg(s.Pay, pay, QLatin1String(k.Jenis),
                              dated.isEmpty() ? QString()
                                              : QStringLiteral(" AND d.IdTRef IN (SELECT %1 FROM %2 WHERE %3)")
                                                    .arg(QLatin1String(k.Id), QLatin1String(k.Table), dated),
                              QLatin1String(k.Id)) +
                     QStringLiteral("WHERE %1 AND ").arg(QLatin1String(k.Live)) +
                     QString(Where).replace(QStringLiteral("@Tgl"), tgl).replace(QStringLiteral("@JT"), QLatin1String(k.Due)) +
                     QStringLiteral(" AND ") + saldo + QStringLiteral(" <> 0 \n");
    }
    // Every part ends in a line break, so the separator starts a line. UNION ALL is enough because
    // the kinds differ in JenisTRef and no row can appear twice.
    return parts.join(QStringLiteral("UNION ALL "));
}

// The marker stands twice and one arg call fills both. An invoice of 10 June 2023 with CaraBayar 1
// and CaraBayarTempo 30 falls due on 10 July 2023; with a CaraBayar other than 1 or 2 it is due on
// its own date.
const char* const kTermsDue =
    "(CASE WHEN i.CaraBayar IN (1, 2) THEN DATE_ADD(i.%1, INTERVAL i.CaraBayarTempo DAY) ELSE i.%1 END)";

HandSide customers()
{
    static const QString due = QString::fromLatin1(kTermsDue);
    // The returned kinds hold bare pointers into these arrays. Being static, the arrays outlive
    // the call; as locals they would leave Due dangling.
    static const QByteArray jual = due.arg("TglTJual").toLatin1(), rjual = due.arg("TglTRJual").toLatin1();
    // Opening items are dated by TglNota and leave out the rows marked IsDP. The correction's
    // remark comes from a subselect grouped by IdTKorPiut, so a correction of several notes stays
    // one row with their numbers joined by commas.
    return {QStringLiteral("AR"), QStringLiteral("Cust"), QStringLiteral("BPiut"), true,
            {{"S", "Saldo Awal", "qoARTSACust", "IdTSACust", "BuktiTSACust", "TglNota", "i.Hapus = 0 AND i.IsDP = 0", "i.TglJT", "",
              "''", "", false},
             {"T", "Penjualan", "qoARTJual", "IdTJual", "BuktiTJual", "TglTJual", "i.Hapus = 0 AND i.Void = 0", jual.constData(), "",
              "''", "", true},
             {"R", "Retur", "qoARTRJual", "IdTRJual", "BuktiTRJual", "TglTRJual", "i.Hapus = 0 AND i.Void = 0", rjual.constData(),
              "-", "Coalesce(CONCAT('Retur dari ', j.BuktiTJual), '')", "LEFT JOIN qoARTJual j ON (j.IdTJual = i.IdTJual)", true},
             {"K", "CN/DN", "qoARTKorPiut", "IdTKorPiut", "BuktiTKorPiut", "TglTKorPiut", "i.Hapus = 0 AND i.Void = 0",
              "i.TglTKorPiut", "", "Coalesce(CONCAT('CN/DN Nota ', k.BuktiTRef), '')",
              "LEFT JOIN (SELECT d.IdTKorPiut, cast(GROUP_CONCAT(DISTINCT (CASE d.JenisTRef WHEN 'T' THEN j.BuktiTJual WHEN 'R' "
              "THEN r.BuktiTRJual WHEN 'S' THEN a.BuktiTSACust ELSE '' END) SEPARATOR ', ') as char(255)) as BuktiTRef FROM "
              "qoARTKorPiutD d LEFT JOIN qoARTJual j ON (d.JenisTRef = 'T' AND j.IdTJual = d.IdTRef) LEFT JOIN qoARTRJual r ON "
              "(d.JenisTRef = 'R' AND r.IdTRJual = d.IdTRef) LEFT JOIN qoARTSACust a ON (d.JenisTRef = 'S' AND a.IdTSACust = "
              "d.IdTRef) GROUP BY d.IdTKorPiut) k ON (k.IdTKorPiut = i.IdTKorPiut)",
              false}}};
}

HandSide suppliers()
{
    // The due texts are static for the same reason as in customers(): the kinds point into them.
    static const QString due = QString::fromLatin1(kTermsDue);
    static const QByteArray beli = due.arg("TglTBeli").toLatin1(), rbeli = due.arg("TglTRBeli").toLatin1();
    // Extended is false here, so handOpenItems writes the short column list without the tax, sales
    // and TglLunas columns. Setting it would make the statement read i.IdMSales and
    // i.IdMSalesManager from the supplier tables.
    return {QStringLiteral("AP"), QStringLiteral("Sup"), QStringLiteral("BHut"), false,
            {{"S", "Saldo Awal", "qoAPTSASup", "IdTSASup", "BuktiTSASup", "TglNota", "i.Hapus = 0 AND i.IsDP = 0", "i.TglJT", "",
              "''", "", false},
             {"T", "Pembelian", "qoAPTBeli", "IdTBeli", "BuktiTBeli", "TglTBeli", "i.Hapus = 0 AND i.Void = 0", beli.constData(), "",
              "''", "", true},
             {"R", "Retur", "qoAPTRBeli", "IdTRBeli", "BuktiTRBeli", "TglTRBeli", "i.Hapus = 0 AND i.Void = 0", rbeli.constData(),
              "-", "Coalesce(Concat('Retur dari ', b.BuktiTBeli), '')", "LEFT JOIN qoAPTBeli b ON (b.IdTBeli = i.IdTBeli)", true},
             {"K", "CN/DN", "qoAPTKorHut", "IdTKorHut", "BuktiTKorHut", "TglTKorHut", "i.Hapus = 0 AND i.Void = 0", "i.TglTKorHut",
              "", "Coalesce(Concat('CN/DN Nota ', k.BuktiTRef), '')",
              "LEFT JOIN (SELECT d.IdTKorHut, Cast(GROUP_CONCAT(DISTINCT IF(d.JenisTRef = 'T', b.BuktiTBeli, IF(d.JenisTRef = 'R', "
              "r.BuktiTRBeli, IF(d.JenisTRef = 'S', a.BuktiTSASup, ''))) SEPARATOR ', ') as char(255)) as BuktiTRef FROM "
              "qoAPTKorHutD d LEFT JOIN qoAPTBeli b ON (b.IdTBeli = d.IdTRef AND d.JenisTRef = 'T') LEFT JOIN qoAPTRBeli r ON "
              "(r.IdTRBeli = d.IdTRef AND d.JenisTRef = 'R') LEFT JOIN qoAPTSASup a ON (a.IdTSASup = d.IdTRef AND d.JenisTRef = "
              "'S') GROUP BY d.IdTKorHut) k ON (k.IdTKorHut = i.IdTKorHut)",
              false}}};
}

// The three ways side by side, checked to give the same rows first.
void compareOpenItems(benchmark::State& state, const qoAR::TRefSide& Side, const qoAR::TRefFilter& Filter,
                      const QString& After, const QString& Hand)
{
    auto& data = bench::receivableData();
    // The data set reports a failed set-up through its error text, so this has to be tested before
    // the connection is used.
    if (!data.error.isEmpty())
        return state.SkipWithError(data.error.toStdString().c_str());
    TqoDBMySQL* connection = data.global->Connection;
    qoAR::TDBTRef ref(nullptr, data.global.get(), true, Side);
    // Here the filter goes into the builder, while the former statement below builds the whole
    // union and filters it from outside.
    const QString engine = QStringLiteral("SELECT * FROM (") + ref.BuildRefSqlOf(Filter) + QStringLiteral(") TableAll");
    const QString former = QStringLiteral("SELECT * FROM (") + ref.BuildRefSql(QString(), -1, QString(), -1) +
                           QStringLiteral(") TableAll WHERE TableAll.Saldo <> 0") + After;
    // A union promises no row order, so the compared statements are sorted by kind and id, which
    // together name one item. The timed statements further down run without this sort.
    const QString order = QStringLiteral(") x ORDER BY JenisTRef, IdTRef");
    // If the results are not the same, nothing is timed, since times of statements with different
    // rows would say nothing.
    if (!bench::sameResult(state, connection,
                           {"SELECT * FROM (" + engine + order, "SELECT * FROM (" + Hand + order, "SELECT * FROM (" + former + order}))
        return;
    // The lambdas capture by reference, which holds because the statements are locals that live
    // until compare returns. The names in the pairs must be spelled like the labels of the
    // readers.
    bench::compare(state,
                   {{"engine", [&] { return bench::readBare(connection, engine); }},
                    {"hand", [&] { return bench::readBare(connection, Hand); }},
                    {"former", [&] { return bench::readBare(connection, former); }}},
                   "engine", {{"engine", "hand"}, {"former", "engine"}});
}

// The suppliers' items due by the end of 2023.
void BM_APJatuhTempo(benchmark::State& state)
{
    // The date limit is given three times, for the engine, the former shape and the hand-written
    // statement, and has to be changed in all three. An item due on 31 December 2023 is in, one
    // due on 1 January 2024 is out.
    compareOpenItems(state, qoAP::TDBTRef::Supplier(),
                     {.From = {}, .To = {}, .DueBefore = QDate(2024, 1, 1), .Open = true},
                     QStringLiteral(" AND TableAll.TglJT < '2024-01-01'"),
                     handOpenItems(suppliers(), QStringLiteral("@JT < '2024-01-01'"), QString()));
}

// The items due by the end of 2023 of ten suppliers picked by code.
void BM_APJatuhTempoSomeSuppliers(benchmark::State& state)
{
    // The text starts with a bare IdMSup so that a prefix can be put in front: TableAll. for the
    // former shape, i. for the hand-written WHERE, and nothing for the settlements' subselect.
    const QString some = QStringLiteral("IdMSup IN (SELECT IdMSup FROM qoAPMSup WHERE Hapus = 0 AND KdMSup like 'S0101%')");
    compareOpenItems(state, qoAP::TDBTRef::Supplier(),
                     {.From = {}, .To = {}, .DueBefore = QDate(2024, 1, 1), .Open = true,
                      .Party = QStringLiteral("Hapus = 0 AND KdMSup like 'S0101%'")},
                     QStringLiteral(" AND TableAll.TglJT < '2024-01-01' AND TableAll.") + some,
                     handOpenItems(suppliers(), QStringLiteral("@JT < '2024-01-01' AND i.") + some, some));
}

// The customers' items due by the end of June 2023.
void BM_ARJatuhTempo(benchmark::State& state)
{
    compareOpenItems(state, qoAR::TRefSide::Customer(),
                     {.From = {}, .To = {}, .DueBefore = QDate(2023, 7, 1), .Open = true},
                     QStringLiteral(" AND TableAll.TglJT < '2023-07-01'"),
                     handOpenItems(customers(), QStringLiteral("@JT < '2023-07-01'"), QString()));
}

// The ageing of the customers' items of 2023.
void BM_ARUmurPiut(benchmark::State& state)
{
    // One text serves as Where and as Dated, so the settlements are summed for exactly the items
    // that are listed. handOpenItems turns @Tgl into i.TglTJual in the first and TglTJual in the
    // second.
    const QString range = QStringLiteral("@Tgl >= '2023-01-01' AND @Tgl < '2024-01-01'");
    // The filter names the last day, 31 December, while the texts use an open end on 1 January,
    // which also keeps a document carrying a time of day on the last day.
    compareOpenItems(state, qoAR::TRefSide::Customer(),
                     {.From = QDate(2023, 1, 1), .To = QDate(2023, 12, 31), .DueBefore = {}, .Open = true},
                     QStringLiteral(" AND TableAll.TglTRef >= '2023-01-01' AND TableAll.TglTRef < '2024-01-01'"),
                     handOpenItems(customers(), range, range));
}

}  // namespace

// With manual time the library reports the time handed to the state, not its own clock. The
// functions above have no timing loop and leave that to bench::compare.
BENCHMARK(BM_APJatuhTempo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_APJatuhTempoSomeSuppliers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ARJatuhTempo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ARUmurPiut)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
