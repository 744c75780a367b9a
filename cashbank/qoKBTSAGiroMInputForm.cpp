#include "cashbank/qoKBTSAGiroMInputForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "cashbank/qoKBMRek.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "platform/report/ReportFormat.h"

namespace {
QString notAbove(const QString& What) { return QStringLiteral("%1 harus lebih kecil dari atau sama dengan %2.").arg(What, QStringLiteral("Nominal Giro")); }
QString notBelowZero() { return QStringLiteral("%1 harus lebih besar dari atau sama dengan %2.").arg(QStringLiteral("Jumlah"), QStringLiteral("0")); }
}  // namespace

TFormqoKBTSAGiroMInput::TFormqoKBTSAGiroMInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                               TTSAGiroM* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBTSAGiroM(new TDBTSAGiroM(this, Global)),
      DBMRek(new TDBMRek(this, Global))
{
    setObjectName(QStringLiteral("FormqoKBTSAGiroMInput"));
    setWindowTitle(QStringLiteral("Saldo Awal Giro Masuk"));
    SetCaption(LabelKode, QStringLiteral("Kode :"));
    SetCaption(LabelNama, QStringLiteral("Nama :"));
    CheckBoxAktif->hide();
    const auto label = [this](const char* Name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(Name));
        return l;
    };
    LabelNmMBank = label("LabelNmMBank");
    LabelNmMCust = label("LabelNmMCust");
    LabelNominal = label("LabelNominal");
    RadioGroupStatus = new QGroupBox(QStringLiteral("Status Giro"), this);
    RadioGroupStatus->setObjectName(QStringLiteral("RadioGroupStatus"));
    auto* buttons = new QButtonGroup(RadioGroupStatus);
    auto* row = new QHBoxLayout(RadioGroupStatus);
    int index = 0;
    for (QRadioButton** b : {&RadioBaru, &RadioCair, &RadioTolak}) {
        static const char* const kItems[] = {"Baru", "Cair", "Tolak"};
        *b = new QRadioButton(QString::fromLatin1(kItems[index]), RadioGroupStatus);
        (*b)->setObjectName(QStringLiteral("Radio") + QString::fromLatin1(kItems[index]));
        buttons->addButton(*b, index++);
        row->addWidget(*b);
    }
    row->addStretch();
    connect(buttons, &QButtonGroup::idClicked, this, [this](int Id) { statusClicked(Id); });
    RekCair = new TqoLookupField(this, Global, DBMRek, QStringLiteral("MRekCair"));
    RekCair->Subject = QStringLiteral("No. Rekening");
    RekCair->Browse = [this] { return DBMRek->Browse(); };
    RekCair->ButtonBrowse->setToolTip(QStringLiteral("Browse"));
    EditKdMRekCair = RekCair->Edit;
    LabelNmMRekCair = RekCair->LabelNama;
    const auto amount = [this](const char* Name) {
        auto* e = new TqoFloatEdit(this);
        e->setObjectName(QString::fromLatin1(Name));
        e->setMaximumWidth(160);
        WatchEditor(e);
        return e;
    };
    EditJmlPakai = amount("EditJmlPakai");
    EditJmlGanti = amount("EditJmlGanti");
    WatchEditor(EditKdMRekCair);
    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& [caption, field] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Bank :", LabelNmMBank},
             {"Customer :", LabelNmMCust},
             {"Nominal :", LabelNominal},
             {nullptr, RadioGroupStatus},
             {"Cair ke Rek :", RekCair},
             {"Jumlah Terpakai :", EditJmlPakai},
             {"Jumlah Diganti :", EditJmlGanti}}) {
        if (caption)
            grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        grid->addWidget(field, r++, 1);
    }
    DetailLayout->insertLayout(0, grid);
    BindTable(DBTSAGiroM, Record);
}

int TFormqoKBTSAGiroMInput::Status() const { return RadioTolak->isChecked() ? Tolak : RadioCair->isChecked() ? Cair : Baru; }

void TFormqoKBTSAGiroMInput::SetStatus(int S)
{
    (S == Tolak ? RadioTolak : S == Cair ? RadioCair : RadioBaru)->setChecked(true);
}

