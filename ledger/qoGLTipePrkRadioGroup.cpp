#include "ledger/qoGLTipePrkRadioGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

#include "foundation/qoConstant.h"

TqoTipePrkRadioGroup::TqoTipePrkRadioGroup(QWidget* Owner) : QGroupBox(Owner)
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
    connect(group, &QButtonGroup::idClicked, this, [this] { emit Clicked(); });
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
