/*
 * Edits one goods receipt, whose kind decides its source document and party: an order and
 * supplier, an invoice and customer, or a lending note and customer. A chosen source is checked,
 * kept in TPO, TJual or TSJ, and its open lines are drawn into ClientDataSet. On saving,
 * ValidateData repeats the checks, CopyToRecord moves the entries into Record, and the short
 * overrides at the end write header, lines and stock. Those later steps read Record and not the
 * editors, so CopyToRecord has to come before them.
 */
#include "deliveries/qoINTLPBInputForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"

namespace {

// Names this kind of document to the source queries, the item picker and the log. The queries get
// it together with Record->IdTLPB, which tells them which receipt is asking.
const QString kIPB = QStringLiteral("IPB");

}  // namespace

// Record is the caller's object, and the form writes to it in place: ShowJenisTLPB sets its kind
// and CopyToRecord the rest. It must therefore outlive the form.
TFormqoINTLPBInput::TFormqoINTLPBInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                       int MenuId, TTLPB* Record_, int Mode)
    : TFormqoINBrgDocInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTLPB(new TDBTLPB(this, Global)),
      DBTLPBD(new TDBTLPBD(this, Global)),
      DBTPO(new TDBTPO(this, Global)),
      DBMSup(new TDBMSup(this, Global)),
      DBTJual(new TDBTJual(this, Global)),
      DBTSJ(new TDBTSJ(this, Global)),
      DBTSJD(new TDBTSJD(this, Global)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global))
{
    setWindowTitle(QStringLiteral("Penerimaan Barang"));
    LogCode = kIPB;

    // Header: the kind, then the source and party of the kind.
    ComboBoxJenisTLPB = new QComboBox(this);
    ComboBoxJenisTLPB->setObjectName(QStringLiteral("ComboBoxJenisTLPB"));
    // The position of an entry is the JenisTLPB value that gets stored: 0 purchase, 1 sales
    // return, 2 lent goods coming back. The order cannot change without changing the meaning of
    // saved receipts.
    ComboBoxJenisTLPB->addItems({QStringLiteral("Pembelian"), QStringLiteral("Retur Penjualan"),
                                 QStringLiteral("Pengembalian Barang")});
    MasterLayout->addWidget(NewCaption(QStringLiteral("Jenis LPB :"), false, "LabelJenisTLPB"), 2, 0);
    MasterLayout->addWidget(ComboBoxJenisTLPB, 2, 1);

    GroupPembelian = new QGroupBox(QStringLiteral("Pembelian"), this);
    GroupPembelian->setObjectName(QStringLiteral("GroupPembelian"));
    auto* beli = new QGridLayout(GroupPembelian);
    EditBuktiTPO = NumberEdit(this, "EditBuktiTPO");
    ButtonBrowseTPO = BrowseButton(this, "ButtonBrowseTPO");
    beli->addWidget(NewCaption(QStringLiteral("No. PO Supplier :"), false, "LabelBuktiTPO"), 0, 0);
    beli->addWidget(EditBuktiTPO, 0, 1);
    beli->addWidget(ButtonBrowseTPO, 0, 2);
    Supplier = new TqoLookupField(GroupPembelian, Global, DBMSup, QStringLiteral("MSup"));
    Supplier->Subject = QStringLiteral("Kode Supplier");
    Supplier->Browse = [this] { return DBMSup->Browse(); };
    beli->addWidget(NewCaption(QStringLiteral("Supplier :"), true, "LabelKdMSup"), 1, 0);
    beli->addWidget(Supplier, 1, 1, 1, 2);
    MasterLayout->addWidget(GroupPembelian, 0, 2, 3, 1);

    GroupRetur = new QGroupBox(QStringLiteral("Retur Penjualan"), this);
    GroupRetur->setObjectName(QStringLiteral("GroupRetur"));
    auto* retur = new QGridLayout(GroupRetur);
    LabelBuktiTJual = NewCaption(QStringLiteral("No. Invoice :"), false, "LabelBuktiTJual");
    EditBuktiTJual = NumberEdit(this, "EditBuktiTJual");
    ButtonBrowseTJual = BrowseButton(this, "ButtonBrowseTJual");
    EditBuktiTSJ = NumberEdit(this, "EditBuktiTSJ");
    ButtonBrowseTSJ = BrowseButton(this, "ButtonBrowseTSJ");
    retur->addWidget(LabelBuktiTJual, 0, 0);
    retur->addWidget(EditBuktiTJual, 0, 1);
    retur->addWidget(ButtonBrowseTJual, 0, 2);
    // The lending note's editor and button share the grid cells of the invoice's. ShowJenisTLPB
    // shows at most one of the two pairs.
    retur->addWidget(EditBuktiTSJ, 0, 1);
    retur->addWidget(ButtonBrowseTSJ, 0, 2);
    Customer = new TqoLookupField(GroupRetur, Global, DBMCust, QStringLiteral("MCust"));
    Customer->Subject = QStringLiteral("Kode Customer");
    Customer->Browse = [this] { return DBMCust->Browse(); };
    retur->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 1, 0);
    retur->addWidget(Customer, 1, 1, 1, 2);
    LabelNmMSales = new QLabel(GroupRetur);
    LabelNmMSales->setObjectName(QStringLiteral("LabelNmMSales"));
    LabelNmMSalesManager = new QLabel(GroupRetur);
    LabelNmMSalesManager->setObjectName(QStringLiteral("LabelNmMSalesManager"));
    retur->addWidget(NewCaption(QStringLiteral("Sales :"), false, "LabelSales"), 2, 0);
    retur->addWidget(LabelNmMSales, 2, 1, 1, 2);
    retur->addWidget(NewCaption(QStringLiteral("Sales Manager :"), false, "LabelSalesManager"), 3, 0);
    retur->addWidget(LabelNmMSalesManager, 3, 1, 1, 2);
    MasterLayout->addWidget(GroupRetur, 0, 3, 3, 1);

    LabelTutup1 = new QLabel(QStringLiteral("Tutup"), this);
    LabelTutup1->setObjectName(QStringLiteral("LabelTutup1"));
    LabelTutup2 = new QLabel(QStringLiteral("Tutup"), this);
    LabelTutup2->setObjectName(QStringLiteral("LabelTutup2"));
    MasterLayout->addWidget(LabelTutup1, 0, 4);
    MasterLayout->addWidget(LabelTutup2, 1, 4);

    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTPO), static_cast<QWidget*>(EditBuktiTJual),
                       static_cast<QWidget*>(EditBuktiTSJ), static_cast<QWidget*>(Supplier->Edit),
                       static_cast<QWidget*>(Customer->Edit)})
        WatchEditor(e);
    // Connected after addItems, because filling an empty combo box selects its first entry and
    // emits this signal. Later changes made by code emit it too, which is why ChangingKind exists.
    connect(ComboBoxJenisTLPB, &QComboBox::currentIndexChanged, this,
            [this](int i) { comboChanged(i); });
    // editingFinished comes on Enter and on loss of focus, so a typed number is taken up without a
    // button.
    connect(EditBuktiTPO, &QLineEdit::editingFinished, this, [this] { sourceExit(Source::TPO); });
    connect(EditBuktiTJual, &QLineEdit::editingFinished, this, [this] { sourceExit(Source::TJual); });
    connect(EditBuktiTSJ, &QLineEdit::editingFinished, this, [this] { sourceExit(Source::TSJ); });
    connect(ButtonBrowseTPO, &QPushButton::clicked, this, [this] { BrowseTPO(); });
    connect(ButtonBrowseTJual, &QPushButton::clicked, this, [this] { BrowseTJual(); });
    connect(ButtonBrowseTSJ, &QPushButton::clicked, this, [this] { BrowseTSJ(); });

    // The dataset gets its fields first, as the grid columns below refer to them by name.
    TDBTLPBD::DefineFields(*ClientDataSet);
    SetupLines({{QStringLiteral("KdMBrg"), QStringLiteral("Kode"), 110},
                       {QStringLiteral("NmMBrg"), QStringLiteral("Nama Barang"), 300, true},
                       {QStringLiteral("Qty"), QStringLiteral("Qty"), 80, false, 0},
                       {QStringLiteral("KdMStn"), QStringLiteral("Satuan"), 80, true}});
    // The item picker's stock leaves this document out.
    Lines->JenisTrans = kIPB;
    // A lambda and not a value, because the id of a new receipt is known only after its header has
    // been inserted.
    Lines->IdTrans = [this] { return this->Record->IdTLPB; };
    resize(960, 600);

    BindTable(DBTLPB, Record);
}

