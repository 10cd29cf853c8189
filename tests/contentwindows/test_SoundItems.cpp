// The sound entries list of the sound windows: its rows, order and saved
// columns, its menu, and entries that play or open only inside their package.
#include "PanelSoundEditTestSupport.h"

#include "common/modFileCommands.h"
#include "contentwindows/CControlMgr_lvwSoundItems.h"
#include "contentwindows/CSoundPresentationManager.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/modListViewSort.h"
#include "simconfig/CSound.h"
#include "startup/modSettingsAccessors.h"

namespace tarvo_test_SoundItems {

// Reaches the sound window's manager through presenter() and builds aircraft paths through
// package(), whose result ends with "\" because the tests append "sound\" straight to it.
class SoundItemsTest : public PanelSoundEditTest
{
protected:
    // The cast result is dereferenced at once, so the window must already carry a presenter of the
    // sound windows' own type.
    CSoundPresentationManager &presenter(frmPanelSound_Window &w)
    {
        return *qobject_cast<CSoundPresentationManager *>(w.Presenter());
    }
    // The package's folder (where sound.cfg's folder lies).
    static QString package(const QString &aircraft) { return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + aircraft); }
};

TEST_F(SoundItemsTest, RowsKeepTheirIndexAsOrderAndSortByIt)
{
    frmPanelSound_Window *w = openWindow(true);
    ASSERT_TRUE(w);
    CControlMgr_lvwSoundItems &items = *presenter(*w).CControlMgr_lvwSoundItems;
    ListView &list = *w->controls.lvwSoundItems;

    CSound sound;
    sound.sConfigurationFile = soundCfg(QStringLiteral("Entries"));
    const QString folder = package(QStringLiteral("Entries")) + QStringLiteral("sound\\");
    // The three arrays run in parallel: index i in names, folders and events is one entry. The
    // empty name at index 1 gives no row, so the list shows entries 0 and 2, and Order keeps those
    // array indexes instead of counting rows.
    sound.sarrayWAVItems({QStringLiteral("engine.wav"), QString(), QStringLiteral("gear.wav")});
    sound.sarrayWAVFolders({folder, folder, folder});
    sound.sarrayWAVItemEvents({QStringLiteral("ENGINE.0"), QStringLiteral("X"), QStringLiteral("GEAR_UP.0")});
    items.CSound = &sound;
    items.lvwSoundItems_Build();
    // The file names go in lower case and come out with a capital first letter.
    EXPECT_EQ(rows(&list), (QStringList{"Engine.wav", "Gear.wav"}));
    EXPECT_EQ(column(&list, QStringLiteral("Sound Event")), (QStringList{"ENGINE.0", "GEAR_UP.0"}));
    EXPECT_EQ(column(&list, QStringLiteral("Order")), (QStringList{"0", "2"}));
    EXPECT_EQ(selected(&list), QStringList{"Engine.wav"});
    EXPECT_FALSE(list.multiSelect());

    // Order sorts as a number: entry 10 follows entry 9.
    QStringList names, folders, events;
    // Twelve entries are needed to tell the two sort orders apart. Sorted as text they would run
    // 0, 1, 10, 11, 2 and so on, leaving 6, 7, 8, 9 in the last four places instead of 8, 9, 10,
    // 11.
    for (int i = 0; i < 12; ++i) {
        names << QStringLiteral("s%1.wav").arg(i);
        folders << folder;
        events << QStringLiteral("E");
    }
    sound.sarrayWAVItems(names);
    sound.sarrayWAVFolders(folders);
    sound.sarrayWAVItemEvents(events);
    items.lvwSoundItems_Build();
    QString heading = QStringLiteral("Order");
    ListView_Items_Sort(&list, items.ListViewSupport(), heading, nullptr);
    QStringList order = column(&list, QStringLiteral("Order"));
    // Sorting again by the same heading turns the direction round, so a list that came out
    // descending is brought to start at 0 before its end is compared.
    if (order.first() != "0")
        ListView_Items_Sort(&list, items.ListViewSupport(), heading, nullptr);
    order = column(&list, QStringLiteral("Order"));
    EXPECT_EQ(order.mid(8, 4), (QStringList{"8", "9", "10", "11"}));

    // No entries: headers only, and nothing to open or play.
    sound.sarrayWAVItems({QString()});
    sound.sarrayWAVFolders({QString()});
    sound.sarrayWAVItemEvents({QString()});
    items.lvwSoundItems_Build();
    EXPECT_EQ(list.count(), 0);
    EXPECT_GT(list.columnCount(), 1);
    answerPopups(QString());
    // Button 2 is the right mouse button, which brings up the menu.
    items.MouseDown(2, 0, 0, 0);
    ASSERT_FALSE(popups.isEmpty());
    EXPECT_TRUE(popups.last().contains(QStringLiteral("!&Open")));
    EXPECT_TRUE(popups.last().contains(QStringLiteral("!Pla&y")));
    EXPECT_TRUE(popups.last().contains(QStringLiteral("Report")));
    // The manager holds a plain pointer to the local sound, so it is cleared before that object
    // goes out of scope.
    items.CSound = nullptr;

    // The window saves the list's columns under its own value names.
    w->Form_Settings_Save();
    EXPECT_EQ(Registry_GetSetting(QStringLiteral("Edit Sounds"), QStringLiteral("Sound Items Current Columns"), QString()),
              "Name,Sound Event,Order");
}

