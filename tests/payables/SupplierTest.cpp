// The supplier master on the real server: the joined list and picker, the in-use chain of
// every table that names a supplier, a check that cannot run, two workstations adding one
// code at once, and the entry window's defaults, terms, mailing block and currency rule.
#include <QApplication>
#include <cstdio>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "parties/qoAPMSup.h"
#include "payables/qoAPMSupForm.h"
#include "payables/qoAPMSupInputForm.h"
#include "receivables/qoARMCustForm.h"
#include "platform/data/qoDataGrid.h"
#include "platform/ui/qoTextLimit.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = 7;

TMSup supplier(const QString& Kode, const QString& Nama = QStringLiteral("CV Sumber"))
{
    TMSup r;
    r.KdMSup = Kode;
    r.NmMSup = Nama;
    return r;
}

class SupplierTest : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    TqoGlobal& g = fx->global();
    TMUser dev;

    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        g.Setting->Developer = {"dev", "devpass"};
        for (const char* t : {"qoAPMSup", "qoGLMCurrency", "qoGLMPrk", "qoSYSettingInfo", "qoAPTSASup", "qoINTLPB",
                              "qoINTSJ", "qoAPTPO", "qoAPTBeli", "qoAPTRBeli", "qoAPTDPSup", "qoAPTBHut",
                              "qoAPTKorHut", "qoKBMGiroK"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
             "(7, 'IDR', 'Rupiah', 1, 1), (8, 'USD', 'US Dollar', 0, 1), (9, 'SGD', 'Dolar Lama', 0, 0)");
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES "
             "(0, 21, '2101', 'Hutang Dagang', 1), (0, 22, '1401', 'Uang Muka Pembelian', 1), "
             "(0, 23, '2102', 'Hutang Lain', 1), (0, 24, '2199', 'Hutang Lama', 0)");
        // The accounts of the supplier saved last.
        exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkHutDefault', 21), "
             "('IdMPrkDPSupDefault', 22)");
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        fx->dialogs.clear();
        fx->dialogs.answers.clear();
    }

    static void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QStringList warnings() const { return fx->dialogs.texts(TqoDialogService::Warning); }
    static QString suppliers()
    {
        return scalarText("SELECT GROUP_CONCAT(CONCAT_WS('|', KdMSup, NmMSup, CaraBayar, CaraBayarDPP, "
                          "CaraBayarTempo, IdMCurrencyDefault, IdMPrkHut, IdMPrkDP, Hapus) ORDER BY IdMSup "
                          "SEPARATOR ';') FROM qoAPMSup");
    }
};

GlobalFixture* SupplierTest::fx = nullptr;

// The terms in words, and codes of a currency or account that is missing read empty.
TEST_F(SupplierTest, TheJoinedListSpellsTheTermsAndToleratesMissingMasters)
{
    const struct {
        int cara, dpp, tempo;
        const char* text;
    } cases[] = {
        {0, 50, 30, "Tunai"},                          // the figures play no part for cash
        {1, 50, 30, "DP 50% Pelunasan 30 hari"},
        {1, 30, 0, "DP 30%"},                          // no rest term
        {2, 50, 45, "Hutang 45 hari"},
        {5, 0, 0, ""},                                 // outside the list
    };
    TDBMSup table(nullptr, &g);
    int n = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoAPMSup (KdMSup, CaraBayar, CaraBayarDPP, CaraBayarTempo, "
                                        "IdMCurrencyDefault, IdMPrkHut, IdMPrkDP, Aktif) VALUES ('S%1', %2, %3, %4, "
                                        "99, 21, 98, 0)")
                             .arg(++n)
                             .arg(c.cara)
                             .arg(c.dpp)
                             .arg(c.tempo)));
        QString sql;
        TDBMSup::BuildListSql(false, true, sql);
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', CaraBayarStr, KdMCurrencyDefault, KdMPrkHut, KdMPrkDP) FROM (" +
                             sql + ") x WHERE KdMSup = 'S" + QString::number(n) + "'"),
                  QStringLiteral("%1||2101|").arg(QLatin1String(c.text)))
            << c.cara;
    }
    // Inactive suppliers are found by id and code, but not offered by the picker.
    TMSup r;
    ASSERT_TRUE(table.GetByKode("S1", r));
    EXPECT_FALSE(r.Aktif);
    QString active;
    TDBMSup::BuildListSql(true, true, active);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + active + ") x").toInt(), 0);
}

