/*
 * Builds the daily goods receipt register: a filter form whose entries become the SQL for a master
 * set of receipts and a detail set of their lines. The constructor lays out the filter groups and
 * ties the pickers to them, and FormShow fills the choice lists. GetMasterSQL and GetDetail1SQL
 * each wrap a select obtained from DBTLPB and append conditions to it, sharing PartyFilters and
 * Order. The positions of the entries in the choice lists carry meaning, so the lists, the switch
 * in GetMasterSQL, Order and GetSettingSQL have to change together.
 */
#include "deliveries/qoINLTLPBHrnForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINTLPB.h"
#include "inventory/qoINTSJ.h"
#include "parties/qoAPMSup.h"
#include "purchasing/qoAPTPO.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "sales/qoARTJual.h"

TFormqoINLTLPBHrn::TFormqoINLTLPBHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                     int MenuId)
    : TFormqoINLDocReport(Owner, Global, User, MenuId),
      DBTLPB(new TDBTLPB(this, Global)),
      DBMSup(new TDBMSup(this, Global)),
      DBTPO(new TDBTPO(this, Global)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBTJual(new TDBTJual(this, Global)),
      DBTSJ(new TDBTSJ(this, Global))
{
    setObjectName(QStringLiteral("FormqoINLTLPBHrn"));
    setWindowTitle(QStringLiteral("Laporan Penerimaan Barang Harian"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    AsNumberGroup(GroupBox2, QStringLiteral("Penerimaan Barang"));
    // NumberGroup returns the new editor and fills in the button it is handed, so a button member
    // can be used only after its own call, as the hide() calls below do.
    EditKodeTPO = NumberGroup("EditKodeTPO", QStringLiteral("PO Out / PO ke Supplier"),
                              ButtonBrowseKodeTPO, 0, 2);
    EditKodeTBeli = NumberGroup("EditKodeTBeli", QStringLiteral("Pembelian"),
                                ButtonBrowseKodeTBeli, 1, 2);
    PartyGroup("MSales", QStringLiteral("Sales"), EditKodeMSales, EditNamaMSales,
               ButtonBrowseKodeMSales, ButtonBrowseNamaMSales, 1, 0);
    PartyGroup("MCust", QStringLiteral("Customer"), EditKodeMCust, EditNamaMCust,
               ButtonBrowseKodeMCust, ButtonBrowseNamaMCust, 1, 1);
    EditKodeTJual = NumberGroup("EditKodeTJual", QStringLiteral("Invoice"),
                                ButtonBrowseKodeTJual, 2, 0);
    EditKodeTRJual = NumberGroup("EditKodeTRJual", QStringLiteral("Retur Penjualan"),
                                 ButtonBrowseKodeTRJual, 2, 1);
    EditKodeTSJ = NumberGroup("EditKodeTSJ", QStringLiteral("SJ Peminjaman Barang"),
                              ButtonBrowseKodeTSJ, 2, 2);
    // Purchases and sales returns have no picker yet: their numbers are typed.
    ButtonBrowseKodeTBeli->hide();
    ButtonBrowseKodeTRJual->hide();

    // The lambdas put off Browse until a picker calls them. One supplier, sales or customer lambda
    // serves both the code and the name editor; the number after it, 0 or 1, tells the two apart.
    auto sup = [this] { return DBMSup->Browse(); };
    auto sales = [this] { return DBMSales->Browse(); };
    auto cust = [this] { return DBMCust->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sup, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sup, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, [this] { return DBTLPB->Browse(); });
    AddPicker(EditKodeTPO, ButtonBrowseKodeTPO, [this] { return DBTPO->Browse(); });
    AddPicker(EditKodeMSales, ButtonBrowseKodeMSales, sales, 0);
    AddPicker(EditNamaMSales, ButtonBrowseNamaMSales, sales, 1, true);
    AddPicker(EditKodeMCust, ButtonBrowseKodeMCust, cust, 0);
    AddPicker(EditNamaMCust, ButtonBrowseNamaMCust, cust, 1, true);
    AddPicker(EditKodeTJual, ButtonBrowseKodeTJual, [this] { return DBTJual->Browse(); });
    // The extra condition limits this picker to delivery notes of kind 2, the lending notes.
    AddPicker(EditKodeTSJ, ButtonBrowseKodeTSJ, [this] { return DBTSJ->Browse(); }, 0, false,
              QStringLiteral("(JenisTSJ = 2)"));
}

void TFormqoINLTLPBHrn::FormShow()
{
    // These entries stand in the same order as the names in GetSettingSQL. Order lists only the
    // two party columns, since grouping by date has none.
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Supplier"),
                   QStringLiteral("Customer")});
    // Clearing first keeps the entries from doubling when the form is shown again.
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti LPB"), QStringLiteral("Tanggal LPB")});
    // GetMasterSQL reads this list by position. The combined entry at position 3 pushes
    // "Pengembalian Barang" to 4, although its JenisTLPB is 2.
    SetJenisItems(QStringLiteral("Jenis LPB :"),
                  {QStringLiteral("Semua"), QStringLiteral("Pembelian"),
                   QStringLiteral("Retur Penjualan"), QStringLiteral("Pembelian & Retur Penjualan"),
                   QStringLiteral("Pengembalian Barang")});
    TFormqoINLDocReport::FormShow();
}

void TFormqoINLTLPBHrn::PartyFilters(QStringList& Sql) const
{
    AddLikeFilter(Sql, QStringLiteral("  AND KdMSup like "), EditKode1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND NmMSup like "), EditNama1->text());
}

// Both datasets end with this line, so receipts and lines come in the same sequence. The columns
// named here must exist in both wrapped selects.
QString TFormqoINLTLPBHrn::Order() const
{
    return OrderLine({QStringLiteral("KdMSup"), QStringLiteral("KdMCust")},
                     QStringLiteral("BuktiTLPB"), QStringLiteral("TglTLPB"));
}

void TFormqoINLTLPBHrn::GetMasterSQL(QStringList& Sql)
{
    QString list;
    // The chosen realisation day goes into the inner select. On failure Sql gets no lines at all.
    if (!DBTLPB->BuildListSql(false, false, true, -1, QString(), 0, false,
                              EditTglRealisasi->date(), list))
        return;  // the error has been shown; nothing to open
    // The list becomes a derived table, so the conditions below can name its computed columns.
    // NmMSupCust is the supplier for kind 0, the customer for kinds 1 and 2, and empty for another
    // kind.
    Sql << QStringLiteral("SELECT * ")
        << QStringLiteral("     , IF(TLPB.JenisTLPB = 0, NmMSup, ")
        << QStringLiteral("       IF(TLPB.JenisTLPB = 1, NmMCust, ")
        << QStringLiteral("       IF(TLPB.JenisTLPB = 2, NmMCust, ")
        << QStringLiteral("       ''))) as NmMSupCust")
        << QStringLiteral("     , IF(TLPB.IsTerealisasi = 1, 'v', '') as IsTerealisasiStr")
        << QStringLiteral("  FROM ( ") << list << QStringLiteral(") TLPB") << VoidLine();
    PartyFilters(Sql);
    // Column and editor pairs for the like filters. A new filter needs a pair here and a column of
    // that name in the list's select.
    const std::pair<const char*, TqoEdit*> numbers[] = {
        {"BuktiTLPB", EditKode2},       {"BuktiTPO", EditKodeTPO},
        {"BuktiTBeli", EditKodeTBeli},  {"KdMSales", EditKodeMSales},
        {"NmMSales", EditNamaMSales},   {"KdMCust", EditKodeMCust},
        {"NmMCust", EditNamaMCust},     {"BuktiTJual", EditKodeTJual},
        {"BuktiTRJual", EditKodeTRJual}, {"BuktiTSJ", EditKodeTSJ}};
    for (const auto& [column, edit] : numbers)
        AddLikeFilter(Sql, QStringLiteral("  AND %1 like ").arg(QLatin1String(column)),
                      edit->text());
    Sql << DateRangeLine(QStringLiteral("TglTLPB"), EditTglAwal->date(), EditTglAkhir->date());
    // Position 1 gives kind 0, 2 gives kind 1, 3 gives both and 4 gives kind 2. Position 0 or no
    // selection adds no condition.
    switch (ComboBoxJenis->currentIndex()) {
    case 1:
        Sql << QStringLiteral("  AND JenisTLPB = 0");
        break;
    case 2:
        Sql << QStringLiteral("  AND JenisTLPB = 1");
        break;
    case 3:
        Sql << QStringLiteral("  AND (JenisTLPB = 0 OR JenisTLPB = 1)");
        break;
    case 4:
        Sql << QStringLiteral("  AND JenisTLPB = 2");
        break;
    default:
        break;
    }
    RealisasiLines(Sql);
    // The order line comes last because SQL allows no further AND after ORDER BY.
    Sql << Order();
}

void TFormqoINLTLPBHrn::GetDetail1SQL(QStringList& Sql)
{
    QString lines;
    // The same realisation day as in the master goes into the line select; a failure again leaves
    // Sql without lines.
    if (!DBTLPB->BuildDetailSql(false, EditTglRealisasi->date(), lines))
        return;
    Sql << QStringLiteral("SELECT * FROM ( ") << lines << QStringLiteral(") TLPBD") << VoidLine();
    PartyFilters(Sql);
    AddLikeFilter(Sql, QStringLiteral("  AND KdMSales like "), EditKodeMSales->text());
    AddLikeFilter(Sql, QStringLiteral("  AND NmMSales like "), EditNamaMSales->text());
    AddLikeFilter(Sql, QStringLiteral("  AND KdMCust like "), EditKodeMCust->text());
    AddLikeFilter(Sql, QStringLiteral("  AND NmMCust like "), EditNamaMCust->text());
    Sql << DateRangeLine(QStringLiteral("TglTLPB"), EditTglAwal->date(), EditTglAkhir->date())
        << Order();
}

void TFormqoINLTLPBHrn::GetSettingSQL(QStringList& Sql)
{
    SettingLine(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSup"), QStringLiteral("MCust")});
}

void TFormqoINLTLPBHrn::BeforeShow()
{
    // The layout is loaded before the company and period texts are set on the report.
    LoadTemplateOrBuiltIn(QStringLiteral("qoINLTLPBHrn"));
    SetCompanyTexts();
    SetPeriodText();
}
