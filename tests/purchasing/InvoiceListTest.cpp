// The purchase invoice list and the daily purchase and return report on the real server: the
// re-edit question, void and delete under the lock order, the slip printed and counted, and
// the report's documents, lines and pages for purchases and returns.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "platform/report/ReportPreview.h"
#include "purchasing/qoAPLTBeliHrnForm.h"
#include "purchasing/qoAPTBeliForm.h"
#include "purchasing/qoAPTBeliInputForm.h"
#include "tests/sales_orders/OrderListFixture.h"
#include "tests/support/ReportRun.h"

using namespace ombrit::test;

namespace {

// Drives the purchase invoice list and the daily purchase report against a real database and
// checks what they ask, store, log and print. Set-up empties the purchase tables and adds one
// supplier; the helpers then write invoices and payments straight with SQL, so a test starts from
// rows it knows exactly. A test opens a window, picks a row by its number, scripts the dialog
// answers and calls the action, then reads back the flags, the log and the printed text. Answers
// and modal handlers have to be in place before the action that brings up the dialog.
class PurchaseInvoiceList : public OrderListFixture {
protected:
    void SetUp() override
    {
        OrderListFixture::SetUp();
        // With these tables empty, a test that stores one invoice can read its flags without a
        // WHERE, as in SELECT Hapus FROM qoAPTBeli.
        for (const char* t : {"qoAPTBeli", "qoAPTBeliD", "qoAPTRBeli", "qoAPTRBeliD", "qoAPTBHut", "qoAPTBHutDI",
                              "qoAPTKorHut", "qoAPTKorHutD", "qoINTLPB", "qoINTLPBD", "qoAPMSup"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        // Char(10) puts a line break inside the address, so the supplier has a two-line address;
        // the slip test looks for its first line.
        ASSERT_TRUE(exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, AlamatSurat, IdMCurrencyDefault, Aktif) VALUES "
                         "('SUP-1', 'Toko Besi Abadi', Concat('Jl. Baja 4', Char(10), 'Bandung'), 1, 1)"));
        sup = last("qoAPMSup", "IdMSup");
    }
    // A purchase of 5 March 2024 with one line of Qty nails at 250,000 less 10 % and 11 % tax.
    int purchase(const QString& bukti, int qty = 10, const QString& tgl = "2024-03-05", int isVoid = 0)
    {
        // Whole-number arithmetic loses nothing here, since each unit adds 250,000 gross, 25,000
        // discount and 24,750 tax. Ten units give 2,500,000 gross, 250,000 discount, 247,500 tax
        // and 2,497,500 net.
        const qint64 bruto = qint64(qty) * 250000, disc = bruto / 10, ppn = (bruto - disc) * 11 / 100;
        // The first arg call fills %1 and %2 in one pass; each later call fills the lowest marker
        // left, so the order of the calls must follow the numbers up to %10. EXPECT is used
        // because ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, IdMCurrency, Kurs, Bruto, DiscP, "
                                 "DiscV, DPP, PPNP, PPNV, Netto, Void, Keterangan) VALUES (%1, '%2', %3, %4, 1, %5, 10, "
                                 "%6, %7, 11, %8, %9, %10, 'kiriman pertama')")
                             .arg(SqlStr(bukti), tgl)
                             .arg(sup)
                             .arg(rupiah)
                             .arg(bruto)
                             .arg(disc)
                             .arg(bruto - disc)
                             .arg(ppn)
                             .arg(bruto - disc + ppn)
                             .arg(isVoid)));
        const int id = last("qoAPTBeli", "IdTBeli");
        // SubTotal holds the line's full gross amount; discount and tax are kept on the invoice
        // head alone.
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdMBrg, Qty, HrgStn, SubTotal) VALUES (%1, %2, %3, "
                                 "250000, %4)")
                             .arg(id)
                             .arg(paku)
                             .arg(qty)
                             .arg(bruto)));
        return id;
    }
    // Stores one payment head and one detail row that names the invoice. The void flag sits on the
    // head, and the number is the fixed BH/1 that the expected questions and warnings quote.
    void payment(int beli, int isVoid)
    {
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBHut (BuktiTBHut, TglTBHut, Void) VALUES ('BH/1', '2024-03-08', %1)")
                             .arg(isVoid)));
        EXPECT_TRUE(exec(QString("INSERT INTO qoAPTBHutDI (IdTBHut, JenisTRef, IdTRef, Jml) VALUES (%1, 'T', %2, 100)")
                             .arg(last("qoAPTBHut", "IdTBHut"))
                             .arg(beli)));
    }
    int sup = 0;
};

