/*
 * Edits the company record in tabbed pages and saves it with the customer payment account and four
 * folder paths. FormShow reads row 1 into GlobalInfo and LoadData copies it to the editors; on
 * saving, ReadData copies the editors back and SaveData writes the record and the account in one
 * transaction, then the folders to the configuration. The Modified flag, set by the editors and
 * the logo commands, decides whether reject() asks before closing. Three profile texts can be
 * composed from the address editors, on request or when they are blank at save time.
 */
#include "shell/qoSYGlobalInfoForm.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoFormParts.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/ui/qoDialogService.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/qoFunction.h"

namespace {

// Whitespace alone counts as blank, so a field holding only spaces adds no line or label to a
// composed profile.
bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// Builds the district line, with the comma only when both parts exist: "A" and "B" give "Kel.A,
// Kec.B", a blank first part gives "Kec.B", and two blanks give an empty line that joinLines
// drops.
QString kelKec(const QString& kel, const QString& kec)
{
    QString line;
    if (!blank(kel))
        line = QStringLiteral("Kel.") + kel;
    if (!blank(kec))
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Kec.") + kec;
    return line;
}

// Puts the postal code after the city with one space: "Bogor" and "16111" give "Bogor 16111". With
// no city the code stands alone, without a leading space.
QString kotaPos(const QString& kota, const QString& pos)
{
    QString line = kota;
    if (!blank(pos))
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + pos;
    return line;
}

// Skips blank entries so a profile has no gaps where fields are empty. Trimming touches only the
// ends of an entry, so line breaks inside a multi-line address survive.
QString joinLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (!blank(l))
            out << l.trimmed();
    return out.join(u'\n');
}

// 30 December 1899 at midnight is day zero of the Windows/Delphi date type, so it means "no time
// set", just like an invalid value.
bool isZeroTime(const QDateTime& t)
{
    return !t.isValid() || t == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

}  // namespace

