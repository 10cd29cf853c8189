// The removal wizard's options and summary steps: captions by count, the
// methods the selection allows, the recreate folder, Cancel, and the action
// the summary shows for each add-on.
#include "RemovalWizardTest.h"

#include "PopupRecorder.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "common/modFileSelect.h"
#include "removal/CAddonRemover.h"
#include "removal/CControlMgr_lvwAddonRmvDtls.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CListViewSupport.h"
#include "ui/modTextFit.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>

namespace tarvo_test_RemovalOptionsSummary {

// Drives the removal wizard's options and summary windows through their own buttons and checks the
// captions, the remover's fields, the saved settings and the rows listed. Both fixtures open a
// window the same way: a handler is put into onModal, a click on the wizard's button opens the
// window, the handler shows it, runs the test's step on it and closes it if it is still visible,
// then onModal is cleared. The choices meet in wizard->mCAddonRemover: the options window reads
// and fills it, and the summary words its actions from it. A test may therefore set those fields
// directly, but must do so before the window opens.
class RemovalOptionsTest : public RemovalWizardAddonsTest
{
protected:
    void TearDown() override
    {
        // The picker a test installed may hold references to that test's local variables, which
        // are gone by now, so it is taken out before the base class tears down the rest.
        FileSystemPicker_Install(nullptr);
        RemovalWizardAddonsTest::TearDown();
    }

