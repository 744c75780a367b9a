/*
 * Ties the currency master to the general table base and guards its one base currency. The
 * constructor names the table's key, code and name fields, from which the base class works. InUse
 * turns the usage tables below into pairs of a query and a message, each with %1 left open.
 * SeedDefault creates the base currency that GetDefault, DefaultId and DefaultCode look up by
 * IsDefault = 1.
 */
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
    // For headers and masters this is the column holding the currency; for line tables it is the
    // key shared with the header, because lineUse reads the currency from IdMCurrency.
    const char* column;
    // Follows "Mata Uang %1" directly, so it has to begin with a space.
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

// Lines carry a currency of their own, so they are checked apart from their header.
const Usage kLinesTransfer = {
    "qoKBTTransferD", "IdTTransfer",
    " sudah pernah digunakan pada detail transaksi penerimaan / pembayaran kas bank."};

// Kept apart from kHeaders so that InUse can test them after the transfer lines.
const Usage kGiro[] = {
    {"qoKBTCairGiro", "IdMCurrency", " sudah pernah digunakan pada transaksi pencairan giro."},
    {"qoKBTTolakGiro", "IdMCurrency", " sudah pernah digunakan pada transaksi tolak giro."},
    {"qoKBTGantiGiro", "IdMCurrency", " sudah pernah digunakan pada transaksi penggantian giro."},
};

const Usage kLinesGantiGiro = {"qoKBTGantiGiroD", "IdTGantiGiro",
                               " sudah pernah digunakan pada transaksi penggantian giro."};

// For qoARTSO the query becomes "Select IdMCurrency from qoARTSO where (Hapus = 0) and
// (IdMCurrency = %1)". It needs a Hapus column in each table listed.
TqoInUse headerUse(const Usage& u)
{
    const QString column = QLatin1String(u.column);
    return {QStringLiteral("Select ") + column + QStringLiteral(" from ") +
                QLatin1String(u.table) + QStringLiteral(" where (Hapus = 0) and (") + column +
                QStringLiteral(" = %1)"),
            QStringLiteral("Mata Uang %1") + QLatin1String(u.tail)};
}

// A line table joined to its header (the header's name is the line table's without "D").
TqoInUse lineUse(const Usage& u)
{
    const QString lines = QLatin1String(u.table);
    const QString key = QLatin1String(u.column);
    // Dropping the last letter makes qoKBTTransfer of qoKBTTransferD, so a line table must be
    // named after its header plus one letter. The test on m.Hapus also drops lines without a
    // header, despite the outer join.
    return {QStringLiteral("Select d.IdMCurrency from ") + lines +
                QStringLiteral(" d left outer join ") + lines.chopped(1) +
                QStringLiteral(" m on (d.") + key + QStringLiteral(" = m.") + key +
                QStringLiteral(") where (m.Hapus = 0) and (d.IdMCurrency = %1)"),
            QStringLiteral("Mata Uang %1") + QLatin1String(u.tail)};
}

}  // namespace


// The field names and the member pointers must name the same three columns in both places.
TDBMCurrency::TDBMCurrency(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = kTable, .Alias = "MCurrency", .IdField = "IdMCurrency",
                  .KodeField = "KdMCurrency", .NamaField = "NmMCurrency", .Noun = "mata uang",
                  .KodeCaption = "Kode Mata Uang", .Reference = true},
                 &TMCurrency::IdMCurrency, &TMCurrency::KdMCurrency, &TMCurrency::NmMCurrency)
{
}

TFormqoBrowse* TDBMCurrency::Browse()
{
    QString list;
    // An inactive currency is not offered for choice; the added column shows which one is the base
    // currency.
    BuildListSql(true, list);
    return FBrowse.Get(*this, list, {{QStringLiteral("Default"), QStringLiteral("IsDefault"), 5, 80}});
}

void TDBMCurrency::BuildListSql(bool ActiveOnly, QString& SQL)
{
    // Replaces what SQL held. The text ends inside the WHERE clause with a line break, so that a
    // further AND line can follow.
    SQL = QStringLiteral("SELECT MCurrency.*\n"
                         "FROM qoGLMCurrency MCurrency\n"
                         "WHERE MCurrency.Hapus = 0\n");
    if (ActiveOnly)
        SQL += QStringLiteral("AND MCurrency.Aktif = 1\n");
}

QList<TqoColumn<TMCurrency>> TDBMCurrency::Columns() const
{
    // Shown lets IsDefault be read with the row but keeps it out of inserts and updates, which is
    // why SeedDefault sets it with a statement of its own.
    return MasterColumns() << Shown(Col(QStringLiteral("IsDefault"), &TMCurrency::IsDefault));
}

bool TDBMCurrency::GetDefault(TMCurrency& C)
{
    return getWhere(QStringLiteral("IsDefault = 1"), C);
}

// Reads the table on each call, as nothing is cached here.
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

QList<TqoInUse> TDBMCurrency::InUse() const
{
    // Finds a row only when the currency asked about is itself the base currency, which is refused
    // before any usage is looked for.
    QList<TqoInUse> uses{{QStringLiteral("Select IdMCurrency, IsDefault from qoGLMCurrency where "
                                         "(Hapus = 0) and (IdMCurrency = %1) and (IsDefault = 1)"),
                          QStringLiteral("Mata Uang %1 adalah mata uang utama.")}};
    for (const Usage& u : kHeaders)
        uses << headerUse(u);
    uses << lineUse(kLinesTransfer);
    for (const Usage& u : kGiro)
        uses << headerUse(u);
    uses << lineUse(kLinesGantiGiro);
    // A rate row names two currencies, and either one counts as use; %1 therefore stands twice for
    // the same id.
    uses << TqoInUse{QStringLiteral("Select IdMCurrency from qoGLTKurs where (Hapus = 0) and "
                                    "((IdMCurrency = %1) or (IdMCurrencyDefault = %1))"),
                     QStringLiteral("Mata Uang %1 sudah pernah digunakan pada transaksi kurs.")};
    return uses;
}

bool TDBMCurrency::SeedDefault()
{
    // Two workstations starting at once must not both find the table empty.
    auto seed = [&] {
        // The lock has to come before the read; taken afterwards, both workstations could already
        // have seen no row.
        if (!LockTable(kTable) || !OpenSQL(QStringLiteral("SELECT IdMCurrency FROM qoGLMCurrency")))
            return false;
        // The result is kept before Close, which ends the query it is read from.
        const bool empty = Eof();
        Close();
        // A filled table counts as success, with nothing left to do.
        if (!empty)
            return true;
        TMCurrency base;
        base.KdMCurrency = QStringLiteral("IDR");
        base.NmMCurrency = QStringLiteral("Rupiah");
        base.IdMUserCreate = base.IdMUserUpdate = -1;
        base.TglCreate = base.TglUpdate = ServerNow();
        // The update relies on InsertRow having put the new key into base.IdMCurrency, which is
        // otherwise still 0.
        return InsertRow(base) &&
               UpdateSet(kTable, QStringLiteral("IsDefault = 1"), KeyWhere(base.IdMCurrency));
    };
    // Insert and flag belong in one transaction: a row left without its flag would make the table
    // non-empty, and later starts would then never set a base currency.
    return RunInTransaction(Connection, seed);
}