void TFormqoKBTSAGiroMInput::FormShow()
{
    const qint32 color = Global->Setting->Color.FieldReadOnlyColor;
    EditJmlPakai->SetReadOnlyColor(color);
    EditJmlGanti->SetReadOnlyColor(color);
    SetStatus(Baru);
    TFormqoMasterInputSimple::FormShow();
}

void TFormqoKBTSAGiroMInput::LoadData()
{
    const TTSAGiroM& r = *Record;
    EditKode->setText(r.KdMGiroM);
    EditNama->setText(r.NmMGiroM);
    LabelNmMBank->setText(r.NmMBank);
    LabelNmMCust->setText(r.NmMCust);
    LabelNominal->setText(ReportFormat::formatDecimal(r.Nominal.toSql(), QStringLiteral("#,##0.00#####;(#,##0.00#####)"),
                                                      QLocale().decimalPoint().front(), QLocale().groupSeparator().front()));
    RekCair->SetId(r.IdMRekCair);
    SetStatus(r.IsTolak ? Tolak : r.IsCair ? Cair : Baru);
    EditJmlPakai->SetCurrencyValue(r.JmlPakai);
    EditJmlGanti->SetCurrencyValue(r.JmlGanti);
    EditKeterangan->setPlainText(r.Keterangan);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
    applyStatusRules();
}

void TFormqoKBTSAGiroMInput::SetMode(int mode)
{
    TFormqoMasterInputSimple::SetMode(mode);
    SetEditorReadOnly(EditKode, true);
    SetEditorReadOnly(EditNama, true);
    SetEditorReadOnly(EditKeterangan, mode == 3);
    RadioGroupStatus->setEnabled(mode != 3);
    applyStatusRules();
}

void TFormqoKBTSAGiroMInput::applyStatusRules()
{
    const bool view = Mode == 3;
    const int s = Status();
    SetEditorReadOnly(EditKdMRekCair, view || s != Cair);
    RekCair->ButtonBrowse->setEnabled(!view && s == Cair);
    SetEditorReadOnly(EditJmlPakai, view || s != Baru);
    SetEditorReadOnly(EditJmlGanti, view || s != Tolak);
}

void TFormqoKBTSAGiroMInput::statusClicked(int S)
{
    if (S == Cair || S == Tolak)
        EditJmlPakai->SetCurrencyValue(Record->Nominal);
    if (S == Cair)
        EditJmlGanti->SetCurrencyValue(Currency());
    applyStatusRules();
    Modified = true;
}

bool TFormqoKBTSAGiroMInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData())
        return false;
    const int s = Status();
    if (s == Cair) {
        if (EditKdMRekCair->text().trimmed().isEmpty())
            return Refuse(RequiredText(QStringLiteral("No. Rekening")), EditKdMRekCair);
        if (!RekCair->Recheck())
            return false;
    }
    const Currency pakai = EditJmlPakai->CurrencyValue(), ganti = EditJmlGanti->CurrencyValue();
    if (s == Baru && pakai > Record->Nominal)
        return Refuse(notAbove(QStringLiteral("Jumlah Terpakai")), EditJmlPakai);
    if (pakai < Currency())
        return Refuse(notBelowZero(), EditJmlPakai);
    if (s == Tolak && ganti > Record->Nominal)
        return Refuse(notAbove(QStringLiteral("Jumlah Penggantian Giro")), EditJmlGanti);
    if (ganti < Currency())
        return Refuse(notBelowZero(), EditJmlGanti);
    return true;
}

void TFormqoKBTSAGiroMInput::CopyToRecord()
{
    TTSAGiroM& r = *Record;
    r.IdMRekCair = RekCair->Id();
    r.JmlPakai = EditJmlPakai->CurrencyValue();
    r.JmlGanti = EditJmlGanti->CurrencyValue();
    switch (Status()) {
    case Baru:
        r.IsTolak = r.IsCair = false;
        r.IdMRekCair = 0;
        r.JmlGanti = Currency();
        break;
    case Cair:
        r.IsTolak = false;
        r.IsCair = true;
        r.JmlPakai = r.Nominal;
        r.JmlGanti = Currency();
        break;
    default:
        r.IsTolak = r.IsCair = true;
        r.IdMRekCair = 0;
        r.JmlPakai = r.Nominal;
    }
    r.Keterangan = EditKeterangan->toPlainText();
}
