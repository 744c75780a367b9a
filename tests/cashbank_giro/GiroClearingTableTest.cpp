// Giro clearing tables on the real server: the number series per direction and month, the
// lock chain (posted; a giro bounced later in the same direction), and a giro standing at most
// once in one clearing.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "cashbank/qoKBTCairGiro.h"
#include "foundation/query/qoTransaction.h"
#include "tests/cashbank_giro/GiroFixture.h"

using namespace ombrit::test;

namespace {

class GiroClearingTable : public GiroBook {};

// Whether the server takes the statement (a refusal is what some cases expect).
bool accepted(const QString& Sql)
{
    QSqlQuery q(openConnection());
    return q.exec(Sql);
}

// The number drawn for a new clearing, with the clearings already written.
TEST_F(GiroClearingTable, NumbersRunPerDirectionAndMonthAmongLiveClearings)
{
    struct Case {
        const char* reason;
        QStringList before;  // "MK|number|Void|Hapus"
        int mk;
        QDate tgl;
        const char* expected;
    };
    const Case cases[] = {
        {"the first incoming clearing of May 2024", {}, 1, {2024, 5, 7}, "CM/24/05/0001"},
        {"outgoing clearings run their own series", {"1|CM/24/05/0001|0|0"}, 0, {2024, 5, 7}, "CK/24/05/0001"},
        {"a void number stays counted", {"1|CM/24/05/0001|1|0"}, 1, {2024, 5, 31}, "CM/24/05/0002"},
        {"a deleted top number is drawn again", {"1|CM/24/06/0001|0|1"}, 1, {2024, 6, 3}, "CM/24/06/0001"},
        {"another month starts again", {"1|CM/24/05/0007|0|0"}, 1, {2024, 6, 3}, "CM/24/06/0001"},
        {"the whole tail counts", {"0|CK/24/05/0009|0|0", "0|CK/24/05/0010|0|0"}, 0, {2024, 5, 3},
         "CK/24/05/0011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(clearTable("qoKBTCairGiro"));
        for (const QString& row : c.before) {
            const QStringList v = row.split(u'|');
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO qoKBTCairGiro (MK, BuktiTCairGiro, Void, Hapus) VALUES "
                                            "(%1, '%2', %3, %4)")
                                 .arg(v[0], v[1], v[2], v[3])));
        }
        TDBTCairGiro table(nullptr, &g, c.mk);
        QString drawn, message;
        ASSERT_TRUE(RunInTransaction(g.Connection, [&] {
            drawn = table.NextBukti(QDateTime(c.tgl, QTime(0, 0)), message);
            return !drawn.isEmpty();
        }));
        EXPECT_EQ(drawn, QString::fromLatin1(c.expected));
        EXPECT_TRUE(message.isEmpty()) << qPrintable(message);
    }
}

