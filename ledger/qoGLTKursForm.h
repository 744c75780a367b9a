#pragma once
#include "forms/qoMasterForm.h"

// Every live currency with its newest rate ("Kurs Mata Uang"); opening a foreign currency
// shows its rate history. No new and no delete here.
class TFormqoGLTKurs : public TFormqoMaster {
    Q_OBJECT
public:
    TFormqoGLTKurs(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId);

    void GetSQL(QStringList& SQL) override;
    void OpenRecord(int Mode) override;
};
