// The customers' position, ledger card and summary on the hand-worked book of
// ReceivableBook.h: the figures of each, and that the three agree for every customer and
// period (the position reads receipt and correction totals, the others their lines).
#include <gtest/gtest.h>

#include <QLocale>
#include <map>

#include "parties/qoARMCust.h"
#include "receivables/qoARTRef.h"
#include "tests/receivables_reports/ReceivableBook.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"

using namespace ombrit::test;

namespace {

// Amounts as cents, so sums compare exactly.
qint64 cents(const QString& Value)
{
    return qRound64(Value.toDouble() * 100);
}

class BalanceQueryTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        for (const char* t : kReceivableTables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : kReceivableBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
    }

    // Customer id -> (JmlDP, JmlPiut) as of the day.
    std::map<int, std::pair<qint64, qint64>> posisi(int IdMCust, const QDate& Tgl)
    {
        QString sql;
        TDBMCust::BuildPosisiSql(IdMCust, Tgl, sql);
        std::map<int, std::pair<qint64, qint64>> out;
        for (const auto& r : openRows(g, sql))
            out[r.at("IdMCust").toInt()] = {cents(r.at("JmlDP")), cents(r.at("JmlPiut"))};
        return out;
    }

    Rows kartu(int IdMCust, bool DP, const QDate& From, const QDate& To, bool Piut)
    {
        QString sql;
        TDBMCust::BuildKartuSql(IdMCust, DP, From, To, Piut, sql);
        return openRows(g, "SELECT * FROM (" + sql + ") T ORDER BY IdMCust, TglTrans, IdTrans, IdTransD, Keterangan");
    }

    std::map<int, std::map<QString, qint64>> rekap(bool DP, bool Piut, const QDate& From, const QDate& To)
    {
        QString sql;
        TDBMCust::BuildRekapSql(DP, Piut, From, To, sql);
        std::map<int, std::map<QString, qint64>> out;
        for (const auto& r : openRows(g, sql))
            for (const auto& [k, v] : r)
                if (k != "IdMCust")
                    out[r.at("IdMCust").toInt()][k] = cents(v);
        return out;
    }
};

// For every customer and several periods: the summary's closing figures are the position at
// the period's end, and the card's opening row plus its movements add up to it.
TEST_F(BalanceQueryTest, PositionSummaryAndCardAgree)
{
    const std::pair<QDate, QDate> periods[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31)},   // every kind of movement
        {QDate(2024, 1, 1), QDate(2024, 3, 10)},   // opening rows inside the period, a cut mid-month
        {QDate(2024, 3, 21), QDate(2024, 4, 30)},  // after the receipt, with April
        {QDate(2023, 1, 1), QDate(2023, 12, 31)},  // before anything: all zero
    };
    for (const auto& [from, to] : periods) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        const auto pos = posisi(-1, to);
        const auto sum = rekap(true, true, from, to);
        std::map<int, qint64> card;
        for (const auto& r : kartu(-1, true, from, to, true))
            card[r.at("IdMCust").toInt()] += cents(r.at("Jml"));
        for (const auto& [id, p] : pos) {
            SCOPED_TRACE(id);
            ASSERT_EQ(sum.count(id), 1u);
            EXPECT_EQ(sum.at(id).at("JmlSaldoAkhirPiut"), p.second);
            EXPECT_EQ(sum.at(id).at("JmlSaldoAkhirDP"), -p.first);
            EXPECT_EQ(card[id], p.second - p.first);
        }
        EXPECT_EQ(pos.size(), sum.size());
    }
}

// The position as worked out by hand: voids, deletions, a receipt of cash (MK 1) and a rate
// of 0 count nothing; a customer without documents has a row of zeros; one customer alone.
TEST_F(BalanceQueryTest, PositionByHand)
{
    using P = std::pair<qint64, qint64>;
    const auto all = posisi(-1, QDate(2024, 3, 31));
    const std::map<int, P> expected{{1, {70000, 315000}}, {2, {1000, 10000}}, {3, {0, 10000}},
                                    {4, {0, 0}},          {5, {0, 50000}},    {6, {0, 2000}}};
    EXPECT_EQ(all, expected);
    // The opening note SA-3 (entered 1 January, its note of 3 March) counts from its entry.
    EXPECT_EQ(posisi(1, QDate(2024, 2, 29)), (std::map<int, P>{{1, {80000, 305000}}}));
    EXPECT_EQ(posisi(4, QDate(2024, 3, 31)), (std::map<int, P>{{4, {0, 0}}}));
}

