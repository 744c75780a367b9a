// The master entry window bases, driven by keys through a small units window over qoINMStn.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoInputBoxForm.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

constexpr int StnMenu = 101;

class MasterInput : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser dev;  // the Developer account: every right
    std::unique_ptr<TFormStnInput> w;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Developer = {"dev", "devpass"};
        g.Setting->Company.Name = "PT Uji";
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
    }
    void TearDown() override { fx.dialogs.answers.clear(); }

    int addStn(const QString& kode, const QString& nama)
    {
        int id = 0;
        EXPECT_TRUE(g.Query->InsertInto("qoINMStn", "KdMStn, NmMStn, IdMUserCreate, TglCreate, "
                                        "IdMUserUpdate, TglUpdate, Aktif",
                                        SqlStr(kode) + ", " + SqlStr(nama) +
                                            ", -1, '2024-01-02 08:00:00', -1, '2024-01-02 08:00:00', 1",
                                        id));
        return id;
    }
    TStnRecord loadStn(int id)
    {
        TStnRecord r;
        TqoQuery q(nullptr, g.Connection);
        EXPECT_TRUE(q.OpenSQL("SELECT * FROM qoINMStn WHERE IdMStn = " + SqlInt(id)));
        r.IdMStn = id;
        r.KdMStn = q.FieldByName("KdMStn").AsString();
        r.NmMStn = q.FieldByName("NmMStn").AsString();
        r.IdMUserCreate = q.FieldByName("IdMUserCreate").AsInteger();
        r.TglCreate = q.FieldByName("TglCreate").AsDateTime();
        r.IdMUserUpdate = q.FieldByName("IdMUserUpdate").AsInteger();
        r.TglUpdate = q.FieldByName("TglUpdate").AsDateTime();
        r.Aktif = q.FieldByName("Aktif").AsBoolean();
        return r;
    }
    void open(TStnRecord& r, int mode, TMUser* user = nullptr)
    {
        w.reset(CreateForm<TFormStnInput>(nullptr, &g, user ? user : &dev, StnMenu, &r, mode));
        showActive(w.get());
    }
    // A user of a level of its own holding the edit right on the unit window, and the unit KG
    // open for editing (by the Developer).
    void openKgWithEditor(const char* level, const char* user)
    {
        const int id = addLevel(g, level, 5);
        grant(g, id, StnMenu, 2);
        addUser(g, user, "rahasia", id);
        kg = loadStn(addStn("KG", "Kilogram"));
        open(kg, 2);
    }
    TStnRecord kg;
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { ombrit::test::press(w.get(), key, mods); }
    QStringList names() { return rows(g, "SELECT KdMStn, NmMStn FROM qoINMStn ORDER BY KdMStn"); }
};

TEST_F(MasterInput, StatusLineTellsWhoCreatedOrUpdated)
{
    TStnRecord r;
    open(r, 1);
    const QDateTime t1(QDate(2024, 3, 5), QTime(14, 7, 9)), t2(QDate(2024, 8, 17), QTime(9, 30));
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    struct Case {
        int create, update;
        QDateTime tglCreate, tglUpdate;
        QString expected;
    } cases[] = {
        {-1, 0, t1, t1, "Created by dev at 05 Mar 2024 [14:07]"},
        {0, -1, t1, t2, "Updated by dev at 17 Agu 2024 [09:30]"},
        {-1, -1, zero, zero, "Created by dev"},
        {999, 999, t1, t2, "Updated at 17 Agu 2024 [09:30]"},  // no such user
        {999, 0, zero, zero, ""},
        {999, 0, QDateTime(), QDateTime(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w->CreatedUpdatedText(c.create, c.update, c.tglCreate, c.tglUpdate), c.expected)
            << c.expected.toStdString();
}

TEST_F(MasterInput, NewRecordIsSavedByF2AndClosesWithTheCaptionAndColours)
{
    TStnRecord r;
    open(r, 1);
    EXPECT_EQ(w->windowTitle(), "PT Uji - Satuan");
    EXPECT_FALSE(w->ButtonSaveAs->isVisible());  // only for an existing record
    EXPECT_TRUE(w->ButtonSave->isVisible());
    EXPECT_EQ(w->focusWidget(), w->EditKode);
    EXPECT_FALSE(w->EditKode->ReadOnly());
    typeInto(w->EditKode, "pcs");
    EXPECT_EQ(w->EditKode->text(), "PCS");
    typeInto(w->EditNama, "Pieces");
    EXPECT_TRUE(w->Modified);
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"PCS|Pieces"});
    EXPECT_GT(r.IdMStn, 0);
    const TStnRecord saved = loadStn(r.IdMStn);
    EXPECT_EQ(saved.IdMUserCreate, -1);
    EXPECT_EQ(saved.TglCreate, saved.TglUpdate);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
}

