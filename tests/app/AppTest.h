#pragma once

#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "ui/CFormBase.h"
#include "ui/modFormFactories.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

class frmControl;

// A window standing in for one of a later module: counts its openings and
// keeps the file to install each opening found.
class StandInWizard : public CFormBase
{
    Q_OBJECT
public:
    explicit StandInWizard(const QString &name);
    static inline QStringList opened;
    static inline QStringList filesSeen;
};

// The program's start over a fixture Wine prefix: a temporary registry, a
// scripted message box, modal windows recorded and closed at once.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up sequence; the main window it made, or nullptr.
    frmControl *startUp(bool expectStarted = true);
    // Closes the main window as the user would and lets it unload.
    void shutDown();

    WinePrefixFixture fx{false};
    QTemporaryDir registry;
    ScriptedMsgBox boxes;
    QStringList modalWindows;
    QPointer<frmControl> main;
    // The windows registered by name before the test; the program's own
    // registrations (Program_Services_Install) go with the test.
    QHash<QString, FormFactory> formFactories;
};

void processEvents();