    // The wizard with the add-ons accepted and its options window open: the
    // action runs on it while it is shown.
    frmRemove_Wizard *withOptions(const QList<qint32> &keys, const std::function<void(frmRemove_ConfigureOptions *)> &act)
    {
        // The add-ons are accepted before the options open, because the captions and the enabled
        // methods depend on which add-ons were accepted.
        frmRemove_Wizard *wizard = open();
        accept(wizard, keys);
        showOptions(wizard, act);
        return wizard;
    }
    // The handler has to run inside the click, as onModal is cleared right after it; that is why
    // callers can read the variables their act filled as soon as this returns.
    void showOptions(frmRemove_Wizard *wizard, const std::function<void(frmRemove_ConfigureOptions *)> &act)
    {
        onModal = [act](CFormBase *window) {
            // Gives null if some other window opened. The ASSERT then leaves only this handler,
            // not the test, which goes on with the start values of its variables.
            auto *options = qobject_cast<frmRemove_ConfigureOptions *>(window);
            ASSERT_TRUE(options);
            options->show();
            act(options);
            // An act that clicked OK or Cancel has already closed the window. One that only looked
            // leaves it open, and Cancel closes it without handing anything to the wizard.
            if (options->isVisible())
                options->cmdCancel->click();
        };
        wizard->cmdConfigureOptions->click();
        onModal = nullptr;
    }
    // Gives the button's index from 0, or -1 when none is checked. The method numbers in
    // menumRemovalMethod and enumRemovalMethod count from 1, so button 2 stands for method 3.
    static int checkedOption(const frmRemove_ConfigureOptions *options)
    {
        for (int i = 0; i < 4; ++i)
            if (options->optRemovalMethod[i]->isChecked())
                return i;
        return -1;
    }
};

TEST_F(RemovalOptionsTest, TheCaptionsSpeakOfOneAddonOrOfSeveral)
{
    struct Case {
        QList<qint32> keys;
        QStringList texts;
    };
    // The texts are compared exactly and in the order the test collects them, including the two
    // spaces after "Recreating".
    const QList<Case> cases = {
        {{hangar},
         {"Customize the way the addon will be removed by making changes below.", "Remove the addon by",
          "Recreate the addon in", "Deleting the files", "Moving the files to the File Cabinet",
          "Recreating  the files in a folder or zip file", "Create a zip file"}},
        {{hangar, cub},
         {"Customize the way the addons will be removed by making changes below.", "Remove the addons by",
          "Recreate the addons in", "Deleting them", "Moving them to the File Cabinet",
          "Recreating  them in folders or zip files", "Create zip files"}},
    };
    // Each case opens a wizard of its own, so the captions for two add-ons are not left over from
    // the case with one.
    for (const Case &c : cases) {
        QStringList texts;
        QString records;
        withOptions(c.keys, [&](frmRemove_ConfigureOptions *o) {
            texts = QStringList{o->lblHeader->text(),          o->lblRemovalOptionsHdr->text(),
                                o->lblFolderHeader->text(),    o->optRemovalMethod[0]->text(),
                                o->optRemovalMethod[1]->text(), o->optRemovalMethod[2]->text(),
                                o->chkZipRecreatedFiles->text()};
            records = o->optRemovalMethod[3]->text();
        });
        EXPECT_EQ(texts, c.texts);
        // Only the two ends of this caption are checked; the name between "from " and "'s
        // database" is left open.
        EXPECT_TRUE(records.startsWith(c.keys.size() == 1 ? QStringLiteral("Removing the records from ")
                                                          : QStringLiteral("Removing their records from ")));
        EXPECT_TRUE(records.endsWith(c.keys.size() == 1 ? QStringLiteral("'s database. Leave the addon files installed")
                                                        : QStringLiteral("'s database. Leave the addons installed")));
    }
}

TEST_F(RemovalOptionsTest, OnlyInstalledAddonsCanGoToTheFileCabinet)
{
    // Only File Cabinet add-ons: option 1 disabled; the window starts on
    // option 0 although the remover holds method 2.
    frmRemove_Wizard *wizard = open();
    accept(wizard, {lake});
    // Set before the window opens, since the window takes its starting method from the remover.
    // Method 2 belongs to button 1, the one that is disabled here.
    wizard->mCAddonRemover->enumRemovalMethod = 2;
    // Both start values are the opposite of what is expected, so a handler that never ran fails
    // the checks below.
    int checked = -1;
    bool cabinetEnabled = true;
    showOptions(wizard, [&](frmRemove_ConfigureOptions *o) {
        checked = checkedOption(o);
        cabinetEnabled = o->optRemovalMethod[1]->isEnabled();
        // The window's own field has to move along with the button: button 0 is method 1, no
        // longer the remover's 2.
        EXPECT_EQ(o->menumRemovalMethod, 1);
    });
    EXPECT_EQ(checked, 0);
    EXPECT_FALSE(cabinetEnabled);

    // With one installed add-on among them the option is offered.
    withOptions({lake, hangar}, [&](frmRemove_ConfigureOptions *o) { cabinetEnabled = o->optRemovalMethod[1]->isEnabled(); });
    EXPECT_TRUE(cabinetEnabled);
}

TEST_F(RemovalOptionsTest, OnlyRecreatingUsesTheFolderAndZipControls)
{
    withOptions({hangar}, [&](frmRemove_ConfigureOptions *o) {
        // The order matters: option 2 switches the four controls on, and option 3 after it shows
        // that they are switched off again.
        for (int option = 0; option < 4; ++option) {
            SCOPED_TRACE(option);
            o->optRemovalMethod[option]->click();
            EXPECT_EQ(o->menumRemovalMethod, option + 1);
            const bool on = option == 2;
            EXPECT_EQ(o->lblFolderHeader->isEnabled(), on);
            EXPECT_EQ(o->lblFolder->isEnabled(), on);
            EXPECT_EQ(o->cmdChangeFolder->isEnabled(), on);
            EXPECT_EQ(o->chkZipRecreatedFiles->isEnabled(), on);
        }
    });
}

TEST_F(RemovalOptionsTest, OkHandsTheChoiceToTheWizardAndCancelPutsItBack)
{
    const QString chosen = fx.programFolder() + QStringLiteral("Kept Addons\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(chosen));
    QString pickerStart, pickerCaption;
    FileSystemPicker_Install([&](const FileSystemPickerOptions &options) {
        pickerStart = options.msFolder_Default;
        pickerCaption = options.caption;
        FileSystemPickerResult result;
        // An accepted pick is a result with this flag false and the folder filled in; the last
        // part of the test returns a default result for the cancelled one.
        result.mboolExitTypeCancel = false;
        result.folder = chosen;
        return result;
    });
    frmRemove_Wizard *wizard = withOptions({hangar}, [&](frmRemove_ConfigureOptions *o) {
        // Option 2 comes first because the folder button and the zip box are enabled only with it,
        // and click() does nothing on a disabled button.
        o->optRemovalMethod[2]->click();
        o->cmdChangeFolder->click();
        o->chkZipRecreatedFiles->click();
        o->cmdOK->click();
    });
    EXPECT_EQ(pickerCaption, QStringLiteral("Select Recreate Folder"));
    // Button 2 was clicked, which is method 3.
    EXPECT_EQ(wizard->mCAddonRemover->enumRemovalMethod, 3);
    EXPECT_EQ(wizard->mCAddonRemover->sRecreateFolder, chosen);
    EXPECT_TRUE(wizard->mCAddonRemover->boolRecreateToZips);
    EXPECT_EQ(tag(wizard->imageConfigureOptionsStatus), QStringLiteral("1"));
    // Accepted through its own button: the current step stays.
    EXPECT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_ConfigureOptions());
    // Both sides are put in lower case, so the check does not depend on the case in which the path
    // is stored.
    EXPECT_EQ(Registry_GetSetting(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(), QString()).toLower(),
              chosen.toLower());

    // Cancel after changing all three puts back the values of the last OK;
    // the folder chosen meanwhile stays remembered.
    const QString other = fx.programFolder() + QStringLiteral("Elsewhere\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(other));
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.folder = other;
        return result;
    });
    int option = -1;
    QString folder;
    bool zip = false;
    showOptions(wizard, [&](frmRemove_ConfigureOptions *o) {
        // The folder and the zip box are changed while option 2, from the last OK, still keeps
        // them enabled; clicking option 3 first would turn both clicks into nothing. The box is on
        // at this point, so the click turns it off.
        o->cmdChangeFolder->click();
        o->chkZipRecreatedFiles->click();
        o->optRemovalMethod[3]->click();
        o->cmdCancel->click();
        // Read after the click on Cancel and still inside the handler, so these are the values put
        // back, not the ones just changed.
        option = checkedOption(o);
        folder = o->msRecreateFolder;
        zip = o->mboolZipRecreatedFiles;
        EXPECT_TRUE(o->mboolExitTypeCancel);
    });
    EXPECT_EQ(option, 2);
    EXPECT_EQ(folder, chosen);
    EXPECT_TRUE(zip);
    // The remover keeps the method of the last OK, although button 3, method 4, was clicked before
    // Cancel.
    EXPECT_EQ(wizard->mCAddonRemover->enumRemovalMethod, 3);
    EXPECT_EQ(wizard->mCAddonRemover->sRecreateFolder, chosen);
    EXPECT_EQ(Registry_GetSetting(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(), QString()).toLower(),
              other.toLower());

