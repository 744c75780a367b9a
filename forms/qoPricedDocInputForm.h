#pragma once
#include <QHash>
#include <QLabel>

#include "forms/qoItemCalcLink.h"
#include "forms/qoItemDocInputForm.h"

class QComboBox;
class QDate;
class QGridLayout;
class TqoFloatEdit;
class TqoIntegerEdit;

// The entry window of a priced item document of either side (quotation, sales order, invoice,
// sales return; purchase order): the item-document window with the payment terms and the line
// and total arithmetic (forms/qoItemCalc*). The side's window adds its parties and the lines'
// model (sales/qoARItemDocInputForm, purchasing/qoAPTPOInputForm).
//
// It holds: the payment terms (ComboBoxCaraBayar "Tunai", "DP" and the side's credit word;
// EditCaraBayarDPP, EditCaraBayarTempo and, where the document keeps one, the terms' note),
// the four header amount editors and the total labels under the lines (Calc: the arithmetic;
// Calc->Totals is what a save writes), and their read-only state in view mode.
class TFormqoPricedDocInput : public TFormqoItemDocInput {
    Q_OBJECT
public:
    // CreditWord: the third kind of terms ("Piutang", "Hutang"); TermsNote: the document keeps
    // a note of its DP terms.
    TFormqoPricedDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                          const QString& CreditWord, bool TermsNote);

    TItemCalcLink* Calc = nullptr;
    // The document's stored terms: switching the kind shows these again, not what was typed.
    struct TTerms {
        int CaraBayar = 0;
        int CaraBayarDPP = 50;
        int CaraBayarTempo = 30;
        QString CaraBayarKeterangan;
    } Terms;

    QGridLayout* TermsLayout;
    QComboBox* ComboBoxCaraBayar;
    QLabel* LabelCaraBayarDPP;
    TqoIntegerEdit* EditCaraBayarDPP;
    QLabel* LabelCaraBayarTempo;
    TqoIntegerEdit* EditCaraBayarTempo;
    TqoEdit* EditCaraBayarKeterangan = nullptr;  // with TermsNote only
    QLabel* LabelBruto;
    QLabel* LabelNetto;
    TqoFloatEdit* EditDiscP;
    TqoFloatEdit* EditDiscV;
    TqoFloatEdit* EditPPNP;
    TqoFloatEdit* EditPPNV;
    // The grid under the totals' row: the window adds more beside them (the net amount in the
    // default currency).
    QGridLayout* TotalsLayout;

    void FormShow() override;
    void SetMode(int mode) override;
    void BrowseField() override;
    // The base's checks; lines, where there are any, with a quantity and an amount (not every
    // one 0); then the header's: an amount past the range of money, Disc (%) and
    // Disc not below 0, Disc (%) at most 100, Disc at most Bruto (a Disc typed on a Bruto of 0
    // too), the one typed of the pair first; PPN (%) and PPN not below 0, no PPN on a DPP of 0.
    // Each refusal names the figure typed, which stays in its editor with the focus.
    bool ValidateData() override;
    // The base's and the terms' note.
    QList<std::pair<QWidget*, QString>> ColumnEditors() const override;

    // Kind 0 hides DP, tempo and note (emptied); 1 shows all three with the values; 2 only
    // the tempo with Tempo.
    void ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Note);
    // The combo and ShowCaraBayar from a party's terms.
    void ShowTerms(const TTerms& T);
    // The header amounts after the lines changed: from Bruto, the typed one of each pair kept.
    void RecalcTotals();

    template <class R>
    void ShowTermsOf(const R& Record)
    {
        Terms = {Record.CaraBayar, Record.CaraBayarDPP, Record.CaraBayarTempo, QString()};
        if constexpr (requires { Record.CaraBayarKeterangan; })
            Terms.CaraBayarKeterangan = Record.CaraBayarKeterangan;
        ShowTerms(Terms);
    }
    // The terms as the combo's kind keeps them (kind 0: none; kind 2: the days only).
    template <class R>
    void TermsInto(R& Record) const
    {
        const TTerms t = termsShown();
        Record.CaraBayar = t.CaraBayar;
        Record.CaraBayarDPP = t.CaraBayarDPP;
        Record.CaraBayarTempo = t.CaraBayarTempo;
        if constexpr (requires { Record.CaraBayarKeterangan; })
            Record.CaraBayarKeterangan = t.CaraBayarKeterangan;
    }
    // A document's amounts shown as stored (the quantity summed from the lines), the typed one
    // of each pair as stored.
    template <class R>
    void ShowStoredTotals(const R& Record)
    {
        storedFigures_ = storedTotals(Record);
        Calc->LoadStored(storedFigures_, Record.DiscDiketik, Record.PPNDiketik);
    }
    // A document drawn from Source (its table SourceTable, its id SourceId; 0: none), whose
    // number stands in Edit, shown as stored; a pair stored as following the source follows it
    // again when the lines change: this part's share of it, not the source's whole amount.
    template <class R, class S>
    void ShowStoredTotals(const R& Record, const S& Source, const TqoTable& SourceTable, int SourceId,
                          const TqoEdit* Edit)
    {
        ShowStoredTotals(Record);
        sourceEdit_ = Edit;
        sourceNumber_.clear();
        const bool disc = Record.DiscDiketik == qoItemCalc::TypedNone;
        const bool ppn = Record.PPNDiketik == qoItemCalc::TypedNone;
        if (SourceId != 0 && (disc || ppn))
            Calc->KeepFollowing(partOf(storedTotals(Source), &SourceTable, SourceId), disc, ppn);
        else {
            // Nothing follows the source; a return still weighs what it has left.
            partTable_ = SourceId != 0 ? &SourceTable : nullptr;
            partId_ = SourceId;
        }
        storedTable_ = partTable_;
        storedId_ = partId_;
    }
    template <class R>
    void TotalsInto(R& Record) const
    {
        const TItemTotals& t = Calc->Totals;
        copyFigures(t, Record);
        Record.DiscDiketik = qoItemCalc::DiscWord(t);
        Record.PPNDiketik = qoItemCalc::PPNWord(t);
    }

    // The document's audit: created and updated by whom and when, the edit and print
    // counters, and both "Void" labels when it is void.
    template <class R>
    void ShowAuditOf(const R& Record)
    {
        LabelUser->setText(
            CreatedUpdatedText(Record.IdMUserCreate, Record.IdMUserUpdate, Record.TglCreate, Record.TglUpdate));
        LabelCount->setText(EditPrintCountText(Record.CountEdit, Record.CountPrint));
        LabelVoid1->setVisible(Record.Void);
        LabelVoid2->setVisible(Record.Void);
    }
    // The header amounts after lines were drawn from Source, whose number Number stands in
    // Edit (a cleared source: none, 0 % and 11 %), its table SourceTable and id SourceId (none:
    // a source whose parts are not weighed): until the clerk types one of a pair, the source's
    // figures to the cent where the lines come to the source's Bruto (drawn whole), else this
    // part's share of them, what is left of them where it takes the rest of the source
    // (TItemCalcLink::FollowSource). Where they replace an amount the clerk had typed, the
    // window says so.
    template <class R>
    void TakeFiguresOf(const R& Source, const TqoEdit* Edit, const QString& Number,
                       const TqoTable* SourceTable = nullptr, int SourceId = 0)
    {
        sourceEdit_ = Edit;
        // Told while the lines are drawn, before the number is shown in Edit.
        sourceNumber_ = Number;
        followSource(partOf(storedTotals(Source), SourceTable, SourceId),
                     Number.isEmpty() ? QString() : SourceWords(Edit, Number));
    }

    // The grid's columns "Kode" to "SubTotal".
    static QList<TqoGridColumn> ItemColumns(int NameWidth);

