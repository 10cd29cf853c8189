// The options dialog: settings to controls and back, the handlers' dependent
// enabling, pages and commands, the naming rules of the automatic folders,
// and the aircraft filter file when it is damaged or cannot be written.
#include "UiTestSupport.h"

#include "support/ChildProcess.h"

#include "platform/DesktopEntry.h"

#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"
#include "mainwindow/CustomizeServices.h"
#include "mainwindow/frmCustomize.h"
#include "ui/frmItem_Rename.h"
#include "ui/modFormGeometry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

namespace tarvo_test_frmCustomize {

namespace {

// The text uses CRLF line ends, a comment line, a key no check box here touches, and MY=2 in two
// sections. A save that matched keys without looking at the section would also drop the copy under
// [OTHER], and the byte comparison in the first test would show it.
const char *const FilterFile = "' My aircraft filter\r\n"
                               "[EXCLUDE_BY_FOLDER_NAME]\r\n"
                               "CSL2k2Beta1=0\r\n"
                               "PAI=1\r\n"
                               "CSL=0\r\n"
                               "MY=2\r\n"
                               "[OTHER]\r\n"
                               "MY=2\r\n";

// Each test gets its own settings folder below the temporary dir, fills it with store and
// writeFilter, and then opens the dialog on it. Values reach the dialog in two ways: through the
// stored settings, which need Registry_LoadSettings to become globals such as OpenWith, and
// through the filter file, which must be on disk before open().
class CustomizeTest : public UiTest
{
protected:
    // Order matters here: the Settings folder and TARVO_HOME must be in place before
    // Registry_LoadSettings runs, so that the globals start from this test's empty home and not
    // from values an earlier test left in memory.
    void SetUp() override
    {
        UiTest::SetUp();
        home = dir.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Settings")));
        qputenv("TARVO_HOME", home.toUtf8());
        DesktopEntry_Folder_Set(dir.filePath(QStringLiteral("applications")));
        Registry_LoadSettings();
    }
    void TearDown() override
    {
        // A test that ended with OK or Cancel has already unloaded the dialog, and the QPointer is
        // then null. Otherwise the flag is set before Form_Unload, the same pair a test uses when
        // it must get rid of one dialog before opening the next.
        if (dialog) {
            dialog->mboolPerformTrueUnload = true;
            dialog->Form_Unload();
        }
        // A test may install a service that captures a local variable by reference, as the toolbar
        // button counter does. Putting back a default object keeps that reference from outliving
        // the test.
        Customize_Services() = CustomizeServices();
        DesktopEntry_Folder_Set(QString());
        qunsetenv("TARVO_HOME");
        UiTest::TearDown();
    }
    // Prepares the dialog without showing it, which is enough to read and set controls; tests that
    // depend on geometry, focus or key presses call show() themselves. A second call overwrites
    // the pointer, so the earlier dialog should be closed first, because TearDown unloads only the
    // latest one.
    frmCustomize *open()
    {
        dialog = new frmCustomize;
        dialog->Form_PrepareToShow();
        return dialog;
    }
    QString filterPath() const { return home + QStringLiteral("/Settings/AExclude.txt"); }
    // Replaces the whole file, as WriteOnly truncates it. The bytes are written untranslated, so
    // CRLF and invalid UTF-8 arrive on disk exactly as given.
    bool writeFilter(const QByteArray &bytes) const
    {
        QFile file(filterPath());
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // The marker text keeps a file that cannot be opened apart from one that is merely empty when
    // a comparison fails.
    QByteArray readFilter() const
    {
        QFile file(filterPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Reads the settings store, not the globals, so it shows what was really saved. The marker
    // returned for an absent value lets a test prove that nothing was written, which an empty
    // string could not.
    static QString stored(const char *section, const char *value)
    {
        return Registry_GetSetting(QString::fromLatin1(section), QString::fromLatin1(value), QStringLiteral("<missing>"));
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and
    // the calling test goes on. The globals do not follow the store until Registry_LoadSettings is
    // called.
    static void store(const char *section, const char *value, const QString &text)
    {
        ASSERT_TRUE(Registry_SaveSetting(QString::fromLatin1(section), QString::fromLatin1(value), text));
    }
    // The key is the one held in the node's user data, such as "Reporting Options", not the
    // caption "Reporting". Making the node current lets the dialog's own handler switch the page.
    // An unknown key changes nothing, so the test would go on with the page already shown.
    void showPage(const QString &key)
    {
        for (QTreeWidgetItem *node :
             dialog->tvwCategories->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (node->data(0, Qt::UserRole).toString() == key)
                dialog->tvwCategories->setCurrentItem(node);
    }
    // isHidden reports whether a page was itself hidden, even while the dialog has not been shown.
    // isVisible would be false for all pages then, and the list would be empty.
    QStringList visiblePages() const
    {
        QStringList names;
        for (QFrame *page : std::as_const(dialog->pages))
            if (!page->isHidden())
                names.append(page->objectName());
        return names;
    }

    QString home;
    // Becomes null by itself when the dialog is deleted, which both TearDown and the tests for OK,
    // Cancel and Escape depend on.
    QPointer<frmCustomize> dialog;
};

} // namespace

TEST_F(CustomizeTest, OkWritesEveryPageAndTheFilterFileKeepsTheKeysItDoesNotOwn)
{
    ASSERT_TRUE(writeFilter(FilterFile));
    // True and 7 are stored first so that the later False and 0 can only come from saving: moving
    // the optimization slider to 0 switches the automatic run off and resets the history count as
    // well.
    store("Database", "Auto Optimize", QStringLiteral("True"));
    store("Database", "History", QStringLiteral("7"));
    Registry_LoadSettings();
    open();
    // Filling the controls during opening sets off their change handlers too, yet a freshly opened
    // dialog must not offer Apply.
    EXPECT_FALSE(dialog->cmdApply->isEnabled());
    // The tick comes from MY=2 in the folder name section of the filter file.
    EXPECT_TRUE(dialog->chkHideMyTrafficAircraft->isChecked());

    // The button's index is not the stored value: index 1 is saved as level 6, as checked below.
    dialog->optZipCompression.at(1)->setChecked(true);
    dialog->sliderDatabaseOptimization->setValue(0);
    dialog->chkThumbnailMax->setChecked(true);
    // The stray letter is dropped when saving, so "100x" is stored as 100.
    dialog->txtThumbnailMax->setText(QStringLiteral("100x"));
    dialog->chkHideMyTrafficAircraft->setChecked(false);
    dialog->chkExplorerContextMenu->setChecked(false);
    showPage(QStringLiteral("Aircraft Options"));
    EXPECT_EQ(visiblePages(), QStringList{QStringLiteral("frameAircraft")});
    QPointer<frmCustomize> alive(dialog);
    dialog->cmdOK->click();
    processEvents();

    EXPECT_TRUE(alive.isNull()); // unloaded
    EXPECT_EQ(stored("File Related", "Zip Compression Level"), QStringLiteral("6"));
    EXPECT_EQ(stored("Database", "Auto Optimize"), QStringLiteral("False"));
    EXPECT_EQ(stored("Database", "Optimization Factor"), QStringLiteral("0"));
    EXPECT_EQ(stored("Database", "History"), QStringLiteral("0"));
    EXPECT_EQ(stored("Addon Installation", "Thumbnail Max Width"), QStringLiteral("100"));
    // OK also remembers the page that was showing, by its key.
    EXPECT_EQ(stored("Startup", "Program Options Category"), QStringLiteral("Aircraft Options"));
    // Only the MY line of the first section is gone. The comment, the foreign key CSL2k2Beta1, the
    // order of the lines and the MY line under [OTHER] are the same bytes as before.
    EXPECT_EQ(readFilter(), QByteArray("' My aircraft filter\r\n"
                                       "[EXCLUDE_BY_FOLDER_NAME]\r\n"
                                       "CSL2k2Beta1=0\r\n"
                                       "PAI=1\r\n"
                                       "CSL=0\r\n"
                                       "[OTHER]\r\n"
                                       "MY=2\r\n"));
    // The prompt is read only when a box exists, since last() on an empty list is not allowed.
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().prompt.toStdString() : std::string());
}

TEST_F(CustomizeTest, StoredValuesOutsideTheirRangesLoadAsTheirFallBacks)
{
    ASSERT_TRUE(writeFilter("[EXCLUDE_BY_FOLDER_NAME]\r\nPAI=2\r\nCSL=0\r\n"));
    // Each value here is outside what its control can show, and each has its own fall back: level
    // 9 selects the first compression button, factor 7 the slider position 2, and repair method 5
    // the second button.
    store("File Related", "Zip Compression Level", QStringLiteral("9"));
    store("Database", "Auto Optimize", QStringLiteral("True"));
    store("Database", "Optimization Factor", QStringLiteral("7"));
    store("Startup", "Open With", QStringLiteral("20"));
    store("Addon Repair", "Method", QStringLiteral("5"));
    Registry_LoadSettings();
    // Set after loading, so that the dialog itself has to deal with the 7, whatever the loading
    // step made of the stored text.
    OptimizationFactor = 7; // held in memory as stored
    open();

    EXPECT_TRUE(dialog->optZipCompression.at(0)->isChecked());
    EXPECT_EQ(dialog->sliderDatabaseOptimization->value(), 2);
    // Collecting every bold label checks two things at once: the right level is marked, and no
    // second one is left bold.
    QStringList bold;
    for (QLabel *level : std::as_const(dialog->lblDatabaseOptimization))
        if (level->font().bold())
            bold.append(level->text());
    EXPECT_EQ(bold, QStringList{QStringLiteral("Medium")});
    EXPECT_EQ(dialog->listOpenWith->count(), 13);
    // The list has 13 entries, rows 0 to 12, so the stored 20 points past its end.
    EXPECT_EQ(dialog->listOpenWith->currentItem()->text(), QStringLiteral("Show a Blank Screen"));
    EXPECT_EQ(dialog->listOpenWith->item(11)->text(), QStringLiteral("Open the FS Configuration Manager"));
    EXPECT_TRUE(dialog->optRepairMethod.at(1)->isChecked());
    EXPECT_FALSE(dialog->chkHidePAIAircraft->isChecked()); // "2" is not "1"
    // Each box has its own ticking value: CSL=0 ticks this one, PAI needs 1, and MY was ticked by
    // 2 in the test above. The MY key is absent here and its box stays clear.
    EXPECT_TRUE(dialog->chkHideSquawkBoxCSLAircraft->isChecked());
    EXPECT_FALSE(dialog->chkHideMyTrafficAircraft->isChecked());
    EXPECT_FALSE(dialog->cmdApply->isEnabled());

    dialog->close();
    // A negative value is put straight into the global and falls back to the first row, unlike the
    // one that is too large.
    OpenWith = -3;
    open();
    EXPECT_EQ(dialog->listOpenWith->currentRow(), 0);
}

TEST_F(CustomizeTest, NothingChosenInTheStartListIsSavedAsTheFirstEntry)
{
    // Starting from 5 makes the expected 0 a result of saving rather than of an untouched default.
    store("Startup", "Open With", QStringLiteral("5"));
    Registry_LoadSettings();
    open();
    // Row -1 clears the choice. Saving that number as it is would leave a value that names no
    // entry, so both the global and the store must end at 0.
    dialog->listOpenWith->setCurrentRow(-1);
    dialog->cmdApply_Click();
    EXPECT_EQ(OpenWith, 0);
    EXPECT_EQ(stored("Startup", "Open With"), QStringLiteral("0"));
}

// The width is checked before any page is saved. A refusal halfway through would leave earlier
// pages stored and later ones not, which is why the test also changes an option that is saved
// ahead of the width.
TEST_F(CustomizeTest, AThumbnailWidthTooLongForANumberSavesNothing)
{
    open();
    dialog->chkThumbnailMax->setChecked(true);
    // Eleven digits, far above 2147483647, the largest value of a 32-bit int.
    dialog->txtThumbnailMax->setText(QStringLiteral("99999999999"));
    dialog->chkShowAllTabFirst->setChecked(true); // a page saved before the thumbnail width
    showPage(QStringLiteral("Reporting Options"));
    dialog->cmdOK->click();

    ASSERT_FALSE(dialog.isNull()); // stays open
    EXPECT_EQ(boxes.count(), 1);
    // The refusal leaves the Reporting page and brings up the one that holds the faulty box, so
    // the user sees what to correct.
    EXPECT_EQ(visiblePages(), QStringList{QStringLiteral("frameAddonInstallation")});
    EXPECT_EQ(stored("Addon Installation", "Show All Tab First"), QStringLiteral("<missing>"));
    EXPECT_EQ(stored("Startup", "Program Options Category"), QStringLiteral("<missing>"));

    // Digits with other characters count as their digits; none leave the width.
    for (const auto &[text, expected] : {std::pair{"1x2x8", 128}, std::pair{"px", 128}}) {
        // The order of the two texts matters. "1x2x8" gives the digits 128, which becomes the
        // width; "px" has no digits, so the 128 from the pass before must still be there.
        dialog->txtThumbnailMax->setText(QString::fromLatin1(text));
        dialog->cmdApply_Click();
        EXPECT_EQ(MaxPictureWidth, expected) << text;
    }
    // An unticked box saves 0, meaning no limit is kept, even though the text box still holds
    // something.
    dialog->chkThumbnailMax->setChecked(false);
    dialog->cmdApply_Click();
    EXPECT_EQ(MaxPictureWidth, 0);
}

TEST_F(CustomizeTest, HandlersKeepDependentControlsInStep)
{
    open();
    dialog->chkShowSplashScreen->setChecked(true);
    dialog->chkPlaySplashSound->setChecked(true);
    // Unticking the splash screen both clears and disables the sound option. Ticking it again
    // further down only enables the sound option; the lost tick does not come back.
    dialog->chkShowSplashScreen->setChecked(false);
    EXPECT_FALSE(dialog->chkPlaySplashSound->isChecked());
    EXPECT_FALSE(dialog->chkPlaySplashSound->isEnabled());
    EXPECT_FALSE(dialog->sliderSplashDelay->isEnabled());
    EXPECT_FALSE(dialog->lblSplashDelay->isEnabled());
    dialog->chkShowSplashScreen->setChecked(true);
    EXPECT_TRUE(dialog->chkPlaySplashSound->isEnabled());
    EXPECT_TRUE(dialog->sliderSplashDelay->isEnabled());
    EXPECT_FALSE(dialog->chkPlaySplashSound->isChecked());

    // The automation buttons only have a meaning while the scan at startup is on, so the whole
    // group is checked in both states.
    dialog->chkImportAddons_ScanAtStartup->setChecked(false);
    for (QRadioButton *button : std::as_const(dialog->optImportAddonsStartupAutomation))
        EXPECT_FALSE(button->isEnabled());
    dialog->chkImportAddons_ScanAtStartup->setChecked(true);
    for (QRadioButton *button : std::as_const(dialog->optImportAddonsStartupAutomation))
        EXPECT_TRUE(button->isEnabled());

    dialog->chkAutoSceneryFolder->setChecked(false);
    EXPECT_FALSE(dialog->lblAutoSceneryFolder->isEnabled());
    EXPECT_FALSE(dialog->cmdAutoSceneryFolder->isEnabled());
    dialog->chkToolbar->setChecked(false);
    EXPECT_FALSE(dialog->chkShowToolbarCaptions->isEnabled());
    EXPECT_FALSE(dialog->cmdChooseToolbarButtons->isEnabled());
    dialog->chkThumbnailMax->setChecked(false);
    EXPECT_FALSE(dialog->txtThumbnailMax->isEnabled());
    // The first heading label stays enabled although the text box beside it does not.
    EXPECT_TRUE(dialog->lblThumbnailMaxHdr1->isEnabled());

    // Ticking and unticking the background image leaves nothing to refresh.
    const bool stored = dialog->chkBitmapBackground->isChecked();
    // The starting state is read from the box, so the check works whichever way it was loaded. The
    // flag has to go back to false when the stored state returns, so it follows the difference
    // from that state and not the mere fact of a click.
    dialog->chkBitmapBackground->setChecked(!stored);
    EXPECT_TRUE(dialog->mboolImageSettingChanged);
    dialog->chkBitmapBackground->setChecked(stored);
    EXPECT_FALSE(dialog->mboolImageSettingChanged);

    // The thumbnail width box raises small widths to the minimum when left.
    struct Case
    {
        const char *typed, *left;
    };
    // The minimum is 64, and 0 and an empty box are exempt. "12" is raised to 64, "100" is kept,
    // and "5x0" is first read by its digits as 50 and then raised to 64.
    for (const Case &c : {Case{"12", "64"}, Case{"0", "0"}, Case{"100", "100"}, Case{"", ""}, Case{"5x0", "64"}}) {
        dialog->txtThumbnailMax->setText(QString::fromLatin1(c.typed));
        dialog->txtThumbnailMax_Validate();
        EXPECT_EQ(dialog->txtThumbnailMax->text(), QString::fromLatin1(c.left)) << c.typed;
    }

    // Choose Buttons and the filter's Customize never mark a change.
    int chosen = 0;
    Customize_Services().toolbarCustomizeButtons = [&chosen] { ++chosen; };
    // The changes above have enabled Apply, so it is switched off by hand; otherwise the last
    // check could not tell who enabled it.
    dialog->cmdApply->setEnabled(false);
    dialog->cmdChooseToolbarButtons_Click();
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(dialog->cmdApply->isEnabled());
}

TEST_F(CustomizeTest, PagesTreeAndTheRememberedPage)
{
    open();
    QStringList texts;
    // The wildcard with the recursive flag returns nodes of both levels. Each child is written
    // with its parent's caption, so the comparison covers the nesting as well as the order.
    for (QTreeWidgetItem *node :
         dialog->tvwCategories->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        texts.append((node->parent() ? node->parent()->text(0) + QStringLiteral(" > ") : QString()) + node->text(0));
    EXPECT_EQ(texts, (QStringList{"General", "General > Appearance", "General > Startup", "Addon Import",
                                  "Addon Installation", "Addon Installation > Automation 1",
                                  "Addon Installation > Automation 2", "Addon Installation > Reinstallation",
                                  "Addon Repair", "Addon Removal", "Aircraft", "Reporting"}));
    EXPECT_EQ(visiblePages(), QStringList{QStringLiteral("frameGeneral")});
    EXPECT_EQ(dialog->lblCurrentCategory->text(), QStringLiteral("General Options"));
    EXPECT_FALSE(dialog->frameAircraftValidation->isHidden());

    showPage(QStringLiteral("Addon Installation Automation Options 2"));
    QFrame *shown = dialog->frameAddonInstallationAutomation2;
    const QStringList automation2{shown->objectName()};
    EXPECT_EQ(visiblePages(), automation2);
    // These can be compared exactly because each number is a whole count of pixels at 15 twips:
    // 180, 40, 431 and 306.
    EXPECT_EQ(QRect(Control_Left_Get(shown), Control_Top_Get(shown), Control_Width_Get(shown), Control_Height_Get(shown)),
              QRect(2700, 600, 6465, 4590));
    // Apply stores the page as well, so the Cancel that follows does not undo it and the next
    // opening starts on this page.
    dialog->cmdApply_Click();
    EXPECT_FALSE(dialog->cmdApply->isEnabled());
    dialog->cmdCancel_Click();
    processEvents();

    open();
    EXPECT_EQ(visiblePages(), automation2);
    // Now the page is changed and left by Cancel alone. The next opening must still show the page
    // from the earlier Apply.
    showPage(QStringLiteral("Reporting Options"));
    dialog->cmdCancel_Click();
    processEvents();
    open();
    EXPECT_EQ(dialog->lblCurrentCategory->text(), QStringLiteral("Addon Installation Automation Options 2"));
}

TEST_F(CustomizeTest, DefaultsFillControlsOnlyAndApplyStoresThem)
{
    // Both stored values differ from the defaults, which are True and 2300, so a default that
    // appears in a control or in the store can be recognised.
    store("Reporting", "Auto Open", QStringLiteral("False"));
    store("Startup", "Splash Screen Delay", QStringLiteral("4000"));
    Registry_LoadSettings();
    open();
    dialog->optReporting_PromptForPath.at(1)->setChecked(true);
    dialog->chkActiveTooltipText->setChecked(false);
    // Setting the two controls has enabled Apply; switching it off shows that the defaults button
    // enables it again by itself.
    dialog->cmdApply->setEnabled(false);

    showPage(QStringLiteral("Reporting Options"));
    dialog->cmdDefaultPage_Click();
    EXPECT_TRUE(dialog->cmdApply->isEnabled());
    EXPECT_TRUE(dialog->chkReport_AutoOpenReport->isChecked());
    EXPECT_TRUE(dialog->optReporting_PromptForPath.at(0)->isChecked());
    EXPECT_FALSE(dialog->chkActiveTooltipText->isChecked()); // another page
    // The control already shows the default while the store still has the old value, so Cancel
    // could still drop it at this point.
    EXPECT_EQ(stored("Reporting", "Auto Open"), QStringLiteral("False"));

    dialog->cmdDefaultAll_Click();
    EXPECT_TRUE(dialog->chkActiveTooltipText->isChecked());
    EXPECT_EQ(dialog->sliderSplashDelay->value(), 2300);
    EXPECT_EQ(dialog->listOpenWith->currentRow(), 0);
    // The defaults for all pages are also held in the controls only, until Apply writes them.
    EXPECT_EQ(stored("Startup", "Splash Screen Delay"), QStringLiteral("4000"));
    dialog->cmdApply_Click();
    EXPECT_EQ(stored("Startup", "Splash Screen Delay"), QStringLiteral("2300"));
    EXPECT_EQ(stored("Reporting", "Auto Open"), QStringLiteral("True"));
}

// ValidateItemName works on the name in place: an accepted path comes back cleaned, with
// backslashes between its folders and one at the end, while a refusal sets the message and shows
// one box with the rules.
TEST_F(CustomizeTest, SubfolderNamingRules)
{
    open();
    struct Case
    {
        const char *typed, *result; // result "" = refused
    };
    // "Airplanes. \Panels.." is accepted because each folder is trimmed first, giving
    // "Airplanes\Panels\". The same trimming turns "Panel." into "Panel", which is refused just
    // like the plain name. "airplanes\SOUND" shows that letter case does not help, and "A\B\C" is
    // one level too deep.
    const Case cases[] = {
        {"Panels", "Panels\\"},       {"Airplanes\\Panels", "Airplanes\\Panels\\"},
        {"Panel", ""},                {"airplanes\\SOUND", ""},
        {"C:\\Panels", ""},           {"", ""},
        {"A\\B\\C", ""},              {"Pan*els", ""},
        {"..\\..", ""},               {".\\Panels", ""},
        {"Airplanes\\..", ""},        {"\\Panels", ""},
        // "/" separates folders as "\" does: no way out of SimObjects.
        {"../../Windows", ""},        {"Airplanes/Panel", ""},
        {"Airplanes/Panels/Deep", ""}, {"/etc/Panels", ""},
        {"Rotorcraft/Panels", "Rotorcraft\\Panels\\"},
        // A name Windows keeps for a device cannot be a folder there.
        {"Airplanes\\CON", ""},       {"nul.panels", ""},
        // Judged as kept and made: trimmed, each folder without the trailing
        // dots and blanks a created folder loses.
        {"Panel.", ""},               {"Airplanes\\Sound . ", ""},
        {" \\Panels", ""},           {"...\\Panels", ""},
        {" Panels. ", "Panels\\"},    {"Airplanes. \\Panels..", "Airplanes\\Panels\\"},
    };
    for (const Case &c : cases) {
        // Cleared on every pass, so that the counts below belong to one name only.
        boxes.clear();
        QString name = QString::fromLatin1(c.typed), message, unused;
        const bool accepted = dialog->ValidateItemName(name, message, unused);
        EXPECT_EQ(accepted, *c.result != 0) << c.typed;
        if (accepted) {
            EXPECT_EQ(name, QString::fromLatin1(c.result));
            EXPECT_EQ(boxes.count(), 0);
        } else {
            EXPECT_EQ(message, QStringLiteral("Invalid subfolder name.")) << c.typed;
            // An assertion and not an expectation, because the next lines read the last box and
            // need one to exist.
            ASSERT_EQ(boxes.count(), 1) << c.typed;
            EXPECT_EQ(boxes.last().title, QStringLiteral("Naming Rules"));
            EXPECT_EQ(boxes.last().style, 64);
            EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("Use only valid pathname characters (no colons). "
                                                                      "Enter a path up to 2 levels deep.")));
        }
    }

    // Through the name dialog: a refused name keeps it open, an accepted one
    // becomes the panel folder.
    CFormBase::ModalRunner_Install([](CFormBase *window) {
        // The runner stands in for the modal loop and is handed the window that would have waited
        // for the user. The cast makes sure that it is the name dialog before its controls are
        // used.
        auto *names = qobject_cast<frmItem_Rename *>(window);
        ASSERT_NE(names, nullptr);
        // If this refused name closed the dialog, the second text would come too late and the
        // folder below would not change.
        names->txtItem->setText(QStringLiteral("Panel"));
        names->cmdOK_Click();
        names->txtItem->setText(QStringLiteral("Rotorcraft\\Panels"));
        names->cmdOK_Click();
    });
    dialog->cmdApply->setEnabled(false);
    dialog->cmdAutoPanelFolder_Click();
    EXPECT_EQ(dialog->msAutoPanelFolder, QStringLiteral("Rotorcraft\\Panels\\"));
    EXPECT_EQ(dialog->lblAutoPanelFolder->text(), QStringLiteral("Rotorcraft\\Panels\\"));
    EXPECT_TRUE(dialog->cmdApply->isEnabled());
}

TEST_F(CustomizeTest, ADamagedFilterFileLoadsUntickedAndSavingAddsTheKeysKeepingTheRest)
{
    // No section header, a line without "=", bytes that are not UTF-8.
    const QByteArray damaged("PAI=1\r\ngarbage line\r\n\xff\xfe\x01 =\r\n");
    // The file must be there before open(), since the ticks are taken from it while the dialog
    // loads.
    ASSERT_TRUE(writeFilter(damaged));
    open();
    // With the menu option off, Apply has no menu entry to write, so the count of message boxes at
    // the end concerns the filter.
    dialog->chkExplorerContextMenu->setChecked(false);
    // PAI=1 stands before any section header, so it does not count as a key of the folder name
    // section.
    EXPECT_FALSE(dialog->chkHidePAIAircraft->isChecked());
    EXPECT_FALSE(dialog->chkHideSquawkBoxCSLAircraft->isChecked());
    dialog->chkHidePAIAircraft->setChecked(true);
    dialog->cmdApply_Click();
    const QByteArray after = readFilter();
    // The old content must be an unchanged beginning of the new file, compared as bytes. Reading
    // it as text and writing it back would replace the bytes that are not valid UTF-8.
    EXPECT_TRUE(after.startsWith(damaged)) << after.toStdString();
    EXPECT_TRUE(after.contains("[EXCLUDE_BY_FOLDER_NAME]\r\nPAI=1\r\n")) << after.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CustomizeTest, AFilterFileThatCannotBeWrittenIsReportedAndKeptWhole)
{
    ASSERT_TRUE(writeFilter(FilterFile));
    open();
    // The change makes Apply rewrite the file. It has 98 bytes, and 92 without the MY line, so
    // both versions are beyond the limit of 64.
    dialog->chkHideMyTrafficAircraft->setChecked(false);
    // A full disk: no file may grow past 64 bytes in the child.
    const int result = ChildProcess_Run({64, false}, [this] {
        // This runs in the child, and only the returned number comes back to the test: 1 means the
        // file was altered, 2 that no message named the filter, and 0 that the file is whole and
        // the failure was reported.
        boxes.clear();
        dialog->cmdApply_Click();
        if (readFilter() != QByteArray(FilterFile))
            return 1;
        for (const ScriptedMsgBox::Call &call : boxes.calls())
            if (call.prompt.contains(QStringLiteral("aircraft filter could not be saved")))
                return 0;
        return 2;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(CustomizeTest, AnInstallOptionThatCannotBeWrittenIsReported)
{
    open();
    // First the case that works: the entry is written and no box appears, so the box further down
    // is due to the blocked folder alone.
    dialog->chkExplorerContextMenu->setChecked(true);
    dialog->cmdApply_Click();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("applications/tarvopro.desktop"))));
    EXPECT_EQ(boxes.count(), 0);

    // The applications folder is a file: the entry cannot be written.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path now names a plain file, and nothing can be created below a file.
    DesktopEntry_Folder_Set(blocker.fileName());
    dialog->cmdApply_Click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("The install option could not be added to the file manager's menu."));
    // The option is still stored as True: a failed menu entry does not hold back the setting
    // itself.
    EXPECT_EQ(stored("File Related", "Windows Explorer Context Menu"), QStringLiteral("True"));

    // Removing an entry that is not there is no failure.
    boxes.clear();
    dialog->chkExplorerContextMenu->setChecked(false);
    dialog->cmdApply_Click();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CustomizeTest, AnInstallOptionThatCannotBeRemovedIsReported)
{
    // The entry is there, but its folder is not the user's to change.
    const QString folder = dir.filePath(QStringLiteral("applications"));
    open();
    dialog->chkExplorerContextMenu->setChecked(true);
    dialog->cmdApply_Click();
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/tarvopro.desktop")));
    // Read and execute only, for everyone. Deleting a file needs write permission on its folder,
    // not on the file, so the entry can be seen but not removed.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    // Others also need the execute bit on the outer folder to pass through it. Without the bit,
    // the child could fail to reach the entry at all, which is a different failure from the one
    // tested.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther));
    const int result = ChildProcess_Run({-1, true}, [this] {
        boxes.clear();
        dialog->chkExplorerContextMenu->setChecked(false);
        dialog->cmdApply_Click();
        for (const ScriptedMsgBox::Call &call : boxes.calls())
            if (call.prompt == QStringLiteral("The install option could not be removed from the file manager's menu."))
                return 0;
        return 1;
    });
    // The owner gets write permission back before the result is checked, so that the temporary
    // folder can be emptied afterwards even when the test fails.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
    EXPECT_EQ(result, 0);
}

TEST_F(CustomizeTest, OptionsThatCannotBeWrittenAreReportedAndTheSettingsFileKeptWhole)
{
    // Storing one value makes sure that the settings file exists, and gives the saved 6 at the end
    // something to differ from.
    store("File Related", "Zip Compression Level", QStringLiteral("1"));
    const QString settings = Registry_Folder_Get() + QStringLiteral("/HKEY_CURRENT_USER.reg");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.toStdString();
    const QByteArray before = file.readAll();
    file.close();
    // A file that fitted into 64 bytes might still be written under the limit, and the test would
    // then prove nothing.
    ASSERT_GT(before.size(), 64);
    open();
    dialog->chkExplorerContextMenu->setChecked(false);
    dialog->optZipCompression[1]->setChecked(true);
    // A full disk: no file may grow past 64 bytes in the child.
    const int result = ChildProcess_Run({64, false}, [&] {
        boxes.clear();
        dialog->cmdApply_Click();
        // Opened afresh to see what is on disk now. Code 1 means the file was changed, shortened
        // or lost, 2 that no message was shown, 0 that both expectations hold.
        QFile again(settings);
        if (!again.open(QIODevice::ReadOnly) || again.readAll() != before)
            return 1;
        for (const ScriptedMsgBox::Call &call : boxes.calls())
            if (call.prompt.startsWith(QStringLiteral("The options could not be saved in the settings file")))
                return 0;
        return 2;
    });
    EXPECT_EQ(result, 0);
    // With room on the disk nothing is said.
    boxes.clear();
    dialog->cmdApply_Click();
    EXPECT_EQ(boxes.count(), 0);
    // The choice made before the failed attempt is still in the dialog here, and a plain second
    // Apply stores it.
    EXPECT_EQ(stored("File Related", "Zip Compression Level"), QStringLiteral("6"));
}

// Every caption of every page, with the font in use: a check box, option
// button or button shows its text on its width (or on the lines it was broken
// into, within its height), a label fits or wraps within its height, a group's
// title fits its frame; no control runs out of its group or page, and no check
// box or option button runs into another control.
static QStringList clippedCaptions(frmCustomize *dialog)
{
    // Collects the names of the controls that fail, so one run reports all of them. Sizes and
    // fonts are taken as they are at the moment, so the dialog must have been laid out before the
    // call.
    QStringList clipped;
    // QRect counts the last pixel as inside: a control at 0 with width 100 has its right edge at
    // 99 and just fits a parent 100 wide. Therefore an edge equal to the parent's size is already
    // outside.
    auto inside = [&clipped](QWidget *control, QWidget *parent) {
        if (control->geometry().right() >= parent->width() || control->geometry().bottom() >= parent->height())
            clipped.append(control->objectName() + QStringLiteral(" (out of ") + parent->objectName() + QLatin1Char(')'));
    };
    for (QFrame *page : std::as_const(dialog->pages)) {
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            if (button->text().isEmpty())
                continue;
            // A caption broken into lines needs their height; one line, the font's.
            const int lines = int(button->text().count(QLatin1Char('\n'))) + 1;
            // A caption broken once counts as two lines and needs twice the font height. The width
            // comes from the size hint, which allows for the box or circle beside the text.
            QSize needed(button->sizeHint().width(), lines * button->fontMetrics().height());
            if (qobject_cast<QPushButton *>(button)) {
                // A push button's hint has a minimum width beyond its text: the
                // text (without its mnemonic marker) inside the button's frame.
                const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
                QString text = button->text();
                // Removes each ampersand that is not followed by another: "&OK" is measured as
                // "OK", and "A && B" as "A & B", the way they are drawn.
                text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
                needed.setWidth(button->fontMetrics().horizontalAdvance(text) + 2 * frame);
            }
            if (needed.width() > button->width() || needed.height() > button->height())
                clipped.append(button->objectName());
        }
        for (QLabel *text : page->findChildren<QLabel *>()) {
            // A path label shortens itself and carries the whole text as its tooltip.
            if (text->text().isEmpty() || !text->toolTip().isEmpty())
                continue;
            // A wrapping label is asked how high it would be at its present width. A single line
            // may be one pixel wider than the label, which allows for rounding.
            const bool fits = text->wordWrap() ? text->heightForWidth(text->width()) <= text->height()
                                               : text->sizeHint().width() <= text->width() + 1 &&
                                                     text->fontMetrics().height() <= text->height();
            if (!fits)
                clipped.append(text->objectName());
        }
        for (QGroupBox *group : page->findChildren<QGroupBox *>()) {
            // The title with the frame's indent on both sides.
            if (group->fontMetrics().horizontalAdvance(group->title()) + 16 > group->width())
                clipped.append(group->objectName() + QStringLiteral(" (title)"));
            // The search also finds groups inside groups. Those are measured against their own
            // parent when that parent's children are gone through below, so only groups directly
            // on the page are compared with it.
            if (group->parentWidget() == page)
                inside(group, page);
            // Direct children share one coordinate system, so their rectangles can be compared
            // without mapping.
            const QList<QWidget *> controls = group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *control : controls) {
                inside(control, group);
                if (!qobject_cast<QCheckBox *>(control) && !qobject_cast<QRadioButton *>(control))
                    continue;
                // The other control may be of any kind, but hidden ones are passed over because
                // they cover nothing. Two check boxes that overlap are listed twice, once from
                // each side.
                for (QWidget *other : controls)
                    if (other != control && !other->isHidden() && other->geometry().intersects(control->geometry()))
                        clipped.append(control->objectName() + QLatin1Char('/') + other->objectName());
            }
        }
    }
    return clipped;
}

TEST_F(CustomizeTest, ThePagesShowEveryCaptionWhole)
{
    open();
    dialog->show();
    // Final sizes and fonts are only certain once the window is on screen, so the captions are
    // measured after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QStringList clipped = clippedCaptions(dialog);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char(' ')).toStdString();

}

// The dialog opened with a narrow font, then the default font taken with the
// page's defaults and Apply: the wrapped captions, the thumbnail row and the
// path labels fit the new font as they would after a fresh opening.
TEST_F(CustomizeTest, CaptionsFitAgainWhenApplyChangesTheFont)
{
    // Set before open(), because the captions are broken into lines and sized for the font in use
    // at that time.
    DisplayFontName = QStringLiteral("DejaVu Sans Condensed");
    open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The defaults button acts on the page being shown, and the font belongs to this one.
    showPage(QStringLiteral("Appearance Options"));
    dialog->cmdDefaultPage->click();
    dialog->cmdApply_Click();
    EXPECT_EQ(DisplayFontName, DefaultFontName_Get());
    const QStringList clipped = clippedCaptions(dialog);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char(' ')).toStdString();
    // A caption that fits on one line again is not left broken.
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        if (box->text().contains(QLatin1Char('\n'))) {
            // simplified() turns the line break into a single space, which gives the width the
            // caption would need on one line. A break is justified only if that exceeds the box's
            // width less 20 pixels for the indicator and its gap.
            EXPECT_GT(box->fontMetrics().horizontalAdvance(box->text().simplified()), box->width() - 20)
                << box->objectName().toStdString();
        }
    }
}

