// A save whose node is cut off from the other two nodes at its COMMIT (scripts/test --cluster):
// the node answers an error while the others may commit the transaction once they go on.
// The clerk is told the truth as after a lost connection, and a clerk who does what he is told
// never stores a document twice, on any node. Each kind of document that goes through the
// entry base's save.
#include <QProcess>
#include <cstdio>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoLookupField.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoSQLFormat.h"
#include "inventory/qoINBrgLines.h"
#include "inventory/qoINTPenyesuaian.h"
#include "inventory/qoINTPenyesuaianInputForm.h"
#include "ledger/qoGLTJurnal.h"
#include "platform/data/qoMemDataSet.h"
#include "receivables/qoARTBPiutInputForm.h"
#include "sales/qoARTJualInputForm.h"
#include "tests/ledger_journals/LedgerTestSupport.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;
using namespace ledgertest;

namespace {

// The save's node; the test's own reads go through it too, once the others are back.
constexpr int kSaveNode = 0;
constexpr int kWaitMs = 10 * 60 * 1000;

QString clusterDir()
{
    return QString::fromLocal8Bit(qgetenv("OMBRIT_CLUSTER_DIR"));
}

// scripts/cluster Command on every node but the save's, all at once (a node let go waits until
// the other is back as well).
bool otherNodes(const char* Command)
{
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int node = 0; node < clusterNodes(); ++node) {
        if (node == kSaveNode)
            continue;
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessChannelMode(QProcess::ForwardedChannels);
        runs.back()->start(sourceDir() + QStringLiteral("/scripts/cluster"),
                           {QLatin1String(Command), clusterDir(), QString::number(node + 1)});
    }
    bool ok = true;
    for (auto& r : runs)
        ok = r->waitForFinished(kWaitMs) && r->exitStatus() == QProcess::NormalExit && r->exitCode() == 0 && ok;
    return ok;
}

// One kind of document, saved through its entry window: Open makes the window with everything
// typed but the remark; its header table and number column.
struct Kind {
    const char* why;
    const char* table;
    const char* number;
    std::function<TFormqoTransInput*(TqoGlobal&, TMUser&)> open;
};

template <class TWindow, class TRecord>
TWindow* window(TqoGlobal& G, TMUser& User, int MenuId)
{
    // The record lives as long as the test's window, which it outlives.
    static TRecord record;
    record = TRecord();
    TWindow* w = CreateForm<TWindow>(nullptr, &G, &User, MenuId, &record, 1);
    w->show();
    return w;
}

const Kind kKinds[] = {
    {"a journal", "qoGLTJurnal", "BuktiTJurnal",
     [](TqoGlobal& G, TMUser& User) -> TFormqoTransInput* {
         auto* w = window<TFormqoGLTJurnalInput, TTJurnal>(G, User, 911);
         w->EditTgl->setDateTime(at(2019, 5, 6));
         withLines({{0, 1, 11, 0, "10", "0", "debit"}, {0, 1, 0, 12, "0", "10", "credit"}})(*w);
         return w;
     }},
    {"a stock adjustment", "qoINTPenyesuaian", "BuktiTPenyesuaian",
     [](TqoGlobal& G, TMUser& User) -> TFormqoTransInput* {
         auto* w = window<TFormqoINTPenyesuaianInput, TTPenyesuaian>(G, User, 113);
         w->EditTgl->setDateTime(at(2019, 5, 6));
         TypeLine(*w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"HrgStn", "1000"}, {"Keterangan", "masuk"}});
         return w;
     }},
    {"a sales invoice", "qoARTJual", "BuktiTJual",
     [](TqoGlobal& G, TMUser& User) -> TFormqoTransInput* {
         auto* w = window<TFormqoARTJualInput, TTJual>(G, User, 313);
         EXPECT_TRUE(w->Sales->Take("S-1"));
         EXPECT_TRUE(w->Customer->Take("CUS-1"));
         TypeLine(*w, {{"KdMBrg", "PAKU"}, {"Qty", "1"}, {"HrgStn", "1000"}});
         return w;
     }},
    {"a receipt of payment", "qoARTBPiut", "BuktiTBPiut",
     [](TqoGlobal& G, TMUser& User) -> TFormqoTransInput* {
         auto* w = window<TFormqoARTBPiutInput, TTBPiut>(G, User, 322);
         w->EditTgl->setDateTime(at(2019, 6, 10));
         EXPECT_TRUE(w->Customer->Take("CUS-1"));
         TypeLine(*w, {{"BuktiTRef", "INV-1"}});
         EXPECT_TRUE(w->ClientDataSet->Post());
         // Cash of what the invoice is owed, 1,000.
         TqoMemDataSet& means = *w->ClientDataSetBayar;
         w->DBGridBayar->setFocus();
         means.Append();
         for (int column = 0; column < w->DataSourceBayar->columnCount(); ++column) {
             const QString field = w->DataSourceBayar->Columns()[column].FieldName;
             if (field == QLatin1String("KdMRef") || field == QLatin1String("Jml"))
                 w->DataSourceBayar->setData(w->DataSourceBayar->index(means.CurrentRow(), column),
                                             field == QLatin1String("Jml") ? QStringLiteral("1000") : QStringLiteral("KAS-1"));
         }
         EXPECT_TRUE(means.Post());
         return w;
     }},
};

