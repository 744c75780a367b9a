/*
 * Runs the entry window of a sales order, adding quotation, delivery, place and warranty fields
 * and line reordering to the base's item document. FormShow finds out whether later documents name
 * the order and keeps the answer in InUse, by which SetMode, showSources, MoveLine and
 * ValidateData restrict a re-edit. LoadData carries the record into the editors and CopyToRecord
 * carries them back. A chosen quotation goes through CheckTPenawaran into TPenawaran, from which
 * LoadFromTPenawaran refills parties, terms, lines and totals. ValidateData has to come before
 * ApplyEffects, since it settles the answer that ApplyEffects writes, and InsertLines depends on
 * the mark MoveLine leaves.
 */
#include "sales/qoARTSOInputForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/ui/qoDialogService.h"
#include "sales/qoARItemCalcLink.h"

namespace {

const QString kRSO = QStringLiteral("RSO");

// The box layout under Layout that holds Widget directly; null when none does.
QBoxLayout* boxOf(QLayout* Layout, QWidget* Widget)
{
    // An item that holds a widget or a spacer has no layout, so the recursion below passes null
    // here and ends.
    if (!Layout)
        return nullptr;
    // indexOf finds direct members only; a widget deeper down gives -1 and is left to the search
    // through the nested layouts.
    if (auto* box = qobject_cast<QBoxLayout*>(Layout); box && box->indexOf(Widget) >= 0)
        return box;
    for (int i = 0; i < Layout->count(); ++i)
        if (QBoxLayout* found = boxOf(Layout->itemAt(i)->layout(), Widget))
            return found;
    return nullptr;
}

}  // namespace

