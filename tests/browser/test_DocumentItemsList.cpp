// The document list of an add-on: its views, the selection it reports, its
// file commands (from a folder, an archive or an install plan), its popup
// menu and its keys.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwDocItems.h"
#include "common/modPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "support/FakeFileCommandWindows.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/frmItem_Rename.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace tarvo_test_DocumentItemsList {

// Expected prompt of the question asked when a command meets more than one selected row. The
// double click and the view change both compare against it.
const QString SeveralItems = QStringLiteral("You have selected several items. Would you like to process all of them?");

// The visible entries of a popup: caption, "(off)" when disabled, "[x]" when checked.
QStringList menuEntries(QMenu *menu)
{
    QStringList list;
    for (QAction *action : menu->actions()) {
        // Hidden actions are left out, so positions in the returned list count visible entries
        // only. The slice in the menu test, mid(4, 3), depends on that.
        if (!action->isVisible())
            continue;
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        // The marks are added in a fixed order: an entry that is both disabled and checked reads
        // "text (off) [x]".
        if (!action->isEnabled())
            text += QStringLiteral(" (off)");
        if (action->isChecked())
            text += QStringLiteral(" [x]");
        list << text;
    }
    return list;
}

// Wires a manager to a real list widget and swaps the desktop, message boxes and popups for
// recorders. A test usually adds files, sets the view fields, rebuilds, selects rows and then
// calls an event handler itself, because select() alone triggers no report.
class DocumentItemsList : public ::testing::Test
{
protected:
    // Declared first, so it is constructed before the other members and destroyed after them.
    WinePrefixFixture fx;
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    // Each file command arrives here as one string: a verb, a space and a path, with the verbs
    // "desktop", "picture" and "properties".
    FakeFileCommandWindows commands;
    // Parent of the list and the label, which it deletes with itself. It stands before the
    // manager, so on destruction the manager goes first and the widgets are still alive then.
    QWidget host;
    ListView *list = new ListView(&host);
    QLabel *canvas = new QLabel(&host);
    CControlMgr_lvwDocItems manager;
    std::shared_ptr<CAddon_ItemGroup> group = std::make_shared<CAddon_ItemGroup>();
    QString folder; // the add-on's files on disk
    // What the list reported: one entry per report, the file's name or "-".
    QStringList reported;
    // Popups: the entries shown, and the caption the user picks ("" none).
    QList<QStringList> popups;
    // Stays in force for later popups until a test changes it.
    QString pick;
    frmContextMenus::PopupRunner previousRunner;

    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        // The trailing backslash lets the tests append a file name directly.
        folder = fx.simulatorFolder() + QStringLiteral("Docs\\");
        manager.Controls_Set(&host, list, canvas, nullptr, nullptr);
        // No plan and no presenter here; tests that need one call Addon_Set again.
        manager.Addon_Set(group, nullptr, nullptr);
        // The manager passes null when there is not exactly one file to show, and that is recorded
        // as "-".
        manager.AddonItem_DisplayPicture = [this](CAddon_Item *item) {
            reported << (item ? item->sName : QStringLiteral("-"));
        };
        // The entries are recorded before the pick is looked up, so a popup is counted even if
        // nothing is chosen. The pick must equal the whole action text, including the ampersand
        // and any tab with its shortcut.
        previousRunner = frmContextMenus::PopupRunner_Install([this](QMenu *popup) -> QAction * {
            popups << menuEntries(popup);
            for (QAction *action : popup->actions())
                if (!pick.isEmpty() && action->text() == pick)
                    return action;
            // A null action stands for a popup closed without a choice.
            return nullptr;
        });
    }
    // The installed runner captures this fixture, so it must not stay in place after the fixture
    // is gone.
    void TearDown() override { frmContextMenus::PopupRunner_Install(previousRunner); }

    // A file of the add-on in its folder on disk.
    std::shared_ptr<CAddon_Item> addFile(const QString &name, const QByteArray &content = "text")
    {
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(WinePrefixFixture::writeFile(folder + name, content));
        auto item = std::make_shared<CAddon_Item>();
        // All three names start out equal; a test that wants them to differ changes one
        // afterwards.
        item->sName = item->sName_Installation = item->sName_PreferredInstallation = name;
        item->sFolder_Current = folder;
        qint32 key = 0;
        group->Add(item, false, key);
        // The item has to carry its group key, since the list's key column is checked against it.
        item->lngKey = key;
        return item;
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    int rowOf(const QString &text) const
    {
        // Gives the first match, or -1 when no row has the text. select() passes the result on
        // unchecked, so its texts must be in the list.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }
    void select(const QStringList &texts)
    {
        QList<int> selected;
        for (const QString &text : texts)
            selected << rowOf(text);
        // Replaces the whole selection; an empty list of texts clears it.
        list->setSelectedRows(selected);
    }
    // The files handed to the desktop, by name.
    QStringList opened() const
    {
        QStringList names;
        // "desktop " is eight characters long, so mid(8) leaves the path: "desktop /x/readme.txt"
        // gives "readme.txt". Picture and properties calls are skipped.
        for (const QString &call : commands.calls)
            if (call.startsWith(QStringLiteral("desktop ")))
                names << QFileInfo(call.mid(8)).fileName();
        return names;
    }
};

TEST_F(DocumentItemsList, EachViewListsItsFilesSortedWithTheKeyInTheHiddenOrderColumn)
{
    // The order matters for the key check below: setup.exe is added seventh and engine.wav eighth.
    for (const char *name : {"Readme.txt", "manual.htm", "cockpit.jpg", "paint.bmp", "shot.png", "model.mdl",
                             "setup.exe", "engine.wav"})
        addFile(QLatin1String(name));
    struct Case
    {
        qint32 view;
        const char *criteria;
        QStringList rows;
    };
    // View 0 is documents, 1 images and 2 custom. Sorting ignores case, as otherwise "Readme.txt"
    // would come before "manual.htm". Criteria match in either case and with or without a dot, so
    // ".MDL" finds model.mdl. The image view leaves out paint.bmp.
    const Case cases[] = {
        {0, "", {"manual.htm", "Readme.txt"}},
        {1, "", {"cockpit.jpg", "shot.png"}},
        {2, "wav .MDL exe", {"engine.wav", "model.mdl", "setup.exe"}},
    };
    for (const Case &c : cases) {
        manager.enumDocListViewType = c.view;
        manager.sCustomViewCriteria = QString::fromLatin1(c.criteria);
        // The rebuild works from the two fields just set, so they have to be assigned first.
        manager.lvwDocumentItems_Rebuild();
        EXPECT_EQ(rows(), c.rows) << c.view;
        EXPECT_EQ(list->view(), ListView::List);
        EXPECT_EQ(list->selectedCount(), 0);
    }
    // Fatal, because the checks after it read both columns.
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->columnText(1), QStringLiteral("Name"));
    EXPECT_EQ(list->columnText(2), QStringLiteral("Order"));
    EXPECT_EQ(list->columnWidth(2), 0);
    select({QStringLiteral("setup.exe"), QStringLiteral("engine.wav")});
    QStringList keys;
    EXPECT_EQ(manager.Items_Selected_Get(keys), 2);
    // Keys come back in row order, not in the order of selection or of adding: engine.wav is the
    // first row with key 8, setup.exe the last with key 7.
    EXPECT_EQ(keys, (QStringList{"8", "7"}));
    QStringList definition;
    manager.Items_KeyDefinition_Get(definition);
    EXPECT_EQ(definition, QStringList{"Order"});
    EXPECT_TRUE(reported.isEmpty()) << "filling and code's selection report nothing";
}