// The Appearance page names the font the windows show: a family that is not
// installed (the default Tahoma is seldom on Linux) is named by the one the
// desktop puts in its place, after loading, defaults and Apply alike.
TEST_F(CustomizeTest, TheFontLabelNamesTheFontInUse)
{
    const QString missing = QStringLiteral("No Such Family Tarvo 9");
    // If the made-up family existed, the checks for a substitute below would have nothing to show.
    ASSERT_FALSE(QFontDatabase::families().contains(missing, Qt::CaseInsensitive));
    // QFont keeps the family that was asked for, while QFontInfo tells which one was matched.
    // Comparing with the second makes the test independent of the fonts installed on the machine.
    const auto inUse = [](const QString &family) {
        QFont font;
        font.setFamily(family);
        return QFontInfo(font).family();
    };
    const QString prefix = ProgramTitle_Get(0) + QStringLiteral(" is using ");
    DisplayFontName = missing;
    open();
    EXPECT_EQ(dialog->lblFont->text(), prefix + inUse(missing));
    EXPECT_FALSE(dialog->lblFont->text().contains(missing));
    // What follows the prefix must be the family name alone, and one that exists.
    EXPECT_TRUE(QFontDatabase::families().contains(dialog->lblFont->text().mid(prefix.size())));

    showPage(QStringLiteral("Appearance Options"));
    dialog->cmdDefaultPage->click();
    // The label already follows the defaults before Apply has been pressed.
    EXPECT_EQ(dialog->lblFont->text(), prefix + inUse(DefaultFontName_Get()));
    dialog->cmdApply_Click();
    EXPECT_TRUE(QFontDatabase::families().contains(dialog->lblFont->text().mid(prefix.size())));

    // An installed family is named as it is.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    // The current dialog is unloaded completely first, so that the next open() starts from the new
    // font name and no older dialog is left behind.
    dialog->mboolPerformTrueUnload = true;
    dialog->Form_Unload();
    DisplayFontName = installed;
    open();
    EXPECT_EQ(dialog->lblFont->text(), prefix + installed);
}

