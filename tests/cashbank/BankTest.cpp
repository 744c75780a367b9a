// Banks on the real server: kept while a live bank account or a live incoming giro (void or
// not) names them; and the "Master Bank" windows as a clerk uses them: a new bank, a code
// taken twice, a delete refused while in use and done once free.
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMBank.h"
#include "cashbank/qoKBMBankForm.h"
#include "cashbank/qoKBMBankInputForm.h"
#include "cashbank/qoKBWindows.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoDataGrid.h"
#include "shell/MainFormRegistry.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;

class BankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoKBMBank", "qoKBMRek", "qoKBMGiroM", "qoKBTSARek"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        f->Setting->Developer = {"dev", "devpass"};
        TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, dev);
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }

    int addBank(const QString& kode, const QString& nama)
    {
        TMBank r;
        r.KdMBank = kode;
        r.NmMBank = nama;
        QString message;
        EXPECT_TRUE(bank.SaveRow(r, 1, TMBank(), kClerk, message)) << qPrintable(message);
        return r.IdMBank;
    }
    QStringList banks()
    {
        QSqlQuery q(openConnection());
        EXPECT_TRUE(q.exec("SELECT KdMBank, NmMBank, Aktif, Hapus FROM qoKBMBank ORDER BY IdMBank"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString(), q.value(3).toString());
        return out;
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return f.dialogs.texts(TqoDialogService::Confirmation); }
    static void select(TFormqoMaster& list, const QString& kode)
    {
        for (int r = 0; r < list.DataSource->rowCount(); ++r)
            if (list.DataSource->Value(r, QStringLiteral("KdMBank")).toString() == kode) {
                list.DBGrid->setCurrentIndex(list.DataSource->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(kode);
    }
    // A new bank typed into the entry window that New opens and saved with F2; the window
    // is expected to stay open (refused, then left with F5) or to close.
    void typeNew(TFormqoMaster& list, const QString& kode, const QString& nama, bool closes)
    {
        whenModal([&](QWidget* w) {
            auto* input = qobject_cast<TFormqoKBMBankInput*>(w);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), "Master Bank");
            input->EditKode->setText(kode);
            input->EditNama->setText(nama);
            input->ActionSave->trigger();
            EXPECT_EQ(input->isVisible(), !closes);
            if (input->isVisible())
                input->ActionCancel->trigger();  // F5 leaves without the close question
        });
        list.ActionNew->trigger();
    }

    GlobalFixture f;
    TMUser dev;
    TDBMBank bank{nullptr, &f.global()};
};

