// The ledger reports' statements against the ones they replaced, on a generated book: fourteen
// posted months across a year end with documents of every kind the ledger holds, zero lines,
// notes and numbers left empty, bookings late on a month's last day, the period and year
// closes, and an account that changes its type. Every report must give the same rows.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "foundation/qoCurrency.h"
#include "ledger/qoGLLJurnalHrn.h"
#include "tests/support/FormerLedgerSQL.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "platform/report/Report.h"
#include "platform/report/ReportMemoryDataset.h"

using namespace ombrit::test;
namespace former = ombrit::former;

namespace {

constexpr int Periods = 14;  // November 2022 to December 2023
constexpr int Accounts = 25;
constexpr int TypeChanging = 23;  // an asset until period 7, an expense from period 8 on
constexpr int Earnings = 15;      // the period close moves the month's result here
constexpr int Retained = 14;      // the year close moves the year's result here

// Every code of a document that books into the ledger, the opening balances and the closes.
const char* const DocumentKinds[] = {"GSA", "ISA", "PSA", "RSA", "IPB", "ISJ", "IPY", "PBL",
                                     "PRB", "PDP", "PBH", "PKH", "RJL", "RRJ", "RDP", "RBP",
                                     "RKP", "KTR", "KCG", "KTG", "KGG", "GTJ", "TPA"};

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text()) << "\n" << qPrintable(sql.left(300));
}

QDate monthOf(int periode)
{
    return QDate(2022, 11, 1).addMonths(periode - 1);
}

int typeOf(int account, int periode)
{
    if (account == TypeChanging)
        return periode <= 7 ? 1 : 5;
    return 1 + (account - 1) / 5;  // five accounts of each type
}

QString amount(qint64 cents)
{
    const qint64 a = std::abs(cents);
    return QString(cents < 0 ? "-" : "") + QString::number(a / 100) + u'.' +
           QString::number(a % 100).rightJustified(2, u'0');
}

struct Line {
    int account;
    qint64 cents;
};

