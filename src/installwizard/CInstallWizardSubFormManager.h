#pragma once

#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTabBar>

#include <functional>
#include <memory>

class CAddonInstallationDetails;
class CControlMgr_lvwAddonItems;
class CFormSupport;
class CControlMgr_lvwDocItems;
class CInstallWizardPage;
class CProgressBarEx;
class QCheckBox;
class frmContextMenus;

// What every page of the install wizard shares: the page hands over its
// controls, and one implementation serves the sub-steps with Previous and
// Next, the automatic advance, the Install box of a group, the lists of the
// add-on's files, documents and picture candidates, and the preparation for
// the next showing. The frame creates one with each page and puts the
// page's working copy of the plan into CAddonInstallationDetails.
//
// A page sets frmHost, enumAddonItemCategory and the controls it has, then
// calls Setup once; controls it lacks stay null and are skipped.
class CInstallWizardSubFormManager : public QObject
{
    Q_OBJECT
public:
    CInstallWizardSubFormManager();
    ~CInstallWizardSubFormManager() override;

    // --- Set by the page --------------------------------------------------------------
    QPointer<CInstallWizardPage> frmHost;
    QPointer<CProcessQueue> colProcessQueue;
    QPointer<CProcessQueue> colProcessQueuePics;
    QPointer<QLabel> picGraphic; // made by Setup
    QPointer<QLineEdit> txtAddonName;
    QPointer<ListView> lvwAddonItems;
    std::unique_ptr<::CControlMgr_lvwAddonItems> CControlMgr_lvwAddonItems;
    QPointer<ListView> lvwDocumentItems;
    std::unique_ptr<::CControlMgr_lvwDocItems> CControlMgr_lvwDocItems;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    QPointer<QLineEdit> txtHiddenUtility;
    std::unique_ptr<::CControlMgr_lvwAddonItems> CControlMgr_lvwAddonPictureItems;
    bool boolSceneryQuickPicksIsForTitle = false;
    QString sFolder_Constraint_Message;
    QString sPreviousStep, sCurrentStep, sNextStep;
    bool boolAutoAdvanceInstallationWizardSteps = false;
    // The page's working copy of the plan.
    std::shared_ptr<::CAddonInstallationDetails> CAddonInstallationDetails;
    qint32 enumAddonItemCategory = 0;
    QString sSyncText;
    // Group tabs of each kind that Setup made on the tab strip.
    qint32 intAFCADGroupTally = 0, intTrafficToolsGroupTally = 0, intAircraftGroupTally = 0, intPanelGroupTally = 0,
           intSoundGroupTally = 0, intTextureGroupTally = 0, intMissionGroupTally = 0, intSceneryGroupTally = 0;

    // Controls whose events the manager or its list managers receive.
    QPointer<QAbstractButton> cmdPrevious, cmdNext, cmdQuickPicks, cmdChangeCategory, cmdSelectFolder, cmdClipboard,
        cmdClearPicture, cmdOther;
    QPointer<QLineEdit> txtFolder;
    QPointer<QComboBox> cboPictureFilter;
    QPointer<QLabel> imagePicture;
    QPointer<ListView> lvwAddonPictureItems;
    QPointer<QTabBar> tabstripAddonItems;
    QPointer<CProcessQueueTimer> timerProcessQueue;

    // --- Set-up, sub-steps and status -------------------------------------------------------
    // Once, after the hand-over: the canvas and image lists, the working
    // copy's status bar, the list managers, the tab strip and the
    // automatic-advance setting; the Previous and Next buttons connected.
    void Setup();
    // The page's sub-steps in order (frame names); Previous and Next disabled
    // when there is at least one. An empty list changes nothing but the list.
    void Steps_Build(const QStringList &colSteps);
    // The sub-step becomes current; its neighbours and the buttons follow.
    void Steps_Determine(const QString &sCurrentStepText);
    const QStringList &SubSteps() const { return msarraySubSteps; }
    // After the choice a sub-step asks for: nothing unless automatic advance
    // is on; then Next (when enabled), or the page's OK on the last sub-step.
    void Form_AutomaticallyAdvanceWizardToNextStep(bool boolLastStep);
    // The Install box of a group (panel 1, scenery 2, sound 4, texture 5,
    // missions 8): nothing unless changes are allowed and the group's key is
    // above 0; else the group's files and the group are marked, the "Action"
    // column shown, sMessage becomes "Install files for '<tab>'." or "Do not
    // install files for '<tab>'." and the copy counts as changed.
    void Status_UpdateForCurrentStep(qint32 enumAddonItemCategory, bool mboolAllowChangesToAffectData,
                                     qint32 lngGroupKey, bool &boolInstallGroupFiles, QCheckBox *chkInstall,
                                     QString &sMessage);
    // The same for a group object (any class with lngKey and
    // boolInstallGroupFiles); a null group changes nothing.
    template <class Group>
    void Status_UpdateForCurrentStep(qint32 enumAddonItemCategory, bool mboolAllowChangesToAffectData, Group *CClass,
                                     QCheckBox *chkInstall, QString &sMessage)
    {
        if (CClass)
            Status_UpdateForCurrentStep(enumAddonItemCategory, mboolAllowChangesToAffectData, CClass->lngKey,
                                        CClass->boolInstallGroupFiles, chkInstall, sMessage);
    }
    // The last step of every page's Form_PrepareForNextShow.
    void Form_PrepareForNextShow(const QString &sFirstStepString);
    // The shared tooltips (and those of the optional buttons handed over).
    void Form_Controls_ToolTipText_Set(QAbstractButton *cmdHelp, QAbstractButton *cmdCancel, QAbstractButton *cmdOK);

