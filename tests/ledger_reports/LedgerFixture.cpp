/*
 * Seeds a small chart of accounts and a four-month ledger, and reads query results back as rows
 * keyed by column name. seedLedger calls seedChart first, because its documents refer to the
 * account ids written there, and then passes each booking through document, which numbers the
 * lines and checks that they add up to zero. Amounts are signed, debit positive and credit
 * negative, and the report tests compare against sums of these literals. Both seeds keep a static
 * flag, so the data is shared by all tests of one binary.
 */
#include "tests/ledger_reports/LedgerFixture.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

#include "ledger/qoGLLJurnalHrn.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

namespace {

struct Line {
    int IdMPrk;
    const char* Jml;
};

// Next document id, counted on across all documents so that no two journals share one.
int g_nextId = 1;

// One balanced document: debit lines before credit lines, each with its own line id.
void document(TDBLJurnalHrn& L, int Periode, const char* Jenis, const char* Bukti,
              const QDateTime& Tgl, std::initializer_list<Line> Lines)
{
    const int id = QString::fromLatin1(Jenis).startsWith(u'T') ? 0 : g_nextId++;
    int order = 0;
    Currency total;
    for (const Line& l : Lines) {
        total += C(l.Jml);
        // OrderBy is 2 for a negative amount and 1 otherwise, so a zero line counts as debit here.
        // A failed ASSERT leaves only this function; the caller goes on with the next document.
        ASSERT_TRUE(L.InsertRow(Periode, l.IdMPrk, QString::fromLatin1(Jenis), id,
                                id ? ++order : 0, QString::fromLatin1(Bukti), Tgl, Tgl,
                                C(l.Jml) < Currency() ? 2 : 1, C(l.Jml), 1, Currency(1),
                                QStringLiteral("Baris ") + QString::fromLatin1(Bukti)));
    }
    ASSERT_TRUE(total.isZero()) << Bukti;
}

QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

}  // namespace

Currency C(const char* Text)
{
    return Currency::fromString(QString::fromLatin1(Text));
}

void seedChart()
{
    // Set before the inserts, so that a later call cannot write the same ids twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    const char* types[] = {"Aktiva", "Hutang", "Modal", "Pendapatan", "Biaya"};
    for (int t = 1; t <= 5; ++t)
        exec(QString("INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, "
                     "OrderBy, Aktif) VALUES (%1, '%1', '%2', '%1', %1, 1)")
                 .arg(t)
                 .arg(types[t - 1]));
    const struct {
        int id;
        const char* kode;
        const char* nama;
        int jenis;
    } accounts[] = {{Kas, "1-100", "Kas", 1},
                    {Piutang, "1-200", "Piutang Usaha", 1},
                    {Hutang, "2-100", "Hutang Usaha", 2},
                    {Modal, "3-100", "Modal Disetor", 3},
                    {LabaDitahan, "3-200", "Laba Ditahan", 3},
                    {LabaBerjalan, "3-300", "Laba Tahun Berjalan", 3},
                    {Penjualan, "4-100", "Penjualan", 4},
                    {Biaya, "5-100", "Biaya Gaji", 5}};
    // Period 0 is the live chart, 1 to 4 are the snapshots the posted periods read.
    for (int p = 0; p <= 4; ++p)
        for (const auto& a : accounts)
            exec(QString("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, "
                         "Aktif) VALUES (%1, %2, '%3', '%4', %5, 1)")
                     .arg(p)
                     .arg(a.id)
                     .arg(a.kode, a.nama)
                     .arg(a.jenis));
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
         "VALUES (1, 'IDR', 'Rupiah', 1, 1)");
    const char* months[] = {"2018-12-01", "2019-01-01", "2019-02-01", "2019-03-01"};
    for (int p = 1; p <= 4; ++p)
        exec(QString("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) "
                     "VALUES (%1, '%2 00:00:00', 1, 1)")
                 .arg(p)
                 .arg(months[p - 1]));
}

void seedLedger(TDBLJurnalHrn& L)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    seedChart();
    // December 2018, closed and with the year close.
    document(L, 1, "GSA", "SA-001", at(2018, 12, 1), {{Kas, "10000000"}, {Modal, "-10000000"}});
    document(L, 1, "GTJ", "JM-1812-01", at(2018, 12, 10),
             {{Piutang, "2500000.50"}, {Penjualan, "-2500000.50"}});
    document(L, 1, "GTJ", "JM-1812-02", at(2018, 12, 31, 23, 30),
             {{Biaya, "1000000"}, {Kas, "-1000000"}});
    // The close reverses revenue and expense and moves the difference to the result: 2500000.50 -
    // 1000000 = 1500000.50, a credit and therefore negative.
    document(L, 1, "TTB", "TUTUP PERIODE", at(2018, 12, 31),
             {{Penjualan, "2500000.50"}, {Biaya, "-1000000"}, {LabaBerjalan, "-1500000.50"}});
    // Moves that result on to retained earnings, so LabaBerjalan starts 2019 at zero.
    document(L, 1, "TTH", "TUTUP TAHUN", at(2018, 12, 31),
             {{LabaBerjalan, "1500000.50"}, {LabaDitahan, "-1500000.50"}});
    // January 2019, with zero lines and a booking late on the last day.
    document(L, 2, "GTJ", "JM-1901-01", at(2019, 1, 5), {{Kas, "2000000"}, {Piutang, "-2000000"}});
    document(L, 2, "GTJ", "JM-1901-02", at(2019, 1, 15),
             {{Kas, "3000000"}, {Penjualan, "-3000000"}});
    document(L, 2, "GTJ", "JM-1901-03", at(2019, 1, 20), {{Biaya, "0"}, {Penjualan, "0"}});
    document(L, 2, "GTJ", "JM-1901-04", at(2019, 1, 31, 22, 0),
             {{Biaya, "750000.25"}, {Hutang, "-750000.25"}});
    document(L, 2, "TTB", "TUTUP PERIODE", at(2019, 1, 31),
             {{Penjualan, "3000000"}, {Biaya, "-750000.25"}, {LabaBerjalan, "-2249999.75"}});
    // February 2019.
    document(L, 3, "GTJ", "JM-1902-01", at(2019, 2, 10),
             {{Hutang, "750000.25"}, {Kas, "-750000.25"}});
    document(L, 3, "GTJ", "JM-1902-02", at(2019, 2, 28, 23, 59, 59),
             {{Kas, "400000"}, {Penjualan, "-400000"}});
    document(L, 3, "TTB", "TUTUP PERIODE", at(2019, 2, 28),
             {{Penjualan, "400000"}, {LabaBerjalan, "-400000"}});
    // March 2019, a loss.
    document(L, 4, "GTJ", "JM-1903-01", at(2019, 3, 1), {{Biaya, "100000"}, {Kas, "-100000"}});
    document(L, 4, "TTB", "TUTUP PERIODE", at(2019, 3, 31),
             {{LabaBerjalan, "100000"}, {Biaya, "-100000"}});
}

QList<Row> openRows(TqoQuery& Query, const QString& Text)
{
    QList<Row> rows;
    EXPECT_TRUE(Query.OpenSQL(Text)) << qPrintable(Text);
    // A text that fails to open has already failed the test above; the caller just gets an empty
    // list.
    if (!Query.Active())
        return rows;
    for (; !Query.Eof(); Query.Next()) {
        Row r;
        // Columns sharing a name collapse into one entry, the last one winning.
        for (int i = 0; i < Query.FieldCount(); ++i)
            r.insert(Query.FieldName(i), Query.Field(i));
        rows << r;
    }
    Query.Close();
    return rows;
}

}  // namespace ombrit::test
