/*
 * Edits one opening row of a customer, either an old down payment or an old note. The constructor
 * keeps the base form's number and remark editors, hides those that don't apply and adds its own
 * below them. LoadData moves the record into the editors, ValidateData checks them and
 * CopyToRecord writes them back. The kind chosen and the mode together decide which editors accept
 * input. The record is held by pointer and belongs to the caller, so it must outlive the window.
 */
#include "receivables/qoARTSACustInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoPartyOpeningForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "parties/qoARMSales.h"

TFormqoARTSACustInput::TFormqoARTSACustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                             TTSACust* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTSACust(new TDBTSACust(this, Global)),
      DBMSales(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoARTSACustInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Uang Muka / Piutang Customer"));
    SetCaption(LabelKode, QStringLiteral("No. Bukti :"), true);
    // An opening row has neither a name nor an active flag, so the base form's editors for them
    // are hidden.
    LabelNama->hide();
    EditNama->hide();
    CheckBoxAktif->hide();

    LabelNmMCust = new QLabel(this);
    LabelNmMCust->setObjectName(QStringLiteral("LabelNmMCust"));
    RadioGroupIsDP = new QGroupBox(this);
    RadioGroupIsDP->setObjectName(QStringLiteral("RadioGroupIsDP"));
    RadioButtonDP = new QRadioButton(QStringLiteral("Uang Muka"), RadioGroupIsDP);
    RadioButtonDP->setObjectName(QStringLiteral("RadioButtonDP"));
    RadioButtonPiutang = new QRadioButton(QStringLiteral("Piutang"), RadioGroupIsDP);
    RadioButtonPiutang->setObjectName(QStringLiteral("RadioButtonPiutang"));
    auto* kinds = new QHBoxLayout(RadioGroupIsDP);
    kinds->addWidget(RadioButtonDP);
    kinds->addWidget(RadioButtonPiutang);
    EditTglNota = new TqoDateTimePicker(this);
    EditTglNota->setObjectName(QStringLiteral("EditTglNota"));
    EditTglNota->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditTglJT = new TqoDateTimePicker(this);
    EditTglJT->setObjectName(QStringLiteral("EditTglJT"));
    EditTglJT->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Sales = new TqoLookupField(this, Global, DBMSales, QStringLiteral("MSales"));
    Sales->Subject = QStringLiteral("Kode Sales");
    Sales->Browse = [this] { return DBMSales->Browse(); };
    EditJml = new TqoFloatEdit(this);
    EditJml->setObjectName(QStringLiteral("EditJml"));
    Dates = new TqoOpeningDates(this, Global, EditTglNota, EditTglJT);
    // Starts below the rows the base form already placed. The increment sits on the editor's call,
    // so a caption and its editor share one row.
    int row = IdLayout->rowCount();
    IdLayout->addWidget(NewCaption(QStringLiteral("Customer :")), row, 0);
    IdLayout->addWidget(LabelNmMCust, row++, 1);
    IdLayout->addWidget(RadioGroupIsDP, row++, 1);
    const std::pair<const char*, QWidget*> rows[] = {{"Tgl Nota :", EditTglNota},
                                                     {"Jatuh Tempo :", EditTglJT},
                                                     {"Sales :", Sales},
                                                     {"Jumlah :", EditJml}};
    for (const auto& [caption, editor] : rows) {
        IdLayout->addWidget(NewCaption(QString::fromUtf8(caption)), row, 0);
        IdLayout->addWidget(editor, row++, 1);
    }
    // The lookup is watched through its inner text editor. The radio buttons are not in this list;
    // the handler below sets Modified for them.
    for (QWidget* e : {static_cast<QWidget*>(EditTglNota), static_cast<QWidget*>(EditTglJT),
                       static_cast<QWidget*>(EditJml), static_cast<QWidget*>(Sales->Edit)})
        WatchEditor(e);
    // Listening to one button is enough: the two share a parent and exclude each other, so
    // choosing Piutang unchecks this one and fires the signal as well.
    connect(RadioButtonDP, &QRadioButton::toggled, this, [this] {
        Modified = true;
        kindChanged();
    });

    BindTable(DBTSACust, Record);
}

