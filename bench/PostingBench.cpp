// The monthly posting run over a month of 1,000 and of 10,000 documents of every kind it posts
// (stock adjustments, purchases, purchase returns, supplier down payments, payments of payables
// at another rate than the purchases', payable corrections, memorial journals, sales invoices,
// sales returns, customer down payments, receipts, receivable corrections, cash receipts and
// payments, incoming giros cleared, bounced and replaced) and 200 fixed assets, after 1, 12 and
// 60 posted months of the same size (10,000 x 60 takes over 16 GB and about an hour to make on
// its first run).
//   BM_PostingRun   run    TRunPosting::Run of the month, committed;
//                   floor  the statements a MariaDB developer would write for the same rows: the
//                          period's rows deleted, its chart snapshot, the same INSERT ... SELECT
//                          of every row kind, the register, rounding and close, and the kept
//                          month-end figures of every table the run keeps, one INSERT ... SELECT
//                          a table (the open items and the giro states by the program's own
//                          statements), in one transaction, committed; its kept rows are
//                          compared with the run's, value by value, before timing.
//   BM_PostingHistory  the month after 1, 12 and 60 months of history in the same rounds: the
//                   whole run, or one kind's step (TRunPosting::PostKind, rolled back untimed)
//                   and its own INSERT ... SELECT statements run bare: whether a kind's cost
//                   grows with the history.
// Both sides of a round find the same rows and a purged server (the rows a side deleted are
// purged, untimed, before the next side starts); a warm-up round fills the buffer pool, then
// the sides alternate which goes first. The goal: the run within 1.5x of its floor, and the
// same month as dear after 60 months as after 1. Needs the private server of scripts/db; the
// data is made once per size into ombrit_bench_posting_ap_<documents>_<months> and reused
// while it holds the rows.
#include <QElapsedTimer>
#include <QSqlError>
#include <cstdio>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <tuple>

#include "bench/BenchSupport.h"
#include "bench/KeptHand.h"
#include "bench/PostingData.h"
#include "cashbank/qoKBMGiro.h"
#include "foundation/qoGLPosting.h"
#include "foundation/qoGlobal.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "payables/qoAPTRef.h"
#include "posting/qoGLClosing.h"
#include "posting/qoGLRunPosting.h"
#include "receivables/qoARTRef.h"

