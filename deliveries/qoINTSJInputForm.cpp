/*
 * Runs the entry window of a delivery note, which either sends goods out to a customer or returns
 * them to a supplier. Choosing an order, quotation or purchase checks its number, brings its
 * parties and redraws the grid lines from it. Saving goes through ValidateData, CopyToRecord and
 * ApplyEffects, in that order, with SaveData asking its own question before the transaction. The
 * chosen sources live in TSO, TPenawaran and TBeli, and reach Record when CopyToRecord runs.
 * UsedFlag, set on showing, freezes the links of a note already drawn into another document.
 */
#include "deliveries/qoINTSJInputForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "forms/qoBusyScope.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "shell/qoSYModuleServices.h"

namespace {

// The document type of this note, passed with Record->IdTSJ to the order balance, the stock guard
// and the item picker so that they can tell this note from others. The log uses it as well.
const QString kISJ = QStringLiteral("ISJ");
constexpr int kMenuMCust = 302;
// Narrows the order picker in BrowseTSO; a number typed by hand is checked in CheckTSO without it.
const QString kOpenOrders = QStringLiteral("IsTerealisasi = 0");


// Kind 1 is the purchase return, and 0, 2 and 3 (sale, loan, sample) count as the sales side. A
// kind added to the combo falls on the sales side unless this test is changed.
bool salesSide(int Jenis) { return Jenis != 1; }

}  // namespace

