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

TqoIntegerEdit* termEdit(QWidget* Parent, const char* Name, const QString& Format)
{
    auto* e = new TqoIntegerEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->SetDisplayFormat(Format);
    e->SetAllowNeg(false);
    return e;
}

TqoFloatEdit* amountEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoFloatEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* amountLabel(QWidget* Parent, const char* Name)
{
    auto* l = new QLabel(Parent);
    l->setObjectName(QLatin1String(Name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    return l;
}

}  // namespace

TFormqoARItemDocInput::TFormqoARItemDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                             int MenuId, int Mode, bool ManagerEditor)
    : TFormqoItemDocInput(Owner, Global, User, MenuId, Mode),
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
    if (ManagerEditor) {
        SalesManager = new TqoLookupField(this, Global, DBMSales, QStringLiteral("MSalesManager"));
        SalesManager->Subject = QStringLiteral("Kode Sales Manager");
        SalesManager->Browse = [this] { return DBMSales->Browse(); };
        LabelNmMSalesManager = SalesManager->LabelNama;
        PartyLayout->addWidget(NewCaption(QStringLiteral("Sales Mng :"), false, "LabelKdMSalesManager"), 1, 0);
        PartyLayout->addWidget(SalesManager, 1, 1);
        connect(SalesManager, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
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
    Customer->AddMaster = [this] {
        if (MayAddMaster(kMenuMCust)) OpenAddMasterWindow(kMenuMCust, this, this->Global, ActiveUser);
    };
    PartyLayout->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 2, 0);
    PartyLayout->addWidget(Customer, 2, 1);
    PartyLayout->setColumnStretch(1, 1);
    MasterLayout->addLayout(PartyLayout, 0, 2, 4, 1);
    // A salesman taken brings his manager, a customer his terms.
    connect(Sales, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        if (!Row.Id || !DBMSales->GetById(Row.Id, MSales)) MSales.Clear();
        LoadSalesManagerOf();
    });
    connect(Customer, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        if (!Row.Id || !DBMCust->GetById(Row.Id, MCust)) MCust.Clear();
        ApplyCustomerTerms();
    });

    // The payment terms.
    TermsLayout = new QGridLayout;
    ComboBoxCaraBayar = new QComboBox(this);
    ComboBoxCaraBayar->setObjectName(QStringLiteral("ComboBoxCaraBayar"));
    ComboBoxCaraBayar->addItems({QStringLiteral("Tunai"), QStringLiteral("DP"), QStringLiteral("Piutang")});
    LabelCaraBayarDPP = NewCaption(QStringLiteral("DP :"), false, "LabelCaraBayarDPP");
    EditCaraBayarDPP = termEdit(this, "EditCaraBayarDPP", QStringLiteral("#,##0 %"));
    LabelCaraBayarTempo = NewCaption(QStringLiteral("Tempo :"), false, "LabelCaraBayarTempo");
    EditCaraBayarTempo = termEdit(this, "EditCaraBayarTempo", QStringLiteral("#,##0 hari"));
    EditCaraBayarKeterangan = new TqoEdit(this);
    EditCaraBayarKeterangan->setObjectName(QStringLiteral("EditCaraBayarKeterangan"));
    TermsLayout->addWidget(NewCaption(QStringLiteral("Cara Pembayaran :"), false, "LabelCaraBayar"), 0, 0);
    TermsLayout->addWidget(ComboBoxCaraBayar, 0, 1);
    TermsLayout->addWidget(LabelCaraBayarDPP, 1, 0);
    TermsLayout->addWidget(EditCaraBayarDPP, 1, 1);
    TermsLayout->addWidget(LabelCaraBayarTempo, 2, 0);
    TermsLayout->addWidget(EditCaraBayarTempo, 2, 1);
    TermsLayout->addWidget(EditCaraBayarKeterangan, 3, 0, 1, 2);
    MasterLayout->addLayout(TermsLayout, 0, 3, 4, 1);
    MasterLayout->setColumnStretch(2, 2);
    MasterLayout->setColumnStretch(3, 1);
    connect(ComboBoxCaraBayar, &QComboBox::currentIndexChanged, this, [this](int Kind) {
        if (showingTerms_ || Kind < 0) return;
        Modified = true;
        ShowCaraBayar(Kind, Terms.CaraBayarDPP, Terms.CaraBayarTempo, Terms.CaraBayarKeterangan);
    });

    // The totals under the lines.
    LabelCaptionTotal->hide();
    BottomLayout->removeWidget(LabelTotal);
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBruto = amountLabel(this, "LabelBruto");
    LabelNetto = amountLabel(this, "LabelNetto");
    EditDiscP = amountEdit(this, "EditDiscP");
    EditDiscV = amountEdit(this, "EditDiscV");
    EditPPNP = amountEdit(this, "EditPPNP");
    EditPPNV = amountEdit(this, "EditPPNV");
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(10);
    LabelTotal->setMinimumWidth(60);
    totals->addWidget(NewCaption(QStringLiteral("Total Qty :"), false, "LabelCaptionTotalQty"), 0, 0);
    totals->addWidget(LabelTotal, 0, 1);
    totals->addWidget(NewCaption(QStringLiteral("Bruto :"), false, "LabelCaptionBruto"), 0, 2);
    totals->addWidget(LabelBruto, 0, 3, 1, 2);
    totals->addWidget(NewCaption(QStringLiteral("Disc :"), false, "LabelCaptionDisc"), 1, 2);
    totals->addWidget(EditDiscP, 1, 3);
    totals->addWidget(EditDiscV, 1, 4);
    totals->addWidget(NewCaption(QStringLiteral("PPN :"), false, "LabelCaptionPPN"), 2, 2);
    totals->addWidget(EditPPNP, 2, 3);
    totals->addWidget(EditPPNV, 2, 4);
    totals->addWidget(NewCaption(QStringLiteral("Netto :"), false, "LabelCaptionNetto"), 3, 2);
    totals->addWidget(LabelNetto, 3, 3, 1, 2);
    EditDiscP->setMaximumWidth(80);
    EditPPNP->setMaximumWidth(80);
    BottomLayout->addLayout(totals);

    for (QWidget* e : {static_cast<QWidget*>(Sales->Edit), static_cast<QWidget*>(Customer->Edit),
                       static_cast<QWidget*>(EditDiscP), static_cast<QWidget*>(EditDiscV),
                       static_cast<QWidget*>(EditPPNP), static_cast<QWidget*>(EditPPNV)})
        WatchEditor(e);
    if (SalesManager) WatchEditor(SalesManager->Edit);
}

