/*
 * Enters one stock adjustment and prepares its lines, held in ClientDataSet, for saving. A typed
 * or picked code goes through TakeItem or TakeAccount, which look it up and fill the line; a
 * written amount goes through AmountChanged, which settles the other amounts. Posting a line runs
 * the BeforePost handler: the line check, then the stock question when the quantity is negative.
 * ValidateData asks that question for the whole document and sets the stock-in costs, while
 * ReverseEffects and ApplyEffects take stock back and book it. The flags Saving and validating
 * tell the handler which checks to skip.
 */
#include "inventory/qoINTPenyesuaianInputForm.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <map>

#include "forms/qoBrowseForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMPrk.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoGridFooter.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/report/ReportFormat.h"

namespace {

const QString kQtyFormat = QStringLiteral("#,##0;(#,##0)");
const QString kValueFormat = QStringLiteral("#,##0.00#####;(#,##0.00#####)");

QString formatted(const QString& Plain, const QString& Format)
{
    return ReportFormat::formatDecimal(Plain, Format, QLocale().decimalPoint().front(),
                                       QLocale().groupSeparator().front());
}

QString field(const char* Name)
{
    return QLatin1String(Name);
}

}  // namespace

TFormqoINTPenyesuaianInput::TFormqoINTPenyesuaianInput(QWidget* Owner, TqoGlobal* Global,
                                                       TMUser* User, int MenuId,
                                                       TTPenyesuaian* Record_, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTPenyesuaian(new TDBTPenyesuaian(this, Global)),
      DBTPenyesuaianD(new TDBTPenyesuaianD(this, Global)),
      DBMBrg(new TDBMBrg(this, Global, 1)),
      DBMPrk(new TDBMPrk(this, Global)),
      Stock(Global, DBMBrg, TDBTPenyesuaian::JenisTrans)
{
    setObjectName(QStringLiteral("FormqoINTPenyesuaianInput"));
    setWindowTitle(QStringLiteral("Penyesuaian Stock"));
    LabelDetail->setText(QStringLiteral("Detail Barang"));
    LogCode = TDBTPenyesuaian::JenisTrans;
    LineCodeField = QStringLiteral("KdMBrg");

    TDBTPenyesuaianD::DefineFields(*ClientDataSet);
    // Lines replaces the model the base class made. DataSource is not usable until it is set to
    // Lines further down, so nothing in between may touch it.
    delete DataSource;
    // Codes typed into the item and account columns are looked up before they stand; the
    // amounts follow the window's rules once they are written.
    Lines = new TqoMemDataSetModel(ClientDataSet, this);
    Lines->SetCodeColumn(field("KdMBrg"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Kode barang"), [this](const QString& Kode) {
                             return TakeItem(Kode);
                         }));
    Lines->SetCodeColumn(field("KdMPrk"), TakenAgainAfterReconnect(Global->Connection, QStringLiteral("Kode Akun"), [this](const QString& Kode) {
                             return TakeAccount(Kode);
                         }));
    Lines->NewLine = [this](TqoMemDataSet& Ds) { newLine(Ds); };
    connect(Lines, &TqoMemDataSetModel::Written, this, &TFormqoINTPenyesuaianInput::AmountChanged);
    DataSource = Lines;
    Lines->SetColumns({{field("KdMBrg"), QStringLiteral("Kode"), 80},
                       {field("NmMBrg"), QStringLiteral("Nama Barang"), 200, true},
                       {field("KdMPrk"), QStringLiteral("Kode Akun"), 80},
                       {field("Qty"), QStringLiteral("Qty"), 60},
                       {field("KdMStn"), QStringLiteral("Satuan"), 60, true},
                       {field("HrgStn"), QStringLiteral("Hrg Stn"), 80, false, 2},
                       {field("SubTotal"), QStringLiteral("SubTotal"), 80, true, 2},
                       {field("Nilai"), QStringLiteral("Nilai"), 80, false, 2},
                       {field("Keterangan"), QStringLiteral("Keterangan"), 200}});
    DBGrid->SetLinesModel(Lines);
    DBGrid->ConfirmDelete = [this] {
        return this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                         .arg(QStringLiteral("Detail Barang"))) == TqoDialogService::Yes;
    };
    // Decides whether a line may be posted: false keeps it in edit, and a filled message says why.
    // With Qty 5 only the line check runs; with Qty -3 the stock of that item is asked about as
    // well.
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& message) {
        if (Saving)
            return true;
        if (!CheckDetail(message))
            return false;
        // The stock question per line; the save asks again from a fresh reading.
        if (validating || ClientDataSet->FieldByName(field("Qty")).AsInteger() >= 0)
            return true;
        if (stockHolds(ClientDataSet->FieldByName(field("IdMBrg")).AsInteger()))
            return true;
        return false;  // answered No: the line stays in edit, no further warning
    };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });
    // The account name is no column of the grid, so this label follows the current line; without
    // lines only its caption remains.
    connect(ClientDataSet, &TqoMemDataSet::currentChanged, this, [this] {
        LabelNmMPrk->setText(QStringLiteral("Nama Akun : ") +
                             (ClientDataSet->IsEmpty() ? QString()
                                                       : ClientDataSet->FieldByName(field("NmMPrk")).AsString()));
    });

    LabelCaptionTotal->setText(QStringLiteral("Total Qty :"));
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelCaptionBruto = new QLabel(QStringLiteral("Bruto :"), this);
    LabelCaptionBruto->setObjectName(QStringLiteral("LabelCaptionBruto"));
    LabelBruto = new QLabel(this);
    LabelBruto->setObjectName(QStringLiteral("LabelBruto"));
    LabelBruto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelNmMPrk = new QLabel(QStringLiteral("Nama Perkiraan :"), this);
    LabelNmMPrk->setObjectName(QStringLiteral("LabelNmMPrk"));
    // 3 and 7 are positions in the SetColumns list counted from 0: Qty and Nilai. Inserting or
    // moving a column means changing them too.
    GridFooter->Place(3, LabelCaptionTotal, LabelTotal);
    GridFooter->Place(7, LabelCaptionBruto, LabelBruto);
    BodyLayout->insertWidget(BodyLayout->indexOf(ShapeDetail) + 1, LabelNmMPrk);
    resize(1000, 600);

    BindDocument(DBTPenyesuaian, DBTPenyesuaianD, Record, &TTPenyesuaian::TglTPenyesuaian);
}