// Every table that names a supplier refuses its deletion in the chain's order; a void row
// counts, a deleted one does not.
TEST_F(SupplierTest, InUseChainRefusesLiveAndVoidRowsOfEachTable)
{
    const struct {
        const char* table;
        const char* columns;
        const char* values;
        const char* message;
    } cases[] = {
        {"qoAPTSASup", "BuktiTSASup, IdMSup", "'SA-1', 1", "Supplier CV Sumber sudah mempunyai saldo awal dp / hutang."},
        {"qoINTLPB", "BuktiTLPB, IdMSup", "'LPB-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi penerimaan barang LPB-1."},
        {"qoINTSJ", "BuktiTSJ, IdMSup", "'SJ-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi surat jalan SJ-1."},
        {"qoAPTPO", "BuktiTPO, IdMSup", "'PO-1', 1", "Supplier CV Sumber sudah pernah digunakan pada transaksi PO Out PO-1."},
        {"qoAPTBeli", "BuktiTBeli, IdMSup", "'BL-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi pembelian BL-1."},
        {"qoAPTRBeli", "BuktiTRBeli, IdMSup", "'RB-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi retur pembelian RB-1."},
        {"qoAPTDPSup", "BuktiTDPSup, IdMSup", "'DPK-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi pembayaran DP supplier DPK-1."},
        {"qoAPTBHut", "BuktiTBHut, IdMSup", "'BH-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi pembayaran hutang supplier BH-1."},
        {"qoAPTKorHut", "BuktiTKorHut, IdMSup", "'KH-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada transaksi CN/DN hutang supplier KH-1."},
        {"qoKBMGiroK", "KdMGiroK, IdMSup", "'GK-1', 1",
         "Supplier CV Sumber sudah pernah digunakan pada master giro keluar GK-1."},
    };
    ASSERT_TRUE(exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, Aktif) VALUES (1, 'S1', 'CV Sumber', 1)"));
    TDBMSup table(nullptr, &g);
    for (const auto& c : cases) {
        const QString table_ = QLatin1String(c.table);
        const bool hasVoid = table_ != "qoAPTSASup";
        // State: 0 live, 1 void, 2 deleted.
        for (int state = 0; state < (hasVoid ? 3 : 2); ++state) {
            const int hapus = state == (hasVoid ? 2 : 1);
            const int isVoid = hasVoid && state == 1;
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO %1 (%2, Hapus%3) VALUES (%4, %5%6)")
                                 .arg(table_, QLatin1String(c.columns), QLatin1String(hasVoid ? ", Void" : ""),
                                      QLatin1String(c.values), QString::number(hapus),
                                      hasVoid ? ", " + QString::number(isVoid) : QString())));
            QString message;
            EXPECT_EQ(table.CheckInUse(1, "CV Sumber", message), !hapus) << c.table << " state " << state;
            EXPECT_EQ(message, hapus ? QString() : QLatin1String(c.message)) << c.table << " state " << state;
            exec("DELETE FROM " + table_);
        }
    }
    // With an opening balance and a document the opening balance speaks first.
    exec("INSERT INTO qoAPTBeli (BuktiTBeli, IdMSup) VALUES ('BL-9', 1)");
    exec("INSERT INTO qoAPTSASup (BuktiTSASup, IdMSup) VALUES ('SA-9', 1)");
    QString message;
    EXPECT_TRUE(table.CheckInUse(1, "CV Sumber", message));
    EXPECT_EQ(message, "Supplier CV Sumber sudah mempunyai saldo awal dp / hutang.");
}

// A rule whose statement cannot run refuses the deletion with its error, never lets it pass.
TEST_F(SupplierTest, AnInUseCheckThatCannotRunRefuses)
{
    ASSERT_TRUE(exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, Aktif) VALUES (1, 'S1', 'CV Sumber', 1)"));
    ASSERT_TRUE(exec("RENAME TABLE qoAPTKorHut TO qoAPTKorHut_away"));
    TDBMSup table(nullptr, &g);
    QString message;
    const bool used = table.CheckInUse(1, "CV Sumber", message);
    exec("RENAME TABLE qoAPTKorHut_away TO qoAPTKorHut");
    EXPECT_TRUE(used);
    EXPECT_EQ(message, "Pemakaian supplier CV Sumber tidak dapat diperiksa, data tidak bisa dihapus.");
    EXPECT_FALSE(fx->dialogs.errors().isEmpty());
}

