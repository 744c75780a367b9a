// The ledger table and the report queries on a fixture ledger of four posted months.
#include <QDate>
#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

#include "foundation/qoDateText.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "tests/ledger_reports/LedgerFixture.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

// Runs the texts built by TDBLJurnalHrn against the seeded table and compares the rows with
// amounts worked out by hand from the seeded documents. The seed is shared by all tests here, so a
// test that writes must use a period of its own and clear it again, as the InsertRow test does
// with 99. Changing an amount in the seed changes the literals expected below.
class LedgerReportTest : public ::testing::Test {
protected:
    // Runs before each test, but only the first call writes; later ones return at the flag in
    // seedLedger.
    void SetUp() override { seedLedger(ledger); }

    QList<Row> rows(const QString& text) { return openRows(ledger, text); }

    // Column summed per account id.
    QMap<int, Currency> byAccount(const QList<Row>& rs, const char* column)
    {
        // Works for lists with several rows per account, as in the ledger book. An account without
        // rows is missing from the map and reads as zero, so contains() is needed to tell "no row"
        // from "zero".
        QMap<int, Currency> m;
        for (const Row& r : rs)
            m[r.value("IdMPrk").AsInteger()] += r.value(column).AsCurrency();
        return m;
    }

    // Sums one column. With tipe 0 the rows of all account types count; otherwise only those of
    // that type, or with notTipe only those of the other types.
    Currency total(const QList<Row>& rs, const char* column, int tipe = 0, bool notTipe = false)
    {
        Currency sum;
        for (const Row& r : rs) {
            const int t = r.value("TipePrk").AsInteger();
            if (tipe == 0 || (notTipe ? t != tipe : t == tipe))
                sum += r.value(column).AsCurrency();
        }
        return sum;
    }

    // Declared before ledger, which takes its global on construction: members are built in this
    // order and destroyed in reverse.
    GlobalFixture f;
    TDBLJurnalHrn ledger{nullptr, &f.global()};
};

TEST_F(LedgerReportTest, TrialBalanceBalancesAndLeavesOutTheCloseOfItsPeriod)
{
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const QList<Row> tb = rows(TDBLJurnalHrn::TrialBalanceReportSQL(p));
        ASSERT_FALSE(tb.isEmpty());
        // For January the openings are 9000000 + 2500000.50 in debit against 10000000 + 1500000.50
        // in credit, 11500000.50 on both sides. That holds only if December's period close and
        // year close are both in the opening.
        EXPECT_EQ(total(tb, "SaldoAwalDebit"), total(tb, "SaldoAwalKredit"));
        EXPECT_EQ(total(tb, "MutasiDebit"), total(tb, "MutasiKredit"));
        EXPECT_EQ(total(tb, "SaldoAkhirDebit"), total(tb, "SaldoAkhirKredit"));
        for (const Row& r : tb)
            if (r.value("IdMPrk").AsInteger() == LabaBerjalan) {
                // Moved only by close rows: the closes of P are left out, earlier ones open it.
                EXPECT_EQ(r.value("MutasiDebit").AsCurrency(), Currency());
                EXPECT_EQ(r.value("MutasiKredit").AsCurrency(), Currency());
                EXPECT_EQ(r.value("SaldoAkhirKredit").AsCurrency(),
                          r.value("SaldoAwalKredit").AsCurrency());
            }
    }

    // January: revenue and expense show the month without opening balance; the close rows of
    // December (period and year) are part of the balance-sheet openings.
    const QList<Row> tb = rows(TDBLJurnalHrn::TrialBalanceReportSQL(2));
    // Keeps one row per account, so the amounts below can be looked up without relying on the row
    // order.
    QMap<int, Row> by;
    for (const Row& r : tb)
        by[r.value("IdMPrk").AsInteger()] = r;
    // December leaves 10000000 - 1000000 in cash; January adds 2000000 and 3000000, which gives
    // 14000000.
    EXPECT_EQ(by[Kas].value("SaldoAwalDebit").AsCurrency(), C("9000000"));
    EXPECT_EQ(by[Kas].value("MutasiDebit").AsCurrency(), C("5000000"));
    EXPECT_EQ(by[Kas].value("SaldoAkhirDebit").AsCurrency(), C("14000000"));
    // December's sales of 2500000.50 were closed, so they must not show as an opening here.
    EXPECT_EQ(by[Penjualan].value("SaldoAwalKredit").AsCurrency(), Currency());
    EXPECT_EQ(by[Penjualan].value("MutasiKredit").AsCurrency(), C("3000000"));
    EXPECT_EQ(by[Penjualan].value("SaldoAkhirKredit").AsCurrency(), C("3000000"));
    EXPECT_EQ(by[LabaDitahan].value("SaldoAwalKredit").AsCurrency(), C("1500000.50"));
    EXPECT_EQ(by[Hutang].value("SaldoAkhirKredit").AsCurrency(), C("750000.25"));
    EXPECT_EQ(by[Hutang].value("StrGroup1").AsString(), "Pasiva");
    EXPECT_EQ(by[Hutang].value("StrGroup2").AsString(), "Hutang");
    // Ordered by group: assets, liabilities, equity, revenue, expense.
    QList<int> groups;
    for (const Row& r : tb)
        groups << r.value("OrderGroup2").AsInteger();
    // is_sorted accepts equal neighbours, so several accounts may share a group.
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
}

