// One variant of an aircraft configuration file: loading, identity and
// description, the in-memory copy of the file with its backups, and the
// small operations around them.
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraft_SharedReads.h"

#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "common/modValues.h"
#include "platform/TextFile.h"
#include "simconfig/CAircraftVariants_Sections.h"
#include "simconfig/CPanelSoundPaths.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <QRegularExpression>

namespace {

// Title, sim and folder keys are read with this size in load. Value_AsReadBack uses the same one,
// so that its answer matches what load would give for a title.
const int kBufferKey = 255;
// Used for the values that may run long: the description, the performance text and the ATC
// entries.
const int kBufferLongText = 65500;
const QString kBackslash = QStringLiteral("\\");

// The general section of an aircraft configuration file.
QString sectionGeneral() { return QStringLiteral("General"); }

// An "empty" list in this class has one null element, not zero elements. Its size is therefore 1,
// and code that wants to know whether lines were read has to look at the content, as
// AircraftMasterSourceTextFile_Read does with Value_HasContent.
void setEmptyList(QStringList &list)
{
    // A list that is already the one empty element stays as it is.
    if (list.size() == 1 && list.constFirst().isNull())
        return;
    list = QStringList{QString()};
}

// False when the text holds none of the characters a folder name may not
// hold (":*?\"<>|" and the control characters): most portions are plain, and
// only a text holding one of them needs the full test.
bool portion_MayHoldRefusedCharacter(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u':' || u == u'*' || u == u'?' || u == u'"' || u == u'<' || u == u'>' || u == u'|')
            return true;
    }
    return false;
}

// The characters of the text (a surrogate pair is one) for which the test
// holds, each once.
template <typename Test>
QString characters_Where(const QString &text, const Test &test)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair is taken as two code units and tested together. Half of a pair means nothing to
        // the test and would be reported as a broken character.
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString character = text.mid(i, length);
        // The loop adds one more, so a pair moves the index by two in all.
        i += length - 1;
        // The result keeps the order of first appearance: "b-a-b" with a test that holds for
        // letters gives "ba".
        if (test(character) && !found.contains(character))
            found += character;
    }
    return found;
}

// The characters of the text that a file of this encoding cannot hold: a
// Windows-1252 file would store them as "?". A Unicode file holds every
// character.
QString characters_NotHeld(const QString &text, TextFileFormat::Encoding encoding)
{
    // The two Windows-1252 forms, with and without the leading mark, hold the same characters and
    // so take the same test.
    if (encoding != TextFileFormat::Windows1252 && encoding != TextFileFormat::Windows1252Bom)
        return QString();
    // A character fits when it survives the trip to bytes and back. A Cyrillic letter comes back
    // as "?" and differs from itself, so it is reported, while a real "?" comes back equal and is
    // not.
    return characters_Where(text, [](const QString &character) {
        return TextFile_DecodeWindows1252(TextFile_EncodeWindows1252(character)) != character;
    });
}

// The characters of the text beyond ASCII.
QString characters_NonAscii(const QString &text)
{
    // Looking at the first code unit is enough for a pair too, since surrogates lie far above
    // 0x80.
    return characters_Where(text, [](const QString &character) { return character.at(0).unicode() >= 0x80; });
}

} // namespace

CAircraft::CAircraft() = default;
CAircraft::~CAircraft() = default;

// Codes without a text of their own, such as 5 to 8, reach the default branch with their number: 7
// gives "Unknown aircraft error. Error code = 7". Zero means no error and gives an empty text, and
// Error_Show returns before asking for it.
QString CAircraft::Error_GetText(qint16 intCode)
{
    switch (intCode) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("No target aircraft was provided.");
    case 2:
        return QStringLiteral("The aircraft configuration file does not exist.");
    case 3:
        return QStringLiteral("The aircraft configuration file does not define any header sections.");
    case 4:
        return QStringLiteral("Could not update the aircraft configuration file.");
    case 9:
        return QStringLiteral("Error restoring backup configuration file.");
    default:
        return QStringLiteral("Unknown aircraft error. Error code = ") + QString::number(intCode);
    }
}

// Several variants of one configuration file can hold the same object, so what one of them has
// read serves the others. The methods of this class that change the file or its lines let go of it
// first.
void CAircraft::SharedReads_Set(std::shared_ptr<CAircraft_SharedReads> shared)
{
    mShared = std::move(shared);
}

// The shared reads count only while they were made for the file this entry names now. If
// sConfigurationFile has been pointed elsewhere since, this returns null and the callers go to the
// disk. The pointer is borrowed: it must not be kept past a reset of mShared.
CAircraft_SharedReads *CAircraft::Shared() const
{
    return mShared && mShared->ConfigurationFile() == sConfigurationFile ? mShared.get() : nullptr;
}

// The Probe methods are for loading, where an answer from the shared reads will do. Checks that
// must see the disk as it is at this moment, such as those before a save, call File_Exists and
// File_GetDateTimeAndSize directly.
bool CAircraft::Probe_FileExists(const QString &path) const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->File_Exists(path) : File_Exists(path);
}

bool CAircraft::Probe_FolderExists(const QString &path) const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->Folder_Exists(path) : Folder_Exists(path);
}

bool CAircraft::Probe_IsUnderFolder(const QString &path, const QString &folder) const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->Path_IsUnderFolder(path, folder) : Path_IsUnderFolder(path, folder);
}

bool CAircraft::Probe_DateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size) const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->File_GetDateTimeAndSize(path, dateTime, size)
                  : File_GetDateTimeAndSize(path, dateTime, size);
}

bool CAircraft::Probe_Size(const QString &path, qint64 &size) const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->File_Size(path, size) : AircraftFiles_FileSize_Get(path, size);
}