TFormqoARTSOInput::TFormqoARTSOInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTSO* Record_,
                                     int Mode)
    : TFormqoARItemDocInput(Owner, Global, User, MenuId, Mode, false),
      Record(Record_),
      DBTSO(new TDBTSO(this, Global)),
      DBTSOD(new TDBTSOD(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global))
{
    setWindowTitle(QStringLiteral("PO In / PO Dari Customer"));
    LogCode = kRSO;
    Parts = {QStringLiteral("qoARTJual"), QStringLiteral("BuktiTJual"), QStringLiteral("Invoice")};

    EditBuktiTPenawaran = NumberEdit(this, "EditBuktiTPenawaran");
    ButtonBrowseTPenawaran = BrowseButton(this, "ButtonBrowseTPenawaran");
    auto* source = new QHBoxLayout;
    source->addWidget(EditBuktiTPenawaran);
    source->addWidget(ButtonBrowseTPenawaran);
    source->addStretch();
    MasterLayout->addWidget(NewCaption(QStringLiteral("No. Penawaran :"), false, "LabelBuktiTPenawaran"), 2, 0);
    MasterLayout->addLayout(source, 2, 1);
    EditDeliveryTime = new TqoIntegerEdit(this);
    EditDeliveryTime->setObjectName(QStringLiteral("EditDeliveryTime"));
    EditDeliveryTime->SetAllowNeg(false);
    EditDeliveryTime->setMaximumWidth(80);
    auto* hari = new QLabel(QStringLiteral("hari"), this);
    hari->setObjectName(QStringLiteral("LabelDeliveryTimeHari"));
    auto* delivery = new QHBoxLayout;
    delivery->addWidget(EditDeliveryTime);
    delivery->addWidget(hari);
    delivery->addStretch();
    MasterLayout->addWidget(NewCaption(QStringLiteral("Delivery Time :"), false, "LabelDeliveryTime"), 3, 0);
    MasterLayout->addLayout(delivery, 3, 1);

    EditTempatPenyerahan = new TqoEdit(this);
    EditTempatPenyerahan->setObjectName(QStringLiteral("EditTempatPenyerahan"));
    TermsLayout->addWidget(NewCaption(QStringLiteral("Tempat Penyerahan :"), false, "LabelTempatPenyerahan"), 4, 0);
    TermsLayout->addWidget(EditTempatPenyerahan, 4, 1);
    EditGaransiValue = new TqoFloatEdit(this);
    EditGaransiValue->setObjectName(QStringLiteral("EditGaransiValue"));
    EditGaransiValue->SetAllowNeg(false);
    // Wide enough for a warranty of "1.000,00" to show whole in the crowded header.
    EditGaransiValue->setMinimumWidth(EditGaransiValue->fontMetrics().horizontalAdvance(QStringLiteral("1.000,00")) + 24);
    // Keeps the maximum from falling below the minimum just set: a text 50 pixels wide gives a
    // minimum of 74 and a maximum of 80, one of 70 pixels gives 94 for both.
    EditGaransiValue->setMaximumWidth(std::max(80, EditGaransiValue->minimumWidth()));
    ComboBoxGaransiJangkaWaktu = new QComboBox(this);
    ComboBoxGaransiJangkaWaktu->setObjectName(QStringLiteral("ComboBoxGaransiJangkaWaktu"));
    // The position in this list is the stored value, 0 Tahun to 3 Hari, as LoadData and
    // CopyToRecord pass the index unchanged. Reordering the items would change the meaning of
    // saved orders.
    ComboBoxGaransiJangkaWaktu->addItems({QStringLiteral("Tahun"), QStringLiteral("Bulan"), QStringLiteral("Minggu"),
                                          QStringLiteral("Hari")});
    auto* garansi = new QHBoxLayout;
    garansi->addWidget(EditGaransiValue);
    garansi->addWidget(ComboBoxGaransiJangkaWaktu);
    garansi->addStretch();
    TermsLayout->addWidget(NewCaption(QStringLiteral("Garansi :"), false, "LabelGaransi"), 5, 0);
    TermsLayout->addLayout(garansi, 5, 1);

    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTPenawaran), static_cast<QWidget*>(EditDeliveryTime),
                       static_cast<QWidget*>(EditTempatPenyerahan), static_cast<QWidget*>(EditGaransiValue),
                       static_cast<QWidget*>(ComboBoxGaransiJangkaWaktu)})
        WatchEditor(e);
    connect(EditBuktiTPenawaran, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTPenawaran, TPenawaran.BuktiTPenawaran, [this](const QString& n) { chooseTPenawaran(n); });
    });
    connect(ButtonBrowseTPenawaran, &QPushButton::clicked, this, [this] { BrowseTPenawaran(); });

    // The fields are declared first, because SetupItemLines already names two of them as the
    // line's key and the order's key.
    TDBTSOD::DefineFields(*ClientDataSet);
    SetupItemLines(QStringLiteral("IdTSOD"), QStringLiteral("IdTSO"), {}, 242, false);
    ButtonUpDetail = new QPushButton(QStringLiteral("Naik"), this);
    ButtonUpDetail->setObjectName(QStringLiteral("ButtonUpDetail"));
    ButtonDownDetail = new QPushButton(QStringLiteral("Turun"), this);
    ButtonDownDetail->setObjectName(QStringLiteral("ButtonDownDetail"));
    // A click leaves the focus where it was, so a line being typed is not ended by the button
    // taking the focus; MoveLine settles it itself.
    for (QPushButton* b : {ButtonUpDetail, ButtonDownDetail})
        b->setFocusPolicy(Qt::NoFocus);
    connect(ButtonUpDetail, &QPushButton::clicked, this, [this] { MoveLine(true); });
    connect(ButtonDownDetail, &QPushButton::clicked, this, [this] { MoveLine(false); });
    besideLines({ButtonUpDetail, ButtonDownDetail});
    resize(1000, 640);

    BindDocument(DBTSO, DBTSOD, Record, &TTSO::TglTSO);
}

// Puts the buttons in a column to the right of the grid. The box layout holding the grid is looked
// up at run time, and a new row with the grid and the column takes the grid's old place in it.
void TFormqoARTSOInput::besideLines(const QList<QPushButton*>& Buttons)
{
    QBoxLayout* box = nullptr;
    // Climbs from the grid's parent upwards, since the layout holding the grid may be nested in
    // the layout of a widget further out. The first box found ends the climb.
    for (QWidget* w = DBGrid->parentWidget(); w && !box; w = w->parentWidget())
        box = boxOf(w->layout(), DBGrid);
    if (!box)
        return;
    // Read before the grid is removed, as indexOf would give -1 afterwards and the row could not
    // go back to the same position.
    const int at = box->indexOf(DBGrid);
    box->removeWidget(DBGrid);
    auto* row = new QHBoxLayout;
    row->addWidget(DBGrid, 1);
    auto* column = new QVBoxLayout;
    for (QPushButton* b : Buttons)
        column->addWidget(b);
    column->addStretch();
    row->addLayout(column);
    box->insertLayout(at, row, 1);
}

