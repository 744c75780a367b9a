/*
 * Edits one receipt or payment, adding the header's means and the salesman to the date, remarks
 * and lines handled by TFormqoKBTMeansInput. LoadData fills the window from Record, ValidateData
 * checks it and CopyToRecord writes it back, after which DrawNumber can use the record's kind and
 * date. MRef is the last means accepted by CheckMRef, while the text in EditKdMRef is only a
 * proposal until it has passed that check. The header's means are looked up with direction MK, the
 * lines' with 1 - MK.
 */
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
#include "parties/qoARMSales.h"

namespace {

// Shared by loading, checking and picking the header's means, so that the three apply the same
// condition.
const QString kAvailable = QStringLiteral("IsAvailable = 1");

}  // namespace

QString TFormqoKBTTransferInput::Caption(int MK)
{
    return MK == 1 ? QStringLiteral("Terima Kas/Bank/Giro Masuk") : QStringLiteral("Pembayaran Kas/Bank/Giro Keluar");
}

TFormqoKBTTransferInput::TFormqoKBTTransferInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                                 TTTransfer* Record_, int Mode)
    : TFormqoKBTMeansInput(Owner, Global, User, MenuId, Mode, 1 - Record_->MK, TDBTTransfer::JenisTrans),
      Record(Record_),
      MK(Record_->MK),
      DBTTransfer(new TDBTTransfer(this, Global, MK)),
      DBTTransferD(new TDBTTransferD(this, Global, MK)),
      DBMRef(new TDBMRef(this, Global, MK, true, false, false)),
      DBMSales(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBTTransferInput"));
    setWindowTitle(Caption(MK));

    LabelJenisMRefShow = NewCaption(QStringLiteral("Kas :"), true, "LabelJenisMRefShow");
    EditKdMRef = new TqoEdit(this);
    EditKdMRef->setObjectName(QStringLiteral("EditKdMRef"));
    EditKdMRef->SetUpperCase(true);
    EditKdMRef->SetMaxLength(100);
    ButtonBrowseMRef = new QPushButton(QStringLiteral("..."), this);
    ButtonBrowseMRef->setObjectName(QStringLiteral("ButtonBrowseMRef"));
    ButtonBrowseMRef->setFixedWidth(24);
    // Without focus on click, the button leaves the cursor in EditKdMRef, so a half-typed code is
    // not checked by editingFinished before the picker opens.
    ButtonBrowseMRef->setFocusPolicy(Qt::NoFocus);
    LabelNmMRef = new QLabel(this);
    LabelNmMRef->setObjectName(QStringLiteral("LabelNmMRef"));
    auto* means = new QHBoxLayout;
    means->addWidget(EditKdMRef);
    means->addWidget(ButtonBrowseMRef);
    means->addWidget(AddGiroButton(MK == 1 ? 804 : 805, EditKdMRef));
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
    // The lookup is hidden for receipts but still created, so LoadData and ValidateData can use it
    // without testing MK.
    Sales->setVisible(MK == 0);

    InitLines(*DBTTransferD);
    resize(900, 560);

    BindDocument(DBTTransfer, DBTTransferD, Record, &TTTransfer::TglTTransfer);
}

void TFormqoKBTTransferInput::FormShow()
{
    TFormqoKBTMeansInput::FormShow();
    setWindowTitle(Caption(MK));
}

void TFormqoKBTTransferInput::LoadData()
{
    // Every balance the window shows leaves this document out.
    DBMRef->SetBrowseSql(QString(), -1, TDBTTransfer::JenisTrans, Record->IdTTransfer);
    if (Mode == 1) {
        // A placeholder until DrawNumber supplies the real number.
        Record->BuktiTTransfer = AutoGenerateText;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowDocument(Record->BuktiTTransfer, Record->TglTTransfer, Record->Keterangan);
    // Cleared first, so a record without means (IdMRef 0) shows none instead of those shown
    // before.
    MRef.Clear();
    if (Record->IdMRef != 0)
        DBMRef->GetById(Record->JenisMRef, Record->IdMRef, TDBTTransfer::JenisTrans, Record->IdTTransfer, kAvailable,
                        MRef);
    showMRef();
    Sales->SetId(Record->IdMSales);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate, Record->TglCreate,
                                          Record->TglUpdate));
    LabelCount->setText(EditPrintCountText(Record->CountEdit, Record->CountPrint));
    LabelVoid1->setVisible(Record->Void);
    LabelVoid2->setVisible(Record->Void);
    LoadMeansLines(*DBTTransferD);
}

