// The whole life of a giro of either direction on the real server: registered, used, cleared,
// bounced (menus 815/816) and replaced in two parts (menus 817/818), each step voided once and
// done again, with the giro's status, the bank account's balance, the giro's position and card
// after each step; a replacement beyond what is left to replace is refused.
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTGantiGiroForm.h"
#include "cashbank/qoKBTGantiGiroInputForm.h"
#include "cashbank/qoKBTTolakGiroForm.h"
#include "cashbank/qoKBTTolakGiroInputForm.h"
#include "cashbank/qoKBWindows.h"
#include "forms/qoStdCtrls.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "shell/MainFormRegistry.h"
#include "tests/cashbank_giro/GiroFixture.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/EntryLines.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

class GiroDocs : public GiroBook {
protected:
    TMUser dev;
    std::unique_ptr<QDialog> list;
    int MK = 1;
    QString G = QStringLiteral("GM-5");

    void SetUp() override
    {
        GiroBook::SetUp();
        // The means list of the replacement's lines reads these too; its amounts are in the
        // default currency.
        for (const char* t : {"qoKBMKas", "qoARTSACust", "qoAPTSASup", "qoARTDPCust", "qoAPTDPSup", "qoGLMCurrency",
                              "qoGLTKurs", "qoGLMPrk"})
            ASSERT_TRUE(clearTable(QLatin1String(t))) << t;
        ASSERT_TRUE(exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
                         "(1, 'IDR', 'Rupiah', 1)"));
        clearRightsTables(g);
        seedAll(g);
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        RegisterCashBankModule();
    }

    // The list of menu Menu.
    template <class TList>
    TList& open(int Menu)
    {
        list.reset(MainFormRegistryOpen(Menu));
        showActive(list.get());
        return *qobject_cast<TList*>(list.get());
    }
    QDialog* MainFormRegistryOpen(int Menu)
    {
        const TMainWindowFactory make = MainWindowFactory(Menu);
        EXPECT_TRUE(make);
        return make({nullptr, &g, &dev, Menu, false});
    }
    // The entry window Action opens, acted in; a new one dated 7 May 2024. A window left open
    // is closed without saving.
    template <class TInput>
    bool inWindow(QAction* Action, const std::function<void(TInput&)>& Act)
    {
        bool opened = false;
        whenModalIs<TInput>([&](TInput* w) {
            opened = true;
            if (w->Mode == 1)
                w->EditTgl->setDateTime(QDateTime(QDate(2024, 5, 7), QTime(0, 0)));
            Act(*w);
            f.dialogs.answers.push_back(TqoDialogService::No);
        });
        Action->trigger();
        return opened;
    }
    template <class TInput>
    void save(TInput& w)
    {
        f.dialogs.clear();
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }
    void select(QDialog& List, const char* Field, const QString& Bukti)
    {
        auto& l = static_cast<TFormqoMaster&>(List);
        TqoDataGridModel* m = l.DataSource;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, QLatin1String(Field)).toString() == Bukti) {
                l.DBGrid->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(Bukti);
    }
    // Void the document Bukti in the list, the clerk agreeing; the warnings shown.
    QStringList voidIn(QDialog& List, const char* Field, const QString& Bukti)
    {
        select(List, Field, Bukti);
        f.dialogs.clear();
        f.dialogs.answers = {TqoDialogService::Yes};
        static_cast<TFormqoMaster&>(List).ActionVoid->trigger();
        f.dialogs.answers.clear();
        return warnings();
    }

    // Giro 5 of the direction, Nominal 1.000.000, of customer / supplier 1, the outgoing one
    // drawn on account 1.
    void registerGiro()
    {
        if (MK == 1)
            ASSERT_TRUE(exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal, TglJT) "
                             "VALUES (5, 'GM-5', 'Giro lima', 1, 1, 1000000, '2024-05-30')"));
        else
            ASSERT_TRUE(exec("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, NmMGiroK, IdMRek, IdMSup, Nominal, TglJT) "
                             "VALUES (5, 'GK-5', 'Giro lima', 1, 1, 1000000, '2024-05-30')"));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO %1 (%2, TglTSAGiro%3) VALUES (5, '2024-01-01')")
                             .arg(MK == 1 ? "qoKBTSAGiroM" : "qoKBTSAGiroK", MK == 1 ? "IdMGiroM" : "IdMGiroK",
                                  MK == 1 ? "M" : "K")));
    }
    // A receipt (incoming) or payment (outgoing) made with the giro, numbered as the giro
    // documents of its prefix are.
    static void use(int MK, const char* Bukti)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTTransfer (BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, "
                                        "Total) VALUES ('%1', '2024-05-02', %2, 'G', 5, 1000000)")
                             .arg(QLatin1String(Bukti))
                             .arg(MK)));
        // Its counter line: the giro's card lists a receipt by its lines.
        ASSERT_TRUE(exec("INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml) "
                         "VALUES (LAST_INSERT_ID(), 'K', 1, 1000000)"));
    }
    static void voidRow(const char* Table, const char* BuktiField, const char* Bukti)
    {
        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET Void = 1 WHERE %2 = '%3'")
                             .arg(QLatin1String(Table), QLatin1String(BuktiField), QLatin1String(Bukti))));
    }

    // "Saldo|IsCair|IsTolak|JmlGanti|KurangGanti|StatusGiro" of the giro.
    QString status()
    {
        const auto text = [](const auto& r) {
            return QStringList{r.Saldo.toSql(), QString::number(r.IsCair), QString::number(r.IsTolak),
                               r.JmlGanti.toSql(), r.KurangGanti.toSql(), r.StatusGiro}
                .join(u'|')
                .remove(QStringLiteral(".0000"));
        };
        if (MK == 1) {
            TMGiroM r;
            EXPECT_TRUE(TDBMGiroM(nullptr, &g).GetById(5, r));
            return text(r);
        }
        TMGiroK r;
        EXPECT_TRUE(TDBMGiroK(nullptr, &g).GetById(5, r));
        return text(r);
    }
    // The balance of bank account Id at the end of May 2024.
    QString balance(int Id = 1)
    {
        QString sql;
        TDBMRek(nullptr, &g).BuildPosisiSql(Id, QDate(2024, 5, 31), sql);
        return scalarText("SELECT CAST(Jml AS DECIMAL(19,0)) FROM (" + sql + ") x WHERE x.IdMRek = " +
                          QString::number(Id));
    }
    // "JmlPakai|JmlCair|JmlTolak|JmlGanti|IsCair|IsTolak" of the giro at the end of May 2024.
    QString posisi()
    {
        QString sql;
        if (MK == 1)
            TDBMGiroM(nullptr, &g).BuildPosisiSql(5, QDate(2024, 5, 31), sql);
        else
            TDBMGiroK(nullptr, &g).BuildPosisiSql(5, QDate(2024, 5, 31), sql);
        return scalarText("SELECT CONCAT_WS('|', CAST(JmlPakai AS DECIMAL(19,0)), CAST(JmlCair AS DECIMAL(19,0)), "
                          "CAST(JmlTolak AS DECIMAL(19,0)), CAST(JmlGanti AS DECIMAL(19,0)), IsCair, IsTolak) FROM (" +
                          sql + ") x");
    }
    // The card of May 2024: "document|JmlPakai|JmlCair|JmlTolak|JmlGanti", the opening first;
    // of one day the bounce before the replacements.
    QStringList kartu()
    {
        QString sql;
        if (MK == 1)
            TDBMGiroM(nullptr, &g).BuildKartuSql(5, QDate(2024, 5, 1), QDate(2024, 5, 31), sql);
        else
            TDBMGiroK(nullptr, &g).BuildKartuSql(5, QDate(2024, 5, 1), QDate(2024, 5, 31), sql);
        return rowTexts("SELECT CONCAT_WS('|', BuktiTrans, CAST(JmlPakai AS DECIMAL(19,0)), "
                        "CAST(JmlCair AS DECIMAL(19,0)), CAST(JmlTolak AS DECIMAL(19,0)), CAST(JmlGanti AS DECIMAL(19,0))) "
                        "FROM (" + sql + ") x ORDER BY TglTrans, JmlTolak DESC, BuktiTrans");
    }
    // After each step: status, balance of account 1, position.
    void expectState(const char* Step, const char* Status, long long Balance, const char* Posisi)
    {
        SCOPED_TRACE(Step);
        EXPECT_EQ(status(), QString::fromUtf8(Status));
        EXPECT_EQ(balance(), QString::number(MK == 1 ? Balance : -Balance));
        EXPECT_EQ(posisi(), QString::fromUtf8(Posisi));
    }

    // A bounce of the giro through menu 815/816; its number.
    QString bounceInWindow()
    {
        return bounceInWindow(G);
    }
    QString bounceInWindow(const QString& Giro)
    {
        auto& l = open<TFormqoKBTTolakGiro>(MK == 1 ? 815 : 816);
        QString bukti;
        EXPECT_TRUE(inWindow<TFormqoKBTTolakGiroInput>(l.ActionNew, [&](TFormqoKBTTolakGiroInput& w) {
            EXPECT_EQ(w.windowTitle(), MK == 1 ? "Tolakan Giro Masuk" : "Tolakan Giro Keluar");
            EXPECT_TRUE(w.TakeGiro(Giro));
            w.ClientDataSet->CheckBrowseMode();
            save(w);
        }));
        bukti = l.CurrentField("BuktiTTolakGiro").AsString();
        return bukti;
    }
    // A replacement of the giro through menu 817/818 by bank account Account with Jml; its
    // number, empty when refused (the warnings then tell why).
    QString replaceInWindow(const char* Account, const char* Jml)
    {
        return replaceInWindow(G, Account, Jml);
    }
    QString replaceInWindow(const QString& Giro, const char* Account, const char* Jml)
    {
        auto& l = open<TFormqoKBTGantiGiro>(MK == 1 ? 817 : 818);
        bool saved = false;
        EXPECT_TRUE(inWindow<TFormqoKBTGantiGiroInput>(l.ActionNew, [&](TFormqoKBTGantiGiroInput& w) {
            EXPECT_EQ(w.windowTitle(), MK == 1 ? "Penggantian Giro Masuk" : "Penggantian Giro Keluar");
            EXPECT_TRUE(w.CheckMGiro(Giro));
            TypeLine(w, {{"KdMRef", Account}, {"Keterangan", "Transfer pengganti"}, {"Jml", Jml}});
            w.ClientDataSet->CheckBrowseMode();
            f.dialogs.clear();
            w.ActionSave->trigger();
            saved = !w.isVisible();
        }));
        return saved ? l.CurrentField("BuktiTGantiGiro").AsString() : QString();
    }
};