// Builds the header editors, wires them to the handlers below and binds the grid. Values are not
// loaded here: FormShow, SetMode and LoadData fill the window for a given record and mode.
TFormqoINTSJInput::TFormqoINTSJInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                     TTSJ* Record_, int Mode)
    : TFormqoINBrgDocInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTSJ(new TDBTSJ(this, Global)),
      DBTSJD(new TDBTSJD(this, Global)),
      DBTSO(new TDBTSO(this, Global)),
      DBTPenawaran(new TDBTPenawaran(this, Global)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMSup(new TDBMSup(this, Global)),
      DBTBeli(new TDBTBeli(this, Global)),
      Stock(Global, DBMBrg, kISJ)
{
    setWindowTitle(QStringLiteral("Surat Jalan"));
    LogCode = kISJ;

    ComboBoxJenisTSJ = new QComboBox(this);
    ComboBoxJenisTSJ->setObjectName(QStringLiteral("ComboBoxJenisTSJ"));
    // The position in this list is what gets stored as JenisTSJ, so the order must not change:
    // LoadData sets the index from the record and CopyToRecord writes it back.
    ComboBoxJenisTSJ->addItems({QStringLiteral("Penjualan"), QStringLiteral("Retur Pembelian"),
                                QStringLiteral("Peminjaman Barang"), QStringLiteral("Kirim Contoh")});
    MasterLayout->addWidget(NewCaption(QStringLiteral("Jenis SJ :"), false, "LabelJenisTSJ"), 2, 0);
    MasterLayout->addWidget(ComboBoxJenisTSJ, 2, 1);

    GroupBoxTJual = new QGroupBox(QStringLiteral("Penjualan"), this);
    GroupBoxTJual->setObjectName(QStringLiteral("GroupBoxTJual"));
    auto* jual = new QGridLayout(GroupBoxTJual);
    EditBuktiTSO = NumberEdit(this, "EditBuktiTSO");
    ButtonBrowseTSO = BrowseButton(this, "ButtonBrowseTSO");
    jual->addWidget(NewCaption(QStringLiteral("No. PO In :"), false, "LabelBuktiTSO"), 0, 0);
    jual->addWidget(EditBuktiTSO, 0, 1);
    jual->addWidget(ButtonBrowseTSO, 0, 2);
    EditBuktiTPenawaran = NumberEdit(this, "EditBuktiTPenawaran");
    ButtonBrowseTPenawaran = BrowseButton(this, "ButtonBrowseTPenawaran");
    jual->addWidget(NewCaption(QStringLiteral("No. Penawaran :"), false, "LabelBuktiTPenawaran"), 1, 0);
    jual->addWidget(EditBuktiTPenawaran, 1, 1);
    jual->addWidget(ButtonBrowseTPenawaran, 1, 2);
    Sales = new TqoLookupField(GroupBoxTJual, Global, DBMSales, QStringLiteral("MSales"));
    Sales->Subject = QStringLiteral("Kode Sales");
    Sales->Browse = [this] { return DBMSales->Browse(); };
    jual->addWidget(NewCaption(QStringLiteral("Sales :"), true, "LabelKdMSales"), 2, 0);
    jual->addWidget(Sales, 2, 1, 1, 2);
    LabelNmMSalesManager = new QLabel(GroupBoxTJual);
    LabelNmMSalesManager->setObjectName(QStringLiteral("LabelNmMSalesManager"));
    jual->addWidget(NewCaption(QStringLiteral("Sales Manager :"), false, "LabelSalesManager"), 3, 0);
    jual->addWidget(LabelNmMSalesManager, 3, 1, 1, 2);
    Customer = new TqoLookupField(GroupBoxTJual, Global, DBMCust, QStringLiteral("MCust"));
    Customer->Subject = QStringLiteral("Kode Customer");
    Customer->Browse = [this] { return DBMCust->Browse(); };
    OfferRegisteredAddMaster(this, Customer, kMenuMCust);
    jual->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 4, 0);
    jual->addWidget(Customer, 4, 1, 1, 2);
    // The two groups have neighbouring columns of the same rows; ShowJenisTSJ shows one and hides
    // the other.
    MasterLayout->addWidget(GroupBoxTJual, 0, 2, 3, 1);

    GroupBoxTRBeli = new QGroupBox(QStringLiteral("Retur Pembelian"), this);
    GroupBoxTRBeli->setObjectName(QStringLiteral("GroupBoxTRBeli"));
    auto* rbeli = new QGridLayout(GroupBoxTRBeli);
    // The purchases have no table class yet: the number waits for it.
    EditBuktiTBeli = NumberEdit(this, "EditBuktiTBeli");
    ButtonBrowseTBeli = BrowseButton(this, "ButtonBrowseTBeli");
    rbeli->addWidget(NewCaption(QStringLiteral("No. Pembelian :"), false, "LabelBuktiTBeli"), 0, 0);
    rbeli->addWidget(EditBuktiTBeli, 0, 1);
    rbeli->addWidget(ButtonBrowseTBeli, 0, 2);
    Supplier = new TqoLookupField(GroupBoxTRBeli, Global, DBMSup, QStringLiteral("MSup"));
    Supplier->Subject = QStringLiteral("Kode Supplier");
    Supplier->Browse = [this] { return DBMSup->Browse(); };
    rbeli->addWidget(NewCaption(QStringLiteral("Supplier :"), true, "LabelKdMSup"), 1, 0);
    rbeli->addWidget(Supplier, 1, 1);
    MasterLayout->addWidget(GroupBoxTRBeli, 0, 3, 3, 1);

    LabelTutup1 = new QLabel(QStringLiteral("Tutup"), this);
    LabelTutup1->setObjectName(QStringLiteral("LabelTutup1"));
    LabelTutup2 = new QLabel(QStringLiteral("Tutup"), this);
    LabelTutup2->setObjectName(QStringLiteral("LabelTutup2"));
    MasterLayout->addWidget(LabelTutup1, 0, 4);
    MasterLayout->addWidget(LabelTutup2, 1, 4);

    for (QWidget* e : {static_cast<QWidget*>(EditBuktiTSO), static_cast<QWidget*>(EditBuktiTPenawaran),
                       static_cast<QWidget*>(EditBuktiTBeli),
                       static_cast<QWidget*>(Sales->Edit), static_cast<QWidget*>(Customer->Edit),
                       static_cast<QWidget*>(Supplier->Edit)})
        WatchEditor(e);
    // The signal also fires when code sets the index, which is why such places raise ChangingKind
    // first.
    connect(ComboBoxJenisTSJ, &QComboBox::currentIndexChanged, this, [this](int i) { comboChanged(i); });
    // The handler passes the number of the order held at that moment along with the edit, and a
    // new number goes through chooseSource, the same path a picked one takes.
    connect(EditBuktiTSO, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTSO, TSO.BuktiTSO, [this](const QString& n) { chooseSource(Source::TSO, n); });
    });
    connect(EditBuktiTPenawaran, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTPenawaran, TPenawaran.BuktiTPenawaran,
                   [this](const QString& n) { chooseSource(Source::TPenawaran, n); });
    });
    connect(EditBuktiTBeli, &QLineEdit::editingFinished, this, [this] {
        SourceExit(EditBuktiTBeli, TBeli.BuktiTBeli, [this](const QString& n) { chooseSource(Source::TBeli, n); });
    });
    connect(ButtonBrowseTBeli, &QPushButton::clicked, this, [this] { BrowseTBeli(); });
    connect(ButtonBrowseTSO, &QPushButton::clicked, this, [this] { BrowseTSO(); });
    connect(ButtonBrowseTPenawaran, &QPushButton::clicked, this, [this] { BrowseTPenawaran(); });
    // A picked salesman brings his manager; a typed code leaves the manager as it was.
    disconnect(Sales->ButtonBrowse, &QPushButton::clicked, nullptr, nullptr);
    connect(Sales->ButtonBrowse, &QPushButton::clicked, this, [this] { BrowseSales(); });

    // The fields must exist before the grid columns are set up by name. The link ids and HasStock
    // are fields without a column: they travel with the line unseen.
    TDBTSJD::DefineFields(*ClientDataSet);
    SetupLines({{QStringLiteral("KdMBrg"), QStringLiteral("Kode"), 110},
                       {QStringLiteral("NmMBrgShow"), QStringLiteral("Nama Barang"), 300},
                       {QStringLiteral("Qty"), QStringLiteral("Qty"), 80, false, 0},
                       {QStringLiteral("KdMStn"), QStringLiteral("Satuan"), 80, true},
                       {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 200}});
    // The item picker's stock leaves this document out.
    Lines->JenisTrans = kISJ;
    // A function rather than a value, so the picker gets the id the record has when it asks, not
    // the one it had when the window was built.
    Lines->IdTrans = [this] { return this->Record->IdTSJ; };
    resize(1000, 620);

    BindDocument(DBTSJ, DBTSJD, Record, &TTSJ::TglTSJ);
}

