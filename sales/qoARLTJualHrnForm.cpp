/*
 * Builds the queries of a daily sales report that covers either invoices or returns in one form.
 * The selected kind, read through Returns(), decides the source list, the column names, the
 * pickers and the template, so these must change together. FormShow fills the combo boxes that the
 * other methods read by index. The master query takes all the filters, the detail query leaves out
 * the document numbers, and both end in the same Order().
 */
#include "sales/qoARLTJualHrnForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "inventory/qoINTLPB.h"
#include "inventory/qoINTSJ.h"
#include "sales/qoARTJual.h"
#include "sales/qoARTPenawaran.h"
#include "sales/qoARTRJual.h"
#include "sales/qoARTSO.h"

TFormqoARLTJualHrn::TFormqoARLTJualHrn(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                       int MenuId)
    : TFormqoARLDocReport(Owner, Global, User, MenuId),
      DBTJual(new TDBTJual(this, Global)),
      DBTRJual(new TDBTRJual(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTSJ(new TDBTSJ(this, Global)),
      DBTLPB(new TDBTLPB(this, Global))
{
    setObjectName(QStringLiteral("FormqoARLTJualHrn"));
    setWindowTitle(QStringLiteral("Laporan Penjualan Harian"));
    GroupBox1->setTitle(QStringLiteral("Sales"));
    GroupBox2->setTitle(QStringLiteral("Customer"));
    // NumberGroup returns the editor and fills in the button pointer passed to it, so these calls
    // must come before the AddPicker calls that use both.
    EditKodeTJual = NumberGroup("EditKodeTJual", QStringLiteral("Invoice"), ButtonBrowseKodeTJual,
                                0, 2);
    EditKodeTPenawaran = NumberGroup("EditKodeTPenawaran", QStringLiteral("Penawaran Harga"),
                                     ButtonBrowseKodeTPenawaran, 1, 0);
    EditKodeTSO = NumberGroup("EditKodeTSO", QStringLiteral("PO In"), ButtonBrowseKodeTSO, 1, 1);
    EditKodeTSJ = NumberGroup("EditKodeTSJ", QStringLiteral("Surat Jalan"), ButtonBrowseKodeTSJ,
                              1, 2);
    SalesPickers(EditKode1, ButtonBrowseKode1, EditNama1, ButtonBrowseNama1);
    CustPickers(EditKode2, ButtonBrowseKode2, EditNama2, ButtonBrowseNama2);
    // Returns() is asked when the picker opens, not when the form is built, so the same button
    // browses whichever kind is selected at that moment.
    AddPicker(EditKodeTJual, ButtonBrowseKodeTJual, [this] {
        return Returns() ? DBTRJual->Browse() : DBTJual->Browse();
    });
    AddPicker(EditKodeTPenawaran, ButtonBrowseKodeTPenawaran,
              [this] { return DBTPenawaran->Browse(); });
    AddPicker(EditKodeTSO, ButtonBrowseKodeTSO,
              [this] { return Returns() ? DBTJual->Browse() : DBTSO->Browse(); });
    AddPicker(EditKodeTSJ, ButtonBrowseKodeTSJ,
              [this] { return Returns() ? DBTLPB->Browse() : DBTSJ->Browse(); });
    // Connected last because the slot goes through the number editors, which have to exist by
    // then.
    connect(ComboBoxJenis, &QComboBox::currentIndexChanged, this,
            &TFormqoARLTJualHrn::ComboBoxJenisChange);
}

void TFormqoARLTJualHrn::FormShow()
{
    SetJenisItems(QStringLiteral("Tampilkan :"),
                  {QStringLiteral("Penjualan"), QStringLiteral("Retur Penjualan")});
    SetGroupItems({QStringLiteral("Tanggal"), QStringLiteral("Sales"), QStringLiteral("Customer")});
    ComboBoxOrder->clear();
    ComboBoxOrder->addItems({QStringLiteral("No. Bukti"), QStringLiteral("Tanggal Transaksi")});
    TFormqoARLDocReport::FormShow();
    // Called directly because Qt signals only a changed index: if the kind is the same as before,
    // no signal comes and the captions would not be set.
    ComboBoxJenisChange();
}

// Index 1 is the second entry given to SetJenisItems in FormShow. An empty combo box has index -1
// and so counts as invoices.
bool TFormqoARLTJualHrn::Returns() const
{
    return ComboBoxJenis->currentIndex() == 1;
}

void TFormqoARLTJualHrn::ComboBoxJenisChange()
{
    const bool returns = Returns();
    // The group box is found as the direct parent of the editor. With any other parent the cast
    // gives null and the caption stays as it is.
    const auto title = [](TqoEdit* Edit, const char* Invoices, const char* ReturnsTitle, bool R) {
        if (auto* group = qobject_cast<QGroupBox*>(Edit->parentWidget()))
            group->setTitle(QString::fromUtf8(R ? ReturnsTitle : Invoices));
    };
    title(EditKodeTJual, "Invoice", "Retur Penjualan", returns);
    title(EditKodeTSO, "PO In", "Invoice", returns);
    title(EditKodeTSJ, "Surat Jalan", "Penerimaan Barang", returns);
}

// The code columns stand in the sequence of the groups after "Tanggal". The number and date
// columns carry the document's name, so they switch with the kind.
QString TFormqoARLTJualHrn::Order() const
{
    const bool r = Returns();
    return OrderLine({QStringLiteral("KdMSales"), QStringLiteral("KdMCust")},
                     r ? QStringLiteral("BuktiTRJual") : QStringLiteral("BuktiTJual"),
                     r ? QStringLiteral("TglTRJual") : QStringLiteral("TglTJual"));
}

void TFormqoARLTJualHrn::GetMasterSQL(QStringList& Sql)
{
    const bool r = Returns();
    if (r) {
        Sql << QStringLiteral("SELECT * FROM ( ") + TDBTRJual::BuildListSql(false, true) +
                   QStringLiteral(") TRJual");
    } else {
        QString list;
        // Nothing has been appended yet, so a failed list leaves Sql as it came in rather than
        // with half a statement.
        if (!DBTJual->BuildListSql(false, true, -1, list))
            return;
        Sql << QStringLiteral("SELECT * FROM ( ") + list + QStringLiteral(") TJual");
    }
    // This line has to come before the filters: it opens the WHERE clause that they continue. The
    // derived table around the list lets them name its output columns.
    Sql << VoidLine();
    // For returns the order editor searches the invoice and the delivery editor the goods
    // receipt they came back on.
    LikeLines(Sql, {{QStringLiteral("KdMSales"), EditKode1},
                    {QStringLiteral("NmMSales"), EditNama1},
                    {QStringLiteral("KdMCust"), EditKode2},
                    {QStringLiteral("NmMCust"), EditNama2},
                    {r ? QStringLiteral("BuktiTRJual") : QStringLiteral("BuktiTJual"), EditKodeTJual},
                    {QStringLiteral("BuktiTPenawaran"), EditKodeTPenawaran},
                    {r ? QStringLiteral("BuktiTJual") : QStringLiteral("BuktiTSO"), EditKodeTSO},
                    {r ? QStringLiteral("BuktiTLPB") : QStringLiteral("BuktiTSJ"), EditKodeTSJ}});
    Sql << DateRangeLine(r ? QStringLiteral("TglTRJual") : QStringLiteral("TglTJual"),
                         EditTglAwal->date(), EditTglAkhir->date())
        << Order();
}

// Repeats the void, party and period conditions of GetMasterSQL. A change to one of these there
// belongs here too, or the lines fetched no longer match the documents.
void TFormqoARLTJualHrn::GetDetail1SQL(QStringList& Sql)
{
    const bool r = Returns();
    Sql << QStringLiteral("SELECT * FROM ( ") +
               (r ? TDBTRJual::BuildDetailSql() + QStringLiteral(") TRJualD")
                  : TDBTJual::BuildDetailSql() + QStringLiteral(") TJualD"))
        << VoidLine();
    // The document numbers narrow the documents; their lines follow them through the link.
    LikeLines(Sql, {{QStringLiteral("KdMSales"), EditKode1},
                    {QStringLiteral("NmMSales"), EditNama1},
                    {QStringLiteral("KdMCust"), EditKode2},
                    {QStringLiteral("NmMCust"), EditNama2}});
    Sql << DateRangeLine(r ? QStringLiteral("TglTRJual") : QStringLiteral("TglTJual"),
                         EditTglAwal->date(), EditTglAkhir->date())
        << Order();
}

void TFormqoARLTJualHrn::GetSettingSQL(QStringList& Sql)
{
    SettingLines(Sql, {QStringLiteral("Tgl"), QStringLiteral("MSales"), QStringLiteral("MCust")});
}

// Uses the same test as the queries, because the field names differ by kind: BuktiTRJual and
// TglTRJual for returns, BuktiTJual and TglTJual for invoices.
void TFormqoARLTJualHrn::BeforeShow()
{
    ShowTemplate(Returns() ? QStringLiteral("qoARLTRJualHrn") : QStringLiteral("qoARLTJualHrn"));
}
