// The partners' closing figures of posted months, on both sides: the position, the card and
// the summary read from the last posted month's figures give what they give from the documents
// alone, for dates before, on and after the month ends, and again once months are taken out.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "parties/qoAPMSup.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "parties/qoARMCust.h"
#include "tests/payables_reports/PayableBook.h"
#include "tests/receivables_reports/ReceivableBook.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ReportRun.h"

using namespace ombrit::test;

namespace {

struct Side {
    const char* Name;
    QString Id;
    std::vector<const char*> Tables, Book;
    std::function<QString(TqoDBMySQL*, int, const QDate&)> Posisi;
    std::function<QString(TqoDBMySQL*, int, bool, bool, const QDate&, const QDate&)> Kartu;
    std::function<QString(TqoDBMySQL*, bool, bool, const QDate&, const QDate&)> Rekap;
    QString ClosingTable, ClosingName;
    std::function<bool(TqoQuery&, int, const QDate&)> WriteClosing;
    std::vector<const char*> MonthEnds;  // documents on month ends, late in the day too
};

std::vector<Side> sides()
{
    return {
        {"customer", "IdMCust", {std::begin(kReceivableTables), std::end(kReceivableTables)},
         {std::begin(kReceivableBook), std::end(kReceivableBook)},
         [](TqoDBMySQL* C, int Id, const QDate& Tgl) {
             QString s;
             TDBMCust::BuildPosisiSql(C, Id, Tgl, s);
             return s;
         },
         [](TqoDBMySQL* C, int Id, bool DP, bool Credit, const QDate& From, const QDate& To) {
             QString s;
             TDBMCust::BuildKartuSql(C, Id, DP, From, To, Credit, s);
             return s;
         },
         [](TqoDBMySQL* C, bool DP, bool Credit, const QDate& From, const QDate& To) {
             QString s;
             TDBMCust::BuildRekapSql(C, DP, Credit, From, To, s);
             return s;
         },
         TDBMCust::ClosingTable(), TDBMCust::ClosingName(), &TDBMCust::WriteClosing,
         {"INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdMCust, CaraBayar, CaraBayarTempo, Netto, IdMCurrency, "
          "Kurs, Void, Hapus, TglUpdate) VALUES (11, 'INV-11', '2024-01-31', 1, 0, 0, 11, 1, 1, 0, 0, '2024-01-31'), "
          "(12, 'INV-12', '2024-02-29 18:00:00', 2, 0, 0, 12, 2, 15000, 0, 0, '2024-02-29'), "
          "(13, 'INV-13', '2024-03-31 23:00:00', 1, 0, 0, 13, 1, 1, 0, 0, '2024-03-31')"}},
        {"supplier", "IdMSup", {std::begin(kPayableTables), std::end(kPayableTables)},
         {std::begin(kPayableBook), std::end(kPayableBook)},
         [](TqoDBMySQL* C, int Id, const QDate& Tgl) {
             QString s;
             TDBMSup::BuildPosisiSql(C, Id, Tgl, s);
             return s;
         },
         [](TqoDBMySQL* C, int Id, bool DP, bool Credit, const QDate& From, const QDate& To) {
             QString s;
             TDBMSup::BuildKartuSql(C, Id, DP, Credit, From, To, s);
             return s;
         },
         [](TqoDBMySQL* C, bool DP, bool Credit, const QDate& From, const QDate& To) {
             QString s;
             TDBMSup::BuildRekapSql(C, DP, Credit, From, To, s);
             return s;
         },
         TDBMSup::ClosingTable(), TDBMSup::ClosingName(), &TDBMSup::WriteClosing,
         {"INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, CaraBayar, CaraBayarTempo, Netto, IdMCurrency, "
          "Kurs, Void, Hapus, TglUpdate) VALUES (11, 'BL-11', '2024-01-31', 1, 0, 0, 11, 1, 1, 0, 0, '2024-01-31'), "
          "(12, 'BL-12', '2024-02-29 18:00:00', 2, 0, 0, 12, 2, 15000, 0, 0, '2024-02-29'), "
          "(13, 'BL-13', '2024-03-31 23:00:00', 1, 0, 0, 13, 1, 1, 0, 0, '2024-03-31')"}},
    };
}

// Month ends of the books' history (December 2023 to March 2024), each side's dates around them.
const QDate kDates[] = {QDate(2023, 11, 30), QDate(2023, 12, 31), QDate(2024, 1, 1),  QDate(2024, 1, 15),
                        QDate(2024, 1, 31),  QDate(2024, 2, 29),  QDate(2024, 3, 1),  QDate(2024, 3, 10),
                        QDate(2024, 3, 30),  QDate(2024, 3, 31),  QDate(2024, 4, 1),  QDate(2024, 4, 30)};
const std::pair<QDate, QDate> kPeriods[] = {{QDate(2024, 1, 1), QDate(2024, 1, 31)},
                                            {QDate(2024, 2, 15), QDate(2024, 3, 20)},
                                            {QDate(2024, 3, 1), QDate(2024, 4, 30)},
                                            {QDate(2024, 4, 1), QDate(2024, 4, 30)}};

// A decimal the way it reads whatever its scale: 3150.0000 and 3150.00000000 are both 3150.
QString number(QString v)
{
    static const QRegularExpression dec(QStringLiteral("^-?\\d+\\.\\d+$"));
    if (!dec.match(v).hasMatch())
        return v;
    while (v.endsWith(u'0'))
        v.chop(1);
    if (v.endsWith(u'.'))
        v.chop(1);
    return v == QStringLiteral("-0") ? QStringLiteral("0") : v;
}

class ClosingFiguresTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();

    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia)); }

    void load(const Side& s)
    {
        for (const char* t : s.Tables)
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const QString t : {QStringLiteral("qoGLPosting"), QStringLiteral("qoGLTutup"), s.ClosingTable})
            ASSERT_TRUE(clearTable(t));
        for (const char* b : s.Book)
            ASSERT_TRUE(exec(QString::fromUtf8(b))) << b;
        for (const char* b : s.MonthEnds)
            ASSERT_TRUE(exec(QString::fromUtf8(b))) << b;
    }

    // Every row of a statement as one sorted text, the numbers whatever their scale.
    std::vector<QString> rows(const QString& Sql)
    {
        std::vector<QString> out;
        for (const auto& r : openRows(g, Sql)) {
            QStringList l;
            for (const auto& [k, v] : r)
                l << k + u'=' + number(v);
            out.push_back(l.join(u';'));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // What every reader gives: positions of all and of each partner, cards and summaries.
    std::map<QString, std::vector<QString>> readers(const Side& s)
    {
        std::map<QString, std::vector<QString>> out;
        for (const QDate& d : kDates) {
            const QString day = d.toString(Qt::ISODate);
            for (int id : {-1, 1, 2, 3, 4, 5, 6})
                out[QStringLiteral("posisi %1 %2").arg(id).arg(day)] = rows(s.Posisi(g.Connection, id, d));
        }
        for (const auto& [from, to] : kPeriods) {
            const QString p = from.toString(Qt::ISODate) + u' ' + to.toString(Qt::ISODate);
            for (int id : {-1, 1, 2})
                out[QStringLiteral("kartu %1 ").arg(id) + p] = rows(s.Kartu(g.Connection, id, true, true, from, to));
            out[QStringLiteral("kartu dp ") + p] = rows(s.Kartu(g.Connection, -1, true, false, from, to));
            out[QStringLiteral("kartu credit ") + p] = rows(s.Kartu(g.Connection, -1, false, true, from, to));
            out[QStringLiteral("rekap ") + p] = rows(s.Rekap(g.Connection, true, true, from, to));
            out[QStringLiteral("rekap dp ") + p] = rows(s.Rekap(g.Connection, true, false, from, to));
        }
        return out;
    }

    void expectSame(const std::map<QString, std::vector<QString>>& Want, const std::map<QString, std::vector<QString>>& Got)
    {
        ASSERT_EQ(Want.size(), Got.size());
        for (const auto& [k, v] : Want) {
            SCOPED_TRACE(k.toStdString());
            EXPECT_EQ(v, Got.at(k));
        }
    }

    // The posting of a month: its period row, then, unless it was posted without them, its figures.
    void post(const Side& s, int Periode, const QDate& End, bool Figures = true)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (%1, '%2', 1)")
                             .arg(Periode)
                             .arg(End.toString(Qt::ISODate))));
        if (Figures)
            write(s, Periode, End);
    }

    // The figures and their mark, as the run writes them.
    void write(const Side& s, int Periode, const QDate& End)
    {
        TqoQuery q(nullptr, g.Connection);
        ASSERT_TRUE(s.WriteClosing(q, Periode, End));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoGLTutup (Periode, Nama) VALUES (%1, %2)").arg(Periode).arg(SqlStr(s.ClosingName))));
    }

    void takeOut(const Side& s, int Periode)
    {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1 WHERE Periode = %2").arg(s.ClosingTable).arg(Periode)));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoGLTutup WHERE Periode = %1").arg(Periode)));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoGLPosting WHERE Periode = %1").arg(Periode)));
    }

    std::vector<QString> figures(const Side& s, int Periode)
    {
        return rows(QStringLiteral("SELECT * FROM %1 WHERE Periode = %2").arg(s.ClosingTable).arg(Periode));
    }

    QString dpOf(const Side& s, int Id, const QDate& Tgl)
    {
        const auto r = openRows(g, s.Posisi(g.Connection, Id, Tgl));
        return r.size() == 1 ? number(r.front().at(QStringLiteral("JmlDP"))) : QStringLiteral("no row");
    }
};