void TFormqoINTSJInput::FormShow()
{
    // Clears what an earlier showing may have left behind. A stale ChangingKind would make the
    // kind combo ignore the user, and a stale UsedFlag would freeze a new note.
    Loading = ChangingKind = Saving = false;
    TotalQty = 0;
    UsedFlag = false;
    if (Mode == 2) {
        // The list has asked already; only the freezing of the links is wanted here.
        QString message;
        // Settled before the base's FormShow, since SetMode and showSources both read the flag.
        // The message is dropped on purpose: no question is put here.
        UsedFlag = DBTSJ->CheckInUse(Record->IdTSJ, Record->BuktiTSJ, true, message);
    }
    TFormqoTransInput::FormShow();
}

// Writes the kind into Record at once, not at saving, because comboChanged compares the next
// choice with it and falls back to it on a refusal.
void TFormqoINTSJInput::ShowJenisTSJ(int Jenis)
{
    GroupBoxTJual->setVisible(salesSide(Jenis));
    GroupBoxTRBeli->setVisible(!salesSide(Jenis));
    Record->JenisTSJ = Jenis;
}

void TFormqoINTSJInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    // A note in use may still be edited in mode 2, but its kind and date stay fixed, as do its
    // source numbers through showSources.
    SetEditorReadOnly(ComboBoxJenisTSJ, mode == 3 || UsedFlag);
    SetEditorReadOnly(EditTgl, mode == 3 || UsedFlag);
    showSources();
    DBGrid->setSelectionBehavior(mode == 3 ? QAbstractItemView::SelectRows
                                           : QAbstractItemView::SelectItems);
}

// Brings the source numbers and their locks in line with TSO, TPenawaran and TBeli. It must be
// called after each change to them, since the editors do not follow by themselves.
void TFormqoINTSJInput::showSources()
{
    EditBuktiTSO->setText(TSO.BuktiTSO);
    EditBuktiTPenawaran->setText(TPenawaran.BuktiTPenawaran);
    LabelNmMSalesManager->setText(MSalesManager.NmMSales);
    const bool frozen = Mode == 3 || UsedFlag;
    // Each sales source comes with its button and a test of whether one is chosen, a non-zero id
    // meaning yes. Salesman and customer go along because an order or quotation brings them.
    ShowSources({{EditBuktiTSO, ButtonBrowseTSO, [this] { return TSO.IdTSO != 0; }},
                 {EditBuktiTPenawaran, ButtonBrowseTPenawaran, [this] { return TPenawaran.IdTPenawaran != 0; }}},
                {Sales, Customer}, frozen);
    EditBuktiTBeli->setText(TBeli.BuktiTBeli);
    SetEditorReadOnly(EditBuktiTBeli, frozen);
    ButtonBrowseTBeli->setEnabled(!frozen);
    // A purchase brings its supplier.
    const bool supplierFixed = frozen || TBeli.IdTBeli != 0;
    SetEditorReadOnly(Supplier->Edit, supplierFixed);
    Supplier->ButtonBrowse->setEnabled(!supplierFixed);
}

