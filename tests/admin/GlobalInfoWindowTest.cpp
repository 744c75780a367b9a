// The company-profile window: logo, composed profiles, the company bank account and the
// close question.
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "cashbank/qoKBWindows.h"
#include "forms/qoBrowseForm.h"
#include "platform/data/qoDataGrid.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYGlobalInfo.h"
#include "shell/qoSYGlobalInfoForm.h"
#include "tests/admin/AdminSupport.h"

using namespace ombrit::test;

namespace {

// Drives the company-profile window through its own actions and checks what reaches the database,
// the warnings and the dialogs. SetUp empties the profile, the bank accounts and the stored
// account choice, so a test starts without a profile row and adds what it needs. Answers and file
// names for dialogs are queued before the action that opens them, since the window consumes them
// while the action runs. Stored values are read back with SQL after ActionSave, and reopening the
// window shows how they load.
class GlobalInfoWindow : public AdminTest {
protected:
    // The folder goes away with the fixture. It holds the logo file and stands for the program's
    // folder.
    QTemporaryDir dir;

    void SetUp() override
    {
        // The base set-up has to come first: it seeds the rights and loads dev, the user that
        // window() passes on.
        AdminTest::SetUp();
        RegisterCashBankModule();  // the bank accounts come from the cash and bank module
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoSYGlobalInfo"));
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoKBMRek"));
        // Without this, an account stored by an earlier test would turn up where
        // CompanyAccountChecks expects no row at all.
        ASSERT_TRUE(g.Query->ExecSQL("DELETE FROM qoSYSettingInfo WHERE Item = 'IdMRekInComp'"));
        // This makes the program's folder differ from the pictures folder, so the logo test can
        // tell which of the two a search starts in.
        g.Setting->ExeFileName = dir.filePath(QStringLiteral("ombrit"));
    }
    // The form has no parent, so the returned pointer is its only owner and the window lives as
    // long as the caller's variable.
    std::unique_ptr<TFormqoSYGlobalInfo> window()
    {
        std::unique_ptr<TFormqoSYGlobalInfo> w(CreateForm<TFormqoSYGlobalInfo>(nullptr, &g, dev, 11));
        w->show();
        return w;
    }
    // The holder is the same for each account; only the code and the active flag vary. The id
    // comes back through the last argument of InsertInto.
    int addRek(const QString& kode, bool aktif)
    {
        int id = 0;
        EXPECT_TRUE(g.Query->InsertInto("qoKBMRek", "KdMRek, NmMRek, Aktif",
                                        SqlStr(kode) + ", 'PT Uji', " + SqlBool(aktif), id));
        return id;
    }
};

TEST_F(GlobalInfoWindow, LogoIsSavedAndReadBackByteForByte)
{
    QImage image(17, 9, QImage::Format_RGB32);
    image.fill(QColor(12, 200, 90));
    image.setPixelColor(3, 4, Qt::red);
    // The encoded picture stays in memory as the reference: the database must return these bytes,
    // not merely a picture that looks the same.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    const QString file = dir.filePath(QStringLiteral("logo.bmp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the buffered bytes; the window could otherwise read an incomplete file.
    f.close();

    auto w = window();
    // Only one name is queued for two searches, so the second finds none and ends as a cancel.
    fx.dialogs.fileNames.push_back(file);
    w->ActionBrowseLogo->trigger();
    EXPECT_FALSE(w->EditLogo->pixmap().isNull());
    w->ActionBrowseLogo->trigger();  // the next search starts beside the logo taken (cancelled)
    ASSERT_EQ(fx.dialogs.files.size(), 2);
    EXPECT_EQ(fx.dialogs.files[1].Folder, dir.path());
    w->ActionSave->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fx.dialogs.fileTitles(), (QStringList{"PT Uji - Load Picture", "PT Uji - Load Picture"}));
    // The first search starts in the pictures folder, not the program's.
    EXPECT_EQ(fx.dialogs.files[0].Folder, TqoDialogService::PictureFolder(QString()));

