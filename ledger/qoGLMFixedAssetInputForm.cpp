/*
 * Edits one fixed asset and keeps its price, life and monthly amount in step. The constructor
 * builds the editors and connects the three number fields to priceLeft, lifeLeft and monthlyLeft,
 * which work out the dependent figures. LoadData fills the editors, SetMode locks those that the
 * mode or a posted month closes, and ValidateData checks the input before CopyToRecord puts it
 * into Record. SaveExtra then remembers the two accounts, which LoadData offers for the next new
 * asset.
 */
#include "ledger/qoGLMFixedAssetInputForm.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/qoExtEdits.h"
#include "forms/qoFormParts.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/qoSYGlobalInfo.h"
#include "ledger/qoGLLReportForm.h"
#include "ledger/qoGLMPrkInputForm.h"

namespace {

// Num / Den to the nearest whole number, exact halves to the even neighbour.
qint64 roundedQuotient(qint64 Num, qint64 Den)
{
    // The rounding below needs a positive divisor, so the sign moves to Num. Den must not be 0;
    // both callers rule that out first.
    if (Den < 0) {
        Num = -Num;
        Den = -Den;
    }
    qint64 q = Num / Den;
    qint64 r = Num % Den;
    // C++ division cuts toward zero, so a negative remainder is turned into a floor quotient with
    // a remainder from 0 to below Den. For -7 / 2, q = -3 and r = -1 become q = -4 and r = 1.
    if (r < 0) {
        r += Den;
        --q;
    }
    // Doubling the remainder in 128 bits cannot overflow, whatever Den is. On an exact half an odd
    // quotient goes up: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    const __int128 twice = __int128(r) * 2;
    if (twice > Den || (twice == Den && (q % 2 != 0)))
        ++q;
    return q;
}

TqoFloatEdit* amountEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoFloatEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setAlignment(Qt::AlignRight);
    return e;
}

TqoIntegerEdit* wholeEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TqoIntegerEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

