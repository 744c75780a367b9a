#pragma once
// A small receivable book whose figures are worked out by hand, shared by the balance query
// and the report tests.
//
// Currencies: IDR (1, the base), USD (2: 15.000 from 1 February, 16.000 from 15 April 2024),
// SGD (3, no rate at all). Customers: C-1 Toko Satu (IDR), C-2 Toko Dua (USD), C-3 Toko Tiga
// (currency 9, missing from the currency table), C-4 Toko Empat (IDR, no document), C-5
// (deleted, with an invoice), C-6 Toko Enam (SGD).
//
// C-1 before March: opening note SA-1 1000 (note of 10/01), opening note SA-3 50 (entered
// 01/01, its note dated 03/03), opening down payment SA-2 300, invoice INV-1 2000 (10/02, 30
// days), down payment DPM-1 500 (15/02). Receivable 3050, down payments held 800: the card
// opens March at 2250.
// C-1 in March: invoice INV-2 1500 (05/03,
// DP terms with 14 days); INV-3 void, INV-4 deleted; down payment DPM-2 400 (08/03), DPM-3
// void; return RJ-1 200 of INV-1 (10/03); correction KP-1 (12/03) of -150 on INV-1 and +50
// on SA-1 (total -100), KP-2 void; receipt BP-1 (20/03) settling INV-1 1000, SA-1 200 and
// KP-1 -100 (total 1100) with DPM-1 400 and cash 700; BP-2 void; payment KK-1 (25/03)
// refunding 100 of DPM-2; receipt KM-1 naming SA-2 (does not count); payment KK-2 naming
// SA-2 at rate 0 (counts 0). In April: invoice INV-5 3000.
// So at 31/03: C-1 receivable 3050 + 1500 - 200 - 100 - 1100 = 3150, down payments
// 800 + 400 - 100 - 400 = 700.
// C-2: invoice INV-6 100 USD (15/03) and down payment DPM-4 10 USD (09/03).
// C-3: opening note SA-4 100 (01/01). C-6: opening note SA-5 20 (01/01).
#include <QDate>

#include "receivables/qoARTRef.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

inline const char* const kReceivableTables[] = {
    "qoARMCust", "qoGLMCurrency", "qoGLTKurs", "qoARTSACust", "qoARTDPCust", "qoARTDPCustD", "qoKBTTransfer",
    "qoKBTTransferD", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB", "qoARTJual", "qoARTRJual", "qoARTKorPiut",
    "qoARTKorPiutD", "qoKBMKas", "qoGLMPrk"};

