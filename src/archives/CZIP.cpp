/*
 * Lists, tests and looks into ZIP and RAR archives, choosing the reader by the extension of the
 * archive's name: CUnRAR for .rar, CZipEngine for the others. Both readers are made on first use,
 * and Reset puts the engine's settings back before a listing or a ZIP test. GetItems fills
 * m_listing, through the engine's ListingFile callback or through the RAR reader, which raises the
 * same counters, and then adds it to colZIPContents. Archives found inside are extracted to
 * temporary folders and listed one level deeper, and their listings and totals are joined to
 * these.
 */
#include "archives/CZIP.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/ArchiveFileWriter.h"
#include "archives/ArchiveHourglass.h"
#include "archives/CTKUnrar.h"
#include "archives/CUnRAR.h"
#include "archives/CZipEngine.h"
#include "archives/IArchiveServices.h"
#include "archives/modZIPRoutines.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modUniqueNames.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

CZIP::CZIP() = default;

// Makes the engine and its callbacks on the first call; later calls return the same engine with
// its settings as they were. The callbacks capture this, so the CZIP has to stay at its address as
// long as the engine lives.
CZipEngine &CZIP::Engine()
{
    if (m_engine)
        return *m_engine;
    m_engine = std::make_unique<CZipEngine>();
    // Runs once for an entry and needs m_listing, which GetItems sets for the length of a listing
    // and drops at its end.
    m_engine->ListingFile = [this](const ZipListingEvent &ev) {
        auto item = std::make_shared<CZIPFileItem>();
        // xAttributes is a sum of bits: 33 is 32 + 1 and sets the archive and read-only flags and
        // no other.
        item->boolAttribute_Archive = (ev.xAttributes & 32) != 0;
        item->boolAttribute_Directory = (ev.xAttributes & 16) != 0;
        item->boolAttribute_Hidden = (ev.xAttributes & 2) != 0;
        item->boolAttribute_ReadOnly = (ev.xAttributes & 1) != 0;
        item->boolAttribute_System = (ev.xAttributes & 4) != 0;
        item->boolAttribute_VolumeLabel = (ev.xAttributes & 8) != 0;
        if (ev.dtLastModified.isValid()) {
            item->dteDate = ev.dtLastModified.date();
            const QTime t = ev.dtLastModified.time();
            // Built again from hour, minute and second to drop any milliseconds.
            item->dteTime = QTime(t.hour(), t.minute(), t.second());
        }
        item->boolEncrypted = ev.bEncrypted;
        const QString name = ArchiveEntry_Name_Normalize(ev.sFilename);
        // Not trimmed, unlike the result of ArchiveEntry_FileName, so that path and name together
        // still match the entry in the archive.
        item->sFilename = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
        item->boolMethodStore = ev.xMethod == 0;
        if (name.contains(QLatin1Char('\\')))
            boolZipItemsUseFolderNames = true;
        item->sPath = ArchiveEntry_Folder(name);
        item->intRatio = qint16(ev.nCompressionRatio);
        item->lngSize_Compressed = ev.lCompressedSize;
        item->lngSize_Uncompressed = ev.lSize;
        item->lngCRC32 = ev.lCRC;
        item->boolCRC32Known = ev.bCRCKnown;
        // Tells entries of one name apart: Items_Start_Read gives it back to the engine together
        // with the name.
        item->intNameOccurrence = ev.nOccurrence;
        // GetItems sets the counter to 0, so the keys of a listing run 0, 1, 2 in the order the
        // entries arrive.
        item->lngKey = mlngItemKey++;
        m_listing->ZIP_Item_Add(item);
        // Directories are not counted as files, but their sizes still go into the totals below.
        if (!item->sFilename.isEmpty() && !item->boolAttribute_Directory)
            ++mlngTotalFiles_Current;
        mlngTotalSize_Current += ev.lSize;
        mlngTotalPSize_Current += ev.lCompressedSize;
    };

    // Chooses the name a file is stored under. Without PreservePaths the name the engine proposes
    // is left as it is.
    m_engine->ZipPreprocessingFile = [this](QString &sFilename, const QString &sSourceFilename, int &xAttributes) {
        ProgressValue(m_preprocessCount);
        ++m_preprocessCount;
        if (m_engine->PreservePaths) {
            QString folder = Path_GetFolder(sSourceFilename);
            if (!m_cutPath.isEmpty() && sSourceFilename.contains(m_cutPath, Qt::CaseInsensitive)) {
                const qsizetype at = folder.indexOf(m_cutPath, 0, Qt::CaseInsensitive);
                // Only the first occurrence is cut, letter case ignored. With m_cutPath "C:\Work\"
                // the folder "C:\Work\Set\" leaves "Set\", and the drive root is then put before
                // it again; a folder that is cut away whole stays empty.
                if (at >= 0)
                    folder.remove(at, m_cutPath.size());
                if (!folder.isEmpty())
                    folder = Path_GetDriveRoot(sSourceFilename) + folder;
            }
            const QString stored = Path_RelativeToSimFolder_Get(folder) + Path_GetFileName(sSourceFilename);
            if (!stored.isEmpty())
                sFilename = stored;
        }
        xAttributes &= ~1; // no stored file is read-only
    };

    // Only the last warning is kept. Test takes it as part of its verdict and ErrorText_Set adds
    // it to the message, so Reset has to clear it between operations.
    m_engine->Warning = [this](const QString &, int xWarning) { m_lastWarningCode = xWarning; };
    return *m_engine;
}