void TFormqoINTLPBInput::FormShow()
{
    // The flags are reset before the base FormShow. A ChangingKind left at true would make
    // comboChanged ignore the clerk's choice of kind.
    Loading = ChangingKind = Saving = false;
    TotalQty = 0;
    TFormqoTransInput::FormShow();
}

// Besides switching the groups, this stores the kind in Record. comboChanged compares against that
// value and goes back to it, so call this only once a change of kind is settled. For kind 2 the
// customer group shows with the note's editor and the label "No. SJ :".
void TFormqoINTLPBInput::ShowJenisTLPB(int Jenis)
{
    GroupPembelian->setVisible(Jenis == 0);
    GroupRetur->setVisible(Jenis != 0);
    LabelBuktiTJual->setText(Jenis == 2 ? QStringLiteral("No. SJ :") : QStringLiteral("No. Invoice :"));
    EditBuktiTJual->setVisible(Jenis == 1);
    ButtonBrowseTJual->setVisible(Jenis == 1);
    EditBuktiTSJ->setVisible(Jenis == 2);
    ButtonBrowseTSJ->setVisible(Jenis == 2);
    Record->JenisTLPB = Jenis;
}

void TFormqoINTLPBInput::SetMode(int mode)
{
    // The base runs first because showSources reads the member Mode and not this parameter.
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(ComboBoxJenisTLPB, mode == 3);
    showSources();
    DBGrid->setSelectionBehavior(mode == 3 ? QAbstractItemView::SelectRows
                                           : QAbstractItemView::SelectItems);
}

