#include "ArchiveTestSupport.h"

#include "archives/CZIP.h"

#include "startup/modGlobals_App.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString RarFixture_HostPath(const QString &name)
{
    return QStringLiteral(TARVO_ARCHIVE_FIXTURES) + QLatin1Char('/') + name;
}

// --- fake services -----------------------------------------------------------

FakeArchiveServices::FakeArchiveServices()
{
    m_previous = ArchiveServices_Install(this);
}

// Puts back what was installed before, so nested instances must be destroyed in reverse order of
// creation.
FakeArchiveServices::~FakeArchiveServices()
{
    ArchiveServices_Install(m_previous);
}

// Each question takes the next answer from the front of the list; with answers {6} the first call
// returns 6 and later ones 7.
int FakeArchiveServices::confirmReplace(const QString &targetPath)
{
    replaceAsked.append(targetPath);
    return replaceAnswers.isEmpty() ? 7 : replaceAnswers.takeFirst();
}

QString FakeArchiveServices::extractionFolderSelect(bool &useFolderNames, const QString &)
{
    useFolderNames = pickedUseFolderNames;
    return pickedFolder;
}

void FakeArchiveServices::filesInFolderOpen(const QStringList &names, const QString &folder, int, QStatusBar *,
                                            CProgressBarEx *)
{
    actions.append({QStringLiteral("open"), names, folder});
}

void FakeArchiveServices::filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *,
                                            CProgressBarEx *)
{
    actions.append({QStringLiteral("play"), names, folder});
}

void FakeArchiveServices::filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *,
                                            CProgressBarEx *)
{
    actions.append({QStringLiteral("view"), names, folder});
}

void FakeArchiveServices::filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *,
                                                      QStatusBar *, CProgressBarEx *)
{
    actions.append({QStringLiteral("properties"), names, folder});
}

void FakeArchiveServices::workWithArchiveShow(const QString &archivePath)
{
    workWith.append(archivePath);
}

// --- test base -----------------------------------------------------------------

void ArchiveTest::SetUp()
{
    // A failed assertion here returns at once, and googletest then skips the test body.
    WinePrefixTest::SetUp();
    m_work = QStringLiteral("C:\\Work\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(m_work));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
}

// Uses EXPECT because ASSERT cannot return from a function with a result; the path comes back even
// if writing failed.
QString ArchiveTest::makeZip(const QString &name, const QList<ZipSpec> &entries)
{
    const QString path = work(name);
    EXPECT_TRUE(Zip_Write(host(path), entries)) << name.toStdString();
    return path;
}

// Reads only the first listed archive; if nothing was listed, the result is empty, with no message
// box.
QStringList ArchiveTest::entryNames(const QString &archive)
{
    CZIP lister;
    lister.boolErrorMessages_Show = false;
    lister.sZIPFile(archive);
    lister.GetItems();
    QStringList names;
    if (!lister.colZIPContents.isEmpty())
        for (const auto &item : lister.colZIPContents.first()->varZIPItems())
            names.append(item->FullName());
    return names;
}

// An empty second name keeps the fixture's own. If the source cannot be opened, the failure is
// recorded and an empty file is still written.
QString ArchiveTest::copyRar(const QString &fixture, const QString &as)
{
    const QString path = work(as.isEmpty() ? fixture : as);
    QFile source(RarFixture_HostPath(fixture));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << fixture.toStdString();
    EXPECT_TRUE(WinePrefixFixture::writeFile(path, source.readAll()));
    return path;
}

bool ArchiveTest::fileThere(const QString &programPath) const
{
    return QFileInfo(host(programPath)).isFile();
}

// Sorted because QDirIterator promises no order. Folders are left out, so an empty one goes
// unnoticed, while hidden files do appear; root/sub/a.txt is returned as sub/a.txt.
QStringList ArchiveTest::filesBelow(const QString &hostFolder)
{
    QStringList files;
    const QDir root(hostFolder);
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    files.sort();
    return files;
}