// A code is unique among live suppliers, whatever its case; a deleted supplier's code is free.
TEST_F(SupplierTest, ALiveCodeIsUniqueInTheDatabase)
{
    TDBMSup table(nullptr, &g);
    TMSup a = supplier("S-1");
    QString message;
    ASSERT_TRUE(table.SaveRow(a, 1, a, kClerk, message)) << message.toStdString();
    EXPECT_GT(a.IdMSup, 0);
    QSqlQuery q(openConnection());
    EXPECT_FALSE(q.exec("INSERT INTO qoAPMSup (KdMSup) VALUES ('s-1')"));
    fx->dialogs.clear();
    ASSERT_TRUE(table.SetHapus(a.IdMSup, kClerk));
    EXPECT_FALSE(table.KodeExists("S-1"));
    TMSup b = supplier("S-1", "CV Baru");
    ASSERT_TRUE(table.SaveRow(b, 1, b, kClerk, message)) << message.toStdString();
    EXPECT_NE(b.IdMSup, a.IdMSup);
}

// A workstation of its own: saves the supplier "S-SAMA" once; exit 0 saved, 1 refused.
const bool kSupplierWorkstation = RegisterChildRole(QStringLiteral("supplier-workstation"), [](const QStringList&) {
    ScriptedDialogs dialogs;
    Workstation w;
    if (!w.connect() || !ReadyThenWait())
        return 100;
    TDBMSup table(nullptr, w.global.get());
    SaveAgain again(w.global->Connection);
    TMSup r = supplier(QStringLiteral("S-SAMA"));
    QString message;
    const bool saved = again([&] { return table.SaveRow(r, 1, r, kClerk, message); });
    std::printf("%s\n", qPrintable(message));
    return saved ? 0 : 1;
});

// Two workstations adding one code at the same moment leave one live row; the other is told.
TEST_F(SupplierTest, TwoWorkstationsAddingOneCodeLeaveOneRow)
{
    auto children = StartTogether(QStringLiteral("supplier-workstation"), {{}, {}});
    ASSERT_EQ(children.size(), 2u);
    int saved = 0;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(5 * 60 * 1000));
        ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(child->readAllStandardOutput()).trimmed();
        if (child->exitCode() == 0)
            ++saved;
        else
            EXPECT_EQ(out, "Kode Supplier S-SAMA sudah pernah ada, data tidak bisa disimpan.");
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoAPMSup WHERE KdMSup = 'S-SAMA' AND Hapus = 0").toInt(), 1);
}

// A new supplier takes the default currency and the last supplier's accounts; "Tunai" stores
// no DP or tempo; the saved accounts become the next one's; the mailing block is composed.
TEST_F(SupplierTest, NewSupplierTakesTheDefaultsAndLeavesItsAccounts)
{
    std::unique_ptr<TFormqoAPMSup> list(CreateForm<TFormqoAPMSup>(nullptr, &g, dev, 201));
    list->show();
    whenModalIs<TFormqoAPMSupInput>([&](TFormqoAPMSupInput* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->PageControl->count(), 4);
        EXPECT_EQ(w->EditKdMCurrencyDefault->text(), "IDR");
        EXPECT_EQ(w->EditKdMPrkHut->text(), "2101");
        EXPECT_EQ(w->EditKdMPrkDP->text(), "1401");
        w->ComboBoxCaraBayar->setCurrentIndex(1);
        EXPECT_EQ(w->EditCaraBayarDPP->Value(), 50);
        EXPECT_EQ(w->EditCaraBayarTempo->Value(), 30);
        EXPECT_EQ(w->ComboBoxCaraBayar->itemText(2), "Hutang");
        w->ComboBoxCaraBayar->setCurrentIndex(0);
        typeInto(w->EditKode, "s-001");
        typeInto(w->EditNama, "CV Sumber");
        w->EditAlamat->setPlainText("Jalan Raya 1");
        typeInto(w->EditKota, "Bandung");
        typeInto(w->EditPhone1, "022-1");
        typeInto(w->EditPhone2, "022-2");
        // An inactive currency is refused at the save.
        typeInto(w->EditKdMCurrencyDefault, "SGD");
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), QStringList{"Mata Uang SGD tidak aktif."});
        typeInto(w->EditKdMCurrencyDefault, "usd");
        typeInto(w->EditKdMPrkHut, "2102");
        w->ActionSave->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    list->ActionNew->trigger();
    EXPECT_EQ(suppliers(), "S-001|CV Sumber|0|0|0|8|23|22|0");
    EXPECT_EQ(scalarText("SELECT AlamatSurat FROM qoAPMSup"), "CV Sumber\nJalan Raya 1\nBandung\nPhone : 022-1 - 022-2\n");
    EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMPrkHutDefault'"), "23");
    EXPECT_EQ(list->CurrentField("KdMCurrencyDefault").AsString(), "USD");
}

