/*
 * Edits the opening state of one giro: a status and two amounts, used and replaced. LoadGiro fills
 * the editors from the record's flags and remembers the nominal, which later serves as upper limit
 * and as the used amount of a cleared or bounced giro. A click on a status presets the amounts,
 * and ApplyStatusRules decides which can be typed. On saving, ValidateData checks the amounts,
 * StoreState turns the editors back into record values, and SaveExtra tests the giro's balance
 * under lock.
 */
#include "cashbank/qoKBTSAGiroInputForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

#include "cashbank/qoKBMRef.h"
#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/report/ReportFormat.h"

namespace {
QString notAbove(const QString& What)
{
    return QStringLiteral("%1 harus lebih kecil dari atau sama dengan %2.").arg(What, QStringLiteral("Nominal Giro"));
}
QString notBelowZero()
{
    return QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(QStringLiteral("Jumlah"), QStringLiteral("0"));
}
}  // namespace

TFormqoKBTSAGiroInput::TFormqoKBTSAGiroInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId, int Mode,
                                             const TqoGiroSide& Side_)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode), Side(Side_)
{
    setObjectName(QStringLiteral("FormqoKBT") + Side.SAAlias + QStringLiteral("Input"));
    setWindowTitle(QStringLiteral("Saldo Awal ") + Side.Label);
    SetCaption(LabelKode, QStringLiteral("Kode :"));
    SetCaption(LabelNama, QStringLiteral("Nama :"));
    CheckBoxAktif->hide();
    const auto label = [this](const QString& Name) {
        auto* l = new QLabel(this);
        l->setObjectName(Name);
        return l;
    };
    LabelDrawnOn = label(QStringLiteral("Label") + Side.DrawnOnNama);
    LabelParty = label(QStringLiteral("Label") + Side.PartyNama);
    LabelNominal = label(QStringLiteral("LabelNominal"));
    RadioGroupStatus = new QGroupBox(QStringLiteral("Status Giro"), this);
    RadioGroupStatus->setObjectName(QStringLiteral("RadioGroupStatus"));
    auto* buttons = new QButtonGroup(RadioGroupStatus);
    auto* row = new QHBoxLayout(RadioGroupStatus);
    static const char* const kItems[] = {"Baru", "Cair", "Tolak"};
    // Same order as kItems and as the enum: the index becomes the button id, so id 0 is Baru, 1
    // Cair and 2 Tolak, which statusClicked compares with the enum.
    QRadioButton** radios[] = {&RadioBaru, &RadioCair, &RadioTolak};
    for (int i = 0; i < 3; ++i) {
        *radios[i] = new QRadioButton(QString::fromLatin1(kItems[i]), RadioGroupStatus);
        (*radios[i])->setObjectName(QStringLiteral("Radio") + QString::fromLatin1(kItems[i]));
        buttons->addButton(*radios[i], i);
        row->addWidget(*radios[i]);
    }
    row->addStretch();
    // idClicked comes from a user's click and not from setChecked, so SetStatus while loading
    // leaves the record's amounts alone.
    connect(buttons, &QButtonGroup::idClicked, this, [this](int Id) { statusClicked(Id); });
    const auto amount = [this](const char* Name) {
        auto* e = new TqoFloatEdit(this);
        e->setObjectName(QString::fromLatin1(Name));
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        e->SetCurrencyValue(Currency());
        WatchEditor(e);
        return e;
    };
    EditJmlPakai = amount("EditJmlPakai");
    EditJmlGanti = amount("EditJmlGanti");
    Details_ = new QFormLayout;
    Details_->addRow(Side.DrawnOnCaption + QStringLiteral(" :"), LabelDrawnOn);
    Details_->addRow(Side.PartyCaption + QStringLiteral(" :"), LabelParty);
    Details_->addRow(QStringLiteral("Nominal :"), LabelNominal);
    Details_->addRow(RadioGroupStatus);
    Details_->addRow(QStringLiteral("Jumlah Terpakai :"), EditJmlPakai);
    Details_->addRow(QStringLiteral("Jumlah Diganti :"), EditJmlGanti);
    DetailLayout->insertLayout(0, Details_);
}

void TFormqoKBTSAGiroInput::AddStatusRow(const QString& Caption, QWidget* Field)
{
    int row = 0;
    QFormLayout::ItemRole role;
    // The status box is the fourth row, index 3, after drawn-on, party and nominal, so the new row
    // gets index 4, ahead of the used amount.
    Details_->getWidgetPosition(RadioGroupStatus, &row, &role);
    Details_->insertRow(row + 1, Caption, Field);
}

int TFormqoKBTSAGiroInput::Status() const
{
    return RadioTolak->isChecked() ? Tolak : RadioCair->isChecked() ? Cair : Baru;
}

void TFormqoKBTSAGiroInput::SetStatus(int S)
{
    (S == Tolak ? RadioTolak : S == Cair ? RadioCair : RadioBaru)->setChecked(true);
}

