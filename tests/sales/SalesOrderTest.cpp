// Sales orders on the real server: numbers per month, realisation and open quantities
// against live delivery notes and note-less invoices (the calling document left out), one
// order read alone as the whole list reads it, the list's texts, the usage check, and the
// line record moving through the grid.
#include <QRandomGenerator>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "foundation/qoSYMUser.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARTSO.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Checks the order and order-line classes against a real database by planting deliveries and
// invoices and reading back how much of an order is covered. order() saves through the classes
// under test, while delivery() writes notes and invoices by plain SQL and finds the order's lines
// by position through lineIds(). realised() then asks for the flag of the whole order and open()
// for what is left per line, both on behalf of an optional calling document. The last test needs
// no saved order and only passes a line through a memory dataset.
constexpr int kClerk = TDBMUser::DeveloperId;

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

class SalesOrderTest : public ::testing::Test {
public:
    // RealisationAndOpenQuantities calls this again before each case, so it must be repeatable.
    // The unit and items are created anew and itemA and itemB reread, which makes item ids taken
    // before the call stale.
    void SetUp() override
    {
        for (const char* t : {"qoARTSO", "qoARTSOD", "qoINTSJ", "qoINTSJD", "qoARTJual",
                              "qoARTJualD", "qoAPTPO", "qoGLPosting", "qoINMBrg", "qoINMStn"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')");
        // Selecting from qoINMStn supplies the generated unit id, and gives one item per pass
        // because the table holds a single unit.
        for (const char* kd : {"A", "B"})
            exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock) SELECT "
                                "'%1', 'Barang %1', IdMStn, 1 FROM qoINMStn")
                     .arg(QLatin1String(kd)));
        itemA = scalar("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'A'").toInt();
        itemB = scalar("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'B'").toInt();
    }

    // A saved order with lines of (item, quantity); its id.
    int order(const std::vector<std::pair<int, int>>& items, const QDateTime& tgl = at(2024, 3, 4))
    {
        // An empty item list is allowed and saves an order without lines, which the realisation
        // test uses.
        auto L = std::make_unique<TqoMemDataSet>();
        TDBTSOD::DefineFields(*L);
        for (auto [item, qty] : items) {
            EXPECT_TRUE(L->Append());
            L->FieldByName("IsNew").SetAsInteger(1);
            L->FieldByName("IdTSOD").SetAsInteger(L->RecordCount());
            L->FieldByName("IdMBrg").SetAsInteger(item);
            L->FieldByName("Qty").SetAsInteger(qty);
            EXPECT_TRUE(L->Post()) << qPrintable(L->LastError());
        }
        TTSO r;
        r.TglTSO = tgl;
        r.IdMUserCreate = r.IdMUserUpdate = kClerk;
        QString message;
        TqoTransaction t(f->Connection);
        r.BuktiTSO = db.NextBukti(r.TglTSO, message);
        EXPECT_FALSE(r.BuktiTSO.isEmpty()) << qPrintable(message);
        // InsertRow fills in the IdTSO that InsertLines needs, and a failure anywhere in the chain
        // skips the commit.
        EXPECT_TRUE(db.InsertRow(r) && detail.InsertLines(r.IdTSO, *L) && t.Commit());
        return r.IdTSO;
    }

    // Ids in ascending order, so that delivery() can name a line by its index: 0 for the first id,
    // 1 for the second.
    std::vector<int> lineIds(int IdTSO)
    {
        std::vector<int> ids;
        QSqlQuery q(openConnection());
        q.exec(QStringLiteral("SELECT IdTSOD FROM qoARTSOD WHERE IdTSO = %1 ORDER BY IdTSOD")
                   .arg(IdTSO));
        while (q.next())
            ids.push_back(q.value(0).toInt());
        return ids;
    }

    // A delivery note (Invoice false) or invoice drawn from the order, taking
    // (line index, item, quantity); its id.
    int delivery(bool Invoice, int IdTSO, const std::vector<std::tuple<int, int, int>>& taken,
                 int Void = 0, int Hapus = 0, int IdTSJ = 0, const QString& bukti = "D")
    {
        // Notes and invoices share one layout here: the line table is the header's name plus D,
        // and both hold the header's key. Only an invoice has the extra IdTSJ column, where 0
        // means it was not drawn from a note.
        const QString header = Invoice ? "qoARTJual" : "qoINTSJ";
        const QString key = Invoice ? "IdTJual" : "IdTSJ";
        const QString number = Invoice ? "BuktiTJual" : "BuktiTSJ";
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO %1 (%2, IdTSO, Void, Hapus%3) VALUES "
                                          "('%4', %5, %6, %7%8)")
                               .arg(header, number, Invoice ? ", IdTSJ" : "", bukti)
                               .arg(IdTSO)
                               .arg(Void)
                               .arg(Hapus)
                               .arg(Invoice ? QStringLiteral(", %1").arg(IdTSJ) : QString())))
            << qPrintable(q.lastError().text());
        const int id = q.lastInsertId().toInt();
        const std::vector<int> ids = lineIds(IdTSO);
        // An empty list leaves a document with a header only, which is enough for the usage check.
        // The item is given apart from the line, so a test can deliver the wrong item on it; a
        // line index out of range throws.
        for (auto [line, item, qty] : taken)
            exec(QStringLiteral("INSERT INTO %1D (%2, IdTSOD, IdMBrg, Qty) VALUES (%3, %4, %5, %6)")
                     .arg(header, key)
                     .arg(id)
                     .arg(ids.at(size_t(line)))
                     .arg(item)
                     .arg(qty));
        return id;
    }

    // IsTerealisasi of the order in the whole list, for the calling document.
    int realised(int IdTSO, const QString& Code = {}, int IdCalling = 0)
    {
        QString sql;
        EXPECT_TRUE(db.BuildListSql(false, true, -1, Code, IdCalling, sql));
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(QStringLiteral("SELECT IsTerealisasi FROM (") + sql +
                              QStringLiteral(") x WHERE IdTSO = %1").arg(IdTSO)));
        // -1 tells an order missing from the list apart from an unrealised one, which gives 0.
        return q.Eof() ? -1 : q.FieldByName("IsTerealisasi").AsInteger();
    }

    // Open quantity of each line, in the same id order as lineIds(), so the results can be
    // compared by position.
    std::vector<int> open(int IdTSO, const QString& Code = {}, int IdCalling = 0)
    {
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(TDBTSOD::BuildSaldoSql(Code, IdCalling) +
                              QStringLiteral(" WHERE TSOD.IdTSO = %1 ORDER BY TSOD.IdTSOD ")
                                  .arg(IdTSO)));
        std::vector<int> v;
        for (; !q.Eof(); q.Next())
            v.push_back(q.FieldByName("QtySaldo").AsInteger());
        return v;
    }

    // f comes before db and detail because both are built with the address of its global object.
    GlobalFixture f;
    TDBTSO db{nullptr, &f.global()};
    TDBTSOD detail{nullptr, &f.global()};
    int itemA = 0, itemB = 0;
};

