// The giro registers on the real server: the opening state that comes with a new giro, the
// nominal, live numbers, the ordered in-use rules of both registers (one row per referring
// table, void and deleted referrers) and the two registers kept apart by MK.
#include <gtest/gtest.h>

#include "cashbank/qoKBMGiro.h"
#include "foundation/qoFunction.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoLease.h"
#include "foundation/query/qoSQLFormat.h"
#include "tests/cashbank_docs/GiroTables.h"
#include "tests/support/GlobalFixture.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = 7;

class GiroTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TDBMGiroM masuk{nullptr, &f.global()};
    TDBMGiroK keluar{nullptr, &f.global()};

    void SetUp() override
    {
        for (const char* t : kGiroTables)
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        f.dialogs.clear();
    }

    int saveM(const QString& Kode, Currency Nominal = 1000, QString* Message = nullptr)
    {
        TMGiroM r;
        r.KdMGiroM = Kode;
        r.NmMGiroM = QStringLiteral("Giro ") + Kode;
        r.IdMBank = 1, r.IdMCust = 1, r.Nominal = Nominal;
        QString message;
        const bool ok = masuk.SaveRow(r, 1, r, kClerk, message);
        if (Message)
            *Message = message;
        return ok ? r.IdMGiroM : 0;
    }
    int saveK(const QString& Kode, Currency Nominal = 1000, QString* Message = nullptr)
    {
        TMGiroK r;
        r.KdMGiroK = Kode;
        r.NmMGiroK = QStringLiteral("Giro ") + Kode;
        r.IdMRek = 1, r.IdMSup = 1, r.Nominal = Nominal;
        QString message;
        const bool ok = keluar.SaveRow(r, 1, r, kClerk, message);
        if (Message)
            *Message = message;
        return ok ? r.IdMGiroK : 0;
    }
    // "G-1" saved in each register under one id: the outgoing one is moved to the incoming
    // one's id when their counters differ (on a cluster ids do not start again).
    std::pair<int, int> saveTwins()
    {
        const int m = saveM(QStringLiteral("G-1")), k = saveK(QStringLiteral("G-1"));
        if (m == 0 || k == 0 || m == k)
            return {m, k};
        for (const char* t : {"qoKBMGiroK", "qoKBTSAGiroK"})
            if (!exec(QStringLiteral("UPDATE %1 SET IdMGiroK = %2 WHERE IdMGiroK = %3").arg(QLatin1String(t)).arg(m).arg(k)))
                return {m, k};
        return {m, m};
    }
    // The in-use answer of the register of MK for the giro Id, with its message.
    bool inUse(int MK, int Id, QString& Message)
    {
        return MK == 1 ? masuk.CheckInUse(Id, QStringLiteral("G-1"), Message)
                       : keluar.CheckInUse(Id, QStringLiteral("G-1"), Message);
    }
};

// ---- writing a giro ------------------------------------------------------------------------

// A new giro of either register gets its one opening state: nothing used, cleared or
// replaced, dated the first day of this month, with the giro's own stamps.
TEST_F(GiroTest, ANewGiroComesWithItsOpeningState)
{
    const int m = saveM("M-1"), k = saveK("K-1");
    ASSERT_GT(m, 0);
    ASSERT_GT(k, 0);
    const QString first = FirstOfMonth().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', s.TglTSAGiroM, s.IsCair, s.IsTolak, s.IdMRekCair, s.JmlPakai, "
                         "s.JmlGanti, s.IdMUserCreate = g.IdMUserCreate, s.TglCreate = g.TglCreate, "
                         "s.TglUpdate = g.TglUpdate, g.IdMUserCreate) FROM qoKBTSAGiroM s JOIN qoKBMGiroM g "
                         "ON s.IdMGiroM = g.IdMGiroM WHERE g.IdMGiroM = " + SqlInt(m)),
              first + "|0|0|0|0.0000|0.0000|1|1|1|7");
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', s.TglTSAGiroK, s.IsCair, s.IsTolak, s.JmlPakai, s.JmlGanti, "
                         "s.TglCreate = g.TglCreate) FROM qoKBTSAGiroK s JOIN qoKBMGiroK g "
                         "ON s.IdMGiroK = g.IdMGiroK WHERE g.IdMGiroK = " + SqlInt(k)),
              first + "|0|0|0.0000|0.0000|1");
    TTSAGiroK opening;
    TDBTSAGiroK openings(nullptr, &f.global());
    exec("INSERT INTO qoKBMRek (IdMRek, KdMRek, NmMRek) VALUES (1, '123-4', 'PT Ombrit')");
    exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup) VALUES (1, 'S-1', 'Pemasok')");
    ASSERT_TRUE(openings.GetByIdMGiro(k, opening));
    EXPECT_EQ(opening.KdMGiroK, "K-1");
    EXPECT_EQ(opening.KdMRek, "123-4");
    EXPECT_EQ(opening.NmMSup, "Pemasok");
    EXPECT_EQ(opening.Nominal, Currency(1000));
}

