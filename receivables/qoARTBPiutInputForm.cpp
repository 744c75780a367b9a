#include "receivables/qoARTBPiutInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashbank/qoKBMRef.h"
#include "forms/qoFormParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARSettleLines.h"
#include "receivables/qoARTRef.h"

namespace {

QString F(const char* Name)
{
    return QLatin1String(Name);
}

}  // namespace

const QString TFormqoARTBPiutInput::ClearQuestion =
    QStringLiteral("Apakah anda yakin data Detail Nota dan Pembayaran akan dihapus ?");
const QString TFormqoARTBPiutInput::TotalsText =
    QStringLiteral("%1 harus sama dengan %2.").arg(QStringLiteral("Jumlah pembayaran"), QStringLiteral("total nota yang dibayar"));

TFormqoARTBPiutInput::TFormqoARTBPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTBPiut* Record_, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTBPiut(new TDBTBPiut(this, Global)),
      DBTBPiutDI(new TDBTBPiutDI(this, Global)),
      DBTBPiutDB(new TDBTBPiutDB(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBTRef(new qoAR::TDBTRef(this, Global, true)),
      DBMRef(new TDBMRef(this, Global, 1, true, true, false))
{
    setObjectName(QStringLiteral("FormqoARTBPiutInput"));
    setWindowTitle(QStringLiteral("Pembayaran Piutang"));
    LabelDetail->setText(QStringLiteral("Detail Nota"));
    LogCode = TDBTBPiut::JenisTrans;
    LineCodeField = QStringLiteral("BuktiTRef");

    ClientDataSetBayar = new TqoMemDataSet(this);
    LinesCustomer = new TqoLinesCustomer(this, Global, DBMCust, ClearQuestion, {ClientDataSet, ClientDataSetBayar},
                                         &Clearing);
    LinesCustomer->Cleared = [this] { ShowTotals(); };
    Customer = LinesCustomer->Field;
    OfferAddMaster<TFormqoARMCustInput, TMCust>(Customer, 302);
    MasterLayout->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 2, 0);
    MasterLayout->addWidget(Customer, 2, 1, 1, 2);
    WatchEditor(Customer->Edit);

    // The settled items: the base's grid.
    TDBTBPiutDI::DefineFields(*ClientDataSet);
    delete DataSource;
    Items = new TqoMemDataSetModel(ClientDataSet, this);
    DataSource = Items;
    Items->SetColumns({{F("BuktiTRef"), QStringLiteral("No. Bukti"), 120},
                       {F("JenisTRef"), QStringLiteral("Jenis Transaksi"), 100, true},
                       {F("NominalTRef"), QStringLiteral("Nominal"), 100, true},
                       {F("Jml"), QStringLiteral("Jumlah Bayar"), 100},
                       {F("Keterangan"), QStringLiteral("Keterangan"), 420}});
    DBGrid->SetLinesModel(Items);
    ItemLines = new TqoOpenItemLines(this, Global, ClientDataSet, DBGrid, DBTRef, TDBTBPiut::JenisTrans,
                                     F("IdTBPiutDI"), F("IdTBPiut"));

    // The means: a second grid of the window's own.
    TDBTBPiutDB::DefineFields(*ClientDataSetBayar);
    DataSourceBayar = new TqoMemDataSetModel(ClientDataSetBayar, this);
    DataSourceBayar->SetColumns({{F("KdMRef"), QStringLiteral("Kode"), 100},
                                 {F("JenisMRef"), QStringLiteral("Jenis"), 60, true},
                                 {F("Jml"), QStringLiteral("Jumlah"), 100},
                                 {F("Keterangan"), QStringLiteral("Keterangan"), 200}});
    DBGridBayar = new TqoEntryGrid(this);
    DBGridBayar->setObjectName(QStringLiteral("DBGridBayar"));
    DBGridBayar->SetLinesModel(DataSourceBayar);
    connect(DBGridBayar, &TqoEntryGrid::Refused, this, [this](const QString& m) {
        if (!m.isEmpty())
            this->Global->ShowWarning(m);
    });
    connect(ClientDataSetBayar, &TqoMemDataSet::changed, this, [this] { Modified = true; });
    MeansLines = new TqoMeansLines(this, Global, ClientDataSetBayar, DBGridBayar, DBMRef, TDBTBPiut::JenisTrans,
                                   F("IdTBPiutDB"), F("IdTBPiut"));
    MeansLines->ProposeSaldo = true;
    MeansLines->WeighBalance = true;
    auto* bayar = new QVBoxLayout;
    bayar->addWidget(DBGridBayar);
    ShapeBayar = qoNewGroup(this, "ShapeBayar", "LabelBayar", "ShapeLineBayar", QStringLiteral("Pembayaran"),
                            LabelBayar, ShapeLineBayar, bayar);
    BodyLayout->insertWidget(BodyLayout->indexOf(ShapeDetail) + 1, ShapeBayar, 1);

    for (TqoSettleLineBase* c : {static_cast<TqoSettleLineBase*>(ItemLines), static_cast<TqoSettleLineBase*>(MeansLines)}) {
        c->DocumentId = [this] { return Record->IdTBPiut; };
        c->CustomerId = [this] { return Customer->Id(); };
        c->Saving = &Saving;
        c->Clearing = &Clearing;
    }
    ItemLines->Serve(Items, F("BuktiTRef"));
    MeansLines->Serve(DataSourceBayar, F("KdMRef"));
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& m) { return ItemLines->Check(m); };
    ClientDataSetBayar->BeforePost = [this](TqoMemDataSet&, QString& m) { return MeansLines->Check(m); };
    DBGrid->ConfirmDelete = [this] {
        return Clearing || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                     .arg(QStringLiteral("Detail Nota"))) == TqoDialogService::Yes;
    };
    DBGridBayar->ConfirmDelete = [this] {
        return Clearing || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                     .arg(QStringLiteral("Detail transaksi"))) == TqoDialogService::Yes;
    };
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
    auto* totals = new QGridLayout;
    const std::pair<QLabel*, QLabel*> rows[] = {{LabelCaptionTotal, LabelTotal},
                                                {LabelCaptionTotalBayar, LabelTotalBayar},
                                                {LabelSelisihCaption, LabelSelisih}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        totals->addWidget(caption, row, 0);
        totals->addWidget(value, row++, 1);
    }
    auto* right = new QHBoxLayout;
    right->addStretch(1);
    right->addLayout(totals);
    BodyLayout->addLayout(right);
    resize(900, 640);

    BindDocument(DBTBPiut, DBTBPiutDI, Record, &TTBPiut::TglTBPiut);
}

