/*
 * Drives the entry of one purchase invoice from choosing a source to moving stock. TLPB and TPO
 * are the shared state: the Check methods fill them, the LoadFrom methods draw lines and figures
 * from them, and CopyToRecord stores their ids. LoadData also remembers the invoice as stored, in
 * stored_ and storedCosts_, because the later steps need the old stock movement and the old unit
 * costs. ValidateData repeats the source checks and then computes the costs, and ApplyEffects
 * weighs the source once more before it posts stock. InUse must be settled before the document is
 * shown, since it decides what is locked.
 */
#include "purchasing/qoAPTBeliInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoItemCalc.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

namespace {

// The code this document goes by in the realisation. It is passed together with the invoice's id,
// so that the invoice's own lines are not counted against the source it is being edited from.
const QString kPBL = QStringLiteral("PBL");
// Receipts of goods from a supplier not yet invoiced in full.
const QString kReceipts = QStringLiteral("JenisTLPB = 0");
// Only the picker adds the test on IsTerealisasi. CheckTLPB searches with kReceipts alone, so a
// receipt already used up is still found and can be named as such.
const QString kOpenReceipts = kReceipts + QStringLiteral(" AND IsTerealisasi = 0");

}  // namespace

TFormqoAPTBeliInput::TFormqoAPTBeliInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, TTBeli* Record_,
                                         int Mode)
    : TFormqoAPPricedDocInput(Owner, Global, User, MenuId, Mode, kPBL,
                              QStringLiteral("Dengan pembelian ini, stock saat ini ")),
      Record(Record_),
      DBTBeli(new TDBTBeli(this, Global)),
      DBTBeliD(new TDBTBeliD(this, Global)),
      DBTLPB(new TDBTLPB(this, Global)),
      DBTLPBD(new TDBTLPBD(this, Global)),
      DBTPO(new TDBTPO(this, Global))
{
    setWindowTitle(QStringLiteral("Nota Pembelian"));
    LogCode = kPBL;
    Parts = {QStringLiteral("qoAPTRBeli"), QStringLiteral("BuktiTRBeli"), QStringLiteral("Retur pembelian")};

    // The sources, under number and date.
    SourceRow(EditBuktiTLPB, ButtonBrowseTLPB, "EditBuktiTLPB", "ButtonBrowseTLPB", QStringLiteral("No. LPB :"),
              "LabelBuktiTLPB", 2);
    QHBoxLayout* order = SourceRow(EditBuktiTPO, ButtonBrowseTPO, "EditBuktiTPO", "ButtonBrowseTPO",
                                   QStringLiteral("No. PO :"), "LabelBuktiTPO", 3);
    LabelNoRef = new QLabel(this);
    LabelNoRef->setObjectName(QStringLiteral("LabelNoRef"));
    order->addWidget(LabelNoRef);

    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTLPB), static_cast<QWidget*>(EditBuktiTPO)})
        WatchEditor(e);
    // TLPB.BuktiTLPB is read when the field is left, so SourceExit gets the number of the receipt
    // held at that moment and not the one held at construction.
    connect(EditBuktiTLPB, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTLPB, TLPB.BuktiTLPB, [this](const QString& n) { chooseTLPB(n); });
    });
    connect(EditBuktiTPO, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTPO, TPO.BuktiTPO, [this](const QString& n) { chooseTPO(n); });
    });
    connect(ButtonBrowseTLPB, &QPushButton::clicked, this, [this] { BrowseTLPB(); });
    connect(ButtonBrowseTPO, &QPushButton::clicked, this, [this] { BrowseTPO(); });

    TDBTBeliD::DefineFields(*ClientDataSet);
    SetupPurchaseLines(QStringLiteral("IdTBeliD"), QStringLiteral("IdTBeli"),
                       {{QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 200}});
    // The item picker shows the stock without this invoice.
    Lines->WithStock = true;
    // A line a later document names stays (InUse).
    const auto confirmDelete = DBGrid->ConfirmDelete;
    // The grid's earlier question is copied first and asked only after mayDeleteLine agrees, so
    // nobody confirms a deletion that is then refused. Without an earlier handler mayDeleteLine
    // alone decides.
    DBGrid->ConfirmDelete = [this, confirmDelete] { return mayDeleteLine() && (!confirmDelete || confirmDelete()); };
    resize(1100, 660);

    BindDocument(DBTBeli, DBTBeliD, Record, &TTBeli::TglTBeli);
}

