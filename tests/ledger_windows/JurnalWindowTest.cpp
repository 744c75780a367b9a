// Memorial journal windows: the entry window's lines, totals, checks and save; void and
// delete from the list; the journal's slip.
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "forms/qoStdCtrls.h"
#include "ledger/qoGLPrkLines.h"
#include "ledger/qoGLTJurnalForm.h"
#include "ledger/qoGLTJurnalInputForm.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoEntryGrid.h"
#include "platform/data/qoMemDataSet.h"
#include "tests/support/EntryLines.h"
#include "tests/ledger_windows/LedgerWindowSupport.h"
#include "tests/spreadsheet/XlsxReadBack.h"

using namespace ledgerwin;
using ombrit::test::LineCells;
using ombrit::test::LineColumn;
using ombrit::test::TypeLine;

namespace {

using Cells = ombrit::test::LineCells;

// Fixture for the journal windows. It starts with one stored journal and the list open; inNew runs
// a test's steps inside a new entry window, and journals, logs and currentBukti show what the
// database and the list hold afterwards.
class JurnalWindow : public LedgerWindowTest {
protected:
    std::unique_ptr<TFormqoGLTJurnal> list;

    void SetUp() override
    {
        LedgerWindowTest::SetUp();
        // The highest March 2019 number so far.
        exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, Total, IdMCurrency, Kurs, "
             "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate) VALUES (1, 'JR/19/03/0004', "
             "'2019-03-02', 0, 1, 1, -1, '2019-03-02 08:00:00', -1, '2019-03-02 08:00:00')");
        // Created after the insert, so the seeded journal is there when the list opens.
        list.reset(CreateForm<TFormqoGLTJurnal>(nullptr, &g, dev, 911));
        list->show();
    }

    // Opens a new journal from the list, dated 15 March 2019, and acts in it.
    void inNew(const std::function<void(TFormqoGLTJurnalInput&)>& act)
    {
        // Armed before the trigger because the entry window is modal. The trigger returns when
        // that window is gone, so a caller can check the database right after inNew, but has to
        // copy out label texts and visibility inside act.
        whenModal([act](QWidget* w) {
            auto* input = qobject_cast<TFormqoGLTJurnalInput*>(w);
            ASSERT_NE(input, nullptr);
            // Set before act runs, so a test can still choose another date, as the posted period
            // case does.
            input->EditTgl->setDateTime(QDateTime(QDate(2019, 3, 15), QTime(10, 0)));
            act(*input);
            // A window left open is closed without saving.
            fx->dialogs.answers.push_back(TqoDialogService::No);
        });
        list->ActionNew->trigger();
    }

    static void line(TFormqoGLTJurnalInput& w, LineCells cells) { TypeLine(w, cells); }
    static int column(TFormqoGLTJurnalInput& w, const char* field) { return LineColumn(w, field); }
    // Selects the journal that the list's void, delete, open and print will act on. A number that
    // is not listed fails the test but leaves the selection as it was.
    void selectBukti(const QString& bukti)
    {
        TqoDataGridModel* m = list->DataSource;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, QStringLiteral("BuktiTJurnal")).toString() == bukti) {
                list->DBGrid->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << qPrintable(bukti);
    }
    QString currentBukti() { return list->CurrentField(QStringLiteral("BuktiTJurnal")).AsString(); }
    // Reads the table and not the list, so journals marked void or deleted are included. The order
    // is by id, which lets tests address a journal by its position.
    QStringList journals() { return rows("SELECT BuktiTJurnal, Total, Void, Hapus, CountPrint FROM qoGLTJurnal ORDER BY IdTJurnal"); }
    // In the order written, so a test can check the sequence of activities as well as their
    // presence.
    QStringList logs() { return rows("SELECT JenisTrans, IdTrans, Activity FROM qoSYLogTrans ORDER BY IdLogTrans"); }
};

