/*
 * Provides the shared behaviour of three kinds of money documents: settlements, down payments and
 * corrections. A side object supplies the log code, the names and the SQL pieces, so one window
 * class can serve more than one ledger side. The constructors join in-memory data sets, grids and
 * line helpers; FormShow resets the state, the load methods fill the lines, and each change to
 * them refreshes the totals. Saving relies on ValidateData, and settlements and corrections add a
 * last check in ApplyEffects. The helpers hold pointers to the window's Saving flag, and where
 * there is one its Clearing flag, so both must live as long as they do.
 */
#include "receivables/qoARSettleInput.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "cashbank/qoKBMRef.h"
#include "forms/qoFormParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARSettleLines.h"
#include "receivables/qoARTDPCust.h"
#include "receivables/qoARTKorPiut.h"
#include "receivables/qoARTRef.h"

namespace {

// Takes a plain char pointer, not just a literal, so that a column name picked at run time can be
// passed too, as the correction window does with its debit and kredit names.
QString F(const char* Name)
{
    return QLatin1String(Name);
}

}  // namespace

const QString TFormqoSettleInput::ClearQuestion =
    QStringLiteral("Apakah anda yakin data Detail Nota dan Pembayaran akan dihapus ?");
// The finished text reads "Jumlah pembayaran harus sama dengan total nota yang dibayar."
// ValidateData shows it when the two totals differ.
const QString TFormqoSettleInput::TotalsText =
    QStringLiteral("%1 harus sama dengan %2.").arg(QStringLiteral("Jumlah pembayaran"), QStringLiteral("total nota yang dibayar"));

