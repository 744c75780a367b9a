/*
 * Gives the list tests a database with known contents and short helpers for acting on it. SetUp
 * empties the tables involved and seeds the masters; document and purchase then write transactions
 * as plain SQL, openList shows a list window for a chosen user, and select puts it on a row.
 * Results are read back through stock, logs and the dialog texts. The keys kept in paku, sup and
 * cust tie these steps together, so the writing helpers need SetUp to have filled them.
 */
#pragma once
// The goods receipt and delivery note lists on the real server: a unit, an item, a supplier,
// a customer and the company row; receipts and notes written as rows (their windows are tested
// in tests/inventory); the Developer or a clerk of a level of its own acting.
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/qoGlobal.h"
#include "forms/qoMasterForm.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

class InventoryListFixture : public ::testing::Test {
protected:
    GlobalFixture f;
    // Bound to f, so f must stay declared above it: members are initialised in declaration order.
    TqoGlobal& g = f.global();
    TMUser dev;
    int paku = 0, sup = 0, cust = 0;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        // Header and line tables are emptied together, so stock and the used-by checks meet no
        // rows of an earlier test. With qoGLPosting empty no month is posted, and with
        // qoSYLogTrans empty logs() can be compared whole. A failed ASSERT ends SetUp, and
        // GoogleTest then skips the test body.
        for (const char* t : {"qoINMBrg", "qoINTSABrg", "qoINMStn", "qoGLPosting", "qoSYLogTrans", "qoINTLPB",
                              "qoINTLPBD", "qoINTSJ", "qoINTSJD", "qoAPTBeli", "qoAPTBeliD", "qoARTJual",
                              "qoARTJualD", "qoAPTPO", "qoAPTPOD", "qoAPMSup", "qoARMCust", "qoSYGlobalInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')"));
        ASSERT_TRUE(exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn) VALUES (1, 'PCS', 'Pieces')"));
        TDBMBrg items(nullptr, &g, 1);
        TMBrg r;
        r.KdMBrg = QStringLiteral("PAKU");
        r.NmMBrg = QStringLiteral("Paku");
        r.IdMStn = 1;
        QString message;
        ASSERT_TRUE(items.SaveRow(r, 1, r, 7, message)) << message.toStdString();
        // The key is read from r after the save; the lines written by document and purchase, and
        // stock(), all depend on it.
        paku = r.IdMBrg;
        ASSERT_TRUE(exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, AlamatSurat, Aktif) VALUES "
                         "('SUP-1', 'Supplier Satu', 'Jl. Beli 1', 1)"));
        ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust, AlamatGudang, Aktif) VALUES "
                         "('CUS-1', 'Customer Satu', 'Gudang Jl. Jual 2', 1)"));
        sup = last("qoAPMSup", "IdMSup");
        cust = last("qoARMCust", "IdMCust");
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        // Cleared last, so a message raised while seeding cannot turn up in a test's questions()
        // or warnings().
        f.dialogs.clear();
        f.dialogs.answers.clear();
        f.dialogs.fileNames.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    // The highest key stands for the row just inserted, so call it before anything else is added
    // to that table. On an empty table MAX is NULL and the result is 0.
    static int last(const QString& table, const QString& key)
    {
        return scalarText("SELECT MAX(" + key + ") FROM " + table).toInt();
    }
    // A header and one line of Qty PAKU; Columns/Values add to the header ("IdMSup", "3").
    int document(const QString& table, const QString& alias, const QString& bukti, int jenis, int qty,
                 const QString& columns = QString(), const QString& values = QString(),
                 const QString& lineColumns = QString(), const QString& lineValues = QString())
    {
        // The comma comes with the extra columns, so a call without any leaves no dangling
        // separator in the SQL.
        const QString more = columns.isEmpty() ? QString() : ", " + columns;
        const QString moreValues = values.isEmpty() ? QString() : ", " + values;
        // With qoINTLPB, TLPB, 'LPB/1', kind 0 and IdMSup = 3 this gives (BuktiTLPB, TglTLPB,
        // JenisTLPB, IdMSup) VALUES ('LPB/1', '2024-03-05', 0, 3). The fixed date matters: tests
        // post March 2024 and expect this day on the slip.
        EXPECT_TRUE(exec(QString("INSERT INTO %1 (Bukti%2, Tgl%2, Jenis%2%3) VALUES (%4, '2024-03-05', %5%6)")
                             .arg(table, alias, more, SqlStr(bukti))
                             .arg(jenis)
                             .arg(moreValues)));
        const int id = last(table, "Id" + alias);
        const QString lineMore = lineColumns.isEmpty() ? QString() : ", " + lineColumns;
        const QString lineMoreValues = lineValues.isEmpty() ? QString() : ", " + lineValues;
        EXPECT_TRUE(exec(QString("INSERT INTO %1D (Id%2, IdMBrg, Qty%3) VALUES (%4, %5, %6%7)")
                             .arg(table, alias, lineMore)
                             .arg(id)
                             .arg(paku)
                             .arg(qty)
                             .arg(lineMoreValues)));
        return id;
    }
    // A purchase drawn from the receipt's line, taking Qty of it.
    void purchase(const QString& bukti, int idTLPB, int qty, bool isVoid = false)
    {
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdTLPB, IdMSup, Void) VALUES "
                                 "(%1, '2024-03-06', %2, %3, %4)")
                             .arg(SqlStr(bukti))
                             .arg(idTLPB)
                             .arg(sup)
                             .arg(isVoid ? 1 : 0)));
        // The receipt must already have its line, and exactly one, as document writes it; this key
        // is what links the purchase's quantity to the receipt.
        const int line = scalarText(QString("SELECT IdTLPBD FROM qoINTLPBD WHERE IdTLPB = %1").arg(idTLPB)).toInt();
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdTLPBD, IdMBrg, Qty) VALUES (%1, %2, %3, %4)")
                             .arg(last("qoAPTBeli", "IdTBeli"))
                             .arg(line)
                             .arg(paku)
                             .arg(qty)));
    }
    // A clerk of a level of its own holding Rights on Menu.
    TMUser clerk(int menu, const QList<int>& rights)
    {
        // The rights go to a level created for this call, so granting them does not widen the
        // Developer's.
        const int level = addLevel(g, QStringLiteral("GDG"), 5);
        for (int r : rights)
            grant(g, level, menu, r);
        TMUser u;
        EXPECT_TRUE(TDBMUser(nullptr, &g).GetById(addUser(g, QStringLiteral("GUDANG"), QStringLiteral("rahasia"), level), u));
        return u;
    }
    template <class TList>
    std::unique_ptr<TList> openList(int menu, const TMUser& user)
    {
        std::unique_ptr<TList> list(CreateForm<TList>(nullptr, &g, user, menu, QString()));
        showActive(list.get());
        return list;
    }
    // Puts the list on the row whose Field is Value.
    static void select(TFormqoMaster& list, const QString& field, const QString& value)
    {
        TqoDataGridModel* m = list.DataSource;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, field).toString() == value) {
                list.DBGrid->setCurrentIndex(m->index(r, 0));
                // Called explicitly so that the actions' visible and enabled states match the new
                // row before a test reads them.
                list.EnableActions();
                return;
            }
        // Without a match the test is marked failed but goes on, with the list still on its former
        // row.
        ADD_FAILURE() << qPrintable(value);
    }
    qint64 stock()
    {
        // Starts at an impossible figure, so a read that fails without setting it is not mistaken
        // for an empty stock.
        qint64 qty = -99;
        EXPECT_TRUE(TDBMBrg(nullptr, &g, 1).GetStockQty(paku, QString(), 0, qty));
        return qty;
    }
    // These three collect texts until the dialogs are cleared, so clear them before a step whose
    // messages are compared exactly.
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }
    QStringList infos() const { return f.dialogs.texts(TqoDialogService::Information); }
    // One text per row, oldest first, with the fields joined by a bar: voiding receipt 12 reads
    // IPB|12|Void.
    QStringList logs() { return rows(g, "SELECT JenisTrans, IdTrans, Activity FROM qoSYLogTrans ORDER BY IdLogTrans"); }
};

}  // namespace ombrit::test
