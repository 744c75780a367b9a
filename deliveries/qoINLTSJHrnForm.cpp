/*
 * Builds the daily delivery note register, turning the entries of a filter form into the SQL for a
 * master set of notes and a detail set of their lines. The constructor creates the filter groups
 * and their pickers; FormShow fills the choice lists before the shared FormShow runs. GetMasterSQL
 * and GetDetail1SQL wrap the selects that DBTSJ builds for the chosen realisation day, then add
 * conditions and the common Order line. The kind is taken straight from a list position and the
 * grouping depends on the order of its entries, so those lists cannot be rearranged on their own.
 */
#include "deliveries/qoINLTSJHrnForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINTLPB.h"
#include "inventory/qoINTSJ.h"
#include "parties/qoAPMSup.h"
#include "parties/qoARMCust.h"
#include "parties/qoARMSales.h"
#include "sales/qoARTJual.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

TFormqoINLTSJHrn::TFormqoINLTSJHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoINLDocReport(Owner, Global, User, MenuId),
      DBTSJ(new TDBTSJ(this, Global)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTJual(new TDBTJual(this, Global)),
      DBTLPB(new TDBTLPB(this, Global)),
      DBMSup(new TDBMSup(this, Global))
{
    setObjectName(QStringLiteral("FormqoINLTSJHrn"));
    setWindowTitle(QStringLiteral("Laporan Surat Jalan Harian"));
    GroupBox1->setTitle(QStringLiteral("Sales"));
    GroupBox2->setTitle(QStringLiteral("Customer"));
    // The first two groups of the base form serve sales and customer here, so the supplier needs a
    // party group of its own, and the note's number gets a separate editor.
    PartyGroup("MSup", QStringLiteral("Supplier"), EditKodeMSup, EditNamaMSup,
               ButtonBrowseKodeMSup, ButtonBrowseNamaMSup, 0, 2);
    EditKodeTSJ = NumberGroup("EditKodeTSJ", QStringLiteral("Surat Jalan"), ButtonBrowseKodeTSJ,
                              1, 0);
    EditKodeTPenawaran = NumberGroup("EditKodeTPenawaran", QStringLiteral("Penawaran Harga"),
                                     ButtonBrowseKodeTPenawaran, 1, 1);
    EditKodeTSO = NumberGroup("EditKodeTSO", QStringLiteral("PO In / PO dari Customer"),
                              ButtonBrowseKodeTSO, 1, 2);
    EditKodeTJual = NumberGroup("EditKodeTJual", QStringLiteral("Invoice"),
                                ButtonBrowseKodeTJual, 2, 0);
    EditKodeTLPB = NumberGroup("EditKodeTLPB", QStringLiteral("Penerimaan Barang"),
                               ButtonBrowseKodeTLPB, 2, 1);
    EditKodeTBeli = NumberGroup("EditKodeTBeli", QStringLiteral("Pembelian"),
                                ButtonBrowseKodeTBeli, 2, 2);
    EditKodeTRBeli = NumberGroup("EditKodeTRBeli", QStringLiteral("Retur Pembelian"),
                                 ButtonBrowseKodeTRBeli, 3, 0);
    // Purchases and purchase returns have no picker yet: their numbers are typed.
    ButtonBrowseKodeTBeli->hide();
    ButtonBrowseKodeTRBeli->hide();

    // Each party lambda is shared by a code and a name editor, with 0 for the code and 1 for the
    // name. Browse runs only when the picker calls the lambda.
    auto sales = [this] { return DBMSales->Browse(); };
    auto cust = [this] { return DBMCust->Browse(); };
    auto sup = [this] { return DBMSup->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sales, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sales, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, cust, 0);
    AddPicker(EditNama2, ButtonBrowseNama2, cust, 1, true);
    AddPicker(EditKodeMSup, ButtonBrowseKodeMSup, sup, 0);
    AddPicker(EditNamaMSup, ButtonBrowseNamaMSup, sup, 1, true);
    AddPicker(EditKodeTSJ, ButtonBrowseKodeTSJ, [this] { return DBTSJ->Browse(); });
    AddPicker(EditKodeTPenawaran, ButtonBrowseKodeTPenawaran,
              [this] { return DBTPenawaran->Browse(); });
    AddPicker(EditKodeTSO, ButtonBrowseKodeTSO, [this] { return DBTSO->Browse(); });
    AddPicker(EditKodeTJual, ButtonBrowseKodeTJual, [this] { return DBTJual->Browse(); });
    AddPicker(EditKodeTLPB, ButtonBrowseKodeTLPB, [this] { return DBTLPB->Browse(); });
}

void TFormqoINLTSJHrn::FormShow()
{
    // Sales, customer and supplier follow the date in the same order as the columns in Order and
    // the names in GetSettingSQL.
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Sales"), QStringLiteral("Customer"),
                   QStringLiteral("Supplier")});
    // Without the clear, showing the form a second time would list both sort choices twice.
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti SJ"), QStringLiteral("Tanggal SJ")});
    // After "Semua" the entries must follow the JenisTSJ values 0 to 3 without a gap, because
    // GetMasterSQL gets the kind by subtracting 1 from the position.
    SetJenisItems(QStringLiteral("Jenis SJ :"),
                  {QStringLiteral("Semua"), QStringLiteral("Penjualan"),
                   QStringLiteral("Retur Pembelian"), QStringLiteral("Peminjaman Barang"),
                   QStringLiteral("Kirim Contoh")});
    TFormqoINLDocReport::FormShow();
}

