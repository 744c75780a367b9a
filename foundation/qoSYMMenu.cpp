/*
 * Holds the built-in list of menu items with their rights, writes it to three database tables at
 * start-up, and builds the SQL that reads it back as a matrix. The seeds compare row counts and
 * rewrite a table whole when the count is off; the pairs of item and right are written last, since
 * they depend on the other two tables. Every seed runs through RunRightsSeed, whose transaction
 * and lock make the delete and insert one step. The SQL builders touch no database and share the
 * right names, which serve as column names and as join aliases.
 */
#include "foundation/qoSYMMenu.h"

#include "foundation/query/qoTransaction.h"

#include <initializer_list>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"

namespace {

// Packs right ids into a mask with bit r for right r, so R({1, 2, 4}) is 2 + 4 + 16 = 22. Bit 0
// stays clear because ids start at 1. The seeding loop reads bits 1 to 9; a higher id would be set
// here but never written to qoSYMMenu.
constexpr unsigned R(std::initializer_list<int> Rights)
{
    unsigned mask = 0;
    for (int r : Rights)
        mask |= 1u << r;
    return mask;
}

// The array size is part of the type and is repeated in MenuItemSeeds and in the header, so a new
// item means changing all of them. Too few entries would still compile and leave zeroed items with
// null names at the end. The size is also the row count seedMenuItems expects, so adding or
// removing an item makes existing databases rewrite the table, while a changed caption or right
// alone does not. Items with IsShow false are stored too, but the SQL below filters them out.
const std::array<TMenuItemSeed, 103> kMenuItems = {{
    {1, "BackUp", "Back Up Database", 0, 1, false, R({2})},
    {2, "Restore", "Restore Database", 0, 2, false, R({2})},
    {11, "GlobalInfo", "Global Information", 1, 1, true, R({2})},
    {12, "HistoryTrans", "History Transaksi", 1, 2, true, R({8})},
    {13, "SettingReminder", "Setting Reminder", 1, 3, true, R({2, 8})},
    {14, "TLevelManager", "Level Manager", 1, 4, true, R({1, 2, 4})},
    {15, "MUser", "Master User", 1, 5, true, R({1, 2, 4})},
    {16, "ChangePassword", "Change Password", 1, 6, true, R({2})},
    {17, "RepairData", "Repair Data", 1, 7, true, R({2})},
    {21, "TSABrg", "Saldo Awal Barang", 2, 1, true, R({2})},
    {22, "TSASup", "Saldo Awal Uang Muka / Hutang Supplier", 2, 2, true, R({1, 2, 4})},
    {23, "TSACust", "Saldo Awal Uang Muka / Piutang Customer", 2, 3, true, R({1, 2, 4})},
    {24, "TSAKas", "Saldo Awal Kas", 2, 4, true, R({2})},
    {25, "TSARek", "Saldo Awal Rekening Bank", 2, 5, true, R({2})},
    {26, "TSAGiroM", "Saldo Awal Giro Masuk", 2, 6, true, R({2})},
    {27, "TSAGiroK", "Saldo Awal Giro Keluar", 2, 7, true, R({2})},
    {28, "TSAPrk", "Saldo Awal Akun", 2, 8, true, R({2})},
    {101, "MStn", "Master Satuan", 10, 1, true, R({1, 2, 4})},
    {102, "MJenisBrg", "Master Jenis Barang", 10, 2, false, R({1, 2, 4})},
    {103, "MKategoriBrg", "Master Kategori Barang", 10, 3, true, R({1, 2, 4})},
    {104, "MMerk", "Master Merk", 10, 4, true, R({1, 2, 4})},
    {105, "MBrg", "Master Barang", 10, 5, true, R({1, 2, 4})},
    {106, "MBiaya", "Master Biaya", 10, 6, true, R({1, 2, 4})},
    {111, "TLPB", "Penerimaan Barang", 10, 6, true, R({1, 2, 3, 4, 5, 6, 7})},
    {112, "TSJ", "Surat Jalan", 10, 7, true, R({1, 2, 3, 4, 5, 6, 7})},
    {113, "TPenyesuaian", "Penyesuaian Stock", 10, 8, true, R({1, 2, 3, 4, 5, 6, 7})},
    {131, "LLPBHrn", "Laporan Penerimaan Barang Harian", 10, 9, true, R({8})},
    {132, "LSJHrn", "Laporan Surat Jalan Harian", 10, 10, true, R({8})},
    {133, "LPenyesuaianHrn", "Laporan  Penyesuaian Stock Harian", 10, 11, true, R({8})},
    {151, "LPosStock", "Laporan Stock Barang", 10, 12, true, R({8})},
    {152, "LKartuStock", "Kartu Stock", 10, 13, true, R({8})},
    {153, "LRekapStock", "Rekapitulasi Stock", 10, 14, true, R({8})},
    {201, "MSup", "Master Supplier", 20, 1, true, R({1, 2, 4})},
    {211, "TPO", "PO Out / PO ke Supplier", 20, 2, true, R({1, 2, 3, 4, 5, 6, 7})},
    {212, "TBeli", "Pembelian", 20, 3, true, R({1, 2, 3, 4, 5, 6, 7})},
    {213, "TRBeli", "Retur Pembelian", 20, 4, true, R({1, 2, 3, 4, 5, 6, 7})},
    {221, "TDPSup", "Pembayaran DP Supplier", 20, 5, true, R({1, 2, 3, 4, 5, 6, 7})},
    {222, "TBHut", "Pembayaran Hutang", 20, 6, true, R({1, 2, 3, 4, 5, 6, 7})},
    {223, "TKorHut", "CN/DN Hutang", 20, 7, true, R({1, 2, 3, 4, 5, 6, 7})},
    {231, "LPOHrn", "Laporan PO Out Harian", 20, 8, true, R({8})},
    {232, "LBeliHrn", "Laporan Pembelian & Retur Harian", 20, 9, true, R({8})},
    {241, "LRekapBeliperBrg", "Rekapitulasi Pembelian per Barang", 20, 10, true, R({8})},
    {242, "LRekapBeliperSup", "Rekapitulasi Pembelian per Supplier", 20, 11, true, R({8})},
    {251, "LBHutHrn", "Laporan Pembayaran DP Supplier / Hutang Harian", 20, 12, true, R({8})},
    {261, "LPosHut", "Laporan Posisi Hutang", 20, 13, true, R({8})},
    {262, "LKartuHut", "Kartu Hutang", 20, 14, true, R({8})},
    {263, "LRekapHut", "Rekapitulasi Hutang", 20, 15, true, R({8})},
    {264, "LHutJT", "Laporan Hutang Jatuh Tempo", 20, 16, true, R({8})},
    {301, "MSales", "Master Sales", 30, 1, true, R({1, 2, 4})},
    {302, "MCust", "Master Customer", 30, 2, true, R({1, 2, 4, 5})},
    {311, "TPenawaran", "Surat Penawaran", 30, 3, true, R({1, 2, 3, 4, 5, 6, 7})},
    {312, "TSO", "PO In / PO dari Customer", 30, 4, true, R({1, 2, 3, 4, 5, 6, 7})},
    {313, "TJual", "Invoice", 30, 5, true, R({1, 2, 3, 4, 5, 6, 7})},
    {314, "TRJual", "Retur Penjualan", 30, 6, true, R({1, 2, 3, 4, 5, 6, 7})},
    {321, "TDPCust", "Terima Pembayaran DP Cust", 30, 7, true, R({1, 2, 3, 4, 5, 6, 7})},
    {322, "TBPiut", "Terima Pembayaran Piutang", 30, 8, true, R({1, 2, 3, 4, 5, 6, 7})},
    {323, "TKorPiut", "CN/DN Piutang", 30, 9, true, R({1, 2, 3, 4, 5, 6, 7})},
    {331, "LPenawaranHrn", "Laporan Penawaran Harga", 30, 10, true, R({8})},
    {332, "LSOHrn", "Laporan PO In Harian", 30, 11, true, R({8})},
    {333, "LJualHrn", "Laporan Penjualan & Retur Harian", 30, 12, true, R({8})},
    {345, "LHPPPenjualan", "Laporan HPP Penjualan", 30, 13, true, R({8})},
    {341, "LRekapJualperBrg", "Rekapitulasi Penjualan per Barang", 30, 14, true, R({8})},
    {342, "LRekapJualperCust", "Rekapitulasi Penjualan per Customer", 30, 15, true, R({8})},
    {343, "LRekapJualperSales", "Rekapitulasi Penjualan per Sales", 30, 16, true, R({8})},
    {344, "LOmzetSales", "Laporan Omzet Sales", 30, 17, true, R({8})},
    {351, "LBPiutHrn", "Laporan Pembayaran DP Cust / Piutang Harian", 30, 18, true, R({8})},
    {361, "LPosPiut", "Laporan Posisi Piutang", 30, 19, true, R({8})},
    {362, "LKartuPiut", "Kartu Piutang", 30, 20, true, R({8})},
    {363, "LRekapPiut", "Rekapitulasi Piutang", 30, 21, true, R({8})},
    {364, "LPiutJT", "Laporan Piutang Jatuh Tempo", 30, 22, true, R({8})},
    {365, "LUmurPiut", "Laporan Umur Piutang", 30, 23, true, R({8})},
    {366, "LKomisiSales", "Laporan Komisi Sales", 30, 24, true, R({8})},
    {801, "MKas", "Master Kas", 80, 1, true, R({1, 2, 4})},
    {802, "MBank", "Master Bank", 80, 2, true, R({1, 2, 4})},
    {803, "MRek", "Master Rekening", 80, 3, true, R({1, 2, 4})},
    {804, "MGiroM", "Master Giro Masuk", 80, 4, true, R({1, 2, 3, 4})},
    {805, "MGiroK", "Master Giro Keluar", 80, 5, true, R({1, 2, 3, 4})},
    {811, "TTransferM", "Terima Kas/Bank/Giro Masuk", 80, 6, true, R({1, 2, 3, 4, 5, 6, 7, 9})},
    {812, "TTransferK", "Pembayaran Kas/Bank/Giro Keluar", 80, 7, true, R({1, 2, 3, 4, 5, 6, 7, 9})},
    {813, "TCairGiroM", "Pencairan Giro Masuk", 80, 8, true, R({1, 2, 3, 4, 5, 6, 7})},
    {814, "TCairGiroK", "Pencairan Giro Keluar", 80, 9, true, R({1, 2, 3, 4, 5, 6, 7})},
    {815, "TTolakGiroM", "Tolakan Giro Masuk", 80, 10, true, R({1, 2, 3, 4, 5, 6, 7})},
    {816, "TTolakGiroK", "Tolakan Giro Keluar", 80, 11, true, R({1, 2, 3, 4, 5, 6, 7})},
    {817, "TGantiGiroM", "Penggantian Tolakan Giro Masuk", 80, 12, true, R({1, 2, 3, 4, 5, 6, 7})},
    {818, "TGantiGiroK", "Penggantian Tolakan Giro Keluar", 80, 13, true, R({1, 2, 3, 4, 5, 6, 7})},
    {831, "LTTransferHrn", "Laporan Kas/Bank/Giro Harian", 80, 14, true, R({8})},
    {851, "LKartuKB", "Kartu Kas/Bank/Giro", 80, 15, true, R({8})},
    {852, "LStatusGiro", "Laporan Status Giro", 80, 16, true, R({8})},
    {853, "LCashBalance", "Laporan Kas Balance", 80, 17, true, R({8})},
    {901, "Posting", "Posting", 90, 1, true, R({2})},
    {902, "BatalPosting", "Batal Posting", 90, 2, true, R({2})},
    {903, "MCurrency", "Master Mata Uang", 90, 3, true, R({1, 2, 4})},
    {904, "MKurs", "Kurs", 90, 4, true, R({1, 2, 4})},
    {905, "MJenisPrk", "Master Jenis Akun", 90, 5, true, R({1, 2, 4, 9})},
    {906, "MPrk", "Master Akun", 90, 6, true, R({1, 2, 4, 9})},
    {907, "MFixedAsset", "Master Asset Tetap", 90, 7, true, R({1, 2, 4})},
    {908, "MTemplate", "Master Template", 90, 8, true, R({1, 2, 4})},
    {911, "TJurnal", "Transaksi Jurnal Memo", 90, 9, true, R({1, 2, 3, 4, 5, 6, 7})},
    {931, "LJurnalHrn", "Laporan Jurnal Harian", 90, 10, true, R({8})},
    {932, "LBukuBesar", "Buku Besar", 90, 11, true, R({8})},
    {933, "LLabaRugi", "Laporan Laba Rugi", 90, 12, true, R({8})},
    {934, "LNeraca", "Laporan Neraca", 90, 13, true, R({8})},
    {935, "LTrialBalance", "Trial Balance", 90, 14, true, R({8})},
}};

const QString kLineBreak = QStringLiteral("\r\n");
const QString kSeedLock = QStringLiteral("rights_seed");

// Right must be 0 to 9, as the index is not checked; 0 gives CanAccess, which is no stored right
// but the sum of the others.
QString name(int Right)
{
    return QString::fromLatin1(RightFieldNames[size_t(Right)]);
}

}  // namespace