// The reader takes its copies of the path and the folder when it is made. Later changes reach it
// through sZIPFile and sExtract_Folder, so setting m_zipFile or m_extractFolder directly would
// leave it with the old values.
CUnRAR &CZIP::Rar()
{
    if (!m_rar) {
        m_rar = std::make_unique<CUnRAR>();
        m_rar->sRARFile = m_zipFile;
        m_rar->sExtract_Folder = m_extractFolder;
    }
    return *m_rar;
}

CZIP::~CZIP() = default;

void CZIP::sZIPFile(const QString &path)
{
    m_zipFile = path;
    if (m_rar)
        m_rar->sRARFile = path;
}

void CZIP::sExtract_Folder(const QString &folder)
{
    QString f = folder;
    Path_AddBackslash_InPlace(f);
    m_extractFolder = f;
    if (m_rar)
        m_rar->sExtract_Folder = f;
}

bool CZIP::IsRar() const
{
    return ArchiveName_IsRar(m_zipFile);
}

// Gives both readers a known state, making them if needed, whichever kind the archive is. The
// archive path is copied to the engine here, so it has to be set before this call. Clearing the
// two codes keeps those of an earlier operation out of the next message.
void CZIP::Reset()
{
    Rar().sExtract_Folder = m_extractFolder;
    Engine().BasePath.clear();
    // Many objects are made that never compress: the setting is read here.
    Engine().CompressionLevel =
        typeCompressionLevel >= 0
            ? typeCompressionLevel
            : Registry_ZipCompressionLevel_Get(RegSection_FileRelated(), RegValue_ZipCompressionLevel(), 1);
    Engine().EncryptionPassword.clear();
    Engine().ExcludedFileAttributes = 0;
    Engine().FilesToExclude.clear();
    Engine().FilesToProcess_Set(QString());
    Engine().PreservePaths = false;
    Engine().ProcessSubfolders = false;
    Engine().RequiredFileAttributes = 0;
    Engine().TempFolder.clear();
    Engine().UnzipToFolder = m_extractFolder;
    Engine().ZipFilename = m_zipFile;
    Engine().TargetPathOverride.clear();
    Engine().NameOccurrence = -1;
    m_lastResultCode = 0;
    m_lastWarningCode = 0;
    m_addCount = 0;
    m_preprocessCount = 0;
    boolPreservePaths = false;
}

void CZIP::ErrorText_Set(const QString &message, bool show)
{
    // A named failure is always recorded, with the engine's codes when it gave any.
    QString text = message;
    // For a RAR listing both codes are still 0 from Reset, so the message stands alone.
    if (m_lastResultCode > 0 || m_lastWarningCode > 0) {
        text += CrLf + CrLf;
        if (m_lastResultCode > 0)
            text += QStringLiteral("  Zip error code: ") + QString::number(m_lastResultCode) + QStringLiteral(" (")
                    + CZipEngine::GetErrorDescription(0, m_lastResultCode) + QStringLiteral(")") + CrLf;
        if (m_lastWarningCode > 0)
            text += QStringLiteral("  Zip warning code: ") + QString::number(m_lastWarningCode) + QStringLiteral(" (")
                    + CZipEngine::GetErrorDescription(1, m_lastWarningCode) + QStringLiteral(")") + CrLf + CrLf;
    }
    msErrorMessage = text;
    if (show && boolErrorMessages_Show)
        Error_Show();
}

