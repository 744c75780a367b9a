/*
 * Runs the entry form of a priced item document: payment terms, a grid of lines with quantity,
 * price and discount, and header totals with discount and tax. A figure typed in a cell or header
 * editor is tried on a copy of the line or the totals before it is accepted, and Calc then carries
 * it through to Netto. SetupPricedLines has to run before the form is shown, because it builds
 * Calc, which nearly everything after it relies on. A document drawn from a source is weighed
 * against what other parts have left of that source: partOf reads the figures, and the open
 * quantities it keeps feed the later checks. These checks run in ValidateData without a lock and
 * again while the header is written, under a named lock on the source.
 */
#include "forms/qoPricedDocInputForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "forms/qoBusyScope.h"
#include "forms/qoExtEdits.h"
#include "forms/qoItemCalc.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/ui/qoTextLimit.h"

namespace {

// "<Figure> melebihi batas ...": the figure a number typed would take past the range of money
// (the editor or the cell names the field typed); empty for no Figure.
QString overflowText(const QString& Figure)
{
    return Figure.isEmpty() ? QString() : Currency::RangeText(Figure);
}

// Builds the whole-number editors of the terms, a percent or a count of days; neither has a
// meaning below 0, so negatives are turned off here.
TqoIntegerEdit* termEdit(QWidget* Parent, const char* Name, const QString& Format)
{
    auto* e = new TqoIntegerEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->SetDisplayFormat(Format);
    e->SetAllowNeg(false);
    return e;
}

TqoFloatEdit* amountEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoFloatEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* amountLabel(QWidget* Parent, const char* Name)
{
    auto* l = new QLabel(Parent);
    l->setObjectName(QLatin1String(Name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    return l;
}

}  // namespace

// Builds the widgets only. Calc does not exist until SetupPricedLines, so nothing here may ask for
// totals.
TFormqoPricedDocInput::TFormqoPricedDocInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                             int MenuId, int Mode, const QString& CreditWord,
                                             bool TermsNote)
    : TFormqoItemDocInput(Owner, Global, User, MenuId, Mode)
{
    // The payment terms, right of the parties.
    TermsLayout = new QGridLayout;
    ComboBoxCaraBayar = new QComboBox(this);
    ComboBoxCaraBayar->setObjectName(QStringLiteral("ComboBoxCaraBayar"));
    // The order is a contract: ShowCaraBayar and termsShown go by the index, 0 for Tunai, 1 for DP
    // and 2 for CreditWord.
    ComboBoxCaraBayar->addItems({QStringLiteral("Tunai"), QStringLiteral("DP"), CreditWord});
    LabelCaraBayarDPP = NewCaption(QStringLiteral("DP :"), false, "LabelCaraBayarDPP");
    EditCaraBayarDPP = termEdit(this, "EditCaraBayarDPP", QStringLiteral("#,##0 %"));
    LabelCaraBayarTempo = NewCaption(QStringLiteral("Tempo :"), false, "LabelCaraBayarTempo");
    EditCaraBayarTempo = termEdit(this, "EditCaraBayarTempo", QStringLiteral("#,##0 hari"));
    TermsLayout->addWidget(NewCaption(QStringLiteral("Cara Pembayaran :"), false, "LabelCaraBayar"), 0, 0);
    TermsLayout->addWidget(ComboBoxCaraBayar, 0, 1);
    TermsLayout->addWidget(LabelCaraBayarDPP, 1, 0);
    TermsLayout->addWidget(EditCaraBayarDPP, 1, 1);
    TermsLayout->addWidget(LabelCaraBayarTempo, 2, 0);
    TermsLayout->addWidget(EditCaraBayarTempo, 2, 1);
    // The editor stays null in forms without a note, which is why SetMode, ColumnEditors,
    // ShowCaraBayar and termsShown test it first.
    if (TermsNote) {
        EditCaraBayarKeterangan = new TqoEdit(this);
        EditCaraBayarKeterangan->setObjectName(QStringLiteral("EditCaraBayarKeterangan"));
        TermsLayout->addWidget(EditCaraBayarKeterangan, 3, 0, 1, 2);
    }
    MasterLayout->addLayout(TermsLayout, 0, 3, 4, 1);
    MasterLayout->setColumnStretch(2, 2);
    MasterLayout->setColumnStretch(3, 1);
    connect(ComboBoxCaraBayar, &QComboBox::currentIndexChanged, this, [this](int Kind) {
        // showingTerms_ is set while ShowTerms moves the index, so showing a record does not mark
        // it modified. An index below 0 means nothing is selected.
        if (showingTerms_ || Kind < 0) return;
        Modified = true;
        // The editors are refilled from Terms and not from what they show, so a number typed
        // before the kind was changed is replaced.
        ShowCaraBayar(Kind, Terms.CaraBayarDPP, Terms.CaraBayarTempo, Terms.CaraBayarKeterangan);
    });

    // The totals under the lines.
    LabelCaptionTotal->hide();
    // LabelTotal is taken out of its old layout here and placed in the totals grid below, beside
    // Total Qty.
    BottomLayout->removeWidget(LabelTotal);
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelBruto = amountLabel(this, "LabelBruto");
    LabelNetto = amountLabel(this, "LabelNetto");
    EditDiscP = amountEdit(this, "EditDiscP");
    EditDiscV = amountEdit(this, "EditDiscV");
    EditPPNP = amountEdit(this, "EditPPNP");
    EditPPNV = amountEdit(this, "EditPPNV");
    // A percent shares its row's caption with the amount beside it; its words say which.
    qoSetFieldCaption(EditDiscP, QStringLiteral("Disc (%)"));
    qoSetFieldCaption(EditDiscV, QStringLiteral("Disc (Rp)"));
    qoSetFieldCaption(EditPPNP, QStringLiteral("PPN (%)"));
    qoSetFieldCaption(EditPPNV, QStringLiteral("PPN (Rp)"));
    TotalsLayout = new QGridLayout;
    QGridLayout* totals = TotalsLayout;
    totals->setHorizontalSpacing(10);
    LabelTotal->setMinimumWidth(60);
    totals->addWidget(NewCaption(QStringLiteral("Total Qty :"), false, "LabelCaptionTotalQty"), 0, 0);
    totals->addWidget(LabelTotal, 0, 1);
    totals->addWidget(NewCaption(QStringLiteral("Bruto :"), false, "LabelCaptionBruto"), 0, 2);
    totals->addWidget(LabelBruto, 0, 3, 1, 2);
    totals->addWidget(NewCaption(QStringLiteral("Disc :"), false, "LabelCaptionDisc"), 1, 2);
    totals->addWidget(EditDiscP, 1, 3);
    totals->addWidget(EditDiscV, 1, 4);
    totals->addWidget(NewCaption(QStringLiteral("PPN :"), false, "LabelCaptionPPN"), 2, 2);
    totals->addWidget(EditPPNP, 2, 3);
    totals->addWidget(EditPPNV, 2, 4);
    totals->addWidget(NewCaption(QStringLiteral("Netto :"), false, "LabelCaptionNetto"), 3, 2);
    totals->addWidget(LabelNetto, 3, 3, 1, 2);
    EditDiscP->setMaximumWidth(80);
    EditPPNP->setMaximumWidth(80);
    BottomLayout->addLayout(totals);

    for (QWidget* e : {static_cast<QWidget*>(EditDiscP), static_cast<QWidget*>(EditDiscV),
                       static_cast<QWidget*>(EditPPNP), static_cast<QWidget*>(EditPPNV)})
        WatchEditor(e);
}

// The field names are used again as literals in lineOverflow, CheckDetail, ValidateData and the
// Draw methods, so a rename here has to follow there.
QList<TqoGridColumn> TFormqoPricedDocInput::ItemColumns(int NameWidth)
{
    return {{QStringLiteral("KdMBrg"), QStringLiteral("Kode"), 100},
            {QStringLiteral("NmMBrg"), QStringLiteral("Nama Barang"), NameWidth, true},
            {QStringLiteral("Qty"), QStringLiteral("Qty"), 60, false, 0},
            {QStringLiteral("KdMStn"), QStringLiteral("Satuan"), 60, true},
            {QStringLiteral("HrgStn"), QStringLiteral("Harga Satuan"), 100},
            {QStringLiteral("DiscP"), QStringLiteral("Disc (%)"), 60},
            {QStringLiteral("DiscV"), QStringLiteral("Disc (Rp)"), 80},
            {QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 100, true}};
}

// Keeps the key names that NewLine fills in, then joins the lines to the arithmetic. FormShow,
// LinesLoaded and RecalcTotals use Calc without testing it, so this call comes before them.
void TFormqoPricedDocInput::SetupPricedLines(TqoMemDataSetModel* Model, const QString& KeyField,
                                             const QString& HeaderField,
                                             const QList<TqoGridColumn>& Extra, int NameWidth)
{
    lineModel_ = Model;
    keyField_ = KeyField;
    headerField_ = HeaderField;
    SetupLines(Model, ItemColumns(NameWidth) + Extra);
    Calc = new TItemCalcLink(this, {ClientDataSet, EditDiscP, EditDiscV, EditPPNP, EditPPNV,
                                    LabelTotal, LabelBruto, LabelNetto},
                             &Saving);
    Calc->CheckDetail = [this](QString& Message) { return CheckDetail(Message); };
    // Asked through a callback because the answer depends on open_, which partOf reads anew, and
    // on the quantities in the grid at that moment.
    Calc->TakesRest = [this] { return takesRest(); };
    Calc->Uncarried = [this](bool Disc, bool PPN) { tellUncarried(Disc, PPN); };
    // A figure typed is refused at once where the arithmetic that follows it cannot hold: a
    // percent out of 0 to 100, an amount below 0, or either taking a total past the range of
    // money. The header's are the ones typed of their pairs.
    const std::pair<TqoFloatEdit*, int> header[] = {{EditDiscP, qoItemCalc::EditedDiscP},
                                                    {EditDiscV, qoItemCalc::EditedDiscV},
                                                    {EditPPNP, qoItemCalc::EditedPPNP},
                                                    {EditPPNV, qoItemCalc::EditedPPNV}};
    for (const auto& h : header)
        h.first->Bound = [this, editor = h.first, edited = h.second](Currency Value) {
            const QString bound = FigureBound(qoFieldCaption(editor), Value, editor == EditDiscP || editor == EditPPNP);
            return bound.isEmpty() ? overflowText(qoItemCalc::OverflowOf(Calc->Totals, edited, Value)) : bound;
        };
    // A line's percent is bounded in its cell as the header's is, as it is typed.
    Model->CheckTyped = [this](const QString& Field, const QVariant& Typed) {
        // Only the percent has its bounds checked while typing. The sign of the quantity, price
        // and discount amount is checked in CheckDetail, and text that does not parse as a number
        // goes on to lineOverflow.
        if (Field == QLatin1String("DiscP"))
            if (const std::optional<Currency> typed = Currency::parse(Typed.toString()))
                if (const QString bound = FigureBound(ClientDataSet->CaptionOf(Field), *typed, true); !bound.isEmpty())
                    return bound;
        return lineOverflow(Field, Typed);
    };
}

// Returns the refusal, or an empty text when the value may stand. Both ends are allowed: 0 and 100
// pass as a percent, 100.01 does not, and an amount has no upper limit here.
QString TFormqoPricedDocInput::FigureBound(const QString& Caption, Currency Value, bool Percent)
{
    if (Value < Currency()) return NotBelowZeroText(Caption);
    if (Percent && Value > Currency(100)) return LessOrEqualText(Caption, QStringLiteral("100"));
    return QString();
}

// Tries the typed value on copies of the line and of the sums, without writing to the dataset, and
// returns the text for the first figure that would leave the range of money.
QString TFormqoPricedDocInput::lineOverflow(const QString& Field, const QVariant& Typed) const
{
    // The position in this list is passed on as the field number of qoItemCalc, so the order has
    // to match FieldQty, FieldHrgStn, FieldDiscP and the discount amount after them.
    const QStringList fields = {QStringLiteral("Qty"), QStringLiteral("HrgStn"), QStringLiteral("DiscP"),
                                QStringLiteral("DiscV")};
    const int field = fields.indexOf(Field);
    // Other columns do not enter the arithmetic, and without a line there is nothing to try the
    // value on.
    if (field < 0 || ClientDataSet->IsEmpty()) return QString();
    const TqoMemDataSet& ds = *ClientDataSet;
    const int row = ds.CurrentRow();
    TItemLine line = Calc->CurrentLine();
    if (field == qoItemCalc::FieldQty)
        line.Qty = int(Typed.toLongLong());
    else if (const std::optional<Currency> typed = Currency::parse(Typed.toString()))
        (field == qoItemCalc::FieldHrgStn ? line.HrgStn : field == qoItemCalc::FieldDiscP ? line.DiscP : line.DiscV) = *typed;
    if (const QString figure = qoItemCalc::OverflowOf(line, field); !figure.isEmpty()) return overflowText(figure);
    // The document's totals with the line as it would be.
    qoItemCalc::CalcDetail(line, field);
    QList<TItemLine> lines;
    const int fSub = ds.FieldIndex(QStringLiteral("SubTotal"));
    // Only the SubTotal matters to the sum, so the other members are left at 0. With lines of 100
    // and 200, and the second retyped so that it gives 500, the sum tried is 600 and not 300.
    for (int r = 0; r < ds.RecordCount(); ++r)
        lines << TItemLine{0, {}, {}, {}, r == row ? line.SubTotal : TqoDocLines::MoneyAt(ds, r, fSub)};
    qint64 qty = 0;
    Currency bruto;
    qoItemCalc::SumDetail(lines, qty, bruto);
    // Bruto is tested before the header, since discount, tax and Netto are worked out from it and
    // an overflowed base would give them no usable value.
    if (qoDecimalText::IsOverflow(bruto.raw())) return overflowText(QStringLiteral("Bruto"));
    return overflowText(qoItemCalc::OverflowOf(Calc->Totals, qoItemCalc::EditedBruto, bruto));
}

// Gives a fresh line a value in each stored String, Currency and Integer field, so later reads do
// not meet nulls, then sets its keys. Calculated fields and other kinds are left alone.
void TFormqoPricedDocInput::NewLine(TqoMemDataSet& ds)
{
    // Written while the line is new: the arithmetic has nothing to follow yet.
    TqoBusyScope busy(Calc->LineBusy);
    for (const TqoFieldDef& f : ds.Fields()) {
        if (f.Calculated) continue;
        TqoMemField field = ds.FieldByName(f.Name);
        switch (f.Kind) {
        case TqoFieldKind::String: field.SetAsString(QString()); break;
        case TqoFieldKind::Currency: field.SetAsCurrency(0); break;
        case TqoFieldKind::Integer: field.SetAsInteger(0); break;
        default: break;
        }
    }
    // Comes after the loop, which would set it back to 0. A value here is also what tells
    // CheckDetail that the line has been prepared.
    ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(1);
    ds.FieldByName(keyField_).SetAsInteger(lineModel_->NextLineId(keyField_));
    ds.FieldByName(headerField_).SetAsInteger(Binding().Id ? *Binding().Id : 0);
}

// Stops at the first rule the current line breaks, leaving the reason in Message and the cursor in
// the column to mend. Calc reaches it through its CheckDetail callback.
bool TFormqoPricedDocInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    // A null IsNew means NewLine has not run on this line. It has to run before the tests below,
    // because it overwrites the fields they read.
    if (ds.FieldByName(QStringLiteral("IsNew")).IsNull()) NewLine(ds);
    if (ds.FieldByName(QStringLiteral("KdMBrg")).AsString().trimmed().isEmpty()) {
        Message = RequiredText(QStringLiteral("Kode barang"));
        SelectLineColumn(QStringLiteral("KdMBrg"));
        return false;
    }
    // A discount below 0 makes the other follow it below 0: the one typed is named, by the
    // title of its column as every cell is.
    const bool amountTyped = Calc->CurrentLine().DiscVTyped;
    const QString percent = QStringLiteral("DiscP"), amount = QStringLiteral("DiscV");
    for (const QString& field : {QStringLiteral("Qty"), QStringLiteral("HrgStn"), amountTyped ? amount : percent,
                                 amountTyped ? percent : amount})
        if (!LineNotBelowZero(field, Message)) return false;
    // A discount takes at most the whole price: an amount typed above it shows as a percent
    // above 100 as well, and the one typed is named.
    const auto atMost = [&](const QString& Field, qint64 Limit, const QString& LimitText) {
        if (ds.FieldByName(Field).AsCurrency() <= Limit) return true;
        Message = LessOrEqualText(ds.CaptionOf(Field), LimitText);
        SelectLineColumn(Field);
        return false;
    };
    const auto percentAtMost = [&] { return atMost(percent, Currency(100).raw(), QStringLiteral("100")); };
    const auto amountAtMost = [&] {
        return atMost(amount, ds.FieldByName(QStringLiteral("HrgStn")).AsCurrency(), ds.CaptionOf(QStringLiteral("HrgStn")));
    };
    // The order decides which message is given, as the second test is skipped once the first
    // fails. At a price of 1000 and a typed amount of 1200, the percent follows as 120; the amount
    // is tested first and is told to stay within the price.
    return amountTyped ? amountAtMost() && percentAtMost() : percentAtMost() && amountAtMost();
}

