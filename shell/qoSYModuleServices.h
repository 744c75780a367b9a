#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "forms/qoForm.h"

class QLabel;
class QProgressBar;
class QWidget;
class TFormqoBrowse;
class TqoGlobal;
class TqoTable;

// What the shell's reminder and data-repair windows take from the modules that come later.
// Each module fills its entries when it registers its windows; an entry left empty means the
// module is not there yet, and the window leaves that part out (its check box hidden) or
// refuses to run.

// One SELECT over the open lines or items a reminder part reads. The builder may prepare
// temporary tables on the shared connection first; false when a statement failed (reported).
using TReminderSqlBuilder = std::function<bool(TqoGlobal* Global, QString& SQL)>;

struct TReminderSources {
    // Every line of every live purchase order with BuktiTPO, TglTPO, DeliveryTime, Void,
    // Qty, QtyLPB, QtyBeli, IdTPO, KdMSup, NmMSup, NmMBrg.
    TReminderSqlBuilder PurchaseOrderLines;
    // Every line of every live sales order with BuktiTSO, TglTSO, DeliveryTime, Void, Qty,
    // QtySJ, QtyJual, IdTSO, KdMCust, NmMCust, NmMBrg.
    TReminderSqlBuilder SalesOrderLines;
    // The customers' open items of every kind, corrections included, no as-of date:
    // JenisTRef, BuktiTRef, TglTRef, TglJT, IdMCurrency, Nominal, Saldo, IdMSales, IdMCust.
    TReminderSqlBuilder ReceivableOpenItems;
    // The suppliers' open items likewise, with IdMSup.
    TReminderSqlBuilder PayableOpenItems;
};
TReminderSources& ReminderSources();

// The FIFO cost run of the stock: rebuilds the cost layers and the cost of the outgoing lines
// of the listed items (empty list: every item) from the start date on. It reports its steps
// in the label and the bar it was made with.
class TFIFOCostRun {
public:
    virtual ~TFIFOCostRun() = default;
    virtual bool Run(const QString& IdMBrgList, const QDate& Start, bool UpdateHPPTPenyesuaian,
                     bool UpdateHPPTBeli) = 0;
    // The run's own SQL text and that of its first working query, for the debug display.
    virtual QStringList SQL() const = 0;
    virtual QStringList GetSQL() const = 0;
};

struct TRepairServices {
    std::function<std::unique_ptr<TFIFOCostRun>(QWidget* Owner, QLabel* Label, QProgressBar* Bar,
                                                TqoGlobal* Global)>
        CreateRunFIFO;
    // The picker of stocked items (filter column 0 the code, 1 the name), owned by Owner.
    std::function<TFormqoBrowse*(QWidget* Owner, TqoGlobal* Global)> CreateItemBrowse;
};
TRepairServices& RepairServices();

// Module data every database needs, written at each connect inside the shell's one seed
// transaction (a fresh database gets its first rows at once, a failure leaves none). A seed
// writes only what is missing and returns false when a statement failed. Registering a name
// again replaces its seed; seeds run in the order of their first registration.
using TConnectSeed = std::function<bool(TqoGlobal* Global)>;
void RegisterConnectSeed(const QString& Name, TConnectSeed Seed);
const QList<QPair<QString, TConnectSeed>>& ConnectSeeds();

// How the company profile finds and picks the company's own bank account that customers pay
// into; the cash and bank module fills it. Left empty, no account is found and the picker
// does not open.
struct TCompanyAccountServices {
    // The bank-account table (a row's code is its number, its name the holder), owned by Owner.
    std::function<TqoTable*(QWidget* Owner, TqoGlobal* Global)> CreateTable;
    // The picker of active accounts, owned by Owner.
    std::function<TFormqoBrowse*(QWidget* Owner, TqoGlobal* Global)> CreateBrowse;
};
TCompanyAccountServices& CompanyAccountServices();

// The entry windows of masters that windows of other modules offer to add (Shift+F3, "Add
// Master"), by the master's menu number; the master's module registers its own. The window
// opens on a fresh record in mode 1 under that menu number; the new row is not taken into
// the calling field. Unregistered: nothing opens.
struct TMUser;
class TFormqoEntry;
class TqoLookupField;
using TAddMasterWindow =
    std::function<void(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)>;
void RegisterAddMasterWindow(int MenuId, TAddMasterWindow Open);
void OpenAddMasterWindow(int MenuId, QWidget* Owner, TqoGlobal* Global, TMUser* User);
// The usual add window: TForm on a fresh TRecord in mode 1, shown modally and destroyed.
template <class TForm, class TRecord>
void RegisterAddMasterForm(int MenuId)
{
    RegisterAddMasterWindow(MenuId, [](QWidget* Owner, TqoGlobal* Global, TMUser* User, int Menu) {
        TRecord record;
        std::unique_ptr<TForm> form(CreateForm<TForm>(Owner, Global, User, Menu, &record, 1));
        form->exec();
    });
}
// The lookup field Field of Window adds its master through the window registered for
// MasterMenuId (Shift+F3 and its add button), for an acting user who may add there.
void OfferRegisteredAddMaster(TFormqoEntry* Window, TqoLookupField* Field, int MasterMenuId);
