#pragma once
#include <QDate>
#include <array>

#include "forms/qoMasterForm.h"

class QCheckBox;

// What falls due: purchase orders not fully received, sales orders not fully delivered, open
// receivables and payables, each with its due date and the days left. A part is offered only
// to a user with a right on its menu and only once its module is there.
class TFormqoSYReminder : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoSYReminder(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                      const QString& Name = QString());

    QWidget* PanelFilter;
    QCheckBox* CheckBoxPO;
    QCheckBox* CheckBoxSO;
    QCheckBox* CheckBoxPiut;
    QCheckBox* CheckBoxHut;
    QLabel* LabelToday;

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    void OpenRecord(int Mode) override;
    void EnableActions() override;
    void ApplyColors() override;

    // The statement for the given day, from the parts that are offered and checked.
    QString ReminderSQL(const QDate& Today);
    // Whether the part of the box is offered to the acting user (right and module present).
    bool Offered(const QCheckBox* Box) const;

private:
    bool settingUp_ = false;
    std::array<bool, 4> offered_{};
    std::array<QCheckBox*, 4> boxes() const { return {CheckBoxPO, CheckBoxSO, CheckBoxPiut, CheckBoxHut}; }
};
