/*
 * Builds a quotation report with two views, chosen by PerItem(): quotations with their lines as
 * detail, or the lines themselves as master rows with no detail query. ComboBoxJenisChange keeps
 * the filters and groups in step with the view, and GetMasterSQL applies the item filters only in
 * the item view. Both views share the document, period and status conditions and the sort line.
 * The item view also has its own Excel sheet, fed from the master query text; the other view
 * leaves the export to the base class.
 */
#include "sales/qoARLTPenawaranHrnForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/qoFunction.h"
#include "foundation/qoReportExcel.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINMKategoriBrg.h"
#include "inventory/qoINMStn.h"
#include "sales/qoARTPenawaran.h"

TFormqoARLTPenawaranHrn::TFormqoARLTPenawaranHrn(QWidget* Owner, TqoGlobal* Global,
                                                 TMUser* User, int MenuId)
    : TFormqoARLDocReport(Owner, Global, User, MenuId),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBMKategoriBrg(new TDBMKategoriBrg(this, Global)),
      DBMMerk(new TDBMMerk(this, Global)),
      DBMBrg(new TDBMBrg(this, Global, 1))
{
    setObjectName(QStringLiteral("FormqoARLTPenawaranHrn"));
    setWindowTitle(QStringLiteral("Laporan Penawaran Harga Harian"));
    GroupBox1->setTitle(QStringLiteral("Sales"));
    GroupBox2->setTitle(QStringLiteral("Customer"));
    EditKodeTPenawaran = NumberGroup("EditKodeTPenawaran", QStringLiteral("Penawaran Harga"),
                                     ButtonBrowseKodeTPenawaran, 0, 2);
    // PartyGroup fills in the two editors and two buttons passed to it, so the groups must be made
    // before the pickers below are attached to them.
    PartyGroup("MKategoriBrg", QStringLiteral("Kategori Barang"), EditKodeMKategoriBrg,
               EditNamaMKategoriBrg, ButtonBrowseKodeMKategoriBrg, ButtonBrowseNamaMKategoriBrg, 1,
               0);
    PartyGroup("MMerk", QStringLiteral("Merk"), EditKodeMMerk, EditNamaMMerk,
               ButtonBrowseKodeMMerk, ButtonBrowseNamaMMerk, 1, 1);
    PartyGroup("MBrg", QStringLiteral("Barang"), EditKodeMBrg, EditNamaMBrg, ButtonBrowseKodeMBrg,
               ButtonBrowseNamaMBrg, 1, 2);
    // Created empty here; FormShow supplies the entries, whose sequence StatusLine depends on.
    ComboBoxStatus = new QComboBox(this);
    ComboBoxStatus->setObjectName(QStringLiteral("ComboBoxStatus"));
    AddOption(new QLabel(QStringLiteral("Status :"), this));
    AddOption(ComboBoxStatus);

    SalesPickers(EditKode1, ButtonBrowseKode1, EditNama1, ButtonBrowseNama1);
    CustPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    AddPicker(EditKodeTPenawaran, ButtonBrowseKodeTPenawaran,
              [this] { return DBTPenawaran->Browse(); });
    auto kategori = [this] { return DBMKategoriBrg->Browse(); };
    auto merk = [this] { return DBMMerk->Browse(); };
    auto brg = [this] { return DBMBrg->Browse(); };
    AddPicker(EditKodeMKategoriBrg, ButtonBrowseKodeMKategoriBrg, kategori, 0);
    AddPicker(EditNamaMKategoriBrg, ButtonBrowseNamaMKategoriBrg, kategori, 1, true);
    AddPicker(EditKodeMMerk, ButtonBrowseKodeMMerk, merk, 0);
    AddPicker(EditNamaMMerk, ButtonBrowseNamaMMerk, merk, 1, true);
    AddPicker(EditKodeMBrg, ButtonBrowseKodeMBrg, brg, 0);
    AddPicker(EditNamaMBrg, ButtonBrowseNamaMBrg, brg, 1, true);
    // Connected once all the item editors exist, since the slot sets each of them read-only or
    // open.
    connect(ComboBoxJenis, &QComboBox::currentIndexChanged, this,
            &TFormqoARLTPenawaranHrn::ComboBoxJenisChange);
}

// Refills the choices on each showing and starts with the document view and status "Semua".
void TFormqoARLTPenawaranHrn::FormShow()
{
    SetJenisItems(QStringLiteral("Tampilkan :"),
                  {QStringLiteral("per Transaksi Penawaran"), QStringLiteral("per Barang")});
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Sales"), QStringLiteral("Customer")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    ComboBoxStatus->clear();
    ComboBoxStatus->addItems({QStringLiteral("Semua"), QStringLiteral("Baru"),
                              QStringLiteral("Diterima"), QStringLiteral("Ditolak"),
                              QStringLiteral("Pending")});
    ComboBoxStatus->setCurrentIndex(0);
    TFormqoARLDocReport::FormShow();
    ComboBoxJenis->setCurrentIndex(0);
    // Setting index 0 when it is already 0 sends no signal, so the slot is called directly to
    // bring the filters and groups into line with the view.
    ComboBoxJenisChange();
}

