#include "purchasing/qoPUWindows.h"

#include "purchasing/qoAPLTPOHrnForm.h"
#include "purchasing/qoAPTPOForm.h"
#include "shell/MainFormRegistry.h"

void RegisterPurchasingModule()
{
    RegisterMainWindow<TFormqoAPTPO>(211);
    RegisterMainWindow<TFormqoAPLTPOHrn>(231);
}
