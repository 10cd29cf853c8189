/*
 * Checks where the program keeps its files and what it calls itself and the simulator. The folder
 * test follows one root, taken from TARVO_HOME or else from the per-user data folder, through the
 * paths built on it and back to the host path. The name test switches the global SimulatorKind and
 * reads the same functions again, since their answers depend on it.
 */
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace tarvo_test_PathsProgramFolders {

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

class ProgramFoldersTest : public WinePrefixTest
{
};

TEST_F(ProgramFoldersTest, ProgramFolderComesFromTarvoHome)
{
    const QString pf = Path_ProgramFolder_Get();
    EXPECT_EQ(pf, fx.programFolder());
    // The program folder lies on the host, so the program sees it through drive Z: and
    // HostPath_FromProgramPath must lead back to the same place.
    EXPECT_TRUE(pf.startsWith(S("Z:\\")));
    EXPECT_TRUE(pf.endsWith('\\'));
    EXPECT_EQ(HostPath_FromProgramPath(pf), fx.programHostPath() + "/");
    EXPECT_EQ(Path_SettingsFolder_Get(), pf + "Settings\\");
    EXPECT_EQ(Path_ReportsFolder_Get(), pf + "Reports\\");
    EXPECT_EQ(Path_ErrorLog_Get(), pf + "ERROR.LOG");
    EXPECT_EQ(Path_FavoritesFile_Get(), pf + "Settings\\FSO_FAV.FIL");
    EXPECT_EQ(Path_RecentItemsFile_Get(), pf + "Settings\\ISF_SEL.RIL");
    EXPECT_EQ(Path_SimulatorCommonDataFolder_Get(), S("C:\\ProgramData\\Microsoft\\FSX\\"));
    EXPECT_EQ(Path_WeatherThemesFolder_Get(), fx.simulatorFolder() + "Weather\\themes\\");

    // Without TARVO_HOME: the per-user data folder.
    qunsetenv("TARVO_HOME");
    // The folder is asked for again after the variable is gone; an answer kept from the first call
    // would fail here.
    const QString data = Path_ProgramFolder_Get();
    EXPECT_EQ(HostPath_FromProgramPath(data),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/");
    EXPECT_TRUE(data.endsWith('\\'));
}

TEST(ProgramNames, TitlesAndSimulatorNames)
{
    // SimulatorKind is global, so it is put back at the end. A failed EXPECT does not leave the
    // test, so that line is still reached.
    const int saved = SimulatorKind;
    SimulatorKind = 5;
    EXPECT_EQ(ProgramTitle_Get(0), S("Tarvo! Pro"));
    EXPECT_EQ(ProgramTitle_Get(1), S("Tarvo! Pro For FS X"));
    EXPECT_EQ(ProgramTitle_Get(2), S("Tarvo! Pro For Flight Simulator X"));
    // Form 7 is not among the known ones and falls back to the plain title.
    EXPECT_EQ(ProgramTitle_Get(7), S("Tarvo! Pro"));
    const char *names5[] = {"FS", "Flight Simulator", "Flight Simulator X", "FS X", "Flight Simulator"};
    for (int form = 0; form < 5; ++form)
        EXPECT_EQ(SimulatorName_Get(form), S(names5[form])) << form;
    EXPECT_EQ(SimulatorFullName_Get(), S("Microsoft Flight Simulator X"));
    EXPECT_EQ(DefaultFontName_Get(), S("Tahoma"));

    SimulatorKind = 4;
    EXPECT_EQ(ProgramTitle_Get(1), S("Tarvo! Pro For FS 2004"));
    EXPECT_EQ(SimulatorName_Get(2), S("Flight Simulator 2004"));
    EXPECT_EQ(SimulatorName_Get(3), S("FS 2004"));
    EXPECT_EQ(DefaultFontName_Get(), S("Arial"));

    SimulatorKind = 2;
    // For this kind only form 0 has a title; form 7 gives empty text here, so the fallback seen
    // above depends on the kind.
    EXPECT_EQ(ProgramTitle_Get(0), S("Tarvo! Pro"));
    EXPECT_EQ(ProgramTitle_Get(1), QString());
    EXPECT_EQ(ProgramTitle_Get(7), QString());
    EXPECT_EQ(SimulatorName_Get(2), QString());
    EXPECT_EQ(SimulatorFullName_Get(), S("Microsoft Flight Simulator 2002"));
    SimulatorKind = saved;

    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(ProgramVersion_Get()).hasMatch());
    EXPECT_EQ(Registry_AppName_Get(), S("Tarvo! Pro For Flight Simulator X"));
    EXPECT_EQ(FileName_AircraftCfgBackup(), S("Aircraft.tvb"));
    EXPECT_EQ(UiText_StorageFolder_Get(), S("*** Tarvo! Pro's Storage Folder ***"));
    EXPECT_EQ(PlaceholderText_Get().size(), 3);
}

} // namespace

} // namespace tarvo_test_PathsProgramFolders
