// The settings catalogue, the typed accessors and loading and saving all settings.
#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"

#include "common/modWorkArea.h"

#include "platform/Drives.h"
#include "platform/Registry.h"

#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvo_test_Settings {

namespace {

// Each test runs against a settings store in its own temporary folder, with the settings fields
// cleared before and after. Those fields are globals shared by the whole test program, so without
// both resets a value loaded by one test would leak into the next.
class SettingsTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture object for each test and QTemporaryDir deletes its folder on
    // destruction, so nothing stored by one test is seen by another.
    QTemporaryDir dir;
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs with the store
        // pointing at an unusable path.
        ASSERT_TRUE(dir.isValid());
        Registry_Folder_Set(dir.filePath(QStringLiteral("config")));
        Registry_WineSystemHive_Set(dir.filePath(QStringLiteral("none.reg")));
        Settings_Fields_Reset();
        // The placement numbers in the WindowPlacement test depend on this size: width 12000 and
        // height 9000.
        Screen_WorkArea_Set(true, 12000, 9000);
    }
    void TearDown() override
    {
        // The setters called in SetUp change process-wide state that outlives the fixture. It must
        // be put back here, because the folder it points to disappears with the fixture object.
        Screen_WorkArea_Reset();
        Settings_Fields_Reset();
        Registry_Folder_Set(QString());
        Registry_WineSystemHive_Set(QString());
    }
    // ASSERT_TRUE needs a void function and returns only from this helper. A failed store marks
    // the test as failed, but the calling test continues with its next line.
    static void store(const QString &section, const QString &value, const QString &text)
    {
        ASSERT_TRUE(Registry_SaveSetting(section, value, text));
    }
    static QString stored(const QString &section, const QString &value)
    {
        // The marker text is the default handed to the reader, so a value that was never written
        // can be told apart from one holding ordinary text.
        return Registry_GetSetting(section, value, QStringLiteral("<missing>"));
    }
};

TEST_F(SettingsTest, LoadingAnEmptyStoreAndSavingWritesTheDefaults)
{
    Registry_LoadSettings();
    EXPECT_TRUE(SettingsLoaded);
    EXPECT_EQ(CurrentProcedureName, QStringLiteral("Registry_LoadSettings (END)"));
    // The save must follow the load: without a load it writes nothing, and every row below would
    // read as missing.
    Registry_SaveSettings();

    struct Row { QString section, value, text; };
    // Booleans are stored as the words True and False, and colours as one decimal number. The font
    // and the two Program Identity rows are asked from the program because they depend on the
    // machine or build.
    const Row rows[] = {
        {"Addon Installation", "Delete Source Files After Installation", "False"},
        {"Addon Installation", "Start Flight Simulator After Installation", "False"},
        {"Addon Installation", "Warn About Program Files", "True"},
        {"Addon Installation", "Warn About Archive Files", "True"},
        {"Addon Installation", "Show Report", "True"},
        {"Addon Installation", "Confirm Reinstall", "True"},
        {"Addon Installation", "Show Reinstall Report", "True"},
        {"Addon Installation", "Confirm Full Extraction", "True"},
        {"Addon Installation", "Thumbnail Max Width", "0"},
        {"Addon Removal", "Confirm", "True"},
        {"Addon Removal", "Show Report", "True"},
        {"Addon Removal", "Show Running FS Warnings", "True"},
        {"Database", "Auto Optimize", "True"},
        {"Database", "Optimization Factor", "1"},
        {"Database", "History", "0"},
        {"Display", "Highlight Text Color", "4194304"},
        {"Display", "MDI Background Color", "14675963"},
        {"Display", "Active Tooltips", "True"},
        {"Display", "MDI Open Maximized", "False"},
        {"Display", "Font", DefaultFontName_Get()},
        {"File Related", "File Open Type", "0"},
        {"Flight Simulator", "Confirm Start", "True"},
        {"Program Identity", "Folder", Path_ProgramFolder_Get()},
        {"Program Identity", "Version", ProgramVersion_Get()},
        {"Startup", "Show Splash Screen", "True"},
        {"Startup", "Play Splash Sound", "True"},
        {"Startup", "Open With", "0"},
        {"Toolbar", "On", "True"},
        {"Toolbar", "Captions", "True"},
    };
    // EXPECT_EQ keeps the loop going after a mismatch, so one run reports every wrong default,
    // each labelled with its section and value name.
    for (const Row &r : rows)
        EXPECT_EQ(stored(r.section, r.value), r.text) << qPrintable(r.section) << " / " << qPrintable(r.value);
    QString path;
    // The rows above go through the section-based reader, which would agree with the writer even
    // if both used a wrong root key. This read names the full key path under HKEY_CURRENT_USER;
    // only the presence of the value is checked, not its text.
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER,
                                    QStringLiteral("Software\\Tarvo! Pro For Flight Simulator X\\Toolbar"),
                                    QStringLiteral("On"), &path));
}