QList<TqoGridColumn> TFormqoARItemDocInput::ItemColumns(int NameWidth)
{
    return {{QStringLiteral("KdMBrg"), QStringLiteral("Kode"), 100},
            {QStringLiteral("NmMBrg"), QStringLiteral("Nama Barang"), NameWidth, true},
            {QStringLiteral("Qty"), QStringLiteral("Qty"), 60, false, 0},
            {QStringLiteral("KdMStn"), QStringLiteral("Satuan"), 60, true},
            {QStringLiteral("HrgStn"), QStringLiteral("Harga Satuan"), 100},
            {QStringLiteral("DiscP"), QStringLiteral("Disc (%)"), 60},
            {QStringLiteral("DiscV"), QStringLiteral("Disc (Rp)"), 80},
            {QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 100, true}};
}

void TFormqoARItemDocInput::SetupItemLines(const QString& KeyField, const QString& HeaderField,
                                           const QList<TqoGridColumn>& Extra, int NameWidth,
                                           bool StockPicker, const QString& JenisTrans)
{
    keyField_ = KeyField;
    headerField_ = HeaderField;
    Lines = new TqoINBrgLines(ClientDataSet, Global, DBMBrg, this);
    Lines->NewLine = [this](TqoMemDataSet& ds) { NewLine(ds); };
    Lines->WithStock = StockPicker;
    Lines->JenisTrans = JenisTrans;
    Lines->IdTrans = [this] { return Binding().Id ? *Binding().Id : 0; };
    PickItem = [this] { Lines->Pick(); };
    SetupLines(Lines, ItemColumns(NameWidth) + Extra);
    Calc = new TARItemCalcLink(this, {ClientDataSet, EditDiscP, EditDiscV, EditPPNP, EditPPNV,
                                      LabelTotal, LabelBruto, LabelNetto},
                               &Saving);
    Calc->CheckDetail = [this](QString& Message) { return CheckDetail(Message); };
}

void TFormqoARItemDocInput::NewLine(TqoMemDataSet& ds)
{
    // Written while the line is new: the arithmetic has nothing to follow yet.
    TqoBusyScope busy(Calc->LineBusy);
    for (const TqoFieldDef& f : ds.Fields()) {
        if (f.Calculated) continue;
        TqoMemField field = ds.FieldByName(f.Name);
        switch (f.Kind) {
        case TqoFieldKind::String: field.SetAsString(QString()); break;
        case TqoFieldKind::Currency: field.SetAsCurrency(0); break;
        case TqoFieldKind::Integer: field.SetAsInteger(0); break;
        default: break;
        }
    }
    ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(1);
    ds.FieldByName(keyField_).SetAsInteger(Lines->NextLineId(keyField_));
    ds.FieldByName(headerField_).SetAsInteger(Binding().Id ? *Binding().Id : 0);
}

