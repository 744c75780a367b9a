// The receipt and payment lists on generated documents: every row of the list statement, and
// its filtered, ordered pages, against the lines' means grouped from the detail statement
// (one row per line) beside the header list. Every header means (cash, bank, giro), every
// line kind (cash, bank, giro, opening note, down payment, account), documents without lines,
// void and deleted ones, lines naming a missing means, and joined means past 200 characters.
#include <gtest/gtest.h>

#include "cashbank/qoKBTTransfer.h"
#include "forms/qoListPage.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

class TransferListTest : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        for (const char* t : {"qoKBTTransfer", "qoKBTTransferD", "qoKBMGiroM", "qoKBMGiroK", "qoKBMBank", "qoKBMRek",
                              "qoKBMKas", "qoAPTSASup", "qoAPTDPSup", "qoARTSACust", "qoARTDPCust", "qoGLMPrk",
                              "qoARMSales", "qoGLMCurrency"})
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        const char* steps[] = {
            "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency) VALUES (1, 'IDR', 'Rupiah'), "
            "(2, 'USD', 'Dolar')",
            "INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, IdMSalesManager) VALUES (1, 'SM', 'Manajer', 0), "
            "(2, 'SL', 'Sales', 1)",
            "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas) SELECT seq, CONCAT('KAS-', seq), CONCAT('Kas ', seq) "
            "FROM seq_1_to_5",
            "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) SELECT seq, CONCAT('BK', seq), CONCAT('Bank ', seq) "
            "FROM seq_1_to_3",
            "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank) SELECT seq, CONCAT('REK-', seq), "
            "CONCAT('Rekening ', seq), 1 + seq MOD 3 FROM seq_1_to_6",
            // Incoming and outgoing giros share ids: a line names the side opposite its header's.
            "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank) SELECT seq, CONCAT('GM-', seq), "
            "CONCAT('Giro masuk ', seq), 1 + seq MOD 3 FROM seq_1_to_8",
            "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek) SELECT seq, CONCAT('GK-', seq), "
            "CONCAT('Giro keluar ', seq), 1 + seq MOD 6 FROM seq_1_to_8",
            "INSERT INTO qoAPTSASup (IdTSASup, BuktiTSASup) SELECT seq, CONCAT('SAS-', seq) FROM seq_1_to_4",
            "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup) SELECT seq, CONCAT('DPS-', seq) FROM seq_1_to_4",
            "INSERT INTO qoARTSACust (IdTSACust, BuktiTSACust) SELECT seq, CONCAT('SAC-', seq) FROM seq_1_to_4",
            "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust) SELECT seq, CONCAT('DPC-', seq) FROM seq_1_to_4",
            // The chart of period 0 is the one shown; a later period's names must not appear.
            "INSERT INTO qoGLMPrk (IdMPrk, Periode, KdMPrk, NmMPrk) SELECT seq, 0, CONCAT('P', seq), "
            "CONCAT('Akun ', seq) FROM seq_1_to_9",
            "INSERT INTO qoGLMPrk (IdMPrk, Periode, KdMPrk, NmMPrk) SELECT seq, 202401, CONCAT('Q', seq), "
            "CONCAT('Lain ', seq) FROM seq_1_to_9",
            // 240 documents, both directions, header means in turn, one in nine void, one in
            // eleven deleted, both currencies, with and without a salesman.
            "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, "
            "IdMCurrency, IdMSales, Void, Hapus, CountEdit, CountPrint, Keterangan) SELECT seq, CONCAT('T-', "
            "LPAD(seq, 4, '0')), DATE_ADD('2024-01-01 08:00', INTERVAL seq * 37 HOUR), seq MOD 2, ELT(1 + seq MOD 3, "
            "'K', 'B', 'G'), ELT(1 + seq MOD 3, 1 + seq MOD 5, 1 + seq MOD 6, 1 + seq MOD 8), seq * 10, 1 + seq MOD 2, "
            "seq MOD 3, seq MOD 9 = 0, seq MOD 11 = 0, seq MOD 4, seq MOD 5, CONCAT('Nota ', seq) FROM seq_1_to_240",
            // Up to seven lines of every kind; none for one in seven; ids past the masters
            // (missing means) now and then.
            "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Keterangan) SELECT t.seq, "
            "ELT(1 + (t.seq + l.seq) MOD 6, 'K', 'B', 'G', 'S', 'D', 'P'), 1 + (t.seq * l.seq) MOD 10, l.seq, "
            "CONCAT('Baris ', l.seq) FROM seq_1_to_240 t JOIN seq_1_to_7 l WHERE t.seq MOD 7 <> 0 AND "
            "l.seq <= 1 + t.seq MOD 7 ORDER BY t.seq, l.seq",
            // Long lines: the joined names pass 200 characters.
            "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) SELECT 2 + (seq MOD 2), 'P', "
            "1 + seq MOD 9, 1 FROM seq_1_to_80",
        };
        for (const char* s : steps)
            ASSERT_TRUE(exec(QLatin1String(s)));
    }

    // The list statement of direction MK, every column the list shows, by name.
    static QString columns()
    {
        return QStringLiteral("IdTTransfer, BuktiTTransfer, TglTTransfer, Total, CountEdit, CountPrint, Void, Hapus, "
                              "KeteranganNota, KdMSales, NmMSales, KdMSalesManager, NmMSalesManager, KdMRef, NmMRef, "
                              "KeteranganMRef, KdMCurrency, NmMCurrency, KdMRefD, NmMRefD");
    }

    // The same rows and columns computed another way: the header list joined to the detail
    // statement's rows (one per line) grouped per document.
    QString reference(int MK)
    {
        TDBTTransfer t(nullptr, &f.global(), MK);
        QString list, detail;
        t.BuildListSql(false, true, list);
        t.BuildDetailSql(detail);
        return QStringLiteral("SELECT h.IdTTransfer, h.BuktiTTransfer, h.TglTTransfer, h.Total, h.CountEdit, "
                              "h.CountPrint, h.Void, h.Hapus, h.Keterangan as KeteranganNota, h.KdMSales, h.NmMSales, "
                              "h.KdMSalesManager, h.NmMSalesManager, h.KdMRef, h.NmMRef, h.KeteranganMRef, "
                              "Coalesce(h.KdMCurrency, '') as KdMCurrency, Coalesce(h.NmMCurrency, '') as NmMCurrency, "
                              "g.KdMRefD, g.NmMRefD FROM (") +
               list +
               QStringLiteral(") h LEFT JOIN (SELECT IdTTransfer, SubString(GROUP_CONCAT(KdMRefD ORDER BY IdTTransferD), "
                              "1, 200) as KdMRefD, SubString(GROUP_CONCAT(NmMRefD ORDER BY IdTTransferD), 1, 200) as "
                              "NmMRefD FROM (") +
               detail + QStringLiteral(") d GROUP BY IdTTransfer) g ON (g.IdTTransfer = h.IdTTransfer)");
    }

    QString grouped(int MK)
    {
        QString sql;
        TDBTTransfer(nullptr, &f.global(), MK).BuildGroupedListSql(sql);
        return QStringLiteral("SELECT ") + columns() + QStringLiteral(" FROM (") + sql + QStringLiteral(") x");
    }
};

