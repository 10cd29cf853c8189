/*
 * Takes archives with escaping names, links or cut-off ends through the archive window's double
 * click, its popup menu and the image preview, and checks where files end up. Apart from the
 * preview test, each test lists the files outside the temporary folder before and after the
 * action, so that a file written anywhere else on the prefix's C: drive shows as a difference. A
 * ZIP built here and a RAR fixture go through the same steps in one loop. Answers to message boxes
 * are planned before the action that raises them.
 */
#include "ArchiveWindowTestSupport.h"

#include "common/modMessages.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "archivewindow/frmZIP_WorkWith.h"
#include "ui/modStatusBar.h"
#include "ui/modZIPItemsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace tarvo_test_ArchiveWindowHostile {

namespace {

// Broken and hostile archives through the archive window's own actions.
class ArchiveWindowHostileTest : public ArchiveWindowTest
{
protected:

    QString primary() const
    {
        // A missing panel gives an empty text, so a comparison with an expected message fails
        // instead of crashing.
        CStatusBarPanel *p = StatusBar_Panel(window->stsbarFormControl, QStringLiteral("Primary"));
        return p ? p->text() : QString();
    }

    QString copyRar(const QString &fixture)
    {
        QFile source(QStringLiteral(TARVO_ARCHIVE_FIXTURES "/") + fixture);
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << fixture.toStdString();
        const QString path = work(fixture);
        EXPECT_TRUE(WinePrefixFixture::writeFile(path, source.readAll()));
        return path;
    }

    // Every file below the prefix's C: drive but the program's temporary folder.
    QStringList filesOutsideTemp() const
    {
        QStringList files;
        const QString temp = QDir::cleanPath(host(TempFolder));
        const QString root = QDir::cleanPath(host(QStringLiteral("C:\\")));
        // The separator is added to the temporary folder before comparing, so that a sibling such
        // as Temp2 isn't mistaken for a part of Temp. cleanPath has removed any trailing one,
        // which keeps it from being doubled.
        for (const QString &f : filesBelow(root))
            if (!(root + QLatin1Char('/') + f).startsWith(temp + QLatin1Char('/')))
                files.append(f);
        return files;
    }

    QString hostileZip()
    {
        // A ZIP stores the target of a symbolic link as the entry's data, so this link points up
        // and out of whatever folder it is extracted to.
        ZipSpec link;
        link.name = "link.txt";
        link.data = "../../../../../etc/passwd";
        link.kind = ZipSpec::Symlink;
        // One entry for each way out: parent folders, a drive path, a rooted path and the link.
        // good.txt is an ordinary entry among them.
        return makeZip(QStringLiteral("hostile.zip"),
                       {ZipSpec::file("..\\..\\evil.txt", "dots"), ZipSpec::file("C:\\Windows\\win.ini", "drive"),
                        ZipSpec::file("/abs.jpg", "\xFF\xD8 abs"), link, ZipSpec::file("good.txt", "good")});
    }

};

} // namespace

TEST_F(ArchiveWindowHostileTest, OpeningHostileEntriesWritesOnlyIntoTempAndOpensWhatWasWritten)
{
    for (const QString &archive : {hostileZip(), copyRar(QStringLiteral("hostile.rar"))}) {
        SCOPED_TRACE(archive.toStdString());
        // The recorder outlives the loop's rounds, and the check for exactly one action below
        // would count the ZIP's again in the RAR's round.
        services.actions.clear();
        // Taken before the window opens, so files written while the archive is merely being listed
        // are caught as well.
        const QStringList before = filesOutsideTemp();
        frmZIP_WorkWith &w = open(archive);
        ASSERT_GT(w.lvwZIPItemsControl->count(), 0);
        w.lvwZIPItemsControl->selectAll();
        boxes.plan(vbYes); // several items: go on
        emit w.lvwZIPItemsControl->dblClick();
        processEvents();

        ASSERT_EQ(services.actions.size(), 1);
        const auto &action = services.actions.first();
        EXPECT_EQ(action.kind, QStringLiteral("open"));
        EXPECT_TRUE(action.folder.startsWith(TempFolder, Qt::CaseInsensitive)) << action.folder.toStdString();
        // Every name handed on is a plain file name that the extraction wrote there.
        for (const QString &name : action.names) {
            EXPECT_FALSE(name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) ||
                         name.contains(QLatin1String("..")) || name.contains(QLatin1Char(':')))
                << name.toStdString();
            const QFileInfo written(host(action.folder + name));
            EXPECT_TRUE(written.isFile()) << name.toStdString();
            // isFile follows a link and is true for one that leads to a file, so a link needs this
            // check of its own.
            EXPECT_FALSE(written.isSymLink()) << name.toStdString();
        }
        EXPECT_EQ(filesOutsideTemp(), before);
        window.reset();
    }
}

