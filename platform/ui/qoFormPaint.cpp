/*
 * Turns configured colour numbers into QColor and back, and applies them to widgets through their
 * palettes. Each paint function copies the widget's palette, changes the roles it needs and sets
 * the copy back, so the other roles keep their colours.
 */
#include "platform/ui/qoFormPaint.h"

#include <QFrame>
#include <QPalette>

QColor qoWindowsColor(qint32 value)
{
    // Unsigned shifts keep the sign of a negative value out of the result, and the top byte is
    // ignored: 0x00FF8000 gives red 0, green 128, blue 255.
    const quint32 v = quint32(value);
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

qint32 qoWindowsColorValue(const QColor& color)
{
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

QFrame* qoNewLineShape(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFixedHeight(3);
    f->setAutoFillBackground(true);
    return f;
}

void qoPaintPanel(QWidget* panel, qint32 color)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, qoWindowsColor(color));
    panel->setPalette(p);
    // A plain child widget shows its parent's background unless it fills its own.
    panel->setAutoFillBackground(true);
}

void qoPaintField(QWidget* widget, qint32 color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, qoWindowsColor(color));
    widget->setPalette(p);
}

void qoPaintText(QWidget* widget, qint32 color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, qoWindowsColor(color));
    widget->setPalette(p);
}

void qoPaintForm(QWidget* form, qint32 formColor, const QList<QFrame*>& lines, qint32 lineColor)
{
    QPalette p = form->palette();
    p.setColor(QPalette::Window, qoWindowsColor(formColor));
    form->setPalette(p);
    form->setAutoFillBackground(true);
    for (QFrame* line : lines) {
        QPalette lp = line->palette();
        lp.setColor(QPalette::Window, qoWindowsColor(lineColor));
        lp.setColor(QPalette::WindowText, qoWindowsColor(lineColor));
        line->setPalette(lp);
    }
}