QList<std::pair<QWidget*, QString>> TFormqoARTSOInput::ColumnEditors() const
{
    return TFormqoARItemDocInput::ColumnEditors() +
           QList<std::pair<QWidget*, QString>>{{EditTempatPenyerahan, QStringLiteral("TempatPenyerahan")}};
}

// SetMode and showSources read InUse, so it is settled before the base shows the window. The marks
// of an earlier showing are dropped too, or its moved lines or accepted quotation would carry over
// into this order's save.
void TFormqoARTSOInput::FormShow()
{
    InUse = false;
    linesMoved_ = acceptQuotation_ = false;
    if (Mode == 2) {
        // The list has asked already; here only the restrictions follow from it.
        QString message;
        // The message is not used here; only the yes or no counts.
        InUse = DBTSO->CheckInUse(Record->IdTSO, Record->BuktiTSO, true, message);
    }
    TFormqoARItemDocInput::FormShow();
}

// Applies the restricted re-edit on top of the base's settings. An order in use has its date
// locked and its move buttons disabled, while delivery time, place and warranty stay open unless
// the window is only viewing.
void TFormqoARTSOInput::SetMode(int mode)
{
    TFormqoARItemDocInput::SetMode(mode);
    const bool view = mode == 3;
    SetEditorReadOnly(EditTgl, view || InUse);
    for (QWidget* e : {static_cast<QWidget*>(EditDeliveryTime), static_cast<QWidget*>(EditTempatPenyerahan),
                       static_cast<QWidget*>(EditGaransiValue), static_cast<QWidget*>(ComboBoxGaransiJangkaWaktu)})
        SetEditorReadOnly(e, view);
    ButtonUpDetail->setEnabled(!view && !InUse);
    ButtonDownDetail->setEnabled(!view && !InUse);
    showSources();
}

// The number shown is that of the quotation held in TPenawaran, so typed text that was not
// accepted is replaced by the last accepted number, or by nothing when no quotation is held.
void TFormqoARTSOInput::showSources()
{
    EditBuktiTPenawaran->setText(TPenawaran.BuktiTPenawaran);
    ShowSources({{EditBuktiTPenawaran, ButtonBrowseTPenawaran, [this] { return TPenawaran.IdTPenawaran != 0; }}},
                {Sales, Customer}, Mode == 3 || InUse);
}

void TFormqoARTSOInput::LoadData()
{
    if (Mode == 1) {
        // A new order's defaults; the currency is the customer's once one is chosen.
        const TTSO cleared;
        // Taken from a default TTSO so that the defaults are kept in one place: 14 days' delivery
        // and a warranty of 1 Tahun, for example. Only the fields listed here are set; the rest of
        // Record stays as it was handed in.
        Record->DeliveryTime = cleared.DeliveryTime;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->CaraBayarKeterangan.clear();
        Record->GaransiValue = cleared.GaransiValue;
        Record->GaransiJangkaWaktu = cleared.GaransiJangkaWaktu;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTSO, Record->TglTSO, Record->Keterangan);
    // With no quotation, or one that cannot be read, TPenawaran is emptied, so that nothing from
    // an earlier load is taken for this order's source.
    if (!Record->IdTPenawaran || !DBTPenawaran->GetById(Record->IdTPenawaran, TPenawaran))
        TPenawaran.Clear();
    ShowParties(Record->IdMSales, Record->IdMSalesManager, Record->IdMCust);
    EditDeliveryTime->SetValue(Record->DeliveryTime);
    ShowTermsOf(*Record);
    EditTempatPenyerahan->setText(Record->TempatPenyerahan);
    EditGaransiValue->SetCurrencyValue(Record->GaransiValue);
    ComboBoxGaransiJangkaWaktu->setCurrentIndex(Record->GaransiJangkaWaktu);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    // The key order is the only order the lines have in the table, which is why InsertLines has to
    // give moved lines fresh keys.
    LoadLinesOf(TDBTSOD::BuildSelectSql() + QStringLiteral(" WHERE TSOD.IdTSO = ") + SqlInt(Record->IdTSO) +
                QStringLiteral(" ORDER BY TSOD.IdTSOD"));
    ShowStoredTotals(*Record, TPenawaran, *DBTPenawaran, TPenawaran.IdTPenawaran, EditBuktiTPenawaran);
    showSources();
    if (Mode == 1)
        EditBukti->selectAll();
}

