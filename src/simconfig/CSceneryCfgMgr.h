#pragma once

#include "platform/TextFile.h"
#include "simconfig/CSceneryCfgItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QStatusBar;
class QWidget;

// One scenery folder of an add-on as the layer prediction sees it: whether a
// library area is to be made for it, and the area number and layer it will take.
struct SceneryGroupLayerValues
{
    bool boolUpdateSceneryLibrary = false;
    int intSceneryArea = 0;
    int intSceneryLayer = 0;
};

// The simulator's scenery library file (scenery.cfg): a [GENERAL] block, one
// [Area.NNN] section per scenery folder and optional [Cache.NNN] sections.
// Loads the file into memory, edits areas, and writes the file back whole with
// a two-level backup (".tvb", previous one ".tv2") and a guard against changes
// made by another program since the path was set or the last save.
class CSceneryCfgMgr
{
public:
    CSceneryCfgMgr();
    ~CSceneryCfgMgr();
    CSceneryCfgMgr(const CSceneryCfgMgr &) = delete;
    CSceneryCfgMgr &operator=(const CSceneryCfgMgr &) = delete;

    QDateTime dteSceneryConfigurationFile;     // file time when last seen by this object
    qint64 lngSceneryConfigurationFile = 0;    // file size then; 0 until the file was seen
    QStatusBar *stsbarForm = nullptr;          // when set, status texts go to its "Primary" panel
    int intHighestLayer = 1;                   // the top layer: the number of areas after a load, at least 1
    int intHighestArea = 1;                    // highest area number seen in a header
    bool boolLayersWereChanged = false;        // set by SceneryItem_UpdateLayer when it shifted areas
    QStringList colVerificationResults;        // problem lines of the last area check
    QString sSceneryConfigurationFile_PrimaryBackup;   // <folder><name>.tvb
    QString sSceneryConfigurationFile_SecondaryBackup; // <folder><name>.tv2
    qint32 enumErrorCode = 0;                  // result code of the last area check

    // Opens the file with the desktop's program for its type.
    void SceneryCfg_OpenFile();
    // Makes the backups; "'<primary>' was created." or "" when it failed.
    QString SceneryCfg_BackupFile_Create();
    // Asks, then copies the primary backup over the file.
    bool SceneryCfg_BackupFile_Restore(QString &message);

    // "[Area.007]"; at least three digits.
    static QString Area_GetSectionString(int area);
    // The number formed by all digits of the text ("[Area.012]" gives 12).
    static int Area_ConvertTextToInteger(const QString &text);

    // Layer (1 = lowest) and the priority the user sees (1 = top).
    int Layer_ConvertRealToDisplayFormat(int layer) const;
    int Layer_ConvertDisplayFormatToReal(int priority) const;

    // Area operations; none writes the file. Result codes as in the comments.
    // -1 added, 0 nothing done, 1 declined by the user, 2 the Addon Scenery folder is already covered.
    int SceneryCfg_AddArea(const QString &title, const QString &folderPath, bool active,
                           const std::shared_ptr<QStringList> &parameters, qint32 &key);
    // -1 removed, 0 no area removed, 2 a folder whose area is never removed.
    int SceneryCfg_RemoveArea(const QString &folderPath);
    bool SceneryCfg_RemoveAreaByKey(qint32 key);
    // Renumbers all areas by layer: layers 1..N, keys 1..N, headers [Area.001]...
    void SceneryCfg_ReorderSequentially();
    // The simulator's Scenery folder, Addon Scenery and its Scenery\ and Texture\ subfolders.
    void SceneryFoldersToNeverRemove_Get(QStringList &folders) const;
    // Whether the folder is one of those (letter case and surrounding blanks aside).
    bool SceneryFolder_IsNeverRemoved(const QString &folderPath) const;

