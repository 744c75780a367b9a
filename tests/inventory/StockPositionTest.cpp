// The stock engine on the real server: the position of one item and of all items over a
// small book (each document kind in and out, the open remainders of goods receipts and
// delivery notes with and without CountOpen, the calling document left out, void and deleted
// documents, as-of days), the availability and the stock card, the lookups of document entry
// (GetStockQty, the picker's stock) and a failed query shown as an error, never as 0.
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "forms/qoBrowseForm.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINStockGuard.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

QDateTime at(int m, int d, int h = 9, int min = 30)
{
    return QDateTime(QDate(2024, m, d), QTime(h, min));
}

QDate day(int m, int d)
{
    return QDate(2024, m, d);
}

// A kind of document: header and line tables, key and date column.
struct Kind {
    const char* Header;
    const char* Lines;
    const char* Key;
    const char* Tgl;
};
const Kind kLPB{"qoINTLPB", "qoINTLPBD", "IdTLPB", "TglTLPB"};
const Kind kSJ{"qoINTSJ", "qoINTSJD", "IdTSJ", "TglTSJ"};
const Kind kBeli{"qoAPTBeli", "qoAPTBeliD", "IdTBeli", "TglTBeli"};
const Kind kRJual{"qoARTRJual", "qoARTRJualD", "IdTRJual", "TglTRJual"};
const Kind kJual{"qoARTJual", "qoARTJualD", "IdTJual", "TglTJual"};
const Kind kRBeli{"qoAPTRBeli", "qoAPTRBeliD", "IdTRBeli", "TglTRBeli"};
const Kind kAdj{"qoINTPenyesuaian", "qoINTPenyesuaianD", "IdTPenyesuaian", "TglTPenyesuaian"};
const Kind kSO{"qoARTSO", "qoARTSOD", "IdTSO", "TglTSO"};
const Kind kPO{"qoAPTPO", "qoAPTPOD", "IdTPO", "TglTPO"};

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// A saved document: header columns beside the date (Extra: "IdTLPB = 3, Void = 1"), and its
// lines of item A (or Item) with quantity and cost.
int doc(const Kind& k, const QDateTime& tgl, int qty, const QString& extra = QString(),
        int item = 0, const char* hppTotal = "0", const char* nilai = nullptr);

int itemA = 0;

int doc(const Kind& k, const QDateTime& tgl, int qty, const QString& extra, int item,
        const char* hppTotal, const char* nilai)
{
    static int numbered = 0;
    const QString set = QStringLiteral("Bukti%1 = 'B-%2', %3 = '%4'")
                            .arg(L(k.Key).mid(2))
                            .arg(++numbered)
                            .arg(L(k.Tgl), tgl.toString("yyyy-MM-dd HH:mm:ss")) +
                        (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra);
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET %2").arg(L(k.Header), set)));
    const int id = scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(L(k.Key), L(k.Header))).toInt();
    QString line = QStringLiteral("%1 = %2, IdMBrg = %3, Qty = %4")
                       .arg(L(k.Key))
                       .arg(id)
                       .arg(item ? item : itemA)
                       .arg(qty);
    if (k.Lines != kLPB.Lines && k.Lines != kSJ.Lines && k.Lines != kSO.Lines &&
        k.Lines != kPO.Lines)
        line += QStringLiteral(", HPPTotal = %1").arg(L(hppTotal));
    if (nilai)
        line += QStringLiteral(", Nilai = %1").arg(L(nilai));
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET %2").arg(L(k.Lines), line)));
    return id;
}

void opening(int qty, const QDateTime& tgl, const char* subTotal = "0", int item = 0)
{
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTSABrg SET IdMBrg = %1, Qty = %2, "
                                    "TglTSABrg = '%3', SubTotal = %4")
                         .arg(item ? item : itemA)
                         .arg(qty)
                         .arg(tgl.toString("yyyy-MM-dd HH:mm:ss"), L(subTotal))));
}

struct Figures {
    int Qty = 0;
    int QtyReal = 0;
    QString Total = "0";
    bool operator==(const Figures& o) const
    {
        return Qty == o.Qty && QtyReal == o.QtyReal && Total == o.Total;
    }
};

void PrintTo(const Figures& f, std::ostream* os)
{
    *os << "{" << f.Qty << ", " << f.QtyReal << ", " << f.Total.toStdString() << "}";
}

// How a case asks: CountOpen, the two dates, the calling document.
struct Ask {
    bool CountOpen = true;
    QDate AsOf = day(12, 31);
    QDate ConsumedAsOf = day(12, 31);
    const char* JenisTrans = "";
};

class StockPositionTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char* t :
             {"qoINTSABrg", "qoINTLPB", "qoINTLPBD", "qoINTSJ", "qoINTSJD", "qoAPTBeli",
              "qoAPTBeliD", "qoARTRJual", "qoARTRJualD", "qoARTJual", "qoARTJualD", "qoAPTRBeli",
              "qoAPTRBeliD", "qoINTPenyesuaian", "qoINTPenyesuaianD", "qoARTSO", "qoARTSOD",
              "qoAPTPO", "qoAPTPOD", "qoINMBrg", "qoINMStn", "qoAPMSup", "qoARMCust",
              "qoINLStockTutup", "qoINLStockTutupId", "qoGLTutup", "qoGLPosting"})
            exec(QStringLiteral("DELETE FROM ") + L(t));
        exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')");
        for (const char* k : {"A", "B"})
            exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) "
                                "SELECT 'BRG-%1', 'Barang %1', IdMStn, 1, 1 FROM qoINMStn")
                     .arg(L(k)));
        itemA = scalar("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'BRG-A'").toInt();
        itemB = scalar("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'BRG-B'").toInt();
    }

    // The figures of Item read through the one-item statement.
    Figures one(int Item, const Ask& a, int IdTrans)
    {
        QString sql;
        EXPECT_TRUE(db.BuildPosStockSql(a.CountOpen, Item, a.AsOf, a.ConsumedAsOf,
                                        L(a.JenisTrans), IdTrans, sql));
        return read(sql, Item);
    }

    // The figures of Item among every item's, over the remainder tables.
    Figures all(int Item, const Ask& a, int IdTrans)
    {
        QString sql;
        EXPECT_TRUE(db.BuildPosStockSql(a.CountOpen, -1, a.AsOf, a.ConsumedAsOf,
                                        L(a.JenisTrans), IdTrans, sql));
        return read(sql, Item);
    }

    Figures read(const QString& sql, int Item)
    {
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(QStringLiteral("SELECT * FROM (") + sql +
                              QStringLiteral(") P WHERE IdMBrg = ") + QString::number(Item)));
        EXPECT_EQ(q.RecordCount(), 1);
        return {q.FieldByName("Qty").AsInteger(), q.FieldByName("QtyReal").AsInteger(),
                q.FieldByName("Total").AsCurrency().toSql()};
    }

    GlobalFixture f;
    TDBMBrg db{nullptr, &f.global(), 0};
    int itemB = 0;
};

// Each case builds its documents (returning the id of the calling document, if any) and
// says what item A's stock is, asked both ways.
struct Case {
    const char* Reason;
    std::function<int()> Book;
    Ask Asked;
    Figures Expected;
};

