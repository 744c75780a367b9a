#pragma once
#include <QList>

#include "foundation/qoCurrency.h"

// The line and total arithmetic of the item documents of both sides (quotation, sales order,
// invoice, sales return; purchase order, purchase, purchase return), free of windows. Every
// computed amount is rounded twice: the exact product or quotient to four decimals, halves to
// the even neighbour, then RoundCurr to two (R2). Sums and differences of rounded amounts are
// exact and not rounded again.

// One line as the arithmetic sees it.
struct TItemLine {
    int Qty = 0;
    Currency HrgStn;
    Currency DiscP;     // percent of the unit price
    Currency DiscV;     // amount per unit
    Currency SubTotal;  // Qty x (HrgStn - DiscV)
};

// The header amounts a window keeps while it is open; a new document's.
struct TItemTotals {
    qint64 TotalQty = 0;
    Currency Bruto;
    Currency DiscP;
    Currency DiscV;
    Currency DPP;
    Currency PPNP = Currency(11);
    Currency PPNV;
    Currency Netto;
};

namespace qoItemCalc {

// CalcDetail's fields.
enum { FieldQty = 0, FieldHrgStn = 1, FieldDiscP = 2, FieldDiscV = 3 };
// CalcTotal's amounts (1 to 4 are also the header editors, in this order).
enum { EditedBruto = 0, EditedDiscP = 1, EditedDiscV = 2, EditedPPNP = 3, EditedPPNV = 4 };

// A four-decimal amount rounded to two by RoundCurr.
Currency R2(Currency Value);
// R2 of A x B / C, formed exactly and rounded to four decimals first; 0 when C is 0.
Currency R2MulDiv(Currency A, Currency B, Currency C);

// The line after Field was typed: a typed quantity, price or percentage makes the discount
// amount follow the percentage; a typed amount makes the percentage follow it (both 0 on a
// line without price). Any other field changes nothing.
void CalcDetail(TItemLine& Line, int Field);
// The quantities and the line amounts added up; Bruto rounded by R2 at the end.
void SumDetail(const QList<TItemLine>& Lines, qint64& TotalQty, Currency& Bruto);
// The header after Edited took Value. EditDiscP and EditPPNP are what the window's percentage
// editors hold: the anchors that a change of Bruto (Edited 0) recomputes the amounts from.
// Any other Edited changes nothing.
void CalcTotal(TItemTotals& Totals, int Edited, Currency Value, Currency EditDiscP,
               Currency EditPPNP);

}  // namespace qoItemCalc
