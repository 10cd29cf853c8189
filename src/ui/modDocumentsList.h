#pragma once

#include "archives/CZIPFile.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class CAddon_Item;
class CFileSystem_Folder;
class CListViewSupport;
class CProgressBarEx;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;
class frmContextMenus;

// The documents list (lvwDocuments): the add-on's documents, pictures, or
// files of the extensions the user names, with their file commands.
// View modes: 0 documents, 1 pictures, 2 custom extensions.

// The selected documents as the window reports them.
struct DocumentSelection {
    QStringList keys;
    QStringList names;
    qint32 count = 0;
    qint32 pictures = 0;
    QString sourceKind; // "ZIP" for an archive source
    std::shared_ptr<CZIPFile> listing;
};

// What the list calls on its window.
class IDocumentsListWindow
{
public:
    virtual ~IDocumentsListWindow() = default;
    virtual QWidget *Form_Widget() = 0;
    virtual void Form_Addon_DocumentFiles_Get(DocumentSelection &selection) = 0;
    // Clears the list and adds the add-on's files under the current view.
    virtual void lvwDocuments_Build() = 0;
    virtual void lvwDocuments_MouseDown(int button, int shift, int x, int y) = 0;
    virtual void statusbarForm_DriveAttributes_ShowFE() = 0;
    // The custom view's check of the typed extensions (the dialog's OK asks
    // it); by default lvwDocuments_CustomViewCriteria_Parse.
    virtual bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, QString &sOriginalItemName);
};

void lvwDocuments_ColumnHeadings_Set(CListViewSupport &support);
void lvwDocuments_Initialize(ListView *list, CListViewSupport &support);
// Adds the file's row when it belongs in the view; a file matching several
// of the custom extensions is added once.
void lvwDocuments_AddonItem_Add(ListView *list, CListViewSupport &support, QLabel *canvas, const CAddon_Item &item,
                                qint16 viewMode, const QString &criteria);
// True when the criteria name at least one extension (dots removed from the
// caller's text) or equal the previous criteria (any case); else the message
// says what to enter.
bool lvwDocuments_CustomViewCriteria_Parse(QString &criteria, QString &message, const QString &previousCriteria,
                                           QStringList &extensions);
// Asks for new criteria; True (mode 2, the criteria set) unless cancelled.
bool lvwDocuments_CustomView_Prompt(IDocumentsListWindow &window, qint32 &viewMode, QString &criteria);
void lvwDocuments_ViewMenu_Build(qint16 viewMode, frmContextMenus *host, qint16 &n);
void lvwDocuments_SelectedItems_Open(IDocumentsListWindow &window, const CFileSystem_Folder *folder,
                                     QStatusBar *bar, CProgressBarEx *progress);
// Ctrl+A selects every row; F4, or Shift+F10, opens the menu.
void lvwDocuments_KeyDownCode(IDocumentsListWindow &window, ListView *list, int keyCode, int shift);
void lvwDocuments_PopupMenu_Show(ListView *list, IDocumentsListWindow &window, const CZIPFileList &listings,
                                 qint32 n, const CFileSystem_Folder *folder, qint32 &viewMode, QString &criteria,
                                 int button, int shift, QStatusBar *bar, CProgressBarEx *progress);
