#pragma once
#include "receivables/qoARSettleInput.h"
#include "receivables/qoARTKorPiut.h"

class TDBMCust;

// The entry window of a receivable correction ("CN/DN Piutang"): one customer and lines that
// each correct one of its open items (invoice, return, opening note) by a Debit or a Kredit
// amount against a ledger account; the total is the signed sum of the lines.
class TFormqoARTKorPiutInput : public TFormqoCorrectionInput {
    Q_OBJECT
public:
    TFormqoARTKorPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTKorPiut* Record, int Mode);

    TTKorPiut* Record;
    TDBTKorPiut* DBTKorPiut;
    TDBTKorPiutD* DBTKorPiutD;
    TDBMCust* DBMCust;
    TqoLookupField* Customer;

    void LoadData() override;

protected:
    int DocumentId() const override { return Record->IdTKorPiut; }
    int CorrectionAccount() const override;
    bool CheckLines(QString& Message) override { return DBTKorPiut->CheckLines(*Record, Message); }
    void CopyToRecord() override;
};
