// Shortening texts to their controls, and copying a label's text.
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include "startup/modSettingsLoadSave.h"
#include "support/ScriptedMsgBox.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo_test_TextFit {

namespace {

const QString LongFolder =
    "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\B737_800\\";

} // namespace

// A single character, so chopped(1) removes exactly the ellipsis from a shortened text and
// mid(dots + 1) starts right after it.
const QString Dots = QString(QChar(0x2026));

TEST(TextFit, APathKeepsItsDriveAndItsLastFoldersWhole)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString texture =
        "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\DHC-2 Beaver\\"
        "Texture.1\\";
    // One folder of 200 letters: there is no shorter whole part to fall back on, so the cut has to
    // come inside it.
    const QString deep = "C:\\" + QString(200, 'x') + "\\";
    struct Case
    {
        const char *what;
        QString text;
        // Giving the room as a text keeps the cases independent of the font: each one states which
        // result must just fit, not a number of pixels.
        QString room; // the text whose width is the room given
        int extra;    // pixels more
        QString expected;
    };
    // The cases go from plenty of room to very little. In "not quite three" the room is one pixel
    // less than three last folders need, so the result drops back to two and doesn't cut into
    // "Airplanes".
    const QList<Case> cases = {
        {"fits whole", texture, texture, 0, texture},
        {"the drive and the last folder", texture, "C:\\" + Dots + "\\Texture.1\\", 0,
         "C:\\" + Dots + "\\Texture.1\\"},
        {"two last folders", texture, "C:\\" + Dots + "\\DHC-2 Beaver\\Texture.1\\", 0,
         "C:\\" + Dots + "\\DHC-2 Beaver\\Texture.1\\"},
        {"not quite three", texture, "C:\\" + Dots + "\\Airplanes\\DHC-2 Beaver\\Texture.1\\", -1,
         "C:\\" + Dots + "\\DHC-2 Beaver\\Texture.1\\"},
        {"first folders come back where the room allows", texture,
         "C:\\Program Files\\" + Dots + "\\SimObjects\\Airplanes\\DHC-2 Beaver\\Texture.1\\", 0,
         "C:\\Program Files\\" + Dots + "\\SimObjects\\Airplanes\\DHC-2 Beaver\\Texture.1\\"},
        {"a file keeps its name", "C:\\Folder\\Sub\\Another\\readme.txt",
         "C:\\" + Dots + "\\Another\\readme.txt", 2, "C:\\" + Dots + "\\Another\\readme.txt"},
        {"too narrow for the drive as well", texture, Dots + "\\Texture.1\\", 0, Dots + "\\Texture.1\\"},
        {"the last folder alone too long: cut at its end", deep, Dots + "\\xxxxx" + Dots, 0,
         Dots + "\\xxxxx" + Dots},
        {"no backslash: cut at its end", "Kenmore Air Harbor Seaplanes", "Kenmore Air" + Dots, 0,
         "Kenmore Air" + Dots},
        {"a root that fits", "C:\\", "C:\\", 0, "C:\\"},
        {"a root too wide: an ellipsis", "C:\\", "C:\\", -1, Dots},
        {"relative entry folder", "Kenmore Air\\texture.kenmore\\", Dots + "\\texture.kenmore\\", 0,
         Dots + "\\texture.kenmore\\"},
    };
    // The room a text needs: its exact width, up to the next whole pixel.
    const QFontMetricsF exact(QGuiApplication::font());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rounding up matters because glyph widths are fractions: a text 61.3 pixels wide gets 62.
        // Rounded down to 61, it would not fit its own room and the expected text could not come
        // back.
        const int width = int(std::ceil(exact.horizontalAdvance(c.room))) + c.extra;
        const QString shown = Text_PathEllipsis(metrics, c.text, width);
        EXPECT_EQ(shown, c.expected) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), width);
    }

    // At every width the path is whole, or whole first parts, "…" and whole
    // last parts, or "…\" and the start of its last part: never cut inside
    // any other part; and the drive stays wherever "C:\…\Texture.1\" fits.
    for (int width = 0; width <= metrics.horizontalAdvance(texture); ++width) {
        const QString shown = Text_PathEllipsis(metrics, texture, width);
        SCOPED_TRACE(shown.toStdString());
        // The whole path has no ellipsis to split at, so it is accepted before the checks that
        // look for one.
        if (shown == texture)
            continue;
        // Below the width of "…\T…" not even one letter of the last folder fits, so the form of
        // the result is left unchecked there.
        if (exact.horizontalAdvance(Dots + "\\T" + Dots) > width)
            continue;
        ASSERT_LE(metrics.horizontalAdvance(shown), width);
        const qsizetype dots = shown.indexOf(Dots);
        ASSERT_GE(dots, 0);
        // The text is split at its first ellipsis: "C:\…\Texture.1\" gives the head "C:\" and the
        // tail "\Texture.1\".
        const QString head = shown.left(dots);
        const QString tail = shown.mid(dots + 1);
        // The backslashes at the end of the head and the start of the tail prove that both cuts
        // lie between folders; without them "C:\Prog…" would pass as a start of the path.
        const bool wholeParts = (head.isEmpty() || (head.endsWith("\\") && texture.startsWith(head))) &&
                                tail.startsWith("\\") && texture.endsWith(tail);
        // The other permitted form, such as "…\Tex…": no head, and a tail that without its own
        // ellipsis, "\Tex", begins the last folder.
        const bool lastCut =
            head.isEmpty() && tail.endsWith(Dots) && QString("\\Texture.1\\").startsWith(tail.chopped(1));
        ASSERT_TRUE(wholeParts || lastCut);
        // Once the drive and the whole last folder fit together, the drive may not be dropped in
        // favour of more folders at the end.
        if (exact.horizontalAdvance("C:\\" + Dots + "\\Texture.1\\") <= width) {
            ASSERT_TRUE(shown.startsWith("C:\\")) << width;
        }
    }
}

