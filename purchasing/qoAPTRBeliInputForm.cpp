#include "purchasing/qoAPTRBeliInputForm.h"

#include <QLineEdit>
#include <QPushButton>

#include "forms/qoBusyScope.h"
#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kPRB = QStringLiteral("PRB");
// Delivery notes of goods back to a supplier whose quantities are not all taken yet.
const QString kOpenNotes = QStringLiteral("JenisTSJ = 1 AND IsTerealisasi = 0");

}  // namespace

TFormqoAPTRBeliInput::TFormqoAPTRBeliInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTRBeli* Record_, int Mode)
    : TFormqoAPPricedDocInput(Owner, Global, User, MenuId, Mode, kPRB, QString()),
      Record(Record_),
      DBTRBeli(new TDBTRBeli(this, Global)),
      DBTRBeliD(new TDBTRBeliD(this, Global)),
      DBTSJ(new TDBTSJ(this, Global)),
      DBTSJD(new TDBTSJD(this, Global)),
      DBTBeli(new TDBTBeli(this, Global)),
      DBTBeliD(new TDBTBeliD(this, Global)),
      Stock(Global, DBMBrg, kPRB)
{
    setWindowTitle(QStringLiteral("Retur Pembelian"));
    LogCode = kPRB;
    GivesBack = true;

    SourceRow(EditBuktiTSJ, ButtonBrowseTSJ, "EditBuktiTSJ", "ButtonBrowseTSJ", QStringLiteral("No. SJ :"),
              "LabelBuktiTSJ", 2);
    SourceRow(EditBuktiTBeli, ButtonBrowseTBeli, "EditBuktiTBeli", "ButtonBrowseTBeli",
              QStringLiteral("No. Pembelian :"), "LabelBuktiTBeli", 3);
    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTSJ), static_cast<QWidget*>(EditBuktiTBeli)})
        WatchEditor(e);
    connect(EditBuktiTSJ, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTSJ, TSJ.BuktiTSJ, [this](const QString& n) { chooseTSJ(n); });
    });
    connect(EditBuktiTBeli, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTBeli, TBeli.BuktiTBeli, [this](const QString& n) { chooseTBeli(n); });
    });
    connect(ButtonBrowseTSJ, &QPushButton::clicked, this, [this] { BrowseTSJ(); });
    connect(ButtonBrowseTBeli, &QPushButton::clicked, this, [this] { BrowseTBeli(); });

    TDBTRBeliD::DefineFields(*ClientDataSet);
    SetupPurchaseLines(QStringLiteral("IdTRBeliD"), QStringLiteral("IdTRBeli"));
    // The item picker shows the stock without this return.
    Lines->WithStock = true;
    resize(1100, 660);

    BindDocument(DBTRBeli, DBTRBeliD, Record, &TTRBeli::TglTRBeli);
}

// ---- showing --------------------------------------------------------------------------------

