#pragma once

// The shape of a download that decides where its gauges and some of its
// other files go: its top folder, the folders that hold its XML gauges, the
// gauges its panels name, and the folders its scenery files go to. Read
// from the plan for one pass of the folder rules; it changes nothing. The
// files of a folder the user picked lie directly in it (no folder entry):
// given its name, that folder plays the download's top folder. The files at
// the top of an archive likewise lie in a folder named after the archive.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

class CAddon_Item;
class CAddon_ItemGroup;
class CPanelMetaGroup;

class CDownloadLayout
{
  public:
    // sPickedFolder: the name of the folder a folder source lists, as the
    // disk spells it and Windows allows it; "" for an archive.
    // sArchiveFolder: for an archive, its name without its extension when
    // Windows allows it as a folder's, the folder its top files lie in.
    CDownloadLayout(const CAddon_ItemGroup &addon, const CPanelMetaGroup &panels,
                    const QString &sPickedFolder = QString(), const QString &sArchiveFolder = QString());

    // The folder a known DLL goes to (the simulator's Modules folder or the
    // simulator folder itself); "" for a DLL that is a gauge.
    static QString Dll_KnownFolder_Get(CAddon_Item &item);

    // An XML file that a panel.cfg of the add-on names by the folder that
    // holds it ("<folder>!<name>").
    bool XmlGauge_IsNamedByPanel(const CAddon_Item &item) const;

    // The folder below the simulator's "Gauges" folder that the download's
    // own layout gives a gauge in the archive folder entry, with a trailing
    // "\" ("" for "Gauges" itself): what lies below a "Gauges" folder of the
    // download, else, with boolXmlGaugeFolders, the folder that holds an XML
    // gauge (the innermost one a panel names, else the outermost below the
    // download's top folder, else the top folder when an XML gauge by its
    // content lies in it; the folder named after an archive for its top
    // files, when an XML gauge by its content lies among them) with the
    // folders below it. The folders of XML
    // gauges are for them and the files beside them: the simulator loads a
    // .gau, .cab or gauge DLL from its "Gauges" folder itself. False when
    // the layout names none.
    bool GaugeSubFolder_Get(const QString &sZIPFolderEntry, bool boolXmlGaugeFolders,
                            QString &sSubFolder) const;
    // The folder below the simulator's "Gauges" folder that the XML gauges
    // directly in a picked folder, or at the top of an archive, give the
    // files beside them, which have no folder entry for the plan's mapping of
    // entries to carry them along ("" for a picked "Gauges" folder). False
    // when no XML gauge lies there.
    bool TopGaugeFolder_Get(QString &sSubFolder) const;
    // A bitmap that lies in the same folder of the download as an XML gauge
    // by its content (or one a panel names by that folder) is the gauge's:
    // sSubFolder gets the gauge's folder below the simulator's "Gauges"
    // folder (GaugeSubFolder_Get).
    bool GaugeBitmap_SubFolder_Get(CAddon_Item &item, QString &sSubFolder) const;

    // An .xml or .ini file in a folder with scenery files goes where they go
    // (sFolder), also in a download that ships a gauge of its own, unless a
    // panel names the XML file as a gauge or its content is one.
    bool SceneryMateFolder_Get(CAddon_Item &item, QString &sFolder) const;
    // "add-on.xml", and a document, other or XML file in a documentation
    // folder, go where the documents go, unless a panel names the XML file
    // as a gauge or its content is one.
    bool BelongsWithDocuments(CAddon_Item &item) const;
    // An XML file that is no gauge stays with the add-on instead of going to
    // the simulator's gauges: one of another kind by its content (below),
    // and, in a scenery download that ships no gauge (no .gau, .cab, gauge
    // DLL, panel.cfg or XML gauge by its content), any XML file that is not a
    // gauge by its content.
    bool XmlFile_IsNoGauge(CAddon_Item &item) const;
    // An XML file read and found of another kind, that no panel of the
    // add-on takes or names as a gauge and that lies in no "Gauges" folder of
    // the download: it never goes to the simulator's gauges.
    bool XmlFile_IsNoGaugeByContent(const CAddon_Item &item) const;
    // A .gau, .cab or gauge DLL in a folder of XML gauges (outside a "Gauges"
    // folder of the download): the folder's place below the simulator's
    // Gauges folder is for the XML gauges and the files beside them, not for
    // it.
    bool GaugeFile_IsBesideXmlGauges(CAddon_Item &item) const;

  private:
    // The plain folder parts of an entry, below the picked folder; as a key
    // (lower case, each part followed by "\"); the last one as a key.
    QStringList Parts(const QString &entry) const;
    QString Key(const QString &entry) const;
    QString LastPartKey(const QString &entry) const;
    bool XmlGauge_IsCounted(CAddon_Item &item) const;
    // A panel of the add-on names gauges by the folder ("<folder>!<name>").
    bool Folder_IsNamedByPanel(const QString &sFolder) const;

    QString msPickedFolder;                          // the folder source's folder; "" for an archive
    QString msArchiveFolder;                         // the folder of an archive's top files; "" for none
    QString msTopFolder;                             // lower case; "" when the files share none
    QSet<QString> msetXmlGaugeFolders;               // archive folder entries, lower case, ending in "\"
    QSet<QString> msetXmlGaugeByContentFolders;      // the same, of each XML gauge by its content or a panel's
    QList<std::pair<QString, QString>> mNamedGauges; // (folder, gauge) of "folder!gauge", lower case
    QHash<QString, QString> mhashSceneryFolders; // archive folder entry (lower case) -> its scenery's folder
    bool mboolSceneryWithoutGauges = false; // scenery files, and no .gau, .cab, gauge DLL, panel or XML gauge
    bool mboolTopFolderHoldsGauge = false;  // an XML gauge by its content lies directly in the top folder
};
