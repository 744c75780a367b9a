#pragma once
#include <array>

#include "forms/qoPartyInputForm.h"

class TDBMCurrency;
class TDBMPrk;
class TDBMSup;
struct TMSup;

// The entry window of a supplier ("Master Supplier"): general data with the default currency,
// the payable and advance accounts and the payment terms, the office address, the mailing
// block and two contact persons. A new supplier takes the base currency and the accounts of
// the last saved supplier; every save writes its accounts back as the next one's defaults, in
// the saving transaction. The currency of a supplier in use cannot change. Offers Save As.
// Other windows open it in mode 1 to add a supplier on the spot.
class TFormqoAPMSupInput : public TFormqoPartyInput {
    Q_OBJECT
public:
    TFormqoAPMSupInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TMSup* Record, int Mode);

    TMSup* Record;
    TDBMSup* DBMSup;
    TDBMCurrency* DBMCurrency;
    TDBMPrk* DBMPrk;

    QWidget* TabInformasiUmum;
    TqoLookupField* MPrkHut;
    TqoLookupField* MPrkDP;
    TqoLookupField* MCurrencyDefault;
    TqoEdit* EditKdMPrkHut;
    TqoEdit* EditKdMPrkDP;
    TqoEdit* EditKdMCurrencyDefault;

    QWidget* TabKontak;
    std::array<ContactEdits, 2> EditCP;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

protected:
    void CopyToRecord() override;
    // The accounts of this supplier become the next new one's, checked: a write that fails
    // fails the save.
    bool SaveExtra() override;
};
