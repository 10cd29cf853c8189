/*
 * Checks that the special folders of a Wine prefix are read from its registry files, and which
 * paths are given when a value cannot be used. Each test works on the prefix that the fixture
 * holds in fx. The first compares the look-ups with that prefix as it stands; the second replaces
 * user.reg, then removes system.reg, and looks up again after each step.
 */
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "platform/ShellFolders.h"

#include <QFile>

namespace tarvo_test_ShellFolders {

namespace {

using SpecialFoldersTest = WinePrefixTest;

TEST_F(SpecialFoldersTest, ReadFromThePrefixRegistry)
{
    EXPECT_EQ(SpecialFolder_ProgramPath_Get(SpecialFolder_CommonAppData), QStringLiteral("C:\\ProgramData\\"));
    EXPECT_EQ(SpecialFolder_ProgramPath_Get(SpecialFolder_AppData), QStringLiteral("C:\\users\\tester\\AppData\\Roaming\\"));
    EXPECT_EQ(SpecialFolder_ProgramPath_Get(SpecialFolder_Personal), QStringLiteral("C:\\users\\tester\\Documents\\"));
    EXPECT_EQ(SpecialFolder_ProgramPath_Get(SpecialFolder_Windows), QStringLiteral("C:\\windows\\"));
    // An id that names no folder gives an empty string, not a default path.
    EXPECT_EQ(SpecialFolder_ProgramPath_Get(99), QString());
    // The simulator's files are found where it keeps them.
    EXPECT_TRUE(QFile::exists(HostPath_FromProgramPath(SpecialFolder_CommonAppData_Get() + "Microsoft\\FSX\\scenery.cfg")));
    // Folder paths end in a backslash, so a relative path is appended directly.
    EXPECT_TRUE(QFile::exists(HostPath_FromProgramPath(SpecialFolder_AppData_Get() + "Microsoft\\FSX\\fsx.cfg")));

    QString v;
    // Registry names ignore letter case, so this mixed spelling has to find the value.
    EXPECT_TRUE(WineRegistryFile_String_Get("system.reg", "software\\microsoft\\MICROSOFT GAMES\\Flight Simulator\\10.0",
                                            "setuppath", v));
    EXPECT_EQ(v, fx.simulatorFolder());
    EXPECT_FALSE(WineRegistryFile_String_Get("system.reg", "Software\\Nowhere", "SetupPath", v));
}

TEST_F(SpecialFoldersTest, RegistryEscapesAndMissingValuesFallBackToDefaults)
{
    // A user folder with a non-ASCII name (Wine writes \x escapes) and a
    // variable that is not expanded here.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(fx.prefixHostPath() + "/user.reg",
        "WINE REGISTRY Version 2\n\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n"
        "\"AppData\"=\"D:\\\\Jos\\xe9\\\\Data\"\n"
        "\"Personal\"=str(2):\"%USERPROFILE%\\\\Documents\"\n"));
    // In the file, \xe9 stands for é and a doubled backslash for one; the closing backslash is
    // added by the look-up.
    EXPECT_EQ(SpecialFolder_AppData_Get(), QString::fromUtf8("D:\\José\\Data\\"));
    // The value holds %USERPROFILE%, so the default path built from the user name is given
    // instead.
    EXPECT_EQ(SpecialFolder_Personal_Get(), "C:\\users\\" + WineUserName_Get() + "\\Documents\\");

    ASSERT_TRUE(QFile::remove(fx.prefixHostPath() + "/system.reg"));
    EXPECT_EQ(SpecialFolder_CommonAppData_Get(), QStringLiteral("C:\\ProgramData\\"));
    EXPECT_EQ(SpecialFolder_Windows_Get(), QStringLiteral("C:\\windows\\"));
}

} // namespace

} // namespace tarvo_test_ShellFolders