// Paints the source numbers and sales names from the records held in memory, then sets what may be
// edited. Call it after changing one of those records. Text typed but not yet accepted is
// overwritten by the number last accepted.
void TFormqoINTLPBInput::showSources()
{
    EditBuktiTPO->setText(TPO.BuktiTPO);
    EditBuktiTJual->setText(TJual.BuktiTJual);
    EditBuktiTSJ->setText(TSJ.BuktiTSJ);
    LabelNmMSales->setText(MSales.NmMSales);
    LabelNmMSalesManager->setText(MSalesManager.NmMSales);
    for (TqoEdit* e : {EditBuktiTPO, EditBuktiTJual, EditBuktiTSJ})
        SetEditorReadOnly(e, Mode == 3);
    ButtonBrowseTPO->setEnabled(Mode != 3);
    ButtonBrowseTJual->setEnabled(Mode != 3);
    ButtonBrowseTSJ->setEnabled(Mode != 3);
    // The party comes with the source document once one is chosen.
    const bool supFixed = Mode == 3 || TPO.IdTPO != 0;
    const bool custFixed = Mode == 3 || TJual.IdTJual != 0 || TSJ.IdTSJ != 0;
    SetEditorReadOnly(Supplier->Edit, supFixed);
    Supplier->ButtonBrowse->setEnabled(!supFixed);
    SetEditorReadOnly(Customer->Edit, custFixed);
    Customer->ButtonBrowse->setEnabled(!custFixed);
}

void TFormqoINTLPBInput::showSalesParties(int IdMSales, int IdMSalesManager, int IdMCust)
{
    // A zero id or a failed read clears the record, so a name from the previous document cannot
    // stay on the form. Sales and sales manager are read from the same table. The labels change
    // only at the next showSources.
    if (!IdMSales || !DBMSales->GetById(IdMSales, MSales)) MSales.Clear();
    if (!IdMSalesManager || !DBMSales->GetById(IdMSalesManager, MSalesManager)) MSalesManager.Clear();
    Customer->SetId(IdMCust);
}