void TFormqoARTBPiutInput::FormShow()
{
    Saving = false;
    Clearing = false;
    TotalNota = TotalBayar = Currency();
    TFormqoTransInput::FormShow();
}

void TFormqoARTBPiutInput::LoadData()
{
    DBTRef->SetBrowseSql(QString(), -1, TDBTBPiut::JenisTrans, Record->IdTBPiut);
    DBMRef->SetBrowseSql(QString(), -1, TDBTBPiut::JenisTrans, Record->IdTBPiut);
    if (Mode == 1) {
        Record->BuktiTBPiut = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTBPiut, Record->TglTBPiut, Record->Keterangan);
    LinesCustomer->Show(Record->IdMCust);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    LoadLines(TDBTBPiutDI::BuildSelectSql() + QStringLiteral(" WHERE TBPiutDI.IdTBPiut = ") +
              SqlInt(Record->IdTBPiut) + QStringLiteral(" ORDER BY TBPiutDI.IdTBPiutDI"));
    QSqlQuery q(Global->Connection->Handle());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (q.exec(TDBTBPiutDB::BuildSelectSql() + QStringLiteral(" WHERE TBPiutDB.IdTBPiut = ") +
               SqlInt(Record->IdTBPiut) + QStringLiteral(" ORDER BY TBPiutDB.IdTBPiutDB")))
        ClientDataSetBayar->LoadFromQuery(q);
    else
        DBTBPiut->HandleQueryError(q.lastError());
    ClientDataSetBayar->ResetModified();
    ShowTotals();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoARTBPiutInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(Customer->Edit, mode == 3);
    Customer->ButtonBrowse->setEnabled(mode != 3);
    DBGridBayar->SetReadOnly(mode == 3);
    EditTgl->setEnabled(mode != 3);
}

