// Balances and ledger cards of cash and bank accounts on the real server: one table of
// documents, one per source, each moving money into or out of the account with its sign,
// rate and description; void and deleted ones and times of day after midnight; and over all
// of them together, every account's card adding up to its balance.
#include <gtest/gtest.h>

#include "cashbank/qoKBAccount.h"
#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRef.h"
#include "cashbank/qoKBMRek.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// Emptied by SetUp, so documents can reuse the same ids from case to case. The tables of posted
// months are not among them: the tests that post months empty those themselves before they start.
const char* const kTables[] = {
    "qoKBMKas", "qoKBMRek", "qoKBTSAKas", "qoKBTSARek", "qoAPTDPSup", "qoAPTDPSupD", "qoARTDPCust",
    "qoARTDPCustD", "qoAPTBHut", "qoAPTBHutDB", "qoARTBPiut", "qoARTBPiutDB", "qoKBTTransfer",
    "qoKBTTransferD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoKBTCairGiro", "qoKBTCairGiroD",
    "qoKBMGiroM", "qoKBMGiroK", "qoARMCust", "qoAPMSup", "qoAPTSASup", "qoARTSACust", "qoKBTTolakGiro",
    "qoKBTTolakGiroD", "qoKBTSAGiroM"};

// A document of a source. {A} the account, {J} its means kind; money in the default currency.
struct Case {
    const char* name;
    // Statements run in the order given, headers before their lines. {T} becomes Kas or Rek, so
    // one text can name the table and columns of either kind.
    QStringList setup;
    // Set for cases built on giro clearings, whose header names a bank account directly (IdMRek)
    // and so has no cash counterpart.
    bool bankOnly;
    const char* balance;  // as of 31 March 2024
    QStringList card;     // "Jml|Keterangan" of March, sorted; {W} "Kas" or "Bank"
};

// Takes off the trailing zeros first and then the point: 500.0000 becomes 500. and then 500. The
// value has to be printed with decimals, since a bare 500 would lose its own zeros and end as 5.
QString trimmed(const char* Column)
{
    return QStringLiteral("TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM %1))").arg(QLatin1String(Column));
}

// The order of the rows is not under test, so they are sorted as text. Expected lists have to be
// written in that order too: "-5000000|..." comes before "5000000|...", and "400000|..." before
// "600000|...".
QStringList rows(const QString& Sql)
{
    QStringList out = rowTexts(Sql);
    out.sort();
    return out;
}

// Runs against the test database with three readers: kas for cash, rek for bank accounts and ref
// for the cash flow over both. The helpers take the kind as a letter, K for cash and B for bank,
// the same letters the documents carry in JenisMRef.
class AccountBalanceTest : public ::testing::Test {
protected:
    // Has to stay the first member: the three readers below take its global object when they are
    // built, and members are built in the order they are declared.
    GlobalFixture f;
    TDBMKas kas{nullptr, &f.global()};
    TDBMRek rek{nullptr, &f.global()};
    TDBMRef ref{nullptr, &f.global(), 0, false, false, false};

