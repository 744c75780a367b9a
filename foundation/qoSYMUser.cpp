/*
 * Keeps users in one table and adds two built-in accounts that come from the settings alone.
 * Lookups by id, code or reference ask the table first and fall back to the settings, so a stored
 * row wins over a built-in account with the same code. For deletion it prepares a list of queries
 * that find rows naming the user as creator or updater. SeedAdmin puts the first user on the
 * lowest level, the same level that TDBTLevelManager fills with grants when it has none. HasRight
 * then answers from those grants, while the built-in accounts pass without a query.
 */
#include "foundation/qoSYMUser.h"

#include <QStringList>
#include <array>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoPassword.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYMMenu.h"
#include "foundation/qoSYTLevelManager.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The tables whose live rows keep their creator or updater from being deleted, in the
// order they are asked.
struct TInUseTable {
    const char* Table;
    // The table has a Hapus column, and its deleted rows do not count as use. With false every row
    // counts, and the query must not name the column.
    bool HasHapus;
    // Follows "User " and the user's label in the message, hence the leading blank.
    const char* Ending;
};

// The size is written out and must follow the rows: one row too many does not compile, while one
// too few leaves an entry with a null Table that InUse would still turn into a query.
const std::array<TInUseTable, 48> kInUseTables = {{
    {"qoSYMUser", true, " sudah pernah melakukan update pada master user."},
    {"qoSYMLevel", true, " sudah pernah melakukan update pada master level."},
    {"qoSYGlobalInfo", false, " sudah pernah melakukan update pada global informasi."},
    {"qoINMStn", true, " sudah pernah melakukan update pada master satuan."},
    {"qoINMMerk", true, " sudah pernah melakukan update pada master merk."},
    {"qoINMJenisBrg", true, " sudah pernah melakukan update pada master jenis barang."},
    {"qoINMKategoriBrg", true, " sudah pernah melakukan update pada master kategori barang."},
    {"qoINMBrg", true, " sudah pernah melakukan update pada master barang."},
    {"qoINTSABrg", false, " sudah pernah melakukan update pada transaksi saldo awal barang."},
    {"qoINTLPB", true, " sudah pernah melakukan update pada transaksi penerimaan barang."},
    {"qoINTSJ", true, " sudah pernah melakukan update pada transaksi surat jalan."},
    {"qoAPMSup", true, " sudah pernah melakukan update pada master supplier."},
    {"qoAPTSASup", true, " sudah pernah melakukan update pada transaksi saldo awal supplier."},
    {"qoAPTPO", true, " sudah pernah melakukan update pada transaksi PO Out."},
    {"qoAPTBeli", true, " sudah pernah melakukan update pada transaksi pembelian."},
    {"qoAPTRBeli", true, " sudah pernah melakukan update pada transaksi retur pembelian."},
    {"qoAPTDPSup", true, " sudah pernah melakukan update pada transaksi pembayaran DP supplier."},
    {"qoAPTBHut", true,
     " sudah pernah melakukan update pada transaksi pembayaran hutang supplier."},
    {"qoAPTKorHut", true, " sudah pernah melakukan update pada transaksi CN/DN hutang supplier."},
    {"qoARMCust", true, " sudah pernah melakukan update pada master customer."},
    {"qoARMSales", true, " sudah pernah melakukan update pada master sales."},
    {"qoARTSACust", true, " sudah pernah melakukan update pada transaksi saldo awal customer."},
    {"qoARTPenawaran", true, " sudah pernah melakukan update pada transaksi penawaran harga."},
    {"qoARTSO", true, " sudah pernah melakukan update pada transaksi PO In."},
    {"qoARTJual", true, " sudah pernah melakukan update pada transaksi invoice."},
    {"qoARTRJual", true, " sudah pernah melakukan update pada transaksi retur penjualan."},
    {"qoARTDPCust", true, " sudah pernah melakukan update pada transaksi penerimaan DP Customer."},
    {"qoARTBPiut", true,
     " sudah pernah melakukan update pada transaksi penerimaan pembayaran piutang customer."},
    {"qoARTKorPiut", true,
     " sudah pernah melakukan update pada transaksi CN/DN piutang customer."},
    {"qoKBMKas", true, " sudah pernah melakukan update pada master kas."},
    {"qoKBMBank", true, " sudah pernah melakukan update pada master bank."},
    {"qoKBMRek", true, " sudah pernah melakukan update pada master rekening."},
    {"qoKBMGiroM", true, " sudah pernah melakukan update pada master giro masuk."},
    {"qoKBMGiroK", true, " sudah pernah melakukan update pada master giro keluar."},
    {"qoKBTSAKas", false, " sudah pernah melakukan update pada transaksi saldo awal kas."},
    {"qoKBTSARek", false, " sudah pernah melakukan update pada transaksi saldo awal rekening."},
    {"qoKBTSAGiroM", false,
     " sudah pernah melakukan update pada transaksi saldo awal giro masuk."},
    {"qoKBTSAGiroK", false,
     " sudah pernah melakukan update pada transaksi saldo awal giro keluar."},
    {"qoKBTTransfer", true,
     " sudah pernah melakukan update pada transaksi penerimaan / pembayaran kas bank."},
    {"qoKBTCairGiro", true, " sudah pernah melakukan update pada transaksi pencairan giro."},
    {"qoKBTTolakGiro", true, " sudah pernah melakukan update pada transaksi tolak giro."},
    {"qoKBTGantiGiro", true, " sudah pernah melakukan update pada transaksi penggantian giro."},
    {"qoGLPosting", false, " sudah pernah melakukan prepared atau posting."},
    {"qoGLMJenisPrk", true, " sudah pernah melakukan update pada master jenis akun."},
    {"qoGLMPrk", true, " sudah pernah melakukan update pada master akun."},
    {"qoGLMCurrency", true, " sudah pernah melakukan update pada master mata uang."},
    {"qoGLTSAPrk", false, " sudah pernah melakukan update pada transaksi saldo awal akun."},
    {"qoGLTKurs", true, " sudah pernah melakukan update pada transaksi kurs."},
}};