// The common gate of the loading methods: both a file and a section header must be named, and the
// file must exist. The code is written only on failure, and the names are checked first so that an
// empty path is not probed.
bool CAircraft::Path_CheckFile(qint16 &code) const
{
    if (sConfigurationFile.isEmpty() || sHeader.isEmpty()) {
        code = ErrNoTarget;
        return false;
    }
    if (!Probe_FileExists(sConfigurationFile)) {
        code = ErrFileMissing;
        return false;
    }
    return true;
}

// Callers take one snapshot and read all their keys from it, so that the values belong to one
// state of the file even if it changes meanwhile.
ProfileSnapshot CAircraft::ConfigurationFile_Read() const
{
    if (CAircraft_SharedReads *shared = Shared())
        return shared->Snapshot();
    ProfileSnapshot file;
    file.Load(sConfigurationFile); // unreadable: every key reads as missing
    return file;
}

// The empty text stands in for a missing key, so callers cannot tell a missing key from one with
// an empty value.
QString CAircraft::ReadKey(const ProfileSnapshot &file, const QString &section, const QString &key,
                           int bufferSize) const
{
    return INI_Profile_ReadKey(section, key, QString(), bufferSize, file);
}

// Brings the entry back to its state before loading. sConfigurationFile and sHeader are left
// alone, because they say what is to be loaded. The line array is emptied as well, so lines
// changed in memory but not yet written are lost on a load.
void CAircraft::Fields_Reset()
{
    intErrorCode = 0;
    for (QString *s : {&sTitle, &sSim, &sModel, &sPanel, &sSound, &sTexture, &sKB_ChecklistEntry, &sKB_ChecklistFile,
                       &sKB_ReferencelistEntry, &sKB_ReferencelistFile, &sKB_NotesFile, &sWeaponDamageProfileFile,
                       &sCachedWeaponDamageProfileFile, &sModelFile, &sPanelFile, &sSoundFile, &sDescription,
                       &sPerformance, &sATCID, &sATCAirline, &sATCFlightNumber, &sIdentity_Manufacturer,
                       &sIdentity_Type, &sIdentity_Variation, &sIdentity_Role, &sIdentity_CreatedBy,
                       &sIdentity_Category})
        s->clear();
    colHeaders.clear();
    colVerificationResults.clear();
    boolSuppressErrors = false;
    boolHaveBestAircraftPicture = false;
    boolRememberAddonIssues = false;
    lngTVTextureAddonMasterKey = 0;
    dteAircraftMasterSourceTextFileLastRead = QDateTime();
    lngAircraftMasterSourceTextFileLastSize = 0;
    lngAircraftPicture_AssociatedAddonItemKey = 0;
    enumSelectedPictureFileType = 0;
    for (QStringList *a : {&sarrayEffects, &sarrayEffectsMissing, &sarrayEffectsTexturesMissing,
                           &sarrayEffectsTextures_RelatedEffectsFiles, &sarrayVariantHeaders, &sarrayVariantTitles,
                           &sarrayVariantVariations, &sarrayVariantPanels, &sarrayVariantSounds,
                           &sarrayVariantTextureAddonMasterKeys, &sarrayAircraftMasterSourceTextFileContents})
        setEmptyList(*a);
}

// Turns a value such as the panel entry into the subfolder it names. With "Panel" and " 2d. " the
// value becomes "2d" and the portion "Panel.2d" before its closing backslash. An empty value gives
// "Panel\". The value is cleaned in place, so the caller's field changes too. A value with its own
// leading backslash is joined without the dot.
QString CAircraft::FolderPortion_Build(const QString &sWord, QString &sValue) const
{
    if (sValue.isEmpty())
        return sWord + kBackslash;
    sValue = sValue.trimmed();
    if (sValue.endsWith(QLatin1Char('.')))
        sValue.chop(1);
    QString portion = sWord;
    if (!sValue.startsWith(QLatin1Char('\\')))
        portion += QLatin1Char('.');
    portion += sValue;
    Path_AddBackslash_InPlace(portion);
    // A drive or another character Windows refuses in a name ("Panel.C:\Windows")
    // names no folder the simulator could read, and one the drives layer
    // would never list: the plain portion is used instead.
    static const QRegularExpression kNotInNames(QStringLiteral("[:*?\"<>|\\x00-\\x1f]"));
    if (portion_MayHoldRefusedCharacter(portion) && portion.contains(kNotInNames))
        return sWord + kBackslash;
    // A value such as "\..\..\x" would lead out of the aircraft folder: keep
    // only its plain parts, so targets, copies and removals stay inside.
    const QString aircraftFolder = Folder_Aircraft_Get();
    // The test runs on the full path, as only that shows where a portion with parent steps ends
    // up.
    if (!Probe_IsUnderFolder(aircraftFolder + portion, aircraftFolder)) {
        portion = InstallSubfolder_Sanitize(portion);
        // The reduced portion is tested again, since it may have nothing left or still lead
        // outside. The plain folder is the last resort, so the result is never empty.
        if (portion.isEmpty() || !Probe_IsUnderFolder(aircraftFolder + portion, aircraftFolder))
            portion = sWord + kBackslash;
    }
    return portion;
}

// Gives an empty path for a file outside the aircraft folder. Kneeboard entries come from the
// configuration file and may hold parent steps, so a field filled through here is either empty or
// inside the folder.
QString CAircraft::AircraftFile_Confine(const QString &sPath) const
{
    return Probe_IsUnderFolder(sPath, Folder_Aircraft_Get()) ? sPath : QString();
}

// Date and size together are the mark by which later calls see whether another program has changed
// the file. When they cannot be read, the date becomes invalid. AircraftMasterSourceTextFile_Read
// then reads the file again, and the check before a save asks nothing.
void CAircraft::FileDateSize_Remember()
{
    QDateTime when;
    qint64 size = 0;
    if (Probe_DateTimeAndSize(sConfigurationFile, when, size)) {
        dteAircraftMasterSourceTextFileLastRead = when;
        lngAircraftMasterSourceTextFileLastSize = size;
    } else {
        dteAircraftMasterSourceTextFileLastRead = QDateTime();
        lngAircraftMasterSourceTextFileLastSize = 0;
    }
}

