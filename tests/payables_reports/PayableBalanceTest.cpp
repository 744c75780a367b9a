// The suppliers' position, ledger card and summary on the hand-worked book of PayableBook.h:
// the figures of each in the supplier's currency and in the default currency, and that the
// three agree for every supplier and period.
#include <gtest/gtest.h>

#include <QLocale>
#include <map>

#include "parties/qoAPMSup.h"
#include "tests/payables_reports/PayableBook.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"

using namespace ombrit::test;

namespace {

// Amounts as cents, so sums compare exactly.
qint64 cents(const QString& Value)
{
    return qRound64(Value.toDouble() * 100);
}

// JmlDP, JmlDPDef, JmlHut, JmlHutDef in cents.
using Pos = std::array<qint64, 4>;

class PayableBalanceTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        for (const char* t : kPayableTables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : kPayableBook)
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
    }

    std::map<int, Pos> posisi(int IdMSup, const QDate& Tgl)
    {
        QString sql;
        TDBMSup::BuildPosisiSql(IdMSup, Tgl, sql);
        std::map<int, Pos> out;
        for (const auto& r : openRows(g, sql))
            out[r.at("IdMSup").toInt()] = {cents(r.at("JmlDP")), cents(r.at("JmlDPDef")), cents(r.at("JmlHut")),
                                           cents(r.at("JmlHutDef"))};
        return out;
    }

    Rows kartu(int IdMSup, bool DP, bool Hut, const QDate& From, const QDate& To)
    {
        QString sql;
        TDBMSup::BuildKartuSql(IdMSup, DP, Hut, From, To, sql);
        return openRows(g, "SELECT * FROM (" + sql + ") T ORDER BY IdMSup, TglTrans, IdTrans, IdTransD, Keterangan");
    }

    std::map<int, std::map<QString, qint64>> rekap(bool DP, bool Hut, const QDate& From, const QDate& To)
    {
        QString sql;
        TDBMSup::BuildRekapSql(DP, Hut, From, To, sql);
        std::map<int, std::map<QString, qint64>> out;
        for (const auto& r : openRows(g, sql))
            for (const auto& [k, v] : r)
                if (k != "IdMSup")
                    out[r.at("IdMSup").toInt()][k] = cents(v);
        return out;
    }
};

// For every supplier and several periods, in both currencies: the summary's closing figures
// are the position at the period's end, and the card's rows add up to it.
TEST_F(PayableBalanceTest, PositionSummaryAndCardAgree)
{
    const std::pair<QDate, QDate> periods[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31)},   // every kind of movement
        {QDate(2024, 1, 1), QDate(2024, 3, 10)},   // opening notes inside the period, a cut mid-month
        {QDate(2024, 3, 21), QDate(2024, 4, 30)},  // after the payments, with April
        {QDate(2023, 1, 1), QDate(2023, 11, 30)},  // before anything: all zero
    };
    for (const auto& [from, to] : periods) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        const auto pos = posisi(-1, to);
        const auto sum = rekap(true, true, from, to);
        std::map<int, std::pair<qint64, qint64>> card;
        for (const auto& r : kartu(-1, true, true, from, to)) {
            card[r.at("IdMSup").toInt()].first += cents(r.at("Jml"));
            card[r.at("IdMSup").toInt()].second += cents(r.at("JmlDef"));
        }
        for (const auto& [id, p] : pos) {
            SCOPED_TRACE(id);
            ASSERT_EQ(sum.count(id), 1u);
            EXPECT_EQ(sum.at(id).at("JmlSaldoAkhirDP"), -p[0]);
            EXPECT_EQ(sum.at(id).at("JmlSaldoAkhirDPDef"), -p[1]);
            EXPECT_EQ(sum.at(id).at("JmlSaldoAkhirHut"), p[2]);
            EXPECT_EQ(sum.at(id).at("JmlSaldoAkhirHutDef"), p[3]);
            EXPECT_EQ(card[id].first, p[2] - p[0]);
            EXPECT_EQ(card[id].second, p[3] - p[1]);
        }
        EXPECT_EQ(pos.size(), sum.size());
    }
}

// The position as worked out by hand. The purchase of 1000 USD at 15.000 paid at 16.000
// leaves nothing in either currency; the down payment used by a payment, given back at the
// line's rate and spent by an outgoing giro replacement counts at its own rate; a rate of 0,
// an outgoing transfer, voids and deletions count nothing; a supplier without documents
// has a row of zeros, a deleted one without documents none.
TEST_F(PayableBalanceTest, PositionByHand)
{
    const auto all = posisi(-1, QDate(2024, 3, 31));
    const std::map<int, Pos> expected{{1, {20000, 20000, 165000, 165000}},
                                      {2, {4500, 63000000, 16000, 248000000}},
                                      {3, {0, 0, 0, 0}},
                                      {5, {0, 0, 10000, 10000}}};
    EXPECT_EQ(all, expected);
    // On the day BL-1 is paid: only BL-2 remains, at its own rate.
    EXPECT_EQ(posisi(2, QDate(2024, 3, 20)), (std::map<int, Pos>{{2, {10000, 140000000, 20000, 310000000}}}));
    // The opening note SA-3 counts from its entry, 1 January, though its note is of 3 March.
    EXPECT_EQ(posisi(1, QDate(2024, 2, 29)), (std::map<int, Pos>{{1, {30000, 30000, 305000, 305000}}}));
    EXPECT_EQ(posisi(1, QDate(2023, 12, 31)), (std::map<int, Pos>{{1, {0, 0, 0, 0}}}));
}

