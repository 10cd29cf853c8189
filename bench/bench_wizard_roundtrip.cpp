// An add-on installed and removed the way a user does it, over the demo
// (scripts/make-demo): a generated aircraft of 2,000 textures of 100 KiB
// (about 200 MB) and its aircraft.cfg, taken in on the wizard's "Select Addon
// Files" page and installed by Finish with every question answered by
// default, then removed through the removal wizard with the default method.
// The installation is timed from Finish to the results window; the removal
// from the removal wizard's Finish to the end of its run. Opening the removal
// wizard and listing the add-on in its selection window come before that and
// are printed on a line of their own, with no goal.
// The baselines, measured in the same run: "unzip -q" of the archive plus
// "cp -r" of the unpacked tree into a folder beside the demo (on the same file
// system, outside the simulator's folders, which the removal looks through), and
// "rm -r" of that copy plus a "cp" of the files the add-on replaced back
// (this add-on replaces none, so nothing is copied back). Bench_WriteRounds
// rounds, alternating; each figure is the median of each round's own ratio.
// Goals: the installation at most 1.5 times its baseline, the removal at most
// 2.5 times (each file's journal entry and hold are work rm -r does not do).
// The rounds start with the archive and the demo on disk (one sync, outside
// every timed section): otherwise the page cache writes their few hundred MB
// back about 30 seconds after they were made, during whichever timed step
// happens to run then. The files each round makes are deleted again long
// before they would be written back, as before.

#include "BenchAddonArchive.h"
#include "BenchFigures.h"
#include "e2e/E2ETest.h"
#include "installwizard/frmInstall_Wizard.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// The aircraft: "Bench Jet/aircraft.cfg" with one variant per texture folder,
// and 20 folders "texture.N" of 100 textures each.
bool AircraftArchive_Make(const QString &path)
{
    using namespace bench_addon_archive;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    const auto add = [za](const QString &name, const QByteArray &data, bool deflate) {
        void *copy = std::malloc(size_t(qMax<qsizetype>(data.size(), 1)));
        std::memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t *src = zip_source_buffer(za, copy, zip_uint64_t(data.size()), 1);
        const zip_int64_t index = zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index >= 0 && deflate)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
        return index >= 0;
    };
    QByteArray cfg;
    for (int f = 0; f < Folders; ++f)
        cfg += QStringLiteral("[fltsim.%1]\r\ntitle=Bench Jet %1\r\nsim=BenchJet\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=%1\r\n\r\n")
                   .arg(f)
                   .toUtf8();
    cfg += "[General]\r\nCategory=Airplane\r\n";
    bool ok = add(QStringLiteral("Bench Jet/aircraft.cfg"), cfg, false);
    for (int f = 0; f < Folders && ok; ++f)
        for (int n = 0; n < FilesPerFolder && ok; ++n)
            ok = add(QStringLiteral("Bench Jet/texture.%1/texture_%2.bmp").arg(f).arg(n),
                     Content(quint32(f * FilesPerFolder + n)), true);
    return zip_close(za) == 0 && ok;
}

bool Run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The end-to-end fixture, driven outside a test.
class RoundTrip : public E2ETest
{
public:
    void TestBody() override {}
    void begin() { SetUp(); }
    void end() { TearDown(); }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QApplication::setApplicationName(QStringLiteral("TarvoBench"));
    QStandardPaths::setTestModeEnabled(true);
    Bench_Start();

    RoundTrip trip;
    if (!trip.world.isValid()) {
        Bench_Fail(QStringLiteral("the demo could not be made: ") + trip.world.error());
        return Bench_Exit();
    }
    trip.begin();
    const QString archive = trip.world.addonsHost() + QStringLiteral("/Bench Jet.zip");
    if (!AircraftArchive_Make(archive)) {
        Bench_Fail(QStringLiteral("could not make the archive"));
        return Bench_Exit();
    }
    if (!trip.startUp()) {
        Bench_Fail(QStringLiteral("the program did not start"));
        return Bench_Exit();
    }
    // The baselines' copy lies beside the demo, on the same file system:
    // inside the simulator's aircraft folder it would be a second aircraft
    // of 2,000 files that the removal's checks walk through.
    const QString unpacked = trip.world.demoHost() + QStringLiteral("/unpacked");
    const QString copied = trip.world.demoHost() + QStringLiteral("/Bench Jet Copy");

    ::sync();
    std::vector<double> install, installBase, removalOpen, removal, removalBase;
    const int rounds = Bench_Rounds(Bench_WriteRounds);
    for (int round = 0; round < rounds; ++round) {
        frmInstall_Wizard *wizard = trip.installWizard_Open(trip.world.addonsFolder(), QStringLiteral("Bench Jet.zip"));
        if (!wizard) {
            Bench_Fail(QStringLiteral("the wizard did not take the archive in"));
            break;
        }
        QElapsedTimer t;
        t.start();
        const QString status = trip.installWizard_Finish(wizard);
        install.push_back(t.nsecsElapsed() / 1e6);
        const QList<E2ERecordedAddon> addons = E2ETest::recordedAddons();
        // The results window (shown by default) or the status bar says how it went.
        const bool installed = status == QLatin1String("The addon was installed.") ||
                               (status.startsWith(QStringLiteral("Installation Results")) && !status.contains(QStringLiteral(" NOT ")));
        if (!installed || addons.size() != 1 || addons.first().files.size() < 2001) {
            Bench_Fail(QStringLiteral("the installation failed: %1 add-ons, %2 files").arg(addons.size()).arg(addons.isEmpty() ? 0 : addons.first().files.size()));
            break;
        }

        QDir(unpacked).removeRecursively();
        t.restart();
        const bool baseOk = Run(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), unpacked}) &&
                            Run(QStringLiteral("cp"), {QStringLiteral("-r"), unpacked + QStringLiteral("/Bench Jet"), copied});
        installBase.push_back(t.nsecsElapsed() / 1e6);
        // The unpacked tree goes at once, untimed: left until the next round,
        // its write-back would fall on the installation measured then.
        QDir(unpacked).removeRecursively();
        if (!baseOk) {
            Bench_Fail(QStringLiteral("unzip or cp failed"));
            break;
        }

        // The clock restarts at Finish; what came before it is the opening.
        trip.beforeRemovalFinish = [&] {
            removalOpen.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
        };
        t.restart();
        const bool removed = trip.remove(addons.first().key);
        removal.push_back(t.nsecsElapsed() / 1e6);
        trip.beforeRemovalFinish = nullptr;
        if (!removed || removalOpen.size() != removal.size() || !E2ETest::recordedAddons().isEmpty()) {
            Bench_Fail(QStringLiteral("the removal failed"));
            break;
        }
        t.restart();
        const bool rmOk = Run(QStringLiteral("rm"), {QStringLiteral("-r"), copied});
        removalBase.push_back(t.nsecsElapsed() / 1e6);
        if (!rmOk) {
            Bench_Fail(QStringLiteral("rm failed"));
            break;
        }
    }
    if (!install.empty() && install.size() == removalBase.size()) {
        Bench_Figure(QStringLiteral("wizard install of a 2,000-file aircraft"),
                     Bench_Paired(install, installBase), QStringLiteral("unzip -q + cp -r"), 1.5);
        Bench_Figure(QStringLiteral("wizard removal of a 2,000-file aircraft"),
                     Bench_Paired(removal, removalBase), QStringLiteral("rm -r"), 2.5);
        std::printf("opening the removal wizard and listing the add-on, before Finish (no goal): %.2f ms\n",
                    Bench_Median(removalOpen));
        std::fflush(stdout);
    }
    trip.end();
    return Bench_Exit();
}
