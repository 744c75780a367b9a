// The cash-account, bank-account, giro and opening-balance windows on the real server, driven
// offscreen as a clerk does: what they propose, what they refuse, what they freeze once
// documents use a row, and what they store.
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBAccountForm.h"
#include "cashbank/qoKBAccountInputForm.h"
#include "cashbank/qoKBMGiroForm.h"
#include "cashbank/qoKBMGiroInputForm.h"
#include "cashbank/qoKBTSAForm.h"
#include "cashbank/qoKBTSAGiroMInputForm.h"
#include "cashbank/qoKBTSAInputForm.h"
#include "cashbank/qoKBWindows.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARWindows.h"
#include <QRadioButton>

#include "forms/qoExtEdits.h"
#include "platform/data/qoDataGrid.h"
#include "forms/qoLookupField.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoLease.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDataGridModel.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

// Fixture for the register windows. A test seeds rows by SQL or through the data classes, opens a
// list or entry window, drives its actions, and then compares three things: the window's state,
// the exact warnings collected in f.dialogs, and the columns read back from the database.
// Comparing the stored columns as well shows that a refusal wrote nothing.
class RegisterWindowTest : public ::testing::Test {
protected:
    // f has to stay declared before g: members are initialised in declaration order, and g is
    // bound to what f.global() returns.
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;

    // Besides the normal call before a test, two tests call this again inside their loops to start
    // the next register from the same rows, so it must stay repeatable on a database that already
    // holds a previous round's data.
    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        // Emptied before the inserts below, which use fixed ids; a second run would otherwise
        // insert the same ids again. qoGLPosting and qoSYSettingInfo matter as much as the
        // registers: a leftover posting makes opening balances read-only, and a leftover setting
        // changes the proposed ledger account.
        for (const char* t : {"qoKBMKas", "qoKBMRek", "qoKBTSAKas", "qoKBTSARek", "qoKBMBank", "qoGLMPrk", "qoKBMGiroM",
                              "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK", "qoARMCust", "qoAPMSup", "qoKBTTransfer",
                              "qoKBTTransferD", "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD",
                              "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoARTBPiut", "qoARTBPiutDB", "qoAPTBHut", "qoAPTBHutDB", "qoGLPosting",
                              "qoSYSettingInfo"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        // The tests rely on these ids. Ledger accounts 1 (1-100) and 2 (1-200) are active and 3
        // (1-900) is not; bank 1 (BCA) is active and 2 is not; the one customer and the one
        // supplier both have id 1.
        for (const char* stmt : {
                 "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 1, '1-100', 'Kas Kantor', 1), "
                 "(0, 2, '1-200', 'Bank Kantor', 1), (0, 3, '1-900', 'Akun Lama', 0)",
                 "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif) VALUES (1, 'BCA', 'Bank Central Asia', 1), "
                 "(2, 'LAMA', 'Bank Lama', 0)",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Aktif) VALUES (1, 'C-1', 'Toko Sejahtera', 1)",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, Aktif) VALUES (1, 'S-1', 'CV Pemasok', 1)"})
            ASSERT_TRUE(exec(QString::fromUtf8(stmt))) << stmt;
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        // openList finds its window through MainWindowFactory by menu number, so the module has to
        // be registered before a test asks for one.
        RegisterCashBankModule();
        // Last step, so that warnings() starts empty for the test, and in a repeated SetUp does
        // not still hold the messages of the previous round.
        f.dialogs.clear();
    }
    void TearDown() override { f.dialogs.answers.clear(); }

