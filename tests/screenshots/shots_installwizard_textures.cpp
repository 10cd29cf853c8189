// Pictures of the install wizard's textures page: a repaint of an installed
// aircraft, on the method, "Select Aircraft" and variant details sub-steps.
#include "Screenshots.h"

#include "fixtures/WizardPlanFixture.h"
#include "installwizard/frmInstall_ConfigureTextures.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The installed Beaver whose new variant the repaint becomes.
QString texturesShot_Beaver()
{
    const QString folder = SimObjectsFolder + QStringLiteral("Airplanes\\DHC-2 Beaver\\");
    const QList<std::pair<QString, QByteArray>> files = {
        {"Aircraft.cfg", "[fltsim.0]\r\ntitle=DHC-2 Beaver Wheels\r\nsim=Beaver\r\nmodel=\r\npanel=\r\nsound=\r\n"
                         "texture=\r\nui_manufacturer=de Havilland\r\nui_type=DHC-2 Beaver\r\nui_variation=Wheels\r\n"},
        {"panel\\panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n[Window00]\r\nfile=beaver_panel.bmp\r\n"},
        {"sound\\sound.cfg", "[Config]\r\nmax_gain=1\r\n"},
        {"texture\\beaver_t.bmp", QByteArray(2000, 'b')}};
    for (const auto &[name, content] : files) {
        WinePrefixFixture::writeFile(folder + name, content);
        Drives_Cache_Invalidate(WinePrefixFixture::hostPath(folder + name));
    }
    return folder;
}

frmInstall_ConfigureTextures *texturesShot_Page(ShotContext &shot)
{
    const auto plan = AnalysedArchivePlan(
        QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Beaver Kenmore Air Repaint.zip"),
        {ZipSpec::file("Kenmore Air/texture.kenmore/beaver_t.bmp", QByteArray(6000, 'k')),
         ZipSpec::file("Kenmore Air/texture.kenmore/beaver_wing_t.bmp", QByteArray(6000, 'k')),
         ZipSpec::file("Kenmore Air/texture.kenmore/beaver_float_t.bmp", QByteArray(6000, 'k')),
         ZipSpec::file("Kenmore Air/texture.kenmore/texture.cfg", "[fltsim]\r\nfallback.1=..\\texture\r\n"),
         ZipSpec::file("Kenmore Air/Kenmore Air repaint - read me.txt", "Kenmore Air livery for the Beaver.\r\n")});
    return WizardPage_LoadOnCopy(shot.own(new frmInstall_ConfigureTextures), plan);
}

} // namespace

TARVO_SCREENSHOT(frmInstall_ConfigureTextures)
{
    const QString beaver = texturesShot_Beaver();
    auto *page = texturesShot_Page(shot);
    shot.show(page);
    // The analysis found the Beaver's own textures: the set is a new variant
    // of it already; the user picks the folder anew.
    page->optTextureMethod.at(1)->click();
    if (!page->chkNewAircraftVariant->isChecked())
        page->chkNewAircraftVariant->click();
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureTextures"), page);

    page->cmdNext->click();
    page->Folder_UpdateForCurrentStep(beaver);
    shot.show(page);
    // The pages open at their smallest size.
    shot.save(QStringLiteral("frmInstall_ConfigureTextures_SelectAircraft"), page);

    page->cmdNext->click();
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureTextures_Variant"), page);
}
