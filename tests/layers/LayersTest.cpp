// The layers of the source tree: platform < foundation < forms < shell < modules < posting <
// app. A file includes only from its own layer or a lower one. The modules form one order of
// their own: a module includes only modules before it, and never another module's windows (its
// table classes it may use). The posting run reads the documents of every module, so no module
// may reach it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include "tests/support/TestDatabase.h"

namespace {

// The modules in their order: the parties every sub-ledger reads right after the ledger, the
// customer side before the supplier side, and what reads several of them last.
const QStringList Modules = {"ledger",   "parties",   "inventory",  "cashbank",   "receivables",
                             "sales",    "payables",  "purchasing", "deliveries", "reports"};

// The layer of a top folder; -1 for a folder that is no layer (Qt's, the tests').
int layerOf(const QString& Folder)
{
    if (Folder == u"platform") return 0;
    if (Folder == u"foundation") return 1;
    if (Folder == u"forms") return 2;
    if (Folder == u"shell") return 3;
    if (Modules.contains(Folder)) return 4;
    if (Folder == u"posting") return 5;
    // The administrator's database commands: a program of their own beside the windows.
    if (Folder == u"dbtool") return 6;
    if (Folder == u"app") return 7;
    return -1;
}

bool isWindow(const QString& Path)
{
    return Path.endsWith(u"Form.h") || Path.endsWith(u"Windows.h");
}

// Why File (a path from the source root) may not include Included; empty when it may.
QString offence(const QString& File, const QString& Included)
{
    const QString from = File.section(u'/', 0, 0);
    const QString to = Included.section(u'/', 0, 0);
    const int fromLayer = layerOf(from), toLayer = layerOf(to);
    if (fromLayer < 0 || toLayer < 0)
        return QString();
    const bool laterModule = toLayer == 4 && fromLayer == 4 && Modules.indexOf(to) > Modules.indexOf(from);
    if (toLayer > fromLayer || laterModule)
        return QStringLiteral("%1 is above %2").arg(to, from);
    if (toLayer == 4 && (fromLayer == 4 || fromLayer == 5) && from != to && isWindow(Included))
        return QStringLiteral("a window of the module %1").arg(to);
    return QString();
}

TEST(Layers, AnIncludeFromAHigherLayerOrAnotherModulesWindowIsAnOffence)
{
    const struct {
        const char* file;
        const char* included;
        bool offends;
    } cases[] = {
        {"forms/qoEntryForm.cpp", "foundation/qoSYMUser.h", false},    // downwards
        {"forms/qoEntryForm.cpp", "forms/qoForm.h", false},            // own layer
        {"forms/qoEntryForm.cpp", "shell/qoSYLoginForm.h", true},      // upwards
        {"foundation/qoGlobal.cpp", "ledger/qoGLMCurrency.h", true},   // a module from below
        {"platform/ui/qoFormPaint.cpp", "foundation/qoGlobal.h", true},
        {"shell/MainForm.cpp", "ledger/qoGLWindows.h", true},          // the shell knows no module
        {"sales/qoARTJualForm.cpp", "inventory/qoINMBrg.h", false},    // another module's table
        {"sales/qoARTJualForm.cpp", "inventory/qoINMBrgForm.h", true}, // ... but not its windows
        {"sales/qoARTJualForm.cpp", "sales/qoARTSOForm.h", false},     // its own windows
        {"app/main.cpp", "ledger/qoGLWindows.h", false},               // the start knows all
        {"posting/qoGLRunPosting.cpp", "sales/qoARTJual.h", false},    // the run reads every module
        {"posting/qoGLRunPosting.cpp", "sales/qoARTJualForm.h", true}, // ... but no window
        {"sales/qoARTJual.cpp", "posting/qoGLRunPosting.h", true},     // no module reaches it
        {"ledger/qoGLMPrk.cpp", "QString", false},                     // not ours
        // The modules' own order.
        {"parties/qoARMCust.cpp", "ledger/qoGLMCurrency.h", false},          // the ledger is first
        {"ledger/qoGLMPrk.cpp", "parties/qoARMCust.h", true},
        {"cashbank/qoKBMGiroInputForm.cpp", "parties/qoARMCust.h", false},  // every side reads parties
        {"parties/qoAPMSup.cpp", "payables/qoAPTRef.h", true},               // ... that read no side
        {"receivables/qoARTDPCust.cpp", "cashbank/qoKBMGiro.h", false},
        {"cashbank/qoKBLKartuKB.cpp", "receivables/qoARTRef.h", true},
        {"sales/qoARTJualInputForm.cpp", "inventory/qoINTSJ.h", false},      // sales reads stock
        {"inventory/qoINTSJ.cpp", "sales/qoARTSO.h", true},                  // ... never the reverse
        {"purchasing/qoAPTBeli.cpp", "sales/qoARDocText.h", false},          // customer side first
        {"sales/qoARTJual.cpp", "purchasing/qoAPTBeli.h", true},
        {"deliveries/qoINTSJInputForm.cpp", "sales/qoARTSO.h", false},       // notes drawn from orders
        {"deliveries/qoINTLPBInputForm.cpp", "purchasing/qoAPTPO.h", false},
        {"purchasing/qoAPTPO.cpp", "deliveries/qoINTLPBInputForm.h", true},
        {"deliveries/qoINTSJForm.cpp", "inventory/qoINMBrgForm.h", true},    // still no other's window
        {"reports/qoKBLCashBalance.cpp", "payables/qoAPTRef.h", false},      // reads every sub-ledger
        {"receivables/qoARTRef.cpp", "reports/qoKBLCashBalance.h", true},
        {"posting/qoGLRunPosting.cpp", "reports/qoKBLCashBalance.h", false}, // the run is above all
        {"app/main.cpp", "deliveries/qoDLWindows.h", false},
        {"app/main.cpp", "dbtool/qoDbRestore.h", false},
        {"shell/MainForm.cpp", "dbtool/qoDbRestore.h", true},             // the windows never run them
    };
    for (const auto& c : cases)
        EXPECT_EQ(!offence(QLatin1String(c.file), QLatin1String(c.included)).isEmpty(), c.offends)
            << c.file << " -> " << c.included;
}

// A folder the library is built from but no layer knows would escape the include check, and a
// module in the order but not built would be missing from the program.
TEST(Layers, TheLibrarysFoldersAreTheLayers)
{
    QFile cmake(QDir(ombrit::test::sourceDir()).filePath(QStringLiteral("CMakeLists.txt")));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression dirs(QStringLiteral(R"(set\(OMBRIT_SOURCE_DIRS\s+([^)]*)\))"));
    const QRegularExpressionMatch m = dirs.match(QString::fromUtf8(cmake.readAll()));
    ASSERT_TRUE(m.hasMatch());
    const QStringList built =
        m.captured(1).split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    for (const QString& dir : built)
        EXPECT_GE(layerOf(dir), 0) << qPrintable(dir) << " is built but has no layer";
    for (const QString& module : Modules)
        EXPECT_TRUE(built.contains(module)) << qPrintable(module) << " is in the order but not built";
}

TEST(Layers, NoFileOfTheSourceTreeIncludesUpwards)
{
    const QDir root(ombrit::test::sourceDir());
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"));
    QStringList offences;
    int files = 0;
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (layerOf(top) < 0)
            continue;
        QDirIterator it(root.filePath(top), {"*.h", "*.cpp", "*.inl"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = root.relativeFilePath(path);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(path);
            ++files;
            QTextStream in(&f);
            for (int line = 1; !in.atEnd(); ++line) {
                const QRegularExpressionMatch m = include.match(in.readLine());
                if (!m.hasMatch())
                    continue;
                const QString why = offence(relative, m.captured(1));
                if (!why.isEmpty())
                    offences << QStringLiteral("%1:%2: includes %3 (%4)")
                                    .arg(relative)
                                    .arg(line)
                                    .arg(m.captured(1), why);
            }
        }
    }
    EXPECT_GT(files, 100);  // the tree was found
    EXPECT_TRUE(offences.isEmpty()) << qPrintable(offences.join(u'\n'));
}

}  // namespace
