#include "ledger/qoGLTJurnal.h"

#include <QLocale>
#include <QStringList>

#include "foundation/qoGlobal.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoSQLFormat.h"
#include "ledger/qoGLLineValues.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"

namespace {

const QString kTable = QStringLiteral("qoGLTJurnal");
const QString kLineTable = QStringLiteral("qoGLTJurnalD");
const QString kJenis = QStringLiteral("GTJ");

QString idIs(int IdTJurnal)
{
    return QStringLiteral("IdTJurnal = ") + SqlInt(IdTJurnal);
}

QString liveBukti(const QString& Bukti)
{
    return QStringLiteral("BuktiTJurnal = ") + SqlStr(Bukti) + QStringLiteral(" AND Hapus = 0");
}

QString flagSet(int IdMUser, const QDateTime& Now, const QString& Flag)
{
    return QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) + QStringLiteral(", TglUpdate = ") +
           SqlDateTime(Now) + QStringLiteral(", ") + Flag + QStringLiteral(" = 1");
}

Currency money(const TqoMemDataSet& Lines, int Row, int Field)
{
    return Currency::fromRaw(Lines.Value(Row, Field).toLongLong());
}

}  // namespace

const QString TDBTJurnal::AutoBukti = QStringLiteral("<AUTO GENERATE>");

void TTJurnal::Clear()
{
    IdTJurnal = IdMCurrency = IdMUserCreate = IdMUserUpdate = CountEdit = CountPrint = 0;
    BuktiTJurnal.clear();
    Keterangan.clear();
    TglTJurnal = QDate::currentDate().startOfDay();
    TglCreate = TglUpdate = QDateTime();
    Total = Currency();
    Kurs = Currency(1);
    Void = Hapus = false;
}

void TTJurnalD::Clear()
{
    IdTJurnalD = IdTJurnal = IdMPrkD = IdMPrkK = 0;
    JmlD = JmlK = Currency();
    Keterangan.clear();
    IsNew = 1;
}

// ---- header ------------------------------------------------------------------------------

TDBTJurnal::TDBTJurnal(QObject* Owner, TqoGlobal* Global_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_)
{
}

bool TDBTJurnal::InsertRow(TTJurnal& J)
{
    const QStringList values{
        SqlStr(J.BuktiTJurnal),  SqlDateTime(J.TglTJurnal), SqlCurr(J.Total),
        SqlInt(J.IdMCurrency),   SqlCurr(J.Kurs),           SqlInt(J.IdMUserCreate),
        SqlDateTime(J.TglCreate), SqlInt(J.IdMUserUpdate),  SqlDateTime(J.TglUpdate),
        SqlInt(J.CountEdit),     SqlInt(J.CountPrint),      SqlBool(J.Void),
        SqlBool(J.Hapus),        SqlStr(J.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable,
                    QStringLiteral("BuktiTJurnal, TglTJurnal, Total, IdMCurrency, Kurs, "
                                   "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, "
                                   "CountEdit, CountPrint, Void, Hapus, Keterangan"),
                    values.join(QStringLiteral(", ")), id))
        return false;
    J.IdTJurnal = id;
    return true;
}

bool TDBTJurnal::UpdateRow(const TTJurnal& J)
{
    const QStringList set{QStringLiteral("BuktiTJurnal = ") + SqlStr(J.BuktiTJurnal),
                          QStringLiteral("TglTJurnal = ") + SqlDateTime(J.TglTJurnal),
                          QStringLiteral("Total = ") + SqlCurr(J.Total),
                          QStringLiteral("IdMCurrency = ") + SqlInt(J.IdMCurrency),
                          QStringLiteral("Kurs = ") + SqlCurr(J.Kurs),
                          QStringLiteral("IdMUserCreate = ") + SqlInt(J.IdMUserCreate),
                          QStringLiteral("TglCreate = ") + SqlDateTime(J.TglCreate),
                          QStringLiteral("IdMUserUpdate = ") + SqlInt(J.IdMUserUpdate),
                          QStringLiteral("TglUpdate = ") + SqlDateTime(J.TglUpdate),
                          QStringLiteral("CountEdit = ") + SqlInt(J.CountEdit),
                          QStringLiteral("CountPrint = ") + SqlInt(J.CountPrint),
                          QStringLiteral("Void = ") + SqlBool(J.Void),
                          QStringLiteral("Hapus = ") + SqlBool(J.Hapus),
                          QStringLiteral("Keterangan = ") + SqlStr(J.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(", ")), idIs(J.IdTJurnal));
}

