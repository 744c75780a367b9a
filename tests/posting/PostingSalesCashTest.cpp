// The posting of a trading month: sales, returns, customer down payments, receipts (by giro,
// by down payment, by transfer), a correction, cash and bank receipts and payments, giro
// clearings, bounces and replacements in both directions; then the rounding, the period and
// year close and taking a period back.
#include <QDate>
#include <QDateTime>
#include <deque>
#include <gtest/gtest.h>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBLKartuKB.h"
#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBMRef.h"
#include "foundation/qoCurrency.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "platform/ui/qoDialogService.h"
#include "posting/qoGLRunPosting.h"
#include "reports/qoKBLCashBalance.h"
#include "parties/qoARMCust.h"
#include "tests/posting/PostingTestSupport.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

enum Prk {
    Kas = 1, BCA, Mandiri, GiroMasuk, Piutang1, Piutang2, Persediaan, DPSup, Akumulasi, DPCust1,
    DPCust2, GiroKeluar, PPN, Modal, LabaDitahan, LabaBerjalan, Penjualan, Retur, Diskon,
    PendapatanLain, SelisihKurs, Bunga, HPP, KoreksiPiutang, BiayaUmum, Pembulatan,
    BiayaPenyusutan
};

void seed()
{
    for (const char* table :
         {"qoGLLJurnalHrn", "qoGLMPrk", "qoGLMJenisPrk", "qoGLTSAPrk", "qoGLMFixedAsset",
          "qoINTPenyesuaian", "qoGLTJurnal", "qoINMBrg", "qoSYSettingInfo", "qoGLMCurrency",
          "qoARMCust", "qoARMSales", "qoAPMSup", "qoAPTSASup", "qoARTSACust", "qoKBMBank",
          "qoKBMKas", "qoKBMRek", "qoKBTSAKas", "qoKBTSARek", "qoKBTSAGiroM", "qoKBMGiroM",
          "qoKBMGiroK", "qoARTJual", "qoARTJualD", "qoARTRJual", "qoARTRJualD", "qoARTDPCust",
          "qoARTDPCustD", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB", "qoARTKorPiut",
          "qoARTKorPiutD", "qoKBTTransfer", "qoKBTTransferD", "qoKBTCairGiro", "qoKBTCairGiroD",
          "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD",
          "qoGLPosting", "qoGLTutup", "qoKBGiroTutup", "qoSYLogTrans"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    seedChart({
        {Kas, 1, "1-110", "Kas Toko", "1000000"}, {BCA, 1, "1-120", "Bank BCA", "5000000"},
        {Mandiri, 1, "1-130", "Bank Mandiri", "0"}, {GiroMasuk, 1, "1-140", "Giro Masuk", "0"},
        {Piutang1, 1, "1-150", "Piutang Toko Maju", "0"},
        {Piutang2, 1, "1-151", "Piutang CV Sejahtera", "0"},
        {Persediaan, 1, "1-160", "Persediaan", "2000000"},
        {DPSup, 1, "1-170", "Uang Muka Supplier", "1650000"},
        {Akumulasi, 1, "1-310", "Akumulasi Penyusutan", "0"},
        {DPCust1, 2, "2-110", "DP Toko Maju", "0"}, {DPCust2, 2, "2-111", "DP CV Sejahtera", "0"},
        {GiroKeluar, 2, "2-120", "Giro Keluar", "0"}, {PPN, 2, "2-130", "PPN Keluaran", "0"},
        {Modal, 3, "3-100", "Modal", "9650000"}, {LabaDitahan, 3, "3-200", "Laba Ditahan", "0"},
        {LabaBerjalan, 3, "3-300", "Laba Bulan Berjalan", "0"},
        {Penjualan, 4, "4-100", "Penjualan", "0"}, {Retur, 4, "4-110", "Retur Penjualan", "0"},
        {Diskon, 4, "4-120", "Diskon Penjualan", "0"},
        {PendapatanLain, 4, "4-200", "Pendapatan Lain", "0"},
        {SelisihKurs, 4, "4-300", "Selisih Kurs", "0"}, {Bunga, 4, "4-400", "Bunga Bank", "0"},
        {HPP, 5, "5-100", "HPP", "0"}, {KoreksiPiutang, 5, "5-200", "Koreksi Piutang", "0"},
        {BiayaUmum, 5, "5-300", "Biaya Umum", "0"}, {Pembulatan, 5, "5-900", "Pembulatan", "0"},
        {BiayaPenyusutan, 5, "5-400", "Biaya Penyusutan", "0"}},
              "2024-10-20 10:00:00", "");
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
         "VALUES (1, 'IDR', 'Rupiah', 1, 1), (2, 'USD', 'Dolar', 0, 1)");
    const struct {
        const char* item;
        int account;
    } settings[] = {{"IdMPrkPenjualan", Penjualan},       {"IdMPrkReturPenjualan", Retur},
                    {"IdMPrkDiskonPenjualan", Diskon},    {"IdMPrkHPPPenjualan", HPP},
                    {"IdMPrkPendapatanLain", PendapatanLain}, {"IdMPrkPPNPenjualan", PPN},
                    {"IdMPrkKoreksiPiutang", KoreksiPiutang}, {"IdMPrkSelisihKurs", SelisihKurs},
                    {"IdMPrkPembulatan", Pembulatan},     {"IdMPrkLabaBulanBerjalan", LabaBerjalan},
                    {"IdMPrkLabaDitahan", LabaDitahan},   {"IdMPrkModal", Modal}};
    for (const auto& s : settings)
        exec(QString("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)")
                 .arg(QLatin1String(s.item))
                 .arg(s.account));

    // Masters: two customers with their own receivable and down-payment accounts, a
    // salesman, a supplier with opening down payments of 100 and 10 USD at 15,000, a stock item and
    // a service, a cash account, two bank accounts, incoming and outgoing giros.
    exec(QString("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkPiut, IdMPrkDP, Aktif) "
                 "VALUES (1, 'C1', 'Toko Maju', %1, %2, 1), (2, 'C2', 'CV Sejahtera', %3, %4, 1)")
             .arg(Piutang1)
             .arg(DPCust1)
             .arg(Piutang2)
             .arg(DPCust2));
    exec("INSERT INTO qoARMSales (IdMSales, KdMSales, NmMSales, Aktif) VALUES (1, 'S1', 'Budi', 1)");
    exec(QString("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMPrkDP, Aktif) VALUES "
                 "(1, 'SJ', 'Sumber Jaya', %1, 1)")
             .arg(DPSup));
    exec("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, IsDP, BuktiTSASup, Jml, IdMCurrency, Kurs) "
         "VALUES (1, 1, 1, 'SA-DP-1', 100, 2, 15000), (2, 1, 1, 'SA-DP-2', 10, 2, 15000)");
    exec(QString("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, HasStock, IdMPrkPersediaan, Aktif) "
                 "VALUES (1, 'BRS', 'Beras', 1, %1, 1), (2, 'KRM', 'Jasa Kirim', 0, 0, 1)")
             .arg(Persediaan));
    exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif) VALUES (1, 'BCA', 'BCA', 1), "
         "(2, 'MDR', 'Mandiri', 1), (3, 'BRI', 'BRI', 1)");
    exec(QString("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, IdMPrk, Aktif) VALUES "
                 "(1, 'KT', 'Kas Toko', %1, 1)")
             .arg(Kas));
    exec(QString("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, IdMPrk, Aktif) VALUES "
                 "(1, '123-456', 'BCA Operasional', 1, %1, 1), (2, '789', 'Mandiri', 2, %2, 1)")
             .arg(BCA)
             .arg(Mandiri));
    exec("INSERT INTO qoKBTSAKas (IdMKas, Jml) VALUES (1, 1000000)");
    exec("INSERT INTO qoKBTSARek (IdMRek, Jml) VALUES (1, 5000000), (2, 0)");
    exec(QString("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMBank, IdMCust, IdMPrk, Nominal) "
                 "VALUES (1, 'GM-1', 3, 1, %1, 500000), (2, 'GM-2', 3, 2, %1, 111000), "
                 "(3, 'GM-3', 3, 1, %1, 70000)")
             .arg(GiroMasuk));
    exec(QString("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMRek, IdMSup, IdMPrk, Nominal) "
                 "VALUES (1, 'GK-1', 1, 1, %1, 200000), (2, 'GK-2', 2, 1, %1, 90000)")
             .arg(GiroKeluar));
    exec(QString("INSERT INTO qoGLMFixedAsset (IdMFixedAsset, KdMFixedAsset, NmMFixedAsset, "
                 "TglPerolehan, NilaiDepresiasi, NilaiBuku, IdMPrkBiaya, IdMPrkAkumulasi, Aktif, "
                 "Hapus) VALUES (1, 'FA-1', 'Komputer', '2024-01-01', 10000, 100000, %1, %2, 1, 0)")
             .arg(BiayaPenyusutan)
             .arg(Akumulasi));

    // Sales: an invoice with a discount per unit, a header discount, tax and a service line;
    // one whose gross amount leaves half a cent; a void and a deleted one; one of December.
    exec("INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, TglUpdate, IdMCust, DiscV, PPNV, "
         "Netto, Void, Hapus) VALUES "
         "(1, 'INV-1', '2024-11-05', '2024-11-05 09:00:00', 1, 10000, 108900, 1098900, 0, 0),"
         "(2, 'INV-2', '2024-11-06', '2024-11-06 09:00:00', 2, 0, 11000, 111000, 0, 0),"
         "(3, 'INV-VOID', '2024-11-07', '2024-11-07 09:00:00', 1, 0, 0, 100000, 1, 0),"
         "(4, 'INV-HAPUS', '2024-11-07', '2024-11-07 09:00:00', 1, 0, 0, 100000, 0, 1),"
         "(5, 'INV-3', '2024-12-03', '2024-12-03 09:00:00', 1, 0, 0, 200000, 0, 0)");
    exec("INSERT INTO qoARTJualD (IdTJualD, IdTJual, IdMBrg, Qty, HrgStn, DiscV, SubTotal, HPP, "
         "HPPTotal) VALUES (11, 1, 1, 10, 100000, 5000, 950000, 70000, 700000),"
         "(12, 1, 2, 1, 50000, 0, 50000, 0, 0), (21, 2, 1, 3, 33333.335, 0, 100000.01, 70000, 210000),"
         "(31, 3, 1, 1, 100000, 0, 100000, 70000, 70000), (41, 4, 1, 1, 100000, 0, 100000, 70000, 70000),"
         "(51, 5, 1, 2, 100000, 0, 200000, 70000, 140000)");
    exec("INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, TglUpdate, IdTJual, IdMCust, "
         "DiscV, PPNV, Netto) VALUES (1, 'RJ-1', '2024-11-10', '2024-11-10 09:00:00', 1, 1, 0, 10450, 105450)");
    exec("INSERT INTO qoARTRJualD (IdTRJualD, IdTRJual, IdMBrg, Qty, HrgStn, DiscV, SubTotal, HPP, "
         "HPPTotal) VALUES (11, 1, 1, 1, 100000, 5000, 95000, 70000, 70000)");
    // Down payments: Toko Maju's by cash and transfer, CV Sejahtera's by cash (partly refunded)
    // and one taken back in cash.
    exec("INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, TglTDPCust, TglUpdate, IdMCust, Total) "
         "VALUES (1, 'DP-1', '2024-11-08', '2024-11-08 09:00:00', 1, 300000), "
         "(2, 'DP-2', '2024-11-09', '2024-11-09 09:00:00', 2, 80000), "
         "(3, 'DP-3', '2024-11-11', '2024-11-11 09:00:00', 2, -5000)");
    exec("INSERT INTO qoARTDPCustD (IdTDPCustD, IdTDPCust, JenisMRef, IdMRef, Jml) VALUES "
         "(11, 1, 'K', 1, 100000), (12, 1, 'B', 1, 200000), (21, 2, 'K', 1, 80000), (31, 3, 'K', 1, -5000)");
    // Receipts: the invoice less the return, paid by a giro, the down payment and a transfer;
    // the second invoice by a giro that bounces and is replaced.
    exec("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, "
         "TotalBayar) VALUES (1, 'BP-1', '2024-11-20', '2024-11-20 09:00:00', 1, 993450, 993450), "
         "(2, 'BP-2', '2024-11-21', '2024-11-21 09:00:00', 2, 111000, 111000)");
    exec("INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
         "(11, 1, 'T', 1, 1098900, 'lunas'), (12, 1, 'R', 1, -105450, ''), (21, 2, 'T', 2, 111000, '')");
    exec("INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
         "(11, 1, 'G', 1, 500000, ''), (12, 1, 'D', 1, 300000, ''), (13, 1, 'B', 1, 193450, ''), "
         "(21, 2, 'G', 2, 111000, '')");
    exec("INSERT INTO qoARTKorPiut (IdTKorPiut, BuktiTKorPiut, TglTKorPiut, TglUpdate, IdMCust, "
         "TotalKoreksi, Keterangan) VALUES (1, 'KP-1', '2024-11-26', '2024-11-26 09:00:00', 1, 5000, 'ongkir')");
    exec("INSERT INTO qoARTKorPiutD (IdTKorPiutD, IdTKorPiut, IdMPrk, JenisTRef, IdTRef, Jml, "
         "Keterangan) VALUES (11, 1, 0, 'T', 1, 5000, 'selisih ongkir')");
    // Cash and bank: the supplier refunds his 100 USD at 16,000; bank interest in cash; a
    // payment by the salesman; CV Sejahtera's down payment partly refunded; two payments by
    // outgoing giros.
    exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, "
         "JenisMRef, IdMRef, Total, IdMCurrency, Kurs, IdMSales) VALUES "
         "(1, 'TR-1', '2024-11-15', '2024-11-15 09:00:00', 1, 'B', 1, 1600000, 1, 1, 0),"
         "(2, 'TR-2', '2024-11-16', '2024-11-16 09:00:00', 1, 'K', 1, 75000, 1, 1, 0),"
         "(3, 'TP-1', '2024-11-18', '2024-11-18 09:00:00', 0, 'K', 1, 40000, 1, 1, 1),"
         "(4, 'TP-2', '2024-11-19', '2024-11-19 09:00:00', 0, 'B', 1, 30000, 1, 1, 0),"
         "(5, 'TP-3', '2024-11-12', '2024-11-12 09:00:00', 0, 'G', 1, 200000, 1, 1, 0),"
         "(6, 'TP-4', '2024-11-13', '2024-11-13 09:00:00', 0, 'G', 2, 90000, 1, 1, 0)");
    exec(QString("INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, "
                 "IdMCurrency, Kurs, Keterangan) VALUES "
                 "(11, 1, 'S', 1, 1600000, 2, 16000, 'refund DP'), (21, 2, 'P', %1, 75000, 1, 1, 'bunga'),"
                 "(31, 3, 'P', %2, 40000, 1, 1, 'bensin'), (41, 4, 'D', 2, 30000, 1, 1, 'kembali DP'),"
                 "(51, 5, 'P', %2, 200000, 1, 1, 'sewa'), (61, 6, 'P', %2, 90000, 1, 1, 'servis')")
             .arg(Bunga)
             .arg(BiayaUmum));
    // Giros: GM-1 cleared into BCA; GM-2 cleared into Mandiri, bounced and replaced by cash
    // and a transfer; GK-1 cleared out of BCA; GK-2 cleared out of Mandiri, bounced and
    // replaced by cash and 3 USD of the supplier's deposit at 16,000.
    exec("INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, TglUpdate, MK, "
         "IdMRek) VALUES (1, 'CG-1', '2024-11-22', '2024-11-22 09:00:00', 1, 1), "
         "(2, 'CG-2', '2024-11-23', '2024-11-23 09:00:00', 1, 2), "
         "(3, 'CK-1', '2024-11-27', '2024-11-27 09:00:00', 0, 1), "
         "(4, 'CK-2', '2024-11-23', '2024-11-23 10:00:00', 0, 2)");
    exec("INSERT INTO qoKBTCairGiroD (IdTCairGiroD, IdTCairGiro, IdMGiro) VALUES "
         "(11, 1, 1), (21, 2, 2), (31, 3, 1), (41, 4, 2)");
    exec("INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, TglUpdate, MK) "
         "VALUES (1, 'TG-1', '2024-11-25', '2024-11-25 09:00:00', 1), "
         "(2, 'TK-1', '2024-11-24', '2024-11-24 09:00:00', 0)");
    exec("INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES (11, 1, 2), (21, 2, 2)");
    exec("INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, TglUpdate, MK, "
         "IdMGiro, TotalGanti, IdMCurrency, Kurs) VALUES "
         "(1, 'GG-1', '2024-11-28', '2024-11-28 09:00:00', 1, 2, 111000, 1, 1), "
         "(2, 'GG-2', '2024-11-29', '2024-11-29 09:00:00', 0, 2, 90000, 1, 1)");
    exec("INSERT INTO qoKBTGantiGiroD (IdTGantiGiroD, IdTGantiGiro, JenisMRef, IdMRef, Jml, "
         "IdMCurrency, Kurs, Keterangan) VALUES (11, 1, 'K', 1, 61000, 1, 1, 'tunai'), "
         "(12, 1, 'B', 1, 50000, 1, 1, 'transfer'), (21, 2, 'K', 1, 42000, 1, 1, 'tunai'), "
         "(22, 2, 'S', 2, 48000, 2, 16000, 'deposit')");
}

