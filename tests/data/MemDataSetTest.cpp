/*
 * Exercises an in-memory table with a cursor, its grid model and the decimal text helpers behind
 * its money fields. Most tests run on a fresh set of document lines: a line is appended or edited,
 * its fields are written, and Post, Cancel or a cursor move settles it. Money travels as a whole
 * number of ten-thousandths in a qint64, so 1500.25 is 15002500, and the expected values are
 * written in that unit. RecNo counts from 1, while the rows in signals, in Value and in the model
 * count from 0. The load test needs a live database and creates its own table there.
 */
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "platform/data/qoDecimalText.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "tests/support/TestDatabase.h"

namespace {

// A document's lines: item code (required), quantity, price, a flag, a date, and the
// line amount computed from quantity and price.
class LinesFixture : public ::testing::Test {
protected:
    // Runs before each fixture test on a newly built ds, so hooks, rows and the Modified flag
    // never carry over from one test to the next.
    void SetUp() override
    {
        // Has to stay the first field, because codes() reads column 0. The limit of 10 characters
        // and the required flag are both relied on below, by the over-long code and by the
        // half-typed checks.
        ds.AddField("KdMBrg", TqoFieldKind::String, 10, true);
        ds.AddField("Qty", TqoFieldKind::Integer);
        ds.AddField("Harga", TqoFieldKind::Currency);
        ds.AddField("Aktif", TqoFieldKind::Boolean);
        ds.AddField("Tgl", TqoFieldKind::DateTime);
        ds.AddCalcField("Jumlah", TqoFieldKind::Currency);
        // Quantity is a plain integer and price is already in ten-thousandths, so their product is
        // in ten-thousandths too and needs no rescaling: 2 * 15002500 = 30005000, which is
        // 3000.50.
        ds.OnCalcFields = [](TqoMemDataSet& d) {
            d.FieldByName("Jumlah").SetAsCurrency(d.FieldByName("Qty").AsInteger()
                                                  * d.FieldByName("Harga").AsCurrency());
        };
    }

    // Leaves the cursor on the posted line. An ASSERT in here returns from this helper alone, so
    // the calling test records the failure but still carries on with its next statement.
    void addLine(const QString& code, qint64 qty, const QString& price)
    {
        ASSERT_TRUE(ds.Append());
        ASSERT_TRUE(ds.FieldByName("KdMBrg").SetAsString(code));
        ASSERT_TRUE(ds.FieldByName("Qty").SetAsInteger(qty));
        ASSERT_TRUE(ds.FieldByName("Harga").SetAsString(price));
        ASSERT_TRUE(ds.Post()) << ds.LastError().toStdString();
    }

    // Reads the rows by index and leaves the cursor where it was, so a test can check the order of
    // lines and then still check RecNo.
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < ds.RecordCount(); ++r)
            out << ds.Value(r, 0).toString();
        return out;
    }

    TqoMemDataSet ds;
};

}  // namespace

