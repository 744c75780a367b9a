#include "forms/qoFormParts.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/config/qoSetting.h"
#include "platform/ui/qoFormPaint.h"

#include <algorithm>

QAction* qoNewAction(QWidget* Form, const char* Name, const QString& Text, const QKeySequence& Key,
                     const QString& Hint)
{
    auto* a = new QAction(Text, Form);
    a->setObjectName(QLatin1String(Name));
    a->setShortcut(Key);
    a->setShortcutContext(Qt::WindowShortcut);
    if (!Hint.isEmpty()) a->setToolTip(Hint);
    Form->addAction(a);
    return a;
}

QPushButton* qoNewToolButton(QWidget* Bar, const char* Name, QAction* Action)
{
    auto* b = new QPushButton(Action->text(), Bar);
    b->setObjectName(QLatin1String(Name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(Action->toolTip());
    QObject::connect(b, &QPushButton::clicked, Action, &QAction::trigger);
    // A button of a disabled action looks disabled: a click on it would do nothing, unsaid.
    b->setEnabled(Action->isEnabled());
    QObject::connect(Action, &QAction::changed, b, [b, Action] {
        b->setText(Action->text());
        b->setToolTip(Action->toolTip());
        b->setVisible(Action->isVisible());
        b->setEnabled(Action->isEnabled());
    });
    return b;
}

QFrame* qoNewGroup(QWidget* Parent, const char* ShapeName, const char* LabelName,
                   const char* LineName, const QString& Caption, QLabel*& CaptionLabel,
                   QFrame*& Line, QLayout* Content)
{
    auto* frame = new QFrame(Parent);
    frame->setObjectName(QLatin1String(ShapeName));
    CaptionLabel = new QLabel(Caption, frame);
    CaptionLabel->setObjectName(QLatin1String(LabelName));
    Line = qoNewLineShape(frame, LineName);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(6, 4, 6, 6);
    v->addWidget(CaptionLabel);
    v->addWidget(Line);
    v->addLayout(Content);
    return frame;
}

void qoPaintGroup(const TqoColorSetting& Color, QFrame* Shape, QFrame* Line, QLabel* Caption)
{
    for (QFrame* f : {Shape, Line}) {
        if (!f) continue;
        QPalette p = f->palette();
        p.setColor(QPalette::Window, qoWindowsColor(Color.FormDarkColor));
        // The band is dark: the labels and boxes on it inherit the light colour, or they
        // would be dark on dark. A line keeps the dark colour it is drawn with.
        p.setColor(QPalette::WindowText,
                   qoWindowsColor(f == Shape ? Color.FormLightColor : Color.FormDarkColor));
        f->setPalette(p);
        f->setAutoFillBackground(true);
    }
    if (Caption) {
        QPalette p = Caption->palette();
        p.setColor(QPalette::WindowText, qoWindowsColor(Color.FormLightColor));
        Caption->setPalette(p);
    }
}

void qoSizeForNumber(QLineEdit* Edit, const QString& Mark)
{
    const QFontMetrics metrics = Edit->fontMetrics();
    const int least = std::max(metrics.horizontalAdvance(QStringLiteral("2024/QAV-INV/VIII/0000")),
                               metrics.horizontalAdvance(Mark));
    // What the editor adds around its text, from its own size hint: QLineEdit asks for 17
    // "x" and its margins and frame; one pixel more for the cursor behind the text.
    const int chrome = Edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + 1;
    const auto fit = [Edit, least, chrome] {
        const int text = Edit->fontMetrics().horizontalAdvance(Edit->text());
        Edit->setMinimumWidth(std::clamp(text, least, 2 * least) + chrome);
    };
    fit();
    QObject::connect(Edit, &QLineEdit::textChanged, Edit, fit);
}