TFormqoSettleInput::TFormqoSettleInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                                       const TqoSettleSide& Side_, qoAR::TDBTRef* Refs, TqoTable* Parties,
                                       const QString& PartyCaption, const QString& Stem, const QString& Subject,
                                       std::function<TFormqoBrowse*()> PartyBrowse)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Side(Side_),
      DBTRef(Refs),
      DBMRef(new TDBMRef(this, Global, Side_.MeansSide, true, true, false)),
      MeansTable(new TqoSettleLinesOf(this, Global, Side_, true)),
      partyCaption_(PartyCaption)
{
    LabelDetail->setText(QStringLiteral("Detail Nota"));
    LogCode = Side.Code;
    LineCodeField = QStringLiteral("BuktiTRef");
    // These are the key columns of the two line tables. An alias of XY would give IdXYDI for the
    // settled items and IdXYDB for the means, the same names LoadSettleLines sorts by.
    const QString itemId = QStringLiteral("Id") + Side.Alias() + QStringLiteral("DI");
    const QString meansId = QStringLiteral("Id") + Side.Alias() + QStringLiteral("DB");

    // Created before the party helper, which receives the pointer in its list of data sets to
    // empty; both grids depend on the chosen party.
    ClientDataSetBayar = new TqoMemDataSet(this);
    LinesParty = new TqoLinesParty(this, Global, Parties, Stem, Subject, std::move(PartyBrowse), ClearQuestion,
                                   {ClientDataSet, ClientDataSetBayar}, &Clearing);
    LinesParty->Cleared = [this] { ShowTotals(); };
    Party = LinesParty->Field;
    MasterLayout->addWidget(
        NewCaption(PartyCaption + QStringLiteral(" :"), true, (QByteArray("LabelKd") + Stem.toLatin1()).constData()), 2,
        0);
    MasterLayout->addWidget(Party, 2, 1, 1, 2);
    WatchEditor(Party->Edit);

    // The settled items: the base's grid.
    DefineSettleItemFields(Side, *ClientDataSet);
    // The base's model is replaced by one over the in-memory lines. DataSource and Items name the
    // same object from here on, so deleting one of them leaves the other dangling.
    delete DataSource;
    Items = new TqoMemDataSetModel(ClientDataSet, this);
    DataSource = Items;
    Items->SetColumns({{F("BuktiTRef"), QStringLiteral("No. Bukti"), 160},
                       {F("JenisTRef"), QStringLiteral("Jenis Transaksi"), 100, true},
                       {F("NominalTRef"), QStringLiteral("Nominal"), 100, true},
                       {F("Jml"), QStringLiteral("Jumlah Bayar"), 100},
                       {F("Keterangan"), QStringLiteral("Keterangan"), 380}});
    DBGrid->SetLinesModel(Items);
    ItemLines = new TqoOpenItemLines(this, Global, ClientDataSet, DBGrid, DBTRef, Side.Code, itemId, Side.Id());

    // The means: a second grid of the window's own.
    DefineSettleMeansFields(Side, *ClientDataSetBayar);
    DataSourceBayar = new TqoMemDataSetModel(ClientDataSetBayar, this);
    DataSourceBayar->SetColumns({{F("KdMRef"), QStringLiteral("Kode"), 100},
                                 {F("JenisMRef"), QStringLiteral("Jenis"), 90, true},
                                 {F("Jml"), QStringLiteral("Jumlah"), 100},
                                 {F("Keterangan"), QStringLiteral("Keterangan"), 200}});
    DBGridBayar = new TqoEntryGrid(this);
    DBGridBayar->setObjectName(QStringLiteral("DBGridBayar"));
    DBGridBayar->SetLinesModel(DataSourceBayar);
    connect(DBGridBayar, &TqoEntryGrid::Refused, this, [this](const QString& m) {
        if (!m.isEmpty())
            this->Global->ShowWarning(m);
    });
    // The means data set belongs to this window and not to the base, so its changes have to mark
    // the document as modified here.
    connect(ClientDataSetBayar, &TqoMemDataSet::changed, this, [this] { Modified = true; });
    MeansLines = new TqoMeansLines(this, Global, ClientDataSetBayar, DBGridBayar, DBMRef, Side.Code, meansId, Side.Id());
    MeansLines->ProposeSaldo = true;
    MeansLines->WeighBalance = true;
    auto* bayar = new QVBoxLayout;
    bayar->addWidget(DBGridBayar);
    ShapeBayar = qoNewGroup(this, "ShapeBayar", "LabelBayar", "ShapeLineBayar", QStringLiteral("Pembayaran"),
                            LabelBayar, ShapeLineBayar, bayar);
    BodyLayout->insertWidget(BodyLayout->indexOf(ShapeDetail) + 1, ShapeBayar, 1);

    // Both helpers get the same links. The document and party numbers are passed as functions
    // because they can change while the window is open, and the flags as addresses so that the
    // helpers see their current value.
    for (TqoSettleLineBase* c : {static_cast<TqoSettleLineBase*>(ItemLines), static_cast<TqoSettleLineBase*>(MeansLines)}) {
        c->DocumentId = [this] { return DocumentId(); };
        c->PartyId = [this] { return Party->Id(); };
        c->Saving = &Saving;
        c->Clearing = &Clearing;
    }
    ItemLines->Serve(Items, F("BuktiTRef"));
    MeansLines->Serve(DataSourceBayar, F("KdMRef"));
    // A line is kept only if the helper's Check agrees; otherwise the post fails and m carries the
    // reason back.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& m) { return ItemLines->Check(m); };
    MoneyDocument(QStringLiteral("Detail Nota dan Pembayaran"), {{ClientDataSet, {F("Jml")}}, {ClientDataSetBayar, {F("Jml")}}});
    ClientDataSetBayar->BeforePost = [this](TqoMemDataSet&, QString& m) { return MeansLines->Check(m); };
    // While Clearing is set the deletion goes through without a question, so emptying the grid
    // after a change of party does not ask again for every line.
    DBGrid->ConfirmDelete = [this] {
        return Clearing || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                     .arg(QStringLiteral("Detail Nota"))) == TqoDialogService::Yes;
    };
    DBGridBayar->ConfirmDelete = [this] {
        return Clearing || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                     .arg(QStringLiteral("Detail transaksi"))) == TqoDialogService::Yes;
    };
    // Both data sets feed the same method, since the difference shown depends on the two totals
    // together.
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });
    connect(ClientDataSetBayar, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });

    LabelCaptionTotal->setText(QStringLiteral("Total Nota :"));
    LabelCaptionTotalBayar = new QLabel(QStringLiteral("Total Bayar :"), this);
    LabelCaptionTotalBayar->setObjectName(QStringLiteral("LabelCaptionTotalBayar"));
    LabelTotalBayar = new QLabel(this);
    LabelTotalBayar->setObjectName(QStringLiteral("LabelTotalBayar"));
    LabelSelisihCaption = new QLabel(this);
    LabelSelisihCaption->setObjectName(QStringLiteral("LabelSelisihCaption"));
    LabelSelisih = new QLabel(this);
    LabelSelisih->setObjectName(QStringLiteral("LabelSelisih"));
    // The three figures one under the other at the right, under the remark.
    TotalsLayout = new QGridLayout;
    // The order of the pairs is the order on screen: total of the notes in row 0, total paid in
    // row 1, the difference in row 2.
    const std::pair<QLabel*, QLabel*> rows[] = {{LabelCaptionTotal, LabelTotal},
                                                {LabelCaptionTotalBayar, LabelTotalBayar},
                                                {LabelSelisihCaption, LabelSelisih}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        TotalsLayout->addWidget(caption, row, 0);
        TotalsLayout->addWidget(value, row++, 1);
    }
    auto* right = new QHBoxLayout;
    right->addStretch(1);
    right->addLayout(TotalsLayout);
    BodyLayout->addLayout(right);
    resize(900, 640);
}

