#pragma once
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/config/qoSetting.h"
#include "foundation/qoGlobal.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "shell/MainForm.h"
#include "shell/qoSYLoginForm.h"
#include "foundation/qoSYMUser.h"
#include "shell/qoStartup.h"
#include "tests/support/GlobalFixture.h"
#include "tests/support/Windows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

namespace ombrit::test {

// Types a user name and password into the next log-in window and presses OK; empty Name
// presses Cancel.
inline void answerLogIn(const QString& Name, const QString& Password = QString())
{
    whenModalIs<TFormqoSYLogIn>([Name, Password](TFormqoSYLogIn* w) {
        if (Name.isEmpty()) {
            w->ButtonCancel->click();
            return;
        }
        w->EditUserName->setText(Name);
        w->EditPassword->setText(Password);
        w->ButtonOk->click();
    });
}

// A main window whose context objects read configuration files of a temporary program
// folder, written to connect to the test database (as the program's own account unless given
// another). The "Database Setting" dialog is
// answered by `prompt` (default: cancel) and counted.
class MainFixture {
public:
    explicit MainFixture(const QString& password = programAccount().password,
                         const QString& user = programAccount().user)
    {
        writeConfig(password, user);
        main.ProgramVersion = QStringLiteral("1.0.0.1");
        main.GlobalFactory = [this](QObject* owner) {
            auto* s = new TqoSetting(exe, nullptr, dir.path());
            s->Developer = {QStringLiteral("dev"), QStringLiteral("devpass")};
            s->ReservedUser = {QStringLiteral("res"), QStringLiteral("respass")};
            auto* g = new TqoGlobal(s, owner);
            g->Connection->SetUnixSocket(dbParams().socket);
            g->Connection->SetPrompt([this](TqoDBSettingValues& d) {
                ++prompts;
                return prompt ? prompt(d) : false;
            });
            return g;
        };
    }

    void writeConfig(const QString& password, const QString& user = programAccount().user)
    {
        const DbParams p = dbParams();
        TqoDatabaseSetting db{p.host, user, password, p.port, databaseName()};
        QString error;
        ASSERT_TRUE(WriteConfigFiles(dir.path(), exe, db, &error)) << error.toStdString();
    }

    // An executable updater beside the program that leaves a mark when it runs.
    void addUpdater()
    {
        QFile f(dir.filePath(QStringLiteral("UpgradeVersion.Exe")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/updater-ran\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString updaterMark() const { return dir.filePath(QStringLiteral("updater-ran")); }

    // An updater that, once started, waits at its gate until releaseUpdaters(): the program
    // starts it only after it is running (a detached start returns once the updater runs), so
    // whether it was started shows among the running processes at once.
    void addGatedUpdater()
    {
        ASSERT_EQ(mkfifo(QFile::encodeName(gate()).constData(), 0600), 0);
        QFile f(dir.filePath(QStringLiteral("UpgradeVersion.Exe")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nread line < \"$(dirname \"$0\")/updater-gate\"\n"
                "touch \"$(dirname \"$0\")/updater-ran\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The running processes of the updater beside the program (its shell names it).
    int updatersRunning() const
    {
        const QString updater = QFileInfo(dir.filePath(QStringLiteral("UpgradeVersion.Exe"))).canonicalFilePath();
        int n = 0;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
            if (!pid.front().isDigit() || !cmdline.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& arg : cmdline.readAll().split('\0'))
                if (!arg.isEmpty() && QFileInfo(QFile::decodeName(arg)).canonicalFilePath() == updater) {
                    ++n;
                    break;
                }
        }
        return n;
    }
    // Lets each updater waiting at its gate pass and end (opening the gate for writing
    // fails at once when nobody waits there).
    void releaseUpdaters()
    {
        for (int i = updatersRunning(); i > 0; --i) {
            const int fd = ::open(QFile::encodeName(gate()).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) break;
            (void)!::write(fd, "go\n", 3);
            ::close(fd);
        }
    }
    QString gate() const { return dir.filePath(QStringLiteral("updater-gate")); }

    bool connected() const { return main.Global && main.Global->Connection->Connected(); }


    bool visible(const char* name) const { return action(name)->isVisible(); }
    bool enabled(const char* name) const { return action(name)->isEnabled(); }
    QAction* action(const char* name) const
    {
        QAction* a = main.Action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    QTemporaryDir dir;
    QString exe = dir.filePath(QStringLiteral("ombrit"));
    ScriptedDialogs dialogs;
    int prompts = 0;
    std::function<bool(TqoDBSettingValues&)> prompt;
    TFormMain main;
};

}  // namespace ombrit::test
