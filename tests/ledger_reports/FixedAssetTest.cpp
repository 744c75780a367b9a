// Fixed assets: what the table writes, its checks, and the columns only the posting run keeps.
#include <QDate>
#include <gtest/gtest.h>

#include "ledger/qoGLMFixedAsset.h"
#include "tests/ledger_reports/LedgerFixture.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

// Checks the fixed asset table on the test database, with a chart of accounts seeded before each
// test. asset() builds a valid record that the tests vary, and the table class inserts, edits,
// checks or deletes it. depreciate() changes the depreciation columns by direct SQL, so a record
// held in memory goes stale as it would during a posting run. Stored values are read back with
// GetById, or with plain SQL where the class hides the row or a joined list is wanted.
class FixedAssetTest : public ::testing::Test {
protected:
    void SetUp() override { seedChart(); }

    TMFixedAsset asset(const QString& kode)
    {
        TMFixedAsset a;
        a.KdMFixedAsset = kode;
        a.NmMFixedAsset = "Mobil box " + kode;
        // The time of day is set on purpose: the insert test expects the stored date to come back
        // at 00:00.
        a.TglPerolehan = QDateTime(QDate(2019, 1, 15), QTime(13, 45));
        a.HargaPerolehan = C("10000000");
        a.UmurEkonomis = 48;
        // The price over 48 months, 10000000 / 48 = 208333.33, without its decimals.
        a.NilaiDepresiasi = C("208333");
        a.IdMPrkBiaya = Biaya;
        a.IdMPrkAkumulasi = Piutang;
        a.IdMUserCreate = a.IdMUserUpdate = 3;
        a.TglCreate = a.TglUpdate = QDateTime(QDate(2019, 1, 16), QTime(8, 0));
        a.Keterangan = "Gudang timur";
        return a;
    }

    // The posting run's months and accumulation, booked directly.
    void depreciate(int id, int months, const char* amount)
    {
        // The amount is the total for all the months, not a monthly figure. Its marker stands
        // twice, so the accumulation rises by exactly what the book value loses: 416666 turns
        // 10000000 into 9583334.
        exec(QString("UPDATE qoGLMFixedAsset SET PeriodeDepresiasi = PeriodeDepresiasi + %1, "
                     "AkkDepresiasi = AkkDepresiasi + %2, NilaiBuku = NilaiBuku - %2 "
                     "WHERE IdMFixedAsset = %3")
                 .arg(months)
                 .arg(QString::fromLatin1(amount))
                 .arg(id));
    }

    GlobalFixture f;
    // Must stay below f, whose global object it takes by address when constructed.
    TDBMFixedAsset table{nullptr, &f.global()};
};

