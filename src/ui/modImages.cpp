/*
 * Turns bitmap resources, picture files and theme icons into pixmaps and puts them on controls,
 * window icons, pointers and image lists. Control_Picture_Get and Control_Picture_Set hide whether
 * a picture sits in a label's pixmap, a button's icon or a "Picture" property; loading, clearing,
 * copying and saving build on them. A single resource image passes through a temporary ImageList,
 * whose size and mask fields are set before the image is added. Picture files are read through
 * FreeImage into a QImage and become a pixmap only after a successful read.
 */
#include "ui/modImages.h"

#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/TarvoError.h"
#include "common/modTwips.h"
#include "pictures/FreeImageIO.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/ImageList.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modCommonDialog.h"
#include "ui/modFormGeometry.h"
#include "ui/modResources.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QBrush>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPalette>

#include <memory>

namespace {

PictureViewerFunction g_viewer;

// Makes the pixels of exactly the mask colour transparent; a near shade stays opaque. An invalid
// colour or a null picture passes through unchanged.
QPixmap masked(QPixmap picture, const QColor &mask)
{
    if (mask.isValid() && !picture.isNull())
        picture.setMask(picture.createMaskFromColor(mask, Qt::MaskInColor));
    return picture;
}

// The picture of the temporary image list, made the way the three resource
// operations share.
QPixmap resourceIcon(QWidget *window, const QString &resourceName, int size, int red, int green, int blue)
{
    // The list is needed only during this call. The new list holds one image, hence key(1), and
    // the pixmap is copied out before the list is deleted.
    ImageList *images = ImageList_Temporary_Create(window, resourceName, size, red, green, blue);
    const QPixmap picture = images->picture(images->key(1));
    images->clear();
    delete images;
    return picture;
}

// The image as the list shows a selected one: blended with the highlight colour.
QPixmap selectedLook(const QPixmap &picture)
{
    // Painting on the copy detaches it, so the picture held by the image list keeps its normal
    // look. A null pixmap cannot be painted on and is returned as it is.
    QPixmap result = picture;
    if (result.isNull())
        return result;
    QPainter p(&result);
    // SourceAtop tints only where the picture has pixels, so transparent parts stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // 110 of 255 is about 43 percent highlight: a channel of 0 under a highlight of 255 becomes
    // 110, and one of 255 under a highlight of 0 becomes about 145.
    highlight.setAlpha(110);
    p.fillRect(result.rect(), highlight);
    return result;
}

} // namespace

// --- Resources ----------------------------------------------------------------------

ImageList *ImageList_Temporary_Create(QWidget *window, const QString &resourceName, int size, int red, int green,
                                      int blue)
{
    auto *images = new ImageList(window);
    images->setObjectName(QStringLiteral("imglstGraphics"));
    // On failure the caller gets no pointer to delete, and the list would stay a child of the
    // window until that is destroyed. So it is freed here and the error passed on.
    try {
        ImageList_ResourceImage_Add(*images, resourceName, size, red, green, blue);
    } catch (...) {
        delete images;
        throw;
    }
    return images;
}

void ImageList_ResourceImage_Add(ImageList &images, const QString &resourceName, int size, int red, int green,
                                 int blue)
{
    if (size == 0)
        size = 32;
    images.ImageWidth = size;
    images.ImageHeight = size;
    // A negative red leaves both mask fields as they were; green and blue are then not looked at.
    if (red >= 0) {
        images.MaskColor = QColor(red, green, blue);
        images.UseMaskColor = true;
    }
    QPixmap picture = Resource_Bitmap_Load(resourceName);
    // Fast scaling picks existing pixels and mixes none, so the mask colour stays exact and can
    // still be matched. Proportions are not kept: a 48 x 32 bitmap with size 32 is squeezed to 32
    // x 32.
    if (picture.width() != size || picture.height() != size)
        picture = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // An empty list has no first image to insert before, so 0 is passed then. Later images go in
    // front, which keeps the newest one at position 1.
    images.add(resourceName, picture, images.count() == 0 ? 0 : 1);
}