    // Also called directly by the first test before each of its cases, so it must bring the tables
    // back to the same state however often it runs.
    void SetUp() override
    {
        for (const char* t : kTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        // Two accounts of each kind (the second must never move), each with its opening row.
        exec("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas) VALUES (1, 'KAS-1', 'Kas Besar'), "
             "(2, 'KAS-2', 'Kas Dua'), "
             "(3, 'KAS-3', 'Kas Kecil')");
        exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek) VALUES (1, '123-456', 'PT Kita'), "
             "(2, '222-000', 'PT Kita'), "
             "(3, '999-000', 'PT Kita')");
        // The opening rows carry no amount, and a test that needs one updates the row. Account 3
        // of each kind gets no opening row; it serves as the other side of transfers.
        exec("INSERT INTO qoKBTSAKas (IdMKas, TglTSAKas) VALUES (1, '2024-01-01'), (2, '2024-01-01')");
        exec("INSERT INTO qoKBTSARek (IdMRek, TglTSARek) VALUES (1, '2024-01-01'), (2, '2024-01-01')");
        exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Toko Sejahtera')");
        exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')");
        // The two giros that clearings, replacements and bounces refer to: GM-1, incoming from the
        // customer for 5,000,000, and GK-1, outgoing to the supplier for 700,000. Lines of
        // clearings and bounces give no amount of their own, so these figures are the ones that
        // appear in the expected balances.
        exec("INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMCust, Nominal) VALUES (1, 'GM-1', 1, 5000000)");
        exec("INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMSup, IdMRek, Nominal) VALUES (1, 'GK-1', 1, 1, 700000)");
    }

    // Returns the account's balance at the end of the day AsOf, as trimmed text.
    QString balance(char Jenis, int Id, const QDate& AsOf)
    {
        QString sql;
        if (Jenis == 'K')
            kas.BuildPosisiSql(Id, AsOf, sql);
        else
            rek.BuildPosisiSql(Id, AsOf, sql);
        // GROUP_CONCAT makes a doubled row visible: an account answered twice would read 500,500
        // and fail, where reading just the first row would hide it.
        return scalarText("SELECT GROUP_CONCAT(" + trimmed("Jml") + " ORDER BY 1) FROM (" + sql + ") x WHERE x." +
                          (Jenis == 'K' ? "IdMKas" : "IdMRek") + " = " + SqlInt(Id));
    }
    // Returns the SQL and not its rows, because each test wraps it in a SELECT of its own. An Id
    // of -1 asks for all accounts of the kind.
    QString card(char Jenis, int Id, const QDate& From, const QDate& To)
    {
        QString sql;
        if (Jenis == 'K')
            kas.BuildKartuSql(Id, From, To, sql);
        else
            rek.BuildKartuSql(Id, From, To, sql);
        return sql;
    }
    // A posted month: its closing figures, then their mark, as the run writes them.
    void postMonth(int Periode, const QDate& End)
    {
        // Three steps: the month is entered as posted, its figures are written, and the mark under
        // AccountClosingName follows once they are there. A failed ASSERT leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (%1, '%2', 1)")
                             .arg(Periode)
                             .arg(End.toString(Qt::ISODate))));
        TqoQuery q(nullptr, f.global().Connection);
        ASSERT_TRUE(AccountWriteClosing(q, Periode, End));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoGLTutup (Periode, Nama) VALUES (%1, %2)")
                             .arg(Periode)
                             .arg(SqlStr(AccountClosingName()))));
    }
};

// The period is March 2024. The day before it is 29 February, a leap day, and the opening row of a
// card has to include it.
const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31);

