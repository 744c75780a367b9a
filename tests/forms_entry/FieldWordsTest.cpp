// Text pasted past what its column holds, in the windows whose fields said it in other words.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "cashbank/qoKBWindows.h"
#include "foundation/qoSYMUser.h"
#include "payables/qoAPMSupInputForm.h"
#include "purchasing/qoAPTPOInputForm.h"
#include "receivables/qoARMCustInputForm.h"
#include "sales/qoARTJualInputForm.h"
#include "shell/qoSYGlobalInfoForm.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/ScriptedDialogs.h"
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
