// The handlers of the controls the hosts hand to the add-on presenter: the
// filters and their reset buttons, the search bar, rebuild and import
// options, the editable details, the labels that copy their text, the
// picture, the scenery parameters, the measuring box, and the enabling of the
// add-on list's popup entries.
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/modAddonReinstall.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "database/modAddonHistory.h"
#include "database/modAddonMaster_Edits.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modTextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The caption of a popup entry without its key text ("Rena&me..." of
// "Rena&me..." + Tab + "F2").
QString menuCaption_WithoutKeys(const QString &caption)
{
    // Qt separates a menu entry's text from its shortcut text with a tab. A caption without one
    // gives -1 here and comes back whole, so "Validate" stays "Validate".
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    return tab < 0 ? caption : caption.left(tab);
}

// Gives the document behind either kind of multi-line box. A line edit, any other widget or a null
// pointer gives nullptr, and the callers use that result to tell whether there is an undo history
// to look at.
QTextDocument *textBox_Document(QWidget *box)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->document();
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->document();
    return nullptr;
}

} // namespace

// --- Wiring ---------------------------------------------------------------------------------

void CAddonPresentationManager::Setup_Events()
{
    // Both helpers skip a null control, so a host may leave out controls it does not have. The
    // handler is called through a member pointer without arguments, which drops the signal's own
    // checked or index value.
    auto onClick = [this](QAbstractButton *button, void (CAddonPresentationManager::*handler)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    // A combo box emits activated when the user picks an entry, even the current one, but not when
    // code calls setCurrentIndex. Filling the lists therefore starts no rebuild, and the reset
    // handlers below must call the choice handler themselves.
    auto onChoice = [this](QComboBox *combo, void (CAddonPresentationManager::*handler)()) {
        if (combo)
            connect(combo, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    };
    onChoice(cboAddonDateFilter, &CAddonPresentationManager::cboAddonDateFilter_Click);
    onChoice(cboAddonInstallationCategory, &CAddonPresentationManager::cboAddonInstallationCategory_Click);
    onChoice(cboAddonTypeCategory, &CAddonPresentationManager::cboAddonTypeCategory_Click);
    onChoice(cboAddonRating, &CAddonPresentationManager::cboAddonRating_Click);
    onClick(cmdResetFilter, &CAddonPresentationManager::cmdResetFilter_Click);
    onClick(cmdResetDateFilter, &CAddonPresentationManager::cmdResetDateFilter_Click);
    onClick(cmdResetStatusFilter, &CAddonPresentationManager::cmdResetStatusFilter_Click);
    onClick(cmdSearch, &CAddonPresentationManager::cmdSearch_Click);
    onClick(cmdResetSearchFilter, &CAddonPresentationManager::cmdResetSearchFilter_Click);
    onClick(cmdRebuild, &CAddonPresentationManager::cmdRebuild_Click);
    onClick(cmdImportOptions, &CAddonPresentationManager::cmdImportOptions_Click);
    onClick(cmdSceneryParameters, &CAddonPresentationManager::cmdSceneryParameters_Click);

    if (cboSearchBarCriteria) {
        // In an editable combo box the key presses can arrive at the inner line edit instead of
        // the combo box, so the filter watches both. eventFilter accepts either object as the
        // sender.
        cboSearchBarCriteria->installEventFilter(this);
        if (cboSearchBarCriteria->lineEdit())
            cboSearchBarCriteria->lineEdit()->installEventFilter(this);
    }
    for (QLabel *label : {lblDateInstalled.data(), lblSource_Name.data(), lblSource_Size.data(),
                          lblSource_Total_Files.data(), lblSource_Type.data(), imagePicture.data()})
        if (label)
            label->installEventFilter(this);

    detailBox_Watch(txtAuthors, &CAddonPresentationManager::txtAuthors_Change);
    detailBox_Watch(txtAddonDescription, &CAddonPresentationManager::txtAddonDescription_Change);
    detailBox_Watch(txtAddonHistoryDescription, &CAddonPresentationManager::txtAddonHistoryDescription_Change);
    detailBox_Watch(txtAddonName, &CAddonPresentationManager::txtAddonName_Change);
    // A line edit reports the end of editing through editingFinished. The multi-line boxes have no
    // such signal, so for them the event filter waits for the loss of focus. Both ways end in
    // txtAuthors_Validate.
    if (auto *line = qobject_cast<QLineEdit *>(txtAuthors.data()))
        connect(line, &QLineEdit::editingFinished, this, [this] { txtAuthors_Validate(); });
    else if (txtAuthors)
        txtAuthors->installEventFilter(this);

    // The file boxes show a long path shortened, with the whole path as tool tip.
    for (QWidget *box : {txtAddonItemCurrentFile.data(), txtAddonItemPreferredFile.data(),
                         txtSceneryLibraryFolder.data(), txtSceneryLibraryTitle.data()}) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            connect(line, &QLineEdit::textChanged, this, [this, box] { detailBox_FitToTwin(box); });
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            connect(plain, &QPlainTextEdit::textChanged, this, [this, box] { detailBox_FitToTwin(box); });
    }
    // The hidden box is the shared measuring twin: detailBox_FitToTwin copies a file box onto it,
    // and this connection then runs the fitting.
    if (auto *twin = qobject_cast<QLineEdit *>(txtHiddenUtility.data()))
        connect(twin, &QLineEdit::textChanged, this, [this] { txtHiddenUtility_Change(); });
}

// Calls the handler for the user's own edits of the box only: a line edit
// reports them itself; a multi-line box has an undo history only after the
// user typed (the program's fills replace the whole text and clear it).
void CAddonPresentationManager::detailBox_Watch(QWidget *textBox, void (CAddonPresentationManager::*handler)())
{
    // textEdited is not emitted by setText, so line edits need neither the m_filling mark nor the
    // undo test that the multi-line boxes use.
    if (auto *line = qobject_cast<QLineEdit *>(textBox)) {
        connect(line, &QLineEdit::textEdited, this, [this, handler] { (this->*handler)(); });
    } else if (QTextDocument *document = textBox_Document(textBox)) {
        connect(document, &QTextDocument::contentsChanged, this, [this, textBox, handler] {
            if (detailBox_IsUserEdit(textBox))
                (this->*handler)();
        });
    }
}

// Tells typing from filling for the multi-line boxes. A line edit gives false here because it has
// no document; its edits do not pass through this test.
bool CAddonPresentationManager::detailBox_IsUserEdit(QWidget *textBox) const
{
    if (!textBox || textBox == m_filling)
        return false;
    const QTextDocument *document = textBox_Document(textBox);
    // Redo counts as well: when the user undoes the first and only edit, nothing is left to undo
    // but one step can be redone, and that change must still reach the handler.
    return document && (document->isUndoAvailable() || document->isRedoAvailable());
}

// Program code should set the text of a watched multi-line box through this method, so that the
// change is not taken for typing and written back to the tables.
void CAddonPresentationManager::DetailBox_Text_Fill(QWidget *textBox, const QString &text)
{
    if (!textBox)
        return;
    // The earlier mark is kept and put back at the end, so a fill started during another fill does
    // not remove the outer one's protection.
    QWidget *before = m_filling;
    m_filling = textBox;
    TextBox_Text_Set(textBox, text);
    // Without this, an undo step left over from the fill or from earlier typing would make the
    // next change by the program look like a user edit.
    if (QTextDocument *document = textBox_Document(textBox))
        document->clearUndoRedoStacks();
    m_filling = before;
}

// Receives the events of the objects registered in Setup_Events. Returning true ends the event
// here; everything else goes on to the base class, which lets the widget handle it as usual.
bool CAddonPresentationManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && cboSearchBarCriteria &&
        (watched == cboSearchBarCriteria || watched == cboSearchBarCriteria->lineEdit())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboSearchBarCriteria_KeyPress(13);
            // The key is consumed, so the combo box does not also apply its own handling of Return
            // to the text just searched for.
            return true;
        }
    } else if (type == QEvent::FocusOut && watched == txtAuthors) {
        txtAuthors_Validate();
    } else if (watched == imagePicture && imagePicture) {
        // The picture is tested before the general label branch, as it is a QLabel too and would
        // otherwise be treated as text to copy. A right press opens the popup menu and is
        // consumed; a left click acts on release and the event still passes on.
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            Picture_PopupMenu_Show(imagePicture, frmHost, 2);
            return true;
        }
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            imagePicture_Click();
    } else if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The detail labels copy their text.
        if (auto *label = qobject_cast<QLabel *>(watched); label && !label->text().isEmpty())
            Clipboard_Text_Set(label->text());
    }
    return QObject::eventFilter(watched, event);
}

