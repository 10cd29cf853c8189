#include "platform/LocalTimeZone.h"
#include "support/ForkedChild.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tarvo_test_LocalTimeZone {

namespace {

// Offsets from UTC of a winter and a summer moment, as local time reads them.
QList<int> localOffsets()
{
    QList<int> offsets;
    for (const QDate day : {QDate(2026, 1, 15), QDate(2026, 7, 15)})
        offsets << QDateTime(day, QTime(12, 0)).offsetFromUtc();
    return offsets;
}

} // namespace

// Each case runs in a child: the environment is the process's own.
TEST(LocalTimeZoneTest, AnUnsetZoneNamesTheSystemsZoneFileAndAGivenOneIsKept)
{
    const int unset = ForkedChild_Run([] {
        qunsetenv("TZ");
        const QList<int> before = localOffsets();
        LocalTimeZone_Pin();
        const bool zoneFile = QFileInfo::exists(QStringLiteral("/etc/localtime"));
        if (zoneFile != (qgetenv("TZ") == ":/etc/localtime"))
            return 1;
        return localOffsets() == before ? 0 : 2;
    });
    EXPECT_EQ(unset, 0);

    const int given = ForkedChild_Run([] {
        qputenv("TZ", "Europe/Helsinki");
        LocalTimeZone_Pin();
        return qgetenv("TZ") == "Europe/Helsinki" ? 0 : 1;
    });
    EXPECT_EQ(given, 0);
}

} // namespace tarvo_test_LocalTimeZone
