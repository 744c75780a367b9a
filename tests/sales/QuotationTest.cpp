// Quotations on the real server: numbers counted per calendar year, the list's computed
// texts, what orders and delivery notes took of each line, the linked numbers, the usage
// check with and without void later documents, the reads, and the line rewrite keeping ids.
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/qoSYMUser.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARTPenawaran.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

class QuotationTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char* t : {"qoARTPenawaran", "qoARTPenawaranD", "qoARTSO", "qoARTSOD",
                              "qoINTSJ", "qoINTSJD", "qoAPTPO", "qoARTJual", "qoGLPosting",
                              "qoINMBrg", "qoINMStn"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')");
        exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock) "
             "SELECT 'BRG-1', 'Barang', IdMStn, 1 FROM qoINMStn");
        item = scalar("SELECT IdMBrg FROM qoINMBrg").toInt();
    }

    std::unique_ptr<TqoMemDataSet> lines(const std::vector<int>& qtys)
    {
        auto L = std::make_unique<TqoMemDataSet>();
        TDBTPenawaranD::DefineFields(*L);
        for (int qty : qtys) {
            EXPECT_TRUE(L->Append());
            L->FieldByName("IsNew").SetAsInteger(1);
            L->FieldByName("IdTPenawaranD").SetAsInteger(L->RecordCount());
            L->FieldByName("IdMBrg").SetAsInteger(item);
            L->FieldByName("Qty").SetAsInteger(qty);
            L->FieldByName("HrgStn").SetAsCurrency(Currency(1000).raw());
            L->FieldByName("DeliveryTime").SetAsString("2 minggu");
            EXPECT_TRUE(L->Post()) << qPrintable(L->LastError());
        }
        return L;
    }

    // A saved quotation with a drawn number and lines of those quantities; its id.
    int quotation(const std::vector<int>& qtys, const QDateTime& tgl = at(2024, 5, 2))
    {
        TTPenawaran r;
        r.TglTPenawaran = tgl;
        r.IdMUserCreate = r.IdMUserUpdate = kClerk;
        QString message;
        TqoTransaction t(f->Connection);
        r.BuktiTPenawaran = db.NextBukti(r.TglTPenawaran, message);
        EXPECT_FALSE(r.BuktiTPenawaran.isEmpty()) << qPrintable(message);
        EXPECT_TRUE(db.InsertRow(r) && detail.InsertLines(r.IdTPenawaran, *lines(qtys)) &&
                    t.Commit());
        return r.IdTPenawaran;
    }

    std::vector<int> lineIds(int Id)
    {
        std::vector<int> ids;
        QSqlQuery q(openConnection());
        q.exec(QStringLiteral("SELECT IdTPenawaranD FROM qoARTPenawaranD WHERE IdTPenawaran = "
                              "%1 ORDER BY IdTPenawaranD")
                   .arg(Id));
        while (q.next())
            ids.push_back(q.value(0).toInt());
        return ids;
    }

    // A document of Header drawn from the quotation (Extra: more "column = value" pairs).
    int drawn(const char* Header, const char* Bukti, const QString& Number, int Id,
              int Void = 0, const QString& ExtraCols = {}, const QString& ExtraVals = {})
    {
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO %1 (%2, IdTPenawaran, Void%3) VALUES "
                                          "('%4', %5, %6%7)")
                               .arg(QLatin1String(Header), QLatin1String(Bukti), ExtraCols, Number)
                               .arg(Id)
                               .arg(Void)
                               .arg(ExtraVals)))
            << qPrintable(q.lastError().text());
        return q.lastInsertId().toInt();
    }

    // A line of a sales order (or delivery note) taking Qty of the quotation line.
    void takes(const char* Lines, const char* Id, int IdDoc, int IdTPenawaranD, int Qty)
    {
        exec(QStringLiteral("INSERT INTO %1 (%2, IdTPenawaranD, IdMBrg, Qty) VALUES "
                            "(%3, %4, %5, %6)")
                 .arg(QLatin1String(Lines), QLatin1String(Id))
                 .arg(IdDoc)
                 .arg(IdTPenawaranD)
                 .arg(item)
                 .arg(Qty));
    }

    GlobalFixture f;
    TDBTPenawaran db{nullptr, &f.global()};
    TDBTPenawaranD detail{nullptr, &f.global()};
    int item = 0;
};

