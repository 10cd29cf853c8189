#pragma once

#include "contentwindows/CPanelSoundItemPresenter.h"

#include <QPointer>

#include <memory>

class CControlMgr_lvwPanels;
class CPanel;

// The presenter of the panel windows ("Edit Panels") and of the panel picker
// ("Select Panel"). The behaviour is CPanelSoundPresentationManager's; this
// class gives it the panel's names, the panel model and the panel picture.
class CPanelPresentationManager : public CPanelSoundItemPresenter<CPanel>
{
    Q_OBJECT
public:
    explicit CPanelPresentationManager(QObject *parent = nullptr);
    ~CPanelPresentationManager() override;

    using CControlMgr_lvwPanelsPtr = ::CControlMgr_lvwPanels *;
    const CControlMgr_lvwPanelsPtr CControlMgr_lvwPanels;

    QPointer<ListView> &lvwPanels = lvwItems;
    QPointer<QTabBar> &tabstripPanels = tabstripItems;
    QPointer<QFrame> &framePanelConfiguration = frameItemConfiguration;
    QPointer<QLabel> &lblPanelNameHdr = lblItemNameHdr;
    QPointer<QLabel> &lblPanelFolderHdr = lblItemFolderHdr;
    QPointer<QLabel> &lblPanelConfigurationFile = lblItemConfigurationFile;
    QPointer<QLabel> &lblPanelAlias = lblItemAlias;
    QPointer<QAbstractButton> &cmdPanelAddons = cmdItemAddons;
    QPointer<QAbstractButton> &cmdPanelCfg = cmdItemCfg;
    QPointer<QAbstractButton> &cmdPanel_ViewReport = cmdItem_ViewReport;
    QPointer<QComboBox> &cboPanelFilter = cboItemFilter;
    // The panel picture.
    QPointer<QLabel> imagePanel;
    // Size of the picture last shown (0 when none): the picture box's proportions.
    qint32 lngWidth = 0;
    qint32 lngHeight = 0;

    qint32 &enumPanelItemFilter = enumItemFilter;
    QStringList &msarrayPanelNames = msarrayItemNames;
    QStringList &msarrayPanelConfigurationFiles = msarrayItemConfigurationFiles;
    QStringList &msarrayPanelAliases = msarrayItemAliases;
    QStringList msarrayPanelFirstWindowTitles{QString()};
    qint32 &mintCurrentPanelArrayIndex = mintCurrentItemArrayIndex;
    std::unique_ptr<CPanel> &mclsPanel_Current = mclsItem_Current;
    QString &msPositioner_PanelConfigurationFile = msPositioner_ItemConfigurationFile;
    QString &msSelected_PanelName = msSelected_ItemName;
    QString &msSelected_PanelConfigurationFile = msSelected_ItemConfigurationFile;
    QString &msSelected_PanelAlias = msSelected_ItemAlias;
    QString msSelected_PanelFirstWindowTitle;

    void Panel_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
    {
        Item_Selected(sarrayItems_Selected, boolShowSummaryReport);
    }
    void Panels_Validate(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
    {
        Items_Validate(sarrayItems_Selected, boolShowSummaryReport);
    }
    void Form_Interface_BuildForSelectedPanel() { Form_Interface_BuildForSelectedItem(); }
    void Panel_Select_DiscardUnwantedItems() { Item_Select_DiscardUnwantedItems(); }
    void Panel_Select_Positioner() { Item_Select_Positioner(); }
    void Panel_Select_AddBackDiscardedItems() { Item_Select_AddBackDiscardedItems(); }
    void Panels_Repair(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
    {
        Items_Repair(sarrayItems_Selected, boolShowSummaryReport);
    }
    void Panels_Import(const QStringList &sarrayItems_Selected) { Items_Import(sarrayItems_Selected); }
    void Panel_WorkWith(const QStringList &sarrayItems_Selected) { Item_WorkWith(sarrayItems_Selected); }
    void Panel_SuppressionStatus_Set(const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                                     QString &sResultsMessage)
    {
        Item_SuppressionStatus_Set(sarrayItems_Selected, boolSuppressErrors, sResultsMessage);
    }
    void Panel_ConfigurationFile_Open(bool boolConfirmGroupAction)
    {
        Items_ConfigurationFile_Open(boolConfirmGroupAction);
    }
    void Panels_Files_View() { Items_Files_View(); }
    // The picture of the one selected panel from a file or the clipboard
    // (an alias's goes to the panel it points to).
    void Panel_Picture_Set(bool boolSetFromClipboard) { Item_Picture_Set(boolSetFromClipboard); }
    void Panel_Picture_Zap(const QStringList &sarrayItems_Selected) { Item_Picture_Zap(sarrayItems_Selected); }
    // A click on the picture shows it enlarged; the right button opens its menu.
    void imagePanel_Click();
    void imagePanel_MouseDown(int button);

    bool Current_IsInDatabase() const override;
    void Items_Files_View() override;
    void Item_Picture_Set(bool boolSetFromClipboard) override;
    void Item_Picture_Zap(const QStringList &sarrayItems_Selected) override;
    void Item_Picture_Copy() override;
    void KindControls_Set(QLabel *picture, ListView *entries) override;
    void Select_Choice_Take() override;
    void Select_Choice_Clear() override;

    // The layout of the host window; the controls are the host's own.
    void Panel_Resize_FinalPositions(QWidget *host, QLabel *header, ListView *list, QLabel *picture,
                                     QAbstractButton *viewReport, QLabel *nameHeader, QLabel *configurationFile,
                                     QLabel *folderHeader, QLabel *alias, QAbstractButton *gotoAlias,
                                     QAbstractButton *help, QAbstractButton *ok, QAbstractButton *repair);

protected:
    void Items_All_Load(CProgressBarExPtr progressBar) override;
    void Kind_Fields_Initialize() override;
    void Current_Show(bool oneSelected) override;
    void Kind_Configure(bool oneSelected) override;
    void Kind_InterfaceElements_Enable(bool enable) override;
    void Kind_Layout_Input(qint32 &pictureWidth, qint32 &pictureHeight) const override;
    bool Item_IsInDatabase(const QString &configurationFile, QStringList &masterKeys) const override;
    bool Item_Folder_Rename(QString &sNewConfigurationFile) override;
    bool Items_Import_Record(const QList<int> &indexes) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The folder the picture file dialog opens in, for the presenter's life.
    QString msLastPictureFolder;
};