TEST_F(MasterInput, ViewModeHidesSaveAndOffersCopyAsToAUserWhoMayAdd)
{
    TStnRecord r = loadStn(addStn("KG", "Kilogram"));
    open(r, 3);
    EXPECT_FALSE(w->ButtonSave->isVisible());
    ASSERT_TRUE(w->ButtonSaveAs->isVisible());
    EXPECT_EQ(w->ButtonSaveAs->text(), "Copy As");
    EXPECT_TRUE(w->EditNama->ReadOnly());
    EXPECT_FALSE(w->CheckBoxAktif->isEnabled());
    EXPECT_EQ(w->LabelUser->text(), "Created by dev at 02 Jan 2024 [08:00]");
    press(Qt::Key_F2);  // Save is hidden: its key does nothing
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->validations, 0);
    // A window whose editors were only filled by loading closes without the question.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
}

TEST_F(MasterInput, SaveAsRefusesAnExistingCodeAndShowsTheOldOneAgain)
{
    addStn("BOX", "Box");
    TStnRecord r = loadStn(addStn("KG", "Kilogram"));
    open(r, 2);
    EXPECT_EQ(w->ButtonSaveAs->text(), "Save &As");
    whenModal([](QWidget* m) {
        auto* box = qobject_cast<TFormqoInputBox*>(m);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->EditResult->text(), "KG");
        box->EditResult->setText("BOX");
        box->ButtonOkClick();
    });
    press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"Kode BOX sudah pernah ada, data tidak bisa disimpan."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EditKode->text(), "KG");
    EXPECT_EQ(w->Mode, 2);
    EXPECT_FALSE(w->Busy);

    whenModal([](QWidget* m) {
        auto* box = qobject_cast<TFormqoInputBox*>(m);
        ASSERT_NE(box, nullptr);
        box->EditResult->setText("GR");
        box->ButtonOkClick();
    });
    press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(names(), (QStringList{"BOX|Box", "GR|Kilogram", "KG|Kilogram"}));
    EXPECT_EQ(w->Mode, 2);
}

TEST_F(MasterInput, F2PressedAgainDuringASaveIsIgnoredAndTheWindowStaysUsable)
{
    TStnRecord r;
    open(r, 1);
    typeInto(w->EditKode, "PCS");  // no name: the check refuses
    w->duringValidate = [this] { press(Qt::Key_F2); };
    press(Qt::Key_F2);
    EXPECT_EQ(w->validations, 1);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{"Field Nama harus diisi."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Busy);  // cleared on the way out of the refused save
    typeInto(w->EditNama, "Pieces");
    press(Qt::Key_F2);
    EXPECT_EQ(w->validations, 2);
    EXPECT_FALSE(w->isVisible());
}

