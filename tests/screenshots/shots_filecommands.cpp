// Pictures of the file commands' windows: the replace question in its file
// and message forms, a file's properties and the help window.
#include "Screenshots.h"

#include "fixtures/SimulatorFixture.h"
#include "ui/frmFileProperties.h"
#include "ui/frmHelp.h"
#include "ui/frmHelpPopup.h"
#include "ui/frmYesYesToAllNoNoToAllCancel.h"

#include <QDateTime>
#include <QPainter>

// Fills each window's fields directly, prepares it and photographs it, without running the file
// command that would normally open it. Fields have to be set before Form_PrepareToShow, and the
// sizes that the windows report are read after it. The help popup is a separate window, so its
// picture is put together from two grabs.
TARVO_SCREENSHOT(frmYesYesToAllNoNoToAllCancel)
{
    const QString target = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Piper Cub Addon"));
    const auto fileQuestion = [&](bool details) {
        auto *w = shot.own(new frmYesYesToAllNoNoToAllCancel);
        w->mintShowMode = 0;
        w->mintButtonChoice = 6;
        w->mbool_cmdCancel = true;
        w->msFileDescriptor = w->sTargetFile = target;
        if (details) {
            // 5 GB is 5,368,709,120 bytes, more than 32 bits can hold; the LL suffix makes the
            // whole product 64-bit.
            w->mlngTargetFileSize = 5LL * 1024 * 1024 * 1024;
            w->mdteTargetDateTime = QDateTime(QDate(2008, 3, 15), QTime(14, 7));
            w->mlngSourceFileSize = 2048;
            w->mdteSourceDateTime = QDateTime(QDate(2009, 1, 2), QTime(9, 30));
        }
        w->Form_PrepareToShow();
        // The window gives its size in twips, and 15 twips make one pixel here.
        shot.show(w, w->WindowWidthTwips() / 15, w->WindowHeightTwips() / 15);
        return w;
    };
    shot.save("frmYesYesToAllNoNoToAllCancel_file", fileQuestion(true));
    // Without details the sizes and dates keep the values the window was constructed with.
    shot.save("frmYesYesToAllNoNoToAllCancel_file_short", fileQuestion(false));

    auto *w = shot.own(new frmYesYesToAllNoNoToAllCancel);
    // Mode 1 shows the free text in msMessage, whereas mode 0 above asks about a file.
    w->mintShowMode = 1;
    w->mintButtonChoice = 7;
    w->mbool_cmdCancel = false;
    w->msMessage = QStringLiteral("The add-on \"Piper Cub Addon\" holds a gauge that is already installed. Remove it "
                                  "with the add-on anyway?");
    w->msCheckBoxMessage = QStringLiteral("Do not ask again for this add-on");
    w->Form_PrepareToShow();
    shot.show(w, w->WindowWidthTwips() / 15, w->WindowHeightTwips() / 15);
    shot.save("frmYesYesToAllNoNoToAllCancel_message", w);
}

TARVO_SCREENSHOT(frmFileProperties)
{
    auto *w = shot.own(new frmFileProperties);
    w->msFile = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Lear45"));
    w->Form_PrepareToShow();
    shot.show(w, w->sizeHint().width(), w->sizeHint().height());
    shot.save("frmFileProperties", w);
    shot.saveSmallest("frmFileProperties", w);
}

TARVO_SCREENSHOT(frmHelp)
{
    auto *w = shot.own(new frmHelp);
    w->showTopic(1050);
    shot.show(w);
    shot.save("frmHelp", w);
    shot.saveSmallest("frmHelp", w);
}

// Pages of several kinds at the size the help window opens: the main page, a
// page of tables, a page opened at an anchor, a page of options.
TARVO_SCREENSHOT(frmHelp_Pages)
{
    auto *w = shot.own(new frmHelp);
    const std::pair<int, const char *> topics[] = {
        {3000, "frmHelp_Main"}, {5010, "frmHelp_BugReport"}, {4010, "frmHelp_ProgramFiles"}, {1291, "frmHelp_Customize"}};
    // One help window serves all four topics in turn, so each picture must be saved before the
    // next topic is loaded.
    for (const auto &[topic, name] : topics) {
        w->showTopic(topic);
        shot.show(w);
        shot.save(QString::fromLatin1(name), w);
    }
}

// A help text popup at the pointer over the window it explains.
TARVO_SCREENSHOT(frmHelpPopup)
{
    auto *w = shot.own(new frmHelp);
    w->showTopic(1230);
    shot.show(w, 760, 560);
    const QPixmap window = w->grab();
    HelpPopup text;
    text.text = QStringLiteral("Select the drive, the folder and the files of the add-on. Double-click a file to "
                               "open it; right-click the list for its file commands.");
    text.textColor = 0x000000;
    // The bytes run blue, green, red: blue is E1, green and red are FF.
    text.backColor = 0xE1FFFF; // light yellow, as Windows writes colours
    auto *popup = shot.own(new frmHelpPopup(text, w));
    // The popup was handed to shot.own, so closing must not delete it as well.
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    const QPoint at(180, 140);
    // showAt gets screen coordinates, while the drawing below uses the same point within the
    // window.
    popup->showAt(w->mapToGlobal(at));
    QPixmap picture = window;
    {
        // Grabbing the help window does not include the popup, so it is painted on at its place.
        // The inner block ends the painter before the picture is saved.
        QPainter p(&picture);
        p.drawPixmap(at, popup->grab());
    }
    popup->hide();
    shot.save("frmHelpPopup", picture);
}
