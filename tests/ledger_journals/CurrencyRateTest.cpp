// Currencies with the base currency, exchange rates and RateAt on the real server.
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "tests/ledger_journals/LedgerTestSupport.h"

using namespace ombrit::test;
using namespace ledgertest;

namespace {

class CurrencyRateTest : public ::testing::Test {
protected:
    // Both tables are emptied before every test, so none starts with a base currency. Tests that
    // need one call SeedDefault, mostly through seedAndAdd.
    void SetUp() override
    {
        exec("DELETE FROM qoGLMCurrency");
        exec("DELETE FROM qoGLTKurs");
    }

    // Makes sure that the base currency exists and adds one more, whose id it returns. It may be
    // called repeatedly in one test, because SeedDefault does nothing once the table has a row.
    int seedAndAdd(const QString& code)
    {
        EXPECT_TRUE(cur.SeedDefault());
        TMCurrency c;
        c.KdMCurrency = code;
        c.NmMCurrency = code + " name";
        EXPECT_TRUE(cur.InsertRow(c));
        return c.IdMCurrency;
    }

    // A live rate of IdMCurrency on Tgl against the base currency.
    void rate(int IdMCurrency, const QDateTime& tgl, const char* kurs)
    {
        // The base currency's id is looked up at the time of the call, so the currencies must have
        // been seeded first. The ASSERT below leaves only this helper; the calling test is marked
        // as failed but runs on.
        TTKurs k;
        k.IdMCurrency = IdMCurrency;
        k.IdMCurrencyDefault = cur.DefaultId();
        k.TglTKurs = tgl;
        k.Kurs = money(kurs);
        ASSERT_TRUE(saveRate(k, 5));
    }

    // A new rate saved as the rate window saves it; the refusal's warning in message.
    bool saveRate(TTKurs& k, int user)
    {
        // The third argument is the version read before an edit. A new rate has none, so the
        // record itself stands in for it.
        return kurs_.SaveRow(k, 1, k, user, message);
    }