// Each case starts from fresh tables and runs for cash and for bank, unless it is bank only. Four
// things are compared: the balance at the end of March, the card's rows, its opening row, and the
// second account of the kind, which has to stay at 0.
TEST_F(AccountBalanceTest, EachSourceMovesItsAccountWithItsSignRateAndDescription)
{
    // Down payments and payments count as amount times the header's rate: 100 at 15000 gives
    // 1500000. Lines of a transfer and of a replacement are in the default currency already, so
    // their own rate is not applied: 800 with rate 2 stays 800, and 450 with rate 3 stays 450.
    // When the transfer's header names the account, the balance is Total times the rate while the
    // card shows one row per line, so the two must agree: 600000 + 400000 = 1000000.
    const Case cases[] = {
        {"opening balance in the period",
         {"UPDATE qoKBTSA{T} SET Jml = 500, TglTSA{T} = '2024-03-05' WHERE IdM{T} = {A}"}, false, "500",
         {"500|Saldo Awal {T} {K}"}},
        {"supplier down payment in a foreign currency",
         {"INSERT INTO qoAPTDPSup (IdTDPSup, TglTDPSup, IdMSup, Kurs) VALUES (1, '2024-03-02', 1, 15000)",
          "INSERT INTO qoAPTDPSupD (IdTDPSup, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 100)"},
         false, "-1500000", {"-1500000|Pembayaran DP ke Supplier CV Pemasok"}},
        {"customer down payment",
         {"INSERT INTO qoARTDPCust (IdTDPCust, TglTDPCust, IdMCust, Kurs) VALUES (1, '2024-03-02', 1, 1)",
          "INSERT INTO qoARTDPCustD (IdTDPCust, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 250)"},
         false, "250", {"250|Terima Pembayaran DP dari Customer Toko Sejahtera"}},
        {"supplier payment with a note",
         {"INSERT INTO qoAPTBHut (IdTBHut, TglTBHut, IdMSup, Kurs) VALUES (1, '2024-03-02', 1, 1)",
          "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef, Jml, Keterangan) VALUES (1, {J}, {A}, 300, 'cicilan')"},
         false, "-300", {"-300|Pembayaran Hutang ke Supplier CV Pemasok cicilan"}},
        {"customer receipt",
         {"INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, IdMCust, Kurs) VALUES (1, '2024-03-02', 1, 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 320)"},
         false, "320", {"320|Pembayaran Piutang dari Customer Toko Sejahtera"}},
        {"receipt into the account, two lines",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs) "
          "VALUES (1, '2024-03-03', 1, {J}, {A}, 1000000, 1)",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Keterangan) VALUES "
          "(1, 'K', 3, 600000, 'setor'), (1, 'G', 1, 400000, 'giro')"},
         false, "1000000", {"400000|{W} masuk dari Giro No. GK-1 giro", "600000|{W} masuk dari Kas Kecil setor"}},
        {"payment out of the account in a foreign currency",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs) "
          "VALUES (1, '2024-03-03', 0, {J}, {A}, 100, 15000)",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs, Keterangan) VALUES "
          "(1, 'B', 3, 1500000, 15000, 'kirim')"},
         false, "-1500000", {"-1500000|{W} keluar ke Rekening No. 999-000 kirim"}},
        {"a payment's line names the account",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Keterangan) "
          "VALUES (1, '2024-03-03', 0, 'P', 9, 800, 'pindah')",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs, Keterangan) VALUES "
          "(1, {J}, {A}, 800, 2, 'x')"},
         false, "800", {"800|{W} masuk  (x) pindah"}},
        {"replacement of an incoming giro",
         {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, TglTGantiGiro, MK, IdMGiro) VALUES (1, '2024-03-04', 1, 1)",
          "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml, Kurs) VALUES (1, {J}, {A}, 450, 3)"},
         false, "450", {"450|Penggantian giro No. GM-1 dari Customer Toko Sejahtera"}},
        {"replacement of an outgoing giro",
         {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, TglTGantiGiro, MK, IdMGiro) VALUES (1, '2024-03-04', 0, 1)",
          "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 450)"},
         false, "-450", {"-450|Penggantian giro No. GK-1 kepada Supplier CV Pemasok"}},
        {"void and deleted documents",
         {"INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, Kurs, Void) VALUES (1, '2024-03-02', 1, 1)",
          "INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, Kurs, Hapus) VALUES (2, '2024-03-02', 1, 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 320), (2, {J}, {A}, 1)"},
         false, "0", {}},
        {"a line of another means kind",
         {"INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, Kurs) VALUES (1, '2024-03-02', 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'P', {A}, 320)"},
         false, "0", {}},
        {"on the last day, whatever its time of day",
         {"INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, IdMCust, Kurs) VALUES (1, '2024-03-31 14:30:00', 1, 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 320)"},
         false, "320", {"320|Pembayaran Piutang dari Customer Toko Sejahtera"}},
        {"on the day after the last, at midnight",
         {"INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, Kurs) VALUES (1, '2024-04-01 00:00:00', 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 320)"},
         false, "0", {}},
        {"a line of amount 0 is no card row",
         {"INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, Kurs) VALUES (1, '2024-03-02', 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, {J}, {A}, 0)"},
         false, "0", {}},
        {"incoming giro cleared into the bank",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, TglTCairGiro, MK, IdMRek) VALUES (1, '2024-03-06', 1, {A})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1)"},
         true, "5000000", {"5000000|Pencairan Giro No. GM-1 dari Customer Toko Sejahtera"}},
        {"incoming giro cleared into the bank, bounced later",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, TglTCairGiro, MK, IdMRek) VALUES (1, '2024-03-06', 1, {A})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1)",
          "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, TglTTolakGiro, MK) VALUES (1, '2024-03-07', 1)",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 1)"},
         true, "0",
         {"-5000000|Tolakan Giro No. GM-1 dari Customer Toko Sejahtera",
          "5000000|Pencairan Giro No. GM-1 dari Customer Toko Sejahtera"}},
        {"incoming giro opened as cleared into the bank, bounced",
         {"INSERT INTO qoKBTSAGiroM (IdMGiroM, IsCair, IdMRekCair) VALUES (1, 1, {A})",
          "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, TglTTolakGiro, MK) VALUES (1, '2024-03-07', 1)",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 1)"},
         true, "-5000000", {"-5000000|Tolakan Giro No. GM-1 dari Customer Toko Sejahtera"}},
        {"void and deleted bounces",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, TglTCairGiro, MK, IdMRek) VALUES (1, '2024-03-06', 1, {A})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1)",
          "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, TglTTolakGiro, MK, Void) VALUES (1, '2024-03-07', 1, 1)",
          "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, TglTTolakGiro, MK, Hapus) VALUES (2, '2024-03-07', 1, 1)",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 1), (2, 1)"},
         true, "5000000", {"5000000|Pencairan Giro No. GM-1 dari Customer Toko Sejahtera"}},
        {"outgoing giro cleared out of the bank",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, TglTCairGiro, MK, IdMRek) VALUES (1, '2024-03-06', 0, {A})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1)"},
         true, "-700000", {"-700000|Pencairan Giro No. GK-1 ke Supplier CV Pemasok"}},
        {"outgoing giro cleared out of the bank, bounced later",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, TglTCairGiro, MK, IdMRek) VALUES (1, '2024-03-06', 0, {A})",
          "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1)",
          "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, TglTTolakGiro, MK) VALUES (1, '2024-03-31 16:00:00', 0)",
          "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 1)"},
         true, "0",
         {"-700000|Pencairan Giro No. GK-1 ke Supplier CV Pemasok",
          "700000|Tolakan Giro No. GK-1 ke Supplier CV Pemasok"}},
    };
    // The same cases run for both kinds, so a source that handled only one of them would fail
    // here.
    for (const char jenis : {'K', 'B'}) {
        const QString t = jenis == 'K' ? "Kas" : "Rek";
        for (const Case& c : cases) {
            if (c.bankOnly && jenis == 'K')
                continue;
            SCOPED_TRACE(std::string(c.name) + " " + jenis);
            // The cases insert the same ids, so the documents of the case before have to go first.
            SetUp();
            for (QString stmt : c.setup) {
                // The statement is a copy because replace changes it in place. {A} is account 1,
                // and {J} becomes the quoted letter of the kind.
                stmt.replace("{T}", t).replace("{A}", "1").replace("{J}", SqlStr(QString(QLatin1Char(jenis))));
                ASSERT_TRUE(exec(stmt)) << qPrintable(stmt);
            }
            EXPECT_EQ(balance(jenis, 1, kTo), c.balance);
            // The words differ by kind: for a bank account {T} gives Rek in the text of the
            // opening balance, while {W} gives Bank in the text of a transfer.
            QStringList expected;
            for (QString e : c.card)
                expected << e.replace("{T}", t).replace("{K}", jenis == 'K' ? "KAS-1" : "123-456")
                                .replace("{W}", jenis == 'K' ? "Kas" : "Bank");
            const QString sql = card(jenis, 1, kFrom, kTo);
            // The card's own opening row is left out here and checked on its own below. The
            // pattern needs the word "per", so the document row "Saldo Awal Kas KAS-1" is still
            // compared.
            EXPECT_EQ(rows("SELECT CONCAT(" + trimmed("Jml") + ", '|', Keterangan) FROM (" + sql +
                           ") x WHERE Keterangan NOT LIKE 'Saldo Awal per %'"),
                      expected);
            // The opening row of March: the balance of 29 February (nothing yet), dated 1 March.
            EXPECT_EQ(rows("SELECT CONCAT_WS('|', " + trimmed("Jml") + ", TglTrans, TglUpdate) FROM (" + sql +
                           ") x WHERE Keterangan LIKE 'Saldo Awal per %'"),
                      QStringList{"0|2024-03-01 00:00:00|2024-03-01 00:00:00"});
            // The other account of the kind never moves.
            EXPECT_EQ(balance(jenis, 2, kTo), "0");
        }
    }
}

