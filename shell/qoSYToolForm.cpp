/*
 * Lays out the common frame of the tool windows and runs their show sequence. A derived
 * constructor adds its buttons through AddToolButton and its controls to BodyLayout, both ready
 * once this constructor is done. On a show the base calls the virtual FormShow, where the derived
 * windows load their values, and then sets the tab order.
 */
#include "shell/qoSYToolForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "forms/qoFormParts.h"
#include "forms/qoTabOrder.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/qoFunction.h"

TFormqoSYTool::TFormqoSYTool(QWidget* Owner, TqoGlobal* Global, const char* Name, const QString& Caption)
    : TFormqo(Owner), Global(Global), caption_(Caption)
{
    setObjectName(QLatin1String(Name));
    setWindowTitle(Caption);
    PanelButton = new QWidget(this);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    PanelStatus = new QWidget(this);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    LabelUser = new QLabel(PanelStatus);
    LabelUser->setObjectName(QStringLiteral("LabelUser"));
    ShapeLineTop = qoNewLineShape(this, "ShapeLineTop");
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    auto* bar = new QHBoxLayout(PanelButton);
    bar->setContentsMargins(6, 4, 6, 4);
    // The stretch comes first, so the buttons added later gather at the right end, from left to
    // right in the order of the calls.
    bar->addStretch();
    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(LabelUser);
    BodyLayout = new QVBoxLayout;
    BodyLayout->setContentsMargins(10, 8, 10, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelButton);
    layout->addWidget(ShapeLineTop);
    // The body has the only stretch factor, so it takes the spare height while the bars keep
    // theirs.
    layout->addLayout(BodyLayout, 1);
    layout->addWidget(ShapeLineBottom);
    layout->addWidget(PanelStatus);
}

void TFormqoSYTool::initialize()
{
    // ApplyColors is virtual, and a call from the constructor would not reach an override in a
    // derived class.
    ApplyColors();
}

QPushButton* TFormqoSYTool::AddToolButton(const char* Name, QAction* Action)
{
    QPushButton* b = qoNewToolButton(PanelButton, Name, Action);
    PanelButton->layout()->addWidget(b);
    return b;
}

void TFormqoSYTool::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintForm(this, c.FormLightColor, {ShapeLineTop, ShapeLineBottom}, c.FormDarkColor);
    qoPaintPanel(PanelButton, c.FormLightColor);
    qoPaintPanel(PanelStatus, c.FormLightColor);
}

void TFormqoSYTool::FormShow()
{
    setWindowTitle(CompanyCaption(Global->Setting->Company.Name, caption_));
    LabelUser->clear();
}

void TFormqoSYTool::showEvent(QShowEvent* event)
{
    TFormqo::showEvent(event);
    // Spontaneous shows come from the window system, for instance on restoring a minimised window.
    // Running FormShow then would overwrite what the user has entered.
    if (event->spontaneous())
        return;
    FormShow();
    // As in the entry windows: Tab follows the fields as they stand, not as they were made.
    qoOrderTabsByPosition(this);
}

void TFormqoSYTool::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Esc and press the default button on Enter. Accepting the event here
    // keeps both from reaching it.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    TFormqo::keyPressEvent(event);
}