const std::array<TMenuItemSeed, 103>& MenuItemSeeds()
{
    return kMenuItems;
}

// Step can be called twice, because RunSave may repeat the whole body after a conflict. It must
// therefore start afresh each time and carry no result over from the first run; the seeds do this
// by resetting their Rewritten flag on entry. The joined flag has to be read before the body opens
// its own TqoTransaction, or InTransaction would no longer tell whether the caller had one.
bool RunRightsSeed(TqoDBMySQL* Connection, const std::function<bool()>& Step)
{
    // Joined to a caller's transaction, that one holds the lock already.
    const bool joined = Connection->InTransaction();
    // On a cluster two workstations' seeds do not wait for each other: the later one is
    // refused at COMMIT and runs once more whole, then finds what the first one wrote.
    return RunSave(Connection, [&] {
        TqoTransaction transaction(Connection);
        // The order matters: the lock is taken before Step counts rows, so two workstations on one
        // server do not both find a table in need of seeding. When a part fails, the chain stops
        // short of Commit and the transaction ends uncommitted.
        return transaction.Started() && (joined || Connection->LockName(kSeedLock)) && Step() &&
               transaction.Commit();
    });
}

TDBMMenu::TDBMMenu(QObject* Owner, TqoGlobal* Global)
    : TqoQuery(Owner, Global->Connection), Global(Global)
{
}

