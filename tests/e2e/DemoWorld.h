#pragma once

// A fresh copy of the demo that scripts/make-demo writes (a Wine prefix with
// the small simulator, the program folder, the program's settings and the
// demo add-ons), made once per test program and copied for each test. While
// it lives the program's environment points at the copy.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DemoWorld
{
public:
    DemoWorld();
    ~DemoWorld();
    DemoWorld(const DemoWorld &) = delete;
    DemoWorld &operator=(const DemoWorld &) = delete;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // Host folders of the copy.
    QString demoHost() const { return m_demo; }
    QString prefixHost() const { return m_demo + QStringLiteral("/prefix"); }
    QString driveCHost() const { return prefixHost() + QStringLiteral("/drive_c"); }
    QString homeHost() const { return m_demo + QStringLiteral("/home"); }
    QString settingsHost() const { return m_demo + QStringLiteral("/config/Tarvo"); }
    QString addonsHost() const { return m_demo + QStringLiteral("/addons"); }
    // The demo add-ons' folder as the program sees it ("Z:\...\addons\").
    QString addonsFolder() const;

    // The demo made by the script, shared by every test of the program.
    static QString templateHost();

private:
    QTemporaryDir m_dir;
    QString m_demo;
    QString m_error;
    bool m_valid = false;
    QByteArray m_oldPrefix, m_oldHome;
    bool m_hadPrefix = false, m_hadHome = false;
};

// Every folder and file below a host folder by relative path (letter case
// kept): a folder as "<folder>", a file as its bytes behind "file:". Links
// are listed as links and never followed; named pipes and devices are never opened.
using TreeSnapshot = QMap<QString, QByteArray>;
TreeSnapshot Tree_Snapshot(const QString &hostRoot);
// What differs between two snapshots, one line a path: "added", "removed",
// "changed".
QStringList Tree_Differences(const TreeSnapshot &before, const TreeSnapshot &after);
// Tree_Differences less what the program leaves on purpose once an add-on
// has gone again: the backups it keeps of the configuration files it wrote
// (an aircraft's "Aircraft.tvb", the scenery library's "Scenery.tvb" and
// "Scenery.tv2"; their lines go to *kept), and a configuration file written
// anew in the program's own layout with the same sections and values.
QStringList Tree_Differences_AfterRemoval(const TreeSnapshot &before, const TreeSnapshot &after,
                                          QStringList *kept = nullptr);
// A configuration file as its sections and their values, names in lower case.
QMap<QString, QMap<QString, QString>> Ini_Sections(const QByteArray &bytes);

// Runs a program with arguments and waits; false (with its output in
// *output) when it did not end with 0.
bool Demo_Run(const QString &program, const QStringList &arguments, QString *output = nullptr);