// WithSup decides who adds the supplier conditions. The detail passes true; the master passes
// false because its own table of columns already holds KdMSup and NmMSup, and true would add both
// twice.
void TFormqoINLTSJHrn::PartyFilters(QStringList& Sql, bool WithSup) const
{
    AddLikeFilter(Sql, QStringLiteral("  AND KdMSales like "), EditKode1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND NmMSales like "), EditNama1->text());
    AddLikeFilter(Sql, QStringLiteral("  AND KdMCust like "), EditKode2->text());
    AddLikeFilter(Sql, QStringLiteral("  AND NmMCust like "), EditNama2->text());
    if (!WithSup)
        return;
    AddLikeFilter(Sql, QStringLiteral("  AND KdMSup like "), EditKodeMSup->text());
    AddLikeFilter(Sql, QStringLiteral("  AND NmMSup like "), EditNamaMSup->text());
}

// Used by both datasets, which keeps notes and lines in one sequence. A column added here has to
// be present in both selects.
QString TFormqoINLTSJHrn::Order() const
{
    return OrderLine({QStringLiteral("KdMSales"), QStringLiteral("KdMCust"),
                      QStringLiteral("KdMSup")},
                     QStringLiteral("BuktiTSJ"), QStringLiteral("TglTSJ"));
}

void TFormqoINLTSJHrn::GetMasterSQL(QStringList& Sql)
{
    QString list;
    // The inner select is built for the chosen realisation day, and list is used only when the
    // call succeeds. Otherwise Sql stays as it was handed in.
    if (!DBTSJ->BuildListSql(false, false, false, EditTglRealisasi->date(), QString(), 0, -1,
                             list))
        return;  // the error has been shown; nothing to open
    // Wrapping the list lets the outer conditions use its computed columns by name. The nested IF
    // picks the other party of the note: the supplier for kind 1, the customer for kinds 0, 2 and
    // 3, and an empty text for a further kind.
    Sql << QStringLiteral("SELECT TSJ.*")
        << QStringLiteral("     , IF(TSJ.JenisTSJ = 0, NmMCust, ")
        << QStringLiteral("       IF(TSJ.JenisTSJ = 1, NmMSup, ")
        << QStringLiteral("       IF(TSJ.JenisTSJ = 2, NmMCust, ")
        << QStringLiteral("       IF(TSJ.JenisTSJ = 3, NmMCust, ")
        << QStringLiteral("       '')))) as NmMSupCust")
        << QStringLiteral("     , IF(TSJ.IsTerealisasi = 1, 'v', '') as IsTerealisasiStr")
        << QStringLiteral("  FROM ( ") << list << QStringLiteral(") TSJ") << VoidLine();
    PartyFilters(Sql, false);
    // Each pair ties a column of the list to the editor that filters it. The column name is put in
    // for %1, while the typed text goes to AddLikeFilter on its own.
    const std::pair<const char*, TqoEdit*> numbers[] = {
        {"BuktiTSJ", EditKodeTSJ},   {"BuktiTPenawaran", EditKodeTPenawaran},
        {"BuktiTSO", EditKodeTSO},   {"BuktiTJual", EditKodeTJual},
        {"BuktiTLPB", EditKodeTLPB}, {"KdMSup", EditKodeMSup},
        {"NmMSup", EditNamaMSup},    {"BuktiTBeli", EditKodeTBeli},
        {"BuktiTRBeli", EditKodeTRBeli}};
    for (const auto& [column, edit] : numbers)
        AddLikeFilter(Sql, QStringLiteral("  AND %1 like ").arg(QLatin1String(column)),
                      edit->text());
    Sql << DateRangeLine(QStringLiteral("TglTSJ"), EditTglAwal->date(), EditTglAkhir->date());
    // Position 0 is "Semua" and adds nothing. "Peminjaman Barang" at position 3 gives JenisTSJ =
    // 2, and "Kirim Contoh" at 4 gives 3.
    if (ComboBoxJenis->currentIndex() > 0)
        Sql << QStringLiteral("  AND JenisTSJ = ") + SqlInt(ComboBoxJenis->currentIndex() - 1);
    RealisasiLines(Sql);
    // ORDER BY has to close the statement, so new conditions belong above this line.
    Sql << Order();
}

void TFormqoINLTSJHrn::GetDetail1SQL(QStringList& Sql)
{
    QString lines;
    // On failure the detail adds nothing to Sql, the same as the master.
    if (!DBTSJ->BuildDetailSql(false, EditTglRealisasi->date(), lines))
        return;
    Sql << QStringLiteral("SELECT * FROM ( ") << lines << QStringLiteral(") TSJD") << VoidLine();
    PartyFilters(Sql, true);
    Sql << DateRangeLine(QStringLiteral("TglTSJ"), EditTglAwal->date(), EditTglAkhir->date())
        << Order();
}

void TFormqoINLTSJHrn::GetSettingSQL(QStringList& Sql)
{
    // One name for each grouping entry of FormShow, in the same order.
    SettingLine(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSales"), QStringLiteral("MCust"),
                      QStringLiteral("MSup")});
}

void TFormqoINLTSJHrn::BeforeShow()
{
    // The texts are set after the layout has been loaded, so they are put on the layout in use.
    LoadTemplateOrBuiltIn(QStringLiteral("qoINLTSJHrn"));
    SetCompanyTexts();
    SetPeriodText();
}
