// Receivable open items on the real server: what live receipts left unpaid of opening
// notes, invoices, returns and corrections, as of a date, with the receipt being edited left
// out, and one item read alone exactly as the whole union shows it.
#include <QRandomGenerator>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "receivables/qoARTRef.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
using qoAR::TDBTRef;
using qoAR::TTRef;

namespace {

// Checks the balances, dates and availability that TDBTRef's SQL gives for receivable items,
// against rows written straight into the database. SetUp empties the tables and makes one
// customer; the helpers then insert documents and receipts and hand back their ids, which tests
// pass on as the references of later receipt lines. Results are read back through item(), which
// filters the whole union down to one row, or through the SQL builders and single-item readers
// directly. The later tests use the whole union as the yardstick for the narrower reads: by id, by
// number, by customer and for the picker.
class OpenItemTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Rows left by an earlier test would show up in the whole union and upset the row counts
        // and key lists, so the documents go along with the customers.
        for (const char* t : {"qoARTJual", "qoARTRJual", "qoARTSACust", "qoARTKorPiut",
                              "qoARTKorPiutD", "qoARTBPiut", "qoARTBPiutDI", "qoARMCust"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('C-1', 'Pelanggan')");
        // The table holds just the row inserted above, so no WHERE is needed. The document helpers
        // write this id, so they depend on SetUp having run.
        cust = scalar("SELECT IdMCust FROM qoARMCust").toInt();
    }

    // A failed insert marks the test as failed but does not stop it; the id returned is then 0,
    // because an invalid QVariant converts to 0.
    int insert(const QString& sql)
    {
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
        return q.lastInsertId().toInt();
    }

    // Amounts are passed as text and go into the SQL unquoted, so they reach the server as exact
    // decimals and never pass through a double. The fixed 30 in CaraBayarTempo is what puts the
    // due date 30 days after tgl.
    int invoice(const QString& bukti, const QString& netto, const QString& ppn = "0",
                const QString& tgl = "2024-05-01")
    {
        return insert(QStringLiteral("INSERT INTO qoARTJual (BuktiTJual, TglTJual, Netto, PPNV, "
                                     "IdMCust, CaraBayar, CaraBayarTempo) VALUES ('%1', '%2', %3, "
                                     "%4, %5, 2, 30)")
                          .arg(bukti, tgl, netto, ppn)
                          .arg(cust));
    }

    // A receipt of (kind, id, amount) lines; its id.
    int receipt(const QString& tgl, const std::vector<std::tuple<const char*, int, const char*>>& lines,
                int Void = 0, int Hapus = 0)
    {
        // The header goes in first because its lines need the new id. The counter keeps
        // BuktiTBPiut distinct within a test; it restarts with each test's new fixture, which is
        // fine since SetUp clears the table.
        const int id = insert(QStringLiteral("INSERT INTO qoARTBPiut (BuktiTBPiut, TglTBPiut, "
                                             "Void, Hapus) VALUES ('BP-%1', '%2', %3, %4)")
                                  .arg(++made)
                                  .arg(tgl)
                                  .arg(Void)
                                  .arg(Hapus));
        // Lines are written the same way for void and deleted receipts, so only the header's flags
        // can keep their amounts out of a balance.
        for (auto [jenis, ref, jml] : lines)
            exec(QStringLiteral("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) "
                                "VALUES (%1, '%2', %3, %4)")
                     .arg(id)
                     .arg(QLatin1String(jenis))
                     .arg(ref)
                     .arg(QLatin1String(jml)));
        return id;
    }

    // A column of one item in the whole union (all kinds, corrections included).
    QString item(const char* Jenis, int Id, const char* Column, const QDate& AsOf = QDate(),
                 const QString& Code = {}, int IdTBPiut = 0)
    {
        // An empty kind with id -1 asks for the whole union; the kind and id are applied outside
        // it. The item is therefore picked from the complete result and not by the builder's own
        // narrowing.
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(QStringLiteral("SELECT * FROM (") +
                              refs.BuildRefSqlAsOf(QString(), -1, AsOf, Code, IdTBPiut) +
                              QStringLiteral(") TRef WHERE JenisTRef = '%1' AND IdTRef = %2")
                                  .arg(QLatin1String(Jenis))
                                  .arg(Id)));
        EXPECT_EQ(q.RecordCount(), 1) << Jenis << Id;
        return q.Eof() ? QString("<none>") : q.FieldByName(QLatin1String(Column)).AsString();
    }