int TDBMMenu::countRows(const QString& Sql)
{
    // A failed query must stay distinct from an empty table: 0 makes the seeds write, -1 makes
    // them give up without deleting anything.
    if (!OpenSQL(Sql))
        return -1;
    const int n = RecordCount();
    Close();
    return n;
}

// Run this inside RunRightsSeed only. The table is empty between the two statements, and it is the
// rollback that brings the old rows back when the insert fails.
bool TDBMMenu::rewrite(const QString& Table, const QString& Columns, const QStringList& Groups,
                       bool& Rewritten)
{
    // The empty condition deletes every row. The groups come without outer brackets and are joined
    // by "), (", so "14, 1" and "14, 2" become "14, 1), (14, 2", and InsertInto supplies the first
    // and last bracket. Rewritten turns true only when both statements succeed.
    Rewritten = DeleteFrom(Table, QString()) &&
                InsertInto(Table, Columns, Groups.join(QStringLiteral("), (")));
    return Rewritten;
}

bool TDBMMenu::seedHakAkses(bool& Rewritten)
{
    Rewritten = false;
    const int n = countRows(QStringLiteral("SELECT IdMHakAkses FROM qosymhakakses"));
    // The count alone decides, so nine rows with other contents are left as they are. The failure
    // value -1 also differs from 9 and is sorted out first, before anything is deleted.
    if (n != 9) {
        if (n < 0)
            return false;
        QStringList groups;
        // The field name serves as both code and name, and the id as the order: right 1 becomes 1,
        // 'CanAdd', 'CanAdd', 1. Index 0 is left out because CanAccess is worked out in the matrix
        // and not stored.
        for (int i = 1; i <= 9; ++i)
            groups << SqlInt(i) + QStringLiteral(", ") + SqlStr(name(i)) + QStringLiteral(", ") +
                          SqlStr(name(i)) + QStringLiteral(", ") + SqlInt(i);
        return rewrite(QStringLiteral("qosymhakakses"),
                       QStringLiteral("IdMHakAkses, KdMHakAkses, NmMHakAkses, OrderBy"), groups,
                       Rewritten);
    }
    return true;
}