// A giro's face value must be above 0; a refused giro leaves no row and no opening state.
TEST_F(GiroTest, NominalMustBeAboveZero)
{
    for (const Currency nominal : {Currency(0), Currency(-5), Currency::fromRaw(-1)}) {
        QString message;
        EXPECT_EQ(saveM("M-0", nominal, &message), 0);
        EXPECT_EQ(message, "Nominal harus lebih besar dari 0.");
        EXPECT_EQ(saveK("K-0", nominal, &message), 0);
        EXPECT_EQ(message, "Nominal harus lebih besar dari 0.");
    }
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM qoKBMGiroM) + (SELECT COUNT(*) FROM qoKBMGiroK) + "
                     "(SELECT COUNT(*) FROM qoKBTSAGiroM) + (SELECT COUNT(*) FROM qoKBTSAGiroK)").toInt(), 0);
    EXPECT_GT(saveM("M-0", Currency::fromRaw(1)), 0);
}

// The number of a deleted giro may come again, that of a voided one may not; an edit never
// writes Void back from the record it was given.
TEST_F(GiroTest, NumbersAreUniqueAmongLiveGirosVoidOnesIncluded)
{
    const int voided = saveM("V-1"), deleted = saveM("D-1");
    ASSERT_TRUE(masuk.SetVoid(voided, kClerk));
    ASSERT_TRUE(masuk.SetHapus(deleted, kClerk));
    QString message;
    EXPECT_EQ(saveM("V-1", 1000, &message), 0);
    EXPECT_EQ(message, "No. Giro Masuk V-1 sudah pernah ada, data tidak bisa disimpan.");
    EXPECT_GT(saveM("D-1"), 0);

    TMGiroM r;
    const int live = saveM("E-1");
    ASSERT_TRUE(masuk.GetById(live, r));
    const TMGiroM loaded = r;
    ASSERT_TRUE(masuk.SetVoid(live, kClerk));
    r.NmMGiroM = QStringLiteral("Diubah");
    EXPECT_FALSE(masuk.SaveRow(r, 2, loaded, kClerk, message));  // the row changed meanwhile
    EXPECT_EQ(scalar("SELECT Void FROM qoKBMGiroM WHERE IdMGiroM = " + SqlInt(live)).toInt(), 1);
}

// ---- in use --------------------------------------------------------------------------------

// One document of each kind that refers to a giro. %1 stands for the giro's id, %2 for
// the document's Void; MK is the document's direction.
struct Referrer {
    const char* what;
    std::vector<const char*> rows;  // with %1 the giro, %2 the header's Void, %3 its MK
    const char* tailM;               // the incoming register's message after "No. G-1"
    int mkM;                          // the MK that locks an incoming giro (-1: not MK-routed)
};

const Referrer kReferrers[] = {
    {"receivable payment line",
     {"INSERT INTO qoARTBPiut (IdTBPiut, BuktiTBPiut, Void) VALUES (1, 'BP-1', %2)",
      "INSERT INTO qoARTBPiutDB (IdTBPiut, JenisMRef, IdMRef) VALUES (1, 'G', %1)"},
     " sudah pernah digunakan pada transaksi detail pembayaran piutang customer BP-1.", -1},
    {"receipt or payment header",
     {"INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK, JenisMRef, IdMRef, Void) "
      "VALUES (1, 'GM/1', %3, 'G', %1, %2)"},
     " sudah pernah digunakan pada transaksi penerimaan / pembayaran kas bank GM/1.", 1},
    {"receipt or payment line",
     {"INSERT INTO qoKBTTransfer (IdTTransfer, BuktiTTransfer, MK, JenisMRef, IdMRef, Void) "
      "VALUES (1, 'KK/1', %3, 'K', 1, %2)",
      "INSERT INTO qoKBTTransferD (IdTTransfer, JenisMRef, IdMRef) VALUES (1, 'G', %1)"},
     " sudah pernah digunakan pada transaksi detail penerimaan / pembayaran kas bank KK/1.", 0},
    {"clearing",
     {"INSERT INTO qoKBTCairGiro (IdTCairGiro, BuktiTCairGiro, MK, Void) VALUES (1, 'CG-1', %3, %2)",
      "INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (1, %1)"},
     " sudah pernah dicairkan pada transaksi pencairan giro CG-1.", 1},
    {"bounce",
     {"INSERT INTO qoKBTTolakGiro (IdTTolakGiro, BuktiTTolakGiro, MK, Void) VALUES (1, 'TG-1', %3, %2)",
      "INSERT INTO qoKBTTolakGiroD (IdTTolakGiro, IdMGiro) VALUES (1, %1)"},
     " sudah pernah ditolak pada transaksi tolak giro TG-1.", 1},
    {"replaced giro",
     {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, MK, IdMGiro, Void) VALUES (1, 'GG-1', %3, %1, %2)"},
     " sudah pernah diganti pada transaksi penggantian giro GG-1.", 1},
    {"replacing giro",
     {"INSERT INTO qoKBTGantiGiro (IdTGantiGiro, BuktiTGantiGiro, MK, IdMGiro, Void) VALUES (1, 'GG-2', %3, 99, %2)",
      "INSERT INTO qoKBTGantiGiroD (IdTGantiGiro, JenisMRef, IdMRef) VALUES (1, 'G', %1)"},
     " sudah pernah digunakan pada transaksi detail penggantian giro GG-2.", 1},
};

