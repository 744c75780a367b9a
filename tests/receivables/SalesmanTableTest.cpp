// Salesmen on the real server: the joined reads, live codes, the ten in-use rules in their
// order (void documents count, deleted ones do not, a rule that cannot run refuses) and the
// picker of active salesmen.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "forms/qoBrowseForm.h"
#include "foundation/qoSYMUser.h"
#include "parties/qoARMSales.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;

class SalesmanTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoARMSales", "qoINMKategoriBrg", "qoINTSJ", "qoINTLPB", "qoARTSACust",
                              "qoARTPenawaran", "qoARTSO", "qoARTJual", "qoARTRJual",
                              "qoKBTTransfer"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // A salesman saved as the entry window saves him; his id.
    int add(const QString& kode, const QString& nama, int manager = 0, bool aktif = true)
    {
        TMSales r;
        r.KdMSales = kode;
        r.NmMSales = nama;
        r.IdMSalesManager = manager;
        r.Kota = QStringLiteral("Kota ") + kode;
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(sales.SaveRow(r, 1, TMSales(), kClerk, message)) << qPrintable(message);
        return r.IdMSales;
    }

    GlobalFixture f;
    TDBMSales sales{nullptr, &f.global()};
};

TEST_F(SalesmanTable, ReadsJoinTheManagerAndFindInactiveSalesmen)
{
    const int boss = add("BOS", "Pak Bos", 0, false);
    const int budi = add("BUDI", "Budi", boss);
    EXPECT_GT(budi, boss);  // the id comes from the insert

    TMSales r;
    ASSERT_TRUE(sales.GetByKode("BUDI", r));
    EXPECT_EQ(r.IdMSales, budi);
    EXPECT_EQ(r.IdMSalesManager, boss);
    EXPECT_EQ(r.KdMSalesManager, "BOS");
    EXPECT_EQ(r.NmMSalesManager, "Pak Bos");
    EXPECT_EQ(r.Kota, "Kota BUDI");
    EXPECT_EQ(r.IdMUserCreate, kClerk);

    // An inactive salesman is found; one without a manager shows an empty one.
    r.Clear();
    ASSERT_TRUE(sales.GetById(boss, r));
    EXPECT_FALSE(r.Aktif);
    EXPECT_EQ(r.KdMSalesManager, "");
    EXPECT_EQ(r.NmMSalesManager, "");

    // No manager: id 0 reads nothing.
    r.Clear();
    EXPECT_FALSE(sales.GetById(0, r));
    EXPECT_EQ(r.IdMSales, 0);

    // A deleted manager is still named; a deleted salesman is not found.
    ASSERT_TRUE(sales.SetHapus(boss, kClerk));
    ASSERT_TRUE(sales.GetById(budi, r));
    EXPECT_EQ(r.NmMSalesManager, "Pak Bos");
    EXPECT_FALSE(sales.GetById(boss, r));
    EXPECT_EQ(sales.GetIdByKode("BOS"), 0);
    EXPECT_EQ(sales.GetIdByKode("BUDI"), budi);
}

TEST_F(SalesmanTable, CodesAreUniqueAmongLiveSalesmen)
{
    const int first = add("ANI", "Ani");
    EXPECT_TRUE(sales.KodeExists("ANI"));
    TMSales twin;
    twin.KdMSales = "ANI";
    twin.NmMSales = "Ani Kedua";
    QString message;
    EXPECT_FALSE(sales.SaveRow(twin, 1, TMSales(), kClerk, message));
    EXPECT_EQ(message, "Kode Sales ANI sudah pernah ada, data tidak bisa disimpan.");
    EXPECT_EQ(twin.IdMSales, 0);

    // The database holds the same rule where the check is passed by.
    QSqlQuery q(openConnection());
    EXPECT_FALSE(q.exec("INSERT INTO qoARMSales (KdMSales, NmMSales) VALUES ('ANI', 'x')"));

    // Once deleted, the code is free again.
    ASSERT_TRUE(sales.SetHapus(first, kClerk));
    EXPECT_FALSE(sales.KodeExists("ANI"));
    EXPECT_GT(add("ANI", "Ani Baru"), first);
}

