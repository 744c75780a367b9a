#include "purchasing/qoAPTPOInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportFormat.h"
#include "platform/ui/qoDialogService.h"
#include "shell/qoSYModuleServices.h"

namespace {

const QString kPPO = QStringLiteral("PPO");
constexpr int kMenuMSup = 201;

QString formatted(double Value, const QString& Format)
{
    const QLocale locale;
    return ReportFormat::formatDecimal(QString::number(Value, 'f', 6), Format, locale.decimalPoint().front(),
                                       locale.groupSeparator().front());
}

}  // namespace

TFormqoAPTPOInput::TFormqoAPTPOInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTPO* Record_,
                                     int Mode)
    : TFormqoPricedDocInput(Owner, Global, User, MenuId, Mode, QStringLiteral("Hutang"), false),
      Record(Record_),
      DBTPO(new TDBTPO(this, Global)),
      DBTPOD(new TDBTPOD(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBMSup(new TDBMSup(this, Global)),
      DBMBrg(new TDBMBrg(this, Global, 0)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    setWindowTitle(QStringLiteral("PO Out / PO Ke Supplier"));
    LogCode = kPPO;

    // The sources, under number and date.
    const auto source = [this](TqoEdit*& Edit, QPushButton*& Button, const char* EditName, const char* ButtonName,
                               const QString& Caption, const char* LabelName, int Row) {
        Edit = NumberEdit(this, EditName);
        Button = BrowseButton(this, ButtonName);
        auto* box = new QHBoxLayout;
        box->addWidget(Edit);
        box->addWidget(Button);
        box->addStretch();
        MasterLayout->addWidget(NewCaption(Caption, false, LabelName), Row, 0);
        MasterLayout->addLayout(box, Row, 1);
    };
    source(EditBuktiTSO, ButtonBrowseTSO, "EditBuktiTSO", "ButtonBrowseTSO", QStringLiteral("No. PO Customer :"),
           "LabelBuktiTSO", 2);
    source(EditBuktiTPenawaran, ButtonBrowseTPenawaran, "EditBuktiTPenawaran", "ButtonBrowseTPenawaran",
           QStringLiteral("No. Penawaran :"), "LabelBuktiTPenawaran", 3);

    // The supplier, his currency and the rate.
    auto* party = new QGridLayout;
    Supplier = new TqoLookupField(this, Global, DBMSup, QStringLiteral("MSup"));
    Supplier->Subject = QStringLiteral("Kode Supplier");
    Supplier->Browse = [this] { return DBMSup->Browse(); };
    Supplier->ButtonAdd->setToolTip(QStringLiteral("Tambah Master Supplier"));
    OfferRegisteredAddMaster(this, Supplier, kMenuMSup);
    party->addWidget(NewCaption(QStringLiteral("Supplier :"), true, "LabelKdMSup"), 0, 0);
    party->addWidget(Supplier, 0, 1, 1, 2);
    LabelKdMCurrency = new QLabel(this);
    LabelKdMCurrency->setObjectName(QStringLiteral("LabelKdMCurrency"));
    party->addWidget(NewCaption(QStringLiteral("Mata Uang :"), false, "LabelCaptionKdMCurrency"), 1, 0);
    party->addWidget(LabelKdMCurrency, 1, 1);
    EditKurs = new TqoFloatEdit(this);
    EditKurs->setObjectName(QStringLiteral("EditKurs"));
    EditKurs->SetAllowNeg(false);
    EditKurs->setAlignment(Qt::AlignRight);
    LabelKdMCurrencyDefault = new QLabel(this);
    LabelKdMCurrencyDefault->setObjectName(QStringLiteral("LabelKdMCurrencyDefault"));
    party->addWidget(NewCaption(QStringLiteral("Kurs :"), false, "LabelKurs"), 2, 0);
    party->addWidget(EditKurs, 2, 1);
    party->addWidget(LabelKdMCurrencyDefault, 2, 2);
    EditCP = new TqoEdit(this);
    EditCP->setObjectName(QStringLiteral("EditCP"));
    EditCP->SetUpperCase(true);
    party->addWidget(NewCaption(QStringLiteral("Contact Person :"), false, "LabelCP"), 3, 0);
    party->addWidget(EditCP, 3, 1, 1, 2);
    party->setColumnStretch(1, 1);
    MasterLayout->addLayout(party, 0, 2, 4, 1);
    connect(Supplier, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        if (!Row.Id || !DBMSup->GetById(Row.Id, MSup)) MSup.Clear();
        showSupplier();
        ApplySupplierDefaults();
    });
    connect(EditKurs, &QLineEdit::editingFinished, this, [this] { showNettoDefault(); });

    // Reference and delivery time with the terms.
    EditNoRef = new TqoEdit(this);
    EditNoRef->setObjectName(QStringLiteral("EditNoRef"));
    EditNoRef->SetUpperCase(true);
    TermsLayout->addWidget(NewCaption(QStringLiteral("No. Referensi :"), false, "LabelNoRef"), 3, 0);
    TermsLayout->addWidget(EditNoRef, 3, 1);
    EditDeliveryTime = new TqoIntegerEdit(this);
    EditDeliveryTime->setObjectName(QStringLiteral("EditDeliveryTime"));
    EditDeliveryTime->SetAllowNeg(false);
    EditDeliveryTime->setMaximumWidth(80);
    auto* delivery = new QHBoxLayout;
    delivery->addWidget(EditDeliveryTime);
    delivery->addWidget(new QLabel(QStringLiteral("hari"), this));
    delivery->addStretch();
    TermsLayout->addWidget(NewCaption(QStringLiteral("Delivery Time :"), false, "LabelDeliveryTime"), 4, 0);
    TermsLayout->addLayout(delivery, 4, 1);

    // The net amount in the default currency under Netto.
    LabelKdMCurrencyDefaultNetto = new QLabel(this);
    LabelKdMCurrencyDefaultNetto->setObjectName(QStringLiteral("LabelKdMCurrencyDefaultNetto"));
    LabelNettoDefault = new QLabel(this);
    LabelNettoDefault->setObjectName(QStringLiteral("LabelNettoDefault"));
    LabelNettoDefault->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalsLayout->addWidget(LabelKdMCurrencyDefaultNetto, 4, 2);
    TotalsLayout->addWidget(LabelNettoDefault, 4, 3, 1, 2);

    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTSO), static_cast<QWidget*>(EditBuktiTPenawaran),
                       static_cast<QWidget*>(Supplier->Edit), static_cast<QWidget*>(EditKurs),
                       static_cast<QWidget*>(EditCP), static_cast<QWidget*>(EditNoRef),
                       static_cast<QWidget*>(EditDeliveryTime)})
        WatchEditor(e);
    connect(EditBuktiTSO, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTSO, TSO.BuktiTSO, [this](const QString& n) { chooseSource(true, n); });
    });
    connect(EditBuktiTPenawaran, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTPenawaran, TPenawaran.BuktiTPenawaran, [this](const QString& n) { chooseSource(false, n); });
    });
    connect(ButtonBrowseTSO, &QPushButton::clicked, this, [this] { BrowseTSO(); });
    connect(ButtonBrowseTPenawaran, &QPushButton::clicked, this, [this] { BrowseTPenawaran(); });

    TDBTPOD::DefineFields(*ClientDataSet);
    Lines = new TqoINBrgLines(ClientDataSet, Global, DBMBrg, this);
    Lines->NewLine = [this](TqoMemDataSet& ds) { NewLine(ds); };
    Lines->WithStock = false;
    PickItem = [this] { Lines->Pick(); };
    SetupPricedLines(Lines, QStringLiteral("IdTPOD"), QStringLiteral("IdTPO"), {}, 270);
    resize(1000, 640);

    BindDocument(DBTPO, DBTPOD, Record, &TTPO::TglTPO);
}

