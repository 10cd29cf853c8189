// Pictures of the install wizard's frame and pages.
#include "Screenshots.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "archives/CZIPFile.h"
#include "common/CFileSystem_Folder.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/WizardPlanFixture.h"
#include "fixtures/ZipFixture.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/frmInstall_ConfigureAircraft.h"
#include "installwizard/frmInstall_ConfigureOptions.h"
#include "installwizard/frmInstall_ConfigureOther.h"
#include "installwizard/frmInstall_ConfigurePanel.h"
#include "installwizard/frmInstall_Summary.h"
#include "installwizard/frmInstall_Wizard.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <QPushButton>
#include <QStringList>

namespace {

// An unpacked add-on as users download it: an aircraft with its panel,
// sound set, a repaint and documents (and the extra files), analysed as the
// wizard does.
std::shared_ptr<CAddonInstallationDetails> wizardShot_Plan(const QList<std::pair<QString, QByteArray>> &extra = {})
{
    const QString folder = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Cessna 182 Skylane\\");
    QList<std::pair<QString, QByteArray>> files = {
        {"aircraft.cfg", "[fltsim.0]\r\ntitle=Cessna 182 Skylane RG\r\nsim=C182\r\nui_manufacturer=Cessna\r\n"},
        {"C182.air", QByteArray(3000, 'a')},
        {"panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n"},
        {"sound.cfg", "[Config]\r\nmax_gain=1\r\n"},
        {"c182_engine.wav", QByteArray(8000, 'w')},
        {"Readme.txt", "Cessna 182 for FS X.\r\n"},
        {"Pilot's Manual.htm", "<html>manual</html>"},
    };
    files << extra;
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

// A downloaded archive of documents, flights and a video for a repaint
// pack, with a readme in three of its folders, analysed as the wizard does.
std::shared_ptr<CAddonInstallationDetails> wizardShot_ArchivePlan()
{
    const QString archive = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Cessna 182 Tour Pack.zip");
    const QList<ZipSpec> entries = {
        ZipSpec::file("readme.txt", "Cessna 182 Tour Pack for FS X.\r\n"),
        ZipSpec::file("Repaints/readme.txt", "Install the repaints with the aircraft.\r\n"),
        ZipSpec::file("Tour/readme.txt", "Fly the tour in three legs.\r\n"),
        ZipSpec::file("Manuals/Pilot's Operating Handbook.pdf", QByteArray(12000, 'p')),
        ZipSpec::file("Manuals/Checklist & Procedures.htm", "<html>checklist</html>"),
        ZipSpec::file("Tour/Cascades Tour Leg 1.FLT", "[Main]\r\nTitle=Cascades Tour Leg 1\r\n"),
        ZipSpec::file("Tour/Cascades Tour Leg 1.PLN", "<?xml version=\"1.0\"?>"),
        ZipSpec::file("Video/Cascades Intro.wmv", QByteArray(40000, 'v')),
    };
    return AnalysedArchivePlan(archive, entries);
}

// A JPEG picture of a sky over a runway, as add-ons ship thumbnails.
QByteArray wizardShot_Jpeg(int width, int height, QColor sky)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(sky);
    QPainter painter(&picture);
    painter.fillRect(0, height * 2 / 3, width, height / 3, QColor(70, 110, 60));
    painter.fillRect(width / 5, height * 3 / 4, width * 3 / 5, height / 12, QColor(60, 60, 60));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 85);
    return bytes;
}

// The add-on of wizardShot_Plan with its thumbnails.
std::shared_ptr<CAddonInstallationDetails> wizardShot_PicturePlan()
{
    return wizardShot_Plan({{"thumbnail.jpg", wizardShot_Jpeg(320, 180, QColor(120, 170, 230))},
                            {"C182 panel.jpg", wizardShot_Jpeg(400, 300, QColor(40, 40, 50))},
                            {"Skylane over Seattle.jpg", wizardShot_Jpeg(640, 360, QColor(150, 190, 240))}});
}

// A page over a copy of the plan, loaded as the frame loads it.
template <class Page> Page *wizardShot_Page(ShotContext &shot, const std::shared_ptr<CAddonInstallationDetails> &plan)
{
    return WizardPage_LoadOnCopy(shot.own(new Page), plan);
}

} // namespace

