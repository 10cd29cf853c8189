/*
 * Fills in the panel-specific steps of the shared panel and sound presenter. A load writes the
 * names, configuration files, aliases and first window titles into parallel arrays, where one
 * index means one panel throughout. When a single panel is shown, its picture goes into the
 * picture box and its size into two fields, which the layout reads back through Kind_Layout_Input.
 * The picker's result is taken from, or cleared with, the base class's own.
 */
#include "contentwindows/CPanelPresentationManager.h"

#include "contentwindows/CControlMgr_lvwPanels.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/PictureLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

// The list manager is created here as the panel kind and handed to the base, which makes it a
// child of the presenter. The cast back is therefore exact, and nothing here has to delete it.
CPanelPresentationManager::CPanelPresentationManager(QObject *parent)
    : CPanelSoundItemPresenter(PanelPresenterTraits, new ::CControlMgr_lvwPanels, parent)
    , CControlMgr_lvwPanels(static_cast<CControlMgr_lvwPanelsPtr>(listManager()))
{
}

CPanelPresentationManager::~CPanelPresentationManager() = default;

void CPanelPresentationManager::Items_All_Load(CProgressBarExPtr progressBar)
{
    CPanelMgr manager;
    manager.Panels_All_Load(msarrayItemNames, msarrayItemConfigurationFiles, msarrayItemAliases,
                            msarrayPanelFirstWindowTitles, progressBar);
}

void CPanelPresentationManager::Kind_Fields_Initialize()
{
    Control_Picture_Set(imagePanel, QPixmap());
    // One blank entry, not an empty list, in step with the base class's arrays, so index 0 exists
    // before the first load.
    msarrayPanelFirstWindowTitles = QStringList{QString()};
}

void CPanelPresentationManager::Current_Show(bool oneSelected)
{
    if (!oneSelected)
        return;
    // A panel without a picture gives the box its default proportions, not
    // those of the picture shown before.
    lngWidth = 0;
    lngHeight = 0;
    PanelPicture_Show(imagePanel, mclsPanel_Current->sConfigurationFile, mclsPanel_Current->sAlias,
                      *mclsPanel_Current, lngWidth, lngHeight);
    // Comes last because the layout takes the picture's size from lngWidth and lngHeight. The
    // window's method is called by name, so its class need not be known here.
    Form_Member_Call(frmHost, "Form_Resize_FinalPositions");
}

void CPanelPresentationManager::Kind_Configure(bool oneSelected)
{
    if (!oneSelected)
        Control_Picture_Set(imagePanel, QPixmap());
    // The place offers a picture only to the one panel shown.
    if (auto *place = dynamic_cast<PictureLabel *>(imagePanel.data()))
        place->setBlankText(oneSelected ? PictureLabel_ChooseText() : QString());
}

void CPanelPresentationManager::Kind_InterfaceElements_Enable(bool enable)
{
    if (imagePanel)
        imagePanel->setEnabled(enable);
}

void CPanelPresentationManager::Kind_Layout_Input(qint32 &pictureWidth, qint32 &pictureHeight) const
{
    pictureWidth = lngWidth;
    pictureHeight = lngHeight;
}

void CPanelPresentationManager::KindControls_Set(QLabel *picture, ListView *)
{
    // The old label lets go of the filter before the pointer changes; otherwise a replaced label
    // would go on sending its events here.
    if (imagePanel)
        imagePanel->removeEventFilter(this);
    imagePanel = picture;
    // The picture's click and right button come here.
    if (imagePanel)
        imagePanel->installEventFilter(this);
}

void CPanelPresentationManager::Select_Choice_Take()
{
    // The base takes the shared part of the choice; the first window title exists for panels alone
    // and is added from the current panel.
    CPanelSoundPresentationManager::Select_Choice_Take();
    msSelected_PanelFirstWindowTitle = mclsPanel_Current->sUltimateFirstWindowTitle;
}

void CPanelPresentationManager::Select_Choice_Clear()
{
    CPanelSoundPresentationManager::Select_Choice_Clear();
    msSelected_PanelFirstWindowTitle.clear();
}

void CPanelPresentationManager::Panel_Resize_FinalPositions(QWidget *host, QLabel *header, ListView *list,
                                                            QLabel *picture, QAbstractButton *viewReport,
                                                            QLabel *nameHeader, QLabel *configurationFile,
                                                            QLabel *folderHeader, QLabel *alias,
                                                            QAbstractButton *gotoAlias, QAbstractButton *help,
                                                            QAbstractButton *ok, QAbstractButton *repair)
{
    imagePanel = picture;
    Form_Layout_Apply(host, header, list, picture, viewReport, nameHeader, configurationFile, folderHeader, alias,
                      gotoAlias, help, ok, repair);
}
