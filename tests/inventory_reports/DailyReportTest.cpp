// The three daily registers (stock adjustments, goods receipts, delivery notes) on a small
// book: live or void documents only, the period by day whatever the time, the number and
// party searches (a quote typed matches literally, an empty filter hides nothing), the kind
// and realisation choices as of the realisation day, the grouping key handed to the template,
// the built-in layouts and "Data tidak ada." for an empty period.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoSQLFormat.h"
#include "deliveries/qoINLTLPBHrnForm.h"
#include "inventory/qoINLTPenyesuaianHrnForm.h"
#include "deliveries/qoINLTSJHrnForm.h"
#include "tests/support/ReportRun.h"
#include "tests/inventory_reports/StockBook.h"

using namespace ombrit::test;

namespace {

// Builds small sets of adjustments, receipts and delivery notes around February 2024 and checks
// which of them the three register windows report. The helpers insert a document header, read its
// id back and add its lines against the one item taken from the stock book; purchase() and
// invoice() then take up quantity from a receipt or note. The tests set the filter controls, run
// the window's own statements by index to compare rows and order, and afterwards render pages to
// check the printed text. Statement 0 returns the documents, 1 their lines and 3 the grouping key.
QDateTime at(int m, int d, int h = 9)
{
    return QDateTime(QDate(2024, m, d), QTime(h, 0));
}

// Finds the row just inserted by taking the highest key, so it must be called before anything else
// is inserted into that table and relies on keys that rise.
int lastId(const char* Key, const char* Table)
{
    return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(Key), QLatin1String(Table)))
        .toInt();
}

// The id of the master row of the code, as a subquery; 0 without a code.
QString id(const char* Table, const char* Key, const char* Kd, const char* Code)
{
    // The result is SQL text, not a number, and goes into the INSERT unquoted: for SUP-1 it is a
    // bracketed SELECT of IdMSup from qoAPMSup where KdMSup is SUP-1, and for a null code it is a
    // plain 0, the value for no party.
    return Code ? QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4)")
                      .arg(QLatin1String(Key), QLatin1String(Table), QLatin1String(Kd),
                           SqlStr(QLatin1String(Code)))
                : QStringLiteral("0");
}

