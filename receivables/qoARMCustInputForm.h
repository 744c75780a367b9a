#pragma once
#include <array>

#include "forms/qoPartyInputForm.h"

class QScrollArea;
class TqoLookupField;
class TDBMCust;
class TDBMPrk;
struct TMCust;

// The entry window of a customer ("Master Customer"): general data with the payment terms and
// the two ledger accounts, the office address, the mailing block, the shipping address with
// its printed block, and ten contact persons. A new customer takes the base currency and the
// accounts of the last saved customer; every save writes its accounts back as the next one's
// defaults, in the saving transaction. Offers Save As. Other windows open it in mode 1 to add
// a customer on the spot and read the record back.
class TFormqoARMCustInput : public TFormqoPartyInput {
    Q_OBJECT
public:
    TFormqoARMCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                        TMCust* Record, int Mode);

    TMCust* Record;
    TDBMCust* DBMCust;
    TDBMPrk* DBMPrk;

    QWidget* TabInformasiUmum;
    TqoLookupField* MPrkPiut;
    TqoLookupField* MPrkDP;
    TqoEdit* EditKdMPrkPiut;
    TqoEdit* EditKdMPrkDP;
    QLabel* LabelNmMPrkPiut;
    QLabel* LabelNmMPrkDP;
    TqoEdit* EditCaraBayarKeterangan;

    QWidget* TabAlamatKirim;
    TqoMemo* EditAlamatKirim;
    TqoEdit *EditKelKirim, *EditKecKirim, *EditKotaKirim, *EditKodePosKirim;
    TqoMemo* EditAlamatGudang;
    QAction* ActionRefreshAlamatGudang;
    QCheckBox* CheckBoxAutoRefreshAlamatGudang;

    QWidget* TabKontak;
    QScrollArea* ScrollBoxKontak;
    // Name, telephone and e-mail of the ten contacts (EditCP1, EditCP1Phone, EditCP1Email ...).
    std::array<ContactEdits, 10> EditCP;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // The payment editors for a kind (0 Tunai, 1 DP, 2 Piutang), the DP's note with them.
    void ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Keterangan);
    // The shipping block as the editors compose it now.
    QString BuildAlamatGudang() const;
    // Its "Refresh" button: a block that holds text is replaced only after the question.
    void RefreshAlamatGudang();

protected:
    void CopyToRecord() override;
    // The accounts of this customer become the next new one's, checked: a write that fails
    // fails the save.
    bool SaveExtra() override;
};