namespace {

constexpr int Accounts = 200, Items = 2000, Assets = 200;
const QDate FirstMonth(2019, 1, 1);

QString databaseOf(int Documents, int History)
{
    return QStringLiteral("ombrit_bench_posting_ap_%1_%2").arg(Documents).arg(History);
}

QString seqTo(qint64 Last)
{
    return QStringLiteral("seq_0_to_") + QString::number(Last);
}

// The chart, items, assets, and History + 1 months of documents; the History months posted
// through the run's own statements.
bool generate(QSqlDatabase& db, TqoGlobal* Global, int Documents, int History, QString& error)
{
    const qint64 docs = qint64(Documents) * (History + 1);
    const QString first = SqlDate(FirstMonth);
    const QStringList statements{
        "INSERT INTO qoGLMJenisPrk (IdMJenisPrk, KdMJenisPrk, NmMJenisPrk, TipePrk, Aktif) "
        "SELECT seq, seq, CONCAT('Jenis ', seq), seq, 1 FROM seq_1_to_5",
        QStringLiteral("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, Aktif) "
                       "SELECT 0, seq, CONCAT('P-', seq), CONCAT('Akun ', seq), 1 + seq MOD 5, 1 "
                       "FROM seq_1_to_%1")
            .arg(Accounts),
        QStringLiteral("INSERT INTO qoGLTSAPrk (IdMPrk, Jml) SELECT seq, 0 FROM seq_1_to_%1").arg(Accounts),
        "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) "
        "VALUES (1, 'IDR', 'Rupiah', 1, 1), (2, 'USD', 'Dolar', 0, 1)",
        // Rounding to an expense account, the closes to equity accounts (type 1 + id MOD 5).
        "INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkKoreksiPersediaan', 199), "
        "('IdMPrkPembulatan', 4), ('IdMPrkLabaBulanBerjalan', 2), ('IdMPrkLabaDitahan', 7), "
        "('IdMPrkModal', 12), ('IdMPrkPenjualan', 8), ('IdMPrkPPNPenjualan', 11), "
        "('IdMPrkHPPPenjualan', 14), ('IdMPrkPendapatanLain', 18), ('IdMPrkDiskonPenjualan', 23), "
        "('IdMPrkReturPenjualan', 9), ('IdMPrkKoreksiPiutang', 19), ('IdMPrkSelisihKurs', 24), "
        "('IdMPrkPPNPembelian', 16), ('IdMPrkKoreksiHutang', 29)",
        // Customers with their receivable and down-payment accounts, a cash and a bank account.
        "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkPiut, IdMPrkDP, Aktif) "
        "SELECT seq, CONCAT('C-', seq), CONCAT('Customer ', seq), 21 + seq MOD 5, 32 + seq MOD 5, 1 "
        "FROM seq_1_to_50",
        // Suppliers with their payable and down-payment accounts.
        "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMPrkHut, IdMPrkDP, Aktif) "
        "SELECT seq, CONCAT('S-', seq), CONCAT('Supplier ', seq), 43 + seq MOD 5, 48 + seq MOD 5, 1 "
        "FROM seq_1_to_50",
        "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, IdMPrk, Aktif) VALUES (1, 'K', 'Kas', 26, 1)",
        "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif) VALUES (1, 'BK', 'Bank', 1)",
        "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, IdMPrk, Aktif) VALUES (1, 'R', 'Rek', 1, 31, 1)",
        QStringLiteral("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, HasStock, IdMPrkPersediaan, Aktif) "
                       "SELECT seq, CONCAT('B-', seq), CONCAT('Barang ', seq), 1, 1 + seq MOD 20, 1 "
                       "FROM seq_1_to_%1")
            .arg(Items),
        QStringLiteral("INSERT INTO qoGLMFixedAsset (KdMFixedAsset, NmMFixedAsset, TglPerolehan, "
                       "NilaiDepresiasi, NilaiBuku, IdMPrkBiaya, IdMPrkAkumulasi, Aktif) "
                       "SELECT CONCAT('FA-', seq), CONCAT('Aset ', seq), %1, 1000, 100000000, 150, 151, 1 "
                       "FROM seq_1_to_%2")
            .arg(first)
            .arg(Assets),
        // Documents spread over the days of their month, two lines each.
        QStringLiteral("INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian, TglTPenyesuaian, "
                       "TglUpdate) SELECT seq + 1, CONCAT('PNY-', seq + 1), %1 + INTERVAL (seq DIV %2) MONTH "
                       "+ INTERVAL (seq MOD 28) DAY + INTERVAL (seq MOD 600) MINUTE, %1 + INTERVAL (seq DIV %2) "
                       "MONTH + INTERVAL (seq MOD 28) DAY FROM %3")
            .arg(first)
            .arg(Documents)
            .arg(seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoINTPenyesuaianD (IdTPenyesuaian, IdMBrg, Qty, HPPTotal, Nilai, IdMPrk, "
                       "Keterangan) SELECT seq DIV 2 + 1, 1 + seq MOD %1, IF(seq MOD 2 = 0, 5, -3), "
                       "IF(seq MOD 2 = 0, 5000.255, -3100), 0, IF(seq MOD 4 = 1, 180, 0), "
                       "CONCAT('baris ', seq) FROM %2")
            .arg(Items)
            .arg(seqTo(2 * docs - 1)),
        QStringLiteral("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, TglUpdate) "
                       "SELECT seq + 1, CONCAT('JM-', seq + 1), %1 + INTERVAL (seq DIV %2) MONTH "
                       "+ INTERVAL (seq MOD 28) DAY, %1 + INTERVAL (seq DIV %2) MONTH + INTERVAL "
                       "(seq MOD 28) DAY FROM %3")
            .arg(first)
            .arg(Documents)
            .arg(seqTo(docs - 1)),
        QStringLiteral("INSERT INTO qoGLTJurnalD (IdTJurnal, IdMPrkD, JmlD, IdMPrkK, JmlK, Keterangan) "
                       "SELECT seq DIV 2 + 1, IF(seq MOD 2 = 0, 1 + seq MOD %1, 0), "
                       "IF(seq MOD 2 = 0, 1000 + seq MOD 977, 0), IF(seq MOD 2 = 1, 1 + seq MOD %1, 0), "
                       "IF(seq MOD 2 = 1, 1000 + (seq - 1) MOD 977, 0), CONCAT('jurnal ', seq) FROM %2")
            .arg(Accounts)
            .arg(seqTo(2 * docs - 1)),
    };
    // Sales: each invoice paid by a receipt of the same day, and as many cash receipts; every
    // document balances to the cent.
    const QString days = QStringLiteral("%1 + INTERVAL (seq DIV %2) MONTH + INTERVAL (seq MOD 28) DAY")
                             .arg(first)
                             .arg(Documents);
    // A document of two item lines (Name TJual, TRJual, TBeli, TRBeli); a return names the
    // document it returns from in Reference.
    const auto itemDocument = [&](const QString& Module, const QString& Name, const QString& Number,
                                  const QString& Reference, const QString& Columns, const QString& Values,
                                  const QString& Line) {
        const QString header = QStringLiteral("qo") + Module + Name;
        return QStringList{
            QStringLiteral("INSERT INTO %1 (Id%2, Bukti%2, Tgl%2, TglUpdate, %5%6) "
                           "SELECT seq + 1, CONCAT('%3-', seq + 1), %4, %4, %7%8 FROM %9")
                .arg(header, Name, Number, days, Reference.isEmpty() ? QString() : Reference + QStringLiteral(", "),
                     Columns, Reference.isEmpty() ? QString() : QStringLiteral("seq + 1, "), Values, seqTo(docs - 1)),
            QStringLiteral("INSERT INTO %1D (Id%2, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal) "
                           "SELECT seq DIV 2 + 1, 1 + seq MOD %3, %4 FROM %5")
                .arg(header, Name)
                .arg(Items)
                .arg(Line, seqTo(2 * docs - 1))};
    };
    const auto salesDocument = [&](const QString& Name, const QString& Number, const QString& Reference) {
        return itemDocument(QStringLiteral("AR"), Name, Number, Reference, QStringLiteral("IdMCust, PPNV, Netto"),
                            QStringLiteral("1 + seq MOD 50, 440.22, 4442.22"), QStringLiteral("2, 1000.50, 2001, 750, 1500"));
    };
    // One row a document of every month: Values may name the document's day as DAY.
    const auto eachOf = [&](const QString& Table, const QString& Columns, QString Values) {
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
            .arg(Table, Columns, Values.replace(QStringLiteral("DAY"), days), seqTo(docs - 1));
    };
    const auto each = [&](const char* Table, const char* Columns, const char* Values) {
        return eachOf(QLatin1String(Table), QLatin1String(Columns), QString::fromLatin1(Values));
    };
    // A partner's down payment of Amount by Means (a cash or bank line) and a correction of
    // Correction to the settings' account on the invoice of the same number, at Rate.
    const auto advanceAndCorrection = [&](const QString& Module, const QString& Party, const QString& Kor,
                                          const QString& Numbers, const QString& Means, const QString& Currency,
                                          int Amount, int Correction) {
        const QString dp = QStringLiteral("qo") + Module + QStringLiteral("TDP") + Party,
                      kor = QStringLiteral("qo") + Module + QStringLiteral("T") + Kor;
        const QString header = QStringLiteral("Id%1, Bukti%1, Tgl%1, TglUpdate, IdM%2, %3, IdMCurrency, Kurs");
        const QString values = QStringLiteral("seq + 1, CONCAT('%1-', seq + 1), DAY, DAY, 1 + seq MOD 50, %2, %3");
        const QStringList numbers = Numbers.split(u'/');
        return QStringList{
            eachOf(dp, header.arg(QStringLiteral("TDP") + Party, Party, QStringLiteral("Total")),
                   values.arg(numbers[0]).arg(Amount).arg(Currency)),
            eachOf(dp + u'D', QStringLiteral("IdTDP%1, JenisMRef, IdMRef, Jml").arg(Party),
                   QStringLiteral("seq + 1, %1, %2").arg(Means).arg(Amount)),
            eachOf(kor, header.arg(QStringLiteral("T") + Kor, Party, QStringLiteral("TotalKoreksi")),
                   values.arg(numbers[1]).arg(Correction).arg(Currency)),
            eachOf(kor + u'D', QStringLiteral("IdT%1, IdMPrk, JenisTRef, IdTRef, Jml, Keterangan").arg(Kor),
                   QStringLiteral("seq + 1, 0, 'T', seq + 1, %1, ''").arg(Correction))};
    };
    // From the second month on, a payment also settles the return and the correction of the
    // document of the same number a month earlier (the same partner: Documents is a multiple
    // of 50), as a company settles its credit notes: a month's open items stay one month's
    // returns and corrections whatever the history. Amount: what the payment's means pay.
    const auto settleLastMonth = [&](const char* Lines, const char* Header, const char* Return, const char* Correction) {
        const QString line = QStringLiteral("INSERT INTO %1 (Id%2, JenisTRef, IdTRef, Jml, Keterangan) "
                                            "SELECT seq + 1, '%3', seq + 1 - %4, %5, '' FROM seq_%4_to_%6");
        const auto of = [&](const char* Kind, const QString& Jml) {
            return line.arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Kind)).arg(Documents).arg(Jml).arg(docs - 1);
        };
        return docs > Documents ? QStringList{of("R", u'-' + QLatin1String(Return)), of("K", QLatin1String(Correction))} : QStringList{};
    };
    const auto paid = [&](const char* Invoice, const char* Return, const char* Correction) {
        return QStringLiteral("IF(seq >= %1, %2 - %3 + %4, %2)")
            .arg(QString::number(Documents), QLatin1String(Invoice), QLatin1String(Return), QLatin1String(Correction));
    };
    const QString received = paid("4442.22", "4442.22", "250");
    const QStringList sales =
        salesDocument(QStringLiteral("TJual"), QStringLiteral("INV"), QString()) +
        QStringList{eachOf(QStringLiteral("qoARTBPiut"), QStringLiteral("IdTBPiut, BuktiTBPiut, TglTBPiut, TglUpdate, IdMCust, TotalNota, TotalBayar"),
                           QStringLiteral("seq + 1, CONCAT('BP-', seq + 1), DAY, DAY, 1 + seq MOD 50, %1, %1").arg(received)),
                    each("qoARTBPiutDI", "IdTBPiut, JenisTRef, IdTRef, Jml, Keterangan", "seq + 1, 'T', seq + 1, 4442.22, ''"),
                    eachOf(QStringLiteral("qoARTBPiutDB"), QStringLiteral("IdTBPiut, JenisMRef, IdMRef, Jml, Keterangan"),
                           QStringLiteral("seq + 1, 'B', 1, %1, ''").arg(received)),
                    each("qoKBTTransfer", "IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, JenisMRef, IdMRef, Total, IdMCurrency, Kurs",
                         "seq + 1, CONCAT('TR-', seq + 1), DAY, DAY, 1, 'K', 1, 500, 1, 1"),
                    each("qoKBTTransferD", "IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan",
                         "seq + 1, 'P', 1 + seq MOD 8, 500, 1, 1, CONCAT('terima ', seq)")} +
        settleLastMonth("qoARTBPiutDI", "TBPiut", "4442.22", "250");
    // Each invoice returned on its day, a down payment in cash and a correction of the invoice
    // to the settings' account; cash payments to ledger accounts beside the receipts (their ids
    // after the receipts').
    const QString payment = QString::number(docs) + QStringLiteral(" + seq + 1");
    QStringList receivables =
        salesDocument(QStringLiteral("TRJual"), QStringLiteral("RJ"), QStringLiteral("IdTJual")) +
        advanceAndCorrection(QStringLiteral("AR"), QStringLiteral("Cust"), QStringLiteral("KorPiut"),
                             QStringLiteral("DP/KP"), QStringLiteral("'K', 1"), QStringLiteral("1, 1"), 1000, 250) +
        QStringList{each("qoKBTTransfer", "IdTTransfer, BuktiTTransfer, TglTTransfer, TglUpdate, MK, JenisMRef, IdMRef, Total, IdMCurrency, Kurs",
                         "PAY, CONCAT('TK-', seq + 1), DAY, DAY, 0, 'K', 1, 300, 1, 1"),
                    each("qoKBTTransferD", "IdTTransfer, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan",
                         "PAY, 'P', 1 + seq MOD 8, 300, 1, 1, CONCAT('bayar ', seq)")};
    for (QString& s : receivables)
        s.replace(QStringLiteral("PAY"), payment);
    // An incoming giro a day, with its opening state, cleared into the bank, bounced and
    // replaced in cash within its month.
    const QStringList giros{
        each("qoKBMGiroM", "IdMGiroM, KdMGiroM, IdMBank, IdMCust, IdMPrk, Nominal, TglJT",
             "seq + 1, CONCAT('GM-', seq + 1), 1, 1 + seq MOD 50, 41, 3000, DAY"),
        each("qoKBTSAGiroM", "IdMGiroM, TglTSAGiroM", "seq + 1, DAY"),
        each("qoKBTCairGiro", "IdTCairGiro, BuktiTCairGiro, TglTCairGiro, TglUpdate, MK, IdMRek, IdMCurrency, Kurs",
             "seq + 1, CONCAT('CG-', seq + 1), DAY, DAY, 1, 1, 1, 1"),
        each("qoKBTCairGiroD", "IdTCairGiro, IdMGiro", "seq + 1, seq + 1"),
        each("qoKBTTolakGiro", "IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, TglUpdate, MK, IdMCurrency, Kurs",
             "seq + 1, CONCAT('TG-', seq + 1), DAY + INTERVAL 1 HOUR, DAY, 1, 1, 1"),
        each("qoKBTTolakGiroD", "IdTTolakGiro, IdMGiro", "seq + 1, seq + 1"),
        each("qoKBTGantiGiro", "IdTGantiGiro, BuktiTGantiGiro, TglTGantiGiro, TglUpdate, MK, IdMGiro, TotalGanti, IdMCurrency, Kurs",
             "seq + 1, CONCAT('GG-', seq + 1), DAY + INTERVAL 2 HOUR, DAY, 1, seq + 1, 3000, 1, 1"),
        each("qoKBTGantiGiroD", "IdTGantiGiro, JenisMRef, IdMRef, Jml, IdMCurrency, Kurs, Keterangan",
             "seq + 1, 'K', 1, 3000, 1, 1, ''")};
    // Purchases at rate 2 (stock cost 4,000, VAT 440.22), each returned on its day; a down
    // payment by transfer, each purchase paid by transfer and corrected by 125, all three at
    // 2.5: the payments and corrections book exchange differences. Every document balances.
    const auto purchaseDocument = [&](const QString& Name, const QString& Number, const QString& Reference) {
        return itemDocument(QStringLiteral("AP"), Name, Number, Reference,
                            QStringLiteral("IdMSup, PPNV, Netto, IdMCurrency, Kurs"),
                            QStringLiteral("1 + seq MOD 50, 220.11, 2220.11, 2, 2"), QStringLiteral("2, 500, 1000, 1000, 2000"));
    };
    const QStringList payables =
        purchaseDocument(QStringLiteral("TBeli"), QStringLiteral("BL"), QString()) +
        purchaseDocument(QStringLiteral("TRBeli"), QStringLiteral("RB"), QStringLiteral("IdTBeli")) +
        advanceAndCorrection(QStringLiteral("AP"), QStringLiteral("Sup"), QStringLiteral("KorHut"),
                             QStringLiteral("DPK/KH"), QStringLiteral("'B', 1"), QStringLiteral("2, 2.5"), 500, 125) +
        QStringList{each("qoAPTBHut", "IdTBHut, BuktiTBHut, TglTBHut, TglUpdate, IdMSup, IdMCurrency, Kurs",
                         "seq + 1, CONCAT('BH-', seq + 1), DAY, DAY, 1 + seq MOD 50, 2, 2.5"),
                    each("qoAPTBHutDI", "IdTBHut, JenisTRef, IdTRef, Jml, Keterangan", "seq + 1, 'T', seq + 1, 2220.11, ''"),
                    eachOf(QStringLiteral("qoAPTBHutDB"), QStringLiteral("IdTBHut, JenisMRef, IdMRef, Jml, Keterangan"),
                           QStringLiteral("seq + 1, 'B', 1, %1, ''").arg(paid("2220.11", "2220.11", "125")))} +
        settleLastMonth("qoAPTBHutDI", "TBHut", "2220.11", "125");
    for (const QString& s : statements + sales + receivables + giros + payables)
        if (!bench::exec(db, s, error))
            return false;
    // The documents' statistics first: without them every history month reads all months.
    const QString analyze = QStringLiteral(
        "ANALYZE TABLE qoINTPenyesuaian, qoINTPenyesuaianD, qoGLTJurnal, qoGLTJurnalD, qoGLLJurnalHrn, "
        "qoGLMFixedAsset, qoARTJual, qoARTJualD, qoARTBPiut, qoARTBPiutDI, qoARTBPiutDB, qoKBTTransfer, "
        "qoKBTTransferD, qoARTRJual, qoARTRJualD, qoARTDPCust, qoARTDPCustD, qoARTKorPiut, qoARTKorPiutD, "
        "qoKBMGiroM, qoKBTSAGiroM, qoKBTCairGiro, qoKBTCairGiroD, qoKBTTolakGiro, qoKBTTolakGiroD, "
        "qoKBTGantiGiro, qoKBTGantiGiroD, qoAPMSup, qoAPTBeli, qoAPTBeliD, qoAPTRBeli, qoAPTRBeliD, "
        "qoAPTDPSup, qoAPTDPSupD, qoAPTBHut, qoAPTBHutDI, qoAPTBHutDB, qoAPTKorHut, qoAPTKorHutD");
    if (!bench::exec(db, analyze, error))
        return false;
    // The history, posted month by month by the run itself; each month's time is printed, the
    // growth of a month's cost with the history before it.
    TRunPosting run(nullptr, Global);
    QElapsedTimer clock;
    for (int p = 1; p <= History; ++p) {
        clock.start();
        TPosting posting;
        posting.Periode = p;
        posting.Tgl = QDateTime(FirstMonth.addMonths(p - 1), QTime(0, 0));
        if (!run.Run(posting, [&] {
                return run.ExecSQL(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) "
                                                  "VALUES (%1, %2, 1, 1)")
                                       .arg(p)
                                       .arg(SqlDate(posting.Tgl)));
            })) {
            error = QStringLiteral("history month %1: %2").arg(p).arg(bench::dialogs().last);
            return false;
        }
        std::fprintf(stderr, "posting %d documents/kind, month %d: %lld ms\n", Documents, p,
                     static_cast<long long>(clock.elapsed()));
    }
    return bench::exec(db, analyze, error);
}


