#pragma once

#include "fixtures/SimulatorFixture.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

// The data every picture shows, built once per run in a temporary folder:
// the fixture simulator in a Wine prefix (WINEPREFIX and TARVO_HOME point
// into it), the program's folders, the add-on database with a few add-ons,
// and the program's settings as after a first start.
class ScreenshotWorld
{
public:
    ScreenshotWorld();
    ~ScreenshotWorld();

    bool isValid() const { return m_valid; }
    SimulatorFixture &simulator() { return m_simulator; }

    // Puts every file of the world back as it was built (the simulator, the
    // program folder with its database, the settings) and reads the settings
    // again, so that no picture shows what an earlier one changed. False, with
    // a message, when it could not.
    bool restore();

    // Keys of the add-ons in the database (installed ones first).
    QList<qint32> addonKeys() const { return m_addonKeys; }

private:
    bool addAddons();

    bool keep();

    SimulatorFixture m_simulator;
    QTemporaryDir m_kept;
    QList<qint32> m_addonKeys;
    bool m_valid = false;
};
