// A document of a posted month opened from its list, of each side: the window says why it only
// shows the document, and adds no master from it. A document opened for viewing on any other
// path says why as well.
#include <QPushButton>

#include "deliveries/qoINTSJForm.h"
#include "payables/qoAPWindows.h"
#include "receivables/qoARWindows.h"
#include "forms/qoEntryForm.h"
#include "forms/qoLookupField.h"
#include "purchasing/qoAPTBeliForm.h"
#include "purchasing/qoAPTPOForm.h"
#include "sales/qoARTPenawaranForm.h"
#include "sales/qoARTSOForm.h"
#include "tests/inventory_lists/ListFixture.h"

using namespace ombrit::test;

namespace {

class PostedDocument : public InventoryListFixture {
protected:
    // What the entry window of List on the row Id, opened for editing, shows: the reason
    // line (empty when hidden), whether Save is offered, the add buttons shown and those of
    // them enabled, and the windows Shift+F3 on the party's code opens.
    struct Seen {
        QString reason;
        bool save = false;
        QStringList addButtons, enabled, added;
    };
    Seen open(TFormqoMaster& List, int Id, const char* PartyEdit)
    {
        Seen seen;
        whenModalIs<TFormqoEntry>([&](TFormqoEntry* w) {
            seen.reason = w->LabelViewOnly->isVisibleTo(w) ? w->LabelViewOnly->text() : QString();
            seen.save = w->ButtonSave->isVisibleTo(w);
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->objectName().startsWith("ButtonAdd") && b->isVisibleTo(w)) {
                    seen.addButtons << b->objectName();
                    if (b->isEnabled()) seen.enabled << b->objectName();
                }
            auto* party = w->findChild<QWidget*>(PartyEdit);
            EXPECT_NE(party, nullptr) << PartyEdit;
            if (!party) return;
            party->setFocus();
            seen.added = modalsOpenedBy([&] { w->ActionAddMaster->trigger(); });
        });
        List.OpenEntry(Id, 2);
        return seen;
    }
};