using bench::purged;

TPosting monthAfter(int History)
{
    TPosting month;
    month.Periode = History + 1;
    month.Tgl = QDateTime(FirstMonth.addMonths(History), QTime(0, 0));
    return month;
}

qint64 countIn(TqoGlobal* Global, const QString& Table, const QString& Where)
{
    QSqlQuery q(Global->Connection->Handle());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Table + QStringLiteral(" WHERE ") + Where) && q.next()
               ? q.value(0).toLongLong()
               : -1;
}

qint64 countOf(TqoGlobal* Global, const QString& Where)
{
    return countIn(Global, QStringLiteral("qoGLLJurnalHrn"), Where);
}

// The open month of a book taken back when a run posted it (its ledger rows, chart copy,
// depreciation and kept figures), so that the next benchmark finds the book as it was made.
bool takeBack(TqoGlobal* Global, int History)
{
    const TPosting month = monthAfter(History);
    const QString p = QStringLiteral("Periode = ") + SqlInt(month.Periode);
    const qint64 rows = countOf(Global, p), marks = countIn(Global, TDBPosting::ClosingMarkTable(), p),
                 chart = countIn(Global, QStringLiteral("qoGLMPrk"), p);
    if (rows < 0 || marks < 0 || chart < 0)
        return false;
    return (rows == 0 && marks == 0 && chart == 0) ||
           (TRunPosting(nullptr, Global).Undo(month) && purged(Global));
}

