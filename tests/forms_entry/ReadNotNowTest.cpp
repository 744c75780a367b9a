// A read that waits out the lock time while an entry window opens, or while a new line takes its
// first value, is no save: the clerk is told once that the data cannot be read now, and the
// window or the line goes on.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "app/qoModules.h"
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