void TFormqoAPTRBeliInput::LoadData()
{
    // The note picker leaves this return out of what the notes have left.
    DBTSJ->SetBrowseSql(kPRB, Record->IdTRBeli);
    if (Mode == 1) {
        const TTRBeli cleared;
        Record->BuktiTRBeli = AutoGenerateText;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    stored_ = *Record;
    ShowDocument(Record->BuktiTRBeli, Record->TglTRBeli, Record->Keterangan);
    if (!Record->IdTSJ || !DBTSJ->GetById(Record->IdTSJ, TSJ, kPRB, QString(), Record->IdTRBeli)) TSJ.Clear();
    if (!Record->IdTBeli || !DBTBeli->GetById(Record->IdTBeli, TBeli)) TBeli.Clear();
    ShowSupplierOf(Record->IdMSup, Record->Kurs);
    ShowTermsOf(*Record);
    ShowAuditOf(*Record);
    LoadLinesOf(TDBTRBeliD::BuildSelectSql() + QStringLiteral(" WHERE TRBeliD.IdTRBeli = ") + SqlInt(Record->IdTRBeli) +
                QStringLiteral(" ORDER BY TRBeliD.IdTRBeliD"));
    ShowStoredTotals(*Record, TBeli, *DBTBeli, TBeli.IdTBeli, EditBuktiTBeli);
    ShowNettoDefault();
    showSources();
    if (Mode == 1) EditBukti->selectAll();
}

void TFormqoAPTRBeliInput::SetMode(int mode)
{
    TFormqoAPPricedDocInput::SetMode(mode);
    showSources();
}

void TFormqoAPTRBeliInput::showSources()
{
    EditBuktiTSJ->setText(TSJ.BuktiTSJ);
    EditBuktiTBeli->setText(TBeli.BuktiTBeli);
    // A note brings its purchase, a note or a purchase the supplier.
    ShowSources({{EditBuktiTSJ, ButtonBrowseTSJ, [this] { return TSJ.IdTSJ != 0; }},
                 {EditBuktiTBeli, ButtonBrowseTBeli, [this] { return TBeli.IdTBeli != 0; }}},
                {Supplier}, Mode == 3);
}

// ---- sources --------------------------------------------------------------------------------

bool TFormqoAPTRBeliInput::CheckTSJ(const QString& Bukti)
{
    return CheckSource<TTSJ>(EditBuktiTSJ, Bukti, TSJ,
                             [this](const QString& Number, TTSJ& Found) {
                                 return DBTSJ->GetByBukti(Number, kPRB, Found, kOpenNotes, Record->IdTRBeli);
                             });
}

bool TFormqoAPTRBeliInput::CheckTBeli(const QString& Bukti)
{
    return CheckSource<TTBeli>(EditBuktiTBeli, Bukti, TBeli,
                               [this](const QString& Number, TTBeli& Found) {
                                   return DBTBeli->GetByBukti(Number, QString(), Found);
                               });
}

void TFormqoAPTRBeliInput::chooseTSJ(const QString& Bukti)
{
    if (!CheckTSJ(Bukti)) return;
    LoadFromTSJ();
    showSources();
    Modified = true;
}

void TFormqoAPTRBeliInput::chooseTBeli(const QString& Bukti)
{
    if (!CheckTBeli(Bukti)) return;
    LoadFromTBeli();
    showSources();
    Modified = true;
}

void TFormqoAPTRBeliInput::LoadFromTSJ()
{
    if (!TSJ.IdTBeli || !DBTBeli->GetById(TSJ.IdTBeli, TBeli)) TBeli.Clear();
    TakeSupplierWith(TSJ.IdMSup, TBeli, TBeli.IdTBeli != 0);
    // No note, no supplier: nothing owed on terms.
    if (TSJ.IdTSJ == 0) ShowTerms({});
    QString sql;
    if (TSJ.IdTSJ != 0 && DBTSJD->BuildSaldoSql(kPRB, Record->IdTRBeli, sql))
        sql += QStringLiteral(" WHERE TSJD.IdTSJ = ") + SqlInt(TSJ.IdTSJ) + QStringLiteral(" ORDER BY TSJD.IdTSJD ");
    DrawOpenLines(sql, {"IdTSJD", "IdTBeliD"}, QStringLiteral("Acuan"));
    // The purchase's figures (none: 0 % discount, 11 % tax, a cleared purchase's).
    TakeFiguresOf(TBeli, EditBuktiTBeli, TBeli.BuktiTBeli, DBTBeli, TBeli.IdTBeli);
}

void TFormqoAPTRBeliInput::LoadFromTBeli()
{
    TakeSupplier(TBeli.IdMSup);
    if (TBeli.IdTBeli != 0) TakeRateAndTermsOf(TBeli);
    QString sql;
    if (TBeli.IdTBeli != 0 && DBTBeliD->BuildSaldoSql(kPRB, Record->IdTRBeli, sql))
        sql += QStringLiteral(" WHERE TBeliD.IdTBeli = ") + SqlInt(TBeli.IdTBeli) + QStringLiteral(" ORDER BY TBeliD.IdTBeliD ");
    DrawNothingReturned(sql, "IdTBeliD");
    // The header follows the lines with the purchase's percents, and has its figures once they
    // come to its Bruto: a return never carries the whole purchase's value for lines it does
    // not give back.
    TakeFiguresOf(TBeli, EditBuktiTBeli, TBeli.BuktiTBeli, DBTBeli, TBeli.IdTBeli);
}

void TFormqoAPTRBeliInput::BrowseTSJ()
{
    if (EditBuktiTSJ->ReadOnly()) return;
    DBTSJ->SetBrowseSql(kPRB, Record->IdTRBeli);
    TFormqoBrowse* b = DBTSJ->Browse();
    b->Where2Text = kOpenNotes;
    b->exec();
    TakePicked(b, EditBuktiTSJ, [this](const QString& n) { chooseTSJ(n); });
}

void TFormqoAPTRBeliInput::BrowseTBeli()
{
    if (EditBuktiTBeli->ReadOnly()) return;
    TFormqoBrowse* b = DBTBeli->Browse();
    b->exec();
    TakePicked(b, EditBuktiTBeli, [this](const QString& n) { chooseTBeli(n); });
}

void TFormqoAPTRBeliInput::BrowseField()
{
    if (EditBuktiTSJ->hasFocus()) return BrowseTSJ();
    if (EditBuktiTBeli->hasFocus()) return BrowseTBeli();
    TFormqoAPPricedDocInput::BrowseField();
}

// ---- lines ----------------------------------------------------------------------------------

TqoStockGuard::TItems TFormqoAPTRBeliInput::itemsOut() const
{
    if (TSJ.IdTSJ != 0) return {};
    return TqoStockGuard::ItemsOut(*ClientDataSet, QStringLiteral("IdMBrg"), QStringLiteral("Qty"),
                                   QStringLiteral("KdMBrg"), QStringLiteral("HasStock"), 1);
}

bool TFormqoAPTRBeliInput::CheckDetail(QString& Message)
{
    // Goods leave: the maximum stock is no concern here, the stock below 0 is.
    if (!TFormqoPricedDocInput::CheckDetail(Message)) return false;
    TqoMemDataSet& ds = *ClientDataSet;
    // A delivery note has sent the goods out already.
    if (TSJ.IdTSJ == 0 && ds.FieldByName(QStringLiteral("HasStock")).AsInteger() == 1 &&
        !Stock.Confirm(int(ds.FieldByName(QStringLiteral("IdMBrg")).AsInteger()),
                       ds.FieldByName(QStringLiteral("Qty")).AsInteger(), Record->IdTRBeli)) {
        SelectLineColumn(QStringLiteral("Qty"));
        return false;
    }
    return true;
}

// ---- saving ---------------------------------------------------------------------------------

bool TFormqoAPTRBeliInput::ValidateData()
{
    Stock.Forget();
    // The base posts the line being typed and checks number and date first.
    {
        // The line being typed, posted there, is weighed below with the others of its item.
        const TqoBusyScope deferred(Stock.Deferred);
        if (!TFormqoAPPricedDocInput::ValidateData()) return false;
    }
    if (!CheckTSJ(EditBuktiTSJ->text()) || !CheckTBeli(EditBuktiTBeli->text())) return false;
    if (!ReturnDateHolds(TBeli.IdTBeli ? TBeli.TglTBeli.date() : QDate(), QStringLiteral("tanggal nota"))) return false;
    if (!CheckSupplierAndRate()) return false;
    if (!DropEmptyLines()) return false;
    // The stock may have moved since the lines were typed: each stocked item is weighed
    // again with all its lines, and a shortage the clerk accepts here is what the save allows.
    return Stock.ConfirmAll(itemsOut(), Record->IdTRBeli);
}

void TFormqoAPTRBeliInput::CopyToRecord()
{
    Record->TglTRBeli = EditTgl->dateTime();
    Record->IdTSJ = TSJ.IdTSJ;
    Record->IdTBeli = TBeli.IdTBeli;
    SupplierInto(*Record);
    TermsInto(*Record);
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoAPTRBeliInput::ReverseEffects()
{
    // The stock the stored return moved, by its stored delivery note.
    TTRBeli stored = stored_;
    stored.IdTRBeli = Record->IdTRBeli;
    return DBTRBeli->UnpostStock(stored);
}

bool TFormqoAPTRBeliInput::ApplyEffects()
{
    QString message;
    if (!DBTRBeli->CheckReturnable(*Record, message)) return false;
    if (!message.isEmpty()) {
        Global->ShowWarning(message);
        return false;
    }
    return (Record->IdTSJ != 0 || Stock.Recheck(itemsOut(), Record->IdTRBeli)) && DBTRBeli->PostStock(*Record);
}
