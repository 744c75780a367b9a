// The number of a source document (an order, a note, an invoice, a quotation) typed into the
// window of a document drawn from it, with lines standing, and left with Tab, as a clerk does.
#include <QComboBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <deque>
#include <memory>

#include "deliveries/qoINTLPBInputForm.h"
#include "deliveries/qoINTSJInputForm.h"
#include "forms/qoPricedDocInputForm.h"
#include "forms/qoStdCtrls.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoMemDataSet.h"
#include "platform/ui/qoTextLimit.h"
#include "purchasing/qoAPTBeliInputForm.h"
#include "purchasing/qoAPTPOInputForm.h"
#include "sales/qoARTPenawaranInputForm.h"
#include "purchasing/qoAPTRBeliInputForm.h"
#include "sales/qoARTJualInputForm.h"
#include "sales/qoARTPenawaranInputForm.h"
#include "sales/qoARTRJualInputForm.h"
#include "sales/qoARTSOInputForm.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"
#include "tests/support/SessionNode.h"

using namespace ombrit::test;

namespace {

// Emptied before each test, and held by another session while a look-up waits out the lock
// time: the documents a source number may name, their lines and the masters they join.
const char* const kDocumentTables[] = {
    "qoARTPenawaran", "qoARTPenawaranD", "qoARTSO", "qoARTSOD", "qoARTJual", "qoARTJualD", "qoARTRJual", "qoARTRJualD",
    "qoAPTPO",        "qoAPTPOD",        "qoAPTBeli", "qoAPTBeliD", "qoAPTRBeli", "qoAPTRBeliD", "qoINTLPB", "qoINTLPBD",
    "qoINTSJ",        "qoINTSJD",        "qoARMCust", "qoARMSales", "qoAPMSup", "qoINMBrg", "qoINMStn", "qoGLMCurrency",
    "qoGLPosting"};


using Opened = OpenedOnRecord<TFormqoTransInput>;

template <class TForm, class TRecord>
const auto newDocument = &NewRecordWindow<TFormqoTransInput, TForm, TRecord>;

const LineCells priced{{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "10"}};

class SourceNumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : kDocumentTables)
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        ASSERT_TRUE(exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
                         "(1, 'IDR', 'Rupiah', 1, 1)"));
        ASSERT_TRUE(exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif) VALUES (1, 'PCS', 'Pieces', 1)"));
        // An item without stock: no stock question stands between the line and the number.
        ASSERT_TRUE(exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES "
                         "('A', 'Barang A', 1, 0, 1)"));
        ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    }

    QStringList warnings() const { return f.dialogs.texts(ScriptedDialogs::Warning); }
    // A line and a Disc (Rp) of 5 typed in w, then Number typed in its field Edit and the
    // lines replaced: what the window told.
    QStringList drawnOverATypedDisc(TFormqoPricedDocInput& w, const char* Edit, const QString& Number)
    {
        showActive(&w);
        TypeLine(w, priced);
        EXPECT_TRUE(w.ClientDataSet->Post());
        typeInto(w.EditDiscV, QStringLiteral("5"));
        press(&w, Qt::Key_Tab);
        auto* edit = w.findChild<TqoEdit*>(QLatin1String(Edit));
        if (!edit) {
            ADD_FAILURE() << Edit;
            return {};
        }
        f.dialogs.clear();
        f.dialogs.answers = {TqoDialogService::Yes};
        typeInto(edit, Number);
        press(&w, Qt::Key_Tab);
        f.dialogs.answers.clear();
        EXPECT_EQ(warnings(), QStringList());
        return f.dialogs.texts(TqoDialogService::Information);
    }
    QStringList questions() const { return f.dialogs.texts(ScriptedDialogs::Confirmation); }

    GlobalFixture f;
    TMUser user;
};

const LineCells goods{{"KdMBrg", "A"}, {"Qty", "1"}};
struct SourceField {
    const char* window;
    std::function<Opened(TqoGlobal&, TMUser&)> open;
    const char* kindBox;  // the kind the field belongs to, where the window has kinds
    int kind;
    const char* edit;
    const char* field;  // its caption on the window, which the refusal names
    const LineCells* cells;
    const char* table;  // the document's header table
};

// Every source number field of the document windows, with lines standing.
const std::vector<SourceField>& sourceFields()
{
    static const std::vector<SourceField> rows{
        {"sales order", newDocument<TFormqoARTSOInput, TTSO>(312), nullptr, 0, "EditBuktiTPenawaran",
         "No. Penawaran", &priced, "qoARTSO"},
        {"sales invoice", newDocument<TFormqoARTJualInput, TTJual>(313), nullptr, 0, "EditBuktiTSJ",
         "No. SJ", &priced, "qoARTJual"},
        {"sales invoice", newDocument<TFormqoARTJualInput, TTJual>(313), nullptr, 0, "EditBuktiTSO", "No. PO In",
         &priced, "qoARTJual"},
        {"sales return", newDocument<TFormqoARTRJualInput, TTRJual>(314), nullptr, 0, "EditBuktiTLPB", "No. LPB",
         &priced, "qoARTRJual"},
        {"sales return", newDocument<TFormqoARTRJualInput, TTRJual>(314), nullptr, 0, "EditBuktiTJual",
         "No. Invoice", &priced, "qoARTRJual"},
        {"purchase order", newDocument<TFormqoAPTPOInput, TTPO>(211), nullptr, 0, "EditBuktiTSO",
         "No. PO Customer", &priced, "qoAPTPO"},
        {"purchase order", newDocument<TFormqoAPTPOInput, TTPO>(211), nullptr, 0, "EditBuktiTPenawaran",
         "No. Penawaran", &priced, "qoAPTPO"},
        {"purchase invoice", newDocument<TFormqoAPTBeliInput, TTBeli>(212), nullptr, 0, "EditBuktiTLPB",
         "No. LPB", &priced, "qoAPTBeli"},
        {"purchase invoice", newDocument<TFormqoAPTBeliInput, TTBeli>(212), nullptr, 0, "EditBuktiTPO",
         "No. PO", &priced, "qoAPTBeli"},
        {"purchase return", newDocument<TFormqoAPTRBeliInput, TTRBeli>(213), nullptr, 0, "EditBuktiTSJ",
         "No. SJ", &priced, "qoAPTRBeli"},
        {"purchase return", newDocument<TFormqoAPTRBeliInput, TTRBeli>(213), nullptr, 0, "EditBuktiTBeli",
         "No. Pembelian", &priced, "qoAPTRBeli"},
        {"goods receipt of a purchase", newDocument<TFormqoINTLPBInput, TTLPB>(111), "ComboBoxJenisTLPB", 0,
         "EditBuktiTPO", "No. PO Supplier", &goods, "qoINTLPB"},
        {"goods receipt of a sales return", newDocument<TFormqoINTLPBInput, TTLPB>(111), "ComboBoxJenisTLPB", 1,
         "EditBuktiTJual", "No. Invoice", &goods, "qoINTLPB"},
        {"goods receipt of lent goods", newDocument<TFormqoINTLPBInput, TTLPB>(111), "ComboBoxJenisTLPB", 2,
         "EditBuktiTSJ", "No. SJ", &goods, "qoINTLPB"},
        {"delivery note of a sale", newDocument<TFormqoINTSJInput, TTSJ>(112), "ComboBoxJenisTSJ", 0,
         "EditBuktiTSO", "No. PO In", &goods, "qoINTSJ"},
        {"delivery note of a sale", newDocument<TFormqoINTSJInput, TTSJ>(112), "ComboBoxJenisTSJ", 0,
         "EditBuktiTPenawaran", "No. Penawaran", &goods, "qoINTSJ"},
        {"delivery note of a purchase return", newDocument<TFormqoINTSJInput, TTSJ>(112), "ComboBoxJenisTSJ", 1,
         "EditBuktiTBeli", "No. Pembelian", &goods, "qoINTSJ"},
    };
    return rows;
}

}  // namespace

// A number of no document, left with Tab while lines stand, is told in the words F2 uses
// ("<field> <number> tidak ada."), before any question about the lines, and stays in the field
// with the focus; F2 then refuses it in the same words and keeps the window, its lines and the
// number typed. Before, the clerk was asked only whether the lines might go, and No put the
// former number back without a word: F2 saved the document with the former reference. A look-up
// that cannot be done now is told once as such, and the number stays too.
TEST_F(SourceNumberTest, ANumberOfNoDocumentIsToldAndStaysInItsField)
{
    QSqlDatabase holder = connectionOnNodeOf(f.global().Connection->Handle(), QStringLiteral("source-lock-holder"));
    ASSERT_TRUE(QSqlQuery(f.global().Connection->Handle()).exec("SET SESSION lock_wait_timeout = 1"));
    QStringList held;
    for (const char* t : kDocumentTables)
        held << QLatin1String(t) + QStringLiteral(" WRITE");
    const QString lockAll = QStringLiteral("LOCK TABLES ") + held.join(QStringLiteral(", "));
    for (const SourceField& row : sourceFields()) {
        SCOPED_TRACE(std::string(row.window) + ", " + row.edit);
        Opened opened = row.open(f.global(), user);
        TFormqoTransInput& w = *opened.window;
        showActive(&w);
        if (row.kindBox) {
            auto* kind = w.findChild<QComboBox*>(QLatin1String(row.kindBox));
            ASSERT_NE(kind, nullptr);
            kind->setCurrentIndex(row.kind);
        }
        TypeLine(w, *row.cells);
        auto* edit = w.findChild<TqoEdit*>(QLatin1String(row.edit));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible() && !edit->ReadOnly());
        f.dialogs.clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("NOPE-1"));
        press(&w, Qt::Key_Tab);
        const QString told = QLatin1String(row.field) + QStringLiteral(" NOPE-1 tidak ada.");
        EXPECT_EQ(warnings(), QStringList{told});
        EXPECT_EQ(questions(), QStringList());
        EXPECT_EQ(edit->text(), "NOPE-1");
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 1);

        f.dialogs.clear();
        // A goods receipt asks whether the typed line may take more than its order has open.
        f.dialogs.answers = {TqoDialogService::Yes};
        press(&w, Qt::Key_F2);
        f.dialogs.answers.clear();
        EXPECT_EQ(warnings(), QStringList{told});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(edit->text(), "NOPE-1");
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 1);
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(row.table)), "0");
        // Its look-up waiting out the lock time (another session holds the documents' tables)
        // is told once as a look-up not done now, naming the field and the number, which stays.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("NOPE-2"));
        ASSERT_TRUE(QSqlQuery(holder).exec(lockAll));
        f.dialogs.clear();
        press(&w, Qt::Key_Tab);
        ASSERT_TRUE(QSqlQuery(holder).exec("UNLOCK TABLES"));
        ASSERT_EQ(f.dialogs.shown.size(), 1) << "said once";
        const QString said = f.dialogs.errors().value(0);
        EXPECT_TRUE(said.contains(QLatin1String(row.field) + " NOPE-2 tidak dapat dibaca sekarang")) << said.toStdString();
        EXPECT_EQ(edit->text(), "NOPE-2");
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(w.ClientDataSet->RecordCount(), 1);
        w.Modified = false;
    }
}

