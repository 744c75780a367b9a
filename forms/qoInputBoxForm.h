#pragma once
#include <QDialog>
#include <QString>

#include "forms/qoStdCtrls.h"

class QFrame;
class QLabel;
class QPushButton;

// The one-line text question: a prompt, an editor with a default text, OK and Cancel.
// Enter presses OK, Esc presses Cancel.
class TFormqoInputBox : public QDialog {
    Q_OBJECT
public:
    explicit TFormqoInputBox(QWidget* Owner = nullptr);

    // Background of the form, and brush and pen of the two lines.
    void SetColors(qint32 formColor, qint32 lineColor);
    // Shows the question modally. True when OK was pressed, with resultText the edited
    // text; false on Cancel, with resultText empty.
    bool Execute(const QString& prompt, const QString& defaultText, QString& resultText);

    QLabel* LabelCaption;
    TqoEdit* EditResult;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QFrame* ShapeLineTop;
    QFrame* ShapeLineBottom;

    QString Prompt;
    QString DefaultText;
    QString ResultText;
    bool Accepted = false;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
