// The invoice list's filtered pages picked keys first against the plain statement on two years
// of generated invoices: numbers that follow the dates, void and deleted invoices, live and
// void receipts, paid and open balances. Every page must give the plain page's rows, columns
// and order.
#include <QSqlQuery>
#include <QSqlRecord>

#include "forms/qoListPage.h"
#include "sales/qoARTJual.h"
#include "tests/inventory_lists/ListFixture.h"

using namespace ombrit::test;

namespace {

class InvoiceListPage : public InventoryListFixture {
protected:
    void SetUp() override
    {
        InventoryListFixture::SetUp();
        for (const char* t : {"qoARTBPiut", "qoARTBPiutDI", "qoARTSO", "qoARTPenawaran"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        // 1,460 invoices, two a day over 2022 and 2023, numbered in date order; every 37th
        // void, every 53rd deleted.
        ASSERT_TRUE(exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust, CaraBayar, CaraBayarTempo, "
                                 "Bruto, DPP, Netto, Void, Hapus) SELECT CONCAT('INV-', LPAD(seq, 5, '0')), "
                                 "'2022-01-01' + INTERVAL (seq - 1) DIV 2 DAY + INTERVAL seq MOD 7 HOUR, %1, 2, 30, "
                                 "1000 * (1 + seq MOD 13), 1000 * (1 + seq MOD 13), 1000 * (1 + seq MOD 13), "
                                 "seq MOD 37 = 0, seq MOD 53 = 0 FROM seq_1_to_1460")
                             .arg(cust)));
        // A receipt for every third invoice, paying part; every fifth receipt void.
        ASSERT_TRUE(exec("INSERT INTO qoARTBPiut (BuktiTBPiut, TglTBPiut, IdMCust, Void) SELECT "
                         "CONCAT('BP-', LPAD(IdTJual, 5, '0')), TglTJual + INTERVAL 10 DAY, IdMCust, IdTJual MOD 5 = 0 "
                         "FROM qoARTJual WHERE IdTJual MOD 3 = 0"));
        ASSERT_TRUE(exec("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) SELECT b.IdTBPiut, 'T', "
                         "j.IdTJual, IF(j.IdTJual MOD 2 = 0, j.Netto, 500) FROM qoARTBPiut b JOIN qoARTJual j ON "
                         "(b.BuktiTBPiut = CONCAT('BP-', LPAD(j.IdTJual, 5, '0')))"));
    }

    static QList<QStringList> read(const QString& sql, QStringList* names = nullptr)
    {
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql.left(400));
        QList<QStringList> rows;
        if (names)
            for (int c = 0; c < q.record().count(); ++c)
                *names << q.record().fieldName(c);
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c).toString();
            rows << row;
        }
        return rows;
    }

    TqoListPage page(const QString& where, const QString& order, bool descending, int limit)
    {
        TDBTJual invoices(nullptr, &g);
        QString sql;
        EXPECT_TRUE(invoices.BuildListSql(false, true, -1, sql));
        TqoListPage p;
        p.From = u'(' + sql + QStringLiteral("\n) MasterTable");
        p.Where = where;
        p.OrderField = order;
        p.Descending = descending;
        p.Key = QStringLiteral("IdTJual");
        p.Limit = limit;
        return p;
    }
};

TEST_F(InvoiceListPage, EarlyAndLateMonthsPagesAreThePlainStatementsPages)
{
    struct Order {
        const char* field;
        bool descending;
    };
    // Orders without ties: the plain statement leaves the order of tied rows to the server.
    const Order orders[] = {{"BuktiTJual", false}, {"BuktiTJual", true}, {"IdTJual", false}, {"TglTJual", true}};
    // The first month, one inside each year, the first and the last of the later year.
    for (int m : {0, 7, 12, 23}) {
        const QDate from = QDate(2022, 1, 1).addMonths(m);
        const QString month = QStringLiteral("(TglTJual >= '%1' AND TglTJual < '%2')")
                                  .arg(from.toString(Qt::ISODate), from.addMonths(1).toString(Qt::ISODate));
        // The month alone, the month's open invoices (a computed column), the month's void ones.
        for (const QString& where : {month, month + QStringLiteral(" AND (Saldo > 0)"), month + QStringLiteral(" AND (Void = 1)")})
            for (const Order& o : orders)
                for (int limit : {5, 50}) {
                    SCOPED_TRACE(qPrintable(QStringLiteral("%1 by %2%3, %4 rows")
                                                .arg(where, QLatin1String(o.field), o.descending ? " desc" : "")
                                                .arg(limit)));
                    const TqoListPage p = page(where, QLatin1String(o.field), o.descending, limit);
                    const QString keysFirst = p.KeysFirstSQL(openConnection());
                    ASSERT_FALSE(keysFirst.isEmpty());
                    const QString plain = QStringLiteral("SELECT * FROM ") + p.From + QStringLiteral("\nWHERE ") + where +
                                          QStringLiteral("\nORDER BY ") + QLatin1String(o.field) +
                                          (o.descending ? QStringLiteral(" Desc") : QStringLiteral(" Asc")) +
                                          QStringLiteral("\nLIMIT 0, ") + QString::number(limit);
                    QStringList plainNames, pageNames;
                    const QList<QStringList> expected = read(plain, &plainNames);
                    ASSERT_FALSE(expected.isEmpty());
                    EXPECT_EQ(read(keysFirst, &pageNames), expected);
                    EXPECT_EQ(pageNames, plainNames);
                }
    }
}

TEST_F(InvoiceListPage, AFilterWhoseRowsTheBoundCannotReadKeepsThePlainStatement)
{
    const QString year = QStringLiteral("(TglTJual >= '2023-01-01' AND TglTJual < '2024-01-01')");
    const int live = scalarText("SELECT COUNT(*) FROM qoARTJual WHERE Hapus = 0 AND TglTJual >= '2023-01-01' AND "
                                "TglTJual < '2024-01-01'")
                         .toInt();
    ASSERT_GT(live, 50);
    // Every matching row must be read to order them: fewer rows examined stop the server.
    const TqoListPage p = page(year, QStringLiteral("BuktiTJual"), false, 50);
    EXPECT_FALSE(p.KeysFirstSQL(openConnection(), 100 * live).isEmpty());
    EXPECT_TRUE(p.KeysFirstSQL(openConnection(), live / 2).isEmpty());
    // Nothing to pick keys for: no filter, no order, no key.
    for (TqoListPage q : {page(QString(), QStringLiteral("BuktiTJual"), false, 50), page(year, QString(), false, 50)})
        EXPECT_TRUE(q.KeysFirstSQL(openConnection()).isEmpty());
    TqoListPage noKey = p;
    noKey.Key.clear();
    EXPECT_TRUE(noKey.KeysFirstSQL(openConnection()).isEmpty());
}

TEST_F(InvoiceListPage, AMonthWithoutInvoicesGivesAnEmptyPageWithTheListsColumns)
{
    const QString where = QStringLiteral("(TglTJual >= '2025-01-01' AND TglTJual < '2025-02-01')");
    const TqoListPage p = page(where, QStringLiteral("BuktiTJual"), false, 50);
    const QString keysFirst = p.KeysFirstSQL(openConnection());
    ASSERT_FALSE(keysFirst.isEmpty());
    QStringList plainNames, pageNames;
    read(QStringLiteral("SELECT * FROM ") + p.From + QStringLiteral(" LIMIT 0"), &plainNames);
    EXPECT_TRUE(read(keysFirst, &pageNames).isEmpty());
    EXPECT_EQ(pageNames, plainNames);
}

}  // namespace