// The bank is kept by a live bank account, active or not, and by a live incoming giro, void
// or not; deleted ones keep nothing. The account comes first.
TEST_F(BankTest, InUseWhileALiveAccountOrIncomingGiroNamesIt)
{
    const int id = addBank("BCA", "Bank Central Asia");
    struct Case {
        const char* why;
        const char* setup;  // %1: the bank
        const char* message;
    } cases[] = {
        {"nothing names it", nullptr, nullptr},
        {"an inactive bank account", "INSERT INTO qoKBMRek (KdMRek, IdMBank, Aktif) VALUES ('R-1', %1, 0)",
         "Bank Bank Central Asia sudah pernah digunakan pada master rekening."},
        {"that account deleted", "UPDATE qoKBMRek SET Hapus = 1", nullptr},
        {"a void incoming giro", "INSERT INTO qoKBMGiroM (KdMGiroM, IdMBank, Void) VALUES ('G-1', %1, 1)",
         "Bank Bank Central Asia sudah pernah digunakan pada master giro masuk."},
        {"a live account before the giro", "INSERT INTO qoKBMRek (KdMRek, IdMBank) VALUES ('R-2', %1)",
         "Bank Bank Central Asia sudah pernah digunakan pada master rekening."},
        {"both deleted", "UPDATE qoKBMRek, qoKBMGiroM SET qoKBMRek.Hapus = 1, qoKBMGiroM.Hapus = 1", nullptr},
        {"another bank's giro", "INSERT INTO qoKBMGiroM (KdMGiroM, IdMBank) VALUES ('G-2', %1 + 1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString setup = QString::fromUtf8(c.setup);
        if (!setup.isEmpty())
            exec(setup.contains("%1") ? setup.arg(id) : setup);
        QString message = "untouched";
        EXPECT_EQ(bank.CheckInUse(id, "Bank Central Asia", message), c.message != nullptr);
        EXPECT_EQ(message, c.message ? QString::fromUtf8(c.message) : QStringLiteral("untouched"));
    }
}

// Inactive banks are read by id and code and listed, but not offered by the picker; a
// deleted bank's code may be taken again.
TEST_F(BankTest, InactiveBanksAreReadButNotOfferedAndDeletedCodesAreFree)
{
    const int bca = addBank("BCA", "Bank Central Asia");
    TMBank loaded;
    ASSERT_TRUE(bank.GetById(bca, loaded));
    TMBank r = loaded;
    r.Aktif = false;
    QString message;
    ASSERT_TRUE(bank.SaveRow(r, 2, loaded, kClerk, message)) << qPrintable(message);
    addBank("BNI", "Bank Negara Indonesia");
    ASSERT_TRUE(bank.GetByKode("BCA", r));
    EXPECT_FALSE(r.Aktif);
    QSqlQuery q(openConnection());
    ASSERT_TRUE(q.exec("SELECT KdMBank FROM " + bank.Browse()->FromText));
    QStringList offered;
    while (q.next())
        offered << q.value(0).toString();
    EXPECT_EQ(offered, QStringList{"BNI"});

    ASSERT_TRUE(bank.SetHapus(bca, kClerk));
    EXPECT_FALSE(bank.GetById(bca, r));
    const int again = addBank("BCA", "Bank BCA baru");
    EXPECT_EQ(bank.GetIdByKode("BCA"), again);
}

// Through the windows of menu 802: a new bank (code required, upper-cased as typed into the
// code edit, a live code refused with the window kept), then its delete, refused while an
// account names it and done after the question once free.
TEST_F(BankTest, WindowsAddABankRefuseItsCodeTwiceAndItsDeleteWhileInUse)
{
    RegisterCashBankModule();
    TMainWindowFactory factory = MainWindowFactory(802);
    ASSERT_TRUE(factory);
    std::unique_ptr<QDialog> window(factory({nullptr, &f.global(), &dev, 802}));
    auto* list = qobject_cast<TFormqoKBMBank*>(window.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Master Bank");
    showActive(list);

    typeNew(*list, "", "Bank Central Asia", false);
    EXPECT_EQ(warnings(), QStringList{"Field Kode Bank harus diisi."});
    f.dialogs.clear();
    typeNew(*list, "bca", "Bank Central Asia", true);
    EXPECT_EQ(banks(), QStringList{"BCA|Bank Central Asia|1|0"});
    EXPECT_EQ(list->CurrentField("KdMBank").AsString(), "BCA");

    f.dialogs.clear();
    typeNew(*list, "BCA", "Bank Lain", false);
    EXPECT_EQ(warnings(), QStringList{"Kode Bank BCA sudah pernah ada, data tidak bisa disimpan."});
    EXPECT_EQ(banks().size(), 1);

    exec("INSERT INTO qoKBMRek (KdMRek, IdMBank) VALUES ('R-1', " +
         QString::number(bank.GetIdByKode("BCA")) + ")");
    f.dialogs.clear();
    select(*list, "BCA");
    list->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Bank Bank Central Asia sudah pernah digunakan pada master rekening."});
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(banks(), QStringList{"BCA|Bank Central Asia|1|0"});

    exec("UPDATE qoKBMRek SET Hapus = 1");
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes};
    select(*list, "BCA");
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Bank 'BCA' akan dihapus ?"});
    EXPECT_EQ(banks(), QStringList{"BCA|Bank Central Asia|1|1"});
    EXPECT_EQ(list->DataSource->rowCount(), 0);
}

}  // namespace
