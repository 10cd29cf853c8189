#pragma once

// What the tests of the aircraft commands and menu share: a recording
// results window, desktop and add-on window, a repair tool that claims a
// repair without finding the files, the simulator stub run through Wine, and
// a startup flight naming an aircraft.
#include "test_AircraftWindowSupport.h"

#include "common/modFileCommands.h"
#include "common/modRunners.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/IRepairTool.h"
#include "startup/modApp.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QThread>

namespace aircraftwindowtest {

// The add-on window as Work With opens it: what it was asked to show.
class FakeWorkWithWindow : public CFormBase
{
    Q_OBJECT
public:
    FakeWorkWithWindow() : CFormBase(QStringLiteral("frmAddons_WorkWith")) { opened.append(this); }
    Q_INVOKABLE void Form_Subsetting_Set(qint32 status, qint32 addonType, const QStringList &keys)
    {
        this->status = status;
        this->addonType = addonType;
        this->keys = keys;
    }
    qint32 status = 0, addonType = 0;
    QStringList keys;
    inline static QList<QPointer<FakeWorkWithWindow>> opened;
};

// Documents and folders handed to the desktop.
class RecordingDesktop : public IFileCommandWindows
{
public:
    RecordingDesktop() { m_before = FileCommandWindows_Install(this); }
    ~RecordingDesktop() override { FileCommandWindows_Install(m_before); }
    RecordingDesktop(const RecordingDesktop &) = delete;
    RecordingDesktop &operator=(const RecordingDesktop &) = delete;
    void pictureShow(const QString &) override {}
    void archiveShow(const QString &) override {}
    void propertiesShow(const QString &, QWidget *) override {}
    bool soundPlay(const QString &, bool) override { return true; }
    bool documentOpen(const QString &hostPath) override
    {
        opened.append(hostPath);
        return true;
    }
    QStringList opened;

private:
    IFileCommandWindows *m_before = nullptr;
};

// Every report the results window was asked to show.
struct ReportCapture
{
    struct Report
    {
        QString title;
        QStringList categories;
        QList<QStringList> sections;
    };
    QList<Report> reports;

    ReportCapture()
    {
        ProcessResults_Install([this](const QString &title, const QList<QStringList> &messages, bool, bool, bool,
                                      const QString &, const QStringList &categories) {
            reports.append({title, categories, messages});
            return false;
        });
    }
    ~ReportCapture() { ProcessResults_Install(nullptr); }
    ReportCapture(const ReportCapture &) = delete;
    ReportCapture &operator=(const ReportCapture &) = delete;

    // The lines of one section of the last report ({} without it).
    QStringList section(const QString &category) const
    {
        if (reports.isEmpty())
            return {};
        const qsizetype i = reports.last().categories.indexOf(category);
        return i < 0 ? QStringList() : reports.last().sections.value(i);
    }
};

// Says it copied the files back without copying anything.
class ClaimingRepairTool : public IRepairTool
{
public:
    int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *) override
    {
        return group.colRepairItems.isEmpty() ? 0 : 1;
    }
    bool RepairDialog_Show() override { return true; }
    int RepairItems_Fix(const QStringList &, const QStringList &) override { return 1; }
};

class AircraftCommandsTest : public AircraftWindowTest
{
protected:
    QString flight;
    QString wineOut;

    void SetUp() override
    {
        AircraftWindowTest::SetUp();
        FakeWorkWithWindow::opened.clear();
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [] { return new FakeWorkWithWindow; });
        flight = SimulatorFolder + QStringLiteral("FLIGHTS\\OTHER\\FLTSIM.FLT");
        ContentManagerServices_Get().GetFSCFGFileDefaultFlight = [this](QString &entry, QString &file) {
            entry = QStringLiteral("FLIGHTS\\OTHER\\FLTSIM");
            file = flight;
            return true;
        };
        // The simulator is a stub that writes its arguments.
        wineOut = fx.rootHostPath() + QStringLiteral("/wine-call.txt");
        const QString stub = fx.rootHostPath() + QStringLiteral("/wine-stub");
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(stub, "#!/bin/sh\necho started > '" + wineOut.toUtf8() + "'\n"));
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("WINE", QFile::encodeName(stub));
        FlightSimulator_RunningProbe_Set([] { return false; });
        ConfirmStart = false;
    }

    void TearDown() override
    {
        for (const QPointer<FakeWorkWithWindow> &w : std::as_const(FakeWorkWithWindow::opened))
            delete w.data();
        FakeWorkWithWindow::opened.clear();
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), nullptr);
        ContentManagerServices_Get().GetFSCFGFileDefaultFlight = {};
        RepairTool_SetFactory({});
        FlightSimulator_RunningProbe_Set(nullptr);
        qunsetenv("WINE");
        AircraftWindowTest::TearDown();
    }

    // The startup flight names this aircraft.
    bool startupFlight(const QString &title) const
    {
        return SimulatorFixture::writeText(flight, QStringLiteral("[Sim.0]\nSim=") + title + QStringLiteral("\n"));
    }

    // Whether the simulator stub ran (waits a little for it).
    bool simulatorStarted() const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            if (QFile::exists(wineOut))
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    // The Order keys of the rows whose configuration file lies in the folder.
    static QStringList keysInFolder(frmAircraft_Edit *window, const QString &folder)
    {
        QStringList keys;
        const QStringList &files = presenter(window).msarrayAircraftConfigurationFiles;
        for (qsizetype i = 0; i < files.size(); ++i)
            if (files.at(i).contains(QStringLiteral("\\") + folder + QStringLiteral("\\"), Qt::CaseInsensitive))
                keys.append(QString::number(i));
        return keys;
    }

    // Selects the rows with these Order keys and lets the analysis run.
    static void chooseKeys(frmAircraft_Edit *window, const QStringList &keys)
    {
        QList<int> rows;
        for (int row = 0; row < window->lvwAircraft->count(); ++row)
            if (keys.contains(orderOf(window, row)))
                rows.append(row);
        window->lvwAircraft->setSelectedRows(rows);
        list(window).mlvwAircraft_Click();
        drain(window);
    }

    static QStringList selectedKeys(frmAircraft_Edit *window)
    {
        QStringList keys;
        list(window).Items_Selected_Get(keys);
        return keys;
    }

    // The messages waiting in the window's queue.
    static QStringList queuedMessages(frmAircraft_Edit *window)
    {
        QStringList messages;
        for (const QString &entry : queue(window).commands())
            if (entry.startsWith(QStringLiteral("Issue Message:")))
                messages.append(entry.mid(14));
        return messages;
    }
};

} // namespace aircraftwindowtest