void TFormqoKBTSAGiroInput::FormShow()
{
    const qint32 color = Global->Setting->Color.FieldReadOnlyColor;
    EditJmlPakai->SetReadOnlyColor(color);
    EditJmlGanti->SetReadOnlyColor(color);
    // Loading must follow this line, or the record's status would fall back to Baru.
    SetStatus(Baru);
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoKBTSAGiroInput::LoadGiro(const QString& Kode, const QString& Nama, const QString& DrawnOn,
                                     const QString& Party, Currency Nominal, bool IsCair, bool IsTolak,
                                     Currency JmlPakai, Currency JmlGanti)
{
    Nominal_ = Nominal;
    EditKode->setText(Kode);
    EditNama->setText(Nama);
    LabelDrawnOn->setText(DrawnOn);
    LabelParty->setText(Party);
    LabelNominal->setText(ReportFormat::formatDecimal(Nominal.toSql(), QStringLiteral("#,##0.00#####;(#,##0.00#####)"),
                                                      QLocale().decimalPoint().front(),
                                                      QLocale().groupSeparator().front()));
    // Tolak is tested first because a bounced giro is stored with both flags set; testing IsCair
    // first would show it as Cair.
    SetStatus(IsTolak ? Tolak : IsCair ? Cair : Baru);
    EditJmlPakai->SetCurrencyValue(JmlPakai);
    EditJmlGanti->SetCurrencyValue(JmlGanti);
}

void TFormqoKBTSAGiroInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    SetEditorReadOnly(EditKode, true);
    SetEditorReadOnly(EditNama, true);
    SetEditorReadOnly(EditKeterangan, mode == 3);
    RadioGroupStatus->setEnabled(mode != 3);
    ApplyStatusRules();
}

void TFormqoKBTSAGiroInput::ApplyStatusRules()
{
    // Reads the member Mode, so SetMode calls this only after the base has run. Baru opens the
    // used amount, Tolak the replaced amount, Cair neither.
    const bool view = Mode == 3;
    SetEditorReadOnly(EditJmlPakai, view || Status() != Baru);
    SetEditorReadOnly(EditJmlGanti, view || Status() != Tolak);
}

void TFormqoKBTSAGiroInput::statusClicked(int S)
{
    // With a nominal of 1,000, Cair sets used to 1,000 and replaced to 0, while Tolak sets used to
    // 1,000 and keeps replaced for typing. Baru changes neither amount.
    if (S == Cair || S == Tolak)
        EditJmlPakai->SetCurrencyValue(Nominal_);
    if (S == Cair)
        EditJmlGanti->SetCurrencyValue(Currency());
    ApplyStatusRules();
    Modified = true;
}

bool TFormqoKBTSAGiroInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData() || !ValidateStatus())
        return false;
    const int s = Status();
    const Currency pakai = EditJmlPakai->CurrencyValue(), ganti = EditJmlGanti->CurrencyValue();
    // The limit is inclusive: a Baru giro of 1,000 may be 1,000 used, not 1,000.01. Cair and Tolak
    // skip this test, since StoreState writes the nominal for them.
    if (s == Baru && pakai > Nominal_)
        return Refuse(notAbove(QStringLiteral("Jumlah Terpakai")), EditJmlPakai);
    if (pakai < Currency())
        return Refuse(notBelowZero(), EditJmlPakai);
    if (s == Tolak && ganti > Nominal_)
        return Refuse(notAbove(QStringLiteral("Jumlah Penggantian Giro")), EditJmlGanti);
    if (ganti < Currency())
        return Refuse(notBelowZero(), EditJmlGanti);
    return true;
}

bool TFormqoKBTSAGiroInput::SaveExtra()
{
    Currency saldo;
    if (!TDBMRef::LockedGiroSaldo(Global, Side.MK, GiroId(), saldo))
        return false;
    // Zero is accepted, as the giro is then exactly used up; a balance of -100 means 100 too much
    // is taken, and the save is refused.
    if (saldo < Currency()) {
        Global->ShowWarning(UsedElsewhereText(QStringLiteral("Giro No. ") + GiroKode()));
        return false;
    }
    return true;
}

void TFormqoKBTSAGiroInput::StoreState(bool& IsCair, bool& IsTolak, Currency& JmlPakai, Currency& JmlGanti) const
{
    JmlPakai = EditJmlPakai->CurrencyValue();
    JmlGanti = EditJmlGanti->CurrencyValue();
    switch (Status()) {
    case Baru:
        IsTolak = IsCair = false;
        // A replaced amount left in the editor from an earlier Tolak is dropped here.
        JmlGanti = Currency();
        break;
    case Cair:
        IsTolak = false;
        IsCair = true;
        JmlPakai = Nominal_;
        JmlGanti = Currency();
        break;
    // Tolak: both flags are set, because the giro bounced after clearing, and the replaced amount
    // read above stands. For 1,000 with 300 replaced the record gets used 1,000, replaced 300.
    default:
        IsTolak = IsCair = true;
        JmlPakai = Nominal_;
    }
}
