#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CAircraft;
class CAircraftMgr;
class IVariantTextureGroup;
class IVariantTextureMetaGroup;

// The values Variant_Add receives and returns. The ten texts are inputs
// (with the predetermined-defaults flag) and outputs.
struct VariantAddValues
{
    QString sNewHeader; // output: the new section's name
    QString sNewTitle;
    QString sNewVariationName;
    // In: the panel configuration file the new panel is to alias. Out: the
    // new variant's own panel configuration file ("Panel.<n>\Panel.cfg").
    QString sCurrentAircraftNewPanelFile;
    QString sCurrentAircraftNewPanelFile_AliasEntry;
    QString sCurrentAircraftNewPanelFile_FullPathToSelectedPanelFile;
    QString sCurrentAircraftNewSoundFile;
    QString sCurrentAircraftNewSoundFile_AliasEntry;
    QString sCurrentAircraftNewSoundFile_FullPathToSelectedSoundFile;
    QString sCurrentAircraftNewTextureFolder;
    QStringList sarrayINILines; // output: the new section's lines
    // Called once the new section and its new panel and sound files are
    // known, before the first of them is written (a renumbering of the file
    // comes earlier), so that a caller can record what is about to change.
    // False (with a reason) leaves them unwritten.
    std::function<bool(const VariantAddValues &values, QString &sErrorText)> beforeWrite;
};

// The variants of one aircraft configuration file, seen from one of its
// entries (a loaded CAircraft): the variant details, title and variation
// checks, renumbering, adding and removing a variant and making a duplicate
// title unique.
//
// Only sections named "fltsim." + digits are variants (see
// CAircraftVariants_Sections.h); every other section is kept as it is. A
// file in which two sections carry one number is never renumbered, and so
// gets no new variant, until the collision is resolved.
//
// The entry keeps describing its own variant: after Variant_Add it still
// holds the source variant; after Variant_Remove its section is gone and the
// caller discards it. boolConfigurationFileChanged tells a caller that the
// sections were renumbered, so lists keyed by section name must be reloaded.
class CAircraftVariants
{
public:
    explicit CAircraftVariants(CAircraft &clsAircraft);

    // --- variant details ------------------------------------------------------
    // Rebuilds the detail lists (one element per variant, in file order)
    // unless asked to re-read only when needed and the file is unchanged
    // since they were built.
    void Variant_Details_GetAll(bool boolReReadOnlyIfNecessary);
    const QStringList &sarrayVariantHeaders() const { return m_headers; }
    const QStringList &sarrayVariantTitles() const { return m_titles; }
    const QStringList &sarrayVariantVariations() const { return m_variations; }
    const QStringList &sarrayVariantPanels() const { return m_panels; }
    const QStringList &sarrayVariantSounds() const { return m_sounds; }
    const QStringList &sarrayVariantTextureAddonMasterKeys() const { return m_textureKeys; }
    const QStringList &sarrayVariantTextures() const { return m_textures; }

    // The section's lines, header line first; False when the file cannot be
    // read or has no such section.
    bool Variant_Section_Get(const QString &sHeader, QStringList &sarrayINILines);
    bool Variant_SearchByTVTextureAddonMasterKey(qint32 lngTextureAddonMasterKey, QString &sAircraftVariantHeader);

    // --- titles and variations ---------------------------------------------------
    bool Title_Validate(const QString &sTitle, QString &sErrorText, bool boolCheckExistingFields,
                        bool boolCheckProposedFields, const IVariantTextureMetaGroup *clsTextureMetaGroup,
                        const IVariantTextureGroup *clsTextureGroup);
    // A used variation is only a warning: True with the warning in sErrorText.
    bool Variation_Validate(const QString &sVariation, QString &sErrorText, bool boolCheckExistingFields,
                            bool boolCheckProposedFields, const IVariantTextureMetaGroup *clsTextureMetaGroup,
                            const IVariantTextureGroup *clsTextureGroup);
    // Gives the entry's section the title sTitle + " (" + sSuffix + ")"; the
    // suffix "1" keeps the title. The entry's sTitle is not changed.
    bool Title_FixDuplicate(QString &sErrorText, const QString &sSuffix);

    // --- renumbering --------------------------------------------------------------
    // Renumbers the variant sections from 0 (nothing written when they
    // already run 0, 1, 2 ...). sarrayNumbers receives the sorted variant
    // numbers as they were. Refused (False, message) when numbers collide.
    bool AircraftMasterSourceTextFile_Reorder(QString &sErrorText, QStringList &sarrayNumbers,
                                              bool &boolConfigurationFileChanged);

