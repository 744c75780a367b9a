/*
 * Holds what the stock reports share: three filter groups with pickers, a grid for option boxes,
 * and the SQL pieces that wrap a stock query. A derived form puts its engine query between "FROM (
 * " and ItemJoins, then adds ItemFilters, its own conditions and CategoryOrder, in that order. The
 * pieces rely on the same aliases, TableAll, MBrg, MStn, MMerk and MKategoriBrg, so renaming one
 * means changing them all, and the derived forms' conditions too.
 */
#include "inventory/qoINLStockReportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINMStn.h"
#include "inventory/qoRunFIFO.h"

TFormqoINLStockReport::TFormqoINLStockReport(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                             int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMKategoriBrg(new TDBMKategoriBrg(this, Global)),
      DBMMerk(new TDBMMerk(this, Global)),
      DBMBrg(new TDBMBrg(this, Global, 1))
{
    GroupBox1->setTitle(QStringLiteral("Kategori Barang"));
    GroupBox2->setTitle(QStringLiteral("Merk"));
    // Sets the four item edit and button members, so it has to run before AddPicker uses them.
    GroupBoxBrg = NewCodeNameGroup(QStringLiteral("Barang"), "Brg", EditKodeBrg, EditNamaBrg,
                                   ButtonBrowseKodeBrg, ButtonBrowseNamaBrg);
    // The cast is not checked at run time: it relies on the base giving ShapeFilter a box layout.
    auto* filters = static_cast<QBoxLayout*>(ShapeFilter->layout());
    filters->addWidget(GroupBoxBrg);
    OptionLayout = new QGridLayout;
    filters->addLayout(OptionLayout);

    auto kategori = [this] { return DBMKategoriBrg->Browse(); };
    auto merk = [this] { return DBMMerk->Browse(); };
    auto brg = [this] { return DBMBrg->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, kategori, 0, false);
    AddPicker(EditNama1, ButtonBrowseNama1, kategori, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, merk, 0, false);
    AddPicker(EditNama2, ButtonBrowseNama2, merk, 1, true);
    AddPicker(EditKodeBrg, ButtonBrowseKodeBrg, brg, 0, false);
    AddPicker(EditNamaBrg, ButtonBrowseNamaBrg, brg, 1, true);

    HideGroupChoice();
}

QCheckBox* TFormqoINLStockReport::NewCheckBox(const char* Name, const QString& Caption, int Row)
{
    auto* box = new QCheckBox(Caption, this);
    box->setObjectName(QLatin1String(Name));
    // Each box of a form needs a Row of its own, or two would lie on top of each other in the
    // grid.
    OptionLayout->addWidget(box, Row, 0);
    return box;
}

void TFormqoINLStockReport::FormShow()
{
    // Emptied first, so that showing the window again does not double the entries. Their order
    // matters: CategoryOrder takes index 1 as the name.
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang")});
    TFormqoReport::FormShow();
}

QStringList TFormqoINLStockReport::ItemColumns(bool WithMinStock)
{
    // Every line starts with a comma, so the caller must already have begun the select list, as
    // with "SELECT TableAll.*".
    QStringList s{QStringLiteral("     , MBrg.KdMBrg, MBrg.NmMBrg ")};
    if (WithMinStock)
        s << QStringLiteral("     , MBrg.MinStock ");
    s << QStringLiteral("     , MStn.KdMStn, MStn.NmMStn ")
      << QStringLiteral("     , MMerk.IdMMerk, MMerk.KdMMerk, MMerk.NmMMerk ")
      << QStringLiteral("     , MKategoriBrg.IdMKategoriBrg, MKategoriBrg.KdMKategoriBrg, "
                        "MKategoriBrg.NmMKategoriBrg ");
    return s;
}

QStringList TFormqoINLStockReport::ItemJoins()
{
    // The first line closes the bracket the caller opened with "FROM ( ". Outer joins keep items
    // without unit, brand or category; a row without an item still drops out, since ItemFilters
    // tests MBrg.Hapus.
    return {QStringLiteral(") TableAll LEFT OUTER JOIN qoINMBrg MBrg ON (TableAll.IdMBrg = "
                           "MBrg.IdMBrg) "),
            QStringLiteral("  LEFT OUTER JOIN qoINMStn MStn ON (MBrg.IdMStn = MStn.IdMStn) "),
            QStringLiteral("  LEFT OUTER JOIN qoINMMerk MMerk ON (MBrg.IdMMerk = MMerk.IdMMerk) "),
            QStringLiteral("  LEFT OUTER JOIN qoINMKategoriBrg MKategoriBrg ON "
                           "(MBrg.IdMKategoriBrg = MKategoriBrg.IdMKategoriBrg) ")};
}

void TFormqoINLStockReport::ItemFilters(QStringList& Sql) const
{
    Sql << QStringLiteral("WHERE MBrg.Hapus = 0") << QStringLiteral("  AND MBrg.HasStock = 1");
    // LIKE does not hold for NULL, so a text typed for category or brand also removes the items
    // that have none.
    AddLikeFilter(Sql, QStringLiteral("  AND MKategoriBrg.KdMKategoriBrg like "), EditKode1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MKategoriBrg.NmMKategoriBrg like "), EditNama1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MMerk.KdMMerk like "), EditKode2->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MMerk.NmMMerk like "), EditNama2->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MBrg.KdMBrg like "), EditKodeBrg->text());
    AddLikeFilter(Sql, QStringLiteral("  AND MBrg.NmMBrg like "), EditNamaBrg->text());
}

void TFormqoINLStockReport::CategoryOrder(QStringList& Sql) const
{
    // The category code leads in both cases, which keeps a category's items together. No selection
    // counts as order by code.
    Sql << (ComboBoxOrder->currentIndex() == 1
                ? QStringLiteral("ORDER BY MKategoriBrg.KdMKategoriBrg, MBrg.NmMBrg ")
                : QStringLiteral("ORDER BY MKategoriBrg.KdMKategoriBrg, MBrg.KdMBrg "));
}

QString TFormqoINLStockReport::ValuesNote() const
{
    return TRunFIFO::ValuesNote(TRunFIFO::LastRunDay(Global));
}

void TFormqoINLStockReport::SetValuesNote()
{
    SetText(QStringLiteral("MemoNilaiFIFO"), ValuesNote());
}
