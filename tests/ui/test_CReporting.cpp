// List reports: the HTML and text forms, escaping, encoding and line ends,
// the file name, the "Save Report As" choice, opening, and failed writes.
#include "ListTestSupport.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "common/modPaths.h"
#include "platform/TextFile.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/modCommonDialog.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace tarvo_test_CReporting {

namespace {

// The fixture wires a list of three columns and two rows to the report object and replaces its two
// ways out to the user. The Save As question is answered from dialogAnswer and dialogFilter and
// recorded in dialogs, and a request to open a file only adds its path to opened. Each test sets
// stored settings, runs ListViewToBasicReport and then compares these records, the stored settings
// and the bytes on disk.
class ReportTest : public ListSettingsTest
{
protected:
    WinePrefixFixture fx;
    ListView list;
    CListViewSupport model;
    QStatusBar bar;
    QStringList opened;
    struct DialogCall {
        QString title, filter, folder, fileName;
        // Holds the index as the dialog received it, so a test can check which form was
        // preselected.
        int filterIndex = 0;
    };
    QList<DialogCall> dialogs;
    // Empty counts as Cancel, so a test that expects a file from the dialog has to set it first.
    QString dialogAnswer;
    // The index counts from 1 through the filter's pairs: 1 is the text form, 2 the HTML form.
    int dialogFilter = 2;