    // Texts of the warnings shown since the last f.dialogs.clear(), in order. Tests compare the
    // whole list, so one message too many or in another order fails, and a test has to clear it
    // between steps it wants to judge separately.
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }

    template <class T>
    std::unique_ptr<T> openList(int Menu)
    {
        // Goes through the registered factory instead of constructing T, so the menu number itself
        // is tested: a number registered for another window fails the cast below.
        const TMainWindowFactory make = MainWindowFactory(Menu);
        EXPECT_TRUE(make);
        std::unique_ptr<QDialog> w(make({nullptr, &g, &dev, Menu, false}));
        auto* list = qobject_cast<T*>(w.get());
        EXPECT_NE(list, nullptr);
        // Ownership moves from the QDialog pointer to the typed one. The release comes before out
        // takes the window, so that two unique_ptrs never own it at once.
        w.release();
        std::unique_ptr<T> out(list);
        showActive(out.get());
        return out;
    }
    // Runs Trigger and Act in the entry window of class T it opens; false when none opened.
    template <class T>
    bool inEntry(const std::function<void()>& Trigger, const std::function<void(T*)>& Act)
    {
        bool opened = false;
        // The handler is set up before Trigger because a modal window blocks its caller: Trigger
        // returns only once the window is closed. Act therefore has to end by closing it, with
        // save() or ActionCancel. The blocking is also why the lambda may capture opened and Act
        // by reference.
        whenModalIs<T>([&](T* input) {
            opened = true;
            Act(input);
        });
        Trigger();
        return opened;
    }
    // Makes the row whose Field reads Value the current one, since the list's open, void and
    // delete commands are then tested on that row. The comparison is on text, the first match
    // wins, and a value not in the list fails the test with that value as the message.
    static void select(TFormqoMaster& List, const QString& Field, const QString& Value)
    {
        for (int r = 0; r < List.DataSource->rowCount(); ++r)
            if (List.DataSource->Value(r, Field).toString() == Value) {
                List.DBGrid->setCurrentIndex(List.DataSource->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(Value);
    }
    // Saves; true when the window closed.
    static bool save(TFormqoEntry* Input)
    {
        // A refused save leaves the window visible. The result is taken before the cancel below,
        // which closes the window in both meanings of the test: the modal call that opened it can
        // return, and nothing typed is kept.
        Input->ActionSave->trigger();
        const bool closed = !Input->isVisible();
        if (!closed)
            Input->ActionCancel->trigger();
        return closed;
    }
};

// ---- cash and bank accounts ------------------------------------------------------------

struct AccountKind {
    int menu;
    // Holds only the ending, Kas or Rek. The queries build the names from it: for Rek, qoKBM + Rek
    // is the register, qoKBTSA + Rek its opening balances, and IdM + Rek the key that joins them.
    const char* table;     // qoKBMKas / qoKBMRek
    const char* inactive;  // the inactive account's message
    // Item name in qoSYSettingInfo under which the id of the last saved ledger account is kept,
    // one per register.
    const char* setting;
};

// The two messages differ in the capital of "Akun", and the comparison is exact, so they cannot be
// merged into one text.
const AccountKind kAccounts[] = {
    {801, "Kas", "Kode Akun 1-900 tidak aktif.", "IdMPrkKasDefault"},
    {803, "Rek", "Kode akun 1-900 tidak aktif.", "IdMPrkRekDefault"},
};

// A new account asks for an active ledger account; the one saved is the one proposed next,
// read back from the settings; the account gets its opening row of 0.
TEST_F(RegisterWindowTest, AccountWindowsProposeTheLastLedgerAccountAndRefuseAnInactiveOne)
{
    // Both registers run on one seeding. That works because they write to different tables and
    // different setting items, so the cash round leaves nothing the bank round would propose.
    for (const AccountKind& k : kAccounts) {
        SCOPED_TRACE(k.menu);
        const bool rek = k.menu == 803;
        std::unique_ptr<TFormqoMaster> list;
        if (rek)
            list = openList<TFormqoKBMRek>(k.menu);
        else
            list = openList<TFormqoKBMKas>(k.menu);
        // Opens a new account, fills it in and saves; Closes tells whether the save should
        // succeed. The same code A-1 is used in each attempt, which works because refused attempts
        // store nothing.
        const auto typeNew = [&](const QString& Prk, bool Closes) {
            EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->ActionNew->trigger(); }, [&](TFormqoMasterInputSimple* w) {
                EXPECT_EQ(w->windowTitle().endsWith(rek ? "Master Rekening Bank" : "Master Kas"), true);
                w->EditKode->setText("A-1");
                w->EditNama->setText("Utama");
                if (rek)
                    w->findChild<TqoEdit*>("EditKdMBank")->setText("BCA");
                // Found by object name because the handler sees the window as the common base
                // type, while the ledger and bank fields are reached as named children.
                w->findChild<TqoEdit*>("EditKdMPrk")->setText(Prk);
                EXPECT_EQ(save(w), Closes);
            }));
        };
        // The order of these two attempts is the order of the expected warnings: first the
        // inactive account 1-900, then the empty field.
        typeNew("1-900", false);
        typeNew("", false);
        EXPECT_EQ(warnings(), (QStringList{QString::fromUtf8(k.inactive), "Field Kode Akun harus diisi."}));
        f.dialogs.clear();
        typeNew("1-100", true);
        EXPECT_TRUE(warnings().isEmpty());
        const QString t = QString::fromUtf8(k.table);
        // The inner join gives a row only if the opening balance was created along with the
        // account. For cash the expected text is A-1|1|-|0.0000: the code, ledger id 1 for the
        // typed 1-100, a dash where a bank account has its bank id, and the opening amount.
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', M.KdM" + t + ", M.IdMPrk, " + (rek ? "M.IdMBank" : "'-'") +
                             ", S.Jml) FROM qoKBM" + t + " M JOIN qoKBTSA" + t + " S ON S.IdM" + t + " = M.IdM" + t),
                  QStringLiteral("A-1|1|%1|0.0000").arg(rek ? "1" : "-"));
        // The setting holds the ledger account's id, 1, not its code. The next window has to turn
        // it back into 1-100 and Kas Kantor, which is checked below.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT Value FROM qoSYSettingInfo WHERE Item = '%1'").arg(k.setting)), "1");
        // The next new account proposes it.
        EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->ActionNew->trigger(); }, [&](TFormqoMasterInputSimple* w) {
            EXPECT_EQ(w->findChild<TqoEdit*>("EditKdMPrk")->text(), "1-100");
            EXPECT_EQ(w->findChild<QLabel*>("LabelNmMPrk")->text(), "Kas Kantor");
            EXPECT_TRUE(w->EditKode->text().isEmpty());
            w->ActionCancel->trigger();
        }));
    }
}

