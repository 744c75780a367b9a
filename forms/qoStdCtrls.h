#pragma once
#include <QColor>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>
#include <utility>

#include "platform/ui/qoFormPaint.h"

// A standard editor with a read-only state that also switches its colour: OriginalColor
// while writable, ReadOnlyColor while read-only. Both start as the editor's own colour.
// Use SetReadOnly, not the base's setReadOnly, so that the colour follows the state.
template <class Base>
class TqoReadOnlyControl : public Base {
public:
    explicit TqoReadOnlyControl(QWidget* parent = nullptr) : Base(parent)
    {
        FOriginalColor = FReadOnlyColor = qoWindowsColorValue(this->palette().color(QPalette::Base));
    }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value)
    {
        if (value == FReadOnly) return;
        FReadOnly = value;
        ShowColor(value);
        ApplyReadOnly(value);
    }

    qint32 OriginalColor() const { return FOriginalColor; }
    void SetOriginalColor(qint32 value)
    {
        if (value == FOriginalColor) return;
        FOriginalColor = value;
        ShowColor(ShowsReadOnly());
    }

    qint32 ReadOnlyColor() const { return FReadOnlyColor; }
    void SetReadOnlyColor(qint32 value)
    {
        if (value == FReadOnlyColor) return;
        FReadOnlyColor = value;
        ShowColor(ShowsReadOnly());
    }

protected:
    // Carries the state into the editor itself.
    virtual void ApplyReadOnly(bool value) { this->setReadOnly(value); }
    // Which colour a colour change paints with.
    virtual bool ShowsReadOnly() const { return FReadOnly; }

private:
    void ShowColor(bool readOnly)
    {
        QPalette p = this->palette();
        // Every group, so a disabled editor shows the same colour.
        p.setColor(QPalette::All, QPalette::Base,
                   qoWindowsColor(readOnly ? FReadOnlyColor : FOriginalColor));
        this->setPalette(p);
    }

    bool FReadOnly = false;
    qint32 FOriginalColor = 0;
    qint32 FReadOnlyColor = 0;
};

class TqoEdit : public TqoReadOnlyControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TqoEdit(QWidget* Owner = nullptr);

    // Upper case: every text, typed or set by code, is shown in capitals.
    bool UpperCase() const { return FUpperCase; }
    void SetUpperCase(bool value);
    // The most characters the user can enter (as the database counts them; 0 is no limit).
    // Typing or pasting past it is refused; nothing is cut.
    int MaxLength() const;
    void SetMaxLength(int value);

private:
    void ToUpper();
    bool FUpperCase = false;
};

// Tab moves on to the next control, as in every single-line editor; Enter starts a new line.
class TqoMemo : public TqoReadOnlyControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TqoMemo(QWidget* Owner = nullptr);

    // The most characters the user can enter (as the database counts them; 0 is no limit).
    // Typing or pasting past it is refused; nothing is cut.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);

private:
    int FMaxLength = 0;
};

// A date picker that starts on today at 00:00:00. Read-only disables the whole control, and
// a colour change paints by the enabled state.
class TqoDateTimePicker : public TqoReadOnlyControl<QDateTimeEdit> {
    Q_OBJECT
public:
    explicit TqoDateTimePicker(QWidget* Owner = nullptr);

protected:
    void ApplyReadOnly(bool value) override { setEnabled(!value); }
    bool ShowsReadOnly() const override { return !isEnabled(); }
};

class TqoDBMySQL;

// Limits each editor to the characters its column of Table holds on the server (TqoEdit,
// TqoMemo, or a plain line or text editor). An editor whose column is no text column of
// Table, or whose width could not be read, keeps the limit it had.
void qoLimitToColumns(TqoDBMySQL* Connection, const QString& Table,
                      const QList<std::pair<QWidget*, QString>>& Editors);
