// The fixed-asset windows: the entry window's defaults, derived amounts, checks and save,
// and the list's rules for depreciated assets.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoInputBoxForm.h"
#include "forms/qoStdCtrls.h"
#include "platform/data/qoDecimalText.h"
#include "foundation/qoSYGlobalInfo.h"
#include "ledger/qoGLMFixedAssetForm.h"
#include "ledger/qoGLMFixedAssetInputForm.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/ledger_reports/LedgerFixture.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

constexpr int Menu = 907;
constexpr int Inactive = 90;  // an inactive account of the live chart

class FixedAssetWindowTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser dev;
    std::unique_ptr<TFormqoGLMFixedAssetInput> w;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        seedChart();
        exec(QString("INSERT IGNORE INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, "
                     "Aktif) VALUES (0, %1, '9-900', 'Akun Lama', 5, 0)")
                 .arg(Inactive));
        exec("DELETE FROM qoGLMFixedAsset WHERE KdMFixedAsset LIKE 'AT-%'");
        g.Setting->Developer = {"dev", "devpass"};
        g.Setting->Company.Name = "PT Uji";
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        g.SettingInfo->SetIdMPrkBiayaPenyusutanDefault(Biaya);
        g.SettingInfo->SetIdMPrkAkumulasiPenyusutanDefault(Piutang);
    }

    void open(TMFixedAsset& r, int mode)
    {
        w.reset(CreateForm<TFormqoGLMFixedAssetInput>(nullptr, &g, &dev, Menu, &r, mode));
        showActive(w.get());
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        activeAgain(w.get());
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.get(), Qt::Key(key), mods);
    }
    // Types into an editor and leaves it for the description, as with the mouse (leaving
    // for the monthly amount would derive the life from it when that is left in turn).
    void enter(QLineEdit* e, const QString& text)
    {
        activeAgain(w.get());
        typeInto(e, text);
        w->EditNama->setFocus(Qt::MouseFocusReason);
    }
    // A live asset written directly, depreciated for Months.
    int addAsset(const QString& kode, int months)
    {
        TMFixedAsset a;
        a.KdMFixedAsset = kode;
        a.NmMFixedAsset = "Truk " + kode;
        a.HargaPerolehan = C("4800000");
        a.NilaiDepresiasi = C("100000");
        a.IdMPrkBiaya = Biaya;
        a.IdMPrkAkumulasi = Piutang;
        TDBMFixedAsset table(nullptr, &g);
        EXPECT_TRUE(table.InsertRow(a));
        if (months > 0)
            exec(QString("UPDATE qoGLMFixedAsset SET PeriodeDepresiasi = %1, AkkDepresiasi = %2, "
                         "NilaiBuku = HargaPerolehan - %2 WHERE IdMFixedAsset = %3")
                     .arg(months)
                     .arg(months * 100000)
                     .arg(a.IdMFixedAsset));
        return a.IdMFixedAsset;
    }
    TMFixedAsset load(int id)
    {
        TMFixedAsset a;
        EXPECT_TRUE(TDBMFixedAsset(nullptr, &g).GetById(id, a));
        return a;
    }
};

TEST_F(FixedAssetWindowTest, ANewAssetStartsFromTheDefaultsAndDerivesItsAmounts)
{
    TMFixedAsset r;
    open(r, 1);
    EXPECT_EQ(w->windowTitle(), "PT Uji - Master Asset Tetap");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->EditTglPerolehan->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->EditUmurEkonomis->Value(), 48);
    EXPECT_EQ(w->EditKdMPrkBiaya->text(), "5-100");
    EXPECT_EQ(w->LabelNmMPrkBiaya->text(), "Biaya Gaji");
    EXPECT_EQ(w->EditKdMPrkAkumulasi->text(), "1-200");
    EXPECT_FALSE(w->CheckBoxAktif->isVisible());
    EXPECT_TRUE(w->ButtonAddMPrk->isVisible());
    for (TqoNumberEdit* e : {static_cast<TqoNumberEdit*>(w->EditPeriodeDepresiasi),
                             static_cast<TqoNumberEdit*>(w->EditAkkDepresiasi),
                             static_cast<TqoNumberEdit*>(w->EditNilaiBuku)})
        EXPECT_TRUE(e->ReadOnly());

    enter(w->EditHargaPerolehan, "1000000");
    EXPECT_EQ(w->EditNilaiDepresiasi->CurrencyValue(), C("20833"));
    EXPECT_EQ(w->EditNilaiBuku->CurrencyValue(), C("1000000"));

    // Whole months, halves to the even neighbour.
    const struct {
        const char* harga;
        const char* umur;
        const char* depresiasi;
    } cases[] = {{"100", "8", "12"}, {"108", "8", "14"}, {"10000000", "48", "208333"}};
    for (const auto& c : cases) {
        enter(w->EditUmurEkonomis, c.umur);
        enter(w->EditHargaPerolehan, c.harga);
        EXPECT_EQ(w->EditNilaiDepresiasi->CurrencyValue(), C(c.depresiasi)) << c.harga;
    }

    // The life follows a typed monthly amount; a life of 0 leaves the amount as typed.
    enter(w->EditHargaPerolehan, "1000000");
    enter(w->EditNilaiDepresiasi, "30000");
    EXPECT_EQ(w->EditUmurEkonomis->Value(), 33);
    enter(w->EditUmurEkonomis, "0");
    EXPECT_EQ(w->EditNilaiDepresiasi->CurrencyValue(), C("30000"));
}