// The reset comes before the base's FormShow, so that anything the base starts there finds the
// flags off and the totals at zero.
void TFormqoSettleInput::FormShow()
{
    Saving = false;
    Clearing = false;
    TotalNota = TotalBayar = Currency();
    TFormqoTransInput::FormShow();
}

// Reads both sets of lines of the stored document. The two look-up tables are first told the
// document's code and number; then the items go through the base's LoadLines, while the means need
// a query here because the base knows one data set only.
void TFormqoSettleInput::LoadSettleLines()
{
    const int id = DocumentId();
    DBTRef->SetBrowseSql(QString(), -1, Side.Code, id);
    DBMRef->SetBrowseSql(QString(), -1, Side.Code, id);
    const QString a = Side.Alias();
    LoadLines(SettleItemSelectSql(Side) + QStringLiteral(" WHERE %1DI.%2 = ").arg(a, Side.Id()) + SqlInt(id) +
              QStringLiteral(" ORDER BY %1DI.Id%1DI").arg(a));
    QSqlQuery q(Global->Connection->Handle());
    // High precision makes the driver return numeric values as text, so amounts are not rounded by
    // passing through a floating-point number. It has to be set before the query runs.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (q.exec(SettleMeansSelectSql(Side) + QStringLiteral(" WHERE %1DB.%2 = ").arg(a, Side.Id()) + SqlInt(id) +
               QStringLiteral(" ORDER BY %1DB.Id%1DB").arg(a)))
        ClientDataSetBayar->LoadFromQuery(q);
    else
        MeansTable->HandleQueryError(q.lastError());
    // What was just read equals what is stored, so it must not count as a change by the user.
    ClientDataSetBayar->ResetModified();
}

void TFormqoSettleInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    // Mode 3 only shows the document: the party, its picker, the means grid and the date are
    // locked here, after the base has dealt with its own controls.
    SetEditorReadOnly(Party->Edit, mode == 3);
    Party->ButtonBrowse->setEnabled(mode != 3);
    DBGridBayar->SetReadOnly(mode == 3);
    EditTgl->setEnabled(mode != 3);
}

void TFormqoSettleInput::ApplyColors()
{
    TFormqoTransInput::ApplyColors();
    qoPaintGroup(Global->Setting->Color, ShapeBayar, ShapeLineBayar, LabelBayar);
}