TEST_F(LedgerReportTest, BalanceSheetAssetsEqualLiabilitiesPlusEquityAfterTheCloses)
{
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const QList<Row> bs = rows(TDBLJurnalHrn::NeracaReportSQL(p));
        ASSERT_FALSE(bs.isEmpty());
        // Type 1 is the assets, and the other types come out positive on their own side. After
        // January: 14000000 + 500000.50 in assets equals 750000.25 + 10000000 + 1500000.50 +
        // 2249999.75, all 14500000.50. Without the close rows the result would be missing from the
        // right side.
        EXPECT_EQ(total(bs, "JmlNeraca1", 1), total(bs, "JmlNeraca1", 1, true));
        // The second column holds the balances one period earlier, so it must balance by itself as
        // well.
        EXPECT_EQ(total(bs, "JmlNeraca2", 1), total(bs, "JmlNeraca2", 1, true));
        for (const Row& r : bs) {
            // Revenue and expense (types 4 and 5) reach this report only through the result
            // accounts.
            EXPECT_LE(r.value("TipePrk").AsInteger(), 3);
            if (p == 1)
                EXPECT_EQ(r.value("JmlNeraca2").AsCurrency(), Currency()) << "nothing before 1";
        }
    }
    const QMap<int, Currency> march = byAccount(rows(TDBLJurnalHrn::NeracaReportSQL(4)), "JmlNeraca1");
    // 9000000 after December, + 5000000 in January, - 750000.25 + 400000 in February, - 100000 in
    // March.
    EXPECT_EQ(march[Kas], C("13549999.75"));
    EXPECT_EQ(march[LabaDitahan], C("1500000.50"));
    EXPECT_EQ(march[LabaBerjalan], C("2549999.75"));  // January + February - March
    EXPECT_FALSE(march.contains(Hutang)) << "paid in February, zero in both columns";
}

