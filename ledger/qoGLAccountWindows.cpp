/*
 * Ties three menu ids to form classes through one template: each instantiation registers a
 * captureless lambda that builds its form from the owner, user and menu id of the request it
 * receives.
 */
#include "ledger/qoGLAccountWindows.h"

#include "ledger/qoGLMJenisPrkForm.h"
#include "ledger/qoGLMPrkForm.h"
#include "ledger/qoGLTSAPrkForm.h"
#include "shell/MainFormRegistry.h"

namespace {
template <class TForm>
void registerList(int MenuId)
{
    RegisterMainWindow(MenuId, [](const TMainWindowRequest& r) -> QDialog* {
        return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId, QString());
    });
}
}  // namespace

void RegisterLedgerAccountWindows()
{
    registerList<TFormqoGLMJenisPrk>(905);
    registerList<TFormqoGLMPrk>(906);
    registerList<TFormqoGLTSAPrk>(28);
}
