/*
 * Gives the shared item presenter a vocabulary for sounds. Most data members are references to
 * base members, so both names reach one object and no copy has to be kept in step. The public
 * methods with sound names mostly pass straight to the base's item methods, while the overrides
 * supply the steps that differ for sounds. Control therefore runs from a sound-named call into the
 * base and back into this class through its virtual methods.
 */
#pragma once

#include "contentwindows/CPanelSoundItemPresenter.h"

#include <QPointer>

#include <memory>

// Forward declarations are enough here because the header uses these classes only through
// pointers, references and as a template argument; code that works with their members includes the
// full headers.
class CControlMgr_lvwSoundItems;
class CControlMgr_lvwSounds;
class CSound;

// The presenter of the sound windows ("Edit Sounds") and of the sound picker
// ("Select Sound"). The behaviour is CPanelSoundPresentationManager's; this
// class gives it the sound's names, the sound model and the list of the
// selected package's audio entries.
class CSoundPresentationManager : public CPanelSoundItemPresenter<CSound>
{
    Q_OBJECT
public:
    explicit CSoundPresentationManager(QObject *parent = nullptr);
    ~CSoundPresentationManager() override;

    using CControlMgr_lvwSoundsPtr = ::CControlMgr_lvwSounds *;
    // The member has the same name as its class and hides it inside this scope, which is why the
    // type is written with a leading :: and through an alias. It points to the list manager that
    // the base was given, and the pointer is fixed at construction.
    const CControlMgr_lvwSoundsPtr CControlMgr_lvwSounds;
    using CControlMgr_lvwSoundItemsPtr = ::CControlMgr_lvwSoundItems *;
    // Created by this class's constructor, with the presenter passed to it; the base's
    // listManager() returns the other manager, not this one.
    const CControlMgr_lvwSoundItemsPtr CControlMgr_lvwSoundItems;

    // A reference to the QPointer itself, not to the widget: assigning a control through either
    // name is seen through the other, and both read null once the widget is destroyed.
    QPointer<ListView> &lvwSounds = lvwItems;
    // The entries list.
    QPointer<ListView> lvwSoundItems;
    QPointer<QTabBar> &tabstripSounds = tabstripItems;
    QPointer<QFrame> &frameSoundConfiguration = frameItemConfiguration;
    QPointer<QLabel> &lblSoundNameHdr = lblItemNameHdr;
    QPointer<QLabel> &lblSoundFolderHdr = lblItemFolderHdr;
    QPointer<QLabel> &lblSoundConfigurationFile = lblItemConfigurationFile;
    QPointer<QLabel> &lblSoundAlias = lblItemAlias;
    QPointer<QAbstractButton> &cmdSoundAddons = cmdItemAddons;
    QPointer<QAbstractButton> &cmdSoundCfg = cmdItemCfg;
    QPointer<QAbstractButton> &cmdSound_ViewReport = cmdItem_ViewReport;
    QPointer<QComboBox> &cboSoundFilter = cboItemFilter;

    qint32 &enumSoundItemFilter = enumItemFilter;
    // This array and the next two belong together by index: position 3 in each describes the same
    // sound. Adding, removing or sorting in one must be done in all three.
    QStringList &msarraySoundNames = msarrayItemNames;
    QStringList &msarraySoundConfigurationFiles = msarrayItemConfigurationFiles;
    QStringList &msarraySoundAliases = msarrayItemAliases;
    qint32 &mintCurrentSoundArrayIndex = mintCurrentItemArrayIndex;
    // Ownership stays with the base's unique_ptr. Resetting it through this name also destroys the
    // package whose raw pointer the entries list may hold.
    std::unique_ptr<CSound> &mclsSound_Current = mclsItem_Current;
    // The audio entry selected in the entries list.
    QString msCurrentWAVItemFile;
    // This and the three strings below are the base's own state, so a value set by shared
    // selection code is at once visible here.
    QString &msPositioner_SoundConfigurationFile = msPositioner_ItemConfigurationFile;
    QString &msSelected_SoundName = msSelected_ItemName;
    QString &msSelected_SoundConfigurationFile = msSelected_ItemConfigurationFile;
    QString &msSelected_SoundAlias = msSelected_ItemAlias;

    // Like the forwarders that follow, this adds no step of its own; a change in behaviour belongs
    // in the base method or in an override.
    void Sound_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
    {
        Item_Selected(sarrayItems_Selected, boolShowSummaryReport);
    }
    void Sounds_Validate(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
    {
        Items_Validate(sarrayItems_Selected, boolShowSummaryReport);
    }
    void Form_Interface_BuildForSelectedSound() { Form_Interface_BuildForSelectedItem(); }
    void Sound_Select_DiscardUnwantedItems() { Item_Select_DiscardUnwantedItems(); }
    void Sound_Select_Positioner() { Item_Select_Positioner(); }
    void Sound_Select_AddBackDiscardedItems() { Item_Select_AddBackDiscardedItems(); }
    void Sounds_Repair(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
    {
        Items_Repair(sarrayItems_Selected, boolShowSummaryReport);
    }
    void Sounds_Import(const QStringList &sarrayItems_Selected) { Items_Import(sarrayItems_Selected); }
    void Sound_WorkWith(const QStringList &sarrayItems_Selected) { Item_WorkWith(sarrayItems_Selected); }
    // The message is passed on by reference, so text the base writes into it reaches the caller.
    void Sound_SuppressionStatus_Set(const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                                     QString &sResultsMessage)
    {
        Item_SuppressionStatus_Set(sarrayItems_Selected, boolSuppressErrors, sResultsMessage);
    }
    void Sound_ConfigurationFile_Open(bool boolConfirmGroupAction)
    {
        Items_ConfigurationFile_Open(boolConfirmGroupAction);
    }
    // The call is virtual and lands in this class's override, which opens the current package's
    // files.
    void Sound_Files_View() { Items_Files_View(); }

    // Answers for the current package, whereas the protected Item_IsInDatabase answers for a given
    // path and also returns the master keys.
    bool Current_IsInDatabase() const override;
    void Items_Files_View() override;

    // The picture label is ignored for sounds; only the entries list is kept.
    void KindControls_Set(QLabel *picture, ListView *entries) override;

    // The layout of the host window; the controls are the host's own.
    void Form_Resize_FinalPositions(QWidget *host, QLabel *header, ListView *list, ListView *entries,
                                    QAbstractButton *viewReport, QLabel *nameHeader, QLabel *configurationFile,
                                    QLabel *folderHeader, QLabel *alias, QAbstractButton *gotoAlias,
                                    QAbstractButton *help, QAbstractButton *ok, QAbstractButton *repair);

protected:
    void Items_All_Load(CProgressBarExPtr progressBar) override;
    void Kind_Fields_Initialize() override;
    // An override of this has to detach the entries list before calling the base version.
    void Current_Reset() override;
    PanelSoundValidation Item_Validate(const QString &configurationFile, bool keepAsCurrent) override;
    void Current_Show(bool oneSelected) override;
    void Kind_Configure(bool oneSelected) override;
    void Kind_InterfaceElements_Enable(bool enable) override;
    void Kind_Setup() override;
    void Kind_Settings_Load(const QString &section) override;
    void Kind_Settings_Save(const QString &section) override;
    bool Item_IsInDatabase(const QString &configurationFile, QStringList &masterKeys) const override;
    // The new path comes back through the parameter, the outcome through the return value.
    bool Item_Folder_Rename(QString &sNewConfigurationFile) override;
    // The indexes are positions in the sound arrays, not rows of the import lists built from them.
    bool Items_Import_Record(const QList<int> &indexes) override;
};