bool TDBMMenu::seedMenuItems(bool& Rewritten)
{
    Rewritten = false;
    const int n = countRows(QStringLiteral("SELECT IdMMenuItem FROM qosymmenuitem"));
    // Works as in seedHakAkses, with the size of the array as the expected count. The masks are
    // not stored here; seedMenu turns them into rows.
    if (n != int(kMenuItems.size())) {
        if (n < 0)
            return false;
        QStringList groups;
        for (const TMenuItemSeed& m : kMenuItems)
            groups << SqlInt(m.IdMMenuItem) + QStringLiteral(", ") +
                          SqlStr(QString::fromLatin1(m.KdMMenuItem)) + QStringLiteral(", ") +
                          SqlStr(QString::fromLatin1(m.NmMMenuItem)) + QStringLiteral(", ") +
                          SqlInt(m.MenuGroup) + QStringLiteral(", ") + SqlInt(m.OrderBy) +
                          QStringLiteral(", ") + SqlBool(m.IsShow);
        return rewrite(QStringLiteral("qosymmenuitem"),
                       QStringLiteral("IdMMenuItem, KdMMenuItem, NmMMenuItem, MenuGroup, "
                                      "OrderBy, IsShow"),
                       groups, Rewritten);
    }
    return true;
}

bool TDBMMenu::seedMenu(bool Force, bool& Rewritten)
{
    Rewritten = false;
    // Without Force, any existing row counts as seeded, whatever the number of pairs. With Force
    // the count is skipped and the pairs are always rebuilt.
    if (!Force) {
        const int n = countRows(QStringLiteral("SELECT * FROM qoSYMMenu"));
        if (n < 0)
            return false;
        if (n > 0)
            return true;
    }
    QStringList pairs;
    // Each set bit gives one row: item 14 has rights 1, 2 and 4 and so yields "14, 1", "14, 2" and
    // "14, 4". IsShow is not looked at, so hidden items get their pairs as well.
    for (const TMenuItemSeed& m : kMenuItems)
        for (int r = 1; r <= 9; ++r)
            if (m.Rights & (1u << r))
                pairs << SqlInt(m.IdMMenuItem) + QStringLiteral(", ") + SqlInt(r);
    return rewrite(QStringLiteral("qoSYMMenu"), QStringLiteral("IdMMenuItem, IdMHakAkses"), pairs,
                   Rewritten);
}