// Text_MessageEllipsis shortens the quoted path inside a sentence and keeps the words around it,
// as long as the path at its shortest still fits.
TEST(TextFit, AMessageWithAPathGivesWayInThePathsMiddle)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString checking =
        "Checking 'C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\"
        "Airplanes\\Beech_Baron_58\\panel\\panel.cfg'";
    const QString created = "Folder 'C:\\Addons\\Downloads\\Cub Field\\scenery\\' was created.";
    // Two paths in one message show the order: the second is shortened while the first stays
    // whole, and the first follows only when that is not enough.
    const QString copying = "Copying 'C:\\Addons\\Kenmore Air\\texture.kenmore\\a.bmp' to "
                            "'C:\\Sim\\SimObjects\\Airplanes\\Beaver\\texture\\a.bmp'";
    struct Case {
        const char *what;
        QString text;
        QString expected; // also the room given
    };
    const QList<Case> cases = {
        {"fits whole", checking, checking},
        {"the file's folders stay", checking,
         "Checking 'C:\\" + Dots + "\\Beech_Baron_58\\panel\\panel.cfg'"},
        {"the file name stays", checking, "Checking 'C:\\" + Dots + "\\panel.cfg'"},
        {"a folder before the closing words", created, "Folder 'C:\\" + Dots + "\\scenery\\' was created."},
        {"the second path gives way first", copying,
         "Copying 'C:\\Addons\\Kenmore Air\\texture.kenmore\\a.bmp' to 'C:\\" + Dots + "\\a.bmp'"},
        {"then the first", copying, "Copying 'C:\\" + Dots + "\\a.bmp' to 'C:\\" + Dots + "\\a.bmp'"},
    };
    const QFontMetricsF exact(QGuiApplication::font());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The expected text sets the room, so each case asks for the longest form that fits
        // exactly; a result shortened further than needed fails as well.
        const int width = int(std::ceil(exact.horizontalAdvance(c.expected)));
        const QString shown = Text_MessageEllipsis(metrics, c.text, width);
        EXPECT_EQ(shown, c.expected) << shown.toStdString();
    }

    // Narrower than the path at its shortest: that is cut at its end.
    const QString shortest = "Checking 'C:\\" + Dots + "\\panel.cfg'";
    // This room ends inside "panel.cfg", so the shortest path form is itself too wide. The result
    // must equal an end cut of that form, not of the original message.
    const int narrow = metrics.horizontalAdvance("Checking 'C:\\" + Dots + "\\pa");
    EXPECT_EQ(Text_MessageEllipsis(metrics, checking, narrow), Text_EndEllipsis(metrics, shortest, narrow));
    // A sentence without a path is cut at its end.
    const QString sentence = "The aircraft could not be loaded because its configuration file is damaged.";
    const int width = metrics.horizontalAdvance("The aircraft could not");
    EXPECT_EQ(Text_MessageEllipsis(metrics, sentence, width), Text_EndEllipsis(metrics, sentence, width));
}

