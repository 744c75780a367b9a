/*
 * Runs the entry window of a sales return, from choosing a source document to moving the stock
 * during the save. The members TLPB and TJual hold the chosen goods receipt and invoice, and an id
 * of 0 in them means none. A typed or picked number passes a Check method that fills the record,
 * then a LoadFrom method that replaces parties, lines and figures, then showSources. Choosing a
 * receipt brings its own invoice along, while choosing an invoice drops the receipt. For the save,
 * ValidateData looks both numbers up again, CopyToRecord fills Record, ReverseEffects takes back
 * the stock of the return as loaded, and ApplyEffects weighs the quantities before it posts.
 */
#include "sales/qoARTRJualInputForm.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoReturnRefusal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kRRJ = QStringLiteral("RRJ");
// Open goods receipts of customer returns whose quantities are not all taken yet.
const QString kReceipts = QStringLiteral("(JenisTLPB = 1)");
// Narrows the picker only. CheckTLPB searches with kReceipts alone, so a receipt already taken in
// full is still found there and can be told apart from an unknown number.
const QString kOpenReceipts = kReceipts + QStringLiteral("  AND IsTerealisasi = 0");

// A line drawn from a receipt counts against the receipt's line (less what purchases took of
// it too), one drawn from the invoice only against the invoice's.
const qoReturn::TSide kSide{
    QStringLiteral("qoARTRJualD"),
    QStringLiteral("qoARTRJual"),
    QStringLiteral("IdTRJual"),
    QStringLiteral("IdTRJualD"),
    {{QStringLiteral("IdTLPBD"), QStringLiteral("qoINTLPBD"), QStringLiteral("IdTLPB"), QStringLiteral("IdTLPBD <> 0"),
      QStringLiteral(" + Coalesce((SELECT Sum(x.Qty) FROM qoAPTBeliD x INNER JOIN qoAPTBeli m ON (x.IdTBeli = m.IdTBeli) "
                     "WHERE x.IdTLPBD = s.IdTLPBD AND m.Hapus = 0 AND m.Void = 0), 0)")},
     {QStringLiteral("IdTJualD"), QStringLiteral("qoARTJualD"), QStringLiteral("IdTJual"),
      QStringLiteral("IdTLPBD = 0 AND IdTJualD <> 0"), QString()}}};

}  // namespace

TFormqoARTRJualInput::TFormqoARTRJualInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, TTRJual* Record_, int Mode)
    : TFormqoARItemDocInput(Owner, Global, User, MenuId, Mode, false),
      Record(Record_),
      DBTRJual(new TDBTRJual(this, Global)),
      DBTRJualD(new TDBTRJualD(this, Global)),
      DBTLPB(new TDBTLPB(this, Global)),
      DBTLPBD(new TDBTLPBD(this, Global)),
      DBTJual(new TDBTJual(this, Global)),
      DBTJualD(new TDBTJualD(this, Global))
{
    setWindowTitle(QStringLiteral("Retur Penjualan"));
    LogCode = kRRJ;
    GivesBack = true;

    const auto numberRow = [](TqoEdit* Edit, QPushButton* Button) {
        auto* row = new QHBoxLayout;
        row->addWidget(Edit);
        row->addWidget(Button);
        return row;
    };
    EditBuktiTLPB = NumberEdit(this, "EditBuktiTLPB");
    ButtonBrowseTLPB = BrowseButton(this, "ButtonBrowseTLPB");
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. LPB :"), false, "LabelBuktiTLPB"), 3, 0);
    PartyLayout->addLayout(numberRow(EditBuktiTLPB, ButtonBrowseTLPB), 3, 1);
    EditBuktiTJual = NumberEdit(this, "EditBuktiTJual");
    ButtonBrowseTJual = BrowseButton(this, "ButtonBrowseTJual");
    PartyLayout->addWidget(NewCaption(QStringLiteral("No. Invoice :"), false, "LabelBuktiTJual"), 4, 0);
    PartyLayout->addLayout(numberRow(EditBuktiTJual, ButtonBrowseTJual), 4, 1);
    WatchEditor(EditBuktiTLPB);
    WatchEditor(EditBuktiTJual);
    // chooseTLPB replaces the lines, so the number already taken goes along with the editor. It is
    // read when the field is left, not when the window is built.
    connect(EditBuktiTLPB, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTLPB, TLPB.BuktiTLPB, [this](const QString& n) { chooseTLPB(n); });
    });
    connect(EditBuktiTJual, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTJual, TJual.BuktiTJual, [this](const QString& n) { chooseTJual(n); });
    });
    connect(ButtonBrowseTLPB, &QPushButton::clicked, this, [this] { BrowseTLPB(); });
    connect(ButtonBrowseTJual, &QPushButton::clicked, this, [this] { BrowseTJual(); });

    // The fields are declared first, as SetupItemLines refers to IdTRJualD and IdTRJual by name.
    TDBTRJualD::DefineFields(*ClientDataSet);
    SetupItemLines(QStringLiteral("IdTRJualD"), QStringLiteral("IdTRJual"), {}, 320, true, kRRJ);
    resize(1100, 660);

    BindDocument(DBTRJual, DBTRJualD, Record, &TTRJual::TglTRJual);
}

