#pragma once

#include <QString>

// Status text and progress for long work. Engines call the free functions;
// the main window installs a service that shows the text in its status-bar
// panel "Primary" and runs the status-bar progress bar. Without a service
// (tests, start-up before the main window) the calls do nothing.
//
// A progress run belongs to an owner key: a run starts only when the bar is
// free or already owned by the same key (the empty key only when free), and
// value and stop calls with another key are ignored. ProgressRun holds these
// rules so that every service applies them alike.

class IStatusService
{
public:
    virtual ~IStatusService() = default;

    // The one-line text of the main window's "Primary" panel; "" clears it.
    virtual void primaryText(const QString &text) = 0;

    // Progress bar. Services normally keep a ProgressRun and act only when
    // its calls return true.
    virtual void progressStart(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text) = 0;
    virtual void progressValue(qint64 value, const QString &ownerKey) = 0;
    virtual void progressStop(const QString &ownerKey, bool restoreFirstPanelWidth, bool clearPanels) = 0;

    // Hourglass (true) or arrow (false). The nesting count lives in the
    // caller (MousePointer_Set); the service only shows the pointer.
    virtual void busyPointer(bool busy) = 0;
};

// Installs a service (not owned); nullptr removes it. Returns the one before.
IStatusService *StatusService_Install(IStatusService *service);
IStatusService *StatusService_Get(); // may be nullptr

// Shows the text in the main window's "Primary" panel; "" clears it.
void ControlStatusBar_PanelText_Set(const QString &text);

// Progress runs on the main window's status-bar progress bar.
void ProgressBarEx_Start(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text = QString());
void ProgressBarEx_Value_Set(qint64 value, const QString &ownerKey);
void ProgressBarEx_Stop(const QString &ownerKey, bool restoreFirstPanelWidth = true, bool clearPanels = false);

// Hourglass request without nesting; use MousePointer_Set in program code.
void StatusService_BusyPointer(bool busy);

// The owner and range rules of one progress bar.
class ProgressRun
{
public:
    // True when the run started (bar free, or owned by the same non-empty key).
    bool start(qint64 minimum, qint64 maximum, const QString &ownerKey);
    // True when the key owns the run and the value lies within the range.
    bool setValue(qint64 value, const QString &ownerKey);
    // True when the key owns the run; the run then ends.
    bool stop(const QString &ownerKey);

    bool running() const { return m_running; }
    QString owner() const { return m_owner; }
    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    qint64 value() const { return m_value; }

private:
    bool m_running = false;
    QString m_owner;
    qint64 m_minimum = 0;
    qint64 m_maximum = 100;
    qint64 m_value = 0;
};
