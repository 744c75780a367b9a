// The FIFO cost run on the real server over a small book (opening stock, purchases, a
// purchase return naming its purchase, adjustments in, out and value-only, sales returns with
// and without invoice, invoices running short), its figures worked by hand: costs, pieces and
// layers from a January start and a February start, reruns, a void document before the start,
// the item filter, the walk in memory against the statement walk, one run at a time, and a
// failing statement leaving everything as it was.
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "inventory/qoRunFIFO.h"
#include "tests/inventory_fifo/Book.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
using namespace ombrit::test::book;

namespace {

// What a run leaves: every layer, piece and line cost, as text.
struct State {
    QStringList Layers, Pieces, Costs;
    bool operator==(const State&) const = default;
};

void PrintTo(const State& s, std::ostream* os)
{
    *os << "layers:\n  " << s.Layers.join("\n  ").toStdString() << "\npieces:\n  "
        << s.Pieces.join("\n  ").toStdString() << "\ncosts:\n  " << s.Costs.join("\n  ").toStdString();
}

State state()
{
    State s;
    s.Layers = rowTexts("SELECT IdMBrg, JenisTrans, IdTrans, IdTransD, DATE_FORMAT(TglTrans, '%m-%d'), Qty, HPP "
                        "FROM qoINLFIFO ORDER BY IdMBrg, TglTrans, IdLFIFO");
    for (const char* t : {"qoARTJualDF", "qoAPTRBeliDF", "qoINTPenyesuaianDF"})
        s.Pieces << rowTexts(QStringLiteral("SELECT '%1', Id%2, Id%2D, IdMBrg, JenisTrans, IdTrans, IdTransD, "
                                            "DATE_FORMAT(TglTrans, '%m-%d'), Qty, HPP FROM %1 ORDER BY Id%2DF")
                                 .arg(QLatin1String(t), QLatin1String(t).mid(4).chopped(2)));
    for (const char* t : {"qoARTJualD", "qoAPTRBeliD", "qoARTRJualD", "qoAPTBeliD"})
        s.Costs << rowTexts(QStringLiteral("SELECT '%1', Id%2, HPP, HPPTotal FROM %1 ORDER BY Id%2")
                                .arg(QLatin1String(t), QLatin1String(t).mid(4)));
    s.Costs << rowTexts("SELECT 'qoINTPenyesuaianD', IdTPenyesuaianD, HrgStn, SubTotal, HPP, HPPTotal "
                        "FROM qoINTPenyesuaianD ORDER BY IdTPenyesuaianD");
    return s;
}

QString cost(const char* Table, const char* Key, int Id)
{
    return scalarText(QStringLiteral("SELECT CONCAT(HPP, ' ', HPPTotal) FROM %1 WHERE %2 = %3")
                          .arg(QLatin1String(Table), QLatin1String(Key))
                          .arg(Id));
}

// A line's expected "HPP HPPTotal" and why.
struct Line {
    const char* Table;
    const char* Key;
    int Id;
    const char* Cost;
    const char* Reason;
};

void expectCosts(const std::vector<Line>& Lines)
{
    for (const Line& l : Lines)
        EXPECT_EQ(cost(l.Table, l.Key, l.Id), l.Cost) << l.Reason;
}

class FifoRunTest : public ::testing::Test {
public:
    void SetUp() override
    {
        clear();
        a = item("A");
        b = item("B");
        s = opening(a, at(1, 1), 10, "100");
        p1 = doc(Beli, at(1, 10), a, 5, "HPP = 120");
        j0 = doc(Jual, at(1, 20), a, 8);
        j9 = doc(Jual, at(1, 25), a, 3);
        p2 = doc(Beli, at(2, 5), a, 10, "HPP = 150");
        pr = doc(RBeli, at(2, 25), a, 1, {}, QStringLiteral("IdTBeli = %1").arg(p2.Id));
        ai = doc(Adj, at(2, 15), a, 3, "HrgStn = 130, HPP = 130, HPPTotal = 390, SubTotal = 390");
        r0 = doc(RJual, at(2, 8), a, 1);
        j1 = doc(Jual, at(2, 3), a, 9);  // before the purchase it takes from
        j2 = doc(Jual, at(2, 20), a, 12);
        r1 = doc(RJual, at(2, 22), a, 2, {}, QStringLiteral("IdTJual = %1").arg(j1.Id));
        ao = doc(Adj, at(2, 26), a, -2);
        az = doc(Adj, at(2, 27), a, 0, "HPP = 7, HPPTotal = 7, Nilai = 50");
        // Item B: its own purchase and invoice.
        pb = doc(Beli, at(2, 2), b, 5, "HPP = 10");
        jb = doc(Jual, at(2, 4), b, 3);
    }

