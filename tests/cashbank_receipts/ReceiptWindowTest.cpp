// Cash/bank receipt and payment windows on the real server (menus 811 and 812): documents of
// every header kind with lines of every means kind saved through the entry window, the number
// following the header kind, proposed amounts at the rate of the document's date and the
// balance question, the balance read again under a lock by the save, the list (documents
// without lines too, the line means joined), the change of number and the slip.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBTTransferForm.h"
#include "cashbank/qoKBTTransferInputForm.h"
#include "cashbank/qoKBWindows.h"
#include "forms/qoBrowseForm.h"
#include "forms/qoListParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "shell/MainFormRegistry.h"
#include "tests/cashbank_docs/GiroTables.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

using Input = TFormqoKBTTransferInput;

const char* const kMore[] = {"qoKBMKas", "qoARTSACust", "qoAPTSASup", "qoARTDPCust", "qoAPTDPSup", "qoGLMCurrency",
                             "qoGLTKurs", "qoARMSales", "qoSYLogTrans", "qoSYGlobalInfo"};

class ReceiptWindow : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        for (const char* t : kGiroTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        for (const char* t : kMore)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 9001");
        for (const char* s : {
                 "INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Maju Jaya')",
                 "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
                 "(1, 'IDR', 'Rupiah', 1), (2, 'USD', 'Dollar', 0)",
                 // The rate of 5 March 2024 is the one of the 4th; the 10th's comes later.
                 "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES "
                 "(2, '2024-02-20', 1, 15000.5), (2, '2024-03-04', 1, 15512.345678), (2, '2024-03-10', 1, 16000)",
                 "INSERT INTO qoGLMPrk (IdMPrk, Periode, KdMPrk, NmMPrk, Aktif) VALUES (9001, 0, '4101', 'Pendapatan Lain', 1)",
                 "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1), "
                 "(2, 'KAS-2', 'Kas Kecil', 1)",
                 "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
                 "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, 'REK-1', 'PT Kita', 1, 1), "
                 "(2, 'REK-2', 'PT Kita Dua', 1, 1)",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkDP) VALUES (1, 'C-1', 'Toko Sejahtera', 9001)",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')",
                 "INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, Aktif) VALUES (1, 'SL-1', 'Budi', 1)",
                 "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMCust, IdMBank, Nominal, TglJT) VALUES "
                 "(1, 'GM-1', 1, 1, 5000, '2024-06-03'), (2, 'GM-2', 1, 1, 300, '2024-06-03')",
                 "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMSup, IdMRek, Nominal, TglJT) VALUES "
                 "(1, 'GK-1', 1, 1, 5000, '2024-06-03'), (2, 'GK-2', 1, 1, 300, '2024-06-03')",
                 "INSERT INTO qoARTSACust (IdTSACust, BuktiTSACust, IdMCust, IdMCurrency, Kurs, Jml, IsDP) VALUES "
                 "(1, 'SAC-1', 1, 1, 1, 1000, 1)",
                 "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, IdMCust, IdMCurrency, Kurs, Total, TglTDPCust) VALUES "
                 "(1, 'DPC-1', 1, 2, 15000, 100, '2024-03-01')",
                 "INSERT INTO qoAPTSASup (IdTSASup, BuktiTSASup, IdMSup, IdMCurrency, Kurs, Jml, IsDP) VALUES "
                 "(1, 'SAS-1', 1, 1, 1, 1000, 1)",
                 "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, IdMSup, IdMCurrency, Kurs, Total) VALUES "
                 "(1, 'DPS-1', 1, 1, 1, 1000)"})
            ASSERT_TRUE(exec(s)) << s;
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    std::unique_ptr<TFormqoKBTTransfer> openList(int MK)
    {
        std::unique_ptr<TFormqoKBTTransfer> list(
            CreateForm<TFormqoKBTTransfer>(nullptr, &g, dev, MK == 1 ? 811 : 812, MK));
        showActive(list.get());
        return list;
    }
    // Opens the entry window through action (New, or Edit on the current row), dated tgl
    // when new, and acts in it; a window left open is closed without saving.
    void inWindow(QAction* action, const std::function<void(Input&)>& act, QDate tgl = QDate(2024, 3, 5))
    {
        bool opened = false;
        whenModalIs<Input>([&](Input* w) {
            opened = true;
            if (w->Mode == 1)
                w->EditTgl->setDateTime(QDateTime(tgl, QTime(0, 0)));
            act(*w);
            f.dialogs.answers.push_back(TqoDialogService::No);
        });
        action->trigger();
        EXPECT_TRUE(opened);
    }
    static void header(Input& w, const char* kode)
    {
        w.EditKdMRef->setText(QString::fromUtf8(kode));
        emit w.EditKdMRef->editingFinished();
    }
    // A cell of the line being typed, as the cell editor commits it.
    static void setCell(Input& w, const char* field, const char* value)
    {
        w.DataSource->setData(w.DataSource->index(w.ClientDataSet->CurrentRow(), LineColumn(w, field)),
                              QString::fromUtf8(value));
    }
    static QString cell(Input& w, const char* field) { return w.ClientDataSet->FieldByName(QLatin1String(field)).AsString(); }
    void save(Input& w)
    {
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }
    // A document moves something or is refused: the one line a test of the header needs.
    static void oneLine(Input& w) { TypeLine(w, {{"KdMRef", "KAS-2"}, {"Keterangan", "x"}, {"Jml", "1"}}); }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }
    static QStringList headers()
    {
        return rowTexts("SELECT CONCAT_WS('|', BuktiTTransfer, MK, JenisMRef, IdMRef, Total, IdMSales, Void, CountEdit) "
                        "FROM qoKBTTransfer ORDER BY IdTTransfer");
    }
    static QStringList lines(const QString& Bukti)
    {
        return rowTexts("SELECT CONCAT_WS('|', d.JenisMRef, d.IdMRef, d.Jml, d.IdMCurrency, d.Kurs, d.Keterangan) "
                        "FROM qoKBTTransferD d JOIN qoKBTTransfer t ON t.IdTTransfer = d.IdTTransfer "
                        "WHERE t.BuktiTTransfer = '" + Bukti + "' ORDER BY d.IdTTransferD");
    }
    static QStringList logs()
    {
        return rowTexts("SELECT CONCAT_WS('|', JenisTrans, IdTrans, Activity) FROM qoSYLogTrans ORDER BY IdLogTrans");
    }
    // The id of the document numbered Bukti.
    static QString idOf(const QString& Bukti)
    {
        return scalarText("SELECT IdTTransfer FROM qoKBTTransfer WHERE BuktiTTransfer = '" + Bukti + "'");
    }
    static void select(TFormqoKBTTransfer& list, const QString& bukti)
    {
        TqoDataGridModel* m = list.DataSource;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, QStringLiteral("BuktiTTransfer")).toString() == bukti) {
                list.DBGrid->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(bukti);
    }
};

