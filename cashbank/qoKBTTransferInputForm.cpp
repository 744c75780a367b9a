#include "cashbank/qoKBTTransferInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/data/qoMemDataSetModel.h"
#include "platform/report/ReportFormat.h"
#include "receivables/qoARMSales.h"

namespace {

QString field(const char* Name)
{
    return QLatin1String(Name);
}

const QString kAvailable = QStringLiteral("IsAvailable = 1");

// Kinds whose balance a document spends: giros and down payments.
bool spends(const QString& Kind)
{
    return Kind == u"G" || Kind == u"S" || Kind == u"D";
}

QString shown(Currency Value, const QString& Format)
{
    return ReportFormat::formatDecimal(Value.toSql(), Format, QLocale().decimalPoint().front(),
                                       QLocale().groupSeparator().front());
}

}  // namespace

QString TFormqoKBTTransferInput::Caption(int MK)
{
    return MK == 1 ? QStringLiteral("Terima Kas/Bank/Giro Masuk") : QStringLiteral("Pembayaran Kas/Bank/Giro Keluar");
}

TFormqoKBTTransferInput::TFormqoKBTTransferInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                 TTTransfer* Record_, int Mode)
    : TFormqoTransInput(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      MK(Record_->MK),
      DBTTransfer(new TDBTTransfer(this, Global, MK)),
      DBTTransferD(new TDBTTransferD(this, Global, MK)),
      DBMRef(new TDBMRef(this, Global, MK, true, false, false)),
      DBMRefD(new TDBMRef(this, Global, 1 - MK, true, true, true)),
      DBMSales(new TDBMSales(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBTTransferInput"));
    setWindowTitle(Caption(MK));
    LogCode = TDBTTransfer::JenisTrans;
    LineCodeField = QStringLiteral("KdMRef");

    LabelJenisMRefShow = NewCaption(QStringLiteral("Kas :"), true, "LabelJenisMRefShow");
    EditKdMRef = new TqoEdit(this);
    EditKdMRef->setObjectName(QStringLiteral("EditKdMRef"));
    EditKdMRef->SetUpperCase(true);
    EditKdMRef->SetMaxLength(100);
    ButtonBrowseMRef = new QPushButton(QStringLiteral("..."), this);
    ButtonBrowseMRef->setObjectName(QStringLiteral("ButtonBrowseMRef"));
    ButtonBrowseMRef->setFixedWidth(24);
    ButtonBrowseMRef->setFocusPolicy(Qt::NoFocus);
    LabelNmMRef = new QLabel(this);
    LabelNmMRef->setObjectName(QStringLiteral("LabelNmMRef"));
    auto* means = new QHBoxLayout;
    means->addWidget(EditKdMRef);
    means->addWidget(ButtonBrowseMRef);
    means->addSpacing(8);
    means->addWidget(LabelNmMRef, 1);
    MasterLayout->addWidget(LabelJenisMRefShow, 0, 2);
    MasterLayout->addLayout(means, 0, 3);
    WatchEditor(EditKdMRef);
    connect(ButtonBrowseMRef, &QPushButton::clicked, this, [this] { BrowseMRef(); });
    connect(EditKdMRef, &QLineEdit::editingFinished, this, [this] {
        // The picker taking the focus is no leaving: what it picks is checked instead.
        if (!Browsing_ && !EditKdMRef->isReadOnly() && EditKdMRef->text().trimmed() != MRef.KdMRef)
            CheckMRef(QString(), EditKdMRef->text());
    });

    Sales = new TqoLookupField(this, Global, DBMSales, QStringLiteral("MSales"));
    Sales->Subject = QStringLiteral("Kode Sales");
    Sales->Browse = [this] { return DBMSales->Browse(); };
    LabelKdMSales = NewCaption(QStringLiteral("Sales :"), false, "LabelKdMSales");
    MasterLayout->addWidget(LabelKdMSales, 1, 2);
    MasterLayout->addWidget(Sales, 1, 3);
    MasterLayout->setColumnStretch(3, 1);
    // Receipts are booked for no salesman.
    LabelKdMSales->setVisible(MK == 0);
    Sales->setVisible(MK == 0);

    TDBTTransferD::DefineFields(*ClientDataSet);
    Lines = DataSource;
    // A code typed into the means column is looked up, in the line's kind first.
    Lines->SetCodeColumn(field("KdMRef"), [this](const QString& Kode) {
        const QString kind = ClientDataSet->IsEmpty() ? QString() : ClientDataSet->FieldByName(field("JenisMRef")).AsString();
        return TakeLineMeans(kind.isEmpty() ? QStringLiteral("P") : kind, Kode);
    });
    Lines->SetColumns({{field("KdMRef"), QStringLiteral("Kode"), 100},
                       {field("JenisMRef"), QStringLiteral("Jenis"), 40, true},
                       {field("Keterangan"), QStringLiteral("Keterangan"), 300},
                       {field("Jml"), QStringLiteral("Jumlah"), 110, false, 2},
                       {field("Kurs"), QStringLiteral("Kurs"), 80, true, 6},
                       {field("KdMCurrency"), QStringLiteral("Mata Uang"), 70, true}});
    DBGrid->SetLinesModel(Lines);
    DBGrid->ConfirmDelete = [this] {
        return this->Global->Confirm(QStringLiteral("Apakah anda yakin data %1 akan dihapus ?")
                                         .arg(QStringLiteral("Detail transaksi"))) == TqoDialogService::Yes;
    };
    ClientDataSet->BeforePost = [this](TqoMemDataSet&, QString& message) { return Saving || CheckDetail(message); };
    connect(ClientDataSet, &TqoMemDataSet::changed, this, [this] { SumDetail(); });
    LabelCaptionTotal->hide();
    resize(900, 560);

    BindDocument(DBTTransfer, DBTTransferD, Record, &TTTransfer::TglTTransfer);
}

void TFormqoKBTTransferInput::FormShow()
{
    Total = Currency();
    TFormqoTransInput::FormShow();
    setWindowTitle(Caption(MK));
}

void TFormqoKBTTransferInput::LoadData()
{
    // Every balance the window shows leaves this document out.
    DBMRef->SetBrowseSql(QString(), -1, TDBTTransfer::JenisTrans, Record->IdTTransfer);
    DBMRefD->SetBrowseSql(QString(), -1, TDBTTransfer::JenisTrans, Record->IdTTransfer);
    if (Mode == 1) {
        Record->BuktiTTransfer = AutoGenerateText;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTTransfer, Record->TglTTransfer, Record->Keterangan);
    MRef.Clear();
    if (Record->IdMRef != 0 &&
        !DBMRef->GetById(Record->JenisMRef, Record->IdMRef, TDBTTransfer::JenisTrans, Record->IdTTransfer, kAvailable,
                         MRef))
        MRef.Clear();
    showMRef();
    Sales->SetId(Record->IdMSales);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    QString sql;
    DBTTransferD->BuildSelectSql(sql);
    LoadLines(sql + QStringLiteral(" WHERE TTransferD.IdTTransfer = ") + SqlInt(Record->IdTTransfer) +
              QStringLiteral(" ORDER BY TTransferD.IdTTransferD"));
    SumDetail();
}

void TFormqoKBTTransferInput::SetMode(int mode)
{
    TFormqoTransInput::SetMode(mode);
    SetEditorReadOnly(EditKdMRef, mode == 3);
    ButtonBrowseMRef->setEnabled(mode != 3);
}

void TFormqoKBTTransferInput::showMRef()
{
    EditKdMRef->setText(MRef.KdMRef);
    LabelNmMRef->setText(MRef.NmMRef);
    LabelJenisMRefShow->setText(MRef.LabelMRef + QStringLiteral(" :"));
}

bool TFormqoKBTTransferInput::CheckMRef(const QString& Kind, const QString& Kode)
{
    const QString kode = Kode.trimmed().toUpper();
    TMRef found;
    if (!kode.isEmpty() &&
        !DBMRef->GetByKode(Kind, kode, TDBTTransfer::JenisTrans, Record->IdTTransfer, kAvailable, found)) {
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + kode));
        EditKdMRef->setFocus();
        return false;
    }
    MRef = found;
    showMRef();
    return true;
}