const TPosting November = period(1, 2024, 11);
const TPosting December = period(2, 2024, 12);

// The ledger balance of an account up to the end of a period.
Currency balance(int IdMPrk, int Periode)
{
    return sumOf(QString("SELECT COALESCE(SUM(Jml), 0) FROM qoGLLJurnalHrn WHERE IdMPrk = %1 AND "
                          "Periode <= %2")
                      .arg(IdMPrk)
                      .arg(Periode));
}

class PostingSalesCashTest : public ::testing::Test {
protected:
    void SetUp() override { seed(); }

    bool run(const TPosting& p)
    {
        TRunPosting r(nullptr, &f.global());
        return r.Run(p);
    }

    bool undo(const TPosting& p, const std::function<bool()>& InTransaction = {})
    {
        TRunPosting r(nullptr, &f.global());
        return r.Undo(p, InTransaction);
    }

    // The period run and marked posted in the run's transaction, as the posting window does.
    bool post(const TPosting& p) { return postPeriode(f.global(), p); }
    bool unpost(const TPosting& p) { return unpostPeriode(f.global(), p); }

    QString lastWarning() const
    {
        const QStringList w = f.dialogs.texts(TqoDialogService::Warning);
        return w.isEmpty() ? QString() : w.last();
    }

    // Every message shown, for a failure's report.
    QString messages() const { return shownTexts(f.dialogs); }

