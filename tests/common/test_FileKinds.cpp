/*
 * Checks how files are sorted into kinds by name, by their permissions on disk and by content
 * type. The name tests share one table of function pointers and need no files, and the tally adds
 * up the same kinds over a series of names. Only the execute-bit test touches the disk, so only it
 * runs in a Wine prefix. FileType_IsProgram gets a type and its ancestors as text and is checked
 * from a table of its own.
 */
#include "common/modFileKinds.h"
#include "fixtures/WinePrefixFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_FileKinds {

namespace {

using Test = bool (*)(const QString &);

// All name tests have the same signature, so one table can hold them. A function pointer prints
// nothing useful in a failure message, hence the text in `what`.
struct Case {
    Test test;
    const char *what;
    const char *name;
    bool expected;
};

TEST(FileKinds, NamesSortIntoKindsByExtensionWithoutRegardToCase)
{
    // The rows fix the edges of each kind. A dot in a folder name is no extension
    // ("C:\\pics.bmp\\noext"), a blank at the end is ignored, and the extension must match whole:
    // "x.htm5" and a bare "htm" are not HTML. Some limits are easy to miss: .jpeg is not an image
    // and .msi is not a program here. "AVSIM.DIZ" is no description although other .diz files are,
    // while a .txt needs a fitting name such as FILE_ID.
    const Case cases[] = {
        {File_IsImage, "image", "photo.JPG", true},
        {File_IsImage, "image", "photo.jpeg", false},
        {File_IsImage, "image", "C:\\a.b\\shot.Png ", true},
        {File_IsImage, "image", "C:\\pics.bmp\\noext", false},
        {File_IsImage, "image", "icon.ico", true},
        {File_IsImage, "image", "texture.tif", false},
        {File_IsImage_NotBMPOrDDS, "not bmp/dds", "a.DDS", false},
        {File_IsImage_NotBMPOrDDS, "not bmp/dds", "a.gif", true},
        {File_IsBMPOrDDS, "bmp or dds", "a.Bmp", true},
        {File_IsJPGOrGIF, "jpg or gif", "a.GIF", true},
        {File_IsJPGOrGIF, "jpg or gif", "a.png", false},
        {File_IsWave, "wave", "click.WAV", true},
        {File_IsWave, "wave", "click.wave", false},
        {File_IsArchive, "archive", "Plane.ZIP", true},
        {File_IsArchive, "archive", "Plane.Rar", true},
        {File_IsArchive, "archive", "plane.7z", false},
        {File_IsRAR, "rar", "x.RAR", true},
        {File_IsProgram, "program", "setup.EXE", true},
        {File_IsProgram, "program", "run.bat", true},
        {File_IsProgram, "program", "install.msi", false},
        {File_IsText, "text", "notes.TXT", true},
        {File_IsHTML, "html", "page.HTM", true},
        {File_IsHTML, "html", "page.html", true},
        {File_IsHTML, "html", "x.htm5", false},
        {File_IsHTML, "html", "htm", false},
        {File_IsDescriptionFile, "description", "file_id.diz", true},
        {File_IsDescriptionFile, "description", "AVSIM.DIZ", false},
        {File_IsDescriptionFile, "description", "FILE_ID.TXT", true},
        {File_IsDescriptionFile, "description", "notes.txt", false},
        {File_IsDescriptionFile, "description", "other.diz", true},
        {File_IsReadme, "readme", "Read_Me.TXT", true},
        {File_IsReadme, "readme", "C:\\Addon\\README.txt", true},
        {File_IsReadme, "readme", "readme.doc", false},
        {File_IsThumbnailCache, "thumbnail cache", "Thumbs.DB", true},
        {File_IsThumbnailCache, "thumbnail cache", "PSPBRWSE.JBF", true},
        {File_IsThumbnailCache, "thumbnail cache", "thumbs.db.bak", false},
        {File_IsSceneryDat, "scenery.dat", "Scenery\\SCENERY.DAT", true},
        {File_IsExecutable, "executable", "tool.cmd", true},
        {File_IsExecutable, "executable", "Run.AppImage", true},
        {File_IsExecutable, "executable", "x.desktop", true},
        {File_IsExecutable, "executable", "readme.txt", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.test(QString::fromLatin1(c.name)), c.expected) << c.what << ": " << c.name;
}

// The eight names include an empty one that is not counted, so seven are valid. Readme.TXT and
// noext are valid but raise no other counter: 2 archives, 1 wave, 1 image and 1 program make 5 of
// the 7.
TEST(FileKinds, TallyCountsEachNameByItsKind)
{
    qint32 valid = 0, archives = 0, waves = 0, images = 0, programs = 0;
    // Each list starts with one empty entry standing for "no names yet". The first name found
    // takes its place, so the result is "Plane.ZIP", "a.rar" with no blank in front.
    QStringList archiveNames{QString()}, programNames{QString()};
    // The counters are all qint32, so the compiler would not notice two of them swapped. Here
    // archives come before waves, while Items_SelectedItems_TallyTypes takes waves first.
    for (const char *name : {"Readme.TXT", "setup.EXE", "Plane.ZIP", "click.WAV", "shot.JPG", "a.rar", "", "noext"})
        File_Kind_Append(QString::fromLatin1(name), valid, archives, archiveNames, waves, images, programs,
                         programNames);
    EXPECT_EQ(valid, 7);
    EXPECT_EQ(archives, 2);
    EXPECT_EQ(archiveNames, (QStringList{"Plane.ZIP", "a.rar"}));
    EXPECT_EQ(waves, 1);
    EXPECT_EQ(images, 1);
    EXPECT_EQ(programs, 1);
    EXPECT_EQ(programNames, QStringList{"setup.EXE"});
}

// gtest wants all tests of a suite to use the same fixture class. The FileKinds tests use plain
// TEST, so the one that needs a prefix gets a suite of its own.
class FileKindsOnDisk : public WinePrefixTest {};

TEST_F(FileKindsOnDisk, AFileWithAnExecuteBitIsAProgramWhateverItsName)
{
    const QString script = QStringLiteral("C:\\Addon\\install");
    const QString picture = QStringLiteral("C:\\Addon\\shot.jpg");
    ASSERT_TRUE(WinePrefixFixture::writeFile(script, "#!/bin/sh\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(picture, "x"));
    // Before the mode changes the "#!" line alone does not make the file executable for this
    // function. This check also shows that the later result comes from chmod.
    EXPECT_FALSE(File_IsExecutable(script));
    ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(script)).constData(), 0755);
    ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(picture)).constData(), 0755);
    EXPECT_TRUE(File_IsExecutable(script));
    // The execute bit outweighs even a picture's extension.
    EXPECT_TRUE(File_IsExecutable(picture));
}

