/*
 * Keeps an archive window's state, tree, list and status bar in step. Listing the archive fills
 * the state, and the list and the tree are then loaded from that state. The free functions do the
 * work, while the IZIPRelatedWindow methods hand them the window's own widgets and state. Some
 * free functions call back through these methods, so control passes between the two groups during
 * a build. The current listing number counts from 1 and has to be checked against the collection,
 * which is empty after a failed listing.
 */
#include "ui/modArchiveView.h"

#include "archives/CZIP.h"
#include "archives/modZIPRoutines.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modText.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CListViewSupport.h"
#include "ui/CStatusBarPanel.h"
#include "ui/IZIPRelatedWindow.h"
#include "ui/ListView.h"
#include "ui/modArchiveTree.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"
#include "ui/modZIPItemsList.h"

#include <QPushButton>
#include <QTreeWidget>

void Form_ZIPRelated_Build(IZIPRelatedWindow &window, CZIPFileList &listings, ListView *list,
                           CListViewSupport &support, const qint16 *viewMode, QPushButton *viewButton)
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_ZIPRelated_Build");
    tvwZIPItems_InitializeFE(window.tvwZIPItems());
    window.lvwZIPItems_InitializeFE();
    // Emptied before listing, so that the archive counts as new: the check for an archive that has
    // gone since its last listing applies only when listings exist.
    listings.clear();
    window.Form_ZIPRelated_Items_GetFE();
    window.lvwZIPItems_LoadFE();
    // Works on the rows, so the list has to be filled by now.
    if (support.boolDefault_SelectAll)
        ListView_Items_SelectAll(list);
    else
        ListView_Items_SelectNone(list);
    // Without a view mode the tree is not loaded here. The activation at the end treats that case
    // as mode 1 and loads the tree if it is still empty.
    if (viewMode && *viewMode == 1) {
        window.tvwZIPItems_LoadFE();
        if (viewButton)
            viewButton->setEnabled(true);
    }
    CurrentProcedureName = QStringLiteral("Public Sub Form_ZIPRelated_Build > Call frmHost.Form_ZIPRelated_View_ActivateFE");
    window.Form_ZIPRelated_View_ActivateFE();
}

// Ends in one of three ways: an early return leaves the state as it was, success replaces the
// listings and starts at listing 1, and failure empties the state and reports it in "Primary".
void Form_ZIPRelated_Items_Get(IZIPRelatedWindow &window, ZIPRelatedState &state, QStatusBar *bar,
                               CProgressBarEx *progress, const qint16 *viewMode, QPushButton *viewButton)
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_ZIPRelated_Items_Get");
    if (state.sZIPFile.trimmed().isEmpty())
        return;
    const qint16 mode = viewMode ? *viewMode : 1;
    // The date and size read here are thrown away; only whether they can be read matters. The
    // state's own values are renewed after a successful listing.
    auto stillReadable = [&] {
        QDateTime when;
        qint64 size = 0;
        return File_GetDateTimeAndSize(state.sZIPFile, when, size);
    };
    bool listEmbedded = false;
    if (mode == 1) {
        // More than one listing means that embedded archives were listed before. If the archive
        // can't be read now, the return keeps those listings.
        if (state.colZIPContents.size() > 1) {
            if (!stillReadable())
                return;
            // Form_ZIPRelated_Build enables the button again once the tree is loaded.
            if (viewButton)
                viewButton->setEnabled(false);
        }
        listEmbedded = true;
    } else if (!state.colZIPContents.isEmpty() && !stillReadable()) {
        return;
    }
    const bool ok = ZIP_Items_Get(state.sZIPFile, state.colZIPContents, state.boolHasImbeddedZIPs, listEmbedded,
                                  state.sImbeddedZIPs_ExtractionFolder, state.clsZIPManipulator, state.lngTotalItems,
                                  state.lngTotalSizeCompressed, state.lngTotalSizeUncompressed, true, bar, progress);
    const QString failed = QStringLiteral("An error occurred getting zip contents.");
    // An empty collection counts as a failure even when the call reports success, so the code
    // after success can rely on listing 1.
    if (ok && !state.colZIPContents.isEmpty()) {
        // Taken right after the listing, so that the stored size and date belong to the contents
        // just read.
        window.Form_ZIPRelated_TopLevel_GetSizeAndDateTime();
        state.lngZIPContents_Current = 1;
        // An earlier archive's failure is not this one's.
        if (const CStatusBarPanel *primary = StatusBar_Panel(bar, QStringLiteral("Primary"));
            primary && primary->text() == failed)
            StatusBar_PanelText_Set(QString(), bar, QStringLiteral("Primary"));
    } else {
        // Nothing of the archive listed before stays: no listing, no
        // totals, no embedded archives, no size and date to compare with.
        state.colZIPContents.clear();
        state.boolHasImbeddedZIPs = false;
        state.lngTotalItems = state.lngTotalSizeCompressed = state.lngTotalSizeUncompressed = 0;
        // Stays 1 although no listing is left. Code that uses the number compares it with the
        // collection's size, as ArchiveTotals_Text does.
        state.lngZIPContents_Current = 1;
        state.lngZIPFile_Size = 0;
        state.dteZIPFile_DateTime = QDateTime();
        if (StatusBar_Panels(bar).size() > 1 && StatusBar_Panel(bar, QStringLiteral("Secondary")))
            StatusBar_PanelText_Set(QString(), bar, QStringLiteral("Secondary"));
        StatusBar_PanelText_Set(failed, bar, QStringLiteral("Primary"));
    }
    CurrentProcedureName = QStringLiteral("Public Sub Form_ZIPRelated_Items_Get > (end)");
}