// ---- showing --------------------------------------------------------------------------------

void TFormqoARTRJualInput::LoadData()
{
    // The receipt picker leaves this return out of what the receipts have left.
    DBTLPB->SetBrowseSql(kRRJ, Record->IdTRJual);
    // A new return gets its terms from a fresh TTRJual: CaraBayar 0, CaraBayarDPP 50,
    // CaraBayarTempo 30. Fields not named here keep what the caller put in Record.
    if (Mode == 1) {
        const TTRJual cleared;
        Record->BuktiTRJual = AutoGenerateText;
        Record->CaraBayar = cleared.CaraBayar;
        Record->CaraBayarDPP = cleared.CaraBayarDPP;
        Record->CaraBayarTempo = cleared.CaraBayarTempo;
        Record->CaraBayarKeterangan.clear();
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    // Must be taken while Record still has the loaded values: CopyToRecord later overwrites
    // IdTLPB, which ReverseEffects needs in its old state.
    stored_ = *Record;
    ShowDocument(Record->BuktiTRJual, Record->TglTRJual, Record->Keterangan);
    // Without a receipt, or when it cannot be read, TLPB is cleared, because the rest of the
    // window tests TLPB.IdTLPB and not Record.
    if (!Record->IdTLPB || !DBTLPB->GetByIdEx(Record->IdTLPB, kRRJ, Record->IdTRJual, QString(), TLPB))
        TLPB.Clear();
    if (!Record->IdTJual || !DBTJual->GetById(Record->IdTJual, TJual)) TJual.Clear();
    ShowParties(Record->IdMSales, Record->IdMSalesManager, Record->IdMCust);
    ShowTermsOf(*Record);
    showSources();
    ShowAuditOf(*Record);
    // BuildSelectSql has no WHERE clause, so the restriction to this return and the order by line
    // id are added here.
    LoadLinesOf(TDBTRJualD::BuildSelectSql() + QStringLiteral(" WHERE TRJualD.IdTRJual = ") +
                SqlInt(Record->IdTRJual) + QStringLiteral(" ORDER BY TRJualD.IdTRJualD"));
    ShowStoredTotals(*Record, TJual, *DBTJual, TJual.IdTJual, EditBuktiTJual);
    // With the placeholder selected, typing a number of one's own replaces it at once.
    if (Mode == 1) EditBukti->selectAll();
}

void TFormqoARTRJualInput::SetMode(int mode)
{
    // The base comes first: showSources reads Mode, which must already be the new one.
    TFormqoARItemDocInput::SetMode(mode);
    showSources();
}

void TFormqoARTRJualInput::showSources()
{
    // The texts come from the records held, not from what was typed. After an invoice was chosen
    // TLPB is empty, and so the receipt field empties here.
    EditBuktiTLPB->setText(TLPB.BuktiTLPB);
    EditBuktiTJual->setText(TJual.BuktiTJual);
    const bool view = Mode == 3;
    // The receipt fixes its invoice; either fixes the customer, the invoice the salesman.
    ShowSources({{EditBuktiTLPB, ButtonBrowseTLPB, [this] { return TLPB.IdTLPB != 0; }},
                 {EditBuktiTJual, ButtonBrowseTJual, [this] { return TJual.IdTJual != 0; }}},
                {Customer}, view);
    ShowSources({}, {Sales}, view, TJual.IdTJual != 0);
}

// ---- sources --------------------------------------------------------------------------------

bool TFormqoARTRJualInput::CheckTLPB(const QString& Bukti)
{
    // A receipt another return took up meanwhile is told as used, as an order is.
    return CheckOrder<TTLPB>(EditBuktiTLPB, Bukti, TLPB, kReceipts,
                             [this](const QString& Number, const QString& Condition, TTLPB& Found) {
                                 // This return's id goes along, so that an edited return does not
                                 // find its own receipt used up by itself.
                                 return DBTLPB->GetByBukti(Number, kRRJ, Found, Condition, Record->IdTRJual);
                             });
}

bool TFormqoARTRJualInput::CheckTJual(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    // No number is a valid answer: it means a return without an invoice.
    if (bukti.isEmpty()) {
        TJual.Clear();
        return true;
    }
    // Read into a local record, so that a number not found or not accepted leaves the invoice held
    // so far, and the lines drawn from it, as they were.
    TTJual jual;
    const TqoFind found =
        LookUp(Global->Connection, SourceWords(EditBuktiTJual, bukti), [&] { return DBTJual->GetByBukti(bukti, QString(), jual); });
    if (!AcceptSource(EditBuktiTJual, bukti, found, jual.Void)) return false;
    TJual = jual;
    return true;
}

void TFormqoARTRJualInput::chooseTLPB(const QString& Bukti)
{
    // A refused number stops here, before parties and lines are replaced.
    if (!CheckTLPB(Bukti)) return;
    LoadFromTLPB();
    showSources();
    Modified = true;
}

void TFormqoARTRJualInput::chooseTJual(const QString& Bukti)
{
    // An empty number passes the check, so emptying the field runs LoadFromTJual with a cleared
    // invoice.
    if (!CheckTJual(Bukti)) return;
    LoadFromTJual();
    showSources();
    Modified = true;
}

void TFormqoARTRJualInput::LoadFromTLPB()
{
    // Whatever invoice was chosen before gives way to the receipt's own, or to none.
    if (!TLPB.IdTJual || !DBTJual->GetById(TLPB.IdTJual, TJual)) TJual.Clear();
    ShowParties(TLPB.IdMSales, TLPB.IdMSalesManager, TLPB.IdMCust);
    // With neither invoice nor receipt the terms on screen stay as they are. ShowParties has run
    // by now, so the customer whose terms may be applied is the receipt's.
    if (TJual.IdTJual != 0)
        ShowTermsOf(TJual);
    else if (TLPB.IdTLPB != 0)
        ApplyCustomerTerms();
    // Without a receipt sql stays empty, and DrawOpenLines below is called all the same, so one
    // path serves both cases.
    QString sql;
    if (TLPB.IdTLPB != 0 && DBTLPBD->BuildSaldoSql(kRRJ, Record->IdTRJual, sql))
        sql += QStringLiteral(" WHERE TLPBD.IdTLPB = ") + SqlInt(TLPB.IdTLPB) +
               QStringLiteral(" ORDER BY TLPBD.IdTLPBD ");
    DrawOpenLines(sql, {"IdTLPBD", "IdTJualD"}, QStringLiteral("Acuan"));
    // The invoice's figures (none: 0 % discount, 11 % tax, a cleared invoice's).
    TakeFiguresOf(TJual, EditBuktiTJual, TJual.BuktiTJual, DBTJual, TJual.IdTJual);
}

void TFormqoARTRJualInput::LoadFromTJual()
{
    // CopyToRecord will then store IdTLPB 0, which makes the stock hooks move the goods
    // themselves. A receipt left here would suppress that.
    TLPB.Clear();
    ShowParties(TJual.IdMSales, TJual.IdMSalesManager, TJual.IdMCust);
    if (TJual.IdTJual != 0) ShowTermsOf(TJual);
    QString sql;
    if (TJual.IdTJual != 0 && DBTJualD->BuildSaldoSql(kRRJ, Record->IdTRJual, sql))
        sql += QStringLiteral(" WHERE TJualD.IdTJual = ") + SqlInt(TJual.IdTJual) +
               QStringLiteral(" ORDER BY TJualD.IdTJualD ");
    // Only IdTJualD is named as a source id, in keeping with kSide's second rule for lines that
    // have an invoice line but no receipt line.
    DrawNothingReturned(sql, "IdTJualD");
    // The header follows the lines with the invoice's percents, and has its figures once they
    // come to its Bruto: a return never carries the whole invoice's value for lines it does
    // not return.
    TakeFiguresOf(TJual, EditBuktiTJual, TJual.BuktiTJual, DBTJual, TJual.IdTJual);
}

void TFormqoARTRJualInput::BrowseTLPB()
{
    // BrowseField gets here through the focus alone, also when the number is locked, so the field
    // is asked first.
    if (EditBuktiTLPB->ReadOnly()) return;
    // Takes the id Record has now, which need not be the one LoadData saw.
    DBTLPB->SetBrowseSql(kRRJ, Record->IdTRJual);
    TFormqoBrowse* b = DBTLPB->Browse();
    b->Where2Text = kOpenReceipts;
    b->exec();
    TakePicked(b, EditBuktiTLPB, [this](const QString& n) { chooseTLPB(n); });
}

void TFormqoARTRJualInput::BrowseTJual()
{
    if (EditBuktiTJual->ReadOnly()) return;
    // No condition on open quantities is set for invoices; returning more than an invoice line has
    // left is caught by refusal during the save.
    TFormqoBrowse* b = DBTJual->Browse();
    b->exec();
    TakePicked(b, EditBuktiTJual, [this](const QString& n) { chooseTJual(n); });
}

void TFormqoARTRJualInput::BrowseField()
{
    if (EditBuktiTLPB->hasFocus()) return BrowseTLPB();
    if (EditBuktiTJual->hasFocus()) return BrowseTJual();
    TFormqoARItemDocInput::BrowseField();
}

// ---- saving ---------------------------------------------------------------------------------

bool TFormqoARTRJualInput::ValidateData()
{
    // The base posts the line being typed and checks number and date first.
    if (!TFormqoARItemDocInput::ValidateData()) return false;
    // Both sources are read again although they were checked when chosen: another user may have
    // voided or used one since. The second is not looked up once the first is refused.
    if (!CheckTLPB(EditBuktiTLPB->text()) || !CheckTJual(EditBuktiTJual->text())) return false;
    if (!ReturnDateHolds(TJual.IdTJual ? TJual.TglTJual.date() : QDate(), QStringLiteral("tanggal invoice")))
        return false;
    // Comes before the comparison below, which relies on MCust.
    if (!CheckParties(Record->IdMSalesManager)) return false;
    // The lines come from the sources: those must be the customer's own.
    const std::pair<int, QString> sources[] = {{TLPB.IdTLPB ? TLPB.IdMCust : MCust.IdMCust,
                                                QStringLiteral("No. LPB ") + TLPB.BuktiTLPB},
                                               {TJual.IdTJual ? TJual.IdMCust : MCust.IdMCust,
                                                QStringLiteral("No. Invoice ") + TJual.BuktiTJual}};
    // A source that is not there was given MCust's own id above and so matches. With customer 12,
    // no invoice and a receipt of customer 15, the receipt is refused by its number and the
    // invoice passes as 12 = 12.
    for (const auto& [cust, what] : sources)
        if (cust != MCust.IdMCust) {
            Global->ShowWarning(QStringLiteral("Customer %1 tidak sama dengan customer %2, data tidak bisa disimpan.")
                                    .arg(MCust.KdMCust, what));
            Customer->Edit->setFocus();
            return false;
        }
    // Left to the end, so that a save refused above does not take lines out of the grid.
    return DropEmptyLines();
}

void TFormqoARTRJualInput::CopyToRecord()
{
    Record->TglTRJual = EditTgl->dateTime();
    // Both ids at 0 mark a typed return.
    Record->IdTLPB = TLPB.IdTLPB;
    Record->IdTJual = TJual.IdTJual;
    PartiesInto(*Record);
    TermsInto(*Record);
    TotalsInto(*Record);
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoARTRJualInput::ReverseEffects()
{
    // The stock the stored return moved, by its stored receipt.
    TTRJual stored = stored_;
    // The id is set on a copy, so stored_ itself stays as loaded if the save has to be tried
    // again.
    stored.IdTRJual = Record->IdTRJual;
    return DBTRJual->UnpostStock(stored);
}

bool TFormqoARTRJualInput::refusal(QString& Message)
{
    Message.clear();
    // Two returns of one source weigh what it has left one after the other.
    if (Record->IdTJual != 0 && !Global->Connection->LockName(SourceLockName(QStringLiteral("qoARTJual"), Record->IdTJual)))
        return false;
    // The invoice is locked before the receipt. With this one order, two returns saved at the same
    // time cannot each hold the lock the other is waiting for.
    if (Record->IdTLPB != 0 && !Global->Connection->LockName(SourceLockName(QStringLiteral("qoINTLPB"), Record->IdTLPB)))
        return false;
    TqoQuery q(nullptr, Global->Connection);
    // The ids stand in the order of kSide's rules, receipt first and invoice second. Swapped, the
    // lines would be weighed against the wrong document.
    return qoReturn::Refusal(q, kSide, Record->IdTRJual, {Record->IdTLPB, Record->IdTJual}, Message);
}

bool TFormqoARTRJualInput::ApplyEffects()
{
    QString message;
    // Stock is posted only after the quantities have passed. A failed lock or read ends the save
    // without a warning from here, a refusal shows its text first.
    if (!refusal(message)) return false;
    if (!message.isEmpty()) {
        Global->ShowWarning(message);
        return false;
    }
    return DBTRJual->PostStock(*Record);
}
