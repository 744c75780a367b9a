/*
 * Runs the entry window of a purchase order, which can be typed or drawn from a sales order or a
 * quotation. A chosen number passes through chooseSource, which checks it, replaces the lines and
 * resets the header amounts. TSO and TPenawaran hold the accepted sources and are what the window
 * shows and saves; the text in their fields is only input. LoadData fills the window from Record,
 * and CopyToRecord writes it back once ValidateData has accepted the entries.
 */
#include "purchasing/qoAPTPOInputForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kPPO = QStringLiteral("PPO");

}  // namespace

TFormqoAPTPOInput::TFormqoAPTPOInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTPO* Record_,
                                     int Mode)
    : TFormqoAPPricedDocInput(Owner, Global, User, MenuId, Mode, kPPO, QStringLiteral("Dengan order ini, stock saat ini ")),
      Record(Record_),
      DBTPO(new TDBTPO(this, Global)),
      DBTPOD(new TDBTPOD(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global))
{
    setWindowTitle(QStringLiteral("PO Out / PO Ke Supplier"));
    LogCode = kPPO;
    Parts = {QStringLiteral("qoAPTBeli"), QStringLiteral("BuktiTBeli"), QStringLiteral("Pembelian barang")};

    // The sources, under number and date.
    SourceRow(EditBuktiTSO, ButtonBrowseTSO, "EditBuktiTSO", "ButtonBrowseTSO", QStringLiteral("No. PO Customer :"),
              "LabelBuktiTSO", 2)
        ->addStretch();
    SourceRow(EditBuktiTPenawaran, ButtonBrowseTPenawaran, "EditBuktiTPenawaran", "ButtonBrowseTPenawaran",
              QStringLiteral("No. Penawaran :"), "LabelBuktiTPenawaran", 3)
        ->addStretch();

    // The contact under the supplier, his currency and the rate.
    EditCP = new TqoEdit(this);
    EditCP->setObjectName(QStringLiteral("EditCP"));
    EditCP->SetUpperCase(true);
    PartyLayout->addWidget(NewCaption(QStringLiteral("Contact Person :"), false, "LabelCP"), 3, 0);
    PartyLayout->addWidget(EditCP, 3, 1, 1, 2);

    // Reference and delivery time with the terms.
    EditNoRef = new TqoEdit(this);
    EditNoRef->setObjectName(QStringLiteral("EditNoRef"));
    EditNoRef->SetUpperCase(true);
    TermsLayout->addWidget(NewCaption(QStringLiteral("No. Referensi :"), false, "LabelNoRef"), 3, 0);
    TermsLayout->addWidget(EditNoRef, 3, 1);
    EditDeliveryTime = new TqoIntegerEdit(this);
    EditDeliveryTime->setObjectName(QStringLiteral("EditDeliveryTime"));
    EditDeliveryTime->SetAllowNeg(false);
    EditDeliveryTime->setMaximumWidth(80);
    auto* delivery = new QHBoxLayout;
    delivery->addWidget(EditDeliveryTime);
    delivery->addWidget(new QLabel(QStringLiteral("hari"), this));
    delivery->addStretch();
    TermsLayout->addWidget(NewCaption(QStringLiteral("Delivery Time :"), false, "LabelDeliveryTime"), 4, 0);
    TermsLayout->addLayout(delivery, 4, 1);

    // The casts give the braced list one element type; without them the mixed editor classes would
    // not deduce to a common one.
    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTSO), static_cast<QWidget*>(EditBuktiTPenawaran),
                       static_cast<QWidget*>(EditCP), static_cast<QWidget*>(EditNoRef),
                       static_cast<QWidget*>(EditDeliveryTime)})
        WatchEditor(e);
    // The held number is read when editing finishes, not when the signal is connected, so it is
    // that of the source last accepted. The same goes for the quotation below.
    connect(EditBuktiTSO, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTSO, TSO.BuktiTSO, [this](const QString& n) { chooseSource(true, n); });
    });
    connect(EditBuktiTPenawaran, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTPenawaran, TPenawaran.BuktiTPenawaran, [this](const QString& n) { chooseSource(false, n); });
    });
    connect(ButtonBrowseTSO, &QPushButton::clicked, this, [this] { BrowseTSO(); });
    connect(ButtonBrowseTPenawaran, &QPushButton::clicked, this, [this] { BrowseTPenawaran(); });

    // The line fields are defined before the lines are set up and the document is bound, as both
    // build on this data set.
    TDBTPOD::DefineFields(*ClientDataSet);
    SetupPurchaseLines(QStringLiteral("IdTPOD"), QStringLiteral("IdTPO"));
    resize(1000, 640);

    BindDocument(DBTPO, DBTPOD, Record, &TTPO::TglTPO);
}

QList<std::pair<QWidget*, QString>> TFormqoAPTPOInput::ColumnEditors() const
{
    return TFormqoAPPricedDocInput::ColumnEditors() +
           QList<std::pair<QWidget*, QString>>{{EditCP, QStringLiteral("CP")}, {EditNoRef, QStringLiteral("NoRef")}};
}

