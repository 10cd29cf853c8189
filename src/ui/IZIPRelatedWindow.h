#pragma once

#include "archives/CZIPFile.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CListViewSupport;
class CProgressBarEx;
class CZIP;
class ImageList;
class ListView;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QWidget;

// What a file window keeps of the archive it shows: the archive, its listings
// (position 1 the archive itself, then the archives found inside it), the
// file's size and time when it was listed, the totals, and which listing the
// list shows.
struct ZIPRelatedState {
    QString sZIPFile; // nothing is listed while empty
    CZIPFileList colZIPContents;
    qint64 lngZIPFile_Size = 0;
    QDateTime dteZIPFile_DateTime;
    bool boolHasImbeddedZIPs = false;
    QString sImbeddedZIPs_ExtractionFolder;
    qint64 lngTotalItems = 0;
    qint64 lngTotalSizeCompressed = 0;
    qint64 lngTotalSizeUncompressed = 0;
    qint32 lngZIPContents_Current = 1; // 1-based; 1 after every listing
    std::shared_ptr<CZIP> clsZIPManipulator;

    // The listing at the 1-based position, or null.
    std::shared_ptr<CZIPFile> listing(qint32 position) const
    {
        return position >= 1 && position <= colZIPContents.size() ? colZIPContents.at(position - 1) : nullptr;
    }
};

// A window that shows an archive: the archive list (lvwZIPItems), the archive
// tree (tvwZIPItems) and the archive view's routines call these members. The
// forwarders ("FE") have their standard forms here, over the controls and
// state the window hands out; a window overrides what it does differently.
class IZIPRelatedWindow
{
public:
    virtual ~IZIPRelatedWindow() = default;

    // --- what the window holds -------------------------------------------
    virtual QWidget *Form_Widget() = 0;
    virtual ZIPRelatedState &ZIPState() = 0;
    virtual ListView *lvwZIPItems() = 0;
    virtual CListViewSupport &lvwZIPItems_Support() = 0;
    virtual QTreeWidget *tvwZIPItems() = 0;   // null when the window has no tree
    virtual QLabel *IconCanvas() = 0;         // may be null
    virtual ImageList *tvwZIPItems_Images() = 0; // "ZIP Image", "Selected ZIP Image"; may be null
    virtual QStatusBar *stsbarForm() = 0;
    virtual CProgressBarEx *ProgressBar() = 0; // may be null
    // The view mode (0 single, 1 full) and its button; null for a window
    // without view modes (it lists embedded archives always).
    virtual qint16 *ZIPViewMode() { return nullptr; }
    virtual QPushButton *cmdViewMode() { return nullptr; }

    // --- members called by the routines ------------------------------------
    // Reacts to a new selection; the busy markers are honoured by the caller.
    virtual void lvwZIPItems_Analyze() {}
    virtual void lvwZIPItems_InitializeFE();
    // Unless busy or without listings: fills the list from the current listing.
    virtual void lvwZIPItems_LoadFE();
    virtual void lvwZIPItems_SortFE(const QString &heading);
    virtual void lvwZIPItems_Autosize();
    virtual void lvwZIPItems_SelectedItems_SaveFE();
    virtual void lvwZIPItems_SelectedItems_RestoreFE();
    virtual void lvwZIPItems_Items_SelectFE(int mode, const QStringList &names, bool analyse, bool focus);
    virtual void lvwZIPItems_Columns_CustomizeFE();
    virtual void Form_ZIPRelated_BuildFE();
    virtual void Form_ZIPRelated_Items_GetFE();
    virtual void Form_ZIPRelated_Items_SelectAllContentsFE(int mode);
    // Extracts the selected entries of every listing for the window (the
    // install page's own target); False here.
    virtual bool Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(bool, bool, bool) { return false; }
    virtual void tvwZIPItems_LoadFE();
    virtual void Form_ZIPRelated_View_ActivateFE();
    virtual void Form_ZIPRelated_TopLevel_GetSizeAndDateTime();
};
