// The documents list (lvwDocuments) and the picture preview (imagePreview)
// of the "Select Addon Files" page.

#include "install/frmInstall_SelectFiles.h"

#include "addonmodel/CAddon_Item.h"
#include "archives/CZIPFileItem.h"
#include "common/CFileSystem_Folder.h"
#include "common/CFileSystem_File.h"
#include "common/modErrors.h"
#include "common/modFileKinds.h"
#include "ui/CListViewSupport.h"
#include "ui/CProgressBarEx.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modZIPItemsList.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Mouse buttons as the handlers take them: 1 left, 2 right, 4 middle.
int buttonCode(Qt::MouseButton button)
{
    // Buttons outside these three give 0, which sets them apart from the middle button.
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Function keys as the key handlers take them (F1 112 ... F24 135); letters
// and digits are the same in both.
int keyCode(int qtKey)
{
    // F4 lies 3 after F1 and gives 115; F10 lies 9 after it and gives 121. lvwDocuments_KeyDown
    // tests for these two numbers.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    return qtKey;
}

// The preview is a label: its presses reach the page's handlers through this.
// It keeps the label itself: while the page is destroyed its members are
// gone, and the label's last events (hide, destroy) must not reach them.
class PreviewPressFilter : public QObject
{
public:
    // The label is the parent, so the filter is deleted together with it and needs no other owner.
    PreviewPressFilter(frmInstall_SelectFiles *page, QLabel *preview)
        : QObject(preview), m_page(page), m_preview(preview)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != m_preview || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
            return false;
        // A press reports its place within the label, rounded to whole pixels. The click is raised
        // on release, and for the left button only.
        if (type == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            m_page->imagePreview_MouseDown(buttonCode(mouse->button()), ShiftState_FromModifiers(mouse->modifiers()),
                                           at.x(), at.y());
        } else if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_page->imagePreview_Click();
        }
        // Presses and releases of all buttons end here and do not reach the label itself.
        return true;
    }

private:
    frmInstall_SelectFiles *m_page;
    QLabel *m_preview;
};

} // namespace

// Sets up the list's columns and row images and wires its events. Must run after lvwDocuments and
// imagePreview exist and before the first lvwDocuments_Build, which uses the support object and
// the image list made here.
void frmInstall_SelectFiles::lvwDocuments_Connect()
{
    mclsListViewSupport_lvwDocuments = new CListViewSupport(this);
    mimglstRowImages_lvwDocuments = new ImageList(this);
    // The page and the support object share this one image list; lvwDocuments_InitializeFE empties
    // it through the page's pointer.
    mclsListViewSupport_lvwDocuments->imglstRowImages = mimglstRowImages_lvwDocuments;
    lvwDocuments_ColumnHeadings_Set(*mclsListViewSupport_lvwDocuments);
    mclsListViewSupport_lvwDocuments->lvwHost_Set(lvwDocuments);

    connect(lvwDocuments, &ListView::itemClick, this, [this] { lvwDocuments_ItemClick(); });
    connect(lvwDocuments, &ListView::mouseUp, this, [this](Qt::MouseButton button) {
        // Only the left button analyses on release; the right one has already been dealt with as a
        // press, which may show the menu.
        if (button == Qt::LeftButton)
            lvwDocuments_Click();
    });
    connect(lvwDocuments, &ListView::dblClick, this, [this] { lvwDocuments_DblClick(); });
    connect(lvwDocuments, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &at) {
                lvwDocuments_MouseDown(buttonCode(button), ShiftState_FromModifiers(shift), at.x(), at.y());
            });
    connect(lvwDocuments, &ListView::keyDown, this, [this](int *key, Qt::KeyboardModifiers shift) {
        // The handler works on a translated copy. Only a 0 is copied back, so the list never sees
        // the translated number in place of its own key.
        int code = keyCode(*key);
        lvwDocuments_KeyDown(code, ShiftState_FromModifiers(shift));
        if (code == 0)
            *key = 0;
    });
    imagePreview->installEventFilter(new PreviewPressFilter(this, imagePreview));
}

// --- Building ---------------------------------------------------------------------------------

void frmInstall_SelectFiles::lvwDocuments_Build()
{
    // Rebuilds the list from the source the file selection points to, by the same test as
    // Archive_Decide. It therefore has to be called again whenever that selection or the archive
    // shown changes.
    ProcedureGuard guard(this, QStringLiteral("Public Sub lvwDocuments_Build"));
    guard.step([&] {
        // The canvas is prepared before the rows, since each row added is given mpicGraphic to
        // work with.
        PictureBox_IconCanvas_Prepare(mpicGraphic);
        // One archive selected alone is the archive source.
        if (mlngSelectedItems_Count == 1 && lngSelectedItems_TotalZIPs == 1)
            lvwDocuments_Build_FromZIPSource();
        else
            lvwDocuments_Build_FromFileSource();
        // Unselecting and sizing follow the load: no row starts out selected, and the width of the
        // Name column can take in the new rows.
        ListView_Items_SelectNone(lvwDocuments);
        mclsListViewSupport_lvwDocuments->Columns_Autosize(QStringLiteral("Name"));
    });
}