// A number of no document typed and not left is told once by F2, and F5 asks its question
// before anything else: the window's own check no longer takes the focus lost to a message for
// a leave. A message box leaves the window inactive until the window manager gives it back;
// here another window takes its place while each message is shown. Before, F2 told the number
// twice (the leave's check, then the save's) and F5 told it over the close question.
TEST_F(SourceNumberTest, ATypedNumberOfNoDocumentIsToldOnceByF2AndAfterTheCloseQuestion)
{
    QWidget box;
    box.setWindowTitle(QStringLiteral("Pesan"));
    f.dialogs.atMessage = [&box] { showActive(&box); };
    for (const SourceField& row : sourceFields()) {
        SCOPED_TRACE(std::string(row.window) + ", " + row.edit);
        Opened opened = row.open(f.global(), user);
        TFormqoTransInput& w = *opened.window;
        showActive(&w);
        if (row.kindBox) w.findChild<QComboBox*>(QLatin1String(row.kindBox))->setCurrentIndex(row.kind);
        TypeLine(w, *row.cells);
        auto* edit = w.findChild<TqoEdit*>(QLatin1String(row.edit));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(qoFieldCaption(edit), row.field);
        const QStringList told{QLatin1String(row.field) + QStringLiteral(" NOPE-1 tidak ada.")};
        const QString close = QStringLiteral("Simpan data ini ke database ?");
        const struct {
            const char* what;
            int key;
            bool typed;               // the number typed afresh, the key straight after it
            std::deque<int> answers;  // to the close question, then to a goods receipt's open quantity
            QStringList questions;
            QStringList warnings;
        } steps[] = {
            {"F2", Qt::Key_F2, true, {TqoDialogService::Yes}, {}, told},
            {"F5 and Cancel: the window stays, with no look-up", Qt::Key_F5, true, {TqoDialogService::Cancel}, {close}, {}},
            {"then Tab: the number is judged as it is left", Qt::Key_Tab, false, {}, {}, told},
            {"F5 and Yes: the save refuses it once", Qt::Key_F5, true, {TqoDialogService::Yes, TqoDialogService::Yes},
             {close}, told},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            activeAgain(&w);
            if (step.typed) typeInto(edit, QStringLiteral("NOPE-1"));
            f.dialogs.clear();
            f.dialogs.answers = step.answers;
            press(&w, step.key);
            f.dialogs.answers.clear();
            EXPECT_EQ(warnings(), step.warnings);
            EXPECT_EQ(questions().filter(close), step.questions);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(edit->text(), "NOPE-1");
            EXPECT_EQ(w.focusWidget(), edit);
        }
        EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(row.table)), "0");
        w.Modified = false;
    }
    f.dialogs.atMessage = nullptr;
}

// A number of a document that stands is looked up first, then the lines standing are asked
// about: No keeps them and puts the former number back, Yes draws the source's lines.
TEST_F(SourceNumberTest, ANumberThatStandsReplacesTheLinesOnlyWhenTheClerkAgrees)
{
    ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES "
                     "('CUS-1', 'Customer satu', 1, 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoARTPenawaran (BuktiTPenawaran, TglTPenawaran, MasaBerlaku, IdMSales, IdMCust, "
                     "IdMCurrency, Bruto, DPP, Netto) SELECT '2024-0001', CURDATE(), 30, "
                     "(SELECT MAX(IdMSales) FROM qoARMSales), (SELECT MAX(IdMCust) FROM qoARMCust), 1, 30, 30, 30"));
    ASSERT_TRUE(exec("INSERT INTO qoARTPenawaranD (IdTPenawaran, IdMBrg, Qty, HrgStn, SubTotal) SELECT "
                     "(SELECT MAX(IdTPenawaran) FROM qoARTPenawaran), IdMBrg, 3, 10, 30 FROM qoINMBrg"));
    TTSO record;
    std::unique_ptr<TFormqoARTSOInput> w(CreateForm<TFormqoARTSOInput>(nullptr, &f.global(), &user, 312, &record, 1));
    showActive(w.get());
    TypeLine(*w, {{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "10"}});
    const auto leave = [&](int Answer) {
        f.dialogs.clear();
        f.dialogs.answers = {Answer};
        w->EditBuktiTPenawaran->setFocus();
        w->EditBuktiTPenawaran->selectAll();
        QTest::keyClicks(w->EditBuktiTPenawaran, QStringLiteral("2024-0001"));
        press(w.get(), Qt::Key_Tab);
        EXPECT_EQ(questions(), QStringList{"Apakah anda yakin data Detail Barang akan dihapus ?"});
        EXPECT_EQ(warnings(), QStringList());
    };
    leave(TqoDialogService::No);
    EXPECT_EQ(w->EditBuktiTPenawaran->text(), "");
    EXPECT_EQ(w->TPenawaran.IdTPenawaran, 0);
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 1);
    leave(TqoDialogService::Yes);
    EXPECT_EQ(w->EditBuktiTPenawaran->text(), "2024-0001");
    EXPECT_NE(w->TPenawaran.IdTPenawaran, 0);
    ASSERT_EQ(w->ClientDataSet->RecordCount(), 1);
    EXPECT_EQ(w->ClientDataSet->FieldByName("Qty").AsInteger(), 3);
    w->Modified = false;
}

namespace {

// The parties of a stored document: its columns and their values.
struct Parties {
    QString columns, values;
};

// A priced source document stored with Disc 5.000 and PPN 700 on Bruto 300.000 (3 x 100.000),
// 1,67 % and 0,24 %, which give 5.010 and 707,98 back, its words Words: its id and its line's.
struct StoredSource {
    int id = 0;
    int line = 0;
};
StoredSource pricedSource(const QString& Table, const QString& Bukti, const Parties& Of, int Words,
                          int IdMCurrency = 1, const char* Kurs = "1")
{
    const QString doc = Table.mid(4);
    // A quotation holds for some days.
    const bool quotation = doc == QLatin1String("TPenawaran");
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 (Bukti%2, Tgl%2, %3%4, IdMCurrency, Kurs, Bruto, DiscP, DiscV, DPP, "
                                    "PPNP, PPNV, Netto, DiscDiketik, PPNDiketik) SELECT '%5', CURDATE(), %6%7, %9, %10, "
                                    "300000, 1.67, 5000, 295000, 0.24, 700, 295700, %8, %8")
                         .arg(Table, doc, Of.columns, quotation ? QStringLiteral(", MasaBerlaku") : QString(), Bukti,
                              Of.values, quotation ? QStringLiteral(", 30") : QString())
                         .arg(Words)
                         .arg(IdMCurrency)
                         .arg(QLatin1String(Kurs))));
    StoredSource s;
    s.id = scalarText(QStringLiteral("SELECT MAX(Id%1) FROM %2").arg(doc, Table)).toInt();
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1D (Id%2, IdMBrg, Qty, HrgStn, SubTotal) SELECT %3, IdMBrg, 3, "
                                    "100000, 300000 FROM qoINMBrg WHERE KdMBrg = 'A'")
                         .arg(Table, doc)
                         .arg(s.id)));
    s.line = scalarText(QStringLiteral("SELECT MAX(Id%1D) FROM %2D").arg(doc, Table)).toInt();
    return s;
}

// A stock document (qoINTSJ, qoINTLPB) of kind Kind drawn from a priced source: its header
// naming the source (Link = its id), one line of the source's line (LineLink) at 3 x 100.000.
void stockSource(const QString& Table, const QString& Bukti, int Kind, const QString& Link, int Source,
                 const QString& LineLink, int SourceLine, const Parties& Of)
{
    const QString doc = Table.mid(4);
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1 (Bukti%2, Tgl%2, Jenis%2, %3, %4) SELECT '%5', CURDATE(), %6, %7, %8")
                         .arg(Table, doc, Link, Of.columns, Bukti)
                         .arg(Kind)
                         .arg(Source)
                         .arg(Of.values)));
    const int id = scalarText(QStringLiteral("SELECT MAX(Id%1) FROM %2").arg(doc, Table)).toInt();
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO %1D (Id%2, %3, IdMBrg, Qty, HrgStnAcuan) SELECT %4, %5, IdMBrg, 3, "
                                    "100000 FROM qoINMBrg WHERE KdMBrg = 'A'")
                         .arg(Table, doc, LineLink)
                         .arg(id)
                         .arg(SourceLine)));
}

const Parties customer{QStringLiteral("IdMSales, IdMCust"),
                       QStringLiteral("(SELECT MAX(IdMSales) FROM qoARMSales), (SELECT MAX(IdMCust) FROM qoARMCust)")};
const Parties supplier{QStringLiteral("IdMSup"), QStringLiteral("(SELECT MAX(IdMSup) FROM qoAPMSup)")};

// Opens TForm under Menu on its stored document Id (mode 2), as a list's Edit does.
template <class TForm, class TRecord, class TTable>
std::function<Opened(TqoGlobal&, TMUser&, int)> storedDocument(int Menu)
{
    return [Menu](TqoGlobal& Global, TMUser& User, int Id) {
        auto record = std::make_shared<TRecord>();
        EXPECT_TRUE(TTable(nullptr, &Global).GetById(Id, *record));
        Opened o{record, nullptr};
        o.window.reset(CreateForm<TForm>(nullptr, &Global, &User, Menu, record.get(), 2));
        return o;
    };
}

