/*
 * Ties the TMSup record to the supplier table and provides its picker.
 */
#include "payables/qoAPMSup.h"

#include "foundation/qoGlobal.h"

// The field names and the member pointers describe the same three fields, id, code and name, and
// must stay in step.
TDBMSup::TDBMSup(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoAPMSup", .Alias = "MSup", .IdField = "IdMSup", .KodeField = "KdMSup",
                  .NamaField = "NmMSup", .Noun = "supplier", .KodeCaption = "Kode Supplier"},
                 &TMSup::IdMSup, &TMSup::KdMSup, &TMSup::NmMSup)
{
}

// The picker leaves out suppliers with Hapus set as well as inactive ones.
TFormqoBrowse* TDBMSup::Browse()
{
    return FBrowse.Get(*this,
                       QStringLiteral("SELECT MSup.* FROM qoAPMSup MSup "
                                      "WHERE MSup.Hapus = 0 AND MSup.Aktif = 1"),
                       {});
}

QList<TqoColumn<TMSup>> TDBMSup::Columns() const
{
    return MasterColumns();
}
