/*
 * Gives the priced sales input windows their parties and their item lines. Each party has a lookup
 * field and a loaded record (MSales, MSalesManager, MCust), and much of the code keeps the two in
 * step. A row taken in a field loads the record, and then the manager or the payment terms that
 * depend on it. The Show methods go the other way, from an id to record and field, and
 * CheckParties lines both up once more before a save.
 */
#include "sales/qoARItemDocInputForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "forms/qoBusyScope.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "shell/qoSYModuleServices.h"

namespace {

constexpr int kMenuMCust = 302;

}  // namespace

TFormqoARItemDocInput::TFormqoARItemDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                             int MenuId, int Mode, bool ManagerEditor)
    : TFormqoPricedDocInput(Owner, Global, User, MenuId, Mode, QStringLiteral("Piutang"), true),
      DBMBrg(new TDBMBrg(this, Global, 0)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    // The parties: salesman, manager, customer.
    PartyLayout = new QGridLayout;
    Sales = new TqoLookupField(this, Global, DBMSales, QStringLiteral("MSales"));
    Sales->Subject = QStringLiteral("Kode Sales");
    Sales->Browse = [this] { return DBMSales->Browse(); };
    PartyLayout->addWidget(NewCaption(QStringLiteral("Sales :"), true, "LabelKdMSales"), 0, 0);
    PartyLayout->addWidget(Sales, 0, 1);
    // Without ManagerEditor the manager is only a label that follows the salesman, and no
    // SalesManager field is created, which is why the other methods test it before use.
    // LabelNmMSalesManager is set in both cases.
    if (ManagerEditor) {
        SalesManager = new TqoLookupField(this, Global, DBMSales, QStringLiteral("MSalesManager"));
        SalesManager->Subject = QStringLiteral("Kode Sales Manager");
        SalesManager->Browse = [this] { return DBMSales->Browse(); };
        LabelNmMSalesManager = SalesManager->LabelNama;
        PartyLayout->addWidget(NewCaption(QStringLiteral("Sales Mng :"), false, "LabelKdMSalesManager"), 1, 0);
        PartyLayout->addWidget(SalesManager, 1, 1);
        connect(SalesManager, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
            // An id of 0 skips the query, and a failed load clears the record, so the previous
            // manager never lingers.
            if (!Row.Id || !DBMSales->GetById(Row.Id, MSalesManager)) MSalesManager.Clear();
        });
    } else {
        LabelNmMSalesManager = new QLabel(this);
        LabelNmMSalesManager->setObjectName(QStringLiteral("LabelNmMSalesManager"));
        PartyLayout->addWidget(NewCaption(QStringLiteral("Sales Manager :"), false, "LabelSalesManager"), 1, 0);
        PartyLayout->addWidget(LabelNmMSalesManager, 1, 1);
    }
    Customer = new TqoLookupField(this, Global, DBMCust, QStringLiteral("MCust"));
    Customer->Subject = QStringLiteral("Kode Customer");
    Customer->Browse = [this] { return DBMCust->Browse(); };
    Customer->MasterMenuId = kMenuMCust;
    Customer->ButtonAdd->setToolTip(QStringLiteral("Tambah Master Customer"));
    // The lambda captures only this, so the member has to be written this->Global: the bare name
    // would mean the constructor's parameter.
    Customer->AddMaster = [this] {
        if (MayAddMaster(kMenuMCust)) OpenAddMasterWindow(kMenuMCust, this, this->Global, ActiveUser);
    };
    PartyLayout->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 2, 0);
    PartyLayout->addWidget(Customer, 2, 1);
    PartyLayout->setColumnStretch(1, 1);
    MasterLayout->addLayout(PartyLayout, 0, 2, 4, 1);
    // A salesman taken brings his manager, a customer his terms.
    connect(Sales, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        // The record is settled before LoadSalesManagerOf reads its IdMSalesManager; in the other
        // order the previous salesman's manager would be shown.
        if (!Row.Id || !DBMSales->GetById(Row.Id, MSales)) MSales.Clear();
        LoadSalesManagerOf();
    });
    connect(Customer, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        // Loaded first for the same reason: ApplyCustomerTerms copies the terms out of MCust.
        if (!Row.Id || !DBMCust->GetById(Row.Id, MCust)) MCust.Clear();
        ApplyCustomerTerms();
    });

    for (QWidget* e : {static_cast<QWidget*>(Sales->Edit), static_cast<QWidget*>(Customer->Edit)})
        WatchEditor(e);
    if (SalesManager) WatchEditor(SalesManager->Edit);
}