void TFormqoAPTBeliInput::FormShow()
{
    // Reset on each show, so that nothing of an invoice shown before counts for this one.
    InUse = false;
    taken_.Clear();
    if (Mode == 2) {
        // The list asked the re-edit question already; here the restrictions are fixed.
        QString message;
        InUse = DBTBeli->CheckInUse(Record->IdTBeli, Record->BuktiTBeli, true, message);
        // The result is not tested here: ValidateData and ApplyEffects read again, and a read that
        // fails there stops the save.
        if (InUse) readTaken();
    }
    // RateFixed and showSources answer from InUse, so it has its value before the base shows the
    // document.
    TFormqoAPPricedDocInput::FormShow();
}

bool TFormqoAPTBeliInput::readTaken()
{
    // Refills taken_ from two queries, one for what later documents took of the lines and one for
    // what was paid, and hands over the lock name made from the invoice table and id.
    return taken_.Read(Global->Connection, TDBTBeliD::TakenSql(Record->IdTBeli), TDBTBeli::PaidSql(Record->IdTBeli),
                       SourceLockName(QStringLiteral("qoAPTBeli"), Record->IdTBeli));
}

// ---- showing --------------------------------------------------------------------------------

void TFormqoAPTBeliInput::LoadData()
{
    // The pickers leave this invoice out of realisation and stock.
    DBTLPB->SetBrowseSql(kPBL, Record->IdTBeli);
    DBTPO->SetBrowseSql(kPBL, Record->IdTBeli);
    if (Mode == 1) {
        // A new invoice starts with the terms of a fresh TTBeli and the default currency at rate
        // 1, whatever the record passed in carried. The number is only a placeholder text at this
        // point.
        const TTBeli cleared;
        Record->BuktiTBeli = AutoGenerateText;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    // Copied before anything can be edited: CopyToRecord later overwrites Record, while
    // ReverseEffects still needs the old values.
    stored_ = *Record;
    ShowDocument(Record->BuktiTBeli, Record->TglTBeli, Record->Keterangan);
    // Id 0 and a failed read both end in a cleared record, so an id of 0 in TLPB or TPO means "no
    // source" in all the methods below.
    if (!Record->IdTLPB || !DBTLPB->GetById(Record->IdTLPB, TLPB)) TLPB.Clear();
    if (!Record->IdTPO || !DBTPO->GetById(Record->IdTPO, TPO)) TPO.Clear();
    ShowSupplierOf(Record->IdMSup, Record->Kurs);
    ShowTermsOf(*Record);
    ShowAuditOf(*Record);
    LoadLinesOf(TDBTBeliD::BuildSelectSql() + QStringLiteral(" WHERE TBeliD.IdTBeli = ") + SqlInt(Record->IdTBeli) +
                QStringLiteral(" ORDER BY TBeliD.IdTBeliD"));
    // Keyed by line id, so CalcHPP finds the old figures even after lines were added or deleted.
    // It has to be filled right after loading, because CalcHPP overwrites HPP and HPPTotal in the
    // same data set.
    storedCosts_.clear();
    const TqoMemDataSet& ds = *ClientDataSet;
    const int fId = ds.FieldIndex(QStringLiteral("IdTBeliD")), fQty = ds.FieldIndex(QStringLiteral("Qty"));
    const int fHPP = ds.FieldIndex(QStringLiteral("HPP")), fTotal = ds.FieldIndex(QStringLiteral("HPPTotal"));
    for (int row = 0; row < ds.RecordCount(); ++row)
        storedCosts_.insert(ds.Value(row, fId).toInt(),
                            {ds.Value(row, fQty).toLongLong(), Currency::fromRaw(ds.Value(row, fHPP).toLongLong()),
                             Currency::fromRaw(ds.Value(row, fTotal).toLongLong())});
    ShowStoredTotals(*Record, TPO, *DBTPO, TPO.IdTPO, EditBuktiTPO);
    ShowNettoDefault();
    showSources();
    if (Mode == 1) EditBukti->selectAll();
}

void TFormqoAPTBeliInput::SetMode(int mode)
{
    TFormqoAPPricedDocInput::SetMode(mode);
    // showSources decides from Mode, so it runs after the base has been given the new one.
    showSources();
}

void TFormqoAPTBeliInput::showTPO()
{
    EditBuktiTPO->setText(TPO.BuktiTPO);
    LabelNoRef->setText(TPO.NoRef);
}

void TFormqoAPTBeliInput::showSources()
{
    // Whether a source is chosen is judged by the ids in TLPB and TPO and not by the texts in the
    // edits, so a half-typed number locks nothing.
    EditBuktiTLPB->setText(TLPB.BuktiTLPB);
    showTPO();
    // A receipt brings its order, a receipt or an order the supplier; a used invoice keeps all.
    ShowSources({{EditBuktiTLPB, ButtonBrowseTLPB, [this] { return TLPB.IdTLPB != 0; }},
                 {EditBuktiTPO, ButtonBrowseTPO, [this] { return TPO.IdTPO != 0; }}},
                {Supplier}, Mode == 3 || InUse);
}

// ---- sources --------------------------------------------------------------------------------

bool TFormqoAPTBeliInput::CheckTLPB(const QString& Bukti)
{
    // A receipt another invoice took up meanwhile is told as used, as an order is.
    return CheckOrder<TTLPB>(EditBuktiTLPB, Bukti, TLPB, kReceipts,
                             [this](const QString& Number, const QString& Condition, TTLPB& Found) {
                                 return DBTLPB->GetByBukti(Number, kPBL, Found, Condition, Record->IdTBeli);
                             });
}

bool TFormqoAPTBeliInput::CheckTPO(const QString& Bukti)
{
    // Orders still open and at most a month older than the invoice; a receipt's own order is
    // taken as the receipt names it.
    const auto read = [this](const QString& Number, const QString& Condition, TTPO& Found) {
        // Leaving this invoice out matters when it is edited: an order of 10 pieces billed in full
        // by this very invoice would otherwise count as realised and be refused.
        return DBTPO->GetByBukti(Number, kPBL, Found, Condition, Record->IdTBeli);
    };
    // The receipt's quantities count towards its order's realisation, so an order received in full
    // is already realised. Asking for an open order here would refuse the ordinary invoice of a
    // complete delivery.
    if (TLPB.IdTLPB != 0)
        return CheckSource<TTPO>(EditBuktiTPO, Bukti, TPO,
                                 [&](const QString& Number, TTPO& Found) { return read(Number, QString(), Found); });
    // An invoice of 15 May takes orders from 15 April on. addMonths stops at the end of a shorter
    // month, so 31 March reaches back to 28 or 29 February.
    return CheckOrder<TTPO>(EditBuktiTPO, Bukti, TPO,
                            QStringLiteral("TglTPO >= ") + SqlDate(EditTgl->dateTime().date().addMonths(-1)), read);
}

void TFormqoAPTBeliInput::chooseTLPB(const QString& Bukti)
{
    // After a refusal nothing is drawn and Modified stays as it was. A blank number passes, and
    // the load then runs with id 0 and an empty query.
    if (!CheckTLPB(Bukti)) return;
    LoadFromTLPB();
    showSources();
    Modified = true;
}

void TFormqoAPTBeliInput::chooseTPO(const QString& Bukti)
{
    if (!CheckTPO(Bukti)) return;
    LoadFromTPO();
    showSources();
    Modified = true;
}

void TFormqoAPTBeliInput::LoadFromTLPB()
{
    // A receipt without an order, or with one that cannot be read, clears TPO, so an order chosen
    // earlier does not stay on the invoice.
    if (!TLPB.IdTPO || !DBTPO->GetById(TLPB.IdTPO, TPO)) TPO.Clear();
    TakeSupplierWith(TLPB.IdMSup, TPO, TPO.IdTPO != 0);
    // The builder runs only when there is a receipt, and the conditions are appended only to a
    // query it reported as built.
    QString sql;
    if (TLPB.IdTLPB != 0 && DBTLPBD->BuildSaldoSql(kPBL, Record->IdTBeli, sql))
        sql += QStringLiteral(" WHERE TLPBD.IdTLPB = ") + SqlInt(TLPB.IdTLPB) + QStringLiteral(" ORDER BY TLPBD.IdTLPBD ");
    DrawOpenLines(sql, {"IdTLPBD", "IdTPOD", "MinStock", "MaxStock"}, QStringLiteral("Acuan"));
    // The order's figures (none: 0 % discount, 11 % tax, a cleared order's).
    TakeFiguresOf(TPO, EditBuktiTPO, TPO.BuktiTPO, DBTPO, TPO.IdTPO);
    ShowNettoDefault();
}

void TFormqoAPTBeliInput::LoadFromTPO()
{
    TakeSupplier(TPO.IdMSup);
    // A cleared TPO holds rate 1 and default terms; the test keeps these from being taken as if an
    // order had named them.
    if (TPO.IdTPO != 0) TakeRateAndTermsOf(TPO);
    // With 10 pieces ordered and 4 already received or billed, the open quantity is 6: at a unit
    // price of 100 without discount the line comes to 600, not 1,000.
    const QString sql = TPO.IdTPO == 0 ? QString()
                                       : TDBTPOD::BuildSaldoSql(kPBL, Record->IdTBeli) +
                                             QStringLiteral(" WHERE TPOD.IdTPO = ") + SqlInt(TPO.IdTPO) +
                                             QStringLiteral(" ORDER BY TPOD.IdTPOD ");
    // The open quantity at the order's unit price and discount: the amount of what this
    // invoice takes, not of the whole order line.
    DrawOpenLines(sql, {"IdTPOD", "MinStock", "MaxStock"}, QString());
    TakeFiguresOf(TPO, EditBuktiTPO, TPO.BuktiTPO, DBTPO, TPO.IdTPO);
    ShowNettoDefault();
}

void TFormqoAPTBeliInput::BrowseTLPB()
{
    // BrowseField gets here by keyboard focus, past the button, so the lock is tested on the edit
    // itself.
    if (EditBuktiTLPB->ReadOnly()) return;
    DBTLPB->SetBrowseSql(kPBL, Record->IdTBeli);
    TFormqoBrowse* b = DBTLPB->Browse();
    b->Where2Text = kOpenReceipts;
    b->exec();
    TakePicked(b, EditBuktiTLPB, [this](const QString& n) { chooseTLPB(n); });
}

void TFormqoAPTBeliInput::BrowseTPO()
{
    if (EditBuktiTPO->ReadOnly()) return;
    DBTPO->SetBrowseSql(kPBL, Record->IdTBeli);
    TFormqoBrowse* b = DBTPO->Browse();
    // The same month as in CheckTPO. The two have to change together, or the picker offers orders
    // that the check then refuses.
    b->Where2Text = QStringLiteral("IsTerealisasi = 0 AND TglTPO >= ") + SqlDate(EditTgl->dateTime().date().addMonths(-1));
    b->exec();
    TakePicked(b, EditBuktiTPO, [this](const QString& n) { chooseTPO(n); });
}

void TFormqoAPTBeliInput::BrowseField()
{
    if (EditBuktiTLPB->hasFocus()) return BrowseTLPB();
    if (EditBuktiTPO->hasFocus()) return BrowseTPO();
    TFormqoAPPricedDocInput::BrowseField();
}

// ---- lines ----------------------------------------------------------------------------------

bool TFormqoAPTBeliInput::CheckDetail(QString& Message)
{
    // What later documents took is tested before the ordinary line checks. The text goes back
    // through Message for the caller to show, and the cursor moves to the column at fault.
    if (InUse) {
        QString column;
        Message = taken_.LineRefusal(*ClientDataSet, column);
        if (!Message.isEmpty()) {
            SelectLineColumn(column);
            return false;
        }
    }
    return TFormqoAPPricedDocInput::CheckDetail(Message);
}

bool TFormqoAPTBeliInput::mayDeleteLine()
{
    // While Loading is set the lines are being changed by the program and not by the user, so no
    // refusal is raised.
    if (!InUse || Loading) return true;
    const QString refusal = taken_.DeleteRefusal(*ClientDataSet);
    if (refusal.isEmpty()) return true;
    Global->ShowWarning(refusal);
    return false;
}

void TFormqoAPTBeliInput::CalcHPP()
{
    // In the default currency the rate is 1, whatever the rate field still shows.
    const Currency k = qoItemCalc::R2(DefaultCurrency() ? Currency(1) : EditKurs->CurrencyValue());
    TqoMemDataSet& ds = *ClientDataSet;
    const int fNew = ds.FieldIndex(QStringLiteral("IsNew")), fId = ds.FieldIndex(QStringLiteral("IdTBeliD"));
    const int fQty = ds.FieldIndex(QStringLiteral("Qty")), fSub = ds.FieldIndex(QStringLiteral("SubTotal"));
    QList<Currency> subs;
    // Lines of quantity 0 are included too, so that costs[row] below belongs to the same row.
    for (int row = 0; row < ds.RecordCount(); ++row) subs << Currency::fromRaw(ds.Value(row, fSub).toLongLong());
    // At the rate as the save stores it, which the payable is booked at.
    const QList<TLineCost> costs =
        qoItemCalc::LineCosts(subs, Calc->Totals.DiscV, SqlRate(DefaultCurrency() ? 1.0 : EditKurs->Value()));
    // Record numbers count from 1 and rows from 0, hence row + 1 in the loop. Without a current
    // record there is nothing to go back to at the end.
    const int current = ds.RecNo();
    // Costs only: neither the line checks nor the totals follow.
    SetLoading(true);
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const qint64 qty = ds.Value(row, fQty).toLongLong();
        Currency hpp, total;
        // A line without quantity gets cost 0 for both fields, which also avoids dividing by zero.
        if (qty > 0) {
            total = costs[row].Total;
            // The unit cost is rounded to 2 decimals before the rate is applied. A net 100 for 3
            // pieces at rate 15,000 gives 33.33 and so an HPP of 499,950, while HPPTotal is
            // 1,500,000; the total therefore must not be derived from HPP times quantity.
            hpp = Currency::mulDiv(qoItemCalc::R2MulDiv(costs[row].Net, Currency(1), Currency::fromUnits(qty)), k,
                                   Currency(1));
            // A stored line of the same quantity and cost keeps the unit cost the cost run gave it.
            const auto it = Mode == 2 && ds.Value(row, fNew).toInt() == 0
                                ? storedCosts_.constFind(ds.Value(row, fId).toInt())
                                : storedCosts_.cend();
            // Price, header discount and rate need no test of their own, since they all go into
            // the total. It is compared at 2 decimals, so a difference in finer digits does not
            // discard the stored unit cost.
            if (it != storedCosts_.cend() && it->Qty == qty && RoundCurr(it->HPPTotal, 2) == RoundCurr(total, 2))
                hpp = it->HPP;
        }
        ds.SetRecNo(row + 1);
        ds.Edit();
        ds.FieldByName(QStringLiteral("HPP")).SetAsCurrency(hpp.raw());
        ds.FieldByName(QStringLiteral("HPPTotal")).SetAsCurrency(total.raw());
        ds.Post();
    }
    if (current > 0) ds.SetRecNo(current);
    SetLoading(false);
}

