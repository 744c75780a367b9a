// A master deleted from its list while another workstation starts posting or posts a month
// between the delete's question and its write: the list asks its check again inside the
// delete's transaction, so an opening balance the posting books keeps its master, and the
// refusal says why ("sedang diposting" while the run works, "sudah diposting" once posted).
#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "cashbank/qoKBAccountForm.h"
#include "foundation/qoGLPosting.h"
#include "foundation/query/qoLease.h"
#include "ledger/qoGLMFixedAsset.h"
#include "ledger/qoGLMFixedAssetForm.h"
#include "ledger/qoGLMPrkForm.h"
#include "platform/data/qoDataGrid.h"
#include "tests/posting_windows/PostingWindowSupport.h"

using namespace ombrit::test;

namespace {

// The program's dialogs with one thing done the moment the delete's question is asked: what
// another workstation does while the clerk reads it.
class WhileAsked : public ScriptedDialogs {
public:
    std::function<void()> Act;

    int Message(Kind kind, const QString& caption, const QString& text, int buttons) override
    {
        if (kind == Confirmation && Act)
            std::exchange(Act, nullptr)();
        return ScriptedDialogs::Message(kind, caption, text, buttons);
    }
};

class MasterDeleteRaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seedCompany();
        for (const char* table : {"qoKBMKas", "qoKBTSAKas"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        exec("INSERT INTO qoKBMKas (IdMKas, KdMKas, NmMKas, Aktif) VALUES (1, 'KAS-1', 'Kas Besar', 1)");
        exec("INSERT INTO qoKBTSAKas (IdMKas, TglTSAKas, Jml) VALUES (1, '2023-12-31', 100)");
        TMFixedAsset a;
        a.KdMFixedAsset = QStringLiteral("FA-1");
        a.NmMFixedAsset = QStringLiteral("Mobil");
        a.TglPerolehan = QDateTime(QDate(2023, 6, 1), QTime());
        a.HargaPerolehan = C("4800");
        a.UmurEkonomis = 48;
        a.NilaiDepresiasi = C("100");
        a.IdMPrkBiaya = Biaya;
        a.IdMPrkAkumulasi = Bank;
        QString message;
        ASSERT_TRUE(TDBMFixedAsset(nullptr, &f.global()).SaveRow(a, 1, a, TDBMUser::DeveloperId, message))
            << message.toStdString();
    }

    GlobalFixture f;
};

// One master list: its window, the code column and code of the row deleted, and whether the
// row is still live.
struct TMaster {
    const char* name;
    std::function<std::unique_ptr<TFormqoMaster>(TqoGlobal&)> Open;
    const char* CodeColumn;
    const char* Code;
    const char* Live;
};

template <class TForm>
std::function<std::unique_ptr<TFormqoMaster>(TqoGlobal&)> list(int MenuId)
{
    return [MenuId](TqoGlobal& G) -> std::unique_ptr<TFormqoMaster> { return openWindow<TForm>(G, developer(), MenuId); };
}

TEST_F(MasterDeleteRaceTest, ADeleteRacingAPostingIsRefusedInsideItsTransaction)
{
    const TMaster account{"account with an opening balance", list<TFormqoGLMPrk>(906), "KdMPrk", "1-100",
                          "SELECT Hapus = 0 FROM qoGLMPrk WHERE Periode = 0 AND KdMPrk = '1-100'"};
    const TMaster cash{"cash account with an opening balance", list<TFormqoKBMKas>(801), "KdMKas", "KAS-1",
                       "SELECT Hapus = 0 FROM qoKBMKas WHERE KdMKas = 'KAS-1'"};
    const TMaster asset{"fixed asset acquired before the period", list<TFormqoGLMFixedAsset>(907), "KdMFixedAsset",
                        "FA-1", "SELECT Hapus = 0 FROM qoGLMFixedAsset WHERE KdMFixedAsset = 'FA-1'"};
    std::unique_ptr<TqoLease> run;
    // Another workstation starts posting January 2024 (its run holds the lease).
    const auto startRun = [&] {
        run = std::make_unique<TqoLease>(f->Connection, TDBPosting::RunLockName());
        run->Note = QStringLiteral("2024-01-31");
        ASSERT_EQ(run->Take(), TqoLease::Taken);
    };
    // Another workstation has posted January 2024, whose run dated the opening balances.
    const auto post = [] {
        exec("INSERT INTO qoGLPosting (Periode, Tgl, Prepared, Posted) VALUES (1, '2024-01-01', 1, 1)");
        exec("UPDATE qoGLTSAPrk SET TglTSAPrk = '2023-12-31'");
    };
    struct TCase {
        const TMaster& master;
        std::function<void()> act;  // while the question is asked; none: nobody races
        QString warning;             // empty: deleted
    };
    const QString running = QStringLiteral("Periode Januari 2024 sedang diposting.");
    const QList<TCase> cases{
        {account, startRun, running},
        {account, post, QStringLiteral("Saldo awal akun Kas sudah diposting.")},
        {account, nullptr, QString()},
        {cash, startRun, running},
        {cash, post, QStringLiteral("Saldo awal kas Kas Besar sudah diposting.")},
        {cash, nullptr, QString()},
        // The run depreciates every asset acquired before its period's end; a posted month
        // leaves an undepreciated asset free.
        {asset, startRun, running},
        {asset, post, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.master.name) + (c.act ? (c.warning == running ? ", run started" : ", posted") : ", alone"));
        exec("DELETE FROM qoGLPosting");
        exec("UPDATE qoGLTSAPrk SET TglTSAPrk = '2024-01-01'");
        exec("UPDATE qoGLMPrk SET Hapus = 0");
        exec("UPDATE qoKBMKas SET Hapus = 0");
        exec("UPDATE qoGLMFixedAsset SET Hapus = 0");
        WhileAsked dialogs;
        dialogs.Act = c.act;
        dialogs.answers = {TqoDialogService::Yes};
        std::unique_ptr<TFormqoMaster> w = c.master.Open(f.global());
        int row = -1;
        for (int r = 0; r < w->DataSource->rowCount(); ++r)
            if (w->DataSource->Value(r, QLatin1String(c.master.CodeColumn)).toString() == QLatin1String(c.master.Code))
                row = r;
        ASSERT_GE(row, 0);
        w->DBGrid->setCurrentIndex(w->DataSource->index(row, 0));
        w->DeleteRecord();
        EXPECT_EQ(dialogs.texts(TqoDialogService::Confirmation).size(), 1);
        // A running period names the run's holder and since when.
        const QString expected = c.warning == running && run ? QStringLiteral("Periode Januari 2024 sedang diposting oleh ") +
                                                                   TqoLease::Who(run->Me(), run->Since()) + u'.'
                                                             : c.warning;
        EXPECT_EQ(dialogs.texts(TqoDialogService::Warning),
                  expected.isEmpty() ? QStringList() : QStringList{expected});
        EXPECT_EQ(scalarText(QLatin1String(c.master.Live)), c.warning.isEmpty() ? "0" : "1");
        w->close();
        run.reset();
    }
}

}  // namespace
