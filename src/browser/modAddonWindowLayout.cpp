/*
 * Turns a window's size and its controls' present rectangles into new rectangles, without touching
 * a widget. One builder reads the input map and fills the output map, and its lookup prefers what
 * has already been placed, so the order of the sections matters. The chain runs from the header
 * and button row to the add-on list, the tab strip and its client area, then to the pages inside
 * that area, and ends with the picture column and the empty-list controls. A lookup made before
 * the matching placement still sees the old geometry.
 */
#include "browser/modAddonWindowLayout.h"

#include "browser/modAddonBrowserCodes.h"
#include "common/modRunners.h"
#include "ui/modFormGeometry.h"

namespace
{

// The one-file details frame (twips): its designed height, where its rows
// begin, the gap between two rows and the room kept below the last.
constexpr qint32 AddonItemDetails_Height = 1700;
constexpr qint32 AddonItemDetails_RowsTop = 200;
constexpr qint32 AddonItemDetails_RowGap = 45;
constexpr qint32 AddonItemDetails_BottomMargin = 120;

// The layout's bookkeeping: present geometry in, placed geometry out.
class AddonLayoutBuilder
{
  public:
    AddonLayoutBuilder(const AddonWindowLayoutInput &in, AddonWindowLayout &out) : m_in(in), m_out(out) {}

    bool has(const QString &name) const { return m_in.current.contains(name); }
    // The control as placed in this pass, else as it stands.
    QRect at(const QString &name) const
    {
        // A control that is neither placed nor present yields a null rectangle of width and height
        // 0, so measuring an absent control is harmless to the sums and maxima built on it.
        const auto placed = m_out.rects.constFind(name);
        return placed != m_out.rects.constEnd() ? *placed : m_in.current.value(name);
    }
    // A computed size, whole; below 1 it becomes the present width of the
    // fallback control, so that a tiny window never gets a zero or negative size.
    qint32 size(double value, const QString &fallback) const
    {
        const qint32 v = Twips_Whole(value);
        return v >= 1 ? v : m_in.current.value(fallback).width();
    }
    QRect put(const QString &name, qint32 left, qint32 top, qint32 width, qint32 height)
    {
        // An absent control gets no entry in the result, but the caller still receives the
        // computed rectangle, so whatever is measured from it lands where it would if the control
        // existed.
        if (!has(name))
            return QRect(left, top, width, height);
        const QRect r(left, top, width, height);
        m_out.rects.insert(name, r);
        return r;
    }

  private:
    // Both are references to the caller's objects, which have to outlive the builder; results
    // appear in m_out as soon as put() runs.
    const AddonWindowLayoutInput &m_in;
    AddonWindowLayout &m_out;
};

// QRect::bottom() is top + height - 1 for historical reasons; this gives the edge itself, so gaps
// added to it come out exact.
int addonLayout_Bottom(const QRect &r)
{
    return r.top() + r.height();
}

// The same for the right edge, where QRect::right() would be one twip short.
int addonLayout_Right(const QRect &r)
{
    return r.left() + r.width();
}

} // namespace

double AddonWindow_ListHeightFactor_Get(qint32 windowHeight)
{
    if (windowHeight <= 6950)
        return 0.27;
    if (windowHeight <= 8900)
        return 0.30;
    if (windowHeight <= 10900)
        return 0.33;
    if (windowHeight <= 12900)
        return 0.36;
    return 0.38;
}