// Mode 3 is viewing and makes the order's own editors read-only. The source fields are left to
// showSources, which depends on the held sources as well. It reads the member Mode, not this
// argument, so it has to follow the base call.
void TFormqoAPTPOInput::SetMode(int mode)
{
    TFormqoAPPricedDocInput::SetMode(mode);
    const bool view = mode == 3;
    for (QWidget* e : {static_cast<QWidget*>(EditCP), static_cast<QWidget*>(EditNoRef),
                       static_cast<QWidget*>(EditDeliveryTime)})
        SetEditorReadOnly(e, view);
    showSources();
}

// Writes the accepted numbers over whatever the fields contain, then passes on which sources are
// held. The ids are tested inside lambdas, so the test reads TSO and TPenawaran as they are when
// it is called.
void TFormqoAPTPOInput::showSources()
{
    EditBuktiTSO->setText(TSO.BuktiTSO);
    EditBuktiTPenawaran->setText(TPenawaran.BuktiTPenawaran);
    // A sales order brings its quotation: the quotation is then fixed.
    ShowSources({{EditBuktiTSO, ButtonBrowseTSO, [this] { return TSO.IdTSO != 0; }},
                 {EditBuktiTPenawaran, ButtonBrowseTPenawaran, [this] { return TPenawaran.IdTPenawaran != 0; }}},
                {}, Mode == 3);
}

void TFormqoAPTPOInput::LoadData()
{
    // A new order starts with the delivery time and payment terms of a fresh TTPO, whatever Record
    // brought along. The rate of 1 belongs to the default currency set just before it, so the two
    // have to change together.
    if (Mode == 1) {
        const TTPO cleared;
        Record->DeliveryTime = cleared.DeliveryTime;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTPO, Record->TglTPO, Record->Keterangan);
    // An id of 0 skips the read, and a failed read clears the source as well, so nothing of a
    // previously shown order stays behind. CopyToRecord takes the ids from these two records,
    // which makes this state the one that is saved.
    if (!Record->IdTSO || !DBTSO->GetById(Record->IdTSO, TSO)) TSO.Clear();
    if (!Record->IdTPenawaran || !DBTPenawaran->GetById(Record->IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    ShowSupplierOf(Record->IdMSup, Record->Kurs);
    EditCP->setText(Record->CP);
    EditNoRef->setText(Record->NoRef);
    EditDeliveryTime->SetValue(Record->DeliveryTime);
    ShowTermsOf(*Record);
    ShowAuditOf(*Record);
    LoadLinesOf(TDBTPOD::BuildSelectSql() + QStringLiteral(" WHERE TPOD.IdTPO = ") + SqlInt(Record->IdTPO) +
                QStringLiteral(" ORDER BY TPOD.IdTPOD"));
    // The stored totals follow the lines, so the header ends up with the saved figures even if
    // loading the lines has touched it.
    ShowStoredTotals(*Record);
    ShowNettoDefault();
    showSources();
    if (Mode == 1) EditBukti->selectAll();
}

// Reads into a local record and replaces TSO only after the number is accepted, so a refused
// number leaves the earlier sales order in place. A blank number is valid and means no source.
// Only TSO changes here; drawing the lines is left to chooseSource, which lets ValidateData call
// this without losing edited lines.
bool TFormqoAPTPOInput::CheckTSO(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TSO.Clear();
        return true;
    }
    TTSO so;
    const TqoFind found = LookUp(Global->Connection, SourceWords(EditBuktiTSO, bukti), [&] { return DBTSO->GetByBukti(bukti, kPPO, Record->IdTSO, QString(), so); });
    if (!AcceptSource(EditBuktiTSO, bukti, found, so.Void)) return false;
    TSO = so;
    return true;
}

// Works as CheckTSO does: blank clears, a refusal leaves TPenawaran untouched, and only an
// accepted quotation replaces it.
bool TFormqoAPTPOInput::CheckTPenawaran(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TPenawaran.Clear();
        return true;
    }
    TTPenawaran q;
    const TqoFind found = LookUp(Global->Connection, SourceWords(EditBuktiTPenawaran, bukti), [&] { return DBTPenawaran->GetByKode(bukti, q); });
    if (!AcceptSource(EditBuktiTPenawaran, bukti, found, q.Void)) return false;
    TPenawaran = q;
    return true;
}

void TFormqoAPTPOInput::chooseSource(bool FromTSO, const QString& Bukti)
{
    // The check comes first because the load methods read TSO or TPenawaran, not the number. A
    // refusal returns before any line is replaced or Modified is set. Clearing the number passes
    // the check, so it also goes through the load and resets the header amounts.
    if (FromTSO ? !CheckTSO(Bukti) : !CheckTPenawaran(Bukti)) return;
    FromTSO ? LoadFromTSO() : LoadFromTPenawaran();
    showSources();
    Modified = true;
}