void seedBook()
{
    QSqlDatabase db = openConnection();
    QStringList values;
    for (int t = 1; t <= 5; ++t)
        values << QString("(%1, '%1', 'Jenis %1', '%1', 1)").arg(t);
    run(db, "INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) VALUES " +
                values.join(", "));
    values.clear();
    for (int p = 0; p <= Periods; ++p)
        for (int a = 1; a <= Accounts; ++a)
            values << QString("(%1, %2, '%3-%4', 'Akun %2', %5, 1)")
                          .arg(p)
                          .arg(a)
                          .arg(typeOf(a, 1))  // a type change keeps the code
                          .arg(a, 3, 10, QChar(u'0'))
                          .arg(typeOf(a, p == 0 ? Periods : p));
    run(db, "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) VALUES " +
                values.join(", "));
    run(db, "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
            "VALUES (1, 'IDR', 'Rupiah', 1, 1)");
    values.clear();
    for (int p = 1; p <= Periods; ++p)
        values << QString("(%1, '%2', 1, %3)")
                      .arg(p)
                      .arg(monthOf(p).toString("yyyy-MM-dd"))
                      .arg(p < Periods ? 1 : 0);  // the last month is prepared, not posted
    run(db, "INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) VALUES " + values.join(", "));

    std::mt19937 random(20231231);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    int document = 0, line = 0;
    QHash<int, qint64> yearResult;
    for (int p = 1; p <= Periods; ++p) {
        const QDate month = monthOf(p);
        QHash<int, qint64> result;  // the month's revenue and expense per account
        values.clear();
        const auto add = [&](const QString& kind, int id, int idD, const QString& bukti,
                             const QDateTime& tgl, const QDateTime& created, int order, const Line& l,
                             const QString& note) {
            values << QString("(%1, %2, '%3', %4, %5, %6, '%7', '%8', %9, %10, 1, 1, %11)")
                          .arg(p)
                          .arg(l.account)
                          .arg(kind)
                          .arg(id)
                          .arg(idD)
                          .arg(bukti)
                          .arg(tgl.toString("yyyy-MM-dd hh:mm:ss"), created.toString("yyyy-MM-dd hh:mm:ss"))
                          .arg(order)
                          .arg(amount(l.cents), note);
            if (typeOf(l.account, p) >= 4)
                result[l.account] += l.cents;
        };
        for (int d = 0; d < 30; ++d) {
            const QString kind = QString::fromLatin1(DocumentKinds[(p * 7 + d) % std::size(DocumentKinds)]);
            ++document;
            // Some on the first minute of the month, some in the last second of its last day.
            QDateTime tgl(month.addDays(pick(0, month.daysInMonth() - 1)), QTime(pick(0, 23), pick(0, 59), pick(0, 59)));
            if (d % 11 == 0)
                tgl = QDateTime(month, QTime(0, 0));
            if (d % 13 == 5)
                tgl = QDateTime(month.addDays(month.daysInMonth() - 1), QTime(23, 59, 59));
            const QDateTime created = tgl.addSecs(pick(0, 3 * 86400));
            const QString bukti = d % 9 == 4 ? QString("NULL") : QString("'%1/%2'").arg(kind).arg(document);
            const QString note = d % 7 == 3 ? QString("NULL") : QString("'Catatan %1 %2'").arg(kind).arg(d);
            QList<Line> lines;
            qint64 sum = 0;
            for (int n = pick(1, 3); n > 0; --n) {
                const qint64 cents = d % 10 == 6 ? 0 : pick(1, 2000000000) * qint64(pick(1, 50));
                lines.append({pick(1, Accounts), cents});
                sum += cents;
            }
            for (int n = pick(1, 2); n > 1; --n) {
                const qint64 part = sum / 3;
                lines.append({pick(1, Accounts), -part});
                sum -= part;
            }
            lines.append({pick(1, Accounts), -sum});
            for (const Line& l : lines)
                add(kind, document, ++line, bukti, tgl, created, l.cents < 0 ? 2 : 1, l, note);
        }
        // The period close: each revenue and expense account back to zero against the result.
        const QDateTime last(month.addDays(month.daysInMonth() - 1), QTime(0, 0));
        qint64 total = 0;
        QList<int> moved = result.keys();
        std::sort(moved.begin(), moved.end());
        for (int a : moved) {
            add("TTB", 0, 0, "'TUTUP PERIODE'", last, last.addDays(2), 1, {a, -result[a]}, "'Tutup periode'");
            total += result[a];
        }
        add("TTB", 0, 0, "'TUTUP PERIODE'", last, last.addDays(2), 2, {Earnings, total}, "'Tutup periode'");
        yearResult[month.year()] += total;
        if (month.month() == 12) {
            add("TTH", 0, 0, "'TUTUP TAHUN'", last, last.addDays(3), 1, {Earnings, -yearResult[month.year()]}, "'Tutup tahun'");
            add("TTH", 0, 0, "'TUTUP TAHUN'", last, last.addDays(3), 2, {Retained, yearResult[month.year()]}, "'Tutup tahun'");
        }
        run(db, "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, "
                "TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) VALUES " +
                    values.join(",\n"));
    }
    run(db, "ANALYZE TABLE qoGLLJurnalHrn");
}

