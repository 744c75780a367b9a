#pragma once
#include "shell/qoSplashForm.h"
#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TqoGlobal;
class TDBMUser;
struct TMUser;

// Asks a user name and password and, on success only, fills the caller's user record with
// the user's row (built-in accounts included) and sets Accepted.
class TFormqoSYLogIn : public QDialog {
    Q_OBJECT
public:
    // Built in two steps: construct, then initialize(). NameEditable false fixes the name to
    // the record's code (the password check before a password change).
    TFormqoSYLogIn(QWidget* Owner, TqoGlobal* Global, TMUser* User, bool NameEditable = true);
    ~TFormqoSYLogIn() override;
    static std::unique_ptr<TFormqoSYLogIn> Create(QWidget* Owner, TqoGlobal* Global,
                                                  TMUser* User, bool NameEditable = true);
    void initialize();

    TqoGlobal* Global;
    TMUser* User;  // not owned
    TDBMUser* DBUser;
    bool Accepted = false;

    QLabel* LabelUserName;
    QLabel* LabelPassword;
    QLineEdit* EditUserName;
    QLineEdit* EditPassword;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QFrame* ShapeLineTop;
    QFrame* ShapeLineBottom;

    virtual void ApplyColors();
    void FormShow();
    // Keys typed before the window showed (at the splash while the program connected): typed
    // into it, in their order, once it shows.
    void TypeAhead(TqoTypedKeys Keys) { TypedAhead_ = std::move(Keys); }
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool NameEditable_;
    TqoTypedKeys TypedAhead_;
    void refuse(const QString& Text, QLineEdit* Focus);
};

// Alt+U of list and entry windows. While the logged user acts, asks another user's log-in;
// while another acts, asks to log him off and hands the window back to the logged user.
// True when the acting user changed.
bool SwitchActingUser(QWidget* Owner, TqoGlobal* Global, const TMUser& Logged, TMUser& Acting);
// Makes SwitchActingUser the Alt+U of every window on Global.
void InstallActingUserSwitch(TqoGlobal& Global);
