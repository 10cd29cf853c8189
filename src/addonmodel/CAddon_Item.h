#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CZIP;
class CZIPFileItem;
class IAddonInstallationPlan;
class CFileSystem_File;
class CFileSystem_Folder;

// One file of an add-on. While an add-on is being installed it describes a
// file of the source (an archive entry or a file of a folder) together with
// the name and folder it will be installed under; read back from the
// database it describes an installed file. Items live in the colAddonItems of
// a CAddon_ItemGroup, keyed by the text of their lngKey.
class CAddon_Item
{
public:
    CAddon_Item();

    // --- public variables -------------------------------------------------
    QString sFolderCurrentlyExtractedTo; // where the plan's extraction last put the file
    qint16 intSceneryLayer = 0;
    // Further scenery-library lines of the file. A clone refers to the same
    // list as its source; the installer and the scenery groups hand lists over
    // by reference too.
    std::shared_ptr<QStringList> colScenery_Parameters;
    QString sFilenameConflictDetails;
    QString sZIPFolderEntry; // folder of the archive entry, trimmed; "" for a folder source

    // Keys of the content groups the file was mapped to; 1 or more = mapped.
    qint32 lngKey_AssociatedAircraftGroup = 0;
    qint32 lngKey_AssociatedAircraft = 0;
    qint32 lngKey_AssociatedPanel = 0;
    qint32 lngKey_AssociatedSound = 0;
    qint32 lngKey_AssociatedDocumentGroup = 0;
    qint32 lngKey_AssociatedAFCADGroup = 0;
    qint32 lngKey_AssociatedTrafficToolsGroup = 0;
    qint32 lngKey_AssociatedTextureGroup = 0;
    qint32 lngKey_AssociatedSceneryGroup = 0;
    qint32 lngKey_AssociatedMissionsGroup = 0;

    qint32 menumAddonFileType = 0; // stored file kind; 0 = not classified yet
    // What the analysis read in an XML file (one of the values below).
    // Never stored.
    enum : qint8 {
        XmlContentNotRead = 0,
        XmlContentGauge = 1,   // an XML gauge by its content
        XmlContentNoGauge = 2, // a well-begun XML document of another kind
        XmlContentUnknown = 3, // unreadable, cut off, or no XML: it tells nothing
    };
    qint8 intXmlGaugeContent = XmlContentNotRead;

    // --- properties (plain values) ----------------------------------------
    bool boolProcess = false; // selected for the current operation
    QString sName_Installation;
    QString sName_PreferredInstallation;
    QString sFolder_Installation; // a folder with "\" or one of the folder markers
    QString sFolder_PreferredInstallation;
    QString sFolder_Current;
    QString sName; // bare file name at the source
    QString sScenery_Title;
    qint16 intScenery_Area = 0;
    bool boolScenery_Activate = false;
    QString sScenery_Path;
    qint32 lngKey = 0;                // key inside its add-on
    qint32 lngKey_AssociatedItem = 0; // index of the entry in its source listing
    qint32 lngKey_AssociatedZip = 0;  // 1-based listing position; 0 when not from an archive

    // Text of the last failure of an operation that reports only through its
    // result ("" after a success).
    QString msErrorMessage;

    // File kind (1 to 42). The get classifies the file from sName the first
    // time (while the stored code is 0) and keeps the result; the set stores
    // the code unchanged.
    qint32 enumAddonFileType();
    void enumAddonFileType(qint32 code) { menumAddonFileType = code; }

    // Add-on type category of the file, from its name alone (a fresh
    // classification, not the stored code); 0 for an empty name.
    qint32 AnalyzeType() const;

    bool IsMappedToAircraft() const { return lngKey_AssociatedAircraftGroup >= 1 && lngKey_AssociatedAircraft >= 1; }
    bool IsMappedToPanel() const { return lngKey_AssociatedPanel >= 1; }
    bool IsMappedToSound() const { return lngKey_AssociatedSound >= 1; }
    bool IsMappedToDocumentGroup() const { return lngKey_AssociatedDocumentGroup >= 1; }
    bool IsMappedToAFCADGroup() const { return lngKey_AssociatedAFCADGroup >= 1; }
    bool IsMappedToTrafficToolsGroup() const { return lngKey_AssociatedTrafficToolsGroup >= 1; }
    bool IsMappedToTextureGroup() const { return lngKey_AssociatedTextureGroup >= 1; }
    bool IsMappedToMissionsGroup() const { return lngKey_AssociatedMissionsGroup >= 1; }
    bool IsMappedToSceneryGroup() const { return lngKey_AssociatedSceneryGroup >= 1; }
    bool IsXmlGaugeByContent() const { return intXmlGaugeContent == XmlContentGauge; }
    bool IsXmlNoGaugeByContent() const { return intXmlGaugeContent == XmlContentNoGauge; }

    // Adds 1 to the first counter for a .wav name, else to the second for a
    // picture, else to the third for an archive (zip, rar).
    void Item_TallyTypes(qint32 &lngItems_Selected_TotalWAVs, qint32 &lngItems_Selected_TotalImages,
                         qint32 &lngItems_Selected_TotalZips) const;

    // True when the file is installed under another name (case ignored).
    bool Names_Differ() const;

    // A copy of every value; the file kind is read through enumAddonFileType,
    // so an unclassified source is classified first. colScenery_Parameters is
    // shared with the source.
    std::shared_ptr<CAddon_Item> Clone();

    // Makes the file available on disk and answers in sFolder the folder
    // that holds it. A file extracted earlier that is still there is reused;
    // a plan with an add-on from an archive extracts the file into a new
    // "OPN" folder of the general temporary folder (a folder source answers
    // sFolder_Current); else an archive object with an archive extracts it
    // from the listing it came from into such a folder; with neither the
    // answer is sFolder_Current. A failure answers False with msErrorMessage set.
    bool SmartUnzip(QString &sFolder, IAddonInstallationPlan *plan, CZIP *zip);

    // The listing entry the file came from (listing lngKey_AssociatedZip of
    // the object's listings, entry lngKey_AssociatedItem); null when the file
    // does not come from an archive or the object holds no such entry.
    std::shared_ptr<CZIPFileItem> GetAssociatedZipFileItemDetails(const CZIP *zip) const;

    // The folder-listing entry the file came from (element lngKey_AssociatedItem
    // of the listing); null without a listing or when the key lies outside it.
    const CFileSystem_File *GetAssociatedFileItemDetails(const CFileSystem_Folder *folder) const;
};
