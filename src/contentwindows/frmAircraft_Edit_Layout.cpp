/*
 * Computes where the controls of a window go, in twips, without touching a widget: sizes and
 * options go in as one struct and a hash of rectangles by control name comes out. A small builder
 * writes the rectangles and replaces a width or height below 1 with the control's present one. The
 * main function is one straight run in which later rectangles are measured from earlier ones, so
 * its order matters. The bottom button row fixes the tab strip, the strip and the open bar bound
 * the picture area, the pictures decide the list's width, and the strip's client area sizes the
 * four detail frames.
 */
#include "contentwindows/frmAircraft_Edit_Layout.h"

#include "common/modRunners.h"
#include "ui/modFormGeometry.h"

#include <cmath>

namespace {

// The flip bar images at the top right, as the bar manager places them.
constexpr qint32 kAircraftLayoutBarImage = 315;
constexpr qint32 kAircraftLayoutLabelHeight = 315;
// The identity frame adds the full gap to the row pitch and puts half of it between a caption
// column and its boxes.
constexpr qint32 kAircraftLayoutRowGap = 125;
// How far the configuration page's captions stand in from its frame's left
// edge: the room the window keeps at its own left edge.
constexpr qint32 kAircraftLayoutFrameInset = 105;

// Holds references to the caller's input and result, so both must outlive it. It keeps no other
// state; what it computes goes straight into the result's hash.
class AircraftLayoutBuilder
{
public:
    AircraftLayoutBuilder(const AircraftWindowLayoutInput &in, AircraftWindowLayout &out) : m_in(in), m_out(out) {}

    static qint32 nearest(double value) { return Twips_Whole(value); }

    // A size below 1 keeps the control's present one.
    qint32 guardWidth(const QString &name, double value) const
    {
        // The test is made on the converted value, so a fraction that becomes 0 also falls back. A
        // name that is not in current gives width 0, because QHash then returns an empty QRect.
        const qint32 v = nearest(value);
        return v >= 1 ? v : m_in.current.value(name).width();
    }
    qint32 guardHeight(const QString &name, double value) const
    {
        const qint32 v = nearest(value);
        return v >= 1 ? v : m_in.current.value(name).height();
    }
    // Unlike the sizes, a left edge of 0 or less is replaced too: a picture that would start
    // beyond the window's left side stays where it is now.
    qint32 guardLeft(const QString &name, double value) const
    {
        const qint32 v = nearest(value);
        return v >= 1 ? v : m_in.current.value(name).left();
    }

    QRect &put(const QString &name, qint32 left, qint32 top, qint32 width, qint32 height)
    {
        // The reference points into the hash, and a later insertion may move the entries. Callers
        // that need the rectangle afterwards therefore copy it into a QRect of their own. Placing
        // a name twice overwrites the first rectangle.
        QRect &r = m_out.rects[name];
        r = QRect(left, top, width, height);
        return r;
    }
    const QRect &get(const QString &name) const { return m_out.rects[name]; }

private:
    const AircraftWindowLayoutInput &m_in;
    AircraftWindowLayout &m_out;
};

// The result is used as width per unit of height: multiplied by a picture's height it gives the
// width.
double landscape(qint32 width, qint32 height)
{
    return Picture_AspectRatio_Get(width, height, 0, false);
}

// Height over width: the portrait ratio is the landscape test turned round.
double portrait(qint32 width, qint32 height)
{
    return Picture_AspectRatio_Get(height, width, 1, false);
}

} // namespace

