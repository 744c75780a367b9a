// Two workstations at one record through their entry windows, each on a connection of its own:
// an edit saved second is refused when the first changed the row meanwhile, even by the same
// user in the same second, and nothing of the first is lost; a new account code added by both
// at once is saved once and refused once with the duplicate-code message.
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMCurrencyInputForm.h"
#include "ledger/qoGLMPrkInputForm.h"
#include "ledger/qoGLMTemplateInputForm.h"
#include "ledger/qoGLTKurs.h"
#include "ledger/qoGLTKursInputForm.h"
#include "ledger/qoGLTSAPrkInputForm.h"
#include "tests/ledger_windows/LedgerWindowSupport.h"

using namespace ledgerwin;
using ombrit::test::Workstation;

namespace {

// Both workstations' clocks stand still at this second.
const char* kSecond = "2024-05-06 07:08:09";

// One workstation's entry window on a record of its own.
struct Opened {
    std::shared_ptr<void> record;
    std::unique_ptr<TFormqoMasterInputSimple> window;
};

// Reads the row through the workstation's connection, as its list window does, and opens it
// for editing.
template <class TForm, class TTable, class R>
Opened openEdit(TqoGlobal& G, TMUser& User, const std::function<bool(TTable&, R&)>& Read)
{
    auto record = std::make_shared<R>();
    TTable table(nullptr, &G);
    EXPECT_TRUE(Read(table, *record));
    Opened o{record, std::unique_ptr<TFormqoMasterInputSimple>(
                         CreateForm<TForm>(nullptr, &G, &User, 0, record.get(), 2))};
    o.window->show();
    return o;
}

class TwoWorkstations : public LedgerWindowTest {
protected:
    Workstation other;
    TMUser otherDev;