// Goes from the lines to the header and then to other documents: something to sell, the bounds of
// the typed figures, the range of the derived ones, and last what the source or the parts allow.
// Each step shows its own warning, so only the first failure is told.
bool TFormqoPricedDocInput::ValidateData()
{
    if (!TFormqoItemDocInput::ValidateData()) return false;
    // Lines that give nothing: none has a quantity, or every amount is 0 (a price the cell
    // refused stays 0), would save a document of 0.
    if (ClientDataSet->RecordCount() > 0 && !anyQuantity()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Detail Barang")));
        DBGrid->setFocus();
        return false;
    }
    // A line given away whole (100 % off) is still goods at a price: only quantity times price
    // says whether the line is something.
    const TqoMemDataSet& lines = *ClientDataSet;
    const int fQty = lines.FieldIndex(QStringLiteral("Qty"));
    const int fPrice = lines.FieldIndex(QStringLiteral("HrgStn"));
    // The price is rounded to two decimals before the test, so a price of 0.004 counts as 0 and a
    // line with it holds no amount.
    if (!LinesHoldAmounts(
            [&](int row) {
                return lines.Value(row, fQty).toLongLong() != 0 &&
                       RoundCurr(TqoDocLines::MoneyAt(lines, row, fPrice), 2) != Currency();
            },
            QStringLiteral("Detail Barang")))
        return false;
    const TItemTotals& t = Calc->Totals;
    // The header's amounts as the save writes them: a discount between 0 and Bruto, a tax
    // between 0 and DPP, percents between 0 and 100. A negative discount would raise the
    // amount above what the lines sell. Asked before the range of money, so that a percent out
    // of its bounds (as an earlier build stored it) is named, not the total it takes past the
    // range; an amount past the range is no figure to compare.
    struct TCheck {
        bool Refused;
        QString Text;
        QWidget* Editor;
    };
    const auto below = [](Currency v) { return v < Currency() && !qoDecimalText::IsOverflow(v.raw()); };
    // Each of a pair follows the one typed (nothing that follows goes below 0, and of no base
    // the amount typed stands): the one typed is told.
    const auto pair = [&](TqoFloatEdit* Percent, Currency Pct, TqoFloatEdit* Amount, Currency Value,
                          bool AmountTyped, Currency Base, const QString& BaseName) {
        const TCheck pctBelow{below(Pct), NotBelowZeroText(qoFieldCaption(Percent)), Percent};
        const TCheck pctAbove{Pct > Currency(100), LessOrEqualText(qoFieldCaption(Percent), QStringLiteral("100")),
                              Percent};
        const TCheck amountBelow{below(Value), NotBelowZeroText(qoFieldCaption(Amount)), Amount};
        // The amount is compared only when the base itself is in range; an overflowed Bruto or DPP
        // is left to AmountsInRange at the end.
        const TCheck amountAbove{!qoDecimalText::IsOverflow(Base.raw()) && Value > Base,
                                 LessOrEqualText(qoFieldCaption(Amount), BaseName), Amount};
        // Puts the typed one first. With Bruto at 1000, a typed 120 percent makes the amount 1200;
        // both are over, and the warning names the percent.
        return AmountTyped ? QList<TCheck>{amountBelow, amountAbove, pctBelow, pctAbove}
                           : QList<TCheck>{pctBelow, pctAbove, amountBelow, amountAbove};
    };
    QList<TCheck> checks = pair(EditDiscP, t.DiscP, EditDiscV, t.DiscV, t.DiscVTyped, t.Bruto, QStringLiteral("Bruto"));
    // A tax amount typed on no tax base stands as typed; there is nothing to tax.
    checks << TCheck{t.DPP.isZero() && !t.PPNV.isZero(), NoBaseText(qoFieldCaption(EditPPNV), QStringLiteral("DPP")),
                     EditPPNV};
    checks << pair(EditPPNP, t.PPNP, EditPPNV, t.PPNV, t.PPNVTyped, t.DPP, QStringLiteral("DPP"));
    for (const TCheck& c : checks)
        if (c.Refused) {
            Global->ShowWarning(c.Text);
            c.Editor->setFocus();
            return false;
        }
    // An amount whose arithmetic went past the range of money, where no figure typed is to
    // blame.
    return AmountsInRange({{QStringLiteral("Bruto"), t.Bruto},
                           {qoFieldCaption(EditDiscV), t.DiscV},
                           {QStringLiteral("DPP"), t.DPP},
                           {qoFieldCaption(EditPPNV), t.PPNV},
                           {QStringLiteral("Netto"), t.Netto}}) &&
           leftHolds(false) && partsHold(false);
}

