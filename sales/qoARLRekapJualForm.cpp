/*
 * Recapitulates item quantities and amounts for sales or purchases, by item, customer, salesman or
 * supplier. One base class does the work, steered by two values fixed at construction: By, the
 * subject, and Side, the sales or purchase variant. Each derived constructor only names its
 * window, connects its pickers and fills Filters, which links query columns to editors. The base
 * then reads Filters and the combos to build the queries, and makes up the template name from
 * Side, subject and level of detail.
 */
#include "sales/qoARLRekapJualForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINMStn.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMCust.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMSales.h"

using qoARL::TRekapBy;

TFormqoARLRekapJual::TFormqoARLRekapJual(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TRekapBy By,
                                         const qoARL::TRekapSide& Side)
    : TFormqoReport(Owner, Global, User, MenuId),
      By(By),
      Side(Side),
      DBMBrg(new TDBMBrg(this, Global, 0)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    // These controls are made before any derived constructor body runs, so derived windows add
    // their own groups to a filter box that already holds the checkbox.
    ComboBoxJenis = NewSettingCombo("ComboBoxJenis", QStringLiteral("Tampilkan :"));
    // "&&" shows one ampersand.
    CheckBoxShowIncludeLPBSJ = new QCheckBox(QStringLiteral("Termasuk LPB && SJ yg belum Terealisasi"), this);
    CheckBoxShowIncludeLPBSJ->setObjectName(QStringLiteral("CheckBoxShowIncludeLPBSJ"));
    FilterBox()->addWidget(CheckBoxShowIncludeLPBSJ);
}

// Shared by the derived windows because the item group sits in different editors: the third pair
// in the window by item, the second pair in those by party.
void TFormqoARLRekapJual::AddItemPickers(TqoEdit* Kode, QPushButton* BrowseKode, TqoEdit* Nama, QPushButton* BrowseNama)
{
    auto brg = [this] { return DBMBrg->Browse(); };
    AddPicker(Kode, BrowseKode, brg, 0);
    AddPicker(Nama, BrowseNama, brg, 1, true);
}

// Gives the middle part of the template name. Brg leaves the switch and shares the final return,
// so the method returns a name for any value of By.
QString TFormqoARLRekapJual::Subject() const
{
    switch (By) {
    case TRekapBy::Cust: return QStringLiteral("MCust");
    case TRekapBy::Sales: return QStringLiteral("MSales");
    case TRekapBy::Sup: return QStringLiteral("MSup");
    case TRekapBy::Brg: break;
    }
    return QStringLiteral("MBrg");
}

void TFormqoARLRekapJual::FormShow()
{
    ComboBoxJenis->clear();
    ComboBoxJenis->addItems({QStringLiteral("Detail per Transaksi"), QStringLiteral("Ringkasan per Barang")});
    ComboBoxGroup->clear();
    // The group items depend on By, and their position is passed on as a plain number.
    // RekapGroupItems, RekapSettingGroup and the query builder must therefore agree on the order
    // for each subject.
    ComboBoxGroup->addItems(qoARL::RekapGroupItems(By));
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("Tanggal Transaksi"), QStringLiteral("Kode Barang")});
    TFormqoReport::FormShow();
    CheckBoxShowIncludeLPBSJ->setChecked(true);
    // Starts on the summary per item. Both selections come after the base FormShow, so they
    // replace whatever it has chosen.
    ComboBoxJenis->setCurrentIndex(1);
    ComboBoxGroup->setCurrentIndex(1);
}

