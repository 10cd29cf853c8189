#pragma once

#include "common/modStatus.h"

#include <QList>
#include <QStringList>

// Test stand-in for the status service. While it lives it is the installed
// service; it applies the progress owner rules and records what would show.
class RecordingStatusService : public IStatusService
{
public:
    RecordingStatusService();
    ~RecordingStatusService() override;
    RecordingStatusService(const RecordingStatusService &) = delete;
    RecordingStatusService &operator=(const RecordingStatusService &) = delete;

    void primaryText(const QString &text) override;
    void progressStart(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text) override;
    void progressValue(qint64 value, const QString &ownerKey) override;
    void progressStop(const QString &ownerKey, bool restoreFirstPanelWidth, bool clearPanels) override;
    void busyPointer(bool busy) override;

    QString primary;           // the text now shown
    QStringList primaryTexts;  // every text shown, in order
    QString progressText;      // text of the current run
    ProgressRun run;           // the bar's state
    QList<qint64> values;      // accepted values, in order
    int starts = 0;            // accepted starts
    int stops = 0;             // accepted stops
    bool busy = false;         // pointer shown now
    QList<bool> pointerChanges;

private:
    IStatusService *m_previous = nullptr;
};
