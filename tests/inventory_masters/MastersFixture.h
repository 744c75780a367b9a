#pragma once
// The item masters' windows on the real server, driven offscreen by the developer account:
// the tables the windows read emptied before each test, a few accounts of the live chart.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "forms/qoEntryForm.h"
#include "forms/qoMasterForm.h"
#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYMUser.h"
#include "platform/data/qoDataGrid.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

class MastersWindow : public ::testing::Test {
protected:
    static GlobalFixture* fx;
    TqoGlobal& g = fx->global();
    TMUser dev;

    static void SetUpTestSuite() { fx = new GlobalFixture(); }
    static void TearDownTestSuite()
    {
        delete fx;
        fx = nullptr;
    }

    void SetUp() override
    {
        g.Setting->Developer = {"dev", "devpass"};
        for (const char* t : {"qoINMStn", "qoINMJenisBrg", "qoINMMerk", "qoINMKategoriBrg",
                              "qoINMBrg", "qoINTSABrg", "qoARMSales", "qoSYSettingInfo",
                              "qoSYLogTrans", "qoINTSJ", "qoINTSJD"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec("DELETE FROM qoGLMPrk WHERE IdMPrk BETWEEN 9101 AND 9199");
        exec("INSERT INTO qoGLMPrk (Periode, IdMPrk, KdMPrk, NmMPrk, Aktif) VALUES "
             "(0, 9101, '9-1301', 'Persediaan Elektronik', 1), (0, 9102, '9-5101', 'HPP Elektronik', 1), "
             "(0, 9103, '9-1302', 'Persediaan ATK', 1), (0, 9104, '9-5102', 'HPP ATK', 1), "
             "(0, 9105, '9-6101', 'Biaya Kirim', 1), (0, 9106, '9-1399', 'Persediaan Lama', 0)");
        TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev);
        fx->dialogs.clear();
        fx->dialogs.answers.clear();
    }

    template <class TList>
    std::unique_ptr<TList> openList(int MenuId)
    {
        std::unique_ptr<TList> list(CreateForm<TList>(nullptr, &g, dev, MenuId));
        list->show();
        return list;
    }
    static void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // Types into a lookup edit and leaves it for Next, as the Tab key would.
    static void typeAndLeave(QLineEdit* e, const QString& text, QWidget* Next)
    {
        typeInto(e, text);
        Next->setFocus(Qt::TabFocusReason);
    }
    // Selects the list's row whose Column holds Kode.
    static void select(TFormqoMaster& list, const QString& Column, const QString& kode)
    {
        for (int r = 0; r < list.DataSource->rowCount(); ++r)
            if (list.DataSource->Value(r, Column).toString() == kode) {
                list.DBGrid->setCurrentIndex(list.DataSource->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no row " << qPrintable(kode);
    }
    // One refused save: Text typed into Edit, then Save warns Warning alone and the window
    // stays open.
    struct Refusal {
        QLineEdit* Edit;
        const char* Text;
        const char* Warning;
    };
    void expectRefusals(TFormqoEntry* Input, std::initializer_list<Refusal> Steps)
    {
        for (const Refusal& s : Steps) {
            SCOPED_TRACE(s.Text);
            fx->dialogs.clear();
            typeInto(s.Edit, QLatin1String(s.Text));
            Input->ActionSave->trigger();
            EXPECT_EQ(warnings(), QStringList{QLatin1String(s.Warning)});
            EXPECT_TRUE(Input->isVisible());
        }
    }
    QStringList warnings() const { return fx->dialogs.texts(TqoDialogService::Warning); }
    QStringList questions() const { return fx->dialogs.texts(TqoDialogService::Confirmation); }
};

}  // namespace ombrit::test