// A minimum load stops after title and sim, which is enough for IsHeaderSectionEmpty and Name_Get.
// The folder portions and the files built on them need the full load.
void CAircraft::Load(bool boolMinimumLoad)
{
    load(boolMinimumLoad, true);
}

// A full load that leaves the installation default folders as they are, and so skips the search
// for an unused folder name that setting them involves.
void CAircraft::Load_ForFileCollection()
{
    load(false, false);
}

// The order matters throughout: the reset comes before anything is filled in, the folder portions
// before the files inside them, and the default folders last, as they use the portions, the sim
// and the title.
void CAircraft::load(bool boolMinimumLoad, bool boolInstallationDefaults)
{
    qint16 code = 0;
    // A failed check returns before the reset, so the fields keep the values of an earlier load
    // and only the error code tells of the failure. Callers have to look at it.
    if (!Path_CheckFile(code)) {
        intErrorCode = code;
        return;
    }
    // This also sets the error code to zero and clears the remembered date and size, so it must
    // come before both are set below.
    Fields_Reset();
    // Remember the file as loaded, so that the first save asks only about
    // changes made after this point.
    FileDateSize_Remember();

    const ProfileSnapshot file = ConfigurationFile_Read();
    // The variant's section is found once for all its keys.
    const ProfileSnapshot::SectionKeys variant = file.Keys_Get(sHeader);
    const auto read = [&variant](const QString &key) {
        return INI_Profile_ReadKey(variant, key, QString(), kBufferKey);
    };
    sTitle = read(CfgKey_Title());
    sSim = read(QStringLiteral("sim"));
    // A section without a sim value sets the error code but does not end the load: the other
    // fields are still filled.
    if (sSim.isEmpty())
        intErrorCode = ErrFileMissing;
    if (boolMinimumLoad)
        return;

    sModel = read(QStringLiteral("model"));
    sPanel = read(QStringLiteral("panel"));
    sSound = read(QStringLiteral("sound"));
    sTexture = read(QStringLiteral("texture"));
    sKB_ChecklistEntry = read(QStringLiteral("kb_checklists"));
    sKB_ReferencelistEntry = read(QStringLiteral("kb_reference"));

    // The aircraft folder comes from the shared reads when there are any.
    const QString folder = Path_AddBackslash(Folder_Aircraft_Get());
    if (!sSim.isEmpty())
        sAircraftFolderPortion = Path_AddBackslash(sSim);

    // The files beside the configuration file follow from the sim and the
    // kneeboard entries alone: variants of one file that name the same ones
    // take what the first found.
    CAircraft_SharedReads *shared = Shared();
    // The three texts that decide the five paths make up the lookup key. Variants that differ in
    // any of them get an entry of their own.
    const QString named = shared ? AircraftReads_Values({sSim, sKB_ChecklistEntry, sKB_ReferencelistEntry}) : QString();
    const QStringList *besides = shared ? shared->Derived(QStringLiteral("files"), named) : nullptr;
    // The five paths are held by position. The order here and in the Derived_Remember call below
    // must stay the same, and the count must change with them when a file is added.
    if (besides && besides->size() == 5) {
        sKB_ChecklistFile = besides->at(0);
        sKB_ReferencelistFile = besides->at(1);
        sKB_NotesFile = besides->at(2);
        sCachedWeaponDamageProfileFile = besides->at(3);
        sWeaponDamageProfileFile = besides->at(4);
    } else {
        // The ".htm" file is preferred. The ".txt" file is taken when it exists and the other does
        // not. When neither exists the ".htm" path stays, so a filled field is no proof that the
        // file is there.
        auto kneeboard = [&](const QString &entry) {
            if (entry.isEmpty())
                return QString();
            QString file = folder + FileName_Extension_Ensure(entry, QStringLiteral(".htm"));
            const QString text = folder + FileName_Extension_Ensure(entry, QStringLiteral(".txt"));
            if (!Probe_FileExists(file) && Probe_FileExists(text))
                file = text;
            return AircraftFile_Confine(file);
        };
        sKB_ChecklistFile = kneeboard(sKB_ChecklistEntry);
        sKB_ReferencelistFile = kneeboard(sKB_ReferencelistEntry);
        sKB_NotesFile = AircraftFile_Confine(folder + FileName_Extension_Ensure(sSim + QStringLiteral("_Notes"),
                                                                                QStringLiteral(".txt")));
        sCachedWeaponDamageProfileFile =
            AircraftFile_Confine(folder + FileName_Extension_Ensure(sSim, QStringLiteral(".cdp")));
        sWeaponDamageProfileFile =
            AircraftFile_Confine(folder + FileName_Extension_Ensure(sSim, QStringLiteral(".dp")));
        // The paths are remembered after being confined to the aircraft folder, so variants that
        // take them over need not test them again.
        if (shared)
            shared->Derived_Remember(QStringLiteral("files"), named,
                                     {sKB_ChecklistFile, sKB_ReferencelistFile, sKB_NotesFile,
                                      sCachedWeaponDamageProfileFile, sWeaponDamageProfileFile});
    }

    // These calls may also trim sModel, sPanel, sSound and sTexture and take a closing dot off
    // them, so the fields can differ slightly from the text in the file.
    sModelFolderPortion = FolderPortion_Build(QStringLiteral("Model"), sModel);
    sPanelFolderPortion = FolderPortion_Build(FolderName_Panel(), sPanel);
    sSoundFolderPortion = FolderPortion_Build(FolderName_Sound(), sSound);
    sTextureFolderPortion = FolderPortion_Build(QStringLiteral("Texture"), sTexture);

    // No AircraftFile_Confine is needed here, as FolderPortion_Build gives only portions inside
    // the aircraft folder. Whether the files exist is not tested.
    sModelFile = folder + sModelFolderPortion + FileName_ModelCfg();
    sPanelFile = folder + sPanelFolderPortion + FileName_PanelCfg();
    sSoundFile = folder + sSoundFolderPortion + FileName_SoundCfg();

    if (boolInstallationDefaults)
        InstallationDetails_SetDefaultFolders(QString());
}

