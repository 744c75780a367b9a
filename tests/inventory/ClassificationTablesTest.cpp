// Units, item types, brands and item categories on the real server: in-use refusals by the
// items that name them, live codes, reads of inactive rows, the category's joined reads and
// the pickers of active rows.
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoBrowseForm.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINMStn.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Item types are picked nowhere: they have neither a look-up by code nor a picker.
template <class T, class R = TMKlasifikasi>
concept HasGetByKode = requires(T& t, R& r) { t.GetByKode(QString(), r); };
template <class T>
concept HasBrowse = requires(T& t) { t.Browse(); };
static_assert(HasGetByKode<TDBMStn> && HasBrowse<TDBMStn>);
static_assert(HasGetByKode<TDBMMerk> && HasBrowse<TDBMMerk>);
static_assert(!HasGetByKode<TDBMJenisBrg> && !HasBrowse<TDBMJenisBrg>);
static_assert(HasGetByKode<TDBMKategoriBrg, TMKategoriBrg> && HasBrowse<TDBMKategoriBrg>);

constexpr int kClerk = TDBMUser::DeveloperId;

int count(const QString& sql)
{
    return scalar(sql).toInt();
}

class ClassificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoINMStn", "qoINMJenisBrg", "qoINMMerk", "qoINMKategoriBrg",
                              "qoINMBrg", "qoARMSales"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("DELETE FROM qoGLMPrk WHERE KdMPrk LIKE 'T-%'");
    }

    // A new row saved as the entry window saves it; its id.
    int addKlasifikasi(TDBMKlasifikasi& table, const QString& kode, const QString& nama,
                       bool aktif = true)
    {
        TMKlasifikasi r;
        r.Kode = kode;
        r.Nama = nama;
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(table.SaveRow(r, 1, TMKlasifikasi(), kClerk, message)) << qPrintable(message);
        return r.Id;
    }

    int addKategori(const QString& kode, int sales = 0, int persediaan = 0, int hpp = 0,
                    bool aktif = true)
    {
        TMKategoriBrg r;
        r.KdMKategoriBrg = kode;
        r.NmMKategoriBrg = QStringLiteral("Kategori ") + kode;
        r.IdMSalesManager = sales;
        r.IdMPrkPersediaan = persediaan;
        r.IdMPrkHPP = hpp;
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(kategori.SaveRow(r, 1, TMKategoriBrg(), kClerk, message))
            << qPrintable(message);
        return r.IdMKategoriBrg;
    }

    // The codes of the picker's rows, in code order.
    static QStringList pickerCodes(TFormqoBrowse& b)
    {
        QSqlDatabase db = openConnection();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + b.FromText + QStringLiteral(" ORDER BY ") +
                           b.KodeFieldName))
            << qPrintable(b.FromText);
        QStringList codes;
        while (q.next())
            codes << q.value(b.KodeFieldName).toString();
        return codes;
    }

    GlobalFixture f;
    TDBMStn stn{nullptr, &f.global()};
    TDBMJenisBrg jenis{nullptr, &f.global()};
    TDBMMerk merk{nullptr, &f.global()};
    TDBMKategoriBrg kategori{nullptr, &f.global()};
};

