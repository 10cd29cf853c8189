// Picture of the install wizard's A.I. Traffic page for an airport file. The
// page is offered for the simulator kind whose tools install such files, so
// the picture sets that kind while it is drawn.
#include "Screenshots.h"

#include "fixtures/WizardPlanFixture.h"
#include "installwizard/frmInstall_ConfigureAI.h"
#include "plan/CAITrafficMetaGroups.h"
#include "startup/modGlobals_App.h"

#include <QLabel>

namespace {

// An airport file as the AI traffic tools describe it.
class aiShot_Airport : public CAITrafficSource
{
public:
    std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<aiShot_Airport>(*this); }
    QString sSourceTextDescription() const override { return QStringLiteral("Juneau International - PAJN"); }
    QString sNewSourceTextFile() const override
    {
        return QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Juneau AFCAD\\PAJN_AFCAD.txt");
    }
    QString sSourceTextHomeFileBGLFilename() const override { return QStringLiteral("AF2_PAJN.bgl"); }
};

} // namespace

TARVO_SCREENSHOT(frmInstall_ConfigureAI)
{
    const int kind = SimulatorKind;
    SimulatorKind = 4;
    const auto plan = AnalysedArchivePlan(
        QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Juneau AFCAD.zip"),
        {ZipSpec::file("Juneau AFCAD/AF2_PAJN.bgl", QByteArray(24000, 'a')),
         ZipSpec::file("Juneau AFCAD/PAJN_AFCAD.txt", "PAJN Juneau International\r\n"),
         ZipSpec::file("Juneau AFCAD/Read me - Juneau AFCAD.txt", "Parking and taxiways for Juneau.\r\n")});
    qint32 key = 0;
    plan->CAFCADMetaGroup->Add(std::make_shared<aiShot_Airport>(), key);
    auto *page = WizardPage_LoadOnCopy(shot.own(new frmInstall_ConfigureAI), plan);
    shot.show(page);
    page->Frames_Configure(1, key, page->mCInstallWizardSubFormManager->CAddonInstallationDetails->CAFCADMetaGroup
                                       ->GetAFCADForAFCADKey(key),
                           nullptr);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureAI"), page);
    SimulatorKind = kind;
}