// Takes both totals afresh from the line helpers, so the members are only as recent as the last
// call; ValidateData therefore calls this before it compares them.
void TFormqoSettleInput::ShowTotals()
{
    TotalNota = ItemLines->Total();
    TotalBayar = MeansLines->Total();
    LabelTotal->setText(SettleAmountText(TotalNota));
    LabelTotalBayar->setText(SettleAmountText(TotalBayar));
    LabelSelisihCaption->setText(TotalNota < TotalBayar ? QStringLiteral("Lebih Bayar :")
                                                         : QStringLiteral("Kurang Bayar :"));
    // The difference is shown without a sign and the caption tells its direction: notes of 100
    // against payments of 120 give "Lebih Bayar :" and 20, payments of 70 give "Kurang Bayar :"
    // and 30. Equal totals show "Kurang Bayar :" with zero.
    const Currency diff = TotalNota < TotalBayar ? TotalBayar - TotalNota : TotalNota - TotalBayar;
    LabelSelisih->setText(SettleAmountText(diff));
}

// Finishes a means line that is still being edited, so that the checks and the save do not miss
// it. Returns false only when such a line cannot be posted.
bool TFormqoSettleInput::settleBayar()
{
    TqoMemDataSet& ds = *ClientDataSetBayar;
    if (ds.state() == TqoMemDataSet::dsBrowse)
        return true;
    // A line without a code is taken as one the user started and left, and is dropped together
    // with anything else typed in it.
    if (ds.FieldByName(F("KdMRef")).AsString().trimmed().isEmpty()) {
        ds.Cancel();
        return true;
    }
    if (ds.Post())
        return true;
    // An empty error text brings no warning, but the focus still goes to the grid and the save
    // still stops.
    if (!ds.LastError().isEmpty())
        Global->ShowWarning(ds.LastError());
    DBGridBayar->setFocus();
    return false;
}

bool TFormqoSettleInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData() || !settleBayar())
        return false;
    if (!CheckPartyField(Global, Party, partyCaption_))
        return false;
    // The totals are taken after settleBayar, because posting or dropping the open line can alter
    // the amount paid.
    ShowTotals();
    if (!AmountsInRange({{QStringLiteral("Total Nota"), TotalNota}, {QStringLiteral("Total Bayar"), TotalBayar}}))
        return false;
    // The comparison is exact, with no tolerance for rounding: a payment that differs from the
    // notes by the smallest unit is refused.
    if (TotalNota != TotalBayar) {
        Global->ShowWarning(TotalsText);
        DBGridBayar->setFocus();
        return false;
    }
    return true;
}

// Opens the picker that fits the focus: the party field first, then the item grid, then the means
// grid. In a grid it works from the code column alone, and not when the grid is read-only.
void TFormqoSettleInput::BrowseField()
{
    if (Party->Focused()) {
        Party->BrowseClick();
        return;
    }
    const QWidget* f = focusWidget();
    if (GridHasFocus() && !DBGrid->IsReadOnly()) {
        // With no current cell the column is -1; value() then returns an empty column instead of
        // reading out of range, and no picker opens.
        if (Items->Columns().value(DBGrid->currentIndex().column()).FieldName == F("BuktiTRef"))
            ItemLines->BrowseDetail();
    } else if (f && (f == DBGridBayar || DBGridBayar->isAncestorOf(f)) && !DBGridBayar->IsReadOnly()) {
        if (DataSourceBayar->Columns().value(DBGridBayar->currentIndex().column()).FieldName == F("KdMRef"))
            MeansLines->Browse();
    }
}

void TFormqoSettleInput::DeleteDetail()
{
    TFormqoTransInput::DeleteDetail();
    const QWidget* f = focusWidget();
    // While a cell is being edited the focus lies in an editor inside the grid, hence the ancestor
    // test as well as the direct comparison.
    if (f && (f == DBGridBayar || DBGridBayar->isAncestorOf(f)) && !ClientDataSetBayar->IsEmpty())
        DBGridBayar->DeleteCurrentLine();
}

bool TFormqoSettleInput::DeleteLines()
{
    // The items go first and the means follow only if that worked; a false result tells the caller
    // that the deletion is not complete.
    return TFormqoTransInput::DeleteLines() && MeansTable->DeleteLines(DocumentId());
}