    TGlobalInfo info;
    ASSERT_TRUE(TDBGlobalInfo(nullptr, g.Connection).GetById(1, info));
    EXPECT_EQ(info.Logo, bytes);
    // The column is also read with a plain query, so the check does not rest on the record class
    // alone.
    TqoQuery q(nullptr, g.Connection);
    ASSERT_TRUE(q.OpenSQL("SELECT Logo FROM qoSYGlobalInfo WHERE IdGlobalInfo = 1"));
    EXPECT_EQ(q.Field(0).AsBytes(), bytes);

    // Cleared, the row keeps no picture.
    auto again = window();
    again->ActionClearLogo->trigger();
    again->ActionSave->trigger();
    ASSERT_TRUE(TDBGlobalInfo(nullptr, g.Connection).GetById(1, info));
    EXPECT_TRUE(info.Logo.isEmpty());
}

TEST_F(GlobalInfoWindow, BlankProfilesAreComposedOnSave)
{
    auto w = window();
    // Each profile gets only some of its parts. A blank part must leave no label, comma or empty
    // line: city and phone alone give "Jakarta", then "Phone : 021-555".
    w->EditKotaComp->setText(QStringLiteral("Jakarta"));
    w->EditPhone1Comp->setText(QStringLiteral("021-555"));
    w->EditNPWP->setText(QStringLiteral("01.234"));
    w->EditKecPajak->setText(QStringLiteral("Menteng"));
    w->EditNmKirim->setText(QStringLiteral("Gudang"));
    w->EditKelKirim->setText(QStringLiteral("Cikini"));
    w->ActionSave->trigger();
    EXPECT_EQ(scalarText("SELECT ProfileComp FROM qoSYGlobalInfo"), QStringLiteral("Jakarta\nPhone : 021-555"));
    EXPECT_EQ(scalarText("SELECT ProfilePajak FROM qoSYGlobalInfo"), QStringLiteral("NPWP : 01.234\nKec.Menteng"));
    EXPECT_EQ(scalarText("SELECT ProfileKirim FROM qoSYGlobalInfo"), QStringLiteral("Gudang\nKel.Cikini"));

    struct Case {
        QString kel, kec, kodePos, phone2, fax, expected;
    };
    // The city and first phone come from the row saved above. The first case puts both district
    // parts on a line of their own; the second appends the postcode to the city, and the second
    // phone and fax to the phone line.
    const QList<Case> cases = {
        {"A", "B", "", "", "", "Kel.A, Kec.B\nJakarta\nPhone : 021-555"},
        {"", "", "10110", "022", "7", "Jakarta 10110\nPhone : 021-555 - 022 Fax. 7"},
    };
    auto c2 = window();
    for (const Case& c : cases) {
        c2->EditKelComp->setText(c.kel);
        c2->EditKecComp->setText(c.kec);
        c2->EditKodePosComp->setText(c.kodePos);
        c2->EditPhone2Comp->setText(c.phone2);
        c2->EditFaxComp->setText(c.fax);
        // Composing only returns the text. The profile field keeps what was loaded, which the
        // refresh check below relies on.
        EXPECT_EQ(c2->ComposeProfileComp(), c.expected);
    }
    // Refresh over a filled profile asks first; No keeps the text.
    fx.dialogs.answers.push_back(TqoDialogService::No);
    c2->ActionRefreshProfileComp->trigger();
    // The address fields still hold the second case, so a recomposed text would begin with
    // "Jakarta 10110". The shorter text shows that No left the field alone.
    EXPECT_EQ(c2->EditProfileComp->toPlainText(), QStringLiteral("Jakarta\nPhone : 021-555"));
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Confirmation), QStringList{"Profile Perusahaan sudah ada. Dilanjutkan ?"});
}

TEST_F(GlobalInfoWindow, CompanyAccountChecks)
{
    const int aktif = addRek(QStringLiteral("123"), true);
    addRek(QStringLiteral("999"), false);
    struct Case {
        QString kode, warning, stored;
    };
    const QList<Case> cases = {
        {"999", "No. Rekening 999 tidak aktif.", "<none>"},
        {"555", "No. Rekening 555 tidak ada.", "<none>"},
        {"123", "", QString::number(aktif)},
        {"", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kode.toStdString());
        fx.dialogs.clear();
        auto w = window();
        w->EditKdMRekInComp->setText(c.kode);
        w->ActionSave->trigger();
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        // A refused save leaves the window open for correction; an accepted one closes it.
        EXPECT_EQ(w->isVisible(), !c.warning.isEmpty());
        EXPECT_EQ(scalarText("SELECT Value FROM qoSYSettingInfo WHERE Item = 'IdMRekInComp'"), c.stored);
    }
    // The last case stored 0, which must load as an empty field and not as an account.
    auto w = window();
    EXPECT_EQ(w->EditKdMRekInComp->text(), QString());
}

