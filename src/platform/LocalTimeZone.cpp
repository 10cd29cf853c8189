/*
 * On Unix, points TZ at the zone file if TZ is unset and the file exists; elsewhere does nothing.
 */
#include "platform/LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void LocalTimeZone_Pin()
{
#ifdef Q_OS_UNIX
    static const char ZoneFile[] = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(ZoneFile)))
        return;
    qputenv("TZ", QByteArray(":") + ZoneFile);
    tzset();
#endif
}