// Apply re-styles the header with the new standout colour; the header stays
// stretched over the title lines, so a longer page name shown afterwards is
// whole and centred.
TEST_F(CustomizeTest, AfterApplyTheHeaderStillSpansTheTitleLines)
{
    open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Apply is pressed while a short page name is showing, and a much longer one follows. A header
    // that had shrunk to its text during Apply would cut the second name off.
    showPage(QStringLiteral("Reporting Options"));
    dialog->cmdApply_Click();
    showPage(QStringLiteral("Addon Installation Automation Options 1"));
    QLabel *header = dialog->lblCurrentCategory;
    EXPECT_EQ(header->text(), QStringLiteral("Addon Installation Automation Options 1"));
    EXPECT_NEAR(Control_Left_Get(header), 2670, 15);
    // The header reaches from the start of the title lines at 2670 to their end at 9075, which is
    // 6405 twips; 15 twips are one pixel of tolerance.
    EXPECT_NEAR(Control_Width_Get(header), 9075 - 2670, 15);
    EXPECT_LE(header->sizeHint().width(), header->width());
    EXPECT_TRUE(header->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(header->font().bold());
}

TEST_F(CustomizeTest, TheLayoutPlacesTheButtonRowTitleLinesAndStackedGroups)
{
    open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Called directly so that the final positions are in place before anything is measured. The
    // inner width is read after it, as the buttons on the right are placed from that edge.
    dialog->Form_Resize_FinalPositions();
    const int width = Form_ScaleWidth_Get(dialog);
    struct Expect
    {
        QWidget *control;
        int left, top; // -1: not checked
    };
    // Buttons are 1215 wide with gaps of 75 and a margin of 105, counted from the right. With an
    // inner width of 9180, OK would start at 7860, Cancel at 6570 and Apply at 5280.
    const Expect expected[] = {
        {dialog->cmdHelp, 105, -1},
        {dialog->cmdDefaultAll, 1395, -1},
        {dialog->cmdDefaultPage, 3060, -1},
        {dialog->cmdOK, width - 1215 - 105, -1},
        {dialog->cmdCancel, width - 1215 - 105 - 75 - 1215, -1},
        {dialog->cmdApply, width - 1215 - 105 - 2 * (75 + 1215), -1},
        {dialog->lines.at(0), 2670, 450},
        {dialog->lblCurrentCategory, 2670, 75},
        {dialog->frameRepairReport, 75, 1825},
        {dialog->frmColors, 75, 75},
        {dialog->frameToolbar, 75, 1615},
        {dialog->frameTabs, 75, 2720},
        {dialog->lblFont, 1615, -1},
    };
    // Twips land on whole pixels (15 twips each), and stacked groups add up the rounding.
    for (const Expect &e : expected) {
        EXPECT_NEAR(Control_Left_Get(e.control), e.left, 15) << e.control->objectName().toStdString();
        if (e.top >= 0) {
            EXPECT_NEAR(Control_Top_Get(e.control), e.top, 15) << e.control->objectName().toStdString();
        }
    }
    EXPECT_NEAR(Control_Width_Get(dialog->lblCurrentCategory), 9075 - 2670, 15);
    EXPECT_NEAR(Control_Top_Get(dialog->cmdHelp), Form_ScaleHeight_Get(dialog) - 460, 15);
    EXPECT_TRUE(dialog->frmDriveAndFolder->isHidden());
    // The last stacked group must end within the page, which is 4590 high.
    EXPECT_LE(Control_Top_Get(dialog->frameRepairReport) + Control_Height_Get(dialog->frameRepairReport), 4590);
}

TEST_F(CustomizeTest, EscapeIsCancelAndEnterIsOK)
{
    // Escape leaves the stored options alone, Enter saves them; from a text
    // box and from the page tree alike.
    const QString before = stored("Addon Installation", "Thumbnail Max Width");
    // If 123 were already stored, the Escape cases could not tell a saved value from an untouched
    // one.
    ASSERT_NE(before, QStringLiteral("123"));
    struct Case
    {
        Qt::Key key;
        bool inTree;
        QString stored;
    };
    // The order is part of the test: both Escape cases run while the old value is still stored.
    // The two Enter cases use different numbers, since a repeated 123 would pass in the tree even
    // if nothing were saved there.
    const Case cases[] = {{Qt::Key_Escape, false, before},
                          {Qt::Key_Escape, true, before},
                          {Qt::Key_Return, false, QStringLiteral("123")},
                          {Qt::Key_Return, true, QStringLiteral("124")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.inTree ? " in the tree" : " in a text box"));
        open();
        QPointer<frmCustomize> alive(dialog);
        dialog->show();
        dialog->activateWindow();
        // Focus and key presses depend on an active window, so exposure alone is not enough here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        showPage(QStringLiteral("Addon Installation Options"));
        dialog->chkThumbnailMax->setChecked(true);
        dialog->txtThumbnailMax->setText(c.inTree && c.key == Qt::Key_Return ? QStringLiteral("124")
                                                                               : QStringLiteral("123"));
        // The cast gives both branches of the condition a common pointer type.
        QWidget *focus = c.inTree ? static_cast<QWidget *>(dialog->tvwCategories) : dialog->txtThumbnailMax;
        focus->setFocus();
        QTest::keyClick(focus, c.key);
        processEvents();
        // Both keys close the dialog; only the stored value tells OK from Cancel.
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(stored("Addon Installation", "Thumbnail Max Width"), c.stored);
    }
}

