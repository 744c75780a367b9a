/*
 * Ties menu numbers to the sales windows, so that the main window can open them by number, and
 * lends the reminder its query over sales order lines. The numbers have to agree with the tags in
 * the main window's action list, where an action whose number has no factory stays disabled.
 */
#include "sales/qoSAWindows.h"

#include "sales/qoARLHPPPenjualanForm.h"
#include "sales/qoARLKomisiSalesForm.h"
#include "sales/qoARLOmzetSalesForm.h"
#include "sales/qoARLRekapJualForm.h"
#include "sales/qoARLTJualHrnForm.h"
#include "sales/qoARLTPenawaranHrnForm.h"
#include "sales/qoARLTSOHrnForm.h"
#include "sales/qoARTJualForm.h"
#include "sales/qoARTPenawaranForm.h"
#include "sales/qoARTRJualForm.h"
#include "sales/qoARTSOForm.h"
#include "sales/qoARTSO.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterSalesModule()
{
    RegisterMainWindow<TFormqoARTJual>(313);
    RegisterMainWindow<TFormqoARTPenawaran>(311);
    RegisterMainWindow<TFormqoARTSO>(312);
    RegisterMainWindow<TFormqoARTRJual>(314);
    RegisterMainWindow<TFormqoARLRekapJualMBrg>(341);
    RegisterMainWindow<TFormqoARLRekapJualMCust>(342);
    RegisterMainWindow<TFormqoARLRekapJualMSales>(343);
    // 241 and 242 stand in the Account Payment menu, yet the two purchase recaps are registered
    // here, next to the sales recaps.
    RegisterMainWindow<TFormqoAPLRekapBeliMBrg>(241);
    RegisterMainWindow<TFormqoAPLRekapBeliMSup>(242);
    RegisterMainWindow<TFormqoARLOmzetSales>(344);
    RegisterMainWindow<TFormqoARLHPPPenjualan>(345);
    RegisterMainWindow<TFormqoARLKomisiSales>(366);
    RegisterMainWindow<TFormqoARLTPenawaranHrn>(331);
    RegisterMainWindow<TFormqoARLTSOHrn>(332);
    RegisterMainWindow<TFormqoARLTJualHrn>(333);

    // The reminder's orders not yet delivered read every order line with what delivery notes
    // and note-less invoices took of it.
    ReminderSources().SalesOrderLines = [](TqoGlobal* Global, QString& SQL) {
        // The query object lives for this call alone; the text travels by the reference SQL, and
        // BuildDetailSql's own answer goes back to the caller.
        return TDBTSO(nullptr, Global).BuildDetailSql(SQL);
    };
}
