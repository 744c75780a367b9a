// Writers outside the document entry and list windows while a posting run holds a period:
// each re-reads the lock date inside its own transaction, refuses the held period saying so
// and writes nothing, and writes again once the row lies outside the period being posted.
#include <functional>
#include <gtest/gtest.h>

#include "cashbank/qoKBTSAKas.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoLease.h"
#include "inventory/qoINMBrg.h"
#include "inventory/qoINTSABrg.h"
#include "ledger/qoGLMFixedAsset.h"
#include "ledger/qoGLTJurnal.h"
#include "ledger/qoGLTSAPrk.h"
#include "receivables/qoARTSACust.h"
#include "tests/posting_windows/PostingWindowSupport.h"

using namespace ombrit::test;

namespace {

class HeldPeriodWritersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(other.connect());
        seedCompany();
        for (const char* table : {"qoKBMKas", "qoKBTSAKas", "qoINMBrg", "qoINTSABrg", "qoARMCust", "qoARTSACust"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        insertJournal(1, QDateTime(QDate(2024, 1, 10), QTime(9, 0)), {{Kas, Penjualan, C("250000")}});
        insertJournal(2, QDateTime(QDate(2024, 2, 12), QTime(9, 0)), {{Biaya, Kas, C("40000")}});
        insertJournal(3, QDateTime(QDate(2024, 1, 11), QTime(9, 0)), {{Kas, Penjualan, C("7000")}});
        insertJournal(4, QDateTime(QDate(2024, 2, 13), QTime(9, 0)), {{Kas, Penjualan, C("8000")}});
        exec("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)");
        exec("INSERT INTO qoKBTSAKas (IdMKas, TglTSAKas, Jml) VALUES (1, '2023-12-31', 100)");
        exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Aktif) VALUES (1, 'C-1', 'Toko Satu', 1)");
        TMBrg paku;
        paku.KdMBrg = QStringLiteral("PAKU");
        paku.NmMBrg = QStringLiteral("Paku");
        paku.Aktif = true;
        QString message;
        ASSERT_TRUE(TDBMBrg(nullptr, other.global.get(), 1).SaveRow(paku, 1, paku, TDBMUser::DeveloperId, message))
            << message.toStdString();
        IdMBrg = paku.IdMBrg;
    }

    // An edit of a table's row as an entry window saves it: read, changed, saved.
    template <class Table, class R>
    static bool edit(Table& T, R Loaded, const std::function<void(R&)>& Change, QString& Message)
    {
        R changed = Loaded;
        Change(changed);
        return T.SaveRow(changed, 2, Loaded, TDBMUser::DeveloperId, Message);
    }

    GlobalFixture f;
    // The writers' workstation; f's connection holds the run's lease.
    Workstation other;
    int IdMBrg = 0;
};

// A writer: the row in the held January (Held), another outside it (Open; for an opening
// balance, which the first period's run books whole, the same row once the run has let go);
// State reads what they write.
struct TWriter {
    const char* name;
    std::function<bool(QString&)> Held;
    std::function<bool(QString&)> Open;
    bool OpenWhileHeld;
    const char* State;
};

