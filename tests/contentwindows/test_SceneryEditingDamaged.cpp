// Saving the scenery library from the Edit Scenery window when the file is
// damaged or unusual, the disk is full, the file may not be written or
// another program changed it: every area survives and the list stays bound
// to the areas it shows.
#include "SceneryEditTestSupport.h"

#include "support/ChildProcess.h"

#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace tarvo_test_SceneryEditingDamaged {

class SceneryEditingDamagedTest : public SceneryEditTest
{
protected:
    // The library on disk as a fresh load reads it: "title|layer|local" per
    // area, ordered by layer.
    QStringList savedAreas() const
    {
        CSceneryCfgMgr library;
        library.SceneryCfg_Load();
        QList<CSceneryCfgItemPtr> list;
        for (const CSceneryCfgItemPtr &area : *library.colSceneryItems())
            list.append(area);
        std::stable_sort(list.begin(), list.end(),
                         [](const CSceneryCfgItemPtr &a, const CSceneryCfgItemPtr &b) { return a->intLayer < b->intLayer; });
        QStringList out;
        for (const CSceneryCfgItemPtr &area : list)
            out << area->sTitle + QLatin1Char('|') + QString::number(area->intLayer) + QLatin1Char('|') + area->sLocal;
        return out;
    }

    static QStringList titlesOf(const QStringList &areas)
    {
        QStringList titles;
        for (const QString &area : areas)
            titles << area.section(QLatin1Char('|'), 0, 0);
        titles.sort();
        return titles;
    }

    int rowOf(const QString &title) const
    {
        for (int row = 0; row < list().count(); ++row)
            if (list().item(row)->text() == title)
                return row;
        return -1;
    }
};

