// The document list's popup menu and the commands behind it.
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwDocItems.h"

#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modMessages.h"
#include "startup/modApp.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modDocumentsList.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <memory>

namespace {

// These captions are also the command identifiers: PopupMenu_Command compares the chosen caption
// with the whole string, the ampersand and the tabbed key hint included. Changing a text here
// changes both the entry and the test, but a literal typed elsewhere would no longer match.
const QString DocMenu_ViewDocuments = QStringLiteral("View Documents");
const QString DocMenu_ViewImages = QStringLiteral("View Images");
const QString DocMenu_CustomView = QStringLiteral("Custom View...");
const QString DocMenu_Open = QStringLiteral("&Open");
const QString DocMenu_View = QStringLiteral("&View");
const QString DocMenu_Properties = QStringLiteral("Prop&erties");
const QString DocMenu_SelectAll = QStringLiteral("Select &All\tCtrl-A");
const QString DocMenu_SelectNone = QStringLiteral("Select &None");
const QString DocMenu_InvertSelection = QStringLiteral("In&vert Selection");

// The custom view's prompt asks the manager to check what the user types.
class DocItems_CustomViewWindow : public IDocumentsListWindow
{
public:
    explicit DocItems_CustomViewWindow(CControlMgr_lvwDocItems &manager) : m_manager(manager) {}
    QWidget *Form_Widget() override { return m_manager.frmHost; }
    // The interface requires this and the next three overrides, but they do nothing here: this
    // adapter only lends its prompt the host widget and the manager's check.
    void Form_Addon_DocumentFiles_Get(DocumentSelection &) override {}
    void lvwDocuments_Build() override {}
    void lvwDocuments_MouseDown(int, int, int, int) override {}
    void statusbarForm_DriveAttributes_ShowFE() override {}
    bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, QString &sOriginalItemName) override
    {
        return m_manager.ValidateItemName(sNewItemName, sValidationMessage, sOriginalItemName);
    }

private:
    // Not owned. The adapter is a local of PopupMenu_Command, a member of this same manager, so
    // the reference holds for as long as the prompt runs.
    CControlMgr_lvwDocItems &m_manager;
};

} // namespace

// Reads the selection once, before the menu opens. The same keys and count decide the entries'
// flags and are later handed to PopupMenu_Command, so the command acts on the rows that were
// selected when the menu was built.
void CControlMgr_lvwDocItems::PopupMenu_Show(int shift)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub mlvwDocumentItems_MouseDown"));
    QStringList keys;
    const qint32 count = Items_Selected_Get(keys);
    qint32 sounds = 0, pictures = 0, archives = 0;
    lvwDocumentItems_SelectedItems_TallyTypes(keys, sounds, pictures, archives);

    QString caption;
    guard.step([&] {
        // A fresh popup host for this popup only.
        std::unique_ptr<frmContextMenus> menu(new frmContextMenus);
        // The unique_ptr owns the menu. If closing also deleted it, the pointer would delete it a
        // second time.
        menu->setAttribute(Qt::WA_DeleteOnClose, false);
        // One running index for all entries: the view kinds come first, and each later call
        // continues from where the one before left n.
        qint16 n = 0;
        lvwDocuments_ViewMenu_Build(qint16(enumDocListViewType), menu.get(), n);
        mnuItems_Item_Set(menu.get(), n, DocMenu_Open, false, count == 0);
        // View is left out for kind 0. Its flag depends on the picture tally, not on the row
        // count: with three text files selected in a custom view, count is 3 and pictures is 0, so
        // Open has its flag clear while View has it set.
        if (enumDocListViewType == 1 || enumDocListViewType == 2)
            mnuItems_Item_Set(menu.get(), n, DocMenu_View, false, pictures == 0);
        mnuItems_Item_Set(menu.get(), n, DocMenu_Properties, false, count == 0);
        mnuItems_Item_Set(menu.get(), n, QStringLiteral("-"), false, false);
        mnuItems_Item_Set(menu.get(), n, DocMenu_SelectAll, false, false);
        mnuItems_Item_Set(menu.get(), n, DocMenu_SelectNone, false, false);
        mnuItems_Item_Set(menu.get(), n, DocMenu_InvertSelection, false, false);
        // frmHost is a QPointer and turns null when the host is gone or was never set; the list
        // then serves as owner.
        QWidget *owner = frmHost ? frmHost.data() : static_cast<QWidget *>(mlvwDocumentItems.data());
        caption = FileList_Menu_Show(menu.get(), owner);
    });
    // The caption is still empty if the step above failed before assigning it. The menu is already
    // destroyed here, as its pointer ended with that step, so a command may open windows or
    // rebuild the list without it.
    if (!caption.isEmpty())
        guard.step([&] { PopupMenu_Command(caption, keys, count, shift); });
}

void CControlMgr_lvwDocItems::PopupMenu_Command(const QString &caption, const QStringList &keys, qint32 count,
                                                int shift)
{
    // The three selection commands return before the checks below, because they touch no files and
    // need no confirmation.
    if (caption == DocMenu_SelectAll) {
        Items_SelectAll();
        return;
    }
    if (caption == DocMenu_SelectNone) {
        Items_SelectNone();
        return;
    }
    if (caption == DocMenu_InvertSelection) {
        Items_InvertSelection();
        return;
    }
    // The documents of a recorded add-on are opened only while it is recorded.
    const bool onDocuments =
        caption == DocMenu_Open || caption == DocMenu_View || caption == DocMenu_Properties;
    // Without a presenter, as in a host that sets the members itself, this check is skipped and
    // the command goes on.
    if (onDocuments && CAddonPresentationManager && !CAddonPresentationManager->Addons_Selected_AreCurrent())
        return;
    // Every other command, the view kinds included, asks first for several rows.
    if (count > 1 && GroupAction_Confirm() == vbNo)
        return;
    if (caption == DocMenu_ViewDocuments || caption == DocMenu_ViewImages) {
        // The kind must be stored before the rebuild, which lists by it.
        enumDocListViewType = caption == DocMenu_ViewDocuments ? 0 : 1;
        lvwDocumentItems_Rebuild();
    } else if (caption == DocMenu_CustomView) {
        DocItems_CustomViewWindow window(*this);
        // The prompt works directly on the manager's own kind and extensions; the list is refilled
        // only when it answers true.
        if (lvwDocuments_CustomView_Prompt(window, enumDocListViewType, sCustomViewCriteria))
            lvwDocumentItems_Rebuild();
    } else if (caption == DocMenu_Open) {
        // shift is the key state given to PopupMenu_Show, not the state at the moment the entry
        // was chosen.
        lvwDocumentItems_SelectedItems_Open(keys, FileOpenType_Get(qint16(shift)));
    } else if (caption == DocMenu_View) {
        lvwDocumentItems_SelectedItems_View(keys);
    } else if (caption == DocMenu_Properties) {
        lvwDocumentItems_SelectedItems_ShowProperties(keys);
    }
}