    // The two tables below take the global object of this fixture, so it has to be declared before
    // them. Members are built in this order and destroyed in reverse.
    GlobalFixture f;
    QString message;
    TDBMCurrency cur{nullptr, &f.global()};
    TDBTKurs kurs_{nullptr, &f.global()};
};

// ---- the base currency -------------------------------------------------------------------

TEST_F(CurrencyRateTest, SeedInsertsRupiahOnceIntoAnEmptyTable)
{
    // Without a base currency the lookups answer 0 and an empty code and report no error. Callers
    // have to be ready for that id.
    EXPECT_EQ(cur.DefaultId(), 0);
    EXPECT_EQ(cur.DefaultCode(), QString());
    ASSERT_TRUE(cur.SeedDefault());
    // The second call must succeed as well and add nothing, which makes it harmless to seed at
    // every start.
    ASSERT_TRUE(cur.SeedDefault());
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMCurrency"), 1);
    TMCurrency c;
    ASSERT_TRUE(cur.GetDefault(c));
    EXPECT_EQ(c.KdMCurrency, "IDR");
    EXPECT_EQ(c.NmMCurrency, "Rupiah");
    EXPECT_TRUE(c.IsDefault);
    EXPECT_TRUE(c.Aktif);
    // The seeded row is not entered by a user, so both audit fields carry -1 and not the id of an
    // account.
    EXPECT_EQ(c.IdMUserCreate, -1);
    EXPECT_EQ(c.IdMUserUpdate, -1);
    EXPECT_TRUE(c.TglCreate.isValid());
    EXPECT_EQ(cur.DefaultId(), c.IdMCurrency);
    EXPECT_EQ(cur.DefaultCode(), "IDR");
    // Seeding must end its transaction. One left open would take in whatever the connection does
    // next.
    EXPECT_FALSE(f->Connection->InTransaction());
}

TEST_F(CurrencyRateTest, TableWithOnlyDeletedRowsIsNotSeeded)
{
    // The only row is a deleted one, inserted directly so that the flags are exactly as needed.
    exec("INSERT INTO qoGLMCurrency (KdMCurrency, IsDefault, Hapus) VALUES ('IDR', 1, 1)");
    // A deleted row still makes the table count as filled. The call succeeds without inserting
    // anything, and so there is no base currency afterwards.
    ASSERT_TRUE(cur.SeedDefault());
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMCurrency"), 1);
    EXPECT_EQ(cur.DefaultId(), 0);
    EXPECT_EQ(cur.DefaultCode(), QString());
}

// A copy of the base currency (Save As) is an ordinary currency.
TEST_F(CurrencyRateTest, SaveAsNeverCopiesTheBaseCurrencyFlag)
{
    ASSERT_TRUE(cur.SeedDefault());
    const int base = cur.DefaultId();
    TMCurrency c;
    ASSERT_TRUE(cur.GetById(base, c));
    // The flag has to be set in the object that is saved next. Otherwise the test would pass even
    // if InsertRow copied it.
    ASSERT_TRUE(c.IsDefault);
    c.KdMCurrency = "IDR2";
    ASSERT_TRUE(cur.InsertRow(c));
    EXPECT_NE(c.IdMCurrency, base);
    TMCurrency copy;
    // The copy is read back from the table, since the object c may still carry the flag that the
    // insert left out. Two flagged rows would leave it open which one DefaultId returns.
    ASSERT_TRUE(cur.GetById(c.IdMCurrency, copy));
    EXPECT_FALSE(copy.IsDefault);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLMCurrency WHERE IsDefault = 1"), 1);
    EXPECT_EQ(cur.DefaultId(), base);
    EXPECT_EQ(cur.GetIdByKode("IDR2"), c.IdMCurrency);
}

TEST_F(CurrencyRateTest, BaseCurrencyCannotBeDeleted)
{
    ASSERT_TRUE(cur.SeedDefault());
    QString message;
    // No document refers to the currency here. The refusal comes from its being the base currency,
    // and the message says so instead of naming a place of use.
    EXPECT_TRUE(cur.CheckInUse(cur.DefaultId(), "Rupiah", message));
    EXPECT_EQ(message, "Mata Uang Rupiah adalah mata uang utama.");
}

// Which rows keep a currency from being deleted: voided documents count, deleted ones do
// not; lines count through their live header; a rate names both of its currencies.
TEST_F(CurrencyRateTest, UsageCheckFindsEveryLiveReference)
{
    // A currency other than the base is needed, because the base is refused before any reference
    // matters.
    const int usd = seedAndAdd("USD");
    // The setup may hold two statements, a header and its line, separated by a semicolon. The
    // headers name currency 0, so a hit can come only from the line. In the last case the currency
    // stands on the base side of a rate, and that must count too.
    struct Case {
        const char* setup;
        bool inUse;
        const char* tail;
    } cases[] = {
        {nullptr, false, ""},
        {"INSERT INTO qoAPMSup (IdMCurrencyDefault, Hapus) VALUES (%1, 0)", true,
         " sudah pernah digunakan pada master supplier."},
        {"INSERT INTO qoAPTBeli (IdMCurrency, Void, Hapus) VALUES (%1, 1, 0)", true,
         " sudah pernah digunakan pada transaksi pembelian."},
        {"INSERT INTO qoARTJual (IdMCurrency, Hapus) VALUES (%1, 1)", false, ""},
        {"INSERT INTO qoKBTTransfer (IdTTransfer, IdMCurrency, Hapus) VALUES (900, 0, 0);"
         "INSERT INTO qoKBTTransferD (IdTTransfer, IdMCurrency) VALUES (900, %1)",
         true, " sudah pernah digunakan pada detail transaksi penerimaan / pembayaran kas bank."},
        {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, IdMCurrency, Hapus) VALUES (901, 0, 1);"
         "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, IdMCurrency) VALUES (901, %1)",
         false, ""},
        {"INSERT INTO qoGLTKurs (IdMCurrency, IdMCurrencyDefault, Kurs, Hapus) VALUES (0, %1, 1, 0)",
         true, " sudah pernah digunakan pada transaksi kurs."},
    };
    // Every table that a case writes to is listed here and emptied before the next case. A new
    // case with another table has to add it, or its row would stay and decide the cases after it.
    const char* tables[] = {"qoAPMSup", "qoAPTBeli", "qoARTJual", "qoKBTTransfer",
                            "qoKBTTransferD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoGLTKurs"};
    for (const Case& c : cases) {
        for (const char* t : tables)
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The first case has no setup and shows that the currency starts out unused. In the others
        // each statement gets the id where it has a placeholder; a header without one stays as it
        // is.
        if (c.setup)
            for (const QString& s : QString::fromLatin1(c.setup).split(';'))
                exec(s.arg(usd));
        // A fresh string for each case hides the fixture's member of the same name. An unused
        // currency must leave it empty, and this would not show if an earlier message were still
        // in it.
        QString message;
        EXPECT_EQ(cur.CheckInUse(usd, "Dollar", message), c.inUse) << (c.setup ? c.setup : "-");
        EXPECT_EQ(message, c.inUse ? "Mata Uang Dollar" + QString::fromLatin1(c.tail) : QString());
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A usage query that cannot run keeps the currency, and says so rather than naming a use
// that was never found.
TEST_F(CurrencyRateTest, UsageCheckThatCannotRunRefuses)
{
    const int usd = seedAndAdd("USD");
    // The currency has no references, so the check can't stop at an earlier hit and must come to
    // the query on this table.
    exec("RENAME TABLE qoAPTPO TO qoAPTPO_away");
    QString message;
    const bool inUse = cur.CheckInUse(usd, "Dollar", message);
    // The rename is undone before the expectations, so a failure here doesn't carry over into
    // other tests.
    exec("RENAME TABLE qoAPTPO_away TO qoAPTPO");
    EXPECT_TRUE(inUse);
    EXPECT_EQ(message, "Pemakaian mata uang Dollar tidak dapat diperiksa, data tidak bisa dihapus.");
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// ---- rates -------------------------------------------------------------------------------

TEST_F(CurrencyRateTest, RateAtTakesTheNewestLiveRateOnOrBeforeTheDay)
{
    // Two currencies have rates with different dates, so an answer that ignored the currency would
    // be caught: on 6 March the euro must give 17000 while the dollar stands at 15000.
    const int usd = seedAndAdd("USD");
    const int eur = seedAndAdd("EUR");
    rate(usd, at(2024, 3, 1), "15000");
    rate(usd, at(2024, 3, 10), "15500.25");
    rate(usd, at(2024, 3, 20), "16000");
    rate(eur, at(2024, 3, 5), "17000");
    // The cases lie on both sides of each change. For 19 March the newest dollar rate not after
    // that day is the one of 10 March, 15500.25. A day before the first rate gives 1, as does the
    // base currency.
    struct Case {
        int currency;
        QDateTime at;
        const char* expected;
    } cases[] = {
        {usd, at(2024, 2, 29, 23, 59), "1"},        // before the first rate
        {usd, at(2024, 3, 1), "15000"},              // on the day of a rate
        {usd, at(2024, 3, 9, 23, 59), "15000"},      // between two rates
        {usd, at(2024, 3, 10, 18, 30), "15500.25"},  // the time plays no part
        {usd, at(2024, 3, 19), "15500.25"},
        {usd, at(2025, 1, 1), "16000"},              // after the last rate
        {eur, at(2024, 3, 4), "1"},
        {eur, at(2024, 3, 6), "17000"},
        {cur.DefaultId(), at(2024, 3, 15), "1"},     // the base currency has no rates
    };
    for (const Case& c : cases) {
        const std::optional<Currency> r = kurs_.RateAt(c.currency, c.at);
        // An empty result means that the query failed, which is different from finding no rate. It
        // has to be ruled out before the value is read.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, money(c.expected)) << qPrintable(c.at.toString(Qt::ISODate));
    }
}

TEST_F(CurrencyRateTest, DeletedRatesAndDeletedCurrenciesAreSkipped)
{
    const int usd = seedAndAdd("USD");
    rate(usd, at(2024, 3, 1), "15000");
    rate(usd, at(2024, 3, 10), "15500");
    // The rate is found by its currency and day, then marked as deleted. The answer for April must
    // fall back to the rate of 1 March and not to 1.
    ASSERT_TRUE(kurs_.SetHapus(kurs_.GetIdByTgl(usd, at(2024, 3, 10)), 5));
    EXPECT_EQ(*kurs_.RateAt(usd, at(2024, 4, 1)), money("15000"));
    // An inactive currency's rates are still found; a deleted currency's are not.
    exec(QStringLiteral("UPDATE qoGLMCurrency SET Aktif = 0 WHERE IdMCurrency = %1").arg(usd));
    EXPECT_EQ(*kurs_.RateAt(usd, at(2024, 4, 1)), money("15000"));
    // The rate rows themselves are untouched by this. That the answer drops to 1 shows that RateAt
    // also looks at the state of the currency.
    ASSERT_TRUE(cur.SetHapus(usd, 5));
    EXPECT_EQ(*kurs_.RateAt(usd, at(2024, 4, 1)), Currency(1));
}

// A failing query is reported, never answered with rate 1.
TEST_F(CurrencyRateTest, RateAtReportsAFailedQuery)
{
    const int usd = seedAndAdd("USD");
    rate(usd, at(2024, 3, 1), "15000");
    exec("RENAME TABLE qoGLTKurs TO qoGLTKurs_away");
    const std::optional<Currency> r = kurs_.RateAt(usd, at(2024, 4, 1));
    exec("RENAME TABLE qoGLTKurs_away TO qoGLTKurs");
    // An empty optional keeps a failure apart from the answer 1, which is a valid result when no
    // rate exists. With 1 returned here a foreign amount would be booked as if it were in the base
    // currency.
    EXPECT_FALSE(r.has_value());
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// A rate must be above 0 as stored (two decimals, half up).
TEST_F(CurrencyRateTest, RateMustBeAboveZero)
{
    // The test is made on the rounded value: 0.004 becomes 0.00 and is refused, 0.005 becomes 0.01
    // and passes.
    struct Case {
        const char* kurs;
        bool ok;
    } cases[] = {{"0", false}, {"-1", false}, {"0.004", false}, {"0.005", true}, {"1", true}};
    for (const Case& c : cases) {
        QString message;
        // CheckKurs is called without a table object, so the rule can be tested by itself. The
        // save below must apply it as well.
        EXPECT_EQ(TDBTKurs::CheckKurs(money(c.kurs), message), c.ok) << c.kurs;
        EXPECT_EQ(message, c.ok ? QString() : QStringLiteral("Kurs harus lebih besar dari 0."));
    }
    const int usd = seedAndAdd("USD");
    TTKurs k;
    k.IdMCurrency = usd;
    k.Kurs = Currency(0);
    // The refusal has to leave no trace: the id stays 0, no row is written and no transaction
    // remains open.
    EXPECT_FALSE(saveRate(k, 5));
    EXPECT_EQ(message, "Kurs harus lebih besar dari 0.");
    EXPECT_EQ(k.IdTKurs, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTKurs"), 0);
    EXPECT_FALSE(f->Connection->InTransaction());
}

// A second rate for a currency and day overwrites the first, which keeps its id; a third
// decimal is rounded away as the rate is stored.
TEST_F(CurrencyRateTest, SecondRateOfADayOverwritesTheFirst)
{
    const int usd = seedAndAdd("USD");
    TTKurs first;
    first.IdMCurrency = usd;
    first.IdMCurrencyDefault = cur.DefaultId();
    first.TglTKurs = at(2024, 3, 1);
    first.Kurs = money("15000");
    ASSERT_TRUE(saveRate(first, 5));
    ASSERT_GT(first.IdTKurs, 0);
    // The rate was saved for midnight and is asked for at 14:00. It must be found, because a rate
    // belongs to a day and not to a moment.
    EXPECT_TRUE(kurs_.RateExists(usd, at(2024, 3, 1, 14, 0)));

    TTKurs second = first;
    // With the id set to 0 the record is offered as a new one. The save has to discover by itself
    // that this currency already has a rate on that day.
    second.IdTKurs = 0;
    second.TglTKurs = at(2024, 3, 1, 16, 45);
    second.Kurs = money("14235.567");
    second.Keterangan = "koreksi";
    ASSERT_TRUE(saveRate(second, 6));
    // The save writes the existing id back into the record, so the caller goes on with the row
    // that was really changed.
    EXPECT_EQ(second.IdTKurs, first.IdTKurs);
    EXPECT_EQ(count("SELECT COUNT(*) FROM qoGLTKurs"), 1);

    TTKurs stored;
    ASSERT_TRUE(kurs_.GetById(first.IdTKurs, stored));
    // The typed 14235.567 is stored as 14235.57. The date is back at midnight although 16:45 was
    // given, which keeps one row per day comparable by date alone.
    EXPECT_EQ(stored.Kurs, money("14235.57"));
    EXPECT_EQ(stored.TglTKurs, at(2024, 3, 1));
    EXPECT_EQ(stored.Keterangan, "koreksi");
    // Only ids were set when the rate was saved. The codes and the name come from the currency
    // table as the row is read.
    EXPECT_EQ(stored.KdMCurrency, "USD");
    EXPECT_EQ(stored.KdMCurrencyDefault, "IDR");
    EXPECT_EQ(stored.NmMCurrencyDefault, "Rupiah");
    EXPECT_EQ(stored.IdMUserUpdate, 6);
    EXPECT_EQ(*kurs_.RateAt(usd, at(2024, 3, 1)), money("14235.57"));
}

TEST_F(CurrencyRateTest, CurrencyListShowsEachCurrencyWithItsNewestRate)
{
    const int usd = seedAndAdd("USD");
    rate(usd, at(2024, 3, 1), "15000");
    rate(usd, at(2024, 3, 10), "15500");
    QString sql;
    TDBTKurs::CurrencyListSQL(sql);
    // The list text ends so that a sort order can be appended. The test adds one because it reads
    // the rows by position.
    ASSERT_TRUE(kurs_.OpenSQL(sql + " ORDER BY KdMCurrency"));
    // The dollar has two rates but must appear once, with the newer one. A plain join on the rates
    // would give it two rows.
    ASSERT_EQ(kurs_.RecordCount(), 2);
    EXPECT_EQ(kurs_.FieldByName("KdMCurrency").AsString(), "IDR");
    // The base currency has no rate row and must still be listed. It gets 1 January 2000 and the
    // rate 1 in place of the missing values.
    EXPECT_EQ(kurs_.FieldByName("TglTKurs").AsDate(), QDate(2000, 1, 1));
    EXPECT_EQ(kurs_.FieldByName("Kurs").AsCurrency(), Currency(1));
    kurs_.Next();
    EXPECT_EQ(kurs_.FieldByName("TglTKurs").AsDate(), QDate(2024, 3, 10));
    EXPECT_EQ(kurs_.FieldByName("Kurs").AsCurrency(), money("15500"));
    kurs_.Close();
}

}  // namespace
