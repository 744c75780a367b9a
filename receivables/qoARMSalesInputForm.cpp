/*
 * Lets the user enter or change one salesman on three tab pages. The constructor builds the
 * editors and binds the table and the record; LoadData then fills the editors from the record, and
 * CopyToRecord carries the values back once ValidateData has accepted them. The record is shared
 * with the caller through a pointer, so what CopyToRecord writes is seen outside this window. The
 * list from textEditors keeps the change watching, the read-only switching and the column mapping
 * in step.
 */
#include "receivables/qoARMSalesInputForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

#include "forms/qoBrowseForm.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "parties/qoARMSales.h"

TFormqoARMSalesInput::TFormqoARMSalesInput(QWidget* Owner, TqoGlobal* Global, TMUser* User,
                                           int MenuId, TMSales* Record_, int Mode)
    : TFormqoMasterInputMultiTabs(Owner, Global, User, MenuId, Mode),
      Record(Record_),
      DBMSales(new TDBMSales(this, Global)),
      DBMSalesManager(new TDBMSales(this, Global))
{
    setObjectName(QStringLiteral("FormqoARMSalesInput"));
    setWindowTitle(QStringLiteral("Master Sales"));

    // "Informasi Umum": the manager above the base's remark.
    PageControl->setTabText(0, QStringLiteral("Informasi Umum"));
    // The manager is looked up through a table object of his own, so searching or browsing for a
    // manager does not disturb DBMSales, which is bound to the record being edited.
    SalesManager = new TqoLookupField(TabDetail, Global, DBMSalesManager, QStringLiteral("MSalesManager"));
    SalesManager->Subject = QStringLiteral("Kode Sales");
    SalesManager->Browse = [this] {
        TFormqoBrowse* browse = DBMSalesManager->Browse();
        // The picker opens with an empty filter text, whatever was left in it by an earlier use.
        browse->FilterText.clear();
        return browse;
    };
    EditKdMSalesManager = SalesManager->Edit;
    LabelNmMSalesManager = SalesManager->LabelNama;
    ButtonBrowseMSalesManager = SalesManager->ButtonBrowse;
    WatchEditor(EditKdMSalesManager);
    // The cast gives null when the page's layout is not a grid, and the caption and field are then
    // not placed by this code. Row 1 is where the manager goes.
    if (auto* grid = qobject_cast<QGridLayout*>(TabDetail->layout())) {
        grid->addWidget(NewCaption(QStringLiteral("Sales Manager :")), 1, 0);
        grid->addWidget(SalesManager, 1, 1);
    }

    QGridLayout* alamat = AddPage("TabAlamat", QStringLiteral("Alamat"));
    EditAlamat = new TqoMemo(this);
    EditAlamat->setObjectName(QStringLiteral("EditAlamat"));
    EditAlamat->SetMaxLength(255);
    WatchEditor(EditAlamat);
    alamat->addWidget(NewCaption(QStringLiteral("Alamat :")), 0, 0, Qt::AlignTop);
    alamat->addWidget(EditAlamat, 0, 1);
    EditKel = NewEdit(this, QStringLiteral("EditKel"));
    EditKec = NewEdit(this, QStringLiteral("EditKec"));
    EditKota = NewEdit(this, QStringLiteral("EditKota"));
    EditKodePos = NewEdit(this, QStringLiteral("EditKodePos"));
    const std::pair<const char*, TqoEdit*> alamatRows[] = {
        {"Kelurahan :", EditKel}, {"Kecamatan :", EditKec}, {"Kota :", EditKota},
        {"Kode POS :", EditKodePos}};
    // Row 0 is taken by the address memo, so the loop puts Kelurahan in row 1 and ends with Kode
    // POS in row 4.
    int row = 1;
    for (const auto& [caption, edit] : alamatRows) {
        alamat->addWidget(NewCaption(QString::fromUtf8(caption)), row, 0);
        alamat->addWidget(edit, row++, 1);
    }

    QGridLayout* kontak = AddPage("TabKontak", QStringLiteral("Kontak"));
    EditPhone1 = NewEdit(this, QStringLiteral("EditPhone1"));
    EditPhone2 = NewEdit(this, QStringLiteral("EditPhone2"));
    EditEmail = NewEdit(this, QStringLiteral("EditEmail"));
    const std::pair<const char*, TqoEdit*> kontakRows[] = {
        {"Telp 1 :", EditPhone1}, {"Telp 2 :", EditPhone2}, {"Email :", EditEmail}};
    row = 0;
    for (const auto& [caption, edit] : kontakRows) {
        kontak->addWidget(NewCaption(QString::fromUtf8(caption)), row, 0);
        kontak->addWidget(edit, row++, 1);
    }
    // After three editors row is 3, an empty row; giving it the stretch keeps the editors together
    // at the top of the page.
    kontak->setRowStretch(row, 1);
    // This has to come after both pages are built, because textEditors hands out the member
    // pointers as they are at the time of the call.
    for (const auto& [edit, column] : textEditors())
        WatchEditor(edit);

    BindTable(DBMSales, Record);
    AllowSaveAs = true;
}