// Every path on which a priced document is drawn from another, on both sides.
struct Path {
    const char* window;
    std::function<Opened(TqoGlobal&, TMUser&)> open;
    const char* edit;     // the source's number, as the clerk types it
    const char* figures;  // the priced document whose header the drawn one takes
    const char* parties;
    const char* stock = nullptr;  // a stock document between them: its table, kind and links
    int kind = 0;
    const char *link = nullptr, *lineLink = nullptr;
    bool returned = false;  // drawn at quantity 0: each given back by the clerk
    std::function<Opened(TqoGlobal&, TMUser&, int)> reopen = nullptr;
};
const std::vector<Path>& drawPaths()
{
    static const std::vector<Path> paths{
        {"sales order from its quotation", newDocument<TFormqoARTSOInput, TTSO>(312), "EditBuktiTPenawaran",
         "qoARTPenawaran", "c", nullptr, 0, nullptr, nullptr, false,
         storedDocument<TFormqoARTSOInput, TTSO, TDBTSO>(312)},
        {"sales invoice from its order", newDocument<TFormqoARTJualInput, TTJual>(313), "EditBuktiTSO", "qoARTSO", "c",
         nullptr, 0, nullptr, nullptr, false, storedDocument<TFormqoARTJualInput, TTJual, TDBTJual>(313)},
        {"sales invoice from a delivery note of its order", newDocument<TFormqoARTJualInput, TTJual>(313),
         "EditBuktiTSJ", "qoARTSO", "c", "qoINTSJ", 0, "IdTSO", "IdTSOD", false,
         storedDocument<TFormqoARTJualInput, TTJual, TDBTJual>(313)},
        {"sales return from its invoice", newDocument<TFormqoARTRJualInput, TTRJual>(314), "EditBuktiTJual",
         "qoARTJual", "c", nullptr, 0, nullptr, nullptr, true,
         storedDocument<TFormqoARTRJualInput, TTRJual, TDBTRJual>(314)},
        {"sales return from a goods receipt of its invoice", newDocument<TFormqoARTRJualInput, TTRJual>(314),
         "EditBuktiTLPB", "qoARTJual", "c", "qoINTLPB", 1, "IdTJual", "IdTJualD", false,
         storedDocument<TFormqoARTRJualInput, TTRJual, TDBTRJual>(314)},
        {"purchase from its order", newDocument<TFormqoAPTBeliInput, TTBeli>(212), "EditBuktiTPO", "qoAPTPO", "s",
         nullptr, 0, nullptr, nullptr, false, storedDocument<TFormqoAPTBeliInput, TTBeli, TDBTBeli>(212)},
        {"purchase from a goods receipt of its order", newDocument<TFormqoAPTBeliInput, TTBeli>(212), "EditBuktiTLPB",
         "qoAPTPO", "s", "qoINTLPB", 0, "IdTPO", "IdTPOD", false,
         storedDocument<TFormqoAPTBeliInput, TTBeli, TDBTBeli>(212)},
        {"purchase return from its purchase", newDocument<TFormqoAPTRBeliInput, TTRBeli>(213), "EditBuktiTBeli",
         "qoAPTBeli", "s", nullptr, 0, nullptr, nullptr, true,
         storedDocument<TFormqoAPTRBeliInput, TTRBeli, TDBTRBeli>(213)},
        {"purchase return from a delivery note of its purchase", newDocument<TFormqoAPTRBeliInput, TTRBeli>(213),
         "EditBuktiTSJ", "qoAPTBeli", "s", "qoINTSJ", 1, "IdTBeli", "IdTBeliD", false,
         storedDocument<TFormqoAPTRBeliInput, TTRBeli, TDBTRBeli>(213)},
    };
    return paths;
}

// The header figures a priced window shows: Bruto, Disc (%), Disc, DPP, PPN (%), PPN, Netto.
QString shownFigures(const TFormqoPricedDocInput& w)
{
    QString s;
    for (const Currency& c : {w.Calc->Totals.Bruto, w.EditDiscP->CurrencyValue(), w.EditDiscV->CurrencyValue(),
                              w.Calc->Totals.DPP, w.EditPPNP->CurrencyValue(), w.EditPPNV->CurrencyValue(),
                              w.Calc->Totals.Netto})
        s += QString::number(c.toDouble(), 'f', 2) + u' ';
    return s;
}

// Field of the first line typed Value, posted.
void typeFirstLine(TFormqoPricedDocInput& w, const char* Field, const char* Value)
{
    w.DBGrid->setFocus();
    w.DBGrid->setCurrentIndex(w.DataSource->index(0, LineColumn(w, Field)));
    TypeCells(w, {{Field, Value}});
    ASSERT_TRUE(w.ClientDataSet->Post());
}

}  // namespace

// Every document drawn from its source, on both sides, takes the source's header to the cent:
// the source stored with amounts that its rounded percents do not give back (Disc 5.000 and
// PPN 700 of 300.000) shows and saves those amounts, and that they follow the source (no
// figure of it typed by the clerk). A part of the source's lines takes its share of them; all
// of them again, its figures. A Disc (Rp) the clerk had
// typed before is replaced, and the window says so. A source stored by an earlier build (which
// was typed not kept) gives the same. A return draws its invoice's lines at quantity 0: the
// figures are the invoice's once every quantity is given back. Before, the document worked the
// amounts out from the source's rounded percents: 5.010 and 707,98.
TEST_F(SourceNumberTest, ADrawnSourceGivesItsFiguresToTheCent)
{
    ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES "
                     "('CUS-1', 'Customer satu', 1, 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoAPMSup (KdMSup, NmMSup, IdMCurrencyDefault, Aktif) VALUES "
                     "('SUP-1', 'Supplier satu', 1, 1)"));
    int n = 0;
    for (const int words : {2, 0})
        for (const Path& p : drawPaths()) {
            SCOPED_TRACE(std::string(p.window) + (words ? "" : ", the source stored by an earlier build"));
            const Parties& parties = *p.parties == 'c' ? customer : supplier;
            const QString number = QStringLiteral("SRC-%1").arg(++n);
            const StoredSource source = pricedSource(QLatin1String(p.figures), number, parties, words);
            QString typed = number;
            if (p.stock) {
                typed = QStringLiteral("STK-%1").arg(n);
                stockSource(QLatin1String(p.stock), typed, p.kind, QLatin1String(p.link), source.id,
                            QLatin1String(p.lineLink), source.line, parties);
            }
            Opened opened = p.open(f.global(), user);
            auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
            // A line and a Disc (Rp) typed before the source is drawn.
            const QStringList told = drawnOverATypedDisc(w, p.edit, typed);
            const QString figuresEdit = QStringLiteral("EditBukti") + QLatin1String(p.figures).mid(4);
            const QString named = qoFieldCaption(w.findChild<TqoEdit*>(figuresEdit)) + u' ' + number;
            // The typed Disc (Rp) replaced: told, where the lines drawn carry the source's figures.
            EXPECT_EQ(told,
                      QStringList{QStringLiteral("Disc diambil dari %1: nilai yang diketik sebelumnya diganti.").arg(named)});
            ASSERT_EQ(w.ClientDataSet->RecordCount(), 1);
            const auto shown = [&] { return shownFigures(w); };
            const auto quantity = [&](const char* Qty) { typeFirstLine(w, "Qty", Qty); };
            const QString whole = QStringLiteral("300000.00 1.67 5000.00 295000.00 0.24 700.00 295700.00 ");
            if (p.returned) {
                EXPECT_EQ(shown(), QStringLiteral("0.00 1.67 0.00 0.00 0.24 0.00 0.00 "));
                quantity("3");
            }
            EXPECT_EQ(shown(), whole);
            quantity("2");
            // Two thirds of the source: two thirds of its Disc and of its PPN by DPP, not its
            // percents' 3.340 and 471,98.
            EXPECT_EQ(shown(), QStringLiteral("200000.00 1.67 3333.33 196666.67 0.24 466.67 197133.34 "));
            quantity("3");
            EXPECT_EQ(shown(), whole);
            f.dialogs.clear();
            f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes};
            press(&w, Qt::Key_F2);
            f.dialogs.answers.clear();
            ASSERT_FALSE(w.isVisible()) << warnings().join(" | ").toStdString();
            const TqoRecordBinding& b = w.Binding();
            EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', Bruto, DiscP, DiscV, DPP, PPNP, PPNV, Netto, "
                                                "DiscDiketik, PPNDiketik) FROM %1 WHERE %2 = %3")
                                     .arg(b.Table->Info.Table, b.Table->Info.IdField)
                                     .arg(*b.Id)),
                      "300000.0000 1.6700 5000.0000 295000.0000 0.2400 700.0000 295700.0000 3 3");
        }
}

// A purchase order drawn from a customer's order or quotation takes their items, not their
// prices: its header starts as a new order's, a Disc (Rp) the clerk had typed told replaced as
// every other draw tells it. Before, it was replaced without a word.
TEST_F(SourceNumberTest, APurchaseOrderDrawnFromACustomersDocumentStartsItsFiguresAsANewOne)
{
    ASSERT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoARMCust (KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES "
                     "('CUS-1', 'Customer satu', 1, 1)"));
    const Parties customer{QStringLiteral("IdMSales, IdMCust"),
                           QStringLiteral("(SELECT MAX(IdMSales) FROM qoARMSales), (SELECT MAX(IdMCust) FROM qoARMCust)")};
    const struct {
        const char* table;
        const char* edit;
    } sources[] = {{"qoARTSO", "EditBuktiTSO"}, {"qoARTPenawaran", "EditBuktiTPenawaran"}};
    int n = 0;
    for (const auto& source : sources) {
        SCOPED_TRACE(source.table);
        const QString number = QStringLiteral("CST-%1").arg(++n);
        pricedSource(QLatin1String(source.table), number, customer, 2);
        Opened opened = newDocument<TFormqoAPTPOInput, TTPO>(211)(f.global(), user);
        auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
        EXPECT_EQ(drawnOverATypedDisc(w, source.edit, number),
                  QStringList{QStringLiteral("Disc diambil dari %1 %2: nilai yang diketik sebelumnya diganti.")
                                  .arg(qoFieldCaption(w.findChild<TqoEdit*>(QLatin1String(source.edit))), number)});
        ASSERT_EQ(w.ClientDataSet->RecordCount(), 1);
        EXPECT_EQ(shownFigures(w), QStringLiteral("0.00 0.00 0.00 0.00 11.00 0.00 0.00 "));
        // Priced by the clerk: a new order's percents.
        typeFirstLine(w, "HrgStn", "100000");
        EXPECT_EQ(shownFigures(w), QStringLiteral("300000.00 0.00 0.00 300000.00 11.00 33000.00 333000.00 "));
        w.Modified = false;
    }
}