    // A cancelled picker changes nothing.
    FileSystemPicker_Install([](const FileSystemPickerOptions &) { return FileSystemPickerResult(); });
    showOptions(wizard, [&](frmRemove_ConfigureOptions *o) {
        o->cmdChangeFolder->click();
        folder = o->msRecreateFolder;
    });
    EXPECT_EQ(folder, chosen);
}

TEST_F(RemovalOptionsTest, ALongFolderIsShownShortenedButHandedOnWhole)
{
    // The part after the program folder is 45 + 8 * 24 = 237 characters long, meant to be far more
    // than the label can show.
    const QString longFolder = fx.programFolder() + QStringLiteral("A Very Long Folder Name For Recreated Addons\\") +
                               QString(QStringLiteral("Nested Level With Words\\")).repeated(8);
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar});
    // Given straight to the remover, without the picker, so the folder need not exist.
    wizard->mCAddonRemover->sRecreateFolder = longFolder;
    QString shown;
    showOptions(wizard, [&](frmRemove_ConfigureOptions *o) {
        // A fixed size gives the label the same room in each run, as the shortening depends on the
        // width.
        o->resize(800, 500);
        o->optRemovalMethod[2]->click();
        shown = o->lblFolder->text();
        o->cmdOK->click();
    });
    EXPECT_NE(shown, longFolder);
    // Shortened at backslashes: its drive and its last folders stay whole.
    const qsizetype dots = shown.indexOf(QChar(0x2026));
    // Without an ellipsis indexOf gives -1, and 0 would mean that the drive was cut off. Either
    // would make the checks on left() and mid() below meaningless, so the test stops here.
    ASSERT_GT(dots, 0) << shown.toStdString();
    // The ellipsis is one character, so what follows it begins at dots + 1. For "C:\…\Nested Level
    // With Words\" dots is 3: the left part is "C:\" and the right part starts at the next
    // backslash.
    EXPECT_TRUE(longFolder.startsWith(shown.left(dots))) << shown.toStdString();
    EXPECT_TRUE(shown.left(dots).endsWith(QLatin1Char('\\'))) << shown.toStdString();
    EXPECT_TRUE(longFolder.endsWith(shown.mid(dots + 1))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\\Nested Level With Words\\"))) << shown.toStdString();
    EXPECT_EQ(wizard->mCAddonRemover->sRecreateFolder, longFolder);
}

