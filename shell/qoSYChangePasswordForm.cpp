/*
 * Lets the logged user set a new password by typing it twice. Each showing resets the fields; OK
 * checks the two entries, hashes the password, stores the hash in a transaction and then copies it
 * to the caller's user record. The window closes as accepted only after the hash is stored; each
 * failed check or write shows a message and leaves it open for another try.
 */
#include "shell/qoSYChangePasswordForm.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoTransaction.h"
#include "foundation/qoPassword.h"
#include "foundation/query/qoDBMySQL.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoFunction.h"

TFormqoSYChangePassword::TFormqoSYChangePassword(QWidget* Owner, TqoGlobal* Global, TMUser* User)
    : TFormqo(Owner), Global(Global), User(User)
{
    setObjectName(QStringLiteral("FormqoSYChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(330, 160);
    DBUser = new TDBMUser(this, Global);

    const auto edit = [this](const char* name, bool password) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    EditUserName = edit("EditUserName", false);
    EditUserName->setReadOnly(true);
    EditPassword = edit("EditPassword", true);
    EditConfirmPassword = edit("EditConfirmPassword", true);
    // The limits of the log-in window: the whole name shows, and any password it takes.
    const QString kd = QStringLiteral("KdMUser");
    qoLimitToColumns(Global->Connection, QStringLiteral("qoSYMUser"),
                     {{EditUserName, kd}, {EditPassword, kd}, {EditConfirmPassword, kd}});
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    // Enter in a password field therefore runs the same checks as a click on OK.
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ShapeLineTop = qoNewLineShape(this, "ShapeLineTop");
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("User Name :"), EditUserName);
    form->addRow(QStringLiteral("New Password :"), EditPassword);
    form->addRow(QStringLiteral("Confirm New Password :"), EditConfirmPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    // The margins belong to this inner layout, so that the two line shapes in the outer one reach
    // the window's edges.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 6, 9, 6);
    body->addLayout(form);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ShapeLineTop);
    layout->addLayout(body);
    layout->addStretch();
    layout->addWidget(ShapeLineBottom);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormqoSYChangePassword::ButtonOkClick);
    // Cancel only closes the window: neither the database nor the user record has been touched
    // before OK succeeds.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormqoSYChangePassword::initialize()
{
    ApplyColors();
}

void TFormqoSYChangePassword::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintPanel(this, c.FormLightColor);
    // Only the user name is painted as read-only; the password fields are the ones to type in.
    qoPaintField(EditUserName, c.FieldReadOnlyColor);
    qoPaintPanel(ShapeLineTop, c.FormDarkColor);
    qoPaintPanel(ShapeLineBottom, c.FormDarkColor);
}

void TFormqoSYChangePassword::showEvent(QShowEvent* event)
{
    TFormqo::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Resetting the fields then would wipe a half-typed password.
    if (!event->spontaneous())
        FormShow();
}

void TFormqoSYChangePassword::FormShow()
{
    setWindowTitle(CompanyCaption(Global->Setting->Company.Name, QStringLiteral("Change Password")));
    EditUserName->setText(User->KdMUser);
    // Clears what an earlier showing of the same window object left behind.
    EditPassword->clear();
    EditConfirmPassword->clear();
    EditPassword->setFocus();
}

void TFormqoSYChangePassword::ButtonOkClick()
{
    const QString password = EditPassword->text();
    // The comparison is exact, with case and spaces counted. Two empty fields match here and are
    // stopped by the length check below.
    if (password != EditConfirmPassword->text()) {
        Global->ShowWarning(QStringLiteral("Konfirmasi password salah."));
        EditPassword->setFocus();
        return;
    }
    // The message says more than 2, which is the same limit as at least 3: "ab" is refused, "abc"
    // passes.
    if (password.length() < 3) {
        Global->ShowWarning(QStringLiteral("Panjang %1 harus lebih dari %2 karakter.")
                                .arg(QStringLiteral("password"), QStringLiteral("2")));
        EditPassword->setFocus();
        return;
    }
    const QString hash = PasswordHash(password);
    // An empty hash counts as a failure and starts no transaction, so an empty value never
    // replaces the stored password. Otherwise the result of SetPwd, passed through the
    // transaction, decides.
    const bool ok = !hash.isEmpty() && RunInTransaction(Global->Connection, [&] {
        return DBUser->SetPwd(User->IdMUser, hash);
    });
    if (!ok) {
        Global->ShowInfo(QStringLiteral("%1 gagal.").arg(QStringLiteral("Penggantian password")));
        EditPassword->setFocus();
        return;
    }
    // Set only after the write succeeded, so that the record shared with the caller keeps the old
    // hash when the change fails.
    User->Pwd = hash;
    Global->ShowInfo(QStringLiteral("%1 selesai.").arg(QStringLiteral("Penggantian password")));
    accept();
}