TEST_F(SettingsTest, LoadNormalisesStoredValuesAndSaveWritesThemBack)
{
    // Out-of-range numbers move to the nearest limit here: 9 becomes 3 and a history of -4 becomes
    // 0.
    store("Database", "Optimization Factor", "9");
    store("Database", "History", "-4");
    // An unknown open type of 2 loads as the default choice, registered applications, and is then
    // saved as 0.
    store("File Related", "File Open Type", "2");
    store("Display", "Font", "No Such Font Family 123");
    store("Addon Installation", "Thumbnail Max Width", "10");
    // A boolean stored as 0 is understood on load but rewritten as the word False on save, so
    // saving also converts older spellings to one form.
    store("Toolbar", "On", "0");
    store("Display", "Highlight Text Color", "255");
    Registry_LoadSettings();
    EXPECT_EQ(OptimizationFactor, 3);
    EXPECT_EQ(OptimizationHistory, 0);
    EXPECT_TRUE(UseRegisteredAppsDuringOpens);
    EXPECT_EQ(DisplayFontName, DefaultFontName_Get());
    EXPECT_EQ(MaxPictureWidth, 64);
    EXPECT_FALSE(ToolbarOn);
    EXPECT_EQ(HighlightTextColor, 255);
    Registry_SaveSettings();
    EXPECT_EQ(stored("Database", "Optimization Factor"), "3");
    EXPECT_EQ(stored("File Related", "File Open Type"), "0");
    EXPECT_EQ(stored("Display", "Font"), DefaultFontName_Get());
    EXPECT_EQ(stored("Addon Installation", "Thumbnail Max Width"), "64");
    EXPECT_EQ(stored("Toolbar", "On"), "False");

    // The stored number is the inverse of the field: true is saved as 0 and false as 1. The reload
    // below checks that both directions agree on this.
    UseRegisteredAppsDuringOpens = false;
    Registry_SaveSettings();
    EXPECT_EQ(stored("File Related", "File Open Type"), "1");
    Registry_LoadSettings();
    EXPECT_FALSE(UseRegisteredAppsDuringOpens);
}

TEST_F(SettingsTest, SaveWritesNothingBeforeALoadButKeepsBlackColoursAfterOne)
{
    store("Display", "Font", "Kept");
    Registry_SaveSettings(); // nothing loaded: the zero fields must not reach the registry
    EXPECT_EQ(stored("Display", "Font"), "Kept");
    EXPECT_EQ(stored("Toolbar", "On"), "<missing>");

    Registry_LoadSettings();
    // Black is the number 0, the same as a cleared field. After a load it has to be taken as a
    // real colour and saved, not replaced by the default.
    HighlightTextColor = 0;
    MDIBackgroundColor = 0;
    // The default is True, so a stored False can only come from this changed field.
    ConfirmStart = false;
    Registry_SaveSettings();
    EXPECT_EQ(stored("Display", "Highlight Text Color"), "0");
    EXPECT_EQ(stored("Display", "MDI Background Color"), "0");
    EXPECT_EQ(stored("Flight Simulator", "Confirm Start"), "False");
}