// C-1's card of March, both sides, and each side alone: the opening row, the rows and
// descriptions of each kind of document, the due dates.
TEST_F(BalanceQueryTest, CardOfOneCustomer)
{
    QStringList got;
    for (const auto& r : kartu(1, true, QDate(2024, 3, 1), QDate(2024, 3, 31), true))
        got << r.at("BuktiTrans") + "|" + QString::number(cents(r.at("Jml"))) + "|" + r.at("Keterangan");
    const QStringList expected{
        "|225000|Saldo Awal per 1 Mar 2024",
        "INV-2|150000|Penjualan kepada Toko Satu",
        "DPM-2|-40000|Pembayaran DP dari Customer ",
        "RJ-1|-20000|Retur penjualan dari Toko Satu untuk Invoice No. INV-1",
        "KP-1|-15000|CN/DN Piutang dari Invoice No. INV-1 diskon",
        "KP-1|5000|CN/DN Piutang dari Saldo Awal Piutang Nota No. SA-1 selisih",
        "BP-1|40000|Pemakaian DP No. DPM-1",
        "BP-1|-100000|Pembayaran dari Invoice No. INV-1",
        "BP-1|-20000|Pembayaran dari Saldo Awal Piutang Nota No. SA-1",
        "BP-1|10000|Pembayaran dari Nota CN/DN No. KP-1 untuk Nota INV-1,SA-1",
        "KK-1|10000|Pemakaian DP No. DPM-2 tunai",
        "KK-2|0|Pemakaian Saldo Awal DP No. SA-2 nol",
    };
    // The opening note of 3 March was entered on 1 January: in the opening figure, as counted.
    EXPECT_EQ(got, expected) << got.join("\n").toStdString();

    // Due dates by the terms: INV-2 (DP terms, 14 days) on 19 March, the return of cash terms on its day.
    QStringList due;
    for (const auto& r : kartu(1, false, QDate(2024, 3, 1), QDate(2024, 3, 31), true)) {
        if (r.at("BuktiTrans") == "INV-2" || r.at("BuktiTrans") == "RJ-1")
            due << r.at("BuktiTrans") + " " + r.at("TglJT").left(10);
    }
    EXPECT_EQ(due, (QStringList{"INV-2 2024-03-19", "RJ-1 2024-03-10"}));
    // One side only: its opening figure and its own rows.
    const struct {
        bool dp, piut;
        qint64 opening, total;
    } sides[] = {{true, false, -80000, -70000}, {false, true, 305000, 315000}, {false, false, 0, 0}};
    for (const auto& s : sides) {
        const Rows rows = kartu(1, s.dp, QDate(2024, 3, 1), QDate(2024, 3, 31), s.piut);
        qint64 total = 0, opening = -1;
        for (const auto& r : rows) {
            total += cents(r.at("Jml"));
            if (r.at("IdTrans") == "0")
                opening = cents(r.at("Jml"));
        }
        EXPECT_EQ(opening, s.opening);
        EXPECT_EQ(total, s.total);
    }
    // Another customer's down payment stays on his own card.
    for (const auto& r : kartu(1, true, QDate(2024, 3, 1), QDate(2024, 3, 31), false))
        EXPECT_NE(r.at("BuktiTrans"), "DPM-4");
}

