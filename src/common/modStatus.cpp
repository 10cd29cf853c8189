#include "common/modStatus.h"

#include <algorithm>

namespace {
IStatusService *gStatus = nullptr;
}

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

void StatusService_BusyPointer(bool busy)
{
    if (gStatus)
        gStatus->busyPointer(busy);
}

bool ProgressRun::start(qint64 minimum, qint64 maximum, const QString &ownerKey)
{
    if (m_running && (ownerKey.isEmpty() || ownerKey != m_owner))
        return false;
    m_running = true;
    m_owner = ownerKey;
    m_minimum = std::max<qint64>(minimum, 0);
    m_maximum = maximum;
    m_value = m_minimum;
    return true;
}

bool ProgressRun::setValue(qint64 value, const QString &ownerKey)
{
    if (!m_running || ownerKey != m_owner)
        return false;
    if (value < m_minimum || value > m_maximum)
        return false;
    m_value = value;
    return true;
}

bool ProgressRun::stop(const QString &ownerKey)
{
    if (!m_running || ownerKey != m_owner)
        return false;
    m_running = false;
    m_owner.clear();
    m_minimum = 0;
    m_value = 0;
    return true;
}