// A receipt and a payment of each header kind, each with a line of every means kind of the
// other side, saved through the window: the number's prefix follows the header kind and the
// direction, every line keeps its means and amount, a down payment in dollars its rate of
// the document's date as read (not rounded), the total is the lines' sum, and the log row.
TEST_F(ReceiptWindow, EveryHeaderKindWithEveryLineKindSavesWithItsPrefix)
{
    struct Case {
        int mk;
        const char* headerKode;
        const char* number;
        const char* headerRow;  // JenisMRef|IdMRef
        const char* giro, *sa, *dp;
        QStringList lineRows;   // G, S, D as stored
    } cases[] = {
        {1, "KAS-1", "KM/24/03/0001", "K|1", "GK-1", "SAS-1", "DPS-1",
         {"G|1|30.0000|1|1.000000|giro", "S|1|40.0000|1|1.000000|sa", "D|1|50.0000|1|1.000000|dp"}},
        {1, "REK-1", "BM/24/03/0001", "B|1", "GK-1", "SAS-1", "DPS-1",
         {"G|1|30.0000|1|1.000000|giro", "S|1|40.0000|1|1.000000|sa", "D|1|50.0000|1|1.000000|dp"}},
        {1, "GM-1", "GM/24/03/0001", "G|1", "GK-1", "SAS-1", "DPS-1",
         {"G|1|30.0000|1|1.000000|giro", "S|1|40.0000|1|1.000000|sa", "D|1|50.0000|1|1.000000|dp"}},
        // Payments spend the customers' side; the customer's down payment is in dollars.
        {0, "KAS-1", "KK/24/03/0001", "K|1", "GM-1", "SAC-1", "DPC-1",
         {"G|1|30.0000|1|1.000000|giro", "S|1|40.0000|1|1.000000|sa", "D|1|50.0000|2|15512.345678|dp"}},
        {0, "REK-1", "BK/24/03/0001", "B|1", "GM-1", "SAC-1", "DPC-1",
         {"G|1|30.0000|1|1.000000|giro", "S|1|40.0000|1|1.000000|sa", "D|1|50.0000|2|15512.345678|dp"}},
        {0, "GK-1", "GK/24/03/0001", "G|1", "GM-1", "SAC-1", "DPC-1",
         {"G|1|30.0000|1|1.000000|giro", "S|1|40.0000|1|1.000000|sa", "D|1|50.0000|2|15512.345678|dp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto list = openList(c.mk);
        inWindow(list->ActionNew, [&](Input& w) {
            EXPECT_EQ(w.windowTitle(), c.mk == 1 ? "Terima Kas/Bank/Giro Masuk" : "Pembayaran Kas/Bank/Giro Keluar");
            EXPECT_EQ(w.Sales->isVisibleTo(&w), c.mk == 0);
            header(w, c.headerKode);
            if (c.mk == 0)
                w.Sales->Take("SL-1");
            TypeLine(w, {{"KdMRef", "KAS-2"}, {"Keterangan", "kas"}, {"Jml", "10"}});
            TypeLine(w, {{"KdMRef", "REK-2"}, {"Keterangan", "bank"}, {"Jml", "20"}});
            TypeLine(w, {{"KdMRef", c.giro}, {"Keterangan", "giro"}, {"Jml", "30"}});
            TypeLine(w, {{"KdMRef", c.sa}, {"Keterangan", "sa"}, {"Jml", "40"}});
            TypeLine(w, {{"KdMRef", c.dp}, {"Keterangan", "dp"}, {"Jml", "50"}});
            TypeLine(w, {{"KdMRef", "4101"}, {"Keterangan", "akun"}, {"Jml", "60"}});
            save(w);
        });
        const QString sales = c.mk == 0 ? "1" : "0";
        EXPECT_EQ(headers().last(), QString::fromLatin1(c.number) + "|" + QString::number(c.mk) + "|" + c.headerRow +
                                        "|210.0000|" + sales + "|0|0");
        const QStringList expected = QStringList{"K|2|10.0000|1|1.000000|kas", "B|2|20.0000|1|1.000000|bank"} +
                                     c.lineRows + QStringList{"P|9001|60.0000|1|1.000000|akun"};
        EXPECT_EQ(lines(c.number), expected);
        const QString id = scalarText("SELECT IdTTransfer FROM qoKBTTransfer WHERE BuktiTTransfer = '" +
                                      QString::fromLatin1(c.number) + "'");
        EXPECT_EQ(logs().last(), "KTR|" + id + "|Create");
        EXPECT_EQ(list->CurrentField("BuktiTTransfer").AsString(), c.number);
        EXPECT_EQ(list->CurrentField("KdMRefD").AsString(),
                  QStringList({"KAS-2", "REK-2", c.giro, c.sa, c.dp, "4101"}).join(","));
    }
    EXPECT_TRUE(questions().isEmpty()) << qPrintable(questions().join("; "));
}

// A giro or down payment proposes what is left of it at the line's rate; taking more is
// asked about (No keeps the line in edit), a cash line never; a code typed into a new line
// (an account line first) that names a cash account is found by the kind-less look-up; an
// unknown code is refused.
TEST_F(ReceiptWindow, LineMeansProposeWhatIsLeftAndAskPastIt)
{
    auto list = openList(0);
    QStringList proposed;
    bool firstPost = true, secondPost = false;
    inWindow(list->ActionNew, [&](Input& w) {
        header(w, "KAS-1");
        TypeLine(w, {{"KdMRef", "gm-2"}});
        proposed << cell(w, "KdMRef") << cell(w, "JenisMRef") << cell(w, "Jml") << cell(w, "KdMCurrency");
        setCell(w, "Jml", "350");
        setCell(w, "Keterangan", "lebih");
        f.dialogs.answers.push_back(TqoDialogService::No);
        firstPost = w.ClientDataSet->Post();
        f.dialogs.answers.push_back(TqoDialogService::Yes);
        secondPost = w.ClientDataSet->Post();
        TypeLine(w, {{"KdMRef", "DPC-1"}});
        proposed << cell(w, "Jml") << QString::number(cell(w, "Kurs").toDouble(), 'f', 6) << cell(w, "KdMCurrency");
        setCell(w, "Jml", "1");
        setCell(w, "Keterangan", "dp");
        TypeLine(w, {{"KdMRef", "KAS-2"}, {"Keterangan", "kas"}, {"Jml", "999999"}});
        proposed << cell(w, "JenisMRef");
        TypeLine(w, {{"KdMRef", "TIDAK-ADA"}});
        w.ClientDataSet->Cancel();
        save(w);
    });
    EXPECT_EQ(proposed, (QStringList{"GM-2", "G", "300", "IDR", "1551234.5678", "15512.345678", "USD", "K"}));
    EXPECT_FALSE(firstPost);
    EXPECT_TRUE(secondPost);
    EXPECT_EQ(questions(), QStringList(2, "Saldo saat ini 300. Saldo lebih kecil dari 0. Dilanjutkan ?"));
    EXPECT_EQ(warnings(), QStringList{"Kode TIDAK-ADA tidak ada."});
    EXPECT_EQ(headers(), QStringList{"KK/24/03/0001|0|K|1|1000350.0000|0|0|0"});
}

// "Tambah Master Giro" beside the header means, and Shift+F3 in it, open the giro master of
// the direction on a fresh record; nothing is taken into the header.
TEST_F(ReceiptWindow, TheHeaderOffersToAddAGiroOfItsDirection)
{
    RegisterCashBankModule();
    for (const int mk : {1, 0}) {
        SCOPED_TRACE(mk);
        auto list = openList(mk);
        inWindow(list->ActionNew, [&](Input& w) {
            auto* add = w.findChild<QPushButton*>("ButtonAddMGiro");
            ASSERT_NE(add, nullptr);
            EXPECT_TRUE(add->isVisible());
            for (const bool byKey : {false, true}) {
                int menu = 0;
                whenModal([&](QWidget* m) {
                    auto* input = dynamic_cast<TFormqoEntry*>(m);
                    ASSERT_NE(input, nullptr);
                    if (input->Mode == 1) menu = input->MenuId;
                    input->ActionCancel->trigger();
                });
                if (byKey) {
                    w.EditKdMRef->setFocus();
                    press(&w, Qt::Key_F3, Qt::ShiftModifier);
                } else {
                    add->click();
                }
                EXPECT_EQ(menu, mk == 1 ? 804 : 805) << byKey;
            }
            EXPECT_TRUE(w.EditKdMRef->text().isEmpty());
        });
    }
}

// The pickers: the header offers the means of the direction's side, the lines those of the
// other side with down payments and accounts; a code half typed before F4 is no leaving.
TEST_F(ReceiptWindow, PickersOfferEachSidesMeans)
{
    auto list = openList(1);
    const auto offered = [](TFormqoBrowse* b) {
        QStringList codes;
        for (int r = 0; r < b->DataSource->rowCount(); ++r)
            codes << b->DataSource->Value(r, "KdMRef").toString();
        codes.sort();
        return codes;
    };
    const auto pick = [](TFormqoBrowse* b, const QString& Kode) {
        for (int r = 0; r < b->DataSource->rowCount(); ++r)
            if (b->DataSource->Value(r, "KdMRef").toString() == Kode)
                b->DBGrid->setCurrentIndex(b->DataSource->index(r, 0));
        b->ActionOnEnter->trigger();
    };
    QStringList header, lineMeans;
    inWindow(list->ActionNew, [&](Input& w) {
        whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
            b->FilterText.clear();
            b->LoadWithoutFilters();
            header = offered(b);
            pick(b, "GM-1");
        });
        w.EditKdMRef->setText("RE");
        w.EditKdMRef->setFocus();
        w.ButtonBrowseMRef->click();
        EXPECT_EQ(w.EditKdMRef->text(), "GM-1");
        EXPECT_EQ(w.LabelJenisMRefShow->text(), "Giro :");
        whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
            lineMeans = offered(b);
            pick(b, "GK-2");
        });
        w.DBGrid->setFocus();
        w.ClientDataSet->Append();
        w.DBGrid->setCurrentIndex(w.DataSource->index(0, LineColumn(w, "KdMRef")));
        w.ActionBrowse->trigger();
        EXPECT_EQ(cell(w, "KdMRef"), "GK-2");
        EXPECT_EQ(cell(w, "JenisMRef"), "G");
        EXPECT_EQ(cell(w, "Jml"), "300");
    });
    EXPECT_EQ(header, (QStringList{"GM-1", "GM-2", "KAS-1", "KAS-2", "REK-1", "REK-2"}));
    EXPECT_EQ(lineMeans,
              (QStringList{"4101", "DPS-1", "GK-1", "GK-2", "KAS-1", "KAS-2", "REK-1", "REK-2", "SAS-1"}));
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join("; "));
}

