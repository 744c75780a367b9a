#pragma once
// The masters the purchasing window tests start from: IDR (default) and USD at 15,000 since
// 1 April 2021, items A (stocked, at most 10) and B (not stocked), suppliers SUP-1 (IDR,
// credit of 30 days) and SUP-2 (USD); every purchasing document and what refers to it emptied.
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

inline void purchaseMasters()
{
    for (const char* t : {"qoAPTPO", "qoAPTPOD", "qoARTSO", "qoARTSOD", "qoARTPenawaran", "qoARTPenawaranD",
                          "qoINTLPB", "qoINTLPBD", "qoAPTBeli", "qoAPTBeliD", "qoAPTRBeli", "qoAPTRBeliD", "qoINTSJ",
                          "qoINTSJD", "qoAPTBHut", "qoAPTBHutDI", "qoAPTKorHut", "qoAPTKorHutD", "qoAPMSup", "qoINMBrg",
                          "qoINMStn", "qoGLMCurrency", "qoGLTKurs", "qoSYLogTrans", "qoGLPosting", "qoSYCounter"})
        exec(QString("DELETE FROM ") + t);
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
         "(1, 'IDR', 'Rupiah', 1, 1), (2, 'USD', 'Dollar', 0, 1)");
    exec("INSERT INTO qoGLTKurs (IdMCurrency, TglTKurs, IdMCurrencyDefault, Kurs) VALUES (2, '2021-04-01', 1, 15000)");
    exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif) VALUES (1, 'PCS', 'Pieces', 1)");
    exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, MaxStock, Aktif) VALUES "
         "('A', 'Barang A', 1, 1, 10, 1), ('B', 'Barang B', 1, 0, 10, 1)");
    exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, IdMCurrencyDefault, CaraBayar, CaraBayarTempo, Aktif) VALUES "
         "('SUP-1', 'Supplier satu', 1, 2, 30, 1), ('SUP-2', 'Supplier dua', 2, 0, 0, 1)");
}

}  // namespace ombrit::test
