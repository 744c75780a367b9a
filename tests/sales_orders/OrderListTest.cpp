// The quotation list (menu 311) and the sales-order list (menu 312): open, void and delete
// rules against the documents drawn from a row, the lists of those documents, and the two
// slips printed to PDF and read back.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/report/ReportPreview.h"
#include "sales/qoARTPenawaranForm.h"
#include "sales/qoARTPenawaranInputForm.h"
#include "sales/qoARTSOForm.h"
#include "sales/qoARTSOInputForm.h"
#include "shell/MainFormRegistry.h"
#include "tests/sales_orders/OrderListFixture.h"

using namespace ombrit::test;

namespace {

using OrderList = OrderListFixture;

// Edit of a quotation: one any later document names, even a void one, opens for viewing
// unasked, whoever acts; a free one opens for editing.
TEST_F(OrderList, UsedQuotationIsNeverEditedAgain)
{
    quotation("2024-0001");
    const int used = quotation("2024-0002");
    order("SO/24/03/0001", used, "Void", "1");
    auto list = openList<TFormqoARTPenawaran>(311, dev);
    const struct {
        const char* bukti;
        int mode;
    } cases[] = {{"2024-0001", 2}, {"2024-0002", 3}};
    for (const auto& c : cases) {
        select(*list, "BuktiTPenawaran", c.bukti);
        int mode = 0;
        whenModalIs<TFormqoARTPenawaranInput>([&](TFormqoARTPenawaranInput* w) { mode = w->Mode; });
        list->OpenRecord(2);
        EXPECT_EQ(mode, c.mode) << c.bukti;
    }
    EXPECT_TRUE(questions().isEmpty());
}

// A quotation whose only order is void: Void passes (live users only), Delete is refused
// naming that order; the void writes its log row and the row stays, shown void.
TEST_F(OrderList, VoidCountsLiveOrdersDeleteAlsoVoidOnes)
{
    const int id = quotation("2024-0003");
    order("SO/24/03/0002", id, "Void", "1");
    auto list = openList<TFormqoARTPenawaran>(311, dev);
    select(*list, "BuktiTPenawaran", "2024-0003");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Surat Penawaran Harga 2024-0003 sudah pernah digunakan pada transaksi PO In "
                                      "SO/24/03/0002."});
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoARTPenawaran"), "0");

    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Surat Penawaran No. '2024-0003' akan dibatalkan ?"});
    EXPECT_EQ(scalarText("SELECT Void FROM qoARTPenawaran"), "1");
    EXPECT_EQ(logs(), QStringList{QString("RTW|%1|Void").arg(id)});
    EXPECT_EQ(list->CurrentField("Void").AsInteger(), 1);
    EXPECT_FALSE(list->ActionVoid->isEnabled());
    EXPECT_FALSE(list->ActionEdit->isEnabled());
    EXPECT_FALSE(list->ActionPrint->isEnabled());
}

// Edit of a used order: asked only of a user with the re-edit right, who edits on Yes (the
// window's re-edit); without the right, or in a posted month, it opens for viewing unasked.
TEST_F(OrderList, EditOfAUsedOrderAsksOnlyWhoMayReedit)
{
    const int id = order("SO/24/03/0003", 0);
    ASSERT_TRUE(exec(QString("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, IdTSO, IdMCust) VALUES "
                             "('SJ/24/III/0001', '2024-03-07', %1, %2)")
                         .arg(id)
                         .arg(cust)));
    const TMUser noReedit = clerk(312, {1, 2, 3, 4, 5});
    const QString question =
        "PO In SO/24/03/0003 sudah pernah digunakan pada transaksi surat jalan SJ/24/III/0001. Dilanjutkan ?";
    const struct {
        bool developer;
        bool posted;
        int answer;
        int mode;
        bool asked;
        const char* why;
    } cases[] = {
        {true, false, TqoDialogService::Yes, 2, true, "re-edit right, Yes"},
        {true, false, TqoDialogService::No, 3, true, "re-edit right, No"},
        {false, false, TqoDialogService::Yes, 3, false, "no re-edit right"},
        {true, true, TqoDialogService::Yes, 3, false, "posted month, whatever the rights"},
    };
    for (const auto& c : cases) {
        exec(c.posted ? "INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)"
                      : "DELETE FROM qoGLPosting");
        auto list = openList<TFormqoARTSO>(312, c.developer ? dev : noReedit);
        select(*list, "BuktiTSO", "SO/24/03/0003");
        f.dialogs.clear();
        f.dialogs.answers = {c.answer};
        int mode = 0;
        bool inUse = false;
        whenModalIs<TFormqoARTSOInput>([&](TFormqoARTSOInput* w) {
            mode = w->Mode;
            inUse = w->InUse;
        });
        list->OpenRecord(2);
        EXPECT_EQ(mode, c.mode) << c.why;
        EXPECT_EQ(inUse, c.mode == 2) << c.why;
        EXPECT_EQ(questions(), c.asked ? QStringList{question} : QStringList()) << c.why;
        f.dialogs.answers.clear();
    }
}

