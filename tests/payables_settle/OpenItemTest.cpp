// Payable open items on the real server: what live payments left of opening payables,
// purchases, returns and corrections, as of a date, with the payment being edited left out;
// the column list every reader relies on; the reminder reading the same union.
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "payables/qoAPTRef.h"
#include "payables/qoAPWindows.h"
#include "shell/qoSYModuleServices.h"
#include "tests/payables_settle/PayData.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

class PayableOpenItemTest : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        MakePayBook();
        for (const char* s : {
                 // PB-3 is paid off by two payments, the second at 10:30; a void and a deleted
                 // payment of PB-1 count for nothing; PB-4 is overpaid; RB-1 is used 100.
                 "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, Netto, IdMSup, IdMCurrency, Kurs, CaraBayar, "
                 "CaraBayarTempo, Void, Hapus) VALUES (3, 'PB-3', '2024-06-05', 1000, 1, 1, 1, 0, 30, 0, 0), "
                 "(4, 'PB-4', '2024-06-05', 1000, 1, 1, 1, 2, 10, 0, 0), (5, 'PB-V', '2024-06-05', 50, 1, 1, 1, 0, 0, 1, 0), "
                 "(6, 'PB-D', '2024-06-05', 50, 1, 1, 1, 0, 0, 0, 1), (7, 'PB-L', '2024-06-09 10:00', 1000, 1, 1, 1, 0, 0, 0, 0)",
                 "INSERT INTO qoAPTSASup (IdTSASup, BuktiTSASup, IdMSup, IsDP, Jml, TglNota, Hapus) VALUES "
                 "(3, 'SA-X', 1, 0, 70, '2023-12-01', 1)",
                 "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, Void, Hapus) VALUES "
                 "(1, 'P-1', '2024-06-06', 1, 0, 0), (2, 'P-2', '2024-06-08 10:30', 1, 0, 0), "
                 "(3, 'P-3', '2024-06-06', 1, 1, 0), (4, 'P-4', '2024-06-06', 1, 0, 1), (5, 'P-5', '2024-06-07', 1, 0, 0)",
                 "INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) VALUES (1, 'T', 3, 600), (2, 'T', 3, 400), "
                 "(3, 'T', 1, 999), (4, 'T', 1, 999), (5, 'T', 4, 1200), (5, 'R', 1, -100)"})
            exec(QString::fromLatin1(s));
    }

    // Expression Expr of the item (Jenis, Id) in the whole union; "none" when it is not there.
    QString item(bool Koreksi, const char* Jenis, int Id, const QDate& AsOf, const char* Code, int Excluded,
                 const char* Expr)
    {
        qoAP::TDBTRef refs(nullptr, &f.global(), Koreksi);
        const QStringList rows =
            rowTexts(QStringLiteral("SELECT %1 FROM (").arg(QLatin1String(Expr)) +
                     refs.BuildRefSqlAsOf(QString(), -1, AsOf, QLatin1String(Code), Excluded) +
                     QStringLiteral(") TRef WHERE JenisTRef = '%1' AND IdTRef = %2").arg(QLatin1String(Jenis)).arg(Id));
        return rows.isEmpty() ? QStringLiteral("none") : rows.join(u';');
    }
};