void TFormqoINTPenyesuaianInput::FormShow()
{
    // A Saving left set would switch off the checks in BeforePost, so it is cleared before the
    // base class shows the window.
    Saving = false;
    TotalQty = 0;
    TotalNilai = Currency();
    TFormqoTransInput::FormShow();
}

void TFormqoINTPenyesuaianInput::LoadData()
{
    // The item picker's stock leaves this adjustment out.
    DBMBrg->SetBrowseStockSql(TDBTPenyesuaian::JenisTrans, Record->IdTPenyesuaian);
    if (Mode == 1)
        Record->BuktiTPenyesuaian = AutoGenerateText;
    ShowDocument(Record->BuktiTPenyesuaian, Record->TglTPenyesuaian, Record->Keterangan);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    QString sql;
    TDBTPenyesuaianD::BuildSelectSql(sql);
    LoadLines(sql + QStringLiteral(" WHERE TPenyesuaianD.IdTPenyesuaian = ") +
              SqlInt(Record->IdTPenyesuaian) + QStringLiteral(" ORDER BY TPenyesuaianD.IdTPenyesuaianD"));
    ShowTotals();
}

void TFormqoINTPenyesuaianInput::newLine(TqoMemDataSet& ds)
{
    TTPenyesuaianD line;
    TqoRef account;
    // The stock correction account of the settings; one that names no live account leaves
    // the line without an account.
    DBMPrk->ReadRefById([this] { return Global->SettingInfo->GetIdMPrkKoreksiPersediaan(); }, account);
    // A set IsNew marks the line as prepared. AmountChanged and CheckDetail call newLine only
    // while it is null, which keeps a second run from resetting what has been entered.
    ds.FieldByName(field("IsNew")).SetAsInteger(line.IsNew);
    ds.FieldByName(field("IdMPrk")).SetAsInteger(account.Id);
    ds.FieldByName(field("KdMPrk")).SetAsString(account.Kode);
    ds.FieldByName(field("NmMPrk")).SetAsString(account.Nama);
    ds.FieldByName(field("IdMBrg")).SetAsInteger(0);
    ds.FieldByName(field("IdTPenyesuaianD")).SetAsInteger(ds.RecordCount());
    ds.FieldByName(field("IdTPenyesuaian")).SetAsInteger(Record->IdTPenyesuaian);
    ds.FieldByName(field("Qty")).SetAsInteger(0);
    for (const char* money : {"HrgStn", "SubTotal", "Nilai", "HPP", "HPPTotal"})
        ds.FieldByName(field(money)).SetAsCurrency(0);
    LabelNmMPrk->setText(QStringLiteral("Nama Akun : ") + account.Nama);
}