// The save reads every giro and down payment it spends again under its lock: spent by
// another save since the window read it, the document is refused and nothing is stored;
// spending what the clerk agreed to past the balance stands. An edit leaves the document
// itself out, so saving the same amounts again asks nothing.
TEST_F(ReceiptWindow, SaveReadsSpentBalancesAgainUnderItsLock)
{
    auto list = openList(0);
    bool validated = false, saved = true;
    inWindow(list->ActionNew, [&](Input& w) {
        header(w, "KAS-1");
        TypeLine(w, {{"KdMRef", "GM-2"}, {"Keterangan", "giro"}});
        w.ClientDataSet->Post();
        validated = w.ValidateData();
        // Another workstation spends the giro meanwhile.
        exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK, JenisMRef, IdMRef, Total) "
             "VALUES (90, 'LAIN', 0, 'K', 1, 100)");
        exec("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES (90, 'G', 2, 100, 1)");
        saved = w.SaveData();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_TRUE(validated);
    EXPECT_FALSE(saved);
    EXPECT_EQ(warnings(), QStringList{"Saldo GM-2 sudah berubah, saldo saat ini 200. Data tidak bisa disimpan."});
    EXPECT_EQ(headers(), QStringList{"LAIN|0|K|1|100.0000|0|0|0"});

    exec("UPDATE qoKBTTransfer SET Hapus = 1 WHERE IdTTransfer = 90");
    inWindow(list->ActionNew, [&](Input& w) {
        header(w, "KAS-1");
        TypeLine(w, {{"KdMRef", "GM-2"}, {"Keterangan", "giro"}});
        save(w);
    });
    list->ActionRefresh->trigger();
    select(*list, "KK/24/03/0001");
    const QString lineId = scalarText("SELECT IdTTransferD FROM qoKBTTransferD WHERE JenisMRef = 'G' AND IdTTransfer <> 90");
    inWindow(list->ActionEdit, [&](Input& w) {
        EXPECT_EQ(w.Mode, 2);
        EXPECT_EQ(w.LabelTotal->text(), "Total : 300,00");
        TypeLine(w, {{"KdMRef", "KAS-2"}, {"Keterangan", "kas"}, {"Jml", "5"}});
        save(w);
    });
    EXPECT_FALSE(questions().join(" ").contains("Saldo")) << qPrintable(questions().join("; "));
    EXPECT_EQ(headers().last(), "KK/24/03/0001|0|K|1|305.0000|0|0|1");
    EXPECT_EQ(scalarText("SELECT IdTTransferD FROM qoKBTTransferD WHERE JenisMRef = 'G' AND IdTTransfer <> 90"), lineId);
}