void Control_Icon_FromResource(QWidget *window, QWidget *target, const QString &resourceName, int size, int red,
                               int green, int blue)
{
    const QPixmap picture = resourceIcon(window, resourceName, size, red, green, blue);
    // The resource is loaded before this test, so it is read even when there is no target.
    if (target)
        target->setWindowIcon(QIcon(picture));
}

void Control_Picture_FromResource(QWidget *window, QWidget *target, const QString &resourceName, int size, int red,
                                  int green, int blue)
{
    Control_Picture_Set(target, resourceIcon(window, resourceName, size, red, green, blue));
}

void Control_MouseIcon_FromResource(QWidget *window, QWidget *target, const QString &resourceName, int size, int red,
                                    int green, int blue)
{
    const QPixmap picture = resourceIcon(window, resourceName, size, red, green, blue);
    // Without a given hot spot Qt uses the middle of the pixmap, which is (16, 16) for a 32 x 32
    // picture.
    if (target)
        target->setCursor(QCursor(picture));
}

// --- View image lists ----------------------------------------------------------------

void ImageList_AddonTypeIcons_Load(ImageList &images)
{
    // The list is not emptied first, unlike in ImageList_FileWindowImages_Load, so these images
    // join those already there.
    images.ImageWidth = images.ImageHeight = 16;
    images.MaskColor = QColor(0, 255, 0);
    images.UseMaskColor = true;
    for (const char *name : {"AIRCRAFT_16X16", "PANELS_16X16", "SOUNDS_16X16", "TEXTURE_16X16", "DOCUMENT_16x16",
                             "SCENERY_16X16", "SCENERY_GRAY_16X16"})
        images.add(QString::fromLatin1(name), Resource_Bitmap_Load(QString::fromLatin1(name)));
}

void ImageList_ItemStateIcons_Load(ImageList &images)
{
    images.ImageWidth = images.ImageHeight = 16;
    images.MaskColor = QColor(0, 255, 0);
    images.UseMaskColor = true;
    for (const char *name : {"TV_16X16", "FS_16X16X256", "FSF_16X16X256", "TRASHCAN_16X16X256"})
        images.add(QString::fromLatin1(name), Resource_Bitmap_Load(QString::fromLatin1(name)));
}

void ImageList_FileWindowImages_Load(ImageList &images)
{
    const QColor cyan(0, 255, 255), green(0, 255, 0);
    const struct {
        const char *name;
        QColor mask;
    } pictures[] = {{"NEWFOLDER_16X16X256", cyan},        {"DELETE_16X16X256", cyan},
                    {"ITEM_DELETE_16X16X256", cyan},      {"DRIVE98_16X16X256", cyan},
                    {"DRIVE98_INVALID_16X16X256", cyan},  {"FOLDER98_16X16X256", cyan},
                    {"FOLDER98_INVALID_16X16X256", cyan}, {"ITEM98_16X16X256", cyan},
                    {"ITEM98_INVALID_16X16X256", cyan},   {"TRASHCAN_16X16X256", green},
                    {"PLUS_16X16", cyan},                 {"MINUS_16X16", cyan}};
    images.clear();
    images.ImageWidth = images.ImageHeight = 16;
    images.UseMaskColor = true;
    for (const auto &picture : pictures) {
        // Set anew before each add because the bitmaps have two background colours: green for the
        // trash can, cyan for the other eleven.
        images.MaskColor = picture.mask;
        images.add(QString::fromLatin1(picture.name), Resource_Bitmap_Load(QString::fromLatin1(picture.name)));
    }
    // Leaves the list with cyan as its mask colour whichever entry stands last in the table.
    images.MaskColor = cyan;
}

