/*
 * Checks a user name and password against the user table and the configured built-in accounts, and
 * switches the acting user of a window. The dialog is built by Create, filled by FormShow at each
 * showing by the program, and judged by ButtonOkClick, which writes the caller's record only after
 * all tests have passed. SwitchActingUser runs this dialog or the log-off dialog on a copy of the
 * acting record and takes the result over when accepted. InstallActingUserSwitch hangs that
 * function on the global object, where windows can call it.
 */
#include "shell/qoSYLoginForm.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoPassword.h"
#include "platform/ui/qoFormPaint.h"
#include "shell/qoSYLogOffForm.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoFunction.h"

namespace {

// Names and passwords must be longer than this.
constexpr int kMinLength = 2;

// The number shown comes from the same constant that ButtonOkClick tests, so text and test agree:
// with a limit of 2, two characters are refused and three pass.
QString tooShort(const QString& What)
{
    return QStringLiteral("Panjang %1 harus lebih dari %2 karakter.")
        .arg(What, QString::number(kMinLength));
}

}  // namespace

TFormqoSYLogIn::TFormqoSYLogIn(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                               bool NameEditable)
    : QDialog(Owner), Global(Global), User(User), NameEditable_(NameEditable)
{
    setObjectName(QStringLiteral("FormqoSYLogIn"));
    setWindowTitle(QStringLiteral("Log In"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(257, 133);

    DBUser = new TDBMUser(this, Global);

    LabelUserName = new QLabel(QStringLiteral("User Name :"), this);
    LabelUserName->setObjectName(QStringLiteral("LabelUserName"));
    LabelPassword = new QLabel(QStringLiteral("Password :"), this);
    LabelPassword->setObjectName(QStringLiteral("LabelPassword"));
    EditUserName = new QLineEdit(this);
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    // Every name the user window stores can be typed here, and a new user's first password
    // is the name itself.
    qoLimitToColumns(Global->Connection, QStringLiteral("qoSYMUser"),
                     {{EditUserName, QStringLiteral("KdMUser")}, {EditPassword, QStringLiteral("KdMUser")}});
    ButtonOk = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ShapeLineTop = qoNewLineShape(this, "ShapeLineTop");
    ShapeLineBottom = qoNewLineShape(this, "ShapeLineBottom");

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(LabelUserName, EditUserName);
    form->addRow(LabelPassword, EditPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ShapeLineTop);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 6, 9, 6);
    body->addLayout(form);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addStretch();
    layout->addWidget(ShapeLineBottom);

    // This order also steers keys typed ahead: a Tab among them sends the keys after it to the
    // next field here.
    setTabOrder(EditUserName, EditPassword);
    setTabOrder(EditPassword, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormqoSYLogIn::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormqoSYLogIn::~TFormqoSYLogIn() = default;

std::unique_ptr<TFormqoSYLogIn> TFormqoSYLogIn::Create(QWidget* Owner, TqoGlobal* Global,
                                                       TMUser* User, bool NameEditable)
{
    auto form = std::make_unique<TFormqoSYLogIn>(Owner, Global, User, NameEditable);
    form->initialize();
    return form;
}

void TFormqoSYLogIn::initialize()
{
    ApplyColors();
    // FormShow and ButtonOkClick ask the field itself whether it is read-only, so this has to be
    // set before the window shows.
    EditUserName->setReadOnly(!NameEditable_);
    if (!NameEditable_)
        qoPaintField(EditUserName, Global->Setting->Color.FieldReadOnlyColor);
}

void TFormqoSYLogIn::ApplyColors()
{
    const TqoColorSetting& c = Global->Setting->Color;
    qoPaintPanel(this, c.FormLightColor);
    qoPaintPanel(ShapeLineTop, c.FormDarkColor);
    qoPaintPanel(ShapeLineBottom, c.FormDarkColor);
}

void TFormqoSYLogIn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a showing by the program refills the fields; a restore by the window system would
    // otherwise wipe out what has been typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormqoSYLogIn::FormShow()
{
    const TqoSetting& s = *Global->Setting;
    setWindowTitle(CompanyCaption(s.Company.Name, QStringLiteral("Log In")));
    Accepted = false;
    // A configured default user fills in both name and password. A fixed name is that of the
    // caller's record instead, and its password starts empty, so that the default user's password
    // is not offered for another name.
    if (s.DefaultUser.UserName.isEmpty() || EditUserName->isReadOnly()) {
        EditUserName->setText(User->KdMUser);
        EditPassword->clear();
    } else {
        EditUserName->setText(s.DefaultUser.UserName);
        EditPassword->setText(s.DefaultUser.Password);
    }
    if (EditUserName->isReadOnly())
        EditPassword->setFocus();
    else
        EditUserName->setFocus();
    if (TypedAhead_.empty())
        return;
    // What the clerk typed takes the place of a name filled in.
    if (QLineEdit* first = qobject_cast<QLineEdit*>(focusWidget()))
        first->selectAll();
    // Once the focus is in: each key goes where the keys before it left the focus (Tab to the
    // password, Enter to OK), and stops when one closed the window.
    QTimer::singleShot(0, this, [this, keys = std::make_shared<TqoTypedKeys>(std::move(TypedAhead_))] {
        // Handling a key can close the window or even destroy it. The guarded pointer turns null
        // in the second case and is tested before isVisible, which would otherwise touch a deleted
        // object.
        const QPointer<TFormqoSYLogIn> self(this);
        for (const auto& key : *keys) {
            if (!self || !isVisible())
                return;
            // The focus is asked anew for each key, because the key before may have moved it.
            QWidget* to = focusWidget();
            QCoreApplication::sendEvent(to ? to : this, key.get());
        }
    });
}

// The dialog stays open after the warning, with Accepted still false and the caller's record
// untouched, so that the user can try again.
void TFormqoSYLogIn::refuse(const QString& Text, QLineEdit* Focus)
{
    Global->ShowWarning(Text);
    Focus->setFocus();
}

// Tests run from the cheapest to the dearest: both lengths, the row by name, the password, the
// active flag, and last the row by id. The first failure warns and ends the attempt.
void TFormqoSYLogIn::ButtonOkClick()
{
    // With a fixed name the cursor goes to the password even when the name is at fault, since that
    // is the only field that can be changed.
    QLineEdit* nameFocus = EditUserName->isReadOnly() ? EditPassword : EditUserName;
    const QString name = EditUserName->text();
    const QString password = EditPassword->text();
    // The lengths decide the first two warnings whatever the look-up finds, so they are
    // tested before it.
    if (name.length() <= kMinLength)
        return refuse(tooShort(QStringLiteral("user name")), nameFocus);
    if (password.length() <= kMinLength)
        return refuse(tooShort(QStringLiteral("password")), EditPassword);

    const TqoSetting& s = *Global->Setting;
    TMUser found;
    bool matches = false;
    // A name that is not found leaves matches false and so ends in the same warning as a wrong
    // password.
    if (DBUser->GetByKode(name, found)) {
        // A built-in account logs in only when its password is configured.
        if (found.IsDeveloper)
            matches = !s.Developer.Password.isEmpty() && password == s.Developer.Password;
        else if (found.IsReserved)
            matches = !s.ReservedUser.Password.isEmpty() && password == s.ReservedUser.Password;
        else
            matches = PasswordMatches(password, found.Pwd);
    }
    // This warning is reached only with the right password; with a wrong one an inactive user gets
    // the general warning below. Built-in accounts are not held to the active flag.
    if (matches && !found.IsDeveloper && !found.IsReserved && !found.Aktif)
        return refuse(QStringLiteral("User tidak aktif."), nameFocus);
    // The row is read by id into a second record, and the caller's record is written only if that
    // succeeds too. A failed attempt therefore leaves no half-filled user behind.
    TMUser loaded;
    if (!matches || !DBUser->GetById(found.IdMUser, loaded))
        return refuse(QStringLiteral("User name atau password salah."), nameFocus);
    *User = loaded;
    Accepted = true;
    accept();
}

void TFormqoSYLogIn::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter while Cancel has the focus means cancel; from elsewhere, the name field included,
        // it tries the log-in at once.
        if (focusWidget() == ButtonCancel)
            reject();
        else
            ButtonOkClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The two ids decide which question is asked. With user 5 logged in and acting, a log-in as 8
// makes 8 the acting user; the next call finds 8 against 5, asks for the log-off and gives the
// window back to 5.
bool SwitchActingUser(QWidget* Owner, TqoGlobal* Global, const TMUser& Logged, TMUser& Acting)
{
    // Both dialogs work on this copy. The log-off dialog sets the id of its record to 0, which
    // must not reach Acting.
    TMUser other = Acting;
    if (Acting.IdMUser == Logged.IdMUser) {
        std::unique_ptr<TFormqoSYLogIn> login = TFormqoSYLogIn::Create(Owner, Global, &other);
        login->exec();
        // Logging in as the logged user himself changes nobody, so it counts as no change.
        if (!login->Accepted || other.IdMUser == Logged.IdMUser)
            return false;
        Acting = other;
        return true;
    }
    std::unique_ptr<TFormqoSYLogOff> logoff = TFormqoSYLogOff::Create(Owner, Global, &other);
    logoff->exec();
    if (!logoff->Accepted)
        return false;
    Acting = Logged;
    // Acting starts as the record held since log-in and is then looked up again by id. The result
    // of the look-up does not alter the answer: the switch counts as done.
    TDBMUser(nullptr, Global).GetById(Logged.IdMUser, Acting);
    return true;
}

void InstallActingUserSwitch(TqoGlobal& Global)
{
    // The handler outlives this call, so it holds a pointer to the global object rather than a
    // reference to the parameter.
    TqoGlobal* global = &Global;
    Global.ActingUserSwitch = [global](QWidget* Owner, const TMUser& Logged, TMUser& Acting) {
        return SwitchActingUser(Owner, global, Logged, Acting);
    };
}
