// The scenery parameters window: view and edit modes, OK and Cancel, and
// the lines the library keeps for itself.
#include "support/ScriptedMsgBox.h"

#include "simconfig/CSceneryCfgMgr.h"
#include "ui/frmSceneryParameters.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tarvo_test_SceneryParameters {

namespace {

// Runs the window without a user: the installed runner stands in for the modal loop, checks the
// window, types and clicks. A test steers it through typed, clickOK and readOnlyExpected, which
// have to be set before the dialog is asked for.
class SceneryParametersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SceneryParameters_Window_Install();
        previous = CFormBase::ModalRunner_Install([this](CFormBase *window) {
            auto *w = static_cast<frmSceneryParameters *>(window);
            EXPECT_EQ(w->txtParameters->isReadOnly(), readOnlyExpected);
            titles << w->windowTitle();
            // A null string leaves the text as the window filled it; an empty but non-null one
            // would clear it.
            if (!typed.isNull())
                w->txtParameters->setPlainText(typed);
            (clickOK ? w->cmdOK : w->cmdCancel)->click();
        });
    }
    void TearDown() override
    {
        // The runner holds a pointer to this fixture, so it must not outlive the test.
        CFormBase::ModalRunner_Install(previous);
        CSceneryCfgMgr::SceneryParametersDialog_Install(nullptr);
    }
    CFormBase::ModalRunner previous;
    ScriptedMsgBox boxes;
    CSceneryCfgMgr mgr;
    QString typed;
    bool clickOK = true;
    bool readOnlyExpected = true;
    QStringList titles;
};

TEST_F(SceneryParametersTest, ViewModeGivesTheLinesTrimmedOrTheSameList)
{
    auto given = std::make_shared<QStringList>(QStringList{"  Exclude=1 ", "", "Texture_ID=3"});
    auto result = mgr.SceneryParameters_ShowDialog(0, given);
    // Compares the pointers: OK gives a new list, while Cancel below gives back the very list
    // passed in.
    EXPECT_NE(result, given);
    EXPECT_EQ(*result, (QStringList{"Exclude=1", "Texture_ID=3"}));
    clickOK = false;
    EXPECT_EQ(mgr.SceneryParameters_ShowDialog(0, given), given);
    EXPECT_EQ(titles, (QStringList{"Scenery Parameters", "Scenery Parameters"}));
}

TEST_F(SceneryParametersTest, EditModeSplitsAtAnyLineEnd)
{
    readOnlyExpected = false;
    auto given = std::make_shared<QStringList>(QStringList{"Exclude=1"});
    // Mixes both line ends, a blank line and outer spaces; three trimmed lines remain.
    typed = "Exclude=2\nTexture_ID=4\r\n\r\n  Extra=x  ";
    EXPECT_EQ(*mgr.SceneryParameters_ShowDialog(1, given), (QStringList{"Exclude=2", "Texture_ID=4", "Extra=x"}));
    // Text of nothing but blanks gives an empty list, not a null one.
    typed = "   \n";
    EXPECT_TRUE(mgr.SceneryParameters_ShowDialog(1, given)->isEmpty());
    EXPECT_EQ(titles.value(0), "Edit Optional Scenery Parameters");
}

TEST_F(SceneryParametersTest, LinesTheLibraryKeepsAreRefused)
{
    // Case is ignored, and so are blanks inside a name: "La yer" counts as Layer and "Re\tmote" as
    // Remote. A section header is refused as well.
    for (const QString &text : {QString("[Area.005]"), QString("Layer=3"), QString(" local = x"), QString("ACTIVE=FALSE"),
                               QString("La yer=3"), QString("Re\tmote = x")}) {
        SCOPED_TRACE(text.toStdString());
        QStringList lines;
        QString refusal;
        // The good first line does not help: one refused line refuses the whole text.
        EXPECT_FALSE(frmSceneryParameters::Parameters_FromText("Exclude=1\n" + text, lines, refusal));
        EXPECT_FALSE(refusal.isEmpty());
    }
    QStringList lines;
    QString refusal;
    // Names are compared whole, so "localised" passes although it begins with "local".
    EXPECT_TRUE(frmSceneryParameters::Parameters_FromText("Titles_Extra=1\nlocalised=2", lines, refusal));
    EXPECT_EQ(lines.size(), 2);

    // OK with a refused line keeps the window open with a message; Cancel then leaves the lines.
    readOnlyExpected = false;
    typed = "Layer=9";
    clickOK = true;
    // Built and shown directly, not through the runner, so that it can be examined while still
    // open after the refused OK.
    frmSceneryParameters window;
    window.Init(1, std::make_shared<QStringList>(QStringList{"Exclude=1"}));
    window.show();
    window.txtParameters->setPlainText(typed);
    window.cmdOK->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(window.isVisible());
    // The lines given to Init are untouched, since a refused text is not taken over.
    EXPECT_EQ(*window.mcolParameters, QStringList{"Exclude=1"});
    window.mboolPerformTrueUnload = true;
}

} // namespace

} // namespace tarvo_test_SceneryParameters