// A bank account named by a cash/bank document keeps its bank; name, ledger account and note
// stay editable; its delete is refused with a message naming its number.
TEST_F(RegisterWindowTest, BankAccountInUseKeepsItsBank)
{
    TDBMRek rek(nullptr, &g);
    TMRek r;
    r.KdMRek = "111-000";
    r.NmMRek = "PT Kita";
    r.IdMBank = 1;
    r.IdMPrk = 2;
    QString message;
    // r must come back with its new id, since r.IdMRek is used further down to make a document
    // point at this account.
    ASSERT_TRUE(rek.SaveRow(r, 1, r, 7, message)) << qPrintable(message);
    auto list = openList<TFormqoKBMRek>(803);
    // Opens the selected account for editing and returns whether its bank is locked. It runs once
    // before and once after the account is used; in both runs the mode stays 2 and name and ledger
    // account stay editable, so the bank is the only difference.
    const auto bankReadOnly = [&] {
        bool ro = false;
        EXPECT_TRUE(inEntry<TFormqoKBMRekInput>([&] { list->OpenRecord(2); }, [&](TFormqoKBMRekInput* w) {
            EXPECT_EQ(w->Mode, 2);
            EXPECT_EQ(w->EditKdMBank->text(), "BCA");
            EXPECT_FALSE(w->EditNama->ReadOnly());
            EXPECT_FALSE(w->EditKdMPrk->ReadOnly());
            ro = w->EditKdMBank->ReadOnly();
            w->ActionCancel->trigger();
        }));
        return ro;
    };
    select(*list, "KdMRek", "111-000");
    EXPECT_FALSE(bankReadOnly());
    // The document refers to the account by JenisMRef 'B' and its id in IdMRef. It is a void
    // document (last value 1), so this also fixes the rule that a void document still counts as
    // use.
    ASSERT_TRUE(exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK, JenisMRef, IdMRef, Void) VALUES "
                     "(1, 'KT-1', 1, 'B', " + SqlInt(r.IdMRek) + ", 1)"));
    EXPECT_TRUE(bankReadOnly());
    f.dialogs.clear();
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Rekening No. 111-000 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank."});
    // The refused delete must leave the row in place with its deletion flag unset; a missing row
    // would not read as "0" either.
    EXPECT_EQ(scalarText("SELECT Hapus FROM qoKBMRek"), "0");
}

// ---- giros -----------------------------------------------------------------------------

struct GiroRegister {
    // What differs between incoming and outgoing giros, so that one test body can run for both. An
    // incoming giro is drawn on a bank and belongs to a customer; an outgoing one is drawn on our
    // own bank account and belongs to a supplier.
    int menu;
    const char* word;  // "Masuk"
    const char* table;
    const char* drawnOn;   // code typed into the drawn-on field
    const char* party;
    const char* drawnOnEdit;
    const char* partyEdit;
    const char* voidGiro;  // a void giro G-V of the register
    // Run in order: the settlement's header first, then the detail line that names the giro. {G}
    // is replaced by the giro's id, which for a giro saved through the window is known only after
    // the save.
    QStringList use;       // a settlement naming giro {G}
    const char* used;      // the in-use message
    const char* setting;
};

// The order matters: later tests take kGiros[0].use as the settlement of an incoming giro. Each
// settlement spends 100 of its giro.
const GiroRegister kGiros[] = {
    {804, "Masuk", "qoKBMGiroM", "BCA", "C-1", "EditKdMBank", "EditKdMCust",
     "INSERT INTO qoKBMGiroM (KdMGiroM, NmMGiroM, IdMBank, IdMCust, IdMPrk, Nominal, Void, Keterangan) VALUES "
     "('G-V', 'Giro batal', 1, 1, 2, 700, 1, 'lama')",
     {"INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, Kurs) VALUES (1, 'P-1', '2024-03-10', 1, 1)",
      "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'G', {G}, 100)"},
     "Giro Masuk No. G-1 sudah pernah digunakan pada transaksi detail pembayaran piutang customer P-1.",
     "IdMPrkGiroMDefault"},
    {805, "Keluar", "qoKBMGiroK", "111-000", "S-1", "EditKdMRek", "EditKdMSup",
     "INSERT INTO qoKBMGiroK (KdMGiroK, NmMGiroK, IdMRek, IdMSup, IdMPrk, Nominal, Void, Keterangan) VALUES "
     "('G-V', 'Giro batal', 1, 1, 2, 700, 1, 'lama')",
     {"INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, Kurs) VALUES (1, 'H-1', '2024-03-10', 1, 1)",
      "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml) VALUES (1, 'G', {G}, 100)"},
     "Giro Keluar No. G-1 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier H-1.",
     "IdMPrkGiroKDefault"},
};

