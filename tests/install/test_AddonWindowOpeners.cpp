// The add-on texts of the lists and the warning a removal gives while the
// simulator runs.
#include "install/modAddonWindowOpeners.h"
#include "startup/modApp.h"
#include "startup/modSettingsLoadSave.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

namespace tarvo_test_AddonWindowOpeners {

TEST(AddonTexts, SourceTypesAndRatings)
{
    // Codes 3 and -1 sit just past either end of the named range 0 to 2 and must give an empty
    // text, not "Unknown".
    const std::pair<qint32, const char *> sources[] = {{0, "Unknown"}, {1, "Installed"}, {2, "Imported"},
                                                       {3, ""},        {-1, ""}};
    for (const auto &[code, text] : sources)
        EXPECT_EQ(AddonSourceType_Text_Get(code), QString::fromLatin1(text)) << code;
    // Zero stands for no rating and gets words of its own; 5 comes back as plain digits.
    EXPECT_EQ(AddonRating_Text_Get(0), QStringLiteral("(unrated)"));
    EXPECT_EQ(AddonRating_Text_Get(5), QStringLiteral("5"));
}

// Puts the global warning setting and the simulator probe under the test's control, and undoes
// both afterwards so other tests are unaffected.
class RemovalWarningTest : public ::testing::Test
{
protected:
    ScriptedMsgBox boxes;
    // Initialised when the fixture is constructed, so it holds the old value before SetUp
    // overwrites the global.
    bool m_setting = ShowRunningFSWarnings;
    bool running = true;

    void SetUp() override
    {
        ShowRunningFSWarnings = true;
        // The lambda reads the member on each call, so a test can change running midway. It
        // captures this, so TearDown must clear the probe before the fixture is destroyed.
        FlightSimulator_RunningProbe_Set([this] { return running; });
    }
    void TearDown() override
    {
        FlightSimulator_RunningProbe_Set(nullptr);
        ShowRunningFSWarnings = m_setting;
    }
};

TEST_F(RemovalWarningTest, AskedOnlyWhileTheSimulatorRunsAndTheSettingIsOn)
{
    boxes.plan(vbNo);
    EXPECT_FALSE(FSRunning_RemovalWarning_Show(false));
    // ASSERT stops the test here if no box was shown, since the checks below read the last one.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Removal Warning"));
    EXPECT_EQ(boxes.last().buttons, vbYesNo);
    EXPECT_EQ(boxes.last().icon, vbQuestion);
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Flight Simulator is running.  Continue anyway?\r\n\r\nThe removal process is about to "
                             "delete files that may be open by Flight Simulator. Close Flight Simulator now to prevent "
                             "any conflicts.  Do you want to continue?\r\n\r\nSelect Yes to continue with the removal "
                             "process, or select No to abort."));
    boxes.plan(vbYes);
    EXPECT_TRUE(FSRunning_RemovalWarning_Show(false));

    // Informing only: OK alone, and the removal goes on.
    EXPECT_TRUE(FSRunning_RemovalWarning_Show(true));
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Flight Simulator is running.\r\n\r\nThe removal process is about to delete files that "
                             "may be open by Flight Simulator. Close Flight Simulator now to prevent any conflicts."));

    // Each quiet case below turns off one condition alone: first the setting, then, with the
    // setting back on, the simulator.
    const int shown = boxes.count();
    ShowRunningFSWarnings = false;
    EXPECT_TRUE(FSRunning_RemovalWarning_Show(false));
    ShowRunningFSWarnings = true;
    running = false;
    EXPECT_TRUE(FSRunning_RemovalWarning_Show(false));
    // A true result could also come from an answered box; the unchanged count shows that neither
    // call opened one.
    EXPECT_EQ(boxes.count(), shown);
}

} // namespace tarvo_test_AddonWindowOpeners
