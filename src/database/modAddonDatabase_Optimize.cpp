#include "database/modAddonDatabase_Optimize.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Checks.h"
#include "database/modAddonDatabase_Environment.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The compacted copy, made empty in the database's own folder (so that the
// final rename stays on one file system) and held with an exclusive flock
// for as long as this compaction runs: a copy nobody holds is a leftover of
// an interrupted compaction.
class CompactCopy
{
public:
    CompactCopy() = default;
    ~CompactCopy() { release(); }
    CompactCopy(const CompactCopy &) = delete;
    CompactCopy &operator=(const CompactCopy &) = delete;

    // Makes and claims a copy with a free name. False when none can be made.
    bool make(const QString &liveHost)
    {
        const QString folder = QFileInfo(liveHost).absolutePath() + QLatin1Char('/');
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = folder + QStringLiteral("DB%1.tmp").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6,
                                                                         16, QLatin1Char('0'));
            const QByteArray enc = QFile::encodeName(name);
            const int fd = ::open(enc.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            // A sweep may have taken the new file between its making and the lock.
            struct stat st {};
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
                ::close(fd);
                continue;
            }
            m_fd = fd;
            m_path = name;
            return true;
        }
        return false;
    }
    QString path() const { return m_path; }
    // Removes the copy unless it was put in place.
    void discard()
    {
        if (!m_path.isEmpty())
            removeCopy(m_path);
        release();
    }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }

    static void removeCopy(const QString &path)
    {
        QFile::remove(path);
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
    }

private:
    int m_fd = -1;
    QString m_path;
};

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

// Tells a listening test where the optimisation stands on the disk.
void diskStep(const char *step)
{
    if (const auto &hear = AddonDatabase_Environment().diskStep)
        hear(step);
}

// The backup's name while the previous file is on its way there.
QString backupNext()
{
    return Addon_Database_BackupPath() + QStringLiteral(".new");
}

// Puts the checked copy in place of the live file: the live file is settled
// (checkpointed and closed, no -wal or -shm left) and given a second name,
// the copy is renamed over the live name in one step, and only then does the
// second name, now the previous file alone, become the backup. The backup is
// never another name of the live file, which every write would change too.
// When the backup cannot take its name the previous file takes the live
// name back, as it was.
void replaceLive(const QString &liveHost, const QString &copyHost)
{
    // A read-only file (its owner's write bit clear) is not replaced, as a
    // copy over it would fail.
    struct stat live;
    if (::stat(QFile::encodeName(liveHost).constData(), &live) == 0 && (live.st_mode & S_IWUSR) == 0)
        throw CDbError(3027, QStringLiteral("Cannot update '%1'; the file is read-only.").arg(liveHost));
    {
        CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(liveHost, true, false, DatabaseConnect);
        db->Checkpoint();
        db->Close();
    }
    if (QFileInfo::exists(liveHost + QStringLiteral("-wal")))
        throw CDbError(dbErrFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(liveHost));
    const QString previous = backupNext();
    const QByteArray live8 = QFile::encodeName(liveHost);
    const QByteArray previous8 = QFile::encodeName(previous);
    const QByteArray backup8 = QFile::encodeName(Addon_Database_BackupPath());
    QFile::remove(previous);
    if (::link(live8.constData(), previous8.constData()) != 0 && !QFile::copy(liveHost, previous))
        throw CDbError(3026, QStringLiteral("Could not keep a backup of '%1'.").arg(liveHost));
    diskStep("previous named");
    if (!syncToDisk(copyHost)) {
        QFile::remove(previous);
        throw CDbError(3043, QStringLiteral("Could not write the optimized database to the disk."));
    }
    if (::rename(QFile::encodeName(copyHost).constData(), live8.constData()) != 0) {
        const QString cause = QString::fromLocal8Bit(strerror(errno));
        QFile::remove(previous);
        throw CDbError(3043,
                       QStringLiteral("Could not put the optimized database in place (%1).").arg(cause));
    }
    diskStep("database replaced");
    if (::rename(previous8.constData(), backup8.constData()) != 0) {
        // The previous file takes the live name back.
        ::rename(previous8.constData(), live8.constData());
        throw CDbError(3026, QStringLiteral("Could not keep a backup of '%1'.").arg(liveHost));
    }
    diskStep("backup kept");
    syncToDisk(QFileInfo(liveHost).absolutePath());
}

} // namespace

QString Addon_Database_BackupPath()
{
    return Addon_Database_HostPath() + QStringLiteral(".bak");
}