TEST_F(SoundItemsTest, EntriesPlayAndOpenOnlyInsideTheirPackage)
{
    PanelSoundRecordingDesktop desktop;
    const QString folder = package(QStringLiteral("Noisy")) + QStringLiteral("sound\\");
    write(soundCfg(QStringLiteral("Noisy")), "[fltsim]\n[ENGINE.0]\nfilename=engine\n");
    write(folder + QStringLiteral("engine.wav"), "RIFF");
    // The contents start with "MZ", the mark of a Windows program, although the name says .wav.
    write(folder + QStringLiteral("setup.wav"), "MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xff\xff");
    // Cutting "Airplanes\Noisy\" off the package path leaves the folder above Airplanes. The file
    // written there really exists, so a refusal to play it comes from its place and not from a
    // missing file.
    const QString simObjects = package(QStringLiteral("Noisy")).chopped(QStringLiteral("Airplanes\\Noisy\\").size());
    write(simObjects + QStringLiteral("x.wav"), "RIFF");
    frmPanelSound_Window *w = openWindow(true);
    ASSERT_TRUE(w);
    CControlMgr_lvwSoundItems &items = *presenter(*w).CControlMgr_lvwSoundItems;

    CSound sound;
    sound.sConfigurationFile = soundCfg(QStringLiteral("Noisy"));
    sound.Load();
    sound.sarrayWAVItems({QStringLiteral("engine.wav"), QStringLiteral("x.wav"), QStringLiteral("setup.wav")});
    sound.sarrayWAVFolders({folder, folder + QStringLiteral("..\\..\\..\\"), folder});
    sound.sarrayWAVItemEvents({QStringLiteral("ENGINE.0"), QStringLiteral("OUT"), QStringLiteral("SETUP")});
    items.CSound = &sound;
    items.lvwSoundItems_Build();

    // Entries are named by their index as text: 0 lies in the package and is played, 1 lies
    // outside and leaves the reason in the status bar.
    items.Items_Selected_Play({QStringLiteral("0"), QStringLiteral("1")});
    EXPECT_EQ(desktop.played, QStringList{folder + QStringLiteral("engine.wav")});
    EXPECT_TRUE(primary().contains(QStringLiteral("outside its sound package"))) << primary().toStdString();

    // A program under a sound's name is never started; its folder is shown instead.
    items.Items_Selected_Open({QStringLiteral("1"), QStringLiteral("2")});
    for (const QString &opened : desktop.opened)
        EXPECT_FALSE(opened.endsWith(QStringLiteral("x.wav")) || opened.endsWith(QStringLiteral("setup.wav")))
            << opened.toStdString();

    // The menu plays the selected entry.
    desktop.played.clear();
    w->controls.lvwSoundItems->setSelectedRows({0});
    answerPopups(QStringLiteral("Pla&y"));
    items.MouseDown(2, 0, 0, 0);
    EXPECT_EQ(desktop.played, QStringList{folder + QStringLiteral("engine.wav")});
    items.CSound = nullptr;
}

} // namespace tarvo_test_SoundItems
