/*
 * Adapts the shared down-payment window to suppliers, with the same currency and rate block as the
 * payment window. LoadData fills the window from Record, a newly taken supplier replaces the rate,
 * and CopyToRecord writes supplier, currency, rate and total back.
 */
#include "payables/qoAPTDPSupInputForm.h"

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
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

// The supplier table starts without a parent, since this object can't serve as one while the base
// arguments are evaluated. Party->Table is that same table, which makes the cast to TDBMSup valid.
TFormqoAPTDPSupInput::TFormqoAPTDPSupInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTDPSup* Record_, int Mode)
    : TFormqoDownPaymentInput(Owner, Global, User, MenuId, Mode, TDBTDPSup::Side(), new TDBMSup(nullptr, Global),
                              QStringLiteral("Supplier"), QStringLiteral("MSup"), QStringLiteral("Kode Supplier"),
                              [this] { return DBMSup->Browse(); }),
      Record(Record_),
      DBTDPSup(new TDBTDPSup(this, Global)),
      DBTDPSupD(new TDBTDPSupD(this, Global)),
      DBMSup(static_cast<TDBMSup*>(Party->Table)),
      Rate(new TqoSupplierRate(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPTDPSupInput"));
    setWindowTitle(QStringLiteral("Pembayaran DP Supplier"));
    DBMSup->setParent(this);
    Supplier = Party;
    OfferAddMaster<TFormqoAPMSupInput, TMSup>(Supplier, 201);
    Rate->Place(MasterLayout, 3);
    TotalsLayout->addWidget(Rate->LabelKdMCurrencyDefaultTotal, 0, 1, Qt::AlignRight);
    TotalsLayout->addWidget(Rate->LabelTotalDefault, 0, 2);
    // The stretch on empty column 0 pushes the converted total to the right.
    TotalsLayout->setColumnStretch(0, 1);
    // Another supplier brings its currency and its rate of the document's date; the lines stay.
    connect(Supplier, &TqoLookupField::Taken, this, [this](const TqoRef& Row) {
        // Taking the same supplier again leaves a typed rate alone. Mode is read through this, so
        // the window's current mode counts, not the constructor's argument.
        if (Row.Id != Rate->Supplier.IdMSup)
            Rate->Take(Row.Id, EditTgl->dateTime(), this->Mode == 3);
    });
    BindDocument(DBTDPSup, DBTDPSupD, Record, &TTDPSup::TglTDPSup);
}

void TFormqoAPTDPSupInput::LoadData()
{
    if (Mode == 1) {
        Record->BuktiTDPSup = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowSettleDocument(*this, *Record, Record->BuktiTDPSup, Record->TglTDPSup);
    Supplier->SetId(Record->IdMSup);
    // Also loads Rate->Supplier, which the Taken handler compares against, and puts the saved rate
    // in the editor before ShowTotals converts with it.
    Rate->Show(Record->IdMSup, Record->Kurs, Mode == 3);
    LoadDownPaymentLines();
    ShowTotals();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoAPTDPSupInput::SetMode(int mode)
{
    TFormqoDownPaymentInput::SetMode(mode);
    // Runs after the base call so the rate stays locked for a supplier in the default currency,
    // even when the window is open for editing.
    SetEditorReadOnly(Rate->EditKurs, mode == 3 || Rate->DefaultCurrency());
}

void TFormqoAPTDPSupInput::ShowTotals()
{
    TFormqoDownPaymentInput::ShowTotals();
    Rate->ShowTotal(Total);
}

bool TFormqoAPTDPSupInput::ValidateData()
{
    return TFormqoDownPaymentInput::ValidateData() && Rate->Check();
}

void TFormqoAPTDPSupInput::CopyToRecord()
{
    Record->TglTDPSup = EditTgl->dateTime();
    Record->IdMSup = Supplier->Id();
    TMSup sup;
    Record->IdMCurrency = DBMSup->GetById(Record->IdMSup, sup) ? sup.IdMCurrencyDefault : Record->IdMCurrency;
    // Stores 1 for a supplier in the default currency, whatever the editor shows.
    Record->Kurs = Rate->Rate();
    Record->Total = Total;
    Record->Keterangan = EditKeterangan->toPlainText();
}