    GlobalFixture f;
    // Declared after f because members are built in order and this one takes f's global object.
    // The last argument true brings corrections, kind K, into the union.
    TDBTRef refs{nullptr, &f.global(), true};
    int cust = 0;
    int made = 0;
};

// Live receipts count, void and deleted ones do not; paid off, the item is no longer
// available and carries the last receipt's date; as of the day before, that receipt is not
// counted.
TEST_F(OpenItemTest, InvoiceBalanceAsOfADate)
{
    const int inv = invoice("INV-1", "1000");
    // Of these three receipts just the first counts: 1000 - 400 = 600. Counting the void 300 and
    // the deleted 100 too would give 200.
    receipt("2024-05-02", {{"T", inv, "400"}});
    receipt("2024-05-03", {{"T", inv, "300"}}, 1);
    receipt("2024-05-03", {{"T", inv, "100"}}, 0, 1);
    EXPECT_EQ(item("T", inv, "Saldo"), "600.0000");
    EXPECT_EQ(item("T", inv, "IsAvailable"), "1");
    // While a balance remains, TglLunas reads 2000-01-01, even though a live receipt of 2 May
    // already exists.
    EXPECT_EQ(item("T", inv, "TglLunas").left(10), "2000-01-01");
    // 1 May plus the 30 days of CaraBayarTempo is 31 May.
    EXPECT_EQ(item("T", inv, "TglJT").left(10), "2024-05-31");
    EXPECT_EQ(item("T", inv, "NmMCust"), "Pelanggan");
    receipt("2024-05-05", {{"T", inv, "600"}});
    // A null date sets no limit. The as-of day itself is included: on 5 May the 600 receipt counts
    // and the balance is 0, on 4 May it does not and the item reads as open again.
    struct Case {
        QDate asOf;
        const char* saldo;
        const char* available;
        const char* lunas;
    } cases[] = {{QDate(), "0.0000", "0", "2024-05-05"},
                 {QDate(2024, 5, 5), "0.0000", "0", "2024-05-05"},
                 {QDate(2024, 5, 4), "600.0000", "1", "2000-01-01"}};
    for (const Case& c : cases) {
        EXPECT_EQ(item("T", inv, "Saldo", c.asOf), c.saldo) << qPrintable(c.asOf.toString());
        EXPECT_EQ(item("T", inv, "IsAvailable", c.asOf), c.available);
        EXPECT_EQ(item("T", inv, "TglLunas", c.asOf).left(10), c.lunas);
    }
    // An invoice dated after the as-of day is not there at all.
    const int later = invoice("INV-2", "10", "0", "2024-06-01");
    TTRef r;
    // The same exclusion is tried two ways: here by an extra condition on the item's date, below
    // by the as-of date given to the builder.
    EXPECT_FALSE(refs.GetByRef("T", later, QString(), 0,
                               "TglTRef <= '2024-05-31'", r));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(refs.BuildRefSqlAsOf("T", later, QDate(2024, 5, 31), QString(), 0)));
    EXPECT_TRUE(q.Eof());
}

