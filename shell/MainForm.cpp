/*
 * Runs the main window: one table of actions gives the menus, and an action's tag decides who
 * serves it, this window itself or a window registered under that number. Connecting comes first:
 * it creates the Global context, compares versions, checks the schema and seeds the first rows.
 * Logging in then works on LoggedUser and shows the actions that user's rights allow. Global,
 * DBUser and LoggedUser come and go with the connection, so the methods test them before use.
 * Whether an action is visible follows the rights, while whether it is enabled follows the
 * connection, the log-in and the registered windows.
 */
#include "shell/MainForm.h"

#include "platform/ui/qoFormPaint.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "forms/qoSetDBMySQL.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "platform/ui/qoFocusReturn.h"
#include "platform/ui/qoWheelFilter.h"
#include "platform/ui/qoWindowPlacer.h"
#include "shell/qoAboutForm.h"
#include "shell/qoSYLoginForm.h"
#include "shell/qoSYLogOffForm.h"
#include "foundation/qoSYMLevel.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoSYTLevelManager.h"
#include "shell/qoStartup.h"
#include "shell/qoSYModuleServices.h"

namespace {

const QString ErrorConnection =
    QStringLiteral("Error connection to database. Confirm the server and try to connect again.");
const QString UpdaterName = QStringLiteral("UpgradeVersion.Exe");

// One row of the action list. Header rows (Tag -1) open a menu; Separator puts a separator
// in the menu before the action.
struct TActionDef {
    const char* Name;
    // Decides how the entry is served: -1 is a header, 0 needs no right, 1 to 3 belong to this
    // window, and a higher number names both a registered window and the right asked for.
    int Tag;
    // A single & marks the shortcut letter, while && shows a real ampersand, as in "Laporan
    // Pembelian && Retur Harian".
    const char* Caption;
    const char* Hint;
    bool Separator;
};

// Negative, so that applyVisibility knows a header by tag < 0 and the tests for module actions,
// which ask for a tag above 0, pass it by.
constexpr int Header = -1;

// clang-format off
const TActionDef ActionDefs[] = {
    {"ActionSystem", Header, "&System", "", false},
    {"ActionConnect", 0, "&Connect", "Connect to server", false},
    {"ActionDisconnect", 0, "&Disconnect", "Disconnect from server", false},
    {"ActionChangeDatabase", 0, "C&hange Database", "Change database", false},
    {"ActionLogIn", 0, "&Log In", "Log In", true},
    {"ActionLogOff", 0, "Log &Off", "Log Off", false},
    {"ActionBackUp", 1, "&Back Up", "Back Up Database", true},
    {"ActionRestore", 2, "&Restore", "Restore Database", false},
    {"ActionPurgeData", 3, "&Purge Data", "Purge data", false},
    {"ActionQuit", 0, "&Quit", "Quit", true},

    {"ActionInventory", Header, "&Inventory", "", false},
    {"ActionMStn", 101, "Master Satuan", "", false},
    {"ActionMJenisBrg", 102, "Master Jenis Barang", "", false},
    {"ActionMKategoriBrg", 103, "Master Kategori Barang", "", false},
    {"ActionMMerk", 104, "Master Merk", "", false},
    {"ActionMBrg", 105, "Master Barang", "", false},
    {"ActionMBiaya", 106, "Master Biaya", "", false},
    {"ActionTLPB", 111, "Penerimaan Barang", "", true},
    {"ActionTSJ", 112, "Surat Jalan", "", false},
    {"ActionTPenyesuaian", 113, "Penyesuaian Stock", "", false},
    {"ActionLLPBHrn", 131, "Laporan Penerimaan Barang Harian", "", true},
    {"ActionLSJHrn", 132, "Laporan Surat Jalan Harian", "", false},
    {"ActionLPenyesuaianHrn", 133, "Laporan  Penyesuaian Stock Harian", "", false},
    {"ActionLPosStock", 151, "Laporan Stock Barang", "", true},
    {"ActionLKartuStock", 152, "Kartu Stock", "", false},
    {"ActionLRekapStock", 153, "Rekapitulasi Stock", "", false},

    {"ActionAccountPayment", Header, "Account &Payment", "", false},
    {"ActionMSup", 201, "Master Supplier", "", false},
    {"ActionTPO", 211, "PO Out / PO ke Supplier", "", true},
    {"ActionTBeli", 212, "Pembelian", "", false},
    {"ActionTRBeli", 213, "Retur Pembelian", "", false},
    {"ActionTDPSup", 221, "Pembayaran DP Supplier", "", false},
    {"ActionTBHut", 222, "Pembayaran Hutang", "", false},
    {"ActionTKorHut", 223, "CN/DN Hutang", "", false},
    {"ActionLPOHrn", 231, "Laporan PO Out Harian", "", true},
    {"ActionLBeliHrn", 232, "Laporan Pembelian && Retur Harian", "", false},
    {"ActionLRekapBeliperBrg", 241, "Rekapitulasi Pembelian per Barang", "", false},
    {"ActionLRekapBeliperSup", 242, "Rekapitulasi Pembelian per Supplier", "", false},
    {"ActionLBHutHrn", 251, "Laporan Pembayaran DP Supplier / Hutang Harian", "", false},
    {"ActionLPosHut", 261, "Laporan Posisi Hutang", "", false},
    {"ActionLKartuHut", 262, "Kartu Hutang", "", false},
    {"ActionLRekapHut", 263, "Rekapitulasi Hutang", "", false},
    {"ActionLHutJT", 264, "Laporan Hutang Jatuh Tempo", "", false},

    {"ActionAccountReceive", Header, "Account &Receive", "", false},
    {"ActionMSales", 301, "Master Sales", "", false},
    {"ActionMCust", 302, "Master Customer", "", false},
    {"ActionTPenawaran", 311, "Surat Penawaran", "", true},
    {"ActionTSO", 312, "PO In / PO dari Customer", "", false},
    {"ActionTJual", 313, "Invoice", "", false},
    {"ActionTRJual", 314, "Retur Penjualan", "", false},
    {"ActionTDPCust", 321, "Terima Pembayaran DP Cust", "", false},
    {"ActionTBPiut", 322, "Terima Pembayaran Piutang", "", false},
    {"ActionTKorPiut", 323, "CN/DN Piutang", "", false},
    {"ActionLPenawaranHrn", 331, "Laporan Penawaran Harga", "", true},
    {"ActionLSOHrn", 332, "Laporan PO In Harian", "", false},
    {"ActionLJualHrn", 333, "Laporan Penjualan && Retur Harian", "", false},
    {"ActionLHPPPenjualan", 345, "Laporan HPP Penjualan", "", false},
    {"ActionLRekapJualperBrg", 341, "Rekapitulasi Penjualan per Barang", "", false},
    {"ActionLRekapJualperCust", 342, "Rekapitulasi Penjualan per Customer", "", false},
    {"ActionLRekapJualperSales", 343, "Rekapitulasi Penjualan per Sales", "", false},
    {"ActionLOmzetSales", 344, "Laporan Omzet Sales", "", false},
    {"ActionLBPiutHrn", 351, "Laporan Pembayaran DP Cust / Piutang Harian", "", false},
    {"ActionLPosPiut", 361, "Laporan Posisi Piutang", "", false},
    {"ActionLKartuPiut", 362, "Kartu Piutang", "", false},
    {"ActionLRekapPiut", 363, "Rekapitulasi Piutang", "", false},
    {"ActionLPiutJT", 364, "Laporan Piutang Jatuh Tempo", "", false},
    {"ActionLUmurPiut", 365, "Laporan Umur Piutang", "", false},
    {"ActionLKomisiSales", 366, "Laporan Komisi Sales", "", false},

    {"ActionCashBank", Header, "&Cash Bank", "", false},
    {"ActionMKas", 801, "Master Kas", "", false},
    {"ActionMBank", 802, "Master Bank", "", false},
    {"ActionMRek", 803, "Master Rekening Bank", "", false},
    {"ActionMGiroM", 804, "Master Giro Masuk", "", false},
    {"ActionMGiroK", 805, "Master Giro Keluar", "", false},
    {"ActionTTransferM", 811, "Terima Kas/Bank/Giro Masuk", "", true},
    {"ActionTTransferK", 812, "Pembayaran Kas/Bank/Giro Keluar", "", false},
    {"ActionTCairGiroM", 813, "Pencairan Giro Masuk", "", false},
    {"ActionTCairGiroK", 814, "Pencairan Giro Keluar", "", false},
    {"ActionTTolakGiroM", 815, "Tolakan Giro Masuk", "", false},
    {"ActionTTolakGiroK", 816, "Tolakan Giro Keluar", "", false},
    {"ActionTGantiGiroM", 817, "Penggantian Tolakan Giro Masuk", "", false},
    {"ActionTGantiGiroK", 818, "Penggantian Tolakan Giro Keluar", "", false},
    {"ActionLTTransferHrn", 831, "Laporan Kas/Bank/Giro Harian", "", true},
    {"ActionLKartuKB", 851, "Kartu Kas/Bank/Giro", "", false},
    {"ActionLStatusGiro", 852, "Laporan Status Giro", "", false},
    {"ActionLCashBalance", 853, "Laporan Kas Balance", "", false},
    {"ActionLCashFlow", 854, "Laporan Cash Flow", "", false},

    {"ActionGeneralLedger", Header, "&General Ledger", "", false},
    {"ActionPosting", 901, "Posting", "", false},
    {"ActionBatalPosting", 902, "Batal Posting", "", false},
    {"ActionMCurrency", 903, "Master Mata Uang", "", true},
    {"ActionMKurs", 904, "Kurs", "", false},
    {"ActionMJenisPrk", 905, "Master Jenis Akun", "", false},
    {"ActionMPrk", 906, "Master Akun", "", false},
    {"ActionMFixedAsset", 907, "Master Asset Tetap", "", false},
    {"ActionMTemplate", 908, "Master Template", "", false},
    {"ActionTJurnal", 911, "Transaksi Jurnal Memo", "", false},
    {"ActionLJurnalHrn", 931, "Laporan Jurnal Harian", "", true},
    {"ActionLBukuBesar", 932, "Buku Besar", "", false},
    {"ActionLLabaRugi", 933, "Laporan Laba Rugi", "", false},
    {"ActionLNeraca", 934, "Laporan Neraca", "", false},
    {"ActionLTrialBalance", 935, "Trial Balance", "", false},

    {"ActionBeginingBalance", Header, "Begining &Balance", "", false},
    {"ActionTSABrg", 21, "Saldo Awal Barang", "", false},
    {"ActionTSASup", 22, "Saldo Awal Uang Muka / Hutang Supplier", "", false},
    {"ActionTSACust", 23, "Saldo Awal Uang Muka / Piutang Customer", "", false},
    {"ActionTSAKas", 24, "Saldo Awal Kas", "", false},
    {"ActionTSARek", 25, "Saldo Rekening Bank", "", false},
    {"ActionTSAGiroM", 26, "Saldo Awal Giro Masuk", "", false},
    {"ActionTSAGiroK", 27, "Saldo Awal Giro Keluar", "", false},
    {"ActionTSAPrk", 28, "Saldo Awal Akun", "", false},

    {"ActionTools", Header, "&Tools", "", false},
    {"ActionGlobalInfo", 11, "Global &Information", "Global information", false},
    {"ActionHistoryTrans", 12, "History Transaksi", "History Transaksi", false},
    {"ActionSettingReminder", 13, "Setting &Reminder", "Setting Reminder", false},
    {"ActionTLevelManager", 14, "Level &Manager", "Level Manager", true},
    {"ActionMUser", 15, "Master &User", "Master user", false},
    {"ActionChangePassword", 16, "Change &Password", "Change password", false},
    {"ActionRepairData", 17, "Repair &Data", "Repair data", true},
    {"ActionChangeBackground", 0, "Change &Background", "Change background", true},
    {"ActionStretchBackground", 0, "&Stretch Background", "Stretch background", false},

    {"ActionHelp", Header, "&Help", "", false},
    {"ActionUpdate", 0, "&Update", "Upgrade Version", false},
    {"ActionAbout", 0, "&About", "About", true},
};
// clang-format on

// Menu numbers the main window serves itself rather than through a registered window.
bool IsShellTag(int Tag)
{
    // Keeps UpdateActionStates from judging these three by a registered window: Back Up stays
    // enabled, and the other two stay as buildActions left them.
    return Tag >= 1 && Tag <= 3;
}

int TagOf(const QAction* A)
{
    return A->data().toInt();
}

}  // namespace

