// The purchase order's table classes on the real server: numbers drawn in the save's
// transaction, realisation and open quantities against goods receipts and purchases with the
// calling document left out, and the life cycle's in-use rules.
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "foundation/qoGlobal.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoSQLFormat.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoDataGridModel.h"
#include "purchasing/qoAPTPO.h"
#include "purchasing/qoPUWindows.h"
#include "shell/qoSYModuleServices.h"
#include "shell/qoSYReminderForm.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

int lastId(const QString& table, const QString& key)
{
    return scalar("SELECT MAX(" + key + ") FROM " + table).toInt();
}

class PurchaseOrderTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char* t : {"qoAPTPO", "qoAPTPOD", "qoINTLPB", "qoINTLPBD", "qoAPTBeli", "qoAPTBeliD",
                              "qoGLPosting", "qoSYCounter"})
            exec(QString("DELETE FROM ") + t);
    }

    // An order of 6 April 2021 with lines of 10 of items 1 and 2; its line ids in lineA, lineB.
    int order(const char* bukti = "0001/PO-QAV/IV/21", const char* tgl = "2021-04-06")
    {
        exec(QString("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup) VALUES ('%1', '%2', 1)").arg(bukti, tgl));
        const int id = lastId("qoAPTPO", "IdTPO");
        exec(QString("INSERT INTO qoAPTPOD (IdTPO, IdMBrg, Qty) VALUES (%1, 1, 10)").arg(id));
        lineA = lastId("qoAPTPOD", "IdTPOD");
        exec(QString("INSERT INTO qoAPTPOD (IdTPO, IdMBrg, Qty) VALUES (%1, 2, 10)").arg(id));
        lineB = lastId("qoAPTPOD", "IdTPOD");
        return id;
    }
    // A goods receipt (or a purchase) of the order taking Qty of a line; its id.
    int receipt(int po, int line, int item, int qty, bool isVoid = false)
    {
        exec(QString("INSERT INTO qoINTLPB (BuktiTLPB, TglTLPB, IdTPO, Void) VALUES ('LPB/%1', '2021-04-07', %2, %3)")
                 .arg(++numbers)
                 .arg(po)
                 .arg(isVoid ? 1 : 0));
        const int id = lastId("qoINTLPB", "IdTLPB");
        exec(QString("INSERT INTO qoINTLPBD (IdTLPB, IdTPOD, IdMBrg, Qty) VALUES (%1, %2, %3, %4)")
                 .arg(id)
                 .arg(line)
                 .arg(item)
                 .arg(qty));
        return id;
    }
    int purchase(int po, int line, int item, int qty, int idTLPB = 0)
    {
        exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdTPO, IdTLPB) VALUES ('BL/%1', '2021-04-08', %2, %3)")
                 .arg(++numbers)
                 .arg(po)
                 .arg(idTLPB));
        const int id = lastId("qoAPTBeli", "IdTBeli");
        exec(QString("INSERT INTO qoAPTBeliD (IdTBeli, IdTPOD, IdMBrg, Qty) VALUES (%1, %2, %3, %4)")
                 .arg(id)
                 .arg(line)
                 .arg(item)
                 .arg(qty));
        return id;
    }
    // "realised|open of A|open of B" of the order as the calling document sees it.
    QString seen(int po, const QString& code, int calling)
    {
        TTPO r;
        if (!db.GetByBukti(scalarText(QString("SELECT BuktiTPO FROM qoAPTPO WHERE IdTPO = %1").arg(po)), code, r,
                           QString(), calling))
            return "not found";
        const QString realised = scalarText(QString("SELECT IsTerealisasi FROM (%1) TPO WHERE IdTPO = %2")
                                                .arg(listSql(code, calling))
                                                .arg(po));
        QStringList open;
        TqoQuery q(nullptr, f->Connection);
        EXPECT_TRUE(q.OpenSQL(TDBTPOD::BuildSaldoSql(code, calling) + QString(" WHERE TPOD.IdTPO = %1 ORDER BY TPOD.IdTPOD").arg(po)));
        for (; !q.Eof(); q.Next())
            open << q.FieldByName("QtySaldo").AsString();
        return realised + "|" + open.join('|');
    }
    QString listSql(const QString& code, int calling)
    {
        QString sql;
        EXPECT_TRUE(db.BuildListSql(false, true, -1, code, calling, sql));
        return sql;
    }

    GlobalFixture f;
    TDBTPO db{nullptr, &f.global()};
    int lineA = 0, lineB = 0, numbers = 0;
};