TEST(FileKinds, ProgramContentTypesAreKnownByNameOrAncestry)
{
    // A type counts as a program by its own name or through an ancestor: text/x-python3 qualifies
    // through application/x-executable, text/x-tcl through text/x-script. General ancestors such
    // as text/plain or application/octet-stream are not enough, as text/x-readme shows. Types that
    // start with "application/x-wine-extension-" qualify, but the shorter "application/x-wine"
    // does not.
    const struct {
        const char *type;
        QStringList ancestors;
        bool program;
    } cases[] = {
        {"application/x-wine-extension-hta", {}, true},
        {"application/x-wine-extension-chm", {"application/octet-stream"}, true},
        {"application/x-ms-dos-executable", {}, true},
        {"application/x-msdownload", {}, true},
        {"application/x-msi", {}, true},
        {"application/x-shellscript", {"application/x-executable", "text/plain"}, true},
        {"text/x-python3", {"text/x-python", "application/x-executable", "text/plain"}, true},
        {"text/x-tcl", {"text/x-script"}, true},
        {"text/x-readme", {"text/plain", "application/octet-stream"}, false},
        {"image/jpeg", {}, false},
        {"application/pdf", {}, false},
        {"application/x-wine", {}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileType_IsProgram(QLatin1String(c.type), c.ancestors), c.program) << c.type;
}

} // namespace

} // namespace tarvo_test_FileKinds
