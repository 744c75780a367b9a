// Cash and bank accounts on the real server: every document that keeps an account from
// deletion (void ones too, deleted ones not, the means kind told apart), a booked opening
// balance, the opening row written with the account in its transaction, and the reads, lists
// and pickers of live and active rows.
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "cashbank/qoKBMKas.h"
#include "cashbank/qoKBMRek.h"
#include "cashbank/qoKBTSAKas.h"
#include "cashbank/qoKBTSARek.h"
#include "forms/qoBrowseForm.h"
#include "foundation/qoFunction.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

// The user id passed to every save and delete here; the opening row's user stamps are compared
// with it.
constexpr int kClerk = TDBMUser::DeveloperId;

// Every table an account's use is sought in, emptied before each test.
const char* const kTables[] = {
    "qoKBMKas", "qoKBMRek", "qoKBMBank", "qoKBTSAKas", "qoKBTSARek", "qoGLPosting",
    "qoAPTDPSup", "qoAPTDPSupD", "qoAPTBHut", "qoAPTBHutDB", "qoARTDPCust", "qoARTDPCustD",
    "qoARTBPiut", "qoARTBPiutDB", "qoKBMGiroK", "qoKBTTransfer", "qoKBTTransferD",
    "qoKBTCairGiro", "qoKBTGantiGiro", "qoKBTGantiGiroD"};

// Gives one text per result row with its fields joined by "|", so a whole result set is compared
// in one expectation: two fields read as "KAS-1|1101 - Kas", and an empty last field leaves a
// trailing bar.
QStringList rows(const QString& sql)
{
    return rowTexts(sql);
}

// Each test starts from empty account, opening, posting and document tables and saves its accounts
// through the real SaveRow, so an account's opening row is there without being set up by hand.
class AccountTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows are really removed, not marked with Hapus, so tests may reuse fixed codes and ids
        // and may run an UPDATE without a WHERE on a table that holds a single row.
        for (const char* t : kTables)
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        f.dialogs.clear();
    }

    // Saves a new account (mode 1, with an empty row as the old one) and returns the row with the
    // IdMKas that SaveRow filled in. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value, so a failed save is reported and the test goes on.
    TMKas saveKas(const QString& kode, const QString& nama, bool aktif = true)
    {
        TMKas r;
        r.KdMKas = kode;
        r.NmMKas = nama;
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(kas.SaveRow(r, 1, TMKas(), kClerk, message)) << qPrintable(message);
        return r;
    }
    // The bank account counterpart of saveKas. With idMBank left at 0 the account names no bank,
    // which is enough where no list or picker is read.
    TMRek saveRek(const QString& nomor, int idMBank = 0, bool aktif = true)
    {
        TMRek r;
        r.KdMRek = nomor;
        r.NmMRek = QStringLiteral("PT Maju Jaya");
        r.IdMBank = idMBank;
        r.Aktif = aktif;
        QString message;
        EXPECT_TRUE(rek.SaveRow(r, 1, TMRek(), kClerk, message)) << qPrintable(message);
        return r;
    }
    // Selects from the picker's own FromText and code field, so the rows are those the picker
    // would offer. The ORDER BY makes the result comparable as a list.
    static QStringList pickerCodes(TFormqoBrowse& b)
    {
        return rows(QStringLiteral("SELECT ") + b.KodeFieldName + QStringLiteral(" FROM ") + b.FromText +
                    QStringLiteral(" ORDER BY ") + b.KodeFieldName);
    }

    // Must stay declared before the two tables: members are built in declaration order, and both
    // take the address of its global object.
    GlobalFixture f;
    TDBMKas kas{nullptr, &f.global()};
    TDBMRek rek{nullptr, &f.global()};
};