TEST_F(FixedAssetWindowTest, SaveChecksEachFieldAndThenStoresTheAssetAndItsAccounts)
{
    addAsset("AT-LAMA", 0);
    TMFixedAsset r;
    open(r, 1);
    const auto fillValid = [&] {
        w->EditKode->setText("AT-001");
        w->EditNama->setText("Mesin potong");
        w->EditHargaPerolehan->SetCurrencyValue(C("2400000"));
        w->EditUmurEkonomis->SetValue(24);
        w->EditNilaiDepresiasi->SetCurrencyValue(C("100000"));
        w->EditKdMPrkBiaya->setText("5-100");
        w->EditKdMPrkAkumulasi->setText("1-200");
        // F2 leaves the focused editor first, as Tab would: the description's leave works
        // nothing out, so each case reaches the save's check as set.
        w->EditNama->setFocus();
    };
    const struct {
        std::function<void()> change;
        const char* warning;
    } cases[] = {
        {[&] { w->EditKode->clear(); }, "Field Kode Asset harus diisi."},
        {[&] { w->EditKode->setText("AT-LAMA"); },
         "Kode Asset AT-LAMA sudah pernah ada, data tidak bisa disimpan."},
        {[&] { w->EditNama->setText("  "); }, "Field Deskripsi asset harus diisi."},
        {[&] { w->EditKdMPrkBiaya->clear(); }, "Field Kode Akun Biaya Penyusutan harus diisi."},
        {[&] { w->EditKdMPrkAkumulasi->clear(); },
         "Field Kode Akun Akumulasi Penyusutan harus diisi."},
        {[&] { w->EditKdMPrkAkumulasi->setText("X-999"); }, "Kode Akun X-999 tidak ada."},
        {[&] { w->EditKdMPrkBiaya->setText("9-900"); }, "Kode akun 9-900 tidak aktif."},
        {[&] { w->EditHargaPerolehan->SetCurrencyValue(C("0")); },
         "Harga Perolehan harus lebih besar dari 0."},
        {[&] { w->EditUmurEkonomis->SetValue(-12); }, "Umur Ekonomis harus lebih besar dari 0."},
        {[&] { w->EditNilaiDepresiasi->SetCurrencyValue(C("-1")); },
         "Nilai Depresiasi harus lebih besar dari 0."},
    };
    for (const auto& c : cases) {
        fillValid();
        c.change();
        fx.dialogs.clear();
        press(Qt::Key_F2);
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{c.warning});
        EXPECT_TRUE(w->isVisible()) << c.warning;
    }
    EXPECT_EQ(TDBMFixedAsset(nullptr, &g).GetIdByKode("AT-001"), 0);

    g.SettingInfo->SetIdMPrkBiayaPenyusutanDefault(0);
    fillValid();
    w->EditKdMPrkAkumulasi->setText("3-100");
    w->EditTglPerolehan->setDate(QDate(2019, 2, 14));
    fx.dialogs.clear();
    press(Qt::Key_F2);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(r.IdMFixedAsset, 0);
    const TMFixedAsset saved = load(r.IdMFixedAsset);
    EXPECT_EQ(saved.KdMFixedAsset, "AT-001");
    EXPECT_EQ(saved.TglPerolehan, QDateTime(QDate(2019, 2, 14), QTime(0, 0)));
    EXPECT_EQ(saved.HargaPerolehan, C("2400000"));
    EXPECT_EQ(saved.NilaiBuku, C("2400000"));
    EXPECT_EQ(saved.UmurEkonomis, 24);
    EXPECT_EQ(saved.IdMPrkBiaya, int(Biaya));
    EXPECT_EQ(saved.IdMPrkAkumulasi, int(Modal));
    EXPECT_EQ(saved.IdMUserCreate, dev.IdMUser);
    EXPECT_TRUE(saved.Aktif);
    // The next new asset proposes the accounts of this one.
    EXPECT_EQ(g.SettingInfo->GetIdMPrkBiayaPenyusutanDefault(), int(Biaya));
    EXPECT_EQ(g.SettingInfo->GetIdMPrkAkumulasiPenyusutanDefault(), int(Modal));
}

