/*
 * Lets the user filter, group and order a report of sales against cost, and turns the choices into
 * a query and a template. The constructor builds the editors and connects them to the browse
 * lists, and FormShow fills the combos. GetMasterSQL and GetSettingSQL later read the same
 * controls, and BeforeShow picks the template by paper size. Combo positions are cast straight to
 * the qoARL enums, so the order of the item texts is part of the contract between the window and
 * the query builder.
 */
#include "sales/qoARLHPPPenjualanForm.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINMStn.h"
#include "parties/qoARMSales.h"
#include "sales/qoARLSales.h"
#include "sales/qoARTJual.h"

TFormqoARLHPPPenjualan::TFormqoARLHPPPenjualan(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoReport(Owner, Global, User, MenuId),
      DBMKategoriBrg(new TDBMKategoriBrg(this, Global)),
      DBMMerk(new TDBMMerk(this, Global)),
      DBMBrg(new TDBMBrg(this, Global, 0)),
      DBTJual(new TDBTJual(this, Global)),
      DBMSales(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoARLHPPPenjualan"));
    setWindowTitle(QStringLiteral("Laporan HPP Penjualan"));
    GroupBox1->setTitle(QStringLiteral("Kategori Barang"));
    GroupBox2->setTitle(QStringLiteral("Merk"));
    GroupBox3 = NewCodeNameGroup(QStringLiteral("Barang"), "3", EditKode3, EditNama3, ButtonBrowseKode3, ButtonBrowseNama3);
    // The group helper hands back a name editor and a name button that an invoice does not need.
    // The editor is kept only in this local, since nothing after the constructor uses it.
    TqoEdit* namaTJual = nullptr;
    GroupBoxTJual = NewCodeNameGroup(QStringLiteral("Invoice"), "TJual", EditKodeTJual, namaTJual, ButtonBrowseKodeTJual,
                                     ButtonBrowseNamaTJual);
    // The invoice group has the number alone.
    namaTJual->hide();
    // Hidden rather than deleted, so the group's layout stays whole and the member pointer stays
    // valid.
    ButtonBrowseNamaTJual->hide();
    // The captions have no members of their own and are reached by grid position: row 0 is the
    // code row, row 1 the name row. If the helper stops using a QGridLayout, the cast gives null
    // and both captions stay as they were.
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxTJual->layout())) {
        if (QLayoutItem* label = grid->itemAtPosition(0, 0); label && label->widget())
            static_cast<QLabel*>(label->widget())->setText(QStringLiteral("No. Bukti :"));
        if (QLayoutItem* label = grid->itemAtPosition(1, 0); label && label->widget())
            label->widget()->hide();
    }
    GroupBoxMSalesManager = NewCodeNameGroup(QStringLiteral("Sales Manager"), "MSalesManager", EditKodeMSalesManager,
                                             EditNamaMSalesManager, ButtonBrowseKodeMSalesManager,
                                             ButtonBrowseNamaMSalesManager);
    GroupBoxMSales = NewCodeNameGroup(QStringLiteral("Sales"), "MSales", EditKodeMSales, EditNamaMSales,
                                      ButtonBrowseKodeMSales, ButtonBrowseNamaMSales);
    // The order of this list is the order in which the groups are appended to the filter box.
    for (QGroupBox* g : {GroupBox3, GroupBoxTJual, GroupBoxMSalesManager, GroupBoxMSales})
        FilterBox()->addWidget(g);
    ComboBoxTampilkan = NewSettingCombo("ComboBoxTampilkan", QStringLiteral("Tampilkan :"));
    ComboBoxUkuran = NewSettingCombo("ComboBoxUkuran", QStringLiteral("Ukuran :"));

    auto kategori = [this] { return DBMKategoriBrg->Browse(); };
    auto merk = [this] { return DBMMerk->Browse(); };
    auto brg = [this] { return DBMBrg->Browse(); };
    // One browse serves both the manager and the salesman pickers, so managers are chosen from the
    // same list as salesmen.
    auto sales = [this] { return DBMSales->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, kategori, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, kategori, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, merk, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, merk, 1, true);
    AddPicker(EditKode3, ButtonBrowseKode3, brg, 0);
    AddPicker(EditNama3, ButtonBrowseNama3, brg, 1, true);
    // The number is the only picker here, as the invoice group's name row is hidden.
    AddPicker(EditKodeTJual, ButtonBrowseKodeTJual, [this] { return DBTJual->Browse(); }, 0);
    AddPicker(EditKodeMSalesManager, ButtonBrowseKodeMSalesManager, sales, 0);
    AddPicker(EditNamaMSalesManager, ButtonBrowseNamaMSalesManager, sales, 1, true);
    AddPicker(EditKodeMSales, ButtonBrowseKodeMSales, sales, 0);
    AddPicker(EditNamaMSales, ButtonBrowseNamaMSales, sales, 1, true);
}

