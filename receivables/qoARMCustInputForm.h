#pragma once
#include <array>

#include "forms/qoMasterInputMultiTabsForm.h"

class QComboBox;
class QScrollArea;
class TqoIntegerEdit;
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
class TFormqoARMCustInput : public TFormqoMasterInputMultiTabs {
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
    QComboBox* ComboBoxCaraBayar;
    QLabel* LabelCaraBayarDPP;
    TqoIntegerEdit* EditCaraBayarDPP;
    QLabel* LabelCaraBayarTempo;
    TqoIntegerEdit* EditCaraBayarTempo;
    TqoEdit* EditCaraBayarKeterangan;

    QWidget* TabKantor;
    TqoMemo* EditAlamat;
    TqoEdit *EditKel, *EditKec, *EditKota, *EditKodePos, *EditPhone1, *EditPhone2, *EditEmail;

    QWidget* TabAlamatSurat;
    TqoMemo* EditAlamatSurat;
    QAction* ActionRefreshAlamatSurat;
    QCheckBox* CheckBoxAutoRefreshAlamatSurat;

    QWidget* TabAlamatKirim;
    TqoMemo* EditAlamatKirim;
    TqoEdit *EditKelKirim, *EditKecKirim, *EditKotaKirim, *EditKodePosKirim;
    TqoMemo* EditAlamatGudang;
    QAction* ActionRefreshAlamatGudang;
    QCheckBox* CheckBoxAutoRefreshAlamatGudang;

    QWidget* TabKontak;
    QScrollArea* ScrollBoxKontak;
    // Name, telephone and e-mail of the ten contacts (EditCP1, EditCP1Phone, EditCP1Email ...).
    struct ContactEdits {
        TqoEdit* Nama;
        TqoEdit* Phone;
        TqoEdit* Email;
    };
    std::array<ContactEdits, 10> EditCP;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // The payment editors for a kind (0 Tunai, 1 DP, 2 Piutang): what the kind does not use is
    // hidden and emptied.
    void ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Keterangan);
    // The printed blocks as the editors compose them now.
    QString BuildAlamatSurat() const;
    QString BuildAlamatGudang() const;
    // The "Refresh" buttons: a block that holds text is replaced only after the question.
    void RefreshAlamatSurat();
    void RefreshAlamatGudang();

    // A block of lines, each left out when blank: the name, the address, "Kel.x, Kec.y",
    // "Kota KodePos" and, when Phone is set, "Phone : a - b"; every line ends in a line break.
    static QString AlamatBlock(const QString& Nama, const QString& Alamat, const QString& Kel,
                               const QString& Kec, const QString& Kota, const QString& KodePos,
                               const QString* Phone1 = nullptr, const QString* Phone2 = nullptr);

protected:
    void CopyToRecord() override;
    // The accounts of this customer become the next new one's, checked: a write that fails
    // fails the save.
    bool SaveExtra() override;

private:
    void refreshBlock(TqoMemo* Block, const QString& What, const QString& Composed);
};
