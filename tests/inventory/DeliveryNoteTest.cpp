// Delivery notes on the real server: numbers per Roman month, what goods receipts, invoices
// and purchase returns made of a note (open quantities, realisation, the numbers drawn), the
// usage check, the line rewrite keeping ids, the picker, and the builds refused inside a
// save's transaction.
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "forms/qoBrowseForm.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoTransaction.h"
#include "inventory/qoINTSJ.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 30));
}

// A later document drawn from a note: its kind's tables and how it names the note.
struct Kind {
    const char* Code;
    const char* Header;
    const char* Lines;
    const char* Id;
    const char* Bukti;
};
const Kind kReceipt{"IPB", "qoINTLPB", "qoINTLPBD", "IdTLPB", "BuktiTLPB"};
const Kind kInvoice{"RJL", "qoARTJual", "qoARTJualD", "IdTJual", "BuktiTJual"};
const Kind kReturn{"PRB", "qoAPTRBeli", "qoAPTRBeliD", "IdTRBeli", "BuktiTRBeli"};

class DeliveryNoteTest : public ::testing::Test {
public:  // the cases' fixtures call the helpers
    void SetUp() override
    {
        for (const char* t : {"qoINTSJ", "qoINTSJD", "qoINTLPB", "qoINTLPBD", "qoARTJual",
                              "qoARTJualD", "qoAPTRBeli", "qoAPTRBeliD", "qoGLPosting",
                              "qoARMCust", "qoINMBrg", "qoINMStn"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')");
        exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock) "
             "SELECT 'BRG-1', 'Barang', IdMStn, 1 FROM qoINMStn");
        item = scalar("SELECT IdMBrg FROM qoINMBrg").toInt();
    }

    // The line data set of the entry window with one line per quantity.
    std::unique_ptr<TqoMemDataSet> lines(const std::vector<int>& qtys)
    {
        auto L = std::make_unique<TqoMemDataSet>();
        TDBTSJD::DefineFields(*L);
        for (int qty : qtys) {
            EXPECT_TRUE(L->Append());
            L->FieldByName("IsNew").SetAsInteger(1);
            L->FieldByName("IdTSJD").SetAsInteger(L->RecordCount());
            L->FieldByName("IdMBrg").SetAsInteger(item);
            L->FieldByName("Qty").SetAsInteger(qty);
            L->FieldByName("NmMBrgShow").SetAsString("Barang");
            EXPECT_TRUE(L->Post()) << qPrintable(L->LastError());
        }
        return L;
    }

    // A saved note with a drawn number and lines of those quantities; its id.
    int note(const std::vector<int>& qtys, int Jenis = 0, const QDateTime& tgl = at(2024, 5, 2))
    {
        TTSJ r;
        r.TglTSJ = tgl;
        r.JenisTSJ = Jenis;
        r.IdMUserCreate = r.IdMUserUpdate = kClerk;
        QString message;
        TqoTransaction t(f->Connection);
        r.BuktiTSJ = db.NextBukti(r.TglTSJ, message);
        EXPECT_FALSE(r.BuktiTSJ.isEmpty()) << qPrintable(message);
        EXPECT_TRUE(db.InsertRow(r) && detail.InsertLines(r.IdTSJ, *lines(qtys)) && t.Commit());
        return r.IdTSJ;
    }

    std::vector<int> lineIds(int IdTSJ)
    {
        std::vector<int> ids;
        QSqlQuery q(openConnection());
        q.exec(QStringLiteral("SELECT IdTSJD FROM qoINTSJD WHERE IdTSJ = %1 ORDER BY IdTSJD")
                   .arg(IdTSJ));
        while (q.next())
            ids.push_back(q.value(0).toInt());
        return ids;
    }