// Documents of every source, in February and March.
const char* const kEverySource[] = {
             "UPDATE qoKBTSAKas SET Jml = 1000 WHERE IdMKas = 1",
             "UPDATE qoKBTSARek SET Jml = 2000, TglTSARek = '2024-03-10' WHERE IdMRek = 2",
             "INSERT INTO qoAPTDPSup (IdTDPSup, TglTDPSup, Kurs) VALUES (1, '2024-02-10', 2)",
             "INSERT INTO qoAPTDPSupD (IdTDPSup, JenisMRef, IdMRef, Jml) VALUES (1, 'K', 1, 10), (1, 'B', 1, 20)",
             "INSERT INTO qoARTBPiut (IdTBPiut, TglTBPiut, Kurs) VALUES (1, '2024-03-12', 3)",
             "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'K', 2, 10), (1, 'B', 1, 7)",
             "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs) "
             "VALUES (1, 'T1', '2024-03-03', 1, 'B', 1, 50, 2), (2, 'T2', '2024-02-03', 0, 'K', 1, 30, 1), "
             "(3, 'T3', '2024-03-20', 0, 'B', 2, 90, 1)",
             "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES "
             "(1, 'K', 1, 60, 2), (1, 'K', 2, 40, 2), (2, 'B', 2, 30, 1), (3, 'K', 2, 90, 1)",
             "INSERT INTO qoKBTGantiGiro (IdTGantiGiro, TglTGantiGiro, MK, IdMGiro) VALUES (1, '2024-03-04', 1, 1)",
             "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef, Jml) VALUES (1, 'B', 2, 45), (1, 'K', 1, 5)",
             "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
             "(1, 'C1', '2024-02-06', 1, 2), (2, 'C2', '2024-03-06', 0, 1)",
             "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1), (2, 1)"};

