// Goods receipts on the real server: lines rewritten keeping the ids of loaded ones, the open
// quantity and realisation of each receipt from the live purchases and sales returns drawn
// from it (the calling document left out), the picker of open receipts, the usage check, and
// the queries' refusal to build inside a save's transaction.
#include <gtest/gtest.h>

#include "forms/qoBrowseForm.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoTempTable.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoINTLPB.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;
constexpr int kItem = 1;

class GoodsReceiptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* table : {"qoINTLPB", "qoINTLPBD", "qoAPTBeli", "qoAPTBeliD", "qoARTRJual",
                                  "qoARTRJualD", "qoGLPosting"})
            exec(QString("DELETE FROM ") + table);
    }

    // A saved receipt of Jenis with one line per quantity (new lines: fresh ids).
    TTLPB receipt(const QList<int>& quantities, int jenis = 0, const QString& bukti = QString())
    {
        TTLPB r;
        r.JenisTLPB = jenis;
        r.TglTLPB = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        r.BuktiTLPB = bukti.isEmpty() ? QStringLiteral("LPB/T/%1").arg(++made) : bukti;
        TqoMemDataSet lines;
        TDBTLPBD::DefineFields(lines);
        for (int qty : quantities)
            append(lines, 1, 0, qty);
        EXPECT_TRUE(RunInTransaction(f->Connection, [&] {
            return db.InsertRow(r) && dbD.InsertLines(r.IdTLPB, lines);
        }));
        return r;
    }
    static void append(TqoMemDataSet& L, int isNew, int idD, int qty)
    {
        ASSERT_TRUE(L.Append());
        L.FieldByName("IsNew").SetAsInteger(isNew);
        L.FieldByName("IdTLPBD").SetAsInteger(idD);
        L.FieldByName("IdMBrg").SetAsInteger(kItem);
        L.FieldByName("Qty").SetAsInteger(qty);
        L.FieldByName("HrgStnAcuan").SetAsCurrency(Currency(1500).raw());
        ASSERT_TRUE(L.Post());
    }
    QList<int> lineIds(int idTLPB)
    {
        QList<int> ids;
        for (const QString& s : rows("SELECT IdTLPBD FROM qoINTLPBD WHERE IdTLPB = " +
                                     QString::number(idTLPB) + " ORDER BY IdTLPBD"))
            ids << s.toInt();
        return ids;
    }
    // A purchase ("PBL") or sales return ("RRJ") drawn from the receipt: Qty per line id.
    int drawn(const QString& code, const TTLPB& r, const QList<std::pair<int, int>>& lines,
              bool isVoid = false, const char* tgl = "2024-03-10")
    {
        const bool beli = code == "PBL";
        const QString h = beli ? "qoAPTBeli" : "qoARTRJual", t = beli ? "TBeli" : "TRJual";
        EXPECT_TRUE(exec(QString("INSERT INTO %1 (Bukti%2, Tgl%2, IdTLPB, Void) VALUES ('%3', "
                                 "'%4', %5, %6)")
                             .arg(h, t, QString("%1-%2").arg(t).arg(++made), tgl)
                             .arg(r.IdTLPB)
                             .arg(isVoid ? 1 : 0)));
        const int id = scalar("SELECT MAX(Id" + t + ") FROM " + h).toInt();
        for (auto [idD, qty] : lines)
            EXPECT_TRUE(exec(QString("INSERT INTO %1D (Id%2, IdTLPBD, IdMBrg, Qty) VALUES (%3, "
                                     "%4, %5, %6)")
                                 .arg(h, t)
                                 .arg(id)
                                 .arg(idD)
                                 .arg(kItem)
                                 .arg(qty)));
        return id;
    }
    // Rows read on the fixture's connection, where the temporary tables live.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (q.OpenSQL(sql)) {
            for (; !q.Eof(); q.Next()) {
                QStringList cells;
                for (int i = 0; i < q.FieldCount(); ++i)
                    cells << q.Field(i).AsString();
                out << cells.join('|');
            }
            q.Close();
        }
        return out;
    }
    QStringList saldo(const TTLPB& r, const QString& code = QString(), int excluded = -1)
    {
        QString sql;
        EXPECT_TRUE(dbD.BuildSaldoSql(code, excluded, sql));
        return rows("SELECT QtySaldo FROM (" + sql + " WHERE TLPBD.IdTLPB = " +
                    QString::number(r.IdTLPB) + " ORDER BY TLPBD.IdTLPBD ) s");
    }
    QString listed(const TTLPB& r, const QString& code = QString(), int excluded = -1,
                   bool allDates = true, QDate asOf = {})
    {
        QString sql;
        EXPECT_TRUE(db.BuildListSql(false, false, true, -1, code, excluded, allDates, asOf, sql));
        return rows("SELECT IsTerealisasi, BuktiTBeli, BuktiTRJual FROM (" + sql +
                    ") L WHERE IdTLPB = " + QString::number(r.IdTLPB))
            .join(',');
    }

    GlobalFixture f;
    TDBTLPB db{nullptr, &f.global()};
    TDBTLPBD dbD{nullptr, &f.global()};
    TqoQuery q{nullptr, f->Connection};
    int made = 0;
};

