#include "contentwindows/CPanelSoundPresentationManager_Layout.h"

#include "common/modRunners.h"
#include "common/modTwips.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QTabBar>

#include <algorithm>

namespace {

// How far the configuration frame's captions stand in from its left edge.
constexpr qint32 PanelSoundLayout_FrameInset = 105;
// The designed room above, between and below the configuration frame's
// three rows of 315: 90 above, 60 and 115 between, 60 below.
constexpr double PanelSoundLayout_DesignedGaps = 90 + 60 + 115 + 60;

// A computed size below 1 leaves the control's present size in force; the
// later steps measure from what the control will then have.
qint32 panelSoundLayout_Effective(qint32 computed, qint32 present)
{
    return computed >= 1 ? computed : present;
}

} // namespace

PanelSoundLayoutResult PanelSound_Layout_Compute(const PanelSoundLayoutInput &in)
{
    PanelSoundLayoutResult r;
    const qint32 W = in.width;
    const qint32 A = in.widthAllowance;
    const qint32 left = in.leftOffset + 75;

    // Bottom row.
    r.cmdHelp.top = in.buttonRowTop;
    r.cmdHelp.left = left;
    r.cmdOK.top = in.buttonRowTop;
    r.cmdOK.left = in.scaleWidth - in.okWidth - 75 - in.leftOffset;

    // Details tab strip above the buttons.
    r.tabstrip.left = left;
    r.tabstrip.top = in.scaleHeight - 2100;
    r.tabstrip.width = W - 1045 - (in.sound ? 2 * A : A);
    r.tabstrip.height = r.cmdHelp.top - r.tabstrip.top - 60;
    const qint32 tabWidth = panelSoundLayout_Effective(r.tabstrip.width, in.tabWidth);
    const qint32 tabHeight = panelSoundLayout_Effective(r.tabstrip.height, in.tabHeight);

    r.lblHeader.left = left;
    r.lblHeader.top = 60;
    r.lblHeader.height = 315;

    // The upper area, below the header or the open bar.
    if (in.barOpen) {
        r.listTop = in.barTop + in.barHeight + 60;
        r.availableHeight = Twips_Whole(in.sound ? r.tabstrip.top - 895 : r.tabstrip.top - 375 - 45 - 30 - in.barHeight);
        r.pictureMin = 2175;
    } else {
        r.listTop = r.lblHeader.top + r.lblHeader.height;
        r.availableHeight = Twips_Whole(r.tabstrip.top - 450);
        r.pictureMin = 3045;
    }
    const qint32 T = r.listTop;
    const qint32 H = r.availableHeight;

    if (in.sound) {
        const qint32 listWidth = Twips_Whole(0.55 * W);
        r.list = {left, T, listWidth, H};
        const qint32 effectiveList = panelSoundLayout_Effective(listWidth, 0);
        r.entries.left = left + effectiveList + 75;
        r.entries.top = T;
        r.entries.height = H;
        r.entries.width = Twips_Whole(W - A - effectiveList - 360);
    } else {
        const qint32 besideLeast = W - A - std::max<qint32>(4563, in.listNeed + 380);
        const qint32 besideWhole = W - A - std::max<qint32>(4563, in.listWhole + 380);
        r.pictureMax = Twips_Whole(std::min<qint32>(std::max(besideWhole, std::min(r.pictureMin, besideLeast)), 7300));
        // Landscape proportion limited to 1..2, portrait to 0.5..0.75.
        const double ratio = Picture_AspectRatio_Get(in.pictureWidth, in.pictureHeight, 0, false);
        const double inverse = Picture_AspectRatio_Get(in.pictureHeight, in.pictureWidth, 1, false);
        qint32 ph = H;
        qint32 pw = Twips_Whole(H * ratio);
        // The greatest width is tested first: on a narrow window it wins over the least.
        if (pw > r.pictureMax) {
            pw = r.pictureMax;
            ph = Twips_Whole(pw * inverse);
        } else if (pw < r.pictureMin) {
            pw = r.pictureMin;
            ph = Twips_Whole(pw * inverse);
        }
        r.picture = {W - pw - 215 - A, T, pw, ph};
        r.list = {left, T, Twips_Whole(W - A - pw - 380), H};
    }

    // Both frames cover the tab strip's client area.
    r.frameConfiguration.left = r.tabstrip.left + in.tabInsetLeft;
    r.frameConfiguration.top = r.tabstrip.top + in.tabInsetTop;
    r.frameConfiguration.width = tabWidth - in.tabInsetLeft - in.tabInsetRight;
    r.frameConfiguration.height = tabHeight - in.tabInsetTop - in.tabInsetBottom;
    r.frameReport = r.frameConfiguration;
    const qint32 frameWidth = r.frameConfiguration.width;
    const qint32 frameHeight = r.frameConfiguration.height;

    // Inside the configuration frame. The captions stand clear of its left
    // edge, as the window's own controls stand from the window's. The three
    // rows keep their designed gaps where the frame is high enough and share
    // what room it has where it is lower (a tab row or font taller than
    // designed), so that the last row stays inside the frame.
    const double gapScale = std::clamp((frameHeight - 3 * 315.0) / PanelSoundLayout_DesignedGaps, 0.0, 1.0);
    const auto gap = [gapScale](qint32 designed) { return Twips_Whole(designed * gapScale); };
    const qint32 nameWidth = in.nameHeaderWidth;
    r.lblNameHdr.top = gap(90);
    r.lblNameHdr.left = PanelSoundLayout_FrameInset;
    r.lblNameHdr.height = 315;
    r.lblConfigurationFile.top = r.lblNameHdr.top - 15;
    r.lblConfigurationFile.left = r.lblNameHdr.left + nameWidth + 75;
    // The label ends 60 twips inside the frame. (The header is as wide as its
    // caption in the platform's font.)
    r.lblConfigurationFile.width = Twips_Whole(frameWidth - r.lblConfigurationFile.left - 60);
    r.lblConfigurationFile.height = 315;
    const qint32 configurationWidth =
        panelSoundLayout_Effective(r.lblConfigurationFile.width, in.configurationLabelWidth);

    // The sound's "Alias:" header is 795 twips, but never narrower than the
    // header above it, so that both detail texts start at one edge.
    const qint32 folderWidth = in.sound ? std::max<qint32>(795, nameWidth) : nameWidth;
    r.lblFolderHdr.width = folderWidth;
    r.lblFolderHdr.height = 315;
    r.lblFolderHdr.top = r.lblNameHdr.top + r.lblNameHdr.height + gap(60);
    r.lblFolderHdr.left = r.lblNameHdr.left;

    r.lblAlias.width = Twips_Whole(configurationWidth - in.gotoAliasWidth - 75);
    r.lblAlias.height = 315;
    r.lblAlias.top = r.lblFolderHdr.top - 15;
    r.lblAlias.left = r.lblFolderHdr.left + folderWidth + 75;
    const qint32 aliasWidth = panelSoundLayout_Effective(r.lblAlias.width, in.aliasLabelWidth);

    r.cmdGotoAlias.top = r.lblAlias.top;
    r.cmdGotoAlias.left = r.lblAlias.left + aliasWidth + 75;

    r.lblCfgButtonHeader.width = nameWidth;
    r.lblCfgButtonHeader.height = 315;
    r.lblCfgButtonHeader.top = r.lblFolderHdr.top + r.lblFolderHdr.height + gap(115);
    r.lblCfgButtonHeader.left = r.lblFolderHdr.left;
    // The button is centred on its caption's line (a caption's text stands in
    // the middle of its height here, not at its top).
    r.cmdCfg = {r.lblCfgButtonHeader.left + nameWidth + 75, r.lblCfgButtonHeader.top + (315 - 290) / 2, 1275,
                290};

    PanelSound_ReportLayout_Compute(frameWidth, frameHeight, in.repairShown, r.txtMessages, r.cmdRepair);

    r.cmdViewReport.top = r.frameConfiguration.top + 100;
    r.cmdViewReport.left = r.tabstrip.left + tabWidth + 75;
    return r;
}

