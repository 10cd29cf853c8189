/*
 * Builds the controls of one panel or sound window and passes them to its presenter. Create makes
 * each control as a child of the window or of one of its frames, derives some object names from
 * the window's kind, sizes part of them in twips and returns the pointers in a plain struct.
 * Presenter_Bind then copies those pointers into the presenter's members, so it has to run on a
 * struct that Create filled; a default one would bind nulls. Qt's parent-child tree owns the
 * widgets, so copying or dropping the struct deletes nothing. No control is given a position here.
 */
#include "contentwindows/CPanelSoundWindowControls.h"

#include "common/modTwips.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "ui/ListView.h"
#include "ui/PictureLabel.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace {

// The parent owns the new control. The caption is applied only to classes derived from
// QAbstractButton, decided at compile time; one passed for a label or combo box would be dropped
// without notice.
template <class Control>
Control *panelSoundControl(QWidget *parent, const QString &name, const QString &caption = QString())
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    if constexpr (std::is_base_of_v<QAbstractButton, Control>)
        control->setText(caption);
    return control;
}

// Sets the caption itself, because panelSoundControl gives captions only to buttons. Width and
// height are twips: at 96 dpi, 15 to the pixel, the height of 315 is 21 pixels.
QLabel *panelSoundLabel(QWidget *parent, const QString &name, const QString &caption, qint32 width)
{
    auto *label = panelSoundControl<QLabel>(parent, name);
    // Names from add-ons are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    Control_Width_Put(label, width);
    Control_Height_Put(label, 315);
    return label;
}

void panelSoundSize(QWidget *control, qint32 width, qint32 height)
{
    Control_Width_Put(control, width);
    Control_Height_Put(control, height);
}

} // namespace

