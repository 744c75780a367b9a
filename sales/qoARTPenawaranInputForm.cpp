/*
 * Builds the entry window of a quotation and moves its values between the caller's record and the
 * editors. The constructor adds the quotation's own editors to the layouts of the sales base,
 * declares the line fields, sets up the line grid and binds the tables to the record last.
 * LoadData fills the editors from the record and CopyToRecord takes them back, with ValidateData
 * as the check on the input. SetMode locks or unlocks the added editors along with those of the
 * base.
 */
#include "sales/qoARTPenawaranInputForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoMemDataSet.h"

namespace {

// The list window passes the same code to SalesDocument as a literal of its own.
const QString kRTW = QStringLiteral("RTW");

TqoIntegerEdit* countEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoIntegerEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    // Validity and warranty length both get their editor here, and neither may be negative.
    e->SetAllowNeg(false);
    e->setMaximumWidth(80);
    return e;
}

// Upper case is off unless asked for; the customer's request number is the one field here that
// turns it on.
TqoEdit* textEdit(QWidget* Parent, const char* Name, bool UpperCase = false)
{
    auto* e = new TqoEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->SetUpperCase(UpperCase);
    return e;
}

// The editor followed by its unit ("hari", a unit combo).
QHBoxLayout* withUnit(QWidget* Editor, QWidget* Unit)
{
    // The layout has no parent yet: the caller must put it into another layout, which then owns
    // it. The stretch at the end takes the spare width, so the unit stays right beside its editor.
    auto* row = new QHBoxLayout;
    row->addWidget(Editor);
    row->addWidget(Unit);
    row->addStretch();
    return row;
}

}  // namespace

// Record is the caller's pointer, not a copy, so it must outlive the window and CopyToRecord
// changes the caller's data directly.
TFormqoARTPenawaranInput::TFormqoARTPenawaranInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                                   int MenuId, TTPenawaran* Record_, int Mode)
    : TFormqoARItemDocInput(Owner, Global, User, MenuId, Mode, true),
      Record(Record_),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBTPenawaranD(new TDBTPenawaranD(this, Global))
{
    setWindowTitle(QStringLiteral("Penawaran"));
    LogCode = kRTW;
    Parts = {QStringLiteral("qoARTSO"), QStringLiteral("BuktiTSO"), QStringLiteral("PO In")};

    ComboBoxStatusPenawaran = new QComboBox(this);
    ComboBoxStatusPenawaran->setObjectName(QStringLiteral("ComboBoxStatusPenawaran"));
    // The position in this list is the stored StatusPenawaran, as LoadData and CopyToRecord use
    // the index itself: choosing Ditolak stores 2. Reordering the items or inserting one before
    // the end would change the meaning of saved quotations.
    ComboBoxStatusPenawaran->addItems({QStringLiteral("Baru"), QStringLiteral("Diterima"),
                                       QStringLiteral("Ditolak"), QStringLiteral("Pending")});
    MasterLayout->addWidget(NewCaption(QStringLiteral("Status :"), false, "LabelStatusPenawaran"), 2, 0);
    MasterLayout->addWidget(ComboBoxStatusPenawaran, 2, 1);
    EditMasaBerlaku = countEdit(this, "EditMasaBerlaku");
    auto* hari = new QLabel(QStringLiteral("hari"), this);
    hari->setObjectName(QStringLiteral("LabelMasaBerlakuHari"));
    MasterLayout->addWidget(NewCaption(QStringLiteral("Masa Berlaku :"), false, "LabelMasaBerlaku"), 3, 0);
    MasterLayout->addLayout(withUnit(EditMasaBerlaku, hari), 3, 1);

    EditAttn = textEdit(this, "EditAttn");
    PartyLayout->addWidget(NewCaption(QStringLiteral("Attn :"), false, "LabelAttn"), 3, 0);
    PartyLayout->addWidget(EditAttn, 3, 1);
    EditNoPermintaanPenawaran = textEdit(this, "EditNoPermintaanPenawaran", true);
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. Permintaan Penawaran :"), false,
                                      "LabelNoPermintaanPenawaran"), 4, 0);
    PartyLayout->addWidget(EditNoPermintaanPenawaran, 4, 1);

    EditTempatPenyerahan = textEdit(this, "EditTempatPenyerahan");
    TermsLayout->addWidget(NewCaption(QStringLiteral("Tempat Penyerahan :"), false, "LabelTempatPenyerahan"), 4, 0);
    TermsLayout->addWidget(EditTempatPenyerahan, 4, 1);
    EditGaransiValue = countEdit(this, "EditGaransiValue");
    ComboBoxGaransiJangkaWaktu = new QComboBox(this);
    ComboBoxGaransiJangkaWaktu->setObjectName(QStringLiteral("ComboBoxGaransiJangkaWaktu"));
    // The index is stored here too, as GaransiJangkaWaktu: a value of 6 with index 1 is a warranty
    // of 6 Bulan. New units can go only at the end.
    ComboBoxGaransiJangkaWaktu->addItems({QStringLiteral("Tahun"), QStringLiteral("Bulan"),
                                          QStringLiteral("Minggu"), QStringLiteral("Hari")});
    TermsLayout->addWidget(NewCaption(QStringLiteral("Garansi :"), false, "LabelGaransi"), 5, 0);
    TermsLayout->addLayout(withUnit(EditGaransiValue, ComboBoxGaransiJangkaWaktu), 5, 1);

    // The casts give the braced list one element type, without which the loop does not compile.
    // SetMode repeats the same seven editors, so an editor added here belongs there as well.
    for (QWidget* e : {static_cast<QWidget*>(ComboBoxStatusPenawaran), static_cast<QWidget*>(EditMasaBerlaku),
                       static_cast<QWidget*>(EditAttn), static_cast<QWidget*>(EditNoPermintaanPenawaran),
                       static_cast<QWidget*>(EditTempatPenyerahan), static_cast<QWidget*>(EditGaransiValue),
                       static_cast<QWidget*>(ComboBoxGaransiJangkaWaktu)})
        WatchEditor(e);

    // The fields are declared before the grid set-up, which refers to some of them by name.
    TDBTPenawaranD::DefineFields(*ClientDataSet);
    SetupItemLines(QStringLiteral("IdTPenawaranD"), QStringLiteral("IdTPenawaran"),
                   {{QStringLiteral("DeliveryTime"), QStringLiteral("Delivery Time"), 150},
                    {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 200}},
                   270, false);
    resize(1100, 640);

    // Comes last, when the editors and the line data set exist. The member pointer lets the base
    // reach the date without knowing the record's type.
    BindDocument(DBTPenawaran, DBTPenawaranD, Record, &TTPenawaran::TglTPenawaran);
}

