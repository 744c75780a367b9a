/*
 * Connects the payables windows to the main program through shared registries. One call registers
 * the form classes under their menu numbers, adds the supplier input form as an add-master form
 * and gives the reminder a callback for its query.
 */
#include "payables/qoAPWindows.h"

#include "parties/qoAPMSup.h"
#include "payables/qoAPMSupForm.h"
#include "payables/qoAPMSupInputForm.h"
#include "payables/qoAPLHutJTForm.h"
#include "payables/qoAPLSaldoHutForm.h"
#include "payables/qoAPLTBHutHrnForm.h"
#include "payables/qoAPTBHutForm.h"
#include "payables/qoAPTDPSupForm.h"
#include "payables/qoAPTRef.h"
#include "payables/qoAPTKorHutForm.h"
#include "payables/qoAPTSASupForm.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

void RegisterPayablesModule()
{
    RegisterMainWindow<TFormqoAPTSASup>(22);
    RegisterMainWindow<TFormqoAPMSup>(201);
    RegisterMainWindow<TFormqoAPTDPSup>(221);
    RegisterMainWindow<TFormqoAPTBHut>(222);
    RegisterMainWindow<TFormqoAPTKorHut>(223);
    RegisterMainWindow<TFormqoAPLTBHutHrn>(251);
    RegisterMainWindow<TFormqoAPLPosHut>(261);
    RegisterMainWindow<TFormqoAPLKartuHut>(262);
    RegisterMainWindow<TFormqoAPLRekapHut>(263);
    RegisterMainWindow<TFormqoAPLHutJT>(264);
    // Giros, goods receipts, delivery notes and the purchasing documents add their supplier.
    RegisterAddMasterForm<TFormqoAPMSupInput, TMSup>(201);

    // The reminder's payables falling due: every kind of open item, corrections included.
    ReminderSources().PayableOpenItems = [](TqoGlobal* Global, QString& SQL) {
        // The table object is a temporary without an owner and is gone after this statement; only
        // the SQL text leaves the callback. The result is false when that text is empty, so the
        // caller can tell that there is no query to run.
        SQL = qoAP::TDBTRef(nullptr, Global, true).BuildRefSql(QString(), -1, QString(), 0);
        return !SQL.isEmpty();
    };
}