// The server's refusal of a text too long for its column names the field as the window shows
// it, not the column; the window and its input stay.
TEST_F(SupplierTest, ATextTooLongForItsColumnIsNamedByItsCaption)
{
    TMSup r;
    std::unique_ptr<TFormqoAPMSupInput> w(CreateForm<TFormqoAPMSupInput>(nullptr, &g, &dev, 201, &r, 1));
    showActive(w.get());
    typeInto(w->EditKode, "S-9");
    // A path the editor's own limit does not guard.
    qoLimitText(w->EditNama, 0);
    const QString name(256, u'n');
    w->EditNama->setText(name);
    fx->dialogs.clear();
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(warnings(), QStringList{"Isian " + qoFieldCaption(w->EditNama) +
                                      " terlalu panjang, data tidak bisa disimpan."});
    EXPECT_EQ(qoFieldCaption(w->EditNama), "Nama");
    EXPECT_EQ(w->EditNama->text(), name);
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoAPMSup"), "0");
}

// The currency of a supplier in use stays; its accounts may change.
TEST_F(SupplierTest, ASupplierInUseKeepsItsCurrency)
{
    exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault, IdMPrkHut, IdMPrkDP, Aktif) VALUES "
         "(1, 'S1', 'CV Sumber', 7, 21, 22, 1), (2, 'S2', 'CV Bebas', 7, 21, 22, 1)");
    exec("INSERT INTO qoAPTSASup (BuktiTSASup, IdMSup) VALUES ('SA-1', 1)");
    for (int id : {1, 2}) {
        TMSup r;
        ASSERT_TRUE(TDBMSup(nullptr, &g).GetById(id, r));
        std::unique_ptr<TFormqoAPMSupInput> w(CreateForm<TFormqoAPMSupInput>(nullptr, &g, &dev, 201, &r, 2));
        w->show();
        EXPECT_EQ(w->EditKdMCurrencyDefault->isReadOnly(), id == 1) << id;
        EXPECT_FALSE(w->EditKdMPrkHut->isReadOnly()) << id;
    }
}

// The one-column pages give their boxes the page's width: a contact's e-mail and a line of the
// mailing block as long as the page show whole.
TEST_F(SupplierTest, OneColumnPagesTakeThePagesWidth)
{
    TMSup r;
    std::unique_ptr<TFormqoAPMSupInput> w(CreateForm<TFormqoAPMSupInput>(nullptr, &g, &dev, 201, &r, 1));
    w->show();
    const std::pair<QWidget*, QWidget*> pages[] = {{w->TabKontak, w->EditCP[1].Email},
                                                   {w->TabAlamatSurat, w->EditAlamatSurat}};
    for (const auto& [page, editor] : pages) {
        w->PageControl->setCurrentWidget(page);
        QApplication::processEvents();
        EXPECT_GT(editor->width(), page->width() * 3 / 4) << qPrintable(page->objectName());
    }
}

// Every column title of the supplier and customer lists stands whole ("Akun Uang Muka", not
// "Akun Uang Muk"): a column whose design width is narrower than its title at the screen's
// font takes the title's width.
TEST_F(SupplierTest, TheListsShowEveryTitleWhole)
{
    std::unique_ptr<TFormqoMaster> lists[] = {
        std::unique_ptr<TFormqoMaster>(CreateForm<TFormqoAPMSup>(nullptr, &g, dev, 201)),
        std::unique_ptr<TFormqoMaster>(CreateForm<TFormqoARMCust>(nullptr, &g, dev, 302))};
    for (const auto& list : lists) {
        SCOPED_TRACE(list->windowTitle().toStdString());
        list->show();
        TqoDataGrid* grid = list->DBGrid;
        const QHeaderView* header = grid->horizontalHeader();
        const int margins = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        QStringList titles;
        for (int c = 0; c < header->count(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            titles << title;
            EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(title) + margins) << title.toStdString();
        }
        EXPECT_TRUE(titles.contains("Akun Uang Muka"));
    }
}

}  // namespace