namespace {

// Each part's figures as stored and the source's when it was drawn.
struct StoredPart {
    int id = 0;
    Currency disc, dpp, ppn;  // the source's
};

Currency money(const QString& Text)
{
    return Currency::parse(Text).value_or(Currency());
}

// The currencies the parts are drawn in: IDR, and USD at a rate.
const std::pair<int, const char*> kCurrencies[] = {{1, "1"}, {2, "15000"}};

// A salesman and USD beside IDR.
void partMasters()
{
    EXPECT_TRUE(exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
                     "(2, 'USD', 'Dollar', 0, 1)"));
    EXPECT_TRUE(exec("INSERT INTO qoARMSales (KdMSales, NmMSales, Aktif) VALUES ('S-1', 'Sales satu', 1)"));
}

// A customer and a supplier in IdMCurrency: the parties of the sources from now on.
void partiesIn(int IdMCurrency)
{
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoARMCust (KdMCust, NmMCust, IdMCurrencyDefault, Aktif) VALUES "
                                    "('CUS-%1', 'Customer', %1, 1)")
                         .arg(IdMCurrency)));
    EXPECT_TRUE(exec(QStringLiteral("INSERT INTO qoAPMSup (KdMSup, NmMSup, IdMCurrencyDefault, Aktif) VALUES "
                                    "('SUP-%1', 'Supplier', %1, 1)")
                         .arg(IdMCurrency)));
}

// The source of P stored as number N in IdMCurrency at Kurs, with its stock document where P
// draws through one: the number the clerk types.
QString sourceOnPath(const Path& P, int N, int IdMCurrency, const char* Kurs, StoredSource& Source)
{
    const Parties& parties = *P.parties == 'c' ? customer : supplier;
    const QString number = QStringLiteral("SRC-%1").arg(N);
    Source = pricedSource(QLatin1String(P.figures), number, parties, 2, IdMCurrency, Kurs);
    if (!P.stock) return number;
    const QString typed = QStringLiteral("STK-%1").arg(N);
    stockSource(QLatin1String(P.stock), typed, P.kind, QLatin1String(P.link), Source.id, QLatin1String(P.lineLink),
                Source.line, parties);
    return typed;
}

// A document of w's kind saved with F2, every question answered Yes: where it is stored.
struct SavedAt {
    QString table, key;
    int id = 0;
};
SavedAt saveWithF2(GlobalFixture& f, TFormqoPricedDocInput& w)
{
    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes};
    press(&w, Qt::Key_F2);
    f.dialogs.answers.clear();
    EXPECT_FALSE(w.isVisible()) << f.dialogs.texts(ScriptedDialogs::Warning).join(" | ").toStdString();
    return {w.Binding().Table->Info.Table, w.Binding().Table->Info.IdField, *w.Binding().Id};
}

// The source numbered Typed drawn into w, a new document on P, its line at Qty (and at Price
// where given): false where it did not draw one line.
bool drawInto(GlobalFixture& f, TFormqoPricedDocInput& w, const Path& P, const QString& Typed, int Qty,
              const char* Price = nullptr)
{
    showActive(&w);
    f.dialogs.clear();
    typeInto(w.findChild<TqoEdit*>(QLatin1String(P.edit)), Typed);
    press(&w, Qt::Key_Tab);
    EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList());
    if (w.ClientDataSet->RecordCount() != 1) {
        ADD_FAILURE() << "lines drawn: " << w.ClientDataSet->RecordCount();
        return false;
    }
    typeFirstLine(w, "Qty", QByteArray::number(Qty).constData());
    if (Price) typeFirstLine(w, "HrgStn", Price);
    return true;
}

// A new document on P drawn from the source numbered Typed, its line at Qty (and at Price where
// given), saved.
SavedAt drawnPart(GlobalFixture& f, TMUser& User, const Path& P, const QString& Typed, int Qty,
                  const char* Price = nullptr)
{
    Opened opened = P.open(f.global(), User);
    auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
    return drawInto(f, w, P, Typed, Qty, Price) ? saveWithF2(f, w) : SavedAt();
}

}  // namespace

// A source (Bruto 300.000, Disc 5.000 and PPN 700: 1,67 % and 0,24 %, which do not give them
// back) drawn in parts on every path, in IDR and in USD at a rate: the live parts' Disc and PPN
// add up to the source's to the cent, each part within a cent of its share (of Bruto, the tax
// of its DPP); a voided part is not counted, so the part after it takes what it left; a part
// drawn after the source was edited takes the rest of the source as it stands then. Before,
// each part took the rounded percents: 5.010 and 707,97 in three parts, and a return gave back
// more than the purchase had.
TEST_F(SourceNumberTest, ThePartsOfASourceAddUpToIt)
{
    partMasters();
    struct Split {
        const char* why;
        QList<int> qty;
        int voided = -1;  // the part voided once saved
        int edited = -1;  // the part before which the source is edited
    };
    const Split splits[] = {
        {"in two", {1, 2}},
        {"in three", {1, 1, 1}},
        {"in three, the second voided before the rest", {1, 1, 2}, 1},
        {"in two, the source edited before the second", {1, 2}, -1, 1},
    };
    int n = 0;
    for (const auto& [currency, kurs] : kCurrencies) {
        SCOPED_TRACE(currency == 1 ? "IDR" : "USD");
        partiesIn(currency);
        for (const Path& p : drawPaths())
            for (const Split& split : splits) {
                SCOPED_TRACE(std::string(p.window) + ", " + split.why);
                StoredSource source;
                const QString typed = sourceOnPath(p, ++n, currency, kurs, source);
                StoredPart figures{0, money("5000"), money("295000"), money("700")};
                QList<StoredPart> parts;
                SavedAt at;
                for (int i = 0; i < split.qty.size(); ++i) {
                    SCOPED_TRACE(i);
                    if (i == split.edited) {
                        // Disc 6.000 and PPN 800 typed in the source.
                        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET DiscP = 2, DiscV = 6000, DPP = 294000, PPNP = 0.27, "
                                                        "PPNV = 800, Netto = 294800 WHERE Id%2 = %3")
                                             .arg(QLatin1String(p.figures), QLatin1String(p.figures).mid(4))
                                             .arg(source.id)));
                        figures = {0, money("6000"), money("294000"), money("800")};
                    }
                    at = drawnPart(f, user, p, typed, split.qty[i]);
                    ASSERT_NE(at.id, 0);
                    figures.id = at.id;
                    parts << figures;
                    if (i == split.voided)
                        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET Void = 1 WHERE %2 = %3").arg(at.table, at.key).arg(at.id)));
                }
                Currency bruto, disc, ppn;
                for (const StoredPart& part : parts) {
                    // The rest of a source edited after its first part is no share of either.
                    const bool rest = split.edited >= 0 && &part == &parts.back();
                    const QStringList row = scalarText(QStringLiteral("SELECT CONCAT_WS(' ', Bruto, DiscV, DPP, PPNV, Void, "
                                                                      "IdMCurrency) FROM %1 WHERE %2 = %3")
                                                           .arg(at.table, at.key)
                                                           .arg(part.id))
                                                .split(u' ');
                    ASSERT_EQ(row.size(), 6);
                    EXPECT_EQ(row[5].toInt(), currency);
                    const Currency cent = money("0.01");
                    if (!rest) {
                        EXPECT_LE((money(row[1]) - Currency::mulDiv(money(row[0]), part.disc, money("300000"))).abs(),
                                  cent)
                            << row.join(u' ').toStdString();
                        EXPECT_LE((money(row[3]) - Currency::mulDiv(money(row[2]), part.ppn, part.dpp)).abs(), cent)
                            << row.join(u' ').toStdString();
                    }
                    if (row[4] == QLatin1String("1")) continue;
                    bruto += money(row[0]);
                    disc += money(row[1]);
                    ppn += money(row[3]);
                }
                EXPECT_EQ(bruto, money("300000"));
                EXPECT_EQ(disc, figures.disc);
                EXPECT_EQ(ppn, figures.ppn);
            }
    }
}

// A document drawn whole from its source, saved and opened again, follows the source when its
// lines change: one cut to two thirds takes two thirds of the source's Disc and PPN, not the
// whole source's 5.000 and 700; and what the clerk typed stays the clerk's: a Disc (Rp) typed
// in it stands when a line is cut again, the PPN following the source by its DPP. Before, the
// source's figures were stored as typed in the document, which kept them on any lines.
TEST_F(SourceNumberTest, APartOpenedAgainFollowsItsSource)
{
    partMasters();
    int n = 0;
    for (const auto& [currency, kurs] : kCurrencies) {
        SCOPED_TRACE(currency == 1 ? "IDR" : "USD");
        partiesIn(currency);
        for (const Path& p : drawPaths()) {
            SCOPED_TRACE(p.window);
            StoredSource source;
            const QString typed = sourceOnPath(p, ++n, currency, kurs, source);
            const SavedAt at = drawnPart(f, user, p, typed, 3);
            ASSERT_NE(at.id, 0);
            const auto stored = [&] {
                return scalarText(QStringLiteral("SELECT CONCAT_WS(' ', Bruto, DiscP, DiscV, DPP, PPNP, PPNV, Netto, "
                                                 "DiscDiketik, PPNDiketik) FROM %1 WHERE %2 = %3")
                                      .arg(at.table, at.key)
                                      .arg(at.id));
            };
            EXPECT_EQ(stored(), "300000.0000 1.6700 5000.0000 295000.0000 0.2400 700.0000 295700.0000 3 3");
            const auto reopened = [&](const std::function<void(TFormqoPricedDocInput&)>& Change) {
                Opened opened = p.reopen(f.global(), user, at.id);
                auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
                showActive(&w);
                f.dialogs.clear();
                Change(w);
                saveWithF2(f, w);
            };
            // Opened again and a line cut: its share, not the source's whole amounts.
            reopened([&](TFormqoPricedDocInput& w) {
                EXPECT_EQ(shownFigures(w), QStringLiteral("300000.00 1.67 5000.00 295000.00 0.24 700.00 295700.00 "));
                typeFirstLine(w, "Qty", "2");
                EXPECT_EQ(shownFigures(w), QStringLiteral("200000.00 1.67 3333.33 196666.67 0.24 466.67 197133.34 "));
            });
            EXPECT_EQ(stored(), "200000.0000 1.6700 3333.3300 196666.6700 0.2400 466.6700 197133.3400 3 3");
            // A Disc (Rp) typed: the clerk's, stored as typed.
            reopened([&](TFormqoPricedDocInput& w) {
                typeInto(w.EditDiscV, QStringLiteral("4000"));
                press(&w, Qt::Key_Tab);
            });
            EXPECT_EQ(stored(), "200000.0000 2.0000 4000.0000 196000.0000 0.2400 465.0800 196465.0800 2 3");
            // Cut again: the typed Disc stands, the PPN takes its share by DPP.
            reopened([&](TFormqoPricedDocInput& w) { typeFirstLine(w, "Qty", "1"); });
            EXPECT_EQ(stored(), "100000.0000 4.0000 4000.0000 96000.0000 0.2400 227.8000 96227.8000 2 3");
        }
    }
}

