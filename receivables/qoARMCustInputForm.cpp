/*
 * Edits one customer across several pages. The constructor extends the base's first page and adds
 * the delivery address and contact pages, LoadData moves the record into the editors, and SetMode
 * locks them for viewing. On the way back ValidateData must come before CopyToRecord, because it
 * also composes address texts that CopyToRecord then reads from the editors. SaveExtra remembers
 * the accounts used, which LoadData offers for the next new customer.
 */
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
#include "parties/qoARMCust.h"
#include "shell/qoSYModuleServices.h"

namespace {

// The chart of accounts' window, where the account fields add an account.
constexpr int kMenuMPrk = 906;

}  // namespace

TFormqoARMCustInput::TFormqoARMCustInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                         int MenuId, TMCust* Record_, int Mode)
    : TFormqoPartyInput(Owner, Global, User, MenuId, Mode, QStringLiteral("Piutang")),
      Record(Record_),
      DBMCust(new TDBMCust(this, Global)),
      DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoARMCustInput"));
    setWindowTitle(QStringLiteral("Master Customer"));

    // ---- "Informasi Umum": the base's first page, the remark moved below the terms.
    TabInformasiUmum = TabDetail;
    // Relies on the base giving TabDetail a grid layout; the row numbers below are rows of that
    // grid.
    auto* general = qobject_cast<QGridLayout*>(TabDetail->layout());
    // Taking the two widgets out of the layout does not destroy them. They stay on the page and
    // are placed again in row 6, which frees the rows above for the accounts and the terms.
    general->removeWidget(LabelKeterangan);
    general->removeWidget(EditKeterangan);
    // Builds one account row. The picker lambda is called after the constructor has returned, so
    // it captures this alone and none of the locals that the outer lambda holds by reference.
    auto account = [&](const QString& Stem, const QString& Caption, int Row) {
        TqoLookupField* f = AddLookupRow(general, Row, DBMPrk, Stem, Caption, QStringLiteral("Kode Akun"),
                                         [this] { return DBMPrk->Browse(); });
        OfferRegisteredAddMaster(this, f, kMenuMPrk);
        return f;
    };
    MPrkPiut = account(QStringLiteral("MPrkPiut"), QStringLiteral("Akun Piutang :"), 0);
    MPrkDP = account(QStringLiteral("MPrkDP"), QStringLiteral("Akun Uang Muka :"), 1);
    EditKdMPrkPiut = MPrkPiut->Edit;
    LabelNmMPrkPiut = MPrkPiut->LabelNama;
    EditKdMPrkDP = MPrkDP->Edit;
    LabelNmMPrkDP = MPrkDP->LabelNama;

    EditCaraBayarKeterangan = NewEdit(TabDetail, QStringLiteral("EditCaraBayarKeterangan"));
    // The terms start in row 2, and their remark goes to row 5, so the base's rows have to fit in
    // rows 2 to 4.
    AddCaraBayarRows(general, 2);
    general->addWidget(EditCaraBayarKeterangan, 5, 1, 1, 2);
    general->addWidget(LabelKeterangan, 6, 0, Qt::AlignTop);
    general->addWidget(EditKeterangan, 6, 1, 1, 2);
    general->setColumnStretch(2, 1);
    // Connected once the remark editor exists, since ShowCaraBayar writes to it. The terms come
    // from Record, not from the editors: switching from kind 1 to another and back shows the
    // record's remark again, not one typed in the meantime.
    connect(ComboBoxCaraBayar, &QComboBox::currentIndexChanged, this, [this](int kind) {
        ShowCaraBayar(kind, Record->CaraBayarDPP, Record->CaraBayarTempo, Record->CaraBayarKeterangan);
    });

    // ---- "Alamat Kirim"
    QGridLayout* grid = AddPage("TabAlamatKirim", QStringLiteral("Alamat Kirim"), &TabAlamatKirim);
    EditAlamatKirim = NewMemo(TabAlamatKirim, "EditAlamatKirim", 255);
    EditKelKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKelKirim"));
    EditKecKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKecKirim"));
    EditKotaKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKotaKirim"));
    EditKodePosKirim = NewEdit(TabAlamatKirim, QStringLiteral("EditKodePosKirim"));
    EditAlamatGudang = NewMemo(TabAlamatKirim, "EditAlamatGudang", 1000);
    ActionRefreshAlamatGudang = new QAction(QStringLiteral("Refresh"), this);
    ActionRefreshAlamatGudang->setObjectName(QStringLiteral("ActionRefreshAlamatGudang"));
    connect(ActionRefreshAlamatGudang, &QAction::triggered, this, [this] { RefreshAlamatGudang(); });
    CheckBoxAutoRefreshAlamatGudang = new QCheckBox(QStringLiteral("Auto Refresh"), TabAlamatKirim);
    CheckBoxAutoRefreshAlamatGudang->setObjectName(QStringLiteral("CheckBoxAutoRefreshAlamatGudang"));
    const QList<std::pair<const char*, QWidget*>> kirim{
        {"Alamat :", EditAlamatKirim}, {"Kel :", EditKelKirim},           {"Kec :", EditKecKirim},
        {"Kota :", EditKotaKirim},     {"Kode POS :", EditKodePosKirim}, {"Tertera :", EditAlamatGudang}};
    AddRows(grid, kirim);
    // The list's size serves as the next row number: six editors take rows 0 to 5 and the refresh
    // row goes to row 6. A further entry in the list moves it down by itself.
    grid->addWidget(RefreshRow(TabAlamatKirim, "ButtonRefreshAlamatGudang", ActionRefreshAlamatGudang,
                               CheckBoxAutoRefreshAlamatGudang), int(kirim.size()), 1);

    // ---- "Kontak": ten boxes in a scroll box.
    grid = AddPage("TabKontak", QStringLiteral("Kontak"), &TabKontak);
    ScrollBoxKontak = new QScrollArea(TabKontak);
    ScrollBoxKontak->setObjectName(QStringLiteral("ScrollBoxKontak"));
    ScrollBoxKontak->setWidgetResizable(true);
    auto* boxes = new QWidget(ScrollBoxKontak);
    auto* column = new QVBoxLayout(boxes);
    // The boxes are numbered from 1 while EditCP counts from 0, in step with the columns CP1 to
    // CP10.
    for (int i = 0; i < int(EditCP.size()); ++i)
        column->addWidget(NewContactBox(boxes, i + 1, EditCP[i]));
    ScrollBoxKontak->setWidget(boxes);
    grid->addWidget(ScrollBoxKontak, 0, 0);

    WatchPageEditors({EditKdMPrkPiut, EditKdMPrkDP});

    // Bound after the pages are built, when the edit pointers that ColumnEditors hands out are
    // set.
    BindTable(DBMCust, Record);
    AllowSaveAs = true;
    resize(640, 520);
}