TEST_F(DocumentItemsList, OnlyOneSelectedRowHandsItsFileToThePresenter)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.png"})
        addFile(QLatin1String(name));
    manager.enumDocListViewType = 1;
    manager.lvwDocumentItems_Rebuild();

    // One row reports its file; two rows and no row both report null, hence "b.jpg", "-", "-".
    select({QStringLiteral("b.jpg")});
    manager.mlvwDocumentItems_ItemClick();
    select({QStringLiteral("a.jpg"), QStringLiteral("c.png")});
    manager.mlvwDocumentItems_Click();
    select({});
    manager.mlvwDocumentItems_Click();
    EXPECT_EQ(reported, (QStringList{"b.jpg", "-", "-"}));

    // Inverting changes no picture; selecting all or none does.
    reported.clear();
    select({QStringLiteral("a.jpg"), QStringLiteral("c.png")});
    manager.Items_InvertSelection();
    // Of three rows, a.jpg and c.png were selected, so only b.jpg remains. Although that is a
    // single file, nothing is reported.
    EXPECT_EQ(list->selectedRows(), QList<int>{rowOf(QStringLiteral("b.jpg"))});
    EXPECT_TRUE(reported.isEmpty());
    manager.Items_SelectAll();
    manager.Items_SelectNone();
    EXPECT_EQ(reported, (QStringList{"-", "-"}));

    // While the list is busy the analysis waits.
    reported.clear();
    select({QStringLiteral("a.jpg")});
    // This tag is the busy mark. One row is selected, so without it the analysis would have a file
    // to report.
    list->setTag(QStringLiteral("load event in progress"));
    manager.lvwDocumentItems_Analyze();
    list->setTag(QString());
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(DocumentItemsList, TheBrowsersPresenterShowsThePictureOfTheOneSelectedFile)
{
    // A real PNG is built in memory so that the picture can be decoded and its size compared
    // later.
    QImage square(32, 32, QImage::Format_RGB32);
    square.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    addFile(QStringLiteral("cockpit.png"), png);
    addFile(QStringLiteral("cabin.png"), png);
    // A browser host: the presenter shows the picture, no function of the host's own.
    CAddonPresentationManager presenter;
    QLabel *picture = new QLabel(&host);
    presenter.imagePicture = picture;
    // Removes the recorder from SetUp, leaving the presenter to receive the selection.
    manager.AddonItem_DisplayPicture = nullptr;
    manager.Addon_Set(group, std::make_shared<CAddonInstallationDetails>(), &presenter);
    manager.enumDocListViewType = 1;
    manager.lvwDocumentItems_Rebuild();
    // Hidden beforehand, so that finding it not hidden later proves the click showed it.
    picture->hide();

    select({QStringLiteral("cockpit.png")});
    manager.mlvwDocumentItems_ItemClick();
    // isHidden() looks at the label's own state. isVisible() would be false regardless, because
    // the host window is never shown.
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->pixmap().size(), QSize(32, 32));

    select({QStringLiteral("cockpit.png"), QStringLiteral("cabin.png")});
    manager.mlvwDocumentItems_Click();
    EXPECT_TRUE(picture->isHidden());
}

