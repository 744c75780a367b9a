/*
 * Builds and frees the objects that share one database connection, and gives windows their message
 * boxes and the lock-date check. Both constructors differ only in where the settings come from and
 * then meet in create. The posting questions go straight to DBPosting, so each call reads the
 * database again.
 */
#include "foundation/qoGlobal.h"

#include <QCoreApplication>

#include "foundation/config/qoSetting.h"
#include "foundation/qoSYGlobalInfo.h"
#include "foundation/qoSYLogTrans.h"
#include "foundation/query/qoDBMySQL.h"
#include "foundation/query/qoQuery.h"
#include "foundation/qoGLPosting.h"

TqoGlobal::TqoGlobal(QObject* Owner) : QObject(Owner)
{
    Setting = new TqoSetting(QCoreApplication::applicationFilePath());
    create();
}

TqoGlobal::TqoGlobal(TqoSetting* Setting_, QObject* Owner) : QObject(Owner), Setting(Setting_)
{
    // The destructor deletes Setting itself; a parent left in place could delete it first.
    Setting->setParent(nullptr);
    create();
}

void TqoGlobal::create()
{
    // The connection comes first because the objects below are handed its pointer.
    Connection = new TqoDBMySQL();
    Query = new TqoQuery(nullptr, Connection);
    GlobalInfo = new TGlobalInfo();
    SettingInfo = new TDBSettingInfo(nullptr, Connection);
    LogTrans = new TLogTrans(this, Connection);
    Posting = new TPosting();
    DBPosting = new TDBPosting(nullptr, Connection);
}

TqoGlobal::~TqoGlobal()
{
    // Objects holding the connection go before it, and the settings last.
    delete DBPosting;
    delete Posting;
    delete LogTrans;
    delete SettingInfo;
    delete GlobalInfo;
    delete Query;
    delete Connection;
    delete Setting;
}

void TqoGlobal::ShowError(const QString& Text)
{
    if (TqoDBMySQL::IsConnectionLostText(Text)) {
        Connection->Reconnect();
        return;
    }
    Dialogs().Message(TqoDialogService::Error, QStringLiteral("Error"), Text,
                      TqoDialogService::Ok);
}

int TqoGlobal::ShowWarning(const QString& Text)
{
    return Dialogs().Message(TqoDialogService::Warning, QStringLiteral("Warning"), Text,
                             TqoDialogService::Ok);
}

int TqoGlobal::ShowInfo(const QString& Text)
{
    return Dialogs().Message(TqoDialogService::Information, QStringLiteral("Information"), Text,
                             TqoDialogService::Ok);
}

int TqoGlobal::Confirm(const QString& Text, int Buttons)
{
    const int result = Dialogs().Message(TqoDialogService::Confirmation,
                                         QStringLiteral("Confirm"), Text, Buttons);
    // Turns the Cancel of a closed box into No when only Yes and No were offered.
    if (result == TqoDialogService::Cancel && (Buttons & TqoDialogService::No) &&
        !(Buttons & TqoDialogService::Cancel))
        return TqoDialogService::No;
    return result;
}

int TqoGlobal::NextPostingPeriode()
{
    return DBPosting->NextPostingPeriode();
}

QDate TqoGlobal::FirstOpenDate()
{
    return DBPosting->FirstOpenDate();
}

bool TqoGlobal::IsBeforeLockDate(const QDate& Date)
{
    const QDate lock = FirstOpenDate();
    // With the lock date 1 April, 31 March answers true and 1 April false. An invalid Date sorts
    // before every valid one and so answers true as well.
    return !lock.isValid() || Date < lock;
}

bool TqoGlobal::IsBeforeLockDate(const QDateTime& Date)
{
    return IsBeforeLockDate(Date.date());
}