// Both texts go in with one arg call, so a caption that happens to contain a marker such as %2 is
// not filled in a second time.
QString TFormqoPricedDocInput::LessOrEqualText(const QString& Caption, const QString& Limit)
{
    return QStringLiteral("%1 harus lebih kecil dari atau sama dengan %2.").arg(Caption, Limit);
}

QString TFormqoPricedDocInput::NoBaseText(const QString& Caption, const QString& Base)
{
    return QStringLiteral("%1 harus 0 karena %2 0.").arg(Caption, Base);
}

// Compares days only, ignoring the time. A return on the day of its source holds and one dated a
// day earlier is refused; without a valid source date there is nothing to compare, and it holds.
bool TFormqoPricedDocInput::ReturnDateHolds(const QDate& SourceDate, const QString& SourceCaption)
{
    if (!SourceDate.isValid() || EditTgl->dateTime().date() >= SourceDate) return true;
    Global->ShowWarning(QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.")
                            .arg(QStringLiteral("Tanggal retur"), SourceCaption));
    EditTgl->setFocus();
    return false;
}

// Any quantity other than 0 counts, a negative one too; the sign is a matter for CheckDetail.
bool TFormqoPricedDocInput::anyQuantity() const
{
    const TqoMemDataSet& ds = *ClientDataSet;
    const int fQty = ds.FieldIndex(QStringLiteral("Qty"));
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (ds.Value(row, fQty).toLongLong() != 0) return true;
    return false;
}