// Every kind of item, partly and fully paid, as of a date with a time of day, the caller left
// out, void and deleted documents and payments, another currency.
TEST_F(PayableOpenItemTest, EdgeCases)
{
    const char* const saldo = "CONCAT(Saldo, '/', IsAvailable)";
    struct Case {
        const char* why;
        bool koreksi;
        const char* jenis;
        int id;
        QDate asOf;
        const char* code;
        int excluded;
        const char* expr;
        const char* expected;
    } cases[] = {
        {"two live payments pay a purchase off", true, "T", 3, {}, "", 0, saldo, "0.0000/0"},
        {"the payment being edited is left out", true, "T", 3, {}, "PBH", 2, saldo, "400.0000/1"},
        {"another caller's code leaves nothing out", true, "T", 3, {}, "PKH", 2, saldo, "0.0000/0"},
        {"a void and a deleted payment reduce nothing", true, "T", 1, {}, "", 0, saldo, "1000.0000/1"},
        {"as of the day before the second payment", true, "T", 3, QDate(2024, 6, 7), "", 0, saldo, "400.0000/1"},
        {"a payment at 10:30 of the as-of day counts that day", true, "T", 3, QDate(2024, 6, 8), "", 0, saldo,
         "0.0000/0"},
        {"a purchase at 10:00 of the as-of day is there that day", true, "T", 7, QDate(2024, 6, 9), "", 0, saldo,
         "1000.0000/1"},
        {"the day before, it is not yet", true, "T", 7, QDate(2024, 6, 8), "", 0, saldo, "none"},
        {"an overpaid purchase stays available", true, "T", 4, {}, "", 0, saldo, "-200.0000/1"},
        {"a return is negative, its payment line too", true, "R", 1, {}, "", 0,
         "CONCAT(Nominal, '/', Saldo, '/', IsAvailable, '/', Keterangan)", "-300.0000/-200.0000/1/Retur dari PB-1"},
        {"a void purchase is no open item", true, "T", 5, {}, "", 0, saldo, "none"},
        {"a deleted purchase is no open item", true, "T", 6, {}, "", 0, saldo, "none"},
        {"a deleted opening payable is no open item", true, "S", 3, {}, "", 0, saldo, "none"},
        {"an opening down payment is no open item", true, "S", 1, {}, "", 0, saldo, "none"},
        {"an opening payable is there from its entry on", true, "S", 2, QDate(2023, 12, 31), "", 0, saldo, "none"},
        {"and ages from its note date", true, "S", 2, QDate(2024, 1, 1), "", 0,
         "CONCAT(Saldo, '/', DATE(TglTRef), '/', DATE(TglJT))", "800.0000/2023-12-20/2024-01-31"},
        {"a correction names the documents it corrects", true, "K", 1, {}, "", 0,
         "CONCAT(Saldo, '/', IsAvailable, '/', Keterangan)", "100.0000/1/CN/DN Nota PB-1, SA-H"},
        {"without corrections there are none", false, "K", 1, {}, "", 0, saldo, "none"},
        {"cash falls due on the purchase date", true, "T", 3, {}, "", 0, "DATE(TglJT)", "2024-06-05"},
        {"a credit term falls due its days later", true, "T", 4, {}, "", 0, "DATE(TglJT)", "2024-06-15"},
        {"another currency keeps the document's currency and rate", true, "T", 2, {}, "", 0,
         "CONCAT(IdMCurrency, '/', Kurs, '/', Nominal, '/', NmMSup)", "2/15000.000000/1000.0000/Two Ltd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item(c.koreksi, c.jenis, c.id, c.asOf, c.code, c.excluded, c.expr), QString::fromUtf8(c.expected))
            << c.why;
}

// The union's columns are the ones other subsystems read, in their order; one item read by
// kind and number or id agrees with the union, and a kind with id -1 has no rows.
TEST_F(PayableOpenItemTest, ColumnsAndSingleReads)
{
    qoAP::TDBTRef refs(nullptr, &f.global(), true);
    QSqlQuery q(openConnection());
    ASSERT_TRUE(q.exec(refs.BuildRefSql(QString(), -1, QString(), 0))) << qPrintable(q.lastError().text());
    QStringList columns;
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i);
    EXPECT_EQ(columns, (QStringList{"JenisTRef", "LabelTRef", "IdTRef", "BuktiTRef", "TglTRef", "TglJT", "Keterangan",
                                    "IdMCurrency", "Kurs", "Nominal", "Saldo", "IsAvailable", "IdMSup", "KdMSup",
                                    "NmMSup"}));

    qoAP::TTRef r;
    EXPECT_EQ(r.LabelTRef, "Pembelian");
    EXPECT_FALSE(refs.GetByBukti("T", "RB-1", QString(), 0, QString(), r)) << "a purchase number only";
    ASSERT_TRUE(refs.GetByBukti(QString(), "RB-1", QString(), 0, QString(), r));
    EXPECT_EQ(r.JenisTRef, "R");
    EXPECT_EQ(r.LabelTRef, "Retur");
    EXPECT_EQ(r.Saldo, Currency::fromUnits(-200));
    EXPECT_EQ(refs.GetSaldo("T", 3, "PBH", 1), Currency::fromUnits(600));
    EXPECT_TRUE(rowTexts("SELECT IdTRef FROM (" + refs.BuildRefSql("T", -1, QString(), 0) + ") x").isEmpty());
    EXPECT_EQ(rowTexts("SELECT IdTRef FROM (" + refs.BuildRefSql(QString(), 3, QString(), 0) + ") x").size(),
              rowTexts("SELECT IdTRef FROM (" + refs.BuildRefSql(QString(), -1, QString(), 0) + ") x").size())
        << "a blank kind ignores the id";
    qoAP::TDBTRef noKor(nullptr, &f.global(), false);
    EXPECT_FALSE(noKor.GetByRef("K", 1, QString(), 0, QString(), r));
    EXPECT_EQ(rowTexts(QStringLiteral("SELECT CONCAT(JenisTRef, IdTRef) FROM (") + refs.BuildRefSqlOfParty(2, "", 0) +
                       ") x"),
              QStringList{"T2"});
}

// The payment's picker shows the supplier's items of every kind with a balance, an overpaid
// one too: the whole union's rows of them, every column alike, with or without corrections
// and with the payment being edited left out or not.
TEST_F(PayableOpenItemTest, ThePickerShowsTheOpenRowsOfTheWholeUnion)
{
    const QStringList open = {"K:1", "R:1", "S:2", "T:1", "T:4", "T:7"};
    struct Case {
        bool koreksi;
        const char* code;
        int doc;
        QStringList keys;
    } cases[] = {{true, "", 0, open},
                 {true, "PKH", 2, open},
                 {true, "PBH", 2, {"K:1", "R:1", "S:2", "T:1", "T:3", "T:4", "T:7"}},
                 {false, "", 0, {"R:1", "S:2", "T:1", "T:4", "T:7"}}};
    for (const Case& c : cases) {
        qoAP::TDBTRef refs(nullptr, &f.global(), c.koreksi);
        const QString code = QLatin1String(c.code);
        const QString byRef = QStringLiteral(" ORDER BY JenisTRef, IdTRef");
        const QString picker = QStringLiteral("SELECT * FROM ") + refs.BrowseDetailFrom(1, code, c.doc) +
                               QStringLiteral(" WHERE ") + refs.OpenOf(1) + byRef;
        EXPECT_EQ(rowTexts("SELECT KeyTRef FROM (" + picker + ") x" + byRef), c.keys) << c.code << c.koreksi;
        EXPECT_EQ(rowTexts(picker),
                  rowTexts(QStringLiteral("SELECT TRef.*, CONCAT(TRef.JenisTRef, ':', TRef.IdTRef) as KeyTRef FROM (") +
                           refs.BuildRefSql(QString(), -1, code, c.doc) +
                           QStringLiteral(") TRef WHERE IsAvailable = 1 AND IdMSup = 1") + byRef))
            << c.code << c.koreksi;
    }
}

// The reminder's payables falling due read the same union.
TEST_F(PayableOpenItemTest, TheReminderReadsTheUnion)
{
    RegisterPayablesModule();
    QString sql;
    ASSERT_TRUE(ReminderSources().PayableOpenItems);
    ASSERT_TRUE(ReminderSources().PayableOpenItems(&f.global(), sql));
    EXPECT_EQ(rowTexts("SELECT CONCAT(BuktiTRef, '/', Saldo) FROM (" + sql + ") x WHERE IdMSup = 1 AND Saldo <> 0 "
                       "ORDER BY BuktiTRef"),
              (QStringList{"KH-1/100.0000", "PB-1/1000.0000", "PB-4/-200.0000", "PB-L/1000.0000", "RB-1/-200.0000",
                           "SA-H/800.0000"}));
}

}  // namespace
