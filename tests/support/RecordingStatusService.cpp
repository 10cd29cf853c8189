/*
 * Takes the place of the status service and notes what reaches it. Progress calls first pass
 * through the run object, and counts, values and texts change only when it accepts them; primary
 * texts and pointer changes are noted unconditionally.
 */
#include "RecordingStatusService.h"

RecordingStatusService::RecordingStatusService()
{
    m_previous = StatusService_Install(this);
}

RecordingStatusService::~RecordingStatusService()
{
    StatusService_Install(m_previous);
}

void RecordingStatusService::primaryText(const QString &text)
{
    primary = text;
    primaryTexts.append(text);
}

void RecordingStatusService::progressStart(qint64 minimum, qint64 maximum, const QString &ownerKey,
                                           const QString &text)
{
    if (run.start(minimum, maximum, ownerKey)) {
        ++starts;
        progressText = text;
    }
}

void RecordingStatusService::progressValue(qint64 value, const QString &ownerKey)
{
    if (run.setValue(value, ownerKey))
        values.append(value);
}

void RecordingStatusService::progressStop(const QString &ownerKey, bool, bool clearPanels)
{
    if (run.stop(ownerKey)) {
        ++stops;
        // Only the current texts are emptied; primaryTexts keeps its history and gains no empty
        // entry.
        if (clearPanels) {
            primary.clear();
            progressText.clear();
        }
    }
}

void RecordingStatusService::busyPointer(bool isBusy)
{
    busy = isBusy;
    // Repeated calls with the same state are appended too.
    pointerChanges.append(isBusy);
}