bool TFormqoAPTPOInput::defaultCurrency() const
{
    return MSup.IdMSup == 0 || MSup.IdMCurrencyDefault == DBMCurrency->DefaultId();
}

void TFormqoAPTPOInput::showSupplier()
{
    QString code;
    if (MSup.IdMSup != 0) {
        TMCurrency currency;
        if (DBMCurrency->GetById(MSup.IdMCurrencyDefault, currency)) code = currency.KdMCurrency;
    }
    LabelKdMCurrency->setText(code);
    SetEditorReadOnly(EditKurs, Mode == 3 || defaultCurrency());
}

void TFormqoAPTPOInput::showNettoDefault()
{
    LabelNettoDefault->setText(formatted(Calc->Totals.Netto.toDouble() * EditKurs->Value(),
                                         QStringLiteral("#,##0.00#####;(#,##0.00#####)")));
}

void TFormqoAPTPOInput::ApplySupplierDefaults()
{
    EditKurs->SetValue(defaultCurrency() ? 1
                                         : DBTKurs->RateValueAt(MSup.IdMCurrencyDefault, EditTgl->dateTime()).value_or(1));
    showNettoDefault();
    if (MSup.IdMSup != 0) ShowTerms({MSup.CaraBayar, MSup.CaraBayarDPP, MSup.CaraBayarTempo, QString()});
}