// S-2's card of March: each kind's row with its amount in both currencies and its text.
TEST_F(PayableBalanceTest, CardOfForeignSupplier)
{
    QStringList got;
    for (const auto& r : kartu(2, true, true, QDate(2024, 3, 1), QDate(2024, 3, 31)))
        got << r.at("BuktiTrans") + "|" + QString::number(cents(r.at("Jml"))) + "|" +
                   QString::number(cents(r.at("JmlDef"))) + "|" + r.at("Keterangan");
    const QStringList expected{
        "|0|0|Saldo Awal per 1 Mar 2024",
        "DPK-1|-10000|-140000000|Pembayaran DP kepada ",
        "BL-1|100000|1500000000|Pembelian dari Supplier Dua",
        "BL-2|20000|310000000|Pembelian dari Supplier Dua",
        "BH-1|-100000|-1500000000|Pembayaran dari Nota Pembelian No. BL-1",
        "BH-2|4000|56000000|Pemakaian DP No. DPK-1",
        "BH-2|-4000|-62000000|Pembayaran dari Nota Pembelian No. BL-2",
        "KM-1|1000|14000000|Pemakaian DP No. DPK-1 kembali",
        "KGG-1|500|7000000|Pemakaian DP No. DPK-1 ganti giro",
        "KM-2|0|0|Pemakaian DP No. DPK-1 nol",
    };
    EXPECT_EQ(got, expected);
}

// S-1's card: the opening row of each choice of sides, the texts of returns, corrections and
// the payment of a correction, and the due dates.
TEST_F(PayableBalanceTest, CardSidesAndTexts)
{
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    // The opening row, SA-3 (entered on 1 January) in it.
    const auto first = [&](bool DP, bool Hut) {
        for (const auto& r : kartu(1, DP, Hut, from, to))
            if (r.at("IdTrans") == "0")
                return cents(r.at("Jml"));
        return qint64(-1);
    };
    EXPECT_EQ(first(true, true), 305000 - 30000);
    EXPECT_EQ(first(true, false), -30000);
    EXPECT_EQ(first(false, true), 305000);
    EXPECT_EQ(first(false, false), 0);

    std::map<QString, QString> text;
    for (const auto& r : kartu(1, false, true, from, to))
        text[r.at("BuktiTrans") + "/" + r.at("IdTransD")] = r.at("Keterangan") + "|" + r.at("TglJT").left(10);
    EXPECT_EQ(text.count("SA-3/0"), 0u) << "in the opening row";
    EXPECT_EQ(text["RB-1/0"], "Retur pembelian kepada Supplier Satu dari Nota Pembelian No. BL-3|2024-03-12");
    EXPECT_EQ(text["KH-1/1"], "CN/DN hutang dari Nota Pembelian No. BL-3 diskon|2024-03-14");
    EXPECT_EQ(text["KH-1/2"], "CN/DN hutang dari Saldo Awal Hutang Nota No. SA-1 selisih|2024-03-14");
    EXPECT_EQ(text["BH-3/5"], "Pembayaran dari Nota CN/DN No. KH-1 untuk Nota BL-3,SA-1|2024-03-20");
    EXPECT_EQ(text["BH-3/4"], "Pembayaran dari Saldo Awal Hutang Nota No. SA-1|2024-03-20");
    // It is January's, falling due by its note's terms.
    for (const auto& r : kartu(1, false, true, QDate(2024, 1, 1), QDate(2024, 1, 31)))
        if (r.at("BuktiTrans") == "SA-3")
            text[r.at("BuktiTrans") + "/" + r.at("IdTransD")] = r.at("Keterangan") + "|" + r.at("TglJT").left(10);
    EXPECT_EQ(text["SA-3/0"], "Saldo Awal Hutang No. SA-3 S-1|2024-04-03");
    for (const auto& r : kartu(1, true, false, from, to))
        EXPECT_TRUE(r.at("IdTrans") == "0" || r.at("BuktiTrans") == "BH-3") << r.at("BuktiTrans").toStdString();
    // The payables of BL-2 and BL-3 fall due by their terms.
    for (const auto& r : kartu(-1, false, true, QDate(2024, 2, 1), to))
        if (r.at("BuktiTrans") == "BL-2" || r.at("BuktiTrans") == "BL-3")
            EXPECT_EQ(r.at("TglJT").left(10), r.at("BuktiTrans") == "BL-2" ? "2024-03-24" : "2024-03-11");
}

// S-1's summary of March by hand: the opening note entered before the period is in its opening
// figure, whatever its note date; each movement in its own column; with one side the other's
// columns are 0.
TEST_F(PayableBalanceTest, SummaryByHand)
{
    const auto s = rekap(true, true, QDate(2024, 3, 1), QDate(2024, 3, 31)).at(1);
    const std::map<QString, qint64> expected{
        {"JmlSaldoAwalDP", -30000}, {"JmlBayarDP", 0},         {"JmlPakaiDP", 10000},   {"JmlSaldoAwalHut", 305000},
        {"JmlBeli", 0},             {"JmlRBeli", -20000},      {"JmlKorHut", -10000},   {"JmlBHut", -110000},
        {"JmlSaldoAkhirDP", -20000}, {"JmlSaldoAkhirHut", 165000}};
    for (const auto& [k, v] : expected) {
        EXPECT_EQ(s.at(k), v) << k.toStdString();
        EXPECT_EQ(s.at(k + "Def"), v) << k.toStdString();
    }
    const auto dpOnly = rekap(true, false, QDate(2024, 3, 1), QDate(2024, 3, 31)).at(2);
    EXPECT_EQ(dpOnly.at("JmlSaldoAkhirDP"), -4500);
    EXPECT_EQ(dpOnly.at("JmlSaldoAkhirDPDef"), -63000000);
    EXPECT_EQ(dpOnly.at("JmlSaldoAkhirHut"), 0);
    EXPECT_EQ(dpOnly.at("JmlBeliDef"), 0);
}

}  // namespace
