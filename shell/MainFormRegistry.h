#pragma once
#include <QString>
#include <functional>
#include <type_traits>

#include "forms/qoForm.h"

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

// The factory of a window built the usual way: a list or tool window on the logged user's
// record (owner, context, user, menu number, and the window-layout name where it takes one),
// or a report window on a pointer to it. Each module lists its windows with these in its one
// registration function, which the program start calls:
//     RegisterMainWindow<TFormqoGLMCurrency>(903);
template <class TForm>
TMainWindowFactory MainWindowOf()
{
    return [](const TMainWindowRequest& r) -> QDialog* {
        if constexpr (std::is_constructible_v<TForm, QWidget*, TqoGlobal*, const TMUser&, int, QString>)
            return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId, QString());
        else if constexpr (std::is_constructible_v<TForm, QWidget*, TqoGlobal*, const TMUser&, int>)
            return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId);
        else
            return CreateForm<TForm>(r.Owner, r.Global, r.User, r.MenuId);
    };
}
template <class TForm>
void RegisterMainWindow(int MenuId)
{
    RegisterMainWindow(MenuId, MainWindowOf<TForm>());
}

// Another list's window opened from a list: the window of MenuId on the acting user, modal,
// its filter row 1 preset to Field and Text. False when no window is registered for MenuId
// (the list that would open it belongs to a subsystem not built yet) or it is no list.
bool OpenListWindow(QWidget* Owner, TqoGlobal* Global, TMUser& User, int MenuId,
                    const QString& Field, const QString& Text);
