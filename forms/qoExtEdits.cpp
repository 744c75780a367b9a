#include "forms/qoExtEdits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <limits>

#include "platform/data/qoDecimalText.h"
#include "platform/report/ReportFormat.h"
#include "platform/ui/qoDialogService.h"
#include "platform/report/ReportValue.h"
#include "platform/ui/qoTextLimit.h"

namespace {

QString withoutSign(const QString& decimalText)
{
    return decimalText.startsWith(QLatin1Char('-')) ? decimalText.mid(1) : decimalText;
}

// A plain number as one text of its value: "100000.0000" and "100000" alike.
QString sameValueText(QString decimalText)
{
    if (decimalText.contains(QLatin1Char('.'))) {
        while (decimalText.endsWith(QLatin1Char('0'))) decimalText.chop(1);
        if (decimalText.endsWith(QLatin1Char('.'))) decimalText.chop(1);
    }
    return decimalText == QLatin1String("-0") ? QStringLiteral("0") : decimalText;
}

// Why Text cannot be taken: Number is what the editor read of it, Range its warning for that
// number (empty when it is in range).
QString numberRefusal(const QWidget* Editor, const QString& Text, const std::optional<QString>& Number,
                      const QString& Range)
{
    if (Number) return Range;
    if (Text.trimmed().isEmpty()) return QStringLiteral("Angka harus diisi.");
    // A whole number with decimals or past the 32-bit range says which.
    QString refusal;
    if (qobject_cast<const TqoIntegerEdit*>(Editor) && qoDecimalText::PlainFromTyped(Text, QLocale()))
        qoDecimalText::ParseTypedInteger(Text, QLocale(), &refusal);
    return refusal.isEmpty() ? qoDecimalText::NotANumberText(Text) : refusal;
}

// The same, naming the field as the window shows it.
QString refusalOf(const QWidget* Editor, const QString& Text, const std::optional<QString>& Number,
                  const QString& Range)
{
    return qoDecimalText::FieldRefusal(qoFieldCaption(Editor), numberRefusal(Editor, Text, Number, Range));
}

}  // namespace

// ---- TqoNumberEdit ----

TqoNumberEdit::TqoNumberEdit(QWidget* Owner) : TqoReadOnlyControl<QLineEdit>(Owner)
{
    // What the clerk types is his text, to be read and kept.
    connect(this, &QLineEdit::textEdited, this, [this] { FShowsPlain = true; });
}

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

QString TqoNumberEdit::FormattedText() const { return FormattedText(FValue); }

QString TqoNumberEdit::FormattedText(const QString& decimalText) const
{
    return ReportFormat::formatDecimal(decimalText, FDisplayFormat.isEmpty() ? DefaultFormat() : FDisplayFormat,
                                       DecimalSeparator(), QLocale().groupSeparator().front());
}

int TqoNumberEdit::LongestTextWidth() const
{
    const QString largest = FAllowNeg ? LargestNegative() : withoutSign(LargestNegative());
    const QFontMetrics metrics = fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(FormattedText(largest)),
                              metrics.horizontalAdvance(EnteredText(largest)));
    // As QLineEdit sizes itself: 2 pixels each side of the text, a pixel for the cursor
    // behind it, the margins, and the frame the style draws around.
    const QMargins margins = textMargins() + contentsMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize inner(text + 2 * 2 + 1 + margins.left() + margins.right(), QLineEdit::sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, this).width();
}

QSize TqoNumberEdit::sizeHint() const
{
    const QSize hint = QLineEdit::sizeHint();
    return {std::max(hint.width(), LongestTextWidth()), hint.height()};
}

QSize TqoNumberEdit::minimumSizeHint() const
{
    const QSize hint = QLineEdit::minimumSizeHint();
    return {std::max(hint.width(), LongestTextWidth()), hint.height()};
}

void TqoNumberEdit::StoreNumber(const QString& decimalText)
{
    FValue = FAllowNeg ? decimalText : withoutSign(decimalText);
    FEnteredValue = FValue;
    // A number set while the clerk is in the editor (the totals shown again as the focus came
    // from the lines) is shown as he edits it, without the pattern's sign, so that a leave or
    // an undo with nothing typed reads it. The new text starts the undo anew: no change of his.
    if (hasFocus()) {
        const bool whole = selectedText() == text();
        setText(EnteredText(FValue));
        FShowsPlain = true;
        if (whole) selectAll();
        return;
    }
    setText(FormattedText());
    FShowsPlain = false;
}

QString TqoNumberEdit::Refusal(const QString& decimalText) const
{
    if (!FAllowNeg && decimalText.startsWith(QLatin1Char('-'))) return qoDecimalText::NegativeText();
    return RangeText(decimalText);
}

std::optional<QString> TqoNumberEdit::TypedNumber() const
{
    // The formatted text is never read: rounded for show, it may differ from the number.
    if (!FShowsPlain) return std::nullopt;
    const std::optional<QString> typed = ReadNumber(text());
    if (!typed || !Refusal(*typed).isEmpty()) return std::nullopt;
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
    Dialogs().ShowWarning(refusalOf(this, text(), typed, typed ? Refusal(*typed) : QString()));
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool TqoNumberEdit::KeyRefused(QChar key) const
{
    // Letters and separators go in as typed: the text is read whole on leaving, and what
    // does not read is refused with a message, never silently changed.
    return key == QLatin1Char('-') && !FAllowNeg;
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
    const std::optional<QString> typed = ReadNumber(text());
    const QString refusal = refusalOf(this, text(), typed, typed ? Refusal(*typed) : QString());
    if (refusal.isEmpty()) {
        const QString entered = FEnteredValue;
        StoreNumber(*typed);
        if (sameValueText(FValue) != sameValueText(entered)) emit NumberLeft();
        return;
    }
    // Focus cannot be taken back while it is being handed over; do it right after.
    QTimer::singleShot(0, this, [this, refusal] {
        if (!isVisible()) return;  // the window closed meanwhile
        Dialogs().ShowWarning(refusal);
        setFocus(Qt::OtherFocusReason);
    });
}

// ---- TqoIntegerEdit ----

TqoIntegerEdit::TqoIntegerEdit(QWidget* Owner) : TqoNumberEdit(Owner) { SetValue(0); }

std::optional<QString> TqoIntegerEdit::ReadNumber(const QString& text) const
{
    const std::optional<qint32> n = qoDecimalText::ParseTypedInteger(text, QLocale());
    return n ? std::optional<QString>(QString::number(*n)) : std::nullopt;
}

bool TqoIntegerEdit::KeyRefused(QChar key) const { return TqoNumberEdit::KeyRefused(key); }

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
    return qoDecimalText::PlainFromTyped(text, QLocale());
}

bool TqoFloatEdit::KeyRefused(QChar key) const { return TqoNumberEdit::KeyRefused(key); }

QString TqoFloatEdit::RangeText(const QString& decimalText) const
{
    const std::optional<Currency> value = Currency::parse(decimalText);
    if (!value) return Currency::RangeText();
    const bool held = qoDecimalText::PlainFromTyped(StoredNumber(), QLocale::c()) == decimalText;
    if (qoDecimalText::PlacesOf(decimalText) > FDecimals && !held) return qoDecimalText::PlacesText(FDecimals);
    return Bound && !held ? Bound(*value) : QString();
}

QString TqoFloatEdit::LargestNegative() const { return (-Currency::Max()).toSql(); }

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
