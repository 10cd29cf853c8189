/*
 * Forwards status texts, progress and the wait cursor to one status bar and one progress bar.
 * Installing remembers the service that was there before, so that uninstalling can put it back.
 * Calls for a bar that is null do nothing.
 */
#include "ui/CStatusBarService.h"

#include "simconfig/ISceneryStatusBar.h"
#include "ui/CProgressBarEx.h"
#include "ui/modStatusBar.h"

#include <QGuiApplication>

CStatusBarService::CStatusBarService(QStatusBar *statusBar, CProgressBarEx *progressBar)
    : m_statusBar(statusBar)
    , m_progressBar(progressBar)
{
}

CStatusBarService::~CStatusBarService()
{
    uninstall();
    // Gives the cursor back if the service is destroyed while still busy.
    busyPointer(false);
}

void CStatusBarService::install()
{
    if (m_installed)
        return;
    m_previous = StatusService_Install(this);
    m_installed = true;
    SceneryStatusBar_Writer_Install();
}

void CStatusBarService::uninstall()
{
    if (!m_installed)
        return;
    m_installed = false;
    // If another service has been installed since, it stays in place. The scenery writer is
    // cleared only when there is no earlier service to return to.
    if (StatusService_Get() == this) {
        StatusService_Install(m_previous);
        if (!m_previous)
            SceneryStatusBar_Writer_Set({});
    }
}

void CStatusBarService::primaryText(const QString &text)
{
    if (!m_statusBar)
        return;
    StatusBar_PanelText_Set(text, m_statusBar, QStringLiteral("Primary"));
}

void CStatusBarService::progressStart(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text)
{
    if (m_progressBar)
        ProgressBarEx_Start(m_progressBar, minimum, maximum, ownerKey, text);
}

void CStatusBarService::progressValue(qint64 value, const QString &ownerKey)
{
    if (m_progressBar)
        ProgressBarEx_Value_Set(m_progressBar, value, ownerKey);
}

void CStatusBarService::progressStop(const QString &ownerKey, bool restoreFirstPanelWidth, bool clearPanels)
{
    if (m_progressBar)
        ProgressBarEx_Stop(m_progressBar, restoreFirstPanelWidth, ownerKey, clearPanels);
}

void CStatusBarService::busyPointer(bool busy)
{
    // Qt stacks override cursors, so each set needs its own restore. Of the calls true, true,
    // false only the first and last act, and the stack ends as it began.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void SceneryStatusBar_Writer_Install()
{
    SceneryStatusBar_Writer_Set([](QStatusBar *bar, const QString &text) {
        if (bar)
            StatusBar_PanelText_Set(text, bar, QStringLiteral("Primary"));
        else
            ControlStatusBar_PanelText_Set(text);
    });
}
