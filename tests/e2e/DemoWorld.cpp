/*
 * Makes a demo folder by script once, copies it for each DemoWorld and points WINEPREFIX and
 * TARVO_HOME at the copy until the object is destroyed. Drives_Reload follows each change of those
 * variables, so the drive mapping matches the prefix in use. The rest compares folder trees: a
 * snapshot is taken before and after an action, the two are turned into lines of differences, and
 * a stricter or looser reading of those lines decides what counts as a change.
 */
#include "DemoWorld.h"

#include "platform/Drives.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

// Error output is merged into the normal output, so a caller's message shows both. A program that
// cannot start, runs longer than 120 seconds, crashes or returns another code than 0 gives false.
bool Demo_Run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString DemoWorld::templateHost()
{
    // Made once for every test program of this user while the scripts stay
    // as they are (their hash names the folder): made beside, then renamed
    // into place, so that programs running at once never see half a demo.
    static QString made;
    // Only a success is remembered, so after a failure the next call tries again.
    if (!made.isEmpty())
        return made;
    // Both scripts go into the hash, so a change to either one leads to a new folder name and a
    // newly made demo.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char *script : {"make-demo", "make-demo-addons"}) {
        QFile file(QStringLiteral(TARVO_SOURCE_DIR "/scripts/") + QLatin1String(script));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        hash.addData(file.readAll());
    }
    // The user's number and the first 16 hex digits of the hash keep users and script states apart
    // in the shared temporary folder.
    const QString base = QDir::tempPath() + QStringLiteral("/tarvo-e2e-demo-%1-").arg(::getuid()) +
                         QString::fromLatin1(hash.result().toHex().left(16));
    // An existing folder is taken only if it carries the completion mark and belongs to this user,
    // since others can create names in the temporary folder too.
    if (QFileInfo::exists(base + QStringLiteral("/.complete")) && QFileInfo(base).ownerId() == ::getuid()) {
        made = base;
        return made;
    }
    // Lies next to the final folder, so the rename below stays within one file system. Whatever is
    // left in it goes when this function returns.
    QTemporaryDir scratch(base + QStringLiteral("-XXXXXX"));
    if (!scratch.isValid())
        return QString();
    const QString demo = scratch.path() + QStringLiteral("/demo");
    QString output;
    if (!Demo_Run(QStringLiteral("bash"), {QStringLiteral(TARVO_SOURCE_DIR "/scripts/make-demo"), demo}, &output)) {
        qWarning("scripts/make-demo failed: %s", qPrintable(output));
        return QString();
    }
    // The rename fails if another program put its demo there first. That one is then used,
    // provided it is complete.
    if (!QDir().rename(demo, base) && !QFileInfo::exists(base + QStringLiteral("/.complete")))
        return QString();
    made = base;
    return made;
}

DemoWorld::DemoWorld()
{
    // A run of the program in a child process works on its parent's demo.
    if (const QString adopted = qEnvironmentVariable("TARVO_E2E_DEMO"); !adopted.isEmpty()) {
        // This folder lies outside m_dir, so destroying this object does not delete the parent's
        // demo.
        m_demo = adopted;
        m_valid = true;
        // Saved before the variables are overwritten. The flag is needed because qgetenv gives the
        // same empty value for an unset variable and an empty one.
        m_hadPrefix = qEnvironmentVariableIsSet("WINEPREFIX");
        m_oldPrefix = qgetenv("WINEPREFIX");
        m_hadHome = qEnvironmentVariableIsSet("TARVO_HOME");
        m_oldHome = qgetenv("TARVO_HOME");
        qputenv("WINEPREFIX", QFile::encodeName(prefixHost()));
        qputenv("TARVO_HOME", QFile::encodeName(homeHost()));
        Drives_Reload();
        return;
    }
    const QString source = templateHost();
    if (source.isEmpty() || !m_dir.isValid()) {
        m_error = QStringLiteral("the demo could not be made");
        return;
    }
    // The temporary folder's path is resolved first, so m_demo contains no links.
    m_demo = QFileInfo(m_dir.path()).canonicalFilePath() + QStringLiteral("/demo");
    QString output;
    // The target does not exist yet, so cp makes it the copy itself and does not put the source
    // inside it. With -a links, dates and permissions are kept.
    if (!Demo_Run(QStringLiteral("cp"), {QStringLiteral("-a"), source, m_demo}, &output)) {
        m_error = QStringLiteral("the demo could not be copied: ") + output;
        return;
    }
    m_hadPrefix = qEnvironmentVariableIsSet("WINEPREFIX");
    m_oldPrefix = qgetenv("WINEPREFIX");
    m_hadHome = qEnvironmentVariableIsSet("TARVO_HOME");
    m_oldHome = qgetenv("TARVO_HOME");
    qputenv("WINEPREFIX", QFile::encodeName(prefixHost()));
    qputenv("TARVO_HOME", QFile::encodeName(homeHost()));
    Drives_Reload();
    // Set last, because the destructor restores the environment only for a valid object.
    m_valid = true;
}