// SO/yy/MM/NNNN: the counter restarts every month.
TEST_F(SalesOrderTest, NumbersCountPerMonth)
{
    exec("INSERT INTO qoARTSO (BuktiTSO) VALUES ('SO/24/03/0007')");
    // A deleted order does not hold its number: the next one follows 0007 and gives 0008, not
    // 0010.
    exec("INSERT INTO qoARTSO (BuktiTSO, Hapus) VALUES ('SO/24/03/0009', 1)");
    struct Case {
        QDateTime tgl;
        const char* next;
    } cases[] = {{at(2024, 3, 31), "SO/24/03/0008"},
                 {at(2024, 4, 1), "SO/24/04/0001"},
                 {at(2025, 3, 1), "SO/25/03/0001"}};
    // Nothing is saved between the draws, so each case sees only the two planted orders. April
    // 2024 and March 2025 have none and start at 0001.
    for (const Case& c : cases) {
        TqoTransaction t(f->Connection);
        QString message;
        EXPECT_EQ(db.NextBukti(c.tgl, message), c.next);
    }
}

// Realised when the order's whole quantity is covered, lines taken together; the open
// quantity is per line and never negative. Only live documents count, a line counts only
// for its own item, an invoice only without a delivery note, and the calling document's own
// quantities do not count.
TEST_F(SalesOrderTest, RealisationAndOpenQuantities)
{
    // make plants the documents for one case and, where the case has a caller, puts its id in
    // callId. It gets the fixture as an argument and reads itemA and itemB when run, after SetUp
    // has renewed them.
    struct Case {
        const char* why;
        std::function<void(SalesOrderTest&, int so, int& callId)> make;
        QString code;
        int realised;
        std::vector<int> open;
    };
    const std::vector<Case> cases = {
        {"nothing delivered", [](SalesOrderTest&, int, int&) {}, "", 0, {10, 10}},
        {"one line over-delivered covers the order's sum, not the other line",
         [](SalesOrderTest& t, int so, int&) { t.delivery(false, so, {{0, t.itemA, 20}}); }, "",
         1, {0, 10}},
        {"another item on the line does not count",
         [](SalesOrderTest& t, int so, int&) { t.delivery(false, so, {{0, t.itemB, 20}}); }, "",
         0, {10, 10}},
        {"void and deleted notes do not count",
         [](SalesOrderTest& t, int so, int&) {
             // Either document alone would cover the order, so a missed Void or Hapus test would
             // turn the result to realised.
             t.delivery(false, so, {{0, t.itemA, 10}, {1, t.itemB, 10}}, 1);
             t.delivery(false, so, {{0, t.itemA, 10}, {1, t.itemB, 10}}, 0, 1);
         },
         "", 0, {10, 10}},
        {"a note-less invoice counts with a note; one drawn from a note does not again",
         [](SalesOrderTest& t, int so, int&) {
             // The note's 10 and the note-less invoice's 4 make 14 of 20, leaving 0 and 6.
             // Counting the invoice drawn from the note as well would give 24 and wrongly realise
             // the order.
             const int sj = t.delivery(false, so, {{0, t.itemA, 10}});
             t.delivery(true, so, {{0, t.itemA, 10}}, 0, 0, sj);
             t.delivery(true, so, {{1, t.itemB, 4}});
         },
         "", 0, {0, 6}},
        {"the calling note's own quantities are left out",
         [](SalesOrderTest& t, int so, int& call) {
             call = t.delivery(false, so, {{0, t.itemA, 10}, {1, t.itemB, 10}});
         },
         "ISJ", 0, {10, 10}},
        {"the calling invoice's own quantities are left out, a note's still count",
         [](SalesOrderTest& t, int so, int& call) {
             // The note's 10 of A stay counted while the calling invoice's 10 of B drop out, so 10
             // of 20 are covered.
             t.delivery(false, so, {{0, t.itemA, 10}});
             call = t.delivery(true, so, {{1, t.itemB, 10}});
         },
         "RJL", 0, {0, 10}},
        {"another kind of caller leaves nothing out",
         [](SalesOrderTest& t, int so, int& call) {
             // The id belongs to a delivery note but the code PPO does not, so the id has no
             // effect and all 20 count.
             call = t.delivery(false, so, {{0, t.itemA, 10}, {1, t.itemB, 10}});
         },
         "PPO", 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        const int so = order({{itemA, 10}, {itemB, 10}});
        int call = 0;
        c.make(*this, so, call);
        EXPECT_EQ(realised(so, c.code, call), c.realised) << c.why;
        EXPECT_EQ(open(so, c.code, call), c.open) << c.why;
        // The same answer through the single-order read: filtered on unrealised, it must find the
        // order exactly when the flag is 0.
        TTSO r;
        EXPECT_EQ(db.GetByIdWhere(so, c.code, call, "IsTerealisasi = 0", r), c.realised == 0)
            << c.why;
    }
    // Nothing ordered and nothing delivered: 0 covers 0.
    const int empty = order({});
    EXPECT_EQ(realised(empty), 1) << "an order without lines counts as realised";
}

// One order read alone (its own deliveries summed) agrees with the whole list on generated
// orders, notes and invoices.
TEST_F(SalesOrderTest, OneOrderReadsAsTheWholeListShowsIt)
{
    // The fixed seed makes a failing order come up again on the next run.
    QRandomGenerator rng(20240301);
    std::vector<int> orders;
    for (int i = 0; i < 25; ++i) {
        const int so = order({{itemA, int(rng.bounded(1, 20))}, {itemB, int(rng.bounded(1, 20))}});
        orders.push_back(so);
        // 0 to 2 documents per order, as the upper bound is exclusive. The item is drawn apart
        // from the line, so some quantities may not count, and about one document in five is void.
        for (int k = int(rng.bounded(0, 3)); k > 0; --k)
            delivery(rng.bounded(2) == 1, so,
                     {{int(rng.bounded(2)), rng.bounded(2) ? itemA : itemB,
                       int(rng.bounded(1, 15))}},
                     rng.bounded(5) == 0 ? 1 : 0);
    }
    for (int so : orders) {
        TTSO r;
        // Here the outcome of the filtered read is itself the flag: found means realised.
        const bool alone = db.GetByIdWhere(so, QString(), 0, "IsTerealisasi = 1", r);
        EXPECT_EQ(alone ? 1 : 0, realised(so)) << so;
        TTSO byNumber;
        // Reads the order again without a filter, since the filtered read may have found nothing
        // and the number is needed below.
        ASSERT_TRUE(db.GetById(so, r));
        EXPECT_EQ(db.GetByBukti(r.BuktiTSO, QString(), 0, "IsTerealisasi = 1", byNumber),
                  alone);
    }
}

// Unit 0 reads as Tahun, 1 as Bulan and 3 as Hari, while a unit without a name, such as 7, empties
// the whole text. A value of 0 is still shown, as 0 Tahun.
TEST_F(SalesOrderTest, ListTexts)
{
    struct Case {
        const char* garansi;
        int unit;
        const char* shown;
    } cases[] = {{"1.5", 0, "1.5 Tahun"}, {"0", 0, "0 Tahun"}, {"2", 3, "2 Hari"},
                 {"12", 1, "12 Bulan"},   {"3", 7, ""}};
    for (const Case& c : cases) {
        // Each case inserts the same number again and expects a list of exactly one row.
        exec("DELETE FROM qoARTSO");
        exec(QStringLiteral("INSERT INTO qoARTSO (BuktiTSO, DeliveryTime, CaraBayar, "
                            "CaraBayarDPP, CaraBayarTempo, GaransiValue, GaransiJangkaWaktu) "
                            "VALUES ('SO/24/03/0001', 21, 1, 40, 0, %1, %2)")
                 .arg(QLatin1String(c.garansi))
                 .arg(c.unit));
        QString sql;
        ASSERT_TRUE(db.BuildListSql(true, true, -1, QString(), 0, sql));
        TqoQuery q(nullptr, f->Connection);
        ASSERT_TRUE(q.OpenSQL(sql));
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("GaransiStr").AsString(), c.shown);
        EXPECT_EQ(q.FieldByName("DeliveryTimeStr").AsString(), "21 hari");
        EXPECT_EQ(q.FieldByName("CaraBayarStr").AsString(), "DP 40%");
        EXPECT_EQ(q.FieldByName("BuktiTPenawaran").AsString(), "");
        // An order without a quotation shows this fixed date along with the empty number, not a
        // null.
        EXPECT_EQ(q.FieldByName("TglTPenawaran").AsDateTime().date(), QDate(2000, 1, 1));
    }
}

