// Receipts and payments of cash, bank and giros on the real server: the six number prefixes
// per month and direction, the direction keeping every read and write apart, the joins that
// tell an incoming from an outgoing giro with the same id, rates kept whole, edits that keep
// loaded lines and never write back what others own, and the change of number.
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBMGiro.h"
#include "cashbank/qoKBTTransfer.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/query/qoTransaction.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = 7;

QDateTime at(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

struct Line {
    int IsNew = 1;
    int IdTTransferD = 0;
    const char* JenisMRef = "P";
    int IdMRef = 1;
    const char* Jml = "100";
    double Kurs = 1;
};

std::unique_ptr<TqoMemDataSet> lines(const std::vector<Line>& typed)
{
    auto L = std::make_unique<TqoMemDataSet>();
    TDBTTransferD::DefineFields(*L);
    for (const Line& l : typed) {
        EXPECT_TRUE(L->Append());
        L->FieldByName("IsNew").SetAsInteger(l.IsNew);
        L->FieldByName("IdTTransferD").SetAsInteger(l.IdTTransferD);
        L->FieldByName("JenisMRef").SetAsString(QString::fromLatin1(l.JenisMRef));
        L->FieldByName("IdMRef").SetAsInteger(l.IdMRef);
        L->FieldByName("Jml").SetAsCurrency(Currency::fromString(QString::fromLatin1(l.Jml)).raw());
        L->FieldByName("Kurs").SetAsFloat(l.Kurs);
        EXPECT_TRUE(L->Post()) << qPrintable(L->LastError());
    }
    return L;
}

// The save of the entry window in the order it runs the table's operations, in one
// transaction: a new document draws its number when it has none, its id comes from the
// insert; an edit counts, unposts, rewrites header and lines; the log row; the post hook.
// The window's direction is its own, not the record's.
bool saveTransfer(TqoGlobal& G, TTTransfer& R, int Mode, const TqoMemDataSet& L, QString& Message, int MK = -1)
{
    TDBTTransfer header(nullptr, &G, MK < 0 ? R.MK : MK);
    TDBTTransferD detail(nullptr, &G, MK < 0 ? R.MK : MK);
    const TTTransfer before = R;
    TqoTransaction t(G.Connection);
    bool ok = t.Started();
    R.IdMUserUpdate = kClerk;
    R.TglUpdate = header.ServerNow();
    if (ok && Mode == 1) {
        R.IdMUserCreate = kClerk;
        R.TglCreate = R.TglUpdate;
        if (R.BuktiTTransfer.isEmpty())
            R.BuktiTTransfer = header.NextBukti(R.JenisMRef, R.TglTTransfer, Message);
        ok = !R.BuktiTTransfer.isEmpty() && header.InsertRow(R) && detail.InsertLines(R.IdTTransfer, L);
    } else if (ok) {
        ++R.CountEdit;
        ok = header.UnpostHook(R) && header.UpdateRow(R) && detail.DeleteLines(R.IdTTransfer) &&
             detail.InsertLines(R.IdTTransfer, L);
    }
    ok = ok &&
         G.LogTrans->AddLog(TDBTTransfer::JenisTrans, R.IdTTransfer, kClerk,
                            Mode == 1 ? QStringLiteral("Create") : QStringLiteral("Edit")) &&
         header.PostHook() && t.Commit();
    if (!ok)
        R = before;
    return ok;
}

class TransferTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TDBTTransfer receipts{nullptr, &f.global(), 1};
    TDBTTransfer payments{nullptr, &f.global(), 0};

    void SetUp() override
    {
        for (const char* t : {"qoKBTTransfer", "qoKBTTransferD", "qoSYLogTrans", "qoGLPosting", "qoKBMGiroM",
                              "qoKBMGiroK", "qoKBTSAGiroM", "qoKBTSAGiroK", "qoKBMBank", "qoKBMRek", "qoKBMKas"})
            ASSERT_TRUE(clearTable(QLatin1String(t)));
    }

    // A new document of the direction MK with the header means Kind; its number ("" when
    // refused).
    QString saveNew(int MK, const char* Kind, const QDateTime& Tgl, const QString& Bukti = QString(), int IdMRef = 1)
    {
        TTTransfer r;
        r.MK = MK;
        r.JenisMRef = QString::fromLatin1(Kind);
        r.IdMRef = IdMRef;
        r.TglTTransfer = Tgl;
        r.BuktiTTransfer = Bukti;
        r.Total = 100;
        QString message;
        EXPECT_TRUE(saveTransfer(f.global(), r, 1, *lines({{}}), message)) << message.toStdString();
        return r.BuktiTTransfer;
    }
    TDBTTransfer& of(int MK) { return MK == 1 ? receipts : payments; }
};