// Each master is in use while a live item names it, active or not; an item that is deleted
// names nothing. The message names the row by its name, with the master's own label.
TEST_F(ClassificationTest, InUseWhileALiveItemNamesIt)
{
    struct Case {
        const char* what;
        std::function<int()> add;  // a new row named "Nama X"; its id
        TqoTable* table;
        const char* itemColumn;
        const char* message;
    } cases[] = {
        {"unit", [&] { return addKlasifikasi(stn, "PCS", "Nama X"); }, &stn, "IdMStn",
         "Satuan Nama X sudah pernah digunakan pada master barang."},
        {"item type", [&] { return addKlasifikasi(jenis, "JNS", "Nama X"); }, &jenis,
         "IdMJenisBrg", "Jenis barang Nama X sudah pernah digunakan pada master barang."},
        {"brand", [&] { return addKlasifikasi(merk, "MRK", "Nama X"); }, &merk, "IdMMerk",
         "Merk Nama X sudah pernah digunakan pada master barang."},
        {"category", [&] { return addKategori("KAT"); }, &kategori, "IdMKategoriBrg",
         "Kategori Nama X sudah pernah digunakan pada master barang."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM qoINMBrg");
        const int id = c.add();
        ASSERT_GT(id, 0);
        QString message = QStringLiteral("untouched");
        EXPECT_FALSE(c.table->CheckInUse(id, "Nama X", message));
        EXPECT_EQ(message, "untouched");

        // Another master's id in the same column does not count.
        exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, %1, Aktif) VALUES ('OTHER', %2, 1)")
                 .arg(QLatin1String(c.itemColumn))
                 .arg(id + 1000));
        EXPECT_FALSE(c.table->CheckInUse(id, "Nama X", message));

        exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, %1, Aktif) VALUES ('B-1', %2, 0)")
                 .arg(QLatin1String(c.itemColumn))
                 .arg(id));
        EXPECT_TRUE(c.table->CheckInUse(id, "Nama X", message));  // an inactive item counts
        EXPECT_EQ(message, c.message);

        exec("UPDATE qoINMBrg SET Hapus = 1 WHERE KdMBrg = 'B-1'");
        message = QStringLiteral("untouched");
        EXPECT_FALSE(c.table->CheckInUse(id, "Nama X", message));  // a deleted one does not
        EXPECT_EQ(message, "untouched");
    }
}

// Codes are unique among live rows only: a deleted row frees its code, and look-ups by code
// see the live row alone. Reads by id or code find inactive rows; the picker does not list
// them. A quote in a code is stored as typed.
TEST_F(ClassificationTest, CodesAreLiveOnlyAndReadsFindInactiveRows)
{
    for (TDBMKlasifikasi* t : {static_cast<TDBMKlasifikasi*>(&stn), static_cast<TDBMKlasifikasi*>(&merk)}) {
        SCOPED_TRACE(qPrintable(t->Info.Table));
        const int first = addKlasifikasi(*t, "KG", "Kilogram");
        EXPECT_TRUE(t->KodeExists("kg"));  // codes compare without letter case

        TMKlasifikasi again;
        again.Kode = "KG";
        again.Nama = "Kilo";
        QString message;
        EXPECT_FALSE(t->SaveRow(again, 1, TMKlasifikasi(), kClerk, message));
        EXPECT_EQ(message, t->Info.KodeCaption + " KG sudah pernah ada, data tidak bisa disimpan.");

        ASSERT_TRUE(t->SetHapus(first, kClerk));
        EXPECT_FALSE(t->KodeExists("KG"));
        EXPECT_EQ(t->GetIdByKode("KG"), 0);
        const int second = addKlasifikasi(*t, "KG", "Kilogram baru", false);
        EXPECT_EQ(t->GetIdByKode("KG"), second);

        TMKlasifikasi r;
        ASSERT_TRUE(t->GetByKode("KG", r));
        EXPECT_EQ(r.Id, second);
        EXPECT_EQ(r.Nama, "Kilogram baru");
        EXPECT_FALSE(r.Aktif);
        EXPECT_EQ(r.IdMUserCreate, kClerk);
        EXPECT_FALSE(t->GetById(first, r));  // a deleted row is never read again
        EXPECT_EQ(r.Id, second);

        const int quoted = addKlasifikasi(*t, "O'NEIL", "Kutip");
        ASSERT_TRUE(t->GetById(quoted, r));
        EXPECT_EQ(r.Kode, "O'NEIL");

        EXPECT_EQ(pickerCodes(*t->Browse()), QStringList{"O'NEIL"});
    }
    TMKlasifikasi r;
    const int jenisId = addKlasifikasi(jenis, "J1", "Jenis satu", false);
    ASSERT_TRUE(jenis.GetById(jenisId, r));
    EXPECT_EQ(r.Kode, "J1");
    EXPECT_EQ(jenis.GetIdByKode("J1"), jenisId);
}