    bool run(const QDate& Start, const QString& Items = QString(), bool Statements = false)
    {
        TRunFIFO r(nullptr, &f.global(), &bar, &label);
        r.StatementWalk = Statements;
        return r.Run(Items, false, false, Start);
    }

    GlobalFixture f;
    QProgressBar bar;
    QLabel label{QStringLiteral("Siap")};
    int a = 0, b = 0, s = 0;
    Saved p1, j0, j9, p2, pr, ai, r0, j1, j2, r1, ao, az, pb, jb;
};

// From January every line is costed: purchases of every date are layered before any invoice,
// the purchase return takes its own purchase first, a return without invoice is costed at the
// last purchase and layered before the invoices, one with an invoice at the invoice's new cost,
// and the stock-out adjustment covers the earlier shortage.
TEST_F(FifoRunTest, JanuaryStartCostsEveryLine)
{
    ASSERT_TRUE(run(QDate(2024, 1, 1))) << qPrintable(f.dialogs.errors().join('\n'));
    const std::vector<Line> lines = {
        {"qoARTJualD", "IdTJualD", j0.IdD, "100.0000 800.0000", "8 of the opening stock"},
        {"qoARTJualD", "IdTJualD", j9.IdD, "106.6700 320.0000", "2 at 100 and 1 at 120"},
        {"qoARTJualD", "IdTJualD", j1.IdD, "136.6700 1230.0000", "4 at 120, 5 of February's purchase at 150"},
        {"qoARTJualD", "IdTJualD", j2.IdD, "138.3300 1660.0000", "4 at 150, 1 at 150, 3 at 130, short 4 at 130"},
        {"qoAPTRBeliD", "IdTRBeliD", pr.IdD, "150.0000 150.0000", "its own purchase first"},
        {"qoARTRJualD", "IdTRJualD", r0.IdD, "150.0000 150.0000", "no invoice: the last purchase's cost"},
        {"qoARTRJualD", "IdTRJualD", r1.IdD, "136.6700 273.3400", "the invoice's cost of this run"},
        {"qoARTJualD", "IdTJualD", jb.IdD, "10.0000 30.0000", "item B from its own purchase"},
    };
    expectCosts(lines);
    // -4 at 130, then 2 and a shortage of 4 at 136.67: 300.02 for 2.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(HrgStn, ' ', SubTotal, ' ', HPP, ' ', HPPTotal) "
                                        "FROM qoINTPenyesuaianD WHERE IdTPenyesuaianD = %1")
                             .arg(ao.IdD)),
              "150.0100 -300.0200 150.0100 -300.0200");
    // A value-only line is not walked and keeps its figures.
    EXPECT_EQ(cost("qoINTPenyesuaianD", "IdTPenyesuaianD", az.IdD), "7.0000 7.0000");
    EXPECT_EQ(rowTexts("SELECT IdMBrg, JenisTrans, IdTrans, Qty, HPP FROM qoINLFIFO ORDER BY IdMBrg"),
              (QStringList{QStringLiteral("%1|RRJ|%2|-4|136.6700").arg(a).arg(r1.Id),
                           QStringLiteral("%1|PBL|%2|2|10.0000").arg(b).arg(pb.Id)}));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT JenisTrans, IdTrans, Qty, HPP FROM qoARTJualDF WHERE IdTJualD = %1 "
                                      "ORDER BY IdTJualDF")
                           .arg(j2.IdD)),
              (QStringList{QStringLiteral("PBL|%1|4|150.0000").arg(p2.Id), QStringLiteral("RRJ|%1|1|150.0000").arg(r0.Id),
                           QStringLiteral("IPY|%1|3|130.0000").arg(ai.Id), QStringLiteral("IPY|%1|4|130.0000").arg(ai.Id)}));
    // The label is the caller's again and the bar at rest.
    EXPECT_EQ(label.text(), "Siap");
    EXPECT_EQ(bar.value(), 0);
}

