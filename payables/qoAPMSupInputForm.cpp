/*
 * Runs the entry window of one supplier, extending the common party form with accounts, a default
 * currency, payment terms and two contacts. The constructor lays out the pages, LoadData fills the
 * editors from Record, ValidateData checks them and CopyToRecord writes them back. SetMode decides
 * which editors are open. SaveExtra stores the chosen accounts as defaults, which LoadData reads
 * for the next new supplier.
 */
#include "payables/qoAPMSupInputForm.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "ledger/qoGLMCurrency.h"
#include "ledger/qoGLMPrk.h"
#include "parties/qoAPMSup.h"
#include "shell/qoSYModuleServices.h"

namespace {

// Where the currency and account fields add their master.
constexpr int kMenuMCurrency = 903;
constexpr int kMenuMPrk = 906;

}  // namespace

// The form works directly on the caller's Record and keeps the pointer, also inside a signal
// handler, so the record must outlive the window.
TFormqoAPMSupInput::TFormqoAPMSupInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                       TMSup* Record_, int Mode)
    : TFormqoPartyInput(Owner, Global, User, MenuId, Mode, QStringLiteral("Hutang")),
      Record(Record_),
      DBMSup(new TDBMSup(this, Global)),
      DBMCurrency(new TDBMCurrency(this, Global)),
      DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoAPMSupInput"));
    setWindowTitle(QStringLiteral("Master Supplier"));

    // ---- "Informasi Umum": the remark first, then the accounts, the currency and the terms.
    TabInformasiUmum = TabDetail;
    auto* general = qobject_cast<QGridLayout*>(TabDetail->layout());
    // The remark already sits in the layout made by the base class; it is taken out and put back
    // at row 0 so that the accounts can follow from row 1.
    general->removeWidget(LabelKeterangan);
    general->removeWidget(EditKeterangan);
    general->addWidget(LabelKeterangan, 0, 0, Qt::AlignTop);
    general->addWidget(EditKeterangan, 0, 1, 1, 2);
    // Adds one account row with its picker and the offer to add a new account. The browse lambda
    // captures only this, because it runs long after the constructor's local variables are gone.
    const auto account = [&](const QString& Stem, const QString& Caption, int Row) {
        TqoLookupField* f = AddLookupRow(general, Row, DBMPrk, Stem, Caption, QStringLiteral("Kode Akun"),
                                         [this] { return DBMPrk->Browse(); });
        OfferRegisteredAddMaster(this, f, kMenuMPrk);
        return f;
    };
    MPrkHut = account(QStringLiteral("MPrkHut"), QStringLiteral("Akun Hutang :"), 1);
    MPrkDP = account(QStringLiteral("MPrkDP"), QStringLiteral("Akun Uang Muka :"), 2);
    MCurrencyDefault = AddLookupRow(general, 3, DBMCurrency, QStringLiteral("MCurrencyDefault"),
                                    QStringLiteral("Mata Uang Default :"), QStringLiteral("Mata Uang"),
                                    [this] { return DBMCurrency->Browse(); });
    OfferRegisteredAddMaster(this, MCurrencyDefault, kMenuMCurrency);
    EditKdMPrkHut = MPrkHut->Edit;
    EditKdMPrkDP = MPrkDP->Edit;
    EditKdMCurrencyDefault = MCurrencyDefault->Edit;
    // The payment term rows start at 4, and the row number they return takes the spare height,
    // which keeps the rows above together at the top.
    general->setRowStretch(AddCaraBayarRows(general, 4), 1);
    general->setColumnStretch(2, 1);
    // The down payment and term values are read from Record when the kind changes, not when the
    // handler is connected, so they follow what LoadData was given.
    connect(ComboBoxCaraBayar, &QComboBox::currentIndexChanged, this,
            [this](int kind) { ShowCaraBayar(kind, Record->CaraBayarDPP, Record->CaraBayarTempo); });

    // ---- "Kontak": two boxes.
    QGridLayout* grid = AddPage("TabKontak", QStringLiteral("Kontak"), &TabKontak);
    auto* column = new QVBoxLayout;
    // Box numbers start at 1 and the array at 0: box 1 belongs to EditCP[0] and the CP1 fields,
    // box 2 to EditCP[1] and CP2.
    for (int i = 0; i < int(EditCP.size()); ++i)
        column->addWidget(NewContactBox(TabKontak, i + 1, EditCP[i]));
    column->addStretch(1);
    grid->addLayout(column, 0, 0);
    // The boxes take the page's width (the page's second column stays empty): a name or address
    // as long as its column shows whole.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);

    WatchPageEditors({EditKdMPrkHut, EditKdMPrkDP, EditKdMCurrencyDefault});
    BindTable(DBMSup, Record);
    AllowSaveAs = true;
    resize(640, 520);
}

// Pairs each editor with its table column. Except for the address, the column name is the object
// name without its first four letters, so EditKota gives Kota; renaming such an editor breaks the
// pairing.
QList<std::pair<QWidget*, QString>> TFormqoAPMSupInput::ColumnEditors() const
{
    QList<std::pair<QWidget*, QString>> editors = TFormqoPartyInput::ColumnEditors();
    editors << std::pair<QWidget*, QString>{EditAlamat, QStringLiteral("Alamat")};
    for (TqoEdit* e : {EditKel, EditKec, EditKota, EditKodePos, EditPhone1, EditPhone2, EditEmail})
        editors << std::pair<QWidget*, QString>{e, e->objectName().mid(4)};
    // The contact editors follow the same naming: one called EditCP1Phone stands for CP1Phone.
    for (const ContactEdits& c : EditCP)
        for (TqoEdit* e : {c.Nama, c.Phone, c.Email})
            editors << std::pair<QWidget*, QString>{e, e->objectName().mid(4)};
    return editors;
}

