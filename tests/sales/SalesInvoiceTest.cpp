// Sales invoices on the real server: the invoice and receipt numbers counted through the
// year, what live receipts paid (one invoice read alone as the whole list shows it), the
// terms text and due date, the usage check, and the lines keeping their ids over an edit.
#include <QRandomGenerator>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/qoSYMUser.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARTJual.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Runs the invoice and invoice-line classes against a real database and compares what their SQL
// returns with figures worked out by hand. SetUp empties the tables, invoice() saves through the
// classes under test, and receipt() plants payments by plain SQL, so the reading side is checked
// against rows it did not write. Results come back mostly through listed(), which wraps the list
// statement as a subquery and picks one column. Other documents that use an invoice are planted
// directly with a few columns, the rest left to the tables' defaults.
constexpr int kClerk = TDBMUser::DeveloperId;

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

class SalesInvoiceTest : public ::testing::Test {
public:
    // Clears the invoices and also the documents that point at them: a leftover receipt, return or
    // posting row would change balances, usage answers or the next number drawn.
    void SetUp() override
    {
        for (const char* t : {"qoARTJual", "qoARTJualD", "qoARTBPiut", "qoARTBPiutDI",
                              "qoARTKorPiut", "qoARTKorPiutD", "qoARTRJual", "qoINTLPB",
                              "qoGLPosting"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // Builds unsaved rows in memory, one per quantity, for item 1 at a price of 100. DefineFields
    // must come first, since FieldByName looks up the columns it defines. The caller owns the
    // dataset.
    std::unique_ptr<TqoMemDataSet> lines(const std::vector<int>& qtys)
    {
        auto L = std::make_unique<TqoMemDataSet>();
        TDBTJualD::DefineFields(*L);
        for (int qty : qtys) {
            EXPECT_TRUE(L->Append());
            // IsNew 1 marks a row the database has not stored yet, and its IdTJualD is then only a
            // running placeholder. The edit test sets 0 on a row to have its id kept.
            L->FieldByName("IsNew").SetAsInteger(1);
            L->FieldByName("IdTJualD").SetAsInteger(L->RecordCount());
            L->FieldByName("IdMBrg").SetAsInteger(1);
            L->FieldByName("Qty").SetAsInteger(qty);
            // SetAsCurrency takes the raw scaled integer with four decimals: raw 123456 is
            // 12.3456, so a price of 100 goes in as 1000000.
            L->FieldByName("HrgStn").SetAsCurrency(Currency(100).raw());
            EXPECT_TRUE(L->Post()) << qPrintable(L->LastError());
        }
        return L;
    }

    // A saved invoice with both numbers drawn; its id.
    int invoice(const QDateTime& tgl, Currency netto = Currency(1000), int caraBayar = 2)
    {
        TTJual r;
        r.TglTJual = tgl;
        r.Netto = netto;
        r.CaraBayar = caraBayar;
        r.IdMUserCreate = r.IdMUserUpdate = kClerk;
        QString message;
        TqoTransaction t(f->Connection);
        // Both numbers are drawn inside the transaction that inserts the row using them.
        r.BuktiTJual = db.NextBukti(r.TglTJual, message);
        r.NoKuitansi = db.NextNoKuitansi(r.TglTJual, message);
        EXPECT_FALSE(r.BuktiTJual.isEmpty() || r.NoKuitansi.isEmpty()) << qPrintable(message);
        // The chain stops at the first failure, so Commit is reached only with the header and its
        // lines in. InsertRow must run first because InsertLines needs the IdTJual it fills in.
        EXPECT_TRUE(db.InsertRow(r) && detail.InsertLines(r.IdTJual, *lines({2, 3})) &&
                    t.Commit());
        return r.IdTJual;
    }

    // A receipt paying Jml of the invoice; its id.
    int receipt(int IdTJual, const QString& Bukti, const QString& Tgl, const QString& Jml,
                int Void = 0)
    {
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO qoARTBPiut (BuktiTBPiut, TglTBPiut, Void) "
                                          "VALUES ('%1', '%2', %3)")
                               .arg(Bukti, Tgl)
                               .arg(Void)));
        const int id = q.lastInsertId().toInt();
        // The line ties the receipt to the invoice by the pair JenisTRef 'T' and IdTRef; the
        // correction lines in the usage test use the same pair.
        exec(QStringLiteral("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES "
                            "(%1, 'T', %2, %3)")
                 .arg(id)
                 .arg(IdTJual)
                 .arg(Jml));
        return id;
    }

