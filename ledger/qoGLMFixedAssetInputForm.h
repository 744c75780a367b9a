#pragma once
#include "forms/qoMasterInputSimpleForm.h"
#include "ledger/qoGLMFixedAsset.h"
#include "ledger/qoGLMPrk.h"

class QLabel;
class QPushButton;
class TqoDateTimePicker;
class TqoFloatEdit;
class TqoIntegerEdit;
class TqoLookupField;

// The entry window of one fixed asset. The monthly amount follows price and life as they
// are typed; the months, the accumulation and the book value are the posting run's and are
// only shown. Once a month is depreciated, date, price and life are read-only.
class TFormqoGLMFixedAssetInput : public TFormqoMasterInputSimple {
    Q_OBJECT
public:
    // The chart of accounts, whose add right the add-account button asks.
    static constexpr int MPrkMenuId = 906;

    TFormqoGLMFixedAssetInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                              TMFixedAsset* Record, int Mode);

    TMFixedAsset* Record;
    TDBMFixedAsset* DBMFixedAsset;
    TDBMPrk* DBMPrk;
    bool Posted = false;

    TqoDateTimePicker* EditTglPerolehan;
    TqoFloatEdit* EditHargaPerolehan;
    TqoIntegerEdit* EditUmurEkonomis;
    TqoFloatEdit* EditNilaiDepresiasi;
    TqoIntegerEdit* EditPeriodeDepresiasi;
    TqoFloatEdit* EditAkkDepresiasi;
    TqoFloatEdit* EditNilaiBuku;
    TqoLookupField* AkunBiaya;      // the depreciation expense account
    TqoLookupField* AkunAkumulasi;  // the accumulated-depreciation account
    TqoEdit* EditKdMPrkBiaya;
    QPushButton* ButtonBrowseMPrkBiaya;
    QPushButton* ButtonAddMPrk;
    QLabel* LabelNmMPrkBiaya;
    TqoEdit* EditKdMPrkAkumulasi;
    QPushButton* ButtonBrowseMPrkAkumulasi;
    QLabel* LabelNmMPrkAkumulasi;

    void ApplyColors() override;
    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;

protected:
    void CopyToRecord() override;
    // The accounts saved become the defaults of the next new asset.
    bool SaveExtra() override;

private:
    void priceLeft();
    void lifeLeft();
    void monthlyLeft();
};