    GlobalFixture f;
};

TEST_F(PostingSalesCashTest, EveryDocumentKindGivesItsRowsByTheAccountRules)
{
    ASSERT_TRUE(run(November)) << qPrintable(messages());
    // IdMPrk | IdTransD | OrderBy | Jml | Keterangan of each document.
    const struct {
        const char* kind;
        const char* bukti;
        QStringList rows;
    } cases[] = {
        {"RJL", "INV-1",
         {"5|0|1|1098900.0000|Penjualan kepada Toko Maju",
          "19|0|2|60000.0000|Diskon penjualan kepada Toko Maju",
          "23|0|5|700000.0000|HPP Penjualan kepada Toko Maju",
          "17|0|13|-1000000.0000|Penjualan kepada Toko Maju",
          "13|0|14|-108900.0000|PPN Keluaran penjualan kepada Toko Maju",
          "20|0|14|-50000.0000|Pendapatan Biaya Penjualan kepada Toko Maju",
          "7|0|16|-700000.0000|Penjualan kepada Toko Maju"}},
        {"RRJ", "RJ-1",
         {"18|0|1|100000.0000|Retur penjualan  Invoice No. INV-1 dari Toko Maju",
          "13|0|2|10450.0000|PPN Keluaran retur penjualan  Invoice No. INV-1 dari Toko Maju",
          "7|0|5|70000.0000|Retur penjualan  Invoice No. INV-1 dari Toko Maju",
          "5|0|13|-105450.0000|Retur penjualan  Invoice No. INV-1 dari Toko Maju",
          "19|0|14|-5000.0000|Diskon retur penjualan  Invoice No. INV-1 dari Toko Maju",
          "23|0|16|-70000.0000|HPP Retur penjualan  Invoice No. INV-1 dari Toko Maju"}},
        {"RDP", "DP-1",
         {"1|11|1|100000.0000|Terima DP dari Toko Maju tunai ke Kas Toko",
          "2|12|1|200000.0000|Terima DP dari Toko Maju transfer ke 123-456 (BCA)",
          "10|0|12|-300000.0000|Terima DP dari Toko Maju"}},
        {"RDP", "DP-3",
         {"11|0|2|5000.0000|Terima DP dari CV Sejahtera",
          "1|31|11|-5000.0000|Terima DP dari CV Sejahtera tunai ke Kas Toko"}},
        {"RBP", "BP-1",
         {"4|11|1|500000.0000|Pembayaran piutang dari Toko Maju dengan Giro No. GM-1 (BRI) : ",
          "10|12|1|300000.0000|Pembayaran piutang dari Toko Maju dengan Deposit No. DP-1 : ",
          "2|13|1|193450.0000|Pembayaran piutang dari Toko Maju transfer ke 123-456 (BCA) : ",
          "5|12|2|105450.0000|Pembayaran piutang dari Toko Maju Retur No. RJ-1 : ",
          "5|11|12|-1098900.0000|Pembayaran piutang dari Toko Maju Invoice No. INV-1 : lunas"}},
        {"RKP", "KP-1",
         {"5|0|1|5000.0000|Koreksi piutang Toko Maju : ongkir",
          "24|11|12|-5000.0000|Koreksi piutang Toko Maju Invoice No. INV-1 : selisih ongkir"}},
        // The deposit comes back at its own rate; the rate of the day's difference goes to
        // the exchange-difference account.
        {"KTR", "TR-1",
         {"2|0|1|1600000.0000|refund DP", "8|11|12|-1500000.0000|refund DP",
          "21|11|13|-100000.0000|Selisih kurs  Deposit No. SA-DP-1"}},
        {"KTR", "TP-1",
         {"25|31|1|40000.0000|bensin (kepada Budi)", "1|0|12|-40000.0000|bensin (kepada Budi)"}},
        {"KTR", "TP-2", {"11|41|1|30000.0000|kembali DP", "2|0|12|-30000.0000|kembali DP"}},
        {"KCG", "CG-1",
         {"2|0|1|500000.0000|Pencairan Giro GM-1 ke Rek No. 123-456 Bank BCA",
          "4|11|12|-500000.0000|Pencairan Giro GM-1 ke Rek No. 123-456 Bank BCA"}},
        {"KCG", "CK-2",
         {"12|41|1|90000.0000|Pencairan Giro GK-2 ke Rek No. 789 Bank MDR",
          "3|0|12|-90000.0000|Pencairan Giro GK-2 ke Rek No. 789 Bank MDR"}},
        // A bounce takes the clearing back: GM-2 was cleared into Mandiri.
        {"KTG", "TG-1", {"4|11|1|111000.0000|Tolak Giro GM-2", "3|11|12|-111000.0000|Tolak Giro GM-2"}},
        {"KTG", "TK-1", {"3|21|1|90000.0000|Tolak Giro GK-2", "12|21|12|-90000.0000|Tolak Giro GK-2"}},
        {"KGG", "GG-1",
         {"1|11|1|61000.0000|Penggantian Giro GM-2 tunai ke Kas Toko : tunai",
          "2|12|1|50000.0000|Penggantian Giro GM-2 transfer ke 123-456 : transfer",
          "4|0|12|-111000.0000|Penggantian Giro GM-2"}},
        {"KGG", "GG-2",
         {"12|0|1|90000.0000|Penggantian Giro GK-2",
          "1|21|12|-42000.0000|Penggantian Giro GK-2 tunai dari Kas Toko : tunai",
          "8|22|12|-45000.0000|Penggantian Giro GK-2 dengan Deposit No. SA-DP-2 : deposit",
          "21|22|13|-3000.0000|Selisih kurs  Deposit No. SA-DP-2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowTexts(QString("SELECT IdMPrk, IdTransD, OrderBy, Jml, Keterangan FROM "
                                   "qoGLLJurnalHrn WHERE Periode = 1 AND JenisTrans = '%1' AND "
                                   "BuktiTrans = '%2' AND OrderBy <> 9 ORDER BY OrderBy, IdTransD, IdMPrk")
                               .arg(QLatin1String(c.kind), QLatin1String(c.bukti))),
                  c.rows)
            << c.kind << ' ' << c.bukti;
    // Header columns: the document's date, its last update, the default currency.
    EXPECT_EQ(rowTexts("SELECT DISTINCT IdTrans, CAST(TglTrans AS CHAR), CAST(TglCreate AS CHAR), "
                       "IdMCurrency, Kurs FROM qoGLLJurnalHrn WHERE JenisTrans = 'KTR' AND BuktiTrans = 'TR-1'"),
              QStringList({"1|2024-11-15 00:00:00|2024-11-15 09:00:00|1|1.000000"}));
}

