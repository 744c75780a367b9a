#pragma once
#include "forms/qoMasterForm.h"

// The list of journal templates ("Master Template").
class TFormqoGLMTemplate : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLMTemplate(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    void FormShow() override;
    void GetSQL(QStringList& SQL) override;
    void NewRecord() override;
    void OpenRecord(int Mode) override;
    void DeleteRecord() override;
};
