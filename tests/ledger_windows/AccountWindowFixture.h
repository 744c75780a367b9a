#pragma once
#include <QApplication>
#include <QTest>
#include <memory>

#include "forms/qoListParts.h"
#include "platform/data/qoDataGrid.h"
#include "platform/data/qoDataGridModel.h"
#include "tests/forms_entry/EntryWindows.h"
#include "tests/ledger_accounts/AccountFixture.h"
#include "tests/shell/RightsSupport.h"

namespace ombrit::test {

// The account fixture (types "AKT" active Aktiva and "OLD" inactive Biaya, empty chart)
// with the seeded rights, the developer account acting and a clerk.
class AccountWindowTest : public AccountTest {
protected:
    TqoGlobal& g = f.global();
    TMUser dev;
    TMUser clerk;  // of a level whose grants each test sets
    int level = 0;

    void SetUp() override
    {
        AccountTest::SetUp();
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Company.Name = QStringLiteral("PT Uji");
        ASSERT_TRUE(exec("DELETE FROM qoSYGlobalInfo"));
        ASSERT_TRUE(exec("INSERT INTO qoSYGlobalInfo (IdGlobalInfo, NmComp) VALUES (1, 'PT Sumber Makmur')"));
        ASSERT_TRUE(exec("DELETE FROM qoSYLogTrans"));
        level = addLevel(g, QStringLiteral("KASIR"), 5);
        TDBMUser users(nullptr, &g);
        ASSERT_TRUE(users.GetById(TDBMUser::DeveloperId, dev));
        const int id = addUser(g, QStringLiteral("ANI"), QStringLiteral("rahasia"), level);
        ASSERT_TRUE(users.GetById(id, clerk));
    }
    void TearDown() override
    {
        f.dialogs.answers.clear();
        f.dialogs.fileNames.clear();
    }

    // The clerk's level holds exactly these rights (1 add ... 9 change code) on one menu number.
    void grantClerk(int MenuId, std::initializer_list<int> Rights)
    {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM qoSYTLevelManager WHERE IdMMenuItem = ") +
                            SqlInt(MenuId)));
        for (int r : Rights)
            grant(g, level, MenuId, r);
    }

    QStringList warnings() const { return f.dialogs.texts(TqoDialogService::Warning); }

    // The grid's current row at the first row whose Field shows Value.
    static void selectRow(TqoDataGrid* grid, TqoDataGridModel* model, const QString& field,
                          const QString& value)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->Value(r, field).toString() == value) {
                grid->setCurrentIndex(model->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no row " << value.toStdString();
    }
    static QStringList gridColumn(TqoDataGridModel* model, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->Value(r, field).toString();
        return out;
    }
};

}  // namespace ombrit::test
