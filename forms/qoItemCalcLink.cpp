#include "forms/qoItemCalcLink.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLocale>
#include <QStringList>

#include "forms/qoBusyScope.h"
#include "forms/qoExtEdits.h"
#include "forms/qoTransInputForm.h"
#include "platform/data/qoDecimalText.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/report/ReportFormat.h"

namespace {

QString formatted(Currency Value, const QString& Format)
{
    const QLocale locale;
    return ReportFormat::formatDecimal(Value.toSql(), Format, locale.decimalPoint().front(),
                                       locale.groupSeparator().front());
}

}  // namespace

TItemCalcLink::TItemCalcLink(QObject* Owner, const TControls& Controls_, const bool* Saving)
    : QObject(Owner), Controls(Controls_), Saving_(Saving)
{
    TqoMemDataSet* ds = Controls.Lines;
    fieldQty_ = ds->FieldIndex(QStringLiteral("Qty"));
    fieldHrgStn_ = ds->FieldIndex(QStringLiteral("HrgStn"));
    fieldDiscP_ = ds->FieldIndex(QStringLiteral("DiscP"));
    fieldDiscV_ = ds->FieldIndex(QStringLiteral("DiscV"));
    fieldSubTotal_ = ds->FieldIndex(QStringLiteral("SubTotal"));
    fieldTyped_ = ds->FieldIndex(TypedField());
    if (fieldTyped_ < 0) fieldTyped_ = ds->AddField(TypedField(), TqoFieldKind::Integer);

    connect(ds, &TqoMemDataSet::fieldChanged, this, [this](int field) {
        if (Loading || LineBusy || Moving)
            return;
        const int calc = field == fieldQty_ ? qoItemCalc::FieldQty
                         : field == fieldHrgStn_ ? qoItemCalc::FieldHrgStn
                         : field == fieldDiscP_ ? qoItemCalc::FieldDiscP
                         : field == fieldDiscV_ ? qoItemCalc::FieldDiscV
                                                : -1;
        CalcDetail(calc);
    });
    connect(ds, &TqoMemDataSet::posted, this, [this] {
        if (!Moving)
            linesSettled();
    });
    connect(ds, &TqoMemDataSet::cancelled, this, &TItemCalcLink::linesSettled);
    connect(ds, &TqoMemDataSet::deleted, this, &TItemCalcLink::linesSettled);
    ds->BeforePost = [this](TqoMemDataSet&, QString& message) {
        if (Loading || (Saving_ && *Saving_) || Moving || !CheckDetail)
            return true;
        return CheckDetail(message);
    };

    for (TqoFloatEdit* e : {Controls.EditDiscP, Controls.EditDiscV, Controls.EditPPNP, Controls.EditPPNV})
        e->installEventFilter(this);
    Controls.EditDiscP->SetDisplayFormat(QStringLiteral("#,##0.## %"));
    Controls.EditPPNP->SetDisplayFormat(QStringLiteral("#,##0.## %"));
    Controls.EditDiscV->SetDisplayFormat(QStringLiteral("#,##0.##"));
    Controls.EditPPNV->SetDisplayFormat(QStringLiteral("#,##0.##"));
}

void TItemCalcLink::Reset()
{
    Totals = TItemTotals();
    untoldDisc_ = untoldPPN_ = false;
    FollowedNow = false;
    ShowTotals(qoItemCalc::EditedBruto);
}

void TItemCalcLink::LoadStored(const TItemTotals& Stored, int DiscTyped, int PPNTyped)
{
    qint64 qty = 0;
    Currency bruto;
    SumDetail(qty, bruto);
    Totals = Stored;
    Totals.TotalQty = qty;
    FollowedNow = false;
    qoItemCalc::TypedOfStored(Totals, DiscTyped, PPNTyped);
    ShowTotals(qoItemCalc::EditedBruto);
}

QStringList TItemCalcLink::FollowSource(const TItemSource& Source)
{
    const TItemTotals before = Totals;
    qoItemCalc::FollowSource(Totals, Source);
    SumDetail(Totals.TotalQty, Totals.Bruto);
    CalcTotal(qoItemCalc::EditedBruto, Totals.Bruto);
    ShowTotals(qoItemCalc::EditedBruto);
    // An earlier source's figures were no clerk's.
    QStringList replaced;
    if (before.DiscVTyped && !before.DiscOfSource && before.DiscV != Totals.DiscV) replaced << QStringLiteral("Disc");
    if (before.PPNVTyped && !before.PPNOfSource && before.PPNV != Totals.PPNV) replaced << QStringLiteral("PPN");
    return replaced;
}