namespace {

// One drawn line: the source line's item and quantity, its stock ceiling, no price.
void drawnLine(TqoMemDataSet& ds, TqoQuery& q, const char* SourceLine)
{
    // The link column has the same name in the source query and in the order's lines, so one name
    // serves for reading and writing. The values go into the row ds stands on, which the caller
    // must have opened.
    ds.FieldByName(QLatin1String(SourceLine)).SetAsInteger(q.FieldByName(QLatin1String(SourceLine)).AsInteger());
    for (const char* f : {"Qty", "MinStock", "MaxStock"})
        ds.FieldByName(QLatin1String(f)).SetAsInteger(q.FieldByName(QLatin1String(f)).AsInteger());
}

}  // namespace

void TFormqoAPTPOInput::LoadFromTSO()
{
    // The sales order's quotation becomes the order's.
    if (!TSO.IdTPenawaran || !DBTPenawaran->GetById(TSO.IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    // With no sales order the text stays empty, so no query for id 0 is run.
    const QString sql = TSO.IdTSO == 0 ? QString()
                                       : TDBTSOD::BuildSelectSql() + QStringLiteral(" WHERE TSOD.IdTSO = ") +
                                             SqlInt(TSO.IdTSO) + QStringLiteral(" ORDER BY TSOD.IdTSOD ");
    DrawLines(sql, [this](TqoQuery& q) {
        // A line from a sales order keeps two links: the quotation line behind it and the sales
        // order line itself. LoadFromTPenawaran sets only the first.
        drawnLine(*ClientDataSet, q, "IdTPenawaranD");
        ClientDataSet->FieldByName(QStringLiteral("IdTSOD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTSOD")).AsInteger());
    });
    // A customer's prices are no supplier's: the header starts as a new order's, and a Disc or
    // PPN amount the clerk had typed is told replaced, as every other draw tells it.
    TakeFiguresOf(TTPO(), EditBuktiTSO, TSO.BuktiTSO);
    ShowNettoDefault();
}

void TFormqoAPTPOInput::LoadFromTPenawaran()
{
    const QString sql = TPenawaran.IdTPenawaran == 0
                            ? QString()
                            : TDBTPenawaranD::BuildSelectSql() + QStringLiteral(" WHERE TPenawaranD.IdTPenawaran = ") +
                                  SqlInt(TPenawaran.IdTPenawaran) + QStringLiteral(" ORDER BY TPenawaranD.IdTPenawaranD ");
    DrawLines(sql, [this](TqoQuery& q) { drawnLine(*ClientDataSet, q, "IdTPenawaranD"); });
    // A default TTPO stands for the header of a new order, so the quotation's own discount and tax
    // are not taken over.
    TakeFiguresOf(TTPO(), EditBuktiTPenawaran, TPenawaran.BuktiTPenawaran);
    ShowNettoDefault();
}

void TFormqoAPTPOInput::BrowseTSO()
{
    TFormqoBrowse* b = DBTSO->Browse();
    // Without the second condition the picker offers whatever its own query returns, unlike the
    // quotation picker, which sets one.
    b->Where2Text.clear();
    b->exec();
    TakePicked(b, EditBuktiTSO, [this](const QString& n) { chooseSource(true, n); });
}

void TFormqoAPTPOInput::BrowseTPenawaran()
{
    TFormqoBrowse* b = DBTPenawaran->Browse();
    // Validity is measured against the date in the window, not today. A quotation of 1 March valid
    // for 14 days is offered for an order dated 15 March but not for one dated 16 March. Changing
    // the date therefore changes what the picker shows next time.
    b->Where2Text = QStringLiteral("(Date_Add(TglTPenawaran, Interval MasaBerlaku Day) >= ") +
                    SqlDate(EditTgl->dateTime().date()) +
                    QStringLiteral(") AND ((StatusPenawaran = 0) OR (StatusPenawaran = 1))");
    b->exec();
    TakePicked(b, EditBuktiTPenawaran, [this](const QString& n) { chooseSource(false, n); });
}

void TFormqoAPTPOInput::BrowseField()
{
    // The focused field decides which picker opens; any focus outside the two source fields goes
    // to the base class.
    if (EditBuktiTSO->hasFocus()) return BrowseTSO();
    if (EditBuktiTPenawaran->hasFocus()) return BrowseTPenawaran();
    TFormqoPricedDocInput::BrowseField();
}

bool TFormqoAPTPOInput::ValidateData()
{
    // Both numbers are looked up again from the text, so a source voided since it was chosen is
    // refused at saving. The tests stop at the first failure. Because the lines are not redrawn,
    // quantities and prices the clerk has changed survive.
    if (!TFormqoPricedDocInput::ValidateData() || !CheckTSO(EditBuktiTSO->text()) ||
        !CheckTPenawaran(EditBuktiTPenawaran->text()))
        return false;
    return CheckSupplierAndRate();
}

// The source ids come from TSO and TPenawaran, not from the fields, so this relies on ValidateData
// having brought them in line with the text.
void TFormqoAPTPOInput::CopyToRecord()
{
    Record->TglTPO = EditTgl->dateTime();
    Record->IdTSO = TSO.IdTSO;
    Record->IdTPenawaran = TPenawaran.IdTPenawaran;
    SupplierInto(*Record);
    Record->CP = EditCP->text();
    Record->NoRef = EditNoRef->text();
    Record->DeliveryTime = EditDeliveryTime->Value();
    TermsInto(*Record);
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}