// A used invoice opens for edit only after the re-edit question (Yes edits, No views); one
// of a posted month opens for viewing without a question.
TEST_F(PurchaseInvoiceList, UsedInvoiceOpensForEditOnlyAfterTheQuestion)
{
    // The payment is a void one, so the first two cases also show that a void payment is enough to
    // bring up the question.
    const int used = purchase("BL/24/03/0001");
    payment(used, 1);
    purchase("BL/24/02/0001", 1, "2024-02-20");
    // Marks February 2024 as posted, which closes the month of the second invoice but not that of
    // the first.
    ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-02-01', 1)"));
    auto list = openList<TFormqoAPTBeli>(212, dev);
    // Mode 2 is the edit and 3 the view. The last case has a Yes ready although no question is
    // due, so a question asked by mistake would show in the list of questions.
    struct Case {
        const char* bukti;
        int answer;
        int mode;
        bool asked;
    } cases[] = {{"BL/24/03/0001", TqoDialogService::Yes, 2, true},
                 {"BL/24/03/0001", TqoDialogService::No, 3, true},
                 {"BL/24/02/0001", TqoDialogService::Yes, 3, false}};
    for (const Case& c : cases) {
        // Drops the texts of the case before, so that questions() holds just what this case asked.
        f.dialogs.clear();
        f.dialogs.answers = {c.answer};
        select(*list, "BuktiTBeli", c.bukti);
        // Zero matches no expected mode, so a case in which the input window never opens fails.
        int mode = 0;
        // Set before OpenRecord, because the input window is modal and the handler has to read its
        // mode while it is open.
        whenModalIs<TFormqoAPTBeliInput>([&](TFormqoAPTBeliInput* w) { mode = w->Mode; });
        list->OpenRecord(2);
        EXPECT_EQ(mode, c.mode) << c.bukti;
        EXPECT_EQ(questions(), c.asked ? QStringList{"Pembelian barang BL/24/03/0001 sudah pernah digunakan pada transaksi "
                                                     "detail pembayaran hutang supplier BH/1. Dilanjutkan ?"}
                                       : QStringList{})
            << c.bukti;
    }
}

// An invoice a void payment names may be voided, not deleted; void, it offers no edit, void
// or print, and may be deleted once nothing names it.
TEST_F(PurchaseInvoiceList, VoidCountsLivePaymentsDeleteAlsoVoidOnes)
{
    const int id = purchase("BL/24/03/0001");
    payment(id, 1);
    auto list = openList<TFormqoAPTBeli>(212, dev);
    select(*list, "BuktiTBeli", "BL/24/03/0001");
    // The Yes is ready, yet the delete must still end in the warning, with Hapus left at 0,
    // because the void payment names the invoice.
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Pembelian barang BL/24/03/0001 sudah pernah digunakan pada transaksi detail "
                                      "pembayaran hutang supplier BH/1."});
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoAPTBeli"), "0");

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    // The same payment doesn't stand in the way here, since voiding looks at live payments and
    // BH/1 is void.
    list->VoidRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Pembelian No. 'BL/24/03/0001' akan dibatalkan ?"});
    EXPECT_EQ(scalarText("SELECT Void FROM qoAPTBeli"), "1");
    // One entry in all: the refused delete before it must leave nothing in the log.
    EXPECT_EQ(logs(), QStringList{QString("PBL|%1|Void").arg(id)});
    // The row isn't selected again after the void, so the list itself has to bring its actions up
    // to date.
    EXPECT_FALSE(list->ActionVoid->isEnabled());
    EXPECT_FALSE(list->ActionEdit->isEnabled());
    EXPECT_FALSE(list->ActionPrint->isEnabled());

    // Only the payment's head is marked deleted; its detail row still names the invoice, so the
    // delete check has to heed the head's flag.
    ASSERT_TRUE(exec("UPDATE qoAPTBHut SET Hapus = 1"));
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoAPTBeli"), "1");
}

// The slip from the preview: the invoice with its receipt, order and supplier, its line and
// amounts at their full size; one print counted and logged.
TEST_F(PurchaseInvoiceList, SlipPrintsAndCounts)
{
    // Four units give 1,000,000 gross, less 100,000 discount, plus 99,000 tax: the 999,000 net
    // looked for below.
    const int id = purchase("BL/24/03/0002", 4);
    auto list = openList<TFormqoAPTBeli>(212, dev);
    select(*list, "BuktiTBeli", "BL/24/03/0002");
    QTemporaryDir dir;
    const QString pdf = reportPdfPath("SlipTBeli");
    // Set before PrintRecord, which brings up the modal preview. The handler exports the pages to
    // a file, whose text is then searched.
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(0);
    const QString out = pdfText(pdf);
    // Each text may match as it stands or after both sides have gone through bare(), so a
    // difference that bare() removes doesn't fail the test.
    for (const char* t : {"No. Pembelian", "BL/24/03/0002", "05 Maret 2024", "Toko Besi Abadi", "Jl. Baja 4", "PAKU",
                          "Paku Beton", "250.000", "1.000.000,00", "Netto :", "999.000", "PT Maju Jaya", "kiriman pertama"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t)) || bare(out).contains(bare(QString::fromUtf8(t))))
            << t << "\n" << qPrintable(out);
    // The handler only exports the preview to PDF, and the count still has to reach 1.
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoAPTBeli"), "1");
    EXPECT_EQ(logs(), QStringList{QString("PBL|%1|Print").arg(id)});
}