void TFormqoARTBPiutInput::ApplyColors()
{
    TFormqoTransInput::ApplyColors();
    qoPaintGroup(Global->Setting->Color, ShapeBayar, ShapeLineBayar, LabelBayar);
}

void TFormqoARTBPiutInput::ShowTotals()
{
    TotalNota = ItemLines->Total();
    TotalBayar = MeansLines->Total();
    LabelTotal->setText(SettleAmountText(TotalNota));
    LabelTotalBayar->setText(SettleAmountText(TotalBayar));
    LabelSelisihCaption->setText(TotalNota < TotalBayar ? QStringLiteral("Lebih Bayar :")
                                                         : QStringLiteral("Kurang Bayar :"));
    const Currency diff = TotalNota < TotalBayar ? TotalBayar - TotalNota : TotalNota - TotalBayar;
    LabelSelisih->setText(SettleAmountText(diff));
}

bool TFormqoARTBPiutInput::settleBayar()
{
    TqoMemDataSet& ds = *ClientDataSetBayar;
    if (ds.state() == TqoMemDataSet::dsBrowse)
        return true;
    if (ds.FieldByName(F("KdMRef")).AsString().trimmed().isEmpty()) {
        ds.Cancel();
        return true;
    }
    if (ds.Post())
        return true;
    if (!ds.LastError().isEmpty())
        Global->ShowWarning(ds.LastError());
    DBGridBayar->setFocus();
    return false;
}

bool TFormqoARTBPiutInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData() || !settleBayar())
        return false;
    if (!CheckCustomerField(Global, Customer))
        return false;
    ShowTotals();
    if (!AmountsInRange({{QStringLiteral("Total Nota"), TotalNota}, {QStringLiteral("Total Bayar"), TotalBayar}}))
        return false;
    if (TotalNota != TotalBayar) {
        Global->ShowWarning(TotalsText);
        DBGridBayar->setFocus();
        return false;
    }
    return true;
}

void TFormqoARTBPiutInput::BrowseField()
{
    if (Customer->Focused()) {
        Customer->BrowseClick();
        return;
    }
    const QWidget* f = focusWidget();
    if (GridHasFocus() && !DBGrid->IsReadOnly()) {
        if (Items->Columns().value(DBGrid->currentIndex().column()).FieldName == F("BuktiTRef"))
            ItemLines->BrowseDetail();
    } else if (f && (f == DBGridBayar || DBGridBayar->isAncestorOf(f)) && !DBGridBayar->IsReadOnly()) {
        if (DataSourceBayar->Columns().value(DBGridBayar->currentIndex().column()).FieldName == F("KdMRef"))
            MeansLines->Browse();
    }
}

void TFormqoARTBPiutInput::DeleteDetail()
{
    TFormqoTransInput::DeleteDetail();
    const QWidget* f = focusWidget();
    if (f && (f == DBGridBayar || DBGridBayar->isAncestorOf(f)) && !ClientDataSetBayar->IsEmpty())
        DBGridBayar->DeleteCurrentLine();
}

void TFormqoARTBPiutInput::CopyToRecord()
{
    Record->TglTBPiut = EditTgl->dateTime();
    Record->IdMCust = Customer->Id();
    TMCust cust;
    Record->IdMCurrency = DBMCust->GetById(Record->IdMCust, cust) ? cust.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = 1;
    Record->TotalNota = TotalNota;
    Record->TotalBayar = TotalBayar;
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoARTBPiutInput::DeleteLines()
{
    return TFormqoTransInput::DeleteLines() && DBTBPiutDB->DeleteLines(Record->IdTBPiut);
}

bool TFormqoARTBPiutInput::InsertLines()
{
    return TFormqoTransInput::InsertLines() && DBTBPiutDB->InsertLines(Record->IdTBPiut, *ClientDataSetBayar);
}

bool TFormqoARTBPiutInput::ApplyEffects()
{
    QString message;
    if (DBTBPiut->CheckSettlement(*Record, message))
        return true;
    if (!message.isEmpty())
        Global->ShowWarning(message);
    return false;
}
