#include "receivables/qoARMCustInputForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/qoBrowseForm.h"
#include "forms/qoExtEdits.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMPrk.h"
#include "receivables/qoARMCust.h"
#include "shell/qoSYModuleServices.h"

namespace {

// The chart of accounts' window, where the account fields add an account.
constexpr int kMenuMPrk = 906;

TqoMemo* newMemo(QWidget* Parent, const char* Name, int MaxLength)
{
    auto* m = new TqoMemo(Parent);
    m->setObjectName(QLatin1String(Name));
    m->SetMaxLength(MaxLength);
    return m;
}

// A "Refresh" button that triggers Action, with the "Auto Refresh" box beside it.
QWidget* refreshRow(QWidget* Parent, const char* Name, QAction* Action, QCheckBox* Box)
{
    auto* row = new QWidget(Parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QStringLiteral("Refresh"), row);
    button->setObjectName(QLatin1String(Name));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, Action, &QAction::trigger);
    QObject::connect(Action, &QAction::changed, button, [button, Action] { button->setEnabled(Action->isEnabled()); });
    layout->addWidget(button);
    layout->addWidget(Box);
    layout->addStretch(1);
    return row;
}

}  // namespace

TFormqoARMCustInput::TFormqoARMCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId, TMCust* Record_, int Mode)
    : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMCust(new TDBMCust(this, Global)),
      DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoARMCustInput"));
    setWindowTitle(QStringLiteral("Master Customer"));

    // ---- "Informasi Umum": the base's first page, the remark moved below the terms.
    TabInformasiUmum = TabDetail;
    PageControl->setTabText(0, QStringLiteral("Informasi Umum"));
    auto* general = qobject_cast<QGridLayout*>(TabDetail->layout());
    general->removeWidget(LabelKeterangan);
    general->removeWidget(EditKeterangan);
    auto account = [&](const QString& Stem, const QString& Caption, int Row) {
        auto* f = new TqoLookupField(TabDetail, Global, DBMPrk, Stem);
        f->Subject = QStringLiteral("Kode Akun");
        f->Browse = [this] {
            TFormqoBrowse* browse = DBMPrk->Browse();
            browse->FilterText.clear();
            return browse;
        };
        OfferRegisteredAddMaster(this, f, kMenuMPrk);
        connect(f, &TqoLookupField::Refused, this,
                [this] { PageControl->setCurrentWidget(TabInformasiUmum); });
        WatchEditor(f->Edit);
        general->addWidget(NewCaption(Caption, true), Row, 0);
        general->addWidget(f, Row, 1, 1, 2);
        return f;
    };
    MPrkPiut = account(QStringLiteral("MPrkPiut"), QStringLiteral("Akun Piutang :"), 0);
    MPrkDP = account(QStringLiteral("MPrkDP"), QStringLiteral("Akun Uang Muka :"), 1);
    EditKdMPrkPiut = MPrkPiut->Edit;
    LabelNmMPrkPiut = MPrkPiut->LabelNama;
    EditKdMPrkDP = MPrkDP->Edit;
    LabelNmMPrkDP = MPrkDP->LabelNama;

    ComboBoxCaraBayar = new QComboBox(TabDetail);
    ComboBoxCaraBayar->setObjectName(QStringLiteral("ComboBoxCaraBayar"));
    ComboBoxCaraBayar->addItems({QStringLiteral("Tunai"), QStringLiteral("DP"), QStringLiteral("Piutang")});
    EditCaraBayarDPP = new TqoIntegerEdit(TabDetail);
    EditCaraBayarDPP->setObjectName(QStringLiteral("EditCaraBayarDPP"));
    EditCaraBayarDPP->SetAllowNeg(false);
    EditCaraBayarDPP->SetDisplayFormat(QStringLiteral("#,##0 %"));
    EditCaraBayarTempo = new TqoIntegerEdit(TabDetail);
    EditCaraBayarTempo->setObjectName(QStringLiteral("EditCaraBayarTempo"));
    EditCaraBayarTempo->SetAllowNeg(false);
    EditCaraBayarTempo->SetDisplayFormat(QStringLiteral("#,##0 hari"));
    EditCaraBayarKeterangan = NewEdit(TabDetail, QStringLiteral("EditCaraBayarKeterangan"));
    LabelCaraBayarDPP = NewCaption(QStringLiteral("DP :"), false, "LabelCaraBayarDPP");
    LabelCaraBayarTempo = NewCaption(QStringLiteral("Tempo :"), false, "LabelCaraBayarTempo");
    general->addWidget(NewCaption(QStringLiteral("Cara Pembayaran :")), 2, 0);
    general->addWidget(ComboBoxCaraBayar, 2, 1, Qt::AlignLeft);
    general->addWidget(LabelCaraBayarDPP, 3, 0);
    general->addWidget(EditCaraBayarDPP, 3, 1, Qt::AlignLeft);
    general->addWidget(LabelCaraBayarTempo, 4, 0);
    general->addWidget(EditCaraBayarTempo, 4, 1, Qt::AlignLeft);
    general->addWidget(EditCaraBayarKeterangan, 5, 1, 1, 2);
    general->addWidget(LabelKeterangan, 6, 0, Qt::AlignTop);
    general->addWidget(EditKeterangan, 6, 1, 1, 2);
    general->setColumnStretch(2, 1);
    connect(ComboBoxCaraBayar, &QComboBox::currentIndexChanged, this, [this](int kind) {
        ShowCaraBayar(kind, Record->CaraBayarDPP, Record->CaraBayarTempo, Record->CaraBayarKeterangan);
    });

    // Captions and editors, one row each, from the grid's first row; a memo's caption at its top.
    const auto addRows = [this](QGridLayout* Grid, const auto& Rows) {
        int row = 0;
        for (const auto& [caption, editor] : Rows) {
            const bool memo = qobject_cast<TqoMemo*>(editor) != nullptr;
            Grid->addWidget(NewCaption(QLatin1String(caption)), row, 0, memo ? Qt::AlignTop : Qt::Alignment());
            Grid->addWidget(editor, row++, 1);
        }
    };

    // ---- "Kantor"
    QGridLayout* grid = AddPage("TabKantor", QStringLiteral("Kantor"), &TabKantor);
    EditAlamat = newMemo(TabKantor, "EditAlamat", 255);
    EditKel = NewEdit(TabKantor, QStringLiteral("EditKel"));
    EditKec = NewEdit(TabKantor, QStringLiteral("EditKec"));
    EditKota = NewEdit(TabKantor, QStringLiteral("EditKota"));
    EditKodePos = NewEdit(TabKantor, QStringLiteral("EditKodePos"));
    EditPhone1 = NewEdit(TabKantor, QStringLiteral("EditPhone1"));
    EditPhone2 = NewEdit(TabKantor, QStringLiteral("EditPhone2"));
    EditEmail = NewEdit(TabKantor, QStringLiteral("EditEmail"));
    const std::pair<const char*, QWidget*> kantor[] = {
        {"Alamat :", EditAlamat},     {"Kel :", EditKel},         {"Kec :", EditKec},
        {"Kota :", EditKota},         {"Kode POS :", EditKodePos}, {"Telp 1 :", EditPhone1},
        {"Telp 2 :", EditPhone2},     {"Email :", EditEmail}};
    addRows(grid, kantor);
    grid->setRowStretch(int(std::size(kantor)), 1);

    // ---- "Alamat Surat"
    grid = AddPage("TabAlamatSurat", QStringLiteral("Alamat Surat"), &TabAlamatSurat);
    EditAlamatSurat = newMemo(TabAlamatSurat, "EditAlamatSurat", 1000);
    ActionRefreshAlamatSurat = new QAction(QStringLiteral("Refresh"), this);
    ActionRefreshAlamatSurat->setObjectName(QStringLiteral("ActionRefreshAlamatSurat"));
    connect(ActionRefreshAlamatSurat, &QAction::triggered, this, [this] { RefreshAlamatSurat(); });
    CheckBoxAutoRefreshAlamatSurat = new QCheckBox(QStringLiteral("Auto Refresh"), TabAlamatSurat);
    CheckBoxAutoRefreshAlamatSurat->setObjectName(QStringLiteral("CheckBoxAutoRefreshAlamatSurat"));
    grid->addWidget(EditAlamatSurat, 0, 0);
    grid->addWidget(refreshRow(TabAlamatSurat, "ButtonRefreshAlamatSurat", ActionRefreshAlamatSurat,
                               CheckBoxAutoRefreshAlamatSurat), 1, 0);

    // ---- "Alamat Kirim"
    grid = AddPage("TabAlamatKirim", QStringLiteral("Alamat Kirim"), &TabAlamatKirim);
    EditAlamatKirim = newMemo(TabAlamatKirim, "EditAlamatKirim", 255);
    EditKelKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKelKirim"));
    EditKecKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKecKirim"));
    EditKotaKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKotaKirim"));
    EditKodePosKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKodePosKirim"));
    EditAlamatGudang = newMemo(TabAlamatKirim, "EditAlamatGudang", 1000);
    ActionRefreshAlamatGudang = new QAction(QStringLiteral("Refresh"), this);
    ActionRefreshAlamatGudang->setObjectName(QStringLiteral("ActionRefreshAlamatGudang"));
    connect(ActionRefreshAlamatGudang, &QAction::triggered, this, [this] { RefreshAlamatGudang(); });
    CheckBoxAutoRefreshAlamatGudang = new QCheckBox(QStringLiteral("Auto Refresh"), TabAlamatKirim);
    CheckBoxAutoRefreshAlamatGudang->setObjectName(QStringLiteral("CheckBoxAutoRefreshAlamatGudang"));
    const std::pair<const char*, QWidget*> kirim[] = {
        {"Alamat :", EditAlamatKirim}, {"Kel :", EditKelKirim},           {"Kec :", EditKecKirim},
        {"Kota :", EditKotaKirim},     {"Kode POS :", EditKodePosKirim}, {"Tertera :", EditAlamatGudang}};
    addRows(grid, kirim);
    grid->addWidget(refreshRow(TabAlamatKirim, "ButtonRefreshAlamatGudang", ActionRefreshAlamatGudang,
                               CheckBoxAutoRefreshAlamatGudang), int(std::size(kirim)), 1);

    // ---- "Kontak": ten boxes in a scroll box.
    grid = AddPage("TabKontak", QStringLiteral("Kontak"), &TabKontak);
    ScrollBoxKontak = new QScrollArea(TabKontak);
    ScrollBoxKontak->setObjectName(QStringLiteral("ScrollBoxKontak"));
    ScrollBoxKontak->setWidgetResizable(true);
    auto* boxes = new QWidget(ScrollBoxKontak);
    auto* column = new QVBoxLayout(boxes);
    for (int i = 0; i < int(EditCP.size()); ++i) {
        const QString n = QString::number(i + 1);
        auto* box = new QGroupBox(QStringLiteral("Kontak ") + n, boxes);
        auto* g = new QGridLayout(box);
        EditCP[i] = {NewEdit(box, QStringLiteral("EditCP") + n),
                     NewEdit(box, QStringLiteral("EditCP") + n + QStringLiteral("Phone")),
                     NewEdit(box, QStringLiteral("EditCP") + n + QStringLiteral("Email"))};
        const std::pair<const char*, QWidget*> rows[] = {
            {"Nama :", EditCP[i].Nama}, {"Telp :", EditCP[i].Phone}, {"Email :", EditCP[i].Email}};
        addRows(g, rows);
        column->addWidget(box);
    }
    ScrollBoxKontak->setWidget(boxes);
    grid->addWidget(ScrollBoxKontak, 0, 0);

    for (QWidget* w : TabDetail->parentWidget()->findChildren<QWidget*>())
        if (w != EditKeterangan && w != EditKdMPrkPiut && w != EditKdMPrkDP &&
            (qobject_cast<TqoEdit*>(w) || qobject_cast<TqoMemo*>(w) || qobject_cast<QCheckBox*>(w) ||
             qobject_cast<QComboBox*>(w) || qobject_cast<TqoNumberEdit*>(w)))
            WatchEditor(w);

    BindTable(DBMCust, Record);
    AllowSaveAs = true;
    resize(640, 520);
}

