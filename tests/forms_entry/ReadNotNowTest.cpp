// A read that waits out the lock time while an entry window opens, or while a new line takes its
// first value, is no save: the clerk is told once that the data cannot be read now, and the
// window or the line goes on.
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include "app/qoModules.h"
#include "forms/qoEntryForm.h"
#include "foundation/qoSYMUser.h"
#include "tests/support/EntryReads.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/SessionNode.h"
#include "tests/support/TestDatabase.h"

using namespace ombrit::test;

// Another session holds the tables of the lines, the accounts and the items; the window's reads
// give up after a second. The journal, the stock adjustment, the purchase, the sales invoice,
// the receipt and the payment each said the save's words as they opened (the widths of their
// text columns, the empty lines of the new document), and the adjustment again for the new
// line's account before its item's look-up said its own.
TEST(ReadNotNow, AnEntryWindowOpenedAndALineMadeAreToldOnceAsReads)
{
    RegisterEveryModule();
    GlobalFixture f;
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    QSqlDatabase holder = connectionOnNodeOf(f.global().Connection->Handle(), QStringLiteral("read-lock-holder"));
    ASSERT_TRUE(QSqlQuery(f.global().Connection->Handle()).exec("SET SESSION lock_wait_timeout = 1"));
    ASSERT_TRUE(QSqlQuery(holder).exec(
        "LOCK TABLES qoGLTJurnalD WRITE, qoINTPenyesuaianD WRITE, qoAPTBeliD WRITE, qoARTJualD WRITE, "
        "qoARTBPiutDI WRITE, qoARTBPiutDB WRITE, qoAPTBHutDI WRITE, qoAPTBHutDB WRITE, qoGLMPrk WRITE, "
        "qoINMBrg WRITE"));
    ExpectEntriesToldOnceAsReads(f.global(), user, f.dialogs);
    ASSERT_TRUE(QSqlQuery(holder).exec("UNLOCK TABLES"));
}

// A stored journal opened for editing while its lines cannot be read: the window said so once
// and went on without them, and F2 then saved the journal with no lines at all. It is shown
// for viewing only, and nothing of it changes.
TEST(ReadNotNow, AStoredDocumentNotReadWholeIsOnlyShown)
{
    RegisterEveryModule();
    GlobalFixture f;
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    QSqlQuery q(f.global().Connection->Handle());
    ASSERT_TRUE(q.exec("INSERT INTO qoGLTJurnal (BuktiTJurnal, TglTJurnal, Total) VALUES ('JU-READ', NOW(), 10)"));
    const int id = q.lastInsertId().toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO qoGLTJurnalD (IdTJurnal) VALUES (%1), (%1)").arg(id)));
    const auto lines = [&] {
        QSqlQuery c(f.global().Connection->Handle());
        c.exec(QStringLiteral("SELECT COUNT(*) FROM qoGLTJurnalD WHERE IdTJurnal = %1").arg(id));
        return c.next() ? c.value(0).toInt() : -1;
    };
    QSqlDatabase holder = connectionOnNodeOf(f.global().Connection->Handle(), QStringLiteral("read-lock-holder"));
    ASSERT_TRUE(QSqlQuery(f.global().Connection->Handle()).exec("SET SESSION lock_wait_timeout = 1"));
    ASSERT_TRUE(QSqlQuery(holder).exec("LOCK TABLES qoGLTJurnalD WRITE"));
    bool viewing = false;
    QString why;
    const bool opened = InStoredEntry(f.global(), user, 911, id, [&](TFormqoEntry* w) {
        EXPECT_EQ(f.dialogs.shown.size(), 1);
        viewing = !w->ButtonSave->isVisible() || !w->ButtonSave->isEnabled();
        why = w->LabelViewOnly->isVisible() ? w->LabelViewOnly->text() : QString();
        QTest::keyClick(w, Qt::Key_F2);
    });
    ASSERT_TRUE(QSqlQuery(holder).exec("UNLOCK TABLES"));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(viewing) << "a document not read whole cannot be saved";
    EXPECT_EQ(why, QStringLiteral("Sebagian data ini tidak dapat dibaca sekarang. Data hanya dapat dilihat."))
        << "the window says why it only shows";
    EXPECT_EQ(lines(), 2) << "its lines stay";
}

// A stored journal opened from its list while its row cannot be read: the list's read said the
// save's words. Told once as a read, and no window opens.
TEST(ReadNotNow, AStoredDocumentsRowTheListCannotReadIsToldOnceAsARead)
{
    RegisterEveryModule();
    GlobalFixture f;
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    QSqlQuery q(f.global().Connection->Handle());
    ASSERT_TRUE(q.exec("INSERT INTO qoGLTJurnal (BuktiTJurnal, TglTJurnal, Total) VALUES ('JU-ROW', NOW(), 10)"));
    const int id = q.lastInsertId().toInt();
    QSqlDatabase holder = connectionOnNodeOf(f.global().Connection->Handle(), QStringLiteral("read-lock-holder"));
    ASSERT_TRUE(QSqlQuery(f.global().Connection->Handle()).exec("SET SESSION lock_wait_timeout = 1"));
    ExpectStoredRowToldOnceAsARead(f.global(), user, f.dialogs, id, QStringLiteral("JU-ROW"),
                                   [&] { ASSERT_TRUE(QSqlQuery(holder).exec("LOCK TABLES qoGLTJurnal WRITE")); });
    ASSERT_TRUE(QSqlQuery(holder).exec("UNLOCK TABLES"));
}