// A receipt that sets a return and a credit note against an invoice lowers the invoice's
// balance and uses them up; a return's amounts are negated, its receipt line's negative
// amount a payment.
TEST_F(OpenItemTest, AReturnAndACorrectionReduceAnInvoicesBalance)
{
    const int inv = invoice("INV-1", "1000");
    const int inv2 = invoice("INV-2", "50");
    // The return is stored with a positive Netto of 500; the sign is turned when it is read.
    // IdTJual supplies the invoice number in its Keterangan.
    const int ret = insert(QStringLiteral("INSERT INTO qoARTRJual (BuktiTRJual, TglTRJual, "
                                          "IdTJual, Netto, IdMCust) VALUES ('RJ-1', "
                                          "'2024-05-03', %1, 500, %2)").arg(inv).arg(cust));
    // Unlike a return, a correction is stored with its sign already: -150 lowers what the customer
    // owes.
    const int kor = insert(QStringLiteral("INSERT INTO qoARTKorPiut (BuktiTKorPiut, TglTKorPiut, "
                                          "TotalKoreksi, IdMCust) VALUES ('KP-1', '2024-05-04', "
                                          "-150, %1)").arg(cust));
    // Two detail rows under one correction must still give one item, with both invoice numbers
    // joined in its Keterangan; item() would fail on a second row.
    for (int corrected : {inv, inv2})
        exec(QStringLiteral("INSERT INTO qoARTKorPiutD (IdTKorPiut, JenisTRef, IdTRef) VALUES "
                            "(%1, 'T', %2)").arg(kor).arg(corrected));
    EXPECT_EQ(item("R", ret, "Nominal"), "-500.0000");
    EXPECT_EQ(item("R", ret, "Keterangan"), "Retur dari INV-1");
    EXPECT_EQ(item("K", kor, "Keterangan"), "CN/DN Nota INV-1, INV-2");

    // The lines net to zero: 350 - 200 - 150. Each balance is the amount less its line: 1000 - 350
    // = 650, -500 - (-200) = -300 and -150 - (-150) = 0.
    receipt("2024-05-06", {{"T", inv, "350"}, {"R", ret, "-200"}, {"K", kor, "-150"}});
    EXPECT_EQ(item("T", inv, "Saldo"), "650.0000");
    EXPECT_EQ(item("R", ret, "Saldo"), "-300.0000");
    // Available means a balance other than zero, so a negative one counts as open too.
    EXPECT_EQ(item("R", ret, "IsAvailable"), "1");
    EXPECT_EQ(item("K", kor, "Saldo"), "0.0000");
    EXPECT_EQ(item("K", kor, "IsAvailable"), "0");

    // Without the flag there are no corrections.
    TDBTRef noKor(nullptr, &f.global(), false);
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL("SELECT count(*) as n FROM (" +
                          noKor.BuildRefSql(QString(), -1, QString(), 0) +
                          ") TRef WHERE JenisTRef = 'K'"));
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 0);
}

// The receipt being edited is left out of every kind with "RBP" only; an opening note is
// open from its entry date and dated by its note; a zero invoice is neither open nor scaled.
TEST_F(OpenItemTest, ExclusionOpeningNotesAndZeroInvoices)
{
    const int inv = invoice("INV-1", "1000", "100");
    // The three dates differ so that each can be told apart in the results: entered 31 December,
    // dated 1 February, due 1 March.
    const int sa = insert(QStringLiteral("INSERT INTO qoARTSACust (IdMCust, BuktiTSACust, "
                                         "TglTSACust, TglNota, TglJT, Jml) VALUES (%1, 'SA-1', "
                                         "'2023-12-31', '2024-02-01', '2024-03-01', 700)")
                                  .arg(cust));
    const int bp = receipt("2024-05-02", {{"T", inv, "400"}, {"S", sa, "700"}});
    // Both cases pass the same receipt id. With RBP its 400 and 700 are put back; with RJL the id
    // does not name a receipt to leave out, so 1000 - 400 = 600 and 700 - 700 = 0.
    struct Case {
        QString code;
        const char* invoiceSaldo;
        const char* noteSaldo;
    } cases[] = {{"RBP", "1000.0000", "700.0000"}, {"RJL", "600.0000", "0.0000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(item("T", inv, "Saldo", QDate(), c.code, bp), c.invoiceSaldo);
        EXPECT_EQ(item("S", sa, "Saldo", QDate(), c.code, bp), c.noteSaldo);
    }
    // The open 600 is reduced by the invoice's PPNV share, 100 of 1000: 600 * 900 / 1000 = 540.
    EXPECT_EQ(item("T", inv, "SaldoExcPPN"), "540.000000000000");
    EXPECT_EQ(item("S", sa, "TglJT").left(10), "2024-03-01");

    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(refs.BuildRefSqlAsOf("S", sa, QDate(2023, 12, 30), QString(), 0)));
    EXPECT_TRUE(q.Eof()) << "not yet entered";
    ASSERT_TRUE(q.OpenSQL(refs.BuildRefSqlAsOf("S", sa, QDate(2023, 12, 31), QString(), 0)));
    ASSERT_FALSE(q.Eof()) << "the entry date, not the note date, decides";
    EXPECT_EQ(q.FieldByName("TglTRef").AsDateTime().date(), QDate(2024, 2, 1)) << "dated by its note";
    // The id -1 stands for all items only together with an empty kind; with a kind named it is an
    // ordinary id that matches nothing.
    ASSERT_TRUE(q.OpenSQL(refs.BuildRefSql("T", -1, QString(), 0)));
    EXPECT_TRUE(q.Eof()) << "a kind with id -1 has no rows";

    const int zero = invoice("INV-0", "0");
    EXPECT_EQ(item("T", zero, "Saldo"), "0.0000");
    EXPECT_EQ(item("T", zero, "IsAvailable"), "0");
    // A Netto of 0 leaves no ratio to scale by, so the column must be NULL. The server is asked
    // for IS NULL, since a NULL read as a number could pass for 0.
    ASSERT_TRUE(q.OpenSQL(QStringLiteral("SELECT SaldoExcPPN IS NULL as n FROM (") +
                          refs.BuildRefSql("T", zero, QString(), 0) + ") TRef"));
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 1);
}