void Form_ZIPRelated_View_Activate(IZIPRelatedWindow &window, qint16 viewMode, QPushButton *viewButton,
                                   bool hasImbeddedZIPs, const CZIPFileList &listings, QTreeWidget *tree)
{
    // The caption names the view that the button leads to, not the one in use: mode 0 shows "Full
    // View".
    if (viewButton)
        viewButton->setText(viewMode == 0 ? QStringLiteral("Full View") : QStringLiteral("Single View"));
    // An archive first listed in mode 0 has one listing even if it holds others. On the change to
    // mode 1 it is listed again with its embedded archives, and only then is the tree built. With
    // 3 listings present this step is skipped.
    if (hasImbeddedZIPs && listings.size() == 1 && viewMode == 1) {
        window.Form_ZIPRelated_Items_GetFE();
        window.tvwZIPItems_LoadFE();
    } else if (!tree || tree->topLevelItemCount() == 0) {
        // Covers a tree that was never loaded; a filled tree is kept, with its selection.
        window.tvwZIPItems_LoadFE();
    }
}

void Form_ZIPRelated_Items_SelectAllContents(int mode, const CZIPFileList &listings, ListView *list)
{
    if (listings.isEmpty() || (mode != 1 && mode != 2))
        return;
    if (mode == 1)
        ListView_Items_SelectAll(list);
    else
        ListView_Items_SelectNone(list);
    // The rows show one listing only, so the entries of each listing are marked too. Rows and
    // entries have to agree, because the next save takes the selection from the rows.
    for (const std::shared_ptr<CZIPFile> &listing : listings) {
        if (mode == 1)
            listing->ZIPItems_Items_Selected_SetAll();
        else
            listing->ZIPItems_Items_Selected_SetNone();
    }
}

// False stands for nothing to extract, a refused question and a failed extraction alike. The
// archive path is only checked for being blank; the extraction works from the listings.
bool Form_ZIPRelated_Items_Selected_ExtractAndSelectAll(const QString &targetFolder, bool confirmOverwrite,
                                                        bool confirmExtraction, const QString &archivePath,
                                                        const CZIPFileList &listings, bool useFolderNames,
                                                        bool skipArchives, QStatusBar *, CProgressBarEx *progress)
{
    if (listings.isEmpty() || archivePath.trimmed().isEmpty())
        return false;
    // Both the caller's wish and the user's setting are needed for the question; if either is off,
    // extraction starts at once.
    if (confirmExtraction && ConfirmFullExtraction) {
        LastMessageAnswer = MsgBox(QStringLiteral("Are you sure you want to extract the selected files?"),
                                   vbYesNo + vbQuestion, QStringLiteral("Confirm Extraction"));
        if (LastMessageAnswer != vbYes)
            return false;
    }
    return ZIP_Items_Selected_ExtractAll(listings, targetFolder, useFolderNames, skipArchives, true,
                                         confirmOverwrite, progress);
}

QString ArchiveTotals_Text(const CZIPFileList &listings, qint32 n)
{
    // N counts from 1: with 2 listings, 0 and 3 both give an empty text.
    if (listings.isEmpty() || n < 1 || n > listings.size())
        return QString();
    const CZIPFile &listing = *listings.at(n - 1);
    // The outermost archive decides the prefix, so a ZIP embedded in a RAR is shown with "RAR
    // totals".
    const QString prefix = File_IsRAR(listings.first()->sFilename) ? QStringLiteral("RAR ") : QStringLiteral("ZIP ");
    return prefix + QStringLiteral("totals:  ") + ItemCount_Format(double(listing.lngTotal_Items)) +
           QStringLiteral(", ") + Size_Format(listing.lngTotal_SizeUncompressed);
}

void StatusBar_ArchiveTotals_Show(const CZIPFileList &listings, qint32 n, QStatusBar *bar)
{
    const QString text = ArchiveTotals_Text(listings, n);
    // With no totals to show, the panel keeps its earlier text.
    if (!text.isEmpty())
        StatusBar_PanelText_Set(text, bar, QStringLiteral("Secondary"));
}