// Deleting the last row goes to the row before it; deleting the only row leaves none. Each
// delete writes its log row.
TEST_F(OrderList, DeleteGoesToThePreviousRowAfterTheLast)
{
    const int first = order("SO/24/03/0004", 0);
    const int second = order("SO/24/03/0005", 0);
    auto list = openList<TFormqoARTSO>(312, dev);
    select(*list, "BuktiTSO", "SO/24/03/0005");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data PO In No. 'SO/24/03/0005' akan dihapus ?"});
    EXPECT_EQ(list->CurrentField("BuktiTSO").AsString(), "SO/24/03/0004");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(list->DataSource->rowCount(), 0);
    EXPECT_EQ(logs(), (QStringList{QString("RSO|%1|Delete").arg(second), QString("RSO|%1|Delete").arg(first)}));
}

// The lists of the documents around a row: shown by the rights on their menus, enabled where
// a window is registered; "Tampilkan Penawaran" of an order without one tells so, and the
// quotation list opens the order list filtered on its number.
TEST_F(OrderList, RelatedListsOpenFilteredOnTheRow)
{
    const int q = quotation("2024-0004");
    order("SO/24/03/0006", q);
    order("SO/24/03/0007", 0);
    RegisterMainWindow<TFormqoARTSO>(312);
    RegisterMainWindow<TFormqoARTPenawaran>(311);
    {
        auto orders = openList<TFormqoARTSO>(312, dev);
        select(*orders, "BuktiTSO", "SO/24/03/0007");
        auto* show = orders->findChild<QAction*>("ActionShowTPenawaran");
        ASSERT_TRUE(show && show->isVisible() && show->isEnabled());
        EXPECT_TRUE(modalsOpenedBy([&] { show->trigger(); }).isEmpty());
        EXPECT_EQ(infos(), QStringList{"Data Penawaran untuk PO In SO/24/03/0007 tidak ada."});

        QStringList shown;
        select(*orders, "BuktiTSO", "SO/24/03/0006");
        whenModalIs<TFormqoARTPenawaran>([&](TFormqoARTPenawaran* w) {
            for (int r = 0; r < w->DataSource->rowCount(); ++r)
                shown << w->DataSource->Value(r, "BuktiTPenawaran").toString();
        });
        show->trigger();
        EXPECT_EQ(shown, QStringList{"2024-0004"});
    }
    {
        auto quotations = openList<TFormqoARTPenawaran>(311, dev);
        select(*quotations, "BuktiTPenawaran", "2024-0004");
        EXPECT_EQ(quotations->CurrentField("BuktiTSO").AsString(), "SO/24/03/0006");
        QStringList shown;
        whenModalIs<TFormqoARTSO>([&](TFormqoARTSO* w) {
            EXPECT_EQ(w->PresetField1, "BuktiTPenawaran");
            for (int r = 0; r < w->DataSource->rowCount(); ++r)
                shown << w->DataSource->Value(r, "BuktiTSO").toString();
        });
        quotations->findChild<QAction*>("ActionShowTSO")->trigger();
        EXPECT_EQ(shown, QStringList{"SO/24/03/0006"});
        // No purchase-order list is registered in this program yet.
        auto* po = quotations->findChild<QAction*>("ActionShowTPO");
        EXPECT_EQ(po->isEnabled(), static_cast<bool>(MainWindowFactory(211)));
    }
    // A clerk with rights on the order list alone sees only its action.
    const int level = addLevel(g, QStringLiteral("PJL"), 5);
    grant(g, level, 311, 8);
    grant(g, level, 312, 8);
    TMUser seller;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(addUser(g, QStringLiteral("PENJUAL"), QStringLiteral("rahasia"), level), seller));
    auto quotations = openList<TFormqoARTPenawaran>(311, seller);
    for (const char* name : {"ActionShowTSO", "ActionShowTPO", "ActionShowTSJ", "ActionShowTJual"})
        EXPECT_EQ(quotations->findChild<QAction*>(name)->isVisible(), QByteArray(name) == "ActionShowTSO") << name;
    UnregisterMainWindow(311);
    UnregisterMainWindow(312);
}

