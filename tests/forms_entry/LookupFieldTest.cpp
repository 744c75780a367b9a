// The lookup field of entry windows, on the units of the test document: leaving the code,
// F4, Shift+F3 and the add button by right, the save's re-check, and look-ups that fail.
#include <QSqlQuery>
#include <memory>

#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/SessionNode.h"

using namespace ombrit::test;

namespace {

class LookupField : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser dev;
    TDocRecord record;
    std::unique_ptr<TFormDocInput> w;
    int kg = 0;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Developer = {"dev", "devpass"};
        for (const char* sql : DocumentTablesSql) ASSERT_TRUE(exec(sql));
        for (const char* t : {"qoTTest", "qoTTestD", "qoINMStn"})
            ASSERT_TRUE(g.Query->ExecSQL(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(g.Query->InsertInto("qoINMStn", "KdMStn, NmMStn, Aktif", "'KG', 'Kilogram', 1", kg));
        ASSERT_TRUE(g.Query->ExecSQL("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif, Hapus) VALUES "
                                     "('LTR', 'Liter', 0, 0), ('OLD', 'Dihapus', 1, 1)"));
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        record.TglTTest = QDateTime(QDate(2024, 6, 10), QTime(0, 0));
        w.reset(CreateForm<TFormDocInput>(nullptr, &g, &dev, 301, &record, 1));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), 60000));
    }
    void TearDown() override { fx.dialogs.answers.clear(); }

    // Types a code into the field and leaves it for the date.
    void typeAndLeave(const QString& kode)
    {
        w->Stn->Edit->setFocus();
        w->Stn->Edit->clear();
        QTest::keyClicks(w->Stn->Edit, kode);
        w->EditTgl->setFocus(Qt::TabFocusReason);
    }
    QStringList warnings() const { return fx.dialogs.texts(TqoDialogService::Warning); }
};

TEST_F(LookupField, LeavingTheCodeTakesAnActiveRowAndRefusesTheOthers)
{
    struct Case {
        const char* typed;
        const char* warning;  // empty: taken
        const char* name;
        bool focusStays;
    };
    const Case cases[] = {
        {"kg", "", "Kilogram", false},
        {"XX", "Kode Satuan XX tidak ada.", "", true},
        {"LTR", "Kode Satuan LTR tidak aktif.", "", true},
        {"OLD", "Kode Satuan OLD tidak ada.", "", true},  // a deleted row is no row
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fx.dialogs.clear();
        typeAndLeave(QString::fromLatin1(c.typed));
        EXPECT_EQ(warnings(), *c.warning ? QStringList{QString::fromLatin1(c.warning)} : QStringList());
        EXPECT_EQ(w->Stn->LabelNama->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(w->Stn->Edit->text(), QString::fromLatin1(c.typed).toUpper());
        EXPECT_EQ(w->Stn->Id(), QString::fromLatin1(c.name) == "Kilogram" ? kg : 0);
        EXPECT_EQ(w->focusWidget() == w->Stn->Edit, c.focusStays);
    }
}

// A look-up that cannot run is an error, never "tidak ada"; one cut off by a lost connection,
// of a typed code or of a record's row, asks again once the connection is back.
TEST_F(LookupField, AFailedLookUpIsAnErrorAndALostConnectionIsAskedAgain)
{
    ASSERT_TRUE(exec("RENAME TABLE qoINMStn TO qoINMStnLama"));
    typeAndLeave("KG");
    ASSERT_TRUE(exec("RENAME TABLE qoINMStnLama TO qoINMStn"));
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(fx.dialogs.errors().size(), 1);
    EXPECT_EQ(w->Stn->Id(), 0);
    EXPECT_EQ(w->focusWidget(), w->Stn->Edit);

    fx.dialogs.clear();
    const int prompts = fx.prompts;
    killSession(g.Connection->Handle());
    w->EditTgl->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fx.prompts, prompts + 1);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(w->Stn->Id(), kg);
    EXPECT_EQ(w->Stn->LabelNama->text(), "Kilogram");

    // A record's row shown as the connection is lost: the field is not left empty.
    typeAndLeave("");
    killSession(g.Connection->Handle());
    w->Stn->SetId(kg);
    EXPECT_EQ(fx.prompts, prompts + 2);
    EXPECT_TRUE(fx.dialogs.shown.isEmpty());
    EXPECT_EQ(w->Stn->Edit->text(), "KG");
    EXPECT_EQ(w->Stn->Id(), kg);
}