void ImageList_ZipIcons_Add(ImageList &images, QLabel *canvas, const QString &key, const QString &selectedKey)
{
    PictureBox_IconCanvas_Prepare(canvas);
    const QIcon icon = FileType_Icon_Get(QStringLiteral("filename.zip"));
    if (!icon.isNull()) {
        // The canvas serves as a drawing surface: the icon is drawn there, read back as a pixmap
        // and stored under key. Only then can the selected form be drawn, because it is made from
        // the list's image of that key.
        PictureBox_ShellIcon_Draw(canvas, icon);
        images.add(key, Control_Picture_Get(canvas));
        PictureBox_ImageListImage_Draw(images, key, canvas);
        images.add(selectedKey, Control_Picture_Get(canvas));
        return;
    }
    // Neither key nor selectedKey is used from here on, so a caller has to look for the two fixed
    // names when its own key is not found.
    images.clear();
    images.MaskColor = QColor(0, 255, 255);
    images.UseMaskColor = true;
    images.add(QStringLiteral("ZIP Image"), Resource_Bitmap_Load(QStringLiteral("ZIP_16X16X256")));
    PictureBox_ImageListImage_Draw(images, QStringLiteral("ZIP Image"), canvas);
    images.add(QStringLiteral("Selected ZIP Image"), Control_Picture_Get(canvas));
}

// --- Control pictures ------------------------------------------------------------------

QPixmap Control_Picture_Get(const QWidget *control)
{
    if (!control)
        return QPixmap();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->pixmap();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->icon().pixmap(button->iconSize());
    // Without such a property the variant is invalid and its value is a null pixmap, so callers
    // can test isNull() for every kind of control.
    return control->property("Picture").value<QPixmap>();
}

void Control_Picture_Set(QWidget *control, const QPixmap &picture)
{
    if (!control)
        return;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setPixmap(picture);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
        // Control_Picture_Get reads the icon back at the button's icon size, so the size has to
        // follow the picture; a 48 x 48 picture would otherwise come back smaller from a button
        // set to 16 x 16.
        if (!picture.isNull())
            button->setIconSize(picture.size());
    } else {
        control->setProperty("Picture", picture);
        // A changed property does not by itself redraw a plain widget, so a repaint is requested.
        control->update();
    }
}

int ImageList_ImageIndex_Get(const ImageList &images, const QString &key)
{
    const int at = images.position(key);
    return at > 0 ? at : -1;
}

void Control_Picture_FromImageList(QWidget *control, ImageList &images, const QString &key, const QColor &maskColor)
{
    // An unknown key empties the control and leaves the list's mask settings alone.
    if (ImageList_ImageIndex_Get(images, key) < 0) {
        Control_Picture_Set(control, QPixmap());
        return;
    }
    // These settings stay on the list after the call and so also hold for whatever uses its mask
    // colour next.
    images.MaskColor = maskColor;
    images.UseMaskColor = true;
    Control_Picture_Set(control, masked(images.picture(key), maskColor));
}

void PictureBox_IconCanvas_Prepare(QLabel *pictureBox)
{
    if (!pictureBox)
        return;
    pictureBox->setFixedSize(16, 16);
    // With scaling, frame and margin off, a 16 x 16 pixmap fills the label pixel for pixel; a
    // frame or margin would take space from it.
    pictureBox->setScaledContents(false);
    pictureBox->setFrameShape(QFrame::NoFrame);
    pictureBox->setMargin(0);
}

bool Image_Picture_Set(const QString &pictureFile, QWidget *imageControl)
{
    int width = 0, height = 0;
    // The sizes are required out values that nobody needs here. Every exception becomes false, so
    // callers have just one kind of failure to handle.
    try {
        return PictureFile_LoadIntoControl(pictureFile, imageControl, width, height);
    } catch (...) {
        return false;
    }
}

void Image_Show(QWidget *imageControl)
{
    if (imageControl)
        imageControl->setVisible(true);
}

void Image_Clear(QWidget *imageControl)
{
    if (!imageControl)
        return;
    Control_Picture_Set(imageControl, QPixmap());
    imageControl->setVisible(false);
}

void Image_Picture_LoadFromFile(QWidget *imageControl, const QString &pictureFile, QStatusBar *bar)
{
    // When the file does not exist the control keeps its present picture and visibility.
    if (!imageControl || !File_Exists(pictureFile))
        return;
    MousePointer_Set(11);
    // The old picture goes before the read, so a failed load cannot leave it standing as if it
    // were the new one.
    Control_Picture_Set(imageControl, QPixmap());
    imageControl->setVisible(true);
    int width = 0, height = 0;
    if (!PictureFile_LoadIntoControl(pictureFile, imageControl, width, height)) {
        imageControl->setVisible(false);
        Picture_ReadFailure_Show(bar);
    }
    MousePointer_Set(0);
}

