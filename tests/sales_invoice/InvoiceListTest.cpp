// The sales invoice list (menu 313): void and delete with the usage and posting checks and the
// stock hooks, the slip (invoice and receipt) printed to PDF, the two Excel workbooks read back,
// and the lists of the documents around an invoice.
#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "foundation/query/qoTransaction.h"
#include "platform/report/ReportPreview.h"
#include "sales/qoARTJualForm.h"
#include "tests/inventory_lists/ListFixture.h"
#include "tests/spreadsheet/XlsxReadBack.h"

using namespace ombrit::test;

namespace {

// Base of the tests here. It empties the tables of the documents around an invoice, seeds the city
// and bank account that the slip prints, and offers helpers that write invoices and receipts
// straight into the database. A test first calls invoice() and, where wanted, receipt() with the
// id it returned. Then it opens the list, selects a row, triggers an action, and compares the
// dialogs shown with the stock, flags, print counts and log rows left behind.
class InvoiceList : public InventoryListFixture {
protected:
    void SetUp() override
    {
        InventoryListFixture::SetUp();
        // A statement that fails under ASSERT_TRUE in SetUp ends the set-up, and GoogleTest then
        // skips the test body, so no test runs on half-prepared tables.
        for (const char* t : {"qoARTBPiut", "qoARTBPiutDI", "qoARTRJual", "qoARTSO", "qoARTPenawaran",
                              "qoKBMBank", "qoKBMRek"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        // The city appears on the receipt in front of the invoice date, as "Surabaya, 05 Maret
        // 2024".
        ASSERT_TRUE(exec("UPDATE qoSYGlobalInfo SET KotaComp = 'Surabaya' WHERE IdGlobalInfo = 1"));
        ASSERT_TRUE(exec("INSERT INTO qoKBMBank (KdMBank, NmMBank) VALUES ('BCA', 'Bank Niaga Raya')"));
        // Bank, account and setting are inserted in this order because each one stores the id of
        // the row before it. The slip shows the pair as "Bank Niaga Raya 088-123".
        ASSERT_TRUE(exec(QString("INSERT INTO qoKBMRek (KdMRek, NmMRek, IdMBank) VALUES ('088-123', 'PT Maju Jaya', %1)")
                             .arg(last("qoKBMBank", "IdMBank"))));
        // An earlier row for this item is removed first, so the setting has a single value.
        ASSERT_TRUE(exec("DELETE FROM qoSYSettingInfo WHERE Item = 'IdMRekInComp'"));
        ASSERT_TRUE(exec(QString("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMRekInComp', %1)")
                             .arg(last("qoKBMRek", "IdMRek"))));
    }

    // An invoice of Qty PAKU at 250.000, 11 % tax, without a delivery note; its stock taken out
    // through the invoice's own hook.
    int invoice(const QString& bukti, int qty, const QString& kuitansi = "2024/QAV-KW/III/0001")
    {
        // Whole rupiah in 64-bit integers, and the tax divides without remainder because one piece
        // carries 27.500. For 10 pieces: bruto 2.500.000, tax 275.000, netto 2.775.000.
        const qint64 bruto = 250000LL * qty, ppn = bruto * 11 / 100;
        // Checked with EXPECT because ASSERT cannot be used in a function that returns a value.
        // The first arg call fills %1 and %2 together, and each later one fills the lowest marker
        // left, so bruto lands in both places of %4.
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, NoKuitansi, IdMCust, CaraBayar, "
                                 "CaraBayarTempo, Bruto, DPP, PPNP, PPNV, Netto) VALUES (%1, '2024-03-05', %2, %3, 2, "
                                 "30, %4, %4, 11, %5, %6)")
                             .arg(SqlStr(bukti), SqlStr(kuitansi))
                             .arg(cust)
                             .arg(bruto)
                             .arg(ppn)
                             .arg(bruto + ppn)));
        const int id = last("qoARTJual", "IdTJual");
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTJualD (IdTJual, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                                 "(%1, %2, %3, 250000, %4)")
                             .arg(id)
                             .arg(paku)
                             .arg(qty)
                             .arg(bruto)));
        // The plain inserts above do not go through the invoice's hook, so the stored row is read
        // back and posted here, inside a transaction. Without this step the stock figures expected
        // by the void and delete test would not come out.
        TDBTJual db(nullptr, &g);
        TTJual r;
        EXPECT_TRUE(db.GetById(id, r));
        EXPECT_TRUE(RunInTransaction(g.Connection, [&] { return db.PostStock(r); }));
        return id;
    }
    // Links a receipt to the invoice through one detail line of type 'T' holding the invoice's id.
    // The invoice must exist already, and isVoid goes into the receipt's header, not its line.
    void receipt(int idTJual, const QString& bukti, int isVoid)
    {
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTBPiut (BuktiTBPiut, TglTBPiut, Void) VALUES (%1, '2024-03-09', %2)")
                             .arg(SqlStr(bukti))
                             .arg(isVoid)));
        EXPECT_TRUE(exec(QString("INSERT INTO qoARTBPiutDI (IdTBPiut, JenisTRef, IdTRef, Jml) VALUES (%1, 'T', %2, 1000)")
                             .arg(last("qoARTBPiut", "IdTBPiut"))
                             .arg(idTJual)));
    }
    // One "number|Void|Hapus" entry per invoice, oldest first. A deleted invoice stays in the
    // table with Hapus set, so it still shows up here.
    QString invoices() { return rows(g, "SELECT BuktiTJual, Void, Hapus FROM qoARTJual ORDER BY IdTJual").join(' '); }
};

