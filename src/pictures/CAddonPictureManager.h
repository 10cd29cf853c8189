#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class CAddon_Item;
class CAddon_ItemGroup;
class CSceneryMgr;
class QStatusBar;
class QWidget;

// The pictures of one installed (or archived) add-on. A picture is one of
// the add-on's recorded files that is also listed in Addon_Details_Picture
// with a category (3 aircraft, 5 panel, 6 scenery) and a primary flag; the
// primary picture of a category is the one the windows show. Also gives the
// add-ons that own the simulator's stock scenery areas their shipped
// pictures, and takes them away again.
class CAddonPictureManager
{
public:
    CAddonPictureManager();
    ~CAddonPictureManager();
    CAddonPictureManager(const CAddonPictureManager &) = delete;
    CAddonPictureManager &operator=(const CAddonPictureManager &) = delete;

    qint32 lngAddonMasterKey = 0;
    qint32 enumAddonTypeCategory = 6;
    QPointer<QWidget> frmHost;
    QPointer<QStatusBar> stsbarForm; // "Primary" takes the result texts; none: the main window's
    QString sErrorMessage;
    QPointer<QWidget> imageAddon; // shows the primary picture; may be unset
    qint32 lngWidth = 0;
    qint32 lngHeight = 0;

    // "Aircraft picture", "Panel picture", "Scenery picture" or "".
    QString Picture_Addon_Filename_Prefix_Get() const;
    // "<prefix> created <yyyy-MM-dd HHmmss>.jpg", a number added when that
    // name is taken in the temporary picture folder; "" without a prefix.
    QString Picture_Addon_Filename_Create() const;

    // progressBar is not used: progress goes to the main window's shared bar.
    void Initialize(QStatusBar *stsbarFormIN, void *progressBar, QWidget *frmHostIN, qint32 lngAddonMasterKeyIN,
                    qint32 enumAddonTypeCategoryIN);
    void InitializeScenery(std::shared_ptr<CSceneryMgr> scenery);

    bool Picture_Addon_Set_FromClipboard();
    bool Picture_Addon_Set_PromptForFile();
    bool Picture_Addon_Set_DuringInstallation(const QString &sPictureFile, const CAddon_ItemGroup &group,
                                              const QString &sCabinetFolder, const QString &sCabinetZIPFile,
                                              const QString &sCustomFolder);
    bool Picture_Addon_Set_DirectFromFile(const QString &sFile);
    // True when the add-on has a picture row of any category.
    bool Pictures_Addon_Get(bool boolLoadPrimaryAddonPicture);
    // False when the database or the table could not be opened; True also
    // when there was nothing to clear. primaryCleared, when given, says
    // whether the add-on's primary picture row was deleted.
    bool Pictures_Addon_Clear(bool boolClearOnlyPrimaryAddonPicture, const CAddon_ItemGroup *group = nullptr,
                              bool *primaryCleared = nullptr);

    void Pictures_Scenery_AssignDefault();
    void Pictures_Scenery_ClearDefault();

    // The rows as last read (tests).
    const QList<qint32> &pictureKeys() const { return m_keys; }
    qint32 primaryPictureKey() const { return mlngPrimaryPictureKey; }
    QString customFolder() const { return msCustomFolder; }

private:
    void reset();
    bool addonLoad();
    void statusText(const QString &text) const;
    // Places the picture file among the add-on's files and makes it primary;
    // showPicture: imageAddon shows it (else it is emptied).
    bool integrate(const QString &sourcePath, bool showPicture, bool showSuccess, bool dropCopy);
    bool pictureRecord(const CAddon_Item &item);
    bool rowsRead(bool loadPrimary, bool &opened);
    void primaryFind(bool load);
    bool itemRowRead(CAddon_Item &item);
    void itemShow(CAddon_Item &item);
    bool areaAddon_Get(const QString &areaFolder);

    QList<qint32> m_keys;
    QList<qint32> m_categories;
    QList<bool> m_primary;
    std::shared_ptr<CSceneryMgr> mCSceneryMgr;
    std::shared_ptr<CAddon_ItemGroup> mCAddon_ItemGroup;
    QString msCabinetFolder;
    QString msCabinetZIPFile;
    QString msCustomFolder;
    qint32 mlngPrimaryPictureKey = 0;
    QString msLastPictureFolder;
};