void CZIP::Error_Show() const
{
    if (!msErrorMessage.isEmpty())
        MsgBox(msErrorMessage, vbExclamation, QStringLiteral("Zip Error"));
}

void CZIP::Status(const QString &text) const
{
    ArchiveStatus_Text_Set(varStatusBar, text);
}

// Without a progress bar both progress routines do nothing, so callers need no test of their own.
void CZIP::ProgressStart(qint64 maximum) const
{
    if (m_progress)
        ProgressBarEx_Start(m_progress, 0, maximum, QString(), QString());
}

void CZIP::ProgressValue(qint64 value) const
{
    if (m_progress)
        ProgressBarEx_Value_Set(m_progress, value, QString());
}

// --- listing ---------------------------------------------------------------

void CZIP::GetItems()
{
    CurrentProcedureName = QStringLiteral("Public Sub GetItems");
    // Goes through the setter so that a RAR reader made earlier gets the trimmed path too.
    sZIPFile(m_zipFile.trimmed());
    msErrorMessage.clear();
    if (m_zipFile.isEmpty()) {
        msErrorMessage = QStringLiteral("Nothing specified for extraction.");
        return;
    }
    ArchiveHourglass hourglass;
    // The archives inside it are extracted within one size budget.
    const ArchiveExtractionScope budget;
    colZIPContents.clear();
    m_listing = std::make_shared<CZIPFile>();
    mlngItemKey = 0;
    mlngTotalFiles_Current = 0;
    mlngTotalSize_Current = 0;
    mlngTotalPSize_Current = 0;
    mboolTotalSize_Miscalc = false;
    Reset();

    bool listed = false;
    if (IsRar()) {
        // List puts a new CZIPFile into m_listing in place of the one made above, and raises this
        // object's counters itself.
        listed = Rar().List(m_listing, this);
        if (!listed)
            ErrorText_Set(QStringLiteral("An error occurred while reading zip file contents."), true);
    } else {
        m_lastResultCode = Engine().ListZipContents();
        listed = m_lastResultCode == 0;
        if (!listed)
            ErrorText_Set(QStringLiteral("An error occurred while reading zip file contents."), true);
    }

    if (listed) {
        const std::shared_ptr<CZIPFile> listing = m_listing;
        // Added before any inner archive, so that colZIPContents.first() is the archive's own
        // listing, which the look-ups reach with key 1.
        colZIPContents.append(listing);
        listing->sFilename = Path_GetFileName(m_zipFile);
        listing->sFolder = Path_GetFolder(m_zipFile);
        listing->mintImbeddedLevel = mintImbeddedLevel;
        listing->lngTotal_Items = mlngTotalFiles_Current;
        listing->lngTotal_SizeCompressed = mlngTotalPSize_Current;
        listing->lngTotal_SizeUncompressed = mlngTotalSize_Current;
        mlngZIPContents_TotalItems += mlngTotalFiles_Current;
        mlngZIPContents_TotalSizeCompressed += mlngTotalPSize_Current;
        mlngZIPContents_TotalSizeUncompressed += mlngTotalSize_Current;
        ImbeddedZips_Process(listing);
    }

    CurrentProcedureName = QStringLiteral("Public Sub GetItems > (end)");
    // The member is needed only while entries arrive; after a successful listing colZIPContents
    // keeps the object alive.
    m_listing.reset();
}