// --- Filters and search --------------------------------------------------------------------------

void CAddonPresentationManager::cboAddonDateFilter_Click()
{
    // The pattern of the filter handlers: nothing happens while the presenter has switched off the
    // effect of changes, or while the form's controls are busy. The new value is stored before the
    // rebuild, which otherwise would run with the old one.
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    lngDaysOldLimiter = ComboBox_DateFilter_PeriodGet(cboAddonDateFilter);
    cmdResetDateFilter_SetEnabled();
    Form_Rebuild(false, false);
}

void CAddonPresentationManager::cboAddonInstallationCategory_Click()
{
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    // The field is handed over as the target of the chosen status, so it must be set by this call
    // before Form_Rebuild starts.
    ComboBox_AddonStatusFilter_StatusGet(cboAddonInstallationCategory, enumAddonInstallationCategory);
    Form_Rebuild(false, false);
}

void CAddonPresentationManager::cboAddonTypeCategory_Click()
{
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    ComboBox_CategoryFilter_CategoryGet(cboAddonTypeCategory, enumAddonTypeCategory);
    cmdResetFilter_SetEnabled();
    // The first argument is true just for the import host. In the other hosts a change of category
    // rebuilds with the same arguments as the date and status filters.
    Form_Rebuild(enumHostClient == AddonHost_Import, false);
}

