/*
 * Adds the supplier, his currency and the exchange rate to the priced document window, for the
 * purchase documents built on it. The record MSup drives the rest: picking a supplier refills it,
 * and the currency label, the lock on the rate, the default rate and the payment terms are then
 * derived from it. A stored document goes through ShowSupplierOf() and keeps its own rate, while a
 * newly picked supplier goes through ApplySupplierDefaults(). CheckSupplierAndRate() and
 * CheckDetail() hold the checks on header and line. A derived class calls SetupPurchaseLines() to
 * create the line grid.
 */
#include "purchasing/qoAPPricedDocInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportFormat.h"
#include "platform/ui/qoDialogService.h"
#include "shell/qoSYModuleServices.h"

namespace {

constexpr int kMenuMSup = 201;

}  // namespace

TFormqoAPPricedDocInput::TFormqoAPPricedDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                                                 const QString& JenisTrans, const QString& StockText)
    : TFormqoPricedDocInput(Owner, Global, User, MenuId, Mode, QStringLiteral("Hutang"), false),
      DBMSup(new TDBMSup(this, Global)),
      DBMBrg(new TDBMBrg(this, Global, 0)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global)),
      jenisTrans_(JenisTrans),
      stockText_(StockText)
{
    // The supplier, his currency and the rate.
    PartyLayout = new QGridLayout;
    Supplier = new TqoLookupField(this, Global, DBMSup, QStringLiteral("MSup"));
    Supplier->Subject = QStringLiteral("Kode Supplier");
    Supplier->Browse = [this] { return DBMSup->Browse(); };
    Supplier->ButtonAdd->setToolTip(QStringLiteral("Tambah Master Supplier"));
    OfferRegisteredAddMaster(this, Supplier, kMenuMSup);
    PartyLayout->addWidget(NewCaption(QStringLiteral("Supplier :"), true, "LabelKdMSup"), 0, 0);
    PartyLayout->addWidget(Supplier, 0, 1, 1, 2);
    LabelKdMCurrency = new QLabel(this);
    LabelKdMCurrency->setObjectName(QStringLiteral("LabelKdMCurrency"));
    PartyLayout->addWidget(NewCaption(QStringLiteral("Mata Uang :"), false, "LabelCaptionKdMCurrency"), 1, 0);
    PartyLayout->addWidget(LabelKdMCurrency, 1, 1);
    EditKurs = new TqoFloatEdit(this);
    EditKurs->setObjectName(QStringLiteral("EditKurs"));
    EditKurs->SetAllowNeg(false);
    EditKurs->SetDecimals(6);  // the document's rate column
    EditKurs->setAlignment(Qt::AlignRight);
    LabelKdMCurrencyDefault = new QLabel(this);
    LabelKdMCurrencyDefault->setObjectName(QStringLiteral("LabelKdMCurrencyDefault"));
    PartyLayout->addWidget(NewCaption(QStringLiteral("Kurs :"), false, "LabelKurs"), 2, 0);
    PartyLayout->addWidget(EditKurs, 2, 1);
    PartyLayout->addWidget(LabelKdMCurrencyDefault, 2, 2);
    PartyLayout->setColumnStretch(1, 1);
    MasterLayout->addLayout(PartyLayout, 0, 2, 4, 1);
    // An empty pick or a failed read clears MSup, so currency and terms cannot linger from the
    // previous supplier. MSup has to be settled first, because both calls below read it.
    connect(Supplier, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        if (!Row.Id || !DBMSup->GetById(Row.Id, MSup)) MSup.Clear();
        showSupplier();
        ApplySupplierDefaults();
    });
    connect(EditKurs, &QLineEdit::editingFinished, this, [this] { ShowNettoDefault(); });

    // The net amount in the default currency under Netto.
    LabelKdMCurrencyDefaultNetto = new QLabel(this);
    LabelKdMCurrencyDefaultNetto->setObjectName(QStringLiteral("LabelKdMCurrencyDefaultNetto"));
    LabelNettoDefault = new QLabel(this);
    LabelNettoDefault->setObjectName(QStringLiteral("LabelNettoDefault"));
    LabelNettoDefault->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalsLayout->addWidget(LabelKdMCurrencyDefaultNetto, 4, 2);
    TotalsLayout->addWidget(LabelNettoDefault, 4, 3, 1, 2);

    for (QWidget* e : {static_cast<QWidget*>(Supplier->Edit), static_cast<QWidget*>(EditKurs)})
        WatchEditor(e);
}