// All lookups come before the first write, so a refused code or a failed read leaves the line as
// it was. An empty code is accepted: the item stays blank with Id 0, which clears the line's item,
// and CheckDetail refuses the line if the code is still empty when it is posted.
bool TFormqoINTPenyesuaianInput::TakeItem(const QString& Kode)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const QString kode = Kode.trimmed().toUpper();
    TMBrg item;
    if (!kode.isEmpty()) {
        TqoRef ref;
        const TqoFind found = DBMBrg->FindRef(kode, ref);
        if (found == TqoFind::Failed)
            return false;
        if (found == TqoFind::NotFound) {
            Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode barang ") + kode));
            return false;
        }
        if (!ref.Aktif) {
            Global->ShowWarning(QStringLiteral("%1 tidak aktif.").arg(QStringLiteral("Barang ") + kode));
            return false;
        }
        if (!DBMBrg->GetById(ref.Id, item))
            return false;
    }
    Currency hpp;
    // The cost is read as of the date in the header editor, not the one in the record. Without an
    // item it stays 0.
    if (item.IdMBrg != 0 && !DBMBrg->GetLastHPP(item.IdMBrg, EditTgl->date(), hpp))
        return false;
    if (ds.IsEmpty() && !ds.Append())
        return false;
    // The defaults go in before the code because newLine resets the item Id and the amounts. A
    // line already touched is left alone.
    if (ds.state() == TqoMemDataSet::dsInsert && !ds.RecordModified())
        newLine(ds);
    ds.FieldByName(field("KdMBrg")).SetAsString(kode);
    // Only a different item replaces name, unit and cost. Retyping the same code therefore keeps a
    // unit cost changed by hand, say 1500 where the last cost was 1400.
    if (ds.FieldByName(field("IdMBrg")).AsInteger() != item.IdMBrg) {
        ds.FieldByName(field("IdMBrg")).SetAsInteger(item.IdMBrg);
        ds.FieldByName(field("NmMBrg")).SetAsString(item.NmMBrg);
        ds.FieldByName(field("KdMStn")).SetAsString(item.KdMStn);
        ds.FieldByName(field("NmMStn")).SetAsString(item.NmMStn);
        ds.FieldByName(field("HrgStn")).SetAsCurrency(hpp.raw());
        // The cost went straight into the dataset, so the sub total is brought along by a call of
        // its own.
        AmountChanged(field("HrgStn"));
    }
    return true;
}

// Looks up first and writes after, as TakeItem does. An empty code clears the account to Id 0.
bool TFormqoINTPenyesuaianInput::TakeAccount(const QString& Kode)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const QString kode = Kode.trimmed().toUpper();
    TqoRef account;
    if (!kode.isEmpty()) {
        const TqoFind found = DBMPrk->FindRef(kode, account);
        if (found == TqoFind::Failed)
            return false;
        if (found == TqoFind::NotFound) {
            Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode Akun ") + kode));
            return false;
        }
    }
    if (ds.IsEmpty() && !ds.Append())
        return false;
    if (ds.state() == TqoMemDataSet::dsInsert && !ds.RecordModified())
        newLine(ds);
    ds.FieldByName(field("KdMPrk")).SetAsString(kode);
    ds.FieldByName(field("IdMPrk")).SetAsInteger(account.Id);
    ds.FieldByName(field("NmMPrk")).SetAsString(account.Nama);
    LabelNmMPrk->setText(QStringLiteral("Nama Akun : ") + account.Nama);
    return true;
}