// Builds the pages through the small helper lambdas below, then connects the actions. No record is
// read here; the editors stay empty until FormShow. The editors must exist before the rows, the
// folder table and the connections that use them.
TFormqoSYGlobalInfo::TFormqoSYGlobalInfo(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId)
    : TFormqoSYTool(Owner, Global, "FormqoSYGlobalInfo", QStringLiteral("Information Global ")), User(User),
      MenuId(MenuId)
{
    resize(640, 520);
    DBGlobalInfo = new TDBGlobalInfo(this, Global->Connection);
    DBUser = new TDBMUser(this, Global);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    ActionSave = qoNewAction(this, "ActionSave", QStringLiteral("&Save"), Qt::Key_F2, QStringLiteral("Simpan Data"));
    ActionCancel = qoNewAction(this, "ActionCancel", QStringLiteral("&Cancel"), Qt::Key_F5, QStringLiteral("Batal"));
    ActionExit = qoNewAction(this, "ActionExit", QStringLiteral("E&xit"), Qt::ALT | Qt::Key_F4, QStringLiteral("Keluar"));
    ActionBrowse = qoNewAction(this, "ActionBrowse", QString(), Qt::Key_F4);
    ActionBrowseLogo = qoNewAction(this, "ActionBrowseLogo", QStringLiteral("&Browse Logo"), QKeySequence());
    ActionClearLogo = qoNewAction(this, "ActionClearLogo", QStringLiteral("Clea&r Logo"), QKeySequence());
    ActionChangePage = qoNewAction(this, "ActionChangePage", QString(), Qt::CTRL | Qt::Key_Tab);
    ActionChangeBackPage = qoNewAction(this, "ActionChangeBackPage", QString(), Qt::SHIFT | Qt::CTRL | Qt::Key_Tab);
    ActionRefreshProfileComp = qoNewAction(this, "ActionRefreshProfileComp", QStringLiteral("Refresh"), QKeySequence());
    ActionRefreshProfilePajak = qoNewAction(this, "ActionRefreshProfilePajak", QStringLiteral("Refresh"), QKeySequence());
    ActionRefreshProfileKirim = qoNewAction(this, "ActionRefreshProfileKirim", QStringLiteral("Refresh"), QKeySequence());
    ButtonSave = AddToolButton("ButtonSave", ActionSave);
    ButtonCancel = AddToolButton("ButtonCancel", ActionCancel);

    // Makes a single-line editor whose object name also selects its database column: mid(4) drops
    // "Edit", so "EditNmComp" is limited by column NmComp. Renaming an editor therefore changes
    // which column it is checked against.
    const auto edit = [this](const char* name, bool upper = false) {
        auto* e = new TqoEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetUpperCase(upper);
        // Each editor is named after its column: "Edit" + column.
        qoLimitToColumns(this->Global->Connection, QStringLiteral("qoSYGlobalInfo"),
                         {{e, QString::fromLatin1(name).mid(4)}});
        // Every editor counts: closing asks before changes are lost.
        connect(e, &QLineEdit::textChanged, this, [this] { Modified = true; });
        return e;
    };
    // Memos take their limit as an argument instead of from the column. The limit also picks the
    // height: 1000 characters gives 90 pixels, 255 gives 54.
    const auto memo = [this](const char* name, int max) {
        auto* m = new TqoMemo(this);
        m->setObjectName(QLatin1String(name));
        m->SetMaxLength(max);
        m->setMaximumHeight(max > 255 ? 90 : 54);
        connect(m, &QPlainTextEdit::textChanged, this, [this] { Modified = true; });
        return m;
    };
    // The button copies the action's caption and triggers the action when clicked, so a click and
    // any other use of the action reach the same handler.
    const auto button = [this](const char* name, QAction* action) {
        auto* b = new QPushButton(action->text(), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        return b;
    };
    // Adds a tab and returns its form layout. Tabs appear in the order of these calls, and adding
    // a row to the layout makes its widgets children of that page.
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(QLatin1String(name));
        auto* form = new QFormLayout(w);
        form->setLabelAlignment(Qt::AlignRight);
        PageControl->addTab(w, caption);
        return form;
    };
    // The editor takes all spare width; the button keeps its own size and stays at the top beside
    // a tall memo.
    const auto withButton = [](QWidget* editor, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(editor, 1);
        row->addWidget(b, 0, Qt::AlignTop);
        return row;
    };

    EditNmComp = edit("EditNmComp");
    EditAlamatComp = memo("EditAlamatComp", 255);
    EditKelComp = edit("EditKelComp");
    EditKecComp = edit("EditKecComp");
    EditKotaComp = edit("EditKotaComp");
    EditKodePosComp = edit("EditKodePosComp");
    EditPhone1Comp = edit("EditPhone1Comp");
    EditPhone2Comp = edit("EditPhone2Comp");
    EditFaxComp = edit("EditFaxComp");
    EditEmailComp = edit("EditEmailComp");
    EditProfileComp = memo("EditProfileComp", 1000);
    ButtonRefreshProfileComp = button("ButtonRefreshProfileComp", ActionRefreshProfileComp);
    QFormLayout* f = page("TabProfile", QStringLiteral("Profile Perusahaan"));
    f->addRow(QStringLiteral("Nama :"), EditNmComp);
    f->addRow(QStringLiteral("Alamat :"), EditAlamatComp);
    f->addRow(QStringLiteral("Kel :"), EditKelComp);
    f->addRow(QStringLiteral("Kec :"), EditKecComp);
    f->addRow(QStringLiteral("Kota :"), EditKotaComp);
    f->addRow(QStringLiteral("Kode POS :"), EditKodePosComp);
    f->addRow(QStringLiteral("Telp 1 :"), EditPhone1Comp);
    f->addRow(QStringLiteral("Telp 2 :"), EditPhone2Comp);
    f->addRow(QStringLiteral("Fax :"), EditFaxComp);
    f->addRow(QStringLiteral("Email :"), EditEmailComp);
    f->addRow(QStringLiteral("Profile Perusahaan :"), withButton(EditProfileComp, ButtonRefreshProfileComp));

    EditLogo = new QLabel(this);
    EditLogo->setObjectName(QStringLiteral("EditLogo"));
    EditLogo->setAlignment(Qt::AlignCenter);
    EditLogo->setMinimumSize(240, 200);
    EditLogo->setFrameShape(QFrame::StyledPanel);
    EditLogoFileName = edit("EditLogoFileName");
    // Never shown: it carries the logo's path between LoadData, BrowseLogo and ReadData, while the
    // picture itself is held in logo_.
    EditLogoFileName->hide();
    ButtonBrowseLogo = button("ButtonBrowseLogo", ActionBrowseLogo);
    ButtonClearLogo = button("ButtonClearLogo", ActionClearLogo);
    f = page("TabLogo", QStringLiteral("Logo"));
    auto* logoButtons = new QHBoxLayout;
    logoButtons->addWidget(ButtonBrowseLogo);
    logoButtons->addWidget(ButtonClearLogo);
    logoButtons->addStretch();
    f->addRow(QStringLiteral("Logo :"), EditLogo);
    f->addRow(QString(), logoButtons);

    EditNPWP = edit("EditNPWP", true);
    EditNmPajak = edit("EditNmPajak");
    EditAlamatPajak = memo("EditAlamatPajak", 255);
    EditKelPajak = edit("EditKelPajak");
    EditKecPajak = edit("EditKecPajak");
    EditKotaPajak = edit("EditKotaPajak");
    EditKodePosPajak = edit("EditKodePosPajak");
    EditProfilePajak = memo("EditProfilePajak", 1000);
    ButtonRefreshProfilePajak = button("ButtonRefreshProfilePajak", ActionRefreshProfilePajak);
    f = page("TabPajak", QStringLiteral("Infomasi Pajak"));
    f->addRow(QStringLiteral("NPWP :"), EditNPWP);
    f->addRow(QStringLiteral("Nama :"), EditNmPajak);
    f->addRow(QStringLiteral("Alamat :"), EditAlamatPajak);
    f->addRow(QStringLiteral("Kel :"), EditKelPajak);
    f->addRow(QStringLiteral("Kec :"), EditKecPajak);
    f->addRow(QStringLiteral("Kota :"), EditKotaPajak);
    f->addRow(QStringLiteral("Kode POS :"), EditKodePosPajak);
    f->addRow(QStringLiteral("Profile Pajak :"), withButton(EditProfilePajak, ButtonRefreshProfilePajak));

    EditNmKirim = edit("EditNmKirim");
    EditAlamatKirim = memo("EditAlamatKirim", 255);
    EditKelKirim = edit("EditKelKirim");
    EditKecKirim = edit("EditKecKirim");
    EditKotaKirim = edit("EditKotaKirim");
    EditKodePosKirim = edit("EditKodePosKirim");
    EditProfileKirim = memo("EditProfileKirim", 1000);
    ButtonRefreshProfileKirim = button("ButtonRefreshProfileKirim", ActionRefreshProfileKirim);
    f = page("TabKirim", QStringLiteral("Alamat Kirim"));
    f->addRow(QStringLiteral("Nama :"), EditNmKirim);
    f->addRow(QStringLiteral("Alamat :"), EditAlamatKirim);
    f->addRow(QStringLiteral("Kel :"), EditKelKirim);
    f->addRow(QStringLiteral("Kec :"), EditKecKirim);
    f->addRow(QStringLiteral("Kota :"), EditKotaKirim);
    f->addRow(QStringLiteral("Kode POS :"), EditKodePosKirim);
    f->addRow(QStringLiteral("Profile Pengiriman :"), withButton(EditProfileKirim, ButtonRefreshProfileKirim));

    // The company's bank account, a row of the cash and bank module's table.
    const TCompanyAccountServices& accounts = CompanyAccountServices();
    // The account table comes from another module through a service that may not be set; the
    // lookup field then gets a null table.
    RekInComp = new TqoLookupField(this, Global, accounts.CreateTable ? accounts.CreateTable(this, Global) : nullptr,
                                   QStringLiteral("MRekInComp"));
    RekInComp->Subject = QStringLiteral("No. Rekening");
    // The picker is made on first use and then reused. RekBrowse_ is a QPointer, so it turns null
    // if the picker is destroyed and the next call makes a new one. Without the service the result
    // is null.
    RekInComp->Browse = [this]() -> TFormqoBrowse* {
        const TCompanyAccountServices& services = CompanyAccountServices();
        if (!RekBrowse_ && services.CreateBrowse)
            RekBrowse_ = services.CreateBrowse(this, this->Global);
        return RekBrowse_;
    };
    EditKdMRekInComp = RekInComp->Edit;
    EditKdMRekInComp->setObjectName(QStringLiteral("EditKdMRekInComp"));
    ButtonBrowseKdMRekInComp = RekInComp->ButtonBrowse;
    ButtonBrowseKdMRekInComp->setObjectName(QStringLiteral("ButtonBrowseKdMRekInComp"));
    LabelKdMRekInComp = RekInComp->LabelNama;
    LabelKdMRekInComp->setObjectName(QStringLiteral("LabelKdMRekInComp"));
    // Every editor counts: closing asks before changes are lost.
    connect(EditKdMRekInComp, &QLineEdit::textChanged, this, [this] { Modified = true; });
    // Brings the account's page to the front on a refusal, since the user may be on another tab.
    // parentWidget() is read when the signal arrives, after addRow has moved the field onto its
    // page.
    connect(RekInComp, &TqoLookupField::Refused, this,
            [this] { PageControl->setCurrentWidget(RekInComp->parentWidget()); });
    f = page("TabSetting", QStringLiteral("Setting"));
    f->addRow(new QLabel(QStringLiteral("Rekening Pembayaran Customer"), this));
    f->addRow(QStringLiteral("No. Rek :"), RekInComp);

    EditXAMPPDir = edit("EditXAMPPDir");
    EditDLLPath = edit("EditDLLPath");
    EditReportPath = edit("EditReportPath");
    EditTemplatePath = edit("EditTemplatePath");
    EditImagePath = edit("EditImagePath");
    EditImagePath->hide();
    f = page("TabFolder", QStringLiteral("Folder"));
    const std::array<std::tuple<const char*, QString, TqoEdit*>, 4> folders = {{
        {"ButtonBrowseXAMPPDir", QStringLiteral("XAMPP Folder :"), EditXAMPPDir},
        {"ButtonBrowseDLLPath", QStringLiteral("DLL Folder :"), EditDLLPath},
        {"ButtonBrowseReportPath", QStringLiteral("Report Folder :"), EditReportPath},
        {"ButtonBrowseTemplatePath", QStringLiteral("Template Folder :"), EditTemplatePath},
    }};
    // The tag is the row's position counted from 1 and must match the arrays in BrowseFolder, so
    // reordering this table means reordering those too. Each lambda captures its own copy, so the
    // later increment does not change earlier buttons.
    int tag = 1;
    for (const auto& [name, caption, editor] : folders) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        connect(b, &QToolButton::clicked, this, [this, tag] { BrowseFolder(tag); });
        f->addRow(caption, withButton(editor, b));
        ++tag;
    }

    BodyLayout->addWidget(PageControl);

    connect(ActionSave, &QAction::triggered, this, &TFormqoSYGlobalInfo::ActionSaveExecute);
    // Cancel drops the input without asking, while Exit below goes through reject(), which asks if
    // something was changed.
    connect(ActionCancel, &QAction::triggered, this, &TFormqoSYGlobalInfo::closeWithoutQuestion);
    connect(ActionExit, &QAction::triggered, this, &TFormqoSYGlobalInfo::reject);
    // F4 serves two places, so focus decides: the logo button opens the picture dialog, the
    // account field opens its picker, and anywhere else the key does nothing.
    connect(ActionBrowse, &QAction::triggered, this, [this] {
        if (ButtonBrowseLogo->hasFocus())
            BrowseLogo();
        else if (RekInComp->Focused())
            RekInComp->BrowseClick();
    });
    connect(ActionBrowseLogo, &QAction::triggered, this, &TFormqoSYGlobalInfo::BrowseLogo);
    connect(ActionClearLogo, &QAction::triggered, this, &TFormqoSYGlobalInfo::ClearLogo);
    // Wraps from the last page to the first: with six pages, index 5 gives 6 % 6 = 0.
    connect(ActionChangePage, &QAction::triggered, this,
            [this] { PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % PageControl->count()); });
    // The page count is added before subtracting because -1 % 6 is -1 in C++. From page 0 this
    // gives (0 + 6 - 1) % 6 = 5, the last page.
    connect(ActionChangeBackPage, &QAction::triggered, this, [this] {
        PageControl->setCurrentIndex((PageControl->currentIndex() + PageControl->count() - 1) % PageControl->count());
    });
    // The three refresh actions differ only in target memo, the name used in the question and the
    // composing method; refreshProfile does the asking and writing.
    connect(ActionRefreshProfileComp, &QAction::triggered, this, [this] {
        refreshProfile(EditProfileComp, QStringLiteral("Profile Perusahaan"), ComposeProfileComp());
    });
    connect(ActionRefreshProfilePajak, &QAction::triggered, this, [this] {
        refreshProfile(EditProfilePajak, QStringLiteral("Profile Pajak"), ComposeProfilePajak());
    });
    connect(ActionRefreshProfileKirim, &QAction::triggered, this, [this] {
        refreshProfile(EditProfileKirim, QStringLiteral("Profile Pengiriman"), ComposeProfileKirim());
    });
}

