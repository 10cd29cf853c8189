#include "database/modAddonDatabase_Optimize.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <cstdio>
#include <unistd.h>

namespace {

// A free name for the compacted copy, in the database's own folder so that
// the final rename stays on one file system.
QString compactTarget(const QString &liveHost)
{
    const QString folder = QFileInfo(liveHost).absolutePath() + QLatin1Char('/');
    for (;;) {
        const QString name = folder + QStringLiteral("DB%1.tmp").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16,
                                                                     QLatin1Char('0'));
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral("-wal")))
            return name;
    }
}

void removeCopy(const QString &path)
{
    if (path.isEmpty())
        return;
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

// Flushes a file or a folder to the disk, so that a rename after it
// survives a power failure with the content it names.
bool syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Puts the checked copy in place of the live file: the live file is settled
// (checkpointed and closed, no -wal or -shm left), kept as the backup, and
// the copy renamed over it in one step.
void replaceLive(const QString &liveHost, const QString &copyHost)
{
    {
        CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(liveHost, true, false, DatabaseConnect);
        db->Checkpoint();
        db->Close();
    }
    if (QFileInfo::exists(liveHost + QStringLiteral("-wal")))
        throw CDbError(dbErrFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(liveHost));
    const QString backup = Addon_Database_BackupPath();
    const QString backupNew = backup + QStringLiteral(".new");
    QFile::remove(backupNew);
    if (::link(QFile::encodeName(liveHost).constData(), QFile::encodeName(backupNew).constData()) != 0 &&
        !QFile::copy(liveHost, backupNew))
        throw CDbError(3026, QStringLiteral("Could not keep a backup of '%1'.").arg(liveHost));
    if (::rename(QFile::encodeName(backupNew).constData(), QFile::encodeName(backup).constData()) != 0) {
        QFile::remove(backupNew);
        throw CDbError(3026, QStringLiteral("Could not keep a backup of '%1'.").arg(liveHost));
    }
    if (!syncToDisk(copyHost))
        throw CDbError(3043, QStringLiteral("Could not write the optimized database to the disk."));
    if (::rename(QFile::encodeName(copyHost).constData(), QFile::encodeName(liveHost).constData()) != 0)
        throw CDbError(3043, QStringLiteral("Could not put the optimized database in place (%1).").arg(QString::fromLocal8Bit(strerror(errno))));
    syncToDisk(QFileInfo(liveHost).absolutePath());
}

} // namespace

QString Addon_Database_BackupPath()
{
    return Addon_Database_HostPath() + QStringLiteral(".bak");
}

void Addon_Database_Optimize(bool repairFirst)
{
    ControlStatusBar_PanelText_Set(QStringLiteral("Please wait while the database is optimized. This may take a while..."));
    bool failed = false;
    int step = 0;
    QString copy;
    auto run = [&](int code, const std::function<void()> &fn) {
        if (failed)
            return;
        step = code;
        try {
            fn();
        } catch (const std::exception &) {
            failed = true;
        }
    };
    const QString live = Addon_Database_HostPath();
    // Choosing the copy's name is part of step 1, as is the repair.
    run(1, [&] {
        if (live.isEmpty())
            throw CDbError(dbErrFileNotFound, QStringLiteral("No database path."));
        copy = compactTarget(live);
    });
    MousePointer_Set(11);
    AddonDatabaseEnvironment &env = AddonDatabase_Environment();
    if (repairFirst) {
        run(1, [&] {
            DatabaseEngine_Get().RepairDatabase(live);
            env.pause(500);
        });
    }
    run(2, [&] {
        DatabaseEngine_Get().CompactDatabase(live, copy, DatabaseConnect);
        env.pause(500);
    });
    run(3, [&] { replaceLive(live, copy); });
    if (failed)
        removeCopy(copy);
    run(4, [&] {
        OptimizationHistory = 0;
        if (!Registry_SaveSetting(RegSection_Database(), RegValue_History(), QString::number(OptimizationHistory)))
            throw CDbError(dbErrGeneral, QStringLiteral("The optimization counter could not be saved."));
    });
    MousePointer_Set(0);
    if (failed) {
        ControlStatusBar_PanelText_Set(QStringLiteral("An error occurred during optimization. Error code: ") + QString::number(step));
    } else {
        LastMessageText = repairFirst ? QStringLiteral("repaired and optimized.") : QStringLiteral("optimized.");
        ControlStatusBar_PanelText_Set(QStringLiteral("The database was ") + LastMessageText);
    }
}

void Addon_Database_OptimizeCounter_Increment()
{
    if (AutoOptimize && OptimizationHistory < 32767)
        ++OptimizationHistory;
}

void Addon_Database_OptimizeCounter_Save()
{
    Registry_SaveSetting(RegSection_Database(), RegValue_History(), QString::number(OptimizationHistory));
}

bool Addon_Database_OptimizeDue(bool autoOptimize, int factor, int counter)
{
    if (!autoOptimize)
        return false;
    switch (factor) {
    case 1: return counter >= 14;
    case 2: return counter >= 9;
    case 3: return counter >= 3;
    default: return false;
    }
}

bool Addon_Database_OptimizeOnExit(QWidget *mainWindow)
{
    bool result = true;
    bool optimize = false;
    AddonDatabaseEnvironment &env = AddonDatabase_Environment();
    if (!Guard_Step(nullptr, [&] {
            optimize = Addon_Database_OptimizeDue(AutoOptimize, OptimizationFactor, OptimizationHistory) &&
                       !env.windowsShuttingDown();
        }))
        result = false;
    if (optimize && result) {
        if (!Guard_Step(nullptr, [&] {
                if (env.childWindowsCount(mainWindow) > 0)
                    env.childWindowsUnload(mainWindow);
            }))
            result = false;
    }
    if (optimize && result)
        Addon_Database_Optimize(false);
    ControlStatusBar_PanelText_Set(QString());
    return result;
}