TEST_F(ArchiveWindowHostileTest, ExtractingWithFolderNamesKeepsEveryFileInTheTarget)
{
    for (const QString &archive : {hostileZip(), copyRar(QStringLiteral("hostile.rar"))}) {
        SCOPED_TRACE(archive.toStdString());
        // Both archives have the base name "hostile", so the RAR's round extracts into the same
        // hostile-out folder as the ZIP's.
        const QString target = work(QFileInfo(host(archive)).completeBaseName() + QStringLiteral("-out\\"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
        // In the second round this list already contains the ZIP's extracted files, so added ends
        // up with just the names that the RAR brought in.
        const QStringList before = filesOutsideTemp();
        frmZIP_WorkWith &w = open(archive);
        w.lvwZIPItemsControl->selectAll();
        services.pickedFolder = target;
        services.pickedUseFolderNames = true;
        boxes.plan({vbYes, vbOK, vbOK});
        // The menu choice, the folder and the box answers have to be in place before the right
        // click, which sets off the whole extraction.
        choosePopupCaption(QStringLiteral("E&xtract..."));
        emit w.lvwZIPItemsControl->mouseUp(Qt::RightButton, Qt::NoModifier, QPoint());
        processEvents();

        const QString targetHost = QDir::cleanPath(host(target));
        const QString root = QDir::cleanPath(host(QStringLiteral("C:\\")));
        QStringList added;
        for (const QString &f : filesOutsideTemp())
            if (!before.contains(f))
                added.append(f);
        // With no new files the loop below would pass without checking anything.
        ASSERT_FALSE(added.isEmpty());
        for (const QString &f : added) {
            EXPECT_TRUE((root + QLatin1Char('/') + f).startsWith(targetHost + QLatin1Char('/'))) << f.toStdString();
            EXPECT_FALSE(QFileInfo(root + QLatin1Char('/') + f).isSymLink()) << f.toStdString();
        }
        window.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/passwd.tarvo")));
}

TEST_F(ArchiveWindowHostileTest, TruncatedArchivesShowTheErrorAndNothingIsWritten)
{
    const QString zip = makeZip(QStringLiteral("whole.zip"), {ZipSpec::file("a.txt", QByteArray(3000, 'a')),
                                                              ZipSpec::file("b.txt", QByteArray(3000, 'b'))});
    QFile file(host(zip));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The end record of a ZIP takes 22 bytes when it has no comment, so cutting 30 removes it and
    // also part of the directory entries before it.
    file.resize(file.size() - 30); // the end of the central directory is gone
    file.close();
    for (const QString &archive : {zip, copyRar(QStringLiteral("truncated.rar"))}) {
        SCOPED_TRACE(archive.toStdString());
        const QStringList before = filesOutsideTemp();
        frmZIP_WorkWith &w = open(archive);
        // Either outcome is accepted, since a reader may reject a cut-off archive outright or list
        // the entries it can still find. In the first case the status bar must say so; in the
        // second at least one message box must appear.
        if (w.ZIPState().colZIPContents.isEmpty()) {
            EXPECT_EQ(primary(), QStringLiteral("An error occurred getting zip contents."));
            EXPECT_EQ(w.lvwZIPItemsControl->count(), 0);
        } else {
            // Listed as far as it goes: opening what is there reports its failure.
            w.lvwZIPItemsControl->selectAll();
            boxes.plan({vbYes, vbOK, vbOK, vbOK});
            emit w.lvwZIPItemsControl->dblClick();
            processEvents();
            EXPECT_GT(boxes.count(), 0);
        }
        EXPECT_EQ(filesOutsideTemp(), before);
        window.reset();
    }
}

TEST_F(ArchiveWindowHostileTest, ThePreviewShowsOnlyTheFileTheExtractionWrote)
{
    frmZIP_WorkWith &w = open(hostileZip());
    const CZIPFileList &listings = w.ZIPState().colZIPContents;
    ASSERT_FALSE(listings.isEmpty());
    int absKey = -1;
    // The key is looked up by name so that the test doesn't depend on how the listing numbers its
    // entries. The entry was stored as /abs.jpg, and the listing gives its file name without the
    // slash.
    for (const auto &item : listings.first()->varZIPItems())
        if (item->sFilename.compare(QLatin1String("abs.jpg"), Qt::CaseInsensitive) == 0)
            absKey = item->lngKey;
    // Still -1 when no entry matched, and the preview would then be asked for a key that doesn't
    // exist.
    ASSERT_GE(absKey, 0);
    QLabel image;
    // The entry's data starts with the two bytes that open a JPEG, but no image follows them.
    lvwZIPItems_ImagePreview_Show({QString::number(absKey)}, true, listings, 1, &image, nullptr, nullptr);
    // Not a decodable picture: the control stays hidden, and the extracted
    // copy is inside the temporary folder.
    EXPECT_FALSE(image.isVisibleTo(nullptr) && !image.pixmap().isNull());
    // Searches the whole C: drive of the prefix by name, so a copy at its root, where the entry's
    // leading slash points, would be found.
    EXPECT_TRUE(filesOutsideTemp().filter(QStringLiteral("abs.jpg")).isEmpty());
}

} // namespace tarvo_test_ArchiveWindowHostile