// Takes the open month back at the end of the scope, however the benchmark ends.
struct OpenMonthBack {
    TqoGlobal* Global;
    int History;
    ~OpenMonthBack()
    {
        if (Global && !takeBack(Global, History))
            std::fprintf(stderr, "the open month after %d months could not be taken back: %s\n", History,
                         qPrintable(bench::dialogs().last));
    }
};

// Statements run bare in one transaction; committed or left open for the caller.
bool runBare(TqoGlobal* Global, const QStringList& Statements, bool Commit)
{
    TqoDBMySQL* c = Global->Connection;
    if (!c->StartTransaction())
        return false;
    QSqlQuery q(c->Handle());
    for (const QString& s : Statements)
        if (!q.exec(s)) {
            bench::dialogs().last = q.lastError().text();
            c->Rollback();
            return false;
        }
    return !Commit || c->Commit();
}

// The tables the run keeps of a month: its chart snapshot, the marks and every writer's. The
// floor writes the same rows, compared before timing.
QStringList keptTables()
{
    QStringList l{QStringLiteral("qoGLMPrk"), TDBPosting::ClosingMarkTable()};
    for (const TClosingWriter& w : ClosingWriters())
        l << w.Tables;
    return l;
}

// The period's kept rows deleted and its chart snapshot written anew, first in the floor.
QStringList keptClear(int P)
{
    const QString p = SqlInt(P);
    QStringList l;
    for (const QString& t : keptTables())
        l << QStringLiteral("DELETE FROM %1 WHERE Periode = %2").arg(t, p);
    l << QStringLiteral("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, IdMUserCreate, TglCreate, "
                        "IdMUserUpdate, TglUpdate, Aktif, Hapus, Keterangan) SELECT %1, IdMPrk, KdMPrk, NmMPrk, IdMJenisPrk, "
                        "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, Aktif, Hapus, Keterangan FROM qoGLMPrk "
                        "WHERE Periode = 0")
             .arg(p);
    return l;
}