// --- The standard forwarders of an archive window --------------------------------

void IZIPRelatedWindow::lvwZIPItems_InitializeFE()
{
    lvwZIPItems_Initialize(lvwZIPItems(), lvwZIPItems_Support());
}

void IZIPRelatedWindow::lvwZIPItems_LoadFE()
{
    ListView *list = lvwZIPItems();
    // Tested before the marker below is set, since the marker itself makes the list busy.
    if (ListBusy_LoadOrAnalyze(list) || ZIPState().colZIPContents.isEmpty())
        return;
    // Lives until the method returns, so the list counts as busy for the whole load.
    ListBusyMarker busy(list, ListBusy_LoadText());
    lvwZIPItems_Load(*this, list, lvwZIPItems_Support(), IconCanvas(), ZIPState().colZIPContents,
                     ZIPState().lngZIPContents_Current, true, stsbarForm());
}

void IZIPRelatedWindow::lvwZIPItems_SortFE(const QString &heading)
{
    // The sort gets a copy, so the caller's heading can't be changed by it.
    QString column = heading;
    ListView_Items_Sort(lvwZIPItems(), lvwZIPItems_Support(), column, stsbarForm());
}

void IZIPRelatedWindow::lvwZIPItems_Autosize()
{
    lvwZIPItems_Support().Columns_Autosize(QStringLiteral("Name"), Form_Widget());
}

// Goes with the restore below: both use the current listing number, so save before that number
// changes and restore after the new rows are loaded.
void IZIPRelatedWindow::lvwZIPItems_SelectedItems_SaveFE()
{
    lvwZIPItems_SelectedItems_Save(lvwZIPItems(), ZIPState().colZIPContents, ZIPState().lngZIPContents_Current);
}

void IZIPRelatedWindow::lvwZIPItems_SelectedItems_RestoreFE()
{
    lvwZIPItems_SelectedItems_Restore(lvwZIPItems(), ZIPState().colZIPContents, ZIPState().lngZIPContents_Current);
}

void IZIPRelatedWindow::lvwZIPItems_Items_SelectFE(int mode, const QStringList &names, bool analyse, bool focus)
{
    lvwZIPItems_Items_Select(*this, lvwZIPItems(), mode, names, analyse, focus);
}

void IZIPRelatedWindow::lvwZIPItems_Columns_CustomizeFE()
{
    lvwZIPItems_Columns_Customize(*this, lvwZIPItems(), lvwZIPItems_Support(), stsbarForm());
}

void IZIPRelatedWindow::Form_ZIPRelated_BuildFE()
{
    Form_ZIPRelated_Build(*this, ZIPState().colZIPContents, lvwZIPItems(), lvwZIPItems_Support(), ZIPViewMode(),
                          cmdViewMode());
    // Comes last because it needs the rows and the selection that the build has set up.
    lvwZIPItems_Analyze();
}

void IZIPRelatedWindow::Form_ZIPRelated_Items_GetFE()
{
    Form_ZIPRelated_Items_Get(*this, ZIPState(), stsbarForm(), ProgressBar(), ZIPViewMode(), cmdViewMode());
}

void IZIPRelatedWindow::Form_ZIPRelated_Items_SelectAllContentsFE(int mode)
{
    Form_ZIPRelated_Items_SelectAllContents(mode, ZIPState().colZIPContents, lvwZIPItems());
}

void IZIPRelatedWindow::tvwZIPItems_LoadFE()
{
    tvwZIPItems_Load(*this, tvwZIPItems(), tvwZIPItems_Images(), QStringLiteral("ZIP Image"),
                     QStringLiteral("Selected ZIP Image"), ZIPState().colZIPContents);
    // Follows each load of the tree, because the listings may have been read anew just before and
    // then lack the default selection.
    lvwZIPItems_DefaultSelection_Apply(*this, ZIPState().colZIPContents, lvwZIPItems_Support());
}

void IZIPRelatedWindow::Form_ZIPRelated_View_ActivateFE()
{
    // Without view modes the tree and its listings are loaded as in full view.
    const qint16 *mode = ZIPViewMode();
    Form_ZIPRelated_View_Activate(*this, mode ? *mode : 1, cmdViewMode(), ZIPState().boolHasImbeddedZIPs,
                                  ZIPState().colZIPContents, tvwZIPItems());
}

// Form_ZIPRelated_Items_Get calls this only after success; on failure it clears both values
// itself.
void IZIPRelatedWindow::Form_ZIPRelated_TopLevel_GetSizeAndDateTime()
{
    ZIPRelatedState &state = ZIPState();
    File_GetDateTimeAndSize(state.sZIPFile, state.dteZIPFile_DateTime, state.lngZIPFile_Size);
}