// Index 1 is "per Barang", the second entry set in FormShow. An empty combo box (-1) counts as the
// document view.
bool TFormqoARLTPenawaranHrn::PerItem() const
{
    return ComboBoxJenis->currentIndex() == 1;
}

void TFormqoARLTPenawaranHrn::ComboBoxJenisChange()
{
    const bool perItem = PerItem();
    // The item editors keep their text when they turn read-only. It has no effect in the document
    // view, because GetMasterSQL adds the item filters only per item.
    for (TqoEdit* e : {EditKodeMKategoriBrg, EditNamaMKategoriBrg, EditKodeMMerk, EditNamaMMerk,
                       EditKodeMBrg, EditNamaMBrg})
        e->SetReadOnly(!perItem);
    // The item query has a fixed "Void = 0" in place of VoidLine(), so the check box would change
    // nothing there.
    CheckBoxShowVoid->setEnabled(!perItem);
    QStringList groups{QStringLiteral("Tanggal"), QStringLiteral("Sales"),
                       QStringLiteral("Customer")};
    if (perItem)
        groups << QStringLiteral("Kategori Barang") << QStringLiteral("Merk")
               << QStringLiteral("Barang");
    // The list is refilled before the index is set, because index 3, "Kategori Barang", exists
    // only once the three item groups have been added. The document view goes back to index 0,
    // "Tanggal".
    SetGroupItems(groups);
    ComboBoxGroup->setCurrentIndex(perItem ? 3 : 0);
}

// Turns the list position into the stored status by taking off one for "Semua". "Diterima" at
// index 2 gives "AND StatusPenawaran = 1"; "Semua" at 0, or no selection at -1, adds no condition.
// A new entry placed between the others in FormShow would shift the values after it.
void TFormqoARLTPenawaranHrn::StatusLine(QStringList& Sql) const
{
    if (const int status = ComboBoxStatus->currentIndex(); status > 0)
        Sql << QStringLiteral("  AND StatusPenawaran = ") + SqlInt(status - 1);
}

// The five code columns follow the sequence of the groups after "Tanggal". The last three belong
// to the item groups, which are offered only in the item view.
QString TFormqoARLTPenawaranHrn::Order() const
{
    return OrderLine({QStringLiteral("KdMSales"), QStringLiteral("KdMCust"),
                      QStringLiteral("KdMKategoriBrg"), QStringLiteral("KdMMerk"),
                      QStringLiteral("KdMBrg")},
                     QStringLiteral("BuktiTPenawaran"), QStringLiteral("TglTPenawaran"));
}

void TFormqoARLTPenawaranHrn::GetMasterSQL(QStringList& Sql)
{
    // Kept in one list so that both views filter the documents in the same way.
    const QList<TLikeFilter> documents{{QStringLiteral("KdMSales"), EditKode1},
                                       {QStringLiteral("NmMSales"), EditNama1},
                                       {QStringLiteral("KdMCust"), EditKode2},
                                       {QStringLiteral("NmMCust"), EditNama2},
                                       {QStringLiteral("BuktiTPenawaran"), EditKodeTPenawaran}};
    // Both branches close this subquery with the alias TPenawaran, which the outer select list
    // names.
    Sql << QStringLiteral("SELECT TPenawaran.*") << QStringLiteral("FROM ( ");
    if (PerItem()) {
        QString lines;
        if (!DBTPenawaran->BuildLineListSql(lines)) {
            // The SELECT and FROM lines are already in Sql at this point, so returning without
            // clearing would leave a broken statement.
            Sql.clear();  // the error has been shown; nothing to open
            return;
        }
        // Void quotations never count per item.
        Sql << lines << QStringLiteral(") TPenawaran") << QStringLiteral("WHERE Void = 0");
        LikeLines(Sql, documents);
        LikeLines(Sql, {{QStringLiteral("KdMKategoriBrg"), EditKodeMKategoriBrg},
                        {QStringLiteral("NmMKategoriBrg"), EditNamaMKategoriBrg},
                        {QStringLiteral("KdMMerk"), EditKodeMMerk},
                        {QStringLiteral("NmMMerk"), EditNamaMMerk},
                        {QStringLiteral("KdMBrg"), EditKodeMBrg},
                        {QStringLiteral("NmMBrg"), EditNamaMBrg}});
    } else {
        Sql << DBTPenawaran->BuildLinkedListSql() << QStringLiteral(") TPenawaran") << VoidLine();
        LikeLines(Sql, documents);
    }
    // The lines from here on are common to both views. They can start with AND because each branch
    // has opened the WHERE clause, with "Void = 0" or with VoidLine().
    Sql << DateRangeLine(QStringLiteral("TglTPenawaran"), EditTglAwal->date(),
                         EditTglAkhir->date());
    StatusLine(Sql);
    Sql << Order();
}

