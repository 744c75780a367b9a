/*
 * Builds a sales order report whose master rows are orders and whose detail is either the order
 * lines or the invoices drawn from the orders. Invoices() chooses only the detail source and the
 * template; the master query is the same for both. PartyLines, PeriodLine and Order are shared by
 * the two queries, so each source has to offer the same party, order number and order date
 * columns.
 */
#include "sales/qoARLTSOHrnForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "sales/qoARTJual.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

TFormqoARLTSOHrn::TFormqoARLTSOHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoARLDocReport(Owner, Global, User, MenuId),
      DBTSO(new TDBTSO(this, Global)),
      DBTJual(new TDBTJual(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global))
{
    setObjectName(QStringLiteral("FormqoARLTSOHrn"));
    setWindowTitle(QStringLiteral("Laporan PO In Harian"));
    GroupBox1->setTitle(QStringLiteral("Sales Manager"));
    GroupBox2->setTitle(QStringLiteral("Sales"));
    // The customer gets a group of its own here, because the two standard groups hold the manager
    // and the salesman.
    PartyGroup("MCust", QStringLiteral("Customer"), EditKodeMCust, EditNamaMCust,
               ButtonBrowseKodeMCust, ButtonBrowseNamaMCust, 0, 2);
    EditKodeTSO = NumberGroup("EditKodeTSO", QStringLiteral("PO In"), ButtonBrowseKodeTSO, 1, 0);
    EditKodeTPenawaran = NumberGroup("EditKodeTPenawaran", QStringLiteral("Penawaran Harga"),
                                     ButtonBrowseKodeTPenawaran, 1, 1);
    ComboBoxRealisasi = new QComboBox(this);
    ComboBoxRealisasi->setObjectName(QStringLiteral("ComboBoxRealisasi"));
    AddOption(new QLabel(QStringLiteral("Realisasi :"), this));
    AddOption(ComboBoxRealisasi);
    // The kind row of the registers holds what the detail shows.
    ComboBoxTampilkan = ComboBoxJenis;
    // Both pointers refer to one widget: an index set through either is seen through the other,
    // and from here on it carries the new object name.
    ComboBoxTampilkan->setObjectName(QStringLiteral("ComboBoxTampilkan"));

    // Manager and salesman both use the salesman pickers; only the columns that PartyLines
    // compares them with differ.
    SalesPickers(EditKode1, ButtonBrowseKode1, EditNama1, ButtonBrowseNama1);
    SalesPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    CustPickers(EditKodeMCust, ButtonBrowseKodeMCust, EditNamaMCust, ButtonBrowseNamaMCust);
    AddPicker(EditKodeTSO, ButtonBrowseKodeTSO, [this] { return DBTSO->Browse(); });
    AddPicker(EditKodeTPenawaran, ButtonBrowseKodeTPenawaran,
              [this] { return DBTPenawaran->Browse(); });
}

void TFormqoARLTSOHrn::FormShow()
{
    SetJenisItems(QStringLiteral("Tampilkan :"), {QStringLiteral("Detail Transaksi PO In"),
                                                  QStringLiteral("Realisasi Transaksi PO In")});
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Sales Manager"),
                   QStringLiteral("Sales"), QStringLiteral("Customer")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    ComboBoxRealisasi->clear();
    ComboBoxRealisasi->addItems({QStringLiteral("Semua"), QStringLiteral("Sudah Terealisasi"),
                                 QStringLiteral("Belum Terealisasi")});
    TFormqoARLDocReport::FormShow();
    // Reset after the base call, so each showing starts with the order lines and with "Semua",
    // whatever was selected before.
    ComboBoxTampilkan->setCurrentIndex(0);
    ComboBoxRealisasi->setCurrentIndex(0);
}

// Index 1 is "Realisasi Transaksi PO In" from FormShow; any other index, including -1 for an empty
// combo box, means the order lines.
bool TFormqoARLTSOHrn::Invoices() const
{
    return ComboBoxTampilkan->currentIndex() == 1;
}