bool TDBTJurnal::IncCountPrint(int IdTJurnal, int Increment)
{
    return UpdateSet(kTable, QStringLiteral("CountPrint = CountPrint + ") + SqlInt(Increment),
                     idIs(IdTJurnal));
}

bool TDBTJurnal::SetVoid(int IdTJurnal, int IdMUser)
{
    return UpdateSet(kTable, flagSet(IdMUser, ServerNow(), QStringLiteral("Void")),
                     idIs(IdTJurnal));
}

bool TDBTJurnal::SetHapus(int IdTJurnal, int IdMUser)
{
    return UpdateSet(kTable, flagSet(IdMUser, ServerNow(), QStringLiteral("Hapus")),
                     idIs(IdTJurnal));
}

bool TDBTJurnal::GetById(int IdTJurnal, TTJurnal& J)
{
    QString list;
    BuildListSql(false, true, list);
    if (!OpenSQL(QStringLiteral("SELECT * FROM (") + list + QStringLiteral(") TJurnal WHERE ") +
                 idIs(IdTJurnal)))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(J);
    Close();
    return found;
}

bool TDBTJurnal::BuktiExists(const QString& Bukti)
{
    return RecordExists(kTable, liveBukti(Bukti));
}

int TDBTJurnal::GetIdByBukti(const QString& Bukti)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLTJurnal TJurnal WHERE ") + liveBukti(Bukti)))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdTJurnal")).AsInteger();
    Close();
    return id;
}

QString TDBTJurnal::NextBukti(const QDateTime& TglTJurnal, QString& Message)
{
    const QString prefix =
        QStringLiteral("JR/") + TglTJurnal.date().toString(QStringLiteral("yy/MM/"));
    return DrawPrefixedNumber(kTable, QStringLiteral("BuktiTJurnal"), prefix, 4,
                              QStringLiteral("Hapus = 0"), Message);
}

bool TDBTJurnal::CheckPosted(int IdTJurnal, const QString& Bukti, QString& Message)
{
    const QString posted = QStringLiteral("Transaksi Jurnal Umum No. ") + Bukti +
                           QStringLiteral(" sudah diposting.");
    if (!OpenSQL(QStringLiteral("SELECT TglTJurnal FROM qoGLTJurnal WHERE ") + idIs(IdTJurnal) +
                 QStringLiteral(" AND Hapus = 0"))) {
        Message = posted;
        return true;
    }
    const bool found = !Eof();
    const QDateTime tgl = FieldByName(QStringLiteral("TglTJurnal")).AsDateTime();
    Close();
    if (!found || !Global->IsBeforeLockDate(tgl))
        return false;
    Message = posted;
    return true;
}

void TDBTJurnal::BuildListSql(bool VoidFilter, bool WithCurrency, QString& SQL)
{
    if (WithCurrency)
        SQL = QStringLiteral(
            "SELECT TJurnal.*\n"
            ", Coalesce(MCurrency.KdMCurrency, '') as KdMCurrency\n"
            ", Coalesce(MCurrency.NmMCurrency, '') as NmMCurrency\n"
            "FROM qoGLTJurnal TJurnal\n"
            "LEFT OUTER JOIN qoGLMCurrency MCurrency ON (TJurnal.IdMCurrency = "
            "MCurrency.IdMCurrency)\n"
            "WHERE TJurnal.Hapus = 0\n");
    else
        SQL = QStringLiteral("SELECT TJurnal.*\n"
                             "FROM qoGLTJurnal TJurnal\n"
                             "WHERE TJurnal.Hapus = 0\n");
    if (VoidFilter)
        SQL += QStringLiteral("AND TJurnal.Void = 0\n");
}

void TDBTJurnal::ReadRecord(TTJurnal& J)
{
    J.IdTJurnal = FieldByName(QStringLiteral("IdTJurnal")).AsInteger();
    J.BuktiTJurnal = FieldByName(QStringLiteral("BuktiTJurnal")).AsString();
    J.TglTJurnal = FieldByName(QStringLiteral("TglTJurnal")).AsDateTime();
    J.Total = FieldByName(QStringLiteral("Total")).AsCurrency();
    J.IdMCurrency = FieldByName(QStringLiteral("IdMCurrency")).AsInteger();
    J.Kurs = FieldByName(QStringLiteral("Kurs")).AsCurrency();
    J.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    J.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    J.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    J.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    J.CountEdit = FieldByName(QStringLiteral("CountEdit")).AsInteger();
    J.CountPrint = FieldByName(QStringLiteral("CountPrint")).AsInteger();
    J.Void = FieldByName(QStringLiteral("Void")).AsInteger() == 1;
    J.Hapus = FieldByName(QStringLiteral("Hapus")).AsInteger() == 1;
    J.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
}