// What the source has left is read again inside the save: a part drawn while another
// workstation changed the source (Disc 6.000 and PPN 800 typed in it) is not saved with the
// figures of before; its figures as they stand now are shown, the clerk told, and the next F2
// saves them: a third of 6.000 and of 800 by DPP.
TEST_F(SourceNumberTest, ThePartsLeftAreWeighedAgainInTheSave)
{
    partMasters();
    partiesIn(1);
    int n = 0;
    for (const Path& p : drawPaths()) {
        SCOPED_TRACE(p.window);
        StoredSource source;
        const QString typed = sourceOnPath(p, ++n, 1, "1", source);
        Opened opened = p.open(f.global(), user);
        auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
        ASSERT_TRUE(drawInto(f, w, p, typed, 1));
        EXPECT_EQ(shownFigures(w), QStringLiteral("100000.00 1.67 1666.67 98333.33 0.24 233.33 98566.66 "));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET DiscP = 2, DiscV = 6000, DPP = 294000, PPNP = 0.27, PPNV = 800, "
                                        "Netto = 294800 WHERE Id%2 = %3")
                             .arg(QLatin1String(p.figures), QLatin1String(p.figures).mid(4))
                             .arg(source.id)));
        f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes};
        press(&w, Qt::Key_F2);
        f.dialogs.answers.clear();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(warnings(), QStringList{"Disc dan PPN dokumen sumber sudah berubah oleh transaksi lain: nilainya yang "
                                          "sekarang ditampilkan, periksa lalu simpan lagi."});
        EXPECT_EQ(shownFigures(w), QStringLiteral("100000.00 2.00 2000.00 98000.00 0.27 266.67 98266.67 "));
        const SavedAt at = saveWithF2(f, w);
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', DiscV, PPNV, DiscDiketik, PPNDiketik) FROM %1 WHERE %2 = %3")
                                 .arg(at.table, at.key)
                                 .arg(at.id)),
                  "2000.0000 266.6700 3 3");
    }
}

namespace {

// The paths on which a return is drawn: its figures are an invoice's or a purchase's.
bool givesBack(const Path& P)
{
    const QLatin1String figures(P.figures);
    return figures == QLatin1String("qoARTJual") || figures == QLatin1String("qoAPTBeli");
}

// The source document of a figures table opened for edit, as its list's Edit does once the
// re-edit question is answered Yes; how a refusal names its parts.
struct SourceEdit {
    std::function<Opened(TqoGlobal&, TMUser&, int)> open;
    const char* parts;
};
SourceEdit sourceEdit(const QString& Table)
{
    if (Table == QLatin1String("qoARTSO")) return {storedDocument<TFormqoARTSOInput, TTSO, TDBTSO>(312), "Invoice"};
    if (Table == QLatin1String("qoARTJual"))
        return {storedDocument<TFormqoARTJualInput, TTJual, TDBTJual>(313), "Retur penjualan"};
    if (Table == QLatin1String("qoAPTPO")) return {storedDocument<TFormqoAPTPOInput, TTPO, TDBTPO>(211), "Pembelian barang"};
    if (Table == QLatin1String("qoAPTBeli"))
        return {storedDocument<TFormqoAPTBeliInput, TTBeli, TDBTBeli>(212), "Retur pembelian"};
    return {storedDocument<TFormqoARTPenawaranInput, TTPenawaran, TDBTPenawaran>(311), "PO In"};
}

// Typed into w's editor Editor and left with Tab, then F2, every question answered Yes: the
// warnings it gave.
QStringList typedThenF2(GlobalFixture& f, TFormqoPricedDocInput& w, const char* Editor, const char* Typed)
{
    showActive(&w);
    auto* editor = w.findChild<TqoFloatEdit*>(QLatin1String(Editor));
    if (!editor) {
        ADD_FAILURE() << Editor;
        return {};
    }
    typeInto(editor, QLatin1String(Typed));
    press(&w, Qt::Key_Tab);
    f.dialogs.clear();
    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes, TqoDialogService::Yes};
    press(&w, Qt::Key_F2);
    f.dialogs.answers.clear();
    return f.dialogs.texts(ScriptedDialogs::Warning);
}

}  // namespace

// A return gives back no more than its source has left: a first return of one unit saved
// (Disc 1.666,67, PPN 233,33, Netto 98.566,66 of 5.000, 700 and 295.700), a figure typed on the
// next above what is left of it is refused, naming the amount left, with the figure kept and
// its editor focused; at and below what is left it is saved. A Disc typed lower on the rest
// gives back more Netto than is left: refused too. A return opened again weighs what the others
// left. Both sides, IDR and USD. Before, PPN 700 typed on the rest of a purchase whose PPN
// 233,33 had gone back was stored: tax given back that was never charged.
TEST_F(SourceNumberTest, AReturnGivesBackNoMoreThanItsSourceHasLeft)
{
    partMasters();
    struct Case {
        const char* why;
        int qty;  // the next return's, of the two units left; 0: the first opened again
        const char* editor;
        const char* typed;
        const char* refused;  // %1 the source as the window names it; none: saved as typed
        const char* stored = nullptr;  // the figure typed, as stored
    };
    const Case cases[] = {
        {"PPN (Rp) a cent above what is left", 2, "EditPPNV", "466,68",
         "PPN (Rp) tidak boleh lebih besar dari sisa PPN %1 yaitu 466,67."},
        {"PPN (Rp) at what is left", 2, "EditPPNV", "466,67", nullptr, "466.6700"},
        {"PPN (Rp) spelled with a thousands dot above what is left", 2, "EditPPNV", "1.466,67",
         "PPN (Rp) tidak boleh lebih besar dari sisa PPN %1 yaitu 466,67."},
        {"Disc (Rp) spelled with a thousands dot at what is left", 2, "EditDiscV", "3.333,33", nullptr, "3333.3300"},
        {"PPN (Rp) below what is left", 2, "EditPPNV", "400", nullptr, "400.0000"},
        {"PPN (%) whose amount passes what is left", 2, "EditPPNP", "1",
         "PPN (%) tidak boleh lebih besar dari sisa PPN %1 yaitu 466,67."},
        {"Disc (Rp) a cent above what is left", 2, "EditDiscV", "3333,34",
         "Disc (Rp) tidak boleh lebih besar dari sisa Disc %1 yaitu 3.333,33."},
        {"Disc (Rp) at what is left", 2, "EditDiscV", "3333,33", nullptr, "3333.3300"},
        {"Disc (%) on one unit whose amount passes what is left", 1, "EditDiscP", "4",
         "Disc (%) tidak boleh lebih besar dari sisa Disc %1 yaitu 3.333,33."},
        {"Disc (Rp) below its share on one unit", 1, "EditDiscV", "1000", nullptr, "1000.0000"},
        {"Disc (Rp) below what is left on the rest: more Netto than is left", 2, "EditDiscV", "3000",
         "Netto tidak boleh lebih besar dari sisa Netto %1 yaitu 197.133,34."},
        {"the first opened again, PPN (Rp) above the whole", 0, "EditPPNV", "700,01",
         "PPN (Rp) tidak boleh lebih besar dari sisa PPN %1 yaitu 700,00."},
        {"the first opened again, PPN (Rp) at the whole", 0, "EditPPNV", "700", nullptr, "700.0000"},
    };
    int n = 0;
    for (const auto& [currency, kurs] : kCurrencies) {
        SCOPED_TRACE(currency == 1 ? "IDR" : "USD");
        partiesIn(currency);
        for (const Path& p : drawPaths()) {
            if (!givesBack(p)) continue;
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(p.window) + ", " + c.why);
                StoredSource source;
                const QString typed = sourceOnPath(p, ++n, currency, kurs, source);
                const SavedAt first = drawnPart(f, user, p, typed, 1);
                ASSERT_NE(first.id, 0);
                Opened opened = c.qty ? p.open(f.global(), user) : p.reopen(f.global(), user, first.id);
                auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
                if (c.qty) ASSERT_TRUE(drawInto(f, w, p, typed, c.qty));
                const QString sourceNumber = scalarText(QStringLiteral("SELECT Bukti%1 FROM %2 WHERE Id%1 = %3")
                                                            .arg(QLatin1String(p.figures).mid(4), QLatin1String(p.figures))
                                                            .arg(source.id));
                const QString named = qoFieldCaption(w.findChild<TqoEdit*>(QStringLiteral("EditBukti") +
                                                                           QLatin1String(p.figures).mid(4))) +
                                      u' ' + sourceNumber;
                const QStringList warned = typedThenF2(f, w, c.editor, c.typed);
                const QString returns = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id%2 = %3 AND Void = 0 AND Hapus = 0")
                                            .arg(first.table, QLatin1String(p.figures).mid(4))
                                            .arg(source.id);
                if (c.refused) {
                    EXPECT_EQ(warned, QStringList{QString::fromUtf8(c.refused).arg(named)});
                    ASSERT_TRUE(w.isVisible());
                    QWidget* focus = QLatin1String(c.refused).startsWith(QLatin1String("Netto"))
                                         ? static_cast<QWidget*>(w.DBGrid)
                                         : w.findChild<TqoFloatEdit*>(QLatin1String(c.editor));
                    EXPECT_EQ(w.focusWidget(), focus);
                    EXPECT_EQ(scalarText(returns), "1");
                    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', DiscV, PPNV) FROM %1 WHERE %2 = %3")
                                             .arg(first.table, first.key)
                                             .arg(first.id)),
                              "1666.6700 233.3300");
                    w.Modified = false;
                    continue;
                }
                EXPECT_EQ(warned, QStringList());
                ASSERT_FALSE(w.isVisible());
                EXPECT_EQ(scalarText(returns), c.qty ? "2" : "1");
                const char* column = QLatin1String(c.editor).startsWith(QLatin1String("EditDisc")) ? "DiscV" : "PPNV";
                EXPECT_EQ(scalarText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                         .arg(QLatin1String(column), first.table, first.key)
                                         .arg(*w.Binding().Id)),
                          QLatin1String(c.stored));
            }
        }
    }
}