// Makes TPenawaran match a typed or picked number. An empty number is valid and means an order
// without a quotation. Otherwise the row is read into a local record and copied only once
// accepted, so a refused number leaves the quotation held so far untouched.
bool TFormqoARTSOInput::CheckTPenawaran(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TPenawaran.Clear();
        return true;
    }
    TTPenawaran q;
    const TqoFind found = LookUp(Global->Connection, SourceWords(EditBuktiTPenawaran, bukti), [&] { return DBTPenawaran->GetByKode(bukti, q); });
    if (!AcceptSource(EditBuktiTPenawaran, bukti, found, q.Void))
        return false;
    TPenawaran = q;
    return true;
}

// A refused number returns before parties, terms, lines or totals are touched; an accepted one
// replaces them all, including what was typed over them.
void TFormqoARTSOInput::chooseTPenawaran(const QString& Bukti)
{
    if (!CheckTPenawaran(Bukti))
        return;
    LoadFromTPenawaran();
    showSources();
    Modified = true;
}

// Expects TPenawaran to be set by CheckTPenawaran. The delivery time is not taken over, so the
// editor keeps what it shows.
void TFormqoARTSOInput::LoadFromTPenawaran()
{
    // A cleared quotation empties the parties and lines and gives the cleared terms.
    ShowParties(TPenawaran.IdMSales, TPenawaran.IdMSalesManager, TPenawaran.IdMCust);
    ShowTermsOf(TPenawaran);
    EditTempatPenyerahan->setText(TPenawaran.TempatPenyerahan);
    EditGaransiValue->SetCurrencyValue(Currency::fromUnits(TPenawaran.GaransiValue));
    ComboBoxGaransiJangkaWaktu->setCurrentIndex(TPenawaran.GaransiJangkaWaktu);
    const QString sql = TPenawaran.IdTPenawaran == 0
                            ? QString()
                            : TDBTPenawaranD::BuildSelectSql() + QStringLiteral(" WHERE TPenawaranD.IdTPenawaran = ") +
                                  SqlInt(TPenawaran.IdTPenawaran) + QStringLiteral(" ORDER BY TPenawaranD.IdTPenawaranD ");
    // The quotation's lines and amounts as they stand: nothing is computed again.
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        // Keeps the key of the quotation line with the order line, which ties the two together
        // once the order is saved.
        ds.FieldByName(QStringLiteral("IdTPenawaranD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTPenawaranD")).AsInteger());
        ds.FieldByName(QStringLiteral("Qty")).SetAsInteger(q.FieldByName(QStringLiteral("Qty")).AsInteger());
        for (const char* money : {"HrgStn", "DiscP", "DiscV", "SubTotal"})
            ds.FieldByName(QLatin1String(money)).SetAsCurrency(q.FieldByName(QLatin1String(money)).AsCurrency().raw());
    });
    TakeFiguresOf(TPenawaran, EditBuktiTPenawaran, TPenawaran.BuktiTPenawaran, DBTPenawaran,
                  TPenawaran.IdTPenawaran);
}

void TFormqoARTSOInput::BrowseTPenawaran()
{
    TFormqoBrowse* b = DBTPenawaran->Browse();
    // Quotations still valid on the order's date, new or accepted.
    b->Where2Text = QStringLiteral("(Date_Add(TglTPenawaran, Interval MasaBerlaku Day) >= ") +
                    SqlDate(EditTgl->dateTime().date()) +
                    QStringLiteral(") AND ((StatusPenawaran = 0) OR (StatusPenawaran = 1))");
    b->exec();
    // A picked number goes through the same steps as a typed one.
    TakePicked(b, EditBuktiTPenawaran, [this](const QString& n) { chooseTPenawaran(n); });
}

void TFormqoARTSOInput::BrowseField()
{
    if (EditBuktiTPenawaran->hasFocus())
        return BrowseTPenawaran();
    TFormqoARItemDocInput::BrowseField();
}

