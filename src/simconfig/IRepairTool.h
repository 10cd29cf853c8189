#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CProgressBarEx;

// The repair tool as the configuration-file models use it. The maintenance
// tools install the real tool (with its search, dialog and copy) at start-up;
// tests install a fake. Without a tool nothing is repaired.

// One missing file: its name, the folder where it belongs and the folders to
// search for a copy, in order.
struct RepairToolItem
{
    QString sName;
    QString sFolder_Installation;
    QStringList colFoldersToSearch;
};

// The missing files of one aircraft, panel or sound.
struct RepairToolGroup
{
    QString sGroupName;
    qint32 enumAddonItemCategory = 0; // 0 aircraft, 1 panel, 4 sound
    QList<RepairToolItem> colRepairItems;
};

class IRepairTool
{
public:
    virtual ~IRepairTool() = default;
    // Searches every item's folders; 0 when the group holds nothing, else 1
    // (the repair window then says when nothing was found).
    virtual int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *progressBar) = 0;
    // Shows the repair window when the settings ask for it; False when the user cancelled.
    virtual bool RepairDialog_Show() = 0;
    // Copies the chosen candidates; 1 when at least one file was repaired.
    virtual int RepairItems_Fix(const QStringList &addonMasterKeys, const QStringList &addonDetailsKeys) = 0;
};

using RepairToolFactory = std::function<std::unique_ptr<IRepairTool>()>;

// Installs the factory that creates one repair tool per repair (empty: none).
void RepairTool_SetFactory(RepairToolFactory factory);
// A new repair tool, or nullptr when none is installed.
std::unique_ptr<IRepairTool> RepairTool_Create();
