#include "forms/qoForm.h"

#include <QGuiApplication>
#include <QScreen>

TFormqo::TFormqo(QWidget* Owner) : QDialog(Owner)
{
    resize(696, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