TEST_F(SettingsTest, NumberAndChoiceReaders)
{
    const QString s = "Sec";
    // A null stored pointer means the value is absent, which differs from an empty text that is
    // really stored. Casting the results to qint32 lets readers of bool, 16-bit and 32-bit type
    // share one table.
    struct Case { const char *stored; std::function<qint32()> read; qint32 expected; const char *what; };
    // Missing, unreadable and out-of-range input can each give a different result. For the splash
    // delay, 500 and 5200 are kept, 400 and 6000 become 2300, and a missing value gives 3100. For
    // the recent items, 80 and 0 become 50, while x or a missing value gives 10. The text 40000
    // exceeds the 16-bit limit of 32767, so the integer reader returns its default 7 while the
    // long reader returns 40000.
    const Case cases[] = {
        {nullptr, [&] { return qint32(Registry_GetBoolean(s, "V", false)); }, 0, "bool missing"},
        {"true", [&] { return qint32(Registry_GetBoolean(s, "V", false)); }, 1, "bool true"},
        {"-1", [&] { return qint32(Registry_GetBoolean(s, "V", false)); }, 1, "bool -1"},
        {"1", [&] { return qint32(Registry_GetBoolean(s, "V", false)); }, 1, "bool 1"},
        {"0", [&] { return qint32(Registry_GetBoolean(s, "V", true)); }, 0, "bool 0"},
        {"yes", [&] { return qint32(Registry_GetBoolean(s, "V", true)); }, 1, "bool yes gives default"},
        {"40000", [&] { return qint32(Registry_GetInteger(s, "V", 7)); }, 7, "integer out of range"},
        {"40000", [&] { return Registry_GetLong(s, "V", 7); }, 40000, "long"},
        {nullptr, [&] { return qint32(Registry_SplashScreenDelay_Get(s, "V")); }, 3100, "splash missing"},
        {"400", [&] { return qint32(Registry_SplashScreenDelay_Get(s, "V")); }, 2300, "splash 400"},
        {"6000", [&] { return qint32(Registry_SplashScreenDelay_Get(s, "V")); }, 2300, "splash 6000"},
        {"500", [&] { return qint32(Registry_SplashScreenDelay_Get(s, "V")); }, 500, "splash 500"},
        {"5200", [&] { return qint32(Registry_SplashScreenDelay_Get(s, "V")); }, 5200, "splash 5200"},
        {nullptr, [&] { return qint32(Registry_YesFileReplacementMethod_Get(s, "V")); }, 1, "replace missing"},
        {"x", [&] { return qint32(Registry_YesFileReplacementMethod_Get(s, "V")); }, -1, "replace x"},
        {"9", [&] { return qint32(Registry_ZipCompressionLevel_Get(s, "V", 1)); }, 1, "zip 9"},
        {"6", [&] { return qint32(Registry_ZipCompressionLevel_Get(s, "V", 1)); }, 6, "zip 6"},
        {"abc", [&] { return qint32(Registry_PicturePresentation_Get(s, "V")); }, 0, "picture abc"},
        {"2", [&] { return qint32(Registry_PicturePresentation_Get(s, "V")); }, 2, "picture 2"},
        {"3", [&] { return qint32(Registry_AircraftTitleChecks_Get(s, "V")); }, 0, "title checks 3"},
        {"", [&] { return qint32(Registry_ItemFilter_Get(s, "V", true)); }, 1, "filter empty, flag"},
        {"2", [&] { return qint32(Registry_ItemFilter_Get(s, "V", true)); }, 2, "filter 2"},
        {"7", [&] { return qint32(Registry_ItemFilter_Get(s, "V", false)); }, 0, "filter 7"},
        {"7", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 7, "recent 7"},
        {"20", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 20, "recent 20"},
        {"80", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 50, "recent 80"},
        {"0", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 50, "recent 0"},
        {"70000", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 50, "recent beyond 16 bits"},
        {"x", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 10, "recent x"},
        {nullptr, [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 10, "recent missing"},
        {"30", [&] { return Registry_RecentMaximumItems_Get(s, "V"); }, 30, "recent 30"},
        {"-20", [&] { return Registry_PaneSize_Get(s, "V"); }, 0, "pane negative"},
        {"2", [&] { return qint32(Registry_ZipViewMode_Get(s, "V")); }, 0, "zip view 2"},
        {"maybe", [&] { return qint32(Registry_SortDescending_Get(s, "V")); }, 0, "descending unreadable"},
        {nullptr, [&] { return qint32(Registry_ShowIcons_Get(s, "V", true)); }, 1, "icons missing"},
        {nullptr, [&] { return qint32(Registry_PreviewImages_Get(s, "V")); }, 1, "preview missing"},
    };
    for (const Case &c : cases) {
        // All rows share one value name, so the value is deleted first; otherwise a row with a
        // null pointer would read what the row before it stored.
        CRegistry_Manipulation().DeleteSetting(s, "V");
        if (c.stored)
            store(s, "V", QString::fromUtf8(c.stored));
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }

    struct Optimisation { const char *stored; qint16 expected; };
    // The factor is not simply clamped: 7 drops to 3, but -2 becomes 1 rather than 0, while a
    // stored 0 is accepted as it is.
    for (const Optimisation &o : {Optimisation{"7", 3}, Optimisation{"-2", 1}, Optimisation{"0", 0}}) {
        store("Database", "Optimization Factor", o.stored);
        Registry_LoadSettings();
        EXPECT_EQ(OptimizationFactor, o.expected) << o.stored;
    }
    qint32 width = 0;
    // Zero is exempt from the minimum width that turns a stored 10 into 64.
    store("Addon Installation", "Thumbnail Max Width", "0");
    Registry_ThumbnailMaxWidth_Get(width);
    EXPECT_EQ(width, 0);
}

TEST_F(SettingsTest, WritersCorrectTheCallersValue)
{
    // The save functions take the variable by reference and write the corrected value back, so the
    // caller ends up with the same number as the store. That is why each value here sits in a
    // variable of its own.
    qint16 delay = 100;
    Registry_SplashScreenDelay_Save("Startup", "Splash Screen Delay", delay);
    EXPECT_EQ(delay, 2300);
    EXPECT_EQ(stored("Startup", "Splash Screen Delay"), "2300");
    qint16 level = 9;
    // The result reports whether the write worked, not whether the value was acceptable: 9 is
    // replaced by 1 and the call still returns true.
    EXPECT_TRUE(Registry_ZipCompressionLevel_Save("File Related", "Zip Compression Level", level));
    EXPECT_EQ(level, 1);
    qint16 type = 5;
    Registry_FileOpenType_Save(type);
    EXPECT_EQ(type, 0);
    // View names are matched with their exact case. The lower-case list is replaced by Details,
    // while List, stored directly further down, is read back unchanged.
    QString view = "list";
    EXPECT_TRUE(Registry_ViewType_Save("W", "View Type", view));
    EXPECT_EQ(view, "Details");
    EXPECT_EQ(Registry_ViewType_Get("W", "View Type"), "Details");
    store("W", "View Type", "List");
    EXPECT_EQ(Registry_ViewType_Get("W", "View Type"), "List");
    qint32 recent = 75;
    EXPECT_TRUE(Registry_RecentMaximumItems_Save("W", "Recent - Maximum Items", recent));
    EXPECT_EQ(recent, 50);
    qint32 thumb = 12;
    Registry_ThumbnailMaxWidth_Save(thumb);
    EXPECT_EQ(thumb, 64);
    // The first argument selects the action: 1 stores the category and returns an empty text, 0
    // returns the stored one. With 2 the call returns an empty text and leaves the store alone, as
    // the last check shows. The read relies on the store call before it.
    EXPECT_EQ(Registry_ProgramOptionsCategory_Access(1, "Display"), QString());
    EXPECT_EQ(Registry_ProgramOptionsCategory_Access(0, QString()), "Display");
    EXPECT_EQ(Registry_ProgramOptionsCategory_Access(2, "x"), QString());
    EXPECT_EQ(stored("Startup", "Program Options Category"), "Display");
}

TEST_F(SettingsTest, WindowPlacement)
{
    // The stored text lists state, width, height, top and left, in that order; top comes before
    // left. The expected columns follow the same order.
    struct Case { const char *stored; qint32 minW, minH; qint16 state; qint32 w, h, top, left; };
    // Sizes are held between the given minimum and the work area: width 800 with a minimum of 1000
    // gives 1000, and 99999 gives 12000. Top stops at 8550, which is 450 above the bottom edge,
    // and left 11000 with width 4000 becomes 12000 - 4000 = 8000. A left of 99999 gives 0 instead.
    // Too few parts give state 0, the minimum size and position 0,0, whereas a single unreadable
    // width only resets the width.
    const Case cases[] = {
        {"2,800,600,100,100", 1000, 500, 2, 1000, 600, 100, 100},
        {"0,9000,7000,-5,99999", 100, 100, 0, 9000, 7000, 0, 0},
        {"0,99999,99999,9000,12000", 100, 100, 0, 12000, 9000, 8550, 0},
        // Saved at the far right or bottom: the title bar comes back inside the work area.
        {"0,4000,3000,8900,11000", 100, 100, 0, 4000, 3000, 8550, 8000},
        {"1,2,3", 800, 600, 0, 800, 600, 0, 0},
        {"7, 9600 , 7200,1200,1500", 100, 100, 0, 9600, 7200, 1200, 1500},
        {"0,x,7200,1200,1500", 300, 100, 0, 300, 7200, 1200, 1500},
    };
    for (const Case &c : cases) {
        store("Startup", "Window State", c.stored);
        qint16 state = -1;
        // No row expects -1, so an output the function leaves untouched makes the check fail.
        qint32 w = -1, h = -1, top = -1, left = -1;
        Registry_WindowState_Get("Startup", "Window State", c.minW, c.minH, state, w, h, top, left);
        EXPECT_EQ(state, c.state) << c.stored;
        EXPECT_EQ(w, c.w) << c.stored;
        EXPECT_EQ(h, c.h) << c.stored;
        EXPECT_EQ(top, c.top) << c.stored;
        EXPECT_EQ(left, c.left) << c.stored;
    }
    // With the work area switched off, the 5000 by 5000 window at 10,10 is saved with the minimum
    // size and position 0,0. Only the state is kept.
    Screen_WorkArea_Set(false);
    qint16 state = 1;
    qint32 w = 5000, h = 5000, top = 10, left = 10;
    EXPECT_TRUE(Registry_WindowState_Save("Startup", "Window State", 900, 700, state, w, h, top, left));
    EXPECT_EQ(stored("Startup", "Window State"), "1,900,700,0,0");
}

TEST_F(SettingsTest, ColumnListsAreCompletedByListName)
{
    struct Case { const char *stored, *list; QStringList expected; };
    // The list name decides which columns are compulsory. For lvwFiles, Name is put in front and
    // Order at the end; lvwAircraft only has its text split and trimmed; an unknown list drops the
    // stored columns and gets Name and Order. Existing columns are recognised whatever their case
    // and keep their spelling, so name is not joined by a second Name.
    const Case cases[] = {
        {"Size,Date", "lvwFiles", {"Name", "Size", "Date", "Order"}},
        {"Size,Date", "lvwZIPItems", {"Name", "Size", "Date", "Order"}},
        {"Size, Date", "lvwAircraft", {"Size", "Date"}},
        {"Size,Date", "lvwSomethingElse", {"Name", "Order"}},
        {"", "lvwRecentItems", {"Name", "Date Added", "Order"}},
        {" name , Size,order ", "lvwFiles", {"name", "Size", "order"}},
    };
    for (const Case &c : cases) {
        store("W", "Current Columns", c.stored);
        EXPECT_EQ(Registry_Columns_Get("W", "Current Columns", c.list), c.expected) << c.stored << " " << c.list;
    }
    // Saving completes the list as well: Size alone is stored with Name, Date and Order around it.
    // In the read table above, a list already holding name, Size and order gains no Date.
    QStringList columns{"Size"};
    EXPECT_TRUE(Registry_Columns_Save("W", "Files - Current Columns", columns, "lvwFiles"));
    EXPECT_EQ(stored("W", "Files - Current Columns"), "Name,Size,Date,Order");
}

TEST_F(SettingsTest, FolderValues)
{
    // The deepest level that still exists.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("a/b")));
    const QString base = ProgramPath_FromHostPath(dir.filePath("a")) + "\\";
    // Only a and b exist on disk, so the reader drops d and c and returns the path ending in b.
    // Both sides are lowered because the case of the returned path is not part of the check.
    store("W", "Last Folder", base + "b\\c\\d\\");
    EXPECT_EQ(Registry_LastFolder_Get("W", "Last Folder").toLower(), (base + "b\\").toLower());
    // When no level of the stored path exists, the program folder is the fallback.
    store("W", "Last Folder", "Q:\\nowhere\\");
    EXPECT_EQ(Registry_LastFolder_Get("W", "Last Folder"), Path_ProgramFolder_Get());

    EXPECT_EQ(Registry_AFCADFolder_Get(), QString());
    // The folder is given without a trailing backslash and comes back with one, so callers can
    // append a file name directly.
    EXPECT_TRUE(Registry_AFCADFolder_Save("C:\\Tools\\AFCAD"));
    EXPECT_EQ(Registry_AFCADFolder_Get(), "C:\\Tools\\AFCAD\\");

    const QString sounds = RegValue_AutoPlaceSoundsFolderName();
    EXPECT_EQ(Registry_AutoPlaceFolderName_Get("Addon Installation", sounds), "Airplanes\\Sounds\\");
    // This particular folder name is turned into the default, Airplanes\Sounds\, whereas the
    // custom folder below is kept and only gains its backslash.
    store("Addon Installation", sounds, "Airplanes\\Sound");
    EXPECT_EQ(Registry_AutoPlaceFolderName_Get("Addon Installation", sounds), "Airplanes\\Sounds\\");
    store("Addon Installation", sounds, "Add-ons\\My Sounds");
    EXPECT_EQ(Registry_AutoPlaceFolderName_Get("Addon Installation", sounds), "Add-ons\\My Sounds\\");
    // An asterisk cannot occur in a Windows folder name, so the whole text is dropped in favour of
    // the default.
    store("Addon Installation", sounds, "Bad*Name");
    EXPECT_EQ(Registry_AutoPlaceFolderName_Get("Addon Installation", sounds), "Airplanes\\Sounds\\");
    // The refusal applies to a whole folder name, not to part of one: PANEL is rejected, while
    // Panels, which merely begins with the same letters, is allowed.
    EXPECT_FALSE(AutoPlaceFolderName_IsAllowed("x\\PANEL\\"));
    EXPECT_TRUE(AutoPlaceFolderName_IsAllowed("x\\Panels\\"));

    // The stored text may include a file name, which is cut off to leave the folder. With a
    // question mark in the path, the next case returns the caller's default instead.
    store("Reporting", "Report Folder", "C:\\Reports\\list.txt");
    EXPECT_EQ(Registry_ReportFolder_Get("Reporting", "Report Folder", "D:\\"), "C:\\Reports\\");
    store("Reporting", "Report Folder", "C:\\Rep?orts\\list.txt");
    EXPECT_EQ(Registry_ReportFolder_Get("Reporting", "Report Folder", "D:\\"), "D:\\");

    // Starting from true proves that the getter itself turns archiving off. A folder is supplied
    // even then.
    bool archive = true;
    QString folder;
    Registry_ArchiveAddonZipFile_Get(archive, folder);
    EXPECT_FALSE(archive);
    EXPECT_FALSE(folder.isEmpty());
}

TEST_F(SettingsTest, AFullDiskIsToldOnceAndAgainAfterAWriteSucceeds)
{
    // The load has to come first, since Registry_SaveSettings writes nothing before one and the
    // children would then have no failing save to report.
    Registry_LoadSettings();
    store(QStringLiteral("Display"), QStringLiteral("Probe"), QStringLiteral("before"));
    // No byte reaches the disk in the child: every rewrite of the file fails.
    const int result = ChildProcess_Run({0, false}, [] {
        ScriptedMsgBox boxes;
        // Each return code marks the step that went wrong: 1 when a save claims success although
        // nothing can be written, 2 when the messages are not as expected. Zero means every step
        // held.
        if (Registry_SaveSetting(QStringLiteral("Display"), QStringLiteral("Probe"), QStringLiteral("after")))
            return 1;
        // These further failures must stay silent. The count is taken after all of them, so a
        // second message from any of the three calls would give 2.
        Registry_SaveBoolean(QStringLiteral("Display"), QStringLiteral("Other"), true);
        Registry_SaveLong(QStringLiteral("Display"), QStringLiteral("Third"), 7);
        Registry_SaveSettings();
        if (boxes.count() != 1 || !boxes.last().prompt.contains(QStringLiteral("could not be saved")))
            return 2;
        return 0;
    });
    EXPECT_EQ(result, 0);
    // The failed rewrites must leave the earlier content intact, not an emptied or half-written
    // file.
    EXPECT_EQ(stored(QStringLiteral("Display"), QStringLiteral("Probe")), QStringLiteral("before"));

    // The whole-settings save alone tells its failure too; a good write re-arms the message.
    const int again = ChildProcess_Run({0, false}, [] {
        // The message shown in the first child has no effect here, because that process kept its
        // own memory. Exactly one message is therefore expected again, this time from the full
        // save.
        ScriptedMsgBox boxes;
        Registry_SaveSettings();
        if (boxes.count() != 1)
            return 3;
        return 0;
    });
    EXPECT_EQ(again, 0);
    // Back in the parent, where writing works. The box recorder is created before the saves so
    // that it would catch any message they show.
    ScriptedMsgBox boxes;
    store(QStringLiteral("Display"), QStringLiteral("Probe"), QStringLiteral("good"));
    Registry_SaveSettings();
    EXPECT_EQ(boxes.count(), 0);
}

// No fixture is needed, as these functions only return fixed names, keys and numbers and touch no
// store.
TEST(SettingsCatalogue, NamesAreSpelledExactly)
{
    // The names are lookup keys, so the odd spelling matters: correcting Extaction would make
    // values already stored under it unreachable.
    EXPECT_EQ(RegValue_LastExtactionFolder(), "Last Extaction Folder");
    EXPECT_EQ(RegValue_PersistentItemHighlighting(), "Persistent item highlighting");
    EXPECT_EQ(RegValue_AdvanceAddonInstallationWizardStepsAutomatically(),
              "Advance Addon Installation Wizard steps automatically");
    // Two functions return one and the same name, so within a single section both refer to the
    // same stored value.
    EXPECT_EQ(RegValue_AutoPlaceSoundsInSubfolder2(), RegValue_AutoPlaceSoundsInSubfolder());
    EXPECT_EQ(RegValue_Files_CurrentColumns(), "Files - Current Columns");
    EXPECT_EQ(RegValue_Favorite_SortDescending(), "Favorite - Sort Descending");
    EXPECT_EQ(RegSection_AITrafficManager(), "A.I. Traffic Manager");
    EXPECT_EQ(RegSection_Install_ConfigureAITraffic(), "Install - Configure AI Traffic");
    EXPECT_EQ(Registry_SimulatorKey_Get(5), "Microsoft\\Microsoft Games\\Flight Simulator");
    EXPECT_EQ(Registry_SimulatorVersionKey_Get(4), "9.0");
    // A number with no known simulator gives an empty text rather than a neighbour's key.
    EXPECT_EQ(Registry_SimulatorKey_Get(3), QString());
    // Red occupies the lowest byte: 251 + 239 * 256 + 223 * 65536 = 14675963, the same number as
    // the default MDI background colour in the first test.
    EXPECT_EQ(Color_FromRgb(251, 239, 223), 14675963);
}

} // namespace

} // namespace tarvo_test_Settings
