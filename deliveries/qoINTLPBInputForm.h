#pragma once
#include "deliveries/qoINBrgDocInputForm.h"
#include "inventory/qoINTLPB.h"
#include "inventory/qoINTSJ.h"
#include "parties/qoAPMSup.h"
#include "purchasing/qoAPTPO.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "sales/qoARTJual.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The entry window of a goods receipt ("Penerimaan Barang"): the kind (purchase, sales
// return, lent goods back), the source document whose open lines are drawn into the grid,
// the supplier or customer, and the received quantities. Header and lines are saved in one
// transaction with the stock posting and the log row.
class TFormqoINTLPBInput : public TFormqoINBrgDocInput {
    Q_OBJECT
public:
    TFormqoINTLPBInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                       TTLPB* Record, int Mode);

    TTLPB* Record;  // the list's record: a saved receipt's values come back in it
    TDBTLPB* DBTLPB;
    TDBTLPBD* DBTLPBD;
    TTLPBD TLPBD;  // the values of a new line
    TTPO TPO;
    TDBTPO* DBTPO;
    TDBMSup* DBMSup;
    TTJual TJual;
    TDBTJual* DBTJual;
    TTSJ TSJ;
    TDBTSJ* DBTSJ;
    TDBTSJD* DBTSJD;
    TMSales MSales, MSalesManager;
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;

    QComboBox* ComboBoxJenisTLPB;
    QGroupBox* GroupPembelian;
    QGroupBox* GroupRetur;
    TqoEdit* EditBuktiTPO;
    QPushButton* ButtonBrowseTPO;
    TqoLookupField* Supplier;
    QLabel* LabelBuktiTJual;
    TqoEdit* EditBuktiTJual;
    QPushButton* ButtonBrowseTJual;
    TqoEdit* EditBuktiTSJ;
    QPushButton* ButtonBrowseTSJ;
    TqoLookupField* Customer;
    QLabel* LabelNmMSales;
    QLabel* LabelNmMSalesManager;
    QLabel* LabelTutup1;
    QLabel* LabelTutup2;

    void FormShow() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;

    void ShowJenisTLPB(int Jenis);
    bool CheckTPO(const QString& Bukti);
    bool CheckTJual(const QString& Bukti);
    bool CheckTSJ(const QString& Bukti);
    void LoadFromTPO();
    void LoadFromTJual();
    void LoadFromTSJ();
    void BrowseTPO();
    void BrowseTJual();
    void BrowseTSJ();

protected:
    void NewLine(TqoMemDataSet& Lines) override;
    // The line check of the current line; false with its warning or a No to the question.
    bool CheckDetail(QString& Message) override;
    void CopyToRecord() override;
    QString DrawNumber() override;
    bool InsertHeader(int& NewId) override;
    bool UpdateHeader() override;
    bool DeleteLines() override;
    bool InsertLines() override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;

private:
    enum class Source { TPO, TJual, TSJ };
    void sourceExit(Source Which);
    void chooseSource(Source Which, const QString& Bukti);
    void showSources();
    void showSalesParties(int IdMSales, int IdMSalesManager, int IdMCust);
    void comboChanged(int Index);
};
