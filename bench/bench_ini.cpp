// The INI line engine on a large configuration file: read 50,000 lines,
// change one key, write the file back. With the file's format known from the
// read, against the least a safe rewrite of the file must do
// (Bench_SafeRewrite), in paired rounds: goal at most 4.4 times that (1.3
// times the median of three quiet runs, 3.41, so that a slowdown shows and
// the synced write's own noise does not). With
// the format found in the file again, against copying the same file with cp,
// alternately in the same run: goal at most 10 times cp.
#include "BenchFigures.h"

#include "startup/modIniEngine.h"

#include "platform/Drives.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kRounds = 15;
// The synced rewrite varies from round to round: the paired figure takes the
// median of more rounds.
constexpr int kPairedRounds = 31;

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

void cp_Run()
{
    if (QProcess::execute(QStringLiteral("cp"), {hostFile("aircraft.cfg"), hostFile("copy.cfg")}) != 0)
        Bench_Fail(QStringLiteral("cp failed"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    makeConfigFile(hostFile("aircraft.cfg"));
    const QString path = ProgramPath_FromHostPath(hostFile("aircraft.cfg"));
    int value = 0;

    // The caller knows the file's format from its earlier read.
    const BenchTimes known = Bench_AlternatePaired(
        kPairedRounds,
        [&] {
            QStringList lines;
            TextFileFormat format;
            INI_File_ReadToArray(path, lines, &format);
            INI_Array_SetKey(lines, QStringLiteral("fltsim.4990"), QStringLiteral("ui_manufacturer"), false,
                             QString::number(++value));
            if (!INI_File_WriteFromArray(path, lines, &format))
                Bench_Fail(QStringLiteral("the write failed"));
        },
        [&] { Bench_SafeRewrite(hostFile("aircraft.cfg")); });
    Bench_Figure(QStringLiteral("INI read, set key, write"), known, QStringLiteral("safe rewrite"), 4.4);

    // The write finds the format in the file again.
    const BenchTimes fromFile = Bench_Alternate(
        kRounds,
        [&] {
            QStringList lines;
            INI_File_ReadToArray(path, lines);
            INI_Array_SetKey(lines, QStringLiteral("fltsim.4990"), QStringLiteral("ui_manufacturer"), false,
                             QString::number(++value));
            if (!INI_File_WriteFromArray(path, lines))
                Bench_Fail(QStringLiteral("the write failed"));
        },
        cp_Run);
    Bench_Figure(QStringLiteral("INI read, set key, write, format from the file"), fromFile, QStringLiteral("cp"), 10.0);
    return Bench_Exit();
}