// Damaged and unusual libraries: each is opened, one area is moved up and
// the library saved. No area is lost, every area keeps its title and folder,
// and the layers run 1..N.
TEST_F(SceneryEditingDamagedTest, MoveUpAndSaveKeepEveryAreaOfAnUnusualLibrary)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        QStringList titles; // every area's title, as the file has it
    };
    const QByteArray general = "[General]\r\nTitle=FSX World Scenery\r\nDescription=FSX Scenery Data\r\n";
    const QList<Case> cases = {
        {"duplicate area numbers",
         general + "[Area.002]\r\nTitle=One\r\nLocal=Scenery\\One\r\nLayer=1\r\n"
                   "[Area.002]\r\nTitle=Two\r\nLocal=Scenery\\Two\r\nLayer=2\r\n"
                   "[Area.002]\r\nTitle=Three\r\nLocal=Scenery\\Three\r\nLayer=3\r\n",
         {"One", "Two", "Three"}},
        {"missing area numbers and layers out of order",
         general + "[Area.010]\r\nTitle=High\r\nLocal=Scenery\\High\r\nLayer=30\r\n"
                   "[Area.001]\r\nTitle=Low\r\nLocal=Scenery\\Low\r\nLayer=2\r\n"
                   "[Area.007]\r\nTitle=Middle\r\nLocal=Scenery\\Middle\r\nLayer=17\r\n",
         {"High", "Low", "Middle"}},
        {"duplicate and missing layers",
         general + "[Area.001]\r\nTitle=A\r\nLocal=Scenery\\A\r\nLayer=2\r\n"
                   "[Area.002]\r\nTitle=B\r\nLocal=Scenery\\B\r\nLayer=2\r\n"
                   "[Area.003]\r\nTitle=C\r\nLocal=Scenery\\C\r\n"
                   "[Area.004]\r\nTitle=D\r\nLocal=Scenery\\D\r\nLayer=4\r\n",
         {"A", "B", "C", "D"}},
        {"a file cut short inside an area",
         general + "[Area.001]\r\nTitle=Whole\r\nLocal=Scenery\\Whole\r\nLayer=1\r\n"
                   "[Area.002]\r\nTitle=Second\r\nLocal=Scenery\\Second\r\nLayer=2\r\n"
                   "[Area.003]\r\nTitle=Cut\r\nLocal=Scen",
         {"Whole", "Second", "Cut"}},
        {"separators, dots and control characters in titles and folders",
         general + "[Area.001]\r\nTitle=a/b\\c\r\nLocal=..\\..\\Outside\r\nLayer=1\r\n"
                   "[Area.002]\r\nTitle=..\r\nLocal=Addon Scenery/Slash\r\nLayer=2\r\n"
                   "[Area.003]\r\nTitle=Tab\there\x01\r\nLocal=Scenery\\Ctl\x02\r\nLayer=3\r\n",
         {"a/b\\c", "..", "Tab\there\x01"}},
        {"areas whose folders are missing",
         general + "[Area.001]\r\nTitle=Gone 1\r\nLocal=Addon Scenery\\Gone 1\r\nLayer=1\r\n"
                   "[Area.002]\r\nTitle=Gone 2\r\nLocal=Addon Scenery\\Gone 2\r\nLayer=2\r\n",
         {"Gone 1", "Gone 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), c.text));
        open();
        ASSERT_EQ(list().count(), c.titles.size());
        // The bottom row is the area with the lowest priority.
        select({list().item(list().count() - 1)->text()});
        presenter().Scenery_MoveUp();
        drain();
        ASSERT_TRUE(presenter().boolEditableDataWasChanged);
        ASSERT_TRUE(presenter().Save());
        drain();

        const QStringList saved = savedAreas();
        QStringList expected = c.titles;
        expected.sort();
        EXPECT_EQ(titlesOf(saved), expected);
        for (int i = 0; i < saved.size(); ++i)
            EXPECT_EQ(saved[i].section(QLatin1Char('|'), 1, 1).toInt(), i + 1) << saved[i].toStdString();
        EXPECT_EQ(list().count(), c.titles.size());
        boxes.plan(vbNo);
        delete window.data();
    }
}

// A line break typed or pasted into a box would start a new line in the file:
// the text after it would be read as a section or a key of its own at the
// next load.
TEST_F(SceneryEditingDamagedTest, ALineBreakInATitleNeverSplitsTheLibrary)
{
    write(areas(3));
    open();
    select({"Area 2"});
    const QString injected = QStringLiteral("Field\r\n[Area.900]\r\nTitle=Injected\r\nLayer=1");
    window->txtSceneryLibraryTitle->setFocus();
    window->txtSceneryLibraryTitle->selectAll();
    window->txtSceneryLibraryTitle->insert(injected);
    window->txtWorldTitle->setText(QStringLiteral("World\n[Area.901]\nTitle=Also injected"));
    presenter().Scenery_EditableDataWasChanged();
    presenter().txtWorldTitle_Validate();
    presenter().txtSceneryLibraryTitle_Validate();
    presenter().Save();
    drain();

    // Each line break became a blank: one title, nothing read as a section.
    EXPECT_EQ(savedAreas(), QStringList({"Area 1|1|Addon Scenery\\Area 1",
                                         "Field [Area.900] Title=Injected Layer=1|2|Addon Scenery\\Area 2",
                                         "Area 3|3|Addon Scenery\\Area 3"}));
    CSceneryCfgMgr library;
    library.SceneryCfg_Load();
    EXPECT_EQ(library.sWorldTitle(), "World [Area.901] Title=Also injected");
    EXPECT_EQ(window->txtSceneryLibraryTitle->text(), "Field [Area.900] Title=Injected Layer=1");
}

// A save cut short by a full disk renumbers nothing the list relies on: each
// row still shows, and edits, the area it names.
TEST_F(SceneryEditingDamagedTest, AfterASaveOnAFullDiskEachRowStillShowsItsOwnArea)
{
    write(areas(5));
    open();
    select({"Area 4"});
    presenter().Scenery_MoveUp();
    drain();
    const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    ChildProcessLimits full;
    full.fileSizeLimit = 100;
    boxes.plan({vbCancel, vbNo}); // the error reporter, then no restore
    const int result = ChildProcess_Run(full, [&] {
        int failed = 0;
        if (presenter().Save())
            failed |= 1;
        drain();
        if (!presenter().boolEditableDataWasChanged)
            failed |= 2;
        for (const QString &title : {QStringLiteral("Area 4"), QStringLiteral("Area 5"), QStringLiteral("Area 1")}) {
            select({title});
            if (presenter().mCSceneryCfgItem->sTitle != title || window->txtSceneryLibraryTitle->text() != title)
                failed |= 4;
        }
        return failed;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
}

// Opens the test's folders to every user, so that a child running as an
// ordinary user reaches the library but may not write beside it.
void sceneryOpenTreeToOthers(const QString &hostRoot)
{
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(hostRoot, open);
    QDirIterator it(hostRoot, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink())
            QFile::setPermissions(info.filePath(),
                                  info.isDir() ? open
                                               : open & ~QFileDevice::Permissions(QFile::ExeOwner | QFile::ExeGroup |
                                                                                   QFile::ExeOther));
    }
}

// A library the user may not write (another user's file in another user's
// folder, with and without its read-only mark): Save says so, writes
// nothing, and the edits stay on offer.
TEST_F(SceneryEditingDamagedTest, ALibraryTheUserMayNotWriteIsLeftWholeAndTheEditsStay)
{
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked read-only" : "another user's");
        write(areas(3));
        open();
        select({"Area 1"});
        presenter().Scenery_MoveUp();
        drain();
        const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
        sceneryOpenTreeToOthers(fx.rootHostPath());
        const QString host = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
        if (marked) {
            ASSERT_TRUE(QFile::setPermissions(host, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        ChildProcessLimits nobody;
        nobody.asNobody = true;
        // Yes to writing over a read-only file, then Cancel and No to whatever the failure asks.
        boxes.plan(marked ? std::initializer_list<int>{vbYes, vbCancel, vbNo} : std::initializer_list<int>{vbCancel, vbNo});
        const int result = ChildProcess_Run(nobody, [&] {
            int failed = 0;
            if (presenter().Save())
                failed |= 1;
            drain();
            if (!presenter().boolEditableDataWasChanged || !window->cmdSave->isEnabled())
                failed |= 2;
            if (primary() != QStringLiteral("Could not save scenery information to the scenery configuration file."))
                failed |= 4;
            return failed;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
        ASSERT_TRUE(QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner));
        boxes.plan(vbNo);
        delete window.data();
    }
}

// The library changed by another program after the window read it: No keeps
// the other program's file and the window's edits; Yes writes the window's
// library and keeps the other program's file as the backup.
TEST_F(SceneryEditingDamagedTest, ALibraryChangedByAnotherProgramIsWrittenOnlyOnYes)
{
    write(areas(3));
    open();
    select({"Area 1"});
    presenter().Scenery_MoveUp();
    drain();
    write(areas(4), true);
    const QByteArray theirs = WinePrefixFixture::readFile(fx.sceneryCfgPath());

    boxes.plan(vbNo);
    EXPECT_FALSE(presenter().Save());
    drain();
    EXPECT_EQ(boxes.last().title, "Confirm Update");
    EXPECT_TRUE(boxes.last().prompt.startsWith("Another process has modified the scenery configuration file."));
    EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), theirs);
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_EQ(primary(), "Could not save scenery information to the scenery configuration file.");

    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Save());
    drain();
    EXPECT_EQ(savedAreas(), QStringList({"Area 2|1|Addon Scenery\\Area 2", "Area 1|2|Addon Scenery\\Area 1",
                                         "Area 3|3|Addon Scenery\\Area 3"}));
    QString backup = fx.sceneryCfgPath();
    backup.chop(3);
    EXPECT_EQ(WinePrefixFixture::readFile(backup + QStringLiteral("tvb")), theirs);
}
} // namespace tarvo_test_SceneryEditingDamaged
