// The splash and About windows.
#include "AppTest.h"

#include "app/frmAboutFSX.h"
#include "app/frmSplashFSX.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tarvo_test_AboutSplash {

namespace {

// Each case builds a splash and reads the interval its constructor gave timerSplash: 3100 ms with
// nothing stored, the stored number when it is accepted, and 2300 ms when it is not, as with 499
// and 6000.
TEST_F(AppTest, TheSplashShowsThePictureForTheSplashDelay)
{
    struct Case {
        QString stored;
        int interval;
    };
    // The empty case has to stay first: each later pass writes the setting and the loop never
    // removes it, so nothing stored could not be tested after them.
    for (const Case &c : {Case{"", 3100}, Case{"6000", 2300}, Case{"499", 2300}, Case{"1500", 1500}}) {
        SCOPED_TRACE(c.stored.toStdString());
        if (!c.stored.isEmpty()) // the first case: nothing stored yet
            Registry_SaveSetting("Startup", "Splash Screen Delay", c.stored);
        frmSplashFSX splash;
        EXPECT_EQ(splash.timerSplash->interval(), c.interval);
        EXPECT_TRUE(splash.timerSplash->isActive());
        EXPECT_EQ(splash.lblVersion->text(), "");
        // A property that was never set also reads as a null pixmap, so this fails for a missing
        // picture as well as an empty one.
        EXPECT_FALSE(splash.property("Picture").value<QPixmap>().isNull());
        splash.mboolPerformTrueUnload = true;
    }
    // With the sound on and no Splash.wav the splash shows without a message.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AppTest, TheSplashClosesItselfAfterItsDelay)
{
    Registry_SaveSetting("Startup", "Splash Screen Delay", "500");
    // The QPointer turns null when the window is destroyed, so the last check shows that the
    // splash was deleted and not merely hidden.
    QPointer<frmSplashFSX> splash = new frmSplashFSX;
    splash->show();
    // qWait keeps the event loop running so the timer can fire, with 200 ms to spare; at the 2300
    // ms given for 499 the splash would still exist here.
    QTest::qWait(700);
    processEvents();
    EXPECT_FALSE(splash);
}

TEST_F(AppTest, AboutShowsTheProgramAndCopiesALabel)
{
    QPointer<frmAboutFSX> about = new frmAboutFSX;
    EXPECT_EQ(about->windowTitle(), "About Tarvo! Pro");
    EXPECT_EQ(about->lblVersion->text(), ProgramVersion_Get());
    EXPECT_EQ(about->lblWWWSite->text(), MakerWebSite_Get());
    EXPECT_EQ(about->cmdOK->toolTip(), "Close.");
    about->show();
    QTest::mouseClick(about->lblVersion, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), ProgramVersion_Get());
    // Asserted, so that the test stops before boxes.last() is read with no box recorded.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "'" + ProgramVersion_Get() + "' copied to Windows clipboard.");
    EXPECT_EQ(boxes.last().title, "Done");
    about->cmdOK->click();
    processEvents();
    EXPECT_FALSE(about);
}

} // namespace

} // namespace tarvo_test_AboutSplash