TEST_F(LinesFixture, AppendEditPostCancelAndDeleteKeepTheLinesRight)
{
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof());
    addLine("BRG-001", 2, "1500.25");
    addLine("BRG-002", 1, "10");
    EXPECT_EQ(codes(), QStringList({"BRG-001", "BRG-002"}));
    EXPECT_TRUE(ds.Modified());
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsBrowse);
    // The cursor stays on the line just posted, here the second, and does not go back to the top.
    EXPECT_EQ(ds.RecNo(), 2);

    // A new line cancelled goes away and the cursor returns to the line it left.
    ds.First();
    ASSERT_TRUE(ds.Append());
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.FieldByName("KdMBrg").SetAsString("X");
    ds.Cancel();
    EXPECT_EQ(codes(), QStringList({"BRG-001", "BRG-002"}));
    EXPECT_EQ(ds.RecNo(), 1);

    // An edit cancelled restores every field, the computed one too.
    ASSERT_TRUE(ds.Edit());
    ds.FieldByName("Qty").SetAsInteger(7);
    // The computed amount follows the write at once, before any Post, which is why Cancel has to
    // put it back along with the quantity.
    EXPECT_EQ(ds.FieldByName("Jumlah").AsCurrency(), 7 * 15002500);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("Qty").AsInteger(), 2);
    EXPECT_EQ(ds.FieldByName("Jumlah").AsCurrency(), 30005000);

    // Text longer than the field is refused whole, never cut; a writer on a browsing record
    // puts it into edit and Post keeps the change.
    EXPECT_FALSE(ds.FieldByName("KdMBrg").SetAsString("brg-009-too-long"));
    EXPECT_EQ(ds.FieldByName("KdMBrg").AsString(), "BRG-001");
    // Exactly ten characters, the longest code the field takes. No Edit call comes first: the
    // write itself moves the record from browse to edit.
    ASSERT_TRUE(ds.FieldByName("KdMBrg").SetAsString("brg-009-to"));
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsEdit);
    ASSERT_TRUE(ds.Post());
    EXPECT_EQ(ds.FieldByName("KdMBrg").AsString(), "brg-009-to");

    // Insert goes before the current line.
    ds.Last();
    ASSERT_TRUE(ds.Insert());
    ds.FieldByName("KdMBrg").SetAsString("MID");
    ASSERT_TRUE(ds.Post());
    EXPECT_EQ(codes(), QStringList({"brg-009-to", "MID", "BRG-002"}));

    // The cursor is on MID. Deleting a line in the middle makes the line that followed it current,
    // so BRG-002 is read next without any move.
    ASSERT_TRUE(ds.Delete());
    EXPECT_EQ(codes(), QStringList({"brg-009-to", "BRG-002"}));
    EXPECT_EQ(ds.FieldByName("KdMBrg").AsString(), "BRG-002");
    ds.Last();
    // With no line after the deleted one, the cursor falls back to the line before it, hence RecNo
    // 1. Once the last line is gone RecNo is 0, and a further Delete returns false.
    ASSERT_TRUE(ds.Delete());
    EXPECT_EQ(ds.RecNo(), 1);
    ASSERT_TRUE(ds.Delete());
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_FALSE(ds.Delete());
}

// A new line asked for while the last new one is untouched: that one goes and the new one
// takes its place, in the rows and in the grid's model alike.
TEST_F(LinesFixture, ANewLineOverAnUntouchedOneTakesItsPlace)
{
    addLine("A", 1, "1");
    addLine("B", 1, "1");
    // Attached after two lines already exist, so the model has to report them in rowCount while
    // the spy below counts just the insertions that come later.
    TqoMemDataSetModel model(&ds);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(ds.Append());
    ASSERT_TRUE(ds.Append());
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(model.rowCount(), 3);
    // Both Append calls announce an insertion, and the second again names row 2: the untouched
    // line was removed first, so the index is free again. A model that missed the removal would
    // count four rows.
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.last().at(1).toInt(), 2);
    ds.FieldByName("KdMBrg").SetAsString("C");
    ASSERT_TRUE(ds.Post());

    ds.SetRecNo(2);
    ASSERT_TRUE(ds.Insert());
    ASSERT_TRUE(ds.Insert());
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(inserted.last().at(1).toInt(), 1);
    ds.FieldByName("KdMBrg").SetAsString("M");
    ASSERT_TRUE(ds.Post());
    EXPECT_EQ(codes(), QStringList({"A", "M", "B", "C"}));
}

TEST_F(LinesFixture, WalkingTheLinesVisitsEachOnceAndStopsAtEof)
{
    addLine("A", 1, "0.1");
    addLine("B", 2, "0.1");
    addLine("C", 3, "0.1");
    qint64 total = 0;
    QStringList seen;
    // The usual loop over all lines. Next on the last line sets Eof but leaves the cursor there,
    // so RecNo is still 3 afterwards and Prior goes to 2.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        seen << ds.FieldByName("KdMBrg").AsString();
        total += ds.FieldByName("Jumlah").AsCurrency();
    }
    EXPECT_EQ(seen, QStringList({"A", "B", "C"}));
    // The amounts are 1000, 2000 and 3000 ten-thousandths. Summed as binary doubles, 0.1 + 0.2 +
    // 0.3 would not come to exactly 0.6.
    EXPECT_EQ(total, 6000);  // exactly 0.6
    EXPECT_EQ(ds.RecNo(), 3);
    ds.Prior();
    EXPECT_EQ(ds.RecNo(), 2);
    ds.First();
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.SetRecNo(3));
    EXPECT_EQ(ds.FieldByName("KdMBrg").AsString(), "C");
}