TEST(TextFit, AShortenedTextIsOneTheToolkitDrawsWhole)
{
    // Widths are whole pixels but glyphs are not: a text measured as fitting
    // may still be a fraction too wide, and the list's cell or the label then
    // cuts "…\Airplanes\C182\" once more at its end ("…\Airplanes\C1…").
    const QStringList paths = {
        "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\C182\\",
        "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\Addon Scenery\\ksea_enh\\scenery\\",
        "Z:\\tmp\\TarvoScreenshots-yejjva\\tarvo-home\\Reports\\Überprüfung 1\\",
    };
    QFont font = QGuiApplication::font();
    // Several sizes, one of them fractional, vary how far the real glyph widths lie from whole
    // pixels.
    for (const qreal points : {8.0, 9.0, 10.5}) {
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        for (const QString &path : paths) {
            // Every pixel is tried because a rounding error shows only at certain widths; the
            // range runs two past the full path so that the uncut text is covered too.
            for (int width = 40; width <= metrics.horizontalAdvance(path) + 2; ++width) {
                for (const QString &shown :
                     {Text_PathEllipsis(metrics, path, width), Text_EndEllipsis(metrics, path, width)}) {
                    // elidedText returns its input unchanged only when the toolkit itself finds
                    // that it fits. That makes it a second judge, independent of the measuring
                    // inside the functions under test.
                    ASSERT_EQ(metrics.elidedText(shown, Qt::ElideRight, width), shown)
                        << points << "pt, " << width << " px: " << shown.toStdString();
                }
            }
        }
    }
}