// ---- saving ---------------------------------------------------------------------------------

bool TFormqoAPTBeliInput::takenHolds()
{
    if (!InUse) return true;
    const QString refusal = taken_.Refusal(*ClientDataSet, Calc->Totals.Netto);
    if (refusal.isEmpty()) return true;
    Global->ShowWarning(refusal);
    return false;
}

bool TFormqoAPTBeliInput::ValidateData()
{
    // The base posts the line being typed and checks number and date first.
    if (!TFormqoAPPricedDocInput::ValidateData()) return false;
    // Asked again because another document may have used the source since it was chosen. The
    // receipt goes first: CheckTPO applies its looser rule only when TLPB is set.
    if (!CheckTLPB(EditBuktiTLPB->text()) || !CheckTPO(EditBuktiTPO->text())) return false;
    if (!CheckSupplierAndRate()) return false;
    // An invoice of nothing would be an open payable of 0 with nothing bought.
    const TqoMemDataSet& ds = *ClientDataSet;
    const int fQty = ds.FieldIndex(QStringLiteral("Qty"));
    bool any = false;
    for (int row = 0; row < ds.RecordCount() && !any; ++row) any = ds.Value(row, fQty).toLongLong() > 0;
    if (!any) {
        Global->ShowWarning(RequiredText(QStringLiteral("Detail Barang")));
        DBGrid->setFocus();
        return false;
    }
    if (InUse && (!readTaken() || !takenHolds())) return false;
    // Last, when rate, header discount and lines have passed the checks, as the costs rest on all
    // three.
    CalcHPP();
    return true;
}

