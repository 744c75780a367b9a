// Giro clearing windows on the real server (menus 813 and 814): giros picked many at once or
// typed, under the clearing's conditions and the account rule of outgoing clearings; the save
// with its number, lines, log row and bank balance; locked clearings; the slip.
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTCairGiroForm.h"
#include "cashbank/qoKBTCairGiroInputForm.h"
#include "cashbank/qoKBWindows.h"
#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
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

using Input = TFormqoKBTCairGiroInput;

class GiroClearingWindow : public GiroBook {
protected:
    TMUser dev;
    std::unique_ptr<QDialog> list;

    void SetUp() override
    {
        GiroBook::SetUp();
        clearRightsTables(g);
        seedAll(g);
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        RegisterCashBankModule();
    }

    TFormqoKBTCairGiro& open(int Menu)
    {
        const TMainWindowFactory make = MainWindowFactory(Menu);
        EXPECT_TRUE(make);
        list.reset(make({nullptr, &g, &dev, Menu, false}));
        showActive(list.get());
        return *qobject_cast<TFormqoKBTCairGiro*>(list.get());
    }
    TFormqoKBTCairGiro& shown() { return *qobject_cast<TFormqoKBTCairGiro*>(list.get()); }

    // Opens the entry window by Action of the list and acts in it (new ones dated 7 May 2024);
    // a window left open is closed without saving. False when none opened.
    bool inWindow(QAction* Action, const std::function<void(Input&)>& Act)
    {
        bool opened = false;
        whenModalIs<Input>([&](Input* w) {
            opened = true;
            if (w->Mode == 1)
                w->EditTgl->setDateTime(QDateTime(QDate(2024, 5, 7), QTime(0, 0)));
            Act(*w);
            f.dialogs.answers.push_back(TqoDialogService::No);
        });
        Action->trigger();
        return opened;
    }
    // F4 on the giro column: the picker shows (its giro numbers come back) and Pick acts in it.
    QStringList pick(Input& w, const std::function<void(TFormqoBrowse&)>& Pick)
    {
        QStringList offered;
        whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
            for (int r = 0; r < b->DataSource->rowCount(); ++r)
                offered << b->DataSource->Value(r, b->KodeFieldName).toString();
            Pick(*b);
        });
        w.DBGrid->setFocus();
        w.DBGrid->setCurrentIndex(w.DataSource->index(0, LineColumn(w, "KdMGiro")));
        press(&w, Qt::Key_F4);
        offered.sort();
        return offered;
    }
    static QStringList lines(Input& w, const char* Field = "KdMGiro")
    {
        QStringList out;
        const TqoMemDataSet& ds = *w.ClientDataSet;
        for (int r = 0; r < ds.RecordCount(); ++r)
            out << ds.Value(r, ds.FieldIndex(QLatin1String(Field))).toString();
        return out;
    }
    void select(const QString& Bukti)
    {
        TqoDataGridModel* m = shown().DataSource;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, QStringLiteral("BuktiTCairGiro")).toString() == Bukti) {
                shown().DBGrid->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(Bukti);
    }
    static QStringList headers()
    {
        return rowTexts("SELECT CONCAT_WS('|', BuktiTCairGiro, MK, IdMRek, Void, Hapus, CountEdit, CountPrint) "
                        "FROM qoKBTCairGiro ORDER BY IdTCairGiro");
    }
    static QStringList giroLines()
    {
        return rowTexts("SELECT CONCAT_WS('|', h.BuktiTCairGiro, d.IdMGiro) FROM qoKBTCairGiroD d "
                        "JOIN qoKBTCairGiro h ON h.IdTCairGiro = d.IdTCairGiro ORDER BY d.IdTCairGiroD");
    }
    static QStringList logs()
    {
        return rowTexts("SELECT CONCAT_WS('|', JenisTrans, IdTrans, Activity) FROM qoSYLogTrans ORDER BY IdLogTrans");
    }
    // The balance of bank account Id at the end of May 2024.
    QString balance(int Id)
    {
        QString sql;
        TDBMRek(nullptr, &g).BuildPosisiSql(Id, QDate(2024, 5, 31), sql);
        return scalarText("SELECT TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM Jml)) FROM (" + sql +
                          ") x WHERE x.IdMRek = " + QString::number(Id));
    }
};

