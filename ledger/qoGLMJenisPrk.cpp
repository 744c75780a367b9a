#include "ledger/qoGLMJenisPrk.h"

#include <QStringList>

#include "forms/qoBrowseForm.h"
#include "foundation/qoConstant.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kTable = QStringLiteral("qoGLMJenisPrk");
const QString kColumns = QStringLiteral(
    "KdMJenisPrk, NmMJenisPrk, TipePrk, OrderBy, IdMUserCreate, TglCreate, IdMUserUpdate, "
    "TglUpdate, Aktif, Hapus, Keterangan");

QString msg(const char* Format, const QString& Arg)
{
    return QString::asprintf(Format, Arg.toUtf8().constData());
}
}  // namespace

QString TipePrkStr(int TipePrk)
{
    return TipePrk >= 1 && TipePrk <= 5 ? QString::fromUtf8(AccountGroupNames[TipePrk])
                                        : QString();
}

QString TipePrkCaseSQL(const QString& Column)
{
    QString s = QStringLiteral("CASE ") + Column;
    for (int code = 1; code <= 5; ++code)
        s += QStringLiteral(" WHEN ") + SqlInt(code) + QStringLiteral(" THEN ") +
             SqlStr(TipePrkStr(code));
    return s + QStringLiteral(" ELSE '' END");
}

void TMJenisPrk::Clear()
{
    IdMJenisPrk = OrderBy = IdMUserCreate = IdMUserUpdate = 0;
    TipePrk = 1;
    KdMJenisPrk.clear();
    NmMJenisPrk.clear();
    Keterangan.clear();
    TglCreate = TglUpdate = QDateTime();
    Aktif = true;
    Hapus = false;
}

TDBMJenisPrk::TDBMJenisPrk(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

TDBMJenisPrk::~TDBMJenisPrk()
{
    delete FBrowse;
}

TFormqoBrowse* TDBMJenisPrk::Browse()
{
    if (!FBrowse) {
        FBrowse = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global);
        SetupBrowse();
    }
    return FBrowse;
}

void TDBMJenisPrk::SetupBrowse()
{
    QString list;
    BuildListSql(true, list);
    FBrowse->FromText = QStringLiteral("( ") + list + QStringLiteral(" ) MJenisPrk");
    TGridExFieldList& f = FBrowse->Fields;
    f.Clear();
    f.AddEx(QStringLiteral("Id"), QStringLiteral("IdMJenisPrk"), QStringLiteral("IdMJenisPrk"), 3, 0, false);
    f.Add(QStringLiteral("Kode"), QStringLiteral("KdMJenisPrk"), QStringLiteral("KdMJenisPrk"), 1, 80);
    f.Add(QStringLiteral("Nama"), QStringLiteral("NmMJenisPrk"), QStringLiteral("NmMJenisPrk"), 1, 170);
    f.Add(QStringLiteral("Tipe"), QStringLiteral("TipePrkStr"), QStringLiteral("TipePrkStr"), 1, 100);
    f.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200);
    FBrowse->IdFieldName = QStringLiteral("IdMJenisPrk");
    FBrowse->KodeFieldName = QStringLiteral("KdMJenisPrk");
    FBrowse->NamaFieldName = QStringLiteral("NmMJenisPrk");
    FBrowse->DefaultFilterFieldIdx = 1;
    FBrowse->DefaultOrderFieldIdx = 0;
}

bool TDBMJenisPrk::InsertRow(TMJenisPrk& R)
{
    const QStringList values{SqlStr(R.KdMJenisPrk),  SqlStr(R.NmMJenisPrk),
                             SqlInt(R.TipePrk),      SqlInt(R.OrderBy),
                             SqlInt(R.IdMUserCreate), SqlDateTime(R.TglCreate),
                             SqlInt(R.IdMUserUpdate), SqlDateTime(R.TglUpdate),
                             SqlBool(R.Aktif),       SqlBool(R.Hapus),
                             SqlStr(R.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable, kColumns, values.join(QStringLiteral(" ,")), id))
        return false;
    R.IdMJenisPrk = id;
    return true;
}

bool TDBMJenisPrk::UpdateRow(const TMJenisPrk& R)
{
    const QStringList set{QStringLiteral("KdMJenisPrk = ") + SqlStr(R.KdMJenisPrk),
                          QStringLiteral("NmMJenisPrk = ") + SqlStr(R.NmMJenisPrk),
                          QStringLiteral("TipePrk = ") + SqlInt(R.TipePrk),
                          QStringLiteral("OrderBy = ") + SqlInt(R.OrderBy),
                          QStringLiteral("IdMUserCreate = ") + SqlInt(R.IdMUserCreate),
                          QStringLiteral("TglCreate = ") + SqlDateTime(R.TglCreate),
                          QStringLiteral("IdMUserUpdate = ") + SqlInt(R.IdMUserUpdate),
                          QStringLiteral("TglUpdate = ") + SqlDateTime(R.TglUpdate),
                          QStringLiteral("Aktif = ") + SqlBool(R.Aktif),
                          QStringLiteral("Hapus = ") + SqlBool(R.Hapus),
                          QStringLiteral("Keterangan = ") + SqlStr(R.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(" ,")),
                     QStringLiteral("IdMJenisPrk = ") + SqlInt(R.IdMJenisPrk));
}