// Puts id into the text as it stands, which lets InUse pass the placeholder %1 instead of a
// number. For qoINMStn the condition becomes (Hapus = false) and (IdMUserCreate = %1 or
// IdMUserUpdate = %1), with false in the form SqlBool gives it.
QString inUseSQL(const TInUseTable& t, const QString& id)
{
    const QString table = QString::fromLatin1(t.Table);
    // This table records who prepared and who posted instead of creator and updater, so it gets
    // its own statement and leaves before the common one is built.
    if (table == QLatin1String("qoGLPosting"))
        return QStringLiteral("Select IdMUserPrepared, IdMUserPosted from qoGLPosting where "
                              "(IdMUserPrepared = ") +
               id + QStringLiteral(" or IdMUserPosted = ") + id + QStringLiteral(")");
    QString sql = QStringLiteral("Select IdMUserCreate, IdMUserUpdate from ") + table +
                  QStringLiteral(" where ");
    if (t.HasHapus)
        sql += QStringLiteral("(Hapus = ") + SqlBool(false) + QStringLiteral(") and ");
    // The parentheses hold the OR together. AND binds tighter, so without them the conditions
    // before and after would each apply to one half only.
    sql += QStringLiteral("(IdMUserCreate = ") + id + QStringLiteral(" or IdMUserUpdate = ") + id +
           QStringLiteral(")");
    // A user who once edited their own record is its updater. Leaving out that row keeps the
    // record from blocking its own deletion.
    if (table == QLatin1String("qoSYMUser"))
        sql += QStringLiteral(" and (IdMUser <> ") + id + QStringLiteral(")");
    return sql;
}

}  // namespace

TDBMUser::TDBMUser(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoSYMUser", .Alias = "MUser", .IdField = "IdMUser",
                  .KodeField = "KdMUser", .NamaField = "NmMUser", .Noun = "user",
                  .KodeCaption = "Username", .Reference = true},
                 &TMUser::IdMUser, &TMUser::KdMUser, &TMUser::NmMUser)
{
}

QList<TqoColumn<TMUser>> TDBMUser::Columns() const
{
    using R = TMUser;
    // IsDeveloper and IsReserved are not added as columns; builtIn is what sets them.
    return MasterColumns() << Kept(Col(QStringLiteral("Pwd"), &R::Pwd))
                           << Col(QStringLiteral("IdMLevel"), &R::IdMLevel);
}

QList<TqoInUse> TDBMUser::InUse() const
{
    // Both texts keep %1 open: in the query it stands for the user's id, in the message for the
    // user's label. The uses keep the order of kInUseTables.
    QList<TqoInUse> uses;
    for (const TInUseTable& t : kInUseTables)
        uses << TqoInUse{inUseSQL(t, QStringLiteral("%1")),
                         QStringLiteral("User %1") + QString::fromLatin1(t.Ending)};
    return uses;
}

QString TDBMUser::FirstUserName(const TqoSetting& Setting)
{
    const QString name = Setting.MCF.Values(QStringLiteral("FirstUser_UserName"));
    return name.isEmpty() ? QStringLiteral("qelvo") : name;
}

