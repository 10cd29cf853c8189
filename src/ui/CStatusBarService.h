#pragma once

#include "common/modStatus.h"

#include <QPointer>
#include <QStatusBar>

class CProgressBarEx;

// The status service over one window's status bar: texts in its "Primary"
// panel, the progress runs on its shared bar (drawn in "Secondary"), and the
// hourglass. The main window makes one on its status bar when it loads and
// installs it; install() also sends the content managers' status texts for a
// given window's bar to that bar's "Primary" panel.
class CStatusBarService : public IStatusService
{
public:
    // Neither is owned; the bar may be null (no progress is shown then).
    CStatusBarService(QStatusBar *statusBar, CProgressBarEx *progressBar);
    ~CStatusBarService() override;
    CStatusBarService(const CStatusBarService &) = delete;
    CStatusBarService &operator=(const CStatusBarService &) = delete;

    // Becomes the program's status service; the one before comes back at
    // uninstall() or destruction.
    void install();
    void uninstall();

    void primaryText(const QString &text) override;
    void progressStart(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text) override;
    void progressValue(qint64 value, const QString &ownerKey) override;
    void progressStop(const QString &ownerKey, bool restoreFirstPanelWidth, bool clearPanels) override;
    void busyPointer(bool busy) override;

    QStatusBar *statusBar() const { return m_statusBar; }
    CProgressBarEx *progressBar() const { return m_progressBar; }
    void setProgressBar(CProgressBarEx *bar) { m_progressBar = bar; }

private:
    QPointer<QStatusBar> m_statusBar;
    CProgressBarEx *m_progressBar = nullptr;
    IStatusService *m_previous = nullptr;
    bool m_installed = false;
    bool m_busy = false;
};

// Sends the content managers' status texts (SceneryStatusBar_Text_Set) to the
// "Primary" panel of the bar they name, or to the main window's without one.
void SceneryStatusBar_Writer_Install();