// ---- numbers -----------------------------------------------------------------------------

// yyyy-NNNN, a counter per calendar year: the first of a year starts at 0001 whatever the
// year before reached; a deleted number is free again once it is the highest; the whole tail
// is read, so a counter past four digits in another year's number is no concern of this one.
TEST_F(QuotationTest, NumbersCountPerCalendarYear)
{
    for (const char* typed : {"2024-0345", "2023-0999", "2024-0012", "2024-00x1"})
        exec(QStringLiteral("INSERT INTO qoARTPenawaran (BuktiTPenawaran) VALUES ('%1')")
                 .arg(QLatin1String(typed)));
    exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, Hapus) VALUES ('2024-0400', 1)");
    exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, Void) VALUES ('2023-1000', 1)");
    struct Case {
        QDateTime tgl;
        const char* next;
        const char* why;
    } cases[] = {
        {at(2024, 12, 31), "2024-0346", "the year's highest live number, deleted ones aside"},
        {at(2025, 1, 1), "2025-0001", "a new year starts again"},
        {at(2023, 6, 1), "2023-1001", "void quotations keep their number and count"},
    };
    for (const Case& c : cases) {
        TqoTransaction t(f->Connection);
        QString message;
        EXPECT_EQ(db.NextBukti(c.tgl, message), c.next) << c.why;
    }

    // A deleted highest number is drawn again.
    const int a = quotation({1}, at(2026, 3, 1));
    const int b = quotation({1}, at(2026, 3, 2));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BuktiTPenawaran FROM qoARTPenawaran WHERE "
                                        "IdTPenawaran = %1").arg(b)),
              "2026-0002");
    ASSERT_TRUE(db.SetHapus(b, kClerk));
    TqoTransaction t(f->Connection);
    QString message;
    EXPECT_EQ(db.NextBukti(at(2026, 7, 1), message), "2026-0002");
    (void)a;
}

// ---- the list's texts ---------------------------------------------------------------------

TEST_F(QuotationTest, ListComputesTheTermsWarrantyAndStatusTexts)
{
    struct Case {
        int CaraBayar, DPP, Tempo;
        const char* Note;
        int Garansi, Unit, Status;
        const char* caraBayar;
        const char* garansi;
        const char* status;
    } cases[] = {
        {0, 50, 30, "", 1, 0, 0, "Tunai", "1 Tahun", "Baru"},
        {1, 50, 30, "TT", 2, 1, 1, "DP 50% Pelunasan 30 hari TT", "2 Bulan", "Diterima"},
        {1, 50, 0, "", 3, 2, 2, "DP 50%", "3 Minggu", "Ditolak"},
        {1, 30, 0, "cek", 4, 3, 3, "DP 30% cek", "4 Hari", "Pending"},
        {2, 0, 45, "", 0, 1, 4, "45 hari", "", ""},  // no warranty whatever the unit
        {3, 0, 45, "", 5, 9, 0, "", "", "Baru"},     // values outside their lists
    };
    for (const Case& c : cases) {
        exec("DELETE FROM qoARTPenawaran");
        exec(QStringLiteral("INSERT INTO qoARTPenawaran (BuktiTPenawaran, MasaBerlaku, CaraBayar, "
                            "CaraBayarDPP, CaraBayarTempo, CaraBayarKeterangan, GaransiValue, "
                            "GaransiJangkaWaktu, StatusPenawaran, IdMCust) VALUES ('2024-0001', "
                            "14, %1, %2, %3, '%4', %5, %6, %7, 999)")
                 .arg(c.CaraBayar)
                 .arg(c.DPP)
                 .arg(c.Tempo)
                 .arg(QLatin1String(c.Note))
                 .arg(c.Garansi)
                 .arg(c.Unit)
                 .arg(c.Status));
        TqoQuery q(nullptr, f->Connection);
        ASSERT_TRUE(q.OpenSQL(db.BuildListSql(true, true, -1)));
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("CaraBayarStr").AsString(), c.caraBayar);
        EXPECT_EQ(q.FieldByName("GaransiStr").AsString(), c.garansi);
        EXPECT_EQ(q.FieldByName("StatusPenawaranStr").AsString(), c.status);
        EXPECT_EQ(q.FieldByName("MasaBerlakuStr").AsString(), "14 hari");
        EXPECT_EQ(q.FieldByName("NmMCust").AsString(), "");  // the customer is missing
    }
}

