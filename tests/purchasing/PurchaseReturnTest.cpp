// The purchase return's table classes on the real server: numbers per month drawn in the
// save's transaction, the in-use rules (posted first, then payments and corrections, void
// referrers counting before an edit or delete only), the list's paid amount and balance, and
// the lines' two inserts keeping the loaded lines' ids.
#include <functional>
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "purchasing/qoAPTRBeli.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

class PurchaseReturnTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char* t : {"qoAPTRBeli", "qoAPTRBeliD", "qoAPTBHut", "qoAPTBHutDI", "qoAPTKorHut", "qoAPTKorHutD",
                              "qoGLPosting", "qoSYCounter"})
            exec(QString("DELETE FROM ") + t);
    }

    // A return of 2 May 2024 with Netto 1.110, terms of 30 days; its id.
    int ret(const char* bukti = "RB/24/05/0001", const char* tgl = "2024-05-02", int isVoid = 0)
    {
        exec(QString("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdMSup, CaraBayar, CaraBayarTempo, Netto, Void) "
                     "VALUES ('%1', '%2', 1, 2, 30, 1110, %3)")
                 .arg(bukti, tgl)
                 .arg(isVoid));
        return scalar("SELECT MAX(IdTRBeli) FROM qoAPTRBeli").toInt();
    }
    // A payment (or correction) of 14 May 2024 settling Jml of the return as "R" lines do:
    // negative.
    void settle(bool payment, int idTRBeli, const char* bukti, int jml, int isVoid = 0)
    {
        const QString h = payment ? "qoAPTBHut" : "qoAPTKorHut", k = payment ? "TBHut" : "TKorHut";
        exec(QString("INSERT INTO %1 (Bukti%2, Tgl%2, IdMSup, Void) VALUES ('%3', '2024-05-14', 1, %4)")
                 .arg(h, k, bukti)
                 .arg(isVoid));
        const int id = scalar(QString("SELECT MAX(Id%1) FROM %2").arg(k, h)).toInt();
        exec(QString("INSERT INTO %1%2 (Id%3, JenisTRef, IdTRef, Jml) VALUES (%4, 'R', %5, %6)")
                 .arg(h, payment ? "DI" : "D", k)
                 .arg(id)
                 .arg(idTRBeli)
                 .arg(-jml));
    }

    GlobalFixture f;
    TDBTRBeli db{nullptr, &f.global()};
};

// RB/yy/mm/NNNN, a counter per month among live returns: void ones keep their number, a
// deleted top number is drawn again.
TEST_F(PurchaseReturnTest, NumbersPerMonth)
{
    const auto draw = [this](const QDate& d) {
        QString message;
        EXPECT_TRUE(f->Connection->StartTransaction());
        const QString n = db.NextBukti(d.startOfDay(), message);
        f->Connection->Rollback();
        EXPECT_TRUE(message.isEmpty()) << qPrintable(message);
        return n;
    };
    EXPECT_EQ(draw(QDate(2024, 5, 2)), "RB/24/05/0001");
    ret("RB/24/05/0001");
    ret("RB/24/05/0002", "2024-05-03", 1);
    EXPECT_EQ(draw(QDate(2024, 5, 31)), "RB/24/05/0003") << "a void return keeps its number";
    EXPECT_EQ(draw(QDate(2024, 6, 1)), "RB/24/06/0001");
    exec("UPDATE qoAPTRBeli SET Hapus = 1 WHERE BuktiTRBeli = 'RB/24/05/0002'");
    EXPECT_EQ(draw(QDate(2024, 5, 2)), "RB/24/05/0002") << "a deleted top number is drawn again";
}

// Posted before anything else; a payment or correction naming it, void ones only before an
// edit or delete.
TEST_F(PurchaseReturnTest, InUseRules)
{
    struct Case {
        const char* why;
        std::function<void(PurchaseReturnTest&, int)> refer;
        bool countVoid;
        const char* message;  // empty: free
    } cases[] = {
        {"nothing names it", [](PurchaseReturnTest&, int) {}, true, ""},
        {"a payment", [](PurchaseReturnTest& t, int r) { t.settle(true, r, "BH/1", 100); }, false,
         "Retur pembelian RB/24/05/0001 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier BH/1."},
        {"a void payment, before a void", [](PurchaseReturnTest& t, int r) { t.settle(true, r, "BH/1", 100, 1); }, false,
         ""},
        {"a void payment, before an edit or delete",
         [](PurchaseReturnTest& t, int r) { t.settle(true, r, "BH/1", 100, 1); }, true,
         "Retur pembelian RB/24/05/0001 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier BH/1."},
        {"a correction", [](PurchaseReturnTest& t, int r) { t.settle(false, r, "KH/7", 100); }, false,
         "Retur pembelian RB/24/05/0001 sudah pernah digunakan pada transaksi detail CN/DN hutang supplier KH/7."},
        {"posted, and paid",
         [](PurchaseReturnTest& t, int r) {
             exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-05-01', 1)");
             t.settle(true, r, "BH/1", 100);
         },
         false, "Retur pembelian RB/24/05/0001 sudah diposting."},
    };
    for (const Case& c : cases) {
        SetUp();
        const int r = ret();
        c.refer(*this, r);
        QString message;
        EXPECT_EQ(db.CheckInUse(r, "RB/24/05/0001", c.countVoid, message), *c.message != 0) << c.why;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.why;
    }
}

