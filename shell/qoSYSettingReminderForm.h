#pragma once
#include "foundation/qoSYMUser.h"
#include "shell/qoSYToolForm.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TqoGlobal;
class TqoIntegerEdit;

// The six reminder items of the settings table. Saving needs the right to edit the reminder
// menu.
class TFormqoSYSettingReminder : public TFormqoSYTool {
    Q_OBJECT
public:
    TFormqoSYSettingReminder(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TMUser User;
    TDBMUser* DBUser;
    int MenuId;

    QCheckBox* CheckBoxAutoShow;
    TqoIntegerEdit* EditSisaWaktu;
    QCheckBox* CheckBoxPOOut;
    QCheckBox* CheckBoxPOIn;
    QCheckBox* CheckBoxPiutJT;
    QCheckBox* CheckBoxHutJT;
    QPushButton* ButtonSave;
    QPushButton* ButtonClose;
    QAction* ActionSave;
    QAction* ActionClose;

    void FormShow() override;
    void Save();
};