// A rerun from a later date: January's costs stay, February's are the same as the January
// run gave; the same run twice gives the same state. Once an invoice before the start is void,
// its pieces no longer shrink the layers the February run starts from.
TEST_F(FifoRunTest, LaterStartRerunAndVoidBeforeTheStart)
{
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    const State january = state();
    ASSERT_TRUE(run(QDate(2024, 2, 1)));
    EXPECT_EQ(state(), january);
    ASSERT_TRUE(run(QDate(2024, 2, 1)));
    EXPECT_EQ(state(), january);

    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoARTJual SET Void = 1 WHERE IdTJual = %1").arg(j9.Id)));
    ASSERT_TRUE(run(QDate(2024, 2, 1)));
    const std::vector<Line> lines = {
        {"qoARTJualD", "IdTJualD", j0.IdD, "100.0000 800.0000", "before the start: left alone"},
        {"qoARTJualD", "IdTJualD", j9.IdD, "106.6700 320.0000", "void, before the start: left alone"},
        {"qoARTJualD", "IdTJualD", j1.IdD, "122.2200 1100.0000", "2 at 100, 5 at 120, 2 at 150"},
        {"qoARTJualD", "IdTJualD", j2.IdD, "143.3300 1720.0000", "7 at 150, 1 at 150, 3 at 130, short 1"},
        {"qoARTRJualD", "IdTRJualD", r1.IdD, "122.2200 244.4400", "the invoice's new cost"},
    };
    expectCosts(lines);
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(SubTotal, ' ', HPP) FROM qoINTPenyesuaianD "
                                        "WHERE IdTPenyesuaianD = %1")
                             .arg(ao.IdD)),
              "-236.6600 118.3300");
    // The same as a run from January with the invoice void, for every line it recosts.
    const State february = state();
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    EXPECT_EQ(cost("qoARTJualD", "IdTJualD", j9.IdD), "0.0000 0.0000");  // cleared, not walked
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoARTJualD SET HPP = 106.67, HPPTotal = 320 WHERE IdTJualD = %1").arg(j9.IdD)));
    State whole = state();
    EXPECT_EQ(whole.Layers, february.Layers);
    EXPECT_EQ(whole.Costs, february.Costs);
    // The void invoice's old pieces stay only where the February run did not reach.
    const QString voided = QStringLiteral("qoARTJualDF|%1|").arg(j9.Id);
    QStringList kept = february.Pieces;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const QString& p) { return p.startsWith(voided); }),
               kept.end());
    EXPECT_EQ(kept.size(), february.Pieces.size() - 2);
    EXPECT_EQ(whole.Pieces, kept);
}

