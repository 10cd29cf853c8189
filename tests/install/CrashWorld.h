#pragma once

// A fresh program folder, simulator, registry and supplied database for one
// run of a crash test (each killed run gets its own world). A world prepared
// once (an add-on installed, say) can be kept and put back before each run,
// which then starts from exactly the files the preparation left.
#include "database/engine/CDbEngine.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"

#include "platform/Drives.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <system_error>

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

    // Keeps every file and folder below the world's root as it is now.
    bool Keep()
    {
        // The database's files are copied as they lie on the disk.
        CDbEngine::Closes_Wait();
        m_kept = std::make_unique<QTemporaryDir>();
        return m_ok && m_kept->isValid() && Tree_Copy(Host(m_fx->rootHostPath()), Host(m_kept->path()));
    }
    // Puts the world back as Keep found it: what was added since goes, what
    // was changed or deleted comes back with its times and permissions. No
    // file of it may be open (no database connection, no run).
    bool Restore()
    {
        if (!m_kept)
            return false;
        CDbEngine::Closes_Wait();
        std::error_code ec;
        const std::filesystem::path root = Host(m_fx->rootHostPath());
        // A link (the drive that leads to "/") goes as a link.
        for (const auto &entry : std::filesystem::directory_iterator(root, ec)) {
            std::filesystem::remove_all(entry.path(), ec);
            if (ec)
                return false;
        }
        const bool copied = !ec && Tree_Copy(Host(m_kept->path()), root);
        Drives_Reload();
        return copied;
    }

private:
    static std::filesystem::path Host(const QString &path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

    // Copies a folder's contents into a folder that exists; links are copied
    // as links, never followed.
    static bool Tree_Copy(const std::filesystem::path &from, const std::filesystem::path &to)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const fs::directory_entry &entry : fs::directory_iterator(from, ec)) {
            const fs::path target = to / entry.path().filename();
            const fs::file_status status = entry.symlink_status(ec);
            if (ec)
                return false;
            if (fs::is_symlink(status)) {
                fs::copy_symlink(entry.path(), target, ec);
                if (ec)
                    return false;
                continue;
            }
            if (fs::is_directory(status)) {
                if (!fs::create_directory(target, ec) && ec)
                    return false;
                if (!Tree_Copy(entry.path(), target))
                    return false;
            } else if (fs::is_regular_file(status)) {
                if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec))
                    return false;
            } else {
                continue; // nothing else is made by a world
            }
            fs::permissions(target, status.permissions(), ec);
            if (!ec)
                fs::last_write_time(target, fs::last_write_time(entry.path()), ec);
            if (ec)
                return false;
        }
        return !ec;
    }

    std::unique_ptr<WinePrefixFixture> m_fx;
    QString m_oldRegistry;
    bool m_ok = false;
    std::unique_ptr<QTemporaryDir> m_kept;
};