// Selects the first entry and then runs the choice handler by hand, because setCurrentIndex does
// not emit activated. The guards of that handler apply to the reset as well. The date and status
// resets work the same way.
void CAddonPresentationManager::cmdResetFilter_Click()
{
    if (!cboAddonTypeCategory)
        return;
    cboAddonTypeCategory->setCurrentIndex(0);
    cboAddonTypeCategory_Click();
}

void CAddonPresentationManager::cmdResetDateFilter_Click()
{
    if (!cboAddonDateFilter)
        return;
    cboAddonDateFilter->setCurrentIndex(0);
    cboAddonDateFilter_Click();
}

void CAddonPresentationManager::cmdResetStatusFilter_Click()
{
    if (!cboAddonInstallationCategory)
        return;
    cboAddonInstallationCategory->setCurrentIndex(0);
    cboAddonInstallationCategory_Click();
}

void CAddonPresentationManager::cmdSearch_Click()
{
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    Form_Rebuild(true, false);
}

void CAddonPresentationManager::cboSearchBarCriteria_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        cmdSearch_Click();
}

void CAddonPresentationManager::cmdResetSearchFilter_Click()
{
    // The text is emptied first, so the search that follows runs without a criterion and goes
    // through the same guards as the search button.
    if (cboSearchBarCriteria)
        cboSearchBarCriteria->setCurrentText(QString());
    cmdSearch_Click();
}

void CAddonPresentationManager::cmdRebuild_Click()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    Form_Rebuild(false, true);
}