    void SetUp() override
    {
        LedgerWindowTest::SetUp();
        exec("DELETE FROM qoGLMJenisPrk");
        exec("DELETE FROM qoGLTSAPrk");
        exec("INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) "
             "VALUES (1, 'AKT', 'Aktiva', '1', 1)");
        exec("UPDATE qoGLMPrk SET IdMJenisPrk = 1");
        ASSERT_TRUE(other.connect());
        TDBMUser(nullptr, other.global.get()).GetById(TDBMUser::DeveloperId, otherDev);
        for (TqoDBMySQL* c : {g.Connection, other.global->Connection})
            ASSERT_TRUE(QSqlQuery(c->Handle()).exec(
                QStringLiteral("SET TIMESTAMP = UNIX_TIMESTAMP('%1')").arg(kSecond)));
    }
    void TearDown() override
    {
        // The fixture's connection serves the binary's other tests.
        QSqlQuery(g.Connection->Handle()).exec("SET TIMESTAMP = DEFAULT");
    }
};

TEST_F(TwoWorkstations, AnEditSavedSecondIsRefusedAndTheFirstKept)
{
    using OpenFn = std::function<Opened(TqoGlobal&, TMUser&)>;
    struct Case {
        const char* what;
        const char* table;
        const char* row;     // the row both open, where the fixture has none
        OpenFn open;
        const char* stored;  // the remark as stored
    } cases[] = {
        {"account", "qoGLMPrk", nullptr,
         [](TqoGlobal& G, TMUser& U) {
             return openEdit<TFormqoGLMPrkInput, TDBMPrk, TMPrk>(
                 G, U, [](TDBMPrk& t, TMPrk& r) { return t.GetById(11, r); });
         },
         "SELECT Keterangan FROM qoGLMPrk WHERE Periode = 0 AND IdMPrk = 11"},
        {"currency", "qoGLMCurrency", nullptr,
         [](TqoGlobal& G, TMUser& U) {
             return openEdit<TFormqoGLMCurrencyInput, TDBMCurrency, TMCurrency>(
                 G, U, [](TDBMCurrency& t, TMCurrency& r) { return t.GetById(2, r); });
         },
         "SELECT Keterangan FROM qoGLMCurrency WHERE IdMCurrency = 2"},
        {"template", "qoGLMTemplate",
         "INSERT INTO qoGLMTemplate (IdMTemplate, KdMTemplate, NmMTemplate, Aktif) "
         "VALUES (7, 'TPL', 'Template', 1)",
         [](TqoGlobal& G, TMUser& U) {
             return openEdit<TFormqoGLMTemplateInput, TDBMTemplate, TMTemplate>(
                 G, U, [](TDBMTemplate& t, TMTemplate& r) { return t.GetById(7, r); });
         },
         "SELECT Keterangan FROM qoGLMTemplate WHERE IdMTemplate = 7"},
        {"rate", "qoGLTKurs",
         "INSERT INTO qoGLTKurs (IdTKurs, IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) "
         "VALUES (8, 2, '2019-03-01', 1, 15000)",
         [](TqoGlobal& G, TMUser& U) {
             return openEdit<TFormqoGLTKursInput, TDBTKurs, TTKurs>(
                 G, U, [](TDBTKurs& t, TTKurs& r) { return t.GetById(8, r); });
         },
         "SELECT Keterangan FROM qoGLTKurs WHERE IdTKurs = 8"},
        {"opening balance", "qoGLTSAPrk",
         "INSERT INTO qoGLTSAPrk (IdTSAPrk, IdMPrk, TglTSAPrk, Jml) "
         "VALUES (9, 11, DATE_FORMAT(NOW(), '%Y-%m-01'), 0)",
         [](TqoGlobal& G, TMUser& U) {
             return openEdit<TFormqoGLTSAPrkInput, TDBTSAPrk, TTSAPrk>(
                 G, U, [](TDBTSAPrk& t, TTSAPrk& r) { return t.GetByIdMPrk(11, r); });
         },
         "SELECT Keterangan FROM qoGLTSAPrk WHERE IdTSAPrk = 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.row)
            exec(c.row);
        // The row was last saved by the same user in this same second: the stamps alone
        // cannot tell the two saves apart.
        exec(QStringLiteral("UPDATE %1 SET IdMUserUpdate = -1, TglUpdate = '%2'").arg(c.table, kSecond));
        Opened first = c.open(g, dev);
        Opened second = c.open(*other.global, otherDev);
        fx->dialogs.clear();
        first.window->EditKeterangan->setPlainText("first");
        second.window->EditKeterangan->setPlainText("second");
        first.window->ActionSave->trigger();
        EXPECT_FALSE(first.window->isVisible()) << qPrintable(warnings().join("; "));
        second.window->ActionSave->trigger();
        EXPECT_TRUE(second.window->isVisible());
        EXPECT_EQ(warnings(), QStringList{TFormqoEntry::ChangedElsewhereText});
        EXPECT_EQ(scalar(c.stored).toString(), "first");
        EXPECT_FALSE(other.global->Connection->InTransaction());
        // The refused window keeps what was typed, and a save of the row as it now stands
        // goes through.
        EXPECT_EQ(second.window->EditKeterangan->toPlainText(), "second");
        Opened again = c.open(*other.global, otherDev);
        again.window->EditKeterangan->setPlainText("again");
        again.window->ActionSave->trigger();
        EXPECT_FALSE(again.window->isVisible()) << qPrintable(warnings().join("; "));
        EXPECT_EQ(scalar(c.stored).toString(), "again");
    }
}

// Both windows passed their checks before either saved: the one saved second finds the code
// taken inside its own save.
TEST_F(TwoWorkstations, ANewCodeAddedByBothIsSavedOnce)
{
    TMPrk firstRecord, secondRecord;
    std::unique_ptr<TFormqoGLMPrkInput> first(
        CreateForm<TFormqoGLMPrkInput>(nullptr, &g, &dev, 0, &firstRecord, 1));
    std::unique_ptr<TFormqoGLMPrkInput> second(
        CreateForm<TFormqoGLMPrkInput>(nullptr, other.global.get(), &otherDev, 0, &secondRecord, 1));
    for (TFormqoGLMPrkInput* w : {first.get(), second.get()}) {
        w->show();
        w->EditKode->setText("1300");
        w->EditNama->setText(w == first.get() ? "Piutang" : "Piutang Dagang");
        w->EditKdMJenisPrk->setText("AKT");
    }
    fx->dialogs.clear();
    ASSERT_TRUE(second->ValidateData());
    first->ActionSave->trigger();
    EXPECT_FALSE(first->isVisible()) << qPrintable(warnings().join("; "));
    EXPECT_FALSE(second->SaveData());
    EXPECT_EQ(warnings(), QStringList{"Kode Akun 1300 sudah pernah ada, data tidak bisa disimpan."});
    EXPECT_EQ(secondRecord.IdMPrk, 0);
    EXPECT_EQ(rows("SELECT NmMPrk FROM qoGLMPrk WHERE KdMPrk = '1300'"), QStringList{"Piutang"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoGLTSAPrk").toInt(), 1);
}

}  // namespace