void TFormqoKBTTransferInput::BrowseMRef()
{
    TFormqoBrowse* b = DBMRef->Browse();
    b->Where2Text = kAvailable;
    b->FilterText = EditKdMRef->text();
    Browsing_ = true;
    b->exec();
    Browsing_ = false;
    if (b->Selected && !EditKdMRef->isReadOnly() && EditKdMRef->isEnabled() &&
        CheckMRef(b->SelectedKey2, b->SelectedKode))
        EditKdMRef->setFocus();
}

void TFormqoKBTTransferInput::newLine()
{
    TqoMemDataSet& ds = *ClientDataSet;
    TTTransferD line;
    ds.FieldByName(field("IsNew")).SetAsInteger(line.IsNew);
    ds.FieldByName(field("IdTTransferD")).SetAsInteger(Lines->NextLineId(field("IdTTransferD")));
    ds.FieldByName(field("IdTTransfer")).SetAsInteger(Record->IdTTransfer);
    ds.FieldByName(field("JenisMRef")).SetAsString(line.JenisMRef);
    ds.FieldByName(field("IdMRef")).SetAsInteger(line.IdMRef);
    ds.FieldByName(field("Jml")).SetAsCurrency(line.Jml.raw());
    ds.FieldByName(field("Kurs")).SetAsFloat(line.Kurs);
    MRefD.Clear();
}