// The kind is spliced into the object names: a sound window gets lvwSounds, cboSoundFilter and
// cmdSound_ViewReport, a panel window lvwPanels, cboPanelFilter and cmdPanel_ViewReport. Code that
// finds a control by object name depends on these spellings.
CPanelSoundWindowControls CPanelSoundWindowControls::Create(QWidget *window, bool sound, bool picker)
{
    CPanelSoundWindowControls c;
    const QString kind = sound ? QStringLiteral("Sound") : QStringLiteral("Panel");
    const QString kinds = kind + QLatin1Char('s');

    c.lblHeader = panelSoundLabel(window, QStringLiteral("lblHeader"), QString(), 7000);
    Form_HeaderLabel_Style(c.lblHeader);
    c.lvwItems = panelSoundControl<ListView>(window, QStringLiteral("lvw") + kinds);
    // Exactly one of the two is made; the other member stays null and is bound as null.
    if (sound)
        c.lvwSoundItems = panelSoundControl<ListView>(window, QStringLiteral("lvwSoundItems"));
    else {
        // A panel without a picture says so in its place (the presenter
        // keeps the text for one panel selected).
        auto *picture = panelSoundControl<PictureLabel>(window, QStringLiteral("imagePanel"));
        // Done through the PictureLabel pointer, since the struct's member is a plain QLabel,
        // which has no blank text.
        picture->setBlankText(PictureLabel_ChooseText());
        c.imagePanel = picture;
        c.imagePanel->setScaledContents(true);
        c.imagePanel->setFrameShape(QFrame::StyledPanel);
        c.imagePanel->setAlignment(Qt::AlignCenter);
    }

    // The bar's controls are children of its frame, so hiding or moving the frame takes them
    // along, and their coordinates count from the frame's corner.
    c.frameSearchBar = panelSoundControl<QFrame>(window, QStringLiteral("frameSearchBar"));
    c.cmdResetSearchFilter = panelSoundControl<QPushButton>(c.frameSearchBar, QStringLiteral("cmdResetSearchFilter"),
                                                            QStringLiteral("Clear"));
    panelSoundSize(c.cmdResetSearchFilter, 600, 315);
    c.lblSearchBarFindWhat = panelSoundControl<QLabel>(c.frameSearchBar, QStringLiteral("lblSearchBarFindWhat"));
    c.cboSearchBarCriteria = panelSoundControl<QComboBox>(c.frameSearchBar, QStringLiteral("cboSearchBarCriteria"));
    // Typed criteria need an editable box. Qt would then add each text to the list on Enter, which
    // the insert policy below prevents.
    c.cboSearchBarCriteria->setEditable(true);
    // The bar keeps its own history of searches.
    c.cboSearchBarCriteria->setInsertPolicy(QComboBox::NoInsert);
    c.cmdSearch = panelSoundControl<QPushButton>(c.frameSearchBar, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    panelSoundSize(c.cmdSearch, 1125, 345);
    c.chkSearchBarMatchCase = panelSoundControl<QCheckBox>(c.frameSearchBar, QStringLiteral("chkSearchBarMatchCase"));
    c.chkSearchBarMatchWholeWord =
        panelSoundControl<QCheckBox>(c.frameSearchBar, QStringLiteral("chkSearchBarMatchWholeWord"));

    c.frameFilterBar = panelSoundControl<QFrame>(window, QStringLiteral("frameFilterBar"));
    c.cboItemFilter = panelSoundControl<QComboBox>(c.frameFilterBar, QStringLiteral("cbo") + kind + QStringLiteral("Filter"));
    c.cmdResetFilter =
        panelSoundControl<QPushButton>(c.frameFilterBar, QStringLiteral("cmdResetFilter"), QStringLiteral("Clear"));
    panelSoundSize(c.cmdResetFilter, 600, 315);
    // These three labels belong to the window, not to a bar's frame, so they stay visible while
    // the bars are hidden.
    c.imageFlipBarToggler = panelSoundControl<QLabel>(window, QStringLiteral("imageFlipBarToggler"));
    c.imageSearchBar = panelSoundControl<QLabel>(window, QStringLiteral("imageSearchBar"));
    c.imageFilterBar = panelSoundControl<QLabel>(window, QStringLiteral("imageFilterBar"));

    c.tabstripItems = panelSoundControl<QTabBar>(window, QStringLiteral("tabstrip") + kinds);
    c.tabstripItems->setDrawBase(true);
    // Tabs keep their own width instead of stretching across the strip.
    c.tabstripItems->setExpanding(false);
    // The two frames are siblings of the tab strip. A QTabBar has no pages, so a change of tab
    // shows or hides neither frame by itself.
    c.frameItemConfiguration = panelSoundControl<QFrame>(window, QStringLiteral("frame") + kind + QStringLiteral("Configuration"));
    c.frameReport = panelSoundControl<QFrame>(window, QStringLiteral("frameReport"));
    for (QFrame *frame : {c.frameItemConfiguration, c.frameReport})
        frame->setFrameShape(QFrame::StyledPanel);

    QFrame *details = c.frameItemConfiguration;
    c.lblItemNameHdr = panelSoundLabel(details, QStringLiteral("lbl") + kind + QStringLiteral("NameHdr"),
                                       QStringLiteral("Config File:"), 1005);
    c.lblItemFolderHdr = panelSoundLabel(details, QStringLiteral("lbl") + kind + QStringLiteral("FolderHdr"),
                                         QStringLiteral("Alias:"), 1005);
    c.lblConfigurationFile = panelSoundLabel(details, QStringLiteral("lblConfigurationFile"), QString(), 5000);
    c.lblAlias = panelSoundLabel(details, QStringLiteral("lblAlias"), QString(), 4000);
    c.lblCfgButtonHeader = panelSoundLabel(details, QStringLiteral("lblCfgButtonHeader"), QStringLiteral("Cfg. File:"), 1005);
    // The three headers share the width of the widest caption.
    int headerWidth = 0;
    // Measured in pixels, unlike the twips used elsewhere here, and therefore applied with resize.
    // Captions 62, 30 and 48 pixels wide give all three headers 62 + 4 = 66, replacing the 1005
    // twips they were made with.
    for (QLabel *header : {c.lblItemNameHdr, c.lblItemFolderHdr, c.lblCfgButtonHeader})
        headerWidth = std::max(headerWidth, header->fontMetrics().horizontalAdvance(header->text()) + 4);
    for (QLabel *header : {c.lblItemNameHdr, c.lblItemFolderHdr, c.lblCfgButtonHeader})
        header->resize(headerWidth, header->height());
    c.cmdItemCfg = panelSoundControl<QPushButton>(details, QStringLiteral("cmd") + kind + QStringLiteral("Cfg"), kind);
    panelSoundSize(c.cmdItemCfg, 1275, 290);
    c.cmdGotoAlias = panelSoundControl<QPushButton>(details, QStringLiteral("cmdGotoAlias"), QStringLiteral("Go to"));
    panelSoundSize(c.cmdGotoAlias, 735, 315);

    // Kept in a typed local because the struct holds the box as a QWidget, which has no
    // setReadOnly.
    auto *messages = panelSoundControl<QPlainTextEdit>(c.frameReport, QStringLiteral("txtMessages"));
    messages->setReadOnly(true);
    c.txtMessages = messages;
    c.cmdRepair = panelSoundControl<QPushButton>(c.frameReport, QStringLiteral("cmdRepair"), QStringLiteral("Repair"));
    panelSoundSize(c.cmdRepair, 1095, 375);
    // An explicit hide outlasts the showing of the parent frame: the button appears only after a
    // show of its own.
    c.cmdRepair->hide();

    c.cmdItem_ViewReport = panelSoundControl<QPushButton>(window, QStringLiteral("cmd") + kind + QStringLiteral("_ViewReport"));
    panelSoundSize(c.cmdItem_ViewReport, 600, 600);
    c.lblHiddenUtility = panelSoundControl<QLabel>(window, QStringLiteral("lblHiddenUtility"));
    c.lblHiddenUtility->hide();

    c.cmdHelp = panelSoundControl<QPushButton>(window, QStringLiteral("cmdHelp"), QStringLiteral("&Help!"));
    c.cmdOK = panelSoundControl<QPushButton>(window, QStringLiteral("cmdOK"),
                                             picker ? QStringLiteral("&Select") : QStringLiteral("&OK"));
    // Help and OK are in the row of both window types; a picker adds Cancel, an edit window
    // Rebuild and the Addons button. Each gets the larger of 1215 twips and its size hint: at 15
    // twips to the pixel a hint of 70 pixels (1050) gives 1215, one of 100 pixels gives 1500.
    QList<QPushButton *> row{c.cmdHelp, c.cmdOK};
    if (picker) {
        c.cmdCancel = panelSoundControl<QPushButton>(window, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
        row.append(c.cmdCancel);
    } else {
        c.cmdRebuild = panelSoundControl<QPushButton>(window, QStringLiteral("cmdRebuild"), QStringLiteral("&Rebuild"));
        c.cmdItemAddons = panelSoundControl<QPushButton>(window, QStringLiteral("cmd") + kind + QStringLiteral("Addons"),
                                                         QStringLiteral("&") + kind + QStringLiteral(" Addons"));
        row.append(c.cmdRebuild);
        row.append(c.cmdItemAddons);
    }
    // The window's own buttons grow to their captions; Help and OK keep 1215.
    for (QPushButton *button : row)
        panelSoundSize(button, std::max(1215, Twips_FromPixels(button->sizeHint().width())), 390);
    return c;
}

// Copies pointers only; the widgets stay with their Qt parents. Two members change name on the
// way: lblConfigurationFile becomes lblItemConfigurationFile and lblAlias becomes lblItemAlias. A
// picker binds null for cmdRebuild and cmdItemAddons, so the presenter has to test them before
// use. cmdCancel is not passed on and remains with the window.
void CPanelSoundWindowControls::Presenter_Bind(CPanelSoundPresentationManager &p) const
{
    p.lvwItems = lvwItems;
    p.tabstripItems = tabstripItems;
    p.frameItemConfiguration = frameItemConfiguration;
    p.frameReport = frameReport;
    p.lblCfgButtonHeader = lblCfgButtonHeader;
    p.lblItemNameHdr = lblItemNameHdr;
    p.lblItemFolderHdr = lblItemFolderHdr;
    p.lblItemConfigurationFile = lblConfigurationFile;
    p.lblItemAlias = lblAlias;
    p.lblHiddenUtility = lblHiddenUtility;
    p.txtMessages = txtMessages;
    p.cmdOK = cmdOK;
    p.cmdHelp = cmdHelp;
    p.cmdRebuild = cmdRebuild;
    p.cmdItemAddons = cmdItemAddons;
    p.cmdItemCfg = cmdItemCfg;
    p.cmdItem_ViewReport = cmdItem_ViewReport;
    p.cmdGotoAlias = cmdGotoAlias;
    p.cmdRepair = cmdRepair;
    p.cboItemFilter = cboItemFilter;
    p.cmdResetFilter = cmdResetFilter;
    p.lblHeader = lblHeader;
    p.imageFlipBarToggler = imageFlipBarToggler;
    p.imageFilterBar = imageFilterBar;
    p.imageSearchBar = imageSearchBar;
    p.frameSearchBar = frameSearchBar;
    p.frameFilterBar = frameFilterBar;
    p.cmdResetSearchFilter = cmdResetSearchFilter;
    p.lblSearchBarFindWhat = lblSearchBarFindWhat;
    p.cboSearchBarCriteria = cboSearchBarCriteria;
    p.cmdSearch = cmdSearch;
    p.chkSearchBarMatchCase = chkSearchBarMatchCase;
    p.chkSearchBarMatchWholeWord = chkSearchBarMatchWholeWord;
    // After Create one of these is null, and which one tells a panel window from a sound window.
    p.KindControls_Set(imagePanel, lvwSoundItems);
}