void CAddonPresentationManager::cmdImportOptions_Click()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    CFormBase *options = Forms_Create(QStringLiteral("frmAddons_ImportOptions"));
    if (!options)
        return;
    // The modal window runs its own event loop, in which the form may be deleted. QPointer turns
    // null in that case, whereas the plain pointer would dangle.
    QPointer<CFormBase> window(options);
    options->Form_PrepareToShow();
    options->Form_ShowModal();
    // A window gone without answering counts as cancelled; either way it is unloaded.
    const bool cancelled = !window || window->mboolExitTypeCancel;
    if (window) {
        // The flag has to be set before Form_Unload, which is the call that follows it. The cancel
        // state was read earlier, while the window still existed.
        window->mboolPerformTrueUnload = true;
        window->Form_Unload();
    }
    if (cancelled)
        return;
    // The host's flag is read by name after the dialog has closed, so an abort raised while it was
    // open also prevents the rebuild.
    bool aborted = Form_Member_Get(frmHost, "boolClientAbortedProcess").toBool();
    if (!aborted)
        Form_Rebuild(false, true, aborted, true);
}

// --- Editable details ------------------------------------------------------------------------------

std::shared_ptr<CAddon_ItemGroup> CAddonPresentationManager::Addon_SelectedGroup_Get() const
{
    ::CControlMgr_lvwAddons &addons = *m_lvwAddons;
    // The stored count is a quick way out; the rows are then fetched and counted again, so
    // rows.first() is reached only with exactly one row. With none or several selected the result
    // is null, and the detail handlers write nothing.
    if (addons.lngSelectedItems_Total != 1)
        return nullptr;
    ::CControlMgr_lvwAddons::SelectedRows rows;
    if (addons.Items_Selected_Get(rows) != 1)
        return nullptr;
    return addons.Addon_Get(addons.ListKey_Get(rows.first()));
}

void CAddonPresentationManager::txtAuthors_Change()
{
    if (!boolAllowChangesToAffectData)
        return;
    const auto group = Addon_SelectedGroup_Get();
    if (!group)
        return;
    QString authors = TextBox_Text_Get(txtAuthors);
    // The group in memory follows each keystroke, even after a failed write has stopped the table
    // updates below.
    group->sAuthors = authors.trimmed();
    if (mboolDetailWriteFailed)
        return;
    // The history row of the installation, and in the windows over the
    // master table its master row (an add-on may lack the history row).
    bool written = AddonHistory_Authors_Update(group->lngKey, group->dteDateInstalled, authors);
    if (enumHostClient == AddonHost_WorkWith || enumHostClient == AddonHost_RemovalSelection) {
        QString master = TextBox_Text_Get(txtAuthors);
        // The update stands to the left of the || on purpose: it must run even when the history
        // row was already written. Swapped round, a successful history update would skip the
        // master row.
        written = AddonMaster_Authors_Update(group->lngKey, master) || written;
    }
    // Set only if no row took the text: a missing history row with a successful master update
    // still counts as written. Once set, the detail handlers for authors and both descriptions
    // stop writing, so typing does not repeat a failing update with every key.
    if (!written)
        mboolDetailWriteFailed = true;
}

// Runs when editing of the authors ends, not while typing, since trimming at each key would
// swallow the space just typed between two names.
void CAddonPresentationManager::txtAuthors_Validate()
{
    if (!boolAllowChangesToAffectData || !txtAuthors)
        return;
    const QString trimmed = TextBox_Text_Get(txtAuthors).trimmed();
    // The box is refilled only if trimming changed something, as " Smith " to "Smith"; a needless
    // refill would lose the undo history and the cursor position. The list's column is updated in
    // either case.
    if (trimmed != TextBox_Text_Get(txtAuthors))
        DetailBox_Text_Fill(txtAuthors, trimmed);
    m_lvwAddons->Item_UpdateAuthors(trimmed);
}

