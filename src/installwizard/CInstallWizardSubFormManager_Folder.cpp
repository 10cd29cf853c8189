// The destination-folder sub-step every configuration page shares: the
// folder box and its check, Apply, the Quick Picks popup and the aircraft
// page's Change Category.
#include "installwizard/CInstallWizardSubFormManager.h"

#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modUniqueNames.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardPage.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormKeys.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace
{

// A pick longer than this is cut and ends with "\".
constexpr int QuickPick_MaximumLength = 234;

// The box shows this text while no folder is chosen. The check accepts it as valid, the select
// button refuses it, and AddPick drops it from the menu, so a change here reaches all three.
bool folderStep_IsPlaceholder(const QString &text)
{
    return text.compare(UiText_NotSelected(), Qt::CaseInsensitive) == 0;
}

// A name from the add-on's name candidates, usable as one folder name: the
// name check's cleaning, then without the trailing dots and blanks Windows
// drops, and never "." or ".." (which would leave the folder it is put in).
QString folderStep_PickName(const QString &candidate, bool forFolder)
{
    // The name check returns its cleaned text in result, which is taken only when the candidate
    // itself fails.
    QString cleaned = candidate;
    QString result;
    if (!Name_Validate(candidate, true, result))
        cleaned = result;
    // Text for a name or title box keeps its trailing dots and blanks; the trimming below matters
    // for folder names alone.
    if (!forFolder)
        return cleaned;
    // Dots and blanks can alternate, so they go one at a time: "Foo. ." loses ".", then the blank,
    // then ".", and ends as "Foo". A name of dots alone ends empty, and cmdQuickPicks_Click skips
    // it.
    while (!cleaned.isEmpty() && (cleaned.endsWith(QLatin1Char('.')) || cleaned.endsWith(QLatin1Char(' '))))
        cleaned.chop(1);
    return cleaned;
}

} // namespace

// --- Events -------------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::wire(const QString &role, QObject *control,
                                        const std::function<QList<QMetaObject::Connection>()> &connect)
{
    // Connections are kept per role, so a role has one live set at a time. The first call for a
    // role creates an empty entry here. When the same control comes again, its connections stand
    // and the method leaves, so running Events_Connect repeatedly does not make one click fire
    // twice.
    Wired &wired = m_wired[role];
    if (wired.control == control)
        return;
    // The former control's connections go before the new ones are made; otherwise a control that
    // no longer has this role would still drive the handlers.
    for (const QMetaObject::Connection &connection : std::as_const(wired.connections))
        QObject::disconnect(connection);
    wired.connections.clear();
    wired.control = control;
    // connect runs just for a control that exists, so the lambdas passed in may use their control
    // without a null test. With a null control the role is left empty until a later call brings
    // one.
    if (control)
        wired.connections = connect();
}

// Brings the connections in line with the controls the manager holds now, and can be repeated
// whenever those change. The lambdas call the handlers with no arguments from the signal, so a
// handler reads what it needs from the members.
void CInstallWizardSubFormManager::Events_Connect()
{
    wire(QStringLiteral("txtFolder"), txtFolder, [this] {
        QLineEdit *box = txtFolder;
        return QList<QMetaObject::Connection>{
            // The user's typing is an edit; text set by code is none (the
            // user's own text comes back through textChanged right after).
            connect(box, &QLineEdit::textEdited, this,
                    [this](const QString &text) {
                        // The flag and the text belong together. After the user types "C:\A",
                        // textChanged brings the same "C:\A" and the flag stays; when code then
                        // puts "D:\B" in the box, the texts differ and the flag is cleared. Text
                        // from code therefore does not count as a pending edit.
                        mboolFolderEdited = true;
                        msFolderEditedText = text;
                    }),
            connect(box, &QLineEdit::textChanged, this,
                    [this](const QString &text) {
                        if (text != msFolderEditedText)
                            mboolFolderEdited = false;
                    }),
            LineEdit_Enter_Connect(box, this, [this] { txtFolder_KeyPress(13); })};
    });
    wire(QStringLiteral("cmdSelectFolder"), cmdSelectFolder, [this] {
        return QList<QMetaObject::Connection>{
            connect(cmdSelectFolder.data(), &QAbstractButton::clicked, this, [this] {
                // A typed path must pass the check before the button acts on it. The Enter key
                // does not need this test, as txtFolder_KeyPress validates first itself.
                if (Folder_PendingEdit_Check())
                    cmdSelectFolder_Click();
            })};
    });
    wire(QStringLiteral("cmdQuickPicks"), cmdQuickPicks, [this] {
        return QList<QMetaObject::Connection>{connect(cmdQuickPicks.data(), &QAbstractButton::clicked, this,
                                                      [this] { cmdQuickPicks_Click(); })};
    });
    wire(QStringLiteral("cmdChangeCategory"), cmdChangeCategory, [this] {
        return QList<QMetaObject::Connection>{connect(cmdChangeCategory.data(), &QAbstractButton::clicked,
                                                      this, [this] { cmdChangeCategory_Click(); })};
    });
    wire(QStringLiteral("cboPictureFilter"), cboPictureFilter, [this] {
        return QList<QMetaObject::Connection>{connect(cboPictureFilter.data(),
                                                      &QComboBox::currentIndexChanged, this,
                                                      [this] { cboPictureFilter_Click(); })};
    });
    wire(QStringLiteral("cmdClipboard"), cmdClipboard, [this] {
        return QList<QMetaObject::Connection>{
            connect(cmdClipboard.data(), &QAbstractButton::clicked, this, [this] { cmdClipboard_Click(); })};
    });
    wire(QStringLiteral("cmdOther"), cmdOther, [this] {
        return QList<QMetaObject::Connection>{
            connect(cmdOther.data(), &QAbstractButton::clicked, this, [this] { cmdOther_Click(); })};
    });
    // The picture has no click of its own: its mouse events are watched.
    if (m_watchedPicture != imagePicture) {
        // The filter is taken off the former picture first, so its mouse events stop reaching this
        // object once another picture is in use.
        if (m_watchedPicture)
            m_watchedPicture->removeEventFilter(this);
        m_watchedPicture = imagePicture;
        if (m_watchedPicture)
            m_watchedPicture->installEventFilter(this);
    }
}

