// The delivery note list (menu 112): the re-edit question before editing a used note, closing
// by hand, the slip printed to PDF, and the Excel slip from the template folder read back.
#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "deliveries/qoINTSJForm.h"
#include "deliveries/qoINTSJInputForm.h"
#include "platform/report/ReportPreview.h"
#include "tests/inventory_lists/ListFixture.h"
#include "tests/spreadsheet/XlsxReadBack.h"

using namespace ombrit::test;

namespace {

class DeliveryNoteList : public InventoryListFixture {
protected:
    int note(const QString& bukti, int jenis, int qty)
    {
        const bool supplier = jenis == 1;
        return document("qoINTSJ", "TSJ", bukti, jenis, qty, supplier ? "IdMSup" : "IdMCust",
                        QString::number(supplier ? sup : cust), "Keterangan, NmMBrgShow",
                        "'Rak 3', 'Paku payung'");
    }
};

// The proposed Excel file name: the number with '/' as '-', the time, and nothing a file
// name could trip over.
TEST(DeliveryNoteExcelName, KeepsOnlyLettersDigitsDotUnderscoreAndDash)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7));
    const struct {
        const char* bukti;
        const char* name;
    } cases[] = {
        {"SJ/24/III/0001", "SJ_SJ-24-III-0001_20240305_0907"},
        {"SJ/../..\\x:y*?<>|\"", "SJ_SJ-..-..xy_20240305_0907"},  // no way out of the folder
        {"SJ 24 é", "SJ_SJ24_20240305_0907"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormqoINTSJ::ExcelFileName(QString::fromUtf8(c.bukti), at), QString::fromUtf8(c.name)) << c.bukti;
}

// A note a goods receipt was drawn from: the Developer (re-edit right) is asked and keeps the
// edit unless No; a clerk without the right views it unasked; a posted note is viewed unasked.
TEST_F(DeliveryNoteList, EditOfAUsedNoteAsksOnlyWhoMayReedit)
{
    const int id = note("SJ/24/III/0001", 2, 6);
    document("qoINTLPB", "TLPB", "LPB/24/03/0001", 2, 6, "IdMCust, IdTSJ", QString("%1, %2").arg(cust).arg(id));
    const TMUser noReedit = clerk(112, {1, 2, 3, 4, 5});
    const QString question =
        "Surat jalan SJ/24/III/0001 sudah pernah digunakan pada transaksi penerimaan barang LPB/24/03/0001. Dilanjutkan ?";
    const struct {
        bool developer;
        bool posted;
        int answer;
        int mode;
        bool asked;
    } cases[] = {
        {true, false, TqoDialogService::Yes, 2, true},
        {true, false, TqoDialogService::No, 3, true},
        {false, false, TqoDialogService::Yes, 3, false},
        {true, true, TqoDialogService::Yes, 3, false},
    };
    for (const auto& c : cases) {
        exec(c.posted ? "INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)"
                      : "DELETE FROM qoGLPosting");
        auto list = openList<TFormqoINTSJ>(112, c.developer ? dev : noReedit);
        select(*list, "BuktiTSJ", "SJ/24/III/0001");
        f.dialogs.clear();
        f.dialogs.answers = {c.answer};
        int mode = 0;
        whenModalIs<TFormqoINTSJInput>([&](TFormqoINTSJInput* w) { mode = w->Mode; });
        list->OpenRecord(2);
        EXPECT_EQ(mode, c.mode) << c.developer << c.posted << c.answer;
        EXPECT_EQ(questions(), c.asked ? QStringList{question} : QStringList()) << c.developer << c.posted;
        f.dialogs.answers.clear();
    }
    EXPECT_EQ(scalarText(QString("SELECT CountEdit FROM qoINTSJ WHERE IdTSJ = %1").arg(id)), "0");
}

