#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CAircraft;
class CAircraftMgr;
class IVariantTextureGroup;
class IVariantTextureMetaGroup;

// What the aircraft variant operations take from the windows and modules
// built on top of them: the "Add Aircraft Variant" dialog and the removal of
// a variant's picture. The program fills AircraftVariantServices_Get() at
// start-up; tests fill what they exercise.

// The values the "Add Aircraft Variant" dialog shows and returns.
struct AircraftVariantAddDialogValues
{
    QString sNewHeader;     // the new section's name (shown, not edited)
    QString sTitle;
    QString sVariation;
    QString sPanelFile;     // the panel configuration file the new panel aliases
    QString sSoundFile;     // the sound configuration file the new sound aliases
    QString sTextureFolder; // the texture folder's name (preset) or path (answer)
};

// The modal "Add Aircraft Variant" dialog.
class IAircraftVariantAddDialog
{
public:
    virtual ~IAircraftVariantAddDialog() = default;
    // Prepares the dialog, initialises it with the entry and the values
    // (the panel file, sound file and texture folder only as presets when
    // boolUsePreDeterminedDefaults), shows it modally and unloads it. True
    // when the user confirmed; the five values then hold the answers.
    virtual bool Run(CAircraft &clsAircraft, bool boolUsePreDeterminedDefaults, AircraftVariantAddDialogValues &values,
                     const IVariantTextureGroup *clsTextureGroup, const IVariantTextureMetaGroup *clsTextureMetaGroup,
                     CAircraftMgr *clsAircraftMgr) = 0;
};

struct AircraftVariantServices
{
    // A new dialog for one question. Empty: there is no dialog, and asking
    // for details counts as cancelled.
    std::function<std::unique_ptr<IAircraftVariantAddDialog>()> AddDialog_Create;
    // Deletes the picture of an aircraft variant (the thumbnail of its
    // texture folder). The entry still holds the loaded fields of the variant
    // even when its section is already gone from the file. Empty: no picture
    // is deleted.
    std::function<void(const CAircraft &clsAircraft)> Picture_Delete;
    // Deletes the thumbnails of the stock aircraft and panel folders given
    // (each with a final "\") that the default pictures assign, keeping a
    // backup of each. Empty: each folder's thumbnail is deleted directly.
    std::function<void(const QStringList &thumbnailFolders)> StockThumbnails_Delete;
};

// The program-wide instance.
AircraftVariantServices &AircraftVariantServices_Get();
