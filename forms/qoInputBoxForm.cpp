/*
 * Asks for one line of text in a modal dialog. Execute puts the question into members and enters
 * exec(); the show event then calls FormShow, which fills the label and the editor from them, so
 * they must be set before the dialog is shown. OK leaves its answer in ResultText and Accepted,
 * which Execute reads once exec() has returned, while Cancel writes neither.
 */
#include "forms/qoInputBoxForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int MinimumHeight = 140;

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

TFormqoInputBox::TFormqoInputBox(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormqoInputBox"));
    setWindowTitle(QStringLiteral("Input Box"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setMinimumHeight(MinimumHeight);
    resize(360, MinimumHeight);

    ShapeLineTop = qoNewLineShape(this, "ShapeLineTop");
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");
    LabelCaption = new QLabel(this);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    EditResult = new TqoEdit(this);
    EditResult->setObjectName(QStringLiteral("EditResult"));
    ButtonOk = button(this, QStringLiteral("OK"), "ButtonOk");
    ButtonOk->setDefault(true);
    ButtonCancel = button(this, QStringLiteral("Cancel"), "ButtonCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShapeLineTop);
    layout->addWidget(LabelCaption);
    layout->addWidget(EditResult);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(ShapeLineBottom);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormqoInputBox::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormqoInputBox::SetColors(qint32 formColor, qint32 lineColor)
{
    qoPaintForm(this, formColor, {ShapeLineTop, ShapeLineBottom}, lineColor);
}

bool TFormqoInputBox::Execute(const QString& prompt, const QString& defaultText, QString& resultText)
{
    Prompt = prompt;
    DefaultText = defaultText;
    // Reset for each question: a Cancel after an earlier OK would otherwise still return true.
    Accepted = false;
    exec();
    resultText = ResultText;
    return Accepted;
}

void TFormqoInputBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormqoInputBox::FormShow()
{
    // Cleared on showing, so that a Cancel hands back no text from an earlier question.
    ResultText.clear();
    LabelCaption->setText(Prompt + QStringLiteral(" :"));
    EditResult->setText(DefaultText);
    EditResult->selectAll();
    EditResult->setFocus();
    // Keeps the current width and takes the height back to the minimum.
    resize(width(), minimumHeight());
}

void TFormqoInputBox::ButtonOkClick()
{
    // An empty text is taken too, so only the return value of Execute tells it from a Cancel.
    ResultText = EditResult->text();
    Accepted = true;
    accept();
}

void TFormqoInputBox::keyPressEvent(QKeyEvent* event)
{
    // A focused button takes Enter itself; Enter anywhere else is OK.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Clicking the button sends key and mouse through the same slot, so the text is stored
        // before the dialog closes.
        ButtonOk->click();
        return;
    case Qt::Key_Escape:
        ButtonCancel->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