// The report: live or void purchases of the period, the number filters, the returns from their
// own table, and the pages of both kinds.
TEST_F(PurchaseInvoiceList, DailyReportOfPurchasesAndReturns)
{
    const int first = purchase("BL/24/03/0001", 2);
    // Dated a day before 0001, so that order by date (0002, 0001) differs from order by number.
    // The next two rows are a void one and one outside the period.
    purchase("BL/24/03/0002", 1, "2024-03-04");
    purchase("BL/24/03/0003", 3, "2024-03-06", 1);
    purchase("BL/24/04/0001", 3, "2024-04-01");
    // Two returns of the first purchase, one live and one void, each 250,000 plus 11 % tax, which
    // makes 277,500.
    ASSERT_TRUE(exec(QString("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdTBeli, IdMSup, IdMCurrency, Kurs, Bruto, "
                             "Netto, Void) VALUES ('RB/24/03/0001', '2024-03-09', %1, %2, %3, 1, 250000, 277500, 0), "
                             "('RB/24/03/0002', '2024-03-10', %1, %2, %3, 1, 250000, 277500, 1)")
                         .arg(first)
                         .arg(sup)
                         .arg(rupiah)));
    // The SELECT gives each return one line without looking up their ids.
    ASSERT_TRUE(exec(QString("INSERT INTO qoAPTRBeliD (IdTRBeli, IdMBrg, Qty, HrgStn, SubTotal) SELECT IdTRBeli, %1, 1, "
                             "250000, 250000 FROM qoAPTRBeli")
                         .arg(paku)));
    // A copy declared before the window that gets its address, so it outlives that window.
    TMUser user = dev;
    auto w = openReport<TFormqoAPLTBeliHrn>(g, &user, 232);
    EXPECT_EQ(w->windowTitle(), "Laporan Pembelian Harian");
    w->EditTglAwal->setDate(QDate(2024, 3, 1));
    w->EditTglAkhir->setDate(QDate(2024, 3, 31));
    // The void box swaps the live documents for the void ones rather than adding them. There is
    // one supplier, so grouping by it shows only in the order: 0001 before 0002, the reverse of
    // the first case.
    struct Case {
        const char* why;
        int jenis;
        bool isVoid;
        const char* doc;
        int group, order;
        QStringList numbers;
    } cases[] = {
        {"live purchases of the month by date", 0, false, "", 0, 0, {"BL/24/03/0002", "BL/24/03/0001"}},
        {"void ones only", 0, true, "", 0, 0, {"BL/24/03/0003"}},
        {"the number", 0, false, "0001", 0, 0, {"BL/24/03/0001"}},
        {"by supplier, then number", 0, false, "", 1, 0, {"BL/24/03/0001", "BL/24/03/0002"}},
        {"live returns", 1, false, "", 0, 0, {"RB/24/03/0001"}},
        {"void returns", 1, true, "", 0, 0, {"RB/24/03/0002"}},
    };
    // Each case sets all five controls, so nothing carries over from the one before.
    for (const Case& c : cases) {
        w->ComboBoxJenis->setCurrentIndex(c.jenis);
        w->CheckBoxShowVoid->setChecked(c.isVoid);
        w->EditKode2->setText(QLatin1String(c.doc));
        w->ComboBoxGroup->setCurrentIndex(c.group);
        w->ComboBoxOrder->setCurrentIndex(c.order);
        QStringList numbers;
        // Statement 0 gives the documents, whose number column has a different name for returns;
        // statement 1, used further down, gives their lines.
        for (const auto& row : openRows(g, statementOf(*w, 0)))
            numbers << row.at(c.jenis ? "BuktiTRBeli" : "BuktiTBeli");
        EXPECT_EQ(numbers, c.numbers) << c.why;
    }
    // The last case left the void box checked; the pages below need the live documents, ungrouped
    // and unfiltered. The order box is 0 in every case and needs no reset.
    w->EditKode2->clear();
    w->ComboBoxGroup->setCurrentIndex(0);
    w->CheckBoxShowVoid->setChecked(false);
    // Reads the title afresh at each call, because the two boxes are renamed whenever the kind of
    // document changes.
    const auto title = [&](const char* Name) { return w->findChild<QGroupBox*>(Name)->title(); };
    w->ComboBoxJenis->setCurrentIndex(1);
    EXPECT_EQ((QStringList{title("GroupBoxRel1"), title("GroupBoxRel2")}), (QStringList{"Pembelian", "Surat Jalan"}));
    EXPECT_EQ(openRows(g, statementOf(*w, 1)).size(), 1u);
    const auto returns = showPages(*w, "qoAPLTRBeliHrn");
    ASSERT_FALSE(returns.empty());
    EXPECT_EQ(namedTexts(returns, "MemoTitle"), QStringList{"LAPORAN RETUR PEMBELIAN HARIAN"});
    EXPECT_EQ(namedTexts(returns, "MemoBukti"), QStringList{"RB/24/03/0001"});

    // Going back to purchases must restore the titles as well as the rows: two live March
    // purchases with one line each.
    w->ComboBoxJenis->setCurrentIndex(0);
    EXPECT_EQ((QStringList{title("GroupBoxRel1"), title("GroupBoxRel2")}), (QStringList{"PO Out", "Penerimaan Barang"}));
    EXPECT_EQ(openRows(g, statementOf(*w, 1)).size(), 2u);
    const auto pages = showPages(*w, "qoAPLTBeliHrn");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(namedTexts(pages, "MemoTitle"), QStringList{"LAPORAN PEMBELIAN HARIAN"});
    EXPECT_EQ(namedTexts(pages, "MemoBukti"), (QStringList{"BL/24/03/0002", "BL/24/03/0001"}));
    EXPECT_EQ(namedTexts(pages, "MemoPeriode"), QStringList{"Periode 1 Maret 2024 s/d 31 Maret 2024"});
    // Nothing in the whole run, from the filters to both previews, may bring up a dialog.
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

}  // namespace

