#pragma once
#include "forms/qoItemDocInputForm.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "sales/qoARItemCalcLink.h"

class QComboBox;
class TARItemCalcLink;
class TDBMBrg;
class TDBMCurrency;
class TqoFloatEdit;
class TqoINBrgLines;
class TqoIntegerEdit;
class TqoLookupField;

// The entry window of a sales item document (quotation, sales order, invoice, sales return):
// the item-document window (forms/qoItemDocInputForm.h) with the sales header and the line
// and total arithmetic (sales/qoARItemCalc*).
//
// It holds: the salesman (Sales) and his manager (a label, or with ManagerEditor a lookup
// field SalesManager), the customer (Customer, with the add button on menu 302), the payment
// terms (ComboBoxCaraBayar "Tunai", "DP", "Piutang"; EditCaraBayarDPP, EditCaraBayarTempo,
// EditCaraBayarKeterangan), the currency (the customer's default), the line grid with the
// item picker on "Kode", the four header amount editors and the total labels under the
// lines (Calc: the arithmetic; Calc->Totals is what a save writes), and the read-only state
// of all of these in view mode. A salesman taken brings his manager; a customer taken brings
// his terms.
//
// A window on it (see sales/qoARTPenawaranInputForm.cpp):
//   1. constructor: its table classes; its own editors into MasterLayout (column 0 and 1 from
//      row 2 on), PartyLayout (from row 3) or TermsLayout (from row 4), WatchEditor each;
//      the line fields (TDBTxxxD::DefineFields(*ClientDataSet)); SetupItemLines(key field,
//      header id field, extra columns after "SubTotal", name width, stock picker);
//      LogCode; BindDocument(...);
//   2. FormShow: its own states (InUse), then this FormShow;
//   3. LoadData: ShowDocument, ShowParties(ids), ShowTermsOf(record), its editors,
//      LoadLinesOf(line query) then ShowStoredTotals(record), the audit and void labels;
//   4. SetMode: this first, then what its own states fix (ShowSources for drawn documents);
//   5. ValidateData: this (the base checks and the line being typed), its sources, then
//      CheckParties(stored manager id);
//   6. CopyToRecord: its editors, PartiesInto, TermsInto, TotalsInto;
//   7. where lines are drawn: DrawLines(sql, per line), then the header amounts
//      (RecalcTotals, or the source's amounts through ShowStoredTotals);
//   8. LogActivity: UsedOrPrintedActivity(InUse, CountPrint) where a used document may be
//      edited again.
// CheckDetail (code, quantity, price and discounts not below 0) may be extended by calling it
// first.
class TFormqoARItemDocInput : public TFormqoItemDocInput {
    Q_OBJECT
public:
    TFormqoARItemDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                          bool ManagerEditor);

    TDBMBrg* DBMBrg;  // mode 0: every item
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;
    TqoINBrgLines* Lines = nullptr;
    TARItemCalcLink* Calc = nullptr;
    TMSales MSales, MSalesManager;
    TMCust MCust;
    // The document's stored terms: switching the kind shows these again, not what was typed.
    struct TTerms {
        int CaraBayar = 0;
        int CaraBayarDPP = 50;
        int CaraBayarTempo = 30;
        QString CaraBayarKeterangan;
    } Terms;

    QGridLayout* PartyLayout;
    QGridLayout* TermsLayout;
    TqoLookupField* Sales;
    TqoLookupField* SalesManager = nullptr;  // with ManagerEditor only
    QLabel* LabelNmMSalesManager;
    TqoLookupField* Customer;
    QComboBox* ComboBoxCaraBayar;
    QLabel* LabelCaraBayarDPP;
    TqoIntegerEdit* EditCaraBayarDPP;
    QLabel* LabelCaraBayarTempo;
    TqoIntegerEdit* EditCaraBayarTempo;
    TqoEdit* EditCaraBayarKeterangan;
    QLabel* LabelBruto;
    QLabel* LabelNetto;
    TqoFloatEdit* EditDiscP;
    TqoFloatEdit* EditDiscV;
    TqoFloatEdit* EditPPNP;
    TqoFloatEdit* EditPPNV;

    void FormShow() override;
    void SetMode(int mode) override;
    void BrowseField() override;
    // The base's checks, then the header's: an amount past the range of money, Disc (%) at
    // most 100, Disc at most Bruto, PPN (%) and PPN not below 0.
    bool ValidateData() override;
    // The base's and the terms' note.
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // Kind 0 hides DP, tempo and note (emptied); 1 shows all three with the values; 2 only
    // the tempo with Tempo.
    void ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Note);
    // The combo and ShowCaraBayar from the customer's terms.
    void ApplyCustomerTerms();
    // Each: 0 or an id not found clears; the record loaded and shown.
    void ShowMSales(int Id);
    void ShowMSalesManager(int Id);
    void ShowMCust(int Id);
    void ShowParties(int IdMSales, int IdMSalesManager, int IdMCust);
    // The salesman's manager as the manager.
    void LoadSalesManagerOf();
    // The save's checks of the parties: the salesman (required), the manager against the
    // stored one (a question when it changed from a non-zero one), the customer (required).
    bool CheckParties(int StoredManagerId);
    // The header amounts after the lines changed: from Bruto with the editors' percents.
    void RecalcTotals();

    template <class R>
    void ShowTermsOf(const R& Record)
    {
        Terms = {Record.CaraBayar, Record.CaraBayarDPP, Record.CaraBayarTempo, Record.CaraBayarKeterangan};
        showTerms(Terms);
    }
    // The terms as the combo's kind keeps them (kind 0: none; kind 2: the days only).
    template <class R>
    void TermsInto(R& Record) const
    {
        const TTerms t = termsShown();
        Record.CaraBayar = t.CaraBayar;
        Record.CaraBayarDPP = t.CaraBayarDPP;
        Record.CaraBayarTempo = t.CaraBayarTempo;
        Record.CaraBayarKeterangan = t.CaraBayarKeterangan;
    }
    // Salesman, manager, customer and the customer's currency at rate 1.
    template <class R>
    void PartiesInto(R& Record) const
    {
        Record.IdMSales = MSales.IdMSales;
        Record.IdMSalesManager = MSalesManager.IdMSales;
        Record.IdMCust = MCust.IdMCust;
        Record.IdMCurrency = MCust.IdMCurrencyDefault;
        Record.Kurs = 1;
    }
    // A document's amounts shown as stored (the quantity summed from the lines).
    template <class R>
    void ShowStoredTotals(const R& Record)
    {
        TARItemTotals t;
        t.Bruto = Record.Bruto;
        t.DiscP = Record.DiscP;
        t.DiscV = Record.DiscV;
        t.DPP = Record.DPP;
        t.PPNP = Record.PPNP;
        t.PPNV = Record.PPNV;
        t.Netto = Record.Netto;
        Calc->LoadStored(t);
    }
    template <class R>
    void TotalsInto(R& Record) const
    {
        const TARItemTotals& t = Calc->Totals;
        Record.Bruto = t.Bruto;
        Record.DiscP = t.DiscP;
        Record.DiscV = t.DiscV;
        Record.DPP = t.DPP;
        Record.PPNP = t.PPNP;
        Record.PPNV = t.PPNV;
        Record.Netto = t.Netto;
    }

    // The grid's columns "Kode" to "SubTotal".
    static QList<TqoGridColumn> ItemColumns(int NameWidth);

protected:
    // The line grid: ItemColumns then Extra; a new line is a cleared one with IsNew 1, a
    // provisional KeyField and HeaderField = the document's id. StockPicker: the item picker
    // shows the stock (this document left out, as JenisTrans).
    void SetupItemLines(const QString& KeyField, const QString& HeaderField,
                        const QList<TqoGridColumn>& Extra, int NameWidth, bool StockPicker,
                        const QString& JenisTrans = QString());
    void NewLine(TqoMemDataSet& Lines) override;
    // Item code given; quantity, price and both discounts not below 0; Disc (%) at most 100,
    // Disc (Rp) at most the unit price.
    bool CheckDetail(QString& Message) override;
    void SetLoading(bool On) override;
    // Drawn or loaded lines: the quantity and Bruto summed; the window sets the amounts.
    void LinesLoaded() override;

private:
    static QString lessOrEqualText(const QString& Caption, const QString& Limit);
    void showTerms(const TTerms& T);
    TTerms termsShown() const;
    bool required(TqoLookupField* Field, const QString& Caption);
    QString keyField_, headerField_;
    bool showingTerms_ = false;
};