// A line at a rate of 0 (the dollar's rate of the day stored as 0) is refused as a document's
// rate of 0 is, when it is typed and when a document stored so is saved again: the ledger
// would take it at 1, the supplier's down payment it gives back at nothing. Nothing changes.
TEST_F(ReceiptWindow, ALineAtARateOf0IsRefused)
{
    for (const char* s : {"INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, IdMSup, IdMCurrency, Kurs, Total) VALUES "
                          "(2, 'DPS-2', 1, 2, 15000, 100)",
                          "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES "
                          "(2, '2024-03-05', 1, 0)",
                          "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, "
                          "Total, Kurs) VALUES (7, 'KM/24/03/0007', '2024-03-05', 1, 'K', 1, 77000, 1)",
                          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, "
                          "Keterangan) VALUES (7, 'D', 2, 77000, 2, 0, 'kembali')"})
        ASSERT_TRUE(exec(s)) << s;
    const QStringList stored = headers();
    const QStringList storedLines = lines("KM/24/03/0007");
    auto list = openList(1);
    bool typed = true, saved = true;
    inWindow(list->ActionNew, [&](Input& w) {
        header(w, "KAS-1");
        TypeLine(w, {{"KdMRef", "DPS-2"}, {"Jml", "77000"}, {"Keterangan", "kembali"}});
        EXPECT_EQ(cell(w, "Kurs").toDouble(), 0);
        typed = w.ClientDataSet->Post();
        EXPECT_EQ(w.ClientDataSet->LastError(), "Kurs harus lebih besar dari 0.");
        f.dialogs.clear();
        w.ActionSave->trigger();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_FALSE(typed);
    EXPECT_EQ(warnings(), QStringList{"Kurs harus lebih besar dari 0."});
    f.dialogs.clear();
    list->ActionRefresh->trigger();
    select(*list, "KM/24/03/0007");
    inWindow(list->ActionEdit, [&](Input& w) {
        EXPECT_EQ(w.Mode, 2);
        w.EditKeterangan->setPlainText("diubah");
        w.ActionSave->trigger();
        saved = !w.isVisible();
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(warnings(), QStringList{"Kurs harus lebih besar dari 0."});
    EXPECT_EQ(headers(), stored);
    EXPECT_EQ(lines("KM/24/03/0007"), storedLines);
}

// Lines whose sum passes what money holds: the total says so and the save is refused naming
// it, before any statement; nothing is stored and the lines stay in the window.
TEST_F(ReceiptWindow, TotalPastTheRangeRefusesTheSaveNamingIt)
{
    auto list = openList(1);
    bool saved = true;
    inWindow(list->ActionNew, [&](Input& w) {
        header(w, "KAS-1");
        TypeLine(w, {{"KdMRef", "KAS-2"}, {"Keterangan", "kas"}, {"Jml", "500.000.000.000.000"}});
        TypeLine(w, {{"KdMRef", "4101"}, {"Keterangan", "akun"}, {"Jml", "500.000.000.000.000"}});
        ASSERT_TRUE(w.ClientDataSet->Post()) << qPrintable(w.ClientDataSet->LastError());
        f.dialogs.clear();
        w.ActionSave->trigger();
        saved = !w.isVisible();
        EXPECT_EQ(w.LabelTotal->text(), "Total : melebihi batas");
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 2);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(warnings(), QStringList{Currency::RangeText("Total")});
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Error), QStringList{});
    EXPECT_EQ(headers(), QStringList{});
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBTTransferD"), "0");
}

// A clerk at a workstation of its own: a payment from cash whose one line spends the whole
// of giro GM-2 (proposed 300), checked, then saved when told to. Exit 0 when saved, 1 when
// refused with the changed-balance warning, 2 otherwise; the messages on the output.
const bool kGiroClerk = RegisterChildRole(QStringLiteral("giro-clerk"), [](const QStringList&) {
    ScriptedDialogs dialogs;
    Workstation ws;
    if (!ws.connect())
        return 100;
    TMUser dev;
    if (!TDBMUser(nullptr, ws.global.get()).GetById(TDBMUser::DeveloperId, dev))
        return 101;
    TTTransfer record;
    record.MK = 0;
    record.TglTTransfer = QDate(2024, 3, 5).startOfDay();
    std::unique_ptr<Input> w(CreateForm<Input>(nullptr, ws.global.get(), &dev, 812, &record, 1));
    showActive(w.get());
    w->EditKdMRef->setText("KAS-1");
    emit w->EditKdMRef->editingFinished();
    TypeLine(*w, {{"KdMRef", "GM-2"}, {"Keterangan", "giro"}});
    if (!w->ValidateData() || !ReadyThenWait())
        return 102;
    const bool saved = w->SaveData();
    for (const ScriptedDialogs::Shown& m : dialogs.shown)
        std::printf("%s\n", qPrintable(m.text));
    if (saved)
        return 0;
    return dialogs.texts(TqoDialogService::Warning) ==
                   QStringList{"Saldo GM-2 sudah berubah, saldo saat ini 0. Data tidak bisa disimpan."}
               ? 1
               : 2;
});

// Two workstations spending the same giro at the same moment: one saves, the other is
// refused; the giro is spent once.
TEST_F(ReceiptWindow, TwoWorkstationsCannotBothSpendOneGiro)
{
    auto children = StartTogether(QStringLiteral("giro-clerk"), {{}, {}});
    ASSERT_EQ(children.size(), 2u);
    QList<int> codes;
    std::string output;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(5 * 60 * 1000));
        codes << child->exitCode();
        output += child->readAllStandardOutput().toStdString() + child->readAllStandardError().right(2000).toStdString();
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QList<int>{0, 1})) << output;
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', t.BuktiTTransfer, d.JenisMRef, d.IdMRef, d.Jml) FROM qoKBTTransfer t "
                       "JOIN qoKBTTransferD d ON d.IdTTransfer = t.IdTTransfer"),
              QStringList{"KK/24/03/0001|G|2|300.0000"});
}

