#include "receivables/qoARTDPCustInputForm.h"

#include <QGridLayout>
#include <QLabel>

#include "cashbank/qoKBMRef.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARMCustInputForm.h"
#include "receivables/qoARSettleLines.h"

namespace {
constexpr int kMenuMCust = 302;
}

TFormqoARTDPCustInput::TFormqoARTDPCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                             TTDPCust* Record_, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTDPCust(new TDBTDPCust(this, Global)),
      DBTDPCustD(new TDBTDPCustD(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBMRef(new TDBMRef(this, Global, 0, false, false, false))
{
    setObjectName(QStringLiteral("FormqoARTDPCustInput"));
    setWindowTitle(QStringLiteral("Penerimaan Pembayaran DP Customer"));
    LogCode = TDBTDPCust::JenisTrans;
    LineCodeField = QStringLiteral("KdMRef");

    Customer = new TqoLookupField(this, Global, DBMCust, QStringLiteral("MCust"));
    Customer->Subject = QStringLiteral("Kode Customer");
    Customer->Browse = [this] { return DBMCust->Browse(); };
    // Money an inactive customer still hands over is recorded.
    Customer->TakesInactive = true;
    OfferAddMaster<TFormqoARMCustInput, TMCust>(Customer, kMenuMCust);
    MasterLayout->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 2, 0);
    MasterLayout->addWidget(Customer, 2, 1, 1, 2);
    WatchEditor(Customer->Edit);

    TDBTDPCustD::DefineFields(*ClientDataSet);
    delete DataSource;
    Lines = new TqoMemDataSetModel(ClientDataSet, this);
    DataSource = Lines;
    Lines->SetColumns({{QStringLiteral("KdMRef"), QStringLiteral("Kode"), 120},
                       {QStringLiteral("JenisMRef"), QStringLiteral("Jenis"), 80, true},
                       {QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 400, true},
                       {QStringLiteral("Jml"), QStringLiteral("Jumlah"), 120}});
    DBGrid->SetLinesModel(Lines);
    MeansLines = new TqoMeansLines(this, Global, ClientDataSet, DBGrid, DBMRef, TDBTDPCust::JenisTrans,
                                   QStringLiteral("IdTDPCustD"), QStringLiteral("IdTDPCust"));
    MeansLines->NonNegative = true;
    MeansLines->DescriptionField = QStringLiteral("Keterangan");
    MeansLines->DocumentId = [this] { return Record->IdTDPCust; };
    MeansLines->CustomerId = [this] { return Customer->Id(); };
    MeansLines->Saving = &Saving;
    MeansLines->Serve(Lines, QStringLiteral("KdMRef"));
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& m) { return MeansLines->Check(m); };
    DBGrid->ConfirmDelete = [this] {
        return this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                         .arg(QStringLiteral("Detail transaksi"))) == TqoDialogService::Yes;
    };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(900, 560);

    BindDocument(DBTDPCust, DBTDPCustD, Record, &TTDPCust::TglTDPCust);
}

void TFormqoARTDPCustInput::FormShow()
{
    Saving = false;
    Total = Currency();
    TFormqoTransInput::FormShow();
}

void TFormqoARTDPCustInput::LoadData()
{
    DBMRef->SetBrowseSql(QString(), -1, TDBTDPCust::JenisTrans, Record->IdTDPCust);
    if (Mode == 1) {
        Record->BuktiTDPCust = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTDPCust, Record->TglTDPCust, Record->Keterangan);
    Customer->SetId(Record->IdMCust);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    LoadLines(TDBTDPCustD::BuildSelectSql() + QStringLiteral(" WHERE TDPCustD.IdTDPCust = ") +
              SqlInt(Record->IdTDPCust) + QStringLiteral(" ORDER BY TDPCustD.IdTDPCustD"));
    ShowTotals();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoARTDPCustInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(Customer->Edit, mode == 3);
    Customer->ButtonBrowse->setEnabled(mode != 3);
    EditTgl->setEnabled(mode != 3);
}

void TFormqoARTDPCustInput::ShowTotals()
{
    Total = MeansLines->Total();
    LabelTotal->setText(SettleAmountText(Total));
}

bool TFormqoARTDPCustInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    if (!CheckCustomerField(Global, Customer))
        return false;
    ShowTotals();
    return AmountsInRange({{QStringLiteral("Total"), Total}});
}

void TFormqoARTDPCustInput::BrowseField()
{
    if (Customer->Focused())
        Customer->BrowseClick();
    else if (GridHasFocus() && !DBGrid->IsReadOnly() &&
             Lines->Columns().value(DBGrid->currentIndex().column()).FieldName == QLatin1String("KdMRef"))
        MeansLines->Browse();
}

void TFormqoARTDPCustInput::CopyToRecord()
{
    Record->TglTDPCust = EditTgl->dateTime();
    Record->IdMCust = Customer->Id();
    TMCust cust;
    Record->IdMCurrency = DBMCust->GetById(Record->IdMCust, cust) ? cust.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = 1;
    Record->Total = Total;
    Record->Keterangan = EditKeterangan->toPlainText();
}