// --- Summary -----------------------------------------------------------------------------------------

class RemovalSummaryTest : public RemovalWizardAddonsTest
{
protected:
    // The summary's rows after the wizard accepted the add-ons and the
    // remover was given the method: name, action, icon.
    struct Row {
        QString name, action, icon;
    };
    // Opens the summary through the wizard's button and copies its rows before act runs, so the
    // result shows the list as it opened and not what act changed. Without an act the window is
    // simply closed with OK.
    QList<Row> summary(frmRemove_Wizard *wizard, const std::function<void(frmRemove_Summary *)> &act = nullptr)
    {
        QList<Row> rows;
        onModal = [&](CFormBase *window) {
            auto *w = qobject_cast<frmRemove_Summary *>(window);
            ASSERT_TRUE(w);
            w->show();
            ListView *list = w->lvwAddonRemovalDetails;
            // A position above 0 is a column that was found, read as cell(position - 1): position
            // 2 is cell(1). Otherwise the action stays empty.
            const int action = list->columnFind(QStringLiteral("Action"));
            for (int r = 0; r < list->count(); ++r)
                rows.append({list->item(r)->text(), action > 0 ? list->item(r)->cell(action - 1) : QString(),
                             list->item(r)->smallIcon()});
            if (act)
                act(w);
            if (w->isVisible())
                w->cmdOK->click();
        };
        wizard->cmdRemovalSummary->click();
        onModal = nullptr;
        return rows;
    }
    // Asks the same function for the archive path that belongs to a name and key, so the expected
    // text follows its naming rule instead of repeating it. The other two folders it fills in are
    // not needed.
    static QString cabinetArchive(const QString &name, qint32 key)
    {
        QString folder, zip, addons;
        AddonAndCabinetFolders_Get(name, key, folder, zip, addons);
        return zip;
    }
};

