/*
 * Runs the entry window of a sales invoice, from choosing a delivery note or order to posting the
 * stock. The held documents TSJ, TSO and TPenawaran are the state most methods share: a number is
 * checked into them, the lines and terms are loaded from them, and CopyToRecord takes the ids from
 * them. An invoice with a note moves no goods, so every stock check here depends on whether TSJ is
 * filled. For an invoice already used by later documents, taken_ holds what they took and limits
 * the edit. Those limits are tested while typing, at validation and once more inside the save.
 */
#include "sales/qoARTJualInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMap>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

#include "forms/qoBusyScope.h"
#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

namespace {

// Passed to the source reads, the line setup and the stock guard as the calling document's code.
// Initialising it from TDBTJual::JenisTrans would be unreliable, since the order in which globals
// of two source files are initialised is not fixed.
const QString kRJL = QStringLiteral("RJL");
// Delivery notes of a sale, a loan or a sample, not yet invoiced in full.
const QString kOpenNotes = QStringLiteral("(JenisTSJ = 0 OR JenisTSJ = 2 OR JenisTSJ = 3) AND IsTerealisasi = 0");

}  // namespace

// Record stays the caller's object: LoadData reads it and CopyToRecord overwrites it, so it must
// outlive the window.
TFormqoARTJualInput::TFormqoARTJualInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                         TTJual* Record_, int Mode)
    : TFormqoARItemDocInput(Owner, Global, User, MenuId, Mode, false),
      Record(Record_),
      DBTJual(new TDBTJual(this, Global)),
      DBTJualD(new TDBTJualD(this, Global)),
      DBTSJ(new TDBTSJ(this, Global)),
      DBTSJD(new TDBTSJD(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      Stock(Global, DBMBrg, kRJL)
{
    setWindowTitle(QStringLiteral("Invoice"));
    LogCode = kRJL;
    Parts = {QStringLiteral("qoARTRJual"), QStringLiteral("BuktiTRJual"), QStringLiteral("Retur penjualan")};

    EditNoKuitansi = NumberEdit(this, "EditNoKuitansi");
    MasterLayout->addWidget(NewCaption(QStringLiteral("No. Kuitansi :"), true, "LabelNoKuitansi"), 2, 0);
    MasterLayout->addWidget(EditNoKuitansi, 2, 1);
    EditNoFakturPajak = NumberEdit(this, "EditNoFakturPajak");
    MasterLayout->addWidget(NewCaption(QStringLiteral("No. Faktur Pajak :"), false, "LabelNoFakturPajak"), 3, 0);
    MasterLayout->addWidget(EditNoFakturPajak, 3, 1);

    // The row is made without a parent; addLayout below hands it to PartyLayout, which then owns
    // it.
    const auto numberRow = [this](TqoEdit* Edit, QPushButton* Button) {
        auto* row = new QHBoxLayout;
        row->addWidget(Edit);
        row->addWidget(Button);
        return row;
    };
    EditBuktiTSJ = NumberEdit(this, "EditBuktiTSJ");
    ButtonBrowseTSJ = BrowseButton(this, "ButtonBrowseTSJ");
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. SJ :"), false, "LabelBuktiTSJ"), 3, 0);
    PartyLayout->addLayout(numberRow(EditBuktiTSJ, ButtonBrowseTSJ), 3, 1);
    EditBuktiTSO = NumberEdit(this, "EditBuktiTSO");
    ButtonBrowseTSO = BrowseButton(this, "ButtonBrowseTSO");
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. PO In :"), false, "LabelBuktiTSO"), 4, 0);
    PartyLayout->addLayout(numberRow(EditBuktiTSO, ButtonBrowseTSO), 4, 1);
    LabelBuktiTPenawaran = new QLabel(this);
    LabelBuktiTPenawaran->setObjectName(QStringLiteral("LabelBuktiTPenawaran"));
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. Penawaran :"), false, "LabelCaptionBuktiTPenawaran"), 5, 0);
    PartyLayout->addWidget(LabelBuktiTPenawaran, 5, 1);
    LabelNoPermintaanPenawaran = new QLabel(this);
    LabelNoPermintaanPenawaran->setObjectName(QStringLiteral("LabelNoPermintaanPenawaran"));
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. Permintaan :"), false, "LabelCaptionNoPermintaanPenawaran"), 6, 0);
    PartyLayout->addWidget(LabelNoPermintaanPenawaran, 6, 1);

    for (QWidget* e : {static_cast<QWidget*>(EditNoKuitansi), static_cast<QWidget*>(EditNoFakturPajak),
                       static_cast<QWidget*>(EditBuktiTSJ), static_cast<QWidget*>(EditBuktiTSO)})
        WatchEditor(e);
    // TSJ.BuktiTSJ is read when the signal arrives and not when it is connected, so SourceExit
    // gets the number of the note held at that moment.
    connect(EditBuktiTSJ, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTSJ, TSJ.BuktiTSJ, [this](const QString& n) { chooseTSJ(n); });
    });
    connect(EditBuktiTSO, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTSO, TSO.BuktiTSO, [this](const QString& n) { chooseTSO(n); });
    });
    connect(ButtonBrowseTSJ, &QPushButton::clicked, this, [this] { BrowseTSJ(); });
    connect(ButtonBrowseTSO, &QPushButton::clicked, this, [this] { BrowseTSO(); });

    TDBTJualD::DefineFields(*ClientDataSet);
    SetupItemLines(QStringLiteral("IdTJualD"), QStringLiteral("IdTJual"), {}, 300, true, kRJL);
    // A line a later document names stays (InUse).
    const auto confirmDelete = DBGrid->ConfirmDelete;
    // The earlier hook is copied first; calling DBGrid->ConfirmDelete from inside its own
    // replacement would never end. MayDeleteLine comes first, so the user is not asked to confirm
    // a deletion that is then refused. Where no earlier hook was set, the deletion counts as
    // confirmed.
    DBGrid->ConfirmDelete = [this, confirmDelete] { return MayDeleteLine() && (!confirmDelete || confirmDelete()); };
    resize(1100, 660);

    BindDocument(DBTJual, DBTJualD, Record, &TTJual::TglTJual);
}

