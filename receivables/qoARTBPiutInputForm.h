#pragma once
#include "forms/qoTransInputForm.h"
#include "receivables/qoARTBPiut.h"

class QLabel;
class TDBMCust;
class TDBMRef;
class TqoEntryGrid;
class TqoLookupField;
class TqoLinesCustomer;
class TqoMeansLines;
class TqoOpenItemLines;
class TqoMemDataSetModel;
namespace qoAR {
class TDBTRef;
}

// The entry window of a receipt of payment ("Pembayaran Piutang"): one customer, the open
// items it settles (upper grid, "Detail Nota") and how the money came in (lower grid,
// "Pembayaran"); saved only when both totals are equal, with every item and means weighed
// again under lock in the saving transaction.
class TFormqoARTBPiutInput : public TFormqoTransInput {
    Q_OBJECT
public:
    TFormqoARTBPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTBPiut* Record, int Mode);

    static const QString ClearQuestion;  // "Apakah anda yakin data Detail Nota dan Pembayaran akan dihapus ?"
    static const QString TotalsText;     // "Jumlah pembayaran harus sama dengan total nota yang dibayar."

    TTBPiut* Record;
    TDBTBPiut* DBTBPiut;
    TDBTBPiutDI* DBTBPiutDI;
    TDBTBPiutDB* DBTBPiutDB;
    TDBMCust* DBMCust;
    qoAR::TDBTRef* DBTRef;
    TDBMRef* DBMRef;
    // Another customer while lines stand asks to clear them.
    TqoLinesCustomer* LinesCustomer;
    TqoLookupField* Customer;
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
    void LoadData() override;
    void SetMode(int mode) override;
    void ApplyColors() override;
    bool ValidateData() override;
    void BrowseField() override;
    void DeleteDetail() override;
    void ShowTotals();

protected:
    void CopyToRecord() override;
    bool DeleteLines() override;
    bool InsertLines() override;
    bool ApplyEffects() override;

private:
    bool settleBayar();
};
