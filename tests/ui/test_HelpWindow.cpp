#include "common/HTMLHelp.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"
#include "ui/frmHelp.h"

#include <QTextBrowser>
#include <gtest/gtest.h>

namespace tarvo_test_HelpWindow {

namespace {

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = HelpFilePath;
        HelpFilePath = QStringLiteral("Z:\\tmp\\Tarvo\\TARVOPRO.CHM");
        window = HelpWindow_Install();
    }
    void TearDown() override
    {
        window->hide();
        HelpService_Install(nullptr);
        MsgBox_HelpHandler_Set({});
        HelpFilePath = saved;
    }
    QString saved;
    frmHelp *window = nullptr;
};

TEST_F(HelpTest, TopicNumbersOpenTheirPagesAndUnknownOnesTheContents)
{
    struct Case {
        int topic;
        const char *page;
    };
    for (const Case c : {Case{1230, "picker.html"}, Case{5000, "simulator.html"}, Case{1060, "install.html#pages"},
                         Case{4242, "index.html"}}) {
        HelpTopic_Show(c.topic);
        EXPECT_EQ(window->CurrentPage(), QString::fromLatin1(c.page)) << c.topic;
        EXPECT_FALSE(window->isHidden());
        EXPECT_FALSE(window->txtHelp->toPlainText().isEmpty()) << c.topic;
    }
    HelpContents_Show();
    EXPECT_EQ(window->CurrentPage(), "index.html");
    EXPECT_TRUE(window->txtHelp->toPlainText().contains("Installing an add-on"));
}

TEST_F(HelpTest, EveryMappedTopicHasAPageWithText)
{
    for (int topic = 1000; topic <= 6000; ++topic) {
        const QString page = frmHelp::Topic_Page_Get(topic);
        if (page.isEmpty())
            continue;
        window->showTopic(topic);
        EXPECT_TRUE(window->txtHelp->toPlainText().size() > 40) << topic;
    }
}

TEST_F(HelpTest, AMessageBoxHelpButtonOpensTheTopic)
{
    MsgBox_Help_Invoke(1290);
    EXPECT_EQ(window->CurrentPage(), "database.html");
}

TEST_F(HelpTest, AnotherHelpFileKeepsItsWarnings)
{
    ScriptedMsgBox boxes;
    HTMLHelp help;
    help.CHMFile = "Z:\\tmp\\Other.chi";
    help.HHDisplayTopicID();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Z:\\tmp\\Other.chi is not a valid HTML Help file.");
    EXPECT_EQ(boxes.last().title, "HTML Help Class");
    help.CHMFile = "Z:\\tmp\\no-such-folder\\Other.CHM";
    help.HHDisplayContents();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().prompt.startsWith("The file Z:\\tmp\\no-such-folder\\Other.CHM does not exist."));
    EXPECT_EQ(help.HHWndHandle(), 0);

    help.CHMFile = "z:\\TMP\\tarvo\\tarvopro.chm"; // the program's own, any case
    help.HHTopicID = 1300;
    help.HHDisplayTopicID();
    EXPECT_EQ(help.HHWndHandle(), 1);
    EXPECT_EQ(window->CurrentPage(), "options.html");
    EXPECT_EQ(boxes.count(), 2);
}

} // namespace

} // namespace tarvo_test_HelpWindow