QList<std::pair<QWidget*, QString>> TFormqoARMCustInput::ColumnEditors() const
{
    QList<std::pair<QWidget*, QString>> editors = TFormqoMasterInputMultiTabs::ColumnEditors();
    editors << std::pair<QWidget*, QString>{EditAlamat, QStringLiteral("Alamat")};
    for (TqoEdit* e : {EditKel, EditKec, EditKota, EditKodePos, EditPhone1, EditPhone2, EditEmail,
                       EditKelKirim, EditKecKirim, EditKotaKirim, EditKodePosKirim,
                       EditCaraBayarKeterangan})
        editors << std::pair<QWidget*, QString>{e, e->objectName().mid(4)};
    for (const ContactEdits& c : EditCP)
        for (TqoEdit* e : {c.Nama, c.Phone, c.Email})
            editors << std::pair<QWidget*, QString>{e, e->objectName().mid(4)};
    return editors;
}

void TFormqoARMCustInput::LoadData()
{
    TMCust& r = *Record;
    if (Mode == 1) {
        // A new customer takes the base currency and the accounts of the last one saved.
        r.IdMCurrencyDefault = TDBMCurrency(nullptr, Global).DefaultId();
        r.IdMPrkPiut = Global->SettingInfo->GetIdMPrkPiutDefault();
        r.IdMPrkDP = Global->SettingInfo->GetIdMPrkDPCustDefault();
    }
    EditKode->setText(r.KdMCust);
    EditNama->setText(r.NmMCust);
    ComboBoxCaraBayar->setCurrentIndex(r.CaraBayar);
    ShowCaraBayar(r.CaraBayar, r.CaraBayarDPP, r.CaraBayarTempo, r.CaraBayarKeterangan);
    MPrkPiut->SetId(r.IdMPrkPiut);
    MPrkDP->SetId(r.IdMPrkDP);
    EditKeterangan->setPlainText(r.Keterangan);
    EditAlamat->setPlainText(r.Alamat);
    EditKel->setText(r.Kel);
    EditKec->setText(r.Kec);
    EditKota->setText(r.Kota);
    EditKodePos->setText(r.KodePos);
    EditPhone1->setText(r.Phone1);
    EditPhone2->setText(r.Phone2);
    EditEmail->setText(r.Email);
    EditAlamatKirim->setPlainText(r.AlamatKirim);
    EditKelKirim->setText(r.KelKirim);
    EditKecKirim->setText(r.KecKirim);
    EditKotaKirim->setText(r.KotaKirim);
    EditKodePosKirim->setText(r.KodePosKirim);
    EditAlamatSurat->setPlainText(r.AlamatSurat);
    CheckBoxAutoRefreshAlamatSurat->setChecked(r.AutoRefreshAlamatSurat);
    EditAlamatGudang->setPlainText(r.AlamatGudang);
    CheckBoxAutoRefreshAlamatGudang->setChecked(r.AutoRefreshAlamatGudang);
    for (int i = 0; i < int(EditCP.size()); ++i) {
        const TMCust::Contact& c = TMCust::Contacts[i];
        EditCP[i].Nama->setText(r.*c.Nama);
        EditCP[i].Phone->setText(r.*c.Phone);
        EditCP[i].Email->setText(r.*c.Email);
    }
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

void TFormqoARMCustInput::SetMode(int mode)
{
    TFormqoMasterInputMultiTabs::SetMode(mode);
    const bool view = mode == 3;
    for (QWidget* e : TabDetail->parentWidget()->findChildren<QWidget*>())
        if (e != EditKeterangan && e != EditKdMPrkPiut && e != EditKdMPrkDP &&
            (qobject_cast<TqoEdit*>(e) || qobject_cast<TqoMemo*>(e) || qobject_cast<TqoNumberEdit*>(e)))
            SetEditorReadOnly(e, view);
    for (QWidget* w : {static_cast<QWidget*>(ComboBoxCaraBayar), static_cast<QWidget*>(CheckBoxAutoRefreshAlamatSurat),
                       static_cast<QWidget*>(CheckBoxAutoRefreshAlamatGudang)})
        w->setEnabled(!view);
    ActionRefreshAlamatSurat->setEnabled(!view);
    ActionRefreshAlamatGudang->setEnabled(!view);
}

void TFormqoARMCustInput::ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Keterangan)
{
    const bool dp = Kind == 1, tempo = Kind == 1 || Kind == 2;
    LabelCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->setVisible(dp);
    EditCaraBayarDPP->SetValue(dp ? DPP : 0);
    LabelCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->setVisible(tempo);
    EditCaraBayarTempo->SetValue(tempo ? Tempo : 0);
    EditCaraBayarKeterangan->setVisible(dp);
    EditCaraBayarKeterangan->setText(dp ? Keterangan : QString());
}