DemoWorld::~DemoWorld()
{
    // A constructor that failed never touched the environment, so there is nothing to put back.
    if (!m_valid)
        return;
    if (m_hadPrefix)
        qputenv("WINEPREFIX", m_oldPrefix);
    else
        qunsetenv("WINEPREFIX");
    if (m_hadHome)
        qputenv("TARVO_HOME", m_oldHome);
    else
        qunsetenv("TARVO_HOME");
    Drives_Reload();
}

QString DemoWorld::addonsFolder() const
{
    QString path = ProgramPath_FromHostPath(addonsHost());
    // Makes sure a file name can be appended directly.
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    return path;
}

TreeSnapshot Tree_Snapshot(const QString &hostRoot)
{
    TreeSnapshot tree;
    QDirIterator it(hostRoot, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Cuts off the root and one slash, so hostRoot must be passed without a closing slash.
        // With "/tmp/demo", "/tmp/demo/a/b.cfg" becomes "a/b.cfg".
        const QString relative = path.mid(hostRoot.size() + 1);
        // Asked before the other kinds, because isDir and isFile look at the link's target.
        if (info.isSymLink()) {
            tree.insert(relative, "link:" + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isDir()) {
            tree.insert(relative, "<folder>");
        } else if (!info.isFile()) {
            // A named pipe or a device: opening it could block.
            tree.insert(relative, "<special>");
        } else {
            QFile file(path);
            tree.insert(relative, file.open(QIODevice::ReadOnly) ? "file:" + file.readAll() : "<unreadable>");
        }
    }
    return tree;
}

QStringList Tree_Differences(const TreeSnapshot &before, const TreeSnapshot &after)
{
    QStringList lines;
    // Removed and changed paths come first in path order, then the added ones.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (!after.contains(it.key()))
            lines << QStringLiteral("removed ") + it.key();
        else if (after.value(it.key()) != it.value())
            lines << QStringLiteral("changed ") + it.key();
    }
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        if (!before.contains(it.key()))
            lines << QStringLiteral("added ") + it.key();
    return lines;
}

QStringList Tree_Differences_AfterRemoval(const TreeSnapshot &before, const TreeSnapshot &after, QStringList *kept)
{
    static const QStringList backups{QStringLiteral("Aircraft.tvb"), QStringLiteral("Scenery.tvb"),
                                     QStringLiteral("Scenery.tv2")};
    QStringList lines;
    for (const QString &line : Tree_Differences(before, after)) {
        // Cuts at the first space only, so a path with spaces stays whole: "changed My Jet/a.cfg"
        // gives "My Jet/a.cfg".
        const QString path = line.mid(line.indexOf(QLatin1Char(' ')) + 1);
        // Only a newly added backup is let through. One that was changed or removed is still
        // reported.
        if (line.startsWith(QStringLiteral("added ")) && backups.contains(path.section(QLatin1Char('/'), -1), Qt::CaseInsensitive)) {
            if (kept)
                kept->append(line);
            continue;
        }
        // Compares the parsed contents, so spacing, blank lines and the order of entries do not
        // matter, but a changed value does.
        if (line.startsWith(QStringLiteral("changed ")) && path.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive) &&
            Ini_Sections(before.value(path)) == Ini_Sections(after.value(path)))
            continue;
        lines << line;
    }
    return lines;
}

QMap<QString, QMap<QString, QString>> Ini_Sections(const QByteArray &bytes)
{
    // A section appears here only once it has a value, so an empty section makes no difference. Of
    // two equal names in a section the later one counts.
    QMap<QString, QMap<QString, QString>> all;
    QString section;
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // The brackets stay part of the name, so "[FLTSIM.0]" is kept as "[fltsim.0]". Values
        // before the first section go under an empty name.
        if (line.startsWith(QLatin1Char('[')))
            section = line.toLower();
        else if (const qsizetype at = line.indexOf(QLatin1Char('=')); at > 0)
            all[section].insert(line.left(at).trimmed().toLower(), line.mid(at + 1).trimmed());
    }
    return all;
}
