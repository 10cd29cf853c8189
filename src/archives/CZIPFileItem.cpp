/*
 * Joins an entry's date and time, taking midnight when the time is missing.
 */
#include "archives/CZIPFileItem.h"

QDateTime CZIPFileItem::DateTime() const
{
    if (!dteDate.isValid())
        return QDateTime();
    return QDateTime(dteDate, dteTime.isValid() ? dteTime : QTime(0, 0));
}
