/*
 * Extends the report window with a grid of filter groups, a row of options and a kind choice, and
 * builds the SQL lines that read them back. Derived windows place their groups and fill the boxes
 * first. When a statement is built, VoidLine has to precede LikeLines, because it opens the WHERE
 * that the AND lines continue.
 */
#include "forms/qoDocReportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"

TFormqoDocReport::TFormqoDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId), LabelJenis(new QLabel(this))
{
    // The base's two groups and the extra ones side by side, three to a row.
    auto* filters = static_cast<QBoxLayout*>(ShapeFilter->layout());
    // removeWidget only takes the groups out of the layout; the widgets live on and move into the
    // grid, where they hold cells (0,0) and (0,1), so the first free cell is (0,2).
    filters->removeWidget(GroupBox1);
    filters->removeWidget(GroupBox2);
    Groups_ = new QGridLayout;
    Groups_->addWidget(GroupBox1, 0, 0);
    Groups_->addWidget(GroupBox2, 0, 1);
    filters->addLayout(Groups_);

    ComboBoxJenis = new QComboBox(this);
    ComboBoxJenis->setObjectName(QStringLiteral("ComboBoxJenis"));
    CheckBoxShowVoid = new QCheckBox(QStringLiteral("Tampilkan Transaksi Void"), this);
    CheckBoxShowVoid->setObjectName(QStringLiteral("CheckBoxShowVoid"));
    Options_ = new QHBoxLayout;
    Options_->addWidget(CheckBoxShowVoid);
    Options_->addStretch(1);
    filters->addLayout(Options_);
    if (auto* setting = ShapeSetting->findChild<QGridLayout*>()) {
        setting->addWidget(LabelJenis, 2, 0);
        setting->addWidget(ComboBoxJenis, 2, 1);
    }
}

void TFormqoDocReport::FormShow()
{
    TFormqoReport::FormShow();
    ComboBoxJenis->setCurrentIndex(0);
    CheckBoxShowVoid->setChecked(false);
}

void TFormqoDocReport::PlaceGroup(QWidget* Group, int Row, int Col)
{
    Groups_->addWidget(Group, Row, Col);
}

void TFormqoDocReport::AddOption(QWidget* Option)
{
    // Inserting at the void box's current index pushes it right, so options keep their call order:
    // adding A, then B gives A, B, void, then the stretch.
    Options_->insertWidget(Options_->indexOf(CheckBoxShowVoid), Option);
}

TqoEdit* TFormqoDocReport::NumberGroup(const char* Name, const QString& Title,
                                       QPushButton*& Button, int Row, int Col)
{
    auto* group = new QGroupBox(Title, this);
    // Name must carry an eight-character lead that starts with a four-character one: "EditKodeLPB"
    // would give "GroupBoxLPB" here and "ButtonBrowseKodeLPB" for the button below.
    group->setObjectName(QStringLiteral("GroupBox") + QLatin1String(Name).mid(8));
    TqoEdit* edit = NewFilterEdit(Name);
    Button = NewBrowseButton((QByteArray("ButtonBrowse") + QByteArray(Name).mid(4)).constData());
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("No. Bukti :"), group), 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(Button, 0, 2);
    PlaceGroup(group, Row, Col);
    return edit;
}

void TFormqoDocReport::PartyGroup(const char* Name, const QString& Title, TqoEdit*& Kode,
                                  TqoEdit*& Nama, QPushButton*& ButtonKode,
                                  QPushButton*& ButtonNama, int Row, int Col)
{
    PlaceGroup(NewCodeNameGroup(Title, Name, Kode, Nama, ButtonKode, ButtonNama), Row, Col);
}

void TFormqoDocReport::SetJenisItems(const QString& Caption, const QStringList& Items)
{
    LabelJenis->setText(Caption);
    ComboBoxJenis->clear();
    ComboBoxJenis->addItems(Items);
}

void TFormqoDocReport::SetGroupItems(const QStringList& Items)
{
    // Clearing first makes Qt select the first new item. The items' order must match the Keys
    // given to SettingLine, which pairs them by position.
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems(Items);
}

QString TFormqoDocReport::VoidLine() const
{
    return QStringLiteral("WHERE Void = ") + SqlBool(CheckBoxShowVoid->isChecked());
}

void TFormqoDocReport::LikeLines(QStringList& Sql, const QList<TLikeFilter>& Filters)
{
    for (const auto& [column, edit] : Filters)
        AddLikeFilter(Sql, QStringLiteral("  AND ") + column + QStringLiteral(" like "),
                      edit->text());
}

void TFormqoDocReport::SettingLine(QStringList& Sql, const QStringList& Keys) const
{
    const int group = ComboBoxGroup->currentIndex();
    // An empty box has index -1; that, or an index past the end of Keys, selects an empty key
    // instead of reading out of range.
    const QString key = group >= 0 && group < Keys.size() ? Keys[group] : QString();
    Sql << QStringLiteral("SELECT ") + SqlStr(key) + QStringLiteral(" as SettingGroup ");
}
