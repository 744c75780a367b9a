/*
 * Builds the filter area of a register report and turns its choices into pieces of SQL. The
 * constructor moves the base's groups into a grid, to which derived windows add theirs through
 * NumberGroup, PartyGroup or PlaceGroup. They also supply the kind and group texts, and FormShow
 * sets the shared choices back to their defaults. VoidLine, RealisasiLines and SettingLine read
 * the controls at the moment they are called, so a derived query gets the current choices.
 */
#include "inventory/qoINLDocReportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"

TFormqoINLDocReport::TFormqoINLDocReport(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId), LabelJenis(new QLabel(this))
{
    // The base's two groups and the extra ones side by side, three to a row.
    auto* filters = static_cast<QBoxLayout*>(ShapeFilter->layout());
    // The groups leave the box layout before they enter the grid, since a widget belongs in one
    // layout at a time. The cast above relies on the base giving ShapeFilter a box layout.
    filters->removeWidget(GroupBox1);
    filters->removeWidget(GroupBox2);
    Groups_ = new QGridLayout;
    Groups_->addWidget(GroupBox1, 0, 0);
    Groups_->addWidget(GroupBox2, 0, 1);
    filters->addLayout(Groups_);

    ComboBoxJenis = new QComboBox(this);
    ComboBoxJenis->setObjectName(QStringLiteral("ComboBoxJenis"));
    ComboBoxRealisasi = new QComboBox(this);
    ComboBoxRealisasi->setObjectName(QStringLiteral("ComboBoxRealisasi"));
    // RealisasiLines goes by the position of these texts, so a change of order or an insertion
    // must be made there too.
    ComboBoxRealisasi->addItems({QStringLiteral("Semua"), QStringLiteral("Sudah Terealisasi"),
                                 QStringLiteral("Belum Terealisasi"), QStringLiteral("Tutup")});
    EditTglRealisasi = new TqoDateTimePicker(this);
    EditTglRealisasi->setObjectName(QStringLiteral("EditTglRealisasi"));
    EditTglRealisasi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    CheckBoxShowVoid = new QCheckBox(QStringLiteral("Tampilkan Transaksi Void"), this);
    CheckBoxShowVoid->setObjectName(QStringLiteral("CheckBoxShowVoid"));
    auto* options = new QGridLayout;
    options->addWidget(new QLabel(QStringLiteral("Realisasi :"), this), 0, 0);
    options->addWidget(ComboBoxRealisasi, 0, 1);
    options->addWidget(new QLabel(QStringLiteral("Tgl Realisasi s/d Tgl :"), this), 0, 2);
    options->addWidget(EditTglRealisasi, 0, 3);
    options->addWidget(CheckBoxShowVoid, 0, 4);
    // The empty sixth column takes the spare width and keeps the options together on the left.
    options->setColumnStretch(5, 1);
    filters->addLayout(options);
    auto* setting = ShapeSetting->findChild<QGridLayout*>();
    if (setting) {
        setting->addWidget(LabelJenis, 2, 0);
        setting->addWidget(ComboBoxJenis, 2, 1);
    }
}

void TFormqoINLDocReport::FormShow()
{
    TFormqoReport::FormShow();
    // The kind items have to be in place by now, because an empty combo box has no index 0 to
    // select.
    ComboBoxJenis->setCurrentIndex(0);
    ComboBoxRealisasi->setCurrentIndex(0);
    CheckBoxShowVoid->setChecked(false);
    EditTglRealisasi->setDateTime(QDate::currentDate().startOfDay());
}

void TFormqoINLDocReport::PlaceGroup(QWidget* Group, int Row, int Col)
{
    Groups_->addWidget(Group, Row, Col);
}

TqoEdit* TFormqoINLDocReport::NumberGroup(const char* Name, const QString& Title,
                                          QPushButton*& Button, int Row, int Col)
{
    auto* group = new QGroupBox(Title, this);
    // The names are cut from Name by fixed lengths: 8 characters go for the group and 4 for the
    // button. "EditXXXXAbc" gives "GroupBoxAbc" and "ButtonBrowseXXXXAbc", so Name must begin with
    // "Edit" and a four-letter part for the names to fit.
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

void TFormqoINLDocReport::PartyGroup(const char* Name, const QString& Title, TqoEdit*& Kode,
                                     TqoEdit*& Nama, QPushButton*& ButtonKode,
                                     QPushButton*& ButtonNama, int Row, int Col)
{
    PlaceGroup(NewCodeNameGroup(Title, Name, Kode, Nama, ButtonKode, ButtonNama), Row, Col);
}

void TFormqoINLDocReport::SetJenisItems(const QString& Caption, const QStringList& Items)
{
    LabelJenis->setText(Caption);
    ComboBoxJenis->clear();
    ComboBoxJenis->addItems(Items);
}

void TFormqoINLDocReport::SetGroupItems(const QStringList& Items)
{
    // The order of Items must match the Keys given to SettingLine, which pairs them by position.
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems(Items);
}

QString TFormqoINLDocReport::VoidLine() const
{
    // This line opens the WHERE clause, so it has to come before the AND lines of RealisasiLines.
    return QStringLiteral("WHERE Void = ") + SqlBool(CheckBoxShowVoid->isChecked());
}

void TFormqoINLDocReport::RealisasiLines(QStringList& Sql) const
{
    // The first choice, or none selected, adds no condition. Choice 1 ignores IsTutup and choice 3
    // ignores IsTerealisasi, so a document with both flags at 1 appears under either, but not
    // under choice 2.
    switch (ComboBoxRealisasi->currentIndex()) {
    case 1:
        Sql << QStringLiteral("  AND IsTerealisasi = 1");
        break;
    case 2:
        Sql << QStringLiteral("  AND IsTerealisasi = 0") << QStringLiteral("  AND IsTutup = 0");
        break;
    case 3:
        Sql << QStringLiteral("  AND IsTutup = 1");
        break;
    default:
        break;
    }
}

void TFormqoINLDocReport::SettingLine(QStringList& Sql, const QStringList& Keys) const
{
    const int group = ComboBoxGroup->currentIndex();
    // An index outside Keys gives an empty key and not a failed read. With the keys A and B, index
    // 1 selects 'B', while -1 or 2 selects ''.
    const QString key = group >= 0 && group < Keys.size() ? Keys[group] : QString();
    Sql << QStringLiteral("SELECT ") + SqlStr(key) + QStringLiteral(" as SettingGroup ");
}
