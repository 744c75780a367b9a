// Customer opening balances on the real server: the customers' totals, one customer's rows
// with what is left of them, a row typed into its window (stamps, refusals), and the rows
// closed once a month is posted or a later document uses them.
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoExtEdits.h"
#include "forms/qoStdCtrls.h"
#include "forms/qoPartyOpening.h"
#include "foundation/qoSYMUser.h"
#include "foundation/query/qoSQLFormat.h"
#include "payables/qoAPTSASupForm.h"
#include "payables/qoAPTSASupInputForm.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "receivables/qoARTSACustForm.h"
#include "receivables/qoARTSACustInputForm.h"
#include "tests/receivables_settle/SettleData.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

using namespace ombrit::test;

namespace {

class OpeningBalanceTest : public ::testing::Test {
protected:
    GlobalFixture f;
    TqoGlobal& g = f.global();
    TMUser dev;

    void SetUp() override
    {
        MakeSettleBook();
        for (const char* t : {"qoGLPosting", "qoSYLogTrans"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("INSERT INTO qoARMCust (IdMCust, KdMCust, NmMCust, Aktif, CaraBayarTempo) VALUES (3, 'C-3', 'Tutup', 0, 14)");
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        f.dialogs.clear();
        f.dialogs.answers.clear();
    }
    static QStringList rows(TqoDataGridModel* M, const QStringList& Fields)
    {
        QStringList out;
        for (int r = 0; r < M->rowCount(); ++r) {
            QStringList cells;
            for (const QString& field : Fields)
                cells << M->Value(r, field).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    std::unique_ptr<TFormqoARTSACustDetail> detail(int IdMCust)
    {
        TMCust cust;
        EXPECT_TRUE(TDBMCust(nullptr, &g).GetById(IdMCust, cust));
        std::unique_ptr<TFormqoARTSACustDetail> d(CreateForm<TFormqoARTSACustDetail>(nullptr, &g, dev, 23, cust, QString()));
        showActive(d.get());
        return d;
    }
    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }
};

// Every active customer with its opening totals, none for a customer without rows; an
// inactive customer is not listed. One customer's rows show what receipts left of them.
TEST_F(OpeningBalanceTest, CustomersTotalsAndOneCustomersRows)
{
    std::unique_ptr<TFormqoARTSACust> list(CreateForm<TFormqoARTSACust>(nullptr, &g, dev, 23, QString()));
    showActive(list.get());
    EXPECT_EQ(rows(list->DataSource, {"KdMCust", "JmlDP", "JmlPiut"}),
              (QStringList{"C-1|300.0000|800.0000", "C-2|0.0000|0.0000"}));
    QString message;
    ASSERT_GT(SaveReceipt(g, 1, {{"S", 2, Currency::fromUnits(500)}}, {{"S", 1, Currency::fromUnits(100)},
                                                                         {"K", 1, Currency::fromUnits(400)}},
                          message),
              0)
        << qPrintable(message);
    // Edit on the customer opens its rows.
    QStringList shown;
    whenModalIs<TFormqoARTSACustDetail>([&](TFormqoARTSACustDetail* d) {
        shown = rows(d->DataSource, {"BuktiTSACust", "JmlDP", "SaldoDP", "JmlPiut", "SaldoPiut"});
    });
    list->DBGrid->setCurrentIndex(list->DataSource->index(0, 0));
    list->OpenRecord(2);
    EXPECT_EQ(shown, (QStringList{"SA-DP|300.0000|200.0000|0.0000|0.0000", "SA-N|0.0000|0.0000|800.0000|300.0000"}));
}

// A row typed into its window gets its creation stamps; a number any live row holds, or a
// negative amount, is refused; a note takes the customer's terms as its due date.
TEST_F(OpeningBalanceTest, ARowTypedIntoItsWindow)
{
    exec("UPDATE qoARMCust SET CaraBayarTempo = 14 WHERE IdMCust = 2");
    auto d = detail(2);
    struct Case {
        const char* why;
        const char* bukti;
        const char* jml;
        const char* warning;
    } cases[] = {
        {"a number of another customer's row", "SA-N", "10", "No. Bukti SA-N sudah pernah ada, data tidak bisa disimpan."},
        {"a negative amount", "LAMA-1", "-1", "Jumlah harus lebih besar dari atau sama dengan 0."},
        {"a note", "LAMA-1", "250", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        f.dialogs.clear();
        bool saved = false;
        whenModalIs<TFormqoARTSACustInput>([&](TFormqoARTSACustInput* w) {
            EXPECT_EQ(w->EditTglJT->date(), w->EditTglNota->date().addDays(14));
            EXPECT_TRUE(w->RadioButtonPiutang->isChecked());
            w->EditKode->setText(QString::fromUtf8(c.bukti));
            w->EditJml->SetCurrencyValue(Currency::fromString(QString::fromUtf8(c.jml)));
            w->ActionSave->trigger();
            saved = !w->isVisible();
            if (!saved)
                f.dialogs.answers.push_back(TqoDialogService::No);
        });
        d->ActionNew->trigger();
        if (c.warning) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(warnings().value(0), QString::fromUtf8(c.warning));
        } else {
            EXPECT_TRUE(saved) << qPrintable(warnings().join('|'));
        }
    }
    EXPECT_EQ(rowTexts("SELECT CONCAT(BuktiTSACust, '|', IdMCust, '|', IsDP, '|', Jml, '|', IdMUserCreate, '|', "
                       "TglCreate > '2000-01-01', '|', Kurs) FROM qoARTSACust WHERE IdMCust = 2"),
              QStringList{QStringLiteral("LAMA-1|2|0|250.0000|%1|1|1.000000").arg(dev.IdMUser)});
}

// Typed as a clerk types: an impossible note date is refused at the save with a message
// naming the field and quoting what was typed (never another day made of it), and so is a
// half-typed one; an amount in the locale's writing; a remark pasted past its column keeps
// what fits, cut at the limit and told with its length.
TEST_F(OpeningBalanceTest, TypedDatesAmountsAndRemarksAreTakenOrRefusedNeverChanged)
{
    auto d = detail(2);
    QStringList dateWarnings, refusedSave, pasteWarnings;
    bool refusedSaveKept = false, saved = false;
    whenModalIs<TFormqoARTSACustInput>([&](TFormqoARTSACustInput* w) {
        w->EditKode->setText("LAMA-2");
        w->EditKeterangan->setPlainText("catatan");
        w->EditJml->setFocus();
        w->EditJml->setText("1.234,56");
        QDateTimeEdit* tgl = w->EditTglNota;
        tgl->setDate(QDate(2026, 1, 15));
        tgl->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f.dialogs.clear();
        QTest::keyClicks(tgl, "31/02/2026");
        w->ActionSave->trigger();
        dateWarnings = warnings();
        EXPECT_EQ(tgl->date(), QDate(2026, 1, 15)) << "the former date, not the typed day cut to the 28th";
        // A month left half-typed.
        tgl->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(tgl, "15/0/2026");
        f.dialogs.clear();
        w->ActionSave->trigger();
        refusedSave = warnings();
        refusedSaveKept = w->isVisible();
        tgl->setDate(QDate(2026, 3, 31));
    // The remark: a paste one past its 255 characters.
        w->EditKeterangan->setFocus();
        w->EditKeterangan->moveCursor(QTextCursor::End);
        f.dialogs.clear();
        w->EditKeterangan->insertPlainText(QString(249, u'x'));
        QApplication::processEvents();
        pasteWarnings = warnings();
        f.dialogs.clear();
        w->ActionSave->trigger();
        saved = !w->isVisible();
        if (!saved)
            f.dialogs.answers.push_back(TqoDialogService::No);
    });
    d->ActionNew->trigger();
    EXPECT_EQ(dateWarnings, QStringList{"Tgl Nota: Tanggal '31/02/2026' tidak ada."});
    EXPECT_EQ(refusedSave, QStringList{"Tgl Nota: Tanggal '15/0/2026' tidak ada."});
    EXPECT_TRUE(refusedSaveKept);
    EXPECT_EQ(pasteWarnings,
              QStringList{"Isian Keterangan terlalu panjang: 256 karakter, dipotong menjadi 255 karakter."});
    ASSERT_TRUE(saved) << qPrintable(warnings().join('|'));
    EXPECT_EQ(rowTexts("SELECT CONCAT(BuktiTSACust, '|', DATE(TglNota), '|', Jml, '|', Keterangan) FROM qoARTSACust "
                       "WHERE BuktiTSACust = 'LAMA-2'"),
              QStringList{"LAMA-2|2026-03-31|1234.5600|catatan" + QString(248, u'x')});
}

// Dates typed over 29/02/2024 as a clerk types them, then F2 with the cursor still in the
// field: what is said names the field and quotes what was typed, a refused entry stays in the
// field with the former date kept (never a date nobody typed: "32" once became the 3rd, told
// as "03/2/2024", and F2 stored 2024-02-03), and F2 stores no date the clerk did not type.
TEST_F(OpeningBalanceTest, ARefusedDateLeavesTheFormerOneAndSaysWhatWasTyped)
{
    const struct {
        const char* why;
        const char* keys;
        QStringList told;    // at F2
        const char* stays;   // the field after F2
        const char* stored;  // none: F2 refused
    } cases[] = {
        {"an impossible day", "32/13/2026", {"Tgl Nota: Tanggal '32/13/2026' tidak ada."}, "32/13/2026", nullptr},
        {"an impossible month", "15/13/2024", {"Tgl Nota: Tanggal '15/13/2024' tidak ada."}, "15/13/2024", nullptr},
        {"the year 0001", "01010001", {"Tgl Nota: Tanggal '01010001' di luar 01/01/1900 s.d. 31/12/9999."},
         "01010001", nullptr},
        {"a half-typed year", "150620",
         {"Tgl Nota: Tanggal '150620': tahun diketik 4 angka, dd/mm/yyyy, misalnya 25/01/2026."}, "150620", nullptr},
        {"a whole date", "30012024", {}, "30/01/2024", "2024-01-30"},
        {"as a sheet gives it", "2024-01-30", {}, "30/01/2024", "2024-01-30"},
    };
    auto d = detail(2);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString bukti = QStringLiteral("TGL-%1").arg(++n);
        f.dialogs.clear();
        QString stays;
        whenModalIs<TFormqoARTSACustInput>([&](TFormqoARTSACustInput* w) {
            w->EditKode->setText(bukti);
            w->EditJml->SetValue(10);
            QDateTimeEdit* tgl = w->EditTglNota;
            tgl->setDate(QDate(2024, 2, 29));
            activeAgain(w);
            tgl->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            for (const char* k = c.keys; *k && f.dialogs.shown.isEmpty(); ++k) {
                QTest::keyClick(QApplication::focusWidget(), *k);
                QApplication::processEvents();
            }
            press(w, Qt::Key_F2);
            stays = tgl->findChild<QLineEdit*>()->text();
            if (w->isVisible())
                f.dialogs.answers.push_back(TqoDialogService::No);
        });
        d->ActionNew->trigger();
        EXPECT_EQ(warnings(), c.told);
        EXPECT_EQ(stays, QLatin1String(c.stays));
        EXPECT_EQ(rowTexts("SELECT DATE(TglNota) FROM qoARTSACust WHERE BuktiTSACust = " + SqlStr(bukti)),
                  c.stored ? QStringList{QLatin1String(c.stored)} : QStringList());
    }
}

// A new old note of either side in its window: proposed on the opening (the first month the
// first period's run takes in: here that of a journal of 20 October 2023, not the current
// month), due by the partner's terms; a note date after the opening refused at save naming
// the field, the window kept; a note date changed moves the due date by the terms, and a
// due date set after it stands. A note dated after the opening stood in every month's
// position but in no list of a month before its date.
template <class TDetail, class TInput, class TParty, class TPartyTable>
QStringList oldNoteOfASide(TqoGlobal& g, const TMUser& dev, int Menu, int PartyId, const char* Bukti,
                           const std::function<QStringList()>& Told)
{
    QStringList seen;
    TParty party;
    if (!TPartyTable(nullptr, &g).GetById(PartyId, party))
        return {"no party"};
    std::unique_ptr<TDetail> d(CreateForm<TDetail>(nullptr, &g, dev, Menu, party, QString()));
    showActive(d.get());
    const auto dates = [](TInput* w) {
        return w->EditTglNota->date().toString(Qt::ISODate) + "|" + w->EditTglJT->date().toString(Qt::ISODate);
    };
    whenModalIs<TInput>([&](TInput* w) {
        seen << dates(w);
        w->EditKode->setText(QLatin1String(Bukti));
        w->EditJml->SetValue(50000);
        w->EditTglNota->setDate(QDate(2023, 10, 2));
        seen << dates(w);
        w->ActionSave->trigger();
        seen << Told() << QString::number(w->isVisible());
        w->EditTglNota->setDate(QDate(2023, 9, 20));
        seen << dates(w);
        w->EditTglJT->setDate(QDate(2023, 12, 31));
        w->ActionSave->trigger();
        seen << QString::number(w->isVisible());
    });
    d->ActionNew->trigger();
    return seen;
}

TEST_F(OpeningBalanceTest, AnOldNoteIsDatedOnTheOpeningOrBeforeAndFallsDueByTheTerms)
{
    // What the posting module tells: here the journals' first date.
    SetFirstDocumentSql([](TqoGlobal&) {
        return QStringLiteral("SELECT MIN(m.TglTJurnal) AS Tgl FROM qoGLTJurnal m WHERE m.Hapus = 0 AND m.Void = 0");
    });
    const auto unregistered = qScopeGuard([] { SetFirstDocumentSql({}); });
    exec("INSERT INTO qoGLTJurnal (IdTJurnal, BuktiTJurnal, TglTJurnal) VALUES (9001, 'JU-LAMA', '2023-10-20')");
    const auto journal = qScopeGuard([] { exec("DELETE FROM qoGLTJurnal WHERE IdTJurnal = 9001"); });
    exec("DELETE FROM qoAPMSup");
    exec("DELETE FROM qoAPTSASup");
    exec("INSERT INTO qoAPMSup (IdMSup, KdMSup, NmMSup, IdMCurrencyDefault, CaraBayarTempo, Aktif) VALUES "
         "(1, 'S-1', 'CV Sumber', 1, 21, 1)");
    exec("UPDATE qoARMCust SET CaraBayarTempo = 14 WHERE IdMCust = 2");
    const QString later = "Tgl Nota harus lebih kecil dari atau sama dengan tanggal saldo awal 01/10/2023.";
    const auto told = [this] { return warnings(); };
    // proposed; a later note date; told at save, window kept; an earlier note date; saved
    f.dialogs.clear();
    EXPECT_EQ((oldNoteOfASide<TFormqoARTSACustDetail, TFormqoARTSACustInput, TMCust, TDBMCust>(g, dev, 23, 2, "LAMA-C",
                                                                                              told)),
              (QStringList{"2023-10-01|2023-10-15", "2023-10-02|2023-10-16", later, "1", "2023-09-20|2023-10-04", "0"}))
        << "customer, 14 days";
    f.dialogs.clear();
    EXPECT_EQ((oldNoteOfASide<TFormqoAPTSASupDetail, TFormqoAPTSASupInput, TMSup, TDBMSup>(g, dev, 22, 1, "LAMA-S",
                                                                                          told)),
              (QStringList{"2023-10-01|2023-10-22", "2023-10-02|2023-10-23", later, "1", "2023-09-20|2023-10-11", "0"}))
        << "supplier, 21 days";
    EXPECT_EQ(rowTexts("SELECT CONCAT(DATE(TglNota), '|', DATE(TglJT)) FROM qoARTSACust WHERE BuktiTSACust = 'LAMA-C' "
                       "UNION ALL SELECT CONCAT(DATE(TglNota), '|', DATE(TglJT)) FROM qoAPTSASup WHERE BuktiTSASup = 'LAMA-S'"),
              (QStringList{"2023-09-20|2023-12-31", "2023-09-20|2023-12-31"}))
        << "the due date set after the note date stands";
}

// A row a receipt uses is opened for viewing and not deleted; after the first posting no row
// is written and the lock names the posting.
TEST_F(OpeningBalanceTest, RowsInUseAndAfterPostingAreClosed)
{
    QString message;
    ASSERT_GT(SaveReceipt(g, 1, {{"S", 2, Currency::fromUnits(100)}}, {{"K", 1, Currency::fromUnits(100)}}, message), 0);
    auto d = detail(1);
    int mode = 0;
    whenModalIs<TFormqoARTSACustInput>([&](TFormqoARTSACustInput* w) { mode = w->Mode; });
    d->DBGrid->setCurrentIndex(d->DataSource->index(1, 0));
    d->OpenRecord(2);
    EXPECT_EQ(mode, 3);
    d->DeleteRecord();
    EXPECT_EQ(warnings(), QStringList{"Saldo awal piutang SA-N sudah pernah digunakan pada transaksi detail "
                                      "pembayaran piutang customer BP/24/06/0001."});

    exec("INSERT INTO qoGLPosting (Periode, Tgl, Posted) VALUES (1, '2024-01-01', 1)");
    auto closed = detail(1);
    EXPECT_FALSE(closed->AllowNew);
    EXPECT_FALSE(closed->AllowEdit);
    EXPECT_FALSE(closed->AllowDelete);
    TDBTSACust table(nullptr, &g);
    EXPECT_TRUE(table.CheckInUse(1, "SA-DP", true, message));
    EXPECT_EQ(message, "Saldo awal customer SA-DP sudah diposting.");
}

}  // namespace
