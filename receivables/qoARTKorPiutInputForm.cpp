#include "receivables/qoARTKorPiutInputForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLPrkLines.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "parties/qoARMCust.h"
#include "receivables/qoARSettleLines.h"
#include "receivables/qoARTRef.h"

namespace {

QString F(const char* Name)
{
    return QLatin1String(Name);
}

}  // namespace

TFormqoARTKorPiutInput::TFormqoARTKorPiutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                               TTKorPiut* Record_, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTKorPiut(new TDBTKorPiut(this, Global)),
      DBTKorPiutD(new TDBTKorPiutD(this, Global)),
      DBMCust(new TDBMCust(this, Global)),
      DBTRef(new qoAR::TDBTRef(this, Global, false))
{
    setObjectName(QStringLiteral("FormqoARTKorPiutInput"));
    setWindowTitle(QStringLiteral("CN/DN Piutang"));
    LabelDetail->setText(QStringLiteral("Detail Nota"));
    LogCode = TDBTKorPiut::JenisTrans;
    LineCodeField = F("BuktiTRef");

    LinesCustomer = new TqoLinesCustomer(this, Global, DBMCust,
                                         QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                             .arg(QStringLiteral("Detail Nota")),
                                         {ClientDataSet}, &Clearing);
    LinesCustomer->Cleared = [this] { ShowTotals(); };
    Customer = LinesCustomer->Field;
    MasterLayout->addWidget(NewCaption(QStringLiteral("Customer :"), true, "LabelKdMCust"), 2, 0);
    MasterLayout->addWidget(Customer, 2, 1, 1, 2);
    WatchEditor(Customer->Edit);

    TDBTKorPiutD::DefineFields(*ClientDataSet);
    delete DataSource;
    Lines = new TqoMemDataSetModel(ClientDataSet, this);
    DataSource = Lines;
    Lines->SetColumns({{F("BuktiTRef"), QStringLiteral("No. Bukti"), 120},
                       {F("JenisTRef"), QStringLiteral("Jenis Transaksi"), 90, true},
                       {F("NominalTRef"), QStringLiteral("Nominal"), 110, true},
                       {F("KdMPrk"), QStringLiteral("Kode Akun"), 90},
                       {F("JmlDebit"), QStringLiteral("Debit"), 110},
                       {F("JmlKredit"), QStringLiteral("Kredit"), 110},
                       {F("Keterangan"), QStringLiteral("Keterangan"), 250}});
    DBGrid->SetLinesModel(Lines);

    ItemLines = new TqoOpenItemLines(this, Global, ClientDataSet, DBGrid, DBTRef, TDBTKorPiut::JenisTrans,
                                     F("IdTKorPiutD"), F("IdTKorPiut"));
    // Another corrected document starts the line's amounts afresh.
    ItemLines->ProposeSaldo = false;
    ItemLines->ResetFields = {F("Jml"), F("JmlDebit"), F("JmlKredit")};
    ItemLines->DocumentId = [this] { return Record->IdTKorPiut; };
    ItemLines->CustomerId = [this] { return Customer->Id(); };
    ItemLines->Saving = &Saving;
    ItemLines->Clearing = &Clearing;
    ItemLines->Serve(Lines, F("BuktiTRef"));

    LabelNmMPrk = new QLabel(QStringLiteral("Nama Akun : "), this);
    LabelNmMPrk->setObjectName(QStringLiteral("LabelNmMPrk"));
    BodyLayout->insertWidget(BodyLayout->indexOf(ShapeDetail) + 1, LabelNmMPrk);
    Account = new TqoPrkColumn(Lines, Global, this);
    Account->PrepareLine = [this] {
        ItemLines->Fresh();
        return ClientDataSet->state() != TqoMemDataSet::dsBrowse;
    };
    connect(Account, &TqoPrkColumn::AccountChanged, this, [this] { LabelNmMPrk->setText(Account->AccountText()); });
    // A new line books against the correction account of the settings, when it names one.
    ItemLines->LineDefaults = [this] {
        ClientDataSet->FieldByName(F("JmlDebit")).SetAsCurrency(0);
        ClientDataSet->FieldByName(F("JmlKredit")).SetAsCurrency(0);
        Account->SetAccount(this->Global->SettingInfo->GetIdMPrkKoreksiPiutang());
    };
    connect(Lines, &TqoMemDataSetModel::Written, this, [this](const QString& f) { amountWritten(f); });
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& m) { return Saving || CheckDetail(m); };
    DBGrid->ConfirmDelete = [this] {
        return Clearing || this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                                     .arg(QStringLiteral("Detail Nota"))) == TqoDialogService::Yes;
    };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { ShowTotals(); });
    LabelCaptionTotal->setText(QStringLiteral("Total Koreksi :"));
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(1000, 600);

    BindDocument(DBTKorPiut, DBTKorPiutD, Record, &TTKorPiut::TglTKorPiut);
}

