#pragma once
// A small payables book whose figures are worked out by hand, shared by the balance query and
// the report tests.
//
// Currencies: IDR (1, the base), USD (2: 15.000 from 1 February, 16.000 from 15 April 2024).
// Suppliers: S-1 Supplier Satu (IDR), S-2 Supplier Dua (USD), S-3 Supplier Tiga (IDR, no
// document), S-4 (deleted, nothing), S-5 Supplier Lima (currency 9, missing from the table).
//
// S-1: opening payable SA-1 1000 (note of 10/12/2023), opening DP SA-2 300 (05/01), opening
// payable SA-3 50 (note of 03/03), purchase BL-3 2000 (10/02, 30 days), BL-4 void, BL-5
// deleted; in March return RB-1 200 of BL-3 (12/03), correction KH-1 (14/03) of -150 on BL-3
// and +50 on SA-1 (total -100), KH-2 void; payment BH-3 (20/03) settling BL-3 1000, SA-1 200
// and KH-1 -100 with SA-2 100 and cash 1000; BH-4 void. In April purchase BL-6 3000.
// So at 31/03: payable 1000 + 50 + 2000 - 200 - 100 - 1100 = 1650, DP 300 - 100 = 200.
// S-2, in USD: DP payment DPK-1 100 at 14.000 (01/03); purchase BL-1 1000 at 15.000 (05/03)
// paid in full by BH-1 at 16.000 (20/03); purchase BL-2 200 at 15.500 (10/03, DP terms, 14
// days) of which BH-2 (25/03, 16.000) pays 40 with 40 of DPK-1; the supplier gives 10 of
// DPK-1 back through the receipt KM-1 (160.000 IDR at 16.000); the outgoing giro replacement
// KGG-1 spends 5 (80.000 at 16.000); KM-2 at rate 0 counts 0, KK-1 (outgoing) nothing.
// So at 31/03: payable 160 (2.480.000 at transaction rates), DP 45 (630.000).
// S-5: opening payable SA-4 100 (01/01).
namespace ombrit::test {

inline const char* const kPayableTables[] = {
    "qoAPMSup", "qoGLMCurrency", "qoGLTKurs", "qoAPTSASup", "qoAPTDPSup", "qoAPTDPSupD", "qoKBTTransfer",
    "qoKBTTransferD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoAPTBHut", "qoAPTBHutDI", "qoAPTBHutDB", "qoAPTBeli",
    "qoAPTRBeli", "qoAPTKorHut", "qoAPTKorHutD", "qoGLPosting", "qoGLTutup", "qoAPTRefTutup"};

inline const char* const kPayableBook[] = {
    "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES "
    "(1, 'IDR', 'Rupiah', 1), (2, 'USD', 'US Dollar', 0)",
    "INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs, Hapus) VALUES "
    "(2, '2024-02-01', 1, 15000, 0), (2, '2024-04-15', 1, 16000, 0), (2, '2024-03-01', 1, 99999, 1)",
    "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault, Hapus) VALUES "
    "(1, 'S-1', 'Supplier Satu', 1, 0), (2, 'S-2', 'Supplier Dua', 2, 0), (3, 'S-3', 'Supplier Tiga', 1, 0), "
    "(4, 'S-4', 'Supplier Lama', 1, 1), (5, 'S-5', 'Supplier Lima', 9, 0)",
    "INSERT INTO qoAPTSASup (IdTSASup, IdMSup, TglTSASup, IsDP, BuktiTSASup, TglNota, TglJT, Jml, IdMCurrency, Kurs, "
    "Hapus) VALUES "
    "(1, 1, '2024-01-01', 0, 'SA-1', '2023-12-10', '2024-01-10', 1000, 1, 1, 0), "
    "(2, 1, '2024-01-01', 1, 'SA-2', '2024-01-05', '2024-01-05', 300, 1, 1, 0), "
    "(3, 1, '2024-01-01', 0, 'SA-3', '2024-03-03', '2024-04-03', 50, 1, 1, 0), "
    "(4, 5, '2024-01-01', 0, 'SA-4', '2024-01-01', '2024-01-31', 100, 9, 1, 0), "
    "(6, 1, '2024-01-01', 0, 'SA-9', '2024-01-01', '2024-01-31', 4444, 1, 1, 1)",
    "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, IdMSup, CaraBayar, CaraBayarTempo, Netto, IdMCurrency, "
    "Kurs, Void, Hapus, TglUpdate) VALUES "
    "(1, 'BL-1', '2024-03-05', 2, 0, 0, 1000, 2, 15000, 0, 0, '2024-03-05 09:00:00'), "
    "(2, 'BL-2', '2024-03-10', 2, 1, 14, 200, 2, 15500, 0, 0, '2024-03-10 09:00:00'), "
    "(3, 'BL-3', '2024-02-10', 1, 2, 30, 2000, 1, 1, 0, 0, '2024-02-10 09:00:00'), "
    "(4, 'BL-4', '2024-03-06', 1, 0, 0, 9999, 1, 1, 1, 0, '2024-03-06 09:00:00'), "
    "(5, 'BL-5', '2024-03-07', 1, 0, 0, 777, 1, 1, 0, 1, '2024-03-07 09:00:00'), "
    "(6, 'BL-6', '2024-04-02', 1, 0, 0, 3000, 1, 1, 0, 0, '2024-04-02 09:00:00')",
    "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, IdMSup, IdTBeli, CaraBayar, CaraBayarTempo, Netto, "
    "IdMCurrency, Kurs, Void, Hapus, TglUpdate) VALUES "
    "(1, 'RB-1', '2024-03-12', 1, 3, 0, 0, 200, 1, 1, 0, 0, '2024-03-12 09:00:00')",
    "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, TglTDPSup, IdMSup, Total, IdMCurrency, Kurs, Void, Hapus, "
    "TglUpdate) VALUES (1, 'DPK-1', '2024-03-01', 2, 100, 2, 14000, 0, 0, '2024-03-01 09:00:00')",
    "INSERT INTO qoAPTKorHut (IdTKorHut, BuktiTKorHut, TglTKorHut, IdMSup, TotalKoreksi, IdMCurrency, Kurs, Void, "
    "Hapus, TglUpdate) VALUES "
    "(1, 'KH-1', '2024-03-14', 1, -100, 1, 1, 0, 0, '2024-03-14 09:00:00'), "
    "(2, 'KH-2', '2024-03-15', 1, 70, 1, 1, 1, 0, '2024-03-15 09:00:00')",
    "INSERT INTO qoAPTKorHutD (IdTKorHutD, IdTKorHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
    "(1, 1, 'T', 3, -150, 'diskon'), (2, 1, 'S', 1, 50, 'selisih'), (3, 2, 'T', 3, 70, 'batal')",
    "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, IdMSup, TotalNota, TotalBayar, IdMCurrency, Kurs, Void, "
    "Hapus, TglUpdate) VALUES "
    "(1, 'BH-1', '2024-03-20', 2, 1000, 1000, 2, 16000, 0, 0, '2024-03-20 09:00:00'), "
    "(2, 'BH-2', '2024-03-25', 2, 40, 40, 2, 16000, 0, 0, '2024-03-25 09:00:00'), "
    "(3, 'BH-3', '2024-03-20', 1, 1100, 1100, 1, 1, 0, 0, '2024-03-20 10:00:00'), "
    "(4, 'BH-4', '2024-03-21', 1, 5000, 5000, 1, 1, 1, 0, '2024-03-21 09:00:00')",
    "INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml) VALUES "
    "(1, 1, 'T', 1, 1000), (2, 2, 'T', 2, 40), (3, 3, 'T', 3, 1000), (4, 3, 'S', 1, 200), (5, 3, 'K', 1, -100), "
    "(6, 4, 'T', 3, 5000)",
    "INSERT INTO qoAPTBHutDB (IdTBHutDB, IdTBHut, JenisMRef, IdMRef, Jml) VALUES "
    "(1, 1, 'K', 1, 1000), (2, 2, 'D', 1, 40), (3, 3, 'S', 2, 100), (4, 3, 'K', 1, 1000), (5, 4, 'K', 1, 5000)",
    "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs, Void, "
    "Hapus) VALUES "
    "(1, 'KM-1', '2024-03-28', 1, 'K', 1, 160000, 1, 0, 0), (2, 'KM-2', '2024-03-29', 1, 'K', 1, 50000, 1, 0, 0), "
    "(3, 'KK-1', '2024-03-29', 0, 'K', 1, 99999, 1, 0, 0)",
    "INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
    "VALUES (1, 1, 'D', 1, 160000, 1, 16000, 'kembali'), (2, 2, 'D', 1, 50000, 1, 0, 'nol'), "
    "(3, 3, 'D', 1, 99999, 1, 1, 'keluar')",
    "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, MK, TotalGanti, Void, Hapus) VALUES "
    "(1, 'KGG-1', '2024-03-29', 0, 80000, 0, 0)",
    "INSERT INTO qoKBTGantiGiroD (IdTGantiGiroD, IdTGantiGiro, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
    "VALUES (1, 1, 'D', 1, 80000, 1, 16000, 'ganti giro')",
};

}  // namespace ombrit::test