TFormqoGLMFixedAssetInput::TFormqoGLMFixedAssetInput(QWidget* Owner, TqoGlobal* Global,
                                                     TMUser* User, int MenuId,
                                                     TMFixedAsset* Record, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record),
      DBMFixedAsset(new TDBMFixedAsset(this, Global)),
      DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoGLMFixedAssetInput"));
    setWindowTitle(QStringLiteral("Master Asset Tetap"));
    // The active flag has no visible editor here, and CopyToRecord leaves Aktif alone, so the
    // record keeps the value it has.
    CheckBoxAktif->hide();
    SetCaption(LabelKode, QStringLiteral("Kode Asset :"), true);
    SetCaption(LabelNama, QStringLiteral("Deskripsi :"), true);

    EditTglPerolehan = new TqoDateTimePicker(this);
    EditTglPerolehan->setObjectName(QStringLiteral("EditTglPerolehan"));
    EditTglPerolehan->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditTglPerolehan->setCalendarPopup(true);
    EditHargaPerolehan = amountEdit(this, "EditHargaPerolehan");
    EditUmurEkonomis = wholeEdit(this, "EditUmurEkonomis");
    // A negative life can be typed; lifeLeft ignores it and CheckAmounts refuses it on save.
    EditUmurEkonomis->SetAllowNeg(true);
    EditNilaiDepresiasi = amountEdit(this, "EditNilaiDepresiasi");
    EditPeriodeDepresiasi = wholeEdit(this, "EditPeriodeDepresiasi");
    EditAkkDepresiasi = amountEdit(this, "EditAkkDepresiasi");
    EditNilaiBuku = amountEdit(this, "EditNilaiBuku");

    // The two accounts, both added from Shift+F3; the add button sits on the first row.
    const auto account = [this](const QString& Stem) {
        // The member is named through this because the lambda captures nothing else, and the
        // constructor's own Global parameter hides it.
        auto* f = new TqoLookupField(this, this->Global, DBMPrk, Stem);
        f->Subject = QStringLiteral("Kode Akun");
        f->InactiveSubject = QStringLiteral("Kode akun");
        f->Browse = [this] { return DBMPrk->Browse(); };
        OfferAddMaster<TFormqoGLMPrkInput, TMPrk>(f, MPrkMenuId);
        f->Edit->setMaximumWidth(110);
        return f;
    };
    AkunBiaya = account(QStringLiteral("MPrkBiaya"));
    AkunBiaya->ButtonAdd->setObjectName(QStringLiteral("ButtonAddMPrk"));
    AkunBiaya->ButtonAdd->setToolTip(QStringLiteral("Tambah Akun"));
    AkunAkumulasi = account(QStringLiteral("MPrkAkumulasi"));
    AkunAkumulasi->AddButtonShown = false;
    // These members are shortcuts to widgets the two lookup fields already hold, not further
    // editors. They can be set just after both fields exist.
    EditKdMPrkBiaya = AkunBiaya->Edit;
    ButtonBrowseMPrkBiaya = AkunBiaya->ButtonBrowse;
    ButtonAddMPrk = AkunBiaya->ButtonAdd;
    LabelNmMPrkBiaya = AkunBiaya->LabelNama;
    EditKdMPrkAkumulasi = AkunAkumulasi->Edit;
    ButtonBrowseMPrkAkumulasi = AkunAkumulasi->ButtonBrowse;
    LabelNmMPrkAkumulasi = AkunAkumulasi->LabelNama;

    auto* unit = new QHBoxLayout;
    unit->addWidget(EditUmurEkonomis);
    unit->addWidget(new QLabel(QStringLiteral("bulan"), this));
    unit->addStretch();
    auto* grid = new QGridLayout;
    int row = 0;
    // Puts one caption and its editor on the next free row. A Layout, when given, replaces Editor
    // and spans the three remaining columns; otherwise the editor takes Span columns.
    const auto add = [&](const QString& Caption, QWidget* Editor, QLayout* Layout = nullptr,
                         bool Required = false, int Span = 1) {
        grid->addWidget(NewCaption(Caption, Required), row, 0);
        if (Layout)
            grid->addLayout(Layout, row, 1, 1, 3);
        else
            grid->addWidget(Editor, row, 1, 1, Span);
        ++row;
    };
    add(QStringLiteral("Tgl Perolehan :"), EditTglPerolehan);
    add(QStringLiteral("Harga Perolehan :"), EditHargaPerolehan);
    add(QStringLiteral("Umur Ekonomis :"), nullptr, unit);
    add(QStringLiteral("Nilai Depresiasi :"), EditNilaiDepresiasi);
    // The posting run's values beside the amounts they follow from.
    grid->addWidget(NewCaption(QStringLiteral("Periode :")), 0, 2);
    // The right-hand pairs use fixed rows that follow the order of the add calls above: 0 is the
    // date, 1 the price and 3 the monthly amount. Row 2 is left out because the life's layout
    // spans it. A row inserted above means changing these numbers too.
    grid->addWidget(EditPeriodeDepresiasi, 0, 3);
    grid->addWidget(NewCaption(QStringLiteral("Akumulasi :")), 1, 2);
    grid->addWidget(EditAkkDepresiasi, 1, 3);
    grid->addWidget(NewCaption(QStringLiteral("Nilai Buku :")), 3, 2);
    grid->addWidget(EditNilaiBuku, 3, 3);
    add(QStringLiteral("Akun Biaya :"), AkunBiaya, nullptr, true, 3);
    add(QStringLiteral("Akun Akumulasi :"), AkunAkumulasi, nullptr, true, 3);
    DetailLayout->insertLayout(0, grid);

    for (QWidget* e : std::initializer_list<QWidget*>{
             EditTglPerolehan, EditHargaPerolehan, EditUmurEkonomis, EditNilaiDepresiasi,
             EditPeriodeDepresiasi, EditAkkDepresiasi, EditNilaiBuku, EditKdMPrkBiaya,
             EditKdMPrkAkumulasi})
        WatchEditor(e);
    // Each works out the others only when left with a new number: a refused text (kept in
    // its field) or a field the focus only passed through changes nothing typed elsewhere.
    connect(EditHargaPerolehan, &TqoNumberEdit::NumberLeft, this, [this] { priceLeft(); });
    connect(EditUmurEkonomis, &TqoNumberEdit::NumberLeft, this, [this] { lifeLeft(); });
    connect(EditNilaiDepresiasi, &TqoNumberEdit::NumberLeft, this, [this] { monthlyLeft(); });
    resize(width(), 520);
    BindTable(DBMFixedAsset, Record);
    AllowSaveAs = true;
}

void TFormqoGLMFixedAssetInput::ApplyColors()
{
    TFormqoMasterInputSimple::ApplyColors();
    qoGLLightGroupTexts(Global->Setting->Color, {ShapeId, ShapeDetail});
}

