// Test entry: every test runs inside one offscreen QApplication with
// QStandardPaths in test mode, so nothing touches the user's own files.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Everything this process and the children it starts put in the
    // temporary folder goes into one folder of its own, removed when it ends:
    // a child that is killed on purpose, or ends without tidying up, leaves
    // nothing behind in the system's temporary folder. Like that folder, it is
    // open to every user, so children that run as another user use it too.
    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/TarvoTests-XXXXXX"));
    if (temporary.isValid() && ::chmod(QFile::encodeName(temporary.path()).constData(), 01777) == 0)
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QApplication::setApplicationName(QStringLiteral("TarvoTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