// ---- numbers -------------------------------------------------------------------------------

// Each header kind and direction has its prefix; each prefix and month counts on its own, so
// the first of every prefix in a month is 0001 and a kind without prefix counts apart too.
TEST_F(TransferTest, SixPrefixesCountPerMonthAndDirection)
{
    struct Case {
        int mk;
        const char* kind;
        QDateTime tgl;
        const char* bukti;
    } cases[] = {
        {1, "K", at(2025, 3, 5), "KM/25/03/0001"}, {0, "K", at(2025, 3, 5), "KK/25/03/0001"},
        {1, "B", at(2025, 3, 5), "BM/25/03/0001"}, {0, "B", at(2025, 3, 5), "BK/25/03/0001"},
        {1, "G", at(2025, 3, 5), "GM/25/03/0001"}, {0, "G", at(2025, 3, 5), "GK/25/03/0001"},
        {1, "B", at(2025, 3, 6), "BM/25/03/0002"}, {0, "B", at(2025, 3, 31), "BK/25/03/0002"},
        {1, "B", at(2025, 4, 1), "BM/25/04/0001"}, {0, "K", at(2025, 4, 1), "KK/25/04/0001"},
        {1, "P", at(2025, 3, 5), "/25/03/0001"},   {0, "P", at(2025, 3, 5), "/25/03/0001"},
        {1, "P", at(2025, 3, 5), "/25/03/0002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveNew(c.mk, c.kind, c.tgl), QLatin1String(c.bukti)) << c.mk << c.kind;
}

// A deleted top number comes again; a voided one keeps its number and the next is higher.
TEST_F(TransferTest, DeletedTopNumbersComeAgainVoidedOnesDoNot)
{
    for (int i = 0; i < 3; ++i)
        saveNew(0, "B", at(2025, 3, 5));
    ASSERT_TRUE(payments.SetHapus(payments.GetIdByBukti("BK/25/03/0003"), kClerk));
    EXPECT_EQ(saveNew(0, "B", at(2025, 3, 5)), "BK/25/03/0003");
    ASSERT_TRUE(payments.SetVoid(payments.GetIdByBukti("BK/25/03/0003"), kClerk));
    EXPECT_EQ(saveNew(0, "B", at(2025, 3, 5)), "BK/25/03/0004");
}

// ---- the direction -------------------------------------------------------------------------

// A receipt and a payment with the same number: each object finds, lists, marks and checks
// only the documents of its own direction.
TEST_F(TransferTest, EveryOperationKeepsToItsDirection)
{
    saveNew(1, "K", at(2025, 3, 5), "X-1");
    saveNew(0, "K", at(2025, 3, 5), "X-1");
    const int r = scalar("SELECT IdTTransfer FROM qoKBTTransfer WHERE MK = 1").toInt();
    const int p = scalar("SELECT IdTTransfer FROM qoKBTTransfer WHERE MK = 0").toInt();
    EXPECT_EQ(receipts.GetIdByBukti("X-1"), r);
    EXPECT_EQ(payments.GetIdByBukti("X-1"), p);
    TTTransfer rec;
    EXPECT_FALSE(receipts.GetById(p, rec));
    EXPECT_TRUE(payments.GetById(p, rec));
    EXPECT_EQ(rec.IdTTransfer, p);

    // Writes by id do nothing to the other direction's document.
    EXPECT_TRUE(receipts.SetVoid(p, kClerk) && receipts.SetHapus(p, kClerk) && receipts.IncCountPrint(p, 1));
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', Void, Hapus, CountPrint) FROM qoKBTTransfer WHERE IdTTransfer = " +
                         SqlInt(p)),
              "0|0|0");
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2025-03-01', 1)");
    QString message;
    EXPECT_FALSE(receipts.CheckPosted(p, "X-1", message));
    EXPECT_TRUE(payments.CheckPosted(p, "X-1", message));
    EXPECT_EQ(message, "Penerimaan / pembayaran kas bank X-1 sudah diposting.");

    // The number exists once per direction: deleting the receipt frees it for receipts only.
    ASSERT_TRUE(receipts.SetHapus(r, kClerk));
    EXPECT_FALSE(receipts.BuktiExists("X-1"));
    EXPECT_TRUE(payments.BuktiExists("X-1"));

    for (const int mk : {1, 0}) {
        QString list, detail;
        of(mk).BuildListSql(false, true, list);
        of(mk).BuildDetailSql(detail);
        const QString expect = mk == 1 ? QString() : QString::number(p);
        EXPECT_EQ(scalarText("SELECT Coalesce(GROUP_CONCAT(IdTTransfer), '') FROM (" + list + ") x"), expect) << mk;
        EXPECT_EQ(scalarText("SELECT Coalesce(GROUP_CONCAT(IdTTransfer), '') FROM (" + detail + ") x"), expect) << mk;
    }
    // The picker of either direction reads its own documents, void ones in BrowseAll only.
    EXPECT_EQ(payments.BrowseAll()->objectName(), "FormBrowseAllTTransferKeluar");
    EXPECT_EQ(payments.Browse()->objectName(), "FormBrowseTTransferKeluar");
    EXPECT_TRUE(payments.Browse()->FromText.contains("TTransfer.MK = 0"));
    EXPECT_TRUE(payments.Browse()->FromText.contains("TTransfer.Void = 0"));
    EXPECT_FALSE(payments.BrowseAll()->FromText.contains("TTransfer.Void = 0"));
    EXPECT_TRUE(payments.Browse()->Fields.Find("Sales")->Visible);
    EXPECT_FALSE(receipts.Browse()->Fields.Find("Sales")->Visible);
}