void Picture_ReadFailure_Show(QStatusBar *bar)
{
    // Has to be asked before another picture is read, since it tells about the latest read only.
    QString text = FreeImage_LastReadError();
    if (text.isEmpty())
        text = QStringLiteral("The picture could not be shown.");
    if (bar)
        StatusBar_PanelText_Set(text, bar, QStringLiteral("Primary"));
    else
        ControlStatusBar_PanelText_Set(text);
}

// --- File-type icons ------------------------------------------------------------------------

QIcon FileType_Icon_Get(const QString &fileName)
{
    static QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // The type's own icon is tried first, then the one for its broader group: for a ZIP file, a
    // general package icon. If the theme has neither, the null result sends ImageList_ZipIcons_Add
    // to its own bitmap.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}

void PictureBox_ShellIcon_Draw(QLabel *pictureBox, const QIcon &icon)
{
    if (!pictureBox)
        return;
    pictureBox->clear();
    QPixmap canvas(16, 16);
    // A new pixmap has undefined contents, so it is cleared first; parts the icon does not cover
    // then stay transparent.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    icon.paint(&p, canvas.rect());
    // Ended before the label takes the pixmap, so that no painter is still active on it.
    p.end();
    pictureBox->setPixmap(canvas);
}

void PictureBox_ImageListImage_Draw(ImageList &images, const QString &key, QLabel *pictureBox)
{
    if (!pictureBox)
        return;
    pictureBox->clear();
    pictureBox->setPixmap(selectedLook(images.picture(key)));
    // Draws at once instead of waiting for the event loop.
    pictureBox->repaint();
}

// --- Picture files -------------------------------------------------------------------------------

bool PictureFile_Load(const QString &pictureFile, QPixmap &picture)
{
    // The image and the pixmap are built in locals, and picture is assigned only after both
    // succeed; that is how a failure leaves it untouched.
    QImage image;
    if (!FreeImage_File_Read(pictureFile, image))
        return false;
    const QPixmap loaded = QPixmap::fromImage(image);
    if (loaded.isNull())
        return false;
    picture = loaded;
    return true;
}

bool PictureFile_LoadIntoControl(const QString &pictureFile, QWidget *target, int &width, int &height)
{
    QPixmap picture;
    if (!target || !PictureFile_Load(pictureFile, picture))
        return false;
    Control_Picture_Set(target, picture);
    width = picture.width();
    height = picture.height();
    return true;
}

void Picture_SaveAs_ShowDialog(QWidget *pictureControl, QString &folder)
{
    // Only picture controls: a label showing a picture, or a control with a picture.
    const auto *label = qobject_cast<const QLabel *>(pictureControl);
    // A label counts only while it shows a pixmap, another widget only if it has a "Picture"
    // property. A button with just an icon is therefore turned away.
    const bool pictureControlKind = (label && !label->pixmap().isNull()) ||
                                    (pictureControl && !label && pictureControl->property("Picture").isValid());
    if (!pictureControlKind)
        return;
    if (folder.isEmpty())
        folder = Path_ProgramFolder_Get();
    // Counted from 1, this is the JPEG filter, in line with the default extension ".jpg".
    int filterIndex = 2;
    // The dialog works on a copy, so cancelling or a failed write does not change folder, apart
    // from the program folder filled in above when it was empty.
    QString chosenFolder = folder;
    const QString path = File_SaveAs_Select(
        QStringLiteral(".jpg"), QStringLiteral("Save Image As"),
        QStringLiteral("All Files (*.*)|*.*|JPEG Files (*.jpg)|*.jpg|Bitmap Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif"),
        filterIndex, chosenFolder, QString());
    if (path.isEmpty())
        return;
    MousePointer_Set(11);
    const bool saved = PictureObject_SaveToImageFile(Control_Picture_Get(pictureControl).toImage(), path, 0);
    // Reset before the message box, so the user does not answer it under the pointer set for
    // saving.
    MousePointer_Set(0);
    if (!saved) {
        MsgBox(QStringLiteral("The picture could not be saved as '") + path +
                   QStringLiteral("'. Please choose another folder or file name."),
               vbExclamation, QStringLiteral("Save Image As"));
        return;
    }
    folder = chosenFolder;
}

void PictureViewer_Install(PictureViewerFunction viewer)
{
    g_viewer = std::move(viewer);
}

void Picture_ShowInScrollViewer(const QPixmap &picture)
{
    Guard_Step(nullptr, [&] {
        // Calling an empty std::function would throw, hence the test.
        if (g_viewer)
            g_viewer(picture);
    });
}

void Picture_CopyToClipboard(QWidget *control)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QString text;
    // The text must be read before clear() wipes it. A failure to read it counts as no text, and
    // the picture is still copied.
    try {
        text = clipboard->text();
    } catch (...) {
    }
    clipboard->clear();
    // Picture and text go into one object because each setMimeData replaces the whole clipboard
    // content. The clipboard takes ownership of it, so it is not deleted here.
    auto *data = new QMimeData;
    const QPixmap picture = Control_Picture_Get(control);
    if (!picture.isNull())
        data->setImageData(picture.toImage());
    if (!text.isEmpty())
        data->setText(text);
    clipboard->setMimeData(data);
}

