/*
 * Adapts the shared settlement window to payments to suppliers by adding a currency and rate
 * block. The constructor wires that block to the supplier field, the means lines and the totals.
 * LoadData then fills the window from Record, ShowTotals keeps the converted total in step, and
 * after ValidateData the fields go back through CopyToRecord. Rate holds the exchange rate while
 * the window is open; Record receives it only on copying.
 */
#include "payables/qoAPTBHutInputForm.h"

#include <QGridLayout>
#include <QLabel>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoAPMSup.h"
#include "payables/qoAPMSupInputForm.h"
#include "payables/qoAPSupplierRate.h"
#include "payables/qoAPTRef.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARSettleLines.h"

// Both tables are created without a parent because this object isn't built yet when the base class
// takes its arguments; they are given one in the body. The browse lambda may name DBMSup early,
// since it reads it only when called.
TFormqoAPTBHutInput::TFormqoAPTBHutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                         TTBHut* Record_, int Mode)
    : TFormqoSettleInput(Owner, Global, User, MenuId, Mode, TDBTBHut::Side(), new qoAP::TDBTRef(nullptr, Global, true),
                         new TDBMSup(nullptr, Global), QStringLiteral("Supplier"), QStringLiteral("MSup"),
                         QStringLiteral("Kode Supplier"), [this] { return DBMSup->Browse(); }),
      Record(Record_),
      DBTBHut(new TDBTBHut(this, Global)),
      DBTBHutDI(new TDBTBHutDI(this, Global)),
      DBMSup(static_cast<TDBMSup*>(Party->Table)),
      Rate(new TqoSupplierRate(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPTBHutInput"));
    setWindowTitle(QStringLiteral("Pembayaran Hutang"));
    DBTRef->setParent(this);
    DBMSup->setParent(this);
    Supplier = Party;
    OfferAddMaster<TFormqoAPMSupInput, TMSup>(Supplier, 201);
    // Takes rows 3 and 4 of the master layout, so other fields must stay clear of them.
    Rate->Place(MasterLayout, 3);
    TotalsLayout->addWidget(Rate->LabelKdMCurrencyDefaultTotal, 3, 0);
    TotalsLayout->addWidget(Rate->LabelTotalDefault, 3, 1);

    // The paid item's own rate beside its amounts.
    ClientDataSet->AddField(QStringLiteral("KursTRef"), TqoFieldKind::Float);
    Items->SetColumns({{QStringLiteral("BuktiTRef"), QStringLiteral("No. Bukti"), 120},
                       {QStringLiteral("JenisTRef"), QStringLiteral("Jenis Transaksi"), 100, true},
                       {QStringLiteral("NominalTRef"), QStringLiteral("Nominal"), 100, true},
                       {QStringLiteral("KursTRef"), QStringLiteral("Kurs Nota"), 80, true},
                       {QStringLiteral("Jml"), QStringLiteral("Jumlah Bayar"), 100},
                       {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 340}});
    ItemLines->Balance = TqoOpenItemLines::PayableBalanceText;
    ItemLines->RateField = QStringLiteral("KursTRef");
    // A callback rather than a fixed number, so the means lines get the rate as it stands at each
    // call.
    MeansLines->Rate = [this] { return Rate->Rate(); };
    // Another supplier brings its currency and its rate of the payment's date.
    LinesParty->Changed = [this](int IdMSup) { Rate->Take(IdMSup, EditTgl->dateTime(), this->Mode == 3); };
    BindDocument(DBTBHut, DBTBHutDI, Record, &TTBHut::TglTBHut);
}

void TFormqoAPTBHutInput::LoadData()
{
    if (Mode == 1) {
        // A new payment starts with a placeholder number, the default currency and rate 1, before
        // any supplier is known.
        Record->BuktiTBHut = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowSettleDocument(*this, *Record, Record->BuktiTBHut, Record->TglTBHut);
    LinesParty->Show(Record->IdMSup);
    // Uses the rate saved with the payment, not today's, and comes before the lines and totals,
    // which depend on it.
    Rate->Show(Record->IdMSup, Record->Kurs, Mode == 3);
    LoadSettleLines();
    ShowTotals();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoAPTBHutInput::SetMode(int mode)
{
    TFormqoSettleInput::SetMode(mode);
    // Set after the base call so that the currency rule has the last word on the rate editor in
    // each mode.
    SetEditorReadOnly(Rate->EditKurs, mode == 3 || Rate->DefaultCurrency());
}

void TFormqoAPTBHutInput::ShowTotals()
{
    TFormqoSettleInput::ShowTotals();
    Rate->ShowTotal(TotalBayar);
}

bool TFormqoAPTBHutInput::ValidateData()
{
    // The rate is checked only once the base checks have passed, so its warning doesn't come on
    // top of theirs.
    return TFormqoSettleInput::ValidateData() && Rate->Check();
}

void TFormqoAPTBHutInput::CopyToRecord()
{
    Record->TglTBHut = EditTgl->dateTime();
    Record->IdMSup = Supplier->Id();
    TMSup sup;
    // The currency follows the supplier; if the supplier can't be read, the record keeps the one
    // it had.
    Record->IdMCurrency = DBMSup->GetById(Record->IdMSup, sup) ? sup.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = Rate->Rate();
    Record->TotalNota = TotalNota;
    Record->TotalBayar = TotalBayar;
    Record->Keterangan = EditKeterangan->toPlainText();
}
