#pragma once
#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTCairGiro.h"
#include "cashbank/qoKBTGiroDocInputForm.h"

class TqoLookupField;

// The entry window of a giro clearing ("Pencairan Giro Masuk" / "Pencairan Giro Keluar"): the
// bank account the giros are cleared into (incoming) or out of (outgoing) and the giros that
// are not void, fully used (Saldo 0), not yet cleared and not bounced; an outgoing giro only
// when drawn on the clearing's account, so changing the account of an outgoing clearing
// empties its lines (after the question).
class TFormqoKBTCairGiroInput : public TFormqoKBTGiroDocInput {
    Q_OBJECT
public:
    TFormqoKBTCairGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTCairGiro* Record,
                            int Mode);

    TTCairGiro* Record;  // the list's record: a saved clearing's values come back in it
    TDBTCairGiro* DBTCairGiro;
    TDBMRek* DBMRek;
    TqoLookupField* MRek;  // EditKdMRek, ButtonBrowseMRek, LabelNmMRek

    void LoadData() override;
    bool ValidateData() override;
    QString GiroCondition() const override;

protected:
    void CopyToRecord() override;
};
