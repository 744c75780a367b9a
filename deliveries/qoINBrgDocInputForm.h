#pragma once
#include "forms/qoItemDocInputForm.h"
#include "foundation/qoCurrency.h"

class TDBMBrg;
class TqoINBrgLines;
class TqoQuery;

// The entry window of a stock document drawn from another document (goods receipt,
// delivery note): the item-document window (forms/qoItemDocInputForm.h) with the stock
// lines' item picker and a total quantity. The window declares the line fields, calls
// SetupLines with its columns, and gives NewLine and CheckDetail.
class TFormqoINBrgDocInput : public TFormqoItemDocInput {
    Q_OBJECT
public:
    TFormqoINBrgDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode);

    TDBMBrg* DBMBrg;  // mode 0: every item
    TqoINBrgLines* Lines = nullptr;
    qint64 TotalQty = 0;

    void SumQty();
    // "Total Qty : " and the sum, a negative one in brackets.
    void ShowTotal();

protected:
    void SetupLines(const QList<TqoGridColumn>& Columns);
    void LinesLoaded() override;
    // The source row's HrgStn, DiscP, DiscV (each + Suffix) into the line's reference
    // columns as they stand: the document drawn from this one later takes them, so that its
    // parts add up to the source's lines to the cent.
    void TakeReferences(TqoQuery& Source, const QString& Suffix);
};