// The base class colours the common parts first; only the logo area and the tab control are added
// here.
void TFormqoSYGlobalInfo::ApplyColors()
{
    TFormqoSYTool::ApplyColors();
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintPanel(EditLogo, c.FormLightColor);
    QPalette p = PageControl->palette();
    p.setColor(QPalette::Window, qoWindowsColor(c.FormDarkColor));
    PageControl->setPalette(p);
}

// Reloads everything each time the form is shown, so input left from an earlier showing is
// replaced.
void TFormqoSYGlobalInfo::FormShow()
{
    TFormqoSYTool::FormShow();
    GlobalInfo.Clear();
    GlobalInfo.IdGlobalInfo = 1;
    // If row 1 cannot be read, the form starts from an empty record that still carries id 1.
    // SaveData then inserts the row if it does not exist.
    if (!DBGlobalInfo->GetById(1, GlobalInfo)) {
        GlobalInfo.Clear();
        GlobalInfo.IdGlobalInfo = 1;
    }
    LoadData();
    PageControl->setCurrentIndex(0);
    EditNmComp->setFocus();
    // Both flags are reset last. Filling the editors fires textChanged and sets Modified, so
    // clearing it before LoadData would make an untouched form ask about saving. closing_ may
    // still be true from the previous close.
    closing_ = false;
    Modified = false;
}