    // A later document of Kind made from the note, taking Qty of its line Line (an index);
    // its id.
    int later(const Kind& k, int IdTSJ, std::vector<std::pair<int, int>> taken, int Void = 0,
              int Hapus = 0, const QString& bukti = QString())
    {
        const QString number = bukti.isEmpty() ? QStringLiteral("%1-%2").arg(k.Code).arg(++made)
                                               : bukti;
        QSqlDatabase c = openConnection();
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO %1 (%2, IdTSJ, Void, Hapus) VALUES "
                                          "('%3', %4, %5, %6)")
                               .arg(k.Header, k.Bukti, number)
                               .arg(IdTSJ)
                               .arg(Void)
                               .arg(Hapus)))
            << qPrintable(q.lastError().text());
        const int id = q.lastInsertId().toInt();
        const std::vector<int> ids = lineIds(IdTSJ);
        for (auto [line, qty] : taken)
            exec(QStringLiteral("INSERT INTO %1 (%2, IdTSJD, IdMBrg, Qty) VALUES (%3, %4, %5, %6)")
                     .arg(k.Lines, k.Id)
                     .arg(id)
                     .arg(ids.at(size_t(line)))
                     .arg(item)
                     .arg(qty));
        return id;
    }

    // QtySaldo of every line of the note, for the calling document Code and IdCalling.
    std::vector<int> open(int IdTSJ, const QString& Code = QString(), int IdCalling = 0)
    {
        QString sql;
        EXPECT_TRUE(detail.BuildSaldoSql(Code, IdCalling, sql));
        TqoQuery q(nullptr, f->Connection);
        std::vector<int> saldo;
        EXPECT_TRUE(q.OpenSQL(sql + QStringLiteral(" WHERE TSJD.IdTSJ = %1 ORDER BY TSJD.IdTSJD ")
                                        .arg(IdTSJ)));
        for (; !q.Eof(); q.Next())
            saldo.push_back(q.FieldByName("QtySaldo").AsInteger());
        return saldo;
    }

    // A column of the note's list row, for the calling document Code and IdCalling.
    QString listed(int IdTSJ, const char* Column, const QString& Code = QString(),
                   int IdCalling = 0)
    {
        QString sql;
        EXPECT_TRUE(db.BuildListSql(false, false, true, QDate(), Code, IdCalling, IdTSJ, sql));
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(sql));
        EXPECT_EQ(q.RecordCount(), 1);
        return q.FieldByName(QLatin1String(Column)).AsString();
    }

    GlobalFixture f;
    TDBTSJ db{nullptr, &f.global()};
    TDBTSJD detail{nullptr, &f.global()};
    int item = 0;
    int made = 0;
};

// ---- numbers -----------------------------------------------------------------------------

// SJ/yy/<Roman month>/NNNN, the counter running per month: every month has its numeral, and
// the slash after it keeps January's counter apart from February's and March's.
TEST_F(DeliveryNoteTest, NumbersCarryTheRomanMonthAndCountPerMonth)
{
    const char* roman[] = {"I", "II", "III", "IV", "V", "VI",
                           "VII", "VIII", "IX", "X", "XI", "XII"};
    for (int m = 1; m <= 12; ++m) {
        TqoTransaction t(f->Connection);
        QString message;
        EXPECT_EQ(db.NextBukti(at(2024, m, 15), message),
                  QStringLiteral("SJ/24/%1/0001").arg(QLatin1String(roman[m - 1])));
    }
    // February and March hold higher counters; January counts only its own.
    for (const char* typed : {"SJ/24/II/0007", "SJ/24/III/0012", "SJ/24/I/0002"})
        exec(QStringLiteral("INSERT INTO qoINTSJ (BuktiTSJ) VALUES ('%1')").arg(typed));
    exec("INSERT INTO qoINTSJ (BuktiTSJ, Hapus) VALUES ('SJ/24/I/0009', 1)");  // deleted
    struct Case {
        QDateTime tgl;
        const char* next;
    } cases[] = {{at(2024, 1, 31), "SJ/24/I/0003"},
                 {at(2024, 2, 1), "SJ/24/II/0008"},
                 {at(2024, 3, 1), "SJ/24/III/0013"},
                 {at(2025, 1, 1), "SJ/25/I/0001"}};
    for (const Case& c : cases) {
        TqoTransaction t(f->Connection);
        QString message;
        EXPECT_EQ(db.NextBukti(c.tgl, message), c.next);
    }
}

