// The INI line engine on a large configuration file: read 50,000 lines,
// change one key, write the file back, compared with copying the same file
// with cp. The counter "x_cp" is the edit's time in multiples of cp's.
#include "startup/modIniEngine.h"

#include "platform/Drives.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

QTemporaryDir *g_dir = nullptr;

QString hostFile(const char *name)
{
    return g_dir->filePath(QString::fromLatin1(name));
}

// About 50,000 lines of sections with keys, comments, blank lines and
// Windows-1252 text.
void makeConfigFile(const QString &path)
{
    QByteArray text;
    int lines = 0;
    for (int n = 0; lines < 50000; ++n) {
        text += "[fltsim." + QByteArray::number(n) + "]\r\n";
        text += "title=Caf\xe9 Aircraft " + QByteArray::number(n) + "\r\n";
        text += "sim=aircraft\r\nmodel=\r\npanel=\r\nsound=\r\n";
        text += "texture=t" + QByteArray::number(n) + " ; repaint\r\n";
        text += "ui_manufacturer = Maker // made here\r\n";
        text += "atc_id=N" + QByteArray::number(n) + "\r\n\r\n";
        lines += 10;
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

double cpSeconds()
{
    std::vector<double> runs;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess::execute(QStringLiteral("cp"), {hostFile("aircraft.cfg"), hostFile("copy.cfg")});
        runs.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double g_cp = 0;

void BM_IniReadSetKeyWrite(benchmark::State &state)
{
    const QString path = ProgramPath_FromHostPath(hostFile("aircraft.cfg"));
    int value = 0;
    for (auto _ : state) {
        QStringList lines;
        TextFileFormat format;
        INI_File_ReadToArray(path, lines, &format);
        INI_Array_SetKey(lines, QStringLiteral("fltsim.4990"), QStringLiteral("ui_manufacturer"), false,
                         QString::number(++value));
        INI_File_WriteFromArray(path, lines, &format);
    }
    state.counters["x_cp"] = benchmark::Counter(g_cp * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_IniReadSetKeyWrite_FormatFromFile(benchmark::State &state)
{
    const QString path = ProgramPath_FromHostPath(hostFile("aircraft.cfg"));
    int value = 0;
    for (auto _ : state) {
        QStringList lines;
        INI_File_ReadToArray(path, lines);
        INI_Array_SetKey(lines, QStringLiteral("fltsim.4990"), QStringLiteral("ui_manufacturer"), false,
                         QString::number(++value));
        INI_File_WriteFromArray(path, lines);
    }
    state.counters["x_cp"] = benchmark::Counter(g_cp * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CopyWithCp(benchmark::State &state)
{
    for (auto _ : state)
        QProcess::execute(QStringLiteral("cp"), {hostFile("aircraft.cfg"), hostFile("copy.cfg")});
}

} // namespace

BENCHMARK(BM_IniReadSetKeyWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IniReadSetKeyWrite_FormatFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    makeConfigFile(hostFile("aircraft.cfg"));
    g_cp = cpSeconds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