    // --- Lists ------------------------------------------------------------------------------
    // The add-on's files of the selected tab, no row selected.
    void AddonItems_BuildDisplay();
    // The add-on's documents.
    void DocumentItems_BuildDisplay();
    // The picture candidates of the selected group (pages with a picture
    // sub-step); an outside picture is designated again instead.
    void AddonPictureItems_BuildDisplay();

    // --- Layout, problem mode and list settings ----------------------------------------------
    // Every page's "Window State" becomes the host page's placement, so that
    // the next page loaded opens at the size the user just chose; pages
    // already loaded keep theirs until they are loaded again.
    void Form_SyncSubFormSizes();
    // Places what the configuration pages share: the header, Help and OK,
    // and, with a frame, the frame, the document list beside it and the
    // items list (in the tab strip's client area when the page has a tab
    // strip) below it. Pages place their own controls afterwards.
    void Form_Resize_FinalPositions(QLabel *lblHeader, QWidget *cmdHelp, QWidget *cmdOK, QWidget *frameToConfigure);
    // The items list shows which files lack a target folder or collide: the
    // columns that tell, sorted by them the first time each problem is met
    // (later calls leave the user's sort alone), and the problem's message.
    // The page rebuilds the list afterwards.
    void Form_ReconfigureToBattleProblems(bool boolAFolderIsNotProperlySpecified, bool boolAFolderSharesSameTarget);
    // The problem-detail columns hidden again.
    void Form_ReconfigureForNoProblems();
    // The items list's settings from the page's section (mCFormSupport's).
    void Form_Settings_LoadForlvwAddonItems(const CFormSupport *mCFormSupport);
    // Back there; pages with a picture sub-step also keep the picture list's
    // settings and filter in "Install - Set Picture".
    void Form_Settings_SaveForlvwAddonItems(const CFormSupport *mCFormSupport);

    // --- The add-on items tab strip -------------------------------------------------------------
    // The page shows the selected tab: its files; for a group tab the group
    // becomes the page's selected group, its settings fill the page's
    // controls (with changes to the data held off) and the group controls
    // are enabled; any other tab, or one whose group the copy does not hold,
    // disables them and keeps the last group. Then the current sub-step is
    // shown again. Runs on every selection of a tab, also one made in code.
    void tabstripAddonItems_Click();

    // The Previous and Next buttons' clicks (after a pending folder check).
    void cmdPrevious_Click();
    void cmdNext_Click();

    // Connects the events of the handed controls; Setup calls it. A page that
    // hands or swaps a control after Setup (the scenery page's two Quick
    // Picks buttons) calls it again: a replaced control is let go.
    void Events_Connect();

    // --- Destination folder, Quick Picks and category ---------------------------------------------
    // Checks a text box's text as a destination folder: the placeholder
    // passes; else a valid path (a typed host path "/..." read as a program
    // path) below the constraint (none when empty). A failure shows its
    // reason in "Primary". The folder need not exist.
    bool Form_ValidateFolder(QLineEdit *txtInput, const QString &sFolder_Constraint);
    // The folder box's check with the page kind's constraint; on a failure the
    // focus stays in the box. True when it passes (or there is no box).
    bool txtFolder_Validate();
    // The check that stands for the box's leaving it: runs only when the user
    // edited the box since its last passed check. False: the action that asked
    // (Apply, Enter, Next, Previous, OK) does not happen.
    bool Folder_PendingEdit_Check();
    // Enter in the folder box: the check, then Apply.
    void txtFolder_KeyPress(int KeyAscii);
    // Apply: the typed folder to the page's Folder_UpdateForCurrentStep,
    // unless it is the placeholder.
    void cmdSelectFolder_Click();
    // Proposed folders, titles or names in a popup under the box; the chosen
    // one is applied as the page's kind asks.
    void cmdQuickPicks_Click();
    // The aircraft's folder moved into another category folder of the
    // simulator (aircraft page).
    void cmdChangeCategory_Click();
    // A popup of picks under the anchor, listed as Quick Picks lists its own:
    // the placeholder and empty picks left out, each pick once (letter case
    // ignored), a long one cut to 234 characters and "\", an "&" shown as
    // itself. The chosen pick, or "" when the menu closed without a choice;
    // anyOffered is False (and no menu shown) when no pick was left.
    QString PickList_Choose(const QStringList &candidates, QWidget *anchor, bool &anyOffered);

