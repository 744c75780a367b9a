/*
 * Fills the test database with a few master records and saves a list of signed movements as
 * documents, keeping the same list in memory as the yardstick for the reports. The constructor
 * empties the tables and adds the items, so it has to run before Save, which looks items up by
 * code. Save writes a header and a line for each document kind, or one opening row, and then adds
 * the movement and its id to two parallel lists. Expected sums the in-memory list and does not
 * query the database, so a report is checked against an independent figure.
 */
#include "tests/inventory_reports/StockBook.h"

#include <gtest/gtest.h>

#include "foundation/config/qoSetting.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

namespace {

// Maps a movement kind to its header and line tables and the names of its key, number and date
// columns, so one pair of INSERT statements in Save serves each kind listed.
struct DocKind {
    const char* Kind;
    const char* Header;
    const char* Lines;
    const char* Key;
    const char* Bukti;
    const char* Tgl;
    int Sign;  // the line's quantity is stored with this sign
};
// The opening kind "SA" is absent because it is one row without a header; Save handles it before
// searching here.
const DocKind kKinds[] = {
    {"PBL", "qoAPTBeli", "qoAPTBeliD", "IdTBeli", "BuktiTBeli", "TglTBeli", 1},
    {"RJL", "qoARTJual", "qoARTJualD", "IdTJual", "BuktiTJual", "TglTJual", -1},
    {"PRB", "qoAPTRBeli", "qoAPTRBeliD", "IdTRBeli", "BuktiTRBeli", "TglTRBeli", -1},
    {"RRJ", "qoARTRJual", "qoARTRJualD", "IdTRJual", "BuktiTRJual", "TglTRJual", 1},
    {"IPY", "qoINTPenyesuaian", "qoINTPenyesuaianD", "IdTPenyesuaian", "BuktiTPenyesuaian",
     "TglTPenyesuaian", 1},
};

// The documents share one time of day, so a report cannot order those of one day by the clock. The
// time is after midnight, so an end date given as the start of a day must still take in that whole
// day.
QString at(const QDate& d)
{
    return SqlDateTime(QDateTime(d, QTime(9, 30)));
}

}  // namespace

StockBook::StockBook(TqoGlobal& g) : G(g)
{
    // Rows left by an earlier test would distort the sums and break the subqueries below that
    // expect a single row.
    for (const char* t :
         {"qoINTSABrg", "qoINTLPB", "qoINTLPBD", "qoINTSJ", "qoINTSJD", "qoAPTBeli", "qoAPTBeliD",
          "qoARTRJual", "qoARTRJualD", "qoARTJual", "qoARTJualD", "qoAPTRBeli", "qoAPTRBeliD",
          "qoINTPenyesuaian", "qoINTPenyesuaianD", "qoARTSO", "qoARTSOD", "qoAPTPO", "qoAPTPOD",
          "qoINMBrg", "qoINMStn", "qoINMMerk", "qoINMKategoriBrg", "qoAPMSup", "qoARMCust",
          "qoARMSales"})
        EXPECT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
    EXPECT_TRUE(exec("INSERT INTO qoINMStn (KdMStn, NmMStn) VALUES ('PCS', 'Pieces')"));
    EXPECT_TRUE(exec("INSERT INTO qoINMMerk (KdMMerk, NmMMerk, Aktif) VALUES ('MRK-1', 'Merk Satu', 1)"));
    EXPECT_TRUE(exec("INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, NmMKategoriBrg, Hapus, Aktif) "
                     "VALUES ('KAT-1', 'Kategori Satu', 0, 1), ('KAT-2', 'Kategori Lama', 1, 1)"));
    // Code, category, brand, minimum stock, stocked, deleted.
    const struct {
        const char *Kd, *Kat, *Merk;
        int Min, HasStock, Hapus;
    } items[] = {{"BRG-A", "KAT-1", "MRK-1", 10, 1, 0}, {"BRG-B", nullptr, nullptr, 0, 1, 0},
                 {"BRG-C", "KAT-2", nullptr, 5, 1, 0},  {"BRG-X", "KAT-1", "MRK-1", 0, 1, 1},
                 {"JASA-1", nullptr, nullptr, 0, 0, 0}};
    // The item is inserted by selecting from the unit table, which holds exactly one row here; a
    // second unit would insert each item twice. The brand subquery likewise relies on there being
    // one brand.
    for (const auto& i : items) {
        const QString kat = i.Kat ? QStringLiteral("(SELECT IdMKategoriBrg FROM qoINMKategoriBrg "
                                                   "WHERE KdMKategoriBrg = %1)")
                                        .arg(SqlStr(QLatin1String(i.Kat)))
                                  : QStringLiteral("0");
        const QString merk = i.Merk ? QStringLiteral("(SELECT IdMMerk FROM qoINMMerk)")
                                    : QStringLiteral("0");
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, "
                                        "IdMKategoriBrg, IdMMerk, MinStock, HasStock, Hapus, "
                                        "Aktif) SELECT %1, %2, IdMStn, %3, %4, %5, %6, %7, 1 "
                                        "FROM qoINMStn")
                             .arg(SqlStr(QLatin1String(i.Kd)),
                                  SqlStr(QStringLiteral("Barang ") + QLatin1String(i.Kd)), kat,
                                  merk, SqlInt(i.Min), SqlInt(i.HasStock), SqlInt(i.Hapus))));
        // The generated id is read back by code, as later inserts and lookups go through this map.
        Items[QLatin1String(i.Kd)] =
            scalar(QStringLiteral("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = ") +
                   SqlStr(QLatin1String(i.Kd)))
                .toInt();
    }
}

