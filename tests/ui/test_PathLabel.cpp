// Value labels and path boxes that draw a long path shortened at a backslash
// and keep the whole text, with the whole text as tooltip while shortened.
#include "UiTestSupport.h"

#include "startup/modSettingsLoadSave.h"
#include "ui/PathLabel.h"
#include "ui/PathLineEdit.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace tarvo_test_PathLabel
{

namespace
{

using PathLabelTest = UiTest;

const QString LongTexture = QStringLiteral(
    "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\DHC-2 Beaver\\"
    "Texture.<b>Kenmore</b> & Co\\");

// The tooltip the label offers when the pointer rests on it.
QString ToolTipShown(PathLabel &label)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&label, &help);
    return Widget_ToolTip_Plain(&label);
}

TEST_F(PathLabelTest, ALongPathIsDrawnShortWithItsLastFolderAndTheWholeTextKept)
{
    const bool tooltips = ActiveTooltips;
    ActiveTooltips = true;
    QWidget host;
    PathLabel *label = PathLabel_Create(&host, "lblTexture", LongTexture);
    host.resize(600, 40);
    label->setGeometry(0, 0, 520, 20);
    host.show();

    const QString shown = label->ShownText();
    EXPECT_EQ(label->text(), LongTexture);
    // Shortened at backslashes: the drive, the aircraft's folder and the
    // entry's own stay whole.
    EXPECT_TRUE(shown.startsWith("C:\\" + QString(QChar(0x2026)) + "\\")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\\DHC-2 Beaver\\Texture.<b>Kenmore</b> & Co\\")) << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    EXPECT_EQ(ToolTipShown(*label), LongTexture);
    // A name with markup stays text in the tooltip.
    EXPECT_FALSE(label->toolTip().contains("<b>Kenmore"));
    EXPECT_FALSE(label->grab().isNull());

    // Wide enough: drawn whole, no tooltip; the layout may make it narrow.
    label->setGeometry(0, 0, 2000, 20);
    EXPECT_EQ(label->ShownText(), LongTexture);
    EXPECT_TRUE(ToolTipShown(*label).isEmpty());
    EXPECT_EQ(label->minimumSizeHint().width(), 0);

    // A title without "\" is cut at its end; without "Active Tooltips" no tooltip.
    ActiveTooltips = false;
    label->setText(QStringLiteral("DHC-2 Beaver Kenmore Air Harbor Seaplanes N900KA Floats (2)"));
    label->setGeometry(0, 0, 120, 20);
    EXPECT_TRUE(label->ShownText().endsWith(QChar(0x2026)));
    EXPECT_TRUE(ToolTipShown(*label).isEmpty());
    ActiveTooltips = tooltips;
}

// The tooltip a box shows when the pointer rests on it ("" for none).
QString ToolTipOfBox(QWidget &box)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(PathLabelTest, AFolderBoxShowsItsLastFoldersUntilTheUserWorksInIt)
{
    const bool tooltips = ActiveTooltips;
    ActiveTooltips = true;
    QWidget host;
    auto *box = new PathLineEdit(&host);
    auto *other = new QPushButton(QStringLiteral("Apply"), &host);
    host.resize(600, 80);
    box->setGeometry(0, 0, 360, 24);
    other->setGeometry(0, 40, 80, 24);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    // A box the user may type into, as the wizard's folder boxes are: set as
    // a picker fills it (which leaves the cursor at its end).
    box->setText(LongTexture);
    other->setFocus();
    const QString shown = box->ShownText();
    EXPECT_TRUE(shown.startsWith("C:\\" + QString(QChar(0x2026)) + "\\")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\\DHC-2 Beaver\\Texture.<b>Kenmore</b> & Co\\")) << shown.toStdString();
    EXPECT_EQ(box->text(), LongTexture);
    // The whole path as plain text, the markup in the name escaped.
    const QString tip = ToolTipOfBox(*box);
    EXPECT_TRUE(tip.contains("Texture.&lt;b&gt;Kenmore&lt;/b&gt; &amp; Co")) << tip.toStdString();
    EXPECT_FALSE(box->grab().isNull());

    // In the box the user edits the whole path.
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->ShownText(), LongTexture);
    EXPECT_TRUE(ToolTipOfBox(*box).isEmpty());
    other->setFocus();
    EXPECT_NE(box->ShownText(), LongTexture);

    // Wide enough: whole; the box's own hint is its tooltip.
    box->setToolTip(QStringLiteral("Enter the name of a folder."));
    box->setGeometry(0, 0, 1400, 24);
    EXPECT_EQ(box->ShownText(), LongTexture);
    EXPECT_EQ(ToolTipOfBox(*box), QStringLiteral("Enter the name of a folder."));
    ActiveTooltips = tooltips;
}

} // namespace

} // namespace tarvo_test_PathLabel
