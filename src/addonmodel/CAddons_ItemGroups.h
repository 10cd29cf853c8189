#pragma once

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/KeyedCollection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CProgressBarEx;
class QStatusBar;
class QWidget;

// A keyed list of add-ons, as the windows that list add-ons and their files
// keep them. Each add-on is stored under the text of its lngKey, or, in
// history lists where one add-on appears once per installation, under its
// composite key ("<key>-<installed date and time>").
//
// A selection of files is a list of rows {list key of the add-on, key of the
// file}; rows whose add-on or file is not in the list are skipped.
class CAddons_ItemGroups
{
public:
    using Selection = QList<QStringList>;

    KeyedCollection<CAddon_ItemGroup> colAddonItemGroups;

    // Sets the add-on's lngKey to varGroupKey or, without it, to the number of
    // add-ons plus 1, raised while the list key it gives is taken; sets
    // boolProcess when asked; stores the add-on under the text of its key
    // (boolKeyCollectionBylngKey) or under its composite key. A list key
    // already in use is refused: False, and neither the list nor the add-on
    // changes.
    bool Add(bool boolKeyCollectionBylngKey, const std::shared_ptr<CAddon_ItemGroup> &group, bool boolSetProcessToTrue,
             std::optional<qint32> varGroupKey = std::nullopt);

    // Removes the add-on stored under the list key (the text of its lngKey,
    // or its composite key in a history list); a missing key is ignored.
    void Remove(const QString &sListKey);
    void Remove(qint32 lngAddonGroupKey) { Remove(QString::number(lngAddonGroupKey)); }

    void Clear();

    // The add-on stored under the list key, or null.
    std::shared_ptr<CAddon_ItemGroup> Item(const QString &sListKey) const { return colAddonItemGroups.Item(sListKey); }

    // Number of add-ons whose boolProcess is set.
    qint32 Items_TotalToProcess() const;

    // Adds one file per name to the add-on stored under sGroupNumber (current,
    // installation and preferred folder = sFolder; the three names = the
    // name) and appends each reported key (the new key, or the existing
    // file's key when a unique add was refused) to sarrayItemKeys. False when
    // the add-on is not in the list.
    bool Items_Add(const QStringList &sarrayItems, const QString &sFolder, const QString &sGroupNumber,
                   bool boolAddUniquely, QStringList &sarrayItemKeys);

    // Method 0: removes the files whose keys are listed from the add-on stored
    // under sGroup, and the add-on itself once it has no files left.
    // Method 1: removes every add-on whose list key is listed. Other methods
    // do nothing.
    void Items_Remove(const QString &sGroup, const QStringList &sarrayItems, qint32 intRemovalMethod);
    void Items_Remove(qint32 lngGroup, const QStringList &sarrayItems, qint32 intRemovalMethod)
    {
        Items_Remove(QString::number(lngGroup), sarrayItems, intRemovalMethod);
    }

    // Sets the three counters to 0, then tallies every selected file.
    void Items_Selected_TallyTypes(const Selection &sarrayItems_Selected, qint32 &lngItems_Selected_TotalWAVs,
                                   qint32 &lngItems_Selected_TotalImages, qint32 &lngItems_Selected_TotalZips) const;

    // Full paths (current folder + name) of the selected files, in selection order.
    QStringList Items_Selected_Paths_Get(const Selection &sarrayItems_Selected) const;

    // The file commands on a selection: the full paths of the selected files
    // go to Files_Open, Files_Play, Files_Properties_Show or Files_View with
    // the window's status bar and progress bar. Nothing happens for an empty
    // selection or list. The paths handed on are returned.
    QStringList Items_Selected_Open(const Selection &sarrayItems_Selected, qint32 intOpenType,
                                    QStatusBar *statusbarForm = nullptr, CProgressBarEx *progressBar = nullptr) const;
    QStringList Items_Selected_Play(const Selection &sarrayItems_Selected, QStatusBar *statusbarForm = nullptr,
                                    CProgressBarEx *progressBar = nullptr) const;
    QStringList Items_Selected_Properties_Show(const Selection &sarrayItems_Selected, QWidget *owner = nullptr,
                                               QStatusBar *statusbarForm = nullptr,
                                               CProgressBarEx *progressBar = nullptr) const;
    QStringList Items_Selected_View(const Selection &sarrayItems_Selected, QStatusBar *statusbarForm = nullptr,
                                    CProgressBarEx *progressBar = nullptr) const;

private:
    // The paths of a selection with content in a list that is not empty.
    QStringList selectedPathsForCommand(const Selection &selection) const;
};