TEST_F(CustomizeTest, HelpOpensThePagesTopicByButtonAndByF1)
{
    // Stands in for the real help and notes the topic asked for. The contents page is noted as 0,
    // so opening it by mistake would show up in the list.
    struct RecordingHelp : IHelpService
    {
        QList<int> topics;
        void showContents() override { topics.append(0); }
        void showTopic(int topicId) override { topics.append(topicId); }
    } help;
    IHelpService *before = HelpService_Install(&help);
    open();
    showPage(QStringLiteral("Aircraft Options"));
    QTest::keyClick(dialog->chkHidePAIAircraft, Qt::Key_F1); // reaches the window from a control
    showPage(QStringLiteral("Addon Repair Options"));
    dialog->cmdHelp->click();
    showPage(QStringLiteral("Reporting Options"));
    QTest::keyClick(dialog, Qt::Key_F11); // centres, opens nothing
    // The recorder is a local variable, so the former service must be back before the test ends
    // and TearDown unloads the dialog.
    HelpService_Install(before);
    // Exactly two entries, in order: the Aircraft page by F1 and the Addon Repair page by the
    // button. A third would mean that F11 had opened help.
    EXPECT_EQ(help.topics, (QList<int>{1300, 1301}));
}

} // namespace tarvo_test_frmCustomize