// The list opens as the program's own account (its open quantities are built in temporary
// tables); where they cannot be built, the server's words are the one error shown and the
// list stays empty, with no second statement made of the missing one.
TEST_F(DeliveryNoteList, AListThatCannotBeBuiltShowsThatOneError)
{
    note("SJ/24/III/0005", 0, 4);
    {
        auto list = openList<TFormqoINTSJ>(112, dev);
        EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
        EXPECT_EQ(list->DataSource->rowCount(), 1);
    }
    ASSERT_TRUE(exec("RENAME TABLE qoINTLPBD TO qoINTLPBDLama"));
    auto list = openList<TFormqoINTSJ>(112, dev);
    exec("RENAME TABLE qoINTLPBDLama TO qoINTLPBD");
    ASSERT_EQ(f.dialogs.errors().size(), 1) << qPrintable(f.dialogs.errors().join('\n'));
    EXPECT_TRUE(f.dialogs.errors().first().contains("qoINTLPBD", Qt::CaseInsensitive))
        << qPrintable(f.dialogs.errors().first());
    EXPECT_EQ(list->DataSource->rowCount(), 0);
}

// Closing a note takes its remainder out of the stock; re-opening brings it back.
TEST_F(DeliveryNoteList, ClosingAndReopeningANote)
{
    note("SJ/24/III/0002", 0, 4);
    auto list = openList<TFormqoINTSJ>(112, dev);
    select(*list, "BuktiTSJ", "SJ/24/III/0002");
    EXPECT_EQ(stock(), -4);
    f.dialogs.answers = {TqoDialogService::Yes};
    list->ActionTutup->trigger();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Surat Jalan No. 'SJ/24/III/0002' akan ditutup ?"});
    EXPECT_EQ(stock(), 0);
    EXPECT_TRUE(list->ActionBuka->isVisible() && list->ActionBuka->isEnabled());
    f.dialogs.answers = {TqoDialogService::Yes};
    list->ActionBuka->trigger();
    EXPECT_EQ(stock(), -4);
    EXPECT_EQ(scalarText("SELECT StatusTSJ FROM qoINTSJ"), "0");
    EXPECT_TRUE(logs().isEmpty());
}

// The slip of each kind addresses its party: the address block as the customer window
// composes it (the name first), or the name alone when the block is blank, the name printed
// once either way; printed (to PDF from the preview) it counts once and logs; the PDF read
// back holds the note.
TEST_F(DeliveryNoteList, SlipAddressesItsPartyAndPrintsToPdf)
{
    const struct {
        int jenis;
        const char* bukti;
        const char* party;
        const char* address;
        const char* reference;
    } cases[] = {
        {0, "SJ/24/III/0003", "Customer Satu", "Gudang Jl. Jual 2", "PO No."},
        {1, "SJ/24/III/0004", "Supplier Satu", "", "Nota Beli No."},
    };
    ASSERT_TRUE(exec("UPDATE qoARMCust SET AlamatGudang = CONCAT(NmMCust, '\\n', AlamatGudang, '\\n')"));
    ASSERT_TRUE(exec("UPDATE qoAPMSup SET AlamatSurat = ''"));
    for (const auto& c : cases)
        note(c.bukti, c.jenis, 1250);
    auto list = openList<TFormqoINTSJ>(112, dev);
    QTemporaryDir dir;
    for (const auto& c : cases) {
        select(*list, "BuktiTSJ", c.bukti);
        const QString pdf = dir.filePath(QString::number(c.jenis) + ".pdf");
        whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
        list->PrintRecord(0);
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0) << qPrintable(pdf);
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* t : {"SURAT JALAN", c.bukti, "05 Maret 2024", "PT Maju Jaya", "Kepada Yth", c.party, c.address,
                              c.reference, "Bersama dengan ini kami kirimkan sejumlah barang berikut :", "Nama Barang",
                              "Jumlah", "1.", "Paku payung", "1.250", "PCS", "Rak 3", "Total Qty :", "Diterima",
                              "Hormat Kami,", "Halaman 1 dari 1"})
            EXPECT_TRUE(out.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(out);
        EXPECT_EQ(out.count(QString::fromUtf8(c.party)), 1) << qPrintable(out);
    }
    EXPECT_EQ(rows(g, "SELECT BuktiTSJ, CountPrint FROM qoINTSJ ORDER BY IdTSJ"),
              (QStringList{"SJ/24/III/0003|1", "SJ/24/III/0004|1"}));
    EXPECT_EQ(logs().size(), 2);
    for (const QString& l : logs())
        EXPECT_TRUE(l.startsWith("ISJ|") && l.endsWith("|Print")) << qPrintable(l);
}