TEST_F(StockPositionTest, TableOfStockCases)
{
    const Ask noOpen{.CountOpen = false};
    const Ask may{.AsOf = day(5, 31), .ConsumedAsOf = day(5, 31)};
    const std::vector<Case> cases = {
        {"an item with no documents still has its row", [] { return 0; }, {}, {0, 0, "0"}},
        {"opening stock counts in and in value",
         [] { opening(7, at(1, 1), "700"); return 0; }, {}, {7, 7, "700"}},
        {"an opening row dated after the as-of day does not count",
         [] { opening(7, at(6, 1)); return 0; }, may, {0, 0, "0"}},
        {"purchase in, sales return in, invoice out, purchase return out, at their costs",
         [] {
             doc(kBeli, at(2, 1), 10, {}, 0, "1000");
             doc(kRJual, at(2, 2), 2, {}, 0, "200");
             doc(kJual, at(2, 3), 3, {}, 0, "300");
             doc(kRBeli, at(2, 4), 1, {}, 0, "100");
             return 0;
         },
         {}, {8, 8, "800"}},
        {"adjustments in, out, and a value-only line changing the value alone",
         [] {
             doc(kAdj, at(2, 1), 4, {}, 0, "400");
             doc(kAdj, at(2, 2), -1, {}, 0, "-100");
             doc(kAdj, at(2, 3), 0, {}, 0, "0", "55");
             return 0;
         },
         {}, {3, 3, "355"}},
        {"an open receipt of 10 invoiced 4: physical 10, invoiced 4",
         [] {
             const int r = doc(kLPB, at(3, 1), 10);
             doc(kBeli, at(3, 2), 4, QStringLiteral("IdTLPB = %1").arg(r));
             return 0;
         },
         {}, {10, 4, "0"}},
        {"without CountOpen only the purchase counts",
         [] {
             const int r = doc(kLPB, at(3, 1), 10);
             doc(kBeli, at(3, 2), 4, QStringLiteral("IdTLPB = %1").arg(r));
             return 0;
         },
         noOpen, {4, 4, "0"}},
        {"a purchase after the as-of and consumed day leaves the whole receipt open",
         [] {
             const int r = doc(kLPB, at(5, 1), 10);
             doc(kBeli, at(6, 10), 4, QStringLiteral("IdTLPB = %1").arg(r));
             return 0;
         },
         may, {10, 0, "0"}},
        {"a purchase of 12 against a receipt of 10: nothing left open",
         [] {
             const int r = doc(kLPB, at(3, 1), 10);
             doc(kBeli, at(3, 2), 12, QStringLiteral("IdTLPB = %1").arg(r));
             return 0;
         },
         {}, {12, 12, "0"}},
        {"a receipt of returned goods is consumed by its sales return",
         [] {
             const int r = doc(kLPB, at(3, 1), 6, "JenisTLPB = 1");
             doc(kRJual, at(3, 2), 2, QStringLiteral("IdTLPB = %1").arg(r));
             return 0;
         },
         {}, {6, 2, "0"}},
        {"a closed receipt counts only through its purchases",
         [] {
             const int r = doc(kLPB, at(3, 1), 10, "StatusTLPB = 1");
             doc(kBeli, at(3, 2), 4, QStringLiteral("IdTLPB = %1").arg(r));
             return 0;
         },
         {}, {4, 4, "0"}},
        {"an open loan of 10, 3 back by a return of loaned goods, 2 invoiced",
         [] {
             const int n = doc(kSJ, at(4, 1), 10, "JenisTSJ = 2");
             doc(kLPB, at(4, 2), 3, QStringLiteral("JenisTLPB = 2, IdTSJ = %1").arg(n));
             doc(kJual, at(4, 3), 2, QStringLiteral("IdTSJ = %1").arg(n));
             return 0;
         },
         {}, {-7, -2, "0"}},
        {"an over-consumed note adds nothing itself",
         [] {
             const int n = doc(kSJ, at(4, 1), 5, "JenisTSJ = 2");
             doc(kLPB, at(4, 2), 3, QStringLiteral("JenisTLPB = 2, IdTSJ = %1").arg(n));
             doc(kJual, at(4, 3), 4, QStringLiteral("IdTSJ = %1").arg(n));
             return 0;
         },
         {}, {-4, -4, "0"}},
        {"a note to a supplier is consumed by its purchase return",
         [] {
             const int n = doc(kSJ, at(4, 1), 5, "JenisTSJ = 1");
             doc(kRBeli, at(4, 2), 5, QStringLiteral("IdTSJ = %1").arg(n));
             return 0;
         },
         {}, {-5, -5, "0"}},
        {"a closed note counts through its invoices; its loan return no longer counts",
         [] {
             const int n = doc(kSJ, at(4, 1), 10, "StatusTSJ = 1, JenisTSJ = 2");
             doc(kLPB, at(4, 2), 3, QStringLiteral("JenisTLPB = 2, IdTSJ = %1").arg(n));
             doc(kJual, at(4, 3), 6, QStringLiteral("IdTSJ = %1").arg(n));
             return 0;
         },
         {}, {-6, -6, "0"}},
        {"void and deleted documents count for nothing",
         [] {
             doc(kBeli, at(2, 1), 9, "Void = 1", 0, "900");
             doc(kJual, at(2, 1), 2, "Hapus = 1", 0, "200");
             doc(kLPB, at(2, 1), 5, "Void = 1");
             doc(kSJ, at(2, 1), 5, "Hapus = 1");
             doc(kAdj, at(2, 1), 5, "Void = 1");
             const int n = doc(kSJ, at(2, 2), 4);
             doc(kJual, at(2, 3), 4, QStringLiteral("IdTSJ = %1, Void = 1").arg(n));
             return 0;
         },
         {}, {-4, 0, "0"}},
        {"a purchase saved at 23:30 counts as of its own day",
         [] { doc(kBeli, at(5, 31, 23, 30), 3); return 0; }, may, {3, 3, "0"}},
        {"a note consumed by an invoice on the consumed day is no longer open",
         [] {
             const int n = doc(kSJ, at(5, 2), 4);
             doc(kJual, at(5, 31, 23, 30), 4, QStringLiteral("IdTSJ = %1").arg(n));
             return 0;
         },
         may, {-4, -4, "0"}},
        {"the open note being edited is left out",
         [] {
             opening(5, at(1, 1));
             return doc(kSJ, at(5, 2), 5);
         },
         {.JenisTrans = "ISJ"}, {5, 5, "0"}},
        {"once invoiced, leaving the note out no longer adds it back",
         [] {
             opening(5, at(1, 1));
             const int n = doc(kSJ, at(5, 2), 5);
             doc(kJual, at(5, 3), 5, QStringLiteral("IdTSJ = %1").arg(n));
             return n;
         },
         {.JenisTrans = "ISJ"}, {0, 0, "0"}},
        {"the invoice being edited is left out but still consumes its note",
         [] {
             opening(5, at(1, 1));
             const int n = doc(kSJ, at(5, 2), 5);
             return doc(kJual, at(5, 3), 5, QStringLiteral("IdTSJ = %1").arg(n));
         },
         {.JenisTrans = "RJL"}, {5, 5, "0"}},
        {"the receipt being edited is left out",
         [] { return doc(kLPB, at(5, 2), 5); }, {.JenisTrans = "IPB"}, {0, 0, "0"}},
        {"the adjustment being edited is left out",
         [] { return doc(kAdj, at(5, 2), 5); }, {.JenisTrans = "IPY"}, {0, 0, "0"}},
        {"a code of no stock document leaves nothing out",
         [] { return doc(kBeli, at(5, 2), 5); }, {.JenisTrans = "PPO"}, {5, 5, "0"}},
        {"opening stock is not left out by its code",
         [] {
             opening(5, at(1, 1));
             return scalar("SELECT IdTSABrg FROM qoINTSABrg").toInt();
         },
         {.JenisTrans = "ISA"}, {5, 5, "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        SetUp();
        const int id = c.Book();
        EXPECT_EQ(one(itemA, c.Asked, id), c.Expected);
        EXPECT_EQ(all(itemA, c.Asked, id), c.Expected);
        // Item B stands on none of the documents.
        EXPECT_EQ(all(itemB, c.Asked, id), Figures{});
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

TEST_F(StockPositionTest, DeletedItemsOpeningStockDoesNotCount)
{
    opening(5, at(1, 1), "0", itemB);
    exec(QStringLiteral("UPDATE qoINMBrg SET Hapus = 1 WHERE IdMBrg = %1").arg(itemB));
    QString sql;
    ASSERT_TRUE(db.BuildPosStockSql(true, -1, day(12, 31), day(12, 31), "", 0, sql));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(QStringLiteral("SELECT * FROM (") + sql +
                          QStringLiteral(") P WHERE IdMBrg = %1").arg(itemB)));
    EXPECT_TRUE(q.Eof());
}

// The document-entry lookup: over all dates (a future document counts), leaving the edited
// document out, and an error, never 0, when the stock cannot be read.
TEST_F(StockPositionTest, GetStockQty)
{
    opening(5, at(1, 1));
    const int n = doc(kSJ, QDateTime(QDate::currentDate().addYears(3), QTime(8, 0)), 2);
    qint64 qty = -99;
    ASSERT_TRUE(db.GetStockQty(itemA, QString(), 0, qty));
    EXPECT_EQ(qty, 3);
    ASSERT_TRUE(db.GetStockQty(itemA, "ISJ", n, qty));
    EXPECT_EQ(qty, 5);
    ASSERT_TRUE(db.GetStockQty(itemA, "ISJ", 0, qty));  // a new document leaves nothing out
    EXPECT_EQ(qty, 3);

    // It runs inside a save's transaction as well: it builds nothing on the connection.
    {
        TqoTransaction t(f->Connection);
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(db.GetStockQty(itemA, QString(), 0, qty));
        EXPECT_EQ(qty, 3);
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty());

    ASSERT_TRUE(exec("ALTER TABLE qoAPTRBeliD RENAME TO qoAPTRBeliD_away"));
    qty = -99;
    EXPECT_FALSE(db.GetStockQty(itemA, QString(), 0, qty));
    EXPECT_EQ(f.dialogs.errors().size(), 1);
    ASSERT_TRUE(exec("ALTER TABLE qoAPTRBeliD_away RENAME TO qoAPTRBeliD"));
}

// The save's second weighing of what a document takes out: every item's lock row, then the
// stocks of all in one read, the document being edited left out; the first short item by id
// is the one named, with its own figures, and an item whose shortage the clerk accepted at the
// question goes through.
TEST_F(StockPositionTest, RecheckNamesTheFirstShortItemAmongMany)
{
    opening(5, at(1, 1));
    opening(3, at(1, 1), "0", itemB);
    const int stored = doc(kJual, at(2, 1), 2);  // the invoice being edited: 2 of A
    const TqoStockGuard::TItems items{{itemA, {4, "BRG-A"}}, {itemB, {7, "BRG-B"}}};
    struct Case {
        const char* why;
        int IdTrans;
        bool acceptB;
        QString refusal;
    } cases[] = {
        {"a new invoice: A (3) and B (3) short, A named", 0, false,
         "Stock saat ini 3. Stock Barang BRG-A lebih kecil dari 4, data tidak bisa disimpan."},
        {"the stored invoice left out: A holds (5), B named", stored, false,
         "Stock saat ini 3. Stock Barang BRG-B lebih kecil dari 7, data tidak bisa disimpan."},
        {"B's shortage accepted at the question", stored, true, ""},
    };
    for (const Case& c : cases) {
        TqoStockGuard guard(&f.global(), &db, "RJL");
        if (c.acceptB) {
            f.dialogs.answers = {TqoDialogService::Yes};
            ASSERT_TRUE(guard.ConfirmAll(items, c.IdTrans)) << c.why;
        }
        f.dialogs.clear();
        TqoTransaction t(f->Connection);
        ASSERT_TRUE(t.Started());
        EXPECT_EQ(guard.Recheck(items, c.IdTrans), c.refusal.isEmpty()) << c.why;
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning).join('\n'), c.refusal) << c.why;
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
}

// On a generated book of every kind (opening stock, open and closed goods receipts and
// delivery notes partly or over-consumed, loans returned on a receipt, purchases, sales and
// purchase returns, invoices, adjustments, void and deleted copies, a deleted item),
// GetStockQty's one-row statement, and every item's stock in one read, give each item's Qty
// as the position of every item over the remainder tables gives it, with nothing left out or
// any kind's document left out.
TEST_F(StockPositionTest, GetStockQtyIsThePositionOnAGeneratedBook)
{
    const char* steps[] = {
        "INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif, Hapus) SELECT CONCAT('GEN-', seq), "
        "CONCAT('Gen ', seq), IdMStn, 1, 1, seq = 5 FROM qoINMStn JOIN seq_1_to_5",
        // The items of the book: A, B and the five generated (one deleted); f(n) picks one.
        "CREATE TEMPORARY TABLE gen_items (n INT PRIMARY KEY, id INT) SELECT ROW_NUMBER() OVER (ORDER BY IdMBrg) - 1 "
        "AS n, IdMBrg AS id FROM qoINMBrg",
        "INSERT INTO qoINTSABrg (IdMBrg, Qty, TglTSABrg, SubTotal) SELECT id, 20 + n, '2024-01-01 08:00', 100 * n "
        "FROM gen_items WHERE n <> 3",
        // Delivery notes: one in four closed, void and deleted copies.
        "INSERT INTO qoINTSJ (IdTSJ, BuktiTSJ, TglTSJ, StatusTSJ, Void, Hapus) SELECT seq, CONCAT('SJ-', seq), "
        "DATE_ADD('2024-01-02 10:00', INTERVAL seq DAY), seq MOD 4 = 0, seq MOD 9 = 0, seq MOD 11 = 0 FROM seq_1_to_40",
        "INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty) SELECT seq, (SELECT id FROM gen_items WHERE n = seq MOD 7), "
        "4 + seq MOD 6 FROM seq_1_to_40",
        // Goods receipts: one in five a loan returned on a note, one in four closed.
        "INSERT INTO qoINTLPB (IdTLPB, BuktiTLPB, TglTLPB, JenisTLPB, IdTSJ, StatusTLPB, Void, Hapus) SELECT seq, "
        "CONCAT('LPB-', seq), DATE_ADD('2024-01-03 09:00', INTERVAL seq DAY), IF(seq MOD 5 = 0, 2, 0), "
        "IF(seq MOD 5 = 0, seq, 0), seq MOD 4 = 1, seq MOD 13 = 0, seq MOD 17 = 0 FROM seq_1_to_40",
        "INSERT INTO qoINTLPBD (IdTLPB, IdMBrg, Qty) SELECT seq, (SELECT id FROM gen_items WHERE n = seq MOD 7), "
        "3 + seq MOD 8 FROM seq_1_to_40",
        // Purchases: half invoice a receipt, in part, in full or over it.
        "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdTLPB, Void, Hapus) SELECT seq, CONCAT('PB-', seq), "
        "DATE_ADD('2024-01-04 11:00', INTERVAL seq DAY), IF(seq MOD 2 = 0, seq MOD 40 + 1, 0), seq MOD 10 = 0, "
        "seq MOD 23 = 0 FROM seq_1_to_60",
        "INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "IF(seq MOD 2 = 0, (seq MOD 40 + 1) MOD 7, seq MOD 7)), 1 + seq MOD 9, 50 * seq FROM seq_1_to_60",
        // Sales returns, some on a receipt.
        "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, IdTLPB, Void, Hapus) SELECT seq, CONCAT('RJ-', seq), "
        "DATE_ADD('2024-01-05 12:00', INTERVAL seq DAY), IF(seq MOD 3 = 0, seq MOD 40 + 1, 0), seq MOD 8 = 0, "
        "seq MOD 19 = 0 FROM seq_1_to_30",
        "INSERT INTO qoARTRJualD (IdTRJual, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "IF(seq MOD 3 = 0, (seq MOD 40 + 1) MOD 7, seq MOD 7)), 1 + seq MOD 4, 30 * seq FROM seq_1_to_30",
        // Invoices: half invoice a note.
        "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdTSJ, Void, Hapus) SELECT seq, CONCAT('J-', seq), "
        "DATE_ADD('2024-01-06 13:00', INTERVAL seq DAY), IF(seq MOD 2 = 1, seq MOD 40 + 1, 0), seq MOD 12 = 0, "
        "seq MOD 29 = 0 FROM seq_1_to_60",
        "INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "IF(seq MOD 2 = 1, (seq MOD 40 + 1) MOD 7, seq MOD 7)), 1 + seq MOD 5, 40 * seq FROM seq_1_to_60",
        // Purchase returns, some on a note.
        "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, IdTSJ, Void, Hapus) SELECT seq, CONCAT('RB-', seq), "
        "DATE_ADD('2024-01-07 14:00', INTERVAL seq DAY), IF(seq MOD 2 = 0, seq MOD 40 + 1, 0), seq MOD 7 = 0, 0 "
        "FROM seq_1_to_20",
        "INSERT INTO qoAPTRBeliD (IdTRBeli, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "IF(seq MOD 2 = 0, (seq MOD 40 + 1) MOD 7, seq MOD 7)), 1 + seq MOD 3, 20 * seq FROM seq_1_to_20",
        // Second lines of another item on every receipt and note, and consuming lines of
        // both items: a remainder is per document and item.
        "INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty) SELECT seq, (SELECT id FROM gen_items WHERE n = (seq + 3) MOD 7), "
        "6 FROM seq_1_to_40",
        "INSERT INTO qoINTLPBD (IdTLPB, IdMBrg, Qty) SELECT seq, (SELECT id FROM gen_items WHERE n = (seq + 3) MOD 7), "
        "7 FROM seq_1_to_40",
        "INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "(seq MOD 40 + 4) MOD 7), 2 + seq MOD 3, 10 FROM seq_1_to_60 WHERE seq MOD 2 = 0",
        "INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "(seq MOD 40 + 4) MOD 7), 3 + seq MOD 5, 10 FROM seq_1_to_60 WHERE seq MOD 2 = 1",
        "INSERT INTO qoAPTRBeliD (IdTRBeli, IdMBrg, Qty, HPPTotal) SELECT seq, (SELECT id FROM gen_items WHERE n = "
        "(seq MOD 40 + 4) MOD 7), 1, 10 FROM seq_1_to_20 WHERE seq MOD 2 = 0",
        // Adjustments in and out, some of value only.
        "INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian, TglTPenyesuaian, Void, Hapus) SELECT seq, "
        "CONCAT('ADJ-', seq), DATE_ADD('2024-01-08 15:00', INTERVAL seq DAY), seq MOD 6 = 0, 0 FROM seq_1_to_20",
        "INSERT INTO qoINTPenyesuaianD (IdTPenyesuaian, IdMBrg, Qty, HPPTotal, Nilai) SELECT seq, (SELECT id FROM "
        "gen_items WHERE n = seq MOD 7), IF(seq MOD 4 = 0, 0, IF(seq MOD 2 = 0, -2, 3)), 10 * seq, 5 * seq "
        "FROM seq_1_to_20",
    };
    const QSqlDatabase c = f->Connection->Handle();
    for (const char* step : steps)
        ASSERT_TRUE(exec(QLatin1String(step), c));
    // The book holds what the cases are about: open notes consumed past their quantity, and
    // receipts still partly open.
    ASSERT_GT(scalar("SELECT COUNT(*) FROM qoINTSJ s JOIN qoINTSJD d USING (IdTSJ) WHERE s.StatusTSJ = 0 AND "
                     "d.Qty < (SELECT SUM(x.Qty) FROM qoARTJualD x JOIN qoARTJual j USING (IdTJual) WHERE j.IdTSJ = "
                     "s.IdTSJ AND x.IdMBrg = d.IdMBrg) + (SELECT SUM(x.Qty) FROM qoINTLPBD x JOIN qoINTLPB l USING "
                     "(IdTLPB) WHERE l.IdTSJ = s.IdTSJ AND x.IdMBrg = d.IdMBrg)", c)
                  .toInt(),
              0);
    ASSERT_GT(scalar("SELECT COUNT(*) FROM qoINTLPB l JOIN qoINTLPBD d USING (IdTLPB) WHERE l.StatusTLPB = 0 AND "
                     "l.JenisTLPB = 0 AND d.Qty > (SELECT SUM(x.Qty) FROM qoAPTBeliD x JOIN qoAPTBeli b USING "
                     "(IdTBeli) WHERE b.IdTLPB = l.IdTLPB AND x.IdMBrg = d.IdMBrg)", c)
                  .toInt(),
              0);

    const QDate far = TDBMBrg::FarDate();
    struct Left {
        const char* JenisTrans;
        const char* Header;
        const char* Key;
    } lefts[] = {{"", "qoINTSJ", "IdTSJ"},         {"ISJ", "qoINTSJ", "IdTSJ"},
                 {"IPB", "qoINTLPB", "IdTLPB"},    {"PBL", "qoAPTBeli", "IdTBeli"},
                 {"RRJ", "qoARTRJual", "IdTRJual"}, {"RJL", "qoARTJual", "IdTJual"},
                 {"PRB", "qoAPTRBeli", "IdTRBeli"}, {"IPY", "qoINTPenyesuaian", "IdTPenyesuaian"}};
    const std::vector<int> items = [&] {
        std::vector<int> out;
        for (const QString& id : rowTexts("SELECT id FROM gen_items ORDER BY n", c))
            out.push_back(id.toInt());
        return out;
    }();
    for (const Left& l : lefts)
        for (int seq : {2, 5, 8}) {
            const int idTrans = *l.JenisTrans ? seq : 0;
            SCOPED_TRACE(QStringLiteral("%1 %2 left out").arg(QLatin1String(l.JenisTrans)).arg(idTrans).toStdString());
            QString every;
            ASSERT_TRUE(db.BuildPosStockSql(true, -1, far, far, QLatin1String(l.JenisTrans), idTrans, every));
            QMap<int, qint64> all;
            ASSERT_TRUE(db.GetStockQtys(QList<int>(items.begin(), items.end()), QLatin1String(l.JenisTrans), idTrans, all));
            for (int item : items) {
                QString one;
                ASSERT_TRUE(db.BuildStockQtySql(item, QLatin1String(l.JenisTrans), idTrans, one));
                const QString expected =
                    scalarText(QStringLiteral("SELECT Coalesce((SELECT Qty FROM (") + every +
                                   QStringLiteral(") P WHERE IdMBrg = %1), 0)").arg(item),
                               c);
                EXPECT_EQ(scalarText(one, c), expected) << "item " << item;
                qint64 qty = -999;
                ASSERT_TRUE(db.GetStockQty(item, QLatin1String(l.JenisTrans), idTrans, qty));
                EXPECT_EQ(qty, expected.toInt()) << "item " << item;
                EXPECT_EQ(all.value(item, -999), expected.toInt()) << "item " << item << " read with every other";
            }
        }
}

