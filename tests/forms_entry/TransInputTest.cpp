// The document entry window base: the standard save with its number, lines, log row and
// effects in one transaction, the checks, the keys and the close sequence.
#include <QSqlQuery>
#include <memory>

#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoTimeouts.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"

using namespace ombrit::test;

namespace {

constexpr int DocMenu = 301;

class TransInput : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser dev;
    std::unique_ptr<TFormDocInput> w;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Developer = {"dev", "devpass"};
        for (const char* sql : DocumentTablesSql) ASSERT_TRUE(exec(sql));
        for (const char* t : {"qoTTest", "qoTTestD", "qoTTestEffect", "qoSYLogTrans", "qoGLPosting"})
            ASSERT_TRUE(g.Query->ExecSQL(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
    }

    void open(TDocRecord& r, int mode, TMUser* user = nullptr)
    {
        if (mode == 1 && !r.TglTTest.isValid()) r.TglTTest = QDateTime(QDate(2024, 6, 10), QTime(0, 0));
        w.reset(CreateForm<TFormDocInput>(nullptr, &g, user ? user : &dev, DocMenu, &r, mode));
        showActive(w.get());
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { ombrit::test::press(w.get(), key, mods); }
    void addLine(const QString& kode, const char* qty)
    {
        TqoMemDataSet* ds = w->ClientDataSet;
        ASSERT_TRUE(ds->Append());
        ASSERT_TRUE(ds->FieldByName("KdBrg").SetAsString(kode));
        ASSERT_TRUE(ds->FieldByName("Qty").SetAsCurrency(Currency::fromString(QString::fromLatin1(qty)).raw()));
        ASSERT_TRUE(ds->Post());
    }
    // A new document with a remark and two lines, not saved yet.
    void openWithTwoLines(TDocRecord& r)
    {
        open(r, 1);
        w->EditKeterangan->setPlainText("catatan");
        addLine("BRG1", "1.5");
        addLine("BRG2", "2");
    }
    TDocRecord loadDoc(int id)
    {
        TDocRecord r;
        TqoQuery q(nullptr, g.Connection);
        EXPECT_TRUE(q.OpenSQL("SELECT * FROM qoTTest WHERE IdTTest = " + SqlInt(id)));
        r.IdTTest = id;
        r.BuktiTTest = q.FieldByName("BuktiTTest").AsString();
        r.TglTTest = q.FieldByName("TglTTest").AsDateTime();
        r.IdMUserCreate = q.FieldByName("IdMUserCreate").AsInteger();
        r.TglCreate = q.FieldByName("TglCreate").AsDateTime();
        r.IdMUserUpdate = q.FieldByName("IdMUserUpdate").AsInteger();
        r.TglUpdate = q.FieldByName("TglUpdate").AsDateTime();
        r.CountEdit = q.FieldByName("CountEdit").AsInteger();
        r.CountPrint = q.FieldByName("CountPrint").AsInteger();
        r.Void = q.FieldByName("Void").AsBoolean();
        r.Keterangan = q.FieldByName("Keterangan").AsString();
        return r;
    }
    // Saves a new document with the lines through the window; returns its id.
    int saveNew(const QString& number, const QStringList& kodes)
    {
        TDocRecord r;
        open(r, 1);
        if (!number.isEmpty()) typeInto(w->EditBukti, number);
        for (const QString& k : kodes) addLine(k, "2.5");
        press(Qt::Key_F2);
        EXPECT_FALSE(w->isVisible());
        return r.IdTTest;
    }
    QStringList docs() { return rows(g, "SELECT BuktiTTest, CountEdit FROM qoTTest ORDER BY IdTTest"); }
    QStringList lines() { return rows(g, "SELECT IdTTest, KdBrg, Qty FROM qoTTestD ORDER BY IdTTestD"); }
    QStringList effects() { return rows(g, "SELECT IdTTest, Qty FROM qoTTestEffect ORDER BY IdTTest"); }
    QStringList logs() { return rows(g, "SELECT JenisTrans, IdTrans, IdMUser, Activity FROM qoSYLogTrans ORDER BY IdLogTrans"); }
};

TEST(EditPrintCount, Texts)
{
    struct Case {
        int edit, print;
        const char* expected;
    } cases[] = {
        {0, 0, ""},
        {2, 0, " Edit: 2x "},
        {2, 1, " Edit: 2x   Print: 1x "},
        {0, 3, " Print: 3x "},
        {1234, 0, " Edit: 1.234x "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFormqoTransInput::EditPrintCountText(c.edit, c.print), QString::fromUtf8(c.expected))
            << c.edit << "/" << c.print;
}

TEST_F(TransInput, NewDocumentsDrawTheirNumbersAndWriteHeaderLinesLogAndEffects)
{
    const int a = saveNew("", {"BRG1", "BRG2"});
    const int b = saveNew("", {"BRG3"});
    EXPECT_EQ(docs(), (QStringList{"TST-0001|0", "TST-0002|0"}));
    EXPECT_EQ(lines(), (QStringList{QString::number(a) + "|BRG1|2.5000", QString::number(a) + "|BRG2|2.5000",
                                    QString::number(b) + "|BRG3|2.5000"}));
    EXPECT_EQ(effects(), (QStringList{QString::number(a) + "|5.0000", QString::number(b) + "|2.5000"}));
    EXPECT_EQ(logs(), (QStringList{"TST|" + QString::number(a) + "|-1|Create",
                                   "TST|" + QString::number(b) + "|-1|Create"}));
    // A typed number is kept; a number that exists is refused by the check.
    saveNew("man-7", {"BRG4"});
    EXPECT_EQ(docs().last(), "MAN-7|0");
    TDocRecord r;
    open(r, 1);
    typeInto(w->EditBukti, "TST-0001");
    press(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"No. Bukti TST-0001 sudah pernah ada, data tidak bisa disimpan."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->focusWidget(), w->EditBukti);
}

TEST_F(TransInput, ATypedNumberTakenMeanwhileIsRefusedInsideTheSave)
{
    TDocRecord r;
    open(r, 1);
    typeInto(w->EditBukti, "MAN-1");
    addLine("BRG1", "1");
    // Another workstation saves the same number after the check and before the save.
    QSqlDatabase other = openConnection("other");
    w->afterValidate = [&] {
        ASSERT_TRUE(QSqlQuery(other).exec("INSERT INTO qoTTest (BuktiTTest) VALUES ('MAN-1')"));
    };
    press(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
              QStringList{"No. Bukti MAN-1 sudah pernah ada, data tidak bisa disimpan."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(docs(), QStringList{"MAN-1|0"});  // only the other one
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_EQ(r.IdTTest, 0);
}

TEST_F(TransInput, ADocumentDatedInAPostedMonthIsRefused)
{
    ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)"));
    TDocRecord r;
    r.TglTTest = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    open(r, 1);
    addLine("BRG1", "1");
    press(Qt::Key_F2);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{"Periode Maret 2024 sudah diposting."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(docs().isEmpty());
    w->EditTgl->setDate(QDate(2024, 4, 1));
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(docs().size(), 1);
}

// The connection drops between the header and the lines of every attempt: nothing stays in
// the database, and the window keeps the input. Dropping once, the server undid that attempt
// whole, so the save runs once more and stores the document once.
TEST_F(TransInput, ASaveKilledMidwayLeavesNothingAndKeepsTheInput)
{
    TDocRecord r;
    openWithTwoLines(r);
    int kills = 0;
    std::function<void()> killEveryTime = [&] {
        ++kills;
        killSession(g.Connection->Handle());
        w->beforeLines = killEveryTime;
    };
    w->beforeLines = killEveryTime;
    const int promptsBefore = fx.prompts;
    press(Qt::Key_F2);
    EXPECT_GT(fx.prompts, promptsBefore);  // the reconnect came up instead of an error box
    EXPECT_EQ(kills, 2) << "run once more after the first";
    // ... and the user is told that nothing was saved.
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{});
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Error),
              QStringList{TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost)});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(docs().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_TRUE(effects().isEmpty());
    EXPECT_EQ(w->EditBukti->text(), "<AUTO GENERATE>");
    EXPECT_EQ(w->EditKeterangan->toPlainText(), "catatan");
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 2);
    EXPECT_EQ(r.IdTTest, 0);
    EXPECT_EQ(r.BuktiTTest, "");
    EXPECT_FALSE(w->Busy);
    EXPECT_FALSE(w->Saving);

    fx.dialogs.clear();
    kills = 0;
    w->beforeLines = [&] {
        ++kills;
        killSession(g.Connection->Handle());
    };
    press(Qt::Key_F2);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(w->isVisible()) << qPrintable(fx.dialogs.texts(TqoDialogService::Warning).join('\n'));
    EXPECT_EQ(docs(), QStringList{"TST-0001|0"});
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(logs().size(), 1);
}

// The connection is cut at the COMMIT of a save: just before it (the server undoes the
// transaction) or just after it (the server took it and its answer never came). The clerk is
// told what became of the save each time, and a clerk who saves again while the window still
// shows the input never stores the document twice.
TEST_F(TransInput, ASaveCutAtItsCommitIsToldWhatBecameOfIt)
{
    const QString lost = TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost);
    struct Case {
        const char* why;
        bool afterCommit;
        int cuts;          // how many COMMITs are cut
        bool markHeld;     // another session holds the marks while the COMMIT is looked up
        QStringList told;  // warnings, errors and information, in order
        bool saved;        // by this F2
    } cases[] = {
        {"cut before, once: the save runs again and stores it", false, 1, false, {}, true},
        {"cut before each time: nothing is stored, the input stays", false, 2, false, {lost}, false},
        {"cut after: it took, the clerk is told so with its number", true, 1, false,
         {TFormqoEntry::SavedAfterLostConnectionText("TST-0001")}, true},
        {"cut after while the mark cannot be read: nobody can say yet", true, 1, true,
         {TqoDBMySQL::LostCommitUnknownText()}, false},
    };
    // On a cluster a row lock holds on its own node: the marks are held on the window's.
    pinNode(nodeOf(g.Connection->UnixSocket()));
    QSqlQuery hold(openConnection("marks"));
    pinNode(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* t : {"qoTTest", "qoTTestD", "qoTTestEffect", "qoSYLogTrans", "qoSYCounter"})
            ASSERT_TRUE(g.Query->ExecSQL(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        fx.dialogs.clear();
        TDocRecord r;
        openWithTwoLines(r);
        int cuts = 0;
        const auto cut = [&] {
            if (cuts == c.cuts) return false;
            ++cuts;
            killSession(g.Connection->Handle());
            if (c.markHeld) {
                EXPECT_TRUE(hold.exec("START TRANSACTION"));
                EXPECT_TRUE(hold.exec("SELECT * FROM qoSYTandaSimpan FOR UPDATE"));
            }
            return true;
        };
        if (c.afterCommit)
            g.Connection->TestAnswerLost = cut;
        else
            g.Connection->TestBeforeCommit = [&] { cut(); };
        // Where the mark is held the look-up waits the whole check, however quick the machine:
        // a short one. Elsewhere the lost session ends at once, and the check is left far above
        // how long that takes on a busy machine.
        ConnectionTimeouts().CommitCheck = c.markHeld ? 2 : TqoTimeouts().CommitCheck;
        const int prompts = fx.prompts;
        press(Qt::Key_F2);
        g.Connection->TestAnswerLost = nullptr;
        g.Connection->TestBeforeCommit = nullptr;
        ConnectionTimeouts().CommitCheck = TqoTimeouts().CommitCheck;
        if (c.markHeld) hold.exec("ROLLBACK");
        EXPECT_EQ(cuts, c.cuts);
        EXPECT_GT(fx.prompts, prompts);  // each cut came back through the reconnect
        QStringList told;
        for (const auto& m : fx.dialogs.shown) told << m.text;
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(w->isVisible(), !c.saved);
        EXPECT_FALSE(g.Connection->InTransaction());
        if (c.saved) {
            // The window holds the saved document, as after a save never cut.
            EXPECT_EQ(r.BuktiTTest, "TST-0001");
            EXPECT_EQ(rows(g, "SELECT IdTTest FROM qoTTest"), QStringList{QString::number(r.IdTTest)});
        } else {
            EXPECT_EQ(w->EditKeterangan->toPlainText(), "catatan");
            EXPECT_EQ(w->ClientDataSet->RecordCount(), 2);
            // The clerk saves again, unless told to look first.
            if (!c.markHeld) {
                press(Qt::Key_F2);
                EXPECT_FALSE(w->isVisible());
            }
        }
        EXPECT_EQ(docs(), QStringList{"TST-0001|0"}) << "one document, never two";
        EXPECT_EQ(lines().size(), 2);
        EXPECT_EQ(effects().size(), 1);
        EXPECT_EQ(logs().size(), 1);
    }
}

TEST_F(TransInput, AnEditReplacesTheLinesCountsAndRedoesTheEffects)
{
    const int id = saveNew("", {"BRG1", "BRG2"});
    for (int round = 1; round <= 2; ++round) {
        TDocRecord r = loadDoc(id);
        open(r, 2);
        EXPECT_EQ(w->ClientDataSet->RecordCount(), round == 1 ? 2 : 1);
        EXPECT_EQ(w->focusWidget(), w->EditTgl);
        EXPECT_TRUE(w->EditBukti->ReadOnly());
        if (round == 1) {
            w->ClientDataSet->First();
            ASSERT_TRUE(w->ClientDataSet->Delete());
        }
        press(Qt::Key_F2);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(docs(), QStringList{"TST-0001|2"});
    EXPECT_EQ(lines(), QStringList{QString::number(id) + "|BRG2|2.5000"});
    EXPECT_EQ(effects(), QStringList{QString::number(id) + "|2.5000"});
    EXPECT_EQ(logs().mid(1), (QStringList{"TST|" + QString::number(id) + "|-1|Edit",
                                          "TST|" + QString::number(id) + "|-1|Edit"}));
    TDocRecord r = loadDoc(id);
    open(r, 3);
    EXPECT_EQ(w->LabelCount->text(), " Edit: 2x ");
}

// Another workstation voids or edits the document while it is open: the save is refused
// whole and nothing of the other change is overwritten.
TEST_F(TransInput, AnEditOfADocumentChangedElsewhereIsRefused)
{
    const int id = saveNew("", {"BRG1"});
    for (const char* other : {"UPDATE qoTTest SET Void = 1", "UPDATE qoTTest SET CountEdit = CountEdit + 1"}) {
        SCOPED_TRACE(other);
        fx.dialogs.clear();
        TDocRecord r = loadDoc(id);
        open(r, 2);
        addLine("BRG9", "9");
        ASSERT_TRUE(g.Query->ExecSQL(other));
        const QStringList before = docs();
        press(Qt::Key_F2);
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning), QStringList{TFormqoEntry::ChangedElsewhereText});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(docs(), before);
        EXPECT_EQ(lines(), QStringList{QString::number(id) + "|BRG1|2.5000"});
        EXPECT_EQ(r.CountEdit, loadDoc(id).CountEdit - (QString(other).contains("CountEdit") ? 1 : 0));
        ASSERT_TRUE(g.Query->ExecSQL("UPDATE qoTTest SET Void = 0"));
    }
}

