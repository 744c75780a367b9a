/*
 * Moves one classification record between the caller's object and the window's controls. LoadData
 * fills the controls, ValidateData checks them and CopyToRecord writes them back into the same
 * object, which the window holds by pointer and does not copy. The kind supplies the table and the
 * wording.
 */
#include "inventory/qoINMStnInputForm.h"

#include <QCheckBox>
#include <QLabel>

#include "forms/qoStdCtrls.h"
#include "foundation/qoGlobal.h"

// Holds the address of the table's kind, not a copy, so it does not matter which source file's
// constants are set up first.
const TFormqoINMKlasifikasiInput::TKind TFormqoINMKlasifikasiInput::Stn{&TDBMKlasifikasi::Stn,
                                                                       "Satuan"};
const TFormqoINMKlasifikasiInput::TKind TFormqoINMKlasifikasiInput::JenisBrg{
    &TDBMKlasifikasi::JenisBrg, "Jenis Barang"};
const TFormqoINMKlasifikasiInput::TKind TFormqoINMKlasifikasiInput::Merk{&TDBMKlasifikasi::Merk,
                                                                        "Merk"};

TFormqoINMKlasifikasiInput::TFormqoINMKlasifikasiInput(QWidget* Owner, TqoGlobal* Global,
                                                       TMUser* User, int MenuId,
                                                       TMKlasifikasi* Record_, int Mode,
                                                       const TKind& Kind_)
    : TFormqoMasterInputSimple(Owner, Global, User, MenuId, Mode),
      Kind(Kind_),
      Record(Record_),
      DBMKlasifikasi(new TDBMKlasifikasi(this, Global, *Kind_.Table))
{
    // Gives "FormqoINMStnInput" for Stn, built from the table's entity and not from the label,
    // which may hold a blank ("Jenis Barang").
    setObjectName(QStringLiteral("FormqoINM") + QLatin1String(Kind.Table->Entity) +
                  QStringLiteral("Input"));
    setWindowTitle(QStringLiteral("Master ") + QLatin1String(Kind.Label));
    BindTable(DBMKlasifikasi, Record);
    AllowSaveAs = true;
}

void TFormqoINMKlasifikasiInput::LoadData()
{
    const TMKlasifikasi& r = *Record;
    EditKode->setText(r.Kode);
    EditNama->setText(r.Nama);
    EditKeterangan->setPlainText(r.Keterangan);
    CheckBoxAktif->setChecked(r.Aktif);
    LabelUser->setText(CreatedUpdatedText(r.IdMUserCreate, r.IdMUserUpdate, r.TglCreate, r.TglUpdate));
}

bool TFormqoINMKlasifikasiInput::ValidateData()
{
    const QString label = QLatin1String(Kind.Label);
    // The base's check runs first; when it fails, code and name are not looked at.
    return TFormqoMasterInputSimple::ValidateData() &&
           CheckKodeNama(QStringLiteral("Kode ") + label, QStringLiteral("Nama ") + label);
}

// Writes just what the user can edit; the id, the stamps and Hapus keep the values the record came
// with.
void TFormqoINMKlasifikasiInput::CopyToRecord()
{
    // As typed: blanks around a code are kept.
    Record->Kode = EditKode->text();
    Record->Nama = EditNama->text();
    Record->Keterangan = EditKeterangan->toPlainText();
    Record->Aktif = CheckBoxAktif->isChecked();
}
