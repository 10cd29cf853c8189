// The operations of CZIP that write files: extraction, adding and deleting.

#include "archives/ArchiveEntryNames.h"
#include "archives/ArchiveFileWriter.h"
#include "archives/ArchiveHourglass.h"
#include "archives/CUnRAR.h"
#include "archives/CZIP.h"
#include "archives/CZipEngine.h"
#include "archives/IArchiveServices.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modValues.h"

namespace {

// Entry results of an extraction.
constexpr int EntryExtracted = -1;
// A file that failed or was skipped; Extract notes it in its overall result and goes on with the
// next name.
constexpr int EntryNotExtracted = 0;
// Ends the loop in Extract: the user cancelled, or the size budget ran out.
constexpr int EntryCancel = 1;

} // namespace

// Answers whether the folder part of target is the extraction folder or lies under it. Folders
// that pass are remembered in m_safeFolders, so many files of one folder cost one path check;
// refused folders are not remembered.
bool CZIP::TargetFolder_IsSafe(const QString &target)
{
    // The folders of the target are checked once per extraction; the file
    // itself is replaced by a rename, which never follows a link.
    const QString folder = Path_GetFolder(target);
    // Files placed straight in the extraction folder take this short way. With m_extractFolder
    // empty, a target without a folder would match as well, hence the test for emptiness.
    if (folder.compare(m_extractFolder, Qt::CaseInsensitive) == 0)
        return !m_extractFolder.isEmpty();
    const QString key = folder.toUpper();
    if (m_safeFolders.contains(key))
        return true;
    if (!Path_IsUnderFolder(Path_WithoutBackslash(folder), m_extractFolder))
        return false;
    m_safeFolders.insert(key);
    return true;
}