    bool SceneryItem_Add(const CSceneryCfgItemPtr &item, bool checkDuplicates, qint32 &key,
                         std::optional<qint32> explicitKey = std::nullopt);
    void CacheSceneryItem_Add(const CSceneryCfgItemPtr &item, bool checkDuplicates, qint32 &key,
                              std::optional<qint32> explicitKey = std::nullopt);
    // Prepares moving an area to a new layer by shifting the areas in between.
    bool SceneryItem_UpdateLayer(const CSceneryCfgItemPtr &item, int newLayer);
    // After a folder rename: areas on the old Local path get the new one, and
    // areas in folders below it follow it (Local and Remote alike), except one
    // still found where it was and not below the new folder. Each area
    // that followed by its folder's form rather than its text is listed in
    // moved as (its folder before, resolved as written; its folder now).
    bool SceneryItems_UpdateLocalPath(const QString &oldLocal, const QString &newLocal,
                                      QList<QPair<QString, QString>> *moved = nullptr);

    bool SceneryCfg_Load();
    bool SceneryCfg_Save();
    bool SceneryCfg_Validate();

    bool CacheSceneryItem_Search(const CSceneryCfgItem &item, qint32 &key) const;
    // The first area of that layer; otherwise False and a new empty item.
    bool SceneryItem_SearchByLayer(int layer, CSceneryCfgItemPtr &item) const;
    // The first area whose Local folder, resolved against the simulator folder, is the path.
    bool SceneryItem_SearchByPath(const QString &path, CSceneryCfgItemPtr &item, qint32 keyToIgnore = 0) const;

    CSceneryCfgItemsPtr colSceneryItems() const { return m_items; }
    void colSceneryItems_Set(CSceneryCfgItemsPtr items) { m_items = std::move(items); }
    CSceneryCfgItemsPtr colCacheSceneryItems() const { return m_cacheItems; }
    void colCacheSceneryItems_Set(CSceneryCfgItemsPtr items) { m_cacheItems = std::move(items); }

    // Predicts the area numbers and layers an installation of these groups will take.
    bool SceneryMetaGroup_SetDefaultLayerValues(const QList<SceneryGroupLayerValues *> &groups);

    QString sSceneryConfigurationFile() const { return m_path; }
    void sSceneryConfigurationFile_Set(const QString &path);

    // The [GENERAL] keys. Setters change nothing when the file had no [GENERAL] block.
    QString sWorldTitle() const;
    void sWorldTitle_Set(const QString &title);
    QString sWorldDescription() const;
    void sWorldDescription_Set(const QString &description);
    bool boolCleanOnExit() const;
    void boolCleanOnExit_Set(bool clean);

    bool Validate_SceneryAreaLayer(const QString &layerText, QString &message) const;

    // Checks of edited values: False with the reason in message when the value
    // is refused; True, perhaps with a note in message, when it is accepted.
    bool Validate_SceneryAreaTitle(const QString &title, QString &message, qint32 lngKeyOfSceneryCfgItemToIgnore = 0) const;
    bool Validate_SceneryLocation(const QString &location, QString &message,
                                  qint32 lngKeyOfSceneryCfgItemToIgnore = 0) const;
    bool Validate_SceneryWorldTitle(const QString &title, QString &message) const;
    bool Validate_SceneryWorldDescription(const QString &description, QString &message) const;
    bool Validate_SceneryActive(bool active, QString &message) const;
    // False when the library file is missing, or has neither a world title nor areas.
    bool Verify_World() const;
    // The health of one area: fills colVerificationResults and enumErrorCode
    // (1 folder missing, 2 no Scenery subfolder, 3 Scenery subfolder empty,
    // 4 disabled; the last problem found wins).
    bool Verify_SceneryArea(const CSceneryCfgItem &area);
    // The lines of the last Verify_SceneryArea: appended to the text box, or
    // in the results window when there is none.
    void Verify_SceneryArea_Report(const CSceneryCfgItem &area, QWidget *txtMessages, bool boolIncludeHeader);
    // The text the report appends to a box (each line ended by CR LF).
    QString Verify_SceneryArea_ReportText(const CSceneryCfgItem &area, bool boolIncludeHeader);
    // The area's extra lines in the parameters window (mode 1 edits, other
    // modes view); the window's lines after OK, the given lines after Cancel.
    std::shared_ptr<QStringList> SceneryParameters_ShowDialog(int enumDialogMode,
                                                              const std::shared_ptr<QStringList> &colParameters);

