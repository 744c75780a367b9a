/*
 * Turns values into text: trimmed pieces, captions, file names, Roman months and Indonesian number
 * words, and finds the first day of a month. The number words come in layers: Terbilang takes the
 * sign and decimals, TerbilangInt cuts the whole part into groups of up to three digits, and
 * Terbilang999 reads one group. AppendWord sets the blanks between words in all three, and no
 * function keeps state between calls.
 */
#include "foundation/qoFunction.h"

namespace {

// d is not checked here and must be 0 to 9; the callers pass single digits of a number already
// checked to lie in 1 to 999.
QString digitWord(qint64 d)
{
    return QString::fromLatin1(DigitWords[size_t(d)]);
}

// Counts control characters as well as the blank, but keeps a no-break space (U+00A0), which
// QString::trimmed would remove.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

}  // namespace

ERangeError::ERangeError(const QString& value)
    : std::out_of_range(QStringLiteral("'%1' is out of range").arg(value).toStdString())
{
}

bool SplitString(const QString& Text, QChar Separator, QStringList& List)
{
    List.clear();
    // Empty pieces are kept, so positions stay true: "a, ,b" split at the comma gives "a", "" and
    // "b".
    for (const QStringView piece : QStringView(Text).split(Separator)) {
        qsizetype b = 0, e = piece.size();
        while (b < e && isTrimmed(piece[b]))
            ++b;
        while (e > b && isTrimmed(piece[e - 1]))
            --e;
        List.append(piece.mid(b, e - b).toString());
    }
    return true;
}

QString ReplaceChar(const QString& Text, QChar Old, QChar New)
{
    QString r = Text;
    r.replace(Old, New);
    return r;
}

QString CompanyCaption(const QString& Company, const QString& Caption, const QString& Separator)
{
    return Company.trimmed().isEmpty() ? Caption : Company + Separator + Caption;
}

QString ExportFileName(const QString& Caption, const QDateTime& Now)
{
    return QString(Caption).remove(QLatin1Char('/')) + QStringLiteral(" - ") +
           Now.toString(QStringLiteral("yyyyMMdd_hhmm"));
}

void AppendWord(QString& Text, const QString& Word)
{
    Text = Text.isEmpty() ? Word : Text + u' ' + Word;
}

QString Terbilang999(qint64 Value)
{
    if (Value < 1 || Value > 999)
        throw ERangeError(QString::number(Value));
    const qint64 h = Value / 100, t = Value / 10 % 10, u = Value % 10;
    QString r;
    if (h == 1)
        AppendWord(r, QStringLiteral("seratus"));
    else if (h >= 2) {
        AppendWord(r, digitWord(h));
        AppendWord(r, QStringLiteral("ratus"));
    }
    if (t >= 2)
        AppendWord(r, digitWord(t) + QStringLiteral("puluh"));
    else if (t == 1) {
        if (u == 0)
            AppendWord(r, QStringLiteral("sepuluh"));
        else if (u == 1)
            AppendWord(r, QStringLiteral("sebelas"));
        else
            AppendWord(r, digitWord(u) + QStringLiteral("belas"));
    }
    // In the teens the unit is already inside the word: 115 gives "seratus limabelas", 125
    // "seratus duapuluh lima".
    if (u >= 1 && t != 1)
        AppendWord(r, digitWord(u));
    return r;
}

QString TerbilangInt(Currency Value)
{
    if (Value < Currency(1))
        throw ERangeError(Value.toSql());
    qint64 r = Value.units();
    QString words;
    struct Group { qint64 size; const char* word; };
    for (const Group g : {Group{1000000000000LL, "triliun"}, Group{1000000000LL, "milyar"},
                          Group{1000000LL, "juta"}}) {
        if (r >= g.size) {
            const qint64 k = r / g.size;
            r -= k * g.size;
            AppendWord(words, Terbilang999(k));
            AppendWord(words, QString::fromLatin1(g.word));
        }
    }
    if (r >= 1000) {
        const qint64 k = r / 1000;
        r -= k * 1000;
        // One thousand has a word of its own: 1001000 reads "satu juta seribu", while 2000 reads
        // "dua ribu".
        if (k == 1)
            AppendWord(words, QStringLiteral("seribu"));
        else {
            AppendWord(words, Terbilang999(k));
            AppendWord(words, QStringLiteral("ribu"));
        }
    }
    if (r >= 1)
        AppendWord(words, Terbilang999(r));
    return words;
}

QString Terbilang(Currency Value)
{
    // Nothing left in two decimals (0, or -0.004) reads "nol", without "minus".
    if (Value.abs() < Currency::fromRaw(100))
        return QStringLiteral("nol");
    QString words;
    // The sign goes before the splitting: a negative remainder would make d negative, and
    // TerbilangInt refuses anything below 1.
    if (Value < Currency(0)) {
        AppendWord(words, QStringLiteral("minus"));
        Value = Value.abs();
    }
    qint64 d = Value.raw() % Currency::Scale / 100;  // two decimals, the rest cut off
    const bool leadingZero = d > 0 && d < 10;       // .01 to .09 read "nol satu" ...
    // Drops a trailing zero, so 12.50 reads "duabelas koma lima". leadingZero is taken before,
    // because .05 and .50 both leave d at 5 here.
    while (d != 0 && d % 10 == 0)
        d /= 10;
    // Below one the amount reads "nol koma ...".
    AppendWord(words, Value.units() >= 1 ? TerbilangInt(Value) : QStringLiteral("nol"));
    if (d != 0) {
        AppendWord(words, QStringLiteral("koma"));
        if (leadingZero)
            AppendWord(words, QStringLiteral("nol"));
        AppendWord(words, Terbilang999(d));
    }
    return words;
}

QString RomanMonth(int Month)
{
    static const char* const Roman[] = {"I", "II", "III", "IV", "V", "VI",
                                        "VII", "VIII", "IX", "X", "XI", "XII"};
    if (Month < 1 || Month > 12)
        throw ERangeError(QString::number(Month));
    return QString::fromLatin1(Roman[Month - 1]);
}

QDateTime FirstOfMonth(const QDate& Day)
{
    return QDateTime(QDate(Day.year(), Day.month(), 1), QTime(0, 0));
}