// Adds a number field with its browse button as one header row. Edit and Button are set through
// the references, and the returned layout lets the caller append more widgets to the row.
// Ownership stays with the form and its layouts.
QHBoxLayout* TFormqoAPPricedDocInput::SourceRow(TqoEdit*& Edit, QPushButton*& Button, const char* EditName,
                                                const char* ButtonName, const QString& Caption, const char* LabelName,
                                                int Row)
{
    Edit = NumberEdit(this, EditName);
    Button = BrowseButton(this, ButtonName);
    auto* box = new QHBoxLayout;
    box->addWidget(Edit);
    box->addWidget(Button);
    MasterLayout->addWidget(NewCaption(Caption, false, LabelName), Row, 0);
    MasterLayout->addLayout(box, Row, 1);
    return box;
}

void TFormqoAPPricedDocInput::SetupPurchaseLines(const QString& KeyField, const QString& HeaderField,
                                                 const QList<TqoGridColumn>& Extra)
{
    Lines = new TqoINBrgLines(ClientDataSet, Global, DBMBrg, this);
    Lines->NewLine = [this](TqoMemDataSet& ds) { NewLine(ds); };
    Lines->JenisTrans = jenisTrans_;
    // Passed as a function so that the lines get the id the document has at the moment they ask,
    // not the one it had during setup.
    Lines->IdTrans = [this] { return DocumentId(); };
    Lines->WithStock = false;
    PickItem = [this] { Lines->Pick(); };
    SetupPricedLines(Lines, KeyField, HeaderField, Extra, 270);
    // The net amount in the default currency follows every change of the totals.
    Calc->TotalsShown = [this] { ShowNettoDefault(); };
}

// True also while no supplier is chosen, so that an empty document has its rate locked and set to
// 1 and is not looked up or checked as foreign currency.
bool TFormqoAPPricedDocInput::DefaultCurrency() const
{
    return MSup.IdMSup == 0 || MSup.IdMCurrencyDefault == DBMCurrency->DefaultId();
}

int TFormqoAPPricedDocInput::defaultId() const
{
    return DBMCurrency->DefaultId();
}

double TFormqoAPPricedDocInput::rate() const
{
    return EditKurs->Value();
}

void TFormqoAPPricedDocInput::showSupplier()
{
    // Stays empty without a supplier or when his currency cannot be read, which blanks the label
    // instead of leaving the former code on it.
    QString code;
    if (MSup.IdMSup != 0) {
        TMCurrency currency;
        if (DBMCurrency->GetById(MSup.IdMCurrencyDefault, currency)) code = currency.KdMCurrency;
    }
    LabelKdMCurrency->setText(code);
    // The rate can be typed only for a foreign currency supplier, and only while RateFixed() does
    // not hold.
    SetEditorReadOnly(EditKurs, RateFixed() || DefaultCurrency());
}

void TFormqoAPPricedDocInput::TakeSupplier(int IdMSup)
{
    // Id 0 and a failed read both end in a cleared record. The field below takes its id from MSup
    // and not from the argument, so the two cannot disagree.
    if (!IdMSup || !DBMSup->GetById(IdMSup, MSup)) MSup.Clear();
    Supplier->SetId(MSup.IdMSup);
    showSupplier();
}

void TFormqoAPPricedDocInput::ShowSupplierOf(int IdMSup, double Kurs)
{
    TakeSupplier(IdMSup);
    // Set after the supplier has been taken, so the document's own rate is what remains in the
    // field, whatever today's rate may be.
    EditKurs->SetValue(Kurs);
    const QString def = DBMCurrency->DefaultCode();
    LabelKdMCurrencyDefault->setText(QStringLiteral("terhadap ") + def);
    LabelKdMCurrencyDefaultNetto->setText(QStringLiteral("dalam ") + def + QStringLiteral(" :"));
}

// Runs when the totals change, when editing of the rate ends and when a supplier's defaults are
// applied. A Netto of 200 at a rate of 15000 shows 3000000.
void TFormqoAPPricedDocInput::ShowNettoDefault()
{
    // Rounded to the money's places: the product of two doubles carries digits no amount has.
    LabelNettoDefault->setText(AmountText(Currency::fromDouble(Calc->Totals.Netto.toDouble() * EditKurs->Value())));
}