// The walk in memory, written in bulk, leaves exactly what the statement-by-statement walk
// leaves, from either start, for every item or one.
TEST_F(FifoRunTest, MemoryWalkEqualsStatementWalk)
{
    struct Case {
        QDate Start;
        bool OnlyA;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {QDate(2024, 1, 1), false, "everything from the first document"},
        {QDate(2024, 2, 1), false, "from layers rebuilt at the start"},
        {QDate(2024, 2, 10), true, "one item, mid-month, after its shortage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        const QString items = c.OnlyA ? QString::number(a) : QString();
        ASSERT_TRUE(run(c.Start, items, true)) << qPrintable(f.dialogs.errors().join('\n'));
        const State statements = state();
        ASSERT_TRUE(run(c.Start, items, false)) << qPrintable(f.dialogs.errors().join('\n'));
        EXPECT_EQ(state(), statements);
    }
}

// Costs left on lines of the range that no walk costs (a void invoice, a line of no quantity)
// are cleared by either walk alike, and a return without invoice is not costed at the old
// cost of a stock-out adjustment of the range: that adjustment is costed again after it.
TEST_F(FifoRunTest, OldCostsOfTheRangeAreClearedByEitherWalk)
{
    const int c = item("C");
    doc(Adj, at(2, 2), c, 4, "HrgStn = 40, HPP = 40, HPPTotal = 160, SubTotal = 160");
    const Saved out = doc(Adj, at(2, 6), c, -1);
    const Saved back = doc(RJual, at(2, 9), c, 1);
    const Saved voided = doc(Jual, at(2, 10), a, 1, {}, QStringLiteral("Void = 1"));
    const Saved none = doc(Jual, at(2, 11), a, 0);
    State walked;
    for (const bool statements : {true, false}) {
        SCOPED_TRACE(statements ? "statement walk" : "walk in memory");
        ASSERT_TRUE(exec(QStringLiteral("UPDATE qoINTPenyesuaianD SET HrgStn = 999, SubTotal = -999, HPP = 999, "
                                        "HPPTotal = -999 WHERE IdTPenyesuaianD = %1")
                             .arg(out.IdD)));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE qoARTJualD SET HPP = 55, HPPTotal = 55 WHERE IdTJualD IN (%1, %2)")
                             .arg(voided.IdD)
                             .arg(none.IdD)));
        ASSERT_TRUE(run(QDate(2024, 2, 1), QString(), statements)) << qPrintable(f.dialogs.errors().join('\n'));
        expectCosts({{"qoARTRJualD", "IdTRJualD", back.IdD, "40.0000 40.0000", "the cost of the adjustment in"},
                     {"qoINTPenyesuaianD", "IdTPenyesuaianD", out.IdD, "40.0000 -40.0000", "its layer"},
                     {"qoARTJualD", "IdTJualD", voided.IdD, "0.0000 0.0000", "a void invoice"},
                     {"qoARTJualD", "IdTJualD", none.IdD, "0.0000 0.0000", "a line of no quantity"}});
        if (statements)
            walked = state();
        else
            EXPECT_EQ(state(), walked);
    }
}

// The item filter recosts its items only and takes ids alone, each a number.
TEST_F(FifoRunTest, ItemFilter)
{
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoARTJualD SET HPP = 1, HPPTotal = 3 WHERE IdTJualD = %1").arg(jb.IdD)));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoARTJualD SET HPP = 1, HPPTotal = 9 WHERE IdTJualD = %1").arg(j1.IdD)));
    ASSERT_TRUE(run(QDate(2024, 2, 1), QStringLiteral(" %1 ,").arg(a)));
    EXPECT_EQ(cost("qoARTJualD", "IdTJualD", j1.IdD), "136.6700 1230.0000");
    EXPECT_EQ(cost("qoARTJualD", "IdTJualD", jb.IdD), "1.0000 3.0000");

    const State before = state();
    for (const QString& bad : {QStringLiteral("1) OR (1 = 1"), QStringLiteral("1,x"), QStringLiteral("-3")}) {
        SCOPED_TRACE(bad.toStdString());
        const int errors = f.dialogs.errors().size();
        EXPECT_FALSE(run(QDate(2024, 2, 1), bad));
        EXPECT_EQ(f.dialogs.errors().size(), errors + 1);
        EXPECT_EQ(state(), before);
    }
}

