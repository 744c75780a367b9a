#include "forms/qoExtEdits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <limits>

#include "platform/report/ReportFormat.h"
#include "platform/ui/qoDialogService.h"
#include "platform/report/ReportValue.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

QString withoutSign(const QString& decimalText)
{
    return decimalText.startsWith(QLatin1Char('-')) ? decimalText.mid(1) : decimalText;
}

// Optional sign, digits, optionally the separator and more digits; at least one digit.
// Gives the plain decimal text without superfluous zeros.
std::optional<QString> readDecimal(const QString& input, QChar separator)
{
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    QString intPart, frac;
    while (i < text.size() && isDigit(text[i])) intPart += text[i++];
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && isDigit(text[i])) frac += text[i++];
    }
    if (i != text.size() || (intPart.isEmpty() && frac.isEmpty()))
        return std::nullopt;
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    QString out = frac.isEmpty() ? intPart : intPart + QLatin1Char('.') + frac;
    if (negative && out != QLatin1String("0")) out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace

// ---- TqoNumberEdit ----

TqoNumberEdit::TqoNumberEdit(QWidget* Owner) : TqoReadOnlyControl<QLineEdit>(Owner) {}

QChar TqoNumberEdit::DecimalSeparator() { return QLocale().decimalPoint().front(); }

void TqoNumberEdit::SetDisplayFormat(const QString& value)
{
    FDisplayFormat = value;
    if (!FShowsPlain) setText(FormattedText());
}

QString TqoNumberEdit::PlainText(const QString& decimalText) const
{
    QString s = decimalText;
    return s.replace(QLatin1Char('.'), DecimalSeparator());
}

QString TqoNumberEdit::EnteredText(const QString& decimalText) const
{
    // The decimals the pattern always shows: its zeros after the point, first section only.
    const QString pattern = (FDisplayFormat.isEmpty() ? DefaultFormat() : FDisplayFormat).section(u';', 0, 0);
    const qsizetype point = pattern.indexOf(u'.');
    const qsizetype places = point < 0 ? 0 : pattern.mid(point + 1).count(u'0');
    QString number = decimalText;
    const qsizetype dot = number.indexOf(u'.');
    const qsizetype have = dot < 0 ? 0 : number.size() - dot - 1;
    if (places > have)
        number += (dot < 0 ? QStringLiteral(".") : QString()) + QString(places - have, u'0');
    return PlainText(number);
}

QString TqoNumberEdit::FormattedText() const
{
    return ReportFormat::formatDecimal(FValue, FDisplayFormat.isEmpty() ? DefaultFormat() : FDisplayFormat,
                                       DecimalSeparator(), QLocale().groupSeparator().front());
}

void TqoNumberEdit::StoreNumber(const QString& decimalText)
{
    FValue = FAllowNeg ? decimalText : withoutSign(decimalText);
    setText(FormattedText());
    FShowsPlain = false;
}

std::optional<QString> TqoNumberEdit::TypedNumber() const
{
    // The formatted text is never read: rounded for show, it may differ from the number.
    if (!FShowsPlain) return std::nullopt;
    const std::optional<QString> typed = ReadNumber(text());
    if (!typed || !RangeText(*typed).isEmpty()) return std::nullopt;
    return typed;
}

QString TqoNumberEdit::CurrentNumber() const
{
    const QString number = TypedNumber().value_or(FValue);
    return FAllowNeg ? number : withoutSign(number);
}

