#include "DemoWorld.h"

#include "platform/Drives.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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
    // Made on first use; the script leaves a finished demo alone.
    static QTemporaryDir folder;
    static QString made;
    if (made.isEmpty() && folder.isValid()) {
        const QString demo = QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/demo");
        QString output;
        if (Demo_Run(QStringLiteral("bash"), {QStringLiteral(TARVO_SOURCE_DIR "/scripts/make-demo"), demo}, &output))
            made = demo;
        else
            qWarning("scripts/make-demo failed: %s", qPrintable(output));
    }
    return made;
}

DemoWorld::DemoWorld()
{
    const QString source = templateHost();
    if (source.isEmpty() || !m_dir.isValid()) {
        m_error = QStringLiteral("the demo could not be made");
        return;
    }
    m_demo = QFileInfo(m_dir.path()).canonicalFilePath() + QStringLiteral("/demo");
    QString output;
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
    m_valid = true;
}

DemoWorld::~DemoWorld()
{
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
        const QString relative = path.mid(hostRoot.size() + 1);
        if (info.isSymLink()) {
            tree.insert(relative, "link:" + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isDir()) {
            tree.insert(relative, "<folder>");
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
