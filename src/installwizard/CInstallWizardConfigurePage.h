#pragma once

#include "installwizard/CInstallWizardPage.h"
#include "installwizard/modWizardPageSteps.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>

class CAddonInstallationDetails;
class ListView;
class QCheckBox;
class QFrame;
class QLineEdit;
class QTabBar;

// What the configuration pages with sub-steps share (aircraft, panel and
// their kin): the add-on items tab strip with its list, the document list,
// Previous and Next, the hidden utility box, the frames of the sub-steps
// with their window captions, the hand-over of these controls to the
// sub-form manager, the layout around the current sub-step, the list
// settings and the check of the working copy. A page adds its own sub-step
// frames (SubStep_Add) and controls, and places them in SubStep_Place.
class CInstallWizardConfigurePage : public CInstallWizardPage
{
    Q_OBJECT
  public:
    ~CInstallWizardConfigurePage() override;

    QLabel *lblHeader = nullptr;
    QTabBar *tabstripAddonItems = nullptr;
    ListView *lvwAddonItems = nullptr;
    ListView *lvwDocumentItems = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;
    QStatusBar *stsbarForm = nullptr;
    QLineEdit *txtHiddenUtility = nullptr;

    // Shows the sub-step's frame with its caption, hides the others, moves
    // Previous and Next along; an unknown key changes nothing but the layout.
    void Step_SetCurrent(const QString &sStepText) override;
    void Form_Settings_Load() override;
    void Form_Settings_Save() override;
    void Form_SyncSubFormSizes() override;
    // The tab strip's Click: the items list and the selected tab's display.
    void Rebuild() override;
    void Form_Resize_FinalPositions() override;
    // The frame of the sub-step shown, or nullptr.
    QWidget *CurrentFrame() const;

    // The picture fields of the selected group (aircraft, panel...).
    struct GroupPicture {
        QImage *image = nullptr;
        QString *file = nullptr;
        qint32 *key = nullptr;
        qint32 *type = nullptr;
    };

  protected:
    CInstallWizardConfigurePage(const QString &formName, const QString &headerCaption, QWidget *parent);

    // A sub-step: its key is its frame's name.
    void SubStep_Add(QWidget *frame, const QString &windowCaption);
    void SubStep_Caption_Set(const QString &key, const QString &windowCaption);
    // The manager's sub-steps from these keys, the first one shown.
    void SubSteps_Build(const QStringList &keys);
    // Hands the page's shared controls, queues and status bar to the manager
    // (the first steps of Form_PrepareToShow); picture pages also hand the
    // picture sub-step. The kind is set before the picture controls.
    void Manager_HandOver(qint32 kind, const WizardPictureStep *pictureStep);
    // The status bar, the progress bar and the window icon.
    void Status_HandOver(const QString &iconResource);
    // Form_PrepareToShow's opening, the same on every configuration page:
    // the queues, the hand-over of the shared controls, the picture sub-step
    // (if any, its preview with the magnifier pointer) and the folder
    // sub-step, the wizard's columns and list settings, the status bar and
    // the window icon. True when the page is to show its problems (a check
    // is queued).
    bool Prepare_Begin(qint32 kind, const WizardPictureStep *pictureStep, const WizardFolderStep &folderStep,
                       const QString &iconResource);
    // Form_PrepareToShow's close: Initialize, the layout without problems
    // unless they are to be shown, the first tab's group filling the page,
    // the documents, changes allowed, and the hint in "Primary" (none when
    // empty).
    void Prepare_End(bool problemsQueued, const QString &hint);
    // The hint by the number of the page's groups: none for 0, lead + ending
    // for one, severalLead + ending for more.
    static QString Hint_ByGroupTally(qint32 tally, const QString &lead, const QString &severalLead,
                                     const QString &ending);
    // The folder box's refusal of a folder outside the simulator's aircraft
    // root: "Select a folder beneath <simulator>'s <rootName> folder." (the
    // older simulator's root is its Aircraft folder).
    void FolderConstraint_Message_Set(const QString &rootName);
    // The check of the working copy with the plan's check of the page's kind:
    // on a failure the page shows its problems (boolReconfigureForm) and the
    // plan's "Addon File Problem" box (unless boolNoMsgBox).
    using PlanCheck = std::function<bool(CAddonInstallationDetails &, bool &, bool &)>;
    bool Validate_WithPlan(bool boolNoMsgBox, bool boolReconfigureForm, const PlanCheck &check);
    // The page places the controls of its current sub-step inside the frame.
    virtual void SubStep_Place(const QString &key, QWidget *frame) = 0;
    // "Primary" of the page's status bar.
    void StatusPrimary_Set(const QString &text);
    // The install box of a group page (sound, scenery, textures, missions):
    // the group's install flag and the status of its files, then the
    // sub-steps built again and the result in "Primary". While the tab strip
    // fills the page, or without a selected group, only the box is read.
    template <class Group>
    void InstallBox_Click(qint32 kind, Group *group, qint32 selectedGroupKey, QCheckBox *chkInstall)
    {
        installBox_Click(kind, group ? group->lngKey : 0, group ? &group->boolInstallGroupFiles : nullptr,
                         selectedGroupKey, chkInstall);
    }

    // Form_SetPicture_DesignatePicture of a picture page: the picture (a copy,
    // the control shows other pictures later) into the group (none: nothing
    // recorded), or with clear the fields emptied unless keepOnClear and
    // "No picture assigned to <typeWord>." shown; the sub-step drawn again.
    void GroupPicture_Designate(const GroupPicture *group, QLabel *picture, const QString &file, qint32 key,
                                qint32 type, bool clear, bool keepOnClear, const QString &typeWord);
    // Clear Picture's first steps: the preview emptied and disabled, no
    // candidate selected (which designates no picture).
    void GroupPicture_ClearPreview(const WizardPictureStep &step);
    // Clear Picture on the group: its fields emptied, the text shown, the copy changed.
    void GroupPicture_Clear(const GroupPicture &group, const QString &typeWord);

  private:
    void installBox_Click(qint32 kind, qint32 groupKey, bool *boolInstallGroupFiles, qint32 selectedGroupKey,
                          QCheckBox *chkInstall);

    struct SubStep {
        QWidget *frame = nullptr;
        QString caption;
    };
    QList<SubStep> m_subSteps;
};