QString TDBMUser::FirstUserPassword(const TqoSetting& Setting)
{
    // This is plain text, which SeedAdmin hashes before it stores the user. With
    // FirstUser_UserName "budi" and no password set, the result is "budi".
    const QString password = Setting.SEC.Values(QStringLiteral("FirstUser_Password"));
    return password.isEmpty() ? FirstUserName(Setting) : password;
}

bool TDBMUser::SetPwd(int Id, const QString& Pwd)
{
    // Pwd is written as given, so the caller has to pass the finished hash and not the password
    // typed.
    return UpdateSet(QStringLiteral("qoSYMUser"), QStringLiteral("Pwd = ") + SqlStr(Pwd),
                     QStringLiteral("IdMUser = ") + SqlInt(Id));
}

QString TDBMUser::ListSQL(bool OnlyActive, bool WithLevel)
{
    // The outer join keeps a user whose level row does not exist; KdMLevel and NmMLevel are then
    // null. Both forms stop right after "Hapus = ", and the value is added below for either.
    QString sql = WithLevel
                      ? QStringLiteral("SELECT MUser.* ") + kCrLf +
                            QStringLiteral("     , MLevel.KdMLevel, MLevel.NmMLevel ") + kCrLf +
                            QStringLiteral("  FROM qoSYMUser MUser ") + kCrLf +
                            QStringLiteral("       LEFT OUTER JOIN qoSYMLevel MLevel ON "
                                           "(MUser.IdMLevel = MLevel.IdMLevel) ") +
                            kCrLf + QStringLiteral(" WHERE MUser.Hapus = ")
                      : QStringLiteral("SELECT MUser.* ") + kCrLf +
                            QStringLiteral("  FROM qoSYMUser MUser ") + kCrLf +
                            QStringLiteral(" WHERE MUser.Hapus = ");
    sql += SqlBool(false) + QStringLiteral(" ") + kCrLf;
    if (OnlyActive)
        sql += QStringLiteral("   AND MUser.Aktif = ") + SqlBool(true) + QStringLiteral(" ") +
               kCrLf;
    return sql;
}

// Returns 0 for no match, which cannot be mistaken for an account because the built-in ids are
// negative. The comparison is exact in letter case, and the developer wins if both accounts are
// configured with the same name.
int TDBMUser::builtInId(const QString& Kode) const
{
    const TqoSetting& s = *Global->Setting;
    // An account that is not configured has an empty name, and without this test an empty code
    // would match it.
    if (!Kode.isEmpty() && Kode == s.Developer.UserName)
        return DeveloperId;
    if (!Kode.isEmpty() && Kode == s.ReservedUser.UserName)
        return ReservedId;
    return 0;
}

// Id must be DeveloperId or ReservedId; any other value would be filled in as the reserved
// account. The callers check this first.
void TDBMUser::builtIn(int Id, TMUser& User) const
{
    // Drops whatever the caller's object held before, so no level, hash or flag of another user
    // survives. The account ends up with IdMLevel 0 and an empty Pwd.
    User.Clear();
    User.IdMUser = Id;
    if (Id == DeveloperId) {
        User.KdMUser = Global->Setting->Developer.UserName;
        User.NmMUser = QStringLiteral("Developer");
        User.IsDeveloper = true;
    } else {
        User.KdMUser = Global->Setting->ReservedUser.UserName;
        User.NmMUser = QStringLiteral("Reserved");
        User.IsReserved = true;
    }
}

bool TDBMUser::GetById(int Id, TMUser& User)
{
    // Read into a local record so that User stays as it was when the id is found nowhere.
    TMUser read;
    if (TqoTableOf::GetById(Id, read)) {
        User = read;
        return true;
    }
    if (Id != DeveloperId && Id != ReservedId)
        return false;
    builtIn(Id, User);
    return true;
}

bool TDBMUser::GetByKode(const QString& Kode, TMUser& User)
{
    TMUser read;
    if (TqoTableOf::GetByKode(Kode, read)) {
        User = read;
        return true;
    }
    const int id = builtInId(Kode);
    if (id == 0)
        return false;
    builtIn(id, User);
    return true;
}

bool TDBMUser::WriteRow(TMUser& Record, int Mode, QString& Message)
{
    // An empty hash in Mode 1 is refused before the base class runs, and Message is not set in
    // that case. In other modes Pwd may be empty.
    return (Mode != 1 || !Record.Pwd.isEmpty()) && TqoTableOf::WriteRow(Record, Mode, Message);
}

