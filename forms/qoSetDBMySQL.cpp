/*
 * Shows a modal form over a set of connection values and hands back the edited set only when OK is
 * pressed. Ask copies the caller's values into the dialog's own inherited fields and runs it; the
 * show event then fills the editors from those fields, and ButtonOkClick reads the editors back.
 * Accepted carries the outcome: it is cleared on showing and set by OK, so Cancel or closing the
 * window leaves the caller's values untouched. Prompt wraps all this in a callable that builds a
 * fresh dialog for each question.
 */
#include "forms/qoSetDBMySQL.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/qoFormPaint.h"

namespace {

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

}  // namespace

TFormqoSetDBMySQL::TFormqoSetDBMySQL(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormqoSetDBMySQL"));
    setWindowTitle(QStringLiteral("Database Setting"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(360, 245);

    EditHostName = edit(this, "EditHostName");
    EditUserName = edit(this, "EditUserName");
    CheckBoxPassword = new QCheckBox(QStringLiteral("Use Default Password"), this);
    CheckBoxPassword->setObjectName(QStringLiteral("CheckBoxPassword"));
    EditPassword = edit(this, "EditPassword");
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPort = edit(this, "EditPort");
    EditDatabaseName = edit(this, "EditDatabaseName");
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    LabelOnConnError = new QLabel(QStringLiteral("Please check your connection to Server"), this);
    LabelOnConnError->setObjectName(QStringLiteral("LabelOnConnError"));
    LabelOnConnError->setStyleSheet(QStringLiteral("color: red;"));
    LabelRestartServer = new QLabel(QStringLiteral("<u>Restart Server</u>"), this);
    LabelRestartServer->setObjectName(QStringLiteral("LabelRestartServer"));
    LabelRestartServer->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so mouse releases on it are caught in eventFilter.
    LabelRestartServer->installEventFilter(this);
    ShapeLineTop = qoNewLineShape(this, "ShapeLineTop");
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Host Name :"), EditHostName);
    form->addRow(QStringLiteral("User Name :"), EditUserName);
    form->addRow(QString(), CheckBoxPassword);
    form->addRow(QStringLiteral("Password :"), EditPassword);
    form->addRow(QStringLiteral("Port :"), EditPort);
    form->addRow(QStringLiteral("Database Name :"), EditDatabaseName);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelOnConnError);
    bottom->addStretch();
    bottom->addWidget(LabelRestartServer);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShapeLineTop);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(bottom);
    layout->addWidget(ShapeLineBottom);

    // Each call places the second widget right after the first, so the pairs must run in sequence
    // to form one chain from host name to Cancel.
    setTabOrder(EditHostName, EditUserName);
    setTabOrder(EditUserName, CheckBoxPassword);
    setTabOrder(CheckBoxPassword, EditPassword);
    setTabOrder(EditPassword, EditPort);
    setTabOrder(EditPort, EditDatabaseName);
    setTabOrder(EditDatabaseName, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormqoSetDBMySQL::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires for the user's clicks but not for setChecked, so FormShow has to set the
    // password field's enabled state itself.
    connect(CheckBoxPassword, &QCheckBox::clicked, this,
            &TFormqoSetDBMySQL::CheckBoxPasswordClick);
}

void TFormqoSetDBMySQL::SetColors(qint32 FormColor, qint32 LineColor)
{
    qoPaintForm(this, FormColor, {ShapeLineTop, ShapeLineBottom}, LineColor);
}

// The colours are captured by value, so the returned callable stays usable after this call ends.
// The dialog lives for one question only and has no owner window.
TqoDBMySQL::TPrompt TFormqoSetDBMySQL::Prompt(qint32 FormColor, qint32 LineColor)
{
    return [FormColor, LineColor](TqoDBSettingValues& Values) {
        TFormqoSetDBMySQL dialog;
        dialog.SetColors(FormColor, LineColor);
        return dialog.Ask(Values);
    };
}

bool TFormqoSetDBMySQL::Ask(TqoDBSettingValues& Values)
{
    // Only the settings part of the dialog is assigned. It must be filled before exec, because
    // FormShow reads these fields while the dialog is being shown.
    static_cast<TqoDBSettingValues&>(*this) = Values;
    exec();
    // Accepted decides here, not the result of exec; FormShow has reset it during exec, so a true
    // value can only come from OK in this run.
    if (!Accepted)
        return false;
    Values = *this;
    return true;
}

void TFormqoSetDBMySQL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormqoSetDBMySQL::FormShow()
{
    // A path set by the caller beforehand is kept; the default only fills an empty one.
    if (ServerStartFile.isEmpty())
        ServerStartFile = QStringLiteral("C:\\xampplite\\xampp_start.exe");
    LabelRestartServer->setVisible(QFileInfo::exists(ServerStartFile));
    // The hint needs both a host and a database name; with either one empty, as on a first set-up,
    // it stays hidden.
    LabelOnConnError->setVisible(!HostName.isEmpty() && !DatabaseName.isEmpty());
    EditHostName->setText(HostName);
    EditUserName->setText(UserName);
    // The stored password is never put in the field; the user types it anew.
    EditPassword->clear();
    CheckBoxPassword->setChecked(UseDefaultPassword);
    EditPort->setText(QString::number(Port));
    EditDatabaseName->setText(DatabaseName);
    Accepted = false;
    EditPassword->setEnabled(!CheckBoxPassword->isChecked());
    EditHostName->setFocus();
}

void TFormqoSetDBMySQL::CheckBoxPasswordClick()
{
    EditPassword->setEnabled(!CheckBoxPassword->isChecked());
}

void TFormqoSetDBMySQL::ButtonOkClick()
{
    HostName = EditHostName->text();
    UserName = EditUserName->text();
    // With the box ticked, Password keeps the value that Ask brought in; otherwise the field's
    // text replaces it, even when empty.
    if (!CheckBoxPassword->isChecked())
        Password = EditPassword->text();
    UseDefaultPassword = CheckBoxPassword->isChecked();
    bool ok = false;
    const int port = EditPort->text().trimmed().toInt(&ok);
    // Text that is no whole number becomes port 0: " 3307 " gives 3307, while "33x7" or an empty
    // field gives 0.
    Port = ok ? port : 0;
    DatabaseName = EditDatabaseName->text();
    Accepted = true;
    accept();
}

void TFormqoSetDBMySQL::LabelRestartServerClick()
{
    // Checked again at the click, since the file may have gone since the dialog was shown.
    if (QFileInfo::exists(ServerStartFile))
        QDesktopServices::openUrl(QUrl::fromLocalFile(ServerStartFile));
}

bool TFormqoSetDBMySQL::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of any mouse button over the label and consumes that event; all else
    // goes on to QDialog.
    if (watched == LabelRestartServer && event->type() == QEvent::MouseButtonRelease) {
        LabelRestartServerClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
