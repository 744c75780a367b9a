/*
 * Moves one supplier opening row between its TTSASup record and the editors of a window. The
 * constructor builds the editors below the base form's rows; LoadData fills them from the record,
 * SetMode decides which may be changed, ValidateData checks them and CopyToRecord writes them
 * back. LoadData also sets defaultCurrency_, which the other three read to treat the rate as
 * fixed, so a row has to be loaded before they can judge it. Mode 1 is a new row and mode 3 is
 * view only.
 */
#include "payables/qoAPTSASupInputForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "forms/qoExtEdits.h"
#include "forms/qoPartyOpeningForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"

TFormqoAPTSASupInput::TFormqoAPTSASupInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                           TTSASup* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTSASup(new TDBTSASup(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPTSASupInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Uang Muka / Hutang Supplier"));
    SetCaption(LabelKode, QStringLiteral("No. Bukti :"), true);
    LabelNama->hide();
    EditNama->hide();
    CheckBoxAktif->hide();

    LabelNmMSup = new QLabel(this);
    LabelNmMSup->setObjectName(QStringLiteral("LabelNmMSup"));
    RadioGroupIsDP = new QGroupBox(this);
    RadioGroupIsDP->setObjectName(QStringLiteral("RadioGroupIsDP"));
    RadioButtonDP = new QRadioButton(QStringLiteral("Uang Muka"), RadioGroupIsDP);
    RadioButtonDP->setObjectName(QStringLiteral("RadioButtonDP"));
    RadioButtonHutang = new QRadioButton(QStringLiteral("Hutang"), RadioGroupIsDP);
    RadioButtonHutang->setObjectName(QStringLiteral("RadioButtonHutang"));
    auto* kinds = new QHBoxLayout(RadioGroupIsDP);
    kinds->addWidget(RadioButtonDP);
    kinds->addWidget(RadioButtonHutang);
    const auto picker = [this](const char* Name) {
        auto* p = new TqoDateTimePicker(this);
        p->setObjectName(QLatin1String(Name));
        p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return p;
    };
    EditTglNota = picker("EditTglNota");
    EditTglJT = picker("EditTglJT");
    // Both pickers must exist by now, as the helper is handed them here. LoadData later tells it
    // the supplier's term, and ValidateData asks it to check the dates.
    Dates = new TqoOpeningDates(this, Global, EditTglNota, EditTglJT);
    EditJml = new TqoFloatEdit(this);
    EditJml->setObjectName(QStringLiteral("EditJml"));
    LabelMCurrency = new QLabel(this);
    LabelMCurrency->setObjectName(QStringLiteral("LabelMCurrency"));
    EditKurs = new TqoFloatEdit(this);
    EditKurs->setObjectName(QStringLiteral("EditKurs"));
    EditKurs->SetAllowNeg(false);
    EditKurs->SetDecimals(6);  // the document's rate column
    LabelKursDefault = new QLabel(this);
    LabelKursDefault->setObjectName(QStringLiteral("LabelKursDefault"));
    auto* kurs = new QHBoxLayout;
    kurs->addWidget(EditKurs);
    kurs->addWidget(LabelKursDefault);
    kurs->addStretch(1);

    // Counting starts at the grid's present row count, so these rows follow the ones the base form
    // laid out. The caption uses row as it stands and the editor's call steps it, which keeps the
    // two on one line.
    int row = IdLayout->rowCount();
    IdLayout->addWidget(NewCaption(QStringLiteral("Supplier :")), row, 0);
    IdLayout->addWidget(LabelNmMSup, row++, 1);
    IdLayout->addWidget(RadioGroupIsDP, row++, 1);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Tgl Nota :", EditTglNota}, {"Jumlah :", EditJml}, {"Mata Uang :", LabelMCurrency}};
    for (const auto& [caption, editor] : rows) {
        IdLayout->addWidget(NewCaption(QString::fromUtf8(caption)), row, 0);
        IdLayout->addWidget(editor, row++, 1);
    }
    IdLayout->addWidget(NewCaption(QStringLiteral("Kurs :")), row, 0);
    IdLayout->addLayout(kurs, row++, 1);
    IdLayout->addWidget(NewCaption(QStringLiteral("Jatuh Tempo :")), row, 0);
    IdLayout->addWidget(EditTglJT, row++, 1);
    for (QWidget* e : {static_cast<QWidget*>(EditTglNota), static_cast<QWidget*>(EditTglJT),
                       static_cast<QWidget*>(EditJml), static_cast<QWidget*>(EditKurs)})
        WatchEditor(e);
    // One connection serves both buttons: they share a parent and exclude each other, so choosing
    // either one toggles this one. Setting the button from code, as LoadData does, runs the
    // handler too.
    connect(RadioButtonDP, &QRadioButton::toggled, this, [this] {
        Modified = true;
        EnableTglJT();
    });

    BindTable(DBTSASup, Record);
}

QList<std::pair<QWidget*, QString>> TFormqoAPTSASupInput::ColumnEditors() const
{
    return {{EditKode, QStringLiteral("BuktiTSASup")}, {EditKeterangan, QStringLiteral("Keterangan")}};
}

void TFormqoAPTSASupInput::LoadData()
{
    const TTSASup& r = *Record;
    // Comes first because the rate of a new row, further down, depends on it.
    defaultCurrency_ = r.IdMCurrency == DBMCurrency->DefaultId();
    LabelNmMSup->setText(r.NmMSup);
    EditKode->setText(r.BuktiTSASup);
    EditTglNota->setDateTime(r.TglNota);
    (r.IsDP ? RadioButtonDP : RadioButtonHutang)->setChecked(true);
    EditJml->SetCurrencyValue(r.Jml);
    LabelMCurrency->setText(QStringLiteral("%1 (%2)").arg(r.KdMCurrency, r.NmMCurrency));
    // A new row takes the rate of its note date once; an old row keeps the rate it has.
    double kurs = r.Kurs;
    // The default currency takes 1 without a lookup. A foreign currency with no rate for the note
    // date shows 0, which CheckKurs gets to judge in ValidateData unless the user types another.
    if (Mode == 1)
        kurs = defaultCurrency_ ? 1 : DBTKurs->RateValueAt(r.IdMCurrency, r.TglNota).value_or(0);
    EditKurs->SetValue(kurs);
    LabelKursDefault->setText(QStringLiteral("terhadap ") + DBMCurrency->DefaultCode());
    EditTglJT->setDateTime(r.TglJT);
    EditKeterangan->setPlainText(r.Keterangan);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
    // Comes after both pickers hold the record's dates, so the helper starts from the loaded row
    // and not from empty editors.
    Dates->Loaded(DBTSASup->TermDays(r.IdMSup));
}

void TFormqoAPTSASupInput::EnableTglJT()
{
    // Depends on the kind and the mode together, so the radio handler and SetMode both call it;
    // changing one cannot undo what the other requires.
    SetEditorReadOnly(EditTglJT, RadioButtonDP->isChecked() || Mode == 3);
}

void TFormqoAPTSASupInput::SetMode(int mode)
{
    // The base goes first, so the settings below have the last word on these editors.
    TFormqoMasterInputSimple::SetMode(mode);
    // The number can be typed on a new row only. ValidateData looks for duplicates under the same
    // condition, so the two must change together.
    SetEditorReadOnly(EditKode, mode != 1);
    SetEditorReadOnly(EditJml, mode == 3);
    // A rate is typed only for a foreign currency; the default currency's is 1.
    SetEditorReadOnly(EditKurs, mode == 3 || defaultCurrency_);
    EditTglNota->setEnabled(mode != 3);
    RadioGroupIsDP->setEnabled(mode != 3);
    EnableTglJT();
    if (mode == 1)
        EditKode->setFocus();
    else
        EditTglNota->setFocus();
}

bool TFormqoAPTSASupInput::ValidateData()
{
    // The checks stop at the first failure, so the user sees one message at a time, with the
    // editor it concerns.
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    const QString bukti = EditKode->text().trimmed();
    if (bukti.isEmpty())
        return Refuse(RequiredText(QStringLiteral("No. Bukti")), EditKode);
    // An old row's number is already in the table and would be reported as its own duplicate.
    if (Mode == 1 && DBTSASup->BuktiExists(bukti))
        return Refuse(ExistsText(QStringLiteral("No. Bukti ") + bukti), EditKode);
    if (!Dates->Check())
        return false;
    // An opening row of nothing is no balance: the amount must be above 0.
    if (EditJml->CurrencyValue() <= Currency())
        return Refuse(QStringLiteral("%1 harus lebih besar dari %2.").arg(QStringLiteral("Jumlah"), QStringLiteral("0")),
                      EditJml);
    QString message;
    // Skipped for the default currency, whose rate editor is read-only and whose stored rate is 1
    // in any case.
    if (!defaultCurrency_ && !TDBTKurs::CheckKurs(EditKurs->CurrencyValue(), message))
        return Refuse(message, EditKurs);
    return true;
}

void TFormqoAPTSASupInput::CopyToRecord()
{
    TTSASup& r = *Record;
    // Trimmed as in ValidateData, so the number stored is the one that was checked. The supplier,
    // the currency and the user stamps are not written here and keep the record's values.
    r.BuktiTSASup = EditKode->text().trimmed();
    r.TglNota = EditTglNota->dateTime();
    r.IsDP = RadioButtonDP->isChecked();
    r.Jml = EditJml->CurrencyValue();
    // Writes 1 for the default currency even when an old row was loaded with, and still shows,
    // another rate.
    r.Kurs = defaultCurrency_ ? 1 : EditKurs->Value();
    r.TglJT = EditTglJT->dateTime();
    r.Keterangan = EditKeterangan->toPlainText();
}
