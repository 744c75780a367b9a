// Program start. A stand-in main window until the shell lands.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "foundation/qoVersion.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Ombrit v %1").arg(OmbritFileVersion()));
    auto* label = new QLabel(QStringLiteral("Ombrit"), &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