// An id of 0, or one that is not found, leaves a cleared record rather than the previous party's
// values. The manager has no editor of his own: MSalesManager is the place his id is kept until
// saving.
void TFormqoINTSJInput::showSalesParties(int IdMSales, int IdMSalesManager, int IdMCust)
{
    Sales->SetId(IdMSales);
    if (!IdMSales || !DBMSales->GetById(IdMSales, MSales)) MSales.Clear();
    if (!IdMSalesManager || !DBMSales->GetById(IdMSalesManager, MSalesManager)) MSalesManager.Clear();
    Customer->SetId(IdMCust);
}

void TFormqoINTSJInput::LoadData()
{
    ShowDocument(Record->BuktiTSJ, Record->TglTSJ, Record->Keterangan);
    // Keeps comboChanged out while the stored kind is shown, as this is not a choice by the user.
    ChangingKind = true;
    ComboBoxJenisTSJ->setCurrentIndex(Record->JenisTSJ);
    ChangingKind = false;
    ShowJenisTSJ(Record->JenisTSJ);
    // Clearing on a zero or missing id matters, for the source of a note shown before would
    // otherwise stay and be saved with this one.
    if (!Record->IdTSO || !DBTSO->GetById(Record->IdTSO, TSO)) TSO.Clear();
    if (!Record->IdTPenawaran || !DBTPenawaran->GetById(Record->IdTPenawaran, TPenawaran))
        TPenawaran.Clear();
    if (!Record->IdTBeli || !DBTBeli->GetById(Record->IdTBeli, TBeli)) TBeli.Clear();
    showSalesParties(Record->IdMSales, Record->IdMSalesManager, Record->IdMCust);
    Supplier->SetId(Record->IdMSup);
    showSources();
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelTutup1->setVisible(Record->StatusTSJ == 1);
    LabelTutup2->setVisible(Record->StatusTSJ == 1);
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    QString sql;
    TDBTSJD::BuildSelectSql(sql);
    // Sorted by line id, so the lines come back in the order of their ids.
    LoadLinesOf(sql + QStringLiteral(" WHERE TSJD.IdTSJ = ") + SqlInt(Record->IdTSJ) +
                QStringLiteral(" ORDER BY TSJD.IdTSJD"));
    // On a new note the proposed number is selected, so typing replaces it.
    if (Mode == 1) EditBukti->selectAll();
}

void TFormqoINTSJInput::comboChanged(int Index)
{
    // Index is -1 when the combo has no selection, which is no kind to switch to.
    if (ChangingKind || Index < 0) return;
    // Within the sales side the links and lines stay.
    if (salesSide(Index) == salesSide(Record->JenisTSJ)) return;
    // Reached when the choice crosses sides. From sale (0) to loan (2) the method has already
    // returned; from sale to purchase return (1) it asks, and on a refusal puts the old kind back
    // from Record.
    if (!ConfirmClearDetail()) {
        ChangingKind = true;
        ComboBoxJenisTSJ->setCurrentIndex(Record->JenisTSJ);
        ChangingKind = false;
        return;
    }
    ChangingKind = true;
    // Must wait until the clerk has agreed, because it overwrites Record->JenisTSJ, the value the
    // refusal above restores. All sources and parties are then cleared, as those of one side mean
    // nothing on the other.
    ShowJenisTSJ(Index);
    TSO.Clear();
    TPenawaran.Clear();
    TBeli.Clear();
    MSalesManager.Clear();
    showSalesParties(0, 0, 0);
    Supplier->SetId(0);
    showSources();
    // A line still being typed is abandoned first, so that it is not posted into the emptied grid.
    ClientDataSet->Cancel();
    ClientDataSet->EmptyDataSet();
    ChangingKind = false;
    SumQty();
    ShowTotal();
    Modified = true;
}