// ---- what was drawn from a quotation ------------------------------------------------------

// The lines' QtySO and QtySJ count live, non-void orders and the delivery notes made
// without an order; the linked numbers list the same documents, each once, in order.
TEST_F(QuotationTest, DetailAndLinkedListShowWhatWasDrawn)
{
    const int p = quotation({10, 4});
    const std::vector<int> ids = lineIds(p);
    const int so1 = drawn("qoARTSO", "BuktiTSO", "SO-2", p);
    takes("qoARTSOD", "IdTSO", so1, ids[0], 3);
    const int so2 = drawn("qoARTSO", "BuktiTSO", "SO-1", p);
    takes("qoARTSOD", "IdTSO", so2, ids[0], 2);
    const int soVoid = drawn("qoARTSO", "BuktiTSO", "SO-VOID", p, 1);
    takes("qoARTSOD", "IdTSO", soVoid, ids[0], 100);
    const int sj = drawn("qoINTSJ", "BuktiTSJ", "SJ-1", p);
    takes("qoINTSJD", "IdTSJ", sj, ids[1], 4);
    // A note made through an order is the order's, not the quotation's.
    const int sjSo = drawn("qoINTSJ", "BuktiTSJ", "SJ-VIA-SO", p, 0, ", IdTSO",
                           QStringLiteral(", %1").arg(so1));
    takes("qoINTSJD", "IdTSJ", sjSo, ids[0], 3);
    drawn("qoAPTPO", "BuktiTPO", "PO-1", p);

    QString sql;
    ASSERT_TRUE(db.BuildDetailSql(sql));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(sql + " ORDER BY TPenawaranD.IdTPenawaranD"));
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("QtySO").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("QtySJ").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("KdMStn").AsString(), "PCS");
    q.Next();
    EXPECT_EQ(q.FieldByName("QtySO").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("QtySJ").AsInteger(), 4);
    q.Close();

    ASSERT_TRUE(db.BuildLineListSql(sql));
    ASSERT_TRUE(q.OpenSQL(sql + " ORDER BY TPenawaranD.IdTPenawaranD"));
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("QtySO").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("CaraBayarStr").AsString(), "Tunai");
    q.Close();

    ASSERT_TRUE(q.OpenSQL(db.BuildLinkedListSql()));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("BuktiTSO").AsString(), "SO-1, SO-2");
    EXPECT_EQ(q.FieldByName("BuktiTSJ").AsString(), "SJ-1");
    EXPECT_EQ(q.FieldByName("BuktiTPO").AsString(), "PO-1");
}

// ---- usage, reads, edits, lines -----------------------------------------------------------

// Delivery notes first, then purchase orders, sales orders and invoices; void ones count
// only with the flag (edit, delete); a posted quotation is in use first of all; a check that
// cannot run refuses.
TEST_F(QuotationTest, InUseNamesTheFirstDocumentFound)
{
    const int p = quotation({5}, at(2024, 4, 2));
    const QString bukti = "2024-0001";
    auto check = [&](bool countVoid) {
        QString message;
        return db.CheckInUse(p, bukti, countVoid, message) ? message : QString();
    };
    EXPECT_EQ(check(true), "");
    drawn("qoARTSO", "BuktiTSO", "SO-V", p, 1);
    EXPECT_EQ(check(false), "");
    EXPECT_EQ(check(true), "Surat Penawaran Harga 2024-0001 sudah pernah digunakan pada "
                           "transaksi PO In SO-V.");
    drawn("qoARTJual", "BuktiTJual", "INV-1", p);
    EXPECT_EQ(check(false), "Surat Penawaran Harga 2024-0001 sudah pernah digunakan pada "
                            "transaksi Invoice INV-1.");
    drawn("qoAPTPO", "BuktiTPO", "PO-1", p);
    EXPECT_EQ(check(false), "Surat Penawaran Harga 2024-0001 sudah pernah digunakan pada "
                            "transaksi PO Out PO-1.");
    drawn("qoINTSJ", "BuktiTSJ", "SJ-2", p);
    drawn("qoINTSJ", "BuktiTSJ", "SJ-1", p);
    EXPECT_EQ(check(false), "Surat penawaran harga 2024-0001 sudah pernah digunakan pada "
                            "transaksi Surat Jalan SJ-1.");

    exec("RENAME TABLE qoINTSJ TO qoINTSJ_away");
    const QString unreadable = check(false);
    exec("RENAME TABLE qoINTSJ_away TO qoINTSJ");
    EXPECT_EQ(unreadable, "Pemakaian surat penawaran harga 2024-0001 tidak dapat diperiksa, "
                          "data tidak bisa dihapus.");

    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)");
    EXPECT_EQ(check(false), "Surat penawaran harga 2024-0001 sudah diposting.");
}