// Example: Qty -3 at HrgStn 1500 gives SubTotal -4500 and sets Nilai to 0. Entering Nilai 2000 on
// that line then sets Qty, HrgStn and SubTotal to 0. Other fields leave the amounts of a prepared
// line alone.
void TFormqoINTPenyesuaianInput::AmountChanged(const QString& Field)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.FieldByName(field("IsNew")).IsNull())
        newLine(ds);
    auto money = [&](const char* Name) { return Currency::fromRaw(ds.FieldByName(field(Name)).AsCurrency()); };
    auto setMoney = [&](const char* Name, Currency Value) { ds.FieldByName(field(Name)).SetAsCurrency(Value.raw()); };
    const int qty = ds.FieldByName(field("Qty")).AsInteger();
    // A Qty of 0 keeps Nilai, since clearing the quantity does not make it a quantity line. In the
    // same way a Nilai of 0 leaves quantity and cost standing.
    if (Field == QLatin1String("Qty") || Field == QLatin1String("HrgStn")) {
        // A line is either a quantity line or a value line.
        if (Field == QLatin1String("Qty") && qty != 0)
            setMoney("Nilai", Currency());
        setMoney("SubTotal", RoundCurr(money("HrgStn") * qty, 2));
    } else if (Field == QLatin1String("Nilai") && money("Nilai") != Currency()) {
        ds.FieldByName(field("Qty")).SetAsInteger(0);
        setMoney("HrgStn", Currency());
        setMoney("SubTotal", Currency());
    }
}

// Fields are checked in the order of the table, and the first blank one stops the check with
// Message set and its column selected. Spaces alone count as blank.
bool TFormqoINTPenyesuaianInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.FieldByName(field("IsNew")).IsNull())
        newLine(ds);
    const std::pair<const char*, const char*> required[] = {
        {"KdMBrg", "Kode barang"}, {"KdMPrk", "Kode Akun"}, {"Keterangan", "Keterangan"}};
    for (const auto& [name, caption] : required)
        if (ds.FieldByName(field(name)).AsString().trimmed().isEmpty()) {
            Message = RequiredText(QLatin1String(caption));
            SelectLineColumn(field(name));
            return false;
        }
    return true;
}

// Counts all lines afresh. TotalQty is a net figure, so +5 and -3 give 2. The amount adds SubTotal
// and Nilai of every line: -4500 on one and 2000 on another make -2500.
void TFormqoINTPenyesuaianInput::ShowTotals()
{
    TqoMemDataSet& ds = *ClientDataSet;
    const int qty = ds.FieldIndex(field("Qty"));
    const int subTotal = ds.FieldIndex(field("SubTotal"));
    const int nilai = ds.FieldIndex(field("Nilai"));
    TotalQty = 0;
    // Becomes empty as soon as a sum leaves Currency's range. The remaining amounts are then
    // skipped, the label says "melebihi batas" and TotalNilai is 0, which must not be read as a
    // real total.
    std::optional<Currency> value = Currency();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        TotalQty += ds.Value(row, qty).toInt();
        // Rounding each amount first matters: 0.004 twice adds up to 0.00 here, while rounding
        // only the sum would give 0.01.
        for (int f : {subTotal, nilai})
            if (value)  // each amount as it will be stored
                value = value->plus(RoundCurr(TqoDocLines::MoneyAt(ds, row, f), 2));
    }
    TotalNilai = RoundCurr(value.value_or(Currency()), 2);
    LabelTotal->setText(formatted(QString::number(TotalQty), kQtyFormat));
    LabelBruto->setText(value ? formatted(TotalNilai.toSql(), kValueFormat) : QStringLiteral("melebihi batas"));
}

// Lines of -5 and +2 for one item take out 3.
TqoStockGuard::TItems TFormqoINTPenyesuaianInput::itemsOut() const
{
    // A negative quantity takes out; the lines' net per item, the line being typed included.
    return TqoStockGuard::ItemsOut(*ClientDataSet, field("IdMBrg"), field("Qty"), field("KdMBrg"), QString(), -1);
}

