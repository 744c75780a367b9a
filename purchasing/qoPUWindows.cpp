#include "purchasing/qoPUWindows.h"

#include "purchasing/qoAPLTBeliHrnForm.h"
#include "purchasing/qoAPLTPOHrnForm.h"
#include "purchasing/qoAPTBeliForm.h"
#include "purchasing/qoAPTPO.h"
#include "purchasing/qoAPTPOForm.h"
#include "purchasing/qoAPTRBeliForm.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterPurchasingModule()
{
    RegisterMainWindow<TFormqoAPTPO>(211);
    RegisterMainWindow<TFormqoAPTBeli>(212);
    RegisterMainWindow<TFormqoAPTRBeli>(213);
    RegisterMainWindow<TFormqoAPLTPOHrn>(231);
    RegisterMainWindow<TFormqoAPLTBeliHrn>(232);

    // The reminder's orders not yet received read every order line with what goods receipts
    // and receipt-less purchases took of it.
    ReminderSources().PurchaseOrderLines = [](TqoGlobal* Global, QString& SQL) {
        return TDBTPO(nullptr, Global).BuildDetailSql(SQL);
    };
}
