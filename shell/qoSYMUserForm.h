#pragma once
#include "forms/qoMasterForm.h"

class TDBMLevel;

// The user list: the live users whose level is not stronger than the acting user's own.
class TFormqoSYMUser : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoSYMUser(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId,
                   const QString& Name = QString());

    TDBMLevel* DBLevel;

    void GetSQL(QStringList& SQL) override;
    // The acting user himself is not deleted.
    bool CheckDelete(const TqoRef& Row, QString& Message) override;
};
