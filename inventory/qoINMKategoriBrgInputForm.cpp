/*
 * Edits one item category and remembers its accounts as the proposal for the next new one.
 * LoadData, ValidateData and CopyToRecord carry the values between the record and the editors.
 * SaveExtra then stores the account ids in the settings, where LoadData picks them up for a new
 * category. It takes them from Record, not from the fields, so CopyToRecord must have run before
 * it.
 */
#include "inventory/qoINMKategoriBrgInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "inventory/qoINMFields.h"
#include "shell/qoSYModuleServices.h"
#include "ledger/qoGLMPrk.h"
#include "parties/qoARMSales.h"

TFormqoINMKategoriBrgInput::TFormqoINMKategoriBrgInput(QWidget* Owner, TqoGlobal* Global,
                                                       TMUser* User, int MenuId,
                                                       TMKategoriBrg* Record_, int Mode)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMKategoriBrg(new TDBMKategoriBrg(this, Global)),
      DBMSales(new TDBMSales(this, Global)),
      DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoINMKategoriBrgInput"));
    setWindowTitle(QStringLiteral("Master Kategori Barang"));
    MSalesManager = NewMasterField(this, this, DBMSales, QStringLiteral("MSalesManager"),
                                   QStringLiteral("Kode Sales"));
    OfferRegisteredAddMaster(this, MSalesManager, SalesMenuId);
    MPrkPersediaan = NewMasterField(this, this, DBMPrk, QStringLiteral("MPrkPersediaan"),
                                    QStringLiteral("Kode Akun"));
    MPrkHPP = NewMasterField(this, this, DBMPrk, QStringLiteral("MPrkHPP"), QStringLiteral("Kode Akun"));
    const std::tuple<const char*, TqoLookupField*, bool> rows[] = {
        {"Sales Manager :", MSalesManager, false},
        {"Akun Persediaan :", MPrkPersediaan, true},
        {"Akun HPP :", MPrkHPP, true}};
    // Rows 0 and 1 are left to the base, so the manager lands in row 2 and the accounts in rows 3
    // and 4.
    int row = 2;
    for (const auto& [caption, field, required] : rows) {
        // The manager field already has its add window under the sales menu; the accounts share
        // the chart's menu.
        if (field != MSalesManager)
            OfferRegisteredAddMaster(this, field, PrkMenuId);
        IdLayout->addWidget(NewCaption(QLatin1String(caption), required), row, 0);
        // The row advances only here, after the caption has used it, so caption and field stay on
        // one line.
        IdLayout->addWidget(field, row++, 1, 1, 2);
    }
    // Qt's tab order follows creation, and these fields are created after the base's controls;
    // without this chain they would be reached after the remark. Each call continues from the one
    // before, so keep their order.
    setTabOrder(EditNama, MSalesManager->Edit);
    setTabOrder(MSalesManager->Edit, MPrkPersediaan->Edit);
    setTabOrder(MPrkPersediaan->Edit, MPrkHPP->Edit);
    setTabOrder(MPrkHPP->Edit, EditKeterangan);
    // Shortcuts to the editors and name labels inside the lookup fields, which own the actual
    // controls.
    EditKdMSalesManager = MSalesManager->Edit;
    EditKdMPrkPersediaan = MPrkPersediaan->Edit;
    EditKdMPrkHPP = MPrkHPP->Edit;
    LabelNmMSalesManager = MSalesManager->LabelNama;
    LabelNmMPrkPersediaan = MPrkPersediaan->LabelNama;
    LabelNmMPrkHPP = MPrkHPP->LabelNama;
    BindTable(DBMKategoriBrg, Record);
    AllowSaveAs = true;
}

void TFormqoINMKategoriBrgInput::LoadData()
{
    TMKategoriBrg& r = *Record;
    // Overwrites any accounts the record came with. If the last save stored ids 12 and 15, a new
    // category opens with 12 and 15.
    if (Mode == 1) {
        // A new category proposes the accounts of the category saved last.
        r.IdMPrkPersediaan = Global->SettingInfo->GetIdMPrkPersediaanDefault();
        r.IdMPrkHPP = Global->SettingInfo->GetIdMPrkHPPDefault();
    }
    EditKode->setText(r.KdMKategoriBrg);
    EditNama->setText(r.NmMKategoriBrg);
    MSalesManager->SetId(r.IdMSalesManager);
    MPrkPersediaan->SetId(r.IdMPrkPersediaan);
    MPrkHPP->SetId(r.IdMPrkHPP);
    EditKeterangan->setPlainText(r.Keterangan);
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

// The manager is optional and only rechecked. Both accounts must be filled in, since items take
// them over when the category is chosen.
bool TFormqoINMKategoriBrgInput::ValidateData()
{
    if (!TFormqoMasterInputSimple::ValidateData() ||
        !CheckKodeNama(QStringLiteral("Kode Kategori Barang"), QStringLiteral("Nama Kategori Barang")) ||
        !MSalesManager->Recheck())
        return false;
    const std::pair<TqoLookupField*, const char*> accounts[] = {
        {MPrkPersediaan, "Akun Persediaan"}, {MPrkHPP, "Akun HPP"}};
    for (const auto& [field, caption] : accounts) {
        // The blank test precedes Recheck so that the message can name the missing account.
        if (field->Edit->text().trimmed().isEmpty())
            return Refuse(RequiredText(QLatin1String(caption)), field->Edit);
        if (!field->Recheck())
            return false;
    }
    return true;
}

void TFormqoINMKategoriBrgInput::CopyToRecord()
{
    TMKategoriBrg& r = *Record;
    // The code is taken as typed; unlike items, categories have no automatic code.
    r.KdMKategoriBrg = EditKode->text();
    r.NmMKategoriBrg = EditNama->text();
    r.IdMSalesManager = MSalesManager->Id();
    r.IdMPrkPersediaan = MPrkPersediaan->Id();
    r.IdMPrkHPP = MPrkHPP->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.Aktif = CheckBoxAktif->isChecked();
}

// There is no test of Mode, so saving an edited category changes the proposal too.
bool TFormqoINMKategoriBrgInput::SaveExtra()
{
    // The next new category proposes these accounts; a save rolled back leaves the old ones.
    TDBSettingInfo& s = *Global->SettingInfo;
    // If the first setting cannot be written, the second is not tried and the result is false.
    return s.SetIdMPrkPersediaanDefault(Record->IdMPrkPersediaan) &&
           s.SetIdMPrkHPPDefault(Record->IdMPrkHPP);
}