// ---- open quantities and realisation ------------------------------------------------------

// What is still open of each line: the quantity less what live documents of the three kinds
// took, floored at 0; the calling document's own quantities do not count, void and deleted
// documents count for nothing.
TEST_F(DeliveryNoteTest, OpenQuantitiesCountLiveLaterDocumentsButTheCallingOne)
{
    struct Case {
        const char* why;
        std::vector<int> qtys;
        std::function<QString(DeliveryNoteTest&, int, int&)> make;  // sets the calling id
        std::vector<int> open;
        const char* realised;
    };
    const Case cases[] = {
        {"10 with 3 returned and 2 invoiced leaves 5", {10},
         [](DeliveryNoteTest& t, int n, int&) {
             t.later(kReceipt, n, {{0, 3}});
             t.later(kInvoice, n, {{0, 2}});
             return QString();
         },
         {5}, "0"},
        {"taking more than the line holds floors at 0", {4, 6},
         [](DeliveryNoteTest& t, int n, int&) {
             t.later(kInvoice, n, {{0, 3}, {1, 2}});
             t.later(kReturn, n, {{0, 5}});
             return QString();
         },
         {0, 4}, "0"},
        {"every line taken whole: realised", {4, 6},
         [](DeliveryNoteTest& t, int n, int&) {
             t.later(kInvoice, n, {{0, 4}});
             t.later(kReceipt, n, {{1, 6}});
             return QString();
         },
         {0, 0}, "1"},
        {"the invoice being edited leaves its own quantity open", {10},
         [](DeliveryNoteTest& t, int n, int& calling) {
             calling = t.later(kInvoice, n, {{0, 6}});
             t.later(kInvoice, n, {{0, 1}});
             return QStringLiteral("RJL");
         },
         {9}, "0"},
        {"the calling receipt's code leaves only receipts out", {10},
         [](DeliveryNoteTest& t, int n, int& calling) {
             calling = t.later(kInvoice, n, {{0, 6}});
             return QStringLiteral("IPB");
         },
         {4}, "0"},
        {"the purchase return being edited, left out", {5},
         [](DeliveryNoteTest& t, int n, int& calling) {
             calling = t.later(kReturn, n, {{0, 5}});
             return QStringLiteral("PRB");
         },
         {5}, "0"},
        {"void and deleted documents count for nothing", {10},
         [](DeliveryNoteTest& t, int n, int&) {
             t.later(kInvoice, n, {{0, 4}}, 1, 0);
             t.later(kReceipt, n, {{0, 4}}, 0, 1);
             t.later(kReturn, n, {{0, 1}});
             return QString();
         },
         {9}, "0"},
        {"a note without lines counts as realised", {},
         [](DeliveryNoteTest&, int, int&) { return QString(); }, {}, "1"},
        {"a line of quantity 0 is never open", {0},
         [](DeliveryNoteTest&, int, int&) { return QString(); }, {0}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int n = note(c.qtys);
        int calling = 0;
        const QString code = c.make(*this, n, calling);
        EXPECT_EQ(open(n, code, calling), c.open);
        EXPECT_EQ(listed(n, "IsTerealisasi", code, calling), c.realised);
    }
}

// Another note's documents, and a line of another item pointing at the note, take nothing.
TEST_F(DeliveryNoteTest, OnlyTheNotesOwnLinesAndItemCount)
{
    const int a = note({10}), b = note({10});
    later(kInvoice, b, {{0, 7}});
    exec(QStringLiteral("INSERT INTO qoARTJualD (IdTJual, IdTSJD, IdMBrg, Qty) "
                        "SELECT IdTJual, %1, %2, 5 FROM qoARTJual")
             .arg(lineIds(a).at(0))
             .arg(item + 1));
    EXPECT_EQ(open(a), std::vector<int>{10});
    EXPECT_EQ(open(b), std::vector<int>{3});
}

// The list names the documents drawn from the note once each, in order, over all its lines,
// and counts them up to the day asked; the detail gives each line's quantities per kind.
TEST_F(DeliveryNoteTest, ListAndDetailShowWhatWasDrawn)
{
    const int n = note({5, 5});
    later(kInvoice, n, {{1, 2}}, 0, 0, "INV-B");
    later(kInvoice, n, {{0, 1}, {1, 1}}, 0, 0, "INV-A");
    later(kReceipt, n, {{0, 3}}, 0, 0, "LPB-1");
    later(kInvoice, n, {{0, 1}}, 1, 0, "INV-VOID");
    exec("UPDATE qoARTJual SET TglTJual = '2024-06-10' WHERE BuktiTJual = 'INV-B'");
    EXPECT_EQ(listed(n, "BuktiTJual"), "INV-A, INV-B");
    EXPECT_EQ(listed(n, "BuktiTLPB"), "LPB-1");
    EXPECT_EQ(listed(n, "BuktiTRBeli"), "");
    EXPECT_EQ(listed(n, "JenisTSJStr"), "Penjualan");

    QString sql;
    ASSERT_TRUE(db.BuildListSql(false, false, false, QDate(2024, 6, 1), QString(), 0, n, sql));
    TqoQuery q(nullptr, f->Connection);
    ASSERT_TRUE(q.OpenSQL(sql));
    EXPECT_EQ(q.FieldByName("BuktiTJual").AsString(), "INV-A");  // INV-B is dated later

    ASSERT_TRUE(db.BuildDetailSql(true, QDate(), sql));
    ASSERT_TRUE(q.OpenSQL(sql + "ORDER BY TSJD.IdTSJD"));
    std::vector<std::array<int, 3>> taken;  // QtyJual, QtyRBeli, QtyLPB
    for (; !q.Eof(); q.Next())
        taken.push_back({q.FieldByName("QtyJual").AsInteger(),
                         q.FieldByName("QtyRBeli").AsInteger(),
                         q.FieldByName("QtyLPB").AsInteger()});
    EXPECT_EQ(taken, (std::vector<std::array<int, 3>>{{1, 0, 3}, {3, 0, 0}}));
}

// Each kind shows its list text; any other value none.
TEST_F(DeliveryNoteTest, KindsShowTheirListText)
{
    const std::map<int, QString> texts{
        {0, "Penjualan"}, {1, "Retur Beli"}, {2, "Peminjaman"}, {3, "Kirim Contoh"}, {7, ""}};
    for (const auto& [jenis, text] : texts)
        EXPECT_EQ(listed(note({1}, jenis), "JenisTSJStr"), text) << jenis;
}

// ---- reading a note, the picker -----------------------------------------------------------

// A number typed in a later document finds the note with its kind's condition on the list's
// columns; a closed note is found, a realised one is not, a void one is found (the caller
// refuses it).
TEST_F(DeliveryNoteTest, GetByBuktiAppliesTheCallersCondition)
{
    const int lent = note({4}, 2), closed = note({4}, 2), taken = note({4}, 2);
    const int voided = note({4}, 2);
    ASSERT_TRUE(db.Tutup(closed, kClerk));
    const int receipt = later(kReceipt, taken, {{0, 4}});
    ASSERT_TRUE(db.SetVoid(voided, kClerk));
    const QString lpb = QStringLiteral("(JenisTSJ = 2) AND IsTerealisasi = 0");
    struct Case {
        int id;
        int calling;  // the receipt being edited
        bool found;
    } cases[] = {{lent, 0, true}, {closed, 0, true}, {taken, 0, false}, {taken, receipt, true},
                 {voided, 0, true}};
    for (const Case& c : cases) {
        TTSJ r;
        const QString bukti = scalarText(QStringLiteral("SELECT BuktiTSJ FROM qoINTSJ WHERE IdTSJ = %1").arg(c.id));
        EXPECT_EQ(db.GetByBukti(bukti, "IPB", r, lpb, c.calling), c.found) << qPrintable(bukti);
        if (c.found) {
            EXPECT_EQ(r.IdTSJ, c.id);
            EXPECT_EQ(r.Void, c.id == voided);
            EXPECT_EQ(r.StatusTSJ, c.id == closed ? 1 : 0);
        }
    }
    TTSJ r;
    EXPECT_TRUE(db.GetById(taken, r));
    EXPECT_EQ(r.BuktiTSJ, "SJ/24/V/0003");
    EXPECT_FALSE(db.GetById(999999, r));
}

// The picker offers open, non-void notes not yet realised for the calling document, and its
// tables are made again before each load: a build by another window in between changes
// nothing it shows.
TEST_F(DeliveryNoteTest, PickerRebuildsItsTablesBeforeEachLoad)
{
    const int free = note({5}), taken = note({5}), closed = note({5}), voided = note({5});
    const int invoice = later(kInvoice, taken, {{0, 5}});
    ASSERT_TRUE(db.Tutup(closed, kClerk));
    ASSERT_TRUE(db.SetVoid(voided, kClerk));
    TFormqoBrowse* b = db.Browse();
    b->Where2Text = "IsTerealisasi = 0";
    auto shown = [&] {
        std::vector<QString> numbers;
        for (int row = 0; row < b->DataSource->rowCount(); ++row)
            numbers.push_back(b->DataSource->Value(row, "BuktiTSJ").toString());
        return numbers;
    };
    auto bukti = [](int id) {
        return scalarText(QStringLiteral("SELECT BuktiTSJ FROM qoINTSJ WHERE IdTSJ = %1").arg(id));
    };
    std::vector<QString> plain, forInvoice, afterOtherBuild;
    whenModal([&](QWidget*) { plain = shown(); });
    b->exec();
    db.SetBrowseSql("RJL", invoice);
    whenModal([&](QWidget*) {
        forInvoice = shown();
        QString other;
        ASSERT_TRUE(db.BuildListSql(true, true, true, QDate(), QString(), 0, -1, other));
        b->LoadWithoutFilters();
        afterOtherBuild = shown();
    });
    b->exec();
    EXPECT_EQ(plain, std::vector<QString>{bukti(free)});
    EXPECT_EQ(forInvoice, (std::vector<QString>{bukti(free), bukti(taken)}));
    EXPECT_EQ(afterOtherBuild, forInvoice);
}

// ---- the usage check, the columns an edit leaves alone, the lines --------------------------

// The first later document found decides; void ones count only with the flag; a posted note
// is in use first of all; a check that cannot run refuses.
TEST_F(DeliveryNoteTest, InUseNamesTheFirstDocumentFound)
{
    const int n = note({5}, 0, at(2024, 4, 2));
    const QString bukti = "SJ/24/IV/0001";
    auto check = [&](bool countVoid) {
        QString message;
        const bool used = db.CheckInUse(n, bukti, countVoid, message);
        return used ? message : QString();
    };
    EXPECT_EQ(check(true), "");
    later(kReturn, n, {{0, 1}}, 1, 0, "RB-9");
    EXPECT_EQ(check(true),
              "Surat jalan SJ/24/IV/0001 sudah pernah digunakan pada transaksi retur pembelian RB-9.");
    EXPECT_EQ(check(false), "");
    later(kInvoice, n, {{0, 1}}, 0, 0, "INV-2");
    later(kInvoice, n, {{0, 1}}, 0, 0, "INV-1");
    EXPECT_EQ(check(false),
              "Surat jalan SJ/24/IV/0001 sudah pernah digunakan pada transaksi invoice INV-1.");
    later(kReceipt, n, {{0, 1}}, 0, 1, "LPB-DELETED");
    later(kReceipt, n, {{0, 1}}, 0, 0, "LPB-1");
    EXPECT_EQ(check(false),
              "Surat jalan SJ/24/IV/0001 sudah pernah digunakan pada transaksi penerimaan barang LPB-1.");

    exec("RENAME TABLE qoINTLPB TO qoINTLPB_away");
    const QString unreadable = check(false);
    exec("RENAME TABLE qoINTLPB_away TO qoINTLPB");
    EXPECT_EQ(unreadable, "Pemakaian surat jalan SJ/24/IV/0001 tidak dapat diperiksa, data "
                          "tidak bisa dihapus.");

    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)");
    EXPECT_EQ(check(false), "Surat jalan SJ/24/IV/0001 sudah diposting.");
}