    // One column of one invoice as text, so amounts arrive with four decimals, as in 650.0000. The
    // filter sits outside the subquery, which leaves the list statement itself the one for the
    // whole list.
    QString listed(int IdTJual, const char* Column)
    {
        QString sql;
        EXPECT_TRUE(db.BuildListSql(false, true, -1, sql));
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(QStringLiteral("SELECT * FROM (") + sql +
                              QStringLiteral(") x WHERE IdTJual = %1").arg(IdTJual)));
        return q.FieldByName(QLatin1String(Column)).AsString();
    }

    // f must stay declared before db and detail: members are built in this order and both take the
    // address of its global object. They are also destroyed before it.
    GlobalFixture f;
    TDBTJual db{nullptr, &f.global()};
    TDBTJualD detail{nullptr, &f.global()};
};

// yyyy/QAV-INV/<Roman month>/NNNN counting through the year, the receipt number on its own
// counter; a number typed in another pattern moves neither.
TEST_F(SalesInvoiceTest, NumbersCountThroughTheYear)
{
    // The next number follows the highest of the year, 0041, whatever its month. 0345 belongs to
    // 2023 and INV-9999 does not fit the pattern, so neither counts.
    for (const char* typed : {"2024/QAV-INV/I/0030", "2024/QAV-INV/II/0041", "2023/QAV-INV/XII/0345",
                              "INV-9999"})
        exec(QStringLiteral("INSERT INTO qoARTJual (BuktiTJual, NoKuitansi) VALUES ('%1', '')")
                 .arg(QLatin1String(typed)));
    // Puts the receipt counter at 5 while the invoice counter stands at 41, so mixing up the two
    // would show.
    exec("INSERT INTO qoARTJual (BuktiTJual, NoKuitansi) VALUES ('', '2024/QAV-KW/II/0005')");
    // Hapus 1 keeps this row out of the count; included, it would make the next number 0051
    // instead of 0042.
    exec("INSERT INTO qoARTJual (BuktiTJual, Hapus) VALUES ('2024/QAV-INV/II/0050', 1)");
    struct Case {
        QDateTime tgl;
        const char* bukti;
        const char* kuitansi;
    } cases[] = {
        {at(2024, 3, 1), "2024/QAV-INV/III/0042", "2024/QAV-KW/III/0006"},
        {at(2024, 12, 31), "2024/QAV-INV/XII/0042", "2024/QAV-KW/XII/0006"},
        {at(2025, 1, 1), "2025/QAV-INV/I/0001", "2025/QAV-KW/I/0001"},
    };
    // Numbers are drawn but no row is inserted, so March and December both get 0042. The year
    // picks the counter, the month only the Roman part.
    for (const Case& c : cases) {
        TqoTransaction t(f->Connection);
        QString message;
        EXPECT_EQ(db.NextBukti(c.tgl, message), c.bukti);
        EXPECT_EQ(db.NextNoKuitansi(c.tgl, message), c.kuitansi);
    }
}

// Paid is what live receipts of any date settled; the balance is Netto less it; the numbers
// and the last date come with it; the due date follows the terms.
TEST_F(SalesInvoiceTest, PaidAndBalanceFromLiveReceipts)
{
    const int inv = invoice(at(2024, 5, 10));
    EXPECT_EQ(listed(inv, "Saldo"), "1000.0000");
    EXPECT_EQ(listed(inv, "BuktiBayar"), "");
    // Without a receipt the payment date falls back to the invoice date.
    EXPECT_EQ(listed(inv, "TglBayar").left(10), "2024-05-10");
    // BP-2 goes in before BP-1, so the text BP-1,BP-2 below shows that the numbers are put in
    // order and do not follow insertion.
    receipt(inv, "BP-2", "2024-06-01", "250");
    receipt(inv, "BP-1", "2024-05-20", "100");
    receipt(inv, "BP-V", "2024-07-01", "600", 1);
    // 250 + 100 = 350, and 1000 - 350 = 650. Counting the void 600 would leave 50 and move the
    // last date to 1 July.
    EXPECT_EQ(listed(inv, "JmlBayar"), "350.0000");
    EXPECT_EQ(listed(inv, "Saldo"), "650.0000");
    EXPECT_EQ(listed(inv, "BuktiBayar"), "BP-1,BP-2");
    EXPECT_EQ(listed(inv, "TglBayar").left(10), "2024-06-01");
    // 10 May plus 30 days. invoice() never sets the days, so the 30 is a default from outside this
    // test.
    EXPECT_EQ(listed(inv, "TglJT").left(10), "2024-06-09");
    EXPECT_EQ(listed(inv, "CaraBayarStr"), "30 days");
}