// --- The folder box ----------------------------------------------------------------------------------

bool CInstallWizardSubFormManager::Form_ValidateFolder(QLineEdit *txtInput, const QString &sFolder_Constraint)
{
    // A page without a folder box has nothing to check and passes.
    if (!txtInput)
        return true;
    const QString text = txtInput->text().trimmed();
    // The placeholder passes too, so a user who has chosen nothing yet is not held in the box.
    // cmdSelectFolder_Click makes its own test for it.
    if (folderStep_IsPlaceholder(text))
        return true;
    QString path = UserPath_ToProgramPath(text);
    QString message;
    if (!Path_Validate(path, message)) {
        statusPrimary_Set(message);
        return false;
    }
    // An empty constraint allows any folder. The message shown here is a member, not an argument,
    // so it has to be set before the call.
    if (!sFolder_Constraint.isEmpty() && !Path_IsUnderFolder(path, sFolder_Constraint)) {
        statusPrimary_Set(sFolder_Constraint_Message);
        return false;
    }
    return true;
}

bool CInstallWizardSubFormManager::txtFolder_Validate()
{
    if (!txtFolder)
        return true;
    // Stays empty for kinds that have no root of their own, which turns the constraint test off.
    QString constraint;
    switch (enumAddonItemCategory) {
    case 0:
    case 1:
    case 4:
        constraint = SimObjectsFolder;
        break;
    case 5:
        if (frmHost) {
            // The page supplies four values, of which the constraint and its message are used. The
            // default folder and the title land in scratch variables because the call has to fill
            // them.
            QString scratchDefault, scratchTitle;
            frmHost->ConstraintFolderDetails_Get(scratchDefault, constraint, scratchTitle,
                                                 sFolder_Constraint_Message);
        }
        break;
    default:
        break;
    }
    // Passing the check settles the edit, so Folder_PendingEdit_Check does not validate the same
    // text again. On failure the flag stays set and the focus returns to the box, so the next
    // attempt is checked again.
    if (Form_ValidateFolder(txtFolder, constraint)) {
        mboolFolderEdited = false;
        return true;
    }
    Control_SetFocus(txtFolder);
    return false;
}

bool CInstallWizardSubFormManager::Folder_PendingEdit_Check()
{
    // Only text typed since the last successful check is validated. A folder put in the box by
    // code passes without a check.
    if (!txtFolder || !mboolFolderEdited)
        return true;
    return txtFolder_Validate();
}

void CInstallWizardSubFormManager::txtFolder_KeyPress(int KeyAscii)
{
    // 13 is the carriage return; the Enter connection in Events_Connect passes it as a fixed
    // value.
    if (KeyAscii != 13)
        return;
    if (!txtFolder_Validate())
        return;
    // A page without the select button gets the check alone.
    if (Control_Exists(cmdSelectFolder))
        cmdSelectFolder_Click();
}