    // --- The picture sub-step ----------------------------------------------------------------------
    // Once, from Form_PrepareToShow after Setup: the candidates list's
    // managers, filter, settings and first display.
    void Form_SetPicture_Prepare();
    // The sub-step shows the candidates, or the notice about an outside
    // picture, for the selected group; then the page lays itself out.
    void Form_SetPicture_RigForm();
    // Places the picture sub-step's controls inside the frame (any may be
    // null); boolHaveBest: the picture's size lngWidth x lngHeight is known.
    void Form_Resize_FinalPositions_SetPicture(QWidget *frameToConfigure, QLabel *lblHeader6, QLabel *imagePicture,
                                               ListView *lvwAddonPictureItems, QWidget *cmdClearPicture,
                                               QWidget *cmdOther, QWidget *cmdClipboard, QLabel *lblPictureFilter,
                                               QComboBox *cboPictureFilter, bool boolHaveBest, qint32 lngWidth,
                                               qint32 lngHeight);
    // "No picture assigned to " / "Picture assigned to "; the page adds its
    // type word and ".".
    static QString MessageText_PictureAssigned(bool boolNone);
    static QString MessageText_PictureCleared();
    void cboPictureFilter_Click();
    // The clipboard's picture saved in the temporary picture folder and
    // designated; nothing changes when it is empty or cannot be saved.
    void cmdClipboard_Click();
    // A picture file the user picks, designated when it loads.
    void cmdOther_Click();
    // The picture enlarged in the viewer.
    void imagePicture_Click();
    void imagePicture_MouseDown(int button);

protected:
    // The picture's click and right click.
    bool eventFilter(QObject *watched, QEvent *event) override;

public:

private:
    // Page kinds with a picture sub-step: aircraft, panel, scenery, textures.
    static bool KindHasPictures(qint32 kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 5; }
    void statusPrimary_Clear();
    void statusPrimary_Set(const QString &text);
    // Fills the page from the group of the decoded tab; False when the copy
    // holds no such group (the tab then counts as no group tab).
    bool tabstripAddonItems_GroupLoad(const QString &cap);
    // Problem mode's common start: the "All" tab, the folder columns shown.
    void problemMode_Prepare();

    // The keys of the last decoded tab.
    qint32 mlngTabAircraftGroupKey = 0, mlngTabAircraftKey = 0, mlngTabPanelKey = 0, mlngTabSoundKey = 0,
           mlngTabSceneryGroupKey = 0, mlngTabTextureGroupKey = 0, mlngTabMissionGroupKey = 0, mlngTabAFCADKey = 0,
           mlngTabTrafficToolsKey = 0;
    // Problem mode's first rearrangement of each kind has been made.
    bool mboolReconfiguredForMissingFolders = false;
    bool mboolReconfiguredForSharedTargets = false;

    QStringList msarraySubSteps{QString()};

    // Quick Picks: the first group candidate met on this page heads every
    // later menu.
    QString msQuickPicks_FirstPick;
    // One popup's picks: menu captions and the values they stand for.
    struct QuickPicks
    {
        QStringList captions, values;
    };
    void AddPick(frmContextMenus *host, qint16 &index, QuickPicks &picks, QString pick);
    // Shows the popup under the anchor; the chosen pick's value, or "".
    QString quickPicks_Show(frmContextMenus *host, const QuickPicks &picks, QWidget *anchor);
    // The box was edited by the user since its last passed check.
    bool mboolFolderEdited = false;
    QString msFolderEditedText;
    bool mboolSetPicturePrepared = false;
    // The controls the events are connected to.
    struct Wired
    {
        QPointer<QObject> control;
        QList<QMetaObject::Connection> connections;
    };
    QMap<QString, Wired> m_wired;
    QPointer<QLabel> m_watchedPicture;
    void wire(const QString &role, QObject *control, const std::function<QList<QMetaObject::Connection>()> &connect);
    // The page kind's type word ("aircraft", "panel"...).
    QString pageTypeWord() const;
};