// Void and Delete: a live receipt refuses both, naming it; a void receipt refuses only Delete;
// a posted invoice neither; a void goes with the stock back, and a void invoice is deleted
// without giving the stock back twice.
TEST_F(InvoiceList, VoidAndDeleteFollowTheUsageAndPostingChecks)
{
    const int paid = invoice("2024/QAV-INV/III/0001", 2);
    receipt(paid, "BPP/0001", 0);
    const int voidPaid = invoice("2024/QAV-INV/III/0002", 3);
    receipt(voidPaid, "BPP/0002", 1);
    const int free = invoice("2024/QAV-INV/III/0003", 4);
    // The three invoices took 2 + 3 + 4 pieces from a stock of 0.
    EXPECT_EQ(stock(), -9);
    auto list = openList<TFormqoARTJual>(313, dev);
    const QString used = "Invoice %1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer %2.";
    // The rows run in this order on the same three invoices, and stockAfter carries over from row
    // to row: -9, then 3 back gives -6, then 4 back gives -2, which is what the paid invoice still
    // holds. The last row needs the one before it to have voided its invoice.
    const struct {
        const char* bukti;
        bool isVoid;
        const char* warning;  // empty: asked and done
        int stockAfter;
        const char* why;
    } cases[] = {
        {"2024/QAV-INV/III/0001", true, "BPP/0001", -9, "a live receipt settles it"},
        {"2024/QAV-INV/III/0001", false, "BPP/0001", -9, "and it cannot be deleted either"},
        {"2024/QAV-INV/III/0002", false, "BPP/0002", -9, "a void receipt still names it for a delete"},
        {"2024/QAV-INV/III/0002", true, "", -6, "but not for a void: its stock comes back"},
        {"2024/QAV-INV/III/0003", true, "", -2, "nothing names it"},
        {"2024/QAV-INV/III/0003", false, "", -2, "the void one goes without giving its stock back twice"},
    };
    for (const auto& c : cases) {
        select(*list, "BuktiTJual", c.bukti);
        f.dialogs.clear();
        // A Yes is ready even where a refusal is expected, so a check that let the action through
        // would go on and show in the stock and the flags.
        f.dialogs.answers = {TqoDialogService::Yes};
        (c.isVoid ? list->ActionVoid : list->ActionDelete)->trigger();
        const QString bukti = QString::fromLatin1(c.bukti);
        if (*c.warning) {
            EXPECT_EQ(warnings(), QStringList{used.arg(bukti, QString::fromLatin1(c.warning))}) << c.why;
            EXPECT_TRUE(questions().isEmpty()) << c.why;
        } else {
            EXPECT_EQ(questions(), QStringList{QString("Apakah anda yakin data Invoice No. '%1' akan %2 ?")
                                                   .arg(bukti, c.isVoid ? "dibatalkan" : "dihapus")})
                << c.why;
        }
        EXPECT_EQ(stock(), c.stockAfter) << c.why;
        // A refused action asks nothing and leaves its Yes unused. It is dropped so that it cannot
        // answer a later question.
        f.dialogs.answers.clear();
    }
    EXPECT_EQ(invoices(), "2024/QAV-INV/III/0001|0|0 2024/QAV-INV/III/0002|1|0 2024/QAV-INV/III/0003|1|1");
    // Three actions were carried out and three are logged; the refused ones leave no entry.
    EXPECT_EQ(logs(), (QStringList{QString("RJL|%1|Void").arg(voidPaid), QString("RJL|%1|Void").arg(free),
                                   QString("RJL|%1|Delete").arg(free)}));

    // A posted period: neither void nor delete, whatever the user's rights.
    const int posted = invoice("2024/QAV-INV/III/0004", 1);
    // The invoice is dated 2024-03-05, before this posting date, and nothing else refers to it, so
    // the posting alone must cause the refusal.
    ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)"));
    list = openList<TFormqoARTJual>(313, dev);
    for (QAction* a : {list->ActionVoid, list->ActionDelete}) {
        select(*list, "BuktiTJual", "2024/QAV-INV/III/0004");
        f.dialogs.clear();
        a->trigger();
        EXPECT_EQ(warnings(), QStringList{"Invoice 2024/QAV-INV/III/0004 sudah diposting."});
    }
    // The sum is 0 only if neither flag was set.
    EXPECT_EQ(scalarText(QString("SELECT Void + Hapus FROM qoARTJual WHERE IdTJual = %1").arg(posted)), "0");
}