// The members depend on their order: g refers into fx, and book and dev are built from g, so fx
// has to be constructed first and is destroyed last. Being an ordinary member, the GlobalFixture
// is made anew for each test.
class DailyReportTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    StockBook book{g};
    TMUser dev = developer(g);
    QTemporaryDir reportDir;
    // Key of BRG-A, filled in by SetUp; the helpers put it on the document lines they write.
    int item = 0;

    void SetUp() override
    {
        // A fresh empty folder, so no template file is found unless a test writes one, and the
        // built-in layouts are used.
        g.Setting->Path.Report = reportDir.path() + "/";
        g.GlobalInfo->NmComp = "PT Gudang Sejahtera";
        item = book.Id("BRG-A");
        // The doubled quote is SQL escaping; the stored name is CV O'Neil, which the search for a
        // typed quote relies on.
        EXPECT_TRUE(exec("INSERT INTO qoAPMSup (KdMSup, NmMSup) VALUES ('SUP-1', 'CV O''Neil'), "
                         "('SUP-2', 'PT Dua')"));
        EXPECT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust) VALUES ('CUS-1', 'Toko Satu')"));
        EXPECT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales) VALUES ('SLS-1', 'Budi')"));
    }

    // Both dates carry 09:00, so a document at 15:00 on 29 February is reported only when the time
    // of the end date is ignored. Tests that need another period set the two edits again.
    template <class TForm>
    std::unique_ptr<TForm> open(int Menu)
    {
        auto w = openReport<TForm>(g, &dev, Menu);
        w->EditTglAwal->setDateTime(at(2, 1));
        w->EditTglAkhir->setDateTime(at(2, 29));
        return w;
    }

    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // selection.
    static QStringList column(const Rows& R, const char* Field)
    {
        QStringList out;
        for (const auto& row : R)
            out << row.at(QLatin1String(Field));
        return out;
    }

    int adjustment(const char* Bukti, const QDateTime& Tgl, int Void, const char* Ket,
                   std::vector<int> Qtys)
    {
        // The several-argument form of arg() fills all markers in one pass, so a per cent sign
        // inside a remark such as Diskon 50% is not taken for a marker.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTPenyesuaian SET BuktiTPenyesuaian = %1, "
                                        "TglTPenyesuaian = %2, Void = %3, Keterangan = %4")
                             .arg(SqlStr(QLatin1String(Bukti)), SqlDateTime(Tgl), SqlInt(Void),
                                  SqlStr(QLatin1String(Ket)))));
        const int id = lastId("IdTPenyesuaian", "qoINTPenyesuaian");
        for (int q : Qtys)
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTPenyesuaianD SET IdTPenyesuaian = %1, "
                                            "IdMBrg = %2, Qty = %3")
                                 .arg(SqlInt(id), SqlInt(item), SqlInt(q))));
        return id;
    }

    // A receipt of one line: kind, status (1 closed), supplier or customer code.
    int receipt(const char* Bukti, const QDateTime& Tgl, int Jenis, int Status, const char* Sup,
                const char* Cust, int Void = 0, int Qty = 10)
    {
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTLPB SET BuktiTLPB = %1, TglTLPB = %2, "
                                        "JenisTLPB = %3, StatusTLPB = %4, IdMSup = %5, "
                                        "IdMCust = %6, Void = %7")
                             .arg(SqlStr(QLatin1String(Bukti)), SqlDateTime(Tgl), SqlInt(Jenis),
                                  SqlInt(Status), id("qoAPMSup", "IdMSup", "KdMSup", Sup),
                                  id("qoARMCust", "IdMCust", "KdMCust", Cust), SqlInt(Void))));
        const int r = lastId("IdTLPB", "qoINTLPB");
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTLPBD SET IdTLPB = %1, IdMBrg = %2, Qty = %3")
                             .arg(SqlInt(r), SqlInt(item), SqlInt(Qty))));
        return r;
    }

    // A purchase taking Qty of the receipt's line.
    void purchase(int IdTLPB, const QDateTime& Tgl, int Qty)
    {
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoAPTBeli SET BuktiTBeli = 'PB-1', TglTBeli = %1, "
                                        "IdTLPB = %2")
                             .arg(SqlDateTime(Tgl), SqlInt(IdTLPB))));
        // The line's key and item are copied from the receipt by the SELECT, which ties the
        // purchase line to the receipt line; with a receipt of several lines each would be taken
        // with the same Qty.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoAPTBeliD (IdTBeli, IdTLPBD, IdMBrg, Qty) "
                                        "SELECT %1, IdTLPBD, IdMBrg, %2 FROM qoINTLPBD WHERE IdTLPB = %3")
                             .arg(SqlInt(lastId("IdTBeli", "qoAPTBeli")), SqlInt(Qty), SqlInt(IdTLPB))));
    }

    // A delivery note of one line: kind, status, salesman, customer, supplier codes.
    int note(const char* Bukti, const QDateTime& Tgl, int Jenis, int Status, const char* Sales,
             const char* Cust, const char* Sup, int Void = 0)
    {
        // A note carries up to three parties, and those given as null are stored as 0: a purchase
        // return has a supplier but neither salesman nor customer.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTSJ SET BuktiTSJ = %1, TglTSJ = %2, "
                                        "JenisTSJ = %3, StatusTSJ = %4, IdMSales = %5, IdMCust = %6, "
                                        "IdMSup = %7, Void = %8")
                             .arg(SqlStr(QLatin1String(Bukti)), SqlDateTime(Tgl), SqlInt(Jenis),
                                  SqlInt(Status), id("qoARMSales", "IdMSales", "KdMSales", Sales),
                                  id("qoARMCust", "IdMCust", "KdMCust", Cust),
                                  id("qoAPMSup", "IdMSup", "KdMSup", Sup), SqlInt(Void))));
        const int n = lastId("IdTSJ", "qoINTSJ");
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTSJD SET IdTSJ = %1, IdMBrg = %2, Qty = 10")
                             .arg(SqlInt(n), SqlInt(item))));
        return n;
    }

    // Does for a delivery note what purchase() does for a receipt. The number is fixed at INV-1,
    // so a second call in one test would repeat it.
    void invoice(int IdTSJ, const QDateTime& Tgl, int Qty)
    {
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoARTJual SET BuktiTJual = 'INV-1', TglTJual = %1, "
                                        "IdTSJ = %2")
                             .arg(SqlDateTime(Tgl), SqlInt(IdTSJ))));
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoARTJualD (IdTJual, IdTSJD, IdMBrg, Qty) "
                                        "SELECT %1, IdTSJD, IdMBrg, %2 FROM qoINTSJD WHERE IdTSJ = %3")
                             .arg(SqlInt(lastId("IdTJual", "qoARTJual")), SqlInt(Qty), SqlInt(IdTSJ))));
    }
};