// Looks the order up with this note's type and id, so the order is judged with this note in mind.
// An accepted order ends up in TSO, which the load and the save read.
bool TFormqoINTSJInput::CheckTSO(const QString& Bukti)
{
    return CheckOrder<TTSO>(EditBuktiTSO, Bukti, TSO, QString(),
                            [this](const QString& Number, const QString& Condition, TTSO& Found) {
                                return DBTSO->GetByBukti(Number, kISJ, Record->IdTSJ, Condition, Found);
                            });
}

// An empty number is a valid answer meaning no quotation. The result is read into a local record
// and copied after acceptance, so a refused number leaves the earlier quotation in place.
bool TFormqoINTSJInput::CheckTPenawaran(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TPenawaran.Clear();
        return true;
    }
    TTPenawaran q;
    const TqoFind found =
        LookUp(Global->Connection, SourceWords(EditBuktiTPenawaran, bukti), [&] { return DBTPenawaran->GetByKode(bukti, q); });
    if (!AcceptSource(EditBuktiTPenawaran, bukti, found, q.Void))
        return false;
    TPenawaran = q;
    return true;
}

// Works like the quotation check. Clearing the purchase here is also what lets showSources unlock
// the supplier.
bool TFormqoINTSJInput::CheckTBeli(const QString& Bukti)
{
    const QString bukti = Bukti.trimmed();
    if (bukti.isEmpty()) {
        TBeli.Clear();
        return true;
    }
    TTBeli beli;
    const TqoFind found =
        LookUp(Global->Connection, SourceWords(EditBuktiTBeli, bukti), [&] { return DBTBeli->GetByBukti(bukti, QString(), beli); });
    if (!AcceptSource(EditBuktiTBeli, bukti, found, beli.Void)) return false;
    TBeli = beli;
    return true;
}

// The check comes before the load, so a refused number leaves grid and parties untouched. An empty
// number passes the check with a cleared record, and the load then runs with empty SQL and cleared
// parties.
void TFormqoINTSJInput::chooseSource(Source Which, const QString& Bukti)
{
    if (Which == Source::TSO) {
        if (!CheckTSO(Bukti)) return;
        LoadFromTSO();
    } else if (Which == Source::TPenawaran) {
        if (!CheckTPenawaran(Bukti)) return;
        LoadFromTPenawaran();
    } else {
        if (!CheckTBeli(Bukti)) return;
        LoadFromTBeli();
    }
    showSources();
    Modified = true;
}

void TFormqoINTSJInput::BrowseTSO()
{
    // Set before each browse, as the query depends on the id of the note now shown.
    DBTSO->SetBrowseSql(kISJ, Record->IdTSJ);
    TFormqoBrowse* b = DBTSO->Browse();
    b->Where2Text = kOpenOrders;
    b->exec();
    TakePicked(b, EditBuktiTSO, [this](const QString& n) { chooseSource(Source::TSO, n); });
}

void TFormqoINTSJInput::BrowseTPenawaran()
{
    TFormqoBrowse* b = DBTPenawaran->Browse();
    // Quotations still valid on the note's date, new or accepted.
    b->Where2Text = QStringLiteral("(Date_Add(TglTPenawaran, Interval MasaBerlaku Day) >= ") +
                    SqlDate(EditTgl->dateTime().date()) +
                    QStringLiteral(") AND ((StatusPenawaran = 0) OR (StatusPenawaran = 1))");
    b->exec();
    TakePicked(b, EditBuktiTPenawaran, [this](const QString& n) { chooseSource(Source::TPenawaran, n); });
}

void TFormqoINTSJInput::BrowseTBeli()
{
    TFormqoBrowse* b = DBTBeli->Browse();
    b->exec();
    TakePicked(b, EditBuktiTBeli, [this](const QString& n) { chooseSource(Source::TBeli, n); });
}

void TFormqoINTSJInput::BrowseSales()
{
    // BrowseField leads here by focus alone, past the button, so a frozen salesman has to be
    // stopped at this point.
    if (Sales->Edit->ReadOnly()) return;
    // The same salesman picked again brings his manager as the master holds him now.
    if (!Sales->BrowseClick() || !Sales->Id()) return;
    // Two lookups are needed: the salesman's record gives the id of his manager, and that id gives
    // the manager. A salesman without one clears the manager label.
    if (!DBMSales->GetById(Sales->Id(), MSales)) MSales.Clear();
    if (!MSales.IdMSalesManager || !DBMSales->GetById(MSales.IdMSalesManager, MSalesManager))
        MSalesManager.Clear();
    LabelNmMSalesManager->setText(MSalesManager.NmMSales);
}

