#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

class ImageList;
class QLabel;
class QStatusBar;
class QWidget;

// Image lists, icons and pictures: the program's bitmap resources turned
// into window icons, control pictures and pointers; the image lists the list
// and tree views draw from; file-type icons; picture files loaded into
// controls; saving, viewing and copying a shown picture; the main window's
// background picture.
//
// A "picture control" is a QLabel showing a pixmap (the Image control and
// the picture box), or any widget with a "Picture" property; a button shows
// its picture as its icon.

// --- Resources to icons and pictures ------------------------------------
// Colours: red below 0 means no mask colour. A size of 0 means 32.
void Control_Icon_FromResource(QWidget *window, QWidget *target, const QString &resourceName, int size, int red,
                               int green, int blue);
void Control_Picture_FromResource(QWidget *window, QWidget *target, const QString &resourceName, int size, int red,
                                  int green, int blue);
void Control_MouseIcon_FromResource(QWidget *window, QWidget *target, const QString &resourceName, int size, int red,
                                    int green, int blue);
// Adds the temporary image list "imglstGraphics" to the window and fills it
// with the resource; the caller deletes it.
ImageList *ImageList_Temporary_Create(QWidget *window, const QString &resourceName, int size, int red, int green,
                                      int blue);
// Sets the list's image size (and mask colour when red is 0 or more) and
// inserts the resource at position 1 under its name.
void ImageList_ResourceImage_Add(ImageList &images, const QString &resourceName, int size, int red, int green,
                                 int blue);

// --- View image lists -------------------------------------------------------
void ImageList_AddonTypeIcons_Load(ImageList &images);
void ImageList_ItemStateIcons_Load(ImageList &images);
// The file windows' common images, from the resources in this order, each
// under its resource name with its own mask colour: "NEWFOLDER_16X16X256",
// "DELETE_16X16X256", "ITEM_DELETE_16X16X256", "DRIVE98_16X16X256",
// "DRIVE98_INVALID_16X16X256", "FOLDER98_16X16X256",
// "FOLDER98_INVALID_16X16X256", "ITEM98_16X16X256", "ITEM98_INVALID_16X16X256",
// "TRASHCAN_16X16X256", "PLUS_16X16", "MINUS_16X16". The list is emptied first.
void ImageList_FileWindowImages_Load(ImageList &images);
// The ZIP icon under key and its highlighted form under selectedKey; without
// a desktop icon for ".zip", the list is cleared and gets the program's own
// ZIP bitmap as "ZIP Image" and "Selected ZIP Image".
void ImageList_ZipIcons_Add(ImageList &images, QLabel *canvas, const QString &key, const QString &selectedKey);

// --- Control pictures (the control helpers' image operations) ----------------
QPixmap Control_Picture_Get(const QWidget *control);
void Control_Picture_Set(QWidget *control, const QPixmap &picture);
// 1-based position of the key (any case), -1 when no image has it.
int ImageList_ImageIndex_Get(const ImageList &images, const QString &key);
// The keyed image with the mask colour made transparent, or an empty picture.
void Control_Picture_FromImageList(QWidget *control, ImageList &images, const QString &key, const QColor &maskColor);
// A 16 x 16-pixel drawing surface for one icon.
void PictureBox_IconCanvas_Prepare(QLabel *pictureBox);
bool Image_Picture_Set(const QString &pictureFile, QWidget *imageControl);
void Image_Show(QWidget *imageControl);
void Image_Clear(QWidget *imageControl);
// Loads a picture file into the control (only when the file exists). A
// picture that cannot be read (damaged, too large) hides the control and says
// why in the bar's "Primary" panel (the main window's without a bar).
void Image_Picture_LoadFromFile(QWidget *imageControl, const QString &pictureFile, QStatusBar *bar = nullptr);
// Why the last picture read failed, in the bar's "Primary" panel (the main
// window's without a bar).
void Picture_ReadFailure_Show(QStatusBar *bar);

// --- File-type icons -------------------------------------------------------------
// The desktop's small icon for the file's type (only the name's extension
// counts; the file need not exist). A null icon when the desktop has none.
QIcon FileType_Icon_Get(const QString &fileName);
// Draws the icon into the picture box (which then shows it).
void PictureBox_ShellIcon_Draw(QLabel *pictureBox, const QIcon &icon);
// Draws the keyed image as it looks selected into the picture box.
void PictureBox_ImageListImage_Draw(ImageList &images, const QString &key, QLabel *pictureBox);

// --- Picture files ------------------------------------------------------------------
// Through FreeImage; False on any failure (the out value, or the control's
// picture, is then left as it was).
bool PictureFile_Load(const QString &pictureFile, QPixmap &picture);
bool PictureFile_LoadIntoControl(const QString &pictureFile, QWidget *target, int &width, int &height);
// "Save Image As" for a picture control: writes the shown picture (scaled
// down to the maximum picture width, JPEG at the best quality). folder
// becomes the chosen file's folder once the file is written; a failed write
// is reported and leaves folder as it was.
void Picture_SaveAs_ShowDialog(QWidget *pictureControl, QString &folder);
// The picture viewer installs itself here; without one nothing is shown.
using PictureViewerFunction = std::function<void(const QPixmap &picture)>;
void PictureViewer_Install(PictureViewerFunction viewer);
void Picture_ShowInScrollViewer(const QPixmap &picture);
// Puts the control's picture on the clipboard, keeping a text already there.
void Picture_CopyToClipboard(QWidget *control);
// The right button (2) offers "Copy to Clipboard" for the control's picture;
// other buttons do nothing.
void Picture_PopupMenu_Show(QWidget *pictureControl, QWidget *window, int button);

// --- Main window background --------------------------------------------------------
// Without clear: the program folder's "Bckgrnd.jpg", sized to the main
// window, as the background of its MDI area, when "Display"\"View Image"
// allows it. clear true removes it; clear false does nothing.
void MDIForm_BackgroundPicture_Set(QWidget *mainWindow, std::optional<bool> clear = std::nullopt);

// --- Integer settings ----------------------------------------------------------------
// 0, 1 or 2 as stored; anything else 0.
qint16 Registry_GetInteger_0To2(const QString &section, const QString &value);
void Registry_SaveInteger_FromLong(const QString &section, const QString &value, qint32 number);