// The Excel slip: the template "SlipTSJ.xlsx" of the template folder filled through the slip
// filler under the proposed name; numbers stay numbers and dates dates. Without the template
// nothing is written or counted.
TEST_F(DeliveryNoteList, ExcelSlipFromTheTemplateFolderReadsBackTyped)
{
    note("SJ/24/III/0001", 0, 3);
    QTemporaryDir templates, out;
    g.Setting->Path.Template = templates.path() + "/";
    auto list = openList<TFormqoINTSJ>(112, dev);
    select(*list, "BuktiTSJ", "SJ/24/III/0001");

    list->ActionSaveToExcel->trigger();
    EXPECT_EQ(infos(), QStringList{"File Template tidak dapat ditemukan."});
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoINTSJ"), "0");

    lxw_workbook* wb = workbook_new(QFile::encodeName(templates.filePath("SlipTSJ.xlsx")).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "SJ");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    worksheet_write_string(ws, 0, 0, "<FORMAT><maxdetail>5</maxdetail></FORMAT>", nullptr);
    worksheet_write_string(ws, 1, 0, "<gd>NmComp</gd>", nullptr);
    worksheet_write_string(ws, 2, 0, "<md>BuktiTSJ</md>", nullptr);
    worksheet_write_string(ws, 2, 1, "<md>TglTSJ</md>", date);
    worksheet_write_string(ws, 2, 2, "<md>AlamatGudang</md>", nullptr);
    worksheet_write_string(ws, 2, 3, "<md>NmMUser</md>", nullptr);
    for (int n = 1; n <= 5; ++n) {
        worksheet_write_string(ws, 2 + n, 0, QString("<dd><%1>NmMBrgShow</dd>").arg(n).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, 2 + n, 1, QString("<dd><%1>Qty</dd>").arg(n).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, 2 + n, 2, QString("<dd><%1>KdMStn</dd>").arg(n).toUtf8().constData(), nullptr);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    f.dialogs.clear();
    // The acting user's name stands in the slip's statement as a value, quote and all.
    list->ActiveUser.NmMUser = QStringLiteral("D'Arcy \\ \"Gudang\"");
    const QString file = out.filePath("sj.xlsx");
    f.dialogs.fileNames = {file};
    list->ActionSaveToExcel->trigger();
    ASSERT_EQ(f.dialogs.files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^SJ_SJ-24-III-0001_\\d{8}_\\d{4}").match(f.dialogs.files[0].FileName).hasMatch())
        << qPrintable(f.dialogs.files[0].FileName);
    XlsxReadBack book(file);
    ASSERT_TRUE(book.ok());
    // The format row of the template is not part of the slip.
    EXPECT_EQ(book.cell("A1").text, "PT Maju Jaya");
    EXPECT_EQ(book.cell("A2").text, "SJ/24/III/0001");
    EXPECT_EQ(book.cell("C2").text, "Gudang Jl. Jual 2");
    EXPECT_EQ(book.cell("D2").text, list->ActiveUser.NmMUser);
    const XlsxReadBack::Cell tgl = book.cell("B2");
    EXPECT_EQ(tgl.type, "");
    EXPECT_EQ(tgl.value, QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5))));
    EXPECT_EQ(book.style("B2").numberFormat, "dd/mm/yyyy");
    EXPECT_EQ(book.cell("A3").text, "Paku payung");
    EXPECT_EQ(book.cell("B3").type, "");
    EXPECT_EQ(book.cell("B3").value, "3");
    EXPECT_EQ(book.cell("C3").text, "PCS");
    EXPECT_FALSE(book.cell("A4").exists && !book.cell("A4").text.isEmpty()) << "one line only";
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoINTSJ"), "1");
    EXPECT_EQ(logs(), QStringList{"ISJ|" + scalarText("SELECT IdTSJ FROM qoINTSJ") + "|Print"});
}

}  // namespace