// The order matters at the end: ShowLoggedOff writes to the greeting labels and the status panel
// and looks actions up by name, so the labels, the panel and the actions have to exist before it
// is called.
TFormMain::TFormMain(QWidget* Parent) : QMainWindow(Parent)
{
    setObjectName(QStringLiteral("FormMain"));
    // Compared with the version stored in the database at each connect, and written there when the
    // stored one is older.
    ProgramVersion = FileVersionOf(QCoreApplication::applicationFilePath());
    TqoWheelFilter::Install();
    TqoWindowPlacer::Install();
    TqoFocusReturn::Install();

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    // A child frame does not paint its palette's background unless this is on. The black set below
    // lasts until FormShow puts in the colour from the settings.
    Panel->setAutoFillBackground(true);
    QPalette p = Panel->palette();
    p.setColor(QPalette::Window, Qt::black);
    Panel->setPalette(p);
    setCentralWidget(Panel);

    Image = new QLabel(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);

    QFont greeting = font();
    greeting.setPixelSize(28);
    greeting.setBold(true);
    LabelUserNameShadow = new QLabel(Panel);
    LabelUserNameShadow->setObjectName(QStringLiteral("LabelUserNameShadow"));
    LabelUserName = new QLabel(Panel);
    LabelUserName->setObjectName(QStringLiteral("LabelUserName"));
    for (auto [label, color] : {std::pair{LabelUserNameShadow, QColor(Qt::black)},
                                std::pair{LabelUserName, QColor(Qt::white)}}) {
        label->setFont(greeting);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, color);
        label->setPalette(lp);
    }
    LabelUserName->move(24, 24);
    LabelUserNameShadow->move(32, 20);
    // The two texts overlap, the shadow lying 8 pixels to the right and 4 higher, so the white one
    // has to be on top to stay readable.
    LabelUserName->raise();

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(50);
    StatusPanel1->setAlignment(Qt::AlignCenter);
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->addWidget(StatusPanel0);
    bar->addWidget(StatusPanel1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Ten ticks a second for a clock of whole seconds, so that the display trails the true time by
    // about a tenth of a second and skips none.
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, &TFormMain::TimerTimer);

    buildActions();
    ShowLoggedOff();
}