QList<std::pair<QWidget*, QString>> TFormqoARTSACustInput::ColumnEditors() const
{
    return {{EditKode, QStringLiteral("BuktiTSACust")}, {EditKeterangan, QStringLiteral("Keterangan")}};
}

void TFormqoARTSACustInput::LoadData()
{
    const TTSACust& r = *Record;
    LabelNmMCust->setText(r.NmMCust);
    EditKode->setText(r.BuktiTSACust);
    EditTglNota->setDateTime(r.TglNota);
    (r.IsDP ? RadioButtonDP : RadioButtonPiutang)->setChecked(true);
    Sales->SetId(r.IdMSales);
    EditJml->SetCurrencyValue(r.Jml);
    EditTglJT->setDateTime(r.TglJT);
    EditKeterangan->setPlainText(r.Keterangan);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
    // Comes after both dates are in their pickers, since Dates works on those same pickers; it
    // also receives the term days of this customer.
    Dates->Loaded(DBTSACust->TermDays(r.IdMCust));
}

void TFormqoARTSACustInput::kindChanged()
{
    // Mode 3 locks the salesman and due date for either kind; in the other modes they open for a
    // note and lock for a down payment.
    const bool note = RadioButtonPiutang->isChecked() && Mode != 3;
    SetEditorReadOnly(Sales->Edit, !note);
    Sales->ButtonBrowse->setEnabled(note);
    SetEditorReadOnly(EditTglJT, !note);
}

void TFormqoARTSACustInput::SetMode(int mode)
{
    // The base goes first because kindChanged, called below, reads the member Mode and not this
    // argument.
    TFormqoMasterInputSimple::SetMode(mode);
    // The number can be typed only in mode 1; afterwards it stays as it was entered.
    SetEditorReadOnly(EditKode, mode != 1);
    SetEditorReadOnly(EditJml, mode == 3);
    EditTglNota->setEnabled(mode != 3);
    RadioGroupIsDP->setEnabled(mode != 3);
    // Needed even when the kind was not switched: loading a note into a new window leaves the down
    // payment button unchecked, so its signal never fires.
    kindChanged();
    if (mode == 1)
        EditKode->setFocus();
    else
        EditTglNota->setFocus();
}

// Stops at the first check that fails, so the user deals with one problem at a time.
bool TFormqoARTSACustInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    const QString bukti = EditKode->text().trimmed();
    if (bukti.isEmpty()) {
        Global->ShowWarning(RequiredText(QStringLiteral("No. Bukti")));
        EditKode->setFocus();
        return false;
    }
    // Tested in mode 1 only: in the other modes the number is read-only, and an existing row would
    // find itself.
    if (Mode == 1 && DBTSACust->BuktiExists(bukti)) {
        Global->ShowWarning(ExistsText(QStringLiteral("No. Bukti ") + bukti));
        EditKode->setFocus();
        return false;
    }
    if (!Dates->Check())
        return false;
    if (!Sales->Recheck())
        return false;
    // Currency() is zero, so an amount of 0 passes and -1 is refused.
    if (EditJml->CurrencyValue() < Currency()) {
        Global->ShowWarning(QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(QStringLiteral("Jumlah"), "0"));
        EditJml->setFocus();
        return false;
    }
    return true;
}

// IdMCust and TglTSACust have no editor here and keep the values the record came with.
void TFormqoARTSACustInput::CopyToRecord()
{
    TTSACust& r = *Record;
    r.BuktiTSACust = EditKode->text().trimmed();
    r.TglNota = EditTglNota->dateTime();
    r.IsDP = RadioButtonDP->isChecked();
    r.IdMSales = Sales->Id();
    r.Jml = EditJml->CurrencyValue();
    // The form offers no currency choice, so each copy sets the default currency at rate 1, for an
    // edited row too.
    r.IdMCurrency = TDBMCurrency(this, Global).DefaultId();
    r.Kurs = 1;
    r.TglJT = EditTglJT->dateTime();
    r.Keterangan = EditKeterangan->toPlainText();
}
