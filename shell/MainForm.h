#pragma once
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "shell/MainFormRegistry.h"
#include "shell/qoSplashForm.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class TqoGlobal;
class TqoSetting;
class TDBMUser;
struct TMUser;

// The program's main window: owns the context object, the logged user and the rights checker
// for as long as a connection lives; connects, checks the program's version against the
// database, seeds the first rows, runs log-in and log-off and shows only the actions the
// logged user may use.
//
// The action list (ActionList) holds, in order, the nine menu headers (Tag -1), each followed
// by its actions (Tag > 0: the menu number; Tag 0: always shown), and last ActionLine. The
// Tag is each action's data(); every action's objectName is its name ("ActionMStn"); the
// headers are the menus' own actions. Module windows are opened through the factories of
// MainFormRegistry.h; an action without one is disabled.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* Parent = nullptr);
    ~TFormMain() override;

    TqoGlobal* Global = nullptr;            // absent while disconnected
    std::unique_ptr<TMUser> LoggedUser;     // IdMUser 0 while nobody is logged in
    TDBMUser* DBUser = nullptr;
    bool FirstActivation = true;

    QFrame* Panel;
    QLabel* Image;
    QLabel* LabelUserName;
    QLabel* LabelUserNameShadow;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QTimer* Timer;
    QList<QAction*> ActionList;

    // The action (or menu header) of that name; nullptr when there is none.
    QAction* Action(const QString& Name) const;

    // How Connect makes the context object; the default reads the configuration files of
    // the running program. Tests and the benchmark point it at their own settings.
    std::function<TqoGlobal*(QObject* Owner)> GlobalFactory;
    // The program's version as the version check and the company row see it.
    QString ProgramVersion;

    bool Connect(bool Silent);
    bool Disconnect();
    bool LogIn();
    // Keys typed at the splash while the program connected: the first log-in types them.
    TqoTypedKeys TypedAhead;
    void ApplyRights(const TMUser& User);
    void ShowLoggedOff();
    void UpdateActionStates();
    // False when the versions do not allow work without a question; Continue tells whether
    // the database is newer in the fourth part alone. Also false (Continue false) when the
    // schema step or storing the version failed; the error has been shown then.
    bool CheckVersion(bool& Continue);
    // Whether the database has been through every schema upgrade step this program knows;
    // when not, the error names the administrator's upgrade command. The program's own
    // account has no right to change the schema, so it never runs a step itself.
    bool UpgradeSchema();
    // The number of the program's last schema upgrade step (schema/upgrade/NNN-*.sql).
    static int SchemaSteps();
    bool EnsureGlobalInfo();
    void ShowAutoReminders();

    enum class TVersionOrder { DatabaseOlder, Equal, DatabaseNewerFourth, DatabaseNewerLeading };
    // A text with fewer than four parts, or with a part that is not a whole number, counts as
    // 0.0.0.0; parts after the fourth are ignored.
    static QList<int> VersionParts(const QString& Version);
    static TVersionOrder CompareVersions(const QString& Database, const QString& Program);

    // The updater "UpgradeVersion.Exe" in the program's folder; empty when it is not there as
    // an executable file.
    QString UpdaterFileName() const;
    // The folder of the program file, ending with "/".
    QString ProgramFolder() const;

    // Sizes the window to the screen's working area and shows it maximised.
    void ShowMaximizedOnScreen();

    // Action handlers.
    void ActionConnectExecute();
    void ActionDisconnectExecute();
    void ActionChangeDatabaseExecute();
    void ActionLogInExecute();
    void ActionLogOffExecute();
    void ActionBackUpExecute();
    void ActionQuitExecute();
    void ActionChangePasswordExecute();
    void ActionChangeBackgroundExecute();
    void ActionStretchBackgroundExecute();
    void ActionUpdateExecute();
    void ActionAboutExecute();
    // Opens the registered window of the action's menu number, modally.
    void OpenModuleWindow(int MenuId, bool AutoShow = false);

    void FormShow();
    void FormActivate();
    void FormResize();
    void TimerTimer();

protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void buildActions();
    void applyVisibility(const std::function<bool(int Tag)>& Granted, bool Everything);
    bool seed();
    bool startUpdater(const QString& Updater);
    void loadWallpaper();
    // The settings of the context object, or while disconnected the configuration files'.
    TqoSetting* settings();

    std::unique_ptr<TqoSetting> OfflineSetting_;
    bool Shown_ = false;
    bool Closing_ = false;
    bool VersionFailed_ = false;
};