void TFormqoARLHPPPenjualan::FormShow()
{
    // Each combo is cleared before it is filled, so showing the window again does not double its
    // items. The position is cast to THPPShow in GetMasterSQL: "Belum ada HPP" is item 2 and
    // becomes THPPShow(2), so a new item must follow the enum's order.
    ComboBoxTampilkan->clear();
    ComboBoxTampilkan->addItems({QStringLiteral("Semua"), QStringLiteral("Sudah ada HPP"), QStringLiteral("Belum ada HPP"),
                                 QStringLiteral("Harga Jual <= HPP")});
    ComboBoxGroup->clear();
    ComboBoxGroup->addItems({QStringLiteral("Tanggal Transaksi"), QStringLiteral("Kategori Barang"), QStringLiteral("Merk"),
                             QStringLiteral("Barang")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Tanggal Transaksi"), QStringLiteral("Kode Barang"), QStringLiteral("Sales")});
    ComboBoxUkuran->clear();
    ComboBoxUkuran->addItems({QStringLiteral("A4"), QStringLiteral("A3 (Tampil Sales)")});
    // The base FormShow runs once the combos have their items; the selections made after it are
    // the ones that stand.
    TFormqoReport::FormShow();
    ComboBoxTampilkan->setCurrentIndex(0);
    ComboBoxGroup->setCurrentIndex(0);
    ComboBoxUkuran->setCurrentIndex(1);
}

void TFormqoARLHPPPenjualan::GetMasterSQL(QStringList& Sql)
{
    using namespace qoARL;
    THPPPenjualanFilter f;
    f.From = EditTglAwal->date();
    f.To = EditTglAkhir->date();
    // Pairs a query column with the text typed for it. Empty editors are passed as well, so it is
    // left to the builder to deal with an empty text.
    f.Likes = {{QStringLiteral("KdMKategoriBrg"), EditKode1->text()},
               {QStringLiteral("NmMKategoriBrg"), EditNama1->text()},
               {QStringLiteral("KdMMerk"), EditKode2->text()},
               {QStringLiteral("NmMMerk"), EditNama2->text()},
               {QStringLiteral("KdMBrg"), EditKode3->text()},
               {QStringLiteral("NmMBrg"), EditNama3->text()},
               {QStringLiteral("BuktiTJual"), EditKodeTJual->text()},
               {QStringLiteral("KdMSalesManager"), EditKodeMSalesManager->text()},
               {QStringLiteral("NmMSalesManager"), EditNamaMSalesManager->text()},
               {QStringLiteral("KdMSales"), EditKodeMSales->text()},
               {QStringLiteral("NmMSales"), EditNamaMSales->text()}};
    // currentIndex is -1 when nothing is selected; qMax(0, -1) gives 0, so the first item applies
    // and no negative number reaches the enum.
    f.Show = THPPShow(qMax(0, ComboBoxTampilkan->currentIndex()));
    f.Group = THPPGroup(qMax(0, ComboBoxGroup->currentIndex()));
    f.Order = THPPOrder(qMax(0, ComboBoxOrder->currentIndex()));
    Sql << BuildHPPPenjualanSql(*DBMBrg, f);
}

void TFormqoARLHPPPenjualan::GetSettingSQL(QStringList& Sql)
{
    // Uses the same clamped index as f.Group in GetMasterSQL. The two must agree, or the template
    // would group on another key than the one the rows were built for.
    Sql << QStringLiteral("SELECT ") + SqlStr(qoARL::HPPSettingGroup(qoARL::THPPGroup(qMax(0, ComboBoxGroup->currentIndex())))) +
               QStringLiteral(" as SettingGroup ");
}

void TFormqoARLHPPPenjualan::BeforeShow()
{
    // Only index 0 gives the A4 template; index 1, or no selection, gives the wide one.
    LoadTemplateOrBuiltIn(ComboBoxUkuran->currentIndex() == 0 ? QStringLiteral("qoARLHPPPenjualan_A4")
                                                              : QStringLiteral("qoARLHPPPenjualan"));
    SetCompanyTexts();
    SetPeriodText();
}
