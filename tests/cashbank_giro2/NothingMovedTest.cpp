// A settlement or money document that settles and pays nothing is refused at its save, in
// every kind: receipts and payments, down payments and corrections of either side, cash and
// bank receipts and payments, giro clearings and bounces of either direction (a giro
// replacement's lines are the cash and bank documents' base, MoneyDocument of the same lines).
#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/qoModules.h"
#include "cashbank/qoKBTCairGiroInputForm.h"
#include "cashbank/qoKBTGantiGiroInputForm.h"
#include "cashbank/qoKBTTolakGiroInputForm.h"
#include "cashbank/qoKBTTransferInputForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoMasterForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "receivables/qoARSettleInput.h"
#include "shell/MainFormRegistry.h"
#include "tests/cashbank_giro/GiroFixture.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/EntryLines.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// Runs entry windows against a seeded database and checks that a document moving no money is
// refused at its save. The fixture stores one invoice for each side, a cash account, a ledger
// account and a bounced giro of each direction, then registers the modules so that windows can be
// opened by menu number. Each row of the test's table pairs a menu with a function that types into
// the window and the exact refusal expected. The fixture opens the list, starts a new document,
// lets that function type and triggers the save, all inside the modal handler; the test then
// compares the warning and the table's row count.
class NothingMovedTest : public GiroBook {
protected:
    // Passed by address to every list that is opened, so it is loaded once in SetUp and lives as
    // long as the fixture.
    TMUser dev;

    void SetUp() override
    {
        // Must run first: the statements below update customers and suppliers but insert none, so
        // those rows have to exist already.
        GiroBook::SetUp();
        // The rows below use fixed ids, so leftovers in these tables could be mistaken for them. A
        // fatal failure here also keeps the test body from running.
        for (const char* t : {"qoKBMKas", "qoGLMCurrency", "qoGLTKurs", "qoGLMPrk", "qoARTJual", "qoAPTBeli",
                              "qoARTDPCust", "qoARTDPCustD", "qoAPTDPSup", "qoAPTDPSupD", "qoARTKorPiut",
                              "qoARTKorPiutD", "qoAPTKorHut", "qoAPTKorHutD", "qoARTSACust", "qoAPTSASup"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        // The order matters: currency 1 is stored before customers and suppliers are pointed at it
        // as their default. INV-1 and PB-1, 1000 each, are the documents the correction lines
        // refer to.
        for (const char* s : {
                 "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
                 "(1, 'IDR', 'Rupiah', 1)",
                 "UPDATE qoARMCust SET IdMCurrencyDefault = 1, Aktif = 1",
                 "UPDATE qoAPMSup SET IdMCurrencyDefault = 1, Aktif = 1",
                 "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)",
                 "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 5, '7100', 'Koreksi', 1)",
                 "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, Netto, IdMCust, IdMCurrency, Kurs, CaraBayar, "
                 "CaraBayarTempo) VALUES (1, 'INV-1', '2024-05-01', 1000, 1, 1, 1, 2, 30)",
                 "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, Netto, IdMSup, IdMCurrency, Kurs, CaraBayar, "
                 "CaraBayarTempo) VALUES (1, 'PB-1', '2024-05-01', 1000, 1, 1, 1, 1, 30)",
                 // Incoming giro 5 and outgoing giro 5, each used and bounced: open to replace.
                 "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT) VALUES "
                 "(5, 'GM-5', 'Giro lima', 1, 1, 1000000, '2024-05-30')",
                 "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) VALUES "
                 "(5, 'GK-5', 'Giro lima', 1, 1, 1000000, '2024-05-30')",
                 "INSERT INTO qoKBTSAGiroM (IdMGiroM, TglTSAGiroM) VALUES (5, '2024-01-01')",
                 "INSERT INTO qoKBTSAGiroK (IdMGiroK, TglTSAGiroK) VALUES (5, '2024-01-01')"})
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        for (int mk : {1, 0}) {
            // One arg call fills both places of %1, so mk 1 stores document G-1 with MK 1, and mk
            // 0 stores G-0 with MK 0.
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTTransfer (BuktiTTransfer, TglTTransfer, MK, JenisMRef, "
                                            "IdMRef, Total) VALUES ('G-%1', '2024-05-02', %1, 'G', 5, 1000000)")
                                 .arg(mk)));
            // LAST_INSERT_ID() is the header just stored, so no other insert may come between the
            // two statements.
            ASSERT_TRUE(exec("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) "
                             "VALUES (LAST_INSERT_ID(), 'K', 1, 1000000)"));
            bounce(mk, mk == 1 ? "TGM-1" : "TGK-1", {5});
        }
        clearRightsTables(g);
        seedAll(g);
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        // Without registration MainWindowFactory finds no window for a menu, and typeAndSave would
        // fail on its first check.
        RegisterEveryModule();
    }

