#pragma once

#include "platform/HostFolder.h"

#include <QString>

// A program folder whose path is resolved once and which is held open, so
// that the files of a long run in one folder are found, looked at and
// deleted by their names alone. A name gives the host entry that the whole
// path would lead to (HostPath_FromProgramPath, letter case resolved the
// same way); where only the whole path can tell, the whole path is used.
class ResolvedFolder
{
public:
    // With or without its trailing "\".
    explicit ResolvedFolder(const QString &programFolder);

    // The folder as given, with a trailing "\".
    const QString &programPath() const { return m_programPath; }
    bool isOpen() const { return m_host.isOpen(); }
    HostFolder &host() { return m_host; }

    // The file's entry in the open folder and its facts (HostFile_Stat of
    // the whole path); the name is "" when the folder is not open or the
    // name is not one plain entry of it. An existing entry of the exact
    // name costs one look-up.
    struct Entry {
        QString name;
        HostFileStat facts;
    };
    Entry Entry_Find(const QString &name) const;
    QString EntryName_Get(const QString &name) const { return Entry_Find(name).name; }
    // HostFile_Stat of the file the name leads to.
    HostFileStat Stat(const QString &name) const;

private:
    QString m_programPath;
    HostFolder m_host;
};
