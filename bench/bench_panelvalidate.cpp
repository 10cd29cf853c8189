// Validate on 1,000 selected panels of the panel window (each panel loaded,
// its suppression flag read from the add-on database, its gauges and
// bitmaps looked up, the summary report built), against reading the same
// panel.cfg files with `find <simulator> -iname panel.cfg -exec cat {} ;` in
// the same run. Validate should take at most 5 times as long. Prints one
// line in the program's benchmark form.
#include "BenchFigures.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/CPanelSoundWindowControls.h"
#include "database/modAddonDatabase_Supplied.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>


namespace {

constexpr int kPanels = 1000;
constexpr int kRounds = 5;

// Writes a small simulator that both sides read: the program through the lists of names and
// program paths, find through the host folder in simulator. Everything lies in dir and is removed
// with this object, so it has to outlast the rounds.
struct PanelTree {
    QTemporaryDir dir;
    QString simulator;
    // Parallel lists, one entry per panel in the same order; the aliases are empty strings, there
    // to keep the indexes in step.
    QStringList names, files, aliases;
    PanelTree()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath("no-prefix")));
        qputenv("TARVO_HOME", QFile::encodeName(dir.filePath("home")));
        Drives_Reload();
        QDir().mkpath(dir.filePath("home"));
        QDir().mkpath(dir.filePath("registry"));
        Registry_Folder_Set(dir.filePath("registry"));
        DatabasePath = Path_ProgramFolder_Get() + QStringLiteral("Tarvopro.mdb");
        Addon_Database_Supplied_Install();
        simulator = dir.filePath(QStringLiteral("sim"));
        const QString gauges = simulator + QStringLiteral("/Gauges");
        QDir().mkpath(gauges);
        // One file for each gauge name the panels use, except "missing", which has none. A single
        // byte is enough to make the file exist.
        for (const char *gauge : {"asi", "altimeter", "attitude", "heading", "vsi", "turn"})
            writeFile(gauges + QLatin1Char('/') + QLatin1String(gauge) + QStringLiteral(".gau"), "G");
        GaugesFolder = ProgramPath_FromHostPath(gauges + QLatin1Char('/'));
        for (int n = 0; n < kPanels; ++n) {
            const QString aircraft = QStringLiteral("Aircraft %1").arg(n, 4, 10, QLatin1Char('0'));
            const QString host = simulator + QStringLiteral("/SimObjects/Airplanes/") + aircraft + QStringLiteral("/panel");
            QDir().mkpath(host);
            // Two windows of six gauges each; every fourth panel misses a gauge.
            QByteArray text = "[Window Titles]\r\nwindow00=Main Panel\r\nwindow01=Radio Stack\r\n\r\n"
                              "[Window00]\r\nfile=main.bmp\r\nsize_mm=1024\r\n";
            // The sixth name depends on the panel: n = 0, 4, 8 and so on get "missing", 250 of the
            // 1,000 panels, while the others get "turn".
            const char *names6[] = {"asi", "altimeter", "attitude", "heading", "vsi", n % 4 == 0 ? "missing" : "turn"};
            // Gives lines such as "gauge00=asi,0,40" and "gauge05=turn,500,40": a two-digit
            // number, the name, then g * 100 and 40.
            for (int g = 0; g < 6; ++g)
                text += QStringLiteral("gauge%1=%2,%3,%4\r\n").arg(g, 2, 10, QLatin1Char('0')).arg(QLatin1String(names6[g])).arg(g * 100).arg(40).toLatin1();
            text += "\r\n[Window01]\r\nfile=radio.bmp\r\n";
            // The same six names in reverse, so panel 4 names its missing gauge twice: as gauge05
            // in the first window and as gauge00 here.
            for (int g = 0; g < 6; ++g)
                text += QStringLiteral("gauge%1=%2,%3,%4\r\n").arg(g, 2, 10, QLatin1Char('0')).arg(QLatin1String(names6[5 - g])).arg(g * 100).arg(40).toLatin1();
            writeFile(host + QStringLiteral("/panel.cfg"), text);
            writeFile(host + QStringLiteral("/main.bmp"), "BM");
            writeFile(host + QStringLiteral("/radio.bmp"), "BM");
            names << QStringLiteral("Airplanes\\") + aircraft + QStringLiteral("\\panel\\");
            files << ProgramPath_FromHostPath(host + QStringLiteral("/panel.cfg"));
            aliases << QString();
        }
    }
    // Creates or overwrites the file. QFile does not create folders, so the callers make the
    // parent folder first.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};

