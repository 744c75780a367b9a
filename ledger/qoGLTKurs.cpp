#include "ledger/qoGLTKurs.h"

#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"

namespace {

const QString kTable = QStringLiteral("qoGLTKurs");

QString listSql()
{
    QString s;
    TDBTKurs::BuildListSql(s);
    return s;
}

QString sameDay(int IdMCurrency, const QDateTime& Date)
{
    return QStringLiteral("SELECT * FROM qoGLTKurs TKurs WHERE IdMCurrency = ") +
           SqlInt(IdMCurrency) + QStringLiteral(" AND TglTKurs = ") + SqlDate(Date) +
           QStringLiteral(" AND Hapus = 0");
}

}  // namespace

void TTKurs::Clear()
{
    IdTKurs = IdMCurrency = IdMCurrencyDefault = 0;
    TglTKurs = QDate::currentDate().startOfDay();
    Kurs = Currency(1);
    IdMUserCreate = IdMUserUpdate = 0;
    TglCreate = TglUpdate = QDateTime();
    Hapus = false;
    Keterangan.clear();
    KdMCurrency.clear();
    NmMCurrency.clear();
    KdMCurrencyDefault.clear();
    NmMCurrencyDefault.clear();
}

TDBTKurs::TDBTKurs(QObject* Owner, TqoGlobal* Global_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_)
{
}

void TDBTKurs::BuildListSql(QString& SQL)
{
    SQL = QStringLiteral(
        "SELECT TKurs.*\n"
        ", MCurrency.KdMCurrency, MCurrency.NmMCurrency\n"
        ", MCurrencyDefault.KdMCurrency as KdMCurrencyDefault, MCurrencyDefault.NmMCurrency as "
        "NmMCurrencyDefault\n"
        "FROM qoGLTKurs TKurs\n"
        "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TKurs.IdMCurrency = MCurrency.IdMCurrency)\n"
        "LEFT OUTER JOIN qoGLMCurrency MCurrencyDefault ON (TKurs.IdMCurrencyDefault = "
        "MCurrencyDefault.IdMCurrency)\n"
        "WHERE TKurs.Hapus = 0\n"
        "AND MCurrency.Hapus = 0\n"
        "AND MCurrencyDefault.Hapus = 0\n");
}

void TDBTKurs::CurrencyListSQL(QString& SQL)
{
    SQL = QStringLiteral(
        "SELECT MCurrency.*\n"
        ", Coalesce(TKurs.TglTKurs, STR_TO_DATE('2000-1-1', '%Y-%m-%d')) as TglTKurs, "
        "Coalesce(TKurs.Kurs, 1) as Kurs\n"
        "FROM qoGLMCurrency MCurrency\n"
        "LEFT OUTER JOIN (SELECT IdMCurrency, TglTKurs, Kurs FROM qoGLTKurs TKurs WHERE Hapus = "
        "0 AND TglTKurs = (SELECT Max(TglTKurs) FROM qoGLTKurs WHERE IdMCurrency = "
        "TKurs.IdMCurrency AND Hapus = 0) ) TKurs ON (MCurrency.IdMCurrency = "
        "TKurs.IdMCurrency)\n"
        "WHERE MCurrency.Hapus = 0\n");
}

bool TDBTKurs::CheckKurs(Currency Kurs, QString& Message)
{
    if (RoundCurr(Kurs, 2) > Currency(0))
        return true;
    Message = QStringLiteral("Kurs harus lebih besar dari 0.");
    return false;
}

bool TDBTKurs::InsertRow(TTKurs& K)
{
    QString message;
    if (!CheckKurs(K.Kurs, message)) {
        Global->ShowWarning(message);
        return false;
    }
    const QStringList values{SqlInt(K.IdMCurrency),   SqlDate(K.TglTKurs),
                             SqlInt(K.IdMCurrencyDefault), SqlCurr(K.Kurs),
                             SqlInt(K.IdMUserCreate), SqlDateTime(K.TglCreate),
                             SqlInt(K.IdMUserUpdate), SqlDateTime(K.TglUpdate),
                             SqlBool(K.Hapus),        SqlStr(K.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable,
                    QStringLiteral("IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs, "
                                   "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, Hapus, "
                                   "Keterangan"),
                    values.join(QStringLiteral(", ")), id))
        return false;
    K.IdTKurs = id;
    return true;
}

