/*
 * Checks how drive sizes, types, labels and serial numbers are worked out. The first test feeds
 * fixed numbers and codes and needs no drive. The others use a Wine prefix from the fixture, where
 * a drive letter is a link to a host folder and the registry file may name its type. mapDrive sets
 * up both and then reloads the drive table, so it has to run before the drive is queried.
 */
#include "common/CDriveFreeSpace.h"
#include "common/modDriveSpace.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/DriveInfo.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvo_test_DriveSpace {

namespace {

class DriveSpaceTest : public WinePrefixTest {
protected:
    QTemporaryDir discDir;
    // Maps another drive letter to a host folder and says what the prefix calls it.
    void mapDrive(char letter, const QString &hostFolder, const char *wineType)
    {
        const QString dos = fx.prefixHostPath() + "/dosdevices/" + QChar(letter) + ":";
        ASSERT_TRUE(QFile::link(hostFolder, dos));
        // A null wineType leaves the registry alone, so the prefix then has no type setting for
        // the letter.
        if (wineType) {
            QFile reg(fx.prefixHostPath() + "/system.reg");
            ASSERT_TRUE(reg.open(QIODevice::Append));
            reg.write(QByteArray("\n[Software\\\\Wine\\\\Drives] 1700000000\n\"") + letter + ":\"=\"" + wineType +
                      "\"\n");
        }
        // Comes last, so that the reload sees both the new link and the new registry section.
        Drives_Reload();
    }
};

TEST(DriveFreeSpaceNumbers, SizesUseTheProgramsDivisors)
{
    CDriveFreeSpace space;
    space.SetFromBytes(3221225472LL, 40960000LL, DriveType_Fixed);
    EXPECT_EQ(space.dDiskFreeBytes, 3221225472.0);
    // A megabyte is 1000 * 1024 = 1,024,000 bytes here, so 3,221,225,472 bytes give 3145.728. A
    // kilobyte is 1024 bytes and a gigabyte 1,024,000,000.
    EXPECT_DOUBLE_EQ(space.dDiskFreeMegabytes, 3145.728);
    EXPECT_DOUBLE_EQ(space.dDiskTotalKilobytes, 40000.0);
    EXPECT_DOUBLE_EQ(space.dDiskTotalMegaBytes, 40.0);
    EXPECT_DOUBLE_EQ(space.dDiskFreeGigabytes, 3221225472.0 / 1024000000.0);
    EXPECT_EQ(space.sDriveType, "Fixed");
    EXPECT_FALSE(space.sDiskFree_FullyFormatted.isEmpty());
    EXPECT_EQ(space.sDiskTotalKilobytes_Formatted, "40,000 KB");

    // Code 7 lies past the last known type and falls back to the same name as 0.
    const std::pair<int, const char *> names[] = {{0, "Unknown"}, {1, "(not found)"}, {2, "Removable"},
                                                  {3, "Fixed"},   {4, "Remote"},      {5, "CD-ROM"},
                                                  {6, "RAM Disk"}, {7, "Unknown"}};
    for (const auto &[code, name] : names)
        EXPECT_EQ(CDriveFreeSpace::DriveType_Name(code), QLatin1String(name));

    const std::pair<const char *, int> fs[] = {{"ext4", 3},  {"iso9660", 5}, {"udf", 5},      {"nfs4", 4},
                                               {"cifs", 4},  {"fuse.sshfs", 4}, {"tmpfs", 6}, {"", 0}};
    for (const auto &[type, code] : fs)
        EXPECT_EQ(DriveInfo_TypeFromFileSystem(QLatin1String(type)), code) << type;
}

TEST_F(DriveSpaceTest, ComputeReadsTheDriveBehindAnyPath)
{
    CDriveFreeSpace fresh;
    EXPECT_EQ(fresh.sDrive(), fx.programFolder());
    EXPECT_TRUE(fresh.sDriveType.isEmpty()); // nothing before Compute

    CDriveFreeSpace space;
    space.setSDrive("C:\\Games\\fsx");
    space.Compute();
    // The real disk differs from machine to machine, so only relations between the values can be
    // checked.
    EXPECT_GT(space.dDiskTotalBytes, 0.0);
    EXPECT_GE(space.dDiskTotalBytes, space.dDiskFreeBytes);
    EXPECT_NE(space.sDriveType, "(not found)");

    CDriveFreeSpace missing;
    // No link exists for Q, which gives the "(not found)" type and zero sizes instead of an error.
    missing.setSDrive("Q:\\");
    missing.Compute();
    EXPECT_EQ(missing.sDriveType, "(not found)");
    EXPECT_EQ(missing.dDiskFreeBytes, 0.0);
    EXPECT_EQ(missing.dDiskTotalBytes, 0.0);

    CDriveFreeSpace none;
    // An empty path is not the same as a missing drive: Compute leaves the type empty.
    none.setSDrive(QString());
    none.Compute();
    EXPECT_TRUE(none.sDriveType.isEmpty());
}

TEST_F(DriveSpaceTest, WineDriveSettingLabelAndSerial)
{
    mapDrive('d', discDir.path(), "cdrom");
    // The link points to a folder that does not exist. That outweighs the "floppy" setting, and
    // the type becomes "(not found)".
    mapDrive('f', discDir.path() + "/gone", "floppy"); // host folder missing
    {
        // The inner block closes both files, so their content is on disk before
        // Drive_GetAttributes reads it.
        QFile label(discDir.filePath(".windows-label"));
        ASSERT_TRUE(label.open(QIODevice::WriteOnly));
        label.write("FSX_DISC1\n");
        QFile serial(discDir.filePath(".windows-serial"));
        ASSERT_TRUE(serial.open(QIODevice::WriteOnly));
        serial.write("fffffffe\n");
    }
    QString drive = "D:", total, freeText, type, serial, label;
    Drive_GetAttributes(drive, total, freeText, type, serial, label);
    // The drive argument is also an output: "D:" comes back with its backslash.
    EXPECT_EQ(drive, "D:\\");
    EXPECT_EQ(type, "CD-ROM");
    EXPECT_EQ(label, "FSX_DISC1");
    // fffffffe is 4,294,967,294, and less 4,294,967,296 that is -2.
    EXPECT_EQ(serial, "-2"); // signed 32-bit
    EXPECT_FALSE(total.isEmpty());

    drive = "F:\\";
    Drive_GetAttributes(drive, total, freeText, type, serial, label);
    EXPECT_EQ(type, "(not found)");
    // The variables still hold the results for D, so this also shows that the old "-2" is
    // overwritten.
    EXPECT_EQ(serial, "0");

    drive = "C:\\";
    Drive_GetAttributes(drive, total, freeText, type, serial, label);
    EXPECT_EQ(serial, "0");
    EXPECT_NE(type, "(not found)");
}

} // namespace

} // namespace tarvo_test_DriveSpace