// A return stored by an earlier build that gave back more than its source had (PPN 300 and
// Netto 99.300 on one unit, beside a later return of the other two that took 466,67 and
// 197.133,34 of 700 and 295.700) opens and saves as it stood, and so does the later one: a
// figure an edit leaves as stored, or brings nearer to what is left, is not weighed against
// what the other took; raised past both, it is refused. Before, neither could be saved again,
// not even with only its note changed.
TEST_F(SourceNumberTest, AReturnOfAnEarlierBuildSavesAsItStood)
{
    partMasters();
    partiesIn(1);
    struct Case {
        const char* why;
        bool later;            // the later return opened, not the earlier build's
        const char* editor;    // none: only the note changed
        const char* typed;
        const char* refused;   // %1 the source as the window names it; none: saved
        const char* stored;    // DiscV, PPNV, Netto of the return opened once saved
    };
    const Case cases[] = {
        {"the earlier build's, its note changed", false, nullptr, nullptr, nullptr, "1000.0000 300.0000 99300.0000"},
        {"the later one, its note changed", true, nullptr, nullptr, nullptr, "3333.3300 466.6700 197133.3400"},
        {"the earlier build's, PPN (Rp) lowered toward what is left", false, "EditPPNV", "250", nullptr,
         "1000.0000 250.0000 99250.0000"},
        {"the earlier build's, PPN (Rp) raised", false, "EditPPNV", "350",
         "PPN (Rp) tidak boleh lebih besar dari sisa PPN %1 yaitu 233,33.", "1000.0000 300.0000 99300.0000"},
    };
    int n = 0;
    for (const Path& p : drawPaths()) {
        if (!givesBack(p)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.window) + ", " + c.why);
            StoredSource source;
            const QString typed = sourceOnPath(p, ++n, 1, "1", source);
            const SavedAt earlier = drawnPart(f, user, p, typed, 1);
            const SavedAt later = drawnPart(f, user, p, typed, 2);
            ASSERT_NE(earlier.id, 0);
            ASSERT_NE(later.id, 0);
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET DiscP = 1, DiscV = 1000, DPP = 99000, PPNP = 0.3, PPNV = 300, "
                                            "Netto = 99300, DiscDiketik = 2, PPNDiketik = 2 WHERE %2 = %3")
                                 .arg(earlier.table, earlier.key)
                                 .arg(earlier.id)));
            const int id = c.later ? later.id : earlier.id;
            Opened opened = p.reopen(f.global(), user, id);
            auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
            showActive(&w);
            w.EditKeterangan->setPlainText(QStringLiteral("diubah"));
            QStringList warned;
            if (c.editor)
                warned = typedThenF2(f, w, c.editor, c.typed);
            else {
                f.dialogs.clear();
                saveWithF2(f, w);
                warned = f.dialogs.texts(ScriptedDialogs::Warning);
            }
            const QString doc = QLatin1String(p.figures).mid(4);
            const QString named =
                qoFieldCaption(w.findChild<TqoEdit*>(QStringLiteral("EditBukti") + doc)) + u' ' +
                scalarText(QStringLiteral("SELECT Bukti%1 FROM %2 WHERE Id%1 = %3").arg(doc, QLatin1String(p.figures)).arg(source.id));
            const QString figures = QStringLiteral("SELECT CONCAT_WS(' ', DiscV, PPNV, Netto, COALESCE(Keterangan, '')) FROM %1 WHERE %2 = %3")
                                        .arg(earlier.table, earlier.key)
                                        .arg(id);
            if (c.refused) {
                EXPECT_EQ(warned, QStringList{QString::fromUtf8(c.refused).arg(named)});
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(scalarText(figures), QLatin1String(c.stored) + QStringLiteral(" "));
                w.Modified = false;
                continue;
            }
            EXPECT_EQ(warned, QStringList());
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(scalarText(figures), QLatin1String(c.stored) + QStringLiteral(" diubah"));
        }
    }
}

// A source edited once parts were drawn from it (with the re-edit right): its Disc or PPN
// below what the live parts took is refused, naming them and the amount, and the input stays;
// a raise is saved, and the part drawn after it takes what the raise left open: the 8.000 less
// the 1.666,67 the first part took; a raise past what the open rest carries (Disc 250.000, the
// document's Netto 50.700 below the 98.566,66 the part took) is refused. Before, an order whose
// invoice took Disc 3.333,33 was saved at 2.000, and the invoices carried more discount than
// the order; and an invoice raised so was saved below what its return gave back.
TEST_F(SourceNumberTest, ASourceNeverHoldsLessThanItsPartsTook)
{
    partMasters();
    partiesIn(1);
    struct Case {
        const char* why;
        const char* editor;
        const char* typed;
        const char* refused;  // %1 the parts as the window names them; none: saved
    };
    const Case cases[] = {
        {"Disc (Rp) below what the part took", "EditDiscV", "1000",
         "Disc (Rp) tidak boleh lebih kecil dari 1.666,67 yang sudah diambil %1."},
        {"Disc (%) whose amount is below it", "EditDiscP", "0,5",
         "Disc (%) tidak boleh lebih kecil dari 1.666,67 yang sudah diambil %1."},
        {"PPN (Rp) below what the part took", "EditPPNV", "200",
         "PPN (Rp) tidak boleh lebih kecil dari 233,33 yang sudah diambil %1."},
        {"Disc (Rp) at what the part took", "EditDiscV", "1666,67", nullptr},
        {"Disc (Rp) raised", "EditDiscV", "8000", nullptr},
        {"Disc (Rp) raised past what the open rest carries: less Netto than the part took", "EditDiscV", "250000",
         "Netto tidak boleh lebih kecil dari 98.566,66 yang sudah diambil %1."},
    };
    int n = 0;
    for (const Path& p : drawPaths()) {
        // One path per kind of source.
        if (p.stock) continue;
        const SourceEdit edit = sourceEdit(QLatin1String(p.figures));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.window) + ", " + c.why);
            StoredSource source;
            const QString typed = sourceOnPath(p, ++n, 1, "1", source);
            const SavedAt part = drawnPart(f, user, p, typed, 1);
            ASSERT_NE(part.id, 0);
            const QString partNumber = scalarText(QStringLiteral("SELECT Bukti%1 FROM %2 WHERE %3 = %4")
                                                      .arg(part.table.mid(4), part.table, part.key)
                                                      .arg(part.id));
            const QString doc = QLatin1String(p.figures).mid(4);
            const QString figures = QStringLiteral("SELECT CONCAT_WS(' ', DiscV, PPNV) FROM %1 WHERE Id%2 = %3")
                                        .arg(QLatin1String(p.figures), doc)
                                        .arg(source.id);
            {
                Opened opened = edit.open(f.global(), user, source.id);
                auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
                const QStringList warned = typedThenF2(f, w, c.editor, c.typed);
                if (c.refused) {
                    EXPECT_EQ(warned, QStringList{QString::fromUtf8(c.refused).arg(QLatin1String(edit.parts) + u' ' +
                                                                                 partNumber)});
                    ASSERT_TRUE(w.isVisible());
                    EXPECT_EQ(w.focusWidget(), w.findChild<TqoFloatEdit*>(QLatin1String(c.editor)));
                    EXPECT_EQ(w.findChild<TqoFloatEdit*>(QLatin1String(c.editor))->CurrencyValue(),
                              money(QString::fromLatin1(c.typed).replace(u',', u'.')));
                    EXPECT_EQ(scalarText(figures), "5000.0000 700.0000");
                    w.Modified = false;
                    continue;
                }
                EXPECT_EQ(warned, QStringList());
                ASSERT_FALSE(w.isVisible());
            }
            // The rest drawn after the edit takes what is left open of the source as it stands.
            const SavedAt rest = drawnPart(f, user, p, typed, 2);
            ASSERT_NE(rest.id, 0);
            const QString disc = scalarText(QStringLiteral("SELECT DiscV FROM %1 WHERE Id%2 = %3").arg(QLatin1String(p.figures), doc).arg(source.id));
            EXPECT_EQ(scalarText(QStringLiteral("SELECT SUM(DiscV) FROM %1 WHERE Id%2 = %3 AND Void = 0 AND Hapus = 0")
                                     .arg(part.table, doc)
                                     .arg(source.id)),
                      disc);
            EXPECT_EQ(scalarText(QStringLiteral("SELECT DiscV FROM %1 WHERE %2 = %3").arg(rest.table, rest.key).arg(rest.id)),
                      QLatin1String(c.typed) == QLatin1String("8000") ? "6333.3300" : "0.0000");
        }
    }
}

// A source raised after a part past what its rest can carry: the part that takes the rest says
// so when the lines come to it, naming what is left and its base, and the pair takes the
// source's percent of its base, which its own save accepts. Before, it took what was left, a
// PPN past 100 % of its DPP, and its save refused it as "PPN (%) harus lebih kecil dari atau
// sama dengan 100.", leaving the clerk stuck. A return does the same, within what the source
// has left of its Netto.
TEST_F(SourceNumberTest, ARestItsBaseCannotCarryIsToldWhenDrawn)
{
    partMasters();
    partiesIn(1);
    struct Case {
        const char* why;
        const char* raise;  // the source's figures after its first part
        bool returns;       // drawn on the return paths too
        const char* told;   // %1 the source as the window names it
        const char* stored;  // the rest's DiscV and PPNV
    };
    const Case cases[] = {
        {"PPN 118.000 (40 %) left past the rest's DPP", "PPNP = 40, PPNV = 118000, Netto = 413000", true,
         "Sisa PPN %1 yaitu 117.533,33 lebih besar dari DPP dokumen ini yaitu 98.333,33: PPN mengikuti PPN (%) "
         "dokumen sumber.",
         "1666.6700 39333.3300"},
        {"Disc 250.000 (83,33 %) left past the rest's Bruto", "DiscP = 83.33, DiscV = 250000, DPP = 50000, Netto = 50700",
         false,
         "Sisa Disc %1 yaitu 246.666,67 lebih besar dari Bruto dokumen ini yaitu 100.000,00: Disc mengikuti Disc (%) "
         "dokumen sumber.",
         "83330.0000 233.3300"},
    };
    int n = 0;
    for (const Path& p : drawPaths())
        for (const Case& c : cases) {
            if (givesBack(p) && !c.returns) continue;
            SCOPED_TRACE(std::string(p.window) + ", " + c.why);
            StoredSource source;
            const QString typed = sourceOnPath(p, ++n, 1, "1", source);
            ASSERT_NE(drawnPart(f, user, p, typed, 2).id, 0);
            const QString table = QLatin1String(p.figures), doc = table.mid(4);
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET %2 WHERE Id%3 = %4").arg(table, QLatin1String(c.raise), doc).arg(source.id)));
            Opened opened = p.open(f.global(), user);
            auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
            ASSERT_TRUE(drawInto(f, w, p, typed, 1));
            const QString number = scalarText(QStringLiteral("SELECT Bukti%1 FROM %2 WHERE Id%1 = %3").arg(doc, table).arg(source.id));
            const QString named =
                qoFieldCaption(w.findChild<TqoEdit*>(QStringLiteral("EditBukti") + doc)) + u' ' + number;
            EXPECT_EQ(f.dialogs.texts(TqoDialogService::Information), QStringList{QString::fromUtf8(c.told).arg(named)});
            const SavedAt at = saveWithF2(f, w);
            EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning), QStringList());
            EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', DiscV, PPNV, PPNDiketik) FROM %1 WHERE %2 = %3")
                                     .arg(at.table, at.key)
                                     .arg(at.id)),
                      QLatin1String(c.stored) + QStringLiteral(" 3"));
        }
}