QString TFormqoARMCustInput::AlamatBlock(const QString& Nama, const QString& Alamat, const QString& Kel,
                                         const QString& Kec, const QString& Kota, const QString& KodePos,
                                         const QString* Phone1, const QString* Phone2)
{
    const auto blank = [](const QString& s) { return s.trimmed().isEmpty(); };
    // Second follows First after Sep, the separator only between two filled pieces.
    const auto joined = [&](const QString& First, const QString& Sep, const QString& Second) {
        QString line = First;
        if (!blank(Second)) {
            if (!line.isEmpty())
                line += Sep;
            line += Second;
        }
        return line;
    };
    QStringList lines{Nama.trimmed(), Alamat.trimmed(),
                      joined(blank(Kel) ? QString() : QStringLiteral("Kel.") + Kel, QStringLiteral(", "),
                             blank(Kec) ? QString() : QStringLiteral("Kec.") + Kec)
                          .trimmed(),
                      joined(blank(Kota) ? QString() : Kota, QStringLiteral(" "), KodePos).trimmed()};
    if (Phone1) {
        const QString phone = joined(blank(*Phone1) ? QString() : *Phone1, QStringLiteral(" - "), *Phone2).trimmed();
        if (!phone.isEmpty())
            lines << QStringLiteral("Phone : ") + phone;
    }
    QString block;
    for (const QString& line : lines)
        if (!blank(line))
            block += line + u'\n';
    return block;
}