TFormMain::~TFormMain()
{
    // The connection ends with the context object.
    delete DBUser;
    // Goes after DBUser, which was built on this context. A window that never connected ends the
    // same way, as deleting a null pointer does nothing.
    delete Global;
}

// Turns the table into menus in one pass: a header row opens a menu, and the rows below go into it
// until the next header. The table therefore has to begin with a header, since there is no menu
// before it. ActionList keeps the table's order, and applyVisibility relies on that order to know
// which entries belong to which header.
void TFormMain::buildActions()
{
    QMenu* menu = nullptr;
    for (const TActionDef& d : ActionDefs) {
        const QString name = QString::fromLatin1(d.Name);
        QAction* a = nullptr;
        if (d.Tag == Header) {
            menu = menuBar()->addMenu(QString::fromLatin1(d.Caption));
            // Cuts the six letters of "Action" from the name: ActionSystem gives MenuSystem.
            menu->setObjectName(QStringLiteral("Menu") + name.mid(6));
            // The menu's own action stands for the header in ActionList, so hiding or disabling it
            // hides or disables the whole menu in the bar.
            a = menu->menuAction();
        } else {
            if (d.Separator)
                menu->addSeparator();
            a = menu->addAction(QString::fromLatin1(d.Caption));
            a->setStatusTip(QString::fromLatin1(d.Hint));
            a->setToolTip(QString::fromLatin1(d.Hint));
        }
        a->setObjectName(name);
        a->setData(d.Tag);
        ActionList << a;
    }
    // The separators of the menus are bound to this one action in the action list.
    auto* line = new QAction(QStringLiteral("-"), this);
    line->setObjectName(QStringLiteral("ActionLine"));
    // Tag 0 keeps it clear of windows and rights. Standing last, it counts with the Help entries
    // in applyVisibility, which changes nothing there, as About is visible anyway.
    line->setData(0);
    line->setSeparator(true);
    ActionList << line;

    const QList<std::pair<const char*, void (TFormMain::*)()>> handlers = {
        {"ActionConnect", &TFormMain::ActionConnectExecute},
        {"ActionDisconnect", &TFormMain::ActionDisconnectExecute},
        {"ActionChangeDatabase", &TFormMain::ActionChangeDatabaseExecute},
        {"ActionLogIn", &TFormMain::ActionLogInExecute},
        {"ActionLogOff", &TFormMain::ActionLogOffExecute},
        {"ActionBackUp", &TFormMain::ActionBackUpExecute},
        {"ActionQuit", &TFormMain::ActionQuitExecute},
        {"ActionChangePassword", &TFormMain::ActionChangePasswordExecute},
        {"ActionChangeBackground", &TFormMain::ActionChangeBackgroundExecute},
        {"ActionStretchBackground", &TFormMain::ActionStretchBackgroundExecute},
        {"ActionUpdate", &TFormMain::ActionUpdateExecute},
        {"ActionAbout", &TFormMain::ActionAboutExecute},
    };
    for (const auto& [name, handler] : handlers)
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    for (QAction* a : std::as_const(ActionList)) {
        const int tag = TagOf(a);
        // Tag 313, for instance, opens the window registered under 313. Change Password carries 16
        // but has to pass a log-in window first, so its own handler opens window 16; wired here as
        // well, one click would also open it without that check. The tag is captured by value
        // because the loop moves on.
        if (tag > 3 && a->objectName() != u"ActionChangePassword")
            connect(a, &QAction::triggered, this, [this, tag] { OpenModuleWindow(tag); });
    }
    Action(QStringLiteral("ActionStretchBackground"))->setCheckable(true);
    Action(QStringLiteral("ActionRestore"))->setEnabled(false);
    Action(QStringLiteral("ActionPurgeData"))->setEnabled(false);
}

