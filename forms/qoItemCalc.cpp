#include "forms/qoItemCalc.h"

#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDecimalText.h"

namespace qoItemCalc {

namespace {
const Currency kHundred(100);

// A sum or difference beyond the range of money is the overflow mark, which every later step
// keeps and the save refuses; never a wrapped amount.
Currency checked(std::optional<Currency> Value)
{
    return Value.value_or(Currency::fromRaw(qoDecimalText::Overflow));
}
}  // namespace

Currency R2(Currency Value)
{
    return RoundCurr(Value, 2);
}

Currency R2MulDiv(Currency A, Currency B, Currency C)
{
    return R2(Currency::mulDiv(A, B, C));
}

namespace {

Currency subTotal(const TItemLine& Line)
{
    return R2MulDiv(Currency(Line.Qty), checked(Line.HrgStn.minus(Line.DiscV)), Currency(1));
}

// An amount typed against Base makes its percentage; without a base there is nothing to take
// a share of, and both are 0 (no division by zero).
void percentFollows(Currency& Pct, Currency& Amount, Currency Base)
{
    if (Base.isZero())
        Pct = Amount = Currency();
    else
        Pct = R2MulDiv(Amount, kHundred, Base);
}

}  // namespace

void CalcDetail(TItemLine& Line, int Field)
{
    switch (Field) {
    case FieldQty:
    case FieldHrgStn:
    case FieldDiscP:
        Line.DiscV = R2MulDiv(Line.DiscP, Line.HrgStn, kHundred);
        break;
    case FieldDiscV:
        percentFollows(Line.DiscP, Line.DiscV, Line.HrgStn);
        break;
    default:
        return;
    }
    Line.SubTotal = subTotal(Line);
}

void SumDetail(const QList<TItemLine>& Lines, qint64& TotalQty, Currency& Bruto)
{
    TotalQty = 0;
    Bruto = Currency();
    for (const TItemLine& l : Lines) {
        TotalQty += l.Qty;
        Bruto = checked(Bruto.plus(l.SubTotal));
    }
    Bruto = R2(Bruto);
}

void CalcTotal(TItemTotals& T, int Edited, Currency Value, Currency EditDiscP, Currency EditPPNP)
{
    switch (Edited) {
    case EditedBruto:
        T.Bruto = R2(Value);
        [[fallthrough]];
    case EditedDiscP:
        T.DiscP = R2(Edited == EditedBruto ? EditDiscP : Value);
        T.DiscV = R2MulDiv(T.Bruto, T.DiscP, kHundred);
        break;
    case EditedDiscV:
        T.DiscV = R2(Value);
        percentFollows(T.DiscP, T.DiscV, T.Bruto);
        break;
    case EditedPPNP:
        // The tax base stands as it is.
        T.PPNP = R2(Value);
        T.PPNV = R2MulDiv(T.DPP, T.PPNP, kHundred);
        T.Netto = checked(T.DPP.plus(T.PPNV));
        return;
    case EditedPPNV:
        T.PPNV = R2(Value);
        percentFollows(T.PPNP, T.PPNV, T.DPP);
        T.Netto = checked(T.DPP.plus(T.PPNV));
        return;
    default:
        return;
    }
    T.DPP = checked(T.Bruto.minus(T.DiscV));
    T.PPNP = R2(EditPPNP);
    T.PPNV = R2MulDiv(T.DPP, T.PPNP, kHundred);
    T.Netto = checked(T.DPP.plus(T.PPNV));
}

}  // namespace qoItemCalc