// Removes the lines with quantity 0. It first makes sure that some line will remain, so a refusal
// leaves the grid as it was.
bool TFormqoPricedDocInput::DropEmptyLines()
{
    TqoMemDataSet& ds = *ClientDataSet;
    const int fQty = ds.FieldIndex(QStringLiteral("Qty"));
    if (!anyQuantity()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Detail Barang")));
        DBGrid->setFocus();
        return false;
    }
    // Sets the loading state on the base form and on Calc while rows are deleted, and it has to be
    // cleared again before returning.
    SetLoading(true);
    // Runs from the last row up, because a deletion moves the rows below it and a forward loop
    // would skip one. Rows count from 0 while SetRecNo counts from 1, hence the row + 1.
    for (int row = ds.RecordCount() - 1; row >= 0; --row)
        if (ds.Value(row, fQty).toLongLong() == 0 && ds.SetRecNo(row + 1)) ds.Delete();
    SetLoading(false);
    return true;
}

// Fills the grid with what is still open on a source. PriceSuffix is added to the query's price
// and discount column names, while the dataset's own names stay the same. The lambda holds
// references to the parameters, so it is valid only during this call.
void TFormqoPricedDocInput::DrawOpenLines(const QString& Sql, const QList<const char*>& IntFields,
                                          const QString& PriceSuffix)
{
    DrawLines(Sql, [this, &IntFields, &PriceSuffix](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        for (const char* f : IntFields)
            ds.FieldByName(QLatin1String(f)).SetAsInteger(q.FieldByName(QLatin1String(f)).AsInteger());
        // A source line taken beyond its quantity can have a negative balance: a QtySaldo of -2 is
        // drawn as 0.
        ds.FieldByName(QStringLiteral("Qty"))
            .SetAsInteger(std::max(0, int(q.FieldByName(QStringLiteral("QtySaldo")).AsInteger())));
        for (const char* f : {"HrgStn", "DiscP", "DiscV"})
            ds.FieldByName(QLatin1String(f)).SetAsCurrency(q.FieldByName(QLatin1String(f) + PriceSuffix).AsCurrency().raw());
        // Called last, once the line holds its quantity, price and discount.
        Calc->DrawnLine();
    });
}