void TFormqoINTLPBInput::LoadData()
{
    ShowDocument(Record->BuktiTLPB, Record->TglTLPB, Record->Keterangan);
    {
        // setCurrentIndex emits the change signal; the flag makes comboChanged return at once
        // while a document is being loaded.
        ChangingKind = true;
        ComboBoxJenisTLPB->setCurrentIndex(Record->JenisTLPB);
        ChangingKind = false;
    }
    ShowJenisTLPB(Record->JenisTLPB);
    // Each source is read again by its stored id, and cleared when there is none or it cannot be
    // read. The parties come from Record and not from the source, so the form shows what was saved
    // with the receipt.
    if (!Record->IdTPO || !DBTPO->GetById(Record->IdTPO, TPO)) TPO.Clear();
    Supplier->SetId(Record->IdMSup);
    if (!Record->IdTJual || !DBTJual->GetById(Record->IdTJual, TJual)) TJual.Clear();
    if (!Record->IdTSJ || !DBTSJ->GetById(Record->IdTSJ, TSJ)) TSJ.Clear();
    showSalesParties(Record->IdMSales, Record->IdMSalesManager, Record->IdMCust);
    // Runs only now that the sources and sales records are filled, since it takes its texts and
    // locks from them.
    showSources();
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelTutup1->setVisible(Record->StatusTLPB == 1);
    LabelTutup2->setVisible(Record->StatusTLPB == 1);
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    QString sql;
    TDBTLPBD::BuildSelectSql(sql);
    // Ordering by the line id gives the lines the same sequence each time the receipt is opened.
    LoadLinesOf(sql + QStringLiteral(" WHERE TLPBD.IdTLPB = ") + SqlInt(Record->IdTLPB) +
                QStringLiteral(" ORDER BY TLPBD.IdTLPBD"));
    // In a new receipt the number is selected, so typing replaces it.
    if (Mode == 1) EditBukti->selectAll();
}

// A change of kind throws away the sources, parties and lines, as they belong to the old kind.
// That is why the clerk is asked first, and only if Record does not have this kind already.
void TFormqoINTLPBInput::comboChanged(int Index)
{
    if (ChangingKind || Index == Record->JenisTLPB) return;
    if (!ConfirmClearDetail()) {
        // After a No the combo box goes back to the kind still held in Record. The flag keeps that
        // step from asking again.
        ChangingKind = true;
        ComboBoxJenisTLPB->setCurrentIndex(Record->JenisTLPB);
        ChangingKind = false;
        return;
    }
    ChangingKind = true;
    ShowJenisTLPB(Index);
    // Sources of the old kind must go, because their ids steer other code: a remaining
    // TJual.IdTJual would keep the customer locked.
    TPO.Clear();
    TJual.Clear();
    TSJ.Clear();
    MSales.Clear();
    MSalesManager.Clear();
    Supplier->SetId(0);
    Customer->SetId(0);
    showSources();
    // A line still being typed is dropped before the dataset is emptied. The total is summed
    // afterwards, so it counts no old lines.
    ClientDataSet->Cancel();
    ClientDataSet->EmptyDataSet();
    ChangingKind = false;
    SumQty();
    ShowTotal();
    Modified = true;
}

// Checks a number and leaves the order found in TPO. The lookup passes this receipt's id, so the
// query knows which receipt is asking.
bool TFormqoINTLPBInput::CheckTPO(const QString& Bukti)
{
    return CheckOrder<TTPO>(EditBuktiTPO, Bukti, TPO, QString(),
                            [this](const QString& Number, const QString& Condition, TTPO& Found) {
                                return DBTPO->GetByBukti(Number, kIPB, Found, Condition, Record->IdTLPB);
                            });
}

bool TFormqoINTLPBInput::CheckTJual(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    // No number is a valid answer: the receipt then has no invoice, and the cleared record says so
    // with id 0.
    if (bukti.isEmpty()) {
        TJual.Clear();
        return true;
    }
    // The lookup fills a local record, and TJual changes only once AcceptSource agrees. A refused
    // number leaves the earlier invoice in place.
    TTJual inv;
    const TqoFind found =
        LookUp(Global->Connection, SourceWords(EditBuktiTJual, bukti), [&] { return DBTJual->GetByBukti(bukti, QString(), inv); });
    if (!AcceptSource(EditBuktiTJual, bukti, found, inv.Void)) return false;
    TJual = inv;
    return true;
}

bool TFormqoINTLPBInput::CheckTSJ(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TSJ.Clear();
        return true;
    }
    TTSJ sj;
    const TqoFind found = LookUp(Global->Connection, SourceWords(EditBuktiTSJ, bukti), [&] {
        // Only lending notes not yet realised are found. BrowseTSJ filters its list by the same
        // condition; keep the two equal, or a picked note could be refused here.
        return DBTSJ->GetByBukti(bukti, kIPB, sj, QStringLiteral("(JenisTSJ = 2)  AND IsTerealisasi = 0"),
                                 Record->IdTLPB);
    });
    if (!AcceptSource(EditBuktiTSJ, bukti, found, sj.Void)) return false;
    TSJ = sj;
    return true;
}

