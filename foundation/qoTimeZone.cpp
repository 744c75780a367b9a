/*
 * Settles the process's local time zone through its environment.
 */
#include "foundation/qoTimeZone.h"

#include <QByteArray>
#include <ctime>

void UseSessionTimeZone()
{
    // POSIX offsets count westward, so -7 means UTC+7.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "WIB-7");
    tzset();
}