void TFormqoARTJualInput::FormShow()
{
    // Reset at each showing, since the limits belong to one invoice. They are settled before the
    // base class shows the window because SetMode, showSources and the line checks read InUse.
    InUse = false;
    taken_.Clear();
    if (Mode == 2) {
        // The list asked the re-edit question already; here the restrictions are fixed.
        QString message;
        InUse = DBTJual->CheckInUse(Record->IdTJual, Record->BuktiTJual, true, message);
        // The result is not needed yet: ValidateData reads the same figures again and stops the
        // save if that fails.
        if (InUse) ReadTaken();
    }
    TFormqoARItemDocInput::FormShow();
}

bool TFormqoARTJualInput::ReadTaken()
{
    const int id = Record->IdTJual;
    // Two things limit a used invoice: the quantities that goods receipts and sales returns drew
    // from its lines, and the customer payments made on the invoice as a whole. Hence one
    // statement works per line and the other for the document.
    return taken_.Read(Global->Connection,
                       TqoTakenLines::TakenSql(QStringLiteral("qoARTJualD"), QStringLiteral("IdTJualD"),
                                               QStringLiteral("IdTJual"), id,
                                               {{"qoINTLPBD", "qoINTLPB", "IdTLPB"}, {"qoARTRJualD", "qoARTRJual", "IdTRJual"}}),
                       TqoTakenLines::PaidSql({"qoARTBPiutDI", "qoARTBPiut", "IdTBPiut"}, id),
                       SourceLockName(QStringLiteral("qoARTJual"), id));
}