// The one way in for typed and picked numbers. When the check fails nothing else happens: the
// lines stay and the receipt is not marked as changed.
void TFormqoINTLPBInput::chooseSource(Source Which, const QString& Bukti)
{
    switch (Which) {
    case Source::TPO:
        if (!CheckTPO(Bukti)) return;
        showSources();
        LoadFromTPO();
        break;
    case Source::TJual:
        if (!CheckTJual(Bukti)) return;
        showSources();
        LoadFromTJual();
        break;
    case Source::TSJ:
        if (!CheckTSJ(Bukti)) return;
        showSources();
        LoadFromTSJ();
        break;
    }
    // Shown a second time because loading an invoice or note also fills the sales records, whose
    // names the first call could not show yet.
    showSources();
    Modified = true;
}

// Hands SourceExit the editor together with the number already accepted for it, so the two can be
// compared. chooseSource runs only through the callback.
void TFormqoINTLPBInput::sourceExit(Source Which)
{
    TqoEdit* edit = Which == Source::TPO ? EditBuktiTPO : Which == Source::TJual ? EditBuktiTJual : EditBuktiTSJ;
    const QString loaded = Which == Source::TPO ? TPO.BuktiTPO
                           : Which == Source::TJual ? TJual.BuktiTJual : TSJ.BuktiTSJ;
    SourceExit(edit, loaded, [this, Which](const QString& n) { chooseSource(Which, n); });
}

void TFormqoINTLPBInput::BrowseTPO()
{
    // The browse select is set for this receipt before Browse is called. The picked number then
    // takes the same path as a typed one, including CheckTPO.
    DBTPO->SetBrowseSql(kIPB, Record->IdTLPB);
    TFormqoBrowse* b = DBTPO->Browse();
    b->Where2Text = QStringLiteral("IsTerealisasi = 0");
    b->exec();
    TakePicked(b, EditBuktiTPO, [this](const QString& n) { chooseSource(Source::TPO, n); });
}

void TFormqoINTLPBInput::BrowseTJual()
{
    TFormqoBrowse* b = DBTJual->Browse();
    b->exec();
    TakePicked(b, EditBuktiTJual, [this](const QString& n) { chooseSource(Source::TJual, n); });
}

void TFormqoINTLPBInput::BrowseTSJ()
{
    DBTSJ->SetBrowseSql(kIPB, Record->IdTLPB);
    TFormqoBrowse* b = DBTSJ->Browse();
    b->Where2Text = QStringLiteral("(JenisTSJ = 2)  AND IsTerealisasi = 0");
    b->exec();
    TakePicked(b, EditBuktiTSJ, [this](const QString& n) { chooseSource(Source::TSJ, n); });
}

// The focus decides what is browsed: first the source editors, then the field of the current line,
// and last whatever the base form offers.
void TFormqoINTLPBInput::BrowseField()
{
    if (EditBuktiTPO->hasFocus()) return BrowseTPO();
    if (EditBuktiTJual->hasFocus()) return BrowseTJual();
    if (EditBuktiTSJ->hasFocus()) return BrowseTSJ();
    if (BrowseLineField()) return;
    TFormqoTransInput::BrowseField();
}

// Gives a line its id, its receipt and zeros for links, quantities and reference prices. A source
// link of 0 marks a line typed by hand; the LoadFrom methods overwrite the link of their own
// source.
void TFormqoINTLPBInput::NewLine(TqoMemDataSet& ds)
{
    TLPBD.Clear();
    ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(TLPBD.IsNew);
    ds.FieldByName(QStringLiteral("IdTLPBD")).SetAsInteger(Lines->NextLineId(QStringLiteral("IdTLPBD")));
    ds.FieldByName(QStringLiteral("IdTLPB")).SetAsInteger(Record->IdTLPB);
    for (const char* f : {"IdTPOD", "IdTJualD", "IdTSJD", "IdMBrg", "Qty", "QtySaldo"})
        ds.FieldByName(QLatin1String(f)).SetAsInteger(0);
    for (const char* f : {"HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"})
        ds.FieldByName(QLatin1String(f)).SetAsCurrency(0);
}

