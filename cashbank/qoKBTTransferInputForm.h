#pragma once
#include <QMap>
#include <QPair>

#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBTMeansInputForm.h"
#include "cashbank/qoKBTTransfer.h"

class QLabel;
class QPushButton;
class TDBMSales;
class TqoLookupField;

// The entry window of one cash/bank/giro receipt (the record's MK 1, "Terima Kas/Bank/Giro
// Masuk") or payment (MK 0, "Pembayaran Kas/Bank/Giro Keluar"): the header means the money
// arrives in or leaves from (cash, bank account or a giro of the direction's side) and lines
// that each name a means of the other side with an amount (see TFormqoKBTMeansInput). Payments
// name an optional salesman.
class TFormqoKBTTransferInput : public TFormqoKBTMeansInput {
    Q_OBJECT
public:
    TFormqoKBTTransferInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                            TTTransfer* Record, int Mode);

    static QString Caption(int MK);

    TTTransfer* Record;  // the list's record; its MK is the window's direction
    const int MK;
    TDBTTransfer* DBTTransfer;
    TDBTTransferD* DBTTransferD;
    TDBMRef* DBMRef;   // header means: K, B and giros of side MK
    TDBMSales* DBMSales;
    TMRef MRef;   // the header means shown

    QLabel* LabelJenisMRefShow;
    TqoEdit* EditKdMRef;
    QPushButton* ButtonBrowseMRef;
    QLabel* LabelNmMRef;
    QLabel* LabelKdMSales;
    TqoLookupField* Sales;  // payments only

    void FormShow() override;
    void LoadData() override;
    void SetMode(int mode) override;
    bool ValidateData() override;
    void BrowseField() override;

    // The header means by code (Kind empty: any kind); an empty code clears it. False, with
    // "Kode <code> tidak ada." and the focus in the edit, when none is available.
    bool CheckMRef(const QString& Kind, const QString& Kode);
    void BrowseMRef();
    int DocumentId() const override { return Record->IdTTransfer; }

protected:
    void CopyToRecord() override;
    QString DrawNumber() override;
    bool NumberExists(const QString& Number, bool& Ok) override;
    // The header's giro too.
    QMap<TMeansKey, TSpent> spentMeans() const override;

private:
    bool Browsing_ = false;  // the header picker is open
    void showMRef();
};