int Addon_Database_StaleCopies_Remove()
{
    const QString live = Addon_Database_HostPath();
    if (live.isEmpty())
        return 0;
    const QString folder = QFileInfo(live).absolutePath();
    static const QRegularExpression copyName(QStringLiteral("^(DB.*\\.tmp)(-wal|-shm|-journal)?$"));
    QStringList names;
    HostFolder_Entries_Get(folder, names);
    int removed = 0;
    for (const QString &n : std::as_const(names)) {
        const QRegularExpressionMatch m = copyName.match(n);
        if (!m.hasMatch())
            continue;
        const QString copy = folder + QLatin1Char('/') + m.captured(1);
        if (!m.captured(2).isEmpty()) {
            // A companion goes with its copy, or alone when the copy is gone.
            if (!QFileInfo::exists(copy) && QFile::remove(folder + QLatin1Char('/') + n))
                ++removed;
            continue;
        }
        const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // Only a plain file that no running compaction holds.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            CompactCopy::removeCopy(copy);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

bool Addon_Database_Backup_Separate()
{
    const QString live = Addon_Database_HostPath();
    if (live.isEmpty())
        return true;
    // The previous file of an optimisation cut short before it became the
    // backup: the live file under a second name, or the file it replaced
    // (the older backup stays).
    if (QFileInfo(backupNext()).isFile())
        QFile::remove(backupNext());
    const QString backup = Addon_Database_BackupPath();
    struct stat liveStat {};
    struct stat backupStat {};
    if (::stat(QFile::encodeName(live).constData(), &liveStat) != 0 ||
        ::stat(QFile::encodeName(backup).constData(), &backupStat) != 0 ||
        liveStat.st_dev != backupStat.st_dev || liveStat.st_ino != backupStat.st_ino)
        return true;
    // A copy of its own, written beside and renamed over the second name.
    CompactCopy copy;
    QString cause;
    try {
        CDbEngine::Closes_Wait(live);
        if (!copy.make(live))
            throw CDbError(dbErrCannotOpen, QStringLiteral("Cannot create a file beside '%1'.").arg(live));
        DatabaseEngine_Get().CompactDatabase(live, copy.path(), DatabaseConnect);
        if (!syncToDisk(copy.path()))
            throw CDbError(3043, QStringLiteral("Could not write the copy to the disk."));
        if (::rename(QFile::encodeName(copy.path()).constData(), QFile::encodeName(backup).constData()) != 0)
            throw CDbError(3043, QStringLiteral("Could not rename the copy to '%1': %2")
                                     .arg(backup, QString::fromLocal8Bit(strerror(errno))));
        copy.release();
        syncToDisk(QFileInfo(live).absolutePath());
        return true;
    } catch (const CDbError &e) {
        cause = e.Description();
    } catch (const std::exception &e) {
        cause = QString::fromLocal8Bit(e.what());
    }
    copy.discard();
    cause = cause.trimmed();
    if (cause.endsWith(QLatin1Char('.')))
        cause.chop(1);
    MsgBox(
        QStringLiteral("The backup of the addon database, '") + DatabasePath +
            QStringLiteral(
                ".bak', is not a copy of its own but a second name of the database itself, left so by "
                "an optimization that was cut short: every change to the database changes it too. A "
                "copy of its own could not be made (") +
            cause +
            QStringLiteral("). Both were left as they are; the next optimization of the database keeps a new "
                           "backup."),
        vbOKOnly + vbExclamation, QStringLiteral("Database Warning"));
    return false;
}

void Addon_Database_Optimize(bool repairFirst)
{
    ControlStatusBar_PanelText_Set(QStringLiteral("Please wait while the database is optimized. This may take a while..."));
    bool failed = false;
    int step = 0;
    CompactCopy copy;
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
        // Copies left by interrupted compactions go first.
        Addon_Database_StaleCopies_Remove();
        if (!copy.make(live))
            throw CDbError(dbErrCannotOpen, QStringLiteral("Cannot create a file beside '%1'.").arg(live));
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
        DatabaseEngine_Get().CompactDatabase(live, copy.path(), DatabaseConnect);
        env.pause(500);
    });
    run(3, [&] { replaceLive(live, copy.path()); });
    if (failed)
        copy.discard();
    else
        copy.release();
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
            // A database the start found read-only, or another program's, is
            // never rewritten by itself.
            optimize = Addon_Database_OptimizeDue(AutoOptimize, OptimizationFactor, OptimizationHistory) &&
                       !env.windowsShuttingDown() && !Addon_Database_KeepUnchanged();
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