void PanelSound_ReportLayout_Compute(qint32 frameWidth, qint32 frameHeight, bool repairShown,
                                     PanelSoundLayoutBox &messages, PanelSoundLayoutBox &repair)
{
    messages = {30, 30, frameWidth - 75, frameHeight - 75};
    const qint32 messagesWidth = panelSoundLayout_Effective(messages.width, 0);
    const qint32 messagesHeight = panelSoundLayout_Effective(messages.height, 0);
    repair.top = messagesHeight - 450;
    repair.left = messagesWidth - 1200;
    if (repairShown)
        messages.width = repair.left - 75 - messages.left;
}

void PanelSound_WindowSizes_Get(bool sound, bool picker, qint32 &defaultWidth, qint32 &defaultHeight,
                                qint32 &minimumWidth, qint32 &minimumHeight)
{
    minimumWidth = 10140;
    minimumHeight = 5295;
    const bool panelPicker = picker && !sound;
    defaultWidth = panelPicker ? minimumWidth : 11415;
    defaultHeight = panelPicker ? minimumHeight : 6885;
}

// --- The presenter's side: measure the window, compute, place ----------------------------------

namespace {

void panelSoundLayout_Place(QWidget *control, const PanelSoundLayoutBox &box)
{
    if (!control)
        return;
    if (box.left != PanelSoundLayout_Keep)
        Control_Left_Put(control, box.left);
    if (box.top != PanelSoundLayout_Keep)
        Control_Top_Put(control, box.top);
    if (box.width != PanelSoundLayout_Keep && box.width >= 1)
        Control_Width_Put(control, box.width);
    if (box.height != PanelSoundLayout_Keep && box.height >= 1)
        Control_Height_Put(control, box.height);
}

} // namespace