// The close button on changed input: Cancel stays, No discards, Yes saves; a Yes whose check
// fails keeps the window open with the input.
TEST_F(MasterInput, CloseQuestionAnswers)
{
    struct Case {
        const char* what;
        int answer;
        QString nama;
        bool open;
        QStringList rows;
    } cases[] = {
        {"cancel", TqoDialogService::Cancel, "Pieces", true, {}},
        {"no", TqoDialogService::No, "Pieces", false, {}},
        {"yes, refused", TqoDialogService::Yes, "", true, {}},
        {"yes", TqoDialogService::Yes, "Pieces", false, {"PCS|Pieces"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
        fx.dialogs.clear();
        TStnRecord r;
        open(r, 1);
        typeInto(w->EditKode, "PCS");
        typeInto(w->EditNama, c.nama);
        fx.dialogs.answers = {c.answer};
        w->close();
        ASSERT_FALSE(fx.dialogs.shown.isEmpty());
        EXPECT_EQ(fx.dialogs.shown.first().text, "Simpan data ini ke database ?");
        EXPECT_EQ(fx.dialogs.shown.first().buttons,
                  TqoDialogService::Yes | TqoDialogService::No | TqoDialogService::Cancel);
        EXPECT_EQ(w->isVisible(), c.open);
        EXPECT_EQ(names(), c.rows);
        if (c.open) EXPECT_EQ(w->EditKode->text(), "PCS");
    }
}

TEST_F(MasterInput, ChangeUserToOneWithoutTheRightToAddHidesSaveAs)
{
    openKgWithEditor("GUDANG", "ksr");
    ASSERT_TRUE(w->ButtonSaveAs->isVisible());
    answerChangeUser("ksr");
    press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(w->LabelChangeUser->text(), "ksr");
    EXPECT_EQ(w->ActiveUser->KdMUser, "ksr");
    EXPECT_FALSE(w->ButtonSaveAs->isVisible());
    EXPECT_EQ(w->User, &dev);

    answerChangeUser();
    press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(w->LabelChangeUser->text(), "");
    EXPECT_EQ(w->ActiveUser->IdMUser, TDBMUser::DeveloperId);
    EXPECT_TRUE(w->ButtonSaveAs->isVisible());
}

// Alt+U hands the open edit to another user only as far as his rights on the window's menu
// reach: none at all refuses him, view rights alone leave the window for viewing, and the
// save asks again, so a right taken away meanwhile stops it.
TEST_F(MasterInput, AnotherUserEditsOnlyWithHisOwnRights)
{
    const int viewer = addLevel(g, "LIHAT", 5);
    grant(g, viewer, StnMenu, 8);
    addUser(g, "lihat", "rahasia", viewer);
    const int editor = addLevel(g, "UBAH", 5);
    grant(g, editor, StnMenu, 2);
    addUser(g, "ubah", "rahasia", editor);
    addUser(g, "tamu", "rahasia", addLevel(g, "TAMU", 5));
    const auto logIn = [this](const char* name) {
        answerChangeUser(QString::fromLatin1(name));
        press(Qt::Key_U, Qt::AltModifier);
    };
    const auto logOff = [this] {
        answerChangeUser();
        press(Qt::Key_U, Qt::AltModifier);
    };
    TStnRecord r = loadStn(addStn("KG", "Kilogram"));
    open(r, 2);
    typeInto(w->EditNama, "Kilo");

    logIn("tamu");
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"User tamu tidak mempunyai hak akses pada menu ini."});
    EXPECT_EQ(w->ActiveUser->IdMUser, TDBMUser::DeveloperId);
    EXPECT_EQ(w->LabelChangeUser->text(), "");
    EXPECT_EQ(w->Mode, 2);

    fx.dialogs.clear();
    logIn("lihat");
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"User lihat tidak mempunyai hak untuk mengubah data ini. Data hanya dapat dilihat."});
    EXPECT_EQ(w->LabelChangeUser->text(), "lihat");
    EXPECT_EQ(w->Mode, 3);
    EXPECT_FALSE(w->ButtonSave->isVisible());
    EXPECT_TRUE(w->EditNama->ReadOnly());
    EXPECT_EQ(w->EditNama->text(), "Kilo");
    press(Qt::Key_F2);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"KG|Kilogram"});

    // Back to the logged user: the edit is his again, input and all.
    logOff();
    EXPECT_EQ(w->Mode, 2);
    EXPECT_TRUE(w->ButtonSave->isVisible());
    EXPECT_FALSE(w->EditNama->ReadOnly());

    fx.dialogs.clear();
    logIn("ubah");
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Warning).isEmpty());
    EXPECT_EQ(w->Mode, 2);
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoSYTLevelManager WHERE IdMLevel = " + SqlInt(editor)));
    press(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"User ubah tidak mempunyai hak untuk menyimpan data ini."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"KG|Kilogram"});
    grant(g, editor, StnMenu, 2);
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"KG|Kilo"});
    EXPECT_EQ(rows(g, "SELECT u.KdMUser FROM qoINMStn s JOIN qoSYMUser u ON u.IdMUser = s.IdMUserUpdate"),
              QStringList{"ubah"});
}

