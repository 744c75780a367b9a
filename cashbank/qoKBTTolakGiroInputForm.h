#pragma once
#include "cashbank/qoKBTGiroDocInputForm.h"
#include "cashbank/qoKBTTolakGiro.h"

// The entry window of a giro bounce ("Tolakan Giro Masuk" / "Tolakan Giro Keluar"): no account,
// only the giros that are not void, fully used (Saldo 0), cleared and not yet bounced.
class TFormqoKBTTolakGiroInput : public TFormqoKBTGiroDocInput {
    Q_OBJECT
public:
    TFormqoKBTTolakGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTTolakGiro* Record,
                             int Mode);

    TTTolakGiro* Record;  // the list's record: a saved bounce's values come back in it
    TDBTTolakGiro* DBTTolakGiro;

    void LoadData() override;
    QString GiroCondition() const override;

protected:
    void CopyToRecord() override;
};