void CInstallWizardSubFormManager::cmdSelectFolder_Click()
{
    if (!txtFolder || !frmHost)
        return;
    const QString text = txtFolder->text().trimmed();
    // Needed although the text may have been validated, because validation lets the placeholder
    // through.
    if (folderStep_IsPlaceholder(text)) {
        statusPrimary_Set(QStringLiteral("Please select a valid folder first."));
        return;
    }
    // The check converted its own copy of the text, so the box still holds the user's form of the
    // path and is converted again here.
    frmHost->Folder_UpdateForCurrentStep(UserPath_ToProgramPath(text));
}

// --- Quick Picks -----------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::AddPick(frmContextMenus *host, qint16 &index, QuickPicks &picks,
                                           QString pick)
{
    // Callers may pass an empty pick when a name gives no folder; it is dropped here and leaves no
    // gap in the menu.
    if (folderStep_IsPlaceholder(pick) || !Value_HasContent(pick))
        return;
    // The cut comes before the duplicate test. A pick of 300 characters keeps its first 234 and
    // gets its closing backslash, so two long picks that differ only after that point become one
    // entry.
    if (pick.size() > QuickPick_MaximumLength)
        pick = Path_AddBackslash(pick.left(QuickPick_MaximumLength));
    // An "&" shows as itself, not as an access key.
    QString caption = pick;
    // The pick itself keeps its single "&": "A&B\" is shown as "A&&B\" and stored as "A&B\".
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (const QString &known : std::as_const(picks.captions))
        if (known.compare(caption, Qt::CaseInsensitive) == 0)
            return;
    // Captions and values grow together and share their positions; quickPicks_Show relies on this
    // to get from the chosen caption back to the pick.
    picks.captions.append(caption);
    picks.values.append(pick);
    mnuItems_Item_Set(host, index, caption, false, false);
}

QString CInstallWizardSubFormManager::quickPicks_Show(frmContextMenus *host, const QuickPicks &picks,
                                                      QWidget *anchor)
{
    // The choice comes back in Tag as a caption. Clearing it first makes a menu closed without a
    // choice read as empty.
    host->Tag.clear();
    QWidget *caller = frmHost ? static_cast<QWidget *>(frmHost.data()) : anchor;
    // The menu opens at the anchor's lower left corner, or at the mouse pointer when there is no
    // anchor.
    const QPoint below = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos();
    host->PopupMenu_Show(caller, host->mnuBlank, below);
    const QString chosen = host->Tag;
    if (chosen.isEmpty())
        return QString();
    // The caption has doubled "&" signs, so it must not be used as a path. Its position gives the
    // value; a caption that is not in the list gives an empty string, as if nothing was chosen.
    const int at = picks.captions.indexOf(chosen);
    return at >= 0 ? picks.values.at(at) : QString();
}