// Collects the names of all sections, not just those of variants. The list is cleared first, so
// after an error it is empty and not left over from an earlier file.
void CAircraft::Headers_LoadAll()
{
    colHeaders.clear();
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return;
    }
    if (!Probe_FileExists(sConfigurationFile)) {
        intErrorCode = ErrFileMissing;
        return;
    }
    if (CAircraft_SharedReads *shared = Shared())
        INI_Profile_GetSectionNames(shared->Snapshot(), colHeaders);
    else
        INI_Profile_GetSectionNames(sConfigurationFile, colHeaders);
}

// Works on what Headers_LoadAll collected, so that has to run first. Without any sections it sets
// the error code and leaves the caller's list untouched.
void CAircraft::Headers_ReturnOnlyAircraftHeaders(QStringList &sarrayHeaders)
{
    if (colHeaders.isEmpty()) {
        intErrorCode = ErrNoHeaders;
        return;
    }
    // The result starts with one null element, and the first variant found takes its place.
    // Sections "General", "fltsim.0" and "fltsim.1" give two entries. A file with sections but no
    // variant gives the single null element, so callers must look at the first entry and not at
    // the size.
    sarrayHeaders = QStringList{QString()};
    bool slot0Used = false;
    for (const QString &name : std::as_const(colHeaders)) {
        // Only an exact "fltsim.<digits>" section is a variant: "old_fltsim.1"
        // and the like are other sections of the file.
        if (AircraftHeader_IsVariant(name)) {
            if (!slot0Used && sarrayHeaders.size() == 1 && sarrayHeaders.at(0).isEmpty()) {
                sarrayHeaders[0] = name;
                slot0Used = true;
            } else {
                sarrayHeaders.append(name);
            }
        }
    }
}

// Meaningful after any load, even a minimum one, as both values are read there. One of the two is
// enough for the section to count as filled.
bool CAircraft::IsHeaderSectionEmpty() const
{
    return sSim.isEmpty() && sTitle.isEmpty();
}

// Not part of load: callers that show or edit the identity call this as well. Load clears these
// fields, so it has to come first.
void CAircraft::LoadManufacturerDetails()
{
    qint16 code = 0;
    if (!Path_CheckFile(code)) {
        intErrorCode = code;
        return;
    }
    const ProfileSnapshot file = ConfigurationFile_Read();
    sIdentity_Manufacturer = ReadKey(file, sHeader, CfgKey_UiManufacturer());
    sIdentity_Type = ReadKey(file, sHeader, CfgKey_UiType());
    sIdentity_Variation = ReadKey(file, sHeader, CfgKey_UiVariation());
    sIdentity_Role = ReadKey(file, sHeader, CfgKey_UiTypeRole());
    sIdentity_CreatedBy = ReadKey(file, sHeader, CfgKey_UiCreatedBy());
    // The category stands in the general section and thus holds for all variants of the file. Save
    // writes it back to that section.
    sIdentity_Category = ReadKey(file, QStringLiteral("GENERAL"), CfgKey_Category());
}

void CAircraft::LoadExtraInfo()
{
    loadExtraInfo(true);
}

void CAircraft::LoadExtraInfo_DescriptionOnly()
{
    loadExtraInfo(false);
}

// The description comes first because the short form ends right after it. The ATC fields and the
// performance text then keep whatever they held before.
void CAircraft::loadExtraInfo(bool boolAll)
{
    qint16 code = 0;
    if (!Path_CheckFile(code)) {
        intErrorCode = code;
        return;
    }
    const ProfileSnapshot file = ConfigurationFile_Read();
    sDescription = PerformanceData_Translate(true, ReadKey(file, sHeader, CfgKey_Description(), kBufferLongText));
    if (!boolAll)
        return;
    sATCID = ReadKey(file, sHeader, CfgKey_AtcId(), kBufferLongText);
    sATCAirline = ReadKey(file, sHeader, CfgKey_AtcAirline(), kBufferLongText);
    sATCFlightNumber = ReadKey(file, sHeader, CfgKey_AtcFlightNumber(), kBufferLongText);
    // The performance text is one for the whole file: a change saved through one variant shows in
    // the others when they are loaded again.
    sPerformance = PerformanceData_Translate(true, ReadKey(file, sectionGeneral(), CfgKey_Performance(), kBufferLongText));
}

void CAircraft::LoadTVTextureAddonMasterKey()
{
    qint16 code = 0;
    if (!Path_CheckFile(code)) {
        intErrorCode = code;
        return;
    }
    const ProfileSnapshot file = ConfigurationFile_Read();
    // A missing key or one without a usable number gives 0, the same value Fields_Reset sets.
    lngTVTextureAddonMasterKey = String_ToLong(ReadKey(file, sHeader, VariantKey_TextureAddonMasterKey()), 0);
}