TEST_F(RemovalSummaryTest, EachRowSaysWhatTheRemovalWillDo)
{
    AddonFixtureRow row;
    // The colon and the quotes cannot stand in a Windows file name, so the expected folder and zip
    // names below are without them.
    row.name = QStringLiteral("hangar: \"doors\"");
    const qint32 odd = addAddon(row);
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar, lake, odd});
    // Has no backslash at its end; the expected actions show that one is put between it and the
    // add-on's name.
    const QString folder = QStringLiteral("D:\\Kept");
    struct Case {
        qint32 method;
        bool zip;
        QStringList actions; // hangar, lake, odd
    };
    // Method 2 leaves the second action empty because lake is in the File Cabinet already. Method
    // 3 adds the key to the name: key 7 would give "D:\Kept\Hangar Doors - 7.zip" with zips and
    // "D:\Kept\Hangar Doors - 7\" without. Method 0 stands for no choice and gives no action.
    const QList<Case> cases = {
        {1, false, {"Delete", "Delete", "Delete"}},
        {2, false, {"Move to " + cabinetArchive("Hangar Doors", hangar), "", "Move to " + cabinetArchive(row.name, odd)}},
        {3, true,
         {"Move to D:\\Kept\\Hangar Doors - " + QString::number(hangar) + ".zip",
          "Move to D:\\Kept\\Lake Scenery - " + QString::number(lake) + ".zip",
          "Move to D:\\Kept\\hangar doors - " + QString::number(odd) + ".zip"}},
        {3, false,
         {"Move to D:\\Kept\\Hangar Doors - " + QString::number(hangar) + "\\",
          "Move to D:\\Kept\\Lake Scenery - " + QString::number(lake) + "\\",
          "Move to D:\\Kept\\hangar doors - " + QString::number(odd) + "\\"}},
        {4, false, {"Remove records", "Remove records", "Remove records"}},
        {0, false, {"", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        wizard->mCAddonRemover->enumRemovalMethod = c.method;
        wizard->mCAddonRemover->sRecreateFolder = folder;
        wizard->mCAddonRemover->boolRecreateToZips = c.zip;
        // The wizard keeps the summary window between showings. Unloading it makes the next one
        // build its list from the fields just set.
        wizard->SubForm_Summary_Unload();
        // Kept by name, so the checks do not depend on the order of the rows.
        QMap<QString, QString> actions;
        for (const Row &r : summary(wizard))
            actions.insert(r.name, r.action);
        EXPECT_EQ(actions.value(QStringLiteral("Hangar Doors")), c.actions.at(0));
        EXPECT_EQ(actions.value(QStringLiteral("Lake Scenery")), c.actions.at(1));
        // The name is shown with its first letter in upper case.
        EXPECT_EQ(actions.value(QStringLiteral("Hangar: \"doors\"")), c.actions.at(2));
    }
}

TEST_F(RemovalSummaryTest, IconsShowWhereEachAddonIsAndTheChoiceIsSaved)
{
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar, lake});
    QMap<QString, QString> icons;
    for (const Row &r : summary(wizard))
        icons.insert(r.name, r.icon);
    EXPECT_EQ(icons.value(QStringLiteral("Hangar Doors")), QStringLiteral("FS_16X16X256"));
    EXPECT_EQ(icons.value(QStringLiteral("Lake Scenery")), QStringLiteral("TV_16X16"));
    // The key column "Order" is there, out of sight.
    frmRemove_Summary *window = wizard->mfrmSummary;
    // The window was closed with OK but still exists, so its list can be examined here.
    ASSERT_TRUE(window);
    const int order = window->lvwAddonRemovalDetails->columnFind(QStringLiteral("Order"));
    // The position is used as an index next, so a missing column has to end the test here.
    ASSERT_GT(order, 0);
    EXPECT_EQ(window->lvwAddonRemovalDetails->columnWidth(order), 0);

    // "Show Icons" off through the menu: no row icons, and the choice is saved at the close.
    QList<Row> rows = summary(wizard, [](frmRemove_Summary *w) {
        // Has to exist before the mouse press that opens the menu. The caption names the entry to
        // choose, the others are only recorded.
        PopupRecorder menu(QStringLiteral("Sho&w Icons"));
        w->ListManager()->MouseDown(2, 0, 5, 5);
        EXPECT_EQ(menu.captions(), (QStringList{QStringLiteral("A&uto-size Columns"),
                                                QStringLiteral("Customize Co&lumns..."), QStringLiteral("Sho&w Icons")}));
        // The tick is the one the menu opened with, before the choice turned the icons off.
        EXPECT_TRUE(menu.entry(QStringLiteral("Sho&w Icons")).checked);
        EXPECT_TRUE(menu.entry(QStringLiteral("A&uto-size Columns")).enabled);
        // Closed here by close() instead of OK, so the saving is tested on that way out; the
        // helper finds the window hidden and clicks nothing more.
        w->close();
    });
    // A setting that was never saved would come back as the empty default, so "False" shows that
    // it was written.
    EXPECT_EQ(Registry_GetSetting(RegSection_Remove_Summary(), QStringLiteral("Show Icons"), QString()),
              QStringLiteral("False"));
    // The window was only hidden: shown again it lists the same add-ons, now without icons.
    EXPECT_TRUE(wizard->mfrmSummary);
    // With the hidden window gone, the next one has to take "Show Icons" from the saved setting.
    wizard->SubForm_Summary_Unload();
    for (const Row &r : summary(wizard))
        EXPECT_TRUE(r.icon.isEmpty()) << r.name.toStdString();
}