// A life the window refuses stays in its field with the focus there, whether the clerk
// leaves it with Tab (the refusal said at once) or saves with F2 after: the field the focus
// passed through works nothing out over it, the monthly amount stays as it stood, and
// nothing is saved. Before, the monthly amount left by F2 wrote back the former life.
TEST_F(FixedAssetWindowTest, ARefusedLifeStaysInItsFieldWithTheFocusOnTabAsOnF2)
{
    const auto notANumberText = [](const char* Text) {
        return qoDecimalText::FieldRefusal(QStringLiteral("Umur Ekonomis"),
                                           qoDecimalText::NotANumberText(QString::fromLatin1(Text)));
    };
    const QString notANumber = notANumberText("12x");
    const QString notAbove = QStringLiteral("Umur Ekonomis harus lebih besar dari 0.");
    const struct {
        const char* why;
        const char* typed;
        bool tab;         // left with Tab before F2
        bool tabRefused;  // the leave refuses the text at once
        const char* kept; // what the field shows after F2
        QString saveWarning;
    } cases[] = {
        {"a text that does not read, F2 at once", "12x", false, false, "12x", notANumber},
        {"a text that does not read, after Tab", "12x", true, true, "12x", notANumber},
        {"minus zero is a life of 0, F2 at once", "-0", false, false, "0", notAbove},
        {"minus zero is a life of 0, after Tab", "-0", true, false, "0", notAbove},
        {"a negative life, after Tab: no monthly amount worked out from it", "-6", true, false, "-6", notAbove},
        // Every spelling of a signed zero is a life of 0, on Tab as on F2; a sign without a
        // number in its place is no number, said in the same words both ways.
        {"minus zero after a space, F2 at once", " -0", false, false, "0", notAbove},
        {"minus zero after a space, after Tab", " -0", true, false, "0", notAbove},
        {"plus zero, F2 at once", "+0", false, false, "0", notAbove},
        {"plus zero, after Tab", "+0", true, false, "0", notAbove},
        {"minus zero with decimals, F2 at once", "-0,00", false, false, "0", notAbove},
        {"minus zero with decimals, after Tab", "-0,00", true, false, "0", notAbove},
        {"a minus alone, F2 at once", "-", false, false, "-", notANumberText("-")},
        {"a minus alone, after Tab", "-", true, true, "-", notANumberText("-")},
        {"two minus signs, F2 at once", "--1", false, false, "--1", notANumberText("--1")},
        {"two minus signs, after Tab", "--1", true, true, "--1", notANumberText("--1")},
        {"a minus behind the digits, F2 at once", "1-", false, false, "1-", notANumberText("1-")},
        {"a minus behind the digits, after Tab", "1-", true, true, "1-", notANumberText("1-")},
        {"a minus behind zero, after Tab", "0-", true, true, "0-", notANumberText("0-")},
    };
    TMFixedAsset r;
    open(r, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        w->EditKode->setText("AT-002");
        w->EditNama->setText("Mesin bor");
        w->EditHargaPerolehan->SetCurrencyValue(C("2400000"));
        w->EditUmurEkonomis->SetValue(24);
        w->EditNilaiDepresiasi->SetCurrencyValue(C("100000"));
        activeAgain(w.get());
        typeInto(w->EditUmurEkonomis, QString::fromLatin1(c.typed));
        fx.dialogs.clear();
        if (c.tab) {
            press(Qt::Key_Tab);
            if (c.tabRefused) {
                // The refusal is said once the focus has moved on, and takes it back.
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    return !fx.dialogs.shown.isEmpty() && QApplication::focusWidget() == w->EditUmurEkonomis;
                }, 60000));
                EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{c.saveWarning});
                EXPECT_EQ(w->EditUmurEkonomis->text(), QString::fromLatin1(c.typed));
            } else {
                EXPECT_NE(QApplication::focusWidget(), w->EditUmurEkonomis);
            }
            fx.dialogs.clear();
        }
        press(Qt::Key_F2);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{c.saveWarning});
        EXPECT_EQ(QApplication::focusWidget(), w->EditUmurEkonomis);
        EXPECT_EQ(w->EditUmurEkonomis->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(w->EditNilaiDepresiasi->CurrencyValue(), C("100000"));
    }
    EXPECT_EQ(TDBMFixedAsset(nullptr, &g).GetIdByKode("AT-002"), 0);
}

