/*
 * Asks for confirmation of a log-off in a small fixed-size dialog. Create builds the window and
 * then colours it through initialize; each showing by the program passes through FormShow, which
 * withdraws the previous answer. OK writes to the user record the caller handed in and sets
 * Accepted before the dialog closes, while Cancel and Escape leave the record as it was. The
 * caller reads Accepted once the dialog has ended.
 */
#include "shell/qoSYLogOffForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoFunction.h"

namespace {

// The offset moves the label both right and down: 0 places it at (16, 6), 2 at (18, 8). No layout
// manages these labels, so adjustSize must follow the font change, or the larger text could be cut
// off.
QLabel* titleLabel(QWidget* parent, const char* name, int offset)
{
    auto* l = new QLabel(QStringLiteral("Log Off ?"), parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(24);
    l->setFont(f);
    l->adjustSize();
    l->move(16 + offset, 6 + offset);
    return l;
}

}  // namespace

TFormqoSYLogOff::TFormqoSYLogOff(QWidget* Owner, TqoGlobal* Global, TMUser* User)
    : QDialog(Owner), Global(Global), User(User)
{
    setObjectName(QStringLiteral("FormqoSYLogOff"));
    setWindowTitle(QStringLiteral("Log Off"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(222, 108);

    // The title twice: black behind, and in front 2 pixels lower and to the right.
    auto* title = new QWidget(this);
    // The labels are placed by hand and give this widget no size hint, so its height has to be
    // fixed for the outer layout to keep room for them.
    title->setFixedHeight(40);
    // Created before LabelTitle1, because a later sibling is drawn on top.
    LabelTitle2 = titleLabel(title, "LabelTitle2", 0);
    qoPaintText(LabelTitle2, 0);
    LabelTitle1 = titleLabel(title, "LabelTitle1", 2);

    ButtonOk = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ShapeLineTop = qoNewLineShape(this, "ShapeLineTop");
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ShapeLineTop);
    layout->addWidget(title);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 0, 9, 6);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addStretch();
    layout->addWidget(ShapeLineBottom);
    setTabOrder(ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormqoSYLogOff::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::unique_ptr<TFormqoSYLogOff> TFormqoSYLogOff::Create(QWidget* Owner, TqoGlobal* Global,
                                                         TMUser* User)
{
    auto form = std::make_unique<TFormqoSYLogOff>(Owner, Global, User);
    // ApplyColors is virtual, and a call from the constructor would not reach an override in a
    // derived class; hence the second step.
    form->initialize();
    return form;
}

void TFormqoSYLogOff::initialize()
{
    ApplyColors();
}

void TFormqoSYLogOff::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintPanel(this, c.FormLightColor);
    qoPaintText(LabelTitle1, c.FormDarkColor);
    qoPaintPanel(ShapeLineTop, c.FormDarkColor);
    qoPaintPanel(ShapeLineBottom, c.FormDarkColor);
}

void TFormqoSYLogOff::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimized window
    // is restored; it must not reset the answer or the focus.
    if (!event->spontaneous())
        FormShow();
}

void TFormqoSYLogOff::FormShow()
{
    setWindowTitle(CompanyCaption(Global->Setting->Company.Name, QStringLiteral("Log Off")));
    // The same window can be shown again, and an earlier OK must not count for the new question.
    Accepted = false;
    ButtonOk->setFocus();
}

void TFormqoSYLogOff::ButtonOkClick()
{
    // Of the record only the id is cleared; the other fields keep their values. A caller that
    // still needs the id passes a copy, as SwitchActingUser does.
    User->IdMUser = 0;
    Accepted = true;
    accept();
}

void TFormqoSYLogOff::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == ButtonCancel)
            reject();
        else
            ButtonOkClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
