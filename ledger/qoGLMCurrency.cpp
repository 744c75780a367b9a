#include "ledger/qoGLMCurrency.h"

#include <QStringList>

#include "forms/qoBrowseForm.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"

namespace {

const QString kTable = QStringLiteral("qoGLMCurrency");

// A usage check: a live row of Table whose Column names the currency.
struct Usage {
    const char* table;
    const char* column;
    const char* tail;
};

// Masters and document headers, in the order they are tested (after the base currency).
const Usage kHeaders[] = {
    {"qoAPMSup", "IdMCurrencyDefault", " sudah pernah digunakan pada master supplier."},
    {"qoAPTSASup", "IdMCurrency", " sudah pernah digunakan pada transaksi saldo awal supplier."},
    {"qoAPTPO", "IdMCurrency", " sudah pernah digunakan pada transaksi PO Out."},
    {"qoAPTBeli", "IdMCurrency", " sudah pernah digunakan pada transaksi pembelian."},
    {"qoAPTRBeli", "IdMCurrency", " sudah pernah digunakan pada transaksi retur pembelian."},
    {"qoAPTDPSup", "IdMCurrency",
     " sudah pernah digunakan pada transaksi pembayaran DP supplier."},
    {"qoAPTBHut", "IdMCurrency",
     " sudah pernah digunakan pada transaksi pembayaran hutang supplier."},
    {"qoAPTKorHut", "IdMCurrency", " sudah pernah digunakan pada transaksi CN/DN hutang supplier."},
    {"qoARMCust", "IdMCurrencyDefault", " sudah pernah digunakan pada master customer."},
    {"qoARTSACust", "IdMCurrency", " sudah pernah digunakan pada transaksi saldo awal customer."},
    {"qoARTPenawaran", "IdMCurrency", " sudah pernah digunakan pada transaksi penawaran harga."},
    {"qoARTSO", "IdMCurrency", " sudah pernah digunakan pada transaksi PO In."},
    {"qoARTJual", "IdMCurrency", " sudah pernah digunakan pada transaksi invoice."},
    {"qoARTRJual", "IdMCurrency", " sudah pernah digunakan pada transaksi retur penjualan."},
    {"qoARTDPCust", "IdMCurrency",
     " sudah pernah digunakan pada transaksi penerimaan DP Customer."},
    {"qoARTBPiut", "IdMCurrency",
     " sudah pernah digunakan pada transaksi penerimaan pembayaran piutang customer."},
    {"qoARTKorPiut", "IdMCurrency",
     " sudah pernah digunakan pada transaksi CN/DN piutang customer."},
    {"qoKBTTransfer", "IdMCurrency",
     " sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank."},
};

const Usage kLinesTransfer = {
    "qoKBTTransferD", "IdTTransfer",
    " sudah pernah digunakan pada detail transaksi penerimaan / pembayaran kas bank."};

const Usage kGiro[] = {
    {"qoKBTCairGiro", "IdMCurrency", " sudah pernah digunakan pada transaksi pencairan giro."},
    {"qoKBTTolakGiro", "IdMCurrency", " sudah pernah digunakan pada transaksi tolak giro."},
    {"qoKBTGantiGiro", "IdMCurrency", " sudah pernah digunakan pada transaksi penggantian giro."},
};

const Usage kLinesGantiGiro = {"qoKBTGantiGiroD", "IdTGantiGiro",
                               " sudah pernah digunakan pada transaksi penggantian giro."};

QString headerQuery(const Usage& u, int id)
{
    const QString column = QLatin1String(u.column);
    return QStringLiteral("Select ") + column + QStringLiteral(" from ") +
           QLatin1String(u.table) + QStringLiteral(" where (Hapus = 0) and (") + column +
           QStringLiteral(" = ") + SqlInt(id) + QStringLiteral(")");
}

// A line table joined to its header (the header's name is the line table's without "D").
QString lineQuery(const Usage& u, int id)
{
    const QString lines = QLatin1String(u.table);
    const QString key = QLatin1String(u.column);
    return QStringLiteral("Select d.IdMCurrency from ") + lines +
           QStringLiteral(" d left outer join ") + lines.chopped(1) +
           QStringLiteral(" m on (d.") + key + QStringLiteral(" = m.") + key +
           QStringLiteral(") where (m.Hapus = 0) and (d.IdMCurrency = ") + SqlInt(id) +
           QStringLiteral(")");
}

}  // namespace

void TMCurrency::Clear()
{
    IdMCurrency = 0;
    KdMCurrency.clear();
    NmMCurrency.clear();
    IsDefault = false;
    IdMUserCreate = IdMUserUpdate = 0;
    TglCreate = TglUpdate = QDateTime();
    Aktif = true;
    Hapus = false;
    Keterangan.clear();
}

TDBMCurrency::TDBMCurrency(QObject* Owner, TqoGlobal* Global_)
    : TqoQuery(Owner, Global_->Connection), Global(Global_)
{
}

TDBMCurrency::~TDBMCurrency()
{
    delete FBrowse;
}

