// Two workstations taking from the same source or the same stock at the same moment, each a
// process of its own saving through the real windows, 20 rounds: delivery notes drawn from one
// sales order, delivery notes of one item, and an invoice beside a delivery note of one item.
// Nothing is delivered beyond the order and no item goes below 0 without the stock question
// answered Yes (the scripted clerk answers No).
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>
#include <memory>

#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINMBrg.h"
#include "deliveries/qoINTSJInputForm.h"
#include "platform/data/qoMemDataSet.h"
#include "sales/qoARTJualInputForm.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SaveAgain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kClerk = TDBMUser::DeveloperId;
constexpr int kRounds = 20;
constexpr int kNoteMenu = 112;
constexpr int kInvoiceMenu = 313;

QString code(const QString& Prefix, int Round) { return Prefix + QString::number(Round); }

// The salesman, the customer and one line of Qty of the item Item, typed into a sales-side window.
template <class TWindow>
bool typeOneLine(TWindow& w, const QString& Item, int Qty)
{
    if (!w.Sales->Take("S-1") || !w.Customer->Take("CUS-1")) return false;
    TqoMemDataSet& ds = *w.ClientDataSet;
    if (!ds.Append() || !w.Lines->TakeKode(Item)) return false;
    ds.FieldByName("Qty").SetAsInteger(Qty);
    return ds.Post();
}

// One save of a delivery note: drawn from the order Order, or one line of Qty of the item Item.
bool saveNote(TqoGlobal* Global, TMUser* User, const QString& Order, const QString& Item, int Qty)
{
    TTSJ r;
    std::unique_ptr<TFormqoINTSJInput> w(CreateForm<TFormqoINTSJInput>(nullptr, Global, User, kNoteMenu, &r, 1));
    w->show();
    if (!Order.isEmpty()) {
        w->EditBuktiTSO->setText(Order);
        emit w->EditBuktiTSO->editingFinished();
    } else if (!typeOneLine(*w, Item, Qty)) {
        return false;
    }
    w->ActionSave->trigger();
    return !w->isVisible();
}

// One save of an invoice without a note: one line of Qty of the item Item.
bool saveInvoice(TqoGlobal* Global, TMUser* User, const QString& Item, int Qty)
{
    TTJual r;
    std::unique_ptr<TFormqoARTJualInput> w(CreateForm<TFormqoARTJualInput>(nullptr, Global, User, kInvoiceMenu, &r, 1));
    w->show();
    if (!typeOneLine(*w, Item, Qty)) return false;
    w->ActionSave->trigger();
    return !w->isVisible();
}

// A workstation: Args are what it saves each round ("order-note": a note drawn from order
// SO-<round>; "note" or "invoice": 10 pieces of the item <prefix><round>) and the item prefix.
// It prints every message it was shown; its exit code is 0 unless it could not start.
const bool kStockWorkstation = RegisterChildRole(QStringLiteral("stock-workstation"), [](const QStringList& Args) {
    const QString kind = Args.value(0), prefix = Args.value(1);
    ScriptedDialogs dialogs;
    Workstation ws;
    TMUser user;
    if (!ws.connect() || !TDBMUser(nullptr, ws.global.get()).GetById(kClerk, user) || !ReadyThenWait()) return 100;
    SaveAgain again(ws.global->Connection);
    for (int round = 1; round <= kRounds; ++round)
        again([&] {
            if (kind == "invoice") return saveInvoice(ws.global.get(), &user, code(prefix, round), 10);
            if (kind == "order-note") return saveNote(ws.global.get(), &user, code("SO-", round), QString(), 0);
            return saveNote(ws.global.get(), &user, QString(), code(prefix, round), 10);
        });
    for (const ScriptedDialogs::Shown& m : dialogs.shown) std::printf("%s\n", qPrintable(m.text));
    return 0;
});

class TwoWorkstationsStockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"qoARTJual", "qoARTJualD", "qoINTSJ", "qoINTSJD", "qoARTSO", "qoARTSOD", "qoARTPenawaran",
                              "qoARTPenawaranD", "qoINTLPB", "qoINTLPBD", "qoARTRJual", "qoARTRJualD", "qoARMCust",
                              "qoARMSales", "qoINMBrg", "qoINMStn", "qoINTSABrg", "qoINTPenyesuaian",
                              "qoINTPenyesuaianD", "qoSYLogTrans", "qoGLPosting"})
            exec(QString("DELETE FROM ") + t);
        exec("INSERT INTO qoINMStn (KdMStn, NmMStn, Aktif) VALUES ('PCS', 'Pieces', 1)");
        exec("INSERT INTO qoARMCust (KdMCust, NmMCust, CaraBayar, CaraBayarTempo, Aktif) VALUES "
             "('CUS-1', 'Customer satu', 2, 30, 1)");
        exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)");
    }

    // Items <prefix>1 .. <prefix>20, each with Stock pieces.
    static void items(const QString& Prefix, int Stock)
    {
        for (int round = 1; round <= kRounds; ++round)
            exec(QString("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) SELECT '%1', '%1', IdMStn, 1, 1 "
                         "FROM qoINMStn").arg(code(Prefix, round)));
        exec(QString("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty) SELECT IdMBrg, '2024-01-01', %1 FROM qoINMBrg "
                     "WHERE KdMBrg LIKE '%2%'").arg(Stock).arg(Prefix));
    }

    // Runs two workstations of the kinds given on the items of Prefix; both must run to the end,
    // the loser told in the system's words, never the server's (the driver's "QMYSQL: ...").
    static void race(const QString& First, const QString& Second, const QString& Prefix)
    {
        auto children = StartTogether(QStringLiteral("stock-workstation"), {{First, Prefix}, {Second, Prefix}});
        ASSERT_EQ(children.size(), 2u);
        for (auto& child : children) {
            ASSERT_TRUE(child->waitForFinished(10 * 60 * 1000));
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().right(2000).toStdString();
            const QString told = QString::fromUtf8(child->readAllStandardOutput());
            EXPECT_FALSE(told.contains(QStringLiteral("QMYSQL"))) << qPrintable(told);
        }
    }

    // Each item of Prefix with its stock, "<code>|<stock>".
    QStringList stocks(const QString& Prefix)
    {
        TDBMBrg db(nullptr, &f.global(), 1);
        QStringList out;
        for (int round = 1; round <= kRounds; ++round) {
            const int id = scalar(QString("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = '%1'").arg(code(Prefix, round))).toInt();
            qint64 qty = -1;
            EXPECT_TRUE(db.GetStockQty(id, QString(), 0, qty));
            out << code(Prefix, round) + '|' + QString::number(qty);
        }
        return out;
    }
    static QStringList each(const QString& Prefix, const QString& Value)
    {
        QStringList out;
        for (int round = 1; round <= kRounds; ++round) out << code(Prefix, round) + '|' + Value;
        return out;
    }

    GlobalFixture f;
};