void frmInstall_SelectFiles::lvwDocuments_InitializeFE()
{
    lvwDocuments_Initialize(lvwDocuments, *mclsListViewSupport_lvwDocuments);
    // The images belong to the rows of the last build; without this they would pile up with each
    // rebuild.
    mimglstRowImages_lvwDocuments->clear();
}

void frmInstall_SelectFiles::lvwDocuments_Build_FromFileSource()
{
    // The list is emptied before the listing is tested, so without a listing no rows of an earlier
    // folder remain.
    lvwDocuments_InitializeFE();
    if (!m_listing)
        return;
    // Marks the list as loading until the function ends, and lvwDocuments_Analyze returns while
    // that mark stands.
    FileListLoadScope loading(lvwDocuments);
    for (const auto &file : m_listing->Items()) {
        CAddon_Item item;
        item.sName = file->sName;
        item.sName_Installation = file->sName;
        // The key leads from a row back to its file: Form_Addon_DocumentFiles_Get looks up names
        // in m_listing by key, not by the text shown.
        item.lngKey = file->lngKey;
        lvwDocuments_AddonItem_Add(lvwDocuments, *mclsListViewSupport_lvwDocuments, mpicGraphic, item,
                                   qint16(enumDocListViewType), sCustomViewCriteria);
    }
}

std::shared_ptr<CZIPFile> frmInstall_SelectFiles::lvwDocuments_Listing() const
{
    // mlngZIPContents_Current counts from 1. The value 1 gives index 0; 0 gives -1 and so no
    // listing, and 3 with two listings gives index 2, which is past the end. Callers have to test
    // for null.
    const qint32 index = mlngZIPContents_Current - 1;
    return index >= 0 && index < mcolZIPContents.size() ? mcolZIPContents.at(index) : nullptr;
}

void frmInstall_SelectFiles::lvwDocuments_Build_FromZIPSource()
{
    lvwDocuments_InitializeFE();
    const std::shared_ptr<CZIPFile> listing = lvwDocuments_Listing();
    if (!listing)
        return;
    FileListLoadScope loading(lvwDocuments);
    for (const std::shared_ptr<CZIPFileItem> &entry : listing->varZIPItems()) {
        // Folder entries have no name of their own: nothing to read.
        if (!entry || entry->sFilename.isEmpty())
            continue;
        CAddon_Item item;
        // Only the bare file name is shown. Entries of the same name in different folders look
        // alike here and are told apart by lngKey, through which the folder is found again later.
        item.sName = entry->sFilename;
        item.sName_Installation = entry->sFilename;
        item.lngKey = entry->lngKey;
        lvwDocuments_AddonItem_Add(lvwDocuments, *mclsListViewSupport_lvwDocuments, mpicGraphic, item,
                                   qint16(enumDocListViewType), sCustomViewCriteria);
    }
}

// --- The selection and the preview ---------------------------------------------------------------------

void frmInstall_SelectFiles::Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition)
{
    // A row is identified by its Order column, and Items_Selected_Get returns the selected rows in
    // these terms.
    sarrayKeyDefinition = QStringList{QStringLiteral("Order")};
}

qint32 frmInstall_SelectFiles::Items_Selected_Get(QStringList &sarrayItems_Selected)
{
    QStringList definition;
    Items_KeyDefinition_Get(definition);
    QVariant rows;
    const qint32 count = ListView_Items_Selected_Get(lvwDocuments, definition, rows);
    // If nothing usable was put into rows, the conversion gives an empty list, so the caller's old
    // contents are replaced either way.
    sarrayItems_Selected = rows.toStringList();
    return count;
}

void frmInstall_SelectFiles::lvwDocuments_Analyze()
{
    // Keeps the analysis from running inside itself or during a load. The marker below lasts only
    // for this call, whereas the archive's entry list stays marked until a queued command clears
    // it.
    if (ListBusy_LoadOrAnalyze(lvwDocuments))
        return;
    ListBusyMarker busy(lvwDocuments, ListBusy_AnalyzeText());
    ProcedureGuard guard(this, QStringLiteral("Public Sub lvwDocuments_Analyze"));
    guard.step([&] {
        QStringList keys;
        const qint32 count = Items_Selected_Get(keys);
        // A folder source is previewed from m_listing and m_folder, any other from the current
        // archive listing.
        if (Form_Addon_SourceFiles_Determine() == QLatin1String("FILE"))
            lvwFiles_ImagePreview_Show(count, mboolPreviewImages, keys, m_listing.get(), imagePreview, m_folder,
                                       CFileSelectionWindow::stsbarForm);
        else
            lvwZIPItems_ImagePreview_Show(keys, mboolPreviewImages, mcolZIPContents, mlngZIPContents_Current,
                                          imagePreview, CFileSelectionWindow::stsbarForm, mclsProgressBar.get());
        // isHidden looks only at the label's own state, so the picture is kept even while a parent
        // of the label is not on screen.
        m_previewPicture = imagePreview->isHidden() ? QPixmap() : Control_Picture_Get(imagePreview);
        // The preview keeps its present size: no layout here.
    });
}