bool TDBMMenu::SeedHakAkses()
{
    bool rewritten = false;
    // False has two meanings here, a failed seed and a table that was already complete, so it
    // cannot be taken as an error by itself. A rewrite whose commit failed also gives false.
    return RunRightsSeed(Connection, [&] { return seedHakAkses(rewritten); }) && rewritten;
}

bool TDBMMenu::SeedMenuItems()
{
    bool rewritten = false;
    return RunRightsSeed(Connection, [&] { return seedMenuItems(rewritten); }) && rewritten;
}

bool TDBMMenu::SeedMenus()
{
    bool rewritten = false;
    return RunRightsSeed(Connection, [&] {
               // Declared inside the step so that a repeated run starts with both flags false.
               bool hakAkses = false, items = false;
               // The && chain fixes the order: both flags are set by the time hakAkses || items is
               // evaluated. A rewrite of either table forces new pairs, which otherwise could
               // still follow the old items or rights.
               return seedHakAkses(hakAkses) && seedMenuItems(items) &&
                      seedMenu(hakAkses || items, rewritten);
           }) &&
           rewritten;
}

QString TDBMMenu::AppliedRightsSQL()
{
    // The outer joins act as inner joins because the WHERE drops rows without a partner. IsShow is
    // tested in the ON clause, so a hidden item such as 102 finds no partner and its pairs
    // disappear with the same test.
    return QStringLiteral("select menu.IdMMenuItem as IdMMenu, menu.IdMHakAkses   from qosymmenu menu "
                          "       left outer join qosymmenuitem menuitem on (menu.IdMMenuItem = "
                          "menuitem.IdMMenuItem and menuitem.IsShow = ") +
           SqlBool(true) +
           QStringLiteral(") "
                          "       left outer join qosymhakakses hakakses on (menu.IdMHakAkses = "
                          "hakakses.IdMHakAkses) "
                          " where menuitem.IdMMenuItem is not null "
                          "   and hakakses.IdMHakAkses is not null ");
}

