// Reading a Traffic Tools flight-plans file of 20,000 statements into the AI
// flight plans list (the file read and sorted into statements, each statement
// parsed and shown with every column), against `cat` of the same file plus a
// bare QTreeView over a QStandardItemModel filled with the same 20,000 rows
// split at their commas, in the same run. Ours should take at most 3 times
// as long.
#include "BenchFigures.h"

#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"
#include "aitraffic/CTrafficTools.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

// Also the row count that both lists must show at the end of the run.
constexpr int kPlans = 20000;
constexpr int kRounds = 7;

// Builds the text in memory: one comment line, then one CRLF-ended statement per plan, each with
// an outbound leg and a leg back.
QByteArray benchPlans_File()
{
    static const char *const airports[] = {"KSEA", "KPDX", "KLAX", "KSFO", "KDEN", "KBOI", "KGEG", "KORD"};
    QByteArray text = "; Flight plans\r\n";
    for (int i = 0; i < kPlans; ++i) {
        // The destination shifts one airport further every eight plans: plan 0 flies KSEA to KPDX,
        // plan 8 KSEA to KLAX.
        const QByteArray from = airports[i % 8], to = airports[(i / 8 + 1 + i) % 8];
        // Plan 0 becomes
        // "AC#1,N10000AB,10%,24Hr,IFR,00:00,00:50,250,F,1000,KPDX,10:00,10:50,250,F,2000,KSEA".
        // The remainders keep the percentage within 10 to 99 and the hours at two digits.
        text += "AC#" + QByteArray::number(i % 400 + 1) + ",N" + QByteArray::number(10000 + i) + "AB," +
                QByteArray::number(10 + i % 90) + "%,24Hr,IFR,0" + QByteArray::number(i % 10) + ":00,0" +
                QByteArray::number(i % 10) + ":50,250,F," + QByteArray::number(1000 + i) + "," + to + ",1" +
                QByteArray::number(i % 10) + ":00,1" + QByteArray::number(i % 10) + ":50,250,F," +
                QByteArray::number(2000 + i) + "," + from + "\r\n";
    }
    return text;
}

// The bare list: cat's output split into rows of the six first fields.
void benchPlans_BareFill(QStandardItemModel &model, QTreeView &view, const QString &host)
{
    QProcess cat;
    cat.start(QStringLiteral("cat"), {host});
    // -1 removes the default limit of 30 seconds, so a slow read is not cut short.
    cat.waitForFinished(-1);
    const QList<QByteArray> lines = cat.readAllStandardOutput().split('\n');
    view.setUpdatesEnabled(false);
    // This drops the header labels along with the rows, so they are set again in each round.
    model.clear();
    model.setHorizontalHeaderLabels({QStringLiteral("Aircraft ID"), QStringLiteral("Sequence"),
                                     QStringLiteral("Aircraft Reg."), QStringLiteral("Traffic %"),
                                     QStringLiteral("Repeat Period"), QStringLiteral("Traffic Type"),
                                     QStringLiteral("Order")});
    int sequence = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Skips the heading comment and the empty piece after the last line break, neither of
        // which has any commas.
        if (fields.size() < 6)
            continue;
        QList<QStandardItem *> row;
        // Dropping the first three characters turns "AC#1" into "1".
        row << new QStandardItem(QString::fromLatin1(fields.at(0).mid(3)))
            << new QStandardItem(QString::number(sequence + 1));
        // Fields 1 to 4 follow the two leading cells; the rest of the statement is not shown here.
        for (int f = 1; f < 5; ++f)
            row << new QStandardItem(QString::fromLatin1(fields.at(f)));
        // Order counts from 0 and Sequence from 1, so the counter may only advance here, after
        // both have used it: the first row gets 1 and 0.
        row << new QStandardItem(QString::number(sequence++));
        model.appendRow(row);
    }
    view.setUpdatesEnabled(true);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A value set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Bench_Start();
    QTemporaryDir dir;
    // No Wine prefix: "Z:" stands for "/".
    qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
    // Comes after the change of WINEPREFIX and before the first path conversion, so that the
    // conversion uses the new setting.
    Drives_Reload();
    const QString host = dir.filePath(QStringLiteral("Traffic Flightplans.txt"));
    {
        // The inner block closes the file, and so flushes it, before either side reads it.
        QFile file(host);
        if (!file.open(QIODevice::WriteOnly) || file.write(benchPlans_File()) < 0)
            return 1;
    }

    QWidget window;
    window.resize(900, 600);
    // The window owns the list as its child, so it is never deleted here.
    auto *list = new ListView(&window);
    list->setGeometry(0, 0, 900, 600);
    QTreeView bare;
    bare.resize(900, 600);
    QStandardItemModel bareModel;
    bare.setModel(&bareModel);
    window.show();
    bare.show();

    // The wizard page's view: every column, no aircraft list to narrow it.
    CAITrafficPresentationMgr presenter;
    presenter.enumUsageType = 1;
    presenter.lvwAIFlightPlans = list;
    CControlMgr_lvwAIFlightPlans &manager = *presenter.CControlMgr_lvwAIFlightPlans;
    manager.frmHost = &window;
    manager.ColumnHeadings_Rig(1);
    manager.lvwAIFlightPlans_Set(list);

    int shown = 0;
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            // A new object each round makes every round read and parse the file again.
            auto tools = std::make_shared<CTrafficTools>();
            tools->enumUsageType = 1;
            tools->sNewSourceTextFile = ProgramPath_FromHostPath(host);
            if (!tools->NewSourceTextFile_Read())
                Bench_Fail(QStringLiteral("the flight-plans file could not be read"));
            presenter.CTrafficTools = tools;
            manager.TrafficToolsFlightPlanDataStructures_SetLocal();
            manager.lvwAIFlightPlans_Rebuild(true);
            // Pending layout and paint events are handled inside the timed part, on both sides
            // alike.
            QApplication::processEvents();
            shown = list->count();
        },
        [&] {
            benchPlans_BareFill(bareModel, bare, host);
            QApplication::processEvents();
        });
    // Checks the state left by the last round, so that a time for a partly filled list is not
    // reported.
    if (shown != kPlans || bareModel.rowCount() != kPlans) {
        std::fprintf(stderr, "the lists differ: %d and %d rows of %d\n", shown, bareModel.rowCount(), kPlans);
        return 1;
    }
    Bench_Figure(QStringLiteral("flight plans list"), times, QStringLiteral("cat + QTreeView"), 3.0);
    return Bench_Exit();
}