QList<std::pair<QWidget*, QString>> TFormqoARTJualInput::ColumnEditors() const
{
    // Adds the two number fields this window has beyond the base's. The names are columns of
    // qoARTJual and must match those in TDBTJual::Columns.
    return TFormqoARItemDocInput::ColumnEditors() +
           QList<std::pair<QWidget*, QString>>{{EditNoKuitansi, QStringLiteral("NoKuitansi")},
                                               {EditNoFakturPajak, QStringLiteral("NoFakturPajak")}};
}

// ---- showing --------------------------------------------------------------------------------

void TFormqoARTJualInput::LoadData()
{
    // The pickers leave this invoice out of realisation and stock.
    DBTSJ->SetBrowseSql(kRJL, Record->IdTJual);
    DBTSO->SetBrowseSql(kRJL, Record->IdTJual);
    if (Mode == 1) {
        // A new invoice gets the defaults of TTJual for its terms: CaraBayar 0, 50 and 30 days.
        // Just the numbers, terms and currency are reset; whatever else the caller put into
        // Record, such as customer or sources, is shown as the starting point.
        const TTJual cleared;
        // A mark and not a number: InsertHeader recognises this text in NoKuitansi and draws the
        // real receipt number during the save.
        Record->BuktiTJual = Record->NoKuitansi = AutoGenerateText;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->CaraBayarKeterangan.clear();
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    // A snapshot from before the user changes anything. ReverseEffects needs it to take back the
    // stock as the stored invoice moved it, after Record has been overwritten.
    stored_ = *Record;
    ShowDocument(Record->BuktiTJual, Record->TglTJual, Record->Keterangan);
    EditNoKuitansi->setText(Mode == 1 ? AutoGenerateText : Record->NoKuitansi);
    EditNoFakturPajak->setText(Record->NoFakturPajak);
    // Id 0 skips the read, and a failed read clears the document too, so afterwards a zero id in
    // TSJ, TSO or TPenawaran reliably means there is none. This invoice's own id goes along so
    // that what it drew itself does not count as used.
    if (!Record->IdTSJ || !DBTSJ->GetById(Record->IdTSJ, TSJ, kRJL, QString(), Record->IdTJual)) TSJ.Clear();
    if (!Record->IdTSO || !DBTSO->GetByIdWhere(Record->IdTSO, kRJL, Record->IdTJual, QString(), TSO)) TSO.Clear();
    if (!Record->IdTPenawaran || !DBTPenawaran->GetById(Record->IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    ShowParties(Record->IdMSales, Record->IdMSalesManager, Record->IdMCust);
    ShowTermsOf(*Record);
    showSources();
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    // BuildSelectSql has no WHERE, so it is added here. Sorting by line id keeps the order in
    // which the lines were stored.
    LoadLinesOf(TDBTJualD::BuildSelectSql() + QStringLiteral(" WHERE TJualD.IdTJual = ") + SqlInt(Record->IdTJual) +
                QStringLiteral(" ORDER BY TJualD.IdTJualD"));
    ShowStoredTotals(*Record, TSO, *DBTSO, TSO.IdTSO, EditBuktiTSO);
    if (Mode == 1) EditBukti->selectAll();
}

void TFormqoARTJualInput::SetMode(int mode)
{
    TFormqoARItemDocInput::SetMode(mode);
    // A used invoice is treated like a viewed one for its date and receipt number. These settings
    // come after the base's SetMode so that they have the last word.
    const bool fixed = mode == 3 || InUse;
    SetEditorReadOnly(EditTgl, fixed);
    SetEditorReadOnly(EditNoKuitansi, fixed);
    // The tax invoice number stays open on a used invoice; just viewing locks it.
    SetEditorReadOnly(EditNoFakturPajak, mode == 3);
    showSources();
}

void TFormqoARTJualInput::showSources()
{
    // Shows the documents held, not what was typed: after a clear the fields go empty, and after a
    // note is taken the order it names appears as well.
    EditBuktiTSJ->setText(TSJ.BuktiTSJ);
    EditBuktiTSO->setText(TSO.BuktiTSO);
    LabelBuktiTPenawaran->setText(TPenawaran.BuktiTPenawaran);
    LabelNoPermintaanPenawaran->setText(TPenawaran.NoPermintaanPenawaran);
    // Each lambda looks at the held id when it is called, so the answer follows the current
    // source. The quotation has no field to type in and comes along with a note or order, so just
    // its presence is passed.
    ShowSources({{EditBuktiTSJ, ButtonBrowseTSJ, [this] { return TSJ.IdTSJ != 0; }},
                 {EditBuktiTSO, ButtonBrowseTSO, [this] { return TSO.IdTSO != 0; }}},
                {Customer}, Mode == 3 || InUse, TPenawaran.IdTPenawaran != 0);
}

// ---- sources --------------------------------------------------------------------------------

bool TFormqoARTJualInput::CheckTSJ(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    // An empty number is a valid answer: it clears the note, and the invoice will then move the
    // stock itself.
    if (bukti.isEmpty()) {
        TSJ.Clear();
        return true;
    }
    // Read into a local first, so a refused number leaves the note held so far untouched.
    TTSJ sj;
    // Uses the same kOpenNotes condition as the picker, so a typed number meets the same rule as a
    // picked one. The invoice's own id is passed because its note may count as fully invoiced
    // through this very invoice.
    const TqoFind found =
        LookUp(Global->Connection, SourceWords(EditBuktiTSJ, bukti), [&] { return DBTSJ->GetByBukti(bukti, kRJL, sj, kOpenNotes, Record->IdTJual); });
    if (!AcceptSource(EditBuktiTSJ, bukti, found, sj.Void)) return false;
    TSJ = sj;
    return true;
}

bool TFormqoARTJualInput::CheckTSO(const QString& Bukti)
{
    // Orders still open and at most a month older than the invoice; a note's own order is
    // taken as the note names it.
    const auto read = [this](const QString& Number, const QString& Condition, TTSO& Found) {
        return DBTSO->GetByBukti(Number, kRJL, Record->IdTJual, Condition, Found);
    };
    // Decided by the note held now, so CheckTSJ has to run before this method when both numbers
    // are checked.
    if (TSJ.IdTSJ != 0)
        return CheckSource<TTSO>(EditBuktiTSO, Bukti, TSO,
                                 [&](const QString& Number, TTSO& Found) { return read(Number, QString(), Found); });
    // An invoice of 15 March accepts orders from 15 February on. For 31 March addMonths gives the
    // last day of February, as Qt falls back to the latest valid day.
    return CheckOrder<TTSO>(EditBuktiTSO, Bukti, TSO,
                            QStringLiteral("TglTSO >= ") + SqlDate(EditTgl->dateTime().date().addMonths(-1)), read);
}

void TFormqoARTJualInput::chooseTSJ(const QString& Bukti)
{
    // A refused number ends here with lines and sources unchanged. After an accepted one the load
    // must come before showSources, because it also replaces the order and quotation that are then
    // displayed.
    if (!CheckTSJ(Bukti)) return;
    LoadFromTSJ();
    showSources();
    Modified = true;
}

void TFormqoARTJualInput::chooseTSO(const QString& Bukti)
{
    if (!CheckTSO(Bukti)) return;
    LoadFromTSO();
    showSources();
    Modified = true;
}

void TFormqoARTJualInput::LoadFromTSJ()
{
    // The note's own order and quotation replace whatever was held. A note without them, or a
    // cleared one, clears them here too, so no order from an earlier choice stays linked.
    if (!TSJ.IdTSO || !DBTSO->GetByIdWhere(TSJ.IdTSO, kRJL, Record->IdTJual, QString(), TSO)) TSO.Clear();
    if (!TSJ.IdTPenawaran || !DBTPenawaran->GetById(TSJ.IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    ShowParties(TSJ.IdMSales, TSJ.IdMSalesManager, TSJ.IdMCust);
    // The order's terms win; a note without an order takes the customer's. When the note was
    // cleared, neither branch runs and the terms on screen stay.
    if (TSO.IdTSO != 0)
        ShowTermsOf(TSO);
    else if (TSJ.IdTSJ != 0)
        ApplyCustomerTerms();
    // Stays empty when no note is held, so no lines are asked for. Otherwise it selects what is
    // still open on the note, with this invoice's own quantities left out.
    QString sql;
    if (TSJ.IdTSJ != 0 && DBTSJD->BuildSaldoSql(kRJL, Record->IdTJual, sql))
        sql += QStringLiteral(" WHERE TSJD.IdTSJ = ") + SqlInt(TSJ.IdTSJ) + QStringLiteral(" ORDER BY TSJD.IdTSJD ");
    // The ids link each new line to its note line and to the order and quotation lines behind it.
    // ApplyEffects later checks the open quantity by IdTSJD.
    DrawOpenLines(sql, {"IdTSJD", "IdTSOD", "IdTPenawaranD"}, QStringLiteral("Acuan"));
    // The order's figures (none: 0 % discount, 11 % tax, a cleared order's).
    TakeFiguresOf(TSO, EditBuktiTSO, TSO.BuktiTSO, DBTSO, TSO.IdTSO);
}

void TFormqoARTJualInput::LoadFromTSO()
{
    // Here the order is the source, so just the quotation behind it is read. There is no fallback
    // to the customer's terms as with a note: a cleared order leaves the terms as they are.
    if (!TSO.IdTPenawaran || !DBTPenawaran->GetById(TSO.IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    ShowParties(TSO.IdMSales, TSO.IdMSalesManager, TSO.IdMCust);
    if (TSO.IdTSO != 0) ShowTermsOf(TSO);
    const QString sql = TSO.IdTSO == 0 ? QString()
                                       : TDBTSOD::BuildSaldoSql(kRJL, Record->IdTJual) +
                                             QStringLiteral(" WHERE TSOD.IdTSO = ") + SqlInt(TSO.IdTSO) +
                                             QStringLiteral(" ORDER BY TSOD.IdTSOD ");
    // The open quantity at the order's unit price and discount: the amount of what this
    // invoice takes, not of the whole order line.
    DrawOpenLines(sql, {"IdTSOD", "IdTPenawaranD"}, QString());
    TakeFiguresOf(TSO, EditBuktiTSO, TSO.BuktiTSO, DBTSO, TSO.IdTSO);
}

void TFormqoARTJualInput::BrowseTSJ()
{
    // The test is needed here as well as on the button, because BrowseField also leads here from a
    // focused field that may be locked.
    if (EditBuktiTSJ->ReadOnly()) return;
    // Set again before each opening, so the picker works for this invoice's code and id.
    DBTSJ->SetBrowseSql(kRJL, Record->IdTJual);
    TFormqoBrowse* b = DBTSJ->Browse();
    b->Where2Text = kOpenNotes;
    b->exec();
    // A picked number goes through chooseTSJ like a typed one, so it is checked and loaded in the
    // same way.
    TakePicked(b, EditBuktiTSJ, [this](const QString& n) { chooseTSJ(n); });
}

void TFormqoARTJualInput::BrowseTSO()
{
    if (EditBuktiTSO->ReadOnly()) return;
    DBTSO->SetBrowseSql(kRJL, Record->IdTJual);
    TFormqoBrowse* b = DBTSO->Browse();
    // The limit is worked out at each opening because the invoice date may have been changed
    // since. It is the same month that CheckTSO allows for a typed number.
    b->Where2Text = QStringLiteral("IsTerealisasi = 0 AND TglTSO >= ") + SqlDate(EditTgl->dateTime().date().addMonths(-1));
    b->exec();
    TakePicked(b, EditBuktiTSO, [this](const QString& n) { chooseTSO(n); });
}

void TFormqoARTJualInput::BrowseField()
{
    // The focused field decides which picker opens; with the focus elsewhere the base class
    // handles its own fields.
    if (EditBuktiTSJ->hasFocus()) return BrowseTSJ();
    if (EditBuktiTSO->hasFocus()) return BrowseTSO();
    TFormqoARItemDocInput::BrowseField();
}

// ---- lines ----------------------------------------------------------------------------------

TqoStockGuard::TItems TFormqoARTJualInput::itemsOut() const
{
    // Goods on a note have left already, so nothing is reported as leaving and ConfirmAll and
    // Recheck have no item to weigh.
    if (TSJ.IdTSJ != 0) return {};
    return TqoStockGuard::ItemsOut(*ClientDataSet, QStringLiteral("IdMBrg"), QStringLiteral("Qty"),
                                   QStringLiteral("KdMBrg"), QStringLiteral("HasStock"), 1);
}

bool TFormqoARTJualInput::CheckDetail(QString& Message)
{
    // The general line checks come first, so the tests below run only on a line that has passed
    // them.
    if (!TFormqoARItemDocInput::CheckDetail(Message)) return false;
    TqoMemDataSet& ds = *ClientDataSet;
    const qint64 qty = ds.FieldByName(QStringLiteral("Qty")).AsInteger();
    // For a used invoice the line must still agree with what later documents took from it.
    // LineRefusal also names the column at fault, and the cursor is put there.
    if (InUse) {
        QString column;
        Message = taken_.LineRefusal(ds, column);
        if (!Message.isEmpty()) {
            SelectLineColumn(column);
            return false;
        }
    }
    // A delivery note has moved the goods already.
    if (TSJ.IdTSJ == 0 && ds.FieldByName(QStringLiteral("HasStock")).AsInteger() == 1 &&
        !Stock.Confirm(ds.FieldByName(QStringLiteral("IdMBrg")).AsInteger(), qty, Record->IdTJual)) {
        // Reached only for a stocked item on an invoice without a note, when Confirm did not let
        // the quantity pass. The line stays open on Qty.
        SelectLineColumn(QStringLiteral("Qty"));
        return false;
    }
    return true;
}

bool TFormqoARTJualInput::MayDeleteLine()
{
    // Lines removed by the program while it loads others are not the user's deletions and pass
    // unchecked.
    if (!InUse || Loading) return true;
    const QString refusal = taken_.DeleteRefusal(*ClientDataSet);
    if (refusal.isEmpty()) return true;
    Global->ShowWarning(refusal);
    return false;
}

QString TFormqoARTJualInput::takenRefusal()
{
    // The check of the whole document: all lines together, and the new net total against what was
    // paid. An empty text means no objection, which is also the answer for an unused invoice.
    return InUse ? taken_.Refusal(*ClientDataSet, Calc->Totals.Netto) : QString();
}

// ---- saving ---------------------------------------------------------------------------------

bool TFormqoARTJualInput::ValidateData()
{
    // Answers given while typing must not carry over into the save; ConfirmAll below asks with the
    // final quantities.
    Stock.Forget();
    // The base posts the line being typed and checks number and date first.
    {
        // The line being typed, posted there, is weighed below with the others of its item.
        const TqoBusyScope deferred(Stock.Deferred);
        // The block ends the deferral before ConfirmAll runs. If it lasted to the end of the
        // method, that check would run with Stock.Deferred still set.
        if (!TFormqoARItemDocInput::ValidateData()) return false;
    }
    // The texts are read once more because the save may start before a field's exit was handled,
    // and a source may have changed meanwhile. The note goes first, as CheckTSO picks its rule by
    // the note held.
    if (!CheckTSJ(EditBuktiTSJ->text()) || !CheckTSO(EditBuktiTSO->text())) return false;
    if (!CheckParties(Record->IdMSalesManager)) return false;
    if (InUse) {
        // Read afresh: another user may have returned goods or entered a payment since the window
        // opened.
        if (!ReadTaken()) return false;
        const QString refusal = takenRefusal();
        if (!refusal.isEmpty()) {
            Global->ShowWarning(refusal);
            return false;
        }
    }
    // The stock may have moved since the lines were typed: each stocked item is weighed
    // again with all its lines, and a shortage the clerk accepts here is what the save allows.
    return Stock.ConfirmAll(itemsOut(), Record->IdTJual);
}

void TFormqoARTJualInput::CopyToRecord()
{
    Record->TglTJual = EditTgl->dateTime();
    // Trimmed, so that stray spaces around the automatic text do not keep InsertHeader from
    // recognising it.
    Record->NoKuitansi = EditNoKuitansi->text().trimmed();
    Record->NoFakturPajak = EditNoFakturPajak->text();
    // The ids come from the checked documents and not from the typed text; a cleared one gives 0,
    // which the stock hooks read as no note.
    Record->IdTSJ = TSJ.IdTSJ;
    Record->IdTSO = TSO.IdTSO;
    Record->IdTPenawaran = TPenawaran.IdTPenawaran;
    PartiesInto(*Record);
    TermsInto(*Record);
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoARTJualInput::InsertHeader(int& NewId)
{
    // The receipt number is drawn as the invoice number is: inside the save, on its counter.
    if (Record->NoKuitansi.toUpper() == AutoGenerateText.toUpper()) {
        QString message;
        Record->NoKuitansi = DBTJual->NextNoKuitansi(Record->TglTJual, message);
        // No number means no invoice: the save stops before the header is written.
        if (Record->NoKuitansi.isEmpty()) {
            if (!message.isEmpty()) Global->ShowWarning(message);
            return false;
        }
    }
    // Comes last because the header row includes NoKuitansi, which has to be final by then.
    return TFormqoARItemDocInput::InsertHeader(NewId);
}

bool TFormqoARTJualInput::ReverseEffects()
{
    // The stock the stored invoice moved, by its stored delivery note: an edit that links a
    // note now still takes back what the note-less invoice took out.
    TTJual stored = stored_;
    // The id comes from Record because the snapshot was taken when the window was loaded.
    stored.IdTJual = Record->IdTJual;
    // Example: the stored invoice had no note and took out 5 pieces, and the edit links note 88.
    // Here IdTSJ is still 0, so the 5 come back; PostStock then sees 88 and moves none. Using
    // Record instead would leave the 5 missing.
    return DBTJual->UnpostStock(stored);
}

bool TFormqoARTJualInput::ApplyEffects()
{
    if (InUse) {
        // What later documents took may have grown since the question: weighed again here.
        if (!ReadTaken()) return false;
        // A false here refuses the effects, so the limits hold even if a return or payment arrived
        // after ValidateData.
        const QString refusal = takenRefusal();
        if (!refusal.isEmpty()) {
            Global->ShowWarning(refusal);
            return false;
        }
    }
    // Drawn from a note, what is left of the note; else of the order.
    const TqoOpenSource source =
        Record->IdTSJ != 0
            ? TqoOpenSource{QStringLiteral("qoINTSJ"), Record->IdTSJ, QStringLiteral("IdTSJD"),
                            TDBTSJD::BuildOpenSql(Record->IdTSJ, kRJL, Record->IdTJual),
                            QStringLiteral("Surat Jalan ") + TSJ.BuktiTSJ}
            : TqoOpenSource{QStringLiteral("qoARTSO"), Record->IdTSO, QStringLiteral("IdTSOD"),
                            TDBTSOD::BuildSaldoSql(kRJL, Record->IdTJual) + QStringLiteral(" WHERE TSOD.IdTSO = ") +
                                SqlInt(Record->IdTSO),
                            QStringLiteral("PO In ") + TSO.BuktiTSO};
    // The order matters: && stops at the first failure, so PostStock runs only after the source
    // still covers the lines and, without a note, the stock was weighed again. itemsOut goes by
    // TSJ and this test by Record->IdTSJ; CopyToRecord has made the two equal.
    return SourceHolds(source) && (Record->IdTSJ != 0 || Stock.Recheck(itemsOut(), Record->IdTJual)) &&
           DBTJual->PostStock(*Record);
}

QString TFormqoARTJualInput::LogActivity() const
{
    // Distinguishes in the log an edit of an invoice that was already used or printed, going by
    // InUse and the print count the record was loaded with.
    return UsedOrPrintedActivity(InUse, Record->CountPrint);
}