TEST_F(LedgerReportTest, ProfitAndLossEqualsTheMovementOfTheResult)
{
    // Starts at 2 because the year close empties LabaBerjalan within period 1: its balance there
    // does not move, while December has a profit of 1500000.50.
    for (int p = 2; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const QList<Row> lr = rows(TDBLJurnalHrn::LabaRugiReportSQL(p));
        const QList<Row> bs = rows(TDBLJurnalHrn::NeracaSQL(p));
        const QMap<int, Currency> bs1 = byAccount(bs, "JmlNeraca1");
        const QMap<int, Currency> bs2 = byAccount(bs, "JmlNeraca2");
        // Both types are reported as positive amounts, so the result is revenue less expense.
        // January gives 3000000 - 750000.25 = 2249999.75, and March, with no revenue, gives
        // -100000.
        const Currency result = total(lr, "JmlLR1", 4) - total(lr, "JmlLR1", 5);
        EXPECT_EQ(result, bs1[LabaBerjalan] - bs2[LabaBerjalan]);
    }
    const QList<Row> jan = rows(TDBLJurnalHrn::LabaRugiReportSQL(2));
    const QMap<int, Currency> lr1 = byAccount(jan, "JmlLR1");
    const QMap<int, Currency> lr2 = byAccount(jan, "JmlLR2");
    EXPECT_EQ(lr1[Penjualan], C("3000000"));
    EXPECT_EQ(lr1[Biaya], C("750000.25"));
    EXPECT_EQ(lr2[Penjualan], C("2500000.50"));  // December, before its close
    EXPECT_EQ(lr2[Biaya], C("1000000"));
    // Stops the test before the indexed reads below if a row is missing. The two rows also show
    // that the accounts of the balance sheet stay out.
    ASSERT_EQ(jan.size(), 2);
    EXPECT_EQ(jan[0].value("StrGroup").AsString(), "Pendapatan");
    EXPECT_EQ(jan[1].value("StrGroup").AsString(), "Biaya");

    // The year: 2019 against 2018, without the closes.
    const QList<Row> year = rows(TDBLJurnalHrn::LabaRugiTahunanReportSQL(2019));
    const QMap<int, Currency> y1 = byAccount(year, "JmlLR1");
    const QMap<int, Currency> y2 = byAccount(year, "JmlLR2");
    // January to March: 3000000 + 400000 in sales, and 750000.25 + 100000 in expense. The 2018
    // column has December alone.
    EXPECT_EQ(y1[Penjualan], C("3400000"));
    EXPECT_EQ(y1[Biaya], C("850000.25"));
    EXPECT_EQ(y2[Penjualan], C("2500000.50"));
    EXPECT_EQ(y2[Biaya], C("1000000"));
    // In this report Periode carries the year, not the number of a posting period.
    for (const Row& r : year)
        EXPECT_TRUE(r.value("Periode").AsInteger() == 2019 || r.value("Periode").AsInteger() == 2018);
}

TEST_F(LedgerReportTest, LedgerBookOpeningRowEqualsThePreviousClosing)
{
    const QDate months[][2] = {{QDate(2018, 12, 1), QDate(2018, 12, 31)},
                               {QDate(2019, 1, 1), QDate(2019, 1, 31)},
                               {QDate(2019, 2, 1), QDate(2019, 2, 28)},
                               {QDate(2019, 3, 1), QDate(2019, 3, 31)}};
    // Empty at the start, so the first pass requires that December opens at zero for the accounts
    // it lists.
    QMap<int, Currency> closing;  // per account, after the previous month
    for (const auto& m : months) {
        SCOPED_TRACE(qPrintable(m[0].toString()));
        const QList<Row> book =
            rows(TDBLJurnalHrn::BukuBesarReportSQL(m[0], m[1], "", "", "", false));
        QMap<int, Currency> opening, movement;
        for (const Row& r : book) {
            const int prk = r.value("IdMPrk").AsInteger();
            // An opening row carries no JenisTrans; that is what tells it from a booking.
            if (r.value("JenisTrans").AsString().isEmpty())
                opening[prk] += r.value("Jml").AsCurrency();
            else
                movement[prk] += r.value("Jml").AsCurrency();
        }
        // Accounts from either side are compared, so an opening that disappears fails as well as
        // one that comes from nowhere. A key found in both is merely checked twice.
        QList<int> accounts = closing.keys() + opening.keys();
        for (int prk : accounts)
            EXPECT_EQ(opening.value(prk), closing.value(prk)) << "account " << prk;
        // Carries the balance forward by the movement only; adding the opening again would count
        // it twice.
        for (auto it = movement.cbegin(); it != movement.cend(); ++it)
            closing[it.key()] += it.value();
    }
    EXPECT_EQ(closing[Kas], C("13549999.75"));
}