    // --- adding a variant -------------------------------------------------------
    // Without boolUpdateConfiguration nothing is written, not even the
    // renumbering: the values and lines are only prepared.
    bool Variant_Add(bool boolPromptForDetails, bool boolUpdateConfiguration, bool boolUsePreDeterminedDefaults,
                     QString &sErrorText, bool &boolUserAborted, bool &boolConfigurationFileChanged,
                     VariantAddValues &values, qint32 lngAddonMasterKey, const IVariantTextureGroup *clsTextureGroup,
                     const IVariantTextureMetaGroup *clsTextureMetaGroup, CAircraftMgr *clsAircraftMgr);
    // The next free "Panel.<n>" folder and the alias details of the panel
    // file to copy (or, when that is an alias, of the file it points to).
    void Variant_Add_DetermineNewPanel(const QString &sNewPanelFile, QString &sCurrentAircraftNewPanelFile,
                                       QString &sCurrentAircraftNewPanelFile_AliasEntry,
                                       QString &sCurrentAircraftNewPanelFile_FullPathToAlias, QString &sPanelEntry);
    void Variant_Add_DetermineNewSound(const QString &sNewSoundFile, QString &sCurrentAircraftNewSoundFile,
                                       QString &sCurrentAircraftNewSoundFile_AliasEntry,
                                       QString &sCurrentAircraftNewSoundFile_FullPathToAlias, QString &sSoundEntry);
    // The next free "Texture.<n>" folder that no texture group plans either.
    void Variant_Add_DetermineNewTexture(const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                         QString &sNewTextureFolder, QString &sTextureEntry);
    bool Variant_Add_UpdateINILines(QStringList &sarrayINILines, const QString &sNewHeader, const QString &sNewTitle,
                                    const QString &sNewVariationName, const QString &sPanelFileToCopy,
                                    QString &sNewPanelFile, QString &sNewPanelFile_AliasEntry,
                                    QString &sNewPanelFile_FullPathToSelectedPanelFile,
                                    const QString &sSoundFileToCopy, QString &sNewSoundFile,
                                    QString &sNewSoundFile_AliasEntry,
                                    QString &sNewSoundFile_FullPathToSelectedSoundFile,
                                    const QString &sNewTextureFolder, qint32 lngAddonMasterKey);
    bool Variant_Add_PromptForDetails(bool boolUsePreDeterminedDefaults, const QString &sNewHeader,
                                      QString &sNewTitle, QString &sNewVariationName,
                                      QString &sCurrentAircraftNewPanelFile, QString &sCurrentAircraftNewSoundFile,
                                      QString &sCurrentAircraftNewTextureFolder,
                                      const IVariantTextureGroup *clsTextureGroup,
                                      const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                      CAircraftMgr *clsAircraftMgr);

    // --- removing a variant -------------------------------------------------------
    bool Variant_Remove(QString &sErrorText, bool &boolUserAborted, bool boolSkipClientConfirmation,
                        bool &boolConfigurationFileChanged, bool boolDeletePictures);

private:
    void Variant_Add_DetermineDefaultTitleAndVariationNames(const IVariantTextureGroup *clsTextureGroup,
                                                            const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                                            QString &sNewTitle, QString &sNewVariationName);
    bool Variant_Add_UpdateCfgFiles(QString &sErrorText, const QStringList &sarrayINILines,
                                    const QStringList &sarrayNumbers, const QString &sNewPanelFile,
                                    const QString &sNewPanelFile_FullPathToSelectedPanelFile,
                                    const QString &sNewSoundFile,
                                    const QString &sNewSoundFile_FullPathToSelectedSoundFile);
    void Variant_Add_UpdateDatabase(QString &sErrorText, const QString &sNewPanelFile, const QString &sNewSoundFile);
    // Deletes the variant's alias panel and sound files that no remaining
    // variant uses; the paths of the files deleted are returned.
    QStringList Variant_Remove_DeleteCfgFilesAndFolder(bool boolDeletePictures);
    bool Variant_Remove_UpdateDatabase(const QStringList &sarrayDeletedFiles);
    bool Reorder(QString &sErrorText, QStringList &sarrayNumbers, bool &boolConfigurationFileChanged,
                 bool &boolRefused);
    bool Validate_Common(bool boolTitle, const QString &sValue, QString &sErrorText, bool boolCheckExistingFields,
                         bool boolCheckProposedFields, const IVariantTextureMetaGroup *clsTextureMetaGroup,
                         const IVariantTextureGroup *clsTextureGroup);

    CAircraft &m_aircraft;
    QStringList m_headers;
    QStringList m_titles;
    QStringList m_variations;
    QStringList m_panels;
    QStringList m_sounds;
    QStringList m_textureKeys;
    QStringList m_textures; // the "texture" values
};