// Header fields with a picker come first, then the grid's line field, and what none of them claims
// is left to the base.
void TFormqoINTSJInput::BrowseField()
{
    if (EditBuktiTSO->hasFocus()) return BrowseTSO();
    if (EditBuktiTPenawaran->hasFocus()) return BrowseTPenawaran();
    if (EditBuktiTBeli->hasFocus()) return BrowseTBeli();
    if (Sales->Focused()) return BrowseSales();
    if (BrowseLineField()) return;
    TFormqoTransInput::BrowseField();
}

void TFormqoINTSJInput::NewLine(TqoMemDataSet& ds)
{
    // Numbers and ids start at 0 instead of null, 0 standing for no link to a source line. The
    // line gets an id from NextLineId before it is saved.
    TSJD.Clear();
    ds.FieldByName(QStringLiteral("IsNew")).SetAsInteger(TSJD.IsNew);
    ds.FieldByName(QStringLiteral("IdTSJD")).SetAsInteger(Lines->NextLineId(QStringLiteral("IdTSJD")));
    ds.FieldByName(QStringLiteral("IdTSJ")).SetAsInteger(Record->IdTSJ);
    for (const char* f : {"IdTSOD", "IdTPenawaranD", "IdTBeliD", "IdMBrg", "Qty", "HasStock"})
        ds.FieldByName(QLatin1String(f)).SetAsInteger(0);
    for (const char* f : {"HrgStnAcuan", "DiscPAcuan", "DiscVAcuan"})
        ds.FieldByName(QLatin1String(f)).SetAsCurrency(0);
}

// An order brings its own quotation, or clears the one shown if it has none, and replaces all
// three sales parties. The drawn lines keep both the order line id and the quotation line id.
void TFormqoINTSJInput::LoadFromTSO()
{
    if (!TSO.IdTPenawaran || !DBTPenawaran->GetById(TSO.IdTPenawaran, TPenawaran)) TPenawaran.Clear();
    showSalesParties(TSO.IdMSales, TSO.IdMSalesManager, TSO.IdMCust);
    const QString sql = TSO.IdTSO == 0 ? QString()
                        : TDBTSOD::BuildSaldoSql(kISJ, Record->IdTSJ) +
                              QStringLiteral(" WHERE TSOD.IdTSO = ") + SqlInt(TSO.IdTSO) +
                              QStringLiteral(" ORDER BY TSOD.IdTSOD ");
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        ds.FieldByName(QStringLiteral("IdTSOD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTSOD")).AsInteger());
        ds.FieldByName(QStringLiteral("IdTPenawaranD"))
            .SetAsInteger(q.FieldByName(QStringLiteral("IdTPenawaranD")).AsInteger());
        // Proposes what is still open on the order line. A balance of 7 gives 7, while an
        // over-delivered line with a balance of -2 gives 0, not a negative quantity.
        ds.FieldByName(QStringLiteral("Qty"))
            .SetAsInteger(std::max(0, q.FieldByName(QStringLiteral("QtySaldo")).AsInteger()));
        TakeReferences(q, QString());
    });
}

void TFormqoINTSJInput::LoadFromTPenawaran()
{
    showSalesParties(TPenawaran.IdMSales, TPenawaran.IdMSalesManager, TPenawaran.IdMCust);
    const QString sql = TPenawaran.IdTPenawaran == 0 ? QString()
                        : TDBTPenawaranD::BuildSelectSql() +
                              QStringLiteral(" WHERE TPenawaranD.IdTPenawaran = ") +
                              SqlInt(TPenawaran.IdTPenawaran) +
                              QStringLiteral(" ORDER BY TPenawaranD.IdTPenawaranD ");
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        ds.FieldByName(QStringLiteral("IdTPenawaranD"))
            .SetAsInteger(q.FieldByName(QStringLiteral("IdTPenawaranD")).AsInteger());
        // The full quoted quantity is proposed, without taking off earlier deliveries as the order
        // load does with its balance.
        ds.FieldByName(QStringLiteral("Qty")).SetAsInteger(q.FieldByName(QStringLiteral("Qty")).AsInteger());
        TakeReferences(q, QString());
    });
}

