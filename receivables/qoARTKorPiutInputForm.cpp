#include "receivables/qoARTKorPiutInputForm.h"

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARSettleLines.h"

TFormqoARTKorPiutInput::TFormqoARTKorPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                               TTKorPiut* Record_, int Mode)
    : TFormqoCorrectionInput(Owner, Global, User, MenuId, Mode, TqoCorrectionSide::Receivable(),
                             new TDBMCust(nullptr, Global), QStringLiteral("Customer"), QStringLiteral("MCust"),
                             QStringLiteral("Kode Customer"), [this] { return DBMCust->Browse(); }),
      Record(Record_),
      DBTKorPiut(new TDBTKorPiut(this, Global)),
      DBTKorPiutD(new TDBTKorPiutD(this, Global)),
      DBMCust(static_cast<TDBMCust*>(Party->Table)),
      Customer(Party)
{
    setObjectName(QStringLiteral("FormqoARTKorPiutInput"));
    setWindowTitle(QStringLiteral("CN/DN Piutang"));
    DBMCust->setParent(this);
    BindDocument(DBTKorPiut, DBTKorPiutD, Record, &TTKorPiut::TglTKorPiut);
}

int TFormqoARTKorPiutInput::CorrectionAccount() const
{
    return Global->SettingInfo->GetIdMPrkKoreksiPiutang();
}

void TFormqoARTKorPiutInput::LoadData()
{
    if (Mode == 1) {
        Record->BuktiTKorPiut = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowSettleDocument(*this, *Record, Record->BuktiTKorPiut, Record->TglTKorPiut);
    LinesParty->Show(Record->IdMCust);
    LoadCorrectionLines();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoARTKorPiutInput::CopyToRecord()
{
    Record->TglTKorPiut = EditTgl->dateTime();
    Record->IdMCust = Customer->Id();
    TMCust cust;
    Record->IdMCurrency = DBMCust->GetById(Record->IdMCust, cust) ? cust.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = 1;
    ShowTotals();
    Record->TotalKoreksi = Total;
    Record->Keterangan = EditKeterangan->toPlainText();
}