TEST_F(TransInput, CancelAsksOnlyForAChangedDocumentAndIgnoresASecondPress)
{
    TDocRecord r;
    open(r, 1);
    press(Qt::Key_F5);  // unchanged: closes at once
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());

    TDocRecord r2;
    open(r2, 1);
    addLine("BRG1", "1");
    w->duringCancel = [this] { press(Qt::Key_F5); };
    fx.dialogs.answers = {TqoDialogService::Cancel};
    press(Qt::Key_F5);
    EXPECT_EQ(w->cancels, 1);
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Confirmation), QStringList{"Simpan data ini ke database ?"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Cancelling);
    fx.dialogs.answers = {TqoDialogService::No};
    press(Qt::Key_F5);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(docs().isEmpty());
}

TEST_F(TransInput, ViewModeLocksTheGridAndStillTogglesTheDiagnosticMode)
{
    const int id = saveNew("", {"BRG1"});
    TDocRecord r = loadDoc(id);
    open(r, 3);
    EXPECT_FALSE(w->ButtonSave->isVisible());
    EXPECT_TRUE(w->DBGrid->IsReadOnly());
    EXPECT_FALSE(w->DataSource->flags(w->DataSource->index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(w->focusWidget(), w->EditBukti);
    EXPECT_FALSE(w->EditTgl->isEnabled());
    EXPECT_EQ(w->LabelUser->text().left(14), "Created by dev");
    EXPECT_FALSE(w->DebugMode);
    press(Qt::Key_F7, Qt::AltModifier);
    EXPECT_TRUE(w->DebugMode);
    press(Qt::Key_F7, Qt::AltModifier);
    EXPECT_FALSE(w->DebugMode);
    w->DBGrid->setFocus();
    press(Qt::Key_Delete, Qt::ControlModifier);  // nothing deleted in view mode
    EXPECT_EQ(w->ClientDataSet->RecordCount(), 1);
}

TEST_F(TransInput, TheLineBeingTypedIsDroppedWhenBlankAndKeptWithACode)
{
    TDocRecord r;
    open(r, 1);
    addLine("BRG1", "1");
    ASSERT_TRUE(w->ClientDataSet->Append());  // started and left blank
    w->ClientDataSet->FieldByName("Qty").SetAsCurrency(Currency(3).raw());
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lines(), QStringList{QString::number(r.IdTTest) + "|BRG1|1.0000"});

    TDocRecord r2;
    open(r2, 1);
    ASSERT_TRUE(w->ClientDataSet->Append());
    w->ClientDataSet->FieldByName("KdBrg").SetAsString("BRG2");
    press(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lines().last(), QString::number(r2.IdTTest) + "|BRG2|0.0000");
}

TEST_F(TransInput, CtrlDelDeletesTheCurrentLineFromTheGrid)
{
    TDocRecord r;
    open(r, 1);
    addLine("BRG1", "1");
    addLine("BRG2", "2");
    w->DBGrid->setFocus();
    w->DBGrid->setCurrentIndex(w->DataSource->index(0, 0));
    press(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->ClientDataSet->Value(0, 0).toString(), "BRG2");
}

// A printed document is the edit of a user who may re-edit: Alt+U to one who may only edit
// leaves it for viewing; an unprinted one stays his to edit.
TEST_F(TransInput, AnotherUserEditsAPrintedDocumentOnlyWithTheRightToReedit)
{
    const int level = addLevel(g, "UBAH", 5);
    grant(g, level, DocMenu, 2);
    addUser(g, "ubah", "rahasia", level);
    for (const int printed : {0, 1}) {
        SCOPED_TRACE(printed);
        fx.dialogs.clear();
        const int id = saveNew("", {"BRG1"});
        ASSERT_TRUE(g.Query->ExecSQL("UPDATE qoTTest SET CountPrint = " + SqlInt(printed) +
                                     " WHERE IdTTest = " + SqlInt(id)));
        TDocRecord r = loadDoc(id);
        open(r, 2);
        answerChangeUser("ubah");
        press(Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(w->ActiveUser->KdMUser, "ubah");
        EXPECT_EQ(w->Mode, printed ? 3 : 2);
        EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Warning),
                  printed ? QStringList{"User ubah tidak mempunyai hak untuk mengubah data ini. Data hanya dapat dilihat."}
                          : QStringList());
        w.reset();
    }
}