void CInstallWizardSubFormManager::cmdQuickPicks_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdQuickPicks_Click");
    ::CAddonInstallationDetails *plan = CAddonInstallationDetails.get();
    // Without a plan or a candidate list the names are empty, and picks can still come from the
    // group's own folders.
    const QStringList names =
        plan && plan->colAddonNamePossibilities ? *plan->colAddonNamePossibilities : QStringList();
    const qint32 kind = enumAddonItemCategory;
    // Kind 11 leaves here without a message and without building a menu, so not even a remembered
    // first pick is offered.
    if (kind == 11 && names.isEmpty())
        return;

    std::unique_ptr<frmContextMenus> host(new frmContextMenus);
    QuickPicks picks;
    qint16 index = 0;
    const auto offer = [&](const QString &pick) {
        Guard_Step(frmHost, [&] { AddPick(host.get(), index, picks, pick); });
    };
    // The first folder found is remembered in a member that outlives this call. If it was "A\" and
    // the default folder later becomes "B\", the menu lists "A\" first and "B\" after it. While
    // both are equal, AddPick drops the second one.
    const auto candidate = [&](const QString &folder) {
        if (msQuickPicks_FirstPick.isEmpty())
            msQuickPicks_FirstPick = folder;
        offer(folder);
    };
    // Offered before the rest so that it heads the menu. On the first call it is empty and AddPick
    // ignores it.
    offer(msQuickPicks_FirstPick);

    // The group's own candidates.
    QString missionFolderName;
    Guard_Step(frmHost, [&] {
        switch (kind) {
        case 0:
            if (frmHost && frmHost->mCSelectedTabAircraft)
                candidate(frmHost->mCSelectedTabAircraft->sAircraftDefaultFolder);
            break;
        case 1:
        case 4: {
            if (frmHost && kind == 1 && frmHost->mCSelectedTabPanel)
                candidate(frmHost->mCSelectedTabPanel->sPanelDefaultFolder);
            if (frmHost && kind == 4 && frmHost->mCSelectedTabSound)
                candidate(frmHost->mCSelectedTabSound->sSoundDefaultFolder);
            // One call fills both lists, and the loop below uses the one that fits the kind.
            QStringList panelFolders, soundFolders;
            if (plan && plan->CAircraftMetaGroup)
                plan->CAircraftMetaGroup->GetAllDefaultAircraftPanelAndSoundFolders(panelFolders,
                                                                                    soundFolders);
            for (const QString &folder : kind == 1 ? panelFolders : soundFolders)
                if (Value_HasContent(folder))
                    candidate(folder);
            break;
        }
        case 5: {
            const auto &group = frmHost ? frmHost->mCSelectedTabTextureGroup : nullptr;
            // Compatible aircraft folders are offered just when a new variant is to be created.
            // Names add nothing for kind 5, so otherwise a remembered first pick is all it can
            // show.
            if (group && group->boolCreateNewAircraftVariant) {
                QStringList folders;
                group->Array_sarrayCompatibleAircraftFolders_Get(folders);
                for (const QString &folder : std::as_const(folders))
                    if (Value_HasContent(folder))
                        candidate(folder);
            }
            break;
        }
        case 8:
            if (frmHost && frmHost->mCSelectedTabMissionGroup) {
                // No pick is made here. The mission's folder name is kept for the names loop,
                // which places it below each candidate; the other two parts are dropped.
                QString folder, category;
                MissionPath_Parts_Get(frmHost->mCSelectedTabMissionGroup->sZIPFolderEntry, folder, category,
                                      missionFolderName, true);
            }
            break;
        default:
            break;
        }
    });

    // The base folder of picks made from names.
    QString base;
    Guard_Step(frmHost, [&] {
        QString folder;
        // The lookup fills folder and reports whether it found one; otherwise the general folder
        // for that kind serves. Kinds other than 1, 2 and 4 leave base empty, and the loop below
        // does not read it for them.
        if (kind == 1)
            base = CPanelMgr::Panel_Folder_DefaultInstallation_Get(folder) ? folder : AirplanesFolder;
        else if (kind == 4)
            base = CSoundMgr::Sound_Folder_DefaultInstallation_Get(folder) ? folder : AirplanesFolder;
        else if (kind == 2)
            base = CSceneryMgr().Scenery_Folder_DefaultInstallation_Get(folder) ? folder : AddonSceneryFolder;
    });

    // Picks made from the add-on's name candidates.
    const bool titleMode = boolSceneryQuickPicksIsForTitle;
    for (const QString &name : names) {
        Guard_Step(frmHost, [&] {
            const bool forFolder = kind != 11 && !(kind == 2 && titleMode);
            const QString cleaned = folderStep_PickName(name, forFolder);
            // An empty name would turn base + name into the base folder itself, so it must not
            // become a pick.
            if (forFolder && cleaned.isEmpty())
                return;
            QString pick;
            switch (kind) {
            case 0:
                if (frmHost && frmHost->mCSelectedTabAircraft) {
                    // The category part comes from the aircraft's present configuration file, and
                    // the aircraft's own method joins it with the new name into a unique folder.
                    const CAircraft &aircraft = *frmHost->mCSelectedTabAircraft;
                    pick = aircraft.Folder_Aircraft_Unique_Get(
                        AircraftPath_Part_Get(aircraft.sConfigurationFile, 7, false), cleaned);
                }
                break;
            case 1:
            case 4:
                if (!base.isEmpty())
                    pick = Path_AddBackslash(Folder_Unique_Get(base + cleaned, true));
                break;
            case 2:
                // In title mode the cleaned name itself is the pick; otherwise it becomes a unique
                // folder below base. The candidate "Foo." is thus offered as "Foo." for a title
                // and built from "Foo" for a folder.
                if (titleMode)
                    pick = cleaned;
                else if (!base.isEmpty())
                    pick = Path_AddBackslash(Folder_Unique_Get(base + cleaned, true));
                break;
            case 8: {
                QString category, mission;
                // The candidate takes the category's place: with "Alps" and a mission folder "M1"
                // the path is MissionsFolder + "Alps\M1\". The call returns the folder in pick;
                // category and mission are not used.
                MissionPath_Parts_Get(MissionsFolder + Path_AddBackslash(cleaned) + missionFolderName +
                                          QStringLiteral("\\"),
                                      pick, category, mission, true);
                break;
            }
            case 11:
                pick = cleaned;
                break;
            default:
                break;
            }
            AddPick(host.get(), index, picks, pick);
        });
    }

    // The menu opens below the box its choice will go into, or below the Quick Picks button if
    // that box is missing.
    QWidget *anchor = txtFolder;
    if (kind == 11)
        anchor = txtAddonName;
    else if (titleMode && frmHost)
        anchor = frmHost->findChild<QWidget *>(QStringLiteral("txtSceneryLibraryTitle"));
    if (picks.values.isEmpty()) {
        statusPrimary_Set(QStringLiteral("No Quick Picks available."));
        return;
    }
    const QString chosen = quickPicks_Show(host.get(), picks, anchor ? anchor : cmdQuickPicks.data());
    host.reset();
    // The popup may outlast the page, so frmHost is tested again before anything is written to it.
    if (chosen.isEmpty() || !frmHost)
        return;
    Guard_Step(frmHost, [&] {
        if (kind == 11) {
            if (txtAddonName)
                txtAddonName->setText(chosen);
        } else if (titleMode) {
            // A title goes into its box and then the wizard is asked to advance. The title flag is
            // tested for every kind except 11, so it must be off whenever a folder is wanted.
            if (auto *title = frmHost->findChild<QLineEdit *>(QStringLiteral("txtSceneryLibraryTitle")))
                title->setText(chosen);
            Form_AutomaticallyAdvanceWizardToNextStep(false);
        } else {
            frmHost->Folder_UpdateForCurrentStep(chosen);
        }
    });
}