    void SetUp() override
    {
        ListSettingsTest::SetUp();
        ASSERT_TRUE(fx.isValid());
        // The report prints a long date in the default locale, so the locale is fixed here and
        // today() gives the same text on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        list.setObjectName(QStringLiteral("lvwAddons"));
        model.lvwHost_Set(&list);
        model.sColumnHeadings_MainItemName = QStringLiteral("Name");
        // "Order" is not the last column.
        ListView_Columns_Build(&list, {"Name", "Order", "Author"}, QStringLiteral("Name"));
        // The two rows hold the hard characters: < > & " and ' must be escaped in HTML, and the ë
        // of the second row takes two bytes in UTF-8, so a wrong encoding shows in the bytes.
        addRow(QStringLiteral("Boeing <737> & \"Co\""), QStringLiteral("1"), QStringLiteral("J. O'Neil"));
        addRow(QStringLiteral("Cessna"), QStringLiteral("2"), QStringLiteral("Zoë"));
        CReporting &report = model.Reporting();
        report.lvwReportSource = &list;
        report.stsbarForm = &bar;
        report.sTitle = QStringLiteral("Addons");
        // Both hooks outlive the fixture and capture this, which is why TearDown has to remove
        // them.
        CReporting::FileOpener_Set([this](const QString &path) { opened.append(path); });
        CommonDialog_SaveAsRunner_Install(
            [this](const QString &title, const QString &filter, int &filterIndex, const QString &suggested) {
                // The call is recorded before the next line overwrites filterIndex, which is a
                // reference to the caller's value.
                dialogs.append({title, filter, Path_GetFolder(suggested), Path_GetFileName(suggested), filterIndex});
                filterIndex = dialogFilter;
                return dialogAnswer;
            });
    }
    void TearDown() override
    {
        CReporting::FileOpener_Set({});
        CommonDialog_SaveAsRunner_Install(nullptr);
        // -1 turns the simulated write failure off, also for a test that ended before doing so
        // itself.
        TextFile_SetWriteFailureAfterBytes(-1);
        ListSettingsTest::TearDown();
    }
    void addRow(const QString &name, const QString &order, const QString &author)
    {
        // The item's text is the first column and sub-items count from 1, so 1 is "Order" and 2 is
        // "Author".
        ListItem *item = list.addItem(name);
        item->setSubItem(1, order);
        item->setSubItem(2, author);
    }
    QString reportsFolder() const { return fx.programFolder() + QStringLiteral("Reports\\"); }
    QByteArray fileBytes(const QString &programPath) const
    {
        // The program works with Windows paths, which the prefix fixture maps to a host path. The
        // "<missing>" answer keeps an absent file apart from an empty one.
        QFile file(fx.hostPath(programPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString today() { return QLocale().toString(QDate::currentDate(), QLocale::LongFormat); }
};

} // namespace

TEST_F(ReportTest, AnAutomaticHtmlReportIsEscapedUtf8WithCrLfAndOpened)
{
    // A stored 1 means the path is not asked for, so the report goes straight to the Reports
    // folder.
    store(QStringLiteral("Reporting"), QStringLiteral("Prompt For Path"), QStringLiteral("1"));
    model.Reporting().sTitle = QStringLiteral("Addons <& friends>");
    StatusTexts status(&bar);
    ASSERT_TRUE(model.Reporting().ListViewToBasicReport());

    // The title enters the file name as it is; only the page gets the escaped form.
    const QString path = reportsFolder() + QStringLiteral("Addons <& friends> Report.htm");
    EXPECT_EQ(model.Reporting().sReportStorageFile, path);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(status.texts, QStringList{QStringLiteral("Report saved to '") + path + QStringLiteral("'.")});
    EXPECT_EQ(opened, QStringList{path});
    // The member holds a text, not a bool. This test stores no "Auto Open", and the report is
    // opened.
    EXPECT_EQ(model.Reporting().boolAutoOpenReport, QStringLiteral("True"));
    // The folder used is stored even though no dialog chose it.
    EXPECT_EQ(stored(QStringLiteral("Reporting"), QStringLiteral("Report Folder")), reportsFolder());

    const QString title = QStringLiteral("Addons &lt;&amp; friends&gt;");
    // "Order" has no cell in the heading or in the rows. The empty last element makes the join end
    // the file with a line end after </html>.
    const QStringList expected{
        "<html>",
        "",
        "<head>",
        "<meta http-equiv=\"Content-Language\" content=\"en-us\">",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
        "<title>" + title + "</title>",
        "</head>",
        "",
        "<body>",
        "",
        "<h2 align=\"center\">" + title + "</h2>",
        "<h3 align=\"center\">" + today() + "</h3>",
        "<table border=\"0\" width=\"100%\" id=\"table1\">",
        "    <tr>",
        "        <td><b>Name</b></td>",
        "        <td><b>Author</b></td>",
        "    </tr>",
        "    <tr>",
        "        <td>Boeing &lt;737&gt; &amp; &quot;Co&quot;</td>",
        "        <td>J. O&#39;Neil</td>",
        "    </tr>",
        "    <tr>",
        "        <td>Cessna</td>",
        "        <td>Zoë</td>",
        "    </tr>",
        "</table>",
        "",
        "<p>Total: 2 items<br>",
        "",
        "</body>",
        "",
        "</html>",
        "",
    };
    // Comparing bytes, not decoded text, also catches a byte order mark, a lone line feed or
    // another encoding.
    EXPECT_EQ(fileBytes(path), expected.join(QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ReportTest, ThePromptChoosesTheFileAndTheTextForm)
{
    // "Prompt For Path" missing reads 0: ask.
    dialogAnswer = fx.programFolder() + QStringLiteral("mine.txt");
    dialogFilter = 1;
    store(QStringLiteral("Reporting"), QStringLiteral("Auto Open"), QStringLiteral("False"));
    ASSERT_TRUE(model.Reporting().ListViewToBasicReport());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first().title, QStringLiteral("Save Report As"));
    EXPECT_EQ(dialogs.first().filter, QStringLiteral("Text Files (*.txt)|*.txt|HTML (*.htm)|*.htm"));
    // HTML is preselected, matching the .htm of the suggested name; the hook then answers 1.
    EXPECT_EQ(dialogs.first().filterIndex, 2);
    EXPECT_EQ(dialogs.first().folder, reportsFolder());
    EXPECT_EQ(dialogs.first().fileName, QStringLiteral("Addons Report.htm"));
    EXPECT_EQ(model.Reporting().enumReportType, 0);
    EXPECT_TRUE(opened.isEmpty());
    // The folder of the chosen file is remembered, not the suggested Reports folder.
    EXPECT_EQ(stored(QStringLiteral("Reporting"), QStringLiteral("Report Folder")), fx.programFolder());

    // Never autosized: every recorded length is 0, so each text gets as many
    // blanks as it has characters, then the 5-blank gap.
    const QString gap(5, QLatin1Char(' '));
    // The padding is the distance between the recorded length and the text's own. With 0, "Name"
    // gets 4 + 5 = 9 blanks; with 19 it gets 15 + 5 = 20.
    auto pad = [&](const QString &text, int longest) {
        return text + QString(std::abs(longest - int(text.size())), QLatin1Char(' ')) + gap;
    };
    QStringList expected{"Addons", "", today(), "", pad("Name", 0) + pad("Author", 0),
                         pad("Boeing <737> & \"Co\"", 0) + pad("J. O'Neil", 0), pad("Cessna", 0) + pad("Zoë", 0),
                         "", "Total: 2 items", ""};
    EXPECT_EQ(fileBytes(dialogAnswer), expected.join(QStringLiteral("\r\n")).toUtf8());

    // After an autosize the columns line up.
    model.colColumnHeadings_Current_Set({"Name", "Order", "Author"});
    model.Columns_Autosize(QStringLiteral("Name"));
    ASSERT_TRUE(model.Reporting().ListViewToBasicReport());
    // 19 and 9 are the lengths of the longest name and author. Each name cell is then 19 + 5 = 24
    // characters long, so the authors start in one column.
    expected[4] = pad("Name", 19) + pad("Author", 9);
    expected[5] = pad("Boeing <737> & \"Co\"", 19) + pad("J. O'Neil", 9);
    expected[6] = pad("Cessna", 19) + pad("Zoë", 9);
    EXPECT_EQ(fileBytes(dialogAnswer), expected.join(QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ReportTest, CancellingTheDialogWritesAndShowsNothing)
{
    dialogAnswer.clear();
    StatusTexts status(&bar);
    EXPECT_FALSE(model.Reporting().ListViewToBasicReport());
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(model.Reporting().sReportStorageFile.isEmpty());
    EXPECT_TRUE(status.texts.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // "<missing>" stands for a setting that is not stored: cancelling must not remember the
    // suggested folder.
    EXPECT_EQ(stored(QStringLiteral("Reporting"), QStringLiteral("Report Folder")), QStringLiteral("<missing>"));

    // A list that is gone: nothing at all.
    model.Reporting().lvwReportSource = nullptr;
    EXPECT_FALSE(model.Reporting().ListViewToBasicReport());
    // Still one call: without a list the question is not even asked.
    EXPECT_EQ(dialogs.size(), 1);
}

TEST_F(ReportTest, AnEmptyListAndASecondReportOverwriteTheSameFile)
{
    store(QStringLiteral("Reporting"), QStringLiteral("Prompt For Path"), QStringLiteral("1"));
    // A stored folder that cannot be a path is passed over for the default Reports folder.
    store(QStringLiteral("Reporting"), QStringLiteral("Report Folder"), QStringLiteral("not a path|*"));
    model.Reporting().sTitle.clear();
    ASSERT_TRUE(model.Reporting().ListViewToBasicReport());
    const QString path = reportsFolder() + QStringLiteral("Test Report.htm");
    EXPECT_EQ(model.Reporting().sReportStorageFile, path);
    // With no title the page is headed by the list's object name instead.
    EXPECT_TRUE(fileBytes(path).contains("<title>Report - lvwAddons</title>"));

    list.clearItems();
    ASSERT_TRUE(model.Reporting().ListViewToBasicReport());
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.contains("<td><b>Author</b></td>"));
    // The first report held this row, so its absence shows that the file was replaced, not added
    // to.
    EXPECT_FALSE(bytes.contains("Cessna"));
    EXPECT_TRUE(bytes.contains("<p>Total: 0 items<br>"));
    EXPECT_EQ(opened, QStringList({path, path}));
}

TEST_F(ReportTest, AFailedWriteIsReportedKeepsTheOldFileAndOpensNothing)
{
    store(QStringLiteral("Reporting"), QStringLiteral("Prompt For Path"), QStringLiteral("1"));
    // A good report comes first so that there is an old file to lose.
    ASSERT_TRUE(model.Reporting().ListViewToBasicReport());
    const QString path = model.Reporting().sReportStorageFile;
    const QByteArray before = fileBytes(path);
    opened.clear();

    ScriptedMsgBox boxes;
    StatusTexts status(&bar);
    // The changed text makes the new report differ from the old one; otherwise the comparison at
    // the end could pass after a rewrite.
    list.item(0)->setText(QStringLiteral("changed"));
    // Failing after 20 bytes, not at once, shows that a partly written report does not reach the
    // old file.
    TextFile_SetWriteFailureAfterBytes(20);
    EXPECT_FALSE(model.Reporting().ListViewToBasicReport());
    TextFile_SetWriteFailureAfterBytes(-1);
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("The report could not be saved to '") + path));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(status.texts.join('|').contains(QStringLiteral("Report saved")));
    EXPECT_EQ(fileBytes(path), before);
}

} // namespace tarvo_test_CReporting
