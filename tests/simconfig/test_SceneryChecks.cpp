// Checks of scenery library values and of one area's folders.
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tarvo_test_SceneryChecks {

namespace {

// Every test writes a scenery library into the Wine prefix, reads it back through a new manager
// and then asks that manager about titles, locations, the world or an area's folders. load() has
// to run first, as mgr is null until then. The checks answer with a bool and leave the details
// behind, either in the caller's message or in the manager's error code and result lines.
class SceneryChecksTest : public WinePrefixTest
{
protected:
    void load(const QByteArray &content)
    {
        // Library texts are written here with bare \n and reach the disk as \r\n. A text that
        // already held \r\n would end up with \r\r\n.
        QByteArray text = content;
        text.replace("\n", "\r\n");
        ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), text));
        // A second load in the same test starts from a new manager, so nothing of the first
        // library carries over.
        mgr = std::make_unique<CSceneryCfgMgr>();
        ASSERT_TRUE(mgr->SceneryCfg_Load());
    }
    // Takes the first area whose title matches exactly, letter case included. Callers dereference
    // the result at once, so the title has to be in the loaded library.
    CSceneryCfgItemPtr areaTitled(const QString &title) const
    {
        for (const auto &it : *mgr->colSceneryItems())
            if (it->sTitle == title)
                return it;
        return nullptr;
    }
    std::unique_ptr<CSceneryCfgMgr> mgr;
};

// Area numbers 1, 7 and 9 differ from layers 1, 2 and 3, so a message that mixed up number and
// priority would show. Priority counts down from the top layer: layer 3 is priority 1 and layer 2
// is priority 2.
const QByteArray Library = "[General]\nTitle=World\nDescription=D\n\n"
                           "[Area.001]\nTitle=Default Terrain\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\nRequired=TRUE\n\n"
                           "[Area.007]\nTitle=Addon Scenery\nLocal=Addon Scenery\nLayer=2\nActive=TRUE\nRequired=FALSE\n\n"
                           "[Area.009]\nTitle=Gone\nLocal=Addon Scenery\\Gone\nLayer=3\nActive=FALSE\nRequired=FALSE\n";

TEST_F(SceneryChecksTest, TitlesAndLocations)
{
    load(Library);
    QString message;
    // False means refused. True can still come with a note, so the message has to be read in both
    // cases.
    EXPECT_FALSE(mgr->Validate_SceneryAreaTitle("   ", message));
    EXPECT_EQ(message, "Please provide a title for this scenery area.");
    EXPECT_TRUE(mgr->Validate_SceneryAreaTitle("Addon Scenery", message));
    EXPECT_EQ(message, "Note: scenery area 7 (priority 2) also has this title.");
    // The key names the area being edited, which is left out of the search for equal titles. The
    // message still held the note of the call before, so the empty text also shows that it is
    // cleared.
    EXPECT_TRUE(mgr->Validate_SceneryAreaTitle("Addon Scenery", message, areaTitled("Addon Scenery")->lngKey));
    EXPECT_EQ(message, "");

    EXPECT_FALSE(mgr->Validate_SceneryLocation(" ", message));
    EXPECT_EQ(message, "Please provide a location for this scenery area.");
    EXPECT_TRUE(mgr->Validate_SceneryLocation("Addon Scenery\\Nowhere", message));
    EXPECT_EQ(message, "Note: scenery location does not exist.");
    // A relative location is under the simulator folder: it exists.
    EXPECT_TRUE(mgr->Validate_SceneryLocation("Scenery\\World\\scenery", message));
    EXPECT_EQ(message, "");
    // Covered by another area, even though its folder is missing.
    EXPECT_TRUE(mgr->Validate_SceneryLocation("Addon Scenery\\Gone", message));
    // The missing folder gets no note of its own here: the area that covers the location is what
    // is reported. Area 9 has the top layer, hence priority 1.
    EXPECT_EQ(message, "Note: scenery area 9 (priority 1) also covers this location.");

    EXPECT_FALSE(mgr->Validate_SceneryWorldTitle(" ", message));
    EXPECT_EQ(message, "Please provide a title for the scenery world.");
    EXPECT_FALSE(mgr->Validate_SceneryWorldDescription("", message));
    EXPECT_EQ(message, "Please provide a description for the scenery world.");
    EXPECT_TRUE(mgr->Validate_SceneryActive(false, message));
}

// An empty title passes as long as the library has an area. With a description alone it fails.
TEST_F(SceneryChecksTest, TheWorldNeedsATitleOrAreas)
{
    load("[General]\nTitle=\n\n[Area.001]\nTitle=A\nLocal=Scenery\\World\nLayer=1\nActive=TRUE\n");
    EXPECT_TRUE(mgr->Verify_World());
    load("[General]\nTitle=\nDescription=x\n");
    EXPECT_FALSE(mgr->Verify_World());
    QFile::remove(WinePrefixFixture::hostPath(fx.sceneryCfgPath()));
    EXPECT_FALSE(mgr->Verify_World());
}

TEST_F(SceneryChecksTest, AreaHealth)
{
    // Empty gets a scenery subfolder without files and NoSub gets no such subfolder. The folder of
    // Gone is not made.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + "Addon Scenery\\Empty\\scenery\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + "Addon Scenery\\NoSub\\"));
    load(Library + "\n[Area.010]\nTitle=Empty\nLocal=Addon Scenery\\Empty\nLayer=4\nActive=TRUE\n\n"
                   "[Area.011]\nTitle=NoSub\nLocal=Addon Scenery\\NoSub\nLayer=5\nActive=TRUE\n");
    struct Case {
        QString title;
        int code;
        int lines;
    };
    // An area can have several findings but only one code: Gone yields two lines, yet its code 4
    // is that of the missing folder.
    const Case cases[] = {
        {"Default Terrain", 0, 0},
        {"Addon Scenery", 0, 0}, // its own Scenery subfolder may be empty
        {"Gone", 4, 2},          // folder missing and disabled
        {"Empty", 3, 1},
        {"NoSub", 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // One manager checks all five areas, and the exact line counts hold only because each
        // check starts with an empty result list.
        const bool ok = mgr->Verify_SceneryArea(*areaTitled(c.title));
        EXPECT_EQ(ok, c.code == 0);
        EXPECT_EQ(mgr->enumErrorCode, c.code);
        EXPECT_EQ(mgr->colVerificationResults.size(), c.lines);
    }
    // The loop ended with NoSub, so Gone is checked again to have its lines in the results.
    mgr->Verify_SceneryArea(*areaTitled("Gone"));
    EXPECT_TRUE(mgr->colVerificationResults.value(0).startsWith("- The scenery area folder does not exist. The folder '"));
    EXPECT_EQ(mgr->colVerificationResults.value(1),
              "- This scenery layer is disabled. It will not appear in Flight Simulator until it is enabled in the "
              "Configuration tab.");

    QPlainTextEdit box;
    // Checked first so that the manager's results belong to this area and no longer to Gone.
    mgr->Verify_SceneryArea(*areaTitled("Default Terrain"));
    mgr->Verify_SceneryArea_Report(*areaTitled("Default Terrain"), &box, true);
    EXPECT_EQ(box.toPlainText().remove(QLatin1Char('\r')), "Scenery Area Configuration Report for 'Default Terrain'\n"
                                 "No scenery area configuration problems were detected.\n");
}

} // namespace

} // namespace tarvo_test_SceneryChecks
