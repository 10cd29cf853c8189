// What a user types and pastes into the install wizard's pages, through the
// whole program: a name or author list pasted with its line breaks stays one
// line; a typed folder that is no folder, or that tries to leave the
// simulator's aircraft folders, is refused in its box and nothing lands
// outside; a wizard cancelled page by page writes nothing.
#include "E2ETest.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "fixtures/ZipFixture.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/frmInstall_ConfigureAircraft.h"
#include "installwizard/frmInstall_ConfigureOptions.h"
#include "installwizard/frmInstall_Wizard.h"
#include "installwizard/modInstallWizardSteps.h"
#include "mainwindow/frmControl.h"
#include "plan/CAddonInstallationDetails.h"
#include "simconfig/CAircraft.h"
#include "support/QtTestPrinters.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace tarvo_test_HostileTyping {

namespace {

const QString SimRelative = QStringLiteral("Program Files/Microsoft Games/Microsoft Flight Simulator X/");
const QString Airplanes =
    QStringLiteral("C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\");

class HostileTypingTest : public E2ETest
{
public:
    // Opens the step's page; script plays the user's part on it. A page the
    // script leaves open is cancelled.
    template <class Page>
    void onPage(frmInstall_Wizard *wizard, const QString &caption, const std::function<void(Page &)> &script)
    {
        bool seen = false;
        onModal = [&](CFormBase *window) {
            auto *page = qobject_cast<Page *>(window);
            if (!page)
                return false;
            seen = true;
            page->show();
            script(*page);
            if (page->isVisible()) {
                page->mboolExitTypeCancel = true;
                page->hide();
            }
            return true;
        };
        wizard->SubForm_Page_Show(caption);
        onModal = nullptr;
        EXPECT_TRUE(seen) << caption.toStdString();
    }

    // Pastes the text over the box's whole content, as Ctrl+A, Ctrl+V do.
    static void paste(QWidget *box, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    static QString primary(QStatusBar *bar) { return StatusBar_Panel(bar, QStringLiteral("Primary"))->text(); }
};

// A name copied from a readme brings its line breaks and tabs; what is
// recorded, listed and reported is one line.
TEST_F(HostileTypingTest, ANameAndAuthorsPastedWithLineBreaksAreRecordedAsOneLine)
{
    ASSERT_TRUE(startUp());
    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(wizard);
    onPage<frmInstall_ConfigureOptions>(wizard, QStringLiteral("Installation &Options"), [&](frmInstall_ConfigureOptions &p) {
        paste(p.txtAddonName, QStringLiteral("Cessna 182\r\nDemo\tedition\x01\u2028!"));
        EXPECT_EQ(p.txtAddonName->text(), QStringLiteral("Cessna 182  Demo edition  !"));
        paste(p.txtAuthors, QStringLiteral("A. Pilot\nB. Painter"));
        EXPECT_EQ(p.txtAuthors->text(), QStringLiteral("A. Pilot B. Painter"));
        // The description keeps its lines.
        p.txtAddonDescription->setPlainText(QStringLiteral("One\nTwo"));
        p.cmdOK->click();
        EXPECT_FALSE(p.isVisible());
    });
    const CAddonInstallationDetails &plan = *wizard->mCAddonInstallationDetails;
    EXPECT_EQ(plan.sAddonName, QStringLiteral("Cessna 182  Demo edition  !"));
    EXPECT_EQ(plan.CAddon_ItemGroup->sAuthors, QStringLiteral("A. Pilot B. Painter"));
    EXPECT_EQ(plan.sAddonDescription, QStringLiteral("One\nTwo"));

    const QString finished = installWizard_Finish(wizard);
    EXPECT_TRUE(finished.startsWith(QStringLiteral("Installation Results - 'Cessna 182  Demo edition  !': ")))
        << finished.toStdString();
    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 1);
    EXPECT_EQ(addons.first().name, QStringLiteral("Cessna 182  Demo edition  !"));
}

// The name the add-on gives itself (its FILE_ID.diz) holds a tab and a lone
// CR: the name box shows one line, and the same line is recorded, whether
// the options page is confirmed unchanged or never opened.
TEST_F(HostileTypingTest, ANameTheAddonGivesItselfIsRecordedAsOneLine)
{
    for (const int i : {0, 1})
        ASSERT_TRUE(Zip_Write(world.addonsHost() + QStringLiteral("/Smoke Pack %1.zip").arg(i),
                              {ZipSpec::file("FILE_ID.diz", "Smoke\tand\rMirrors\r\nA smoke effect.\r\n"),
                               ZipSpec::file("fx_smoke_mirrors_" + QByteArray::number(i) + ".fx", "fx")}));
    ASSERT_TRUE(startUp());
    for (const bool openOptions : {true, false}) {
        SCOPED_TRACE(openOptions);
        frmInstall_Wizard *wizard =
            installWizard_Open(world.addonsFolder(), QStringLiteral("Smoke Pack %1.zip").arg(openOptions ? 0 : 1));
        ASSERT_TRUE(wizard);
        if (openOptions)
            onPage<frmInstall_ConfigureOptions>(wizard, QStringLiteral("Installation &Options"),
                                                [&](frmInstall_ConfigureOptions &p) {
                                                    EXPECT_EQ(p.txtAddonName->text(), QStringLiteral("Smoke and Mirrors"));
                                                    p.cmdOK->click();
                                                    EXPECT_FALSE(p.isVisible());
                                                });
        const QString finished = installWizard_Finish(wizard);
        EXPECT_TRUE(finished.startsWith(QStringLiteral("Installation Results - 'Smoke and Mirrors': ")))
            << finished.toStdString();
    }
    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 2);
    for (const E2ERecordedAddon &addon : addons)
        EXPECT_EQ(addon.name, QStringLiteral("Smoke and Mirrors"));
}

// The aircraft folder box: whatever is typed, the aircraft lands below the
// simulator's aircraft folders. Values that are no folder, or lie elsewhere,
// are refused in the box with the reason, and the folder stays; parts made
// of dots and blanks are dropped as Windows drops them, so they lead nowhere.
TEST_F(HostileTypingTest, TypedAircraftFoldersNeverLeadOutOfTheSimulator)
{
    // A link in the aircraft folders that leads out of the simulator.
    const QString elsewhere = world.demoHost() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, world.driveCHost() + QLatin1Char('/') + SimRelative +
                                           QStringLiteral("SimObjects/Airplanes/Link Out")));
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(wizard);
    const QString noPath = QStringLiteral("Please enter a valid path name including drive and folder.");
    const QString outside = QStringLiteral("Select a folder beneath Flight Simulator X's SimObjects folder.");
    const struct {
        QString typed;
        QString message;
    } refused[] = {
        {QStringLiteral(".."), noPath},
        {QStringLiteral("..\\..\\Windows"), noPath},
        {QStringLiteral("C:\\"), noPath},
        {QStringLiteral("\\\\server\\share\\x"), noPath},
        {QStringLiteral("CON"), noPath},
        {Airplanes + QStringLiteral("NUL.txt\\"), noPath},
        {Airplanes + QStringLiteral("a:b*?<>|\""), noPath},
        {Airplanes + QStringLiteral("a\nb"), noPath},
        {QStringLiteral("<b>x</b> %1 &&"), noPath},
        {QString(300, QLatin1Char('a')), noPath},
        {QStringLiteral("/etc"), outside},
        {QStringLiteral("Q:\\x"), outside},
        {QStringLiteral("C:\\x. \\"), outside},
        {QStringLiteral("C:\\") + QString(5000, QLatin1Char('b')), outside},
        {Airplanes + QStringLiteral("..\\..\\..\\Escaped\\"), outside},
        {Airplanes + QStringLiteral("..\\"), outside},
        {Airplanes + QStringLiteral("Link Out\\Cub\\"), outside},
        {Airplanes + QStringLiteral("link out. \\"), outside},
    };
    QString proposed;
    onPage<frmInstall_ConfigureAircraft>(wizard, QStringLiteral("Configure &Aircraft"), [&](frmInstall_ConfigureAircraft &p) {
        QLineEdit *box = p.folderStep.txtFolder;
        proposed = p.mCSelectedTabAircraft->sAircraftDefaultFolder;
        for (const auto &c : refused) {
            SCOPED_TRACE(c.typed.left(80).toStdString());
            paste(box, c.typed);
            p.folderStep.cmdSelectFolder->click();
            EXPECT_EQ(primary(p.stsbarForm), c.message);
            EXPECT_EQ(p.mCSelectedTabAircraft->sAircraftDefaultFolder, proposed);
            // Next does not leave the step with the box refused.
            p.cmdNext->click();
            EXPECT_EQ(p.mCInstallWizardSubFormManager->sCurrentStep, QStringLiteral("frameDestinationFolder"));
        }
        // Parts of dots and blanks only are no folder: the aircraft stays
        // where the typed text leads once they are dropped.
        paste(box, Airplanes + QStringLiteral(".. \\... \\Cub. \\"));
        p.folderStep.cmdSelectFolder->click();
        EXPECT_EQ(primary(p.stsbarForm), QStringLiteral("Press Next to assign a picture to this aircraft."));
        p.cmdOK->click();
        EXPECT_FALSE(p.isVisible());
    });
    ASSERT_FALSE(proposed.isEmpty());

    const QString finished = installWizard_Finish(wizard);
    EXPECT_TRUE(finished.startsWith(QStringLiteral("Installation Results")) && !finished.contains(QStringLiteral("NOT")))
        << finished.toStdString();
    const QStringList changes = Tree_Differences(before, snapshot());
    EXPECT_TRUE(changes.contains(QStringLiteral("added ") + SimRelative + QStringLiteral("SimObjects/Airplanes/Cub/aircraft.cfg")))
        << changes.join(QLatin1Char('\n')).toStdString();
    for (const QString &line : changes)
        EXPECT_TRUE(line.startsWith(QStringLiteral("added ") + SimRelative + QStringLiteral("SimObjects/Airplanes/Cub")))
            << line.toStdString();
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// Every page opened, hostile values typed into its boxes and the page
// cancelled, then the wizard cancelled: nothing is installed or recorded.
TEST_F(HostileTypingTest, CancellingEveryPageAndTheWizardWritesNothing)
{
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(wizard);
    const QStringList steps = wizard->msarraySteps;
    ASSERT_TRUE(steps.contains(QStringLiteral("Configure &Aircraft"))) << steps.join(QLatin1Char('|')).toStdString();
    for (const QString &caption : steps) {
        if (caption == InstallWizardStep_SelectFiles_Caption())
            continue;
        SCOPED_TRACE(caption.toStdString());
        onPage<CFormBase>(wizard, caption, [&](CFormBase &page) {
            for (QLineEdit *box : page.findChildren<QLineEdit *>())
                if (box->isVisibleTo(&page) && box->isEnabled())
                    paste(box, QStringLiteral("..\\..\\Windows\r\n/etc"));
            auto *cancel = page.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            ASSERT_TRUE(cancel);
            cancel->click();
            EXPECT_FALSE(page.isVisible());
        });
    }
    QPointer<frmInstall_Wizard> open = wizard;
    wizard->cmdCancel_Click();
    E2E_ProcessEvents();
    EXPECT_FALSE(open && open->isVisible());
    EXPECT_EQ(Tree_Differences(before, snapshot()), QStringList());
    EXPECT_TRUE(recordedAddons().isEmpty());
}

} // namespace

} // namespace tarvo_test_HostileTyping