// The account picker is the cash and bank module's: it offers the active accounts only, and
// the picked one is shown with its holder.
TEST_F(GlobalInfoWindow, CompanyAccountPickedFromTheCashBankPicker)
{
    addRek(QStringLiteral("123"), true);
    addRek(QStringLiteral("999"), false);
    auto w = window();
    QStringList offered;
    // The handler is set up before the click because the picker is modal: the lines after the
    // click run only once it has closed.
    whenModalIs<TFormqoBrowse>([&](TFormqoBrowse* b) {
        offered = gridColumn(*b->DataSource, QStringLiteral("KdMRek"));
        b->DBGrid->setCurrentIndex(b->DataSource->index(0, 0));
        b->ActionOnEnter->trigger();
    });
    w->ButtonBrowseKdMRekInComp->click();
    EXPECT_EQ(offered, QStringList{"123"});
    EXPECT_EQ(w->EditKdMRekInComp->text(), QStringLiteral("123"));
    EXPECT_EQ(w->LabelKdMRekInComp->text(), QStringLiteral("PT Uji"));
}

TEST_F(GlobalInfoWindow, ClosingWithAnyChangeAsksFirst)
{
    auto w = window();
    // Loading the fields must not count as a change, or each close would ask.
    EXPECT_FALSE(w->Modified);
    w->EditAlamatComp->setPlainText(QStringLiteral("Jl. Baru"));
    // Cancel keeps both the window and the change, so the second exit asks again; No then closes
    // without writing.
    fx.dialogs.answers.push_back(TqoDialogService::Cancel);
    w->ActionExit->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fx.dialogs.texts(TqoDialogService::Confirmation), QStringList{"Simpan data ini ke database ?"});
    fx.dialogs.answers.push_back(TqoDialogService::No);
    w->ActionExit->trigger();
    EXPECT_FALSE(w->isVisible());
    // SetUp removed the row, so a count of 0 also shows that opening the window creates none.
    EXPECT_EQ(scalarText("SELECT Count(*) FROM qoSYGlobalInfo"), QStringLiteral("0"));

    // Yes with a save that is refused keeps the window and its input.
    addRek(QStringLiteral("999"), false);
    auto y = window();
    y->EditKdMRekInComp->setText(QStringLiteral("999"));
    fx.dialogs.answers.push_back(TqoDialogService::Yes);
    y->ActionExit->trigger();
    EXPECT_TRUE(y->isVisible());
    EXPECT_EQ(y->EditKdMRekInComp->text(), QStringLiteral("999"));
}

TEST_F(GlobalInfoWindow, StatusLineNamesCreatorOrLastUpdater)
{
    TGlobalInfo info;
    info.IdGlobalInfo = 1;
    info.NmComp = QStringLiteral("PT Uji");
    // Creator and updater are the same user and both times are equal, the state in which the line
    // says "Created by".
    info.IdMUserCreate = info.IdMUserUpdate = -1;
    info.TglCreate = info.TglUpdate = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    ASSERT_TRUE(TDBGlobalInfo(nullptr, g.Connection).InsertRow(info));
    auto w = window();
    EXPECT_EQ(w->LabelUser->text(), QStringLiteral("Created by dev at 05 Mar 2024 [09:07]"));
    w->close();
    const int budi = addUser(g, QStringLiteral("budi"), QStringLiteral("x12"), 1);
    // Built here because window() acts as dev. Budi saves without changing a field and still
    // becomes the last updater.
    std::unique_ptr<TFormqoSYGlobalInfo> b(CreateForm<TFormqoSYGlobalInfo>(nullptr, &g, user(budi), 11));
    b->show();
    b->ActionSave->trigger();
    auto after = window();
    // Only the beginning is compared, as the rest is the moment of the save.
    EXPECT_TRUE(after->LabelUser->text().startsWith(QStringLiteral("Updated by budi at "))) << after->LabelUser->text().toStdString();
}

}  // namespace