    // Opens a new document of the list of menu Menu, Act types into it and saves; the window
    // is closed after without saving. False when no entry window opened.
    bool typeAndSave(int Menu, const std::function<void(TFormqoTransInput&)>& Act, bool& Kept)
    {
        const TMainWindowFactory make = MainWindowFactory(Menu);
        EXPECT_TRUE(make) << Menu;
        if (!make)
            return false;
        std::unique_ptr<QDialog> list(make({nullptr, &g, &dev, Menu, false}));
        showActive(list.get());
        bool opened = false;
        // The handler is set before New is triggered, because the trigger returns only once the
        // entry window has closed. It can therefore write to the locals and to Kept by reference.
        whenModalIs<TFormqoTransInput>([&](TFormqoTransInput* w) {
            opened = true;
            // A fixed day later than every seeded document, so the result does not depend on the
            // day the test runs.
            w->EditTgl->setDateTime(QDateTime(QDate(2024, 6, 10), QTime(0, 0)));
            Act(*w);
            // Drops messages raised while typing, so that the warnings checked later come from the
            // save alone.
            f.dialogs.clear();
            w->ActionSave->trigger();
            // Read before the window is closed below; a window still visible after the save means
            // the save was refused.
            Kept = w->isVisible();
            // Closed without the close question.
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        static_cast<TFormqoMaster*>(list.get())->ActionNew->trigger();
        return opened;
    }
};

// Types one means line into the second grid of a receipt or payment.
void typeMeans(TFormqoSettleInput& W, const char* Kode, const char* Jml)
{
    TqoMemDataSet* ds = W.ClientDataSetBayar;
    W.DBGridBayar->setFocus();
    ds->Append();
    // The code goes in before the amount, so an amount filled in by the code's look-up cannot
    // replace the typed one.
    for (const auto& [field, value] : {std::pair{"KdMRef", Kode}, std::pair{"Jml", Jml}}) {
        int column = 0;
        // The field must be one of the grid's columns, since the search ends only at a match.
        while (W.DataSourceBayar->Columns()[column].FieldName != QLatin1String(field))
            ++column;
        W.DataSourceBayar->setData(W.DataSourceBayar->index(ds->CurrentRow(), column), QString::fromUtf8(value));
    }
    // Ends the editing of the line, so it is not still pending when the save runs.
    ds->CheckBrowseMode();
}

template <class T>
T& as(TFormqoTransInput& W)
{
    T* w = qobject_cast<T*>(&W);
    // EXPECT rather than ASSERT, because ASSERT returns void and cannot stand in a function that
    // returns a reference.
    EXPECT_NE(w, nullptr) << W.metaObject()->className();
    return *w;
}

TEST_F(NothingMovedTest, ADocumentThatSettlesAndPaysNothingIsRefusedInEveryKind)
{
    const QString zero = QStringLiteral("Nilai %1 masih 0 semua, data tidak bisa disimpan.");
    const auto party = [](const char* Kode) {
        return [Kode](TFormqoTransInput& W) {
            // Each of the three window classes has its own Party member, so the one that matches
            // the window supplies the field.
            TqoLookupField* p = nullptr;
            if (auto* s = qobject_cast<TFormqoSettleInput*>(&W)) p = s->Party;
            if (auto* d = qobject_cast<TFormqoDownPaymentInput*>(&W)) p = d->Party;
            if (auto* c = qobject_cast<TFormqoCorrectionInput*>(&W)) p = c->Party;
            ASSERT_NE(p, nullptr) << W.metaObject()->className();
            ASSERT_TRUE(p->Take(QString::fromLatin1(Kode)));
        };
    };
    // The party, then one means line of 0 in the payment grid, or one line of Cells.
    const auto cashOfZero = [&](const char* Kode) {
        // Captures by copy, because the returned function is called from the table long after this
        // call has ended.
        return [=](TFormqoTransInput& w) {
            party(Kode)(w);
            typeMeans(as<TFormqoSettleInput>(w), "KAS-1", "0");
        };
    };
    // The correction cases pass no Jml: reference, account and note are filled in and the amount
    // stays at 0, which must be refused as well.
    const auto lineOfZero = [&](const char* Kode, std::vector<std::pair<const char*, const char*>> Cells) {
        return [=](TFormqoTransInput& w) {
            party(Kode)(w);
            TypeLine(w, {});
            // One cell at a time keeps the order of Cells, so the reference is entered before the
            // cells that follow it.
            for (const auto& [field, value] : Cells)
                TypeCells(w, {{field, value}});
        };
    };
    // Two refusals are told apart: a grid without lines "harus diisi", while lines that are all 0
    // give "masih 0 semua".
    struct Case {
        const char* why;
        int menu;
        const char* table;
        std::function<void(TFormqoTransInput&)> type;
        QString refusal;
    } cases[] = {
        // The receipt whose item line's look-up failed: no item line, one cash line of 0.
        {"customer receipt, a cash line of 0", 322, "qoARTBPiut", cashOfZero("C-1"),
         zero.arg("Detail Nota dan Pembayaran")},
        {"customer receipt, an item of 0 and a cash line of 0", 322, "qoARTBPiut",
         [&](TFormqoTransInput& w) {
             // Here both grids hold a line and both amounts are 0; a single warning naming the two
             // together is expected.
             party("C-1")(w);
             TypeLine(w, {{"BuktiTRef", "INV-1"}, {"Jml", "0"}});
             typeMeans(as<TFormqoSettleInput>(w), "KAS-1", "0");
         },
         zero.arg("Detail Nota dan Pembayaran")},
        {"customer receipt, no line", 322, "qoARTBPiut", party("C-1"),
         "Field Detail Nota dan Pembayaran harus diisi."},
        {"supplier payment, a cash line of 0", 222, "qoAPTBHut", cashOfZero("S-1"),
         zero.arg("Detail Nota dan Pembayaran")},
        {"customer down payment", 321, "qoARTDPCust", lineOfZero("C-1", {{"KdMRef", "KAS-1"}, {"Jml", "0"}}),
         zero.arg("Detail")},
        {"supplier down payment, no line", 221, "qoAPTDPSup", party("S-1"), "Field Detail harus diisi."},
        {"supplier down payment", 221, "qoAPTDPSup", lineOfZero("S-1", {{"KdMRef", "KAS-1"}, {"Jml", "0"}}),
         zero.arg("Detail")},
        {"receivable correction", 323, "qoARTKorPiut",
         lineOfZero("C-1", {{"BuktiTRef", "INV-1"}, {"KdMPrk", "7100"}, {"Keterangan", "Catatan"}}),
         zero.arg("Detail Nota")},
        {"payable correction", 223, "qoAPTKorHut",
         lineOfZero("S-1", {{"BuktiTRef", "PB-1"}, {"KdMPrk", "7100"}, {"Keterangan", "Catatan"}}),
         zero.arg("Detail Nota")},
    };
    // Both directions of the cash and giro documents.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const int mk : {1, 0}) {
        // Incoming documents use the odd menus 811, 813 and 815, outgoing ones 812, 814 and 816.
        // The typing functions do not capture mk, so the same input serves both directions.
        all.push_back({mk ? "cash receipt" : "cash payment", mk ? 811 : 812, "qoKBTTransfer",
                       [](TFormqoTransInput& w) {
                           TFormqoKBTTransferInput& t = as<TFormqoKBTTransferInput>(w);
                           // A line edit reports the end of editing when it loses focus, so it is
                           // given focus before the text is set.
                           t.EditKdMRef->setFocus();
                           t.EditKdMRef->setText("KAS-1");
                           // Account and note are filled in, which leaves the amount of 0 as the
                           // reason for the refusal.
                           TypeLine(w, {{"KdMRef", "7100"}, {"Keterangan", "Catatan"}, {"Jml", "0"}});
                       },
                       zero.arg("Detail")});
        all.push_back({mk ? "giro clearing in" : "giro clearing out", mk ? 813 : 814, "qoKBTCairGiro",
                       [](TFormqoTransInput& w) {
                           // Only the bank account is given; with no giro line the refusal is
                           // about the empty grid, not about a sum of 0.
                           ASSERT_TRUE(as<TFormqoKBTCairGiroInput>(w).MRek->Take("123-456"));
                       },
                       "Field Detail Giro harus diisi."});
        all.push_back({mk ? "giro bounce in" : "giro bounce out", mk ? 815 : 816, "qoKBTTolakGiro",
                       [](TFormqoTransInput&) {}, "Field Detail Giro harus diisi."});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.why);
        // Compared with a count taken beforehand rather than with 0, since SetUp has already
        // stored two rows in qoKBTTransfer.
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)).toInt();
        bool kept = false;
        ASSERT_TRUE(typeAndSave(c.menu, c.type, kept));
        EXPECT_TRUE(kept) << "the window and its input stay";
        // The whole list is compared, so a second warning beside the expected one fails the case
        // too.
        EXPECT_EQ(warnings(), QStringList{c.refusal});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)).toInt(), before);
    }
}

}  // namespace
