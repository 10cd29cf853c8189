/*
 * Fills in the sound side of the shared item presenter: loading the sound lists, showing the
 * selected package's audio entries, and the database, rename and import steps. Names,
 * configuration files and aliases sit in three arrays of the base class, matched by index. The
 * base owns the current CSound, while the entries list holds only a raw pointer to it, so that
 * pointer has to be cleared or replaced whenever the current package changes. The entries control
 * must be assigned before Kind_Setup, which hands it to its list manager.
 */
#include "contentwindows/CSoundPresentationManager.h"

#include "contentwindows/CControlMgr_lvwSoundItems.h"
#include "contentwindows/CControlMgr_lvwSounds.h"
#include "contentwindows/PanelSoundImportService.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>

namespace {

// Loading and saving the entries list's settings share this prefix; a changed text would no longer
// find settings stored under the old one.
const QString soundItemsPrefix = QStringLiteral("Sound Items ");

} // namespace

// The base class is built first and receives the new sound list manager, so listManager() can
// already be asked for it here. The static_cast only restores the concrete type it was created
// with.
CSoundPresentationManager::CSoundPresentationManager(QObject *parent)
    : CPanelSoundItemPresenter(SoundPresenterTraits, new ::CControlMgr_lvwSounds, parent)
    , CControlMgr_lvwSounds(static_cast<CControlMgr_lvwSoundsPtr>(listManager()))
    , CControlMgr_lvwSoundItems(new ::CControlMgr_lvwSoundItems(this))
{
}

// Defaulted here because CSound is a complete type in this file; the header only forward-declares
// it, and a unique_ptr needs the full class to delete its object.
CSoundPresentationManager::~CSoundPresentationManager() = default;

void CSoundPresentationManager::Items_All_Load(CProgressBarExPtr progressBar)
{
    // The manager lives only for this call; what it loads is kept in the three base arrays passed
    // to it.
    CSoundMgr manager;
    manager.Sounds_All_Load(msarrayItemNames, msarrayItemConfigurationFiles, msarrayItemAliases, progressBar);
}

void CSoundPresentationManager::Kind_Fields_Initialize()
{
}

// The entries list lets go of the current package before it is replaced.
void CSoundPresentationManager::Current_Reset()
{
    // The pointer came from mclsSound_Current.get() and would dangle once the base lets the
    // package go, so it is cleared before the base call.
    CControlMgr_lvwSoundItems->CSound = nullptr;
    CPanelSoundItemPresenter::Current_Reset();
}

PanelSoundValidation CSoundPresentationManager::Item_Validate(const QString &configurationFile, bool keepAsCurrent)
{
    // Only a validation that keeps its result as the current package detaches the entries list;
    // checking another file leaves the entries shown as they are.
    if (keepAsCurrent)
        CControlMgr_lvwSoundItems->CSound = nullptr;
    return CPanelSoundItemPresenter::Item_Validate(configurationFile, keepAsCurrent);
}

void CSoundPresentationManager::Current_Show(bool oneSelected)
{
    if (oneSelected) {
        // The entries are read before the package is handed over, so the build below finds them in
        // place.
        mclsSound_Current->WAVEntries_Get(true, true);
        CControlMgr_lvwSoundItems->CSound = mclsSound_Current.get();
    } else {
        // With no single selection the list is still rebuilt, but without a package, so entries of
        // the earlier selection do not stay attached.
        CControlMgr_lvwSoundItems->CSound = nullptr;
    }
    CControlMgr_lvwSoundItems->lvwSoundItems_Build();
}

void CSoundPresentationManager::Kind_Configure(bool oneSelected)
{
    // The control is held in a QPointer, which is null before it is assigned and after the widget
    // is destroyed.
    if (lvwSoundItems)
        lvwSoundItems->setEnabled(oneSelected);
}

void CSoundPresentationManager::Kind_InterfaceElements_Enable(bool enable)
{
    if (lvwSoundItems)
        lvwSoundItems->setEnabled(enable);
}