// Fills the editors from GlobalInfo. The account and the folders are not part of that record and
// come from the settings instead. A field added here needs its counterpart in ReadData, or edits
// to it are not saved.
void TFormqoSYGlobalInfo::LoadData()
{
    const TGlobalInfo& I = GlobalInfo;
    EditNmComp->setText(I.NmComp);
    EditAlamatComp->setPlainText(I.AlamatComp);
    EditKelComp->setText(I.KelComp);
    EditKecComp->setText(I.KecComp);
    EditKotaComp->setText(I.KotaComp);
    EditKodePosComp->setText(I.KodePosComp);
    EditPhone1Comp->setText(I.Phone1Comp);
    EditPhone2Comp->setText(I.Phone2Comp);
    EditFaxComp->setText(I.FaxComp);
    EditEmailComp->setText(I.EmailComp);
    EditProfileComp->setPlainText(I.ProfileComp);
    EditLogoFileName->setText(I.LogoFileName);
    // showLogo draws from logo_, so the bytes must be set first.
    logo_ = I.Logo;
    showLogo();
    EditNPWP->setText(I.NPWP);
    EditNmPajak->setText(I.NmPajak);
    EditAlamatPajak->setPlainText(I.AlamatPajak);
    EditKelPajak->setText(I.KelPajak);
    EditKecPajak->setText(I.KecPajak);
    EditKotaPajak->setText(I.KotaPajak);
    EditKodePosPajak->setText(I.KodePosPajak);
    EditProfilePajak->setPlainText(I.ProfilePajak);
    EditNmKirim->setText(I.NmKirim);
    EditAlamatKirim->setPlainText(I.AlamatKirim);
    EditKelKirim->setText(I.KelKirim);
    EditKecKirim->setText(I.KecKirim);
    EditKotaKirim->setText(I.KotaKirim);
    EditKodePosKirim->setText(I.KodePosKirim);
    EditProfileKirim->setPlainText(I.ProfileKirim);
    LabelUser->setText(CreatedUpdatedText());
    RekInComp->SetId(Global->SettingInfo->GetIdMRekInComp());
    LoadFolders();
}

