#include "payables/qoAPWindows.h"

#include "parties/qoAPMSup.h"
#include "payables/qoAPMSupForm.h"
#include "payables/qoAPMSupInputForm.h"
#include "payables/qoAPLHutJTForm.h"
#include "payables/qoAPLSaldoHutForm.h"
#include "payables/qoAPTKorHutForm.h"
#include "payables/qoAPTSASupForm.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterPayablesModule()
{
    RegisterMainWindow<TFormqoAPTSASup>(22);
    RegisterMainWindow<TFormqoAPMSup>(201);
    RegisterMainWindow<TFormqoAPTKorHut>(223);
    RegisterMainWindow<TFormqoAPLPosHut>(261);
    RegisterMainWindow<TFormqoAPLKartuHut>(262);
    RegisterMainWindow<TFormqoAPLRekapHut>(263);
    RegisterMainWindow<TFormqoAPLHutJT>(264);
    // Giros, goods receipts, delivery notes and the purchasing documents add their supplier.
    RegisterAddMasterForm<TFormqoAPMSupInput, TMSup>(201);
}