TEST_F(JurnalWindow, BalancedJournalSavesWithDrawnNumberLinesAndLog)
{
    QStringList totals;
    inNew([&](TFormqoGLTJurnalInput& w) {
        // The number is drawn at the save: the window shows a placeholder until then, and the
        // stored journal gets 0005, one after the seeded 0004 of the same month.
        EXPECT_EQ(w.EditBukti->text(), "<AUTO GENERATE>");
        line(w, {{"KdMPrkD", "1101"}, {"JmlD", "1000"}, {"Keterangan", "Kas masuk"}});
        line(w, {{"KdMPrkK", "4101"}, {"JmlK", "1000"}, {"Keterangan", "Jasa"}});
        // Copied while the window is open; the labels cannot be read once inNew has returned.
        totals << w.LabelTotal->text() << w.LabelTotalKredit->text() << w.LabelSelisih->text();
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    EXPECT_EQ(totals, (QStringList{"1.000,00", "1.000,00", "0,00"}));
    // The stored total is that of one side, 1000, not the 2000 of both sides together.
    EXPECT_EQ(journals().last(), "JR/19/03/0005|1000.0000|0|0|0");
    // The id is looked up, not assumed. If the journal is missing, value(0) gives an empty string
    // and the checks below fail instead of reading past the end of the list.
    const QString id = rows("SELECT IdTJurnal FROM qoGLTJurnal WHERE BuktiTJurnal = 'JR/19/03/0005'").value(0);
    // Each line stores the id behind its typed code, 1101 as 11 and 4101 as 41, and 0 for the
    // account and amount of the side it does not use.
    EXPECT_EQ(rows("SELECT IdTJurnal, IdMPrkD, IdMPrkK, JmlD, JmlK, Keterangan FROM qoGLTJurnalD ORDER BY IdTJurnalD"),
              (QStringList{id + "|11|0|1000.0000|0.0000|Kas masuk", id + "|0|41|0.0000|1000.0000|Jasa"}));
    EXPECT_EQ(rows("SELECT TglTJurnal, IdMCurrency, Kurs FROM qoGLTJurnal WHERE IdTJurnal = " + id),
              QStringList{"2019-03-15T10:00:00.000|1|1.000000"});
    EXPECT_EQ(logs(), QStringList{"GTJ|" + id + "|Create"});
    // The list moves to the journal just saved.
    EXPECT_EQ(currentBukti(), "JR/19/03/0005");
}

// Each case types its lines and saves; the save is refused with the warning and nothing is
// written.
TEST_F(JurnalWindow, RefusedSavesWarnAndWriteNothing)
{
    // fill only prepares the window; the loop below does the saving and the checks, the same way
    // for each case.
    struct Case {
        const char* name;
        std::function<void(TFormqoGLTJurnalInput&)> fill;
        const char* warning;
        const char* selisih;  // nullptr: not checked
    } cases[] = {
        {"unbalanced",
         [](TFormqoGLTJurnalInput& w) {
             line(w, {{"KdMPrkD", "1101"}, {"JmlD", "1000"}, {"Keterangan", "a"}});
             // One hundredth short of the debit, the smallest difference two decimals can show:
             // 1000 - 999,99 = 0,01.
             line(w, {{"KdMPrkK", "4101"}, {"JmlK", "999,99"}, {"Keterangan", "b"}});
         },
         "Total Debit harus sama dengan Total Kredit.", "0,01"},
        // A third decimal would be rounded away unseen: refused where it is typed.
        {"third decimals refused where typed",
         [](TFormqoGLTJurnalInput& w) {
             line(w, {{"KdMPrkD", "1101"}, {"JmlD", "0,005"}, {"Keterangan", "a"}});
             EXPECT_EQ(fx->dialogs.texts(TqoDialogService::Warning),
                       QStringList{"Jml Debit: Nilai paling banyak 2 angka di belakang koma."});
             // The loop expects the save's warning alone, so the one already checked here has to
             // go.
             fx->dialogs.clear();
             // Types into the line that is already there, without starting another. The debit is
             // then 0,02 against a credit of 0,01, which gives the difference of 0,01.
             ombrit::test::TypeCells(w, {{"JmlD", "0,02"}});
             line(w, {{"KdMPrkK", "4101"}, {"JmlK", "0,01"}, {"Keterangan", "c"}});
         },
         "Total Debit harus sama dengan Total Kredit.", "0,01"},
        {"number taken",
         [](TFormqoGLTJurnalInput& w) {
             // A typed number replaces the placeholder, and this one belongs to the journal from
             // SetUp. The lines balance and have notes, so the number is the only ground for
             // refusal.
             w.EditBukti->setText("JR/19/03/0004");
             line(w, {{"KdMPrkD", "1101"}, {"JmlD", "5"}, {"Keterangan", "a"}});
             line(w, {{"KdMPrkK", "4101"}, {"JmlK", "5"}, {"Keterangan", "b"}});
         },
         "No. Bukti JR/19/03/0004 sudah pernah ada, data tidak bisa disimpan.", nullptr},
        {"posted period",
         [](TFormqoGLTJurnalInput& w) {
             // The posting is dated 1 March and the journal 31 March: a posted period closes its
             // whole month, not just one day.
             exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)");
             w.EditTgl->setDateTime(QDateTime(QDate(2019, 3, 31), QTime(0, 0)));
         },
         "Periode Maret 2019 sudah diposting.", nullptr},
        {"line without note",
         [](TFormqoGLTJurnalInput& w) { line(w, {{"KdMPrkD", "1101"}, {"JmlD", "5"}}); },
         "Field Keterangan harus diisi.", nullptr},
        // Balanced, but the totals are beyond what money holds: never wrapped and saved.
        {"totals beyond the range of money",
         [](TFormqoGLTJurnalInput& w) {
             // Each amount fits on its own, but two make 1.000.000.000.000.000 a side, above the
             // limit of 922.337.203.685.477,58. Both sides are equal, so the balance check alone
             // would let this journal through.
             for (const char* side : {"a", "b"}) {
                 line(w, {{"KdMPrkD", "1101"}, {"JmlD", "500000000000000"}, {"Keterangan", side}});
                 line(w, {{"KdMPrkK", "4101"}, {"JmlK", "500000000000000"}, {"Keterangan", side}});
             }
             // The labels report the overflow while the lines are being typed, before any save.
             EXPECT_EQ(w.LabelTotal->text(), "melebihi batas");
             EXPECT_EQ(w.LabelTotalKredit->text(), "melebihi batas");
         },
         "Total jurnal melebihi batas: paling besar 922.337.203.685.477,58, paling kecil "
         "-922.337.203.685.477,58.",
         "melebihi batas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The posted period case leaves its row behind; without this delete the later cases, dated
        // in the same March, would be refused for the period.
        exec("DELETE FROM qoGLPosting");
        fx->dialogs.clear();
        QString selisih;
        bool open = false;
        inNew([&](TFormqoGLTJurnalInput& w) {
            c.fill(w);
            w.ActionSave->trigger();
            // Read before the handler ends, because the window is closed afterwards whether or not
            // the save was refused.
            open = w.isVisible();
            selisih = w.LabelSelisih->text();
        });
        EXPECT_TRUE(open);
        // The whole list is compared, so a refused save gives one warning and stops. The line
        // without a note is also unbalanced, 5 against 0, yet only the missing note is reported.
        EXPECT_EQ(warnings(), QStringList{c.warning});
        if (c.selisih)
            EXPECT_EQ(selisih, c.selisih);
        // Only the journal from SetUp may exist. The cases share one database, so each also relies
        // on the ones before it having written nothing.
        EXPECT_EQ(journals(), QStringList{"JR/19/03/0004|0.0000|0|0|0"});
        EXPECT_EQ(rows("SELECT COUNT(*) FROM qoGLTJurnalD"), QStringList{"0"});
        EXPECT_TRUE(logs().isEmpty());
    }
}

// Notes and numbers take what their columns hold, counted in characters: a note of 254
// letters and an emoji is stored whole, a longer one is refused where it is typed.
TEST_F(JurnalWindow, NotesAreStoredWholeUpToTheirColumnsWidth)
{
    // One character, but two UTF-16 units in a QString.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 255 characters with a QString length of 256. The plain text of 256 letters refused below has
    // that same length, so a limit counted in QString units could not take one and refuse the
    // other.
    const QString note = QString(254, u'n') + emoji;
    inNew([&](TFormqoGLTJurnalInput& w) {
        EXPECT_EQ(w.EditBukti->MaxLength(), 255);
        EXPECT_EQ(w.EditKeterangan->MaxLength(), 255);
        line(w, {{"KdMPrkD", "1101"}, {"JmlD", "5"}});
        const QModelIndex cell = w.Lines->index(0, column(w, "Keterangan"));
        // Goes straight to the model without a cell editor, so the limit has to hold in the model
        // itself. The refusal shows both in the false result and in the warning.
        EXPECT_FALSE(w.Lines->setData(cell, QString(256, u'n')));
        EXPECT_EQ(warnings(), QStringList{"Keterangan paling banyak 255 karakter."});
        EXPECT_TRUE(w.Lines->setData(cell, note));
        line(w, {{"KdMPrkK", "4101"}, {"JmlK", "5"}, {"Keterangan", "Jasa"}});
        w.EditKeterangan->setPlainText(note);
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    // Leaves out the seeded journal, which has id 1.
    EXPECT_EQ(rows("SELECT Keterangan FROM qoGLTJurnal WHERE IdTJurnal <> 1"), QStringList{note});
    EXPECT_EQ(rows("SELECT Keterangan FROM qoGLTJurnalD ORDER BY IdTJurnalD"), (QStringList{note, "Jasa"}));
}

TEST_F(JurnalWindow, LinesTakeAccountsByCodeAndKeepOneSide)
{
    inNew([&](TFormqoGLTJurnalInput& w) {
        TqoMemDataSet* ds = w.ClientDataSet;
        // Reads the current record, which after line() is the line just typed.
        auto field = [ds](const char* f) { return ds->FieldByName(QLatin1String(f)).AsString(); };
        line(w, {{"KdMPrkD", "1101"}, {"JmlD", "500"}, {"Keterangan", "Setoran"}});
        EXPECT_EQ(field("IdMPrkD"), "11");
        EXPECT_EQ(field("NmMPrkD"), "Kas");
        EXPECT_EQ(w.LabelNmMPrk->text(), "Nama Akun : Kas");

        // An unknown code is refused and the line keeps its account.
        w.Lines->setData(w.Lines->index(0, column(w, "KdMPrkD")), "x99");
        EXPECT_EQ(warnings(), QStringList{"Kode Akun X99 tidak ada."});
        EXPECT_EQ(field("KdMPrkD"), "1101");

        // A credit code on the debit line empties the debit side, amount included.
        w.Lines->setData(w.Lines->index(0, column(w, "KdMPrkK")), "4101");
        EXPECT_EQ(QStringList({field("IdMPrkD"), field("KdMPrkD"), field("NmMPrkD"), field("JmlD")}),
                  (QStringList{"0", "", "", "0"}));
        EXPECT_EQ(QStringList({field("IdMPrkK"), field("KdMPrkK"), field("NmMPrkK")}),
                  (QStringList{"41", "4101", "Pendapatan"}));
        EXPECT_EQ(w.LabelNmMPrk->text(), "Nama Akun : Pendapatan");
        // An inactive account can be typed.
        line(w, {{"KdMPrkD", "5101"}, {"Keterangan", "Lama"}});
        EXPECT_EQ(field("IdMPrkD"), "51");
        // The first line lost its 500 when it changed sides, so both amounts are entered here by
        // row: debit on the second line, credit on the first. Without them the journal would have
        // no amounts to save.
        w.Lines->setData(w.Lines->index(1, column(w, "JmlD")), "500");
        w.Lines->setData(w.Lines->index(0, column(w, "JmlK")), "500");
        // A new line left empty is dropped at the save.
        line(w, {});
        // The empty line counts as a record until the save; of these three only two reach the
        // table.
        EXPECT_EQ(ds->RecordCount(), 3);
        w.ActionSave->trigger();
        EXPECT_FALSE(w.isVisible()) << qPrintable(warnings().join("; "));
    });
    // The first line was stored on its new side and kept the note typed before the change.
    EXPECT_EQ(rows("SELECT IdMPrkD, IdMPrkK, Keterangan FROM qoGLTJurnalD ORDER BY IdTJurnalD"),
              (QStringList{"0|41|Setoran", "51|0|Lama"}));
}

// An account look-up that fails is an error, never "tidak ada"; one cut off by a lost
// connection asks again once the connection is back.
TEST_F(JurnalWindow, AFailedAccountLookUpIsAnErrorAndALostConnectionIsAskedAgain)
{
    inNew([&](TFormqoGLTJurnalInput& w) {
        TqoMemDataSet* ds = w.ClientDataSet;
        auto field = [ds](const char* f) { return ds->FieldByName(QLatin1String(f)).AsString(); };
        // Kept so that the check below counts only the prompts caused by the lost connection.
        const int prompts = fx->prompts;
        // Ends the window's own database session, so the next account look-up is the first to find
        // the connection gone.
        ombrit::test::killSession(g.Connection->Handle());
        line(w, {{"KdMPrkD", "1101"}});
        // One prompt for the lost connection, after which the same look-up is repeated and finds
        // account 11, so the user does not have to type the code again.
        EXPECT_EQ(fx->prompts, prompts + 1);
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_EQ(field("IdMPrkD"), "11");

        // With its table renamed the look-up fails in the database while the connection stays up,
        // so this is an error and not a lost connection.
        exec("RENAME TABLE qoGLMPrk TO qoGLMPrkLama");
        // 1102 is an existing account, so a message that it does not exist would be false.
        w.Lines->setData(w.Lines->index(0, column(w, "KdMPrkD")), "1102");
        // Put back before any check runs, so the table has its name again whatever the checks
        // find.
        exec("RENAME TABLE qoGLMPrkLama TO qoGLMPrk");
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_EQ(fx->dialogs.errors().size(), 1);
        // The failed look-up leaves the line on the account it had.
        EXPECT_EQ(field("KdMPrkD"), "1101");
    });
}

// The totals stand under their amount columns, the columns fit the window without
// scrolling sideways, and an amount never outgrows its column.
TEST_F(JurnalWindow, TotalsStandUnderTheirColumnsThatFitTheirAmounts)
{
    inNew([&](TFormqoGLTJurnalInput& w) {
        line(w, {{"KdMPrkD", "1101"}, {"JmlD", "123456789012,34"}, {"Keterangan", "Setoran"}});
        line(w, {{"KdMPrkK", "4101"}, {"JmlK", "123456789012,34"}, {"Keterangan", "Setoran"}});
        QTableView* grid = w.DBGrid;
        // A scroll bar with maximum 0 has nowhere to go, so all columns fit the width of the grid.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        // The item delegate pads cell text by the focus frame margin plus one pixel on each side;
        // this is both sides together.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        for (const auto& [field, total] : {std::pair{"JmlD", w.LabelTotal}, std::pair{"JmlK", w.LabelTotalKredit}}) {
            const int c = column(w, field);
            // The debit stands in the first row and the credit in the second. Joining both rows'
            // texts lets one check serve either column.
            const QString shown = w.Lines->index(0, c).data().toString() + w.Lines->index(1, c).data().toString();
            EXPECT_TRUE(shown.contains("123.456.789.012,34")) << field;
            // Compares the width of the full text plus its padding with the column, since a
            // narrower column would cut the amount short.
            EXPECT_LE(grid->fontMetrics().horizontalAdvance("123.456.789.012,34") + margins, grid->columnWidth(c))
                << field;
            EXPECT_EQ(total->text(), "123.456.789.012,34") << field;
            // The total's right edge is the column's, less the cells' margin.
            const int columnRight = grid->viewport()->mapTo(&w, QPoint(grid->columnViewportPosition(c) +
                                                                           grid->columnWidth(c), 0)).x();
            const QRect at(total->mapTo(&w, QPoint()), total->size());
            // Half of margins is the padding on one side. The two pixels of tolerance also cover
            // QRect::right(), which lies one pixel inside the true edge.
            EXPECT_NEAR(at.right(), columnRight - margins / 2, 2) << field;
            // The label has to begin below the bottom edge of the grid.
            EXPECT_GT(at.top(), grid->mapTo(&w, QPoint(0, grid->height())).y()) << field;
        }
    });
}

// Three journals: one in the posted March, two in April.
class JurnalListActions : public JurnalWindow {
protected:
    void SetUp() override
    {
        JurnalWindow::SetUp();
        // Removes the journal the base SetUp inserted, so ids 1 to 3 are free and the tests start
        // from exactly three journals.
        exec("DELETE FROM qoGLTJurnal");
        exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal, Total, IdMCurrency, Kurs, "
             "IdMUserCreate, TglCreate, IdMUserUpdate, TglUpdate, Keterangan) VALUES "
             "(1, 'JR/19/03/0001', '2019-03-10', 1000, 1, 1, -1, '2019-03-10', -1, '2019-03-10', 'Maret'), "
             "(2, 'JR/19/04/0001', '2019-04-05', 250.5, 1, 1, -1, '2019-04-05', -1, '2019-04-05', 'Sewa April'), "
             "(3, 'JR/19/04/0002', '2019-04-06', 75, 1, 1, -1, '2019-04-06', -1, '2019-04-06', '')");
        // Only journal 2 gets lines, one debit and one credit of 1250.5; it is the one the slip is
        // printed from.
        exec("INSERT INTO qoGLTJurnalD (IdTJurnalD, IdTJurnal, IdMPrkD, IdMPrkK, JmlD, JmlK, Keterangan) VALUES "
             "(1, 2, 11, 0, 1250.5, 0, 'Bayar sewa'), (2, 2, 0, 12, 0, 1250.5, 'Transfer bank')");
        // Brings the journal's total in line with its lines; the list and slip tests expect
        // 1250.5.
        exec("UPDATE qoGLTJurnal SET Total = 1250.5 WHERE IdTJurnal = 2");
        // The posting covers March, so journal 1 is locked while the two April journals can still
        // be voided and deleted.
        exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2019-03-01', 1)");
        // The base SetUp opened the list before these rows were written, so it has to load them
        // now.
        list->Refresh();
    }
};

TEST_F(JurnalListActions, PostedJournalIsNeitherVoidedNorDeleted)
{
    // Both actions must give the same refusal; the dialogs are cleared on each pass so that one
    // warning is expected each time.
    for (QAction* action : {list->ActionVoid, list->ActionDelete}) {
        fx->dialogs.clear();
        selectBukti("JR/19/03/0001");
        list->DBGrid->setFocus();
        action == list->ActionVoid ? list->VoidRecord() : list->DeleteRecord();
        EXPECT_EQ(warnings(), QStringList{"Transaksi Jurnal Umum No. JR/19/03/0001 sudah diposting."});
        // The period is checked before the user is asked to confirm.
        EXPECT_TRUE(questions().isEmpty());
    }
    EXPECT_EQ(journals()[0], "JR/19/03/0001|1000.0000|0|0|0");
    EXPECT_TRUE(logs().isEmpty());
    // It opens for viewing only.
    int mode = 0;
    whenModal([&](QWidget* w) { mode = qobject_cast<TFormqoGLTJurnalInput*>(w)->Mode; });
    list->OpenRecord(2);
    // Mode 3 is what the window reports for a journal that may only be viewed; the void journal in
    // the next test gives the same.
    EXPECT_EQ(mode, 3);
}

TEST_F(JurnalListActions, VoidThenDeleteAskWriteTheirLogRowsAndMoveTheSelection)
{
    selectBukti("JR/19/04/0001");
    list->VoidRecord();  // answered No
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Transaksi Jurnal Umum No. 'JR/19/04/0001' akan dibatalkan ?"});
    // Position 1 is journal 2, as the rows come in id order. The question answered No changed
    // nothing.
    EXPECT_EQ(journals()[1], "JR/19/04/0001|1250.5000|0|0|0");

    fx->dialogs.answers = {TqoDialogService::Yes};
    list->VoidRecord();
    EXPECT_EQ(journals()[1], "JR/19/04/0001|1250.5000|1|0|0");
    // A void journal stays in the list, so the selection does not move.
    EXPECT_EQ(currentBukti(), "JR/19/04/0001");
    // A void journal opens for viewing only, and can still be deleted.
    int mode = 0;
    whenModal([&](QWidget* w) { mode = qobject_cast<TFormqoGLTJurnalInput*>(w)->Mode; });
    list->OpenRecord(2);
    EXPECT_EQ(mode, 3);

    // Drops the void questions, so the check after the delete sees only its own.
    fx->dialogs.clear();
    fx->dialogs.answers = {TqoDialogService::Yes};
    selectBukti("JR/19/04/0001");
    list->DeleteRecord();
    EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Transaksi Jurnal Umum No. 'JR/19/04/0001' akan dihapus ?"});
    // Deleting marks the row with Hapus 1 and keeps it in the table, with its void mark still set.
    EXPECT_EQ(journals()[1], "JR/19/04/0001|1250.5000|1|1|0");
    // The void that was answered No left no log row.
    EXPECT_EQ(logs(), (QStringList{"GTJ|2|Void", "GTJ|2|Delete"}));
    // The deleted journal has left the list, so the selection passes to the next one and two of
    // the three remain.
    EXPECT_EQ(currentBukti(), "JR/19/04/0002");
    EXPECT_EQ(list->DataSource->rowCount(), 2);
}

// The list's total shows the decimals it has, up to two.
TEST_F(JurnalListActions, TotalsShowUpToTwoDecimals)
{
    const int total = list->DataSource->ColumnByField("Total");
    QStringList shown;
    for (int r = 0; r < list->DataSource->rowCount(); ++r)
        shown << list->DataSource->data(list->DataSource->index(r, total)).toString();
    // Text order, not amount order, which is why "75" comes last. The order of the list is not
    // under test here.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"1.000", "1.250,5", "75"}));
}

TEST_F(JurnalListActions, SlipIsLaidOutAndOnlyAPrintOrExportCounts)
{
    selectBukti("JR/19/04/0001");
    QStringList texts;
    int pages = 0;
    // The page count and texts are copied while the preview is open, and texts is only filled if
    // there is a page to read.
    whenModal([&](QWidget*) {
        pages = int(list->frxReportSlip.pages().size());
        if (pages > 0) texts = list->frxReportSlip.pages()[0].texts();
    });
    list->PrintRecord(1);  // a look in the preview, closed without printing
    EXPECT_EQ(pages, 1);
    for (const char* t : {"Jurnal Umum", "No. Bukti", ": JR/19/04/0001", "Tanggal", ": 05 April 2019",
                          "PT Maju Jaya", "Kode Akun", "Keterangan", "Debit", "Kredit", "1101",
                          "Bayar sewa", "1102", "Transfer bank", "1.250,50", "Keterangan :", "Sewa April",
                          "Total (IDR)", "Halaman 1 dari 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(texts.join(" | "));
    // Each amount stands once in its column and twice as the totals.
    EXPECT_EQ(texts.count("1.250,50"), 4);
    EXPECT_EQ(journals()[1], "JR/19/04/0001|1250.5000|0|0|0");

    // Excel: a cancelled file question counts nothing; a written file counts one print.
    list->ActionSaveToExcel->trigger();
    EXPECT_EQ(journals()[1], "JR/19/04/0001|1250.5000|0|0|0");
    QTemporaryDir dir;
    fx->dialogs.fileNames = {dir.filePath("jurnal.xlsx")};
    list->ActionSaveToExcel->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("jurnal.xlsx")));
    // Only CountPrint changed, from 0 to 1.
    EXPECT_EQ(journals()[1], "JR/19/04/0001|1250.5000|0|0|1");
    // The workbook holds what the slip shows: heading, lines, remark and totals.
    ombrit::test::XlsxReadBack book(dir.filePath("jurnal.xlsx"));
    ASSERT_TRUE(book.ok());
    QStringList cells;
    for (const QString& ref : book.refs())
        cells << book.cell(ref).text;
    // The date stands in a cell of its own, typed as a date in the slip's format.
    QString dateRef;
    for (const QString& ref : book.refs())
        if (book.cell(ref).type.isEmpty() && book.cell(ref).value == "43560") dateRef = ref;
    ASSERT_FALSE(dateRef.isEmpty());
    EXPECT_EQ(book.style(dateRef).numberFormat, "dd mmmm yyyy");
    for (const char* t : {"Jurnal Umum", "No. Bukti", ": JR/19/04/0001", "Tanggal", ":",
                          "PT Maju Jaya", "Kode Akun", "1101", "Bayar sewa", "Keterangan :", "Sewa April",
                          "Total (IDR)"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(t))) << t << "\n" << qPrintable(cells.join(" | "));
    // The cells hold the plain number 1250.5, where the slip shows the formatted "1.250,50".
    EXPECT_EQ(cells.count("1250.5"), 4) << "both lines and both totals, as numbers";
    EXPECT_FALSE(cells.contains("Halaman 1 dari 1")) << "page numbers belong to paper";
    // One log row in all: the preview and the cancelled export wrote none.
    EXPECT_EQ(logs(), QStringList{"GTJ|2|Print"});
    EXPECT_EQ(currentBukti(), "JR/19/04/0001");
}

}  // namespace