// An edit writes what the window edits: the creator, the creation time and the deletion flag
// of the row stay as they are.
TEST_F(ClassificationTest, AnEditKeepsTheCreatorAndTheRowAlive)
{
    const int id = addKlasifikasi(stn, "BOX", "Kotak");
    exec(QStringLiteral("UPDATE qoINMStn SET TglCreate = '2019-01-02 03:04:05' WHERE IdMStn = %1").arg(id));
    TMKlasifikasi loaded;
    ASSERT_TRUE(stn.GetById(id, loaded));
    TMKlasifikasi edited = loaded;
    edited.Nama = "Kotak besar";
    edited.Hapus = true;  // never written by an edit
    edited.IdMUserCreate = 77;
    QString message;
    ASSERT_TRUE(stn.SaveRow(edited, 2, loaded, TDBMUser::ReservedId, message)) << qPrintable(message);
    TMKlasifikasi stored;
    ASSERT_TRUE(stn.GetById(id, stored));
    EXPECT_EQ(stored.Nama, "Kotak besar");
    EXPECT_EQ(stored.IdMUserCreate, kClerk);
    EXPECT_EQ(stored.TglCreate, QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(stored.IdMUserUpdate, TDBMUser::ReservedId);
    EXPECT_EQ(count(QStringLiteral("SELECT Hapus FROM qoINMStn WHERE IdMStn = %1").arg(id)), 0);
}

// The category's reads name its sales manager (deleted or not) and its accounts of the live
// chart; an account a category does not have reads as NULL, not " - ".
TEST_F(ClassificationTest, CategoryReadsJoinSalesManagerAndLiveAccounts)
{
    exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Hapus, Aktif) VALUES ('S-OLD', 'Sales lama', 1, 0)");
    const int sales = count("SELECT IdMSales FROM qoARMSales WHERE KdMSales = 'S-OLD'");
    exec("INSERT INTO qoGLMPrk (Periode, KdMPrk, NmMPrk) VALUES (0, 'T-1101', 'Persediaan')");
    const int persediaan = count("SELECT IdMPrk FROM qoGLMPrk WHERE KdMPrk = 'T-1101'");
    // A posted period's copy of the chart shares the ids with another name.
    exec(QStringLiteral("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk) VALUES (3, %1, "
                        "'T-OLD', 'Salinan periode')").arg(persediaan));
    const int a = addKategori("ELK", sales, persediaan, 0, false);
    const int b = addKategori("MBL");

    QString joined;
    kategori.BuildListSql(false, true, joined);
    QSqlDatabase db = openConnection();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(joined + " ORDER BY KdMKategoriBrg")) << qPrintable(joined);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("KdMSalesManager").toString(), "S-OLD");
    EXPECT_EQ(q.value("NmMSalesManager").toString(), "Sales lama");
    EXPECT_EQ(q.value("KdNmMPrkPersediaan").toString(), "T-1101 - Persediaan");
    EXPECT_TRUE(q.value("KdNmMPrkHPP").isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("KdMKategoriBrg").toString(), "MBL");
    EXPECT_TRUE(q.value("KdNmMPrkPersediaan").isNull());
    EXPECT_FALSE(q.next());

    TMKategoriBrg r;
    ASSERT_TRUE(kategori.GetById(a, r));  // inactive, found
    EXPECT_FALSE(r.Aktif);
    EXPECT_EQ(r.IdMSalesManager, sales);
    EXPECT_EQ(r.IdMPrkPersediaan, persediaan);
    ASSERT_TRUE(kategori.GetByKode("MBL", r));
    EXPECT_EQ(r.IdMKategoriBrg, b);

    TFormqoBrowse& picker = *kategori.Browse();
    EXPECT_EQ(pickerCodes(picker), QStringList{"MBL"});
    QStringList captions;
    for (TGridExField* field : picker.Fields.VisibleFields())
        captions << field->Caption;
    EXPECT_EQ(captions, (QStringList{"Kode", "Nama", "Sales Manager", "Akun Persediaan",
                                     "Akun HPP", "Keterangan"}));
}

}  // namespace
