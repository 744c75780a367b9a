#pragma once
#include "forms/qoForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TqoGlobal;
class TDBMUser;
struct TMUser;

// The logged user sets a new password (asked twice). Only the password is written.
class TFormqoSYChangePassword : public TFormqo {
    Q_OBJECT
public:
    TFormqoSYChangePassword(QWidget* Owner, TqoGlobal* Global, TMUser* User);
    void initialize() override;

    TqoGlobal* Global;
    TMUser* User;  // the logged user, not owned
    TDBMUser* DBUser;

    QLineEdit* EditUserName;
    QLineEdit* EditPassword;
    QLineEdit* EditConfirmPassword;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QFrame* ShapeLineTop;
    QFrame* ShapeLineBottom;

    void ApplyColors();
    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;
};
