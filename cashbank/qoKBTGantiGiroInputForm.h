#pragma once
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBTGantiGiro.h"
#include "cashbank/qoKBTMeansInputForm.h"

class QLabel;
class QPushButton;

// The entry window of a giro replacement ("Penggantian Giro Masuk" / "Penggantian Giro
// Keluar"): the bounced giro replaced, not void, and lines of means of its side (cash, bank
// and ledger accounts, and the available giros and down payments of the giro's own customer
// or supplier). A giro is offered while something of it is still to be replaced (KurangGanti,
// computed without this replacement, above 0), and the replacement's total may not exceed
// that; the save reads it again under the giro's lock. The replacement's own giro opens with
// it even when it no longer meets the condition, so the replacement can be saved again.
class TFormqoKBTGantiGiroInput : public TFormqoKBTMeansInput {
    Q_OBJECT
public:
    TFormqoKBTGantiGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTGantiGiro* Record,
                             int Mode);

    static const QString GiroCondition;  // the bounced giros still to be replaced

    TTGantiGiro* Record;  // the list's record: a saved replacement's values come back in it
    const int MK;
    TDBTGantiGiro* DBTGantiGiro;
    TDBTGantiGiroD* DBTGantiGiroD;
    TDBMGiroM* DBMGiroM;
    TDBMGiroK* DBMGiroK;

    // The replaced giro shown.
    struct Giro {
        int Id = 0;
        QString Kode{}, Keterangan{};
        Currency Nominal, KurangGanti;
        int Party = 0;  // its customer (incoming) or supplier (outgoing)
    } MGiro;

    TqoEdit* EditKdMGiro;
    QPushButton* ButtonBrowseMGiro;
    QPushButton* ButtonAddMGiro;
    QLabel* LabelNmMGiro;
    QLabel* LabelNominal;

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;
    int DocumentId() const override { return Record->IdTGantiGiro; }
    QString LineCondition() const override;

    // The replaced giro by number under GiroCondition (the replacement's own saved giro
    // always); a blank number clears it. False, with "Kode <number> tidak ada." and the focus
    // in the edit, when none.
    bool CheckMGiro(const QString& Kode);
    // The giro picker; a picked giro replaces the shown one (and empties the lines) once the
    // clerk agrees.
    void BrowseMGiro();
    // With lines: "Apakah anda yakin data Detail  akan dihapus ?"; true to go on.
    bool ConfirmClearDetail();

protected:
    void CopyToRecord() override;
    // The replaced giro locked and read again: another replacement saved meanwhile may have
    // left less to replace; then the giros and down payments the lines spend.
    bool ApplyEffects() override;

private:
    bool Browsing_ = false;
    // The giro by id or number; Own: the replacement's saved giro, taken without the condition.
    bool findGiro(int Id, const QString& Kode, Giro& Found);
    void showMGiro();
    // A new giro for the one shown: the question, the check, then the lines emptied.
    bool changeGiro(const QString& Kode);
    // The most this replacement may total on G: what is left of it to replace, or what this
    // replacement already replaced of it when that is more (a saved replacement stays savable
    // as it stands).
    Currency limit(const Giro& G) const;
    bool refuseOverLimit(const Giro& G);
    int SavedGiro_ = 0;      // the giro and total as stored when the window opened
    Currency SavedTotal_;
};