void CAddonPresentationManager::txtAddonDescription_Change()
{
    // The import host is handled before boolAllowChangesToAffectData is looked at; its own guard
    // is mboolGroup_AllowUpdate, tested in ImportGroup_Description_Update.
    if (enumHostClient == AddonHost_Import) {
        // The import window's description belongs to its group, never to a table.
        ImportGroup_Description_Update();
        return;
    }
    if (!boolAllowChangesToAffectData)
        return;
    const auto group = Addon_SelectedGroup_Get();
    if (!group)
        return;
    // Placed before the test for a failed write, so the change is announced to the forms even when
    // the table is no longer written.
    Forms_ChangeLevel_Set(50, frmHost);
    if (mboolDetailWriteFailed)
        return;
    if (!AddonDescription_Text_Update(group->lngKey, TextBox_Text_Get(txtAddonDescription), group->dteDateInstalled))
        mboolDetailWriteFailed = true;
}

void CAddonPresentationManager::txtAddonHistoryDescription_Change()
{
    // Both key and installation date are passed to the update below, as the history row belongs to
    // one installation of the add-on.
    if (enumHostClient != AddonHost_History || !boolAllowChangesToAffectData)
        return;
    const auto group = Addon_SelectedGroup_Get();
    if (!group)
        return;
    if (mboolDetailWriteFailed)
        return;
    QString description = TextBox_Text_Get(txtAddonHistoryDescription);
    if (!AddonHistoryDescription_Record_Update(group->lngKey, group->dteDateInstalled, description))
        mboolDetailWriteFailed = true;
}

void CAddonPresentationManager::txtAddonName_Change()
{
    if (enumHostClient == AddonHost_Import)
        ImportGroup_Name_Update();
}

void CAddonPresentationManager::ImportGroup_Name_Update()
{
    // The flag keeps changes to the box from reaching the group while updates are not allowed, and
    // the group may be null when the item list shows none.
    if (!mboolGroup_AllowUpdate || !m_lvwAddonItems->CAddon_ItemGroup)
        return;
    m_lvwAddonItems->CAddon_ItemGroup->sGroupName = TextBox_Text_Get(txtAddonName).trimmed();
    // Marks the import list as changed by the user; it is set only after the name has really been
    // stored in a group.
    mboolImportListWasCustomized = true;
}

void CAddonPresentationManager::ImportGroup_Description_Update()
{
    if (!mboolGroup_AllowUpdate || !m_lvwAddonItems->CAddon_ItemGroup)
        return;
    m_lvwAddonItems->CAddon_ItemGroup->sGroupDescription = TextBox_Text_Get(txtAddonDescription).trimmed();
}

void CAddonPresentationManager::cboAddonRating_Click()
{
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    // The group comes from the item list, not from Addon_SelectedGroup_Get, so the selection count
    // of the add-on list is checked separately below.
    const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
    // No add-on, or several: nothing to rate.
    if (!group || group->lngKey <= 0 || m_lvwAddons->lngSelectedItems_Total != 1)
        return;
    const qint32 rating = ComboBox_Rating_Get(cboAddonRating);
    // A negative value means no usable rating was chosen; zero passes and is stored like the
    // others.
    if (rating < 0)
        return;
    group->lngRating = rating;
    if (enumHostClient == AddonHost_History)
        LastResultFlag = AddonHistory_Rating_Update(mrsAddonHistory, group->lngKey, group->dteDateInstalled, rating);
    else
        LastResultFlag = AddonMaster_Rating_Update(mrsAddonMaster, group->lngKey, rating);
    // Both record sets are released whichever table was written, so neither stays open after the
    // update.
    mrsAddonHistory.reset();
    mrsAddonMaster.reset();
    m_lvwAddons->Item_UpdateRating(QString::number(group->lngRating));
}

// --- Picture, scenery parameters, measuring box -----------------------------------------------------

void CAddonPresentationManager::imagePicture_Click()
{
    if (!Form_InterfaceElementsFree(false) || !imagePicture)
        return;
    const QPixmap picture = Control_Picture_Get(imagePicture);
    if (!picture.isNull())
        Picture_ShowInScrollViewer(picture);
}

