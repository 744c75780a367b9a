// A document of a posted month opened from its list, of each side: the window says why it only
// shows the document, and adds no master from it.
#include <QPushButton>

#include "deliveries/qoINTSJForm.h"
#include "payables/qoAPWindows.h"
#include "receivables/qoARWindows.h"
#include "forms/qoEntryForm.h"
#include "forms/qoLookupField.h"
#include "purchasing/qoAPTBeliForm.h"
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

}  // namespace