// The header's giro is an incoming one on a receipt and an outgoing one on a payment; a
// line's giro the opposite. Both registers hold a giro with the same id here.
TEST_F(TransferTest, JoinsTellIncomingFromOutgoingGirosWithTheSameId)
{
    exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')");
    exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek, IdMBank) VALUES (1, '123-4', 'PT Ombrit', 1)");
    TDBMGiroM masuk(nullptr, &f.global());
    TDBMGiroK keluar(nullptr, &f.global());
    TMGiroM m;
    m.KdMGiroM = "GM-IN", m.NmMGiroM = "Masuk", m.IdMBank = 1, m.Nominal = 500;
    TMGiroK k;
    k.KdMGiroK = "GK-OUT", k.NmMGiroK = "Keluar", k.IdMRek = 1, k.Nominal = 500;
    QString message;
    ASSERT_TRUE(masuk.SaveRow(m, 1, m, kClerk, message) && keluar.SaveRow(k, 1, k, kClerk, message));
    const int giro = m.IdMGiroM;
    ASSERT_TRUE(exec(QStringLiteral("UPDATE qoKBMGiroK SET IdMGiroK = %1 WHERE IdMGiroK = %2").arg(giro).arg(k.IdMGiroK)));

    struct Case {
        int mk;
        const char* header;   // KdMRef | KeteranganMRef
        const char* line;     // KdMRefD | KeteranganMRefD
        const char* entry;    // KdMRef | NmMRef of the entry window's lines
    } cases[] = {
        {1, "GM-IN|Giro Bank BCA", "GK-OUT|Giro Rek 123-4 ", "GK-OUT|Keluar"},
        {0, "GK-OUT|Giro Rek 123-4", "GM-IN|Giro Bank BCA ", "GM-IN|Masuk"},
    };
    for (const Case& c : cases) {
        TTTransfer r;
        r.MK = c.mk, r.JenisMRef = "G", r.IdMRef = giro;
        ASSERT_TRUE(saveTransfer(f.global(), r, 1, *lines({{1, 0, "G", giro}}), message));
        QString list, detail, entry;
        of(c.mk).BuildListSql(false, true, list);
        of(c.mk).BuildDetailSql(detail);
        TDBTTransferD(nullptr, &f.global(), c.mk).BuildSelectSql(entry);
        const QString id = SqlInt(r.IdTTransfer);
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', KdMRef, KeteranganMRef) FROM (" + list + ") x WHERE IdTTransfer = " + id),
                  QLatin1String(c.header));
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', KdMRefD, KeteranganMRefD) FROM (" + detail +
                             ") x WHERE IdTTransfer = " + id),
                  QLatin1String(c.line));
        EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', KdMRef, NmMRef) FROM (" + entry + ") x WHERE IdTTransfer = " + id),
                  QLatin1String(c.entry));
    }
}

// ---- writing -------------------------------------------------------------------------------

