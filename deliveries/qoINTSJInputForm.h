#pragma once
#include "deliveries/qoINBrgDocInputForm.h"
#include "inventory/qoINStockGuard.h"
#include "inventory/qoINTSJ.h"
#include "parties/qoAPMSup.h"
#include "purchasing/qoAPTBeli.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The entry window of a delivery note ("Surat Jalan"): the kind (sale, purchase return,
// lending, sample), the sales order or quotation whose lines are drawn into the grid with
// the salesman and customer, or the supplier of a purchase return, and the delivered
// quantities. Header and lines are saved in one transaction with the stock posting and
// the log row.
class TFormqoINTSJInput : public TFormqoINBrgDocInput {
    Q_OBJECT
public:
    TFormqoINTSJInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSJ* Record,
                      int Mode);

    TTSJ* Record;  // the list's record: a saved note's values come back in it
    TDBTSJ* DBTSJ;
    TDBTSJD* DBTSJD;
    TTSJD TSJD;  // the values of a new line
    TTSO TSO;
    TDBTSO* DBTSO;
    TTPenawaran TPenawaran;
    TDBTPenawaran* DBTPenawaran;
    TMSales MSales, MSalesManager;
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBMSup* DBMSup;
    TTBeli TBeli;
    TDBTBeli* DBTBeli;
    bool UsedFlag = false;  // a later document uses the note: the header links stay

    QComboBox* ComboBoxJenisTSJ;
    QGroupBox* GroupBoxTJual;
    QGroupBox* GroupBoxTRBeli;
    TqoEdit* EditBuktiTSO;
    QPushButton* ButtonBrowseTSO;
    TqoEdit* EditBuktiTPenawaran;
    QPushButton* ButtonBrowseTPenawaran;
    TqoLookupField* Sales;
    QLabel* LabelNmMSalesManager;
    TqoLookupField* Customer;
    TqoEdit* EditBuktiTBeli;
    QPushButton* ButtonBrowseTBeli;
    TqoLookupField* Supplier;
    QLabel* LabelTutup1;
    QLabel* LabelTutup2;

    void FormShow() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    bool SaveData() override;
    void BrowseField() override;

    void ShowJenisTSJ(int Jenis);
    bool CheckTSO(const QString& Bukti);
    bool CheckTPenawaran(const QString& Bukti);
    bool CheckTBeli(const QString& Bukti);
    void LoadFromTSO();
    void LoadFromTPenawaran();
    // The purchase's supplier and lines, each with Qty 0: the clerk types what goes back.
    void LoadFromTBeli();
    void BrowseTSO();
    void BrowseTPenawaran();
    void BrowseTBeli();
    void BrowseSales();
    // The stock the note takes out: asked per item before the save (this note's stored lines
    // left out), weighed again inside it under the items' stock lock rows.
    TqoStockGuard Stock;

protected:
    void NewLine(TqoMemDataSet& Lines) override;
    // The line check of the current line; false with its warning or a No to the question.
    bool CheckDetail(QString& Message) override;
    // An edit of a used note, or of a printed one, says so in the log.
    QString LogActivity() const override;
    void CopyToRecord() override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;

private:
    enum class Source { TSO, TPenawaran, TBeli };
    void chooseSource(Source Which, const QString& Bukti);
    void showSources();
    void showSalesParties(int IdMSales, int IdMSalesManager, int IdMCust);
    void comboChanged(int Index);
    bool acceptQuotation_ = false;  // the answer to the status question of this save
    TqoStockGuard::TItems itemsOut() const;
};