bool TFormqoKBTTransferInput::TakeLineMeans(const QString& Kind, const QString& Kode)
{
    TqoMemDataSet& ds = *ClientDataSet;
    const QString kode = Kode.trimmed().toUpper();
    TMRef found;
    const QString code = TDBTTransfer::JenisTrans;
    // The line's own kind first (a new line's is an account), then any kind.
    if (!kode.isEmpty() && !DBMRefD->GetByKode(Kind, kode, code, Record->IdTTransfer, kAvailable, found) &&
        !DBMRefD->GetByKode(QString(), kode, code, Record->IdTTransfer, kAvailable, found)) {
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + kode));
        return false;
    }
    std::optional<double> kurs = 1.0;
    if (!kode.isEmpty() && !(kurs = DBTKurs->RateValueAt(found.IdMCurrency, EditTgl->dateTime())))
        return false;  // the rate could not be read (shown)
    if ((ds.IsEmpty() && !ds.Append()) || (ds.state() == TqoMemDataSet::dsBrowse && !ds.Edit()))
        return false;
    if (ds.FieldByName(field("IsNew")).IsNull())
        newLine();
    ds.FieldByName(field("KdMRef")).SetAsString(kode);
    if (kode.isEmpty()) {
        MRefD.Clear();
        ds.FieldByName(field("IdMRef")).SetAsInteger(0);
        ds.FieldByName(field("NmMRef")).SetAsString(QString());
        return true;
    }
    MRefD = found;
    if (ds.FieldByName(field("JenisMRef")).AsString() == found.JenisMRef &&
        ds.FieldByName(field("IdMRef")).AsInteger() == found.IdMRef)
        return true;
    ds.FieldByName(field("JenisMRef")).SetAsString(found.JenisMRef);
    ds.FieldByName(field("IdMRef")).SetAsInteger(found.IdMRef);
    ds.FieldByName(field("NmMRef")).SetAsString(found.NmMRef);
    ds.FieldByName(field("IdMCurrency")).SetAsInteger(found.IdMCurrency);
    ds.FieldByName(field("KdMCurrency")).SetAsString(found.KdMCurrency);
    // The rate as read, unrounded; a giro or down payment proposes what is left of it.
    ds.FieldByName(field("Kurs")).SetAsFloat(*kurs);
    ds.FieldByName(field("Jml")).SetAsCurrency(Currency::fromDouble(*kurs * found.Saldo.toDouble()).raw());
    return true;
}