// The tables a referrer writes, emptied between cases.
void clearReferrers()
{
    for (const char* t : {"qoKBTTransfer", "qoKBTTransferD", "qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro",
                          "qoKBTTolakGiroD", "qoKBTGantiGiro", "qoKBTGantiGiroD", "qoARTBPiut", "qoARTBPiutDB",
                          "qoAPTBHut", "qoAPTBHutDB"})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

void writeReferrer(const Referrer& r, int IdGiro, int Void, int MK, bool Payables)
{
    for (const char* row : r.rows) {
        QString sql = QString::fromLatin1(row)
                          .replace("%1", SqlInt(IdGiro))
                          .replace("%2", SqlInt(Void))
                          .replace("%3", SqlInt(MK));
        if (Payables)  // the outgoing register's payments are those of payables
            sql.replace("qoARTBPiut", "qoAPTBHut").replace("IdTBPiut", "IdTBHut").replace("BuktiTBPiut", "BuktiTBHut");
        ASSERT_TRUE(exec(sql)) << r.what;
    }
}

// Every referring document locks the giro with its own message, a void one as well; a deleted
// one does not. The opening state's check with CountVoid false passes over a void referrer.
TEST_F(GiroTest, EveryReferrerLocksTheGiroVoidOnesToo)
{
    const auto [m, k] = saveTwins();
    ASSERT_EQ(m, k);  // the same id in both registers
    TDBTSAGiroM openingM(nullptr, &f.global());
    TDBTSAGiroK openingK(nullptr, &f.global());
    for (const Referrer& r : kReferrers) {
        for (const int side : {1, 0}) {
            const QString label = side == 1 ? "Giro Masuk" : "Giro Keluar";
            QString tail = QString::fromLatin1(r.tailM);
            if (side == 0)
                tail.replace("piutang customer BP-1", "hutang supplier BP-1");
            // The direction that locks this register: the incoming one's, or its opposite.
            const int mk = r.mkM < 0 ? 0 : (side == 1 ? r.mkM : 1 - r.mkM);
            for (const int isVoid : {0, 1}) {
                clearReferrers();
                writeReferrer(r, m, isVoid, mk, side == 0);
                QString message;
                EXPECT_TRUE(inUse(side, m, message)) << r.what << " side " << side << " void " << isVoid;
                EXPECT_EQ(message, label + " No. G-1" + tail) << r.what;
                QString opening;
                const bool counted = side == 1 ? openingM.CheckInUse(m, "G-1", false, opening)
                                               : openingK.CheckInUse(m, "G-1", false, opening);
                EXPECT_EQ(counted, isVoid == 0) << r.what << " side " << side;
                EXPECT_TRUE(side == 1 ? openingM.CheckInUse(m, "G-1", true, opening)
                                      : openingK.CheckInUse(m, "G-1", true, opening))
                    << r.what;
            }
            clearReferrers();
            writeReferrer(r, m, 0, mk, side == 0);
            exec("UPDATE qoKBTTransfer SET Hapus = 1");
            exec("UPDATE qoKBTCairGiro SET Hapus = 1");
            exec("UPDATE qoKBTTolakGiro SET Hapus = 1");
            exec("UPDATE qoKBTGantiGiro SET Hapus = 1");
            exec("UPDATE qoARTBPiut SET Hapus = 1");
            exec("UPDATE qoAPTBHut SET Hapus = 1");
            QString message;
            EXPECT_FALSE(inUse(side, m, message)) << r.what << " deleted, side " << side << ": " << message.toStdString();
        }
    }
}

// A document names a giro by its id alone; its MK says which register. Each referrer of
// one direction locks only the giro of the register that direction names, never its twin
// with the same id.
TEST_F(GiroTest, TheSameIdInTheOtherRegisterIsNeverLocked)
{
    const auto [m, k] = saveTwins();
    ASSERT_EQ(m, k);
    for (const Referrer& r : kReferrers) {
        if (r.mkM < 0)
            continue;
        for (const int mk : {1, 0}) {
            clearReferrers();
            writeReferrer(r, m, 0, mk, false);
            QString message;
            const bool lockedM = inUse(1, m, message);
            const bool lockedK = inUse(0, k, message);
            EXPECT_EQ(lockedM, mk == r.mkM) << r.what << " MK " << mk;
            EXPECT_EQ(lockedK, mk != r.mkM) << r.what << " MK " << mk;
        }
    }
}

// The opening state locks once a month is posted, when something of the giro was used or
// replaced before the start; a check that cannot run refuses.
TEST_F(GiroTest, OpeningStateLocksOncePostedAndAnUncheckableGiroIsRefused)
{
    const int m = saveM("G-1");
    exec("UPDATE qoKBTSAGiroM SET JmlPakai = 1000");
    QString message;
    EXPECT_FALSE(inUse(1, m, message)) << message.toStdString();
    {
        // Another workstation's run of the first month books the opening state already.
        TqoLease run(f->Connection, TDBPosting::RunLockName());
        run.Note = QStringLiteral("2024-03-31");
        ASSERT_EQ(run.Take(), TqoLease::Taken);
        EXPECT_TRUE(inUse(1, m, message));
        EXPECT_EQ(message, "Periode Maret 2024 sedang diposting oleh " + TqoLease::Who(run.Me(), run.Since()) + ".");
    }
    EXPECT_FALSE(inUse(1, m, message)) << message.toStdString();
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)");
    EXPECT_TRUE(inUse(1, m, message));
    EXPECT_EQ(message, "Saldo awal Giro No. G-1 sudah diposting.");
    exec("UPDATE qoKBTSAGiroM SET JmlPakai = 0, IsCair = 1");
    EXPECT_FALSE(inUse(1, m, message));

    exec("RENAME TABLE qoKBTCairGiroD TO qoKBTCairGiroD_away");
    const bool refused = inUse(1, m, message);
    exec("RENAME TABLE qoKBTCairGiroD_away TO qoKBTCairGiroD");
    EXPECT_TRUE(refused);
    EXPECT_EQ(message, "Pemakaian giro masuk G-1 tidak dapat diperiksa, data tidak bisa dihapus.");
}