// The month's kept figures as a MariaDB developer writes them, one INSERT ... SELECT a table,
// from the figures of the month before (Kept) and the month's own ledger rows and documents.
// The open items and the giro states are the program's own statements.
QStringList keptFloor(TqoGlobal* Global, int P, int Kept, const QDate& Start, const QDate& End)
{
    const QString p = SqlInt(P), k = SqlInt(Kept), from = SqlDate(Start), until = SqlDate(End.addDays(1));
    const auto dated = [&](const QString& Column) {
        return QStringLiteral("%1 >= %2 AND %1 < %3").arg(Column, from, until);
    };
    QStringList l;
    // Stock: the opening rows (0, deleted items too) and the documents (1), on the kept rows.
    const auto moved = [&](const char* Lines, const char* Header, const char* Key, const char* Tgl, const char* Sign,
                           const char* Total) {
        return QStringLiteral(" UNION ALL SELECT d.IdMBrg, 1, %5SUM(d.Qty), %5SUM(d.Qty), SUM(%6) FROM %1 d JOIN %2 m ON "
                              "(m.%3 = d.%3) WHERE m.Hapus = 0 AND m.Void = 0 AND %4 GROUP BY d.IdMBrg")
            .arg(QLatin1String(Lines), QLatin1String(Header), QLatin1String(Key), dated(QStringLiteral("m.") + QLatin1String(Tgl)),
                 QLatin1String(Sign), QLatin1String(Total));
    };
    l << QStringLiteral("INSERT INTO qoINLStockTutup (Periode, IdMBrg, Sumber, Qty, QtyReal, Total) SELECT %1, s.IdMBrg, "
                        "s.Sumber, SUM(s.Qty), SUM(s.QtyReal), SUM(s.Total) FROM (SELECT IdMBrg, Sumber, Qty, QtyReal, Total "
                        "FROM qoINLStockTutup WHERE Periode = %2 UNION ALL SELECT IdMBrg, 0, SUM(Qty), SUM(Qty), SUM(SubTotal) "
                        "FROM qoINTSABrg WHERE ")
                 .arg(p, k) +
             dated(QStringLiteral("TglTSABrg")) + QStringLiteral(" GROUP BY IdMBrg") +
             moved("qoAPTBeliD", "qoAPTBeli", "IdTBeli", "TglTBeli", "", "d.HPPTotal") +
             moved("qoARTRJualD", "qoARTRJual", "IdTRJual", "TglTRJual", "", "d.HPPTotal") +
             moved("qoARTJualD", "qoARTJual", "IdTJual", "TglTJual", "-", "-d.HPPTotal") +
             moved("qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "TglTRBeli", "-", "-d.HPPTotal") +
             moved("qoINTPenyesuaianD", "qoINTPenyesuaian", "IdTPenyesuaian", "TglTPenyesuaian", "",
                   "IF(d.Qty <> 0, d.HPPTotal, d.Nilai)") +
             QStringLiteral(") s GROUP BY s.IdMBrg, s.Sumber");
    // Per line table one above the highest line below the first line dated after the month.
    QStringList bounds;
    for (const auto& [lines, header, key, tgl] : {std::tuple{"qoAPTBeliD", "qoAPTBeli", "IdTBeli", "TglTBeli"},
                                                  std::tuple{"qoARTRJualD", "qoARTRJual", "IdTRJual", "TglTRJual"},
                                                  std::tuple{"qoARTJualD", "qoARTJual", "IdTJual", "TglTJual"},
                                                  std::tuple{"qoAPTRBeliD", "qoAPTRBeli", "IdTRBeli", "TglTRBeli"},
                                                  std::tuple{"qoINTPenyesuaianD", "qoINTPenyesuaian", "IdTPenyesuaian",
                                                             "TglTPenyesuaian"}})
        bounds << QStringLiteral("SELECT %1, '%2', COALESCE(MAX(d.%4D), 0) + 1 FROM %2 d WHERE d.%4D < COALESCE((SELECT "
                                 "MIN(l.%4D) FROM %2 l JOIN %3 h ON (h.%4 = l.%4) WHERE h.%5 >= %6), 2147483647)")
                      .arg(p, QLatin1String(lines), QLatin1String(header), QLatin1String(key), QLatin1String(tgl), until);
    l << QStringLiteral("INSERT INTO qoINLStockTutupId (Periode, Tabel, IdAwal) ") + bounds.join(QStringLiteral(" UNION ALL "));
    l << QStringLiteral("INSERT INTO qoARSaldoAkhirCust (Periode, IdMCust, JmlDP, JmlPiut) SELECT %1, x.* FROM (").arg(p) +
             bench::handCustomer(-1, Kept, Start, End) + QStringLiteral(") x");
    l << QStringLiteral("INSERT INTO qoAPSaldoAkhirSup (Periode, IdMSup, JmlDP, JmlDPDef, JmlHut, JmlHutDef) SELECT %1, x.* FROM (")
                 .arg(p) +
             bench::handSupplier(-1, Kept, Start, End) + QStringLiteral(") x");
    l << QStringLiteral("INSERT INTO qoKBSaldoAkhir (Periode, Jenis, IdMRef, Jml) SELECT %1, 'K', x.* FROM (").arg(p) +
             bench::handAccount('K', Kept, Start, End) + QStringLiteral(") x UNION ALL SELECT %1, 'B', y.* FROM (").arg(p) +
             bench::handAccount('B', Kept, Start, End) + QStringLiteral(") y");
    // The ledger: by account and the type of the month's chart, and by account over the dates.
    l << QStringLiteral("INSERT INTO qoGLLSaldoAkhir (Periode, Jenis, IdMPrk, IdMJenisPrk, PeriodeAwal, PeriodeAkhir, Jml) "
                        "SELECT %1, 'P', s.IdMPrk, s.IdMJenisPrk, MIN(s.PeriodeAwal), MAX(s.PeriodeAkhir), SUM(s.Jml) FROM ("
                        "SELECT IdMPrk, IdMJenisPrk, PeriodeAwal, PeriodeAkhir, Jml FROM qoGLLSaldoAkhir WHERE Periode = %2 "
                        "AND Jenis = 'P' UNION ALL SELECT l.IdMPrk, m.IdMJenisPrk, %1, %1, l.Jml FROM (SELECT IdMPrk, "
                        "SUM(Jml) as Jml FROM qoGLLJurnalHrn WHERE Periode = %1 GROUP BY IdMPrk) l JOIN qoGLMPrk m ON "
                        "(m.Periode = %1 AND m.IdMPrk = l.IdMPrk)) s GROUP BY s.IdMPrk, s.IdMJenisPrk "
                        "UNION ALL SELECT %1, 'T', t.IdMPrk, 0, MIN(t.PeriodeAwal), MAX(t.PeriodeAkhir), SUM(t.Jml) FROM ("
                        "SELECT IdMPrk, PeriodeAwal, PeriodeAkhir, Jml FROM qoGLLSaldoAkhir WHERE Periode = %2 AND Jenis = 'T' "
                        "UNION ALL SELECT IdMPrk, MIN(Periode), MAX(Periode), SUM(Jml) FROM qoGLLJurnalHrn WHERE ")
                 .arg(p, k) +
             dated(QStringLiteral("TglTrans")) + QStringLiteral(" GROUP BY IdMPrk) t GROUP BY t.IdMPrk");
    const TClosing before{Kept, Start.addDays(-1)};
    l << qoAR::TDBTRef(nullptr, Global, true).ClosingSql(P, End, before)
      << qoAR::TDBTRef(nullptr, Global, true, qoAP::TDBTRef::Supplier()).ClosingSql(P, End, before);
    QStringList marks;
    for (const TClosingWriter& w : ClosingWriters())
        marks << QStringLiteral("(%1, %2)").arg(p, SqlStr(w.Caption));
    l << QStringLiteral("INSERT INTO qoGLTutup (Periode, Nama) VALUES ") + marks.join(QStringLiteral(", "));
    return l;
}

// The kept rows of period P as the run wrote them, set aside; then Floor, whose rows must be the
// same, every column in the same order.
bool keptSame(benchmark::State& state, TqoGlobal* Global, int P, const std::function<bool()>& Floor)
{
    const QString p = SqlInt(P);
    QStringList copies;
    for (const QString& t : keptTables())
        copies << QStringLiteral("CREATE OR REPLACE TABLE bench_run_%1 AS SELECT * FROM %1 WHERE Periode = %2").arg(t, p);
    if (!runBare(Global, copies, true) || !Floor()) {
        state.SkipWithError(bench::dialogs().last.toStdString().c_str());
        return false;
    }
    QSqlQuery q(Global->Connection->Handle());
    for (const QString& t : keptTables()) {
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                                   "TABLE_NAME = ") + SqlStr(t)) || !q.next())
            return false;
        QStringList order;
        for (int i = 1; i <= q.value(0).toInt(); ++i)
            order << QString::number(i);
        const QString by = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        if (!bench::sameResult(state, Global->Connection,
                               {QStringLiteral("SELECT * FROM bench_run_%1").arg(t) + by,
                                QStringLiteral("SELECT * FROM %1 WHERE Periode = %2").arg(t, p) + by}))
            return false;
        q.exec(QStringLiteral("DROP TABLE bench_run_") + t);
    }
    return true;
}

