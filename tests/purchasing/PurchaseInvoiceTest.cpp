// The purchase invoice's table classes on the real server: numbers, what was paid, the
// returnable quantity of its lines, the lock order of its in-use rules and its stock hooks.
#include <gtest/gtest.h>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "purchasing/qoAPTBeli.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

class PurchaseInvoiceTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char* t : {"qoAPTBeli", "qoAPTBeliD", "qoAPTRBeli", "qoAPTRBeliD", "qoINTSJ", "qoINTSJD",
                              "qoAPTBHut", "qoAPTBHutDI", "qoAPTKorHut", "qoAPTKorHutD", "qoGLPosting", "qoSYCounter"})
            exec(QString("DELETE FROM ") + t);
        numbers = 0;
    }

    // A purchase of 8 December 2026, Netto 1,000, with one line of 10 of item 1 (its id in line).
    int purchase(const char* bukti = "BL/26/12/0001", const char* tgl = "2026-12-08", int isVoid = 0)
    {
        exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, Netto, Void) VALUES ('%1', '%2', 1, 1000, %3)")
                 .arg(bukti, tgl)
                 .arg(isVoid));
        const int id = lastId("qoAPTBeli", "IdTBeli");
        exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, SubTotal) VALUES (%1, 1, 10, 1000)").arg(id));
        line = lastId("qoAPTBeliD", "IdTBeliD");
        return id;
    }
    // A document naming the purchase: header m of Table with its number, void or deleted.
    int refer(const QString& table, const QString& bukti, const QString& columns, const QString& values, int isVoid = 0,
              int hapus = 0)
    {
        exec(QString("INSERT INTO %1 (%2, %3, Void, Hapus) VALUES ('%4', %5, %6, %7)")
                 .arg(table, "Bukti" + table.mid(4), columns, bukti, values)
                 .arg(isVoid)
                 .arg(hapus));
        return lastId(table, "Id" + table.mid(4));
    }
    // A return of Qty of the purchase's line.
    int returned(int beli, int qty, int isVoid = 0)
    {
        const int id = refer("qoAPTRBeli", QString("RB/%1").arg(++numbers), "IdTBeli", QString::number(beli), isVoid);
        exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, 1, %3)")
                 .arg(id)
                 .arg(line)
                 .arg(qty));
        return id;
    }
    // A payment (or correction) line of Jml on the purchase.
    int settled(const char* header, const char* lines, const char* bukti, int beli, const char* jml, int isVoid = 0,
                int hapus = 0)
    {
        const QString h = QString::fromLatin1(header);
        const int id = refer(h, bukti, "IdMSup", "1", isVoid, hapus);
        exec(QString("INSERT INTO %1 (Id%2, JenisTRef, IdTRef, Jml) VALUES (%3, 'T', %4, %5)")
                 .arg(QString::fromLatin1(lines), h.mid(4))
                 .arg(id)
                 .arg(beli)
                 .arg(QString::fromLatin1(jml)));
        return id;
    }

    GlobalFixture f;
    TDBTBeli db{nullptr, &f.global()};
    TDBTBeliD lines{nullptr, &f.global()};
    int line = 0, numbers = 0;
};