// Menu 813: two incoming giros picked at once are cleared into the account: the number of
// May 2024, one line each, the log row, and the account's balance up by their Nominal. Once
// cleared, neither is offered or taken again.
TEST_F(GiroClearingWindow, PickedIncomingGirosAreClearedIntoTheAccountAndNoLongerOffered)
{
    TFormqoKBTCairGiro& l = open(813);
    EXPECT_EQ(l.windowTitle(), "Pencairan Giro Masuk");
    EXPECT_EQ(balance(1), "0");
    QStringList offered, shownLines, keterangan;
    QString total;
    EXPECT_TRUE(inWindow(l.ActionNew, [&](Input& w) {
        EXPECT_EQ(w.windowTitle(), "Pencairan Giro Masuk");
        EXPECT_EQ(w.EditBukti->text(), "<AUTO GENERATE>");
        EXPECT_TRUE(w.MRek->Take("123-456"));
        offered = pick(w, [](TFormqoBrowse& b) {
            b.SelectAll();
            b.SelectAll();  // a giro already among the lines is not added again
        });
        shownLines = lines(w);
        keterangan = lines(w, "KeteranganMGiro");
        total = w.LabelTotal->text();
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }));
    EXPECT_EQ(offered, (QStringList{"GM-1", "GM-2"})) << "GM-3 is not fully used, GM-4 is void";
    EXPECT_EQ(shownLines, (QStringList{"GM-1", "GM-2"}));
    EXPECT_EQ(keterangan, (QStringList{"Toko Sejahtera, BCA JT. 20 Mei 2024", "Toko Sejahtera, BCA JT. 21 Mei 2024"}));
    EXPECT_EQ(total, "Total : 7.500.000,00");
    EXPECT_EQ(headers(), QStringList{"CM/24/05/0001|1|1|0|0|0|0"});
    EXPECT_EQ(giroLines(), (QStringList{"CM/24/05/0001|1", "CM/24/05/0001|2"}));
    const QString id = scalarText("SELECT IdTCairGiro FROM qoKBTCairGiro");
    EXPECT_EQ(logs(), QStringList{"KCG|" + id + "|Create"});
    EXPECT_EQ(balance(1), "7500000");
    EXPECT_EQ(balance(2), "0");
    EXPECT_EQ(l.CurrentField("BuktiTCairGiro").AsString(), "CM/24/05/0001");

    f.dialogs.clear();
    EXPECT_TRUE(inWindow(l.ActionNew, [&](Input& w) {
        EXPECT_TRUE(w.MRek->Take("222-000"));
        offered = pick(w, [](TFormqoBrowse& b) { b.SelectAll(); });
        EXPECT_FALSE(w.TakeGiro("gm-1"));
        shownLines = lines(w);
    }));
    EXPECT_EQ(offered, QStringList{});
    EXPECT_EQ(shownLines, QStringList{});
    EXPECT_EQ(warnings(), QStringList{"Giro No. GM-1 tidak ada."});

    // Its own giros are offered again when the clearing itself is edited; the kept line keeps
    // its key, the one removed and picked again gets a new one.
    const auto lineId = [](int giro) {
        return scalarText(QStringLiteral("SELECT IdTCairGiroD FROM qoKBTCairGiroD WHERE IdMGiro = %1").arg(giro));
    };
    const QString kept = lineId(1), removed = lineId(2);
    select("CM/24/05/0001");
    EXPECT_TRUE(inWindow(l.ActionEdit, [&](Input& w) {
        EXPECT_EQ(w.Mode, 2);
        EXPECT_EQ(lines(w), (QStringList{"GM-1", "GM-2"}));
        EXPECT_EQ(w.EditBukti->text(), "CM/24/05/0001");
        EXPECT_EQ(w.MRek->Edit->text(), "123-456");
        w.ClientDataSet->Last();
        w.ClientDataSet->Delete();
        offered = pick(w, [](TFormqoBrowse& b) { b.SelectAll(); });
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }));
    EXPECT_EQ(offered, (QStringList{"GM-1", "GM-2"}));
    EXPECT_EQ(giroLines(), (QStringList{"CM/24/05/0001|1", "CM/24/05/0001|2"}));
    EXPECT_EQ(headers(), QStringList{"CM/24/05/0001|1|1|0|0|1|0"});
    EXPECT_EQ(lineId(1), kept);
    EXPECT_NE(lineId(2), removed);
}

