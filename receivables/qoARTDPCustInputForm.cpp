#include "receivables/qoARTDPCustInputForm.h"

#include <QLabel>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARMCustInputForm.h"

TFormqoARTDPCustInput::TFormqoARTDPCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                             TTDPCust* Record_, int Mode)
    : TFormqoDownPaymentInput(Owner, Global, User, MenuId, Mode, TqoDPSide::Customer(), new TDBMCust(nullptr, Global),
                              QStringLiteral("Customer"), QStringLiteral("MCust"), QStringLiteral("Kode Customer"),
                              [this] { return DBMCust->Browse(); }),
      Record(Record_),
      DBTDPCust(new TDBTDPCust(this, Global)),
      DBTDPCustD(new TDBTDPCustD(this, Global)),
      DBMCust(static_cast<TDBMCust*>(Party->Table))
{
    setObjectName(QStringLiteral("FormqoARTDPCustInput"));
    setWindowTitle(QStringLiteral("Penerimaan Pembayaran DP Customer"));
    DBMCust->setParent(this);
    Customer = Party;
    OfferAddMaster<TFormqoARMCustInput, TMCust>(Customer, 302);
    BindDocument(DBTDPCust, DBTDPCustD, Record, &TTDPCust::TglTDPCust);
}

void TFormqoARTDPCustInput::LoadData()
{
    if (Mode == 1) {
        Record->BuktiTDPCust = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowSettleDocument(*this, *Record, Record->BuktiTDPCust, Record->TglTDPCust);
    Customer->SetId(Record->IdMCust);
    LoadDownPaymentLines();
    ShowTotals();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoARTDPCustInput::CopyToRecord()
{
    Record->TglTDPCust = EditTgl->dateTime();
    Record->IdMCust = Customer->Id();
    TMCust cust;
    Record->IdMCurrency = DBMCust->GetById(Record->IdMCust, cust) ? cust.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = 1;
    Record->Total = Total;
    Record->Keterangan = EditKeterangan->toPlainText();
}