// A look-up whose read waits out the lock time (here another session holds the table; on a
// cluster the node's wait for the others) is told once as a look-up that cannot be done now,
// naming it, not as a save undone; the typed code and the focus stay, and nothing is saved.
// A row another session holds for update is no such wait: the look-up reads it as committed.
TEST_F(LookupField, ALookUpTimedOutOnALockIsToldOnceAndKeepsTheCode)
{
    QSqlDatabase holder = connectionOnNodeOf(g.Connection->Handle(), QStringLiteral("lookup-lock-holder"));
    ASSERT_TRUE(QSqlQuery(g.Connection->Handle()).exec("SET SESSION lock_wait_timeout = 1"));
    const auto tab = [&] { w->EditTgl->setFocus(Qt::TabFocusReason); };
    const auto f2 = [&] { w->ActionSave->trigger(); };
    const struct {
        const char* why;
        QStringList hold;  // the other session's statements while the code is left
        std::function<void()> leave;
        bool taken;
    } cases[] = {
        {"the table held, left by Tab", {"LOCK TABLES qoINMStn WRITE"}, tab, false},
        {"the table held, F2", {"LOCK TABLES qoINMStn WRITE"}, f2, false},
        {"the row held for update: read as committed",
         {"START TRANSACTION", "SELECT * FROM qoINMStn WHERE KdMStn = 'KG' FOR UPDATE"}, tab, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        w->Stn->SetId(0);
        w->Stn->Edit->setFocus();
        QTest::keyClicks(w->Stn->Edit, "kg");
        for (const QString& statement : c.hold)
            ASSERT_TRUE(QSqlQuery(holder).exec(statement)) << statement.toStdString();
        fx.dialogs.clear();
        c.leave();
        ASSERT_TRUE(QSqlQuery(holder).exec("UNLOCK TABLES"));
        ASSERT_TRUE(QSqlQuery(holder).exec("ROLLBACK"));
        EXPECT_EQ(w->Stn->Edit->text(), "KG");
        if (c.taken) {
            EXPECT_TRUE(fx.dialogs.shown.isEmpty());
            EXPECT_EQ(w->Stn->Id(), kg);
            continue;
        }
        ASSERT_EQ(fx.dialogs.shown.size(), 1) << "said once";
        const QString said = fx.dialogs.errors().value(0);
        EXPECT_TRUE(said.contains("Kode Satuan KG tidak dapat dibaca sekarang")) << said.toStdString();
        EXPECT_FALSE(said.contains("tersimpan")) << "no save was undone: " << said.toStdString();
        EXPECT_EQ(w->Stn->Id(), 0);
        EXPECT_EQ(w->focusWidget(), w->Stn->Edit);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(record.IdTTest, 0);
        // The lock gone, the code still typed is taken as the field is left.
        fx.dialogs.clear();
        tab();
        EXPECT_TRUE(fx.dialogs.shown.isEmpty());
        EXPECT_EQ(w->Stn->Id(), kg);
    }
}

TEST_F(LookupField, F4PicksARowAndTheSaveChecksTheCodeAgain)
{
    w->Stn->Edit->setFocus();
    whenModal([](QWidget* m) {
        auto* browse = qobject_cast<TFormqoBrowse*>(m);
        ASSERT_NE(browse, nullptr);
        ASSERT_EQ(browse->DataSource->rowCount(), 1);  // the active rows
        browse->SelectRecord();
    });
    QTest::keyClick(w->Stn->Edit, Qt::Key_F4);
    EXPECT_EQ(w->Stn->Edit->text(), "KG");
    EXPECT_EQ(w->Stn->LabelNama->text(), "Kilogram");
    EXPECT_EQ(w->focusWidget(), w->Stn->Edit);

    // Made inactive meanwhile: the save refuses it and keeps the window.
    ASSERT_TRUE(g.Query->ExecSQL("UPDATE qoINMStn SET Aktif = 0"));
    w->ActionSave->trigger();
    EXPECT_EQ(warnings(), QStringList{"Kode Satuan KG tidak aktif."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(record.IdTTest, 0);

    // View mode: read-only, the picker off.
    std::unique_ptr<TFormDocInput> v(CreateForm<TFormDocInput>(nullptr, &g, &dev, 301, &record, 3));
    v->show();
    EXPECT_TRUE(v->Stn->Edit->ReadOnly());
    EXPECT_FALSE(v->Stn->ButtonBrowse->isEnabled());
}

}  // namespace

// A long name (a company's full legal name) takes only the room the line has left: the code
// keeps the width it has with no name, the window is not widened, and the name ends in "..."
// with the whole of it in its tool tip.
TEST_F(LookupField, ALongNameNeitherSqueezesTheCodeNorWidensTheWindow)
{
    QWidget box;
    auto* field = new TqoLookupField(&box, &g, nullptr, QStringLiteral("Sup"));
    auto* layout = new QHBoxLayout(&box);
    layout->addWidget(field);
    box.resize(360, 40);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
    field->Edit->setText(QStringLiteral("SUP01"));
    QCoreApplication::processEvents();
    const int codeWidth = field->Edit->width();
    const int boxMinimum = box.minimumSizeHint().width();

    const QString name = QStringLiteral("PT Distributor Elektronika Nusantara Raya Sejahtera Abadi Makmur");
    field->LabelNama->setText(name);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->Edit->width(), codeWidth);
    EXPECT_GE(field->Edit->width(), field->Edit->fontMetrics().horizontalAdvance(QStringLiteral("SUP01")) + 8);
    EXPECT_EQ(box.minimumSizeHint().width(), boxMinimum);
    EXPECT_LT(field->LabelNama->width(), field->LabelNama->fontMetrics().horizontalAdvance(name));
    field->LabelNama->repaint();
    EXPECT_EQ(field->LabelNama->toolTip(), name);

    field->LabelNama->setText(QStringLiteral("PT Kecil"));
    field->LabelNama->repaint();
    EXPECT_TRUE(field->LabelNama->toolTip().isEmpty());
}