TEST_F(FixedAssetTest, ANewRecordStartsOnTheFirstOfTheMonthWith48Months)
{
    TMFixedAsset a = asset("X");
    // Clearing a filled record shows that old values are really overwritten, which a fresh one
    // could not prove.
    a.Clear();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(a.TglPerolehan, QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
    EXPECT_EQ(a.UmurEkonomis, 48);
    EXPECT_TRUE(a.Aktif);
    EXPECT_EQ(a.IdMFixedAsset, 0);
    EXPECT_TRUE(a.KdMFixedAsset.isEmpty());
    EXPECT_EQ(a.HargaPerolehan, Currency());
    EXPECT_EQ(a.IdMPrkBiaya, 0);
}

TEST_F(FixedAssetTest, InsertTakesItsIdFromTheInsertAndACopyStartsUndepreciated)
{
    TMFixedAsset a = asset("FA-001");
    // A Save As copy of a depreciated asset carries its source's values.
    a.PeriodeDepresiasi = 5;
    // Five months of 208333 make 1041665, which leaves 8958335 of the price as book value.
    a.AkkDepresiasi = C("1041665");
    a.NilaiBuku = C("8958335");
    QString message;
    ASSERT_TRUE(table.SaveRow(a, 1, a, 3, message));  // as the entry window saves it
    ASSERT_NE(a.IdMFixedAsset, 0);
    EXPECT_EQ(table.GetIdByKode("FA-001"), a.IdMFixedAsset);
    // The record in memory is reset along with the stored row, so the window goes on with the
    // values that were saved.
    EXPECT_EQ(a.PeriodeDepresiasi, 0);
    EXPECT_EQ(a.NilaiBuku, C("10000000"));

    TMFixedAsset back;
    ASSERT_TRUE(table.GetById(a.IdMFixedAsset, back));
    EXPECT_EQ(back.KdMFixedAsset, "FA-001");
    EXPECT_EQ(back.NmMFixedAsset, "Mobil box FA-001");
    EXPECT_EQ(back.TglPerolehan, QDateTime(QDate(2019, 1, 15), QTime(0, 0))) << "the day only";
    EXPECT_EQ(back.HargaPerolehan, C("10000000"));
    EXPECT_EQ(back.UmurEkonomis, 48);
    EXPECT_EQ(back.NilaiDepresiasi, C("208333"));
    EXPECT_EQ(back.PeriodeDepresiasi, 0);
    EXPECT_EQ(back.AkkDepresiasi, Currency());
    EXPECT_EQ(back.NilaiBuku, C("10000000"));
    EXPECT_EQ(back.IdMPrkBiaya, int(Biaya));
    EXPECT_EQ(back.IdMPrkAkumulasi, int(Piutang));
    EXPECT_EQ(back.IdMUserCreate, 3);
    EXPECT_EQ(back.TglCreate, a.TglCreate);
    EXPECT_TRUE(back.Aktif);
    EXPECT_EQ(back.Keterangan, "Gudang timur");

    // The list names both accounts of the live chart.
    QString sql;
    table.BuildListSql(sql);
    // The list statement is wrapped as a derived table, so the filter can name an output column
    // whatever clauses the statement itself ends with.
    const QList<Row> list = openRows(table, "SELECT * FROM (" + sql + ") L WHERE IdMFixedAsset = " +
                                                QString::number(a.IdMFixedAsset));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].value("KdNmMPrkBiaya").AsString(), "5-100 - Biaya Gaji");
    EXPECT_EQ(list[0].value("KdNmMPrkAkumulasi").AsString(), "1-200 - Piutang Usaha");
}

TEST_F(FixedAssetTest, AnEditNeverWritesBackTheDepreciationColumns)
{
    TMFixedAsset a = asset("FA-002");
    ASSERT_TRUE(table.InsertRow(a));
    // The posting run books two months while the entry window holds the old values.
    depreciate(a.IdMFixedAsset, 2, "416666");
    a.Keterangan = "Dipindah ke gudang barat";
    a.NilaiDepresiasi = C("200000");
    // The record in memory knows nothing of the two booked months. Writing its depreciation
    // columns would undo them, so the edit may store only the note and the monthly amount here.
    ASSERT_TRUE(table.UpdateRow(a));
    TMFixedAsset back;
    ASSERT_TRUE(table.GetById(a.IdMFixedAsset, back));
    EXPECT_EQ(back.Keterangan, "Dipindah ke gudang barat");
    EXPECT_EQ(back.NilaiDepresiasi, C("200000"));
    EXPECT_EQ(back.PeriodeDepresiasi, 2);
    EXPECT_EQ(back.AkkDepresiasi, C("416666"));
    EXPECT_EQ(back.NilaiBuku, C("9583334"));

    // On an undepreciated asset the book value follows a changed price.
    TMFixedAsset b = asset("FA-003");
    ASSERT_TRUE(table.InsertRow(b));
    b.HargaPerolehan = C("12000000.50");
    // With nothing depreciated yet, the stored book value must come from the price, and this 1
    // must be ignored.
    b.NilaiBuku = C("1");  // whatever the window held
    ASSERT_TRUE(table.UpdateRow(b));
    ASSERT_TRUE(table.GetById(b.IdMFixedAsset, back));
    EXPECT_EQ(back.NilaiBuku, C("12000000.50"));
    EXPECT_EQ(back.AkkDepresiasi, Currency());
}

