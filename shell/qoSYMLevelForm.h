#pragma once
#include "forms/qoMasterForm.h"

class TDBMLevel;

// The level list: every live level, active or not; New, Edit and Show open the level entry
// window, Delete removes a level no live user holds.
class TFormqoSYMLevel : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoSYMLevel(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                    const QString& Name = QString());

    TDBMLevel* DBLevel;

    void GetSQL(QStringList& SQL) override;
    // Only a level the acting user may change is deleted.
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
};
