// The screenshot program: draws every registered window into DIR (first
// argument, else ./screenshots). Further arguments name the blocks to run
// (all when none is named).
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "browser/CControlMgr_lvwDocItems.h"
#include "browser/IAddonDocumentList.h"
#include "common/modMessages.h"
#include "ui/modOpenWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

namespace {

// Message boxes answer with their default button, as a user in a hurry would.
class DefaultAnswers : public IMessageService
{
public:
    int msgBox(const QString &prompt, int style, const QString &, int) override
    {
        std::fprintf(stderr, "  message box: %s\n", qPrintable(prompt.left(120)));
        return MsgBoxStyle_DefaultAnswer(style);
    }
    QString inputBox(const QString &, const QString &, const QString &defaultText, bool *cancelled) override
    {
        if (cancelled)
            *cancelled = false;
        return defaultText;
    }
};

// The offscreen platform's notes about what it cannot do are noise here.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s%s\n", type >= QtWarningMsg ? "warning: " : "", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    // The desktop the pictures are judged on: one screen of 1600 x 1000, on
    // which a window opening wide enough for its lists has the room it would
    // have on a user's screen.
    QTemporaryDir platformFolder;
    const QString screens = platformFolder.filePath(QStringLiteral("screens.json"));
    QFile screensFile(screens);
    if (screensFile.open(QIODevice::WriteOnly))
        screensFile.write(
            R"({"screens": [{"name": "Screenshots", "x": 0, "y": 0, "width": 1600, "height": 1000,
                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screensFile.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarvoScreenshots"));
    // The fixtures report through GoogleTest's checks.
    ::testing::InitGoogleTest(&argc, argv);

    const QStringList args = QApplication::arguments().mid(1);
    const QString folder = QDir(args.value(0, QStringLiteral("screenshots"))).absolutePath();
    const QStringList only = args.mid(1);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "screenshots: cannot create %s\n", qPrintable(folder));
        return 2;
    }

    DefaultAnswers answers;
    MessageService_Install(&answers);
    OpenWindows_Install();
    // The add-on windows list their documents as the program's do (the
    // program installs the document list at start-up).
    AddonDocumentList_Factory_Install([] { return std::make_unique<CControlMgr_lvwDocItems>(); });
    ScreenshotWorld world;
    if (!world.isValid())
        return 2;

    int failures = 0, pictures = 0;
    bool fresh = true;
    for (const RegisteredShot &s : Screenshots_Registered()) {
        if (!only.isEmpty() && !only.contains(s.name))
            continue;
        // Each block starts from the world as it was built.
        if (!fresh && !world.restore()) {
            std::fprintf(stderr, "%s: the world could not be put back\n", qPrintable(s.name));
            return 2;
        }
        fresh = false;
        QStringList written;
        try {
            ShotContext shot(folder, world);
            s.function(shot);
            written = shot.written();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: failed: %s\n", qPrintable(s.name), e.what());
            ++failures;
            continue;
        } catch (...) {
            std::fprintf(stderr, "%s: failed\n", qPrintable(s.name));
            ++failures;
            continue;
        }
        if (written.isEmpty()) {
            std::fprintf(stderr, "%s: wrote no picture\n", qPrintable(s.name));
            ++failures;
        }
        for (const QString &path : written)
            std::printf("%s\n", qPrintable(path));
        pictures += int(written.size());
    }
    MessageService_Install(nullptr);
    // Every resizable window at its opening and its smallest size (a run of
    // named blocks draws only some windows: it is not judged).
    if (only.isEmpty()) {
        const QStringList missing = Screenshots_SizesMissing();
        for (const QString &line : missing)
            std::fprintf(stderr, "%s\n", qPrintable(line));
        failures += int(missing.size());
    }
    std::printf("%d pictures in %s\n", pictures, qPrintable(folder));
    return failures == 0 ? 0 : 1;
}
