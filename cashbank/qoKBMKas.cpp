#include "cashbank/qoKBMKas.h"

#include "cashbank/qoKBAccountUse.h"
#include "cashbank/qoKBTSAKas.h"
#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"

TDBMKas::TDBMKas(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoKBMKas", .Alias = "MKas", .IdField = "IdMKas",
                  .KodeField = "KdMKas", .NamaField = "NmMKas", .Noun = "kas",
                  .KodeCaption = "Kode Kas"},
                 &TMKas::IdMKas, &TMKas::KdMKas, &TMKas::NmMKas),
      DBTSAKas(new TDBTSAKas(this, Global))
{
}

QList<TqoColumn<TMKas>> TDBMKas::Columns() const
{
    return MasterColumns() << Col(QStringLiteral("IdMPrk"), &TMKas::IdMPrk);
}

QString TDBMKas::SelectSql() const
{
    QString s;
    BuildListSql(false, s);
    return s;
}

void TDBMKas::BuildListSql(bool OnlyActive, QString& SQL)
{
    SQL = QStringLiteral("SELECT MKas.* \n"
                         "     , MPrk.KdMPrk, MPrk.NmMPrk \n"
                         "     , Concat(MPrk.KdMPrk, ' - ', MPrk.NmMPrk) as KdNmMPrk \n"
                         "  FROM qoKBMKas MKas \n"
                         "       LEFT OUTER JOIN qoGLMPrk MPrk ON (MKas.IdMPrk = MPrk.IdMPrk AND "
                         "MPrk.Periode = 0) \n"
                         " WHERE MKas.Hapus = 0 \n");
    if (OnlyActive)
        SQL += QStringLiteral("   AND MKas.Aktif = 1 \n");
}

TFormqoBrowse* TDBMKas::Browse()
{
    QString list;
    BuildListSql(true, list);
    return Browse_.Get(*this, list, {{QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 120}});
}

QList<TqoInUse> TDBMKas::InUse() const
{
    return AccountInUse('K');
}

bool TDBMKas::WriteRow(TMKas& R, int Mode, QString& Message)
{
    return TqoTableOf::WriteRow(R, Mode, Message) &&
           (Mode != 1 || DBTSAKas->InsertFor(R.IdMKas, R));
}