void TFormqoINTLPBInput::LoadFromTPO()
{
    Supplier->SetId(TPO.IdMSup);
    // Without an order the statement is empty, so no order lines are asked for.
    const QString sql = TPO.IdTPO == 0 ? QString()
                        : TDBTPOD::BuildSaldoSql(kIPB, Record->IdTLPB) +
                              QStringLiteral(" WHERE TPOD.IdTPO = ") + SqlInt(TPO.IdTPO) +
                              QStringLiteral(" ORDER BY TPOD.IdTPOD ");
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        // An order received beyond its quantity has a negative balance, drawn as 0: with -2 left,
        // Qty and QtySaldo both become 0. Storing the same value in both means CheckDetail asks
        // only after the quantity is raised.
        const int open = std::max(0, q.FieldByName(QStringLiteral("QtySaldo")).AsInteger());
        ds.FieldByName(QStringLiteral("IdTPOD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTPOD")).AsInteger());
        ds.FieldByName(QStringLiteral("Qty")).SetAsInteger(open);
        ds.FieldByName(QStringLiteral("QtySaldo")).SetAsInteger(open);
        TakeReferences(q, QString());
    });
}

void TFormqoINTLPBInput::LoadFromTJual()
{
    // The invoice brings its customer and sales people along. With a cleared invoice all three ids
    // are 0, which empties them.
    showSalesParties(TJual.IdMSales, TJual.IdMSalesManager, TJual.IdMCust);
    const QString sql = TJual.IdTJual == 0 ? QString()
                        : TDBTJualD::ReceiptOpenSql(TJual.IdTJual, Record->IdTLPB) +
                              QStringLiteral(" ORDER BY TJualD.IdTJualD ");
    // Drawn at 0, each line goes with what is left of the invoice's, so only a quantity above
    // it asks.
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        ds.FieldByName(QStringLiteral("IdTJualD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTJualD")).AsInteger());
        ds.FieldByName(QStringLiteral("QtySaldo")).SetAsInteger(q.FieldByName(QStringLiteral("QtySaldo")).AsInteger());
        TakeReferences(q, QString());
    });
}

void TFormqoINTLPBInput::LoadFromTSJ()
{
    showSalesParties(TSJ.IdMSales, TSJ.IdMSalesManager, TSJ.IdMCust);
    QString sql;
    // BuildSaldoSql can fail after touching sql, so the other branch clears it and no partial
    // statement reaches DrawLines.
    if (TSJ.IdTSJ != 0 && DBTSJD->BuildSaldoSql(kIPB, Record->IdTLPB, sql))
        sql += QStringLiteral(" WHERE TSJD.IdTSJ = ") + SqlInt(TSJ.IdTSJ) +
               QStringLiteral(" ORDER BY TSJD.IdTSJD ");
    else
        sql.clear();
    // The note's open quantity goes with the line, so only a quantity above it asks.
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        // A balance below zero is drawn as 0, as for an order.
        const int open = std::max(0, q.FieldByName(QStringLiteral("QtySaldo")).AsInteger());
        ds.FieldByName(QStringLiteral("IdTSJD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTSJD")).AsInteger());
        ds.FieldByName(QStringLiteral("Qty")).SetAsInteger(open);
        ds.FieldByName(QStringLiteral("QtySaldo")).SetAsInteger(open);
        TakeReferences(q, QStringLiteral("Acuan"));
    });
}