TEST_F(DocumentItemsList, AnAddonWithoutFilesGivesAnEmptyListWithoutHourglassOrBox)
{
    // Before any add-on is chosen the list shows as a list: no empty header.
    EXPECT_EQ(list->view(), ListView::List);
    manager.lvwDocumentItems_Rebuild();
    EXPECT_EQ(list->count(), 0);
    // No pointer change at all means no hourglass was put up for an empty group.
    EXPECT_TRUE(status.pointerChanges.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
    // A null group is a separate case from an empty one: the rebuild must still give an empty
    // list, and a double click must run no command.
    manager.Addon_Set(nullptr, nullptr, nullptr);
    manager.lvwDocumentItems_Rebuild();
    EXPECT_EQ(list->count(), 0);
    manager.mlvwDocumentItems_DblClick();
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST_F(DocumentItemsList, DoubleClickOpensTheSelectionAfterTheGroupQuestion)
{
    addFile(QStringLiteral("readme.txt"));
    addFile(QStringLiteral("notes.txt"));
    manager.lvwDocumentItems_Rebuild();
    select({QStringLiteral("readme.txt")});
    manager.mlvwDocumentItems_DblClick();
    EXPECT_EQ(opened(), QStringList{"readme.txt"});
    EXPECT_EQ(boxes.count(), 0);

    // Earlier calls are dropped so that the next checks see only what the group question let
    // through.
    commands.calls.clear();
    select({QStringLiteral("readme.txt"), QStringLiteral("notes.txt")});
    // Sets the answer for the box that the double click will raise.
    boxes.plan(vbNo);
    manager.mlvwDocumentItems_DblClick();
    EXPECT_EQ(boxes.last().prompt, SeveralItems);
    EXPECT_TRUE(opened().isEmpty());
    boxes.plan(vbYes);
    manager.mlvwDocumentItems_DblClick();
    // Files open in row order: readme.txt was named first in the selection, but notes.txt is the
    // first row.
    EXPECT_EQ(opened(), (QStringList{"notes.txt", "readme.txt"}));
}

TEST_F(DocumentItemsList, ThreeDocumentsOfAnArchiveAreExtractedOnceAndOpenedOnceEach)
{
    const QString zipHost = fx.rootHostPath() + QStringLiteral("/cabinet/Addon.zip");
    // manual.htm refers to pic.jpg in the same folder, which is why a file that is never opened is
    // expected among the extracted ones.
    ASSERT_TRUE(Zip_Write(zipHost, {ZipSpec::file("docs/readme.txt", "read me"),
                                    ZipSpec::file("docs/manual.htm", "<html><img src=\"pic.jpg\"></html>"),
                                    ZipSpec::file("docs/pic.jpg", "JPG"), ZipSpec::file("notes.txt", "notes")}));
    auto zip = std::make_shared<CZIP>();
    zip->sZIPFile(ProgramPath_FromHostPath(zipHost));
    zip->GetItems();
    // Guards the first() call on the next line.
    ASSERT_EQ(zip->colZIPContents.size(), 1);
    const auto &entries = zip->colZIPContents.first()->varZIPItems();
    // The index is stored as the item's link to its archive entry, so skipped null or nameless
    // entries still have to count.
    for (int key = 0; key < entries.size(); ++key) {
        if (!entries.at(key) || entries.at(key)->sFilename.isEmpty())
            continue;
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = entries.at(key)->sFilename;
        // Nothing here creates this folder, so the files can only come from the archive.
        item->sFolder_Current = fx.simulatorFolder() + QStringLiteral("Gone\\");
        item->lngKey_AssociatedZip = 1;
        item->lngKey_AssociatedItem = key;
        qint32 itemKey = 0;
        group->Add(item, false, itemKey);
    }
    // Created up front; extraction happens beneath it and the folder is walked at the end.
    ASSERT_TRUE(QDir().mkpath(WinePrefixFixture::hostPath(TempFolder_GFO)));
    manager.CZIP_Set(zip);
    manager.lvwDocumentItems_Rebuild();
    // pic.jpg belongs to the group too, but it is no document and so gets no row.
    ASSERT_EQ(rows(), (QStringList{"manual.htm", "notes.txt", "readme.txt"}));
    manager.Items_SelectAll();
    boxes.plan(vbYes);
    manager.mlvwDocumentItems_DblClick();

    QStringList openedNames = opened();
    openedNames.sort();
    EXPECT_EQ(openedNames, (QStringList{"manual.htm", "notes.txt", "readme.txt"}));
    // Each document once in its own extraction folder; the page's picture beside it.
    QStringList extracted;
    // The walk includes subfolders because each document has its own. A document extracted a
    // second time into another folder would appear as a repeated name and fail the comparison.
    QDirIterator it(WinePrefixFixture::hostPath(TempFolder_GFO), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        extracted << QFileInfo(it.next()).fileName();
    extracted.sort();
    EXPECT_EQ(extracted, (QStringList{"manual.htm", "notes.txt", "pic.jpg", "readme.txt"}));
}

TEST_F(DocumentItemsList, AFileOfAFolderSourceOpensUnderItsOwnNameEvenWhenRenamedForInstallation)
{
    auto item = addFile(QStringLiteral("readme.txt"));
    // Only the installation name changes. The list shows that name, while the file on disk keeps
    // the one in sName.
    item->sName_Installation = QStringLiteral("readme_2.txt");
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->enumAddonSource = CAddonInstallationDetails::SourceFolder;
    plan->CAddon_ItemGroup = group;
    manager.Addon_Set(group, plan, nullptr);
    manager.lvwDocumentItems_Rebuild();
    ASSERT_EQ(rows(), QStringList{"readme_2.txt"});
    select({QStringLiteral("readme_2.txt")});
    manager.mlvwDocumentItems_DblClick();
    ASSERT_EQ(commands.calls.size(), 1);
    // The desktop is given the host form of the path, ending in the name on disk, not the name
    // shown in the row.
    EXPECT_EQ(commands.calls.first(), QStringLiteral("desktop ") + WinePrefixFixture::hostPath(folder + "readme.txt"));
}

TEST_F(DocumentItemsList, AFileThatCannotBeMadeAvailableStopsTheCommandWithNothingOpened)
{
    addFile(QStringLiteral("a.txt"));
    auto lost = addFile(QStringLiteral("b.txt"));
    // The archive it is said to come from does not exist.
    lost->lngKey_AssociatedZip = 1;
    auto zip = std::make_shared<CZIP>();
    zip->boolErrorMessages_Show = false;
    zip->sZIPFile(fx.simulatorFolder() + QStringLiteral("missing.zip"));
    manager.CZIP_Set(zip);
    ASSERT_TRUE(QDir().mkpath(WinePrefixFixture::hostPath(TempFolder_GFO)));
    manager.lvwDocumentItems_Rebuild();
    manager.Items_SelectAll();
    boxes.plan(vbYes);
    manager.mlvwDocumentItems_DblClick();
    // a.txt is available and comes first in the list, yet it is not opened either. The whole
    // selection must be obtained before the first file is handed over.
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST_F(DocumentItemsList, ProgramFilesOfACustomViewAreNeverStarted)
{
    addFile(QStringLiteral("setup.exe"), "MZ");
    addFile(QStringLiteral("install.sh"), "#!/bin/sh\nrm -rf /\n");
    // The last extension is the one that counts, both for the custom criteria and for the refusal;
    // the inner ".txt" makes no difference.
    addFile(QStringLiteral("tool.txt.desktop"), "[Desktop Entry]\nExec=evil\n");
    manager.enumDocListViewType = 2;
    manager.sCustomViewCriteria = QStringLiteral("exe sh desktop");
    manager.lvwDocumentItems_Rebuild();
    ASSERT_EQ(list->count(), 3);
    manager.Items_SelectAll();
    boxes.plan(vbYes);
    manager.mlvwDocumentItems_DblClick();
    // The number of calls is left open. The rule is only that none may end in one of these three
    // extensions.
    for (const QString &call : commands.calls)
        EXPECT_FALSE(call.endsWith(QStringLiteral(".exe")) || call.endsWith(QStringLiteral(".sh")) ||
                     call.endsWith(QStringLiteral(".desktop")))
            << call.toStdString();
}

// --- The popup menu ---------------------------------------------------------------------------------

TEST_F(DocumentItemsList, TheMenuFollowsTheViewAndTheSelection)
{
    addFile(QStringLiteral("readme.txt"));
    addFile(QStringLiteral("shot.jpg"));
    addFile(QStringLiteral("engine.wav"));
    // The end of the menu is the same in each view and for each selection tested here.
    const QStringList tail = {"-", "Select &All\tCtrl-A", "Select &None", "In&vert Selection"};

    manager.lvwDocumentItems_Rebuild();
    // The first argument is the button, where 2 opens the menu, and the second the shift state.
    // With pick empty the popup closes without changing the view.
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    ASSERT_EQ(popups.size(), 1);
    // With no row selected, both file commands are off. The documents view has no "&View" entry at
    // all.
    EXPECT_EQ(popups.last(), QStringList({"View Documents [x]", "View Images", "Custom View...", "-", "&Open (off)",
                                          "Prop&erties (off)"}) + tail);

    manager.enumDocListViewType = 2;
    manager.sCustomViewCriteria = QStringLiteral("jpg wav");
    manager.lvwDocumentItems_Rebuild();
    select({QStringLiteral("engine.wav")});
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    // The custom view adds "&View", which is off here because a sound file is no picture.
    EXPECT_EQ(popups.last(), QStringList({"View Documents", "View Images", "Custom View... [x]", "-", "&Open",
                                          "&View (off)", "Prop&erties"}) + tail);
    select({QStringLiteral("engine.wav"), QStringLiteral("shot.jpg")});
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    // Entries 0 to 3 are the three views and the separator, so the slice holds the file commands.
    // One picture in the selection is enough to enable "&View".
    EXPECT_EQ(popups.last().mid(4, 3), (QStringList{"&Open", "&View", "Prop&erties"}));

    // A left or middle button shows nothing.
    manager.mlvwDocumentItems_MouseDown(1, 0, 5, 5);
    manager.mlvwDocumentItems_MouseDown(4, 0, 5, 5);
    // Still the three popups of the right clicks above.
    EXPECT_EQ(popups.size(), 3);
}

TEST_F(DocumentItemsList, AViewChangeOnSeveralRowsAsksFirst)
{
    addFile(QStringLiteral("readme.txt"));
    addFile(QStringLiteral("notes.txt"));
    addFile(QStringLiteral("shot.jpg"));
    manager.lvwDocumentItems_Rebuild();
    manager.Items_SelectAll();
    pick = QStringLiteral("View Images");
    boxes.plan(vbNo);
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    EXPECT_EQ(boxes.last().prompt, SeveralItems);
    // After the refusal both the view and the rows must be as they were.
    EXPECT_EQ(manager.enumDocListViewType, 0);
    EXPECT_EQ(rows(), (QStringList{"notes.txt", "readme.txt"}));

    boxes.plan(vbYes);
    // The question comes again without a new select(), so the refusal also kept the selection.
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    EXPECT_EQ(manager.enumDocListViewType, 1);
    EXPECT_EQ(rows(), QStringList{"shot.jpg"});
    EXPECT_EQ(boxes.count(), 2);

    // One row: no question.
    select({QStringLiteral("shot.jpg")});
    pick = QStringLiteral("View Documents");
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    EXPECT_EQ(manager.enumDocListViewType, 0);
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(DocumentItemsList, TheMenusCommandsReachTheSelectedFiles)
{
    addFile(QStringLiteral("shot.jpg"));
    addFile(QStringLiteral("readme.txt"));
    manager.enumDocListViewType = 2;
    manager.sCustomViewCriteria = QStringLiteral("jpg txt");
    manager.lvwDocumentItems_Rebuild();
    select({QStringLiteral("shot.jpg")});
    pick = QStringLiteral("&View");
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    pick = QStringLiteral("Prop&erties");
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    pick = QStringLiteral("&Open");
    manager.mlvwDocumentItems_MouseDown(2, 1, 5, 5); // with Shift
    const QString path = WinePrefixFixture::hostPath(folder + "shot.jpg");
    // Picture and properties windows get the program's own path, the desktop gets the host path.
    // Holding Shift does not change what "&Open" does.
    EXPECT_EQ(commands.calls, (QStringList{"picture " + folder + "shot.jpg", "properties " + folder + "shot.jpg",
                                           "desktop " + path}));

    // The selection entries act and report.
    reported.clear();
    pick = QStringLiteral("Select &All\tCtrl-A");
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    EXPECT_EQ(list->selectedCount(), 2);
    pick = QStringLiteral("In&vert Selection");
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    EXPECT_EQ(list->selectedCount(), 0);
    pick = QStringLiteral("Select &None");
    manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
    // Three commands give two reports, since inverting is silent.
    EXPECT_EQ(reported, (QStringList{"-", "-"}));
    // The several-items question is not asked for selection commands, even with both rows
    // selected.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DocumentItemsList, CustomViewAsksForExtensionsAndKeepsThemAcrossRebuilds)
{
    addFile(QStringLiteral("model.mdl"));
    addFile(QStringLiteral("readme.txt"));
    manager.lvwDocumentItems_Rebuild();
    struct Case
    {
        const char *typed;
        bool ok;
    };
    for (const Case c : {Case{"  ", true}, Case{".MDL", true}, Case{"mdl", false}}) {
        // Plays the user in the modal dialog. It refers to the current case, so the former runner
        // is put back before the loop moves on.
        const CFormBase::ModalRunner before = CFormBase::ModalRunner_Install([&](CFormBase *window) {
            auto *dialog = qobject_cast<frmItem_Rename *>(window);
            ASSERT_TRUE(dialog);
            dialog->txtItem->setText(QString::fromLatin1(c.typed));
            if (c.ok)
                dialog->cmdOK_Click();
            // If the cancel flag is still set after OK, the text was refused and the dialog
            // remains open; cancelling then ends it.
            if (!c.ok || dialog->mboolExitTypeCancel)
                dialog->cmdCancel_Click();
        });
        pick = QStringLiteral("Custom View...");
        manager.mlvwDocumentItems_MouseDown(2, 0, 5, 5);
        CFormBase::ModalRunner_Install(before);
    }
    // Blanks are refused while typing, ".MDL" is taken, the last one cancelled.
    EXPECT_EQ(manager.enumDocListViewType, 2);
    // The dot is removed and the case kept. The cancelled entry was typed in lower case, so taking
    // it by mistake would show as "mdl".
    EXPECT_EQ(manager.sCustomViewCriteria, QStringLiteral("MDL"));
    EXPECT_EQ(rows(), QStringList{"model.mdl"});
    manager.lvwDocumentItems_Rebuild();
    EXPECT_EQ(rows(), QStringList{"model.mdl"});

    QString text = QStringLiteral(" ");
    QString message;
    // A refusal returns false and puts its reason in the second argument.
    EXPECT_FALSE(manager.ValidateItemName(text, message, QString()));
    EXPECT_EQ(message, QStringLiteral("Please enter one or more file extensions, separated by spaces."));
}

TEST_F(DocumentItemsList, KeysSelectAllAndOpenTheMenu)
{
    addFile(QStringLiteral("readme.txt"));
    addFile(QStringLiteral("notes.txt"));
    manager.lvwDocumentItems_Rebuild();
    struct Case
    {
        int key;
        int shift;
        bool menu;
    };
    // Key 115 opens the menu with every shift state listed. Key 121 needs the state to be exactly
    // 1: state 3, which contains that bit, does not open it. Key 65 without Ctrl does nothing.
    const Case cases[] = {{115, 0, true},  {115, 1, true},  {115, 2, true}, {115, 7, true},
                          {121, 1, true},  {121, 0, false}, {121, 2, false}, {121, 3, false}, {65, 0, false}};
    for (const Case &c : cases) {
        const int before = int(popups.size());
        // The handler can change the key it is given, so it gets a copy of the constant table
        // value.
        int key = c.key;
        manager.mlvwDocumentItems_KeyDown(key, c.shift);
        EXPECT_EQ(int(popups.size()) - before, c.menu ? 1 : 0) << c.key << " " << c.shift;
    }
    EXPECT_EQ(list->selectedCount(), 0);
    int ctrlA = 65;
    manager.mlvwDocumentItems_KeyDown(ctrlA, 2);
    EXPECT_EQ(list->selectedCount(), 2);
    // Setting the key to zero marks it as used up.
    EXPECT_EQ(ctrlA, 0);
    // The single report comes from Ctrl-A: two selected rows give no file to show.
    EXPECT_EQ(reported, QStringList{"-"});
}

} // namespace tarvo_test_DocumentItemsList