TEST_F(PostingSalesCashTest, TheMonthBalancesAgreesWithItsSubledgersAndCloses)
{
    ASSERT_TRUE(run(November)) << qPrintable(messages());

    // The only rounding: INV-2's gross amount of 100,000.005 written as 100,000.01.
    EXPECT_EQ(rowTexts("SELECT JenisTrans, BuktiTrans, IdMPrk, OrderBy, Jml, Keterangan FROM "
                       "qoGLLJurnalHrn WHERE OrderBy = 9"),
              QStringList({"RJL|INV-2|26|9|0.0100|Pembulatan"}));
    const struct {
        const char* reason;
        const char* offenders;
    } cases[] = {
        {"every document's rows sum to 0",
         "SELECT JenisTrans, BuktiTrans, SUM(Jml) FROM qoGLLJurnalHrn WHERE JenisTrans <> 'GSA' "
         "GROUP BY Periode, JenisTrans, IdTrans HAVING SUM(Jml) <> 0"},
        {"every row has a live account of the period's snapshot",
         "SELECT L.BuktiTrans, L.IdMPrk FROM qoGLLJurnalHrn L LEFT JOIN qoGLMPrk P ON (P.Periode = "
         "L.Periode AND P.IdMPrk = L.IdMPrk AND P.Hapus = 0) WHERE P.IdMPrk IS NULL"},
        {"void and deleted documents and December's have no rows in November",
         "SELECT BuktiTrans FROM qoGLLJurnalHrn WHERE BuktiTrans IN ('INV-VOID', 'INV-HAPUS', 'INV-3')"},
        {"every live document of the month has rows",
         "SELECT m.BuktiTJual FROM qoARTJual m WHERE m.Hapus = 0 AND m.Void = 0 AND m.TglTJual < "
         "'2024-12-01' AND NOT EXISTS (SELECT 1 FROM qoGLLJurnalHrn L WHERE L.JenisTrans = 'RJL' "
         "AND L.IdTrans = m.IdTJual) UNION ALL SELECT m.BuktiTTransfer FROM qoKBTTransfer m WHERE "
         "NOT EXISTS (SELECT 1 FROM qoGLLJurnalHrn L WHERE L.JenisTrans = 'KTR' AND L.IdTrans = "
         "m.IdTTransfer) UNION ALL SELECT m.BuktiTGantiGiro FROM qoKBTGantiGiro m WHERE NOT EXISTS "
         "(SELECT 1 FROM qoGLLJurnalHrn L WHERE L.JenisTrans = 'KGG' AND L.IdTrans = m.IdTGantiGiro)"},
        {"after the close every income and expense account sums to 0 in the period",
         "SELECT L.IdMPrk, SUM(L.Jml) FROM qoGLLJurnalHrn L JOIN qoGLMPrk P ON (P.Periode = "
         "L.Periode AND P.IdMPrk = L.IdMPrk) JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = P.IdMJenisPrk) "
         "WHERE J.TipePrk IN (4, 5) GROUP BY L.Periode, L.IdMPrk HAVING SUM(L.Jml) <> 0"},
        {"the giro accounts are empty",
         "SELECT IdMPrk, SUM(Jml) FROM qoGLLJurnalHrn WHERE IdMPrk IN (4, 12) GROUP BY IdMPrk "
         "HAVING SUM(Jml) <> 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowTexts(QString::fromLatin1(c.offenders)), QStringList()) << c.reason;

    // Per customer the receivable and down-payment accounts are the customer's position.
    QString posisi;
    TDBMCust::BuildPosisiSql(-1, QDate(2024, 11, 30), posisi);
    const QStringList positions = rowTexts(
        QString("SELECT IdMCust, JmlPiut, JmlDP FROM (%1) P ORDER BY IdMCust").arg(posisi));
    ASSERT_EQ(positions.size(), 2);
    const struct {
        int piutang, dp;
    } customers[] = {{Piutang1, DPCust1}, {Piutang2, DPCust2}};
    for (int i = 0; i < 2; ++i) {
        const QStringList p = positions.at(i).split(u'|');
        EXPECT_EQ(balance(customers[i].piutang, 1), Currency::fromString(p.at(1))) << i;
        EXPECT_EQ(-balance(customers[i].dp, 1), Currency::fromString(p.at(2))) << i;
    }
    EXPECT_EQ(balance(Piutang1, 1), C("5000"));
    EXPECT_EQ(balance(DPCust2, 1), -C("45000"));
    // The supplier's deposits at the rate they were booked: 7 USD of SA-DP-2 remain.
    EXPECT_EQ(balance(DPSup, 1), C("105000"));

    // The cash account and the bank accounts are their balances from the documents, a bounce
    // taking back its giro's clearing in both.
    const auto documents = [](char Jenis, int Id) {
        return sumOf(QString("SELECT Jml FROM (%1) P").arg(AccountPosisiSql(Jenis, Id, QDate(2024, 11, 30))));
    };
    EXPECT_EQ(balance(Kas, 1), documents('K', 1));
    EXPECT_EQ(balance(Kas, 1), C("1229000"));
    EXPECT_EQ(balance(BCA, 1), documents('B', 1));
    EXPECT_EQ(balance(BCA, 1), C("7313450"));
    EXPECT_EQ(balance(Mandiri, 1), documents('B', 2));
    EXPECT_EQ(balance(Mandiri, 1), Currency());

    // The month's result by hand: sales, returns, discounts, other income, exchange gain,
    // interest, cost of sales, correction, expenses, rounding, depreciation.
    const Currency result = -C("1100000.01") + C("100000") + C("55000") - C("50000") - C("103000") -
                            C("75000") + C("840000") - C("5000") + C("330000") + C("0.01") + C("10000");
    EXPECT_EQ(result, C("2000"));
    EXPECT_EQ(sumOf("SELECT Jml FROM qoGLLJurnalHrn WHERE JenisTrans = 'TTB' AND OrderBy = 5"), result);
    EXPECT_EQ(balance(LabaBerjalan, 1), result);
    EXPECT_EQ(balance(LabaDitahan, 1), Currency());

    // December: last month's result moves to retained earnings, then the year close moves
    // them to capital; December's own result stays in current earnings.
    ASSERT_TRUE(run(December)) << qPrintable(messages());
    const Currency december = -C("200000") + C("140000") + C("10000");
    EXPECT_EQ(balance(LabaBerjalan, 2), december);
    EXPECT_EQ(sumOf("SELECT SUM(Jml) FROM qoGLLJurnalHrn WHERE Periode = 2 AND JenisTrans = 'TTB' "
                     "AND IdMPrk = 15"),
              result);
    EXPECT_EQ(balance(LabaDitahan, 2), Currency());
    EXPECT_EQ(balance(Modal, 2), -C("9650000") + result);
    EXPECT_EQ(rowTexts("SELECT IdMPrk, OrderBy, Jml, Keterangan, CAST(TglTrans AS CHAR) FROM "
                       "qoGLLJurnalHrn WHERE JenisTrans = 'TTH' ORDER BY OrderBy"),
              QStringList({"15|1|-2000.0000|Dipindahkan ke Modal|2024-12-31 00:00:00",
                           "14|2|2000.0000|Laba/Rugi Tahun 2024|2024-12-31 00:00:00"}));
    EXPECT_EQ(rowTexts(QString::fromLatin1(cases[4].offenders)), QStringList());
}

TEST_F(PostingSalesCashTest, ADocumentThatMissesByMoreThanTheToleranceStopsTheRun)
{
    // 3 x 33,333.40: the invoice misses by 0.20, more than a cent.
    exec("UPDATE qoARTJualD SET HrgStn = 33333.40 WHERE IdTJualD = 21");
    EXPECT_FALSE(run(November));
    EXPECT_TRUE(lastWarning().contains("RJL INV-2: selisih -0,20")) << qPrintable(messages());
    // The stop names the setting that widens the bound, and where it is set.
    EXPECT_TRUE(lastWarning().contains("Batas pembulatan diatur pada Toleransi Pembulatan (sen) di tab Setting "
                                       "jendela Posting."))
        << qPrintable(messages());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0");
    // A wider tolerance, set by the accountant, rounds it.
    exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('ToleransiPembulatanSen', 50)");
    ASSERT_TRUE(run(November)) << qPrintable(messages());
    EXPECT_EQ(rowTexts("SELECT BuktiTrans, Jml FROM qoGLLJurnalHrn WHERE OrderBy = 9"),
              QStringList({"INV-2|0.2000"}));
}

// A line stored at a rate of 0 by an earlier build (its windows refuse one now) stops the run
// naming the document and the window that mends it, in either direction of receipts and
// payments and of giro replacements; nothing is posted, and once mended the month posts.
TEST_F(PostingSalesCashTest, ALineStoredAtARateOf0StopsTheRunNamingItsWindow)
{
    const struct {
        const char* line;
        const char* table;
        const char* named;  // the warning's end
    } cases[] = {
        {"11", "qoKBTTransferD", "kurs barisnya 0 (dokumen lama?); perbaiki kurs barisnya di jendela Terima "
                                 "Kas/Bank/Giro Masuk atau hapus dokumennya. Posting dibatalkan.\nKTR TR-1"},
        {"41", "qoKBTTransferD", "kurs barisnya 0 (dokumen lama?); perbaiki kurs barisnya di jendela Pembayaran "
                                 "Kas/Bank/Giro Keluar atau hapus dokumennya. Posting dibatalkan.\nKTR TP-2"},
        {"12", "qoKBTGantiGiroD", "perbaiki kurs barisnya di jendela Penggantian Giro Masuk atau hapus dokumennya. "
                                  "Posting dibatalkan.\nKGG GG-1"},
        {"22", "qoKBTGantiGiroD", "perbaiki kurs barisnya di jendela Penggantian Giro Keluar atau hapus dokumennya. "
                                  "Posting dibatalkan.\nKGG GG-2"},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.table).mid(4).prepend("Id");
        const QString kurs = scalarText(QString("SELECT Kurs FROM %1 WHERE %2 = %3").arg(c.table, key, c.line));
        exec(QString("UPDATE %1 SET Kurs = 0 WHERE %2 = %3").arg(c.table, key, c.line));
        f.dialogs.clear();
        EXPECT_FALSE(run(November)) << c.line;
        EXPECT_TRUE(lastWarning().endsWith(QString::fromUtf8(c.named))) << c.line << ": " << qPrintable(lastWarning());
        EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn"), "0") << c.line;
        exec(QString("UPDATE %1 SET Kurs = %2 WHERE %3 = %4").arg(c.table, kurs, key, c.line));
    }
    EXPECT_TRUE(run(November)) << qPrintable(messages());
}

// Late on the month's last day a cash receipt, a giro bounce and its replacement belong to
// that day: to the month's posting, to the balances and giro states as of that day and to the
// figures kept at the month's end, from which the next month reads on.
TEST_F(PostingSalesCashTest, DocumentsLateOnTheLastDayBelongToTheirMonthEverywhere)
{
    exec("UPDATE qoKBTTransfer SET TglTTransfer = '2024-11-30 14:30:00' WHERE IdTTransfer = 2");
    exec("UPDATE qoKBTTolakGiro SET TglTTolakGiro = '2024-11-30 16:00:00' WHERE IdTTolakGiro = 1");
    exec("UPDATE qoKBTGantiGiro SET TglTGantiGiro = '2024-11-30 17:15:00' WHERE IdTGantiGiro = 1");
    ASSERT_TRUE(post(November)) << qPrintable(messages());
    EXPECT_EQ(rowTexts("SELECT DISTINCT BuktiTrans, Periode FROM qoGLLJurnalHrn WHERE BuktiTrans IN ('TR-2', "
                       "'TG-1', 'GG-1') ORDER BY BuktiTrans"),
              QStringList({"GG-1|1", "TG-1|1", "TR-2|1"}));

    const QDate end(2024, 11, 30), next(2024, 12, 1);
    const TClosing kept = AccountLastClosing(f.global().Connection, next);
    ASSERT_EQ(kept.Periode, 1);
    const auto documents = [](char Jenis, int Id, const QDate& AsOf, const TClosing& Kept) {
        return sumOf(QString("SELECT Jml FROM (%1) P").arg(AccountPosisiSql(Jenis, Id, AsOf, Kept)));
    };
    const struct {
        char jenis;
        int id, account;
    } accounts[] = {{'K', 1, Kas}, {'B', 1, BCA}, {'B', 2, Mandiri}};
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.account);
        EXPECT_EQ(documents(a.jenis, a.id, end, {}), balance(a.account, 1));
        EXPECT_EQ(sumOf(QString("SELECT Jml FROM qoKBSaldoAkhir WHERE Periode = 1 AND Jenis = '%1' AND IdMRef = %2")
                            .arg(QLatin1Char(a.jenis))
                            .arg(a.id)),
                  balance(a.account, 1));
        // December has no cash or bank document: the first of December is the kept November.
        EXPECT_EQ(documents(a.jenis, a.id, next, kept), balance(a.account, 1));
    }
    EXPECT_EQ(balance(Kas, 1), C("1229000"));
    // GM-2 bounced and replaced that evening: as of the day, from every document and from the
    // kept states alike.
    const QString state = "SELECT CONCAT_WS('|', IsCair, IsTolak, CAST(JmlGanti AS DECIMAL(19,0))) FROM (%1) P";
    EXPECT_EQ(scalarText(state.arg(TqoGiroSide::Masuk().PosisiSql("= 2", end))), "1|1|111000");
    EXPECT_EQ(scalarText(state.arg(TqoGiroSide::Masuk().PosisiSql("= 2", next, TqoGiroSide::LastClosing(
                                                                                 f.global().Connection, next)))),
              "1|1|111000");
    EXPECT_EQ(scalarText(state.arg(TqoGiroSide::Masuk().PosisiSql("= 2", end.addDays(-1)))), "1|0|0");
}