void CPanelSoundPresentationManager::Kind_Layout_Input(qint32 &pictureWidth, qint32 &pictureHeight) const
{
    pictureWidth = 0;
    pictureHeight = 0;
}

void CPanelSoundPresentationManager::Form_Layout_Apply(QWidget *pictureOrEntries)
{
    QWidget *host = frmHost;
    if (!host)
        return;
    PanelSoundLayoutInput in;
    in.sound = m_traits.sound;
    in.width = Form_Width_Get(host);
    in.scaleWidth = Form_ScaleWidth_Get(host);
    in.scaleHeight = Form_ScaleHeight_Get(host);
    in.widthAllowance = glngFormRightOffset;
    in.leftOffset = glngFormLeftOffset;
    in.buttonRowTop = Form_ButtonRowTop_Get(cmdHelp, host);
    in.okWidth = Control_Width_Get(cmdOK);
    Kind_Layout_Input(in.pictureWidth, in.pictureHeight);
    if (tabstripItems) {
        // The tab row at the top of the strip; the frames fill what is below it.
        const int row = tabstripItems->count() > 0 ? tabstripItems->tabRect(0).height()
                                                   : tabstripItems->sizeHint().height();
        in.tabInsetTop = Twips_FromPixels(row);
        in.tabWidth = Control_Width_Get(tabstripItems);
        in.tabHeight = Control_Height_Get(tabstripItems);
    }
    in.nameHeaderWidth = Control_Width_Get(lblItemNameHdr);
    in.configurationLabelWidth = Control_Width_Get(lblItemConfigurationFile);
    in.aliasLabelWidth = Control_Width_Get(lblItemAlias);
    in.gotoAliasWidth = Control_Width_Get(cmdGotoAlias);
    in.repairShown = cmdRepair && !cmdRepair->isHidden();
    in.listNeed = lvwItems ? Twips_FromPixels(lvwItems->neededWidth()) : 0;
    in.listWhole = lvwItems ? Twips_FromPixels(lvwItems->neededWidth(true)) : 0;

    // The header first: the bars are placed below it.
    const PanelSoundLayoutResult header = PanelSound_Layout_Compute(in);
    panelSoundLayout_Place(lblHeader, header.lblHeader);
    QFrame *bar = nullptr;
    CFlipBarPresentationMgr->Form_Resize_FinalPositions(bar);
    if (bar) {
        in.barOpen = true;
        in.barTop = Control_Top_Get(bar);
        in.barHeight = Control_Height_Get(bar);
    }
    const PanelSoundLayoutResult r = PanelSound_Layout_Compute(in);
    Layout_Apply(r, pictureOrEntries);
}