void TItemCalcLink::KeepFollowing(const TItemSource& Source, bool Disc, bool PPN)
{
    Totals.Source = Source;
    Totals.DiscOfSource = Disc;
    Totals.PPNOfSource = PPN;
    // What follows the source is no figure the clerk typed.
    if (Disc) Totals.DiscVTyped = false;
    if (PPN) Totals.PPNVTyped = false;
}

QString TItemCalcLink::TypedField()
{
    return QStringLiteral("DiscVDiketik");
}

TItemLine TItemCalcLink::lineAt(int Row) const
{
    const TqoMemDataSet* ds = Controls.Lines;
    const auto money = [&](int Field) { return Currency::fromRaw(ds->Value(Row, Field).toLongLong()); };
    TItemLine line{int(ds->Value(Row, fieldQty_).toLongLong()), money(fieldHrgStn_), money(fieldDiscP_),
                   money(fieldDiscV_), money(fieldSubTotal_)};
    const int typed = ds->Value(Row, fieldTyped_).toInt();
    line.DiscVTyped = typed == qoItemCalc::TypedAmount ||
                      (typed != qoItemCalc::TypedPercent && qoItemCalc::LineAmountTyped(line));
    return line;
}

TItemLine TItemCalcLink::CurrentLine() const
{
    return lineAt(Controls.Lines->CurrentRow());
}

void TItemCalcLink::CalcDetail(int Field)
{
    TqoMemDataSet* ds = Controls.Lines;
    if (Field < qoItemCalc::FieldQty || Field > qoItemCalc::FieldDiscV || ds->IsEmpty())
        return;
    TqoBusyScope busy(LineBusy);
    TItemLine line = CurrentLine();
    qoItemCalc::CalcDetail(line, Field);
    ds->FieldByName(QStringLiteral("DiscP")).SetAsCurrency(line.DiscP.raw());
    ds->FieldByName(QStringLiteral("DiscV")).SetAsCurrency(line.DiscV.raw());
    ds->FieldByName(QStringLiteral("SubTotal")).SetAsCurrency(line.SubTotal.raw());
    ds->SetValue(fieldTyped_, qoItemCalc::TypedWord(line.DiscVTyped));
}

void TItemCalcLink::DrawnLine()
{
    // Not known yet: the source's figures tell it.
    Controls.Lines->SetValue(fieldTyped_, 0);
    CalcDetail(qoItemCalc::FieldQty);
}

void TItemCalcLink::LinesIn()
{
    TqoMemDataSet* ds = Controls.Lines;
    if (!ds->CheckBrowseMode()) return;
    const int current = ds->RecNo();
    // What the lines say of themselves is no change of them.
    const bool changed = ds->Modified();
    const bool wasLoading = Loading;
    Loading = true;
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const int typed = ds->Value(row, fieldTyped_).toInt();
        if (typed == qoItemCalc::TypedPercent || typed == qoItemCalc::TypedAmount) continue;
        if (ds->SetRecNo(row + 1) && ds->Edit()) {
            ds->SetValue(fieldTyped_, qoItemCalc::TypedWord(lineAt(row).DiscVTyped));
            ds->Post();
        }
    }
    if (current > 0) ds->SetRecNo(current);
    Loading = wasLoading;
    if (!changed) ds->ResetModified();
}

void TItemCalcLink::SumDetail(qint64& TotalQty, Currency& Bruto)
{
    // Read by row: the current line and the grid stay as they are.
    const TqoMemDataSet* ds = Controls.Lines;
    QList<TItemLine> lines;
    for (int r = 0; r < ds->RecordCount(); ++r)
        lines << lineAt(r);
    qoItemCalc::SumDetail(lines, TotalQty, Bruto);
}

