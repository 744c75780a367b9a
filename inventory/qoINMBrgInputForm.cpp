/*
 * Builds the two-page window for one stocked item and moves values between its editors and the
 * TMBrg passed in. LoadData fills the editors from that record, ValidateData checks them and
 * CopyToRecord writes them back. The category ties the pages together: ShowMKategoriBrg reads its
 * row into MKategoriBrg, shows the sales manager on the first page and, when asked, overwrites the
 * two account fields on the second.
 */
#include "inventory/qoINMBrgInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINMFields.h"
#include "shell/qoSYModuleServices.h"
#include "inventory/qoINMKategoriBrgInputForm.h"
#include "inventory/qoINMStnInputForm.h"
#include "ledger/qoGLMPrk.h"
#include "parties/qoARMSales.h"

// Two different modes meet here. Mode is the window's own, where 1 means a new item; the 1 given
// to TDBMBrg picks the stocked items of the table and stays the same whatever the window's Mode.
TFormqoINMBrgInput::TFormqoINMBrgInput(QWidget* Owner, TqoGlobal* Global, TMUser* User, int MenuId,
                                       TMBrg* Record_, int Mode)
    : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMBrg(new TDBMBrg(this, Global, 1)),
      DBMStn(new TDBMStn(this, Global)),
      DBMKategoriBrg(new TDBMKategoriBrg(this, Global)),
      DBMMerk(new TDBMMerk(this, Global)),
      DBMPrk(new TDBMPrk(this, Global)),
      DBMSales(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoINMBrgInput"));
    setWindowTitle(QStringLiteral("Master Barang"));

    // ---- "Detail Barang": the base's first page, its remark moved to "Informasi Umum".
    TabDetailBarang = TabDetail;
    PageControl->setTabText(0, QStringLiteral("Detail Barang"));
    auto* detail = qobject_cast<QGridLayout*>(TabDetail->layout());
    // Leaving the layout does not change the parent: both widgets stay children of the first page
    // until the second page's layout adds them below, which moves them over.
    detail->removeWidget(LabelKeterangan);
    detail->removeWidget(EditKeterangan);
    MStn = NewMasterField(this, TabDetail, DBMStn, QStringLiteral("MStn"), QStringLiteral("Kode Satuan"));
    OfferAddMaster<TFormqoINMStnInput, TMStn>(MStn, StnMenuId);
    MKategori = NewMasterField(this, TabDetail, DBMKategoriBrg, QStringLiteral("MKategoriBrg"),
                               QStringLiteral("Kode Kategori Barang"));
    OfferAddMaster<TFormqoINMKategoriBrgInput, TMKategoriBrg>(MKategori, KategoriBrgMenuId);
    // A category taken in the field replaces both accounts, also those the user has already
    // entered by hand.
    connect(MKategori, &TqoLookupField::Taken, this, [this] { ShowMKategoriBrg(true); });
    MMerk = NewMasterField(this, TabDetail, DBMMerk, QStringLiteral("MMerk"), QStringLiteral("Kode Merk"));
    OfferAddMaster<TFormqoINMMerkInput, TMMerk>(MMerk, MerkMenuId);
    LabelNmMSalesManager = new QLabel(TabDetail);
    LabelNmMSalesManager->setObjectName(QStringLiteral("LabelNmMSalesManager"));
    EditTipeBrg = new TqoMemo(TabDetail);
    EditTipeBrg->setObjectName(QStringLiteral("EditTipeBrg"));
    EditTipeBrg->SetMaxLength(500);
    // Plain editors have to be registered for change tracking here; NewMasterField does it for the
    // lookup fields.
    WatchEditor(EditTipeBrg);
    detail->addWidget(NewCaption(QStringLiteral("Satuan :"), true), 0, 0);
    detail->addWidget(MStn, 0, 1);
    detail->addWidget(NewCaption(QStringLiteral("Kategori Barang :"), true), 1, 0);
    detail->addWidget(MKategori, 1, 1);
    detail->addWidget(NewCaption(QStringLiteral("Sales Manager :")), 2, 0);
    detail->addWidget(LabelNmMSalesManager, 2, 1);
    detail->addWidget(NewCaption(QStringLiteral("Merk :"), true), 3, 0);
    detail->addWidget(MMerk, 3, 1);
    detail->addWidget(NewCaption(QStringLiteral("Tipe Barang :")), 4, 0, Qt::AlignTop);
    detail->addWidget(EditTipeBrg, 4, 1);
    detail->setColumnStretch(1, 1);

    // ---- "Informasi Umum": limits, accounts, remark.
    QGridLayout* general = AddPage("TabInformasiUmum", QStringLiteral("Informasi Umum"), &TabInformasiUmum);
    // Usable only after AddPage has set TabInformasiUmum, which becomes the parent of each editor
    // made here.
    const auto newCount = [this](const char* Name) {
        auto* e = new TqoIntegerEdit(TabInformasiUmum);
        e->setObjectName(QLatin1String(Name));
        e->SetAllowNeg(true);
        WatchEditor(e);
        return e;
    };
    EditMinStock = newCount("EditMinStock");
    EditMaxStock = newCount("EditMaxStock");
    MPrkPersediaan = NewMasterField(this, TabInformasiUmum, DBMPrk, QStringLiteral("MPrkPersediaan"),
                                    QStringLiteral("Kode Akun"));
    MPrkHPP = NewMasterField(this, TabInformasiUmum, DBMPrk, QStringLiteral("MPrkHPP"),
                             QStringLiteral("Kode Akun"));
    // The add window for accounts is found by menu number, so no ledger window class is needed
    // here.
    OfferRegisteredAddMaster(this, MPrkPersediaan, PrkMenuId);
    OfferRegisteredAddMaster(this, MPrkHPP, PrkMenuId);
    general->addWidget(NewCaption(QStringLiteral("Min Stock :")), 0, 0);
    general->addWidget(EditMinStock, 0, 1, Qt::AlignLeft);
    general->addWidget(NewCaption(QStringLiteral("Max Stock :")), 1, 0);
    general->addWidget(EditMaxStock, 1, 1, Qt::AlignLeft);
    general->addWidget(NewCaption(QStringLiteral("Akun Persediaan :")), 2, 0);
    general->addWidget(MPrkPersediaan, 2, 1);
    general->addWidget(NewCaption(QStringLiteral("Akun HPP :")), 3, 0);
    general->addWidget(MPrkHPP, 3, 1);
    general->addWidget(LabelKeterangan, 4, 0, Qt::AlignTop);
    general->addWidget(EditKeterangan, 4, 1);

    // A refused code shows the page of its field.
    for (TqoLookupField* f : {MStn, MKategori, MMerk})
        connect(f, &TqoLookupField::Refused, this, [this] { PageControl->setCurrentWidget(TabDetailBarang); });
    for (TqoLookupField* f : {MPrkPersediaan, MPrkHPP})
        connect(f, &TqoLookupField::Refused, this, [this] { PageControl->setCurrentWidget(TabInformasiUmum); });

    // These are shortcuts to the editors inside the lookup fields, not further controls, so the
    // fields must exist first.
    EditKdMStn = MStn->Edit;
    EditKdMKategoriBrg = MKategori->Edit;
    EditKdMMerk = MMerk->Edit;
    EditKdMPrkPersediaan = MPrkPersediaan->Edit;
    EditKdMPrkHPP = MPrkHPP->Edit;
    BindTable(DBMBrg, Record);
    AllowSaveAs = true;
}