// Over every source at once, before and inside the period: each account's card (opening row
// plus its rows) adds up to its balance at the period's end, and a restricted card is the
// unrestricted card's rows of that account.
TEST_F(AccountBalanceTest, EveryCardAddsUpToItsBalance)
{
    // Bank account 2 shows the split at the start of March. Before it come 5,000,000 from the giro
    // cleared on 6 February and 30 from transfer T2, so its card opens with 5000030. In March the
    // opening balance adds 2000, transfer T3 takes 90 and the replacement brings 45, which makes
    // 5001985.
    for (const char* stmt : kEverySource)
        ASSERT_TRUE(exec(stmt)) << stmt;
    for (const char jenis : {'K', 'B'}) {
        const char* key = jenis == 'K' ? "IdMKas" : "IdMRek";
        // The card of all accounts, from which the rows of each single account are picked below.
        const QString all = card(jenis, -1, kFrom, kTo);
        for (int id : {1, 2}) {
            SCOPED_TRACE(std::string(1, jenis) + std::to_string(id));
            const QString one = card(jenis, id, kFrom, kTo);
            // The sum includes the opening row, so a document counted both there and in the
            // period, or in neither, would break the equality.
            EXPECT_EQ(scalarText("SELECT " + trimmed("sum(Jml)") + " FROM (" + one + ") x"), balance(jenis, id, kTo));
            // The opening row takes part in this comparison too, so the unrestricted card must
            // give each account its own opening row with the right amount.
            EXPECT_EQ(rows("SELECT CONCAT_WS('|', IdTrans, IdTransD, Jml, Keterangan) FROM (" + one + ") x"),
                      rows("SELECT CONCAT_WS('|', IdTrans, IdTransD, Jml, Keterangan) FROM (" + all + ") x WHERE " +
                           key + " = " + SqlInt(id)));
            // The opening row must equal the balance of the day before. For cash account 1 that is
            // 1000 - 20 - 30 = 950 on 29 February; March then takes 60 and adds 5, which gives the
            // 895 checked below.
            EXPECT_EQ(scalarText("SELECT " + trimmed("Jml") + " FROM (" + one + ") x WHERE Keterangan LIKE 'Saldo Awal per %'"),
                      balance(jenis, id, kFrom.addDays(-1)));
        }
    }
    // 1000 opening, -20 down payment, -30 paid from it, -60 into a receipt's account, +5 replacement.
    EXPECT_EQ(balance('K', 1, kTo), "895");
    // -40 down payment, +21 receipt, +100 receipt into it, -700000 outgoing giro cleared.
    EXPECT_EQ(balance('B', 1, kTo), "-699919");
}