// Adds conditions that continue a WHERE clause, so the caller must have appended VoidLine() first.
// The first pair of editors filters the manager, the second the salesman.
void TFormqoARLTSOHrn::PartyLines(QStringList& Sql) const
{
    LikeLines(Sql, {{QStringLiteral("KdMSalesManager"), EditKode1},
                    {QStringLiteral("NmMSalesManager"), EditNama1},
                    {QStringLiteral("KdMSales"), EditKode2},
                    {QStringLiteral("NmMSales"), EditNama2},
                    {QStringLiteral("KdMCust"), EditKodeMCust},
                    {QStringLiteral("NmMCust"), EditNamaMCust}});
}

// The period is on the order date in both queries. An invoice is therefore selected by the date of
// its order, not by its own: one drawn in February from a January order appears under January.
QString TFormqoARLTSOHrn::PeriodLine() const
{
    return DateRangeLine(QStringLiteral("TglTSO"), EditTglAwal->date(), EditTglAkhir->date());
}

// The code columns follow the sequence of the groups after "Tanggal": manager, salesman, customer.
QString TFormqoARLTSOHrn::Order() const
{
    return OrderLine({QStringLiteral("KdMSalesManager"), QStringLiteral("KdMSales"),
                      QStringLiteral("KdMCust")},
                     QStringLiteral("BuktiTSO"), QStringLiteral("TglTSO"));
}

void TFormqoARLTSOHrn::GetMasterSQL(QStringList& Sql)
{
    QString list;
    if (!DBTSO->BuildListSql(false, true, -1, QString(), 0, list))
        return;  // the error has been shown; nothing to open
    // The outer select adds a text column to the list, 'v' for a realised order and empty for
    // others, so the template can print the mark as it is.
    Sql << QStringLiteral("SELECT TSO.*")
        << QStringLiteral("     , IF(TSO.IsTerealisasi = 1, 'v', '') as IsTerealisasiStr ")
        << QStringLiteral("FROM ( ") << list << QStringLiteral(") TSO") << VoidLine();
    PartyLines(Sql);
    LikeLines(Sql, {{QStringLiteral("BuktiTSO"), EditKodeTSO},
                    {QStringLiteral("BuktiTPenawaran"), EditKodeTPenawaran}});
    Sql << PeriodLine();
    // "Sudah Terealisasi" at index 1 asks for IsTerealisasi = 1 and "Belum Terealisasi" at index 2
    // for 0; "Semua" adds no condition.
    if (const int realisasi = ComboBoxRealisasi->currentIndex(); realisasi > 0)
        Sql << QStringLiteral("  AND IsTerealisasi = ") + SqlInt(realisasi == 1 ? 1 : 0);
    Sql << Order();
}

void TFormqoARLTSOHrn::GetDetail1SQL(QStringList& Sql)
{
    QString source;
    // Only the builder of the chosen detail runs. If it fails, Sql is left without any part of a
    // statement.
    if (Invoices() ? !DBTJual->BuildListSql(false, true, -1, source)
                   : !DBTSO->BuildDetailSql(source))
        return;
    // The invoices under each order are those whose order (and its date) names it; their own
    // void flag and parties are filtered.
    Sql << QStringLiteral("SELECT * FROM ( ") << source
        << (Invoices() ? QStringLiteral(") TJual") : QStringLiteral(") TSOD")) << VoidLine();
    // Order number, quotation number and realisation are tested in the master query only.
    PartyLines(Sql);
    Sql << PeriodLine() << Order();
}

void TFormqoARLTSOHrn::GetSettingSQL(QStringList& Sql)
{
    SettingLines(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSalesManager"),
                       QStringLiteral("MSales"), QStringLiteral("MCust")});
}

// The template follows the detail: invoice rows and order lines have different columns.
void TFormqoARLTSOHrn::BeforeShow()
{
    ShowTemplate(Invoices() ? QStringLiteral("qoARLTSOInvoiceHrn") : QStringLiteral("qoARLTSOHrn"));
}