void frmInstall_SelectFiles::Form_Addon_DocumentFiles_Get(DocumentSelection &selection)
{
    // Starting from a fresh object means that an early return hands out keys, count and source
    // kind, but no names and no pictures left from an earlier call.
    selection = DocumentSelection();
    selection.count = ListView_Items_Selected_GetKeysUsingAPI(lvwDocuments, selection.keys);
    selection.sourceKind = Form_Addon_SourceFiles_Determine();
    if (selection.sourceKind == QLatin1String("FILE")) {
        if (!m_listing)
            return;
        m_listing->Items_Filenames_GetUsingKeys(selection.keys, selection.names);
        // The tally needs all of these as targets, but only the number of pictures goes into the
        // selection.
        qint32 valid = 0, waves = 0, archives = 0, programs = 0;
        QStringList archiveNames, programNames;
        m_listing->Items_SelectedItems_TallyTypes(selection.keys, valid, waves, archives, archiveNames,
                                                  selection.pictures, programs, programNames);
        return;
    }
    selection.listing = lvwDocuments_Listing();
    if (!selection.listing)
        return;
    // The const view keeps the loop from detaching the shared string list, which would copy it.
    for (const QString &key : std::as_const(selection.keys)) {
        QString name, folder;
        selection.listing->ZIP_Item_FilenameAndFolder_GetUsingKey(key.toInt(), name, folder);
        // The name is the path inside the archive, joined without a separator: folder "docs/" and
        // name "a.txt" give "docs/a.txt". Pictures are counted one by one here, as the tally above
        // belongs to the folder listing.
        selection.names.append(folder + name);
        if (File_IsImage(name))
            ++selection.pictures;
    }
}

bool frmInstall_SelectFiles::ValidateItemName(QString &sNewItemName, QString &sValidationMessage,
                                              QString &sOriginalItemName)
{
    // The criteria are parsed only to see whether they are valid. The extensions found are
    // dropped, and the caller gets the result and the message.
    QStringList extensions;
    return lvwDocuments_CustomViewCriteria_Parse(sNewItemName, sValidationMessage, sOriginalItemName, extensions);
}

// --- Handlers ------------------------------------------------------------------------------------

void frmInstall_SelectFiles::lvwDocuments_Click()
{
    // Unlike the archive's entry list, this one is analysed at once and not through the queue.
    if (Form_InterfaceElementsFree())
        lvwDocuments_Analyze();
}

void frmInstall_SelectFiles::lvwDocuments_ItemClick()
{
    if (Form_InterfaceElementsFree())
        lvwDocuments_Analyze();
}

void frmInstall_SelectFiles::lvwDocuments_DblClick()
{
    if (!Form_InterfaceElementsFree())
        return;
    Guard_Step(this, [&] { lvwDocuments_SelectedItems_Open(*this, m_listing.get(), CFileSelectionWindow::stsbarForm, mclsProgressBar.get()); });
}

void frmInstall_SelectFiles::lvwDocuments_KeyDown(int &KeyCode, int Shift)
{
    // 115 is F4 and 121 with Shift is Shift+F10, the two menu keys; 65 with state 2 is Ctrl+A.
    // Other keys return with their code unchanged, so the list can handle them itself.
    const bool menuKey = KeyCode == 115 || (KeyCode == 121 && Shift == 1);
    const bool selectAll = KeyCode == 65 && Shift == 2;
    if (!menuKey && !selectAll)
        return;
    if (Form_InterfaceElementsFree())
        lvwDocuments_KeyDownCode(*this, lvwDocuments, KeyCode, Shift);
    // Handled here, or dropped while the page is busy.
    KeyCode = 0;
}

void frmInstall_SelectFiles::lvwDocuments_MouseDown(int Button, int Shift, int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!Form_InterfaceElementsFree())
        return;
    Guard_Step(this, [&] {
        // Gets both the archive listings and the folder listing, since the rows can come from
        // either source.
        lvwDocuments_PopupMenu_Show(lvwDocuments, *this, mcolZIPContents, mlngZIPContents_Current, m_listing.get(), enumDocListViewType,
                                    sCustomViewCriteria, Button, Shift, CFileSelectionWindow::stsbarForm, mclsProgressBar.get());
    });
}

void frmInstall_SelectFiles::imagePreview_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    const QPixmap picture = Control_Picture_Get(imagePreview);
    // A label without a picture opens no viewer.
    if (picture.isNull())
        return;
    Picture_ShowInScrollViewer(picture);
    Control_SetFocus(this);
}

void frmInstall_SelectFiles::imagePreview_MouseDown(int Button, int Shift, int x, int y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Called for a press of any button; the button is passed on, and the menu routine decides by
    // it.
    Picture_PopupMenu_Show(imagePreview, this, Button);
}
