// Status-bar panels and the one way a text gets into them.
#include "StatusBarWindow.h"

#include "common/TarvoError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace tarvo_test_StatusBar {

TEST(StatusBar, SetupGivesTwoHalfPanelsAndTheBarHeight)
{
    StatusBarWindow w(600);
    const QList<CStatusBarPanel *> panels = StatusBar_Panels(w.bar);
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels.at(0)->key(), "Primary");
    EXPECT_EQ(panels.at(1)->key(), "Secondary");
    EXPECT_EQ(panels.at(0)->panelWidth(), 4500);
    EXPECT_EQ(panels.at(1)->panelWidth(), 4500);
    EXPECT_EQ(w.bar->height(), 26); // 390 twips
    EXPECT_EQ(StatusBar_Panel(w.bar, "secondary"), panels.at(1));

    // Setting up again replaces the panels.
    StatusBar_Panel_Add(w.bar, "Third", 1000);
    StatusBar_Panels_Setup(w.bar);
    EXPECT_EQ(StatusBar_Panels(w.bar).size(), 2);
}

TEST(StatusBar, PanelWidthsFollowTheWindow)
{
    StatusBarWindow w(600); // 9000 twips
    StatusBar_Panel_Add(w.bar, "Third", 100);
    StatusBar_PanelWidths_Fit(w.bar, false);
    for (CStatusBarPanel *panel : StatusBar_Panels(w.bar))
        EXPECT_EQ(panel->panelWidth(), 3000);
    StatusBar_PanelWidths_Fit(w.bar, true);
    const QList<CStatusBarPanel *> panels = StatusBar_Panels(w.bar);
    EXPECT_EQ(panels.at(0)->panelWidth(), 9000);
    EXPECT_EQ(panels.at(1)->panelWidth(), 3000);

    // Placed side by side in the strip; one that begins past its end is not seen.
    w.window.show();
    QWidget *strip = panels.at(0)->parentWidget();
    strip->resize(590, strip->height());
    EXPECT_EQ(panels.at(0)->width(), 590);
    EXPECT_TRUE(panels.at(1)->isHidden());
    StatusBar_PanelWidths_Fit(w.bar, false);
    EXPECT_EQ(panels.at(0)->width(), 200);
    EXPECT_EQ(panels.at(1)->x(), 200);
    EXPECT_FALSE(panels.at(1)->isHidden());
}

TEST(StatusBar, ALongTextRunsOnOverBlankPanelsButNeverOverAShownBar)
{
    StatusBarWindow w(600);
    StatusBar_PanelWidths_Fit(w.bar, false); // each panel half the window
    w.window.show();
    CStatusBarPanel *primary = w.panel("Primary");
    CStatusBarPanel *secondary = w.panel("Secondary");
    const QString longText = "Some names and target folders are identical. See Problem Details column.";
    const auto whole = [&] { return primary->isVisible() && primary->width() >= primary->contentWidth(); };

    StatusBar_PanelText_Set("Ready.", w.bar, "Primary");
    EXPECT_EQ(primary->width(), 300); // a short text keeps its panel
    StatusBar_PanelText_Set(longText, w.bar, "Primary");
    EXPECT_TRUE(whole());
    EXPECT_TRUE(secondary->isHidden());

    // A neighbour with something to show keeps its place.
    StatusBar_PanelText_Set("Drive totals:  1.2 GB, 300 MB free", w.bar, "Secondary");
    EXPECT_EQ(primary->width(), 300);
    EXPECT_TRUE(secondary->isVisible());
    StatusBar_PanelText_Set(QString(), w.bar, "Secondary");
    EXPECT_TRUE(whole());

    // A running bar is seen; at rest again it leaves its panel blank.
    ProgressBarEx_Start(w.progress.get(), 0, 10, "", "");
    ProgressBarEx_Value_Set(w.progress.get(), 5, "");
    EXPECT_FALSE(secondary->picture().isNull());
    EXPECT_TRUE(secondary->isVisible());
    EXPECT_EQ(primary->width(), 300);
    ProgressBarEx_Stop(w.progress.get(), false, "", false);
    w.progress->ResizeEx(); // a later layout draws the bar at rest
    EXPECT_TRUE(secondary->picture().isNull());
    EXPECT_TRUE(whole());
}