// The checks run from left to right and the first failure ends them. CheckTPenawaran reads the
// quotation again, so the status tested further down is the one stored now and not the one from
// when it was chosen. The lines are compared with later documents only when the order is in use.
bool TFormqoARTSOInput::ValidateData()
{
    // An earlier attempt to save may have left a Yes here, which must not count for this one.
    acceptQuotation_ = false;
    // The base posts the line being typed and checks number and date first.
    if (!TFormqoARItemDocInput::ValidateData() || !CheckTPenawaran(EditBuktiTPenawaran->text()) ||
        !CheckParties(Record->IdMSalesManager) || (InUse && !checkTakenLines()))
        return false;
    // Asked before the save's transaction opens, so that no row stays locked while the
    // clerk thinks; the answer is written inside it.
    if (TPenawaran.IdTPenawaran != 0 && TPenawaran.StatusPenawaran == 0)
        acceptQuotation_ = Global->Confirm(QStringLiteral("Update status penawaran menjadi 'Diterima' ?")) ==
                           TqoDialogService::Yes;
    // A No to the question does not stop the save; it only leaves the quotation's status as it is.
    return true;
}

// Guards what later documents rely on: a stored line they have drawn from may not change its item,
// fall below the quantity taken, or disappear. The quantities taken are collected by line key, the
// grid's rows are matched against them, and whatever is left unmatched has been deleted.
bool TFormqoARTSOInput::checkTakenLines()
{
    QString sql;
    // When the quantities cannot be read, the save is refused rather than let through unchecked.
    if (!DBTSO->BuildDetailSql(sql))
        return false;
    TqoQuery q(nullptr, Global->Connection);
    if (!q.OpenSQL(sql + QStringLiteral("  AND TSOD.IdTSO = ") + SqlInt(Record->IdTSO) +
                   QStringLiteral("\nORDER BY TSOD.IdTSOD")))
        return false;
    struct TTaken {
        int IdMBrg;
        QString KdMBrg;
        qint64 Qty;
    };
    QMap<int, TTaken> taken;
    for (; !q.Eof(); q.Next()) {
        // Deliveries and invoices made without a delivery note add up: 3 delivered and 2 invoiced
        // make 5, so the line may be lowered to 5 but not to 4.
        const qint64 qty = q.FieldByName(QStringLiteral("QtySJ")).AsInteger() + q.FieldByName(QStringLiteral("QtyJual")).AsInteger();
        // Lines nothing was taken from stay out of the map and may be changed or deleted freely.
        if (qty > 0)
            taken.insert(q.FieldByName(QStringLiteral("IdTSOD")).AsInteger(),
                         {q.FieldByName(QStringLiteral("IdMBrg")).AsInteger(), q.FieldByName(QStringLiteral("KdMBrg")).AsString(), qty});
    }
    q.Close();
    TqoMemDataSet& ds = *ClientDataSet;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const int id = ds.Value(row, ds.FieldIndex(QStringLiteral("IdTSOD"))).toInt();
        // A row added in this edit has no stored line behind it and nothing can have been taken
        // from it.
        if (ds.Value(row, ds.FieldIndex(QStringLiteral("IsNew"))).toInt() != 0 || !taken.contains(id))
            continue;
        // Taken out of the map, not just read, so that after the loop only lines missing from the
        // grid remain.
        const TTaken t = taken.take(id);
        QString message;
        if (ds.Value(row, ds.FieldIndex(QStringLiteral("IdMBrg"))).toInt() != t.IdMBrg)
            message = QStringLiteral("Barang %1 sudah digunakan pada transaksi berikutnya, tidak bisa diganti.").arg(t.KdMBrg);
        else if (ds.Value(row, ds.FieldIndex(QStringLiteral("Qty"))).toLongLong() < t.Qty)
            message = QStringLiteral("Jumlah Barang %1 tidak boleh lebih kecil dari %2 yang sudah digunakan pada "
                                     "transaksi berikutnya.")
                          .arg(t.KdMBrg, QLocale().toString(t.Qty));
        if (!message.isEmpty()) {
            // Record numbers start at 1 while row counts from 0. The cursor goes to the offending
            // line before the warning appears.
            ds.SetRecNo(row + 1);
            SelectLineColumn(QStringLiteral("Qty"));
            Global->ShowWarning(message);
            return false;
        }
    }
    // The map is sorted by key, so the deleted line with the lowest key is named, one per attempt.
    if (!taken.isEmpty()) {
        Global->ShowWarning(QStringLiteral("Barang %1 sudah digunakan pada transaksi berikutnya, tidak bisa dihapus.")
                                .arg(taken.first().KdMBrg));
        return false;
    }
    return true;
}

