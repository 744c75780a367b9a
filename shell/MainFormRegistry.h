#pragma once
#include <functional>

class QDialog;
class QWidget;
class TqoGlobal;
struct TMUser;

// What a module window receives when the main window opens it.
struct TMainWindowRequest {
    QWidget* Owner = nullptr;   // the main window
    TqoGlobal* Global = nullptr;
    TMUser* User = nullptr;     // the logged user
    int MenuId = 0;             // the action's menu number
    bool AutoShow = false;      // the stock report opened by the automatic reminders
};

// Makes the window for one menu number. The main window shows it modally and destroys it;
// nullptr opens nothing. A window that serves two menu numbers with a direction of its own
// is registered twice, each factory binding its direction:
//     RegisterMainWindow(811, [](const TMainWindowRequest& r) {
//         return TFormqoKBTTransfer::Create(r.Owner, r.Global, r.User, r.MenuId, 1).release();
//     });
using TMainWindowFactory = std::function<QDialog*(const TMainWindowRequest&)>;

// Module windows join the main window's menu here, by menu number; the action table of the
// main window never changes for them. An action whose menu number has no factory stays in
// the menu (by the user's rights) but is disabled. Registering a number again replaces its
// factory. Numbers the main window handles itself before opening the window:
//   11 Global Information: the company record is reloaded after the window closes;
//   13 Setting Reminder: also opened by the automatic reminders after a log-in;
//   16 Change Password: opened after the password was typed again;
//   151 stock report: the automatic reminders open it with AutoShow true.
void RegisterMainWindow(int MenuId, TMainWindowFactory Factory);
void UnregisterMainWindow(int MenuId);
// The factory of MenuId; empty when none is registered.
TMainWindowFactory MainWindowFactory(int MenuId);

// Registers every module window the program has. Each subsystem adds one call to
// its own registration function here (MainFormRegistry.cpp); called once by the program start.
void RegisterModuleWindows();
