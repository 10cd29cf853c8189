#pragma once

#include <QString>

class CProgressBarEx;

// Status text and progress for long work. Engines call the free functions;
// the main window installs a service that shows the text in its status-bar
// panel "Primary" and runs its shared progress bar. Without a service (tests,
// start-up before the main window) the calls do nothing.
//
// A progress run belongs to an owner key. Start with the empty key only while
// no key owns the bar; Start with a key claims the bar, whoever held it.
// Value_Set and Stop act only for the owner's key (letter case ignored; the
// empty key matches a bar that nobody owns). ProgressRun holds these rules so
// that every service and every bar applies them alike.

class IStatusService
{
public:
    virtual ~IStatusService() = default;

    // The one-line text of the main window's "Primary" panel; "" clears it.
    virtual void primaryText(const QString &text) = 0;

    // The main window's shared progress bar. Services keep a ProgressRun (a
    // CProgressBarEx has one) and act only when its calls return true.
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

// Progress runs on the main window's shared progress bar.
void ProgressBarEx_Start(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text = QString());
void ProgressBarEx_Value_Set(qint64 value, const QString &ownerKey);
void ProgressBarEx_Stop(const QString &ownerKey, bool restoreFirstPanelWidth = true, bool clearPanels = false);

// Progress runs on a given bar (a window's own); nullptr means the main
// window's shared bar. Engines pass on the bar their window gave them without
// knowing the class: the windows' library drives it.
void ProgressBarEx_Start(CProgressBarEx *bar, qint64 minimum, qint64 maximum, const QString &ownerKey,
                         const QString &text);
void ProgressBarEx_Value_Set(CProgressBarEx *bar, qint64 value, const QString &ownerKey);
void ProgressBarEx_Stop(CProgressBarEx *bar, bool restoreFirstPanel, const QString &ownerKey, bool clearPanelTexts);

// How the routines above reach a given bar. The bar class installs its
// driver when the first bar is made, so a bar that exists can always be driven.
class IProgressBarExDriver
{
public:
    virtual ~IProgressBarExDriver() = default;
    virtual void start(CProgressBarEx *bar, qint64 minimum, qint64 maximum, const QString &ownerKey,
                       const QString &text) = 0;
    virtual void value(CProgressBarEx *bar, qint64 value, const QString &ownerKey) = 0;
    virtual void stop(CProgressBarEx *bar, bool restoreFirstPanel, const QString &ownerKey, bool clearPanelTexts) = 0;
};
void ProgressBarExDriver_Install(IProgressBarExDriver *driver);

// Hourglass request without nesting; use MousePointer_Set in program code.
void StatusService_BusyPointer(bool busy);

// The range and owner of one progress bar with the bar's own rules (the value
// kept within the range, a minimum taken only below the maximum and a maximum
// only above the minimum) and the rules of the runs on it (see above).
class ProgressRun
{
public:
    // Starts a run: the range becomes max(minimum, 0) up to maximum, or up to
    // that minimum + 1 when maximum is not above it, and the value its minimum.
    // False when the empty key finds the bar owned.
    bool start(qint64 minimum, qint64 maximum, const QString &ownerKey);
    // True when the key owns the bar and the value lies within the range
    // (a value outside is ignored, not clamped).
    bool setValue(qint64 value, const QString &ownerKey);
    // True when the key owns the bar; the bar is then free, its minimum 0
    // and its value the minimum (the maximum stays).
    bool stop(const QString &ownerKey);
    // The key owns the bar: equal to the owner in any case ("" for a free bar).
    bool ownedBy(const QString &ownerKey) const;

    // The bar's properties, set directly.
    void setBarValue(qint64 value);      // clamped into the range
    bool setBarMinimum(qint64 minimum);  // false (ignored) unless below the maximum
    bool setBarMaximum(qint64 maximum);  // false (ignored) unless above the minimum

    QString owner() const { return m_owner; }
    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    qint64 value() const { return m_value; }

private:
    QString m_owner;
    qint64 m_minimum = 0;
    qint64 m_maximum = 100;
    qint64 m_value = 0;
};