bool TFormqoARItemDocInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.FieldByName(QStringLiteral("IsNew")).IsNull()) NewLine(ds);
    if (ds.FieldByName(QStringLiteral("KdMBrg")).AsString().trimmed().isEmpty()) {
        Message = RequiredText(QStringLiteral("Kode barang"));
        SelectLineColumn(QStringLiteral("KdMBrg"));
        return false;
    }
    const std::pair<const char*, QString> amounts[] = {{"Qty", QStringLiteral("Jumlah Barang")},
                                                       {"HrgStn", QStringLiteral("Harga Satuan")},
                                                       {"DiscP", QStringLiteral("Disc (%)")},
                                                       {"DiscV", QStringLiteral("Disc (Rp)")}};
    for (const auto& [field, caption] : amounts) {
        const TqoMemField f = ds.FieldByName(QLatin1String(field));
        const bool negative = QLatin1String(field) == QLatin1String("Qty") ? f.AsInteger() < 0 : f.AsCurrency() < 0;
        if (negative) {
            Message = QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(caption, QStringLiteral("0"));
            SelectLineColumn(QLatin1String(field));
            return false;
        }
    }
    // A discount takes at most the whole price: an amount typed above it shows as a percent
    // above 100 already.
    const auto atMost = [&](const char* Field, const QString& Caption, qint64 Limit, const QString& LimitText) {
        if (ds.FieldByName(QLatin1String(Field)).AsCurrency() <= Limit) return true;
        Message = lessOrEqualText(Caption, LimitText);
        SelectLineColumn(QLatin1String(Field));
        return false;
    };
    return atMost("DiscP", QStringLiteral("Disc (%)"), Currency(100).raw(), QStringLiteral("100")) &&
           atMost("DiscV", QStringLiteral("Disc (Rp)"), ds.FieldByName(QStringLiteral("HrgStn")).AsCurrency(),
                  QStringLiteral("Harga Satuan"));
}

bool TFormqoARItemDocInput::ValidateData()
{
    if (!TFormqoItemDocInput::ValidateData()) return false;
    const TARItemTotals& t = Calc->Totals;
    // An amount whose arithmetic went past the range of money is named before any comparison.
    if (!AmountsInRange({{QStringLiteral("Bruto"), t.Bruto},
                         {QStringLiteral("Disc"), t.DiscV},
                         {QStringLiteral("DPP"), t.DPP},
                         {QStringLiteral("PPN"), t.PPNV},
                         {QStringLiteral("Netto"), t.Netto}}))
        return false;
    // The header's amounts as the save writes them: a discount of at most Bruto, no tax below 0.
    const struct {
        bool Refused;
        QString Text;
        QWidget* Editor;
    } checks[] = {
        {t.DiscV > t.Bruto, lessOrEqualText(QStringLiteral("Disc"), QStringLiteral("Bruto")), EditDiscV},
        // Of no Bruto the amount stays 0 whatever the percent.
        {t.DiscP > Currency(100), lessOrEqualText(QStringLiteral("Disc (%)"), QStringLiteral("100")), EditDiscP},
        {t.PPNP < Currency(), QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(QStringLiteral("PPN (%)"), QStringLiteral("0")), EditPPNP},
        {t.PPNV < Currency(), QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(QStringLiteral("PPN"), QStringLiteral("0")), EditPPNV},
    };
    for (const auto& c : checks)
        if (c.Refused) {
            Global->ShowWarning(c.Text);
            c.Editor->setFocus();
            return false;
        }
    return true;
}

QString TFormqoARItemDocInput::lessOrEqualText(const QString& Caption, const QString& Limit)
{
    return QStringLiteral("%1 harus lebih kecil dari atau sama dengan %2.").arg(Caption, Limit);
}

void TFormqoARItemDocInput::SetLoading(bool On)
{
    TFormqoItemDocInput::SetLoading(On);
    if (Calc) Calc->Loading = On;
}

void TFormqoARItemDocInput::LinesLoaded()
{
    Calc->SumDetail(Calc->Totals.TotalQty, Calc->Totals.Bruto);
}

void TFormqoARItemDocInput::RecalcTotals()
{
    Calc->SumDetail(Calc->Totals.TotalQty, Calc->Totals.Bruto);
    Calc->CalcTotal(qoARItemCalc::EditedBruto, Calc->Totals.Bruto);
    Calc->ShowTotals(qoARItemCalc::EditedBruto);
}

void TFormqoARItemDocInput::FormShow()
{
    SetLoading(false);
    Saving = false;
    Calc->TotalBusy = Calc->LineBusy = Calc->Moving = false;
    Calc->Reset();
    TFormqoItemDocInput::FormShow();
}

