/*
 * Holds the recent list to its maximum and keeps the combo box, its caption and the shown list in
 * step with it. Settings_Load has to run before Build for the stored maximum to count, because
 * loading the file trims the group to m_maximum. Saving a chosen file validates the maximum typed
 * in the combo box, adds the path through changeFile and then calls Build, which loads the file
 * again.
 */
#include "install/CRecentItemsManager.h"

#include "common/modText.h"
#include "common/modValues.h"
#include "install/modRecentItemsFile.h"
#include "startup/modSettingsAccessors.h"

#include <QComboBox>
#include <QLabel>

namespace {
const QString RecentPrefix = QStringLiteral("Recent - ");
}

CRecentItemsManager::CRecentItemsManager() = default;

void CRecentItemsManager::MaximumItemsAllowed_Validate()
{
    m_maximum = RecentMaximumItems_Validate(m_maximum);
}

void CRecentItemsManager::cboRecentItemsList_ItemsToRemember_Validate()
{
    if (!cboRecentItemsList_MaxItems)
        return;
    // Text that gives no number counts as 10; the validated value is then written back, so the box
    // shows the limit in force.
    m_maximum = String_ToLong(cboRecentItemsList_MaxItems->currentText(), 10);
    MaximumItemsAllowed_Validate();
    cboRecentItemsList_MaxItems->setEditText(QString::number(m_maximum));
    lblRecent_Remember_Hdr2_SetCaption();
}

void CRecentItemsManager::lblRecent_Remember_Hdr2_SetCaption()
{
    if (!cboRecentItemsList_MaxItems || !lblRecent_Remember_Hdr2)
        return;
    const QString text = cboRecentItemsList_MaxItems->currentText();
    if (text.isEmpty())
        return;
    // Text that is no whole number (pasted) reads as more than one.
    lblRecent_Remember_Hdr2->setText(QStringLiteral("item") + Plural_Suffix(String_ToLong(text, 2))
                                     + QLatin1Char('.'));
}

bool CRecentItemsManager::LoadFromDisk()
{
    if (!CRecentListMgrBase::LoadFromDisk())
        return false;
    // The second test ends the loop for a negative maximum, where an empty group would still count
    // as too large and RemoveOldest would do nothing.
    while (m_group.Count() > m_maximum && m_group.Count() > 0)
        m_group.RemoveOldest();
    return true;
}

void CRecentItemsManager::Build()
{
    LoadFromDisk();
    if (cboRecentItemsList_MaxItems) {
        cboRecentItemsList_MaxItems->clear();
        cboRecentItemsList_MaxItems->addItems(colRecentItemsList_ValidValues);
        // Filling the box changes its text, so the maximum is written afterwards.
        cboRecentItemsList_MaxItems->setEditText(QString::number(m_maximum));
        lblRecent_Remember_Hdr2_SetCaption();
    }
    rebuildList();
}

void CRecentItemsManager::Add(const QString &sPath)
{
    if (!RecentItem_PathIsStorable(sPath) || m_maximum <= 0)
        return;
    auto item = std::make_shared<CRecentItem>();
    item->sRecentItem = sPath;
    qint32 existing = 0;
    // Searching before making room means that a path already in a full list pushes nothing out.
    if (m_group.Search(*item, existing))
        return; // already remembered: keeps its place and first date
    if (m_group.Count() >= m_maximum)
        m_group.RemoveOldest();
    m_group.Add(item);
}

void CRecentItemsManager::SaveCurrentFileItemAndRebuild(const QStringList &selectedNames, const QString &sFolder)
{
    cboRecentItemsList_ItemsToRemember_Validate();
    if (selectedNames.isEmpty() || selectedNames.constFirst().isEmpty())
        return;
    // Only the first selected name is remembered, and sFolder must already end with a backslash
    // for the join to give a path.
    const QString path = sFolder + selectedNames.constFirst();
    changeFile([&](CRecentItemGroup &group) {
        qint32 key = 0;
        CRecentItem probe;
        probe.sRecentItem = path;
        if (group.Search(probe, key) || !RecentItem_PathIsStorable(path))
            return false; // nothing changes, nothing to write
        Add(path);
        return true;
    });
    Build();
}

void CRecentItemsManager::Settings_Load(const QString &section)
{
    settings.Load(section, RecentPrefix);
    m_maximum = Registry_RecentMaximumItems_Get(section, RecentPrefix + QStringLiteral("Maximum Items"));
}

void CRecentItemsManager::Settings_Save(const QString &section)
{
    settings.Save(section, RecentPrefix);
    qint32 maximum = m_maximum;
    Registry_RecentMaximumItems_Save(section, RecentPrefix + QStringLiteral("Maximum Items"), maximum);
    // The member takes whatever value the save leaves in the local copy.
    m_maximum = maximum;
}