bool TFormqoSettleInput::InsertLines()
{
    // Same order as in DeleteLines. The base writes the items from its own data set, and the means
    // come from the second one, which the base does not know.
    return TFormqoTransInput::InsertLines() && MeansTable->InsertLines(DocumentId(), *ClientDataSetBayar);
}

// The last word on a settlement: CheckSettlement decides, and its message is shown if it gives
// one. A refusal without a message still returns false.
bool TFormqoSettleInput::ApplyEffects()
{
    QString message;
    if (CheckSettlement(message))
        return true;
    if (!message.isEmpty())
        Global->ShowWarning(message);
    return false;
}

// ---- down payments -----------------------------------------------------------------------

TFormqoDownPaymentInput::TFormqoDownPaymentInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                 int Mode, const TqoDPSide& Side_, TqoTable* Parties,
                                                 const QString& PartyCaption, const QString& Stem,
                                                 const QString& Subject, std::function<TFormqoBrowse*()> PartyBrowse)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Side(Side_),
      DBMRef(new TDBMRef(this, Global, Side_.Party == u"Cust" ? 1 : 0, false, false, false)),
      partyCaption_(PartyCaption)
{
    LogCode = Side.Code;
    LineCodeField = QStringLiteral("KdMRef");

    // A plain look-up field, where the other two windows use TqoLinesParty: no clearing of lines
    // is tied to a change of party here.
    Party = new TqoLookupField(this, Global, Parties, Stem);
    Party->Subject = Subject;
    Party->Browse = std::move(PartyBrowse);
    // Money an inactive party still hands over or takes is recorded.
    Party->TakesInactive = true;
    MasterLayout->addWidget(
        NewCaption(PartyCaption + QStringLiteral(" :"), true, (QByteArray("LabelKd") + Stem.toLatin1()).constData()), 2,
        0);
    MasterLayout->addWidget(Party, 2, 1, 1, 2);
    WatchEditor(Party->Edit);

    DefineDownPaymentFields(Side, *ClientDataSet);
    // The grid's model is swapped as in the settlement window, with Lines and DataSource sharing
    // one object.
    delete DataSource;
    Lines = new TqoMemDataSetModel(ClientDataSet, this);
    DataSource = Lines;
    Lines->SetColumns({{F("KdMRef"), QStringLiteral("Kode"), 120},
                       {F("JenisMRef"), QStringLiteral("Jenis"), 80, true},
                       {F("Keterangan"), QStringLiteral("Keterangan"), 400, true},
                       {F("Jml"), QStringLiteral("Jumlah"), 120}});
    DBGrid->SetLinesModel(Lines);
    // The means are the document's only lines here, so the helper works on the base's data set and
    // grid and no second pair is needed.
    MeansLines = new TqoMeansLines(this, Global, ClientDataSet, DBGrid, DBMRef, Side.Code, Side.Id() + u'D', Side.Id());
    MeansLines->NonNegative = true;
    MeansLines->DescriptionField = QStringLiteral("Keterangan");
    MeansLines->DocumentId = [this] { return DocumentId(); };
    MeansLines->PartyId = [this] { return Party->Id(); };
    MeansLines->Saving = &Saving;
    MeansLines->Serve(Lines, F("KdMRef"));
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& m) { return MeansLines->Check(m); };
    MoneyDocument(LabelDetail->text(), {{ClientDataSet, {F("Jml")}}});
    // There is no Clearing flag to consult in this window, so each deletion through the grid asks.
    DBGrid->ConfirmDelete = [this] {
        return this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                         .arg(QStringLiteral("Detail transaksi"))) == TqoDialogService::Yes;
    };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalsLayout = new QGridLayout;
    BodyLayout->addLayout(TotalsLayout);
    resize(900, 560);
}

void TFormqoDownPaymentInput::FormShow()
{
    // Cleared ahead of the base's FormShow, so that no total or flag of an earlier showing
    // remains.
    Saving = false;
    Total = Currency();
    TFormqoTransInput::FormShow();
}

