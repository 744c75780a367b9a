/*
 * Enters or changes one dated rate. LoadData carries the record into the editors and CopyToRecord
 * carries it back, with ValidateData checking the input for a day already taken and for a rate
 * that is too small. The mode decides what may be typed: the day only in mode 1, the rate in any
 * mode but 3.
 */
#include "ledger/qoGLTKursInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoDateText.h"
#include "foundation/qoGlobal.h"
#include "platform/ui/qoFormPaint.h"
#include "ledger/qoGLTKurs.h"
#include "foundation/qoSYMUser.h"

TFormqoGLTKursInput::TFormqoGLTKursInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId, TTKurs* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTKurs(new TDBTKurs(this, Global))
{
    setWindowTitle(QStringLiteral("Kurs Mata Uang"));
    // A rate has no code, name or active flag of its own.
    ShapeId->hide();
    LabelNmMCurrency = new QLabel(this);
    LabelNmMCurrency->setObjectName(QStringLiteral("LabelNmMCurrency"));
    LabelNmMCurrencyDefault = new QLabel(this);
    LabelNmMCurrencyDefault->setObjectName(QStringLiteral("LabelNmMCurrencyDefault"));
    EditTglKurs = new TqoDateTimePicker(this);
    EditTglKurs->setObjectName(QStringLiteral("EditTglKurs"));
    EditTglKurs->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditKurs = new TqoFloatEdit(this);
    EditKurs->setObjectName(QStringLiteral("EditKurs"));
    WatchEditor(EditTglKurs);
    WatchEditor(EditKurs);
    auto* rows = new QGridLayout;
    rows->addWidget(NewCaption(QStringLiteral("Mata Uang :")), 0, 0);
    rows->addWidget(LabelNmMCurrency, 0, 1);
    rows->addWidget(NewCaption(QStringLiteral("terhadap :")), 1, 0);
    rows->addWidget(LabelNmMCurrencyDefault, 1, 1);
    rows->addWidget(NewCaption(QStringLiteral("Tgl Kurs :"), true), 2, 0);
    rows->addWidget(EditTglKurs, 2, 1);
    rows->addWidget(NewCaption(QStringLiteral("Kurs :"), true), 3, 0);
    rows->addWidget(EditKurs, 3, 1);
    rows->setColumnStretch(2, 1);
    // Index 0 puts these rows above whatever DetailLayout already holds.
    DetailLayout->insertLayout(0, rows);
    BindTable(DBTKurs, Record);
}

void TFormqoGLTKursInput::ApplyColors()
{
    TFormqoMasterInputSimple::ApplyColors();
    // The group paints its text in its own dark colour; the captions and names on it are
    // written in the light one so they can be read.
    if (!ShapeDetail)
        return;
    // The search goes through all levels below ShapeDetail, so labels inside nested widgets change
    // too. Only the text colour is replaced, on a copy of the label's own palette, which keeps its
    // other colours.
    for (QLabel* label : ShapeDetail->findChildren<QLabel*>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, qoWindowsColor(Global->Setting->Color.FormLightColor));
        label->setPalette(p);
    }
}

void TFormqoGLTKursInput::LoadData()
{
    // Both names come from the record without a lookup; for a new rate the list window has put
    // them there beforehand.
    LabelNmMCurrency->setText(Record->NmMCurrency);
    LabelNmMCurrencyDefault->setText(Record->NmMCurrencyDefault);
    EditTglKurs->setDateTime(Record->TglTKurs);
    EditKurs->SetCurrencyValue(Record->Kurs);
    EditKeterangan->setPlainText(Record->Keterangan);
    LabelUser->setText(CreatedUpdatedText(Record->IdMUserCreate, Record->IdMUserUpdate,
                                          Record->TglCreate, Record->TglUpdate));
}

// The base runs first, so the locks set here have the last word. The focus goes to the day for a
// new rate and otherwise to the rate, since the day is locked then.
void TFormqoGLTKursInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    // An existing rate never moves to another day.
    SetEditorReadOnly(EditTglKurs, mode != 1);
    SetEditorReadOnly(EditKurs, mode == 3);
    (mode == 1 ? static_cast<QWidget*>(EditTglKurs) : EditKurs)->setFocus();
}

bool TFormqoGLTKursInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    // The time of day is dropped just as CopyToRecord drops it, so the day asked about is the day
    // stored: 5 March 14:30 becomes the start of 5 March.
    const QDateTime tgl = EditTglKurs->date().startOfDay();
    // The order of the conditions matters: the table is asked only for a new rate, and the user
    // only when that day already has one. Any answer but Yes returns to the day; after Yes the
    // save overwrites the existing rate.
    if (Mode == 1 && DBTKurs->RateExists(Record->IdMCurrency, tgl) &&
        Global->Confirm(QStringLiteral("Kurs tanggal '%1' sudah ada. Dilanjutkan ?")
                            .arg(DateText(tgl.date(), QStringLiteral("dd MMM yyyy")))) !=
            TqoDialogService::Yes) {
        EditTglKurs->setFocus();
        return false;
    }
    QString message;
    // WriteRow refuses such a rate as well, but checking here keeps the window open with the focus
    // on the field. A rate of 0.004 is refused, as it is 0.00 at two decimals.
    if (!TDBTKurs::CheckKurs(EditKurs->CurrencyValue(), message)) {
        Global->ShowWarning(message);
        EditKurs->setFocus();
        return false;
    }
    return true;
}

// The currency ids are left alone, so they stay as the record brought them.
void TFormqoGLTKursInput::CopyToRecord()
{
    Record->TglTKurs = EditTglKurs->date().startOfDay();
    Record->Kurs = EditKurs->CurrencyValue();
    Record->Keterangan = EditKeterangan->toPlainText();
}