// Describes the last change, for the label filled by LoadData. Equal create and update times mean
// the row was never updated, so the creator is shown; otherwise the updating user is.
QString TFormqoSYGlobalInfo::CreatedUpdatedText()
{
    const TGlobalInfo& I = GlobalInfo;
    const bool created = I.TglCreate == I.TglUpdate;
    TMUser who;
    DBUser->GetById(created ? I.IdMUserCreate : I.IdMUserUpdate, who);
    const QDateTime& time = created ? I.TglCreate : I.TglUpdate;
    const QString by = created ? QStringLiteral("Created by ") : QStringLiteral("Updated by ");
    const QString at = created ? QStringLiteral("Created at ") : QStringLiteral("Updated at ");
    // A missing time gives an empty stamp, which the returns below leave out instead of showing an
    // 1899 date.
    const QString stamp = isZeroTime(time) ? QString()
                                           : DateText(time.date(), QStringLiteral("dd MMM yyyy")) +
                                                 QStringLiteral(" [") + time.toString(QStringLiteral("hh:mm")) +
                                                 QStringLiteral("]");
    // With user code ADM and a time of 14:05 the text is "Updated by ADM at", the date and
    // "[14:05]". Without a user code only the time is told, and with neither the result is empty.
    if (!blank(who.KdMUser))
        return stamp.isEmpty() ? by + who.KdMUser : by + who.KdMUser + QStringLiteral(" at ") + stamp;
    return stamp.isEmpty() ? QString() : at + stamp;
}

