// The means-of-payment list of either side on the real server: which means each side and
// flag lists, what is left of a giro and of a down payment (the caller's document left out,
// a foreign currency), availability, look-ups by id and code (a code of several kinds
// refused), and the picker.
#include <gtest/gtest.h>

#include <functional>

#include "cashbank/qoKBMRef.h"
#include "forms/qoBrowseForm.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/cashbank_docs/GiroTables.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

const char* const kMore[] = {"qoKBMKas", "qoARTSACust", "qoAPTSASup", "qoARTDPCust", "qoAPTDPSup", "qoGLMCurrency"};

class MeansLookupTest : public ::testing::Test {
protected:
    GlobalFixture f;

    void SetUp() override
    {
        for (const char* t : kGiroTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        for (const char* t : kMore)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk IN (9005, 9006)");
        for (const char* s : {
                 "INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, IsDefault) VALUES (1, 'IDR', 1), (2, 'USD', 0)",
                 "INSERT INTO qoGLMPrk (IdMPrk, Periode, KdMPrk, NmMPrk, Aktif) VALUES (9005, 0, 'X-1', 'Uang Muka', 1), "
                 "(9006, 1, 'X-9', 'Lama', 1)",
                 "INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'X-1', 'Kas Besar', 1), (2, 'KAS-2', 'Kas Tutup', 0)",
                 "INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')",
                 "INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank, Aktif) VALUES (1, '123-456', 'PT Kita', 1, 1)",
                 "INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMPrkDP) VALUES (1, 'C-1', 'Toko Sejahtera', 9005)",
                 "INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'CV Pemasok')",
                 // G-1 spent by two receipts, G-2 cleared, G-3 void; one outgoing giro.
                 "INSERT INTO qoKBMGiroM (IdMGiroM, KdMGiroM, IdMCust, IdMBank, Nominal, Void, TglJT) VALUES "
                 "(1, 'G-1', 1, 1, 1000, 0, '2024-06-03'), (2, 'G-2', 1, 1, 500, 0, '2024-06-03'), "
                 "(3, 'G-3', 1, 1, 500, 1, '2024-06-03')",
                 "INSERT INTO qoKBTSAGiroM (IdMGiroM) VALUES (1), (2), (3)",
                 "INSERT INTO qoKBMGiroK (IdMGiroK, KdMGiroK, IdMSup, IdMRek, Nominal) VALUES (1, 'GK-1', 1, 1, 700)",
                 "INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, Kurs) VALUES (1, 'R1', 1), (2, 'R2', 1)",
                 "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'G', 1, 400), (2, 'G', 1, 600)",
                 "INSERT INTO qoKBTCairGiro (IdTCairGiro, MK) VALUES (1, 1)",
                 "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, 2)",
                 // A customer's down payment of 1,000 USD at 15,000, 100 USD refunded by a payment line.
                 "INSERT INTO qoARTDPCust (IdTDPCust, BuktiTDPCust, IdMCust, IdMCurrency, Kurs, Total, TglTDPCust) VALUES "
                 "(1, 'DP-1', 1, 2, 15000, 1000, '2024-05-02')",
                 "INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK) VALUES (5, 'T5', 0)",
                 "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef, Jml, Kurs) VALUES (5, 'D', 1, 1500000, 15000)",
                 "INSERT INTO qoARTSACust (IdTSACust, BuktiTSACust, IdMCust, IdMCurrency, Kurs, Jml, IsDP) VALUES "
                 "(1, 'SA-1', 1, 1, 1, 300, 1), (2, 'SA-2', 1, 1, 1, 800, 0)",
                 "INSERT INTO qoAPTDPSup (IdTDPSup, BuktiTDPSup, IdMSup, IdMCurrency, Kurs, Total) VALUES "
                 "(1, 'DPS-1', 1, 1, 1, 250)"})
            ASSERT_TRUE(exec(s)) << s;
        f.dialogs.clear();
    }
    static QStringList list(TDBMRef& Ref, const QString& Code = QString(), int IdTrans = -1)
    {
        QString sql;
        EXPECT_TRUE(Ref.BuildRefSql(QString(), -1, Code, IdTrans, sql));
        QStringList out = rowTexts(
            "SELECT CONCAT_WS(':', JenisMRef, KdMRef, TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM Saldo)), IsAvailable, "
            "IdMCust, IdMSup) FROM (" + sql + ") x");
        out.sort();
        return out;
    }
};

// Each side lists its own giros and down payments, with what is left and whether it may be
// used; without the flags only cash and bank accounts; inactive, void and old-chart rows never.
TEST_F(MeansLookupTest, EachSideListsItsOwnMeansWithWhatIsLeft)
{
    struct Case {
        int side;
        bool giro, dp, akun;
        const char* code;
        int idTrans;
        QStringList expected;
    } cases[] = {
        {1, true, true, true, "", -1,
         {"B:123-456:0:1:-1:-1", "D:DP-1:900:1:1:-1", "G:G-1:0:0:1:-1", "G:G-2:500:0:1:-1", "K:X-1:0:1:-1:-1",
          "P:X-1:0:1:-1:-1", "S:SA-1:300:1:1:-1"}},
        // The second receipt being edited: its 600 are free again.
        {1, true, false, false, "RBP", 2, {"B:123-456:0:1:-1:-1", "G:G-1:600:1:1:-1", "G:G-2:500:0:1:-1", "K:X-1:0:1:-1:-1"}},
        // A code of another kind of document leaves nothing out.
        {1, true, false, false, "PBH", 2, {"B:123-456:0:1:-1:-1", "G:G-1:0:0:1:-1", "G:G-2:500:0:1:-1", "K:X-1:0:1:-1:-1"}},
        {0, true, true, false, "", -1,
         {"B:123-456:0:1:-1:-1", "D:DPS-1:250:1:-1:1", "G:GK-1:700:1:-1:1", "K:X-1:0:1:-1:-1"}},
        {0, false, false, false, "", -1, {"B:123-456:0:1:-1:-1", "K:X-1:0:1:-1:-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + c.code);
        TDBMRef ref(nullptr, &f.global(), c.side, c.giro, c.dp, c.akun);
        EXPECT_EQ(list(ref, c.code, c.idTrans), c.expected);
    }
    // A voided receipt no longer counts.
    exec("UPDATE qoARTBPiut SET Void = 1 WHERE IdTBPiut = 1");
    TDBMRef ref(nullptr, &f.global(), 1, true, false, false);
    EXPECT_TRUE(list(ref).contains("G:G-1:400:1:1:-1"));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// A giro or down payment is offered while something is left on its own side: used up, or
// used past its amount, it is no longer offered, neither listed as available nor found
// under the pickers' condition.
TEST_F(MeansLookupTest, AMeansUsedUpOrPastItsAmountIsNoLongerOffered)
{
    const struct {
        const char* reason;
        const char* use;
        const char* row;
        const char* kind;
        const char* kode;
    } cases[] = {
        {"a giro with part left", "UPDATE qoARTBPiutDB SET Jml = 300 WHERE IdTBPiut = 2", "G:G-1:300:1:1:-1", "G", "G-1"},
        {"a giro used past its amount", "UPDATE qoARTBPiutDB SET Jml = 700 WHERE IdTBPiut = 2", "G:G-1:-100:0:1:-1", "G",
         "G-1"},
        {"an opening down payment used up",
         "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef, Jml) VALUES (1, 'S', 1, 300)", "S:SA-1:0:0:1:-1", "S",
         "SA-1"},
        {"an opening down payment used past its amount",
         "UPDATE qoARTBPiutDB SET Jml = 350 WHERE JenisMRef = 'S'", "S:SA-1:-50:0:1:-1", "S", "SA-1"},
        {"a down payment with part left", "UPDATE qoKBTTransferD SET Jml = 9000000", "D:DP-1:400:1:1:-1", "D", "DP-1"},
        {"a down payment used past its amount (1,100 USD of 1,000)", "UPDATE qoKBTTransferD SET Jml = 16500000",
         "D:DP-1:-100:0:1:-1", "D", "DP-1"},
    };
    TDBMRef ref(nullptr, &f.global(), 1, true, true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(exec(c.use)) << c.use;
        EXPECT_TRUE(list(ref).contains(c.row)) << qPrintable(list(ref).join(' '));
        TMRef m;
        const bool offered = QString(c.row).split(u':').at(3) == u"1";
        EXPECT_EQ(ref.GetByKode(c.kind, c.kode, "", -1, "IsAvailable = 1", m),
                  offered ? TqoFind::Found : TqoFind::NotFound);
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// One means by id or code: the id pushed into every branch gives the same row; Saldo of a
// giro and of a down payment, 0 of an account; a code of two kinds is refused without kind.
TEST_F(MeansLookupTest, LookupsByIdAndCodeAndTheSaldo)
{
    TDBMRef ref(nullptr, &f.global(), 1, true, true, true);
    EXPECT_EQ(ref.GetSaldo("G", 1, "RBP", 1), Currency(400));
    EXPECT_EQ(ref.GetSaldo("D", 1, "", -1), Currency(900));
    EXPECT_EQ(ref.GetSaldo("K", 1, "", -1), Currency());
    EXPECT_EQ(ref.GetSaldo("X", 1, "", -1), Currency());

    TMRef m;
    ASSERT_EQ(ref.GetById("D", 1, "", -1, "IsAvailable = 1", m), TqoFind::Found);
    EXPECT_EQ(m.KdMRef, "DP-1");
    EXPECT_EQ(m.KdMCurrency, "USD");
    EXPECT_EQ(m.Kurs, Currency(15000));
    EXPECT_EQ(m.Nominal, Currency(1000));
    EXPECT_EQ(m.Saldo, Currency(900));
    EXPECT_TRUE(m.KeteranganMRef.startsWith("DP Toko Sejahtera, USD, Tgl. 02 ")) << qPrintable(m.KeteranganMRef);
    ASSERT_EQ(ref.GetByKode("G", "G-1", "", -1, QString(), m), TqoFind::Found);
    EXPECT_EQ(m.Saldo, Currency());
    EXPECT_TRUE(m.KeteranganMRef.startsWith("Toko Sejahtera, BCA JT. 03 ")) << qPrintable(m.KeteranganMRef);
    EXPECT_EQ(ref.GetByKode("", "G-1", "", -1, "IsAvailable = 1", m), TqoFind::NotFound);
    ASSERT_EQ(ref.GetByKode("", "123-456", "", -1, QString(), m), TqoFind::Found);
    EXPECT_EQ(m.JenisMRef, "B");
    EXPECT_EQ(m.KeteranganMRef, "Bank BCA a.n PT Kita");
    EXPECT_EQ(m.KdMCurrency, "IDR");
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    m.Clear();
    EXPECT_EQ(ref.GetByKode("", "X-1", "", -1, QString(), m), TqoFind::Failed);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown.first().text, TDBMRef::AmbiguousText("X-1"));
    EXPECT_EQ(m.IdMRef, 0);
    ASSERT_EQ(ref.GetByKode("P", "X-1", "", -1, QString(), m), TqoFind::Found);
    EXPECT_EQ(m.IdMRef, 9005);
}

// A look-up answers found, not found or failed: a statement that fails (here a condition on
// a column the list does not have) is an error shown, never "not found", and leaves the
// record as it was; a kind the side does not list is simply not found. A typed code is
// looked for in the line's kind first, then in every kind.
TEST_F(MeansLookupTest, LookupsTellAFailureFromNotFound)
{
    TDBMRef ref(nullptr, &f.global(), 1, true, true, true);
    const struct {
        const char* reason;
        std::function<TqoFind(TMRef&)> look;
        TqoFind answer;
        int errors;
        const char* kode;  // what the record holds afterwards
    } cases[] = {
        {"by id, failing", [&](TMRef& m) { return ref.GetById("D", 1, "", -1, "NoSuchColumn = 1", m); },
         TqoFind::Failed, 1, "OLD"},
        {"by code, failing", [&](TMRef& m) { return ref.GetByKode("", "DP-1", "", -1, "NoSuchColumn = 1", m); },
         TqoFind::Failed, 1, "OLD"},
        {"a kind the side does not list", [&](TMRef& m) { return ref.GetByKode("X", "DP-1", "", -1, "", m); },
         TqoFind::NotFound, 0, "OLD"},
        {"its own kind first: the account X-1, not the cash account",
         [&](TMRef& m) { return ref.GetByKodeKindFirst("P", "X-1", "", -1, "", m); }, TqoFind::Found, 0, "X-1"},
        {"not of its kind: any kind", [&](TMRef& m) { return ref.GetByKodeKindFirst("K", "DP-1", "", -1, "", m); },
         TqoFind::Found, 0, "DP-1"},
        {"any kind, failing once only",
         [&](TMRef& m) { return ref.GetByKodeKindFirst("K", "DP-1", "", -1, "NoSuchColumn = 1", m); },
         TqoFind::Failed, 1, "OLD"},
        {"in no kind", [&](TMRef& m) { return ref.GetByKodeKindFirst("K", "NONE", "", -1, "", m); },
         TqoFind::NotFound, 0, "OLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        f.dialogs.clear();
        TMRef m;
        m.KdMRef = "OLD";
        EXPECT_EQ(c.look(m), c.answer);
        EXPECT_EQ(f.dialogs.shown.size(), c.errors);
        EXPECT_EQ(m.KdMRef, c.kode);
    }
}

// GetSaldo reads a balance-only statement of its own: it gives every means of either side
// the Saldo of the full list, with and without a caller left out.
TEST_F(MeansLookupTest, SaldoAgreesWithTheList)
{
    const struct {
        int side;
        const char* code;
        int idTrans;
    } cases[] = {{1, "", -1}, {1, "RBP", 2}, {0, "", -1}, {0, "PBH", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + c.code);
        TDBMRef ref(nullptr, &f.global(), c.side, true, true, true);
        QString sql;
        ASSERT_TRUE(ref.BuildRefSql(QString(), -1, c.code, c.idTrans, sql));
        const QStringList rows = rowTexts("SELECT CONCAT_WS(':', JenisMRef, IdMRef, Saldo) FROM (" + sql + ") x");
        ASSERT_GE(rows.size(), 5);
        // Twice: the second pass reads through the statements the first one built.
        for (int pass = 0; pass < 2; ++pass)
            for (const QString& row : rows) {
                const QStringList p = row.split(u':');
                EXPECT_EQ(ref.GetSaldo(p[0], p[1].toInt(), c.code, c.idTrans), Currency::fromString(p[2]))
                    << qPrintable(row);
            }
    }
}

// The picker lists the whole side; the Kurs column only on the supplier side; the caller's
// document left out once set.
TEST_F(MeansLookupTest, PickerOfASide)
{
    TDBMRef cust(nullptr, &f.global(), 1, true, false, false);
    TDBMRef sup(nullptr, &f.global(), 0, true, false, false);
    TFormqoBrowse* b = cust.Browse();
    EXPECT_EQ(b, cust.Browse());
    EXPECT_FALSE(b->Fields.Find("Kurs")->Visible);
    EXPECT_TRUE(sup.Browse()->Fields.Find("Kurs")->Visible);
    EXPECT_EQ(b->Fields.VisibleFields().at(b->DefaultFilterFieldIdx)->Caption, "Keterangan");
    const auto g1 = [&] {
        return scalarText("SELECT TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM Saldo)) FROM " + b->FromText +
                          " WHERE KdMRef = 'G-1'");
    };
    EXPECT_EQ(g1(), "0");
    cust.SetBrowseSql("", -1, "RBP", 1);
    EXPECT_EQ(g1(), "400");
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

}  // namespace