// The availability adds what open orders will still bring and take.
TEST_F(StockPositionTest, Availability)
{
    opening(20, at(1, 1));
    const int so = doc(kSO, at(2, 1), 10);
    doc(kSJ, at(2, 2), 4, QStringLiteral("IdTSO = %1").arg(so));
    const int direct = doc(kJual, at(2, 3), 3, QStringLiteral("IdTSO = %1").arg(so));
    Q_UNUSED(direct);
    const int sj2 = doc(kSJ, at(2, 4), 0, QStringLiteral("IdTSO = %1").arg(so));
    doc(kJual, at(2, 5), 3, QStringLiteral("IdTSO = %1, IdTSJ = %2").arg(so).arg(sj2));
    const int po = doc(kPO, at(3, 1), 10);
    doc(kLPB, at(3, 2), 6, QStringLiteral("IdTPO = %1").arg(po));
    doc(kBeli, at(3, 3), 6, QStringLiteral("IdTPO = %1").arg(po));
    doc(kSO, at(3, 4), 7, "Void = 1");
    doc(kPO, at(12, 30), 9);  // after the as-of day
    struct Row {
        bool CountOpen;
        int QtyReal, QtyPO, QtySO, QtyTotal;
    };
    // Stock: 20 - 3 (direct invoice) - 3 (invoice of the empty note) + 6 (purchase) = 20;
    // open: the note of 4 (-4) and the receipt of 6 consumed by nothing (+6).
    for (const Row r : {Row{false, 20, 0, -3, 17}, Row{true, 22, 0, -3, 19}}) {
        SCOPED_TRACE(r.CountOpen);
        QString sql;
        ASSERT_TRUE(db.BuildAvailabilitySql(r.CountOpen, day(6, 30), day(6, 30), sql));
        TqoQuery q(nullptr, f->Connection);
        ASSERT_TRUE(q.OpenSQL(QStringLiteral("SELECT * FROM (") + sql +
                              QStringLiteral(") A WHERE IdMBrg = %1").arg(itemA)));
        EXPECT_EQ(q.FieldByName("QtyReal").AsInteger(), r.QtyReal);
        EXPECT_EQ(q.FieldByName("QtyPO").AsInteger(), r.QtyPO);
        EXPECT_EQ(q.FieldByName("QtySO").AsInteger(), r.QtySO);
        EXPECT_EQ(q.FieldByName("QtyTotal").AsInteger(), r.QtyTotal);
    }
}

