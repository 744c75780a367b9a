/*
 * Holds what the ledger report windows share: two data objects, extra rows in the base's sections,
 * and period and year lists. The fill methods store each item's number as its data, ChosenNumber
 * reads it back, and OlderItemText relies on the newest item coming first. TFormqoGLLPeriodReport
 * builds on this for reports of one period, handing the number and the kept month to the statement
 * function it was given.
 */
#include "ledger/qoGLLReportForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>

#include "forms/qoStdCtrls.h"
#include "foundation/qoDateText.h"
#include "platform/ui/qoFormPaint.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLLJurnalHrn.h"

TFormqoGLLReport::TFormqoGLLReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBLJurnalHrn(new TDBLJurnalHrn(this, Global)),
      DBPosting(new TDBPosting(this, Global->Connection))
{
    PeriodeLayout = new QGridLayout;
    // The cast is unchecked: the base must already have given both sections a box layout.
    static_cast<QBoxLayout*>(ShapePeriode->layout())->addLayout(PeriodeLayout);
    FilterLayout = new QGridLayout;
    static_cast<QBoxLayout*>(ShapeFilter->layout())->addLayout(FilterLayout);
    ShapeSetting->hide();
}

void qoGLLightGroupTexts(const TqoColorSetting& Color, std::initializer_list<QFrame*> Groups)
{
    for (QFrame* group : Groups) {
        if (!group)
            continue;
        // The palette is changed as a copy and set back, so the group's other colours stay as they
        // are.
        QPalette p = group->palette();
        p.setColor(QPalette::WindowText, qoWindowsColor(Color.FormLightColor));
        group->setPalette(p);
    }
}

void TFormqoGLLReport::ApplyColors()
{
    // The base goes first, since it paints the groups in the dark colour that is replaced here.
    TFormqoReport::ApplyColors();
    qoGLLightGroupTexts(Global->Setting->Color, {ShapeFilter, ShapeSetting, ShapePeriode});
}

// The grid is recognised by holding the first date picker directly; indexOf gives -1 for other
// layouts. The pickers are only hidden and still exist.
void TFormqoGLLReport::HideDateRange()
{
    // The base's grid of "Mulai Tgl :" and "s/d Tgl :" with their pickers.
    for (QLayout* grid : ShapePeriode->findChildren<QLayout*>())
        if (grid->indexOf(EditTglAwal) >= 0)
            for (int i = 0; i < grid->count(); ++i)
                if (QWidget* w = grid->itemAt(i)->widget())
                    w->hide();
}

QComboBox* TFormqoGLLReport::NewPeriodeCombo(const char* Name, const QString& Caption, int Row)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(Name));
    combo->setMinimumWidth(160);
    if (!Caption.isEmpty())
        PeriodeLayout->addWidget(new QLabel(Caption, this), Row, 0);
    PeriodeLayout->addWidget(combo, Row, 1);
    // The empty third column takes the spare width, which keeps the list beside its caption.
    PeriodeLayout->setColumnStretch(2, 1);
    return combo;
}

namespace {
// A refill drops the earlier choice and goes back to the first item.
void fill(QComboBox* Combo, const TPostingItems& Items)
{
    Combo->clear();
    for (const auto& [text, number] : Items)
        Combo->addItem(text, number);
    Combo->setEnabled(!Items.isEmpty());
    if (!Items.isEmpty())
        Combo->setCurrentIndex(0);
}
}  // namespace

void TFormqoGLLReport::FillPeriodes(QComboBox* Combo)
{
    TPostingItems items;
    DBPosting->PeriodeListSQL(items, true);
    fill(Combo, items);
}

void TFormqoGLLReport::FillYears(QComboBox* Combo)
{
    TPostingItems items;
    DBPosting->YearListSQL(items, true);
    fill(Combo, items);
}

int TFormqoGLLReport::ChosenNumber(const QComboBox* Combo)
{
    return Combo->currentIndex() < 0 ? 0 : Combo->currentData().toInt();
}

bool TFormqoGLLReport::OlderItemText(const QComboBox* Combo, QString& Text)
{
    // The older item is one further down. From index 0 of "Maret 2019", "Februari 2019" this gives
    // "Februari 2019"; from index 1 it returns false and leaves Text unchanged.
    const int next = Combo->currentIndex() + 1;
    if (Combo->currentIndex() < 0 || next >= Combo->count())
        return false;
    Text = Combo->itemText(next);
    return true;
}

QString TFormqoGLLReport::BeforeFirstPeriode(bool Years)
{
    TPosting first;
    if (!DBPosting->GetByPeriode(1, first))
        return QStringLiteral("---");
    // Qt cuts the day to the length of the target month, so a period 1 dated 31 March 2019 gives
    // February 2019 and not March again; with Years it gives 2018.
    const QDate date = first.Tgl.date();
    return Years ? QString::number(date.addYears(-1).year())
                 : DateText(date.addMonths(-1), QStringLiteral("MMMM yyyy"));
}

TFormqoGLLPeriodReport::TFormqoGLLPeriodReport(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                               int MenuId, const QString& Name,
                                               const QString& Title,
                                               std::function<QString(int Periode, const TClosing& Kept)> Statement)
    : TFormqoGLLReport(Owner, Global, User, MenuId), Statement_(std::move(Statement))
{
    setObjectName(Name);
    setWindowTitle(Title);
    ShapeFilter->hide();
    HideDateRange();
    ComboBoxPeriode = NewPeriodeCombo("ComboBoxPeriode", QStringLiteral("Periode :"), 0);
}

void TFormqoGLLPeriodReport::FormShow()
{
    FillPeriodes(ComboBoxPeriode);
    TFormqoGLLReport::FormShow();
}

void TFormqoGLLPeriodReport::GetMasterSQL(QStringList& Sql)
{
    const int periode = ChosenNumber(ComboBoxPeriode);
    // A failed read (its error shown) leaves none: every row is summed, to the same figures.
    TClosing kept;
    // Without a chosen period there is no kept month to look for; the statement is still added,
    // with period 0.
    if (periode != 0)
        DBLJurnalHrn->ClosingBefore(periode, kept);
    Sql << Statement_(periode, kept);
}
