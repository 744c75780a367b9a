/*
 * Converts configured Windows colour values to Qt colours and sets each on a single palette role,
 * so a widget's other colours stay as they were.
 */
#include "shell/qoSYDialogLook.h"

#include <QFrame>
#include <QPalette>
#include <QWidget>

QColor WindowsColor(qint32 Value)
{
    // The unsigned copy makes the shifts well defined for negative values, and the top byte is
    // dropped: 0x00112233 gives red 0x33, green 0x22, blue 0x11.
    const quint32 v = quint32(Value);
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

QFrame* NewLineShape(QWidget* Parent, const char* Name)
{
    auto* f = new QFrame(Parent);
    f->setObjectName(QLatin1String(Name));
    f->setFixedHeight(3);
    f->setAutoFillBackground(true);
    return f;
}

void PaintBackground(QWidget* Widget, qint32 Color)
{
    QPalette p = Widget->palette();
    p.setColor(QPalette::Window, WindowsColor(Color));
    Widget->setPalette(p);
    Widget->setAutoFillBackground(true);
}

void PaintField(QWidget* Widget, qint32 Color)
{
    QPalette p = Widget->palette();
    p.setColor(QPalette::Base, WindowsColor(Color));
    Widget->setPalette(p);
}

void PaintText(QWidget* Widget, qint32 Color)
{
    QPalette p = Widget->palette();
    p.setColor(QPalette::WindowText, WindowsColor(Color));
    Widget->setPalette(p);
}
