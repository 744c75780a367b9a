/*
 * Fills the shared settlement window with a customer's receipt and reads it back. LoadData moves
 * the record into the controls and loads its lines; CopyToRecord takes the controls and the
 * window's totals back into the same record, which the caller supplies.
 */
#include "receivables/qoARTBPiutInputForm.h"

#include <QLabel>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARSettleLines.h"
#include "receivables/qoARTRef.h"

// Both tables start without a parent because this object is not yet constructed while the base's
// arguments are evaluated; the body then makes the window their owner. The lambda reads DBMCust
// when it is called, not here: the member is set only after the base constructor has returned.
TFormqoARTBPiutInput::TFormqoARTBPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTBPiut* Record_, int Mode)
    : TFormqoSettleInput(Owner, Global, User, MenuId, Mode, TqoSettleSide::Receipt(),
                         new qoAR::TDBTRef(nullptr, Global, true), new TDBMCust(nullptr, Global),
                         QStringLiteral("Customer"), QStringLiteral("MCust"), QStringLiteral("Kode Customer"),
                         [this] { return DBMCust->Browse(); }),
      Record(Record_),
      DBTBPiut(new TDBTBPiut(this, Global)),
      DBTBPiutDI(new TDBTBPiutDI(this, Global)),
      DBMCust(static_cast<TDBMCust*>(Party->Table))
{
    setObjectName(QStringLiteral("FormqoARTBPiutInput"));
    setWindowTitle(QStringLiteral("Pembayaran Piutang"));
    DBTRef->setParent(this);
    DBMCust->setParent(this);
    Customer = Party;
    OfferAddMaster<TFormqoARMCustInput, TMCust>(Customer, 302);
    BindDocument(DBTBPiut, DBTBPiutDI, Record, &TTBPiut::TglTBPiut);
}

void TFormqoARTBPiutInput::LoadData()
{
    // A new document gets its placeholder number, currency and rate before the controls are filled
    // from the record.
    if (Mode == 1) {
        Record->BuktiTBPiut = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowSettleDocument(*this, *Record, Record->BuktiTBPiut, Record->TglTBPiut);
    LinesParty->Show(Record->IdMCust);
    LoadSettleLines();
    ShowTotals();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoARTBPiutInput::CopyToRecord()
{
    Record->TglTBPiut = EditTgl->dateTime();
    Record->IdMCust = Customer->Id();
    TMCust cust;
    // The customer's default currency wins; if the customer can't be read, the record keeps the
    // currency it had.
    Record->IdMCurrency = DBMCust->GetById(Record->IdMCust, cust) ? cust.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = 1;
    Record->TotalNota = TotalNota;
    Record->TotalBayar = TotalBayar;
    Record->Keterangan = EditKeterangan->toPlainText();
}