QStringList TDBMMenu::MatrixRightColumns()
{
    // CanAccess adds up all nine rights, so one applicable right is enough to make it 1. Coalesce
    // is needed because a pair matches only its own right's join and has NULL in the other eight,
    // and a sum with a NULL term would be NULL.
    QStringList terms;
    for (int i = 1; i <= 9; ++i)
        terms << QStringLiteral("Coalesce(") + name(i) + QStringLiteral(", 0)");
    QStringList lines;
    lines << QStringLiteral("     , if(sum(") + terms.join(QStringLiteral(" + ")) +
                 QStringLiteral(") = 0, 0, 1) as ") + name(0);
    // Each line starts with a comma, so the caller must have put at least one column before them.
    // The names refer to the subqueries of MatrixRightJoins, which has to be in the same
    // statement. With pairs for rights 1, 2 and 4, CanAdd, CanEdit, CanDelete and CanAccess are 1
    // and the rest 0.
    for (int i = 1; i <= 9; ++i)
        lines << QStringLiteral("     , if(sum(Coalesce(") + name(i) +
                     QStringLiteral(", 0)) = 0, 0, 1) as ") + name(i) + QStringLiteral(" ");
    return lines;
}

QStringList TDBMMenu::MatrixRightJoins(const QString& Alias)
{
    QStringList lines;
    // One subquery per right, holding a single row with the value 1 in a column named like the
    // subquery itself. A pair with right 2 meets the CanEdit subquery alone, so the nine joins add
    // columns without multiplying rows.
    for (int i = 1; i <= 9; ++i)
        lines << QStringLiteral("       left outer join (select IdMHakAkses, 1 as ") + name(i) +
                     QStringLiteral(" from qosymhakakses where IdMHakAkses = ") + SqlInt(i) +
                     QStringLiteral(") ") + name(i) + QStringLiteral(" on (") + Alias +
                     QStringLiteral(".IdMHakAkses = ") + name(i) + QStringLiteral(".IdMHakAkses) ");
    return lines;
}

QString TDBMMenu::RightsMatrixSQL()
{
    QStringList lines;
    // Starts from the pairs and not from the items, so an item without a pair gives no row. The
    // leading spaces and commas of the lines belong to the SQL; the parts must stay in the order
    // select, columns, from, joins, where, group.
    lines << QStringLiteral("select menuitem.IdMMenuItem as IdMMenu, menuitem.KdMMenuItem as "
                            "KdMMenu, menuitem.NmMMenuItem as NmMMenu, menuitem.MenuGroup, "
                            "menuitem.OrderBy ");
    lines << MatrixRightColumns();
    lines << QStringLiteral("  from qosymmenu menu ");
    lines << QStringLiteral("       left outer join qosymmenuitem menuitem on (menu.IdMMenuItem = "
                            "menuitem.IdMMenuItem and menuitem.IsShow = ") +
                 SqlBool(true) + QStringLiteral(") ");
    // The argument has to be the alias given to qosymmenu in the from line above.
    lines << MatrixRightJoins(QStringLiteral("menu"));
    lines << QStringLiteral("  where menuitem.IdMMenuItem is not null ");
    // Folds an item's pairs, one row per right, into one row; the sums in the right columns work
    // over this group. It names each plain column of the select list, so a column added there
    // belongs here too.
    lines << QStringLiteral("  group by menuitem.IdMMenuItem, menuitem.KdMMenuItem, "
                            "menuitem.NmMMenuItem, menuitem.MenuGroup, menuitem.OrderBy ");
    return lines.join(kLineBreak);
}