// Both menus open the list of their direction; a document saved without lines is listed,
// void ones too, the line means joined; the row limit and filters narrow the documents;
// receipts show no salesman column.
TEST_F(ReceiptWindow, ListShowsEveryDocumentOfItsDirection)
{
    RegisterCashBankModule();
    for (const auto& [menu, name] : {std::pair{811, "FormqoKBTTransferMasuk"}, std::pair{812, "FormqoKBTTransferKeluar"}}) {
        std::unique_ptr<QDialog> fromMenu(MainWindowFactory(menu)({nullptr, &g, &dev, menu, false}));
        auto* list = qobject_cast<TFormqoKBTTransfer*>(fromMenu.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->MK, menu == 811 ? 1 : 0);
        EXPECT_EQ(list->objectName(), name);
    }
    auto receipts = openList(1);
    EXPECT_EQ(receipts->windowTitle(), "Terima Kas/Bank/Giro Masuk");
    inWindow(receipts->ActionNew, [&](Input& w) {
        header(w, "KAS-1");
        w.EditKeterangan->setPlainText("satu baris");
        oneLine(w);
        save(w);
    });
    inWindow(receipts->ActionNew, [&](Input& w) {
        header(w, "REK-1");
        TypeLine(w, {{"KdMRef", "KAS-2"}, {"Keterangan", "a"}, {"Jml", "10"}});
        TypeLine(w, {{"KdMRef", "4101"}, {"Keterangan", "b"}, {"Jml", "5"}});
        save(w);
    });
    exec("UPDATE qoKBTTransfer SET Void = 1 WHERE BuktiTTransfer = 'BM/24/03/0001'");
    exec("INSERT INTO qoKBTTransfer (BuktiTTransfer, MK, JenisMRef, IdMRef) VALUES ('PAY', 0, 'K', 1)");
    receipts->ActionRefresh->trigger();
    QStringList rows;
    for (int r = 0; r < receipts->DataSource->rowCount(); ++r)
        rows << QStringList{receipts->DataSource->Value(r, "BuktiTTransfer").toString(),
                            receipts->DataSource->Value(r, "Void").toString(),
                            receipts->DataSource->Value(r, "Total").toString(),
                            receipts->DataSource->Value(r, "KdMRefD").toString(),
                            receipts->DataSource->Value(r, "NmMRefD").toString()}
                    .join("|");
    EXPECT_EQ(rows, (QStringList{"BM/24/03/0001|1|15.0000|KAS-2,4101|Kas Kecil,Pendapatan Lain", "KM/24/03/0001|0|1.0000|KAS-2|Kas Kecil"}));
    QStringList captions;
    for (const auto& c : receipts->DataSource->Columns())
        captions << c.Caption;
    EXPECT_EQ(captions, (QStringList{"Void", "No. Bukti", "Tanggal", "Kode Akun", "Kas/Bank/Giro", "Total",
                                     "Keterangan", "Kode Akun Detail", "Nama Akun Detail"}));
    // A filter on the joined line means finds the document by a line's account.
    TqoFilterRow* row = receipts->FilterRow1;
    row->ComboBoxField->setCurrentIndex(row->ComboBoxField->findText("Kode Akun Detail"));
    row->BuildEditor();
    row->ComboBoxOperator->setCurrentText("Mengandung");
    row->EditTextKey->setText("4101");
    receipts->LoadWithFilters();
    ASSERT_EQ(receipts->DataSource->rowCount(), 1);
    EXPECT_EQ(receipts->DataSource->Value(0, "BuktiTTransfer").toString(), "BM/24/03/0001");
    row->EditTextKey->setText("");
    receipts->EditMaxRecords->setText("1");
    receipts->LoadWithFilters();
    EXPECT_EQ(receipts->DataSource->rowCount(), 1);
    EXPECT_EQ(receipts->DataSource->Value(0, "BuktiTTransfer").toString(), "BM/24/03/0001");
    EXPECT_TRUE(openList(0)->DataSource->Columns().size() == 10);
}