bool TFormqoINTPenyesuaianInput::stockHolds(int IdMBrg)
{
    const TqoStockGuard::TItems items = itemsOut();
    if (IdMBrg == 0) return Stock.ConfirmAll(items, Record->IdTPenyesuaian);
    // An item that is not in the map has nothing to ask about and passes.
    return !items.contains(IdMBrg) || Stock.Confirm(IdMBrg, items[IdMBrg].Qty, Record->IdTPenyesuaian);
}

// The order counts: the base class's checks, then one stock question for the document, then the
// costs, so answering No leaves HPP and HPPTotal untouched.
bool TFormqoINTPenyesuaianInput::ValidateData()
{
    TqoMemDataSet& ds = *ClientDataSet;
    // Lines posted by the base class's checks skip the per-line stock question, which stockHolds
    // below asks for the whole document anyway. The flag has to be down again afterwards, or lines
    // typed later would be posted without the question.
    validating = true;
    const bool ok = TFormqoTransInput::ValidateData();
    validating = false;
    if (!ok)
        return false;
    ShowTotals();
    if (!stockHolds())
        return false;
    // The stock-in cost of each line: its unit cost when it takes stock in, else 0 until the
    // FIFO run costs it.
    const int rows = ds.RecordCount();
    for (int row = 0; row < rows; ++row) {
        if (!ds.SetRecNo(row + 1) || !ds.Edit())
            return false;
        const int qty = ds.FieldByName(field("Qty")).AsInteger();
        const Currency hrg = Currency::fromRaw(ds.FieldByName(field("HrgStn")).AsCurrency());
        // Qty 4 at 2500 stores HPP 2500 and HPPTotal 10000; Qty -4, or a value line with Qty 0,
        // stores 0 in both.
        ds.FieldByName(field("HPP")).SetAsCurrency(qty > 0 ? hrg.raw() : 0);
        ds.FieldByName(field("HPPTotal")).SetAsCurrency(qty > 0 ? (hrg * qty).raw() : 0);
        validating = true;
        // Post goes through BeforePost again, so lines loaded from the database pass CheckDetail
        // here as well.
        bool posted = ds.Post();
        if (!posted && !ds.LastError().isEmpty() && !GridHasFocus()) {
            // The check chooses the refused cell only in a grid that has the focus.
            DBGrid->setFocus();
            posted = ds.Post();
        }
        validating = false;
        if (!posted) {
            // A stored line the line check refuses (one stored without a note) is told as the
            // line being typed is.
            if (!ds.LastError().isEmpty())
                Global->ShowWarning(ds.LastError());
            return false;
        }
    }
    return true;
}

void TFormqoINTPenyesuaianInput::BrowseField()
{
    if (!GridHasFocus() || DBGrid->IsReadOnly())
        return;
    const int f = Lines->FieldOf(DBGrid->currentIndex().column());
    const QString name = f < 0 ? QString() : ClientDataSet->Fields()[f].Name;
    if (name == QLatin1String("KdMBrg")) {
        TFormqoBrowse* browse = DBMBrg->BrowseStock(TDBTPenyesuaian::JenisTrans, Record->IdTPenyesuaian);
        if (!browse)
            return;
        browse->exec();
        // A picked code takes the same path as a typed one, with the same lookups and warnings.
        if (browse->Selected)
            TakeItem(browse->SelectedKode);
    } else if (name == QLatin1String("KdMPrk")) {
        TFormqoBrowse* browse = DBMPrk->Browse();
        browse->FilterText.clear();
        browse->exec();
        if (browse->Selected)
            TakeAccount(browse->SelectedKode);
    }
}

void TFormqoINTPenyesuaianInput::CopyToRecord()
{
    Record->TglTPenyesuaian = EditTgl->dateTime();
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoINTPenyesuaianInput::ReverseEffects()
{
    return DBTPenyesuaian->UnpostStock(*Record);
}

bool TFormqoINTPenyesuaianInput::ApplyEffects()
{
    // Recheck comes first: if it returns false, PostStock does not run. The quantities are counted
    // again from the lines, not carried over from ValidateData.
    return Stock.Recheck(itemsOut(), Record->IdTPenyesuaian) && DBTPenyesuaian->PostStock(*Record);
}