TEST_F(FixedAssetWindowTest, ADepreciatedAssetIsOnlyViewedNeverDeletedAndItsCopyStartsAfresh)
{
    const int used = addAsset("AT-PAKAI", 3);
    const int fresh = addAsset("AT-BARU", 0);
    std::unique_ptr<TFormqoGLMFixedAsset> list(
        CreateForm<TFormqoGLMFixedAsset>(nullptr, &g, dev, Menu, QString()));
    list->show();
    list->RefreshLocate("IdMFixedAsset", used);
    ASSERT_EQ(list->CurrentField("IdMFixedAsset").AsInteger(), used);

    // Edit opens it for viewing; its date, price and life cannot change. Copy As makes a
    // new asset with no depreciated month.
    int mode = 0;
    bool priceReadOnly = false;
    whenModal([&](QWidget* m) {
        auto* input = qobject_cast<TFormqoGLMFixedAssetInput*>(m);
        ASSERT_NE(input, nullptr);
        mode = input->Mode;
        priceReadOnly = input->EditHargaPerolehan->ReadOnly();
        EXPECT_EQ(input->EditPeriodeDepresiasi->Value(), 3);
        EXPECT_EQ(input->ButtonSaveAs->text(), "Copy As");
        whenModal([](QWidget* b) {
            auto* box = qobject_cast<TFormqoInputBox*>(b);
            ASSERT_NE(box, nullptr);
            box->EditResult->setText("AT-SALIN");
            box->ButtonOkClick();
        });
        QTest::keyClick(input, Qt::Key_F2, Qt::ShiftModifier);
    });
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);
    EXPECT_TRUE(priceReadOnly);
    const int copy = TDBMFixedAsset(nullptr, &g).GetIdByKode("AT-SALIN");
    ASSERT_NE(copy, 0);
    const TMFixedAsset copied = load(copy);
    EXPECT_EQ(copied.PeriodeDepresiasi, 0);
    EXPECT_EQ(copied.AkkDepresiasi, Currency());
    EXPECT_EQ(copied.NilaiBuku, C("4800000"));
    EXPECT_EQ(load(used).PeriodeDepresiasi, 3);

    // Delete is refused with the asset's description.
    list->RefreshLocate("IdMFixedAsset", used);
    fx.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Asset Truk AT-PAKAI sudah pernah diposting."});
    EXPECT_NE(TDBMFixedAsset(nullptr, &g).GetIdByKode("AT-PAKAI"), 0);

    // An undepreciated one is deleted softly after the question.
    list->RefreshLocate("IdMFixedAsset", fresh);
    fx.dialogs.clear();
    fx.dialogs.answers = {TqoDialogService::Yes};
    list->DeleteRecord();
    ASSERT_EQ(fx.dialogs.shown.size(), 1);
    EXPECT_EQ(fx.dialogs.shown[0].text, "Apakah anda yakin data Asset Tetap 'AT-BARU' akan dihapus ?");
    EXPECT_EQ(TDBMFixedAsset(nullptr, &g).GetIdByKode("AT-BARU"), 0);
    EXPECT_EQ(column(g, "SELECT Hapus FROM qoGLMFixedAsset WHERE IdMFixedAsset = " +
                            QString::number(fresh)),
              QStringList{"1"});
}

}  // namespace