TEST_F(ClosingFiguresTest, ReadersGiveWhatTheDocumentsGive)
{
    for (const Side& s : sides()) {
        SCOPED_TRACE(s.Name);
        load(s);
        // Nothing posted: the readers compute from every document, the reference.
        const auto reference = readers(s);
        ASSERT_EQ(reference.at(QStringLiteral("posisi 1 2024-03-31")).size(), 1u);

        // December posted before figures were written; January to March with them.
        post(s, 1, QDate(2023, 12, 31), false);
        post(s, 2, QDate(2024, 1, 31));
        post(s, 3, QDate(2024, 2, 29));
        post(s, 4, QDate(2024, 3, 31));
        const auto march = figures(s, 4);
        // The partners with documents.
        EXPECT_GT(march.size(), 1u);
        expectSame(reference, readers(s));

        // The figures are what is read: one changed by hand shows from its month end on.
        const QString before = dpOf(s, 1, QDate(2024, 3, 31)), dayBefore = dpOf(s, 1, QDate(2024, 3, 30));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET JmlDP = JmlDP + 1 WHERE Periode = 4 AND %2 = 1").arg(s.ClosingTable, s.Id)));
        const QString more = number(QString::number(before.toDouble() + 1, 'f', 4));
        EXPECT_EQ(dayBefore, dpOf(s, 1, QDate(2024, 3, 30)));
        EXPECT_EQ(more, dpOf(s, 1, QDate(2024, 3, 31)));
        EXPECT_EQ(more, dpOf(s, 1, QDate(2024, 4, 30)));

        // March posted again: its figures come from February's, not from its own.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1 WHERE Periode = 4").arg(s.ClosingTable)));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoGLTutup WHERE Periode = 4")));
        write(s, 4, QDate(2024, 3, 31));
        EXPECT_EQ(march, figures(s, 4));
        expectSame(reference, readers(s));

        // Taken out from the last month back; a period row not posted is passed over.
        takeOut(s, 4);
        expectSame(reference, readers(s));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE qoGLPosting SET Posted = 0 WHERE Periode = 3")));
        expectSame(reference, readers(s));
        takeOut(s, 3);
        takeOut(s, 2);
        takeOut(s, 1);
        expectSame(reference, readers(s));
    }
}

}  // namespace