// A statement that fails ends the run with its error and leaves every layer, piece and cost
// as it was; so does a run another workstation holds, with a clear message.
TEST_F(FifoRunTest, FailureAndOneRunAtATime)
{
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    const State before = state();
    ASSERT_TRUE(exec("UPDATE qoARTJualD SET HPP = 5 WHERE 1 = 1"));
    const State edited = state();

    ASSERT_TRUE(exec("RENAME TABLE qoINTPenyesuaianDF TO qoINTPenyesuaianDF_away"));
    const bool ok = run(QDate(2024, 1, 1));
    ASSERT_TRUE(exec("RENAME TABLE qoINTPenyesuaianDF_away TO qoINTPenyesuaianDF"));
    EXPECT_FALSE(ok);
    ASSERT_FALSE(f.dialogs.errors().isEmpty());
    EXPECT_EQ(state(), edited);
    EXPECT_EQ(label.text(), "Siap");

    // Another workstation's run holds the lease on the lock row; run out, the lease is
    // taken over.
    ASSERT_TRUE(exec("INSERT INTO qoSYLock (NamaLock, Pemegang, Sejak, BerlakuSampai) VALUES "
                     "('repair hpp fifo', 'GUDANG-2 77.1', '2024-03-05 08:15:42', Now() + INTERVAL 1 HOUR) ON "
                     "DUPLICATE KEY UPDATE Pemegang = 'GUDANG-2 77.1', Sejak = '2024-03-05 08:15:42', "
                     "BerlakuSampai = Now() + INTERVAL 1 HOUR"));
    const int warnings = f.dialogs.texts(TqoDialogService::Warning).size();
    EXPECT_FALSE(run(QDate(2024, 1, 1)));
    ASSERT_EQ(f.dialogs.texts(TqoDialogService::Warning).size(), warnings + 1);
    EXPECT_TRUE(f.dialogs.texts(TqoDialogService::Warning).last().contains(
        "sedang dijalankan oleh pemakai lain (komputer GUDANG-2 sejak 05/03/2024 08:15)"));
    EXPECT_EQ(state(), edited);
    ASSERT_TRUE(exec("UPDATE qoSYLock SET BerlakuSampai = Now() - INTERVAL 1 SECOND "
                     "WHERE NamaLock = 'repair hpp fifo'"));

    ASSERT_TRUE(run(QDate(2024, 1, 1))) << qPrintable(f.dialogs.errors().join('\n'));
    EXPECT_EQ(state(), before);
    // Cleared at the end.
    EXPECT_EQ(rowTexts("SELECT Pemegang, Coalesce(BerlakuSampai, '-') FROM qoSYLock "
                       "WHERE NamaLock = 'repair hpp fifo'"),
              QStringList{"|-"});
}

// What a paint of the label finds in the lock row while the run goes on; Steal makes the
// lease another workstation's at the first paint, as a take-over after it ran out would.
struct LeaseWatch : QObject {
    bool steal = false;
    QStringList seen;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The first step's text: the label is cleared before the run begins.
        if (e->type() == QEvent::Paint && seen.isEmpty() && !static_cast<QLabel*>(o)->text().isEmpty() &&
            static_cast<QLabel*>(o)->text() != QLatin1String("Siap")) {
            seen = rowTexts("SELECT Pemegang <> '', BerlakuSampai > Now() FROM qoSYLock "
                            "WHERE NamaLock = 'repair hpp fifo'");
            if (steal)
                exec("UPDATE qoSYLock SET Pemegang = 'KASIR-3 12.1' WHERE NamaLock = 'repair hpp fifo'");
        }
        return false;
    }
};