TEST_F(RemovalSummaryTest, DamagedListSettingsGiveTheDefaultList)
{
    // Each setting gets a value that it cannot use, and all are written before the summary window
    // is first opened.
    for (const auto &[value, text] : QList<std::pair<QString, QString>>{{"Current Columns", ",,Bogus,\\Order\\,"},
                                                                          {"Sort By", "No Such Column"},
                                                                          {"Sort Descending", "perhaps"},
                                                                          {"Show Icons", "\x01"},
                                                                          {"View Type", "Sideways"}})
        Registry_SaveSetting(RegSection_Remove_Summary(), value, text);
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar, lake});
    const QList<Row> rows = summary(wizard);
    // Makes sure that the loop below really has rows to check.
    ASSERT_EQ(rows.size(), 2);
    // No method was chosen in this test, so the rows carry the text of method 1.
    for (const Row &r : rows)
        EXPECT_EQ(r.action, QStringLiteral("Delete")) << r.name.toStdString();
    ListView *list = wizard->mfrmSummary->lvwAddonRemovalDetails;
    EXPECT_EQ(list->view(), ListView::Report);
    EXPECT_GT(list->columnFind(QStringLiteral("Addon Name")), 0);
    EXPECT_GT(list->columnFind(QStringLiteral("Action")), 0);
}

TEST_F(RemovalSummaryTest, InListViewTheColumnEntriesAreDisabled)
{
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar});
    summary(wizard, [](frmRemove_Summary *w) {
        // The view is changed before the mouse press, as the entries are enabled or disabled for
        // the view the list has when the menu opens.
        w->lvwAddonRemovalDetails->setView(ListView::List);
        PopupRecorder menu;
        w->ListManager()->MouseDown(2, 0, 5, 5);
        EXPECT_FALSE(menu.entry(QStringLiteral("A&uto-size Columns")).enabled);
        EXPECT_FALSE(menu.entry(QStringLiteral("Customize Co&lumns...")).enabled);
        EXPECT_TRUE(menu.entry(QStringLiteral("Sho&w Icons")).enabled);
    });
}

TEST_F(RemovalSummaryTest, TheSummaryFollowsTheOptionsAccepted)
{
    frmRemove_Wizard *wizard = open();
    accept(wizard, {hangar});
    // value(0) gives an empty Row when the list is empty, so a summary that failed to open shows
    // up as a wrong text and not as a crash.
    EXPECT_EQ(summary(wizard).value(0).action, QStringLiteral("Delete"));
    onModal = [](CFormBase *window) {
        auto *options = qobject_cast<frmRemove_ConfigureOptions *>(window);
        // Button 3 is method 4, whose action in the summary is "Remove records".
        options->optRemovalMethod[3]->click();
        options->cmdOK->click();
    };
    wizard->cmdConfigureOptions->click();
    onModal = nullptr;
    // Accepting the options discards the summary window kept from before; otherwise the next
    // showing could still list "Delete".
    EXPECT_TRUE(wizard->mfrmSummary.isNull());
    EXPECT_EQ(summary(wizard).value(0).action, QStringLiteral("Remove records"));
}

} // namespace tarvo_test_RemovalOptionsSummary
