#include "forms/qoItemCalc.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <numeric>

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

// What follows a typed figure is never below 0: where the typed one cannot hold, the save
// refuses it by name, and meanwhile nothing the clerk did not type shows below 0. The overflow
// mark stays for the save to refuse.
Currency notBelowZero(Currency Value)
{
    return Value < Currency() && !qoDecimalText::IsOverflow(Value.raw()) ? Currency() : Value;
}

// An amount typed against Base makes its percentage. Without a base there is nothing to take a
// share of, and of a base so small that the percentage would pass the range of money nothing
// sensible: the amount stands as typed and the percent as it was (no division by zero, no
// overflow); the window's check refuses an amount that its base cannot carry, naming it.
void percentFollows(Currency& Pct, const Currency& Amount, Currency Base)
{
    if (Base <= Currency()) return;
    const Currency pct = R2MulDiv(Amount, kHundred, Base);
    if (!qoDecimalText::IsOverflow(pct.raw())) Pct = notBelowZero(pct);
}

// The tax of the typed one of its pair on DPP, and Netto.
void taxFollows(TItemTotals& T)
{
    if (T.PPNVTyped)
        percentFollows(T.PPNP, T.PPNV, T.DPP);
    else
        T.PPNV = notBelowZero(R2MulDiv(T.DPP, T.PPNP, kHundred));
    T.Netto = notBelowZero(checked(T.DPP.plus(T.PPNV)));
}

}  // namespace

void CalcDetail(TItemLine& Line, int Field)
{
    switch (Field) {
    case FieldQty:
        break;
    case FieldDiscP:
        Line.DiscVTyped = false;
        Line.DiscV = R2MulDiv(Line.DiscP, Line.HrgStn, kHundred);
        break;
    case FieldDiscV:
        Line.DiscVTyped = true;
        percentFollows(Line.DiscP, Line.DiscV, Line.HrgStn);
        break;
    case FieldHrgStn:
        if (Line.DiscVTyped)
            percentFollows(Line.DiscP, Line.DiscV, Line.HrgStn);
        else
            Line.DiscV = R2MulDiv(Line.DiscP, Line.HrgStn, kHundred);
        break;
    default:
        return;
    }
    Line.SubTotal = subTotal(Line);
}

bool LineAmountTyped(const TItemLine& Line)
{
    return Line.DiscV != R2MulDiv(Line.DiscP, Line.HrgStn, kHundred);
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
    // The discount taken from the source: its own on its own Bruto (its percent, rounded, might
    // not give it back), else this part's share of it.
    bool sourceDisc = false;
    switch (Edited) {
    case EditedBruto:
        T.Bruto = R2(Value);
        T.DiscUncarried = T.PPNUncarried = false;
        if (T.DiscOfSource) {
            T.DiscVTyped = false;
            T.DiscP = T.Source.DiscP;
            // A source without a Bruto has only its percent to give.
            sourceDisc = T.Source.Bruto > Currency();
            // The source's own only while no other part took of it: lines priced up to the
            // source's Bruto take no more than the others left.
            if (sourceDisc && T.Bruto == T.Source.Bruto && T.Source.TakenDiscV.isZero())
                T.DiscV = T.Source.DiscV;
            else if (sourceDisc) {
                T.DiscV = PartShare(T.Source.DiscV, T.Bruto, T.Source.Bruto, T.Source.TakenDiscV, T.Source.TakesRest);
                // The percent below gives a discount this Bruto carries.
                T.DiscUncarried = T.DiscV > T.Bruto;
                if (T.DiscUncarried)
                    sourceDisc = false;
                else
                    percentFollows(T.DiscP, T.DiscV, T.Bruto);
            }
        } else if (T.DiscVTyped)
            percentFollows(T.DiscP, T.DiscV, T.Bruto);
        else
            T.DiscP = R2(EditDiscP);
        break;
    case EditedDiscP:
        T.DiscVTyped = T.DiscOfSource = T.DiscUncarried = false;
        T.DiscP = R2(Value);
        break;
    case EditedDiscV:
        T.DiscOfSource = T.DiscUncarried = false;
        T.DiscVTyped = true;
        T.DiscV = R2(Value);
        percentFollows(T.DiscP, T.DiscV, T.Bruto);
        break;
    case EditedPPNP:
        // The tax base stands as it is.
        T.PPNVTyped = T.PPNOfSource = T.PPNUncarried = false;
        T.PPNP = R2(Value);
        taxFollows(T);
        return;
    case EditedPPNV:
        T.PPNOfSource = T.PPNUncarried = false;
        T.PPNVTyped = true;
        T.PPNV = R2(Value);
        taxFollows(T);
        return;
    default:
        return;
    }
    if (!T.DiscVTyped && !sourceDisc)
        T.DiscV = notBelowZero(R2MulDiv(T.Bruto, T.DiscP, kHundred));
    T.DPP = notBelowZero(checked(T.Bruto.minus(T.DiscV)));
    if (T.PPNOfSource) {
        T.PPNVTyped = false;
        T.PPNP = T.Source.PPNP;
        if (T.Source.DPP > Currency()) {
            if (T.DPP == T.Source.DPP && T.Source.TakenPPNV.isZero())
                T.PPNV = T.Source.PPNV;
            else {
                T.PPNV = PartShare(T.Source.PPNV, T.DPP, T.Source.DPP, T.Source.TakenPPNV, T.Source.TakesRest);
                T.PPNUncarried = T.PPNV > T.DPP;
                if (T.PPNUncarried) {
                    taxFollows(T);
                    return;
                }
                percentFollows(T.PPNP, T.PPNV, T.DPP);
            }
            T.Netto = notBelowZero(checked(T.DPP.plus(T.PPNV)));
            return;
        }
    } else if (!T.PPNVTyped)
        T.PPNP = R2(EditPPNP);
    taxFollows(T);
}