TEST_F(DailyReportTest, AdjustmentsLiveOrVoidByDayWithSearches)
{
    adjustment("PY-002", at(2, 29, 15), 0, "Barang rusak", {-2});
    adjustment("PY-001", at(2, 29, 8), 0, "Stock opname", {3, -1});
    adjustment("PY-003", at(2, 10), 1, "Salah input", {5});
    // Midnight on 1 March is the first moment past the end day and has to stay out.
    adjustment("PY-004", at(3, 1, 0), 0, "Bulan depan", {1});
    auto w = open<TFormqoINLTPenyesuaianHrn>(133);
    struct Case {
        const char* Reason;
        bool Void;
        const char *Kode, *Ket;
        int Order;
        QStringList Headers;
    };
    const std::vector<Case> cases = {
        {"live ones of the period; one on the end day at 15:00 included; by date then number",
         false, "", "", 0, {"PY-001", "PY-002"}},
        {"the other order choice sorts the same way", false, "", "", 1, {"PY-001", "PY-002"}},
        {"void ones only", true, "", "", 0, {"PY-003"}},
        {"a number search narrows", false, "002", "", 0, {"PY-002"}},
        {"the remark search looks in the remark", false, "", "OPNAME", 0, {"PY-001"}},
        {"the remark search looks in the number too", false, "", "PY-00", 0, {"PY-001", "PY-002"}},
    };
    for (const Case& c : cases) {
        w->CheckBoxShowVoid->setChecked(c.Void);
        w->EditKode1->setText(QLatin1String(c.Kode));
        w->EditKeterangan->setText(QLatin1String(c.Ket));
        w->ComboBoxOrder->setCurrentIndex(c.Order);
        EXPECT_EQ(column(openRows(g, statementOf(*w, 0)), "BuktiTPenyesuaian"), c.Headers) << c.Reason;
    }
    // The searches leave the lines alone: every line of the period's live adjustments.
    w->CheckBoxShowVoid->setChecked(false);
    w->EditKode1->setText("002");
    EXPECT_EQ(column(openRows(g, statementOf(*w, 1)), "Qty"), (QStringList{"3", "-1", "-2"}));
    EXPECT_EQ(column(openRows(g, statementOf(*w, 3)), "SettingGroup"), QStringList{"Tgl"});

    w->EditKode1->clear();
    w->EditKeterangan->clear();
    fx.dialogs.clear();
    const auto pages = showPages(*w, "qoINLTPenyesuaianHrn");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(namedTexts(pages, "MemoBukti"), (QStringList{"PY-001", "PY-002"}));
    // The layout prints negative quantities in brackets: -1 becomes (1).
    EXPECT_EQ(namedTexts(pages, "MemoQty"), (QStringList{"3", "(1)", "(2)"}));
    EXPECT_EQ(namedTexts(pages, "MemoPeriode"),
              QStringList{"Periode 1 Februari 2024 s/d 29 Februari 2024"});

    w->EditTglAwal->setDateTime(at(1, 1));
    w->EditTglAkhir->setDateTime(at(1, 31));
    fx.dialogs.clear();
    activeAgain(w.get());
    QTest::keyClick(w.get(), Qt::Key_F2);  // no preview opens
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Information), QStringList{"Data tidak ada."});
}