// Draws the source's lines with their prices but a quantity of 0, for the clerk to fill in what
// comes back. SubTotal is set to 0 directly, as 0 pieces cost nothing at any price. DropEmptyLines
// can later remove the lines left at 0.
void TFormqoPricedDocInput::DrawNothingReturned(const QString& Sql, const char* IdField)
{
    DrawLines(Sql, [this, IdField](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        ds.FieldByName(QLatin1String(IdField)).SetAsInteger(q.FieldByName(QLatin1String(IdField)).AsInteger());
        for (const char* f : {"HrgStn", "DiscP", "DiscV"})
            ds.FieldByName(QLatin1String(f)).SetAsCurrency(q.FieldByName(QLatin1String(f)).AsCurrency().raw());
        ds.FieldByName(QStringLiteral("Qty")).SetAsInteger(0);
        ds.FieldByName(QStringLiteral("SubTotal")).SetAsCurrency(0);
    });
}

// Returns the source's figures together with what other live parts have taken, and as a side
// effect replaces partTable_, partId_, open_ and openKey_. With no table or an id of 0 the
// document is no part, and Figures come back as given.
TItemSource TFormqoPricedDocInput::partOf(const TItemTotals& Figures, const TqoTable* Table, int Id)
{
    TItemSource source{Figures.Bruto, Figures.DiscP, Figures.DiscV, Figures.DPP, Figures.PPNP, Figures.PPNV};
    open_.clear();
    // Cleared first and set again only after both reads succeed. While partId_ is not 0, an empty
    // openKey_ therefore means the read failed, which is how sourceFiguresHold and leftHolds
    // detect it.
    openKey_.clear();
    partTable_ = Table;
    partId_ = Table ? Id : 0;
    if (partId_ == 0) return source;
    // The parts name their source in its key's column, and each of their lines the source's
    // line in its line key's; a header's lines are its table's with "D". The source's figures
    // as they stand now: another workstation may have changed them.
    const TqoTableInfo& from = Table->Info;
    const TqoTableInfo& part = Binding().Table->Info;
    const QString lineKey = from.IdField + u'D';
    // Leaves out void and deleted documents and this document itself, whose stored figures would
    // otherwise count against the ones being edited. An unsaved document compares with 0.
    const QString live = QStringLiteral("m.Void = 0 AND m.Hapus = 0 AND m.%1 <> %2")
                             .arg(part.IdField, SqlInt(Binding().Id ? *Binding().Id : 0));
    TqoQuery q(nullptr, Global->Connection);
    // The inner sums give one row even when there are no parts, with 0 for each sum, so an empty
    // result means that the source row itself was not found.
    if (!q.OpenSQL(QStringLiteral("SELECT s.Bruto, s.DiscP, s.DiscV, s.DPP, s.PPNP, s.PPNV, s.Netto, t.TakenDiscV, "
                                  "t.TakenPPNV, t.TakenNetto FROM %5 s, (SELECT COALESCE(SUM(m.DiscV), 0) AS TakenDiscV, "
                                  "COALESCE(SUM(m.PPNV), 0) AS TakenPPNV, COALESCE(SUM(m.Netto), 0) AS TakenNetto FROM %1 m "
                                  "WHERE m.%2 = %3 AND %4) t WHERE s.%2 = %3")
                       .arg(part.Table, from.IdField, SqlInt(Id), live, from.Table)) ||
        q.Eof())
        return source;
    const auto money = [&q](const char* Field) { return q.FieldByName(QLatin1String(Field)).AsCurrency(); };
    source = {money("Bruto"), money("DiscP"), money("DiscV"), money("DPP"), money("PPNP"), money("PPNV"),
              money("TakenDiscV"), money("TakenPPNV"), false, money("Netto"), money("TakenNetto")};
    q.Close();
    // The open quantity of a source line is its own less what the other live parts took: of 10
    // with parts of 3 and 4, 3 are open. This document's lines are not taken off here; openAfter
    // does that.
    if (!q.OpenSQL(QStringLiteral("SELECT s.%1, s.Qty - COALESCE((SELECT SUM(d.Qty) FROM %2D d JOIN %2 m ON "
                                  "m.%3 = d.%3 WHERE d.%1 = s.%1 AND %4), 0) AS QtyOpen FROM %5D s WHERE s.%6 = %7")
                       .arg(lineKey, part.Table, part.IdField, live, from.Table, from.IdField, SqlInt(Id))))
        return source;
    for (; !q.Eof(); q.Next())
        open_.insert(q.FieldByName(lineKey).AsInteger(), q.FieldByName(QStringLiteral("QtyOpen")).AsInteger());
    openKey_ = lineKey;
    return source;
}