inline const char* const kReceivableBook[] = {
    "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
    "(1, 'IDR', 'Rupiah', 1), (2, 'USD', 'US Dollar', 0), (3, 'SGD', 'Dolar Singapura', 0)",
    "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs, Hapus) VALUES "
    "(2, '2024-02-01', 1, 15000, 0), (2, '2024-04-15', 1, 16000, 0), (2, '2024-03-01', 1, 99999, 1)",
    "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMCurrencyDefault, Hapus) VALUES "
    "(1, 'C-1', 'Toko Satu', 1, 0), (2, 'C-2', 'Toko Dua', 2, 0), (3, 'C-3', 'Toko Tiga', 9, 0), "
    "(4, 'C-4', 'Toko Empat', 1, 0), (5, 'C-5', 'Toko Lama', 1, 1), (6, 'C-6', 'Toko Enam', 3, 0)",
    "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas) VALUES (1, 'KAS-1', 'Kas Besar')",
    "INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk) VALUES (0, 7, '4-900', 'Potongan Penjualan')",
    "INSERT INTO qoARTSACust (IdTSACust, IdMCust, TglTSACust, IsDP, BuktiTSACust, TglNota, TglJT, Jml, IdMCurrency, "
    "Kurs, Hapus) VALUES "
    "(1, 1, '2024-01-01', 0, 'SA-1', '2024-01-10', '2024-02-10', 1000, 1, 1, 0), "
    "(2, 1, '2024-01-01', 1, 'SA-2', '2024-01-05', '2024-01-05', 300, 1, 1, 0), "
    "(3, 1, '2024-01-01', 0, 'SA-3', '2024-03-03', '2024-04-03', 50, 1, 1, 0), "
    "(4, 3, '2024-01-01', 0, 'SA-4', '2024-01-01', '2024-01-31', 100, 9, 1, 0), "
    "(5, 6, '2024-01-01', 0, 'SA-5', '2024-01-01', '2024-01-31', 20, 3, 1, 0), "
    "(6, 1, '2024-01-01', 0, 'SA-9', '2024-01-01', '2024-01-31', 4444, 1, 1, 1)",
    "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, IdMCust, CaraBayar, CaraBayarTempo, Netto, IdMCurrency, "
    "Kurs, Void, Hapus, TglUpdate) VALUES "
    "(1, 'INV-1', '2024-02-10', 1, 2, 30, 2000, 1, 1, 0, 0, '2024-02-10 09:00:00'), "
    "(2, 'INV-2', '2024-03-05', 1, 1, 14, 1500, 1, 1, 0, 0, '2024-03-05 09:00:00'), "
    "(3, 'INV-3', '2024-03-06', 1, 0, 0, 9999, 1, 1, 1, 0, '2024-03-06 09:00:00'), "
    "(4, 'INV-4', '2024-03-07', 1, 0, 0, 777, 1, 1, 0, 1, '2024-03-07 09:00:00'), "
    "(5, 'INV-5', '2024-04-02', 1, 0, 0, 3000, 1, 1, 0, 0, '2024-04-02 09:00:00'), "
    "(6, 'INV-6', '2024-03-15', 2, 0, 0, 100, 2, 15000, 0, 0, '2024-03-15 09:00:00'), "
    "(7, 'INV-7', '2024-03-15', 5, 0, 0, 500, 1, 1, 0, 0, '2024-03-15 09:00:00')",
    "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, IdMCust, IdTJual, CaraBayar, CaraBayarTempo, Netto, "
    "IdMCurrency, Kurs, Void, Hapus, TglUpdate) VALUES "
    "(1, 'RJ-1', '2024-03-10', 1, 1, 0, 0, 200, 1, 1, 0, 0, '2024-03-10 09:00:00')",
    "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, TglTDPCust, IdMCust, Total, IdMCurrency, Kurs, Void, Hapus, "
    "Keterangan, TglUpdate) VALUES "
    "(1, 'DPM-1', '2024-02-15', 1, 500, 1, 1, 0, 0, 'Uang muka Februari', '2024-02-15 09:00:00'), "
    "(2, 'DPM-2', '2024-03-08', 1, 400, 1, 1, 0, 0, 'Uang muka Maret', '2024-03-08 09:00:00'), "
    "(3, 'DPM-3', '2024-03-09', 1, 888, 1, 1, 1, 0, 'Salah input', '2024-03-09 09:00:00'), "
    "(4, 'DPM-4', '2024-03-09', 2, 10, 2, 15000, 0, 0, 'Uang muka dolar', '2024-03-09 10:00:00')",
    "INSERT INTO qoARTDPCustD (IdTDPCustD, IdTDPCust, JenisMRef, IdMRef, Jml) VALUES "
    "(1, 1, 'K', 1, 500), (2, 2, 'K', 1, 400), (3, 3, 'K', 1, 888), (4, 4, 'K', 1, 10)",
    "INSERT INTO qoARTKorPiut (IdTKorPiut, BuktiTKorPiut, TglTKorPiut, IdMCust, TotalKoreksi, IdMCurrency, Kurs, "
    "Void, Hapus, Keterangan, TglUpdate) VALUES "
    "(1, 'KP-1', '2024-03-12', 1, -100, 1, 1, 0, 0, 'Potongan', '2024-03-12 09:00:00'), "
    "(2, 'KP-2', '2024-03-13', 1, 70, 1, 1, 1, 0, 'Batal', '2024-03-13 09:00:00')",
    "INSERT INTO qoARTKorPiutD (IdTKorPiutD, IdTKorPiut, IdMPrk, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
    "(1, 1, 7, 'T', 1, -150, 'diskon'), (2, 1, 7, 'S', 1, 50, 'selisih'), (3, 2, 7, 'T', 1, 70, 'batal')",
    "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, IdMCust, TotalNota, TotalBayar, IdMCurrency, Kurs, "
    "Void, Hapus, Keterangan, TglUpdate) VALUES "
    "(1, 'BP-1', '2024-03-20', 1, 1100, 1100, 1, 1, 0, 0, 'Pelunasan', '2024-03-20 09:00:00'), "
    "(2, 'BP-2', '2024-03-21', 1, 5000, 5000, 1, 1, 1, 0, 'Batal', '2024-03-21 09:00:00')",
    "INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml) VALUES "
    "(1, 1, 'T', 1, 1000), (2, 1, 'S', 1, 200), (3, 1, 'K', 1, -100), (4, 2, 'T', 2, 5000)",
    "INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml) VALUES "
    "(1, 1, 'D', 1, 400), (2, 1, 'K', 1, 700), (3, 2, 'K', 1, 5000)",
    "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs, Void, "
    "Hapus, Keterangan) VALUES "
    "(1, 'KK-1', '2024-03-25', 0, 'K', 1, 100, 1, 0, 0, 'Kembali DP'), "
    "(2, 'KM-1', '2024-03-26', 1, 'K', 1, 60, 1, 0, 0, 'Bukan pengembalian'), "
    "(3, 'KK-2', '2024-03-27', 0, 'K', 1, 80, 1, 0, 0, 'Kurs nol')",
    "INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
    "VALUES (1, 1, 'D', 2, 100, 1, 1, 'tunai'), (2, 2, 'S', 2, 60, 1, 1, 'masuk'), (3, 3, 'S', 2, 80, 1, 0, 'nol')",
};

// The month starting First posted as Periode with a side's open items kept at its end, the
// way the posting run keeps them (its period row, the rows, the mark).
inline bool postKeepingOpenItems(TqoGlobal& Global, const qoAR::TRefSide& Side, int Periode, const QDate& First)
{
    qoAR::TDBTRef refs(nullptr, &Global, true, Side);
    return exec(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (%1, '%2', 1)")
                    .arg(Periode)
                    .arg(First.toString(Qt::ISODate))) &&
           refs.WriteClosing(Periode, First.addMonths(1).addDays(-1)) &&
           exec(QStringLiteral("INSERT INTO qoGLTutup (Periode, Nama) VALUES (%1, '%2')").arg(Periode).arg(Side.ClosingName));
}

}  // namespace ombrit::test
