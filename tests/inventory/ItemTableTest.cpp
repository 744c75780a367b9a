// The item table on the real server: what each mode writes, the opening-stock row that comes
// with a new item, codes unique over stocked and cost items, codes drawn per category (also by
// two workstations at once), the in-use checks and the list statement.
#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoINMBrg.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = 7;

// Saves as an entry window does: one transaction, the stamps, the code check.
bool saveItem(TDBMBrg& Table, TMBrg& Record, int Mode = 1, QString* Message = nullptr)
{
    QString message;
    const bool ok = Table.SaveRow(Record, Mode, Record, kClerk, message);
    if (Message)
        *Message = message;
    return ok;
}

TMBrg item(const QString& Kode, const QString& Nama = QStringLiteral("Barang"))
{
    TMBrg r;
    r.KdMBrg = Kode;
    r.NmMBrg = Nama;
    r.Barcode = Kode;
    return r;
}

int categoryId(const QString& Kode)
{
    return scalar("SELECT IdMKategoriBrg FROM qoINMKategoriBrg WHERE KdMKategoriBrg = " + SqlStr(Kode))
        .toInt();
}

class ItemTableTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TDBMBrg all{nullptr, &f.global(), 0};
    TDBMBrg stocked{nullptr, &f.global(), 1};
    TDBMBrg costs{nullptr, &f.global(), 2};

    void SetUp() override
    {
        for (const char* t : {"qoINMBrg", "qoINTSABrg", "qoINMKategoriBrg", "qoINMStn", "qoGLPosting",
                              "qoGLMPrk"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        for (const char* k : {"A", "AB", "%", "A_"})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, NmMKategoriBrg, "
                                            "Aktif) VALUES (") +
                             SqlStr(QLatin1String(k)) + ", 'Kategori', 1)"));
        f.dialogs.clear();
    }

    // The next code of a category, drawn as a save draws it (inside a transaction); the
    // message of a refusal in Message.
    QString nextKode(const QString& Kategori, QString& Message)
    {
        TqoTransaction t(f->Connection);
        EXPECT_TRUE(t.Started());
        return stocked.NextKode(Kategori, Message);
    }

    QString row(int IdMBrg, const char* Columns)
    {
        return scalarText(QStringLiteral("SELECT CONCAT_WS('|', ") + QLatin1String(Columns) +
                          ") FROM qoINMBrg WHERE IdMBrg = " + SqlInt(IdMBrg));
    }
};

// ---- what each mode writes ------------------------------------------------------------------

// A cost item keeps none of the stock columns and a stocked item no expense account, whatever
// the record holds; mode 0 writes every column.
TEST_F(ItemTableTest, EachModeWritesItsOwnColumns)
{
    const char* columns = "IdMStn, IdMJenisBrg, IdMKategoriBrg, IdMMerk, TipeBrg, MinStock, MaxStock, "
                          "HasStock, HasSN, IdMPrkPersediaan, IdMPrkHPP, IdMPrkBiaya";
    struct Case {
        int mode;
        const char* stored;
    } cases[] = {
        {0, "1|2|3|4|Besi|5|50|1|1|6|7|8"},
        {1, "1|2|3|4|Besi|5|50|1|1|6|7|0"},
        {2, "0|0|0|0||0|0|0|0|0|0|8"},
    };
    int n = 0;
    for (const Case& c : cases) {
        TDBMBrg table(nullptr, &f.global(), c.mode);
        TMBrg r = item(QStringLiteral("M%1").arg(++n));
        r.IdMStn = 1, r.IdMJenisBrg = 2, r.IdMKategoriBrg = 3, r.IdMMerk = 4;
        r.TipeBrg = QStringLiteral("Besi");
        r.MinStock = 5, r.MaxStock = 50;
        r.HasStock = r.HasSN = true;
        r.IdMPrkPersediaan = 6, r.IdMPrkHPP = 7, r.IdMPrkBiaya = 8;
        ASSERT_TRUE(saveItem(table, r)) << c.mode;
        EXPECT_EQ(row(r.IdMBrg, columns), QLatin1String(c.stored)) << "insert, mode " << c.mode;
        // An edit writes the same way.
        const TMBrg loaded = r;
        r.NmMBrg = QStringLiteral("Diubah");
        QString message;
        ASSERT_TRUE(table.SaveRow(r, 2, loaded, kClerk, message)) << message.toStdString();
        EXPECT_EQ(row(r.IdMBrg, columns), QLatin1String(c.stored)) << "update, mode " << c.mode;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A new item comes with its opening stock of 0, dated the first day of this month, with the
// item's stamps; an edit keeps the creating user and never brings a second row.
TEST_F(ItemTableTest, NewItemComesWithItsOpeningStockRow)
{
    TMBrg r = item("SEMEN");
    ASSERT_TRUE(saveItem(stocked, r));
    ASSERT_GT(r.IdMBrg, 0);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', COUNT(*), Max(TglTSABrg), Max(Qty), Max(HPP), "
                         "Max(SubTotal), Max(IdMUserCreate), Max(IdMUserUpdate)) FROM qoINTSABrg "
                         "WHERE IdMBrg = " + SqlInt(r.IdMBrg)),
              QStringLiteral("1|%1 00:00:00|0|0.0000|0.0000|7|7")
                  .arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate)));
    EXPECT_EQ(scalarText("SELECT TglCreate FROM qoINTSABrg WHERE IdMBrg = " + SqlInt(r.IdMBrg)),
              scalarText("SELECT TglCreate FROM qoINMBrg WHERE IdMBrg = " + SqlInt(r.IdMBrg)));

    const TMBrg loaded = r;
    r.NmMBrg = QStringLiteral("Semen 40 kg");
    QString message;
    ASSERT_TRUE(stocked.SaveRow(r, 2, loaded, 9, message)) << message.toStdString();
    EXPECT_EQ(row(r.IdMBrg, "NmMBrg, IdMUserCreate, IdMUserUpdate"), "Semen 40 kg|7|9");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTSABrg").toInt(), 1);
}