// A value in the file has to stay on one line, so line breaks, tabs, slashes and semicolons are
// stored as escapes. Encoding "a/b;", a line break and "c" gives "a\/b\s\nc", and decoding turns
// that back into the same text. Decoding also accepts capital letters, such as "\N".
QString CAircraft::PerformanceData_Translate(bool boolDecode, const QString &sText)
{
    // Every escape begins with a backslash: most texts hold none.
    if (boolDecode && !sText.contains(QLatin1Char('\\')))
        return sText;
    QString text = sText;
    if (boolDecode) {
        text.replace(QLatin1String("\\n"), QLatin1String("\r\n"), Qt::CaseInsensitive);
        text.replace(QLatin1String("\\/"), QLatin1String("/"), Qt::CaseInsensitive);
        text.replace(QLatin1String("\\t"), QLatin1String("\t"), Qt::CaseInsensitive);
        text.replace(QLatin1String("\\s"), QLatin1String(";"), Qt::CaseInsensitive);
    } else {
        text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        text.replace(QLatin1String("/"), QLatin1String("\\/"));
        text.replace(QLatin1String("\t"), QLatin1String("\\t"));
        text.replace(QLatin1String(";"), QLatin1String("\\s"));
    }
    return text;
}

// --- the line array ---------------------------------------------------------

bool CAircraft::AircraftMasterSourceTextFile_Read(bool boolReReadOnlyIfNecessary)
{
    // The lines in memory are kept when there are any and the file has the same date and size as
    // when last seen. Lines put in by Array_AircraftMasterSourceTextFileContents_Set are kept in
    // the same way, so a following Save builds on them.
    if (boolReReadOnlyIfNecessary && Value_HasContent(sarrayAircraftMasterSourceTextFileContents)
        && dteAircraftMasterSourceTextFileLastRead.isValid()) {
        QDateTime when;
        qint64 size = 0;
        // Asked of the disk and not through the Probe methods, because an answer remembered from
        // loading could not show a later change.
        if (File_GetDateTimeAndSize(sConfigurationFile, when, size)
            && FileDateSize_AreEqual(when, size, dteAircraftMasterSourceTextFileLastRead,
                                     lngAircraftMasterSourceTextFileLastSize))
            return true;
    }
    setEmptyList(sarrayAircraftMasterSourceTextFileContents);
    CAircraft_SharedReads *shared = Shared();
    if (sConfigurationFile.isEmpty()
        || !(shared ? shared->Lines(sarrayAircraftMasterSourceTextFileContents)
                    : INI_File_ReadToArray(sConfigurationFile, sarrayAircraftMasterSourceTextFileContents))) {
        // A read that failed halfway may have left some lines. They are dropped so that no later
        // save writes an incomplete file.
        setEmptyList(sarrayAircraftMasterSourceTextFileContents);
        intErrorCode = ErrNoTarget;
        return false;
    }
    FileDateSize_Remember();
    return true;
}

// Must run before AircraftMasterSourceTextFile_Read in a save: reading remembers the new date and
// size, after which an outside change could no longer be noticed.
bool CAircraft::AircraftMasterSourceTextFile_ConfirmUpdateIfChanged()
{
    if (!File_Exists(sConfigurationFile))
        return false;
    // Nothing remembered (the entry was never loaded or read): there is no
    // earlier state another program could have changed.
    if (!dteAircraftMasterSourceTextFileLastRead.isValid())
        return true;
    QDateTime when;
    qint64 size = 0;
    // When date and size cannot be read the comparison fails and the user is asked, as if the file
    // had changed.
    if (File_GetDateTimeAndSize(sConfigurationFile, when, size)
        && FileDateSize_AreEqual(when, size, dteAircraftMasterSourceTextFileLastRead,
                                 lngAircraftMasterSourceTextFileLastSize))
        return true;
    const QString text =
        QStringLiteral("Another process has modified the aircraft configuration file. Would you still like to "
                       "update it?\r\n\r\nSelect Yes to update the configuration file, overwriting any changes made "
                       "to the configuration file. Or select No to abort.");
    // "No" is the preselected button, so a hasty Enter leaves the file as it is. After "Yes" the
    // read that follows in Save finds a different date or size and takes the lines as they are on
    // disk now.
    if (MsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("File Changed. Update Anyway?")) == vbNo) {
        intErrorCode = ErrUpdateFailed;
        return false;
    }
    return true;
}

// One fixed name in the folder of the configuration file, so all variants of that file share a
// single lasting backup.
QString CAircraft::AircraftMasterSourceTextFile_BackupFile() const
{
    return Path_GetFolder(sConfigurationFile) + QStringLiteral("Aircraft") + FileExt_Separator() + FileExt_Tvb();
}

// Has a name of its own, so that the copy made before each save cannot overwrite the lasting
// backup.
QString CAircraft::AircraftMasterSourceTextFile_TempBackupFile() const
{
    return Path_GetFolder(sConfigurationFile) + QStringLiteral("Temp") + FileExt_Separator() + FileExt_Tvb();
}

bool CAircraft::AircraftMasterSourceTextFile_BackupCopy(bool boolTemporary) const
{
    if (!boolTemporary)
        return File_Copy(sConfigurationFile, AircraftMasterSourceTextFile_BackupFile());
    // The temporary backup is written over before every save: a copy of a
    // read-only file must not stay read-only, or a failed save would stop
    // every later one at its backup.
    return File_Copy_ClearAttributes(sConfigurationFile, AircraftMasterSourceTextFile_TempBackupFile());
}

