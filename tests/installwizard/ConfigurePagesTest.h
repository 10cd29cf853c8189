#pragma once

// The configuration pages with sub-steps, over add-ons that the analysis
// reads from archives as the wizard does: a page loaded on its own (as the
// frame loads it) or opened through the frame's step.
#include "InstallWizardTest.h"

#include "fixtures/WizardPlanFixture.h"
#include "plan/CAddonInstallationDetails.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/CStatusBarService.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QPointer>

class ConfigurePagesTest : public InstallWizardTest
{
protected:
    void SetUp() override
    {
        InstallWizardTest::SetUp();
        // The plan's messages reach the page's status bar, as in the program.
        SceneryStatusBar_Writer_Install();
        AutoAdvance_Set(false);
    }
    void TearDown() override
    {
        for (const QPointer<CInstallWizardPage> &page : loaded)
            delete page.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SceneryStatusBar_Writer_Set({});
        InstallWizardTest::TearDown();
    }

public:
    // An archive in the downloads folder, listed and analysed for the wizard.
    static std::shared_ptr<CAddonInstallationDetails> Analysed(const QString &name, const QList<ZipSpec> &entries)
    {
        return AnalysedArchivePlan(QStringLiteral("C:\\Downloads\\") + name + QStringLiteral(".zip"), entries);
    }

    // The page over a copy of the plan, loaded and shown as the frame does.
    template <class Page> Page *Load(const std::shared_ptr<CAddonInstallationDetails> &plan)
    {
        auto *page = new Page;
        loaded << page;
        WizardPage_LoadOnCopy(page, plan);
        page->resize(800, 540);
        page->show();
        return page;
    }

    // A frame holding the plan, its steps listed.
    frmInstall_Wizard *FrameWith(const std::shared_ptr<CAddonInstallationDetails> &plan)
    {
        frmInstall_Wizard *frame = open();
        frame->mCAddonInstallationDetails = plan;
        frame->WizardSteps_Reset();
        frame->WizardSteps_Build(false);
        return frame;
    }
    static void AutoAdvance_Set(bool on)
    {
        Registry_SaveBoolean(RegSection_AddonInstallation(), RegValue_AdvanceAddonInstallationWizardStepsAutomatically(),
                             on);
    }
    static CAddonInstallationDetails &Copy(CInstallWizardPage &page)
    {
        return *page.mCInstallWizardSubFormManager->CAddonInstallationDetails;
    }
    static QStringList SubSteps(CInstallWizardPage &page)
    {
        QStringList steps = page.mCInstallWizardSubFormManager->SubSteps();
        steps.removeAll(QString());
        return steps;
    }
    static QString Primary(QStatusBar *bar) { return StatusBar_Panel(bar, "Primary")->text(); }

    QList<QPointer<CInstallWizardPage>> loaded;
};