QString OverflowOf(TItemTotals T, int Edited, Currency Value)
{
    // A percent out of its bounds is the header's to mend, told by its own name: here it counts
    // at its bound, so that nothing else is blamed for what it would give.
    const auto bounded = [](Currency Pct) { return std::clamp(Pct, Currency(), kHundred); };
    if (!T.DiscVTyped) T.DiscP = bounded(T.DiscP);
    if (!T.PPNVTyped) T.PPNP = bounded(T.PPNP);
    CalcTotal(T, Edited, Value, T.DiscP, T.PPNP);
    const std::pair<const char*, Currency> figures[] = {
        {"Bruto", T.Bruto}, {"Disc (Rp)", T.DiscV}, {"DPP", T.DPP}, {"PPN (Rp)", T.PPNV}, {"Netto", T.Netto}};
    for (const auto& [name, figure] : figures)
        if (qoDecimalText::IsOverflow(figure.raw())) return QString::fromLatin1(name);
    return QString();
}

QString OverflowOf(const TItemLine& Line, int Field)
{
    TItemLine l = Line;
    CalcDetail(l, Field);
    const std::pair<const char*, Currency> figures[] = {
        {"Disc (%)", l.DiscP}, {"Disc (Rp)", l.DiscV}, {"SubTotal", l.SubTotal}};
    for (const auto& [name, figure] : figures)
        if (qoDecimalText::IsOverflow(figure.raw())) return QString::fromLatin1(name);
    return QString();
}

int TypedWord(bool AmountTyped)
{
    return AmountTyped ? TypedAmount : TypedPercent;
}

int DiscWord(const TItemTotals& T)
{
    return T.DiscOfSource && T.Source.Bruto > Currency() ? TypedNone : TypedWord(T.DiscVTyped);
}

int PPNWord(const TItemTotals& T)
{
    return T.PPNOfSource && T.Source.DPP > Currency() ? TypedNone : TypedWord(T.PPNVTyped);
}

void TypedOfStored(TItemTotals& T, int DiscTyped, int PPNTyped)
{
    const auto known = [](int Word) { return Word == TypedPercent || Word == TypedAmount; };
    T.DiscVTyped = known(DiscTyped) ? DiscTyped == TypedAmount : T.DiscV != R2MulDiv(T.Bruto, T.DiscP, kHundred);
    T.PPNVTyped = known(PPNTyped) ? PPNTyped == TypedAmount : T.PPNV != R2MulDiv(T.DPP, T.PPNP, kHundred);
}