void TFormqoAPTPOInput::SetMode(int mode)
{
    TFormqoPricedDocInput::SetMode(mode);
    const bool view = mode == 3;
    for (QWidget* e : {static_cast<QWidget*>(EditCP), static_cast<QWidget*>(EditNoRef),
                       static_cast<QWidget*>(EditDeliveryTime)})
        SetEditorReadOnly(e, view);
    SetEditorReadOnly(EditTgl, view);
    SetEditorReadOnly(Supplier->Edit, view);
    Supplier->ButtonBrowse->setEnabled(!view);
    SetEditorReadOnly(EditKurs, view || defaultCurrency());
    showSources();
}

void TFormqoAPTPOInput::showSources()
{
    EditBuktiTSO->setText(TSO.BuktiTSO);
    EditBuktiTPenawaran->setText(TPenawaran.BuktiTPenawaran);
    // A sales order brings its quotation: the quotation is then fixed.
    ShowSources({{EditBuktiTSO, ButtonBrowseTSO, [this] { return TSO.IdTSO != 0; }},
                 {EditBuktiTPenawaran, ButtonBrowseTPenawaran, [this] { return TPenawaran.IdTPenawaran != 0; }}},
                {}, Mode == 3);
}

void TFormqoAPTPOInput::LoadData()
{
    if (Mode == 1) {
        const TTPO cleared;
        Record->DeliveryTime = cleared.DeliveryTime;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTPO, Record->TglTPO, Record->Keterangan);
    if (!Record->IdTSO || !DBTSO->GetById(Record->IdTSO, TSO)) TSO.Clear();
    if (!Record->IdTPenawaran || !DBTPenawaran->GetById(Record->IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    if (!Record->IdMSup || !DBMSup->GetById(Record->IdMSup, MSup)) MSup.Clear();
    Supplier->SetId(MSup.IdMSup);
    showSupplier();
    EditKurs->SetValue(Record->Kurs);
    const QString def = DBMCurrency->DefaultCode();
    LabelKdMCurrencyDefault->setText(QStringLiteral("terhadap ") + def);
    LabelKdMCurrencyDefaultNetto->setText(QStringLiteral("dalam ") + def + QStringLiteral(" :"));
    EditCP->setText(Record->CP);
    EditNoRef->setText(Record->NoRef);
    EditDeliveryTime->SetValue(Record->DeliveryTime);
    ShowTermsOf(*Record);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    LoadLinesOf(TDBTPOD::BuildSelectSql() + QStringLiteral(" WHERE TPOD.IdTPO = ") + SqlInt(Record->IdTPO) +
                QStringLiteral(" ORDER BY TPOD.IdTPOD"));
    ShowStoredTotals(*Record);
    showNettoDefault();
    showSources();
    if (Mode == 1) EditBukti->selectAll();
}

bool TFormqoAPTPOInput::CheckTSO(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TSO.Clear();
        return true;
    }
    TTSO so;
    const TqoFind found = LookUp(Global->Connection, [&] { return DBTSO->GetByBukti(bukti, kPPO, Record->IdTSO, QString(), so); });
    if (!AcceptSource(EditBuktiTSO, QStringLiteral("No. PO In ") + bukti, found, so.Void)) return false;
    TSO = so;
    return true;
}

bool TFormqoAPTPOInput::CheckTPenawaran(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TPenawaran.Clear();
        return true;
    }
    TTPenawaran q;
    const TqoFind found = LookUp(Global->Connection, [&] { return DBTPenawaran->GetByKode(bukti, q); });
    if (!AcceptSource(EditBuktiTPenawaran, QStringLiteral("No. Penawaran ") + bukti, found, q.Void)) return false;
    TPenawaran = q;
    return true;
}