// A read of the rights that fails is told as the failure it is, never as a missing right:
// the save stops with the server's words alone and keeps the input, and goes through once
// the read works again.
TEST_F(MasterInput, ARightsReadThatFailsIsNoMissingRight)
{
    openKgWithEditor("UBAH", "ubah");
    typeInto(w->EditNama, "Kilo");
    answerChangeUser("ubah");
    press(Qt::Key_U, Qt::AltModifier);
    ASSERT_EQ(w->Mode, 2);
    fx.dialogs.clear();
    ASSERT_TRUE(exec("RENAME TABLE qosymhakakses TO qosymhakaksesLama"));
    press(Qt::Key_F2);
    exec("RENAME TABLE qosymhakaksesLama TO qosymhakakses");
    EXPECT_TRUE(fx.dialogs.texts(TqoDialogService::Warning).isEmpty())
        << qPrintable(fx.dialogs.texts(TqoDialogService::Warning).join('\n'));
    ASSERT_EQ(fx.dialogs.errors().size(), 1);
    EXPECT_TRUE(fx.dialogs.errors().first().contains("qosymhakakses", Qt::CaseInsensitive))
        << qPrintable(fx.dialogs.errors().first());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EditNama->text(), "Kilo");
    EXPECT_EQ(names(), QStringList{"KG|Kilogram"});
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"KG|Kilo"});
}

// The connection drops while the window stands open: the first F2 brings it back and saves.
TEST_F(MasterInput, TheFirstF2AfterALostConnectionSaves)
{
    TStnRecord r;
    open(r, 1);
    typeInto(w->EditKode, "kg");
    typeInto(w->EditNama, "Kilogram");
    killSession(g.Connection->Handle());
    const int prompts = fx.prompts;
    press(Qt::Key_F2);
    EXPECT_EQ(fx.prompts, prompts + 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"KG|Kilogram"});
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
}