// Shift+F3 opens the master's entry window only for a user who may add on that master; the
// window works under the master's menu number, whose rights its save asks again.
TEST_F(TransInput, AddMasterNeedsTheRightToAddOnTheMaster)
{
    const int level = addLevel(g, "GUDANG", 5);
    TMUser ksr;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(addUser(g, "ksr", "rahasia", level), ksr));
    for (TMUser* user : {&ksr, &dev}) {
        TDocRecord r;
        open(r, 1, user);
        w->Stn->Edit->setFocus();
        EXPECT_EQ(w->Stn->ButtonAdd->isVisible(), user == &dev);
        bool opened = false;
        if (user == &dev)
            whenModalIs<TFormStnInput>([&](TFormStnInput* m) {
                opened = true;
                EXPECT_EQ(m->Mode, 1);
                EXPECT_EQ(m->MenuId, TFormDocInput::StnMenuId);
            });
        // Any other window, or one for the clerk, would be closed and named here.
        EXPECT_EQ(modalsOpenedBy([&] { press(Qt::Key_F3, Qt::ShiftModifier); }), QStringList());
        EXPECT_EQ(opened, user == &dev) << user->KdMUser.toStdString();
    }
}

}  // namespace

// Keys typed as soon as a document window opens reach its first field without a click: a new
// document's number, and after Tab its date; an edited document's date at once, over the
// whole date shown, taken when the field is left.
TEST_F(TransInput, KeysTypedRightAfterTheWindowOpensReachTheFirstField)
{
    const int id = saveNew("", {"BRG1"});
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TDocRecord r = mode == 1 ? TDocRecord() : loadDoc(id);
        r.TglTTest = QDateTime(QDate(2024, 6, 10), QTime(0, 0));
        std::unique_ptr<TFormDocInput> form(CreateForm<TFormDocInput>(nullptr, &g, &dev, DocMenu, &r, mode));
        QDate typed;
        whenModalIs<TFormDocInput>([&](TFormDocInput* m) {
            QWidget* first = QApplication::focusWidget();
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(first == (mode == 1 ? static_cast<QWidget*>(m->EditBukti) : m->EditTgl) ||
                        first->parentWidget() == m->EditTgl)
                << first->objectName().toStdString();
            if (mode == 1) QTest::keyClick(first, Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "15072024");
            EXPECT_EQ(m->EditTgl->findChild<QLineEdit*>()->text(), "15072024");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typed = m->EditTgl->date();
            m->done(QDialog::Rejected);
        });
        form->exec();
        EXPECT_EQ(typed, QDate(2024, 7, 15));
    }
}