void TFormqoAPPricedDocInput::ApplySupplierDefaults()
{
    // A supplier in the default currency gets 1. For another currency the rate valid at the
    // document's date and time is looked up, and 1 stands in when none is found.
    EditKurs->SetValue(DefaultCurrency() ? 1
                                         : DBTKurs->RateValueAt(MSup.IdMCurrencyDefault, EditTgl->dateTime()).value_or(1));
    ShowNettoDefault();
    // Without a supplier the terms already on screen are left alone. With one, his three payment
    // fields are shown and the fourth value is left empty.
    if (MSup.IdMSup != 0) ShowTerms({MSup.CaraBayar, MSup.CaraBayarDPP, MSup.CaraBayarTempo, QString()});
}

void TFormqoAPPricedDocInput::SetMode(int mode)
{
    // The base runs first so that the states set below are the final ones for these editors.
    TFormqoPricedDocInput::SetMode(mode);
    const bool view = mode == 3;
    SetEditorReadOnly(EditTgl, view);
    SetEditorReadOnly(Supplier->Edit, view);
    Supplier->ButtonBrowse->setEnabled(!view);
    SetEditorReadOnly(EditKurs, RateFixed() || DefaultCurrency());
}

// The order matters: the supplier is settled before the rate, because whether the rate is checked
// at all depends on his currency. Each check that shows a warning here also puts the focus on the
// field concerned.
bool TFormqoAPPricedDocInput::CheckSupplierAndRate()
{
    if (Supplier->Edit->text().trimmed().isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Supplier")));
        Supplier->Edit->setFocus();
        return false;
    }
    if (!Supplier->Recheck()) return false;
    // The recheck can leave the field on another supplier than the one in MSup. The record is read
    // again then, or the rate would be judged by the former supplier's currency.
    if (Supplier->Id() != MSup.IdMSup && (!DBMSup->GetById(Supplier->Id(), MSup))) MSup.Clear();
    // A rate of 0 would value the document at nothing in the default currency.
    QString message;
    // In the default currency the rate is not typed, so both rate checks are skipped.
    if (!DefaultCurrency() && !TDBTKurs::CheckKurs(EditKurs->CurrencyValue(), message)) {
        Global->ShowWarning(message);
        EditKurs->setFocus();
        return false;
    }
    // Nor may the rate value it past the range of money, as the payable and the cost are booked.
    if (!DefaultCurrency() &&
        qoDecimalText::IsOverflow(qoItemCalc::TimesRate(Calc->Totals.Netto, SqlRate(EditKurs->Value())).raw())) {
        Global->ShowWarning(qoDecimalText::FieldRefusal(
            QStringLiteral("Kurs"), Currency::RangeText(QStringLiteral("Netto dalam ") + DBMCurrency->DefaultCode())));
        EditKurs->setFocus();
        return false;
    }
    return true;
}

// After the base's own checks, asks whether to go on when the line would lift the stock above the
// item's maximum. A refusal here returns false without setting Message, since the user has just
// answered the question.
bool TFormqoAPPricedDocInput::CheckDetail(QString& Message)
{
    if (!TFormqoPricedDocInput::CheckDetail(Message)) return false;
    TqoMemDataSet& ds = *ClientDataSet;
    const int maxStock = int(ds.FieldByName(QStringLiteral("MaxStock")).AsInteger());
    // An item that keeps no stock, or whose maximum is 0, has no limit to check, so the stock
    // query is spared.
    if (ds.FieldByName(QStringLiteral("HasStock")).AsInteger() != 1 || maxStock == 0) return true;
    qint64 stock = 0;
    // A failed query refuses the line; going on would compare the maximum with a stock of 0 and
    // could let too much through.
    if (!DBMBrg->GetStockQty(int(ds.FieldByName(QStringLiteral("IdMBrg")).AsInteger()), jenisTrans_, DocumentId(), stock))
        return false;
    const qint64 total = stock + ds.FieldByName(QStringLiteral("Qty")).AsInteger();
    // Reaching the maximum exactly is allowed. With a maximum of 100 and a stock of 80, a quantity
    // of 20 passes silently, while 30 gives 110 and brings up the question.
    if (total <= maxStock) return true;
    const QLocale locale;
    // The call to arg() binds to the last literal only, so a percent sign in stockText_ is not
    // taken for a placeholder.
    const QString question = stockText_ + locale.toString(total) + QStringLiteral(". \r\nMaksimal stock barang ") +
                             locale.toString(maxStock) + QStringLiteral(". \r\n") +
                             QStringLiteral("%1 lebih besar dari %2. Dilanjutkan ?")
                                 .arg(QStringLiteral("Total stock"), QStringLiteral("maksimal stock barang"));
    // Anything but Yes, including closing the dialog, counts as a refusal of the line.
    return Global->Confirm(question) == TqoDialogService::Yes;
}
