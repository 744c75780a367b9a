/*
 * Shows the reminder settings and writes them back through Global->SettingInfo. The constructor
 * only builds the controls; FormShow fills them from the settings at each non-spontaneous show,
 * and Save stores all six and closes the window. The user's right on the menu is asked for twice,
 * once to show the save action and once before writing. Closing without Save leaves the settings
 * as they were.
 */
#include "shell/qoSYSettingReminderForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "forms/qoExtEdits.h"
#include "forms/qoFormParts.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "platform/ui/qoFormPaint.h"

TFormqoSYSettingReminder::TFormqoSYSettingReminder(QWidget* Owner, TqoGlobal* Global, const TMUser& User,
                                                   int MenuId)
    : TFormqoSYTool(Owner, Global, "FormqoSYSettingReminder", QStringLiteral("Setting Reminder")), User(User),
      MenuId(MenuId)
{
    resize(460, 300);
    DBUser = new TDBMUser(this, Global);

    ActionSave = qoNewAction(this, "ActionSave", QStringLiteral("&Save"), Qt::Key_F2);
    ActionClose = qoNewAction(this, "ActionClose", QStringLiteral("&Close"), Qt::ALT | Qt::Key_F4);
    connect(ActionSave, &QAction::triggered, this, &TFormqoSYSettingReminder::Save);
    connect(ActionClose, &QAction::triggered, this, &QDialog::reject);
    ButtonSave = AddToolButton("ButtonSave", ActionSave);
    ButtonClose = AddToolButton("ButtonClose", ActionClose);

    const auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    CheckBoxAutoShow = box("CheckBoxAutoShow", QStringLiteral("Tampilkan reminder  saat program pertama kali dijalankan"));
    EditSisaWaktu = new TqoIntegerEdit(this);
    EditSisaWaktu->setObjectName(QStringLiteral("EditSisaWaktu"));
    // The value is a number of days left, so a negative entry is not accepted.
    EditSisaWaktu->SetAllowNeg(false);
    EditSisaWaktu->setMaximumWidth(80);
    CheckBoxPOOut = box("CheckBoxPOOut", QStringLiteral("PO Out Belum Terkirim"));
    CheckBoxPOIn = box("CheckBoxPOIn", QStringLiteral("PO In Belum Terkirim"));
    CheckBoxPiutJT = box("CheckBoxPiutJT", QStringLiteral("Piutang Jatuh Tempo"));
    CheckBoxHutJT = box("CheckBoxHutJT", QStringLiteral("Hutang Jatuh Tempo"));

    QVBoxLayout* body = BodyLayout;
    body->addWidget(CheckBoxAutoShow);
    auto* days = new QFormLayout;
    days->addRow(QStringLiteral("Sisa Waktu yang ditampilkan :"), EditSisaWaktu);
    body->addLayout(days);
    // The order of this list is the order on the window, and Tab follows it too, since the base
    // class orders the tabs by position.
    for (QCheckBox* b : {CheckBoxPOOut, CheckBoxPOIn, CheckBoxPiutJT, CheckBoxHutJT})
        body->addWidget(b);
    body->addStretch();
}

void TFormqoSYSettingReminder::FormShow()
{
    TFormqoSYTool::FormShow();
    TDBSettingInfo& s = *Global->SettingInfo;
    // The flags are stored as numbers and only 1 counts as ticked. Any other stored value shows as
    // unticked and becomes 0 at the next Save.
    CheckBoxAutoShow->setChecked(s.GetReminderAutoShow() == 1);
    EditSisaWaktu->SetValue(s.GetReminderSisaWaktuDefault());
    CheckBoxPOOut->setChecked(s.GetReminderShowPOOut() == 1);
    CheckBoxPOIn->setChecked(s.GetReminderShowPOIn() == 1);
    CheckBoxPiutJT->setChecked(s.GetReminderShowPiutJT() == 1);
    CheckBoxHutJT->setChecked(s.GetReminderShowHutJT() == 1);
    // Reading them is open to every user of the list; changing them is not.
    ActionSave->setVisible(DBUser->CanEdit(User, MenuId));
}

// Asks for the right again and does not rely on the action having been hidden in FormShow. Without
// the right it returns with nothing written and the window still open.
void TFormqoSYSettingReminder::Save()
{
    if (!DBUser->CanEdit(User, MenuId))
        return;
    TDBSettingInfo& s = *Global->SettingInfo;
    // All six values are written, changed or not, so a new control needs a line here as well as
    // one in FormShow.
    s.SetReminderAutoShow(CheckBoxAutoShow->isChecked() ? 1 : 0);
    s.SetReminderSisaWaktuDefault(EditSisaWaktu->Value());
    s.SetReminderShowPOOut(CheckBoxPOOut->isChecked() ? 1 : 0);
    s.SetReminderShowPOIn(CheckBoxPOIn->isChecked() ? 1 : 0);
    s.SetReminderShowPiutJT(CheckBoxPiutJT->isChecked() ? 1 : 0);
    s.SetReminderShowHutJT(CheckBoxHutJT->isChecked() ? 1 : 0);
    accept();
}