bool TqoNumberEdit::CheckInput()
{
    if (!FShowsPlain || TypedNumber()) return true;
    const std::optional<QString> typed = ReadNumber(text());
    if (typed)
        Dialogs().ShowWarning(RangeText(*typed));
    else if (text().trimmed().isEmpty())
        Dialogs().ShowWarning(QStringLiteral("Angka harus diisi."));
    else
        Dialogs().ShowWarning(QStringLiteral("'%1' bukan angka yang sah.").arg(text()));
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool TqoNumberEdit::KeyRefused(QChar key) const
{
    return isAsciiLetter(key) || (key == QLatin1Char('-') && !FAllowNeg);
}

void TqoNumberEdit::keyPressEvent(QKeyEvent* event)
{
    // Only typed characters are filtered; Ctrl and Alt combinations are commands.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && event->text().size() == 1 && KeyRefused(event->text().front())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TqoNumberEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back from another window or a menu, or after a refused leave, the text is
    // still the plain one the user left.
    const bool entering = !FShowsPlain;
    if (entering) {
        setText(EnteredText(FValue));
        FShowsPlain = true;
    }
    QLineEdit::focusInEvent(event);
    if (entering && FAutoSelect && event->reason() != Qt::MouseFocusReason) selectAll();
}

void TqoNumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    const std::optional<QString> number = ReadNumber(text());
    const QString outOfRange = number ? RangeText(*number) : QString();
    if (number && outOfRange.isEmpty()) {
        StoreNumber(*number);
        return;
    }
    // Focus cannot be taken back while it is being handed over; do it right after.
    QTimer::singleShot(0, this, [this, outOfRange] {
        if (!isVisible()) return;  // the window closed meanwhile
        if (!outOfRange.isEmpty()) Dialogs().ShowWarning(outOfRange);
        setFocus(Qt::OtherFocusReason);
    });
}

// ---- TqoIntegerEdit ----

TqoIntegerEdit::TqoIntegerEdit(QWidget* Owner) : TqoNumberEdit(Owner) { SetValue(0); }

std::optional<QString> TqoIntegerEdit::ReadNumber(const QString& text) const
{
    const std::optional<QString> d = readDecimal(text, QChar());
    if (!d || d->size() > 11) return std::nullopt;
    const qint64 n = d->toLongLong();
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return d;
}

bool TqoIntegerEdit::KeyRefused(QChar key) const
{
    return key == QLatin1Char(',') || key == QLatin1Char('.') || TqoNumberEdit::KeyRefused(key);
}

qint32 TqoIntegerEdit::Value() const
{
    // The stored number is within range; only the absolute of the smallest is not.
    const qint64 n = CurrentNumber().toLongLong();
    return qint32(qMin<qint64>(n, std::numeric_limits<qint32>::max()));
}

void TqoIntegerEdit::SetValue(qint32 value) { StoreNumber(QString::number(value)); }

// ---- TqoFloatEdit ----

TqoFloatEdit::TqoFloatEdit(QWidget* Owner) : TqoNumberEdit(Owner) { SetValue(0); }

std::optional<QString> TqoFloatEdit::ReadNumber(const QString& text) const
{
    const QChar separator = DecimalSeparator();
    if (std::optional<QString> d = readDecimal(text, separator)) return d;
    QString swapped = text;
    for (QChar& c : swapped) {
        if (c == QLatin1Char('.')) c = QLatin1Char(',');
        else if (c == QLatin1Char(',')) c = QLatin1Char('.');
    }
    return readDecimal(swapped, separator);
}

bool TqoFloatEdit::KeyRefused(QChar key) const
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        return text().contains(QLatin1Char(',')) || text().contains(QLatin1Char('.'));
    return TqoNumberEdit::KeyRefused(key);
}

QString TqoFloatEdit::RangeText(const QString& decimalText) const
{
    return Currency::parse(decimalText) ? QString() : Currency::RangeText();
}

double TqoFloatEdit::Value() const { return CurrentNumber().toDouble(); }

void TqoFloatEdit::SetValue(double value)
{
    // Fifteen significant digits: what a double holds of a decimal number.
    StoreNumber(ReportValue::toDecimalText(value));
}

Currency TqoFloatEdit::CurrencyValue() const
{
    const QString number = CurrentNumber();
    if (const std::optional<Currency> c = Currency::parse(number)) return *c;
    return Currency::fromDouble(number.toDouble());
}

void TqoFloatEdit::SetCurrencyValue(Currency value) { StoreNumber(value.toSql()); }
