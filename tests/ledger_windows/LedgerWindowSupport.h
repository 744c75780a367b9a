/*
 * Gives the ledger window tests a shared server connection whose tables are put back to a small
 * known state before each test. The suite setup builds the fixture once; SetUp then empties the
 * tables, inserts rows with fixed ids and clears the scripted dialogs. Tests drive windows through
 * g and dev, then read the outcome back with rows, warnings and questions. Since the connection
 * and the dialogs outlive a single test, whatever a test leaves there lasts until the next SetUp.
 */
#pragma once
// The ledger's module windows on the real server, driven offscreen as a user drives them.
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/qoSYMUser.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

namespace ledgerwin {

using ombrit::test::GlobalFixture;
using ombrit::test::exec;
using ombrit::test::scalar;
using ombrit::test::whenModal;

// One context for the binary: base currency IDR and a foreign USD, three live accounts and
// one inactive one, a company name; every test starts without journals, rates or log rows.
class LedgerWindowTest : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    // Bound when the test object is built, which googletest does after SetUpTestSuite, so fx is
    // already set by then.
    TqoGlobal& g = fx->global();
    TMUser dev;

    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        g.Setting->Developer = {"dev", "devpass"};
        for (const char* t : {"qoGLTJurnal", "qoGLTJurnalD", "qoSYLogTrans", "qoGLPosting",
                              "qoGLMCurrency", "qoGLTKurs", "qoGLMPrk", "qoGLMTemplate",
                              "qoGLMTemplateD", "qoSYGlobalInfo"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif, "
             "IdMUserCreate, IdMUserUpdate) VALUES (1, 'IDR', 'Rupiah', 1, 1, -1, -1), "
             "(2, 'USD', 'US Dollar', 0, 1, -1, -1)");
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES "
             "(0, 11, '1101', 'Kas', 1), (0, 12, '1102', 'Bank', 1), "
             "(0, 41, '4101', 'Pendapatan', 1), (0, 51, '5101', 'Biaya Lama', 0)");
        exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')");
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        // Cleared last, because the dialogs belong to the shared fixture: an answer left unused by
        // one test would otherwise reply to a question in the next.
        fx->dialogs.clear();
        fx->dialogs.answers.clear();
        fx->dialogs.fileNames.clear();
    }

    // Rows of a SELECT, columns joined by "|".
    static QStringList rows(const QString& sql)
    {
        QSqlQuery q(fx->global().Connection->Handle());
        // High precision makes the driver hand numbers over as text, so a decimal column keeps its
        // digits instead of passing through a double.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < q.record().count(); ++c)
                cols << q.value(c).toString();
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList rows(const char* sql) { return rows(QString::fromUtf8(sql)); }
    QStringList warnings() const { return fx->dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return fx->dialogs.texts(TqoDialogService::Confirmation); }
};

// Defined inline so that several test sources can include this header without defining the static
// member twice.
inline GlobalFixture* LedgerWindowTest::fx = nullptr;

}  // namespace ledgerwin