// Delivery notes first, then purchase orders and invoices; a void note counts only with the
// flag; a posted order is in use first of all.
TEST_F(SalesOrderTest, InUseNamesTheFirstDocumentFound)
{
    const int so = order({{itemA, 1}}, at(2024, 4, 2));
    const QString bukti = "SO/24/04/0001";
    // An empty text means not in use, otherwise the message is returned for comparison.
    auto check = [&](bool countVoid) {
        QString message;
        return db.CheckInUse(so, bukti, countVoid, message) ? message : QString();
    };
    EXPECT_EQ(check(true), "");
    delivery(true, so, {}, 0, 0, 0, "INV-1");
    EXPECT_EQ(check(false), "PO In SO/24/04/0001 sudah pernah digunakan pada transaksi invoice "
                            "INV-1.");
    // The purchase order is planted after the invoice and still takes over the message, so the
    // order of the lookups decides, not the order of insertion.
    exec(QStringLiteral("INSERT INTO qoAPTPO (BuktiTPO, IdTSO) VALUES ('PO-1', %1)").arg(so));
    EXPECT_EQ(check(false), "PO In SO/24/04/0001 sudah pernah digunakan pada transaksi PO Out "
                            "PO-1.");
    // This note is void, so the answer stays with PO-1 until void documents are asked for.
    delivery(false, so, {}, 1, 0, 0, "SJ-V");
    EXPECT_EQ(check(false), "PO In SO/24/04/0001 sudah pernah digunakan pada transaksi PO Out "
                            "PO-1.");
    EXPECT_EQ(check(true), "PO In SO/24/04/0001 sudah pernah digunakan pada transaksi surat "
                           "jalan SJ-V.");
    // Posted on 1 April against an order of 2 April; the dates need not match for the order to
    // count as posted.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)");
    EXPECT_EQ(check(false), "PO In SO/24/04/0001 sudah diposting.");
}