void Picture_PopupMenu_Show(QWidget *pictureControl, QWidget *window, int button)
{
    if (button != 2)
        return;
    std::unique_ptr<frmContextMenus> host(new frmContextMenus);
    // The unique_ptr owns the host. If closing the menu deleted it as well, it would be destroyed
    // twice.
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    qint16 n = 0;
    mnuItems_Item_Set(host.get(), n, UiText_CopyToClipboard(), false, false);
    host->PopupMenu_Show(window, host->mnuBlank);
    // Relies on PopupMenu_Show returning only after the choice, with the chosen caption in Tag. It
    // is read before reset() destroys the host.
    const bool copy = host->Tag == UiText_CopyToClipboard();
    host.reset();
    if (copy)
        Picture_CopyToClipboard(pictureControl);
}

// --- Main window background ------------------------------------------------------------------

void MDIForm_BackgroundPicture_Set(QWidget *mainWindow, std::optional<bool> clear)
{
    if (!mainWindow)
        return;
    auto *area = mainWindow->findChild<QMdiArea *>();
    if (clear.has_value()) {
        // A solid brush in the stored colour takes the place of the picture brush set further
        // down.
        if (*clear && area)
            area->setBackground(QBrush(Color_FromStored(MDIBackgroundColor)));
        return;
    }
    if (!Registry_GetBoolean(QStringLiteral("Display"), QStringLiteral("View Image"), true))
        return;
    MousePointer_Set(13);
    // Window sizes are in twips but the reader wants pixels: at 15 twips to the pixel, 12000 twips
    // give 800.
    const int width = std::abs(Form_Width_Get(mainWindow) / TwipsPerPixel);
    const int height = std::abs(Form_Height_Get(mainWindow) / TwipsPerPixel);
    QImage picture;
    // Without an MDI area the file is not read at all, and a failed read keeps the present
    // background. The brush repeats its picture, so an area that grows later shows it tiled until
    // this runs again.
    if (area && FreeImage_File_ReadScaled(Path_ProgramFolder_Get() + QStringLiteral("Bckgrnd.jpg"), width, height, picture))
        area->setBackground(QBrush(QPixmap::fromImage(picture)));
    MousePointer_Set(0);
}

// --- Integer settings ----------------------------------------------------------------------------

qint16 Registry_GetInteger_0To2(const QString &section, const QString &value)
{
    const qint16 number = Registry_GetInteger(section, value, 0);
    // Stored values of 3 or -1 both give 0, the same as a missing value, for which 0 is the
    // default.
    return number >= 0 && number <= 2 ? number : 0;
}

void Registry_SaveInteger_FromLong(const QString &section, const QString &value, qint32 number)
{
    // Checked before the cast, which would turn 32768 into -32768. The limits -32768 and 32767
    // themselves are accepted.
    if (number < -32768 || number > 32767)
        throw TarvoError(6, QStringLiteral("Overflow"));
    Registry_SaveInteger(section, value, qint16(number));
}