AddonWindowLayout AddonWindow_Layout_Compute(const AddonWindowLayoutInput &in)
{
    AddonWindowLayout out;
    AddonLayoutBuilder b(in, out);
    out.listHeightFactor = AddonWindow_ListHeightFactor_Get(in.H);
    const QString lblHeader = QStringLiteral("lblHeader"), cmdHelp = QStringLiteral("cmdHelp"),
                  cmdOK = QStringLiteral("cmdOK"), lvwAddons = QStringLiteral("lvwAddons"),
                  tab = QStringLiteral("tabstripAddon"), items = QStringLiteral("frameAddonItems"),
                  itemDetails = QStringLiteral("frameAddonItemDetails"),
                  itemList = QStringLiteral("lvwAddonItems");

    // --- Header and button row (the bars are placed by the flip bar) ---------------------
    // The header's designed height, or more when its text wraps to further lines.
    const QRect header =
        b.put(lblHeader, in.L0 + 75, 60, b.at(lblHeader).width(), qMax<qint32>(315, b.at(lblHeader).height()));
    // The help button sets the line for the whole row: cmdRebuild and cmdOK take its top, and the
    // tab strip and the picture end above it.
    const QRect help =
        b.put(cmdHelp, header.left(), in.buttonRowTop, b.at(cmdHelp).width(), b.at(cmdHelp).height());
    const QRect rebuild = b.at(QStringLiteral("cmdRebuild"));
    b.put(QStringLiteral("cmdRebuild"), addonLayout_Right(help) + 75, help.top(), rebuild.width(),
          rebuild.height());
    // Right-aligned within the inner width: with scaleWidth 9000, a 1200 wide button and L0 30,
    // the left edge is 7695, which leaves 105 at the right.
    const QRect ok = b.put(cmdOK, in.scaleWidth - b.at(cmdOK).width() - 75 - in.L0, help.top(),
                           b.at(cmdOK).width(), b.at(cmdOK).height());

    // --- Add-on list and tab strip ---------------------------------------------------------
    const qint32 listTop = in.barOpen ? addonLayout_Bottom(in.barFrame) + 60 : addonLayout_Bottom(header);
    // For W 12000 and R0 175 the history window gets 11550, the other hosts 8825; what the latter
    // leave free at the right takes the documents and the picture.
    const double listWidth = in.host == AddonHost_History ? double(in.W) - 275 - in.R0 : in.W * 0.75 - in.R0;
    const QRect list = b.put(lvwAddons, header.left(), listTop, b.size(listWidth, lvwAddons),
                             b.size(in.H * out.listHeightFactor, lvwAddons));
    const qint32 tabTop = addonLayout_Bottom(list) + 30;
    // The strip fills what is left between the list and the button row, less a gap of 60: with
    // tabTop 3000 and the buttons at 6000 it is 2940 high.
    const QRect strip = b.put(tab, list.left(), tabTop, b.size(list.width(), tab),
                              b.size(double(help.top()) - tabTop - 60, tab));
    // The page frames copy this rectangle, so its height is held at 1 or more even when the strip
    // is no higher than its row of tabs.
    out.tabClient = QRect(strip.left(), strip.top() + in.tabRowHeight, strip.width(),
                          qMax(1, strip.height() - in.tabRowHeight));
    const QRect &client = out.tabClient;

    // --- The Files page: the file list over the one-file details frame ---------------------
    const bool itemRows =
        (in.host == AddonHost_WorkWith || in.host == AddonHost_RemovalSelection) && b.has(itemDetails);
    const QString enabled = QStringLiteral("chkSceneryLibraryEnabled");
    const QString parameters = QStringLiteral("cmdSceneryParameters");
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("lblAddonItemCurrentFile"), QStringLiteral("txtAddonItemCurrentFile")},
        {QStringLiteral("lblAddonItemPreferredFile"), QStringLiteral("txtAddonItemPreferredFile")},
        {QStringLiteral("lblSceneryLibraryFolder"), QStringLiteral("txtSceneryLibraryFolder")},
        {QStringLiteral("lblSceneryLibraryTitle"), QStringLiteral("txtSceneryLibraryTitle")},
        {QStringLiteral("lblSceneryLibraryArea"), QStringLiteral("txtSceneryLibraryArea")}};
    // Each row is as high as the tallest of its controls (a box is taller
    // than its caption in most fonts); the frame is 1700 high, or higher when
    // its five rows need more, so that no box lies over the next.
    QList<qint32> rowHeights;
    qint32 detailsHeight = AddonItemDetails_Height;
    if (itemRows) {
        // Rows of 240 need 200 + 120 + 5 * 240 + 4 * 45 = 1700, just the designed height; rows of
        // 315 need 2075, and the frame grows to that.
        qint32 needed = AddonItemDetails_RowsTop + AddonItemDetails_BottomMargin;
        for (const auto &row : rows) {
            qint32 height = qMax(b.at(row.first).height(), b.at(row.second).height());
            // The area row also carries the layer caption and box, the check box and the button,
            // so these count towards its height too.
            if (row.second == QLatin1String("txtSceneryLibraryArea"))
                for (const QString &other : {QStringLiteral("lblSceneryLibraryLayer"),
                                             QStringLiteral("txtSceneryLibraryLayer"), enabled, parameters})
                    height = qMax(height, b.at(other).height());
            rowHeights.append(height);
            needed += height;
        }
        needed += AddonItemDetails_RowGap * qint32(rows.size() - 1);
        detailsHeight = qMax(detailsHeight, needed);
    }
    const QRect files = b.put(items, client.left(), client.top(), client.width(), client.height());
    // The frame stands on the bottom of the Files page: 4000 less 1700 puts its top at 2300. It
    // gets its place whether or not a file is selected.
    const QRect details = b.put(itemDetails, b.at(itemList).left(), files.height() - detailsHeight,
                                client.width(), detailsHeight);
    // With one file selected the list ends where the details frame begins, at 2300 in a page 4000
    // high; otherwise it runs down to 30 above the page's bottom, over the frame's area.
    b.put(itemList, 0, 0, files.width(),
          b.size(in.oneItemSelected ? double(details.top()) : double(files.height()) - 30, itemList));

    // --- The one-file details: current file, preferred file, scenery folder, title, area
    //     and layer, each a caption and its box -------------------------------------------
    if (itemRows) {
        const qint32 captionWidth = qMax(2340, in.itemCaptionWidth);
        const qint32 boxLeft = 150 + captionWidth + 150;
        const QString currentName = QStringLiteral("txtAddonItemCurrentFile");
        // Extra caption width moves the box right and is taken off its width. Captions of 2340 put
        // the box at 2640, captions of 2600 at 2900 and 260 narrower, so the right end stays 360
        // inside the frame.
        const qint32 boxWidth = b.size(double(details.width()) - 3000 - (captionWidth - 2340), currentName);
        // A box takes its row's top, its caption stands level with it.
        qint32 top = AddonItemDetails_RowsTop;
        qint32 areaTop = top;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto &row = rows.at(i);
            const qint32 captionHeight = b.at(row.first).height();
            const qint32 boxHeight = b.at(row.second).height();
            // A caption 195 high beside a box of 315 starts 60 below the row's top. One taller
            // than its box stays at the row's top rather than rising into the row above.
            b.put(row.first, 150, top + qMax(0, boxHeight - captionHeight) / 2, captionWidth, captionHeight);
            // The area box has to wait: its width depends on the check box and the button, which
            // are placed after the loop. Only its top is kept here.
            if (row.second == QLatin1String("txtSceneryLibraryArea"))
                areaTop = top;
            else
                b.put(row.second, boxLeft, top, boxWidth, b.at(row.second).height());
            top += rowHeights.at(i) + AddonItemDetails_RowGap;
        }
        // The area row's top is found by name but its height is taken from the last entry, so that
        // row has to remain the last one in rows.
        const qint32 areaHeight = rowHeights.last();
        // The button and the check box stand at the right of the area row,
        // centred on it: the button 1095 wide and 150 inside the frame's right
        // edge (wider when its caption needs it, its right end staying).
        const qint32 buttonWidth = b.at(parameters).width();
        const QRect button = b.put(parameters, details.width() - 150 - qMax(1095, buttonWidth),
                                   areaTop + (areaHeight - b.at(parameters).height()) / 2,
                                   b.at(parameters).width(), b.at(parameters).height());
        // The check box is placed leftwards from the button, 75 apart, so a wider button or a
        // longer check box caption takes room from the area and layer boxes, not from the frame's
        // right margin.
        const qint32 enabledWidth = qMax(915, in.enabledWidth);
        const QRect check =
            b.put(enabled, button.left() - enabledWidth - 75,
                  areaTop + (areaHeight - b.at(enabled).height()) / 2, enabledWidth, b.at(enabled).height());
        // Area and layer: 1590 and 1215 wide, both narrower when the frame
        // leaves less room before the check box.
        const qint32 layerCaptionWidth = qMax(540, in.layerCaptionWidth);
        // What remains for the two boxes together, after the layer caption and the three gaps of
        // 75: before the check box, after the area box and after the caption.
        const double room = double(check.left()) - 75 - boxLeft - 75 - layerCaptionWidth - 75;
        // With 2595 of the 2805 wanted, the scale is about 0.925 and the boxes become roughly 1471
        // and 1124 wide. Above 2805 they keep their designed widths and do not grow.
        const double scale = qBound(0.0, room / (1590.0 + 1215.0), 1.0);
        const QString areaName = QStringLiteral("txtSceneryLibraryArea");
        const QRect areaBox =
            b.put(areaName, boxLeft, areaTop, b.size(1590 * scale, areaName), b.at(areaName).height());
        const QString layer = QStringLiteral("lblSceneryLibraryLayer");
        const QString layerBoxName = QStringLiteral("txtSceneryLibraryLayer");
        // The layer controls follow the area box's actual right end, so they close up to it when
        // it is narrowed. The caption is centred on the layer box, not on the whole row.
        const QRect layerCaption =
            b.put(layer, addonLayout_Right(areaBox) + 75,
                  areaTop + qMax(0, b.at(layerBoxName).height() - b.at(layer).height()) / 2,
                  layerCaptionWidth, b.at(layer).height());
        b.put(layerBoxName, addonLayout_Right(layerCaption) + 75, areaTop, b.size(1215 * scale, layerBoxName),
              b.at(layerBoxName).height());
    }

    // --- Description and report pages -----------------------------------------------------------
    const QRect description = b.put(QStringLiteral("frameDescription"), client.left(), client.top(),
                                    client.width(), client.height());
    for (const char *box : {"txtAddonDescription", "txtAddonHistoryDescription"}) {
        const QString name = QString::fromLatin1(box);
        // Positions are relative to the frame: starting at 30 and 75 narrower than it, the box
        // keeps 45 free at the right and at the bottom.
        b.put(name, 30, 30, b.size(double(description.width()) - 75, name),
              b.size(double(description.height()) - 75, name));
    }
    const QRect detailsPage =
        b.put(QStringLiteral("frameDetails"), client.left(), client.top(), client.width(), client.height());
    const QRect report =
        b.put(QStringLiteral("frameReport"), client.left(), client.top(), client.width(), client.height());
    b.put(QStringLiteral("txtMessages"), 30, 30,
          b.size(double(report.width()) - 75, QStringLiteral("txtMessages")),
          b.size(double(report.height()) - 75, QStringLiteral("txtMessages")));

    // --- The Details page -------------------------------------------------------------------------
    {
        // The header's left edge serves only as a margin here, since the label's position counts
        // from the page frame and not from the window.
        const QRect authors =
            b.put(QStringLiteral("lblAuthors"), header.left(), 75, b.at(QStringLiteral("lblAuthors")).width(),
                  b.at(QStringLiteral("lblAuthors")).height());
        // The values start at 1000, or further right when the captions need it.
        const qint32 valuesLeft = qMax<qint32>(1000, header.left() + in.detailsCaptionWidth + 75);
        const QRect authorsBox =
            b.put(QStringLiteral("txtAuthors"), valuesLeft, authors.top(),
                  b.size(double(detailsPage.width()) - 75 - valuesLeft, QStringLiteral("txtAuthors")),
                  b.at(QStringLiteral("txtAuthors")).height());
        // The rows hang on each other's bottoms, so a caption that grows taller pushes the rating,
        // the dates and the Source frame down with it.
        const QRect rating =
            b.put(QStringLiteral("lblRating"), authors.left(), addonLayout_Bottom(authors) + 230,
                  b.at(QStringLiteral("lblRating")).width(), b.at(QStringLiteral("lblRating")).height());
        const QRect ratingBox = b.put(QStringLiteral("cboAddonRating"), authorsBox.left(), rating.top(),
                                      b.at(QStringLiteral("cboAddonRating")).width(),
                                      b.at(QStringLiteral("cboAddonRating")).height());
        const QRect installedHdr =
            b.put(QStringLiteral("lblDateInstalledHdr"), rating.left(), addonLayout_Bottom(rating) + 230,
                  b.at(QStringLiteral("lblDateInstalledHdr")).width(),
                  b.at(QStringLiteral("lblDateInstalledHdr")).height());
        const QRect installed = b.put(QStringLiteral("lblDateInstalled"), ratingBox.left(),
                                      installedHdr.top(), b.at(QStringLiteral("lblDateInstalled")).width(),
                                      b.at(QStringLiteral("lblDateInstalled")).height());
        // The removal date follows the end of the installation date, so a wider date text shifts
        // both of its controls to the right.
        const QRect removedHdr =
            b.put(QStringLiteral("lblDateRemovedHdr"), addonLayout_Right(installed) + 300, installed.top(),
                  b.at(QStringLiteral("lblDateRemovedHdr")).width(),
                  b.at(QStringLiteral("lblDateRemovedHdr")).height());
        b.put(QStringLiteral("lblDateRemoved"), addonLayout_Right(removedHdr) + 90, installed.top(),
              b.at(QStringLiteral("lblDateRemoved")).width(),
              b.at(QStringLiteral("lblDateRemoved")).height());
        // Kept at a fixed distance from the page's right edge; the status caption is then set to
        // end 150 to the left of it.
        const QRect location = b.put(
            QStringLiteral("imageLocation"), detailsPage.width() - 590, addonLayout_Bottom(authorsBox) + 100,
            b.at(QStringLiteral("imageLocation")).width(), b.at(QStringLiteral("imageLocation")).height());
        const QRect statusHdr = b.at(QStringLiteral("lblInstallationStatusHdr"));
        b.put(QStringLiteral("lblInstallationStatusHdr"), location.left() - statusHdr.width() - 150,
              rating.top() + 150, statusHdr.width(), statusHdr.height());
        const QRect source = b.put(QStringLiteral("frameSource"), installedHdr.left(),
                                   addonLayout_Bottom(installed) + 115, detailsPage.width() - 245, 1500);

        // The Source frame: Name, Size, Total Files, Type.
        const qint32 captionExtra = qMax(500, in.sourceCaptionWidth) - 500;
        const QRect nameHdr = b.put(QStringLiteral("lblSource_NameHdr"), 175, 300, 500 + captionExtra,
                                    b.at(QStringLiteral("lblSource_NameHdr")).height());
        const QRect name =
            b.put(QStringLiteral("lblSource_Name"), 930 + captionExtra, nameHdr.top(),
                  b.size(double(source.width()) - 1000 - captionExtra, QStringLiteral("lblSource_Name")),
                  b.at(QStringLiteral("lblSource_Name")).height());
        // hdr carries the caption placed last, so each pass goes 75 below it; the value takes its
        // top from that caption and its left edge and width from the name.
        QRect hdr = nameHdr;
        QRect value = name;
        for (const auto &row : {qMakePair("lblSource_SizeHdr", "lblSource_Size"),
                                qMakePair("lblSource_Total_FilesHdr", "lblSource_Total_Files"),
                                qMakePair("lblSource_TypeHdr", "lblSource_Type")}) {
            const QString hdrName = QString::fromLatin1(row.first),
                          valueName = QString::fromLatin1(row.second);
            hdr = b.put(hdrName, nameHdr.left(), addonLayout_Bottom(hdr) + 75, nameHdr.width(),
                        b.at(hdrName).height());
            value = b.put(valueName, value.left(), hdr.top(), name.width(), b.at(valueName).height());
        }
    }

    // --- Documents and picture, right of the add-on list -------------------------------------------
    const QString picture = QStringLiteral("imagePicture"), documents = QStringLiteral("lvwDocumentItems");
    // The document list is placed only in this block, so a window without imagePicture leaves it
    // where it stands.
    if (b.has(picture)) {
        const qint32 width = b.size(double(in.W) - list.width() - in.R0 - 370, documents);
        // Height over width of the shown picture; 4/3 without one, never clamped.
        const double ratio = Picture_AspectRatio_Get(in.pictureHeight, in.pictureWidth, 0, true);
        // The width is fixed first and the height follows the picture's shape: in a column 2600
        // wide, a picture of 640 x 480 becomes 1950 high.
        const qint32 height = b.size(width * ratio, picture);
        const QRect shown =
            b.put(picture, addonLayout_Right(list) + 75, ok.top() - height - 75, width, height);
        // The document list takes what the picture leaves, from the add-on list's top to 30 above
        // the picture, so a taller picture shortens it.
        b.put(documents, shown.left(), list.top(), shown.width(),
              b.size(double(shown.top()) - list.top() - 30, documents));
    }

    // --- The empty-list text and the Import Addons button, centred ------------------------------
    const QString none = QStringLiteral("lblNoAddonsToWorkWith"), import = QStringLiteral("cmdImportAddons");
    // The text moves up by the button's height to make room for it. With scaleHeight 6000 and a
    // button of 300 the text stands at 2535 and the button at 2940; without a button the text is
    // centred alone at 2835.
    const qint32 importHeight = b.has(import) ? b.at(import).height() : 0;
    const QRect noneRect =
        b.put(none, Twips_Whole(in.scaleWidth / 2.0 - b.at(none).width() / 2.0),
              Twips_Whole(in.scaleHeight / 2.0 - 330 / 2.0) - importHeight, b.at(none).width(), 330);
    b.put(import, Twips_Whole(in.scaleWidth / 2.0 - b.at(import).width() / 2.0),
          addonLayout_Bottom(noneRect) + 75, b.at(import).width(), b.at(import).height());
    return out;
}
