/*
 * Connects the picture code to the rest of the program through callbacks in two shared service
 * tables, one for aircraft variants and one for the installation plan. Pictures_Services_Install
 * fills both tables, so callers reach the picture code without including it. One of the callbacks,
 * StockThumbnails_Delete, narrows the folders it is given to those the default pictures use.
 */
#include "pictures/modPictureServices.h"

#include "pictures/CAddonPictureManager.h"
#include "pictures/CAddonPictureMgrFSX.h"
#include "pictures/FreeImageIO.h"
#include "pictures/frmImage_ScrollView.h"
#include "pictures/modAircraftPanelPictures.h"
#include "pictures/modDefaultPictures.h"
#include "simconfig/CAircraft.h"
#include "plan/IPlanServices.h"
#include "simconfig/IAircraftVariantServices.h"

#include <QSet>
#include <QStringList>

void StockThumbnails_Delete(const QStringList &thumbnailFolders)
{
    // Lower case on both sides makes the match ignore case. The final "\" still counts, so "c:\a"
    // does not match "C:\A\".
    QSet<QString> assigned;
    for (const QString &folder : DefaultPictures_TargetFolders_Get())
        assigned.insert(folder.toLower());
    const CAircraft anyAircraft;
    for (const QString &folder : thumbnailFolders) {
        if (!assigned.contains(folder.toLower()))
            continue;
        // A new manager for each folder keeps the folder override of one pass out of the next.
        CAddonPictureMgrFSX manager;
        manager.sPictureTargetFolderOverride = folder;
        if (manager.Initialize(0, QString(), &anyAircraft, nullptr))
            manager.Picture_DeleteFile();
    }
}

void Pictures_Services_Install()
{
    PictureViewer_Window_Install();
    AircraftVariantServices &services = AircraftVariantServices_Get();
    services.Picture_Delete = [](const CAircraft &aircraft) { AircraftPicture_Delete(aircraft); };
    services.StockThumbnails_Delete = StockThumbnails_Delete;

    PlanServices &plan = PlanServices_Get();
    plan.PictureManager_Create = [](QStatusBar *statusBar) {
        auto manager = std::make_shared<CAddonPictureManager>();
        manager->Initialize(statusBar, nullptr, nullptr, 0, 6);
        return manager;
    };
    plan.PictureFile_Load = [](const QString &path, QImage &picture) { return FreeImage_File_Read(path, picture); };
}