// Whether a clearing of giros 1 and 2 (or outgoing giros 1 and 2) may still change, for an
// edit or delete (void bounces count) and for a void (only live ones).
TEST_F(GiroClearingTable, ClearingIsLockedOncePostedOrOnceAGiroOfItBounced)
{
    struct Case {
        const char* reason;
        int mk;
        const char* tgl;
        std::function<void()> later;
        bool lockedForEdit, lockedForVoid;
        const char* message;  // for the edit; "%1" the clearing's number
    };
    const Case cases[] = {
        {"nothing later", 1, "2024-05-07", [] {}, false, false, ""},
        {"dated in a posted month", 1, "2024-03-05", [] { postMarch2024(); }, true, true,
         "Pencairan giro %1 sudah diposting."},
        {"a live bounce names giro 2", 1, "2024-05-07", [] { bounce(1, "TM/24/06/0003", {2}); }, true, true,
         "Giro Masuk No. GM-2 sudah pernah ditolak pada transaksi tolak giro TM/24/06/0003."},
        {"one bounce names both giros", 1, "2024-05-07", [] { bounce(1, "TM/24/06/0004", {1, 2}); }, true, true,
         "Giro Masuk No. GM-1,GM-2 sudah pernah ditolak pada transaksi tolak giro TM/24/06/0004."},
        {"a void bounce locks an edit, not a void", 1, "2024-05-07",
         [] { bounce(1, "TM/24/06/0003", {2}, true); }, true, false,
         "Giro Masuk No. GM-2 sudah pernah ditolak pada transaksi tolak giro TM/24/06/0003."},
        {"a deleted bounce locks nothing", 1, "2024-05-07", [] { bounce(1, "TM/24/06/0003", {2}, false, true); },
         false, false, ""},
        {"an outgoing bounce of an outgoing giro with the same key", 1, "2024-05-07",
         [] { bounce(0, "TK/24/06/0001", {2}); }, false, false, ""},
        {"an outgoing clearing and its own direction's bounce", 0, "2024-05-07",
         [] { bounce(0, "TK/24/06/0001", {1}); }, true, true,
         "Giro Keluar No. GK-1 sudah pernah ditolak pada transaksi tolak giro TK/24/06/0001."},
        {"a bounce of a giro of another clearing", 1, "2024-05-07", [] {
             clearing(1, "CM/24/05/0009", "2024-05-08", 1, {3});
             bounce(1, "TM/24/06/0003", {3});
         },
         false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        for (const char* t : {"qoKBTCairGiro", "qoKBTCairGiroD", "qoKBTTolakGiro", "qoKBTTolakGiroD", "qoGLPosting"})
            ASSERT_TRUE(clearTable(QLatin1String(t)));
        const QString bukti = c.mk == 1 ? QStringLiteral("CM/24/05/0001") : QStringLiteral("CK/24/05/0001");
        const int id = clearing(c.mk, qPrintable(bukti), c.tgl, 1, {1, 2});
        c.later();
        TDBTCairGiro table(nullptr, &g, c.mk);
        QString message;
        EXPECT_EQ(table.CheckInUse(id, bukti, true, message), c.lockedForEdit);
        EXPECT_EQ(message, QString::fromUtf8(c.message).replace(QStringLiteral("%1"), bukti));
        EXPECT_EQ(table.CheckInUse(id, bukti, false, message), c.lockedForVoid);
    }
}

// A clearing of the other direction is not this object's to read, and the same giro cannot be
// written twice into one clearing, whatever writes it.
TEST_F(GiroClearingTable, DirectionKeepsApartAndAGiroStandsOnceInAClearing)
{
    const int in = clearing(1, "CM/24/05/0001", "2024-05-07", 1, {1});
    const int out = clearing(0, "CK/24/05/0001", "2024-05-07", 1, {1});
    TDBTCairGiro incoming(nullptr, &g, 1);
    TTCairGiro r;
    EXPECT_TRUE(incoming.GetById(in, r));
    EXPECT_EQ(r.BuktiTCairGiro, "CM/24/05/0001");
    EXPECT_EQ(r.IdMRek, 1);
    EXPECT_FALSE(incoming.GetById(out, r));
    EXPECT_TRUE(incoming.BuktiExists("CM/24/05/0001"));
    EXPECT_FALSE(incoming.BuktiExists("CK/24/05/0001"));

    EXPECT_FALSE(accepted(QStringLiteral("INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (%1, 1)").arg(in)));
    EXPECT_TRUE(accepted(QStringLiteral("INSERT INTO qoKBTCairGiroD (IdTCairGiro, IdMGiro) VALUES (%1, 2)").arg(in)));
    // A live number stands once per direction.
    EXPECT_FALSE(accepted("INSERT INTO qoKBTCairGiro (BuktiTCairGiro, MK) VALUES ('CM/24/05/0001', 1)"));
    EXPECT_TRUE(accepted("INSERT INTO qoKBTCairGiro (BuktiTCairGiro, MK, Hapus) VALUES ('CM/24/05/0001', 1, 1)"));
}

}  // namespace
