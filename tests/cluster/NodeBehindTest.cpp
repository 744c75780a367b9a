// A node that has not yet applied what another node committed (scripts/test --cluster): the
// connection's probe and the records of the reference masters are read at once, as the node
// has them; every other read and a save's transaction wait until it has caught up; a save's
// reads before its transaction wait once, at the first.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "app/qoModules.h"
#include "forms/qoLookupField.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoBackUpMySQL.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/query/qoTransaction.h"
#include "ledger/qoGLMPrk.h"
#include "parties/qoARMCust.h"
#include "tests/support/DbScript.h"
#include "tests/support/EntryReads.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/HeldNode.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

namespace {

constexpr int kWriterNode = 0;
constexpr int kBehindNode = 1;

TEST(NodeBehind, ReferenceRecordsAreReadAtOnceEverythingElseWaits)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    exec("DELETE FROM qoSYMUser WHERE KdMUser = 'ANI'");
    exec("INSERT INTO qoSYMUser (KdMUser, NmMUser, Aktif) VALUES ('ANI', 'Ani', 1)");
    const int user = scalar("SELECT IdMUser FROM qoSYMUser WHERE KdMUser = 'ANI'").toInt();
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 13, '1301', 'Kas', 1)");

    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TDBMUser users(nullptr, w.global.get());
    TDBMPrk accounts(nullptr, w.global.get());
    TMUser u;
    TMPrk a;
    // Read with the node's wait: both rows have reached it.
    ASSERT_TRUE(accounts.GetById(13, a));
    ASSERT_TRUE(users.GetById(user, u));

    {
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        // Straight on the writer's node: the test's own writes wait for every node.
        QSqlQuery writer(nodeConnection(kWriterNode, QStringLiteral("behind-writer"), true));
        ASSERT_TRUE(writer.exec("UPDATE qoSYMUser SET NmMUser = 'Ani Lestari' WHERE IdMUser = " + QString::number(user)));
        ASSERT_TRUE(writer.exec("UPDATE qoGLMPrk SET NmMPrk = 'Kas Besar' WHERE IdMPrk = 13"));
        const ShortCausalWait shortWait(kBehindNode);

        TqoQuery q(nullptr, w.global->Connection);
        EXPECT_TRUE(q.TestConnection());
        q.Close();
        ASSERT_TRUE(users.GetById(user, u));
        EXPECT_EQ(u.NmMUser, "Ani") << "as the node has it";
        EXPECT_EQ(dialogs.errors(), QStringList());

        EXPECT_FALSE(accounts.GetById(13, a)) << "the account's read waits for the node";
        EXPECT_FALSE(dialogs.errors().isEmpty());
        dialogs.clear();
        TqoTransaction save(w.global->Connection);
        EXPECT_FALSE(save.Started()) << "a save waits for the node";
        dialogs.clear();
    }

    // Caught up, the node answers with the other node's writes.
    w.global->Connection->ClearConflict();
    ASSERT_TRUE(accounts.GetById(13, a));
    EXPECT_EQ(a.NmMPrk, "Kas Besar");
    ASSERT_TRUE(users.GetById(user, u));
    EXPECT_EQ(u.NmMUser, "Ani Lestari");
    exec("DELETE FROM qoSYMUser WHERE KdMUser = 'ANI'");
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
}

