/*
 * Shows the splash picture with four texts over it in a dialog of fixed size. The constructor only
 * lays out empty labels; the caller fills the public text fields afterwards, and showing the
 * window copies them into the labels. A mouse press or a key press ends it as accepted.
 */
#include "shell/qoAboutForm.h"

#include <QLabel>
#include <QMouseEvent>

#include "shell/qoSplashPicture.h"
#include "foundation/qoFunction.h"

namespace {
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    // Clicks on the texts reach the window, which closes on any click.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
}  // namespace

TFormqoAbout::TFormqoAbout(QWidget* Owner, const QString& CompanyName_)
    : QDialog(Owner), CompanyName(CompanyName_)
{
    setObjectName(QStringLiteral("FormqoAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(481, 273);

    // The size must be fixed before this, as rect() gives the picture its 481 x 273 area. The
    // picture is also made first: later siblings stack above it, so the texts stay visible.
    Image = label(this, "Image", rect(), QString());
    Image->setScaledContents(true);
    Image->setPixmap(SplashPicture());
    LabelTitle = label(this, "LabelTitle", QRect(16, 12, 335, 120),
                       QStringLiteral("font-weight: bold; font-size: 22px; color: yellow;"));
    LabelTitle->setWordWrap(true);
    LabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelVersion = label(this, "LabelVersion", QRect(16, 240, 200, 20), QStringLiteral("color: yellow;"));
    LabelDate = label(this, "LabelDate", QRect(240, 220, 229, 20),
                      QStringLiteral("font-weight: bold; color: lime;"));
    LabelDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelDeveloper = label(this, "LabelDeveloper", QRect(240, 240, 229, 20), QStringLiteral("color: yellow;"));
    LabelDeveloper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TFormqoAbout::showEvent(QShowEvent* event)
{
    // Read here and not in the constructor, since the caller sets the texts between the two.
    setWindowTitle(CompanyCaption(CompanyName, QStringLiteral("About")));
    LabelTitle->setText(Title);
    LabelVersion->setText(Version);
    LabelDate->setText(Date);
    LabelDeveloper->setText(Developer);
    QDialog::showEvent(event);
}

void TFormqoAbout::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}

void TFormqoAbout::keyPressEvent(QKeyEvent* event)
{
    // The base handler is not called, so Escape accepts too instead of rejecting.
    event->accept();
    accept();
}