// ---- checks of the entry window ----------------------------------------------------------

bool TDBTJurnal::CheckBukti(const QString& Bukti, int Mode, QString& Message)
{
    if (Bukti.trimmed().isEmpty()) {
        Message = QStringLiteral("Field No. Bukti harus diisi.");
        return false;
    }
    if (Mode == 1 && BuktiExists(Bukti)) {
        Message = QStringLiteral("No. Bukti ") + Bukti +
                  QStringLiteral(" sudah pernah ada, data tidak bisa disimpan.");
        return false;
    }
    return true;
}

bool TDBTJurnal::CheckTgl(const QDateTime& TglTJurnal, QString& Message)
{
    const QDate lock = Global->FirstOpenDate();
    if (lock.isValid() && TglTJurnal.date() >= lock)
        return true;
    // A lock date that cannot be read refuses too (its error box has been shown).
    Message = QStringLiteral("Periode ") +
              (lock.isValid() ? QLocale().toString(lock.addDays(-1), QStringLiteral("MMMM yyyy"))
                              : QString()) +
              QStringLiteral(" sudah diposting.");
    return false;
}

bool TDBTJurnal::CheckBalance(Currency TotalD, Currency TotalK, QString& Message)
{
    if (TotalD == TotalK)
        return true;
    Message = QStringLiteral("Total Debit harus sama dengan Total Kredit.");
    return false;
}

// ---- saves -------------------------------------------------------------------------------

bool TDBTJurnal::Save(TTJurnal& Jurnal, const TqoMemDataSet& Lines, int Mode, int IdMUser)
{
    TTJurnal J = Jurnal;
    Currency totalK;
    if (!TDBTJurnalD::SumDetail(Lines, J.Total, totalK))
        return false;
    const QDateTime now = ServerNow();
    J.TglUpdate = now;
    J.IdMUserUpdate = IdMUser;
    if (Mode == 1) {
        J.TglCreate = now;
        J.IdMUserCreate = IdMUser;
    } else {
        ++J.CountEdit;
    }
    TDBTJurnalD lines(nullptr, Global);
    const bool ok = RunInTransaction(Connection, [&] {
        if (Mode == 1) {
            // Drawn under the table's lock, so two workstations never share a number.
            if (J.BuktiTJurnal.toUpper() == AutoBukti) {
                QString message;
                J.BuktiTJurnal = NextBukti(J.TglTJurnal, message);
                if (J.BuktiTJurnal.isEmpty()) {
                    if (!message.isEmpty())
                        Global->ShowWarning(message);
                    return false;
                }
            }
            return InsertRow(J) && lines.InsertLines(J.IdTJurnal, Lines) &&
                   Global->LogTrans->AddLog(kJenis, J.IdTJurnal, IdMUser,
                                            QStringLiteral("Create"));
        }
        return UpdateRow(J) && lines.DeleteLines(J.IdTJurnal) &&
               lines.InsertLines(J.IdTJurnal, Lines) &&
               Global->LogTrans->AddLog(kJenis, J.IdTJurnal, IdMUser, QStringLiteral("Edit"));
    });
    if (ok)
        Jurnal = J;
    return ok;
}

bool TDBTJurnal::closeAction(const TTJurnal& J, int IdMUser, QString& Message, bool Delete)
{
    if (CheckPosted(J.IdTJurnal, J.BuktiTJurnal, Message))
        return false;
    return RunInTransaction(Connection, [&] {
        return (Delete ? SetHapus(J.IdTJurnal, IdMUser) : SetVoid(J.IdTJurnal, IdMUser)) &&
               Global->LogTrans->AddLog(kJenis, J.IdTJurnal, IdMUser,
                                        Delete ? QStringLiteral("Delete")
                                               : QStringLiteral("Void"));
    });
}

bool TDBTJurnal::VoidJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message)
{
    return closeAction(Jurnal, IdMUser, Message, false);
}

bool TDBTJurnal::DeleteJurnal(const TTJurnal& Jurnal, int IdMUser, QString& Message)
{
    return closeAction(Jurnal, IdMUser, Message, true);
}

bool TDBTJurnal::PrintedJurnal(int IdTJurnal, int IdMUser)
{
    return RunInTransaction(Connection, [&] {
        return IncCountPrint(IdTJurnal, 1) &&
               Global->LogTrans->AddLog(kJenis, IdTJurnal, IdMUser, QStringLiteral("Print"));
    });
}

