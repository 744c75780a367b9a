/*
 * Builds the daily purchase order report from the SQL that TDBTPO supplies. GetMasterSQL() wraps
 * the order list and GetDetail1SQL() the order lines; SharedLines() and Order() give both the same
 * void, supplier and period limits and the same sorting. The number fields and the realisation
 * choice act on the master query alone. Either query is left empty when TDBTPO cannot build its
 * part.
 */
#include "purchasing/qoAPLTPOHrnForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoAPMSup.h"
#include "purchasing/qoAPTPO.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTSO.h"

TFormqoAPLTPOHrn::TFormqoAPLTPOHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId)
    : TFormqoDocReport(Owner, Global, User, MenuId),
      DBMSup(new TDBMSup(this, Global)),
      DBTPO(new TDBTPO(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPLTPOHrn"));
    setWindowTitle(QStringLiteral("Laporan PO Out Harian"));
    GroupBox1->setTitle(QStringLiteral("Supplier"));
    AsNumberGroup(GroupBox2, QStringLiteral("PO Out"));
    EditKodeTPenawaran = NumberGroup("EditKodeTPenawaran", QStringLiteral("Penawaran Harga"),
                                     ButtonBrowseKodeTPenawaran, 0, 2);
    EditKodeTSO = NumberGroup("EditKodeTSO", QStringLiteral("PO In"), ButtonBrowseKodeTSO, 1, 0);
    ComboBoxRealisasi = new QComboBox(this);
    ComboBoxRealisasi->setObjectName(QStringLiteral("ComboBoxRealisasi"));
    AddOption(new QLabel(QStringLiteral("Realisasi :"), this));
    AddOption(ComboBoxRealisasi);
    // This report has a single kind of document, so the base window's kind choice is hidden and
    // the realisation choice is added instead.
    LabelJenis->hide();
    ComboBoxJenis->hide();

    auto sup = [this] { return DBMSup->Browse(); };
    AddPicker(EditKode1, ButtonBrowseKode1, sup, 0);
    AddPicker(EditNama1, ButtonBrowseNama1, sup, 1, true);
    AddPicker(EditKode2, ButtonBrowseKode2, [this] { return DBTPO->Browse(); });
    AddPicker(EditKodeTSO, ButtonBrowseKodeTSO, [this] { return DBTSO->Browse(); });
    AddPicker(EditKodeTPenawaran, ButtonBrowseKodeTPenawaran, [this] { return DBTPenawaran->Browse(); });
}

void TFormqoAPLTPOHrn::FormShow()
{
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Supplier")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    ComboBoxRealisasi->clear();
    // GetMasterSQL() reads these by position: 0 sets no condition, 1 asks for realised orders and
    // 2 for those not yet realised.
    ComboBoxRealisasi->addItems({QStringLiteral("Semua"), QStringLiteral("Sudah Terealisasi"),
                                 QStringLiteral("Belum Terealisasi")});
    TFormqoDocReport::FormShow();
    // Set after the base's FormShow(), so the window opens on all orders whatever the index was
    // before.
    ComboBoxRealisasi->setCurrentIndex(0);
}

void TFormqoAPLTPOHrn::SharedLines(QStringList& Sql) const
{
    // The void line comes first because it follows directly on the derived table, and the later
    // lines, here and in GetMasterSQL(), extend its condition with AND.
    Sql << VoidLine();
    LikeLines(Sql, {{QStringLiteral("KdMSup"), EditKode1}, {QStringLiteral("NmMSup"), EditNama1}});
    Sql << DateRangeLine(QStringLiteral("TglTPO"), EditTglAwal->date(), EditTglAkhir->date());
}

QString TFormqoAPLTPOHrn::Order() const
{
    return OrderLine({QStringLiteral("KdMSup")}, QStringLiteral("BuktiTPO"), QStringLiteral("TglTPO"));
}

void TFormqoAPLTPOHrn::GetMasterSQL(QStringList& Sql)
{
    QString list;
    if (!DBTPO->BuildListSql(false, true, -1, QString(), 0, list))
        return;  // the error has been shown; nothing to open
    // The outer SELECT turns the flag into a printable mark, 'v' for a realised order and an empty
    // text otherwise. IsTerealisasi itself stays available for the filter below.
    Sql << QStringLiteral("SELECT TPO.*")
        << QStringLiteral("     , IF(TPO.IsTerealisasi = 1, 'v', '') as IsTerealisasiStr ")
        << QStringLiteral("FROM ( ") << list << QStringLiteral(") TPO");
    SharedLines(Sql);
    LikeLines(Sql, {{QStringLiteral("BuktiTPO"), EditKode2},
                    {QStringLiteral("BuktiTSO"), EditKodeTSO},
                    {QStringLiteral("BuktiTPenawaran"), EditKodeTPenawaran}});
    // Index 2, for example, adds IsTerealisasi = 0, while index 0 adds no line. An index of -1,
    // when nothing is selected, also leaves the orders unfiltered.
    if (const int realisasi = ComboBoxRealisasi->currentIndex(); realisasi > 0)
        Sql << QStringLiteral("  AND IsTerealisasi = ") + SqlInt(realisasi == 1 ? 1 : 0);
    Sql << Order();
}

void TFormqoAPLTPOHrn::GetDetail1SQL(QStringList& Sql)
{
    QString lines;
    // Returns before anything is added, so a failed build leaves Sql as it came in and not half a
    // statement.
    if (!DBTPO->BuildDetailSql(lines))
        return;
    Sql << QStringLiteral("SELECT * FROM ( ") << lines << QStringLiteral(") TPOD");
    // The number fields and the realisation choice are not applied here, so this also fetches
    // lines of orders that the master query leaves out.
    SharedLines(Sql);
    Sql << Order();
}

void TFormqoAPLTPOHrn::GetSettingSQL(QStringList& Sql)
{
    SettingLine(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSup")});
    // Continues the select list begun by SettingLine(), hence the leading comma and the fixed
    // order of the two calls.
    Sql << QStringLiteral("     , ") + SqlStr(DBMCurrency->DefaultCode()) + QStringLiteral(" as KdMCurrencyDefault ");
}

void TFormqoAPLTPOHrn::BeforeShow()
{
    LoadTemplateOrBuiltIn(QStringLiteral("qoAPLTPOHrn"));
    SetCompanyTexts();
    SetPeriodText();
}