// The remark search takes % and _ as typed, as every other filter of the reports does: read
// as a pattern, "50%" found every remark with 50 in it and "k_1" any letter between.
TEST_F(DailyReportTest, AdjustmentRemarkSearchTakesPercentAndUnderscoreAsTyped)
{
    // The remarks come in pairs: two hold 50 but one has the per cent sign, and two differ in the
    // single character between k and 1. A search read as a pattern would return both of a pair.
    adjustment("PY-101", at(2, 5), 0, "Diskon 50%", {1});
    adjustment("PY-102", at(2, 6), 0, "Diskon 50 rupiah", {1});
    adjustment("PY-103", at(2, 7), 0, "Rak_1", {1});
    adjustment("PY-104", at(2, 8), 0, "RakA1", {1});
    auto w = open<TFormqoINLTPenyesuaianHrn>(133);
    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"50%", {"PY-101"}},                // the per cent sign is a character of the remark
        {"k_1", {"PY-103"}},                // so is the underscore
        {"50", {"PY-101", "PY-102"}},       // plain text still finds every remark holding it
        {"%", {"PY-101"}},                  // a lone per cent sign is no wildcard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeFilter(w->EditKeterangan, QLatin1String(c.typed));
        fx.dialogs.clear();
        const auto pages = showPages(*w, "qoINLTPenyesuaianHrnLike");
        EXPECT_EQ(namedTexts(pages, "MemoBukti"), c.shown);
        EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    }
}