TEST(TextFit, APathOnSeveralLinesBreaksAfterABackslashAndKeepsItsLastFoldersWhole)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString cfg = "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\"
                        "Piper Cub Addon\\Aircraft.cfg";
    const QString lead = Dots + "\\";
    // The start of a path whose first folders gave way, "C:\…\"; the whole path never starts like
    // this, so the two outcomes can be told apart below.
    const QString drive = "C:\\" + lead;
    // At every width: at most two lines, each within the width and, but the
    // last, ending at a backslash; the path whole, or its drive, "…\" and its
    // last parts whole, or (only where the drive and the file name do not fit
    // together) "…\" and its last parts, or, when its file name alone is too
    // long, that name's start.
    for (int width = metrics.horizontalAdvance(lead + "A" + Dots) + 1; width <= metrics.horizontalAdvance(cfg) + 2;
         ++width) {
        const QString shown = Text_PathLines(metrics, cfg, width, 2);
        SCOPED_TRACE(std::to_string(width) + " px: " + shown.toStdString());
        const QStringList lines = shown.split('\n');
        ASSERT_LE(lines.size(), 2);
        // Each line is held against the width by itself, since a label draws the lines separately.
        for (const QString &line : lines)
            ASSERT_EQ(metrics.elidedText(line, Qt::ElideRight, width), line);
        // Joining without a separator undoes the line break, so the checks on the path's parts
        // don't depend on where it was broken.
        const QString joined = lines.join(QString());
        // Both measures have to agree: the whole-pixel width alone may accept a text that the
        // toolkit would still cut.
        const auto fitsLine = [&](const QString &text) {
            return metrics.horizontalAdvance(text) <= width && metrics.elidedText(text, Qt::ElideRight, width) == text;
        };
        // The drive can be kept only if "C:\…\" fits on one line and the file name on the other,
        // so both are measured.
        const bool driveFits = fitsLine(drive) && fitsLine("Aircraft.cfg");
        if (joined.startsWith(drive)) {
            // The added backslash demands that the kept tail starts at a folder boundary:
            // "Addon\Aircraft.cfg" would fail, "Piper Cub Addon\Aircraft.cfg" passes.
            ASSERT_TRUE(cfg.endsWith("\\" + joined.mid(drive.size())));
            continue;
        }
        // Without the drive the only acceptable result at such a width is the complete path.
        ASSERT_FALSE(driveFits && joined != cfg) << "the drive was dropped though it fits";
        if (joined == cfg || (joined.startsWith(lead) && cfg.endsWith("\\" + joined.mid(lead.size())))) {
            // A first line that ends without a backslash was broken inside a name. That is
            // accepted only where "…\Piper Cub Addon\" is too wide for a line.
            if (lines.size() == 2 && !lines.first().endsWith("\\")) {
                ASSERT_TRUE(metrics.horizontalAdvance(lead + "Piper Cub Addon\\") > width) << "a part broken inside";
            }
            continue;
        }
        ASSERT_TRUE(joined.startsWith(lead) && joined.endsWith(Dots)) << "neither whole nor whole last parts";
        // What remains is a cut file name: "…\Airc…" loses its lead and its last ellipsis, and
        // "Airc" must begin "Aircraft.cfg".
        ASSERT_TRUE(QString("Aircraft.cfg").startsWith(joined.mid(lead.size()).chopped(1)));
    }

    struct Case
    {
        const char *what;
        // Only the longer line decides the room; the other has to fit beside the break that it
        // causes.
        QString room; // the widest line
        QString expected;
    };
    const QList<Case> cases = {
        {"whole on two lines", "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\",
         "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\\n"
         "SimObjects\\Airplanes\\Piper Cub Addon\\Aircraft.cfg"},
        {"the folders after the drive give way", "C:\\" + Dots + "\\Microsoft Flight Simulator X\\SimObjects\\",
         "C:\\" + Dots + "\\Microsoft Flight Simulator X\\SimObjects\\\nAirplanes\\Piper Cub Addon\\Aircraft.cfg"},
        {"one line as wide as the path", cfg, cfg},
    };
    const QFontMetricsF exact(QGuiApplication::font());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text_PathLines(metrics, cfg, int(std::ceil(exact.horizontalAdvance(c.room))), 2), c.expected);
    }
    EXPECT_EQ(Text_PathLines(metrics, "", 100, 2), "");
}

TEST(TextFit, OtherTextIsCutAtItsEnd)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QString sentence = "The aircraft could not be loaded because its configuration file is damaged.";
    const int width = metrics.horizontalAdvance("The aircraft could not");
    const QString cut = Text_EndEllipsis(metrics, sentence, width);
    EXPECT_TRUE(cut.endsWith(Dots)) << cut.toStdString();
    // Without its ellipsis the result must be an unchanged start of the sentence, so nothing was
    // dropped from the middle.
    EXPECT_TRUE(sentence.startsWith(cut.chopped(1)));
    EXPECT_LE(metrics.horizontalAdvance(cut), width);
    EXPECT_EQ(Text_EndEllipsis(metrics, "Short", width), "Short");
}