// ---- lines -------------------------------------------------------------------------------

TDBTJurnalD::TDBTJurnalD(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection)
{
}

void TDBTJurnalD::BuildSelectSql(QString& SQL)
{
    SQL = QStringLiteral(
        "SELECT TJurnalD.*, 0 as IsNew\n"
        ", Coalesce(MPrkD.KdMPrk) as KdMPrkD, Coalesce(MPrkD.NmMPrk) as NmMPrkD\n"
        ", Coalesce(MPrkK.KdMPrk) as KdMPrkK, Coalesce(MPrkK.NmMPrk) as NmMPrkK\n"
        "FROM qoGLTJurnalD TJurnalD\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkD ON (TJurnalD.IdMPrkD = MPrkD.IdMPrk AND MPrkD.Periode = 0)\n"
        "LEFT OUTER JOIN qoGLMPrk MPrkK ON (TJurnalD.IdMPrkK = MPrkK.IdMPrk AND MPrkK.Periode = 0)\n");
}

void TDBTJurnalD::DefineFields(TqoMemDataSet& L)
{
    L.AddField(QStringLiteral("IsNew"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdTJurnalD"), TqoFieldKind::Integer, 0, true);
    L.AddField(QStringLiteral("IdTJurnal"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkD"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("IdMPrkK"), TqoFieldKind::Integer);
    L.AddField(QStringLiteral("JmlD"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("JmlK"), TqoFieldKind::Currency);
    L.AddField(QStringLiteral("Keterangan"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("KdMPrkD"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrkD"), TqoFieldKind::String, 255);
    L.AddField(QStringLiteral("KdMPrkK"), TqoFieldKind::String, 100);
    L.AddField(QStringLiteral("NmMPrkK"), TqoFieldKind::String, 255);
}

bool TDBTJurnalD::SumDetail(const TqoMemDataSet& L, Currency& TotalD, Currency& TotalK)
{
    // Each line as it will be stored (two decimals), so a balanced journal stays balanced.
    const int jmlD = L.FieldIndex(QStringLiteral("JmlD"));
    const int jmlK = L.FieldIndex(QStringLiteral("JmlK"));
    TotalD = TotalK = Currency();
    for (int row = 0; row < L.RecordCount(); ++row) {
        const std::optional<Currency> d = TotalD.plus(RoundCurr(money(L, row, jmlD), 2));
        const std::optional<Currency> k = TotalK.plus(RoundCurr(money(L, row, jmlK), 2));
        if (!d || !k)
            return false;
        TotalD = *d;
        TotalK = *k;
    }
    return true;
}

bool TDBTJurnalD::InsertLines(int IdTJurnal, const TqoMemDataSet& L)
{
    const int idD = L.FieldIndex(QStringLiteral("IdTJurnalD"));
    const int prkD = L.FieldIndex(QStringLiteral("IdMPrkD"));
    const int prkK = L.FieldIndex(QStringLiteral("IdMPrkK"));
    const int jmlD = L.FieldIndex(QStringLiteral("JmlD"));
    const int jmlK = L.FieldIndex(QStringLiteral("JmlK"));
    const int ket = L.FieldIndex(QStringLiteral("Keterangan"));
    auto values = [&](int row) {
        return SqlInt(IdTJurnal) + QStringLiteral(", ") +
               SqlInt(L.Value(row, prkD).toLongLong()) + QStringLiteral(", ") +
               SqlInt(L.Value(row, prkK).toLongLong()) + QStringLiteral(", ") +
               SqlCurr(money(L, row, jmlD)) + QStringLiteral(", ") +
               SqlCurr(money(L, row, jmlK)) + QStringLiteral(", ") +
               SqlStr(L.Value(row, ket).toString());
    };
    const QString fresh = LineValueRows(L, true, values);
    if (!fresh.isEmpty() &&
        !InsertInto(kLineTable, QStringLiteral("IdTJurnal, IdMPrkD, IdMPrkK, JmlD, JmlK, Keterangan"),
                    fresh))
        return false;
    const QString kept = LineValueRows(L, false, [&](int row) {
        return SqlInt(L.Value(row, idD).toLongLong()) + QStringLiteral(", ") + values(row);
    });
    return kept.isEmpty() ||
           InsertInto(kLineTable,
                      QStringLiteral("IdTJurnalD, IdTJurnal, IdMPrkD, IdMPrkK, JmlD, JmlK, "
                                     "Keterangan"),
                      kept);
}

bool TDBTJurnalD::DeleteLines(int IdTJurnal)
{
    return DeleteFrom(kLineTable, idIs(IdTJurnal));
}