// Adds up the declared unpacked sizes of the entries to extract. The answer is -1 when the sum
// cannot be known: the ZIP engine cannot tell it, this object holds no listing of the RAR archive,
// or a name is not in that listing.
qint64 CZIP::Extraction_UnpackedSize()
{
    if (!IsRar()) {
        // The engine's file list is borrowed for the sum and emptied afterwards; ExtractOne sets
        // it anew for each entry.
        Engine().FilesToProcess_Set(QString());
        for (const QString &item : std::as_const(varItemsToExtract))
            if (!item.trimmed().isEmpty())
                Engine().AddFilesToProcess(item.trimmed());
        const qint64 size = Engine().UnpackedSize();
        Engine().FilesToProcess_Set(QString());
        return size;
    }
    // A RAR archive declares its sizes in the listing this object made of it.
    for (const std::shared_ptr<CZIPFile> &listing : std::as_const(colZIPContents)) {
        // The list can also hold listings of embedded archives, so the right one is picked by its
        // path.
        if (!listing || listing->Path().compare(m_zipFile.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        qint64 total = 0;
        const QList<std::shared_ptr<CZIPFileItem>> entries = listing->varZIPItems();
        for (const QString &item : std::as_const(varItemsToExtract)) {
            const QString name = ArchiveEntry_Name_Normalize(item.trimmed());
            if (name.isEmpty())
                continue;
            bool found = false;
            for (const std::shared_ptr<CZIPFileItem> &entry : entries) {
                if (entry && ArchiveEntry_Name_Normalize(entry->FullName()).compare(name, Qt::CaseInsensitive) == 0) {
                    // A negative size counts as 0, so it cannot lower the sum.
                    total += qMax<qint64>(0, entry->lngSize_Uncompressed);
                    found = true;
                    // The first entry of that name settles the size, even when the archive holds
                    // twins.
                    break;
                }
            }
            // One name without an entry makes the whole sum unknown rather than too small.
            if (!found)
                return -1;
        }
        return total;
    }
    return -1;
}

// False only when both numbers are known and the need is larger: 700 bytes into 500 free are
// refused, 500 into 500 pass. An unknown size, an unknown free space or a sum of 0 lets the
// extraction go on.
bool CZIP::Extraction_FreeSpace_Check()
{
    const qint64 need = Extraction_UnpackedSize();
    if (need <= 0)
        return true;
    const qint64 free = ArchiveExtraction_FreeSpace(m_extractFolder);
    if (free < 0 || need <= free)
        return true;
    // ZipResult codes belong to the ZIP engine. For a RAR archive the code stays 0, so a 0 here
    // does not prove success.
    m_lastResultCode = IsRar() ? 0 : ZipResult_NoSpace;
    ErrorText_Set(QStringLiteral("There is not enough free space to extract from '") + Path_GetFileName(m_zipFile)
                      + QStringLiteral("': its files need ") + Size_Format(need) + QStringLiteral(", and the disk of '")
                      + m_extractFolder + QStringLiteral("' has ") + Size_Format(free) + QStringLiteral(" free."),
                  false);
    if (boolErrorMessages_Show)
        MsgBox(msErrorMessage, vbExclamation, QStringLiteral("Extraction Error"));
    return false;
}

// Called by Extract before an entry starts, or by ExtractOne when the budget runs out during one.
// Both then answer EntryCancel, which ends the loop, so the message comes once per call of
// Extract.
void CZIP::Extraction_BudgetExceeded_Report()
{
    m_lastResultCode = IsRar() ? 0 : ZipResult_TotalBudget;
    ErrorText_Set(QStringLiteral("Extraction from '") + Path_GetFileName(m_zipFile)
                      + QStringLiteral("' was stopped: the files it holds expand beyond ")
                      + Size_Format(ArchiveExtraction_TotalBudget())
                      + QStringLiteral(", the most one extraction may write. The files extracted before were kept."),
                  false);
    if (boolErrorMessages_Show)
        MsgBox(msErrorMessage, vbExclamation, QStringLiteral("Extraction Error"));
}

// Shows msErrorMessage, which the caller must have set, and turns the answer into an entry result:
// OK goes on with the next file, Cancel ends the extraction. With messages switched off it goes on
// without asking.
int CZIP::ExtractionFailure_Report()
{
    if (!boolErrorMessages_Show)
        return EntryNotExtracted;
    const int answer = MsgBox(msErrorMessage, vbOKCancel + vbExclamation, QStringLiteral("Extraction Error"));
    return answer == vbCancel ? EntryCancel : EntryNotExtracted;
}

// Extracts the names in varItemsToExtract into m_extractFolder, one after the other. Nothing is
// returned: the outcome is left in msErrorMessage, boolExtract_Cancelled and m_lastResultCode. A
// failed file does not stop the others.
void CZIP::Extract(bool boolPreservePathnames)
{
    msErrorMessage.clear();
    boolExtract_Cancelled = false;
    if (!Value_HasContent(varItemsToExtract) || m_extractFolder.trimmed().isEmpty() || m_zipFile.trimmed().isEmpty()) {
        msErrorMessage = QStringLiteral("Nothing specified for extraction.");
        return;
    }
    Reset();
    boolPreservePaths = boolPreservePathnames;

    m_operationCount = 0;
    // Folders accepted for an earlier extraction folder prove nothing for this one, so the set
    // starts empty.
    m_safeFolders.clear();
    // Every entry of this call, and of extractions it is part of, counts
    // against one size budget.
    const ArchiveExtractionScope budget;
    if (!Extraction_FreeSpace_Check()) {
        boolPreservePaths = false;
        // Summing the sizes of a ZIP archive opened it in the engine; this early return closes it
        // again.
        Engine().Close();
        return;
    }
    int overall = EntryExtracted;
    const qsizetype n = varItemsToExtract.size();
    const bool renamed = Value_HasContent(varExtract_ItemsToProcess_Renamed);
    {
        ArchiveHourglass hourglass;
        ProgressStart(n);
        for (qsizetype i = 0; i < n; ++i) {
            // New names pair with the items by position. A list that is too short, or an empty
            // element, leaves the entry its own name.
            const QString newName =
                renamed && i < varExtract_ItemsToProcess_Renamed.size() ? varExtract_ItemsToProcess_Renamed.at(i) : QString();
            int result = EntryNotExtracted;
            // An outer extraction may have used up the budget before this call's first entry, so
            // the test comes ahead of each ExtractOne.
            if (ArchiveExtractionScope::Exhausted()) {
                Extraction_BudgetExceeded_Report();
                result = EntryCancel;
            } else {
                result = ExtractOne(varItemsToExtract.at(i), newName);
            }
            ProgressValue(i + 1);
            // A later success does not lift the overall result again: extracted, failed, extracted
            // ends with an empty status text, not with "Files were extracted."
            if (result == EntryNotExtracted) {
                overall = EntryNotExtracted;
            } else if (result == EntryCancel) {
                overall = EntryCancel;
                boolExtract_Cancelled = true;
                break;
            }
        }
        if (overall == EntryExtracted)
            Status(m_operationCount == 1 ? QStringLiteral("File was extracted.") : QStringLiteral("Files were extracted."));
        else if (overall == EntryCancel)
            Status(QStringLiteral("Extraction aborted."));
        else
            Status(QString());
        ProgressValue(0);
    }
    boolPreservePaths = false;
    // Unlike the early return above, this leaves the archive open in the engine, so the next
    // extraction from it can reuse the handle.
    Engine().Extraction_End();
}

// Handles one name in four steps: resolve it, work out and check the target, settle what happens
// to an existing file, then hand over to the RAR or ZIP side. Answers to all files stay in
// m_yesToAll and m_noToAll for the names that follow.
int CZIP::ExtractOne(const QString &rawName, const QString &rawNewName)
{
    if (rawName.isEmpty())
        return EntryNotExtracted;
    const QString name = rawName.trimmed();
    // lookup serves to form the target; the engines get the trimmed name as given. So
    // "*readme.txt" aims at readme.txt, while the engine still matches with the star.
    QString lookup = ArchiveEntry_Name_Normalize(name);
    if (lookup.startsWith(QLatin1Char('*')))
        lookup.remove(0, 1);
    if (lookup.endsWith(QLatin1Char('\\')))
        return EntryNotExtracted; // a folder alone
    const QString fileName = ArchiveEntry_FileName(lookup);
    if (fileName.isEmpty()) {
        msErrorMessage = QStringLiteral("Could not resolve a proper filename for '") + name + QStringLiteral("'.");
        return EntryNotExtracted;
    }
    Status(QStringLiteral("Extracting '") + String_Capitalize(fileName) + QStringLiteral("'..."));

    // Where the file lands. Names from the archive never lead out of the folder.
    const QString folder = m_extractFolder;
    const QString newName = rawNewName.trimmed();
    QString relative;
    bool safe = false;
    // A new name must be a plain file name, and a backslash in it refuses the entry. Otherwise
    // docs\a.txt lands as docs\a.txt when paths are kept and as a.txt when they are not.
    if (!newName.isEmpty())
        safe = ArchiveEntry_RelativePath(newName, relative) && !relative.contains(QLatin1Char('\\'));
    else if (boolPreservePaths)
        safe = ArchiveEntry_RelativePath(lookup, relative);
    else
        safe = ArchiveEntry_RelativePath(fileName, relative);
    const QString target = folder + relative;
    if (!safe || !TargetFolder_IsSafe(target)) {
        m_lastResultCode = IsRar() ? 0 : ZipResult_UnsafeName;
        ErrorText_Set(QStringLiteral("Could not extract '") + name + QStringLiteral("'."), false);
        const int result = ExtractionFailure_Report();
        Status(QString());
        return result;
    }

    if (File_Exists(target)) {
        // An earlier No to all settles this file too: it stays as it is, without a question or an
        // error text.
        if (m_noToAll) {
            Status(QString());
            return EntryNotExtracted;
        }
        // With boolExtract_ConfirmOverwrite off, or after Yes to all, the existing file is
        // replaced without a question.
        if (!m_yesToAll && boolExtract_ConfirmOverwrite) {
            switch (ArchiveServices().confirmReplace(target)) {
            case vbYes: break;
            case vbYesToAll: m_yesToAll = true; break;
            case vbNoToAll:
                m_noToAll = true;
                Status(QString());
                return EntryNotExtracted;
            // Cancel ends the whole run, while other answers, such as No, skip just this file.
            case vbCancel: Status(QString()); return EntryCancel;
            default: Status(QString()); return EntryNotExtracted;
            }
        }
    }

    // Counts the names that reach an engine, failed ones included; Extract uses it to choose
    // between "File" and "Files".
    ++m_operationCount;
    int result = EntryExtracted;
    // Extracted files are written with their owner's write bit set ("normal").
    QStringList written;
    if (IsRar()) {
        Rar().sExtract_Folder = folder;
        // The full target goes along only for a new name. Otherwise the third argument is empty,
        // and the folder and boolPreservePaths decide the place.
        if (Rar().Extract(QStringList{name}, boolPreservePaths, newName.isEmpty() ? QString() : target)) {
            written.append(target);
        } else if (ArchiveExtractionScope::Exhausted()) {
            Extraction_BudgetExceeded_Report();
            result = EntryCancel;
        } else {
            msErrorMessage = QStringLiteral("Could not extract '") + name + QStringLiteral("'.");
            result = ExtractionFailure_Report();
        }
    } else {
        Engine().FilesToProcess_Set(name);
        Engine().UnzipToFolder = folder;
        Engine().PreservePaths = boolPreservePaths;
        // A plain name matches one entry, which goes to the target checked above.
        const bool wildcard = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
        // For a wildcard the override stays empty and the engine forms a path for each match. With
        // a new name it is set even then, so the first match written takes that name.
        Engine().TargetPathOverride = wildcard && newName.isEmpty() ? QString() : target;
        // A twin can be picked by number only when a single plain name is extracted. With -1 all
        // entries of the name match, and those after the first one written come back as
        // duplicates.
        Engine().NameOccurrence = wildcard || varItemsToExtract.size() != 1 ? -1 : intExtract_NameOccurrence;
        m_lastResultCode = Engine().Unzip();
        // Both settings hold for this one call. Left in place, the override would send the next
        // entries to this same file, and the occurrence would narrow later name lookups.
        Engine().TargetPathOverride.clear();
        Engine().NameOccurrence = -1;
        written = Engine().WrittenFiles();
        // A file in place with a detail missing is accepted, judged by the
        // file this extraction wrote.
        bool accepted = m_lastResultCode == 0;
        if (m_lastResultCode == ZipResult_TimeNotSet || m_lastResultCode == ZipResult_AttributesNotSet)
            accepted = !written.isEmpty() && File_Exists(written.first());
        if (!accepted && m_lastResultCode == ZipResult_TotalBudget) {
            Extraction_BudgetExceeded_Report();
            result = EntryCancel;
        } else if (!accepted) {
            // With a new name, a file that was unpacked but could not be put in its place gets a
            // message of its own.
            if (!newName.isEmpty() && m_lastResultCode == ZipResult_NotPlaced)
                ErrorText_Set(QStringLiteral("An error occured renaming/copying temporary file."), false);
            else
                ErrorText_Set(QStringLiteral("Could not extract '") + name + QStringLiteral("'."), false);
            result = ExtractionFailure_Report();
        }
    }
    Status(QString());
    return result;
}

// Extracts one entry of the listing found by key into sFolder, without its folders, by lending
// this object's settings to Extract. The archive path and the new names are put back afterwards;
// the extraction folder and varItemsToExtract keep the values set here.
void CZIP::Addon_Item_Extract(qint32 lngKey_AssociatedZip, qint32 lngKey_AssociatedItem, const QString &sFolder,
                              bool &success)
{
    success = false;
    std::shared_ptr<CZIPFile> listing;
    std::shared_ptr<CZIPFileItem> item;
    // The chain of || stops at the first failure, so listing is used only after its lookup
    // answered true.
    if (sFolder.trimmed().isEmpty() || !CZIPFile_GetGivenCAddon_Item(lngKey_AssociatedZip, listing)
        || !(item = listing->Item(lngKey_AssociatedItem))) {
        msErrorMessage = QStringLiteral("Nothing specified for extraction.");
        return;
    }
    // Files of an embedded archive come from their own (extracted) archive;
    // the object keeps its own archive and new names afterwards.
    const QString archive = m_zipFile;
    const QStringList newNames = varExtract_ItemsToProcess_Renamed;
    // New names apply by position, so a leftover first element would rename this entry.
    varExtract_ItemsToProcess_Renamed.clear();
    sExtract_Folder(sFolder);
    sZIPFile(listing->Path());
    varItemsToExtract = QStringList{item->FullName().trimmed()};
    // Entries can share a full name; the occurrence picks the one this item stands for. It goes
    // back to -1 after the call, so that later extractions are not tied to it.
    intExtract_NameOccurrence = item->intNameOccurrence;
    Extract(false);
    intExtract_NameOccurrence = -1;
    // Extract clears the text at its start, so an empty one means that no error was noted. A file
    // the user chose not to replace sets no text either and counts as success.
    success = msErrorMessage.isEmpty();
    sZIPFile(archive);
    varExtract_ItemsToProcess_Renamed = newNames;
}

// Collects the names first and has the engine add them in one run, so a source that cannot be read
// leaves the archive as it was instead of half updated.
void CZIP::Add(const QStringList &files, bool boolZipFileAlreadyExists, bool boolStoreFolders,
               const QString &sOptionalStoreFoldersStringToCutX, bool boolErrorIfFileNotFound,
               bool boolProcessSubfolders)
{
    msErrorMessage.clear();
    m_lastResultCode = 0;
    m_lastWarningCode = 0;
    if (!Value_HasContent(files) || m_zipFile.trimmed().isEmpty()) {
        ErrorText_Set(QStringLiteral("Nothing specified for zipping."), true);
        return;
    }
    // The flag turns a missing archive into an error; without it the engine creates the archive.
    if (boolZipFileAlreadyExists && !File_Exists(m_zipFile)) {
        ErrorText_Set(QStringLiteral("Zip file '") + m_zipFile + QStringLiteral("' does not exist."), true);
        return;
    }
    if (IsRar()) {
        ErrorText_Set(QStringLiteral("Cannot add to RAR file '") + m_zipFile + QStringLiteral("'."), true);
        return;
    }

    if (files.size() > 1)
        Status(QStringLiteral("Updating zip file, please wait..."));
    Reset();
    Engine().ProcessSubfolders = boolProcessSubfolders;
    m_cutPath.clear();
    if (boolStoreFolders) {
        Engine().PreservePaths = true;
        m_cutPath = sOptionalStoreFoldersStringToCutX;
    }
    ArchiveHourglass hourglass;

    bool ask = true;
    m_operationCount = 0;
    for (const QString &file : files) {
        if (file.trimmed().isEmpty())
            continue;
        // Cancel in the box below ends the questions, not the adding: from then on missing names
        // go to the engine unasked, which leaves them out with a warning.
        if (File_Exists(file) || !boolErrorIfFileNotFound || !ask) {
            Engine().AddFilesToProcess(file.trimmed());
            ++m_operationCount;
            continue;
        }
        const int answer = MsgBox(QStringLiteral("'") + file + QStringLiteral("' will not be added to '") + m_zipFile
                                      + QStringLiteral("' because it was not found."),
                                  vbOKCancel + vbExclamation, QStringLiteral("Zip Error"));
        if (answer == vbCancel)
            ask = false;
    }
    ProgressStart(files.size());
    // All names may have been blank or left out; then the archive is not touched.
    if (!Engine().FilesToProcess().isEmpty()) {
        m_lastResultCode = Engine().Zip();
        if (m_lastResultCode != 0)
            ErrorText_Set(QStringLiteral("Could not add file(s) to '") + m_zipFile + QStringLiteral("'."), true);
    }
    if (m_operationCount == 1)
        Status(QStringLiteral("File was added."));
    else if (m_operationCount > 1)
        Status(QStringLiteral("Files were added."));
    ProgressValue(0);
    Status(QString());
}

// Runs the engine once per name, so a failure neither undoes earlier deletions nor stops later
// ones. Each run overwrites m_lastResultCode, which therefore ends as the code of the last name
// tried.
void CZIP::Delete(const QStringList &entries, bool boolAllowMassDeletion)
{
    msErrorMessage.clear();
    m_lastResultCode = 0;
    m_lastWarningCode = 0;
    if (!Value_HasContent(entries) || m_zipFile.trimmed().isEmpty()) {
        ErrorText_Set(QStringLiteral("Nothing specified for deletion."), true);
        return;
    }
    if (!File_Exists(m_zipFile)) {
        ErrorText_Set(QStringLiteral("Zip file '") + m_zipFile + QStringLiteral("' does not exist."), true);
        return;
    }
    if (IsRar()) {
        ErrorText_Set(QStringLiteral("Cannot delete from RAR file '") + m_zipFile + QStringLiteral("'."), true);
        return;
    }
    Reset();
    ArchiveHourglass hourglass;
    m_operationCount = 0;
    ProgressStart(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ProgressValue(i);
        const QString entry = entries.at(i).trimmed();
        if (entry.isEmpty())
            continue;
        // A lone star stands for all entries and would empty the archive, so the caller has to
        // allow it. The names after it are still handled.
        if (entry == QLatin1String("*") && !boolAllowMassDeletion) {
            m_lastResultCode = 0;
            ErrorText_Set(QStringLiteral("Mass deletion specified but confirmation flag was not set."), true);
            continue;
        }
        Engine().FilesToProcess_Set(entry);
        m_lastResultCode = Engine().RemoveFiles();
        if (m_lastResultCode != 0)
            ErrorText_Set(QStringLiteral("Could not delete '") + entry + QStringLiteral("' from '") + m_zipFile
                              + QStringLiteral("'."),
                          true);
        else
            ++m_operationCount;
    }
    if (m_operationCount == 1)
        Status(QStringLiteral("File was deleted."));
    else if (m_operationCount > 1)
        Status(QStringLiteral("Files were deleted."));
    else
        Status(QString());
    ProgressValue(0);
}