// Numbers of the invoice, its receipt and its order each stand whole on one line, their
// columns widened past the design width where that is too small; a long supplier name keeps
// its column and ends in an ellipsis on the same one-line row.
TEST_F(PurchaseInvoiceList, DocumentNumbersStandWholeOnOneLine)
{
    const QString name = QStringLiteral("CV Distributor Elektronik Nusantara Sejahtera");
    ASSERT_TRUE(exec(QString("UPDATE qoAPMSup SET NmMSup = %1").arg(SqlStr(name))));
    ASSERT_TRUE(exec(QString("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup) VALUES ('0001/PO-QAV/XII/26', "
                             "'2026-12-01', %1)")
                         .arg(sup)));
    const int po = last("qoAPTPO", "IdTPO");
    ASSERT_TRUE(exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, IdMSup, IdTPO) VALUES ('LPB/26/12/0001', "
                             "'2026-12-16', %1, %2)")
                         .arg(sup)
                         .arg(po)));
    const int beli = purchase("BL/26/12/0001", 1, "2026-12-16");
    // purchase() leaves both links unset; the list finds the order and receipt numbers through
    // them.
    ASSERT_TRUE(exec(QString("UPDATE qoAPTBeli SET IdTPO = %1, IdTLPB = %2 WHERE IdTBeli = %3")
                         .arg(po)
                         .arg(last("qoINTLPB", "IdTLPB"))
                         .arg(beli)));
    auto list = openList<TFormqoAPTBeli>(212, dev);
    TqoDataGrid* grid = list->DBGrid;
    TqoDataGridModel* m = list->DataSource;
    ASSERT_EQ(m->rowCount(), 1);
    const QFontMetrics fm = grid->fontMetrics();
    // The space a cell keeps free on both sides of its text: a style margin of 2 pixels gives 2 *
    // (2 + 1) = 6.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (const auto& [field, text] : {std::pair{"BuktiTBeli", "BL/26/12/0001"}, std::pair{"BuktiTLPB", "LPB/26/12/0001"},
                                      std::pair{"BuktiTPO", "0001/PO-QAV/XII/26"}}) {
        const int c = m->ColumnByField(QLatin1String(field));
        // Makes sure the cell shows this very text before its width is measured against it.
        ASSERT_EQ(m->data(m->index(0, c)).toString(), QLatin1String(text));
        EXPECT_GE(grid->columnWidth(c), fm.horizontalAdvance(QLatin1String(text)) + margins) << field;
        // Columns may grow for a long number but must not shrink below 100 for a short one.
        EXPECT_GE(grid->columnWidth(c), 100) << field;
    }
    EXPECT_EQ(grid->columnWidth(m->ColumnByField("NmMSup")), 120);
    // A row wrapped onto a second line would be at least two line spacings high.
    EXPECT_LT(grid->rowHeight(0), 2 * fm.lineSpacing());
    EXPECT_FALSE(grid->wordWrap());
    EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
}
