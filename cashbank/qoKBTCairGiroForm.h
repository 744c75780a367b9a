#pragma once
#include "cashbank/qoKBTCairGiro.h"
#include "cashbank/qoKBTGiroDocForm.h"

// The list of giro clearings of one direction: "Pencairan Giro Masuk" (menu 813, MK 1) and
// "Pencairan Giro Keluar" (menu 814, MK 0).
class TFormqoKBTCairGiro : public TFormqoKBTGiroDoc {
    Q_OBJECT
public:
    TFormqoKBTCairGiro(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK);

    TDBTCairGiro* DBTCairGiro;
    TDBTCairGiroD* DBTCairGiroD;

    void FormShow() override;
};