protected:
    // A return of goods: it gives back what its source charged, so its Disc, PPN and Netto
    // are never above what the source has left of them (the source's less what its other live
    // returns took). Weighed at the save's check and again inside the save under the source's
    // lock.
    bool GivesBack = false;
    // The documents drawn from this one (its parts: their header table, naming this one in
    // its key's column; their number's column; how the refusal names them, "Invoice"): an
    // edit brings its Disc and PPN below what their live ones took only where it leaves them
    // as stored. None: no parts weighed.
    struct TqoParts {
        QString Table{};
        QString NumberField{};
        QString Noun{};
    } Parts;

    // The line grid over Model: ItemColumns then Extra; a new line is a cleared one with
    // IsNew 1, a provisional KeyField and HeaderField = the document's id.
    void SetupPricedLines(TqoMemDataSetModel* Model, const QString& KeyField,
                          const QString& HeaderField, const QList<TqoGridColumn>& Extra,
                          int NameWidth);
    void NewLine(TqoMemDataSet& Lines) override;
    // The base's, after the pairs that follow the source were weighed again (sourceFiguresHold),
    // a return against what its source has left (leftHolds) and a source against what its
    // parts took (partsHold), under the source's lock.
    bool InsertHeader(int& NewId) override;
    bool UpdateHeader() override;
    // Item code given; quantity, price and both discounts not below 0; Disc (%) at most 100,
    // Disc (Rp) at most the unit price.
    bool CheckDetail(QString& Message) override;
    void SetLoading(bool On) override;
    // Drawn or loaded lines: which of each line's discounts was typed, the quantity and Bruto
    // summed; the window sets the amounts.
    void LinesLoaded() override;
    static QString LessOrEqualText(const QString& Caption, const QString& Limit);
    // A figure typed below 0, or a percent above 100: the words that refuse it, naming
    // Caption; empty when it holds.
    static QString FigureBound(const QString& Caption, Currency Value, bool Percent);
    // "<Caption> harus 0 karena <Base> 0."
    static QString NoBaseText(const QString& Caption, const QString& Base);
    TTerms termsShown() const;

    // A return of goods (either side), at its save's check: not dated before the document it
    // gives back (SourceDate; invalid: none), with the warning "Tanggal retur harus lebih besar
    // dari atau sama dengan <SourceCaption>." and the focus on the date.
    bool ReturnDateHolds(const QDate& SourceDate, const QString& SourceCaption);
    // A return of goods: lines left at quantity 0 (drawn whole from a source, nothing typed)
    // give nothing back and leave; with no other line the save is refused ("Field Detail
    // Barang harus diisi.") and every line stays.
    bool DropEmptyLines();
    // Lines drawn by Sql from a source's open quantities: each row's open quantity (QtySaldo,
    // never below 0) at the source line's unit price and discounts exactly (HrgStn, DiscP,
    // DiscV, each with PriceSuffix: "Acuan", the reference prices of a stock document), the
    // typed one of them as they say, with the row's integer columns IntFields (the source
    // line ids).
    void DrawOpenLines(const QString& Sql, const QList<const char*>& IntFields, const QString& PriceSuffix);
    // A return's lines drawn from the invoice or purchase it gives back by Sql: each row's
    // price and discounts and its line id IdField, at Qty 0 and SubTotal 0 (nothing given back
    // until the clerk types it; the unit's discount stays the source's whatever is typed).
    void DrawNothingReturned(const QString& Sql, const char* IdField);

