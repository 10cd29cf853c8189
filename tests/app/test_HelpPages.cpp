// The help pages against the program as it is built: every topic number a
// window or a message asks for has a page of its own that says it describes
// that topic, and the pages name only the menus and menu items the main
// window really has.
#include "AppTest.h"

#include "common/modRunners.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "installwizard/modInstallWizardSteps.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmCustomize.h"
#include "ui/frmHelp.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The help pages live in a resource of a static library: it is made known once.
static void helpResources_Init()
{
    Q_INIT_RESOURCE(help);
}

namespace tarvo_test_HelpPages {

namespace {

QString pageText(const QString &file)
{
    helpResources_Init();
    QFile page(QStringLiteral(":/help/") + file);
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(page.readAll());
}

QStringList helpFiles()
{
    helpResources_Init();
    return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The topics a page says it describes (<meta name="topics" content="1000 3000">).
QSet<int> pageTopics(const QString &html)
{
    QSet<int> topics;
    static const QRegularExpression meta(QStringLiteral("<meta name=\"topics\" content=\"([0-9 ]*)\">"));
    const QRegularExpressionMatch m = meta.match(html);
    for (const QString &number : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        topics.insert(number.toInt());
    return topics;
}

// The anchors a help window can scroll to in a page.
QSet<QString> pageAnchors(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QSet<QString> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QString &name : block.charFormat().anchorNames())
            anchors.insert(name);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString &name : it.fragment().charFormat().anchorNames())
                anchors.insert(name);
    }
    return anchors;
}

// The numbers in a source text that name help topics: the arguments of
// HelpTopic_Show, the constants named after a help topic, and the last
// argument of a message box that has a Help button.
QSet<int> sourceTopics(const QString &text)
{
    QSet<int> topics;
    static const QRegularExpression number(QStringLiteral("\\b([1-6][0-9]{3})\\b"));
    static const QRegularExpression show(QStringLiteral("HelpTopic_Show\\(([^;]*)\\)\\s*;"));
    static const QRegularExpression constant(QStringLiteral("\\w*HelpTopic\\w*\\s*=\\s*([1-6][0-9]{3})\\b"));
    for (auto it = show.globalMatch(text); it.hasNext();)
        for (auto n = number.globalMatch(it.next().captured(1)); n.hasNext();)
            topics.insert(n.next().captured(1).toInt());
    for (auto it = constant.globalMatch(text); it.hasNext();)
        topics.insert(it.next().captured(1).toInt());
    static const QRegularExpression box(QStringLiteral("\\bMsgBox\\("));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        // The call's last argument: the text after the last comma at the
        // call's own depth, strings skipped.
        qsizetype i = it.next().capturedEnd();
        int depth = 1;
        qsizetype lastComma = -1;
        bool quoted = false;
        for (; i < text.size() && depth > 0; ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                if (c == QLatin1Char('\\'))
                    ++i;
                else if (c == QLatin1Char('"'))
                    quoted = false;
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                --depth;
            } else if (c == QLatin1Char(',') && depth == 1) {
                lastComma = i;
            }
        }
        if (lastComma < 0)
            continue;
        const QString last = text.mid(lastComma + 1, i - 1 - lastComma - 1).trimmed();
        if (last.size() == 4 && last.toInt() >= 1000)
            topics.insert(last.toInt());
    }
    return topics;
}

QString menuName(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption.toLower();
}

class HelpPagesTest : public AppTest
{
protected:
    // The topics Customize asks for, page by page, as its Help button does.
    QList<int> customizeTopics()
    {
        struct Recording : IHelpService {
            QList<int> topics;
            void showContents() override { topics.append(-1); }
            void showTopic(int id) override { topics.append(id); }
        } help;
        IHelpService *before = HelpService_Install(&help);
        auto *dialog = new frmCustomize;
        dialog->Form_PrepareToShow();
        const auto nodes =
            dialog->tvwCategories->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *node : nodes) {
            dialog->tvwCategories->setCurrentItem(node);
            processEvents();
            dialog->cmdHelp->click();
        }
        dialog->mboolPerformTrueUnload = true;
        dialog->Form_Unload();
        processEvents();
        HelpService_Install(before);
        EXPECT_EQ(help.topics.size(), nodes.size());
        return help.topics;
    }
};

