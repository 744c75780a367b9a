#include "cashbank/qoKBMRek.h"

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

TDBMRek::TDBMRek(QWidget* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), OwnerWindow(Owner), Global(Global)
{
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

bool TDBMRek::GetById(int IdMRek, TMRek& Rek)
{
    return getWhere(QStringLiteral("IdMRek = ") + SqlInt(IdMRek), Rek);
}

bool TDBMRek::GetByKode(const QString& KdMRek, TMRek& Rek)
{
    return getWhere(QStringLiteral("KdMRek = ") + SqlStr(KdMRek), Rek);
}

bool TDBMRek::getWhere(const QString& Condition, TMRek& Rek)
{
    QString list;
    BuildListSql(false, list);
    if (!OpenSQL(QStringLiteral("SELECT * FROM (") + list + QStringLiteral(") MRek WHERE ") + Condition))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(*this, Rek);
    Close();
    return found;
}

void TDBMRek::ReadRecord(const TqoQuery& Dataset, TMRek& Rek) const
{
    Rek.IdMRek = Dataset.FieldByName(QStringLiteral("IdMRek")).AsInteger();
    Rek.KdMRek = Dataset.FieldByName(QStringLiteral("KdMRek")).AsString();
    Rek.NmMRek = Dataset.FieldByName(QStringLiteral("NmMRek")).AsString();
    Rek.IdMBank = Dataset.FieldByName(QStringLiteral("IdMBank")).AsInteger();
    Rek.IdMPrk = Dataset.FieldByName(QStringLiteral("IdMPrk")).AsInteger();
    Rek.IdMUserCreate = Dataset.FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    Rek.TglCreate = Dataset.FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    Rek.IdMUserUpdate = Dataset.FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    Rek.TglUpdate = Dataset.FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    Rek.Aktif = Dataset.FieldByName(QStringLiteral("Aktif")).AsInteger() == 1;
    Rek.Keterangan = Dataset.FieldByName(QStringLiteral("Keterangan")).AsString();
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
