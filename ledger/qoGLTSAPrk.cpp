/*
 * Reads and writes the opening balances of the accounts and refuses changes once the posting has
 * booked them. SelectSql joins each balance to its account for the list, and WriteRow asks
 * CheckPosted before it lets an edit through to the base class. CheckPosted leans towards refusal:
 * a read that fails counts as posted.
 */
#include "ledger/qoGLTSAPrk.h"

#include <QStringList>

#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

namespace {
const QString kTable = QStringLiteral("qoGLTSAPrk");
}  // namespace


TDBTSAPrk::TDBTSAPrk(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "TSAPrk", .IdField = "IdTSAPrk",
                  .Noun = "saldo awal akun", .SoftDelete = false, .HasAktif = false},
                 &TTSAPrk::IdTSAPrk)
{
}

QList<TqoColumn<TTSAPrk>> TDBTSAPrk::Columns() const
{
    using R = TTSAPrk;
    return QList<TqoColumn<R>>{Kept(Col(QStringLiteral("IdMPrk"), &R::IdMPrk)),
                               Col(QStringLiteral("TglTSAPrk"), &R::TglTSAPrk),
                               Col(QStringLiteral("Jml"), &R::Jml),
                               Col(QStringLiteral("Keterangan"), &R::Keterangan),
                               Shown(Col(QStringLiteral("KdMPrk"), &R::KdMPrk)),
                               Shown(Col(QStringLiteral("NmMPrk"), &R::NmMPrk))} +
           Stamps();
}

void TDBTSAPrk::BuildListSql(QString& Statement)
{
    Statement = SelectSql();
}

QString TDBTSAPrk::SelectSql() const
{
    // The condition on MPrk.Hapus also drops balances for which the join found no account, because
    // NULL = 0 is not true. The outer join thus acts as an inner one, and only balances of live
    // accounts with a Periode 0 row come back.
    return QStringLiteral(
        "SELECT TSAPrk.*, MPrk.KdMPrk, MPrk.NmMPrk\n"
        "FROM qoGLTSAPrk TSAPrk\n"
        "LEFT OUTER JOIN qoGLMPrk MPrk ON (TSAPrk.IdMPrk = MPrk.IdMPrk AND MPrk.Periode = 0)\n"
        "WHERE MPrk.Hapus = 0\n");
}

bool TDBTSAPrk::GetByIdMPrk(int IdMPrk, TTSAPrk& R)
{
    return getWhere(QStringLiteral("IdMPrk = ") + SqlInt(IdMPrk), R);
}

bool TDBTSAPrk::CheckPosted(int IdTSAPrk, const QString& NmMPrk, QString& Message)
{
    const QString posted = QStringLiteral("Saldo awal akun ") + NmMPrk + QStringLiteral(" sudah diposting.");
    // Set before the query, so that a failed read already has its message when it returns true.
    Message = posted;
    if (!OpenSQL(QStringLiteral("Select IdTSAPrk from qoGLTSAPrk where (IdTSAPrk = ") +
                 SqlInt(IdTSAPrk) + u')'))
        return true;
    const bool exists = !Eof();
    Close();
    if (!exists) {
        Message.clear();
        return false;
    }
    // Period 1's posting books every opening balance once; a balance changed or added after
    // it (or while it runs) would never reach the ledger. Failed reads refuse.
    if (Global->DBPosting->StillOpen(QDate(), posted, Message))
        return false;
    // A reason given by StillOpen is kept; the general text only fills in when there is none, so a
    // refusal never comes without a message.
    if (Message.isEmpty())
        Message = posted;
    return true;
}

bool TDBTSAPrk::WriteRow(TTSAPrk& R, int Mode, QString& Message)
{
    // A new row (mode 1) skips the check, which looks up a stored row.
    if (Mode != 1 && CheckPosted(R.IdTSAPrk, R.NmMPrk, Message))
        return false;
    Message.clear();
    return TqoTableOf::WriteRow(R, Mode, Message);
}