// Viewing a void giro and then asking for a new one gives a cleared giro: not void, no values
// of the one viewed, the proposed ledger account and the first of this month as due date.
// The void giro's number stays taken. A giro a settlement uses opens for viewing, keeps its
// bank and party in an edit, and is neither voided nor deleted.
TEST_F(RegisterWindowTest, GiroWindowsStartANewGiroClearedAndFreezeAGiroInUse)
{
    for (const GiroRegister& k : kGiros) {
        SCOPED_TRACE(k.menu);
        // Starts each register from clean tables; the second round would otherwise insert bank
        // account 1 again and find the first round's setting and settlements.
        SetUp();
        // Needed before the void giro: the outgoing G-V refers to bank account 1, and 111-000 is
        // the code typed into the drawn-on field of the outgoing giro.
        ASSERT_TRUE(exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, '111-000', 'PT Kita', 1, 1)"));
        ASSERT_TRUE(exec(k.voidGiro));
        // Sets ledger account 1 as the one to propose, so a new giro should show 1-100.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', 1)").arg(k.setting)));
        const QString table = QString::fromUtf8(k.table), kd = table == "qoKBMGiroM" ? "KdMGiroM" : "KdMGiroK";
        const QString id = table == "qoKBMGiroM" ? "IdMGiroM" : "IdMGiroK";
        // A giro of 1,000 typed in and saved; true when the window closed.
        const auto typeGiro = [&](TFormqoKBMGiroInputBase* w, const char* Kode) {
            w->EditKode->setText(Kode);
            w->EditNama->setText("Giro baru");
            w->DrawnOn->Edit->setText(k.drawnOn);
            w->Party->Edit->setText(k.party);
            w->Akun->Edit->setText("1-200");
            w->EditNominal->SetCurrencyValue(Currency::fromUnits(1000));
            return save(w);
        };
        std::unique_ptr<TFormqoMaster> list;
        if (k.menu == 804)
            list = openList<TFormqoKBMGiroM>(k.menu);
        else
            list = openList<TFormqoKBMGiroK>(k.menu);
        EXPECT_TRUE(list->windowTitle().endsWith(QStringLiteral("Master Giro ") + k.word));
        // The void giro is viewed first because its values are what could leak into the new giro
        // opened next from the same list.
        select(*list, kd, "G-V");
        EXPECT_TRUE(inEntry<TFormqoKBMGiroInputBase>([&] { list->ActionOnEnter->trigger(); }, [&](TFormqoKBMGiroInputBase* w) {
            EXPECT_EQ(w->Mode, 3);
            EXPECT_EQ(w->EditNama->text(), "Giro batal");
            w->ActionCancel->trigger();
        }));
        EXPECT_TRUE(inEntry<TFormqoKBMGiroInputBase>([&] { list->ActionNew->trigger(); }, [&](TFormqoKBMGiroInputBase* w) {
            EXPECT_EQ(w->Mode, 1);
            EXPECT_TRUE(w->EditKode->text().isEmpty());
            EXPECT_TRUE(w->EditNama->text().isEmpty());
            EXPECT_TRUE(w->EditKeterangan->toPlainText().isEmpty());
            EXPECT_TRUE(w->DrawnOn->Edit->text().isEmpty());
            EXPECT_TRUE(w->EditNominal->CurrencyValue().isZero());
            EXPECT_EQ(w->EditTglJT->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
            EXPECT_EQ(w->Akun->Edit->text(), "1-100");
            // All other fields are valid, so the refusal can only come from the number G-V, which
            // the void giro still holds.
            EXPECT_FALSE(typeGiro(w, "G-V"));
        }));
        EXPECT_EQ(warnings(), QStringList{QStringLiteral("Giro %1 No. G-V sudah pernah ada, data tidak bisa disimpan.").arg(k.word)});
        f.dialogs.clear();
        EXPECT_TRUE(inEntry<TFormqoKBMGiroInputBase>([&] { list->ActionNew->trigger(); },
                                                     [&](TFormqoKBMGiroInputBase* w) { EXPECT_TRUE(typeGiro(w, "G-1")); }));
        EXPECT_TRUE(warnings().isEmpty());
        const QString giro = scalarText("SELECT " + id + " FROM " + table + " WHERE " + kd + " = 'G-1'");
        // For qoKBMGiroM, right(5) is GiroM, which makes the column NmMGiroM. The expected text
        // ends in a bar because CONCAT_WS skips NULL but keeps an empty string: the empty note is
        // stored as '' and not as NULL.
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', NmM" + table.right(5) + ", Void, IdMPrk, Nominal, Keterangan) FROM " +
                             table + " WHERE " + id + " = " + giro),
                  "Giro baru|0|2|1000.0000|");
        // mid(5) drops qoKBM, so qoKBMGiroM leads to qoKBTSAGiroM. Saving a new giro must create
        // exactly one opening row for it.
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBTSA" + table.mid(4 + 1) + " WHERE " + id + " = " + giro), "1");
        EXPECT_EQ(scalarText(QStringLiteral("SELECT Value FROM qoSYSettingInfo WHERE Item = '%1'").arg(k.setting)), "2");

        // s is a copy because replace changes the string in place and the table of registers is
        // const.
        for (QString s : k.use)
            ASSERT_TRUE(exec(s.replace("{G}", giro)));
        // The list was not reopened since G-1 was saved, so finding it here also shows that the
        // list reloads after an entry.
        select(*list, kd, "G-1");
        // Asks for editing (2) but must get viewing (3), because a settlement now uses the giro.
        EXPECT_TRUE(inEntry<TFormqoKBMGiroInputBase>([&] { list->OpenRecord(2); }, [&](TFormqoKBMGiroInputBase* w) {
            EXPECT_EQ(w->Mode, 3);
            w->ActionCancel->trigger();
        }));
        f.dialogs.clear();
        // Both commands must refuse with the same message, which is why it is expected twice
        // below. A command that went through would show in the flags, read as 00 for neither void
        // nor deleted.
        list->VoidRecord();
        list->DeleteRecord();
        EXPECT_EQ(warnings(), (QStringList{QString::fromUtf8(k.used), QString::fromUtf8(k.used)}));
        EXPECT_EQ(scalarText("SELECT CONCAT(Void, Hapus) FROM " + table + " WHERE " + id + " = " + giro), "00");
    }
}