// A save (TqoOneWait, as an entry window's) waits for the node at its first read outside
// its transaction; its later reads there answer as the node has it, its transaction waits
// still; outside a save every read waits again.
TEST(NodeBehind, ASavesReadsWaitOnceItsTransactionAlways)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
    exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES (0, 13, '1301', 'Kas', 1)");

    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TqoDBMySQL* connection = w.global->Connection;
    TDBMPrk accounts(nullptr, w.global.get());
    TMPrk a;
    {
        auto save = std::make_optional<TqoOneWait>(connection);
        ASSERT_TRUE(accounts.GetById(13, a)) << "the first read waits, and the row has reached the node";
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        QSqlQuery writer(nodeConnection(kWriterNode, QStringLiteral("behind-writer"), true));
        ASSERT_TRUE(writer.exec("UPDATE qoGLMPrk SET NmMPrk = 'Kas Besar' WHERE IdMPrk = 13"));
        const ShortCausalWait shortWait(kBehindNode);

        ASSERT_TRUE(accounts.GetById(13, a));
        EXPECT_EQ(a.NmMPrk, "Kas") << "as the node has it";
        TqoQuery q(nullptr, connection);
        ASSERT_TRUE(q.OpenSQL(QStringLiteral(
            "SET STATEMENT max_statement_time = 10 FOR SELECT NmMPrk FROM qoGLMPrk WHERE IdMPrk = 13")));
        EXPECT_EQ(q.FieldByName(QStringLiteral("NmMPrk")).AsString(), "Kas");
        q.Close();
        {
            const TqoOneWait nested(connection);
        }
        EXPECT_TRUE(accounts.GetById(13, a)) << "a scope inside the save ends nothing";
        EXPECT_EQ(dialogs.errors(), QStringList());
        {
            TqoTransaction tr(connection);
            EXPECT_FALSE(tr.Started()) << "the save's transaction waits";
        }
        dialogs.clear();
        connection->ClearConflict();

        save.reset();
        EXPECT_FALSE(accounts.GetById(13, a)) << "after the save every read waits";
        dialogs.clear();
        save.emplace(connection);
        EXPECT_FALSE(accounts.GetById(13, a)) << "the next save's first read waits";
        dialogs.clear();
        connection->ClearConflict();
        save.reset();
    }
    ASSERT_TRUE(accounts.GetById(13, a));
    EXPECT_EQ(a.NmMPrk, "Kas Besar");
    exec("DELETE FROM qoGLMPrk WHERE IdMPrk = 13");
}

// A look-up of a typed code on a node behind, whose wait for the others runs out: the clerk is
// told once that this look-up cannot be done now, naming it, never that a save was undone, and
// the typed code stays in its field; once the node has caught up, leaving the field takes it.
TEST(HeldNodeLookUp, ALookUpThatWaitsOutTheNodeIsToldOnceAndKeepsTheCode)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    exec("DELETE FROM qoARMCust WHERE KdMCust = 'C-TAHAN'");
    ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust, Aktif) VALUES ('C-TAHAN', 'Toko Tahan', 1)"));

    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TDBMCust customers(nullptr, w.global.get());
    QWidget window;
    auto* field = new TqoLookupField(&window, w.global.get(), &customers, QStringLiteral("MCust"));
    field->Subject = QStringLiteral("Customer");
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60000));

    // Typed, then left for the next field (the leave check) or re-checked by a save.
    const struct {
        const char* how;
        bool left;
    } ways[] = {{"left by Tab", true}, {"the save's re-check", false}};
    {
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        const ShortCausalWait shortWait(kBehindNode);
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            dialogs.clear();
            field->Edit->setFocus();
            field->Edit->clear();
            QTest::keyClicks(field->Edit, QStringLiteral("c-tahan"));
            if (way.left)
                next->setFocus(Qt::TabFocusReason);
            else
                EXPECT_FALSE(field->Recheck());
            ASSERT_EQ(dialogs.shown.size(), 1) << "said once";
            const QString said = dialogs.errors().value(0);
            EXPECT_TRUE(said.contains(QStringLiteral("Customer C-TAHAN tidak dapat dibaca sekarang"))) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("tersimpan"))) << "no save was undone: " << said.toStdString();
            EXPECT_EQ(field->Edit->text(), QStringLiteral("C-TAHAN"));
            EXPECT_EQ(field->Id(), 0);
            EXPECT_EQ(window.focusWidget(), field->Edit);
        }
    }

    // Caught up: the code still typed is taken as the field is left.
    w.global->Connection->ClearConflict();
    dialogs.clear();
    next->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(field->LabelNama->text(), QStringLiteral("Toko Tahan"));
    EXPECT_NE(field->Id(), 0);
    exec("DELETE FROM qoARMCust WHERE KdMCust = 'C-TAHAN'");
}

// The entry windows opened for a new row, and a line made in them, on a node behind whose wait
// for the others runs out: each told once that the data cannot be read now. Opening said the
// save's words three times (journal, adjustment, purchase) or six (invoice, receipt, payment),
// and the adjustment's new line said them for its account before its item's look-up.
TEST(HeldNodeLookUp, AnEntryWindowOpenedAndALineMadeAreToldOnceAsReads)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    RegisterEveryModule();
    pinNode(kWriterNode);
    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, w.global.get()).GetById(TDBMUser::DeveloperId, user));
    {
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        const ShortCausalWait shortWait(kBehindNode);
        ExpectEntriesToldOnceAsReads(*w.global, user, dialogs);
    }
    w.global->Connection->ClearConflict();
}

