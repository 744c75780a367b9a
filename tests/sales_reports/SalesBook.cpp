/*
 * Builds a fixed set of sales documents in the test database and runs the FIFO costing over it.
 * The first function empties the tables and then inserts master records, document headers and
 * their lines with literal ids, so that tests can name a row by its number. The second function
 * works on what the first left in the tables, so it has to come after it. The two share no state
 * in memory: the database carries everything between them and on to the reports.
 */
#include "tests/sales_reports/SalesBook.h"

#include <QStringList>
#include <gtest/gtest.h>

#include "inventory/qoRunFIFO.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test::salesbook {

// Stops at the first table or statement that fails and does not undo what was done before it, so
// after false the book may be half written and a test should not go on.
bool write()
{
    // The list is wider than the inserts below: qoARTJualDF, qoINLFIFO, qoGLTKurs and others get
    // no row here. They are emptied because FIFO pieces or rates left by an earlier test would
    // change the costs and amounts checked next. A table added to the book belongs here too, or
    // its fixed ids can collide on the second call.
    for (const char* t :
         {"qoGLMCurrency", "qoGLTKurs", "qoAPMSup", "qoARMCust", "qoARMSales", "qoINMStn", "qoINMMerk", "qoINMKategoriBrg",
          "qoINMBrg", "qoAPTBeli", "qoAPTBeliD", "qoARTJual", "qoARTJualD", "qoARTRJual", "qoARTRJualD", "qoINTSJ",
          "qoINTSJD", "qoINTLPB", "qoINTLPBD", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB", "qoARTSACust",
          "qoARTKorPiut", "qoKBTTransfer", "qoKBTTransferD", "qoINLFIFO", "qoARTJualDF", "qoINTSABrg",
          "qoINTPenyesuaian", "qoINTPenyesuaianD", "qoAPTRBeli", "qoAPTRBeliD"}) {
        if (!clearTable(QLatin1String(t))) {
            ADD_FAILURE() << t;
            // ADD_FAILURE only records the failure and lets the function run on, so the return is
            // what stops it.
            return false;
        }
    }
    const QStringList statements{
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1)",
        "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault) VALUES (1, 'S-01', 'CV Pemasok', 1)",
        "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMCurrencyDefault) VALUES (1, 'C-1', 'Toko Satu', 1), "
        "(2, 'C-2', 'Toko Dua', 1)",
        "INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, IdMSalesManager, Hapus) VALUES (1, 'MGR', 'Manajer', 0, 0), "
        "(2, 'S-1', 'Sales Satu', 1, 0), (3, 'S-2', 'Sales Dua', 1, 1)",
        "INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn) VALUES (1, 'PCS', 'Pieces')",
        "INSERT INTO qoINMMerk (IdMMerk, KdMMerk, NmMMerk) VALUES (1, 'M-1', 'Merk Satu')",
        "INSERT INTO qoINMKategoriBrg (IdMKategoriBrg, KdMKategoriBrg, NmMKategoriBrg) VALUES (1, 'K-1', 'Elektronik')",
        "INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, IdMStn, IdMMerk, IdMKategoriBrg, HasStock, Aktif) VALUES "
        "(1, 'BRG-A', 'Barang A', 1, 1, 1, 1, 1), (2, 'BRG-B', 'Barang B', 1, 1, 1, 1, 1), "
        "(3, 'JASA', 'Jasa Pasang', 1, 0, 0, 0, 1)",
        "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, Bruto, DPP, Netto, IdMCurrency, Kurs) VALUES "
        "(1, 'PB-1', '2024-02-01', 1, 7500, 7500, 7500, 1, 1)",
        "INSERT INTO qoAPTBeliD (IdTBeliD, IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) VALUES "
        "(1, 1, 1, 10, 450, 4500, 450, 4500), (2, 1, 2, 10, 300, 3000, 300, 3000)",
        "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdMSales, IdMSalesManager, IdMCust, Bruto, DiscP, DPP, PPNP, "
        "PPNV, Netto, IdMCurrency, Kurs, Void) VALUES "
        "(1, 'INV-1', '2024-02-05', 2, 1, 1, 1000, 0, 1000, 11, 110, 1110, 1, 1, 0), "
        "(2, 'INV-2', '2024-02-06', 0, 0, 2, 800, 10, 720, 11, 79.2, 799.2, 1, 1, 0), "
        "(3, 'INV-3', '2024-02-07', 2, 1, 1, 999, 0, 999, 0, 0, 999, 1, 1, 1), "
        "(4, 'INV-4', '2024-02-08', 3, 1, 2, 100, 0, 100, 0, 0, 100, 1, 1, 0)",
        "INSERT INTO qoARTJualD (IdTJualD, IdTJual, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
        "(1, 1, 1, 1, 600, 600), (2, 1, 2, 1, 400, 400), (3, 2, 1, 2, 300, 600), (4, 2, 3, 1, 200, 200), "
        "(5, 3, 1, 1, 999, 999), (6, 4, 3, 1, 100, 100)",
        "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, IdTJual, IdMSales, IdMSalesManager, IdMCust, Bruto, "
        "DPP, PPNP, PPNV, Netto, IdMCurrency, Kurs) VALUES (1, 'RJ-1', '2024-02-10', 1, 2, 1, 1, 500, 500, 11, 55, 555, 1, 1)",
        "INSERT INTO qoARTRJualD (IdTRJualD, IdTRJual, IdTJualD, IdMBrg, Qty, HrgStn, SubTotal) VALUES (1, 1, 1, 1, 1, 500, 500)",
        "INSERT INTO qoINTSJ (IdTSJ, BuktiTSJ, TglTSJ, JenisTSJ, StatusTSJ, IdMCust, IdMSales) VALUES "
        "(1, 'SJ-1', '2024-02-12', 0, 0, 1, 2)",
        "INSERT INTO qoINTSJD (IdTSJD, IdTSJ, IdMBrg, Qty) VALUES (1, 1, 1, 3)",
        "INSERT INTO qoINTLPB (IdTLPB, BuktiTLPB, TglTLPB, JenisTLPB, StatusTLPB, IdMCust) VALUES "
        "(1, 'LPB-1', '2024-02-13', 1, 0, 2)",
        "INSERT INTO qoINTLPBD (IdTLPBD, IdTLPB, IdMBrg, Qty) VALUES (1, 1, 2, 2)",
        "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, TotalBayar, Void) VALUES "
        "(1, 'BP-1', '2024-02-20', 1, 555, 0), (2, 'BP-2', '2024-02-21', 1, 555, 1), (3, 'BP-3', '2024-03-02', 1, 555, 0), "
        "(4, 'BP-4', '2024-02-22', 2, 244.2, 0)",
        "INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml) VALUES "
        "(1, 1, 'T', 1, 555), (2, 2, 'T', 1, 555), (3, 3, 'T', 1, 555), (4, 4, 'R', 1, -555), (5, 4, 'T', 2, 799.2)",
        "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, IdMCurrency, "
        "Kurs, IdMSales, Void) VALUES (1, 'KK-1', '2024-02-25', 0, 'K', 0, 100, 1, 1, 2, 0), "
        "(2, 'KK-2', '2024-02-26', 0, 'K', 0, 999, 1, 1, 2, 1), (3, 'KK-3', '2024-02-27', 0, 'K', 0, 50, 1, 1, 0, 0)",
        "INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
        "VALUES (1, 1, 'P', 0, 100, 1, 1, 'Komisi Januari'), (2, 2, 'P', 0, 999, 1, 1, 'Batal'), "
        "(3, 3, 'P', 0, 50, 1, 1, 'Lain')"};
    for (const QString& s : statements)
        if (!exec(s)) {
            // The whole statement is reported, as its text is what tells which insert failed.
            ADD_FAILURE() << qPrintable(s);
            return false;
        }
    return true;
}

// Needed only where costs are checked: the inserts give sales lines no HPP, and the run writes it
// on the line and its pieces to qoARTJualDF.
bool runFifo(TqoGlobal& g)
{
    TRunFIFO run(nullptr, &g);
    // The start day lies before PB-1 of 1 February, the purchase from which the sales draw their
    // cost.
    return run.Run(QString(), false, false, QDate(2024, 1, 1));
}

}  // namespace ombrit::test::salesbook
