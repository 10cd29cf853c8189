#pragma once

// The install wizard's tests: the installer's fixture (program folder with
// its database, a small simulator, scripted boxes and status bar, captured
// reports), modal windows played by a script, and a page class that stands
// for a configuration page.
#include "install/InstallerTestFixture.h"

#include "common/modAircraftPaths.h"
#include "install/frmInstall_SelectFiles.h"
#include "installwizard/CInstallWizardPage.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/frmInstall_Wizard.h"
#include "installwizard/modInstallWizardSteps.h"
#include "startup/modStartupFile.h"
#include "ui/CProcessQueue.h"
#include "ui/modFormsByName.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

#include <functional>

// A configuration page with the skeleton's buttons and status bar; tests
// edit its working copy and press its buttons.
class InstallWizardTestPage : public CInstallWizardPage
{
public:
    explicit InstallWizardTestPage(const QString &name) : CInstallWizardPage(name)
    {
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
        cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        cmdHelp = new QPushButton(QStringLiteral("Help"), this);
        cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
        lblHeader = new QLabel(this);
        bar = new QStatusBar(this);
        bar->setObjectName(QStringLiteral("stsbarForm"));
        Buttons_Connect(cmdOK, cmdCancel, cmdHelp);
    }

    void Form_PrepareToShow() override
    {
        ++prepared;
        Status_Prepare(bar, lblHeader);
        problemsQueued = ProcessQueue_Create();
        Initialize();
    }
    void Initialize() override
    {
        ++initialized;
        if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails)
            mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
    }
    void Rebuild() override { ++rebuilt; }
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override
    {
        validations.append({boolNoMsgBox, boolReconfigureForm});
        return accept;
    }

    CAddonInstallationDetails &copy() const { return *mCInstallWizardSubFormManager->CAddonInstallationDetails; }

    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QLabel *lblHeader;
    QStatusBar *bar;
    int prepared = 0, initialized = 0, rebuilt = 0;
    bool problemsQueued = false;
    bool accept = true;
    QList<std::pair<bool, bool>> validations;
};

class InstallWizardTest : public InstallerTest
{
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        AircraftFolders_Load();
        ShowInstallationReport = false;
        CommandLineFileToInstall.clear();
        CFormBase::ModalRunner_Install([this](CFormBase *window) {
            modalShown << window->objectName();
            if (onModal) {
                onModal(window);
                return;
            }
            window->mboolExitTypeCancel = true;
            window->hide();
        });
    }
    void TearDown() override
    {
        for (const QPointer<frmInstall_Wizard> &frame : frames)
            delete frame.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &name : registeredPages)
            Forms_Factory_Register(name, nullptr);
        CFormBase::ModalRunner_Install(nullptr);
        CommandLineFileToInstall.clear();
        InstallerTest::TearDown();
    }

public:
    // A new frame, its opening's queued work done.
    frmInstall_Wizard *open()
    {
        auto *frame = new frmInstall_Wizard;
        frames << frame;
        QApplication::processEvents();
        return frame;
    }

    // The test page stands for the page of the step.
    void registerTestPage(const QString &name)
    {
        registeredPages << name;
        Forms_Factory_Register(name, [this, name] {
            auto *page = new InstallWizardTestPage(name);
            pages << page;
            return page;
        });
    }

    // On the file selection: the folder is opened, its files (all selected
    // by default) accepted with OK.
    static void acceptFolder(CFormBase *window, const QString &folder)
    {
        auto *page = qobject_cast<frmInstall_SelectFiles *>(window);
        ASSERT_TRUE(page);
        page->show();
        drain(page);
        page->JamShellTree1_OnChange(folder);
        drain(page);
        page->cmdOK_Click();
        ASSERT_FALSE(page->isVisible()) << "the selection was not accepted";
    }
    static void drain(frmInstall_SelectFiles *page)
    {
        for (int i = 0; i < 20 && !page->timerProcessQueue_IsEmpty(); ++i)
            page->processQueue()->tick();
    }

    // A folder of an add-on with an aircraft and a sound set.
    QString aircraftAndSoundFolder(const QString &name = QStringLiteral("Cub Pack"))
    {
        const QString folder = QStringLiteral("C:\\Downloads\\") + name + QStringLiteral("\\");
        for (const auto &[file, content] : QList<std::pair<QString, QByteArray>>{
                 {"Aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=Cub\r\n"},
                 {"cub.air", "air"},
                 {"sound.cfg", "[Config]\r\nmax_gain=1\r\n"},
                 {"engine.wav", "RIFF"}})
            EXPECT_TRUE(WinePrefixFixture::writeFile(folder + file, content));
        return folder;
    }

    // Takes the add-on of the folder in through the file selection.
    void takeIn(frmInstall_Wizard *frame, const QString &folder)
    {
        onModal = [folder](CFormBase *window) { acceptFolder(window, folder); };
        frame->StepButton(InstallWizardStep_SelectFiles_Caption())->click();
        onModal = nullptr;
    }

    // Opens the step's page through the frame; the script plays the user.
    template <class Page>
    void ShowPage(frmInstall_Wizard *frame, const QString &caption, const std::function<void(Page &)> &script)
    {
        onModal = [script](CFormBase *window) {
            auto *page = qobject_cast<Page *>(window);
            ASSERT_TRUE(page) << window->objectName().toStdString();
            page->show();
            script(*page);
        };
        frame->SubForm_Page_Show(caption);
        onModal = nullptr;
    }

    // The status marks' Tags of the listed steps, in order.
    static QStringList statusTags(const frmInstall_Wizard &frame)
    {
        QStringList tags;
        for (const QString &caption : frame.msarraySteps)
            tags << frame.StepStatusImage(caption)->property("Tag").toString();
        return tags;
    }
    // The captions of the step buttons shown, top to bottom.
    static QStringList shownSteps(const frmInstall_Wizard &frame)
    {
        QList<QPushButton *> shown;
        for (const InstallWizardStep &step : InstallWizardSteps())
            if (QPushButton *b = frame.StepButton(step.caption); !b->isHidden())
                shown << b;
        std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) { return a->y() < b->y(); });
        QStringList captions;
        for (QPushButton *b : shown)
            captions << b->text();
        return captions;
    }

    std::function<void(CFormBase *)> onModal;
    QStringList modalShown;
    QList<QPointer<frmInstall_Wizard>> frames;
    QList<QPointer<InstallWizardTestPage>> pages;
    QStringList registeredPages;
};
