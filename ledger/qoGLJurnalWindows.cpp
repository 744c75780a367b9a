/*
 * Gives menu ids 903, 904, 908 and 911 their form classes; each form is built inside the
 * registered lambda from the request, not by the registration call itself.
 */
#include "ledger/qoGLJurnalWindows.h"

#include "forms/qoForm.h"
#include "ledger/qoGLMCurrencyForm.h"
#include "ledger/qoGLMTemplateForm.h"
#include "ledger/qoGLTJurnalForm.h"
#include "ledger/qoGLTKursForm.h"
#include "shell/MainFormRegistry.h"
#include "foundation/qoSYMUser.h"

namespace {

template <class TForm>
void registerList(int MenuId)
{
    RegisterMainWindow(MenuId, [](const TMainWindowRequest& r) -> QDialog* {
        // The request's user is dereferenced, so it must not be null.
        return CreateForm<TForm>(r.Owner, r.Global, *r.User, r.MenuId);
    });
}

}  // namespace

void RegisterGLJurnalWindows()
{
    registerList<TFormqoGLMCurrency>(903);
    registerList<TFormqoGLTKurs>(904);
    registerList<TFormqoGLMTemplate>(908);
    registerList<TFormqoGLTJurnal>(911);
}
