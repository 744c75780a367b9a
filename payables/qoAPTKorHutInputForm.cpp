/*
 * Lets a user enter or view one payable correction on top of the shared correction window, adding
 * the supplier's currency, the rate and the total in the default currency. Choosing a supplier
 * sets idMCurrency_ and defaultCurrency_ through showCurrency, and these decide the rate and
 * whether it can be edited. LoadData moves the record into the editors, ValidateData tests them,
 * and CopyToRecord moves them back, working out the currency again from the supplier.
 */
#include "payables/qoAPTKorHutInputForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLTKurs.h"
#include "parties/qoAPMSup.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARSettleLines.h"

// The supplier table is made with no parent because the window itself is still being built at that
// point. DBMSup is then taken back from Party->Table, so the cast holds only while the base keeps
// that very object there. The browse callback reads DBMSup when it is called, not when it is
// created, so it must not run before the member is set.
TFormqoAPTKorHutInput::TFormqoAPTKorHutInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                             TTKorHut* Record_, int Mode)
    : TFormqoCorrectionInput(Owner, Global, User, MenuId, Mode, TqoCorrectionSide::Payable(),
                             new TDBMSup(nullptr, Global), QStringLiteral("Supplier"), QStringLiteral("MSup"),
                             QStringLiteral("Kode Supplier"), [this] { return DBMSup->Browse(); }),
      Record(Record_),
      DBTKorHut(new TDBTKorHut(this, Global)),
      DBTKorHutD(new TDBTKorHutD(this, Global)),
      DBMSup(static_cast<TDBMSup*>(Party->Table)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBTKurs(new TDBTKurs(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPTKorHutInput"));
    setWindowTitle(QStringLiteral("CN/DN Hutang"));
    // From here on the window owns the supplier table and deletes it with its other children.
    DBMSup->setParent(this);

    LabelKdMCurrency = new QLabel(this);
    LabelKdMCurrency->setObjectName(QStringLiteral("LabelKdMCurrency"));
    EditKurs = new TqoFloatEdit(this);
    EditKurs->setObjectName(QStringLiteral("EditKurs"));
    EditKurs->SetAllowNeg(false);
    EditKurs->SetDecimals(6);  // the document's rate column
    EditKurs->setAlignment(Qt::AlignRight);
    LabelKdMCurrencyDefault = new QLabel(this);
    LabelKdMCurrencyDefault->setObjectName(QStringLiteral("LabelKdMCurrencyDefault"));
    auto* kurs = new QHBoxLayout;
    kurs->addWidget(LabelKdMCurrency);
    kurs->addWidget(EditKurs);
    kurs->addWidget(LabelKdMCurrencyDefault);
    kurs->addStretch(1);
    MasterLayout->addWidget(NewCaption(QStringLiteral("Kurs :"), false, "LabelKurs"), 3, 0);
    MasterLayout->addLayout(kurs, 3, 1, 1, 2);
    WatchEditor(EditKurs);
    // editingFinished comes on Enter or when the field loses focus, so the converted total follows
    // then and not on each keystroke.
    connect(EditKurs, &QLineEdit::editingFinished, this, [this] { ShowTotals(); });

    LabelKdMCurrencyDefaultNetto = new QLabel(this);
    LabelKdMCurrencyDefaultNetto->setObjectName(QStringLiteral("LabelKdMCurrencyDefaultNetto"));
    LabelTotalDefault = new QLabel(this);
    LabelTotalDefault->setObjectName(QStringLiteral("LabelTotalDefault"));
    LabelTotalDefault->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BottomLayout->addWidget(LabelKdMCurrencyDefaultNetto, 0, Qt::AlignTop);
    BottomLayout->addWidget(LabelTotalDefault, 0, Qt::AlignTop);

    // Another supplier brings its own currency and the rate of the document's day.
    LinesParty->Changed = [this](int IdMSup) {
        // Must come first: the rate and the lock below depend on the currency fields it sets.
        showCurrency(IdMSup);
        // The default currency has rate 1. For another currency the rate is looked up for the
        // document's date, and 0 is shown when none is found, which leaves the user to enter one
        // before ValidateData passes the field to CheckKurs.
        EditKurs->SetValue(defaultCurrency_ ? 1
                                            : DBTKurs->RateValueAt(idMCurrency_, EditTgl->dateTime()).value_or(0));
        // this->Mode is the window's current mode. A plain Mode would name the constructor's
        // parameter, which the lambda does not capture.
        SetEditorReadOnly(EditKurs, this->Mode == 3 || defaultCurrency_);
        ShowTotals();
    };
    BindDocument(DBTKorHut, DBTKorHutD, Record, &TTKorHut::TglTKorHut);
}

int TFormqoAPTKorHutInput::CorrectionAccount() const
{
    return Global->SettingInfo->GetIdMPrkKoreksiHutang();
}

void TFormqoAPTKorHutInput::showCurrency(int IdMSup)
{
    TMSup sup;
    // With id 0, or when the supplier can't be read, the default currency stands in.
    // defaultCurrency_ then becomes true, so the callers treat the rate as fixed at 1.
    idMCurrency_ = IdMSup != 0 && DBMSup->GetById(IdMSup, sup) ? sup.IdMCurrencyDefault : DBMCurrency->DefaultId();
    defaultCurrency_ = idMCurrency_ == DBMCurrency->DefaultId();
    LabelKdMCurrency->setText(IdMSup != 0 ? sup.KdMCurrencyDefault : QString());
}

void TFormqoAPTKorHutInput::LoadData()
{
    // Mode 1 is a new correction: it starts with the automatic number text, the default currency
    // and rate 1 before the record is shown.
    if (Mode == 1) {
        Record->BuktiTKorHut = AutoGenerateText;
        Record->IdMCurrency = DBMCurrency->DefaultId();
        Record->Kurs = 1;
    }
    ShowSettleDocument(*this, *Record, Record->BuktiTKorHut, Record->TglTKorHut);
    LinesParty->Show(Record->IdMSup);
    showCurrency(Party->Id());
    // Filled from the record after the supplier is shown, so an existing correction displays the
    // rate it was stored with and not the one now on file for its date.
    EditKurs->SetValue(Record->Kurs);
    const QString code = DBMCurrency->DefaultCode();
    LabelKdMCurrencyDefault->setText(QStringLiteral("terhadap ") + code);
    LabelKdMCurrencyDefaultNetto->setText(QStringLiteral("dalam ") + code + QStringLiteral(" :"));
    LoadCorrectionLines();
    if (Mode == 1)
        EditBukti->selectAll();
}

void TFormqoAPTKorHutInput::SetMode(int mode)
{
    TFormqoCorrectionInput::SetMode(mode);
    // Mode 3 locks the rate, and so does a supplier in the default currency. The second test uses
    // the result of the last showCurrency call; before the first one defaultCurrency_ is true and
    // the rate stays locked.
    SetEditorReadOnly(EditKurs, mode == 3 || defaultCurrency_);
}

void TFormqoAPTKorHutInput::ShowTotals()
{
    TFormqoCorrectionInput::ShowTotals();
    // Total is in the supplier's currency: 250 at a rate of 15,000 shows as 3,750,000. The base
    // runs first so that this line works with its current Total.
    LabelTotalDefault->setText(SettleAmountText(Currency::fromDouble(Total.toDouble() * EditKurs->Value())));
}

bool TFormqoAPTKorHutInput::ValidateData()
{
    if (!TFormqoCorrectionInput::ValidateData())
        return false;
    // A rate of 0 would value the correction at nothing in the ledger.
    QString message;
    if (!TDBTKurs::CheckKurs(EditKurs->CurrencyValue(), message)) {
        Global->ShowWarning(message);
        EditKurs->setFocus();
        return false;
    }
    // Lines that cancel out change the payable by nothing (lines all 0 the base refuses).
    if (Total == Currency() && MoneyMoves()) {
        Global->ShowWarning(QStringLiteral("Total Koreksi tidak boleh 0."));
        DBGrid->setFocus();
        return false;
    }
    return true;
}

void TFormqoAPTKorHutInput::CopyToRecord()
{
    Record->TglTKorHut = EditTgl->dateTime();
    Record->IdMSup = Party->Id();
    // The currency is derived again from the supplier being saved, so IdMCurrency always belongs
    // to IdMSup. Keep this call before the line that copies idMCurrency_.
    showCurrency(Record->IdMSup);
    Record->IdMCurrency = idMCurrency_;
    Record->Kurs = EditKurs->Value();
    // Keep this before Total is copied into TotalKoreksi, so that the stored header amount is the
    // one just shown.
    ShowTotals();
    Record->TotalKoreksi = Total;
    Record->Keterangan = EditKeterangan->toPlainText();
}