// An asset account renamed from "1-210" to "1-220" when March 2030 was posted (periods 101 to
// 104 are January to April 2030), and renamed "1-230" in the live chart since; an old account
// that has always had "1-220"; their counterpart keeps "3-900". Nothing else is dated 2030.
void seedRenamedAccount()
{
    QSqlDatabase db = openConnection();
    QStringList values;
    for (int p : {0, 101, 102, 103, 104}) {
        const char* code = p == 0 ? "1-230" : p <= 102 ? "1-210" : "1-220";
        values << QString("(%1, 40, '%2', 'Bank %2', 1, 1)").arg(p).arg(code)
               << QString("(%1, 41, '3-900', 'Modal Bank', 3, 1)").arg(p)
               << QString("(%1, 42, '1-220', 'Kas Lama', 1, 1)").arg(p);
    }
    run(db, "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) VALUES " +
                values.join(", "));
    run(db, "INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) VALUES "
            "(101, '2030-01-01', 1, 1), (102, '2030-02-01', 1, 1), (103, '2030-03-01', 1, 1), "
            "(104, '2030-04-01', 1, 1)");
    values.clear();
    const struct {
        int periode;
        const char *tgl, *jml;
    } moves[] = {{101, "2030-01-03", "1000.00"}, {102, "2030-02-05", "-300.00"},
                 {102, "2030-02-15", "200.00"},  {103, "2030-03-10", "50.00"},
                 {104, "2030-04-01", "7.00"}};
    int id = 900000;
    values << "(101, 42, 'GTJ', 900100, 900100, 'JM/900100', '2030-01-02', '2030-01-02', 1, 20, 1, 1, 'Kas')"
           << "(101, 41, 'GTJ', 900100, 900100, 'JM/900100', '2030-01-02', '2030-01-02', 2, -20, 1, 1, 'Kas')";
    for (const auto& m : moves) {
        ++id;
        values << QString("(%1, 40, 'GTJ', %2, %2, 'JM/%2', '%3', '%3', 1, %4, 1, 1, 'Bank')")
                      .arg(m.periode).arg(id).arg(m.tgl).arg(m.jml)
               << QString("(%1, 41, 'GTJ', %2, %2, 'JM/%2', '%3', '%3', 2, -%4, 1, 1, 'Bank')")
                      .arg(m.periode).arg(id).arg(m.tgl).arg(m.jml);
    }
    run(db, "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, "
            "TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) VALUES " +
                values.join(", "));
}

// A result: its column names and every row as texts, in the order the server gave them.
struct Result {
    QStringList columns;
    QList<QStringList> rows;
    int column(const QString& name) const { return columns.indexOf(name); }
};

Result read(QSqlDatabase& db, const QString& text)
{
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    Result r;
    EXPECT_TRUE(q.exec(text)) << qPrintable(q.lastError().text()) << "\n" << qPrintable(text);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < rec.count(); ++i)
            row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        r.rows << row;
    }
    return r;
}

// The same columns, the same rows, and the same sequence of order keys (rows that tie on
// every key may come in either order). Fixed lists the columns whose former value was one
// row of a group picked by the server, with the value the new statement gives instead.
void expectSame(const Result& before, const Result& now, const QStringList& keys,
                const QHash<QString, QString>& fixed = {})
{
    ASSERT_EQ(now.columns, before.columns);
    ASSERT_EQ(now.rows.size(), before.rows.size());
    QList<int> loose;
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
        loose << now.column(it.key());
    const auto strip = [&loose](QStringList row) {
        for (int c : loose)
            row[c].clear();
        return row.join(u'|');
    };
    QStringList a, b, keysA, keysB;
    for (int i = 0; i < now.rows.size(); ++i) {
        a << strip(before.rows[i]);
        b << strip(now.rows[i]);
        QStringList ka, kb;
        for (const QString& k : keys) {
            const int c = now.column(k);
            const bool time = k == QLatin1String("TglCreate");
            ka << (time ? before.rows[i][c].mid(11) : before.rows[i][c]);
            kb << (time ? now.rows[i][c].mid(11) : now.rows[i][c]);
        }
        keysA << ka.join(u'|');
        keysB << kb.join(u'|');
        for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
            if (!it.value().isNull())
                EXPECT_EQ(now.rows[i][now.column(it.key())], it.value()) << qPrintable(it.key());
    }
    EXPECT_EQ(keysB, keysA);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (int i = 0; i < a.size(); ++i)
        ASSERT_EQ(b[i], a[i]) << "row " << i;
}

class LedgerStatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written once per test binary.
        static const bool seeded = (seedBook(), seedRenamedAccount(), true);
        (void)seeded;
        db = openConnection();
    }
    QSqlDatabase db;
};