// Each rule in its order: with every table naming the salesman, the first rule speaks; its
// row deleted, the next one does. Void rows count.
TEST_F(SalesmanTable, InUseRulesInTheirOrder)
{
    const int id = add("SRI", "Sri");
    const int other = add("LAIN", "Lain");
    const QString s = QString::number(id), o = QString::number(other);
    struct Rule {
        const char* table;
        QString insert;  // a live row that names Sri
        const char* message;
    } rules[] = {
        {"qoINMKategoriBrg",
         "INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, IdMSalesManager) VALUES ('K1', " + s + ")",
         "Sales Sri sudah pernah digunakan pada master kategori barang."},
        {"qoINTSJ", "INSERT INTO qoINTSJ (BuktiTSJ, IdMSales, IdMSalesManager, Void) VALUES ('SJ-1', " + o + ", " + s + ", 1)",
         "Sales Sri sudah pernah digunakan pada transaksi surat jalan SJ-1."},
        {"qoINTLPB", "INSERT INTO qoINTLPB (BuktiTLPB, IdMSales) VALUES ('LPB-1', " + s + ")",
         "Sales Sri sudah pernah digunakan pada transaksi penerimaan barang LPB-1."},
        {"qoARMSales", "UPDATE qoARMSales SET IdMSalesManager = " + s + " WHERE IdMSales = " + o,
         "Sales Sri merupakan manager dari sales lain."},
        {"qoARTSACust", "INSERT INTO qoARTSACust (BuktiTSACust, IdMSales) VALUES ('SA-1', " + s + ")",
         "Sales Sri sudah pernah digunakan pada saldo awal piutang SA-1."},
        {"qoARTPenawaran", "INSERT INTO qoARTPenawaran (BuktiTPenawaran, IdMSales, IdMSalesManager) VALUES ('PH-1', " + o + ", " + s + ")",
         "Sales Sri sudah pernah digunakan pada transaksi penawaran harga PH-1."},
        {"qoARTSO", "INSERT INTO qoARTSO (BuktiTSO, IdMSales) VALUES ('SO-1', " + s + ")",
         "Sales Sri sudah pernah digunakan pada transaksi PO In SO-1."},
        // Only the manager of an invoice another salesman made.
        {"qoARTJual", "INSERT INTO qoARTJual (BuktiTJual, IdMSales, IdMSalesManager) VALUES ('INV-1', " + o + ", " + s + ")",
         "Sales Sri sudah pernah digunakan pada transaksi invoice INV-1."},
        {"qoARTRJual", "INSERT INTO qoARTRJual (BuktiTRJual, IdMSales, Void) VALUES ('RJ-1', " + s + ", 1)",
         "Sales Sri sudah pernah digunakan pada transaksi retur penjualan RJ-1."},
        {"qoKBTTransfer", "INSERT INTO qoKBTTransfer (BuktiTTransfer, IdMSales) VALUES ('KB-1', " + s + ")",
         "Sales Sri sudah pernah digunakan pada transaksi Kas/Bank KB-1."},
    };
    QString message;
    EXPECT_FALSE(sales.CheckInUse(id, "Sri", message)) << qPrintable(message);
    for (const Rule& r : rules)
        exec(r.insert);
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.table);
        EXPECT_TRUE(sales.CheckInUse(id, "Sri", message));
        EXPECT_EQ(message, r.message);
        exec(QStringLiteral("UPDATE ") + QLatin1String(r.table) + QStringLiteral(" SET Hapus = 1") +
             (QLatin1String(r.table) == QLatin1String("qoARMSales")
                  ? QStringLiteral(" WHERE IdMSales = ") + o
                  : QString()));
    }
    EXPECT_FALSE(sales.CheckInUse(id, "Sri", message)) << qPrintable(message);
    EXPECT_FALSE(sales.CheckInUse(other, "Lain", message)) << qPrintable(message);
}

TEST_F(SalesmanTable, OwnManagerIsInUseAndAFailedRuleRefuses)
{
    const int id = add("DIA", "Dia");
    exec("UPDATE qoARMSales SET IdMSalesManager = IdMSales WHERE IdMSales = " + QString::number(id));
    QString message;
    EXPECT_TRUE(sales.CheckInUse(id, "Dia", message));
    EXPECT_EQ(message, "Sales Dia merupakan manager dari sales lain.");

    // A rule that cannot run refuses, even where no later table names him.
    exec("UPDATE qoARMSales SET IdMSalesManager = 0");
    f.dialogs.clear();
    exec("RENAME TABLE qoARTSO TO qoARTSO_away");
    const bool used = sales.CheckInUse(id, "Dia", message);
    exec("RENAME TABLE qoARTSO_away TO qoARTSO");
    EXPECT_TRUE(used);
    EXPECT_EQ(message, "Pemakaian sales Dia tidak dapat diperiksa, data tidak bisa dihapus.");
    EXPECT_FALSE(f.dialogs.errors().isEmpty());
}

TEST_F(SalesmanTable, PickerOffersActiveSalesmenWithTheirManagers)
{
    const int boss = add("BOS", "Pak Bos");
    add("ANI", "Ani", boss);
    add("OFF", "Tidak Aktif", 0, false);
    TFormqoBrowse* b = sales.Browse();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, sales.Browse());
    QStringList captions;
    for (TGridExField* c : b->Fields.VisibleFields())
        captions << c->Caption + QLatin1Char(':') + QString::number(c->Width);
    EXPECT_EQ(captions, (QStringList{"Kode:80", "Nama:170", "Manager:120", "Kota:90",
                                     "Keterangan:200"}));
    EXPECT_EQ(b->IdFieldName, "IdMSales");
    EXPECT_EQ(b->DefaultFilterFieldIdx, 1);

    QSqlQuery q(openConnection());
    ASSERT_TRUE(q.exec("SELECT KdMSales, NmMSalesManager FROM " + b->FromText + " ORDER BY KdMSales"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    EXPECT_EQ(rows, (QStringList{"ANI|Pak Bos", "BOS|"}));
}

}  // namespace