// Months posted with their closing figures: balances, cards and the cash flow read from the
// last posted month's figures give what every document gives, before, on and after the month
// ends, and again once the months are taken out.
TEST_F(AccountBalanceTest, PostedMonthsReadFromTheirClosingFigures)
{
    for (const char* stmt : kEverySource)
        ASSERT_TRUE(exec(stmt)) << stmt;
    // Late on month ends, in January and April, an account deleted since.
    for (const char* stmt : {
             "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, TglTTransfer, MK, JenisMRef, IdMRef, Total, Kurs) "
             "VALUES (11, 'T11', '2024-02-29 10:00:00', 1, 'K', 1, 7, 1), (12, 'T12', '2024-03-31 08:00:00', 0, 'B', 1, 9, 1), "
             "(13, 'T13', '2024-01-31', 1, 'K', 3, 11, 1), (14, 'T14', '2024-04-02', 1, 'B', 2, 13, 1)",
             "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES "
             "(11, 'B', 2, 7, 1), (12, 'K', 2, 9, 1), (13, 'B', 3, 11, 1), (14, 'K', 1, 13, 1)",
             "UPDATE qoKBMRek SET Hapus = 1 WHERE IdMRek = 3", "DELETE FROM qoKBSaldoAkhir", "DELETE FROM qoGLPosting",
             "DELETE FROM qoGLTutup"})
        ASSERT_TRUE(exec(stmt)) << stmt;
    // Chosen around the month ends: before the first document, the first day, the last day of each
    // posted month, days just before and after one, and a day past the last posted month.
    const QDate dates[] = {QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 2, 28),
                           QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 4, 30)};
    // One period is exactly a month, one begins and ends in the middle of months, and one runs on
    // past the last month posted.
    const std::pair<QDate, QDate> periods[] = {{QDate(2024, 1, 1), QDate(2024, 1, 31)},
                                               {QDate(2024, 2, 15), QDate(2024, 3, 20)},
                                               {QDate(2024, 3, 1), QDate(2024, 4, 30)}};
    // What identifies a card row here: its ids, amount and description, in the form used for both
    // the cards and the cash flow.
    const QString cols = "CONCAT_WS('|', IdTrans, IdTransD, " + trimmed("Jml") + ", Keterangan)";
    // Takes a picture of what the readers answer, as text: balances for each date and account,
    // cards for each period, and the cash flow. Comparing two such pictures shows whether a change
    // in the stored months altered an answer. It reads the database anew at each call.
    const auto readers = [&] {
        QStringList out;
        for (const char jenis : {'K', 'B'}) {
            const QString key = jenis == 'K' ? "IdMKas" : "IdMRek";
            // Id -1 asks for all accounts at once, and 3 covers the accounts without an opening
            // row, one of them the bank account just marked deleted.
            for (const QDate& d : dates)
                for (int id : {-1, 1, 2, 3}) {
                    QString sql;
                    if (jenis == 'K')
                        kas.BuildPosisiSql(id, d, sql);
                    else
                        rek.BuildPosisiSql(id, d, sql);
                    // The date and the id stand in front of the rows, so a mismatch names the
                    // reader's arguments by itself.
                    out << d.toString(Qt::ISODate) + u' ' + QString::number(id) + u' ' +
                               rows("SELECT CONCAT_WS('|', " + key + ", " + trimmed("Jml") + ") FROM (" + sql + ") x").join(u';');
                }
            for (const auto& [from, to] : periods)
                for (int id : {-1, 1})
                    out << rows("SELECT CONCAT_WS('|', " + key + ", " + cols + ") FROM (" + card(jenis, id, from, to) + ") x").join(u';');
        }
        for (const auto& [from, to] : periods) {
            QString sql;
            // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can leave only
            // a function that returns nothing.
            EXPECT_TRUE(ref.BuildKartuSql(QString(), -1, from, to, sql));
            out << rows("SELECT CONCAT_WS('|', JenisMRef, IdMRef, " + cols + ") FROM (" + sql + ") x").join(u';');
        }
        return out;
    };
    // Has to be taken before the first month is posted: at this point no closing figures exist, so
    // the answers come from the documents themselves and can serve as the measure for all that
    // follows.
    const QStringList reference = readers();
    // The figures, then their mark, as the run writes them.
    const auto write = [&](int Periode, const QDate& End) {
        // Writes figures without touching the mark or the posting row, which is what the step that
        // posts March again needs.
        TqoQuery q(nullptr, f.global().Connection);
        ASSERT_TRUE(AccountWriteClosing(q, Periode, End));
    };
    const auto post = [&](int Periode, const QDate& End) { postMonth(Periode, End); };
    // Removes what postMonth wrote for the month: the figures, the mark and the posting row.
    const auto takeOut = [&](int Periode) {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoKBSaldoAkhir WHERE Periode = %1").arg(Periode)));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoGLTutup WHERE Periode = %1").arg(Periode)));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoGLPosting WHERE Periode = %1").arg(Periode)));
    };
    // Oldest month first, since March's figures are built on February's.
    post(1, QDate(2024, 1, 31));
    post(2, QDate(2024, 2, 29));
    post(3, QDate(2024, 3, 31));
    // With three months posted, a date such as 30 April can start from March's figures while 28
    // February can start at most from January's. The answers must be the same as without any.
    EXPECT_EQ(readers(), reference);
    // Marks of written months an older run left among the figures (account -1) name no account.
    ASSERT_TRUE(exec("INSERT INTO qoKBSaldoAkhir (Periode, Jenis, IdMRef, Jml) VALUES (2, 'K', -1, 0), (2, 'B', -1, 0), "
                     "(3, 'K', -1, 0), (3, 'B', -1, 0)"));
    // The readers use -1 to ask for all accounts, so rows stored under -1 must not slip into those
    // answers as an account.
    EXPECT_EQ(readers(), reference);

    // The figures are what is read: one changed by hand shows from its month end on.
    const QString was = balance('K', 1, QDate(2024, 3, 31)), dayBefore = balance('K', 1, QDate(2024, 3, 30));
    ASSERT_TRUE(exec("UPDATE qoKBSaldoAkhir SET Jml = Jml + 1 WHERE Periode = 3 AND Jenis = 'K' AND IdMRef = 1"));
    // The 31st now answers 903, which proves that March's figure is really read. Comparing with
    // the documents alone could not show that, since both ways give the same amount. The sum in
    // whole numbers works because the amounts here have no decimals.
    EXPECT_EQ(balance('K', 1, QDate(2024, 3, 31)), QString::number(was.toLongLong() + 1));
    // The day before the month end cannot use March's figure, so it stays at 902.
    EXPECT_EQ(balance('K', 1, QDate(2024, 3, 30)), dayBefore);

    // March posted again: from February's figures, not its own, even with its mark still there.
    ASSERT_TRUE(exec("DELETE FROM qoKBSaldoAkhir WHERE Periode = 3"));
    // Only the figures are written again; the posting row and the mark of March are still there
    // from before. If the run trusted them, it would start from March's own figures, which have
    // just been deleted.
    write(3, QDate(2024, 3, 31));
    EXPECT_EQ(readers(), reference);

    // Months are taken out from the newest back, so the readers fall back on an older month each
    // time.
    takeOut(3);
    EXPECT_EQ(readers(), reference);
    // February is no longer posted, but its figures and its mark stay in the tables; the answers
    // must hold in this state too.
    ASSERT_TRUE(exec("UPDATE qoGLPosting SET Posted = 0 WHERE Periode = 2"));
    EXPECT_EQ(readers(), reference);
    takeOut(2);
    takeOut(1);
    // With the last month gone the readers are back to the documents alone, as when the reference
    // was taken.
    EXPECT_EQ(readers(), reference);
}