// A bounced incoming giro reverses the bank account that cleared it; without one the run
// stops and names the giro.
TEST_F(PostingSalesCashTest, ABouncedGiroNeedsTheBankThatClearedIt)
{
    exec("INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, MK) VALUES "
         "(3, 'TG-2', '2024-11-30', 1)");
    exec("INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES (31, 3, 3)");
    const struct {
        const char* state;
        const char* setup;
        int bank;  // 0: refused
    } cases[] = {
        {"never cleared", "DELETE FROM qoKBTSAGiroM", 0},
        {"cleared by a void clearing only",
         "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek, Void) "
         "VALUES (9, 'CG-VOID', '2024-11-29', 1, 1, 1)",
         0},
        {"cleared into Mandiri by its opening record",
         "INSERT INTO qoKBTSAGiroM (IdMGiroM, IsCair, IsTolak, IdMRekCair) VALUES (3, 1, 0, 2)", Mandiri},
        {"cleared into BCA by a live clearing",
         "UPDATE qoKBTCairGiro SET Void = 0 WHERE IdTCairGiro = 9", BCA},
    };
    exec("INSERT INTO qoKBTCairGiroD (IdTCairGiroD, IdTCairGiro, IdMGiro) VALUES (91, 9, 3)");
    for (const auto& c : cases) {
        exec(QString::fromLatin1(c.setup));
        f.dialogs.clear();
        const bool ok = run(November);
        EXPECT_EQ(ok, c.bank != 0) << c.state << ": " << qPrintable(messages());
        if (c.bank == 0) {
            EXPECT_TRUE(lastWarning().contains("KTG TG-2: rekening bank pencairan (giro belum pernah "
                                               "dicairkan) belum diisi - Tolak Giro GM-3"))
                << c.state << ": " << qPrintable(messages());
            EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLLJurnalHrn WHERE IdMPrk = 0"), "0");
        } else {
            EXPECT_EQ(rowTexts("SELECT IdMPrk, Jml FROM qoGLLJurnalHrn WHERE BuktiTrans = 'TG-2' "
                               "ORDER BY OrderBy"),
                      QStringList({"4|70000.0000", QString("%1|-70000.0000").arg(c.bank)}))
                << c.state;
        }
    }
}