// While a run goes on its lease names it and holds; a lease taken over meanwhile stops the run
// with the reason before its commit, both walks, and leaves everything as it was.
TEST_F(FifoRunTest, TheRunHoldsItsLeaseAndStopsWhenItIsTakenOver)
{
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    const State before = state();
    ASSERT_TRUE(exec("UPDATE qoARTJualD SET HPP = 5 WHERE 1 = 1"));
    const State edited = state();
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label, 60000));
    for (const bool statements : {false, true}) {
        SCOPED_TRACE(statements ? "statement walk" : "walk in memory");
        LeaseWatch watch;
        label.installEventFilter(&watch);
        ASSERT_TRUE(run(QDate(2024, 1, 1), QString(), statements));
        EXPECT_EQ(watch.seen, QStringList{"1|1"});
        label.removeEventFilter(&watch);
        ASSERT_TRUE(exec("UPDATE qoARTJualD SET HPP = 5 WHERE 1 = 1"));
    }
    EXPECT_EQ(state(), edited);

    LeaseWatch watch;
    watch.steal = true;
    label.installEventFilter(&watch);
    EXPECT_FALSE(run(QDate(2024, 1, 1)));
    label.removeEventFilter(&watch);
    ASSERT_FALSE(f.dialogs.errors().isEmpty());
    EXPECT_TRUE(f.dialogs.errors().last().contains("diambil alih oleh pemakai lain"));
    EXPECT_EQ(state(), edited);
    // The other workstation's lease stays.
    EXPECT_EQ(scalarText("SELECT Pemegang FROM qoSYLock WHERE NamaLock = 'repair hpp fifo'"), "KASIR-3 12.1");
    ASSERT_TRUE(exec("UPDATE qoSYLock SET BerlakuSampai = NULL WHERE NamaLock = 'repair hpp fifo'"));
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    EXPECT_EQ(state(), before);
}

}  // namespace

namespace {

// The optional steps first: purchase lines dated from the start get the unit cost net of the
// header discount in the default currency, adjustment lines their price as cost; the walk
// then layers those costs. Earlier and void purchases keep theirs.
TEST_F(FifoRunTest, PurchaseAndAdjustmentCostsFirst)
{
    const Saved foreign = doc(Beli, at(2, 6), b, 3, "SubTotal = 100, HPP = 1", "Kurs = 15000");
    const Saved discounted = doc(Beli, at(2, 7), b, 3, "SubTotal = 1000, HPP = 1", "Bruto = 1000, DiscP = 10, DiscV = 100");
    const Saved early = doc(Beli, at(1, 7), b, 3, "SubTotal = 1000, HPP = 1");
    const Saved voided = doc(Beli, at(2, 8), b, 3, "SubTotal = 1000, HPP = 1", "Void = 1");
    const Saved in = doc(Adj, at(2, 9), b, 4, "HrgStn = 12.5, HPP = 1, HPPTotal = 1");
    // 5 % over 123.45 and 67.89 is 9.57, of which the other line takes 3.40, not its own 3.39.
    const Saved shared = doc(Beli, at(2, 10), b, 3, "SubTotal = 67.89, HPP = 1",
                             "Bruto = 191.34, DiscP = 5, DiscV = 9.57, Kurs = 15000");
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, SubTotal, HPP) VALUES (%1, %2, 1, "
                                    "123.45, 1)")
                         .arg(shared.Id)
                         .arg(a)));
    const int otherLine = scalar("SELECT MAX(IdTBeliD) FROM qoAPTBeliD").toInt();
    TRunFIFO r(nullptr, &f.global(), &bar, &label);
    ASSERT_TRUE(r.Run(QString::number(b), true, true, QDate(2024, 2, 1))) << qPrintable(f.dialogs.errors().join('\n'));
    expectCosts({
        {"qoAPTBeliD", "IdTBeliD", foreign.IdD, "500000.0000 1500000.0000", "100 for 3 at 15000"},
        {"qoAPTBeliD", "IdTBeliD", discounted.IdD, "300.0000 900.0000", "1000 less 10% for 3"},
        {"qoAPTBeliD", "IdTBeliD", early.IdD, "1.0000 0.0000", "before the start"},
        {"qoAPTBeliD", "IdTBeliD", voided.IdD, "1.0000 0.0000", "void"},
        {"qoAPTBeliD", "IdTBeliD", shared.IdD, "322450.0000 967350.0000", "64.49 for 3 at 15000"},
        {"qoAPTBeliD", "IdTBeliD", otherLine, "1.0000 0.0000", "item A not in the list, though read"},
        {"qoINTPenyesuaianD", "IdTPenyesuaianD", in.IdD, "12.5000 50.0000", "its price as cost"},
        // Item B's invoice of 3 takes the oldest layer: the purchase of 7 January at its cost.
        {"qoARTJualD", "IdTJualD", jb.IdD, "1.0000 3.0000", "the layer open at the start comes first"},
    });
    // The walk layered the new costs: 2 February's purchase (no amount) at 0, the foreign one
    // at its cost in the default currency.
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT IdTrans, Qty, HPP FROM qoINLFIFO WHERE JenisTrans = 'PBL' AND "
                                      "IdTrans IN (%1, %2) ORDER BY IdTrans")
                           .arg(pb.Id)
                           .arg(foreign.Id)),
              (QStringList{QStringLiteral("%1|5|0.0000").arg(pb.Id), QStringLiteral("%1|3|500000.0000").arg(foreign.Id)}));
    // Item A was not in the list: its lines are as they were.
    EXPECT_EQ(cost("qoARTJualD", "IdTJualD", j1.IdD), "0.0000 0.0000");
    EXPECT_EQ(cost("qoAPTBeliD", "IdTBeliD", p2.IdD), "150.0000 0.0000");
}

}  // namespace

