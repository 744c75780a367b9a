#pragma once
#include <QList>
#include <QString>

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
    // Whether the clerk typed the amount rather than the percent (a new line's percent counts
    // as typed): the one typed keeps its value whatever changes after it, the other follows it.
    bool DiscVTyped = false;
};

// The header of the document a window's lines were drawn from, and what its other live parts
// (the documents drawn from it before, void and deleted ones not counted) took of it.
struct TItemSource {
    Currency Bruto;
    Currency DiscP;
    Currency DiscV;
    Currency DPP;
    Currency PPNP;
    Currency PPNV;
    Currency TakenDiscV;
    Currency TakenPPNV;
    // This part takes what is left of the source: nothing of its lines is open after it.
    bool TakesRest = false;
    Currency Netto;
    Currency TakenNetto;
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
    // Of each pair, whether the clerk typed the amount last rather than the percent (a new
    // document's percents count as typed): the one typed keeps its value whatever changes
    // after it, the other follows it.
    bool DiscVTyped = false;
    bool PPNVTyped = false;
    // Lines drawn from Source: each pair follows the source's header until the clerk types one
    // of it (qoItemCalc::CalcTotal); while it follows, neither of it counts as typed.
    TItemSource Source;
    bool DiscOfSource = false;
    bool PPNOfSource = false;
    // What is left of the source's pair is more than this part's base (Bruto, DPP) can carry
    // (the source raised after its other parts): the pair takes the source's percent instead,
    // which its save accepts, and the window tells why.
    bool DiscUncarried = false;
    bool PPNUncarried = false;
};

// A purchase line's cost in the default currency, before VAT.
struct TLineCost {
    Currency Net;    // the line's amount less its share of the header discount
    Currency Total;  // its share of the document's cost at the rate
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

// The line after Field was typed. A percent or amount typed becomes the typed one of the pair
// and the other follows it (on a line without price the amount stands as typed, the percent
// as it was); a typed price makes the other follow the typed one; a typed quantity leaves the
// unit's discount as it is. SubTotal follows. Any other field changes nothing.
void CalcDetail(TItemLine& Line, int Field);
// Which of a stored or drawn line's pair was typed, kept nowhere: an amount that its percent
// does not give back on its price was typed as the amount, else the percent is taken as typed
// (both give the same figures until the price changes).
bool LineAmountTyped(const TItemLine& Line);
// The quantities and the line amounts added up; Bruto rounded by R2 at the end.
void SumDetail(const QList<TItemLine>& Lines, qint64& TotalQty, Currency& Bruto);
// The header after Edited took Value: a percent or amount (1 to 4) becomes the typed one of
// its pair, and a change of Bruto (Edited 0) keeps the typed one of each pair (or the source's
// figures, FollowSource) and works the other out: the discount against Bruto, the tax against
// DPP. EditDiscP and EditPPNP are
// what the window's percent editors hold: a percent typed, or set from a source document.
// A percent that follows an amount on a base of 0 stays as it was. Nothing that follows is
// below 0: where the typed figure cannot hold (an amount above its base, a figure below 0) it
// shows 0, and the window's save refuses the typed one by name. Any other Edited changes
// nothing.
void CalcTotal(TItemTotals& Totals, int Edited, Currency Value, Currency EditDiscP,
               Currency EditPPNP);
// The figure ("Bruto", "Disc (Rp)", "DPP", "PPN (Rp)", "Netto", as the window names them) that
// CalcTotal(Totals, Edited, Value, ...) would take past the range of money, the percents as
// Totals holds them (one out of 0 to 100 at its bound); empty when none would. A window asks
// before it takes a figure typed, and refuses it naming the field typed.
QString OverflowOf(TItemTotals Totals, int Edited, Currency Value);
// Likewise the line's figure ("Disc (%)", "Disc (Rp)", "SubTotal") that CalcDetail(Line, Field)
// would take past the range.
QString OverflowOf(const TItemLine& Line, int Field);
// Which of a pair a stored header says was typed (its DiscDiketik, PPNDiketik): not known in a
// document stored before it was kept; neither, the pair following the document's source.
enum { TypedUnknown = 0, TypedPercent = 1, TypedAmount = 2, TypedNone = 3 };
// The word a save stores for a pair whose amount was typed, or its percent.
int TypedWord(bool AmountTyped);
// The words a save stores for the pairs of Totals: TypedNone for a pair that follows a source
// with a base to share (a cleared source gives its percents, stored as typed percents).
int DiscWord(const TItemTotals& Totals);
int PPNWord(const TItemTotals& Totals);
// Which of each pair of a stored header was typed, from its words; where a word is not known
// (or the pair followed a source), an amount that its percent does not give back was typed as
// the amount, else the percent is taken as typed (both give the same figures until the base
// changes).
void TypedOfStored(TItemTotals& Totals, int DiscTyped = TypedUnknown, int PPNTyped = TypedUnknown);
// Lines were drawn from a document whose stored header (and what its other parts took) is
// Source: from the next CalcTotal of Bruto each pair follows it until one of the pair is typed.
// The discount on the source's Bruto is the source's own, and on any other Bruto its share
// (PartShare of the source's Bruto); the tax the same against DPP. So lines drawn whole carry
// the source's figures to the cent, and the parts of a source add up to it. A source without a
// base (a cleared one: 0 % and 11 %) gives its percents. What is left that this part's base
// cannot carry (a Disc above its Bruto, a PPN above its DPP) it does not take: the pair takes
// the source's percent of the base, marked DiscUncarried or PPNUncarried.
void FollowSource(TItemTotals& Totals, const TItemSource& Source);
// A part's amount of a source's Whole: what is left of it after the other parts' Taken where
// this part takes the rest (Rest), else Base's share of it, R2 of Whole x Base / SourceBase,
// never more than is left; never below 0.
Currency PartShare(Currency Whole, Currency Base, Currency SourceBase, Currency Taken, bool Rest);

// Amount shared over lines in proportion to their Bases: each share R2 of its exact part, and
// the cents that this rounding leaves over (or takes too many) one each to the largest lines,
// the earlier first among equals, so that the shares add up to Amount exactly. All 0 when the
// bases add up to 0.
QList<Currency> Spread(const QList<Currency>& Bases, Currency Amount);
// Value x Rate / Divisor, Rate the decimal text of a stored rate (up to six decimals), halves
// away from zero to four decimals; Zero tells a rate of 0.
Currency TimesRate(Currency Value, const QString& Rate, qint64 Divisor = 1, bool* Zero = nullptr);
// A purchase's lines costed (a discount typed as an amount is spread as that amount, never as
// its rounded percent): each SubTotal less its share of the header discount DiscV, and the
// document's cost, R2 of the nets' sum at Kurs, spread over the lines by their nets. So the
// nets add up to the tax base and the totals to its cost at the rate, exactly, which the
// payable is booked at.
QList<TLineCost> LineCosts(const QList<Currency>& SubTotals, Currency DiscV, const QString& Kurs);

}  // namespace qoItemCalc
