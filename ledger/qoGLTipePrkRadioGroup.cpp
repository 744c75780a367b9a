/*
 * Puts a row of radio buttons into a list window and reloads the list when the user picks one. The
 * list adds the text of Condition to its statement. One index serves as button id, as place in
 * Buttons and as place in AccountGroupNames, and it is also the type code compared in the
 * statement, so the order of the names must not change.
 */
#include "ledger/qoGLTipePrkRadioGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "forms/qoMasterForm.h"

#include "foundation/qoConstant.h"

TqoTipePrkRadioGroup::TqoTipePrkRadioGroup(TFormqoMaster* List) : QGroupBox(List)
{
    setObjectName(QStringLiteral("RadioGroupTipePrk"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < int(AccountGroupNames.size()); ++i) {
        auto* b = new QRadioButton(this);
        b->setObjectName(QStringLiteral("RadioTipePrk%1").arg(i));
        group->addButton(b, i);
        layout->addWidget(b, 1);
        Buttons.append(b);
    }
    // idClicked comes from a user's click and not from setChecked, so the reset in Fill does not
    // reload the list.
    connect(group, &QButtonGroup::idClicked, this, [this] { emit Clicked(); });
    // The cast is not checked: the list's layout must be a QVBoxLayout and must exist before this
    // constructor runs.
    static_cast<QVBoxLayout*>(List->layout())->insertWidget(1, this);
    connect(this, &TqoTipePrkRadioGroup::Clicked, List, [List] { List->LoadWithFilters(); });
}

QString TqoTipePrkRadioGroup::Condition(const QString& Column) const
{
    const int tipe = ItemIndex();
    // Both "Semua" (0) and no selection (-1) end here and leave the list unfiltered.
    if (tipe < 1 || tipe > 5)
        return QString();
    return QStringLiteral("     AND ") + Column + QStringLiteral(" = ") + QString::number(tipe) + u'\n';
}

void TqoTipePrkRadioGroup::showEvent(QShowEvent* Event)
{
    QGroupBox::showEvent(Event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // user's pick then stays.
    if (!Event->spontaneous())
        Fill();
}

void TqoTipePrkRadioGroup::Fill()
{
    for (int i = 0; i < Buttons.size(); ++i)
        Buttons[i]->setText(QString::fromUtf8(AccountGroupNames[size_t(i)]));
    SetItemIndex(0);
}

int TqoTipePrkRadioGroup::ItemIndex() const
{
    for (int i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]->isChecked())
            return i;
    return -1;
}

void TqoTipePrkRadioGroup::SetItemIndex(int Index)
{
    if (Index >= 0 && Index < Buttons.size())
        Buttons[Index]->setChecked(true);
}
