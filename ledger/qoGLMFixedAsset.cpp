#include "ledger/qoGLMFixedAsset.h"

#include <QDate>
#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

const QString kTable = QStringLiteral("qoGLMFixedAsset");

QString listSql()
{
    return QStringLiteral(
        "SELECT MFixedAsset.*\n"
        ", Coalesce(MPrkBiaya.KdMPrk, '') as KdMPrkBiaya, Coalesce(MPrkBiaya.NmMPrk, '') as "
        "NmMPrkBiaya\n"
        ", CONCAT(Coalesce(MPrkBiaya.KdMPrk, ''), ' - ', Coalesce(MPrkBiaya.NmMPrk, '')) as "
        "KdNmMPrkBiaya\n"
        ", Coalesce(MPrkAkumulasi.KdMPrk, '') as KdMPrkAkumulasi, "
        "Coalesce(MPrkAkumulasi.NmMPrk, '') as NmMPrkAkumulasi\n"
        ", CONCAT(Coalesce(MPrkAkumulasi.KdMPrk, ''), ' - ', Coalesce(MPrkAkumulasi.NmMPrk, '')) "
        "as KdNmMPrkAkumulasi\n"
        "FROM qoGLMFixedAsset MFixedAsset\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkBiaya ON (MFixedAsset.IdMPrkBiaya = MPrkBiaya.IdMPrk AND "
        "MPrkBiaya.Periode = 0)\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkAkumulasi ON (MFixedAsset.IdMPrkAkumulasi = "
        "MPrkAkumulasi.IdMPrk AND MPrkAkumulasi.Periode = 0)\n"
        "WHERE MFixedAsset.Hapus = 0");
}

}  // namespace

void TMFixedAsset::Clear()
{
    const QDate today = QDate::currentDate();
    IdMFixedAsset = 0;
    KdMFixedAsset.clear();
    NmMFixedAsset.clear();
    TglPerolehan = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    HargaPerolehan = Currency();
    UmurEkonomis = 48;
    NilaiDepresiasi = Currency();
    PeriodeDepresiasi = 0;
    AkkDepresiasi = Currency();
    NilaiBuku = Currency();
    IdMPrkBiaya = IdMPrkAkumulasi = 0;
    IdMUserCreate = IdMUserUpdate = 0;
    TglCreate = TglUpdate = QDateTime();
    Aktif = true;
    Hapus = false;
    Keterangan.clear();
}