// A delivery note to a customer and a purchase invoice of a supplier, dated in March 2024:
// with March posted, each opens read-only, says it is posted, and its party's add button is
// shown but disabled; before the posting the same window edits and adds.
TEST_F(PostedDocument, SaysItIsPostedAndAddsNoMaster)
{
    // The parties' masters join the add-master registry.
    RegisterReceivablesModule();
    RegisterPayablesModule();
    const int note = document("qoINTSJ", "TSJ", "SJ/24/III/0001", 0, 4, "IdMCust", QString::number(cust));
    ASSERT_TRUE(exec(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup) VALUES "
                             "('BL/24/III/0001', '2024-03-05', %1)")
                         .arg(sup)));
    const int purchase = last("qoAPTBeli", "IdTBeli");
    auto notes = openList<TFormqoINTSJ>(112, dev);
    auto purchases = openList<TFormqoAPTBeli>(212, dev);
    const struct {
        TFormqoMaster* list;
        int id;
        const char* partyEdit;
        const char* addButton;
        const char* posted;
    } cases[] = {
        {notes.get(), note, "EditKdMCust", "ButtonAddMCust", "Surat jalan SJ/24/III/0001 sudah diposting."},
        {purchases.get(), purchase, "EditKdMSup", "ButtonAddMSup", "Pembelian BL/24/III/0001 sudah diposting."},
    };
    for (const auto& c : cases) {
        const Seen open = this->open(*c.list, c.id, c.partyEdit);
        EXPECT_EQ(open.reason, "") << c.posted;
        EXPECT_TRUE(open.save) << c.posted;
        EXPECT_TRUE(open.enabled.contains(c.addButton)) << c.posted << ": " << qPrintable(open.enabled.join(' '));
        EXPECT_EQ(open.added.size(), 1) << c.posted << ": Shift+F3 adds the party";
    }

    ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)"));
    for (const auto& c : cases) {
        const Seen posted = open(*c.list, c.id, c.partyEdit);
        EXPECT_EQ(posted.reason, QString(c.posted) + " Data hanya dapat dilihat.");
        EXPECT_FALSE(posted.save) << c.posted;
        EXPECT_TRUE(posted.addButtons.contains(c.addButton)) << c.posted << ": " << qPrintable(posted.addButtons.join(' '));
        EXPECT_TRUE(posted.enabled.isEmpty()) << c.posted << ": " << qPrintable(posted.enabled.join(' '));
        EXPECT_TRUE(posted.added.isEmpty()) << c.posted << ": Shift+F3 opened " << qPrintable(posted.added.join(' '));
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

// Edit of a document that a later one uses, on each path that then opens it for viewing: the
// question answered No, a user without the re-edit right (asked nothing), a document no right
// edits once used, and a posted month: the window says why, with the words of the question or
// of the posted check, and offers no Save; answered Yes it edits and says nothing. Before, every
// path but the posted month opened the window without Save and without a word.
TEST_F(PostedDocument, AViewOnlyWindowSaysWhyOnEveryPath)
{
    RegisterReceivablesModule();
    RegisterPayablesModule();
    for (const char* t : {"qoARTSO", "qoARTSOD", "qoARTPenawaran", "qoARTPenawaranD", "qoAPTRBeli", "qoAPTRBeliD"})
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
    const auto insert = [&](const QString& Sql, const char* Table, const char* Key) {
        EXPECT_TRUE(exec(Sql)) << Sql.toStdString();
        return last(QLatin1String(Table), QLatin1String(Key));
    };
    const QString c = QString::number(cust), s = QString::number(sup);
    const int quotation = insert("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, IdMCust, MasaBerlaku) "
                                 "VALUES ('PH/24/III/0001', '2024-03-04', " + c + ", 30)",
                                 "qoARTPenawaran", "IdTPenawaran");
    const int order = insert(QString("INSERT INTO qoARTSO (BuktiTSO, TglTSO, IdMCust, IdTPenawaran) VALUES "
                                     "('SO/24/III/0001', '2024-03-05', %1, %2)").arg(c).arg(quotation),
                             "qoARTSO", "IdTSO");
    const int note = document("qoINTSJ", "TSJ", "SJ/24/III/0001", 0, 4, "IdMCust, IdTSO", c + ", " + QString::number(order));
    insert(QString("INSERT INTO qoARTJual (BuktiTJual, TglTJual, IdMCust, IdTSJ) VALUES ('IN/24/III/0001', "
                   "'2024-03-06', %1, %2)").arg(c).arg(note), "qoARTJual", "IdTJual");
    const int po = insert("INSERT INTO qoAPTPO (BuktiTPO, TglTPO, IdMSup) VALUES ('PO/24/III/0001', '2024-03-05', " + s + ")",
                          "qoAPTPO", "IdTPO");
    const int purchase = insert(QString("INSERT INTO qoAPTBeli (BuktiTBeli, TglTBeli, IdMSup, IdTPO) VALUES "
                                        "('BL/24/III/0001', '2024-03-06', %1, %2)").arg(s).arg(po),
                                "qoAPTBeli", "IdTBeli");
    insert(QString("INSERT INTO qoAPTRBeli (BuktiTRBeli, TglTRBeli, IdMSup, IdTBeli) VALUES ('RB/24/III/0001', "
                   "'2024-03-07', %1, %2)").arg(s).arg(purchase), "qoAPTRBeli", "IdTRBeli");
    // A clerk who edits every one of them but may not edit again what a later document uses.
    const int level = addLevel(g, QStringLiteral("ADM"), 5);
    for (const int menu : {112, 211, 212, 311, 312})
        for (const int right : {1, 2, 8}) grant(g, level, menu, right);
    TMUser clerk;
    ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(addUser(g, QStringLiteral("ADMIN2"), QStringLiteral("rahasia"), level), clerk));
    auto orders = openList<TFormqoARTSO>(312, dev);
    auto clerkOrders = openList<TFormqoARTSO>(312, clerk);
    auto purchases = openList<TFormqoAPTBeli>(212, dev);
    auto clerkPurchases = openList<TFormqoAPTBeli>(212, clerk);
    auto pos = openList<TFormqoAPTPO>(211, dev);
    auto quotations = openList<TFormqoARTPenawaran>(311, dev);
    auto notes = openList<TFormqoINTSJ>(112, dev);
    auto clerkNotes = openList<TFormqoINTSJ>(112, clerk);
    const QString orderUsed = "PO In SO/24/III/0001 sudah pernah digunakan pada transaksi surat jalan SJ/24/III/0001.";
    const QString purchaseUsed =
        "Pembelian barang BL/24/III/0001 sudah pernah digunakan pada transaksi retur pembelian RB/24/III/0001.";
    const QString noteUsed = "Surat jalan SJ/24/III/0001 sudah pernah digunakan pada transaksi invoice IN/24/III/0001.";
    const QString viewOnly = QStringLiteral(" Data hanya dapat dilihat.");
    const struct {
        const char* path;
        TFormqoMaster* list;
        int id;
        std::deque<int> answers;
        QString asked;   // the question, none when nothing is asked
        QString reason;  // the window's words, none when it edits
        bool posted = false;
    } cases[] = {
        {"a sales order used, the question answered No", orders.get(), order, {TqoDialogService::No},
         orderUsed + " Dilanjutkan ?", orderUsed + viewOnly},
        {"a sales order used, the question answered Yes", orders.get(), order, {TqoDialogService::Yes},
         orderUsed + " Dilanjutkan ?", QString()},
        {"a sales order used, a user without the re-edit right", clerkOrders.get(), order, {}, QString(),
         orderUsed + viewOnly},
        {"a purchase with a return, the question answered No", purchases.get(), purchase, {TqoDialogService::No},
         purchaseUsed + " Dilanjutkan ?", purchaseUsed + viewOnly},
        {"a purchase with a return, a user without the re-edit right", clerkPurchases.get(), purchase, {}, QString(),
         purchaseUsed + viewOnly},
        {"a purchase order used: no right edits it", pos.get(), po, {}, QString(),
         "PO Out PO/24/III/0001 sudah pernah digunakan pada transaksi pembelian BL/24/III/0001." + viewOnly},
        {"a quotation used: no right edits it", quotations.get(), quotation, {}, QString(),
         "Surat Penawaran Harga PH/24/III/0001 sudah pernah digunakan pada transaksi PO In SO/24/III/0001." +
             viewOnly},
        {"a delivery note used, the question answered No", notes.get(), note, {TqoDialogService::No},
         noteUsed + " Dilanjutkan ?", noteUsed + viewOnly},
        {"a delivery note used, a user without the re-edit right", clerkNotes.get(), note, {}, QString(),
         noteUsed + viewOnly},
        {"a purchase order in a posted month", pos.get(), po, {}, QString(),
         "PO Out PO/24/III/0001 sudah diposting." + viewOnly, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        if (k.posted) ASSERT_TRUE(exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-03-01', 1)"));
        f.dialogs.clear();
        f.dialogs.answers = k.answers;
        QString reason;
        bool save = false, opened = false;
        whenModalIs<TFormqoEntry>([&](TFormqoEntry* w) {
            opened = true;
            reason = w->LabelViewOnly->isVisibleTo(w) ? w->LabelViewOnly->text() : QString();
            save = w->ButtonSave->isVisibleTo(w);
            w->done(QDialog::Rejected);
        });
        k.list->OpenEntry(k.id, 2);
        EXPECT_TRUE(opened);
        EXPECT_EQ(questions(), k.asked.isEmpty() ? QStringList() : QStringList{k.asked});
        EXPECT_EQ(reason, k.reason);
        EXPECT_EQ(save, k.reason.isEmpty());
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
    }
    EXPECT_TRUE(f.dialogs.errors().isEmpty()) << qPrintable(f.dialogs.errors().join('\n'));
}

}  // namespace
