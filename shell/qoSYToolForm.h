#pragma once
#include "forms/qoForm.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TqoGlobal;

// The frame of the shell's tool windows (company profile, reminder settings, data repair):
// a tool bar of buttons, a thin line above and below the body and a status line. Esc and
// Enter neither close the window nor press a button; FormShow runs on every modal show.
class TFormqoSYTool : public TFormqo {
    Q_OBJECT
public:
    TFormqoSYTool(QWidget* Owner, TqoGlobal* Global, const char* Name, const QString& Caption);
    void initialize() override;

    TqoGlobal* Global;

    QWidget* PanelButton;
    QWidget* PanelStatus;
    QLabel* LabelUser;
    QFrame* ShapeLineTop;
    QFrame* ShapeLineBottom;

    // Form and panels FormLightColor, the lines FormDarkColor.
    virtual void ApplyColors();
    // The caption: the configured company name, " - " and the window's own caption.
    virtual void FormShow();

protected:
    // Where a window puts its controls.
    QVBoxLayout* BodyLayout;
    // A tool-bar button for Action, in the order of the calls.
    QPushButton* AddToolButton(const char* Name, QAction* Action);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString caption_;
};