void TFormqoARTKorPiutInput::FormShow()
{
    Saving = false;
    Clearing = false;
    Total = Currency();
    TFormqoTransInput::FormShow();
}

void TFormqoARTKorPiutInput::LoadData()
{
    if (Mode == 1) {
        Record->BuktiTKorPiut = AutoGenerateText;
        Record->IdMCurrency = TDBMCurrency(this, Global).DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTKorPiut, Record->TglTKorPiut, Record->Keterangan);
    LinesCustomer->Show(Record->IdMCust);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    LoadLines(TDBTKorPiutD::BuildSelectSql() + QStringLiteral(" WHERE TKorPiutD.IdTKorPiut = ") +
              SqlInt(Record->IdTKorPiut) + QStringLiteral(" ORDER BY TKorPiutD.IdTKorPiutD"));
    ShowTotals();
    LabelNmMPrk->setText(Account->AccountText());
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoARTKorPiutInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(Customer->Edit, mode == 3);
    Customer->ButtonBrowse->setEnabled(mode != 3);
    EditTgl->setEnabled(mode != 3);
}

void TFormqoARTKorPiutInput::amountWritten(const QString& Field)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const bool debit = Field.compare(F("JmlDebit"), Qt::CaseInsensitive) == 0;
    if (!debit && Field.compare(F("JmlKredit"), Qt::CaseInsensitive) != 0)
        return;
    // One side only: a non-zero amount empties the other.
    if (ds.FieldByName(Field).AsCurrency() != 0)
        ds.FieldByName(debit ? F("JmlKredit") : F("JmlDebit")).SetAsCurrency(0);
    const qint64 kredit = ds.FieldByName(F("JmlKredit")).AsCurrency();
    ds.FieldByName(F("Jml")).SetAsCurrency(kredit > 0 ? -kredit : ds.FieldByName(F("JmlDebit")).AsCurrency());
}

bool TFormqoARTKorPiutInput::CheckDetail(QString& Message)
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
    const QString notBelow = QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.")
                                 .arg(QStringLiteral("Jumlah"), QStringLiteral("0"));
    if (ds.FieldByName(F("JmlDebit")).AsCurrency() < 0)
        return refuse(notBelow, "JmlDebit");
    if (ds.FieldByName(F("JmlKredit")).AsCurrency() < 0)
        return refuse(notBelow, "JmlKredit");
    if (ds.FieldByName(F("Keterangan")).AsString().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Keterangan")), "Keterangan");
    if (!ItemLines->CheckCustomer(TDBTKorPiut::MissingText, Message))
        return refuse(Message, "BuktiTRef");
    const qint64 kredit = ds.FieldByName(F("JmlKredit")).AsCurrency();
    ds.FieldByName(F("Jml")).SetAsCurrency(kredit > 0 ? -kredit : ds.FieldByName(F("JmlDebit")).AsCurrency());
    return true;
}

void TFormqoARTKorPiutInput::ShowTotals()
{
    Total = ItemLines->Total();
    LabelTotal->setText(SettleAmountText(Total));
}

bool TFormqoARTKorPiutInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    if (!CheckCustomerField(Global, Customer))
        return false;
    ShowTotals();
    return AmountsInRange({{QStringLiteral("Total Koreksi"), Total}});
}

void TFormqoARTKorPiutInput::BrowseField()
{
    if (Customer->Focused()) {
        Customer->BrowseClick();
        return;
    }
    if (!GridHasFocus() || DBGrid->IsReadOnly())
        return;
    const QString field = Lines->Columns().value(DBGrid->currentIndex().column()).FieldName;
    if (field == F("BuktiTRef"))
        ItemLines->BrowseDetail();
    else if (field == F("KdMPrk"))
        Account->Pick();
}

void TFormqoARTKorPiutInput::CopyToRecord()
{
    Record->TglTKorPiut = EditTgl->dateTime();
    Record->IdMCust = Customer->Id();
    TMCust cust;
    Record->IdMCurrency = DBMCust->GetById(Record->IdMCust, cust) ? cust.IdMCurrencyDefault : Record->IdMCurrency;
    Record->Kurs = 1;
    ShowTotals();
    Record->TotalKoreksi = Total;
    Record->Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoARTKorPiutInput::ApplyEffects()
{
    QString message;
    if (DBTKorPiut->CheckLines(*Record, message))
        return true;
    if (!message.isEmpty())
        Global->ShowWarning(message);
    return false;
}
