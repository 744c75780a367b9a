#pragma once
#include <functional>

#include "forms/qoTransInputForm.h"
#include "receivables/qoARTBPiut.h"

class QLabel;
class TDBMRef;
class TFormqoBrowse;
class TqoEntryGrid;
class TqoLookupField;
class TqoLinesParty;
class TqoMeansLines;
class TqoOpenItemLines;
class TqoMemDataSetModel;
class TqoTable;
namespace qoAR {
class TDBTRef;
}

// A document's number, date and remark, and its status labels (created and updated by, the
// edit and print counts, "Void"), on the settlement windows of either side.
template <class R>
void ShowSettleDocument(TFormqoTransInput& W, const R& Record, const QString& Bukti, const QDateTime& Tgl)
{
    W.ShowDocument(Bukti, Tgl, Record.Keterangan);
    W.LabelUser->setText(
        W.CreatedUpdatedText(Record.IdMUserCreate, Record.IdMUserUpdate, Record.TglCreate, Record.TglUpdate));
    W.LabelCount->setText(TFormqoTransInput::EditPrintCountText(Record.CountEdit, Record.CountPrint));
    W.LabelVoid1->setVisible(Record.Void);
    W.LabelVoid2->setVisible(Record.Void);
}

// The entry window of a settlement document of either side (receipt of receivables, payment
// of payables): one party, the open items it settles (upper grid, "Detail Nota") and the
// means of payment (lower grid, "Pembayaran"); saved only when both totals are equal, with
// every item and means weighed again under lock in the saving transaction (ApplyEffects of
// the side's window). A window of a side gives its party's table and picker, its open items
// and the document's id, and loads and copies its own record.
class TFormqoSettleInput : public TFormqoTransInput {
    Q_OBJECT
public:
    // PartyCaption "Customer"; Stem and Subject of the party field ("MCust", "Kode Customer").
    TFormqoSettleInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                       const TqoSettleSide& Side, qoAR::TDBTRef* Refs, TqoTable* Parties, const QString& PartyCaption,
                       const QString& Stem, const QString& Subject, std::function<TFormqoBrowse*()> PartyBrowse);

    static const QString ClearQuestion;  // "Apakah anda yakin data Detail Nota dan Pembayaran akan dihapus ?"
    static const QString TotalsText;     // "Jumlah pembayaran harus sama dengan total nota yang dibayar."

    const TqoSettleSide& Side;
    qoAR::TDBTRef* DBTRef;
    TDBMRef* DBMRef;
    TqoSettleLinesOf* MeansTable;
    // Another party while lines stand asks to clear them.
    TqoLinesParty* LinesParty;
    TqoLookupField* Party;
    TqoMemDataSetModel* Items;
    TqoMemDataSet* ClientDataSetBayar;
    TqoMemDataSetModel* DataSourceBayar;
    TqoEntryGrid* DBGridBayar;
    TqoOpenItemLines* ItemLines;
    TqoMeansLines* MeansLines;
    QFrame* ShapeBayar;
    QLabel* LabelBayar;
    QFrame* ShapeLineBayar;
    QLabel* LabelCaptionTotalBayar;
    QLabel* LabelTotalBayar;
    QLabel* LabelSelisihCaption;
    QLabel* LabelSelisih;
    Currency TotalNota, TotalBayar;
    bool Clearing = false;

    void FormShow() override;
    void SetMode(int mode) override;
    void ApplyColors() override;
    bool ValidateData() override;
    void BrowseField() override;
    void DeleteDetail() override;
    virtual void ShowTotals();

protected:
    // The document's id as the record holds it now.
    virtual int DocumentId() const = 0;
    // The pickers leave the document's own lines out; both grids load its lines.
    void LoadSettleLines();
    // Further rows of the totals column (under the difference).
    QGridLayout* TotalsLayout;
    bool DeleteLines() override;
    bool InsertLines() override;
    // The saving transaction's check of the written lines (the side's CheckSettlement); a
    // refusal with a Message is shown.
    virtual bool CheckSettlement(QString& Message) = 0;
    bool ApplyEffects() override;

private:
    bool settleBayar();
    QString partyCaption_;
};

struct TqoDPSide;

// The entry window of a down payment of either side: the party, the date, a remark and the
// cash or bank accounts the money went through; the total is the sum of the lines, none of
// them negative. A window of a side gives its party's table and picker and loads and copies
// its own record.
class TFormqoDownPaymentInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoDownPaymentInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                            const TqoDPSide& Side, TqoTable* Parties, const QString& PartyCaption, const QString& Stem,
                            const QString& Subject, std::function<TFormqoBrowse*()> PartyBrowse);

    const TqoDPSide& Side;
    TDBMRef* DBMRef;
    TqoLookupField* Party;
    TqoMemDataSetModel* Lines;
    TqoMeansLines* MeansLines;
    Currency Total;

    void FormShow() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;
    virtual void ShowTotals();

protected:
    virtual int DocumentId() const = 0;
    // The picker leaves the document's own lines out; the grid loads its lines.
    void LoadDownPaymentLines();
    QGridLayout* TotalsLayout;

private:
    QString partyCaption_;
};

struct TqoCorrectionSide;
class TqoPrkColumn;

// The entry window of a correction of either side ("CN/DN Piutang", "CN/DN Hutang"): one
// party and lines that each correct one of its open items (invoice or purchase, return,
// opening note) by an amount on one of two columns against a ledger account; the total is
// the signed sum of the lines (Jml = JmlDebit, or -JmlKredit). A window of a side gives its
// party's table and picker and its correction account, and loads and copies its own record.
class TFormqoCorrectionInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoCorrectionInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                           const TqoCorrectionSide& Side, TqoTable* Parties, const QString& PartyCaption,
                           const QString& Stem, const QString& Subject, std::function<TFormqoBrowse*()> PartyBrowse);

    const TqoCorrectionSide& Side;
    qoAR::TDBTRef* DBTRef;  // without corrections: only S, T and R items are corrected
    TqoLinesParty* LinesParty;
    TqoLookupField* Party;
    TqoMemDataSetModel* Lines;
    TqoOpenItemLines* ItemLines;
    TqoPrkColumn* Account;
    QLabel* LabelNmMPrk;
    Currency Total;
    bool Clearing = false;

    void FormShow() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;
    // The current line: a corrected item of this party, an account, both amounts not below 0
    // and a remark; Message says what is missing.
    bool CheckDetail(QString& Message);
    virtual void ShowTotals();

protected:
    virtual int DocumentId() const = 0;
    // The account a new line books against (the settings'; 0 for none).
    virtual int CorrectionAccount() const = 0;
    // The lines of the document as the record names it now, and the account's label.
    void LoadCorrectionLines();
    // The saving transaction's check of the written lines (the side's CheckLines).
    virtual bool CheckLines(QString& Message) = 0;
    bool ApplyEffects() override;

private:
    void amountWritten(const QString& Field);
    QString partyCaption_;
};
