#pragma once
#include "forms/qoExtEdits.h"
#include "forms/qoPricedDocInputForm.h"
#include "parties/qoAPMSup.h"

class QGridLayout;
class QHBoxLayout;
class TDBMBrg;
class TDBMCurrency;
class TDBTKurs;
class TqoINBrgLines;
class TqoLookupField;

// The entry window of a priced purchasing document (purchase order, purchase invoice): the
// priced item document with the supplier, his currency and the rate to the default currency
// (PartyLayout rows 0 to 2; the window adds below), the net amount in the default currency
// under the totals, the supplier's rate and terms taken when he is chosen, and the question
// before a line brings a stocked item above its maximum stock. The rate is above 0, and 1 for
// the default currency.
class TFormqoAPPricedDocInput : public TFormqoPricedDocInput {
    Q_OBJECT
public:
    // JenisTrans: the document's code, left out of the stock; StockText: the question's
    // opening ("Dengan order ini, stock saat ini ").
    TFormqoAPPricedDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                            const QString& JenisTrans, const QString& StockText);

    TDBMSup* DBMSup;
    TDBMBrg* DBMBrg;  // every item, stocked or not
    TDBMCurrency* DBMCurrency;
    TDBTKurs* DBTKurs;
    TqoINBrgLines* Lines;
    TMSup MSup;

    QGridLayout* PartyLayout;
    TqoLookupField* Supplier;
    QLabel* LabelKdMCurrency;
    TqoFloatEdit* EditKurs;
    QLabel* LabelKdMCurrencyDefault;
    QLabel* LabelKdMCurrencyDefaultNetto;
    QLabel* LabelNettoDefault;

    void SetMode(int mode) override;
    // The supplier's currency, its rate on the document's date and his terms.
    void ApplySupplierDefaults();

protected:
    // The id of the document being edited (0 for a new one): its lines are left out of the
    // stock the maximum-stock question weighs.
    virtual int DocumentId() const = 0;
    // The rate is fixed beside the default currency and view mode (a used document).
    virtual bool RateFixed() const { return Mode == 3; }

    // A source document's number editor and picker button in MasterLayout's row Row (under
    // number and date), with its caption; the row, for more beside them.
    QHBoxLayout* SourceRow(TqoEdit*& Edit, QPushButton*& Button, const char* EditName, const char* ButtonName,
                           const QString& Caption, const char* LabelName, int Row);
    // The line grid over the window's item lines (KeyField, HeaderField as the base's).
    void SetupPurchaseLines(const QString& KeyField, const QString& HeaderField, const QList<TqoGridColumn>& Extra = {});
    // The supplier of that id (0 or missing: none) shown with his currency, the rate Kurs and
    // the default currency's captions: a stored document as it was saved.
    void ShowSupplierOf(int IdMSup, double Kurs);
    // The supplier chosen (SetId: no defaults applied) and shown.
    void TakeSupplier(int IdMSup);
    void ShowNettoDefault();
    // Supplier given and known, rate above 0 for a foreign currency: false with the warning
    // and the focus on the editor.
    bool CheckSupplierAndRate();
    bool DefaultCurrency() const;
    // The base's line check, then the maximum-stock question.
    bool CheckDetail(QString& Message) override;

    // The rate and terms of the document the lines are drawn from (an order, a purchase).
    template <class R>
    void TakeRateAndTermsOf(const R& Source)
    {
        EditKurs->SetValue(Source.Kurs);
        ShowTermsOf(Source);
    }
    // The supplier of a stock document drawn from (a goods receipt, a delivery note) with the
    // rate and terms of the document behind it (Source, when Linked), else his own.
    template <class R>
    void TakeSupplierWith(int IdMSup, const R& Source, bool Linked)
    {
        TakeSupplier(IdMSup);
        if (Linked)
            TakeRateAndTermsOf(Source);
        else
            ApplySupplierDefaults();
    }
    template <class R>
    void SupplierInto(R& Record) const
    {
        Record.IdMSup = MSup.IdMSup;
        Record.IdMCurrency = MSup.IdMSup ? MSup.IdMCurrencyDefault : defaultId();
        Record.Kurs = DefaultCurrency() ? 1 : rate();
    }

private:
    void showSupplier();
    int defaultId() const;
    double rate() const;
    QString jenisTrans_, stockText_;
};
