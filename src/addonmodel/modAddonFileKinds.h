#pragma once

#include <QString>

class CAddon_Item;

// File kinds of add-on files: the kind a file name gets (codes 1 to 42), the
// display name of each kind, the kind families, whether a file may be renamed
// safely, and whether a file belongs to the tab a file list shows. Plain
// procedures without state; the installer, the file lists and the add-on
// model share them.

// Item categories a file list filters by (also the add-on type categories
// that CAddon_Item::AnalyzeType gives).
enum AddonItemCategory : int {
    AddonItemCategory_Aircraft = 0,
    AddonItemCategory_Panel = 1,
    AddonItemCategory_Scenery = 2,
    AddonItemCategory_Sound = 4,
    AddonItemCategory_Texture = 5,
    AddonItemCategory_Document = 7,
    AddonItemCategory_Missions = 8,
    AddonItemCategory_AITraffic = 10,
    AddonItemCategory_Movies = 12,
    AddonItemCategory_Other = 88,
    AddonItemCategory_All = 99,
};

// Classifies the item by its sName and stores the kind through its
// enumAddonFileType set. Always stores a code from 1 to 42 (27 when no rule
// applies).
void AddonFileType_Determine(CAddon_Item &item);

// True when the item is a "Texture" only because no rule knows its name
// (".gitignore", "LICENSE", "README.md"): every "Texture" but a ".dds" file.
bool AddonFileType_IsUnmatched(CAddon_Item &item);

// Display name of the item's kind (classified first when still 0).
QString AddonFileType_Name_Get(CAddon_Item &item);

// Display name of a kind code: "Aircraft" ... "Reward"; "(Unknown)" for any
// other value.
QString AddonFileType_Name_FromCode(qint32 code);

// Display name of the kind that the lower-cased file name gets.
QString FileType_Name_GetFromFilename(const QString &fileName);

// File kinds that need the kind names above (the other file kinds are the
// general routines of common/modFileKinds.h): a picture whose kind is not
// "Bitmap Image", and a file whose kind is "Document".
bool File_IsImage_NotBitmapType(const QString &fileName);
bool File_IsDocumentType(const QString &fileName);

// True when renaming a file of this kind cannot break the add-on.
bool AddonFileType_RenameIsSafe(const QString &fileName);

// Kind families, each a test on a file name.
bool AddonFile_IsAircraftKind(const QString &fileName);
bool AddonFile_IsPanelKind(const QString &fileName);
bool AddonFile_IsTextureKind(const QString &fileName);
bool AddonFile_IsSceneryKind(const QString &fileName);
bool AddonFile_IsSoundKind(const QString &fileName);

// Whether the file belongs to the tab a file list shows. boolGroupView
// chooses between the group view (tabs "All", "Other", "Gauges", "Panel 3",
// "Texture Group 2", "1-2" for aircraft group 1 aircraft 2, ...) and the
// picture view, whose lngPictureFilter is 0 (no filter), 1 GIFs and JPGs,
// 2 mapped BMPs, 3 all images, 4 unmapped BMPs. The item is classified first
// when its kind is still 0.
bool AddonItem_Category_Matches(CAddon_Item &item, bool boolGroupView, qint32 lngItemCategory,
                                const QString &sGroupCaption, qint32 lngPictureFilter);
