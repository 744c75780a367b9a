#pragma once
#include <functional>
#include <optional>

#include "forms/qoStdCtrls.h"
#include "foundation/qoCurrency.h"

// A single-line editor that keeps its number apart from the text: formatted with
// DisplayFormat while the editor is not focused, plain while it is (no grouping, but at least
// the pattern's decimals, so 0 shows as "0,00" in both). While the user types,
// the number a window reads is the typed one, so a save by key or button with the focus
// still in the editor takes what was typed. Leaving with text that is not a number, or with
// a number out of range, warns and keeps the focus and the text. Only a refused minus is
// filtered as typed; a negative number pasted where negatives are refused is refused as
// other text is, never taken without its sign. Separators are those of the application's
// locale.
class TqoNumberEdit : public TqoReadOnlyControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TqoNumberEdit(QWidget* Owner = nullptr);

    bool AllowNeg() const { return FAllowNeg; }
    void SetAllowNeg(bool value) { FAllowNeg = value; }
    // Empty means the default pattern: "#,##0" for whole numbers; for decimals the lists'
    // amount pattern "#,##0.00;(#,##0.00)", so an amount reads the same in both.
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& value);
    // Select the whole text when the editor is entered other than by a mouse click.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }

    // Whether what the user typed can be taken: true unless the text being typed is not a
    // number or is out of range; then a warning, the focus back in the editor, and false.
    // Entry windows ask every number editor before they save.
    bool CheckInput();
    // The text being typed is refused: leaving takes nothing from it.
    bool Refuses() const { return FShowsPlain && !TypedNumber(); }

    // Wide enough to show whole the longest number the editor takes, formatted or as typed.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Left with a number taken that is not the one held when the editor was entered: what a
    // window works out from it follows now. A leave that takes nothing new (a refused text,
    // kept for mending, or the focus only passing through) says nothing, so that no other
    // field is worked out again over what the clerk typed there.
    void NumberLeft();

protected:
    // The number of the largest magnitude the editor takes, as plain decimal text, negative.
    virtual QString LargestNegative() const = 0;
    // The number as plain decimal text ("-1234.5": '.' as separator, no grouping, no
    // superfluous zeros), or nothing when text does not read as a number.
    virtual std::optional<QString> ReadNumber(const QString& text) const = 0;
    // The warning for a number the editor cannot hold; empty when it can.
    virtual QString RangeText(const QString&) const { return QString(); }
    virtual QString DefaultFormat() const = 0;
    virtual bool KeyRefused(QChar key) const;

    // The stored number, absolute when negatives are not allowed, shown formatted.
    void StoreNumber(const QString& decimalText);
    // The stored number as plain decimal text.
    QString StoredNumber() const { return FValue; }
    // The number a window reads: while the user types, the typed number when it reads and
    // is in range; else the stored one.
    QString CurrentNumber() const;
    static QChar DecimalSeparator();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Why the editor cannot take the number read from its text (a negative where none is
    // allowed, else RangeText), naming its field; empty when it can.
    QString Refusal(const QString& decimalText) const;
    // The typed number when the editor shows the user's text and it reads and is in range.
    std::optional<QString> TypedNumber() const;
    QString PlainText(const QString& decimalText) const;
    // A plain number as shown on entering: its decimals filled up to the pattern's.
    QString EnteredText(const QString& decimalText) const;
    QString FormattedText() const;
    QString FormattedText(const QString& decimalText) const;
    // The editor's width for the longest number it takes.
    int LongestTextWidth() const;

    QString FValue = QStringLiteral("0");
    bool FAllowNeg = true;
    bool FAutoSelect = true;
    // The text is the plain number (or what the user typed over it), not the formatted one.
    bool FShowsPlain = false;
    QString FEnteredValue;  // the number stored last: what a leave is weighed against
    QString FDisplayFormat;
};

class TqoIntegerEdit : public TqoNumberEdit {
    Q_OBJECT
public:
    explicit TqoIntegerEdit(QWidget* Owner = nullptr);

    qint32 Value() const;
    void SetValue(qint32 value);

protected:
    std::optional<QString> ReadNumber(const QString& text) const override;
    QString DefaultFormat() const override { return QStringLiteral("#,##0"); }
    bool KeyRefused(QChar key) const override;
    QString LargestNegative() const override { return QStringLiteral("-2147483648"); }
};

// Read as the locale writes numbers (grouping, decimal sign), else ungrouped with '.' or ','
// as the decimal sign (qoDecimalText::PlainFromTyped). Numbers beyond the range of
// money (Currency), or typed with more decimals than the editor takes, are refused with a
// warning.
class TqoFloatEdit : public TqoNumberEdit {
    Q_OBJECT
public:
    explicit TqoFloatEdit(QWidget* Owner = nullptr);

    // The decimals a typed number may have: what its column keeps, so that nothing typed is
    // rounded away unseen on its way in. Two, as every amount and percentage is written
    // (SqlCurr); an exchange rate of a document six (SqlRate). A number the editor holds
    // already (one worked out by the window) is taken back as it is.
    int Decimals() const { return FDecimals; }
    void SetDecimals(int value) { FDecimals = value; }

    // The window's own bound on a number typed (a percent at most 100, an amount whose
    // arithmetic stays in range): the words that refuse Value, naming the field; empty when
    // it holds. Asked as the range is: on leaving, before a save, and while typing; not of
    // the number the editor holds already (one the window set, which the window's own check
    // names), so that the keys pass through it.
    std::function<QString(Currency Value)> Bound;

    double Value() const;
    void SetValue(double value);
    // Amounts of money, exact: no binary floating point on the way from the text or to it.
    // More than four decimals are rounded half away from zero.
    Currency CurrencyValue() const;
    void SetCurrencyValue(Currency value);

protected:
    std::optional<QString> ReadNumber(const QString& text) const override;
    QString RangeText(const QString& decimalText) const override;
    QString DefaultFormat() const override { return QStringLiteral("#,##0.00;(#,##0.00)"); }
    bool KeyRefused(QChar key) const override;
    QString LargestNegative() const override;

private:
    int FDecimals = 2;
};