// The COMMIT of a new unit and of an edit is cut: just after it (it took) the clerk is told
// so with the code and the window closes; just before it, every time, the clerk is told that
// nothing was saved and the input stays. One row either way, and a second F2 adds none.
TEST_F(MasterInput, ASaveCutAtItsCommitIsToldWhatBecameOfIt)
{
    struct Case {
        const char* why;
        int mode;
        bool afterCommit;
        QString told;
    } cases[] = {
        {"new, cut after", 1, true, TFormqoEntry::SavedAfterLostConnectionText("KG")},
        {"edit, cut after", 2, true, TFormqoEntry::SavedAfterLostConnectionText("KG")},
        {"new, cut before each time", 1, false, TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost)},
        {"edit, cut before each time", 2, false, TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
        fx.dialogs.clear();
        TStnRecord r;
        if (c.mode == 2) r = loadStn(addStn("KG", "Kilo"));
        open(r, c.mode);
        if (c.mode == 1) typeInto(w->EditKode, "kg");
        typeInto(w->EditNama, "Kilogram");
        const auto cut = [&] {
            killSession(g.Connection->Handle());
            return true;
        };
        if (c.afterCommit)
            g.Connection->TestAnswerLost = cut;
        else
            g.Connection->TestBeforeCommit = cut;
        press(Qt::Key_F2);
        g.Connection->TestAnswerLost = nullptr;
        g.Connection->TestBeforeCommit = nullptr;
        QStringList told;
        for (const auto& m : fx.dialogs.shown) told << m.text;
        EXPECT_EQ(told, QStringList{c.told});
        EXPECT_EQ(w->isVisible(), !c.afterCommit);
        if (c.afterCommit) {
            // The window holds the saved row, as after a save never cut.
            EXPECT_EQ(r.KdMStn, "KG");
            EXPECT_EQ(rows(g, "SELECT IdMStn FROM qoINMStn"), QStringList{QString::number(r.IdMStn)});
        } else {
            EXPECT_EQ(names(), c.mode == 1 ? QStringList{} : QStringList{"KG|Kilo"});
            EXPECT_EQ(w->EditNama->text(), "Kilogram");
            press(Qt::Key_F2);
            EXPECT_FALSE(w->isVisible());
        }
        EXPECT_EQ(names(), QStringList{"KG|Kilogram"});
    }
}

// Another workstation's edit or delete between showing and saving is reported, not overwritten.
TEST_F(MasterInput, AnEditDoesNotOverwriteAnotherWorkstationsChange)
{
    for (const char* other : {"UPDATE qoINMStn SET NmMStn = 'Kilo', IdMUserUpdate = 7, "
                              "TglUpdate = '2024-05-05 10:00:00'",
                              "UPDATE qoINMStn SET Hapus = 1"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
        fx.dialogs.clear();
        TStnRecord r = loadStn(addStn("KG", "Kilogram"));
        open(r, 2);
        typeInto(w->EditNama, "Kilogram baru");
        ASSERT_TRUE(g.Query->ExecSQL(other));
        const QStringList before = rows(g, "SELECT NmMStn, Hapus FROM qoINMStn");
        press(Qt::Key_F2);
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{TFormqoEntry::ChangedElsewhereText});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rows(g, "SELECT NmMStn, Hapus FROM qoINMStn"), before);
        EXPECT_FALSE(g.Connection->InTransaction());
    }
    // Unchanged meanwhile, the edit goes through.
    ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoINMStn"));
    TStnRecord r = loadStn(addStn("KG", "Kilogram"));
    open(r, 2);
    typeInto(w->EditNama, "Kilogram baru");
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(names(), QStringList{"KG|Kilogram baru"});
}

TEST_F(MasterInput, CtrlTabTurnsThePagesRound)
{
    std::unique_ptr<TFormStnPages> p(CreateForm<TFormStnPages>(nullptr, &g, &dev, StnMenu, 1));
    showActive(p.get());
    ASSERT_EQ(p->PageControl->count(), 2);
    EXPECT_EQ(p->PageControl->currentIndex(), 0);
    EXPECT_EQ(p->PageControl->tabText(0), "Detail");
    EXPECT_EQ(p->findChild<QFrame*>("ShapeDetail"), nullptr);
    QWidget* f = p->focusWidget();
    QTest::keyClick(f, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(p->PageControl->currentIndex(), 1);  // from the first back to the last
    QTest::keyClick(p->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(p->PageControl->currentIndex(), 0);  // from the last on to the first
}

}  // namespace

// A number editor rewrites its text on focus in and out; that is no change of the user's,
// typing into it is.
TEST_F(MasterInput, NumberEditorCountsOnlyTypedChanges)
{
    TStnRecord r;
    open(r, 1);
    auto* amount = new TqoFloatEdit(w.get());
    w->WatchEditor(amount);
    amount->show();
    w->Modified = false;
    amount->setFocus();
    QApplication::processEvents();
    w->EditNama->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->Modified);
    amount->setFocus();
    QTest::keyClicks(amount, "12,5");
    EXPECT_TRUE(w->Modified);
}