// A stored journal opened from its list on a node behind whose wait for the others runs out:
// the list's read of its row said the save's words. Told once as a read, and no window opens.
TEST(HeldNodeLookUp, AStoredDocumentsRowTheListCannotReadIsToldOnceAsARead)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    RegisterEveryModule();
    pinNode(kWriterNode);
    exec("DELETE FROM qoGLTJurnal WHERE BuktiTJurnal = 'JU-TAHAN'");
    ASSERT_TRUE(exec("INSERT INTO qoGLTJurnal (BuktiTJurnal, TglTJurnal, Total) VALUES ('JU-TAHAN', NOW(), 10)"));
    const int id = scalar("SELECT IdTJurnal FROM qoGLTJurnal WHERE BuktiTJurnal = 'JU-TAHAN'").toInt();
    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, w.global.get()).GetById(TDBMUser::DeveloperId, user));
    std::unique_ptr<HeldNode> held;
    std::optional<ShortCausalWait> shortWait;
    ExpectStoredRowToldOnceAsARead(*w.global, user, dialogs, id, QStringLiteral("JU-TAHAN"), [&] {
        held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        shortWait.emplace(kBehindNode);
    });
    shortWait.reset();
    held.reset();
    w.global->Connection->ClearConflict();
    exec("DELETE FROM qoGLTJurnal WHERE BuktiTJurnal = 'JU-TAHAN'");
}

// The Back Up on a node behind whose wait for the others runs out: nothing was being saved, and
// the clerk is told that the data of the Back Up cannot be read now, never a save's words; no
// file is written. Once the node has caught up the same Back Up is written.
TEST(HeldNodeBackUp, TheProgramsBackUpIsToldAsARead)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    ScriptedDialogs dialogs;
    Workstation w;
    ASSERT_TRUE(w.connect(kBehindNode));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("BackUpDB_tertahan.sql"));
    TqoBackUpMySQL backUp(nullptr, w.global.get());
    {
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        const ShortCausalWait shortWait(kBehindNode);
        dialogs.fileNames.push_back(file);
        EXPECT_FALSE(backUp.Run(true));
        EXPECT_EQ(dialogs.errors(),
                  QStringList({QStringLiteral("Data untuk back up tidak dapat dibaca sekarang karena sedang dikunci atau "
                                              "ditunggu server database. Silakan ulangi beberapa saat lagi."),
                               QStringLiteral("Back up database gagal.")}));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    w.global->Connection->ClearConflict();
    dialogs.clear();
    dialogs.fileNames.push_back(file);
    EXPECT_TRUE(backUp.Run(false)) << dialogs.errors().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
}

// scripts/db backup on a node behind whose wait for the others runs out: said in its own words,
// none of the server's, with exit code 1 and no file.
TEST(HeldNodeBackUp, ScriptsDbBackupSaysTheNodeIsBehind)
{
    ASSERT_GT(clusterNodes(), 2) << "run through scripts/test --cluster";
    pinNode(kWriterNode);
    const QString node = qEnvironmentVariable("OMBRIT_CLUSTER_DIR") + QStringLiteral("/node%1").arg(kBehindNode + 1);
    QTemporaryDir folder;
    QProcessEnvironment env;
    env.insert(QStringLiteral("OMBRIT_BACKUP_DIR"), folder.path());
    QString output;
    int code = -2;
    {
        auto held = std::make_unique<HeldNode>(kBehindNode, kWriterNode);
        ASSERT_TRUE(held->ok()) << held->error().toStdString();
        const ShortCausalWait shortWait(kBehindNode);
        code = runDb(QStringLiteral("backup"), {databaseName(), folder.path()}, &output, env, node);
    }
    EXPECT_EQ(code, 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("db: this node of the cluster is behind the others: its wait for what they "
                                               "committed ran out; nothing of %1 was written\n")
                                    .arg(databaseName())))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Lock wait timeout"))) << output.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