TEST_F(LedgerReportTest, LedgerBookPlacesTheOpeningRowFirstAndShowsAnAccountWithoutMovement)
{
    const QList<Row> book = rows(TDBLJurnalHrn::BukuBesarReportSQL(
        QDate(2019, 3, 1), QDate(2019, 3, 31), "", "", "", false));
    // The opening row's note names the first day of the range. It is built with DateText here, and
    // the next check pins the exact wording.
    const QString note =
        "Saldo Awal per " + DateText(QDate(2019, 3, 1), QStringLiteral("d MMM yyyy"));
    EXPECT_EQ(note, "Saldo Awal per 1 Mar 2019");
    QStringList kasRows;
    Currency piutang;
    int piutangRows = 0;
    for (const Row& r : book) {
        if (r.value("IdMPrk").AsInteger() == Kas)
            kasRows << r.value("Keterangan").AsString();
        if (r.value("IdMPrk").AsInteger() == Piutang) {
            ++piutangRows;
            piutang = r.value("Jml").AsCurrency();
            EXPECT_EQ(r.value("TglTrans").AsDateTime(), QDateTime(QDate(2019, 3, 1), QTime(0, 0)));
            EXPECT_EQ(r.value("KdMPrk").AsString(), "1-200");
        }
    }
    // The list is compared in row order, so this also proves that the opening row comes before the
    // booking of the same day.
    EXPECT_EQ(kasRows, QStringList({note, "Baris JM-1903-01"}));
    EXPECT_EQ(piutangRows, 1);
    // 2500000.50 booked in December less the 2000000 paid in January. Nothing moved in March, yet
    // the account keeps its single opening row.
    EXPECT_EQ(piutang, C("500000.50"));

    // The code filter and the memo-only switch (which drops the opening rows too).
    const QList<Row> memo = rows(TDBLJurnalHrn::BukuBesarReportSQL(
        QDate(2019, 1, 1), QDate(2019, 1, 31), " 1-100 ", "", "", true));
    // Cash has two journals in January, JM-1901-01 and JM-1901-02. The blanks around the code must
    // be trimmed for them to be found.
    ASSERT_EQ(memo.size(), 2);
    for (const Row& r : memo) {
        EXPECT_EQ(r.value("KdMPrk").AsString(), "1-100");
        EXPECT_EQ(r.value("JenisTrans").AsString(), "GTJ");
    }
}