TEST_F(LedgerStatementTest, GroupedReportsGiveTheFormerRows)
{
    const QStringList tbKeys{"OrderGroup1", "OrderGroup2", "KdMJenisPrk", "KdMPrk"};
    for (int p : {1, 2, 7, 8, 12, 13, Periods}) {
        SCOPED_TRACE(p);
        const Result tb = read(db, TDBLJurnalHrn::TrialBalanceReportSQL(p));
        ASSERT_FALSE(tb.rows.isEmpty());
        expectSame(read(db, former::TrialBalanceReportSQL(p)), tb, tbKeys);
        // The balance sheet's Periode and its Jml1 and Jml2 were one row of a group; they are
        // the period and the group's sums now.
        expectSame(read(db, former::NeracaReportSQL(p)), read(db, TDBLJurnalHrn::NeracaReportSQL(p)),
                   tbKeys, {{"Periode", QString::number(p)}, {"Jml1", QString()}, {"Jml2", QString()}});
        expectSame(read(db, former::LabaRugiReportSQL(p)), read(db, TDBLJurnalHrn::LabaRugiReportSQL(p)),
                   {"OrderGroup", "KdMJenisPrk", "KdMPrk"}, {{"Periode", QString::number(p)}});
    }
    for (int year : {2022, 2023, 2024}) {
        SCOPED_TRACE(year);
        expectSame(read(db, former::LabaRugiTahunanReportSQL(year)),
                   read(db, TDBLJurnalHrn::LabaRugiTahunanReportSQL(year)),
                   {"OrderGroup", "KdMJenisPrk", "KdMPrk"}, {{"Periode", QString::number(year)}});
    }
}

TEST_F(LedgerStatementTest, BalanceSheetSumsAreTheGroupsOwn)
{
    const Result bs = read(db, TDBLJurnalHrn::NeracaReportSQL(9));
    ASSERT_FALSE(bs.rows.isEmpty());
    for (const QStringList& row : bs.rows) {
        const Currency jml1 = Currency::fromString(row[bs.column("Jml1")]);
        const Currency shown = Currency::fromString(row[bs.column("JmlNeraca1")]);
        EXPECT_EQ(row[bs.column("TipePrk")] == "1" ? jml1 : -jml1, shown) << qPrintable(row.join(' '));
    }
}

TEST_F(LedgerStatementTest, LedgerBookAndDailyJournalGiveTheFormerRows)
{
    const struct {
        QDate from, to;
        const char *kode, *nama, *note;
        bool memo;
    } books[] = {
        {QDate(2023, 3, 1), QDate(2023, 3, 31), "", "", "", false},     // a month
        {QDate(2023, 2, 10), QDate(2023, 3, 20), "", "", "", false},    // across periods
        {QDate(2022, 12, 31), QDate(2022, 12, 31), "", "", "", false},  // the closes' day
        {QDate(2022, 11, 1), QDate(2023, 12, 31), "", "", "", false},   // everything
        {QDate(2023, 1, 1), QDate(2023, 6, 30), "5-", "", "", false},   // a code filter
        {QDate(2023, 1, 1), QDate(2023, 6, 30), "", "AKUN 2", "", false},
        {QDate(2023, 1, 1), QDate(2023, 6, 30), "%", "", "", false},    // only wildcards
        {QDate(2023, 4, 1), QDate(2023, 5, 31), "", "", "RJL", false},  // a note filter
        {QDate(2022, 11, 1), QDate(2023, 12, 31), "", "", "/1", false}, // numbers only
        {QDate(2023, 4, 1), QDate(2023, 5, 31), "", "", "Saldo Awal", false},
        {QDate(2023, 4, 1), QDate(2023, 5, 31), "1-0", "", "catatan", true},
        {QDate(2022, 1, 1), QDate(2022, 1, 31), "", "", "", false},     // before any row
        {QDate(2024, 1, 1), QDate(2024, 1, 31), "", "", "", false},     // an open month
    };
    const QStringList bookKeys{"KdMPrk", "Periode", "OrderTrans", "TglTrans", "TglCreate",
                               "IdTrans", "JenisTrans", "IdTransD", "OrderBy"};
    for (const auto& c : books) {
        SCOPED_TRACE(qPrintable(c.from.toString() + " " + c.kode + " " + c.nama + " " + c.note));
        expectSame(read(db, former::BukuBesarReportSQL(c.from, c.to, c.kode, c.nama, c.note, c.memo)),
                   read(db, TDBLJurnalHrn::BukuBesarReportSQL(c.from, c.to, c.kode, c.nama, c.note, c.memo)),
                   bookKeys);
    }
    const QStringList dailyKeys{"Periode", "OrderTrans", "TglTrans", "TglCreate",
                                "IdTrans", "JenisTrans", "OrderBy", "IdTransD"};
    for (const auto& c : books) {
        SCOPED_TRACE(qPrintable(c.from.toString() + " " + c.note));
        for (bool nonZero : {false, true})
            expectSame(read(db, former::JurnalHarianReportSQL(c.from, c.to, c.note, nonZero, c.memo)),
                       read(db, TDBLJurnalHrn::JurnalHarianReportSQL(c.from, c.to, c.note, nonZero, c.memo)),
                       dailyKeys);
    }
}

