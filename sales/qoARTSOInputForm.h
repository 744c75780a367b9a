#pragma once
#include "sales/qoARItemDocInputForm.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

class QComboBox;
class QPushButton;
class TqoFloatEdit;
class TqoIntegerEdit;

// The entry window of a sales order ("PO In / PO Dari Customer"): typed, or drawn from a
// quotation whose parties, terms, warranty, lines and amounts it copies as they stand. Saving
// an order of a quotation still "Baru" asks, before the transaction, whether the quotation
// becomes "Diterima"; a Yes is written inside it. Lines move up and down, each keeping its
// key and IsNew; once moved, the lines are written afresh in the order shown. An order later
// documents use (InUse, opened by a user with the re-edit right) keeps its date, quotation,
// salesman, customer and line order, and the lines those documents took from can be neither
// deleted, given another item, nor brought below what was taken.
class TFormqoARTSOInput : public TFormqoARItemDocInput {
    Q_OBJECT
public:
    TFormqoARTSOInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSO* Record, int Mode);

    TTSO* Record;  // the list's record: a saved order's values come back in it
    TDBTSO* DBTSO;
    TDBTSOD* DBTSOD;
    TDBTPenawaran* DBTPenawaran;
    TTPenawaran TPenawaran;  // the quotation drawn from (cleared: none)
    bool InUse = false;

    TqoEdit* EditBuktiTPenawaran;
    QPushButton* ButtonBrowseTPenawaran;
    TqoIntegerEdit* EditDeliveryTime;
    TqoEdit* EditTempatPenyerahan;
    TqoFloatEdit* EditGaransiValue;
    QComboBox* ComboBoxGaransiJangkaWaktu;
    QPushButton* ButtonUpDetail;
    QPushButton* ButtonDownDetail;

    void FormShow() override;
    void SetMode(int mode) override;
    void LoadData() override;
    bool ValidateData() override;
    void BrowseField() override;
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // Blank: no quotation; else the live quotation of that number (void ones refused).
    bool CheckTPenawaran(const QString& Bukti);
    // Parties, terms, place, warranty, lines and amounts of TPenawaran, as stored.
    void LoadFromTPenawaran();
    void BrowseTPenawaran();
    // The current line and the one above (Up) or below swap places, each with its key and
    // IsNew; the cursor follows the moved line. Nothing at the first or last line.
    void MoveLine(bool Up);

protected:
    void CopyToRecord() override;
    QString LogActivity() const override;
    // Lines once moved are written as new ones, in the order shown.
    bool InsertLines() override;
    // The quotation's status when the question was answered Yes.
    bool ApplyEffects() override;

private:
    void chooseTPenawaran(const QString& Bukti);
    void showSources();
    // The buttons in a column right of the line grid.
    void besideLines(const QList<QPushButton*>& Buttons);
    // InUse: the lines later documents took from are all there, with their item and at least
    // what was taken; false after the warning.
    bool checkTakenLines();
    bool acceptQuotation_ = false;
    bool linesMoved_ = false;
};