TEST_F(PostingSalesCashTest, UndoTakesTheLastPeriodBackAndRunningItAgainGivesTheSameRows)
{
    ASSERT_TRUE(run(November)) << qPrintable(messages());
    const QStringList novemberRegister = registerRows();
    ASSERT_TRUE(run(December)) << qPrintable(messages());
    const QStringList november = ledgerOf(1), december = ledgerOf(2), both = registerRows();

    // Only the last period goes back.
    EXPECT_FALSE(undo(November));
    EXPECT_EQ(lastWarning(), "Periode 1 bukan periode terakhir yang diposting. Batalkan periode 2 "
                             "lebih dulu.");
    EXPECT_EQ(ledgerOf(1), november);

    // A failure inside the undo's transaction (the caller's period row) leaves all of it.
    EXPECT_FALSE(undo(December, [] { return false; }));
    EXPECT_EQ(ledgerOf(2), december);
    EXPECT_EQ(registerRows(), both);

    ASSERT_TRUE(undo(December));
    EXPECT_EQ(ledgerOf(2), QStringList());
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoGLMPrk WHERE Periode = 2"), "0");
    EXPECT_EQ(registerRows(), novemberRegister);
    // Again: nothing left to take back, the register is not reversed twice.
    ASSERT_TRUE(undo(December));
    EXPECT_EQ(registerRows(), novemberRegister);

    ASSERT_TRUE(run(December));
    EXPECT_EQ(ledgerOf(2), december);
    EXPECT_EQ(registerRows(), both);
    EXPECT_EQ(ledgerOf(1), november);
}

TEST_F(PostingSalesCashTest, UndoAsksAboutAChangedChartAndKeepsAnAccountInUse)
{
    // After November is posted the chart changes: an account renamed, an unused one added and
    // one that a new cash account books to.
    const struct {
        const char* answers;  // to the two questions
        bool undone;
        QStringList chart;  // accounts 25, 30, 31 afterwards
    } cases[] = {
        {"No: nothing changes", false, {"25|Biaya Operasional|1", "30|Kas Kecil|1", "31|Kas Cabang|1"}},
        {"Yes, Yes: the live chart stays", true,
         {"25|Biaya Operasional|1", "30|Kas Kecil|1", "31|Kas Cabang|1"}},
        {"Yes, No: the period's chart comes back, the account in use stays inactive", true,
         {"25|Biaya Umum|1", "31|Kas Cabang|0"}},
    };
    const std::deque<int> answers[] = {{TqoDialogService::No},
                                       {TqoDialogService::Yes, TqoDialogService::Yes},
                                       {TqoDialogService::Yes, TqoDialogService::No}};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        seed();
        ASSERT_TRUE(run(November)) << qPrintable(messages());
        const QStringList november = ledgerOf(1);
        exec("UPDATE qoGLMPrk SET NmMPrk = 'Biaya Operasional' WHERE Periode = 0 AND IdMPrk = 25");
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) VALUES "
             "(0, 30, '1-111', 'Kas Kecil', 1, 1), (0, 31, '1-112', 'Kas Cabang', 1, 1)");
        exec("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, IdMPrk, Aktif) VALUES (2, 'KC', 'Kas Cabang', 31, 1)");
        f.dialogs.clear();
        f.dialogs.answers = answers[i];
        EXPECT_EQ(undo(November), c.undone) << c.answers;
        const QStringList questions = f.dialogs.texts(TqoDialogService::Confirmation);
        ASSERT_FALSE(questions.isEmpty()) << c.answers;
        EXPECT_TRUE(questions.first().startsWith("Nomor perkiraan ")) << c.answers;
        EXPECT_TRUE(questions.first().contains("Biaya Operasional (5-300)")) << c.answers;
        EXPECT_TRUE(questions.first().contains("Kas Kecil (1-111)")) << c.answers;
        EXPECT_TRUE(questions.first().endsWith(" tidak sama dengan periode saat ini. Dilanjutkan ?"))
            << c.answers;
        EXPECT_EQ(ledgerOf(1), c.undone ? QStringList() : november) << c.answers;
        EXPECT_EQ(rowTexts("SELECT IdMPrk, NmMPrk, Aktif FROM qoGLMPrk WHERE Periode = 0 AND IdMPrk IN "
                           "(25, 30, 31) ORDER BY IdMPrk"),
                  c.chart)
            << c.answers;
        const QStringList infos = f.dialogs.texts(TqoDialogService::Information);
        EXPECT_EQ(!infos.isEmpty() && infos.last().contains("Kas Cabang (1-112)"), i == 2)
            << c.answers << ": " << qPrintable(infos.join(u'|'));
    }
}

// The giros' readers at one moment, as the program reads them (from the kept states of the
// last posted month) or, Reference, over every document.
QStringList giroReadings(TqoGlobal& g, bool Reference)
{
    TDBMGiroM masuk(nullptr, &g);
    TDBMGiroK keluar(nullptr, &g);
    const struct {
        const char* Name;
        const TqoGiroSide& Side;
        std::function<void(int, const QDate&, QString&)> Posisi;
        std::function<void(int, const QDate&, const QDate&, QString&)> Kartu;
        TKartuKBKind Report;
    } sides[] = {
        {"masuk", TqoGiroSide::Masuk(), [&](int Id, const QDate& D, QString& S) { masuk.BuildPosisiSql(Id, D, S); },
         [&](int Id, const QDate& F, const QDate& T, QString& S) { masuk.BuildKartuSql(Id, F, T, S); },
         TKartuKBKind::GiroMasuk},
        {"keluar", TqoGiroSide::Keluar(), [&](int Id, const QDate& D, QString& S) { keluar.BuildPosisiSql(Id, D, S); },
         [&](int Id, const QDate& F, const QDate& T, QString& S) { keluar.BuildKartuSql(Id, F, T, S); },
         TKartuKBKind::GiroKeluar},
    };
    // Amounts whatever their scale: the kept states are stored wider than the documents.
    const auto rows = [](const QString& Sql, const QString& Id, const char* Order) {
        QString cols = Id;
        for (const char* c : {"JmlPakai", "JmlCair", "JmlTolak", "JmlGanti"})
            cols += QString(", CAST(%1 AS DECIMAL(38,10)) as %1").arg(c);
        return rowTexts("SELECT " + cols + " FROM (" + Sql + ") R ORDER BY " + Order).join(';');
    };
    QStringList out;
    for (const auto& s : sides)
        for (const QDate& d : {QDate(2024, 11, 29), QDate(2024, 11, 30), QDate(2024, 12, 1), QDate(2024, 12, 30),
                               QDate(2024, 12, 31), QDate(2025, 1, 1), QDate(2025, 1, 4), QDate(2025, 1, 31),
                               QDate(2025, 2, 1), QDate(2025, 3, 1)}) {
            const QString at = QString(s.Name) + ' ' + d.toString(Qt::ISODate);
            for (int id : {-1, 2, 3}) {
                const QString giros = id == -1 ? QString() : QString("= %1").arg(id);
                QString sql;
                if (Reference)
                    sql = s.Side.PosisiSql(giros, d);
                else
                    s.Posisi(id, d, sql);
                out << at + QString(" posisi %1 ").arg(id) + rows(sql, s.Side.IdField, qPrintable(s.Side.IdField));
                if (Reference)
                    sql = s.Side.KartuSql(giros, d, d.addMonths(1));
                else
                    s.Kartu(id, d, d.addMonths(1), sql);
                out << at + QString(" kartu %1 ").arg(id) +
                           rows(sql, s.Side.IdField + ", IdTrans, IdTransD, TglTrans",
                                qPrintable(s.Side.IdField + ", IdTrans, IdTransD, JmlPakai, JmlCair, JmlTolak, JmlGanti"));
            }
            const TClosing kept = Reference ? TClosing() : TqoGiroSide::LastClosing(g.Connection, d.addDays(-1));
            out << at + " laporan " +
                       rowTexts("SELECT " + s.Side.IdField + ", IdTrans, IdTransD, CAST(Jml AS DECIMAL(38,10)) FROM (" +
                                KartuKBReportSql({.Kind = s.Report, .From = d, .To = d.addMonths(1), .Kept = kept}) +
                                ") R ORDER BY 1, 2, 3, 4")
                           .join(';');
        }
    return out;
}

