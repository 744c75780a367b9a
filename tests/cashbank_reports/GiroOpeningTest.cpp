// The giros' opening-state lists and the outgoing giro's opening window on the real server,
// driven offscreen as a clerk does: which giros are listed, what each status lets type and
// stores, and when a state may no longer change (a posted month, a giro already used).
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBTSAGiroForm.h"
#include "cashbank/qoKBTSAGiroKInputForm.h"
#include "cashbank/qoKBTSAGiroMInputForm.h"
#include "cashbank/qoKBWindows.h"
#include "forms/qoExtEdits.h"
#include "foundation/qoGlobal.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "shell/MainFormRegistry.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// Outgoing giros of 500.000 each on account 123-456 to supplier S-1: GK-1 new and unused,
// GK-2 void, GK-3 to a deleted supplier, GK-4 on a deleted account, GK-5 spent on a cash/bank
// payment, GK-6 bounced in its opening state with 200.000 replaced. Incoming: GM-1 unused,
// GM-2 cleared by a clearing document.
class GiroOpening : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;

    void SetUp() override
    {
        for (const char* t : {"qoKBMBank", "qoKBMRek", "qoARMCust", "qoAPMSup", "qoKBMGiroM", "qoKBMGiroK",
                              "qoKBTSAGiroM", "qoKBTSAGiroK", "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro",
                              "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoKBTTransfer", "qoKBTTransferD",
                              "qoARTBPiut", "qoARTBPiutDB", "qoAPTBHut", "qoAPTBHutDB", "qoGLPosting"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        for (const char* s : {
                 "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
                 "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif, Hapus) VALUES "
                 "(1, '123-456', 'PT Kita', 1, 1, 0), (2, '999-000', 'Rek Lama', 1, 1, 1)",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera')",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, Hapus) VALUES (1, 'S-1', 'CV Pemasok', 0), "
                 "(2, 'S-2', 'CV Lama', 1)",
                 "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT, Void) VALUES "
                 "(1, 'GK-1', 'Giro baru', 1, 1, 500000, '2024-05-20', 0), "
                 "(2, 'GK-2', 'Giro void', 1, 1, 500000, '2024-05-20', 1), "
                 "(3, 'GK-3', 'Supplier dihapus', 1, 2, 500000, '2024-05-20', 0), "
                 "(4, 'GK-4', 'Rekening dihapus', 2, 1, 500000, '2024-05-20', 0), "
                 "(5, 'GK-5', 'Giro terpakai', 1, 1, 500000, '2024-05-20', 0), "
                 "(6, 'GK-6', 'Giro tolakan', 1, 1, 500000, '2024-05-20', 0)",
                 "INSERT INTO qoKBTSAGiroK (IdTSAGiroK, IdMGiroK, JmlPakai, IsCair, IsTolak, JmlGanti) VALUES "
                 "(11, 1, 0, 0, 0, 0), (12, 2, 0, 0, 0, 0), (13, 3, 0, 0, 0, 0), (14, 4, 0, 0, 0, 0), "
                 "(15, 5, 0, 0, 0, 0), (16, 6, 500000, 1, 1, 200000)",
                 "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK, JenisMRef, IdMRef, Total) VALUES "
                 "(1, 'KK-1', 0, 'G', 5, 500000)",
                 "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT) VALUES "
                 "(1, 'GM-1', 'Giro masuk', 1, 1, 750000, '2024-05-20'), "
                 "(2, 'GM-2', 'Giro dicairkan', 1, 1, 750000, '2024-05-20')",
                 "INSERT INTO qoKBTSAGiroM (IdTSAGiroM, IdMGiroM) VALUES (21, 1), (22, 2)",
                 "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
                 "(1, 'CG-1', '2024-05-21', 1, 1)",
                 "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 2)"})
            ASSERT_TRUE(exec(QString::fromUtf8(s))) << s;
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        RegisterCashBankModule();
        f.dialogs.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    static void postFirstMonth() { ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-04-01', 1)")); }

    // The list of the menu as the main window opens it.
    template <class T>
    std::unique_ptr<T> openList(int Menu)
    {
        std::unique_ptr<QDialog> w(MainWindowFactory(Menu)({nullptr, &g, &dev, Menu, false}));
        std::unique_ptr<T> list(qobject_cast<T*>(w.release()));
        EXPECT_NE(list, nullptr);
        showActive(list.get());
        return list;
    }
    static QStringList column(TFormqoMaster& List, const QString& Field)
    {
        QStringList values;
        for (int r = 0; r < List.DataSource->rowCount(); ++r)
            values << List.DataSource->Value(r, Field).toString();
        return values;
    }
    static void select(TFormqoMaster& List, const QString& Field, const QString& Value)
    {
        const int r = column(List, Field).indexOf(Value);
        ASSERT_GE(r, 0) << qPrintable(Value);
        List.DBGrid->setCurrentIndex(List.DataSource->index(r, 0));
    }
    // The mode in which Trigger opens the entry window of class T (0: none opened); Act runs in it.
    template <class T>
    static int openedMode(const std::function<void()>& Trigger, const std::function<void(T*)>& Act = {})
    {
        int mode = 0;
        whenModalIs<T>([&](T* w) {
            mode = w->Mode;
            if (Act)
                Act(w);
            if (w->isVisible())
                w->ActionCancel->trigger();
        });
        Trigger();
        return mode;
    }
    static QString stored(int IdMGiroK)
    {
        return scalarText(QStringLiteral("SELECT CONCAT_WS('|', IsCair, IsTolak, JmlPakai, JmlGanti, Keterangan) "
                                         "FROM qoKBTSAGiroK WHERE IdMGiroK = %1")
                              .arg(IdMGiroK));
    }
};

// Only the opening states of live, non-void giros whose account and supplier are live are
// listed, with the state's status, balance and what is still to be replaced.
TEST_F(GiroOpening, OutgoingListShowsTheLiveGirosWithTheirState)
{
    auto list = openList<TFormqoKBTSAGiroK>(27);
    EXPECT_EQ(list->windowTitle().endsWith("Saldo Awal Giro Keluar"), true);
    EXPECT_EQ(column(*list, "KdMGiroK"), (QStringList{"GK-1", "GK-5", "GK-6"}));
    EXPECT_EQ(column(*list, "StatusGiro"), (QStringList{"", "", "Tolak"}));
    EXPECT_EQ(column(*list, "SaldoGiro"), (QStringList{"500000.0000", "500000.0000", "0.0000"}));
    EXPECT_EQ(column(*list, "KurangGanti"), (QStringList{"0.0000", "0.0000", "300000.0000"}));
    EXPECT_EQ(column(*list, "NmMSup"), (QStringList{"CV Pemasok", "CV Pemasok", "CV Pemasok"}));
    EXPECT_FALSE(list->ActionNew->isVisible());
    EXPECT_FALSE(list->ActionDelete->isVisible());
    EXPECT_TRUE(list->ActionEdit->isVisible());
}

// Each status lets type only what it asks for and fills what its click implies; the amount
// checks refuse with their messages and keep the window and the row; a save through Edit
// stores the status's flags and amounts.
TEST_F(GiroOpening, OutgoingEntryStatusRulesChecksAndSave)
{
    struct Step {
        const char* name;
        int status;         // clicked
        qint64 pakai;       // typed into Jumlah Terpakai when not -1
        qint64 ganti;       // typed into Jumlah Diganti when not -1
        qint64 shownPakai;  // the amounts shown just before the save
        qint64 shownGanti;
        const char* warning;
        const char* stored;  // IsCair|IsTolak|JmlPakai|JmlGanti|Keterangan afterwards
    } steps[] = {
        {"new, partly used", 0, 100000, -1, 100000, 0, "", "0|0|100000.0000|0.0000|catatan"},
        {"new, used beyond its nominal", 0, 500001, -1, 500001, 0,
         "Jumlah Terpakai harus lebih kecil dari atau sama dengan Nominal Giro.", "0|0|100000.0000|0.0000|catatan"},
        {"new, used below 0", 0, -5, -1, -5, 0, "Jumlah harus lebih besar dari atau sama dengan 0.",
         "0|0|100000.0000|0.0000|catatan"},
        {"cleared: wholly used, nothing replaced", 1, -1, -1, 500000, 0, "", "1|0|500000.0000|0.0000|catatan"},
        {"bounced, more replaced than its nominal", 2, -1, 600000, 500000, 600000,
         "Jumlah Penggantian Giro harus lebih kecil dari atau sama dengan Nominal Giro.", "1|0|500000.0000|0.0000|catatan"},
        {"bounced, part replaced", 2, -1, 200000, 500000, 200000, "", "1|1|500000.0000|200000.0000|catatan"},
        {"new again keeps the amount shown", 0, -1, -1, 500000, 200000, "", "0|0|500000.0000|0.0000|catatan"},
    };
    auto list = openList<TFormqoKBTSAGiroK>(27);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        f.dialogs.clear();
        select(*list, "KdMGiroK", "GK-1");
        bool closed = false;
        EXPECT_EQ(openedMode<TFormqoKBTSAGiroKInput>([&] { list->ActionEdit->trigger(); },
                                                     [&](TFormqoKBTSAGiroKInput* w) {
            EXPECT_EQ(w->EditKode->text(), "GK-1");
            EXPECT_TRUE(w->EditKode->ReadOnly());
            EXPECT_TRUE(w->EditNama->ReadOnly());
            EXPECT_EQ(w->findChild<QLabel*>("LabelNmMRek")->text(), "PT Kita");
            EXPECT_EQ(w->findChild<QLabel*>("LabelNmMSup")->text(), "CV Pemasok");
            EXPECT_EQ(w->LabelNominal->text(), "500.000,00");
            QRadioButton* radio = s.status == 0 ? w->RadioBaru : s.status == 1 ? w->RadioCair : w->RadioTolak;
            QTest::mouseClick(radio, Qt::LeftButton);
            EXPECT_EQ(w->Status(), s.status);
            EXPECT_EQ(w->EditJmlPakai->ReadOnly(), s.status != 0);
            EXPECT_EQ(w->EditJmlGanti->ReadOnly(), s.status != 2);
            if (s.pakai != -1)
                w->EditJmlPakai->SetCurrencyValue(Currency::fromUnits(s.pakai));
            if (s.ganti != -1)
                w->EditJmlGanti->SetCurrencyValue(Currency::fromUnits(s.ganti));
            EXPECT_EQ(w->EditJmlPakai->CurrencyValue(), Currency::fromUnits(s.shownPakai));
            EXPECT_EQ(w->EditJmlGanti->CurrencyValue(), Currency::fromUnits(s.shownGanti));
            w->EditKeterangan->setPlainText("catatan");
            w->ActionSave->trigger();
            closed = !w->isVisible();
        }),
                  2);
        EXPECT_EQ(closed, !*s.warning);
        EXPECT_EQ(warnings(), *s.warning ? QStringList{QString::fromUtf8(s.warning)} : QStringList());
        EXPECT_EQ(stored(1), QString::fromUtf8(s.stored));
    }
    EXPECT_EQ(column(*list, "KurangGanti").at(0), "0.0000");
}

// A giro already used by a document, of either register, opens for viewing even from Edit;
// an unused one opens for editing.
TEST_F(GiroOpening, UsedGiroOpensForViewingOnly)
{
    auto out = openList<TFormqoKBTSAGiroK>(27);
    const struct {
        const char* kode;
        int mode;
    } outgoing[] = {{"GK-1", 2}, {"GK-5", 3}};
    for (const auto& c : outgoing) {
        select(*out, "KdMGiroK", c.kode);
        EXPECT_EQ(openedMode<TFormqoKBTSAGiroKInput>([&] { out->ActionEdit->trigger(); },
                                                     [&](TFormqoKBTSAGiroKInput* w) {
            EXPECT_EQ(w->RadioGroupStatus->isEnabled(), c.mode == 2);
            EXPECT_EQ(w->EditJmlPakai->ReadOnly(), c.mode == 3);
            EXPECT_EQ(w->EditKeterangan->ReadOnly(), c.mode == 3);
        }),
                  c.mode)
            << c.kode;
    }
    out.reset();
    auto in = openList<TFormqoKBTSAGiroM>(26);
    EXPECT_EQ(column(*in, "KdMGiroM"), (QStringList{"GM-1", "GM-2"}));
    for (const auto& c : {std::pair{"GM-1", 2}, std::pair{"GM-2", 3}}) {
        select(*in, "KdMGiroM", c.first);
        EXPECT_EQ(openedMode<TFormqoKBTSAGiroMInput>([&] { in->ActionEdit->trigger(); }), c.second) << c.first;
    }
    EXPECT_TRUE(warnings().isEmpty());
}

// A giro a document used, asked for editing from its opening-state list or its master list,
// opens for viewing and says why in the window; a save asked of it says the same. Before, the
// window said nothing and the save told the administrator he had no right to save.
TEST_F(GiroOpening, AUsedGiroShownForViewingSaysWhyItCannotChange)
{
    const struct {
        int menu;
        const char* column;
        const char* kode;
        const char* why;
    } rows[] = {
        {27, "KdMGiroK", "GK-5", "Giro Keluar No. GK-5 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank KK-1."},
        {26, "KdMGiroM", "GM-2", "Giro Masuk No. GM-2 sudah pernah dicairkan pada transaksi pencairan giro CG-1."},
        {805, "KdMGiroK", "GK-5", "Giro Keluar No. GK-5 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank KK-1."},
        {804, "KdMGiroM", "GM-2", "Giro Masuk No. GM-2 sudah pernah dicairkan pada transaksi pencairan giro CG-1."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.menu);
        auto list = openList<TFormqoMaster>(row.menu);
        select(*list, QLatin1String(row.column), QLatin1String(row.kode));
        const QString told = QLatin1String(row.why) + QStringLiteral(" Data hanya dapat dilihat.");
        f.dialogs.clear();
        EXPECT_EQ(openedMode<TFormqoEntry>([&] { list->ActionEdit->trigger(); },
                                           [&](TFormqoEntry* w) {
                                               EXPECT_TRUE(w->LabelViewOnly->isVisible());
                                               EXPECT_EQ(w->LabelViewOnly->text(), told);
                                               // The save the window hides, asked all the same.
                                               w->ActionSave->trigger();
                                           }),
                  3);
        EXPECT_EQ(warnings(), QStringList{told});
    }
}

// Once the first month is posted Edit is gone and every way in shows the state only; a window
// opened for editing before the posting, or before a payment took the giro, is refused at
// its save with the reason, keeps what was typed and leaves the row as it was.
TEST_F(GiroOpening, PostedOrNewlyUsedGiroCannotChange)
{
    const auto typeAndSave = [&](TFormqoKBTSAGiroKInput* w, const std::function<void()>& Meanwhile) {
        QTest::mouseClick(w->RadioCair, Qt::LeftButton);
        Meanwhile();
        w->ActionSave->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->RadioCair->isChecked());
    };
    {
        auto list = openList<TFormqoKBTSAGiroK>(27);
        select(*list, "KdMGiroK", "GK-1");
        openedMode<TFormqoKBTSAGiroKInput>([&] { list->ActionEdit->trigger(); }, [&](TFormqoKBTSAGiroKInput* w) {
            typeAndSave(w, [] {
                ASSERT_TRUE(exec("INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut) VALUES (1, 'PH-1')"));
                ASSERT_TRUE(exec("INSERT INTO qoAPTBHutDB (IdTBHut, IdMRef, JenisMRef, Jml) VALUES (1, 1, 'G', 1000)"));
            });
        });
        EXPECT_EQ(warnings(), QStringList{"Giro Keluar No. GK-1 sudah pernah digunakan pada transaksi detail "
                                          "pembayaran hutang supplier PH-1."});
        EXPECT_EQ(stored(1), "0|0|0.0000|0.0000|");
        ASSERT_TRUE(exec("DELETE FROM qoAPTBHutDB"));
        f.dialogs.clear();
        select(*list, "KdMGiroK", "GK-1");
        openedMode<TFormqoKBTSAGiroKInput>([&] { list->ActionEdit->trigger(); }, [&](TFormqoKBTSAGiroKInput* w) {
            typeAndSave(w, [this] { postFirstMonth(); });
        });
        EXPECT_EQ(warnings(), QStringList{"Saldo awal Giro No. GK-1 sudah diposting."});
        EXPECT_EQ(stored(1), "0|0|0.0000|0.0000|");
    }
    auto list = openList<TFormqoKBTSAGiroK>(27);
    EXPECT_FALSE(list->ActionEdit->isVisible());
    select(*list, "KdMGiroK", "GK-1");
    EXPECT_EQ(openedMode<TFormqoKBTSAGiroKInput>([&] { list->ActionOnEnter->trigger(); }), 3);
    EXPECT_EQ(openedMode<TFormqoKBTSAGiroKInput>([&] { list->OpenRecord(2); }, [](TFormqoKBTSAGiroKInput* w) {
        EXPECT_FALSE(w->ButtonSave->isVisible());
        EXPECT_FALSE(w->RadioGroupStatus->isEnabled());
    }),
              3);
}

}  // namespace