// Each item read alone (by id, by number, its Saldo) agrees with the whole union on
// generated documents and receipts.
TEST_F(OpenItemTest, OneItemReadsAsTheWholeUnionShowsIt)
{
    // The fixed seed makes a failure repeatable.
    QRandomGenerator rng(106);
    std::vector<int> invoices, returns;
    // The upper bound is exclusive, so amounts run from 100 to 1999. Receipts of 75 may pile up on
    // one invoice and even overpay it; the test compares readings and expects no particular
    // balance.
    for (int i = 0; i < 15; ++i)
        invoices.push_back(invoice(QStringLiteral("INV-%1").arg(i),
                                   QString::number(rng.bounded(100, 2000))));
    for (int i = 0; i < 5; ++i)
        returns.push_back(insert(QStringLiteral("INSERT INTO qoARTRJual (BuktiTRJual, Netto, "
                                                "IdMCust) VALUES ('RJ-%1', %2, %3)")
                                     .arg(i)
                                     .arg(rng.bounded(10, 100))
                                     .arg(cust)));
    // Each receipt pays one invoice and one return picked at random, and about one in four is
    // void, so the narrow reads must skip void receipts just as the union does.
    for (int i = 0; i < 20; ++i)
        receipt("2024-06-01",
                {{"T", invoices.at(rng.bounded(int(invoices.size()))), "75"},
                 {"R", returns.at(rng.bounded(int(returns.size()))), "-5"}},
                rng.bounded(4) == 0 ? 1 : 0);

    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(refs.BuildRefSql(QString(), -1, QString(), 0)));
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows) {
        const QString jenis = q.FieldByName("JenisTRef").AsString();
        const int id = q.FieldByName("IdTRef").AsInteger();
        const Currency saldo = q.FieldByName("Saldo").AsCurrency();
        TTRef byId, byNumber;
        ASSERT_TRUE(refs.GetByRef(jenis, id, QString(), 0, QString(), byId));
        EXPECT_EQ(byId.Saldo, saldo) << qPrintable(jenis) << id;
        ASSERT_TRUE(refs.GetByBukti(jenis, q.FieldByName("BuktiTRef").AsString(), QString(), 0,
                                    QString(), byNumber));
        EXPECT_EQ(byNumber.IdTRef, id);
        EXPECT_EQ(byNumber.Saldo, saldo);
        // Twice: the second read runs the statement the first one built.
        for (int pass = 0; pass < 2; ++pass) {
            // Starts as false so that GetSaldo has to report success itself; a returned 0 alone
            // could not be told from a failed read.
            bool ok = false;
            EXPECT_EQ(refs.GetSaldo(jenis, id, QString(), 0, &ok), saldo) << qPrintable(jenis) << id << pass;
            EXPECT_TRUE(ok);
        }
    }
    // 15 invoices and 5 returns. Without this count an empty union would pass, as the loop would
    // check nothing.
    EXPECT_EQ(rows, 20);

    // One customer's items alone are that customer's rows of the whole union.
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('C-2', 'Lain')");
    const int other = scalar("SELECT Max(IdMCust) FROM qoARMCust").toInt();
    // Moves about a third of the invoices to the second customer, while the returns stay with the
    // first, so both have rows and the split does not follow the order of entry.
    exec(QStringLiteral("UPDATE qoARTJual SET IdMCust = %1 WHERE IdTJual MOD 3 = 0").arg(other));
    for (int c : {cust, other}) {
        const QString cols = "SELECT JenisTRef, IdTRef, Saldo, TglLunas FROM (";
        const QString whole = cols + refs.BuildRefSql(QString(), -1, QString(), 0) +
                              QStringLiteral(") TRef WHERE IdMCust = %1 ORDER BY 1, 2").arg(c);
        const QString alone = cols + refs.BuildRefSqlOfCustomer(c, QString(), 0) +
                              ") TRef ORDER BY 1, 2";
        // Each side is folded into one text so that a single comparison covers all rows. CONCAT_WS
        // skips a NULL column, where plain CONCAT would turn the whole row into NULL.
        EXPECT_EQ(scalarText("SELECT GROUP_CONCAT(CONCAT_WS('/', JenisTRef, IdTRef, Saldo, "
                             "TglLunas)) FROM (" + alone + ") x"),
                  scalarText("SELECT GROUP_CONCAT(CONCAT_WS('/', JenisTRef, IdTRef, Saldo, "
                             "TglLunas)) FROM (" + whole + ") x"));
    }
}

