#pragma once
#include <QObject>
#include <QStringList>
#include <QString>
#include <functional>

#include "forms/qoItemCalc.h"

class QLabel;
class TqoFloatEdit;
class TqoMemDataSet;

// Ties the item arithmetic to an item document window: its lines (fields "Qty", "HrgStn",
// "DiscP", "DiscV", "SubTotal", and TypedField, which the link adds and no save writes), its
// four header editors and three total labels. Who recomputes when:
//   - a line's Qty, HrgStn, DiscP or DiscV changes: CalcDetail of that field, unless Loading,
//     LineBusy or Moving;
//   - a line posted (unless Loading or Moving), cancelled or deleted (unless Loading):
//     SumDetail, then, unless TotalBusy, CalcTotal(0, Bruto) when Bruto changed, and
//     ShowTotals(0);
//   - a header editor entered: EnterValue (also when the totals are shown again in it; a menu
//     opened over it or another window active for a while neither leaves nor enters it); left
//     with another value, or with a value typed over the one it showed (not a text an undo
//     gave back), unless Loading or TotalBusy:
//     CalcTotal(n, value) and ShowTotals(n), n 1 to 4 (DiscP, DiscV, PPNP, PPNV): the one
//     typed of its pair;
//   - a line about to be posted: the window's CheckDetail, unless Loading, Saving or Moving;
//   - lines stored or drawn are in (LinesIn): each line's typed one of its pair as its figures
//     say (qoItemCalc::LineAmountTyped);
//   - a stored document loaded (LoadStored): its stored amounts shown as they are, the typed
//     one of each pair as it was stored (qoItemCalc::TypedOfStored);
//   - lines drawn from a source (FollowSource): the header follows the source's, its share of
//     it asked of TakesRest at each CalcTotal of Bruto; a stored part opened again
//     (KeepFollowing) follows it from its next change of Bruto.
// The window sets Loading while it copies a document in (the quotation window never does) and
// Moving while it swaps two lines (the sales order); Saving is the window's own flag. The
// link takes the lines' BeforePost for CheckDetail.
class TItemCalcLink : public QObject {
    Q_OBJECT
public:
    struct TControls {
        TqoMemDataSet* Lines = nullptr;
        TqoFloatEdit* EditDiscP = nullptr;
        TqoFloatEdit* EditDiscV = nullptr;
        TqoFloatEdit* EditPPNP = nullptr;
        TqoFloatEdit* EditPPNV = nullptr;
        QLabel* LabelTotal = nullptr;
        QLabel* LabelBruto = nullptr;
        QLabel* LabelNetto = nullptr;
    };
    // Saving: the window's flag, read at each line check.
    TItemCalcLink(QObject* Owner, const TControls& Controls, const bool* Saving);

    const TControls Controls;
    bool Loading = false;
    bool TotalBusy = false;
    bool LineBusy = false;
    bool Moving = false;
    Currency EnterValue;
    // The lines' field of which of its discounts each line's clerk typed (qoItemCalc::
    // TypedPercent, TypedAmount; 0 not known yet: as the line's figures say). It moves with its
    // line; a refusal names the one typed.
    static QString TypedField();
    // The header amounts as they stand; what the window saves. Which of each header pair was
    // typed is kept with them (TItemTotals::DiscVTyped, PPNVTyped).
    TItemTotals Totals;
    // The window's line check before a post: false refuses with Message.
    std::function<bool(QString& Message)> CheckDetail;
    // After the totals were shown: what the window shows beside them (the net amount in the
    // default currency); none when empty.
    std::function<void()> TotalsShown;
    // Whether the lines as they stand take all that is left of the source they follow.
    std::function<bool()> TakesRest;
    // A change of Bruto left a pair that follows the source more than its base carries
    // (TItemTotals::DiscUncarried, PPNUncarried, newly so; not while the window saves): the
    // window tells the clerk.
    std::function<void(bool Disc, bool PPN)> Uncarried;
    // A pair's figures were worked out from the source since the document was shown (drawn,
    // or its lines changed): a stored part's stand as stored until then.
    bool FollowedNow = false;

    // A new document: PPNP 11, every other amount 0, shown.
    void Reset();
    // After the stored lines were read: the quantity summed, the stored amounts unchanged, the
    // typed one of each pair the stored words' (DiscTyped, PPNTyped: qoItemCalc::TypedPercent ...).
    void LoadStored(const TItemTotals& Stored, int DiscTyped, int PPNTyped);
    // After lines were drawn from a document whose stored header is Source: the totals from
    // Bruto following it (qoItemCalc::FollowSource), shown. The captions of the pairs ("Disc",
    // "PPN") where an amount the clerk had typed was replaced by another figure.
    QStringList FollowSource(const TItemSource& Source);
    // A stored part whose pairs followed Source (Disc, PPN) when it was saved: its amounts
    // stand as stored, and those pairs follow the source again from the next change of Bruto.
    void KeepFollowing(const TItemSource& Source, bool Disc, bool PPN);

    // The current line after Field (qoItemCalc::FieldQty ...) changed.
    void CalcDetail(int Field);
    // The current line as the arithmetic sees it, the typed one of its discounts with it.
    TItemLine CurrentLine() const;
    // The current line drawn from a source: its unit price and discounts the source line's as
    // they stand, which of them was typed as they say, its SubTotal of its own quantity. So the
    // parts of a source line add up to it whatever quantities they take.
    void DrawnLine();
    // After stored or drawn lines came in (Loading off): each line whose typed discount is not
    // known takes it from its figures, the current line staying current.
    void LinesIn();
    void SumDetail(qint64& TotalQty, Currency& Bruto);
    void CalcTotal(int Edited, Currency Value);
    // The totals into the labels and editors; editor Edited (1 to 4) keeps what was typed.
    void ShowTotals(int Edited);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void linesSettled();
    // 1 to 4 for the header editors, 0 for anything else.
    int editorNumber(QObject* Watched) const;
    const bool* Saving_;
    TItemLine lineAt(int Row) const;
    bool untoldDisc_ = false, untoldPPN_ = false;
    int fieldQty_, fieldHrgStn_, fieldDiscP_, fieldDiscV_, fieldSubTotal_, fieldTyped_;
};