// Void quotations are read with their joined names; deleted ones are not; an edit from a
// stale record leaves Void and the print count alone; the status setter touches nothing else.
TEST_F(QuotationTest, ReadsEditsAndTheStatus)
{
    const int p = quotation({1});
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('C-1', 'Pelanggan')");
    exec(QStringLiteral("UPDATE qoARTPenawaran SET IdMCust = (SELECT Max(IdMCust) FROM "
                        "qoARMCust) WHERE IdTPenawaran = %1").arg(p));
    TTPenawaran stale;
    ASSERT_TRUE(db.GetById(p, stale));
    EXPECT_EQ(stale.MasaBerlaku, 30);
    EXPECT_EQ(stale.PPNP, Currency(11));
    ASSERT_TRUE(db.SetVoid(p, kClerk) && db.IncCountPrint(p, 2));
    TTPenawaran r;
    EXPECT_TRUE(db.GetByKode("2024-0001", r));
    EXPECT_TRUE(r.Void);
    EXPECT_EQ(r.CountPrint, 2);

    stale.Keterangan = "diubah";
    ASSERT_TRUE(db.UpdateRow(stale));
    ASSERT_TRUE(db.SetStatusPenawaran(p, 1));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(',', Void, CountPrint, Keterangan, "
                                        "StatusPenawaran) FROM "
                                        "qoARTPenawaran WHERE IdTPenawaran = %1").arg(p)),
              "1,2,diubah,1");

    ASSERT_TRUE(db.SetHapus(p, kClerk));
    EXPECT_FALSE(db.GetById(p, r));
    EXPECT_FALSE(db.GetByKode("2024-0001", r));
    EXPECT_EQ(db.GetIdByKode("2024-0001"), 0);
}

// Writing the lines again keeps the ids of the loaded ones, so the order lines pointing at
// them still count; a removed line is gone.
TEST_F(QuotationTest, RewritingLinesKeepsTheIdsOfLoadedOnes)
{
    const int p = quotation({5, 5});
    const std::vector<int> before = lineIds(p);

    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(TDBTPenawaranD::BuildSelectSql() +
                          QStringLiteral(" WHERE TPenawaranD.IdTPenawaran = %1").arg(p)));
    EXPECT_EQ(q.FieldByName("KdMBrg").AsString(), "BRG-1");
    EXPECT_EQ(q.FieldByName("DeliveryTime").AsString(), "2 minggu");
    EXPECT_EQ(q.FieldByName("HrgStn").AsCurrency(), Currency(1000));
    EXPECT_EQ(q.FieldByName("IsNew").AsInteger(), 0);
    q.Close();

    auto L = lines({7, 3});  // the first loaded line kept with a new quantity, one typed
    L->First();
    L->Edit();
    L->FieldByName("IsNew").SetAsInteger(0);
    L->FieldByName("IdTPenawaranD").SetAsInteger(before.at(1));
    ASSERT_TRUE(L->Post());
    TqoTransaction t(f->Connection);
    ASSERT_TRUE(detail.DeleteLines(p) && detail.InsertLines(p, *L) && t.Commit());
    const std::vector<int> after = lineIds(p);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at(0), before.at(1));
    EXPECT_GT(after.at(1), before.at(1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Qty FROM qoARTPenawaranD WHERE IdTPenawaranD = %1")
                         .arg(before.at(1))),
              7);
}

}  // namespace