void TFormqoARItemDocInput::SetupItemLines(const QString& KeyField, const QString& HeaderField,
                                           const QList<TqoGridColumn>& Extra, int NameWidth,
                                           bool StockPicker, const QString& JenisTrans)
{
    // The lines object gets its settings before SetupPricedLines receives it.
    Lines = new TqoINBrgLines(ClientDataSet, Global, DBMBrg, this);
    Lines->NewLine = [this](TqoMemDataSet& ds) { NewLine(ds); };
    Lines->WithStock = StockPicker;
    Lines->JenisTrans = JenisTrans;
    // Asked at each call, so an id the document gets later is seen; a binding without an id counts
    // as 0.
    Lines->IdTrans = [this] { return Binding().Id ? *Binding().Id : 0; };
    PickItem = [this] { Lines->Pick(); };
    SetupPricedLines(Lines, KeyField, HeaderField, Extra, NameWidth);
}

void TFormqoARItemDocInput::SetMode(int mode)
{
    // The base goes first, so the state given to the party fields below is the one that stays.
    // Mode 3 is viewing: the edits turn read-only and their browse buttons are disabled.
    TFormqoPricedDocInput::SetMode(mode);
    const bool view = mode == 3;
    for (TqoLookupField* f : {Sales, SalesManager, Customer})
        if (f) {
            SetEditorReadOnly(f->Edit, view);
            f->ButtonBrowse->setEnabled(!view);
        }
}

void TFormqoARItemDocInput::ApplyCustomerTerms()
{
    ShowTerms({MCust.CaraBayar, MCust.CaraBayarDPP, MCust.CaraBayarTempo, MCust.CaraBayarKeterangan});
}

void TFormqoARItemDocInput::ShowMSales(int Id)
{
    // The field below is set from the record and not from Id, so an id that cannot be loaded does
    // not stay in the field while the record is empty.
    if (!Id || !DBMSales->GetById(Id, MSales)) MSales.Clear();
    Sales->SetId(MSales.IdMSales);
}

void TFormqoARItemDocInput::ShowMSalesManager(int Id)
{
    if (!Id || !DBMSales->GetById(Id, MSalesManager)) MSalesManager.Clear();
    // The loaded record goes to the field or, in windows without one, to the label as a name.
    if (SalesManager)
        SalesManager->SetId(MSalesManager.IdMSales);
    else
        LabelNmMSalesManager->setText(MSalesManager.NmMSales);
}

void TFormqoARItemDocInput::ShowMCust(int Id)
{
    if (!Id || !DBMCust->GetById(Id, MCust)) MCust.Clear();
    Customer->SetId(MCust.IdMCust);
}

// The manager comes from the caller's own id and not from the salesman's record, so a document can
// show a manager other than the one its salesman has now.
void TFormqoARItemDocInput::ShowParties(int IdMSales, int IdMSalesManager, int IdMCust)
{
    ShowMSales(IdMSales);
    ShowMSalesManager(IdMSalesManager);
    ShowMCust(IdMCust);
}

void TFormqoARItemDocInput::LoadSalesManagerOf() { ShowMSalesManager(MSales.IdMSalesManager); }

bool TFormqoARItemDocInput::required(TqoLookupField* Field, const QString& Caption)
{
    // Blank text, spaces included, gets the warning and the focus; for other text the result of
    // Recheck decides.
    if (!Field->Edit->text().trimmed().isEmpty()) return Field->Recheck();
    Global->ShowWarning(RequiredText(Caption));
    Field->Edit->setFocus();
    return false;
}

bool TFormqoARItemDocInput::CheckParties(int StoredManagerId)
{
    if (!required(Sales, QStringLiteral("Sales"))) return false;
    // A code typed and saved without leaving its edit: the record follows what was checked.
    if (Sales->Id() != MSales.IdMSales) ShowMSales(Sales->Id());
    // The manager may stay blank as far as this method goes: there is no required test, only the
    // recheck.
    if (SalesManager) {
        if (!SalesManager->Recheck()) return false;
        if (SalesManager->Id() != MSalesManager.IdMSales) ShowMSalesManager(SalesManager->Id());
    }
    // Compared only after the manager's record has been brought up to date. A stored 7 against a
    // current 9 asks, and any answer but Yes stops the check; a stored 0 means there is nothing to
    // compare, so no question comes.
    if (StoredManagerId != 0 && MSalesManager.IdMSales != StoredManagerId &&
        Global->Confirm(QStringLiteral("%1 tidak sama dengan %2. Dilanjutkan ?")
                            .arg(QStringLiteral("Sales Manager saat ini"), QStringLiteral("sebelumnya"))) !=
            TqoDialogService::Yes)
        return false;
    if (!required(Customer, QStringLiteral("Customer"))) return false;
    if (Customer->Id() != MCust.IdMCust) ShowMCust(Customer->Id());
    return true;
}