TEST_F(HeldPeriodWritersTest, EachWriterRefusesTheHeldPeriodAndWritesOutsideIt)
{
    TqoGlobal* g = other.global.get();
    const auto journal = [g](int Id, bool Delete) {
        return [g, Id, Delete](QString& Message) {
            TDBTJurnal t(nullptr, g);
            TTJurnal j;
            j.IdTJurnal = Id;
            j.BuktiTJurnal = QStringLiteral("JR-%1").arg(Id);
            return Delete ? t.DeleteJurnal(j, TDBMUser::DeveloperId, Message)
                          : t.VoidJurnal(j, TDBMUser::DeveloperId, Message);
        };
    };
    const auto accountOpening = [g](QString& Message) {
        TDBTSAPrk t(nullptr, g);
        TTSAPrk r;
        return t.GetByIdMPrk(Kas, r) && edit<TDBTSAPrk, TTSAPrk>(t, r, [](TTSAPrk& R) { R.Jml = C("1200000"); }, Message);
    };
    const auto cashOpening = [g](QString& Message) {
        TDBTSAKas t(nullptr, g);
        TTSAKas r;
        return t.GetByIdMKas(1, r) && edit<TDBTSAKas, TTSAKas>(t, r, [](TTSAKas& R) { R.Jml = C("250"); }, Message);
    };
    const auto stockOpening = [g, this](QString& Message) {
        TDBTSABrg t(nullptr, g);
        TTSABrg r;
        return t.GetByIdMBrg(IdMBrg, r) && edit<TDBTSABrg, TTSABrg>(t, r, [](TTSABrg& R) {
                   R.Qty = 5;
                   R.HPP = C("1000");
                   R.SubTotal = C("5000");
               }, Message);
    };
    const auto customerOpening = [g](QString& Message) {
        TDBTSACust t(nullptr, g);
        TTSACust r;
        r.IdMCust = 1;
        r.BuktiTSACust = QStringLiteral("SA-1");
        r.Jml = C("5000");
        r.IdMCurrency = 1;
        return t.SaveRow(r, 1, r, TDBMUser::DeveloperId, Message);
    };
    // The run depreciates every asset acquired before its period's end, posted months too.
    const auto asset = [g](const char* Kode, const QDate& Tgl) {
        return [g, Kode, Tgl](QString& Message) {
            TDBMFixedAsset t(nullptr, g);
            TMFixedAsset a;
            a.KdMFixedAsset = QString::fromUtf8(Kode);
            a.NmMFixedAsset = QStringLiteral("Mobil");
            a.TglPerolehan = QDateTime(Tgl, QTime());
            a.HargaPerolehan = C("4800");
            a.NilaiDepresiasi = C("100");
            a.IdMPrkBiaya = Biaya;
            a.IdMPrkAkumulasi = Bank;
            return t.SaveRow(a, 1, a, TDBMUser::DeveloperId, Message);
        };
    };
    const QList<TWriter> writers{
        {"fixed asset", asset("FA-1", QDate(2023, 6, 1)), asset("FA-2", QDate(2024, 2, 1)), true,
         "SELECT GROUP_CONCAT(KdMFixedAsset) FROM qoGLMFixedAsset"},
        {"journal void", journal(1, false), journal(2, false), true,
         "SELECT GROUP_CONCAT(IdTJurnal, ':', Void, Hapus ORDER BY IdTJurnal) FROM qoGLTJurnal"},
        {"journal delete", journal(3, true), journal(4, true), true,
         "SELECT GROUP_CONCAT(IdTJurnal, ':', Void, Hapus ORDER BY IdTJurnal) FROM qoGLTJurnal"},
        {"account opening", accountOpening, accountOpening, false,
         "SELECT Jml FROM qoGLTSAPrk WHERE IdMPrk = 1"},
        {"cash opening", cashOpening, cashOpening, false, "SELECT Jml FROM qoKBTSAKas"},
        {"stock opening", stockOpening, stockOpening, false, "SELECT Qty FROM qoINTSABrg"},
        {"customer opening", customerOpening, customerOpening, false, "SELECT COUNT(*) FROM qoARTSACust"},
    };
    for (const TWriter& w : writers) {
        SCOPED_TRACE(w.name);
        TqoLease held(f->Connection, TDBPosting::RunLockName());
        held.Note = QStringLiteral("2024-01-31");
        ASSERT_EQ(held.Take(), TqoLease::Taken);
        const QString before = scalarText(w.State);
        QString message;
        EXPECT_FALSE(w.Held(message));
        EXPECT_EQ(message, "Periode Januari 2024 sedang diposting oleh " + TqoLease::Who(held.Me(), held.Since()) + ".");
        EXPECT_EQ(scalarText(w.State), before);
        if (!w.OpenWhileHeld)
            held.Release();
        message.clear();
        EXPECT_TRUE(w.Open(message)) << message.toStdString();
        EXPECT_NE(scalarText(w.State), before);
        held.Release();
    }
}

// A run on a later period leaves an opening balance refused as posted, and a document of a
// posted month as posted, not as being posted; rows a run reads whole wait for it.
TEST_F(HeldPeriodWritersTest, APostedPeriodStaysPostedWhileALaterOneRuns)
{
    exec("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) VALUES (1, '2024-01-01', 1, 1)");
    TqoLease held(f->Connection, TDBPosting::RunLockName());
    held.Note = QStringLiteral("2024-02-29");
    ASSERT_EQ(held.Take(), TqoLease::Taken);
    TqoGlobal* g = other.global.get();
    QString message;
    EXPECT_FALSE(g->DBPosting->StillOpen(QDate(), QStringLiteral("posted"), message));
    EXPECT_EQ(message, "posted");
    EXPECT_FALSE(g->DBPosting->StillOpen(QDate(2024, 1, 31), QStringLiteral("posted"), message));
    EXPECT_EQ(message, "posted");
    EXPECT_FALSE(g->DBPosting->StillOpen(QDate(2024, 2, 1), QStringLiteral("posted"), message));
    const QString running = "Periode Februari 2024 sedang diposting oleh " + TqoLease::Who(held.Me(), held.Since()) + ".";
    EXPECT_EQ(message, running);
    EXPECT_TRUE(g->DBPosting->StillOpen(QDate(2024, 3, 1), QStringLiteral("posted"), message));
    // Rows the run reads whole up to its period wait whatever their month.
    EXPECT_FALSE(g->DBPosting->StillOpen(QDate(2023, 6, 1), QString(), message));
    EXPECT_EQ(message, running);
    held.Release();
    EXPECT_TRUE(g->DBPosting->StillOpen(QDate(2024, 2, 1), QStringLiteral("posted"), message));
    EXPECT_TRUE(g->DBPosting->StillOpen(QDate(2023, 6, 1), QString(), message));
    EXPECT_FALSE(g->DBPosting->StillOpen(QDate(2023, 6, 1), QStringLiteral("posted"), message));
}

}  // namespace