// The number of a document changes under the table's lock with its log row; refused for a
// number another live document of the direction holds, for a void and for a posted document.
TEST_F(ReceiptWindow, ChangeCodeRefusesTakenVoidAndPostedDocuments)
{
    auto list = openList(1);
    for (const char* kode : {"KAS-1", "REK-1", "GM-1"})
        inWindow(list->ActionNew, [&](Input& w) {
            header(w, kode);
            oneLine(w);
            save(w);
        });
    exec("UPDATE qoKBTTransfer SET Void = 1 WHERE BuktiTTransfer = 'BM/24/03/0001'");
    exec("UPDATE qoKBTTransfer SET TglTTransfer = '2024-02-10' WHERE BuktiTTransfer = 'GM/24/03/0001'");
    // February posted: the lock date is 1 March.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-02-01', 1)");
    list->ActionRefresh->trigger();
    struct Case {
        const char* bukti;
        const char* to;
        const char* warning;  // "" when changed
    } cases[] = {
        {"KM/24/03/0001", "BM/24/03/0001", "No. Bukti BM/24/03/0001 sudah pernah ada, data tidak bisa disimpan."},
        {"BM/24/03/0001", "BARU-1", "Penerimaan / pembayaran kas bank BM/24/03/0001 sudah dibatalkan."},
        {"GM/24/03/0001", "BARU-2", "Penerimaan / pembayaran kas bank GM/24/03/0001 sudah diposting."},
        {"KM/24/03/0001", "KM-BARU", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bukti);
        f.dialogs.clear();
        select(*list, c.bukti);
        list->ChangeCode(c.to);
        EXPECT_EQ(warnings(), *c.warning ? QStringList{c.warning} : QStringList());
    }
    EXPECT_EQ(rowTexts("SELECT BuktiTTransfer FROM qoKBTTransfer ORDER BY IdTTransfer"),
              (QStringList{"KM-BARU", "BM/24/03/0001", "GM/24/03/0001"}));
    EXPECT_EQ(logs().last(), "KTR|" + idOf("KM-BARU") + "|Ganti Kode KM/24/03/0001 -> KM-BARU");
    EXPECT_EQ(list->CurrentField("BuktiTTransfer").AsString(), "KM-BARU");
}