// Writes the lines with two backups around them. The line array and the loaded fields are not
// touched here: the caller brings them up to date. The message is empty on success and otherwise
// says which step failed.
bool CAircraft::AircraftMasterSourceTextFile_Write(const QStringList &sarrayLines, QString &sMessage)
{
    sMessage.clear();
    // The file changes: what was read of it before no longer holds.
    mShared.reset();
    // The lasting backup is made only when there is none yet. It therefore keeps the file as it
    // was before the first write, and later saves do not replace it.
    if (!File_Exists(AircraftMasterSourceTextFile_BackupFile()) && !AircraftMasterSourceTextFile_BackupCopy(false)) {
        sMessage = QStringLiteral("Error backup up ") + sConfigurationFile;
        return false;
    }
    // The second copy holds the state right before this write, including all earlier saves, which
    // the lasting backup lacks.
    if (!AircraftMasterSourceTextFile_BackupCopy(true)) {
        sMessage = QStringLiteral("Error backup up ") + sConfigurationFile;
        return false;
    }
    if (!INI_File_WriteFromArray(sConfigurationFile, sarrayLines)) {
        sMessage = QStringLiteral("Error writing ") + sConfigurationFile;
        return false;
    }
    // Reached only after a successful write. When writing fails the temporary copy stays in the
    // folder, still holding the previous content.
    File_Remove(AircraftMasterSourceTextFile_TempBackupFile());
    // Our own write is no outside change.
    FileDateSize_Remember();
    return true;
}

void CAircraft::Array_AircraftMasterSourceTextFileContents_Get(QStringList &sarrayContents) const
{
    sarrayContents = sarrayAircraftMasterSourceTextFileContents;
}

// The remembered date and size stay as they are, because the file itself has not changed. The
// check before a save can still notice a change made by another program.
void CAircraft::Array_AircraftMasterSourceTextFileContents_Set(const QStringList &sarrayContents)
{
    // Lines from elsewhere: what the shared reads made of the file no longer holds.
    mShared.reset();
    sarrayAircraftMasterSourceTextFileContents = sarrayContents;
}

// Changes the keys in a copy of the lines, checks that the file can hold the result and then
// writes it in one go. Values go in as given: description and performance texts with line breaks
// must already have been through PerformanceData_Translate. The loaded fields such as sTitle keep
// their old values until the next load.
bool CAircraft::Save(const QString &sTitleNew, const QString &sATCIDNew, const QString &sATCAirlineNew,
                     const QString &sATCFlightNumberNew, const QString &sIdentity_ManufacturerNew,
                     const QString &sIdentity_TypeNew, const QString &sIdentity_VariationNew,
                     const QString &sDescriptionNew, const QString &sPerformanceNew,
                     const QString &sIdentity_RoleNew, const QString &sIdentity_CreatedByNew,
                     const QString &sIdentity_CategoryNew, QString &sErrorText)
{
    sErrorText.clear();
    bool success = false;
    if (sConfigurationFile.isEmpty() || sHeader.isEmpty())
        intErrorCode = ErrNoTarget;
    if (!File_Exists(sConfigurationFile))
        intErrorCode = ErrFileMissing;
    if (sConfigurationFile.isEmpty() || sHeader.isEmpty() || !File_Exists(sConfigurationFile))
        return false;
    // A save reads the file as it is now and changes it.
    mShared.reset();

    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Save"));
    guard.step([&] {
        // Set to true only at the end of the step, so each early return below makes Save fail.
        success = false;
        if (!AircraftMasterSourceTextFile_ConfirmUpdateIfChanged())
            return;
        if (!AircraftMasterSourceTextFile_Read(true))
            return;

        struct KeyValue {
            // True for keys of the general section, false for those of the variant's own section.
            bool general;
            QString key;
            // A reference to one of Save's parameters: it is valid during this call and must not
            // be kept longer.
            const QString &value;
        };
        const KeyValue values[] = {
            {false, CfgKey_Title(), sTitleNew},
            {false, CfgKey_AtcId(), sATCIDNew},
            {false, CfgKey_AtcAirline(), sATCAirlineNew},
            {false, CfgKey_AtcFlightNumber(), sATCFlightNumberNew},
            {false, CfgKey_UiManufacturer(), sIdentity_ManufacturerNew},
            {false, CfgKey_UiType(), sIdentity_TypeNew},
            {false, CfgKey_UiVariation(), sIdentity_VariationNew},
            {false, CfgKey_Description(), sDescriptionNew},
            {true, CfgKey_Performance(), sPerformanceNew},
            {false, CfgKey_UiTypeRole(), sIdentity_RoleNew},
            {false, CfgKey_UiCreatedBy(), sIdentity_CreatedByNew},
            {true, CfgKey_Category(), sIdentity_CategoryNew},
        };
        // A copy, so that an error at a later key leaves the class's own lines as they were and no
        // half-made change can reach the next save.
        QStringList lines = sarrayAircraftMasterSourceTextFileContents;
        for (const KeyValue &kv : values) {
            // A null text becomes an empty one that is not null, so the key is set to an empty
            // value. PanelOrSound_Entry_Update does the same.
            const QString value = kv.value.isNull() ? QStringLiteral("") : kv.value;
            // The general section is added when the file has none; the
            // variant's own section must be there.
            const bool set = kv.general ? INI_Array_SetKey(lines, sectionGeneral(), kv.key, false, value)
                                        : INI_Array_SetKeyInSection(lines, sHeader, kv.key, value, false);
            if (!set) {
                sErrorText = QStringLiteral("Error updating aircraft structure for '") + sConfigurationFile
                    + QStringLiteral("'.");
                intErrorCode = ErrUpdateFailed;
                return;
            }
        }
        // A value the file cannot hold would be stored with "?" in place of
        // its characters: nothing is written, and the user is told which.
        QList<QPair<QString, QString>> keyValues;
        for (const KeyValue &kv : values)
            keyValues.append({kv.key, kv.value});
        // Has to come after all keys are set, as the second test in Values_FitFile looks at the
        // whole text to be written.
        if (!Values_FitFile(sConfigurationFile, keyValues, lines, sErrorText)) {
            intErrorCode = ErrUpdateFailed;
            return;
        }
        QString message;
        if (!AircraftMasterSourceTextFile_Write(lines, message)) {
            sErrorText = message;
            intErrorCode = ErrUpdateFailed;
            // After a failed write it is uncertain what the file holds. Emptying the lines makes
            // the next save read it again.
            setEmptyList(sarrayAircraftMasterSourceTextFileContents);
            return;
        }
        // The lines now match the file, and the write has remembered its date and size, so the
        // next save can go on without reading again.
        sarrayAircraftMasterSourceTextFileContents = lines;
        success = true;
    });
    return success && guard.ok();
}