void TFormqoDownPaymentInput::LoadDownPaymentLines()
{
    DBMRef->SetBrowseSql(QString(), -1, Side.Code, DocumentId());
    // With an alias of XY the line table is addressed as XYD and the lines are sorted by
    // XYD.IdXYD.
    const QString d = Side.Alias() + u'D';
    LoadLines(DownPaymentLineSql(Side) + QStringLiteral(" WHERE %1.%2 = ").arg(d, Side.Id()) + SqlInt(DocumentId()) +
              QStringLiteral(" ORDER BY %1.Id%1").arg(d));
}

void TFormqoDownPaymentInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(Party->Edit, mode == 3);
    Party->ButtonBrowse->setEnabled(mode != 3);
    EditTgl->setEnabled(mode != 3);
}

void TFormqoDownPaymentInput::ShowTotals()
{
    // Total is kept as a member because ValidateData tests the same figure that the label shows.
    Total = MeansLines->Total();
    LabelTotal->setText(SettleAmountText(Total));
}

bool TFormqoDownPaymentInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    if (!CheckPartyField(Global, Party, partyCaption_))
        return false;
    // Taken again after the base's checks, so the range test works on the lines as they now stand
    // and not on an earlier figure.
    ShowTotals();
    return AmountsInRange({{QStringLiteral("Total"), Total}});
}

// The picker of means opens from the code column of an editable grid; elsewhere in the grid the
// call does nothing.
void TFormqoDownPaymentInput::BrowseField()
{
    if (Party->Focused())
        Party->BrowseClick();
    else if (GridHasFocus() && !DBGrid->IsReadOnly() &&
             Lines->Columns().value(DBGrid->currentIndex().column()).FieldName == F("KdMRef"))
        MeansLines->Browse();
}

// ---- corrections -------------------------------------------------------------------------