// Reads the paths from the configuration held in memory, the same object SaveData writes them back
// to.
void TFormqoSYGlobalInfo::LoadFolders()
{
    const TqoPathSetting& p = Global->Setting->Path;
    EditXAMPPDir->setText(p.XAMPP);
    EditDLLPath->setText(p.Dll);
    EditReportPath->setText(p.Report);
    EditTemplatePath->setText(p.Template);
}

// Composes from what the editors show now, not from GlobalInfo, so unsaved changes are included.
// Phones "111" and "222" with fax "333" give "Phone : 111 - 222 Fax. 333"; a fax alone gives "Fax.
// 333".
QString TFormqoSYGlobalInfo::ComposeProfileComp() const
{
    QString phone = EditPhone1Comp->text();
    if (!blank(EditPhone2Comp->text()))
        phone += (phone.isEmpty() ? QString() : QStringLiteral(" - ")) + EditPhone2Comp->text();
    // The label is added only once a phone number is known and before the fax is appended, so a
    // fax without a phone does not get the "Phone : " prefix.
    if (!blank(phone))
        phone = QStringLiteral("Phone : ") + phone.trimmed();
    if (!blank(EditFaxComp->text()))
        phone += (phone.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Fax. ") + EditFaxComp->text();
    return joinLines({EditNmComp->text(), EditAlamatComp->toPlainText(),
                      kelKec(EditKelComp->text(), EditKecComp->text()),
                      kotaPos(EditKotaComp->text(), EditKodePosComp->text()), phone, EditEmailComp->text()});
}

// The tax number leads this text and carries its label only when filled in; a blank one leaves no
// line at all.
QString TFormqoSYGlobalInfo::ComposeProfilePajak() const
{
    const QString npwp = blank(EditNPWP->text()) ? QString() : QStringLiteral("NPWP : ") + EditNPWP->text().trimmed();
    return joinLines({npwp, EditNmPajak->text(), EditAlamatPajak->toPlainText(),
                      kelKec(EditKelPajak->text(), EditKecPajak->text()),
                      kotaPos(EditKotaPajak->text(), EditKodePosPajak->text())});
}

// Has the same address layout as the other two, with neither phone nor tax number.
QString TFormqoSYGlobalInfo::ComposeProfileKirim() const
{
    return joinLines({EditNmKirim->text(), EditAlamatKirim->toPlainText(),
                      kelKec(EditKelKirim->text(), EditKecKirim->text()),
                      kotaPos(EditKotaKirim->text(), EditKodePosKirim->text())});
}

// A blank memo is filled at once. One with text is replaced only after an explicit Yes, because
// the user may have edited it by hand; other answers leave it unchanged.
void TFormqoSYGlobalInfo::refreshProfile(TqoMemo* Memo, const QString& What, const QString& Text)
{
    if (!blank(Memo->toPlainText()) &&
        Global->Confirm(QStringLiteral("%1 sudah ada. Dilanjutkan ?").arg(What)) != TqoDialogService::Yes)
        return;
    Memo->setPlainText(Text);
}

// Decodes logo_ again on each call. Empty or undecodable bytes give a null image, which clears the
// label, so ClearLogo needs no drawing of its own.
void TFormqoSYGlobalInfo::showLogo()
{
    const QImage image = QImage::fromData(logo_);
    if (image.isNull()) {
        EditLogo->clear();
        return;
    }
    // Fits the picture into the label less 4 pixels each way, keeping its proportions: a 240 x 200
    // label leaves 236 x 196, so a 472 x 196 picture is drawn at 236 x 98.
    EditLogo->setPixmap(QPixmap::fromImage(image).scaled(EditLogo->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation));
}

// Lets the user pick a picture and takes it into the form; the database is untouched until the
// form is saved. The dialog starts from the current logo's folder and file name.
void TFormqoSYGlobalInfo::BrowseLogo()
{
    TqoFileDialogOptions o;
    o.Title = CompanyCaption(Global->Setting->Company.Name, QStringLiteral("Load Picture"));
    o.Folder = TqoDialogService::PictureFolder(EditLogoFileName->text());
    o.FileName = QFileInfo(EditLogoFileName->text()).fileName();
    o.Filter = QStringLiteral("Picture|*.bmp;*.jpg;*.jpeg;*.png;*.gif");
    const QString file = Dialogs().OpenFileName(o);
    // A cancelled dialog or a path that is not an existing file leaves the current logo as it is.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    QFile f(file);
    QByteArray bytes;
    // The file is read only if it opens, and its bytes are kept by the assignment inside the test.
    // Failing to open and failing to decode give the same warning, and the old logo stays.
    if (!f.open(QIODevice::ReadOnly) || QImage::fromData(bytes = f.readAll()).isNull()) {
        Global->ShowWarning(QStringLiteral("%1 bukan gambar.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    EditLogoFileName->setText(QDir::toNativeSeparators(file));
    // The file's own bytes are kept, not the decoded picture, so saving does not re-encode it or
    // change its format.
    logo_ = bytes;
    showLogo();
    // Set explicitly because choosing the same file again leaves the name unchanged and fires no
    // textChanged, although the bytes may differ.
    Modified = true;
}

// Clears the name and bytes together so ReadData cannot store one without the other. Modified is
// set by hand since clearing an already empty name fires no signal.
void TFormqoSYGlobalInfo::ClearLogo()
{
    EditLogoFileName->clear();
    logo_.clear();
    showLogo();
    Modified = true;
}

// The user picks any file inside the wanted folder, and only that file's folder is kept. The
// change reaches the configuration when the form is saved.
void TFormqoSYGlobalInfo::BrowseFolder(int Tag)
{
    // Both arrays are indexed by the tag; entry 0 is a filler because tags start at 1. The range
    // check below must grow with them.
    static const char* const kTitles[] = {"", "Setting XAMPP Folder", "Setting DLL Folder",
                                          "Setting Report Folder", "Setting Template Folder"};
    TqoEdit* editors[] = {nullptr, EditXAMPPDir, EditDLLPath, EditReportPath, EditTemplatePath};
    if (Tag < 1 || Tag > 4)
        return;
    TqoEdit* editor = editors[Tag];
    TqoFileDialogOptions o;
    o.Title = CompanyCaption(Global->Setting->Company.Name, QLatin1String(kTitles[Tag]), QStringLiteral("- "));
    // Starts in the folder already entered if it exists, otherwise in the program's folder; an
    // empty editor takes the second way.
    o.Folder = QFileInfo(editor->text()).isDir() ? editor->text()
                                                 : TqoSetting::ProgramFolder(Global->Setting->ExeFileName);
    const QString file = Dialogs().OpenFileName(o);
    if (file.isEmpty())
        return;
    // Picking C:/tools/bin/a.dll gives "C:/tools/bin" for tag 1 and "C:/tools/bin/" for tags 2 to
    // 4.
    const QString folder = QFileInfo(file).absolutePath();
    // The tools folder is named without its final separator; the others prefix file names.
    editor->setText(Tag == 1 ? folder : folder + QStringLiteral("/"));
}

// Copies the editors into GlobalInfo, the reverse of LoadData, and stamps the change. The account
// and folders are left to SaveData, which takes them straight from their editors.
void TFormqoSYGlobalInfo::ReadData()
{
    TGlobalInfo& I = GlobalInfo;
    I.NmComp = EditNmComp->text();
    I.AlamatComp = EditAlamatComp->toPlainText();
    I.KelComp = EditKelComp->text();
    I.KecComp = EditKecComp->text();
    I.KotaComp = EditKotaComp->text();
    I.KodePosComp = EditKodePosComp->text();
    I.Phone1Comp = EditPhone1Comp->text();
    I.Phone2Comp = EditPhone2Comp->text();
    I.FaxComp = EditFaxComp->text();
    I.EmailComp = EditEmailComp->text();
    I.LogoFileName = EditLogoFileName->text();
    I.Logo = logo_;
    // A blank profile is composed before it is read, and put in the memo too, so the form shows
    // what is stored. A profile with text is kept even if the address has changed since.
    if (blank(EditProfileComp->toPlainText()))
        EditProfileComp->setPlainText(ComposeProfileComp());
    I.ProfileComp = EditProfileComp->toPlainText();
    I.NPWP = EditNPWP->text();
    I.NmPajak = EditNmPajak->text();
    I.AlamatPajak = EditAlamatPajak->toPlainText();
    I.KelPajak = EditKelPajak->text();
    I.KecPajak = EditKecPajak->text();
    I.KotaPajak = EditKotaPajak->text();
    I.KodePosPajak = EditKodePosPajak->text();
    if (blank(EditProfilePajak->toPlainText()))
        EditProfilePajak->setPlainText(ComposeProfilePajak());
    I.ProfilePajak = EditProfilePajak->toPlainText();
    I.NmKirim = EditNmKirim->text();
    I.AlamatKirim = EditAlamatKirim->toPlainText();
    I.KelKirim = EditKelKirim->text();
    I.KecKirim = EditKecKirim->text();
    I.KotaKirim = EditKotaKirim->text();
    I.KodePosKirim = EditKodePosKirim->text();
    if (blank(EditProfileKirim->toPlainText()))
        EditProfileKirim->setPlainText(ComposeProfileKirim());
    I.ProfileKirim = EditProfileKirim->toPlainText();
    // Stamped on each call, so another try after a failed save carries a new time.
    I.IdMUserUpdate = User.IdMUser;
    I.TglUpdate = DBGlobalInfo->ServerNow();
}

// Returns true only after the commit. The steps are joined by &&, so the first failure skips the
// rest, including the commit, and the configuration is left unchanged.
bool TFormqoSYGlobalInfo::SaveData()
{
    ReadData();
    TqoTransaction transaction(Global->Connection);
    const bool ok =
        transaction.Started() &&
        (DBGlobalInfo->Exists(GlobalInfo.IdGlobalInfo) ? DBGlobalInfo->UpdateRow(GlobalInfo)
                                                      : DBGlobalInfo->InsertRow(GlobalInfo)) &&
        // The account belongs to the same save: a failed write rolls the whole save back.
        Global->SettingInfo->SetValue(QStringLiteral("IdMRekInComp"), RekInComp->Id()) &&
        transaction.Commit();
    if (!ok)
        return false;
    // The folders live in the configuration file, written once the row is saved.
    TqoPathSetting& p = Global->Setting->Path;
    // These assignments change the shared settings in memory, so the new folders are seen by other
    // users of Global->Setting at once; SavePaths follows after all four are set.
    p.XAMPP = EditXAMPPDir->text();
    p.Dll = EditDLLPath->text();
    p.Report = EditReportPath->text();
    p.Template = EditTemplatePath->text();
    Global->Setting->SavePaths();
    return true;
}

// Rechecks the account first, since its code may have been typed and not yet resolved. Either
// early return leaves the form open with Modified still set, so a later close still asks.
void TFormqoSYGlobalInfo::ActionSaveExecute()
{
    if (!RekInComp->Recheck())
        return;
    if (!SaveData())
        return;
    Modified = false;
    closeWithoutQuestion();
}

// Shared by Cancel, a successful save and the No answer. The flags are set before the base
// reject() so that a further reject() call during closing passes through without the question.
void TFormqoSYGlobalInfo::closeWithoutQuestion()
{
    Modified = false;
    closing_ = true;
    TFormqoSYTool::reject();
}

// Closing through Exit comes here. Unchanged input, or a close already under way, goes straight to
// the base class; otherwise the user chooses to save, discard or stay.
void TFormqoSYGlobalInfo::reject()
{
    if (closing_ || !Modified) {
        TFormqoSYTool::reject();
        return;
    }
    const int answer = Global->Confirm(QStringLiteral("Simpan data ini ke database ?"),
                                       TqoDialogService::Yes | TqoDialogService::No | TqoDialogService::Cancel);
    // Cancel matches neither branch, so nothing happens and the form stays open.
    if (answer == TqoDialogService::Yes)
        ActionSaveExecute();  // a refused or failed save keeps the window and its input
    else if (answer == TqoDialogService::No)
        closeWithoutQuestion();
}

// Other keys, and Del pressed elsewhere, go on to the base class, so Del keeps its usual meaning
// there.
void TFormqoSYGlobalInfo::keyPressEvent(QKeyEvent* event)
{
    // Del clears the logo only from its own button.
    if (event->key() == Qt::Key_Delete && ButtonClearLogo->hasFocus()) {
        ClearLogo();
        return;
    }
    TFormqoSYTool::keyPressEvent(event);
}
