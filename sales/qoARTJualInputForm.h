#pragma once
#include <QSet>

#include "forms/qoTakenLines.h"
#include "inventory/qoINStockGuard.h"
#include "inventory/qoINTSJ.h"
#include "sales/qoARItemDocInputForm.h"
#include "sales/qoARTJual.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

class QLabel;
class QPushButton;

// The entry window of a sales invoice ("Invoice"): drawn from a delivery note (its open
// quantities at the note's reference prices) or from a sales order without a note (its open
// quantities at the order's prices, each line and the header recomputed), or typed. A used
// invoice opened again with the re-edit right (InUse) keeps its date, receipt number,
// sources and customer, keeps every line a later document names and never goes below what
// later documents took or receipts paid. Saved in one transaction with its stock hooks, the
// stock re-checked there for a note-less invoice, and the log row.
class TFormqoARTJualInput : public TFormqoARItemDocInput {
    Q_OBJECT
public:
    TFormqoARTJualInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTJual* Record,
                        int Mode);

    TTJual* Record;  // the list's record: a saved invoice's values come back in it
    TDBTJual* DBTJual;
    TDBTJualD* DBTJualD;
    TTSJ TSJ;
    TDBTSJ* DBTSJ;
    TDBTSJD* DBTSJD;
    TTSO TSO;
    TDBTSO* DBTSO;
    TTPenawaran TPenawaran;
    TDBTPenawaran* DBTPenawaran;
    // Opened in mode 2 on an invoice later documents use (the list asked the re-edit right).
    bool InUse = false;

    TqoEdit* EditNoKuitansi;
    TqoEdit* EditNoFakturPajak;
    TqoEdit* EditBuktiTSJ;
    QPushButton* ButtonBrowseTSJ;
    TqoEdit* EditBuktiTSO;
    QPushButton* ButtonBrowseTSO;
    QLabel* LabelBuktiTPenawaran;
    QLabel* LabelNoPermintaanPenawaran;

    void FormShow() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    bool CheckTSJ(const QString& Bukti);
    bool CheckTSO(const QString& Bukti);
    // The note's open quantities at its reference prices; parties from the note, terms from
    // its order or the customer, the header percents from its order.
    void LoadFromTSJ();
    // The order's open quantities at its prices, each line and the header recomputed from
    // them with the order's percents: a partial invoice bills only what it takes.
    void LoadFromTSO();
    void BrowseTSJ();
    void BrowseTSO();
    // The stock a note-less invoice takes out: asked per item before the save, weighed again
    // inside it under the items' stock lock rows.
    TqoStockGuard Stock;

    // What later documents hold of this invoice (InUse): per stored line the goods receipts
    // and sales returns name, its item and the quantity they took, and what live receipts
    // paid. False when it could not be read.
    bool ReadTaken();

protected:
    bool CheckDetail(QString& Message) override;
    // Ctrl+Del and the grid's delete: a line a later document names stays (InUse).
    bool MayDeleteLine();
    void CopyToRecord() override;
    bool InsertHeader(int& NewId) override;
    bool ReverseEffects() override;
    bool ApplyEffects() override;
    QString LogActivity() const override;

private:
    void chooseTSJ(const QString& Bukti);
    void chooseTSO(const QString& Bukti);
    void showSources();
    // The stocked items' quantities of a note-less invoice (none with a note).
    TqoStockGuard::TItems itemsOut() const;
    // InUse: a line later documents took from that is gone, holds another item or less than
    // they took, or a total below what was paid, as the refusal's text; empty when none.
    QString takenRefusal();
    // The invoice as stored: an edit takes back the stock it moved, whatever the edit changes.
    TTJual stored_;
    // Per stored line the goods receipts and sales returns name, and what receipts paid.
    TqoTakenLines taken_{QStringLiteral("IdTJualD")};
};