// One row per document that spends or receives through an account. Each setup inserts a void
// document ("{J}" the means kind, %1 the account); the header named last is then deleted,
// after which the account is free again. A document of the other kind under the same id
// never counts.
TEST_F(AccountTableTest, EveryDocumentKeepsItsAccountVoidOrNotButNotOnceDeleted)
{
    struct Case {
        // The table whose Hapus is set at the end of a case. Detail rows are left as they are, so
        // the check has to look at the header a detail belongs to. qoKBTTransfer has two cases, as
        // an account can be named in its header or in its details.
        const char* header;
        QStringList setup;
        const char* kas;  // null: asked of bank accounts only
        const char* rek;
    } cases[] = {
        {"qoAPTDPSup",
         {"INSERT INTO qoAPTDPSup (IdTDPSup, Void) VALUES (70, 1)",
          "INSERT INTO qoAPTDPSupD (IdTDPSup, JenisMRef, IdMRef) VALUES (70, {J}, %1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi detail pembayaran DP Supplier.",
         "No. Rekening 123-456 sudah pernah digunakan pada transaksi detail pembayaran DP supplier."},
        {"qoAPTBHut",
         {"INSERT INTO qoAPTBHut (IdTBHut, Void) VALUES (70, 1)",
          "INSERT INTO qoAPTBHutDB (IdTBHut, JenisMRef, IdMRef) VALUES (70, {J}, %1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi detail pembayaran hutang supplier",
         "No. Rekening 123-456 sudah pernah digunakan pada transaksi detail pembayaran hutang supplier"},
        {"qoARTDPCust",
         {"INSERT INTO qoARTDPCust (IdTDPCust, Void) VALUES (70, 1)",
          "INSERT INTO qoARTDPCustD (IdTDPCust, JenisMRef, IdMRef) VALUES (70, {J}, %1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi detail penerimaan DP customer.",
         "No. Rekening 123-456 sudah pernah digunakan pada transaksi detail penerimaan DP customer."},
        {"qoARTBPiut",
         {"INSERT INTO qoARTBPiut (IdTBPiut, Void) VALUES (70, 1)",
          "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef) VALUES (70, {J}, %1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi detail pembayaran piutang customer",
         "No. Rekening 123-456 sudah pernah digunakan pada transaksi detail pembayaran piutang customer"},
        {"qoKBMGiroK",
         {"INSERT INTO qoKBMGiroK (KdMGiroK, IdMRek, Void) VALUES ('GK-1', %1, 1)"}, nullptr,
         "Rekening No. 123-456 sudah pernah digunakan pada master giro keluar."},
        {"qoKBTTransfer",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, MK, JenisMRef, IdMRef, Void) VALUES (70, 1, {J}, %1, 1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank.",
         "Rekening No. 123-456 sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank."},
        {"qoKBTTransfer",
         {"INSERT INTO qoKBTTransfer (IdTTransfer, MK, Void) VALUES (70, 0, 1)",
          "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef) VALUES (70, {J}, %1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank.",
         "Rekening No. 123-456 sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank."},
        {"qoKBTCairGiro",
         {"INSERT INTO qoKBTCairGiro (IdTCairGiro, MK, IdMRek, Void) VALUES (70, 1, %1, 1)"}, nullptr,
         "Rekening No. 123-456 sudah pernah digunakan pada transaksi pencairan giro."},
        {"qoKBTGantiGiro",
         {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, MK, Void) VALUES (70, 1, 1)",
          "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef) VALUES (70, {J}, %1)"},
         "Kas Kas Besar sudah pernah digunakan pada transaksi penggantian giro.",
         "Rekening No. 123-456 sudah pernah digunakan pada transaksi penggantian giro."},
    };
    const TMKas k = saveKas("KAS-1", "Kas Besar");
    const TMRek b = saveRek("123-456");
    // The two account kinds behind one base pointer, so a single loop asks both. The jenis values
    // carry their SQL quotes because they are pasted into the statements as they stand. Cash is
    // named in messages by its name and a bank account by its number, hence "Kas Kas Besar" beside
    // "No. Rekening 123-456".
    struct Kind {
        TqoTable* table;
        int id;
        const char* jenis;
        const char* other;
        QString named;
    } kinds[] = {{&kas, k.IdMKas, "'K'", "'B'", k.NmMKas}, {&rek, b.IdMRek, "'B'", "'K'", b.KdMRek}};
    for (const Case& c : cases) {
        for (const Kind& kind : kinds) {
            // The outgoing giro and giro cashing cases have no cash message, since their tables
            // name a bank account directly through IdMRek; they are skipped for cash.
            const char* expected = kind.table == &kas ? c.kas : c.rek;
            if (!expected)
                continue;
            SCOPED_TRACE(std::string(c.header) + " " + kind.jenis);
            // Leaves exactly one document in place: it empties the document tables, then plays the
            // case's setup with the given means kind. Without the emptying, the fixed id 70 and
            // the previous case's document would get in the way.
            const auto run = [&](const char* jenis) {
                // The documents, not the accounts (the first five tables).
                for (size_t t = 5; t < std::size(kTables); ++t)
                    exec(QStringLiteral("DELETE FROM ") + QLatin1String(kTables[t]));
                // Taken by value because the placeholder is replaced in it; the case's own text
                // must keep "{J}" for the next run.
                for (QString s : c.setup) {
                    s.replace("{J}", QLatin1String(jenis));
                    // With id 3 and kind 'K', "(70, {J}, %1)" becomes "(70, 'K', 3)". Header
                    // statements without %1 skip arg, which would warn about a missing
                    // placeholder.
                    exec(s.contains("%1") ? s.arg(kind.id) : s);
                }
            };
            // A marker text that shows CheckInUse leaves the message alone when it answers false.
            QString message = "untouched";
            // Only documents that store a means kind can be confused between cash and bank, so the
            // wrong-kind check is made for these alone.
            if (c.setup.join(' ').contains("{J}")) {
                run(kind.other);
                EXPECT_FALSE(kind.table->CheckInUse(kind.id, kind.named, message));
                EXPECT_EQ(message, "untouched");
            }
            run(kind.jenis);
            EXPECT_TRUE(kind.table->CheckInUse(kind.id, kind.named, message));
            EXPECT_EQ(message, QString::fromUtf8(expected));

            // Needs no WHERE, as run left a single header in this table.
            exec(QStringLiteral("UPDATE ") + QLatin1String(c.header) + QStringLiteral(" SET Hapus = 1"));
            message = "untouched";
            EXPECT_FALSE(kind.table->CheckInUse(kind.id, kind.named, message));
            EXPECT_EQ(message, "untouched");
        }
    }
    // CheckInUse hands its reason back in the message and opens no dialog itself.
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A balance other than 0 keeps its account once a period is posted, before any document;
// before the first posting, or at 0, it keeps nothing; and from then on it cannot change.
TEST_F(AccountTableTest, APostedOpeningBalanceKeepsItsAccountAndStaysAsPosted)
{
    const TMKas k = saveKas("KAS-1", "Kas Besar");
    const TMRek b = saveRek("123-456");
    // Each opening table holds just the row written with its account, so no WHERE is needed.
    exec("UPDATE qoKBTSAKas SET Jml = 150000");
    // Negative on purpose: a balance below 0 must keep its account as well, so the rule is "not
    // 0", not "above 0".
    exec("UPDATE qoKBTSARek SET Jml = -2500.5");
    // Only the cash account gets a document. Before posting it is held by that alone, while the
    // bank account, with a balance but no document, is free.
    exec("INSERT INTO qoKBTTransfer (JenisMRef, IdMRef) VALUES ('K', " + SqlInt(k.IdMKas) + ")");
    QString message;
    EXPECT_FALSE(rek.CheckInUse(b.IdMRek, b.KdMRek, message));
    EXPECT_TRUE(kas.CheckInUse(k.IdMKas, k.NmMKas, message));
    EXPECT_EQ(message, "Kas Kas Besar sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank.");

    // The opening rows are dated this month, yet this posting of 2019 already makes their balances
    // count.
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)");
    // Both reasons now hold for the cash account, and the posted balance is the one reported,
    // ahead of the document.
    EXPECT_TRUE(kas.CheckInUse(k.IdMKas, k.NmMKas, message));
    EXPECT_EQ(message, "Saldo awal kas Kas Besar sudah diposting.");
    EXPECT_TRUE(rek.CheckInUse(b.IdMRek, b.KdMRek, message));
    EXPECT_EQ(message, "Saldo awal Rekening No. 123-456 sudah diposting.");

    TDBTSAKas openings(nullptr, &f.global());
    TTSAKas opening;
    ASSERT_TRUE(openings.GetByIdMKas(k.IdMKas, opening));
    EXPECT_TRUE(openings.CheckPosted());
    TTSAKas edited = opening;
    edited.Jml = Currency::fromString(u"1");
    EXPECT_FALSE(openings.SaveRow(edited, 2, opening, kClerk, message));
    EXPECT_EQ(message, "Saldo awal kas Kas Besar sudah diposting.");
    // Read back from the table to show that the refused save wrote nothing.
    EXPECT_EQ(scalarText("SELECT Jml FROM qoKBTSAKas"), "150000.0000");

    // The period stays posted; only the balances go to 0, which frees the bank account and leaves
    // the cash account to its document.
    exec("UPDATE qoKBTSAKas SET Jml = 0");
    exec("UPDATE qoKBTSARek SET Jml = 0");
    EXPECT_FALSE(rek.CheckInUse(b.IdMRek, b.KdMRek, message));
    EXPECT_TRUE(kas.CheckInUse(k.IdMKas, k.NmMKas, message));  // the document still holds it
    EXPECT_EQ(message, "Kas Kas Besar sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank.");
}

// A new account comes with its opening row: amount 0, dated the first day of this month,
// with the account's stamps; an edit adds none; a failed opening row leaves no account.
TEST_F(AccountTableTest, ANewAccountComesWithItsOpeningRowInTheSameTransaction)
{
    const QString firstOfMonth = FirstOfMonth().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    TMKas k = saveKas("KAS-1", "Kas Besar");
    exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif) VALUES (7, 'BCA', 'Bank BCA', 1)");
    const TMRek b = saveRek("123-456", 7);
    // The trailing bar is the empty Keterangan; %3 stands twice because the same clerk both
    // created and last updated the row.
    EXPECT_EQ(rows("SELECT IdMKas, TglTSAKas, Jml, IdMUserCreate, IdMUserUpdate, Keterangan FROM qoKBTSAKas"),
              QStringList{QStringLiteral("%1|%2|0.0000|%3|%3|").arg(k.IdMKas).arg(firstOfMonth).arg(kClerk)});
    EXPECT_EQ(rows("SELECT IdMRek, TglTSARek, Jml FROM qoKBTSARek"),
              QStringList{QStringLiteral("%1|%2|0.0000").arg(b.IdMRek).arg(firstOfMonth)});
    // The join finds the row only if both time stamps equal the account's exactly, so two separate
    // clock readings could make it count 0.
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBTSAKas t JOIN qoKBMKas m ON m.IdMKas = t.IdMKas "
                         "AND m.TglCreate = t.TglCreate AND m.TglUpdate = t.TglUpdate"),
              "1");

    TMKas edited = k;
    edited.NmMKas = "Kas Kecil";
    QString message;
    ASSERT_TRUE(kas.SaveRow(edited, 2, k, kClerk, message)) << qPrintable(message);
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBTSAKas"), "1");

    // Any sign: a negative opening balance is kept as entered.
    TDBTSARek openings(nullptr, &f.global());
    TTSARek opening;
    ASSERT_TRUE(openings.GetByIdMRek(b.IdMRek, opening));
    EXPECT_EQ(opening.KdMRek, "123-456");
    TTSARek changed = opening;
    changed.Jml = Currency::fromString(u"-1234.56");
    // Accepted because no period is posted here; after a posting the same kind of edit is refused.
    ASSERT_TRUE(openings.SaveRow(changed, 2, opening, kClerk, message)) << qPrintable(message);
    EXPECT_EQ(scalarText("SELECT Jml FROM qoKBTSARek"), "-1234.5600");

    // Takes the opening table away so that the second insert of a new account fails. The check
    // that follows must stay an EXPECT: an ASSERT would leave the test before the table is renamed
    // back and break the tests after it.
    exec("RENAME TABLE qoKBTSAKas TO qoKBTSAKasLama");
    TMKas lost;
    lost.KdMKas = "KAS-2";
    lost.NmMKas = "Kas Cabang";
    EXPECT_FALSE(kas.SaveRow(lost, 1, TMKas(), kClerk, message));
    exec("RENAME TABLE qoKBTSAKasLama TO qoKBTSAKas");
    EXPECT_EQ(f.dialogs.errors().size(), 1);
    // The row handed in must not keep an id from the undone insert; 0 still marks it as unsaved.
    EXPECT_EQ(lost.IdMKas, 0);
    EXPECT_EQ(kas.GetIdByKode("KAS-2"), 0);
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBMKas"), "1");
}

// Reads find live rows, active or not; pickers offer the active ones; a deleted code is free;
// a bank account of a deleted bank stays listed with that bank, but leaves the opening list;
// a deleted account's opening row is no longer read.
TEST_F(AccountTableTest, ReadsListsAndPickersOfLiveAndActiveAccounts)
{
    exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank, Aktif, Hapus) VALUES (7, 'BCA', 'Bank BCA', 1, 1)");
    // SetUp does not empty this table, so the test removes its own row first in case an earlier
    // run left it.
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 880011");
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 880011, '1101', 'Kas', 1)");
    TMKas k = saveKas("KAS-1", "Kas Besar");
    k.IdMPrk = 880011;
    TMKas loaded;
    // The stored row is read back to serve as the old row of the edit that links the ledger
    // account.
    ASSERT_TRUE(kas.GetById(k.IdMKas, loaded));
    QString message;
    ASSERT_TRUE(kas.SaveRow(k, 2, loaded, kClerk, message)) << qPrintable(message);
    const TMKas idle = saveKas("KAS-2", "Kas Lama", false);
    saveRek("123-456", 7);
    const TMRek idleRek = saveRek("999", 7, false);

    ASSERT_TRUE(kas.GetById(idle.IdMKas, loaded));
    EXPECT_FALSE(loaded.Aktif);
    TMRek r;
    ASSERT_TRUE(rek.GetByKode("999", r));
    EXPECT_EQ(r.IdMRek, idleRek.IdMRek);
    // Both inactive accounts are missing here though the reads above found them, and 123-456 is
    // offered although its bank is deleted.
    EXPECT_EQ(pickerCodes(*kas.Browse()), QStringList{"KAS-1"});
    EXPECT_EQ(pickerCodes(*rek.Browse()), QStringList{"123-456"});
    EXPECT_EQ(rows("SELECT KdMKas, KdNmMPrk FROM " + kas.Browse()->FromText),
              QStringList{"KAS-1|1101 - Kas"});

    QString list;
    // With false the list holds all live accounts, with true only the active ones. The SQL is
    // wrapped as a subquery so that just the columns of interest are compared.
    TDBMRek::BuildListSql(false, list);
    EXPECT_EQ(rows("SELECT KdMRek, KdMBank, NmMBank FROM (" + list + ") MRek ORDER BY KdMRek"),
              (QStringList{"123-456|BCA|Bank BCA", "999|BCA|Bank BCA"}));
    TDBTSARek::BuildListSql(false, list);
    EXPECT_TRUE(rows(list).isEmpty());
    // The same SQL text is run again below, so the two rows appear solely because their bank is
    // live again.
    exec("UPDATE qoKBMBank SET Hapus = 0");
    EXPECT_EQ(rows("SELECT KdMRek, KdMBank FROM (" + list + ") TSARek ORDER BY KdMRek"),
              (QStringList{"123-456|BCA", "999|BCA"}));
    TDBTSARek::BuildListSql(true, list);
    EXPECT_EQ(rows("SELECT KdMRek FROM (" + list + ") TSARek"), QStringList{"123-456"});

    ASSERT_TRUE(kas.SetHapus(idle.IdMKas, kClerk));
    EXPECT_EQ(kas.GetIdByKode("KAS-2"), 0);
    EXPECT_FALSE(kas.KodeExists("KAS-2"));
    TDBTSAKas openings(nullptr, &f.global());
    TTSAKas opening;
    // The opening row is still in the table, as the count below shows; it is the deleted account
    // that hides it.
    EXPECT_FALSE(openings.GetByIdMKas(idle.IdMKas, opening));
    ASSERT_TRUE(openings.GetByIdMKas(k.IdMKas, opening));
    EXPECT_EQ(opening.NmMKas, "Kas Besar");
    EXPECT_EQ(scalarText("SELECT COUNT(*) FROM qoKBTSAKas"), "2");  // never deleted
    // Takes the code of the deleted account, and the lookup must then give the new id, not the old
    // one.
    const TMKas again = saveKas("KAS-2", "Kas Baru");
    EXPECT_EQ(kas.GetIdByKode("KAS-2"), again.IdMKas);

    // A live code cannot be taken twice, whatever the letter case.
    TMRek twin;
    twin.KdMRek = "123-456";
    EXPECT_FALSE(rek.SaveRow(twin, 1, TMRek(), kClerk, message));
    EXPECT_EQ(message, "No. Rekening 123-456 sudah pernah ada, data tidak bisa disimpan.");
}

}  // namespace
