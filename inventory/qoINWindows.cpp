/*
 * Makes the inventory windows and two repair services available to the shell. Each window is
 * registered under a number, and the repair services receive functions that create the FIFO cost
 * run and the item picker when asked. RegisterInventoryModule must run before the shell looks up
 * any of them.
 */
#include "inventory/qoINWindows.h"

#include "inventory/qoINMBrg.h"
#include "inventory/qoINLKartuStockForm.h"
#include "inventory/qoINLPosStockForm.h"
#include "inventory/qoINLRekapStockForm.h"
#include "inventory/qoINLTPenyesuaianHrnForm.h"
#include "inventory/qoINTPenyesuaianForm.h"
#include "inventory/qoINTSABrgForm.h"
#include "inventory/qoINMStnForm.h"
#include "inventory/qoINMKategoriBrgForm.h"
#include "inventory/qoINMBrgForm.h"
#include "inventory/qoINMBiayaForm.h"
#include "inventory/qoRunFIFO.h"
#include "shell/MainFormRegistry.h"
#include "shell/qoSYModuleServices.h"

namespace {

// The FIFO cost run as the shell's data-repair window asks for it.
class TRepairRunFIFO : public TFIFOCostRun {
public:
    // The run takes the bar before the label, the reverse of this constructor.
    TRepairRunFIFO(QLabel* Label, QProgressBar* Bar, TqoGlobal* Global)
        : Run_(nullptr, Global, Bar, Label)
    {
    }
    bool Run(const QString& IdMBrgList, const QDate& Start, bool UpdateHPPTPenyesuaian,
             bool UpdateHPPTBeli) override
    {
        // Start moves from second place to last. The two flags are both bool, so swapping them
        // would still compile.
        return Run_.Run(IdMBrgList, UpdateHPPTPenyesuaian, UpdateHPPTBeli, Start);
    }
    QStringList SQL() const override { return Run_.RunSQL; }
    QStringList GetSQL() const override { return {Run_.GetSQL()}; }

private:
    TRunFIFO Run_;
};

}  // namespace

void RegisterInventoryModule()
{
    RegisterMainWindow<TFormqoINTSABrg>(21);
    RegisterMainWindow<TFormqoINTPenyesuaian>(113);
    RegisterMainWindow<TFormqoINMStn>(101);
    RegisterMainWindow<TFormqoINMJenisBrg>(102);
    RegisterMainWindow<TFormqoINMKategoriBrg>(103);
    RegisterMainWindow<TFormqoINMMerk>(104);
    RegisterMainWindow<TFormqoINMBrg>(105);
    RegisterMainWindow<TFormqoINMBiaya>(106);

    // Held by reference, so the assignments reach the shared object and not a copy.
    TRepairServices& repair = RepairServices();
    // The owner widget is ignored because the returned unique_ptr owns the run.
    repair.CreateRunFIFO = [](QWidget*, QLabel* Label, QProgressBar* Bar, TqoGlobal* Global) {
        return std::unique_ptr<TFIFOCostRun>(new TRepairRunFIFO(Label, Bar, Global));
    };
    repair.CreateItemBrowse = [](QWidget* Owner, TqoGlobal* Global) {
        // The table lives as long as the window that owns it, and its picker with it.
        return (new TDBMBrg(Owner, Global, 1))->Browse();
    };
    RegisterMainWindow<TFormqoINLTPenyesuaianHrn>(133);
    // The automatic reminders open the stock report in its minimum-stock mode.
    RegisterMainWindow(151, [](const TMainWindowRequest& r) -> QDialog* {
        // Written out because this window also takes AutoShow from the request.
        return CreateForm<TFormqoINLPosStock>(r.Owner, r.Global, r.User, r.MenuId, r.AutoShow);
    });
    RegisterMainWindow<TFormqoINLKartuStock>(152);
    RegisterMainWindow<TFormqoINLRekapStock>(153);
}