void TFormqoARLRekapJual::GetMasterSQL(QStringList& Sql)
{
    qoARL::TRekapJualFilter f;
    f.By = By;
    // Only index 0 asks for detail; index 1, or -1 for no selection, gives the summary. BeforeShow
    // makes the same test, so that the template fits the columns of the query.
    f.Detail = ComboBoxJenis->currentIndex() == 0;
    f.Group = qMax(0, ComboBoxGroup->currentIndex());
    f.OrderByKode = ComboBoxOrder->currentIndex() == 1;
    f.IncludeOpen = CheckBoxShowIncludeLPBSJ->isChecked();
    f.From = EditTglAwal->date();
    f.To = EditTglAkhir->date();
    // Turns each pair set up by the derived constructor into one condition with the text typed
    // now. A window with a further filter only has to add its pair to Filters; this loop needs no
    // change.
    for (const auto& [column, edit] : Filters)
        f.Likes << qoARL::TLike{column, edit->text()};
    Sql << qoARL::BuildRekapJualSql(*DBMBrg, f, Side);
}

void TFormqoARLRekapJual::GetSettingSQL(QStringList& Sql)
{
    // Takes the same By and the same clamped index as GetMasterSQL, so the group key names the
    // group the rows were built for.
    Sql << QStringLiteral("SELECT ") + SqlStr(qoARL::RekapSettingGroup(By, qMax(0, ComboBoxGroup->currentIndex()))) +
               QStringLiteral(" as SettingGroup ");
    // The base currency's code is added for the recaps by party only, so a template of the item
    // recap cannot count on KdMCurrencyDefault.
    if (By != TRekapBy::Brg)
        Sql << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoARLRekapJual::BeforeShow()
{
    const bool detail = ComboBoxJenis->currentIndex() == 0;
    const QString kind = detail ? QStringLiteral("_DetailTrans") : QStringLiteral("_RekapBrg");
    // For suppliers in detail the name is the Side's prefix followed by "MSup_DetailTrans"; for
    // items in summary it ends in "MBrg_RekapBrg". A new subject or side needs a template for both
    // endings.
    LoadTemplateOrBuiltIn(QLatin1String(Side.Report) + Subject() + kind);
    // The title is taken from the window's caption, so sales and purchase windows can share this
    // method and still print their own heading.
    SetText(QStringLiteral("MemoTitle"), BaseCaption.toUpper());
    SetCompanyTexts();
    SetPeriodText();
}

// The public form fixes the sales side and delegates; the constructor below takes the side as an
// argument so that the purchase window can reuse the whole set-up.
TFormqoARLRekapJualMBrg::TFormqoARLRekapJualMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJualMBrg(Owner, Global, User, MenuId, qoARL::JualRekapSide())
{
}

TFormqoARLRekapJualMBrg::TFormqoARLRekapJualMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                 const qoARL::TRekapSide& Side)
    : TFormqoARLRekapJual(Owner, Global, User, MenuId, TRekapBy::Brg, Side),
      DBMKategoriBrg(new TDBMKategoriBrg(this, Global)),
      DBMMerk(new TDBMMerk(this, Global))
{
    // A derived constructor body runs after this one, so the purchase window can replace the name
    // and caption set here.
    setObjectName(QStringLiteral("FormqoARLRekapJualMBrg"));
    setWindowTitle(QStringLiteral("Rekapitulasi Penjualan Barang"));
    GroupBox1->setTitle(QStringLiteral("Kategori Barang"));
    GroupBox2->setTitle(QStringLiteral("Merk"));
    GroupBox3 = NewCodeNameGroup(QStringLiteral("Barang"), "3", EditKode3, EditNama3, ButtonBrowseKode3, ButtonBrowseNama3);
    // Position 2 is the third place in the filter box. addWidget would instead put the group after
    // the checkbox that the base constructor appended.
    FilterBox()->insertWidget(2, GroupBox3);
    auto kategori = [this] { return DBMKategoriBrg->Browse(); };
    auto merk = [this] { return DBMMerk->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, kategori, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, kategori, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, merk, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, merk, 1, true);
    AddItemPickers(EditKode3, ButtonBrowseKode3, EditNama3, ButtonBrowseNama3);
    // The first of each pair must be a column the query builder knows. The base reads the editors
    // through these pointers when the query is built, so nothing typed is copied here.
    Filters = {{QStringLiteral("KdMKategoriBrg"), EditKode1}, {QStringLiteral("NmMKategoriBrg"), EditNama1},
               {QStringLiteral("KdMMerk"), EditKode2},        {QStringLiteral("NmMMerk"), EditNama2},
               {QStringLiteral("KdMBrg"), EditKode3},         {QStringLiteral("NmMBrg"), EditNama3}};
}

