#pragma once

// A fresh program folder, simulator, registry and supplied database for one
// run of a crash test (each killed run gets its own world).
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"

#include <QDir>

#include <memory>

// One fresh program folder and simulator per run.
class CrashWorld
{
public:
    CrashWorld() : m_fx(std::make_unique<WinePrefixFixture>())
    {
        m_ok = m_fx->isValid() && WinePrefixFixture::makeFolder(m_fx->programFolder());
        m_oldRegistry = Registry_Folder_Get();
        const QString reg = m_fx->rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
        AddonDatabase_Environment().pause = [](int) {};
        m_ok = m_ok && Addon_Database_Supplied_Install();
        for (const QString &f : {TempFolder, TempFolder_GFO, TempFolder_IFO, TempFolder_INA, TempFolder_RA,
                                 OriginalsFolder, AddonsFolder, CabinetFolder})
            m_ok = m_ok && WinePrefixFixture::makeFolder(f);
    }
    ~CrashWorld()
    {
        AddonDatabase_Environment_Reset();
        Registry_Folder_Set(m_oldRegistry);
    }
    bool ok() const { return m_ok; }
    WinePrefixFixture &fx() { return *m_fx; }

private:
    std::unique_ptr<WinePrefixFixture> m_fx;
    QString m_oldRegistry;
    bool m_ok = false;
};