void CSoundPresentationManager::Kind_Setup()
{
    // The window becomes the parent of both image lists; without a window the presenter takes that
    // place.
    QObject *owner = frmHost ? static_cast<QObject *>(frmHost.data()) : this;
    auto *rows = new ImageList(owner);
    rows->setObjectName(QStringLiteral("imglstRowImages_CControlMgr_lvwSoundItems"));
    CControlMgr_lvwSoundItems->ListViewSupport().imglstRowImages = rows;
    ImageList_AddonTypeIcons_Load(*rows);
    auto *headings = new ImageList(owner);
    headings->setObjectName(QStringLiteral("imglstColumnHeadings_CControlMgr_lvwSoundItems"));
    CControlMgr_lvwSoundItems->ListViewSupport().imglstColumnHeadings = headings;
    ImageList_SortArrows_Load(*headings);
    CControlMgr_lvwSoundItems->frmHost = frmHost;
    CControlMgr_lvwSoundItems->picGraphic = picGraphic;
    CControlMgr_lvwSoundItems->stsbarForm = stsbarForm;
    CControlMgr_lvwSoundItems->progressBar = CProgressBarEx;
    // The control is handed over last, when the image lists, host window and status controls are
    // already set on the manager.
    CControlMgr_lvwSoundItems->List_Set(lvwSoundItems);
}

void CSoundPresentationManager::KindControls_Set(QLabel *, ListView *entries)
{
    lvwSoundItems = entries;
}

void CSoundPresentationManager::Kind_Settings_Load(const QString &section)
{
    CControlMgr_lvwSoundItems->ListViewSupport().Settings_Load(section, soundItemsPrefix,
                                                               QStringLiteral("lvwSoundItems"), SimulatorKind != 4);
}

void CSoundPresentationManager::Kind_Settings_Save(const QString &section)
{
    CControlMgr_lvwSoundItems->ListViewSupport().Settings_Save(section, soundItemsPrefix,
                                                               QStringLiteral("lvwSoundItems"));
}

void CSoundPresentationManager::Form_Resize_FinalPositions(QWidget *host, QLabel *header, ListView *list,
                                                           ListView *entries, QAbstractButton *viewReport,
                                                           QLabel *nameHeader, QLabel *configurationFile,
                                                           QLabel *folderHeader, QLabel *alias,
                                                           QAbstractButton *gotoAlias, QAbstractButton *help,
                                                           QAbstractButton *ok, QAbstractButton *repair)
{
    // The entries control is taken from the host here too, so the presenter and the layout work on
    // the same widget.
    lvwSoundItems = entries;
    Form_Layout_Apply(host, header, list, entries, viewReport, nameHeader, configurationFile, folderHeader, alias,
                      gotoAlias, help, ok, repair);
}

// --- Commands ------------------------------------------------------------------------------------

bool CSoundPresentationManager::Current_IsInDatabase() const
{
    // Without a current package the answer is false and the database is not asked. Both key lists
    // are discarded, as only the yes or no matters.
    QStringList masterKeys, detailKeys;
    return mclsSound_Current && mclsSound_Current->Database_SoundIsInDatabase(masterKeys, detailKeys);
}

void CSoundPresentationManager::Items_Files_View()
{
    mclsSound_Current->Sounds_View();
}

bool CSoundPresentationManager::Item_IsInDatabase(const QString &configurationFile, QStringList &masterKeys) const
{
    // A temporary CSound carrying just the path answers for any configuration file without
    // disturbing the current package; the master keys go back to the caller.
    CSound sound;
    sound.sConfigurationFile = configurationFile;
    QStringList detailKeys;
    return sound.Database_SoundIsInDatabase(masterKeys, detailKeys);
}

bool CSoundPresentationManager::Item_Folder_Rename(QString &sNewConfigurationFile)
{
    CSoundMgr manager;
    return manager.Sound_Folder_Rename(*mclsSound_Current, msarraySoundConfigurationFiles,
                                       msarraySoundAliases, stsbarForm, false, QString(), nullptr,
                                       &sNewConfigurationFile);
}

bool CSoundPresentationManager::Items_Import_Record(const QList<int> &indexes)
{
    PanelSoundImportLists lists;
    // QStringList::value returns an empty string for an index out of range, so the three lists
    // stay equally long. With four sounds and indexes 2 and 5, each list gets two entries, the
    // second one empty.
    for (const int index : indexes) {
        lists.names.append(msarraySoundNames.value(index).trimmed());
        lists.configurationFiles.append(msarraySoundConfigurationFiles.value(index).trimmed());
        lists.aliases.append(msarraySoundAliases.value(index).trimmed());
    }
    return PanelSound_Import_Run(true, lists);
}