// An edit of a giro in use (opened for editing by another window) keeps bank and customer
// but lets the name change; a giro nothing uses is voided after the question.
TEST_F(RegisterWindowTest, GiroInUseKeepsItsPartiesAndAFreeOneIsVoided)
{
    ASSERT_TRUE(exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, IdMPrk, Nominal) VALUES "
                     "(1, 'G-1', 'Giro', 1, 1, 2, 500), (2, 'G-2', 'Giro dua', 1, 1, 2, 300)"));
    ASSERT_TRUE(exec("INSERT INTO qoKBTSAGiroM (IdMGiroM) VALUES (1), (2)"));
    for (const QString& s : kGiros[0].use)
        ASSERT_TRUE(exec(QString(s).replace("{G}", "1")));
    TDBMGiroM giros(nullptr, &g);
    TMGiroM r;
    ASSERT_TRUE(giros.GetById(1, r));
    // Made directly in mode 2, since the list would open a giro in use only for viewing. This
    // reaches the window's own locking. r is declared before the window, so it outlives the window
    // that was given its address.
    std::unique_ptr<TFormqoKBMGiroMInput> w(CreateForm<TFormqoKBMGiroMInput>(nullptr, &g, &dev, 804, &r, 2));
    showActive(w.get());
    EXPECT_TRUE(w->InUse);
    EXPECT_TRUE(w->DrawnOn->Edit->ReadOnly());
    EXPECT_TRUE(w->Party->Edit->ReadOnly());
    EXPECT_TRUE(w->EditKode->ReadOnly());
    EXPECT_FALSE(w->EditNama->ReadOnly());
    EXPECT_FALSE(w->EditNominal->ReadOnly());
    w->EditNama->setText("Giro ganti nama");
    EXPECT_TRUE(save(w.get()));
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', NmMGiroM, IdMBank, IdMCust) FROM qoKBMGiroM WHERE IdMGiroM = 1"),
              "Giro ganti nama|1|1");

    auto list = openList<TFormqoKBMGiroM>(804);
    select(*list, "KdMGiroM", "G-2");
    // Queued before VoidRecord, which asks its question while it runs.
    f.dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(f.dialogs.texts(TqoDialogService::Confirmation),
              QStringList{"Apakah anda yakin data Giro Masuk No. 'G-2' akan dibatalkan ?"});
    // Voiding sets Void and leaves Hapus at 0, so the row stays in the register; its balance in
    // the list drops to zero from 300.
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', Void, Hapus) FROM qoKBMGiroM WHERE IdMGiroM = 2"), "1|0");
    EXPECT_EQ(list->CurrentField("Saldo").AsCurrency(), Currency());

    // The windows of other modules add giros and bank accounts through their menu numbers.
    for (const int menu : {803, 804, 805}) {
        bool opened = false;
        whenModal([&](QWidget* w) {
            auto* input = dynamic_cast<TFormqoEntry*>(w);
            ASSERT_NE(input, nullptr);
            // Mode 1 means a new record. The menu number is checked too, because the entry window
            // must work under the register it belongs to and not under the caller's.
            opened = input->Mode == 1 && input->MenuId == menu;
            input->ActionCancel->trigger();
        });
        OpenAddMasterWindow(menu, nullptr, &g, &dev);
        EXPECT_TRUE(opened) << menu;
    }
}

// A giro opened for editing while nothing used it, then spent (100 of 500) by another
// workstation's receipt before the edit is saved: the edit may not take its customer away or
// leave less than is spent; its due date and a nominal that still covers the receipt are saved.
TEST_F(RegisterWindowTest, AGiroSpentWhileOpenKeepsItsCustomerAndWhatIsSpent)
{
    // A second valid customer, so that the attempt with C-2 is refused because the giro is spent
    // and not because the code is unknown.
    ASSERT_TRUE(exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Aktif) VALUES (2, 'C-2', 'Toko Dua', 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, IdMPrk, Nominal, TglJT) "
                     "VALUES (1, 'G-1', 'Giro', 1, 1, 2, 500, '2024-04-01')"));
    ASSERT_TRUE(exec("INSERT INTO qoKBTSAGiroM (IdMGiroM) VALUES (1)"));
    TMGiroM r;
    ASSERT_TRUE(TDBMGiroM(nullptr, &g).GetById(1, r));
    std::unique_ptr<TFormqoKBMGiroMInput> w(CreateForm<TFormqoKBMGiroMInput>(nullptr, &g, &dev, 804, &r, 2));
    showActive(w.get());
    // Nothing uses the giro yet, so the window opens with its fields unlocked. The settlement is
    // inserted only afterwards; the refusals below must therefore come from a check made at save
    // time, not from the state read at opening.
    ASSERT_FALSE(w->InUse);
    for (const QString& s : kGiros[0].use)
        ASSERT_TRUE(exec(QString(s).replace("{G}", "1")));
    const QString stored = "SELECT CONCAT_WS('|', IdMCust, Nominal, TglJT) FROM qoKBMGiroM WHERE IdMGiroM = 1";
    struct Edit {
        const char* customer;
        int nominal;
        bool saved;
    };
    // With 100 spent, 99 is too little, C-2 is refused although 500 would cover it, and exactly
    // 100 is accepted. The accepted case has to come last, because it closes the one window that
    // all the attempts share.
    for (const Edit& e : {Edit{"C-1", 99, false}, Edit{"C-2", 500, false}, Edit{"C-1", 100, true}}) {
        SCOPED_TRACE(e.nominal);
        f.dialogs.clear();
        w->Party->Edit->setText(e.customer);
        // Makes sure the lookup has accepted the code before the save, so a refusal cannot come
        // from an unresolved customer.
        ASSERT_TRUE(w->Party->Recheck());
        w->EditNominal->SetCurrencyValue(Currency::fromUnits(e.nominal));
        w->EditTglJT->setDate(QDate(2024, 5, 1));
        // Triggered directly instead of through save(), which would cancel the window after a
        // refusal and end the series.
        w->ActionSave->trigger();
        EXPECT_EQ(w->isVisible(), !e.saved);
        EXPECT_EQ(warnings(), e.saved ? QStringList() : QStringList{"Giro No. G-1 sudah dipakai oleh transaksi lain."});
        // After a refusal the old due date must still be there too, although a new one was typed:
        // a save is stored whole or not at all.
        EXPECT_EQ(scalarText(stored), e.saved ? "1|100.0000|2024-05-01 00:00:00" : "1|500.0000|2024-04-01 00:00:00");
    }
}