void TFormqoAPTPOInput::chooseSource(bool FromTSO, const QString& Bukti)
{
    if (FromTSO ? !CheckTSO(Bukti) : !CheckTPenawaran(Bukti)) return;
    FromTSO ? LoadFromTSO() : LoadFromTPenawaran();
    showSources();
    Modified = true;
}

namespace {

// One drawn line: the source line's item and quantity, its stock ceiling, no price.
void drawnLine(TqoMemDataSet& ds, TqoQuery& q, const char* SourceLine)
{
    ds.FieldByName(QLatin1String(SourceLine)).SetAsInteger(q.FieldByName(QLatin1String(SourceLine)).AsInteger());
    for (const char* f : {"Qty", "MinStock", "MaxStock"})
        ds.FieldByName(QLatin1String(f)).SetAsInteger(q.FieldByName(QLatin1String(f)).AsInteger());
}

}  // namespace

void TFormqoAPTPOInput::LoadFromTSO()
{
    // The sales order's quotation becomes the order's.
    if (!TSO.IdTPenawaran || !DBTPenawaran->GetById(TSO.IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    const QString sql = TSO.IdTSO == 0 ? QString()
                                       : TDBTSOD::BuildSelectSql() + QStringLiteral(" WHERE TSOD.IdTSO = ") +
                                             SqlInt(TSO.IdTSO) + QStringLiteral(" ORDER BY TSOD.IdTSOD ");
    DrawLines(sql, [this](TqoQuery& q) {
        drawnLine(*ClientDataSet, q, "IdTPenawaranD");
        ClientDataSet->FieldByName(QStringLiteral("IdTSOD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTSOD")).AsInteger());
    });
    Calc->Reset();
    RecalcTotals();
    showNettoDefault();
}

void TFormqoAPTPOInput::LoadFromTPenawaran()
{
    const QString sql = TPenawaran.IdTPenawaran == 0
                            ? QString()
                            : TDBTPenawaranD::BuildSelectSql() + QStringLiteral(" WHERE TPenawaranD.IdTPenawaran = ") +
                                  SqlInt(TPenawaran.IdTPenawaran) + QStringLiteral(" ORDER BY TPenawaranD.IdTPenawaranD ");
    DrawLines(sql, [this](TqoQuery& q) { drawnLine(*ClientDataSet, q, "IdTPenawaranD"); });
    Calc->Reset();
    RecalcTotals();
    showNettoDefault();
}

void TFormqoAPTPOInput::BrowseTSO()
{
    TFormqoBrowse* b = DBTSO->Browse();
    b->Where2Text.clear();
    b->exec();
    TakePicked(b, EditBuktiTSO, [this](const QString& n) { chooseSource(true, n); });
}

void TFormqoAPTPOInput::BrowseTPenawaran()
{
    TFormqoBrowse* b = DBTPenawaran->Browse();
    b->Where2Text = QStringLiteral("(Date_Add(TglTPenawaran, Interval MasaBerlaku Day) >= ") +
                    SqlDate(EditTgl->dateTime().date()) +
                    QStringLiteral(") AND ((StatusPenawaran = 0) OR (StatusPenawaran = 1))");
    b->exec();
    TakePicked(b, EditBuktiTPenawaran, [this](const QString& n) { chooseSource(false, n); });
}

void TFormqoAPTPOInput::BrowseField()
{
    if (EditBuktiTSO->hasFocus()) return BrowseTSO();
    if (EditBuktiTPenawaran->hasFocus()) return BrowseTPenawaran();
    TFormqoPricedDocInput::BrowseField();
}

bool TFormqoAPTPOInput::CheckDetail(QString& Message)
{
    if (!TFormqoPricedDocInput::CheckDetail(Message)) return false;
    TqoMemDataSet& ds = *ClientDataSet;
    const int maxStock = int(ds.FieldByName(QStringLiteral("MaxStock")).AsInteger());
    if (ds.FieldByName(QStringLiteral("HasStock")).AsInteger() != 1 || maxStock == 0) return true;
    // No stock document carries the order's code: nothing of the stock is left out.
    int stock = 0;
    if (!DBMBrg->GetStockQty(int(ds.FieldByName(QStringLiteral("IdMBrg")).AsInteger()), kPPO, Record->IdTPO, stock))
        return false;
    const qint64 total = qint64(stock) + ds.FieldByName(QStringLiteral("Qty")).AsInteger();
    if (total <= maxStock) return true;
    const QLocale locale;
    const QString question = QStringLiteral("Dengan order ini, stock saat ini ") + locale.toString(total) +
                             QStringLiteral(". \r\nMaksimal stock barang ") + locale.toString(maxStock) +
                             QStringLiteral(". \r\n") +
                             QStringLiteral("%1 lebih besar dari %2. Dilanjutkan ?")
                                 .arg(QStringLiteral("Total stock"), QStringLiteral("maksimal stock barang"));
    return Global->Confirm(question) == TqoDialogService::Yes;
}

bool TFormqoAPTPOInput::ValidateData()
{
    if (!TFormqoPricedDocInput::ValidateData() || !CheckTSO(EditBuktiTSO->text()) ||
        !CheckTPenawaran(EditBuktiTPenawaran->text()))
        return false;
    if (Supplier->Edit->text().trimmed().isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Supplier")));
        Supplier->Edit->setFocus();
        return false;
    }
    if (!Supplier->Recheck()) return false;
    if (Supplier->Id() != MSup.IdMSup && (!DBMSup->GetById(Supplier->Id(), MSup))) MSup.Clear();
    // A rate of 0 would value the order at nothing in the default currency.
    QString message;
    if (!defaultCurrency() && !TDBTKurs::CheckKurs(EditKurs->CurrencyValue(), message)) {
        Global->ShowWarning(message);
        EditKurs->setFocus();
        return false;
    }
    return true;
}

void TFormqoAPTPOInput::CopyToRecord()
{
    Record->TglTPO = EditTgl->dateTime();
    Record->IdTSO = TSO.IdTSO;
    Record->IdTPenawaran = TPenawaran.IdTPenawaran;
    Record->IdMSup = MSup.IdMSup;
    Record->IdMCurrency = MSup.IdMSup ? MSup.IdMCurrencyDefault : DBMCurrency->DefaultId();
    Record->Kurs = defaultCurrency() ? 1 : EditKurs->Value();
    Record->CP = EditCP->text();
    Record->NoRef = EditNoRef->text();
    Record->DeliveryTime = EditDeliveryTime->Value();
    TermsInto(*Record);
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}
