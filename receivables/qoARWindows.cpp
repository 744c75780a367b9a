/*
 * Connects the receivables windows to the program's menu numbers, so the shell can open them
 * without naming their classes. Salesman and customer entry forms are registered a second way, for
 * other modules that offer to add one. It also gives the reminder a function that supplies the SQL
 * of the open items.
 */
#include "receivables/qoARWindows.h"

#include "receivables/qoARLPiutJTForm.h"
#include "receivables/qoARLUmurPiutForm.h"
#include "receivables/qoARLKartuPiutForm.h"
#include "receivables/qoARLPosPiutForm.h"
#include "receivables/qoARLRekapPiutForm.h"
#include "receivables/qoARLTBPiutHrnForm.h"
#include "receivables/qoARMCustForm.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARMSalesForm.h"
#include "receivables/qoARTBPiutForm.h"
#include "receivables/qoARTDPCustForm.h"
#include "receivables/qoARTKorPiutForm.h"
#include "receivables/qoARTRef.h"
#include "receivables/qoARTSACustForm.h"
#include "shell/MainFormRegistry.h"
#include "parties/qoARMSales.h"
#include "receivables/qoARMSalesInputForm.h"
#include "shell/qoSYModuleServices.h"

void RegisterReceivablesModule()
{
    RegisterMainWindow<TFormqoARTSACust>(23);
    RegisterMainWindow<TFormqoARMSales>(301);
    RegisterMainWindow<TFormqoARMCust>(302);

    // Item categories offer to add their sales manager; giros, cash and bank windows and
    // delivery notes their customer.
    RegisterAddMasterForm<TFormqoARMSalesInput, TMSales>(301);
    // Uses the same number as the customer list window above, so both belong to one menu entry.
    RegisterAddMasterForm<TFormqoARMCustInput, TMCust>(302);
    RegisterMainWindow<TFormqoARTDPCust>(321);
    RegisterMainWindow<TFormqoARTBPiut>(322);
    RegisterMainWindow<TFormqoARTKorPiut>(323);
    RegisterMainWindow<TFormqoARLTBPiutHrn>(351);
    RegisterMainWindow<TFormqoARLPosPiut>(361);
    RegisterMainWindow<TFormqoARLKartuPiut>(362);
    RegisterMainWindow<TFormqoARLRekapPiut>(363);
    RegisterMainWindow<TFormqoARLPiutJT>(364);
    RegisterMainWindow<TFormqoARLUmurPiut>(365);

    // The reminder's receivables falling due: every kind of open item, corrections included.
    ReminderSources().ReceivableOpenItems = [](TqoGlobal* Global, QString& SQL) {
        // The empty kind and -1 select no single item, and the empty code with 0 leaves no receipt
        // out. The query object is temporary and has no owner; only its SQL text is kept.
        SQL = qoAR::TDBTRef(nullptr, Global, true).BuildRefSql(QString(), -1, QString(), 0);
        return !SQL.isEmpty();
    };
}