void TFormqoINTSJInput::LoadFromTBeli()
{
    Supplier->SetId(TBeli.IdMSup);
    const QString sql = TBeli.IdTBeli == 0 ? QString()
                        : TDBTBeliD::BuildSelectSql() + QStringLiteral(" WHERE TBeliD.IdTBeli = ") +
                              SqlInt(TBeli.IdTBeli) + QStringLiteral(" ORDER BY TBeliD.IdTBeliD ");
    // This callback copies the purchase line's id and references but no quantity, unlike the two
    // loads above.
    DrawLines(sql, [this](TqoQuery& q) {
        TqoMemDataSet& ds = *ClientDataSet;
        ds.FieldByName(QStringLiteral("IdTBeliD")).SetAsInteger(q.FieldByName(QStringLiteral("IdTBeliD")).AsInteger());
        TakeReferences(q, QString());
    });
}

// Both the question in ValidateData and the recheck in ApplyEffects take their items from here, so
// the save weighs the same lines the clerk was asked about.
TqoStockGuard::TItems TFormqoINTSJInput::itemsOut() const
{
    return TqoStockGuard::ItemsOut(*ClientDataSet, QStringLiteral("IdMBrg"), QStringLiteral("Qty"),
                                   QStringLiteral("KdMBrg"), QStringLiteral("HasStock"), 1);
}

// Can return false with Message left empty: that is a No to the stock question, and the caller
// must not treat it as a missing warning. An item whose HasStock is not 1 is not weighed.
bool TFormqoINTSJInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.FieldByName(QStringLiteral("IsNew")).IsNull()) NewLine(ds);
    if (ds.FieldByName(QStringLiteral("KdMBrg")).AsString().trimmed().isEmpty()) {
        Message = RequiredText(QStringLiteral("Kode barang"));
        SelectLineColumn(QStringLiteral("KdMBrg"));
        return false;
    }
    if (!LineNotBelowZero(QStringLiteral("Qty"), Message)) return false;
    const qint64 qty = ds.FieldByName(QStringLiteral("Qty")).AsInteger();
    // The line typed is weighed against the stock; a No is the clerk's answer, no warning.
    if (ds.FieldByName(QStringLiteral("HasStock")).AsInteger() == 1)
        return Stock.Confirm(ds.FieldByName(QStringLiteral("IdMBrg")).AsInteger(), qty, Record->IdTSJ);
    return true;
}

bool TFormqoINTSJInput::ValidateData()
{
    // The base posts the line being typed first.
    {
        // The line being typed, posted there, is weighed below with the others of its item.
        const TqoBusyScope deferred(Stock.Deferred);
        // The inner block ends the deferral as soon as the base is done. If it lasted longer, the
        // weighing at the end of this method would be put off too.
        if (!TFormqoTransInput::ValidateData()) return false;
    }
    // The numbers are read again from the editors, since a source may have changed or been voided
    // since it was chosen. The checks alone run, not the loads, so quantities the clerk has typed
    // are kept.
    if (!CheckTSO(EditBuktiTSO->text()) || !CheckTPenawaran(EditBuktiTPenawaran->text()) ||
        !CheckTBeli(EditBuktiTBeli->text()))
        return false;
    const int jenis = ComboBoxJenisTSJ->currentIndex();
    // The empty text is caught first to give its own warning and move the focus; a filled field is
    // then looked up again.
    const auto required = [this](TqoLookupField* f, const QString& Caption) {
        if (!f->Edit->text().trimmed().isEmpty()) return f->Recheck();
        Global->ShowWarning(RequiredText(Caption));
        f->Edit->setFocus();
        return false;
    };
    // A party of the side in use must be filled, one of the other side is merely rechecked. For
    // kind 1 that makes the supplier required, and salesman and customer optional.
    if (salesSide(jenis) ? !required(Sales, QStringLiteral("Sales")) : !Sales->Recheck()) return false;
    // Compares the manager saved with the note to the one now shown: saved 4 and now 7 asks, and a
    // No stops the save. A note without a saved manager is not asked about. Record must still hold
    // the old id here, so this has to run before CopyToRecord.
    if (Record->IdMSalesManager != 0 && MSalesManager.IdMSales != Record->IdMSalesManager &&
        Global->Confirm(QStringLiteral("%1 tidak sama dengan %2. Dilanjutkan ?")
                            .arg(QStringLiteral("Sales Manager saat ini"), QStringLiteral("sebelumnya"))) ==
            TqoDialogService::No)
        return false;
    if (salesSide(jenis) ? !required(Customer, QStringLiteral("Customer")) : !Customer->Recheck())
        return false;
    if (!salesSide(jenis) ? !required(Supplier, QStringLiteral("Supplier")) : !Supplier->Recheck())
        return false;
    // The stock may have moved since the lines were typed: each stocked item is weighed again
    // with all its lines, and a shortage the clerk accepts here is what the save allows.
    return Stock.ConfirmAll(itemsOut(), Record->IdTSJ);
}