// When the opening-stock row cannot be written, the item is not saved either.
TEST_F(ItemTableTest, ItemWhoseOpeningRowFailsIsNotSaved)
{
    TMBrg first = item("B1");
    ASSERT_TRUE(saveItem(stocked, first));
    // A stray opening row already holds the id the next item will get (on a cluster node the
    // next but as many as there are nodes).
    const int step = scalar("SELECT @@auto_increment_increment").toInt();
    ASSERT_TRUE(exec("INSERT INTO qoINTSABrg (IdMBrg) VALUES (" + SqlInt(first.IdMBrg + step) + ")"));
    TMBrg second = item("B2");
    EXPECT_FALSE(saveItem(stocked, second));
    EXPECT_EQ(second.IdMBrg, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINMBrg WHERE KdMBrg = 'B2'").toInt(), 0);
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// Codes are unique over stocked and cost items together; a deleted item's code is free.
TEST_F(ItemTableTest, CodesAreUniqueOverStockedAndCostItems)
{
    TMBrg semen = item("X1");
    ASSERT_TRUE(saveItem(stocked, semen));
    EXPECT_TRUE(costs.KodeExists("X1"));
    EXPECT_FALSE(costs.KodeExists("X2"));
    TMBrg ongkos = item("X1", "Ongkos kirim");
    QString message;
    EXPECT_FALSE(saveItem(costs, ongkos, 1, &message));
    EXPECT_EQ(message, "Kode Barang X1 sudah pernah ada, data tidak bisa disimpan.");
    EXPECT_EQ(ongkos.IdMBrg, 0);
    // Each mode finds only its own rows.
    TMBrg found;
    EXPECT_FALSE(costs.GetByKode("X1", found));
    EXPECT_TRUE(stocked.GetByKode("X1", found));
    EXPECT_TRUE(all.GetById(semen.IdMBrg, found));

    ASSERT_TRUE(stocked.SetHapus(semen.IdMBrg, kClerk));
    EXPECT_FALSE(costs.KodeExists("X1"));
    EXPECT_TRUE(saveItem(costs, ongkos, 1, &message)) << message.toStdString();
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// ---- codes drawn per category ---------------------------------------------------------------

// The category code is matched as it stands: "A" does not count the codes of "AB", and a "%"
// or "_" in a code is no wildcard; the whole numeric tail is read, and past five digits the
// draw is refused instead of repeating a code.
TEST_F(ItemTableTest, NextKodeCountsOnlyTheCategorysOwnCodes)
{
    const QString full = "Nomor otomatis A- sudah habis (terakhir A-99999), data tidak bisa disimpan.";
    struct Case {
        const char* reason;
        const char* kategori;
        QStringList live;
        const char* drawn;  // empty: refused with the message
    } cases[] = {
        {"none yet", "A", {}, "A-00001"},
        {"the category's highest, not a longer category's", "A", {"A-00007", "AB-00009", "A-B-00050"}, "A-00008"},
        {"the longer category by its own", "AB", {"A-00007", "AB-00009"}, "AB-00010"},
        {"'%' is no wildcard", "%", {"A-00007", "%-00002"}, "%-00003"},
        {"'_' is no wildcard", "A_", {"AB-00009", "A-00004"}, "A_-00001"},
        {"a longer typed tail is read whole", "A", {"A-123456"}, ""},
        {"the last of five digits", "A", {"A-99998"}, "A-99999"},
        {"past five digits", "A", {"A-99999"}, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(exec("DELETE FROM qoINMBrg"));
        ASSERT_TRUE(exec("INSERT INTO qoINMBrg (KdMBrg, HasStock, Hapus) VALUES ('A-90000', 1, 1)"));
        for (const QString& k : c.live)
            ASSERT_TRUE(exec("INSERT INTO qoINMBrg (KdMBrg, HasStock) VALUES (" + SqlStr(k) + ", 1)"));
        QString message = "old";
        const QString drawn = nextKode(QString::fromUtf8(c.kategori), message);
        EXPECT_EQ(drawn, QString::fromUtf8(c.drawn)) << c.reason;
        EXPECT_EQ(message, drawn.isEmpty() ? full : QString()) << c.reason;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A new item asked to draw its code gets the next one of its category, and its bar code too;
// an item without a category is refused.
TEST_F(ItemTableTest, SaveDrawsTheCodeOfTheItemsCategory)
{
    TMBrg r = item(TDBMBrg::AutoKode);
    r.KdMBrg = QStringLiteral("<Auto Generate>");
    r.IdMKategoriBrg = categoryId("AB");
    ASSERT_TRUE(saveItem(stocked, r));
    EXPECT_EQ(r.KdMBrg, "AB-00001");
    EXPECT_EQ(row(r.IdMBrg, "KdMBrg, Barcode"), "AB-00001|AB-00001");

    TMBrg none = item(TDBMBrg::AutoKode);
    QString message;
    EXPECT_FALSE(saveItem(stocked, none, 1, &message));
    EXPECT_EQ(message, "Field Kategori Barang harus diisi.");
    EXPECT_EQ(none.KdMBrg, TDBMBrg::AutoKode);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINMBrg").toInt(), 1);
}

// A workstation of its own in a child process: saves items of category "A" with drawn codes,
// again when told to (SaveAgain); the exit code counts the saves that failed.
const bool kItemWorkstation =
    RegisterChildRole(QStringLiteral("item-workstation"), [](const QStringList& Args) {
        const int kategori = Args.value(1).toInt();
        const int saves = Args.value(2).toInt();
        ScriptedDialogs dialogs;
        Workstation w;
        if (!w.connect() || !ReadyThenWait())
            return 100;
        TDBMBrg table(nullptr, w.global.get(), 1);
        SaveAgain again(w.global->Connection);
        int failures = 0;
        for (int i = 0; i < saves; ++i) {
            TMBrg r = item(TDBMBrg::AutoKode, QStringLiteral("W%1-%2").arg(Args.value(0)).arg(i));
            r.IdMKategoriBrg = kategori;
            if (!again([&] { return saveItem(table, r); }))
                ++failures;
        }
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            std::printf("%s\n", qPrintable(m.text));
        return failures;
    });

// Two workstations adding items of one category at the same moment never draw one code twice,
// and each item gets its own opening-stock row.
TEST_F(ItemTableTest, TwoWorkstationsAddingItemsGetDifferentCodes)
{
    constexpr int kSaves = 60;
    const QString kategori = QString::number(categoryId("A"));
    auto children = StartTogether(QStringLiteral("item-workstation"),
                                  {{"1", kategori, QString::number(kSaves)},
                                   {"2", kategori, QString::number(kSaves)}});
    ASSERT_EQ(children.size(), 2u);
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString()
                                        << child->readAllStandardError().right(2000).toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT KdMBrg) FROM qoINMBrg").toInt(), 2 * kSaves);
    EXPECT_EQ(scalarText("SELECT Max(KdMBrg) FROM qoINMBrg"),
              QStringLiteral("A-%1").arg(2 * kSaves, 5, 10, QChar('0')));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTSABrg s JOIN qoINMBrg b ON s.IdMBrg = b.IdMBrg").toInt(),
              2 * kSaves);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT IdMBrg) FROM qoINTSABrg").toInt(), 2 * kSaves);
}

// ---- in use ---------------------------------------------------------------------------------

// Every document kind that holds the item refuses its deletion, naming the document; a void
// document counts, a deleted one does not.
TEST_F(ItemTableTest, ItemOnADocumentIsInUse)
{
    struct Case {
        const char* lines;
        const char* header;
        const char* key;
        const char* bukti;
        const char* caption;
    } cases[] = {
        {"qoINTLPBD", "qoINTLPB", "IdTLPB", "BuktiTLPB", "penerimaan barang"},
        {"qoINTSJD", "qoINTSJ", "IdTSJ", "BuktiTSJ", "surat jalan"},
        {"qoINTPenyesuaianD", "qoINTPenyesuaian", "IdTPenyesuaian", "BuktiTPenyesuaian", "penyesuaian stock"},
        {"qoAPTPOD", "qoAPTPO", "IdTPO", "BuktiTPO", "PO Out"},
        {"qoAPTBeliD", "qoAPTBeli", "IdTBeli", "BuktiTBeli", "pembelian"},
        {"qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "BuktiTRBeli", "retur pembelian"},
        {"qoARTPenawaranD", "qoARTPenawaran", "IdTPenawaran", "BuktiTPenawaran", "penawaran harga"},
        {"qoARTSOD", "qoARTSO", "IdTSO", "BuktiTSO", "PO In"},
        {"qoARTJualD", "qoARTJual", "IdTJual", "BuktiTJual", "invoice"},
        {"qoARTRJualD", "qoARTRJual", "IdTRJual", "BuktiTRJual", "retur penjualan"},
    };
    TMBrg r = item("PAKU", "Paku 5 cm");
    ASSERT_TRUE(saveItem(stocked, r));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const QString lines = QLatin1String(c.lines), header = QLatin1String(c.header);
        for (const QString& t : {lines, header})
            ASSERT_TRUE(exec("DELETE FROM " + t));
        struct State {
            int hapus, isVoid;
            bool inUse;
        } states[] = {{1, 0, false}, {0, 1, true}, {0, 0, true}};
        for (const State& s : states) {
            ASSERT_TRUE(exec("UPDATE " + header + " SET Hapus = 1"));  // earlier states leave
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO %1 (%2, Hapus, Void) VALUES ('DOC/%3%4', %3, %4)")
                                 .arg(header, QLatin1String(c.bukti)).arg(s.hapus).arg(s.isVoid)));
            const int id = scalar("SELECT Max(" + QLatin1String(c.key) + ") FROM " + header).toInt();
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO %1 (%2, IdMBrg) VALUES (%3, %4)")
                                 .arg(lines, QLatin1String(c.key)).arg(id).arg(r.IdMBrg)));
            QString message;
            EXPECT_EQ(stocked.CheckInUse(r.IdMBrg, r.NmMBrg, message), s.inUse)
                << "Hapus " << s.hapus << " Void " << s.isVoid;
            EXPECT_EQ(message, s.inUse ? QStringLiteral("Barang Paku 5 cm sudah pernah digunakan pada "
                                                        "transaksi %1 DOC/%2%3.")
                                             .arg(QLatin1String(c.caption))
                                             .arg(s.hapus)
                                             .arg(s.isVoid)
                                       : QString());
        }
        for (const QString& t : {lines, header})
            ASSERT_TRUE(exec("DELETE FROM " + t));
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Opening stock keeps its item only once it is posted; the checks run in their order, and a
// check that cannot run refuses.
TEST_F(ItemTableTest, PostedOpeningStockAndUncheckableUseRefuseDeletion)
{
    TMBrg r = item("PAKU", "Paku 5 cm");
    ASSERT_TRUE(saveItem(stocked, r));
    ASSERT_TRUE(exec("UPDATE qoINTSABrg SET Qty = 5 WHERE IdMBrg = " + SqlInt(r.IdMBrg)));
    QString message;
    EXPECT_FALSE(stocked.CheckInUse(r.IdMBrg, r.NmMBrg, message));
    EXPECT_EQ(message, "");

    // On an invoice and posted: the opening stock is named first.
    ASSERT_TRUE(exec("DELETE FROM qoARTJual"));
    ASSERT_TRUE(exec("DELETE FROM qoARTJualD"));
    ASSERT_TRUE(exec("INSERT INTO qoARTJual (BuktiTJual) VALUES ('INV/1')"));
    ASSERT_TRUE(exec("INSERT INTO qoARTJualD (IdTJual, IdMBrg) VALUES ((SELECT Max(IdTJual) FROM qoARTJual), " +
                     SqlInt(r.IdMBrg) + ")"));
    EXPECT_TRUE(stocked.CheckInUse(r.IdMBrg, r.NmMBrg, message));
    EXPECT_EQ(message, "Barang Paku 5 cm sudah pernah digunakan pada transaksi invoice INV/1.");
    ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)"));
    EXPECT_TRUE(stocked.CheckInUse(r.IdMBrg, r.NmMBrg, message));
    EXPECT_EQ(message, "Saldo awal barang Paku 5 cm sudah diposting.");

    // An opening stock of 0 does not hold the item; a table that cannot be read refuses.
    ASSERT_TRUE(exec("UPDATE qoINTSABrg SET Qty = 0"));
    ASSERT_TRUE(exec("RENAME TABLE qoINTSJD TO qoINTSJDLama"));
    EXPECT_TRUE(stocked.CheckInUse(r.IdMBrg, r.NmMBrg, message));
    ASSERT_TRUE(exec("RENAME TABLE qoINTSJDLama TO qoINTSJD"));
    EXPECT_EQ(message, "Pemakaian barang Paku 5 cm tidak dapat diperiksa, data tidak bisa dihapus.");
    EXPECT_EQ(f.dialogs.errors().size(), 1);
    ASSERT_TRUE(exec("DELETE FROM qoARTJual"));
    ASSERT_TRUE(exec("DELETE FROM qoARTJualD"));
}

