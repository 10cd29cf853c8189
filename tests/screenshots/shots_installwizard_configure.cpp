// Pictures of the install wizard's sound, missions and scenery pages, each
// over a downloaded archive analysed as the wizard does.
#include "Screenshots.h"

#include "fixtures/WizardPlanFixture.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/frmInstall_ConfigureMissions.h"
#include "installwizard/frmInstall_ConfigureScenery.h"
#include "installwizard/frmInstall_ConfigureSound.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The archive in the user's downloads, listed and analysed.
std::shared_ptr<CAddonInstallationDetails> configureShot_Plan(const QString &name, const QList<ZipSpec> &entries)
{
    return AnalysedArchivePlan(QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\") + name + QStringLiteral(".zip"),
                               entries);
}

} // namespace

// Both pictures come from one page object, so the sound type clicked for the first is still chosen
// when the second is taken.
TARVO_SCREENSHOT(frmInstall_ConfigureSound)
{
    const auto plan = configureShot_Plan(
        QStringLiteral("Beaver DHC-2 Sound Pack"),
        {ZipSpec::file("Beaver DHC-2/aircraft.cfg", "[fltsim.0]\r\ntitle=DHC-2 Beaver Floats\r\nsim=Beaver\r\n"),
         ZipSpec::file("Beaver DHC-2/Beaver.air", QByteArray(3000, 'a')),
         ZipSpec::file("Beaver DHC-2/sound/sound.cfg", "[Config]\r\nmax_gain=1\r\n"),
         ZipSpec::file("Beaver DHC-2/sound/R985_start.wav", QByteArray(9000, 'w')),
         ZipSpec::file("Beaver DHC-2/sound/R985_idle.wav", QByteArray(12000, 'w')),
         ZipSpec::file("Beaver DHC-2/sound/R985_cruise.wav", QByteArray(15000, 'w')),
         ZipSpec::file("Beaver DHC-2/Readme - Sounds.txt", "Pratt & Whitney R-985 sounds.\r\n")});
    auto *page = WizardPage_LoadOnCopy(shot.own(new frmInstall_ConfigureSound), plan);
    shot.show(page);
    // click() emits clicked as a user's press does; setChecked() would not, and code listening for
    // that signal would not run.
    page->optSoundType.at(1)->click();
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureSound"), page);

    // click() does nothing on a disabled button, so the choice above has to come first wherever
    // Next depends on it.
    page->cmdNext->click();
    // The folder is handed to the page directly, with no browsing. It repeats the archive's own
    // layout, "Beaver DHC-2/sound", below Airplanes and ends in a backslash.
    page->Folder_UpdateForCurrentStep(SimObjectsFolder + QStringLiteral("Airplanes\\Beaver DHC-2\\sound\\"));
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureSound_Folder"), page);
}

TARVO_SCREENSHOT(frmInstall_ConfigureMissions)
{
    // The flight, weather, bitmap and briefing files share one folder, Pilot For Hire/Kodiak
    // Supply Run, and the installation folder set further down ends in the same two names. Change
    // them together.
    const auto plan = configureShot_Plan(
        QStringLiteral("Alaska Bush Missions"),
        {ZipSpec::file("Missions/Pilot For Hire/Kodiak Supply Run/Kodiak Supply Run.FLT",
                       "[Main]\r\nTitle=Kodiak Supply Run\r\n"),
         ZipSpec::file("Missions/Pilot For Hire/Kodiak Supply Run/Kodiak Supply Run.WX", QByteArray(800, 'x')),
         ZipSpec::file("Missions/Pilot For Hire/Kodiak Supply Run/Kodiak Supply Run.bmp", QByteArray(4000, 'b')),
         ZipSpec::file("Missions/Pilot For Hire/Kodiak Supply Run/briefing.htm", "<html>Supplies for Kodiak.</html>"),
         ZipSpec::file("Alaska Bush Missions - read me.txt", "Two missions for the Beaver.\r\n")});
    // The category folders are made on disk before the page is loaded, so they are there however
    // early the page looks for them. mkpath also creates missing parents and accepts a folder that
    // already exists.
    for (const QString &category : {QStringLiteral("Adventures"), QStringLiteral("Pilot For Hire"),
                                    QStringLiteral("Search and Rescue"), QStringLiteral("Races")})
        QDir().mkpath(WinePrefixFixture::hostPath(MissionsFolder + category + QStringLiteral("\\")));
    auto *page = WizardPage_LoadOnCopy(shot.own(new frmInstall_ConfigureMissions), plan);
    shot.show(page);
    page->optMissionMethod.at(1)->click();
    page->cmdNext->click();
    // Pilot For Hire is one of the categories made above; the loop makes no Kodiak Supply Run
    // folder below it, as that is the mission's own.
    page->Folder_UpdateForCurrentStep(MissionsFolder + QStringLiteral("Pilot For Hire\\Kodiak Supply Run\\"));
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureMissions"), page);
    // The point is the button's lower left corner in page coordinates, where a drop-down menu
    // belongs: a button at (300, 200) that is 24 high gives (300, 224).
    const QPoint at = page->cmdChangeCategory->mapTo(page, QPoint(0, page->cmdChangeCategory->height()));
    // The click is passed as a function rather than made here, so the helper decides when the menu
    // opens and can be ready for it.
    shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_ConfigureMissions_Categories"), page, at,
                               [page] { page->cmdChangeCategory->click(); });
}

TARVO_SCREENSHOT(frmInstall_ConfigureScenery)
{
    const auto plan = configureShot_Plan(
        QStringLiteral("Juneau International PAJN"),
        {ZipSpec::file("PAJN Juneau/Scenery/PAJN_AF2.bgl", QByteArray(20000, 's')),
         ZipSpec::file("PAJN Juneau/Scenery/PAJN_objects.bgl", QByteArray(30000, 's')),
         ZipSpec::file("PAJN Juneau/Texture/PAJN_ground.dds", QByteArray(40000, 't')),
         ZipSpec::file("PAJN Juneau/PAJN Juneau - Installation.txt", "Add the folder to the scenery library.\r\n")});
    auto *page = WizardPage_LoadOnCopy(shot.own(new frmInstall_ConfigureScenery), plan);
    shot.show(page);
    // Taken before any option is clicked, so this picture shows what the page made of the archive
    // by itself.
    shot.save(QStringLiteral("frmInstall_ConfigureScenery"), page);
    page->optSceneryType.at(2)->click();
    page->Folder_UpdateForCurrentStep(AddonSceneryFolder + QStringLiteral("PAJN Juneau International\\"));
    // The step is reached by its name instead of through Next. The folder is set before the jump
    // because Folder_UpdateForCurrentStep goes by the step current at the call.
    page->Step_SetCurrent(QStringLiteral("frameSceneryLibrary"));
    page->txtLayer->setText(QStringLiteral("42"));
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureScenery_Library"), page);
}