TFormqoBrowse* TDBMCurrency::Browse()
{
    if (!FBrowse) {
        FBrowse = new TFormqoBrowse(qobject_cast<QWidget*>(parent()), Global);
        SetupBrowse(*FBrowse);
    }
    return FBrowse;
}

void TDBMCurrency::SetupBrowse(TFormqoBrowse& B)
{
    QString list;
    BuildListSql(true, list);
    B.FromText = QStringLiteral("( ") + list + QStringLiteral(" ) MCurrency");
    B.Fields.Clear();
    B.Fields.AddEx(QStringLiteral("Id"), QStringLiteral("IdMCurrency"), QStringLiteral("IdMCurrency"), 3, 0, false);
    B.Fields.Add(QStringLiteral("Kode"), QStringLiteral("KdMCurrency"), QStringLiteral("KdMCurrency"), 1, 80);
    B.Fields.Add(QStringLiteral("Nama"), QStringLiteral("NmMCurrency"), QStringLiteral("NmMCurrency"), 1, 170);
    B.Fields.Add(QStringLiteral("Default"), QStringLiteral("IsDefault"), QStringLiteral("IsDefault"), 5, 80);
    B.Fields.Add(QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), QStringLiteral("Keterangan"), 1, 200);
    B.IdFieldName = QStringLiteral("IdMCurrency");
    B.KodeFieldName = QStringLiteral("KdMCurrency");
    B.NamaFieldName = QStringLiteral("NmMCurrency");
    B.DefaultFilterFieldIdx = 1;
    B.DefaultOrderFieldIdx = 0;
}

void TDBMCurrency::BuildListSql(bool ActiveOnly, QString& SQL)
{
    SQL = QStringLiteral("SELECT MCurrency.*\n"
                         "FROM qoGLMCurrency MCurrency\n"
                         "WHERE MCurrency.Hapus = 0\n");
    if (ActiveOnly)
        SQL += QStringLiteral("AND MCurrency.Aktif = 1\n");
}

bool TDBMCurrency::insert(TMCurrency& C, bool IsDefault)
{
    const QString now = SqlDateTime(ServerNow());
    const QStringList values{SqlStr(C.KdMCurrency), SqlStr(C.NmMCurrency), SqlBool(IsDefault),
                             SqlInt(C.IdMUserCreate), now,
                             SqlInt(C.IdMUserUpdate), now,
                             SqlBool(C.Aktif),        SqlBool(C.Hapus),
                             SqlStr(C.Keterangan)};
    int id = 0;
    if (!InsertInto(kTable,
                    QStringLiteral("KdMCurrency, NmMCurrency, IsDefault, IdMUserCreate, "
                                   "TglCreate, IdMUserUpdate, TglUpdate, Aktif, Hapus, "
                                   "Keterangan"),
                    values.join(QStringLiteral(", ")), id))
        return false;
    C.IdMCurrency = id;
    C.IsDefault = IsDefault;
    return true;
}

bool TDBMCurrency::InsertRow(TMCurrency& C)
{
    return insert(C, false);
}

bool TDBMCurrency::UpdateRow(const TMCurrency& C)
{
    const QStringList set{
        QStringLiteral("KdMCurrency = ") + SqlStr(C.KdMCurrency),
        QStringLiteral("NmMCurrency = ") + SqlStr(C.NmMCurrency),
        QStringLiteral("IsDefault = ") + SqlBool(C.IsDefault),
        QStringLiteral("IdMUserUpdate = ") + SqlInt(C.IdMUserUpdate),
        QStringLiteral("TglUpdate = ") + SqlDateTime(ServerNow()),
        QStringLiteral("Aktif = ") + SqlBool(C.Aktif),
        QStringLiteral("Hapus = ") + SqlBool(C.Hapus),
        QStringLiteral("Keterangan = ") + SqlStr(C.Keterangan)};
    return UpdateSet(kTable, set.join(QStringLiteral(", ")),
                     QStringLiteral("IdMCurrency = ") + SqlInt(C.IdMCurrency));
}

bool TDBMCurrency::SetHapus(int IdMCurrency, int IdMUser)
{
    return UpdateSet(kTable,
                     QStringLiteral("IdMUserUpdate = ") + SqlInt(IdMUser) +
                         QStringLiteral(", TglUpdate = ") + SqlDateTime(ServerNow()) +
                         QStringLiteral(", Hapus = 1"),
                     QStringLiteral("IdMCurrency = ") + SqlInt(IdMCurrency));
}

bool TDBMCurrency::getWhere(const QString& Condition, TMCurrency& C)
{
    QString list;
    BuildListSql(false, list);
    if (!OpenSQL(QStringLiteral("SELECT * FROM ( ") + list + QStringLiteral(" ) MCurrency WHERE ") +
                 Condition))
        return false;
    const bool found = !Eof();
    if (found)
        ReadRecord(C);
    Close();
    return found;
}

bool TDBMCurrency::GetById(int IdMCurrency, TMCurrency& C)
{
    return getWhere(QStringLiteral("IdMCurrency = ") + SqlInt(IdMCurrency), C);
}

