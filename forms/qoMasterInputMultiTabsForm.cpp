/*
 * Gives the simple master entry window tabbed pages. The base constructor builds the page control
 * with its first page, which this class keeps as PageControl and TabDetail. AddPage appends
 * further pages, and two shortcuts step through them in a ring.
 */
#include "forms/qoMasterInputMultiTabsForm.h"

#include <QAction>

#include "forms/qoFormParts.h"
#include <QGridLayout>
#include <QTabWidget>

#include "forms/qoStdCtrls.h"

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/ui/qoFormPaint.h"

TFormqoMasterInputMultiTabs::TFormqoMasterInputMultiTabs(QWidget* Owner, TqoGlobal* Global,
                                                         TMUser* User, int MenuId, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode, TDetailKind::Pages)
{
    PageControl = Pages;
    TabDetail = PageControl->widget(0);
    ActionChangePage = qoNewAction(this, "ActionChangePage", QString(), Qt::CTRL | Qt::Key_Tab);
    ActionChangeBackPage = qoNewAction(this, "ActionChangeBackPage", QString(), Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
    connect(ActionChangePage, &QAction::triggered, this, [this] { ChangePage(1); });
    connect(ActionChangeBackPage, &QAction::triggered, this, [this] { ChangePage(-1); });
}

void TFormqoMasterInputMultiTabs::ChangePage(int Step)
{
    const int n = PageControl->count();
    // Adding n keeps the remainder from going negative: with 3 pages, back from page 0 gives (0 -
    // 1 + 3) % 3 = 2, and forward from page 2 gives 6 % 3 = 0. The test on n prevents a division
    // by zero.
    if (n > 0) PageControl->setCurrentIndex((PageControl->currentIndex() + Step + n) % n);
}

void TFormqoMasterInputMultiTabs::ApplyColors()
{
    TFormqoMasterInputSimple::ApplyColors();
    QPalette p = PageControl->palette();
    p.setColor(QPalette::Window, qoWindowsColor(Global->Setting->Color.FormDarkColor));
    PageControl->setPalette(p);
    PageControl->setAutoFillBackground(true);
}

void TFormqoMasterInputMultiTabs::FormShow()
{
    TFormqoMasterInputSimple::FormShow();
    PageControl->setCurrentIndex(0);
}

// The page belongs to PageControl and the layout to the page, so the caller deletes neither.
QGridLayout* TFormqoMasterInputMultiTabs::AddPage(const char* Name, const QString& Caption, QWidget** Page)
{
    auto* page = new QWidget(PageControl);
    page->setObjectName(QLatin1String(Name));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    PageControl->addTab(page, Caption);
    if (Page)
        *Page = page;
    return grid;
}

TqoEdit* TFormqoMasterInputMultiTabs::NewEdit(QWidget* Parent, const QString& Name)
{
    auto* e = new TqoEdit(Parent);
    e->setObjectName(Name);
    return e;
}