// Before a save, works out again the discount and tax that come from the source and compares them
// with those shown. Figures the clerk typed, or a document that does not follow a source, pass
// without a read.
bool TFormqoPricedDocInput::sourceFiguresHold()
{
    const TItemTotals& shown = Calc->Totals;
    if (partId_ == 0 || !Calc->FollowedNow || !(shown.DiscOfSource || shown.PPNOfSource)) return true;
    // Parts of one source saved at once weigh what the others left one after the other.
    if (!Global->Connection->LockName(SourceLockName(partTable_->Info.Table, partId_))) return false;
    TItemTotals now = shown;
    now.Source = partOf(TItemTotals(), partTable_, partId_);
    // Not read: the read has told why.
    if (openKey_.isEmpty()) return false;
    // Asked after partOf, as it weighs the grid against the open quantities just read.
    now.Source.TakesRest = takesRest();
    qoItemCalc::CalcTotal(now, qoItemCalc::EditedBruto, now.Bruto, now.DiscP, now.PPNP);
    if (now.DiscV == shown.DiscV && now.PPNV == shown.PPNV) return true;
    // Shown as they stand now, for the clerk to see before saving again.
    Calc->Totals.Source = now.Source;
    Calc->CalcTotal(qoItemCalc::EditedBruto, Calc->Totals.Bruto);
    Calc->ShowTotals(qoItemCalc::EditedBruto);
    Global->ShowWarning(QStringLiteral("Disc dan PPN dokumen sumber sudah berubah oleh transaksi lain: nilainya "
                                       "yang sekarang ditampilkan, periksa lalu simpan lagi."));
    return false;
}

bool TFormqoPricedDocInput::InsertHeader(int& NewId)
{
    // The chain stops at the first refusal, so the header is written only after both checks hold.
    // partsHold is not asked: it applies to a stored document being edited.
    return sourceFiguresHold() && leftHolds(true) && TFormqoItemDocInput::InsertHeader(NewId);
}

bool TFormqoPricedDocInput::UpdateHeader()
{
    // An edited document can be a part of one source and the source of other parts, so it is
    // weighed in both directions before it is written.
    return sourceFiguresHold() && leftHolds(true) && partsHold(true) && TFormqoItemDocInput::UpdateHeader();
}

// Takes the stored number first, then the text of the source editor, and a general phrase when
// neither gives a number.
QString TFormqoPricedDocInput::sourceWords() const
{
    const QString number = !sourceNumber_.isEmpty() ? sourceNumber_ : sourceEdit_ ? sourceEdit_->text().trimmed() : QString();
    return number.isEmpty() ? QStringLiteral("dokumen sumber") : SourceWords(sourceEdit_, number);
}

// Picks the editor that a warning should name and focus. An amount that comes from the source
// counts like a typed one, since the percent is then not what decides it.
TqoFloatEdit* TFormqoPricedDocInput::typedOfPair(bool Disc) const
{
    const TItemTotals& t = Calc->Totals;
    return Disc ? (t.DiscVTyped || t.DiscOfSource ? EditDiscV : EditDiscP)
                : (t.PPNVTyped || t.PPNOfSource ? EditPPNV : EditPPNP);
}

// Keeps a document that gives back from taking more discount, tax or Netto than its source has
// left. ValidateData asks without the lock, for an early answer; the save asks again with it, as
// another workstation may have saved in between.
bool TFormqoPricedDocInput::leftHolds(bool InSave)
{
    if (!GivesBack || partId_ == 0) return true;
    if (InSave && !Global->Connection->LockName(SourceLockName(partTable_->Info.Table, partId_))) return false;
    // Read as partOf reads the source for the shares; what it keeps of the lines is read
    // again with it.
    const TItemSource s = partOf(TItemTotals(), partTable_, partId_);
    if (openKey_.isEmpty()) return false;
    const TItemTotals& t = Calc->Totals;
    // Never below 0: if 120 was already taken of 100, the remainder is 0 and not -20.
    const auto left = [](Currency Whole, Currency Taken) { return std::max(Currency(), Whole - Taken); };
    const struct {
        QString Word;
        Currency Value, Left;
        QWidget* Focus;
        QString Caption;
    } figures[] = {
        {QStringLiteral("Disc"), t.DiscV, left(s.DiscV, s.TakenDiscV), typedOfPair(true), qoFieldCaption(typedOfPair(true))},
        {QStringLiteral("PPN"), t.PPNV, left(s.PPNV, s.TakenPPNV), typedOfPair(false), qoFieldCaption(typedOfPair(false))},
        {QStringLiteral("Netto"), t.Netto, left(s.Netto, s.TakenNetto), DBGrid, QStringLiteral("Netto")},
    };
    // A line given back past what its source line has left is refused by its own rule, which
    // names the item: the Netto it takes past what is left says less.
    const QHash<int, qint64> open = openAfter();
    const bool linesOver = std::any_of(open.cbegin(), open.cend(), [](qint64 Open) { return Open < 0; });
    // A figure an edit leaves as stored, or brings nearer to what is left, stands: returns
    // stored by an earlier build may have given back more than their source had, and must
    // still save as they stood.
    const bool stored = Mode == 2 && storedTable_ == partTable_ && storedId_ == partId_;
    // Matched to figures by index, so both must keep the order Disc, PPN, Netto.
    const Currency storedOf[] = {storedFigures_.DiscV, storedFigures_.PPNV, storedFigures_.Netto};
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        const auto& f = figures[i];
        // With 30 left and 50 stored, an edit to 45 stands and one to 55 is refused. The grid as
        // focus marks the Netto entry, the only one passed over when a line is already over.
        if (f.Value > f.Left && !(stored && f.Value <= storedOf[i]) &&
            !(linesOver && f.Focus == static_cast<QWidget*>(DBGrid))) {
            Global->ShowWarning(QStringLiteral("%1 tidak boleh lebih besar dari sisa %2 %3 yaitu %4.")
                                    .arg(f.Caption, f.Word, sourceWords(), AmountText(f.Left)));
            f.Focus->setFocus();
            return false;
        }
    }
    return true;
}