// An edit saved from a record read before the note was closed, voided and printed writes
// none of those back.
TEST_F(DeliveryNoteTest, AnEditLeavesStatusVoidAndPrintCountAlone)
{
    const int n = note({1});
    TTSJ stale;
    ASSERT_TRUE(db.GetById(n, stale));
    ASSERT_TRUE(db.Tutup(n, kClerk) && db.SetVoid(n, kClerk) && db.IncCountPrint(n, 1));
    stale.Keterangan = "diubah";
    ++stale.CountEdit;
    ASSERT_TRUE(db.UpdateRow(stale));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(',', StatusTSJ, Void, CountPrint, "
                                        "CountEdit, Keterangan) FROM qoINTSJ WHERE IdTSJ = %1")
                             .arg(n)),
              "1,1,1,1,diubah");
    ASSERT_TRUE(db.Buka(n, kClerk));
    EXPECT_EQ(scalar(QStringLiteral("SELECT StatusTSJ FROM qoINTSJ WHERE IdTSJ = %1").arg(n)), 0);
}

// Writing a note's lines again keeps the ids of the loaded ones, so what was drawn from them
// stays linked; a line removed in the window is gone and what pointed at it no longer counts.
TEST_F(DeliveryNoteTest, RewritingLinesKeepsTheIdsOfLoadedOnes)
{
    const int n = note({5, 5});
    const std::vector<int> before = lineIds(n);
    later(kInvoice, n, {{0, 2}, {1, 4}});

    TqoQuery q(nullptr, f->Connection);
    QString select;
    TDBTSJD::BuildSelectSql(select);
    ASSERT_TRUE(q.OpenSQL(select + QStringLiteral(" WHERE TSJD.IdTSJ = %1 ORDER BY TSJD.IdTSJD").arg(n)));
    EXPECT_EQ(q.FieldByName("KdMBrg").AsString(), "BRG-1");
    EXPECT_EQ(q.FieldByName("KdMStn").AsString(), "PCS");
    EXPECT_EQ(q.FieldByName("IsNew").AsInteger(), 0);
    q.Close();

    auto L = lines({7, 3});  // the first loaded line kept with a new quantity, one typed
    L->First();
    L->Edit();
    L->FieldByName("IsNew").SetAsInteger(0);
    L->FieldByName("IdTSJD").SetAsInteger(before.at(0));
    ASSERT_TRUE(L->Post());
    TqoTransaction t(f->Connection);
    ASSERT_TRUE(detail.DeleteLines(n) && detail.InsertLines(n, *L) && t.Commit());
    const std::vector<int> after = lineIds(n);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_GT(after.at(1), before.at(1));
    EXPECT_EQ(open(n), (std::vector<int>{5, 3}));
}

// ---- builds inside a transaction ---------------------------------------------------------

// No list, detail or open-quantity statement is built while a save is in its transaction:
// each refuses with an error, and the save's work is neither committed nor lost by it.
TEST_F(DeliveryNoteTest, BuildsAreRefusedInsideATransaction)
{
    const int n = note({5});
    {
        TqoTransaction t(f->Connection);
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(db.Tutup(n, kClerk));
        QString sql;
        EXPECT_FALSE(detail.BuildSaldoSql(QString(), 0, sql));
        EXPECT_FALSE(db.BuildListSql(false, false, true, QDate(), QString(), 0, -1, sql));
        EXPECT_FALSE(db.BuildDetailSql(true, QDate(), sql));
        TTSJ r;
        EXPECT_FALSE(db.GetById(n, r));
        EXPECT_TRUE(sql.isEmpty());
        EXPECT_TRUE(f->Connection->InTransaction());
        EXPECT_EQ(f.dialogs.errors().size(), 4);
    }  // rolled back
    EXPECT_EQ(scalar(QStringLiteral("SELECT StatusTSJ FROM qoINTSJ WHERE IdTSJ = %1").arg(n)), 0);
}

}  // namespace
