#pragma once
#include "forms/qoMasterInputMultiTabsForm.h"

struct TMSales;
class TDBMSales;
class TqoEdit;
class TqoLookupField;
class TqoMemo;

// The entry window of a salesman ("Master Sales"): code, name, remark and active, his manager
// (another salesman, or himself; none when blank) on "Informasi Umum", the address on
// "Alamat", phones and e-mail on "Kontak". Offers Save As; writes no log row.
class TFormqoARMSalesInput : public TFormqoMasterInputMultiTabs {
    Q_OBJECT
public:
    TFormqoARMSalesInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                         TMSales* Record, int Mode);

    TMSales* Record;
    TDBMSales* DBMSales;
    // The manager's look-ups and picker.
    TDBMSales* DBMSalesManager;

    TqoLookupField* SalesManager;
    TqoEdit* EditKdMSalesManager;
    QLabel* LabelNmMSalesManager;
    QPushButton* ButtonBrowseMSalesManager;
    TqoMemo* EditAlamat;
    TqoEdit* EditKel;
    TqoEdit* EditKec;
    TqoEdit* EditKota;
    TqoEdit* EditKodePos;
    TqoEdit* EditPhone1;
    TqoEdit* EditPhone2;
    TqoEdit* EditEmail;

    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

protected:
    void CopyToRecord() override;

private:
    // The text editors of the address and contact pages with their columns.
    QList<std::pair<TqoEdit*, QString>> textEditors() const;
};