// Realisation and open quantities: what live, non-void receipts and receipt-less purchases
// took, the calling document left out; an order is realised only when no line is left open.
TEST_F(PurchaseOrderTest, RealisationAndOpenQuantitiesLeaveTheCallingDocumentOut)
{
    struct Case {
        const char* why;
        std::function<int(PurchaseOrderTest&, int po)> taken;  // answers a document to call from
        const char* code;
        const char* seen;  // realised | open A | open B
    } cases[] = {
        {"nothing taken", [](PurchaseOrderTest&, int) { return 0; }, "", "0|10|10"},
        {"10 of 10 on both lines",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineA, 1, 10);
             return t.receipt(po, t.lineB, 2, 10);
         },
         "", "1|0|0"},
        {"6 of 10", [](PurchaseOrderTest& t, int po) { return t.receipt(po, t.lineA, 1, 6); }, "", "0|4|10"},
        {"two receipts make up a line",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineA, 1, 6);
             t.receipt(po, t.lineA, 1, 4);
             return t.receipt(po, t.lineB, 2, 10);
         },
         "", "1|0|0"},
        {"a void receipt takes nothing",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineB, 2, 10);
             return t.receipt(po, t.lineA, 1, 10, true);
         },
         "", "0|10|0"},
        {"the receipt being edited is left out",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineB, 2, 10);
             return t.receipt(po, t.lineA, 1, 10);
         },
         "IPB", "0|10|0"},
        {"another document's code leaves nothing out",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineB, 2, 10);
             return t.receipt(po, t.lineA, 1, 10);
         },
         "PBL", "1|0|0"},
        {"a purchase without a receipt takes, and is left out when it calls",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineA, 1, 10);
             return t.purchase(po, t.lineB, 2, 3);
         },
         "PBL", "0|0|10"},
        {"a purchase without a receipt counts for the others",
         [](PurchaseOrderTest& t, int po) {
             t.receipt(po, t.lineA, 1, 10);
             t.purchase(po, t.lineB, 2, 3);
             return 0;  // a new receipt
         },
         "IPB", "0|0|7"},
        {"a purchase of a receipt does not count twice",
         [](PurchaseOrderTest& t, int po) {
             const int r = t.receipt(po, t.lineA, 1, 4);
             return t.purchase(po, t.lineA, 1, 4, r);
         },
         "", "0|6|10"},
        {"a line received beyond its quantity makes up for no other",
         [](PurchaseOrderTest& t, int po) { return t.receipt(po, t.lineA, 1, 20); }, "", "0|0|10"},
    };
    for (const Case& c : cases) {
        SetUp();
        const int po = order();
        const int calling = c.taken(*this, po);
        EXPECT_EQ(seen(po, c.code, calling), QString::fromLatin1(c.seen)) << c.why;
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// Numbers: the counter first, per month of the order's date, drawn under the lock row inside
// the transaction; a deleted top number is drawn again; the whole counter is read and the
// format's last number ends the month's series with a message.
TEST_F(PurchaseOrderTest, NumbersRunPerMonthCounterFirstAndStopAtTheFormatsLimit)
{
    const auto draw = [this](const QDate& d, QString& message) {
        EXPECT_TRUE(f->Connection->StartTransaction());
        const QString n = db.NextBukti(d.startOfDay(), message);
        f->Connection->Rollback();
        return n;
    };
    QString message;
    EXPECT_EQ(draw(QDate(2021, 4, 6), message), "0001/PO-QAV/IV/21");
    order("0001/PO-QAV/IV/21");
    order("0002/PO-QAV/IV/21");
    order("0007/PO-QAV/I/21", "2021-01-10");
    EXPECT_EQ(draw(QDate(2021, 4, 30), message), "0003/PO-QAV/IV/21");
    EXPECT_EQ(draw(QDate(2021, 1, 1), message), "0008/PO-QAV/I/21");
    EXPECT_EQ(draw(QDate(2022, 4, 1), message), "0001/PO-QAV/IV/22");
    exec("UPDATE qoAPTPO SET Hapus = 1 WHERE BuktiTPO = '0002/PO-QAV/IV/21'");
    EXPECT_EQ(draw(QDate(2021, 4, 6), message), "0002/PO-QAV/IV/21");
    order("9999/PO-QAV/IV/21");
    EXPECT_EQ(draw(QDate(2021, 4, 6), message), "");
    EXPECT_EQ(message, "Nomor otomatis /PO-QAV/IV/21 sudah habis (terakhir 9999/PO-QAV/IV/21), data tidak bisa "
                       "disimpan.");
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

// The life cycle's rules: a receipt or a purchase naming the order refuses edit and delete
// (void ones too) and void (live ones only); a posted order refuses all with its own message.
TEST_F(PurchaseOrderTest, InUseRulesCountVoidReferrersOnlyForEditAndDelete)
{
    struct Case {
        const char* why;
        std::function<void(PurchaseOrderTest&, int po)> refer;
        bool countVoid;
        const char* message;  // empty: free
    } cases[] = {
        {"nothing names it", [](PurchaseOrderTest&, int) {}, true, ""},
        {"a receipt", [](PurchaseOrderTest& t, int po) { t.receipt(po, t.lineA, 1, 1); }, false,
         "PO Out 0001/PO-QAV/IV/21 sudah pernah digunakan pada transaksi penerimaan barang LPB/1."},
        {"a void receipt, before a void", [](PurchaseOrderTest& t, int po) { t.receipt(po, t.lineA, 1, 1, true); },
         false, ""},
        {"a void receipt, before an edit or delete",
         [](PurchaseOrderTest& t, int po) { t.receipt(po, t.lineA, 1, 1, true); }, true,
         "PO Out 0001/PO-QAV/IV/21 sudah pernah digunakan pada transaksi penerimaan barang LPB/1."},
        {"a purchase", [](PurchaseOrderTest& t, int po) { t.purchase(po, t.lineA, 1, 1); }, false,
         "PO Out 0001/PO-QAV/IV/21 sudah pernah digunakan pada transaksi pembelian BL/1."},
        {"a posted month",
         [](PurchaseOrderTest&, int) { exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2021-04-01', 1)"); },
         false, "PO Out 0001/PO-QAV/IV/21 sudah diposting."},
    };
    for (const Case& c : cases) {
        SetUp();
        numbers = 0;
        const int po = order();
        c.refer(*this, po);
        QString message;
        EXPECT_EQ(db.CheckInUse(po, "0001/PO-QAV/IV/21", c.countVoid, message), *c.message != 0) << c.why;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.why;
    }
}

// The reminder lists a purchase order due soon with what is still to come of each line; an
// order taken in full, or void, is not listed.
TEST_F(PurchaseOrderTest, TheReminderListsWhatIsStillToComeOfAnOrder)
{
    TqoGlobal& g = f.global();
    clearRightsTables(g);
    seedAll(g);
    TMUser dev;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
    exec("DELETE FROM qoINMBrg WHERE IdMBrg IN (1, 2) OR KdMBrg IN ('RM-A', 'RM-B')");
    exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, Aktif) VALUES (1, 'RM-A', 'Paku', 1), (2, 'RM-B', 'Baut', 1)");
    const QString twoDaysAgo = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
    const int open = order("PO-10", qPrintable(twoDaysAgo));
    const int openA = lineA, openB = lineB;
    receipt(open, openA, 1, 4);
    purchase(open, openA, 1, 3, 0);
    purchase(open, openB, 2, 10);
    const int full = order("PO-11", qPrintable(twoDaysAgo));
    purchase(full, lineA, 1, 10);
    purchase(full, lineB, 2, 10);
    order("PO-12", qPrintable(twoDaysAgo));
    exec("UPDATE qoAPTPO SET DeliveryTime = 5");
    exec("UPDATE qoAPTPO SET Void = 1 WHERE BuktiTPO = 'PO-12'");
    g.SettingInfo->SetReminderShowPOOut(1);

    ReminderSources() = TReminderSources();
    RegisterPurchasingModule();
    std::unique_ptr<TFormqoSYReminder> w(CreateForm<TFormqoSYReminder>(nullptr, &g, dev, 13, QString()));
    w->show();
    EXPECT_TRUE(w->CheckBoxPO->isVisibleTo(w.get()));
    std::map<QString, QString> shown;
    for (int r = 0; r < w->DataSource->rowCount(); ++r)
        shown[w->DataSource->Value(r, "BuktiTrans").toString()] =
            w->DataSource->Value(r, "Keterangan").toString() + " | " + w->DataSource->Value(r, "SisaWaktu").toString();
    EXPECT_EQ(shown, (std::map<QString, QString>{{"PO-10", "PO Out belum terkirim u/ brg Paku (3) | 3"}}));
    ReminderSources() = TReminderSources();
    exec("DELETE FROM qoINMBrg WHERE IdMBrg IN (1, 2)");
}

}  // namespace