// A line moves through the record whole; clearing the record keeps its four texts.
TEST_F(SalesOrderTest, LineRecordMovesThroughTheGrid)
{
    TqoMemDataSet L;
    TDBTSOD::DefineFields(L);
    TTSOD line;
    line.IdTPenawaranD = 7;
    line.IdMBrg = itemA;
    line.Qty = 3;
    line.HrgStn = Currency(1250);
    line.SubTotal = Currency(3750);
    // 0 differs from the 1 a cleared record has, so reading 0 back shows the value really went
    // through the dataset.
    line.IsNew = 0;
    line.KdMBrg = "A";
    line.NmMStn = "Pieces";
    ASSERT_TRUE(L.Append());
    // WriteLine only fills the current row, so it has to stand between Append and Post.
    TDBTSOD::WriteLine(L, line);
    ASSERT_TRUE(L.Post());
    TTSOD back;
    TDBTSOD::ReadLine(L, back);
    EXPECT_EQ(back.IdTPenawaranD, 7);
    EXPECT_EQ(back.Qty, 3);
    EXPECT_EQ(back.HrgStn, Currency(1250));
    EXPECT_EQ(back.SubTotal, Currency(3750));
    EXPECT_EQ(back.IsNew, 0);
    EXPECT_EQ(back.KdMBrg, "A");
    // Clear resets the quantity to 0 and IsNew to 1, so a reused record counts as a new line, but
    // item code and unit name carry over. Code that reuses one must overwrite those texts itself.
    back.Clear();
    EXPECT_EQ(back.Qty, 0);
    EXPECT_EQ(back.IsNew, 1);
    EXPECT_EQ(back.KdMBrg, "A");
    EXPECT_EQ(back.NmMStn, "Pieces");
}

}  // namespace