void TFormqoAPMSupInput::LoadData()
{
    TMSup& r = *Record;
    // Mode 1 is a new supplier. The defaults go into the record itself before the editors are
    // filled, so the SetId calls below serve new and existing suppliers alike.
    if (Mode == 1) {
        // A new supplier takes the base currency and the accounts of the last one saved.
        r.IdMCurrencyDefault = DBMCurrency->DefaultId();
        r.IdMPrkHut = Global->SettingInfo->GetIdMPrkHutDefault();
        r.IdMPrkDP = Global->SettingInfo->GetIdMPrkDPSupDefault();
    }
    EditKode->setText(r.KdMSup);
    EditNama->setText(r.NmMSup);
    LoadPartyFields(r);
    ShowCaraBayar(r.CaraBayar, r.CaraBayarDPP, r.CaraBayarTempo);
    // The lookup fields are loaded by id, and CopyToRecord takes the id back from them, not the
    // typed code.
    MCurrencyDefault->SetId(r.IdMCurrencyDefault);
    MPrkHut->SetId(r.IdMPrkHut);
    MPrkDP->SetId(r.IdMPrkDP);
    EditKeterangan->setPlainText(r.Keterangan);
    EditCP[0].Nama->setText(r.CP1);
    EditCP[0].Phone->setText(r.CP1Phone);
    EditCP[0].Email->setText(r.CP1Email);
    EditCP[1].Nama->setText(r.CP2);
    EditCP[1].Phone->setText(r.CP2Phone);
    EditCP[1].Email->setText(r.CP2Email);
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

// The order matters: SetPageEditorsReadOnly also covers the currency editor and would open it
// again if it ran after the lock at the end.
void TFormqoAPMSupInput::SetMode(int mode)
{
    TFormqoPartyInput::SetMode(mode);
    SetPageEditorsReadOnly(mode == 3, {EditKdMPrkHut, EditKdMPrkDP, EditKdMCurrencyDefault});
    // The documents and opening balances of a supplier in use are in its currency: it stays.
    QString message;
    // The mode tests come first, so the use check is skipped for a new supplier, which has no
    // documents yet, and in mode 3, where the editors are already read-only.
    if (mode != 1 && mode != 3 && DBMSup->CheckInUse(Record->IdMSup, Record->NmMSup, message))
        SetEditorReadOnly(EditKdMCurrencyDefault, true);
}

// Checks run from the base class through code and name to the lookup fields and stop at the first
// failure, so the user deals with one problem at a time.
bool TFormqoAPMSupInput::ValidateData()
{
    if (!TFormqoPartyInput::ValidateData())
        return false;
    // The lookup fields stand on the first page, which must show for their focus.
    auto refuse = [this](const QString& text, QWidget* editor) {
        // Focus cannot go to an editor on a hidden page, so the page is switched before Refuse is
        // called.
        PageControl->setCurrentWidget(TabInformasiUmum);
        return Refuse(text, editor);
    };
    if (!CheckKodeNama(QStringLiteral("Kode Supplier"), QStringLiteral("Nama Supplier")))
        return false;
    const std::pair<TqoLookupField*, const char*> required[] = {
        {MCurrencyDefault, "Mata Uang"}, {MPrkHut, "Akun Hutang"}, {MPrkDP, "Akun Uang Muka"}};
    // Each field must be filled and then pass Recheck, which tests the typed code once more before
    // its id is used.
    for (const auto& [field, caption] : required) {
        if (field->Edit->text().trimmed().isEmpty())
            return refuse(RequiredText(QLatin1String(caption)), field->Edit);
        if (!field->Recheck())
            return false;
    }
    // Runs last, so an entry refused above leaves the mailing address as it was.
    ComposeAlamatSuratWhereDue();
    return true;
}

// The counterpart of LoadData: a field added to one needs its line in the other, or edits to it
// are lost. The code is trimmed, the name is kept as typed.
void TFormqoAPMSupInput::CopyToRecord()
{
    TMSup& r = *Record;
    r.KdMSup = EditKode->text().trimmed();
    r.NmMSup = EditNama->text();
    CopyPartyFields(r);
    r.IdMCurrencyDefault = MCurrencyDefault->Id();
    r.IdMPrkHut = MPrkHut->Id();
    r.IdMPrkDP = MPrkDP->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.CP1 = EditCP[0].Nama->text();
    r.CP1Phone = EditCP[0].Phone->text();
    r.CP1Email = EditCP[0].Email->text();
    r.CP2 = EditCP[1].Nama->text();
    r.CP2Phone = EditCP[1].Phone->text();
    r.CP2Email = EditCP[1].Email->text();
    r.Aktif = CheckBoxAktif->isChecked();
}

// The advance account is not written if the payable account fails, and either failure returns
// false. LoadData reads both values back in mode 1.
bool TFormqoAPMSupInput::SaveExtra()
{
    TDBSettingInfo& s = *Global->SettingInfo;
    return s.SetIdMPrkHutDefault(Record->IdMPrkHut) && s.SetIdMPrkDPSupDefault(Record->IdMPrkDP);
}