// Each row: one receipt, what is drawn from it, and the open quantities and realisation the
// calling document sees.
TEST_F(GoodsReceiptTest, OpenQuantityAndRealisationCountLiveDrawnDocumentsOnly)
{
    struct Case {
        const char* why;
        QList<int> received;
        QList<int> purchased;  // per line, 0 none
        QList<int> returned;   // sales returns per line
        bool purchaseVoid;
        const char* caller;    // the purchase's own code to leave it out, or another
        QStringList open;
        const char* realised;
    } cases[] = {
        {"receipt 10, purchase 4: 6 open", {10}, {4}, {}, false, "", {"6"}, "0"},
        {"purchase 8 and return 5 over-consume: floored at 0", {10}, {8}, {5}, false, "", {"0"}, "1"},
        {"the calling purchase is left out", {10}, {4}, {}, false, "PBL", {"10"}, "0"},
        {"a sales return's code leaves the purchase in", {10}, {4}, {}, false, "RRJ", {"6"}, "0"},
        {"a void purchase counts for nothing", {10}, {4}, {}, true, "", {"10"}, "0"},
        {"one line over does not make up for one still open", {5, 5}, {7, 3}, {}, false, "", {"0", "2"}, "0"},
        {"every line taken: realised", {5, 5}, {5, 6}, {}, false, "", {"0", "0"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TTLPB r = receipt(c.received);
        const QList<int> ids = lineIds(r.IdTLPB);
        QList<std::pair<int, int>> bought, back;
        for (int i = 0; i < c.purchased.size(); ++i)
            bought << std::pair{ids[i], c.purchased[i]};
        for (int i = 0; i < c.returned.size(); ++i)
            back << std::pair{ids[i], c.returned[i]};
        const int beli = drawn("PBL", r, bought, c.purchaseVoid);
        if (!back.isEmpty())
            drawn("RRJ", r, back);
        const int excluded = QString(c.caller).isEmpty() ? -1 : beli;
        EXPECT_EQ(saldo(r, c.caller, excluded), c.open);
        EXPECT_EQ(listed(r, c.caller, excluded).section('|', 0, 0), c.realised);
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

TEST_F(GoodsReceiptTest, NumbersOfDrawnDocumentsAndTheAsOfDate)
{
    const TTLPB r = receipt({5, 5});
    const QList<int> ids = lineIds(r.IdTLPB);
    drawn("PBL", r, {{ids[1], 5}}, false, "2024-03-20");  // TBeli-2
    drawn("PBL", r, {{ids[0], 5}, {ids[1], 0}});           // TBeli-3, on both lines
    drawn("RRJ", r, {{ids[0], 1}});                        // TRJual-4
    EXPECT_EQ(listed(r), "1|TBeli-2, TBeli-3|TRJual-4");
    // As of the 15th the purchase of the 20th does not count yet.
    EXPECT_EQ(listed(r, {}, -1, false, QDate(2024, 3, 15)), "0|TBeli-3|TRJual-4");
}

TEST_F(GoodsReceiptTest, AKindTwoReceiptAndAReceiptWithoutLinesAreRealised)
{
    const TTLPB lent = receipt({10}, 2);
    const TTLPB empty = receipt({});
    EXPECT_EQ(listed(lent), "1||");
    EXPECT_EQ(listed(empty), "1||");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPB WHERE IdTLPB = " + QString::number(empty.IdTLPB)).toInt(), 1);
    EXPECT_TRUE(lineIds(empty.IdTLPB).isEmpty());
    EXPECT_TRUE(saldo(empty).isEmpty());
}

// The picker offers open, live receipts only, and is built again before each load.
TEST_F(GoodsReceiptTest, ThePickerLeavesOutClosedAndVoidReceipts)
{
    const TTLPB open = receipt({10}), closed = receipt({10}), voided = receipt({10});
    ASSERT_TRUE(db.Tutup(closed.IdTLPB, kClerk));
    ASSERT_TRUE(db.SetVoid(voided.IdTLPB, kClerk));
    TFormqoBrowse* picker = db.Browse();
    auto offered = [&] {
        EXPECT_TRUE(picker->BeforeLoad());
        return rows("SELECT BuktiTLPB FROM " + picker->FromText + " ORDER BY BuktiTLPB");
    };
    EXPECT_EQ(offered(), QStringList{open.BuktiTLPB});
    ASSERT_TRUE(db.Buka(closed.IdTLPB, kClerk));
    EXPECT_EQ(offered(), QStringList({open.BuktiTLPB, closed.BuktiTLPB}));
    // A purchase drawing all of it: realised; when it is the calling purchase, open again.
    const int beli = drawn("PBL", open, {{lineIds(open.IdTLPB)[0], 10}});
    auto unrealised = [&] {
        EXPECT_TRUE(picker->BeforeLoad());
        return rows("SELECT BuktiTLPB FROM " + picker->FromText +
                    " WHERE JenisTLPB = 0 AND IsTerealisasi = 0 ORDER BY BuktiTLPB");
    };
    EXPECT_EQ(unrealised(), QStringList{closed.BuktiTLPB});
    db.SetBrowseSql("PBL", beli);
    EXPECT_EQ(unrealised(), QStringList({open.BuktiTLPB, closed.BuktiTLPB}));
}

TEST_F(GoodsReceiptTest, ReadsByIdAndNumberComeWithTheListsFigures)
{
    const TTLPB r = receipt({10});
    const int beli = drawn("PBL", r, {{lineIds(r.IdTLPB)[0], 10}});
    TTLPB got;
    ASSERT_TRUE(db.GetById(r.IdTLPB, got));
    EXPECT_EQ(got.BuktiTLPB, r.BuktiTLPB);
    EXPECT_FALSE(db.GetByBukti(r.BuktiTLPB, "PBL", got, "JenisTLPB = 0 AND IsTerealisasi = 0", -1));
    EXPECT_TRUE(db.GetByBukti(r.BuktiTLPB, "PBL", got, "JenisTLPB = 0 AND IsTerealisasi = 0", beli));
    ASSERT_TRUE(db.SetVoid(r.IdTLPB, kClerk));
    ASSERT_TRUE(db.GetById(r.IdTLPB, got));
    EXPECT_TRUE(got.Void);
}

// An edit deletes the lines and writes them again: kept lines under their own ids, the added
// one under a fresh id, so a purchase line pointing at a kept line stays linked.
TEST_F(GoodsReceiptTest, AnEditKeepsTheIdsOfLoadedLines)
{
    const TTLPB r = receipt({10, 20});
    const QList<int> before = lineIds(r.IdTLPB);
    TqoMemDataSet lines;
    TDBTLPBD::DefineFields(lines);
    append(lines, 1, 0, 5);
    append(lines, 0, before[1], 20);
    ASSERT_TRUE(RunInTransaction(f->Connection, [&] {
        return dbD.DeleteLines(r.IdTLPB) && dbD.InsertLines(r.IdTLPB, lines);
    }));
    const QList<int> after = lineIds(r.IdTLPB);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[1]);
    EXPECT_GT(after[1], before[1]);
    EXPECT_EQ(rows("SELECT Qty, HrgStnAcuan FROM qoINTLPBD WHERE IdTLPBD = " +
                   QString::number(after[1])),
              QStringList{"5|1500.0000"});
}

TEST_F(GoodsReceiptTest, NumbersAreDrawnPerMonthInsideTheSave)
{
    receipt({}, 0, "LPB/24/03/0007");
    QString message, bukti;
    ASSERT_TRUE(RunInTransaction(f->Connection, [&] {
        bukti = db.NextBukti(QDateTime(QDate(2024, 3, 31), QTime(9, 0)), message);
        return !bukti.isEmpty();
    }));
    EXPECT_EQ(bukti, "LPB/24/03/0008");
    EXPECT_EQ(db.NextBukti(QDateTime(QDate(2024, 3, 31), QTime(9, 0)), message), QString());
}

// Posted, or named by a live purchase or sales return; a void purchase frees the receipt for
// voiding only. A check that cannot run refuses.
TEST_F(GoodsReceiptTest, UsageCheckFollowsFlagAndFailsClosed)
{
    const TTLPB byVoid = receipt({10}), byReturn = receipt({10}), free = receipt({10});
    const int beli = drawn("PBL", byVoid, {}, true);
    drawn("RRJ", byReturn, {});
    const QString beliNo = scalar("SELECT BuktiTBeli FROM qoAPTBeli WHERE IdTBeli = " + QString::number(beli)).toString();
    const QString rjualNo = scalar("SELECT BuktiTRJual FROM qoARTRJual ORDER BY IdTRJual DESC LIMIT 1").toString();
    struct Case {
        const TTLPB* r;
        int flag;
        bool locked;
        QString message;
    } cases[] = {
        {&byVoid, 0, false, ""},
        {&byVoid, 1, true, "Penerimaan barang " + byVoid.BuktiTLPB + " sudah pernah digunakan pada transaksi pembelian " + beliNo + "."},
        {&byReturn, 0, true, "Penerimaan Barang " + byReturn.BuktiTLPB + " sudah pernah digunakan pada transaksi retur penjualan " + rjualNo + "."},
        {&free, 1, false, ""},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(db.CheckInUse(c.r->IdTLPB, c.r->BuktiTLPB, c.flag, message), c.locked) << c.flag;
        if (c.locked)
            EXPECT_EQ(message, c.message);
    }
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)");
    QString message;
    EXPECT_TRUE(db.CheckInUse(free.IdTLPB, free.BuktiTLPB, 1, message));
    EXPECT_EQ(message, "Penerimaan barang " + free.BuktiTLPB + " sudah diposting.");
    exec("DELETE FROM qoGLPosting");
    exec("RENAME TABLE qoAPTBeli TO qoAPTBeli_away");
    const bool refused = db.CheckInUse(free.IdTLPB, free.BuktiTLPB, 1, message);
    exec("RENAME TABLE qoAPTBeli_away TO qoAPTBeli");
    EXPECT_TRUE(refused);
}

// A query built while a save is open would run its statements inside that save: refused,
// with the error shown, and the save's work is still only the save's to commit or roll back.
TEST_F(GoodsReceiptTest, BuildingAQueryInsideASaveIsRefusedAndCommitsNothing)
{
    const TTLPB earlier = receipt({10});
    QString list, detail, open;
    {
        TqoTransaction t(f->Connection);
        ASSERT_TRUE(t.Started());
        TTLPB r;
        r.BuktiTLPB = "LPB/24/03/0100";
        ASSERT_TRUE(db.InsertRow(r));
        EXPECT_FALSE(db.BuildListSql(false, false, true, -1, {}, -1, true, {}, list));
        EXPECT_FALSE(db.BuildDetailSql(true, {}, detail));
        EXPECT_FALSE(dbD.BuildSaldoSql("PBL", 1, open));
        TTLPB got;
        EXPECT_FALSE(db.GetById(earlier.IdTLPB, got));
        EXPECT_TRUE(f->Connection->InTransaction());
    }  // rolled back
    EXPECT_TRUE(list.isEmpty() && detail.isEmpty() && open.isEmpty());
    EXPECT_EQ(f.dialogs.errors().size(), 4);
    EXPECT_EQ(f.dialogs.errors().value(0), TempTablesInTransactionText);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoINTLPB WHERE BuktiTLPB = 'LPB/24/03/0100'").toInt(), 0);
}

}  // namespace