// The "+" beside the incoming giro's customer opens the customer's own entry window, on a
// fresh record under the customer menu; a customer saved there is not put into the giro.
TEST_F(RegisterWindowTest, TheCustomerPlusOfAnIncomingGiroOpensTheCustomerWindow)
{
    // The customer window belongs to the receivables module, which SetUp does not register.
    RegisterReceivablesModule();
    TMGiroM r;
    std::unique_ptr<TFormqoKBMGiroMInput> w(CreateForm<TFormqoKBMGiroMInput>(nullptr, &g, &dev, 804, &r, 1));
    showActive(w.get());
    ASSERT_TRUE(w->Party->ButtonAdd->isVisible());
    bool opened = false;
    whenModalIs<TFormqoARMCustInput>([&](TFormqoARMCustInput* cust) {
        ASSERT_NE(cust, nullptr);
        opened = true;
        EXPECT_EQ(cust->Mode, 1);
        // The customer's own menu number, not 804 of the giro window that opened it.
        EXPECT_EQ(cust->MenuId, 302);
        cust->ActionCancel->trigger();
    });
    w->Party->ButtonAdd->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w->Party->Edit->text().isEmpty());
    w->ActionCancel->trigger();
}

// ---- opening balances ------------------------------------------------------------------

// Until the first posting the amount is edited and stored; after it the list hides Edit and
// every way of asking for an edit (the list's Enter, its open operation, the entry window
// made directly in edit mode) only shows the row.
TEST_F(RegisterWindowTest, OpeningBalanceWindowsAreReadOnlyAfterTheFirstPosting)
{
    for (const int menu : {24, 25}) {
        SCOPED_TRACE(menu);
        // Clears the posting that the first round inserts; without this the bank round would start
        // out read-only and could not store its amount.
        SetUp();
        const bool rek = menu == 25;
        // Only the account is saved here. Its opening row comes with it, and that is the row the
        // list opened below shows.
        if (rek) {
            TDBMRek t(nullptr, &g);
            TMRek r;
            r.KdMRek = "111-000";
            r.NmMRek = "PT Kita";
            r.IdMBank = 1;
            QString message;
            ASSERT_TRUE(t.SaveRow(r, 1, r, 7, message));
        } else {
            TDBMKas t(nullptr, &g);
            TMKas r;
            r.KdMKas = "KAS-1";
            r.NmMKas = "Kas Besar";
            QString message;
            ASSERT_TRUE(t.SaveRow(r, 1, r, 7, message));
        }
        const QString t = rek ? "Rek" : "Kas";
        std::unique_ptr<TFormqoMaster> list;
        if (rek)
            list = openList<TFormqoKBTSARek>(menu);
        else
            list = openList<TFormqoKBTSAKas>(menu);
        // Opening rows come and go with their accounts, so this list offers neither adding nor
        // deleting, only editing.
        EXPECT_FALSE(list->ActionNew->isVisible());
        EXPECT_FALSE(list->ActionDelete->isVisible());
        EXPECT_TRUE(list->ActionEdit->isVisible());
        EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->ActionOnEnter->trigger(); }, [&](TFormqoMasterInputSimple* w) {
            EXPECT_EQ(w->Mode, 2);
            EXPECT_TRUE(w->EditKode->ReadOnly());
            EXPECT_TRUE(w->EditNama->ReadOnly());
            EXPECT_EQ(w->EditKode->text(), rek ? "111-000" : "KAS-1");
            if (rek)
                EXPECT_EQ(w->findChild<QLabel*>("LabelNmMBank")->text(), "Bank Central Asia");
            // Typed with the decimal sign of the current locale, for example -1250,5 or -1250.5,
            // as a clerk would. Either way -1250.5000 must be stored, which also shows that a
            // negative opening balance is allowed.
            typeInto(w->findChild<TqoFloatEdit*>("EditJml"), "-1250" + QLocale().decimalPoint() + "5");
            EXPECT_TRUE(save(w));
        }));
        EXPECT_EQ(scalarText("SELECT Jml FROM qoKBTSA" + t), "-1250.5000");

        // Checks shared by the two reasons for viewing only: a posting run in progress and a
        // finished posting. Their wording differs in the middle, so just the common start, the
        // common end and the word "diposting" are compared. It closes the window at the end, as
        // inEntry needs.
        const auto viewOnly = [](TFormqoMasterInputSimple* w) {
            EXPECT_EQ(w->Mode, 3);
            // It says why: the first period posted, or being posted.
            const auto* why = w->findChild<QLabel*>(QStringLiteral("LabelViewOnly"));
            ASSERT_NE(why, nullptr);
            EXPECT_TRUE(why->isVisibleTo(w));
            EXPECT_TRUE(why->text().startsWith(QStringLiteral("Periode Maret 2019 s")) &&
                        why->text().endsWith(QStringLiteral(". Data hanya dapat dilihat.")) &&
                        why->text().contains(QStringLiteral("diposting")))
                << why->text().toStdString();
            EXPECT_FALSE(w->ButtonSave->isVisible());
            EXPECT_TRUE(w->findChild<TqoFloatEdit*>("EditJml")->ReadOnly());
            EXPECT_TRUE(w->EditKeterangan->ReadOnly());
            w->ActionCancel->trigger();
        };
        {
            // Another workstation posts the first period, whose run books the opening balance:
            // an edit opens the row for viewing, however asked for.
            TqoLease run(g.Connection, TDBPosting::RunLockName());
            // Set before Take, so the note is there once the lease is held. Its date, 2019-03-31,
            // matches the Maret 2019 the window has to name while no posting row exists yet.
            run.Note = QStringLiteral("2019-03-31");
            ASSERT_EQ(run.Take(), TqoLease::Taken);
            // The list was opened before the run began and still offers Edit, so the entry window
            // itself has to find out about the run when it is opened.
            EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->ActionOnEnter->trigger(); }, viewOnly));
            EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->OpenRecord(2); }, viewOnly));
        }

        // The finished posting of March 2019. The lease's block has ended by now, so from here on
        // this row is the only reason for viewing.
        ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)"));
        // Opened anew, so that the check on the hidden Edit applies to a list built after the
        // posting.
        if (rek)
            list = openList<TFormqoKBTSARek>(menu);
        else
            list = openList<TFormqoKBTSAKas>(menu);
        EXPECT_FALSE(list->ActionEdit->isVisible());
        EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->ActionOnEnter->trigger(); }, viewOnly));
        EXPECT_TRUE(inEntry<TFormqoMasterInputSimple>([&] { list->OpenRecord(2); }, viewOnly));
        std::unique_ptr<TFormqoMasterInputSimple> direct;
        TTSAKas kas;
        TTSARek bank;
        if (rek) {
            // The id was given out by the database when the account was saved, so it is read back;
            // the table holds just that one account.
            ASSERT_TRUE(TDBTSARek(nullptr, &g).GetByIdMRek(scalar("SELECT IdMRek FROM qoKBMRek").toInt(), bank));
            direct.reset(CreateForm<TFormqoKBTSARekInput>(nullptr, &g, &dev, menu, &bank, 2));
        } else {
            ASSERT_TRUE(TDBTSAKas(nullptr, &g).GetByIdMKas(scalar("SELECT IdMKas FROM qoKBMKas").toInt(), kas));
            direct.reset(CreateForm<TFormqoKBTSAKasInput>(nullptr, &g, &dev, menu, &kas, 2));
        }
        showActive(direct.get());
        // Created with mode 2, yet it must switch itself to viewing; callers that bypass the list
        // cannot edit either. Here the full text for a finished posting is compared.
        EXPECT_EQ(direct->Mode, 3);
        EXPECT_EQ(direct->findChild<QLabel*>(QStringLiteral("LabelViewOnly"))->text(),
                  QStringLiteral("Periode Maret 2019 sudah diposting. Data hanya dapat dilihat."));
        EXPECT_FALSE(direct->ButtonSave->isVisible());
        direct->close();
        EXPECT_EQ(scalarText("SELECT Jml FROM qoKBTSA" + t), "-1250.5000");
    }
}