// The opposite of leftHolds: here this document is the source, and its figures may not be lowered
// under what its parts have taken. Only an edit of a stored document in a form that sets Parts is
// checked.
bool TFormqoPricedDocInput::partsHold(bool InSave)
{
    const TqoRecordBinding& b = Binding();
    if (Parts.Table.isEmpty() || Mode != 2 || !b.Id || *b.Id == 0) return true;
    const TqoTableInfo& own = b.Table->Info;
    // The lock is named by this table and id, the same name a part locks for its source in
    // leftHolds and sourceFiguresHold, so a part and its source cannot pass their checks at the
    // same moment.
    if (InSave && !Global->Connection->LockName(SourceLockName(own.Table, *b.Id))) return false;
    TqoQuery q(nullptr, Global->Connection);
    if (!q.OpenSQL(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(m.%1 ORDER BY m.%1 SEPARATOR ', '), '') AS Numbers, "
                                  "COALESCE(SUM(m.DiscV), 0) AS DiscV, COALESCE(SUM(m.PPNV), 0) AS PPNV, "
                                  "COALESCE(SUM(m.Netto), 0) AS Netto FROM %2 m "
                                  "WHERE m.%3 = %4 AND m.Void = 0 AND m.Hapus = 0")
                       .arg(Parts.NumberField, Parts.Table, own.IdField, SqlInt(*b.Id))) ||
        q.Eof())
        return false;
    const QString numbers = q.FieldByName(QStringLiteral("Numbers")).AsString();
    const TItemTotals& t = Calc->Totals;
    // A figure left as stored stands: parts typed above it, or stored by an earlier build,
    // do not lock the rest of the document. A Disc raised past what the open rest carries
    // leaves the parts more Netto than the document holds: the Disc typed is where to mend it.
    const struct {
        Currency Value, Taken, Stored;
        TqoFloatEdit* Editor;
        QString Caption;
    } figures[] = {
        {t.DiscV, q.FieldByName(QStringLiteral("DiscV")).AsCurrency(), storedFigures_.DiscV, typedOfPair(true),
         qoFieldCaption(typedOfPair(true))},
        {t.PPNV, q.FieldByName(QStringLiteral("PPNV")).AsCurrency(), storedFigures_.PPNV, typedOfPair(false),
         qoFieldCaption(typedOfPair(false))},
        {t.Netto, q.FieldByName(QStringLiteral("Netto")).AsCurrency(), storedFigures_.Netto, typedOfPair(true),
         QStringLiteral("Netto")},
    };
    for (const auto& f : figures)
        if (f.Value < f.Taken && f.Value < f.Stored) {
            Global->ShowWarning(QStringLiteral("%1 tidak boleh lebih kecil dari %2 yang sudah diambil %3 %4.")
                                    .arg(f.Caption, AmountText(f.Taken), Parts.Noun, numbers));
            f.Editor->setFocus();
            return false;
        }
    return true;
}

// Tells why a remainder was not taken over whole: a remaining discount of 500 does not fit in a
// Bruto of 300, so the source's percent is used. Both reasons go into one message.
void TFormqoPricedDocInput::tellUncarried(bool Disc, bool PPN)
{
    const TItemTotals& t = Calc->Totals;
    const TItemSource& s = t.Source;
    QStringList told;
    if (Disc)
        told << QStringLiteral("Sisa Disc %1 yaitu %2 lebih besar dari Bruto dokumen ini yaitu %3: Disc mengikuti "
                               "Disc (%) dokumen sumber.")
                    .arg(sourceWords(), AmountText(std::max(Currency(), s.DiscV - s.TakenDiscV)), AmountText(t.Bruto));
    if (PPN)
        told << QStringLiteral("Sisa PPN %1 yaitu %2 lebih besar dari DPP dokumen ini yaitu %3: PPN mengikuti "
                               "PPN (%) dokumen sumber.")
                    .arg(sourceWords(), AmountText(std::max(Currency(), s.PPNV - s.TakenPPNV)), AmountText(t.DPP));
    Global->ShowInfo(told.join(u'\n'));
}

// Takes this document's quantities off the open ones of the source lines. Lines that share a
// source line add up: 3 open with two lines of 2 leaves -1. An empty result means no open
// quantities are known, not that nothing is open.
QHash<int, qint64> TFormqoPricedDocInput::openAfter() const
{
    const TqoMemDataSet& ds = *ClientDataSet;
    const int fKey = openKey_.isEmpty() ? -1 : ds.FieldIndex(openKey_);
    if (open_.isEmpty() || fKey < 0) return {};
    const int fQty = ds.FieldIndex(QStringLiteral("Qty"));
    QHash<int, qint64> left = open_;
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (const auto l = left.find(ds.Value(row, fKey).toInt()); l != left.end()) *l -= ds.Value(row, fQty).toLongLong();
    return left;
}

