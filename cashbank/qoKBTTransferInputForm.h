#pragma once
#include <QMap>
#include <QPair>

#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBTTransfer.h"
#include "forms/qoTransInputForm.h"

class QLabel;
class QPushButton;
class TDBMCurrency;
class TDBMSales;
class TDBTKurs;
class TqoLookupField;
class TqoMemDataSetModel;

// The entry window of one cash/bank/giro receipt (the record's MK 1, "Terima Kas/Bank/Giro
// Masuk") or payment (MK 0, "Pembayaran Kas/Bank/Giro Keluar"): the header means the money
// arrives in or leaves from (cash, bank account or a giro of the direction's side) and lines
// that each name a means of the other side (cash, bank, giro, opening down payment, down
// payment document or ledger account) with an amount in the default currency. A giro or down
// payment proposes what is left of it; taking more is asked about. Payments name an optional
// salesman.
class TFormqoKBTTransferInput : public TFormqoTransInput {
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
    TDBMRef* DBMRefD;  // line means: K, B, giros and down payments of the other side, accounts
    TDBMSales* DBMSales;
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    TMRef MRef;   // the header means shown
    TMRef MRefD;  // the line means last taken
    TqoMemDataSetModel* Lines;
    Currency Total;  // the lines' sum, rounded to two decimals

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
    // A code typed or picked for the current line: the line takes the means, its currency,
    // the rate of the document's date and, for a giro or down payment, what is left of it as
    // its amount. False (the line unchanged) when no means has the code.
    bool TakeLineMeans(const QString& Kind, const QString& Kode);
    // One line: code, remark, amount not below 0, and for a giro or down payment the balance
    // question when the document's lines of that means take more than is left.
    bool CheckDetail(QString& Message);
    void SumDetail();

protected:
    void CopyToRecord() override;
    QString DrawNumber() override;
    bool NumberExists(const QString& Number, bool& Ok) override;
    // Inside the saving transaction: every giro and down payment the document spends, locked
    // and read again; refused when another save has spent it since this window read it.
    bool ApplyEffects() override;

private:
    using TMeansKey = QPair<QString, int>;  // kind, id
    struct TSpent {
        bool Header = false;
        QString Kode;
        double Kurs = 1;
        Currency Jml;
        Currency Seen;  // the balance read by the last validation
    };
    // The giros and down payments the header and lines spend, each with what it is given.
    QMap<TMeansKey, TSpent> spentMeans() const;
    QMap<TMeansKey, TSpent> Spent_;
    QMap<TMeansKey, Currency> Checked_;
    bool Browsing_ = false;  // the balance each line check read, by means
    void showMRef();
    void newLine();
};