void StockBook::Save(const std::vector<Movement>& NewMoves)
{
    for (const Movement& m : NewMoves) {
        // An unknown item code throws here, before anything is written for that movement.
        const int item = Items.at(QLatin1String(m.Item));
        int id = 0;
        if (QLatin1String(m.Kind) == QLatin1String("SA")) {
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoINTSABrg SET IdMBrg = %1, Qty = %2, "
                                            "TglTSABrg = %3, SubTotal = %4")
                                 .arg(SqlInt(item), SqlInt(m.Qty), at(m.Tgl), SqlInt(m.Cost))));
        } else {
            const DocKind* k = nullptr;
            for (const DocKind& d : kKinds)
                if (QLatin1String(d.Kind) == QLatin1String(m.Kind))
                    k = &d;
            EXPECT_NE(k, nullptr) << m.Kind;
            // EXPECT_NE records the failure but does not stop, so this avoids the null pointer.
            // Skipping also leaves both lists without the movement, which keeps them parallel.
            if (!k)
                continue;
            // The number comes from the position in the book, counting openings too: the fifth
            // movement, an invoice, becomes RJL-005.
            QString header = QStringLiteral("%1 = %2, %3 = %4")
                                 .arg(QLatin1String(k->Bukti),
                                      SqlStr(QStringLiteral("%1-%2").arg(QLatin1String(m.Kind))
                                                 .arg(DocIds.size() + 1, 3, 10, QLatin1Char('0'))),
                                      QLatin1String(k->Tgl), at(m.Tgl));
            // RefInvoice is one-based so that 0 can mean no invoice; 5 refers to DocIds[4]. The
            // invoice must therefore be saved before its return.
            if (m.RefInvoice)
                header += QStringLiteral(", IdTJual = ") + SqlInt(DocIds.at(m.RefInvoice - 1));
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET %2").arg(QLatin1String(k->Header), header)));
            // With no other writer, the highest key is the header just inserted; the line needs it
            // as its link.
            id = scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                            .arg(QLatin1String(k->Key), QLatin1String(k->Header)))
                     .toInt();
            // An invoice of -8 is stored as -1 * -8 = 8 with a positive cost, while an adjustment
            // of -2 stays -2 and its cost of 100 becomes -100.
            EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 SET %2 = %3, IdMBrg = %4, Qty = %5, "
                                            "HPPTotal = %6")
                                 .arg(QLatin1String(k->Lines), QLatin1String(k->Key), SqlInt(id),
                                      SqlInt(item), SqlInt(k->Sign * m.Qty),
                                      SqlInt(k->Sign * m.Qty < 0 ? -m.Cost : m.Cost))));
        }
        Moves.push_back(m);
        // An opening row adds 0, so an index means the same movement in both lists.
        DocIds.push_back(id);
    }
}

int StockBook::Expected(const QString& Item, const QDate& AsOf) const
{
    int sum = 0;
    for (const Movement& m : Moves)
        if (QLatin1String(m.Item) == Item && m.Tgl <= AsOf)
            sum += m.Qty;
    return sum;
}

// The order is not added to Moves, so Expected keeps giving the stock without it.
void StockBook::PurchaseOrder(const QString& Item, const QDate& Tgl, int Qty)
{
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoAPTPO SET BuktiTPO = 'PO-1', TglTPO = %1")
                         .arg(at(Tgl))));
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoAPTPOD SET IdTPO = (SELECT MAX(IdTPO) FROM "
                                    "qoAPTPO), IdMBrg = %1, Qty = %2")
                         .arg(SqlInt(Items.at(Item)), SqlInt(Qty))));
}

TMUser developer(TqoGlobal& g)
{
    TMUser dev;
    g.Setting->Developer = {"dev", "devpass"};
    TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
    return dev;
}

}  // namespace ombrit::test
