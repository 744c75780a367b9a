#include "cashbank/qoKBMRek.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

TDBMRek::TDBMRek(QWidget* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global->Connection,
                 {.Table = "qoKBMRek", .Alias = "MRek", .IdField = "IdMRek",
                  .KodeField = "KdMRek", .NamaField = "NmMRek", .Noun = "rekening"},
                 &TMRek::IdMRek, &TMRek::KdMRek, &TMRek::NmMRek),
      OwnerWindow(Owner), Global(Global)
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

TDBMRek::~TDBMRek()
{
    delete Browse_.data();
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
    if (!Browse_) {
        Browse_ = new TFormqoBrowse(OwnerWindow, Global);
        SetupBrowse();
    }
    return Browse_;
}

void TDBMRek::SetupBrowse()
{
    QString list;
    BuildListSql(true, list);
    TFormqoBrowse& b = *Browse_;
    b.FromText = QStringLiteral("( ") + list + QStringLiteral(" ) MRek");
    b.Fields.Clear();
    b.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMRek"), QStringLiteral("IdMRek"), 3, 0, false);
    b.Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMRek"), QStringLiteral("KdMRek"), 1, 80);
    b.Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMRek"), QStringLiteral("NmMRek"), 1, 170);
    b.Fields.Add(QStringLiteral("Bank"), QStringLiteral("NmMBank"), QStringLiteral("NmMBank"), 1, 120);
    b.Fields.Add(QStringLiteral("Akun"), QStringLiteral("KdNmMPrk"), QStringLiteral("KdNmMPrk"), 1, 120);
    b.Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200);
    b.IdFieldName = QStringLiteral("IdMRek");
    b.KodeFieldName = QStringLiteral("KdMRek");
    b.NamaFieldName = QStringLiteral("NmMRek");
    b.DefaultFilterFieldIdx = 1;
    b.DefaultOrderFieldIdx = 0;
}