QMap<TFormqoKBTTransferInput::TMeansKey, TFormqoKBTTransferInput::TSpent> TFormqoKBTTransferInput::spentMeans() const
{
    QMap<TMeansKey, TSpent> spent;
    if (spends(MRef.JenisMRef) && MRef.IdMRef != 0) {
        TSpent& s = spent[{MRef.JenisMRef, MRef.IdMRef}];
        s.Header = true;
        s.Kode = MRef.KdMRef;
        s.Jml = Total;
    }
    const TqoMemDataSet& ds = *ClientDataSet;
    const int jenis = ds.FieldIndex(field("JenisMRef")), id = ds.FieldIndex(field("IdMRef")),
              jml = ds.FieldIndex(field("Jml")), kurs = ds.FieldIndex(field("Kurs")),
              kode = ds.FieldIndex(field("KdMRef"));
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const QString kind = ds.Value(row, jenis).toString();
        if (!spends(kind) || ds.Value(row, id).toInt() == 0)
            continue;
        TSpent& s = spent[{kind, -ds.Value(row, id).toInt()}];  // the lines' side: negative ids apart
        s.Kode = ds.Value(row, kode).toString();
        s.Kurs = ds.Value(row, kurs).toDouble();
        s.Jml += TqoDocLines::MoneyAt(ds, row, jml);
    }
    return spent;
}

bool TFormqoKBTTransferInput::CheckDetail(QString& Message)
{
    TqoMemDataSet& ds = *ClientDataSet;
    if (ds.FieldByName(field("IsNew")).IsNull())
        newLine();
    const std::pair<const char*, const char*> required[] = {{"KdMRef", "Kas / Bank / Giro / Akun"},
                                                            {"Keterangan", "Keterangan"}};
    for (const auto& [name, caption] : required)
        if (ds.FieldByName(field(name)).AsString().trimmed().isEmpty()) {
            Message = RequiredText(QLatin1String(caption));
            SelectLineColumn(field(name));
            return false;
        }
    const Currency jml = Currency::fromRaw(ds.FieldByName(field("Jml")).AsCurrency());
    if (jml < Currency()) {
        Message = QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(QStringLiteral("Jumlah"),
                                                                                         QStringLiteral("0"));
        SelectLineColumn(field("Jml"));
        return false;
    }
    const QString kind = ds.FieldByName(field("JenisMRef")).AsString();
    if (!spends(kind))
        return true;
    const int id = ds.FieldByName(field("IdMRef")).AsInteger();
    const Currency kurs = Currency::fromDouble(ds.FieldByName(field("Kurs")).AsFloat());
    // What this document's lines take of the means, this line as typed.
    Currency taken = jml;
    const int jenisF = ds.FieldIndex(field("JenisMRef")), idF = ds.FieldIndex(field("IdMRef")),
              jmlF = ds.FieldIndex(field("Jml"));
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (row != ds.CurrentRow() && ds.Value(row, jenisF).toString() == kind && ds.Value(row, idF).toInt() == id)
            taken += TqoDocLines::MoneyAt(ds, row, jmlF);
    const Currency saldo = DBMRefD->GetSaldo(kind, id, TDBTTransfer::JenisTrans, Record->IdTTransfer);
    Checked_[{kind, -id}] = saldo;
    const Currency left = kurs * saldo;
    if (RoundCurr(left, 2) >= RoundCurr(taken, 2))
        return true;
    if (Global->Confirm(QStringLiteral("Saldo saat ini ") + shown(left, QStringLiteral("#,##0.##")) +
                        QStringLiteral(". ") +
                        QStringLiteral("%1 lebih kecil dari %2. Dilanjutkan ?").arg(QStringLiteral("Saldo"),
                                                                                    QStringLiteral("0"))) ==
        TqoDialogService::Yes)
        return true;
    Message.clear();  // answered No: the line stays in edit
    return false;
}

void TFormqoKBTTransferInput::SumDetail()
{
    const TqoMemDataSet& ds = *ClientDataSet;
    const int jml = ds.FieldIndex(field("Jml"));
    Currency sum;
    for (int row = 0; row < ds.RecordCount(); ++row)
        sum += TqoDocLines::MoneyAt(ds, row, jml);
    Total = RoundCurr(sum, 2);
    LabelTotal->setText(QStringLiteral("Total : ") + shown(Total, QStringLiteral("#,##0.00#####;(#,##0.00#####)")));
}