// Decides whether the current line may be posted. False with a Message is an error to show; false
// with Message left empty means the clerk said No and needs no further word.
bool TFormqoINTLPBInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    // A null IsNew shows that the line never got its defaults, so they are filled in before its
    // fields are read.
    if (ds.FieldByName(QStringLiteral("IsNew")).IsNull()) NewLine(ds);
    if (ds.FieldByName(QStringLiteral("KdMBrg")).AsString().trimmed().isEmpty()) {
        Message = RequiredText(QStringLiteral("Kode Barang"));
        SelectLineColumn(QStringLiteral("KdMBrg"));
        return false;
    }
    if (!LineNotBelowZero(QStringLiteral("Qty"), Message)) return false;
    const qint64 qty = ds.FieldByName(QStringLiteral("Qty")).AsInteger();
    qint64 saldo = ds.FieldByName(QStringLiteral("QtySaldo")).AsInteger();
    // A receipt drawn from an invoice is weighed against what is left of the invoice's; a line
    // typed by hand there, against what the drawn lines of its item leave of it.
    const bool ofInvoice = TJual.IdTJual != 0 && ComboBoxJenisTLPB->currentIndex() == 1;
    // A line typed by hand has no balance of its own, so one is worked out from the other lines of
    // the same item. Drawn lines add QtySaldo less Qty, and other typed lines take off their Qty.
    // With a drawn line of balance 10 and quantity 6 and another typed line of 1, 3 are left;
    // typing 4 here brings up the question.
    if (ofInvoice && ds.FieldByName(QStringLiteral("IdTJualD")).AsInteger() == 0) {
        const int fItem = ds.FieldIndex(QStringLiteral("IdMBrg")), fLine = ds.FieldIndex(QStringLiteral("IdTJualD"));
        const int fQty = ds.FieldIndex(QStringLiteral("Qty")), fSaldo = ds.FieldIndex(QStringLiteral("QtySaldo"));
        const qint64 itemId = ds.FieldByName(QStringLiteral("IdMBrg")).AsInteger();
        saldo = 0;
        for (int row = 0; row < ds.RecordCount(); ++row)
            if (row != ds.CurrentRow() && ds.Value(row, fItem).toLongLong() == itemId)
                saldo += ds.Value(row, fLine).toInt() != 0 ? ds.Value(row, fSaldo).toLongLong() - ds.Value(row, fQty).toLongLong()
                                                           : -ds.Value(row, fQty).toLongLong();
        // Other lines may already exceed the invoice; the balance shown in the question then reads
        // 0 and not a negative number.
        saldo = std::max<qint64>(0, saldo);
    }
    const QString source = ofInvoice ? QStringLiteral("Qty Invoice") : QStringLiteral("Qty PO In");
    // Asked only while entering a new receipt. An equal quantity passes silently, and Yes lets a
    // larger one through.
    if (Mode == 1 && qty > saldo &&
        Global->Confirm(QStringLiteral("%1 lebih besar dari %2. Dilanjutkan ?")
                            .arg(QStringLiteral("Qty yang diterima"),
                                 source + QStringLiteral(" yaitu ") + QLocale().toString(saldo))) ==
            TqoDialogService::No)
        return false;  // the clerk answered: no warning follows
    return true;
}

bool TFormqoINTLPBInput::ValidateData()
{
    // A line being typed is posted here, so a No to the over-receipt question stops the save
    // without a warning of its own.
    TqoMemDataSet& ds = *ClientDataSet;
    // A started line without an item code is dropped, not reported. One with a code must post, and
    // a refusal stops the save with the focus back in the grid.
    if (ds.state() != TqoMemDataSet::dsBrowse) {
        if (ds.FieldByName(LineCodeField).AsString().trimmed().isEmpty()) {
            ds.Cancel();
        } else if (!ds.Post()) {
            // LastError is empty when the clerk declined the over-receipt question, so only real
            // errors are shown.
            if (!ds.LastError().isEmpty()) Global->ShowWarning(ds.LastError());
            DBGrid->setFocus();
            return false;
        }
    }
    if (!TFormqoTransInput::ValidateData()) return false;
    // The sources are looked up again at saving, since they may have changed after they were
    // chosen. This also refreshes the records from which CopyToRecord takes the ids. The lines are
    // not drawn again, so quantities already entered stay.
    if (!CheckTPO(EditBuktiTPO->text())) return false;
    const int jenis = ComboBoxJenisTLPB->currentIndex();
    // A purchase needs a supplier and the other two kinds a customer. An empty code is reported
    // here, and a filled one is looked up again by Recheck.
    if (jenis == 0) {
        if (Supplier->Edit->text().trimmed().isEmpty()) {
            Global->ShowWarning(RequiredText(QStringLiteral("Supplier")));
            Supplier->Edit->setFocus();
            return false;
        }
        if (!Supplier->Recheck()) return false;
    }
    if (!CheckTJual(EditBuktiTJual->text()) || !CheckTSJ(EditBuktiTSJ->text())) return false;
    if (jenis != 0) {
        if (Customer->Edit->text().trimmed().isEmpty()) {
            Global->ShowWarning(RequiredText(QStringLiteral("Customer")));
            Customer->Edit->setFocus();
            return false;
        }
        if (!Customer->Recheck()) return false;
    }
    return true;
}

