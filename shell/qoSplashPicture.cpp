/*
 * Paints the splash background in code, a diagonal gradient from blue to a darker blue.
 */
#include "shell/qoSplashPicture.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap SplashPicture()
{
    QPixmap pm(481, 273);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 481, 273);
    g.setColorAt(0, QColor(0, 51, 153));
    g.setColorAt(1, QColor(10, 20, 60));
    p.fillRect(pm.rect(), g);
    return pm;
}