void TFormqoARLTPenawaranHrn::GetDetail1SQL(QStringList& Sql)
{
    if (PerItem())
        return;  // the lines are the master rows
    QString lines;
    // A failed build leaves Sql untouched, since the first line is appended only after it.
    if (!DBTPenawaran->BuildDetailSql(lines))
        return;
    Sql << QStringLiteral("SELECT * FROM ( ") << lines << QStringLiteral(") TPenawaranD")
        << VoidLine();
    // Status and quotation number are not tested here, so the result can hold lines of quotations
    // that the master query leaves out.
    LikeLines(Sql, {{QStringLiteral("KdMSales"), EditKode1},
                    {QStringLiteral("NmMSales"), EditNama1},
                    {QStringLiteral("KdMCust"), EditKode2},
                    {QStringLiteral("NmMCust"), EditNama2}});
    Sql << DateRangeLine(QStringLiteral("TglTPenawaran"), EditTglAwal->date(),
                         EditTglAkhir->date())
        << Order();
}

// All six names are passed in both views, in the sequence of the full group list: date, salesman,
// customer, category, brand, item.
void TFormqoARLTPenawaranHrn::GetSettingSQL(QStringList& Sql)
{
    SettingLines(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSales"), QStringLiteral("MCust"),
                       QStringLiteral("MKategoriBrg"), QStringLiteral("MMerk"),
                       QStringLiteral("MBrg")});
}

// The item view needs its own template because its master rows are quotation lines and it has no
// detail rows.
void TFormqoARLTPenawaranHrn::BeforeShow()
{
    ShowTemplate(PerItem() ? QStringLiteral("qoARLRekapTPenawaran")
                           : QStringLiteral("qoARLTPenawaranHrn"));
}

void TFormqoARLTPenawaranHrn::ExportToExcel()
{
    if (!PerItem()) {
        TFormqoARLDocReport::ExportToExcel();
        return;
    }
    namespace FT = TqoFieldType;
    // Field is either a column of the master query or, after "=", a formula with column names in
    // angle brackets. Total asks for a sum under the column; it is off for the unit price, where a
    // sum would mean nothing.
    struct Column {
        const char* Caption;
        const char* Field;
        int Type, Width;
        bool Total;
    };
    // Worked line: HrgStn 1000, DiscV 50, QtySO 3 and QtySJ 2 give "Hrg Stn" 950, "Qty PO In/SJ" 5
    // and "SubTotal PO In/SJ" 5 * 950 = 4750.
    static const Column columns[] = {
        {"Status", "StatusPenawaranStr", FT::String, 10, false},
        {"No. Bukti", "BuktiTPenawaran", FT::String, 16, false},
        {"Tanggal", "TglTPenawaran", FT::Date, 12, false},
        {"Sales", "KdMSales", FT::String, 25, false},
        {"Customer", "NmMCust", FT::String, 40, false},
        {"Cara Bayar", "CaraBayarStr", FT::String, 16, false},
        {"Kode Barang", "KdMBrg", FT::String, 16, false},
        {"Nama Barang", "NmMBrg", FT::String, 48, false},
        {"Merk", "NmMMerk", FT::String, 12, false},
        {"Kategori", "NmMKategoriBrg", FT::String, 25, false},
        {"Qty Penawaran", "Qty", FT::Integer, 12, true},
        {"Stn", "KdMStn", FT::String, 10, false},
        {"Hrg Stn", "=<HrgStn> - <DiscV>", FT::Float, 12, false},
        {"SubTotal Penawaran", "SubTotal", FT::Float, 12, true},
        {"Qty PO In/SJ", "=<QtySO> + <QtySJ>", FT::Integer, 12, true},
        {"SubTotal PO In/SJ", "=(<QtySO> + <QtySJ>) * (<HrgStn> - <DiscV>)", FT::Float, 12, true},
    };
    const QString title = QStringLiteral("Rekapitulasi Penawaran Harga");
    ReportExcel->Title = title;
    ReportExcel->SubTitle = PeriodText();
    // The sheet reads the stored master text, so it has the filters and sorting that went into
    // that text. Its columns must be present in the item query.
    ReportExcel->SQL = QStringList{MasterSQLText};
    ReportExcel->FileName = ExportFileName(title, QDateTime::currentDateTime());
    // ReportExcel outlives this call; without clearing, a second export would add the same columns
    // again.
    ReportExcel->Columns.Clear();
    for (const Column& c : columns)
        ReportExcel->Columns.AddWithTotal(QLatin1String(c.Caption), QLatin1String(c.Field), c.Type,
                                          c.Width, c.Total);
    RunReportExcel();
}