// Void asks with the window's caption and the number, marks the document and logs it; a
// void document is not edited, Show opens it read-only; Delete of a posted document is refused with the
// posted message, of another one it takes the document from the list.
TEST_F(ReceiptWindow, VoidAndDeleteAskAndRefusePostedDocuments)
{
    auto list = openList(0);
    for (const char* kode : {"KAS-1", "REK-1"})
        inWindow(list->ActionNew, [&](Input& w) {
            header(w, kode);
            oneLine(w);
            save(w);
        });
    list->ActionRefresh->trigger();
    select(*list, "KK/24/03/0001");
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Pembayaran Kas/Bank/Giro Keluar No. 'KK/24/03/0001' "
                                       "akan dibatalkan ?"});
    EXPECT_EQ(headers().first(), "KK/24/03/0001|0|K|1|1.0000|0|1|0");
    EXPECT_EQ(logs().last(), "KTR|" + idOf("KK/24/03/0001") + "|Void");
    EXPECT_FALSE(list->ActionEdit->isEnabled());
    inWindow(list->ActionShow, [&](Input& w) {
        EXPECT_EQ(w.Mode, 3);
        EXPECT_TRUE(w.LabelVoid1->isVisibleTo(&w));
        EXPECT_TRUE(w.EditKdMRef->isReadOnly());
    });

    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)");
    select(*list, "BK/24/03/0001");
    f.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Penerimaan / pembayaran kas bank BK/24/03/0001 sudah diposting."});
    exec("DELETE FROM qoGLPosting");
    f.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', BuktiTTransfer, Hapus) FROM qoKBTTransfer ORDER BY IdTTransfer"),
              (QStringList{"KK/24/03/0001|0", "BK/24/03/0001|1"}));
    EXPECT_EQ(logs().last(), "KTR|" + idOf("BK/24/03/0001") + "|Delete");
    EXPECT_EQ(list->DataSource->rowCount(), 1);
}