// Adds this window's editors to the base's pairs of editor and column. The column name is the
// object name without its first four letters, so "EditKelKirim" stands for KelKirim; renaming an
// editor's object therefore breaks its link to the column.
QList<std::pair<QWidget*, QString>> TFormqoARMCustInput::ColumnEditors() const
{
    QList<std::pair<QWidget*, QString>> editors = TFormqoPartyInput::ColumnEditors();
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
    // Mode 1 is a new customer. The defaults go into the record first, so that the loading below
    // treats new and stored customers alike.
    if (Mode == 1) {
        // A new customer takes the base currency and the accounts of the last one saved.
        r.IdMCurrencyDefault = TDBMCurrency(nullptr, Global).DefaultId();
        r.IdMPrkPiut = Global->SettingInfo->GetIdMPrkPiutDefault();
        r.IdMPrkDP = Global->SettingInfo->GetIdMPrkDPCustDefault();
    }
    EditKode->setText(r.KdMCust);
    EditNama->setText(r.NmMCust);
    LoadPartyFields(r);
    // Called outright because the combo box signals only a change of index; a record of the kind
    // already shown would otherwise leave the old terms standing.
    ShowCaraBayar(r.CaraBayar, r.CaraBayarDPP, r.CaraBayarTempo, r.CaraBayarKeterangan);
    MPrkPiut->SetId(r.IdMPrkPiut);
    MPrkDP->SetId(r.IdMPrkDP);
    EditKeterangan->setPlainText(r.Keterangan);
    EditAlamatKirim->setPlainText(r.AlamatKirim);
    EditKelKirim->setText(r.KelKirim);
    EditKecKirim->setText(r.KecKirim);
    EditKotaKirim->setText(r.KotaKirim);
    EditKodePosKirim->setText(r.KodePosKirim);
    EditAlamatGudang->setPlainText(r.AlamatGudang);
    CheckBoxAutoRefreshAlamatGudang->setChecked(r.AutoRefreshAlamatGudang);
    for (int i = 0; i < int(EditCP.size()); ++i) {
        // The entry holds pointers to members, and r.*c.Nama picks that member out of this record:
        // for i = 0 it is r.CP1.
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
    TFormqoPartyInput::SetMode(mode);
    // Mode 3 is viewing. The checkbox and the refresh action are switched off here as well, since
    // either could lead to a changed address text.
    const bool view = mode == 3;
    SetPageEditorsReadOnly(view, {EditKdMPrkPiut, EditKdMPrkDP});
    CheckBoxAutoRefreshAlamatGudang->setEnabled(!view);
    ActionRefreshAlamatGudang->setEnabled(!view);
}

// Adds the remark to the base's terms. It belongs to kind 1, the down payment; for other kinds the
// editor is hidden and emptied, so no leftover text stays behind in it.
void TFormqoARMCustInput::ShowCaraBayar(int Kind, int DPP, int Tempo, const QString& Keterangan)
{
    TFormqoPartyInput::ShowCaraBayar(Kind, DPP, Tempo);
    const bool dp = Kind == 1;
    EditCaraBayarKeterangan->setVisible(dp);
    EditCaraBayarKeterangan->setText(dp ? Keterangan : QString());
}

// Works from what the editors hold now, not from the record, so unsaved changes to the name or
// delivery address are included.
QString TFormqoARMCustInput::BuildAlamatGudang() const
{
    return AlamatBlock(EditNama->text(), EditAlamatKirim->toPlainText(), EditKelKirim->text(),
                       EditKecKirim->text(), EditKotaKirim->text(), EditKodePosKirim->text());
}

void TFormqoARMCustInput::RefreshAlamatGudang()
{
    RefreshBlock(EditAlamatGudang, QStringLiteral("Alamat gudang"), BuildAlamatGudang());
}

// Stops at the first failed check, with the base's checks ahead of those here. The address texts
// are composed after the last check, so a refusal from the checks here leaves the warehouse
// address as it was typed.
bool TFormqoARMCustInput::ValidateData()
{
    if (!TFormqoPartyInput::ValidateData())
        return false;
    // The account fields stand on the first page, which must show for their focus.
    auto refuse = [this](const QString& text, QWidget* editor) {
        PageControl->setCurrentWidget(TabInformasiUmum);
        return Refuse(text, editor);
    };
    if (!CheckKodeNama(QStringLiteral("Kode Customer"), QStringLiteral("Nama Customer")))
        return false;
    // An empty account gets its own message about a required field, before Recheck looks at what
    // was entered. Each account is finished before the next one is begun.
    if (EditKdMPrkPiut->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Akun Piutang")), EditKdMPrkPiut);
    if (!MPrkPiut->Recheck())
        return false;
    if (EditKdMPrkDP->text().trimmed().isEmpty())
        return refuse(RequiredText(QStringLiteral("Akun Uang Muka")), EditKdMPrkDP);
    if (!MPrkDP->Recheck())
        return false;
    ComposeAlamatSuratWhereDue();
    // Text typed by hand survives only if it is not blank and the auto refresh box is clear;
    // otherwise the block is composed anew from the name and delivery address.
    if (EditAlamatGudang->toPlainText().trimmed().isEmpty() || CheckBoxAutoRefreshAlamatGudang->isChecked())
        EditAlamatGudang->setPlainText(BuildAlamatGudang());
    return true;
}

void TFormqoARMCustInput::CopyToRecord()
{
    TMCust& r = *Record;
    // The code is stored without surrounding blanks, while the name is kept as typed.
    r.KdMCust = EditKode->text().trimmed();
    r.NmMCust = EditNama->text();
    CopyPartyFields(r);
    // Has to follow CopyPartyFields, as it tests the kind held in the record. For kinds other than
    // 1 an earlier remark is cleared.
    r.CaraBayarKeterangan = r.CaraBayar == 1 ? EditCaraBayarKeterangan->text() : QString();
    r.IdMPrkPiut = MPrkPiut->Id();
    r.IdMPrkDP = MPrkDP->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.AlamatKirim = EditAlamatKirim->toPlainText();
    r.KelKirim = EditKelKirim->text();
    r.KecKirim = EditKecKirim->text();
    r.KotaKirim = EditKotaKirim->text();
    r.KodePosKirim = EditKodePosKirim->text();
    r.AlamatGudang = EditAlamatGudang->toPlainText();
    r.AutoRefreshAlamatGudang = CheckBoxAutoRefreshAlamatGudang->isChecked();
    // Mirror of the loop in LoadData: the same index links the editors and the members, so both
    // loops must keep to the order of TMCust::Contacts.
    for (int i = 0; i < int(EditCP.size()); ++i) {
        const TMCust::Contact& c = TMCust::Contacts[i];
        r.*c.Nama = EditCP[i].Nama->text();
        r.*c.Phone = EditCP[i].Phone->text();
        r.*c.Email = EditCP[i].Email->text();
    }
    r.Aktif = CheckBoxAktif->isChecked();
}

// Stores the two accounts as defaults for the next new customer, which LoadData reads in mode 1.
// If the first setting fails, the second is not attempted and the result is false.
bool TFormqoARMCustInput::SaveExtra()
{
    TDBSettingInfo& s = *Global->SettingInfo;
    return s.SetIdMPrkPiutDefault(Record->IdMPrkPiut) && s.SetIdMPrkDPCustDefault(Record->IdMPrkDP);
}