void CPanelSoundPresentationManager::Form_Layout_Apply(QWidget *host, QLabel *header, ListView *list, QWidget *kind,
                                                       QAbstractButton *viewReport, QLabel *nameHeader,
                                                       QLabel *configurationFile, QLabel *folderHeader, QLabel *alias,
                                                       QAbstractButton *gotoAlias, QAbstractButton *help,
                                                       QAbstractButton *ok, QAbstractButton *repair)
{
    frmHost = host;
    lblHeader = header;
    lvwItems = list;
    cmdItem_ViewReport = viewReport;
    lblItemNameHdr = nameHeader;
    lblItemConfigurationFile = configurationFile;
    lblItemFolderHdr = folderHeader;
    lblItemAlias = alias;
    cmdGotoAlias = gotoAlias;
    cmdHelp = help;
    cmdOK = ok;
    cmdRepair = repair;
    Form_Layout_Apply(kind);
}

void CPanelSoundPresentationManager::Layout_Apply(const PanelSoundLayoutResult &r, QWidget *pictureOrEntries)
{
    panelSoundLayout_Place(cmdHelp, r.cmdHelp);
    panelSoundLayout_Place(cmdOK, r.cmdOK);
    panelSoundLayout_Place(tabstripItems, r.tabstrip);
    panelSoundLayout_Place(lblHeader, r.lblHeader);
    panelSoundLayout_Place(lvwItems, r.list);
    panelSoundLayout_Place(pictureOrEntries, m_traits.sound ? r.entries : r.picture);
    panelSoundLayout_Place(frameItemConfiguration, r.frameConfiguration);
    panelSoundLayout_Place(lblItemNameHdr, r.lblNameHdr);
    panelSoundLayout_Place(lblItemConfigurationFile, r.lblConfigurationFile);
    panelSoundLayout_Place(lblItemFolderHdr, r.lblFolderHdr);
    panelSoundLayout_Place(lblItemAlias, r.lblAlias);
    panelSoundLayout_Place(cmdGotoAlias, r.cmdGotoAlias);
    panelSoundLayout_Place(lblCfgButtonHeader, r.lblCfgButtonHeader);
    panelSoundLayout_Place(cmdItemCfg, r.cmdCfg);
    panelSoundLayout_Place(frameReport, r.frameReport);
    panelSoundLayout_Place(txtMessages, r.txtMessages);
    panelSoundLayout_Place(cmdRepair, r.cmdRepair);
    panelSoundLayout_Place(cmdItem_ViewReport, r.cmdViewReport);
    if (tabstripItems)
        tabstripItems->lower();
    DetailLabels_Fit();
}

void CPanelSoundPresentationManager::Report_Arrange()
{
    if (!frameReport)
        return;
    PanelSoundLayoutBox messages, repair;
    PanelSound_ReportLayout_Compute(Control_Width_Get(frameReport), Control_Height_Get(frameReport),
                                    cmdRepair && !cmdRepair->isHidden(), messages, repair);
    panelSoundLayout_Place(txtMessages, messages);
    panelSoundLayout_Place(cmdRepair, repair);
}