// Searches the list by object name and gives null when no action has it. The names used here come
// from ActionDefs, so a name changed in the table has to be changed in the handlers and states
// too.
QAction* TFormMain::Action(const QString& Name) const
{
    for (QAction* a : ActionList)
        if (a->objectName() == Name)
            return a;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Connecting

bool TFormMain::Connect(bool Silent)
{
    // Made at the first attempt and kept after a failed one, so that a retry goes on with the same
    // context. Disconnect deletes it, and the next attempt then builds a new one.
    if (!Global) {
        // The program's own context asks for the database settings with the dialog; a
        // factory brings its own way of asking.
        Global = GlobalFactory ? GlobalFactory(this) : new TqoGlobal(this);
        if (!GlobalFactory)
            Global->Connection->SetPrompt(TFormqoSetDBMySQL::Prompt(
                Global->Setting->Color.FormLightColor, Global->Setting->Color.FormDarkColor));
        // A factory may have put in a switch of its own, so only an empty place is filled.
        if (!Global->ActingUserSwitch)
            InstallActingUserSwitch(*Global);
    }
    // The log-in window is given this object to work on. While its IdMUser is 0,
    // UpdateActionStates counts nobody as logged in.
    if (!LoggedUser)
        LoggedUser = std::make_unique<TMUser>();
    QGuiApplication::setApplicationDisplayName(Global->Setting->Application.Title);

    // Worked on as a copy, so that an attempt that fails leaves the settings as they were.
    TqoDatabaseSetting db = Global->Setting->Database;
    TqoDBMySQL* connection = Global->Connection;
    // A connection that is already open is used again, and only the checks after it are repeated.
    if (!connection->Connected()
        && !connection->Connect(db.DatabaseName, db.HostName, db.UserName, db.Password, db.Port,
                                Silent)) {
        Global->ShowError(ErrorConnection);
        UpdateActionStates();
        return false;
    }
    // The values that connected (the dialog may have changed them) are kept.
    Global->Setting->Database = db;
    Global->Setting->SaveDatabase();

    bool proceed = false;
    VersionFailed_ = false;
    if (!CheckVersion(proceed)) {
        if (VersionFailed_) {
            Disconnect();
            return false;
        }
        const QString updater = UpdaterFileName();
        if (!updater.isEmpty()) {
            if (Global->Confirm(QStringLiteral("Versi program lebih kecil dari versi database. "
                                               "Update program sekarang ?"))
                == TqoDialogService::Yes) {
                Disconnect();
                startUpdater(updater);
                return false;
            }
            if (!proceed) {
                UpdateActionStates();
                return false;
            }
        } else if (!proceed) {
            Disconnect();
            // Global is deleted by Disconnect, so from here the message has to go through
            // Dialogs().
            Dialogs().ShowError(QStringLiteral("Please update EXE to newest version."));
            return false;
        }
    }

    if (!EnsureGlobalInfo()) {
        Disconnect();
        Dialogs().ShowError(ErrorConnection);
        return false;
    }

    if (!DBUser) {
        DBUser = new TDBMUser(this, Global);
        // In MySQL this holds for the session, whatever zone the server runs in, so each new
        // connection needs it again. It hangs on the creation of DBUser because Disconnect drops
        // that object along with the connection.
        DBUser->ExecSQL(QStringLiteral("SET time_zone = '+7:00'"));
    }
    // The answer does not decide the connect: the program goes on with the rows there are, and the
    // next connect runs the seeding again.
    seed();
    UpdateActionStates();
    return true;
}

bool TFormMain::seed()
{
    // One transaction under the seeds' lock: a fresh database gets all its first rows at
    // once, and a failing statement leaves none of them half written (the next start
    // tries again).
    return RunRightsSeed(Global->Connection, [this] {
        TDBMMenu menu(nullptr, Global);
        menu.SeedMenus();
        // SeedMenus answers whether it rewrote; whether the tables hold the seeded rows is
        // what the rest rests on.
        if (!menu.OpenSQL(QStringLiteral(
                "SELECT (SELECT Count(*) FROM qosymhakakses) AS Rights, "
                "(SELECT Count(*) FROM qosymmenuitem) AS Items, "
                "(SELECT Count(*) FROM qoSYMMenu) AS Pairs")))
            return false;
        // The first two counts are exact: with 102 or 104 items the seeding ends as failed.
        // Whoever changes the number of seeded rights or menu items has to change 9 or 103 here
        // too. The pairs only have to be there.
        const bool menus = menu.FieldByName(QStringLiteral("Rights")).AsInteger() == 9
                           && menu.FieldByName(QStringLiteral("Items")).AsInteger() == 103
                           && menu.FieldByName(QStringLiteral("Pairs")).AsInteger() > 0;
        menu.Close();
        if (!menus)
            return false;
        // Runs from left to right and stops at the first false: the grants are synced only after
        // the admin level is seeded, and the admin user comes after both.
        if (!TDBMLevel(nullptr, Global).SeedAdminLevel()
            || !TDBTLevelManager(nullptr, Global).SyncGrants()
            || !TDBMUser(nullptr, Global).SeedAdmin())
            return false;
        // These come last, so they find the menus, grants and admin user in place. One that
        // answers false makes the whole run answer false, and the ones after it are not called.
        for (const auto& seed : ConnectSeeds())
            if (!seed.second(Global))
                return false;
        return true;
    });
}

QList<int> TFormMain::VersionParts(const QString& Version)
{
    QStringList parts;
    SplitString(Version, QLatin1Char('.'), parts);
    QList<int> out;
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        bool ok = false;
        out << parts[i].toInt(&ok);
        if (!ok)
            return {0, 0, 0, 0};
    }
    if (out.size() < 4)
        return {0, 0, 0, 0};
    return out;
}

