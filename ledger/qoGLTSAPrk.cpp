#include "ledger/qoGLTSAPrk.h"

#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kTable = QStringLiteral("qoGLTSAPrk");
}  // namespace

void TTSAPrk::Clear()
{
    const QDate today = QDate::currentDate();
    IdTSAPrk = IdMPrk = IdMUserCreate = IdMUserUpdate = 0;
    TglTSAPrk = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    TglCreate = TglUpdate = QDateTime();
    Jml = Currency();
    Keterangan.clear();
    KdMPrk.clear();
    NmMPrk.clear();
}

TDBTSAPrk::TDBTSAPrk(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

bool TDBTSAPrk::InsertRow(TTSAPrk& R)
{
    const QStringList values{SqlInt(R.IdMPrk),        SqlDateTime(R.TglTSAPrk),
                             SqlCurr(R.Jml),          SqlInt(R.IdMUserCreate),
                             SqlDateTime(R.TglCreate), SqlInt(R.IdMUserUpdate),
                             SqlDateTime(R.TglUpdate), SqlStr(R.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable,
                    QStringLiteral("IdMPrk, TglTSAPrk, Jml, IdMUserCreate, TglCreate, "
                                   "IdMUserUpdate, TglUpdate, Keterangan"),
                    values.join(QStringLiteral(" ,")), id))
        return false;
    R.IdTSAPrk = id;
    return true;
}

bool TDBTSAPrk::UpdateRow(const TTSAPrk& R)
{
    const QStringList set{QStringLiteral("IdMPrk = ") + SqlInt(R.IdMPrk),
                          QStringLiteral("TglTSAPrk = ") + SqlDateTime(R.TglTSAPrk),
                          QStringLiteral("Jml = ") + SqlCurr(R.Jml),
                          QStringLiteral("IdMUserCreate = ") + SqlInt(R.IdMUserCreate),
                          QStringLiteral("TglCreate = ") + SqlDateTime(R.TglCreate),
                          QStringLiteral("IdMUserUpdate = ") + SqlInt(R.IdMUserUpdate),
                          QStringLiteral("TglUpdate = ") + SqlDateTime(R.TglUpdate),
                          QStringLiteral("Keterangan = ") + SqlStr(R.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(" ,")),
                     QStringLiteral("IdTSAPrk = ") + SqlInt(R.IdTSAPrk));
}

void TDBTSAPrk::BuildListSql(QString& Statement)
{
    Statement = QStringLiteral(
        "SELECT TSAPrk.*, MPrk.KdMPrk, MPrk.NmMPrk\n"
        "FROM qoGLTSAPrk TSAPrk\n"
        "LEFT OUTER JOIN qoGLMPrk MPrk ON (TSAPrk.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n"
        "WHERE MPrk.Hapus = 0\n");
}

void TDBTSAPrk::ReadRecord(TTSAPrk& R)
{
    R.IdTSAPrk = FieldByName(QStringLiteral("IdTSAPrk")).AsInteger();
    R.IdMPrk = FieldByName(QStringLiteral("IdMPrk")).AsInteger();
    R.TglTSAPrk = FieldByName(QStringLiteral("TglTSAPrk")).AsDateTime();
    R.Jml = FieldByName(QStringLiteral("Jml")).AsCurrency();
    R.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    R.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    R.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    R.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    R.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
    R.KdMPrk = FieldByName(QStringLiteral("KdMPrk")).AsString();
    R.NmMPrk = FieldByName(QStringLiteral("NmMPrk")).AsString();
}

bool TDBTSAPrk::GetByIdMPrk(int IdMPrk, TTSAPrk& R)
{
    QString list;
    BuildListSql(list);
    if (!OpenSQL(QStringLiteral("SELECT * FROM ( ") + list +
                 QStringLiteral(" ) TSAPrk WHERE IdMPrk = ") + SqlInt(IdMPrk)))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(R);
    Close();
    return found;
}

bool TDBTSAPrk::CheckPosted(int IdTSAPrk, const QString& NmMPrk, QString& Message)
{
    Message = QStringLiteral("Saldo awal akun ") + NmMPrk + QStringLiteral(" sudah diposting.");
    if (!OpenSQL(QStringLiteral("Select TglTSAPrk from qoGLTSAPrk where (IdTSAPrk = ") +
                 SqlInt(IdTSAPrk) + u')'))
        return true;
    const bool exists = !Eof();
    const QDate tgl = exists ? FieldByName(QStringLiteral("TglTSAPrk")).AsDate() : QDate();
    Close();
    if (!exists) {
        Message.clear();
        return false;
    }
    // Period 1's posting books every opening balance once; a balance changed or added after
    // it would never reach the ledger. Failed reads (0, invalid date) refuse.
    const int next = Global->NextPostingPeriode();
    if (next != 1)
        return true;
    const QDate lock = Global->FirstOpenDate();
    return !lock.isValid() || lock > tgl;
}

bool TDBTSAPrk::SaveRow(const TTSAPrk& R, QString& Message)
{
    Message.clear();
    if (!Connection->StartTransaction())
        return false;
    if (CheckPosted(R.IdTSAPrk, R.NmMPrk, Message)) {
        Connection->Rollback();
        return false;
    }
    Message.clear();
    if (UpdateRow(R) && Connection->Commit())
        return true;
    Connection->Rollback();
    return false;
}