// True when this document uses up each source line, so that it can take the remainder of discount
// and tax. The test for empty is needed because all_of holds for an empty set.
bool TFormqoPricedDocInput::takesRest() const
{
    const QHash<int, qint64> left = openAfter();
    return !left.isEmpty() && std::all_of(left.cbegin(), left.cend(), [](qint64 Open) { return Open <= 0; });
}

// FollowSource returns the names of typed figures that the source's values replaced. The clerk is
// told only if there were any and the caller gave Words for the source.
void TFormqoPricedDocInput::followSource(const TItemSource& Source, const QString& Words)
{
    const QStringList replaced = Calc->FollowSource(Source);
    if (!replaced.isEmpty() && !Words.isEmpty())
        Global->ShowInfo(QStringLiteral("%1 diambil dari %2: nilai yang diketik sebelumnya diganti.")
                             .arg(replaced.join(QStringLiteral(" dan ")), Words));
}

void TFormqoPricedDocInput::SetLoading(bool On)
{
    TFormqoItemDocInput::SetLoading(On);
    // Calc is null until SetupPricedLines has run, so this method can be called before it.
    if (Calc) Calc->Loading = On;
}

// Sums the lines into quantity and Bruto but does not run CalcTotal, so discount and tax are not
// worked out again here as they are in RecalcTotals.
void TFormqoPricedDocInput::LinesLoaded()
{
    Calc->LinesIn();
    Calc->SumDetail(Calc->Totals.TotalQty, Calc->Totals.Bruto);
}

// The order matters: the lines are summed first, the header is worked out from the new Bruto, and
// only then are the totals shown.
void TFormqoPricedDocInput::RecalcTotals()
{
    Calc->SumDetail(Calc->Totals.TotalQty, Calc->Totals.Bruto);
    Calc->CalcTotal(qoItemCalc::EditedBruto, Calc->Totals.Bruto);
    Calc->ShowTotals(qoItemCalc::EditedBruto);
}

// Clears the flags and totals that an earlier showing may have left set, before the base form's
// own FormShow runs.
void TFormqoPricedDocInput::FormShow()
{
    SetLoading(false);
    Saving = false;
    Calc->TotalBusy = Calc->LineBusy = Calc->Moving = false;
    Calc->Reset();
    TFormqoItemDocInput::FormShow();
}

// Mode 3 is viewing: the editors added by this class become read-only and the grid selects whole
// rows instead of cells.
void TFormqoPricedDocInput::SetMode(int mode)
{
    TFormqoItemDocInput::SetMode(mode);
    const bool view = mode == 3;
    for (QWidget* e : {static_cast<QWidget*>(ComboBoxCaraBayar), static_cast<QWidget*>(EditCaraBayarDPP),
                       static_cast<QWidget*>(EditCaraBayarTempo), static_cast<QWidget*>(EditCaraBayarKeterangan),
                       static_cast<QWidget*>(EditDiscP), static_cast<QWidget*>(EditDiscV),
                       static_cast<QWidget*>(EditPPNP), static_cast<QWidget*>(EditPPNV)})
        if (e) SetEditorReadOnly(e, view);
    DBGrid->setSelectionBehavior(view ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// A lookup on the current line comes first; the base form is asked only when the line did not
// handle it.
void TFormqoPricedDocInput::BrowseField()
{
    if (BrowseLineField()) return;
    TFormqoItemDocInput::BrowseField();
}

QList<std::pair<QWidget*, QString>> TFormqoPricedDocInput::ColumnEditors() const
{
    auto editors = TFormqoItemDocInput::ColumnEditors();
    // Pairs the note with its column, alongside the pairs of the base form, in forms that have the
    // editor.
    if (EditCaraBayarKeterangan) editors << std::pair<QWidget*, QString>{EditCaraBayarKeterangan, QStringLiteral("CaraBayarKeterangan")};
    return editors;
}

// Shows the editors that belong to a kind and empties the others, so that a hidden one keeps no
// old value. Kind 2 with a DPP of 30 and a Tempo of 14 shows 14 days and sets the hidden percent
// to 0.
void TFormqoPricedDocInput::ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Note)
{
    const bool dp = Kind == 1;
    const bool tempo = Kind == 1 || Kind == 2;
    LabelCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->SetValue(dp ? DPP : 0);
    LabelCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->SetValue(tempo ? Tempo : 0);
    if (EditCaraBayarKeterangan) {
        EditCaraBayarKeterangan->setVisible(dp);
        EditCaraBayarKeterangan->setText(dp ? Note : QString());
    }
}

void TFormqoPricedDocInput::ShowTerms(const TTerms& T)
{
    {
        // Held only while the index moves. The handler then returns early, and the call below
        // fills the editors, which it also does when the index was already right and no signal
        // came.
        TqoBusyScope showing(showingTerms_);
        ComboBoxCaraBayar->setCurrentIndex(T.CaraBayar);
    }
    ShowCaraBayar(T.CaraBayar, T.CaraBayarDPP, T.CaraBayarTempo, T.CaraBayarKeterangan);
}

// Reads the terms back by the same rule ShowCaraBayar shows them: percent and note only for kind
// 1, days for any kind but 0. No selection, an index of -1, is read as 0.
TFormqoPricedDocInput::TTerms TFormqoPricedDocInput::termsShown() const
{
    TTerms t;
    t.CaraBayar = std::max(0, ComboBoxCaraBayar->currentIndex());
    t.CaraBayarDPP = t.CaraBayar == 1 ? EditCaraBayarDPP->Value() : 0;
    t.CaraBayarTempo = t.CaraBayar == 0 ? 0 : EditCaraBayarTempo->Value();
    t.CaraBayarKeterangan = t.CaraBayar == 1 && EditCaraBayarKeterangan ? EditCaraBayarKeterangan->text() : QString();
    return t;
}