TFormMain::TVersionOrder TFormMain::CompareVersions(const QString& Database,
                                                    const QString& Program)
{
    const QList<int> d = VersionParts(Database);
    const QList<int> p = VersionParts(Program);
    for (int i = 0; i < 4; ++i) {
        if (d[i] < p[i])
            return TVersionOrder::DatabaseOlder;
        if (d[i] > p[i])
            return i == 3 ? TVersionOrder::DatabaseNewerFourth
                          : TVersionOrder::DatabaseNewerLeading;
    }
    return TVersionOrder::Equal;
}

// True means that the program is not older than the database and that the schema is up to date. On
// false, Continue tells Connect whether the program may be used all the same, and VersionFailed_
// whether a check or a write failed.
bool TFormMain::CheckVersion(bool& Continue)
{
    Continue = false;
    TDBGlobalInfo table(nullptr, Global->Connection);
    TGlobalInfo info;
    // Stands for a database without row 1, which is treated as older. No version is stored for it
    // here, because EnsureGlobalInfo inserts the row with the program's version right after.
    TVersionOrder order = TVersionOrder::DatabaseOlder;
    const bool hasRow = table.GetById(1, info);
    if (hasRow)
        order = CompareVersions(info.LastVersion, ProgramVersion);
    // Both cases of a newer database leave before UpgradeSchema, so an older program neither
    // judges the schema nor lowers the stored version.
    if (order == TVersionOrder::DatabaseNewerFourth) {
        Continue = true;
        return false;
    }
    if (order == TVersionOrder::DatabaseNewerLeading)
        return false;

    // The version is stored only once the schema matches it; a step that failed is tried
    // again at the next connect.
    if (!UpgradeSchema()
        || (hasRow && order == TVersionOrder::DatabaseOlder
            && !table.SetLastVersion(1, ProgramVersion))) {
        // Tells Connect that a step failed, so that it does not take the false for an outdated
        // program and offer the updater.
        VersionFailed_ = true;
        return false;
    }
    Continue = true;
    return true;
}

// The number of schema steps this program expects to find recorded; they are numbered from 1 up to
// it.
int TFormMain::SchemaSteps()
{
    return OMBRIT_SCHEMA_STEPS;
}