// The stock card: an opening row per item, then the period's lines; a receipt shows once.
TEST_F(StockPositionTest, KartuStock)
{
    exec("INSERT INTO qoAPMSup (KdMSup, NmMSup) VALUES ('S1', 'Pemasok')");
    const int sup = scalar("SELECT IdMSup FROM qoAPMSup").toInt();
    opening(5, at(1, 1), "500");
    const int r = doc(kLPB, at(1, 20), 10, QStringLiteral("IdMSup = %1").arg(sup));
    doc(kBeli, at(2, 5), 4, QStringLiteral("IdTLPB = %1, IdMSup = %2, Kurs = 1").arg(r).arg(sup),
        0, "400");
    doc(kJual, at(2, 6), 0);  // no row: a zero-quantity line
    doc(kAdj, at(2, 7), 0, {}, 0, "0", "30");
    QString sql;
    ASSERT_TRUE(db.BuildKartuStockSql(true, itemA, day(2, 1), day(2, 29), sql));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(QStringLiteral("SELECT * FROM (") + sql +
                          QStringLiteral(") K ORDER BY TglTrans, JenisTrans")));
    QStringList rows;
    for (; !q.Eof(); q.Next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.FieldByName("JenisTrans").AsString())
                    .arg(q.FieldByName("Qty").AsInteger())
                    .arg(q.FieldByName("HPPTotal").AsCurrency().toSql(),
                         q.FieldByName("Keterangan").AsString());
    // The opening counts the receipt's remainder after February's purchase (6) beside the
    // opening stock; the purchase adds its 4 inside the period.
    EXPECT_EQ(rows, (QStringList{" 11 500 Saldo Awal per 1 Feb 2024", "PBL 4 400 Pembelian dari Pemasok",
                                 "IPY 0 30 Penyesuaian stock "}));
    // The same over all items gives item B its opening row as well.
    ASSERT_TRUE(db.BuildKartuStockSql(false, -1, day(2, 1), day(2, 29), sql));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql +
                     QStringLiteral(") K WHERE IdMBrg = %1").arg(itemB)),
              1);
}