TqoFind TDBMUser::FindKode(const QString& Kode, int ExceptId)
{
    const TqoFind found = TqoTableOf::FindKode(Kode, ExceptId);
    // Only NotFound is turned into Found; any other answer of the table goes back unchanged.
    // ExceptId plays no part for the built-in accounts, so their names count as taken for whoever
    // asks.
    return found == TqoFind::NotFound && builtInId(Kode) != 0 ? TqoFind::Found : found;
}

TqoFind TDBMUser::FindRef(const QString& Kode, TqoRef& Ref)
{
    const TqoFind found = TqoTableOf::FindRef(Kode, Ref);
    // The settings are asked only after a clear NotFound. Any other result is returned as it came,
    // along with what the base class did to Ref.
    const int id = found == TqoFind::NotFound ? builtInId(Kode) : 0;
    if (id == 0)
        return found;
    TMUser user;
    builtIn(id, user);
    Ref = {user.IdMUser, user.KdMUser, user.NmMUser, true};
    return TqoFind::Found;
}

// True also covers having nothing to do, so callers cannot tell from it that a user was added. The
// steps before the insert only read, which lets the whole block run again from the start.
bool TDBMUser::SeedAdmin()
{
    return RunRightsSeed(Connection, [this] {
        if (!OpenSQL(QStringLiteral("SELECT IdMUser FROM qoSYMUser")))
            return false;
        // The query has no Hapus condition, so a deleted user counts too and no new first user
        // appears once all have been deleted.
        const bool any = !Eof();
        Close();
        if (any)
            return true;
        // The lowest id matters: syncGrants picks its level by the same order, so the first user
        // lands on the level that receives the initial grants.
        if (!OpenSQL(QStringLiteral("SELECT IdMLevel FROM qoSYMLevel ORDER BY IdMLevel")))
            return false;
        const int level = Eof() ? 0 : FieldByName(QStringLiteral("IdMLevel")).AsInteger();
        Close();
        // Without a level there is nothing to attach the user to. This is no failure, and a later
        // call can still seed.
        if (level == 0)
            return true;
        TMUser user;
        user.KdMUser = FirstUserName(*Global->Setting);
        user.NmMUser = QStringLiteral("Administrator");
        user.Pwd = PasswordHash(FirstUserPassword(*Global->Setting));
        // An empty hash means there is no password to store, so the seed fails here and no user is
        // inserted.
        if (user.Pwd.isEmpty())
            return false;
        user.IdMLevel = level;
        // No stored user exists yet to be named as creator, so the built-in id -1 stands in.
        user.IdMUserCreate = DeveloperId;
        user.IdMUserUpdate = DeveloperId;
        user.TglCreate = ServerNow();
        user.TglUpdate = user.TglCreate;
        // On a cluster another workstation's first user may land between the look above and
        // this insert; that seed is then refused as a conflict and runs again, finding it.
        QuietDuplicateKey = true;
        const bool inserted = InsertRow(user);
        // The result is held in a variable so that the flag is reset before returning, whether or
        // not the insert worked.
        QuietDuplicateKey = false;
        return inserted;
    });
}

bool TDBMUser::HasRight(const TMUser& User, int MenuId, int Right)
{
    // Must come before the query: these accounts have IdMLevel 0 from builtIn and do not depend on
    // a level's grants.
    if (User.IsDeveloper || User.IsReserved)
        return true;
    QString condition;
    if (Right == 0) {
        QStringList terms;
        for (int i = 1; i <= 9; ++i)
            terms << QStringLiteral("IdMHakAkses = ") + SqlInt(i);
        condition = terms.join(QStringLiteral(" OR "));
    } else {
        condition = QStringLiteral("IdMHakAkses = ") + SqlInt(Right);
    }
    // For level 3, menu item 15 and Right 2 the filter reads IdMLevel = 3 AND IdMMenu = 15 AND
    // (IdMHakAkses = 2). With Right 0 the last part is nine terms joined by OR, which need the
    // parentheses to stay bound to this level and item.
    if (!OpenSQL(QStringLiteral("SELECT * FROM (") + TDBTLevelManager::GrantedSQL() +
                 QStringLiteral(") TLvlMng ") + QStringLiteral(" WHERE IdMLevel = ") +
                 SqlInt(User.IdMLevel) + QStringLiteral("   AND IdMMenu = ") + SqlInt(MenuId) +
                 QStringLiteral("   AND (") + condition + QStringLiteral(")")))
        return false;
    const bool granted = !Eof();
    Close();
    return granted;
}