// Depends on nothing but its argument, so the same input gives the same arrangement. When adding a
// control, place it after the rectangles it is measured from.
AircraftWindowLayout AircraftWindow_Layout_Compute(const AircraftWindowLayoutInput &in)
{
    AircraftWindowLayout out;
    AircraftLayoutBuilder b(in, out);
    const qint32 W = in.W;
    const qint32 L0 = in.L0;
    const qint32 R0 = in.R0;

    // Bottom row.
    const qint32 rowTop = in.innerHeight - 460;
    // The row runs from left to right, each control starting where the one before ends plus a gap.
    // With L0 30 and the default widths Help starts at 105, Rebuild at 105 + 1216 + 75 = 1396, the
    // add-ons button at 2687 and the view tabs at 2687 + 1500 + 60 = 4247.
    const QRect help = b.put(QStringLiteral("cmdHelp"), L0 + 75, rowTop, in.buttonWidth, in.buttonHeight);
    const QRect rebuild = b.put(QStringLiteral("cmdRebuild"), help.left() + help.width() + 75, rowTop,
                                in.buttonWidth, in.buttonHeight);
    const QRect addons = b.put(QStringLiteral("cmdAircraftAddons"), rebuild.left() + rebuild.width() + 75, rowTop,
                               in.addonsButtonWidth, in.buttonHeight);
    b.put(QStringLiteral("tabstrip_ViewType"), addons.left() + addons.width() + 60, addons.top() + 30, 845, 345);
    // Placed from the right: it ends 75 + L0 before the client edge, the same distance that Help
    // keeps from the left.
    b.put(QStringLiteral("cmdOK"), in.innerWidth - in.buttonWidth - 75 - L0, rowTop, in.buttonWidth,
          in.buttonHeight);

    // Header and bars. The header ends before the bar images at the top right.
    const qint32 headerLeft = L0 + 75;
    // For W 12000, L0 30 and R0 175 this is 12000 - 415 - 175 - 945 - 60 - 105 = 10300. On a
    // window too narrow for that the header keeps its present width.
    const qint32 headerWidth = b.guardWidth(QStringLiteral("lblHeader"),
                                            W - 415 - R0 - 3 * kAircraftLayoutBarImage - 60 - headerLeft);
    b.put(QStringLiteral("lblHeader"), headerLeft, 60, headerWidth, kAircraftLayoutLabelHeight);
    // An open bar pushes the pictures and the list below it: a bar frame at 300 that is 800 high
    // gives picTop 1160. It also lowers the smallest picture width used when the pictures stand
    // side by side.
    if (in.barOpen) {
        out.picTop = AircraftLayoutBuilder::nearest(in.barFrame.top() + in.barFrame.height() + 60.0);
        out.minW = 2675;
    } else {
        out.picTop = 375;
        out.minW = 3310;
    }

    // The details tab strip keeps its distance from the bottom edge.
    const qint32 tabTop = in.Hw - 3945;
    // The width left free on the right holds the column of view-report buttons placed at the end.
    const qint32 tabWidth = b.guardWidth(QStringLiteral("tabstripAircraft"), W - 1045.0 - R0);
    const qint32 tabHeight = b.guardHeight(QStringLiteral("tabstripAircraft"), double(help.top()) - tabTop - 60);
    const QRect tab = b.put(QStringLiteral("tabstripAircraft"), headerLeft, tabTop, tabWidth, tabHeight);

    // The picture and list area and the arrangement of the pictures.
    out.H = AircraftLayoutBuilder::nearest(std::fabs(double(tab.top()) - out.picTop - 45));
    // A strip at 5055 and picTop 375 give 5055 - 375 - 45 = 4635. The absolute value keeps H from
    // going negative when the strip comes too high: a top of 300 gives 120, not -120.
    const qint32 H = out.H;
    // Any value other than 1 or 2 means automatic. With no bar open the pictures are then stacked
    // from Hw 9329 on, as 9329 - 3945 - 375 - 45 = 4964.
    if (in.presentation == 2)
        out.stacked = true;
    else if (in.presentation == 1)
        out.stacked = false;
    else
        out.stacked = H >= 4964;

    // A single picture gives both boxes its shape.
    out.aircraftWidth = in.aircraftWidth;
    out.aircraftHeight = in.aircraftHeight;
    out.panelWidth = in.panelWidth;
    out.panelHeight = in.panelHeight;
    // A width of 0 marks a missing picture. With an aircraft picture of 1024 by 768 and no panel
    // picture, the panel box becomes 1024 by 768 as well. If both are missing, the zeros stay and
    // go into the ratios below.
    if (out.panelWidth == 0) {
        out.panelWidth = out.aircraftWidth;
        out.panelHeight = out.aircraftHeight;
    } else if (out.aircraftWidth == 0) {
        out.aircraftWidth = out.panelWidth;
        out.aircraftHeight = out.panelHeight;
    }
    // The r values turn a height into a width and the q values a width into a height. They must be
    // taken after the sizes were filled in above.
    const double rA = landscape(out.aircraftWidth, out.aircraftHeight);
    const double rP = landscape(out.panelWidth, out.panelHeight);
    const double qA = portrait(out.aircraftWidth, out.aircraftHeight);
    const double qP = portrait(out.panelWidth, out.panelHeight);
    const QString aircraftName = QStringLiteral("imageAircraft");
    const QString panelName = QStringLiteral("imagePanel");

    qint32 w = 0;
    if (out.stacked) {
        // Both pictures get the same height, with 75 between them: H 5075 gives 2500 each.
        const qint32 hh = AircraftLayoutBuilder::nearest((H - 75) / 2.0);
        // The wider picture goes on top.
        out.aircraftOnTop = rP <= rA;
        const QString topName = out.aircraftOnTop ? aircraftName : panelName;
        const QString bottomName = out.aircraftOnTop ? panelName : aircraftName;
        // The ratios are swapped together with the names, so that rT belongs to the picture placed
        // on top.
        const double rT = out.aircraftOnTop ? rA : rP;
        const double rB = out.aircraftOnTop ? rP : rA;
        const qint32 wT = AircraftLayoutBuilder::nearest(hh * rT);
        // Counted from the right edge: W 12000, a width of 3750 and R0 175 give left 7875. The
        // lower picture takes the same left edge, and since its ratio is not the larger one it
        // fits into the same column.
        const QRect top = b.put(topName, b.guardLeft(topName, double(W) - wT - 200 - R0), out.picTop,
                                b.guardWidth(topName, wT), hh);
        b.put(bottomName, top.left(), top.top() + top.height() + 75, b.guardWidth(bottomName, hh * rB),
              top.height());
        w = wT;
    } else {
        // The pictures share what the list leaves: its designed width, or
        // what its columns need (the list is 415 narrower than what they leave).
        const qint32 W2 = AircraftLayoutBuilder::nearest(
            (W - (qMax<qint32>(4488, in.listNeed + 415) + 75.0 + 75 + R0)) / 2);
        // The larger ratio sets one common width for both boxes. The cap W2 for W 12001, R0 175
        // and listNeed 0 is (12001 - 4488 - 75 - 75 - 175) / 2 = 3594.
        const double r = rP <= rA ? rA : rP;
        // This is the width at which the wider picture would fill the height H. H 4600 and a ratio
        // of 1.5 ask for 6900, which the cap above cuts to 3594. The minimum is tested only when
        // the cap did not apply.
        w = AircraftLayoutBuilder::nearest(H * r);
        if (w > W2)
            w = W2;
        else if (w < out.minW)
            w = out.minW;
        const qint32 width = b.guardWidth(panelName, w);
        const qint32 panelLeft = AircraftLayoutBuilder::nearest(double(W) - w - 200 - R0);
        // The height follows from the final width, so that the box keeps the picture's shape:
        // width 3594 and a ratio of 0.5 give 1797. The limit H matters when minW has widened the
        // box beyond what the height allows.
        const qint32 panelHeight = qMin(b.guardHeight(panelName, w * qP), H);
        const QRect panel = b.put(panelName, panelLeft, out.picTop, width, panelHeight);
        const qint32 aircraftHeight = qMin(b.guardHeight(aircraftName, w * qA), H);
        // The aircraft picture is measured from the panel picture, which is placed first and
        // stands at the right.
        b.put(aircraftName, panel.left() - panel.width() - 75, out.picTop, b.guardWidth(aircraftName, w),
              aircraftHeight);
    }

    // The list, and the tree in the same rectangle.
    const double listWidth = out.stacked ? W - (w + 280.0 + 75 + R0 + 60)
                                         : W - (w + 280.0 + 75 + w + 75 + R0 + 60);
    // Stacked pictures take one column from the width, pictures side by side take two. W 12000
    // with w 3750 stacked leaves 12000 - 3750 - 280 - 75 - 175 - 60 = 7660, so the list ends at
    // 7765, before the pictures at 7875.
    const QRect list = b.put(QStringLiteral("lvwAircraft"), headerLeft, out.picTop,
                             b.guardWidth(QStringLiteral("lvwAircraft"), listWidth),
                             b.guardHeight(QStringLiteral("lvwAircraft"), H));
    b.put(QStringLiteral("tvwAircraft"), list.left(), list.top(), list.width(), list.height());

    // The four detail frames take the tab strip's client area.
    out.tabClient = QRect(tab.left(), tab.top() + in.tabRowHeight, tab.width(),
                          qMax(1, tab.height() - in.tabRowHeight));
    // All four frames share one rectangle, so only one of them can be seen in full at a time.
    for (const char *frame :
         {"frameAircraftConfiguration", "frameAircraftDescription", "frameAircraftIdentity", "frameReport"})
        b.put(QString::fromLatin1(frame), out.tabClient.left(), out.tabClient.top(),
              b.guardWidth(QString::fromLatin1(frame), out.tabClient.width()), out.tabClient.height());
    // Read back from the placed frame and not from the tab client, because the guard may have kept
    // the present width. The positions below are relative to the frame.
    const qint32 fw = out.rects.value(QStringLiteral("frameAircraftConfiguration")).width();
    const qint32 fh = out.tabClient.height();
    const qint32 lh = kAircraftLayoutLabelHeight;

    // Configuration frame. The captions stand clear of the frame's left edge;
    // that room and a wider caption column narrow the values, whose right
    // ends stay.
    const QRect hdr = b.put(QStringLiteral("lblAircraftConfigurationFileHdr"), kAircraftLayoutFrameInset, 100,
                            qMax(990, in.configCaptionWidth), lh);
    // How far the caption column reaches beyond 990. Taking it from the value widths moves their
    // left ends only: with captions of 990 or 1200 the file value ends at fw - 1865 in both cases.
    const qint32 captionExtra = hdr.left() + hdr.width() - 990;
    const QRect cfgFile = b.put(QStringLiteral("lblAircraftConfigurationFile"), hdr.left() + hdr.width() + 75,
                                hdr.top() - 15,
                                b.guardWidth(QStringLiteral("lblAircraftConfigurationFile"), fw - 2930.0 - captionExtra),
                                lh);
    const QRect sectionHdr =
        b.put(QStringLiteral("lblAircraftSectionHdr"), cfgFile.left() + cfgFile.width(), hdr.top(), 775, lh);
    const QRect section = b.put(QStringLiteral("lblAircraftSection"), sectionHdr.left() + sectionHdr.width() + 145,
                                sectionHdr.top() - 15, 900, lh);
    // Each further row is measured from the one above, and a value stands 15 higher than its
    // caption. The captions come out at tops 100, 545, 920, 1380, 1755 and 2200, so a change to
    // one gap moves all rows below it.
    const QRect panelHdr = b.put(QStringLiteral("lblPanelHdr"), hdr.left(), section.top() + section.height() + 145,
                                 b.guardWidth(QStringLiteral("lblPanelHdr"), hdr.width()), lh);
    // Tied to the middle of the frame and not to the caption column. The panel name before it
    // gives way and ends 170 short of this caption.
    const QRect panelAliasHdr = b.put(QStringLiteral("lblPanelAliasHdr"),
                                      AircraftLayoutBuilder::nearest(fw / 2.0 + 330), panelHdr.top(), 465, lh);
    const QRect panelNameLabel = b.put(
        QStringLiteral("lblPanelName"), panelHdr.left() + panelHdr.width() + 75, panelHdr.top() - 15,
        b.guardWidth(QStringLiteral("lblPanelName"),
                     double(panelAliasHdr.left()) - panelHdr.left() - panelHdr.width() - 245),
        lh);
    b.put(QStringLiteral("lblPanelAlias"), panelAliasHdr.left() + panelAliasHdr.width() + 75,
          panelAliasHdr.top() - 15, b.guardWidth(QStringLiteral("lblPanelAlias"), panelNameLabel.width()), lh);
    const QRect panelFileHdr =
        b.put(QStringLiteral("lblPanelFileHdr"), hdr.left(), panelNameLabel.top() + panelNameLabel.height() + 75,
              b.guardWidth(QStringLiteral("lblPanelFileHdr"), hdr.width()), lh);
    const QRect panelFile = b.put(QStringLiteral("lblPanelFile"), panelFileHdr.left() + panelFileHdr.width() + 75,
                                  panelFileHdr.top() - 15,
                                  b.guardWidth(QStringLiteral("lblPanelFile"), fw - 1115.0 - captionExtra), lh);
    const QRect soundHdr = b.put(QStringLiteral("lblSoundHdr"), hdr.left(),
                                 panelFileHdr.top() + panelFileHdr.height() + 145,
                                 b.guardWidth(QStringLiteral("lblSoundHdr"), hdr.width()), lh);
    const QRect soundNameLabel =
        b.put(QStringLiteral("lblSoundName"), soundHdr.left() + soundHdr.width() + 75, soundHdr.top() - 15,
              b.guardWidth(QStringLiteral("lblSoundName"), panelNameLabel.width()), lh);
    const QRect soundAliasHdr = b.put(QStringLiteral("lblSoundAliasHdr"),
                                      soundNameLabel.left() + soundNameLabel.width() + 150, soundNameLabel.top(),
                                      465, lh);
    b.put(QStringLiteral("lblSoundAlias"), soundAliasHdr.left() + soundAliasHdr.width() + 75,
          soundAliasHdr.top() - 15, b.guardWidth(QStringLiteral("lblSoundAlias"), soundNameLabel.width()), lh);
    const QRect soundFileHdr =
        b.put(QStringLiteral("lblSoundFileHdr"), hdr.left(), soundNameLabel.top() + soundNameLabel.height() + 75,
              b.guardWidth(QStringLiteral("lblSoundFileHdr"), hdr.width()), lh);
    b.put(QStringLiteral("lblSoundFile"), soundFileHdr.left() + soundFileHdr.width() + 75, soundFileHdr.top() - 15,
          b.guardWidth(QStringLiteral("lblSoundFile"), panelFile.width()), lh);
    const QRect cfgButtonHdr =
        b.put(QStringLiteral("lblCfgButtonHeader"), soundFileHdr.left(), soundFileHdr.top() + soundFileHdr.height() + 130,
              b.guardWidth(QStringLiteral("lblCfgButtonHeader"), soundFileHdr.width()), lh);
    QRect previous = b.put(QStringLiteral("cmdAircraftCfg"), cfgButtonHdr.left() + cfgButtonHdr.width() + 75,
                           cfgButtonHdr.top() - 15, 1275, 290);
    // Each button starts 30 after the one before, a step of 1305. With the default caption width
    // they run from 1170 to 10275, whatever the frame's width is.
    for (const char *name :
         {"cmdPanelCfg", "cmdSoundCfg", "cmdModelCfg", "cmdChecklistCfg", "cmdReferenceList", "cmdNotes"})
        previous = b.put(QString::fromLatin1(name), previous.left() + previous.width() + 30, previous.top(),
                         b.guardWidth(QString::fromLatin1(name), 1275), 290);

    // Description frame.
    const QRect description =
        b.put(QStringLiteral("txtAircraftDescription"), headerLeft, 90,
              b.guardWidth(QStringLiteral("txtAircraftDescription"), fw / 2.0 - 115),
              b.guardHeight(QStringLiteral("txtAircraftDescription"), fh - (in.saveButtonHeight + 150.0 + 30)));
    const QRect performance = b.put(QStringLiteral("txtAircraftPerformance"),
                                    description.left() + description.width() + 75, description.top(),
                                    b.guardWidth(QStringLiteral("txtAircraftPerformance"), description.width()),
                                    description.height());
    // The text boxes left room for this row: with buttons 315 high they end at fh - 405, the
    // buttons start at fh - 345 and end at fh - 30. The identity frame uses the same top for its
    // own Save and Undo.
    const qint32 saveTop = performance.top() + performance.height() + 60;
    const QRect saveDescription = b.put(QStringLiteral("cmdSaveAircraftDescription"), fw - 830, saveTop,
                                        in.saveButtonWidth, in.saveButtonHeight);
    b.put(QStringLiteral("cmdUndoAircraftDescription"), saveDescription.left() - in.saveButtonWidth - 60, saveTop,
          in.saveButtonWidth, in.saveButtonHeight);

    // Identity frame: six rows of captions and boxes. The left captions start
    // 400 left of the frame's edge; a font that needs more room moves the
    // boxes right, keeping their right edges.
    const qint32 shift = qMax(0, in.identityCaptionWidth - 1100);
    // The caption is 1500 wide but starts at -400, so the frame shows 1100 of it. A font that
    // needs 1300 gives a shift of 200: the caption then runs from -200 to 1300.
    const qint32 captionLeft = -400 + shift, captionWidth = 1500, captionHeight = 210;
    const qint32 boxLeft = AircraftLayoutBuilder::nearest(captionLeft + captionWidth + kAircraftLayoutRowGap / 2.0);
    // The width loses what the left edge gained, so the right edge stays in place when the
    // captions grow.
    const qint32 fullWidth = b.guardWidth(QStringLiteral("txtAircraftTitle"), fw - 1230.0 - shift);
    const qint32 rightCaptionWidth = qMax(1500, in.identityRightCaptionWidth);
    // Adding the shift again cancels the one inside fullWidth. The right column thus stays at fw -
    // 4930 and its boxes end level with the full-width ones.
    const qint32 rightColumn = fullWidth - 3700 + shift;
    const qint32 rightBoxLeft = AircraftLayoutBuilder::nearest(rightColumn + 1500 + kAircraftLayoutRowGap / 2.0);
    // A wider right caption grows to the left only: at 1700 it starts 200 earlier and still ends
    // before its box.
    const qint32 rightCaptionLeft = rightColumn - (rightCaptionWidth - 1500);
    struct IdentityRow {
        const char *leftCaption, *leftBox, *rightCaption, *rightBox;
    };
    // A null right box marks a row whose left box takes the full width; its right caption is then
    // not read.
    static const IdentityRow rows[] = {
        {"lblIdentity_Title", "txtAircraftTitle", nullptr, nullptr},
        {"lblIdentity_ATCID", "txtIdentity_ATCID", nullptr, nullptr},
        {"lblIdentity_ATCAirline", "txtIdentity_ATCAirline", "lblIdentity_ATCFlightNumber",
         "txtIdentity_ATCFlightNumber"},
        {"lblIdentity_Manufacturer", "txtIdentity_Manufacturer", "lblIdentity_Type", "txtIdentity_Type"},
        {"lblIdentity_Variation", "txtAircraft_Identity_Variation", "lblAircraft_RoleHdr",
         "txtAircraft_Identity_Role"},
        {"lblAircraft_CatHdr", "txtAircraft_Category", "lblAircraft_CreatedBy", "txtAircraft_CreatedBy"},
    };
    qint32 rowTopIdentity = 90;
    for (const IdentityRow &row : rows) {
        // A caption is as high as its box, so that their texts stand on one line.
        b.put(QString::fromLatin1(row.leftCaption), captionLeft, rowTopIdentity, captionWidth, lh);
        const bool full = row.rightBox == nullptr;
        b.put(QString::fromLatin1(row.leftBox), boxLeft, rowTopIdentity, full ? fullWidth : 3300, lh);
        if (!full) {
            b.put(QString::fromLatin1(row.rightCaption), rightCaptionLeft, rowTopIdentity, rightCaptionWidth, lh);
            b.put(QString::fromLatin1(row.rightBox), rightBoxLeft, rowTopIdentity, 3300, lh);
        }
        // The step is 210 + 125 = 335, while the boxes are 315 high, which leaves 20 between rows.
        // The six rows start at 90, 425, 760, 1095, 1430 and 1765.
        rowTopIdentity += captionHeight + kAircraftLayoutRowGap;
    }
    const QRect saveIdentity = b.put(QStringLiteral("cmdSaveAircraftIdentity"), fw - 830, saveTop,
                                     in.saveButtonWidth, in.saveButtonHeight);
    b.put(QStringLiteral("cmdUndoAircraftIdentity"), saveIdentity.left() - in.saveButtonWidth - 60, saveTop,
          in.saveButtonWidth, in.saveButtonHeight);

    // Report frame: the Repair button at the lower right; while it is shown
    // the report ends beside it, so that it covers none of its lines.
    const qint32 messagesWidth = b.guardWidth(QStringLiteral("txtMessages"), fw - 75.0);
    const qint32 messagesHeight = b.guardHeight(QStringLiteral("txtMessages"), fh - 75.0);
    const qint32 repairLeft = messagesWidth - 1200;
    // With fw 10000 the full report width is 9925 and the button starts at 8725. While the button
    // is shown the report is 8620 wide and ends at 8650, 75 before it.
    b.put(QStringLiteral("txtMessages"), 30, 30, in.repairShown ? repairLeft - 75 - 30 : messagesWidth,
          messagesHeight);
    // The button gets its place even while it is hidden, so only the report's width depends on
    // repairShown.
    b.put(QStringLiteral("cmdRepair"), repairLeft, messagesHeight - 450, 1095, 375);

    // The view-report buttons, a column right of the tab strip.
    const QRect aircraftReport =
        b.put(QStringLiteral("cmdAircraft_ViewReport"), tab.left() + tab.width() + 75, out.tabClient.top() + 100,
              in.reportButtonSize, in.reportButtonSize);
    // Measured from the button above: with the default size of 688 the three stand 848 apart.
    const QRect panelReport = b.put(QStringLiteral("cmdPanel_ViewReport"), aircraftReport.left(),
                                    aircraftReport.top() + aircraftReport.height() + 160, in.reportButtonSize,
                                    in.reportButtonSize);
    b.put(QStringLiteral("cmdSound_ViewReport"), aircraftReport.left(), panelReport.top() + panelReport.height() + 160,
          in.reportButtonSize, in.reportButtonSize);
    return out;
}