void TFormqoARTSOInput::CopyToRecord()
{
    Record->TglTSO = EditTgl->dateTime();
    Record->IdTPenawaran = TPenawaran.IdTPenawaran;
    PartiesInto(*Record);
    Record->DeliveryTime = EditDeliveryTime->Value();
    TermsInto(*Record);
    Record->TempatPenyerahan = EditTempatPenyerahan->text();
    Record->GaransiValue = EditGaransiValue->CurrencyValue();
    // The combo box gives -1 when nothing is selected; that is stored as 0, Tahun.
    Record->GaransiJangkaWaktu = std::max(0, ComboBoxGaransiJangkaWaktu->currentIndex());
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}

QString TFormqoARTSOInput::LogActivity() const
{
    return UsedOrPrintedActivity(InUse, Record->CountPrint);
}

// Lets the base write the lines, after marking every row as new if any were moved. A false return
// leaves before the base has written anything.
bool TFormqoARTSOInput::InsertLines()
{
    if (linesMoved_) {
        // Stored lines come back in key order: moved ones get fresh keys in the order shown.
        // Lines are moved only on an order no document names, which must still hold now.
        QString message;
        // Asked again although FormShow did so, because another user may have made a document from
        // the order while this window was open.
        if (Mode == 2 && DBTSO->CheckInUse(Record->IdTSO, Record->BuktiTSO, true, message)) {
            if (!message.isEmpty())
                Global->ShowWarning(message);
            return false;
        }
        TqoMemDataSet& ds = *ClientDataSet;
        const int isNew = ds.FieldIndex(QStringLiteral("IsNew"));
        // Only the flag changes: the totals stay as the save took them.
        Calc->Moving = true;
        bool marked = true;
        for (int row = 0; marked && row < ds.RecordCount(); ++row)
            if (ds.Value(row, isNew).toInt() != 1) {
                // Each step depends on the one before, and the first failure ends the loop. With
                // IsNew at 0, 1, 0 only the first and third rows are edited.
                marked = ds.SetRecNo(row + 1) && ds.Edit() && ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(1) &&
                         ds.Post();
            }
        // Reset before the failure is looked at, so the flag does not stay on after a refused
        // save.
        Calc->Moving = false;
        if (!marked)
            return false;
    }
    return TFormqoARItemDocInput::InsertLines();
}

// Writes the Yes given in ValidateData, moving the quotation from status 0 to 1. Without a Yes
// there is nothing to write, and that counts as success.
bool TFormqoARTSOInput::ApplyEffects()
{
    return !acceptQuotation_ || DBTPenawaran->SetStatusPenawaran(TPenawaran.IdTPenawaran, 1);
}

// Exchanges the current line with its neighbour by swapping the values of the two rows. Nothing
// happens when viewing, when the order is in use, when the line being typed cannot be settled, or
// at either end of the list.
void TFormqoARTSOInput::MoveLine(bool Up)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (Mode == 3 || InUse || !SettleLines() || ds.RecordCount() < 2)
        return;
    const int row = ds.CurrentRow();
    const int other = Up ? row - 1 : row + 1;
    if (row < 0 || other < 0 || other >= ds.RecordCount())
        return;
    // Every field, the key and IsNew included, goes with its line.
    QVariantList mine, theirs;
    for (int f = 0; f < ds.Fields().size(); ++f) {
        mine << ds.Value(row, f);
        theirs << ds.Value(other, f);
    }
    // The earlier state is remembered and put back, so a move made while loading is already on
    // does not switch it off.
    const bool wasLoading = Loading;
    SetLoading(true);
    Calc->Moving = true;
    const auto write = [&](int Row, const QVariantList& Values) {
        ds.SetRecNo(Row + 1);
        ds.Edit();
        for (int f = 0; f < Values.size(); ++f)
            ds.SetValue(f, Values[f]);
        return ds.Post();
    };
    // The current row is written first and the neighbour last, which leaves the cursor on the
    // moved line: moving row 1 up writes row 0's values into row 1, then row 1's old values into
    // row 0. Pressing the button again therefore moves the same line on.
    const bool moved = write(row, theirs) && write(other, mine);
    Calc->Moving = false;
    SetLoading(wasLoading);
    if (!moved) {
        ds.Cancel();
        return;
    }
    // Stays set even when the line is moved back, so the save then renews the keys all the same.
    linesMoved_ = true;
    Modified = true;
}