TEST(TextFit, CompactWritesBackAndSetsTheTooltip)
{
    QWidget window;
    auto *label = new QLabel(LongFolder, &window);
    // The size is set by hand because the window is never shown; 200 pixels are too few for the
    // folder, so shortening has to happen.
    label->resize(200, 20);
    // The first flag writes the shortened text back into the control, the second puts the full
    // text in the tooltip.
    Control_Text_Compact(label, &window, true, true);
    EXPECT_NE(label->text(), LongFolder);
    EXPECT_TRUE(label->text().startsWith("C:\\" + Dots + "\\")) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith("\\B737_800\\"));
    EXPECT_EQ(Widget_ToolTip_Plain(label), LongFolder);

    auto *edit = new QLineEdit(LongFolder, &window);
    edit->resize(200, 24);
    Control_Text_Compact(edit, &window, false, true); // measured, not written back
    EXPECT_EQ(edit->text(), LongFolder);
    EXPECT_EQ(Widget_ToolTip_Plain(edit), LongFolder);

    // A text that fits clears an old tooltip, but only with tooltips on.
    edit->setText("Short");
    // With the tooltip flag off the old tooltip stays, although it no longer matches the text.
    Control_Text_Compact(edit, &window, true, false);
    EXPECT_EQ(Widget_ToolTip_Plain(edit), LongFolder);
    // ActiveTooltips is global, so its value is put back right after the call and other tests
    // don't inherit it.
    const bool before = ActiveTooltips;
    ActiveTooltips = true;
    Control_Text_FitWithEllipsis(edit, &window, true);
    ActiveTooltips = before;
    EXPECT_EQ(edit->toolTip(), "");
    EXPECT_EQ(edit->text(), "Short");
}

TEST(TextFit, ListBoxesAreMeasuredOnlyWithOneSelectedEntry)
{
    QWidget window;
    auto *list = new QListWidget(&window);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->resize(120, 100);
    // The two leading spaces tell the trimmed text, used for the result and the tooltip, from the
    // entry itself, which must keep them.
    list->addItems({"  " + LongFolder, "C:\\Other\\Folder\\Somewhere\\Deep\\Inside\\Here\\"});

    QStringList selected;
    // A start value that no entry here has, so the -1 below proves that the function wrote the
    // index.
    int index = 7;
    EXPECT_EQ(ListBox_SelectedItems_Get(list, selected, index), 0);
    EXPECT_EQ(index, -1);
    Control_Text_Compact(list, &window, true, true);
    EXPECT_EQ(list->toolTip(), "");

    list->item(0)->setSelected(true);
    // Found entries are appended to the list passed in, so a caller that wants only the current
    // selection empties it first.
    selected.clear();
    EXPECT_EQ(ListBox_SelectedItems_Get(list, selected, index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(selected, QStringList{LongFolder}); // trimmed
    Control_Text_Compact(list, &window, true, true);
    EXPECT_EQ(Widget_ToolTip_Plain(list), LongFolder);
    EXPECT_EQ(list->item(0)->text(), "  " + LongFolder); // a list is never changed

    list->item(1)->setSelected(true);
    list->setToolTip("kept");
    // The earlier entry stays in front of the two selected ones, which makes three while the
    // returned count is 2.
    selected = QStringList{"earlier"};
    EXPECT_EQ(ListBox_SelectedItems_Get(list, selected, index), 2);
    // An index is given only for a single selection; with two entries selected it is -1, just as
    // with none.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(selected.size(), 3);
    // Two selected entries leave no single text to measure, so the tooltip is neither replaced nor
    // cleared.
    Control_Text_Compact(list, &window, true, true);
    EXPECT_EQ(list->toolTip(), "kept");

    QListWidget empty;
    // A list without entries leaves the index as it was, unlike a filled list with nothing
    // selected, which sets it to -1. Callers can't rely on -1 here.
    index = 5;
    EXPECT_EQ(ListBox_SelectedItems_Get(&empty, selected, index), 0);
    EXPECT_EQ(index, 5);
}

TEST(TextFit, LabelTextGoesToTheClipboardTrimmed)
{
    // Stands in for the message box and records it, so the test can read the prompt without anyone
    // answering.
    ScriptedMsgBox boxes;
    QLabel label("  N12345 Cessna   ");
    Label_Caption_CopyToClipboard(&label);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "N12345 Cessna");
    ASSERT_EQ(boxes.count(), 1);
    // The message and the clipboard differ: the prompt loses only the trailing spaces, the
    // clipboard text those on both sides.
    EXPECT_EQ(boxes.last().prompt, "'  N12345 Cessna' copied to Windows clipboard.");
    EXPECT_EQ(boxes.last().title, "Done");
    EXPECT_EQ(boxes.last().icon, 64);
}

} // namespace tarvo_test_TextFit
