#pragma once
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <limits>
#include <optional>

// Money: the value times 10,000 in a 64-bit integer. Read from DECIMAL text exactly,
// never summed through double.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // A whole amount (10 is 10.0000).
    constexpr Currency(int units) : raw_(qint64(units) * Scale) {}

    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.raw_ = raw; return c; }
    // The range every amount keeps to: Max and its negative. Parsing refuses beyond it, and
    // negating or taking the absolute value never leaves it.
    static constexpr Currency Max() { return fromRaw(std::numeric_limits<qint64>::max()); }
    static constexpr Currency fromUnits(qint64 units) { return fromRaw(units) * Scale; }
    // Decimal text as the server sends it: optional sign, digits, optional "." and decimals.
    // More than four decimals are rounded half away from zero; anything else fails.
    static std::optional<Currency> parse(QStringView text);
    // Like parse, 0 when the text is not a number.
    static Currency fromString(QStringView text, bool* ok = nullptr);
    // The nearest ten-thousandth, halves away from zero; past the range, the overflow mark.
    static Currency fromDouble(double value);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // The whole part, toward zero.
    constexpr qint64 units() const { return raw_ / Scale; }
    // Plain decimal text: "-" when negative, "." as separator, no trailing zeros,
    // no point for whole values ("1500", "1500.5", "-0.0013").
    QString toSql() const;

    // Rounded to digits decimals (0 to 4), halves away from zero.
    Currency roundedHalfUp(int digits) const;
    // Rounded to digits decimals (0 to 4), halves to the even neighbour.
    Currency roundedHalfEven(int digits) const;

    // Checked sum and difference: nothing when the result lies beyond the range. Sums of
    // amounts a user typed go through these; the caller says why it stops (RangeText).
    std::optional<Currency> plus(Currency o) const;
    std::optional<Currency> minus(Currency o) const;
    // What ("Nilai" when empty) + " melebihi batas ..." with the range, for the caller's
    // warning.
    static QString RangeText(const QString& What = QString());

    // Sums, differences and negations never wrap: beyond the range, or from the overflow
    // mark, they give the mark (the lowest raw value, outside the range), like products.
    constexpr Currency operator-() const { return raw_ == Mark ? *this : fromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const
    {
        qint64 r = 0;
        if (raw_ == Mark || o.raw_ == Mark || __builtin_add_overflow(raw_, o.raw_, &r))
            return fromRaw(Mark);
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        qint64 r = 0;
        if (raw_ == Mark || o.raw_ == Mark || __builtin_sub_overflow(raw_, o.raw_, &r))
            return fromRaw(Mark);
        return fromRaw(r);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr Currency operator*(qint64 n) const
    {
        qint64 r = 0;
        if (raw_ == Mark || __builtin_mul_overflow(raw_, n, &r))
            return fromRaw(Mark);
        return fromRaw(r);
    }
    // Product with another four-decimal value (a quantity, a rate), rounded half away
    // from zero to four decimals; past the range, the overflow mark (qoCurrency.cpp).
    Currency operator*(Currency o) const;
    // Quotient rounded half away from zero to four decimals; division by zero gives 0.
    Currency operator/(Currency o) const;
    Currency operator/(qint64 n) const;
    // A x B / C computed exactly and rounded once to four decimals, halves to the even
    // neighbour; 0 when C is 0; the overflow mark past the range. Percentages and shares:
    // mulDiv(Base, Pct, 100), mulDiv(Part, 100, Whole).
    static Currency mulDiv(Currency A, Currency B, Currency C);

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr Currency abs() const { return raw_ < 0 ? -*this : *this; }

private:
    // The overflow mark (qoDecimalText::Overflow): no amount in the range takes it.
    static constexpr qint64 Mark = std::numeric_limits<qint64>::min();
    qint64 raw_ = 0;
};

inline Currency operator*(qint64 n, Currency c) { return c * n; }

Q_DECLARE_METATYPE(Currency)