void FollowSource(TItemTotals& T, const TItemSource& Source)
{
    T.Source = Source;
    T.DiscOfSource = T.PPNOfSource = true;
}

Currency PartShare(Currency Whole, Currency Base, Currency SourceBase, Currency Taken, bool Rest)
{
    const Currency left = notBelowZero(checked(Whole.minus(Taken)));
    if (Rest) return left;
    return std::clamp(R2MulDiv(Base, Whole, SourceBase), Currency(), left);
}

QList<Currency> Spread(const QList<Currency>& Bases, Currency Amount)
{
    QList<Currency> shares(Bases.size());
    Currency whole;
    for (const Currency& b : Bases) whole = checked(whole.plus(b));
    if (whole.isZero() || Amount.isZero() || qoDecimalText::IsOverflow(whole.raw()) ||
        qoDecimalText::IsOverflow(Amount.raw()))
        return shares;
    Currency rest = Amount;
    for (int i = 0; i < Bases.size(); ++i) {
        shares[i] = R2MulDiv(Bases[i], Amount, whole);
        rest -= shares[i];
    }
    QList<int> order(Bases.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Bases[a].abs() > Bases[b].abs(); });
    // Each share is within a cent of its exact part, so one pass places every cent; what an
    // amount of more than two decimals leaves below a cent goes to the largest line.
    const Currency cent = Currency::fromRaw(Currency::Scale / 100);
    for (int k = 0; k < order.size() && !rest.isZero(); ++k) {
        const Currency step = rest.abs() < cent ? rest : rest < Currency() ? -cent : cent;
        shares[order[k]] += step;
        rest -= step;
    }
    if (!order.isEmpty()) shares[order.front()] += rest;
    return shares;
}

Currency TimesRate(Currency Value, const QString& Rate, qint64 Divisor, bool* Zero)
{
    const QString text = Rate.trimmed();
    const bool negative = text.startsWith(u'-');
    const QStringList parts = (negative ? text.mid(1) : text).split(u'.');
    const qint64 whole = parts.value(0).toLongLong();
    const qint64 part = (parts.value(1) + QStringLiteral("000000")).left(6).toLongLong();
    const qint64 micro = (negative ? -1 : 1) * (whole * 1000000 + part);
    if (Zero) *Zero = micro == 0;
    if (Divisor == 0) return Currency();
    const __int128 product = __int128(Value.raw()) * micro;
    const __int128 divisor = __int128(Divisor) * 1000000;
    __int128 q = product / divisor, r = product % divisor;
    if (2 * (r < 0 ? -r : r) >= (divisor < 0 ? -divisor : divisor)) q += (product < 0) != (divisor < 0) ? -1 : 1;
    // Past the range the overflow mark, for the caller to refuse; never a wrapped amount.
    if (q > std::numeric_limits<qint64>::max() || q <= std::numeric_limits<qint64>::min() ||
        qoDecimalText::IsOverflow(Value.raw()))
        return Currency::fromRaw(qoDecimalText::Overflow);
    return Currency::fromRaw(qint64(q));
}

QList<TLineCost> LineCosts(const QList<Currency>& SubTotals, Currency DiscV, const QString& Kurs)
{
    QList<Currency> subs;
    for (const Currency& s : SubTotals) subs << R2(s);
    const QList<Currency> shares = Spread(subs, R2(DiscV));
    QList<Currency> nets;
    Currency sum;
    for (int i = 0; i < subs.size(); ++i) {
        nets << subs[i] - shares[i];
        sum = checked(sum.plus(nets.back()));
    }
    const QList<Currency> totals = Spread(nets, R2(TimesRate(sum, Kurs)));
    QList<TLineCost> costs;
    for (int i = 0; i < nets.size(); ++i) costs << TLineCost{nets[i], totals[i]};
    return costs;
}

}  // namespace qoItemCalc