// The picker with stock: its column "Stock" shows each item's stock with nothing left out
// until the entry window names its document; that leaves it out.
TEST_F(StockPositionTest, PickerWithStock)
{
    opening(5, at(1, 1));
    const int n = doc(kSJ, at(5, 2), 2);
    db.SetBrowseStockSql("ISJ", n);  // before the picker exists: changes nothing
    TFormqoBrowse* b = db.BrowseStock();
    ASSERT_EQ(b->Fields.Find("Stock")->FieldName, "PosQty");
    auto stockOf = [&](const char* kode) {
        for (int row = 0; row < b->DataSource->rowCount(); ++row)
            if (b->DataSource->Value(row, "KdMBrg").toString() == L(kode))
                return b->DataSource->Value(row, "PosQty").toInt();
        return -99;
    };
    int plain = -1, leftOut = -1, other = -1;
    whenModal([&](QWidget*) { plain = stockOf("BRG-A"); other = stockOf("BRG-B"); });
    b->exec();
    db.SetBrowseStockSql("ISJ", n);
    whenModal([&](QWidget*) { leftOut = stockOf("BRG-A"); });
    b->exec();
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(leftOut, 5);
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
    EXPECT_TRUE(db.SqlLog.contains("-- InitMBrg_LPosStock(("));
    EXPECT_TRUE(db.SqlLog.contains("-- InitMBrg_GetTLPBFromTBeli"));
    EXPECT_TRUE(f.dialogs.errors().isEmpty());
}