// BL/yy/mm/NNNN per month of the date, drawn inside the save: void numbers stay taken, a
// deleted top number is drawn again.
TEST_F(PurchaseInvoiceTest, NumbersRunPerMonthAndADeletedTopNumberIsDrawnAgain)
{
    const auto draw = [this](const QDate& d) {
        QString message;
        EXPECT_TRUE(f->Connection->StartTransaction());
        const QString n = db.NextBukti(d.startOfDay(), message);
        f->Connection->Rollback();
        EXPECT_TRUE(message.isEmpty());
        return n;
    };
    EXPECT_EQ(draw(QDate(2026, 12, 8)), "BL/26/12/0001");
    purchase("BL/26/12/0001");
    purchase("BL/26/12/0002", "2026-12-09", 1);
    purchase("BL/26/11/0005", "2026-11-30");
    EXPECT_EQ(draw(QDate(2026, 12, 31)), "BL/26/12/0003") << "a void purchase keeps its number";
    EXPECT_EQ(draw(QDate(2026, 11, 1)), "BL/26/11/0006");
    exec("UPDATE qoAPTBeli SET Hapus = 1 WHERE BuktiTBeli = 'BL/26/12/0002'");
    EXPECT_EQ(draw(QDate(2026, 12, 8)), "BL/26/12/0002");
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// JmlBayar and Saldo follow the live payments only: a void or deleted payment pays nothing,
// a correction is an open item of its own.
TEST_F(PurchaseInvoiceTest, PaidAndSaldoCountLivePaymentsOnly)
{
    const int beli = purchase();
    const auto seen = [&] {
        TTBeli r;
        EXPECT_TRUE(db.GetById(beli, r));
        return scalarText(QString("SELECT Concat(JmlBayar, '|', Saldo) FROM (%1) TBeli").arg(TDBTBeli::BuildListSql(false, beli)));
    };
    EXPECT_EQ(seen(), "0.0000|1000.0000");
    settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", beli, "300");
    settled("qoAPTBHut", "qoAPTBHutDI", "BH/2", beli, "100", 1);
    settled("qoAPTBHut", "qoAPTBHutDI", "BH/3", beli, "50", 0, 1);
    settled("qoAPTKorHut", "qoAPTKorHutD", "KH/1", beli, "25");
    EXPECT_EQ(seen(), "300.0000|700.0000");
    EXPECT_EQ(scalarText(TDBTBeli::PaidSql(beli)), "300.0000");
    exec("UPDATE qoAPTBHut SET Void = 1 WHERE BuktiTBHut = 'BH/1'");
    EXPECT_EQ(seen(), "0.0000|1000.0000");
}

// What is left to return of a line: its quantity less what live returns took back, the
// calling return left out, never below 0; the statement for a save agrees with the list's.
TEST_F(PurchaseInvoiceTest, ReturnableQuantityLeavesTheCallingReturnOut)
{
    struct Case {
        const char* why;
        std::function<int(PurchaseInvoiceTest&, int beli)> returns;  // answers the calling return
        const char* code;
        int open;
    } cases[] = {
        {"nothing returned", [](PurchaseInvoiceTest&, int) { return 0; }, "", 10},
        {"4 of 10 returned", [](PurchaseInvoiceTest& t, int b) { return t.returned(b, 4); }, "", 6},
        {"the return being edited does not count against itself",
         [](PurchaseInvoiceTest& t, int b) {
             t.returned(b, 3);
             return t.returned(b, 4);
         },
         "PRB", 7},
        {"another code leaves nothing out", [](PurchaseInvoiceTest& t, int b) { return t.returned(b, 4); }, "PBL", 6},
        {"a void return takes nothing back", [](PurchaseInvoiceTest& t, int b) { return t.returned(b, 4, 1); }, "", 10},
        {"returned beyond the quantity", [](PurchaseInvoiceTest& t, int b) { return t.returned(b, 12); }, "", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const int beli = purchase();
        const int calling = c.returns(*this, beli);
        QString sql;
        ASSERT_TRUE(lines.BuildSaldoSql(c.code, calling, sql)) << c.why;
        // The temporary table is the connection's that built it.
        TqoQuery q(nullptr, f->Connection);
        ASSERT_TRUE(q.OpenSQL(QString("%1 WHERE TBeliD.IdTBeli = %2").arg(sql).arg(beli))) << c.why;
        EXPECT_EQ(q.FieldByName("QtySaldo").AsInteger(), c.open) << c.why;
        q.Close();
        EXPECT_EQ(scalar(QString("SELECT QtySaldo FROM (%1) x WHERE IdTBeliD = %2")
                             .arg(TDBTBeliD::BuildOpenSql(beli, c.code, calling))
                             .arg(line))
                      .toInt(),
                  c.open)
            << c.why << " (inside a save)";
    }
}

// The lock order: posted first, then delivery notes, returns, payment lines and correction
// lines; void referrers lock an edit or delete (CountVoid), never a void; deleted ones nothing.
TEST_F(PurchaseInvoiceTest, LockOrderPostedThenNotesReturnsPaymentsCorrections)
{
    const QString used = "Pembelian barang BL/26/12/0001 sudah pernah digunakan pada transaksi ";
    struct Case {
        const char* why;
        std::function<void(PurchaseInvoiceTest&, int beli)> refer;
        bool countVoid;
        QString message;  // empty: free
    } cases[] = {
        {"nothing names it", [](PurchaseInvoiceTest&, int) {}, true, ""},
        {"posted before any reference",
         [](PurchaseInvoiceTest& t, int b) {
             exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2026-12-01', 1)");
             t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1");
         },
         false, "Pembelian BL/26/12/0001 sudah diposting."},
        {"a delivery note before a payment",
         [](PurchaseInvoiceTest& t, int b) {
             t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1");
             t.refer("qoINTSJ", "SJ/1", "IdTBeli", QString::number(b));
         },
         false, used + "surat jalan SJ/1."},
        {"a return before a payment",
         [](PurchaseInvoiceTest& t, int b) {
             t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1");
             t.returned(b, 1);
         },
         false, used + "retur pembelian RB/1."},
        {"a payment before a correction",
         [](PurchaseInvoiceTest& t, int b) {
             t.settled("qoAPTKorHut", "qoAPTKorHutD", "KH/1", b, "1");
             t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1");
         },
         false, used + "detail pembayaran hutang supplier BH/1."},
        {"a correction",
         [](PurchaseInvoiceTest& t, int b) { t.settled("qoAPTKorHut", "qoAPTKorHutD", "KH/1", b, "1"); }, false,
         used + "detail CN/DN hutang supplier KH/1."},
        {"a void payment, before a void",
         [](PurchaseInvoiceTest& t, int b) { t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1", 1); }, false, ""},
        {"a void payment, before an edit or delete",
         [](PurchaseInvoiceTest& t, int b) { t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1", 1); }, true,
         used + "detail pembayaran hutang supplier BH/1."},
        {"a deleted payment",
         [](PurchaseInvoiceTest& t, int b) { t.settled("qoAPTBHut", "qoAPTBHutDI", "BH/1", b, "1", 0, 1); }, true, ""},
        {"a void return, before a void", [](PurchaseInvoiceTest& t, int b) { t.returned(b, 1, 1); }, false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        const int beli = purchase();
        c.refer(*this, beli);
        QString message;
        EXPECT_EQ(db.CheckInUse(beli, "BL/26/12/0001", c.countVoid, message), !c.message.isEmpty()) << c.why;
        EXPECT_EQ(message, c.message) << c.why;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// What later documents took of each line, for a re-edit: the larger of what delivery notes
// and returns took (a return drawn from a note names the line twice); void ones take nothing.
TEST_F(PurchaseInvoiceTest, TakenLinesCountTheLargerOfNotesAndReturns)
{
    const int beli = purchase();
    exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg) VALUES (1, 'BRG-1', 'Barang') ON DUPLICATE KEY UPDATE KdMBrg = 'BRG-1'");
    EXPECT_EQ(scalarText(QString("SELECT Count(*) FROM (%1) x").arg(TDBTBeliD::TakenSql(beli))), "0");
    const int sj = refer("qoINTSJ", "SJ/1", "IdTBeli", QString::number(beli));
    exec(QString("INSERT INTO qoINTSJD (IdTSJ, IdTBeliD, IdMBrg, Qty) VALUES (%1, %2, 1, 3)").arg(sj).arg(line));
    returned(beli, 2);
    EXPECT_EQ(scalarText(QString("SELECT Concat(IdTBeliD, '|', KdMBrg, '|', Qty) FROM (%1) x").arg(TDBTBeliD::TakenSql(beli))),
              QString("%1|BRG-1|3").arg(line));
    returned(beli, 5);
    returned(beli, 9, 1);
    EXPECT_EQ(scalarText(QString("SELECT Qty FROM (%1) x").arg(TDBTBeliD::TakenSql(beli))), "7");
}

}  // namespace