// The opening-state list keeps live giros whose bank and customer are live, and leaves void
// giros out on request; its status and balances look at the opening state alone.
TEST_F(GiroTest, OpeningListDropsGirosOfDeletedPartiesAndVoidOnesOnRequest)
{
    exec("INSERT INTO qoKBMBank (IdMBank, KdMBank, NmMBank) VALUES (1, 'BCA', 'Bank BCA')");
    exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust) VALUES (1, 'C-1', 'Pelanggan'), (2, 'C-2', 'Hapus')");
    const int live = saveM("L-1"), voided = saveM("V-1"), gone = saveM("C-2");
    exec("UPDATE qoKBMGiroM SET IdMCust = 2 WHERE IdMGiroM = " + SqlInt(gone));
    exec("UPDATE qoARMCust SET Hapus = 1 WHERE IdMCust = 2");
    ASSERT_TRUE(masuk.SetVoid(voided, kClerk));
    exec("UPDATE qoKBTSAGiroM SET IsCair = 1, IsTolak = 1, JmlGanti = 400 WHERE IdMGiroM = " + SqlInt(live));
    TDBTSAGiroM openings(nullptr, &f.global());
    QString all, withoutVoid;
    openings.BuildListSql(false, all);
    openings.BuildListSql(true, withoutVoid);
    EXPECT_EQ(scalarText("SELECT GROUP_CONCAT(KdMGiroM ORDER BY KdMGiroM) FROM (" + all + ") x"), "L-1,V-1");
    EXPECT_EQ(scalarText("SELECT GROUP_CONCAT(KdMGiroM) FROM (" + withoutVoid + ") x"), "L-1");
    EXPECT_EQ(scalarText("SELECT CONCAT_WS('|', StatusGiro, SaldoGiro, KurangGanti, KdMBank, NmMCust) FROM (" + all +
                         ") x WHERE IdMGiroM = " + SqlInt(live)),
              "Tolak|0.0000|600.0000|BCA|Pelanggan");
}

}  // namespace