// Across the month ends: GM-3 taken in December and cleared late on its last day, bounced
// and replaced in January; GK-3 paid out late on December's last day and cleared in January;
// GM-1, cleared in November and untouched in December, bounced in January and open since.
void seedGirosAcrossMonthEnds()
{
    exec("INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, TglUpdate, MK) VALUES "
         "(4, 'TG-4', '2025-01-10', '2025-01-10 09:00:00', 1)");
    exec("INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES (41, 4, 1)");
    exec("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMRek, IdMSup, IdMPrk, Nominal) VALUES "
         "(3, 'GK-3', 1, 1, " + QString::number(GiroKeluar) + ", 25000)");
    exec("INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, TotalBayar) "
         "VALUES (3, 'BP-3', '2024-12-20', '2024-12-20 09:00:00', 1, 70000, 70000)");
    exec("INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) VALUES (31, 3, 'T', 5, 70000, '')");
    exec("INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) VALUES (31, 3, 'G', 3, 70000, '')");
    exec("INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, TglUpdate, MK, IdMRek) VALUES "
         "(5, 'CG-3', '2024-12-31 18:00:00', '2024-12-31 18:00:00', 1, 1), "
         "(6, 'CK-3', '2025-01-02', '2025-01-02 09:00:00', 0, 1)");
    exec("INSERT INTO qoKBTCairGiroD (IdTCairGiroD, IdTCairGiro, IdMGiro) VALUES (51, 5, 3), (61, 6, 3)");
    exec("INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, TglUpdate, MK) VALUES "
         "(3, 'TG-3', '2025-01-05', '2025-01-05 09:00:00', 1)");
    exec("INSERT INTO qoKBTTolakGiroD (IdTTolakGiroD, IdTTolakGiro, IdMGiro) VALUES (31, 3, 3)");
    exec("INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, TglUpdate, MK, IdMGiro, TotalGanti, "
         "IdMCurrency, Kurs) VALUES (3, 'GG-3', '2025-01-20', '2025-01-20 09:00:00', 1, 3, 70000, 1, 1)");
    exec("INSERT INTO qoKBTGantiGiroD (IdTGantiGiroD, IdTGantiGiro, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, "
         "Keterangan) VALUES (31, 3, 'K', 1, 70000, 1, 1, 'tunai')");
    exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, JenisMRef, IdMRef, Total, "
         "IdMCurrency, Kurs, IdMSales) VALUES (7, 'TP-5', '2024-12-31 23:00:00', '2024-12-31 23:00:00', 0, 'G', 3, 25000, 1, 1, 0)");
    exec("INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
         "VALUES (71, 7, 'P', " + QString::number(BiayaUmum) + ", 25000, 1, 1, 'sewa')");
}

// The giros each posted month keeps, "Periode MK:IdMGiro ...".
QStringList keptGiros()
{
    return rowTexts("SELECT Periode, GROUP_CONCAT(CONCAT(MK, ':', IdMGiro) ORDER BY MK DESC, IdMGiro SEPARATOR ' ') "
                    "FROM qoKBGiroTutup GROUP BY Periode ORDER BY Periode");
}

// What an earlier build kept: every giro with documents every month, closed ones too (its
// latest row copied to each later posted month).
void keepEveryGiroEveryMonth()
{
    exec("INSERT INTO qoKBGiroTutup (Periode, MK, IdMGiro, JmlPakai, NCair, NTolak, JmlGanti, JmlPakaiStatus, "
         "JmlGantiStatus) SELECT M.Periode, K.MK, K.IdMGiro, K.JmlPakai, K.NCair, K.NTolak, K.JmlGanti, "
         "K.JmlPakaiStatus, K.JmlGantiStatus FROM qoGLTutup M JOIN qoKBGiroTutup K ON (K.Periode < M.Periode AND "
         "K.Periode = (SELECT MAX(P.Periode) FROM qoKBGiroTutup P WHERE P.MK = K.MK AND P.IdMGiro = K.IdMGiro AND "
         "P.Periode <= M.Periode)) WHERE M.Nama = 'Status Giro'");
}

TEST_F(PostingSalesCashTest, TheGiroReadersGiveWhatAllDocumentsGiveAroundPostedMonthEnds)
{
    seedGirosAcrossMonthEnds();
    const QStringList reference = giroReadings(f.global(), true);
    ASSERT_EQ(giroReadings(f.global(), false), reference);
    const TPosting January = period(3, 2025, 1), February = period(4, 2025, 2);
    for (const TPosting& p : {November, December, January, February}) {
        ASSERT_TRUE(post(p)) << qPrintable(messages());
        EXPECT_EQ(giroReadings(f.global(), false), reference) << p.Periode;
    }
    // A month keeps the giros its documents moved and those still open at its end: November's
    // four, all closed by its end; December GM-3 (cleared) and GK-3 (not yet); January GM-1
    // (bounced after a month without a row), GM-3 (bounced and replaced) and GK-3 (cleared);
    // February only GM-1, still bounced and not replaced.
    const QStringList kept{"1|1:1 1:2 0:1 0:2", "2|1:3 0:3", "3|1:1 1:3 0:3", "4|1:1"};
    EXPECT_EQ(keptGiros(), kept);
    // The readers do start from the kept states: of the month itself and of a giro's latest
    // month before it.
    for (const char* row : {"Periode = 2 AND MK = 1 AND IdMGiro = 3", "Periode = 1 AND MK = 1 AND IdMGiro = 2"}) {
        exec(QString("UPDATE qoKBGiroTutup SET JmlPakai = JmlPakai + 1 WHERE %1").arg(row));
        EXPECT_NE(giroReadings(f.global(), false), reference) << row;
        exec(QString("UPDATE qoKBGiroTutup SET JmlPakai = JmlPakai - 1 WHERE %1").arg(row));
    }

    // Taken back (reset and cancel both undo the period): the kept states go with it.
    ASSERT_TRUE(unpost(February));
    ASSERT_TRUE(unpost(January));
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBGiroTutup WHERE Periode = 3"), "0");
    EXPECT_EQ(giroReadings(f.global(), false), reference);
    ASSERT_TRUE(unpost(December));
    EXPECT_EQ(giroReadings(f.global(), false), reference);
    ASSERT_TRUE(post(December)) << qPrintable(messages());
    ASSERT_TRUE(post(January)) << qPrintable(messages());
    ASSERT_TRUE(post(February)) << qPrintable(messages());
    EXPECT_EQ(giroReadings(f.global(), false), reference);
    EXPECT_EQ(keptGiros(), kept);

    // A book of the earlier build keeps every giro every month: read the same, and the months
    // posted on top of it keep what they keep without those rows.
    ASSERT_TRUE(unpost(February));
    ASSERT_TRUE(unpost(January));
    keepEveryGiroEveryMonth();
    ASSERT_EQ(keptGiros(), QStringList({"1|1:1 1:2 0:1 0:2", "2|1:1 1:2 1:3 0:1 0:2 0:3"}));
    EXPECT_EQ(giroReadings(f.global(), false), reference);
    ASSERT_TRUE(post(January)) << qPrintable(messages());
    ASSERT_TRUE(post(February)) << qPrintable(messages());
    EXPECT_EQ(giroReadings(f.global(), false), reference);
    EXPECT_EQ(keptGiros().mid(2), kept.mid(2));
    exec("DELETE FROM qoGLPosting");
}