// The summary of March by column; with one side only the other side's columns stay 0; an
// opening note whose note is dated in the period was entered before it: opening receivable.
TEST_F(BalanceQueryTest, SummaryByHand)
{
    const auto both = rekap(true, true, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const std::map<QString, qint64> c1{
        {"JmlSaldoAwalDP", -80000}, {"JmlBayarDP", -40000},         {"JmlPakaiDP", 50000},
        {"JmlSaldoAwalPiut", 305000}, {"JmlJual", 150000},         {"JmlRJual", -20000},
        {"JmlKorPiut", -10000},     {"JmlBPiut", -110000},          {"JmlSaldoAkhirDP", -70000},
        {"JmlSaldoAkhirPiut", 315000}};
    EXPECT_EQ(both.at(1), c1);
    for (const auto& [k, v] : both.at(4))
        EXPECT_EQ(v, 0) << k.toStdString();
    const auto dp = rekap(true, false, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(dp.at(1).at("JmlSaldoAkhirDP"), -70000);
    EXPECT_EQ(dp.at(1).at("JmlSaldoAkhirPiut"), 0);
    const auto piut = rekap(false, true, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(piut.at(1).at("JmlSaldoAkhirDP"), 0);
    EXPECT_EQ(piut.at(1).at("JmlSaldoAkhirPiut"), 315000);
}

// Opening notes entered on one day with a note dated on another count from the day they were
// entered, on the position, the card and the summary alike; the card's running balance at
// each day's end is the position of that day. Their age and due date come from the note.
TEST_F(BalanceQueryTest, OpeningNotesCountFromTheirEntryDay)
{
    // C-4: SA-7 entered 15 March for a note of 1 February; SA-8 entered 1 March for a note
    // of 20 March; a receipt of 18 March settles 100 of SA-8.
    ASSERT_TRUE(exec("INSERT INTO qoARTSACust (IdTSACust, IdMCust, TglTSACust, IsDP, BuktiTSACust, TglNota, TglJT, "
                     "Jml, IdMCurrency, Kurs, Hapus) VALUES "
                     "(7, 4, '2024-03-15', 0, 'SA-7', '2024-02-01', '2024-03-02', 600, 1, 1, 0), "
                     "(8, 4, '2024-03-01', 0, 'SA-8', '2024-03-20', '2024-04-19', 400, 1, 1, 0)"));
    ASSERT_TRUE(exec("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, TotalNota, TotalBayar, "
                     "IdMCurrency, Kurs, Void, Hapus, Keterangan, TglUpdate) VALUES "
                     "(9, 'BP-9', '2024-03-18', 4, 100, 100, 1, 1, 0, 0, '', '2024-03-18 09:00:00')"));
    ASSERT_TRUE(exec("INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (9, 9, 'S', 8, 100)"));

    const QDate first(2024, 2, 1), last(2024, 3, 31);
    std::map<QDate, qint64> byDay;
    for (const auto& r : kartu(4, true, first, last, true))
        byDay[QDate::fromString(r.at("TglTrans").left(10), Qt::ISODate)] += cents(r.at("Jml"));
    qint64 running = 0;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        running += byDay[d];
        EXPECT_EQ(posisi(4, d).at(4).second, running) << d.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(posisi(4, QDate(2024, 2, 29)).at(4).second, 0) << "SA-7 was not yet entered";
    EXPECT_EQ(posisi(4, QDate(2024, 3, 14)).at(4).second, 40000);
    EXPECT_EQ(posisi(4, QDate(2024, 3, 31)).at(4).second, 90000);
    const auto summary = rekap(true, true, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(summary.at(4).at("JmlSaldoAwalPiut"), 100000);
    EXPECT_EQ(summary.at(4).at("JmlSaldoAkhirPiut"), 90000);

    // The open items as of a day: the notes entered by then, each dated by its note.
    qoAR::TDBTRef refs(nullptr, &g, true);
    const struct {
        QDate asOf;
        QStringList items;
    } open[] = {
        {QDate(2024, 2, 29), {}},
        {QDate(2024, 3, 14), {"SA-8|2024-03-20|2024-04-19|40000"}},
        {QDate(2024, 3, 31), {"SA-7|2024-02-01|2024-03-02|60000", "SA-8|2024-03-20|2024-04-19|30000"}},
    };
    for (const auto& o : open) {
        QStringList got;
        for (const auto& r : openRows(g, "SELECT * FROM (" + refs.BuildRefSqlAsOf(QString(), -1, o.asOf, QString(), 0) +
                                             ") T WHERE JenisTRef = 'S' AND IdMCust = 4 ORDER BY BuktiTRef"))
            got << r.at("BuktiTRef") + "|" + r.at("TglTRef").left(10) + "|" + r.at("TglJT").left(10) + "|" +
                   QString::number(cents(r.at("Saldo")));
        EXPECT_EQ(got, o.items) << o.asOf.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