// The quotation letter printed to PDF from the preview: heading, the opening naming the
// request, the net unit price, the line's remark and delivery time, the discount only when
// there is one, the terms numbered on; each print counts once and logs.
TEST_F(OrderList, QuotationLetterPrintsToPdf)
{
    const QString amounts = "Bruto, DiscP, DiscV, DPP, PPNP, PPNV, Netto";
    const int withDisc = quotation("2024-0005",
                                   "NoPermintaanPenawaran, Attn, TempatPenyerahan, GaransiValue, GaransiJangkaWaktu, " + amounts,
                                   "'REQ-77', 'Pak Andi', 'Gudang Pembeli', 1, 0, 300000, 10, 30000, 270000, 11, 29700, 299700");
    ASSERT_TRUE(exec(QString("INSERT INTO qoARTPenawaranD (IdTPenawaran, IdMBrg, Qty, HrgStn, DiscP, DiscV, SubTotal, "
                             "DeliveryTime, Keterangan) VALUES (%1, %2, 3, 100000, 0, 2500, 292500, '2 minggu', "
                             "'Warna abu')")
                         .arg(withDisc)
                         .arg(paku)));
    quotation("2024-0006", "GaransiValue, GaransiJangkaWaktu, " + amounts, "6, 1, 50000, 0, 0, 50000, 11, 5500, 55500");
    ASSERT_TRUE(exec(QString("INSERT INTO qoARTPenawaranD (IdTPenawaran, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                             "(%1, %2, 5, 10000, 50000)")
                         .arg(last("qoARTPenawaran", "IdTPenawaran"))
                         .arg(baut)));
    auto list = openList<TFormqoARTPenawaran>(311, dev);
    QTemporaryDir dir;
    const struct {
        const char* bukti;
        QStringList has, hasNot;
    } cases[] = {
        {"2024-0005",
         {"Nomor", ": 2024-0005", ": 1 Berkas", ": Penawaran Harga", "Bandung, 05 Maret 2024", "Kepada Yth,",
          "Toko Sinar, Jl. Surat 9", "Attn : Pak Andi", "Dengan Hormat,",
          "Sehubungan dengan Permintaan Penawaran REQ-77, dengan ini kami mengajukan penawaran harga sebagai berikut :",
          "Harga Satuan", "Jumlah Harga", "Rupiah", "1.", "Paku Beton", "PB-5", "97.500", "292.500", "Warna abu",
          "Delivery Time : 2 minggu", "Total :", "300.000", "Disc 10 % :", "30.000", "PPN 11 % :", "29.700",
          "Grand Total :", "299.700", "1. Mata Uang : Rupiah (IDR)", "2. Masa Berlaku", "3. Pembayaran",
          "4. Tempat Penyerahan : Gudang Pembeli", "5. Garansi : 1 Tahun", "Prepared By", "Budi Sales", "0812-555",
          "Halaman 1 dari 1"},
         {}},
        {"2024-0006",
         {"Dengan ini kami mengajukan penawaran harga sebagai berikut :", "Baut Roda", "10.000", "50.000",
          "4. Garansi : 6 Bulan", "55.500"},
         {"Disc", "Sehubungan", "Attn", "Delivery Time", "Tempat Penyerahan", "5. Garansi"}},
    };
    for (const auto& c : cases) {
        select(*list, "BuktiTPenawaran", c.bukti);
        const QString pdf = dir.filePath(QString(c.bukti) + ".pdf");
        whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
        list->PrintRecord(0);
        // Read as one line of words: the opening wraps where the page ends.
        const QString out = pdfText(pdf).simplified();
        for (const QString& t : c.has)
            EXPECT_TRUE(out.contains(t.simplified())) << c.bukti << ": " << qPrintable(t) << "\n" << qPrintable(out);
        for (const QString& t : c.hasNot)
            EXPECT_FALSE(out.contains(t)) << c.bukti << ": " << qPrintable(t) << "\n" << qPrintable(out);
    }
    EXPECT_EQ(rows(g, "SELECT BuktiTPenawaran, CountPrint FROM qoARTPenawaran ORDER BY IdTPenawaran"),
              (QStringList{"2024-0005|1", "2024-0006|1"}));
    EXPECT_EQ(logs().size(), 2);
    for (const QString& l : logs())
        EXPECT_TRUE(l.startsWith("RTW|") && l.endsWith("|Print")) << qPrintable(l);
}

// The order form from its built-in layout (the company's name standing in when blank), then
// from a template file in the report folder, which replaces the built-in one whole.
TEST_F(OrderList, OrderFormPrintsToPdfAndATemplateFileReplacesIt)
{
    const int id = order("SO/24/03/0008", 0, "Keterangan, Bruto, DiscP, DiscV, DPP, PPNP, PPNV, Netto",
                         "'Kirim pagi', 120000, 5, 6000, 114000, 11, 12540, 126540");
    ASSERT_TRUE(exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
                             "(%1, %2, 4, 10000, 40000), (%1, %3, 8, 10000, 80000)")
                         .arg(id)
                         .arg(paku)
                         .arg(baut)));
    ASSERT_TRUE(exec("UPDATE qoSYGlobalInfo SET NmComp = ''"));
    QTemporaryDir dir, reports;
    g.Setting->Path.Report = reports.path() + "/";
    auto list = openList<TFormqoARTSO>(312, dev);
    select(*list, "BuktiTSO", "SO/24/03/0008");
    const QString pdf = dir.filePath("so.pdf");
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(pdf)); });
    list->PrintRecord(0);
    QString out = pdfText(pdf);
    for (const char* t : {"No. PO :", "SO/24/03/0008", "06 Maret 2024", "COMPANY NAME", "Kode", "Nama Barang", "Hrg Stn",
                          "PAKU", "Paku Beton", "BAUT", "40.000", "80.000", "Total Qty :", "12", "Keterangan :",
                          "Kirim pagi", "Bruto :", "120.000", "Disc : 5 % :", "6.000", "PPN : 11 % :", "12.540",
                          "Netto :", "126.540", "Halaman 1 dari 1"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(out);

    QFile file(reports.filePath("SlipTSO.fr3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<report version="1" name="SlipTSO"><page paper="A4"><band type="reportTitle" height="10">)"
               R"(<text name="MemoOwn" left="0" top="0" width="150" height="5">FORM SENDIRI [frxDBDatasetMaster."BuktiTSO"]</text>)"
               R"(</band></page></report>)");
    file.close();
    const QString own = dir.filePath("own.pdf");
    whenModalIs<ReportPreview>([&](ReportPreview* preview) { EXPECT_TRUE(preview->exportPdf(own)); });
    list->PrintRecord(0);
    out = pdfText(own);
    EXPECT_TRUE(out.contains("FORM SENDIRI SO/24/03/0008")) << qPrintable(out);
    EXPECT_FALSE(out.contains("Total Qty")) << qPrintable(out);
    EXPECT_EQ(scalarText("SELECT CountPrint FROM qoARTSO"), "2");
    EXPECT_EQ(logs(), (QStringList{QString("RSO|%1|Print").arg(id), QString("RSO|%1|Print").arg(id)}));
}

}  // namespace
