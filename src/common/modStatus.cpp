/*
 * Relays status text and progress calls to whichever objects are installed, and holds the rules of
 * a progress run. A call without a bar goes to the status service, a call with one to the bar
 * driver; when the receiver is absent the call is dropped, so engines need no test of their own.
 * ProgressRun uses neither pointer: its run methods check the owner key before they change
 * anything, and its bar setters keep the minimum below the maximum at each step.
 */
#include "common/modStatus.h"

#include <algorithm>
#include <limits>

namespace {
// Both pointers are borrowed: nothing here deletes them, so an installed object must stay alive
// until another one or nullptr replaces it.
IStatusService *gStatus = nullptr;
IProgressBarExDriver *gBarDriver = nullptr;
} // namespace

IStatusService *StatusService_Install(IStatusService *service)
{
    IStatusService *previous = gStatus;
    gStatus = service;
    return previous;
}

IStatusService *StatusService_Get()
{
    return gStatus;
}

void ControlStatusBar_PanelText_Set(const QString &text)
{
    if (gStatus)
        gStatus->primaryText(text);
}

void ProgressBarEx_Start(qint64 minimum, qint64 maximum, const QString &ownerKey, const QString &text)
{
    if (gStatus)
        gStatus->progressStart(minimum, maximum, ownerKey, text);
}

void ProgressBarEx_Value_Set(qint64 value, const QString &ownerKey)
{
    if (gStatus)
        gStatus->progressValue(value, ownerKey);
}

void ProgressBarEx_Stop(const QString &ownerKey, bool restoreFirstPanelWidth, bool clearPanels)
{
    if (gStatus)
        gStatus->progressStop(ownerKey, restoreFirstPanelWidth, clearPanels);
}

void ProgressBarExDriver_Install(IProgressBarExDriver *driver)
{
    gBarDriver = driver;
}

void ProgressBarEx_Start(CProgressBarEx *bar, qint64 minimum, qint64 maximum, const QString &ownerKey,
                         const QString &text)
{
    if (!bar)
        ProgressBarEx_Start(minimum, maximum, ownerKey, text);
    else if (gBarDriver)
        gBarDriver->start(bar, minimum, maximum, ownerKey, text);
}

void ProgressBarEx_Value_Set(CProgressBarEx *bar, qint64 value, const QString &ownerKey)
{
    if (!bar)
        ProgressBarEx_Value_Set(value, ownerKey);
    else if (gBarDriver)
        gBarDriver->value(bar, value, ownerKey);
}

void ProgressBarEx_Stop(CProgressBarEx *bar, bool restoreFirstPanel, const QString &ownerKey, bool clearPanelTexts)
{
    if (!bar)
        ProgressBarEx_Stop(ownerKey, restoreFirstPanel, clearPanelTexts);
    else if (gBarDriver)
        gBarDriver->stop(bar, restoreFirstPanel, ownerKey, clearPanelTexts);
}

void StatusService_BusyPointer(bool busy)
{
    if (gStatus)
        gStatus->busyPointer(busy);
}

bool ProgressRun::ownedBy(const QString &ownerKey) const
{
    return ownerKey.compare(m_owner, Qt::CaseInsensitive) == 0;
}

bool ProgressRun::start(qint64 minimum, qint64 maximum, const QString &ownerKey)
{
    if (ownerKey.isEmpty()) {
        if (!m_owner.isEmpty())
            return false;
    } else {
        // From here on the calls of a displaced owner fail in ownedBy, so its late stop cannot end
        // the new run.
        m_owner = ownerKey;
    }
    // Capping the minimum one below the largest qint64 keeps low + 1 from overflowing. A start
    // with 5 and 5 gives the range 5 to 6.
    const qint64 low = std::min(std::max<qint64>(minimum, 0), std::numeric_limits<qint64>::max() - 1);
    const qint64 high = maximum > low ? maximum : low + 1;
    // The bar takes a minimum only below its maximum: a range that lies above
    // the current one gets its maximum first, so that it starts at its minimum.
    if (low >= m_maximum) {
        setBarMaximum(high);
        setBarMinimum(low);
    } else {
        // With 200 to 300 in place, a run from 0 to 50 must lower the minimum first, since a
        // maximum of 50 is refused above a minimum of 200.
        setBarMinimum(low);
        setBarMaximum(high);
    }
    // The setters only push the value back into the range, so a value of 80 would survive a new
    // range of 0 to 200 without this reset.
    setBarValue(m_minimum);
    return true;
}

bool ProgressRun::setValue(qint64 value, const QString &ownerKey)
{
    if (!ownedBy(ownerKey) || value < m_minimum || value > m_maximum)
        return false;
    m_value = value;
    return true;
}

bool ProgressRun::stop(const QString &ownerKey)
{
    if (!ownedBy(ownerKey))
        return false;
    m_owner.clear();
    // A maximum of 0 or less, which only the direct setters can produce, refuses this minimum; the
    // value therefore follows m_minimum, not a literal 0.
    setBarMinimum(0);
    setBarValue(m_minimum);
    return true;
}

void ProgressRun::setBarValue(qint64 value)
{
    // std::clamp needs its lower bound not above the upper one, which the two setters below
    // guarantee.
    m_value = std::clamp(value, m_minimum, m_maximum);
}

bool ProgressRun::setBarMinimum(qint64 minimum)
{
    if (minimum >= m_maximum)
        return false;
    m_minimum = minimum;
    m_value = std::max(m_value, m_minimum);
    return true;
}

bool ProgressRun::setBarMaximum(qint64 maximum)
{
    if (maximum <= m_minimum)
        return false;
    m_maximum = maximum;
    m_value = std::min(m_value, m_maximum);
    return true;
}
