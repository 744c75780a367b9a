#pragma once
#include "sales/qoARItemDocInputForm.h"
#include "sales/qoARTPenawaran.h"

class QComboBox;
class TqoIntegerEdit;

// The entry window of a quotation ("Penawaran"): typed lines only, with the attention, the
// customer's request number, the validity, the place of delivery, the warranty and the
// status beside the sales header. Saved in one transaction with its log row.
class TFormqoARTPenawaranInput : public TFormqoARItemDocInput {
    Q_OBJECT
public:
    TFormqoARTPenawaranInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                             TTPenawaran* Record, int Mode);

    TTPenawaran* Record;  // the list's record: a saved quotation's values come back in it
    TDBTPenawaran* DBTPenawaran;
    TDBTPenawaranD* DBTPenawaranD;

    TqoEdit* EditAttn;
    TqoEdit* EditNoPermintaanPenawaran;
    TqoIntegerEdit* EditMasaBerlaku;
    TqoEdit* EditTempatPenyerahan;
    TqoIntegerEdit* EditGaransiValue;
    QComboBox* ComboBoxGaransiJangkaWaktu;
    QComboBox* ComboBoxStatusPenawaran;

    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

protected:
    void CopyToRecord() override;
};