// Takes each archive among the items through three steps: extract it to a temporary folder of its
// own, list that copy, join the result to this object's contents. When a step fails for one
// archive the loop goes on with the next, and the outer listing stays valid.
void CZIP::ImbeddedZips_Process(const std::shared_ptr<CZIPFile> &listing)
{
    if (boolImbeddedZIPs_Process && !Folder_Exists(sImbeddedZIPs_ExtractionFolder)) {
        ErrorText_Set(QStringLiteral("Invalid extraction folder specified for extracting imbedded zip files."), true);
        return;
    }
    const QList<std::shared_ptr<CZIPFileItem>> items = listing->varZIPItems();
    for (const std::shared_ptr<CZIPFileItem> &item : items) {
        if (!ArchiveName_IsArchive(item->sFilename.trimmed()))
            continue;
        // Set before the limits are tested, so the flag also tells of inner archives that are not
        // opened.
        colZIPContents.first()->boolHasImbeddedZIPs = true;
        // Archives deeper than the last level are listed as plain entries.
        if (!boolImbeddedZIPs_Process || mintImbeddedLevel >= ImbeddedLevels_Max)
            continue;
        const QString name = item->FullName();
        // Past the listing's size budget no more archives are opened; the stop was told once.
        if (ArchiveExtractionScope::Exhausted())
            break;
        Status(QStringLiteral("Processing '") + name + QStringLiteral("'..."));
        const QString folder = Folder_Temporary_Create(sImbeddedZIPs_ExtractionFolder, QStringLiteral("IMB"));
        if (folder.isEmpty())
            continue;
        if (!ZIP_Items_Extract(m_zipFile, QStringList{name}, folder, false, boolErrorMessages_Show,
                               boolExtract_ConfirmOverwrite, nullptr, nullptr))
            continue;
        CZIPFileList inner;
        bool innerHasImbedded = false;
        std::shared_ptr<CZIP> innerZip;
        qint64 items = 0, compressed = 0, uncompressed = 0;
        // The copy is looked for directly in the temporary folder, under the trimmed name that an
        // extraction without folders writes: "sub\b.zip" is opened as "b.zip" there. The level
        // passed on is one higher, which is what the test against ImbeddedLevels_Max counts.
        if (!ZIP_Items_Get(folder + ArchiveEntry_FileName(name), inner, innerHasImbedded, true,
                           sImbeddedZIPs_ExtractionFolder, innerZip, items, compressed, uncompressed,
                           boolErrorMessages_Show, varStatusBar, nullptr, mintImbeddedLevel + 1))
            continue;
        for (const std::shared_ptr<CZIPFile> &l : std::as_const(inner)) {
            // Only a listing that has no parent yet is tied to this one. With a.zip holding b.zip
            // and that holding c.zip, b.zip is tied to a.zip here, while c.zip stays tied to
            // b.zip.
            if (l->sFilename_Parent.isEmpty() || l->sFolder_Parent.isEmpty()) {
                l->sFilename_Parent = listing->sFilename;
                l->sFolder_Parent = listing->sFolder;
                l->mclsParentListing = listing;
                l->mlngParentItemKey = item->lngKey;
            }
            // Listings of all levels share this one flat list; the parent fields set above hold
            // the nesting.
            colZIPContents.append(l);
        }
        mlngZIPContents_TotalItems += items;
        mlngZIPContents_TotalSizeCompressed += compressed;
        mlngZIPContents_TotalSizeUncompressed += uncompressed;
    }
    Status(QString());
}

// --- testing -----------------------------------------------------------------

bool CZIP::Test(bool &ok)
{
    // False until a test has succeeded, so the early returns need not set it; the return value
    // equals ok on each path.
    ok = false;
    msErrorMessage.clear();
    if (m_zipFile.trimmed().isEmpty()) {
        msErrorMessage = QStringLiteral("Nothing specified for testing.");
        return false;
    }
    ArchiveHourglass hourglass;
    if (IsRar()) {
        // A failed RAR test leaves its reason in the reader's strLastErrorMsg, and msErrorMessage
        // stays empty.
        ok = Rar().Test();
        Status(ok ? QStringLiteral("RAR file is OK.") : QStringLiteral("RAR file is NOT OK."));
        return ok;
    }
    // Without this a warning left by an earlier operation would make a sound archive fail the test
    // below.
    Reset();
    m_lastResultCode = Engine().TestZipFile(true);
    if (m_lastResultCode != 0) {
        ErrorText_Set(QStringLiteral("An error occurred while testing zip file contents."), true);
        return false;
    }
    // A run that ends with code 0 may still have warned. Then ok stays False, and the reason goes
    // to the status bar only.
    if (m_lastWarningCode < 1) {
        ok = true;
        Status(QStringLiteral("Zip file is OK."));
    } else {
        Status(QStringLiteral("Zip file is NOT OK. ") + CZipEngine::GetErrorDescription(1, m_lastWarningCode));
    }
    return ok;
}

