#pragma once
#include "forms/qoPricedDocInputForm.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "sales/qoARItemCalcLink.h"

class TDBMBrg;
class TDBMCurrency;
class TqoINBrgLines;
class TqoLookupField;

// The entry window of a sales item document (quotation, sales order, invoice, sales return):
// the priced item-document window (forms/qoPricedDocInputForm.h: terms "Tunai", "DP",
// "Piutang" with a note, the line and total arithmetic) with the sales header.
//
// It holds: the salesman (Sales) and his manager (a label, or with ManagerEditor a lookup
// field SalesManager), the customer (Customer, with the add button on menu 302), the currency
// (the customer's default), the line grid with the item picker on "Kode", and the read-only
// state of these in view mode. A salesman taken brings his manager; a customer taken brings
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
//      (RecalcTotals, or the source's figures through TakeFiguresOf);
//   8. LogActivity: UsedOrPrintedActivity(InUse, CountPrint) where a used document may be
//      edited again.
// CheckDetail (code, quantity, price and discounts not below 0) may be extended by calling it
// first.
class TFormqoARItemDocInput : public TFormqoPricedDocInput {
    Q_OBJECT
public:
    TFormqoARItemDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                          bool ManagerEditor);

    TDBMBrg* DBMBrg;  // mode 0: every item
    TDBMSales* DBMSales;
    TDBMCust* DBMCust;
    TDBMCurrency* DBMCurrency;
    TqoINBrgLines* Lines = nullptr;
    TMSales MSales, MSalesManager;
    TMCust MCust;

    QGridLayout* PartyLayout;
    TqoLookupField* Sales;
    TqoLookupField* SalesManager = nullptr;  // with ManagerEditor only
    QLabel* LabelNmMSalesManager;
    TqoLookupField* Customer;

    void SetMode(int mode) override;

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

protected:
    // The line grid: ItemColumns then Extra; a new line is a cleared one with IsNew 1, a
    // provisional KeyField and HeaderField = the document's id. StockPicker: the item picker
    // shows the stock (this document left out, as JenisTrans).
    void SetupItemLines(const QString& KeyField, const QString& HeaderField,
                        const QList<TqoGridColumn>& Extra, int NameWidth, bool StockPicker,
                        const QString& JenisTrans = QString());

private:
    bool required(TqoLookupField* Field, const QString& Caption);
};
