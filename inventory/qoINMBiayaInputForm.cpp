/*
 * Edits one cost item in the TMBrg record passed in. LoadData copies the record to the controls,
 * ValidateData checks them and CopyToRecord writes them back, so a new field belongs in both
 * copies.
 */
#include "inventory/qoINMBiayaInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "inventory/qoINMFields.h"
#include "shell/qoSYModuleServices.h"
#include "ledger/qoGLMPrk.h"

TFormqoINMBiayaInput::TFormqoINMBiayaInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, TMBrg* Record_, int Mode)
    : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMBrg(new TDBMBrg(this, Global, 2)),
      DBMPrk(new TDBMPrk(this, Global))
{
    setObjectName(QStringLiteral("FormqoINMBiayaInput"));
    setWindowTitle(QStringLiteral("Master Biaya"));
    // "Informasi Umum": the base's first page, the expense account above the remark.
    PageControl->setTabText(0, QStringLiteral("Informasi Umum"));
    auto* general = qobject_cast<QGridLayout*>(TabDetail->layout());
    // removeWidget only takes the two out of the grid; they remain children of the page and go
    // back in at row 1, leaving row 0 to the account.
    general->removeWidget(LabelKeterangan);
    general->removeWidget(EditKeterangan);
    MPrkBiaya = NewMasterField(this, TabDetail, DBMPrk, QStringLiteral("MPrkBiaya"), QStringLiteral("Kode Akun"));
    OfferRegisteredAddMaster(this, MPrkBiaya, PrkMenuId);
    general->addWidget(NewCaption(QStringLiteral("Akun Biaya :")), 0, 0);
    general->addWidget(MPrkBiaya, 0, 1);
    general->addWidget(LabelKeterangan, 1, 0, Qt::AlignTop);
    general->addWidget(EditKeterangan, 1, 1);
    general->setColumnStretch(1, 1);
    // These point at the lookup field's own parts and are not separate controls.
    EditKdMPrkBiaya = MPrkBiaya->Edit;
    LabelNmMPrkBiaya = MPrkBiaya->LabelNama;
    BindTable(DBMBrg, Record);
    AllowSaveAs = true;
}

void TFormqoINMBiayaInput::LoadData()
{
    const TMBrg& r = *Record;
    EditKode->setText(r.KdMBrg);
    EditNama->setText(r.NmMBrg);
    MPrkBiaya->SetId(r.IdMPrkBiaya);
    EditKeterangan->setPlainText(r.Keterangan);
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

bool TFormqoINMBiayaInput::ValidateData()
{
    // Stops at the first failure, so the account is rechecked only after the base, code and name
    // have passed.
    return TFormqoMasterInputMultiTabs::ValidateData() &&
           CheckKodeNama(QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang")) &&
           MPrkBiaya->Recheck();
}

void TFormqoINMBiayaInput::CopyToRecord()
{
    TMBrg& r = *Record;
    r.KdMBrg = EditKode->text();
    r.NmMBrg = EditNama->text();
    // Follows the code at every save and replaces what the record held; the code has to be copied
    // first.
    r.Barcode = r.KdMBrg;
    // Keeps the item out of the stock reports, whose ItemFilters asks for HasStock = 1.
    r.HasStock = false;
    r.IdMPrkBiaya = MPrkBiaya->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.Aktif = CheckBoxAktif->isChecked();
}