// The slip, printed to PDF from the preview: the invoice, addressed with the customer's
// address block (which begins with his name: the name printed once), with its amount in words
// and the account to pay into, then its receipt; one print counted and logged under the
// invoice.
TEST_F(InvoiceList, SlipPrintsInvoiceAndReceiptToPdf)
{
    // A second invoice that is not selected, there to show that printing counts only the chosen
    // one.
    invoice("2024/QAV-INV/III/0001", 1);
    const int id = invoice("2024/QAV-INV/III/0002", 10, "2024/QAV-KW/III/0007");
    // The doubled backslash puts a backslash and an n into the SQL text, not a line break. The
    // block starts with the customer's name, which is what the single-occurrence check below
    // relies on.
    ASSERT_TRUE(exec("UPDATE qoARMCust SET AlamatSurat = 'Customer Satu\\nJl. Mawar 1\\n'"));
    auto list = openList<TFormqoARTJual>(313, dev);
    select(*list, "BuktiTJual", "2024/QAV-INV/III/0002");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("invoice.pdf");
    // Registered before PrintRecord, because the preview is modal and has to be exported while it
    // is open.
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(0);
    QProcess text;
    // The -layout option keeps texts that stand side by side on one line, and the final dash sends
    // the result to standard output. The pdftotext program must be installed.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0) << qPrintable(pdf);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so even a single page gives two pieces, the
    // second one empty. The size check only protects the indexing; the texts looked for in
    // pages[1] prove the receipt page.
    const QStringList pages = out.split(u'\f');
    ASSERT_GE(pages.size(), 2) << qPrintable(out);
    // 10 x 250.000 plus 11 % tax.
    const char* words = "dua juta tujuh ratus tujuhpuluh lima ribu";
    // The last text stops before the total number of pages, which is left open.
    for (const char* t : {"INVOICE", "PT Maju Jaya", "2024/QAV-INV/III/0002", "05 Maret 2024", "Customer Satu", "Paku",
                          "10", "PCS", "250.000", "2.500.000", "PPN 11 % :", "275.000", "Grand Total :", "2.775.000",
                          "Terbilang :", words, "Bank Niaga Raya 088-123", "Halaman 1 dari"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(pages[0]);
    EXPECT_TRUE(pages[0].contains("Jl. Mawar 1")) << qPrintable(pages[0]);
    EXPECT_EQ(pages[0].count("Customer Satu"), 1) << qPrintable(pages[0]);
    for (const char* t : {"KUITANSI", "2024/QAV-KW/III/0007", "Customer Satu", words,
                          "Invoice No. 2024/QAV-INV/III/0002", "Rp.", "2.775.000", "Surabaya, 05 Maret 2024"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(pages[1]);
    // Invoice and receipt come out of one print, so the count rises by 1 and not by 2.
    EXPECT_EQ(rows(g, "SELECT BuktiTJual, CountPrint FROM qoARTJual ORDER BY IdTJual"),
              (QStringList{"2024/QAV-INV/III/0001|0", "2024/QAV-INV/III/0002|1"}));
    EXPECT_EQ(logs(), QStringList{QString("RJL|%1|Print").arg(id)});
}

// Builds a template of placeholders. With lines set it adds three detail rows, matching the
// maxdetail of 3 in its first row; the receipt template goes without them.
void writeTemplate(const QString& file, bool lines)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Slip");
    // This row does not reach the result: NmComp, written to A2 here, is read back from A1, and
    // the first detail row moves from A4 to A3.
    worksheet_write_string(ws, 0, 0, "<FORMAT><maxdetail>3</maxdetail></FORMAT>", nullptr);
    worksheet_write_string(ws, 1, 0, "<gd>NmComp</gd>", nullptr);
    worksheet_write_string(ws, 1, 1, "<sd>NmMBank</sd> <sd>KdMRek</sd>", nullptr);
    worksheet_write_string(ws, 2, 0, "<md>BuktiTJual</md>", nullptr);
    worksheet_write_string(ws, 2, 1, "<md>NoKuitansi</md>", nullptr);
    worksheet_write_string(ws, 2, 2, "<md>Netto</md>", nullptr);
    worksheet_write_string(ws, 2, 3, "<md><terbilang>Netto</md>", nullptr);
    if (lines)
        for (int n = 1; n <= 3; ++n) {
            worksheet_write_string(ws, 2 + n, 0, QString("<dd><%1>NmMBrg</dd>").arg(n).toUtf8().constData(), nullptr);
            worksheet_write_string(ws, 2 + n, 1, QString("<dd><%1>Qty</dd>").arg(n).toUtf8().constData(), nullptr);
        }
    // The file is written only on closing. A failure here returns from this function alone, and
    // the calling test goes on, marked as failed.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Save to Excel writes the invoice and its receipt from the two templates of the template
// folder, or neither: a missing receipt template takes the invoice's workbook back and counts
// nothing; with both, one print is counted.
TEST_F(InvoiceList, ExcelSlipWritesBothWorkbooksOrNeither)
{
    const int id = invoice("2024/QAV-INV/III/0002", 10, "2024/QAV-KW/III/0007");
    QTemporaryDir templates, out;
    // The folder is a fresh one, so the only templates to be found are those this test writes. At
    // first that is the invoice's alone.
    g.Setting->Path.Template = templates.path() + "/";
    writeTemplate(templates.filePath("SlipTJual.xlsx"), true);
    auto list = openList<TFormqoARTJual>(313, dev);
    select(*list, "BuktiTJual", "2024/QAV-INV/III/0002");

    const QString invoiceFile = out.filePath("inv.xlsx"), receiptFile = out.filePath("kw.xlsx");
    f.dialogs.clear();
    // One name for each file dialog, in the order they are asked: invoice, then receipt.
    f.dialogs.fileNames = {invoiceFile, receiptFile};
    list->ActionSaveToExcel->trigger();
    EXPECT_EQ(infos(), QStringList{"File Template tidak dapat ditemukan."});
    EXPECT_FALSE(QFile::exists(invoiceFile)) << "half a slip stays behind";
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoARTJual"), "0");
    EXPECT_TRUE(logs().isEmpty());

    writeTemplate(templates.filePath("SlipTJual_Kuitansi.xlsx"), false);
    f.dialogs.clear();
    f.dialogs.fileNames = {invoiceFile, receiptFile};
    list->ActionSaveToExcel->trigger();
    ASSERT_EQ(f.dialogs.files.size(), 2);
    // The slashes of the document number become dashes in the proposed name, as a slash would
    // separate folders. What follows the last underscore is not checked.
    EXPECT_TRUE(f.dialogs.files[0].FileName.startsWith("Invoice_2024-QAV-INV-III-0002_")) << qPrintable(f.dialogs.files[0].FileName);
    EXPECT_TRUE(f.dialogs.files[1].FileName.startsWith("Kuitansi_2024-QAV-KW-III-0007_")) << qPrintable(f.dialogs.files[1].FileName);
    EXPECT_EQ(infos(), QStringList{"Save To Excel selesai."});
    // Both templates share their header cells, so the same values are expected in both books.
    for (const QString& file : {invoiceFile, receiptFile}) {
        XlsxReadBack book(file);
        ASSERT_TRUE(book.ok()) << qPrintable(file);
        EXPECT_EQ(book.cell("A1").text, "PT Maju Jaya");
        EXPECT_EQ(book.cell("B1").text, "Bank Niaga Raya 088-123");
        EXPECT_EQ(book.cell("A2").text, "2024/QAV-INV/III/0002");
        EXPECT_EQ(book.cell("B2").text, "2024/QAV-KW/III/0007");
        EXPECT_EQ(book.cell("C2").type, "");
        // The amount is stored as bare digits, without the separators of the printed slip.
        EXPECT_EQ(book.cell("C2").value, "2775000");
        // The words start with a capital here, while the printed slip has them in lower case.
        EXPECT_EQ(book.cell("D2").text, "Dua juta tujuh ratus tujuhpuluh lima ribu");
    }
    XlsxReadBack invoiceBook(invoiceFile);
    EXPECT_EQ(invoiceBook.cell("A3").text, "Paku");
    EXPECT_EQ(invoiceBook.cell("B3").value, "10");
    // Still 1 after two attempts, since the first one counted nothing.
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoARTJual"), "1");
    EXPECT_EQ(logs(), QStringList{QString("RJL|%1|Print").arg(id)});
}

// The lists around an invoice: one it was not drawn from is told missing, naming the invoice.
TEST_F(InvoiceList, LinkedListsTellAMissingSource)
{
    // The helper sets neither an order nor a delivery note on the invoice, so it has no source to
    // show.
    invoice("2024/QAV-INV/III/0001", 1);
    auto list = openList<TFormqoARTJual>(313, dev);
    select(*list, "BuktiTJual", "2024/QAV-INV/III/0001");
    const struct {
        const char* action;
        const char* missing;
    } cases[] = {
        {"ActionShowTPenawaran", "Data Penawaran untuk Invoice 2024/QAV-INV/III/0001 tidak ada."},
        {"ActionShowTSO", "Data PO In untuk Invoice 2024/QAV-INV/III/0001 tidak ada."},
        {"ActionShowTSJ", "Data Surat Jalan untuk Invoice 2024/QAV-INV/III/0001 tidak ada."},
    };
    for (const auto& c : cases) {
        // The entry is looked up by the object name of its action, so the order of LinkedLists
        // does not matter. The check for end() comes before the entry is used.
        const auto link = std::find_if(list->LinkedLists.begin(), list->LinkedLists.end(), [&](const auto& l) {
            return l.Action->objectName() == QLatin1String(c.action);
        });
        ASSERT_NE(link, list->LinkedLists.end()) << c.action;
        f.dialogs.clear();
        // No window may open: the message takes the place of an empty list.
        EXPECT_TRUE(modalsOpenedBy([&] { list->ShowLinkedList(*link); }).isEmpty()) << c.action;
        EXPECT_EQ(infos(), QStringList{c.missing});
    }
}

}  // namespace