// The parts of a source drawn in other orders and at other amounts: the live ones add up to
// the source's Disc and PPN to the cent, and the part that takes the rest never takes more
// than the others left. A part deleted (or voided) gives back what it took; the rest drawn
// first or last; the rest priced up so that its Bruto comes to the source's (the other part
// having taken its share already): before, it took the source's whole Disc and PPN on top,
// and a return gave back more discount and tax than the source had (a return so priced now
// gives back more Netto than its source has left, and is refused); a first part stored by an
// earlier build (the rounded percents' figures); a source of 1 rupiah of each, and one of
// hundreds of billions, in three parts.
TEST_F(SourceNumberTest, APartNeverTakesMoreThanItsSourceLeft)
{
    partMasters();
    partiesIn(1);
    // Earlier: stored as an earlier build stored a part, its figures of the rounded percents
    // typed.
    enum Fate { Kept, Deleted, Voided, Earlier };
    struct Part {
        int qty;
        const char* price = nullptr;
        Fate fate = Kept;
    };
    struct Case {
        const char* why;
        QList<Part> parts;
        // The source's price and header where not 100.000 a unit, Disc 5.000, PPN 700.
        const char* price = nullptr;
        const char* header = nullptr;
    };
    const Case cases[] = {
        {"the rest drawn first", {{2}, {1}}},
        {"a part drawn, deleted, drawn again", {{1}, {2, nullptr, Deleted}, {2}}},
        {"the first part deleted, then two", {{1, nullptr, Deleted}, {1}, {2}}},
        {"a part voided, then the rest whole", {{1, nullptr, Voided}, {3}}},
        {"the rest priced up to the source's Bruto", {{1}, {2, "150000"}}},
        {"the first part stored by an earlier build", {{1, nullptr, Earlier}, {2}}},
        {"1 rupiah of Disc and of PPN in three", {{1}, {1}, {1}}, nullptr,
         "DiscP = 0, DiscV = 1, DPP = 299999, PPNP = 0, PPNV = 1, Netto = 300000"},
        {"hundreds of billions in three", {{1}, {1}, {1}}, "100000000000",
         "Bruto = 300000000000, DiscP = 1.67, DiscV = 5000000000.01, DPP = 294999999999.99, PPNP = 11, "
         "PPNV = 32449999999.99, Netto = 327449999999.98"},
    };
    int n = 0;
    for (const Path& p : drawPaths())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.window) + ", " + c.why);
            StoredSource source;
            const QString typed = sourceOnPath(p, ++n, 1, "1", source);
            const QString table = QLatin1String(p.figures), doc = table.mid(4);
            if (c.header)
                ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET %2 WHERE Id%3 = %4")
                                     .arg(table, QLatin1String(c.header), doc)
                                     .arg(source.id)));
            if (c.price) {
                ASSERT_TRUE(exec(QStringLiteral("UPDATE %1D SET HrgStn = %2, SubTotal = 3 * %2 WHERE Id%3D = %4")
                                     .arg(table, QLatin1String(c.price), doc)
                                     .arg(source.line)));
                if (p.stock)
                    ASSERT_TRUE(exec(QStringLiteral("UPDATE %1D SET HrgStnAcuan = %2 WHERE %3 = %4")
                                         .arg(QLatin1String(p.stock), QLatin1String(c.price), QLatin1String(p.lineLink))
                                         .arg(source.line)));
            }
            SavedAt at;
            bool refused = false;
            for (const Part& part : c.parts) {
                if (part.price && givesBack(p)) {
                    // A return priced above what its source charged would give back more than
                    // the source has left of its Netto.
                    Opened opened = p.open(f.global(), user);
                    auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
                    ASSERT_TRUE(drawInto(f, w, p, typed, part.qty, part.price));
                    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes};
                    press(&w, Qt::Key_F2);
                    f.dialogs.answers.clear();
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_EQ(warnings().filter(QStringLiteral("Netto tidak boleh lebih besar dari sisa Netto ")).size(), 1)
                        << warnings().join(" | ").toStdString();
                    w.Modified = false;
                    refused = true;
                    break;
                }
                at = drawnPart(f, user, p, typed, part.qty, part.price);
                ASSERT_NE(at.id, 0);
                const char* fate = part.fate == Deleted ? "Hapus = 1"
                                   : part.fate == Voided ? "Void = 1"
                                   : part.fate == Earlier ? "DiscP = 1.67, DiscV = 1670, DPP = 98330, PPNP = 0.24, "
                                                            "PPNV = 235.99, Netto = 98565.99, DiscDiketik = 2, PPNDiketik = 2"
                                                          : nullptr;
                if (fate)
                    ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4")
                                         .arg(at.table, QLatin1String(fate), at.key)
                                         .arg(at.id)));
            }
            if (refused) continue;
            // The source's amounts, and the live parts' together.
            const QString whole = scalarText(QStringLiteral("SELECT CONCAT_WS(' ', DiscV, PPNV) FROM %1 WHERE Id%2 = %3")
                                                 .arg(table, doc)
                                                 .arg(source.id));
            EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', SUM(DiscV), SUM(PPNV)) FROM %1 WHERE Id%2 = %3 "
                                                "AND Void = 0 AND Hapus = 0")
                                     .arg(at.table, doc)
                                     .arg(source.id)),
                      whole);
        }
}

namespace {

// A source line's figures: a discount typed as an amount that its rounded percent does not give
// back, or typed as a percent.
struct SourceLine {
    const char* why;
    int qty;
    const char *hrgStn, *discP, *discV;
};
const SourceLine kTypedDiscountLines[] = {
    {"2 x 1.000.000 less 12.345 typed (1,23 % gives 12.300)", 2, "1000000", "1.23", "12345"},
    {"2 x 1.791.324,35 less 257.936,87 typed (14,4 % gives 257.950,71)", 2, "1791324.35", "14.4", "257936.87"},
    {"3 x 99,99 less 12,5 % typed (12,49875: 12,50)", 3, "99.99", "12.5", "12.5"},
    {"3 x 1.000.001,50, nothing off (a half above the whole)", 3, "1000001.5", "0", "0"},
    {"2 x 12,50 less 0,70 typed (5,6 %)", 2, "12.5", "5.6", "0.7"},
};

// The source's line (and its stock document's, where the path draws through one) given the
// figures of L, and the source's header the figures of its lines at 11 % PPN.
void priceSourceLine(const Path& P, const StoredSource& Source, const SourceLine& L)
{
    const QString table = QLatin1String(P.figures), doc = table.mid(4);
    EXPECT_TRUE(exec(QStringLiteral("UPDATE %1D SET Qty = %2, HrgStn = %3, DiscP = %4, DiscV = %5, SubTotal = %2 * (%3 - %5) "
                                    "WHERE Id%6D = %7")
                         .arg(table)
                         .arg(L.qty)
                         .arg(QLatin1String(L.hrgStn), QLatin1String(L.discP), QLatin1String(L.discV), doc)
                         .arg(Source.line)));
    EXPECT_TRUE(exec(QStringLiteral("UPDATE %1 h JOIN %1D d ON d.Id%2 = h.Id%2 SET h.Bruto = d.SubTotal, h.DiscP = 0, "
                                    "h.DiscV = 0, h.DPP = d.SubTotal, h.PPNP = 11, h.PPNV = ROUND(d.SubTotal * 0.11, 2), "
                                    "h.Netto = d.SubTotal + ROUND(d.SubTotal * 0.11, 2) WHERE h.Id%2 = %3")
                         .arg(table, doc)
                         .arg(Source.id)));
    if (P.stock)
        EXPECT_TRUE(exec(QStringLiteral("UPDATE %1D SET Qty = %2, HrgStnAcuan = %3, DiscPAcuan = %4, DiscVAcuan = %5 "
                                        "WHERE %6 = %7")
                             .arg(QLatin1String(P.stock))
                             .arg(L.qty)
                             .arg(QLatin1String(L.hrgStn), QLatin1String(L.discP), QLatin1String(L.discV),
                                  QLatin1String(P.lineLink))
                             .arg(Source.line)));
}

// One unit of a source drawn on a path from the document numbered as typed.
using DrawnFrom = std::pair<const Path*, QString>;

// The source line l drawn one unit a part, each unit from its own of Units (all parts of one
// kind): each part takes its unit price and discount as they stand, and the live parts' lines,
// Bruto, DPP and Netto add up to the source's to the cent.
void partsOfLineAddUp(GlobalFixture& f, TMUser& User, const QList<DrawnFrom>& Units, const SourceLine& l,
                      const StoredSource& source)
{
    const QString table = QLatin1String(Units.first().first->figures), doc = table.mid(4);
    SavedAt at;
    for (int unit = 0; unit < Units.size(); ++unit) {
        SCOPED_TRACE(unit);
        at = drawnPart(f, User, *Units[unit].first, Units[unit].second, 1);
        ASSERT_NE(at.id, 0);
        const QStringList line = scalarText(QStringLiteral("SELECT CONCAT_WS(' ', Qty, HrgStn, DiscP, DiscV, "
                                                           "SubTotal) FROM %1D WHERE %2 = %3")
                                                .arg(at.table, at.key)
                                                .arg(at.id))
                                     .split(u' ');
        ASSERT_EQ(line.size(), 5);
        EXPECT_EQ(line[0], "1");
        EXPECT_EQ(money(line[1]), money(QLatin1String(l.hrgStn)));
        EXPECT_EQ(money(line[2]), money(QLatin1String(l.discP)));
        EXPECT_EQ(money(line[3]), money(QLatin1String(l.discV)));
        EXPECT_EQ(money(line[4]), money(QLatin1String(l.hrgStn)) - money(QLatin1String(l.discV)));
    }
    // The source's line and header, and its live parts' together.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', SUM(d.Qty), SUM(d.Qty * d.HrgStn), "
                                        "SUM(d.Qty * d.DiscV), SUM(d.SubTotal)) FROM %1D d JOIN %1 m ON "
                                        "m.%2 = d.%2 WHERE m.Id%3 = %4 AND m.Void = 0 AND m.Hapus = 0")
                             .arg(at.table, at.key, doc)
                             .arg(source.id)),
              scalarText(QStringLiteral("SELECT CONCAT_WS(' ', Qty, Qty * HrgStn, Qty * DiscV, SubTotal) "
                                        "FROM %1D WHERE Id%2D = %3")
                             .arg(table, doc)
                             .arg(source.line)));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT_WS(' ', SUM(Bruto), SUM(DPP), SUM(Netto)) FROM %1 WHERE "
                                        "Id%2 = %3 AND Void = 0 AND Hapus = 0")
                             .arg(at.table, doc)
                             .arg(source.id)),
              scalarText(QStringLiteral("SELECT CONCAT_WS(' ', Bruto, DPP, Netto) FROM %1 WHERE Id%2 = %3")
                             .arg(table, doc)
                             .arg(source.id)));
}