// The built-in slip: its title by direction and header kind, the lines, the total in words
// with the currency, the signature by direction; a look in the preview counts no print.
TEST_F(ReceiptWindow, SlipNamesDirectionKindAndTotalInWords)
{
    struct Case {
        int mk;
        const char* kode;
        const char* title;
        const char* signer;
    } cases[] = {{1, "REK-1", "BUKTI BANK MASUK", "Penyetor"}, {0, "KAS-1", "BUKTI KAS KELUAR", "Penerima"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto list = openList(c.mk);
        inWindow(list->ActionNew, [&](Input& w) {
            header(w, c.kode);
            TypeLine(w, {{"KdMRef", "4101"}, {"Keterangan", "Sewa gudang"}, {"Jml", "1500"}});
            save(w);
        });
        QStringList texts;
        whenModal([&](QWidget*) {
            if (!list->frxReportSlip.pages().empty())
                texts = list->frxReportSlip.pages()[0].texts();
        });
        list->PrintRecord(1);
        for (const char* t : {c.title, "PT Maju Jaya", "Perkiraan", "U r a i a n", "Jumlah", "4101", "Sewa gudang",
                              "1.500", "Total :", "Terbilang :", "Seribu Lima Ratus Rupiah", c.signer, "Kasir"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
        EXPECT_FALSE(texts.join(" ").contains("Halaman"));
        EXPECT_EQ(scalarText("SELECT MAX(CountPrint) FROM qoKBTTransfer"), "0");
    }
}

}  // namespace
