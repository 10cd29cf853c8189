// Check boxes and option buttons whose captions wrap: the height follows the
// width, the whole caption takes the click, and they stay plain buttons.
#include "UiTestSupport.h"

#include "ui/WrapTextButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QTest>
#include <QWidget>

namespace tarvo_test_WrapTextButton {

namespace {

using WrapTextButtonTest = UiTest;

const QString LongCaption = QStringLiteral(
    "Only include standalone panels (i.e. panels installed in their own folders, not in an aircraft's folder "
    "structure)");

TEST_F(WrapTextButtonTest, ANarrowButtonTakesMoreLinesAndTheWholeCaptionTakesTheClick)
{
    QWidget host;
    auto *box = new WrapCheckBox(LongCaption, &host);
    const int oneLine = box->heightForWidth(box->sizeHint().width());
    const int narrow = box->heightForWidth(200);
    EXPECT_EQ(oneLine, box->sizeHint().height());
    EXPECT_GE(narrow, oneLine + 2 * box->fontMetrics().height());
    EXPECT_EQ(box->text(), LongCaption);

    box->setGeometry(0, 0, 200, narrow);
    host.resize(220, narrow + 10);
    host.show();
    QApplication::processEvents();
    // A click on the last line of the caption ticks the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(150, narrow - 4));
    EXPECT_TRUE(box->isChecked());
    // A picture of it paints without complaint.
    EXPECT_FALSE(box->grab().isNull());
}

TEST_F(WrapTextButtonTest, OptionButtonsStayExclusive)
{
    QWidget host;
    auto *first = new WrapRadioButton(LongCaption, &host);
    auto *second = new WrapRadioButton(QStringLiteral("Always use today's date and time"), &host);
    first->setGeometry(0, 0, 200, first->heightForWidth(200));
    second->setGeometry(0, first->height(), 200, second->heightForWidth(200));
    host.show();
    QApplication::processEvents();
    first->click();
    EXPECT_TRUE(first->isChecked());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(120, second->height() / 2));
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton *>(second));
}

} // namespace

} // namespace tarvo_test_WrapTextButton