// --- look-ups ------------------------------------------------------------------

void CZIP::ArchiveFiles_Count(int &intZIPs, int &intRARs) const
{
    // Counts the listings held, the outer archive's own included, by extension. An inner archive
    // that was not opened has no listing and is not counted.
    intZIPs = 0;
    intRARs = 0;
    if (m_zipFile.trimmed().isEmpty())
        return;
    for (const std::shared_ptr<CZIPFile> &l : colZIPContents) {
        const QString ext = File_GetExtension(l->sFilename.trimmed()).toLower();
        if (ext == QLatin1String("zip"))
            ++intZIPs;
        else if (ext == QLatin1String("rar"))
            ++intRARs;
    }
}

// Returns the starts under the item keys. A key is missing from the result when it has no entry,
// belongs to a directory or could not be read, so callers have to look for each one.
void CZIP::Items_Start_Read(qint32 lngKey_AssociatedZip, const QList<qint32> &itemKeys, qint64 maxBytes,
                            QHash<qint32, QByteArray> &starts)
{
    starts.clear();
    std::shared_ptr<CZIPFile> listing;
    if (itemKeys.isEmpty() || !CZIPFile_GetGivenCAddon_Item(lngKey_AssociatedZip, listing))
        return;
    // Files of an embedded archive come from its own (extracted) copy.
    const QString archive = listing->Path();
    // The two lists run in parallel: entries and keys at the same index belong together, and items
    // that are skipped enter neither.
    QList<std::shared_ptr<CZIPFileItem>> entries;
    QList<qint32> keys;
    for (const qint32 key : itemKeys) {
        const std::shared_ptr<CZIPFileItem> entry = listing->Item(key);
        if (entry && !entry->boolAttribute_Directory && !entry->sFilename.isEmpty()) {
            entries.append(entry);
            keys.append(key);
        }
    }
    if (ArchiveName_IsRar(archive)) {
        QStringList names;
        for (const auto &entry : std::as_const(entries))
            names.append(entry->FullName());
        CTKUnrar reader;
        QHash<int, QByteArray> found;
        reader.ReadRarFileStarts(archive, names, maxBytes, found);
        // The reader answers by index in names, which is also the index in keys. For the keys 4, 7
        // and 9 with 7 a directory, index 1 leads to key 9.
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            starts.insert(keys.at(it.key()), it.value());
        return;
    }
    // The engine is pointed at the listing's archive for this loop and back at m_zipFile after it;
    // a return in between would leave later calls working on the wrong archive.
    Engine().ZipFilename = archive;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QByteArray start;
        if (Engine().EntryStart_Read(entries.at(i)->FullName(), entries.at(i)->intNameOccurrence, maxBytes, start)
            == ZipResult_Success)
            starts.insert(keys.at(i), start);
    }
    Engine().ZipFilename = m_zipFile;
}

// The key is a position counted from 1, so 1 is the first listing, and 0 or a key past the end is
// refused. A key out of range leaves listing unchanged.
bool CZIP::CZIPFile_GetGivenCAddon_Item(qint32 lngKey_AssociatedZip, std::shared_ptr<CZIPFile> &listing) const
{
    if (lngKey_AssociatedZip < 1 || lngKey_AssociatedZip > colZIPContents.size())
        return false;
    listing = colZIPContents.at(lngKey_AssociatedZip - 1);
    return listing != nullptr;
}

bool CZIP::CZIPFileItem_GetGivenCAddon_Item(qint32 lngKey_AssociatedZip, qint32 lngKey_AssociatedItem,
                                            std::shared_ptr<CZIPFileItem> &item) const
{
    // The caller gets an empty item rather than null when the look-up fails, so it can read the
    // fields even after False.
    item = std::make_shared<CZIPFileItem>();
    std::shared_ptr<CZIPFile> listing;
    if (!CZIPFile_GetGivenCAddon_Item(lngKey_AssociatedZip, listing))
        return false;
    const std::shared_ptr<CZIPFileItem> found = listing->Item(lngKey_AssociatedItem);
    if (!found)
        return false;
    item = found;
    return true;
}