void BM_PostingRun(benchmark::State& state)
{
    const int documents = int(state.range(0)), history = int(state.range(1));
    std::unique_ptr<TqoGlobal> global = bench::postingData(state, documents, history);
    if (!global)
        return;
    const OpenMonthBack back{global.get(), history};
    const TPosting month = monthAfter(history);
    TRunPosting run(nullptr, global.get());
    const QString p = SqlInt(month.Periode);
    const auto ledgerRows = [&] { return countOf(global.get(), QStringLiteral("Periode = ") + p); };

    // The floor: the same row kinds, as bare statements.
    const QDate start = month.Tgl.date(), end = start.addMonths(1).addDays(-1);
    const TPostingRange range{month.Periode, start, end, 1};
    QStringList floor{
        QStringLiteral("UPDATE qoGLMFixedAsset a JOIN qoGLLJurnalHrn t ON (t.Periode = %1 AND "
                       "t.JenisTrans = 'TPA' AND t.OrderBy = 1 AND t.IdTrans = a.IdMFixedAsset) SET "
                       "a.PeriodeDepresiasi = a.PeriodeDepresiasi - 1, a.AkkDepresiasi = "
                       "a.AkkDepresiasi - t.Jml, a.NilaiBuku = a.NilaiBuku + t.Jml")
            .arg(p),
        QStringLiteral("DELETE FROM qoGLLJurnalHrn WHERE Periode = ") + p};
    floor << keptClear(month.Periode);
    for (const TPostingKind& kind : run.Kinds())
        for (const TPostingRow& row : kind.Rows)
            floor << PostingInsertSQL(kind.Source, row, range);
    for (const TPostingRow& row : TRunPosting::PenyusutanRows())
        floor << PostingInsertSQL(TRunPosting::PenyusutanSource(end, QDateTime::currentDateTime()), row, range);
    floor << QStringLiteral("UPDATE qoGLMFixedAsset a JOIN qoGLLJurnalHrn t ON (t.Periode = %1 AND "
                            "t.JenisTrans = 'TPA' AND t.OrderBy = 1 AND t.IdTrans = a.IdMFixedAsset) SET "
                            "a.PeriodeDepresiasi = a.PeriodeDepresiasi + 1, a.AkkDepresiasi = "
                            "a.AkkDepresiasi + t.Jml, a.NilaiBuku = a.NilaiBuku - t.Jml")
                 .arg(p);
    // Rounding, then the close: current earnings to retained earnings (accounts 2 and 7), every
    // income and expense account to 0, the month's result to current earnings.
    const QString closeRow = QStringLiteral(
        "INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, IdTrans, IdTransD, BuktiTrans, "
        "TglTrans, TglCreate, OrderBy, Jml, IdMCurrency, Kurs, Keterangan) SELECT %1, %2, 'TTB', 0, 0, "
        "'TUTUP PERIODE', %3, NOW(), %4, %5, 1, 1, 'tutup' FROM ");
    const QString end0 = SqlDate(end);
    const QString earnings = QStringLiteral("qoGLLJurnalHrn L WHERE L.IdMPrk = 2 AND L.Periode <= ") + p;
    floor << run.PembulatanSQL(month.Periode)
          << closeRow.arg(p, "7", end0, "2", "COALESCE(SUM(L.Jml), 0)") + earnings
          << closeRow.arg(p, "2", end0, "1", "-COALESCE(SUM(L.Jml), 0)") + earnings
          << run.TutupPeriodeSQL(month.Periode, end, QDateTime::currentDateTime())
          << closeRow.arg(p, "2", end0, "5", "COALESCE(SUM(L.Jml), 0)") +
                 QStringLiteral("(SELECT IdMPrk, SUM(Jml) as Jml FROM qoGLLJurnalHrn WHERE Periode = %1 AND JenisTrans <> 'TTB' "
                                "GROUP BY IdMPrk) L JOIN qoGLMPrk M ON (M.Periode = %1 AND M.IdMPrk = L.IdMPrk) "
                                "JOIN qoGLMJenisPrk J ON (J.IdMJenisPrk = M.IdMJenisPrk) WHERE J.TipePrk IN (4, 5)")
                     .arg(p);
    // Last, the kept figures: those the month ends with, closes included.
    floor << keptFloor(global.get(), month.Periode, month.Periode - 1, start, end);
    const auto floorRun = [&] {
        // The giro states: the program's own statements (they change apart from this floor).
        return runBare(global.get(), floor, false) && TqoGiroSide::Masuk().WriteClosing(run, month.Periode, end) &&
               TqoGiroSide::Keluar().WriteClosing(run, month.Periode, end) && global->Connection->Commit();
    };
    // The rows a side wrote: the ledger's and every kept table's of the month.
    const auto rows = [&] {
        qint64 n = ledgerRows();
        for (const QString& t : keptTables()) {
            const qint64 kept = countIn(global.get(), t, QStringLiteral("Periode = ") + p);
            if (n < 0 || kept < 0)
                return qint64(-1);
            n += kept;
        }
        return n;
    };
    // Before timing: the floor writes the run's kept rows, value by value.
    if (!run.Run(month) || !keptSame(state, global.get(), month.Periode, floorRun))
        return state.SkipWithError("the floor does not write the run's kept rows");

    const auto after = [&] { return purged(global.get()); };
    bench::compare(state,
                   {{"run", [&] { return run.Run(month) ? rows() : qint64(-1); }, after},
                    {"floor", [&] { return floorRun() ? rows() : qint64(-1); }, after}},
                   "run", {{"run", "floor"}}, std::max(bench::MinRounds, bench::env("OMBRIT_BENCH_ROUNDS").toInt()));
    state.counters["documents"] = documents;
    state.counters["history_months"] = history;
}

