#pragma once
#include "cashbank/qoKBTGantiGiro.h"
#include "cashbank/qoKBTGiroDocForm.h"

// The list of giro replacements of one direction: "Penggantian Giro Masuk" (menu 817, MK 1)
// and "Penggantian Giro Keluar" (menu 818, MK 0). Only a posted replacement is locked.
class TFormqoKBTGantiGiro : public TFormqoKBTGiroDoc {
    Q_OBJECT
public:
    TFormqoKBTGantiGiro(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK);

    TDBTGantiGiro* DBTGantiGiro;
    TDBTGantiGiroD* DBTGantiGiroD;

    void FormShow() override;
};