TEST_F(LedgerStatementTest, ReportsShowTheCodeOfThePeriodTheyShow)
{
    const struct {
        QString text;
        const char* code;
    } cases[] = {
        {TDBLJurnalHrn::TrialBalanceReportSQL(102), "1-210"},
        {TDBLJurnalHrn::TrialBalanceReportSQL(104), "1-220"},
        {TDBLJurnalHrn::NeracaReportSQL(103), "1-220"},
        {TDBLJurnalHrn::BukuBesarReportSQL(QDate(2030, 2, 10), QDate(2030, 2, 20), "1-2", "", "", false), "1-210"},
        {TDBLJurnalHrn::BukuBesarReportSQL(QDate(2030, 2, 10), QDate(2030, 3, 20), "1-2", "", "", false), "1-220"},
        // May 2030 is not posted: the live chart's code.
        {TDBLJurnalHrn::BukuBesarReportSQL(QDate(2030, 4, 1), QDate(2030, 5, 31), "1-2", "", "", false), "1-230"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Result r = read(db, c.text);
        QStringList codes;
        for (const QStringList& row : r.rows)
            if (row[r.column("IdMPrk")] == "40")
                codes << row[r.column("KdMPrk")];
        ASSERT_FALSE(codes.isEmpty());
        EXPECT_EQ(codes.count(c.code), codes.size()) << qPrintable(codes.join(", "));
    }
}

// The laid-out ledger book: the renamed account is one group whose balance runs on from its
// opening, 1,000 - 300 before 10 February, then + 200 and + 50; the old account of the same
// code is a group of its own.
TEST_F(LedgerStatementTest, LedgerBookRunsOneBalancePerAccount)
{
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(TDBLJurnalHrn::BukuBesarReportSQL(QDate(2030, 2, 10), QDate(2030, 3, 20), "1-2", "", "", false)))
        << qPrintable(q.lastError().text());
    ReportMemoryDataset data;
    data.loadFromQuery(q);
    Report report;
    ASSERT_TRUE(report.load(QString(), QStringLiteral(":/report/qoGLLBukuBesar.fr3"))) << qPrintable(report.errorString());
    report.setDataset(QStringLiteral("frxDBDataset"), &data);
    ASSERT_TRUE(report.prepare()) << qPrintable(report.errorString());
    QStringList texts;
    for (const ReportPage& page : report.pages())
        texts << page.texts();
    EXPECT_EQ(texts.filter(QStringLiteral("Akun : ")),
              QStringList({"Akun : 1-220 - Bank 1-220", "Akun : 1-220 - Kas Lama"}));
    QStringList closings;
    for (int i = 0; i + 1 < texts.size(); ++i)
        if (texts[i] == QLatin1String("Saldo Akhir 1-220"))
            closings << texts[i + 1];
    EXPECT_EQ(closings, QStringList({"950,00", "20,00"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("700,00"))) << "the opening row";
}

}  // namespace