// A bounce takes its giro's clearing back out of every bank figure from the bounce's day on
// (a bounce at 14:30 from that day) and leaves the days before alone: the balance, the card,
// the cash flow, read from every document or from figures kept at month ends before, between
// and after the clearings and their bounces.
TEST_F(AccountBalanceTest, ABounceTakesBackItsClearingFromItsDay)
{
    // Bounce lines name only the giro, so the account to correct has to be found through the
    // giro's clearing, here bank account 1 for both. The tables of posted months are emptied as
    // well, so that the first check runs without any figures.
    for (const char* stmt : {
             "INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, TglTCairGiro, MK, IdMRek) VALUES "
             "(1, 'CM-1', '2024-02-20', 1, 1), (2, 'CK-1', '2024-02-21', 0, 1)",
             "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 1), (2, 1)",
             "INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, TglTTolakGiro, MK) VALUES "
             "(1, 'TM-1', '2024-03-20 14:30:00', 1), (2, 'TK-1', '2024-03-25', 0)",
             "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, 1), (2, 1)",
             "DELETE FROM qoKBSaldoAkhir", "DELETE FROM qoGLPosting", "DELETE FROM qoGLTutup"})
        ASSERT_TRUE(exec(stmt)) << stmt;
    // Account 1: GM-1's 5,000,000 in on 20 February, GK-1's 700,000 out on the 21st; both
    // back in March.
    const struct {
        // For each event the day before it and the day itself are listed. The bounce of 20 March
        // is at 14:30, yet the whole day already counts: 4300000 - 5000000 = -700000. The second
        // bounce brings back 700000 and ends at 0.
        QDate day;
        const char* balance;
    } days[] = {{QDate(2024, 1, 31), "0"},        {QDate(2024, 2, 19), "0"},        {QDate(2024, 2, 20), "5000000"},
                {QDate(2024, 2, 29), "4300000"},  {QDate(2024, 3, 19), "4300000"},  {QDate(2024, 3, 20), "-700000"},
                {QDate(2024, 3, 24), "-700000"},  {QDate(2024, 3, 25), "0"},        {QDate(2024, 4, 30), "0"}};
    // Makes the same comparisons each time it is called; between the calls only the set of posted
    // months changes, so the expected values are fixed. When names the stage in a failure message.
    const auto check = [&](const char* When) {
        SCOPED_TRACE(When);
        for (const auto& d : days)
            EXPECT_EQ(balance('B', 1, d.day), d.balance) << qPrintable(d.day.toString(Qt::ISODate));
        // Account 2 has no part in either giro, so neither the clearings nor the bounces may touch
        // it.
        EXPECT_EQ(balance('B', 2, kTo), "0");
        // The February clearings are inside the opening row of 4300000 and have no rows of their
        // own in March. That row ends in a bar because its document number is an empty text;
        // CONCAT_WS would have dropped a NULL together with its separator. The three amounts add
        // up to 0, the balance at the end of the month.
        EXPECT_EQ(rows("SELECT CONCAT_WS('|', DATE(TglTrans), " + trimmed("Jml") + ", BuktiTrans) FROM (" +
                       card('B', 1, kFrom, kTo) + ") x"),
                  QStringList({"2024-03-01|4300000|", "2024-03-20|-5000000|TM-1", "2024-03-25|700000|TK-1"}));
        QString flow;
        // The cash flow is asked for all bank accounts and narrowed to account 1 outside. Its rows
        // must match the card's: the same opening amount, then the two bounces on their days.
        ASSERT_TRUE(ref.BuildKartuSql(QStringLiteral("B"), -1, kFrom, kTo, flow));
        EXPECT_EQ(rows("SELECT CONCAT_WS('|', JenisMRef, DATE(TglTrans), " + trimmed("Jml") + ") FROM (" + flow +
                       ") x WHERE IdMRef = 1"),
                  QStringList({"B|2024-03-01|4300000", "B|2024-03-20|-5000000", "B|2024-03-25|700000"}));
    };
    // Runs before any month is posted, so it shows the result from the documents alone.
    check("from every document");
    postMonth(1, QDate(2024, 1, 31));
    postMonth(2, QDate(2024, 2, 29));
    check("from February's figures");
    // Both bounces are already in the tables when February is posted, but they are dated in March.
    // The stored figure must therefore keep the clearings in full: 5000000 - 700000 = 4300000.
    EXPECT_EQ(scalarText("SELECT " + trimmed("Jml") + " FROM qoKBSaldoAkhir WHERE Periode = 2 AND Jenis = 'B' AND IdMRef = 1"),
              "4300000");
    postMonth(3, QDate(2024, 3, 31));
    check("from March's figures");
    // By the end of March both giros are back, so the stored figure is 0. The check above has
    // shown that days before the bounces still answer with the cleared amounts, although March is
    // posted.
    EXPECT_EQ(scalarText("SELECT " + trimmed("Jml") + " FROM qoKBSaldoAkhir WHERE Periode = 3 AND Jenis = 'B' AND IdMRef = 1"),
              "0");
}

}  // namespace