bool TFormqoKBTTransferInput::ValidateData()
{
    if (!TFormqoTransInput::ValidateData())
        return false;
    if (EditKdMRef->text().trimmed().isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Kas / Bank / Giro")));
        EditKdMRef->setFocus();
        return false;
    }
    // A code typed but not yet left is looked up in every kind, as leaving the edit does.
    const bool typed = EditKdMRef->text().trimmed().toUpper() != MRef.KdMRef;
    if (!CheckMRef(typed ? QString() : MRef.JenisMRef, EditKdMRef->text()) || !Sales->Recheck())
        return false;
    SumDetail();
    // The balances the save will hold the document against: as the line check showed them,
    // else as they are now.
    Spent_ = spentMeans();
    for (auto it = Spent_.begin(); it != Spent_.end(); ++it) {
        TDBMRef* lookup = it->Header ? DBMRef : DBMRefD;
        it->Seen = Checked_.contains(it.key()) ? Checked_.value(it.key())
                                                : lookup->GetSaldo(it.key().first, std::abs(it.key().second),
                                                                   TDBTTransfer::JenisTrans, Record->IdTTransfer);
    }
    return true;
}

void TFormqoKBTTransferInput::BrowseField()
{
    if (EditKdMRef->hasFocus()) {
        if (!EditKdMRef->isReadOnly())
            BrowseMRef();
        return;
    }
    if (!GridHasFocus()) {
        TFormqoTransInput::BrowseField();
        return;
    }
    const int f = Lines->FieldOf(DBGrid->currentIndex().column());
    if (DBGrid->IsReadOnly() || f < 0 || ClientDataSet->Fields()[f].Name != QLatin1String("KdMRef"))
        return;
    TFormqoBrowse* b = DBMRefD->Browse();
    b->Where2Text = kAvailable;
    b->FilterText.clear();
    b->exec();
    if (b->Selected)
        TakeLineMeans(b->SelectedKey2, b->SelectedKode);
}

void TFormqoKBTTransferInput::CopyToRecord()
{
    Record->TglTTransfer = EditTgl->dateTime();
    Record->JenisMRef = MRef.JenisMRef;
    Record->IdMRef = MRef.IdMRef;
    Record->IdMSales = MK == 0 ? Sales->Id() : 0;
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->IdMCurrency = DBMCurrency->DefaultId();
    Record->Kurs = 1;
    Record->Total = Total;
}

QString TFormqoKBTTransferInput::DrawNumber()
{
    QString message;
    const QString number = DBTTransfer->NextBukti(Record->JenisMRef, Record->TglTTransfer, message);
    if (!message.isEmpty())
        Global->ShowWarning(message);
    return number;
}

bool TFormqoKBTTransferInput::NumberExists(const QString& Number, bool& Ok)
{
    const TqoFind found = DBTTransfer->FindKode(Number);
    Ok = found != TqoFind::Failed;
    return found == TqoFind::Found;
}

bool TFormqoKBTTransferInput::ApplyEffects()
{
    // In the order of their names on every workstation, so two saves never wait for each
    // other crosswise.
    QStringList names;
    for (auto it = Spent_.cbegin(); it != Spent_.cend(); ++it)
        names << (it->Header ? DBMRef : DBMRefD)->LockNameOf(it.key().first, std::abs(it.key().second));
    names.sort();
    for (const QString& name : names)
        if (!Global->Connection->LockName(name))
            return false;
    for (auto it = Spent_.cbegin(); it != Spent_.cend(); ++it) {
        TDBMRef* lookup = it->Header ? DBMRef : DBMRefD;
        const Currency fresh = lookup->GetSaldo(it.key().first, std::abs(it.key().second), TDBTTransfer::JenisTrans,
                                                Record->IdTTransfer);
        const Currency left = RoundCurr(Currency::fromDouble(it->Kurs) * fresh, 2);
        // Spending past the balance the clerk was shown (and agreed to) stands; past one
        // another save has lowered since, not.
        if (left < RoundCurr(it->Jml, 2) && fresh < it->Seen) {
            Global->ShowWarning(QStringLiteral("Saldo %1 sudah berubah, saldo saat ini %2. Data tidak bisa disimpan.")
                                    .arg(it->Kode, shown(left, QStringLiteral("#,##0.##"))));
            return false;
        }
    }
    return true;
}
