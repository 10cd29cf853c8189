// Pictures of the file commands' windows: the replace question in its file
// and message forms, a file's properties and the help window.
#include "Screenshots.h"

#include "fixtures/SimulatorFixture.h"
#include "ui/frmFileProperties.h"
#include "ui/frmHelp.h"
#include "ui/frmYesYesToAllNoNoToAllCancel.h"

#include <QDateTime>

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
            w->mlngTargetFileSize = 5LL * 1024 * 1024 * 1024;
            w->mdteTargetDateTime = QDateTime(QDate(2008, 3, 15), QTime(14, 7));
            w->mlngSourceFileSize = 2048;
            w->mdteSourceDateTime = QDateTime(QDate(2009, 1, 2), QTime(9, 30));
        }
        w->Form_PrepareToShow();
        shot.show(w, w->WindowWidthTwips() / 15, w->WindowHeightTwips() / 15);
        return w;
    };
    shot.save("frmYesYesToAllNoNoToAllCancel_file", fileQuestion(true));
    shot.save("frmYesYesToAllNoNoToAllCancel_file_short", fileQuestion(false));

    auto *w = shot.own(new frmYesYesToAllNoNoToAllCancel);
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
}

TARVO_SCREENSHOT(frmHelp)
{
    auto *w = shot.own(new frmHelp);
    w->showTopic(1050);
    shot.show(w, 760, 560);
    shot.save("frmHelp", w);
}