    // The kept [GENERAL] block ("[GENERAL]" and its lines), for display and tests.
    const QStringList &GeneralLines() const { return m_general; }

    // The default scenery library file: the simulator's folder in the common
    // application data + "Scenery.cfg".
    static QString SceneryCfg_DefaultPath_Get();

    // The parameters window, installed by the windows module.
    using SceneryParametersDialog =
        std::function<std::shared_ptr<QStringList>(int mode, const std::shared_ptr<QStringList> &lines)>;
    static void SceneryParametersDialog_Install(SceneryParametersDialog dialog);

private:
    QString Verify_SceneryArea_ErrorText(qint32 code) const;
    bool SceneryItem_Search(const CSceneryCfgItem &item, qint32 &key) const;
    bool SceneryItem_SearchByTitle(const QString &title, CSceneryCfgItemPtr &item, qint32 keyToIgnore = 0) const;
    bool SceneryItem_RemoveByKey(qint32 key);
    bool SceneryCfg_Backup();
    bool SceneryCfg_Backup_Restore();
    void SceneryCfg_Load_AnalyzeLine(const QString &line);
    void SceneryCfg_Load_SaveSceneryItem(const QString &line);
    void SceneryCfg_Load_SaveScenerySection();
    void SceneryLayers_Number();
    // The areas from the lowest layer up; equal layers in list order.
    QList<CSceneryCfgItemPtr> SceneryItems_ByLayer() const;
    void SceneryCfg_Save_WriteSceneryItem(bool cacheForm, const CSceneryCfgItem &item, QStringList &out) const;
    // The section as it was read, with the values that changed in their own
    // lines; a new one, or one whose other lines changed, in the fixed form;
    // each after its leading lines.
    void SceneryCfg_Save_WriteSceneryItemKept(bool cacheForm, const CSceneryCfgItem &item, QStringList &out) const;
    // The [GENERAL] block as it was read, with the values that changed in their own lines.
    void SceneryCfg_Save_WriteGeneralKept(QStringList &out) const;
    // The file's own text around the sections: the section being read gets
    // its lines, a header starts the next one.
    void SceneryCfg_Load_KeepLine(const QString &line, const QString &trimmed, int headerKind);
    void SceneryCfg_Load_KeepSection();
    bool SceneryCfg_Save_ConfirmOverwrite(bool &clearReadOnly);
    void SceneryCfg_FileDateAndSize_Remember();
    bool GeneralHasContent() const;
    void StatusText(const QString &text) const;
    bool Counters_Lower();

    QString m_path;
    CSceneryCfgItemsPtr m_items;
    CSceneryCfgItemsPtr m_cacheItems;
    QStringList m_general{QString()};
    TextFileFormat m_format;       // how the file was read, to write it back alike
    bool m_loadReadFailed = false; // the file exists but could not be read: saving would lose it
    bool m_loadHadErrors = false;
    int m_loadHeadersRead = 0;     // sections recognised by the last load
    bool m_saveFailed = false;     // this object's last save failed
    // The file's own layout, as the last load read it: a save keeps every line
    // it did not change. Without it (no load, or a file read in a form that
    // cannot come back line for line) a save writes the fixed form.
    bool m_layoutKept = false;
    QStringList m_layoutPreamble; // lines before the first section
    QStringList m_layoutTail;     // blank and comment lines after the last section
    std::shared_ptr<const CSceneryCfgItemText> m_generalText;
    QStringList m_generalLoaded; // the [GENERAL] block as it was read
    // During a load: the section whose text is being kept and its text.
    int m_keepKind = 0;
    CSceneryCfgItemPtr m_keepItem;
    std::shared_ptr<CSceneryCfgItemText> m_keepText;
    QStringList m_keepPending; // blank and comment lines not yet placed
    // During a load: the header of the section being read and the item being filled.
    QString m_loadHeader;
    int m_loadHeaderKind = 0; // 0 none/ignored, 1 area, 2 cache, 3 general
    CSceneryCfgItemPtr m_loadItem;
    // The known keys (bits by their place in the loader's list) that gave the
    // item being filled its value: a key given again is a repeat the
    // simulator does not read.
    quint8 m_loadKeysRead = 0;
};
