#pragma once

#include "fixtures/SimulatorFixture.h"

#include <QList>
#include <QString>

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

    // Keys of the add-ons in the database (installed ones first).
    QList<qint32> addonKeys() const { return m_addonKeys; }

private:
    bool addAddons();

    SimulatorFixture m_simulator;
    QList<qint32> m_addonKeys;
    bool m_valid = false;
};