class GiroLife : public GiroDocs, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        MK = GetParam();
        G = MK == 1 ? QStringLiteral("GM-5") : QStringLiteral("GK-5");
        GiroDocs::SetUp();
    }
};

TEST_P(GiroLife, FromRegisteredToReplacedInTwoPartsWithEachStepVoidedOnce)
{
    registerGiro();
    expectState("registered", "1000000|0|0|0|0|", 0, "0|0|0|0|0|0");

    use(MK, "GM/24/05/0001");
    expectState("used", "0|0|0|0|0|", 0, "1000000|0|0|0|0|0");
    voidRow("qoKBTTransfer", "BuktiTTransfer", "GM/24/05/0001");
    expectState("use void", "1000000|0|0|0|0|", 0, "0|0|0|0|0|0");
    // A void document keeps its number.
    use(MK, "GM/24/05/0002");

    clearing(MK, "CM/24/05/0001", "2024-05-03", 1, {5});
    expectState("cleared", "0|1|0|0|0|Cair", 1000000, "1000000|1000000|0|0|1|0");
    voidRow("qoKBTCairGiro", "BuktiTCairGiro", "CM/24/05/0001");
    expectState("clearing void", "0|0|0|0|0|", 0, "1000000|0|0|0|0|0");
    clearing(MK, "CM/24/05/0002", "2024-05-03", 1, {5});

    const QString tm = MK == 1 ? QStringLiteral("TM/24/05/") : QStringLiteral("TK/24/05/");
    EXPECT_EQ(bounceInWindow(), tm + "0001");
    expectState("bounced", "0|1|1|0|1000000|Tolak", 0, "1000000|1000000|1000000|0|1|1");
    EXPECT_EQ(voidIn(*list, "BuktiTTolakGiro", tm + "0001"), QStringList{});
    expectState("bounce void", "0|1|0|0|0|Cair", 1000000, "1000000|1000000|0|0|1|0");
    EXPECT_EQ(bounceInWindow(), tm + "0002");

    // The replacements count apart from the receipts whose numbers carry the same prefix.
    const QString gm = MK == 1 ? QStringLiteral("GM/24/05/") : QStringLiteral("GK/24/05/");
    EXPECT_EQ(replaceInWindow("123-456", "600000"), gm + "0001") << qPrintable(warnings().join("; "));
    expectState("replaced 600.000", "0|1|1|600000|400000|Tolak", 600000, "1000000|1000000|1000000|600000|1|1");

    // The bounce is locked by the replacement of its giro.
    const QString label = MK == 1 ? QStringLiteral("Giro Masuk No. ") : QStringLiteral("Giro Keluar No. ");
    auto& bounces = open<TFormqoKBTTolakGiro>(MK == 1 ? 815 : 816);
    EXPECT_EQ(voidIn(bounces, "BuktiTTolakGiro", tm + "0002"),
              QStringList{label + G + " sudah pernah diganti pada transaksi penggantian giro " + gm + "0001."});

    // Beyond what is left to replace: refused, nothing written.
    EXPECT_EQ(replaceInWindow("222-000", "400001"), QString());
    EXPECT_EQ(warnings(), QStringList{"Jumlah penggantian harus lebih kecil dari atau sama dengan sisa giro yang "
                                      "belum diganti (400.000,00)."});
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBTGantiGiro"), "1");

    EXPECT_EQ(replaceInWindow("222-000", "400000"), gm + "0002") << qPrintable(warnings().join("; "));
    expectState("replaced whole", "0|1|1|1000000|0|Tolak", 600000, "1000000|1000000|1000000|1000000|1|1");
    EXPECT_EQ(balance(2), QString::number(MK == 1 ? 400000 : -400000));
    EXPECT_EQ(kartu(), (QStringList{"|0|0|0|0", "GM/24/05/0002|1000000|0|0|0", "CM/24/05/0002|0|1000000|0|0",
                                    tm + "0002|0|0|1000000|0", gm + "0001|0|0|0|600000", gm + "0002|0|0|0|400000"}));
    // Fully replaced: no longer taken.
    EXPECT_TRUE(inWindow<TFormqoKBTGantiGiroInput>(open<TFormqoKBTGantiGiro>(MK == 1 ? 817 : 818).ActionNew,
                                                   [&](TFormqoKBTGantiGiroInput& w) {
                                                       f.dialogs.clear();
                                                       EXPECT_FALSE(w.CheckMGiro(G));
                                                       EXPECT_EQ(warnings(), QStringList{"Kode " + G + " tidak ada."});
                                                   }));

    auto& replacements = open<TFormqoKBTGantiGiro>(MK == 1 ? 817 : 818);
    EXPECT_EQ(voidIn(replacements, "BuktiTGantiGiro", gm + "0002"), QStringList{});
    expectState("second part void", "0|1|1|600000|400000|Tolak", 600000, "1000000|1000000|1000000|600000|1|1");
    EXPECT_EQ(balance(2), "0");
    EXPECT_EQ(voidIn(replacements, "BuktiTGantiGiro", gm + "0001"), QStringList{});
    expectState("first part void", "0|1|1|0|1000000|Tolak", 0, "1000000|1000000|1000000|0|1|1");
    // With its replacements void, the bounce may be voided again.
    auto& again = open<TFormqoKBTTolakGiro>(MK == 1 ? 815 : 816);
    EXPECT_EQ(voidIn(again, "BuktiTTolakGiro", tm + "0002"), QStringList{});
    expectState("all void", "0|1|0|0|0|Cair", 1000000, "1000000|1000000|0|0|1|0");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, GiroLife, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Masuk" : "Keluar"; });

// Once other replacements have covered the whole giro, a saved replacement of it still opens
// with its giro and saves again as it stands; it may not grow.
TEST_F(GiroDocs, ASavedReplacementWhoseGiroIsCoveredByOthersOpensAndSavesAgain)
{
    clearing(1, "CM/24/05/0001", "2024-05-03", 1, {1});
    bounce(1, "TM/24/06/0001", {1});
    EXPECT_EQ(replaceInWindow("GM-1", "123-456", "1000000"), "GM/24/05/0001") << qPrintable(warnings().join("; "));
    ASSERT_TRUE(exec("INSERT INTO qoKBTGantiGiro (BuktiTGantiGiro, TglTGantiGiro, MK, IdMGiro, TotalGanti) "
                     "VALUES ('GM/24/05/0900', '2024-05-08', 1, 1, 5000000)"));
    auto& l = open<TFormqoKBTGantiGiro>(817);
    for (const char* jml : {"1000000", "1000001"}) {
        SCOPED_TRACE(jml);
        select(l, "BuktiTGantiGiro", "GM/24/05/0001");
        QString shownGiro;
        bool saved = false;
        EXPECT_TRUE(inWindow<TFormqoKBTGantiGiroInput>(l.ActionEdit, [&](TFormqoKBTGantiGiroInput& w) {
            EXPECT_EQ(w.Mode, 2);
            shownGiro = w.EditKdMGiro->text();
            w.ClientDataSet->First();
            w.ClientDataSet->Edit();
            w.ClientDataSet->FieldByName("Jml").SetAsCurrency(Currency::fromDouble(QString::fromLatin1(jml).toDouble()).raw());
            w.ClientDataSet->CheckBrowseMode();
            f.dialogs.clear();
            w.ActionSave->trigger();
            saved = !w.isVisible();
        }));
        EXPECT_EQ(shownGiro, "GM-1");
        const bool same = QLatin1String(jml) == QLatin1String("1000000");
        EXPECT_EQ(saved, same) << qPrintable(warnings().join("; "));
        if (!same)
            EXPECT_EQ(warnings(), QStringList{"Jumlah penggantian harus lebih kecil dari atau sama dengan sisa giro "
                                              "yang belum diganti (1.000.000,00)."});
    }
    EXPECT_EQ(rowTexts("SELECT CONCAT_WS('|', BuktiTGantiGiro, CAST(TotalGanti AS DECIMAL(19,0)), CountEdit) "
                       "FROM qoKBTGantiGiro ORDER BY IdTGantiGiro"),
              (QStringList{"GM/24/05/0001|1000000|1", "GM/24/05/0900|5000000|0"}));
}

// The slips of a bounce and a replacement, from their built-in layouts.
TEST_F(GiroDocs, SlipsShowTheBounceAndTheReplacement)
{
    clearing(1, "CM/24/05/0001", "2024-05-03", 1, {1, 2});
    EXPECT_EQ(bounceInWindow("GM-1"), "TM/24/05/0001");
    const auto slip = [&](TFormqoMaster& l) {
        QStringList texts;
        whenModal([&](QWidget*) {
            if (!l.frxReportSlip.pages().empty())
                texts = l.frxReportSlip.pages()[0].texts();
        });
        l.PrintRecord(1);
        return texts;
    };
    QStringList texts = slip(static_cast<TFormqoMaster&>(*list));
    for (const char* t : {"Tolakan Giro Masuk", ": TM/24/05/0001", ": 07 Mei 2024", "TOLAKAN GIRO",
                          "GM-1, Toko Sejahtera, BCA JT. 20 Mei 2024", "Total :", "5.000.000,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));

    EXPECT_EQ(replaceInWindow("GM-1", "123-456", "1250000"), "GM/24/05/0001") << qPrintable(warnings().join("; "));
    texts = slip(static_cast<TFormqoMaster&>(*list));
    for (const char* t : {"Penggantian Giro Masuk GM-1", ": GM/24/05/0001", "PT Kita, Transfer pengganti",
                          "1.250.000,00", "Total :"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
}

}  // namespace
