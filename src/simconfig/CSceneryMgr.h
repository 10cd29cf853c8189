#pragma once

#include "simconfig/CSceneryCfgMgr.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class CAddon_ItemGroup;
class QStatusBar;

// The scenery counterpart of the aircraft, panel and sound managers: owns the
// simulator's scenery library and offers what windows need around areas:
// an area's files as an add-on, stock or add-on scenery, folder rename,
// the default installation folder, and airport names from INDEX_FILE.
class CSceneryMgr
{
public:
    CSceneryMgr();

    // The scenery library this manager works on.
    std::shared_ptr<::CSceneryCfgMgr> CSceneryCfgMgr;

    // Shows the area's scenery and texture files in the results window.
    void Scenery_Files_View(const CSceneryCfgItem &area);
    // The window title and the two file lists that Scenery_Files_View shows.
    bool Scenery_Files_View_Lists(const CSceneryCfgItem &area, QString &title, QStringList &sceneryNames,
                                  QStringList &textureNames);
    // 0 done, 1 not a Local area, 2 cancelled or failed. The library changes in memory only.
    qint16 Scenery_Folder_Rename(const CSceneryCfgItem &area, QStatusBar *statusBar);
    // Called back by the rename window for each proposed folder path.
    bool ValidateItemName(const QString &proposedPath, QString &message, const QString &currentPath) const;
    // True when the area's first scenery files are recorded in the add-on database.
    bool SceneryItem_IsInDatabase(const CSceneryCfgItem &area, QStringList &addonMasterKeys);
    bool Scenery_All_Load();
    // True when the folder comes from the auto-place setting, else the Addon Scenery folder and False.
    bool Scenery_Folder_DefaultInstallation_Get(QString &folder) const;
    // A final "\" is added to the folder in place.
    static void Scenery_Folder_GetScenerySubfolderNames(QString &folder, QString &sceneryFolder,
                                                        QString &textureFolder);
    // True for one of the simulator's own scenery folders (path ending with "\").
    static bool Scenery_IsStockScenery(const QString &path);
    // The 18 stock area folders (relative to the simulator's Scenery folder) and their picture names.
    static void Pictures_Scenery_List_Get(QStringList &folders, QStringList &pictureNames);
    bool SceneryFiles_Get(const CSceneryCfgItem &area, CAddon_ItemGroup &group, bool boolImportAllFoldersAndFiles,
                          int intGroupNamingMethod);
    bool SceneryFiles_GetPrimary(const CSceneryCfgItem &area, CAddon_ItemGroup &group);
    bool SceneryFiles_GetFirst(const CSceneryCfgItem &area, CAddon_ItemGroup &group);
    // The airport's name; "" when INDEX_FILE or the ID is missing, "?" when found without a name.
    QString SceneryINDEX_FILE_GetAirportName(const QString &sAirportID);

    // The area's folder: its Local path resolved against the simulator folder.
    static QString SceneryArea_Folder_Get(const CSceneryCfgItem &area);

private:
    void SceneryFiles_AddToGroup(QStringList names, bool importAll, const QString &folder, int kind,
                                 CAddon_ItemGroup &group);
    bool SceneryINDEX_FILE_Load();

    QString m_indexPath;
    QByteArray m_indexBytes;
    QDateTime m_indexTime;
};
