#include "shell/qoSYWindows.h"

#include "shell/MainFormRegistry.h"
#include "shell/qoSYChangePasswordForm.h"
#include "shell/qoSYGlobalInfoForm.h"
#include "shell/qoSYHistoryTransForm.h"
#include "shell/qoSYMLevelForm.h"
#include "shell/qoSYMUserForm.h"
#include "shell/qoSYReminderForm.h"
#include "shell/qoSYRepairDataForm.h"

namespace {

template <class TForm>
TMainWindowFactory list()
{
    return [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId, QString());
    };
}

template <class TForm>
TMainWindowFactory tool()
{
    return [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId);
    };
}

}  // namespace

void RegisterShellWindows()
{
    RegisterMainWindow(11, tool<TFormqoSYGlobalInfo>());
    RegisterMainWindow(12, list<TFormqoSYHistoryTrans>());
    RegisterMainWindow(13, list<TFormqoSYReminder>());
    RegisterMainWindow(14, list<TFormqoSYMLevel>());
    RegisterMainWindow(15, list<TFormqoSYMUser>());
    RegisterMainWindow(16, [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TFormqoSYChangePassword>(r.Owner, r.Global, r.User);
    });
    RegisterMainWindow(17, tool<TFormqoSYRepairData>());
}