void findOnce(const QString &simulator)
{
    QProcess find;
    // No shell is involved, so the braces and the semicolon are passed as they are, without
    // quoting. The semicolon form starts one cat for each file found, so a round includes about
    // 1,000 process starts besides the reading.
    find.start(QStringLiteral("find"), {simulator, QStringLiteral("-iname"), QStringLiteral("panel.cfg"),
                                        QStringLiteral("-exec"), QStringLiteral("cat"), QStringLiteral("{}"),
                                        QStringLiteral(";")});
    // -1 waits without a time limit. The result is also false when find could not be started.
    if (!find.waitForFinished(-1) || find.exitCode() != 0)
        Bench_Fail(QStringLiteral("find did not run over the panels"));
    find.readAllStandardOutput();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Bench_Start();
    PanelTree tree;
    int reported = 0;
    QStringList categories;
    // Receives each validation's report in place of a person looking at it. It counts the reports,
    // keeps the captions of the latest and adds up the names over all categories: however the
    // panels are divided, the sum must be 1,000. It captures locals of main by reference, so they
    // are declared before it and outlive the rounds.
    ProcessResults_Install([&](const QString &, const QList<QStringList> &messages, bool, bool, bool, const QString &,
                               const QStringList &captions) {
        ++reported;
        categories = captions;
        qsizetype total = 0;
        for (const QStringList &names : messages)
            total += names.size();
        return total == kPanels;
    });

    CFormBase window(QStringLiteral("frmPanel_Edit"));
    const CPanelSoundWindowControls controls = CPanelSoundWindowControls::Create(&window, false, false);
    auto *presenter = new CPanelPresentationManager(&window);
    presenter->frmHost = &window;
    controls.Presenter_Bind(*presenter);
    presenter->Setup();
    presenter->msarrayPanelNames = tree.names;
    presenter->msarrayPanelConfigurationFiles = tree.files;
    presenter->msarrayPanelAliases = tree.aliases;
    // The rows must exist before they can be selected, so the list is filled once here, outside
    // the timing.
    presenter->listManager()->List_Rebuild(false);
    QList<int> all;
    for (int i = 0; i < controls.lvwItems->count(); ++i)
        all.append(i);
    controls.lvwItems->setSelectedRows(all);
    QStringList keys;
    // Fills keys from the selection and stores the returned count in the list manager. This is
    // done once, so the rounds time the validation and not the selecting.
    presenter->listManager()->lngSelectedItems_Total = presenter->listManager()->Items_Selected_Get(keys);

    int rounds = 0;
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            // Counted here instead of relying on kRounds, so the check below holds however often
            // the function is called.
            ++rounds;
            presenter->Items_Validate(keys, true);
        },
        [&] { findOnce(tree.simulator); });
    // Guards the figure against a run that did less work: every panel selected, one report per
    // run, and the two captions in this order. The captions are those of the last report.
    if (keys.size() != kPanels || reported != rounds ||
        categories != QStringList{QStringLiteral("Passed Validation"), QStringLiteral("May Contain Errors")})
        Bench_Fail(QStringLiteral("validate panels: %1 keys, %2 reports of %3 runs, categories %4")
                       .arg(keys.size())
                       .arg(reported)
                       .arg(rounds)
                       .arg(categories.join(QLatin1Char('|'))));
    Bench_Figure(QStringLiteral("validate %1 panels").arg(kPanels), times,
                 QStringLiteral("find -iname panel.cfg -exec cat"), 5.0);
    // Comes after the last use of the list and before main's return destroys the window.
    presenter->Class_Close();
    return Bench_Exit();
}