void TFormqoAPTBeliInput::CopyToRecord()
{
    Record->TglTBeli = EditTgl->dateTime();
    // With a receipt both ids may be stored, the order being the receipt's own, which is why
    // ApplyEffects looks at the receipt first.
    Record->IdTLPB = TLPB.IdTLPB;
    Record->IdTPO = TPO.IdTPO;
    SupplierInto(*Record);
    TermsInto(*Record);
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoAPTBeliInput::ReverseEffects()
{
    // The stock the stored invoice moved, by its stored receipt.
    TTBeli stored = stored_;
    // Only the id comes from Record. The receipt must be the one stored before, because the edit
    // may have chosen another and the old movement has to be undone as it was made.
    stored.IdTBeli = Record->IdTBeli;
    return DBTBeli->UnpostStock(stored);
}

bool TFormqoAPTBeliInput::ApplyEffects()
{
    // What later documents took may have grown since the question: weighed again here.
    if (InUse && (!readTaken() || !takenHolds())) return false;
    // Drawn from a receipt, what is left of the receipt; else of the order.
    const TqoOpenSource source =
        Record->IdTLPB != 0
            ? TqoOpenSource{QStringLiteral("qoINTLPB"), Record->IdTLPB, QStringLiteral("IdTLPBD"),
                            TDBTLPBD::BuildOpenSql(Record->IdTLPB, kPBL, Record->IdTBeli),
                            QStringLiteral("Penerimaan Barang ") + TLPB.BuktiTLPB}
            : TqoOpenSource{QStringLiteral("qoAPTPO"), Record->IdTPO, QStringLiteral("IdTPOD"),
                            TDBTPOD::BuildSaldoSql(kPBL, Record->IdTBeli) + QStringLiteral(" WHERE TPOD.IdTPO = ") +
                                SqlInt(Record->IdTPO),
                            QStringLiteral("PO Out ") + TPO.BuktiTPO};
    // The source is weighed before stock is posted, so a shortfall returns false without PostStock
    // having run. An invoice typed without a source comes here through the order branch with id 0.
    return SourceHolds(source) && DBTBeli->PostStock(*Record);
}