// What live payments settled, and the balance: a void payment counts nothing.
TEST_F(PurchaseReturnTest, ListPaidAndBalance)
{
    const int r = ret();
    settle(true, r, "BH/1", 1000, 1);
    settle(true, r, "BH/2", 110);
    TTRBeli got;
    ASSERT_TRUE(db.GetById(r, got));
    EXPECT_EQ(rowTexts(QString("SELECT BuktiTRBeli, Round(JmlBayar), Round(Saldo), CaraBayarStr, BuktiTSJ, BuktiTBeli "
                               "FROM (%1) x")
                           .arg(TDBTRBeli::BuildListSql(false, true))),
              QStringList{"RB/24/05/0001|110|1000|30 days||"});
    exec("UPDATE qoAPTBHut SET Void = 1");
    EXPECT_EQ(scalarText(QString("SELECT Round(Saldo) FROM (%1) x").arg(TDBTRBeli::BuildListSql(false, true))), "1110");
}

// A new line and a kept line: the kept one keeps its id, the new one gets a fresh one.
TEST_F(PurchaseReturnTest, LinesKeepLoadedIds)
{
    const int r = ret();
    TDBTRBeliD lines(nullptr, &f.global());
    TqoMemDataSet ds;
    TDBTRBeliD::DefineFields(ds);
    const auto add = [&](int isNew, int id, int qty) {
        ds.Append();
        ds.FieldByName("IsNew").SetAsInteger(isNew);
        ds.FieldByName("IdTRBeliD").SetAsInteger(id);
        ds.FieldByName("IdMBrg").SetAsInteger(1);
        ds.FieldByName("Qty").SetAsInteger(qty);
        ds.FieldByName("HrgStn").SetAsCurrency(Currency(100).raw());
        ds.FieldByName("SubTotal").SetAsCurrency(Currency(100 * qty).raw());
        ASSERT_TRUE(ds.Post()) << qPrintable(ds.LastError());
    };
    add(0, 500, 2);
    add(1, 1, 3);
    ASSERT_TRUE(RunInTransaction(f->Connection, [&] { return lines.InsertLines(r, ds); }));
    EXPECT_EQ(rowTexts(QString("SELECT IdTRBeliD = 500, IdTRBeli = %1, Qty, Round(SubTotal) FROM qoAPTRBeliD ORDER BY Qty").arg(r)),
              (QStringList{"1|1|2|200", "0|1|3|300"}));
}

// Inside the save: the return's lines against what their sources have left, the other live
// returns left out (a void one gives its quantity back), and lines that are not of the
// return's own sources refused.
TEST_F(PurchaseReturnTest, OverReturnRefused)
{
    for (const char* t : {"qoAPTBeli", "qoAPTBeliD", "qoINTSJ", "qoINTSJD", "qoINTLPB", "qoINTLPBD"})
        exec(QString("DELETE FROM ") + t);
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, HasStock, Aktif) VALUES ('RTR-A', 'Barang Retur', 1, 1)");
    const int item = scalar("SELECT MAX(IdMBrg) FROM qoINMBrg").toInt();
    exec("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup) VALUES ('BL/1', '2024-05-01', 1), ('BL/2', '2024-05-01', 1)");
    const int beli = scalar("SELECT MIN(IdTBeli) FROM qoAPTBeli").toInt();
    exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty) VALUES (%1, %3, 10), (%2, %3, 10)").arg(beli).arg(beli + 1).arg(item));
    const int line = scalar("SELECT MIN(IdTBeliD) FROM qoAPTBeliD").toInt();
    exec("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, JenisTSJ, IdMSup) VALUES ('SJ/1', '2024-05-01', 1, 1)");
    const int note = scalar("SELECT MAX(IdTSJ) FROM qoINTSJ").toInt();
    exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, %3, 3)").arg(note).arg(line).arg(item));
    const int noteLine = scalar("SELECT MAX(IdTSJD) FROM qoINTSJD").toInt();

    // Another live return has 6 of the purchase line; a void one 5.
    const int other = ret("RB/24/05/0009");
    exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, %3, 6)").arg(other).arg(line).arg(item));
    const int voided = ret("RB/24/05/0008", "2024-05-02", 1);
    exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, %3, 5)").arg(voided).arg(line).arg(item));

    struct Case {
        const char* why;
        bool fromNote;
        int qty;
        int sourceLine;  // 0: the purchase's (or the note's) own line
        const char* message;
    } cases[] = {
        {"what the purchase line has left", false, 4, 0, ""},
        {"one more than it has left", false, 5, 0,
         "Jumlah Barang RTR-A tidak boleh lebih besar dari 4 yang masih bisa diretur."},
        {"a line of another purchase", false, 1, -1, "Barang RTR-A bukan dari dokumen sumber retur ini, data tidak bisa disimpan."},
        {"the delivery note's line whole", true, 3, 0, ""},
        {"more than the delivery note's line", true, 4, 0,
         "Jumlah Barang RTR-A tidak boleh lebih besar dari 3 yang masih bisa diretur."},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM qoAPTRBeli WHERE BuktiTRBeli = 'RB/24/05/0001'");
        TTRBeli r;
        r.IdTRBeli = ret();
        r.IdTBeli = beli;
        r.IdTSJ = c.fromNote ? note : 0;
        const int source = c.sourceLine < 0 ? scalar("SELECT MAX(IdTBeliD) FROM qoAPTBeliD").toInt() : line;
        exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTSJD, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, %3, %4, %5)")
                 .arg(r.IdTRBeli)
                 .arg(c.fromNote ? noteLine : 0)
                 .arg(source)
                 .arg(item)
                 .arg(c.qty));
        QString message;
        ASSERT_TRUE(f->Connection->StartTransaction());
        EXPECT_TRUE(db.CheckReturnable(r, message)) << c.why;
        f->Connection->Rollback();
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.why;
        exec(QString("DELETE FROM qoAPTRBeliD WHERE IdTRBeli = %1").arg(r.IdTRBeli));
    }
}

}  // namespace