// The readers of the giros' status at one moment: the status list (the pickers' statement),
// a giro by id and by number, the means list and balances of both sides, each also as a
// window editing one of the documents reads it (that document left out), and the status as
// of each day around the month ends with the cash projection's giros.
QStringList giroStatusReadings(TqoGlobal& g)
{
    TDBMGiroM masuk(nullptr, &g);
    TDBMGiroK keluar(nullptr, &g);
    TDBLCashBalance projection(nullptr, &g);
    const auto status = [](const QString& Sql, const QString& Id) {
        return rowTexts("SELECT " + Id + ", CAST(JmlPakai AS DECIMAL(38,10)), CAST(JmlGanti AS DECIMAL(38,10)), "
                        "CAST(Saldo AS DECIMAL(38,10)), CAST(KurangGanti AS DECIMAL(38,10)), IsCair, IsTolak, "
                        "StatusGiro FROM (" + Sql + ") R ORDER BY 1")
            .join(';');
    };
    const auto record = [](const auto& R) {
        return QStringList{R.JmlPakai.toSql(), R.JmlGanti.toSql(), R.Saldo.toSql(), R.KurangGanti.toSql(),
                           QString::number(R.IsCair), QString::number(R.IsTolak), R.StatusGiro}
            .join('|');
    };
    // No document, then one of every kind that names a giro, inside and after the posted months.
    const QList<QPair<QString, int>> callers{{"", -1},     {"RBP", 2},  {"RBP", 3}, {"PBH", 1}, {"KTR", 5},
                                             {"KTR", 7},   {"KTR", 8},  {"KCG", 5}, {"KCG", 6}, {"KTG", 1},
                                             {"KTG", 3},   {"KGG", 2},  {"KGG", 3}};
    QStringList out;
    for (const auto& [code, id] : callers) {
        const QString as = code + ' ' + QString::number(id);
        QString sql;
        masuk.BuildListSql(false, true, -1, code, id, sql);
        out << as + " masuk " + status(sql, "IdMGiroM");
        keluar.BuildListSql(true, true, -1, code, id, sql);
        out << as + " keluar " + status(sql, "IdMGiroK");
        for (int giro : {2, 3}) {
            TMGiroM m;
            TMGiroK k;
            out << as + QString(" GM-%1 ").arg(giro) +
                       (masuk.GetByIdEx(giro, code, id, QString(), m) ? record(m) : QString("-"));
            out << as + QString(" GK-%1 ").arg(giro) +
                       (keluar.GetByKode(QString("GK-%1").arg(giro), code, id, QString(), k) ? record(k) : QString("-"));
        }
        for (int side : {1, 0}) {
            TDBMRef means(nullptr, &g, side, true, false, false);
            if (means.BuildRefSql("G", -1, code, id, sql))
                out << as + QString(" means %1 ").arg(side) +
                           rowTexts("SELECT IdMRef, CAST(Saldo AS DECIMAL(38,10)), IsAvailable FROM (" + sql +
                                    ") R ORDER BY 1")
                               .join(';');
            for (int giro : {1, 2, 3, 4})
                out << as + QString(" saldo %1 %2 ").arg(side).arg(giro) + means.GetSaldo("G", giro, code, id).toSql();
        }
    }
    for (const QDate& d : {QDate(2024, 11, 29), QDate(2024, 11, 30), QDate(2024, 12, 1), QDate(2024, 12, 30),
                           QDate(2024, 12, 31), QDate(2025, 1, 1), QDate(2025, 1, 4), QDate(2025, 1, 31),
                           QDate(2025, 2, 1), QDate(2025, 3, 1)}) {
        const QString at = d.toString(Qt::ISODate);
        QString sql;
        masuk.BuildListSql(true, true, d.startOfDay(), -1, QString(), -1, sql);
        out << at + " masuk " + status(sql, "IdMGiroM");
        keluar.BuildListSql(true, true, d.startOfDay(), -1, QString(), -1, sql);
        out << at + " keluar " + status(sql, "IdMGiroK");
        projection.BuildGiroMSql(sql, d);
        out << at + " proyeksi masuk " + rowTexts("SELECT BuktiTrans, SaldoPiut FROM (" + sql + ") R ORDER BY 1").join(';');
        projection.BuildGiroKSql(sql, d);
        out << at + " proyeksi keluar " + rowTexts("SELECT BuktiTrans, SaldoHut FROM (" + sql + ") R ORDER BY 1").join(';');
    }
    return out;
}

TEST_F(PostingSalesCashTest, TheGiroStatusReadersGiveWhatAllDocumentsGiveAroundPostedMonthEnds)
{
    seedGirosAcrossMonthEnds();
    // GK-4 pays in December at a rate: the status counts the payment's total as typed, the
    // position at its rate.
    exec("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMRek, IdMSup, IdMPrk, Nominal) VALUES "
         "(4, 'GK-4', 1, 1, " + QString::number(GiroKeluar) + ", 40000)");
    exec("INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, JenisMRef, IdMRef, Total, "
         "IdMCurrency, Kurs, IdMSales) VALUES (8, 'TP-6', '2024-12-10', '2024-12-10 09:00:00', 0, 'G', 4, 30000, 1, 1.5, 0)");
    exec("INSERT INTO qoKBTTransferD (IdTTransferD, IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan) "
         "VALUES (81, 8, 'P', " + QString::number(BiayaUmum) + ", 30000, 1, 1, 'sewa')");

    // With no month posted every reader reads every document: that is the reference.
    const QStringList reference = giroStatusReadings(f.global());
    // The fixture reaches what it is about: a window editing a document sees its giro free again.
    const auto part = [&](const QString& Prefix) {
        QStringList rows;
        for (const QString& r : reference)
            if (r.startsWith(Prefix))
                rows << r.mid(Prefix.size());
        return rows;
    };
    ASSERT_NE(part("KCG 6 keluar "), part(" -1 keluar "));
    ASSERT_NE(part("RBP 3 masuk "), part(" -1 masuk "));
    ASSERT_NE(part("KTR 8 means 0 "), part(" -1 means 0 "));
    const TPosting January = period(3, 2025, 1), February = period(4, 2025, 2);
    for (const TPosting& p : {November, December, January, February}) {
        ASSERT_TRUE(post(p)) << qPrintable(messages());
        EXPECT_EQ(giroStatusReadings(f.global()), reference) << p.Periode;
    }
    // GK-4, used in December and never cleared, stays open: every month keeps it.
    EXPECT_EQ(keptGiros(), QStringList({"1|1:1 1:2 0:1 0:2", "2|1:3 0:3 0:4", "3|1:1 1:3 0:3 0:4", "4|1:1 0:4"}));
    // The readers do start from the kept states, with the amounts the status counts.
    for (const char* column : {"JmlPakaiStatus", "JmlGantiStatus"}) {
        exec(QString("UPDATE qoKBGiroTutup SET %1 = %1 + 1 WHERE Periode = 3").arg(column));
        EXPECT_NE(giroStatusReadings(f.global()), reference) << column;
        exec(QString("UPDATE qoKBGiroTutup SET %1 = %1 - 1 WHERE Periode = 3").arg(column));
    }
    EXPECT_EQ(scalarText("SELECT CAST(JmlPakaiStatus AS DECIMAL(38,2)) FROM qoKBGiroTutup WHERE Periode = 2 AND MK = 0 "
                         "AND IdMGiro = 4"),
              "30000.00");

    ASSERT_TRUE(unpost(February));
    ASSERT_TRUE(unpost(January));
    EXPECT_EQ(giroStatusReadings(f.global()), reference);
    ASSERT_TRUE(unpost(December));
    EXPECT_EQ(giroStatusReadings(f.global()), reference);
    ASSERT_TRUE(post(December)) << qPrintable(messages());
    ASSERT_TRUE(post(January)) << qPrintable(messages());
    ASSERT_TRUE(post(February)) << qPrintable(messages());
    EXPECT_EQ(giroStatusReadings(f.global()), reference);
    // The earlier build's rows of closed giros change no reading.
    keepEveryGiroEveryMonth();
    EXPECT_EQ(giroStatusReadings(f.global()), reference);
    exec("DELETE FROM qoGLPosting");
}

}  // namespace
