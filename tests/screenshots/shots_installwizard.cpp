// Pictures of the install wizard's frame.
#include "Screenshots.h"

#include "common/CFileSystem_Folder.h"
#include "fixtures/WinePrefixFixture.h"
#include "installwizard/frmInstall_Wizard.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"

#include <QPushButton>
#include <QStringList>

namespace {

// An unpacked add-on as users download it: an aircraft with its panel,
// sound set, a repaint and documents, analysed as the wizard does.
std::shared_ptr<CAddonInstallationDetails> wizardShot_Plan()
{
    const QString folder = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Cessna 182 Skylane\\");
    const QList<std::pair<QString, QByteArray>> files = {
        {"aircraft.cfg", "[fltsim.0]\r\ntitle=Cessna 182 Skylane RG\r\nsim=C182\r\nui_manufacturer=Cessna\r\n"},
        {"C182.air", QByteArray(3000, 'a')},
        {"panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n"},
        {"sound.cfg", "[Config]\r\nmax_gain=1\r\n"},
        {"c182_engine.wav", QByteArray(8000, 'w')},
        {"Readme.txt", "Cessna 182 for FS X.\r\n"},
        {"Pilot's Manual.htm", "<html>manual</html>"},
    };
    auto listing = std::make_shared<CFileSystem_Folder>();
    listing->sFolderName = folder;
    QStringList keys;
    for (int i = 0; i < files.size(); ++i) {
        WinePrefixFixture::writeFile(folder + files.at(i).first, files.at(i).second);
        auto file = std::make_unique<CFileSystem_File>();
        file->lngKey = i;
        file->sName = files.at(i).first;
        file->dblSize = files.at(i).second.size();
        listing->Item_Add(std::move(file));
        keys << QString::number(i);
    }
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CFileSystem_Folder = listing;
    plan->AddonItemGroup_Create(keys);
    plan->AddonItemGroup_AnalyzeForWizard();
    return plan;
}

} // namespace

TARVO_SCREENSHOT(frmInstall_Wizard)
{
    CommandLineFileToInstall.clear();
    auto *w = shot.own(new frmInstall_Wizard);
    shot.show(w, 470, 420);
    shot.save(QStringLiteral("frmInstall_Wizard"), w);

    // An add-on taken in: its steps with their marks, the aircraft step current.
    w->mCAddonInstallationDetails = wizardShot_Plan();
    w->WizardSteps_Reset();
    w->WizardSteps_Build(false);
    w->WizardStep_SetCurrent(w->msarraySteps.first());
    w->cmdNext->click();
    shot.show(w, 470, 420);
    shot.save(QStringLiteral("frmInstall_Wizard_Steps"), w);
}