void TFormqoARItemDocInput::SetMode(int mode)
{
    TFormqoItemDocInput::SetMode(mode);
    const bool view = mode == 3;
    for (QWidget* e : {static_cast<QWidget*>(ComboBoxCaraBayar), static_cast<QWidget*>(EditCaraBayarDPP),
                       static_cast<QWidget*>(EditCaraBayarTempo), static_cast<QWidget*>(EditCaraBayarKeterangan),
                       static_cast<QWidget*>(EditDiscP), static_cast<QWidget*>(EditDiscV),
                       static_cast<QWidget*>(EditPPNP), static_cast<QWidget*>(EditPPNV)})
        SetEditorReadOnly(e, view);
    for (TqoLookupField* f : {Sales, SalesManager, Customer})
        if (f) {
            SetEditorReadOnly(f->Edit, view);
            f->ButtonBrowse->setEnabled(!view);
        }
    DBGrid->setSelectionBehavior(view ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TFormqoARItemDocInput::BrowseField()
{
    if (BrowseLineField()) return;
    TFormqoItemDocInput::BrowseField();
}

QList<std::pair<QWidget*, QString>> TFormqoARItemDocInput::ColumnEditors() const
{
    return TFormqoItemDocInput::ColumnEditors() +
           QList<std::pair<QWidget*, QString>>{{EditCaraBayarKeterangan, QStringLiteral("CaraBayarKeterangan")}};
}

void TFormqoARItemDocInput::ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Note)
{
    const bool dp = Kind == 1;
    const bool tempo = Kind == 1 || Kind == 2;
    LabelCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->SetValue(dp ? DPP : 0);
    LabelCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->SetValue(tempo ? Tempo : 0);
    EditCaraBayarKeterangan->setVisible(dp);
    EditCaraBayarKeterangan->setText(dp ? Note : QString());
}

void TFormqoARItemDocInput::showTerms(const TTerms& T)
{
    {
        TqoBusyScope showing(showingTerms_);
        ComboBoxCaraBayar->setCurrentIndex(T.CaraBayar);
    }
    ShowCaraBayar(T.CaraBayar, T.CaraBayarDPP, T.CaraBayarTempo, T.CaraBayarKeterangan);
}

TFormqoARItemDocInput::TTerms TFormqoARItemDocInput::termsShown() const
{
    TTerms t;
    t.CaraBayar = std::max(0, ComboBoxCaraBayar->currentIndex());
    t.CaraBayarDPP = t.CaraBayar == 1 ? EditCaraBayarDPP->Value() : 0;
    t.CaraBayarTempo = t.CaraBayar == 0 ? 0 : EditCaraBayarTempo->Value();
    t.CaraBayarKeterangan = t.CaraBayar == 1 ? EditCaraBayarKeterangan->text() : QString();
    return t;
}

void TFormqoARItemDocInput::ApplyCustomerTerms()
{
    showTerms({MCust.CaraBayar, MCust.CaraBayarDPP, MCust.CaraBayarTempo, MCust.CaraBayarKeterangan});
}

void TFormqoARItemDocInput::ShowMSales(int Id)
{
    if (!Id || !DBMSales->GetById(Id, MSales)) MSales.Clear();
    Sales->SetId(MSales.IdMSales);
}

void TFormqoARItemDocInput::ShowMSalesManager(int Id)
{
    if (!Id || !DBMSales->GetById(Id, MSalesManager)) MSalesManager.Clear();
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

void TFormqoARItemDocInput::ShowParties(int IdMSales, int IdMSalesManager, int IdMCust)
{
    ShowMSales(IdMSales);
    ShowMSalesManager(IdMSalesManager);
    ShowMCust(IdMCust);
}

void TFormqoARItemDocInput::LoadSalesManagerOf() { ShowMSalesManager(MSales.IdMSalesManager); }

bool TFormqoARItemDocInput::required(TqoLookupField* Field, const QString& Caption)
{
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
    if (SalesManager) {
        if (!SalesManager->Recheck()) return false;
        if (SalesManager->Id() != MSalesManager.IdMSales) ShowMSalesManager(SalesManager->Id());
    }
    if (StoredManagerId != 0 && MSalesManager.IdMSales != StoredManagerId &&
        Global->Confirm(QStringLiteral("%1 tidak sama dengan %2. Dilanjutkan ?")
                            .arg(QStringLiteral("Sales Manager saat ini"), QStringLiteral("sebelumnya"))) !=
            TqoDialogService::Yes)
        return false;
    if (!required(Customer, QStringLiteral("Customer"))) return false;
    if (Customer->Id() != MCust.IdMCust) ShowMCust(Customer->Id());
    return true;
}