TEST_F(FixedAssetTest, PostedCheckAndCodeLookupAmongLiveAssets)
{
    TMFixedAsset a = asset("FA-010");
    ASSERT_TRUE(table.InsertRow(a));
    QString message;
    EXPECT_FALSE(table.CheckPosted(a.IdMFixedAsset, "Mobil", message));
    depreciate(a.IdMFixedAsset, 1, "208333");
    // One booked month is enough to count as posted. The message uses the name passed in, not the
    // stored "Mobil box FA-010".
    EXPECT_TRUE(table.CheckPosted(a.IdMFixedAsset, "Mobil", message));
    EXPECT_EQ(message, "Asset Mobil sudah pernah diposting.");
    // An unknown id counts as not posted, and the message left by the call before is emptied.
    EXPECT_FALSE(table.CheckPosted(999999, "Tidak ada", message));
    EXPECT_TRUE(message.isEmpty());

    // A check that cannot run refuses.
    f.dialogs.clear();
    // Without its table the query fails, and the check must then answer as if the asset were
    // posted. The result is kept in a variable so that the table has its name back before anything
    // is compared.
    exec("RENAME TABLE qoGLMFixedAsset TO qoGLMFixedAssetX");
    const bool refused = table.CheckPosted(a.IdMFixedAsset, "Mobil", message);
    exec("RENAME TABLE qoGLMFixedAssetX TO qoGLMFixedAsset");
    EXPECT_TRUE(refused);
    EXPECT_EQ(f.dialogs.errors().size(), 1);

    // The code belongs to live assets only.
    EXPECT_TRUE(table.KodeExists("FA-010"));
    // The apostrophe has to be treated as part of the code; unescaped it would end the SQL string
    // early.
    EXPECT_FALSE(table.KodeExists("FA-0'10"));
    ASSERT_TRUE(table.SetHapus(a.IdMFixedAsset, 7));
    EXPECT_FALSE(table.KodeExists("FA-010"));
    EXPECT_EQ(table.GetIdByKode("FA-010"), 0);
    TMFixedAsset gone;
    EXPECT_FALSE(table.GetById(a.IdMFixedAsset, gone));
    // GetById no longer returns a deleted asset, so the row that remains is read directly.
    const QList<Row> row = openRows(table, "SELECT Hapus, IdMUserUpdate, TglUpdate FROM "
                                           "qoGLMFixedAsset WHERE IdMFixedAsset = " +
                                               QString::number(a.IdMFixedAsset));
    ASSERT_EQ(row.size(), 1);
    EXPECT_TRUE(row[0].value("Hapus").AsBoolean());
    EXPECT_EQ(row[0].value("IdMUserUpdate").AsInteger(), 7);
    // asset() dates the record in 2019, so a later year shows that the delete stamped the row
    // itself.
    EXPECT_GT(row[0].value("TglUpdate").AsDateTime().date().year(), 2020);
    // A new asset may take the deleted one's code.
    TMFixedAsset again = asset("FA-010");
    ASSERT_TRUE(table.InsertRow(again));
    EXPECT_EQ(table.GetIdByKode("FA-010"), again.IdMFixedAsset);
}

TEST_F(FixedAssetTest, PriceLifeAndMonthlyAmountMustBeAboveZero)
{
    // An empty message marks a case that must pass. The 0.01 row with one month shows that
    // anything above zero is enough. The last row breaks all three rules and expects the price
    // message, since the price is checked first.
    const struct {
        const char* harga;
        int umur;
        const char* depresiasi;
        const char* message;
    } cases[] = {
        {"10000000", 48, "208333", ""},
        {"0.01", 1, "0.01", ""},
        {"0", 48, "208333", "Harga Perolehan harus lebih besar dari 0."},
        {"-5000", 48, "208333", "Harga Perolehan harus lebih besar dari 0."},
        {"10000000", 0, "208333", "Umur Ekonomis harus lebih besar dari 0."},
        {"10000000", -12, "208333", "Umur Ekonomis harus lebih besar dari 0."},
        {"10000000", 48, "0", "Nilai Depresiasi harus lebih besar dari 0."},
        {"10000000", 48, "-1", "Nilai Depresiasi harus lebih besar dari 0."},
        {"0", 0, "0", "Harga Perolehan harus lebih besar dari 0."},  // the first failure wins
    };
    for (const auto& c : cases) {
        TMFixedAsset a = asset("FA-100");
        a.HargaPerolehan = C(c.harga);
        a.UmurEkonomis = c.umur;
        a.NilaiDepresiasi = C(c.depresiasi);
        // Starts with old text, so a passing case also proves that the check empties the message
        // instead of leaving it alone.
        QString message = "lama";
        EXPECT_EQ(table.CheckAmounts(a, message), QString(c.message).isEmpty()) << c.message;
        EXPECT_EQ(message, c.message);
    }
}

}  // namespace