void TFormqoKBTTransferInput::SetMode(int mode)
{
    TFormqoKBTMeansInput::SetMode(mode);
    // Read-only also matters beyond typing: leaving the edit, BrowseMRef and BrowseField each test
    // it before they check or pick a code.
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
    const TqoReading reading(Global->Connection, QStringLiteral("Kode ") + kode);
    // An empty code counts as found with a blank TMRef, so emptying the edit clears the means.
    // ValidateData is what insists on a code.
    const TqoFind answer = kode.isEmpty() ? TqoFind::Found
                                          : DBMRef->GetByKode(Kind, kode, TDBTTransfer::JenisTrans,
                                                              Record->IdTTransfer, kAvailable, found);
    if (answer == TqoFind::NotFound)
        Global->ShowWarning(QStringLiteral("%1 tidak ada.").arg(QStringLiteral("Kode ") + kode));
    // MRef keeps the last accepted means here, while the edit keeps the refused text. The two then
    // differ, so ValidateData looks the code up again.
    if (answer != TqoFind::Found) {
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
    // SelectedKey2 goes in as the kind, so the code is looked up among the picked row's kind and
    // not in all of them.
    if (b->Selected && !EditKdMRef->isReadOnly() && EditKdMRef->isEnabled() &&
        CheckMRef(b->SelectedKey2, b->SelectedKode))
        EditKdMRef->setFocus();
}

QMap<TFormqoKBTTransferInput::TMeansKey, TFormqoKBTTransferInput::TSpent> TFormqoKBTTransferInput::spentMeans() const
{
    QMap<TMeansKey, TSpent> spent = TFormqoKBTMeansInput::spentMeans();
    // The header counts as one spent means for the whole Total, beside those the base collects. It
    // carries DBMRef as its lookup because its direction is MK, not that of the lines.
    if (Spends(MRef.JenisMRef) && MRef.IdMRef != 0) {
        TSpent& s = spent[{MRef.JenisMRef, MRef.IdMRef}];
        s.Lookup = DBMRef;
        s.Kode = MRef.KdMRef;
        s.Jml = Total;
    }
    return spent;
}

bool TFormqoKBTTransferInput::ValidateData()
{
    if (!TFormqoKBTMeansInput::ValidateData())
        return false;
    if (EditKdMRef->text().trimmed().isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("Kas / Bank / Giro")));
        EditKdMRef->setFocus();
        return false;
    }
    // A code typed but not yet left is looked up in every kind, as leaving the edit does.
    const bool typed = EditKdMRef->text().trimmed().toUpper() != MRef.KdMRef;
    // Even an unchanged code is read again, as it may have become unavailable since it was picked.
    // With MRef "K" and "KAS01", the text "kas01 " is not typed anew, so the kind "K" is kept;
    // "KAS02" is searched without a kind.
    if (!CheckMRef(typed ? QString() : MRef.JenisMRef, EditKdMRef->text()) || !Sales->Recheck())
        return false;
    // Comes last because CheckMRef replaces MRef, which spentMeans reads.
    NoteSpentMeans();
    return true;
}

void TFormqoKBTTransferInput::BrowseField()
{
    if (EditKdMRef->hasFocus()) {
        if (!EditKdMRef->isReadOnly())
            BrowseMRef();
        // Returns for a read-only edit too, so the request does not pass to the base while the
        // focus is here.
        return;
    }
    TFormqoKBTMeansInput::BrowseField();
}

void TFormqoKBTTransferInput::CopyToRecord()
{
    Record->TglTTransfer = EditTgl->dateTime();
    Record->JenisMRef = MRef.JenisMRef;
    Record->IdMRef = MRef.IdMRef;
    Record->IdMSales = MK == 0 ? Sales->Id() : 0;
    Record->Keterangan = EditKeterangan->toPlainText();
    // Total is in the default currency whatever the means' own currency, hence the default id with
    // rate 1.
    Record->IdMCurrency = DBMCurrency->DefaultId();
    Record->Kurs = 1;
    Record->Total = Total;
}

QString TFormqoKBTTransferInput::DrawNumber()
{
    QString message;
    // Reads the kind and date from Record, so CopyToRecord must have run. A bank receipt of March
    // 2025 draws from the stem "BM/25/03/". An empty result means no number was drawn.
    const QString number = DBTTransfer->NextBukti(Record->JenisMRef, Record->TglTTransfer, message);
    if (!message.isEmpty())
        Global->ShowWarning(message);
    return number;
}

bool TFormqoKBTTransferInput::NumberExists(const QString& Number, bool& Ok)
{
    // FindKode keeps a failed check apart from a free number, which BuktiExists does not. When Ok
    // is false, the returned false says nothing about the number.
    const TqoFind found = DBTTransfer->FindKode(Number);
    Ok = found != TqoFind::Failed;
    return found == TqoFind::Found;
}