TEST_F(DailyReportTest, ReceiptsByKindRealisationAndParty)
{
    // Quantity 10 is received here and all 10 are purchased on 20 February, which makes this
    // receipt realised from that day on.
    const int bought = receipt("LPB-01", at(2, 3), 0, 0, "SUP-1", nullptr);
    receipt("LPB-02", at(2, 4), 1, 0, nullptr, "CUS-1");
    receipt("LPB-03", at(2, 5), 0, 1, "SUP-2", nullptr);  // closed, nothing taken
    receipt("LPB-04", at(2, 6), 2, 0, nullptr, "CUS-1");
    receipt("LPB-05", at(2, 7), 0, 0, "SUP-2", nullptr, 1);  // void
    purchase(bought, at(2, 20), 10);
    auto w = open<TFormqoINLTLPBHrn>(131);
    // Jenis and Realisasi are positions in the combo boxes, not stored values. Position 0 of Jenis
    // means all kinds, 1, 2 and 4 stand for the stored kinds 0, 1 and 2, and 3 takes the kinds 0
    // and 1 together.
    struct Case {
        const char* Reason;
        int Jenis, Realisasi;
        QDate RealisasiAsOf;
        const char* SupName;
        QStringList Numbers;
    };
    // The purchase of 20 February lies between these two days, so they give opposite answers for
    // LPB-01.
    const QDate before(2024, 2, 15), after(2024, 2, 25);
    // LPB-04 counts as realised on both days without a further document. LPB-03 is closed, so it
    // appears under choice 3 but neither as realised nor as unrealised.
    const std::vector<Case> cases = {
        {"every live receipt", 0, 0, after, "", {"LPB-01", "LPB-02", "LPB-03", "LPB-04"}},
        {"purchases", 1, 0, after, "", {"LPB-01", "LPB-03"}},
        {"sales returns", 2, 0, after, "", {"LPB-02"}},
        {"purchases and sales returns", 3, 0, after, "", {"LPB-01", "LPB-02", "LPB-03"}},
        {"goods lent coming back", 4, 0, after, "", {"LPB-04"}},
        {"realised once the purchase counts; goods back are realised as they come", 0, 1, after,
         "", {"LPB-01", "LPB-04"}},
        {"a purchase after the realisation day does not realise", 0, 1, before, "", {"LPB-04"}},
        {"not realised leaves the closed one out", 0, 2, before, "", {"LPB-01", "LPB-02"}},
        {"closed whether realised or not", 0, 3, after, "", {"LPB-03"}},
        {"a quote typed matches literally", 0, 0, after, "O'NEIL", {"LPB-01"}},
    };
    for (const Case& c : cases) {
        w->ComboBoxJenis->setCurrentIndex(c.Jenis);
        w->ComboBoxRealisasi->setCurrentIndex(c.Realisasi);
        w->EditTglRealisasi->setDateTime(c.RealisasiAsOf.startOfDay());
        w->EditNama1->setText(QLatin1String(c.SupName));
        EXPECT_EQ(column(openRows(g, statementOf(*w, 0)), "BuktiTLPB"), c.Numbers) << c.Reason;
    }
    // The line's purchased quantity as of the realisation day.
    w->ComboBoxJenis->setCurrentIndex(0);
    w->ComboBoxRealisasi->setCurrentIndex(0);
    w->EditNama1->setText("O'NEIL");
    // Here the name filter narrows the lines too: the single value belongs to LPB-01, 0 before the
    // purchase and 10 after it.
    for (const auto& [asOf, qty] : {std::pair{before, QString("0")}, std::pair{after, QString("10")}}) {
        w->EditTglRealisasi->setDateTime(asOf.startOfDay());
        EXPECT_EQ(column(openRows(g, statementOf(*w, 1)), "QtyBeli"), QStringList{qty});
    }
    w->EditNama1->clear();
    w->CheckBoxShowVoid->setChecked(true);
    EXPECT_EQ(column(openRows(g, statementOf(*w, 0)), "BuktiTLPB"), QStringList{"LPB-05"});
    w->CheckBoxShowVoid->setChecked(false);

    // Grouped by supplier: the key for the template, ordered by supplier code then the choice.
    w->ComboBoxGroup->setCurrentIndex(1);
    w->ComboBoxOrder->setCurrentIndex(1);
    EXPECT_EQ(column(openRows(g, statementOf(*w, 3)), "SettingGroup"), QStringList{"MSup"});
    // LPB-02 and LPB-04 have no supplier and sort ahead of SUP-1 and SUP-2.
    EXPECT_EQ(column(openRows(g, statementOf(*w, 0)), "BuktiTLPB"),
              (QStringList{"LPB-02", "LPB-04", "LPB-01", "LPB-03"}));
    fx.dialogs.clear();
    const auto pages = showPages(*w, "qoINLTLPBHrn");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_TRUE(namedTexts(pages, "MemoGroup").contains("Supplier : SUP-1 - CV O'Neil"));
    EXPECT_EQ(namedTexts(pages, "MemoKdMBrg").size(), 4);

    // The delivery-note picker offers the notes of lent goods only.
    QString where;
    // Runs inside the click below: it notes the restriction of the picker and closes it without a
    // choice.
    whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
        where = b->Where2Text;
        b->reject();
    });
    w->ButtonBrowseKodeTSJ->click();
    EXPECT_EQ(where, "(JenisTSJ = 2)");
}