void TFormqoINTLPBInput::CopyToRecord()
{
    Record->TglTLPB = EditTgl->dateTime();
    Record->JenisTLPB = ComboBoxJenisTLPB->currentIndex();
    // All source and party ids are zeroed first, and then only those of the chosen kind are set.
    // For kind 2 that leaves IdTSJ and the customer side, with IdTPO, IdMSup and IdTJual at 0.
    // ApplyEffects relies on this when it picks the source by its non-zero id.
    Record->IdTPO = Record->IdMSup = Record->IdTJual = Record->IdTSJ = 0;
    Record->IdMSales = Record->IdMSalesManager = Record->IdMCust = 0;
    if (Record->JenisTLPB == 0) {
        Record->IdTPO = TPO.IdTPO;
        Record->IdMSup = Supplier->Id();
    } else {
        if (Record->JenisTLPB == 1) Record->IdTJual = TJual.IdTJual;
        else Record->IdTSJ = TSJ.IdTSJ;
        Record->IdMSales = MSales.IdMSales;
        // The manager is a record of the same type as the sales person, hence the IdMSales field
        // here too.
        Record->IdMSalesManager = MSalesManager.IdMSales;
        Record->IdMCust = Customer->Id();
    }
    Record->Keterangan = EditKeterangan->toPlainText();
}

QString TFormqoINTLPBInput::DrawNumber()
{
    QString message;
    // The number is drawn for the date in Record, so CopyToRecord has to have stored the entered
    // date before.
    const QString bukti = DBTLPB->NextBukti(Record->TglTLPB, message);
    if (!message.isEmpty()) Global->ShowWarning(message);
    return bukti;
}

bool TFormqoINTLPBInput::InsertHeader(int& NewId)
{
    if (!DBTLPB->InsertRow(*Record)) return false;
    // InsertRow leaves the new id in Record. InsertLines reads it there, so the header must be
    // written before the lines.
    NewId = Record->IdTLPB;
    return true;
}

bool TFormqoINTLPBInput::UpdateHeader() { return DBTLPB->UpdateRow(*Record); }
bool TFormqoINTLPBInput::DeleteLines() { return DBTLPBD->DeleteLines(Record->IdTLPB); }
bool TFormqoINTLPBInput::InsertLines() { return DBTLPBD->InsertLines(Record->IdTLPB, *ClientDataSet); }
// Takes back the stock posted for this receipt; ApplyEffects is the counterpart that posts it.
bool TFormqoINTLPBInput::ReverseEffects() { return DBTLPB->UnpostStock(*Record); }
bool TFormqoINTLPBInput::ApplyEffects()
{
    // Drawn from an order, a lending note or an invoice, what is left of it is read again under
    // its lock: two receipts of one source line never take its open quantity twice. A line the
    // clerk agreed to take past what it showed open is held only to what it showed.
    const TqoOpenSource source =
        Record->IdTSJ != 0
            ? TqoOpenSource{QStringLiteral("qoINTSJ"), Record->IdTSJ, QStringLiteral("IdTSJD"),
                            TDBTSJD::BuildOpenSql(Record->IdTSJ, kIPB, Record->IdTLPB),
                            QStringLiteral("Surat Jalan ") + TSJ.BuktiTSJ, QStringLiteral("QtySaldo")}
        : Record->IdTJual != 0
            ? TqoOpenSource{QStringLiteral("qoARTJual"), Record->IdTJual, QStringLiteral("IdTJualD"),
                            TDBTJualD::ReceiptOpenSql(Record->IdTJual, Record->IdTLPB),
                            QStringLiteral("Invoice ") + TJual.BuktiTJual, QStringLiteral("QtySaldo")}
            : TqoOpenSource{QStringLiteral("qoAPTPO"), Record->IdTPO, QStringLiteral("IdTPOD"),
                            TDBTPOD::BuildSaldoSql(kIPB, Record->IdTLPB) + QStringLiteral(" WHERE TPOD.IdTPO = ") +
                                SqlInt(Record->IdTPO),
                            QStringLiteral("PO Out ") + TPO.BuktiTPO, QStringLiteral("QtySaldo")};
    // The source is checked before stock is posted; if it does not hold, PostStock is not called
    // and the result is false.
    return SourceHolds(source) && DBTLPB->PostStock(*Record);
}