TARVO_SCREENSHOT(frmInstall_Wizard)
{
    CommandLineFileToInstall.clear();
    auto *w = shot.own(new frmInstall_Wizard);
    shot.show(w);
    shot.save(QStringLiteral("frmInstall_Wizard"), w);

    // An add-on taken in: its steps with their marks, the aircraft step current.
    w->mCAddonInstallationDetails = wizardShot_Plan();
    w->WizardSteps_Reset();
    w->WizardSteps_Build(false);
    w->WizardStep_SetCurrent(w->msarraySteps.first());
    w->cmdNext->click();
    shot.show(w);
    shot.save(QStringLiteral("frmInstall_Wizard_Steps"), w);
}

TARVO_SCREENSHOT(frmInstall_ConfigureOther)
{
    const auto plan = wizardShot_ArchivePlan();
    auto *page = wizardShot_Page<frmInstall_ConfigureOther>(shot, plan);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureOther"), page);

    // The readmes collide once the renaming is off: the page in problem mode.
    page->chkAutomaticallyFixNamingProblems->setChecked(false);
    page->cmdAutomaticallyFixProblems->click();
    page->Validate(true, true);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureOther_Problems"), page);
}

TARVO_SCREENSHOT(frmInstall_ConfigureOptions)
{
    const auto plan = wizardShot_ArchivePlan();
    plan->sAddonName = QStringLiteral("Cessna 182 Cascades Tour Pack");
    plan->sAddonDescription = QStringLiteral("A three-leg tour of the Cascades with flights, flight plans, a pilot's "
                                             "handbook and an introduction video.");
    plan->CAddon_ItemGroup->sAuthors = QStringLiteral("Jürgen Maier & Ana Souza");
    plan->CAddon_ItemGroup->lngRating = 8;
    plan->boolArchiveAddonZipFileAfterInstallation = true;
    auto *page = wizardShot_Page<frmInstall_ConfigureOptions>(shot, plan);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureOptions"), page);
}

TARVO_SCREENSHOT(frmInstall_Summary)
{
    const auto plan = wizardShot_ArchivePlan();
    auto *page = wizardShot_Page<frmInstall_Summary>(shot, plan);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_Summary"), page);
}

TARVO_SCREENSHOT(frmInstall_Summary_Smallest)
{
    // An aircraft whose files go to several folders below its own, on the
    // smallest page.
    const auto plan = wizardShot_PicturePlan();
    auto *page = wizardShot_Page<frmInstall_Summary>(shot, plan);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_Summary_Smallest"), page);
}

TARVO_SCREENSHOT(frmInstall_ConfigureAircraft)
{
    const auto plan = wizardShot_PicturePlan();
    auto *page = wizardShot_Page<frmInstall_ConfigureAircraft>(shot, plan);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureAircraft"), page);

    // The Quick Picks under the folder box.
    QLineEdit *box = page->folderStep.txtFolder;
    const QPoint under = box->mapTo(page, QPoint(0, box->height()));
    shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_ConfigureAircraft_QuickPicks"), page, under,
                               [page] { page->folderStep.cmdQuickPicks->click(); });

    // The picture sub-step with the add-on's thumbnails, the analysis's choice shown.
    page->cmdNext->click();
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureAircraft_Picture"), page);

    // A picture from the clipboard: the notice stands in for the list.
    QGuiApplication::clipboard()->setImage(QImage::fromData(wizardShot_Jpeg(480, 270, QColor(200, 120, 60))));
    page->pictureStep.cmdClipboard->click();
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigureAircraft_Clipboard"), page);
    QGuiApplication::clipboard()->clear();
}

TARVO_SCREENSHOT(frmInstall_ConfigurePanel)
{
    const auto plan = wizardShot_PicturePlan();
    auto *page = wizardShot_Page<frmInstall_ConfigurePanel>(shot, plan);
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigurePanel"), page);

    // An existing or new panel folder: the folder sub-step.
    page->optPanelType[1]->click();
    page->cmdNext->click();
    shot.show(page);
    shot.save(QStringLiteral("frmInstall_ConfigurePanel_Folder"), page);
}