class CommitCutOff : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
        ASSERT_FALSE(clusterDir().isEmpty());
        pinNode(kSaveNode);
        for (const char* t : {"qoGLTJurnal", "qoGLTJurnalD", "qoINTPenyesuaian", "qoINTPenyesuaianD", "qoARTJual",
                              "qoARTJualD", "qoARTBPiut", "qoARTBPiutDI", "qoARTBPiutDB", "qoARMCust", "qoARMSales",
                              "qoKBMKas", "qoGLMCurrency", "qoINMBrg", "qoINMStn", "qoINTSABrg", "qoSYLogTrans",
                              "qoGLPosting"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault) VALUES (1, 'IDR', 'Rupiah', 1)");
        exec("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)");
        // The invoice the receipt pays.
        exec("INSERT INTO qoARTJual (IdTJual, BuktiTJual, TglTJual, Netto, IdMCust, IdMCurrency, Kurs, CaraBayar, "
             "CaraBayarTempo) VALUES (1, 'INV-1', '2019-06-01', 1000, 1, 1, 1, 2, 30)");
        exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif) VALUES (1, 'PCS', 'Pieces', 1)");
        exec("INSERT INTO qoINMBrg (IdMBrg, KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES (1, 'PAKU', 'Paku', 1, 1, 1)");
        exec("INSERT INTO qoINTSABrg (IdMBrg, TglTSABrg, Qty) VALUES (1, '2019-01-01', 100)");
        exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, IdMCurrencyDefault, CaraBayar, CaraBayarTempo, Aktif) "
             "VALUES (1, 'CUS-1', 'Customer satu', 1, 2, 30, 1)");
        exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)");
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 13, '1301', 'Koreksi', 1)");
        exec("DELETE FROM qoSYSettingInfo WHERE Item = 'IdMPrkKoreksiPersediaan'");
        exec("INSERT INTO qoSYSettingInfo (Item, Value) VALUES ('IdMPrkKoreksiPersediaan', 13)");
        ASSERT_TRUE(w.connect(kSaveNode));
        ASSERT_TRUE(TDBMUser(nullptr, w.global.get()).GetById(TDBMUser::DeveloperId, user));
    }

    // The window of the kind, typed in full with the remark Tag, after F2.
    std::unique_ptr<TFormqoTransInput> saved(const QString& Tag)
    {
        std::unique_ptr<TFormqoTransInput> win(GetParam().open(*w.global, user));
        win->EditKeterangan->setPlainText(Tag);
        win->ActionSave->trigger();
        return win;
    }
    QStringList told() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Shown& m : dialogs.shown)
            texts << m.text;
        return texts;
    }
    // The numbers of the kind's documents with the remark Tag.
    static QString storedSql(const QString& Tag)
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE Keterangan = ").arg(GetParam().number, GetParam().table) +
               SqlStr(Tag);
    }

    ScriptedDialogs dialogs;
    Workstation w;
    TMUser user;
};

