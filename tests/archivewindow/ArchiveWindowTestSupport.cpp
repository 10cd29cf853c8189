/*
 * Prepares the folders, archives and window that the archive window tests share. SetUp creates the
 * work and temporary folders inside the Wine prefix, makeZip and addonArchive write archives
 * there, and open shows a new window on one of them. The window is held by the fixture, so a
 * reference returned by open is valid only until the next open, a reset or TearDown.
 */
#include "ArchiveWindowTestSupport.h"

#include "startup/modGlobals_App.h"

#include <QDirIterator>
#include <QFile>

void ArchiveWindowTest::SetUp()
{
    UiTest::SetUp();
    ASSERT_TRUE(fx.isValid());
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work()));
    // TempFolder is a global of the program, so a value that is already set is kept.
    if (TempFolder.isEmpty())
        TempFolder = fx.programFolder() + QStringLiteral("Temp\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
}

QString ArchiveWindowTest::makeZip(const QString &name, const QList<ZipSpec> &entries)
{
    const QString path = work(name);
    EXPECT_TRUE(Zip_Write(host(path), entries)) << name.toStdString();
    return path;
}

QString ArchiveWindowTest::addonArchive()
{
    // The archives are built from the inside out, since each outer one stores the finished bytes
    // of the one within it.
    const QString deepest = makeZip(QStringLiteral("parts\\liveries.zip"),
                                    {ZipSpec::file("texture.red/fuselage.bmp", "BM red"),
                                     ZipSpec::file("texture.blue/fuselage.bmp", "BM blue")});
    QFile deepFile(host(deepest));
    EXPECT_TRUE(deepFile.open(QIODevice::ReadOnly));
    const QByteArray deepBytes = deepFile.readAll();
    const QString inner = makeZip(QStringLiteral("parts\\panel.zip"),
                                  {ZipSpec::file("panel/panel.cfg", "[Window Titles]\r\n"),
                                   ZipSpec::file("panel/gauges.cab", "MSCF"),
                                   ZipSpec::file("liveries.zip", deepBytes)});
    QFile innerFile(host(inner));
    EXPECT_TRUE(innerFile.open(QIODevice::ReadOnly));
    const QByteArray innerBytes = innerFile.readAll();
    ZipSpec readOnlyReadme = ZipSpec::file("Readme.txt", "Cessna 172 Skyhawk repaint\r\nInstall with Tarvo.\r\n");
    readOnlyReadme.readOnly = true;
    return makeZip(QStringLiteral("c172_skyhawk.zip"),
                   {readOnlyReadme, ZipSpec::file("Aircraft/C172/aircraft.cfg", "[fltsim.0]\r\ntitle=C172\r\n"),
                    ZipSpec::file("Aircraft/C172/model/c172.mdl", QByteArray(4000, 'm')),
                    ZipSpec::file("Pictures/cockpit.jpg", "\xFF\xD8\xFF jpeg"),
                    ZipSpec::file("Pictures/exterior.png", "\x89PNG"),
                    ZipSpec::file("Extras/panel.zip", innerBytes)});
}

QStringList ArchiveWindowTest::filesBelow(const QString &hostFolder)
{
    QStringList files;
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Skips the folder and its separator: for "/a/b" it cuts 4 + 1 characters, for "/a/b/" it
        // cuts 5 + 0, and "/a/b/c.txt" gives "c.txt" both times.
        files.append(path.mid(hostFolder.size() + (hostFolder.endsWith(QLatin1Char('/')) ? 0 : 1)));
    }
    files.sort();
    return files;
}

void ArchiveWindowTest::TearDown()
{
    // The window goes first, while the services and the prefix it was opened with still exist.
    window.reset();
    UiTest::TearDown();
}

frmZIP_WorkWith &ArchiveWindowTest::open(const QString &archive)
{
    // The new window is constructed before reset destroys an old one. A test that must not have
    // two at once resets the member itself first.
    window.reset(new frmZIP_WorkWith);
    window->msZIPFile_TopLevel = archive;
    window->Form_PrepareToShow();
    window->show();
    processEvents();
    return *window;
}