// Checks the money field at its limits: the repeated sum of 0.1, the largest qint64, a tiny
// negative amount, and the three setters that take different units.
TEST_F(LinesFixture, MoneyStaysExact)
{
    ASSERT_TRUE(ds.Append());
    auto harga = ds.FieldByName("Harga");
    qint64 sum = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(harga.SetAsString("0.1"));
        sum += harga.AsCurrency();
    }
    EXPECT_EQ(sum, 10000);
    ASSERT_TRUE(harga.SetAsString("922337203685477.5807"));  // the largest money value
    EXPECT_EQ(harga.AsCurrency(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(harga.AsString(), "922337203685477.5807");
    // SetAsCurrency takes the raw count of ten-thousandths, so -13 reads back as -0.0013.
    // SetAsInteger below takes whole units and multiplies: 25 becomes 250000.
    ASSERT_TRUE(harga.SetAsCurrency(-13));
    EXPECT_EQ(harga.AsString(), "-0.0013");
    ASSERT_TRUE(harga.SetAsInteger(25));  // whole units
    EXPECT_EQ(harga.AsCurrency(), 250000);
    // Text that is no plain decimal changes nothing.
    for (const char* bad : {"1,5", "abc", "", "1e3", "922337203685477.5808"})
        EXPECT_FALSE(harga.SetAsString(bad)) << bad;
    // Still the 25 set above. The last refused text is one ten-thousandth past the largest qint64,
    // so it is turned down rather than wrapped or clamped.
    EXPECT_EQ(harga.AsCurrency(), 250000);
    // After Clear the field is null, yet AsCurrency returns 0. Code that must tell an unset price
    // from a zero one has to ask IsNull.
    EXPECT_TRUE(harga.Clear());
    EXPECT_TRUE(harga.IsNull());
    EXPECT_EQ(harga.AsCurrency(), 0);
}

TEST(DecimalText, ParsesAndFormatsWithoutRoundingErrors)
{
    struct Parse { const char* text; std::optional<qint64> raw; };
    // A fifth decimal is rounded half away from zero: 0.00005 gives 1 and -0.00005 gives -1, while
    // 0.00004 gives 0. Surrounding spaces, a leading plus and a missing digit on one side of the
    // point are accepted. A comma is not, since this parser knows no locale.
    const Parse parses[] = {
        {"12.5", 125000}, {"-12.5", -125000}, {"+3", 30000}, {".5", 5000}, {"7.", 70000},
        {"0.00005", 1}, {"-0.00005", -1}, {"0.00004", 0}, {" 1500.2500 ", 15002500},
        {"1,5", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const Parse& p : parses)
        EXPECT_EQ(qoDecimalText::ParseMoney(QString::fromLatin1(p.text)), p.raw) << p.text;

    // The rows of the typed table hold references to these two locales, so both must stay alive
    // for as long as the table is used.
    const QLocale id(QLocale::Indonesian, QLocale::Indonesia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // Typed as the clerk's locale writes numbers, or ungrouped with either decimal sign.
    struct Typed { const char* text; const QLocale& locale; std::optional<qint64> raw; };
    // A group sign counts as grouping just when the groups are well formed. For the Indonesian
    // locale 1.234 is therefore 1234, while 12.5 and 1.23 cannot be groups and are read as
    // decimals. Mixed forms such as 12.34,5 are refused instead of guessed at. The range is
    // symmetric here: -922337203685477,5808 would fit a qint64 but is refused like its positive
    // twin.
    const Typed typed[] = {
        {"1.234,56", id, 12345600}, {"1.234", id, 12340000}, {"1.234.567", id, 12345670000},
        {"-1.234,56", id, -12345600}, {"12,5", id, 125000}, {"12.5", id, 125000},
        {"-0,0001", id, -1}, {"1,234.56", en, 12345600}, {"1,234", en, 12340000},
        {"12.5", en, 125000}, {"12,5", en, 125000}, {" 0 ", id, 0},
        {"922.337.203.685.477,5807", id, std::numeric_limits<qint64>::max()},
        {"-922337203685477,5807", id, -std::numeric_limits<qint64>::max()},
        {"922337203685477,5808", id, std::nullopt}, {"-922337203685477,5808", id, std::nullopt},
        {"1e5", id, std::nullopt}, {"l00000", id, std::nullopt}, {"", id, std::nullopt},
        {"-", id, std::nullopt}, {"1.23", id, 12300}, {"1.2345.678", id, std::nullopt},
        {"12.34,5", id, std::nullopt}, {"1,500.25", id, std::nullopt}, {"1.2.3", id, std::nullopt},
        {"1 234", id, std::nullopt}, {"1,2,3", en, std::nullopt}, {"abc", id, std::nullopt},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(qoDecimalText::ParseTypedMoney(QString::fromLatin1(t.text), t.locale), t.raw) << t.text;

    // Quantities: whole numbers within the server's 32-bit columns, with the reason when not.
    struct Whole { const char* text; std::optional<qint32> value; const char* refusal; };
    // Decimals are allowed when they are zero, so 12,00 gives 12 while 1,5 is refused. The lowest
    // value is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Whole wholes[] = {
        {"2.147.483.647", 2147483647, ""}, {"-2147483648", -2147483647 - 1, ""}, {"12,00", 12, ""},
        {"2147483648", std::nullopt, "Qty melebihi batas: paling besar 2.147.483.647, paling kecil -2.147.483.648."},
        {"1,5", std::nullopt, "Qty harus bilangan bulat."},
        {"1e5", std::nullopt, "'1e5' bukan angka yang sah."},
    };
    for (const Whole& w : wholes) {
        QString refusal;
        EXPECT_EQ(qoDecimalText::ParseTypedInteger(QString::fromLatin1(w.text), id, &refusal, QStringLiteral("Qty")), w.value) << w.text;
        EXPECT_EQ(refusal, QString::fromUtf8(w.refusal)) << w.text;
    }

    struct Format { const char* text; int decimals; bool parens; const char* idText; const char* enText; };
    // Rounding is half away from zero and may carry through all digits, as 999.995 becoming
    // 1.000,00 shows. The sign is decided after rounding: -0.001 at two decimals is zero and gets
    // neither minus nor parentheses. The 21-digit row is beyond a qint64 and a double's precision,
    // so the digits must be handled as text.
    const Format formats[] = {
        {"1234567.895", 2, true, "1.234.567,90", "1,234,567.90"},
        {"-1234.5", 2, true, "(1.234,50)", "(1,234.50)"},
        {"-1234.5", 0, false, "-1.235", "-1,235"},
        {"999.995", 2, true, "1.000,00", "1,000.00"},
        {"-0.001", 2, true, "0,00", "0.00"},
        {"0", 0, true, "0", "0"},
        {"123456789012345678901.5", 0, true, "123.456.789.012.345.678.902",
         "123,456,789,012,345,678,902"},
        {"x", 2, true, "", ""},
    };
    for (const Format& f : formats) {
        EXPECT_EQ(qoDecimalText::FormatDecimal(QString::fromLatin1(f.text), f.decimals, id, f.parens), f.idText) << f.text;
        EXPECT_EQ(qoDecimalText::FormatDecimal(QString::fromLatin1(f.text), f.decimals, en, f.parens), f.enText) << f.text;
    }
    // The lowest qint64 has no positive counterpart, so a formatter that first negates the value
    // would overflow here.
    EXPECT_EQ(qoDecimalText::MoneyToText(std::numeric_limits<qint64>::min()), "-922337203685477.5808");
}

TEST_F(LinesFixture, LocateFindsByOneOrMoreFieldsAndStaysPutWhenNothingMatches)
{
    addLine("BRG-001", 1, "10");
    addLine("BRG-002", 5, "10");
    addLine("brg-002", 9, "20.5");
    EXPECT_TRUE(ds.Locate({"KdMBrg"}, {"BRG-002"}));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_TRUE(ds.Locate({"kdmbrg", "Harga"}, {"BRG-002", "20.5"}, true));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(ds.Locate({"KdMBrg", "Harga"}, {"BRG-002", "20.5"}));  // case counts
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_TRUE(ds.Locate({"Qty"}, {qlonglong(1)}));
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_FALSE(ds.Locate({"NoSuchField"}, {1}));
    EXPECT_TRUE(ds.Locate({"Tgl"}, {QVariant()}));  // null matches null
    EXPECT_EQ(ds.RecNo(), 1);

    // Locate settles a pending line first.
    ds.Last();
    ds.FieldByName("Qty").SetAsInteger(10);
    EXPECT_TRUE(ds.Locate({"Qty"}, {qlonglong(10)}));
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsBrowse);
    EXPECT_EQ(ds.RecNo(), 3);
}

TEST_F(LinesFixture, BeforePostCanRefuseAndHoldsTheCursorOnTheLine)
{
    int afterPosts = 0;
    // Must be in place before the first addLine, whose quantity of 1 passes. Returning false stops
    // the post, and the message becomes LastError.
    ds.BeforePost = [](TqoMemDataSet& d, QString& message) {
        if (d.FieldByName("Qty").AsInteger() <= 0) {
            message = "Qty harus lebih dari 0.";
            return false;
        }
        return true;
    };
    ds.AfterPost = [&](TqoMemDataSet&) { ++afterPosts; };
    addLine("A", 1, "1");
    ASSERT_TRUE(ds.Append());
    ds.FieldByName("KdMBrg").SetAsString("B");
    // Line B never got a quantity, which reads as 0 and fails the check. The record stays in
    // insert state with its typed code intact, so the user can correct it.
    EXPECT_FALSE(ds.Post());
    EXPECT_EQ(ds.LastError(), "Qty harus lebih dari 0.");
    EXPECT_EQ(ds.state(), TqoMemDataSet::dsInsert);
    EXPECT_FALSE(ds.First());  // moving away needs the post too
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Append());
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.FieldByName("Qty").SetAsInteger(3);
    EXPECT_TRUE(ds.First());
    EXPECT_EQ(ds.RecordCount(), 2);
    // One for line A and one for the post made by First. The refused attempts do not run
    // AfterPost.
    EXPECT_EQ(afterPosts, 2);
}

TEST_F(LinesFixture, MovingOffAnUntouchedNewLineDropsItAndHalfTypedMeansNoRequiredValue)
{
    addLine("A", 1, "1");
    ASSERT_TRUE(ds.Append());
    EXPECT_TRUE(ds.IsHalfTyped());
    ds.FieldByName("Qty").SetAsInteger(4);
    EXPECT_TRUE(ds.IsHalfTyped());  // typed, but the item code is still blank
    // Spaces do not fill a required field, so the line remains half-typed.
    ds.FieldByName("KdMBrg").SetAsString("  ");
    EXPECT_TRUE(ds.IsHalfTyped());
    ds.FieldByName("KdMBrg").SetAsString("B");
    EXPECT_FALSE(ds.IsHalfTyped());
    ds.Cancel();

    ASSERT_TRUE(ds.Append());
    EXPECT_TRUE(ds.First());  // an untouched new line is dropped, not posted
    EXPECT_EQ(ds.RecordCount(), 1);

    // Clears the flag that adding line A had set, so that the final check depends on the untouched
    // edit alone.
    ds.ResetModified();
    ASSERT_TRUE(ds.Edit());
    // Next succeeds though there is no second line to go to: the result says that the pending edit
    // was settled, not that the cursor moved.
    EXPECT_TRUE(ds.Next());  // an untouched edit changes nothing
    EXPECT_FALSE(ds.Modified());
}

TEST_F(LinesFixture, ChangesAreSignalled)
{
    QSignalSpy changed(&ds, &TqoMemDataSet::changed);
    QSignalSpy rowChanged(&ds, &TqoMemDataSet::rowChanged);
    addLine("A", 1, "1");
    // Adding a line signals at least once for each of its three written fields. The exact number
    // is left open, and the later checks count from this baseline.
    const auto afterAdd = changed.count();
    EXPECT_GE(afterAdd, 3);
    ds.FieldByName("Qty").SetAsInteger(1);  // the same value: no change
    EXPECT_EQ(changed.count(), afterAdd);
    ds.FieldByName("Qty").SetAsInteger(2);
    EXPECT_EQ(changed.count(), afterAdd + 1);
    EXPECT_EQ(rowChanged.last().at(0).toInt(), 0);
    ds.Post();
    ds.Delete();
    EXPECT_GE(changed.count(), afterAdd + 2);
}

TEST(MemDataSetLoad, TakesEveryRowOfARealQueryWithExactMoney)
{
    QSqlDatabase db = ombrit::test::openConnection();
    QSqlQuery setup(db);
    // A run that stops at a failed ASSERT never reaches the drop at the end, so a leftover table
    // is removed before creating it anew.
    ASSERT_TRUE(setup.exec("DROP TABLE IF EXISTS tst_lines")) << setup.lastError().text().toStdString();
    ASSERT_TRUE(setup.exec("CREATE TABLE tst_lines (Id INT AUTO_INCREMENT PRIMARY KEY, "
                           "KdMBrg VARCHAR(20) NOT NULL, Qty INT, Harga DECIMAL(19,4), "
                           "Kurs DECIMAL(19,6), Aktif SMALLINT, Tgl DATETIME, Ket VARCHAR(50) NULL)"))
        << setup.lastError().text().toStdString();
    ASSERT_TRUE(setup.exec("INSERT INTO tst_lines (KdMBrg, Qty, Harga, Kurs, Aktif, Tgl, Ket) VALUES "
                           "('BRG-001', 3, 123456789012.3456, 15123.123456, 1, '2026-12-13 08:30:00', 'ok'), "
                           "('BRG-002', NULL, 0.0001, 1, 0, NULL, NULL), "
                           "('BRG-003', -2, -0.1000, 1, 1, '2026-01-31 00:00:00', '')"));

    auto openQuery = [&] {
        QSqlQuery q(db);
        // Has the driver hand over DECIMAL values as text instead of double. Like the forward-only
        // setting, it must be set before exec to take effect on this query.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec("SELECT * FROM tst_lines ORDER BY Id")) << q.lastError().text().toStdString();
        // LoadFromQuery must therefore take the current row before calling next. A forward-only
        // query cannot step back, so a loader that advanced first would lose BRG-001 and load two
        // rows.
        q.next();  // the system's queries stand on their first row after opening
        return q;
    };

    TqoMemDataSet ds;
    ds.AddField("KdMBrg", TqoFieldKind::String, 20, true);
    ds.AddField("Qty", TqoFieldKind::Integer);
    ds.AddField("Harga", TqoFieldKind::Currency);
    ds.AddField("Aktif", TqoFieldKind::Boolean);
    ds.AddField("Tgl", TqoFieldKind::DateTime);
    ds.AddField("Ket", TqoFieldKind::String, 50);
    // Columns are matched by name: a declared field the query lacks stays null, and the query's Id
    // and Kurs, not declared here, do no harm.
    ds.AddField("NotInQuery", TqoFieldKind::Integer);
    QSqlQuery q = openQuery();
    ASSERT_TRUE(ds.LoadFromQuery(q));
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_FALSE(ds.Modified());
    // 123456789012.3456 in ten-thousandths, with all sixteen digits kept.
    EXPECT_EQ(ds.FieldByName("Harga").AsCurrency(), 1234567890123456LL);
    EXPECT_EQ(ds.FieldByName("Qty").AsInteger(), 3);
    EXPECT_TRUE(ds.FieldByName("Aktif").AsBoolean());
    EXPECT_EQ(ds.FieldByName("Tgl").AsDateTime(), QDateTime(QDate(2026, 12, 13), QTime(8, 30)));
    EXPECT_TRUE(ds.FieldByName("NotInQuery").IsNull());
    ds.Next();
    EXPECT_TRUE(ds.FieldByName("Qty").IsNull());
    EXPECT_TRUE(ds.FieldByName("Tgl").IsNull());
    EXPECT_TRUE(ds.FieldByName("Ket").IsNull());
    EXPECT_EQ(ds.FieldByName("Harga").AsCurrency(), 1);
    EXPECT_FALSE(ds.FieldByName("Aktif").AsBoolean());
    ds.Next();
    EXPECT_EQ(ds.FieldByName("Harga").AsCurrency(), -1000);
    EXPECT_FALSE(ds.FieldByName("Ket").IsNull());

    // Undeclared, the fields come from the query: money exact, wider decimals as text.
    TqoMemDataSet bare;
    // The first query has been read to its end and cannot be rewound, so the second load needs a
    // query of its own.
    QSqlQuery q2 = openQuery();
    ASSERT_TRUE(bare.LoadFromQuery(q2));
    const auto& f = bare.Fields();
    EXPECT_EQ(f[bare.FieldIndex("Harga")].Kind, TqoFieldKind::Currency);
    // DECIMAL(19,6) has two more decimals than the money kind can hold. As money, 15123.123456
    // would be rounded to 15123.1235, so it stays text.
    EXPECT_EQ(f[bare.FieldIndex("Kurs")].Kind, TqoFieldKind::String);
    EXPECT_EQ(f[bare.FieldIndex("Qty")].Kind, TqoFieldKind::Integer);
    EXPECT_EQ(f[bare.FieldIndex("Tgl")].Kind, TqoFieldKind::DateTime);
    EXPECT_EQ(bare.FieldByName("Harga").AsString(), "123456789012.3456");
    EXPECT_EQ(bare.FieldByName("Kurs").AsString(), "15123.123456");

    // Never executed, so there is no result to read and the load reports false.
    QSqlQuery notOpen(db);
    EXPECT_FALSE(ds.LoadFromQuery(notOpen));
    setup.exec("DROP TABLE tst_lines");
}

// Which field changed, and the ends of an edit: posted, cancelled (an edit or a new record
// given up), deleted; a cancel with nothing pending says nothing.
TEST_F(LinesFixture, FieldChangesAndTheEndsOfAnEditAreSignalled)
{
    QSignalSpy field(&ds, &TqoMemDataSet::fieldChanged);
    QSignalSpy posted(&ds, &TqoMemDataSet::posted);
    QSignalSpy cancelled(&ds, &TqoMemDataSet::cancelled);
    QSignalSpy deleted(&ds, &TqoMemDataSet::deleted);
    addLine("A", 1, "1");
    EXPECT_EQ(posted.count(), 1);
    QList<int> fields;
    for (const auto& args : field)
        fields << args.at(0).toInt();
    // The indexes of code, quantity and price in the order addLine writes them. The computed
    // amount, field 5, changes as well but is not announced by this signal.
    EXPECT_EQ(fields, (QList<int>{0, 1, 2}));
    ds.FieldByName("Qty").SetAsInteger(1);  // the same value
    EXPECT_EQ(field.count(), 3);
    ds.FieldByName("Qty").SetAsInteger(5);
    EXPECT_EQ(field.last().at(0).toInt(), 1);
    ds.Cancel();
    EXPECT_EQ(cancelled.count(), 1);
    ds.Cancel();  // nothing pending
    // Cancelling this untouched new line counts as a cancel, bringing the total to 2, and returns
    // the cursor to line A, which the Delete below then removes.
    ds.Append();
    ds.Cancel();
    EXPECT_EQ(cancelled.count(), 2);
    ds.Delete();
    EXPECT_EQ(deleted.count(), 1);
    // Still the one post from addLine: neither the cancels nor the deletion report themselves as a
    // post.
    EXPECT_EQ(posted.count(), 1);
    EXPECT_TRUE(ds.IsEmpty());
}
