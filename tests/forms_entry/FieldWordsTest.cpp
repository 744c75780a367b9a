// Text pasted past what its column holds, in the windows whose fields said it in other words.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBWindows.h"
#include "deliveries/qoINTSJInputForm.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPMSupInputForm.h"
#include "platform/data/qoMemDataSetModel.h"
#include "purchasing/qoAPTPOInputForm.h"
#include "receivables/qoARMCustInputForm.h"
#include "sales/qoARTJualInputForm.h"
#include "sales/qoARTSOInputForm.h"
#include "shell/qoSYGlobalInfoForm.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/support/EntryLines.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

using namespace ombrit::test;

namespace {

using Opened = OpenedOnRecord<QWidget>;

template <class TForm, class TRecord>
const auto newRecord = &NewRecordWindow<QWidget, TForm, TRecord>;

}  // namespace

// Pasted past its column, a field keeps what fits, cut there, and says so naming the field as
// the window shows it. The invoice's receipt and tax numbers and the order's contact and
// reference took 10,000 characters and refused only at F2, naming the column ("Isian CP
// terlalu panjang"); the company's profiles and a party's letter address said "Teks".
TEST(FieldWords, TextPastedPastItsColumnIsCutAndToldByItsCaption)
{
    RegisterCashBankModule();  // the company's bank account comes from the cash and bank module
    GlobalFixture f;
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    const auto company = [](TqoGlobal& Global, TMUser& User) {
        return Opened{nullptr, std::unique_ptr<QWidget>(CreateForm<TFormqoSYGlobalInfo>(nullptr, &Global, User, 11))};
    };
    const struct {
        const char* window;
        std::function<Opened(TqoGlobal&, TMUser&)> open;
        const char* editor;
        const char* caption;
        int max;  // its column's characters
    } rows[] = {
        {"sales invoice", newRecord<TFormqoARTJualInput, TTJual>(313), "EditNoKuitansi", "No. Kuitansi", 255},
        {"sales invoice", newRecord<TFormqoARTJualInput, TTJual>(313), "EditNoFakturPajak", "No. Faktur Pajak", 100},
        {"purchase order", newRecord<TFormqoAPTPOInput, TTPO>(211), "EditCP", "Contact Person", 100},
        {"purchase order", newRecord<TFormqoAPTPOInput, TTPO>(211), "EditNoRef", "No. Referensi", 100},
        {"company", company, "EditProfileComp", "Profile Perusahaan", 1000},
        {"company", company, "EditProfilePajak", "Profile Pajak", 1000},
        {"company", company, "EditProfileKirim", "Profile Pengiriman", 1000},
        {"customer", newRecord<TFormqoARMCustInput, TMCust>(302), "EditAlamatSurat", "Alamat Surat", 1000},
        {"supplier", newRecord<TFormqoAPMSupInput, TMSup>(201), "EditAlamatSurat", "Alamat Surat", 1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.window) + ", " + row.editor);
        Opened opened = row.open(f.global(), user);
        showActive(opened.window.get());
        const QString pasted(row.max + 5, u'X');  // the upper-case fields take it as it is
        QString kept;
        f.dialogs.clear();
        if (auto* line = opened.window->findChild<QLineEdit*>(QLatin1String(row.editor))) {
            line->setFocus();
            line->selectAll();
            line->insert(pasted);
            QApplication::processEvents();
            kept = line->text();
        } else if (auto* memo = opened.window->findChild<QPlainTextEdit*>(QLatin1String(row.editor))) {
            memo->setFocus();
            memo->selectAll();
            memo->insertPlainText(pasted);
            QApplication::processEvents();
            kept = memo->toPlainText();
        } else {
            ADD_FAILURE() << "no editor";
            continue;
        }
        EXPECT_EQ(kept, pasted.left(row.max));
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning),
                  QStringList{QStringLiteral("Isian %1 terlalu panjang: %2 karakter, dipotong menjadi %3 karakter.")
                                  .arg(QLatin1String(row.caption))
                                  .arg(row.max + 5)
                                  .arg(row.max)});
    }
}

