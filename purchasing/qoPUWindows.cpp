#include "purchasing/qoPUWindows.h"

#include "purchasing/qoAPLTBeliHrnForm.h"
#include "purchasing/qoAPLTPOHrnForm.h"
#include "purchasing/qoAPTBeliForm.h"
#include "purchasing/qoAPTPOForm.h"
#include "purchasing/qoAPTRBeliForm.h"
#include "shell/MainFormRegistry.h"

void RegisterPurchasingModule()
{
    RegisterMainWindow<TFormqoAPTPO>(211);
    RegisterMainWindow<TFormqoAPTBeli>(212);
    RegisterMainWindow<TFormqoAPTRBeli>(213);
    RegisterMainWindow<TFormqoAPLTPOHrn>(231);
    RegisterMainWindow<TFormqoAPLTBeliHrn>(232);
}
