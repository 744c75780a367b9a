#pragma once
#include "cashbank/qoKBTGiroDocForm.h"
#include "cashbank/qoKBTTolakGiro.h"

// The list of giro bounces of one direction: "Tolakan Giro Masuk" (menu 815, MK 1) and
// "Tolakan Giro Keluar" (menu 816, MK 0).
class TFormqoKBTTolakGiro : public TFormqoKBTGiroDoc {
    Q_OBJECT
public:
    TFormqoKBTTolakGiro(QWidget* Owner, TqoGlobal* Global, const TMUser& User, int MenuId, int MK);

    TDBTTolakGiro* DBTTolakGiro;
    TDBTTolakGiroD* DBTTolakGiroD;

    void FormShow() override;
};