TEST_F(HelpPagesTest, EveryTopicTheProgramAsksForOpensAPageThatDescribesIt)
{
    ASSERT_TRUE(startUp());
    QSet<int> asked;
    QDirIterator sources(QStringLiteral(TARVO_SOURCE_DIR "/src"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        asked.unite(sourceTopics(QString::fromUtf8(file.readAll())));
    }
    // The scan sees the asks of every shape: a window's Help, a constant, a message's Help button.
    for (int known : {3000, 5010, 1230, 1281, 4022, 1290, 6000})
        EXPECT_TRUE(asked.contains(known)) << known;
    for (const InstallWizardStep &step : InstallWizardSteps())
        asked.insert(step.helpTopic);
    asked.insert(PanelPresenterTraits.helpTopic);
    asked.insert(SoundPresenterTraits.helpTopic);
    const QList<int> customize = customizeTopics();
    asked.unite(QSet<int>(customize.begin(), customize.end()));

    const QList<int> topics = frmHelp::Topics();
    for (int topic : asked)
        EXPECT_TRUE(topics.contains(topic)) << "topic " << topic << " has no page";

    frmHelp *window = HelpWindow_Install();
    for (int topic : topics) {
        const QString page = frmHelp::Topic_Page_Get(topic);
        const QString file = page.section(QLatin1Char('#'), 0, 0);
        const QString anchor = page.section(QLatin1Char('#'), 1);
        EXPECT_NE(file, "index.html") << topic;
        const QString html = pageText(file);
        ASSERT_FALSE(html.isEmpty()) << topic << ": " << file.toStdString() << " is missing";
        EXPECT_TRUE(pageTopics(html).contains(topic))
            << topic << " opens " << file.toStdString() << ", which describes another window";
        if (!anchor.isEmpty()) {
            EXPECT_TRUE(pageAnchors(html).contains(anchor))
                << topic << ": no anchor " << anchor.toStdString();
        }
        HelpTopic_Show(topic);
        EXPECT_EQ(window->CurrentPage(), page) << topic;
        EXPECT_GT(window->txtHelp->toPlainText().size(), 300) << topic;
    }
    // Every page that says it describes a topic is the one that topic opens.
    for (const QString &file : helpFiles())
        for (int topic : pageTopics(pageText(file)))
            EXPECT_EQ(frmHelp::Topic_Page_Get(topic).section(QLatin1Char('#'), 0, 0), file) << topic;
    window->hide();
}

TEST_F(HelpPagesTest, PagesNameOnlyTheMenusAndItemsOfTheMainWindow)
{
    ASSERT_TRUE(startUp());
    // The main window's menus as built: each path of captions, as a page writes it.
    QSet<QString> titles, paths;
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &path) {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString item = path + QStringLiteral(" > ") + menuName(action->text());
            paths.insert(item);
            if (action->menu())
                walk(action->menu(), item);
        }
    };
    for (QAction *action : main->menuBar()->actions()) {
        titles.insert(menuName(action->text()));
        walk(action->menu(), menuName(action->text()));
    }
    ASSERT_EQ(titles.size(), 6);

    static const QRegularExpression span(QStringLiteral("<span class=\"menu\">(.*?)</span>"));
    static const QRegularExpression namedMenu(QStringLiteral("\\b([A-Z][A-Za-z.]*) menu\\b"));
    const QStringList files = helpFiles();
    ASSERT_GE(files.size(), 40);
    for (const QString &file : files) {
        const QString html = pageText(file);
        // A path of menus is marked as one; nothing else in a page reads "A > B".
        QString rest = html;
        rest.remove(span);
        EXPECT_FALSE(rest.contains(QStringLiteral(" &gt; ")))
            << file.toStdString() << ": a path not marked as a menu path";
        for (auto it = span.globalMatch(html); it.hasNext();) {
            QStringList parts = it.next().captured(1).split(QStringLiteral(" &gt; "));
            for (QString &part : parts)
                part = menuName(part);
            EXPECT_TRUE(paths.contains(parts.join(QStringLiteral(" > "))))
                << file.toStdString() << ": no menu item " << parts.join(QStringLiteral(" > ")).toStdString();
        }
        QTextDocument document;
        document.setHtml(html);
        const QString text = document.toPlainText();
        for (auto it = namedMenu.globalMatch(text); it.hasNext();) {
            const QString named = it.next().captured(1);
            EXPECT_TRUE(titles.contains(named.toLower()))
                << file.toStdString() << ": no " << named.toStdString() << " menu";
        }
    }
}

TEST_F(HelpPagesTest, LinksBetweenPagesLeadToPagesAndAnchorsThatExist)
{
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\""));
    for (const QString &file : helpFiles()) {
        const QString html = pageText(file);
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            const QString page = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            const QString linked = pageText(page);
            EXPECT_FALSE(linked.isEmpty()) << file.toStdString() << " links to " << target.toStdString();
            if (!anchor.isEmpty() && !linked.isEmpty()) {
                EXPECT_TRUE(pageAnchors(linked).contains(anchor))
                    << file.toStdString() << " links to " << target.toStdString();
            }
        }
    }
}

} // namespace

} // namespace tarvo_test_HelpPages
