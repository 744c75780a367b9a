/*
 * Turns each call into plain INSERT statements, with a Kind's table and column names filled in, so
 * that one function serves purchases, sales, returns and adjustments. The tables must be emptied
 * by clear first, as item takes its unit from the row made there. Ids are read back after each
 * insert and link the line to its header.
 */
#include "tests/inventory_fifo/Book.h"

#include <gtest/gtest.h>

#include "tests/support/TestDatabase.h"

namespace ombrit::test::book {

// Key must begin with "Id": doc cuts that off for the number column and adds D for the line key,
// so IdTJual gives BuktiTJual and IdTJualD.
const Kind LPB{"qoINTLPB", "qoINTLPBD", "IdTLPB", "TglTLPB"};
const Kind SJ{"qoINTSJ", "qoINTSJD", "IdTSJ", "TglTSJ"};
const Kind Beli{"qoAPTBeli", "qoAPTBeliD", "IdTBeli", "TglTBeli"};
const Kind RBeli{"qoAPTRBeli", "qoAPTRBeliD", "IdTRBeli", "TglTRBeli"};
const Kind Jual{"qoARTJual", "qoARTJualD", "IdTJual", "TglTJual"};
const Kind RJual{"qoARTRJual", "qoARTRJualD", "IdTRJual", "TglTRJual"};
const Kind Adj{"qoINTPenyesuaian", "qoINTPenyesuaianD", "IdTPenyesuaian", "TglTPenyesuaian"};

namespace {
QString L(const char* s)
{
    return QString::fromLatin1(s);
}
int lastId(const char* Key, const char* Table)
{
    // The highest key is the new row's only while keys grow and nobody else inserts; an empty
    // table gives NULL, hence 0.
    return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(L(Key), L(Table))).toInt();
}
}  // namespace

QDateTime at(int Month, int Day, int Hour)
{
    return QDateTime(QDate(2024, Month, Day), QTime(Hour, 0));
}

void clear()
{
    // A failed ASSERT leaves clear alone, not the calling SetUp.
    for (const char* t : {"qoINTSABrg", "qoINTLPB", "qoINTLPBD", "qoINTSJ", "qoINTSJD", "qoAPTBeli",
                          "qoAPTBeliD", "qoARTRJual", "qoARTRJualD", "qoARTJual", "qoARTJualD",
                          "qoAPTRBeli", "qoAPTRBeliD", "qoINTPenyesuaian", "qoINTPenyesuaianD",
                          "qoINLFIFO", "qoARTJualDF", "qoAPTRBeliDF", "qoINTPenyesuaianDF",
                          "qoINMBrg", "qoINMStn"})
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + L(t)));
    ASSERT_TRUE(exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')"));
}

int item(const QString& Kode)
{
    // Inserts one item per unit row, so exactly one unit must exist.
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) "
                                    "SELECT '%1', 'Barang %1', IdMStn, 1, 1 FROM qoINMStn")
                         .arg(Kode)));
    return lastId("IdMBrg", "qoINMBrg");
}

Saved doc(const Kind& K, const QDateTime& Tgl, int Item, int Qty, const QString& Line,
          const QString& Head)
{
    // Never reset, so numbers stay distinct across the tests of one process.
    static int numbered = 0;
    Saved s;
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET Bukti%2 = 'B-%3', %4 = '%5'%6")
                         .arg(L(K.Header), L(K.Key).mid(2))
                         .arg(++numbered)
                         .arg(L(K.Tgl), Tgl.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              Head.isEmpty() ? QString() : QStringLiteral(", ") + Head)));
    s.Id = lastId(K.Key, K.Header);
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET %2 = %3, IdMBrg = %4, Qty = %5%6")
                         .arg(L(K.Lines), L(K.Key))
                         .arg(s.Id)
                         .arg(Item)
                         .arg(Qty)
                         .arg(Line.isEmpty() ? QString() : QStringLiteral(", ") + Line)));
    // The temporary bytes live until lastId returns.
    s.IdD = lastId((L(K.Key) + u'D').toLatin1().constData(), K.Lines);
    return s;
}

int opening(int Item, const QDateTime& Tgl, int Qty, const char* HPP)
{
    // The server multiplies: 10 at "100" stores a SubTotal of 1000.
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTSABrg SET IdMBrg = %1, Qty = %2, TglTSABrg = '%3', "
                                    "HPP = %4, SubTotal = %4 * %2")
                         .arg(Item)
                         .arg(Qty)
                         .arg(Tgl.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), L(HPP))));
    return lastId("IdTSABrg", "qoINTSABrg");
}

}  // namespace ombrit::test::book
