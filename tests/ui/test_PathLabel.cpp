// Value labels that draw a long path shortened at a backslash and keep the
// whole text, with the whole text as tooltip while shortened.
#include "UiTestSupport.h"

#include "startup/modSettingsLoadSave.h"
#include "ui/PathLabel.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QHelpEvent>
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
    // Shortened at a backslash: the aircraft's folder and the entry's own
    // stay whole.
    EXPECT_TRUE(shown.startsWith(QString(QChar(0x2026)) + "\\")) << shown.toStdString();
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

} // namespace

} // namespace tarvo_test_PathLabel