// Every amount of the opening balance of a cash box, a bank account and an incoming giro shows
// whole the largest amount it takes, negative, at the width its window gives it.
TEST_F(RegisterWindowTest, OpeningBalanceAmountsShowTheLargestAmountWhole)
{
    TMKas cash;
    cash.KdMKas = "KAS-1";
    cash.NmMKas = "Kas Besar";
    TMRek bank;
    bank.KdMRek = "111-000";
    bank.NmMRek = "PT Kita";
    bank.IdMBank = 1;
    QString message;
    ASSERT_TRUE(TDBMKas(nullptr, &g).SaveRow(cash, 1, cash, 7, message)) << message.toStdString();
    ASSERT_TRUE(TDBMRek(nullptr, &g).SaveRow(bank, 1, bank, 7, message)) << message.toStdString();
    // Inserted by SQL, unlike the two accounts above, so its opening row has to be inserted
    // separately in the next statement.
    ASSERT_TRUE(exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal) VALUES "
                     "(1, 'G-1', 'Giro lama', 1, 1, 5000000)"));
    ASSERT_TRUE(exec("INSERT INTO qoKBTSAGiroM (IdMGiroM, TglTSAGiroM) VALUES (1, '2024-01-01')"));
    TTSAKas kas;
    TTSARek rek;
    TTSAGiroM giro;
    ASSERT_TRUE(TDBTSAKas(nullptr, &g).GetByIdMKas(scalar("SELECT IdMKas FROM qoKBMKas").toInt(), kas));
    ASSERT_TRUE(TDBTSARek(nullptr, &g).GetByIdMRek(scalar("SELECT IdMRek FROM qoKBMRek").toInt(), rek));
    ASSERT_TRUE(TDBTSAGiroM(nullptr, &g).GetByIdMGiro(1, giro));
    std::unique_ptr<QWidget> windows[] = {
        std::unique_ptr<QWidget>(CreateForm<TFormqoKBTSAKasInput>(nullptr, &g, &dev, 24, &kas, 2)),
        std::unique_ptr<QWidget>(CreateForm<TFormqoKBTSARekInput>(nullptr, &g, &dev, 25, &rek, 2)),
        std::unique_ptr<QWidget>(CreateForm<TFormqoKBTSAGiroMInput>(nullptr, &g, &dev, 26, &giro, 2))};
    for (const auto& w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Shown first, because the width of an amount field is settled only when the window is
        // laid out.
        showActive(w.get());
        // Collects the fields by type, so an amount added to one of these windows later is covered
        // without changing the test. The check for an empty list keeps the loop from passing
        // without testing anything.
        const QList<TqoFloatEdit*> amounts = w->findChildren<TqoFloatEdit*>();
        EXPECT_FALSE(amounts.isEmpty());
        for (TqoFloatEdit* amount : amounts) {
            // The minus sign makes the largest amount one character wider still, so this is the
            // longest text to fit.
            amount->SetCurrencyValue(-Currency::Max());
            EXPECT_TRUE(showsWhole(amount, amount->text()));
        }
        w->close();
    }
}

// ---- incoming-giro opening state -------------------------------------------------------