// Shows what a title would look like after being written and loaded, without touching the disk. A
// small file is made up in memory and read by the same parser with the same buffer size as in
// load, so whatever the parser changes in a value shows up here.
QString CAircraft::Value_AsReadBack(const QString &sValue)
{
    ProfileSnapshot written;
    written.Parse({QStringLiteral("[fltsim.0]"), QStringLiteral("title=") + sValue});
    return INI_Profile_ReadKey(written.Keys_Get(QStringLiteral("fltsim.0")), CfgKey_Title(), QString(), kBufferKey);
}

// Makes two tests before a write: whether each value's characters exist in the file's encoding,
// and whether the finished bytes would still be recognised as that encoding. Returns true when
// nothing speaks against writing. Otherwise the error text names the first value at fault, or the
// file alone when no value can be blamed.
bool CAircraft::Values_FitFile(const QString &sConfigurationFile, const QList<QPair<QString, QString>> &keyValues,
                               const QStringList &sarrayLinesToWrite, QString &sErrorText)
{
    QString text;
    TextFileFormat format;
    if (!TextFile_ReadText(sConfigurationFile, text, &format))
        return true; // the write itself tells what is wrong with the file
    for (const auto &[key, value] : keyValues) {
        const QString missing = characters_NotHeld(value, format.encoding);
        if (missing.isEmpty())
            continue;
        sErrorText = QStringLiteral("The value of '") + key + QStringLiteral("' holds characters that '")
            + sConfigurationFile + QStringLiteral("' cannot store (it is a Windows-1252 text file): ") + missing
            + QStringLiteral(". Nothing was written.");
        return false;
    }
    // A Unicode file holds every character, so the second test concerns Windows-1252 files alone.
    if (format.encoding != TextFileFormat::Windows1252 && format.encoding != TextFileFormat::Windows1252Bom)
        return true;
    // Windows-1252 bytes that all happen to form UTF-8 make the file read as
    // UTF-8 the next time ("\xC9\x96" is "\u00C9\u2013" here, one other
    // character there): the file would not give back what was written.
    const QString written = sarrayLinesToWrite.join(QLatin1Char('\n'));
    QString readBack;
    // Encodes the text as the write would and lets the detection choose an encoding for the bytes,
    // as it would on the next load. If the decoded text equals the original, the choice did no
    // harm.
    TextFile_DetectEncoding(TextFile_Encode(written, format.encoding), &readBack);
    if (readBack == written)
        return true;
    // Only characters beyond ASCII can come back changed, as ASCII bytes mean the same in both
    // encodings. The first value holding any is therefore named.
    for (const auto &[key, value] : keyValues) {
        const QString changed = characters_NonAscii(value);
        if (changed.isEmpty())
            continue;
        sErrorText = QStringLiteral("The value of '") + key + QStringLiteral("' would make '") + sConfigurationFile
            + QStringLiteral("' read as UTF-8 text, so that its characters ") + changed
            + QStringLiteral(" would come back as others (it is a Windows-1252 text file). Nothing was written.");
        return false;
    }
    // Reached when the new values are plain ASCII. Replacing the one accented letter that kept the
    // bytes from being valid UTF-8 can be enough: what remains elsewhere in the file is then read
    // differently.
    sErrorText = QStringLiteral("The change would make '") + sConfigurationFile
        + QStringLiteral("' read as UTF-8 text, so that its characters would come back as others (it is a "
                         "Windows-1252 text file). Nothing was written.");
    return false;
}

// Puts back the file as it was before the first write. The fields already loaded do not change, so
// the entry has to be loaded again to show the restored values.
void CAircraft::BackupConfigurationFile_Restore()
{
    intErrorCode = 0;
    mShared.reset();
    const QString backup = AircraftMasterSourceTextFile_BackupFile();
    if (File_Exists(backup) && File_Copy(backup, sConfigurationFile)) {
        // Removed only once the copy has succeeded, so a failed restore can be tried again. With
        // the backup gone, the next write makes a new one from the restored file.
        File_Remove(backup);
        setEmptyList(sarrayAircraftMasterSourceTextFileContents);
        // The restore is the program's own change. Without this the next save would ask about a
        // change by another process.
        FileDateSize_Remember();
    } else {
        intErrorCode = ErrRestoreFailed;
    }
}

// Writes to the status bar and does not stop the user with a message box. Without an error nothing
// is shown, not even the extra text.
void CAircraft::Error_Show(const QString &sExtraText) const
{
    if (intErrorCode == 0)
        return;
    QString text = Error_GetText(intErrorCode);
    if (!sExtraText.isEmpty())
        text += QStringLiteral("\r\n\r\n") + sExtraText;
    ControlStatusBar_PanelText_Set(text);
}

// Copies everything and then drops what the copy should gather for itself, such as the variant
// lists. The lines of the file and their date and size are kept, so the clone can save without
// reading an unchanged file again. The caller owns the result.
std::unique_ptr<CAircraft> CAircraft::Clone() const
{
    auto clone = std::make_unique<CAircraft>(*this);
    clone->dteAircraftMasterSourceTextFileLastRead_VariantGetDetails = QDateTime();
    clone->lngAircraftMasterSourceTextFileLastSize_VariantGetDetails = 0;
    // These lists end up with no elements at all, unlike those emptied by setEmptyList, which keep
    // one null element.
    for (QStringList *a : {&clone->sarrayEffectsMissing, &clone->sarrayEffectsTexturesMissing,
                           &clone->sarrayVariantHeaders, &clone->sarrayVariantTitles,
                           &clone->sarrayVariantVariations, &clone->sarrayVariantPanels,
                           &clone->sarrayVariantSounds, &clone->sarrayVariantTextureAddonMasterKeys})
        a->clear();
    clone->boolNeverInstallThumbnailBrowserFiles = true;
    // Releases only the clone's hold on the shared reads: the original goes on using them.
    clone->mShared.reset();
    return clone;
}

