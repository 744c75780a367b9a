/*
 * Ties each administration window to its menu number, so that the main window can create it on
 * request.
 */
#include "shell/qoSYWindows.h"

#include "shell/MainFormRegistry.h"
#include "shell/qoSYChangePasswordForm.h"
#include "shell/qoSYGlobalInfoForm.h"
#include "shell/qoSYHistoryTransForm.h"
#include "shell/qoSYMLevelForm.h"
#include "shell/qoSYMUserForm.h"
#include "shell/qoSYReminderForm.h"
#include "shell/qoSYRepairDataForm.h"

void RegisterShellWindows()
{
    RegisterMainWindow<TFormqoSYGlobalInfo>(11);
    RegisterMainWindow<TFormqoSYHistoryTrans>(12);
    RegisterMainWindow<TFormqoSYReminder>(13);
    RegisterMainWindow<TFormqoSYMLevel>(14);
    RegisterMainWindow<TFormqoSYMUser>(15);
    // This window is created from owner, global and user alone, without a menu id, hence its own
    // function.
    RegisterMainWindow(16, [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TFormqoSYChangePassword>(r.Owner, r.Global, r.User);
    });
    RegisterMainWindow<TFormqoSYRepairData>(17);
}
