#pragma once
#include "forms/qoMasterForm.h"

// The list of journal templates ("Master Template").
class TDBMTemplate;

class TFormqoGLMTemplate : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMTemplate(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    TDBMTemplate* DBMTemplate;

    void GetSQL(QStringList& SQL) override;
};