// Extends the base's pairs of editor and column name with the three free-text editors; numbers and
// combo boxes are left out. The names must match the columns of the quotation table.
QList<std::pair<QWidget*, QString>> TFormqoARTPenawaranInput::ColumnEditors() const
{
    return TFormqoARItemDocInput::ColumnEditors() +
           QList<std::pair<QWidget*, QString>>{{EditAttn, QStringLiteral("Attn")},
                                               {EditNoPermintaanPenawaran, QStringLiteral("NoPermintaanPenawaran")},
                                               {EditTempatPenyerahan, QStringLiteral("TempatPenyerahan")}};
}

void TFormqoARTPenawaranInput::SetMode(int mode)
{
    TFormqoARItemDocInput::SetMode(mode);
    // Runs for each mode, not just 3, so leaving viewing makes the editors writable again.
    for (QWidget* e : {static_cast<QWidget*>(ComboBoxStatusPenawaran), static_cast<QWidget*>(EditMasaBerlaku),
                       static_cast<QWidget*>(EditAttn), static_cast<QWidget*>(EditNoPermintaanPenawaran),
                       static_cast<QWidget*>(EditTempatPenyerahan), static_cast<QWidget*>(EditGaransiValue),
                       static_cast<QWidget*>(ComboBoxGaransiJangkaWaktu)})
        SetEditorReadOnly(e, mode == 3);
}

void TFormqoARTPenawaranInput::LoadData()
{
    if (Mode == 1) {
        // A new quotation's defaults; the currency is the customer's once one is chosen.
        const TTPenawaran cleared;
        // The terms are reset on the caller's record, so values left there do not carry over: 30
        // days' validity, CaraBayar 0, a warranty of 1 Tahun. Fields not named in this block, such
        // as the customer or the status, keep what the caller put in them.
        Record->MasaBerlaku = cleared.MasaBerlaku;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->CaraBayarKeterangan.clear();
        Record->GaransiValue = cleared.GaransiValue;
        Record->GaransiJangkaWaktu = cleared.GaransiJangkaWaktu;
        // Taken from the currency table because the record's own default is 0, which names no
        // currency.
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTPenawaran, Record->TglTPenawaran, Record->Keterangan);
    ComboBoxStatusPenawaran->setCurrentIndex(Record->StatusPenawaran);
    ShowParties(Record->IdMSales, Record->IdMSalesManager, Record->IdMCust);
    EditAttn->setText(Record->Attn);
    EditNoPermintaanPenawaran->setText(Record->NoPermintaanPenawaran);
    EditMasaBerlaku->SetValue(Record->MasaBerlaku);
    ShowTermsOf(*Record);
    EditTempatPenyerahan->setText(Record->TempatPenyerahan);
    EditGaransiValue->SetValue(Record->GaransiValue);
    ComboBoxGaransiJangkaWaktu->setCurrentIndex(Record->GaransiJangkaWaktu);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    // The condition can simply be appended because BuildSelectSql ends without a WHERE clause.
    // Sorting by the line key gives the lines a fixed order.
    LoadLinesOf(TDBTPenawaranD::BuildSelectSql() + QStringLiteral(" WHERE TPenawaranD.IdTPenawaran = ") +
                SqlInt(Record->IdTPenawaran) + QStringLiteral(" ORDER BY TPenawaranD.IdTPenawaranD"));
    // Follows the loading of the lines, so the amounts saved in the record are the last ones
    // written to the totals.
    ShowStoredTotals(*Record);
    // With the number selected, typing replaces it.
    if (Mode == 1) EditBukti->selectAll();
}

bool TFormqoARTPenawaranInput::ValidateData()
{
    // The base posts the line being typed and checks number and date first.
    return TFormqoARItemDocInput::ValidateData() && CheckParties(Record->IdMSalesManager);
}

// The counterpart of LoadData: an editor filled there but not read here would lose its changes on
// saving. The document number, the void mark, the counters and the audit fields are not assigned
// in this body.
void TFormqoARTPenawaranInput::CopyToRecord()
{
    Record->TglTPenawaran = EditTgl->dateTime();
    // A combo box with nothing selected gives -1; the lower bound turns that into 0, Baru.
    Record->StatusPenawaran = std::max(0, ComboBoxStatusPenawaran->currentIndex());
    PartiesInto(*Record);
    Record->Attn = EditAttn->text();
    Record->NoPermintaanPenawaran = EditNoPermintaanPenawaran->text();
    Record->MasaBerlaku = EditMasaBerlaku->Value();
    TermsInto(*Record);
    Record->TempatPenyerahan = EditTempatPenyerahan->text();
    Record->GaransiValue = EditGaransiValue->Value();
    Record->GaransiJangkaWaktu = std::max(0, ComboBoxGaransiJangkaWaktu->currentIndex());
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}