// An editor added here is watched, locked in mode 3 and reported by ColumnEditors without further
// work, but LoadData and CopyToRecord name their fields one by one and need their own lines.
QList<std::pair<TqoEdit*, QString>> TFormqoARMSalesInput::textEditors() const
{
    return {{EditKel, QStringLiteral("Kel")},        {EditKec, QStringLiteral("Kec")},
            {EditKota, QStringLiteral("Kota")},      {EditKodePos, QStringLiteral("KodePos")},
            {EditPhone1, QStringLiteral("Phone1")},  {EditPhone2, QStringLiteral("Phone2")},
            {EditEmail, QStringLiteral("Email")}};
}

QList<std::pair<QWidget*, QString>> TFormqoARMSalesInput::ColumnEditors() const
{
    auto editors = TFormqoMasterInputMultiTabs::ColumnEditors();
    for (const auto& [edit, column] : textEditors())
        editors.append({edit, column});
    return editors;
}

void TFormqoARMSalesInput::LoadData()
{
    const TMSales& r = *Record;
    EditKode->setText(r.KdMSales);
    EditNama->setText(r.NmMSales);
    SalesManager->SetId(r.IdMSalesManager);
    EditKeterangan->setPlainText(r.Keterangan);
    EditAlamat->setPlainText(r.Alamat);
    EditKel->setText(r.Kel);
    EditKec->setText(r.Kec);
    EditKota->setText(r.Kota);
    EditKodePos->setText(r.KodePos);
    EditPhone1->setText(r.Phone1);
    EditPhone2->setText(r.Phone2);
    EditEmail->setText(r.Email);
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

void TFormqoARMSalesInput::SetMode(int mode)
{
    TFormqoMasterInputMultiTabs::SetMode(mode);
    // Mode 3 is the read-only mode. The memo is handled apart because textEditors holds TqoEdit
    // pointers and this is a TqoMemo.
    SetEditorReadOnly(EditAlamat, mode == 3);
    for (const auto& [edit, column] : textEditors())
        SetEditorReadOnly(edit, mode == 3);
}

bool TFormqoARMSalesInput::ValidateData()
{
    if (!TFormqoMasterInputMultiTabs::ValidateData() ||
        !CheckKodeNama(QStringLiteral("Kode Sales"), QStringLiteral("Nama Sales")))
        return false;
    // The manager code is checked again at save time. The first page is brought forward on failure
    // because the field sits there while the user may be on another tab.
    if (!SalesManager->Recheck()) {
        PageControl->setCurrentIndex(0);
        return false;
    }
    return true;
}

void TFormqoARMSalesInput::CopyToRecord()
{
    TMSales& r = *Record;
    // The code alone loses its surrounding blanks: " A01 " is stored as "A01", while the name and
    // the other texts are kept as typed.
    r.KdMSales = EditKode->text().trimmed();
    r.NmMSales = EditNama->text();
    r.IdMSalesManager = SalesManager->Id();
    r.Keterangan = EditKeterangan->toPlainText();
    r.Alamat = EditAlamat->toPlainText();
    r.Kel = EditKel->text();
    r.Kec = EditKec->text();
    r.Kota = EditKota->text();
    r.KodePos = EditKodePos->text();
    r.Phone1 = EditPhone1->text();
    r.Phone2 = EditPhone2->text();
    r.Email = EditEmail->text();
    r.Aktif = CheckBoxAktif->isChecked();
}