bool TDBTKurs::UpdateRow(const TTKurs& K)
{
    QString message;
    if (!CheckKurs(K.Kurs, message)) {
        Global->ShowWarning(message);
        return false;
    }
    const QStringList set{QStringLiteral("IdMCurrency = ") + SqlInt(K.IdMCurrency),
                          QStringLiteral("TglTKurs = ") + SqlDate(K.TglTKurs),
                          QStringLiteral("IdMCurrencyDefault = ") + SqlInt(K.IdMCurrencyDefault),
                          QStringLiteral("Kurs = ") + SqlCurr(K.Kurs),
                          QStringLiteral("IdMUserCreate = ") + SqlInt(K.IdMUserCreate),
                          QStringLiteral("TglCreate = ") + SqlDateTime(K.TglCreate),
                          QStringLiteral("IdMUserUpdate = ") + SqlInt(K.IdMUserUpdate),
                          QStringLiteral("TglUpdate = ") + SqlDateTime(K.TglUpdate),
                          QStringLiteral("Hapus = ") + SqlBool(K.Hapus),
                          QStringLiteral("Keterangan = ") + SqlStr(K.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(", ")),
                     QStringLiteral("IdTKurs = ") + SqlInt(K.IdTKurs));
}

bool TDBTKurs::SetHapus(int IdTKurs, int IdMUser)
{
    return UpdateSet(kTable,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(", TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(", Hapus = 1"),
                     QStringLiteral("IdTKurs = ") + SqlInt(IdTKurs));
}

bool TDBTKurs::Save(TTKurs& K, int Mode, int IdMUser)
{
    TTKurs saved = K;
    const QDateTime now = ServerNow();
    saved.TglUpdate = now;
    saved.IdMUserUpdate = IdMUser;
    if (Mode == 1) {
        saved.TglCreate = now;
        saved.IdMUserCreate = IdMUser;
    }
    const bool ok = RunInTransaction(Connection, [&] {
        if (Mode != 1)
            return UpdateRow(saved);
        // The lock keeps a second workstation from adding the same currency and day.
        if (!LockTable(kTable) || !OpenSQL(sameDay(saved.IdMCurrency, saved.TglTKurs)))
            return false;
        const int existing = Eof() ? 0 : FieldByName(QStringLiteral("IdTKurs")).AsInteger();
        Close();
        if (existing == 0)
            return InsertRow(saved);
        saved.IdTKurs = existing;
        return UpdateRow(saved);
    });
    if (!ok)
        return false;
    K = saved;
    return true;
}

bool TDBTKurs::GetById(int IdTKurs, TTKurs& K)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM ( ") + listSql() +
                 QStringLiteral(" ) TKurs WHERE IdTKurs = ") + SqlInt(IdTKurs)))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(K);
    Close();
    return found;
}

bool TDBTKurs::RateExists(int IdMCurrency, const QDateTime& Date)
{
    if (!OpenSQL(sameDay(IdMCurrency, Date)))
        return false;
    const bool found = !Eof();
    Close();
    return found;
}

int TDBTKurs::GetIdByTgl(int IdMCurrency, const QDateTime& Date)
{
    if (!OpenSQL(sameDay(IdMCurrency, Date)))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdTKurs")).AsInteger();
    Close();
    return id;
}

std::optional<Currency> TDBTKurs::RateAt(int IdMCurrency, const QDateTime& Date)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM ( ") + listSql() +
                 QStringLiteral(" ) TKurs WHERE IdMCurrency = ") + SqlInt(IdMCurrency) +
                 QStringLiteral(" AND TglTKurs <= ") + SqlDate(Date) +
                 QStringLiteral(" ORDER BY TglTKurs DESC")))
        return std::nullopt;
    const Currency rate = Eof() ? Currency(1) : FieldByName(QStringLiteral("Kurs")).AsCurrency();
    Close();
    return rate;
}

bool TDBTKurs::CheckInUse(int, QString&, int, const QDateTime&)
{
    return false;
}

void TDBTKurs::ReadRecord(TTKurs& K)
{
    K.IdTKurs = FieldByName(QStringLiteral("IdTKurs")).AsInteger();
    K.IdMCurrency = FieldByName(QStringLiteral("IdMCurrency")).AsInteger();
    K.TglTKurs = FieldByName(QStringLiteral("TglTKurs")).AsDateTime();
    K.IdMCurrencyDefault = FieldByName(QStringLiteral("IdMCurrencyDefault")).AsInteger();
    K.Kurs = FieldByName(QStringLiteral("Kurs")).AsCurrency();
    K.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    K.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    K.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    K.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    K.Hapus = FieldByName(QStringLiteral("Hapus")).AsInteger() == 1;
    K.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
    K.KdMCurrency = FieldByName(QStringLiteral("KdMCurrency")).AsString();
    K.NmMCurrency = FieldByName(QStringLiteral("NmMCurrency")).AsString();
    K.KdMCurrencyDefault = FieldByName(QStringLiteral("KdMCurrencyDefault")).AsString();
    K.NmMCurrencyDefault = FieldByName(QStringLiteral("NmMCurrencyDefault")).AsString();
}