// Code 0 ignores percentage and days, code 1 shows the percentage and adds the days when there are
// some, code 2 shows the days alone, and a code without a text, such as 5, gives an empty one.
// Codes 0 and 5 fall due on the invoice date even with days set; for code 2, 10 May plus 45 days
// is 24 June.
TEST_F(SalesInvoiceTest, TermsText)
{
    struct Case {
        int CaraBayar, DPP, Tempo;
        const char* Note;
        const char* shown;
        const char* due;
    } cases[] = {{0, 50, 30, "", "Cash", "2024-05-10"},
                 {1, 50, 0, "", "DP 50%", "2024-05-10"},
                 {1, 50, 30, "sisa", "DP 50% Pelunasan 30 hari sisa", "2024-06-09"},
                 {2, 0, 45, "", "45 days", "2024-06-24"},
                 {5, 0, 45, "", "", "2024-05-10"}};
    const int inv = invoice(at(2024, 5, 10));
    for (const Case& c : cases) {
        // No WHERE is needed, because SetUp emptied the table and this invoice is its only row.
        exec(QStringLiteral("UPDATE qoARTJual SET CaraBayar = %1, CaraBayarDPP = %2, "
                            "CaraBayarTempo = %3, CaraBayarKeterangan = '%4'")
                 .arg(c.CaraBayar)
                 .arg(c.DPP)
                 .arg(c.Tempo)
                 .arg(QLatin1String(c.Note)));
        EXPECT_EQ(listed(inv, "CaraBayarStr"), c.shown);
        EXPECT_EQ(listed(inv, "TglJT").left(10), c.due);
    }
}

// One invoice read alone (its own receipts summed) agrees with the whole list.
TEST_F(SalesInvoiceTest, OneInvoiceReadsAsTheWholeListShowsIt)
{
    QRandomGenerator rng(7);
    std::vector<int> invoices;
    for (int i = 0; i < 20; ++i) {
        const int inv = invoice(at(2024, 1 + int(rng.bounded(12)), 1));
        invoices.push_back(inv);
        // The upper bound is exclusive, so each round adds 0 to 2 receipts, each for an invoice
        // picked from those saved so far. An invoice can end up with several receipts or none.
        for (int k = int(rng.bounded(0, 3)); k > 0; --k)
            receipt(invoices.at(rng.bounded(int(invoices.size()))),
                    QStringLiteral("BP-%1-%2").arg(i).arg(k), "2024-12-01",
                    QString::number(rng.bounded(1, 400)), rng.bounded(4) == 0 ? 1 : 0);
    }
    for (int inv : invoices) {
        const QString saldo = listed(inv, "Saldo");
        TTJual r;
        // The balance from the whole list becomes the filter, so the read succeeds only if the
        // single-invoice statement arrives at the same figure.
        EXPECT_TRUE(db.GetByIdWhere(inv, QStringLiteral("Saldo = ") + saldo, r)) << inv;
        TTJual byNumber;
        EXPECT_TRUE(db.GetByBukti(r.BuktiTJual, QStringLiteral("Saldo = ") + saldo, byNumber));
        EXPECT_EQ(byNumber.IdTJual, inv);
    }
}

// Goods receipts, sales returns, receipt lines, correction lines, in this order; void ones
// only with the flag; posted first of all.
TEST_F(SalesInvoiceTest, InUseNamesTheFirstDocumentFound)
{
    const int inv = invoice(at(2024, 4, 2));
    const QString bukti = "2024/QAV-INV/IV/0001";
    // Gives the message when the invoice is in use and an empty text when it is free, so one
    // comparison covers both the answer and its wording.
    auto check = [&](bool countVoid) {
        QString message;
        return db.CheckInUse(inv, bukti, countVoid, message) ? message : QString();
    };
    const QString used = "Invoice 2024/QAV-INV/IV/0001 sudah pernah digunakan pada transaksi ";
    EXPECT_EQ(check(true), "");
    // Documents are planted from the last one looked up to the first, so each has to take the
    // message over from the one before.
    exec(QStringLiteral("INSERT INTO qoARTKorPiut (BuktiTKorPiut) VALUES ('KP-1')"));
    // The SELECT carries the generated header id into the line and relies on the table holding a
    // single correction.
    exec(QStringLiteral("INSERT INTO qoARTKorPiutD (IdTKorPiut, JenisTRef, IdTRef) SELECT "
                        "IdTKorPiut, 'T', %1 FROM qoARTKorPiut").arg(inv));
    EXPECT_EQ(check(false), used + "detail CN/DN piutang customer KP-1.");
    receipt(inv, "BP-V", "2024-05-01", "1", 1);
    EXPECT_EQ(check(false), used + "detail CN/DN piutang customer KP-1.");
    EXPECT_EQ(check(true), used + "detail pembayaran piutang customer BP-V.");
    exec(QStringLiteral("INSERT INTO qoARTRJual (BuktiTRJual, IdTJual) VALUES ('RJ-1', %1)").arg(inv));
    EXPECT_EQ(check(false), used + "retur penjualan RJ-1.");
    exec(QStringLiteral("INSERT INTO qoINTLPB (BuktiTLPB, IdTJual) VALUES ('LPB-1', %1)").arg(inv));
    EXPECT_EQ(check(false), used + "penerimaan barang LPB-1.");
    // The posting is dated 1 April and the invoice 2 April, so the posted check cannot depend on
    // equal dates.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)");
    EXPECT_EQ(check(false), "Invoice 2024/QAV-INV/IV/0001 sudah diposting.");
}