TDBMFixedAsset::TDBMFixedAsset(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

void TDBMFixedAsset::BuildListSql(QString& SQL)
{
    SQL = listSql();
}

bool TDBMFixedAsset::InsertRow(TMFixedAsset& A)
{
    // Only the posting run depreciates: whatever the record carries (a Save As copy carries its
    // source's values), the new asset starts undepreciated.
    A.PeriodeDepresiasi = 0;
    A.AkkDepresiasi = Currency();
    A.NilaiBuku = A.HargaPerolehan;
    const QStringList values{
        SqlStr(A.KdMFixedAsset),      SqlStr(A.NmMFixedAsset),  SqlDate(A.TglPerolehan),
        SqlCurr(A.HargaPerolehan),    SqlInt(A.UmurEkonomis),   SqlCurr(A.NilaiDepresiasi),
        SqlInt(A.PeriodeDepresiasi),  SqlCurr(A.AkkDepresiasi), SqlCurr(A.NilaiBuku),
        SqlInt(A.IdMPrkBiaya),        SqlInt(A.IdMPrkAkumulasi), SqlInt(A.IdMUserCreate),
        SqlDateTime(A.TglCreate),     SqlInt(A.IdMUserUpdate),  SqlDateTime(A.TglUpdate),
        SqlBool(A.Aktif),             SqlBool(A.Hapus),         SqlStr(A.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable,
                    QStringLiteral("KdMFixedAsset, NmMFixedAsset, TglPerolehan, HargaPerolehan, "
                                   "UmurEkonomis, NilaiDepresiasi, PeriodeDepresiasi, "
                                   "AkkDepresiasi, NilaiBuku, IdMPrkBiaya, IdMPrkAkumulasi, "
                                   "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, Aktif, "
                                   "Hapus, Keterangan"),
                    values.join(QStringLiteral(", ")), id))
        return false;
    A.IdMFixedAsset = id;
    return true;
}

bool TDBMFixedAsset::UpdateRow(const TMFixedAsset& A)
{
    // The months and the accumulation stay as the posting run left them, even when a posting
    // ran while the window was open; the book value follows the price on the stored amount.
    const QStringList set{
        QStringLiteral("KdMFixedAsset = ") + SqlStr(A.KdMFixedAsset),
        QStringLiteral("NmMFixedAsset = ") + SqlStr(A.NmMFixedAsset),
        QStringLiteral("TglPerolehan = ") + SqlDate(A.TglPerolehan),
        QStringLiteral("HargaPerolehan = ") + SqlCurr(A.HargaPerolehan),
        QStringLiteral("UmurEkonomis = ") + SqlInt(A.UmurEkonomis),
        QStringLiteral("NilaiDepresiasi = ") + SqlCurr(A.NilaiDepresiasi),
        QStringLiteral("NilaiBuku = ") + SqlCurr(A.HargaPerolehan) +
            QStringLiteral(" - AkkDepresiasi"),
        QStringLiteral("IdMPrkBiaya = ") + SqlInt(A.IdMPrkBiaya),
        QStringLiteral("IdMPrkAkumulasi = ") + SqlInt(A.IdMPrkAkumulasi),
        QStringLiteral("IdMUserCreate = ") + SqlInt(A.IdMUserCreate),
        QStringLiteral("TglCreate = ") + SqlDateTime(A.TglCreate),
        QStringLiteral("IdMUserUpdate = ") + SqlInt(A.IdMUserUpdate),
        QStringLiteral("TglUpdate = ") + SqlDateTime(A.TglUpdate),
        QStringLiteral("Aktif = ") + SqlBool(A.Aktif),
        QStringLiteral("Hapus = ") + SqlBool(A.Hapus),
        QStringLiteral("Keterangan = ") + SqlStr(A.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(", ")),
                     QStringLiteral("IdMFixedAsset = ") + SqlInt(A.IdMFixedAsset));
}

bool TDBMFixedAsset::SetHapus(int IdMFixedAsset, int IdMUser)
{
    return UpdateSet(kTable,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(", TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(", Hapus = 1"),
                     QStringLiteral("IdMFixedAsset = ") + SqlInt(IdMFixedAsset));
}

void TDBMFixedAsset::ReadRecord(TMFixedAsset& A)
{
    A.IdMFixedAsset = FieldByName(QStringLiteral("IdMFixedAsset")).AsInteger();
    A.KdMFixedAsset = FieldByName(QStringLiteral("KdMFixedAsset")).AsString();
    A.NmMFixedAsset = FieldByName(QStringLiteral("NmMFixedAsset")).AsString();
    A.TglPerolehan = FieldByName(QStringLiteral("TglPerolehan")).AsDateTime();
    A.HargaPerolehan = FieldByName(QStringLiteral("HargaPerolehan")).AsCurrency();
    A.UmurEkonomis = FieldByName(QStringLiteral("UmurEkonomis")).AsInteger();
    A.NilaiDepresiasi = FieldByName(QStringLiteral("NilaiDepresiasi")).AsCurrency();
    A.PeriodeDepresiasi = FieldByName(QStringLiteral("PeriodeDepresiasi")).AsInteger();
    A.AkkDepresiasi = FieldByName(QStringLiteral("AkkDepresiasi")).AsCurrency();
    A.NilaiBuku = FieldByName(QStringLiteral("NilaiBuku")).AsCurrency();
    A.IdMPrkBiaya = FieldByName(QStringLiteral("IdMPrkBiaya")).AsInteger();
    A.IdMPrkAkumulasi = FieldByName(QStringLiteral("IdMPrkAkumulasi")).AsInteger();
    A.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    A.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    A.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    A.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    A.Aktif = FieldByName(QStringLiteral("Aktif")).AsBoolean();
    A.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
}

bool TDBMFixedAsset::GetById(int IdMFixedAsset, TMFixedAsset& A)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM (\n") + listSql() +
                 QStringLiteral("\n) MFixedAsset WHERE IdMFixedAsset = ") + SqlInt(IdMFixedAsset)))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(A);
    Close();
    return found;
}

bool TDBMFixedAsset::KodeExists(const QString& KdMFixedAsset)
{
    return GetIdByKode(KdMFixedAsset) != 0;
}

int TDBMFixedAsset::GetIdByKode(const QString& KdMFixedAsset)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLMFixedAsset MFixedAsset WHERE KdMFixedAsset = ") +
                 SqlStr(KdMFixedAsset) + QStringLiteral(" AND Hapus = 0")))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdMFixedAsset")).AsInteger();
    Close();
    return id;
}

bool TDBMFixedAsset::CheckPosted(int IdMFixedAsset, const QString& Text, QString& Message)
{
    Message.clear();
    if (!OpenSQL(QStringLiteral("Select IdMFixedAsset, PeriodeDepresiasi from qoGLMFixedAsset "
                                "where (Hapus = 0) and (IdMFixedAsset = ") +
                 SqlInt(IdMFixedAsset) + u')'))
        return true;
    bool posted = false;
    if (!Eof()) {
        Message = QStringLiteral("Asset ") + Text + QStringLiteral(" sudah pernah diposting.");
        posted = FieldByName(QStringLiteral("PeriodeDepresiasi")).AsInteger() != 0;
    }
    Close();
    return posted;
}

bool TDBMFixedAsset::CheckAmounts(const TMFixedAsset& A, QString& Message)
{
    const struct {
        bool ok;
        const char* name;
    } checks[] = {{A.HargaPerolehan > Currency(), "Harga Perolehan"},
                  {A.UmurEkonomis > 0, "Umur Ekonomis"},
                  {A.NilaiDepresiasi > Currency(), "Nilai Depresiasi"}};
    for (const auto& c : checks)
        if (!c.ok) {
            Message = QString::fromLatin1(c.name) + QStringLiteral(" harus lebih besar dari 0.");
            return false;
        }
    Message.clear();
    return true;
}
