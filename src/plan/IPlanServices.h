#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class CAddonPictureManager;
class QStatusBar;

// What the installation plan takes from the windows and modules built on top
// of it. The program fills PlanServices_Get() at start-up; tests fill what
// they exercise. Every member may be empty; the plan then does what the
// comment says.
struct PlanServices
{
    // The program's folder picker: the chosen folder, "" when cancelled.
    // Empty: every pick counts as cancelled.
    std::function<QString(const QString &sTitle, const QString &sStartFolder)> Folder_Select;

    // Lets the airport and flight-plan tools find their programs (each may
    // save its folder as a setting). Empty: nothing is done.
    std::function<void()> AITrafficTools_Initialize;

    // A new picture manager for an add-on being planned (category 6,
    // scenery), on the given status bar. Empty: the plan has none.
    std::function<std::shared_ptr<CAddonPictureManager>(QStatusBar *stsbarForm)> PictureManager_Create;

    // Whether an image's name suits a kind of picture (0 aircraft, 1 panel,
    // 2 scenery); boolStrongMatch is set (never cleared) when a word of the
    // kind matched. Empty: the plan's own name rules.
    std::function<bool(const QString &sFilename, int kind, bool &boolStrongMatch)> Picture_Filename_MatchesKind;

    // Loads a picture file. Empty: read with Qt's image readers.
    std::function<bool(const QString &sPath, QImage &picture)> PictureFile_Load;

    // The rename dialog: shows sText to edit with the caption and header,
    // accepts a name only when validate says so (its message is shown
    // otherwise), and answers the accepted name. False when cancelled.
    // Empty: every rename counts as cancelled.
    std::function<bool(const QString &sText, const QString &sCaption, const QString &sHeader,
                       const std::function<bool(const QString &sName, QString &sMessage)> &validate,
                       QString &sAccepted)>
        ItemRename_Dialog;
};

// The program-wide instance.
PlanServices &PlanServices_Get();

// The name rules of picture files, used when no picture module answers.
bool PlanPicture_Filename_MatchesKind(const QString &sFilename, int kind, bool &boolStrongMatch);