// Re-saving keeps the ids of the loaded lines (and their cost figures), so a return line
// pointing at one still finds it and counts against it.
TEST_F(SalesInvoiceTest, LinesSurviveAnEditWithTheirIds)
{
    const int inv = invoice(at(2024, 5, 10));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(TDBTJualD::BuildSelectSql() +
                          QStringLiteral(" WHERE TJualD.IdTJual = %1 ORDER BY TJualD.IdTJualD")
                              .arg(inv)));
    std::vector<int> before;
    for (; !q.Eof(); q.Next())
        before.push_back(q.FieldByName("IdTJualD").AsInteger());
    q.Close();
    ASSERT_EQ(before.size(), 2u);
    // A cost unlike any likely default, so the check after saving can tell a kept figure from a
    // reset one.
    exec(QStringLiteral("UPDATE qoARTJualD SET HPP = 12.3456 WHERE IdTJualD = %1").arg(before[1]));
    exec(QStringLiteral("INSERT INTO qoARTRJual (BuktiTRJual, IdTJual) VALUES ('RJ-1', %1)").arg(inv));
    exec(QStringLiteral("INSERT INTO qoARTRJualD (IdTRJual, IdTJualD, IdMBrg, Qty) SELECT "
                        "IdTRJual, %1, 1, 2 FROM qoARTRJual").arg(before[1]));

    // The window's lines: the second loaded one kept (with its cost), one typed.
    auto L = lines({3, 9});
    // lines() marks both rows as new. The first is turned back into a loaded one by IsNew 0, its
    // old id and its cost. No row carries before[0], which amounts to removing that line in the
    // window.
    L->First();
    L->Edit();
    L->FieldByName("IsNew").SetAsInteger(0);
    L->FieldByName("IdTJualD").SetAsInteger(before[1]);
    L->FieldByName("HPP").SetAsCurrency(Currency::fromRaw(123456).raw());
    ASSERT_TRUE(L->Post());
    {
        TqoTransaction t(f->Connection);
        // The delete must come first: it knows only the invoice id, so after the insert it would
        // take the new rows too. Commit is reached only when both have succeeded.
        ASSERT_TRUE(detail.DeleteLines(inv) && detail.InsertLines(inv, *L) && t.Commit());
    }
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(Qty, '/', HPP) FROM qoARTJualD WHERE "
                                        "IdTJualD = %1").arg(before[1])),
              "3/12.3456");
    QString sql;
    ASSERT_TRUE(detail.BuildSaldoSql(QString(), 0, sql));
    ASSERT_TRUE(q.OpenSQL(sql + QStringLiteral(" WHERE TJualD.IdTJual = %1 ORDER BY TJualD.IdTJualD")
                                    .arg(inv)));
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("IdTJualD").AsInteger(), before[1]);
    // 3 invoiced less 2 returned leaves 1, which works only because the return line still finds
    // the id it points at.
    EXPECT_EQ(q.FieldByName("QtySaldo").AsInteger(), 1);
    q.Next();
    // The typed line got an id of its own from the database, above the kept one; its placeholder
    // was not used.
    EXPECT_GT(q.FieldByName("IdTJualD").AsInteger(), before[1]);
    EXPECT_EQ(q.FieldByName("QtySaldo").AsInteger(), 9);
    q.Close();
    // The return being edited does not count against its own invoice.
    ASSERT_TRUE(detail.BuildSaldoSql("RRJ", scalar("SELECT IdTRJual FROM qoARTRJual").toInt(), sql));
    // With the return's own 2 units left out, the whole quantity of 3 is open again.
    ASSERT_TRUE(q.OpenSQL(sql + QStringLiteral(" WHERE TJualD.IdTJualD = %1").arg(before[1])));
    EXPECT_EQ(q.FieldByName("QtySaldo").AsInteger(), 3);
}

}  // namespace