// The kinds with rows, in the run's order: IPY, PBL, PRB, PDP, PBH, PKH, RJL, RRJ, RDP, RBP, RKP,
// KTR, KCG, KTG, KGG, GTJ.
constexpr int PostedKinds = 16;

// The histories a size is measured after: 10,000 x 60 months does not fit the test machine.
std::vector<int> historiesOf(int)
{
    return {1, 12, 60};
}

// One size after each of its histories, interleaved in the same rounds, so that what the
// history adds is not what the machine's load did meanwhile. Kind -1: the whole run,
// committed; otherwise that kind's step (TRunPosting::PostKind) in a transaction rolled back
// untimed, with its own statements run bare after the longest history as the floor.
void BM_PostingHistory(benchmark::State& state)
{
    const int documents = int(state.range(0)), which = int(state.range(1));
    struct Month {
        int History;
        std::unique_ptr<TqoGlobal> Global;
        std::unique_ptr<TRunPosting> Run;
        TPosting Posting;
        TPostingKind Kind;
    };
    std::vector<Month> months;
    for (const int history : historiesOf(documents)) {
        Month m{history, bench::postingData(state, documents, history), nullptr, monthAfter(history), {}};
        if (!m.Global)
            return;
        m.Run = std::make_unique<TRunPosting>(nullptr, m.Global.get());
        QList<TPostingKind> posted;
        for (const TPostingKind& kind : m.Run->Kinds())
            if (!kind.Rows.isEmpty())
                posted << kind;
        if (posted.size() != PostedKinds)
            return state.SkipWithError("the run posts another number of kinds");
        if (which >= 0)
            m.Kind = posted[which];
        months.push_back(std::move(m));
    }
    // The whole run commits the open month of each book: taken back at the end.
    std::vector<OpenMonthBack> backs;
    backs.reserve(months.size());
    if (which < 0)
        for (const Month& m : months)
            backs.push_back({m.Global.get(), m.History});
    state.SetLabel(which < 0 ? "run" : months.front().Kind.Source.Code.toStdString());
    const auto periode = [](const Month& m) { return QStringLiteral("Periode = ") + SqlInt(m.Posting.Periode); };
    const auto rowsOf = [periode](const Month& m) {
        return periode(m) + QStringLiteral(" AND JenisTrans = ") + SqlStr(m.Kind.Source.Code);
    };
    const auto range = [](const Month& m, QDate& Start, QDate& End) {
        Start = m.Posting.Tgl.date();
        End = Start.addMonths(1).addDays(-1);
    };
    // A kind's rows added by the step: the month may hold the rows of an earlier run.
    const auto added = [rowsOf](const Month& m, const std::function<bool()>& Step) {
        const qint64 before = countOf(m.Global.get(), rowsOf(m));
        return before >= 0 && m.Global->Connection->StartTransaction() && Step()
                   ? countOf(m.Global.get(), rowsOf(m)) - before
                   : qint64(-1);
    };
    const auto undo = [](TqoGlobal* Global) {
        return [Global] { return Global->Connection->Rollback() && purged(Global); };
    };
    std::vector<bench::Side> sides;
    std::vector<std::pair<std::string, std::string>> ratios;
    for (const Month& m : months) {
        const std::string name = "h" + std::to_string(m.History);
        TqoGlobal* global = m.Global.get();
        if (which < 0)
            sides.push_back({name,
                             [&m, periode] {
                                 return m.Run->Run(m.Posting) ? countOf(m.Global.get(), periode(m)) : qint64(-1);
                             },
                             [global] { return purged(global); }});
        else
            sides.push_back({name,
                             [&m, added, range] {
                                 QDate start, end;
                                 range(m, start, end);
                                 return added(m, [&] { return m.Run->PostKind(m.Kind, m.Posting.Periode, start, end); });
                             },
                             undo(global)});
        if (m.History != months.front().History)
            ratios.push_back({name, "h" + std::to_string(months.front().History)});
    }
    if (which >= 0) {
        const Month& last = months.back();
        QDate start, end;
        range(last, start, end);
        QStringList statements;
        for (const TPostingRow& row : last.Kind.Rows)
            statements << PostingInsertSQL(last.Kind.Source, row, {last.Posting.Periode, start, end, 1});
        sides.push_back({"floor",
                         [&last, added, statements] {
                             return added(last, [&] {
                                 QSqlQuery q(last.Global->Connection->Handle());
                                 for (const QString& s : statements)
                                     if (!q.exec(s)) {
                                         bench::dialogs().last = q.lastError().text();
                                         return false;
                                     }
                                 return true;
                             });
                         },
                         undo(last.Global.get())});
        ratios.push_back({"h" + std::to_string(last.History), "floor"});
    }
    bench::compare(state, sides, sides.front().name, ratios, which < 0 ? 7 : 11);
    state.counters["documents"] = documents;
}

}  // namespace

