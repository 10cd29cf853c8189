/*
 * Checks how a row or column of drive buttons grows out of the one button a window already has.
 * The fixture puts that button in a bare frame, and extra drives are faked as links in the
 * prefix's dosdevices folder. Each test then runs the creation code and reads captions, positions
 * and tooltips back through the shared button list. That list is changed in place, growing or
 * shrinking with each call, so an index is good only until the next creation call. Drives have to
 * be linked and reloaded before the buttons are made.
 */
#include "fixtures/WinePrefixFixture.h"
#include "install/CMiniDriveButtons.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace tarvo_test_DriveButtons {

namespace {

class DriveButtonsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        frame.resize(800, 100);
        auto *first = new QPushButton(&frame);
        first->setObjectName("cmdMiniDriveButtons");
        first->setGeometry(2, 4, 21, 21); // 315 x 315 twips
        buttons = {first};
        // Element 0 is connected by hand, as a window would do for its own button. The copies
        // report through the callback given to MiniDriveButtons_Create instead.
        QObject::connect(first, &QPushButton::clicked, &frame, [this] { clicked << 0; });
    }

    // Adds drive letters to the fixture prefix, each backed by its own folder.
    void addDrives(const QString &letters)
    {
        const QString dos = fx.prefixHostPath() + "/dosdevices/";
        for (const QChar letter : letters) {
            const QString target = fx.rootHostPath() + "/drive_" + letter;
            QDir().mkpath(target);
            QFile::link(target, dos + letter + ":");
        }
        // The links are made after the base SetUp, so the drive list has to be read again to take
        // them in.
        Drives_Reload();
    }

    // Asks isHidden and not isVisible: the frame is never shown, so isVisible would be false for
    // every button.
    QStringList captions() const
    {
        QStringList result;
        for (const QPushButton *b : buttons)
            if (!b->isHidden())
                result << b->text();
        return result;
    }

    QWidget frame;
    QList<QPushButton *> buttons;
    QList<int> clicked;
};

TEST_F(DriveButtonsTest, OneButtonPerDriveAsFarAsTheWidthAllows)
{
    addDrives("de");
    // The window gives element 0 its picture; the copies show it too.
    QPixmap drive(16, 16);
    drive.fill(Qt::darkGray);
    buttons.first()->setIcon(QIcon(drive));
    buttons.first()->setIconSize(QSize(16, 16));
    // c: d: e: z: and room for 10 (10 x 392 twips).
    MiniDriveButtons_Create(buttons, 3920, [this](int index) { clicked << index; });
    EXPECT_EQ(captions(), (QStringList{"c:", "d:", "e:", "z:"}));
    EXPECT_EQ(buttons.at(1)->toolTip(), "Select drive d:");
    // Starts at 1 because each copy is measured against the one before it. From x = 2 the next is
    // (2 x 15 + 392) / 15 = 28.13, so 28, then 54 and 80.
    for (int i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons.at(i)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::darkGray)) << i;
        EXPECT_EQ(buttons.at(i)->iconSize(), QSize(16, 16));
        EXPECT_EQ(buttons.at(i)->y(), 4);
        EXPECT_EQ(buttons.at(i)->size(), QSize(21, 21));
        // 315 + 77 twips from the one before, rounded to whole pixels.
        EXPECT_EQ(buttons.at(i)->x(), qRound((buttons.at(i - 1)->x() * 15 + 392) / 15.0)) << i;
    }
    EXPECT_EQ(MiniDriveButton_Drive_Get(buttons.at(2)), "E:\\");
    buttons.at(3)->click();
    EXPECT_EQ(clicked, QList<int>{3});

    // Room for two: the first two drives only, the surplus buttons gone.
    MiniDriveButtons_Create(buttons, 784);
    EXPECT_EQ(captions(), (QStringList{"c:", "d:"}));
    EXPECT_EQ(buttons.size(), 2);
}

TEST_F(DriveButtonsTest, RoomForOneButtonShowsOneAndNoRoomHidesTheRow)
{
    // 392 / 392 leaves room for exactly one button, the one that was there from the start.
    MiniDriveButtons_Create(buttons, 392);
    EXPECT_EQ(captions(), QStringList{"c:"});
    EXPECT_EQ(MiniDriveButton_Drive_Get(buttons.at(0)), "C:\\");

    MiniDriveButtons_Create(buttons, 100); // rounds to 0
    EXPECT_TRUE(captions().isEmpty());
    // Element 0 stays in the list when the row is hidden, but no longer names a drive.
    EXPECT_EQ(MiniDriveButton_Drive_Get(buttons.at(0)), QString());
}

TEST_F(DriveButtonsTest, AColumnLaysButtonsBelowEachOther)
{
    CMiniDriveButtons column;
    column.varCommandButtons = &buttons;
    column.lngMiniButtonOrientation = 0;
    column.lngMiniButtonSeparation = 45; // 3 pixels
    // The setter takes a count and the getter gives the highest index: 5 reads back as 4, and 0 as
    // -1.
    column.intMaxDrives(5);
    EXPECT_EQ(column.intMaxDrives(), 4);
    column.MiniDriveButtons_Add();
    ASSERT_EQ(buttons.size(), 2); // c: z:
    EXPECT_EQ(buttons.at(1)->pos(), QPoint(2, 4 + 21 + 3));
    EXPECT_EQ(buttons.at(1)->toolTip(), QString());
    EXPECT_EQ(column.intMiniButtonsCreated(), 2);
    column.intMaxDrives(0);
    EXPECT_EQ(column.intMaxDrives(), -1);
}

} // namespace

} // namespace tarvo_test_DriveButtons