bool TDBMJenisPrk::SetHapus(int Id, int IdMUser)
{
    return UpdateSet(kTable,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(" ,TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(" ,Hapus = 1"),
                     QStringLiteral("IdMJenisPrk = ") + SqlInt(Id));
}

void TDBMJenisPrk::BuildListSql(bool ActiveOnly, QString& Statement)
{
    Statement = QStringLiteral("SELECT MJenisPrk.*, ") +
                TipePrkCaseSQL(QStringLiteral("MJenisPrk.TipePrk")) +
                QStringLiteral(" AS TipePrkStr\n"
                               "FROM qoGLMJenisPrk MJenisPrk\n"
                               "WHERE MJenisPrk.Hapus = 0\n");
    if (ActiveOnly)
        Statement += QStringLiteral("     AND MJenisPrk.Aktif = 1\n");
}

void TDBMJenisPrk::ReadRecord(TMJenisPrk& R)
{
    R.IdMJenisPrk = FieldByName(QStringLiteral("IdMJenisPrk")).AsInteger();
    R.KdMJenisPrk = FieldByName(QStringLiteral("KdMJenisPrk")).AsString();
    R.NmMJenisPrk = FieldByName(QStringLiteral("NmMJenisPrk")).AsString();
    R.TipePrk = FieldByName(QStringLiteral("TipePrk")).AsInteger();
    R.OrderBy = FieldByName(QStringLiteral("OrderBy")).AsInteger();
    R.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    R.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    R.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    R.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    R.Aktif = FieldByName(QStringLiteral("Aktif")).AsInteger() == 1;
    R.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
}

bool TDBMJenisPrk::getWhere(const QString& Condition, TMJenisPrk& R)
{
    QString list;
    BuildListSql(false, list);
    if (!OpenSQL(QStringLiteral("SELECT * FROM ( ") + list + QStringLiteral(" ) MJenisPrk WHERE ") +
                 Condition))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(R);
    Close();
    return found;
}

bool TDBMJenisPrk::GetById(int Id, TMJenisPrk& R)
{
    return getWhere(QStringLiteral("IdMJenisPrk = ") + SqlInt(Id), R);
}

bool TDBMJenisPrk::GetByKode(const QString& Kode, TMJenisPrk& R)
{
    return getWhere(QStringLiteral("KdMJenisPrk = ") + SqlStr(Kode), R);
}

bool TDBMJenisPrk::KodeExists(const QString& Kode)
{
    return RecordExists(kTable, QStringLiteral("KdMJenisPrk = ") + SqlStr(Kode) +
                                    QStringLiteral(" AND Hapus = 0"));
}

int TDBMJenisPrk::GetIdByKode(const QString& Kode)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLMJenisPrk MJenisPrk WHERE KdMJenisPrk = ") +
                 SqlStr(Kode) + QStringLiteral(" AND Hapus = 0")))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdMJenisPrk")).AsInteger();
    Close();
    return id;
}

bool TDBMJenisPrk::CheckInUse(int Id, const QString& Nama, QString& Message)
{
    const bool opened = OpenSQL(
        QStringLiteral("Select IdMJenisPrk from qoGLMPrk where (Hapus = 0) and (IdMJenisPrk = ") +
        SqlInt(Id) + u')');
    if (!opened) {
        // A check that cannot run must not let the type go.
        Message = QStringLiteral("Pemakaian jenis akun ") + Nama +
                  QStringLiteral(" tidak dapat diperiksa, data tidak bisa dihapus.");
        return true;
    }
    const bool used = !Eof();
    Close();
    if (used)
        Message = QStringLiteral("Jenis akun ") + Nama +
                  QStringLiteral(" sudah pernah digunakan pada master akun.");
    return used;
}

bool TDBMJenisPrk::CheckRecord(const TMJenisPrk& R, int Mode, QString& Message,
                               QString& FieldName)
{
    if (R.KdMJenisPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Kode Jenis Akun"));
        FieldName = QStringLiteral("KdMJenisPrk");
        return false;
    }
    if (Mode == 1 && KodeExists(R.KdMJenisPrk)) {
        Message = msg("%s sudah pernah ada, data tidak bisa disimpan.",
                      QStringLiteral("Kode Jenis Akun ") + R.KdMJenisPrk);
        FieldName = QStringLiteral("KdMJenisPrk");
        return false;
    }
    if (R.NmMJenisPrk.trimmed().isEmpty()) {
        Message = msg("Field %s harus diisi.", QStringLiteral("Nama Jenis akun"));
        FieldName = QStringLiteral("NmMJenisPrk");
        return false;
    }
    return true;
}

bool TDBMJenisPrk::CheckKode(const QString& Kode, TMJenisPrk& R, QString& Message)
{
    R.Clear();
    if (Kode.trimmed().isEmpty())
        return true;
    TMJenisPrk found;
    if (!GetByKode(Kode, found)) {
        Message = msg("%s tidak ada.", QStringLiteral("Kode Jenis Akun ") + Kode);
        return false;
    }
    if (!found.Aktif) {
        Message = msg("%s tidak aktif.", QStringLiteral("Kode Jenis Akun ") + Kode);
        return false;
    }
    R = found;
    return true;
}

bool TDBMJenisPrk::SaveRow(TMJenisPrk& R, int Mode)
{
    if (!Connection->StartTransaction())
        return false;
    const int keptId = R.IdMJenisPrk;
    const bool ok = Mode == 1 ? InsertRow(R) : UpdateRow(R);
    if (ok && Connection->Commit())
        return true;
    Connection->Rollback();
    R.IdMJenisPrk = keptId;
    return false;
}