// A posted month kept as the posting run keeps it: the stock writer's rows of Periode (its
// former rows cleared first) as of the month's last day, and the month's mark.
void keepMonth(TDBMBrg& Db, int Periode, int Month)
{
    const QString p = QString::number(Periode);
    for (const QString& t : {TDBMBrg::StockClosingTable(), TDBMBrg::StockClosingIdTable()})
        exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE Periode = ") + p);
    exec(QStringLiteral("REPLACE INTO qoGLPosting (Periode, Tgl, Posted) VALUES (%1, '%2', 1)")
             .arg(p, day(Month, 1).toString(Qt::ISODate)));
    exec(QStringLiteral("REPLACE INTO qoGLTutup (Periode, Nama) VALUES (%1, '%2')").arg(p, TDBMBrg::StockClosingName()));
    EXPECT_TRUE(Db.WriteStockClosing(Periode, day(Month, 1).addMonths(1).addDays(-1)));
}

// Periode and every later one taken back, as resetting or cancelling the posting does.
void takeBack(int Periode)
{
    for (const char* t : {"qoINLStockTutup", "qoINLStockTutupId", "qoGLTutup", "qoGLPosting"})
        exec(QStringLiteral("DELETE FROM %1 WHERE Periode >= %2").arg(L(t)).arg(Periode));
}

// One item's readers around the kept months, as text: the position and the stock card with
// its opening at each day, and GetStockQty with nothing or a document left out.
QStringList oneItemReadings(TDBMBrg& Db, const QList<int>& Items, const QList<QPair<QString, int>>& LeftOut)
{
    const auto rows = [](const QString& Sql, const char* Order) {
        return rowTexts(QStringLiteral("SELECT * FROM (") + Sql + QStringLiteral(") R ORDER BY ") + L(Order)).join(';');
    };
    QStringList out;
    for (const int id : Items) {
        for (const QDate& d : {day(5, 31), day(6, 15), day(6, 30), day(7, 1), day(7, 31), QDate(2030, 1, 5),
                               TDBMBrg::FarDate()}) {
            const QString at = QString::number(id) + u' ' + d.toString(Qt::ISODate);
            QString sql;
            EXPECT_TRUE(Db.BuildPosStockSql(true, id, d, d, QString(), 0, sql));
            out << at + QStringLiteral(" posisi ") + rows(sql, "IdMBrg");
            EXPECT_TRUE(Db.BuildKartuStockSql(true, id, d, d.addMonths(1), sql));
            out << at + QStringLiteral(" kartu ") + rows(sql, "TglTrans, JenisTrans, IdTrans, IdTransD");
        }
        for (const auto& [jenis, idTrans] : LeftOut) {
            qint64 qty = -1;
            EXPECT_TRUE(Db.GetStockQty(id, jenis, idTrans, qty));
            out << QStringLiteral("stock %1 %2 %3: %4").arg(id).arg(jenis).arg(idTrans).arg(qty);
        }
    }
    // Every item's stock in one read gives what each item's own read gives.
    for (const auto& [jenis, idTrans] : LeftOut) {
        QMap<int, qint64> all;
        EXPECT_TRUE(Db.GetStockQtys(Items, jenis, idTrans, all));
        for (const int id : Items) {
            const QString one = QStringLiteral("stock %1 %2 %3: ").arg(id).arg(jenis).arg(idTrans);
            EXPECT_TRUE(out.contains(one + QString::number(all.value(id, -1)))) << qPrintable(one);
        }
    }
    return out;
}