TFormqoCorrectionInput::TFormqoCorrectionInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                                               const TqoCorrectionSide& Side_, TqoTable* Parties,
                                               const QString& PartyCaption, const QString& Stem,
                                               const QString& Subject, std::function<TFormqoBrowse*()> PartyBrowse)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Side(Side_),
      DBTRef(new qoAR::TDBTRef(this, Global, false, *Side_.Refs)),
      partyCaption_(PartyCaption)
{
    LabelDetail->setText(QStringLiteral("Detail Nota"));
    LogCode = Side.Code;
    LineCodeField = F("BuktiTRef");

    // One data set is handed over, since a correction has a single grid; the question accordingly
    // speaks of the notes alone. The helper also gets the Clearing flag that ConfirmDelete reads
    // below.
    LinesParty = new TqoLinesParty(this, Global, Parties, Stem, Subject, std::move(PartyBrowse),
                                   QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                       .arg(QStringLiteral("Detail Nota")),
                                   {ClientDataSet}, &Clearing);
    LinesParty->Cleared = [this] { ShowTotals(); };
    Party = LinesParty->Field;
    MasterLayout->addWidget(
        NewCaption(PartyCaption + QStringLiteral(" :"), true, (QByteArray("LabelKd") + Stem.toLatin1()).constData()), 2,
        0);
    MasterLayout->addWidget(Party, 2, 1, 1, 2);
    WatchEditor(Party->Edit);

    DefineCorrectionFields(Side, *ClientDataSet);
    delete DataSource;
    Lines = new TqoMemDataSetModel(ClientDataSet, this);
    DataSource = Lines;
    // "Debit" and "Kredit" as the party's ledger sees them: on the payables' the credit raises.
    const char* debit = Side.DebitLowers ? "JmlKredit" : "JmlDebit";
    // When DebitLowers is set the headings and the fields cross over: 50 typed under "Debit" lands
    // in JmlKredit, and amountWritten turns it into a Jml of -50. The rules further down work on
    // the field names, never on the headings.
    const char* kredit = Side.DebitLowers ? "JmlDebit" : "JmlKredit";
    // Wide enough for the longest number a document series makes ("2026/QAV-INV/XII/0001").
    Lines->SetColumns({{F("BuktiTRef"), QStringLiteral("No. Bukti"), 160},
                       {F("JenisTRef"), QStringLiteral("Jenis Transaksi"), 90, true},
                       {F("NominalTRef"), QStringLiteral("Nominal"), 110, true},
                       {F("KdMPrk"), QStringLiteral("Kode Akun"), 90},
                       {F(debit), QStringLiteral("Debit"), 110},
                       {F(kredit), QStringLiteral("Kredit"), 110},
                       {F("Keterangan"), QStringLiteral("Keterangan"), 210}});
    DBGrid->SetLinesModel(Lines);

    ItemLines = new TqoOpenItemLines(this, Global, ClientDataSet, DBGrid, DBTRef, Side.Code,
                                     Side.Id() + QStringLiteral("D"), Side.Id());
    // Another corrected document starts the line's amounts afresh.
    ItemLines->ProposeSaldo = false;
    ItemLines->ResetFields = {F("Jml"), F("JmlDebit"), F("JmlKredit")};
    ItemLines->DocumentId = [this] { return DocumentId(); };
    ItemLines->PartyId = [this] { return Party->Id(); };
    ItemLines->Saving = &Saving;
    ItemLines->Clearing = &Clearing;
    ItemLines->Serve(Lines, F("BuktiTRef"));

    LabelNmMPrk = new QLabel(QStringLiteral("Nama Akun : "), this);
    LabelNmMPrk->setObjectName(QStringLiteral("LabelNmMPrk"));
    BodyLayout->insertWidget(BodyLayout->indexOf(ShapeDetail) + 1, LabelNmMPrk);
    Account = new TqoPrkColumn(Lines, Global, this);
    // The account column may write only into a line that is open for change. Fresh runs first, and
    // the answer is no if the data set is still merely browsing.
    Account->PrepareLine = [this] {
        ItemLines->Fresh();
        return ClientDataSet->state() != TqoMemDataSet::dsBrowse;
    };
    connect(Account, &TqoPrkColumn::AccountChanged, this, [this] { LabelNmMPrk->setText(Account->AccountText()); });
    // A new line books against the correction account of the settings, when it names one.
    ItemLines->LineDefaults = [this] {
        ClientDataSet->FieldByName(F("JmlDebit")).SetAsCurrency(0);
        ClientDataSet->FieldByName(F("JmlKredit")).SetAsCurrency(0);
        Account->SetAccount([this] { return CorrectionAccount(); });
    };
    // Amounts entered in the grid come through this signal, which is how the two sides and Jml
    // stay in agreement while the user types.
    connect(Lines, &TqoMemDataSetModel::Written, this, [this](const QString& f) { amountWritten(f); });
    // While Saving is set a line is posted without going through CheckDetail again; at other times
    // each post has to pass it.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& m) { return Saving || CheckDetail(m); };
    MoneyDocument(LabelDetail->text(), {{ClientDataSet, {F("JmlDebit"), F("JmlKredit")}}});
    DBGrid->ConfirmDelete = [this] {
        return Clearing || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                     .arg(QStringLiteral("Detail Nota"))) == TqoDialogService::Yes;
    };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });
    LabelCaptionTotal->setText(QStringLiteral("Total Koreksi :"));
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(1000, 600);
}

void TFormqoCorrectionInput::FormShow()
{
    Saving = false;
    Clearing = false;
    Total = Currency();
    TFormqoTransInput::FormShow();
}

void TFormqoCorrectionInput::LoadCorrectionLines()
{
    const QString d = Side.Alias() + QStringLiteral("D");
    LoadLines(CorrectionSelectSql(Side) + QStringLiteral(" WHERE %1.%2 = ").arg(d, Side.Id()) +
              SqlInt(DocumentId()) + QStringLiteral(" ORDER BY %1.%2D").arg(d, Side.Id()));
    // The total and the account name are set explicitly once the lines are in, so both labels
    // match the loaded document from the start.
    ShowTotals();
    LabelNmMPrk->setText(Account->AccountText());
}

void TFormqoCorrectionInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(Party->Edit, mode == 3);
    Party->ButtonBrowse->setEnabled(mode != 3);
    EditTgl->setEnabled(mode != 3);
}