void TFormqoGLMFixedAssetInput::FormShow()
{
    // The colour is read from the settings at each showing and given to the six number fields, all
    // of which SetMode can make read-only.
    const qint32 color = Global->Setting->Color.FieldReadOnlyColor;
    EditHargaPerolehan->SetReadOnlyColor(color);
    EditUmurEkonomis->SetReadOnlyColor(color);
    EditNilaiDepresiasi->SetReadOnlyColor(color);
    EditPeriodeDepresiasi->SetReadOnlyColor(color);
    EditAkkDepresiasi->SetReadOnlyColor(color);
    EditNilaiBuku->SetReadOnlyColor(color);
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoGLMFixedAssetInput::LoadData()
{
    TMFixedAsset& r = *Record;
    // A new asset takes the accounts remembered by SaveExtra, replacing whatever the record held,
    // before the lookup fields are filled from it.
    if (Mode == 1) {
        r.IdMPrkBiaya = Global->SettingInfo->GetIdMPrkBiayaPenyusutanDefault();
        r.IdMPrkAkumulasi = Global->SettingInfo->GetIdMPrkAkumulasiPenyusutanDefault();
    }
    EditKode->setText(r.KdMFixedAsset);
    EditNama->setText(r.NmMFixedAsset);
    EditTglPerolehan->setDateTime(r.TglPerolehan);
    EditHargaPerolehan->SetCurrencyValue(r.HargaPerolehan);
    EditUmurEkonomis->SetValue(r.UmurEkonomis);
    EditNilaiDepresiasi->SetCurrencyValue(r.NilaiDepresiasi);
    EditPeriodeDepresiasi->SetValue(r.PeriodeDepresiasi);
    EditAkkDepresiasi->SetCurrencyValue(r.AkkDepresiasi);
    EditNilaiBuku->SetCurrencyValue(r.NilaiBuku);
    EditKeterangan->setPlainText(r.Keterangan);
    AkunBiaya->SetId(r.IdMPrkBiaya);
    AkunAkumulasi->SetId(r.IdMPrkAkumulasi);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate,
                                          r.TglUpdate));
}

void TFormqoGLMFixedAssetInput::SetMode(int mode)
{
    QString message;
    // Mode 1 skips the check, so a copy of a depreciated asset opens with its date, price and life
    // free. A check that could not run counts as posted and keeps them locked. The text is not
    // used here.
    Posted = mode != 1 && DBMFixedAsset->CheckPosted(Record->IdMFixedAsset, Record->NmMFixedAsset,
                                                     message);
    TFormqoMasterInputSimple::SetMode(mode);
    const bool view = mode == 3;
    // These locks come after the base SetMode, so they have the last word on their editors.
    SetEditorReadOnly(EditTglPerolehan, Posted || view);
    SetEditorReadOnly(EditHargaPerolehan, Posted || view);
    SetEditorReadOnly(EditUmurEkonomis, Posted || view);
    // A posted month does not close the monthly amount. Leaving it with a new number still
    // recalculates the life through monthlyLeft, although the life itself is then read-only.
    SetEditorReadOnly(EditNilaiDepresiasi, view);
    for (QWidget* e : std::initializer_list<QWidget*>{EditPeriodeDepresiasi, EditAkkDepresiasi,
                                                      EditNilaiBuku})
        SetEditorReadOnly(e, true);
}

void TFormqoGLMFixedAssetInput::lifeLeft()
{
    // A life the save refuses (0 or less) works out no monthly amount.
    const qint64 months = EditUmurEkonomis->Value();
    // Multiplying the months by the raw value of one unit cancels the scale of the raw price, so
    // the quotient is in whole units: a price of 1000 over 48 months is 20.83 and gives 21. An
    // exact half such as 100 over 8 months, 12.5, gives 12.
    if (months > 0)
        EditNilaiDepresiasi->SetCurrencyValue(Currency::fromUnits(roundedQuotient(
            EditHargaPerolehan->CurrencyValue().raw(), months * Currency::fromUnits(1).raw())));
}

void TFormqoGLMFixedAssetInput::priceLeft()
{
    // A new price keeps the life and changes the monthly amount. The book value shown is then the
    // price less the accumulation: 1200 less 300 gives 900.
    lifeLeft();
    EditNilaiBuku->SetCurrencyValue(EditHargaPerolehan->CurrencyValue() -
                                    EditAkkDepresiasi->CurrencyValue());
}