// Changes nothing in the database in spite of its name: it counts the recorded steps and, when
// some are missing, shows the command an administrator has to run. With 5 steps expected and 3
// recorded, the message says "3 dari 5" and the connect ends. A query that fails gives false as
// well, without this message.
bool TFormMain::UpgradeSchema()
{
    TqoQuery q(nullptr, Global->Connection);
    // A database of a build before the recorded steps has no record table: no step done.
    if (!q.OpenSQL(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'qoSYUpgrade'")))
        return false;
    int done = 0;
    if (q.Field(0).AsInteger() > 0) {
        q.Close();
        // Only steps this program knows are counted, so that later ones cannot make up for a gap:
        // with 5 expected, the steps 1, 2, 3, 6 and 7 count as 3.
        if (!q.OpenSQL(QStringLiteral("SELECT COUNT(*) FROM qoSYUpgrade WHERE Langkah BETWEEN 1 AND %1")
                           .arg(SchemaSteps())))
            return false;
        done = q.Field(0).AsInteger();
    }
    if (done >= SchemaSteps())
        return true;
    // The three values go in through a single arg call, which replaces all places at once, so a
    // percent sign and digit inside the database name are not filled in again.
    Global->ShowError(QStringLiteral(
        "Database \"%1\" dibuat oleh versi program yang lebih lama dan belum diperbarui "
        "(%2 dari %3 langkah skema).\n\nMinta administrator menjalankan perintah berikut di "
        "komputer server, lalu masuk lagi:\n\n    scripts/db upgrade <folder server> %1\n\n"
        "(untuk server scripts/run: scripts/db upgrade ~/.local/share/ombrit/db %1)")
                          .arg(Global->Setting->Database.DatabaseName, QString::number(done),
                               QString::number(SchemaSteps())));
    return false;
}

// Brings row 1 into Global->GlobalInfo, and in a fresh database writes that row first. Besides
// Connect, OpenModuleWindow calls it after window 11 closes, to pick up what was changed there.
bool TFormMain::EnsureGlobalInfo()
{
    TDBGlobalInfo table(nullptr, Global->Connection);
    TGlobalInfo& info = *Global->GlobalInfo;
    if (table.Exists(1))
        return table.GetById(1, info);
    info.Clear();
    info.IdGlobalInfo = 1;
    info.LastVersion = ProgramVersion;
    // On connecting nobody has logged in yet, so the new row carries the developer's id as its
    // creator and last editor.
    info.IdMUserCreate = TDBMUser::DeveloperId;
    info.IdMUserUpdate = TDBMUser::DeveloperId;
    info.TglCreate = Global->Query->ServerNow();
    info.TglUpdate = Global->Query->ServerNow();
    return table.InsertRow(info);
}

// When an open connection refuses to close, nothing is taken down and the answer is false, so
// callers can stop there. Otherwise DBUser goes before Global, on which it was built. The pointers
// are set to null because UpdateActionStates, called last, and the other methods test them to see
// whether there is a connection.
bool TFormMain::Disconnect()
{
    if (Global && Global->Connection->Connected() && !Global->Connection->Disconnect()) {
        Dialogs().ShowError(QStringLiteral(
            "Database disconnection failed. Close all tasks and try to disconnect again."));
        return false;
    }
    ShowLoggedOff();
    delete DBUser;
    DBUser = nullptr;
    LoggedUser.reset();
    delete Global;
    Global = nullptr;
    UpdateActionStates();
    return true;
}

// ---------------------------------------------------------------------------------------
// Log-in and rights

bool TFormMain::LogIn()
{
    if (!Global || !LoggedUser)
        return false;
    bool accepted = false;
    {
        auto window = TFormqoSYLogIn::Create(this, Global, LoggedUser.get());
        window->TypeAhead(std::move(TypedAhead));
        window->exec();
        // Copied out because the window ends with this block, before the rights are applied and a
        // reminder window may open.
        accepted = window->Accepted;
    }
    if (accepted) {
        ApplyRights(*LoggedUser);
        // While FirstActivation is still set, FormActivate will show the reminders when the window
        // first becomes active; shown here too, they would come twice.
        if (!FirstActivation)
            ShowAutoReminders();
    } else {
        ShowLoggedOff();
    }
    return accepted;
}

// Settles a header only after its entries have been seen: at the next header, or after the loop
// for the last one. A header shows when at least one entry below it does. A user whose only right
// is 313 gets Account Receive with Invoice in it, but no Inventory menu. Entries with tag 0 need
// no right, so System, Tools and Help stay visible when nobody is logged in.
void TFormMain::applyVisibility(const std::function<bool(int Tag)>& Granted, bool Everything)
{
    const bool updater = !UpdaterFileName().isEmpty();
    QAction* header = nullptr;
    bool any = false;
    for (QAction* a : std::as_const(ActionList)) {
        const int tag = TagOf(a);
        if (tag < 0) {
            if (header)
                header->setVisible(Everything || any);
            header = a;
            any = false;
            continue;
        }
        // The update action is only offered where the updater is.
        bool visible = tag == 0 || Everything || Granted(tag);
        if (a->objectName() == u"ActionUpdate")
            visible = updater;
        a->setVisible(visible);
        any = any || visible;
    }
    if (header)
        header->setVisible(Everything || any);
}

void TFormMain::ApplyRights(const TMUser& User)
{
    const QString greeting = QStringLiteral("Welcome, ") + User.NmMUser;
    LabelUserName->setText(greeting);
    LabelUserNameShadow->setText(greeting);
    // The labels stand in no layout and would keep their old size, cutting off a longer name.
    LabelUserName->adjustSize();
    LabelUserNameShadow->adjustSize();
    // Asked once for each entry with a tag above 0, but not for a developer, who sees them all.
    // Without DBUser no right is granted.
    applyVisibility([&](int Tag) { return DBUser && DBUser->HasAnyRight(User, Tag); },
                    User.IsDeveloper);
    UpdateActionStates();
    StatusPanel0->setText(QStringLiteral("User : ") + User.KdMUser);
}

// Changes only what is seen. LoggedUser is left as it is, and its IdMUser still decides whether
// Log In or Log Off is enabled. The constructor calls it too, before there is a connection or a
// user.
void TFormMain::ShowLoggedOff()
{
    LabelUserName->clear();
    LabelUserNameShadow->clear();
    applyVisibility([](int) { return false; }, false);
    UpdateActionStates();
    StatusPanel0->setText(QStringLiteral("User : "));
}

// Has to be called after each change of connection or user, as nothing else refreshes these
// states. Connected with nobody logged in, for example, Disconnect and Log In are enabled while
// Connect, Change Database and Log Off are not.
void TFormMain::UpdateActionStates()
{
    const bool connected = Global && Global->Connection->Connected();
    const bool loggedIn = LoggedUser && LoggedUser->IdMUser != 0;
    const struct {
        const char* Name;
        bool Enabled;
    } states[] = {
        {"ActionSystem", true},
        {"ActionQuit", true},
        {"ActionConnect", !connected},
        {"ActionChangeDatabase", !connected},
        {"ActionDisconnect", connected},
        {"ActionLogIn", connected && !loggedIn},
        {"ActionLogOff", connected && loggedIn},
        {"ActionHelp", connected},
        {"ActionUpdate", connected && !UpdaterFileName().isEmpty()},
        {"ActionAbout", connected},
    };
    for (const auto& s : states)
        Action(QString::fromLatin1(s.Name))->setEnabled(s.Enabled);
    // A module action works once its window is there.
    for (QAction* a : std::as_const(ActionList)) {
        const int tag = TagOf(a);
        // The factories are looked up afresh at each call, so windows registered after the
        // constructor ran are found by the time the user connects.
        if (tag > 0 && !IsShellTag(tag))
            a->setEnabled(static_cast<bool>(MainWindowFactory(tag)));
    }
}

void TFormMain::ShowAutoReminders()
{
    if (!Global || !DBUser || !LoggedUser)
        return;
    TMUser& user = *LoggedUser;
    TDBSettingInfo& s = *Global->SettingInfo;
    // Window 13 needs three things: the right to read it, its auto-show switch at 1, and at least
    // one of four lists that is both switched on and open to this user. With only the PO In list
    // switched on, a user without a right on 312 does not get the window.
    if (DBUser->CanRead(user, 13) && s.GetReminderAutoShow() == 1
        && ((s.GetReminderShowPOOut() == 1 && DBUser->HasAnyRight(user, 211))
            || (s.GetReminderShowPOIn() == 1 && DBUser->HasAnyRight(user, 312))
            || (s.GetReminderShowPiutJT() == 1 && DBUser->HasAnyRight(user, 364))
            || (s.GetReminderShowHutJT() == 1 && DBUser->HasAnyRight(user, 264))))
        OpenModuleWindow(13);
    // Has its own switch and does not depend on window 13. The windows are modal, so this one
    // opens after the reminder has been closed. The true tells it that it was not opened from the
    // menu.
    if (DBUser->CanRead(user, 151) && s.GetReminderMinStockAutoShow() == 1)
        OpenModuleWindow(151, true);
}

// ---------------------------------------------------------------------------------------
// Files beside the program

QString TFormMain::ProgramFolder() const
{
    // Works before there is a context, too: the path of the running program then takes the place
    // of the one in the settings.
    return TqoSetting::ProgramFolder(Global ? Global->Setting->ExeFileName
                                            : QCoreApplication::applicationFilePath());
}

QString TFormMain::UpdaterFileName() const
{
    // The name is joined on without a separator, so ProgramFolder has to end in one. An empty
    // answer means that no executable updater is there; it hides and disables the update action
    // and makes Connect show a plain message instead of the offer.
    const QFileInfo f(ProgramFolder() + UpdaterName);
    return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
}

// Returns as soon as the updater has started and does not wait for it; a detached process lives on
// when this program ends. True says only that it started.
bool TFormMain::startUpdater(const QString& Updater)
{
    // Started directly, never through a shell; it replaces the program once it has ended.
    if (QProcess::startDetached(Updater, {}, ProgramFolder()))
        return true;
    Dialogs().ShowError(UpdaterName + QStringLiteral(" tidak dapat dijalankan."));
    return false;
}

// Gives settings even without a connection: those of Global while it exists, otherwise an own
// object made at first need and kept. Disconnect deletes Global, so callers should ask again each
// time rather than keep the pointer.
TqoSetting* TFormMain::settings()
{
    if (Global)
        return Global->Setting;
    if (!OfflineSetting_)
        OfflineSetting_ = std::make_unique<TqoSetting>(QCoreApplication::applicationFilePath());
    return OfflineSetting_.get();
}

// ---------------------------------------------------------------------------------------
// Actions

void TFormMain::OpenModuleWindow(int MenuId, bool AutoShow)
{
    const TMainWindowFactory factory = MainWindowFactory(MenuId);
    if (!factory || !Global || !LoggedUser)
        return;
    // This window is the parent, but the dialog is owned here and deleted as soon as it closes, so
    // closed windows do not pile up until the program ends.
    std::unique_ptr<QDialog> window(factory({this, Global, LoggedUser.get(), MenuId, AutoShow}));
    if (!window)
        return;
    window->exec();
    window.reset();
    // Window 11 edits the global information, so the copy in Global->GlobalInfo is read again,
    // after that window is gone.
    if (MenuId == 11)
        EnsureGlobalInfo();
}

void TFormMain::ActionConnectExecute()
{
    if (Connect(true))
        LogIn();
}

void TFormMain::ActionDisconnectExecute()
{
    Disconnect();
}

// Differs from Connect only in the false it passes for Silent, which goes on to the connection.
void TFormMain::ActionChangeDatabaseExecute()
{
    if (Connect(false))
        LogIn();
}

void TFormMain::ActionLogInExecute()
{
    LogIn();
}

void TFormMain::ActionLogOffExecute()
{
    if (!Global || !LoggedUser)
        return;
    bool accepted = false;
    {
        auto window = TFormqoSYLogOff::Create(this, Global, LoggedUser.get());
        window->exec();
        accepted = window->Accepted;
    }
    // The old user's menus go before the next log-in window appears, and they stay away if that
    // one is cancelled. The connection remains open throughout.
    if (accepted) {
        ShowLoggedOff();
        LogIn();
    }
}

void TFormMain::ActionBackUpExecute()
{
    if (!Global)
        return;
    TqoBackUpMySQL backUp(this, Global);
    backUp.Run(true);
}

// Goes through close, so that closeEvent runs here just as it does when the window is closed by
// its frame.
void TFormMain::ActionQuitExecute()
{
    close();
}

// Developer and reserved accounts are turned away first. Others have to pass a log-in window for
// the user already logged in, and only when it is accepted does window 16 open.
void TFormMain::ActionChangePasswordExecute()
{
    if (!Global || !LoggedUser)
        return;
    if (LoggedUser->IsDeveloper || LoggedUser->IsReserved) {
        Global->ShowWarning(QStringLiteral("Maaf, developer tidak dapat mengganti password."));
        return;
    }
    bool accepted = false;
    {
        auto window = TFormqoSYLogIn::Create(this, Global, LoggedUser.get(), false);
        window->exec();
        accepted = window->Accepted;
    }
    if (accepted)
        OpenModuleWindow(16);
}

void TFormMain::ActionChangeBackgroundExecute()
{
    TqoSetting* s = settings();
    TqoFileDialogOptions o;
    o.Title = CompanyCaption(s->Company.Name, QStringLiteral("Change Background"));
    o.Folder = TqoDialogService::PictureFolder(s->Application.WallpaperFileName);
    o.Filter = QStringLiteral("Picture|*.bmp;*.jpg;*.jpeg;*.png;*.gif");
    const QString file = Dialogs().OpenFileName(o);
    // A cancelled dialog gives an empty name; like a file that is not there, it leaves the present
    // background and the setting alone.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Stored as an absolute path, so that the picture is found again whatever folder the program
    // is started from.
    s->Application.WallpaperFileName = QFileInfo(file).absoluteFilePath();
    s->SaveApplication();
    loadWallpaper();
}

void TFormMain::ActionStretchBackgroundExecute()
{
    TqoSetting* s = settings();
    // Turns the stored value round rather than reading the menu's tick, which the click has
    // already changed. loadWallpaper then sets the tick from the setting, so the setting decides.
    s->Application.WallpaperIsStretch = !s->Application.WallpaperIsStretch;
    s->SaveApplication();
    loadWallpaper();
}

void TFormMain::ActionUpdateExecute()
{
    const QString updater = UpdaterFileName();
    if (updater.isEmpty() || !Global)
        return;
    if (Global->Confirm(QStringLiteral("Update program sekarang ?")) != TqoDialogService::Yes)
        return;
    // The updater is started only once the connection is closed, and the program ends only if the
    // updater did start. If the start fails, the window stays open, disconnected, with the error
    // shown.
    if (Disconnect() && startUpdater(updater))
        close();
}

void TFormMain::ActionAboutExecute()
{
    TqoSetting* s = settings();
    TFormqoAbout about(this, s->Company.Name);
    about.Title = s->Application.Title;
    about.Version = QStringLiteral("v ") + FileVersionOf(QCoreApplication::applicationFilePath());
    about.Date = AboutDate;
    about.Developer = DeveloperCredit;
    about.exec();
}

// ---------------------------------------------------------------------------------------
// Window events

void TFormMain::loadWallpaper()
{
    TqoSetting* s = settings();
    const QString file = s->Application.WallpaperFileName;
    // Without a usable file the picture shown so far stays.
    if (!file.isEmpty() && QFileInfo::exists(file))
        Image->setPixmap(QPixmap(file));
    const bool stretch = s->Application.WallpaperIsStretch;
    // Setting the tick from code does not emit triggered, so the stretch handler is not called
    // again from here.
    Action(QStringLiteral("ActionStretchBackground"))->setChecked(stretch);
    Image->setScaledContents(stretch);
    Image->setGeometry(Panel->rect());
}

// Runs once, from the first showEvent. What it needs comes from settings(), so the title, picture
// and background colour are right even before a connection.
void TFormMain::FormShow()
{
    TqoSetting* s = settings();
    setWindowTitle(s->Company.Name);
    loadWallpaper();
    QPalette p = Panel->palette();
    p.setColor(QPalette::Window, qoWindowsColor(s->Color.MainBackgroundColor));
    Panel->setPalette(p);
}

void TFormMain::FormActivate()
{
    if (FirstActivation) {
        // Cleared before the reminders open: they are modal, and closing one activates this window
        // again, which would show them a second time. If the first activation comes before a
        // log-in, nothing is shown and LogIn shows them itself later.
        FirstActivation = false;
        ShowAutoReminders();
    }
}

void TFormMain::FormResize()
{
    // Leaves 70 pixels for the clock, which is 50 wide, and the gaps beside it. In a very narrow
    // window the width stops at 0 instead of going negative.
    StatusPanel0->setFixedWidth(qMax(0, statusBar()->width() - 70));
    // The picture stands in no layout, so it has to follow the panel's size by hand.
    Image->setGeometry(Panel->rect());
}

void TFormMain::TimerTimer()
{
    StatusPanel1->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TFormMain::ShowMaximizedOnScreen()
{
    // Without a window manager a maximise request does nothing: take the working area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void TFormMain::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    // A show event comes each time the window is shown again, after being hidden for instance, but
    // the set-up belongs to the first one.
    if (!Shown_) {
        Shown_ = true;
        FormShow();
    }
}

void TFormMain::changeEvent(QEvent* Event)
{
    QMainWindow::changeEvent(Event);
    // The same event also comes when the window loses activation, hence the second test.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormMain::resizeEvent(QResizeEvent* Event)
{
    QMainWindow::resizeEvent(Event);
    // Once closing has begun, a late resize no longer touches the status bar and the picture.
    if (!Closing_)
        FormResize();
}

void TFormMain::closeEvent(QCloseEvent* Event)
{
    Closing_ = true;
    // Stopped before the base class handles the event, so that no tick writes to the status panel
    // while the window goes away.
    Timer->stop();
    QMainWindow::closeEvent(Event);
}