namespace {

// A connection lost under the run ends it with the reason, both walks, and leaves the layers,
// pieces and costs as they were.
TEST_F(FifoRunTest, LostConnectionEndsTheRun)
{
    ASSERT_TRUE(run(QDate(2024, 1, 1)));
    const State before = state();
    for (const bool statements : {false, true}) {
        SCOPED_TRACE(statements ? "statement walk" : "walk in memory");
        const int errors = f.dialogs.errors().size();
        killSession(f->Connection->Handle());
        EXPECT_FALSE(run(QDate(2024, 1, 1), QString(), statements));
        ASSERT_GT(f.dialogs.errors().size(), errors);
        EXPECT_TRUE(f.dialogs.errors().last().contains("Koneksi ke database terputus")) << qPrintable(f.dialogs.errors().last());
        EXPECT_EQ(state(), before);
    }
}

}  // namespace

namespace {

// What the label shows at each repaint.
struct PaintedTexts : QObject {
    QStringList texts;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QString t = static_cast<QLabel*>(o)->text();
            if (texts.isEmpty() || texts.last() != t)
                texts << t;
        }
        return false;
    }
};

// The steps are told in the label as they begin, the walk by its records, and the label and
// bar are the caller's again at the end.
TEST_F(FifoRunTest, ProgressTexts)
{
    PaintedTexts painted;
    label.installEventFilter(&painted);
    label.show();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label, 60000));
    painted.texts.clear();
    TRunFIFO r(nullptr, &f.global(), &bar, &label);
    ASSERT_TRUE(r.Run(QString(), true, false, QDate(2024, 2, 1)));
    // February's lines that move stock: eight of item A (not the value-only one), two of B.
    const int walked = 10;
    EXPECT_EQ(painted.texts,
              (QStringList{"", "Update HPP Penyesuaian", "Hapus Table FIFO", "Hapus Table FIFO Penjualan",
                           "Hapus Table FIFO Retur Pembelian", "Hapus Table FIFO Penyesuaian Keluar Stock",
                           "Create Table FIFO", "Create Transaction List", "Repair HPP FIFO"} +
               [&] {
                   QStringList records;
                   for (int i = 1; i <= walked; ++i)
                       records << QStringLiteral("Record %1 of %2").arg(i).arg(walked);
                   return records;
               }() + QStringList{"Siap"}));
    EXPECT_EQ(bar.maximum(), 8);
    EXPECT_EQ(bar.value(), 0);
}

}  // namespace