// The receipt's picker shows the customer's items of every kind with a balance, an overpaid
// invoice too (its overpayment to be taken back): the whole union's rows of them, every column
// alike, with the receipt being edited left out or not.
TEST_F(OpenItemTest, ThePickerShowsTheOpenRowsOfTheWholeUnion)
{
    exec("INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('C-2', 'Lain')");
    const int other = scalar("SELECT Max(IdMCust) FROM qoARMCust").toInt();
    const auto note = [&](const char* Bukti, const char* Jml, int IsDP = 0) {
        return insert(QStringLiteral("INSERT INTO qoARTSACust (IdMCust, BuktiTSACust, TglTSACust, TglNota, TglJT, Jml, "
                                     "IsDP) VALUES (%1, '%2', '2023-12-31', '2023-12-01', '2024-01-15', %3, %4)")
                          .arg(cust)
                          .arg(QLatin1String(Bukti), QLatin1String(Jml))
                          .arg(IsDP));
    };
    const auto ret = [&](const char* Bukti, int Of, const char* Netto) {
        return insert(QStringLiteral("INSERT INTO qoARTRJual (BuktiTRJual, TglTRJual, IdTJual, Netto, PPNV, IdMCust, "
                                     "CaraBayar, CaraBayarTempo) VALUES ('%1', '2024-05-03', %2, %3, 10, %4, 2, 14)")
                          .arg(QLatin1String(Bukti))
                          .arg(Of)
                          .arg(QLatin1String(Netto))
                          .arg(cust));
    };
    const auto kor = [&](const char* Bukti, const char* Total, int Of) {
        const int id = insert(QStringLiteral("INSERT INTO qoARTKorPiut (BuktiTKorPiut, TglTKorPiut, TotalKoreksi, "
                                             "IdMCust) VALUES ('%1', '2024-05-04', %2, %3)")
                                  .arg(QLatin1String(Bukti), QLatin1String(Total))
                                  .arg(cust));
        exec(QStringLiteral("INSERT INTO qoARTKorPiutD (IdTKorPiut, JenisTRef, IdTRef) VALUES (%1, 'T', %2)")
                 .arg(id)
                 .arg(Of));
        return id;
    };
    const int sa = note("SA-1", "700"), saPaid = note("SA-2", "300");
    // Its id is dropped because a note with IsDP set is not expected in any of the key lists
    // below, although its 900 is unpaid.
    note("SA-DP", "900", 1);
    const int inv = invoice("INV-1", "1000", "100"), invPaid = invoice("INV-2", "500"),
              invOver = invoice("INV-3", "200");
    invoice("INV-0", "0");
    // The inner invoice() call runs first and its id goes into the UPDATE, so the invoice is
    // voided after being entered normally. The next line gives one to another customer in the same
    // way.
    exec(QStringLiteral("UPDATE qoARTJual SET Void = 1 WHERE IdTJual = %1").arg(invoice("INV-V", "90")));
    exec(QStringLiteral("UPDATE qoARTJual SET IdMCust = %1 WHERE IdTJual = %2").arg(other).arg(invoice("INV-O", "80")));
    const int rj = ret("RJ-1", inv, "500"), rjUsed = ret("RJ-2", inv, "100");
    const int debit = kor("KP-1", "150", inv), credit = kor("KP-2", "-80", invPaid), korPaid = kor("KP-3", "60", inv);
    // This leaves INV-1 at 600, RJ-1 at -300 and INV-3 at 200 - 250 = -50, all still open, while
    // RJ-2, SA-2 and KP-3 come to 0 and drop out.
    receipt("2024-05-06", {{"T", inv, "400"}, {"R", rj, "-200"}, {"R", rjUsed, "-100"}, {"S", saPaid, "300"},
                           {"K", korPaid, "60"}, {"T", invOver, "250"}});
    // The receipt used as the one being edited: it settles INV-2 in full and brings SA-1 from 700
    // to 600.
    const int bp = receipt("2024-05-07", {{"T", invPaid, "500"}, {"S", sa, "100"}});
    receipt("2024-05-08", {{"T", inv, "999"}}, 1);
    // KP-1 stays in the key lists only because this deleted receipt is ignored; counted, it would
    // bring the 150 to 0.
    receipt("2024-05-08", {{"K", debit, "150"}}, 0, 1);

    const auto key = [](const char* Jenis, int Id) {
        return QStringLiteral("%1:%2").arg(QLatin1String(Jenis)).arg(Id);
    };
    // Listed in the order the queries sort by, kind and then id; ids within a kind rise in the
    // order the documents were entered.
    const QStringList open = {key("K", debit), key("K", credit), key("R", rj),
                              key("S", sa),    key("T", inv),    key("T", invOver)};
    // Only RBP changes the list: with that receipt left out, INV-2 owes its 500 again and comes
    // back. SA-1 is open either way, at 600 or 700.
    struct Case {
        QString code;
        int doc;
        QStringList keys;
    } cases[] = {{QString(), 0, open},
                 {"RJL", bp, open},
                 {"RBP", bp,
                  {key("K", debit), key("K", credit), key("R", rj), key("S", sa), key("T", inv), key("T", invPaid),
                   key("T", invOver)}}};
    for (const Case& c : cases) {
        const QString byRef = QStringLiteral(" ORDER BY JenisTRef, IdTRef");
        // BrowseDetailFrom gives the source and OpenOfCustomer the condition; the picker's rows
        // come from the two used together with the same customer.
        const QString picker = QStringLiteral("SELECT * FROM ") + refs.BrowseDetailFrom(cust, c.code, c.doc) +
                               QStringLiteral(" WHERE ") + TDBTRef::OpenOfCustomer(cust) + byRef;
        // The order is repeated outside because a derived table's own ORDER BY does not bind the
        // outer query.
        EXPECT_EQ(rowTexts("SELECT KeyTRef FROM (" + picker + ") x" + byRef), c.keys) << qPrintable(c.code);
        // The picker carries KeyTRef as an extra column, so the reference adds the same one after
        // the union's columns; without it the rows could not match text for text.
        EXPECT_EQ(rowTexts(picker),
                  rowTexts(QStringLiteral("SELECT TRef.*, CONCAT(TRef.JenisTRef, ':', TRef.IdTRef) as KeyTRef FROM (") +
                           refs.BuildRefSql(QString(), -1, c.code, c.doc) +
                           QStringLiteral(") TRef WHERE IsAvailable = 1 AND IdMCust = %1").arg(cust) + byRef))
            << qPrintable(c.code);
    }
}

}  // namespace