// Rates keep the rate column's six decimals in header and lines; Jml / Kurs then gives the
// amount in the means' own currency.
TEST_F(TransferTest, RatesAreStoredUnrounded)
{
    TTTransfer r;
    r.MK = 1, r.JenisMRef = "B", r.Kurs = 15234.123456;
    QString message;
    ASSERT_TRUE(saveTransfer(f.global(), r, 1, *lines({{1, 0, "D", 1, "1000000", 15234.123456}}), message));
    EXPECT_EQ(scalarText("SELECT Kurs FROM qoKBTTransfer WHERE IdTTransfer = " + SqlInt(r.IdTTransfer)), "15234.123456");
    EXPECT_EQ(scalarText("SELECT Kurs FROM qoKBTTransferD"), "15234.123456");
    EXPECT_EQ(scalarText("SELECT ROUND(Jml / Kurs, 4) FROM qoKBTTransferD"), "65.6421");
    TTTransfer read;
    ASSERT_TRUE(receipts.GetById(r.IdTTransfer, read));
    EXPECT_DOUBLE_EQ(read.Kurs, 15234.123456);
}

// An edit with one line removed and one added keeps the ids of the loaded lines; it writes
// neither the print count nor Void back from the record the window holds, and MK stays.
TEST_F(TransferTest, AnEditKeepsLoadedLinesAndWhatOthersOwn)
{
    TTTransfer r;
    r.MK = 0, r.JenisMRef = "K";
    QString message;
    ASSERT_TRUE(saveTransfer(f.global(), r, 1, *lines({{}, {}, {}}), message));
    const QStringList loaded = rowTexts("SELECT IdTTransferD FROM qoKBTTransferD ORDER BY IdTTransferD");
    ASSERT_EQ(loaded.size(), 3);
    const int first = loaded[0].toInt(), third = loaded[2].toInt();
    ASSERT_TRUE(payments.IncCountPrint(r.IdTTransfer, 2));
    r.MK = 1;  // a wrong direction in the record is never written
    ASSERT_TRUE(saveTransfer(f.global(), r, 2, *lines({{0, first}, {0, third}, {}}), message, 0));
    const QStringList kept = rowTexts("SELECT IdTTransferD FROM qoKBTTransferD ORDER BY IdTTransferD");
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.mid(0, 2), (QStringList{loaded[0], loaded[2]}));
    EXPECT_GT(kept[2].toInt(), third) << "the added line has an id of its own";
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', MK, CountPrint, CountEdit, Void) FROM qoKBTTransfer"), "0|2|1|0");

    // No lines left after an edit that removed them all.
    r.MK = 0;
    ASSERT_TRUE(saveTransfer(f.global(), r, 2, *lines({}), message));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoKBTTransferD").toInt(), 0);
}

// A new number is refused when a live document of the same direction holds it, taken when
// only the other direction does, and logged as "Ganti Kode old -> new".
TEST_F(TransferTest, ChangeOfNumberChecksItsDirectionAndIsLogged)
{
    const QString bk = saveNew(0, "B", at(2025, 3, 5));
    saveNew(0, "K", at(2025, 3, 5), "TAKEN");
    saveNew(1, "K", at(2025, 3, 5), "RECEIPT");
    const int id = payments.GetIdByBukti(bk);
    QString message;
    EXPECT_FALSE(payments.ChangeBukti(id, "TAKEN", kClerk, message));
    EXPECT_EQ(message, "No. Bukti TAKEN sudah pernah ada, data tidak bisa disimpan.");
    EXPECT_EQ(payments.GetIdByBukti(bk), id);

    EXPECT_TRUE(payments.ChangeBukti(id, "RECEIPT", kClerk, message)) << message.toStdString();
    EXPECT_EQ(payments.GetIdByBukti("RECEIPT"), id);
    EXPECT_EQ(scalarText("SELECT Activity FROM qoSYLogTrans WHERE JenisTrans = 'KTR' AND IdTrans = " + SqlInt(id) +
                         " ORDER BY IdLogTrans DESC LIMIT 1"),
              "Ganti Kode " + bk + " -> RECEIPT");
    // A receipt's number is no payment's to change.
    EXPECT_FALSE(receipts.ChangeBukti(id, "OTHER", kClerk, message));
    EXPECT_EQ(payments.GetIdByBukti("RECEIPT"), id);
}

// The posted check: a document dated on the lock date is open, one before it posted.
TEST_F(TransferTest, PostedBeforeTheLockDateOnly)
{
    const QString before = saveNew(1, "K", at(2025, 3, 31)), on = saveNew(1, "K", at(2025, 4, 1));
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2025-03-01', 1)");  // March posted
    QString message;
    EXPECT_TRUE(receipts.CheckPosted(receipts.GetIdByBukti(before), before, message));
    message.clear();
    EXPECT_FALSE(receipts.CheckPosted(receipts.GetIdByBukti(on), on, message));
    EXPECT_TRUE(message.isEmpty());
}

}  // namespace
