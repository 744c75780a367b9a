#pragma once
#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class TqoGlobal;
struct TMUser;

// Asks "Log Off ?"; OK empties the id of the caller's user record and sets Accepted.
class TFormqoSYLogOff : public QDialog {
    Q_OBJECT
public:
    // Built in two steps: construct, then initialize().
    TFormqoSYLogOff(QWidget* Owner, TqoGlobal* Global, TMUser* User);
    static std::unique_ptr<TFormqoSYLogOff> Create(QWidget* Owner, TqoGlobal* Global,
                                                   TMUser* User);
    void initialize();

    TqoGlobal* Global;
    TMUser* User;  // not owned
    bool Accepted = false;

    QLabel* LabelTitle1;
    QLabel* LabelTitle2;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QFrame* ShapeLineTop;
    QFrame* ShapeLineBottom;

    virtual void ApplyColors();
    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