// ---- list statement -------------------------------------------------------------------------

// The list shows a cost item without category as "BIAYA"/"Biaya" and a stocked one as "-";
// the picker lists active rows of its mode only, while GetById still finds an inactive item.
TEST_F(ItemTableTest, ListShowsMissingClassificationAndThePickerActiveRowsOnly)
{
    TMBrg paku = item("PAKU");
    ASSERT_TRUE(saveItem(stocked, paku));
    TMBrg lama = item("LAMA");
    lama.Aktif = false;
    ASSERT_TRUE(saveItem(stocked, lama));
    TMBrg ongkos = item("ONGKOS");
    ASSERT_TRUE(saveItem(costs, ongkos));
    ASSERT_TRUE(exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('KG', 'Kilogram')"));
    ASSERT_TRUE(exec("UPDATE qoINMBrg SET IdMStn = (SELECT Max(IdMStn) FROM qoINMStn) WHERE KdMBrg = 'PAKU'"));

    auto list = [](const QString& Sql) {
        return scalarText("SELECT Group_Concat(CONCAT_WS('|', KdMBrg, KdMKategoriBrg, NmMKategoriBrg, "
                          "KdMStn, KdNmMPrkHPP) ORDER BY KdMBrg SEPARATOR ', ') FROM (" + Sql + ") L");
    };
    EXPECT_EQ(list(all.BuildListSql(false, true)),
              "LAMA|-|-|-| - , ONGKOS|BIAYA|Biaya|-| - , PAKU|-|-|KG| - ");
    EXPECT_EQ(list(all.BuildListSql(true, true)), "ONGKOS|BIAYA|Biaya|-| - , PAKU|-|-|KG| - ");
    EXPECT_EQ(list(stocked.BuildListSql(true, true)), "PAKU|-|-|KG| - ");
    EXPECT_EQ(list(costs.BuildListSql(false, true)), "ONGKOS|BIAYA|Biaya|-| - ");
    EXPECT_EQ(scalarText("SELECT Group_Concat(KdMBrg ORDER BY KdMBrg) FROM (" +
                         stocked.BuildListSql(false, false) + ") L"),
              "LAMA,PAKU");

    TMBrg found;
    ASSERT_TRUE(stocked.GetById(lama.IdMBrg, found));
    EXPECT_FALSE(found.Aktif);
    ASSERT_TRUE(stocked.GetById(paku.IdMBrg, found));
    EXPECT_EQ(found.KdMStn, "KG");
    EXPECT_EQ(found.NmMStn, "Kilogram");
    EXPECT_EQ(found.MaxStock, 1000);
    EXPECT_TRUE(found.HasStock);
    EXPECT_FALSE(costs.GetById(paku.IdMBrg, found));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

}  // namespace