// The stock document of P drawn from the source numbered Source in its own window, its line at
// the source line's quantity (a goods receipt of an invoice draws it at 0), saved with F2
// (every question Yes): its number.
QString stockDrawnInItsWindow(GlobalFixture& f, TMUser& User, const Path& P, const QString& Source, int Qty)
{
    const bool note = QLatin1String(P.stock) == QLatin1String("qoINTSJ");
    Opened opened = note ? newDocument<TFormqoINTSJInput, TTSJ>(112)(f.global(), User)
                         : newDocument<TFormqoINTLPBInput, TTLPB>(111)(f.global(), User);
    TFormqoTransInput& w = *opened.window;
    showActive(&w);
    auto* kind = w.findChild<QComboBox*>(note ? QStringLiteral("ComboBoxJenisTSJ") : QStringLiteral("ComboBoxJenisTLPB"));
    auto* edit = w.findChild<TqoEdit*>(QStringLiteral("EditBukti") + QLatin1String(P.link).mid(2));
    if (!kind || !edit) {
        ADD_FAILURE() << "no kind or number field";
        return {};
    }
    kind->setCurrentIndex(P.kind);
    f.dialogs.clear();
    typeInto(edit, Source);
    press(&w, Qt::Key_Tab);
    EXPECT_EQ(w.ClientDataSet->RecordCount(), 1);
    w.DBGrid->setFocus();
    w.DBGrid->setCurrentIndex(w.DataSource->index(0, LineColumn(w, "Qty")));
    TypeCells(w, {{"Qty", QByteArray::number(Qty).constData()}});
    f.dialogs.answers = {TqoDialogService::Yes, TqoDialogService::Yes, TqoDialogService::Yes, TqoDialogService::Yes};
    EXPECT_TRUE(w.ClientDataSet->Post());
    press(&w, Qt::Key_F2);
    f.dialogs.answers.clear();
    EXPECT_FALSE(w.isVisible()) << f.dialogs.texts(ScriptedDialogs::Warning).join(" | ").toStdString();
    const QString doc = QLatin1String(P.stock).mid(4);
    return scalarText(QStringLiteral("SELECT Bukti%1 FROM %2 WHERE Id%1 = (SELECT MAX(Id%1) FROM %2)")
                          .arg(doc, QLatin1String(P.stock)));
}

}  // namespace

// A source line whose discount was typed as an amount (or as a percent) drawn on every path, in
// IDR and in USD, one unit a part: each part takes the source line's unit price and discount as
// they stand (a return typed up from its quantity 0 too), so the live parts' lines, and their
// Bruto and Netto, add up to the source's to the cent, and the returns of a purchase or an
// invoice give back exactly what it had. Before, each part's quantity worked the amount out
// again from its rounded percent: two returns of 2 x 1.000.000 less 12.345 gave back 12.300 a
// unit, 90,00 more than was bought; two invoices of 2 x 1.791.324,35 less 257.936,87 came
// 13,84 short of their order. The stock document between (a delivery note of an order or of a
// purchase, a goods receipt of an order or of an invoice) drawn in its own window too: before,
// it took the source line's figures as whole numbers, so an invoice through the delivery note
// of 1.791.324,35 less 257.936,87 took 1.791.324 less 257.937, a purchase of 12,50 USD took
// 12, and a return of 1.000.001,50 gave back 1.000.002.
TEST_F(SourceNumberTest, ThePartsOfASourceLineAddUpToIt)
{
    partMasters();
    int n = 0;
    for (const auto& [currency, kurs] : kCurrencies) {
        SCOPED_TRACE(currency == 1 ? "IDR" : "USD");
        partiesIn(currency);
        for (const Path& p : drawPaths())
            for (const bool stockInItsWindow : {false, true}) {
                if (stockInItsWindow && !p.stock) continue;
                Path direct = p;
                if (stockInItsWindow) direct.stock = nullptr;
                for (const SourceLine& l : kTypedDiscountLines) {
                    SCOPED_TRACE(std::string(p.window) + (stockInItsWindow ? " (drawn in its window), " : ", ") +
                                 l.why);
                    StoredSource source;
                    QString typed = sourceOnPath(direct, ++n, currency, kurs, source);
                    priceSourceLine(direct, source, l);
                    if (stockInItsWindow) typed = stockDrawnInItsWindow(f, user, p, typed, l.qty);
                    ASSERT_FALSE(typed.isEmpty());
                    partsOfLineAddUp(f, user, QList<DrawnFrom>(l.qty, {&p, typed}), l, source);
                }
            }
    }
}


// A source line drawn on both of its paths at once: one unit straight from the source, the
// rest through a stock document drawn in its own window and then a unit a part from it (an
// invoice of its order and of the order's delivery note, a purchase of its order and of the
// order's goods receipt, a return of an invoice or a purchase and of its goods receipt or
// delivery note). The parts of both paths add up to the source's line and figures to the cent,
// in IDR and in USD.
TEST_F(SourceNumberTest, ThePartsOfASourceLineOnBothPathsAddUpToIt)
{
    partMasters();
    const std::vector<Path>& paths = drawPaths();
    int n = 500;
    for (const auto& [currency, kurs] : kCurrencies) {
        SCOPED_TRACE(currency == 1 ? "IDR" : "USD");
        partiesIn(currency);
        for (size_t i = 1; i + 1 < paths.size(); ++i) {
            const Path &direct = paths[i], &through = paths[i + 1];
            if (direct.stock || !through.stock || QLatin1String(direct.figures) != QLatin1String(through.figures))
                continue;
            for (const SourceLine& l : kTypedDiscountLines) {
                SCOPED_TRACE(std::string(direct.window) + " and " + through.window + ", " + l.why);
                StoredSource source;
                const QString number = sourceOnPath(direct, ++n, currency, kurs, source);
                priceSourceLine(direct, source, l);
                // The stock document drawn once the direct part is stored, at what that part left.
                const SavedAt first = drawnPart(f, user, direct, number, 1);
                ASSERT_NE(first.id, 0);
                const QString stock = stockDrawnInItsWindow(f, user, through, number, l.qty - 1);
                ASSERT_FALSE(stock.isEmpty());
                const QList<DrawnFrom> units(l.qty - 1, {&through, stock});
                partsOfLineAddUp(f, user, units, l, source);
            }
        }
    }
}

// A Disc (Rp) typed into a new line of every priced window stays what was typed when the
// quantity changes, and when the price changes its percent follows it; a Disc (%) typed then
// is followed by the amount. Before, a new quantity turned the amount typed into its rounded
// percent's, without a word: 12.300 a unit, not 12.345.
TEST_F(SourceNumberTest, ALinesDiscountTypedStaysOnAnyQuantity)
{
    const struct {
        const char* window;
        std::function<Opened(TqoGlobal&, TMUser&)> open;
    } windows[] = {
        {"quotation", newDocument<TFormqoARTPenawaranInput, TTPenawaran>(311)},
        {"sales order", newDocument<TFormqoARTSOInput, TTSO>(312)},
        {"sales invoice", newDocument<TFormqoARTJualInput, TTJual>(313)},
        {"sales return", newDocument<TFormqoARTRJualInput, TTRJual>(314)},
        {"purchase order", newDocument<TFormqoAPTPOInput, TTPO>(211)},
        {"purchase", newDocument<TFormqoAPTBeliInput, TTBeli>(212)},
        {"purchase return", newDocument<TFormqoAPTRBeliInput, TTRBeli>(213)},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        Opened opened = win.open(f.global(), user);
        auto& w = dynamic_cast<TFormqoPricedDocInput&>(*opened.window);
        showActive(&w);
        const auto line = [&] {
            TqoMemDataSet& ds = *w.ClientDataSet;
            QStringList s;
            for (const char* field : {"DiscP", "DiscV", "SubTotal"})
                s << Currency::fromRaw(ds.FieldByName(QLatin1String(field)).AsCurrency()).toSql();
            return s.join(u' ');
        };
        TypeLine(w, {{"KdMBrg", "A"}, {"Qty", "2"}, {"HrgStn", "1000000"}, {"DiscV", "12345"}});
        EXPECT_EQ(line(), "1.23 12345 1975310");
        TypeCells(w, {{"Qty", "3"}});
        EXPECT_EQ(line(), "1.23 12345 2962965");
        ASSERT_TRUE(w.ClientDataSet->Post()) << w.ClientDataSet->LastError().toStdString();
        typeFirstLine(w, "Qty", "1");
        EXPECT_EQ(line(), "1.23 12345 987655");
        typeFirstLine(w, "HrgStn", "2000000");
        EXPECT_EQ(line(), "0.62 12345 1987655");
        typeFirstLine(w, "DiscP", "1");
        typeFirstLine(w, "Qty", "2");
        EXPECT_EQ(line(), "1 20000 3960000");
        typeFirstLine(w, "HrgStn", "1000000");
        EXPECT_EQ(line(), "1 10000 1980000");
        EXPECT_EQ(w.Calc->Totals.Bruto, money("1980000"));
        w.Modified = false;
    }
}