void TFormqoGLMFixedAssetInput::monthlyLeft()
{
    const Currency monthly = EditNilaiDepresiasi->CurrencyValue();
    // The life is the months already depreciated plus those the book value still lasts: 12 months
    // done, 900 left and 100 a month give 12 + 9 = 21. A monthly amount of zero would be a
    // division by zero, so the life then stays as it is.
    if (!monthly.isZero())
        EditUmurEkonomis->SetValue(qint32(
            EditPeriodeDepresiasi->Value() +
            roundedQuotient(EditNilaiBuku->CurrencyValue().raw(), monthly.raw())));
}

bool TFormqoGLMFixedAssetInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    // Returns false so that each check can warn, set the focus and leave in one statement.
    const auto refuse = [this](const QString& Text, QWidget* Editor) {
        Global->ShowWarning(Text);
        Editor->setFocus();
        return false;
    };
    const QString kode = EditKode->text().trimmed();
    if (kode.isEmpty())
        return refuse(RequiredText(QStringLiteral("Kode Asset")), EditKode);
    // Asked for a new asset alone, since an edit that keeps its code would meet its own stored
    // row.
    if (Mode == 1 && DBMFixedAsset->KodeExists(kode))
        return refuse(ExistsText(QStringLiteral("Kode Asset ") + kode), EditKode);
    if (EditNama->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Deskripsi asset")), EditNama);
    const struct {
        TqoLookupField* field;
        const char* caption;
    } accounts[] = {{AkunBiaya, "Kode Akun Biaya Penyusutan"},
                    {AkunAkumulasi, "Kode Akun Akumulasi Penyusutan"}};
    for (const auto& a : accounts) {
        if (a.field->Edit->text().trimmed().isEmpty())
            return refuse(RequiredText(QString::fromLatin1(a.caption)), a.field->Edit);
        // Runs for the expense account first and then the accumulation account; the first one that
        // fails ends the validation with no warning added here.
        if (!a.field->Recheck())
            return false;
    }
    // Straight-line depreciation needs a price, a life and a monthly amount above zero.
    TMFixedAsset typed;
    // A scratch record carries the three amounts to the table's check, so Record stays untouched
    // if the save is refused.
    typed.HargaPerolehan = EditHargaPerolehan->CurrencyValue();
    typed.UmurEkonomis = EditUmurEkonomis->Value();
    typed.NilaiDepresiasi = EditNilaiDepresiasi->CurrencyValue();
    QString message;
    if (!DBMFixedAsset->CheckAmounts(typed, message)) {
        // Repeats the order of CheckAmounts, so the focus lands on the field its message names. If
        // that field is disabled, the focus goes to the description instead.
        QWidget* editor = typed.HargaPerolehan > Currency() ? (typed.UmurEkonomis > 0
                                                                   ? static_cast<QWidget*>(EditNilaiDepresiasi)
                                                                   : EditUmurEkonomis)
                                                            : EditHargaPerolehan;
        return refuse(message, editor->isEnabled() ? editor : EditNama);
    }
    return true;
}

void TFormqoGLMFixedAssetInput::CopyToRecord()
{
    TMFixedAsset& r = *Record;
    r.KdMFixedAsset = EditKode->text().trimmed();
    r.NmMFixedAsset = EditNama->text().trimmed();
    // The time of day is dropped; the acquisition date is kept as midnight.
    r.TglPerolehan = QDateTime(EditTglPerolehan->date(), QTime(0, 0));
    r.HargaPerolehan = EditHargaPerolehan->CurrencyValue();
    r.UmurEkonomis = EditUmurEkonomis->Value();
    r.NilaiDepresiasi = EditNilaiDepresiasi->CurrencyValue();
    // The run's three values are copied just as shown, but the table's save does not take them
    // from the record.
    r.PeriodeDepresiasi = EditPeriodeDepresiasi->Value();
    r.AkkDepresiasi = EditAkkDepresiasi->CurrencyValue();
    r.NilaiBuku = EditNilaiBuku->CurrencyValue();
    r.IdMPrkBiaya = AkunBiaya->Id();
    r.IdMPrkAkumulasi = AkunAkumulasi->Id();
    r.Keterangan = EditKeterangan->toPlainText();
}

bool TFormqoGLMFixedAssetInput::SaveExtra()
{
    // Reads the accounts from Record, not from the fields, so CopyToRecord must have run before.
    Global->SettingInfo->SetIdMPrkBiayaPenyusutanDefault(Record->IdMPrkBiaya);
    Global->SettingInfo->SetIdMPrkAkumulasiPenyusutanDefault(Record->IdMPrkAkumulasi);
    return true;
}
