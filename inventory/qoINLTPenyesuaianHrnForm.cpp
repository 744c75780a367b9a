/*
 * Reports the stock adjustments of a period through two queries, one for the documents and one for
 * their lines, plus a one-row settings query. VoidAndPeriod gives both the same start of their
 * WHERE, and both sort by date and then number, so headers and lines come in the same order. The
 * number and remark filters narrow the headers only; the lines query covers the whole period for
 * the chosen void state.
 */
#include "inventory/qoINLTPenyesuaianHrnForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINTPenyesuaian.h"

TFormqoINLTPenyesuaianHrn::TFormqoINLTPenyesuaianHrn(QWidget* Owner, TqoGlobal* Global,
                                                     TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId), DBTPenyesuaian(new TDBTPenyesuaian(this, Global))
{
    setObjectName(QStringLiteral("FormqoINLTPenyesuaianHrn"));
    setWindowTitle(QStringLiteral("Laporan Penyesuaian Stock Harian"));
    GroupBox1->setTitle(QStringLiteral("Penyesuaian Stock"));
    GroupBox2->hide();
    // The number search only: the name row of the group is left out.
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBox1->layout()))
        for (int col = 0; col < 3; ++col)
            if (QLayoutItem* item = grid->itemAtPosition(1, col); item && item->widget())
                item->widget()->hide();
    // Made before the rows below, which place it in the grid beside its label.
    EditKeterangan = NewFilterEdit("EditKeterangan");
    CheckBoxShowVoid = new QCheckBox(QStringLiteral("Tampilkan Transaksi Void"), this);
    CheckBoxShowVoid->setObjectName(QStringLiteral("CheckBoxShowVoid"));
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Keterangan :"), this), 0, 0);
    rows->addWidget(EditKeterangan, 0, 1);
    rows->addWidget(CheckBoxShowVoid, 1, 1);
    static_cast<QBoxLayout*>(ShapeFilter->layout())->addLayout(rows);
    AddPicker(EditKode1, ButtonBrowseKode1, [this] { return DBTPenyesuaian->Browse(); });
    HideGroupChoice();
}

void TFormqoINLTPenyesuaianHrn::FormShow()
{
    ComboBoxGroup->clear();
    // The only entry: the constructor hides the group choice, and GetSettingSQL gives the date
    // group as a constant.
    ComboBoxGroup->addItem(QStringLiteral("Tanggal"));
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    TFormqoReport::FormShow();
}

void TFormqoINLTPenyesuaianHrn::VoidAndPeriod(QStringList& Sql) const
{
    // Opens the WHERE, so whatever a caller adds has to start with AND. Void and TglTPenyesuaian
    // carry no table name, so both the list and the detail query must yield columns of these
    // names.
    Sql << QStringLiteral("WHERE Void = ") + SqlBool(CheckBoxShowVoid->isChecked())
        << DateRangeLine(QStringLiteral("TglTPenyesuaian"), EditTglAwal->date(),
                         EditTglAkhir->date());
}

void TFormqoINLTPenyesuaianHrn::GetMasterSQL(QStringList& Sql)
{
    QString list;
    TDBTPenyesuaian::BuildListSql(false, list);
    // The list is wrapped as a derived table so that the filters can name its result columns,
    // whatever tables they come from inside.
    Sql << QStringLiteral("SELECT * FROM ( ") << list << QStringLiteral(") TPenyesuaian");
    VoidAndPeriod(Sql);
    AddLikeFilter(Sql, QStringLiteral("  AND BuktiTPenyesuaian like "), EditKode1->text());
    // The remark box is matched against the document number as well as the remark.
    AddLikeAnyFilter(Sql, {QStringLiteral("BuktiTPenyesuaian"), QStringLiteral("Keterangan")}, EditKeterangan->text());
    // Either order choice: by date, then number.
    Sql << QStringLiteral("  ORDER BY TglTPenyesuaian, BuktiTPenyesuaian");
}

void TFormqoINLTPenyesuaianHrn::GetDetail1SQL(QStringList& Sql)
{
    QString lines;
    TDBTPenyesuaian::BuildDetailSql(lines);
    Sql << QStringLiteral("SELECT * FROM ( ") << lines << QStringLiteral(") TPenyesuaianD");
    VoidAndPeriod(Sql);
    // A document's lines in the order they were typed.
    Sql << QStringLiteral("  ORDER BY TglTPenyesuaian, BuktiTPenyesuaian, IdTPenyesuaianD");
}

void TFormqoINLTPenyesuaianHrn::GetSettingSQL(QStringList& Sql)
{
    // A SELECT without a table gives exactly one row, so the setting is there even when the period
    // has no adjustments.
    Sql << QStringLiteral("SELECT ") + SqlStr(QStringLiteral("Tgl")) +
               QStringLiteral(" as SettingGroup ");
}

void TFormqoINLTPenyesuaianHrn::BeforeShow()
{
    // Comes first because the company and period texts go into the loaded template.
    LoadTemplateOrBuiltIn(QStringLiteral("qoINLTPenyesuaianHrn"));
    SetCompanyTexts();
    SetPeriodText();
}