// The question is put when the note rests on a quotation directly, without an order, and that
// quotation still has status 0. The answer is kept in acceptQuotation_ for ApplyEffects, which
// does the update.
bool TFormqoINTSJInput::SaveData()
{
    // Asked before the transaction, so no dialog waits while rows are locked.
    acceptQuotation_ = TSO.IdTSO == 0 && TPenawaran.IdTPenawaran != 0 &&
                       TPenawaran.StatusPenawaran == 0 &&
                       Global->Confirm(QStringLiteral("Update status penawaran menjadi 'Diterima' ?")) ==
                           TqoDialogService::Yes;
    if (!TFormqoTransInput::SaveData()) return false;
    // The copy in memory follows the database after a successful save, so saving again does not
    // repeat the question.
    if (acceptQuotation_) TPenawaran.StatusPenawaran = 1;
    return true;
}

// All links are zeroed and then one side is filled, so a note never keeps an order together with a
// purchase. ApplyEffects reads these ids, so it depends on this copy having been made.
void TFormqoINTSJInput::CopyToRecord()
{
    Record->TglTSJ = EditTgl->dateTime();
    Record->JenisTSJ = ComboBoxJenisTSJ->currentIndex();
    Record->IdTSO = Record->IdTPenawaran = Record->IdMSales = Record->IdMSalesManager = 0;
    Record->IdMCust = Record->IdTBeli = Record->IdMSup = 0;
    if (salesSide(Record->JenisTSJ)) {
        Record->IdTSO = TSO.IdTSO;
        Record->IdTPenawaran = TPenawaran.IdTPenawaran;
        Record->IdMSales = Sales->Id();
        Record->IdMSalesManager = MSalesManager.IdMSales;
        Record->IdMCust = Customer->Id();
    } else {
        Record->IdTBeli = TBeli.IdTBeli;
        Record->IdMSup = Supplier->Id();
    }
    Record->Keterangan = EditKeterangan->toPlainText();
}

// Takes back the stock posted for the record, so that ApplyEffects can post the changed lines
// afresh and not on top of the old ones.
bool TFormqoINTSJInput::ReverseEffects() { return DBTSJ->UnpostStock(*Record); }

bool TFormqoINTSJInput::ApplyEffects()
{
    // Describes the order whose open balance must cover the lines drawn from it. The balance query
    // gets this note's type and id, as it did when the lines were loaded, and the last text names
    // the order for messages.
    const TqoOpenSource order{QStringLiteral("qoARTSO"), Record->IdTSO, QStringLiteral("IdTSOD"),
                              TDBTSOD::BuildSaldoSql(kISJ, Record->IdTSJ) + QStringLiteral(" WHERE TSOD.IdTSO = ") +
                                  SqlInt(Record->IdTSO),
                              QStringLiteral("PO In ") + TSO.BuktiTSO};
    // The order of the steps counts: order balance and stock are tested before anything is posted,
    // and the quotation is accepted last. The first failure skips the rest and returns false to
    // the base. The tests are repeated because others may have drawn on the same order or stock
    // since ValidateData.
    return SourceHolds(order) && Stock.Recheck(itemsOut(), Record->IdTSJ) && DBTSJ->PostStock(*Record) &&
           (!acceptQuotation_ || DBTPenawaran->SetStatusPenawaran(TPenawaran.IdTPenawaran, 1));
}

QString TFormqoINTSJInput::LogActivity() const
{
    // UsedFlag still holds what FormShow found, so the log tells of a note that was in use when it
    // was opened, along with its print count.
    return UsedOrPrintedActivity(UsedFlag, Record->CountPrint);
}