// Keeps a line one-sided and derives the signed Jml: positive from JmlDebit, negative from
// JmlKredit. With a debit of 100, writing a kredit of 40 sets the debit to 0 and Jml to -40.
// Writing a kredit of 0 instead leaves the debit alone, and Jml stays 100.
void TFormqoCorrectionInput::amountWritten(const QString& Field)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const bool debit = Field.compare(F("JmlDebit"), Qt::CaseInsensitive) == 0;
    // Any other column leaves the amounts untouched. Field names are compared without regard to
    // case.
    if (!debit && Field.compare(F("JmlKredit"), Qt::CaseInsensitive) != 0)
        return;
    // One side only: a non-zero amount empties the other.
    if (ds.FieldByName(Field).AsCurrency() != 0)
        ds.FieldByName(debit ? F("JmlKredit") : F("JmlDebit")).SetAsCurrency(0);
    const qint64 kredit = ds.FieldByName(F("JmlKredit")).AsCurrency();
    ds.FieldByName(F("Jml")).SetAsCurrency(kredit > 0 ? -kredit : ds.FieldByName(F("JmlDebit")).AsCurrency());
}

// Decides whether a correction line may be posted. The first rule that fails ends the check, so
// the user gets one message at a time; refuse also moves to the column concerned.
bool TFormqoCorrectionInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    ItemLines->Fresh();
    const auto refuse = [&](const QString& Text, const char* Column) {
        Message = Text;
        SelectLineColumn(F(Column));
        return false;
    };
    if (ds.FieldByName(F("BuktiTRef")).AsString().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("No. Nota")), "BuktiTRef");
    if (ds.FieldByName(F("KdMPrk")).AsString().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Kode Akun")), "KdMPrk");
    // The amounts must not be negative, because the sign belongs to Jml alone. LineNotBelowZero
    // fills Message itself, so refuse is not used here.
    if (!LineNotBelowZero(F("JmlDebit"), Message) || !LineNotBelowZero(F("JmlKredit"), Message)) return false;
    if (ds.FieldByName(F("Keterangan")).AsString().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Keterangan")), "Keterangan");
    // CheckCustomer has already written its reason into Message; passing the same string to refuse
    // leaves the text as it is and adds the move to the column.
    if (!ItemLines->CheckCustomer(Side.Missing, Message))
        return refuse(Message, "BuktiTRef");
    const qint64 kredit = ds.FieldByName(F("JmlKredit")).AsCurrency();
    // Worked out again by the rule of amountWritten, so that Jml is right even for a line whose
    // amounts were set directly in the data set, as the line defaults are.
    ds.FieldByName(F("Jml")).SetAsCurrency(kredit > 0 ? -kredit : ds.FieldByName(F("JmlDebit")).AsCurrency());
    return true;
}

void TFormqoCorrectionInput::ShowTotals()
{
    Total = ItemLines->Total();
    LabelTotal->setText(SettleAmountText(Total));
}

// The order matters: the base's checks come first, then the party, and the total is refreshed just
// before its range is tested.
bool TFormqoCorrectionInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    if (!CheckPartyField(Global, Party, partyCaption_))
        return false;
    ShowTotals();
    return AmountsInRange({{QStringLiteral("Total Koreksi"), Total}});
}

void TFormqoCorrectionInput::BrowseField()
{
    if (Party->Focused()) {
        Party->BrowseClick();
        return;
    }
    if (!GridHasFocus() || DBGrid->IsReadOnly())
        return;
    // Two columns have a picker, the corrected document and the account; any other column, or no
    // current cell, leads to nothing.
    const QString field = Lines->Columns().value(DBGrid->currentIndex().column()).FieldName;
    if (field == F("BuktiTRef"))
        ItemLines->BrowseDetail();
    else if (field == F("KdMPrk"))
        Account->Pick();
}

// Works like the settlement's version, with CheckLines as the judge: false goes back to the caller
// whether or not there was a message to show.
bool TFormqoCorrectionInput::ApplyEffects()
{
    QString message;
    if (CheckLines(message))
        return true;
    if (!message.isEmpty())
        Global->ShowWarning(message);
    return false;
}
