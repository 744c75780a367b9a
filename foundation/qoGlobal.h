#pragma once
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/ui/qoDialogService.h"

class QWidget;
class TqoSetting;
class TqoDBMySQL;
class TqoQuery;
struct TGlobalInfo;
class TDBSettingInfo;
class TLogTrans;
struct TPosting;
class TDBPosting;
struct TMUser;

// The context object of one connection: settings, the connection, a general query, the
// company record, the settings table, the transaction-log writer and the posting periods,
// and the message dialogs through which the program talks to the user. Windows and table
// classes receive it and never free it.
class TqoGlobal : public QObject {
    Q_OBJECT
public:
    // Reads the settings from the configuration files of the running program.
    explicit TqoGlobal(QObject* Owner = nullptr);
    // Takes the given settings (owned from now on) instead of reading the files.
    TqoGlobal(TqoSetting* Setting, QObject* Owner);
    ~TqoGlobal() override;

    TqoSetting* Setting = nullptr;
    TqoDBMySQL* Connection = nullptr;
    TqoQuery* Query = nullptr;
    TGlobalInfo* GlobalInfo = nullptr;
    TDBSettingInfo* SettingInfo = nullptr;
    TLogTrans* LogTrans = nullptr;
    TPosting* Posting = nullptr;
    TDBPosting* DBPosting = nullptr;

    // A text naming a lost or refused connection reconnects and shows nothing.
    void ShowError(const QString& Text);
    int ShowWarning(const QString& Text);
    int ShowInfo(const QString& Text);
    // Buttons: TqoDialogService::Yes | No [| Cancel]. Yes, No or Cancel; closing a Yes/No
    // question without a button answers No.
    int Confirm(const QString& Text,
                int Buttons = TqoDialogService::Yes | TqoDialogService::No);

    // The number of the next period to post; 0 when it could not be read (refuse).
    int NextPostingPeriode();
    // The lock date; an invalid date when it could not be read (refuse).
    QDate FirstOpenDate();
    // Whether a document dated Date falls in a posted period and must be refused; also true
    // when the lock date could not be read (the error box has been shown then).
    bool IsBeforeLockDate(const QDateTime& Date);
    bool IsBeforeLockDate(const QDate& Date);

    // Alt+U of list and entry windows: hands the window Owner to another user, or back to
    // the logged one; true when the acting user changed. The window bases know no log-in
    // window: the shell installs one here. Left empty, Alt+U changes nothing.
    using TActingUserSwitch = std::function<bool(QWidget* Owner, const TMUser& Logged, TMUser& Acting)>;
    TActingUserSwitch ActingUserSwitch;
    bool SwitchActingUser(QWidget* Owner, const TMUser& Logged, TMUser& Acting)
    {
        return ActingUserSwitch && ActingUserSwitch(Owner, Logged, Acting);
    }

private:
    void create();
};
