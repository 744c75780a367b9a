#include "sales/qoSAWindows.h"

#include "sales/qoARLHPPPenjualanForm.h"
#include "sales/qoARLKomisiSalesForm.h"
#include "sales/qoARLOmzetSalesForm.h"
#include "sales/qoARLRekapJualForm.h"
#include "sales/qoARTJualForm.h"
#include "sales/qoARTPenawaranForm.h"
#include "sales/qoARTRJualForm.h"
#include "sales/qoARTSOForm.h"
#include "shell/MainFormRegistry.h"

void RegisterSalesModule()
{
    RegisterMainWindow<TFormqoARTJual>(313);
    RegisterMainWindow<TFormqoARTPenawaran>(311);
    RegisterMainWindow<TFormqoARTSO>(312);
    RegisterMainWindow<TFormqoARTRJual>(314);
    RegisterMainWindow<TFormqoARLRekapJualMBrg>(341);
    RegisterMainWindow<TFormqoARLRekapJualMCust>(342);
    RegisterMainWindow<TFormqoARLRekapJualMSales>(343);
    RegisterMainWindow<TFormqoARLOmzetSales>(344);
    RegisterMainWindow<TFormqoARLHPPPenjualan>(345);
    RegisterMainWindow<TFormqoARLKomisiSales>(366);
}
