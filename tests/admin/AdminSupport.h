#pragma once
// Shared set-up of the administration window tests: a fresh rights seed, a few levels and
// users, and small helpers to drive modal windows.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/data/qoDataGridModel.h"
#include "tests/shell/RightsSupport.h"

namespace ombrit::test {

// Runs Act on the next modal window of type T once it is up; a window still open afterwards
// is closed, so that no test hangs.
template <class T>
void whenModalIs(std::function<void(T*)> Act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, Act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        Act(w);
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    timer->start();
}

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
    QString value(const QString& Sql)
    {
        const QStringList c = column(g, Sql);
        return c.isEmpty() ? QStringLiteral("<none>") : c.first();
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
