// The desktop entry that offers the program for ZIP and RAR archives.
#include "startup/modExplorerVerb.h"

#include "platform/DesktopEntry.h"
#include "startup/modProgramIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_ExplorerVerb {

namespace {

class ExplorerVerbTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString folder;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("applications"));
        DesktopEntry_Folder_Set(folder);
    }
    void TearDown() override { DesktopEntry_Folder_Set(QString()); }
    QString entryPath() const { return folder + QStringLiteral("/tarvopro.desktop"); }
    // The file's identity: a rewrite (written aside, then renamed) gives a new one.
    ino_t entryInode() const
    {
        struct stat info = {};
        return ::stat(QFile::encodeName(entryPath()).constData(), &info) == 0 ? info.st_ino : 0;
    }
    QByteArray entry() const
    {
        QFile f(folder + QStringLiteral("/tarvopro.desktop"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ExplorerVerbTest, AddingWritesTheEntryAndRemovingDeletesIt)
{
    EXPECT_FALSE(Registry_ExplorerContextMenu_Set(false)); // nothing to remove
    ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true));
    const QByteArray first = entry();
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    EXPECT_TRUE(first.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(first.contains("\nName=Install to FSX using Tarvo! Pro\n"));
    EXPECT_TRUE(first.contains("\nExec=\"" + exe.toUtf8() + "\" -file=%f\n")) << first.constData();
    EXPECT_TRUE(first.contains("\nTryExec=" + exe.toUtf8() + "\n"));
    EXPECT_EQ(DesktopEntry_Program(QStringLiteral("tarvopro.desktop")), exe);
    EXPECT_TRUE(first.contains("\nMimeType=application/zip;application/vnd.rar;application/x-rar;\n"));
    EXPECT_TRUE(first.contains("\nType=Application\n"));

    ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true)); // again: the same single entry
    EXPECT_EQ(entry(), first);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);

    EXPECT_TRUE(Registry_ExplorerContextMenu_Set(false));
    EXPECT_FALSE(DesktopEntry_Exists(QStringLiteral("tarvopro.desktop")));
    EXPECT_FALSE(Registry_ExplorerContextMenu_Set(false));
}

// The entry shows the program's icon: Icon= names the picture written out of
// the resources, outside the applications folder; clearing the verb takes it.
TEST_F(ExplorerVerbTest, TheEntryNamesTheProgramIconWrittenBesideIt)
{
    ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true));
    const QString text = QString::fromUtf8(entry());
    const QRegularExpressionMatch icon = QRegularExpression(QStringLiteral("\nIcon=([^\n]+)\n")).match(text);
    ASSERT_TRUE(icon.hasMatch()) << qPrintable(text);
    const QString path = icon.captured(1);
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull()) << qPrintable(path);
    EXPECT_EQ(picture, QImage(ProgramIcon_ResourcePath(256)));
    EXPECT_FALSE(path.startsWith(folder + QLatin1Char('/')));

    // A damaged picture is written again with the entry.
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a picture");
    damaged.close();
    ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true));
    EXPECT_EQ(QImage(path), QImage(ProgramIcon_ResourcePath(256)));

    EXPECT_TRUE(Registry_ExplorerContextMenu_Set(false));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ExplorerVerbTest, ProgramPathIsQuotedAsTheFormatRequires)
{
    DesktopEntryInfo info;
    info.name = QStringLiteral("N");
    info.program = QStringLiteral("/opt/My Apps/T \"x\" $HOME\\b%`/tarvopro");
    info.arguments = {QStringLiteral("-file=%f")};
    const QString text = DesktopEntry_Text(info);
    // Quoted for the Exec rules (\" \$ \\ \` and %%), then each backslash escaped for the file.
    EXPECT_TRUE(text.contains(
        QStringLiteral("\nExec=\"/opt/My Apps/T \\\\\"x\\\\\" \\\\$HOME\\\\\\\\b%%\\\\`/tarvopro\" -file=%f\n")))
        << qPrintable(text);
    EXPECT_EQ(DesktopEntry_QuoteArgument(QStringLiteral("/a b/c")), QStringLiteral("\"/a b/c\""));
}

// Each start registers the entry: an entry already as wanted is left alone,
// while a changed or damaged one is written again.
TEST_F(ExplorerVerbTest, AnUnchangedEntryIsNotWrittenAgain)
{
    ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true));
    const QByteArray wanted = entry();
    // Something else in the folder keeps the old file's inode from being reused by a rewrite.
    QFile keep(folder + QStringLiteral("/other.desktop"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const ino_t first = entryInode();
    ASSERT_NE(first, ino_t(0));
    ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true));
    EXPECT_EQ(entryInode(), first);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", wanted.left(wanted.size() / 2)},
        {"same size, other text", QByteArray(wanted).replace("Type=Application", "Type=Applicatiox")},
        {"empty", QByteArray()},
        {"longer", wanted + "X-Extra=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        ASSERT_TRUE(Registry_ExplorerContextMenu_Set(true));
        EXPECT_EQ(entry(), wanted);
    }
}

// An entry left by a copy of the program that was deleted (a removed build
// folder) goes; one whose program is there, or that names none by its full
// path, stays.
TEST_F(ExplorerVerbTest, OnlyAnEntryWhoseProgramIsGoneIsRemovedAsStale)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    // Names that the Exec quoting and the string escapes both change.
    const QString present = programs.filePath(QStringLiteral("build \"1\" $x\\y%z/tarvopro"));
    const QString gone = programs.filePath(QStringLiteral("deleted clone/build/src/app/tarvopro"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(present).path()));
    QFile program(present);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    const auto entryFor = [](const QString &path, bool tryExec) {
        DesktopEntryInfo info;
        info.name = QStringLiteral("Install");
        info.program = path;
        info.arguments = {QStringLiteral("-file=%f")};
        QString text = DesktopEntry_Text(info);
        if (!tryExec) // as written before entries named their program twice
            text.remove(QRegularExpression(QStringLiteral("TryExec=[^\n]*\n")));
        return text.toUtf8();
    };
    const struct {
        const char *name;
        QByteArray text;
        QString program;
        bool removed;
    } cases[] = {
        {"program there", entryFor(present, true), present, false},
        {"program gone", entryFor(gone, true), gone, true},
        {"program there, Exec only", entryFor(present, false), present, false},
        {"program gone, Exec only", entryFor(gone, false), gone, true},
        {"no program named", "[Desktop Entry]\nType=Application\nName=Install\n", QString(), false},
        {"a bare name", "[Desktop Entry]\nExec=tarvopro -file=%f\n", QStringLiteral("tarvopro"), false},
        {"Exec of another group only", "[Desktop Entry]\nName=I\n[Desktop Action x]\nExec=/gone/tarvopro\n",
         QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.text), c.text.size());
        f.close();
        EXPECT_EQ(DesktopEntry_Program(QStringLiteral("tarvopro.desktop")), c.program);
        EXPECT_EQ(ExplorerContextMenu_Stale_Remove(), c.removed);
        EXPECT_EQ(QFileInfo::exists(entryPath()), !c.removed);
    }
    QFile::remove(entryPath());
    EXPECT_FALSE(ExplorerContextMenu_Stale_Remove()); // no entry at all
}

} // namespace

} // namespace tarvo_test_ExplorerVerb