// Typed giro numbers are taken only under the clearing's conditions, and once per clearing.
TEST_F(GiroClearingWindow, TypedGirosAreRefusedUnlessOpenForClearingAndOncePerClearing)
{
    struct Case {
        const char* typed;
        bool taken;
        const char* warning;
    };
    const Case cases[] = {
        {"gm-1", true, nullptr},
        {"GM-1", false, "Giro No. GM-1 sudah pernah ada, data tidak bisa disimpan."},
        {"GM-3", false, "Giro No. GM-3 tidak ada."},   // Saldo not yet 0
        {"GM-4", false, "Giro No. GM-4 tidak ada."},   // void
        {"GK-1", false, "Giro No. GK-1 tidak ada."},   // an outgoing giro
        {"GM-9", false, "Giro No. GM-9 tidak ada."},   // no such giro
        {"GM-2", true, nullptr},
    };
    TFormqoKBTCairGiro& l = open(813);
    QStringList typedLines;
    EXPECT_TRUE(inWindow(l.ActionNew, [&](Input& w) {
        EXPECT_TRUE(w.MRek->Take("123-456"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            f.dialogs.clear();
            TypeLine(w, {{"KdMGiro", c.typed}});
            const bool taken = w.ClientDataSet->FieldByName("KdMGiro").AsString() ==
                               QString::fromLatin1(c.typed).toUpper();
            EXPECT_EQ(taken, c.taken);
            EXPECT_EQ(warnings(), c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList{});
            if (!c.taken)
                w.ClientDataSet->Cancel();
        }
        w.ClientDataSet->CheckBrowseMode();
        typedLines = lines(w);
        f.dialogs.clear();
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }));
    EXPECT_EQ(typedLines, (QStringList{"GM-1", "GM-2"}));
    EXPECT_EQ(giroLines(), (QStringList{"CM/24/05/0001|1", "CM/24/05/0001|2"}));
}

// Menu 814: an outgoing giro is taken only with the account it is drawn on; another account
// empties the lines once the clerk agrees, and the save takes the account's money out.
TEST_F(GiroClearingWindow, OutgoingGirosBelongToTheClearingsAccount)
{
    TFormqoKBTCairGiro& l = open(814);
    EXPECT_EQ(l.windowTitle(), "Pencairan Giro Keluar");
    QStringList noAccount, onFirst, kept, afterYes;
    EXPECT_TRUE(inWindow(l.ActionNew, [&](Input& w) {
        EXPECT_EQ(w.windowTitle(), "Pencairan Giro Keluar");
        noAccount = pick(w, [](TFormqoBrowse&) {});
        EXPECT_FALSE(w.TakeGiro("GK-1"));
        EXPECT_TRUE(w.MRek->Take("123-456"));
        onFirst = pick(w, [](TFormqoBrowse& b) { b.SelectAll(); });
        EXPECT_FALSE(w.TakeGiro("GK-2"));  // drawn on 222-000
        f.dialogs.answers = {TqoDialogService::No};
        w.MRek->Edit->setText("222-000");  // typed, then the edit is left
        EXPECT_FALSE(w.MRek->Recheck());
        kept = lines(w);
        EXPECT_EQ(w.MRek->Edit->text(), "222-000") << "No keeps the typed text and the lines";
        EXPECT_FALSE(w.MRek->Take("999-999"));  // no such account: no question, the lines stay
        EXPECT_EQ(lines(w), (QStringList{"GK-1"}));
        f.dialogs.answers = {TqoDialogService::Yes};
        EXPECT_TRUE(w.MRek->Take("222-000"));
        afterYes = lines(w);
        f.dialogs.answers.clear();
        EXPECT_TRUE(w.MRek->Take("123-456"));  // no lines: no question
        pick(w, [](TFormqoBrowse& b) { b.SelectAll(); });
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }));
    EXPECT_EQ(noAccount, QStringList{});
    EXPECT_EQ(onFirst, QStringList{"GK-1"});
    EXPECT_EQ(kept, QStringList{"GK-1"});
    EXPECT_EQ(afterYes, QStringList{});
    EXPECT_EQ(questions(), (QStringList{"Apakah anda yakin data Detail  akan dihapus ?",
                                        "Apakah anda yakin data Detail  akan dihapus ?"}));
    EXPECT_EQ(warnings(), (QStringList{"Giro No. GK-1 tidak ada.", "Giro No. GK-2 tidak ada.",
                                       "Rekening No. 999-999 tidak ada."}));
    EXPECT_EQ(headers(), QStringList{"CK/24/05/0001|0|1|0|0|0|0"});
    EXPECT_EQ(giroLines(), QStringList{"CK/24/05/0001|1"});
    EXPECT_EQ(balance(1), "-700000");
}

// A giro another workstation cleared after the clerk took it refuses the save as a whole,
// telling it was used by another document: the save reads every giro again inside its
// transaction.
TEST_F(GiroClearingWindow, AGiroClearedMeanwhileRefusesTheSaveWhole)
{
    TFormqoKBTCairGiro& l = open(813);
    EXPECT_TRUE(inWindow(l.ActionNew, [&](Input& w) {
        EXPECT_TRUE(w.MRek->Take("123-456"));
        pick(w, [](TFormqoBrowse& b) { b.SelectAll(); });
        clearing(1, "CM/24/05/0077", "2024-05-06", 2, {2});
        w.ActionSave->trigger();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(lines(w), (QStringList{"GM-1", "GM-2"})) << "the input stays";
    }));
    EXPECT_EQ(warnings(), QStringList{"Giro No. GM-2 sudah dipakai oleh transaksi lain."});
    EXPECT_EQ(headers(), QStringList{"CM/24/05/0077|1|2|0|0|0|0"});
    EXPECT_EQ(giroLines(), QStringList{"CM/24/05/0077|2"});
    EXPECT_EQ(logs(), QStringList{});
}

// A posted clearing, or one whose giro a later bounce of its direction names, opens for
// viewing only and is neither deleted nor voided; a void bounce still lets it be voided.
TEST_F(GiroClearingWindow, LockedClearingsOpenForViewingAndRefuseVoidAndDelete)
{
    struct Case {
        const char* reason;
        std::function<void()> later;
        const char* warning;
        bool voidAllowed;
    };
    const Case cases[] = {
        {"posted", [] { postMarch2024(); }, "Pencairan giro CM/24/03/0001 sudah diposting.", false},
        {"a live bounce", [] { bounce(1, "TM/24/06/0003", {2}); },
         "Giro Masuk No. GM-2 sudah pernah ditolak pada transaksi tolak giro TM/24/06/0003.", false},
        {"a void bounce", [] { bounce(1, "TM/24/06/0003", {2}, true); },
         "Giro Masuk No. GM-2 sudah pernah ditolak pada transaksi tolak giro TM/24/06/0003.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        for (const char* t : {"qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoGLPosting",
                              "qoSYLogTrans"})
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        clearing(1, "CM/24/03/0001", "2024-03-05", 1, {1, 2});
        c.later();
        TFormqoKBTCairGiro& l = open(813);
        select("CM/24/03/0001");
        int mode = 0;
        EXPECT_TRUE(inWindow(l.ActionEdit, [&](Input& w) {
            mode = w.Mode;
            EXPECT_FALSE(w.ButtonSave->isVisible());
            EXPECT_TRUE(w.MRek->Edit->ReadOnly());
            EXPECT_TRUE(w.DBGrid->IsReadOnly());
        }));
        EXPECT_EQ(mode, 3);
        f.dialogs.clear();
        f.dialogs.answers = {TqoDialogService::Yes};
        l.ActionDelete->trigger();
        EXPECT_EQ(warnings(), QStringList{QString::fromUtf8(c.warning)});
        f.dialogs.clear();
        f.dialogs.answers = {TqoDialogService::Yes};
        l.ActionVoid->trigger();
        if (c.voidAllowed) {
            EXPECT_EQ(warnings(), QStringList{});
            EXPECT_EQ(questions(),
                      QStringList{"Apakah anda yakin data Pencairan Giro Masuk No. 'CM/24/03/0001' akan dibatalkan ?"});
            EXPECT_EQ(headers(), QStringList{"CM/24/03/0001|1|1|1|0|0|0"});
            EXPECT_EQ(logs(), QStringList{"KCG|" + scalarText("SELECT IdTCairGiro FROM qoKBTCairGiro") + "|Void"});
        } else {
            EXPECT_EQ(warnings(), QStringList{QString::fromUtf8(c.warning)});
            EXPECT_EQ(headers(), QStringList{"CM/24/03/0001|1|1|0|0|0|0"});
            EXPECT_EQ(logs(), QStringList{});
        }
    }
}

