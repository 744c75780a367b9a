/*
 * Empties the document and master tables and writes one small set of master rows before each test,
 * then gives the tests short ways to add documents, open a list window and read back what an
 * action did. The ids kept by SetUp go into each quotation and order inserted later, so the
 * helpers depend on SetUp having run to its end. A test inserts its documents, opens a list as
 * some user, moves it with select and runs an action. The outcome is then read from the recorded
 * dialogs, the log table or the text of a printed PDF.
 */
#pragma once
// Quotations and sales orders on the real server, written as rows: a unit, two items, a
// salesman, a customer, a currency and the company row; the Developer or a clerk of a level of
// its own acting.
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/qoGlobal.h"
#include "forms/qoMasterForm.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

class OrderListFixture : public ::testing::Test {
protected:
    GlobalFixture f;
    // Bound to f, so it must stay declared after it: members are initialised in the order of
    // declaration.
    TqoGlobal& g = f.global();
    TMUser dev;
    int paku = 0, baut = 0, sales = 0, cust = 0, rupiah = 0;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        // A failed ASSERT ends SetUp at once, and GoogleTest then skips the test body. The log
        // table is emptied too, so logs() can be compared as a whole list.
        for (const char* t : {"qoINMBrg", "qoINMStn", "qoGLPosting", "qoSYLogTrans", "qoARTPenawaran",
                              "qoARTPenawaranD", "qoARTSO", "qoARTSOD", "qoINTSJ", "qoINTSJD", "qoARTJual",
                              "qoARTJualD", "qoAPTPO", "qoAPTPOD", "qoARMSales", "qoARMCust", "qoGLMCurrency",
                              "qoSYGlobalInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp, KotaComp) VALUES (1, 'PT Maju Jaya', 'Bandung')"));
        ASSERT_TRUE(exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn) VALUES (1, 'PCS', 'Pieces')"));
        ASSERT_TRUE(exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, TipeBrg, IdMStn, HasStock) VALUES "
                         "('PAKU', 'Paku Beton', 'PB-5', 1, 1), ('BAUT', 'Baut Roda', '', 1, 1)"));
        // Both items come from one INSERT, so MAX would find only one of them; each id is looked
        // up by its code.
        paku = scalarText("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'PAKU'").toInt();
        baut = scalarText("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'BAUT'").toInt();
        ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Phone1) VALUES ('S1', 'Budi Sales', '0812-555')"));
        sales = last("qoARMSales", "IdMSales");
        ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust, AlamatSurat, Aktif) VALUES "
                         "('CUS-1', 'Toko Sinar', 'Toko Sinar, Jl. Surat 9', 1)"));
        cust = last("qoARMCust", "IdMCust");
        ASSERT_TRUE(exec("INSERT INTO qoGLMCurrency (KdMCurrency, NmMCurrency, IsDefault) VALUES ('IDR', 'Rupiah', 1)"));
        rupiah = last("qoGLMCurrency", "IdMCurrency");
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    static int last(const QString& table, const QString& key)
    {
        // The highest key is the newest row only while keys rise, so call this right after the
        // insert.
        return scalarText("SELECT MAX(" + key + ") FROM " + table).toInt();
    }
    // A quotation dated 5 March 2024 with Columns/Values added ("NoPermintaanPenawaran", "'R-7'").
    int quotation(const QString& bukti, const QString& columns = QString(), const QString& values = QString())
    {
        // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failed
        // insert the id returned is not that of a new row. Values is filled in last, so a percent
        // sign in it stays as typed, while one followed by a digit in Columns or Bukti would be
        // taken for a placeholder.
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, IdMSales, IdMCust, "
                                 "IdMCurrency%1) VALUES (%2, '2024-03-05', %3, %4, %5%6)")
                             .arg(columns.isEmpty() ? QString() : ", " + columns, SqlStr(bukti))
                             .arg(sales)
                             .arg(cust)
                             .arg(rupiah)
                             .arg(values.isEmpty() ? QString() : ", " + values)));
        return last("qoARTPenawaran", "IdTPenawaran");
    }
    // A sales order dated 6 March 2024, of the quotation IdTPenawaran (0: none).
    int order(const QString& bukti, int idTPenawaran, const QString& columns = QString(),
              const QString& values = QString())
    {
        // "No quotation" is stored as 0, not NULL. With Columns "Void" and Values "1" the
        // statement ends in "IdMCurrency, Void" and "1", which gives a void order.
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdTPenawaran, IdMSales, IdMCust, "
                                 "IdMCurrency%1) VALUES (%2, '2024-03-06', %3, %4, %5, %6%7)")
                             .arg(columns.isEmpty() ? QString() : ", " + columns, SqlStr(bukti))
                             .arg(idTPenawaran)
                             .arg(sales)
                             .arg(cust)
                             .arg(rupiah)
                             .arg(values.isEmpty() ? QString() : ", " + values)));
        return last("qoARTSO", "IdTSO");
    }
    // A clerk of a level of its own holding Rights on Menu.
    TMUser clerk(int menu, const QList<int>& rights)
    {
        // The level and user codes are fixed, so a second call in one test would add the same
        // codes again.
        const int level = addLevel(g, QStringLiteral("PJL"), 5);
        for (int r : rights)
            grant(g, level, menu, r);
        TMUser u;
        EXPECT_TRUE(TDBMUser(nullptr, &g).GetById(addUser(g, QStringLiteral("PENJUAL"), QStringLiteral("rahasia"), level), u));
        return u;
    }
    template <class TList>
    std::unique_ptr<TList> openList(int menu, const TMUser& user)
    {
        // The window has no parent; the returned pointer alone owns it.
        std::unique_ptr<TList> list(CreateForm<TList>(nullptr, &g, user, menu, QString()));
        showActive(list.get());
        return list;
    }
    // Puts the list on the row whose Field is Value.
    static void select(TFormqoMaster& list, const QString& field, const QString& value)
    {
        TqoDataGridModel* m = list.DataSource;
        // The first row whose text matches exactly wins.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, field).toString() == value) {
                list.DBGrid->setCurrentIndex(m->index(r, 0));
                // Refreshes the actions for the new row, so that a test reads their state for this
                // row and not the one before.
                list.EnableActions();
                return;
            }
        // Not fatal: the test goes on with the list on whatever row it was.
        ADD_FAILURE() << qPrintable(value);
    }
    static QString pdfText(const QString& pdf)
    {
        QProcess text;
        // Needs pdftotext on the PATH; the last "-" sends the text to standard output. The layout
        // option pads columns with blanks, so a phrase may need simplified() before it is searched
        // for.
        text.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0) << qPrintable(pdf);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }
    QStringList infos() const { return f.dialogs.texts(TqoDialogService::Information); }
    // One "type|id|activity" text per row, oldest first, such as "RSO|12|Delete".
    QStringList logs() { return rows(g, "SELECT JenisTrans, IdTrans, Activity FROM qoSYLogTrans ORDER BY IdLogTrans"); }
};

}  // namespace ombrit::test