// A run names the file it works on; beside a running progress bar the
// sentence does not fit, and its path gives way in the middle, not the file.
TEST(StatusBar, APathInAPanelsTextGivesWayInItsMiddleKeepingTheFileName)
{
    StatusBarWindow w(600);
    StatusBar_PanelWidths_Fit(w.bar, false);
    w.window.show();
    CStatusBarPanel *primary = w.panel("Primary");
    ProgressBarEx_Start(w.progress.get(), 0, 10, "", "");
    ProgressBarEx_Value_Set(w.progress.get(), 5, "");
    const QString checking = "Checking 'C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\"
                             "SimObjects\\Airplanes\\Beech_Baron_58\\panel\\panel.cfg'";
    StatusBar_PanelText_Set(checking, w.bar, "Primary");
    ASSERT_EQ(primary->width(), 300);
    const QString shown = primary->shownText();
    EXPECT_TRUE(shown.startsWith("Checking 'C:\\")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\\" + QString(QChar(0x2026)) + "\\")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\\panel.cfg'")) << shown.toStdString();
    EXPECT_LE(primary->fontMetrics().horizontalAdvance(shown), primary->width() - 8);
    // Whole again where it fits.
    ProgressBarEx_Stop(w.progress.get(), false, "", false);
    w.progress->ResizeEx();
    StatusBar_PanelText_Set("Checking 'C:\\Sim\\panel.cfg'", w.bar, "Primary");
    EXPECT_EQ(primary->shownText(), "Checking 'C:\\Sim\\panel.cfg'");
}

// A text is measured once, and again once the panel's font changes: a larger
// font makes the same text run on over the blank neighbour.
TEST(StatusBar, ATextIsMeasuredAgainInANewFont)
{
    StatusBarWindow w(600);
    StatusBar_PanelWidths_Fit(w.bar, false);
    w.window.show();
    CStatusBarPanel *primary = w.panel("Primary");
    const QString text = "Installing 'texture_12.bmp'...";
    StatusBar_PanelText_Set(text, w.bar, "Primary");
    const int before = primary->contentWidth();
    ASSERT_LT(before, 300);
    EXPECT_EQ(primary->width(), 300);

    QFont larger = primary->font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 3);
    primary->setFont(larger);
    EXPECT_GT(primary->contentWidth(), before * 2);
    StatusBar_PanelText_Set("Installing 'texture_13.bmp'...", w.bar, "Primary");
    EXPECT_GE(primary->width(), primary->contentWidth());
    EXPECT_GT(primary->width(), 300);
}

TEST(StatusBar, PrimaryTextIsTheTooltipAndClearsThePicture)
{
    StatusBarWindow w;
    CStatusBarPanel *primary = w.panel("Primary");
    CStatusBarPanel *secondary = w.panel("Secondary");
    primary->setPicture(QPixmap(10, 10));
    w.bar->hide();

    StatusBar_PanelText_Set("3 aircraft loaded.", w.bar, "Primary");
    EXPECT_EQ(primary->text(), "3 aircraft loaded.");
    EXPECT_TRUE(primary->picture().isNull());
    EXPECT_EQ(w.bar->toolTip(), "3 aircraft loaded.");
    EXPECT_FALSE(w.bar->isHidden());

    ProgressBarEx_Start(w.progress.get(), 0, 10, "", "");
    ASSERT_FALSE(secondary->picture().isNull()); // the progress bar
    statusbarForm_DriveAttributes_Show("1.2 GB", "", w.bar);
    EXPECT_FALSE(secondary->picture().isNull());
    statusbarForm_DriveAttributes_Show("1.2 GB", "300 MB", w.bar);
    EXPECT_EQ(secondary->text(), "Drive totals:  1.2 GB, 300 MB free");
    EXPECT_TRUE(secondary->picture().isNull());
    EXPECT_EQ(w.bar->toolTip(), "3 aircraft loaded."); // "Secondary" texts leave it

    // The key is matched exactly for the tooltip, in any case for the panel.
    StatusBar_PanelText_Set("lower", w.bar, "primary");
    EXPECT_EQ(primary->text(), "lower");
    EXPECT_EQ(w.bar->toolTip(), "3 aircraft loaded.");

    StatusBar_SelectionCanceled_Show(w.bar);
    EXPECT_EQ(primary->text(), "Selection canceled.");
}