// Works from the id the category field holds at the moment of the call. LoadData passes false to
// leave the accounts alone; the Taken signal passes true.
void TFormqoINMBrgInput::ShowMKategoriBrg(bool HandDown)
{
    // Clearing up front covers an empty field, and the second clear covers a failed read. Either
    // way the ids end up 0, so no manager or account of the category shown before lingers.
    MKategoriBrg.Clear();
    if (MKategori->Id() != 0 && !DBMKategoriBrg->GetById(MKategori->Id(), MKategoriBrg))
        MKategoriBrg.Clear();
    TMSales manager;
    // Id 0 means no manager and skips the query; a failed read is treated the same way.
    if (MKategoriBrg.IdMSalesManager == 0 || !DBMSales->GetById(MKategoriBrg.IdMSalesManager, manager))
        manager.Clear();
    LabelNmMSalesManager->setText(manager.NmMSales);
    if (!HandDown)
        return;
    // Both fields are always written: a category with account ids 12 and 0 puts 12 in the first
    // field and empties the second, rather than keeping the item's old HPP account.
    MPrkPersediaan->SetId(MKategoriBrg.IdMPrkPersediaan);
    MPrkHPP->SetId(MKategoriBrg.IdMPrkHPP);
}

void TFormqoINMBrgInput::LoadData()
{
    TMBrg& r = *Record;
    // Replaces any code the record holds. CopyToRecord later recognises this text, in whatever
    // letter case, as the request for an automatic code.
    if (Mode == 1)
        r.KdMBrg = QStringLiteral("<Auto Generate>");
    EditKode->setText(r.KdMBrg);
    EditNama->setText(r.NmMBrg);
    MStn->SetId(r.IdMStn);
    // Has to come before ShowMKategoriBrg, which reads the id back from this field.
    MKategori->SetId(r.IdMKategoriBrg);
    // The item's own accounts, whatever its category holds.
    ShowMKategoriBrg(false);
    MMerk->SetId(r.IdMMerk);
    EditTipeBrg->setPlainText(r.TipeBrg);
    EditMinStock->SetValue(r.MinStock);
    EditMaxStock->SetValue(r.MaxStock);
    // Set after the category step, so the accounts stored with the item are the last ones written.
    MPrkPersediaan->SetId(r.IdMPrkPersediaan);
    MPrkHPP->SetId(r.IdMPrkHPP);
    EditKeterangan->setPlainText(r.Keterangan);
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

// Stops at the first failure: the base's checks, then code and name, then the three required
// lookups in page order, then the accounts.
bool TFormqoINMBrgInput::ValidateData()
{
    if (!TFormqoMasterInputMultiTabs::ValidateData() ||
        !CheckKodeNama(QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang")))
        return false;
    const std::pair<TqoLookupField*, const char*> required[] = {
        {MStn, "Satuan"}, {MKategori, "Kategori Barang"}, {MMerk, "Merk"}};
    for (const auto& [field, caption] : required) {
        // Tested before Recheck so that a blank field, or one holding only spaces, is refused with
        // its own caption.
        if (field->Edit->text().trimmed().isEmpty()) {
            // The user may be on the other page, so the field's page is brought forward before the
            // refusal points at its editor.
            PageControl->setCurrentWidget(TabDetailBarang);
            return Refuse(RequiredText(QLatin1String(caption)), field->Edit);
        }
        if (!field->Recheck())
            return false;
    }
    // Unlike the three fields above, the accounts have no required test; Recheck alone decides.
    // The HPP account is not looked at once the first one fails.
    return MPrkPersediaan->Recheck() && MPrkHPP->Recheck();
}

void TFormqoINMBrgInput::CopyToRecord()
{
    TMBrg& r = *Record;
    // Trimming and upper-casing serve the comparison only. In a new item " <Auto Generate> "
    // becomes exactly AutoKode, while a code such as " ab1" is stored as typed.
    r.KdMBrg = EditKode->text();
    // The table draws the code (and so the barcode) from the category inside the save.
    if (Mode == 1 && r.KdMBrg.trimmed().toUpper() == TDBMBrg::AutoKode)
        r.KdMBrg = TDBMBrg::AutoKode;
    r.NmMBrg = EditNama->text();
    // The barcode has no editor and follows the code, so this line must stay below the one that
    // settles KdMBrg.
    r.Barcode = r.KdMBrg;
    r.TipeBrg = EditTipeBrg->toPlainText();
    r.MinStock = EditMinStock->Value();
    r.MaxStock = EditMaxStock->Value();
    r.IdMStn = MStn->Id();
    r.IdMKategoriBrg = MKategori->Id();
    r.IdMMerk = MMerk->Id();
    // Neither flag has an editor: whatever the record held before, an item saved here gets these
    // values.
    r.HasStock = true;
    r.HasSN = false;
    r.IdMPrkPersediaan = MPrkPersediaan->Id();
    r.IdMPrkHPP = MPrkHPP->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.Aktif = CheckBoxAktif->isChecked();
}