// Falls back on a part of the configuration file's path, so an entry that is not loaded or has no
// title can still be named.
QString CAircraft::Name_Get() const
{
    if (!sTitle.isEmpty())
        return sTitle;
    return AircraftPath_Part_Get(sConfigurationFile, 1, true);
}

// The ".txt" counterpart of the checklist file. The folder comes from the file already confined to
// the aircraft folder and the name from the entry: "docs\check" gives "check.txt" beside the
// checklist file. When load already chose the ".txt" file, both paths can be the same. Whether the
// file exists is not tested.
QString CAircraft::sKB_ChecklistFileAlt() const
{
    if (sKB_ChecklistFile.isEmpty())
        return QString();
    return Path_GetFolder(sKB_ChecklistFile) + File_GetNameWithoutExtension(sKB_ChecklistEntry)
        + FileExt_Separator() + FileExt_Txt();
}

QString CAircraft::sKB_ReferencelistFileAlt() const
{
    if (sKB_ReferencelistFile.isEmpty())
        return QString();
    return Path_GetFolder(sKB_ReferencelistFile) + File_GetNameWithoutExtension(sKB_ReferencelistEntry)
        + FileExt_Separator() + FileExt_Txt();
}

// Works out where the aircraft would be installed by default. With an empty argument the main
// folder is chosen anew. With any other, sAircraftDefaultFolder stays as it stands and only the
// four subfolders are set again from the folder portions.
void CAircraft::InstallationDetails_SetDefaultFolders(const QString &sAircraftRootDefaultFolder)
{
    sAircraftModelDefaultFolder.clear();
    sAircraftPanelDefaultFolder.clear();
    sAircraftSoundDefaultFolder.clear();
    sAircraftTextureDefaultFolder.clear();

    if (sAircraftRootDefaultFolder.isEmpty()) {
        QString category;
        bool final = false;
        if (!sZIPFolderEntry.isEmpty()) {
            const QString name = AircraftPath_Part_Get(sZIPFolderEntry, 1, true);
            category = AircraftPath_Part_Get(sZIPFolderEntry, 7, false);
            // When the category part equals the aircraft's name, it says nothing about the
            // category, so the part is taken from the simulator's objects folder.
            if (category.compare(name, Qt::CaseInsensitive) == 0)
                category = AircraftPath_Part_Get(SimObjectsFolder, 7, false);
            if (!name.isEmpty()) {
                sAircraftDefaultFolder = Folder_Aircraft_Unique_Get(category, name);
                QString cleaned;
                // The folder made from the archive entry is kept only if it passes the name check.
                // The cleaned name is not used: on failure the fallback below chooses a folder
                // from the sim or title.
                final = !sAircraftDefaultFolder.isEmpty() && Name_Validate(sAircraftDefaultFolder, false, cleaned);
            }
        }
        if (!final)
            sAircraftDefaultFolder = Folder_Aircraft_Unique_Get(category, sSim.isEmpty() ? sTitle : sSim);
    }

    // With no folder found, all five fields hold a display text and not a path. Code that uses
    // them as folders must compare with UiText_NotSelected first.
    if (sAircraftDefaultFolder.isEmpty()) {
        for (QString *s : {&sAircraftDefaultFolder, &sAircraftModelDefaultFolder, &sAircraftPanelDefaultFolder,
                           &sAircraftSoundDefaultFolder, &sAircraftTextureDefaultFolder})
            *s = UiText_NotSelected();
        return;
    }
    // The parts are joined without a separator, so sAircraftDefaultFolder has to end with a
    // backslash. The fallbacks serve entries whose portions were not yet built by a full load.
    auto sub = [&](const QString &portion, const QString &fallback) {
        return sAircraftDefaultFolder + (portion.isEmpty() ? fallback : portion);
    };
    sAircraftModelDefaultFolder = sub(sModelFolderPortion, QStringLiteral("Model\\"));
    sAircraftPanelDefaultFolder = sub(sPanelFolderPortion, QStringLiteral("Panel\\"));
    sAircraftSoundDefaultFolder = sub(sSoundFolderPortion, QStringLiteral("Sound\\"));
    sAircraftTextureDefaultFolder = sub(sTextureFolderPortion, QStringLiteral("Texture\\"));
}

// Writes the single panel or sound key straight to the file, without the question about outside
// changes and without the backups that Save makes. sPanel, sSound and the paths built on them keep
// their old values until the next load.
void CAircraft::PanelOrSound_Entry_Update(qint32 enumAddonType, const QString &sFolderName)
{
    // Any other add-on type leaves the key empty, which ends below as a failed update with nothing
    // written.
    const QString key = enumAddonType == 1 || enumAddonType == 4 ? AddonType_Name_Get(enumAddonType) : QString();
    mShared.reset();
    // The configuration entry holds the folder name without its type word, which
    // FolderPortion_Build puts in front again on loading.
    QString value = FolderName_AddonTypeWord_Remove(enumAddonType, sFolderName);
    if (value.isNull())
        value = QStringLiteral("");
    if (key.isEmpty() || sHeader.isEmpty() || !INI_Profile_WriteKey(sHeader, key, value, sConfigurationFile)) {
        intErrorCode = ErrUpdateFailed;
        return;
    }
    intErrorCode = 0;
    // The file changed under the line array: read it again on the next edit.
    setEmptyList(sarrayAircraftMasterSourceTextFileContents);
    FileDateSize_Remember();
}