bool TDBMCurrency::GetByKode(const QString& KdMCurrency, TMCurrency& C)
{
    return getWhere(QStringLiteral("KdMCurrency = ") + SqlStr(KdMCurrency), C);
}

bool TDBMCurrency::GetDefault(TMCurrency& C)
{
    return getWhere(QStringLiteral("IsDefault = 1"), C);
}

bool TDBMCurrency::KodeExists(const QString& KdMCurrency)
{
    return RecordExists(kTable, QStringLiteral("KdMCurrency = ") + SqlStr(KdMCurrency) +
                                    QStringLiteral(" AND Hapus = 0"));
}

int TDBMCurrency::GetIdByKode(const QString& KdMCurrency)
{
    if (!OpenSQL(QStringLiteral("SELECT * FROM qoGLMCurrency MCurrency WHERE KdMCurrency = ") +
                 SqlStr(KdMCurrency) + QStringLiteral(" AND Hapus = 0")))
        return 0;
    const int id = Eof() ? 0 : FieldByName(QStringLiteral("IdMCurrency")).AsInteger();
    Close();
    return id;
}

int TDBMCurrency::DefaultId()
{
    TMCurrency c;
    return GetDefault(c) ? c.IdMCurrency : 0;
}

QString TDBMCurrency::DefaultCode()
{
    TMCurrency c;
    return GetDefault(c) ? c.KdMCurrency : QString();
}

bool TDBMCurrency::CheckInUse(int IdMCurrency, const QString& Text, QString& Message)
{
    const QString name = QStringLiteral("Mata Uang ") + Text;
    // A failed query refuses too: the currency may be in use where we could not look.
    auto hit = [&](const QString& sql, const char* tail) {
        if (OpenSQL(sql)) {
            const bool found = !Eof();
            Close();
            if (!found)
                return false;
        }
        Message = name + QLatin1String(tail);
        return true;
    };
    const QString id = SqlInt(IdMCurrency);
    if (hit(QStringLiteral("Select IdMCurrency, IsDefault from qoGLMCurrency where (Hapus = 0) "
                           "and (IdMCurrency = ") +
                id + QStringLiteral(") and (IsDefault = 1)"),
            " adalah mata uang utama."))
        return true;
    for (const Usage& u : kHeaders)
        if (hit(headerQuery(u, IdMCurrency), u.tail))
            return true;
    if (hit(lineQuery(kLinesTransfer, IdMCurrency), kLinesTransfer.tail))
        return true;
    for (const Usage& u : kGiro)
        if (hit(headerQuery(u, IdMCurrency), u.tail))
            return true;
    if (hit(lineQuery(kLinesGantiGiro, IdMCurrency), kLinesGantiGiro.tail))
        return true;
    return hit(QStringLiteral("Select IdMCurrency from qoGLTKurs where (Hapus = 0) and "
                              "((IdMCurrency = ") +
                   id + QStringLiteral(") or (IdMCurrencyDefault = ") + id +
                   QStringLiteral("))"),
               " sudah pernah digunakan pada transaksi kurs.");
}

bool TDBMCurrency::SeedDefault()
{
    // Two workstations starting at once must not both find the table empty.
    auto seed = [&] {
        if (!LockTable(kTable) || !OpenSQL(QStringLiteral("SELECT IdMCurrency FROM qoGLMCurrency")))
            return false;
        const bool empty = Eof();
        Close();
        if (!empty)
            return true;
        TMCurrency base;
        base.KdMCurrency = QStringLiteral("IDR");
        base.NmMCurrency = QStringLiteral("Rupiah");
        base.IdMUserCreate = base.IdMUserUpdate = -1;
        return insert(base, true);
    };
    return Connection->InTransaction() ? seed() : RunInTransaction(Connection, seed);
}

void TDBMCurrency::ReadRecord(TMCurrency& C)
{
    C.IdMCurrency = FieldByName(QStringLiteral("IdMCurrency")).AsInteger();
    C.KdMCurrency = FieldByName(QStringLiteral("KdMCurrency")).AsString();
    C.NmMCurrency = FieldByName(QStringLiteral("NmMCurrency")).AsString();
    C.IsDefault = FieldByName(QStringLiteral("IsDefault")).AsInteger() == 1;
    C.IdMUserCreate = FieldByName(QStringLiteral("IdMUserCreate")).AsInteger();
    C.TglCreate = FieldByName(QStringLiteral("TglCreate")).AsDateTime();
    C.IdMUserUpdate = FieldByName(QStringLiteral("IdMUserUpdate")).AsInteger();
    C.TglUpdate = FieldByName(QStringLiteral("TglUpdate")).AsDateTime();
    C.Aktif = FieldByName(QStringLiteral("Aktif")).AsInteger() == 1;
    C.Hapus = FieldByName(QStringLiteral("Hapus")).AsInteger() == 1;
    C.Keterangan = FieldByName(QStringLiteral("Keterangan")).AsString();
}