// Every row, and the pages a list asks for: filtered on the header or on the lines' means,
// ordered by a header column or by the joined means, limited or not.
TEST_F(TransferListTest, ListRowsAndPagesAreTheDetailGroupedPerDocument)
{
    struct Case {
        const char* Where;
        const char* Order;
        int Limit;  // 0: every row
    } cases[] = {
        {"1 = 1", "IdTTransfer", 0},
        {"1 = 1", "BuktiTTransfer Desc, IdTTransfer", 25},
        {"KeteranganNota LIKE '%Nota 1%'", "TglTTransfer, IdTTransfer", 10},
        {"KdMRefD LIKE '%G_-%'", "IdTTransfer", 0},
        {"KdMRefD LIKE '%G_-1%' OR NmMRefD LIKE '%DP_-%'", "KdMRefD, IdTTransfer", 30},
        {"NmMRefD LIKE '%Akun 9%'", "NmMRefD Desc, IdTTransfer", 0},
        {"KdMRefD IS NULL", "IdTTransfer", 0},
        {"Void = 1", "Total Desc, IdTTransfer", 5},
    };
    for (int mk : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("MK %1, %2 by %3").arg(mk).arg(QLatin1String(c.Where), QLatin1String(c.Order))
                             .toStdString());
            const QString tail = QStringLiteral(" WHERE ") + QLatin1String(c.Where) + QStringLiteral(" ORDER BY ") +
                                 QLatin1String(c.Order) +
                                 (c.Limit ? QStringLiteral(" LIMIT ") + QString::number(c.Limit) : QString());
            const QStringList expected = rowTexts(QStringLiteral("SELECT * FROM (") + reference(mk) +
                                                  QStringLiteral(") r") + tail);
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(rowTexts(QStringLiteral("SELECT * FROM (") + grouped(mk) + QStringLiteral(") MasterTable") + tail),
                      expected);
        }
    // The data holds what the cases are about: every line kind in both directions, documents
    // without lines, deleted ones left out, and means joined past 200 characters cut there.
    for (int mk : {0, 1}) {
        const QString all = grouped(mk);
        EXPECT_EQ(scalar("SELECT COUNT(DISTINCT d.JenisMRef) FROM qoKBTTransferD d JOIN qoKBTTransfer t USING "
                         "(IdTTransfer) WHERE t.MK = " + QString::number(mk))
                      .toInt(),
                  6);
        EXPECT_GT(scalar("SELECT COUNT(*) FROM (" + all + ") x WHERE KdMRefD IS NULL").toInt(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + all + ") x WHERE Hapus = 1").toInt(), 0);
        EXPECT_EQ(scalar("SELECT MAX(CHAR_LENGTH(NmMRefD)) FROM (" + all + ") x").toInt(), 200);
    }
}