TEST_F(DailyReportTest, DeliveryNotesByKindRealisationAndSalesman)
{
    const int sold = note("SJ-01", at(2, 3), 0, 0, "SLS-1", "CUS-1", nullptr);
    note("SJ-02", at(2, 4), 1, 0, nullptr, nullptr, "SUP-1");
    note("SJ-03", at(2, 5), 2, 1, "SLS-1", "CUS-1", nullptr);  // closed
    note("SJ-04", at(2, 6), 3, 0, "SLS-1", "CUS-1", nullptr, 1);  // void
    invoice(sold, at(2, 20), 10);
    auto w = open<TFormqoINLTSJHrn>(132);
    struct Case {
        const char* Reason;
        int Jenis, Realisasi;
        QDate RealisasiAsOf;
        const char* Sales;
        QStringList Numbers;
    };
    const QDate before(2024, 2, 15), after(2024, 2, 25);
    // Positions 1 and 2 of the kind box stand for the stored kinds 0 and 1. SJ-03 is closed, so
    // the unrealised choice omits it although it has no invoice.
    const std::vector<Case> cases = {
        {"every live note, the purchase return without salesman too", 0, 0, after, "",
         {"SJ-01", "SJ-02", "SJ-03"}},
        {"a salesman filter leaves the purchase return out", 0, 0, after, "SLS", {"SJ-01", "SJ-03"}},
        {"kind: purchase return", 2, 0, after, "", {"SJ-02"}},
        {"realised by the invoice", 1, 1, after, "", {"SJ-01"}},
        {"an invoice after the realisation day does not realise", 1, 2, before, "", {"SJ-01"}},
        {"not realised leaves the closed note out", 0, 2, before, "", {"SJ-01", "SJ-02"}},
        {"closed", 0, 3, after, "", {"SJ-03"}},
    };
    for (const Case& c : cases) {
        w->ComboBoxJenis->setCurrentIndex(c.Jenis);
        w->ComboBoxRealisasi->setCurrentIndex(c.Realisasi);
        w->EditTglRealisasi->setDateTime(c.RealisasiAsOf.startOfDay());
        w->EditKode1->setText(QLatin1String(c.Sales));
        EXPECT_EQ(column(openRows(g, statementOf(*w, 0)), "BuktiTSJ"), c.Numbers) << c.Reason;
    }
    w->ComboBoxJenis->setCurrentIndex(1);
    w->ComboBoxRealisasi->setCurrentIndex(0);
    w->EditKode1->clear();
    for (const auto& [asOf, qty] : {std::pair{before, QString("0")}, std::pair{after, QString("10")}}) {
        w->EditTglRealisasi->setDateTime(asOf.startOfDay());
        // The kind box is at 1, where SJ-01 is the one live note; first() needs at least one row
        // to be returned.
        EXPECT_EQ(column(openRows(g, statementOf(*w, 1)), "QtyJual").first(), qty);
    }
    w->ComboBoxJenis->setCurrentIndex(0);
    w->CheckBoxShowVoid->setChecked(true);
    EXPECT_EQ(column(openRows(g, statementOf(*w, 0)), "BuktiTSJ"), QStringList{"SJ-04"});
    w->CheckBoxShowVoid->setChecked(false);

    w->ComboBoxGroup->setCurrentIndex(2);
    EXPECT_EQ(column(openRows(g, statementOf(*w, 3)), "SettingGroup"), QStringList{"MCust"});
    fx.dialogs.clear();
    const auto pages = showPages(*w, "qoINLTSJHrn");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    // Grouping by customer puts SJ-02 first, since it has no customer; the two notes of CUS-1
    // follow.
    EXPECT_EQ(namedTexts(pages, "MemoBukti"), (QStringList{"SJ-02", "SJ-01", "SJ-03"}));
}

// A template in the report folder that cannot be read is an error, and neither the preview
// nor the save dialog follows; without the file the built-in layout serves.
TEST_F(DailyReportTest, UnreadableTemplateStopsTheRun)
{
    // Without a document in the period the run could stop for want of data, and the outcome would
    // prove nothing about the template.
    adjustment("PY-001", at(2, 5), 0, "Stock opname", {3});
    QFile broken(reportDir.filePath("qoINLTPenyesuaianHrn.fr3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Two elements are opened and neither is closed, so the text does not parse.
    broken.write("<report><page>");
    // Closing writes the buffered bytes out before the report reads the file.
    broken.close();
    auto w = open<TFormqoINLTPenyesuaianHrn>(133);
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F5}) {
        fx.dialogs.clear();
        const QStringList opened = modalsOpenedBy([&] {
            activeAgain(w.get());
            QTest::keyClick(w.get(), key);
        });
        EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
        EXPECT_EQ(fx.dialogs.errors().size(), 1) << key;
        EXPECT_TRUE(fx.dialogs.files.isEmpty());
    }
    // The same window prints once the file is gone, so the failed runs leave nothing behind that
    // blocks a later one.
    ASSERT_TRUE(QFile::remove(broken.fileName()));
    fx.dialogs.clear();
    EXPECT_FALSE(showPages(*w, "builtin").empty());
    EXPECT_TRUE(fx.dialogs.errors().isEmpty());
}

}  // namespace
