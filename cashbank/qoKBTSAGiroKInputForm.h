#pragma once
#include "cashbank/qoKBTSAGiroInputForm.h"

// "Saldo Awal Giro Keluar": an outgoing giro's opening state; it clears out of the account it
// is drawn on, so the status alone says everything.
class TFormqoKBTSAGiroKInput : public TFormqoKBTSAGiroInputOf<TTSAGiroK, TDBTSAGiroK> {
    Q_OBJECT
public:
    TFormqoKBTSAGiroKInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSAGiroK* Record, int Mode);
};