QString TFormqoARMCustInput::BuildAlamatSurat() const
{
    const QString phone1 = EditPhone1->text(), phone2 = EditPhone2->text();
    return AlamatBlock(EditNama->text(), EditAlamat->toPlainText(), EditKel->text(), EditKec->text(),
                       EditKota->text(), EditKodePos->text(), &phone1, &phone2);
}

QString TFormqoARMCustInput::BuildAlamatGudang() const
{
    return AlamatBlock(EditNama->text(), EditAlamatKirim->toPlainText(), EditKelKirim->text(),
                       EditKecKirim->text(), EditKotaKirim->text(), EditKodePosKirim->text());
}

void TFormqoARMCustInput::refreshBlock(TqoMemo* Block, const QString& What, const QString& Composed)
{
    if (!Block->toPlainText().trimmed().isEmpty() &&
        Global->Confirm(QStringLiteral("%1 sudah ada. Dilanjutkan ?").arg(What)) != TqoDialogService::Yes)
        return;
    Block->setPlainText(Composed);
}

void TFormqoARMCustInput::RefreshAlamatSurat()
{
    refreshBlock(EditAlamatSurat, QStringLiteral("Alamat surat"), BuildAlamatSurat());
}

void TFormqoARMCustInput::RefreshAlamatGudang()
{
    refreshBlock(EditAlamatGudang, QStringLiteral("Alamat gudang"), BuildAlamatGudang());
}