namespace bench {

QDate postingFirstMonth()
{
    return FirstMonth;
}

std::unique_ptr<TqoGlobal> postingData(benchmark::State& state, int Documents, int History)
{
    const QString database = databaseOf(Documents, History);
    QSqlDatabase db = bench::rawConnection(QStringLiteral("posting_bench"));
    if (!db.isOpen() && !db.open()) {
        state.SkipWithError(db.lastError().text().toStdString().c_str());
        return nullptr;
    }
    QString error;
    const bool made = bench::rowCount(db, database, QStringLiteral("qoGLPosting")) == History &&
                      bench::rowCount(db, database, QStringLiteral("qoKBTGantiGiro")) ==
                          qint64(Documents) * (History + 1) &&
                      bench::rowCount(db, database, QStringLiteral("qoAPTKorHut")) ==
                          qint64(Documents) * (History + 1) &&
                      // Books made before the payments settled returns and corrections are made again.
                      bench::rowCount(db, database, QStringLiteral("qoAPTBHutDI")) == qint64(Documents) * (3 * History + 1);
    std::unique_ptr<TqoGlobal> global;
    if ((made || bench::createDatabase(db, database, error)) &&
        (global = bench::connect(database, error)) &&
        (made || generate(db, global.get(), Documents, History, error))) {
        // A book whose open month a run of an earlier build left posted is put back first.
        if (takeBack(global.get(), History))
            return global;
        error = QStringLiteral("the open month could not be taken back: ") + bench::dialogs().last;
    }
    state.SkipWithError(error.toStdString().c_str());
    return nullptr;
}

}  // namespace bench

BENCHMARK(BM_PostingRun)
    ->ArgNames({"documents", "history"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int documents : {1000, 10000})
            for (const int history : historiesOf(documents))
                b->Args({documents, history});
    })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PostingHistory)
    ->ArgNames({"documents", "kind"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int documents : {1000, 10000})
            for (int kind = -1; kind < PostedKinds; ++kind)
                b->Args({documents, kind});
    })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