TEST(StatusBar, OutsideTextsStayPlain)
{
    StatusBarWindow w;
    const QString name = "<b>B737</b> & <i>Co</i>";
    StatusBar_PanelText_Set(name, w.bar, "Primary");
    EXPECT_EQ(w.panel("Primary")->text(), name);
    EXPECT_EQ(Widget_ToolTip_Plain(w.bar), name);
    EXPECT_NE(w.bar->toolTip(), name);                  // shown escaped,
    EXPECT_TRUE(w.bar->toolTip().contains("&lt;b&gt;")); // never as markup

    // A plain text after it is its own tooltip, and the markup again is plain.
    StatusBar_PanelText_Set("Removing 'B737.air'...", w.bar, "Primary");
    EXPECT_EQ(w.bar->toolTip(), "Removing 'B737.air'...");
    EXPECT_EQ(Widget_ToolTip_Plain(w.bar), "Removing 'B737.air'...");
    StatusBar_PanelText_Set(name, w.bar, "Primary");
    EXPECT_EQ(Widget_ToolTip_Plain(w.bar), name);
}

TEST(StatusBar, OnePanelAndMissingBars)
{
    StatusBar_PanelText_Set("nowhere", nullptr, "Primary"); // nothing happens

    QWidget window;
    auto *bar = new QStatusBar(&window);
    StatusBar_Panel_Add(bar, "Only", 3000);
    bar->setToolTip("old");
    StatusBar_PanelText_Set("Hello", bar, "ignored");
    EXPECT_EQ(StatusBar_SimpleText(bar), "Hello");
    EXPECT_EQ(StatusBar_Panel(bar, "Only")->text(), "Hello");
    EXPECT_EQ(bar->toolTip(), "");

    StatusBar_Style_Set(bar, 1);
    StatusBar_PanelText_Set("Simple", bar, "Only");
    EXPECT_EQ(StatusBar_SimpleText(bar), "Simple");
    EXPECT_EQ(bar->currentMessage(), "Simple");
    EXPECT_EQ(StatusBar_Panel(bar, "Only")->text(), "Hello");

    StatusBarWindow w;
    try {
        StatusBar_PanelText_Set("x", w.bar, "Third");
        FAIL() << "a missing panel was accepted";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 35601);
    }
}

TEST(StatusBar, ASimpleTextWiderThanTheBarEndsWithAnEllipsisAndIsWholeInTheToolTip)
{
    QWidget window;
    auto *bar = new QStatusBar(&window);
    StatusBar_Panel_Add(bar, "Only", 3000);
    StatusBar_Style_Set(bar, 1);
    bar->setGeometry(0, 0, 200, 24);
    window.show();
    const QString message = "The name 'Beech King Air 350 <v2> & Gauges' is already used by another addon.";
    StatusBar_PanelText_Set(message, bar, "Only");
    EXPECT_TRUE(bar->currentMessage().endsWith(QChar(0x2026))) << bar->currentMessage().toStdString();
    // Within the room the bar draws its message in (6 pixels in from its
    // left, 12 from its right), so that the ellipsis is never cut.
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->currentMessage()), bar->width() - 18);
    EXPECT_EQ(Widget_ToolTip_Plain(bar), message);

    // Wide enough again: the whole text, no tool tip.
    bar->setGeometry(0, 0, 900, 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->currentMessage(), message);
    EXPECT_EQ(Widget_ToolTip_Plain(bar), "");
}

// The texts a panel was painted with.
struct PaintWatch : QObject {
    CStatusBarPanel *panel = nullptr;
    QStringList painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == panel && event->type() == QEvent::Paint)
            painted << panel->text();
        return false;
    }
};

// A run that sets a text per file: the bar shows the first text at once, is
// not painted for every text, and shows the last text once events run.
TEST(StatusBar, ARunOfTextsPaintsSomeAtOnceAndEndsOnTheLast)
{
    StatusBarWindow w;
    w.window.show();
    QCoreApplication::processEvents();
    CStatusBarPanel *primary = w.panel("Primary");
    PaintWatch watch;
    watch.panel = primary;
    primary->installEventFilter(&watch);
    QThread::msleep(50); // no paint of the bar's own lately
    const int texts = 500;
    for (int i = 0; i < texts; ++i)
        StatusBar_PanelText_Set(QStringLiteral("Installing 'file %1'...").arg(i), w.bar, "Primary");
    ASSERT_FALSE(watch.painted.isEmpty());
    EXPECT_EQ(watch.painted.first(), QStringLiteral("Installing 'file 0'..."));
    EXPECT_LT(watch.painted.size(), texts / 2);
    for (int i = 0; i < 10 && watch.painted.last() != primary->text(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(watch.painted.last(), QStringLiteral("Installing 'file 499'..."));
    primary->removeEventFilter(&watch);
}

} // namespace tarvo_test_StatusBar