private:
    template <class R>
    static TItemTotals storedTotals(const R& Record)
    {
        TItemTotals t;
        copyFigures(Record, t);
        return t;
    }
    // The header's figures, one list for both ways between a record and the totals.
    template <class From, class To>
    static void copyFigures(const From& F, To& T)
    {
        T.Bruto = F.Bruto;
        T.DiscP = F.DiscP;
        T.DiscV = F.DiscV;
        T.DPP = F.DPP;
        T.PPNP = F.PPNP;
        T.PPNV = F.PPNV;
        T.Netto = F.Netto;
    }
    // Words: how the source is named, none for a cleared one.
    void followSource(const TItemSource& Source, const QString& Words);
    // The source (its table Table, its id Id) as it stands: its figures, and what the other
    // live documents drawn from it (of this window's kind: void and deleted ones not counted)
    // took of it and left open of its lines, read now. Where Table is none or Id 0: Figures,
    // nothing taken, no line open.
    TItemSource partOf(const TItemTotals& Figures, const TqoTable* Table, int Id);
    // Inside the save, under the source's lock: whether the pairs that follow the source come
    // to what is shown, read again; else the figures as they stand now are shown, the clerk is
    // told, and the save stops.
    bool sourceFiguresHold();
    const TqoTable* partTable_ = nullptr;
    int partId_ = 0;
    // The source's number editor and the number drawn (none: the editor's): how the words
    // name it.
    const TqoEdit* sourceEdit_ = nullptr;
    QString sourceNumber_;
    QString sourceWords() const;
    // GivesBack: the Disc, PPN and Netto shown within what the source has left, read now
    // (InSave: inside the save, under the source's lock); else the refusal is shown with the
    // focus on the figure typed. False also when the read failed (the error has been shown).
    bool leftHolds(bool InSave);
    // Parts: the Disc and PPN shown not below what the live parts took, read now (InSave:
    // under this document's lock row, which its parts take), unless left as stored.
    bool partsHold(bool InSave);
    // The figures as loaded, and the source they were drawn from: what an edit may leave as
    // it was.
    TItemTotals storedFigures_;
    const TqoTable* storedTable_ = nullptr;
    int storedId_ = 0;
    // Pairs (Disc, PPN) that follow the source and whose left part this document's base
    // cannot carry: the clerk is told what is left, of what base, and what the pair takes.
    void tellUncarried(bool Disc, bool PPN);
    // The editor a refusal of a pair focuses and names: the one typed of it.
    TqoFloatEdit* typedOfPair(bool Disc) const;
    // Whether the lines as they stand take what the other parts left open of every line of the
    // source (open_, by its line key openKey_).
    bool takesRest() const;
    // What the other parts and these lines leave open of each source line (none where not read).
    QHash<int, qint64> openAfter() const;
    QHash<int, qint64> open_;
    QString openKey_;
    bool anyQuantity() const;
    // Why a number typed into the current line's Field cannot stand: the line's or the
    // document's arithmetic would pass the range of money; empty when it can.
    QString lineOverflow(const QString& Field, const QVariant& Typed) const;
    void setPercents(const Currency& DiscP, const Currency& PPNP);
    TqoMemDataSetModel* lineModel_ = nullptr;
    QString keyField_, headerField_;
    bool showingTerms_ = false;
};
