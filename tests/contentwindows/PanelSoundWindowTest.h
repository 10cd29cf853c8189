#pragma once

// What the panel and sound presenter tests share: the fixture simulator with
// its add-on database, a host window per test, and small readers of the list.
#include "PanelSoundTestHost.h"

#include "common/modAircraftPaths.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "fixtures/SimulatorFixture.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

class PanelSoundWindowTest : public SimulatorTest
{
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        AircraftFolders_Load();
        ASSERT_TRUE(fx.installDatabase());
    }
    void TearDown() override
    {
        // A test that opened no message box expects none.
        if (!allowBoxes) {
            QStringList prompts;
            for (const auto &call : boxes.calls())
                prompts << call.prompt;
            EXPECT_TRUE(prompts.isEmpty()) << prompts.join(QLatin1Char('\n')).toStdString();
        }
    }

    std::unique_ptr<PanelSoundTestHost> open(bool sound, bool picker)
    {
        auto host = std::make_unique<PanelSoundTestHost>(sound, picker);
        host->Load();
        // The analysis the first rebuild queued, as the window's timer runs it.
        runQueue(*host);
        return host;
    }

    static QString panelCfg(const QString &aircraft)
    {
        return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + aircraft) + QStringLiteral("panel\\") + FileName_PanelCfg();
    }
    static QString soundCfg(const QString &aircraft)
    {
        return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + aircraft) + QStringLiteral("sound\\") + FileName_SoundCfg();
    }
    // The list's name of a package folder below Airplanes ("Clean\panel").
    static QString nameOf(const QString &folder)
    {
        return QStringLiteral("Airplanes\\") + folder + QLatin1Char('\\');
    }
    static void write(const QString &path, const QByteArray &text)
    {
        QByteArray crlf = text;
        crlf.replace("\n", "\r\n");
        ASSERT_TRUE(WinePrefixFixture::writeFile(path, crlf));
    }

    static QStringList rows(const ListView *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static QStringList column(const ListView *list, const QString &heading)
    {
        QStringList texts;
        int index = 0;
        if (!ListView_Column_Find(list, heading, &index))
            return texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->cell(index - 1);
        return texts;
    }
    static QStringList selected(const ListView *list)
    {
        QStringList texts;
        for (int row : list->selectedRows())
            texts << list->item(row)->text();
        return texts;
    }
    static int rowOf(const ListView *list, const QString &text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }

    // Runs the window's queued commands as its timer would.
    static void runQueue(PanelSoundTestHost &host)
    {
        for (int i = 0; i < 20 && !host.presenter->colProcessQueue()->queue().isEmpty(); ++i)
            host.presenter->colProcessQueue()->tick();
    }
    // The user clicks rows: the selection changes, the click is queued, the queue runs.
    static void click(PanelSoundTestHost &host, const QList<int> &rowsToSelect)
    {
        host.presenter->lvwItems->setSelectedRows(rowsToSelect);
        host.presenter->listManager()->List_Click();
        runQueue(host);
    }

    ScriptedMsgBox boxes;
    bool allowBoxes = false;
};
