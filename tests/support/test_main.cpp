// Test main: a QApplication on the offscreen platform, and this binary's database
// dropped when the run ends; or, started as a child workstation, that role alone.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestDatabase.h"
#include "foundation/qoTimeZone.h"

namespace {
class DatabaseEnvironment : public ::testing::Environment {
public:
    void TearDown() override { ombrit::test::dropDatabase(); }
};
}  // namespace

int main(int argc, char** argv)
{
    UseSessionTimeZone();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    // A second workstation started by a test runs its role instead of the tests.
    if (int code = 0; ombrit::test::RunChildRole(argc, argv, code))
        return code;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);
    return RUN_ALL_TESTS();
}