bool TFormqoARMCustInput::ValidateData()
{
    if (!TFormqoMasterInputMultiTabs::ValidateData())
        return false;
    // The account fields stand on the first page, which must show for their focus.
    auto refuse = [this](const QString& text, QWidget* editor) {
        PageControl->setCurrentWidget(TabInformasiUmum);
        return Refuse(text, editor);
    };
    if (!CheckKodeNama(QStringLiteral("Kode Customer"), QStringLiteral("Nama Customer")))
        return false;
    if (EditKdMPrkPiut->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Akun Piutang")), EditKdMPrkPiut);
    if (!MPrkPiut->Recheck())
        return false;
    if (EditKdMPrkDP->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Akun Uang Muka")), EditKdMPrkDP);
    if (!MPrkDP->Recheck())
        return false;
    if (EditAlamatSurat->toPlainText().trimmed().isEmpty() || CheckBoxAutoRefreshAlamatSurat->isChecked())
        EditAlamatSurat->setPlainText(BuildAlamatSurat());
    if (EditAlamatGudang->toPlainText().trimmed().isEmpty() || CheckBoxAutoRefreshAlamatGudang->isChecked())
        EditAlamatGudang->setPlainText(BuildAlamatGudang());
    return true;
}

void TFormqoARMCustInput::CopyToRecord()
{
    TMCust& r = *Record;
    r.KdMCust = EditKode->text().trimmed();
    r.NmMCust = EditNama->text();
    r.CaraBayar = ComboBoxCaraBayar->currentIndex();
    r.CaraBayarDPP = r.CaraBayar == 1 ? EditCaraBayarDPP->Value() : 0;
    r.CaraBayarTempo = r.CaraBayar == 1 || r.CaraBayar == 2 ? EditCaraBayarTempo->Value() : 0;
    r.CaraBayarKeterangan = r.CaraBayar == 1 ? EditCaraBayarKeterangan->text() : QString();
    r.IdMPrkPiut = MPrkPiut->Id();
    r.IdMPrkDP = MPrkDP->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.Alamat = EditAlamat->toPlainText();
    r.Kel = EditKel->text();
    r.Kec = EditKec->text();
    r.Kota = EditKota->text();
    r.KodePos = EditKodePos->text();
    r.Phone1 = EditPhone1->text();
    r.Phone2 = EditPhone2->text();
    r.Email = EditEmail->text();
    r.AlamatKirim = EditAlamatKirim->toPlainText();
    r.KelKirim = EditKelKirim->text();
    r.KecKirim = EditKecKirim->text();
    r.KotaKirim = EditKotaKirim->text();
    r.KodePosKirim = EditKodePosKirim->text();
    r.AlamatSurat = EditAlamatSurat->toPlainText();
    r.AutoRefreshAlamatSurat = CheckBoxAutoRefreshAlamatSurat->isChecked();
    r.AlamatGudang = EditAlamatGudang->toPlainText();
    r.AutoRefreshAlamatGudang = CheckBoxAutoRefreshAlamatGudang->isChecked();
    for (int i = 0; i < int(EditCP.size()); ++i) {
        const TMCust::Contact& c = TMCust::Contacts[i];
        r.*c.Nama = EditCP[i].Nama->text();
        r.*c.Phone = EditCP[i].Phone->text();
        r.*c.Email = EditCP[i].Email->text();
    }
    r.Aktif = CheckBoxAktif->isChecked();
}

bool TFormqoARMCustInput::SaveExtra()
{
    TDBSettingInfo& s = *Global->SettingInfo;
    return s.SetIdMPrkPiutDefault(Record->IdMPrkPiut) && s.SetIdMPrkDPCustDefault(Record->IdMPrkDP);
}
