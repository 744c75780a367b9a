/*
 * Binds the salesman record TMSales to its table qoARMSales, with its SELECT, picker, columns and
 * in-use checks. A salesman's manager is a row of the same table, so the joined list reads
 * qoARMSales twice, under two aliases, and SelectSql, Browse and Columns rely on that join for the
 * manager's code and name. The in-use checks are generated from the table kUsages, one query and
 * one message per row.
 */
#include "parties/qoARMSales.h"

#include "foundation/qoGlobal.h"

TDBMSales::TDBMSales(QObject* Owner, TqoGlobal* Global)
    : TqoTableOf(Owner, Global,
                 {.Table = "qoARMSales", .Alias = "MSales", .IdField = "IdMSales",
                  .KodeField = "KdMSales", .NamaField = "NmMSales", .Noun = "sales",
                  .KodeCaption = "Kode Sales"},
                 &TMSales::IdMSales, &TMSales::KdMSales, &TMSales::NmMSales)
{
}

void TDBMSales::BuildListSql(bool ActiveOnly, bool Joined, QString& SQL)
{
    // The Hapus condition is always present, so the Aktif line can simply be appended with AND.
    // The outer join keeps salesmen without a manager, and Coalesce turns their missing code and
    // name into empty text. The join itself does not test the manager's Hapus, which is why a
    // deleted manager is still named.
    SQL = QStringLiteral("SELECT MSales.* \n");
    if (Joined)
        SQL += QStringLiteral(
            "     , Coalesce(MSalesManager.KdMSales, '') as KdMSalesManager, "
            "Coalesce(MSalesManager.NmMSales, '') as NmMSalesManager \n");
    SQL += QStringLiteral("  FROM qoARMSales MSales \n");
    if (Joined)
        SQL += QStringLiteral("       LEFT OUTER JOIN qoARMSales MSalesManager ON "
                              "(MSales.IdMSalesManager = MSalesManager.IdMSales) \n");
    SQL += QStringLiteral(" WHERE MSales.Hapus = 0 \n");
    if (ActiveOnly)
        SQL += QStringLiteral("   AND MSales.Aktif = 1 \n");
}

QString TDBMSales::SelectSql() const
{
    // Joined must be true, as Columns() reads KdMSalesManager and NmMSalesManager, which exist
    // only through the second alias.
    QString s;
    BuildListSql(false, true, s);
    return s;
}

TFormqoBrowse* TDBMSales::Browse()
{
    QString list;
    BuildListSql(true, true, list);
    return FBrowse.Get(*this, list,
                       {{QStringLiteral("Manager"), QStringLiteral("NmMSalesManager"), 1, 120},
                        {QStringLiteral("Kota"), QStringLiteral("Kota"), 1, 90}});
}

QList<TqoColumn<TMSales>> TDBMSales::Columns() const
{
    using R = TMSales;
    // IdMSalesManager is the salesman's own column and carries the link. The manager's code and
    // name are wrapped in Shown because they are read from the joined row.
    return MasterColumns() << Col(QStringLiteral("Alamat"), &R::Alamat)
                           << Col(QStringLiteral("Kel"), &R::Kel)
                           << Col(QStringLiteral("Kec"), &R::Kec)
                           << Col(QStringLiteral("Kota"), &R::Kota)
                           << Col(QStringLiteral("KodePos"), &R::KodePos)
                           << Col(QStringLiteral("Phone1"), &R::Phone1)
                           << Col(QStringLiteral("Phone2"), &R::Phone2)
                           << Col(QStringLiteral("Email"), &R::Email)
                           << Col(QStringLiteral("IdMSalesManager"), &R::IdMSalesManager)
                           << Shown(Col(QStringLiteral("KdMSalesManager"), &R::KdMSalesManager))
                           << Shown(Col(QStringLiteral("NmMSalesManager"), &R::NmMSalesManager));
}

namespace {

// Which of a row's salesman columns name him.
enum class Match { Sales, Manager, Either };

// A table whose live rows name the salesman: the column the message quotes ("%2") and the
// message after "Sales <name>".
struct Usage {
    // The quoted column is selected for each row of the list, so it has to exist in the table even
    // where the message has no %2, as with the item categories.
    const char* table;
    const char* quoted;
    Match match;
    const char* tail;
};

// In the order they are asked; the first that finds a live row refuses.
const Usage kUsages[] = {
    {"qoINMKategoriBrg", "IdMKategoriBrg", Match::Manager,
     " sudah pernah digunakan pada master kategori barang."},
    {"qoINTSJ", "BuktiTSJ", Match::Either, " sudah pernah digunakan pada transaksi surat jalan %2."},
    {"qoINTLPB", "BuktiTLPB", Match::Either,
     " sudah pernah digunakan pada transaksi penerimaan barang %2."},
    {"qoARMSales", "IdMSales", Match::Manager, " merupakan manager dari sales lain."},
    {"qoARTSACust", "BuktiTSACust", Match::Sales, " sudah pernah digunakan pada saldo awal piutang %2."},
    {"qoARTPenawaran", "BuktiTPenawaran", Match::Either,
     " sudah pernah digunakan pada transaksi penawaran harga %2."},
    {"qoARTSO", "BuktiTSO", Match::Either, " sudah pernah digunakan pada transaksi PO In %2."},
    {"qoARTJual", "BuktiTJual", Match::Either, " sudah pernah digunakan pada transaksi invoice %2."},
    {"qoARTRJual", "BuktiTRJual", Match::Either,
     " sudah pernah digunakan pada transaksi retur penjualan %2."},
    {"qoKBTTransfer", "BuktiTTransfer", Match::Sales,
     " sudah pernah digunakan pada transaksi Kas/Bank %2."},
};

QString matchText(Match m)
{
    // The %1 is left in the text for the salesman's id, which is filled in later. Either leaves
    // the switch and takes the return below, so the function returns a text for each value of
    // Match.
    switch (m) {
    case Match::Sales: return QStringLiteral("(IdMSales = %1)");
    case Match::Manager: return QStringLiteral("(IdMSalesManager = %1)");
    case Match::Either: break;
    }
    return QStringLiteral("((IdMSales = %1) or (IdMSalesManager = %1))");
}

}  // namespace

QList<TqoInUse> TDBMSales::InUse() const
{
    QList<TqoInUse> uses;
    // The texts are joined with + and not with arg(), because %1 and %2 must survive into the
    // result. For qoINTSJ this gives "Select BuktiTSJ from qoINTSJ where (Hapus = 0) and
    // ((IdMSales = %1) or (IdMSalesManager = %1))". Void is not tested, so a void document still
    // counts as a use.
    for (const Usage& u : kUsages)
        uses << TqoInUse{QStringLiteral("Select ") + QLatin1String(u.quoted) + QStringLiteral(" from ") +
                             QLatin1String(u.table) + QStringLiteral(" where (Hapus = 0) and ") +
                             matchText(u.match),
                         QStringLiteral("Sales %1") + QLatin1String(u.tail)};
    return uses;
}