void TItemCalcLink::CalcTotal(int Edited, Currency Value)
{
    TqoBusyScope busy(TotalBusy);
    if (Edited == qoItemCalc::EditedBruto && (Totals.DiscOfSource || Totals.PPNOfSource)) {
        Totals.Source.TakesRest = TakesRest && TakesRest();
        FollowedNow = true;
    }
    const bool disc = Totals.DiscUncarried, ppn = Totals.PPNUncarried;
    qoItemCalc::CalcTotal(Totals, Edited, Value, Controls.EditDiscP->CurrencyValue(),
                            Controls.EditPPNP->CurrencyValue());
    // Told once the totals are shown.
    if (!(Saving_ && *Saving_)) {
        untoldDisc_ = untoldDisc_ || (Totals.DiscUncarried && !disc);
        untoldPPN_ = untoldPPN_ || (Totals.PPNUncarried && !ppn);
    }
}

void TItemCalcLink::ShowTotals(int Edited)
{
    Controls.LabelTotal->setText(formatted(Currency::fromUnits(Totals.TotalQty), QStringLiteral("#,##0;(#,##0)")));
    // A figure whose arithmetic passed the range of money (of a percent stored out of its
    // bounds) is no number to show: the labels say so, an editor shows the largest amount,
    // never one below 0; the save refuses by name what caused it.
    Controls.LabelBruto->setText(TFormqoTransInput::AmountText(Totals.Bruto));
    const std::pair<TqoFloatEdit*, Currency> editors[] = {{Controls.EditDiscP, Totals.DiscP},
                                                          {Controls.EditDiscV, Totals.DiscV},
                                                          {Controls.EditPPNP, Totals.PPNP},
                                                          {Controls.EditPPNV, Totals.PPNV}};
    for (int n = 1; n <= 4; ++n)
        if (n != Edited) {
            TqoFloatEdit* editor = editors[n - 1].first;
            editor->SetCurrencyValue(qoDecimalText::IsOverflow(editors[n - 1].second.raw()) ? Currency::Max()
                                                                                              : editors[n - 1].second);
            // Shown in the editor the clerk is in: no figure of his.
            if (editor->hasFocus()) EnterValue = editor->CurrencyValue();
        }
    Controls.LabelNetto->setText(TFormqoTransInput::AmountText(Totals.Netto));
    if (TotalsShown) TotalsShown();
    if (untoldDisc_ || untoldPPN_) {
        const bool disc = untoldDisc_ && Totals.DiscUncarried, ppn = untoldPPN_ && Totals.PPNUncarried;
        untoldDisc_ = untoldPPN_ = false;
        if (Uncarried && (disc || ppn)) Uncarried(disc, ppn);
    }
}

void TItemCalcLink::linesSettled()
{
    if (Loading)
        return;
    const Currency before = Totals.Bruto;
    SumDetail(Totals.TotalQty, Totals.Bruto);
    if (TotalBusy)
        return;
    // Lines settled without a change of Bruto (a note mended, an empty line dropped, a line
    // given away whole): the header amounts stand, one typed among them too, which its
    // percent, rounded or of no Bruto, would not give back.
    if (Totals.Bruto != before)
        CalcTotal(qoItemCalc::EditedBruto, Totals.Bruto);
    ShowTotals(qoItemCalc::EditedBruto);
}

int TItemCalcLink::editorNumber(QObject* Watched) const
{
    const QObject* editors[] = {Controls.EditDiscP, Controls.EditDiscV, Controls.EditPPNP, Controls.EditPPNV};
    for (int n = 1; n <= 4; ++n)
        if (editors[n - 1] == Watched)
            return n;
    return 0;
}

bool TItemCalcLink::eventFilter(QObject* Watched, QEvent* Event)
{
    const int n = editorNumber(Watched);
    // A menu opened over the editor (its own, on a right click) or another window holds the
    // focus only for a while: no leave and no entering, as the editor itself counts it.
    const auto away = [Event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
        return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    };
    if (n != 0 && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut) && !away()) {
        auto* editor = static_cast<TqoFloatEdit*>(Watched);
        const Currency value = editor->CurrencyValue();
        // What the clerk typed makes a figure the typed one of its pair, the same figure typed
        // over the one shown too; not a figure the window showed meanwhile (EnterValue follows
        // it), nor the text an undo gave back (the editor counts it unmodified again).
        if (Event->type() == QEvent::FocusIn) {
            EnterValue = value;
        } else if (!Loading && !TotalBusy && !editor->Refuses() && (value != EnterValue || editor->isModified())) {
            CalcTotal(n, value);
            ShowTotals(n);
        }
    }
    return QObject::eventFilter(Watched, Event);
}