TFormqoARLRekapJualMCust::TFormqoARLRekapJualMCust(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJual(Owner, Global, User, MenuId, TRekapBy::Cust), DBMCust(new TDBMCust(this, Global))
{
    setObjectName(QStringLiteral("FormqoARLRekapJualMCust"));
    setWindowTitle(QStringLiteral("Rekapitulasi Penjualan Barang per Customer"));
    // The two standard groups are enough here: the first becomes the customer and the second the
    // item, so no third group is created.
    GroupBox1->setTitle(QStringLiteral("Customer"));
    GroupBox2->setTitle(QStringLiteral("Barang"));
    auto cust = [this] { return DBMCust->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, cust, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, cust, 1, true);
    AddItemPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    Filters = {{QStringLiteral("KdMCust"), EditKode1}, {QStringLiteral("NmMCust"), EditNama1},
               {QStringLiteral("KdMBrg"), EditKode2},  {QStringLiteral("NmMBrg"), EditNama2}};
}

TFormqoARLRekapJualMSales::TFormqoARLRekapJualMSales(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJual(Owner, Global, User, MenuId, TRekapBy::Sales), DBMSales(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoARLRekapJualMSales"));
    setWindowTitle(QStringLiteral("Rekapitulasi Penjualan Barang per Sales"));
    GroupBox1->setTitle(QStringLiteral("Sales"));
    GroupBox2->setTitle(QStringLiteral("Barang"));
    auto sales = [this] { return DBMSales->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sales, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sales, 1, true);
    AddItemPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    // Pairs the salesman columns with the first group and the item columns with the second;
    // swapping editors here would filter by the wrong box without any error.
    Filters = {{QStringLiteral("KdMSales"), EditKode1}, {QStringLiteral("NmMSales"), EditNama1},
               {QStringLiteral("KdMBrg"), EditKode2},   {QStringLiteral("NmMBrg"), EditNama2}};
}

TFormqoAPLRekapBeliMBrg::TFormqoAPLRekapBeliMBrg(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJualMBrg(Owner, Global, User, MenuId, qoARL::BeliRekapSide())
{
    // Only the name and caption differ from the sales window. Groups, pickers and Filters come
    // from the base constructor, and the purchase side passed to it selects the other data and
    // template prefix.
    setObjectName(QStringLiteral("FormqoAPLRekapBeliMBrg"));
    setWindowTitle(QStringLiteral("Rekapitulasi Pembelian Barang"));
}

// Built directly on the general base, as its first group is the supplier rather than the category.
// By and Side go together here: the supplier subject is used with the purchase side.
TFormqoAPLRekapBeliMSup::TFormqoAPLRekapBeliMSup(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLRekapJual(Owner, Global, User, MenuId, TRekapBy::Sup, qoARL::BeliRekapSide()),
      DBMSup(new TDBMSup(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPLRekapBeliMSup"));
    setWindowTitle(QStringLiteral("Rekapitulasi Pembelian Barang per Supplier"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    GroupBox2->setTitle(QStringLiteral("Barang"));
    auto sup = [this] { return DBMSup->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sup, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sup, 1, true);
    AddItemPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    Filters = {{QStringLiteral("KdMSup"), EditKode1}, {QStringLiteral("NmMSup"), EditNama1},
               {QStringLiteral("KdMBrg"), EditKode2}, {QStringLiteral("NmMBrg"), EditNama2}};
}