TEST_F(LedgerReportTest, DateRangesCoverTheWholeLastDay)
{
    // The upper bound is the midnight after the last day, and exclusive. With a bound at midnight
    // of 31 January itself, the booking of 22:00 that day would drop out.
    const QString text = TDBLJurnalHrn::JurnalHarianSQL(QDate(2019, 1, 1), QDate(2019, 1, 31));
    EXPECT_TRUE(text.contains("LJurnal.TglTrans >= '2019-01-01 00:00:00' AND LJurnal.TglTrans < "
                              "'2019-02-01 00:00:00'"))
        << qPrintable(text);
    EXPECT_FALSE(text.contains("BETWEEN", Qt::CaseInsensitive));
    EXPECT_FALSE(TDBLJurnalHrn::BukuBesarSQL(QDate(2019, 1, 1), QDate(2019, 1, 31))
                     .contains("BETWEEN", Qt::CaseInsensitive));

    // Bookings late on the last day of a month, the latest at 23:59:59, one second before the
    // exclusive bound.
    const struct {
        QDate day;
        const char* bukti;
    } lateBookings[] = {{QDate(2018, 12, 31), "JM-1812-02"},
                        {QDate(2019, 1, 31), "JM-1901-04"},
                        {QDate(2019, 2, 28), "JM-1902-02"}};
    for (const auto& c : lateBookings) {
        SCOPED_TRACE(c.bukti);
        QStringList daily, book;
        for (const Row& r : rows(TDBLJurnalHrn::JurnalHarianReportSQL(c.day, c.day, "", false, false)))
            daily << r.value("BuktiTrans").AsString();
        EXPECT_TRUE(daily.contains(c.bukti)) << qPrintable(daily.join(", "));
        for (const Row& r : rows(TDBLJurnalHrn::BukuBesarReportSQL(c.day.addDays(-5), c.day, "",
                                                                  "", c.bukti, false)))
            book << r.value("BuktiTrans").AsString();
        // Each of these documents has two lines, and both must be found when the range ends on
        // their day.
        EXPECT_EQ(book.count(c.bukti), 2);
        // The next day's opening holds the late booking exactly once.
        const QMap<int, Currency> before = byAccount(
            rows(TDBLJurnalHrn::BukuBesarReportSQL(c.day, c.day, "", "", "", false)), "Jml");
        // The note filter keeps only the opening rows. Without it the day after 28 February would
        // bring in JM-1903-01, booked on 1 March, and cash would be 100000 too low.
        const QMap<int, Currency> opening = byAccount(
            rows(TDBLJurnalHrn::BukuBesarReportSQL(c.day.addDays(1), c.day.addDays(1), "", "",
                                                   "Saldo Awal", false)),
            "Jml");
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(opening.value(it.key()), it.value()) << "account " << it.key();
    }
}

TEST_F(LedgerReportTest, DailyJournalOrdersClosesLastAndSidesZeroAmountsByAccountType)
{
    QStringList order;
    for (const Row& r : rows(TDBLJurnalHrn::JurnalHarianReportSQL(
             QDate(2018, 12, 31), QDate(2018, 12, 31), "", false, false)))
        order << r.value("JenisTrans").AsString();
    // The journal booked at 23:30 before the closes dated that midnight.
    EXPECT_EQ(order, QStringList({"GTJ", "GTJ", "TTB", "TTB", "TTB", "TTH", "TTH"}));

    // JM-1901-03 has a zero line for expense and one for sales. Both are stored with OrderBy 1
    // because zero is not negative, so neither sign nor order tells the sides apart and the
    // account type has to decide.
    const QList<Row> zero = rows(TDBLJurnalHrn::JurnalHarianReportSQL(
        QDate(2019, 1, 20), QDate(2019, 1, 20), "", false, false));
    ASSERT_EQ(zero.size(), 2);
    for (const Row& r : zero) {
        const bool expense = r.value("IdMPrk").AsInteger() == Biaya;
        EXPECT_EQ(r.value("DK").AsString(), expense ? "D" : "K");
        EXPECT_EQ(r.value("JmlD").AsCurrency(), Currency());
        EXPECT_EQ(r.value("JmlK").AsCurrency(), Currency());
    }
    // The same day with the fourth argument on: the zero lines are left out, and nothing remains.
    EXPECT_TRUE(rows(TDBLJurnalHrn::JurnalHarianReportSQL(QDate(2019, 1, 20), QDate(2019, 1, 20),
                                                           "", true, false))
                    .isEmpty());

    // The note filter reads the number too, and a quote in it is only text.
    const struct {
        const char* note;
        int count;
    } filters[] = {{" TUTUP TAHUN ", 2}, {"JM-1812", 4}, {"o'neil", 0}};
    for (const auto& c : filters)
        EXPECT_EQ(rows(TDBLJurnalHrn::JurnalHarianReportSQL(QDate(2018, 12, 1),
                                                            QDate(2018, 12, 31), c.note, false,
                                                            false))
                      .size(),
                  c.count)
            << c.note;
    const QList<Row> credit = rows(TDBLJurnalHrn::JurnalHarianReportSQL(
        QDate(2019, 1, 15), QDate(2019, 1, 15), "", true, true));
    // A real amount stays with the zero switch on. The debit line comes first, so the credit line
    // is at index 1.
    ASSERT_EQ(credit.size(), 2);
    EXPECT_EQ(credit[1].value("DK").AsString(), "K");
    EXPECT_EQ(credit[1].value("JmlK").AsCurrency(), C("3000000"));
    EXPECT_EQ(credit[1].value("NmMPrk").AsString(), "Penjualan");
}

