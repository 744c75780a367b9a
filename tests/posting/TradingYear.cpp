/*
 * Builds a small trading company in the test database, with its opening position and one month of
 * documents at a time. seed() empties the tables, sets the shared first month and inserts the
 * master data and opening balances; month() then adds a month's purchases, sales, returns,
 * deposits and settlements. The statements are templates whose ids, dates and exchange rates
 * fill() works out from the month number. Call seed() first, then month() from 1 upwards without
 * gaps, because from month 2 on the rows refer to the previous month's purchase and supplier
 * deposit.
 */
#include "tests/posting/TradingYear.h"

#include <QRegularExpression>

#include "tests/posting/PostingTestSupport.h"

namespace ombrit::test::trading {

namespace {

// The first month of trading; the opening figures stand on the day before it.
QDate first(2024, 1, 1);

}  // namespace

// Months count from 1, so month 1 is the first month itself and, from January 2024, month 13 is
// January 2025. The answer depends on the last seed(), since that call moves the shared start
// date.
QDate monthStart(int M)
{
    return first.addMonths(M - 1);
}

// The rupiah price of one dollar rises by 100 a month: 15,100 in month 1, 15,200 in month 2. A
// dollar invoice is therefore paid in the next month at another rate than it was booked, and the
// opening debt at 14,000 differs from both.
int rate(int M)
{
    return 15000 + 100 * M;
}

// Gives the date as ISO text without quotes. D must exist in that month: day 30 of a February
// makes an invalid QDate, whose text is empty. The fixed days in month() stop at 28, so they fit
// any month.
QString day(int M, int D)
{
    return QDate(monthStart(M).year(), monthStart(M).month(), D).toString(Qt::ISODate);
}

// N must stay between 0 and 9, or ids of neighbouring months collide: month 1 with N = 11 would
// give 21, the same as month 2 with N = 1.
int id(int M, int N)
{
    return 10 * M + N;
}

// Deletes the rows but keeps the tables. It covers what seed() and month() insert as well as
// ledger, closing and log tables, so a table newly filled by either function belongs in this list
// too; otherwise its rows survive into the next seed().
void clear()
{
    for (const char* table :
         {"qoGLLJurnalHrn", "qoGLMPrk", "qoGLMJenisPrk", "qoGLTSAPrk", "qoGLMFixedAsset",
          "qoINTPenyesuaian", "qoGLTJurnal", "qoINMBrg", "qoINTSABrg", "qoINLFIFO", "qoARTJualDF",
          "qoAPTRBeliDF", "qoSYSettingInfo", "qoGLMCurrency", "qoARMCust", "qoAPMSup",
          "qoAPTSASup", "qoARTSACust", "qoKBMBank", "qoKBMKas", "qoKBMRek", "qoKBTSAKas",
          "qoKBTSARek", "qoAPTBeli", "qoAPTBeliD", "qoAPTRBeli", "qoAPTRBeliD", "qoAPTDPSup",
          "qoAPTDPSupD", "qoAPTBHut", "qoAPTBHutDI", "qoAPTBHutDB", "qoAPTKorHut", "qoAPTKorHutD",
          "qoARTJual", "qoARTJualD", "qoARTRJual", "qoARTRJualD", "qoARTDPCust", "qoARTDPCustD",
          "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB", "qoARTKorPiut", "qoARTKorPiutD",
          "qoKBTTransfer", "qoKBTTransferD", "qoGLPosting", "qoSYLogTrans", "qoGLTKurs", "qoINTPenyesuaianD",
          "qoINTPenyesuaianDF", "qoKBMGiroM", "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK",
          "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoGLTutup",
          "qoGLLSaldoAkhir", "qoKBSaldoAkhir", "qoKBGiroTutup", "qoINLStockTutup", "qoINLStockTutupId",
          "qoARSaldoAkhirCust", "qoARTRefTutup", "qoAPSaldoAkhirSup", "qoAPTRefTutup"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// FirstMonth should be the first day of a month, since the eve, the due date and the month starts
// are counted from it. The opening balances agree: assets of 100,000,000 + 500,000,000 + 1,500,000
// + 1,400,000 equal the debt of 2,800,000 plus capital of 600,100,000. Changing one figure means
// changing its counterpart.
void seed(const QDate& FirstMonth)
{
    clear();
    first = FirstMonth;
    const QString eve = FirstMonth.addDays(-1).toString(Qt::ISODate);
    // Opening: 10 units of the imported item at 150,000; 200 USD owed to and 100 USD paid in
    // advance to the importer, both at 14,000.
    seedChart({{Kas, 1, "1-110", "Kas", "100000000"}, {BCA, 1, "1-120", "Bank BCA", "500000000"},
               {Persediaan, 1, "1-160", "Persediaan", "1500000"},
               {DPSup1, 1, "1-170", "Uang Muka Global Trade", "1400000"},
               {DPSup2, 1, "1-171", "Uang Muka Sinar", "0"},
               {Piutang1, 1, "1-150", "Piutang Toko Maju", "0"},
               {PPNMasukan, 1, "1-180", "PPN Masukan", "0"},
               {DPCust1, 2, "2-110", "DP Toko Maju", "0"},
               {Hutang1, 2, "2-210", "Hutang Global Trade", "2800000"},
               {Hutang2, 2, "2-211", "Hutang Sinar", "0"},
               {PPNKeluaran, 2, "2-130", "PPN Keluaran", "0"},
               {Modal, 3, "3-100", "Modal", "600100000"}, {LabaDitahan, 3, "3-200", "Laba Ditahan", "0"},
               {LabaBerjalan, 3, "3-300", "Laba Bulan Berjalan", "0"},
               {Penjualan, 4, "4-100", "Penjualan", "0"}, {ReturPenjualan, 4, "4-110", "Retur Penjualan", "0"},
               {Diskon, 4, "4-120", "Diskon Penjualan", "0"},
               {PendapatanLain, 4, "4-200", "Pendapatan Lain", "0"},
               {SelisihKurs, 4, "4-300", "Selisih Kurs", "0"}, {HPP, 5, "5-100", "HPP", "0"},
               {KoreksiPiutang, 5, "5-200", "Koreksi Piutang", "0"},
               {KoreksiHutang, 5, "5-210", "Koreksi Hutang", "0"},
               {BiayaKirim, 5, "5-300", "Biaya Kirim", "0"}, {Pembulatan, 5, "5-900", "Pembulatan", "0"},
               {KoreksiPersediaan, 5, "5-910", "Koreksi Persediaan", "0"},
               {PersediaanKain, 1, "1-161", "Persediaan Kain", "0"}},
              qPrintable(eve + " 10:00:00"), "");
    exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
         "VALUES (1, 'IDR', 'Rupiah', 1, 1), (2, 'USD', 'Dolar', 0, 1)");
    // Links each setting name to an account id of the chart above, so an account named here has to
    // be in that chart as well.
    const struct {
        const char* item;
        int account;
    } settings[] = {{"IdMPrkPenjualan", Penjualan},       {"IdMPrkReturPenjualan", ReturPenjualan},
                    {"IdMPrkDiskonPenjualan", Diskon},    {"IdMPrkHPPPenjualan", HPP},
                    {"IdMPrkPendapatanLain", PendapatanLain}, {"IdMPrkPPNPenjualan", PPNKeluaran},
                    {"IdMPrkPPNPembelian", PPNMasukan},   {"IdMPrkKoreksiPiutang", KoreksiPiutang},
                    {"IdMPrkKoreksiHutang", KoreksiHutang}, {"IdMPrkSelisihKurs", SelisihKurs},
                    {"IdMPrkPembulatan", Pembulatan},     {"IdMPrkLabaBulanBerjalan", LabaBerjalan},
                    {"IdMPrkLabaDitahan", LabaDitahan},   {"IdMPrkModal", Modal},
                    {"IdMPrkKoreksiPersediaan", KoreksiPersediaan}};
    for (const auto& s : settings)
        exec(QString("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('%1', %2)").arg(QLatin1String(s.item)).arg(s.account));

    exec(QString("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMPrkHut, IdMPrkDP, Aktif) "
                 "VALUES (1, 'GT', 'Global Trade', %1, %2, 1), (2, 'SN', 'Sinar', %3, %4, 1)")
             .arg(Hutang1).arg(DPSup1).arg(Hutang2).arg(DPSup2));
    exec(QString("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkPiut, IdMPrkDP, Aktif) "
                 "VALUES (1, 'C1', 'Toko Maju', %1, %2, 1)").arg(Piutang1).arg(DPCust1));
    // Row 1 is the debt of 200 USD and row 2, with IsDP set, the advance of 100 USD. At 14,000
    // they come to the 2,800,000 and 1,400,000 of the supplier's two accounts in the chart. Month
    // 1 settles both by these ids. The debt falls due on the last day of the first month.
    exec(QString("INSERT INTO qoAPTSASup (IdTSASup, IdMSup, IsDP, BuktiTSASup, TglTSASup, TglNota, TglJT, Jml, "
                 "IdMCurrency, Kurs) VALUES (1, 1, 0, 'SA-H-1', '%1', '%1', '%2', 200, 2, 14000), "
                 "(2, 1, 1, 'SA-DP-1', '%1', '%1', '%1', 100, 2, 14000)")
             .arg(eve, FirstMonth.addMonths(1).addDays(-1).toString(Qt::ISODate)));
    // The freight item keeps no stock and carries an expense account instead of a stock account.
    // Both stocked items share one stock account.
    exec(QString("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, HasStock, IdMPrkPersediaan, IdMPrkBiaya, Aktif) "
                 "VALUES (1, 'IMP', 'Mesin Impor', 1, %1, 0, 1), (2, 'ONG', 'Ongkos Kirim', 0, 0, %2, 1), "
                 "(3, 'LOK', 'Kain Lokal', 1, %1, 0, 1)")
             .arg(Persediaan).arg(BiayaKirim));
    // Dated on the first trading day itself, unlike the chart and supplier openings, which bear
    // the day before. Its subtotal has to match the stock account's opening balance.
    exec(QString("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty, HPP, SubTotal) VALUES (1, '%1', 10, 150000, 1500000)")
             .arg(FirstMonth.toString(Qt::ISODate)));
    exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif) VALUES (1, 'BCA', 'BCA', 1)");
    exec(QString("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, IdMPrk, Aktif) VALUES (1, 'KT', 'Kas Toko', %1, 1)").arg(Kas));
    exec(QString("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, IdMPrk, Aktif) VALUES "
                 "(1, '123-456', 'BCA Operasional', 1, %1, 1)").arg(BCA));
    // The cash and bank openings repeat the balances of their accounts in the chart, so the two
    // places must change together.
    exec("INSERT INTO qoKBTSAKas (IdMKas, Jml) VALUES (1, 100000000)");
    exec("INSERT INTO qoKBTSARek (IdMRek, Jml) VALUES (1, 500000000)");
}

// Adds one month's documents; a second call for the same month would insert the same ids again.
// Stock stays sufficient: the imported item gains 10 and sells 8, the local one gains 5, returns
// 1, sells 3 and gets 1 back, so each grows by 2 a month.
void month(int M)
{
    // Settlements must equal the documents they clear. Supplier 2 is owed 825,000 less a return of
    // 165,000 and gets 660,000. The customer owes 2,420,000 less 220,000 and pays 2,200,000, of
    // which 100,000 comes from the same month's deposit. Amounts in {R} are multiplied by the
    // database, so a unit bought in month 1 costs 10 * 15,100 = 151,000.
    QStringList statements{
        "INSERT INTO qoAPTBeli (IdTBeli, BuktiTBeli, TglTBeli, TglUpdate, IdMSup, PPNV, Netto, IdMCurrency, Kurs) "
        "VALUES ({A}, 'BL-{M}-1', {d:03}, {U}, 1, 0, 105, 2, {R}), ({B}, 'BL-{M}-2', {d:04}, {U}, 2, 75000, 825000, 1, 1)",
        "INSERT INTO qoAPTBeliD (IdTBeliD, IdTBeli, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) VALUES "
        "({A1}, {A}, 1, 10, 10, 100, 10 * {R}, 100 * {R}), ({A2}, {A}, 2, 1, 5, 5, 5 * {R}, 5 * {R}), "
        "({B1}, {B}, 3, 5, 150000, 750000, 150000, 750000)",
        "INSERT INTO qoAPTRBeli (IdTRBeli, BuktiTRBeli, TglTRBeli, TglUpdate, IdTBeli, IdMSup, PPNV, Netto, "
        "IdMCurrency, Kurs) VALUES ({A}, 'RB-{M}', {d:06}, {U}, {B}, 2, 15000, 165000, 1, 1)",
        "INSERT INTO qoAPTRBeliD (IdTRBeliD, IdTRBeli, IdTBeliD, IdMBrg, Qty, HrgStn, SubTotal) VALUES "
        "({A1}, {A}, {B1}, 3, 1, 150000, 150000)",
        "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, TglTDPSup, TglUpdate, IdMSup, Total, IdMCurrency, Kurs) "
        "VALUES ({A}, 'DPK-{M}', {d:07}, {U}, 1, 50, 2, {R})",
        "INSERT INTO qoAPTDPSupD (IdTDPSupD, IdTDPSup, JenisMRef, IdMRef, Jml) VALUES ({A1}, {A}, 'B', 1, 50)",
        "INSERT INTO qoAPTBHut (IdTBHut, BuktiTBHut, TglTBHut, TglUpdate, IdMSup, IdMCurrency, Kurs) VALUES "
        "({A}, 'BH-{M}-1', {d:20}, {U}, 1, 2, {R}), ({B}, 'BH-{M}-2', {d:21}, {U}, 2, 1, 1)",
        "INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
        "({B1}, {B}, 'T', {B}, 825000, ''), ({B2}, {B}, 'R', {A}, -165000, '')",
        "INSERT INTO qoAPTBHutDB (IdTBHutDB, IdTBHut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
        "({B1}, {B}, 'K', 1, 660000, '')",
        "INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, TglUpdate, IdMCust, DiscV, PPNV, Netto) VALUES "
        "({A}, 'INV-{M}', {d:10}, {U}, 1, 0, 220000, 2420000)",
        "INSERT INTO qoARTJualD (IdTJualD, IdTJual, IdMBrg, Qty, HrgStn, DiscV, SubTotal) VALUES "
        "({A1}, {A}, 1, 8, 200000, 0, 1600000), ({A2}, {A}, 3, 3, 200000, 0, 600000)",
        "INSERT INTO qoARTRJual (IdTRJual, BuktiTRJual, TglTRJual, TglUpdate, IdTJual, IdMCust, DiscV, PPNV, Netto) "
        "VALUES ({A}, 'RJ-{M}', {d:12}, {U}, {A}, 1, 0, 20000, 220000)",
        "INSERT INTO qoARTRJualD (IdTRJualD, IdTRJual, IdTJualD, IdMBrg, Qty, HrgStn, DiscV, SubTotal) VALUES "
        "({A1}, {A}, {A2}, 3, 1, 200000, 0, 200000)",
        "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, TglTDPCust, TglUpdate, IdMCust, Total) VALUES "
        "({A}, 'DP-{M}', {d:13}, {U}, 1, 100000)",
        "INSERT INTO qoARTDPCustD (IdTDPCustD, IdTDPCust, JenisMRef, IdMRef, Jml) VALUES ({A1}, {A}, 'K', 1, 100000)",
        "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, TotalBayar) "
        "VALUES ({A}, 'BP-{M}', {d:28}, {U}, 1, 2200000, 2200000)",
        "INSERT INTO qoARTBPiutDI (IdTBPiutDI, IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
        "({A1}, {A}, 'T', {A}, 2420000, ''), ({A2}, {A}, 'R', {A}, -220000, '')",
        "INSERT INTO qoARTBPiutDB (IdTBPiutDB, IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
        "({A1}, {A}, 'B', 1, 2100000, ''), ({A2}, {A}, 'D', {A}, 100000, '')"};
    // Month 1 has no earlier purchase, so it pays the opening debt of 200 USD with the opening
    // advance of 100 and 100 more. Later months pay the previous month's invoice of 105 USD with
    // that month's deposit of 50 and another 55, and also book a correction of 2 USD against that
    // invoice.
    if (M == 1)
        statements << "INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
                      "({A1}, {A}, 'S', 1, 200, 'saldo awal')"
                   << "INSERT INTO qoAPTBHutDB (IdTBHutDB, IdTBHut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
                      "({A1}, {A}, 'S', 2, 100, ''), ({A2}, {A}, 'B', 1, 100, '')";
    else
        statements << "INSERT INTO qoAPTBHutDI (IdTBHutDI, IdTBHut, JenisTRef, IdTRef, Jml, Keterangan) VALUES "
                      "({A1}, {A}, 'T', {PA}, 105, '')"
                   << "INSERT INTO qoAPTBHutDB (IdTBHutDB, IdTBHut, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
                      "({A1}, {A}, 'D', {PA}, 50, ''), ({A2}, {A}, 'B', 1, 55, '')"
                   << "INSERT INTO qoAPTKorHut (IdTKorHut, BuktiTKorHut, TglTKorHut, TglUpdate, IdMSup, TotalKoreksi, "
                      "Keterangan, IdMCurrency, Kurs) VALUES ({A}, 'KH-{M}', {d:25}, {U}, 1, 2, '', 2, {R})"
                   << "INSERT INTO qoAPTKorHutD (IdTKorHutD, IdTKorHut, IdMPrk, JenisTRef, IdTRef, Jml, Keterangan) "
                      "VALUES ({A1}, {A}, 0, 'T', {PA}, 2, 'selisih harga')";
    for (const QString& s : statements)
        exec(fill(M, s));
}

// Turns a template into SQL for month M. {U} and the {d:..} dates arrive with their own quotes, so
// templates must not quote them, while {M} and the ids are bare numbers. An unknown token is left
// in the text as it stands.
QString fill(int M, QString s)
{
    const int a = id(M, 1), b = id(M, 2);
    // Line ids append a digit to the document id: in month 1, {A} is 11, {A1} is 111 and {B2} is
    // 122. The closing brace is part of each token, so replacing {A} cannot touch {A1}.
    const struct {
        const char* token;
        QString value;
    } tokens[] = {{"{A1}", QString::number(10 * a + 1)}, {"{A2}", QString::number(10 * a + 2)},
                  {"{B1}", QString::number(10 * b + 1)}, {"{B2}", QString::number(10 * b + 2)},
                  {"{PA}", QString::number(id(M - 1, 1))}, {"{PB}", QString::number(id(M - 1, 2))},
                  {"{PR}", QString::number(rate(M - 1))},  {"{A}", QString::number(a)},
                  {"{B}", QString::number(b)},           {"{M}", QString::number(M)},
                  {"{R}", QString::number(rate(M))},     {"{U}", "'" + day(M, 1) + " 08:00:00'"}};
    // Takes exactly two digits, or LL for the last day of the month, so a one-digit day such as
    // {d:3} would stay unreplaced.
    static const QRegularExpression days(QStringLiteral("\\{d:(\\d\\d|LL)\\}"));
    for (const auto& t : tokens)
        s.replace(QLatin1String(t.token), t.value);
    // Searches afresh after each replacement because the quoted date is longer than its token,
    // which shifts later positions. The loop ends since a date never contains another token. In
    // month 1 from January 2024, {d:03} becomes '2024-01-03'.
    for (QRegularExpressionMatch m = days.match(s); m.hasMatch(); m = days.match(s))
        s.replace(m.capturedStart(), m.capturedLength(),
                  "'" + day(M, m.captured(1) == u"LL" ? monthStart(M).daysInMonth() : m.captured(1).toInt()) + "'");
    return s;
}

}  // namespace ombrit::test::trading