// The same with no month looking posted: every reader over all documents.
QStringList allDocumentReadings(TDBMBrg& Db, const QList<int>& Items, const QList<QPair<QString, int>>& LeftOut)
{
    exec("UPDATE qoGLPosting SET Posted = Posted + 10");
    const QStringList r = oneItemReadings(Db, Items, LeftOut);
    exec("UPDATE qoGLPosting SET Posted = Posted - 10");
    return r;
}

// One item's lines after a kept month are read from the first line id a later document can
// have: the readers give what all documents give with documents dated after the month's end
// entered before it was kept (in July, far ahead, void or deleted and brought back later, each
// kind's first line a different one of them), lines changed under their ids, a date moved, new
// documents, the month kept again, taken back and kept anew.
TEST_F(StockPositionTest, OneItemReadsAfterAKeptMonthGiveWhatAllDocumentsGive)
{
    struct Moving {
        const Kind& K;
        const char* Code;
    };
    const Moving kinds[] = {{kBeli, "PBL"}, {kRJual, "RRJ"}, {kJual, "RJL"}, {kRBeli, "PRB"}, {kAdj, "IPY"}};
    opening(50, at(1, 1), "5000");
    QList<QPair<QString, int>> leftOut{{QString(), 0}};
    QList<QPair<const Kind*, int>> dead, ahead, july;
    for (int k = 0; k < 5; ++k) {
        const Moving& m = kinds[k];
        doc(m.K, at(4, 3), 1, {}, itemA, "1");
        // Entered before the months are kept, each kind's first a different one.
        const std::function<void()> after[] = {
            [&] { july << qMakePair(&m.K, doc(m.K, at(7, 10), k + 1, {}, itemA, "10.5")); },
            [&] { ahead << qMakePair(&m.K, doc(m.K, QDateTime(QDate(2030, 1, 5), QTime(8, 0)), 4, {}, itemA, "40")); },
            [&] { dead << qMakePair(&m.K, doc(m.K, at(7, 20), 5, "Void = 1", itemA, "50")); },
            [&] { dead << qMakePair(&m.K, doc(m.K, at(7, 21), 6, "Hapus = 1", itemA, "60")); }};
        for (int i = 0; i < 4; ++i)
            after[(k + i) % 4]();
        leftOut << qMakePair(QString(L(m.Code)), july.last().second)
                << qMakePair(QString(L(m.Code)), doc(m.K, at(5, 15), 2 * k + 2, {}, itemA, "20"));
        doc(m.K, at(6, 30, 23, 0), k + 10, {}, itemA, "30");
        doc(m.K, at(6, 12), 3, {}, itemB, "7");
    }
    keepMonth(db, 1, 5);
    keepMonth(db, 2, 6);
    const QList<int> items{itemA, itemB};
    EXPECT_EQ(oneItemReadings(db, items, leftOut), allDocumentReadings(db, items, leftOut));
    // The bound is above the first lines (April's) of every kind.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoINLStockTutupId WHERE Periode = 2 AND IdAwal > 1"), "5");

    const auto set = [](const QPair<const Kind*, int>& D, const QString& Set) {
        exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4").arg(L(D.first->Header), Set, L(D.first->Key)).arg(D.second));
    };
    for (const auto& d : dead)
        set(d, QStringLiteral("Void = 0, Hapus = 0"));
    for (const auto& d : ahead)
        set(d, QStringLiteral("%1 = '2024-07-05 08:00:00'").arg(L(d.first->Tgl)));
    for (const auto& d : july)
        exec(QStringLiteral("UPDATE %1 SET Qty = Qty + 100 WHERE %2 = %3").arg(L(d.first->Lines), L(d.first->Key)).arg(d.second));
    for (const Moving& m : kinds)
        doc(m.K, at(7, 2), 7, {}, itemA, "70");
    EXPECT_EQ(oneItemReadings(db, items, leftOut), allDocumentReadings(db, items, leftOut));

    keepMonth(db, 2, 6);  // kept again
    EXPECT_EQ(oneItemReadings(db, items, leftOut), allDocumentReadings(db, items, leftOut));

    // June taken back: May's bound holds; a June document entered now, then June kept anew.
    takeBack(2);
    EXPECT_EQ(oneItemReadings(db, items, leftOut), allDocumentReadings(db, items, leftOut));
    for (const Moving& m : kinds)
        doc(m.K, at(6, 20), 8, {}, itemA, "80");
    EXPECT_EQ(oneItemReadings(db, items, leftOut), allDocumentReadings(db, items, leftOut));
    keepMonth(db, 2, 6);
    EXPECT_EQ(oneItemReadings(db, items, leftOut), allDocumentReadings(db, items, leftOut));
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
    takeBack(1);
}

// Every item's builds make temporary tables: refused inside a save's transaction, with the
// error shown and the save's work untouched.
TEST_F(StockPositionTest, AllItemsBuildsAreRefusedInsideATransaction)
{
    TqoTransaction t(f->Connection);
    ASSERT_TRUE(t.Started());
    QString sql;
    EXPECT_FALSE(db.BuildPosStockSql(true, -1, day(1, 1), day(1, 1), "", 0, sql));
    EXPECT_FALSE(db.BuildAvailabilitySql(false, day(1, 1), day(1, 1), sql));
    EXPECT_TRUE(sql.isEmpty());
    EXPECT_TRUE(f->Connection->InTransaction());
    EXPECT_EQ(f.dialogs.errors().size(), 2);
}

}  // namespace
