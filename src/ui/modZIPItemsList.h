#pragma once

#include "archives/CZIPFile.h"

#include <QString>
#include <QStringList>

class CListViewSupport;
class CProgressBarEx;
class CZIPFile;
class IZIPRelatedWindow;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;

// The archive-contents list (lvwZIPItems): the entries of one listing of an
// archive, beside the archive tree that chooses the listing. Each listing
// keeps its own selection while the user moves between listings. Listing
// numbers count from 1.

QStringList lvwZIPItems_Columns_AllPossible_Get();
QStringList lvwZIPItems_Columns_Default_Get();
// How an archive's entry list fits its width: an entry's folder (which
// keeps its last folders) and its name give way; its type, sizes, date,
// attributes, ratio and method stay whole. The size and date columns get
// their samples.
void lvwZIPItems_Columns_Fitting_Set(CListViewSupport &support);

void lvwZIPItems_Initialize(ListView *list, CListViewSupport &support);
// Fills the list from listing N (sorted, sized, nothing selected) and shows
// the totals; nothing when there is no listing N.
void lvwZIPItems_Load(IZIPRelatedWindow &window, ListView *list, CListViewSupport &support, QLabel *canvas,
                      const CZIPFileList &listings, qint32 n, bool skipNamelessEntries, QStatusBar *bar);
void lvwZIPItems_FillControlWithItems(ListView *list, CListViewSupport &support, QLabel *canvas,
                                      const CZIPFile &listing, bool skipNamelessEntries);
// The "Attributes" text of an entry: R H A S D V as set.
QString ZIPItem_Attributes_Text(const CZIPFileItem &item);

// The list's selection into listing N's selection record, and back. A list
// that does not show the listing's rows (not loaded yet, or its load was
// refused while the list was busy) leaves the record as it is.
void lvwZIPItems_SelectedItems_Save(ListView *list, const CZIPFileList &listings, qint32 n);
void lvwZIPItems_SelectedItems_Restore(ListView *list, const CZIPFileList &listings, qint32 n);
// True when the list holds a row for every named entry of the listing.
bool lvwZIPItems_ShowsListing(const ListView *list, const CZIPFile &listing);

void lvwZIPItems_Items_Select(IZIPRelatedWindow &window, ListView *list, int mode, const QStringList &names,
                              bool analyse, bool focus);
// The double click: the selected entries are extracted to the temporary
// folder and opened (several after a question).
void lvwZIPItems_SelectedItems_Open(IZIPRelatedWindow &window, const CZIPFileList &listings, qint32 n,
                                    QStatusBar *bar, CProgressBarEx *progress);
// Shows the one selected picture of listing N (keys given: the first key's
// entry) in the image control; hides it otherwise.
void lvwZIPItems_ImagePreview_Show(const QStringList &keys, bool previewsOn, const CZIPFileList &listings, qint32 n,
                                   QWidget *imageControl, QStatusBar *bar, CProgressBarEx *progress);
// The right-click menu (right button only).
void lvwZIPItems_PopupMenu_Show(ListView *list, IZIPRelatedWindow &window, const CZIPFileList &listings, qint32 n,
                                CListViewSupport &support, int button, int shift, bool offerSelectAllByDefault,
                                QStatusBar *bar, CProgressBarEx *progress);
// All or nothing selected in every listing, as the model's default says.
void lvwZIPItems_DefaultSelection_Apply(IZIPRelatedWindow &window, const CZIPFileList &listings,
                                        const CListViewSupport &support);
void lvwZIPItems_Columns_Customize(IZIPRelatedWindow &window, ListView *list, CListViewSupport &support,
                                   QStatusBar *bar);
// Brings the listings of the archives inside listing N in line with their
// entries' selection there (all or none), down through deeper archives. Each
// embedded listing is found by its link to its own entry, never by name.
void ZIPContents_ImbeddedZips_Sync(const CZIPFileList &listings, qint32 n);