// A filtered page whose plan starts from more rows than the bound lets the server examine
// (a remark contains ..., which no index serves) keeps the plain statement without reading
// the keys first; within the bound, the keys-first page is the plain statement's page.
TEST_F(TransferListTest, APageTheBoundCannotServeReadsNoKeys)
{
    const QSqlDatabase c = openConnection();
    QString list;
    TDBTTransfer(nullptr, &f.global(), 1).BuildGroupedListSql(list);
    const TqoListPage page{.From = u'(' + list + QStringLiteral("\n) MasterTable"),
                           .Where = QStringLiteral("(KeteranganNota LIKE '%Nota 1%')"),
                           .OrderField = QStringLiteral("TglTTransfer"),
                           .Key = QStringLiteral("IdTTransfer"),
                           .Limit = 10};
    // The rows the session has read so far, through any index or none.
    const auto rowsRead = [&c] {
        return scalar("SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN "
                      "('HANDLER_READ_FIRST', 'HANDLER_READ_KEY', 'HANDLER_READ_NEXT', 'HANDLER_READ_RND_NEXT')",
                      c)
            .toLongLong();
    };
    const qint64 receipts = scalar("SELECT COUNT(*) FROM qoKBTTransfer WHERE MK = 1 AND Hapus = 0", c).toLongLong();
    qint64 before = rowsRead();
    const qint64 asking = rowsRead() - before;  // what reading the counters costs
    // Just under the receipts the plan starts from: picking keys would read most of them.
    before = rowsRead();
    EXPECT_TRUE(page.KeysFirstSQL(c, int(receipts * 9 / 10)).isEmpty());
    EXPECT_LT(rowsRead() - before - asking, receipts / 10);

    const QString keysFirst = page.KeysFirstSQL(c, int(receipts * 10));
    ASSERT_FALSE(keysFirst.isEmpty());
    EXPECT_EQ(rowTexts(keysFirst, c),
              rowTexts(QStringLiteral("SELECT * FROM ") + page.From + QStringLiteral(" WHERE ") + page.Where +
                           QStringLiteral(" ORDER BY TglTTransfer, IdTTransfer LIMIT 10"),
                       c));
}

}  // namespace
