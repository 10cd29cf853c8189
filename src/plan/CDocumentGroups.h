#pragma once

#include "addonmodel/KeyedCollection.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAddon_Item;

// One documentation folder of an add-on being planned.
class CDocumentGroup
{
public:
    qint32 lngKey = 0;
    QString sZIPFolderEntry;
    QString sDocumentationDefaultFolder;

    std::shared_ptr<CDocumentGroup> Clone() const;
    // Appends the sub-folder an HTML document expects to the folder, unless
    // the folder already ends with it, is a folder marker, or the result would
    // leave the folder.
    void DocumentationDefaultFolder_SetGivenSubFolderEntry(const QString &sSubFolderEntry);
};

// The documentation folders of an add-on being planned, and the files its
// HTML documents link to (with the folder each link names), so that linked
// files can be kept where the documents expect them.
class CDocumentMetaGroup
{
public:
    KeyedCollection<CDocumentGroup> colDocumentMetaGroup;

    bool SearchByZipFolderEntry(const QString &sZIPFolderEntry, QString &sDefaultFolderOfMatch) const;
    // With boolAddUniquely a group of the same archive folder (case ignored)
    // is not added: lngKey receives that group's key.
    void Add(const std::shared_ptr<CDocumentGroup> &group, bool boolAddUniquely, qint32 &lngKey);
    // The link lists are not carried into the clone.
    std::shared_ptr<CDocumentMetaGroup> Clone() const;
    std::shared_ptr<CDocumentGroup> GetDocumentGroupForAddonItem(const CAddon_Item &item) const;
    // Assigns the file to the group of its folder; with an extraction folder
    // the document found there is read for the files it links to.
    void MapAddonItemToDocumentGroup(CAddon_Item &item, const QString &sHTMLExtractionFolder = QString());
    bool Search(const CDocumentGroup &group, qint32 &lngKeyOfMatch) const;
    // Looks the name up among the linked files, letter case counting.
    bool SearchSubFolderItemsForFilename(const QString &sFilename, QString &sMatchingSubFolderEntry) const;
    bool SomeHTMLDocumentsRequireGroupsWithSubfolders() const;

    QStringList LinkedFilenames() const { return msarrayLinkedFilenames; }
    QStringList LinkedFileSubFolderEntries() const { return msarrayLinkedFileSubFolderEntries; }

private:
    // Parallel lists: a linked file's name and the folder part of its link.
    QStringList msarrayLinkedFilenames;
    QStringList msarrayLinkedFileSubFolderEntries;
};