// Each status lets type only what it asks for, fills the amounts its click implies, refuses
// what it must and stores its columns.
TEST_F(RegisterWindowTest, IncomingGiroOpeningStatusRulesAndChecks)
{
    ASSERT_TRUE(exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, '111-000', 'PT Kita', 1, 1), "
                     "(2, '222-000', 'Rek Lama', 1, 0)"));
    // The cases run in order on one giro and build on each other: a refused case expects the
    // columns the last accepted one stored. After "cleared" stores 1|0|1|5000000.0000|0.0000, the
    // refused 5000001 replacement must leave just that. Moving or removing a case changes what the
    // following ones should expect.
    struct Case {
        const char* name;
        int status;        // clicked
        const char* rek;   // typed into "Cair ke Rek" (when it may be)
        // -1 means nothing is typed, so the case for an amount below 0 has to use another negative
        // number, here -5.
        qint64 pakai;      // typed into Jumlah Terpakai when it may be (-1: left)
        qint64 ganti;      // typed into Jumlah Diganti when it may be
        const char* warning;
        // A bounced giro keeps IsCair at 1 beside IsTolak 1 but loses its account, so IsCair alone
        // does not tell a cleared giro. Going back to new resets both flags and the replaced
        // amount, while the used amount keeps the 5,000,000 shown.
        const char* stored;  // IsCair|IsTolak|IdMRekCair|JmlPakai|JmlGanti after the case
    } cases[] = {
        {"cleared needs an account", 1, "", -1, -1, "Field No. Rekening harus diisi.", "0|0|0|0.0000|0.0000"},
        {"cleared into an inactive account", 1, "222-000", -1, -1, "No. Rekening 222-000 tidak aktif.", "0|0|0|0.0000|0.0000"},
        {"cleared", 1, "111-000", -1, -1, "", "1|0|1|5000000.0000|0.0000"},
        {"bounced, more replaced than its nominal", 2, "", -1, 5000001, "Jumlah Penggantian Giro harus lebih kecil dari atau sama dengan Nominal Giro.",
         "1|0|1|5000000.0000|0.0000"},
        {"bounced, part replaced", 2, "", -1, 200, "", "1|1|0|5000000.0000|200.0000"},
        {"new, used beyond its nominal", 0, "", 5000001, -1, "Jumlah Terpakai harus lebih kecil dari atau sama dengan Nominal Giro.",
         "1|1|0|5000000.0000|200.0000"},
        {"new, used below 0", 0, "", -5, -1, "Jumlah harus lebih besar dari atau sama dengan 0.", "1|1|0|5000000.0000|200.0000"},
        {"new, keeping the amount shown", 0, "", -1, -1, "", "0|0|0|5000000.0000|0.0000"},
    };
    // The nominal is the limit for both amounts: 5000001 in the cases is one unit above it.
    ASSERT_TRUE(exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, NmMGiroM, IdMBank, IdMCust, Nominal) VALUES "
                     "(1, 'G-1', 'Giro lama', 1, 1, 5000000)"));
    ASSERT_TRUE(exec("INSERT INTO qoKBTSAGiroM (IdMGiroM, TglTSAGiroM) VALUES (1, '2024-01-01')"));
    TDBTSAGiroM opening(nullptr, &g);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.dialogs.clear();
        TTSAGiroM r;
        // Read again for each case, so the window starts from what the previous case really
        // stored.
        ASSERT_TRUE(opening.GetByIdMGiro(1, r));
        std::unique_ptr<TFormqoKBTSAGiroMInput> w(CreateForm<TFormqoKBTSAGiroMInput>(nullptr, &g, &dev, 26, &r, 2));
        showActive(w.get());
        EXPECT_EQ(w->EditKode->text(), "G-1");
        EXPECT_EQ(w->LabelDrawnOn->text(), "Bank Central Asia");
        EXPECT_EQ(w->LabelParty->text(), "Toko Sejahtera");
        QRadioButton* radio = c.status == 0 ? w->RadioBaru : c.status == 1 ? w->RadioCair : w->RadioTolak;
        // A real click rather than setting the button from code, because the click is what fills
        // in the amounts and locks the fields.
        QTest::mouseClick(radio, Qt::LeftButton);
        EXPECT_EQ(w->Status(), c.status);
        // What the status lets type.
        EXPECT_EQ(w->EditKdMRekCair->ReadOnly(), c.status != 1);
        // Each status opens one of the three fields: new the used amount, cleared the account,
        // bounced the replaced amount.
        EXPECT_EQ(w->EditJmlPakai->ReadOnly(), c.status != 0);
        EXPECT_EQ(w->EditJmlGanti->ReadOnly(), c.status != 2);
        // Clearing or bouncing uses up the whole giro, so the click fills in its nominal. For a
        // new giro the field keeps what it showed and is left to the clerk.
        if (c.status != 0)
            EXPECT_EQ(w->EditJmlPakai->CurrencyValue(), Currency::fromUnits(5000000));
        // A cleared giro has nothing replaced, so an amount from an earlier bounce must go back to
        // zero. The account is typed only in this branch because it is read-only in the other
        // states.
        if (c.status == 1) {
            EXPECT_TRUE(w->EditJmlGanti->CurrencyValue().isZero());
            w->EditKdMRekCair->setText(c.rek);
        }
        if (c.pakai != -1)
            w->EditJmlPakai->SetCurrencyValue(Currency::fromUnits(c.pakai));
        if (c.ganti != -1)
            w->EditJmlGanti->SetCurrencyValue(Currency::fromUnits(c.ganti));
        // An empty warning means the case should succeed: *c.warning is then the terminating zero,
        // so the window is expected to close. After a refusal save() cancels, and the next case
        // opens its own window.
        EXPECT_EQ(save(w.get()), !*c.warning);
        EXPECT_EQ(warnings(), *c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList());
        // No WHERE is needed, as the table holds this one giro's opening row.
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', IsCair, IsTolak, IdMRekCair, JmlPakai, JmlGanti) FROM qoKBTSAGiroM"),
                  QString::fromUtf8(c.stored));
    }
}

}  // namespace