QString CInstallWizardSubFormManager::PickList_Choose(const QStringList &candidates, QWidget *anchor,
                                                      bool &anyOffered)
{
    std::unique_ptr<frmContextMenus> host(new frmContextMenus);
    QuickPicks picks;
    qint16 index = 0;
    for (const QString &candidate : candidates)
        Guard_Step(frmHost, [&] { AddPick(host.get(), index, picks, candidate); });
    // Lets the caller tell an empty list, which deserves a message, from a menu the user closed,
    // which does not. Both return an empty string.
    anyOffered = !picks.values.isEmpty();
    return anyOffered ? quickPicks_Show(host.get(), picks, anchor) : QString();
}

void CInstallWizardSubFormManager::cmdChangeCategory_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdChangeCategory_Click");
    // The folders are loaded on first need and reused while the list is not empty.
    if (AircraftFolders.isEmpty())
        AircraftFolders_Load();
    QStringList categories;
    // Several aircraft folders can share a category; AddPick drops the repeats, so the raw list
    // may hold duplicates.
    for (const QString &folder : std::as_const(AircraftFolders))
        Guard_Step(frmHost, [&] { categories << AircraftPath_Part_Get(folder, 7, true); });
    bool anyOffered = false;
    const QString chosen = PickList_Choose(categories, cmdChangeCategory, anyOffered);
    if (!anyOffered) {
        statusPrimary_Set(QStringLiteral("No categories are available."));
        return;
    }
    // The menu can open without a selected aircraft, but a choice is applied just for kind 0 with
    // one selected.
    if (chosen.isEmpty() || enumAddonItemCategory != 0 || !frmHost || !frmHost->mCSelectedTabAircraft)
        return;
    Guard_Step(frmHost, [&] {
        // Only the category part directly below the simulator's aircraft root
        // changes: the same name elsewhere in the path (a simulator folder
        // named after a category) stays.
        const QString folder = frmHost->mCSelectedTabAircraft->sAircraftDefaultFolder;
        const QString current = AircraftPath_Part_Get(folder, 7, true);
        const QString root = Path_AddBackslash(SimObjectsFolder);
        if (current.isEmpty() || !folder.startsWith(root, Qt::CaseInsensitive))
            return;
        const QString below = folder.mid(root.size());
        // The match must end at a backslash or at the end of the path, so the category "Cat" does
        // not match a folder "Cats\Plane\".
        if (!below.startsWith(current, Qt::CaseInsensitive) ||
            (below.size() > current.size() && below.at(current.size()) != QLatin1Char('\\')))
            return;
        // With root "R\", folder "R\Cat\Plane\" and current "Cat", below is "Cat\Plane\" and its
        // rest from position 3 is "\Plane\". Choosing "New" gives "R\New\Plane\". The rest brings
        // its own leading backslash, so none is added.
        frmHost->Folder_UpdateForCurrentStep(root + chosen + below.mid(current.size()));
    });
}