// A line refused at its check, or a percent refused in its cell as it is typed, names the cell
// by its column's title, as the grid shows it, and the cell typed when one value follows
// another: the quantity said "Jumlah Barang" under "Qty", and a discount amount above the price
// was told as "Disc (%)" above 100.
TEST(FieldWords, ALineRefusalNamesTheColumnByItsTitle)
{
    GlobalFixture f;
    for (const char* t : {"qoARTSO", "qoARTSOD", "qoINTSJ", "qoINTSJD", "qoINMBrg", "qoINMStn", "qoGLMCurrency"})
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
    ASSERT_TRUE(exec("INSERT INTO qoGLMCurrency (IdMCurrency, KdMCurrency, NmMCurrency, IsDefault, Aktif) VALUES "
                     "(1, 'IDR', 'Rupiah', 1, 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoINMStn (IdMStn, KdMStn, NmMStn, Aktif) VALUES (1, 'PCS', 'Pieces', 1)"));
    ASSERT_TRUE(exec("INSERT INTO qoINMBrg (KdMBrg, NmMBrg, IdMStn, HasStock, Aktif) VALUES ('A', 'Barang A', 1, 0, 1)"));
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    using Window = OpenedOnRecord<TFormqoTransInput>;
    const auto order = NewRecordWindow<TFormqoTransInput, TFormqoARTSOInput, TTSO>(312);
    const auto delivery = NewRecordWindow<TFormqoTransInput, TFormqoINTSJInput, TTSJ>(112);
    const QString below = QStringLiteral("%1 harus lebih besar dari atau sama dengan 0.");
    const QString above = QStringLiteral("%1 harus lebih kecil dari atau sama dengan %2.");
    const struct {
        const char* why;
        std::function<Window(TqoGlobal&, TMUser&)> open;
        LineCells cells;
        const char* field;  // the cell named
        const char* title;  // its column's title
        QString words;      // %1 the title
        bool asTyped = false;  // refused in its cell as it is typed, else by the line's post
    } rows[] = {
        {"an order's quantity below 0", order, {{"KdMBrg", "A"}, {"Qty", "-1"}, {"HrgStn", "10"}}, "Qty", "Qty", below},
        {"an order's price below 0", order, {{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "-10"}}, "HrgStn",
         "Harga Satuan", below},
        {"a discount percent below 0", order, {{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "10"}, {"DiscP", "-1"}},
         "DiscP", "Disc (%)", below, true},
        {"a discount amount below 0", order, {{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "10"}, {"DiscV", "-1"}},
         "DiscV", "Disc (Rp)", below},
        {"a discount percent above 100", order, {{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "10"}, {"DiscP", "101"}},
         "DiscP", "Disc (%)", above.arg("%1", "100"), true},
        {"a discount amount above the price", order,
         {{"KdMBrg", "A"}, {"Qty", "1"}, {"HrgStn", "10"}, {"DiscV", "11"}}, "DiscV", "Disc (Rp)",
         above.arg("%1", "Harga Satuan")},
        {"a delivered quantity below 0", delivery, {{"KdMBrg", "A"}, {"Qty", "-1"}}, "Qty", "Qty", below},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Window opened = row.open(f.global(), user);
        TFormqoTransInput& w = *opened.window;
        showActive(&w);
        f.dialogs.clear();
        TypeLine(w, row.cells);
        EXPECT_EQ(w.DataSource->headerData(LineColumn(w, row.field), Qt::Horizontal, Qt::DisplayRole).toString(),
                  row.title);
        const QString words = QString(row.words).arg(QLatin1String(row.title));
        if (row.asTyped) {
            EXPECT_EQ(f.dialogs.texts(TqoDialogService::Warning), QStringList{words});
        } else {
            EXPECT_FALSE(w.ClientDataSet->Post());
            EXPECT_EQ(w.ClientDataSet->LastError(), words);
        }
        w.ClientDataSet->Cancel();
        w.Modified = false;
    }
}

// The header's percent and amount of a discount or a tax share one caption on the window; a
// refused percent names itself "Disc (%)" or "PPN (%)", as the save's check does, where it said
// "Disc" like the amount beside it.
TEST(FieldWords, APercentBesideItsAmountIsNamedAsAPercent)
{
    GlobalFixture f;
    TMUser user;
    ASSERT_TRUE(TDBMUser(nullptr, &f.global()).GetById(TDBMUser::DeveloperId, user));
    const auto order = NewRecordWindow<TFormqoTransInput, TFormqoARTSOInput, TTSO>(312);
    const auto invoice = NewRecordWindow<TFormqoTransInput, TFormqoARTJualInput, TTJual>(313);
    const struct {
        const char* window;
        std::function<OpenedOnRecord<TFormqoTransInput>(TqoGlobal&, TMUser&)> open;
        const char* editor;
        const char* named;
    } rows[] = {
        {"sales order", order, "EditDiscP", "Disc (%)"}, {"sales order", order, "EditDiscV", "Disc (Rp)"},
        {"sales order", order, "EditPPNP", "PPN (%)"},   {"sales order", order, "EditPPNV", "PPN (Rp)"},
        {"sales invoice", invoice, "EditDiscP", "Disc (%)"},
        {"sales invoice", invoice, "EditPPNP", "PPN (%)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.window) + ", " + row.editor);
        OpenedOnRecord<TFormqoTransInput> opened = row.open(f.global(), user);
        TFormqoTransInput& w = *opened.window;
        showActive(&w);
        auto* editor = w.findChild<QLineEdit*>(QLatin1String(row.editor));
        ASSERT_NE(editor, nullptr);
        f.dialogs.clear();
        typeInto(editor, QStringLiteral("abc"));
        press(&w, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(f.dialogs.texts(ScriptedDialogs::Warning),
                  QStringList{QLatin1String(row.named) + QStringLiteral(": 'abc' bukan angka yang sah.")});
        EXPECT_EQ(QApplication::focusWidget(), editor);
        w.Modified = false;
    }
}
