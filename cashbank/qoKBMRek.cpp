#include "cashbank/qoKBMRek.h"

#include "cashbank/qoKBAccountUse.h"
#include "cashbank/qoKBTSARek.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

TDBMRek::TDBMRek(QWidget* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoKBMRek", .Alias = "MRek", .IdField = "IdMRek",
                  .KodeField = "KdMRek", .NamaField = "NmMRek", .Noun = "rekening",
                  .KodeCaption = "No. Rekening"},
                 &TMRek::IdMRek, &TMRek::KdMRek, &TMRek::NmMRek),
      DBTSARek(new TDBTSARek(this, Global))
{
}

QList<TqoColumn<TMRek>> TDBMRek::Columns() const
{
    using R = TMRek;
    return MasterColumns() << Col(QStringLiteral("IdMBank"), &R::IdMBank)
                           << Col(QStringLiteral("IdMPrk"), &R::IdMPrk);
}

QString TDBMRek::SelectSql() const
{
    QString s;
    BuildListSql(false, s);
    return s;
}

void TDBMRek::BuildListSql(bool OnlyActive, QString& SQL)
{
    SQL = QStringLiteral("SELECT MRek.* ") + kCrLf +
          QStringLiteral("     , MBank.KdMBank, MBank.NmMBank ") + kCrLf +
          QStringLiteral("     , MPrk.KdMPrk, MPrk.NmMPrk ") + kCrLf +
          QStringLiteral("     , Concat(MPrk.KdMPrk, ' - ', MPrk.NmMPrk) as KdNmMPrk ") + kCrLf +
          QStringLiteral("  FROM qoKBMRek MRek ") + kCrLf +
          QStringLiteral("       LEFT OUTER JOIN qoKBMBank MBank ON (MRek.IdMBank = MBank.IdMBank) ") +
          kCrLf +
          QStringLiteral("       LEFT OUTER JOIN qoGLMPrk MPrk ON (MRek.IdMPrk = MPrk.IdMPrk AND "
                         "MPrk.Periode = 0) ") +
          kCrLf + QStringLiteral(" WHERE MRek.Hapus = ") + SqlBool(false) + QStringLiteral(" ") + kCrLf;
    if (OnlyActive)
        SQL += QStringLiteral("   AND MRek.Aktif = ") + SqlBool(true) + QStringLiteral(" ") + kCrLf;
}

TFormqoBrowse* TDBMRek::Browse()
{
    QString list;
    BuildListSql(true, list);
    return Browse_.Get(*this, list,
                       {{QStringLiteral("Bank"), QStringLiteral("NmMBank"), 1, 120},
                        {QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), 1, 120}});
}

QList<TqoInUse> TDBMRek::InUse() const
{
    return AccountInUse('B');
}

bool TDBMRek::WriteRow(TMRek& R, int Mode, QString& Message)
{
    return TqoTableOf::WriteRow(R, Mode, Message) &&
           (Mode != 1 || DBTSARek->InsertFor(R.IdMRek, R));
}