TEST_P(CommitCutOff, TheClerkIsToldTheTruthAndNeverStoresTwice)
{
    const Kind& kind = GetParam();
    SCOPED_TRACE(kind.why);
    TqoDBMySQL* c = w.global->Connection;
    // The reconnect dialog: the clerk waits until the other nodes are back, then connects to
    // the same node again.
    int prompts = 0;
    bool stalled = false;
    c->SetPrompt([&](TqoDBSettingValues&) {
        ++prompts;
        if (stalled) {
            EXPECT_TRUE(otherNodes("resume"));
            stalled = false;
        }
        return prompts < 100;
    });
    // At the save's first COMMIT the other nodes stop.
    c->TestBeforeCommit = [&] {
        if (stalled || prompts > 0)
            return;
        stalled = otherNodes("stall");
        EXPECT_TRUE(stalled);
    };
    const QString tag = QStringLiteral("cut off at commit");
    const auto win = saved(tag);
    c->TestBeforeCommit = nullptr;
    if (stalled)
        EXPECT_TRUE(otherNodes("resume"));
    EXPECT_GT(prompts, 0) << "the save's node came back through the reconnect";
    // A clerk told to save again does so; the window still holds the input.
    const QStringList saveAgain = {TFormqoEntry::LostConnectionText, TqoDBMySQL::ConflictText(),
                                   TqoDBMySQL::FaultText(TqoDBMySQL::TFault::ConnectionLost),
                                   TqoDBMySQL::FaultText(TqoDBMySQL::TFault::NodeLost)};
    if (win->isVisible() && !told().isEmpty() && saveAgain.contains(told().last()))
        win->ActionSave->trigger();
    EXPECT_FALSE(win->isVisible()) << qPrintable(told().join('\n'));
    const QString sql = storedSql(tag);
    const QStringList stored = rowTexts(sql);
    ASSERT_EQ(stored.size(), 1) << "one document, never two";
    std::printf("%s: the COMMIT %s\n", kind.why,
                c->LostCommit() == TqoDBMySQL::TLostCommit::Taken ? "took" : "was undone, the save ran again");
    // Its COMMIT took: told so with its number; undone: saved again quietly.
    EXPECT_EQ(told(), c->LostCommit() == TqoDBMySQL::TLostCommit::Taken
                        ? QStringList{TFormqoEntry::SavedAfterLostConnectionText(stored.first())}
                        : QStringList{});
    for (int node = 0; node < clusterNodes(); ++node) {
        SCOPED_TRACE(node + 1);
        pinNode(node);
        QSqlDatabase db = openConnection(QStringLiteral("node%1").arg(node));
        pinNode(kSaveNode);
        EXPECT_EQ(rowTexts(sql, db), stored);
        db.close();
    }
}

// The node answers an error at COMMIT although the cluster took the save, as when it is cut off
// from the others just after they got it: the clerk is told it is stored, with its number, and
// the save is not run again.
TEST_P(CommitCutOff, AnErrorAnsweredAtACommitThatTookIsToldAsStored)
{
    SCOPED_TRACE(GetParam().why);
    TqoDBMySQL* c = w.global->Connection;
    int answers = 0;
    c->TestAnswerLost = [&] { return ++answers == 1; };
    c->TestAnswerError = QSqlError(QString(),
                                   QStringLiteral("Error while appending streaming replication fragment "
                                                  "(provider status: Not connected to Primary Component)"),
                                   QSqlError::StatementError, QStringLiteral("1180"));
    const QString tag = QStringLiteral("answered an error");
    const auto win = saved(tag);
    c->TestAnswerLost = nullptr;
    c->TestAnswerError = QSqlError();
    EXPECT_EQ(answers, 1) << "one COMMIT";
    EXPECT_FALSE(win->isVisible());
    const QStringList stored = rowTexts(storedSql(tag));
    ASSERT_EQ(stored.size(), 1) << "one document, never two";
    EXPECT_EQ(told(), QStringList{TFormqoEntry::SavedAfterLostConnectionText(stored.first())});
}

INSTANTIATE_TEST_SUITE_P(Cluster, CommitCutOff, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& Info) {
                             return std::string(Info.param.table);
                         });

}  // namespace
