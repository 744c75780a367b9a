#pragma once
// Shared set-up of the administration window tests: a fresh rights seed, a few levels and
// users.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/data/qoDataGridModel.h"
#include "tests/shell/RightsSupport.h"
#include "tests/support/Windows.h"

namespace ombrit::test {

class AdminTest : public ::testing::Test {
protected:
    GlobalFixture fx;
    TqoGlobal& g = fx.global();
    TMUser dev;

    void SetUp() override
    {
        clearRightsTables(g);
        seedAll(g);
        g.Setting->Developer = {QStringLiteral("dev"), QStringLiteral("devpass")};
        g.Setting->ReservedUser = {QStringLiteral("res"), QStringLiteral("respass")};
        g.Setting->Company.Name = QStringLiteral("PT Uji");
        ASSERT_TRUE(TDBMUser(nullptr, &g).GetById(TDBMUser::DeveloperId, dev));
        fx.dialogs.clear();
    }
    void TearDown() override { fx.dialogs.answers.clear(); }

    TMUser user(int Id)
    {
        TMUser u;
        EXPECT_TRUE(TDBMUser(nullptr, &g).GetById(Id, u));
        return u;
    }
    TMLevel level(int Id)
    {
        TMLevel l;
        EXPECT_TRUE(TDBMLevel(nullptr, &g).GetById(Id, l));
        return l;
    }
    QStringList warnings() const { return fx.dialogs.texts(TqoDialogService::Warning); }
};

// The texts of one column of a list's grid, in row order.
inline QStringList gridColumn(const TqoDataGridModel& Model, const QString& Field)
{
    QStringList out;
    for (int r = 0; r < Model.rowCount(); ++r)
        out << Model.Value(r, Field).toString();
    return out;
}

}  // namespace ombrit::test
