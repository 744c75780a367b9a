/*
 * Shows the start-up picture with title, version and developer, and collects the keys typed at it.
 * The caller sets the three texts before show, because showEvent is what copies them into the
 * labels. Keys pile up in Typed_ until TakeTyped moves them out.
 */
#include "shell/qoSplashForm.h"

#include <QFrame>
#include <QLabel>

#include "shell/qoSplashPicture.h"

namespace {
QLabel* label(QWidget* parent, const char* name, int x, int y, const QString& style)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->setStyleSheet(style);
    return l;
}
}  // namespace

TFormqoSplash::TFormqoSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormqoSplash"));
    setWindowTitle(QStringLiteral("Splash Screen"));
    setFixedSize(481, 273);
    setFocusPolicy(Qt::StrongFocus);

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setGeometry(rect());

    Image1 = new QLabel(Panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Panel->rect().adjusted(1, 1, -1, -1));
    Image1->setScaledContents(true);
    Image1->setPixmap(SplashPicture());

    const QString titleStyle = QStringLiteral("font-weight: bold; font-size: 27px; color: %1;");
    // The black copy sits two pixels up and left of the yellow title. It is made first, so the
    // title is drawn over it.
    LabelTitleShade = label(Panel, "LabelTitleShade", 18, 10, titleStyle.arg(QStringLiteral("black")));
    LabelTitle = label(Panel, "LabelTitle", 20, 12, titleStyle.arg(QStringLiteral("yellow")));
    LabelVersion = label(Panel, "LabelVersion", 20, 120, QStringLiteral("font-size: 19px; color: yellow;"));
    LabelLoading = label(Panel, "LabelLoading", 12, 245, QStringLiteral("font-style: italic; color: yellow;"));
    LabelLoading->setText(QStringLiteral("Loading..."));
    LabelLoading->adjustSize();
    LabelDeveloper = label(Panel, "LabelDeveloper", 240, 245, QStringLiteral("color: yellow;"));
    LabelDeveloper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelDeveloper->resize(229, 20);
}

void TFormqoSplash::showEvent(QShowEvent* event)
{
    for (QLabel* l : {LabelTitleShade, LabelTitle}) {
        l->setText(Title);
        l->setWordWrap(true);
        // With the width fixed, adjustSize finds the height of the wrapped text, which the version
        // label's place depends on.
        l->setFixedWidth(375);
        l->adjustSize();
    }
    // A title at 12 with a height of 60 puts the version at 78.
    LabelVersion->move(20, LabelTitle->y() + LabelTitle->height() + 6);
    LabelVersion->setText(Version);
    LabelVersion->adjustSize();
    LabelDeveloper->setText(Developer);
    QWidget::showEvent(event);
}

void TFormqoSplash::keyPressEvent(QKeyEvent* event)
{
    // Qt's event does not outlive this handler, so a clone is kept.
    Typed_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
}
