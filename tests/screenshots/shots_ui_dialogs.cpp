// Pictures of the small shared windows: the results window, the rename
// dialog and a window's status bar with a progress run under way.
#include "Screenshots.h"

#include "common/modStatus.h"
#include "ui/CProgressBarEx.h"
#include "ui/PictureBox.h"
#include "ui/frmItem_Rename.h"
#include "ui/frmProcessResults.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

// Fills three small windows with fixed sample data and saves each, with no installed add-on
// needed. The results window is taken at its opening and its smallest size, the rename dialog just
// after a refused name, and a bare widget's status bar in the middle of a progress run. Several
// texts hold ampersands and angle brackets, which Qt can take for shortcut marks or markup.
TARVO_SCREENSHOT(frmProcessResults)
{
    auto *w = shot.own(new frmProcessResults);
    w->setWindowTitle(QStringLiteral("Installation Results - 'Beech King Air 350 & Gauges'"));
    w->boolDisplayTheShowReportCheckbox = true;
    w->sTabToShowFirst = QStringLiteral("Not Installed");
    w->Form_PrepareToShow();
    // The sections and the names at the end are matched by position: three lines under Installed,
    // two under Not Installed and one under Special Actions. A new section needs a new name at the
    // same place. The tab chosen above is the second of them.
    w->Form_Messages_Add(
        {{QStringLiteral("C:\\FSX\\SimObjects\\Airplanes\\Beech_KingAir_350\\aircraft.cfg"),
          QStringLiteral("C:\\FSX\\SimObjects\\Airplanes\\Beech_KingAir_350\\model\\KingAir350.mdl"),
          QStringLiteral("C:\\FSX\\Gauges\\KA350_Radio.gau")},
         {QStringLiteral("C:\\FSX\\Gauges\\KA350 <autopilot>.gau (a newer file of this name is installed)"),
          QStringLiteral("C:\\FSX\\Effects\\fx_ka350_prop.fx (the file is read-only)")},
         {QStringLiteral("Added the aircraft to the simulator's aircraft list")}},
        false, true,
        {QStringLiteral("Installed"), QStringLiteral("Not Installed"), QStringLiteral("Special Actions")});
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults"), w);
    shot.saveSmallest(QStringLiteral("frmProcessResults"), w);
}

TARVO_SCREENSHOT(frmItem_Rename)
{
    auto *w = shot.own(new frmItem_Rename);
    w->InitializeForm(QStringLiteral("  Beech King Air 350 <v2> & Gauges  "), QStringLiteral("Rename Addon"),
                      QStringLiteral("Enter a new name for this addon below."),
                      [](QString &name, QString &message, QString &) {
                          // The given name has spaces at both ends; trimming it here keeps them
                          // out of the quotes in the message.
                          message = QStringLiteral("The name '") + name.trimmed() +
                                    QStringLiteral("' is already used by another addon.");
                          // Refuses every name, so the OK press below always ends in the message.
                          return false;
                      });
    w->Form_PrepareToShow();
    shot.show(w);
    // Pressed after the window is shown and before the picture is saved, so the refusal is in the
    // picture.
    w->cmdOK_Click();
    shot.save(QStringLiteral("frmItem_Rename"), w);
}

// A window's own status bar while a long run walks its files.
TARVO_SCREENSHOT(StatusBarProgress)
{
    auto *w = shot.own(new QWidget);
    w->setObjectName(QStringLiteral("frmStatusBarProgress"));
    w->setWindowTitle(QStringLiteral("Aircraft"));
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *body = new QLabel(QStringLiteral("Verifying aircraft..."), w);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body, 1);
    auto *bar = new QStatusBar(w);
    bar->setObjectName(QStringLiteral("stsbarForm"));
    layout->addWidget(bar);
    auto *picture = new PictureBox(w);
    // Being static, it would outlive the window whose picture box and status bar it was created
    // with, hence the reset at the end.
    static std::unique_ptr<CProgressBarEx> progress;
    StatusBar_Panels_Setup(bar);
    shot.show(w, 640, 200);
    ProgressBarEx_Create(progress, picture, bar);
    ProgressBarEx_Start(progress.get(), 0, 22, QString(), QString());
    // 13 of 22 steps, so the bar stands at about 59 percent.
    ProgressBarEx_Value_Set(progress.get(), 13, QString());
    StatusBar_PanelText_Set(
        QStringLiteral("Checking 'C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\"
                       "Airplanes\\Beech_KingAir_350\\panel\\panel.cfg'..."),
        bar, QStringLiteral("Primary"));
    shot.save(QStringLiteral("StatusBarProgress"), w);
    // The run is stopped while the progress object and its window still exist; only then is the
    // object released.
    ProgressBarEx_Stop(progress.get(), true, QString(), true);
    progress.reset();
}