TEST_F(LedgerReportTest, InsertRowWritesRoundedAmountsAndClearPeriodeDeletesOnePeriod)
{
    // Period 99 lies outside the seeded 1 to 4, and its dates in 2020 lie after the ranges the
    // other tests read.
    ASSERT_TRUE(ledger.InsertRow(99, Kas, "GTJ", 7, 8, "JM/'99", QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)),
                                 QDateTime(QDate(2020, 5, 7), QTime(10, 11, 12)), 1, C("12.345"), 1,
                                 C("1.005"), "Catatan"));
    // Halves round away from zero, 12.345 to 12.35 and 1.005 to 1.01, where rounding to even would
    // give 12.34 and 1.00. The quote in the number is doubled. The text is read before ledger runs
    // anything else.
    EXPECT_EQ(ledger.SQL(),
              "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, "
              "BuktiTrans, TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) "
              "VALUES (99, 1, 'GTJ', 7, 8, 'JM/''99', '2020-05-06 07:08:09', "
              "'2020-05-07 10:11:12', 1, 12.35, 1, 1.01, 'Catatan') ");
    // The negative counterpart: -12.345 must become -12.35, so that a debit and its credit still
    // cancel after rounding. It also shows that a missing creation time does not stop the insert.
    ASSERT_TRUE(ledger.InsertRow(99, Kas, "GTJ", 7, 9, "JM/'99", QDateTime(QDate(2020, 5, 6), QTime()),
                                 QDateTime(), 2, C("-12.345"), 1, Currency(1), ""));
    // Sorted by line id, 8 before 9, so that the indexes below are fixed.
    const QList<Row> back = rows("SELECT Jml, BuktiTrans FROM qoGLLJurnalHrn WHERE Periode = 99 ORDER BY IdTransD");
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].value("Jml").AsCurrency(), C("12.35"));
    EXPECT_EQ(back[1].value("Jml").AsCurrency(), C("-12.35"));
    EXPECT_EQ(back[0].value("BuktiTrans").AsString(), "JM/'99");

    // Drops earlier messages, so the list below holds only what the refused insert shows.
    f.dialogs.clear();
    EXPECT_FALSE(ledger.InsertRow(99, Kas, "GTJX", 0, 0, "", QDateTime(), QDateTime(), 0,
                                  Currency(), 1, Currency(1), ""));
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Isian JenisTrans terlalu panjang, data tidak bisa disimpan."})
        << "the server's refusal is shown";

    // Also takes the rows of this test out of the shared table again.
    ASSERT_TRUE(ledger.ClearPeriode(99));
    EXPECT_EQ(ledger.SQL(), "DELETE FROM qoGLLJurnalHrn WHERE Periode = 99 ");
    EXPECT_TRUE(rows("SELECT * FROM qoGLLJurnalHrn WHERE Periode = 99").isEmpty());
    // A period without rows is no error; clearing it succeeds.
    EXPECT_TRUE(ledger.ClearPeriode(98));
    // The seeded periods must survive, since the other tests read them and the seed is not written
    // a second time.
    EXPECT_FALSE(rows("SELECT * FROM qoGLLJurnalHrn WHERE Periode = 1").isEmpty());
}

}  // namespace