// The slip shows the clearing; a look in the preview counts nothing.
TEST_F(GiroClearingWindow, SlipShowsTheClearingsGirosAndAccount)
{
    TFormqoKBTCairGiro& l = open(813);
    EXPECT_TRUE(inWindow(l.ActionNew, [&](Input& w) {
        EXPECT_TRUE(w.MRek->Take("123-456"));
        w.EditKeterangan->setPlainText("Setoran kliring");
        pick(w, [](TFormqoBrowse& b) { b.SelectAll(); });
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    }));
    QStringList texts;
    whenModal([&](QWidget*) {
        if (!l.frxReportSlip.pages().empty())
            texts = l.frxReportSlip.pages()[0].texts();
    });
    l.PrintRecord(1);
    for (const char* t : {"Pencairan Giro Masuk", ": CM/24/05/0001", ": 07 Mei 2024", "PT Maju Jaya",
                          "Pencairan ke Rekening Bank BCA a.n PT Kita", "No.", "Keterangan", "Jumlah", "1", "2",
                          "GM-1, Toko Sejahtera, BCA JT. 20 Mei 2024", "5.000.000,00", "2.500.000,00",
                          "Setoran kliring", "Total :", "7.500.000,00", "Halaman 1 dari 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
    EXPECT_EQ(headers(), QStringList{"CM/24/05/0001|1|1|0|0|0|0"});

    // A saved Excel file counts one print, with its log row.
    QTemporaryDir dir;
    f.dialogs.fileNames = {dir.filePath("pencairan.xlsx")};
    l.ActionSaveToExcel->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("pencairan.xlsx")));
    EXPECT_EQ(headers(), QStringList{"CM/24/05/0001|1|1|0|0|0|1"});
    const QString id = scalarText("SELECT IdTCairGiro FROM qoKBTCairGiro");
    EXPECT_EQ(logs(), (QStringList{"KCG|" + id + "|Create", "KCG|" + id + "|Print"}));
}

}  // namespace