void CAddonPresentationManager::cmdSceneryParameters_Click()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    ::CControlMgr_lvwAddonItems &items = *m_lvwAddonItems;
    if (items.lngSelectedItems_Total != 1 || !items.CAddon_ItemGroup)
        return;
    // The group is asked for the item by the selected key, and the lookup may find nothing, hence
    // the null test before its parameters are used.
    const auto item = items.CAddon_ItemGroup->GetCAddon_ItemGivenKey(items.lngSelectedItemKey);
    if (!item)
        return;
    // Without a status bar of its own the manager reports in the main window's.
    CSceneryCfgMgr scenery;
    scenery.SceneryParameters_ShowDialog(0, item->colScenery_Parameters);
}

void CAddonPresentationManager::detailBox_FitToTwin(QWidget *textBox)
{
    if (!txtHiddenUtility || !textBox)
        return;
    // If the copy changes the twin's text, its textChanged signal runs txtHiddenUtility_Change
    // before this call returns. The tool tip must therefore be taken over afterwards, not before.
    Control_Appearance_CopyToTwin(textBox, txtHiddenUtility);
    textBox->setToolTip(txtHiddenUtility->toolTip());
}

void CAddonPresentationManager::txtHiddenUtility_Change()
{
    // Fitting can itself change the text of the hidden box, which emits textChanged again. The
    // flag ends that second call at once; without it the handler could call itself over and over.
    if (mboolHiddenUtilityChanging || !txtHiddenUtility)
        return;
    mboolHiddenUtilityChanging = true;
    Control_Text_FitWithEllipsis(txtHiddenUtility, frmHost, true);
    mboolHiddenUtilityChanging = false;
}

// --- Request queue and popup entries ------------------------------------------------------------

void CAddonPresentationManager::timerProcessQueue_Timer()
{
    if (colProcessQueue)
        colProcessQueue->tick();
}

// The result is true when the entry must be disabled, not when it may be used. With nothing
// selected every entry is disabled; a caption not named below stays enabled.
bool CAddonPresentationManager::MenuItem_SetDisableStatus(
    const QString &sMenuItemName, const ::CControlMgr_lvwAddons::SelectedRows &sarrayItems_Selected,
    qint32 lngItems_Selected_Total)
{
    if (lngItems_Selected_Total <= 0)
        return true;
    qint32 installed = 0, cabinet = 0;
    // Fills the two counts that the entries below are judged by. They are taken once for the whole
    // selection.
    m_lvwAddons->Items_TallyStatus(sarrayItems_Selected, installed, cabinet);
    const QString caption = menuCaption_WithoutKeys(sMenuItemName);
    // One installed add-on is enough to enable this entry: three rows with one installed give
    // installed = 1, so the result is false.
    if (caption == QLatin1String("Move to File &Cabinet"))
        return installed == 0;
    // Works the other way round: a single add-on in the cabinet disables the entry, however many
    // other rows are selected.
    if (caption == QLatin1String("Remove Addon Record&s"))
        return cabinet > 0;
    if (caption == QLatin1String("&Reinstall")) {
        // Kept in the File Cabinet, or installed with files left in its archive.
        if (cabinet > 0)
            return false;
        // The counts settle the simple cases first, so the add-ons are looked up one by one only
        // when some are installed and none is in the cabinet.
        if (installed == 0)
            return true;
        for (const QStringList &row : sarrayItems_Selected) {
            const std::shared_ptr<CAddon_ItemGroup> group =
                m_lvwAddons->Addon_Get(m_lvwAddons->ListKey_Get(row));
            // The first add-on that can be reinstalled enables the entry for the whole selection.
            // A row whose group is not found is passed over.
            if (group && Addon_IsReinstallable(*group))
                return false;
        }
        return true;
    }
    // These act on a single add-on: one selected row gives false and enables them, two or more
    // disable them. Merging, below, needs exactly two.
    if (caption == QLatin1String("Rena&me...") || caption == QLatin1String("Validate"))
        return lngItems_Selected_Total != 1;
    if (caption == QLatin1String("Merge..."))
        return lngItems_Selected_Total != 2;
    return false;
}
