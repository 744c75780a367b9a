// The usage check before an account is deleted: one case per place that books to an
// account, the rows that do not count, and a check that cannot run.
#include "tests/ledger_accounts/AccountFixture.h"

using namespace ombrit::test;

namespace {

// One row describes one booking: the statements that create it and the refusal that CheckInUse
// must then give for the account Kas. The rows run as separate tests, so a case has to bring its
// whole setup and can't build on another case.
struct UsageCase {
    const char* name;
    // The statements run in the order given, so a header row comes before its detail line. Both
    // name the same fixed number, such as 50 for a payable correction, because the line is joined
    // to its header through it.
    std::vector<const char*> setup;  // %1 is the account's id
    // The test compares this with the complete message, so the text here includes the words "Akun
    // Kas". When it is empty the test expects a false result and leaves the message text
    // unchecked.
    const char* message;             // after "Akun Kas"; "" means not in use
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as UsageCase. Without it a failing case would be printed as raw bytes instead of its
// name.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Many rows come in pairs that differ in one column, which pins down what the check filters on.
// With Hapus = 1 a master row or a document header stops counting, while Void = 1 still counts. A
// cash/bank line counts with JenisMRef 'P' but not with 'K', although IdMRef holds the same
// number. FirstHitWins plants a bank account and a ledger row together and expects the bank
// message, so the order of the queries inside CheckInUse is part of the contract.
const UsageCase kCases[] = {
    {"OpeningBalancePosted",
     {"INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2023-01-01', 1)",
      "UPDATE qoGLTSAPrk SET Jml = 10, TglTSAPrk = '2023-01-01' WHERE IdMPrk = %1"},
     "Saldo awal akun Kas sudah diposting."},
    {"OpeningBalanceNotYetPosted",
     {"UPDATE qoGLTSAPrk SET Jml = -10 WHERE IdMPrk = %1"}, ""},
    {"OpeningBalanceZeroBeforeTheLockDate",
     {"INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2023-01-01', 1)",
      "UPDATE qoGLTSAPrk SET TglTSAPrk = '2023-01-01' WHERE IdMPrk = %1"},
     ""},
    {"ItemCategory",
     {"INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, IdMPrkHPP) VALUES ('KAT', %1)"},
     "Akun Kas sudah pernah digunakan pada master kategori barang."},
    {"DeletedItemCategory",
     {"INSERT INTO qoINMKategoriBrg (KdMKategoriBrg, IdMPrkPersediaan, Hapus) "
      "VALUES ('KAT', %1, 1)"},
     ""},
    {"ItemStockAccount",
     {"INSERT INTO qoINMBrg (KdMBrg, IdMPrkPersediaan) VALUES ('B1', %1)"},
     "Akun Kas sudah pernah digunakan pada master barang."},
    {"CostItemExpenseAccount",
     {"INSERT INTO qoINMBrg (KdMBrg, IdMPrkBiaya) VALUES ('B2', %1)"},
     "Akun Kas sudah pernah digunakan pada master barang."},
    {"Supplier",
     {"INSERT INTO qoAPMSup (KdMSup, IdMPrkDP) VALUES ('S1', %1)"},
     "Akun Kas sudah pernah digunakan pada master supplier."},
    {"VoidedPayableCorrection",
     {"INSERT INTO qoAPTKorHut (IdTKorHut, BuktiTKorHut, Void) VALUES (50, 'PKH/0001', 1)",
      "INSERT INTO qoAPTKorHutD (IdTKorHut, IdMPrk) VALUES (50, %1)"},
     "Akun Kas sudah pernah digunakan pada transaksi CN/DN hutang supplier PKH/0001."},
    {"DeletedPayableCorrection",
     {"INSERT INTO qoAPTKorHut (IdTKorHut, BuktiTKorHut, Hapus) VALUES (50, 'PKH/0001', 1)",
      "INSERT INTO qoAPTKorHutD (IdTKorHut, IdMPrk) VALUES (50, %1)"},
     ""},
    {"Customer",
     {"INSERT INTO qoARMCust (KdMCust, IdMPrkPiut) VALUES ('C1', %1)"},
     "Akun Kas sudah pernah digunakan pada master customer."},
    {"ReceivableCorrection",
     {"INSERT INTO qoARTKorPiut (IdTKorPiut, BuktiTKorPiut) VALUES (60, 'PKP/0002')",
      "INSERT INTO qoARTKorPiutD (IdTKorPiut, IdMPrk) VALUES (60, %1)"},
     "Akun Kas sudah pernah digunakan pada transaksi CN/DN piutang customer PKP/0002."},
    {"CashAccount",
     {"INSERT INTO qoKBMKas (KdMKas, IdMPrk) VALUES ('K1', %1)"},
     "Akun Kas sudah pernah digunakan pada master kas."},
    {"DeletedCashAccount",
     {"INSERT INTO qoKBMKas (KdMKas, IdMPrk, Hapus) VALUES ('K1', %1, 1)"}, ""},
    {"BankAccount",
     {"INSERT INTO qoKBMRek (KdMRek, IdMPrk) VALUES ('R1', %1)"},
     "Akun Kas sudah pernah digunakan pada master rekening bank."},
    {"IncomingGiro",
     {"INSERT INTO qoKBMGiroM (KdMGiroM, IdMPrk) VALUES ('GM1', %1)"},
     "Akun Kas sudah pernah digunakan pada master giro masuk."},
    {"OutgoingGiro",
     {"INSERT INTO qoKBMGiroK (KdMGiroK, IdMPrk) VALUES ('GK1', %1)"},
     "Akun Kas sudah pernah digunakan pada master giro keluar."},
    {"CashBankLineOnTheAccount",
     {"INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer) VALUES (70, 'KM/0001')",
      "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef) VALUES (70, 'P', %1)"},
     "Akun Kas sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank."},
    {"CashBankLineOnACashAccountWithTheSameId",
     {"INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer) VALUES (70, 'KM/0001')",
      "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef) VALUES (70, 'K', %1)"},
     ""},
    {"MemorialJournalCreditLine",
     {"INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal) VALUES (80, 'GJ/0001')",
      "INSERT INTO qoGLTJurnalD (IdTJurnal, IdMPrkK, JmlK) VALUES (80, %1, 5)"},
     "Akun Kas sudah pernah digunakan pada transaksi jurnal memo."},
    {"LedgerRowOfAnyPeriod",
     {"INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, Jml) VALUES (7, %1, 'GTJ', 1)"},
     "Akun Kas sudah terposting."},
    {"StockAdjustmentLine",
     {"INSERT INTO qoINTPenyesuaian (IdTPenyesuaian, BuktiTPenyesuaian) VALUES (90, 'PY/0003')",
      "INSERT INTO qoINTPenyesuaianD (IdTPenyesuaian, IdMPrk) VALUES (90, %1)"},
     "Akun Kas sudah pernah digunakan pada transaksi penyesuaian stock PY/0003."},
    {"FixedAsset",
     {"INSERT INTO qoGLMFixedAsset (KdMFixedAsset, IdMPrkAkumulasi) VALUES ('FA1', %1)"},
     "Akun Kas sudah pernah digunakan pada master aktiva tetap."},
    {"DeletedFixedAsset",
     {"INSERT INTO qoGLMFixedAsset (KdMFixedAsset, IdMPrkBiaya, Hapus) VALUES ('FA1', %1, 1)"},
     ""},
    {"JournalTemplate",
     {"INSERT INTO qoGLMTemplate (IdMTemplate, KdMTemplate) VALUES (5, 'T1')",
      "INSERT INTO qoGLMTemplateD (IdMTemplate, IdMPrkD) VALUES (5, %1)"},
     "Akun Kas sudah pernah digunakan pada master template jurnal."},
    {"PostingAccountSetting",
     {"INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkPembulatan', %1)"},
     "Akun Kas sudah pernah digunakan pada setting akun posting."},
    {"DefaultAccountSetting",
     {"INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkKasDefault', %1)"},
     "Akun Kas sudah pernah digunakan pada setting akun default."},
    {"OtherSettingWithTheSameValue",
     {"INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMRekInComp', %1)"}, ""},
    {"FirstHitWins",
     {"INSERT INTO qoGLLJurnalHrn (Periode, IdMPrk, JenisTrans, Jml) VALUES (1, %1, 'GTJ', 1)",
      "INSERT INTO qoKBMRek (KdMRek, IdMPrk) VALUES ('R1', %1)"},
     "Akun Kas sudah pernah digunakan pada master rekening bank."},
};

class AccountUsageTest : public AccountTest, public ::testing::WithParamInterface<UsageCase> {};

// Each case creates two accounts, plants the booking on the first, and then asks about both. The
// second answer shows that the check filters by account id and does not merely notice that a table
// has rows.
TEST_P(AccountUsageTest, EachUseRefusesDeletionWithItsMessage)
{
    const UsageCase& c = GetParam();
    TMPrk kas = account("1100", "Kas");
    TMPrk other = account("1200", "Bank");
    // The placeholder is replaced by the id the database has just given out, so the cases don't
    // depend on particular account ids. A statement that fails ends the test and prints its SQL,
    // since a missing row would otherwise look like an account not in use.
    for (const char* sql : c.setup)
        ASSERT_TRUE(exec(QString::fromUtf8(sql).replace("%1", SqlInt(kas.IdMPrk)))) << sql;

    QString message;
    // The name passed here only serves the message; the search goes by id. That is why the
    // expected texts say Kas and not the code 1100.
    const bool used = prk.CheckInUse(kas.IdMPrk, "Kas", message);
    EXPECT_EQ(used, *c.message != 0);
    if (used)
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    // No statement in the setup names this second account, so it must come out as unused even
    // while Kas is refused. If it doesn't, the message printed tells which query matched it
    // wrongly.
    EXPECT_FALSE(prk.CheckInUse(other.IdMPrk, "Bank", message)) << qPrintable(message);
    // The reason for a refusal travels back in the message argument. A dialog here would mean that
    // a query failed or that the check spoke to the user by itself.
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// GoogleTest accepts only letters, digits and underscores in these generated names and wants them
// unique, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Uses, AccountUsageTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AccountUsageFailureTest : public AccountTest,
                                public ::testing::WithParamInterface<const char*> {};

// Whichever query of the check fails, the account is kept.
TEST_P(AccountUsageFailureTest, ACheckThatCannotRunRefusesDeletion)
{
    const QString table = QString::fromUtf8(GetParam());
    TMPrk kas = account("1100", "Kas");
    // Renaming the table makes any query on it fail with a real server error. Kas has no bookings,
    // so no earlier hit can end the check before it reaches the missing table.
    ASSERT_TRUE(exec("RENAME TABLE " + table + " TO " + table + "_away"));
    QString message;
    const bool used = prk.CheckInUse(kas.IdMPrk, "Kas", message);
    // The table gets its name back before the results are judged, so that a failed expectation
    // can't leave the schema broken for the tests that follow.
    ASSERT_TRUE(exec("RENAME TABLE " + table + "_away TO " + table));
    // An unanswered question counts as in use. Returning false here would let an account be
    // deleted while documents may still point to it.
    EXPECT_TRUE(used);
    EXPECT_EQ(message, "Pemakaian akun Kas tidak dapat diperiksa, data tidak bisa dihapus.");
    // Exactly one error is expected, so the check must not go on to report further failures after
    // the first one.
    EXPECT_EQ(f.dialogs.errors().size(), 1);
}

// The tables belong to different parts of the check: the posting state and the opening balance, a
// master table, the ledger and the settings. A query that swallowed its error in one of these
// places would show up as its own failing case.
INSTANTIATE_TEST_SUITE_P(Tables, AccountUsageFailureTest,
                         ::testing::Values("qoGLPosting", "qoGLTSAPrk", "qoKBMGiroK",
                                           "qoGLLJurnalHrn", "qoSYSettingInfo"));

}  // namespace