// Two notes drawn from one order of 10 at once: the order is delivered once, 10 of 10.
TEST_F(TwoWorkstationsStockTest, NotesFromOneOrderDeliverItOnce)
{
    items("ORD-", 1000);
    for (int round = 1; round <= kRounds; ++round) {
        exec(QString("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdMSales, IdMCust) SELECT '%1', '2024-03-01', "
                     "(SELECT IdMSales FROM qoARMSales), (SELECT IdMCust FROM qoARMCust)").arg(code("SO-", round)));
        exec(QString("INSERT INTO qoARTSOD (IdTSO, IdMBrg, Qty, HrgStn, SubTotal) SELECT (SELECT MAX(IdTSO) FROM qoARTSO), "
                     "IdMBrg, 10, 100, 1000 FROM qoINMBrg WHERE KdMBrg = '%1'").arg(code("ORD-", round)));
    }
    race("order-note", "order-note", "ORD-");
    // Per order its delivered quantity.
    EXPECT_EQ(rowTexts("SELECT CONCAT(o.BuktiTSO, '|', Coalesce(SUM(d.Qty), 0)) FROM qoARTSO o "
                       "JOIN qoARTSOD od ON (od.IdTSO = o.IdTSO) "
                       "LEFT JOIN qoINTSJD d ON (d.IdTSOD = od.IdTSOD) "
                       "GROUP BY o.IdTSO ORDER BY o.IdTSO"),
              each("SO-", "10"));
}

// Two notes of 10 of an item with 10 in stock at once: one goes, the other is refused.
TEST_F(TwoWorkstationsStockTest, NotesOfOneItemNeverTakeItBelowZero)
{
    items("STK-", 10);
    race("note", "note", "STK-");
    EXPECT_EQ(stocks("STK-"), each("STK-", "0"));
}

// An invoice without a note and a note, each of 10 of an item with 10 in stock, at once.
TEST_F(TwoWorkstationsStockTest, AnInvoiceBesideANoteNeverTakesTheItemBelowZero)
{
    items("INV-", 10);
    race("invoice", "note", "INV-");
    EXPECT_EQ(stocks("INV-"), each("INV-", "0"));
}

// An invoice drawn from a note whose rest another invoice took meanwhile: the save reads what
// is left of the note again and refuses the excess, the window and its lines kept.
TEST_F(TwoWorkstationsStockTest, AnInvoiceOverWhatIsLeftOfItsNoteIsRefused)
{
    items("SJ-", 0);
    const QString item = scalarText("SELECT IdMBrg FROM qoINMBrg WHERE KdMBrg = 'SJ-1'");
    exec("INSERT INTO qoINTSJ (BuktiTSJ, TglTSJ, JenisTSJ, IdMSales, IdMCust) SELECT 'SJ/NOTE/1', '2024-03-04', 0, "
         "(SELECT IdMSales FROM qoARMSales), (SELECT IdMCust FROM qoARMCust)");
    exec("INSERT INTO qoINTSJD (IdTSJ, IdMBrg, Qty, HrgStnAcuan) SELECT MAX(IdTSJ), " + item + ", 10, 100 FROM qoINTSJ");
    TMUser user;
    TDBMUser(nullptr, &f.global()).GetById(kClerk, user);
    TTJual r;
    std::unique_ptr<TFormqoARTJualInput> w(
        CreateForm<TFormqoARTJualInput>(nullptr, &f.global(), &user, kInvoiceMenu, &r, 1));
    w->show();
    w->EditBuktiTSJ->setText("SJ/NOTE/1");
    emit w->EditBuktiTSJ->editingFinished();
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 10);

    // Another workstation's invoice takes 4 of the note.
    exec("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust, IdTSJ) SELECT 'INV/OTHER', '2024-03-05', IdMCust, IdTSJ "
         "FROM qoINTSJ");
    exec("INSERT INTO qoARTJualD (IdTJual, IdTSJD, IdMBrg, Qty) SELECT (SELECT IdTJual FROM qoARTJual), IdTSJD, IdMBrg, 4 "
         "FROM qoINTSJD");
    f.dialogs.clear();
    w->ActionSave->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning),
              QStringList{"Qty Barang SJ-1 lebih besar dari sisa Surat Jalan SJ/NOTE/1 yaitu 6, data tidak bisa disimpan."});
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 10) << "the input stays";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM qoARTJual").toInt(), 1);
}

}  // namespace
